// The parameter commands of the SysLog resource: its rows, setters and display.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_service.h"
#include "services/collect/collect.h"
#include "services/srv_params.h"

// Describes the SysLog parameters for the command line, and applies and prints them. Each row of
// CliSysLogParamTable pairs a keyword and help text with a parameter id. For the same ids, in the
// same order, kSysLogSetters gives how a typed value is parsed and stored, and SetSysLogParams
// hands both tables to SetResParamsByRows. The custom setters parse text with the severity, source
// and receiver parsers of the SysLog block and store the result through PortSetParam.
// ShowSysLogParams reads the port record and prints it under the same keywords, turning masks and
// addresses back into text the setters accept.
constexpr CliParamDesc CliSysLogParamTable[] = {
    {"DESCR:", kResDescrHelp, 550, 6, 0},
    {"LOG:", kResLogHelp, 204, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 204, 7, 0},
    {"queue-size:", "Size of the queue of pending SYSLOG requests [10..512 KBytes]", 204, 8, 0},
    {"udp-locport:", "Local UDP port of the SYSLOG relay [514]               <Read Only>", 204, 10, 0},
    {"LOCAL-SEVERITY:",
     "Severities of the local messages sent [ALL] or a list of\r\n"
     "           [EMERGENCY, ALERT, CRITICAL, ERROR, WARNING, NOTICE, INFO, DEBUG]\r\n"
     "           separated by ','",
     204, 21, 0},
    {"LOCAL-SOURCES:",
     "Sources of the local messages sent [#, NONE, ALL] or a list of\r\n"
     "           [L, LDM, NPV, CP, IPRES, ETHMOD, IPSEC, SIPREG, SIPCALL]\r\n"
     "           separated by ','",
     204, 22, 0},
    {"SRCADD:", "Source IP address of the messages sent [R-ID, OUT-IP, x.x.x.x]", 204, 12, 0},
    {"TOS:", kResTosHelp, 204, 11, 0},
    {"HOSTNAME:",
     "HOSTNAME part of the messages sent.\r\n"
     "           Max 32 chars ['a'..'z', 'A'..'Z', '0'..'9', '_', '-']",
     204, 13, 0},
    {"HOSTNAME-IP:", "IP address of the HOSTNAME part [R-ID, OUT-IP, x.x.x.x]", 204, 14, 0},
    {"RECEIVER1:", "IP address of SYSLOG receiver 1 [#, x.x.x.x]", 204, 17, 0},
    {"RECEIVER2:", "IP address of SYSLOG receiver 2 [#, x.x.x.x]", 204, 18, 0},
    {"RECEIVER3:", "IP address of SYSLOG receiver 3 [#, x.x.x.x]", 204, 19, 0},
    {"RECEIVER4:", "IP address of SYSLOG receiver 4 [#, x.x.x.x]", 204, 20, 0},
    {kCliParamSeparator, "Relay --------------------------------------------------------------", 0, 0, 0},
    {"RELAY:", "Relay activation [NO, YES]", 204, 9, 0},
    {"IPSRC:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     204, 15, 0},
    {"IPSRCLIST:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     204, 16, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Every printed line starts with seven spaces.
constexpr uint32_t kIndent = 7;
// Matches the 32-character limit of the HOSTNAME help and of the block's host name check.
constexpr uint16_t kHostNameMax = 32;

// A parse error is returned before anything is stored; on success one byte, the severity mask, is
// written.
int SetSeverities(uint16_t port, uint16_t id, const char* value)
{
    uint8_t set = 0;
    if (const int r = SyslogParseSeverities(value, &set))
        return r;
    uint32_t length = sizeof set;
    return PortSetParam(port, id, &set, &length);
}

// The source mask is stored as four bytes, unlike the one-byte severity mask.
int SetSources(uint16_t port, uint16_t id, const char* value)
{
    uint32_t set = 0;
    if (const int r = SyslogParseSources(value, &set))
        return r;
    uint32_t length = sizeof set;
    return PortSetParam(port, id, &set, &length);
}

// Shared by SRCADD (12) and HOSTNAME-IP (14); ShowSysLogParams passes the same false when it
// formats those two values.
int SetRouterIdAddr(uint16_t port, uint16_t id, const char* value)
{
    return IpSetRouterIdAddr(port, id, value, false);
}

// The ids follow the order of the table's rows, leaving out DESCR and the separator. The four
// receivers share SyslogSetReceiver, and 10 is read-only.
constexpr CliResParamSetter kSysLogSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {10, K::ReadOnly},
    {21, K::Custom, 0, 0, 0, SetSeverities},
    {22, K::Custom, 0, 0, 0, SetSources},
    {12, K::Custom, 0, 0, 0, SetRouterIdAddr},
    {11, K::Qos},
    {13, K::Text, kHostNameMax},
    {14, K::Custom, 0, 0, 0, SetRouterIdAddr},
    {17, K::Custom, 0, 0, 0, SyslogSetReceiver},
    {18, K::Custom, 0, 0, 0, SyslogSetReceiver},
    {19, K::Custom, 0, 0, 0, SyslogSetReceiver},
    {20, K::Custom, 0, 0, 0, SyslogSetReceiver},
    {9, K::NoYes},
    {15, K::Ipv4Any},
    {16, K::ListRef},
};

// A receiver: its zero-padded address, "#" for none.
const char* ReceiverText(uint32_t address, char (&buffer)[16])
{
    // 0 is printed as "#", the spelling SyslogSetReceiver turns into 0. The result points into the
    // caller's buffer, so it must be appended before that buffer is reused.
    if (address == 0)
        return "#";
    FmtIPv4Padded(address, buffer);
    return buffer;
}

}  // namespace

int CCliSession::SetSysLogParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliSysLogParamTable, kSysLogSetters, std::size(kSysLogSetters));
}

// Returns false early, with nothing printed, when type or number exceeds 16 bits, when no port
// matches them, or when the record cannot be read.
bool CCliSession::ShowSysLogParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordSYSLOG rec{};
    // The range tests come first, so the narrowing casts are never reached with a larger value.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -10)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -9)
        .AppendText("queue-size:").AppendUIntWidth(rec.p8, -6)
        .AppendText("udp-locport:").AppendUIntWidth(rec.p10, -7)
        .AppendNewline();
    // One buffer serves both masks; each text is appended before the next call overwrites it.
    char set[128] = {};
    out.AppendSpaces(kIndent).AppendText("LOCAL-SEVERITY:").AppendText(SyslogSeveritiesText(rec.p21, set, sizeof set));
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("LOCAL-SOURCES:").AppendText(SyslogSourcesText(rec.p22, set, sizeof set));
    out.AppendNewline();

    // A failed format prints an empty field; the same buffer is refilled for HOSTNAME-IP further
    // down.
    char address[32] = {};
    if (IpGetFormatRouterIdAddr(port, 12, address, sizeof address, false) != CFG_SUCCESS)
        address[0] = '\0';
    cIpQos qos{};
    // The QoS is copied byte-wise out of p11, the way SetDefaults stored it.
    std::memcpy(&qos, &rec.p11, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    out.AppendSpaces(kIndent).AppendText("SRCADD:").AppendTextWidth(address, -37).AppendText("TOS:").AppendText(qosText);
    out.AppendNewline();
    // One byte longer than the field, so a name that fills the whole field is still terminated.
    char hostName[sizeof rec.p13 + 1] = {};
    std::memcpy(hostName, rec.p13, sizeof rec.p13);
    out.AppendSpaces(kIndent).AppendText("HOSTNAME:").AppendText(hostName).AppendNewline();
    if (IpGetFormatRouterIdAddr(port, 14, address, sizeof address, false) != CFG_SUCCESS)
        address[0] = '\0';
    out.AppendSpaces(kIndent).AppendText("HOSTNAME-IP:").AppendText(address).AppendNewline();

    // r1 and r2 are reused for the second line; the first line is fully appended before
    // ReceiverText rewrites them.
    char r1[16], r2[16];
    out.AppendSpaces(kIndent)
        .AppendText("RECEIVER1:").AppendTextWidth(ReceiverText(rec.p17, r1), -17)
        .AppendText("RECEIVER2:").AppendTextWidth(ReceiverText(rec.p18, r2), -17)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("RECEIVER3:").AppendTextWidth(ReceiverText(rec.p19, r1), -17)
        .AppendText("RECEIVER4:").AppendTextWidth(ReceiverText(rec.p20, r2), -17)
        .AppendNewline();

    CliAppendSectionRuler(out, "Relay");
    out.AppendSpaces(kIndent).AppendText("RELAY:").AppendText(KwNoYesName(rec.p9)).AppendNewline();
    // A value of 0 shows as "*", the any-source spelling of the IPSRC help; other values are
    // printed as padded addresses.
    char source[16] = "*";
    if (rec.p15 != 0)
        FmtIPv4Padded(rec.p15, source);
    char list[32] = {};
    // When the list reference cannot be read, an empty field is printed.
    if (ListGetResParamRef(port, 16, true, list, sizeof list) != CFG_SUCCESS)
        list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(source, -21)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    return false;
}
