// OSPF neighbours, virtual links and external route filters: compact sorted
// tables whose rows in use are added, found and removed only through their
// own operations.
#include "ip/routing/ospf_links.h"

#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ospf_areas.h"
#include "ip/routing/ospf_rows.h"
#include "ip/routing/rip_settings.h"

namespace {

// Ids of the neighbour, external filter and virtual link tables; kVirtualLinkTable matches the id
// the area code counts before removing the backbone.
constexpr uint32_t kNeighbourTable = 4126;
constexpr uint32_t kExternalTable = 4128;
constexpr uint32_t kVirtualLinkTable = 4129;

constexpr CfgError kBackboneAbsent = 87;
constexpr CfgError kNeighbourExists = 90;
constexpr CfgError kNeighbourAbsent = 91;
constexpr CfgError kLinkExists = 94;
constexpr CfgError kLinkAbsent = 95;
constexpr CfgError kExternalExists = 97;
constexpr CfgError kExternalAbsent = 98;

// kNoIpRes is the default of ipRes and the one value above 999 that NeighbourValidate accepts for
// parameter 1.
constexpr uint16_t kNoIpRes = 0xFFFE;
// Longest counted texts accepted for parameters 7 and 8 of a virtual link.
constexpr uint32_t kPasswordMax = 8;
constexpr uint32_t kMd5KeyMax = 16;

// Protocol keywords keyed 0 to 3; key 0 is kProtAny in the shared add code, which keeps it from
// sharing a network with another protocol.
constexpr cKeywordRow kProtRows[] = {
    {0, nullptr, nullptr, "ANY"},
    {1, nullptr, nullptr, "LOCAL"},
    {2, nullptr, nullptr, "STATIC"},
    {3, nullptr, nullptr, "RIP"},
};

// ---- Row defaults ----

void ClearNeighbour(cOspfNeighbour& n) {
    n = cOspfNeighbour{};
    // After zeroing, ipRes starts at kNoIpRes and the poll interval at 10.
    n.ipRes = kNoIpRes;
    n.pollInterval = 10;
}

void ClearLink(cOspfVirtualLink& l) {
    l = cOspfVirtualLink{};
    // The area id stays all ones until AddLink sets it; the intervals start at 10, 5, 1 and 60.
    l.areaId = 0xFFFFFFFF;
    l.helloInterval = 10;
    l.retransmitInterval = 5;
    l.transmitDelay = 1;
    l.deadInterval = 60;
}

void ClearExternal(cOspfExternalRoute& r) {
    r = cOspfExternalRoute{};
    // The network field is a byte array, so the default address 0 with an all-ones mask is copied
    // in; action and type start at 1.
    const cIpAddrMask n{0, 0xFFFFFFFF};
    std::memcpy(r.network, &n, sizeof n);
    r.action = 1;
    r.type = 1;
}

// ---- Neighbours ----

bool NeighbourBefore(const uint8_t* a, const uint8_t* b) {
    // Neighbours sort by address alone; AddNeighbour keeps addresses unique.
    return OspfRowOf<cOspfNeighbour>(a).address < OspfRowOf<cOspfNeighbour>(b).address;
}

CfgError FindNeighbour(CTabConfClass& table, uint32_t address, uint32_t* position) {
    const auto match = [address](const cOspfNeighbour& r) { return r.address == address; };
    return OspfFindRow<cOspfNeighbour>(table, match, position, kNeighbourAbsent);
}

CfgError AddNeighbour(CTabConfClass& table, uint32_t address, uint32_t* position) {
    // Checks in order: room, a non-zero unicast address, then no row with that address.
    if (OspfKeptCount(table) >= table.GetCapacity()) return CFG_TABLE_FULL;
    if (address == 0 || !ValIsUnicastIPv4(address)) return CFG_OUT_OF_RANGE;
    if (FindNeighbour(table, address, nullptr) == CFG_SUCCESS) return kNeighbourExists;
    cOspfNeighbour row;
    ClearNeighbour(row);
    row.address = address;
    return OspfSortedInsert(table, &row, NeighbourBefore, position);
}

CfgError NeighbourValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Every parameter write needs a row with a non-zero address, so rows never filled by
    // AddNeighbour refuse all writes with kNeighbourAbsent.
    const cOspfNeighbour* r = OspfRowAt<cOspfNeighbour>(table, row);
    if (!r || r->address == 0) return kNeighbourAbsent;
    const uint32_t v = OspfValueOf(data, length);
    switch (paramId) {
    // Parameter 1 takes 0 to 999 or kNoIpRes; parameter 2 is refused; parameter 4 takes 1 to
    // 65534; others pass.
    case 1: return v <= 999 || v == kNoIpRes ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2: return CFG_INVALID_PARAM_ID;
    case 4: return v >= 1 && v <= 65534 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

// ---- Virtual links ----

// A new link goes before the links with the same router id.
bool LinkBefore(const uint8_t* a, const uint8_t* b) {
    // The area id plays no part in the order, though FindLink matches on router id and area
    // together.
    return OspfRowOf<cOspfVirtualLink>(a).remoteRouterId < OspfRowOf<cOspfVirtualLink>(b).remoteRouterId;
}

CfgError FindLink(CTabConfClass& table, uint32_t routerId, uint32_t areaId, uint32_t* position) {
    const auto match = [&](const cOspfVirtualLink& r) { return r.remoteRouterId == routerId && r.areaId == areaId; };
    return OspfFindRow<cOspfVirtualLink>(table, match, position, kLinkAbsent);
}

CfgError AddLink(CTabConfClass& table, uint32_t routerId, uint32_t areaId, uint32_t* position) {
    if (OspfKeptCount(table) >= table.GetCapacity()) return CFG_TABLE_FULL;
    // The backbone, area 0, must exist before any link, checked ahead of the router id;
    // DeleteAreaAt in turn keeps the backbone while links remain.
    if (OspfAreaFind(0, nullptr) != CFG_SUCCESS) return kBackboneAbsent;
    if (routerId == 0 || !ValIsUnicastIPv4(routerId)) return CFG_OUT_OF_RANGE;
    // The link's own area must exist too; its code, kAreaAbsent when missing, is returned as is.
    const CfgError area = OspfAreaFind(areaId, nullptr);
    if (area != CFG_SUCCESS) return area;
    // The pair of router id and area must be new; one router may have links in several areas.
    if (FindLink(table, routerId, areaId, nullptr) == CFG_SUCCESS) return kLinkExists;
    cOspfVirtualLink row;
    ClearLink(row);
    row.remoteRouterId = routerId;
    row.areaId = areaId;
    return OspfSortedInsert(table, &row, LinkBefore, position);
}

// A counted text {length; characters}: the length within max, the
// characters printable without blanks.
CfgError CountedTextCheck(const void* data, const uint32_t* length, uint32_t max) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The first byte holds the length; with an empty buffer the length counts as 0 and the text is
    // accepted.
    const uint32_t n = *length > 0 ? bytes[0] : 0;
    if (n > max) return CFG_INVALID_LENGTH;
    // The buffer must hold the length byte plus n characters: with max 8, {3, 'a', 'b', 'c'}
    // passes with length 4 but gives CFG_INVALID_LENGTH with length 3.
    if (n + 1 > *length) return CFG_INVALID_LENGTH;
    return n == 0 || ValIsGraphicBytes(bytes + 1, n) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError LinkValidate(CTabConfClass&, uint32_t, uint16_t paramId, void* data, uint32_t* length) {
    // The numeric value is read for every parameter, though parameters 7 and 8 check the raw text
    // instead.
    const uint32_t v = OspfValueOf(data, length);
    // Numeric parameters run from 1 to a per-parameter limit; 0 is always out of range.
    const auto within = [v](uint32_t last) { return v >= 1 && v <= last ? CFG_SUCCESS : CFG_OUT_OF_RANGE; };
    switch (paramId) {
    case 1: case 2: return CFG_INVALID_PARAM_ID;
    case 3: return within(120);
    case 4: return within(150);
    case 5: return within(30);
    case 6: return within(1200);
    case 7: return CountedTextCheck(data, length, kPasswordMax);
    case 8: return CountedTextCheck(data, length, kMd5KeyMax);
    default: return CFG_SUCCESS;
    }
}

// ---- External route filters ----

CfgError FindExternal(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t prot, uint32_t* position) {
    return OspfExternalRowFind(table, address, mask, prot, position, kExternalAbsent);
}

CfgError AddExternal(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t prot, uint8_t action,
                     uint32_t* position) {
    // Protocol and action are checked here, before the image is built, since OspfExternalRowAdd
    // leaves them to its caller.
    if (OspfKeptCount(table) >= table.GetCapacity()) return CFG_TABLE_FULL;
    if (!OspfExternalProtIsValid(prot) || !OspfExternalActionIsValid(action)) return CFG_OUT_OF_RANGE;
    cOspfExternalRoute row;
    ClearExternal(row);
    // The image carries used flag, network, protocol and action; OspfExternalRowAdd checks the
    // network, rejects duplicates and ANY conflicts, and inserts the whole record.
    row.used = 1;
    const cIpAddrMask net{address, mask};
    std::memcpy(row.network, &net, sizeof net);
    row.protocol = prot;
    row.action = action;
    return OspfExternalRowAdd(table, reinterpret_cast<const uint8_t*>(&row), position, kExternalExists);
}

// Writing "unused" removes the filter from the sorted rows.
CfgError ExternalValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const uint32_t v = OspfValueOf(data, length);
    switch (paramId) {
    // The default remover, OspfSortedRemoveAt, applies, so any filter can be removed by clearing
    // its flag.
    case 1: return OspfSortedUsedFlag(table, row, data, length);
    // Parameters 2 and 4 are refused; parameter 3 takes 0 or 1, parameter 5 at most 65534,
    // parameter 6 only 1 or 2.
    case 2: case 4: return CFG_INVALID_PARAM_ID;
    case 3: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 5: return v <= 65534 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 6: return v == 1 || v == 2 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

constexpr CTabClassHooks kNeighbourHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cOspfNeighbour, ClearNeighbour>;
    hooks.validateParam = NeighbourValidate;
    return hooks;
}();
constexpr CTabClassHooks kLinkHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cOspfVirtualLink, ClearLink>;
    hooks.validateParam = LinkValidate;
    return hooks;
}();
constexpr CTabClassHooks kExternalHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cOspfExternalRoute, ClearExternal>;
    hooks.validateParam = ExternalValidate;
    return hooks;
}();

}  // namespace

// Called from IpOspfRegisterTableHooks, after the area, range and host tables are registered.
void IpOspfRegisterLinkHooks() {
    TabRegisterClassHooks(kNeighbourTable, &kNeighbourHooks);
    TabRegisterClassHooks(kVirtualLinkTable, &kLinkHooks);
    TabRegisterClassHooks(kExternalTable, &kExternalHooks);
}

// ---- Plain functions by table id ----

CfgError OspfNeighbourAdd(uint32_t address, uint32_t* position) {
    CTabConfClass* table = OspfTable(kNeighbourTable);
    return table ? AddNeighbour(*table, address, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfNeighbourFind(uint32_t address, uint32_t* position) {
    CTabConfClass* table = OspfTable(kNeighbourTable);
    // With no table the answer is the absent code, the same as for a missing row.
    return table ? FindNeighbour(*table, address, position) : kNeighbourAbsent;
}

CfgError OspfNeighbourDelete(uint32_t address) {
    const auto find = [address](CTabConfClass& t, uint32_t* p) { return FindNeighbour(t, address, p); };
    return OspfDeleteFound(kNeighbourTable, kNeighbourAbsent, find);
}

CfgError OspfNeighbourDeleteAll() {
    CTabConfClass* table = OspfTable(kNeighbourTable);
    return table ? OspfSortedClear(*table) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfVirtualLinkAdd(uint32_t routerId, uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kVirtualLinkTable);
    return table ? AddLink(*table, routerId, areaId, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfVirtualLinkFind(uint32_t routerId, uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kVirtualLinkTable);
    return table ? FindLink(*table, routerId, areaId, position) : kLinkAbsent;
}

CfgError OspfVirtualLinkDelete(uint32_t routerId, uint32_t areaId) {
    const auto find = [&](CTabConfClass& t, uint32_t* p) { return FindLink(t, routerId, areaId, p); };
    return OspfDeleteFound(kVirtualLinkTable, kLinkAbsent, find);
}

CfgError OspfExternalAdd(uint32_t address, uint32_t mask, uint8_t prot, uint8_t action, uint32_t* position) {
    CTabConfClass* table = OspfTable(kExternalTable);
    return table ? AddExternal(*table, address, mask, prot, action, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfExternalFind(uint32_t address, uint32_t mask, uint8_t prot, uint32_t* position) {
    CTabConfClass* table = OspfTable(kExternalTable);
    return table ? FindExternal(*table, address, mask, prot, position) : kExternalAbsent;
}

CfgError OspfExternalDelete(uint32_t address, uint32_t mask, uint8_t prot) {
    const auto find = [&](CTabConfClass& t, uint32_t* p) { return FindExternal(t, address, mask, prot, p); };
    return OspfDeleteFound(kExternalTable, kExternalAbsent, find);
}

// The actions are those of the RIP external routes.
bool OspfExternalActionIsValid(uint32_t value) { return RipExternalActionIsValid(value); }

// Each action call forwards to its RIP counterpart, so any change to the RIP action set changes
// what these accept and print.
const char* OspfExternalActionName(uint32_t value) { return RipExternalActionName(value); }

int OspfExternalActionParse(const char* text, uint8_t* value) { return RipExternalActionParse(text, value); }

// Accepts 0 to 3, the keys of kProtRows.
bool OspfExternalProtIsValid(uint32_t value) { return value <= 3; }

const char* OspfExternalProtName(uint32_t value) {
    return KwLongName(static_cast<int32_t>(value), kProtRows, static_cast<uint32_t>(std::size(kProtRows)));
}

int OspfExternalProtParse(const char* text, uint8_t* value) {
    int32_t key = 0;
    const int result = KwParse(text, &key, kProtRows, static_cast<uint32_t>(std::size(kProtRows)));
    // The value is written only on success and with a target; keys 0 to 3 fit the byte.
    if (result == 0 && value) *value = static_cast<uint8_t>(key);
    return result;
}
