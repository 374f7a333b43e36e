// Telephony services used by the configuration store.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Whether a used row of the CTI VR rules (4162) or NPV links (4180) table
// names the cluster; false for cluster 0, a row beyond the table or a free row.
bool CtiVrRowRefersToCluster(uint32_t row, uint32_t clusterId);
bool NpvLinkRowRefersToCluster(uint32_t row, uint32_t clusterId);

// ---- CTI links (table 4150) and groups of links (table 4151) ----
inline constexpr uint32_t kCtiTabLinks = 4150;
inline constexpr uint32_t kCtiTabLinkGroups = 4151;
inline constexpr uint32_t kCtiLinkMax = 1000;
inline constexpr uint32_t kCtiLinkGroupMax = 256;
// Port type of the DUd port of the NPV links; such a port serves many links.
inline constexpr uint16_t kCtiNpvPortType = 225;

// 10 without the table, 12 for a link outside 1..1000 (or a row that cannot
// be reset); resets the row and marks it used.
CfgError CtiLinkActivate(uint32_t link);
// 10; 12; marks the row free, which releases its cluster reference.
CfgError CtiLinkDeactivate(uint32_t link);
// Copies link a over link b with its cluster reference, then frees link a
// without releasing it: 10; 12 for a or b outside 1..1000.
CfgError CtiLinkCopyRow(uint32_t from, uint32_t to);
// Whether link n exists and runs over a DUd port (it carries an NPV link).
bool CtiLinkIsOverNpv(uint32_t link);
// 10 without table 4151, 12 outside 1..256; the row reset and marked used.
CfgError CtiLinkGroupActivate(uint32_t group);
// 10; 12; the row marked free.
CfgError CtiLinkGroupDeactivate(uint32_t group);

// ---- NPV links (table 4180), each coupled with the CTI link of its number ----
inline constexpr uint32_t kCtiTabNpvLinks = 4180;
struct cNpvLink;

// Registers the class hooks of the NPV link table.
void CtiNpvRegisterTableHooks();
// Writes the defaults of an NPV link row (455 bytes) into row.
void CtiNpvlInitRow(cNpvLink* row);
// 10 without table; 12 outside 1..1000; 60 when used; 350 when CTI link n
// exists. Activates CTI link n over the port of DUd-1 (none without it),
// then marks the defaulted row used.
CfgError CtiNpvlAdd(uint32_t n);
// 10; 12; 59 when free; frees CTI link n (its error stops), releases the
// row's cluster and lists and resets it.
CfgError CtiNpvlDelete(uint32_t n);
// Moves link n to the free number m with its CTI link: 10; 12; 59 when n is
// free; 60 when m is used; 350 when CTI link m exists.
CfgError CtiNpvlMove(uint32_t n, uint32_t m);
// The row's checked set (18 with the conflicting link number in the first
// four bytes of value); parameters 3 to 6 are then set on CTI link n too.
CfgError CtiNpvlSetParam(uint32_t n, uint16_t paramId, void* value, uint32_t* length);
CfgError CtiNpvlGetParam(uint32_t n, uint16_t paramId, void* buffer, uint32_t* length);
// ROLE: 0 CLIENT, 1 SERVER, 2 PEER; parse 14 for another text, name "NA".
bool CtiNpvlIsValidRole(uint32_t code);
int CtiParseNpvlMode(const char* text, uint8_t* role);
const char* CtiNpvlModeName(uint32_t role);
// LC-VALUES: 1 LINK, 255 SYS.
bool CtiNpvlIsValidLinkSys(uint32_t code);
int CtiParseLinkSys(const char* text, uint8_t* code);
const char* CtiLinkSysName(uint32_t code);
// npvlog: "FULL" 7, "DFT" 3, or names ERR (E) 1, INFO (I) 2, DBG (D) 4
// joined by ','; a repeated name counts once. 14 for an unknown name. The
// text needs a buffer of 8 bytes or more (a smaller one is left untouched).
bool CtiNpvIsValidLogFilter(uint32_t mask);
int CtiNpvParseLogFilter(const char* text, uint8_t* mask);
char* CtiNpvLogFilterText(uint8_t mask, char* buffer, uint32_t size);

// Number and sub-address fields of a table row from their texts: 14 for no
// text, 15 for an empty one, 16 for a sub-address over 20 characters, the
// parser's code, else the store's. Input values store "*" and output values
// "#" as empty.
CfgError TabSetInCallingNumber(uint16_t table, uint32_t row, uint16_t param, const char* text);
CfgError TabSetInCalledNumber(uint16_t table, uint32_t row, uint16_t param, const char* text);
CfgError TabSetOutCallingNumber(uint16_t table, uint32_t row, uint16_t param, const char* text);
CfgError TabSetOutCalledNumber(uint16_t table, uint32_t row, uint16_t param, const char* text);
CfgError TabSetInSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text);
CfgError TabSetOutSubAddress(uint16_t table, uint32_t row, uint16_t param, const char* text);

// ---- SMS gateway: incoming (4160) and outgoing (4161) routing rules ----
inline constexpr uint32_t kCtiTabSmsIn = 4160;
inline constexpr uint32_t kCtiTabSmsOut = 4161;
struct cMailAddrSel;

#pragma pack(push, 1)
// CTI port or hunt group of a rule: kind 0 with 0 none, 0xFFFF any, 1..600 a
// port; kind 1 with 1..32 a group.
struct cCtiSmsPortSel {
    uint8_t kind;
    uint16_t value;
};
// Sender of an outgoing message: a text ("*" any) or a list (list not 0).
struct cCtiSmsSenderSel {
    char text[65];
    uint8_t list;
};
#pragma pack(pop)
static_assert(sizeof(cCtiSmsPortSel) == 3);
static_assert(sizeof(cCtiSmsSenderSel) == 66);

// Registers the class hooks of the two rule tables.
void CtiSmsRegisterTableHooks();
// Ordered operations (10 without the table): a new rule at a position (at
// the end of the used rows when beyond them; 12 at 64 or above, 19 when
// full); a rule deleted with its list references, the later ones moving up
// (12 at 64 or above or without a rule); a rule moved (12 for a position at
// 64 or above or a from beyond the used rows; a to beyond them is the last).
CfgError CtiSmsInInsert(uint32_t position);
CfgError CtiSmsOutInsert(uint32_t position);
CfgError CtiSmsInDelete(uint32_t position);
CfgError CtiSmsOutDelete(uint32_t position);
CfgError CtiSmsInMove(uint32_t from, uint32_t to);
CfgError CtiSmsOutMove(uint32_t from, uint32_t to);
// RULE: 0 MAIL, 1 PREFIX; HEADER: 0 REMOVE, 1 KEEP (parse 14, name "NA").
bool CtiSmsIsValidRule(uint32_t code);
int CtiSmsParseRule(const char* text, uint8_t* code);
const char* CtiSmsRuleName(uint32_t code);
bool CtiSmsIsValidHeader(uint32_t code);
int CtiSmsParseHeader(const char* text, uint8_t* code);
const char* CtiSmsHeaderName(uint32_t code);
// 0 for none, any, a port 1..600 or a group 1..32; 15 outside, 14 another kind.
CfgError CtiSmsCheckPortSel(const cCtiSmsPortSel& sel);
// "#"/"NONE", "*"/"ANY", "Gn" or a port number; 14 for a null or bad text,
// 15 for an empty one. The format writes "Invalid value" for a bad kind.
CfgError CtiSmsParsePortSel(cCtiSmsPortSel* sel, const char* text);
char* CtiSmsFormatPortSel(const cCtiSmsPortSel& sel, char* buffer, uint32_t size);
// "#"/"NONE" mode 0, "SYS" mode 255, else up to 128 characters (16) of mail
// addresses, one valid at least (15), mode 1. 14 null, 15 empty.
CfgError CtiSmsParseMailTo(cMailAddrSel* sel, const char* text);
char* CtiSmsFormatMailTo(const cMailAddrSel& sel, char* buffer, uint32_t size);
// "*", a quoted list name (the list, text "*") or up to 64 characters (16).
// 14 null, 15 empty. The format buffer holds 65 bytes or a quoted list name.
CfgError CtiSmsParseSenderId(cCtiSmsSenderSel* sel, const char* text);
char* CtiSmsFormatSenderId(const cCtiSmsSenderSel& sel, char* buffer);

// ---- Last-calling-service groups (table 4164) and their members ----
inline constexpr uint32_t kCtiTabLcsGroups = 4164;
inline constexpr uint32_t kCtiLcsGroupMax = 32;

// 10 without table 4164, 12 outside 1..32; the row reset and marked used.
CfgError CtiLcsgCreate(uint32_t id);
// 10; 12; every membership of the group cleared, then the row freed.
CfgError CtiLcsgDelete(uint32_t id);
// Clears the group in the CTI ports, the clusters and the users' IAX and
// SIP fields: 0; 12; the first failing read or set.
CfgError CtiLcsgUnlinkAll(uint32_t id);
// The members of a group, ascending, into a caller's array whose capacity
// is *count on entry (the number written on return): CTI port numbers
// (capacity 600 at least), cluster ids (1001) and user ids (the highest
// user id). 10; 12; 14 without array or count or with too small a capacity;
// a failing read ends the list with its code.
CfgError CtiLcsgListPorts(uint32_t id, uint16_t* members, uint32_t* count);
CfgError CtiLcsgListClusters(uint32_t id, uint16_t* members, uint32_t* count);
CfgError CtiLcsgListIaxUsers(uint32_t id, uint16_t* members, uint32_t* count);
CfgError CtiLcsgListSipUsers(uint32_t id, uint16_t* members, uint32_t* count);

// Configured maximum rows of the SIP number table (4159); 0 when absent.
uint32_t CtiSipMaxRows();

// 0 when the owner of a call-forward rule exists (kind 1 a user, kind 2 a
// group 1..251); 15 or 121 otherwise.
CfgError CtiCfCheckOwner(uint8_t ownerKind, uint32_t ownerId);
// Registers the hooks of the call-forward rules table (4106).
void CtiCfRegisterTableHooks();
// Registers the hooks of the voice-recording rules table (4162).
void CtiVrRegisterTableHooks();
// Deletes every call-forward and do-not-disturb rule (table 4106) of an
// owner (kind 1 a user, kind 2 a group): 0; 20 when the table is empty, 59
// when the owner has none.
CfgError CtiCfDeleteOwnerRules(uint8_t ownerKind, uint32_t ownerId);

// Record size of a DISA user row (table 4156) in memory and in the file.
constexpr uint32_t kCtiDisaUserRowSize = 93;
// The stored form of a DISA user row: the row with its plain PIN (bytes
// 22..39) replaced by the byte length of the enciphered PIN and the PIN
// enciphered with the internal cipher. 16 for another record size, 17 for a
// missing pointer.
CfgError CtiDisaUserEncodeRow(const uint8_t* row, uint8_t* stored, uint32_t recordSize);
// Deletes the sub-services of the DISA services that are neither DISA nor ACD.
void CtiDisaPurgeSubServices();
// Registers the table classes of the four DISA tables with the store.
void CtiDisaRegisterTableHooks();
// Registers the table classes of the IAX and SIP number tables.
void CtiCdiRegisterTableHooks();
// Rebuilds the two system lists of the virtual office numbers.
void CtiVoRebuildNumberLists();
// Registers the hooks of the virtual office number table (4181).
void CtiVoRegisterTableHooks();
// Gives the CtiSip port a default local port range when unset and keeps the
// users' SIP local ports inside it.
void CtiSipAssignLocPorts();

// Number text of the DISA services: 0 for 1 to 20 digits with an optional
// trailing '*'; 16 for an empty text or one above 20 characters, 14 otherwise.
CfgError DisaCheckNumberText(const char* text);

// Keyword of a call-forward reason code ("ALWAYS", "BUSY" ...); "NA" when
// the code has no row.
const char* CtiCfReasonKeyword(uint32_t code);

// What the telephony services keep of a user account: its IAX and SIP
// numbers, the voice recorder rules naming it, the virtual office state.
void CtiIaxDeleteUser(const char* userName);
void CtiSipDeleteUser(const char* userName);
void CtiVrForgetUser(const char* userName);
void CtiVoDeleteUser(uint16_t userId);
// Renews the runtime state of the virtual office after a change of its users.
void CtiVoSetRuntimeState();
// Whether an audio coder id is known: 0 (none), 1..8 and 11..16.
bool CtiIsValidCoder(uint8_t coderId);

#include "common/os/calendar.h"
#include "confdb/tables/rows_cti.h"

#pragma pack(push, 1)
// The answer for a call: action 0 none, 1 CF, 2 DND, 4 VM; the destination,
// the calling-number selector and time-outs of a forward; the owner kind
// (0 a CTI port's own preferences, 1 user, 2 group).
struct cCfTarget {
    uint8_t action;
    cPartyNumber destination;
    cCallingSel calling;
    uint16_t timeout;
    uint8_t ownerKind;
    char groupName[33];
    uint8_t delay;
    uint8_t forkType;
    // Action none, destination "#" (255/255), calling "*", time-out 15,
    // owner a user, delay 10, fork type STD.
    void Init();
};
#pragma pack(pop)
static_assert(sizeof(cCfTarget) == 88);

// Interface types 0 any, 1 CTIP, 2 CLUS, 3 IAX, 4 SIP, 5 VO.
bool CtiIsValidInterfaceType(uint32_t code);
// Reason 0 (ALWAYS) is in a mask of exactly 1; reasons 1..4 when their bit
// (2, 4, 8, 16) is set.
bool CtiCfReasonInMask(uint8_t reason, uint8_t mask);
// The first enabled rule of an owner that applies to the call fills the
// target: 0; 196 when none applies; other store codes on error.
int CtiCfGetPreferencesForCall(uint8_t ownerKind, uint16_t ownerId, uint8_t interface, uint8_t reason,
                               const cDateTime& when, const char* calling, uint32_t callingLength,
                               const char* called, uint32_t calledLength, cCfTarget* target);
// Overwrites mask with the condition masks of the owner's enabled CF rules
// that apply to the call whatever the reason, ORed (an ALWAYS rule makes it
// 1): 0; 14 without a mask, the owner check's codes, 196 for a number length
// out of range.
int CtiCfGetForwardMask(uint8_t ownerKind, uint16_t ownerId, uint8_t interface, const cDateTime& when,
                        const char* calling, uint32_t callingLength, const char* called, uint32_t calledLength,
                        uint8_t* mask);
