// Shared parts of the named-list subsystem: its result codes, the access to
// its two tables and the item counters kept in the list records. Used only
// inside lists/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "confdb/tab_conf_block.h"
#include "confdb/tables/rows_lists.h"

struct cPartyNumber;
struct cLongPartyNumber;

namespace lists {

// Store result codes of the list services.
enum : int {
    kOk = 0,
    kTableNotPresent = 10,
    kBadIndex = 12,
    kBadParamId = 13,
    kBadValue = 14,
    kOutOfRange = 15,
    kBadLength = 16,
    kBadPointer = 17,
    kTableFull = 19,
    kTableEmpty = 20,
    kSetWithChanges = 21,
    kBadListType = 23,
    kBadNameLength = 24,
    kBadNameLengthCause = 25,
    kBadNameLengthCluster = 26,
    kBadName = 27,
    kBadDescriptionLength = 28,
    kBadDescription = 29,
    kListExists = 30,
    kNoList = 31,
    kListInUse = 32,
    kTooManyRefs = 34,
    kBadItemLength = 36,
    kBadItemValue = 37,
    kItemExists = 38,
    kItemMissing = 39,
    kNoRoom = 40,
    kListFull = 41,
    kListHasNoItems = 42,
    kResourceNotPresent = 51,
    kClusterNotPresent = 64,
    kBadUserName = 104,
    kAnonymousUser = 106,
    kNoUser = 109,
    kNumberTruncated = 355,
    kNumberOverE164 = 356,
};

// List fields by parameter id.
enum : uint16_t {
    kFieldKind = 1,
    kFieldItemType = 2,
    kFieldRefCount = 3,
    kFieldName = 4,
    kFieldDescription = 5,
    kFieldFirstItem = 6,
    kFieldItemCount = 7,
    kFieldEditable = 8,
    kFieldZoneCount = 11,
};

inline constexpr uint32_t kNameMax = 16;
// A list name between two "'".
inline constexpr uint32_t kQuotedNameMax = 18;
inline constexpr uint32_t kDescriptionMax = 71;
inline constexpr uint32_t kCompiledRuleMax = 41;

// Operator bytes of a compiled rule expression.
inline constexpr uint8_t kRuleMacro = 251;
inline constexpr uint8_t kRuleNorm = 252;
inline constexpr uint8_t kRuleNot = 253;
inline constexpr uint8_t kRuleAnd = 254;
inline constexpr uint8_t kRuleOr = 255;

CTabConfBlock* ListTable();
CTabConfBlock* ItemTable();
// The record of slot 1..250 (used or free); null without the table or for another id.
cListRecord* ListSlot(uint32_t listId);
// The record of a used list; null otherwise.
cListRecord* UsedList(uint32_t listId);
// The item row of slot 1..M; null otherwise.
cListItemRow* ItemRow(uint32_t position);

// Stored value range of an item type in the list block: false for an unknown type.
bool ListTypeStoredRange(uint32_t itemType, uint32_t* minBytes, uint32_t* maxBytes);

// Characters of a NUL-terminated field of at most size bytes.
inline size_t FieldLength(const char* field, size_t size) {
    size_t n = 0;
    while (n < size && field[n] != 0) ++n;
    return n;
}

// ASCII case folding on unsigned bytes.
inline unsigned char FoldChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}
bool EqualNoCase(const char* a, const char* b);

// Whether an item of the type sits in the tail zone of its run.
bool ItemInTailZone(uint32_t itemType, const uint8_t* value);
// Adds (+1) or removes (-1) an item to the zone, length and wide counters of its list.
void CountItem(cListRecord& list, const uint8_t* value, int delta);

// Slot of the first item of the list equal to the value (loose or exact
// equality of its item type); 0 when none.
uint32_t ItemFind(uint32_t listId, const uint8_t* value, bool exact);
// The same answer from a pass over the run in order.
uint32_t ItemFindInOrder(uint32_t listId, const uint8_t* value, bool exact);
// Slot at which ItemInsert puts a value in the run of a list holding items
// (0 for an empty one); walk: the same from a pass over the run where a run
// known in order is halved.
uint32_t ItemPlace(uint32_t listId, const uint8_t* value, bool walk);
// Forgets what is known of the order of a list's run (0: of every list);
// called by whatever changes a run other than the ordered item operations.
void ListOrderForget(uint32_t listId);
// Counts the times everything was forgotten (loads, tables made anew, rows
// changed by parameter).
uint32_t ListOrderEpoch();
// Inserts a prepared row (its list id set) at its ordered place in the run;
// countBytes takes its stored size from the budget, checkDuplicate refuses an
// exactly equal item with 38.
int ItemInsert(const cListItemRow& row, bool countBytes, bool checkDuplicate);
// Items of one list as a file holds them, in the order of its run: an item
// that goes behind the list's last item is kept (Take) and the kept ones are
// appended in one move (Flush); Take refuses any other item, which the caller
// inserts in its place after a Flush. Only a run that ends at the last row
// in use takes items.
class cItemAppendRun {
public:
    explicit cItemAppendRun(uint32_t listId);
    bool Take(const cListItemRow& row);
    uint32_t Kept() const { return static_cast<uint32_t>(m_rows.size()); }
    // Writes the kept items; the code of the insert. The run starts again
    // from the table as it is then.
    int Flush();

private:
    void Start();
    uint32_t m_listId;
    uint32_t m_type = 0;
    bool m_open = false;
    bool m_zones = false;
    bool m_empty = true;
    bool m_tailSeen = false;
    cListItemRow m_last{};
    std::vector<cListItemRow> m_rows;
};

// Sets the budget to the entry sizes of the lists and their items.
void ListBudgetRecount();
// The same count, made when the budget is next used or the lists change
// (ListBudgetSettle, which every change of items and lists calls first).
void ListBudgetRecountLater();
void ListBudgetSettle();
// Whether bytes fit once givenBack bytes (no more than the budget in use)
// are given back.
bool ListBudgetFitsInstead(uint64_t bytes, uint32_t givenBack);

// Fills an empty list of plain numbers (IN, CLNUM) from texts in one move:
// Add answers what ListItemAdd answers for the same texts added one by one,
// and Finish puts the accepted items where those adds would have put them.
// Other lists get each text through ListItemAdd at once.
// Replacing: the list holds items (CanReplace) and Add answers as if it were
// empty; Finish leaves the items in place when the new run is the same, and
// otherwise empties the list first.
class cItemRunBuilder {
public:
    explicit cItemRunBuilder(uint32_t listId, bool replacing = false);
    // Whether a list holding items can be rebuilt in the replacing way.
    static bool CanReplace(uint32_t listId);
    // Whether the counters of a list's record are those its items give.
    static bool CountsAsItems(const cListRecord& list);
    // What Finish does when the new run is the one held (the tables change as
    // an empty and a fill would change them, the items stay), for a caller
    // that knows a build would find the run held.
    static void KeepHeld(uint32_t listId, uint32_t items);
    int Add(const char* text);
    // Writes the run; the code of the insert.
    int Finish();

private:
    uint32_t m_listId;
    uint32_t m_type = 0;
    bool m_direct = true;
    bool m_replacing = false;
    uint32_t m_heldRows = 0;
    uint32_t m_heldBytes = 0;
    uint64_t m_bytes = 0;
    std::vector<cListItemRow> m_rows;
    // Accepted rows chained by a hash of their folded digits.
    std::vector<uint32_t> m_heads;
    std::vector<uint32_t> m_next;
    uint32_t Hash(const cListItemRow& row) const;
    void Rehash();
    bool SameAsHeld(const std::vector<uint32_t>& order) const;
};

// A value asked of a list: its kind (an item type code), bytes and length,
// the flag of INR and OPC lists, the two numbers of a pair for INP lists, and
// where a matcher hands back the item (output length in/out).
struct cMatchArgs {
    uint32_t kind;
    const uint8_t* value;
    uint32_t length;
    uint32_t flag;
    const uint8_t* number;    // cPartyNumber or null
    const uint8_t* cdNumber;  // cLongPartyNumber or null
    void* out;
    uint32_t* outLength;
};

// Hands back bytes of a matched item when the output holds more than min - 1.
void HandBack(const cMatchArgs& args, const void* item, uint32_t size, uint32_t min);
// The matcher of the list's item type over its items: 1 on a match.
int RunMatcher(uint32_t listId, const cListRecord& list, const cMatchArgs& args);
// Matchers of the number lists and the rule expressions.
int MatchNumberList(uint32_t listId, const cListRecord& list, const cMatchArgs& args);
int EvalRule(uint32_t ruleType, const uint8_t* compiled, const cMatchArgs& args);
bool IsNumberKind(uint32_t kind);
// A number in one of the four forms (0 dial, 1 full international dial,
// 2 national, 3 international) with the stored prefixes; the numbering plan
// is kept.
int NumConvertForm(uint32_t form, const cPartyNumber& in, cLongPartyNumber* out, uint32_t maxDigits);
// The number text of a macro between the two 251 bytes built from a number
// record of length numberLength into built (capacity in/out); false when the
// macro cannot be applied.
bool BuildMacroNumber(const uint8_t* macro, uint32_t macroLength, const uint8_t* number, uint32_t numberLength,
                      uint8_t* built, uint32_t* capacity);
// Rebuilds the number of a value with the macro that begins the compiled
// expression; pos moves past it. 0 when the macro has no closing byte.
int ApplyMacro(uint32_t kind, const uint8_t* compiled, uint32_t compiledLength, uint32_t* pos,
               const uint8_t* number, uint32_t numberLength, uint8_t* built, uint32_t* builtLength);

}  // namespace lists

// Class hooks of the two tables.
void ListRegisterListTableHooks();
void ListRegisterItemTableHooks();
