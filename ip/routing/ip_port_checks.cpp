// The set-time checks of the IP port table: accepted values by column, the
// address modes, the change of interface type, the overlap of port networks,
// virtual ports and their primary, and the router-id coupling of NAT zones.
#include <cstring>
#include <iterator>

#include "common/text/validators.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ospf_areas.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// Validates one column value about to be written to an IP port row and, as a side effect, adjusts
// other fields of the same record so that the row stays consistent. IpPortCheckSetParam snapshots
// the row, hands it to CheckColumn, which dispatches by column id to a helper or to the kRanges
// table, and marks the row changed when any byte differs afterwards. Helpers read the other rows
// through IpPortRow to find overlapping networks, a virtual port's primary and its virtual ports.
// Changes to an address or NAT zone are mirrored into the router parameters only when that address
// equals the configured router id.
constexpr CfgError kInvalidIfType = 82;
constexpr CfgError kAddressConflict = 188;
constexpr CfgError kDhcpGwAdConflict = 317;

constexpr uint16_t kRouterIdParam = 22;
constexpr uint16_t kRouterNatParam = 23;
constexpr uint32_t kMaxLowerPort = 2000;
constexpr uint8_t kSubtypeDsl = 4, kSubtypeMipt = 8, kSubtypeMiptBackup = 9;
constexpr uint8_t kZoneInside = 1, kZoneOutside = 2;
constexpr uint8_t kListTypeAddresses = 8, kListTypeRanges = 9;
constexpr uint8_t kMaxListId = 250;
constexpr uint8_t kNetBroadcast = 0, kNetPointToPoint = 2;

// Value ranges of the columns that only their own value decides.
struct cRange {
    // Column id that the entry applies to; kRanges lists each id once, and CheckRange stops at the
    // first match.
    uint16_t id;
    // Inclusive bounds, so for id 9 the values 64 and 1500 pass while 63 fails.
    uint32_t low;
    uint32_t high;
    // Error returned when the value falls outside the bounds.
    CfgError code;
};
constexpr cRange kRanges[] = {
    {2, 0, 1, CFG_INVALID_VALUE},          {3, 1, 2, CFG_INVALID_VALUE},
    {9, 64, 1500, CFG_OUT_OF_RANGE},       {14, 0, 2, CFG_INVALID_VALUE},
    {15, 0, 1, CFG_INVALID_VALUE},         {17, 0, 16, CFG_OUT_OF_RANGE},
    {18, 0, 3, CFG_INVALID_VALUE},         {19, 0, 3, CFG_INVALID_VALUE},
    {20, 0, 1, CFG_INVALID_VALUE},         {25, 0, 1, CFG_INVALID_VALUE},
    {26, 0, 2, CFG_OUT_OF_RANGE},          {27, 64, 1000000, CFG_OUT_OF_RANGE},
    {28, 64, 1000000, CFG_OUT_OF_RANGE},   {32, 0, 3, CFG_INVALID_VALUE},
    {36, 1, 150, CFG_OUT_OF_RANGE},        {37, 1, 30, CFG_OUT_OF_RANGE},
    {38, 1, 120, CFG_OUT_OF_RANGE},        {39, 1, 1200, CFG_OUT_OF_RANGE},
    {46, 1, 65535, CFG_OUT_OF_RANGE},      {47, 0, 1, CFG_INVALID_VALUE},
    {48, 0, 3, CFG_INVALID_VALUE},         {49, 0, 1000, CFG_INVALID_VALUE},
    {54, 1, 255, CFG_OUT_OF_RANGE},        {55, 0, 2, CFG_INVALID_VALUE},
    {56, 0, 1, CFG_INVALID_VALUE},         {60, 0, 3, CFG_OUT_OF_RANGE},
    {61, 64, 1000000, CFG_OUT_OF_RANGE},   {62, 64, 1000000, CFG_OUT_OF_RANGE},
    {63, 1, 255, CFG_OUT_OF_RANGE},        {65, 0, 1, CFG_INVALID_VALUE},
    {69, 100, 10000, CFG_OUT_OF_RANGE},    {70, 2, 50, CFG_OUT_OF_RANGE},
    {71, 1, 60, CFG_OUT_OF_RANGE},         {72, 1, 60, CFG_OUT_OF_RANGE},
    {73, 10, 100, CFG_OUT_OF_RANGE},       {75, 1, 10, CFG_OUT_OF_RANGE},
    {76, 0, 1000, CFG_OUT_OF_RANGE},       {81, 0, 1, CFG_INVALID_VALUE},
    {85, 1, 1000, CFG_OUT_OF_RANGE},       {86, 15, 65535, CFG_OUT_OF_RANGE},
    {87, 0, 4095, CFG_OUT_OF_RANGE},       {92, 0, 1000, CFG_OUT_OF_RANGE},
};

// Scans kRanges linearly. An id with no entry is accepted unchecked, so every column not handled
// in CheckColumn's switch and absent from the table takes any value.
CfgError CheckRange(uint16_t id, uint32_t value) {
    for (const cRange& r : kRanges)
        if (r.id == id) return value >= r.low && value <= r.high ? CFG_SUCCESS : r.code;
    return CFG_SUCCESS;
}

bool IsUnicast(uint32_t address) { return ValIsUnicastIPv4(address); }  // it takes 0
// True only for a concrete address, not for zero or the DHCP and retrieve markers.
bool IsAddress(uint32_t address) { return address != 0 && address != kIpAddrDhcp && address != kIpAddrRetrieve; }

// Hands a conflicting port back in the caller's value, within its length.
void ReportPort(void* data, const uint32_t* length, uint32_t row) {
    uint8_t bytes[4];
    std::memcpy(bytes, &row, sizeof bytes);
    std::memcpy(data, bytes, *length < sizeof bytes ? *length : sizeof bytes);
}

void Notify(CTabConfClass& table, uint32_t row) { table.OnRowChanged(row); }

// The first other used row whose network holds the address under the mask.
uint32_t FindOverlap(CTabConfClass& table, uint32_t skip, uint32_t network) {
    for (uint32_t row = 1; row <= kIpPortLastRow; ++row) {
        const cIpPortRecord* other = IpPortRow(table, row);
        if (row != skip && other && other->used == 1 && (other->ipadd & other->mask) == network) return row;
    }
    return 0;
}

// The interface type whose rules a port follows: a virtual port takes its
// primary's, along the chain of primaries. Zero when the chain ends without
// a primary or loops.
uint8_t RuleType(CTabConfClass& table, const cIpPortRecord& port) {
    const cIpPortRecord* p = &port;
    for (uint32_t step = 0; step <= kIpPortLastRow && p->ifType == kIfVirtual; ++step) {
        if (!IpIsRowNumber(p->pIp)) return 0;
        p = IpPortRow(table, p->pIp);
        if (!p) return 0;
    }
    return p->ifType == kIfVirtual ? 0 : p->ifType;
}

// Every used virtual port other than the row whose primary is the row.
template <typename Fn>
void ForVirtualsOf(CTabConfClass& table, uint32_t row, Fn fn) {
    for (uint32_t other = 1; other <= kIpPortLastRow; ++other) {
        cIpPortRecord* port = IpPortRow(table, other);
        if (other != row && port && port->used == 1 && port->ifType == kIfVirtual && port->pIp == row) {
            if (fn(other, *port)) return;
        }
    }
}

// Writes and notifies only the virtual rows whose value actually differs.
void CopyIpsecToVirtuals(CTabConfClass& table, uint32_t row, uint8_t value) {
    ForVirtualsOf(table, row, [&](uint32_t other, cIpPortRecord& port) {
        if (port.ipsec != value) {
            port.ipsec = value;
            Notify(table, other);
        }
        return false;
    });
}

// The order of the steps matters: the leaving-PPP reset runs before the entering-PPP settings, and
// the LAN block runs afterwards, so where the two touch the same field, such as neigh or redis,
// the later block's value wins.
void ChangeInterfaceType(cIpPortRecord& p, uint8_t from, uint8_t to) {
    if (from == kIfPpp) {
        p.mask = kIpMaskHost;
        p.neigh = 0;
    }
    if (to == kIfMipt2) p.splOverhead = cSplOverhead{};
    if (to != kIfLink) p.linkEnc = 1;
    if (to == kIfPpp) {
        p.ipadd = kIpAddrRetrieve;
        p.mask = kIpMaskHost;
        p.neigh = kIpAddrRetrieve;
        p.redis = 2;
        p.dhcpDns = 0;
        p.dhcpGw = 0;
    }
    // The lower port is checked against the new type through IpPortLowerFits and dropped when that
    // port's type is not allowed for it.
    if (!IpPortLowerFits(to, p.lanres)) p.lanres = kIpPortNone;
    // Leaving the virtual type breaks the link to the primary.
    if (from == kIfVirtual) p.pIp = kIpPortNone;
    p.ethertypePt = 0;
    // LAN defaults are applied only when entering a LAN type from a non-LAN one; a LAN-to-LAN
    // change keeps the OSPF and ARP settings.
    if (IpIsLanType(to) && !IpIsLanType(from)) {
        p.neigh = 0;
        p.onettype = kNetBroadcast;
        p.omaxNei = 5;
        p.redis = 2;
        p.dhcpGwAd = 2;
        p.arpRenewalTime = 120;
        p.vlanId = kVlanUntagged;
        p.prioArp = 0;
    } else if (!IpIsLanType(to)) {
        p.onettype = kNetPointToPoint;
        p.omaxNei = 0;
    }
    // The probe fields are taken from a freshly defaulted record, so a new virtual port never
    // inherits the old type's values.
    if (to == kIfVirtual) {
        cIpPortRecord defaults;
        IpPortWriteDefaults(defaults);
        p.stateDetect = defaults.stateDetect;
        p.pLoc = defaults.pLoc;
        p.pDst1 = defaults.pDst1;
        p.pDst2 = defaults.pDst2;
        p.pTout = defaults.pTout;
        p.pTry = defaults.pTry;
        p.pDlyUp = defaults.pDlyUp;
        p.pDlyDn = defaults.pDlyDn;
        p.pThrUp = defaults.pThrUp;
        p.pThrDn = defaults.pThrDn;
        p.pBurst = defaults.pBurst;
        p.pBurstDly = defaults.pBurstDly;
        p.pTtl = defaults.pTtl;
        p.pGw = defaults.pGw;
        p.dhcpDns = 0;
        p.dhcpGw = 0;
    }
}

CfgError CheckIpadd(CTabConfClass& table, uint32_t row, cIpPortRecord& p, uint32_t v, void* data,
                    const uint32_t* length) {
    // An unchanged address returns before any overlap test or router sync.
    if (v == p.ipadd) return CFG_SUCCESS;
    // DHCP mode is allowed only on LAN types and forces a host mask plus DHCP-learned DNS and
    // gateway.
    if (v == kIpAddrDhcp) {
        if (!IpIsLanType(p.ifType)) return CFG_OUT_OF_RANGE;
        p.ipadd = kIpAddrDhcp;
        p.mask = kIpMaskHost;
        p.dhcpDns = 1;
        p.dhcpGw = 1;
        return CFG_SUCCESS;
    }
    // Zero passes IsUnicast; the retrieve marker is allowed only on PPP ports.
    if (!IsUnicast(v) && !(p.ifType == kIfPpp && v == kIpAddrRetrieve)) return CFG_OUT_OF_RANGE;
    if (v != 0 && v != kIpAddrRetrieve) {
        if (const uint32_t other = FindOverlap(table, row, v & p.mask)) {
            ReportPort(data, length, other);
            return kAddressConflict;
        }
        p.ipadd = v;
        Notify(table, row);
        uint8_t zone = p.nat;
        // A virtual port uses its used primary's NAT zone for the router sync, because CheckNat
        // refuses a zone on virtual ports.
        if (p.ifType == kIfVirtual && IpIsRowNumber(p.pIp)) {
            if (const cIpPortRecord* primary = IpPortRow(table, p.pIp); primary && primary->used == 1)
                zone = primary->nat;
        }
        IpPortSyncRouterNat(v, zone);
    }
    if (p.ifType != kIfPpp && v != 0 && p.neigh != 0 && ((v & p.mask) != (p.neigh & p.mask) || p.neigh == v))
        p.neigh = 0;
    return CFG_SUCCESS;
}

CfgError CheckMask(CTabConfClass& table, uint32_t row, const cIpPortRecord& p, uint32_t v, void* data,
                   const uint32_t* length) {
    // Mask values numerically below 0x0F000000 are refused before contiguity is tested.
    if (v < 0x0F000000 || !ValIsContiguousMask(v)) return CFG_OUT_OF_RANGE;
    // The overlap test is only run when the port holds a concrete address; zero, DHCP and retrieve
    // skip it.
    if (IsAddress(p.ipadd)) {
        if (const uint32_t other = FindOverlap(table, row, p.ipadd & v)) {
            ReportPort(data, length, other);
            return CFG_CONFLICTING_VALUE;
        }
    }
    // Unlike CheckIpadd, the record is not repaired: a neighbour left outside the narrowed subnet
    // refuses the mask.
    if (p.ifType != kIfPpp && p.ipadd != 0 && p.ipadd != kIpAddrDhcp && p.neigh != 0 &&
        ((p.ipadd & v) != (p.neigh & v) || p.ipadd == p.neigh))
        return CFG_CONFLICTING_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckNeigh(cIpPortRecord& p, uint32_t v) {
    // LAN-type ports have no settable neighbour.
    if (IpIsLanType(p.ifType)) return CFG_INVALID_PARAM_ID;
    if (p.ifType == kIfPpp) {
        // On PPP the unset, user and retrieve markers force a host mask; any unicast neighbour is
        // accepted as is.
        if (v == 0 || v == kIpAddrUser || v == kIpAddrRetrieve) {
            p.mask = kIpMaskHost;
            return CFG_SUCCESS;
        }
        return IsUnicast(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    if (!IsUnicast(v)) return CFG_OUT_OF_RANGE;
    // Outside PPP the neighbour must share the address's subnet and differ from it, unless the
    // address is zero or DHCP.
    if (v != 0 && p.ipadd != 0 && p.ipadd != kIpAddrDhcp &&
        ((p.ipadd & p.mask) != (v & p.mask) || v == p.ipadd))
        return CFG_CONFLICTING_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckLinkFrag(uint32_t row, const cIpPortRecord& p, uint32_t v) {
    // Zero is accepted on any port; values 1 to 3 need a link port whose linkEnc is neither 5 nor
    // 6.
    if (v > 3) return CFG_INVALID_VALUE;
    if (v == 0) return CFG_SUCCESS;
    if (p.ifType != kIfLink || p.linkEnc == 5 || p.linkEnc == 6) return CFG_INVALID_PARAM_ID;
    uint8_t subtype = 0;
    // When the lookup fails, subtype stays 0, which accepts 1 and 2 and refuses 3.
    ResGetSubtype(kIpResourceType, static_cast<uint16_t>(row), &subtype);
    if (subtype == kSubtypeDsl) return CFG_OUT_OF_RANGE;
    if (v == 3 && subtype != kSubtypeMipt && subtype != kSubtypeMiptBackup) return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

CfgError CheckNat(CTabConfClass& table, uint32_t row, cIpPortRecord& p, uint32_t v) {
    if (v == p.nat) return CFG_SUCCESS;
    // Only the single-bit values 1, 2, 4 and 8, plus 0, are accepted as zones.
    if (!(v == 0 || v == 1 || v == 2 || v == 4 || v == 8)) return CFG_INVALID_VALUE;
    if (p.ifType == kIfVirtual) return CFG_INVALID_PARAM_ID;
    const uint8_t zone = static_cast<uint8_t>(v);
    // UPnP is cleared outside the inside and outside zones, matching the rule of column 64.
    if (zone != kZoneInside && zone != kZoneOutside) p.upnp = 0;
    p.nat = zone;
    Notify(table, row);
    // When the port's own address is not the router id, the first of its virtual ports whose
    // address is gets the zone; the callback's true ends the walk.
    if (!IpPortSyncRouterNat(p.ipadd, zone))
        ForVirtualsOf(table, row, [&](uint32_t, cIpPortRecord& port) { return IpPortSyncRouterNat(port.ipadd, zone); });
    return CFG_SUCCESS;
}

CfgError CheckPrimary(CTabConfClass& table, uint32_t row, cIpPortRecord& p, uint32_t v) {
    if (p.ifType != kIfVirtual) return CFG_INVALID_PARAM_ID;
    // The no-port value is accepted here without touching pIp.
    if (v == kIpPortNone) return CFG_SUCCESS;
    if (!IpIsRowNumber(v)) return CFG_OUT_OF_RANGE;
    if (v == p.pIp) return CFG_SUCCESS;
    if (v == row) return CFG_CONFLICTING_VALUE;
    const cIpPortRecord* primary = IpPortRow(table, v);
    // A missing or unused primary is accepted without copying its settings.
    if (!primary || primary->used != 1) return CFG_SUCCESS;
    // A virtual primary is refused only when active; an inactive one gets through.
    if (primary->active == 1) {
        if (primary->ifType == kIfVirtual) return kInvalidIfType;
        if (!IpIsLanType(primary->ifType)) {
            p.onettype = kNetPointToPoint;
            p.omaxNei = 0;
        }
    }
    // Linking copies the primary's IPsec flag and mirrors its NAT zone into the router when this
    // port's address is the router id.
    p.pIp = static_cast<uint16_t>(v);
    Notify(table, row);
    IpPortSyncRouterNat(p.ipadd, primary->nat);
    p.ipsec = primary->ipsec;
    return CFG_SUCCESS;
}

// A counted text {length; characters} of at most max characters, each a
// visible character.
CfgError CheckCountedText(const uint8_t* data, uint32_t length, uint32_t max) {
    // data[0] holds the count; {3,'a','b','c'} with length 4 passes, while the same bytes with
    // length 3 fail.
    if (length == 0) return CFG_INVALID_LENGTH;
    const uint32_t n = data[0];
    if (n > max || n + 1 > length) return CFG_INVALID_LENGTH;
    return ValIsGraphicBytes(data + 1, n) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

CfgError CheckFqdn(char* text, uint32_t length) {
    // The text may lack a terminator; strnlen stops at length.
    const size_t n = strnlen(text, length);
    if (n > 64) return CFG_INVALID_LENGTH;
    // Every character is checked before any is rewritten, so a refused name is left exactly as
    // given.
    for (size_t i = 0; i < n; ++i) {
        const char c = Lower(text[i]);
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return CFG_INVALID_VALUE;
    }
    // Stored lowercase, so "Host-1.Example" becomes "host-1.example".
    for (size_t i = 0; i < n; ++i) text[i] = Lower(text[i]);
    return CFG_SUCCESS;
}

CfgError CheckTypeText(char* text, uint32_t length) {
    const size_t n = strnlen(text, length);
    if (n > 4) return CFG_INVALID_LENGTH;
    // An empty text is accepted as is.
    if (n == 0) return CFG_SUCCESS;
    // Five bytes leave room for the terminator strcmp needs, since n is at most 4.
    char upper[5] = {};
    for (size_t i = 0; i < n; ++i) upper[i] = Upper(text[i]);
    for (const char* name : {"LAN", "WAN", "VPN", "VPNW"}) {
        if (std::strcmp(upper, name) == 0) {
            // A match is written back uppercase, so "vpnw" is stored as "VPNW".
            std::memcpy(text, upper, n);
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

CfgError CheckSplOverhead(const void* data, uint32_t length) {
    if (length != sizeof(cSplOverhead)) return CFG_INVALID_LENGTH;
    cSplOverhead v;
    std::memcpy(&v, data, sizeof v);
    // Both fields zero means no overhead; exactly one zero is refused.
    if (v.encapsulation == 0 && v.line == 0) return CFG_SUCCESS;
    if (v.encapsulation == 0 || v.line == 0) return CFG_INVALID_VALUE;
    constexpr uint8_t kEncapsulations[] = {1, 2, 6, 7, 8, 9, 10, 11, 12};
    bool known = false;
    for (uint8_t e : kEncapsulations) known = known || e == v.encapsulation;
    if (!known || v.line > 4) return CFG_OUT_OF_RANGE;
    return CFG_SUCCESS;
}

// The new filter is written back in its stored form. A list reference moves
// from the old list to the new one; when the old one cannot be released the
// reference just taken is given back and the value refused.
CfgError CheckTrfaFilter(cIpPortRecord& p, void* data, uint32_t length) {
    if (length != sizeof(cTrfaAddrFilter)) return CFG_INVALID_LENGTH;
    cTrfaAddrFilter v;
    std::memcpy(&v, data, sizeof v);
    // Each accepted kind has the fields it does not use zeroed before the value is written back.
    if (v.kind > cTrfaAddrFilter::kList) return CFG_INVALID_VALUE;
    // Local net is refused while trfaSide is 1.
    if (v.kind == cTrfaAddrFilter::kLocalNet && p.trfaSide == 1) return CFG_CONFLICTING_VALUE;
    if (v.kind == cTrfaAddrFilter::kAny || v.kind == cTrfaAddrFilter::kLocalNet) {
        v.first = v.last = 0;
        v.list = 0;
    } else if (v.kind == cTrfaAddrFilter::kRange) {
        v.list = 0;
        if (!IsUnicast(v.first) || !IsUnicast(v.last)) return CFG_OUT_OF_RANGE;
        if (v.last < v.first) return CFG_INVALID_VALUE;
    } else {
        v.first = v.last = 0;
        if (v.list < 1 || v.list > kMaxListId) return CFG_OUT_OF_RANGE;
        uint8_t itemType = 0;
        const int found = ListGetItemType(v.list, &itemType);
        if (found != CFG_SUCCESS) return found;
        // The list must exist and hold addresses or ranges.
        if (itemType != kListTypeAddresses && itemType != kListTypeRanges) return CFG_INVALID_LIST_TYPE;
    }
    const uint8_t old = p.trfaIpadd.list;
    if (v.list != old) {
        // The new reference is taken before the old is released, so a failed take leaves the old
        // reference untouched.
        if (v.list != 0) {
            const int taken = ListAddRef(v.list);
            if (taken != CFG_SUCCESS) return taken;
        }
        if (old != 0) {
            const int released = ListRelease(old);
            if (released != CFG_SUCCESS) {
                if (v.list != 0) ListRelease(v.list);
                return released;
            }
            p.trfaIpadd.list = 0;
        }
    }
    std::memcpy(data, &v, sizeof v);
    return CFG_SUCCESS;
}

CfgError CheckDhcpGwAd(CTabConfClass& table, uint32_t row, const cIpPortRecord& p, uint32_t v, void* data,
                       const uint32_t* length) {
    // The column exists only on LAN types.
    if (!IpIsLanType(p.ifType)) return CFG_INVALID_PARAM_ID;
    // Uniqueness is enforced only while this port itself learns its address and gateway by DHCP.
    if (v == p.dhcpGwAd || p.ipadd != kIpAddrDhcp || p.dhcpGw != 1) return CFG_SUCCESS;
    for (uint32_t other = 1; other <= kIpPortLastRow; ++other) {
        const cIpPortRecord* o = IpPortRow(table, other);
        // Only used, active rows other than this one are compared.
        if (other == row || !o || o->used != 1 || o->active != 1) continue;
        if (o->ipadd == kIpAddrDhcp && o->dhcpGw == 1 && o->dhcpGwAd == v) {
            ReportPort(data, length, other);
            return kDhcpGwAdConflict;
        }
    }
    return CFG_SUCCESS;
}

CfgError CheckColumn(CTabConfClass& table, uint32_t row, cIpPortRecord& p, uint16_t id, void* data,
                     uint32_t* length) {
    // Each scalar column is read once here; text and structure columns work on data directly.
    const uint32_t v = CConfPortBlock::ValueOf(data, *length);
    switch (id) {
    case 1:
        if (v > 1) return CFG_OUT_OF_RANGE;
        // Clearing used on a used row deletes it, and the deletion's result is returned.
        if (v == 0 && p.used != 0) return table.DeleteRow(row);
        return CFG_SUCCESS;
    case 5:
        if (v < kIfLan || v > kIfMipt2) return CFG_OUT_OF_RANGE;
        // Only a real change of type resets dependent fields through ChangeInterfaceType.
        if (v != p.ifType) ChangeInterfaceType(p, p.ifType, static_cast<uint8_t>(v));
        return CFG_SUCCESS;
    case 6:
        if (v != 1 && v != 5 && v != 6) return CFG_OUT_OF_RANGE;
        // Encapsulations 5 and 6 are only for link ports.
        return v != 1 && p.ifType != kIfLink ? CFG_INVALID_PARAM_ID : CFG_SUCCESS;
    case 7:
        if (v > kMaxLowerPort && v != kIpPortNone) return CFG_OUT_OF_RANGE;
        // On kIfLanPt the two lower ports, columns 7 and 29, must differ.
        return p.ifType == kIfLanPt && v != kIpPortNone && v == p.lanresPt ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 11: return CheckIpadd(table, row, p, v, data, length);
    case 12: return CheckMask(table, row, p, v, data, length);
    case 13: return CheckNeigh(p, v);
    case 21: return CheckLinkFrag(row, p, v);
    case 22:
        if (p.ifType != kIfLink || p.linkEnc == 5 || p.linkEnc == 6) return CFG_INVALID_PARAM_ID;
        return v < 256 || v > 1500 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 24: return CheckNat(table, row, p, v);
    // These columns take the table bounds only on ports whose type lies between kIfLan and
    // kIfMipt2.
    case 26: case 27: case 28: case 54: case 60: case 61: case 62: case 63:
        if (p.ifType < kIfLan || p.ifType > kIfMipt2) return CFG_INVALID_PARAM_ID;
        return CheckRange(id, v);
    case 29:
        if (v == kIpPortNone) return CFG_SUCCESS;
        if (p.ifType != kIfLanPt) return CFG_INVALID_PARAM_ID;
        if (v > kMaxLowerPort) return CFG_OUT_OF_RANGE;
        return v == p.lanres ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 30: return v == 0 || v == 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 31: return CheckPrimary(table, row, p, v);
    case 33:
        if (v > 1) return CFG_INVALID_VALUE;
        // Turning the option off resets oarea to all ones.
        if (v == 0) p.oarea = 0xFFFFFFFF;
        return CFG_SUCCESS;
    case 34: {
        // The area must already exist.
        const CfgError found = OspfAreaFind(v, nullptr);
        if (found != CFG_SUCCESS) return found;
        p.ospfAreaSet = 1;
        return CFG_SUCCESS;
    }
    // Accepted only for point-to-point ports without an address.
    case 35: return p.onettype == kNetPointToPoint && p.ipadd == 0 ? CFG_SUCCESS : CFG_INVALID_PARAM_ID;
    case 41:
        if (v == p.onettype) return CFG_SUCCESS;
        // The effective type from RuleType is used, so a virtual port follows its primary: LAN
        // types allow 0 to 3, others only point-to-point.
        if (IpIsLanType(RuleType(table, p))) return v <= 3 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
        return v == kNetPointToPoint ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    case 42: return CheckCountedText(static_cast<const uint8_t*>(data), *length, 8);
    case 43: return CheckCountedText(static_cast<const uint8_t*>(data), *length, 16);
    case 45:
        if (v == p.omaxNei) return CFG_SUCCESS;
        // Non-LAN effective types are limited to 0 or 1.
        return IpIsLanType(RuleType(table, p)) || v <= 1 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 50:
        if (v > 1) return CFG_INVALID_VALUE;
        // Switching this on demotes a local-net filter to any.
        if (v == 1 && p.trfaIpadd.kind == cTrfaAddrFilter::kLocalNet) p.trfaIpadd.kind = cTrfaAddrFilter::kAny;
        return CFG_SUCCESS;
    case 51: return CheckTrfaFilter(p, data, *length);
    // Accepts the two bands 0–31 and 128–159.
    case 52: return v <= 31 || (v >= 128 && v <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 53:
        if (v > 1) return CFG_INVALID_VALUE;
        if (p.ifType == kIfVirtual) return CFG_INVALID_PARAM_ID;
        // Virtual ports take IPsec from their primary, so a change here is pushed down to them.
        if (v != p.ipsec) {
            p.ipsec = static_cast<uint8_t>(v);
            Notify(table, row);
            CopyIpsecToVirtuals(table, row, p.ipsec);
        }
        return CFG_SUCCESS;
    case 59: return v == 1500 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 64:
        if (v == p.upnp) return CFG_SUCCESS;
        // Nonzero UPnP modes need the inside or outside NAT zone, the zones CheckNat keeps UPnP
        // for.
        if (v <= 3 && (v == 0 || p.nat == kZoneInside || p.nat == kZoneOutside)) return CFG_SUCCESS;
        return CFG_INVALID_VALUE;
    case 66: return v == 0xFFFFFFFF || IsUnicast(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 67: case 68: return IsUnicast(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 74:
        if (v > 90) return CFG_OUT_OF_RANGE;
        // Must stay below pThrUp.
        return v >= p.pThrUp ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 78: return v == kIpAddrDhcp || IsUnicast(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 79: case 80:
        if (!IpIsLanType(p.ifType) || p.ipadd != kIpAddrDhcp) return CFG_INVALID_PARAM_ID;
        return v > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 82: return CheckFqdn(static_cast<char*>(data), *length);
    case 83: return CheckDhcpGwAd(table, row, p, v, data, length);
    case 84: return CheckSplOverhead(data, *length);
    case 88: case 89: case 90: case 91:
        // These columns require a tagged VLAN.
        if (p.vlanId == kVlanUntagged) return CFG_INVALID_PARAM_ID;
        return v > 7 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 93: return CheckTypeText(static_cast<char*>(data), *length);
    default: return CheckRange(id, v);
    }
}

}  // namespace

// Returns CFG_INVALID_INDEX when the row cannot be found.
CfgError IpPortCheckSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    cIpPortRecord* port = IpPortRow(table, row);
    if (!port) return CFG_INVALID_INDEX;
    // The byte snapshot catches every side change the helpers make to the record; helpers that
    // notify themselves may notify the row a second time.
    const cIpPortRecord before = *port;
    const CfgError result = CheckColumn(table, row, *port, paramId, data, length);
    // Columns that the check changed besides the one set mark the row changed.
    if (std::memcmp(port, &before, sizeof before) != 0) Notify(table, row);
    return result;
}

// Returns false, writing nothing, when the router id cannot be read, is zero or differs from the
// address; the result of the write is not checked.
bool IpPortSyncRouterNat(uint32_t address, uint8_t zone) {
    uint32_t routerId = 0;
    uint32_t length = sizeof routerId;
    if (PortGetIpRouterParam(kRouterIdParam, &routerId, &length) != CFG_SUCCESS || routerId == 0 ||
        routerId != address)
        return false;
    // length is reused, so it must be reset to the zone's one byte before the write.
    length = sizeof zone;
    PortSetIpRouterParam(kRouterNatParam, &zone, &length);
    return true;
}

void IpPortCopyIpsecToVirtuals(uint32_t row, uint8_t value) {
    // Does nothing when the table lookup does not yield a CTabConfClass.
    if (CTabConfClass* table = dynamic_cast<CTabConfClass*>(TabGet(kIpPortTable))) CopyIpsecToVirtuals(*table, row, value);
}

// No lower port fits every type; otherwise the port's type must appear in the row for the
// interface type, e.g. kIfPpp accepts type 146 but not 140. Interface types without a row, and
// failed lookups, never fit.
bool IpPortLowerFits(uint8_t interfaceType, uint16_t lowerPort) {
    if (lowerPort == kIpPortNone) return true;
    uint16_t type = 0;
    if (PortGetTypeChecked(lowerPort, &type) != CFG_SUCCESS) return false;
    struct cFit {
        uint8_t interfaceType;
        uint16_t portTypes[4];
    };
    constexpr cFit kFits[] = {
        {kIfLan, {140, 224, 207, 232}}, {kIfLink, {148, 160}}, {kIfPpp, {146}},
        {kIfLanPt, {140, 224}},         {kIfMipt2, {235}},
    };
    for (const cFit& fit : kFits) {
        if (fit.interfaceType != interfaceType) continue;
        // The zero entries that fill the shorter rows are skipped.
        for (uint16_t t : fit.portTypes)
            if (t != 0 && t == type) return true;
    }
    return false;
}
