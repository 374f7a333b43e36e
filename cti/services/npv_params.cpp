// S P and D P of the NPV gateway resource DUd: its parameter rows, setters
// and display.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/schedule.h"
#include "confdb/ports/cti_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "cti/services/cti_app_params.h"
#include "cti/services/cti_service.h"
#include "ip/routing/ip_routing_service.h"

// Holds the NPV gateway parameter rows (keyword, help text, parameter number) and the setter rows
// that say how each parameter number is parsed and stored. SetNpvParams hands both tables to
// SetResParamsByRows, which walks this table up to its null row. Custom setters parse the text
// themselves and write through PortSetParam, so the stored byte layout of those parameters is
// decided in this file. ShowNpvParams reads the whole port record once and lays its fields out in
// fixed-width columns, under Link-Check and Back-Up headings. SetVoiceDownTime reads AC from the
// port when it runs, so VDT depends on the AC value already stored at that moment.
extern const CliParamDesc CliNpvParamTable[] = {
    {"DESCR:", kResDescrHelp, 691, 6, 0},
    {"LOG:", kResLogHelp, 225, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 225, 7, 0},
    {"npvlog:", "NPV event log filter [FULL, DFT, ERR, INFO, DBG joined by ',']", 225, 40, 0},
    {"npvlogsize:", "NPV event log size [20..2000 Kibyte]", 225, 41, 0},
    {"LOCPORT:", "Local UDP port [1..65535]", 225, 10, 0},
    {"REMPORT:", "Remote UDP port [1..65535]", 225, 11, 0},
    {"MTU:", "Maximum transmission unit [256..1500 bytes]", 225, 12, 0},
    {"BCKRES:", "Back-up CtiSLink resource [NONE, CtiSLink-n]", 225, 14, 0},
    {"max-bck:", "Maximum number of back-up calls [0..250]", 225, 13, 0},
    {"INBUF:", "Input buffer of the gateway [AUTO, 10..60000 Kibyte]", 225, 17, 0},
    {"INBUF-LINK:", "Input buffer of each link [AUTO, 10..1000 Kibyte]", 225, 18, 0},
    {"V-TOS:", "IP precedence and TOS of voice packets [0..7-D|T|R|C|N] or DSCP [000000..111111]", 225, 19, 0},
    {"C-TOS:", "IP precedence and TOS of link-check packets [0..7-D|T|R|C|N] or DSCP [000000..111111]", 225,
     20, 0},
    {"V-TOUT-SP:", "Voice packet timeout, single path [0..500 ms]", 225, 21, 0},
    {"V-TOUT-DP:", "Voice packet timeout, dual path [20..500 ms]", 225, 43, 0},
    {"V-RED:", "Voice redundancy [NONE, FM, VOICE, ALL]", 225, 22, 0},
    {"V-OPT:", "Voice optimisation [NO, YES]", 225, 44, 0},
    {"LOCIP1:", "Local IP address of path 1", 225, 8, 0},
    {"LOCIP2:", "Local IP address of path 2", 225, 9, 0},
    {"TRY:", "Link-check tries [2..50]", 225, 25, 0},
    {"TOUT:", "Link-check timeout [100..10000 ms]", 225, 24, 0},
    {"BURST:", "Link-check burst [1..10]", 225, 30, 0},
    {"DLY-UP:", "Link-check delay up [1..60 sec]", 225, 26, 0},
    {"DLY-TOUT:", "Link-check delay timeout [1..60 sec]", 225, 42, 0},
    {"THR-DN:", "Link-check threshold down [0..90]", 225, 29, 0},
    {"BURST-DLY:", "Link-check burst delay [10..100 ms]", 225, 31, 0},
    {"TI:", "Back-up time interval [#, ALL, *, day,hh:mm-hh:mm]", 225, 32, 0},
    {"BOOT-DLY:", "Back-up delay after boot [NO, 1..3600 sec]", 225, 33, 0},
    {"DOWN-DLY:", "Back-up delay after link down [NO, 1..3600 sec]", 225, 34, 0},
    {"RTY:", "Back-up retry mode [LIN, INC, US]", 225, 35, 0},
    {"NRTY:", "Back-up number of retries [NOMAX, 0..50000]", 225, 36, 0},
    {"TB:", "Back-up retry time base [3..250 sec]", 225, 37, 0},
    {"AC:", "Back-up autoconnect [DOD, NAILED-UP]", 225, 38, 0},
    {"VDT:", "Back-up voice down time [NOMAX, 5..900 sec]", 225, 39, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Spaces written before every display line of ShowNpvParams, so all rows share the same left
// margin.
constexpr uint32_t kIndent = 7;
// kAuto and kNoMax share 0xFFFF; SetBuffer refuses a typed 65535, so that value can mean AUTO in
// the INBUF fields.
constexpr uint16_t kAuto = 0xFFFF;
constexpr uint16_t kNoMax = 0xFFFF;
// Value of the stored BCKRES field when no back-up resource is set; the display prints it as NONE.
constexpr uint16_t kNoBackupPort = 0xFFFE;
// Stored AC byte for NAILED-UP, which is index 1 of kAutoconnectNames.
constexpr uint8_t kNailedUp = 1;
// Parameter number of AC, the same number as its row in the table and in kNpvSetters.
constexpr uint16_t kAutoconnectParam = 38;

// The position of each name is the byte code that is stored, so reordering these arrays changes
// the meaning of records already stored and of what NameOf prints.
constexpr const char* kRedundancyNames[] = {"NONE", "FM", "VOICE", "ALL"};
constexpr const char* kAutoconnectNames[] = {"DOD", "NAILED-UP"};

// Matches value against names without regard to case and stores the matching index as one byte.
// For example, "voice" against kRedundancyNames gives i = 2, stored with size 1. A value that
// matches no name stores nothing and returns CFG_INVALID_VALUE.
template <size_t N>
int StoreByName(uint16_t port, uint16_t paramId, const char* value, const char* const (&names)[N]) {
    for (uint8_t i = 0; i < N; ++i) {
        if (TxtEqualNoCase(value, names[i])) {
            uint32_t size = 1;
            return PortSetParam(port, paramId, &i, &size);
        }
    }
    return CFG_INVALID_VALUE;
}

template <size_t N>
const char* NameOf(uint32_t code, const char* const (&names)[N]) {
    return code < N ? names[code] : "NA";
}

// The comma-joined filter text is parsed by CtiNpvParseLogFilter and stored as a byte by the
// shared byte-parser setter.
int SetLogFilter(uint16_t port, uint16_t paramId, const char* value) {
    return CliSetResParamByteParser(port, paramId, value, CtiNpvParseLogFilter);
}

int SetBackupRes(uint16_t port, uint16_t paramId, const char* value) {
    return CliSetResParamSlinkRef(port, paramId, value);
}

// "AUTO" or a number; 65535 typed is reserved for AUTO.
int SetBuffer(uint16_t port, uint16_t paramId, const char* value) {
    uint16_t size = kAuto;
    if (!TxtEqualNoCase(value, "AUTO")) {
        uint32_t n = 0;
        if (!ValParseU32(value, &n)) return CFG_INVALID_VALUE;
        // Any number from 65535 upward is out of range. For example, 60000 is stored as 60000, and
        // "AUTO" stores 65535.
        if (n >= kAuto) return CFG_OUT_OF_RANGE;
        size = static_cast<uint16_t>(n);
    }
    // Both the AUTO marker and the number are stored as two bytes.
    uint32_t length = sizeof size;
    return PortSetParam(port, paramId, &size, &length);
}

int SetRedundancy(uint16_t port, uint16_t paramId, const char* value) {
    return StoreByName(port, paramId, value, kRedundancyNames);
}

int SetAutoconnect(uint16_t port, uint16_t paramId, const char* value) {
    return StoreByName(port, paramId, value, kAutoconnectNames);
}

// A parse error from cIpEndpoint is returned as it is. On success the whole struct is stored as
// raw bytes, which ShowNpvParams copies back out of p8 or p9.
int SetEndpoint(uint16_t port, uint16_t paramId, const char* value) {
    cIpEndpoint endpoint{};
    if (const int r = endpoint.Parse(value)) return r;
    uint32_t length = sizeof endpoint;
    return PortSetParam(port, paramId, &endpoint, &length);
}

// TI is stored the same way: the parsed cDayTimeRange goes in as raw bytes and is read back from
// p32 for display.
int SetTimeRange(uint16_t port, uint16_t paramId, const char* value) {
    cDayTimeRange range{};
    if (const int r = IpParseDayTimeRange(value, &range)) return r;
    uint32_t length = sizeof range;
    return PortSetParam(port, paramId, &range, &length);
}

int SetRetryMode(uint16_t port, uint16_t paramId, const char* value) {
    int32_t mode = 0;
    // Every parse failure is reported as CFG_INVALID_VALUE, whatever code the parser gave.
    if (KwParseLinIncUs(value, &mode) != CFG_SUCCESS) return CFG_INVALID_VALUE;
    // The parsed mode is narrowed to a single stored byte.
    const uint8_t code = static_cast<uint8_t>(mode);
    uint32_t length = sizeof code;
    return PortSetParam(port, paramId, &code, &length);
}

// NRTY goes through the shared setter that takes NOMAX; the display prints 0xFFFF as NOMAX.
int SetRetries(uint16_t port, uint16_t paramId, const char* value) {
    return CliSetResParamU16NoMax(port, paramId, value);
}

// VDT is read-only while the back-up connects nailed-up.
int SetVoiceDownTime(uint16_t port, uint16_t paramId, const char* value) {
    uint8_t autoconnect = 0;
    uint32_t length = sizeof autoconnect;
    // If reading AC fails, that error is returned and VDT is left unchanged.
    if (const CfgError r = PortGetParam(port, kAutoconnectParam, &autoconnect, &length)) return r;
    // Only the nailed-up AC value locks VDT; any other AC byte lets the value through.
    if (autoconnect == kNailedUp) return CFG_READ_ONLY;
    return CliSetResParamU16NoMax(port, paramId, value);
}

// Each row is keyed by the parameter number in the fourth column of CliNpvParamTable. The kind
// picks a generic parser, and Custom rows carry their own setter in the last slot.
constexpr CliResParamSetter kNpvSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::Custom, 0, 0, 0, SetEndpoint},
    {9, K::Custom, 0, 0, 0, SetEndpoint},
    {10, K::U16},
    {11, K::U16},
    {12, K::U16},
    {13, K::U8},
    {14, K::Custom, 0, 0, 0, SetBackupRes},
    {17, K::Custom, 0, 0, 0, SetBuffer},
    {18, K::Custom, 0, 0, 0, SetBuffer},
    {19, K::Qos},
    {20, K::Qos},
    {21, K::U16},
    {22, K::Custom, 0, 0, 0, SetRedundancy},
    {24, K::U16},
    {25, K::U8},
    {26, K::U8},
    {29, K::U8},
    {30, K::U8},
    {31, K::U16},
    {32, K::Custom, 0, 0, 0, SetTimeRange},
    {33, K::U16NoneZero},
    {34, K::U16NoneZero},
    {35, K::Custom, 0, 0, 0, SetRetryMode},
    {36, K::Custom, 0, 0, 0, SetRetries},
    {37, K::U8},
    {38, K::Custom, 0, 0, 0, SetAutoconnect},
    {39, K::Custom, 0, 0, 0, SetVoiceDownTime},
    {40, K::Custom, 0, 0, 0, SetLogFilter},
    {41, K::U16},
    {42, K::U8},
    {43, K::U16},
    {44, K::NoYes},
};

// Keyword and value, the value left-aligned in width (0: as it is).
void Pair(cTextStream& out, const char* keyword, const char* value, int32_t width = 0) {
    // The negative width pads the value on the right, so the next keyword starts in a fixed
    // column.
    out.AppendText(keyword).AppendTextWidth(value, -width);
}

// Writes value in decimal into buffer, bound to 12 bytes, and returns buffer so it can be used
// inline. A buffer can be reused once the previous Pair has appended its text.
const char* Number(uint32_t value, char* buffer) {
    cTextStream s;
    s.Bind(buffer, 12).AppendUInt(value);
    s.Finish();
    return buffer;
}

// For example, NumberOr(0xFFFF, kAuto, "AUTO", a) returns "AUTO" and leaves a untouched.
const char* NumberOr(uint32_t value, uint32_t special, const char* name, char* buffer) {
    return value == special ? name : Number(value, buffer);
}

}  // namespace

// std::size passes the setter count, so the row loop needs no terminator in kNpvSetters.
int CCliSession::SetNpvParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliNpvParamTable, kNpvSetters, std::size(kNpvSetters));
}

// type and number must fit in 16 bits, the port must resolve and the record must read; otherwise
// nothing is written. The path that prints the record also returns false.
bool CCliSession::ShowNpvParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordNPV rec{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;
    // Four scratch buffers, reused from line to line. Each is rewritten only after its earlier
    // text has been appended.
    char a[80] = {}, b[80] = {}, c[80] = {}, d[80] = {};

    // LOG comes from the log mask in the record head, not from a numbered field.
    KwLogMaskText(rec.head.logMask, a);
    out.AppendSpaces(kIndent);
    Pair(out, "LOG:", a, 11);
    Pair(out, "ACT:", KwNoYesName(rec.p7), 16);
    Pair(out, "npvlog:", CtiNpvLogFilterText(rec.p40, b, sizeof b), 12);
    Pair(out, "npvlogsize:", Number(rec.p41, c));
    out.AppendNewline().AppendSpaces(kIndent);
    Pair(out, "LOCPORT:", Number(rec.p10, a), 27);
    Pair(out, "REMPORT:", Number(rec.p11, b));
    out.AppendNewline().AppendSpaces(kIndent);

    // a is emptied first so that BCKRES prints blank when PortGetResource fails.
    a[0] = '\0';
    uint16_t resType = 0, resNumber = 0;
    if (rec.p14 == kNoBackupPort) {
        std::strcpy(a, "NONE");
    } else if (PortGetResource(rec.p14, &resType, &resNumber) == CFG_SUCCESS) {
        cTextStream s;
        s.Bind(a, sizeof a);
        ResFormatName(s, resType, resNumber);
        s.Finish();
    }
    Pair(out, "BCKRES:", a, 28);
    Pair(out, "max-bck:", Number(rec.p13, b), 11);
    Pair(out, "MTU:", Number(rec.p12, c));
    out.AppendNewline().AppendSpaces(kIndent);

    // The voice and link-check QoS fields are copied into local cIpQos objects before they are
    // formatted.
    cIpQos voice{}, control{};
    std::memcpy(&voice, &rec.p19, sizeof voice);
    std::memcpy(&control, &rec.p20, sizeof control);
    Pair(out, "INBUF:", NumberOr(rec.p17, kAuto, "AUTO", a), 9);
    Pair(out, "INBUF-LINK:", NumberOr(rec.p18, kAuto, "AUTO", b), 9);
    FmtQos(&voice, c);
    FmtQos(&control, d);
    Pair(out, "V-TOS:", c, 13);
    Pair(out, "C-TOS:", d, 9);
    out.AppendNewline().AppendSpaces(kIndent);

    Pair(out, "V-TOUT-SP:", Number(rec.p21, a), 5);
    Pair(out, "V-TOUT-DP:", Number(rec.p43, b), 10);
    Pair(out, "V-RED:", NameOf(rec.p22, kRedundancyNames), 13);
    Pair(out, "V-OPT:", KwNoYesName(rec.p44));
    out.AppendNewline().AppendSpaces(kIndent);

    cIpEndpoint local1{}, local2{};
    // The local endpoints are copied out of the raw record fields p8 and p9 before formatting.
    std::memcpy(&local1, rec.p8, sizeof local1);
    std::memcpy(&local2, rec.p9, sizeof local2);
    Pair(out, "LOCIP1:", local1.Format(a, sizeof a, false), 28);
    Pair(out, "LOCIP2:", local2.Format(b, sizeof b, false));
    out.AppendNewline();

    out.AppendSpaces(kIndent).AppendText("- Link-Check -----------------------------------------------------------");
    out.AppendNewline().AppendSpaces(kIndent);
    Pair(out, "TRY:", Number(rec.p25, a), 11);
    Pair(out, "TOUT:", Number(rec.p24, b), 34);
    Pair(out, "BURST:", Number(rec.p30, c));
    out.AppendNewline().AppendSpaces(kIndent);
    Pair(out, "DLY-UP:", Number(rec.p26, a), 8);
    Pair(out, "DLY-TOUT:", Number(rec.p42, b), 11);
    Pair(out, "THR-DN:", Number(rec.p29, c), 12);
    Pair(out, "BURST-DLY:", Number(rec.p31, d));
    out.AppendNewline();

    out.AppendSpaces(kIndent).AppendText("- Back-Up --------------------------------------------------------------");
    out.AppendNewline().AppendSpaces(kIndent);
    cDayTimeRange range{};
    std::memcpy(&range, rec.p32, sizeof range);
    Pair(out, "TI:", IpFormatDayTimeRange(range, a, false), 32);
    // A delay of 0 prints as NO; any other value prints as seconds.
    Pair(out, "BOOT-DLY:", NumberOr(rec.p33, 0, "NO", b), 10);
    Pair(out, "DOWN-DLY:", NumberOr(rec.p34, 0, "NO", c));
    out.AppendNewline().AppendSpaces(kIndent);
    Pair(out, "RTY:", KwLinIncUsShortName(rec.p35), 11);
    Pair(out, "NRTY:", NumberOr(rec.p36, kNoMax, "NOMAX", a), 15);
    Pair(out, "TB:", Number(rec.p37, b), 16);
    Pair(out, "AC:", NameOf(rec.p38, kAutoconnectNames));
    out.AppendNewline().AppendSpaces(kIndent);
    // When AC is nailed-up the stored p39 is ignored and "(NOMAX)" is shown, which matches
    // SetVoiceDownTime refusing changes in that mode.
    Pair(out, "VDT:", rec.p38 == kNailedUp ? "(NOMAX)" : NumberOr(rec.p39, kNoMax, "NOMAX", a), 10);
    out.AppendNewline();
    return false;
}
