// The Ospf port block (167): defaults, value checks, the router id and metric
// codecs, and S P / D P of the Ospf resource.
#include "ip/routing/ospf_settings.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/asbr_section.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/port_value_rules.h"

namespace {

// Owner type of the Ospf resource: ResetRecord uses it, parameter 2 must name it, and the DESCR:
// row addresses it instead of block 167.
constexpr uint16_t kOspfType = 650;
constexpr uint16_t kOspfBlock = 167;
constexpr uint16_t kAsbrId = 11;
constexpr uint16_t kRouterIdId = 19;
constexpr uint16_t kQosId = 20;
// Kind byte meaning the router id follows the port's first address when shown; kind 0 means an
// explicit address, and ValidateParam rejects kinds above 1.
constexpr uint8_t kRouterIdAuto = 1;
constexpr uint32_t kIndent = 7;
// Smallest router id buffer: "AUTO (" plus at most 15 address characters, ")" and the terminator
// need 23 bytes, so 25 leaves room.
constexpr uint32_t kRouterIdTextMin = 25;

#pragma pack(push, 1)
// Packed so the kind byte is directly followed by the address; the static_assert ties its size to
// p19, so the byte copies in SetDefaults and the parameter reads fill exactly that field.
struct cOspfRouterId {
    uint8_t kind;
    uint32_t address;
};
#pragma pack(pop)
static_assert(sizeof(cOspfRouterId) == sizeof(CPortRecordOSPF::p19));

// Bounds for the parameter ids the switch in ValidateParam does not handle itself, matched by id
// in IpCheckRange; e.g. id 8 (max-lsa) must lie in 1..10000, as its help text says.
constexpr cIpValueRange kRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE},     {3, 0, 999, CFG_OUT_OF_RANGE},      {4, 0xFFFE, 0xFFFE, CFG_OUT_OF_RANGE},
    {5, 0, 1, CFG_INVALID_VALUE},       {7, 0, 1, CFG_INVALID_VALUE},       {8, 1, 10000, CFG_INVALID_VALUE},
    {9, 1, 10000, CFG_INVALID_VALUE},   {10, 0, 1, CFG_INVALID_VALUE},      {11, 0, 1, CFG_INVALID_VALUE},
    {12, 0, 1, CFG_INVALID_VALUE},      {13, 0, 1, CFG_INVALID_VALUE},      {14, 0, 1, CFG_INVALID_VALUE},
    {15, 1, 65535, CFG_INVALID_VALUE},
};

// Reads at most four bytes, least significant first, from the highest byte down; e.g. bytes {0x10,
// 0x27} with length 2 give 0x27, then 0x2710 = 10000. Length 0 gives 0, and bytes past the fourth
// are ignored.
uint32_t LittleEndianValue(const void* data, uint32_t length) {
    uint32_t value = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = length > 4 ? 4 : length; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

}  // namespace

// ResetRecord runs first and its error returns before Rec0 is touched. The defaults then match the
// help ranges: ACT and RFC1583COMP YES, max-lsa 1000, max-routes 500, DEF-METRIC 1, an AUTO router
// id and the QoS defaults.
CfgError CConfBlockOSPF::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kOspfType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordOSPF& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    rec.p8 = 1000;
    rec.p9 = 500;
    rec.p10 = 1;
    rec.p15 = 1;
    const cOspfRouterId id{kRouterIdAuto, 0};
    // p19 and p20 are filled byte by byte from typed values, so their layout comes from
    // cOspfRouterId and cIpQos.
    std::memcpy(rec.p19, &id, sizeof id);
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&rec.p20, &qos, sizeof qos);
    return CFG_SUCCESS;
}

// The value is decoded once up front, so each case checks the same little-endian number whatever
// the parameter's width.
CfgError CConfBlockOSPF::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length)
        return CFG_INVALID_POINTER;
    const uint32_t value = LittleEndianValue(data, *length);
    switch (paramId) {
    case 2: return IpCheckOwnerType(value, kOspfType);
    // Accepts 0..31 or 128..159, i.e. five low bits with or without bit 7; e.g. 130 passes and 32
    // fails.
    case 6: return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kRouterIdId:
        // Only the kind byte is checked; an empty value is accepted, and the address is not
        // checked here.
        return *length == 0 || static_cast<const uint8_t*>(data)[0] <= kRouterIdAuto ? CFG_SUCCESS
                                                                                      : CFG_INVALID_VALUE;
    case kQosId: {
        cIpQos qos{};
        // Copies no more than the QoS size; shorter input leaves the remaining fields zero before
        // ValQosIsValid judges them.
        std::memcpy(&qos, data, *length < sizeof qos ? *length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    default: break;
    }
    bool found = false;
    return IpCheckRange(kRanges, paramId, value, &found);
}

// Computed at each call, so an AUTO router id shows the port's current first address, not a stored
// one.
uint32_t OspfAutoRouterId() { return IpPortFirstAddress(); }

// The size check comes before the null check, so a short buffer reports CFG_INVALID_LENGTH even
// when it is null. A failed parameter read returns its code and leaves the buffer untouched.
CfgError OspfRouterIdText(uint16_t port, char* buffer, uint32_t size) {
    if (size < kRouterIdTextMin)
        return CFG_INVALID_LENGTH;
    if (!buffer)
        return CFG_INVALID_POINTER;
    cOspfRouterId id{};
    uint32_t length = sizeof id;
    const CfgError r = PortGetParam(port, kRouterIdId, &id, &length);
    if (r != CFG_SUCCESS)
        return r;
    char padded[16] = {};
    if (id.kind == kRouterIdAuto) {
        FmtIPv4Padded(OspfAutoRouterId(), padded);
        std::snprintf(buffer, size, "AUTO (%s)", padded);
    } else {
        FmtIPv4Padded(id.address, padded);
        std::snprintf(buffer, size, "%s", padded);
    }
    return CFG_SUCCESS;
}

// "AUTO" in any letter case stores kind 1 with address 0; anything else must parse as IPv4 and
// stores kind 0 with that address. An empty string is rejected.
CfgError OspfSetRouterId(uint16_t port, const char* text) {
    if (!text)
        return CFG_INVALID_POINTER;
    if (*text == '\0')
        return CFG_INVALID_VALUE;
    cOspfRouterId id{kRouterIdAuto, 0};
    if (!TxtEqualNoCase(text, "AUTO")) {
        uint32_t address = 0;
        if (!ValParseIPv4(text, &address))
            return CFG_INVALID_VALUE;
        id.kind = 0;
        id.address = address;
    }
    uint32_t length = sizeof id;
    return PortSetParam(port, kRouterIdId, &id, &length);
}

// 0 prints as "*"; otherwise at most five digits plus the terminator, so the buffer needs 6 bytes
// (e.g. 65535).
const char* OspfMetricText(uint16_t value, char* buffer) {
    if (value == 0)
        std::strcpy(buffer, "*");
    else
        std::snprintf(buffer, 6, "%u", static_cast<unsigned>(value));
    return buffer;
}

// "*" yields 0, and an explicit 0 is rejected, so a stored 0 always means "*". out may be null to
// check text alone.
CfgError OspfParseMetric(const char* text, uint16_t* out) {
    if (!text)
        return CFG_INVALID_POINTER;
    if (*text == '\0')
        return CFG_INVALID_LENGTH;
    uint16_t value = 0;
    if (std::strcmp(text, "*") != 0 && (!ValParseU16(text, &value) || value == 0))
        return CFG_INVALID_VALUE;
    if (out)
        *out = value;
    return CFG_SUCCESS;
}

// Rows name a keyword, its help, the type or block, and the parameter id; the separator row only
// heads the ASBR section, and the null row ends the table.
constexpr CliParamDesc CliOspfParamTable[] = {
    {"DESCR:", kResDescrHelp, kOspfType, 6, 0},
    {"LOG:", kResLogHelp, kOspfBlock, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kOspfBlock, 7, 0},
    {"max-lsa:", "Maximum number of LSA in the LSA's array [1..10000]", kOspfBlock, 8, 0},
    {"max-routes:", "Maximum number of routes in the route table [1..10000]", kOspfBlock, 9, 0},
    {"RFC1583COMP:", "Enable/disable compatibility with RFC1583 flag [NO, YES]", kOspfBlock, 10, 0},
    {"OSPF-RID:", "OSPF Router ID [AUTO, 0.0.0.0, 255.255.255.255]", kOspfBlock, kRouterIdId, 0},
    {"ASBR:", "Enable/disable usage Autonomous System Boundary Router [NO, YES]", kOspfBlock, kAsbrId, 0},
    {kCliParamSeparator, "ASBR section -------------------------------------------------------", 0, 0, 0},
    {"LOCAL:", "Enable/disable usage of local routes for the redistribution into\r\n"
               "           OSPF [NO, YES]                                <Only for ASBR:YES>", kOspfBlock, 12, 0},
    {"STATIC:", "Enable/disable usage of static routes for the redistribution into\r\n"
                "           OSPF [NO, YES]                                <Only for ASBR:YES>", kOspfBlock, 13, 0},
    {"RIP:", "Enable/disable usage of routes that was received from RIP protocol\r\n"
             "           for the redistribution into OSPF [NO, YES]    <Only for ASBR:YES>", kOspfBlock, 14, 0},
    {"LOCAL-METRIC:", "Metric used to redistribute LOCAL routes [*, 1..65535]\r\n"
                      "                                                         <Only for ASBR:YES>", kOspfBlock, 16, 0},
    {"STATIC-METRIC:", "Metric used to redistribute STATIC routes [*, 1..65535]\r\n"
                       "                                                         <Only for ASBR:YES>", kOspfBlock, 17, 0},
    {"RIP-METRIC:", "Metric used to redistribute RIP routes [*, 1..65535]\r\n"
                    "                                                         <Only for ASBR:YES>", kOspfBlock, 18, 0},
    {"DEF-METRIC:", "Default metric used to redistribute routes [1..65535]\r\n"
                    "                                                         <Only for ASBR:YES>", kOspfBlock, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Drops the parameter id because OspfSetRouterId always writes parameter 19.
int SetRouterId(uint16_t port, uint16_t, const char* value) { return OspfSetRouterId(port, value); }

// Stores the parsed metric as two bytes, so "*" writes 0 into whichever of 15..18 the row names.
int SetMetric(uint16_t port, uint16_t paramId, const char* value) {
    uint16_t metric = 0;
    const CfgError r = OspfParseMetric(value, &metric);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof metric;
    return PortSetParam(port, paramId, &metric, &length);
}

using K = CliResSetKind;
// Rows carrying this are tied to the ASBR: flag (parameter 11), as their "<Only for ASBR:YES>"
// help says.
constexpr auto OspfAsbrOn = CliResParamIsYes<kAsbrId>;
// Ids follow the order of CliOspfParamTable, which is why 15 (DEF-METRIC) comes after 16..18.
constexpr CliResParamSetter kOspfSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {9, K::U16},
    {10, K::NoYes},
    {kRouterIdId, K::Custom, 0, 0, 0, SetRouterId},
    {kAsbrId, K::NoYes},
    {12, K::NoYes, 0, 0, 0, nullptr, OspfAsbrOn},
    {13, K::NoYes, 0, 0, 0, nullptr, OspfAsbrOn},
    {14, K::NoYes, 0, 0, 0, nullptr, OspfAsbrOn},
    {16, K::Custom, 0, 0, 0, SetMetric, OspfAsbrOn},
    {17, K::Custom, 0, 0, 0, SetMetric, OspfAsbrOn},
    {18, K::Custom, 0, 0, 0, SetMetric, OspfAsbrOn},
    {15, K::Custom, 0, 0, 0, SetMetric, OspfAsbrOn},
};

}  // namespace

int CCliSession::SetOspfParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliOspfParamTable, kOspfSetters, std::size(kOspfSetters));
}

// Two lines always follow a successful read. The ASBR section is added only when ASBR: is 1. Every
// path returns false.
bool CCliSession::ShowOspfParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordOSPF r{};
    if (!CliReadResRecord(type, number, &port, &r, sizeof r))
        return false;
    char mask[kLogMaskTextSize + 8] = {};
    KwLogMaskText(r.head.logMask, mask);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -9)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -10)
        .AppendText("max-lsa:").AppendUIntWidth(r.p8, -9)
        .AppendText("max-routes:").AppendUIntWidth(r.p9, -9)
        .AppendNewline();
    char rid[kRouterIdTextMin + 8] = {};
    // A router id that cannot be read shows as blank instead of aborting the listing.
    if (OspfRouterIdText(port, rid, sizeof rid) != CFG_SUCCESS)
        rid[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("RFC1583COMP:").AppendTextWidth(KwNoYesName(r.p10), -15)
        .AppendText("OSPF-RID:").AppendTextWidth(rid, -25)
        .AppendText("ASBR:").AppendText(KwNoYesName(r.p11))
        .AppendNewline();
    if (r.p11 != 1)
        return false;
    // Each buffer exceeds the 6 bytes OspfMetricText needs; the DEF-METRIC text (p15) goes last,
    // after the three per-source metrics.
    char m1[8], m2[8], m3[8], m4[8];
    IpAppendAsbrSection(out, kIndent,
                        {"RIP:", -14, "RIP-METRIC:", r.p12, r.p13, r.p14, OspfMetricText(r.p16, m1),
                         OspfMetricText(r.p17, m2), OspfMetricText(r.p18, m3), OspfMetricText(r.p15, m4)});
    return false;
}
