// The hunt group table (4148): the value check, the member operations with
// their reference counting and loop test, and the functions by table id.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/route_target.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Parameter ids that CheckParam validates; any other id falls to the default case and passes
// unchecked.
constexpr uint16_t kParamUsed = 1, kParamDescr = 2, kParamScan = 3, kParamMaxCon = 4, kParamPickup = 5,
                   kParamRule = 70;
// Rule code kept in rule[1] when a record is initialised and forced whenever rule[0] names a list.
constexpr uint8_t kRuleStandard = 2;
// Markers for "not set": empty text parses to them and they format back to empty text.
constexpr uint16_t kNotSet16 = 0xFFFD;
constexpr uint8_t kNotSet8 = 253;

// Keys 1 to 4 match the range accepted by CtiGroupIsValidRule; ParseKeyword accepts either
// keyword, ignoring case.
constexpr cKeywordRow kRuleRows[] = {
    {1, nullptr, "IN", "INTERNAL"},
    {2, nullptr, "ST", "STANDARD"},
    {3, nullptr, "EU", "END-USER"},
    {4, nullptr, "UN", "UNCONDITIONAL"},
};
// Keys 1 to 3 match CtiGroupIsValidScan; InitRecord starts each group at 1.
constexpr cKeywordRow kScanRows[] = {
    {1, nullptr, "R", "ROUNDROBIN"},
    {2, nullptr, "P", "PRIORITY"},
    {3, nullptr, "M", "MULTICAST"},
};

// Yields null when the table is not registered or has another class; WithTable turns that into
// CFG_TABLE_NOT_PRESENT.
CTabConfClass* GroupTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiGroupTable)); }

// Rejects rows past the table and tables whose record size differs from cCtiGroupRecord, so the
// cast only reads records of the expected size.
cCtiGroupRecord* Group(CTabConfClass& table, uint32_t row) {
    if (row >= kCtiGroupRows || table.GetRecordSize() != sizeof(cCtiGroupRecord)) return nullptr;
    return reinterpret_cast<cCtiGroupRecord*>(table.GetRow(row));
}

// A row counts as allocated only when used is exactly 1; every other value is treated as a free
// row.
cCtiGroupRecord* UsedGroup(CTabConfClass& table, uint32_t row) {
    cCtiGroupRecord* g = Group(table, row);
    return g && g->used == 1 ? g : nullptr;
}

// After zeroing, rule[0] is 0 (no list) and rule[1] is the standard rule; every member goes
// through its own initialiser.
void InitRecord(cCtiGroupRecord& g) {
    std::memset(&g, 0, sizeof g);
    g.scan = 1;
    for (cCtiGroupMember& m : g.members) CtiGroupMemberInit(m);
    g.rule[1] = kRuleStandard;
}

// G0 holds the pseudo ports Iax, Sip, Disa and Vo.
void InitReadOnlyGroup(cCtiGroupRecord& g) {
    // The four ports fill members 0 to 3; the remaining members keep the state InitRecord gave
    // them.
    static constexpr uint16_t kMembers[] = {0xFFFC, 0xFFFA, 0xFFFB, 0xFFF4};
    InitRecord(g);
    g.used = 1;
    for (size_t i = 0; i < std::size(kMembers); ++i) CtiGroupMemberSetPort(g.members[i], kMembers[i]);
    std::snprintf(g.descr, sizeof g.descr, "%s", "Iax/Sip/Disa/Vo group (Read Only)");
}

// Row 0 is always rebuilt as the read-only group, so resetting or deleting it leaves G0 allocated.
CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCtiGroupRecord* g = Group(table, row);
    if (!g) return CFG_INVALID_INDEX;
    if (row == 0)
        InitReadOnlyGroup(*g);
    else
        InitRecord(*g);
    return CFG_SUCCESS;
}

// References are released before the reset because the reset wipes the list id and member targets
// that name them; a free row is only reset.
CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cCtiGroupRecord* g = Group(table, row);
    if (!g) return CFG_INVALID_INDEX;
    if (g->used == 1) {
        if (g->rule[0] != 0) ListRelease(g->rule[0]);
        for (cCtiGroupMember& m : g->members) CtiGroupMemberReleaseRefs(m);
    }
    return SetRowDefaults(table, row);
}

// Since DeleteRow rebuilds row 0, G0 is still allocated after this returns.
CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kCtiGroupRows; ++row)
        if (UsedGroup(table, row)) DeleteRow(table, row);
    return CFG_SUCCESS;
}

// List id 0 means "no list" and never matches, since rule[0] is 0 exactly when no list is set.
bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cCtiGroupRecord* g = UsedGroup(table, row);
    if (!g || listId == 0) return false;
    if (g->rule[0] == listId) return true;
    for (const cCtiGroupMember& m : g->members)
        if (CtiGroupMemberUsesList(m, listId)) return true;
    return false;
}

bool RowUsesCluster(CTabConfClass& table, uint32_t row, uint32_t clusterId) {
    const cCtiGroupRecord* g = UsedGroup(table, row);
    if (!g || clusterId == 0) return false;
    for (const cCtiGroupMember& m : g->members)
        if (CtiGroupMemberUsesCluster(m, clusterId)) return true;
    return false;
}

// Copies at most four bytes into a zeroed word, so a one-byte value is read without going past its
// length.
uint32_t Number(const void* data, uint32_t length) {
    uint32_t value = 0;
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

// Besides validating, this applies side effects for two parameters: clearing Used deletes the row
// now, and Rule moves list references.
CfgError CheckParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    cCtiGroupRecord* g = Group(table, row);
    if (!g) return CFG_INVALID_INDEX;
    const uint32_t v = Number(data, *length);
    uint8_t* bytes = static_cast<uint8_t*>(data);
    switch (paramId) {
    case kParamUsed:
        if (v > 1) return CFG_INVALID_VALUE;
        // Writing 1 to a free row, or 0 to a free row, passes with no side effect; only 0 on an
        // allocated row deletes it.
        if (v == 0 && g->used == 1) {
            if (row == 0) return kCtiRecordCannotDelete;
            if (const CfgError r = DeleteRow(table, row); r != CFG_SUCCESS) return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case kParamDescr: {
        const char* text = static_cast<const char*>(data);
        // strnlen is bounded by the given length, so an unterminated buffer is not read past its
        // end; only printable ASCII 32 to 126 is allowed.
        const size_t n = strnlen(text, *length);
        if (n > 70) return kCtiDescrTooLong;
        for (size_t i = 0; i < n; ++i)
            if (static_cast<uint8_t>(text[i]) < 32 || static_cast<uint8_t>(text[i]) > 126) return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    }
    case kParamScan: return CtiGroupIsValidScan(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMaxCon: return v <= 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamPickup: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Byte 0 is a list id and byte 1 a rule code; an unchanged pair returns early so the list is
    // not counted twice.
    case kParamRule: {
        if (*length < 2) return CFG_INVALID_LENGTH;
        if (bytes[0] == g->rule[0] && bytes[1] == g->rule[1]) return CFG_SUCCESS;
        // The new list is counted before the old one is released. Example: {5,2} to {5,3} adds a
        // reference on 5 and then releases one, leaving the count unchanged; byte 1 is rewritten
        // to 2 in the caller's buffer.
        if (bytes[0] != 0) {
            uint8_t type = 0;
            if (const int r = ListGetItemType(bytes[0], &type); r != 0) return static_cast<CfgError>(r);
            if (type != kListItemICAUSE && type != kListItemRU && type != kListItemMR) return CFG_INVALID_LIST_TYPE;
            if (const int r = ListAddRef(bytes[0]); r != 0) return static_cast<CfgError>(r);
            bytes[1] = kRuleStandard;
        } else if (!CtiGroupIsValidRule(bytes[1])) {
            return CFG_INVALID_VALUE;
        }
        // The old list is released only after every check on the new value has passed, so a
        // rejected write keeps its reference.
        if (g->rule[0] != 0) ListRelease(g->rule[0]);
        return CFG_SUCCESS;
    }
    default: return CFG_SUCCESS;
    }
}

// Groups are visited once each, so that a cycle held by a loaded table or
// a whole-member write ends the walk.
CfgError LoopFrom(CTabConfClass& table, uint32_t group, uint32_t other, bool (&visited)[kCtiGroupRows]) {
    // Ids beyond the table, such as pseudo targets, cannot close a cycle.
    if (group >= kCtiGroupRows || other >= kCtiGroupRows) return CFG_SUCCESS;
    if (group == other) return kCtiGroupSelfRef;
    if (visited[other]) return CFG_SUCCESS;
    visited[other] = true;
    const cCtiGroupRecord* g = UsedGroup(table, other);
    if (!g) return CFG_SUCCESS;
    for (const cCtiGroupMember& m : g->members) {
        const cCtiRouteTarget& t = CtiTargetAt(m.target);
        if (!t.IsGroup()) continue;
        // A group reachable from other points back at group. Example: adding member G3 to G2 while
        // G3 has member G2 calls LoopFrom(2, 3) and finds value 2.
        if (t.value == group) return kCtiGroupIndirectRef;
        // Recursion depth is bounded by the group count because each group is marked before it is
        // searched.
        if (t.value < kCtiGroupRows)
            if (const CfgError r = LoopFrom(table, group, t.value, visited); r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

// Answers whether letting group refer to other would close a cycle, with a fresh visited set per
// query.
CfgError CheckNoLoop(CTabConfClass& table, uint32_t group, uint32_t other) {
    bool visited[kCtiGroupRows] = {};
    return LoopFrom(table, group, other, visited);
}

// Copies at most N-1 bytes and zero-fills the rest, so the field is always terminated.
template <size_t N>
void StoreText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

void Upper(char* text) {
    for (; *text; ++text) *text = TxtToUpper(*text);
}

// The leading codes of a stored number (ton, npi and, in a full number,
// presentation and screening), addressed through the number record.
uint8_t* CodesOf(cPartyNumber& number) { return reinterpret_cast<uint8_t*>(&number); }
uint8_t* CodesOf(cPartyNumberFull& number) { return reinterpret_cast<uint8_t*>(&number); }

// CDO, CGO, RGO: the attributes, then the macro text; SDO and SGO: the text
// alone.
CfgError SetMacro(uint32_t field, const uint8_t* value, uint32_t attrCount, char* storedText, uint8_t* storedAttrs) {
    // attrCount is 0, 2 or 4; the value holds those attribute bytes first and then the macro text.
    if (attrCount > 0 && (!KwIsValidTon(value[0]) || !KwIsValidNpi(value[1]))) return CFG_INVALID_VALUE;
    if (attrCount == 4) {
        if (!KwIsValidPresentation(value[2]) || !KwIsValidScreening(value[3])) return CFG_INVALID_VALUE;
        if (value[2] == 254 && value[3] != 255) return CFG_CONFLICTING_VALUE;
    }
    // The text is copied 20 bytes at most into a 32-byte zeroed buffer, so unterminated input
    // still ends in a NUL.
    char text[32] = {};
    std::memcpy(text, value + attrCount, 20);
    char work[160] = {};
    // Maps member field to the kind CtiOutMacroResolveLists expects: CDO (2) becomes 12, which is
    // kCtiFieldCdo and may hold 30 characters; the other kinds may hold 20.
    const uint16_t kind = field == 2 ? 12 : field == 4 ? 14 : field == 6 ? 54 : field == 3 ? 13 : 15;
    if (const int r = CtiOutMacroResolveLists(text, work, sizeof work, kind); r != 0) return static_cast<CfgError>(r);
    // An empty macro skips the tag check. SDO and SGO are text tags and are upper-cased; the
    // others are dial strings and are normalised.
    if (work[0] != '\0') {
        if (field == 3 || field == 5) {
            if (!ValIsTextTags(work, true)) return CFG_INVALID_VALUE;
            Upper(work);
        } else {
            if (!ValIsDialStringTags(work, true)) return CFG_INVALID_VALUE;
            ValNormDialStringTags(work, true);
        }
    }
    // New references are added before the old ones are released, so re-setting a macro that names
    // the same list never takes that list's count through zero. Any failure before this point
    // leaves the stored field untouched.
    if (const int r = CtiOutMacroAddRefs(work); r != 0) return static_cast<CfgError>(r);
    char old[32] = {};
    std::memcpy(old, storedText, 21);
    CtiOutMacroReleaseRefs(old);
    if (attrCount > 0) std::memcpy(storedAttrs, value, attrCount);
    std::memset(storedText, 0, 21);
    // At most 20 characters are stored, and the rest of the 21-byte field is zeroed.
    std::memcpy(storedText, work, strnlen(work, 20));
    return CFG_SUCCESS;
}

// The default value may not exceed the other value, and the maximum may not be below it. Example:
// with mj 200, dj 300 is a conflict and dj 150 is stored. Markers and other values above 1000 are
// not range-checked and impose no bound.
CfgError SetJitter(uint16_t& stored, uint16_t other, uint16_t value, bool isDefault) {
    if (value == stored) return CFG_SUCCESS;
    if (value != kNotSet16 && value != 0xFFFE && value != 0xFFFF) {
        if (value > 1000) return CFG_OUT_OF_RANGE;
        if (other <= 1000 && (isDefault ? value > other : value < other)) return CFG_CONFLICTING_VALUE;
    }
    stored = value;
    return CFG_SUCCESS;
}

// Minimum value length per member field, indexed 1 to 11. Macro fields need their attribute bytes
// plus 21 text bytes (field 4: 4 + 21 = 25). A short buffer gets the required length written back.
constexpr uint32_t kFieldSizes[] = {0, 3, 23, 21, 25, 21, 25, 2, 12, 2, 2, 1};

// Member n is 1-based, and group 0 cannot be modified.
CfgError SetMemberField(CTabConfClass& table, uint32_t group, uint32_t n, uint32_t field, const void* data,
                        uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    if (group >= kCtiGroupRows) return CFG_INVALID_INDEX;
    cCtiGroupRecord* g = UsedGroup(table, group);
    if (!g) return kCtiRecordMissing;
    if (group == 0) return kCtiRecordCannotModify;
    if (n < 1 || n > kCtiGroupMembers) return CFG_INVALID_INDEX;
    cCtiGroupMember& m = g->members[n - 1];
    cCtiRouteTarget& stored = CtiTargetAt(m.target);
    // Fields 2 to 11 require the member to have a target set.
    if (field >= 2 && field <= 11 && stored.IsPortNone()) return kCtiGroupPositionNotSet;
    if (field < 1 || field > 11) return CFG_INVALID_POINTER;
    if (*length < kFieldSizes[field]) {
        *length = kFieldSizes[field];
        return CFG_INVALID_LENGTH;
    }
    const uint8_t* value = static_cast<const uint8_t*>(data);
    CfgError r = CFG_SUCCESS;
    switch (field) {
    case 1: {
        cCtiRouteTarget target{};
        std::memcpy(&target, value, sizeof target);
        // An identical target skips every check and reference change.
        if (target == stored) break;
        if (const int c = target.CheckMember(); c != 0) return static_cast<CfgError>(c);
        if (target.IsPortNone()) {
            CtiGroupMemberReset(m);
            break;
        }
        // A real port must exist and also be active.
        if (target.IsRealPort()) {
            uint32_t row = 0;
            if (!CtiPortFind(target.value, &row)) return kCtiPortNotPresent;
            if (CtiPortFindActive(target.value, &row) != 1) return kCtiPortNotActive;
        }
        // Only group ids up to kCtiGroupMax are checked for existence and loops.
        if (target.IsGroup() && target.value <= kCtiGroupMax) {
            if (!UsedGroup(table, target.value)) return kCtiGroupNotPresent;
            if (const CfgError l = CheckNoLoop(table, group, target.value); l != CFG_SUCCESS) return l;
        }
        // The reference moves from the old target to the new one only after all checks pass, so a
        // rejected target leaves the counts unchanged.
        stored.ReleaseRef();
        stored = target;
        target.AddRef();
        break;
    }
    case 2: r = SetMacro(field, value, 2, m.cdo.digits, CodesOf(m.cdo)); break;
    case 3: r = SetMacro(field, value, 0, m.sdo, nullptr); break;
    case 4: r = SetMacro(field, value, 4, m.cgo.digits, CodesOf(m.cgo)); break;
    case 5: r = SetMacro(field, value, 0, m.sgo, nullptr); break;
    case 6: r = SetMacro(field, value, 4, m.rgo.digits, CodesOf(m.rgo)); break;
    case 7: {
        uint16_t sp = 0;
        std::memcpy(&sp, value, sizeof sp);
        // Here and in the following cases, an unchanged value skips validation.
        if (sp == m.sp) break;
        if (const int c = CtiGroupMemberCheckSp(sp); c != 0) return static_cast<CfgError>(c);
        m.sp = sp;
        break;
    }
    case 8: {
        cCtiCoderSet set{};
        std::memcpy(&set, value, sizeof set);
        if (std::memcmp(&set, m.coders, sizeof set) == 0) break;
        if (const int c = CtiGroupMemberCheckCoders(&set); c != 0) return static_cast<CfgError>(c);
        std::memcpy(m.coders, &set, sizeof set);
        break;
    }
    case 9:
    case 10: {
        uint16_t j = 0;
        std::memcpy(&j, value, sizeof j);
        // The packed row's fields are copied: a reference to them may be misaligned.
        uint16_t dj = m.dj, mj = m.mj;
        // Field 9 is the default jitter, bounded above by mj; field 10 is the maximum, bounded
        // below by dj.
        r = field == 9 ? SetJitter(dj, mj, j, true) : SetJitter(mj, dj, j, false);
        m.dj = dj;
        m.mj = mj;
        break;
    }
    default: {
        // Field 11 is T301, a single byte.
        if (value[0] == m.t301) break;
        if (const int c = CtiGroupMemberCheckT301(value[0]); c != 0) return static_cast<CfgError>(c);
        m.t301 = value[0];
        break;
    }
    }
    // The table is notified only after a successful write.
    if (r == CFG_SUCCESS) table.OnRowChanged(group);
    return r;
}

// Every other allocated group's members that point at the group are reset, so no member targets a
// row about to be freed.
void ClearRefsToGroup(CTabConfClass& table, uint32_t group) {
    if (group >= kCtiGroupRows) return;
    for (uint32_t row = 0; row < kCtiGroupRows; ++row) {
        cCtiGroupRecord* g = UsedGroup(table, row);
        if (!g || row == group) continue;
        for (cCtiGroupMember& m : g->members)
            if (CtiTargetAt(m.target).IsGroupId(group)) CtiGroupMemberReset(m);
    }
}

// Drops the runtime state and marks the table changed; used both when the table changes and on
// rebuild.
void Compile(CTabConfClass& table) {
    table.SetRuntimeState(nullptr);
    table.Touch();
}

// Registered by address, so it must outlive the table's use of it; CtiGroupRegisterHooks fills it.
CTabClassHooks g_groupHooks{};

template <typename F>
CfgError WithTable(F f) {
    CTabConfClass* table = GroupTable();
    return table ? f(*table) : CFG_TABLE_NOT_PRESENT;
}

// The first row whose short or long keyword matches, ignoring case, wins, and its key is narrowed
// to a byte.
int ParseKeyword(const char* text, uint8_t* code, const cKeywordRow* rows, uint32_t count) {
    if (!text || !code) return CFG_INVALID_VALUE;
    for (uint32_t i = 0; i < count; ++i)
        if (TxtEqualNoCase(text, rows[i].shortKeyword) || TxtEqualNoCase(text, rows[i].longKeyword)) {
            *code = static_cast<uint8_t>(rows[i].key);
            return CFG_SUCCESS;
        }
    return CFG_INVALID_VALUE;
}

// Sets an empty text when the buffer has room and returns the buffer either way.
char* Empty(char* buffer, uint32_t size) {
    if (buffer && size) buffer[0] = '\0';
    return buffer;
}

}  // namespace

// Must run before the table calls any hook; all of them work through GroupTable's rows.
void CtiGroupRegisterHooks() {
    g_groupHooks.setRowDefaults = SetRowDefaults;
    g_groupHooks.validateParam = CheckParam;
    g_groupHooks.deleteRow = DeleteRow;
    g_groupHooks.deleteAllRows = DeleteAllRows;
    g_groupHooks.rowUsesList = RowUsesList;
    g_groupHooks.rowUsesCluster = RowUsesCluster;
    g_groupHooks.onTableChanged = Compile;
    g_groupHooks.rebuild = Compile;
    TabRegisterClassHooks(kCtiGroupTable, &g_groupHooks);
}

bool CtiGroupRowRefersToCluster(uint32_t row, uint32_t clusterId) {
    CTabConfClass* table = GroupTable();
    return table && RowUsesCluster(*table, row, clusterId);
}

// Fails for an allocated row, including G0 once its defaults are set.
CfgError CtiGroupAdd(uint32_t group) {
    return WithTable([&](CTabConfClass& t) -> CfgError {
        if (group >= kCtiGroupRows) return CFG_INVALID_INDEX;
        cCtiGroupRecord* g = Group(t, group);
        if (!g) return CFG_INVALID_INDEX;
        if (g->used == 1) return kCtiRecordExists;
        InitRecord(*g);
        g->used = 1;
        t.OnRowChanged(group);
        return CFG_SUCCESS;
    });
}

// The allocation check runs before the G0 check, so a free row reports kCtiRecordMissing.
// References to the group are cleared before its own references are released.
CfgError CtiGroupDelete(uint32_t group) {
    return WithTable([&](CTabConfClass& t) -> CfgError {
        if (group >= kCtiGroupRows) return CFG_INVALID_INDEX;
        if (!UsedGroup(t, group)) return kCtiRecordMissing;
        if (group == 0) return kCtiRecordCannotDelete;
        ClearRefsToGroup(t, group);
        DeleteRow(t, group);
        t.OnRowChanged(group);
        return CFG_SUCCESS;
    });
}

CfgError CtiGroupSetMemberField(uint32_t group, uint32_t member, uint32_t field, const void* value,
                                uint32_t* length) {
    return WithTable([&](CTabConfClass& t) -> CfgError { return SetMemberField(t, group, member, field, value, length); });
}

CfgError CtiGroupCheckNoLoop(uint32_t group, uint32_t other) {
    return WithTable([&](CTabConfClass& t) -> CfgError { return CheckNoLoop(t, group, other); });
}

// False when the table is missing as well as when the row is free.
bool CtiGroupIsUsed(uint32_t group) {
    CTabConfClass* table = GroupTable();
    return table && UsedGroup(*table, group) != nullptr;
}

bool CtiGroupIsValidScan(uint32_t code) { return code >= 1 && code <= 3; }
int CtiGroupParseScan(const char* text, uint8_t* code) {
    return ParseKeyword(text, code, kScanRows, std::size(kScanRows));
}
const char* CtiGroupScanName(uint32_t code) {
    return KwShortName(static_cast<int32_t>(code), kScanRows, std::size(kScanRows));
}
bool CtiGroupIsValidRule(uint32_t code) { return code >= 1 && code <= 4; }
int CtiGroupParseRule(const char* text, uint8_t* code) {
    return ParseKeyword(text, code, kRuleRows, std::size(kRuleRows));
}
const char* CtiGroupRuleName(uint32_t code) {
    return KwShortName(static_cast<int32_t>(code), kRuleRows, std::size(kRuleRows));
}

// Empty text means "not set"; any other text is parsed as a bit rate.
int CtiGroupParseBitRate(const char* text, uint16_t* value) {
    if (!text || !value) return CFG_INVALID_VALUE;
    if (text[0] == '\0') {
        *value = kNotSet16;
        return CFG_SUCCESS;
    }
    return CtiParseBitRate(text, value);
}

// The not-set marker formats as an empty string.
char* CtiGroupFormatBitRate(uint16_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    return value == kNotSet16 ? Empty(buffer, size) : CtiFormatBitRate(value, buffer, size);
}

// Empty text means "not set"; any other text is parsed as jitter.
int CtiGroupParseJitter(const char* text, uint16_t* value) {
    if (!text || !value) return CFG_INVALID_VALUE;
    if (text[0] == '\0') {
        *value = kNotSet16;
        return CFG_SUCCESS;
    }
    return CtiParseJitter(text, value);
}

char* CtiGroupFormatJitter(uint16_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    return value == kNotSet16 ? Empty(buffer, size) : CtiFormatJitter(value, buffer, size, true);
}

// Empty text stores kNotSet8; any other text is parsed as T301.
int CtiGroupParseT301(const char* text, uint8_t* value) {
    if (!text || !value) return CFG_INVALID_VALUE;
    if (text[0] == '\0') {
        *value = kNotSet8;
        return CFG_SUCCESS;
    }
    return CtiParseT301(text, value);
}

// The not-set marker formats as an empty string, matching CtiGroupParseT301.
char* CtiGroupFormatT301(uint8_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    return value == kNotSet8 ? Empty(buffer, size) : CtiFormatT301(value, buffer, size);
}
