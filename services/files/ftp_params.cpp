// The parameter commands of the Ftp resource: its rows, setters and display.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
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
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/srv_params.h"
#include "services/srv_service.h"

namespace {

// Drives the CLI parameter commands of the Ftp resource. CliFtpParamTable lists the rows in
// display order with their help and parameter ids, and kFtpSetters gives, in the same order, how
// each typed value is parsed and stored. SetFtpParams runs both through SetResParamsByRows. The
// max-cli and max-ssl-cli setters record a conflict refusal in g_conflict, and SetFtpParams reads
// it after the loop to replace the output with an explanation. ShowFtpParams reads the port record
// and prints the same parameters in fixed columns.
constexpr char kAnonymousHomedirHelp[] =
    "Anonymous home directory, initiating and terminated by the\r\n"
    "           '/' (slash). Max 128 characters.\r\n"
    "           Spaces require double quotes (E.g. \"/str1/str2 str3/\")";

}  // namespace

// Each row gives the keyword, the help text, a type number, the parameter id and 0, in display
// order rather than id order. The DESCR row carries 652, the same number as kFtpType in the port
// block; the other rows carry 171. Separator rows open a titled section, and the all-null row ends
// the table.
constexpr CliParamDesc CliFtpParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     652, 6, 0},
    {"LOG:",
     kResLogHelp,
     171, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     171, 7, 0},
    {"TOS:",
     kResTosHelp,
     171, 26, 0},
    {"max-cli:",
     "Maximum number of FTP client sessions [1..255].\r\n"
     "           It must be grater or equal than 'max-ssl-cli'.",
     171, 8, 0},
    {"max-ssl-cli:",
     "Maximum number of FTP clients using SSL [0..255].\r\n"
     "           It must be lower or equal than 'max-cli'.",
     171, 11, 0},
    {"tcp-locport-c:",
     "Local TCP port for incoming control connections [1..65535]",
     171, 9, 0},
    {"tcp-locport-d:",
     "Local TCP port for outgoing data connections [1..65535]",
     171, 10, 0},
    {"TCP-RWIN-D:",
     "TCP receive window size for DATA session [16384..2048000]",
     171, 28, 0},
    {"TCP-SWIN-D:",
     "TCP send window size for DATA session [16384..2048000]",
     171, 29, 0},
    {"IPSRC:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     171, 13, 0},
    {"IPSRCLIST:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     171, 14, 0},
    {kCliParamSeparator, "FTP Features", 0, 0, 0},
    {"REJ-1024:",
     "Refuse active data connections to client's ports lower then 1024\r\n"
     "           [NO, YES]",
     171, 17, 0},
    {"DT:",
     "Inactivity time-out [30..3600 sec.]",
     171, 16, 0},
    {"SAME-IP:",
     "Restrict data connection to the same IP of the control connection\r\n"
     "           [NO, YES]",
     171, 20, 0},
    {"DATA-TOUT:",
     "Data transmit/receive time-out [30..3600 sec.]",
     171, 15, 0},
    {"SYSDRIVES:",
     "Allow creating a /sysdrives/ virtual directory with <drive> subdirs\r\n"
     "           [NO, YES]",
     171, 21, 0},
    {kCliParamSeparator, "FTP Users", 0, 0, 0},
    {"MAX-IP-SES:",
     "     Limits number of simultaneous CONTROL connections that can be\r\n"
     "                 established from a client's IP address [NOMAX, 1..255]",
     171, 22, 0},
    {"MAX-USER-SES:",
     "   Limits number of simultaneous CONTROL connections that a user\r\n"
     "                 can establish from the SAME IP with the SAME USER login\r\n"
     "                 [NOMAX, 1..255]",
     171, 23, 0},
    {"MAX-PWD-FAIL:",
     "   Maximum number of password attempts [1-255]",
     171, 18, 0},
    {"DELAY-PWD-FAIL:",
     " Delay after failed PASS command [1-255 sec.]",
     171, 19, 0},
    {"ANONYMOUS-USER:",
     " Permit/deny anonymous log-in [DENY, PERMIT]",
     171, 24, 0},
    {"REGISTERED-USER:",
     "Permit/deny log-in of registered users [DENY, PERMIT]",
     171, 25, 0},
    {"ANONYMOUS-HOMEDIR:",
     kAnonymousHomedirHelp,
     171, 27, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Ids of max-cli and max-ssl-cli, the two cases that ValidateParam checks against each other.
constexpr uint16_t kMaxCli = 8;
constexpr uint16_t kMaxSslCli = 11;

// The parameter of the last max-cli / max-ssl-cli refused for the other's
// value; 0 when none.
uint16_t g_conflict = 0;

// Only max-cli goes through the 8-bit setter; max-ssl-cli uses the 16-bit one. Whichever is
// refused as conflicting leaves its id in g_conflict for SetFtpParams.
int SetMaxCli(uint16_t port, uint16_t id, const char* value) {
    const CfgError r = id == kMaxCli ? CliSetResParamU8(port, id, value) : CliSetResParamU16(port, id, value);
    if (r == CFG_CONFLICTING_VALUE) g_conflict = id;
    return r;
}

// "NOMAX" (0) or a number 0..255.
int SetSessionLimit(uint16_t port, uint16_t id, const char* value) {
    uint8_t limit = 0;
    // NOMAX in any case and a typed 0 both store 0, which LimitText shows as NOMAX; anything else
    // unparsable is refused before storing.
    if (!TxtEqualNoCase(value, "NOMAX") && !ValParseU8(value, &limit)) return CFG_INVALID_VALUE;
    uint32_t length = sizeof limit;
    return PortSetParam(port, id, &limit, &length);
}

int SetPermit(uint16_t port, uint16_t id, const char* value) {
    uint8_t permit = 0;
    // Any failure of FtpParsePermit is returned as is, and nothing is stored.
    if (const int r = FtpParsePermit(value, &permit)) return r;
    uint32_t length = sizeof permit;
    return PortSetParam(port, id, &permit, &length);
}

// Every row of CliFtpParamTable after DESCR, separators aside, has an entry here in the same
// order. Custom entries name their own function, and text id 27 is limited to 128 characters.
constexpr CliResParamSetter kFtpSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {26, K::Qos},
    {kMaxCli, K::Custom, 0, 0, 0, SetMaxCli},
    {kMaxSslCli, K::Custom, 0, 0, 0, SetMaxCli},
    {9, K::U16},
    {10, K::U16},
    {28, K::U32},
    {29, K::U32},
    {13, K::Ipv4Any},
    {14, K::ListRef},
    {17, K::NoYes},
    {16, K::U16},
    {20, K::NoYes},
    {15, K::U16},
    {21, K::NoYes},
    {22, K::Custom, 0, 0, 0, SetSessionLimit},
    {23, K::Custom, 0, 0, 0, SetSessionLimit},
    {18, K::U8},
    {19, K::U8},
    {24, K::Custom, 0, 0, 0, SetPermit},
    {25, K::Custom, 0, 0, 0, SetPermit},
    {27, K::Text, 128},
};

constexpr uint32_t kIndent = 7;
// Continuation indent for the wrapped home directory: the 7-space row indent plus the 18
// characters of ANONYMOUS-HOMEDIR:.
constexpr uint32_t kHomedirIndent = 25;

const char* LimitText(uint8_t value, char* buffer) {
    if (value == 0) return "NOMAX";
    // The 4-byte buffer holds up to three digits and the NUL, which covers any uint8_t.
    std::snprintf(buffer, 4, "%u", value);
    return buffer;
}

}  // namespace

const char* FtpPermitName(uint32_t value) {
    switch (value) {
    case 0: return "DENY";
    case 1: return "PERMIT";
    // Values other than 0 and 1 are shown rather than refused.
    default: return "Unknown";
    }
}

int FtpParsePermit(const char* text, uint8_t* value) {
    // Case is ignored; on failure *value is left untouched.
    if (!text || !value) return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "DENY")) {
        *value = 0;
        return CFG_SUCCESS;
    }
    if (TxtEqualNoCase(text, "PERMIT")) {
        *value = 1;
        return CFG_SUCCESS;
    }
    return CFG_INVALID_VALUE;
}

int CCliSession::SetFtpParams(uint32_t type, uint32_t number)
{
    // Cleared first so that a conflict left by an earlier command is not reported again.
    g_conflict = 0;
    const int r = SetResParamsByRows(type, number, CliFtpParamTable, kFtpSetters, std::size(kFtpSetters));
    // Success, or a failure not caused by the two limits, is returned unchanged.
    if (r == 0 || g_conflict == 0) return r;
    // A refused max-cli or max-ssl-cli names the limit it conflicts with.
    const bool maxCli = g_conflict == kMaxCli;
    g_conflict = 0;
    // The output gathered so far is discarded, so that only the conflict message is shown, quoting
    // the text in scratchA.
    out.Clear();
    out.AppendText("\r\n\r\nRES:Ftp CONFLICTING VALUE '").AppendText(scratchA);
    out.AppendText(maxCli ? "',\r\n'max-cli' VALUE MUST BE GREATER OR EQUAL THAN 'max-ssl-cli' VALUE"
                          : "',\r\n'max-ssl-cli' VALUE MUST BE LOWER OR EQUAL THAN 'max-cli' VALUE");
    out.AppendNewline();
    FinishOutput(out);
    // The conflict is reported here, so CLI_RESULT_DONE is returned in place of the error code.
    return CLI_RESULT_DONE;
}

bool CCliSession::ShowFtpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordFTPSRV rec{};
    // Type and number must fit in 16 bits before the port lookup; any failure shows nothing.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    cIpQos qos{};
    // The QoS field is copied byte-wise into a cIpQos before formatting.
    std::memcpy(&qos, &rec.p26, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -19)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -19)
        .AppendText("TOS:").AppendText(qosText)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("max-cli:").AppendUIntWidth(rec.p8, -15)
        .AppendText("tcp-locport-c:").AppendUIntWidth(rec.p9, -9)
        .AppendText("TCP-RWIN-D:").AppendUInt(rec.p28)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("max-ssl-cli:").AppendUIntWidth(rec.p11, -11)
        .AppendText("tcp-locport-d:").AppendUIntWidth(rec.p10, -9)
        .AppendText("TCP-SWIN-D:").AppendUInt(rec.p29)
        .AppendNewline();

    char address[16] = "*";
    // A zero address shows as *, the word the help gives for any source.
    if (rec.p13 != 0) FmtIPv4Padded(rec.p13, address);
    char list[32] = {};
    // A failed list lookup prints an empty column instead of stopping the display.
    if (ListGetResParamRef(port, 14, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -17)
        .AppendText("IPSRCLIST:").AppendTextWidth(list, -22)
        .AppendNewline();

    CliAppendSectionRuler(out, "FTP Features");
    out.AppendSpaces(kIndent)
        .AppendText("REJ-1024:").AppendTextWidth(KwNoYesName(rec.p17), -14)
        .AppendText("DT:").AppendUIntWidth(rec.p16, -7)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("SAME-IP:").AppendTextWidth(KwNoYesName(rec.p20), -15)
        .AppendText("DATA-TOUT:").AppendUIntWidth(rec.p15, -13)
        .AppendText("SYSDRIVES:").AppendText(KwNoYesName(rec.p21))
        .AppendNewline();

    CliAppendSectionRuler(out, "FTP Users");
    // Each limit gets its own buffer, since LimitText returns the buffer it wrote.
    char number1[4] = {}, number2[4] = {};
    out.AppendSpaces(kIndent)
        .AppendText("MAX-IP-SES:").AppendTextWidth(LimitText(rec.p22, number1), -12)
        .AppendText("MAX-PWD-FAIL:").AppendUIntWidth(rec.p18, -10)
        .AppendText("ANONYMOUS-USER:").AppendText(FtpPermitName(rec.p24))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("MAX-USER-SES:").AppendTextWidth(LimitText(rec.p23, number2), -10)
        .AppendText("DELAY-PWD-FAIL:").AppendUIntWidth(rec.p19, -8)
        .AppendText("REGISTERED-USER:").AppendText(FtpPermitName(rec.p25))
        .AppendNewline();

    char homedir[sizeof rec.p27 + 1] = {};
    std::memcpy(homedir, rec.p27, sizeof rec.p27);
    // p27 may fill its whole field, so the copy is one byte larger and ends with an explicit NUL
    // before wrapping.
    homedir[sizeof rec.p27] = '\0';
    CliWrapText(homedir, kHomedirIndent, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("ANONYMOUS-HOMEDIR:").AppendText(scratchB).AppendNewline();
    // Every path returns false, the failed lookups and a full display alike.
    return false;
}
