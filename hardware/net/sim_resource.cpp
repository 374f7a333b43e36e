// The traffic simulator (Sim-n): its port block with defaults and checks,
// and its S P and D P.
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "hardware/hw_params.h"
#include "hardware/net/param_names.h"
#include "hardware/net/port_checks.h"

namespace {

// A port's type may be the simulator's own or kNoType, as SimCheckParam case 2 requires.
constexpr uint16_t kSimType = 583;
constexpr uint16_t kSimPort = 182;
constexpr uint16_t kNoType = 512;
constexpr uint32_t kIndent = 7;
// A new resource with number n gets UDP ports 50000+n for both local and remote. For example,
// number 7 gives 50007.
constexpr uint16_t kPortBase = 50000;
// 0xFFFF stored as PPS means NOMAX. The three frame codes sit above the fixed sizes 28..2048, so
// both kinds share one 16-bit field.
constexpr uint16_t kNoMax = 0xFFFF;
constexpr uint16_t kFrameRandom = 0xFFFF;
constexpr uint16_t kFrameSawtooth = 0xFFFE;
constexpr uint16_t kFrameTriangle = 0xFFFD;

enum : uint16_t { kParamCmp = 12 };

// The same tables parse names through HwSetByName and print them through NameOr.
constexpr cCodeTableRow kDataTypes[] = {{0, "NO", "NO"}, {1, "RND", "RND"}, {2, "ALPHA", "ALPHA"}, {3, "HEX", "HEX"}};
constexpr cCodeTableRow kModes[] = {{0, "X25", "X25"}, {1, "UDP", "UDP"}};
struct cFrameName {
    uint16_t code;
    const char* name;
};
constexpr cFrameName kFrames[] = {{kFrameRandom, "RANDOM"}, {kFrameSawtooth, "SAWTOOTH"}, {kFrameTriangle, "TRIANGLE"}};

// The result is null for any value that is not one of the three shapes. ShowSimParams then prints
// the number.
const char* FrameName(uint16_t value)
{
    for (const cFrameName& row : kFrames)
        if (row.code == value) return row.name;
    return nullptr;
}

CfgError Range(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

bool IsPacketSize(uint32_t value)
{
    // Only powers of two from 16 to 2048 pass: 16, 32, 64, 128, 256, 512, 1024 and 2048.
    for (uint32_t size = 16; size <= 2048; size *= 2)
        if (value == size) return true;
    return false;
}

bool IsFrameSize(uint32_t value)
{
    // For example 1400 and 0xFFFE pass, while 27 and 3000 fail.
    return (value >= 28 && value <= 2048) || (value <= UINT16_MAX && FrameName(static_cast<uint16_t>(value)));
}

// Each value is checked against the current record, and some cases also adjust dependent fields;
// *changed reports any such change. Because checks use the stored values, order matters. Example:
// with CALL at 5, setting bsvc to 3 lowers CALL to 3, while a CALL above bsvc is refused.
CfgError SimCheckParam(CPortRecordSIM& r, uint16_t paramId, uint32_t v, bool* changed)
{
    switch (paramId) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2: return v == kSimType || v == kNoType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3:
        if (v > 999) return CFG_OUT_OF_RANGE;
        // A new resource takes its UDP ports from its number.
        if (r.head.resNumber == 0 && v != 0) {
            r.p25 = r.p26 = static_cast<uint16_t>(kPortBase + v);
            *changed = true;
        }
        return CFG_SUCCESS;
    // The lower port may be none or any valid slot.
    case 4: return v == kPortNone || v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 12:
    case 15:
    case 21:
    // These are the NO/YES flags: ACT, BURST, MCAU, CMP, MCHK and the flag with id 5.
    case 23: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 6: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8:
        if (v > 255) return CFG_OUT_OF_RANGE;
        if (r.p10 > v) {
            r.p10 = static_cast<uint16_t>(v);
            *changed = true;
        }
        return CFG_SUCCESS;
    // A refused packet size leaves the stored one as it is.
    case 9: return IsPacketSize(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // CALL may not exceed the stored bsvc.
    case 10: return v > r.p8 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 11: return Range(v, 0, 3);
    case 13: return Range(v, 0, 255);
    case 14:
    case 25:
    case 26: return Range(v, 0, 65535);
    // REMIPMIN above the stored REMIPMAX, or REMIPMAX below the stored REMIPMIN, is a conflict.
    // With both at the default, the maximum must be raised before the minimum.
    case 17: return v > r.p18 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 18: return v < r.p17 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 19: return IsFrameSize(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // A PPS of 0 is refused, while NOMAX (0xFFFF) passes.
    case 20: return v == 0 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 22: return Range(v, 100, 65535);
    case 24: return Range(v, 0, 1);
    default: return CFG_SUCCESS;
    }
}

int StoreU16(uint16_t port, uint16_t paramId, uint16_t value)
{
    uint32_t length = sizeof value;
    return PortSetParam(port, paramId, &value, &length);
}

int SetAddress(uint16_t port, uint16_t paramId, const char* text)
{
    uint32_t address = 0;
    if (!ValParseIPv4(text, &address)) return CFG_INVALID_VALUE;
    uint32_t length = sizeof address;
    return PortSetParam(port, paramId, &address, &length);
}

int SetFrameSize(uint16_t port, uint16_t paramId, const char* text)
{
    // Names are matched, ignoring case, before a number is parsed. A number is stored without a
    // range check here.
    for (const cFrameName& row : kFrames)
        if (TxtEqualNoCase(text, row.name)) return StoreU16(port, paramId, row.code);
    uint16_t size = 0;
    if (!ValParseU16(text, &size)) return CFG_INVALID_VALUE;
    return StoreU16(port, paramId, size);
}

int SetRate(uint16_t port, uint16_t paramId, const char* text)
{
    // NOMAX stores 0xFFFF, and a typed 65535 is refused so that the two stay distinct.
    if (TxtEqualNoCase(text, "NOMAX")) return StoreU16(port, paramId, kNoMax);
    uint16_t rate = 0;
    if (!ValParseU16(text, &rate)) return CFG_INVALID_VALUE;
    if (rate == kNoMax) return CFG_OUT_OF_RANGE;
    return StoreU16(port, paramId, rate);
}

int SetUdpPort(uint16_t port, uint16_t paramId, const char* text)
{
    // "#" stores 0, which AppendPortValue shows as "#" again.
    if (std::strcmp(text, "#") == 0) return StoreU16(port, paramId, 0);
    return CliSetResParamU16(port, paramId, text);
}

using K = CliResSetKind;
// Each entry maps a parameter id to how its text is parsed, and custom entries use the helpers
// above. The MCHK entry also carries CliResParamIsYes on parameter 12 (CMP).
constexpr CliResParamSetter kSimSetters[] = {
    {6, K::Log},
    {23, K::NoYes},
    {24, K::Custom, 0, 0, 0, HwSetByName<kModes>},
    {11, K::Custom, 0, 0, 0, HwSetByName<kDataTypes>},
    {20, K::Custom, 0, 0, 0, SetRate},
    {21, K::NoYes},
    {22, K::U16},
    {25, K::Custom, 0, 0, 0, SetUdpPort},
    {16, K::Custom, 0, 0, 0, SetAddress},
    {26, K::Custom, 0, 0, 0, SetUdpPort},
    {17, K::Custom, 0, 0, 0, SetAddress},
    {18, K::Custom, 0, 0, 0, SetAddress},
    {19, K::Custom, 0, 0, 0, SetFrameSize},
    {8, K::U16},
    {9, K::U16},
    {7, K::NoYes},
    {10, K::U16},
    {13, K::U8},
    {14, K::U16},
    {12, K::NoYes},
    {15, K::NoYes, 0, 0, 0, nullptr, CliResParamIsYes<kParamCmp>},
};

// Any value other than 0 or 1 shows as UNKNOWN.
const char* NoYes(uint32_t value) { return value == 0 ? "NO" : value == 1 ? "YES" : "UNKNOWN"; }

template <const auto& Table>
const char* NameOr(uint32_t value)
{
    // Unlike HwNameOf, an unknown code shows as UNKNOWN.
    for (const cCodeTableRow& row : Table)
        if (row.code == static_cast<int32_t>(value)) return row.shortName;
    return "UNKNOWN";
}

void AppendPortValue(cTextStream& out, uint16_t value, int32_t width)
{
    // A port of 0 prints as "#", the token SetUdpPort accepts for it.
    if (value == 0)
        out.AppendTextWidth("#", width);
    else
        out.AppendUIntWidth(value, width);
}

}  // namespace

// DESCR: and LOG: both use parameter 6 and are told apart by owner. Separator rows have owner 0.
constexpr CliParamDesc CliSimParamTable[] = {
    {"DESCR:", kResDescrHelp, kSimType, 6, 0},
    {"LOG:", kResLogHelp, kSimPort, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", kSimPort, 23, 0},
    {"mode:", "Operative mode [X25, UDP]", kSimPort, 24, 0},
    {"DATA:", "Data type [NO, RND, ALPHA, HEX]", kSimPort, 11, 0},
    {"PPS:", "Required throughput in packets per second [NOMAX, 1..65534 pck/sec]", kSimPort, 20, 0},
    {"BURST:", "Bust mode activation [NO, YES]", kSimPort, 21, 0},
    {"TXBURST:", "Tx time in Burst mode [100..65535 ms]", kSimPort, 22, 0},
    {kCliParamSeparator, "UDP --------------------------------------------------------------------", 0, 0, 0},
    {"LOCPORT:", "Local port [#, 1..65535]", kSimPort, 25, 0},
    {"LOCIP:", "Local IP address [0-255.255.255.255]", kSimPort, 16, 0},
    {"REMPORT:", "Remote port [#, 1..65535]", kSimPort, 26, 0},
    {"REMIPMIN:", "Min IP address generated [0-255.255.255.255], it must be <= IPMAX.", kSimPort, 17, 0},
    {"REMIPMAX:", "Max IP address generated [0-255.255.255.255], it must be >= IPMIN.", kSimPort, 18, 0},
    {"IPFRM:",
     "IP datagram size [28..2048 bytes, RANDOM, SAWTOOTH, TRIANGLE].\r\n"
     "           28..2048 : generate IP packets of fixed length.\r\n"
     "           RANDOM   : generate IP packets length randomly, between 28 and 1500.\r\n"
     "           SAWTOOTH : generate IP packets length like a sawtooth, increase from\r\n"
     "                      28 to 1500, and then restart from 28.\r\n"
     "           TRIANGLE : generate IP packets length like a triangle, increase from\r\n"
     "                      28 to 1500, then decrease to 28 and repeat.",
     kSimPort, 19, 0},
    {kCliParamSeparator, "X25 (COR) --------------------------------------------------------------", 0, 0, 0},
    {"bsvc:", "BSVC number [0..255]", kSimPort, 8, 0},
    {"ps:", "Default packet size [16..2048 bytes]", kSimPort, 9, 0},
    {"MCAU:", "Force cause 0x00 in clear packets [NO, YES]", kSimPort, 7, 0},
    {"CALL:", "Maximum calls number [0..BSVC number]", kSimPort, 10, 0},
    {"DLY:", "Session call gap time [0..255 sec]", kSimPort, 13, 0},
    {"DT:", "Disconnect time-out [0..65535 sec]", kSimPort, 14, 0},
    {"CMP:", "Compare complete sequences [NO, YES]", kSimPort, 12, 0},
    {"MCHK:", "M-bit check control [NO, YES]                        <Only when CMP:YES>", kSimPort, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

CfgError CConfBlockSIM::SetDefaults(uint32_t instance)
{
    // If the reset fails, it returns before any field is written. The fields set below take their
    // non-zero defaults: bsvc 1, ps 2048, MCHK YES, equal REMIP bounds so min <= max holds, IPFRM
    // 1400, PPS NOMAX, TXBURST 500, ACT YES and mode UDP.
    const CfgError e = ResetRecord(instance, kSimType);
    if (e != CFG_SUCCESS) return e;
    CPortRecordSIM& r = Rec0();
    r.head.logMask = 0;
    r.p8 = 1;
    r.p9 = 2048;
    r.p15 = 1;
    r.p17 = r.p18 = 0x01010101;
    r.p19 = 1400;
    r.p20 = kNoMax;
    r.p22 = 500;
    r.p23 = 1;
    r.p24 = 1;
    return CFG_SUCCESS;
}

CfgError CConfBlockSIM::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    bool changed = false;
    // The value is decoded from data and length and checked against record 0. The block is marked
    // modified whenever a dependent field changed, whatever the check returns.
    const CfgError e = SimCheckParam(Rec0(), paramId, ValueOf(data, *length), &changed);
    if (changed) MarkModified();
    return e;
}

int CCliSession::SetSimParams(uint32_t type, uint32_t number)
{
    // Parsing and storing follow kSimSetters, matched to the rows of CliSimParamTable.
    return SetResParamsByRows(type, number, CliSimParamTable, kSimSetters, std::size(kSimSetters));
}

bool CCliSession::ShowSimParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordSIM r{};
    // An unreadable record shows nothing. The display always returns false, since no rows follow.
    if (!HwReadResRecord(type, number, &port, &r)) return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    char address[20] = {};
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, -12);
    out.AppendText("ACT:").AppendTextWidth(NoYes(r.p23), -16);
    out.AppendText("mode:").AppendText(NameOr<kModes>(r.p24)).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("DATA:").AppendTextWidth(NameOr<kDataTypes>(r.p11), -11);
    out.AppendText("PPS:");
    // A PPS of 0xFFFF prints as NOMAX; any other value prints as a number.
    if (r.p20 == kNoMax)
        out.AppendTextWidth("NOMAX", -16);
    else
        out.AppendUIntWidth(r.p20, -16);
    out.AppendText("BURST:").AppendTextWidth(NoYes(r.p21), -11);
    out.AppendText("TXBURST:").AppendUInt(r.p22).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("-- UDP -----------------------------------------------------------------").AppendNewline();
    out.AppendSpaces(kIndent).AppendText("LOCPORT:");
    AppendPortValue(out, r.p25, -8);
    FmtIPv4Padded(r.p16, address);
    out.AppendText("LOCIP:").AppendText(address).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("REMPORT:");
    AppendPortValue(out, r.p26, -8);
    FmtIPv4Padded(r.p17, address);
    out.AppendText("REMIPMIN:").AppendTextWidth(address, -18);
    FmtIPv4Padded(r.p18, address);
    out.AppendText("REMIPMAX:").AppendText(address).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("IPFRM:");
    if (const char* name = FrameName(r.p19))
        out.AppendText(name);
    else
        out.AppendUInt(r.p19);
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("-- X25 (COR) -----------------------------------------------------------").AppendNewline();
    out.AppendSpaces(kIndent).AppendText("bsvc:").AppendUIntWidth(r.p8, -11);
    out.AppendText("ps:").AppendUIntWidth(r.p9, -17);
    out.AppendText("MCAU:").AppendText(NoYes(r.p7)).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("CALL:").AppendUIntWidth(r.p10, -11);
    out.AppendText("DLY:").AppendUIntWidth(r.p13, -16);
    out.AppendText("DT:").AppendUIntWidth(r.p14, -14);
    out.AppendText("CMP:").AppendTextWidth(NoYes(r.p12), -7);
    // MCHK is shown only when CMP is 1, as its help says.
    if (r.p12 == 1) out.AppendText("MCHK:").AppendText(NoYes(r.p15));
    out.AppendNewline();
    return false;
}
