// The Rip port block (154): defaults, value checks, keyword and metric codecs,
// and S P / D P of the Rip resource.
#include "ip/routing/rip_settings.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/store_containers.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/asbr_section.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/port_value_rules.h"

namespace {

// Resource type of the RIP port. The record is reset with it, and it is the only owner type
// besides 512 that parameter 2 accepts.
constexpr uint16_t kRipType = 645;
// Block id of every parameter row except DESCR, which names the type instead.
constexpr uint16_t kRipBlock = 154;
constexpr uint16_t kPwdId = 15;
constexpr uint16_t kAsbrId = 17;
// Password limit. ValidateParam compares the first byte of password data with it, and SetPassword
// compares the unquoted length.
constexpr uint32_t kPwdMax = 16;
constexpr uint8_t kNoMetric = 255;
// Left margin of each line ShowRipParams prints.
constexpr uint32_t kIndent = 7;

// IpCheckRange reads these rows after ValidateParam's own cases, and a parameter with no row
// passes. For example, 8 (the UDP port) admits only 520, and 21 admits 0..16.
constexpr cIpValueRange kRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE},    {3, 0, 999, CFG_OUT_OF_RANGE},      {5, 0, 1, CFG_INVALID_VALUE},
    {7, 0, 1, CFG_INVALID_VALUE},      {8, 520, 520, CFG_OUT_OF_RANGE},    {9, 1, 50, CFG_OUT_OF_RANGE},
    {10, 0, 2, CFG_INVALID_VALUE},     {11, 10, 600, CFG_OUT_OF_RANGE},    {12, 30, 1800, CFG_OUT_OF_RANGE},
    {13, 10, 1800, CFG_OUT_OF_RANGE},  {15, 0, kPwdMax, CFG_INVALID_LENGTH}, {16, 500, 10000, CFG_OUT_OF_RANGE},
    {17, 0, 1, CFG_INVALID_VALUE},     {18, 0, 1, CFG_INVALID_VALUE},      {19, 0, 1, CFG_INVALID_VALUE},
    {20, 0, 1, CFG_INVALID_VALUE},     {21, 0, 16, CFG_OUT_OF_RANGE},
};

constexpr cKeywordRow kSplitHorizonRows[] = {
    {0, nullptr, nullptr, "NO"},
    {1, nullptr, nullptr, "YES"},
    {2, nullptr, nullptr, "PR"},
};
// No row for 1, matching RipAuthIsValid.
constexpr cKeywordRow kAuthRows[] = {
    {0, nullptr, nullptr, "NO"},
    {2, nullptr, nullptr, "STD"},
    {3, nullptr, nullptr, "MD5"},
};
constexpr cKeywordRow kActionRows[] = {
    {0, nullptr, nullptr, "IGNORE"},
    {1, nullptr, nullptr, "ACCEPT"},
};
constexpr cKeywordRow kProtRows[] = {
    {0, nullptr, nullptr, "ANY"},
    {1, nullptr, nullptr, "LOCAL"},
    {2, nullptr, nullptr, "STATIC"},
    {3, nullptr, nullptr, "OSPF"},
};

// Any non-zero KwParse result becomes CFG_INVALID_VALUE; value is written only on success and only
// when non-null.
template <size_t N>
int ParseKeyword(const char* text, uint8_t* value, const cKeywordRow (&rows)[N]) {
    int32_t key = 0;
    const int result = KwParse(text, &key, rows, static_cast<uint32_t>(N));
    if (result != 0)
        return CFG_INVALID_VALUE;
    if (value)
        *value = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

template <size_t N>
const char* KeywordName(uint32_t value, const cKeywordRow (&rows)[N]) {
    return KwLongName(static_cast<int32_t>(value), rows, static_cast<uint32_t>(N));
}

// Redistribution source metric: 0..16, or 255 for none.
bool IsSourceMetric(uint32_t value) { return value <= 16 || value == kNoMetric; }

}  // namespace

bool RipSplitHorizonIsValid(uint32_t value) { return value <= 2; }
int RipSplitHorizonParse(const char* text, uint8_t* value) { return ParseKeyword(text, value, kSplitHorizonRows); }
const char* RipSplitHorizonName(uint32_t value) { return KeywordName(value, kSplitHorizonRows); }
bool RipAuthIsValid(uint32_t value) { return value == 0 || value == 2 || value == 3; }
int RipAuthParse(const char* text, uint8_t* value) { return ParseKeyword(text, value, kAuthRows); }
const char* RipAuthName(uint32_t value) { return KeywordName(value, kAuthRows); }
bool RipExternalActionIsValid(uint32_t value) { return value <= 1; }
int RipExternalActionParse(const char* text, uint8_t* value) { return ParseKeyword(text, value, kActionRows); }
const char* RipExternalActionName(uint32_t value) { return KeywordName(value, kActionRows); }
bool RipExternalProtIsValid(uint32_t value) { return value <= 3; }
int RipExternalProtParse(const char* text, uint8_t* value) { return ParseKeyword(text, value, kProtRows); }
const char* RipExternalProtName(uint32_t value) { return KeywordName(value, kProtRows); }

// 255 is never printed as digits, so the widest text is "254", which with its terminator fills the
// 4 bytes snprintf is allowed.
const char* RipMetricText(uint8_t value, char* buffer) {
    if (value == kNoMetric)
        std::strcpy(buffer, "*");
    else
        std::snprintf(buffer, 4, "%u", static_cast<unsigned>(value));
    return buffer;
}

CfgError RipParseMetric(const char* text, uint8_t* out) {
    if (!text)
        return CFG_INVALID_POINTER;
    if (*text == '\0')
        return CFG_INVALID_LENGTH;
    // Starts at 255, so "*" yields the no-metric value.
    uint8_t value = kNoMetric;
    // Anything but "*" must be at most three characters, parse as a byte and not exceed 16. "7"
    // gives 7, while "17" and "1234" give CFG_INVALID_VALUE, the latter before any parsing.
    if (std::strcmp(text, "*") != 0 && (std::strlen(text) > 3 || !ValParseU8(text, &value) || value > 16))
        return CFG_INVALID_VALUE;
    if (out)
        *out = value;
    return CFG_SUCCESS;
}

CfgError CConfBlockRIP::SetDefaults(uint32_t instance) {
    // A failed reset returns before any field of the record is written.
    const CfgError r = ResetRecord(instance, kRipType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordRIP& rec = Rec0();
    // The defaults sit inside kRanges: port 520, 15 fifo buffers, timers 30/180/120 and 500
    // routes. The three source metrics start as 255 (none) and the default metric as 1.
    rec.head.logMask = 0;
    rec.p7 = 1;
    rec.p8 = 520;
    rec.p9 = 15;
    rec.p10 = 2;
    rec.p11 = 30;
    rec.p12 = 180;
    rec.p13 = 120;
    rec.p16 = 500;
    rec.p17 = 1;
    rec.p18 = 1;
    rec.p19 = 1;
    rec.p21 = 1;
    rec.p22 = kNoMetric;
    rec.p23 = kNoMetric;
    rec.p24 = kNoMetric;
    cIpQos qos{};
    qos.SetDefault();
    // QoS defaults are built in a typed value and copied as bytes into p25.
    std::memcpy(&rec.p25, &qos, sizeof qos);
    return CFG_SUCCESS;
}

CfgError CConfBlockRIP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length)
        return CFG_INVALID_POINTER;
    uint32_t value = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The password is judged only by its first byte. Every other value is read as a little-endian
    // integer of up to four bytes, so {0x08, 0x02} gives 520 and a zero length gives 0.
    if (paramId == kPwdId)
        value = *length > 0 ? bytes[0] : 0;
    else
        for (uint32_t i = *length > 4 ? 4 : *length; i > 0; --i)
            value = (value << 8) | bytes[i - 1];
    switch (paramId) {
    case 2: return IpCheckOwnerType(value, kRipType);
    // Parameter 4 must be below 2000, or exactly 0xFFFE.
    case 4: return value < 2000 || value == 0xFFFE ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Only 0..31 and 128..159 pass.
    case 6: return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 14: return RipAuthIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Source metrics go through IsSourceMetric; parameter 21, the default metric, falls through to
    // its 0..16 range row.
    case 22: case 23: case 24: return IsSourceMetric(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: break;
    }
    // found isn't read, so a parameter with neither a case here nor a row is accepted.
    bool found = false;
    return IpCheckRange(kRanges, paramId, value, &found);
}

// Each row maps a keyword to its help text, owner id and parameter id; the all-null row ends the
// table.
constexpr CliParamDesc CliRipParamTable[] = {
    {"DESCR:", kResDescrHelp, kRipType, 6, 0},
    {"LOG:", kResLogHelp, kRipBlock, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kRipBlock, 7, 0},
    {"udp-locport:", "RIP local UDP port [520]                                 <Read Only>", kRipBlock, 8, 0},
    {"fifo:", "Number of buffers in the RIP fifo [1..50]", kRipBlock, 9, 0},
    {"max-routes:", "Maximum number of routes in the route table [500..10000]", kRipBlock, 16, 0},
    {"SH:", "RIP split horizon and poison reverse option [NO, YES, PR]", kRipBlock, 10, 0},
    {"AUT:", "RIP authentication selection [NO, STD, MD5]", kRipBlock, 14, 0},
    {"PWD:", "Authentication password.\r\n"
             "           Max 16 ASCII characters. Space not allowed.", kRipBlock, kPwdId, 0},
    {"UT:", "RIP updates period [10..600]", kRipBlock, 11, 0},
    {"LT:", "RIP route life time [30..1800]", kRipBlock, 12, 0},
    {"GT:", "RIP garbage collection period [10..1800]", kRipBlock, 13, 0},
    {"ASBR:", "Enable/disable usage of Autonomous System Boundary Router [NO, YES]", kRipBlock, kAsbrId, 0},
    {"LOCAL:", "Enable/disable usage of local routes for the redistribution into\r\n"
               "           RIP [NO, YES]                                 <Only for ASBR:YES>", kRipBlock, 18, 0},
    {"STATIC:", "Enable/disable usage of static routes for the redistribution into\r\n"
                "           RIP [NO, YES]                                 <Only for ASBR:YES>", kRipBlock, 19, 0},
    {"OSPF:", "Enable/disable usage of routes that was received from OSPF protocol\r\n"
              "           for the redistribution into rip [NO, YES]     <Only for ASBR:YES>", kRipBlock, 20, 0},
    {"LOCAL-METRIC:", "Metric used to redistribute LOCAL routes [0..16, *]\r\n"
                      "                                                         <Only for ASBR:YES>", kRipBlock, 22, 0},
    {"STATIC-METRIC:", "Metric used to redistribute STATIC routes [0..16, *]\r\n"
                       "                                                         <Only for ASBR:YES>", kRipBlock, 23, 0},
    {"OSPF-METRIC:", "Metric used to redistribute OSPF routes [0..16, *]\r\n"
                     "                                                         <Only for ASBR:YES>", kRipBlock, 24, 0},
    {"DEF-METRIC:", "Default metric used to redistribute routes [1..16]\r\n"
                    "                                                         <Only for ASBR:YES>", kRipBlock, 21, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// The parser's own code is returned unchanged; on success the single byte it produced is written
// with a length of one.
int SetByParser(uint16_t port, uint16_t paramId, const char* value, int (*parse)(const char*, uint8_t*)) {
    uint8_t code = 0;
    const int r = parse(value, &code);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof code;
    return PortSetParam(port, paramId, &code, &length);
}

int SetSplitHorizon(uint16_t port, uint16_t paramId, const char* value) {
    return SetByParser(port, paramId, value, RipSplitHorizonParse);
}

int SetAuth(uint16_t port, uint16_t paramId, const char* value) { return SetByParser(port, paramId, value, RipAuthParse); }

int SetMetric(uint16_t port, uint16_t paramId, const char* value) {
    // The lambda adapts RipParseMetric's CfgError result to the int signature SetByParser takes.
    return SetByParser(port, paramId, value, [](const char* text, uint8_t* out) -> int { return RipParseMetric(text, out); });
}

// The password, unquoted: longer than 16 characters is 16; the store refuses
// a character outside 33..126 and keeps the text complemented.
int SetPassword(uint16_t port, uint16_t paramId, const char* value) {
    char text[64] = {};
    TxtUnquote(value, text, sizeof text);
    // The second test refuses any raw value of 64 characters or more, whatever its unquoted
    // length.
    if (std::strlen(text) > kPwdMax || std::strlen(value) >= sizeof text)
        return CFG_INVALID_LENGTH;
    return PortSetSecretText(port, paramId, kPwdMax, text);
}

using K = CliResSetKind;
// The setter rows of the redistribution options carry this condition, matching the "<Only for
// ASBR:YES>" notes in the help.
constexpr auto RipAsbrOn = CliResParamIsYes<kAsbrId>;
// Rows name a parameter id and how its value is set. Custom rows supply their handler, and the
// password row also carries kCliResSetSecret.
constexpr CliResParamSetter kRipSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::ReadOnly},
    {9, K::U8},
    {16, K::U16},
    {10, K::Custom, 0, 0, 0, SetSplitHorizon},
    {14, K::Custom, 0, 0, 0, SetAuth},
    {kPwdId, K::Custom, 0, kCliResSetSecret, 0, SetPassword},
    {11, K::U16},
    {12, K::U16},
    {13, K::U16},
    {kAsbrId, K::NoYes},
    {18, K::NoYes, 0, 0, 0, nullptr, RipAsbrOn},
    {19, K::NoYes, 0, 0, 0, nullptr, RipAsbrOn},
    {20, K::NoYes, 0, 0, 0, nullptr, RipAsbrOn},
    {22, K::Custom, 0, 0, 0, SetMetric, RipAsbrOn},
    {23, K::Custom, 0, 0, 0, SetMetric, RipAsbrOn},
    {24, K::Custom, 0, 0, 0, SetMetric, RipAsbrOn},
    {21, K::Custom, 0, 0, 0, SetMetric, RipAsbrOn},
};

}  // namespace

int CCliSession::SetRipParams(uint32_t type, uint32_t number)
{
    // The shared loop gets both tables, with the setter count taken from the array.
    return SetResParamsByRows(type, number, CliRipParamTable, kRipSetters, std::size(kRipSetters));
}

bool CCliSession::ShowRipParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordRIP r{};
    // A failed read ends the show.
    if (!CliReadResRecord(type, number, &port, &r, sizeof r))
        return false;
    char mask[kLogMaskTextSize + 8] = {};
    KwLogMaskText(r.head.logMask, mask);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -8)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -4)
        .AppendText("udp-locport:").AppendUIntWidth(r.p8, -5)
        .AppendText("fifo:").AppendUIntWidth(r.p9, -4)
        .AppendText("max-routes:").AppendUIntWidth(r.p16, -7)
        .AppendText("SH:").AppendText(RipSplitHorizonName(r.p10))
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("AUT:").AppendTextWidth(RipAuthName(r.p14), -8).AppendText("PWD:");
    // The password itself is never printed; only whether its first byte is set is passed on.
    TxtAppendMaskChars(out, r.p15[0] != 0, kPwdMax);
    out.AppendSpaces(5)
        .AppendText("UT:").AppendUIntWidth(r.p11, -6)
        .AppendText("LT:").AppendUIntWidth(r.p12, -6)
        .AppendText("GT:").AppendUIntWidth(r.p13, -6)
        .AppendText("ASBR:").AppendTextWidth(KwNoYesName(r.p17), -3)
        .AppendNewline();
    // The ASBR section follows only when ASBR is YES (1); every path of this method returns false.
    if (r.p17 != 1)
        return false;
    // Each buffer holds RipMetricText's four bytes. The metrics go in the order local (p22),
    // static (p23), OSPF (p24), then default (p21).
    char m1[4], m2[4], m3[4], m4[4];
    IpAppendAsbrSection(out, kIndent,
                        {"OSPF:", -3, "OSPF-METRIC:", r.p18, r.p19, r.p20, RipMetricText(r.p22, m1),
                         RipMetricText(r.p23, m2), RipMetricText(r.p24, m3), RipMetricText(r.p21, m4)});
    return false;
}
