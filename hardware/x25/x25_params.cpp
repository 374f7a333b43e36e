// S P and D P of the X25 resources: the BCH subtype's keyword table, which
// sets the X.25, LAPB and link-layer blocks of the resource's chain, and its
// display of the layer-3, layer-2, link and B-channel sections.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cli/resource_params.h"
#include "cmd/system/resource_sections.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "hardware/hw_params.h"
#include "hardware/x25/mlm_help.h"
#include "hardware/x25/x25.h"
#include "services/srv_service.h"

namespace {

// Resource type that owns DESCR; table rows with this owner go to SetDescrParam instead of a port
// setter.
constexpr uint16_t kX25Type = 577;
constexpr uint16_t kX25Port = 177;
constexpr uint16_t kLapbPort = 160;
constexpr uint16_t kMlmPort = 148;
// Field that holds a port's lower port; LowerOf follows it down from X.25 to LAPB to the link
// layer.
constexpr uint16_t kLowerParam = 4;
// Field of the link-layer port that names the ISDN resource; both the set loop and the ISDNRES
// display use it.
constexpr uint16_t kIsdnResParam = 16;
// Reported when a resource has no usable set handler.
constexpr CliMessageCode kMsgNoSetMethod = static_cast<CliMessageCode>(49);

// Values other than 0 and 1 print as Unk.
const char* NoYesUnk(uint32_t value, char*, uint32_t)
{
    return value == 0 ? "NO" : value == 1 ? "YES" : "Unk";
}

// Adapts the DTE/DCE name to the formatter signature; the buffer and size are unused.
const char* DteDce(uint32_t value, char*, uint32_t) { return X25DteDceName(value); }

// Each row names a field id of the X.25 port. The second column matches the byte widths
// X25SetParamText uses: 1 for PW and N3, and 2 for PS, the channels and the timers. First channels
// share one line and counts the next.
constexpr CliParamDisplayRow kX25Layer3DisplayRows[] = {
    {0, 0, "- Layer 3 --------------------------------------------------------------", 0, nullptr, 1},
    {6, 1, "       LOG:", -19, nullptr, 0},
    {7, 1, "MCAU:", -5, NoYesUnk, 1},
    {18, 1, "       PW:", -20, nullptr, 0},
    {20, 2, "ps:", -20, nullptr, 0},
    {22, 1, "x25:", -3, DteDce, 1},
    {9, 2, "       fpvc:", -7, nullptr, 0},
    {11, 2, "fisvc:", -5, nullptr, 0},
    {13, 2, "fbsvc:", -7, nullptr, 0},
    {15, 2, "fosvc:", -6, nullptr, 1},
    {10, 2, "       pvc:", -8, nullptr, 0},
    {12, 2, "isvc:", -6, nullptr, 0},
    {14, 2, "bsvc:", -8, nullptr, 0},
    {16, 2, "osvc:", -3, nullptr, 1},
    {23, 2, "       T20:", -8, nullptr, 0},
    {24, 2, "T21:", -7, nullptr, 0},
    {25, 2, "T22:", -9, nullptr, 0},
    {26, 2, "T23:", -6, nullptr, 0},
    {27, 1, "N3:", -2, nullptr, 1},
};

// Yields kPortNone for a kPortNone input or a failed read. Two chained calls therefore give
// kPortNone for the link layer whenever any step of the chain is missing.
uint16_t LowerOf(uint16_t port)
{
    uint16_t lower = kPortNone;
    uint32_t length = sizeof lower;
    if (port == kPortNone || PortGetParam(port, kLowerParam, &lower, &length) != CFG_SUCCESS)
        return kPortNone;
    return lower;
}

}  // namespace

// Keyword rows. Owner kX25Type routes DESCR to the resource itself, while the port ids route the
// other keywords to the X.25, LAPB or link-layer port. The null row ends the table.
constexpr CliParamDesc CliX25BchParamTable[] = {
    {"DESCR:", kResDescrHelp, kX25Type, 0, 0},
    {"ISDNRES:", kMlmHelpIsdnres, kMlmPort, 16, 0},
    {"LOG:", kResLogHelp, kX25Port, 6, 0},
    {"MCAU:", "Force cause 0x00 in clear packets [NO, YES]", kX25Port, 7, 0},
    {"PW:", "Default packet window [1..127 pck]", kX25Port, 18, 0},
    {"PS:", "Default packet size [16..2048 bytes]", kX25Port, 20, 0},
    {"X25:", "DTE/DCE behavior [DTE, DCE]", kX25Port, 22, 0},
    {"FPVC:", "First PVC [1..255]", kX25Port, 9, 0},
    {"FISVC:", "First ISVC [1..4095]", kX25Port, 11, 0},
    {"FBSVC:", "First Bsvc [1..4095]", kX25Port, 13, 0},
    {"FOSVC:", "First osvc [1..4095]", kX25Port, 15, 0},
    {"PVC:", "PVC number [0..255]", kX25Port, 10, 0},
    {"ISVC:", "ISVC number [0..255]", kX25Port, 12, 0},
    {"BSVC:", "BSVC number [0..255]", kX25Port, 14, 0},
    {"OSVC:", "OSVC number [0..255]", kX25Port, 16, 0},
    {"T20:", "Restart to RestartConf time-out [0..1024 sec]", kX25Port, 23, 0},
    {"T21:", "Call to CallConn time-out [0..1024 sec]", kX25Port, 24, 0},
    {"T22:", "Reset to ResetConf time-out [0..1024 sec]", kX25Port, 25, 0},
    {"T23:", "Clear to ClearConf time-out [0..1024 sec]", kX25Port, 26, 0},
    {"N3:", "Repeat counter [1..99]", kX25Port, 27, 0},
    {"L2LOG:", kResLogHelp, kLapbPort, 6, 0},
    {"N1:", "Max frame length [144..2100 bytes]", kLapbPort, 15, 0},
    {"FW:", "Frame window [1..7 frame]", kLapbPort, 11, 0},
    {"LAPB:", "DTE or DCE addressing [DTE, DCE]", kLapbPort, 7, 0},
    {"T1:", "Receive acknowledge time-out [200..30000 ms]", kLapbPort, 12, 0},
    {"T2:", "Send acknowledge delay [0..5000 ms]", kLapbPort, 13, 0},
    {"T3:", "Link mainteinence check timer [600..60000 ms]", kLapbPort, 14, 0},
    {"N2:", "Repeat counter [1..99]", kLapbPort, 16, 0},
    {"LLOG:", kResLogHelp, kMlmPort, 6, 0},
    {"LMPX:", kMlmHelpLmpx, kMlmPort, 7, 0},
    {"LC:", kMlmHelpLc, kMlmPort, 35, 0},
    {"LCOMP:", kMlmHelpLcomp, kMlmPort, 14, 0},
    {"LCR:", kMlmHelpLcr, kMlmPort, 33, 0},
    {"LCRKEY:", kMlmHelpLcrkey, kMlmPort, 34, 0},
    {"LT1:", kMlmHelpLt1, kMlmPort, 8, 0},
    {"LT3:", kMlmHelpLt3, kMlmPort, 9, 0},
    {"LN2:", kMlmHelpLn2, kMlmPort, 10, 0},
    {"TI:", kMlmHelpTi, kMlmPort, 39, 0},
    {"BOOT-DLY:", kMlmHelpBootDly, kMlmPort, 40, 0},
    {"DOWN-DLY:", kMlmHelpDownDly, kMlmPort, 41, 0},
    {"BRTY:", kMlmHelpBrty, kMlmPort, 26, 0},
    {"BNRTY:", kMlmHelpBnrty, kMlmPort, 27, 0},
    {"BTB:", kMlmHelpBtb, kMlmPort, 28, 0},
    {"BAC:", kMlmHelpBac, kMlmPort, 31, 0},
    {"DDT:", kMlmHelpDdt, kMlmPort, 29, 0},
    {"VDT:", kMlmHelpVdt, kMlmPort, 30, 0},
    {"UDT:", kMlmHelpUdt, kMlmPort, 38, 0},
    {"CGI:", kMlmHelpCgi, kMlmPort, 17, 0},
    {"SGI:", kMlmHelpSgi, kMlmPort, 19, 0},
    {"CDI:", kMlmHelpCdi, kMlmPort, 18, 0},
    {"SDI:", kMlmHelpSdi, kMlmPort, 20, 0},
    {"CGO:", kMlmHelpCgo, kMlmPort, 21, 0},
    {"SGO:", kMlmHelpSgo, kMlmPort, 23, 0},
    {"CDO:", kMlmHelpCdo, kMlmPort, 22, 0},
    {"SDO:", kMlmHelpSdo, kMlmPort, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

int CCliSession::SetX25Params(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    uint8_t subtype = 0;
    // Type and number are bounded to 16 bits before the narrowing casts. A failed lookup is
    // reported as a missing set method and still ends the command.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype) != CFG_SUCCESS) {
        ReportMessage(kMsgNoSetMethod);
        return CLI_RESULT_DONE;
    }
    // The subtype selects a member handler from CliX25SubtypeTable, which is then called on this
    // session.
    const CliSubtypeSetHandler set = CliSubtypeSetMethod(subtype, CliX25SubtypeTable, kCliX25SubtypeCount);
    if (!set) {
        ReportMessage(kMsgNoSetMethod);
        return CLI_RESULT_DONE;
    }
    return (this->*set)(port, type, number);
}

bool CCliSession::ShowX25Params(uint32_t step, uint8_t lowerLayers, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    uint8_t subtype = 0;
    // Same guards as SetX25Params, but a failure returns false without a message.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype) != CFG_SUCCESS)
        return false;
    const CliSubtypeDisplayHandler show = CliSubtypeDisplayMethod(subtype, CliX25SubtypeTable, kCliX25SubtypeCount);
    return show ? (this->*show)(step, lowerLayers, port) : false;
}

int CCliSession::SetX25BchParams(uint16_t port, uint32_t type, uint32_t number)
{
    const uint16_t lapb = LowerOf(port);
    const uint16_t mlm = LowerOf(lapb);
    // Walks the remaining tokens, capped at CLI_MAX_TOKENS. The first failure is reported and
    // stops the loop; keywords set before it stay set.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The copy is cut to the buffer size minus one, so the terminator always fits.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = CliFindParamRow(CliX25BchParamTable, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return CLI_RESULT_DONE;
        }
        // The value is the text after the matched keyword: for PW:5 the keyword PW: is 3
        // characters, leaving 5.
        const char* value = scratchA + std::strlen(row->keyword);
        int r = CFG_SUCCESS;
        // ISDNRES is tested before the general link-layer branch because it needs the
        // resource-reference setter. DESCR receives the loop index by pointer.
        if (row->owner == kX25Type)
            r = SetDescrParam(type, number, &i);
        else if (row->owner == kMlmPort && row->paramId == kIsdnResParam)
            r = CliSetResParamSlinkRef2(mlm, row->paramId, value);
        else if (row->owner == kX25Port)
            r = X25SetParamText(port, row->paramId, value);
        else if (row->owner == kLapbPort)
            r = LapbSetParamText(lapb, row->paramId, value);
        else
            r = SrvSetPppParamText(mlm, row->paramId, value);
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return CLI_RESULT_DONE;
        }
    }
    // Zero means every token was applied.
    return 0;
}

bool CCliSession::ShowX25BchParams(uint32_t step, uint8_t, uint16_t port)
{
    const uint16_t lapb = LowerOf(port);
    const uint16_t mlm = LowerOf(lapb);
    char work[512] = {};
    // Any non-zero step prints only the B-channel section and returns false. Step 0 prints
    // everything else and returns true.
    if (step != 0) {
        ResCmdShowBChannelSection(mlm, out, work);
        return false;
    }
    // ISDNRES falls back to NONE when the link-layer port is missing, its field 16 can't be read,
    // or the referenced port has no resource.
    uint16_t isdn = kPortNone;
    uint32_t length = sizeof isdn;
    if (mlm == kPortNone || PortGetParam(mlm, kIsdnResParam, &isdn, &length) != CFG_SUCCESS)
        isdn = kPortNone;
    char name[kResNameSize] = "NONE";
    uint16_t isdnType = 0;
    uint16_t isdnNumber = 0;
    if (isdn != kPortNone && PortGetResource(isdn, &isdnType, &isdnNumber) == CFG_SUCCESS)
        ResNameToBuffer(isdnType, isdnNumber, name, sizeof name);
    out.AppendSpaces(7).AppendText("ISDNRES:").AppendText(name).AppendNewline();
    // Output order: the ISDNRES line, the layer 3 rows, layer 2, then the link section.
    ShowPortParamRows(port, kX25Layer3DisplayRows, std::size(kX25Layer3DisplayRows));
    LapbShowLayer2Section(lapb, out, work);
    ResCmdShowLinkSection(mlm, out, work);
    return true;
}
