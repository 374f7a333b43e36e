// The IP port table (4109): one row per resource Ip-N, its defaults, its
// loads with their normalisation and reconciliation, its list references and
// the functions by which the rest of the program reads it.
#include <cstring>

#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ipsh.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/nat_alias.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/vrrp_routers.h"
#include "ip/routing/ospf_areas.h"
#include "ip/routing/route_services.h"
#include "lists/list_service.h"

namespace {

// Column numbers of the table that the service functions below read or write through the table
// manager.
constexpr uint16_t kColUsed = 1;
constexpr uint16_t kColType = 5;
constexpr uint16_t kColLanres = 7;
constexpr uint16_t kColIpadd = 11;
constexpr uint16_t kColLanresPt = 29;
// Parameters of the router, not of a port: 22 holds the router id and 23 the router's NAT zone,
// which IpPortReconcile copies from a port.
constexpr uint16_t kRouterIdParam = 22;
constexpr uint16_t kRouterNatParam = 23;
// Smallest fragment size a row may keep; loads raise anything below it to this value.
constexpr uint16_t kFragSizeMin = 256;
constexpr uint16_t kMru = 1500;
constexpr uint8_t kEncRawIp = 1;

// Null when the manager has no table 4109 or holds it as another kind of block.
CTabConfClass* IpTable() { return dynamic_cast<CTabConfClass*>(TabGet(kIpPortTable)); }

// ---- Defaults ----

CfgError IpPortDefaults(CTabConfClass& table, uint32_t row) {
    // IpPortRow is null when the row is out of range or the table's record size differs from
    // cIpPortRecord.
    cIpPortRecord* port = IpPortRow(table, row);
    if (!port) return CFG_INVALID_INDEX;
    IpPortWriteDefaults(*port);
    // Tells the table the row changed after the whole record was rewritten in place.
    table.OnRowChanged(row);
    return CFG_SUCCESS;
}

// ---- Loads ----

// Corrections of a row image as it comes from the file.
void NormaliseRow(cIpPortRecord& p) {
    // The pass-through port and its ethertype only apply to LAN-PT rows, so every other type has
    // them cleared.
    if (p.ifType != kIfLanPt) {
        p.lanresPt = kIpPortNone;
        p.ethertypePt = 0;
    }
    // A stored FQDN of a lone "#" is turned into an empty name.
    if (strnlen(p.ddnsFqdn, sizeof p.ddnsFqdn) == 1 && p.ddnsFqdn[0] == '#')
        std::memset(p.ddnsFqdn, 0, sizeof p.ddnsFqdn);
    // A filter on the REMOTE side (trfaSide 1) cannot use LOCALNET, so it is widened to ANY.
    if (p.trfaSide == 1 && p.trfaIpadd.kind == cTrfaAddrFilter::kLocalNet) p.trfaIpadd.kind = cTrfaAddrFilter::kAny;
    if (p.linkFragsize < kFragSizeMin) p.linkFragsize = kFragSizeMin;
    // The MRU is not configurable: any stored value is replaced by 1500.
    if (p.mru != kMru) p.mru = kMru;
    // Encodings no longer offered.
    if (p.linkEnc >= 2 && p.linkEnc <= 4) {
        // Link encodings 2..4 are no longer offered and become RAW-IP with fragmentation off at
        // the minimum size, so the row stays consistent.
        p.linkEnc = kEncRawIp;
        p.linkFrag = 0;
        p.linkFragsize = kFragSizeMin;
    }
    // Overhead encapsulations 3..5 have no entry in the overhead code table, so they become 1
    // (RAW-IP).
    if (p.splOverhead.encapsulation >= 3 && p.splOverhead.encapsulation <= 5) p.splOverhead.encapsulation = 1;
    // Reserved fields are zeroed so old images cannot carry stray bytes into them.
    p.reserved4 = 0;
    std::memset(p.reserved8, 0, sizeof p.reserved8);
    p.reserved10 = 0;
    p.reserved16 = 0;
    p.reserved57 = 0;
    std::memset(p.reserved94, 0, sizeof p.reserved94);
}

// Copies one stored record into a row and corrects it; a shorter record
// leaves the rest of the row as it was.
void LoadRow(CTabConfClass& table, uint32_t row, const uint8_t* data, uint32_t recordSize) {
    // An unreachable row is skipped silently, so a load still goes on with the next record.
    cIpPortRecord* port = IpPortRow(table, row);
    if (!port) return;
    // Copies the smaller of the stored and current record sizes: a longer stored record loses its
    // extra bytes and a shorter one keeps the current tail.
    std::memcpy(port, data, recordSize < sizeof *port ? recordSize : sizeof *port);
    NormaliseRow(*port);
}

// A chunked load: *position is the next row to fill and is carried between calls; *length returns
// the bytes consumed.
CfgError IpPortLoadRows(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                        uint32_t* length) {
    if (!position || !data || !length) return CFG_INVALID_POINTER;
    // At least one whole record is required.
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    // A trailing partial record is ignored, e.g. length 1000 with recordSize 300 loads 3 rows and
    // reports 900 bytes.
    const uint32_t count = *length / recordSize;
    const uint32_t capacity = table.GetCapacity();
    // Written as a subtraction so position + count cannot overflow; a chunk that would run past
    // the table is refused whole.
    if (*position > capacity || count > capacity - *position) return CFG_INVALID_LENGTH;
    for (uint32_t i = 0; i < count; ++i)
        LoadRow(table, *position + i, data + static_cast<size_t>(i) * recordSize, recordSize);
    const uint32_t next = *position + count;
    *length = count * recordSize;
    // Until the last row is filled the cursor advances and the load is not finished.
    if (next < capacity) {
        *position = next;
        return CFG_SUCCESS;
    }
    *position = 0;
    return table.AfterLoad();
}

// An image of fewer rows than the table is read as far as it goes; the
// other rows get their defaults.
CfgError IpPortLoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = length / recordSize;
    const uint32_t capacity = table.GetCapacity();
    if (count > capacity) return CFG_INVALID_LENGTH;
    for (uint32_t row = 0; row < capacity; ++row) {
        if (row < count) {
            LoadRow(table, row, data + static_cast<size_t>(row) * recordSize, recordSize);
        } else if (cIpPortRecord* port = IpPortRow(table, row)) {
            IpPortWriteDefaults(*port);
        }
    }
    return table.AfterLoad();
}

// The router's zone follows the port that holds the router id, and a
// virtual port's IPSEC follows its primary port.
CfgError IpPortReconcile(CTabConfClass& table) {
    // The router id is read as a 4-byte parameter; 0 means no id is set and the zone is left
    // unchanged.
    uint32_t routerId = 0;
    uint32_t length = sizeof routerId;
    if (PortGetIpRouterParam(kRouterIdParam, &routerId, &length) == CFG_SUCCESS && routerId != 0) {
        for (uint32_t row = 1; row <= kIpPortLastRow; ++row) {
            const cIpPortRecord* port = IpPortRow(table, row);
            // Only the first used and active row with the router id as its address is taken.
            if (!port || port->used != 1 || port->active != 1 || port->ipadd != routerId) continue;
            const cIpPortRecord* source = port;
            if (port->ifType == kIfVirtual) {
                // A virtual row takes its zone from the primary row named in pIp, which must
                // itself be used and active.
                source = IpIsRowNumber(port->pIp) ? IpPortRow(table, port->pIp) : nullptr;
                if (source && (source->used != 1 || source->active != 1)) source = nullptr;
            }
            if (source) {
                uint8_t zone = source->nat;
                length = sizeof zone;
                // The result of the write is not checked; reconciliation always reports success.
                PortSetIpRouterParam(kRouterNatParam, &zone, &length);
            }
            // Stops at the first match even when its primary could not be used, so no later row is
            // tried.
            break;
        }
    }
    // Each used non-virtual row pushes its IPSEC setting to every used virtual row whose pIp is
    // its row number; this scans 999 × 999 rows.
    for (uint32_t row = 1; row <= kIpPortLastRow; ++row) {
        const cIpPortRecord* primary = IpPortRow(table, row);
        if (!primary || primary->used != 1 || primary->ifType == kIfVirtual) continue;
        for (uint32_t other = 1; other <= kIpPortLastRow; ++other) {
            cIpPortRecord* port = IpPortRow(table, other);
            if (port && port->used == 1 && port->ifType == kIfVirtual && port->pIp == row) port->ipsec = primary->ipsec;
        }
    }
    return CFG_SUCCESS;
}

// ---- Rows and list references ----

CfgError IpPortDeleteRow(CTabConfClass& table, uint32_t row) {
    cIpPortRecord* port = IpPortRow(table, row);
    if (!port) return CFG_INVALID_INDEX;
    // The traffic-analysis list is released before the row is reset, since the reset drops its id.
    if (port->trfaIpadd.list != 0) ListRelease(port->trfaIpadd.list);
    // The result is the reset's; the release's result is not checked.
    return table.SetRowDefaults(row);
}

// A list whose release fails keeps its id in the row.
CfgError IpPortDeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < table.GetCapacity(); ++row) {
        cIpPortRecord* port = IpPortRow(table, row);
        // Only used rows release their list, and the id is cleared only after a successful
        // release.
        if (port && port->used == 1 && port->trfaIpadd.list != 0 && ListRelease(port->trfaIpadd.list) == CFG_SUCCESS)
            port->trfaIpadd.list = 0;
    }
    return CFG_SUCCESS;
}

bool IpPortRowListed(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cIpPortRecord* port = IpPortRow(table, row);
    // List id 0 never matches, so rows without a list are never reported as users.
    return listId != 0 && port && port->used == 1 && port->trfaIpadd.list == listId;
}

CfgError IpPortValidate(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Row 0 and rows beyond 999 are refused before any column check runs.
    if (!IpIsRowNumber(row)) return CFG_INVALID_INDEX;
    return IpPortCheckSetParam(table, row, paramId, data, length);
}

// Built once at compile time; hooks left unset stay null.
constexpr CTabClassHooks kIpPortHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = IpPortValidate;
    hooks.setRowDefaults = IpPortDefaults;
    hooks.deleteRow = IpPortDeleteRow;
    hooks.deleteAllRows = IpPortDeleteAllRows;
    hooks.rowUsesList = IpPortRowListed;
    hooks.loadRows = IpPortLoadRows;
    hooks.loadAllRows = IpPortLoadAllRows;
    hooks.afterLoad = IpPortReconcile;
    return hooks;
}();

// The row of a function's argument: 10 without the table, 12 outside 1..999.
CfgError CheckRow(uint32_t row) {
    // A missing table is reported before the row range, so both errors never mix.
    if (!TabExists(kIpPortTable)) return CFG_TABLE_NOT_PRESENT;
    return IpIsRowNumber(row) ? CFG_SUCCESS : CFG_INVALID_INDEX;
}

// A column of up to four bytes of a row 1..999; the neutral value when it
// cannot be read.
uint32_t ReadColumn(uint32_t row, uint16_t column, uint32_t width, uint32_t neutral) {
    // Columns wider than four bytes cannot be read here.
    uint8_t bytes[4] = {};
    uint32_t length = sizeof bytes;
    // The stored width must match exactly; e.g. asking for a 2-byte column that returns 1 byte
    // gives the neutral value.
    if (!IpIsRowNumber(row) || TabGetParam(kIpPortTable, row, column, bytes, &length) != CFG_SUCCESS ||
        length != width)
        return neutral;
    uint32_t value = 0;
    // The width bytes fill value's first bytes and the rest stay 0.
    std::memcpy(&value, bytes, width);
    return value;
}

CfgError SetUsed(uint32_t row, uint8_t used) {
    uint32_t length = sizeof used;
    // Goes through the manager's setter rather than writing the record directly.
    return TabSetParam(kIpPortTable, row, kColUsed, &used, &length);
}

}  // namespace

// ---- Shared with the checks ----

cIpPortRecord* IpPortRow(CTabConfClass& table, uint32_t row) {
    // Guards the cast: a table whose record size differs from cIpPortRecord yields null for every
    // row.
    if (table.GetRecordSize() != sizeof(cIpPortRecord)) return nullptr;
    return reinterpret_cast<cIpPortRecord*>(table.GetRow(row));
}

cIpPortRecord* IpPortRow(uint32_t row) {
    CTabConfClass* table = IpTable();
    return table ? IpPortRow(*table, row) : nullptr;
}

cIpPortRecord* IpPortUsedRow(uint32_t row) {
    // Rows outside 1..999 never reach the table.
    cIpPortRecord* port = IpIsRowNumber(row) ? IpPortRow(row) : nullptr;
    return port && port->used == 1 ? port : nullptr;
}

void IpPortWriteDefaults(cIpPortRecord& p) {
    // Value-initialises the record so every field not set below is 0.
    p = cIpPortRecord{};
    // A new row is active, of type LINK with RAW-IP, without a LAN port, pass-through port or
    // primary, with a host mask and an untagged VLAN.
    p.active = 1;
    p.opstate = 2;
    p.ifType = kIfLink;
    p.linkEnc = kEncRawIp;
    p.lanres = kIpPortNone;
    p.mtu = 1500;
    p.mask = kIpMaskHost;
    p.redis = 1;
    p.ripmetric = 1;
    p.ripsend = 1;
    p.riprecv = 2;
    p.ripnu = 1;
    p.linkFragsize = kFragSizeMin;
    p.outqueue = 1;
    p.outsp = 128;
    p.outspHigh = 128;
    p.lanresPt = kIpPortNone;
    p.pIp = kIpPortNone;
    p.oarea = 0xFFFFFFFF;
    p.oremRid = 0xFFFFFFFF;
    p.orxmt = 5;
    p.otrdel = 1;
    p.ohello = 10;
    p.odead = 60;
    p.onettype = 2;
    p.ocost = 1;
    p.trfaIpadd.kind = cTrfaAddrFilter::kLocalNet;
    p.outspTout = 20;
    p.inqueue = 1;
    p.mru = kMru;
    p.insp = 128;
    p.inspHigh = 128;
    p.inspTout = 20;
    p.pLoc = 0xFFFFFFFF;
    p.pTout = 5000;
    p.pTry = 5;
    p.pDlyUp = 10;
    p.pDlyDn = 3;
    p.pThrUp = 70;
    p.pThrDn = 30;
    p.pBurst = 1;
    p.pBurstDly = 100;
    p.dhcpGwAd = 2;
    p.outbuf = 250;
    p.arpRenewalTime = 120;
    p.vlanId = kVlanUntagged;
    p.prioIpLow = 1;
    p.prioIpHigh = 5;
}

// ---- Service functions ----

void IpRegisterTableHooks() {
    // Registers this table's hooks first, then the hooks of the related routing tables.
    TabRegisterClassHooks(kIpPortTable, &kIpPortHooks);
    IpOspfRegisterTableHooks();
    IpVrrpRegisterTableHooks();
    IpBanRegisterTableHooks();
    IpAclRegisterTableHooks();
    NatAliasRegisterHooks();
    IpMonRegisterTableHooks();
    IpShRegisterTableHooks();
}

int IpPortCreate(uint32_t row) {
    CfgError result = CheckRow(row);
    // The row is reset to its defaults before it is marked used; a failing reset leaves it unused.
    if (result == CFG_SUCCESS) result = TabResetRow(kIpPortTable, row);
    return result == CFG_SUCCESS ? SetUsed(row, 1) : result;
}

int IpPortClearState(uint32_t row) {
    // Marks the row unused without resetting its other columns.
    const CfgError result = CheckRow(row);
    return result == CFG_SUCCESS ? SetUsed(row, 0) : result;
}

// 0 when the type cannot be read, which no interface type uses.
uint8_t IpPortLowerKind(uint32_t row) { return static_cast<uint8_t>(ReadColumn(row, kColType, 1, 0)); }

// Returns kIpPortNone when the LAN port cannot be read, the same value a row without a port holds.
uint16_t IpPortLowerPort(uint32_t row) { return static_cast<uint16_t>(ReadColumn(row, kColLanres, 2, kIpPortNone)); }

uint16_t IpPortPassthroughPort(uint32_t row) {
    return static_cast<uint16_t>(ReadColumn(row, kColLanresPt, 2, kIpPortNone));
}

bool IpPortGetAddress(uint32_t row, uint32_t* address) {
    // The address is read as stored, so DHCP or RETRIEVE sentinels come back unchanged.
    if (!address || !IpIsRowNumber(row)) return false;
    uint32_t length = sizeof *address;
    return TabGetParam(kIpPortTable, row, kColIpadd, address, &length) == CFG_SUCCESS;
}

bool IpPortGetNetwork(uint32_t row, uint32_t* network, uint32_t* mask) {
    const cIpPortRecord* port = IpPortUsedRow(row);
    // Address 0 and the RETRIEVE sentinel count as unknown; both outputs are then 0.
    const bool known = port && port->ipadd != 0 && port->ipadd != kIpAddrRetrieve;
    // E.g. address 0xC0A80105 with mask 0xFFFFFF00 gives network 0xC0A80100.
    if (network) *network = known ? port->ipadd & port->mask : 0;
    if (mask) *mask = known ? port->mask : 0;
    return known;
}

bool IpPortIsModified(uint32_t row) { return IpIsRowNumber(row) && TabIsRowModified(kIpPortTable, row); }

bool IpPortUsesList(uint32_t row, uint32_t listId) {
    CTabConfBlock* table = TabGet(kIpPortTable);
    // The row is not range-checked here; the table's own test decides.
    return table && table->RowUsesList(row, listId);
}

void IpPortMarkModified(uint32_t row) {
    CTabConfBlock* table = TabGet(kIpPortTable);
    // Marks the row changed without touching its record.
    if (table && IpIsRowNumber(row)) table->OnRowChanged(row);
}

// The address of the lowest-numbered used row that holds a real address.
uint32_t IpPortFirstAddress() {
    for (uint32_t row = 1; row <= kIpPortLastRow; ++row) {
        const cIpPortRecord* port = IpPortUsedRow(row);
        if (!port) continue;
        const uint32_t a = port->ipadd;
        if (a != 0 && a != 0x7F000001 && a != kIpAddrRetrieve && a != kIpAddrDhcp) return a;
    }
    return 0;
}

// Several subtypes (4, 8, 9) share the LINK type; unknown subtypes give 0.
uint8_t IpSubtypeInterfaceType(uint32_t subtype) {
    switch (subtype) {
    case 3: return kIfLan;
    case 4: case 8: case 9: return kIfLink;
    case 10: return kIfPpp;
    case 11: return kIfVirtual;
    case 12: return kIfLanPt;
    case 13: return kIfMipt2;
    default: return 0;
    }
}

// Subtypes without a class, such as 11, give an empty string rather than null.
const char* IpSubtypeClass(uint32_t subtype) {
    switch (subtype) {
    case 3: case 12: return "LAN";
    case 4: case 10: return "WAN";
    case 8: case 9: case 13: return "VPN";
    default: return "";
    }
}
