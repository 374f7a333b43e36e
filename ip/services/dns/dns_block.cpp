// The DNS resource Dns-1: its port block (147) with the resolver, relay and
// local server settings, the value checks and text forms of its parameters,
// and its S P and D P handlers.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/services/dns/dns_tables.h"
#include "ip/services/ip_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

constexpr uint16_t kDnsResourceType = 646;
constexpr uint16_t kDnsPortType = 147;
constexpr uint16_t kIpResourceType = 721;
// Upper bound for the wdir and RELAY-LOG-REQUESTERS texts. CopyText buffers hold kTextMax + 2
// bytes and copy at most kTextMax + 1, so the last byte always stays zero. A text one byte too
// long still reaches the checks, and they reject it.
constexpr uint32_t kTextMax = 128;
// Number of spaces that ShowDnsParams puts at the start of each line it prints.
constexpr uint32_t kIndent = 7;
// Highest list number accepted by the three list parameters; 0 means no list.
constexpr uint32_t kMaxListId = 250;
// Parameter 23 takes one of these two values or an Ip resource number from 1 to 999; CheckValue
// accepts only those three forms.
constexpr uint16_t kServersAuto = 0xFFFF;
constexpr uint16_t kServersStatic = 0xFFFC;
constexpr char kDefaultWdir[] = "C:\\APP\\DNS\\";

// The resolvers asked by default (documentation addresses).
constexpr uint32_t kDefaultResolvers[] = {0xC0000201, 0xC6336401};  // 192.0.2.1, 198.51.100.1

// Parameter ids of port block 147. DnsParamFromText and DnsParamToText accept only ids 5 to 29,
// except 11.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamPrimary = 8,
    kParamSecondary = 9,
    kParamTout = 10,
    kParamReserved = 11,
    kParamSrcAdd = 12,
    kParamRelay = 13,
    kParamUdpPort = 14,
    kParamRelaySize = 15,
    kParamRelayTout = 16,
    kParamIpSrc = 17,
    kParamIpSrcList = 18,
    kParamCache = 19,
    kParamCacheSize = 20,
    kParamServer = 21,
    kParamTos = 22,
    kParamServers = 23,
    kParamWdir = 24,
    kParamBlacklist = 25,
    kParamBlacklistBypass = 26,
    kParamLogRequesters = 27,
    kParamWhitelist = 28,
    kParamWhitelistClients = 29,
    kParamTail = 30,
};

// Linear search over kParamsDNS. nullptr means the id is unknown, which each caller turns into
// CFG_INVALID_PARAM_ID.
const CConfParamDesc* FindDesc(uint16_t id) {
    for (const CConfParamDesc& d : kParamsDNS)
        if (d.id == id) return &d;
    return nullptr;
}

// The three parameters that hold a list reference. For these, DnsCheckSetParam takes and releases
// references instead of only checking the value.
bool IsListParam(uint16_t id) {
    return id == kParamIpSrcList || id == kParamBlacklistBypass || id == kParamWhitelistClients;
}

// Item types of a client list: RU, MR, IP and IR.
bool IsClientListType(uint8_t type) { return type == 1 || type == 2 || type == 8 || type == 9; }

// 0 is allowed and means no server; it is shown and parsed as "#".
bool IsServerAddr(uint32_t v) { return v == 0 || ValIsUnicastIPv4(v); }

// A text field of the record, bounded by the field.
void CopyText(const void* data, uint32_t length, char (&text)[kTextMax + 2]) {
    // Zero filling first keeps the text terminated even when length is shorter than the field.
    std::memset(text, 0, sizeof text);
    std::memcpy(text, data, length < kTextMax + 1 ? length : kTextMax + 1);
}

// CheckValue calls this only for ids 1 to 6. Ids 1 to 5 have their own ranges, and id 6 reaches
// the default branch and is checked as a log mask.
int CheckHead(uint16_t id, uint32_t v) {
    switch (id) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v)) return CFG_OUT_OF_RANGE;
        // A type that is not a valid resource type is out of range. A valid type other than 512 or
        // the Dns type is an invalid value.
        return v == 512 || v == kDnsResourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // The lower port must be a slot from 1 upward or kPortNone; slot 0 is rejected.
    case 4: return (v >= 1 && v < kPortSlotCount) || v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
}

// The rule of a parameter without side effects; list ids are only checked.
int CheckValue(uint16_t id, const void* data, uint32_t length) {
    // The switch checks this one integer for most ids. QoS and the two text parameters read the
    // raw bytes instead.
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case kParamAct:
    case kParamRelay:
    case kParamCache:
    case kParamServer:
    case kParamBlacklist:
    case kParamWhitelist: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamPrimary:
    case kParamSecondary: return IsServerAddr(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamTout: return v >= 1 && v <= 15 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamReserved:
    case kParamTail: return CFG_SUCCESS;
    // 0 and all ones are the stored forms of the R-ID and OUT-IP keywords, as DnsParamFromText
    // writes them; any other value must be a unicast address.
    case kParamSrcAdd: return v == 0 || v == 0xFFFFFFFF || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // The UDP port is fixed at 53; kDnsSetters marks it read only.
    case kParamUdpPort: return v == 53 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamRelaySize:
    case kParamCacheSize: return v >= 500 && v <= 20000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamRelayTout: return v >= 5 && v <= 60 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamIpSrc: return IsServerAddr(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamIpSrcList:
    case kParamBlacklistBypass:
    case kParamWhitelistClients: {
        // The range is checked before the list service is asked. Errors from ListGetItemType are
        // returned unchanged, and a list of a non-client type gives CFG_INVALID_LIST_TYPE.
        if (v > kMaxListId) return CFG_OUT_OF_RANGE;
        if (v == 0) return CFG_SUCCESS;
        uint8_t type = 0;
        const int r = ListGetItemType(v, &type);
        if (r != CFG_SUCCESS) return r;
        return IsClientListType(type) ? CFG_SUCCESS : CFG_INVALID_LIST_TYPE;
    }
    case kParamTos: {
        // At most sizeof qos bytes are copied, so shorter data leaves the remaining fields zero.
        cIpQos qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kParamServers:
        return v == kServersAuto || v == kServersStatic || (v >= 1 && v <= 999) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamWdir: {
        char text[kTextMax + 2];
        CopyText(data, length, text);
        return ValCheckDirPathNotRoot(text, kTextMax);
    }
    case kParamLogRequesters: {
        char text[kTextMax + 2];
        CopyText(data, length, text);
        return DnsCheckLogRequesters(text, kTextMax);
    }
    // Ids 1 to 6 that no case names go to CheckHead; every other unnamed id is invalid.
    default: return id >= 1 && id <= 6 ? CheckHead(id, v) : CFG_INVALID_PARAM_ID;
    }
}

// The list number the record holds now. The default branch stands for RELAY-WHITELIST-CLIENTS, so
// call this only with ids for which IsListParam is true.
uint8_t StoredList(const CPortRecordDNS& r, uint16_t id) {
    switch (id) {
    case kParamIpSrcList: return r.p18;
    case kParamBlacklistBypass: return r.p26;
    default: return r.p29;
    }
}

// "SERVERS:" text: AUTO, STATIC or Ip-n.
void AppendServers(cTextStream& s, uint16_t servers) {
    // Text of parameter 23: AUTO, STATIC, or "Ip-" followed by the resource number, for example 3
    // gives "Ip-3".
    if (servers == kServersAuto) s.AppendText("AUTO");
    else if (servers == kServersStatic) s.AppendText("STATIC");
    else s.AppendText("Ip-").AppendUInt(servers);
}

// A resolver address: "(Ip-n)" while the servers come from an Ip resource.
const char* FormatServerAddr(uint16_t servers, uint32_t addr, char* buffer, uint32_t size) {
    // When the servers come from an Ip resource, the stored address is not shown. For example,
    // servers 3 gives "(Ip-3)", and an address of 0 under AUTO or STATIC gives "#".
    cTextStream s;
    s.Bind(buffer, size);
    if (servers != kServersAuto && servers != kServersStatic) {
        s.AppendText("(Ip-").AppendUInt(servers).AppendChar(')');
    } else if (addr == 0) {
        s.AppendChar('#');
    } else {
        char text[16] = {};
        FmtIPv4Padded(addr, text);
        s.AppendText(text);
    }
    s.Finish();
    return buffer;
}

// AUTO and STATIC match in any case. Otherwise the text must be "Ip-" with the two letters in any
// case and a literal dash, for example "ip-2" gives 2. This holds only when 2 is a valid Ip
// resource number; otherwise the result is CFG_OUT_OF_RANGE.
int ParseServers(const char* text, uint16_t* out) {
    if (TxtEqualNoCase(text, "AUTO")) {
        *out = kServersAuto;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "STATIC")) {
        *out = kServersStatic;
        return CFG_SUCCESS;
    }
    // The length test comes first so that text[1] and text[2] are never read past the terminator.
    if (std::strlen(text) < 3 || TxtToUpper(text[0]) != 'I' || TxtToUpper(text[1]) != 'P' || text[2] != '-')
        return CFG_INVALID_VALUE;
    uint16_t n = 0;
    if (!ValParseU16(text + 3, &n)) return CFG_INVALID_VALUE;
    if (!ResIsValidNumber(kIpResourceType, n)) return CFG_OUT_OF_RANGE;
    *out = n;
    return CFG_SUCCESS;
}

// "#" (0) or a dotted address; 0.0.0.0 is stored as 0.
int SetServerAddr(uint16_t port, uint16_t id, const char* text) {
    uint32_t addr = 0;
    if (std::strcmp(text, "#") != 0 && !ValParseIPv4(text, &addr)) return CFG_INVALID_VALUE;
    uint32_t size = sizeof addr;
    return PortSetParam(port, id, &addr, &size);
}

// A parse error is returned without writing anything to the port.
int SetServers(uint16_t port, uint16_t id, const char* text) {
    uint16_t servers = 0;
    const int r = ParseServers(text, &servers);
    uint32_t size = sizeof servers;
    return r == CFG_SUCCESS ? PortSetParam(port, id, &servers, &size) : r;
}

// SRCADD text is parsed by the IP routing helper, which handles the router-id keywords and plain
// addresses.
int SetSrcAdd(uint16_t port, uint16_t id, const char* text) { return IpSetRouterIdAddr(port, id, text, false); }

using K = CliResSetKind;

// Maps each parameter id to the kind of setter SetResParamsByRows applies to it. Custom rows
// supply their own function, which gets the port, the id and the text; udp-locport cannot be set.
constexpr CliResParamSetter kDnsSetters[] = {
    {kParamLog, K::Log},
    {kParamAct, K::NoYes},
    {kParamUdpPort, K::ReadOnly},
    {kParamSrcAdd, K::Custom, 0, 0, 0, SetSrcAdd},
    {kParamTos, K::Qos},
    {kParamWdir, K::Text, kTextMax},
    {kParamServers, K::Custom, 0, 0, 0, SetServers},
    {kParamPrimary, K::Custom, 0, 0, 0, SetServerAddr},
    {kParamSecondary, K::Custom, 0, 0, 0, SetServerAddr},
    {kParamTout, K::U8},
    {kParamCache, K::NoYes},
    {kParamCacheSize, K::U16},
    {kParamRelay, K::NoYes},
    {kParamRelaySize, K::U16},
    {kParamRelayTout, K::U8},
    {kParamWhitelist, K::NoYes},
    {kParamWhitelistClients, K::ListRef},
    {kParamBlacklist, K::NoYes},
    {kParamBlacklistBypass, K::ListRef},
    {kParamLogRequesters, K::Text, kTextMax},
    {kParamServer, K::NoYes},
    {kParamIpSrc, K::Ipv4Any},
    {kParamIpSrcList, K::ListRef},
};

}  // namespace

// Rows of the CLI in display order: keyword, help, port type, parameter id. Separator rows with id
// 0 open a section. The DESCR row names the resource type, while all others name port type 147.
// The null row ends the table.
constexpr CliParamDesc CliDnsParamTable[] = {
    {"DESCR:", kResDescrHelp, kDnsResourceType, 6, 0},
    {"LOG:", kResLogHelp, kDnsPortType, kParamLog, 0},
    {"ACT:", "DNS service activation [NO, YES]", kDnsPortType, kParamAct, 0},
    {"udp-locport:", "Local UDP port of the relay (read only)", kDnsPortType, kParamUdpPort, 0},
    {"SRCADD:", "Source IP address of the requests [R-ID, OUT-IP, IP address]", kDnsPortType, kParamSrcAdd, 0},
    {"TOS:", kResTosHelp, kDnsPortType, kParamTos, 0},
    {"wdir:", "Working directory. Max 128 chars", kDnsPortType, kParamWdir, 0},
    {kCliParamSeparator, "Resolver", kDnsPortType, 0, 0},
    {"SERVERS:", "Origin of the DNS servers [AUTO, STATIC, Ip-n]", kDnsPortType, kParamServers, 0},
    {"PRIMARY:", "Primary DNS server [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kDnsPortType, kParamPrimary, 0},
    {"SECONDARY:", "Secondary DNS server [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kDnsPortType,
     kParamSecondary, 0},
    {"TOUT:", "Timeout of the answers of the servers [1..15 s]", kDnsPortType, kParamTout, 0},
    {"CACHE:", "DNS cache [NO, YES]", kDnsPortType, kParamCache, 0},
    {"cache-size:", "Size of the DNS cache [500..20000]", kDnsPortType, kParamCacheSize, 0},
    {kCliParamSeparator, "Relay/Server", kDnsPortType, 0, 0},
    {"RELAY:", "DNS relay [NO, YES]", kDnsPortType, kParamRelay, 0},
    {"relay-size:", "Size of the relay table [500..20000]", kDnsPortType, kParamRelaySize, 0},
    {"RELAY-TOUT:", "Timeout of the relayed requests [5..60 s]", kDnsPortType, kParamRelayTout, 0},
    {"RELAY-WHITELIST:", "Relay whitelist service [NO, YES]", kDnsPortType, kParamWhitelist, 0},
    {"RELAY-WHITELIST-CLIENTS:", "List of the clients subject to the whitelist [#, list name]", kDnsPortType,
     kParamWhitelistClients, 0},
    {"RELAY-BLACKLIST:", "Relay blacklist service [NO, YES]", kDnsPortType, kParamBlacklist, 0},
    {"RELAY-BLACKLIST-BYPASS:", "List of the clients that bypass the blacklist [#, list name]", kDnsPortType,
     kParamBlacklistBypass, 0},
    {"RELAY-LOG-REQUESTERS:", "Requester IP addresses that filter the DNS log, comma separated", kDnsPortType,
     kParamLogRequesters, 0},
    {"SERVER:", "Local DNS server [NO, YES]", kDnsPortType, kParamServer, 0},
    {"IPSRC:", "Accepted client IP address [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kDnsPortType,
     kParamIpSrc, 0},
    {"IPSRCLIST:", "List of further accepted clients [#, list name]", kDnsPortType, kParamIpSrcList, 0},
    {nullptr, nullptr, 0, 0, 0},
};

int DnsCheckLogRequesters(const char* text, uint32_t maxLength) {
    if (!text) return CFG_INVALID_VALUE;
    const size_t n = strnlen(text, maxLength + 1);
    if (n == 0) return CFG_SUCCESS;
    if (n > maxLength) return CFG_INVALID_VALUE;
    for (size_t i = 0; i < n; ++i)
        if (!(text[i] >= '0' && text[i] <= '9') && text[i] != ',' && text[i] != '.') return CFG_INVALID_VALUE;
    uint32_t checked = 0;
    size_t start = 0;
    // The loop stops after three addresses have been checked or at the end of the text.
    while (start < n && checked < 3) {
        size_t end = start;
        while (end < n && text[end] != ',') ++end;
        if (end > start) {
            char part[kTextMax + 1] = {};
            std::memcpy(part, text + start, end - start);
            uint32_t addr = 0;
            if (end - start < 7 || end - start > 15 || !ValParseIPv4(part, &addr)) return CFG_INVALID_VALUE;
            ++checked;
        }
        // Steps over the comma. After the last part, start passes n and the loop ends.
        start = end + 1;
    }
    return CFG_SUCCESS;
}

// Keeps the port index and zeroes the rest, so list references are 0 (none) and IPSRC is 0 (shown
// as "*"). It then sets the defaults: active, ACT on, the two default resolvers, TOUT 5 s, SRCADD
// all ones (OUT-IP), relay on at port 53, relay size 500, relay timeout 10 s, and cache on with
// size 500. It also sets static servers, the default wdir, and blacklist and whitelist on.
void DnsInitRecord(CPortRecordDNS& record) {
    const uint16_t index = record.head.portIndex;
    std::memset(&record, 0, sizeof record);
    record.head.portIndex = index;
    record.head.resType = kDnsResourceType;
    record.head.lowerPort = kPortNone;
    record.head.active = 1;
    record.p7 = 1;
    record.p8 = kDefaultResolvers[0];
    record.p9 = kDefaultResolvers[1];
    record.p10 = 5;
    record.p12 = 0xFFFFFFFF;
    record.p13 = 1;
    record.p14 = 53;
    record.p15 = 500;
    record.p16 = 10;
    record.p19 = 1;
    record.p20 = 500;
    cIpQos qos{};
    qos.SetDefault();
    // The QoS is stored as raw bytes in the p22 field.
    std::memcpy(&record.p22, &qos, sizeof qos);
    record.p23 = kServersStatic;
    // Copies the default directory with its terminator; the rest of the field is already zero.
    std::memcpy(record.p24, kDefaultWdir, sizeof kDefaultWdir);
    record.p25 = 1;
    record.p28 = 1;
}

// The block has a single record, so only instance 0 is accepted.
CfgError CConfBlockDNS::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    DnsInitRecord(Rec0());
    return CFG_SUCCESS;
}

// Data shorter than the descriptor length is accepted; longer data is CFG_INVALID_LENGTH. List
// parameters are only checked here, and no reference is taken.
CfgError CConfBlockDNS::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(paramId);
    if (!d) return CFG_INVALID_PARAM_ID;
    if (*length > d->length) return CFG_INVALID_LENGTH;
    return static_cast<CfgError>(CheckValue(paramId, data, *length));
}

// Unlike CheckParam, this goes through DnsCheckSetParam with the current record, so list
// references are moved.
CfgError CConfBlockDNS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    return static_cast<CfgError>(DnsCheckSetParam(Rec0(), paramId, data, *length));
}

// For a list parameter, the reference to the new list is taken before the old one is released. For
// example, with stored 4 and v 7, list 7 is checked, referenced, then 4 is released. If that
// release fails, 7 is released again and the error is returned. An unchanged value does nothing,
// and v 0 only releases the stored list.
int DnsCheckSetParam(const CPortRecordDNS& record, uint16_t id, const void* data, uint32_t length) {
    if (!IsListParam(id)) return CheckValue(id, data, length);
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    // The range is checked before the stored value is compared, so a number above 250 fails even
    // when it equals nothing stored.
    if (v > kMaxListId) return CFG_OUT_OF_RANGE;
    const uint8_t stored = StoredList(record, id);
    if (v == stored) return CFG_SUCCESS;
    if (v != 0) {
        const int r = CheckValue(id, data, length);
        if (r != CFG_SUCCESS) return r;
        const int added = ListAddRef(v);
        if (added != CFG_SUCCESS) return added;
    }
    if (stored == 0) return CFG_SUCCESS;
    const int released = ListRelease(stored);
    // A failed release keeps the stored list: the new one is given back.
    if (released != CFG_SUCCESS && v != 0) ListRelease(v);
    return released;
}

// nullptr both for an unknown id and for a descriptor with an empty keyword.
const char* DnsParamKeyword(uint16_t id) {
    const CConfParamDesc* d = FindDesc(id);
    return d && d->keyword[0] ? d->keyword : nullptr;
}

// Writes the binary form of a parameter from its text into field. The field must be at least the
// descriptor length. Id 5 is parsed as NO or YES, like the other switches.
int DnsParamFromText(uint16_t id, const char* text, void* field, uint32_t length) {
    if (!text) return CFG_INVALID_POINTER;
    if (!field) return CFG_INVALID_VALUE;
    const CConfParamDesc* d = FindDesc(id);
    if (!d || id < 5 || id > kParamWhitelistClients || id == kParamReserved) return CFG_INVALID_PARAM_ID;
    if (length < d->length) return CFG_INVALID_LENGTH;
    uint8_t* out = static_cast<uint8_t*>(field);
    switch (id) {
    case kParamLog: return KwParseLogMask(0, text, out);
    case 5:
    case kParamAct:
    case kParamRelay:
    case kParamCache:
    case kParamServer:
    case kParamBlacklist:
    case kParamWhitelist: return KwParseNoYes(text, out);
    case kParamPrimary:
    case kParamSecondary:
    case kParamIpSrc: {
        uint32_t addr = 0;
        if (std::strcmp(text, id == kParamIpSrc ? "*" : "#") != 0) {
            if (!ValParseIPv4(text, &addr)) return CFG_INVALID_VALUE;
            if (addr == 0) return CFG_OUT_OF_RANGE;
        }
        std::memcpy(out, &addr, sizeof addr);
        return CFG_SUCCESS;
    }
    case kParamTout:
    case kParamRelayTout: {
        uint8_t v = 0;
        if (!ValParseU8(text, &v)) return CFG_INVALID_VALUE;
        *out = v;
        return CFG_SUCCESS;
    }
    case kParamUdpPort:
    case kParamRelaySize:
    case kParamCacheSize: {
        uint16_t v = 0;
        if (!ValParseU16(text, &v)) return CFG_INVALID_VALUE;
        std::memcpy(out, &v, sizeof v);
        return CFG_SUCCESS;
    }
    case kParamSrcAdd: {
        uint32_t addr = 0;
        // R-ID is stored as 0 and OUT-IP as all ones, the two values CheckValue allows besides
        // unicast addresses.
        if (TxtEqualNoCase(text, "R-ID")) addr = 0;
        else if (TxtEqualNoCase(text, "OUT-IP")) addr = 0xFFFFFFFF;
        else if (!ValParseIPv4(text, &addr)) return CFG_INVALID_VALUE;
        std::memcpy(out, &addr, sizeof addr);
        return CFG_SUCCESS;
    }
    case kParamIpSrcList:
    case kParamBlacklistBypass:
    case kParamWhitelistClients: return ListRefFromText(text, out);
    case kParamTos: {
        cIpQos qos{};
        qos.SetDefault();
        // The QoS starts from its defaults before the text is parsed, and it is written to out
        // only on success.
        const int r = ValParseQos(text, &qos);
        if (r == CFG_SUCCESS) std::memcpy(out, &qos, sizeof qos);
        return r;
    }
    case kParamServers: {
        uint16_t v = 0;
        const int r = ParseServers(text, &v);
        if (r == CFG_SUCCESS) std::memcpy(out, &v, sizeof v);
        return r;
    }
    // The whole field is zeroed and then the text is copied without its terminator. Text longer
    // than kTextMax is rejected before anything is written.
    default: {  // wdir, RELAY-LOG-REQUESTERS
        const size_t n = strnlen(text, kTextMax + 1);
        if (n > kTextMax) return CFG_INVALID_LENGTH;
        std::memset(out, 0, d->length);
        std::memcpy(out, text, n);
        return CFG_SUCCESS;
    }
    }
}

// Renders one parameter of the record into buffer. The id range is the same as DnsParamFromText. A
// buffer under 2 bytes is rejected; a text that overflows is cut off, finished, and reported as
// CFG_INVALID_LENGTH.
int DnsParamToText(const CPortRecordDNS& record, uint16_t port, uint16_t id, char* buffer, uint32_t size) {
    if (!buffer) return CFG_INVALID_POINTER;
    const CConfParamDesc* d = FindDesc(id);
    if (!d || id < 5 || id > kParamWhitelistClients || id == kParamReserved) return CFG_INVALID_PARAM_ID;
    if (size < 2) return CFG_INVALID_LENGTH;
    cTextStream s;
    s.Bind(buffer, size);
    char text[32] = {};
    switch (id) {
    case 5: s.AppendText(KwNoYesName(record.head.active)); break;
    case kParamLog:
        KwLogMaskText(record.head.logMask, text);
        s.AppendText(text);
        break;
    case kParamAct: s.AppendText(KwNoYesName(record.p7)); break;
    case kParamRelay: s.AppendText(KwNoYesName(record.p13)); break;
    case kParamCache: s.AppendText(KwNoYesName(record.p19)); break;
    case kParamServer: s.AppendText(KwNoYesName(record.p21)); break;
    case kParamBlacklist: s.AppendText(KwNoYesName(record.p25)); break;
    case kParamWhitelist: s.AppendText(KwNoYesName(record.p28)); break;
    // The resolver addresses depend on parameter 23, so under Ip-n both show "(Ip-n)" and not the
    // stored addresses.
    case kParamPrimary: s.AppendText(FormatServerAddr(record.p23, record.p8, text, sizeof text)); break;
    case kParamSecondary: s.AppendText(FormatServerAddr(record.p23, record.p9, text, sizeof text)); break;
    case kParamIpSrc:
        // 0 means any client and is shown as "*", the keyword DnsParamFromText accepts.
        if (record.p17 == 0) {
            s.AppendChar('*');
        } else {
            FmtIPv4Padded(record.p17, text);
            s.AppendText(text);
        }
        break;
    case kParamTout: s.AppendUInt(record.p10); break;
    case kParamRelayTout: s.AppendUInt(record.p16); break;
    case kParamUdpPort: s.AppendUInt(record.p14); break;
    case kParamRelaySize: s.AppendUInt(record.p15); break;
    case kParamCacheSize: s.AppendUInt(record.p20); break;
    case kParamSrcAdd:
        IpFormatRouterIdAddr(record.p12, text, sizeof text, false);
        s.AppendText(text);
        break;
    case kParamTos: {
        cIpQos qos{};
        std::memcpy(&qos, &record.p22, sizeof qos);
        FmtQos(&qos, text);
        s.AppendText(text);
        break;
    }
    case kParamServers: AppendServers(s, record.p23); break;
    case kParamWdir:
    case kParamLogRequesters: {
        const uint8_t* field = id == kParamWdir ? record.p24 : record.p27;
        // The stored text may fill its field, so its length is bounded by kTextMax rather than by
        // a terminator.
        s.AppendBytes(reinterpret_cast<const char*>(field),
                      static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(field), kTextMax)));
        break;
    }
    default:
        // Only the three list parameters reach this branch; their text comes from the list service
        // by port and id.
        ListGetResParamRef(port, id, true, text, sizeof text);
        s.AppendText(text);
        break;
    }
    s.Finish();
    return s.IsOverflowed() ? CFG_INVALID_LENGTH : CFG_SUCCESS;
}

// Each row of CliDnsParamTable is set through the matching entry of kDnsSetters.
int CCliSession::SetDnsParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliDnsParamTable, kDnsSetters, std::size(kDnsSetters));
}

bool CCliSession::ShowDnsParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordDNS record{};
    // Type and number above 16 bits are rejected before they are narrowed for the port lookup.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &record, sizeof record) != CFG_SUCCESS)
        return false;
    char text[kTextMax + 1] = {};
    // Renders one parameter into the shared text buffer and appends it after its label, padded to
    // the given width.
    auto item = [&](const char* label, uint16_t id, int32_t width) {
        DnsParamToText(record, port, id, text, sizeof text);
        out.AppendText(label).AppendTextWidth(text, width);
    };
    // For long texts (wdir, log requesters): the text is wrapped by CliWrapText into a buffer of
    // twice the text size plus 64 and printed on its own indented line.
    auto wrapped = [&](const char* label, uint16_t id) {
        DnsParamToText(record, port, id, text, sizeof text);
        char lines[2 * kTextMax + 64] = {};
        out.AppendSpaces(kIndent).AppendText(label).AppendText(CliWrapText(text, 12, lines, sizeof lines));
        out.AppendNewline();
    };
    out.AppendSpaces(kIndent);
    item("LOG:", kParamLog, -13);
    item("ACT:", kParamAct, -4);
    out.AppendNewline().AppendSpaces(kIndent);
    item("udp-locport:", kParamUdpPort, -5);
    // SRCADD is read by port through the IP routing helper instead of DnsParamToText.
    IpGetFormatRouterIdAddr(port, kParamSrcAdd, text, sizeof text, false);
    out.AppendText("SRCADD:").AppendTextWidth(text, -30);
    item("TOS:", kParamTos, -9);
    out.AppendNewline();
    wrapped("wdir:", kParamWdir);
    CliAppendSectionRuler(out, "Resolver");
    out.AppendSpaces(kIndent);
    item("SERVERS:", kParamServers, 0);
    out.AppendNewline().AppendSpaces(kIndent);
    item("PRIMARY:", kParamPrimary, -18);
    item("SECONDARY:", kParamSecondary, -18);
    item("TOUT:", kParamTout, 0);
    out.AppendNewline().AppendSpaces(kIndent);
    item("CACHE:", kParamCache, -20);
    item("cache-size:", kParamCacheSize, 0);
    out.AppendNewline();
    CliAppendSectionRuler(out, "Relay/Server");
    out.AppendSpaces(kIndent);
    item("RELAY:", kParamRelay, -20);
    item("relay-size:", kParamRelaySize, -17);
    item("RELAY-TOUT:", kParamRelayTout, -4);
    out.AppendNewline().AppendSpaces(kIndent);
    item("RELAY-WHITELIST:", kParamWhitelist, -10);
    item("RELAY-WHITELIST-CLIENTS:", kParamWhitelistClients, 0);
    out.AppendNewline().AppendSpaces(kIndent);
    item("RELAY-BLACKLIST:", kParamBlacklist, -10);
    item("RELAY-BLACKLIST-BYPASS:", kParamBlacklistBypass, 0);
    out.AppendNewline();
    wrapped("RELAY-LOG-REQUESTERS:", kParamLogRequesters);
    out.AppendSpaces(kIndent);
    item("SERVER:", kParamServer, 0);
    out.AppendNewline().AppendSpaces(kIndent);
    item("IPSRC:", kParamIpSrc, -20);
    item("IPSRCLIST:", kParamIpSrcList, 0);
    out.AppendNewline();
    // Both this path and the failed lookup above return false.
    return false;
}
