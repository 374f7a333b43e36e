// Value checks and defaults of the static route tables, and the sorted,
// counted administrative distance table with its operations.
#include "confdb/tables/route_tables.h"

#include <cstddef>
#include <cstring>

#include "common/os/calendar.h"
#include "common/text/keyword_sets.h"
#include "common/text/validators.h"
#include "confdb/ports/port_block.h"
#include "confdb/tables/lb_flow_tables.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

constexpr uint32_t kTabIdSourceRoute = 4107;
constexpr uint32_t kTabIdStaticRoute = 4108;
constexpr uint32_t kTabIdRouterAd = 4110;

constexpr CfgError kDescrTooLong = 28;
constexpr CfgError kAdAlreadyDefined = 101;
constexpr CfgError kAdNotPresent = 102;
constexpr CfgError kAdConflict = 103;
constexpr CfgError kUnconditionalDefault = 142;

// All-ones mask, the default of a route mask; the source routing also stores it as srcNet when the
// output address is the source.
constexpr uint32_t kMaskAll = 0xFFFFFFFF;
// IP resource value for no resource; other accepted resources run 1..999.
constexpr uint16_t kIpResNone = 0xFFFE;
constexpr uint16_t kIpResMax = 999;
// Static route distance meaning no distance is set; set distances run 0..255.
constexpr uint16_t kDistanceNone = 0xFFFF;
constexpr uint32_t kDistanceMax = 255;
constexpr size_t kDescrMax = 70;

template <typename Row>
Row* RowOf(CTabConfClass& table, uint32_t row) {
    // Null when the record size differs from the row type, so every hook that goes through it
    // answers CFG_INVALID_INDEX for the wrong table.
    if (table.GetRecordSize() != sizeof(Row)) return nullptr;
    return reinterpret_cast<Row*>(table.GetRow(row));
}

uint32_t ValueOf(const void* data, const uint32_t* length) {
    // With null data or length the value reads as 0, so a flag check then sees 0.
    return data && length ? CConfPortBlock::ValueOf(data, *length) : 0;
}

bool IsAddressOrZero(uint32_t value) { return ValIsUnicastIPv4(value); }  // it takes 0
// A mask must be a netmask and have contiguous bits.
bool IsValidMask(uint32_t mask) { return ValIsNetmask(mask) && ValIsContiguousMask(mask); }
bool IsFlag(uint32_t value) { return value <= 1; }
bool IsIpResource(uint32_t value) { return value == kIpResNone || (value >= 1 && value <= kIpResMax); }

// A description: at most 70 characters within the field, all printable.
CfgError CheckDescr(const void* data, const uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    // The count stops at the given length, so a text without terminator is measured up to the
    // length; 71 or more characters answer error 28.
    const size_t count = strnlen(static_cast<const char*>(data), *length);
    if (count > kDescrMax) return kDescrTooLong;
    return ValIsPrintableBytes(data, static_cast<uint32_t>(count)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Marks the table changed when the check itself changed the row: the store
// that follows finds the field unchanged and notifies nothing.
template <typename Row>
void NotifyIfChanged(CTabConfClass& table, uint32_t row, const Row& before, uint16_t paramId) {
    const uint8_t* record = table.GetRow(row);
    // The whole row is compared byte by byte with the copy taken before the check.
    if (record && std::memcmp(record, &before, sizeof before) != 0) table.OnParamChanged(row, paramId);
}

// Gives a row its defaults and reports the change when there was one.
template <typename Row>
void ResetRow(CTabConfClass& table, uint32_t row, const Row& before, uint16_t paramId) {
    // The caller must take its copy of the row before this call; a copy taken afterwards would
    // always compare equal and notify nothing.
    table.SetRowDefaults(row);
    NotifyIfChanged(table, row, before, paramId);
}

// ---- 4107: source routings ----

CfgError SourceRouteDefaults(CTabConfClass& table, uint32_t row) {
    cIpSourceRoute* r = RowOf<cIpSourceRoute>(table, row);
    if (!r) return CFG_INVALID_INDEX;
    *r = cIpSourceRoute{};
    r->mask = kMaskAll;
    r->srcMask = kMaskAll;
    r->ipRes = kIpResNone;
    return CFG_SUCCESS;
}

enum : uint16_t {
    kSrUsed = 1, kSrNet, kSrMask, kSrSrcNet, kSrSrcMask, kSrGateway, kSrIp, kSrUn, kSrOutIp, kSrDescr
};

CfgError SourceRouteValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cIpSourceRoute* r = RowOf<cIpSourceRoute>(table, row);
    if (!r) return CFG_INVALID_INDEX;
    const uint32_t value = ValueOf(data, length);
    switch (paramId) {
    case kSrUsed:
        if (!IsFlag(value)) return CFG_INVALID_VALUE;
        if (value == 0) {
            // A source routing is reset whenever it is set to 0, even when it was already unused;
            // ResetRow only notifies when the bytes changed.
            const cIpSourceRoute before = *r;
            ResetRow(table, row, before, paramId);
        }
        return CFG_SUCCESS;
    case kSrNet:
        if (!IsAddressOrZero(value)) return CFG_OUT_OF_RANGE;
        // The network may have no bits outside the current mask; with the default all-ones mask
        // any address passes.
        if ((value & r->mask) != value) return CFG_CONFLICTING_VALUE;
        // Network 0 with mask 0 on an unconditional row is refused with 142, and the mask and
        // unconditional checks refuse the same triple, so the order in which the three fields are
        // set does not matter.
        if (value == 0 && r->mask == 0 && r->unconditional == 1) return kUnconditionalDefault;
        return CFG_SUCCESS;
    case kSrMask:
        if (!IsValidMask(value)) return CFG_OUT_OF_RANGE;
        if ((r->net & value) != r->net) return CFG_CONFLICTING_VALUE;
        if (value == 0 && r->net == 0 && r->unconditional == 1) return kUnconditionalDefault;
        return CFG_SUCCESS;
    case kSrSrcNet:
        // While the output address is the source, only the marker value all-ones is accepted as
        // source network.
        if (r->srcOutIp == 1) return value == kMaskAll ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
        if (!IsAddressOrZero(value)) return CFG_OUT_OF_RANGE;
        return (value & r->srcMask) == value ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case kSrSrcMask:
        // Likewise the source mask must stay 0 while the output address is the source.
        if (r->srcOutIp == 1) return value == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
        if (!IsValidMask(value)) return CFG_OUT_OF_RANGE;
        return (r->srcNet & value) == r->srcNet ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case kSrGateway:
        return IsAddressOrZero(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kSrIp:
        return IsIpResource(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kSrUn:
        if (!IsFlag(value)) return CFG_INVALID_VALUE;
        return value == 1 && r->net == 0 && r->mask == 0 ? kUnconditionalDefault : CFG_SUCCESS;
    case kSrOutIp:
        if (!IsFlag(value)) return CFG_INVALID_VALUE;
        if (value != r->srcOutIp) {
            // The source is the output address: no source network to match.
            r->srcOutIp = static_cast<uint8_t>(value);
            r->srcNet = value == 1 ? kMaskAll : 0;
            r->srcMask = value == 1 ? 0 : kMaskAll;
            table.OnParamChanged(row, paramId);
        }
        return CFG_SUCCESS;
    case kSrDescr:
        return CheckDescr(data, length);
    default:
        return CFG_SUCCESS;
    }
}

// ---- 4108: static routes ----

CfgError StaticRouteDefaults(CTabConfClass& table, uint32_t row) {
    cIpStaticRoute* r = RowOf<cIpStaticRoute>(table, row);
    if (!r) return CFG_INVALID_INDEX;
    *r = cIpStaticRoute{};
    r->mask = kMaskAll;
    r->ipRes = kIpResNone;
    r->distance = kDistanceNone;
    return CFG_SUCCESS;
}

enum : uint16_t { kRtUsed = 1, kRtNet, kRtMask, kRtGateway, kRtIp, kRtHide, kRtDescr, kRtDistance };

CfgError StaticRouteValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cIpStaticRoute* r = RowOf<cIpStaticRoute>(table, row);
    if (!r) return CFG_INVALID_INDEX;
    const uint32_t value = ValueOf(data, length);
    switch (paramId) {
    case kRtUsed:
        if (!IsFlag(value)) return CFG_INVALID_VALUE;
        // Unlike the source routing, a static route is reset only when it was in use.
        if (value == 0 && r->used != 0) {
            const cIpStaticRoute before = *r;
            ResetRow(table, row, before, paramId);
        }
        return CFG_SUCCESS;
    case kRtNet:
        if (!IsAddressOrZero(value)) return CFG_OUT_OF_RANGE;
        return (value & r->mask) == value ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case kRtMask:
        if (!IsValidMask(value)) return CFG_OUT_OF_RANGE;
        return (r->net & value) == r->net ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case kRtGateway:
        return IsAddressOrZero(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kRtIp:
        return IsIpResource(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kRtHide:
        return IsFlag(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kRtDescr:
        return CheckDescr(data, length);
    case kRtDistance:
        // 0xFFFF (no distance) or 0..255 are accepted; anything between is out of range.
        return value == kDistanceNone || value <= kDistanceMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default:
        return CFG_SUCCESS;
    }
}

// ---- 4110: administrative distances ----

constexpr uint32_t kAdRows = 256;
// The state record's runtime and compiled parts must match the sizes the table classes use.
static_assert(sizeof(cIpRtrAdState::runtime) == CTabConfBlock::kRuntimeStateSize);
static_assert(sizeof(cIpRtrAdState::compiled) == CTabConfClass::kCompiledStateSize);

// The network field: address, then mask.
uint32_t AdAddress(const cIpRouterAd& r) {
    uint32_t value = 0;
    std::memcpy(&value, r.network, sizeof value);
    return value;
}

uint32_t AdMask(const cIpRouterAd& r) {
    uint32_t value = 0;
    std::memcpy(&value, r.network + sizeof value, sizeof value);
    return value;
}

void SetAdNetwork(cIpRouterAd& r, uint32_t address, uint32_t mask) {
    std::memcpy(r.network, &address, sizeof address);
    std::memcpy(r.network + sizeof address, &mask, sizeof mask);
}

cIpRouterAd* AdRow(CTabConfClass& table, uint32_t row) { return RowOf<cIpRouterAd>(table, row); }

// The rows in use, never more than the rows the table has.
uint32_t AdCount(CTabConfClass& table) {
    const uint32_t n = table.KeptCount();
    return n < table.GetCapacity() ? n : table.GetCapacity();
}

CfgError RouterAdDefaults(CTabConfClass& table, uint32_t row) {
    cIpRouterAd* r = AdRow(table, row);
    if (!r) return CFG_INVALID_INDEX;
    *r = cIpRouterAd{};
    // A new row gets address 0 with all-ones mask, the highest distance 255 and any IP resource.
    SetAdNetwork(*r, 0, kMaskAll);
    r->distance = static_cast<uint8_t>(kDistanceMax);
    r->ipRes = kIpRtrAdIpAny;
    return CFG_SUCCESS;
}

bool SameNetwork(const cIpRouterAd& r, uint32_t address, uint32_t mask, uint8_t origin) {
    // Network and origin together identify an entry; distance and IP resource tell apart entries
    // with the same network.
    return AdAddress(r) == address && AdMask(r) == mask && r.origin == origin;
}

enum : uint16_t { kAdUsed = 1, kAdOrigin, kAdNetwork, kAdDistance, kAdIp };

CfgError RouterAdValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cIpRouterAd* r = AdRow(table, row);
    if (!r) return CFG_INVALID_INDEX;
    const uint32_t value = ValueOf(data, length);
    switch (paramId) {
    case kAdUsed:
        return IsFlag(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kAdOrigin:
    case kAdNetwork:
        // Origin and network are set only through TabIpRtrAdAdd, since the table's order depends
        // on them.
        return CFG_INVALID_PARAM_ID;  // changed only by adding a row
    case kAdDistance:
        if (value > kDistanceMax) return CFG_OUT_OF_RANGE;
        // Only static entries are checked: the new distance with the row's own IP resource must
        // not clash with another entry of the same network and origin.
        if (r->origin == kRouteOriginStatic &&
            TabIpRtrAdHasConflict(table, row, AdAddress(*r), AdMask(*r), r->origin, static_cast<uint8_t>(value),
                                  r->ipRes))
            return kAdConflict;
        return CFG_SUCCESS;
    case kAdIp:
        // 0 is refused; 1..999, none and any are accepted.
        if (value == 0 || (value > kIpResMax && value != kIpRtrAdIpNone && value != kIpRtrAdIpAny))
            return CFG_OUT_OF_RANGE;
        if (r->origin == kRouteOriginStatic &&
            TabIpRtrAdHasConflict(table, row, AdAddress(*r), AdMask(*r), r->origin, r->distance,
                                  static_cast<uint16_t>(value)))
            return kAdConflict;
        return CFG_SUCCESS;
    default:
        return CFG_SUCCESS;
    }
}

// Freeing a row takes it out of the rows in use at once: the later rows move
// down and the count drops, so no hole is left behind.
CfgError RouterAdSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Only a one-byte 0 for the used parameter takes the delete path; any other value goes to the
    // plain store below.
    if (paramId == kAdUsed && data && length && *length == 1 && *static_cast<const uint8_t*>(data) == 0) {
        if (row >= table.GetCapacity()) return CFG_INVALID_INDEX;
        // A row past the count is already free, so freeing it answers success without change.
        return row < AdCount(table) ? TabIpRtrAdDeleteAt(table, row) : CFG_SUCCESS;
    }
    if (data && length) {
        const CConfParamDesc* desc = table.FindParam(paramId);
        if (!desc) return CFG_INVALID_PARAM_ID;
        // A value longer than the parameter's declared length is refused before the base class
        // stores it.
        if (*length > desc->length) return CFG_INVALID_LENGTH;
    }
    // The base class store is called by its qualified name, which bypasses virtual dispatch.
    return table.CTabConfBlock::SetParam(row, paramId, data, length);
}

// Whole tables only: 256 records; every copied row in use is counted.
CfgError RouterAdLoadAll(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize) return CFG_INVALID_LENGTH;
    // The count is cleared before the size checks, so a refused load leaves the table with no rows
    // in use.
    table.SetKeptCount(0);
    // The data must hold exactly 256 records by integer division, so trailing bytes shorter than a
    // record are ignored.
    if (length / recordSize != kAdRows || table.GetCapacity() != kAdRows) return CFG_INVALID_LENGTH;
    // Only as many bytes as both record sizes share are copied into each row.
    const uint32_t copy = recordSize < table.GetRecordSize() ? recordSize : table.GetRecordSize();
    uint32_t count = 0;
    for (uint32_t row = 0; row < kAdRows; ++row) {
        uint8_t* record = table.GetRow(row);
        if (!record) continue;
        std::memcpy(record, data + static_cast<size_t>(row) * recordSize, copy);
        // A row is counted when its first byte, the used flag, is 1.
        if (record[0] == 1) ++count;
    }
    table.SetKeptCount(count);
    return table.AfterLoad();
}

// Drops every counted row without an origin, closing the gap each leaves.
CfgError RouterAdAfterLoad(CTabConfClass& table) {
    // After each delete the scan starts again at 0; a failing delete ends the scan, and the hook
    // still answers success.
    for (uint32_t position = 0; position < AdCount(table);) {
        const cIpRouterAd* r = AdRow(table, position);
        if (r && r->origin == 0) {
            if (TabIpRtrAdDeleteAt(table, position) != CFG_SUCCESS) break;
            position = 0;
        } else {
            ++position;
        }
    }
    return CFG_SUCCESS;
}

// The working form of the table is not built here; the change is stamped.
void RouterAdRebuild(CTabConfClass& table) {
    // The runtime state is cleared and the table stamped, both on a change and on a rebuild, since
    // both hooks point here.
    table.SetRuntimeState(nullptr);
    table.Touch();
}

// The source routing and static route tables only need defaults and value checks; their rows are
// stored by the base class.
constexpr CTabClassHooks kSourceRouteHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = SourceRouteDefaults;
    hooks.validateParam = SourceRouteValidate;
    return hooks;
}();

constexpr CTabClassHooks kStaticRouteHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = StaticRouteDefaults;
    hooks.validateParam = StaticRouteValidate;
    return hooks;
}();

constexpr CTabClassHooks kRouterAdHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = RouterAdDefaults;
    hooks.validateParam = RouterAdValidate;
    hooks.setParam = RouterAdSetParam;
    hooks.loadAllRows = RouterAdLoadAll;
    hooks.afterLoad = RouterAdAfterLoad;
    hooks.onTableChanged = RouterAdRebuild;
    hooks.rebuild = RouterAdRebuild;
    return hooks;
}();

}  // namespace

void TabRegisterRouteTableHooks() {
    TabRegisterClassHooks(kTabIdSourceRoute, &kSourceRouteHooks);
    TabRegisterClassHooks(kTabIdStaticRoute, &kStaticRouteHooks);
    TabRegisterClassHooks(kTabIdRouterAd, &kRouterAdHooks);
}

// Worked example: two static entries for the same network and origin may coexist only when both
// distance and IP resource differ; for any other origin a second entry always conflicts.
bool TabIpRtrAdHasConflict(CTabConfClass& table, uint32_t skip, uint32_t address, uint32_t mask, uint8_t origin,
                           uint8_t distance, uint16_t ipRes) {
    const uint32_t n = AdCount(table);
    for (uint32_t position = 0; position < n; ++position) {
        // The row being changed is skipped so it is not compared with its own old values;
        // TabIpRtrAdAdd passes n, which is past every counted row.
        if (position == skip) continue;
        const cIpRouterAd* r = AdRow(table, position);
        if (!r || !SameNetwork(*r, address, mask, origin)) continue;
        if (r->origin != kRouteOriginStatic || r->distance == distance || r->ipRes == ipRes) return true;
    }
    return false;
}

CfgError TabIpRtrAdFind(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t origin, uint8_t distance,
                        uint16_t ipRes, uint32_t* position) {
    const uint32_t n = AdCount(table);
    // An empty table answers CFG_TABLE_EMPTY, not error 102.
    if (n == 0) return CFG_TABLE_EMPTY;
    for (uint32_t p = 0; p < n; ++p) {
        const cIpRouterAd* r = AdRow(table, p);
        if (r && SameNetwork(*r, address, mask, origin) && r->distance == distance && r->ipRes == ipRes) {
            if (position) *position = p;
            return CFG_SUCCESS;
        }
    }
    return kAdNotPresent;
}

CfgError TabIpRtrAdAdd(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t origin, uint8_t distance,
                       uint16_t ipRes, uint32_t* position) {
    const uint32_t n = AdCount(table);
    // The count is capped both by the 256 rows and by the table's capacity.
    if (n >= kAdRows || n >= table.GetCapacity()) return CFG_TABLE_FULL;
    // The address must have no bits outside the mask, and origin 0 is refused, since AfterLoad
    // drops rows without an origin.
    if (!ValIsUnicastIPv4(address) || !IsValidMask(mask) || (address & mask) != address ||
        !KwIsValidRouteOrigin(origin) || origin == 0)
        return CFG_OUT_OF_RANGE;
    const bool isStatic = origin == kRouteOriginStatic;
    // Non-static entries only accept any IP resource; static ones accept any, none or 1..999.
    if (ipRes != kIpRtrAdIpAny && !(isStatic && (ipRes == kIpRtrAdIpNone || (ipRes >= 1 && ipRes <= kIpResMax))))
        return CFG_OUT_OF_RANGE;
    // An exact duplicate answers 101 before the conflict check could answer 103.
    if (TabIpRtrAdFind(table, address, mask, origin, distance, ipRes, nullptr) == CFG_SUCCESS)
        return kAdAlreadyDefined;
    if (TabIpRtrAdHasConflict(table, n, address, mask, origin, distance, ipRes)) return kAdConflict;

    // The new entry is built in the first free row, n, and moved into place afterwards.
    cIpRouterAd* added = AdRow(table, n);
    if (!added) return CFG_INVALID_INDEX;
    RouterAdDefaults(table, n);
    added->used = 1;
    added->origin = origin;
    SetAdNetwork(*added, address, mask);
    added->distance = distance;
    added->ipRes = isStatic ? ipRes : kIpRtrAdIpAny;

    // Longer masks first, then by address, then by origin.
    const uint8_t length = ValMaskPrefixLen(mask);
    // Binary search over the counted rows for the first row the new entry must precede. Worked
    // example with masks /32, /24, /16 and a new /20: mid 1 (/24 is longer, go right, lo 2), mid 2
    // (/16 is not longer, hi 1), so place is 2 and the /16 row ends up at 3.
    int64_t lo = 0;
    int64_t hi = static_cast<int64_t>(n) - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const cIpRouterAd* r = AdRow(table, static_cast<uint32_t>(mid));
        if (!r) break;
        const uint8_t rowLength = ValMaskPrefixLen(AdMask(*r));
        // Rows with the same mask, address and origin are not after the new entry, so it is placed
        // before them.
        const bool after = rowLength > length || (rowLength == length && AdAddress(*r) < address) ||
                           (rowLength == length && AdAddress(*r) == address && r->origin < origin);
        if (after)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    const uint32_t place = static_cast<uint32_t>(lo);
    // The new row is moved from the end to its place before the count is raised, so the counted
    // rows stay sorted.
    table.MoveRowPointer(n, place);
    if (position) *position = place;
    table.SetKeptCount(n + 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError TabIpRtrAdDeleteAt(CTabConfClass& table, uint32_t position) {
    // Positions at or past 256 are refused before the count is read.
    if (position >= kAdRows) return CFG_INVALID_INDEX;
    const uint32_t n = AdCount(table);
    if (n == 0) return CFG_TABLE_EMPTY;
    // A row beyond the count is not in the table: removing it would drop the
    // last counted row from the count.
    if (position >= n) return CFG_INVALID_INDEX;
    // The row is reset before it is moved to the last counted place, and the count then drops by
    // one, leaving the reset row just past the count.
    RouterAdDefaults(table, position);
    table.MoveRowPointer(position, n - 1);
    table.SetKeptCount(n - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError TabIpRtrAdDeleteMatching(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t origin,
                                  uint8_t distance, uint16_t ipRes) {
    uint32_t position = 0;
    const CfgError found = TabIpRtrAdFind(table, address, mask, origin, distance, ipRes, &position);
    // A failed find answers its own code, empty table or not present, without deleting.
    if (found != CFG_SUCCESS) return found;
    return TabIpRtrAdDeleteAt(table, position);
}

CfgError TabIpRtrAdDeleteAll(CTabConfClass& table) {
    const uint32_t n = AdCount(table);
    if (n == 0) return CFG_TABLE_EMPTY;
    // Every counted row is reset before the count drops to 0, so rows past the count always hold
    // defaults.
    for (uint32_t position = 0; position < n; ++position) RouterAdDefaults(table, position);
    table.SetKeptCount(0);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The state record is the one every compiled IP table keeps.
static_assert(sizeof(cIpRtrAdState) == kIpCompiledStateRecordSize);
// The runtime, compiled block and stamp sit at the offsets the compiled-state functions use.
static_assert(offsetof(cIpRtrAdState, runtime) == 2 && offsetof(cIpRtrAdState, compiled) == 18 &&
              offsetof(cIpRtrAdState, stamp) == 46);

CfgError TabIpRtrAdGetState(CTabConfClass& table, cIpRtrAdState& out) {
    // The route table's state goes through the shared compiled-state functions, which read the
    // record as raw bytes.
    return IpCompiledGetState(table, reinterpret_cast<uint8_t*>(&out));
}

CfgError TabIpRtrAdSetState(CTabConfClass& table, const cIpRtrAdState& in) {
    return IpCompiledSetState(table, reinterpret_cast<const uint8_t*>(&in));
}
