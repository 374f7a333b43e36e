// The Pv resource: its subtype tables and handlers, and the setter of the
// link-layer parameters from command text that the Ip tunnels use as well.
#include <cstring>
#include <iterator>

#include "cli/argument_parsers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cli/resource_params.h"
#include "cmd/system/resource_sections.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "hardware/hw_service.h"
#include "hardware/x25/mlm_help.h"
#include "ip/routing/ip_routing_service.h"
#include "services/ppp/ppp_shared.h"
#include "services/srv_params.h"
#include "services/srv_service.h"

using namespace ppp;

namespace {

// Help texts and separator titles for the tunnel rows. ListParamTable prints them for the tunnel
// subtypes; kHelpIndent is the indent for the help listing.
constexpr char kHelpMode[] =
    "Operating mode [STD, EXT, SERVER, CLIENT]";
constexpr char kHelpVOpt[] =
    "Voice packets optimization [NO, YES]";
constexpr char kHelpVTos[] =
    "TOS or DS field for VOICE packets:\r\n"
    "           - p-t: PRECEDENCE-TOS, 'p' [0..7], 't' [N, D, T, R, C]\r\n"
    "           - bbbbbb: DS value bit by bit, 'b' [0, 1]";
constexpr char kHelpDTos[] =
    "TOS or DS field for DATA packets:\r\n"
    "           - p-t: PRECEDENCE-TOS, 'p' [0..7], 't' [N, D, T, R, C]\r\n"
    "           - bbbbbb: DS value bit by bit, 'b' [0, 1]";
constexpr char kHelpCTos[] =
    "TOS or DS field for LINK-CHECK packets:\r\n"
    "           - p-t: PRECEDENCE-TOS, 'p' [0..7], 't' [N, D, T, R, C]\r\n"
    "           - bbbbbb: DS value bit by bit, 'b' [0, 1]";
constexpr char kHelpMpx[] =
    "Morvek MPX protocol activation [NO, YES]";
constexpr char kHelpRsBuf[] =
    "Size of receive buffer for out-of-sequence packets [1..1000 Kibyte]";
constexpr char kHelpDTout[] =
    "Time limit for out-of-sequence DATA packets parking [0..10000 ms]\r\n"
    "                                              <Only for MODE:EXT/SERVER/CLIENT>";
constexpr char kHelpVTout[] =
    "Time limit for out-of-sequence VOICE packets parking [0..500 ms]\r\n"
    "                                              <Only for MODE:EXT/SERVER/CLIENT>";
constexpr char kHelpVRed[] =
    "VOICE packets redundancy [NONE, FM, VOICE, ALL]\r\n"
    "                                              <Only for MODE:EXT/SERVER/CLIENT>";
constexpr char kHelpPath[] =
    "Single/double path variant activation [SINGLE, DOUBLE]\r\n"
    "                                              <Only for MODE:EXT/SERVER/CLIENT>";
constexpr char kHelpLocport[] =
    "Local UDP port number for incoming/outgoing UDP packets [1..65535]";
constexpr char kHelpRemport[] =
    "Remote UDP port number for incoming/outgoing UDP packets [1..65535]";
constexpr char kHelpId[] =
    "Identification IP address sent by the Client to the Server [R-ID,\r\n"
    "           1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]        <Only for MODE:CLIENT>";
constexpr char kHelpCliId[] =
    "Client identification IP address [#, 1-126.x.x.x, 127.0.0.1,\r\n"
    "           128-223.x.x.x]                                <Only for MODE:SERVER>";
constexpr char kHelpOut[] =
    "Output IP resource [AUTO, Ip-1..Ip-999]";
constexpr char kHelpGw[] =
    "Gateway [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n"
    "                                              <Only for OUT: not equal to AUTO>";
constexpr char kHelpLocip[] =
    "Local IP address [*, OUT-IP, R-ID, 1-126.x.x.x, 127.0.0.1,\r\n"
    "           128-223.x.x.x]\r\n"
    "           The value * is allowed only for MODE:SERVER.\r\n"
    "           The value OUT-IP is allowed only for MODE:STD, EXT, CLIENT.";
constexpr char kHelpRemip[] =
    "Remote IP address  [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x] or\r\n"
    "           FQDN of the remote server, max 64 characters in the range\r\n"
    "           ['0'..'9', 'a'..'z', '-', '.' ], always forced to lower case.\r\n"
    "           FQDN is allowed only for MODE:CLIENT.\r\n"
    "                                                 <Only for MODE:STD/EXT/CLIENT>";
constexpr char kHelpIpFilter[] =
    "Source address filter for incoming packets [*, 1-126.x.x.x,\r\n"
    "           127.0.0.1, 128-223.x.x.x, 'list']             <Only for MODE:SERVER>";
constexpr char kHelpOut2[] =
    "Path2. Output IP resource [AUTO, Ip-1..Ip-999]\r\n"
    "                                                         <Only for PATH:DOUBLE>";
constexpr char kHelpGw2[] =
    "Path2. Gateway [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n"
    "                             <Only for PATH:DOUBLE and OUT2: not equal to AUTO>";
constexpr char kHelpLocip2[] =
    "Path2. Local IP address [*, R-ID, OUT-IP, 1-126.x.x.x, 127.0.0.1,\r\n"
    "           128-223.x.x.x]\r\n"
    "           The value * is allowed only for MODE:SERVER.\r\n"
    "           The value OUT-IP is allowed only for MODE:STD, EXT, CLIENT.\r\n"
    "                                                         <Only for PATH:DOUBLE>";
constexpr char kHelpRemip2[] =
    "Path2. Remote IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]\r\n"
    "           or FQDN of the remote server, max 64 characters in the range\r\n"
    "           ['0'..'9', 'a'..'z', '-', '.' ], always forced to lower case.\r\n"
    "           FQDN is allowed only for MODE:CLIENT.\r\n"
    "                                     <Only for MODE:EXT/CLIENT and PATH:DOUBLE>";
constexpr char kHelpIpFilter2[] =
    "Path2. Source address filter for incoming packets [*, 1-126.x.x.x,\r\n"
    "           127.0.0.1, 128-223.x.x.x, 'list']\r\n"
    "                                         <Only for MODE:SERVER and PATH:DOUBLE>";
constexpr char kHelpCr[] =
    "Use encryption [NO, YES]\r\n"
    "           When it is set to NO, CRKEY value is set to DFT.";
constexpr char kHelpCrkey[] =
    "Encryption key index [DFT, 1..63]\r\n"
    "           For CR:NO the range is restricted to [DFT].\r\n";
// Titles of the kCliParamSeparator rows. These rows carry no parameter; SetPvSubtypeParams never
// matches them as keywords.
constexpr char kSepLink[] = "Link ---------------------------------------------------------------";
constexpr char kSepIPTunnel[] = "IP Tunnel ----------------------------------------------------------";
constexpr char kSepBackUp[] = "Back-Up ------------------------------------------------------------";
constexpr char kSepBCh[] = "B-Ch ---------------------------------------------------------------";

}  // namespace

// Each row holds keyword, help text, owner, parameter id and a trailing 0. The owner decides where
// SetPvSubtypeParams sends the value: a row whose owner equals the resource type goes to
// SetDescrParam, 148 to the link setters and 159 to the tunnel setter. The all-null row ends the
// table for FindRow. ISDNRES uses parameter 16, so for this B-Ch subtype it goes through
// CliSetResParamSlinkRef2.
constexpr CliParamDesc CliPvIsdnParamTable[] = {
    {"DESCR:", kResDescrHelp, 689, 6, 0},
    {"ISDNRES:", kMlmHelpIsdnres, 148, 16, 0},
    {"LLOG:", kResLogHelp, 148, 6, 0},
    {"LMPX:", kMlmHelpLmpx, 148, 7, 0},
    {"LC:", kMlmHelpLc, 148, 35, 0},
    {"LCOMP:", kMlmHelpLcomp, 148, 14, 0},
    {"LCR:", kMlmHelpLcr, 148, 33, 0},
    {"LCRKEY:", kMlmHelpLcrkey, 148, 34, 0},
    {"LT1:", kMlmHelpLt1, 148, 8, 0},
    {"LT3:", kMlmHelpLt3, 148, 9, 0},
    {"LN2:", kMlmHelpLn2, 148, 10, 0},
    {kCliParamSeparator, kSepBCh, 0, 0, 0},
    {"TI:", kMlmHelpTi, 148, 39, 0},
    {"BOOT-DLY:", kMlmHelpBootDly, 148, 40, 0},
    {"DOWN-DLY:", kMlmHelpDownDly, 148, 41, 0},
    {"BRTY:", kMlmHelpBrty, 148, 26, 0},
    {"BNRTY:", kMlmHelpBnrty, 148, 27, 0},
    {"BTB:", kMlmHelpBtb, 148, 28, 0},
    {"BAC:", kMlmHelpBac, 148, 31, 0},
    {"DDT:", kMlmHelpDdt, 148, 29, 0},
    {"VDT:", kMlmHelpVdt, 148, 30, 0},
    {"UDT:", kMlmHelpUdt, 148, 38, 0},
    {"CGI:", kMlmHelpCgi, 148, 17, 0},
    {"SGI:", kMlmHelpSgi, 148, 19, 0},
    {"CDI:", kMlmHelpCdi, 148, 18, 0},
    {"SDI:", kMlmHelpSdi, 148, 20, 0},
    {"CGO:", kMlmHelpCgo, 148, 21, 0},
    {"SGO:", kMlmHelpSgo, 148, 23, 0},
    {"CDO:", kMlmHelpCdo, 148, 22, 0},
    {"SDO:", kMlmHelpSdo, 148, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Tunnel subtype: the link rows and the IP tunnel rows, with no lower-resource row. The 159 rows
// are written to the port found in link parameter 12, not to the Pv port.
constexpr CliParamDesc CliPvTunnelParamTable[] = {
    {"DESCR:", kResDescrHelp, 689, 6, 0},
    {kCliParamSeparator, kSepLink, 0, 0, 0},
    {"LLOG:", kResLogHelp, 148, 6, 0},
    {"LMPX:", kMlmHelpLmpx, 148, 7, 0},
    {"LC:", kMlmHelpLc, 148, 35, 0},
    {"LCOMP:", kMlmHelpLcomp, 148, 14, 0},
    {"LCR:", kMlmHelpLcr, 148, 33, 0},
    {"LCRKEY:", kMlmHelpLcrkey, 148, 34, 0},
    {"LT1:", kMlmHelpLt1, 148, 8, 0},
    {"LT3:", kMlmHelpLt3, 148, 9, 0},
    {"LN2:", kMlmHelpLn2, 148, 10, 0},
    {kCliParamSeparator, kSepIPTunnel, 0, 0, 0},
    {"MODE:", kHelpMode, 159, 7, 0},
    {"V-OPT:", kHelpVOpt, 159, 23, 0},
    {"V-TOS:", kHelpVTos, 159, 32, 0},
    {"D-TOS:", kHelpDTos, 159, 33, 0},
    {"C-TOS:", kHelpCTos, 159, 34, 0},
    {"MPX:", kHelpMpx, 159, 9, 0},
    {"RS-BUF:", kHelpRsBuf, 159, 16, 0},
    {"D-TOUT:", kHelpDTout, 159, 18, 0},
    {"V-TOUT:", kHelpVTout, 159, 17, 0},
    {"V-RED:", kHelpVRed, 159, 41, 0},
    {"PATH:", kHelpPath, 159, 8, 0},
    {"LOCPORT:", kHelpLocport, 159, 22, 0},
    {"REMPORT:", kHelpRemport, 159, 25, 0},
    {"ID:", kHelpId, 159, 28, 0},
    {"CLI-ID:", kHelpCliId, 159, 29, 0},
    {"OUT:", kHelpOut, 159, 26, 0},
    {"GW:", kHelpGw, 159, 35, 0},
    {"LOCIP:", kHelpLocip, 159, 20, 0},
    {"REMIP:", kHelpRemip, 159, 42, 0},
    {"IP-FILTER:", kHelpIpFilter, 159, 39, 0},
    {"OUT2:", kHelpOut2, 159, 27, 0},
    {"GW2:", kHelpGw2, 159, 36, 0},
    {"LOCIP2:", kHelpLocip2, 159, 21, 0},
    {"REMIP2:", kHelpRemip2, 159, 43, 0},
    {"IP-FILTER2:", kHelpIpFilter2, 159, 40, 0},
    {"CR:", kHelpCr, 159, 37, 0},
    {"CRKEY:", kHelpCrkey, 159, 38, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Backup tunnel subtype: the tunnel rows, plus BCKRES on parameter 16 and the B-Ch rows under the
// Back-Up heading. BCKRES goes through CliSetResParamSlinkRef because this subtype is not B-Ch.
constexpr CliParamDesc CliPvTunnelBackupParamTable[] = {
    {"DESCR:", kResDescrHelp, 689, 6, 0},
    {"BCKRES:", kMlmHelpBckres, 148, 16, 0},
    {kCliParamSeparator, kSepLink, 0, 0, 0},
    {"LLOG:", kResLogHelp, 148, 6, 0},
    {"LMPX:", kMlmHelpLmpx, 148, 7, 0},
    {"LC:", kMlmHelpLc, 148, 35, 0},
    {"LCOMP:", kMlmHelpLcomp, 148, 14, 0},
    {"LCR:", kMlmHelpLcr, 148, 33, 0},
    {"LCRKEY:", kMlmHelpLcrkey, 148, 34, 0},
    {"LT1:", kMlmHelpLt1, 148, 8, 0},
    {"LT3:", kMlmHelpLt3, 148, 9, 0},
    {"LN2:", kMlmHelpLn2, 148, 10, 0},
    {kCliParamSeparator, kSepIPTunnel, 0, 0, 0},
    {"MODE:", kHelpMode, 159, 7, 0},
    {"V-OPT:", kHelpVOpt, 159, 23, 0},
    {"V-TOS:", kHelpVTos, 159, 32, 0},
    {"D-TOS:", kHelpDTos, 159, 33, 0},
    {"C-TOS:", kHelpCTos, 159, 34, 0},
    {"MPX:", kHelpMpx, 159, 9, 0},
    {"RS-BUF:", kHelpRsBuf, 159, 16, 0},
    {"D-TOUT:", kHelpDTout, 159, 18, 0},
    {"V-TOUT:", kHelpVTout, 159, 17, 0},
    {"V-RED:", kHelpVRed, 159, 41, 0},
    {"PATH:", kHelpPath, 159, 8, 0},
    {"LOCPORT:", kHelpLocport, 159, 22, 0},
    {"REMPORT:", kHelpRemport, 159, 25, 0},
    {"ID:", kHelpId, 159, 28, 0},
    {"CLI-ID:", kHelpCliId, 159, 29, 0},
    {"OUT:", kHelpOut, 159, 26, 0},
    {"GW:", kHelpGw, 159, 35, 0},
    {"LOCIP:", kHelpLocip, 159, 20, 0},
    {"REMIP:", kHelpRemip, 159, 42, 0},
    {"IP-FILTER:", kHelpIpFilter, 159, 39, 0},
    {"OUT2:", kHelpOut2, 159, 27, 0},
    {"GW2:", kHelpGw2, 159, 36, 0},
    {"LOCIP2:", kHelpLocip2, 159, 21, 0},
    {"REMIP2:", kHelpRemip2, 159, 43, 0},
    {"IP-FILTER2:", kHelpIpFilter2, 159, 40, 0},
    {"CR:", kHelpCr, 159, 37, 0},
    {"CRKEY:", kHelpCrkey, 159, 38, 0},
    {kCliParamSeparator, kSepBackUp, 0, 0, 0},
    {"TI:", kMlmHelpTi, 148, 39, 0},
    {"BOOT-DLY:", kMlmHelpBootDly, 148, 40, 0},
    {"DOWN-DLY:", kMlmHelpDownDly, 148, 41, 0},
    {"BRTY:", kMlmHelpBrty, 148, 26, 0},
    {"BNRTY:", kMlmHelpBnrty, 148, 27, 0},
    {"BTB:", kMlmHelpBtb, 148, 28, 0},
    {"BAC:", kMlmHelpBac, 148, 31, 0},
    {"DDT:", kMlmHelpDdt, 148, 29, 0},
    {"VDT:", kMlmHelpVdt, 148, 30, 0},
    {"UDT:", kMlmHelpUdt, 148, 38, 0},
    {"CGI:", kMlmHelpCgi, 148, 17, 0},
    {"SGI:", kMlmHelpSgi, 148, 19, 0},
    {"CDI:", kMlmHelpCdi, 148, 18, 0},
    {"SDI:", kMlmHelpSdi, 148, 20, 0},
    {"CGO:", kMlmHelpCgo, 148, 21, 0},
    {"SGO:", kMlmHelpSgo, 148, 23, 0},
    {"CDO:", kMlmHelpCdo, 148, 22, 0},
    {"SDO:", kMlmHelpSdo, 148, 24, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Other keywords of the tunnel rows, searched when no row of a table matches.
constexpr CliParamDesc kPvTunnelAltRows[] = {
    {"OUT-IP:", kHelpOut, 159, 26, 0},
    {"LOCIPADD:", kHelpLocip, 159, 20, 0},
    {"REMIPADD:", kHelpRemip, 159, 42, 0},
    {"OUT-IP2:", kHelpOut2, 159, 27, 0},
    {"LOCIPADD2:", kHelpLocip2, 159, 21, 0},
    {"REMIPADD2:", kHelpRemip2, 159, 43, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Owner codes that SetPvSubtypeParams compares with each row's owner field.
constexpr uint16_t kOwnerMlm = 148;
constexpr uint16_t kOwnerPlinke = 159;
// Parameter 16 is the lower-resource reference (ISDNRES/BCKRES). Parameter 12 holds the port of
// the tunnel block that the 159 rows write to.
constexpr uint16_t kLowerSlinkParam = 16;
constexpr uint16_t kLinkParam = 12;
// kSubBch is subtype 3, the ISDN table; every other subtype counts as a tunnel.
constexpr uint8_t kSubBch = 3;
constexpr CliMessageCode kMsgNoSetMethod = static_cast<CliMessageCode>(49);
constexpr CliMessageCode kMsgHelpMissing = static_cast<CliMessageCode>(151);
constexpr uint32_t kHelpIndent = 10;

// Returns the stored width of an MLM parameter. A width of 0 marks an id this block does not know.
uint32_t MlmLength(uint16_t paramId) { return CConfBlockMLM::ParamLength(paramId); }

int Store(uint16_t port, uint16_t paramId, uint32_t value)
{
    const uint32_t width = MlmLength(paramId);
    // An unknown id is refused before any write, so SetValue is never called with width 0.
    return width == 0 ? CFG_INVALID_PARAM_ID : SetValue(port, paramId, value, width);
}

uint8_t ReadByte(uint16_t port, uint16_t paramId, int* result)
{
    // The value starts at 0. Callers must check *result before trusting it.
    uint8_t value = 0;
    uint32_t length = sizeof value;
    *result = PortGetParam(port, paramId, &value, &length);
    return value;
}

// Parses the text into a byte, then stores it at the parameter's MLM width. A parse error is
// returned unchanged and nothing is written.
int StoreByParser(uint16_t port, uint16_t paramId, const char* text, int (*parse)(const char*, uint8_t*))
{
    uint8_t value = 0;
    const int r = parse(text, &value);
    return r != CFG_SUCCESS ? r : Store(port, paramId, value);
}

int StoreU16(uint16_t port, uint16_t paramId, const char* text, int (*parse)(const char*, uint16_t*))
{
    uint16_t value = 0;
    const int r = parse(text, &value);
    return r != CFG_SUCCESS ? r : Store(port, paramId, value);
}

uint16_t ReadU16(uint16_t port, uint16_t paramId)
{
    // Any read failure gives kPortNone. PortNameText then prints "NONE", and the tunnel setter
    // receives kPortNone as its port.
    uint16_t value = kPortNone;
    uint32_t length = sizeof value;
    if (PortGetParam(port, paramId, &value, &length) != CFG_SUCCESS)
        return kPortNone;
    return value;
}

const CliParamDesc* FindRow(const CliParamDesc* rows, const char* token)
{
    // Linear search: the first matching row wins, so row order matters if keywords overlap. A null
    // table pointer yields nullptr.
    for (const CliParamDesc* row = rows; row && row->keyword; ++row)
        if (CliTokenHasKeyword(token, row->keyword))
            return row;
    return nullptr;
}

}  // namespace

// Turns one command value into a stored MLM link parameter, chosen by parameter id. Ids with no
// case return CFG_INVALID_PARAM_ID; a null text returns CFG_INVALID_VALUE.
int SrvSetPppParamText(uint16_t port, uint16_t paramId, const char* text)
{
    if (!text)
        return CFG_INVALID_VALUE;
    switch (paramId) {
    case 6: return CliSetResParamLog(port, paramId, text);
    case 7: return StoreByParser(port, paramId, text, MlmParseMpxMode);
    case 8: case 9: case 37: return CliSetResParamU16(port, paramId, text);
    case 10: case 28: case 36: return CliSetResParamU8(port, paramId, text);
    case 14: return StoreByParser(port, paramId, text, KwParseCompression);
    // Ids 17/18 and 19/20 are the incoming number and sub-address pairs, marked with '*'. Ids
    // 21/22 and 23/24 are the outgoing ones, marked with '#'.
    case 17: return StoreNumberFull(port, paramId, text, '*');
    case 18: return StoreNumber(port, paramId, text, '*');
    case 19: case 20: return StoreSubaddress(port, paramId, text, '*');
    case 21: return StoreNumberFull(port, paramId, text, '#');
    case 22: return StoreNumber(port, paramId, text, '#');
    case 23: case 24: return StoreSubaddress(port, paramId, text, '#');
    case 25: return StoreByParser(port, paramId, text, KwParsePriority);
    case 26: {
        int32_t law = 0;
        // Any parse failure is reported as CFG_INVALID_VALUE, whatever the parser returned. The
        // signed result is stored through its unsigned bit pattern at the MLM width.
        if (KwParseLinIncUs(text, &law) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        return Store(port, paramId, static_cast<uint32_t>(law));
    }
    case 27: case 38: return StoreU16(port, paramId, text, ParseU16NoMax);
    // Ids 29 and 30 are refused while parameter 31 holds 1. Tokens are applied in order, so in
    // "BAC:... DDT:..." the new BAC value already governs the DDT token after it. A failed read of
    // 31 is returned as is.
    case 29: case 30: {
        int read = CFG_SUCCESS;
        const uint8_t autoconnect = ReadByte(port, 31, &read);
        if (read != CFG_SUCCESS)
            return read;
        if (autoconnect == 1)
            return CFG_READ_ONLY;
        return StoreU16(port, paramId, text, ParseU16NoMax);
    }
    case 31: return StoreByParser(port, paramId, text, MlmParseAutoconnectMode);
    case 33: return StoreByParser(port, paramId, text, MlmParseEncryptionMode);
    case 34: return CliSetResParamDftOrU8(port, paramId, text);
    case 35: {
        int read = CFG_SUCCESS;
        const uint8_t mpx = ReadByte(port, 7, &read);
        if (read != CFG_SUCCESS)
            return read;
        // Id 35 is treated as unknown while parameter 7 is 0. Set LMPX before LC in the same
        // command line.
        return mpx == 0 ? CFG_INVALID_PARAM_ID : CliSetResParamNoYes(port, paramId, text);
    }
    case 39: {
        cDayTimeRange range{};
        const int r = IpParseDayTimeRange(text, &range);
        if (r != CFG_SUCCESS)
            return r;
        // The whole parsed range structure is stored as one value.
        uint32_t length = sizeof range;
        return PortSetParam(port, paramId, &range, &length);
    }
    // Ids 40 and 41 accept "NO" (0) or 1..65535.
    case 40: case 41: return StoreU16(port, paramId, text, ParseU16NoZero);
    default: return CFG_INVALID_PARAM_ID;
    }
}

// ---- The resource-level handlers ----

int CCliSession::SetPvParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    uint8_t subtype = 0;
    // Type and number must fit in 16 bits, and the resource must have both a port and a subtype.
    // Any failure reports message 49 and ends the command.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype) != CFG_SUCCESS) {
        ReportMessage(kMsgNoSetMethod);
        return CLI_RESULT_DONE;
    }
    // The subtype selects a member-function handler from CliPvSubtypeTable; a subtype without a
    // set handler also reports message 49.
    const CliSubtypeSetHandler set = CliSubtypeSetMethod(subtype, CliPvSubtypeTable, kCliPvSubtypeCount);
    if (!set) {
        ReportMessage(kMsgNoSetMethod);
        return CLI_RESULT_DONE;
    }
    return (this->*set)(port, type, number);
}

bool CCliSession::ShowPvParams(uint32_t page, uint8_t extended, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    uint8_t subtype = 0;
    // Lookup failures or a subtype without a display handler give false, just like a handler
    // reporting its last page.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        ResGetSubtype(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &subtype) != CFG_SUCCESS)
        return false;
    const CliSubtypeDisplayHandler show = CliSubtypeDisplayMethod(subtype, CliPvSubtypeTable, kCliPvSubtypeCount);
    return show ? (this->*show)(page, extended, port) : false;
}

CliResult CCliSession::ShowPvParamHelp(uint8_t subtype, uint32_t tokenIndex)
{
    // A subtype with no parameter table reports message 151 instead of a listing.
    const CliParamDesc* params = CliSubtypeParamTable(subtype, CliPvSubtypeTable, kCliPvSubtypeCount);
    if (!params)
        return ReportMessage(kMsgHelpMissing);
    return ListParamTable(params, tokenIndex, kHelpIndent);
}

// ---- The subtype handlers ----

int CCliSession::SetPvSubtypeParams(uint16_t port, uint32_t type, uint32_t number, const CliParamDesc* rows,
                                    uint8_t subtype)
{
    // The wrappers pass subtype 3, 8 or 9. Only 3 is treated as B-Ch; 8 and 9 enable the alternate
    // keywords and the 159 rows.
    const bool tunnel = subtype != kSubBch;
    // Tokens are processed from cursor up to the session's token count, also capped at
    // CLI_MAX_TOKENS.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is copied into scratchA and cut to fit, so a very long token is matched and
        // reported in its truncated form.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = FindRow(rows, scratchA);
        // Alternate keywords such as "OUT-IP:" are tried only after the subtype's own table fails,
        // and only for tunnel subtypes.
        if (!row && tunnel)
            row = FindRow(kPvTunnelAltRows, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            return CLI_RESULT_DONE;
        }
        // The keyword includes its colon, so skipping its length leaves just the value: for
        // "LT1:5" the value is "5". For an alternate row the alternate keyword's length is
        // skipped.
        const char* value = scratchA + std::strlen(row->keyword);
        int r = CFG_SUCCESS;
        if (row->owner == type) {
            // The description setter receives the loop index and may move it, taking in tokens
            // that follow.
            r = SetDescrParam(type, number, &i);
        } else if (row->owner == kOwnerMlm && row->paramId == kLowerSlinkParam) {
            r = subtype == kSubBch ? CliSetResParamSlinkRef2(port, row->paramId, value)
                                   : CliSetResParamSlinkRef(port, row->paramId, value);
        } else if (row->owner == kOwnerMlm) {
            r = SrvSetPppParamText(port, row->paramId, value);
        } else if (row->owner == kOwnerPlinke && tunnel) {
            // Tunnel rows are written to the tunnel port kept in link parameter 12. If that read
            // fails, kPortNone is passed on.
            r = PlinkeSetParamText(ReadU16(port, kLinkParam), row->paramId, value);
        }
        // Processing stops at the first failing token and reports it with the token text. Values
        // stored by earlier tokens stay set.
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return CLI_RESULT_DONE;
        }
    }
    // 0 signals that every token was applied.
    return 0;
}

int CCliSession::SetPvIsdnParams(uint16_t port, uint32_t type, uint32_t number)
{
    return SetPvSubtypeParams(port, type, number, CliPvIsdnParamTable, 3);
}

int CCliSession::SetPvTunnelParams(uint16_t port, uint32_t type, uint32_t number)
{
    return SetPvSubtypeParams(port, type, number, CliPvTunnelParamTable, 8);
}

int CCliSession::SetPvTunnelBackupParams(uint16_t port, uint32_t type, uint32_t number)
{
    return SetPvSubtypeParams(port, type, number, CliPvTunnelBackupParamTable, 9);
}

// One page only: the ISDNRES line, then the link and B-channel sections. It always returns false.
bool CCliSession::ShowPvIsdnParams(uint32_t, uint8_t, uint16_t port)
{
    char name[kResNameSize] = {};
    char work[512] = {};
    out.AppendSpaces(kIndent).AppendText("ISDNRES:");
    out.AppendText(PortNameText(ReadU16(port, kLowerSlinkParam), name, sizeof name)).AppendNewline();
    ResCmdShowLinkSection(port, out, work);
    ResCmdShowBChannelSection(port, out, work);
    return false;
}

bool CCliSession::ShowPvTunnelParams(uint32_t page, uint8_t, uint16_t port)
{
    char work[512] = {};
    // Page 0 shows the link section and returns true. Any later page shows the tunnel block's
    // section from the port in parameter 12 and returns false.
    if (page == 0) {
        ResCmdShowLinkSection(port, out, work);
        return true;
    }
    PlinkeShowSection(ReadU16(port, kLinkParam), out, work);
    return false;
}

bool CCliSession::ShowPvTunnelBackupParams(uint32_t page, uint8_t, uint16_t port)
{
    char work[512] = {};
    // Page 0 prints the BCKRES line, indented 30, and the link section. Later pages add the tunnel
    // section and then the backup section.
    if (page == 0) {
        char name[kResNameSize] = {};
        out.AppendSpaces(30).AppendText("BCKRES:");
        out.AppendText(PortNameText(ReadU16(port, kLowerSlinkParam), name, sizeof name)).AppendNewline();
        ResCmdShowLinkSection(port, out, work);
        return true;
    }
    PlinkeShowSection(ReadU16(port, kLinkParam), out, work);
    ResCmdShowBackupSection(port, out, work);
    return false;
}
