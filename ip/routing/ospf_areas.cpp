// OSPF areas, ranges and hosts: compact sorted tables whose rows in use are
// added, found and removed only through their own operations.
#include "ip/routing/ospf_areas.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ospf_links.h"
#include "ip/routing/ospf_rows.h"
#include "ip/routing/rip_settings.h"

namespace {

// Table ids used in this file; kVirtualLinkTable is only read, through TabRowCount, so that the
// backbone area stays while virtual links exist.
constexpr uint32_t kAreaTable = 4124;
constexpr uint32_t kRangeTable = 4125;
constexpr uint32_t kHostTable = 4127;
constexpr uint32_t kVirtualLinkTable = 4129;

// Result codes beside the shared CFG_ ones; the exists and absent pairs let a caller tell a
// duplicate add from a missing row.
constexpr CfgError kAreaExists = 85;
constexpr CfgError kAreaAbsent = 86;
constexpr CfgError kRangeExists = 88;
constexpr CfgError kRangeAbsent = 89;
constexpr CfgError kHostExists = 92;
constexpr CfgError kHostAbsent = 93;
constexpr CfgError kBackboneInUse = 96;

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint16_t kCostMax = 65535;

// Authentication type keywords, keyed 0 to 2; OspfAuthTypeIsValid accepts exactly these keys, so a
// new row needs that bound raised too.
constexpr cKeywordRow kAuthTypeRows[] = {
    {0, nullptr, nullptr, "NO"},
    {1, nullptr, nullptr, "SIMPLE"},
    {2, nullptr, nullptr, "CRYPTO"},
};
constexpr uint32_t kAuthTypeRowCount = static_cast<uint32_t>(std::size(kAuthTypeRows));

// ---- Row defaults ----

void ClearArea(cOspfArea& a) {
    // Value-initialise first so every field not set below is zero, then start the default cost at
    // its largest value, 65535.
    a = cOspfArea{};
    a.defaultCost = 65535;
}

void ClearRange(cOspfRange& r) {
    // A fresh range has an all-ones mask and advertise set; area id and address stay zero until
    // AddRange fills them.
    r = cOspfRange{};
    r.network.mask = 0xFFFFFFFF;
    r.advertise = 1;
}

void ClearHost(cOspfHost& h) {
    // The area id defaults to all ones and the cost to kCostMax, the upper bound HostValidate
    // applies to parameter 3.
    h = cOspfHost{};
    h.areaId = 0xFFFFFFFF;
    h.cost = kCostMax;
}

// ---- Key orders ----

bool AreaBefore(const uint8_t* a, const uint8_t* b) {
    // Areas sort by area id alone, ascending; AddArea rejects duplicates, so no two kept rows
    // compare equal.
    return OspfRowOf<cOspfArea>(a).areaId < OspfRowOf<cOspfArea>(b).areaId;
}

bool RangeBefore(const uint8_t* a, const uint8_t* b) {
    const cOspfRange& x = OspfRowOf<cOspfRange>(a);
    const cOspfRange& y = OspfRowOf<cOspfRange>(b);
    // Ranges sort by area, then by network address, so the ranges of one area sit together; the
    // mask plays no part, since ranges of one area never overlap and so never share an address.
    return x.areaId < y.areaId || (x.areaId == y.areaId && x.network.address < y.network.address);
}

bool HostBefore(const uint8_t* a, const uint8_t* b) {
    // Hosts sort by address alone; AddHost keeps addresses unique.
    return OspfRowOf<cOspfHost>(a).address < OspfRowOf<cOspfHost>(b).address;
}

// ---- Areas ----

CfgError FindArea(CTabConfClass& table, uint32_t areaId, uint32_t* position) {
    const auto match = [areaId](const cOspfArea& a) { return a.areaId == areaId; };
    return OspfFindRow<cOspfArea>(table, match, position, kAreaAbsent, true);
}

CfgError AddArea(CTabConfClass& table, uint32_t areaId, uint32_t* position) {
    // Room is checked before a duplicate id, so a full table answers CFG_TABLE_FULL even for an id
    // already present.
    if (OspfKeptCount(table) >= table.GetCapacity()) return CFG_TABLE_FULL;
    if (FindArea(table, areaId, nullptr) == CFG_SUCCESS) return kAreaExists;
    cOspfArea area;
    ClearArea(area);
    // The used flag is set in the image itself, because OspfSortedInsert copies the whole record
    // over the defaults it writes.
    area.used = 1;
    area.areaId = areaId;
    return OspfSortedInsert(table, &area, AreaBefore, position);
}

CfgError DeleteAreaAt(CTabConfClass& table, uint32_t position) {
    // A position past the capacity is an invalid index before the count is looked at; then an
    // empty table gives CFG_TABLE_EMPTY, and a position at or past the count an invalid index
    // again.
    if (position >= table.GetCapacity()) return CFG_INVALID_INDEX;
    const uint32_t n = OspfKeptCount(table);
    if (n == 0) return CFG_TABLE_EMPTY;
    if (position >= n) return CFG_INVALID_INDEX;
    const cOspfArea* a = OspfRowAt<cOspfArea>(table, position);
    // Area id 0 is the backbone; it cannot be removed while the virtual link table holds any row,
    // because AddLink requires the backbone.
    if (a && a->areaId == 0 && TabRowCount(kVirtualLinkTable) > 0) return kBackboneInUse;
    return OspfSortedRemoveAt(table, position);
}

// Writing "unused" removes the area from the sorted rows, as C OSPF AREA does.
CfgError AreaValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const uint32_t v = OspfValueOf(data, length);
    switch (paramId) {
    // DeleteAreaAt is passed as the remover so that clearing the used flag obeys the same backbone
    // rule as a delete by id.
    case 1: return OspfSortedUsedFlag(table, row, data, length, DeleteAreaAt);
    case 2: return CFG_INVALID_PARAM_ID;
    // Parameter 3 must be an authentication type, 0 to 2; parameter 4 takes only 0 or 1; parameter
    // 2 is refused; any other parameter passes unchecked.
    case 3: return OspfAuthTypeIsValid(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 4: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_SUCCESS;
    }
}

// ---- Ranges ----

CfgError FindRange(CTabConfClass& table, uint32_t address, uint32_t mask, uint32_t areaId, uint32_t* position) {
    // A range matches only when area, address and mask are all equal, so a range with the same
    // address but another mask is not found.
    const auto match = [&](const cOspfRange& r) {
        return r.areaId == areaId && r.network.address == address && r.network.mask == mask;
    };
    return OspfFindRow<cOspfRange>(table, match, position, kRangeAbsent);
}

CfgError AddRange(CTabConfClass& table, uint32_t address, uint32_t mask, uint32_t areaId, uint32_t* position) {
    const uint32_t n = OspfKeptCount(table);
    if (n >= table.GetCapacity()) return CFG_TABLE_FULL;
    if (address == 0 || address == kLoopback || !ValIsUnicastIPv4(address) || !ValIsNetmask(mask) ||
        !ValIsContiguousMask(mask) || (address & ~mask) != 0)
        return CFG_OUT_OF_RANGE;
    // The area must exist; its code, kAreaAbsent when missing or when the area table is absent, is
    // passed back unchanged.
    const CfgError area = OspfAreaFind(areaId, nullptr);
    if (area != CFG_SUCCESS) return area;
    // Only ranges of the same area are compared. The exact match is tested before overlap because
    // identical networks also overlap, and would otherwise report a conflict instead of
    // kRangeExists.
    for (uint32_t p = 0; p < n; ++p) {
        const cOspfRange* r = OspfRowAt<cOspfRange>(table, p);
        if (!r || r->areaId != areaId) continue;
        if (r->network.address == address && r->network.mask == mask) return kRangeExists;
        if (OspfRangesOverlap(address, mask, r->network.address, r->network.mask)) return CFG_CONFLICTING_VALUE;
    }
    cOspfRange range;
    ClearRange(range);
    range.areaId = areaId;
    range.network = {address, mask};
    range.advertise = 1;
    return OspfSortedInsert(table, &range, RangeBefore, position);
}

// Table and row are not needed: parameters 1 and 2 are refused and parameter 3 must be 0 or 1.
CfgError RangeValidate(CTabConfClass&, uint32_t, uint16_t paramId, void* data, uint32_t* length) {
    switch (paramId) {
    case 1: case 2: return CFG_INVALID_PARAM_ID;
    case 3: return OspfValueOf(data, length) <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return CFG_SUCCESS;
    }
}

// ---- Hosts ----

CfgError FindHost(CTabConfClass& table, uint32_t address, uint32_t* position) {
    const auto match = [address](const cOspfHost& h) { return h.address == address; };
    return OspfFindRow<cOspfHost>(table, match, position, kHostAbsent);
}

CfgError AddHost(CTabConfClass& table, uint32_t address, uint32_t areaId, uint32_t* position) {
    // Checks in order: room, a non-zero unicast address, an existing area (its code passed back),
    // then an address not yet present.
    if (OspfKeptCount(table) >= table.GetCapacity()) return CFG_TABLE_FULL;
    if (address == 0 || !ValIsUnicastIPv4(address)) return CFG_OUT_OF_RANGE;
    const CfgError area = OspfAreaFind(areaId, nullptr);
    if (area != CFG_SUCCESS) return area;
    if (FindHost(table, address, nullptr) == CFG_SUCCESS) return kHostExists;
    cOspfHost host;
    ClearHost(host);
    host.address = address;
    host.areaId = areaId;
    return OspfSortedInsert(table, &host, HostBefore, position);
}

CfgError HostValidate(CTabConfClass&, uint32_t, uint16_t paramId, void* data, uint32_t* length) {
    const uint32_t v = OspfValueOf(data, length);
    switch (paramId) {
    case 1: return CFG_INVALID_PARAM_ID;
    // Parameter 2 must name an existing area; the find result, success or kAreaAbsent, is the
    // answer.
    case 2: return OspfAreaFind(v, nullptr);
    // Parameter 3 runs from 1 to kCostMax; 0 is refused.
    case 3: return v >= 1 && v <= kCostMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

// Hook sets are built at compile time by immediately called lambdas; members not assigned stay
// value-initialised.
constexpr CTabClassHooks kAreaHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cOspfArea, ClearArea>;
    hooks.validateParam = AreaValidate;
    return hooks;
}();
constexpr CTabClassHooks kRangeHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cOspfRange, ClearRange>;
    hooks.validateParam = RangeValidate;
    return hooks;
}();
constexpr CTabClassHooks kHostHooks = [] {
    CTabClassHooks hooks{};
    hooks.setRowDefaults = OspfRowDefaults<cOspfHost, ClearHost>;
    hooks.validateParam = HostValidate;
    return hooks;
}();

}  // namespace

// Registers the area, range and host tables, then the neighbour, virtual link and external tables,
// then the RIP ones.
void IpOspfRegisterTableHooks() {
    TabRegisterClassHooks(kAreaTable, &kAreaHooks);
    TabRegisterClassHooks(kRangeTable, &kRangeHooks);
    TabRegisterClassHooks(kHostTable, &kHostHooks);
    IpOspfRegisterLinkHooks();
    IpRipRegisterTableHooks();
}

// TabGet's result goes through dynamic_cast, so a table of another class or a null pointer gives
// null, which the callers below turn into their not-present or absent code.
CTabConfClass* OspfTable(uint32_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

uint32_t OspfKeptCount(const CTabConfClass& table) {
    // The kept count is clamped to the capacity, so loops over the kept rows never pass the
    // table's end even if the stored count is larger.
    return table.KeptCount() < table.GetCapacity() ? table.KeptCount() : table.GetCapacity();
}

CfgError OspfSortedUsedFlag(CTabConfClass& table, uint32_t row, void* data, const uint32_t* length,
                            CfgError (*remove)(CTabConfClass&, uint32_t)) {
    // Only 0 and 1 are flag values; 1 leaves the row as it is.
    const uint32_t v = OspfValueOf(data, length);
    if (v > 1) return CFG_INVALID_VALUE;
    if (v == 1) return CFG_SUCCESS;
    // A row past the kept rows is outside the sorted part, so it is only reset to defaults and
    // nothing moves.
    if (row >= OspfKeptCount(table)) return table.SetRowDefaults(row);
    // The remover may refuse, as DeleteAreaAt does for the backbone; its code is returned and the
    // value is left as written.
    const CfgError removed = remove(table, row);
    if (removed != CFG_SUCCESS) return removed;
    // After removal another row sits at this position; copying its first byte into the value makes
    // the write that follows store the flag that row already has, instead of 0 over it.
    const uint8_t* now = table.GetRow(row);
    if (now && *length >= 1) static_cast<uint8_t*>(data)[0] = now[0];
    return CFG_SUCCESS;
}

namespace {

cIpAddrMask NetworkAt(const uint8_t* row) {
    cIpAddrMask n{};
    // The network lies at byte offset 1, after the flag byte; memcpy reads it with no alignment
    // need.
    std::memcpy(&n, row + 1, sizeof n);
    return n;
}

constexpr uint8_t kProtAny = 0;

}  // namespace

// These helpers read raw bytes and serve both RIP and OSPF external tables, so both row types must
// keep the network at offset 1 and the protocol at offset 10.
static_assert(offsetof(cRipExternalRoute, network) == 1 && offsetof(cRipExternalRoute, protocol) == 10);
static_assert(offsetof(cOspfExternalRoute, network) == 1 && offsetof(cOspfExternalRoute, protocol) == 10);

bool OspfExternalBefore(const uint8_t* a, const uint8_t* b) {
    const cIpAddrMask x = NetworkAt(a), y = NetworkAt(b);
    const uint8_t lx = ValMaskPrefixLen(x.mask), ly = ValMaskPrefixLen(y.mask);
    if (lx != ly) return lx > ly;
    if (x.address != y.address) return x.address < y.address;
    return a[10] < b[10];
}


CfgError OspfExternalRowFind(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t prot,
                             uint32_t* position, CfgError absent) {
    // A plain scan of the kept rows matching address, mask and protocol exactly; an empty table
    // gives CFG_TABLE_EMPTY rather than the absent code.
    const uint32_t n = OspfKeptCount(table);
    if (n == 0) return CFG_TABLE_EMPTY;
    for (uint32_t p = 0; p < n; ++p) {
        const uint8_t* row = table.GetRow(p);
        if (!row) continue;
        const cIpAddrMask net = NetworkAt(row);
        if (net.address == address && net.mask == mask && row[10] == prot) {
            if (position) *position = p;
            return CFG_SUCCESS;
        }
    }
    return absent;
}

CfgError OspfExternalRowAdd(CTabConfClass& table, const uint8_t* image, uint32_t* position, CfgError exists) {
    const uint32_t n = OspfKeptCount(table);
    if (n >= table.GetCapacity()) return CFG_TABLE_FULL;
    const cIpAddrMask added = NetworkAt(image);
    const uint8_t prot = image[10];
    if (!ValIsUnicastIPv4(added.address) || !ValIsNetmask(added.mask) || (added.address & ~added.mask) != 0)
        return CFG_OUT_OF_RANGE;
    // Only rows with the same address and mask matter: the same protocol is a duplicate, ANY
    // beside any other protocol conflicts, and two different specific protocols may share a
    // network; adding ANY where a protocol 2 row exists gives CFG_CONFLICTING_VALUE.
    for (uint32_t p = 0; p < n; ++p) {
        const uint8_t* row = table.GetRow(p);
        if (!row) continue;
        const cIpAddrMask net = NetworkAt(row);
        if (net.address != added.address || net.mask != added.mask) continue;
        if (row[10] == prot) return exists;
        if (row[10] == kProtAny || prot == kProtAny) return CFG_CONFLICTING_VALUE;
    }
    return OspfSortedInsert(table, image, OspfExternalBefore, position);
}

CfgError OspfSortedInsert(CTabConfClass& table, const void* image, OspfRowBefore before, uint32_t* position) {
    const uint32_t n = OspfKeptCount(table);
    if (n >= table.GetCapacity()) return CFG_TABLE_FULL;
    // The new record is written into the first unused row, index n, and moved into place
    // afterwards.
    uint8_t* added = table.GetRow(n);
    if (!added || !image || !before) return CFG_INVALID_INDEX;
    // The row is reset, then the full record size is copied from the image, so the image must hold
    // a whole record.
    table.SetRowDefaults(n);
    std::memcpy(added, image, table.GetRecordSize());
    // The new row goes before the first row that does not sort before it.
    int64_t low = 0;
    // Signed bounds let high start at -1 for an empty table, which skips the loop and places the
    // row at 0 without unsigned wrap.
    int64_t high = static_cast<int64_t>(n) - 1;
    // With kept ids 1, 5, 9 and a new 7: middle 1 (5 sorts before) sets low 2, middle 2 (9 does
    // not) sets high 1, so place is 2. A missing row counts as not sorting before.
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        const uint8_t* row = table.GetRow(static_cast<uint32_t>(middle));
        if (row && before(row, added))
            low = middle + 1;
        else
            high = middle - 1;
    }
    const uint32_t place = static_cast<uint32_t>(low);
    // The row moves from index n to place before the count is raised, so the kept rows are in
    // order when OnTableChanged runs.
    table.MoveRowPointer(n, place);
    if (position) *position = place;
    table.SetKeptCount(n + 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError OspfSortedRemoveAt(CTabConfClass& table, uint32_t position) {
    if (position >= table.GetCapacity()) return CFG_INVALID_INDEX;
    const uint32_t n = OspfKeptCount(table);
    if (n == 0) return CFG_TABLE_EMPTY;
    if (position >= n) return CFG_INVALID_INDEX;
    // The row is reset, then moved to index n - 1, which lies just past the kept rows once the
    // count drops, so the freed slot is already in its default state.
    table.SetRowDefaults(position);
    table.MoveRowPointer(position, n - 1);
    table.SetKeptCount(n - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError OspfSortedClear(CTabConfClass& table) {
    const uint32_t n = OspfKeptCount(table);
    if (n == 0) return CFG_TABLE_EMPTY;
    for (uint32_t p = 0; p < n; ++p) table.SetRowDefaults(p);
    table.SetKeptCount(0);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// ---- Plain functions by table id ----

CfgError OspfAreaAdd(uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kAreaTable);
    return table ? AddArea(*table, areaId, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfAreaFind(uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kAreaTable);
    // With no table the answer is kAreaAbsent, so AddRange, AddHost and AddLink treat a missing
    // table as a missing area.
    return table ? FindArea(*table, areaId, position) : kAreaAbsent;
}

CfgError OspfAreaDelete(uint32_t areaId) {
    const auto find = [areaId](CTabConfClass& t, uint32_t* p) { return FindArea(t, areaId, p); };
    // DeleteAreaAt is the remover, so deleting by id also keeps the backbone while virtual links
    // exist.
    return OspfDeleteFound(kAreaTable, kAreaAbsent, find, DeleteAreaAt);
}

CfgError OspfAreaDeleteAll() {
    CTabConfClass* table = OspfTable(kAreaTable);
    return table ? OspfSortedClear(*table) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfAreaDeleteAt(uint32_t position) {
    CTabConfClass* table = OspfTable(kAreaTable);
    return table ? DeleteAreaAt(*table, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfRangeAdd(uint32_t address, uint32_t mask, uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kRangeTable);
    return table ? AddRange(*table, address, mask, areaId, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfRangeFind(uint32_t address, uint32_t mask, uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kRangeTable);
    return table ? FindRange(*table, address, mask, areaId, position) : kRangeAbsent;
}

CfgError OspfRangeDelete(uint32_t address, uint32_t mask, uint32_t areaId) {
    const auto find = [&](CTabConfClass& t, uint32_t* p) { return FindRange(t, address, mask, areaId, p); };
    return OspfDeleteFound(kRangeTable, kRangeAbsent, find);
}

bool OspfRangesOverlap(uint32_t address1, uint32_t mask1, uint32_t address2, uint32_t mask2) {
    const uint32_t s1 = address1 & mask1, e1 = s1 | ~mask1;
    const uint32_t s2 = address2 & mask2, e2 = s2 | ~mask2;
    const auto within = [](uint32_t a, uint32_t first, uint32_t last) { return a >= first && a <= last; };
    return within(s2, s1, e1) || within(e2, s1, e1) || within(s1, s2, e2) || within(e1, s2, e2);
}

CfgError OspfHostAdd(uint32_t address, uint32_t areaId, uint32_t* position) {
    CTabConfClass* table = OspfTable(kHostTable);
    return table ? AddHost(*table, address, areaId, position) : CFG_TABLE_NOT_PRESENT;
}

CfgError OspfHostFind(uint32_t address, uint32_t* position) {
    CTabConfClass* table = OspfTable(kHostTable);
    return table ? FindHost(*table, address, position) : kHostAbsent;
}

CfgError OspfHostDelete(uint32_t address) {
    const auto find = [address](CTabConfClass& t, uint32_t* p) { return FindHost(t, address, p); };
    return OspfDeleteFound(kHostTable, kHostAbsent, find);
}

// Accepts 0 to 2, the keys of kAuthTypeRows.
bool OspfAuthTypeIsValid(uint32_t value) { return value <= 2; }

const char* OspfAuthTypeName(uint32_t value) {
    return KwLongName(static_cast<int32_t>(value), kAuthTypeRows, kAuthTypeRowCount);
}

int OspfAuthTypeParse(const char* text, uint8_t* value) {
    int32_t key = 0;
    const int result = KwParse(text, &key, kAuthTypeRows, kAuthTypeRowCount);
    // The value is written only when parsing succeeds and a target is given; keys 0 to 2 fit the
    // byte.
    if (result == 0 && value) *value = static_cast<uint8_t>(key);
    return result;
}
