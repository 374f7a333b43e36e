// Texts of the IP port table's values: the keyword tables of its coded
// columns, the display text of every column, the traffic-analysis filter,
// the speed-limit overhead, the network of a port, the class of service and
// the address parameters that may name the router id or the output address.
#include <cstring>
#include <iterator>

#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_names.h"

namespace {

constexpr uint16_t kRouterIdParam = 22;
// A result of PortGetIpRouterParam that is shown as "NotAvailable" rather than "Unknown".
constexpr int kIpRouterMissing = 81;
constexpr uint32_t kSplOverheadMaxText = 20;
constexpr uint32_t kTrfaMaxText = 31;
constexpr uint32_t kTrfaMaxAddressText = 15;
// Smallest buffer the router-id formatters accept; smaller buffers are refused before anything is
// written.
constexpr uint32_t kRouterIdRoom = 25;

// Builds a keyword row whose second field is null, with its short and long names.
#define KW(key, shortName, longName) cKeywordRow{(key), nullptr, (shortName), (longName)}

constexpr cKeywordRow kIfTypeRows[] = {KW(3, "LAN", "LAN"), KW(4, "LINK", "LINK"), KW(5, "PPP", "PPP"),
                                       KW(6, "VIRTUAL", "VIRTUAL"), KW(7, "LAN-PT", "LAN-PT"),
                                       KW(8, "MIPT2", "MIPT2")};
constexpr cKeywordRow kLinkEncRows[] = {KW(0, "NONE", "NONE"), KW(1, "RAW-IP", "RAW-IP"),
                                        KW(5, "VCMUX", "RFC1483-VCMUX"), KW(6, "LLCMUX", "RFC1483-LLCMUX")};
constexpr cKeywordRow kRedisRows[] = {KW(0, "NO", "NO"), KW(1, "YES", "YES"), KW(2, "EXT", "EXT")};
constexpr cKeywordRow kRipSendRows[] = {KW(0, "RIP1", "RIP1"), KW(1, "RIP2B", "RIP2B"), KW(2, "RIP2M", "RIP2M"),
                                        KW(3, "NO", "NO")};
constexpr cKeywordRow kRipRecvRows[] = {KW(0, "RIP1", "RIP1"), KW(1, "RIP2", "RIP2"), KW(2, "BOTH", "BOTH"),
                                        KW(3, "NO", "NO")};
constexpr cKeywordRow kLinkFragRows[] = {KW(0, "NO", "NO"), KW(1, "FRF12", "FRF12"), KW(2, "MORVEK", "MORVEK"),
                                         KW(3, "MIPT", "MIPT")};
constexpr cKeywordRow kQueueRows[] = {KW(0, "FIFO", "FIFO"), KW(1, "FAIR", "FAIR"), KW(2, "SRCIP", "SRCIP"),
                                      KW(3, "DSTIP", "DSTIP")};
// NAT zones are single bits apart from NO, so only 0, 1, 2, 4 and 8 are accepted for column 24.
constexpr cKeywordRow kNatRows[] = {{0, "N", "NO", "NO"},   {1, "I", "IN", "INSIDE"}, {2, "O", "OUT", "OUTSIDE"},
                                    {4, "V", "VPN", "VPN"}, {8, "D", "DMZ", "DMZ"}};
constexpr cKeywordRow kSplRows[] = {KW(0, "NO", "NO"), KW(1, "YES", "YES"), KW(2, "IPCOS", "IPCOS-HIGH"),
                                    KW(3, "OUTSPL", "OUTSPL")};
constexpr cCodeTableRow kEthertypeRows[] = {{0, "IPv4-ARP", "IPv4-ARP"}, {255, "ANY", "ANY"}};
constexpr cKeywordRow kRpRows[] = {KW(0, "NONE", "NONE"), KW(1, "RIP", "RIP"), KW(2, "OSPF", "OSPF"),
                                   KW(3, "RIP,OSPF", "RIP,OSPF")};
// These rows have no long name, so column 41 is shown by its short name.
constexpr cKeywordRow kNetTypeRows[] = {KW(0, "BN", nullptr), KW(1, "NBMA", nullptr), KW(2, "PP", nullptr),
                                        KW(3, "PMP", nullptr), KW(4, "UPP", nullptr)};
constexpr cKeywordRow kTrfaModeRows[] = {KW(0, "TOTALS", "TOTALS"), KW(1, "IP", "IP"), KW(2, "IP-PROT", "IP-PROT"),
                                         KW(3, "PROT", "PROT")};
constexpr cKeywordRow kTrfaSideRows[] = {KW(0, "LOCAL", "LOCAL"), KW(1, "REMOTE", "REMOTE")};
constexpr cKeywordRow kDiffservRows[] = {KW(0, "NO", "NO"), KW(1, "NET", "NET"), KW(2, "BORDER", "BORDER")};
constexpr cCodeTableRow kUpnpRows[] = {{0, "NO", "NO"}, {1, "LAN-CLIENT", "LAN-CLIENT"},
                                       {2, "LAN-SERVER", "LAN-SERVER"}, {3, "WAN", "WAN"}};
constexpr cCodeTableRow kStateDetectRows[] = {{0, "NORM", "NORMAL"}, {1, "PING", "PING"}};
// DFT (0) is a keyword here, but IpCosIsValid accepts only 1..3.
constexpr cKeywordRow kCosRows[] = {{0, "D", "D", "DFT"}, {1, "H", "H", "HIGH"}, {2, "N", "N", "NORMAL"},
                                    {3, "L", "L", "LOW"}};
constexpr cCodeTableRow kEncapsulationRows[] = {
    {0, "AUTO", "AUTO"},           {1, "RAW-IP", "RAW-IP"},
    {2, "RAW-PPP", "RAW-PPP"},     {6, "RFC1483-VCMUX", "RFC1483-VCMUX"},
    {7, "RFC1483-LLCMUX", "RFC1483-LLCMUX"}, {8, "RFC2364-VCMUX", "RFC2364-VCMUX"},
    {9, "RFC2364-LLCMUX", "RFC2364-LLCMUX"}, {10, "PPPoE", "PPPoE"},
    {11, "PPPoE-BRIDGED", "PPPoE-BRIDGED"}, {12, "IPoE-BRIDGED", "IPoE-BRIDGED"}};
constexpr cCodeTableRow kLineRows[] = {{0, "AUTO", "AUTO"}, {1, "ETH", "ETH"}, {2, "HDLC", "HDLC"},
                                       {3, "AAL5", "AAL5"}, {4, "PTM", "PTM"}};

#undef KW

// Which name of a coded value is shown: long, short, or the description of a code table.
enum class Shown : uint8_t { Long, Short, Description };

// A coded column: its keyword table or code table, which values are valid
// and which name is shown.
struct cCodedColumn {
    uint16_t column;
    const cKeywordRow* rows;
    const cCodeTableRow* codes;
    uint32_t count;
    // low and high bound the accepted keys; InValueSet narrows some columns further.
    uint32_t low;
    uint32_t high;
    Shown shown;
};

// N is deduced from the array, so count always matches the table passed.
template <size_t N>
constexpr cCodedColumn Keywords(uint16_t column, const cKeywordRow (&rows)[N], uint32_t low, uint32_t high,
                                Shown shown = Shown::Long) {
    return {column, rows, nullptr, static_cast<uint32_t>(N), low, high, shown};
}
template <size_t N>
constexpr cCodedColumn Codes(uint16_t column, const cCodeTableRow (&rows)[N], uint32_t low, uint32_t high) {
    return {column, nullptr, rows, static_cast<uint32_t>(N), low, high, Shown::Description};
}

// Columns 23 and 58 share the queue keywords, as do 26 and 60 for speed limits but with different
// upper bounds (2 and 3).
constexpr cCodedColumn kCodedColumns[] = {
    Keywords(5, kIfTypeRows, 3, 8),      Keywords(6, kLinkEncRows, 1, 6),  Keywords(14, kRedisRows, 0, 2),
    Keywords(18, kRipSendRows, 0, 3),    Keywords(19, kRipRecvRows, 0, 3), Keywords(21, kLinkFragRows, 0, 3),
    Keywords(23, kQueueRows, 0, 255),    Keywords(58, kQueueRows, 0, 255), Keywords(24, kNatRows, 0, 8),
    Keywords(26, kSplRows, 0, 2, Shown::Short), Keywords(60, kSplRows, 0, 3, Shown::Short),
    Codes(30, kEthertypeRows, 0, 255),   Keywords(32, kRpRows, 0, 3),      Keywords(41, kNetTypeRows, 0, 4, Shown::Short),
    Keywords(48, kTrfaModeRows, 0, 3),   Keywords(50, kTrfaSideRows, 0, 1), Keywords(55, kDiffservRows, 0, 2),
    Codes(64, kUpnpRows, 0, 3),          Codes(65, kStateDetectRows, 0, 1),
};

// Linear search; null means the column is not coded.
const cCodedColumn* FindCoded(uint16_t column) {
    for (const cCodedColumn& c : kCodedColumns)
        if (c.column == column) return &c;
    return nullptr;
}

bool InValueSet(const cCodedColumn& c, uint32_t value) {
    // The range test comes first; e.g. column 6 with value 3 passes 1..6 but fails the set {1, 5,
    // 6}.
    if (value < c.low || value > c.high) return false;
    switch (c.column) {
    case 6: return value == 1 || value == 5 || value == 6;
    case 24: return value == 0 || value == 1 || value == 2 || value == 4 || value == 8;
    case 30: return value == 0 || value == 255;
    default: return true;
    }
}

// Every address in this file is written through this one call so all share one style.
void AppendPadded(cTextStream& out, uint32_t address) { TxtAppendIPv4(out, address, 1); }

// Columns shown as "NO" or "YES", and the plain numbers.
constexpr uint16_t kNoYesColumns[] = {2, 15, 20, 25, 33, 47, 53, 56, 79, 80, 81};
constexpr uint16_t kNumberColumns[] = {9,  17, 22, 27, 28, 36, 37, 38, 39, 40, 44, 45, 46, 54, 59, 61,
                                       62, 63, 69, 70, 71, 72, 73, 74, 75, 76, 83, 85, 86, 88, 89, 90, 91, 92};

template <size_t N>
bool Listed(const uint16_t (&ids)[N], uint16_t id) {
    for (uint16_t v : ids)
        if (v == id) return true;
    return false;
}

uint32_t ColumnValue(const cIpPortRecord& row, uint16_t column) {
    // Reads the column through its descriptor's offset and length; unknown columns and columns
    // wider than four bytes give 0.
    for (const CConfParamDesc& d : kIpPortParams) {
        if (d.id != column || d.length > 4) continue;
        uint32_t value = 0;
        std::memcpy(&value, reinterpret_cast<const uint8_t*>(&row) + d.offset, d.length);
        return value;
    }
    return 0;
}

// The primary port of a virtual row, when it can be read.
const cIpPortRecord* PrimaryOf(const cIpPortRecord& row) {
    // Only virtual rows with pIp in 1..999 have a primary; the primary is returned even when it is
    // unused.
    if (row.ifType != kIfVirtual || !IpIsRowNumber(row.pIp)) return nullptr;
    return IpPortRow(row.pIp);
}

void AppendCounted(cTextStream& out, const uint8_t* field, uint32_t size) {
    // A length-prefixed field: the first byte is the count, clipped to size - 1; e.g. size 17 with
    // a count of 20 writes 16 bytes.
    const uint32_t n = field[0] < size ? field[0] : size - 1;
    out.AppendBytes(reinterpret_cast<const char*>(field + 1), n);
}

// The router's address for "R-ID (...)": its router id, the first port
// address when that is AUTO.
void AppendRouterAddress(cTextStream& out) {
    uint32_t id = 0;
    uint32_t length = sizeof id;
    // An id of 0 means AUTO, so the first usable port address is shown instead; that too can be 0.
    const int r = PortGetIpRouterParam(kRouterIdParam, &id, &length);
    if (r == kIpRouterMissing) {
        out.AppendText("NotAvailable");
        return;
    }
    if (r != CFG_SUCCESS) {
        out.AppendText("Unknown");
        return;
    }
    AppendPadded(out, id != 0 ? id : IpPortFirstAddress());
}

// The inverse of IpFormatRouterIdAddr: "R-ID" gives 0, and "OUT-IP" (or "*" when anyFlag is set)
// gives all ones; anything else must be an IPv4 address.
int ParseRouterIdText(const char* text, bool anyFlag, uint32_t* value) {
    if (!text) return CFG_INVALID_POINTER;
    // An empty text is a value error, not a length error.
    if (text[0] == 0) return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "R-ID")) {
        *value = 0;
    } else if ((!anyFlag && TxtEqualNoCase(text, "OUT-IP")) || (anyFlag && std::strcmp(text, "*") == 0)) {
        *value = 0xFFFFFFFF;
    } else if (!ValParseIPv4(text, value)) {
        return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

}  // namespace

// ---- Coded columns ----

bool IpPortColumnIsValid(uint16_t column, uint32_t value) {
    // Non-coded columns always report invalid.
    const cCodedColumn* c = FindCoded(column);
    return c && InValueSet(*c, value);
}

int IpPortParseColumnName(uint16_t column, const char* text, uint8_t* value) {
    const cCodedColumn* c = FindCoded(column);
    if (!c || !text) return CFG_INVALID_VALUE;
    // For column 32 an empty text is reported as a length error, unlike the other coded columns.
    if (column == 32 && text[0] == 0) return CFG_INVALID_LENGTH;
    int32_t key = 0;
    if (c->rows) {
        // "OSPF,RIP" is accepted as the reverse spelling of key 3.
        if (column == 32 && TxtEqualNoCase(text, "OSPF,RIP")) {
            key = 3;
        } else if (KwParse(text, &key, c->rows, c->count) != CFG_SUCCESS) {
            return CFG_INVALID_VALUE;
        }
    } else {
        uint8_t code = 0;
        if (!TxtCodeFromName(text, &code, c->codes, c->count)) return CFG_INVALID_VALUE;
        key = code;
    }
    // The key is narrowed to one byte; every coded column's keys fit.
    if (value) *value = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

const char* IpPortColumnName(uint16_t column, uint32_t value) {
    const cCodedColumn* c = FindCoded(column);
    // A column that is not coded gives "Unknown" rather than null.
    if (!c) return "Unknown";
    if (c->codes) return TxtCodeDescription(static_cast<int32_t>(value), c->codes, c->count);
    const auto key = static_cast<int32_t>(value);
    return c->shown == Shown::Short ? KwShortName(key, c->rows, c->count) : KwLongName(key, c->rows, c->count);
}

bool IpCosIsValid(uint32_t value) { return value >= 1 && value <= 3; }

int IpCosParse(const char* text, uint8_t* value) {
    int32_t key = 0;
    // Any parse failure becomes CFG_INVALID_VALUE; value is written only on success.
    const int r = KwParse(text, &key, kCosRows, static_cast<uint32_t>(std::size(kCosRows)));
    if (r == CFG_SUCCESS && value) *value = static_cast<uint8_t>(key);
    return r == CFG_SUCCESS ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

const char* IpCosName(uint32_t value) {
    return KwLongName(static_cast<int32_t>(value), kCosRows, static_cast<uint32_t>(std::size(kCosRows)));
}

const char* IpCosShortName(uint32_t value) {
    return KwShortName(static_cast<int32_t>(value), kCosRows, static_cast<uint32_t>(std::size(kCosRows)));
}

// ---- Column texts ----

const char* IpPortColumnKeyword(uint16_t id) {
    for (const CConfParamDesc& d : kIpPortParams)
        if (d.id == id) return d.keyword;
    return nullptr;
}

// True for a row of network type 2 ("PP" in kNetTypeRows) that has no address of its own.
bool IpPortHasRemoteRouterId(const cIpPortRecord& row) { return row.onettype == 2 && row.ipadd == 0; }

// Writes the display text of one column into buffer and returns buffer; a column with no text rule
// leaves it empty.
char* IpPortFormatColumn(const cIpPortRecord& row, uint16_t column, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    const uint32_t v = ColumnValue(row, column);
    // Virtual rows show their primary's IPSEC and NAT zone, the values IpPortReconcile propagates.
    const cIpPortRecord* primary = PrimaryOf(row);
    if (Listed(kNoYesColumns, column)) {
        out.AppendText(KwNoYesName(column == 53 && primary ? primary->ipsec : static_cast<int32_t>(v)));
    } else if (FindCoded(column)) {
        out.AppendText(IpPortColumnName(column, column == 24 && primary ? primary->nat : v));
    } else if (Listed(kNumberColumns, column)) {
        out.AppendUInt(v);
    } else {
        switch (column) {
        // Only value 2 shows "UP", the default operational state; any other shows "DOWN".
        case 3: out.AppendText(v == 2 ? "UP" : "DOWN"); break;
        case 7:
        case 29: {
            const uint16_t port = static_cast<uint16_t>(v);
            if (port == kIpPortNone)
                out.AppendText("NONE");
            else
                ResFormatPortOwner(out, port);
            break;
        }
        case 11:
            // DHCP is shown only on LAN types and RETRIEVE only on PPP; on other types the
            // sentinel prints as a plain address.
            if (v == kIpAddrDhcp && IpIsLanType(row.ifType))
                out.AppendText("DHCP");
            else if (v == kIpAddrRetrieve && row.ifType == kIfPpp)
                out.AppendText("RETRIEVE");
            else
                AppendPadded(out, v);
            break;
        case 12:
        case 35: AppendPadded(out, v); break;
        case 13:
            if (row.ifType == kIfPpp && v == kIpAddrRetrieve)
                out.AppendText("RETRIEVE");
            else if (row.ifType == kIfPpp && v == kIpAddrUser)
                out.AppendText("USER");
            else
                AppendPadded(out, v);
            break;
        case 31:
            if (v == kIpPortNone)
                out.AppendText("NONE");
            else
                out.AppendText("Ip-").AppendUInt(v);
            break;
        case 34:
            // The area is shown only when ospfAreaSet is 1, otherwise "#".
            if (row.ospfAreaSet == 1)
                AppendPadded(out, v);
            else
                out.AppendChar('#');
            break;
        // The OSPF password and MD5 key are length-prefixed and not terminated.
        case 42: AppendCounted(out, row.opwd, sizeof row.opwd); break;
        case 43: AppendCounted(out, row.omd5key, sizeof row.omd5key); break;
        case 49:
            if (v == 0)
                out.AppendText("AUTO");
            else
                out.AppendUInt(v);
            break;
        case 51: {
            char text[48] = {};
            out.AppendText(IpFormatTrfaFilter(row.trfaIpadd, text, sizeof text));
            break;
        }
        case 52: {
            char text[32] = {};
            KwLogMaskText(static_cast<uint8_t>(v), text);
            out.AppendText(text);
            break;
        }
        case 66:
            if (v == 0)
                out.AppendText("R-ID");
            else if (v == 0xFFFFFFFF)
                out.AppendText("IPADD");
            else
                AppendPadded(out, v);
            break;
        case 67:
        case 68:
            if (v == 0)
                out.AppendChar('#');
            else
                AppendPadded(out, v);
            break;
        case 77:
            if (v == 0)
                out.AppendText("DFT");
            else
                out.AppendUInt(v);
            break;
        case 78:
            if (v == 0)
                out.AppendChar('#');
            else if (v == kIpAddrDhcp)
                out.AppendText("DHCP");
            else
                AppendPadded(out, v);
            break;
        // strnlen because the stored text need not be terminated within its field.
        case 82: out.AppendBytes(row.ddnsFqdn, static_cast<uint32_t>(strnlen(row.ddnsFqdn, sizeof row.ddnsFqdn))); break;
        case 93: out.AppendBytes(row.type, static_cast<uint32_t>(strnlen(row.type, sizeof row.type))); break;
        case 84: {
            char text[40] = {};
            out.AppendText(IpFormatSplOverhead(row.splOverhead, text, sizeof text));
            break;
        }
        case 87:
            // 4095 is the untagged value set by the defaults.
            if (v == kVlanUntagged)
                out.AppendText("UNTAG");
            else
                out.AppendUInt(v);
            break;
        default: break;
        }
    }
    // The stream is closed before the buffer is handed back.
    out.Finish();
    return buffer;
}

int IpNetworkRange(uint32_t address, uint32_t neighbour, uint32_t mask, uint32_t* first, uint32_t* last) {
    if (!first || !last) return CFG_INVALID_POINTER;
    // Both zero leaves no address to derive a range from.
    if (address == 0 && neighbour == 0) return CFG_INVALID_VALUE;
    // The port's address wins; the neighbour is used only when the address is 0.
    const uint32_t value = address != 0 ? address : neighbour;
    *first = value & mask;
    *last = value | ~mask;
    return CFG_SUCCESS;
}

uint32_t IpPortFormatNetwork(uint8_t interfaceType, uint32_t address, uint32_t neighbour, uint32_t mask,
                             char* buffer, uint32_t size) {
    if (!buffer || size == 0) return 0;
    cTextStream out;
    out.Bind(buffer, size);
    uint32_t first = 0;
    uint32_t last = 0;
    // DHCP and RETRIEVE are shown in place of a range only for the interface types that use them.
    if (address == kIpAddrDhcp && IpIsLanType(interfaceType)) {
        out.AppendText("(DHCP)");
    } else if (address == kIpAddrRetrieve && interfaceType == kIfPpp) {
        out.AppendText("(RETRIEVE)");
    } else if (IpNetworkRange(address, neighbour, mask, &first, &last) == CFG_SUCCESS) {
        out.AppendChar('(');
        AppendPadded(out, first);
        // A single address is shown as "(a)", a range as "(a:b)"; with no range the text stays
        // empty.
        if (first != last) {
            out.AppendChar(':');
            AppendPadded(out, last);
        }
        out.AppendChar(')');
    }
    out.Finish();
    // Returns the length written, not counting the terminator.
    return static_cast<uint32_t>(std::strlen(buffer));
}

// ---- Traffic-analysis filter ----

int IpParseTrfaFilter(const char* text, cTrfaAddrFilter* value) {
    if (!text || !value) return CFG_INVALID_VALUE;
    if (text[0] == 0) return CFG_INVALID_LENGTH;
    // Filled locally and copied out only on success, so a failed parse leaves *value unchanged.
    cTrfaAddrFilter v{};
    v.InitDefault();
    if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ANY")) {
        v.kind = cTrfaAddrFilter::kAny;
    } else if (TxtEqualNoCase(text, "LOCALNET")) {
        v.kind = cTrfaAddrFilter::kLocalNet;
    } else if (ListIsQuotedName(text)) {
        uint8_t id = 0;
        const int r = ListIdFromQuotedName(text, &id);
        if (r != CFG_SUCCESS) return r;
        v.kind = cTrfaAddrFilter::kList;
        v.list = id;
    } else if (uint32_t one = 0; ValParseIPv4(text, &one)) {
        v.kind = cTrfaAddrFilter::kRange;
        v.first = v.last = one;
    } else {
        const size_t length = strnlen(text, kTrfaMaxText + 1);
        const char* colon = std::strchr(text, ':');
        if (length > kTrfaMaxText || !colon) return CFG_INVALID_VALUE;
        const auto head = static_cast<uint32_t>(colon - text);
        const auto tail = static_cast<uint32_t>(length) - head - 1;
        uint32_t first = 0;
        uint32_t last = 0;
        if (head < 1 || head > kTrfaMaxAddressText || tail < 1 || tail > kTrfaMaxAddressText ||
            !ValParseIPv4N(text, head, &first) || !ValParseIPv4(colon + 1, &last))
            return CFG_INVALID_VALUE;
        v.kind = cTrfaAddrFilter::kRange;
        v.first = first;
        v.last = last;
    }
    *value = v;
    return CFG_SUCCESS;
}

char* IpFormatTrfaFilter(const cTrfaAddrFilter& value, char* buffer, uint32_t size) { return value.Format(buffer, size); }

int IpPortSetTrfaFilter(uint32_t row, const char* text) {
    if (row > kIpPortLastRow || !text) return CFG_INVALID_VALUE;
    if (text[0] == 0) return CFG_INVALID_LENGTH;
    cTrfaAddrFilter value{};
    const int r = IpParseTrfaFilter(text, &value);
    if (r != CFG_SUCCESS) return r;
    uint32_t length = sizeof value;
    // The whole parsed filter is written as column 51 in one set.
    return TabSetParam(kIpPortTable, row, 51, &value, &length);
}

// ---- Speed-limit overhead ----

int IpParseSplOverhead(const char* text, cSplOverhead* value) {
    // Texts over 20 characters are refused before any parsing.
    if (!text || !value || strnlen(text, kSplOverheadMaxText + 1) > kSplOverheadMaxText) return CFG_INVALID_POINTER;
    // Both spellings of AUTO give the all-zero value.
    if (TxtEqualNoCase(text, "AUTO") || TxtEqualNoCase(text, "AUTO,AUTO")) {
        *value = cSplOverhead{};
        return CFG_SUCCESS;
    }
    const char* comma = std::strchr(text, ',');
    if (!comma) return CFG_INVALID_VALUE;
    // The text is at most 20 characters, so the part before the comma always fits this zeroed
    // buffer with its terminator.
    char encapsulation[kSplOverheadMaxText + 1] = {};
    std::memcpy(encapsulation, text, static_cast<size_t>(comma - text));
    uint8_t enc = 0;
    uint8_t line = 0;
    if (!TxtCodeFromName(encapsulation, &enc, kEncapsulationRows, static_cast<uint32_t>(std::size(kEncapsulationRows))) ||
        !TxtCodeFromName(comma + 1, &line, kLineRows, static_cast<uint32_t>(std::size(kLineRows))))
        return CFG_INVALID_VALUE;
    value->encapsulation = enc;
    value->line = line;
    return CFG_SUCCESS;
}

char* IpFormatSplOverhead(const cSplOverhead& value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    cTextStream out;
    out.Bind(buffer, size);
    // Only the all-zero value is shown as "AUTO"; a value with just one part zero shows both
    // names, such as "AUTO,ETH".
    if (value.encapsulation == 0 && value.line == 0) {
        out.AppendText("AUTO");
    } else {
        out.AppendText(TxtCodeDescription(value.encapsulation, kEncapsulationRows,
                                          static_cast<uint32_t>(std::size(kEncapsulationRows))))
            .AppendChar(',')
            .AppendText(TxtCodeDescription(value.line, kLineRows, static_cast<uint32_t>(std::size(kLineRows))));
    }
    out.Finish();
    return buffer;
}

// ---- Addresses that may name the router ----

int IpFormatRouterIdAddr(uint32_t value, char* buffer, uint32_t size, bool anyFlag) {
    if (!buffer) return CFG_INVALID_POINTER;
    if (size < kRouterIdRoom) return CFG_INVALID_LENGTH;
    cTextStream out;
    out.Bind(buffer, size);
    // All ones shows "*" or "OUT-IP" by anyFlag, 0 shows "R-ID (" with the router's address, and
    // any other value shows the address itself.
    if (value == 0xFFFFFFFF) {
        out.AppendText(anyFlag ? "*" : "OUT-IP");
    } else if (value != 0) {
        AppendPadded(out, value);
    } else {
        out.AppendText("R-ID (");
        AppendRouterAddress(out);
        out.AppendChar(')');
    }
    out.Finish();
    return CFG_SUCCESS;
}

int IpGetFormatRouterIdAddr(uint16_t port, uint16_t paramId, char* buffer, uint32_t size, bool anyFlag) {
    if (!buffer) return CFG_INVALID_POINTER;
    // The size is checked before the parameter is read.
    if (size < kRouterIdRoom) return CFG_INVALID_LENGTH;
    uint32_t value = 0;
    uint32_t length = sizeof value;
    const int r = PortGetParam(port, paramId, &value, &length);
    if (r != CFG_SUCCESS) return r;
    return IpFormatRouterIdAddr(value, buffer, size, anyFlag);
}

int IpSetRouterIdAddr(uint16_t port, uint16_t paramId, const char* text, bool anyFlag) {
    uint32_t value = 0;
    const int r = ParseRouterIdText(text, anyFlag, &value);
    if (r != CFG_SUCCESS) return r;
    uint32_t length = sizeof value;
    return PortSetParam(port, paramId, &value, &length);
}

// Always parses with anyFlag false, so "*" is refused and "OUT-IP" is accepted.
int IpTabSetRouterIdAddr(uint32_t table, uint32_t row, uint16_t paramId, const char* text) {
    uint32_t value = 0;
    const int r = ParseRouterIdText(text, false, &value);
    if (r != CFG_SUCCESS) return r;
    uint32_t length = sizeof value;
    return TabSetParam(table, row, paramId, &value, &length);
}

int IpGetAddrKind(uint16_t port, uint16_t paramId, uint8_t* kind) {
    if (!kind) return CFG_INVALID_POINTER;
    uint32_t value = 0;
    uint32_t length = sizeof value;
    const int r = PortGetParam(port, paramId, &value, &length);
    if (r != CFG_SUCCESS) return r;
    *kind = value == 0 ? 1 : value == 0xFFFFFFFF ? 2 : 3;
    return CFG_SUCCESS;
}

int IpGetAddrOrRouterId(uint16_t port, uint16_t paramId, uint32_t* address) {
    if (!address) return CFG_INVALID_POINTER;
    uint32_t length = sizeof *address;
    const int r = PortGetParam(port, paramId, address, &length);
    if (r != CFG_SUCCESS) return r;
    // A stored 0 is replaced by the router id, whose result is returned.
    return *address == 0 ? IpRouterIdGet(address) : CFG_SUCCESS;
}
