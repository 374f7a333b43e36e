// Named-list services used by the whole program: the list table (4100), the
// item table (4101), list references in texts and fields, the item texts and
// the telephone number prefixes.
//
// List ids are 1..250; 0 means no list. Results are store result codes; the
// functions over a table answer 10 without it (false or 0 for predicates and
// counters).
#pragma once

#include <cstdint>

#include "cli/subsystem_services.h"
#include "confdb/tables/rows_lists.h"
#include "lists/list_names.h"

class cTextStream;
struct cPartyNumber;
struct cLongPartyNumber;
struct cPartyNumberFull;

inline constexpr uint32_t kListTableId = 4100;
inline constexpr uint32_t kListItemTableId = 4101;
inline constexpr uint32_t kListMaxId = 250;

// List reference bytes besides the list ids.
inline constexpr uint8_t kListRefNone = 0;
inline constexpr uint8_t kListRefSys = 254;
inline constexpr uint8_t kListRefAny = 255;

// Item types.
enum : uint8_t {
    kListItemRU = 1,
    kListItemMR = 2,
    kListItemIN = 3,
    kListItemIS = 4,
    kListItemEC = 5,
    kListItemXN = 6,
    kListItemXU = 7,
    kListItemIP = 8,
    kListItemIR = 9,
    kListItemCR = 11,
    kListItemTUP = 12,
    kListItemIPT = 13,
    kListItemMAC = 14,
    kListItemICMPT = 16,
    kListItemCLNUM = 17,
    kListItemINR = 18,
    kListItemIN2T = 19,
    kListItemTXT = 20,
    kListItemOPC = 21,
    kListItemICAUSE = 22,
    kListItemINN = 23,
    kListItemINP = 24,
    kListItemTUPR = 25,
};

// Registers the value checks and row operations of tables 4100 and 4101.
void ListRegisterTableHooks();

// Critical sections of the list tables; one thread, so it does nothing.
void ListGuard();

// ---- Names, descriptions and item types ----

bool ListIsReservedName(const char* name);
// 0; 13 null; 24 longer than 16; 27 a reserved word or not an identifier.
int ListCheckName(const char* name);
// ListCheckName, then 26 for an EC name over 6 and 25 for an ICAUSE name over 10.
int ListCheckNameForType(const char* name, uint32_t itemType);
// 0; 28 longer than 71; 29 a character outside 32..126.
int ListCheckDescription(const char* text);
// 0 for one of the 23 item types, else 23.
int ListCheckItemType(uint32_t itemType);
const char* ListTypeShortName(uint32_t itemType);  // "Unk" when unknown
const char* ListTypeLongName(uint32_t itemType);   // "Unknown" when unknown
// 0 and the type for either name of an item type (any case), else 14.
int ListTypeParse(const char* text, uint8_t* itemType);
uint32_t ListTypeMaxTextLength(uint32_t itemType);  // 0 when unknown
bool ListIsValidKind(uint32_t kind);
bool ListIsSystemKind(uint32_t kind);

// ---- Lists (table 4100) ----

// Id of the used list of that name (any case), the id to skip left out; 0 when none.
uint32_t ListFindByName(const char* name, uint32_t skipId);
bool ListExists(const char* name, uint8_t* listId);
int ListIdAndTypeByName(const char* name, uint8_t* listId, uint8_t* itemType);
int ListIdAndKindByName(const char* name, uint8_t* listId, uint8_t* kind);
int ListGetKind(uint32_t listId, uint8_t* kind);
int ListGetKindByName(const char* name, uint8_t* kind);
// 16 for a buffer under 17 bytes; a free slot gives an empty name.
int ListGetName(uint32_t listId, char* buffer, uint32_t length);
// The stored description; null for an id outside 1..250 or a free slot.
const char* ListGetDescription(uint32_t listId);
bool ListIsSystemList(uint32_t listId);
int ListGetFirstItem(uint32_t listId, uint32_t* first);
int ListGetItemCount(uint32_t listId, uint32_t* count);
int ListGetFirstItemByName(const char* name, uint32_t* first);
int ListGetItemCountByName(const char* name, uint32_t* count);
bool ListIsEmpty(uint32_t listId);

// Creates a list in the lowest free slot; description may be null.
int ListCreate(uint32_t itemType, const char* name, const char* description, uint32_t kind);
// Deletes a list without references and its items.
int ListDelete(const char* name);
int ListSetParam(const char* name, uint16_t paramId, const void* data, uint32_t length);
int ListGetParam(const char* name, uint16_t paramId, void* buffer, uint32_t* length);
int ListSetField(uint32_t listId, uint16_t paramId, const void* data, uint32_t length);
int ListGetField(uint32_t listId, uint16_t paramId, void* buffer, uint32_t* length);
// The value check of a field of list listId; a name or description change
// takes or gives back its bytes of the budget.
int ListCheckParam(uint32_t listId, uint16_t paramId, const void* data, uint32_t length);

// Reference counting of the holders of a list reference.
int ListAddRef(uint32_t listId);
int ListRelease(uint32_t listId);
bool ListIsReferenced(uint32_t listId);
// True when rule lists other than listId name it; *count becomes their number
// and the first *count ids on entry are stored when ids is given.
bool ListReferencingRules(uint32_t listId, uint32_t* count, uint8_t* ids);

int ListGetStamp(uint32_t* stamp);
int ListGetListStamp(uint32_t listId, uint32_t* stamp);
int ListGetStampByName(const char* name, uint32_t* stamp);

// Storage budget of the list block.
uint32_t ListEntrySize(uint32_t listId, bool withItems);
uint32_t ListBudgetUsed();
uint32_t ListBudgetFree();
bool ListBudgetFits(uint32_t bytes);
// Takes bytes of the budget (0, or 40 when they do not fit) or gives them back.
int ListBudgetTake(uint32_t bytes);
void ListBudgetGive(uint32_t bytes);

// Fields of a row of the list table.
bool ListIsVirtual(const uint8_t* listRow);
uint32_t ListFirstItemOf(const uint8_t* listRow);
uint32_t ListItemCountOf(const uint8_t* listRow);

// Entries of a virtual list: the source array of number records that another
// table owns, kept as a run-time handle in list field 10.
int ListSetVirtualSource(uint32_t listId, const uint8_t* const* entries, uint32_t slots);
// Entry index (first .. first + count - 1) of a virtual list; null when none.
const uint8_t* ListVirtualEntry(uint32_t listId, uint32_t index);

// ---- Items (table 4101) ----

// The item capacity M.
uint32_t ListItemMaxRows();
uint32_t ListItemUsedRows();
// Inserts a row into the run of its list at the item slot position (first ..
// first + count of the run, or where a list's first item goes): later rows and
// runs move one slot up and the list's counters follow. 19 when the table
// holds M items.
int ListItemInsertRow(uint32_t position, const uint8_t* row);
// Makes rows, already in their order, the whole run of an empty list in one
// move (the list id of each row set); no budget is taken. 12 when the list
// has items, 19 when they do not fit. With order, the run is rows[order[0]],
// rows[order[1]] ...
int ListItemInsertRun(uint32_t listId, const cListItemRow* rows, uint32_t count, const uint32_t* order = nullptr);
// Appends rows, in their order behind the list's last item, at the end of
// its run without moving other rows (the list id of each row set); no budget
// is taken. 12 unless the run ends at the last row in use (an empty list: no
// later run holds items), 19 when they do not fit.
int ListItemAppendRun(uint32_t listId, const cListItemRow* rows, uint32_t count);
// Removes the item at slot position: its value is released, later rows and
// runs move one slot down and the list's counters follow.
int ListItemRemoveRow(uint32_t position);
// Deletes every item of a list and gives back their budget: 12 for an id that
// is 0 or above 250, 31 for no such list, 42 when it has no items.
int ListClear(uint32_t listId);
int ListClearByName(const char* name);
// First slot of the tail zone of a list's run; 0 when the list has no items.
uint32_t ListZoneStart(uint32_t listId);
// The 6-byte values of a MAC list's items, as many as fit whole.
int ListGetMacItems(uint32_t listId, uint8_t* buffer, uint32_t* length);
int ListItemGetField(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
// Adds an item given as text at its ordered place; on 38 the slot of the
// equal item is written to duplicate (when given).
int ListItemAdd(uint32_t listId, const char* itemText, uint32_t* duplicate);
int ListItemAddByName(const char* name, const char* itemText, uint32_t* duplicate);
// Deletes the item of a list whose text gives the value; an INR or IN2T item
// may be named by its number alone.
int ListItemDelete(uint32_t listId, const char* itemText);
int ListItemDeleteByName(const char* name, const char* itemText);
// Deletes the item at a slot of the list's run.
int ListItemDeleteAt(uint32_t listId, uint32_t position);
int ListItemDeleteAtByName(const char* name, uint32_t position);
// Deletes the "(Local)" items of that user from every OPC list.
int ListDropLocalOpcUser(const char* userName);
// The text of the item at a slot (or the entry of a virtual list).
int ListItemText(uint32_t listId, uint32_t position, char* buffer, uint32_t length, bool commaForm);
int ListItemGetIp(uint32_t listId, uint32_t position, uint32_t* address);
int ListItemGetIpRange(uint32_t listId, uint32_t position, uint32_t* first, uint32_t* last);

// ---- Matching ----

// Whether lists of an item type accept values of a kind (an item type code).
bool ListKindAccepted(uint32_t itemType, uint32_t kind);
// 0 when a value of the kind is acceptable, else 36 or 37.
int ListCheckValue(uint32_t kind, const uint8_t* value, uint32_t length);
// 1 when the value belongs to the list, else 0 with the reason kept for
// ListLastMatchResult. flag: the check field of INR lists, or "(Local)"
// matching any device in OPC lists; number and cdNumber: the pair of an INP
// list; a matched item is handed back when the output length allows.
int ListMatchValue(uint32_t listId, uint32_t kind, const void* value, uint32_t length, uint32_t flag,
                   const void* number, const void* cdNumber, void* out, uint32_t* outLength);
// 39 after a call that reached a matcher, else the code that stopped it.
int ListLastMatchResult();
bool ListMatch(uint32_t listId, uint32_t kind, const void* value, uint32_t length, uint32_t flag, const void* number,
               const void* cdNumber, void* out, uint32_t* outLength);
// On a match also the cluster of the matched CLNUM item.
bool ListMatchGetCluster(uint32_t listId, uint32_t kind, const void* value, uint32_t length, uint16_t* cluster);
bool ListMatchCluster(uint32_t listId, uint16_t cluster);
bool ListMatchResource(uint32_t listId, uint16_t resourceType, uint16_t resourceNumber);
bool ListMatchIpAddress(uint32_t listId, uint32_t address);
bool ListMatchPort(uint32_t listId, uint16_t port);
// On a match the item's alias port, or the port itself when the alias is 0.
bool ListMatchPortReplace(uint32_t listId, uint16_t port, uint16_t* replacement);
bool ListMatchProtocol(uint32_t listId, uint8_t protocol);
bool ListMatchIcmpType(uint32_t listId, uint8_t icmpType);
bool ListMatchOpc(uint32_t listId, const char* deviceId, const char* user, uint8_t interfaceType, uint32_t flag);
bool ListMatchCause(uint32_t listId, uint8_t location, uint8_t cause, uint8_t phase);
// Number search: 0 no match, 1 full match, 2 partial match. number is a
// number record {type of number; numbering plan; digits}; with a non-zero
// flag the search of the number lists, else ListMatchValue of kind IN (0 or 1).
int ListItemsMatch(int flag, const uint8_t* number, uint32_t listId, const uint8_t* pairNumber,
                   const uint8_t* pairCdNumber, void* out, uint32_t* outLength);
int ListFindNumber(bool search, const uint8_t* probe, uint32_t listId, const uint8_t* pairNumber,
                   const uint8_t* pairCdNumber, void* out, uint32_t* outLength);
// With variants set the four number forms are tried.
int ListSearchNumber(bool search, const uint8_t* probe, uint32_t listId, bool variants, const uint8_t* pairNumber,
                     const uint8_t* pairCdNumber, void* out, uint32_t* outLength);

// ---- Item texts ----

// 0 when the text is acceptable for the item type, else the store code.
int ListItemCheckText(const char* text, uint32_t itemType);
// True when the compiled rule expression names the list among its operands.
bool ListRuleUsesList(const uint8_t* compiled, uint32_t listId);
// True when an operand of this item type is stepped over in a rule of that
// type: an RU rule names no rule list and an MR rule no MR list. The commands
// build no other rule; stepping over what a file may hold keeps every walk of
// rule operands two levels deep at most, cycles included.
bool ListRuleOperandStepped(uint32_t ruleType, uint32_t operandType);

// ---- References in texts and fields ----

// True when the text holds a quoted list name from its first "'" on.
bool ListRefInText(const char* text);
// The list id written as "'" digits "'" from the first "'" to the end; 0 when none.
uint32_t ListRefIdInText(const char* text);
bool ListIsListRef16(uint16_t value);
int ListGetResParamRef(uint16_t port, uint16_t paramId, bool shortForm, char* buffer, uint32_t length);
// 0 no match, 1 match, 2 the number is shorter than the part of the pattern it matches.
int ListMatchNumberPattern(bool search, const char* number, const char* pattern);

// ---- Item value helpers ----

bool ListIsValidReplaceCode(uint32_t code);
int ListParseReplaceCode(const char* text, uint8_t* code);
const char* ListReplaceCodeName(uint32_t code);  // "NA" when unknown
bool ListIsValidCauseInterface(uint32_t code);
int ListParseCauseInterface(const char* text, uint8_t* code);
const char* ListCauseInterfaceName(uint32_t code);  // "UNKNOWN" when unknown
bool ListIsValidCausePhase(uint32_t code);
int ListParseCausePhase(const char* text, uint8_t* code);
const char* ListCausePhaseName(uint32_t code);  // "UNKNOWN" when unknown
// Origin (interface or location) and cause range of an ICAUSE value, 12 columns each.
void ListFormatCauseOrigin(cTextStream& out, uint8_t interfaceCode, uint8_t location);
void ListFormatCauseRange(cTextStream& out, uint8_t first, uint8_t last);
// Zero-fills an item value and sets every number's codes to any.
void ListInitItemValue(uint32_t itemType, uint8_t* value);
// Number texts of the items: the parsers' 16 and 14 become 36 and 37.
int ListParseLongNumber(const char* text, cLongPartyNumber* number);
int ListParseNumber(const char* text, cPartyNumber* number);
int ListParseFullNumber(const char* text, cPartyNumberFull* number);
// 2 + the number of digits of a number record {TON; NPI; digits}.
uint32_t ListNumberRecordLength(const uint8_t* record, uint32_t size);
void ListYieldTick(uint32_t itemType);

// ---- System lists (built with the tables they come from) ----

// "PrivateIpAdd" with its four ranges; after a load and in the factory configuration.
int ListBuildPrivateNetworks();
// 31 without the list table, else the id of "PrivateIpAdd".
int ListGetPrivateNetworksId(uint8_t* listId);
// "NumClus" built again when a CtiSys port exists; always 0.
int ListRefreshClusterNumbers();
// "NumClus", "NumIax", "NumSip" built from their tables: 40, 19 or 41 when
// filling stopped there.
int ListBuildClusterNumbers();
// One number of a cluster added to or taken from the additional numbers: the
// generated list follows it, as a build would give it.
int ListClusterNumberAdded(const cPartyNumber& number, uint32_t clusterId);
int ListClusterNumberRemoved(const cPartyNumber& number, uint32_t clusterId);
int ListBuildIaxNumbers();
int ListBuildSipNumbers();
// A generated list deleted, or only emptied while it is referenced.
int ListDropClusterNumbers();
int ListDropIaxNumbers();
int ListDropSipNumbers();
int ListDropVoNetNumbers();
int ListDropVoUserNumbers();
// One number added to or deleted from "NumIax" or "NumSip".
int ListAddIaxNumber(const char* numberText);
int ListAddSipNumber(const char* numberText);
int ListDeleteIaxNumber(const char* numberText);
int ListDeleteSipNumber(const char* numberText);
// The virtual lists "NumVoNet" and "NumVoUser" over the virtual office's
// arrays of 4001 number records: first index (1, or 0 when off) and count.
int ListEnsureVoNetNumbers(const uint8_t* const* entries, uint32_t first, uint32_t count);
int ListEnsureVoUserNumbers(const uint8_t* const* entries, uint32_t first, uint32_t count);

// List blocks of the configuration file (data after the 4-byte record head):
// mode 0 creates the list and item tables anew, any other mode adds to them.
int ListBlockLoad(const uint8_t* data, uint32_t length, uint32_t mode);
// The same for a reload: in mode 0 both tables are deleted first (10 when
// either deletion fails).
int ListBlockReload(const uint8_t* data, uint32_t length, uint32_t mode);
// Checks a list block by the loader's rules without storing anything: 0 when
// the loader would take it, else the loader's code. slots (251 entries, zero
// before a file's first block) carries each list's kind and item type from
// one block of the file to the next.
int ListBlockCheck(const uint8_t* data, uint32_t length, uint16_t* slots);

// ---- Telephone number prefixes ----

// Loads the prefixes on the first call (defaults national "0", international
// "00", country "39", then the switch settings); always 0.
int NumPrefixInit();
// Reads the prefixes from CtiSys-1; the first failing code, the texts read before kept.
int NumPrefixReload();
const char* NumGetNatPrefix();
const char* NumGetIntlPrefix();
const char* NumGetCountryCode();

// A number in and out of a conversion: type of number, digits and their
// count. The output buffer holds at least 21 bytes (outSize); truncated, when
// given, tells that digits were cut.
struct cNumConversion {
    uint8_t ton;
    const char* digits;
    uint32_t length;
    uint8_t* outTon;
    char* out;
    uint32_t outSize;
    uint32_t* outLength;
    bool* truncated;
};
int NumDialFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c);
int NumFullIntlDialFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c);
int NumNationalFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c);
int NumIntlFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c);
int NumPlusFormWith(const char* nat, const char* intl, const char* country, const cNumConversion& c, bool plusSign);
// The same with the stored prefixes.
int NumDialForm(const cNumConversion& c);
int NumFullIntlDialForm(const cNumConversion& c);
int NumNationalForm(const cNumConversion& c);
int NumIntlForm(const cNumConversion& c);
int NumPlusForm(const cNumConversion& c, bool plusSign);
// Party number records with the stored prefixes; the output numbering plan is 0.
int NumToDialForm(const cPartyNumber& in, cPartyNumber* out, bool* truncated);
int NumConvertWithPrefixes(const cPartyNumber& in, cPartyNumber* out, bool* truncated);
int NumToIntlForm(const cPartyNumber& in, cPartyNumber* out, bool* truncated);
int NumToIntlFormLong(const cPartyNumber& in, cLongPartyNumber* out, bool* truncated);
// Drops blanks, tabs, brackets and dashes, keeps '+' only first, ends at a
// letter or '/'; 0 for a missing text or length, else 1.
int NumCleanDialText(char* text, uint32_t* length);
// Replaces a leading '+' by the prefix, the result cut to 20 characters; 0 for
// a missing argument, else 1.
int NumReplacePlus(const char* prefix, char* text, uint32_t* length);
