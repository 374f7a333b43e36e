// The Nat port block (162): defaults, value checks, the text parser of its
// parameters, and S P / D P of the Nat resource.
#include <cstdio>
#include <cstring>

#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/port_value_rules.h"

namespace {

constexpr uint16_t kNatType = 648;
constexpr uint16_t kNatBlock = 162;
constexpr uint16_t kDescrId = 6;
constexpr uint16_t kLogId = 6;
constexpr uint32_t kIndent = 7;

// Each row gives a parameter id, its lowest and highest allowed value, and the error returned
// outside that range; CheckNatValue passes this table with the id to IpCheckRange. Id 4 accepts
// only 0xFFFE.
constexpr cIpValueRange kRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE},   {3, 0, 999, CFG_OUT_OF_RANGE},    {4, 0xFFFE, 0xFFFE, CFG_INVALID_VALUE},
    {5, 0, 1, CFG_INVALID_VALUE},     {7, 0, 1, CFG_INVALID_VALUE},     {8, 100, 65000, CFG_INVALID_VALUE},
    {9, 60, 65535, CFG_INVALID_VALUE}, {10, 1, 240, CFG_INVALID_VALUE}, {11, 60, 65535, CFG_INVALID_VALUE},
    {12, 60, 65535, CFG_INVALID_VALUE}, {13, 1, 240, CFG_INVALID_VALUE}, {14, 1, 240, CFG_INVALID_VALUE},
    {15, 0, 1, CFG_INVALID_VALUE},    {16, 1, 240, CFG_INVALID_VALUE},  {18, 1, 240, CFG_INVALID_VALUE},
    {19, 1, 240, CFG_INVALID_VALUE},  {20, 0, 1, CFG_INVALID_VALUE},    {21, 0, 1, CFG_INVALID_VALUE},
    {22, 0, 1, CFG_INVALID_VALUE},    {23, 1, 240, CFG_INVALID_VALUE},  {24, 60, 65535, CFG_INVALID_VALUE},
    {25, 0, 1, CFG_INVALID_VALUE},    {26, 0, 1, CFG_INVALID_VALUE},    {27, 0, 1, CFG_INVALID_VALUE},
    {28, 1, 240, CFG_INVALID_VALUE},  {29, 1, 240, CFG_INVALID_VALUE},  {30, 0, 10000, CFG_INVALID_VALUE},
    {31, 0, 10000, CFG_INVALID_VALUE}, {32, 2, 30, CFG_INVALID_VALUE},  {33, 0, 10000, CFG_INVALID_VALUE},
    {34, 0, 10000, CFG_INVALID_VALUE}, {35, 0, 1, CFG_INVALID_VALUE},
};

// The value tests of one parameter; ids outside 1..35 are not tested.
CfgError CheckNatValue(uint16_t paramId, uint32_t value) {
    // Ids 2 and 6 have tests of their own. Id 2 must be an owner of kNatType, and id 6 must lie in
    // 0..31 or 128..159, so 130 passes and 64 fails.
    switch (paramId) {
    case 2: return IpCheckOwnerType(value, kNatType);
    case 6: return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    default: break;
    }
    bool found = false;
    return IpCheckRange(kRanges, paramId, value, &found);
}

// A field's value read little-endian from the first bytes; a longer value
// counts as 0.
uint32_t LittleEndianValue(const void* data, uint32_t length) {
    // Bytes are combined from the last one down, so 0x34 0x12 with length 2 gives 0x1234, and
    // length 0 gives 0.
    if (length > 4)
        return 0;
    uint32_t value = 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (uint32_t i = length; i > 0; --i)
        value = (value << 8) | bytes[i - 1];
    return value;
}

// Writes into the caller's buffer, so several calls in one expression each keep their own text. A
// value of 0 is shown as NOLIMIT, the word NatParseParam reads back as 0.
const char* MilText(uint16_t value, char (&buffer)[8]) {
    if (value == 0)
        return "NOLIMIT";
    std::snprintf(buffer, sizeof buffer, "%u", value);
    return buffer;
}

}  // namespace

// Resets the record for kNatType, then writes the default of each numbered field. A failing reset
// returns before Rec0 is touched.
CfgError CConfBlockNAT::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kNatType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordNAT& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    rec.p8 = 2500;
    rec.p9 = 3600;
    rec.p10 = 5;
    rec.p11 = 180;
    rec.p12 = 360;
    rec.p13 = 15;
    rec.p14 = 1;
    rec.p15 = 1;
    rec.p16 = 5;
    rec.p17 = 0;
    rec.p18 = 5;
    rec.p19 = 5;
    rec.p20 = 0;
    rec.p21 = 1;
    rec.p22 = 0;
    rec.p23 = 5;
    rec.p24 = 360;
    rec.p25 = 0;
    rec.p26 = 0;
    rec.p27 = 0;
    rec.p28 = 5;
    rec.p29 = 5;
    rec.p30 = 0;
    // p30 to p34 are the values ShowNatParams prints as the MIL limits and MIL-TIME, so 0 here
    // shows as NOLIMIT.
    rec.p31 = 0;
    rec.p32 = 2;
    rec.p33 = 0;
    rec.p34 = 0;
    rec.p35 = 0;
    std::memset(rec.p36, 0, sizeof rec.p36);
    return CFG_SUCCESS;
}

// Tests only the value; unlike CheckParam it does not test the pointers, the id or the length
// against the descriptor.
CfgError CConfBlockNAT::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    return CheckNatValue(paramId, LittleEndianValue(data, *length));
}

// Performs the full test: pointers present, a known parameter id, a length no larger than the
// descriptor's, then the value read little-endian.
CfgError CConfBlockNAT::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length)
        return CFG_INVALID_POINTER;
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc)
        return CFG_INVALID_PARAM_ID;
    if (*length > desc->length)
        return CFG_INVALID_LENGTH;
    return CheckNatValue(paramId, LittleEndianValue(data, *length));
}

// Looks up the stored length of paramId in kParamsNAT; 0 means the id is unknown, which callers
// treat as an error.
uint32_t NatParamLength(uint16_t paramId) {
    for (const CConfParamDesc& d : kParamsNAT)
        if (d.id == paramId)
            return d.length;
    return 0;
}

// Turns the text of one Nat parameter into width bytes, low byte first, in output. length gives
// the buffer size on entry and the bytes written on return. Value ranges such as 100..65000 are
// not tested here.
int NatParseParam(uint16_t paramId, const char* text, void* output, uint32_t* length) {
    if (!text)
        return CFG_INVALID_VALUE;
    if (!output || !length)
        return CFG_INVALID_POINTER;
    const uint32_t width = NatParamLength(paramId);
    if (width == 0)
        return CFG_INVALID_PARAM_ID;
    // The buffer must hold the full stored width.
    if (*length < width)
        return CFG_INVALID_LENGTH;
    // Ids up to 4 and above 35 cannot be set as text through this parser.
    if (paramId <= 4 || paramId > 35)
        return CFG_INVALID_PARAM_ID;
    uint32_t value = 0;
    switch (paramId) {
    // These ids are read as 16-bit numbers and the next group as 32-bit numbers, before being
    // written at the stored width.
    case 8: case 10: case 13: case 14: case 16: case 18: case 19: case 23: {
        uint16_t v = 0;
        if (!ValParseU16(text, &v))
            return CFG_INVALID_VALUE;
        value = v;
        break;
    }
    case 9: case 11: case 12: case 24: case 28: case 29:
        if (!ValParseU32(text, &value))
            return CFG_INVALID_VALUE;
        break;
    // Ids 17, 26 and 27 are refused.
    case 17: case 26: case 27: return CFG_INVALID_PARAM_ID;
    case 30: case 31: case 33: case 34: {
        // NOLIMIT leaves the value at 0, while an explicit 0 is out of range, so 0 can be set only
        // by that word: "NOLIMIT" gives 0, "0" gives CFG_OUT_OF_RANGE, and "500" gives 500.
        if (TxtEqualNoCase(text, "NOLIMIT"))
            break;
        uint16_t v = 0;
        if (!ValParseU16(text, &v))
            return CFG_INVALID_VALUE;
        if (v == 0)
            return CFG_OUT_OF_RANGE;
        value = v;
        break;
    }
    case 32: {
        uint8_t v = 0;
        if (!ValParseU8(text, &v))
            return CFG_INVALID_VALUE;
        value = v;
        break;
    }
    case 6: {
        uint8_t v = 0;
        const int r = KwParseLogMask(0, text, &v);
        if (r != CFG_SUCCESS)
            return r;
        value = v;
        break;
    }
    // Every remaining id takes NO or YES.
    default: {
        uint8_t v = 0;
        if (KwParseNoYes(text, &v) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        value = v;
        break;
    }
    }
    // Written low byte first and cut to the width: 2500 with width 2 becomes 0xC4 0x09, and any
    // higher bytes are dropped.
    auto* bytes = static_cast<uint8_t*>(output);
    for (uint32_t i = 0; i < width; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    *length = width;
    return CFG_SUCCESS;
}

// DESCR: belongs to the resource type (kNatType); every other keyword belongs to the Nat block.
constexpr CliParamDesc CliNatParamTable[] = {
    {"DESCR:", kResDescrHelp, kNatType, kDescrId, 0},
    {"LOG:", kResLogHelp, kNatBlock, kLogId, 0},
    {"ACT:", "Operation activation [NO, YES]", kNatBlock, 7, 0},
    {"dimtable:", "Maximum number of simultaneously active translations [100..65000]", kNatBlock, 8, 0},
    {"DNS-ALG:", "Enable/disable DNS Application Level Gateway [NO, YES]", kNatBlock, 22, 0},
    {"SNMP-ALG:", "Enable/disable SNMP Application Level Gateway [NO, YES]", kNatBlock, 20, 0},
    {"PPTP-ALG:", "Enable/disable PPTP Application Level Gateway [NO, YES]", kNatBlock, 21, 0},
    {"IKE-AWARE:", "Enable/disable IKE awareness. Minimise remap of UDP ports 500 and\r\n           4500 [NO, YES]", kNatBlock, 25, 0},
    {"NAT-LOOPBACK:", "Enable/disable the packets loopback for destination translations\r\n           [NO, YES]", kNatBlock, 35, 0},
    {"TOUT:", "Time-out for IP links [60..65535 sec]", kNatBlock, 9, 0},
    {"FRAG:", "Time-out for linkable fragment identifier [1..240 sec]", kNatBlock, 16, 0},
    {"ICMP:", "Time-out for ICMP link type [1..240 sec]", kNatBlock, 10, 0},
    {"DNS:", "Time-out for DNS link type [1..240 sec]", kNatBlock, 18, 0},
    {"SNMP:", "Time-out for SNMP link type [1..240 sec]", kNatBlock, 23, 0},
    {"SNTP:", "Time-out for SNTP link type [1..240 sec]", kNatBlock, 19, 0},
    {"UDP-OPENING:", "Time-out for UDP links in Opening state [1..240 sec]", kNatBlock, 29, 0},
    {"UDP-CONN:", "Time-out for UDP links in Connected state [60..65535 sec]", kNatBlock, 11, 0},
    {"TCP-OPENING:", "Time-out for TCP links in Opening state [1..240 sec]", kNatBlock, 28, 0},
    {"TCP-CONN:", "Time-out for TCP links in Connected state [60..65535 sec]", kNatBlock, 12, 0},
    {"TCP-CLOSING:", "Time-out for TCP links in Closing state [1..240 sec]", kNatBlock, 13, 0},
    {"TCP-CLOSED:", "Time-out for TCP links in Closed state [1..240 sec]", kNatBlock, 14, 0},
    {"TCP-RST:", "Enable sending of RESET for expired links [NO, YES]", kNatBlock, 15, 0},
    {"PPTP-CONN:", "Time-out for PPTP links in Connected state [60..65535 sec]", kNatBlock, 24, 0},
    {"INSIDE-MIL:", "Maximal number of links that same initiator on INSIDE side can\r\n           open [NOLIMIT, 1..10000]", kNatBlock, 30, 0},
    {"OUTSIDE-MIL:", "Maximal number of links that same initiator on OUTSIDE side can\r\n           open [NOLIMIT, 1..10000]", kNatBlock, 31, 0},
    {"VPN-MIL:", "Maximal number of links that same initiator on VPN side can\r\n           open [NOLIMIT, 1..10000]", kNatBlock, 33, 0},
    {"DMZ-MIL:", "Maximal number of links that same initiator on DMZ side can\r\n           open [NOLIMIT, 1..10000]", kNatBlock, 34, 0},
    {"MIL-TIME:", "Resync time used for maximal initiator links procedure [2..30 sec]", kNatBlock, 32, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// LOG: goes through the common log-mask setter. Every other keyword is parsed by NatParseParam
// into scratch and stored with PortSetParam, and the first error is returned.
int CCliSession::NatSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value, uint32_t*)
{
    if (row.paramId == kLogId)
        return CliSetResParamLog(port, kLogId, value);
    uint8_t scratch[512] = {};
    uint32_t length = sizeof scratch;
    const int parsed = NatParseParam(row.paramId, value, scratch, &length);
    if (parsed != CFG_SUCCESS)
        return parsed;
    return PortSetParam(port, row.paramId, scratch, &length);
}

// NatSetToken is the per-keyword setter given with CliNatParamTable.
int CCliSession::SetNatParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliNatParamTable, &CCliSession::NatSetToken);
}

namespace {

// A display row: the label is printed as it stands, an id of 0 makes the row a heading with no
// value, width is the field size after the label, and newline ends the line.
struct NatShowRow {
    const char* label;
    uint16_t id;
    int width;
    bool newline;
};

// Labels that start with seven spaces begin a new line and line up with kIndent.
constexpr NatShowRow kNatShowRows[] = {
    {"LOG:", 6, 15, false},
    {"ACT:", 7, 12, false},
    {"dimtable:", 8, 7, true},
    {"       DNS-ALG:", 22, 11, false},
    {"SNMP-ALG:", 20, 7, false},
    {"PPTP-ALG:", 21, 11, false},
    {"IKE-AWARE:", 25, 3, true},
    {"       NAT-LOOPBACK:", 35, 3, true},
    {"       - Not PAT mode parameters ----------------------------------------------", 0, 0, true},
    {"       TOUT:", 9, 7, true},
    {"       - PAT mode parameters --------------------------------------------------", 0, 0, true},
    {"       FRAG:", 16, 14, false},
    {"ICMP:", 10, 11, false},
    {"DNS:", 18, 5, false},
    {"SNMP:", 23, 6, false},
    {"SNTP:", 19, 5, true},
    {"       UDP-OPENING:", 29, 7, false},
    {"UDP-CONN:", 11, 7, true},
    {"       TCP-OPENING:", 28, 7, false},
    {"TCP-CONN:", 12, 7, false},
    {"TCP-CLOSING:", 13, 8, false},
    {"TCP-CLOSED:", 14, 5, true},
    {"       TCP-RST:", 15, 11, false},
    {"PPTP-CONN:", 24, 7, true},
};

// These ids are shown as NO/YES names rather than numbers; they are the same ids as the NO/YES
// keywords in CliNatParamTable.
bool IsNoYesParam(uint16_t id) {
    return id == 7 || id == 15 || id == 20 || id == 21 || id == 22 || id == 25 || id == 35;
}

}  // namespace

// Prints the Nat parameters of the resource given by type and number. If the port cannot be found
// or its record cannot be read, nothing is written.
bool CCliSession::ShowNatParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordNAT r{};
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    out.AppendSpaces(kIndent);
    for (const NatShowRow& row : kNatShowRows) {
        out.AppendText(row.label);
        if (row.id != 0) {
            uint8_t bytes[4] = {};
            // The stored length, at most 4 bytes here, is decoded little-endian, as NatParseParam
            // wrote it.
            uint32_t length = NatParamLength(row.id);
            PortGetParam(port, row.id, bytes, &length);
            const uint32_t value = LittleEndianValue(bytes, length);
            // A log mask is shown as text, NO/YES ids as names, and all others as numbers.
            if (row.id == kLogId) {
                char mask[kLogMaskTextSize] = {};
                KwLogMaskText(static_cast<uint8_t>(value), mask);
                out.AppendTextWidth(mask, -row.width);
            } else if (IsNoYesParam(row.id)) {
                out.AppendTextWidth(KwNoYesName(static_cast<int32_t>(value)), -row.width);
            } else {
                out.AppendUIntWidth(value, -row.width);
            }
        }
        if (row.newline)
            out.AppendNewline();
    }
    // The MIL values come straight from the record read above. Each gets its own buffer because
    // all four are used in one chain of appends.
    char b1[8], b2[8], b3[8], b4[8];
    out.AppendSpaces(kIndent)
        .AppendText("INSIDE-MIL:").AppendTextWidth(MilText(r.p30, b1), -8)
        .AppendText("OUTSIDE-MIL:").AppendTextWidth(MilText(r.p31, b2), -8)
        .AppendText("VPN-MIL:").AppendTextWidth(MilText(r.p33, b3), -8)
        .AppendText("DMZ-MIL:").AppendText(MilText(r.p34, b4))
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("MIL-TIME:").AppendUInt(r.p32).AppendNewline();
    return false;
}
