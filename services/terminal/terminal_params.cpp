// The parameter commands of the Ssh, Telnet and Tftp resources: their rows,
// setters and displays.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/crypto/password_digest.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/srv_params.h"
#include "services/terminal/terminal_blocks.h"

// Ssh rows in display order: parameter name, help text, two numbers and a zero. A row's second
// number is the parameter id that the setter table and the display read. The Ssh rows use 190 as
// the first number, except DESCR: (649) and LOGIN-MODE: (176, equal to kCpBlock). The all-null row
// ends the table. Help ranges such as [16384..2048000] are shown to the user; the setter kinds are
// listed further down.
constexpr CliParamDesc CliSshParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     649, 6, 0},
    {"LOG:",
     kResLogHelp,
     190, 6, 0},
    {"MCAU:",
     "Force cause 0x00 in clear packets [NO, YES]",
     190, 7, 0},
    {"TCP-RWIN:",
     "TCP receive window size [16384..2048000]",
     190, 32, 0},
    {"TCP-SWIN:",
     "TCP send window size [16384..2048000]",
     190, 33, 0},
    {"ps:",
     "Packet size [16..2048 bytes]",
     190, 14, 0},
    {"TOS:",
     kResTosHelp,
     190, 25, 0},
    {"KEEPALIVE:",
     "KeepAlive activation flag [NO, 15..65535 sec.]",
     190, 21, 0},
    {"LOGIN-TOUT:",
     "Login timeout [10..600 sec.]",
     190, 31, 0},
    {"WDIR:",
     "Directory where HOST and SERVER keys are stored.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     190, 24, 0},
    {kCliParamSeparator,
     "Server -------------------------------------------------------------",
     0, 0, 0},
    {"LOGIN-MODE:",
     "Server log-in mode                             <Read Only, from CP>\r\n"
     "            [LEGACY, USERS]",
     176, 13, 0},
    {"PWD:",
     "Authentication password.\r\n"
     "           Max 32 ASCII characters. Spaces are not allowed.\r\n"
     "           Case-insensitive match.                 <Only for LOGIN-MODE:LEGACY>",
     190, 11, 0},
    {"PSER:",
     "Prompt of the server [Alphanumeric]",
     190, 10, 0},
    {"ser:",
     "Number of server sessions [0..255]",
     190, 13, 0},
    {"tcp-locport:",
     "Local TCP port for servers and default remote TCP port for clients\r\n"
     "           [1..65535]",
     190, 8, 0},
    {"AC:",
     "Server auto-connect flag [NO, YES, CP]",
     190, 15, 0},
    {"CDO:",
     "Called NUA for outgoing X.25 calls [0..9, #]       <Only for AC:YES>",
     190, 16, 0},
    {"UDO:",
     "User data for outgoing X.25 calls [0..9, a..z, A..Z, #]\r\n"
     "                                                              <Only for AC:YES>",
     190, 17, 0},
    {"DT:",
     "Inactivity disconnect time-out [0..255 min.]",
     190, 20, 0},
    {"PROFILE:",
     "X.25 Profile [NORMAL, TRANSPARENT]",
     190, 26, 0},
    {"IPSRC:",
     "SSH incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     190, 18, 0},
    {"IPSRCLIST:",
     "SSH incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     190, 19, 0},
    {"MAXAUTH:",
     "Maximum number of authentication attempts [1..10]",
     190, 22, 0},
    {"S-AUTH:",
     "Supported authentication methods [PWD]",
     190, 29, 0},
    {"S-CIPHERS:",
     "Supported ciphers [DFT, ALL, AES128-CTR, AES192-CTR, AES256-CTR,\r\n"
     "           AES128-CBC, AES192-CBC, AES256-CBC, 3DES, BF, CAST, IDEA],\r\n"
     "           values can be joined using ',' (comma).",
     190, 27, 0},
    {kCliParamSeparator,
     "Client -------------------------------------------------------------",
     0, 0, 0},
    {"PCLI:",
     "Prompt of the client [Alphanumeric]",
     190, 9, 0},
    {"cli:",
     "Number of client sessions [0..20]",
     190, 12, 0},
    {"MAXPROMPT:",
     "Maximum number of password prompts [1..10]",
     190, 23, 0},
    {"C-AUTH:",
     "Supported authentication methods [PWD]",
     190, 30, 0},
    {"C-CIPHERS:",
     "Supported ciphers [DFT, ALL, AES128-CTR, AES192-CTR, AES256-CTR,\r\n"
     "           AES128-CBC, AES192-CBC, AES256-CBC, 3DES, BF, CAST, IDEA],\r\n"
     "           values can be joined using ',' (comma).",
     190, 28, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Telnet rows, built like the Ssh table with 185 in place of 190. Telnet has no WDIR:, MAXAUTH:,
// MAXPROMPT:, auth or cipher rows. The TCP windows, TOS:, LOGIN-TOUT: and PROFILE: sit at other
// parameter ids here (25, 26, 22, 24, 23).
constexpr CliParamDesc CliTelnetParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     644, 6, 0},
    {"LOG:",
     kResLogHelp,
     185, 6, 0},
    {"MCAU:",
     "Force cause 0x00 in clear packets [NO, YES]",
     185, 7, 0},
    {"TCP-RWIN:",
     "TCP receive window size [16384..2048000]",
     185, 25, 0},
    {"TCP-SWIN:",
     "TCP send window size [16384..2048000]",
     185, 26, 0},
    {"ps:",
     "Packet size [16..2048 bytes]",
     185, 14, 0},
    {"TOS:",
     kResTosHelp,
     185, 22, 0},
    {"KEEPALIVE:",
     "KeepAlive activation flag [NO, 15..65535 sec.]",
     185, 21, 0},
    {"LOGIN-TOUT:",
     "Login timeout [10..600 sec.]",
     185, 24, 0},
    {kCliParamSeparator,
     "Server -------------------------------------------------------------",
     0, 0, 0},
    {"LOGIN-MODE:",
     "Server log-in mode                             <Read Only, from CP>\r\n"
     "            [LEGACY, USERS]",
     176, 13, 0},
    {"PWD:",
     "Authentication password.                <Only for LOGIN-MODE:LEGACY>\r\n"
     "           Max 32 ASCII characters. Spaces are not allowed.\r\n"
     "           Case-insensitive match.",
     185, 11, 0},
    {"PSER:",
     "Prompt of the server [Alphanumeric]",
     185, 10, 0},
    {"ser:",
     "Number of server sessions [0..255]",
     185, 13, 0},
    {"tcp-locport:",
     "Local TCP port for servers and default remote TCP port for clients\r\n"
     "           [1..65535]",
     185, 8, 0},
    {"AC:",
     "Server auto-connect flag [NO, YES, CP]",
     185, 15, 0},
    {"CDO:",
     "Called NUA for outgoing X.25 calls [0..9, #]       <Only for AC:YES>",
     185, 16, 0},
    {"UDO:",
     "User data for outgoing X.25 calls [0..9, a..z, A..Z, #]\r\n"
     "                                                              <Only for AC:YES>",
     185, 17, 0},
    {"DT:",
     "Inactivity disconnect time-out [0..255 min.]",
     185, 20, 0},
    {"PROFILE:",
     "X.25 Profile [NORMAL, TRANSPARENT]",
     185, 23, 0},
    {"IPSRC:",
     "TELNET incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     185, 18, 0},
    {"IPSRCLIST:",
     "TELNET incoming requests: list of further accepted source IP\r\n"
     "           addresses [#, IP/IR/RU/MR listname]",
     185, 19, 0},
    {kCliParamSeparator,
     "Client -------------------------------------------------------------",
     0, 0, 0},
    {"PCLI:",
     "Prompt of the client [Alphanumeric]",
     185, 9, 0},
    {"cli:",
     "Number of client sessions [0..20]",
     185, 12, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Tftp rows use 211. There is no login mode or password, so SetTftpParams needs no setLoginMode
// step. WRITE-PERMISSIONS: maps to parameter 16, which SetWritePerm parses.
constexpr CliParamDesc CliTftpParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     663, 6, 0},
    {"LOG:",
     kResLogHelp,
     211, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     211, 7, 0},
    {"udp-locport:",
     "TFTP server local UDP port [69]",
     211, 9, 0},
    {"srv-sess:",
     "Number of TFTP server sessions [1..255]",
     211, 10, 0},
    {"TOS:",
     kResTosHelp,
     211, 8, 0},
    {"RTY:",
     "Number of retransmissions [1..30]",
     211, 11, 0},
    {"TOUT:",
     "Time that TFTP waits for TFTP peer responses [1..15 sec.]",
     211, 12, 0},
    {"WRITE-PERMISSIONS:",
     "Specifies the write permissions [NO, YES, IF-EXISTS]",
     211, 16, 0},
    {"IPSRC:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     211, 13, 0},
    {"IPSRCLIST:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     211, 14, 0},
    {"WDIR:",
     "Directory where message files are stored.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     211, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// The fifth field of the read-only LOGIN-MODE setter, and the same value as the first number of
// both LOGIN-MODE rows.
constexpr uint16_t kCpBlock = 176;
constexpr uint16_t kCpLoginModeParam = 13;
// The parameter id of AC: in both the Ssh and Telnet records, so one AutoConnectIsYes serves both
// setter tables.
constexpr uint16_t kAcParam = 15;
// The YES code of the auto-connect set (0 NO, 1 YES, 2 CP), as parsed by SetAc.
constexpr uint8_t kAcYes = 1;

// CDO: and UDO: apply only while the server calls out (AC:YES).
bool AutoConnectIsYes(uint16_t port)
{
    // Starts at 0 so that a failed read can't leave a stale YES.
    uint8_t ac = 0;
    uint32_t length = sizeof ac;
    // The length goes in as one byte. A failed read counts as "not YES", so CDO: and UDO: are then
    // not applied.
    return PortGetParam(port, kAcParam, &ac, &length) == CFG_SUCCESS && ac == kAcYes;
}

// The login mode of the control port of the session that runs the set loop
// (every command runs on the one thread of the command loop).
uint8_t setLoginMode = kCpLoginLegacy;

// PWD: applies only in the LEGACY login mode.
bool LoginModeIsLegacy(uint16_t) { return setLoginMode == kCpLoginLegacy; }

// PWD: is stored as a digest, never as the typed text. The setter row also carries the super,
// CP-only and secret flags.
int SetPassword(uint16_t port, uint16_t id, const char* value) { return PortSetPasswordDigest(port, id, value); }

// Serves both the Ssh and the Telnet AC: rows. It parses with SshParseAc and stores the resulting
// code as one byte.
int SetAc(uint16_t port, uint16_t id, const char* value) { return CliSetResParamByteParser(port, id, value, SshParseAc); }

int SetProfile(uint16_t port, uint16_t id, const char* value)
{
    int32_t profile = 0;
    // KwParseLoginMode returns a 32-bit value. Its error code is returned unchanged.
    const int r = KwParseLoginMode(value, &profile);
    if (r != CFG_SUCCESS)
        return r;
    // Only the low byte is stored. The display reads it back as a uint8_t and names it with
    // KwLoginModeName.
    const uint8_t stored = static_cast<uint8_t>(profile);
    uint32_t length = sizeof stored;
    return PortSetParam(port, id, &stored, &length);
}

// Shared by S-CIPHERS: (27) and C-CIPHERS: (28). SshParseCiphers returns 14 for a null text, an
// unknown name or an over-long list, and 15 for an empty text. Nothing is stored unless it returns
// CFG_SUCCESS.
int SetCiphers(uint16_t port, uint16_t id, const char* value)
{
    uint16_t set = 0;
    const int r = SshParseCiphers(value, &set);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof set;
    // The stored value is the 16-bit cipher bit set, one bit per cipher. "ALL" is kSshCiphersAll
    // (0xFFFF) and "DFT" is kSshCiphersDft (0x0770).
    return PortSetParam(port, id, &set, &length);
}

// Shared by S-AUTH: and C-AUTH:. "PWD" gives set 1, a null text gives 14, and anything else gives
// 15.
int SetAuth(uint16_t port, uint16_t id, const char* value) { return CliSetResParamByParser(port, id, value, SshParseAuth); }

int SetWritePerm(uint16_t port, uint16_t id, const char* value)
{
    // Stores the byte code 0 NO, 1 YES or 2 IF-EXISTS.
    return CliSetResParamByteParser(port, id, value, TftpParseWritePerm);
}

// One setter per parameter id: id, kind, then optional length, flags, block, custom setter and
// condition. The third number is given for String and Text kinds: 16 for the prompts, 15 for CDO:,
// 12 for UDO: and 128 for WDIR:. CDO: and UDO: carry AutoConnectIsYes as their condition. PWD:
// carries LoginModeIsLegacy and reads setLoginMode, which SetSshParams fills in before the loop.
constexpr CliResParamSetter kSshSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {14, K::U16},
    {31, K::U16},
    {9, K::String, 16},
    {10, K::String, 16},
    {12, K::U8},
    {13, K::U8},
    {20, K::U8},
    {22, K::U8},
    {23, K::U8},
    {15, K::Custom, 0, 0, 0, SetAc},
    {16, K::String, 15, 0, 0, nullptr, AutoConnectIsYes},
    {17, K::String, 12, 0, 0, nullptr, AutoConnectIsYes},
    {18, K::Ipv4Any},
    {19, K::ListRef},
    {21, K::U16NoneZero},
    {24, K::Text, 128},
    {25, K::Qos},
    {26, K::Custom, 0, 0, 0, SetProfile},
    {27, K::Custom, 0, 0, 0, SetCiphers},
    {28, K::Custom, 0, 0, 0, SetCiphers},
    {29, K::Custom, 0, 0, 0, SetAuth},
    {30, K::Custom, 0, 0, 0, SetAuth},
    {32, K::U32},
    {33, K::U32},
    {kCpLoginModeParam, K::ReadOnly, 0, 0, kCpBlock},
    {11, K::Custom, 0, kCliResSetSuper | kCliResSetCpOnly | kCliResSetSecret, 0, SetPassword, LoginModeIsLegacy},
};

// The same layout as kSshSetters, keyed on the Telnet parameter ids. AC:, CDO:, UDO: and PWD: keep
// the same ids and conditions as in Ssh.
constexpr CliResParamSetter kTelnetSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {14, K::U16},
    {24, K::U16},
    {9, K::String, 16},
    {10, K::String, 16},
    {12, K::U8},
    {13, K::U8},
    {20, K::U8},
    {15, K::Custom, 0, 0, 0, SetAc},
    {16, K::String, 15, 0, 0, nullptr, AutoConnectIsYes},
    {17, K::String, 12, 0, 0, nullptr, AutoConnectIsYes},
    {18, K::Ipv4Any},
    {19, K::ListRef},
    {21, K::U16NoneZero},
    {22, K::Qos},
    {23, K::Custom, 0, 0, 0, SetProfile},
    {25, K::U32},
    {26, K::U32},
    {kCpLoginModeParam, K::ReadOnly, 0, 0, kCpBlock},
    {11, K::Custom, 0, kCliResSetSuper | kCliResSetCpOnly | kCliResSetSecret, 0, SetPassword, LoginModeIsLegacy},
};

// Every Tftp parameter is a plain kind except WRITE-PERMISSIONS:. No Tftp setter has a condition.
constexpr CliResParamSetter kTftpSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::Qos},
    {9, K::U16},
    {10, K::U8},
    {11, K::U8},
    {12, K::U8},
    {13, K::Ipv4Any},
    {14, K::ListRef},
    {15, K::Text, 128},
    {16, K::Custom, 0, 0, 0, SetWritePerm},
};

// The left margin of each display line.
constexpr uint32_t kIndent = 7;
// The indent of the wrapped WDIR: continuation lines.
constexpr uint32_t kWdirIndent = 12;
// The right margin and indent given to SshFormatCiphers. Per its header, names that would reach
// column 62 move to a new line indented 17, or 22 after "ALL (" or "DFT (".
constexpr uint32_t kCipherMargin = 62;
constexpr uint32_t kCipherIndent = 17;
// The fixed mask run passed to AppendSecret with the password stars.
constexpr uint32_t kPasswordMask = 16;

template <class Rec>
bool ReadRecord(uint32_t type, uint32_t number, uint16_t* port, Rec* record)
{
    // Type and number are checked before narrowing to 16 bits, so 65536 can't wrap to resource 0.
    // The lookup also writes the port index, which the callers later use for the list reference.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) != CFG_SUCCESS)
        return false;
    // Reads exactly the record's size. False means the caller appends nothing at all.
    return PortGetRecord(*port, record, sizeof *record) == CFG_SUCCESS;
}

// A length-prefixed text field as a C string.
template <size_t N>
const char* LengthText(const uint8_t (&field)[N], char (&text)[N])
{
    // field[0] is the length byte, clamped to N-1 so the NUL always fits. Example: N=17 and
    // field[0]=20 give n=16, copying field[1..16] and setting text[16]=0.
    const size_t n = field[0] < N ? field[0] : N - 1;
    std::memcpy(text, field + 1, n);
    text[n] = '\0';
    return text;
}

const char* QosText(uint16_t field, char (&text)[16])
{
    // The stored 16-bit TOS field is copied into a zeroed cIpQos so that FmtQos can format it.
    cIpQos qos{};
    std::memcpy(&qos, &field, sizeof qos);
    FmtQos(&qos, text);
    return text;
}

const char* SourceText(uint32_t address, char (&text)[16])
{
    text[0] = '*';
    text[1] = '\0';
    if (address != 0)
        FmtIPv4Padded(address, text);
    return text;
}

// The two first lines of the Ssh and Telnet displays.
template <class Rec>
void AppendTerminalHead(cTextStream& out, const Rec& rec, uint16_t qos, uint32_t loginTimeout, uint32_t receiveWindow,
                        uint32_t sendWindow)
{
    // The Ssh and Telnet records keep LOG:, MCAU:, ps: and KEEPALIVE: under the same member names.
    // The fields whose member names differ between the two records are passed in as arguments.
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    char qosText[16] = {};
    // Label length plus width is 23, 23 and 17 on both lines (LOG: 4+19, MCAU: 5+18, TCP-RWIN:
    // 9+8; KEEPALIVE: 10+13, LOGIN-TOUT: 11+12, TCP-SWIN: 9+8). So ps: and TOS: start in the same
    // column.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -19)
        .AppendText("MCAU:").AppendTextWidth(KwNoYesName(rec.p7), -18)
        .AppendText("TCP-RWIN:").AppendUIntWidth(receiveWindow, -8)
        .AppendText("ps:").AppendUInt(rec.p14)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("KEEPALIVE:");
    // A keepalive of 0 is shown as NO, matching the U16NoneZero setter and the [NO, 15..65535]
    // help.
    if (rec.p21 == 0)
        out.AppendTextWidth("NO", -13);
    else
        out.AppendUIntWidth(rec.p21, -13);
    out.AppendText("LOGIN-TOUT:").AppendUIntWidth(loginTimeout, -12)
        .AppendText("TCP-SWIN:").AppendUIntWidth(sendWindow, -8)
        .AppendText("TOS:").AppendText(QosText(qos, qosText))
        .AppendNewline();
}

// Lines 4 to 7 of the Ssh and Telnet displays: login mode and password,
// prompt and sessions, auto-connect with its call data, time-out and profile.
template <class Rec>
void AppendTerminalServerLines(CCliSession& s, const Rec& rec, const char* acName, uint8_t profile)
{
    cTextStream& out = s.out;
    // The login mode is read again for the display, not taken from setLoginMode, so PWD: is shown
    // just when the current mode is LEGACY.
    const uint8_t mode = s.LoginModeOfPort();
    char mark[64] = {};
    cTextStream modeText;
    // Bound one byte short, so the zeroed last byte of mark stays as the terminator even if the
    // text is cut.
    modeText.Bind(mark, sizeof mark - 1);
    modeText.AppendText(PortCpLoginModeName(mode)).AppendText("  <Read Only, from CP>");
    // 11+35 = 46, the same column at which MAXAUTH: starts in the Ssh display (S-AUTH: 7+39).
    out.AppendSpaces(kIndent).AppendText("LOGIN-MODE:").AppendTextWidth(mark, -35);
    if (mode == kCpLoginLegacy) {
        // One '*' per stored character at SUPER, a fixed run below.
        cPasswordDigest digest{};
        // The stored password field is read as a cPasswordDigest. Its length gives the number of
        // stars, and an empty digest is shown as having no secret.
        std::memcpy(&digest, rec.p11, sizeof digest);
        char stars[kPwdMaxText + 1] = {};
        digest.FormatMasked(stars, sizeof stars, digest.length);
        out.AppendText("PWD:");
        s.AppendSecret(out, stars, !digest.IsEmpty(), kPasswordMask, "");
    }
    out.AppendNewline();

    // The buffer has the same size as the field, which LengthText's template requires.
    char prompt[sizeof rec.p10] = {};
    out.AppendSpaces(kIndent)
        .AppendText("PSER:").AppendTextWidth(LengthText(rec.p10, prompt), -18)
        .AppendText("ser:").AppendUIntWidth(rec.p13, -19)
        .AppendText("tcp-locport:").AppendUInt(rec.p8)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("AC:").AppendTextWidth(acName, -20);
    // CDO: and UDO: are shown only while AC is YES, the same rule their setters enforce through
    // AutoConnectIsYes.
    if (rec.p15 == kAcYes) {
        char called[sizeof rec.p16] = {};
        char userData[sizeof rec.p17] = {};
        out.AppendText("CDO:").AppendTextWidth(LengthText(rec.p16, called), -19)
            .AppendText("UDO:").AppendTextWidth(LengthText(rec.p17, userData), -19);
    }
    out.AppendNewline();
    // PROFILE: is named with KwLoginModeName, the counterpart of the parser SetProfile uses.
    out.AppendSpaces(kIndent)
        .AppendText("DT:").AppendUIntWidth(rec.p20, -20)
        .AppendText("PROFILE:").AppendText(KwLoginModeName(profile))
        .AppendNewline();
}

}  // namespace

int CCliSession::SetSshParams(uint32_t type, uint32_t number)
{
    // The mode is saved before the loop because LoginModeIsLegacy receives only a port and reads
    // this value.
    setLoginMode = LoginModeOfPort();
    return SetResParamsByRows(type, number, CliSshParamTable, kSshSetters, std::size(kSshSetters));
}

// Returns false both when the record can't be read, in which case nothing is appended, and after
// the full display.
bool CCliSession::ShowSshParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordSSH rec{};
    if (!ReadRecord(type, number, &port, &rec))
        return false;
    AppendTerminalHead(out, rec, rec.p25, rec.p31, rec.p32, rec.p33);
    // One byte longer than the field, so a full 128-character path still ends with a NUL.
    char wdir[sizeof rec.p24 + 1] = {};
    std::memcpy(wdir, rec.p24, sizeof rec.p24);
    // scratchB is reused for the wrapped path and for both cipher lists. Each use is appended to
    // out before the next call writes into it.
    CliWrapText(wdir, kWdirIndent, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(scratchB).AppendNewline();

    CliAppendSectionRuler(out, "Server");
    AppendTerminalServerLines(*this, rec, SshAcName(rec.p15), rec.p26);
    char address[16] = {};
    char list[32] = {};
    // Parameter 19 is IPSRCLIST:. Any lookup failure shows an empty list name.
    if (ListGetResParamRef(port, 19, true, list, sizeof list) != CFG_SUCCESS)
        list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(SourceText(rec.p18, address), -17)
        .AppendText("IPSRCLIST:").AppendTextWidth(list, -22)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("S-AUTH:").AppendTextWidth(SshAuthName(rec.p29), -39)
        .AppendText("MAXAUTH:").AppendUInt(rec.p22)
        .AppendNewline();
    // Per the header, scratchB stays empty when the list doesn't fit, leaving S-CIPHERS: with no
    // value.
    SshFormatCiphers(rec.p27, scratchB, sizeof scratchB, kCipherMargin, kCipherIndent);
    out.AppendSpaces(kIndent).AppendText("S-CIPHERS:").AppendText(scratchB).AppendNewline();

    CliAppendSectionRuler(out, "Client");
    char prompt[sizeof rec.p9] = {};
    out.AppendSpaces(kIndent)
        .AppendText("PCLI:").AppendTextWidth(LengthText(rec.p9, prompt), -18)
        .AppendText("cli:").AppendUIntWidth(rec.p12, -19)
        .AppendText("MAXPROMPT:").AppendUInt(rec.p23)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("C-AUTH:").AppendText(SshAuthName(rec.p30)).AppendNewline();
    SshFormatCiphers(rec.p28, scratchB, sizeof scratchB, kCipherMargin, kCipherIndent);
    out.AppendSpaces(kIndent).AppendText("C-CIPHERS:").AppendText(scratchB).AppendNewline();
    return false;
}

int CCliSession::SetTelnetParams(uint32_t type, uint32_t number)
{
    // As in SetSshParams, this must come before the loop so that the PWD: condition sees this
    // session's login mode.
    setLoginMode = LoginModeOfPort();
    return SetResParamsByRows(type, number, CliTelnetParamTable, kTelnetSetters, std::size(kTelnetSetters));
}

bool CCliSession::ShowTelnetParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordTELNET rec{};
    if (!ReadRecord(type, number, &port, &rec))
        return false;
    // Telnet keeps TOS:, LOGIN-TOUT: and the TCP windows at p22, p24, p25 and p26.
    AppendTerminalHead(out, rec, rec.p22, rec.p24, rec.p25, rec.p26);
    CliAppendSectionRuler(out, "Server");
    AppendTerminalServerLines(*this, rec, TelnetAcName(rec.p15), rec.p23);
    char address[16] = {};
    char list[32] = {};
    if (ListGetResParamRef(port, 19, true, list, sizeof list) != CFG_SUCCESS)
        list[0] = '\0';
    // IPSRCLIST: is last on the line here, so it is written without a width.
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(SourceText(rec.p18, address), -17)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    CliAppendSectionRuler(out, "Client");
    char prompt[sizeof rec.p9] = {};
    out.AppendSpaces(kIndent)
        .AppendText("PCLI:").AppendTextWidth(LengthText(rec.p9, prompt), -18)
        .AppendText("cli:").AppendUIntWidth(rec.p12, -3)
        .AppendNewline();
    return false;
}

int CCliSession::SetTftpParams(uint32_t type, uint32_t number)
{
    // Tftp rows have no login-mode condition, so setLoginMode is left unchanged.
    return SetResParamsByRows(type, number, CliTftpParamTable, kTftpSetters, std::size(kTftpSetters));
}

bool CCliSession::ShowTftpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordTFTP rec{};
    if (!ReadRecord(type, number, &port, &rec))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    char qosText[16] = {};
    // The widths align two columns across both lines: LOG: 4+10 and RTY: 4+10 give 14, and ACT:
    // 4+6 and TOUT: 5+5 give 10.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -10)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -6)
        .AppendText("udp-locport:").AppendUIntWidth(rec.p9, -5)
        .AppendText("srv-sess:").AppendUIntWidth(rec.p10, -5)
        .AppendText("TOS:").AppendText(QosText(rec.p8, qosText))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("RTY:").AppendUIntWidth(rec.p11, -10)
        .AppendText("TOUT:").AppendUIntWidth(rec.p12, -5)
        .AppendText("WRITE-PERMISSIONS:").AppendText(TftpWritePermName(rec.p16))
        .AppendNewline();
    char address[16] = {};
    char list[32] = {};
    // In the Tftp record, IPSRCLIST: is parameter 14 rather than 19.
    if (ListGetResParamRef(port, 14, true, list, sizeof list) != CFG_SUCCESS)
        list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(SourceText(rec.p13, address), -18)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    // As for the Ssh WDIR:, one extra byte keeps a full-length path terminated before CliWrapText.
    char wdir[sizeof rec.p15 + 1] = {};
    std::memcpy(wdir, rec.p15, sizeof rec.p15);
    CliWrapText(wdir, kWdirIndent, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(scratchB).AppendNewline();
    return false;
}
