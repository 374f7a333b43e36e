// The column parser of the Ip resource parameters: the text of one column of
// the IP port table turned into its stored value, the column's preconditions
// and the conflict lines of addresses, masks and DHCP-GW-AD.
#include <cstring>

#include "cli/param_setters.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ospf_areas.h"

namespace {

// These are the results the table gives for a clashing IPADD and a clashing DHCP-GW-AD. In each
// case the setter adds a conflict line to out.
constexpr int kAddressConflict = 188;
constexpr int kDhcpGwAdConflict = 317;
// IpPortCheckOspfAuth reads the authentication type of the interface's area from this column of
// this table.
constexpr uint32_t kOspfAreaTable = 4124;
constexpr uint16_t kAreaAuthColumn = 3;
constexpr uint8_t kRpRip = 1;
constexpr uint8_t kRpOspf = 2;
// These are the upper limits of the text lengths: 8 for the OSPF password, 16 for the MD5 key, 64
// for DDNS-FQDN and 4 for TYPE.
constexpr uint32_t kOpwdMax = 8;
constexpr uint32_t kMd5KeyMax = 16;
constexpr uint32_t kFqdnMax = 64;
constexpr uint32_t kTypeMax = 4;

// Resource types a LAN interface runs over.
constexpr uint16_t kResEth = 516;
constexpr uint16_t kResEthUsb = 525;
constexpr uint16_t kResIpoE = 707;
constexpr uint16_t kResVEth = 723;

// The length is passed by address to TabSetParam, and its result code is returned unchanged.
int Store(uint32_t n, uint16_t column, void* value, uint32_t width) {
    uint32_t length = width;
    return TabSetParam(kIpPortTable, n, column, value, &length);
}

int StoreByte(uint32_t n, uint16_t column, uint8_t value) { return Store(n, column, &value, 1); }

// A parse failure gives CFG_INVALID_VALUE. Otherwise exactly sizeof(T) bytes are stored.
template <typename T, bool (*Parse)(const char*, T*)>
int StoreNumber(uint32_t n, uint16_t column, const char* text) {
    T value{};
    if (!Parse(text, &value)) return CFG_INVALID_VALUE;
    return Store(n, column, &value, sizeof value);
}

// The column's keyword becomes its stored byte. A failure code from the keyword parser is passed
// on as it is.
int StoreName(uint32_t n, uint16_t column, const char* text) {
    uint8_t value = 0;
    const int r = IpPortParseColumnName(column, text, &value);
    return r != CFG_SUCCESS ? r : StoreByte(n, column, value);
}

// Any NO/YES parse failure is reported as CFG_INVALID_VALUE.
int StoreNoYes(uint32_t n, uint16_t column, const char* text) {
    uint8_t value = 0;
    return KwParseNoYes(text, &value) != CFG_SUCCESS ? CFG_INVALID_VALUE : StoreByte(n, column, value);
}

int StoreAddress(uint32_t n, uint16_t column, const char* text) {
    uint32_t value = 0;
    return ValParseIPv4(text, &value) ? Store(n, column, &value, sizeof value) : CFG_INVALID_VALUE;
}

// A dotted address other than 0.0.0.0, "#" for none, and for P-GW "DHCP".
int StoreProbeAddress(uint32_t n, uint16_t column, const char* text, bool dhcp) {
    uint32_t value = 0;
    if (std::strcmp(text, "#") == 0)
        value = 0;
    else if (dhcp && TxtEqualNoCase(text, "DHCP"))
        value = kIpAddrDhcp;
    else if (!ValParseIPv4(text, &value))
        return CFG_INVALID_VALUE;
    else if (value == 0)
        return CFG_OUT_OF_RANGE;
    return Store(n, column, &value, sizeof value);
}

// A counted secret {length; characters}.
template <size_t N>
int StoreCounted(uint32_t n, uint16_t column, const char* text, uint32_t max) {
    const size_t length = strnlen(text, max + 1);
    if (length > max) return CFG_INVALID_LENGTH;
    uint8_t field[N] = {};
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, text, length);
    return Store(n, column, field, N);
}

// A port under the interface: "NONE", or an Eth, VEth, EthUsb or IpoE
// resource that has a port.
int StoreLowerResource(uint32_t n, uint16_t column, const char* text) {
    uint16_t port = kIpPortNone;
    if (!TxtEqualNoCase(text, "NONE")) {
        uint16_t type = 0;
        int32_t number = 0;
        const int r = ResParseName(text, &type, &number, false);
        if (r != CFG_SUCCESS) return r;
        if (type != kResEth && type != kResVEth && type != kResEthUsb && type != kResIpoE)
            return CFG_INVALID_RESOURCE_TYPE;
        if (number <= 0 || ResGetPortIndex(type, static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
            port == kIpPortNone)
            return CFG_INVALID_RESOURCE_INDEX;
    }
    return Store(n, column, &port, sizeof port);
}

// An active row gives a single space, and an inactive one "(Inactive)".
const char* StateText(uint32_t other) { return ResIsActive(kIpResourceType, static_cast<uint16_t>(other)) ? " " : "(Inactive)"; }

// Nothing is written when out is null. An example line is "RES:Ip-3 CONFLICTING VALUE WITH 'IPADD'
// OF RES:Ip-5 (Inactive)".
void AppendConflict(uint32_t n, uint32_t other, cTextStream* out, const char* what) {
    if (!out) return;
    out->AppendText("\r\nRES:Ip-").AppendUInt(n).AppendText(" CONFLICTING VALUE WITH '").AppendText(what);
    out->AppendText("' OF RES:Ip-").AppendUInt(other).AppendChar(' ').AppendText(StateText(other)).AppendText("\r\n");
}

// The row named in a value after the table refused it for a clash with
// another row; 0 when the value names none.
uint32_t ClashingRow(uint32_t value, uint32_t n) { return IpIsRowNumber(value) && value != n ? value : 0; }

// The text is DHCP, RETRIEVE, or an address with an optional prefix. A parse result of 2 means a
// mask came with it, and the mask is stored only after the address is accepted.
int SetIpadd(uint32_t n, const cIpPortRecord& before, const char* text, cTextStream* out) {
    uint32_t address = 0;
    uint32_t mask = 0;
    bool withMask = false;
    if (TxtEqualNoCase(text, "DHCP")) {
        address = kIpAddrDhcp;
    } else if (TxtEqualNoCase(text, "RETRIEVE")) {
        address = kIpAddrRetrieve;
    } else {
        const int parsed = ValParseIPv4Prefix(text, &address, &mask);
        if (parsed == 0) return CFG_INVALID_VALUE;
        withMask = parsed == 2;
    }
    uint32_t value = address;
    int r = Store(n, 11, &value, sizeof value);
    // On this result the value written back by the table is the row the conflict line names.
    if (r == kAddressConflict) {
        if (out) AppendConflict(n, value, out, "IPADD");
        return r;
    }
    // Without a mask, the result of storing the address is final.
    if (r != CFG_SUCCESS || !withMask) return r;
    value = mask;
    r = Store(n, 12, &value, sizeof value);
    if (r == CFG_SUCCESS) return r;
    // A refused mask leaves the row as it was: the address goes back through
    // the table's checks, then every other column.
    uint32_t previous = before.ipadd;
    Store(n, 11, &previous, sizeof previous);
    // The row is overwritten from before, the copy IpPortSetParamText took before any change, and
    // marked modified.
    if (cIpPortRecord* row = IpPortRow(n)) {
        *row = before;
        IpPortMarkModified(n);
    }
    // Without out, the table's CFG_CONFLICTING_VALUE is returned. With out, a named clashing row
    // turns it into kAddressConflict and a conflict line.
    if (r == CFG_CONFLICTING_VALUE) {
        if (const uint32_t other = ClashingRow(value, n)) {
            if (!out) return r;
            AppendConflict(n, other, out, "IPADD");
            return kAddressConflict;
        }
    }
    return r;
}

int SetMask(uint32_t n, const char* text, cTextStream* out) {
    uint32_t value = 0;
    if (!ValParseIPv4(text, &value)) return CFG_INVALID_VALUE;
    const uint32_t mask = value;
    const int r = Store(n, 12, &value, sizeof value);
    // A conflict is reported only when the table changed the value into a row other than n.
    // Otherwise the table's own result is returned.
    if (r == CFG_CONFLICTING_VALUE && out && value != mask) {
        if (const uint32_t other = ClashingRow(value, n)) {
            IpAppendMaskConflict(n, other, out);
            return kAddressConflict;
        }
    }
    return r;
}

// A single byte is stored. On a conflict the value written back by the table is the row named in
// the message.
int SetDhcpGwAd(uint32_t n, const char* text, cTextStream* out) {
    uint8_t ad = 0;
    if (!ValParseU8(text, &ad)) return CFG_INVALID_VALUE;
    uint32_t value = ad;
    uint32_t length = 1;
    const int r = TabSetParam(kIpPortTable, n, 83, &value, &length);
    if (r == kDhcpGwAdConflict && out) {
        const uint32_t other = value;
        out->AppendText("\r\nRES:").AppendText(ResTypeName(kIpResourceType)).AppendChar('-').AppendUInt(n);
        out->AppendText(" 'DHCP-GW-AD' PARAMETER VALUE ALREADY SET IN RES:Ip-").AppendUInt(other).AppendChar(' ');
        out->AppendText(StateText(other)).AppendText("\r\n");
    }
    return r;
}

// RETRIEVE and USER are accepted only on PPP. These are the values the display treats as having no
// neighbour address.
int SetNeigh(uint32_t n, const cIpPortRecord& p, const char* text) {
    uint32_t value = 0;
    if (p.ifType == kIfPpp && TxtEqualNoCase(text, "RETRIEVE"))
        value = kIpAddrRetrieve;
    else if (p.ifType == kIfPpp && TxtEqualNoCase(text, "USER"))
        value = kIpAddrUser;
    else if (!ValParseIPv4(text, &value))
        return CFG_INVALID_VALUE;
    return Store(n, 13, &value, sizeof value);
}

// "#" clears column 33, the area flag that IpPortCheckOspfAuth needs to be 1. Any other text must
// be the area's dotted address.
int SetOarea(uint32_t n, const char* text) {
    if (std::strcmp(text, "#") == 0) return StoreByte(n, 33, 0);
    return StoreAddress(n, 34, text);
}

// The current mask goes to the parser, so the text can change it rather than replace it.
int SetLog(uint32_t n, uint8_t current, const char* text) {
    uint8_t mask = 0;
    const int r = KwParseLogMask(current, text, &mask);
    return r != CFG_SUCCESS ? r : StoreByte(n, 52, mask);
}

// AUTO stores 0.
int SetIpReserve(uint32_t n, const char* text) {
    uint16_t value = 0;
    if (!TxtEqualNoCase(text, "AUTO") && !ValParseU16(text, &value)) return CFG_INVALID_VALUE;
    return Store(n, 49, &value, sizeof value);
}

int SetTrfaFilter(uint32_t n, const char* text) {
    cTrfaAddrFilter value{};
    const int r = IpParseTrfaFilter(text, &value);
    return r != CFG_SUCCESS ? r : Store(n, 51, &value, sizeof value);
}

// The text goes into a zeroed field of the record's size, so shorter names are zero-padded. Up to
// 64 characters are accepted.
int SetFqdn(uint32_t n, const char* text) {
    char field[sizeof(cIpPortRecord::ddnsFqdn)] = {};
    const size_t length = strnlen(text, kFqdnMax + 1);
    if (length > kFqdnMax) return CFG_INVALID_LENGTH;
    std::memcpy(field, text, length);
    return Store(n, 82, field, sizeof field);
}

// A TYPE longer than 4 characters gives CFG_INVALID_VALUE, not an invalid length.
int SetType(uint32_t n, const char* text) {
    char field[sizeof(cIpPortRecord::type)] = {};
    const size_t length = strnlen(text, kTypeMax + 1);
    if (length > kTypeMax) return CFG_INVALID_VALUE;
    std::memcpy(field, text, length);
    return Store(n, 93, field, sizeof field);
}

// DFT stores 0.
int SetDftOrU8(uint32_t n, uint16_t column, const char* text) {
    uint8_t value = 0;
    if (!TxtEqualNoCase(text, "DFT") && !ValParseU8(text, &value)) return CFG_INVALID_VALUE;
    return StoreByte(n, column, value);
}

// R-ID stores 0 and IPADD stores 0xFFFFFFFF. Anything else must be a dotted address.
int SetPingSource(uint32_t n, const char* text) {
    uint32_t value = 0;
    if (TxtEqualNoCase(text, "R-ID"))
        value = 0;
    else if (TxtEqualNoCase(text, "IPADD"))
        value = 0xFFFFFFFF;
    else if (!ValParseIPv4(text, &value))
        return CFG_INVALID_VALUE;
    return Store(n, 66, &value, sizeof value);
}

// UNTAG stores kVlanUntagged. Any other text must be a 16-bit number.
int SetVlanId(uint32_t n, const char* text) {
    uint16_t value = kVlanUntagged;
    if (!TxtEqualNoCase(text, "UNTAG") && !ValParseU16(text, &value)) return CFG_INVALID_VALUE;
    return Store(n, 87, &value, sizeof value);
}

// Whether the column's precondition holds on the row as it is.
bool PreconditionHolds(const cIpPortRecord& p, uint16_t column) {
    const bool rip = (p.rp & kRpRip) != 0;
    const bool ospf = (p.rp & kRpOspf) != 0;
    const bool trfaDetail = p.trfa == 1 && (p.trfaMode == 1 || p.trfaMode == 2);
    const bool ping = p.stateDetect == 1;
    // With INSPL 3 the input follows OUTSPL, so INSPL 3 with OUTSPL 2 allows INSP-HIGH.
    const uint8_t inputMode = p.inspl == 3 ? p.outspl : p.inspl;
    switch (column) {
    case 12: return p.ipadd != kIpAddrDhcp;
    // NEIGH is always settable on PPP. Other interfaces need an address that is not DHCP.
    case 13: return p.ifType == kIfPpp || p.ipadd != kIpAddrDhcp;
    case 17: case 18: case 19: case 20: return rip;
    case 22: return p.linkFrag != 0;
    case 27: return p.outspl != 0;
    case 28: case 54: return p.outspl == 2;
    case 34: case 35: case 36: case 37: case 38: case 39: case 40: case 41:
    case 42: case 43: case 44: case 45: case 46: return ospf;
    case 48: return p.trfa == 1;
    case 49: case 50: case 51: return trfaDetail;
    case 58: case 60: return p.inbuf != 0;
    case 61: return p.inbuf != 0 && p.inspl != 0 && (p.inspl != 3 || p.outspl != 0);
    case 62: return p.inbuf != 0 && inputMode == 2;
    case 63: return p.inbuf != 0 && p.inspl == 2;
    case 64: return p.nat == 1 || p.nat == 2;
    case 66: case 67: case 68: case 69: case 70: case 71: case 72: case 73: case 74: case 75: case 76: case 77:
    case 78: return ping;
    case 79: case 80: case 83: return p.ipadd == kIpAddrDhcp;
    case 82: return p.ddns == 1;
    case 84: return p.inspl != 0 || p.outspl != 0;
    default: return true;
    }
}

}  // namespace

// The row must have its area flag at 1 and an area that OspfAreaFind locates. That area's
// authentication type must then equal authType. Any failed read passes its own code, and a
// mismatch gives CFG_CONFLICTING_VALUE.
int IpPortCheckOspfAuth(uint32_t n, uint8_t authType) {
    uint8_t assigned = 0;
    uint32_t length = sizeof assigned;
    int r = TabGetParam(kIpPortTable, n, 33, &assigned, &length);
    if (r != CFG_SUCCESS) return r;
    if (assigned != 1) return CFG_CONFLICTING_VALUE;
    uint32_t area = 0;
    length = sizeof area;
    r = TabGetParam(kIpPortTable, n, 34, &area, &length);
    if (r != CFG_SUCCESS) return r;
    uint32_t position = 0;
    r = OspfAreaFind(area, &position);
    if (r != CFG_SUCCESS) return r;
    uint8_t type = 0;
    length = sizeof type;
    r = TabGetParam(kOspfAreaTable, position, kAreaAuthColumn, &type, &length);
    if (r != CFG_SUCCESS) return r;
    return type == authType ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
}

// This is also the setter of column 84. A null text gives CFG_INVALID_POINTER before any parsing.
int IpPortSetSplOverhead(uint32_t n, const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    cSplOverhead value{};
    const int r = IpParseSplOverhead(text, &value);
    return r != CFG_SUCCESS ? r : Store(n, 84, &value, sizeof value);
}

void IpAppendAddrConflict(uint32_t n, uint32_t other, cTextStream* out) { AppendConflict(n, other, out, "IPADD"); }

void IpAppendMaskConflict(uint32_t n, uint32_t other, cTextStream* out) { AppendConflict(n, other, out, "IPADD/MASK"); }

// Checks run in this order: null text, missing table, unknown row, the column's precondition, and
// then the column's own parser.
int IpPortSetParamText(uint32_t n, uint16_t column, const char* text, cTextStream* out) {
    if (!text) return CFG_INVALID_POINTER;
    if (!TabExists(kIpPortTable)) return CFG_TABLE_NOT_PRESENT;
    const cIpPortRecord* row = IpIsRowNumber(n) ? IpPortRow(n) : nullptr;
    if (!row) return CFG_INVALID_INDEX;
    // A copy is taken because setters change the stored row. SetIpadd restores the row from this
    // copy when the mask is refused.
    const cIpPortRecord p = *row;
    if (!PreconditionHolds(p, column)) return CFG_INVALID_PARAM_ID;
    switch (column) {
    case 3: {
        uint8_t value = 0;
        return KwParseDownUp(text, &value) != CFG_SUCCESS ? CFG_INVALID_VALUE : StoreByte(n, column, value);
    }
    case 6: case 14: case 18: case 19: case 21: case 23: case 26: case 30: case 32: case 41: case 48: case 50:
    case 55: case 58: case 60: case 64: case 65:
        return StoreName(n, column, text);
    case 7: case 29: return StoreLowerResource(n, column, text);
    case 9: case 36: case 37: case 38: case 39: case 46: case 69: case 76: case 85: case 86: case 92:
        return StoreNumber<uint16_t, ValParseU16>(n, column, text);
    case 17: case 40: case 45: case 54: case 63: case 70: case 71: case 72: case 73: case 74: case 75: case 88:
    case 89: case 90: case 91:
        return StoreNumber<uint8_t, ValParseU8>(n, column, text);
    case 27: case 28: case 61: case 62: return StoreNumber<uint32_t, ValParseU32>(n, column, text);
    case 11: return SetIpadd(n, p, text, out);
    case 12: return SetMask(n, text, out);
    case 13: return SetNeigh(n, p, text);
    case 15: case 20: case 25: case 47: case 53: case 56: case 79: case 80: case 81: return StoreNoYes(n, column, text);
    case 22: return StoreNumber<uint16_t, ValParseU16>(n, column, text);
    case 24:
        // NAT and TYPE cannot be set on a virtual interface, which shows its primary's TYPE in
        // parentheses.
        if (p.ifType == kIfVirtual) return CFG_READ_ONLY;
        return StoreName(n, column, text);
    case 31: return CliSetFieldIpRef(kIpPortTable, static_cast<uint16_t>(n), 31, text, nullptr);
    case 34: return SetOarea(n, text);
    case 35: return StoreAddress(n, column, text);
    case 42:
    case 43:
    case 44: {
        // Column 42 needs authentication type 1, and columns 43 and 44 need type 2. A failed check
        // returns its own code.
        const int auth = IpPortCheckOspfAuth(n, column == 42 ? 1 : 2);
        if (auth != CFG_SUCCESS) return auth;
        if (column == 42) return StoreCounted<sizeof p.opwd>(n, column, text, kOpwdMax);
        if (column == 43) return StoreCounted<sizeof p.omd5key>(n, column, text, kMd5KeyMax);
        return StoreNumber<uint8_t, ValParseU8>(n, column, text);
    }
    case 49: return SetIpReserve(n, text);
    case 51: return SetTrfaFilter(n, text);
    case 52: return SetLog(n, p.log, text);
    // mru is read-only for every interface.
    case 59: return CFG_READ_ONLY;
    case 66: return SetPingSource(n, text);
    case 67: case 68: return StoreProbeAddress(n, column, text, false);
    case 78: return StoreProbeAddress(n, column, text, true);
    case 77: return SetDftOrU8(n, column, text);
    case 82: return SetFqdn(n, text);
    case 83: return SetDhcpGwAd(n, text, out);
    case 84: return IpPortSetSplOverhead(n, text);
    case 87: return SetVlanId(n, text);
    case 93:
        if (p.ifType == kIfVirtual) return CFG_READ_ONLY;
        return SetType(n, text);
    default: return CFG_INVALID_PARAM_ID;
    }
}
