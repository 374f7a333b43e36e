// RIP external route filters (table 4123): a compact sorted table whose rows
// in use are added, found and removed only through these operations.
#include <cstring>

#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ospf_areas.h"
#include "ip/routing/ospf_rows.h"
#include "ip/routing/rip_settings.h"

namespace {

// Table id that Table() looks up and that both TabRegisterClassHooks and OspfDeleteFound are
// given.
constexpr uint32_t kRipErTable = 4123;
// Codes handed to the shared OSPF row helpers: 99 when AddRoute meets an equal filter, 100 when
// FindRoute finds none.
constexpr CfgError kRouteExists = 99;
constexpr CfgError kRouteAbsent = 100;
// Metric 255 stands for no metric; RouteValidate accepts it beside 1..16.
constexpr uint8_t kNoMetric = 255;

CTabConfClass* Table() { return OspfTable(kRipErTable); }

// Default row: value-initialised, so not in use, with network 0, an all-ones mask, action 1 and
// metric 255. It serves both as the table's row-default hook and as AddRoute's starting record.
void ClearRoute(cRipExternalRoute& r) {
    r = cRipExternalRoute{};
    const cIpAddrMask n{0, 0xFFFFFFFF};
    std::memcpy(r.network, &n, sizeof n);
    r.action = 1;
    r.metric = kNoMetric;
}

CfgError FindRoute(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t prot, uint32_t* position) {
    return OspfExternalRowFind(table, address, mask, prot, position, kRouteAbsent);
}

CfgError AddRoute(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t prot, uint8_t action,
                  uint32_t* position) {
    // Fullness is tested before the values, so a full table answers CFG_TABLE_FULL even for a bad
    // source or action.
    if (OspfKeptCount(table) >= table.GetCapacity()) return CFG_TABLE_FULL;
    // Source must be 0..3 and action 0..1, the same bounds as the keyword rows in
    // rip_settings.cpp.
    if (!RipExternalProtIsValid(prot) || !RipExternalActionIsValid(action)) return CFG_OUT_OF_RANGE;
    cRipExternalRoute route;
    ClearRoute(route);
    route.used = 1;
    const cIpAddrMask net{address, mask};
    std::memcpy(route.network, &net, sizeof net);
    route.action = action;
    route.protocol = prot;
    // The route goes in as raw bytes; the helper places it among the kept rows and answers
    // kRouteExists for a duplicate.
    return OspfExternalRowAdd(table, reinterpret_cast<const uint8_t*>(&route), position, kRouteExists);
}

// Writing "unused" removes the route from the sorted rows.
CfgError RouteValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const uint32_t v = OspfValueOf(data, length);
    switch (paramId) {
    case 1: return OspfSortedUsedFlag(table, row, data, length);
    // Parameters 2 and 4 can't be written one at a time; they keep the values of the record
    // AddRoute handed in.
    case 2: case 4: return CFG_INVALID_PARAM_ID;
    case 3: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Metric is 1..16 or 255, so 0 or 17 gives CFG_OUT_OF_RANGE.
    case 5: return (v >= 1 && v <= 16) || v == kNoMetric ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

// Built at compile time; any hook not set here stays zero.
constexpr CTabClassHooks kRouteHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cRipExternalRoute, ClearRoute>;
    hooks.validateParam = RouteValidate;
    return hooks;
}();

}  // namespace

void IpRipRegisterTableHooks() { TabRegisterClassHooks(kRipErTable, &kRouteHooks); }

CfgError RipExternalAdd(uint32_t address, uint32_t mask, uint8_t prot, uint8_t action, uint32_t* position) {
    CTabConfClass* table = Table();
    return table ? AddRoute(*table, address, mask, prot, action, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError RipExternalFind(uint32_t address, uint32_t mask, uint8_t prot, uint32_t* position) {
    CTabConfClass* table = Table();
    return table ? FindRoute(*table, address, mask, prot, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError RipExternalDelete(uint32_t address, uint32_t mask, uint8_t prot) {
    // The lambda carries the key into OspfDeleteFound, which is also given the table id and the
    // code for a missing table.
    const auto find = [&](CTabConfClass& t, uint32_t* p) { return FindRoute(t, address, mask, prot, p); };
    return OspfDeleteFound(kRipErTable, CFG_TABLE_NOT_PRESENT, find);
}
