// The DHCP sub-net table (4131): the network of each sub-net with its pools,
// profile and leases in server mode, or the server it relays to. A sub-net
// holds one reference on its MAC-FILTER list and on its SERVER list.
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "confdb/tables/table_classes.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Keeps the DHCP sub-net table. Each row names a network, either an address with mask or an IP
// resource, plus columns for server mode (pools, profile, leases, ARP check) and for relay mode
// (hop limit, relay server, local address). Column writes through the store reach
// DhcpLanCheckParam via the registered hooks, and HookValidate moves list references when the MAC
// filter or the relay server list changes. Clearing the used column, or deleting rows, gives those
// references back through DeleteRowOf. DhcpLanUpdate checks a whole new record against the stored
// one, reports the first failing column, moves references and writes the row, undoing the moves if
// the write fails.
constexpr uint32_t kLanRows = kDhcpLastLan + 1;
constexpr uint32_t kNameMax = 32;
// These limits are in the units the lease columns store. The default of 36000 is used for both
// default and maximum lease, so a new row already has a maximum not below its default.
constexpr uint32_t kLeaseMin = 60;
constexpr uint32_t kLeaseMax = 1000000;
constexpr uint32_t kDefaultLease = 36000;
constexpr uint8_t kDefaultMaxHops = 4;
// The hop limit range is 1..16, and new rows start at 4.
constexpr uint8_t kMaxHopsMax = 16;
constexpr uint16_t kMaxIpRes = 999;
// Highest list id DhcpLanUpdate accepts for the MAC filter list or the relay server list.
constexpr uint32_t kMaxListId = 250;
constexpr uint8_t kModeRelay = 1;

// Item types of the lists a sub-net may name.
constexpr uint8_t kListRu = 1, kListMr = 2, kListIp = 8, kListMac = 14;

// Zero is excluded explicitly before the unicast test.
bool IsUnicastNonZero(uint32_t a) { return a != 0 && ValIsUnicastIPv4(a); }

const CConfParamDesc* FindDesc(uint16_t id) {
    for (const CConfParamDesc& d : kDhcpSubnetParams)
        if (d.id == id) return &d;
    return nullptr;
}

// Copies the whole stored row out; returns false when the store has no such row.
bool ReadRow(uint32_t row, cDhcpSubnet* out) {
    const uint8_t* r = TabGetRow(kDhcpLanTable, row);
    if (!r) return false;
    std::memcpy(out, r, sizeof *out);
    return true;
}

// The stored row with the column given replaced by the bytes of the value.
cDhcpSubnet Composed(const cDhcpSubnet& stored, uint16_t id, const void* data, uint32_t length) {
    cDhcpSubnet row = stored;
    // Only the column's bytes change, clipped to the column length, so a longer value cannot spill
    // into the next column; an unknown id leaves the row as stored.
    if (const CConfParamDesc* d = FindDesc(id))
        std::memcpy(reinterpret_cast<uint8_t*>(&row) + d->offset, data, length < d->length ? length : d->length);
    return row;
}

// A range pool against an address network: strictly between the network
// and broadcast addresses; everything else passes.
int PoolCheckInNet(const cIpSubnetOrPort& net, const cDhcpPool& pool) {
    // Automatic pools, empty pools and IP-resource networks are not checked. With mask 0xFFFFFF00
    // and address 0x0A000000, the network is 0x0A000000 and the broadcast 0x0A0000FF, so pool ends
    // 0x0A000001..0x0A0000FE pass while 0x0A000000 or 0x0A0000FF fail.
    if (pool.autoFlag != 0 || pool.first == 0 || net.kind != cIpSubnetOrPort::kAddress) return CFG_SUCCESS;
    const uint32_t network = net.address & net.mask;
    const uint32_t broadcast = ~net.mask | network;
    const bool inside = network < pool.first && pool.first < broadcast && network < pool.last && pool.last < broadcast;
    return inside ? CFG_SUCCESS : kDhcpNetPoolConflict;
}

// Checks the network column of row and then every pool against it; on a pool conflict, *other gets
// the 1-based pool number, for example 3 for pool[2].
int CheckNet(const cDhcpSubnet& row, uint32_t* other) {
    const cIpSubnetOrPort& net = row.net;
    if (net.kind != cIpSubnetOrPort::kAddress) {
        // An IP-resource network needs ipRes in 1..999; any other non-address kind is invalid.
        if (net.kind != cIpSubnetOrPort::kIpPort) return CFG_INVALID_VALUE;
        return net.ipRes >= 1 && net.ipRes <= kMaxIpRes ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    if (net.address != 0) {
        if (!ValIsUnicastIPv4(net.address) || !ValIsNetmask(net.mask)) return CFG_INVALID_VALUE;
        // The address must be the network itself: 0x0A000005 with mask 0xFFFFFF00 fails, because
        // the masked value 0x0A000000 differs from it.
        if (!ValIsContiguousMask(net.mask) || (net.address & net.mask) != net.address) return CFG_OUT_OF_RANGE;
    } else if (net.mask != 0) {
        // A zero address means no network is set, and then the mask must be zero too.
        return CFG_OUT_OF_RANGE;
    }
    for (uint32_t k = 0; k < kDhcpPoolCount; ++k) {
        if (PoolCheckInNet(net, row.pool[k]) != CFG_SUCCESS) {
            *other = k + 1;
            return kDhcpNetPoolConflict;
        }
    }
    return CFG_SUCCESS;
}

// Another used row of the same network; 0 when none.
uint32_t SameNetworkRow(uint32_t row, const cIpSubnetOrPort& net) {
    // Skips row itself and unused rows and returns the first other row DhcpLanSameNetwork matches;
    // rows start at 1, so 0 can mean none.
    for (uint32_t r = 1; r <= kDhcpLastLan; ++r) {
        cDhcpSubnet o;
        if (r == row || !ReadRow(r, &o) || o.used != 1) continue;
        if (DhcpLanSameNetwork(net, o.net)) return r;
    }
    return 0;
}

// Checks pool k of the prospective row; on a clash between two pools, *other gets the other pool's
// 1-based number.
int CheckPool(const cDhcpSubnet& row, uint32_t k, uint32_t* other) {
    const cDhcpPool& pool = row.pool[k];
    // A pool with both ends set needs a network: if the network is not an IP resource and its
    // address is zero, such a pool gives kDhcpPoolNetConflict.
    if (row.net.kind != cIpSubnetOrPort::kIpPort && row.net.address == 0 && pool.first != 0 && pool.last != 0)
        return kDhcpPoolNetConflict;
    if (pool.autoFlag > 1) return CFG_INVALID_VALUE;
    if (pool.autoFlag == 0) {
        if (pool.first != 0 && !(ValIsUnicastIPv4Strict(pool.first))) return CFG_INVALID_VALUE;
        if (pool.last != 0 && !(ValIsUnicastIPv4Strict(pool.last))) return CFG_INVALID_VALUE;
        // Both ends zero means an empty pool; a single end set, or last below first, is invalid.
        if (pool.last < pool.first || (pool.first == 0) != (pool.last == 0)) return CFG_INVALID_VALUE;
        if (PoolCheckInNet(row.net, pool) != CFG_SUCCESS) return kDhcpPoolNetConflict;
    }
    for (uint32_t j = 0; j < kDhcpPoolCount; ++j) {
        // Each other pool is compared through BothAuto, and any non-success result is reported as
        // a pool conflict.
        if (j != k && pool.BothAuto(row.pool[j]) != CFG_SUCCESS) {
            *other = j + 1;
            return kDhcpPoolPoolConflict;
        }
    }
    return CFG_SUCCESS;
}

// A list a sub-net may name: it exists and has one of the item types.
int CheckListType(uint8_t list, std::initializer_list<uint8_t> types) {
    // Any error from ListGetItemType is returned as it is.
    uint8_t type = 0;
    const int r = ListGetItemType(list, &type);
    if (r != CFG_SUCCESS) return r;
    for (uint8_t t : types)
        if (t == type) return CFG_SUCCESS;
    return CFG_INVALID_LIST_TYPE;
}

// The out-going IP and router-id forms need no value, an IP resource needs 1..999, and an address
// must be non-zero unicast.
bool IsValidLocalAddress(const cIpEndpoint& e) {
    switch (e.kind) {
    case cIpEndpoint::kOutIp:
    case cIpEndpoint::kRouterId: return true;
    case cIpEndpoint::kIpRes: return e.ipRes >= 1 && e.ipRes <= kMaxIpRes;
    case cIpEndpoint::kAddress: return IsUnicastNonZero(e.address);
    default: return false;
    }
}

// Moves one reference from the old list to the new one; nothing changes
// when it fails.
int MoveListRef(uint8_t from, uint8_t to) {
    // 0 stands for no list; when the list is unchanged there is nothing to move.
    if (from == to) return CFG_SUCCESS;
    // The new reference is taken before the old one is dropped, so a failed add leaves both lists
    // untouched.
    if (to != 0) {
        const int r = ListAddRef(to);
        if (r != CFG_SUCCESS) return r;
    }
    if (from != 0) {
        const int r = ListRelease(from);
        if (r != CFG_SUCCESS) {
            // If the old list cannot be released, the new reference is given back, leaving the
            // counts as they were.
            if (to != 0) ListRelease(to);
            return r;
        }
    }
    return CFG_SUCCESS;
}

// The sub-net row from a DeleteRow: its list references given back.
CfgError DeleteRowOf(CTabConfBlock& table, uint32_t row) {
    // Releases both references and resets the row to defaults even when a release fails; the first
    // release error is what gets returned.
    if (row >= kLanRows) return CFG_INVALID_INDEX;
    uint8_t* r = table.GetRow(row);
    if (!r) return CFG_INVALID_INDEX;
    cDhcpSubnet s;
    std::memcpy(&s, r, sizeof s);
    int result = CFG_SUCCESS;
    if (s.macFilter != 0) {
        result = ListRelease(s.macFilter);
        s.macFilter = 0;
    }
    if (s.relayServer.list != 0) {
        const int released = ListRelease(s.relayServer.list);
        // A later error does not replace an earlier one.
        if (result == CFG_SUCCESS) result = released;
        s.relayServer.Clear();
    }
    DhcpLanRowInit(s);
    std::memcpy(r, &s, sizeof s);
    return static_cast<CfgError>(result);
}

// Every row, row 0 included, gets the same defaults from DhcpLanRowInit.
CfgError HookSetRowDefaults(CTabConfClass& table, uint32_t row) {
    uint8_t* r = table.GetRow(row);
    if (row >= kLanRows || !r) return CFG_INVALID_INDEX;
    cDhcpSubnet s;
    DhcpLanRowInit(s);
    std::memcpy(r, &s, sizeof s);
    return CFG_SUCCESS;
}

// The length is passed by value, so the check never changes *length.
CfgError HookCheck(CTabConfClass&, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(DhcpLanCheckParam(row, id, data, *length));
}

// The check of a column set: the list a changed MAC-FILTER or SERVER names
// takes its reference from the list named before.
CfgError HookValidate(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // The value checks run first. References move only for a MAC-FILTER or SERVER value that
    // passed and whose stored row can be read.
    const CfgError r = HookCheck(table, row, id, data, length);
    cDhcpSubnet stored;
    if ((r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) || (id != kDhcpLanMacFilter && id != kDhcpLanServer) ||
        !ReadRow(row, &stored))
        return r;
    const cDhcpSubnet next = Composed(stored, id, data, *length);
    // The reference moves during validation, before the store writes the value.
    const int moved = id == kDhcpLanMacFilter ? MoveListRef(stored.macFilter, next.macFilter)
                                              : MoveListRef(stored.relayServer.list, next.relayServer.list);
    // A failed move replaces an otherwise successful result.
    return moved == CFG_SUCCESS ? r : static_cast<CfgError>(moved);
}

CfgError HookDeleteRow(CTabConfClass& table, uint32_t row) { return DeleteRowOf(table, row); }

CfgError HookDeleteAllRows(CTabConfClass& table) {
    // Walks every row, row 0 included, and stops at the first error, leaving the later rows as
    // they were.
    for (uint32_t row = 0; row < kLanRows; ++row) {
        const CfgError r = DeleteRowOf(table, row);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

bool HookRowUsesList(CTabConfClass& table, uint32_t row, uint32_t list) {
    const uint8_t* r = table.GetRow(row);
    // List 0 means no list, so it never counts as in use.
    if (list == 0 || !r) return false;
    cDhcpSubnet s;
    std::memcpy(&s, r, sizeof s);
    // Only used rows hold references.
    return s.used == 1 && (s.macFilter == list || s.relayServer.list == list);
}

// Built once at static initialisation from the hooks above; fields not set here stay null.
const CTabClassHooks kLanHooks = [] {
    CTabClassHooks h{};
    h.validateParam = HookValidate;
    h.checkParam = HookCheck;
    h.setRowDefaults = HookSetRowDefaults;
    h.deleteRow = HookDeleteRow;
    h.deleteAllRows = HookDeleteAllRows;
    h.rowUsesList = HookRowUsesList;
    return h;
}();

int ParseCountedName(const char* text, void* out) {
    // A name over 32 characters is refused before DhcpPutCounted writes the counted field.
    return strnlen(text, kNameMax + 1) > kNameMax ? CFG_INVALID_LENGTH
                                                   : DhcpPutCounted(text, out, sizeof cDhcpSubnet::name);
}

int ParseListName(const char* text, uint8_t* list) {
    // A strnlen limit of 17 finds names over 16 characters without reading further; the list id
    // comes from the name and the type is discarded.
    const size_t n = strnlen(text, 17);
    if (n == 0 || n > 16) return CFG_INVALID_LENGTH;
    uint8_t type = 0;
    return ListIdAndTypeByName(text, list, &type);
}

}  // namespace

void DhcpLanRowInit(cDhcpSubnet& row) {
    std::memset(&row, 0, sizeof row);
    // Clear and InitOutIp run after the zero fill and give the network, relay server and local
    // address their own empty or default forms.
    row.net.Clear();
    row.relayServer.Clear();
    // Default and maximum lease start equal, which the maximum-lease check (maximum not below
    // default) accepts.
    row.defaultLease = kDefaultLease;
    row.maxLease = kDefaultLease;
    row.maxHops = kDefaultMaxHops;
    row.localIp.InitOutIp();
}

// Checks one column value as the row would hold it after the write; the maximum lease is the
// exception and is compared with the stored default lease.
int DhcpLanCheckParam(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (row == 0 || row > kDhcpLastLan) return CFG_INVALID_INDEX;
    const CConfParamDesc* d = FindDesc(id);
    if (!d) return CFG_INVALID_PARAM_ID;
    if (length > d->length) return CFG_INVALID_LENGTH;
    CTabConfBlock* table = TabGet(kDhcpLanTable);
    cDhcpSubnet stored;
    // The table itself is needed below for DeleteRowOf and OnRowChanged.
    if (!table || !ReadRow(row, &stored)) return CFG_TABLE_NOT_PRESENT;
    // next is the stored row with this column replaced, so the network and pool checks see the
    // other columns as they are stored.
    const cDhcpSubnet next = Composed(stored, id, data, length);
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    uint32_t other = 0;
    switch (id) {
    case kDhcpLanUsed:
        if (v > 1) return CFG_INVALID_VALUE;
        // Clearing used on a used row releases its list references and resets the row right here,
        // then tells the store; that result is returned in place of a plain check result.
        if (v == 0 && stored.used == 1) {
            const CfgError r = DeleteRowOf(*table, row);
            table->OnRowChanged(row);
            return r;
        }
        return CFG_SUCCESS;
    case kDhcpLanName: return DhcpCheckCounted(data, length, kNameMax);
    case kDhcpLanNet: {
        const int r = CheckNet(next, &other);
        if (r != CFG_SUCCESS) return r;
        // A network already held by another used row gives kDhcpLanNetConflict.
        return SameNetworkRow(row, next.net) ? kDhcpLanNetConflict : CFG_SUCCESS;
    }
    case kDhcpLanProf: return v <= kDhcpLastProf ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kDhcpLanDefLease: return v >= kLeaseMin && v <= kLeaseMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kDhcpLanMaxLease:
        if (v < kLeaseMin || v > kLeaseMax) return CFG_OUT_OF_RANGE;
        // With the default lease at 36000, for example, a maximum of 3600 gives
        // CFG_CONFLICTING_VALUE.
        return v < stored.defaultLease ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case kDhcpLanArpChk:
    case kDhcpLanMode: return v <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kDhcpLanMaxHops: return v >= 1 && v <= kMaxHopsMax ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default:
        // The pool ids are consecutive, so pool1 maps to index 0 and pool5 to index 4.
        if (id >= kDhcpLanPool1 && id <= kDhcpLanPool5) return CheckPool(next, id - kDhcpLanPool1, &other);
        return CFG_SUCCESS;
    }
}

// Parses ids from name to local address into a zeroed scratch the size of a whole row, then copies
// exactly the column length to out; on failure, out and *length are left untouched.
int DhcpLanParseParam(uint16_t id, const char* text, void* out, uint32_t* length) {
    if (!text) return CFG_INVALID_VALUE;
    if (!out || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(id);
    if (!d || id < kDhcpLanName || id > kDhcpLanLocIpAdd) return CFG_INVALID_PARAM_ID;
    if (*length < d->length) return CFG_INVALID_LENGTH;
    uint8_t value[sizeof(cDhcpSubnet)] = {};
    int r = CFG_SUCCESS;
    switch (id) {
    case kDhcpLanName: r = ParseCountedName(text, value); break;
    case kDhcpLanNet: {
        cIpSubnetOrPort net{};
        net.Clear();
        uint32_t address = 0, mask = 0;
        uint16_t n = 0;
        // A return of 2 is taken as an address and mask; otherwise the text is tried as an IP
        // resource name.
        if (ValParseIPv4Prefix(text, &address, &mask) == 2) {
            net.address = address;
            net.mask = mask;
        } else if (ValParseIpResName(text, &n)) {
            net.SetIpPort(n);
        } else {
            r = CFG_INVALID_VALUE;
        }
        // The value is copied into the scratch even on failure, but only a success reaches out.
        std::memcpy(value, &net, sizeof net);
        break;
    }
    case kDhcpLanProf: {
        uint8_t n = 0;
        // "NONE" means no profile and is stored as 0.
        if (TxtEqualNoCase(text, "NONE")) n = 0;
        else if (!ValParseU8(text, &n)) r = CFG_INVALID_VALUE;
        else if (n > kDhcpLastProf) r = CFG_OUT_OF_RANGE;
        value[0] = n;
        break;
    }
    case kDhcpLanDefLease:
    case kDhcpLanMaxLease: {
        uint32_t n = 0;
        if (!ValParseU32(text, &n)) r = CFG_INVALID_VALUE;
        std::memcpy(value, &n, sizeof n);
        break;
    }
    case kDhcpLanArpChk: r = KwParseNoYes(text, value); break;
    case kDhcpLanMacFilter:
        // "#" leaves the value zero, meaning no MAC filter list.
        if (std::strcmp(text, "#") != 0) r = ParseListName(text, value);
        break;
    case kDhcpLanMode: r = DhcpModeParse(text, value); break;
    case kDhcpLanMaxHops:
        if (!ValParseU8(text, value)) r = CFG_INVALID_VALUE;
        break;
    case kDhcpLanServer: {
        cFlagAddr5 server{};
        r = server.Parse(text);
        std::memcpy(value, &server, sizeof server);
        break;
    }
    case kDhcpLanLocIpAdd: {
        cIpEndpoint e{};
        r = e.Parse(text);
        if (r == CFG_SUCCESS && !IsValidLocalAddress(e)) r = CFG_INVALID_VALUE;
        std::memcpy(value, &e, sizeof e);
        break;
    }
    // The remaining ids in the range are pool columns.
    default: {
        cDhcpPool pool{};
        r = DhcpPoolParse(text, &pool);
        std::memcpy(value, &pool, sizeof pool);
        break;
    }
    }
    if (r != CFG_SUCCESS) return r;
    std::memcpy(out, value, d->length);
    *length = d->length;
    return CFG_SUCCESS;
}

const char* DhcpLanParamKeyword(uint16_t id) {
    return TabParamKeyword(kDhcpSubnetParams, std::size(kDhcpSubnetParams), id);
}

uint16_t DhcpLanParamOffset(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    return d ? d->offset : 0;
}

uint16_t DhcpLanParamLength(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    return d ? d->length : 0;
}

uint16_t DhcpLanParamId(const char* keyword) {
    return TabParamIdByKeyword(kDhcpSubnetParams, std::size(kDhcpSubnetParams), keyword);
}

// Adds a row by setting used to 1 through the store; a row that already exists gives
// CFG_INVALID_INDEX.
int DhcpLanAdd(uint32_t row) {
    if (!TabExists(kDhcpLanTable)) return CFG_TABLE_NOT_PRESENT;
    if (TabRowExists(kDhcpLanTable, row)) return CFG_INVALID_INDEX;
    uint8_t used = 1;
    uint32_t length = sizeof used;
    return TabSetParam(kDhcpLanTable, row, kDhcpLanUsed, &used, &length);
}

// Setting used to 0 through the store reaches DhcpLanCheckParam, which gives back the row's list
// references and resets the row.
int DhcpLanDelete(uint32_t row) {
    if (!TabExists(kDhcpLanTable)) return CFG_TABLE_NOT_PRESENT;
    if (!TabRowExists(kDhcpLanTable, row)) return CFG_INVALID_INDEX;
    uint8_t used = 0;
    uint32_t length = sizeof used;
    return TabSetParam(kDhcpLanTable, row, kDhcpLanUsed, &used, &length);
}

// Looks for a row whose network bytes equal net exactly, so every byte of the entry must match; a
// read error ends the search with that error.
int DhcpLanFindNet(const cIpSubnetOrPort& net, uint32_t* row) {
    if (!TabExists(kDhcpLanTable)) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t r = 1; r <= kDhcpLastLan; ++r) {
        if (!TabRowExists(kDhcpLanTable, r)) continue;
        cIpSubnetOrPort stored{};
        uint32_t length = sizeof stored;
        const int rc = TabGetParam(kDhcpLanTable, r, kDhcpLanNet, &stored, &length);
        if (rc != CFG_SUCCESS) return rc;
        if (std::memcmp(&stored, &net, sizeof net) == 0) {
            *row = r;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_INDEX;
}

// Adds net in the first free row. A byte-equal network already present gives CFG_INVALID_INDEX,
// and no free row gives CFG_TABLE_FULL.
int DhcpLanAddNet(const cIpSubnetOrPort& net, uint32_t* row) {
    if (!TabExists(kDhcpLanTable)) return CFG_TABLE_NOT_PRESENT;
    if (!DhcpLanNetIsValid(net)) return CFG_INVALID_VALUE;
    uint32_t found = 0;
    if (DhcpLanFindNet(net, &found) == CFG_SUCCESS) return CFG_INVALID_INDEX;
    for (uint32_t r = 1; r <= kDhcpLastLan; ++r) {
        if (TabRowExists(kDhcpLanTable, r)) continue;
        int rc = DhcpLanAdd(r);
        if (rc != CFG_SUCCESS) return rc;
        cIpSubnetOrPort value = net;
        uint32_t length = sizeof value;
        rc = TabSetParam(kDhcpLanTable, r, kDhcpLanNet, &value, &length);
        // If the network is refused, the new row is deleted again, so no empty row is left behind.
        if (rc != CFG_SUCCESS) {
            DhcpLanDelete(r);
            return rc;
        }
        *row = r;
        return CFG_SUCCESS;
    }
    return CFG_TABLE_FULL;
}

// Replaces a used row with record after checking each changed column against the stored row;
// column and other may be null. The first failing column goes to *column, and for network or pool
// conflicts *other names the clashing pool or row.
int DhcpLanUpdate(uint32_t row, const cDhcpSubnet& record, uint16_t* column, uint32_t* other) {
    uint16_t unusedColumn = 0;
    uint32_t unusedOther = 0;
    if (!column) column = &unusedColumn;
    if (!other) other = &unusedOther;
    *column = 0;
    *other = 0;
    if (!TabExists(kDhcpLanTable)) return CFG_TABLE_NOT_PRESENT;
    cDhcpSubnet stored;
    if (row == 0 || row > kDhcpLastLan || !ReadRow(row, &stored) || stored.used != 1) return CFG_INVALID_INDEX;
    cDhcpSubnet next = record;
    // used is taken from the stored row, so this call never adds or removes a row.
    next.used = stored.used;
    auto fail = [&](uint16_t c, int code) {
        *column = c;
        return code;
    };
    // Compares one column of the new and stored rows byte by byte at its descriptor offset.
    auto changed = [&](uint16_t id) {
        const CConfParamDesc* d = FindDesc(id);
        return std::memcmp(reinterpret_cast<const uint8_t*>(&next) + d->offset,
                           reinterpret_cast<const uint8_t*>(&stored) + d->offset, d->length) != 0;
    };

    if (changed(kDhcpLanMode) && next.mode > 1) return fail(kDhcpLanMode, CFG_OUT_OF_RANGE);
    // In relay mode no column from pool 1 through ARP check may change, and the highest changed id
    // is reported; in server mode the hop, server and local address columns may not change.
    if (next.mode == kModeRelay) {
        uint16_t last = 0;
        for (uint16_t id = kDhcpLanPool1; id <= kDhcpLanArpChk; ++id)
            if (changed(id)) last = id;
        if (last) return fail(last, CFG_INVALID_PARAM_ID);
    } else {
        for (uint16_t id : {kDhcpLanMaxHops, kDhcpLanServer, kDhcpLanLocIpAdd})
            if (changed(id)) return fail(id, CFG_INVALID_PARAM_ID);
    }
    if (changed(kDhcpLanName)) {
        const int r = DhcpCheckCounted(next.name, sizeof next.name, kNameMax);
        if (r != CFG_SUCCESS) return fail(kDhcpLanName, r);
    }
    if (changed(kDhcpLanNet)) {
        int r = CheckNet(next, other);
        // A network that passes CheckNet is then checked against the other rows, and *other gets
        // the matching row.
        if (r == CFG_SUCCESS && (*other = SameNetworkRow(row, next.net)) != 0) r = kDhcpLanNetConflict;
        if (r != CFG_SUCCESS) return fail(kDhcpLanNet, r);
    }
    if (changed(kDhcpLanMacFilter) && next.macFilter != 0) {
        // A MAC filter list needs an id of 1..250 and an item type of kListMac, kListRu or
        // kListMr.
        const int r = next.macFilter > kMaxListId ? CFG_INVALID_VALUE
                                                  : CheckListType(next.macFilter, {kListMac, kListRu, kListMr});
        if (r != CFG_SUCCESS) return fail(kDhcpLanMacFilter, r);
    }
    for (uint32_t k = 0; k < kDhcpPoolCount; ++k) {
        const uint16_t id = static_cast<uint16_t>(kDhcpLanPool1 + k);
        if (!changed(id)) continue;
        int r = CheckPool(next, k, other);
        if (r == kDhcpNetPoolConflict) r = kDhcpPoolNetConflict;
        if (r != CFG_SUCCESS) return fail(id, r);
    }
    if (changed(kDhcpLanProf) && next.profile > kDhcpLastProf) return fail(kDhcpLanProf, CFG_INVALID_VALUE);
    if (changed(kDhcpLanDefLease) && (next.defaultLease < kLeaseMin || next.defaultLease > kLeaseMax))
        return fail(kDhcpLanDefLease, CFG_OUT_OF_RANGE);
    if (changed(kDhcpLanMaxLease)) {
        if (next.maxLease < kLeaseMin || next.maxLease > kLeaseMax) return fail(kDhcpLanMaxLease, CFG_OUT_OF_RANGE);
        // The maximum is compared with the new default lease, so both may change together; for
        // example, default 7200 with maximum 7200 passes.
        if (next.maxLease < next.defaultLease) return fail(kDhcpLanMaxLease, CFG_CONFLICTING_VALUE);
    }
    if (changed(kDhcpLanArpChk) && next.arpCheck > 1) return fail(kDhcpLanArpChk, CFG_OUT_OF_RANGE);
    if (changed(kDhcpLanMaxHops) && (next.maxHops < 1 || next.maxHops > kMaxHopsMax))
        return fail(kDhcpLanMaxHops, CFG_OUT_OF_RANGE);
    if (changed(kDhcpLanServer)) {
        const cFlagAddr5& s = next.relayServer;
        // The relay server names a list or an address, never both, and the list id may not exceed
        // 250.
        if (s.list > kMaxListId || !ValIsUnicastIPv4(s.address) || (s.list != 0 && s.address != 0))
            return fail(kDhcpLanServer, CFG_OUT_OF_RANGE);
        // The list type is checked only when the list changes to a non-zero one.
        if (s.list != 0 && s.list != stored.relayServer.list) {
            const int r = CheckListType(s.list, {kListIp});
            if (r != CFG_SUCCESS) return fail(kDhcpLanServer, r);
        }
    }
    if (changed(kDhcpLanLocIpAdd) && !IsValidLocalAddress(next.localIp))
        return fail(kDhcpLanLocIpAdd, CFG_OUT_OF_RANGE);

    // References follow the new row; a failure gives back what was taken.
    const bool filterMoves = next.macFilter != stored.macFilter;
    const bool serverMoves = next.relayServer.list != stored.relayServer.list;
    if (filterMoves) {
        const int r = MoveListRef(stored.macFilter, next.macFilter);
        if (r != CFG_SUCCESS) return fail(kDhcpLanMacFilter, r);
    }
    if (serverMoves) {
        const int r = MoveListRef(stored.relayServer.list, next.relayServer.list);
        if (r != CFG_SUCCESS) {
            // A failed server move undoes the filter move made just before it.
            if (filterMoves) MoveListRef(next.macFilter, stored.macFilter);
            return fail(kDhcpLanServer, r);
        }
    }
    const int r = TabSetRecord(kDhcpLanTable, row, &next, sizeof next);
    // If the store refuses the record, both reference moves are undone, server first.
    if (r != CFG_SUCCESS) {
        if (serverMoves) MoveListRef(next.relayServer.list, stored.relayServer.list);
        if (filterMoves) MoveListRef(next.macFilter, stored.macFilter);
    }
    return r;
}

// The first byte acts as the used flag, so a row already marked 1 gives kDhcpRecordExists.
int DhcpLanSetRow(uint32_t row, const cDhcpSubnet& record) {
    CTabConfBlock* table = TabGet(kDhcpLanTable);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (row == 0 || row > kDhcpLastLan) return CFG_INVALID_INDEX;
    uint8_t* r = table->GetRow(row);
    if (!r) return CFG_INVALID_INDEX;
    if (r[0] == 1) return kDhcpRecordExists;
    std::memcpy(r, &record, sizeof record);
    // The row stays marked unused while its columns are checked, so lookups that look only at used
    // rows skip it until every check passes.
    r[0] = 0;
    for (uint16_t id = kDhcpLanName; id <= kDhcpLanLocIpAdd; ++id) {
        const CConfParamDesc* d = FindDesc(id);
        // DhcpLanCheckParam reads the row back, so each check sees the new record in place; the
        // first failure resets the row and is returned.
        const int c = DhcpLanCheckParam(row, id, r + d->offset, d->length);
        if (c != CFG_SUCCESS) {
            cDhcpSubnet blank;
            DhcpLanRowInit(blank);
            std::memcpy(r, &blank, sizeof blank);
            return c;
        }
    }
    r[0] = 1;
    table->OnRowChanged(row);
    return CFG_SUCCESS;
}

// Only the first free row is tried, and its result, failure included, is returned without trying
// later rows.
int DhcpLanAddRow(const cDhcpSubnet& record, uint32_t* row) {
    if (!TabExists(kDhcpLanTable)) return CFG_TABLE_NOT_PRESENT;
    for (uint32_t r = 1; r <= kDhcpLastLan; ++r) {
        if (TabRowExists(kDhcpLanTable, r)) continue;
        const int rc = DhcpLanSetRow(r, record);
        if (rc == CFG_SUCCESS && row) *row = r;
        return rc;
    }
    return CFG_TABLE_FULL;
}

// Must run before the store uses the sub-net table's hooks.
void DhcpLanRegisterHooks() { TabRegisterClassHooks(kDhcpLanTable, &kLanHooks); }
