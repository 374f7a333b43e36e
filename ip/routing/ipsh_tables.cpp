// IP shaping: the IpSh port block's defaults and checks, the flow and rule
// tables (defaults, checks, list references, ordered flow operations) and the
// codecs of their coded fields.
#include "ip/routing/ipsh.h"

#include <cstdio>
#include <cstring>

#include "common/os/calendar.h"
#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_classes.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/port_value_rules.h"
#include "lists/list_service.h"

namespace {

constexpr uint16_t kIpShType = 664;
constexpr CfgError kTextTooLong = static_cast<CfgError>(28);
constexpr CfgError kRuleNotPresent = static_cast<CfgError>(326);
constexpr CfgError kRuleInUse = static_cast<CfgError>(327);
constexpr size_t kDescrMax = 70;
constexpr uint32_t kMaxListId = 250;

constexpr cIpValueRange kBlockRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE},   {3, 0, 999, CFG_OUT_OF_RANGE},    {5, 0, 1, CFG_INVALID_VALUE},
    {7, 0, 1, CFG_INVALID_VALUE},     {8, 500, 10000, CFG_OUT_OF_RANGE}, {9, 100, 1000, CFG_OUT_OF_RANGE},
    {10, 0, 2, CFG_INVALID_VALUE},    {11, 64, 100000, CFG_OUT_OF_RANGE},
};

constexpr cIpValueRange kRuleRanges[] = {
    {5, 0, 2, CFG_INVALID_VALUE},       {6, 30, 1800, CFG_OUT_OF_RANGE}, {7, 0, 20, CFG_OUT_OF_RANGE},
    {8, 0, 90, CFG_OUT_OF_RANGE},       {9, 110, 500, CFG_OUT_OF_RANGE}, {12, 10, 100, CFG_OUT_OF_RANGE},
    {13, 10, 100, CFG_OUT_OF_RANGE},
};

// Reads up to four bytes as a little-endian value; the bytes 0x2C 0x01 give 300, and any length
// over four gives 0, which the range checks then judge as zero.
uint32_t LittleEndian(const void* data, uint32_t length) {
    if (length > 4)
        return 0;
    uint32_t value = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = length; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

// Accepts an empty text; the length is counted only within the given bytes, so text with no
// terminator is measured up to length.
CfgError CheckDescr(const void* data, uint32_t length) {
    const auto* text = static_cast<const uint8_t*>(data);
    const size_t n = strnlen(static_cast<const char*>(data), length);
    if (n > kDescrMax)
        return kTextTooLong;
    // Only printable ASCII, codes 32 to 126, is accepted.
    for (size_t i = 0; i < n; ++i)
        if (text[i] < 32 || text[i] > 126)
            return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// ---- flows ----

cIpShFlow* Flow(CTabConfClass& table, uint32_t row) { return reinterpret_cast<cIpShFlow*>(table.GetRow(row)); }

// The flow's 13-byte address field is copied out so its union-like views can be read through
// cIpShAddr.
cIpShAddr AddrOf(const uint8_t (&field)[13]) {
    cIpShAddr a;
    std::memcpy(&a, field, sizeof a);
    return a;
}

// Zeroing also clears used, so a row set to defaults counts as free in UsedFlows.
void SetFlowDefaults(cIpShFlow& f) {
    std::memset(&f, 0, sizeof f);
    f.lowBw = 128;
    f.highBw = 256;
}

// Gives back the list of the IP field and clears the field; a field whose
// list cannot be given back is kept.
int ReleaseAddrList(cIpShFlow& f) {
    // A list reference exists only for non-subnet addresses with a list id, which is the same case
    // where CheckAddr takes one.
    const cIpShAddr a = AddrOf(f.address);
    if (a.range.list != 0 && !a.IsSubnet())
        if (const int r = ListRelease(a.range.list))
            return r;
    std::memset(f.address, 0, sizeof f.address);
    return 0;
}

// Used flows are kept packed at the front by insert, remove and move, so this count is also the
// index of the first free row.
uint32_t UsedFlows(CTabConfClass& table) {
    uint32_t n = 0;
    for (uint32_t row = 0; row < kIpShFlowRows; ++row)
        if (const cIpShFlow* f = Flow(table, row); f && f->used == 1)
            ++n;
    return n;
}

// Checks a new address and, for a list, takes a reference on it; a success return for a list
// therefore leaves one reference owned by the caller.
CfgError CheckAddr(const cIpShAddr& a) {
    if (a.IsNone() || a.IsAny())
        return CFG_SUCCESS;
    if (a.IsSubnet()) {
        if (!ValIsUnicastIPv4(a.range.first) || !ValIsNetmask(a.mask) || !ValIsContiguousMask(a.mask))
            return CFG_OUT_OF_RANGE;
        return (a.range.first & ~a.mask) != 0 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    }
    if (a.range.list != 0) {
        if (a.range.list > kMaxListId)
            return CFG_OUT_OF_RANGE;
        uint8_t type = 0;
        if (const int r = ListGetItemType(a.range.list, &type))
            return static_cast<CfgError>(r);
        if (type != 8 && type != 9 && type != 1 && type != 2)
            return CFG_INVALID_LIST_TYPE;
        return static_cast<CfgError>(ListAddRef(a.range.list));
    }
    // A plain range needs both ends set.
    return a.range.first == 0 || a.range.last == 0 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// Rows without a table slot count as already deleted; a list that cannot be released leaves the
// row unchanged and returns that error.
CfgError FlowDeleteRow(CTabConfClass& table, uint32_t row) {
    if (row >= kIpShFlowRows)
        return CFG_INVALID_INDEX;
    cIpShFlow* f = Flow(table, row);
    if (!f)
        return CFG_SUCCESS;
    const int r = ReleaseAddrList(*f);
    if (r != 0)
        return static_cast<CfgError>(r);
    SetFlowDefaults(*f);
    return CFG_SUCCESS;
}

// Table hook called before a flow field is stored; besides the checks, it clears a row whose used
// flag goes to 0 and moves list references when the address changes.
CfgError FlowValidate(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (row >= kIpShFlowRows)
        return CFG_INVALID_INDEX;
    cIpShFlow* f = Flow(table, row);
    if (!f)
        return CFG_INVALID_INDEX;
    const uint32_t value = LittleEndian(data, *length);
    switch (id) {
    case 1:
        if (value > 1)
            return CFG_INVALID_VALUE;
        // Clearing used on a used row releases its list and resets it to defaults before the table
        // is told the row changed.
        if (value == 0 && f->used != 0) {
            if (const CfgError r = FlowDeleteRow(table, row))
                return r;
            table.OnRowChanged(row);
        }
        return CFG_SUCCESS;
    case 2: return CheckDescr(data, *length);
    case 3: return IpShIsValidDirection(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8: return IpShIsValidCheckPoint(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 5:
    case 6: return value >= 64 && value <= 100000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4:
        if (!IpShIsValidFlowRule(value))
            return CFG_OUT_OF_RANGE;
        // Ids 0, 254 and 255 need no rule row; any id from 1 to kIpShLastRule must name an
        // existing rule.
        if (value >= 1 && value <= kIpShLastRule && !TabRowExists(kIpShRuleTable, value))
            return kRuleNotPresent;
        return CFG_SUCCESS;
    case 7: {
        // The candidate is the current field overlaid with the given bytes, so shorter data keeps
        // the old trailing bytes.
        uint8_t next[sizeof f->address];
        std::memcpy(next, f->address, sizeof next);
        std::memcpy(next, data, *length < sizeof next ? *length : sizeof next);
        // An unchanged address returns before any list reference is taken or released.
        if (std::memcmp(next, f->address, sizeof next) == 0)
            return CFG_SUCCESS;
        // The new address is checked first, which takes its reference, and only then is the old
        // reference released.
        if (const CfgError r = CheckAddr(AddrOf(next)))
            return r;
        const int released = ReleaseAddrList(*f);
        if (released != 0) {
            // The new reference is given back when the old one cannot be.
            const cIpShAddr a = AddrOf(next);
            if (a.range.list != 0 && !a.IsSubnet())
                ListRelease(a.range.list);
            return static_cast<CfgError>(released);
        }
        return CFG_SUCCESS;
    }
    default: return CFG_SUCCESS;
    }
}

CfgError FlowDefaults(CTabConfClass& table, uint32_t row) {
    if (row >= kIpShFlowRows)
        return CFG_INVALID_INDEX;
    if (cIpShFlow* f = Flow(table, row))
        SetFlowDefaults(*f);
    return CFG_SUCCESS;
}

// Every row is cleared even after a failure; only the first error is returned.
CfgError FlowDeleteAll(CTabConfClass& table) {
    CfgError first = CFG_SUCCESS;
    for (uint32_t row = 0; row < kIpShFlowRows; ++row)
        if (const CfgError r = FlowDeleteRow(table, row); r != CFG_SUCCESS && first == CFG_SUCCESS)
            first = r;
    return first;
}

bool FlowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    // List id 0 means no list and never matches.
    if (listId == 0 || row >= kIpShFlowRows)
        return false;
    const cIpShFlow* f = Flow(table, row);
    if (!f || f->used != 1)
        return false;
    const cIpShAddr a = AddrOf(f->address);
    return !a.IsSubnet() && a.range.list == listId;
}

CfgError FlowAfterLoad(CTabConfClass&) { return CFG_SUCCESS; }

// The sub-second part of the time is read but not used; only whole seconds go into the class
// stamp.
void FlowTouch(CTabConfClass& table) {
    uint16_t subSecond = 0;
    table.SetClassStamp(CalNowSecs1980(&subSecond));
}

// The position is clamped to the used count, so with 3 used flows a request for position 10 adds
// the flow at 3; the pointer of the first free row is moved to the position and becomes the new
// used flow.
CfgError FlowInsert(CTabConfClass& table, uint32_t position) {
    if (position >= kIpShFlowRows)
        return CFG_INVALID_INDEX;
    const uint32_t n = UsedFlows(table);
    if (n >= kIpShFlowRows)
        return CFG_TABLE_FULL;
    if (position > n)
        position = n;
    table.MoveRowPointer(n, position);
    cIpShFlow* f = Flow(table, position);
    SetFlowDefaults(*f);
    f->used = 1;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The cleared row's pointer is moved to the last slot, which keeps the used rows packed at the
// front.
CfgError FlowRemove(CTabConfClass& table, uint32_t position) {
    if (position >= kIpShFlowRows || UsedFlows(table) == 0)
        return CFG_INVALID_INDEX;
    if (const CfgError r = FlowDeleteRow(table, position))
        return r;
    table.MoveRowPointer(position, kIpShFlowRows - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// With no used flows from >= n is always true, so n - 1 below cannot underflow; with 4 used flows
// a target of 20 becomes 3.
CfgError FlowMove(CTabConfClass& table, uint32_t from, uint32_t to) {
    const uint32_t n = UsedFlows(table);
    if (from >= kIpShFlowRows || to >= kIpShFlowRows || from >= n)
        return CFG_INVALID_INDEX;
    if (to > n - 1)
        to = n - 1;
    if (from == to)
        return CFG_SUCCESS;
    table.MoveRowPointer(from, to);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// Flow table hooks, registered by IpShRegisterTableHooks.
constexpr CTabClassHooks kFlowHooks = [] {
    CTabClassHooks h{};
    h.validateParam = FlowValidate;
    h.setRowDefaults = FlowDefaults;
    h.deleteRow = FlowDeleteRow;
    h.deleteAllRows = FlowDeleteAll;
    h.rowUsesList = FlowUsesList;
    h.afterLoad = FlowAfterLoad;
    h.touch = FlowTouch;
    h.insertRow = FlowInsert;
    h.removeRow = FlowRemove;
    h.moveRow = FlowMove;
    return h;
}();

// ---- rules ----

cIpShRule* Rule(CTabConfClass& table, uint32_t row) { return reinterpret_cast<cIpShRule*>(table.GetRow(row)); }

// The defaults lie inside the kRuleRanges limits: period 300 in 30..1800, step-down 50 in 0..90,
// step-up 150 in 110..500.
void SetRuleDefaults(cIpShRule& r) {
    std::memset(&r, 0, sizeof r);
    r.time1.InitAlways();
    r.time2.InitNever();
    r.period = 300;
    r.threshold = 10;
    r.stepDown = 50;
    r.stepUp = 150;
    r.workTime1.InitAlways();
    r.workTime2.InitNever();
    r.workLowBw = 50;
    r.workHighBw = 50;
}

CfgError RuleDefaults(CTabConfClass& table, uint32_t row) {
    if (row >= kIpShRuleRows)
        return CFG_INVALID_INDEX;
    if (cIpShRule* r = Rule(table, row))
        SetRuleDefaults(*r);
    return CFG_SUCCESS;
}

// Table hook called before a rule field is stored; it keeps a rule that a flow refers to from
// being marked unused.
CfgError RuleValidate(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (row >= kIpShRuleRows)
        return CFG_INVALID_INDEX;
    cIpShRule* r = Rule(table, row);
    if (!r)
        return CFG_INVALID_INDEX;
    const uint32_t value = LittleEndian(data, *length);
    switch (id) {
    case 1: {
        if (value > 1)
            return CFG_INVALID_VALUE;
        uint32_t priority = 0;
        // Only a change from used to unused is checked, and only a used flow referring to this row
        // blocks it.
        if (value == 0 && r->used != 0 && IpShFindFlowUsingRule(row, &priority))
            return kRuleInUse;
        return CFG_SUCCESS;
    }
    case 2: return CheckDescr(data, *length);
    case 3:
    case 4:
    case 10:
    case 11: {
        cDayTimeRange range{};
        // A time window must arrive whole, with its day set and both minutes within bounds.
        if (*length != sizeof range)
            return CFG_INVALID_VALUE;
        std::memcpy(&range, data, sizeof range);
        return range.days <= cDayTimeRange::kAllDays && range.from <= cDayTimeRange::kLastMinute &&
                       range.to <= cDayTimeRange::kLastMinute
                   ? CFG_SUCCESS
                   : CFG_INVALID_VALUE;
    }
    default: {
        bool found = false;
        return IpCheckRange(kRuleRanges, id, value, &found);
    }
    }
}

// Deleting a rule row resets it to defaults, because deleteRow uses the same hook as
// setRowDefaults.
constexpr CTabClassHooks kRuleHooks = [] {
    CTabClassHooks h{};
    h.validateParam = RuleValidate;
    h.setRowDefaults = RuleDefaults;
    h.deleteRow = RuleDefaults;
    h.afterLoad = FlowAfterLoad;
    return h;
}();

CTabConfClass* FlowTable() { return dynamic_cast<CTabConfClass*>(TabGet(kIpShFlowTable)); }

// The used flag is written through TabSetParam, so it passes RuleValidate's field 1 check.
int SetRuleUsed(uint32_t id, uint8_t used) {
    uint32_t length = sizeof used;
    return TabSetParam(kIpShRuleTable, id, 1, &used, &length);
}

// ---- codes ----

constexpr cCodeTableRow kExceedRows[] = {{0, "DROP", "DROP"}, {1, "BYPASS", "BYPASS"}, {2, "LIMIT", "LIMIT"}};
constexpr cCodeTableRow kDirectionRows[] = {{0, "IN", "IN"}, {1, "OUT", "OUT"}};
constexpr cCodeTableRow kCheckRows[] = {
    {0, "PRE-NAT", "PRE-NAT"}, {1, "POST-NAT", "POST-NAT"}, {2, "PRE-IPSEC", "PRE-IPSEC"}, {3, "POST-IPSEC", "POST-IPSEC"}};
constexpr cCodeTableRow kTypeRows[] = {{0, "#", "NONE"}, {1, "VARIANCE", "VARIANCE"}, {2, "VARIANCE-WH", "VARIANCE-WH"}};
constexpr cCodeTableRow kRuleRows[] = {{0, "#", "NONE"}, {254, "LOWBW", "LOWBW"}, {255, "HIGHBW", "HIGHBW"}};

// Maps a keyword to its code through the given table; an unknown word gives CFG_INVALID_VALUE.
template <size_t N>
int ParseCode(const char* text, uint8_t* code, const cCodeTableRow (&rows)[N]) {
    return TxtCodeFromName(text, code, rows, N) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

template <size_t N>
const char* CodeName(uint32_t code, const cCodeTableRow (&rows)[N]) {
    for (const cCodeTableRow& row : rows)
        if (row.code == code)
            return row.shortName;
    return "???";
}

}  // namespace

// ---- the IpSh port block ----

CfgError CConfBlockIPSH::SetDefaults(uint32_t instance) {
    // The record is reset to the IpSh type first; the fields set after it stay within
    // kBlockRanges, such as 2000 in 500..10000 for p8 and 128 in 64..100000 for p11.
    const CfgError r = ResetRecord(instance, kIpShType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordIPSH& rec = Rec0();
    rec.head.logMask = 0;
    rec.p7 = 1;
    rec.p8 = 2000;
    rec.p9 = 500;
    const uint16_t reserved = 300;
    // The 16-bit value is copied byte by byte into unused15.
    std::memcpy(rec.unused15, &reserved, sizeof reserved);
    rec.p10 = 1;
    rec.p11 = 128;
    rec.p12 = rec.p13 = rec.p14 = rec.p15 = 0;
    return CFG_SUCCESS;
}

// Fields 2, 4 and 6 have their own rules; 4 accepts values below 2000 or exactly 0xFFFE, and 6
// accepts 0..31 or 128..159; every other id goes to the kBlockRanges check.
CfgError CConfBlockIPSH::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = LittleEndian(data, *length);
    switch (paramId) {
    case 2: return IpCheckOwnerType(value, kIpShType);
    case 4: return value < 2000 || value == 0xFFFE ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 6: return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: break;
    }
    bool found = false;
    return IpCheckRange(kBlockRanges, paramId, value, &found);
}

// ---- service functions ----

void IpShRegisterTableHooks() {
    // Both hook sets must be registered before the flow and rule tables can apply their defaults
    // and checks.
    TabRegisterClassHooks(kIpShFlowTable, &kFlowHooks);
    TabRegisterClassHooks(kIpShRuleTable, &kRuleHooks);
}

int IpShFlowInsert(uint32_t position) {
    CTabConfClass* table = FlowTable();
    return table ? table->InsertRow(position) : CFG_TABLE_NOT_PRESENT;
}

int IpShFlowRemove(uint32_t position) {
    CTabConfClass* table = FlowTable();
    return table ? table->RemoveRow(position) : CFG_TABLE_NOT_PRESENT;
}

int IpShFlowMove(uint32_t from, uint32_t to) {
    CTabConfClass* table = FlowTable();
    return table ? table->MoveRow(from, to) : CFG_TABLE_NOT_PRESENT;
}

// The row is reset to defaults before it is marked used, so a new rule always starts from
// SetRuleDefaults.
int IpShRuleCreate(uint32_t id) {
    if (!TabExists(kIpShRuleTable))
        return CFG_TABLE_NOT_PRESENT;
    if (id < 1 || id > kIpShLastRule)
        return CFG_INVALID_INDEX;
    if (const CfgError r = TabResetRow(kIpShRuleTable, id))
        return r;
    return SetRuleUsed(id, 1);
}

// flowPriority may be null; when a flow refers to the rule, it receives that flow's row and
// nothing in the table is changed.
int IpShRuleDelete(uint32_t id, uint32_t* flowPriority) {
    if (!TabExists(kIpShRuleTable))
        return CFG_TABLE_NOT_PRESENT;
    if (id < 1 || id > kIpShLastRule)
        return CFG_INVALID_INDEX;
    uint32_t priority = 0;
    if (IpShFindFlowUsingRule(id, &priority)) {
        if (flowPriority)
            *flowPriority = priority;
        return kRuleInUse;
    }
    if (const CfgError r = TabResetRow(kIpShRuleTable, id))
        return r;
    return SetRuleUsed(id, 0);
}

// Returns the first used flow row that refers to rule id; that row index is the flow's priority,
// and priority must not be null.
bool IpShFindFlowUsingRule(uint32_t id, uint32_t* priority) {
    for (uint32_t row = 0; row < kIpShFlowRows; ++row) {
        cIpShFlow f{};
        if (!TabRowExists(kIpShFlowTable, row) || TabGetRecord(kIpShFlowTable, row, &f, sizeof f) != CFG_SUCCESS)
            continue;
        if (f.used == 1 && f.rule == id) {
            *priority = row;
            return true;
        }
    }
    return false;
}

int IpShParseExceedMode(const char* text, uint8_t* code) { return ParseCode(text, code, kExceedRows); }
const char* IpShFormatExceedMode(uint32_t code) { return CodeName(code, kExceedRows); }
int IpShParseDirection(const char* text, uint8_t* code) { return ParseCode(text, code, kDirectionRows); }
const char* IpShDirectionName(uint32_t code) { return CodeName(code, kDirectionRows); }
int IpShParseCheckPoint(const char* text, uint8_t* code) { return ParseCode(text, code, kCheckRows); }
const char* IpShCheckPointName(uint32_t code) { return CodeName(code, kCheckRows); }
int IpShParseRuleType(const char* text, uint8_t* code) { return ParseCode(text, code, kTypeRows); }
const char* IpShRuleTypeName(uint32_t code) { return CodeName(code, kTypeRows); }

// A number of one to three characters gives a rule id; 0 and 254 or more are refused as numbers,
// so 254 and 255 can be set only by the words LOWBW and HIGHBW, and 0 only by "#". For example,
// "12" gives 12, "254" is out of range, and "LOWBW" gives 254.
int IpShParseFlowRule(const char* text, uint8_t* code) {
    const size_t n = strnlen(text, 4);
    uint8_t number = 0;
    if (n >= 1 && n <= 3 && ValParseU8(text, &number)) {
        if (number == 0 || number >= 254)
            return CFG_OUT_OF_RANGE;
        *code = number;
        return CFG_SUCCESS;
    }
    return ParseCode(text, code, kRuleRows);
}

// Codes 0, 254 and 255 get their names; any other code is written in decimal into the caller's
// buffer, which is returned.
const char* IpShFormatFlowRule(uint32_t code, char* buffer, uint32_t size) {
    for (const cCodeTableRow& row : kRuleRows)
        if (row.code == code)
            return row.shortName;
    std::snprintf(buffer, size, "%u", code);
    return buffer;
}

bool IpShIsValidExceedMode(uint32_t code) { return code <= 2; }
bool IpShIsValidDirection(uint32_t code) { return code <= 1; }
bool IpShIsValidCheckPoint(uint32_t code) { return code <= 3; }
bool IpShIsValidRuleType(uint32_t code) { return code <= 2; }
// Accepts the rule ids 0 to kIpShLastRule and the two bandwidth codes 254 and 255; FlowValidate
// uses it before looking up the rule row.
bool IpShIsValidFlowRule(uint32_t code) { return code <= kIpShLastRule || code == 254 || code == 255; }
