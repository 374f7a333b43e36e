// The voice-recording rules table (4162): row defaults, the value check with
// its references to clusters, lists and users, the row operations by
// priority, the users' rules cleanup and the recording value codecs.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/os/paths.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/priority_rules.h"
#include "cti/routing/route_target.h"
#include "cti/services/cti_service.h"
#include "cti/services/vr_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

// The two mail-list byte values that name no list: IsMailList treats every other value as a list
// id that holds a reference.
constexpr uint8_t kListNone = 0, kListSys = 255;
// Highest list id that CtiVrChangeMailList counts or releases.
constexpr uint32_t kMaxListId = 250;
// Attribute value that every attribute byte of an unpatterned number ("##" or "$") must carry.
constexpr uint8_t kAttrAny = 255;
// Longest pattern text, and longest name accepted by CheckName20.
constexpr uint32_t kPatternMax = 20;
constexpr CfgError kAnonymousUser = static_cast<CfgError>(106);
constexpr CfgError kUserNotPresent = static_cast<CfgError>(109);

// Parameter ids of the rule record, used by CheckParam and TypedLength.
enum : uint16_t {
    kUsed = 1, kDescr = 2, kRec = 3, kMode = 4, kPoi = 5, kSr = 6, kUserI = 7, kCgi = 8, kCdi = 9,
    kPoo = 10, kDs = 11, kUserO = 12, kCgo = 13, kCdo = 14, kMailTo = 15, kListCdi = 16, kListCdo = 17,
    kAct = 18, kListCgi = 19, kListCgo = 20,
};

// Null when the table is absent or of another class. WithTable turns that into
// CFG_TABLE_NOT_PRESENT, and the other public functions return false or do nothing.
CTabConfClass* VrTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiVrTable)); }

// Gives null for a row of 64 or more, or when the table's record size differs from cCtiVrRule, so
// the cast is reached only when the layout matches.
cCtiVrRule* Rule(CTabConfClass& table, uint32_t row) {
    if (row >= kCtiVrRows || table.GetRecordSize() != sizeof(cCtiVrRule)) return nullptr;
    return reinterpret_cast<cCtiVrRule*>(table.GetRow(row));
}

template <size_t N>
void PutText(char (&field)[N], const char* text) {
    // The field is cleared first and at most N - 1 characters are copied, so it stays terminated.
    // For example, "*" into a 33-byte field gives '*' followed by 32 zero bytes.
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

// A text field, terminated.
template <size_t N>
struct cText {
    char text[N + 1] = {};
    explicit cText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

bool IsMailList(uint8_t id) { return id != kListNone && id != kListSys; }

void SetTarget(uint8_t (&field)[3], uint8_t kind, uint16_t value) { CtiTargetAt(field).Set(kind, value); }

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCtiVrRule* r = Rule(table, row);
    if (!r) return CFG_INVALID_INDEX;
    // The memset leaves used at 0. Every field not set below starts at zero.
    std::memset(r, 0, sizeof *r);
    r->record = 1;
    // 255 is the SYS code of kRecModes.
    r->mode = kListSys;
    SetTarget(r->inPort, cCtiRouteTarget::kPort, cCtiRouteTarget::kPortNone);
    SetTarget(r->inCluster, cCtiRouteTarget::kCluster, cCtiRouteTarget::kClusterNone);
    SetTarget(r->outPort, cCtiRouteTarget::kPort, cCtiRouteTarget::kPortNone);
    SetTarget(r->outCluster, cCtiRouteTarget::kCluster, cCtiRouteTarget::kClusterNone);
    PutText(r->userIn, "*");
    PutText(r->userOut, "*");
    r->cgi.InitStar();
    r->cgo.InitStar();
    r->cdi.InitStar();
    r->cdo.InitStar();
    PutText(r->mailTo, "SYS");
    r->mailListCdi = r->mailListCdo = r->mailListCgi = r->mailListCgo = kListSys;
    r->active = 1;
    return CFG_SUCCESS;
}

// Releases the list reference of a stored pattern; the text becomes "*".
void ReleasePattern(char (&digits)[21]) {
    cText<21> text(digits);
    CtiRoutingReleaseInPattern(text.text, kCgi);
    PutText(digits, "*");
}

// Releases every reference the row holds (both cluster targets, the lists named in the four
// patterns, and the four mail lists) before the table resets the row. Resetting first would
// overwrite the fields and lose the references.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cCtiVrRule* r = Rule(table, row);
    if (!r) return CFG_INVALID_INDEX;
    CtiTargetAt(r->inCluster).ReleaseRef();
    CtiTargetAt(r->outCluster).ReleaseRef();
    // Every pattern is released with the kCgi id, whichever field it is.
    for (char (*digits)[21] : {&r->cdi.digits, &r->cgi.digits, &r->cdo.digits, &r->cgo.digits}) ReleasePattern(*digits);
    for (uint8_t* list : {&r->mailListCdi, &r->mailListCdo, &r->mailListCgi, &r->mailListCgo}) {
        if (IsMailList(*list)) ListRelease(*list);
        *list = kListNone;
    }
    return table.SetRowDefaults(row);
}

// Resets each used row and marks it free. It returns CFG_SUCCESS whatever DeleteRow gives.
CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kCtiVrRows; ++row) {
        cCtiVrRule* r = Rule(table, row);
        if (!r || r->used != 1) continue;
        DeleteRow(table, row);
        // The pointer is fetched again after the reset, and used is set to 0 so the row counts as
        // free.
        if ((r = Rule(table, row))) r->used = 0;
    }
    return CFG_SUCCESS;
}

// A list id of 0 never matches, nor does an unused row. Otherwise the check covers both cluster
// targets, the list names inside the four pattern texts, and the four mail-list bytes.
bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cCtiVrRule* r = Rule(table, row);
    if (!r || r->used != 1 || listId == 0) return false;
    if (CtiTargetAt(r->inCluster).IsListId(listId) || CtiTargetAt(r->outCluster).IsListId(listId)) return true;
    for (const char (*digits)[21] : {&r->cdi.digits, &r->cgi.digits, &r->cdo.digits, &r->cgo.digits})
        if (CtiInPatternUsesList(cText<21>(*digits).text, listId)) return true;
    for (uint8_t list : {r->mailListCdi, r->mailListCdo, r->mailListCgi, r->mailListCgo})
        if (list == listId) return true;
    return false;
}

bool IsRowUsed(CTabConfClass& table, uint32_t row) {
    const cCtiVrRule* r = Rule(table, row);
    return r && r->used == 1;
}

// Used rules first, in their stored order, so the row operations hold.
CfgError AfterLoad(CTabConfClass& table) {
    // The comparator reads byte 0 of each row as its used flag. For example, rows [free, used,
    // used, free] become [used, used, free, free], with the two used rows in their stored order.
    table.StableSortRows(0, kCtiVrRows, [](const uint8_t* a, const uint8_t* b) { return a[0] == 1 && b[0] != 1; });
    return CFG_SUCCESS;
}

// Copies at most four bytes into a zeroed word in native byte order, so a one-byte value 5 reads
// as 5 on a little-endian host.
uint32_t Number(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

// Only a real port is looked up. A port that is missing gives kCtiPortNotPresent, and a port found
// but not active gives kCtiPortNotActive.
int CheckPortExists(const cCtiRouteTarget& t) {
    if (!t.IsRealPort()) return CFG_SUCCESS;
    uint32_t row = 0;
    if (!CtiPortFind(t.value, &row)) return kCtiPortNotPresent;
    if (CtiPortFindActive(t.value, &row) != 1) return kCtiPortNotActive;
    return CFG_SUCCESS;
}

// Writes a terminator into the caller's last byte, so length must be at least 1; CheckParam
// ensures that. "anonymous" is refused in any case, and empty or "*" pass. Any other name must
// exist, and the field is rewritten with the name as the user table stores it, cut to length - 1
// and at most 32 characters.
CfgError CheckUser(void* data, uint32_t length) {
    char* text = static_cast<char*>(data);
    text[length - 1] = '\0';
    if (TxtEqualNoCase(text, "anonymous")) return kAnonymousUser;
    if (text[0] == '\0' || std::strcmp(text, "*") == 0) return CFG_SUCCESS;
    uint32_t row = 0;
    if (!UserFindByName(text, &row)) return kUserNotPresent;
    char stored[33] = {};
    if (UserNameByIndex(row, stored) != 0) return kUserNotPresent;
    std::memset(text, 0, length);
    std::memcpy(text, stored, strnlen(stored, std::min<uint32_t>(length - 1, 32)));
    return CFG_SUCCESS;
}

bool IsUnpatterned(const char* text) { return std::strcmp(text, "##") == 0 || std::strcmp(text, "$") == 0; }

// The number fields take their text as typed, with list names, which may
// be longer than the field: the attribute bytes, the text and its
// terminator.
constexpr uint32_t kTypedText = 24;

// Size of a typed number value: CGI and CGO take 4 + 24 + 1 = 29 bytes, CDI and CDO 2 + 24 + 1 =
// 27, and other ids 0.
uint32_t TypedLength(uint16_t paramId) {
    switch (paramId) {
    case kCgi:
    case kCgo: return 4 + kTypedText + 1;
    case kCdi:
    case kCdo: return 2 + kTypedText + 1;
    default: return 0;
    }
}

// Number patterns: CGI and CGO carry four attributes, CDI and CDO two; the
// input fields are stored in upper case. A typed value is cut back to the
// field once its text is in the stored form.
CfgError CheckPattern(cCtiVrRule& rule, uint16_t paramId, void* data, uint32_t* length) {
    const bool full = paramId == kCgi || paramId == kCgo;
    const uint32_t attrCount = full ? 4 : 2;
    char (&stored)[21] = paramId == kCgi ? rule.cgi.digits : paramId == kCgo ? rule.cgo.digits
                       : paramId == kCdi ? rule.cdi.digits : rule.cdo.digits;
    uint8_t* value = static_cast<uint8_t*>(data);
    // The value must at least cover the stored form: for example, 25 bytes for CGI and 23 for CDI.
    if (*length < attrCount + sizeof stored) return CFG_INVALID_LENGTH;
    char text[32] = {};
    std::memcpy(text, value + attrCount, std::min<uint32_t>(*length - attrCount, sizeof text - 1));
    // "##" and "$" carry no pattern, so every attribute byte must be kAttrAny (255).
    if (IsUnpatterned(text)) {
        for (uint32_t i = 0; i < attrCount; ++i)
            if (value[i] != kAttrAny) return CFG_INVALID_VALUE;
    } else {
        if (!KwIsValidTon(value[0]) || !KwIsValidNpi(value[1])) return CFG_INVALID_VALUE;
        // Presentation 254 is only accepted with screening kAttrAny.
        if (full && (!KwIsValidPresentation(value[2]) || !KwIsValidScreeningAny(value[3]) ||
                     (value[2] == 254 && value[3] != kAttrAny)))
            return CFG_INVALID_VALUE;
        if (ListRefInText(text)) {
            if (const int r = CtiVrInPatternResolveList(text, paramId); r != 0) return static_cast<CfgError>(r);
        } else {
            const size_t n = std::strlen(text);
            // A literal pattern holds 1 to 20 characters. Longer texts are only allowed when they
            // refer to a list.
            if (n < 1 || n > kPatternMax) return CFG_INVALID_LENGTH;
            if (!(full ? ValIsDialPattern2(text, false) : ValIsDialPattern(text, false))) return CFG_INVALID_VALUE;
            if (paramId == kCgi || paramId == kCdi)
                for (char* c = text; *c; ++c) *c = TxtToUpper(*c);
        }
    }
    // The old pattern's list reference is released only once the new value has passed every check,
    // so a refused value leaves the row's references as they were.
    ReleasePattern(stored);
    std::memset(value + attrCount, 0, sizeof stored);
    // The new text is cut to 20 characters in the zeroed field, and the length shrinks to the
    // stored size. For example, a typed CGI value of 29 bytes becomes 25.
    std::memcpy(value + attrCount, text, strnlen(text, sizeof stored - 1));
    *length = attrCount + sizeof stored;
    return CFG_SUCCESS;
}

// An empty address list is accepted. "SYS" in any case is rewritten in place as upper-case "SYS".
// Anything else needs at least one address according to ValCountMailAddresses.
CfgError CheckMailTo(void* data, uint32_t length) {
    char text[130] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, sizeof text - 1));
    if (text[0] == '\0') return CFG_SUCCESS;
    if (TxtEqualNoCase(text, "SYS")) {
        std::memset(data, 0, length);
        std::memcpy(data, "SYS", std::min<uint32_t>(length, 3));
        return CFG_SUCCESS;
    }
    return ValCountMailAddresses(text) >= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The cluster targets: the reference moves here, so the row holds the new
// target before the store copies it again.
CfgError MoveTarget(CTabConfClass& table, uint32_t row, uint8_t (&field)[3], const cCtiRouteTarget& target) {
    // The old target's reference is released before the new bytes overwrite it. The new one then
    // gains a reference and the row is flagged as changed; the result is always success.
    CtiTargetAt(field).ReleaseRef();
    std::memcpy(field, &target, sizeof field);
    target.AddRef();
    table.OnRowChanged(row);
    return CFG_SUCCESS;
}

// Validation hook of the table, called with the typed value before it is stored. Some cases
// rewrite data or *length, or change the row and reference counts themselves: the used flag, the
// clusters, the patterns, the users, the mail address and the mail lists.
CfgError CheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (!data || !length || *length == 0) return CFG_INVALID_POINTER;
    cCtiVrRule* rule = Rule(table, row);
    if (!rule) return CFG_INVALID_INDEX;
    const CConfParamDesc* desc = table.FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    const uint8_t* field = reinterpret_cast<const uint8_t*>(rule) + desc->offset;
    // An unchanged port or cluster value skips its checks, so a stored target is not checked again
    // and its reference is not moved.
    const bool changed = *length != desc->length || std::memcmp(field, data, *length) != 0;
    const uint32_t v = Number(data, *length);
    cCtiRouteTarget target{};
    if (paramId == kPoi || paramId == kSr || paramId == kPoo || paramId == kDs) {
        // Port and cluster values must hold a whole route target, which is copied out before the
        // switch.
        if (*length < sizeof target) return CFG_INVALID_LENGTH;
        std::memcpy(&target, data, sizeof target);
    }
    switch (paramId) {
    case kUsed:
        if (v > 1) return CFG_INVALID_VALUE;
        // Only a change from 1 to 0 deletes the row. Setting 1, or 0 on a free row, passes without
        // action.
        if (v == 0 && rule->used == 1) {
            if (const CfgError r = DeleteRow(table, row); r != CFG_SUCCESS) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case kDescr: {
        const char* text = static_cast<const char*>(data);
        const size_t n = strnlen(text, *length);
        // At most 70 characters, each printable ASCII (32..126).
        if (n > 70) return kCtiDescrTooLong;
        for (size_t i = 0; i < n; ++i)
            if (static_cast<uint8_t>(text[i]) < 32 || static_cast<uint8_t>(text[i]) > 126) return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    }
    case kRec:
    case kAct: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kPoi:
    case kPoo: {
        if (!changed) return CFG_SUCCESS;
        // POI is checked with CheckOutputNoMix and POO with CheckPortOrGroup; a real port must
        // then exist and be active.
        const int r = paramId == kPoi ? target.CheckOutputNoMix() : target.CheckPortOrGroup();
        if (r != 0) return static_cast<CfgError>(r);
        return static_cast<CfgError>(CheckPortExists(target));
    }
    case kSr:
    case kDs: {
        if (!changed) return CFG_SUCCESS;
        const int r = paramId == kSr ? target.CheckInput() : target.CheckInputNoG0();
        if (r != 0) return static_cast<CfgError>(r);
        // SR is checked with CheckInput and DS with CheckInputNoG0, and then the reference moves
        // at once.
        return MoveTarget(table, row, paramId == kSr ? rule->inCluster : rule->outCluster, target);
    }
    case kUserI:
    case kUserO: return CheckUser(data, *length);
    case kCgi:
    case kCgo:
    case kCdi:
    case kCdo: return CheckPattern(*rule, paramId, data, length);
    case kMailTo: return CheckMailTo(data, *length);
    // Each mail list passes its stored byte with SYS allowed: the new list is counted and the old
    // one released.
    case kListCdi: return CtiVrChangeMailList(rule->mailListCdi, static_cast<uint8_t>(v), true);
    case kListCdo: return CtiVrChangeMailList(rule->mailListCdo, static_cast<uint8_t>(v), true);
    case kListCgi: return CtiVrChangeMailList(rule->mailListCgi, static_cast<uint8_t>(v), true);
    case kListCgo: return CtiVrChangeMailList(rule->mailListCgo, static_cast<uint8_t>(v), true);
    default: return CFG_SUCCESS;  // MODE takes any byte; the reserved bytes pass
    }
}

// The priority operations work on the 64 rows of this table through the shared priority-rule code.
CfgError InsertRule(CTabConfClass& table, uint32_t priority) { return CtiPriorityInsert(table, kCtiVrRows, priority); }
CfgError DeleteRule(CTabConfClass& table, uint32_t priority) { return CtiPriorityDelete(table, kCtiVrRows, priority); }
CfgError MoveRule(CTabConfClass& table, uint32_t from, uint32_t to) {
    return CtiPriorityMove(table, kCtiVrRows, from, to);
}

template <typename F>
CfgError WithTable(F f) {
    CTabConfClass* table = VrTable();
    return table ? f(*table) : CFG_TABLE_NOT_PRESENT;
}

// Global hook set: its address is handed to TabRegisterClassHooks and stays valid for the program.
CTabClassHooks g_vrHooks{};

constexpr cKeywordRow kRecModes[] = {
    {0, nullptr, "STEREO", "STEREO"},
    {1, nullptr, "MONO", "MONO"},
    {255, nullptr, "SYS", "SYS"},
};
// Two rows share key 3, so both orders of "NOCHAN,ERRORS" parse to the same code.
constexpr cKeywordRow kDropOn[] = {
    {0, nullptr, "NONE", "NONE"},
    {1, nullptr, "NOCHAN", "NOCHAN"},
    {2, nullptr, "ERRORS", "ERRORS"},
    {3, nullptr, "NOCHAN,ERRORS", "NOCHAN,ERRORS"},
    {3, nullptr, "ERRORS,NOCHAN", "ERRORS,NOCHAN"},
};

// Looks the text up by name and stores the row's key as one byte; null arguments or an unknown
// name give CFG_INVALID_VALUE.
int ParseByRows(const char* text, uint8_t* code, const cKeywordRow* rows, uint32_t count) {
    if (!text || !code) return CFG_INVALID_VALUE;
    const cKeywordRow* row = KwRowByName(text, rows, count);
    if (!row) return CFG_INVALID_VALUE;
    *code = static_cast<uint8_t>(row->key);
    return CFG_SUCCESS;
}

// "NA" for a code that no row carries.
const char* NameByRows(uint32_t code, const cKeywordRow* rows, uint32_t count) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(code), rows, count);
    return row ? row->longKeyword : "NA";
}

// The strnlen bound of 21 shows a text over 20 characters without reading further. A null text is
// invalid, and an empty one gives emptyCode unless emptyAllowed.
int CheckName20(const char* text, bool emptyAllowed, int emptyCode) {
    if (!text) return CFG_INVALID_VALUE;
    const size_t n = strnlen(text, kPatternMax + 1);
    if (n == 0) return emptyAllowed ? CFG_SUCCESS : emptyCode;
    if (n > kPatternMax) return CFG_INVALID_LENGTH;
    // A name of dots only would name the directory itself or its parent.
    if (std::strspn(text, ".") == n) return CFG_INVALID_VALUE;
    return FileIsNameText(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

}  // namespace

// Fills the hook set and registers it for the VR table.
void CtiVrRegisterTableHooks() {
    g_vrHooks.validateParam = CheckParam;
    g_vrHooks.typedLength = TypedLength;
    g_vrHooks.setRowDefaults = SetRowDefaults;
    g_vrHooks.deleteRow = DeleteRow;
    g_vrHooks.deleteAllRows = DeleteAllRows;
    g_vrHooks.rowUsesList = RowUsesList;
    g_vrHooks.isRowUsed = IsRowUsed;
    g_vrHooks.afterLoad = AfterLoad;
    g_vrHooks.insertRow = InsertRule;
    g_vrHooks.removeRow = DeleteRule;
    g_vrHooks.moveRow = MoveRule;
    TabRegisterClassHooks(kCtiVrTable, &g_vrHooks);
}

// Cluster id 0 never matches, nor does an unused row or a missing table.
bool CtiVrRowRefersToCluster(uint32_t row, uint32_t clusterId) {
    CTabConfClass* table = VrTable();
    const cCtiVrRule* r = table ? Rule(*table, row) : nullptr;
    return clusterId != 0 && r && r->used == 1 &&
           (CtiTargetAt(r->inCluster).IsClusterId(clusterId) || CtiTargetAt(r->outCluster).IsClusterId(clusterId));
}

CfgError CtiVrInsertRule(uint32_t priority) {
    return WithTable([&](CTabConfClass& t) { return InsertRule(t, priority); });
}
CfgError CtiVrDeleteRule(uint32_t priority) {
    return WithTable([&](CTabConfClass& t) { return DeleteRule(t, priority); });
}
CfgError CtiVrMoveRule(uint32_t from, uint32_t to) {
    return WithTable([&](CTabConfClass& t) { return MoveRule(t, from, to); });
}

// Clears every userIn or userOut that equals the name in any case, on used rows only. An empty
// field passes CheckUser and shows as "#". The table is marked modified once if anything was
// cleared.
void CtiVrForgetUser(const char* userName) {
    if (!userName || userName[0] == '\0') return;
    CTabConfClass* table = VrTable();
    if (!table) return;
    bool cleared = false;
    for (uint32_t row = 0; row < kCtiVrRows; ++row) {
        cCtiVrRule* r = Rule(*table, row);
        if (!r || r->used != 1) continue;
        for (char (*user)[33] : {&r->userIn, &r->userOut}) {
            if (TxtEqualNoCase(cText<33>(*user).text, userName)) {
                std::memset(*user, 0, sizeof *user);
                cleared = true;
            }
        }
    }
    if (cleared) table->MarkAllModified();
}

// Any byte value is a valid recording mode.
bool CtiIsValidRecMode(uint32_t value) { return value <= 255; }
int CtiParseRecMode(const char* text, uint8_t* code) { return ParseByRows(text, code, kRecModes, std::size(kRecModes)); }
const char* CtiRecModeName(uint32_t code) { return NameByRows(code, kRecModes, std::size(kRecModes)); }
bool CtiIsValidDropOn(uint32_t value) { return value <= 3; }
int CtiParseDropOn(const char* text, uint8_t* code) { return ParseByRows(text, code, kDropOn, std::size(kDropOn)); }
const char* CtiDropOnName(uint32_t code) { return NameByRows(code, kDropOn, std::size(kDropOn)); }
// The two name checks differ only in the code for a refused empty text: CFG_OUT_OF_RANGE here,
// CFG_INVALID_LENGTH for file names.
int CtiIsValidDigits20(const char* text, bool emptyAllowed) { return CheckName20(text, emptyAllowed, CFG_OUT_OF_RANGE); }
int CtiIsValidFileName20(const char* text, bool emptyAllowed) {
    return CheckName20(text, emptyAllowed, CFG_INVALID_LENGTH);
}

CfgError CtiVrChangeMailList(uint8_t stored, uint8_t value, bool sysAllowed) {
    if (value == stored) return CFG_SUCCESS;
    // The new value is counted only when it is a list id: not 0, and not 255 when SYS is allowed.
    const bool counted = value != kListNone && !(sysAllowed && value == kListSys);
    if (counted) {
        if (value > kMaxListId) return CFG_OUT_OF_RANGE;
        uint8_t type = 0;
        if (const int r = ListGetItemType(value, &type); r != 0) return static_cast<CfgError>(r);
        if (type != kListItemIN2T) return CFG_INVALID_LIST_TYPE;
        if (const int r = ListAddRef(value); r != 0) return static_cast<CfgError>(r);
    }
    // The old value is released when it is 1..250. For example, stored 5 and value 7: list 7 is
    // checked and counted, then 5 is released. If that release fails, 7 is released again. Stored
    // 255 and value 0 change no count.
    if (stored != kListNone && stored <= kMaxListId) {
        if (const int r = ListRelease(stored); r != 0) {
            if (counted) ListRelease(value);
            return static_cast<CfgError>(r);
        }
    }
    return CFG_SUCCESS;
}
