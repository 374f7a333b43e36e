// The parameter commands of the Smtp resource: its rows, setters and display.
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
#include "confdb/ports/port_secrets.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "services/common/port_checks.h"
#include "services/mail/smtp_tables.h"
#include "services/srv_params.h"

// Each row gives a keyword, its help text and two numbers that name the parameter. Rows under 141
// use the ids that kSmtpSetters keys on and that ShowSmtpParams reads as rec.pN; for example,
// SERVER-PWD: is 44, stored by SetServerPwd and shown from rec.p44. DESCR: shares id 6 with LOG:
// but sits under 655. Separator rows carry id 0 and only a heading text, and the row of nulls is
// the last one.
constexpr CliParamDesc CliSmtpParamTable[] = {
    {"DESCR:", kResDescrHelp, 655, 6, 0},
    {"LOG:", kResLogHelp, 141, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 141, 7, 0},
    {"tcp-locport:", "Local TCP port on which SMTP service is listening [1..65535]", 141, 8, 0},
    {"tcp-rwin:", "TCP receive window size [16384..2048000]", 141, 45, 0},
    {"tcp-swin:", "TCP send window size [16384..2048000]", 141, 46, 0},
    {"SRCADD:", "Source IP address for outgoing requests [R-ID, OUT-IP,\r\n           1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 141, 37, 0},
    {"TOS:", kResTosHelp, 141, 30, 0},
    {"ses-tot:", "Total number of sessions [1..255]", 141, 9, 0},
    {"SES-RESERVED-IN:", "Number of sessions reserved for incoming mails only [0..255]", 141, 10, 0},
    {"SES-RESERVED-OUT:", "Number of sessions reserved for outgoing mails only [0..255]", 141, 11, 0},
    {"DT:", "Inactivity disconnection time-out [30..65535 sec.]", 141, 13, 0},
    {"MAX-IP-SES:", "Maximum number of simultaneous incoming sessions from the same\r\n           IP address [1..255]", 141, 14, 0},
    {"MAX-RCPT:", "Maximum number of recipients for single message [1..65535]", 141, 18, 0},
    {"IPSRC:", "Incoming requests: accepted source IP address\r\n           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 141, 28, 0},
    {"IPSRCLIST:", "Incoming requests: list of further accepted source IP addresses\r\n           [#, IP/IR/RU/MR listname]", 141, 29, 0},
    {"LOCAL-DOMAIN:", "Local domain for local mailboxes. Max 64 characters\r\n           in the range ['0'..'9', 'a'..'z', '-', '.'].\r\n           DN name is forced to lower case.", 141, 16, 0},
    {"HELOHOST:", "Local domain name used in HELO/EHLO command. noname or\r\n           max 64 characters in the range ['0'..'9', 'a'..'z', '-', '.'].", 141, 31, 0},
    {"wdir:", "Working directory where the messages are stored.\r\n           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").", 141, 17, 0},
    {"max-fail-notif:", "Maximum dimension of the mail failure notification,\r\n           in the range [1..100 Kibyte]", 141, 23, 0},
    {"MSG-MAXSIZE:", "Maximum dimension of a single mail [100..65535 Kibyte]", 141, 24, 0},
    {"MB-MAXSIZE:", "Maximum size of users mailboxes [100..250000 Kibyte, NOMAX]", 141, 25, 0},
    {"MB-MAXMAILS:", "Maximum number of mails for a single mailbox [10..1000]", 141, 26, 0},
    {"STORE-MB:", "Allow server to store message for local mailboxes [NO, YES]", 141, 15, 0},
    {"QUEUE-LIFE-TIME:", "Amount of seconds before a deferred mail causes a mail failure\r\n           notification. Range [300..1048576 sec]", 141, 21, 0},
    {"MAIL-TRY-DELAY:", "Amount of time between a mail sending try and another one,\r\n           in the range [60..65535 sec]", 141, 22, 0},
    {kCliParamSeparator, "Local SMTP relay ---------------------------------------------------", 141, 0, 0},
    {"RELAY-NET:", "IP network enabled to mail relay, in Slash Notation\r\n           [#, 0.0.0.0/0, 1-126.x.x.x/8-32, 127.0.0.1/32, 128-223.x.x.x/8-32]\r\n", 141, 19, 0},
    {"RELAY-IPSRCLIST:", "List of IP addresses further enabled to mail relay \r\n           [#, IP/IR/RU/MR listname]", 141, 20, 0},
    {"RELAY-AUTH:", "SMTP accepted authentication types: [DISABLED, LOGIN, DIGEST, ANY]\r\n            DISABLED = no relay authentication is allowed.\r\n            LOGIN = SMTP plain text (unsecure) authentication.\r\n            DIGEST = SMTP digest (secure) authentication.\r\n            ANY = both plain text and digest authentication are allowed.", 141, 41, 0},
    {kCliParamSeparator, "External SMTP server for relay -------------------------------------", 141, 0, 0},
    {"SERVER:", "FQDN name of SMTP Relay server to which all the mails for not\r\n           local domain are forwarded. Max 64 characters in the range\r\n           ['0'..'9', 'a'..'z', '-', '.'].\r\n           FQDN name is forced to lower case.", 141, 32, 0},
    {"SERVER-TCP-PORT:", "SMTP Relay server TCP port [1..65535].\r\n           The most commonly used ports are 25 for SERVER-SECURITY:NO,\r\n           587 for SERVER-SECURITY:STARTTLS, and 465 for SERVER-SECURITY:TLS.", 141, 38, 0},
    {"SERVER-AUTH:", "Authentication type to use logging in relay server [NO, LOGIN,\r\n           DIGEST]", 141, 42, 0},
    {"SERVER-SECURITY:", "Connection security used by Morvek to connect to the remote\r\n           relay server [NONE, STARTTLS, TLS], where\r\n           NONE = Plain text connection, insecure, no protection.\r\n           STARTTLS = The connection starts in plain text then switches\r\n                      to an encrypted connection or closes if fails.\r\n           TLS = The connection starts directly encrypted.", 141, 40, 0},
    {"SERVER-USER:", "Username of the account on the relay server.\r\n           Max 60 ASCII characters. Space not allowed.", 141, 43, 0},
    {"SERVER-PWD:", "Password of the account on the relay server.\r\n           Max 60 ASCII characters. Space not allowed.", 141, 44, 0},
    {kCliParamSeparator, "SMS Gateway --------------------------------------------------------", 141, 0, 0},
    {"SMS-GW:", "Enable/disable SMS services [NO, YES]", 141, 33, 0},
    {"SMS-PERMIT:", "Permitted method [NONE, RELAY, IP, SENDER]. Values can be joined\r\n           using ',' (comma).", 141, 34, 0},
    {"SMS-IP:", "Name of an IP/IR/RU/MR list of allowed IP addresses or # or *", 141, 35, 0},
    {"SMS-SENDER:", "Name of a TXT/RU/MR list of allowed senders or # or *.", 141, 36, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// This is the length bound for LOCAL-DOMAIN, HELOHOST and SERVER. It also sizes the StoreText
// buffer, so no caller may pass a maxLength above it.
constexpr size_t kNameMax = 64;
// SERVER-USER and SERVER-PWD share this 60-character bound.
constexpr size_t kUserMax = 60;
// MB-MAXSIZE stores this value for NOMAX, and the display turns it back into "NOMAX". A typed
// 4294967295 is the same value, so it also shows as NOMAX.
constexpr uint32_t kNoMax = 0xFFFFFFFF;

// A text of at most maxLength characters, stored zero-filled in
// maxLength + 1 bytes.
int StoreText(uint16_t port, uint16_t id, const char* value, size_t n, size_t maxLength) {
    // The buffer is zero-filled, so every byte after the n copied characters is 0. It holds at
    // most kNameMax + 1 bytes, which relies on callers having checked that n <= maxLength <=
    // kNameMax.
    char field[kNameMax + 1] = {};
    std::memcpy(field, value, n);
    // The stored length includes the terminator. A domain writes 65 bytes and a user name writes
    // 61, so a shorter text leaves zeros in the rest of the field.
    uint32_t length = static_cast<uint32_t>(maxLength + 1);
    return PortSetParam(port, id, field, &length);
}

// LOCAL-DOMAIN and SERVER: at most 64 characters, empty admitted.
int SetDomain(uint16_t port, uint16_t id, const char* value) {
    // strnlen stops at 65, so an over-long text gives 65 and not its full length. For example, 70
    // characters give 65, which is above 64 and is refused.
    const size_t n = strnlen(value, kNameMax + 1);
    // The refusal carries kCliResStoreReportBit, as do those of SetHeloHost, SetRelayNet and
    // SetSmsList. SetServerUser, SetServerPwd and SetMbMaxSize return their codes without it.
    if (n > kNameMax) return CFG_INVALID_LENGTH | kCliResStoreReportBit;
    return StoreText(port, id, value, n, kNameMax);
}

// This works like SetDomain, except that an empty name is refused. The help's "noname" is accepted
// as an ordinary 6-character text.
int SetHeloHost(uint16_t port, uint16_t id, const char* value) {
    const size_t n = strnlen(value, kNameMax + 1);
    if (n == 0 || n > kNameMax) return CFG_INVALID_LENGTH | kCliResStoreReportBit;
    return StoreText(port, id, value, n, kNameMax);
}

// An empty user is accepted and stored as a zero-filled 61-byte field.
int SetServerUser(uint16_t port, uint16_t id, const char* value) {
    const size_t n = strnlen(value, kUserMax + 1);
    if (n > kUserMax) return CFG_INVALID_LENGTH;
    return StoreText(port, id, value, n, kUserMax);
}

// After the same 60-character check, the password goes through PortSetSecretText and not
// StoreText. The display only tests its first byte to decide whether one is stored.
int SetServerPwd(uint16_t port, uint16_t id, const char* value) {
    if (strnlen(value, kUserMax + 1) > kUserMax) return CFG_INVALID_LENGTH;
    return PortSetSecretText(port, id, kUserMax, value);
}

// "#" for none, else an address with its prefix length.
int SetRelayNet(uint16_t port, uint16_t id, const char* value) {
    // The 8 bytes hold the address in bytes 0..3 and the mask in bytes 4..7, each as a uint32_t in
    // memory order. ShowSmtpParams unpacks the same layout.
    uint8_t net[8];
    if (std::strcmp(value, "#") == 0) {
        // "#" writes the none pattern, which SmtpRelayNetIsNone later recognises, so RELAY-NET
        // shows as "#".
        SmtpRelayNetSetNone(net);
    } else {
        uint32_t address = 0;
        uint32_t mask = 0;
        // Only a parse that reports both parts (result 2) is taken. Any other result is refused
        // before anything is stored.
        if (ValParseIPv4Prefix(value, &address, &mask) != 2) return CFG_INVALID_VALUE | kCliResStoreReportBit;
        std::memcpy(net, &address, sizeof address);
        std::memcpy(net + 4, &mask, sizeof mask);
    }
    uint32_t length = sizeof net;
    return PortSetParam(port, id, net, &length);
}

// NOMAX, in any case, keeps kNoMax. Any other text must parse as an unsigned 32-bit number. This
// function applies no range of its own.
int SetMbMaxSize(uint16_t port, uint16_t id, const char* value) {
    uint32_t size = kNoMax;
    if (!TxtEqualNoCase(value, "NOMAX") && !ValParseU32(value, &size)) return CFG_INVALID_VALUE;
    uint32_t length = sizeof size;
    return PortSetParam(port, id, &size, &length);
}

// SMS-IP and SMS-SENDER: "#" none, "*" any, else a list by name.
int SetSmsList(uint16_t port, uint16_t id, const char* value) {
    // The value starts as kListRefNone, so "#" stores none without a lookup. "*" stores
    // kListRefAny, and any other text is looked up as a list name, whose error code is returned
    // with the report bit.
    uint8_t list = kListRefNone;
    if (std::strcmp(value, "*") == 0) {
        list = kListRefAny;
    } else if (std::strcmp(value, "#") != 0) {
        const int r = ListIdByName(value, &list, 0);
        if (r != CFG_SUCCESS) return r | kCliResStoreReportBit;
    }
    uint32_t length = sizeof list;
    return PortSetParam(port, id, &list, &length);
}

// SRCADD goes through the router-id address setter with false as its last flag. The display
// formats it back with the same flag.
int SetSrcAddr(uint16_t port, uint16_t id, const char* value) { return IpSetRouterIdAddr(port, id, value, false); }
// The four byte-parser setters pass the text to the keyword parsers of smtp_tables.h and store the
// one-byte result. SMS-PERMIT turns items joined by commas into a flag set in 0..7.
int SetSmsPermit(uint16_t port, uint16_t id, const char* value) {
    return CliSetResParamByteParser(port, id, value, SmtpParseSmsPermit);
}
int SetSecurity(uint16_t port, uint16_t id, const char* value) {
    return CliSetResParamByteParser(port, id, value, SmtpParseSecurity);
}
int SetRelayAuth(uint16_t port, uint16_t id, const char* value) {
    return CliSetResParamByteParser(port, id, value, SmtpParseRelayAuth);
}
int SetServerAuth(uint16_t port, uint16_t id, const char* value) {
    return CliSetResParamByteParser(port, id, value, SmtpParseServerAuth);
}

// Setters are keyed by parameter id, not by row order, and each id under 141 in CliSmtpParamTable
// appears here once. Plain kinds are handled by the shared loop: for instance, U16 fits
// MSG-MAXSIZE's 65535, while QUEUE-LIFE-TIME (up to 1048576) and the window sizes (up to 2048000)
// need U32. Custom rows name a function above, and the flag fields mark the quoted domain texts
// and the secret password.
constexpr CliResParamSetter kSmtpSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {15, K::NoYes},
    {33, K::NoYes},
    {8, K::U16},
    {13, K::U16},
    {18, K::U16},
    {22, K::U16},
    {23, K::U16},
    {24, K::U16},
    {26, K::U16},
    {38, K::U16},
    {9, K::U8},
    {10, K::U8},
    {11, K::U8},
    {14, K::U8},
    {21, K::U32},
    {45, K::U32},
    {46, K::U32},
    {16, K::Custom, 0, kCliResSetQuoteValue, 0, SetDomain},
    {17, K::Text, 128},
    {19, K::Custom, 0, 0, 0, SetRelayNet},
    {20, K::ListRef},
    {29, K::ListRef},
    {25, K::Custom, 0, 0, 0, SetMbMaxSize},
    {28, K::Ipv4Any},
    {30, K::Qos},
    {31, K::Custom, 0, kCliResSetQuoteValue, 0, SetHeloHost},
    {32, K::Custom, 0, kCliResSetQuoteValue, 0, SetDomain},
    {34, K::Custom, 0, 0, 0, SetSmsPermit},
    {35, K::Custom, 0, 0, 0, SetSmsList},
    {36, K::Custom, 0, 0, 0, SetSmsList},
    {37, K::Custom, 0, 0, 0, SetSrcAddr},
    {40, K::Custom, 0, 0, 0, SetSecurity},
    {41, K::Custom, 0, 0, 0, SetRelayAuth},
    {42, K::Custom, 0, 0, 0, SetServerAuth},
    {43, K::Custom, 0, 0, 0, SetServerUser},
    {44, K::Custom, 0, kCliResSetSecret, 0, SetServerPwd},
};

// Every display line starts with these 7 spaces.
constexpr uint32_t kIndent = 7;

// A stored field may fill all N bytes with no NUL, so strnlen is bounded at N and the terminator
// goes in the extra byte. N is deduced from the field alone, so the text buffer must be exactly N
// + 1 bytes or the call does not compile.
template <size_t N>
void FieldText(const uint8_t (&field)[N], char (&text)[N + 1]) {
    const size_t n = strnlen(reinterpret_cast<const char*>(field), N);
    std::memcpy(text, field, n);
    text[n] = '\0';
}

}  // namespace

// The row table and setter list above are all the SMTP-specific input; SetResParamsByRows does the
// parsing and storing.
int CCliSession::SetSmtpParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliSmtpParamTable, kSmtpSetters, std::size(kSmtpSetters));
}

bool CCliSession::ShowSmtpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordSMTP rec{};
    // The read also yields the port, which the display needs for SRCADD and list names. Those are
    // formatted through port lookups, not from rec.
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec)) return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -11)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -17)
        .AppendText("tcp-locport:").AppendUIntWidth(rec.p8, -8)
        .AppendText("tcp-rwin:").AppendUInt(rec.p45)
        .AppendNewline();
    char source[32] = {};
    IpGetFormatRouterIdAddr(port, 37, source, sizeof source, false);
    cIpQos qos{};
    // TOS is kept as a raw field in the record and copied into a cIpQos, so FmtQos can format it.
    std::memcpy(&qos, &rec.p30, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    out.AppendSpaces(kIndent)
        .AppendText("SRCADD:").AppendTextWidth(source, -29)
        .AppendText("TOS:").AppendTextWidth(qosText, -16)
        .AppendText("tcp-swin:").AppendUInt(rec.p46)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("ses-tot:").AppendUInt(rec.p9).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("SES-RESERVED-IN:").AppendUIntWidth(rec.p10, -20)
        .AppendText("MAX-IP-SES:").AppendUIntWidth(rec.p14, -9)
        .AppendText("DT:").AppendUInt(rec.p13)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("SES-RESERVED-OUT:").AppendUIntWidth(rec.p11, -19)
        .AppendText("MAX-RCPT:").AppendUInt(rec.p18)
        .AppendNewline();
    // An address of 0 keeps "*", the "any" value of the IPSRC help.
    char address[16] = "*";
    if (rec.p28 != 0) FmtIPv4Padded(rec.p28, address);
    char list[32] = {};
    // A failed lookup blanks the buffer, so the IPSRCLIST column is empty rather than left with
    // stale text.
    if (ListGetResParamRef(port, 29, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -30)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();

    // The name buffer is reused for HELOHOST (p31) and SERVER (p32). Because FieldText fixes the
    // buffer at field size + 1, those fields must be the same size as p16 for this to compile.
    char name[sizeof rec.p16 + 1];
    FieldText(rec.p16, name);
    // CliWrapText writes into scratchB, which every wrap call reuses. Each result is therefore
    // appended before the next call overwrites it.
    out.AppendSpaces(kIndent).AppendText("LOCAL-DOMAIN:").AppendText(CliWrapText(name, 20, scratchB, sizeof scratchB));
    out.AppendNewline();
    FieldText(rec.p31, name);
    out.AppendSpaces(kIndent).AppendText("HELOHOST:").AppendText(CliWrapText(name, 16, scratchB, sizeof scratchB));
    out.AppendNewline();
    char path[sizeof rec.p17 + 1];
    FieldText(rec.p17, path);
    out.AppendSpaces(kIndent).AppendText("wdir:").AppendText(CliWrapText(path, 12, scratchB, sizeof scratchB));
    out.AppendNewline();

    out.AppendSpaces(kIndent).AppendText("max-fail-notif:").AppendUIntWidth(rec.p23, -21).AppendText("MB-MAXSIZE:");
    // This mirrors SetMbMaxSize, where kNoMax stands for NOMAX.
    if (rec.p25 == kNoMax)
        out.AppendText("NOMAX");
    else
        out.AppendUInt(rec.p25);
    out.AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("MSG-MAXSIZE:").AppendUIntWidth(rec.p24, -24)
        .AppendText("MB-MAXMAILS:").AppendUIntWidth(rec.p26, -11)
        .AppendText("STORE-MB:").AppendText(KwNoYesName(rec.p15))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("QUEUE-LIFE-TIME:").AppendUIntWidth(rec.p21, -20)
        .AppendText("MAIL-TRY-DELAY:").AppendUIntWidth(rec.p22, -5)
        .AppendNewline();

    CliAppendSectionRuler(out, "Local SMTP relay", "-- ");
    out.AppendSpaces(kIndent).AppendText("RELAY-NET:");
    // Only the none pattern is padded as "#". A real network is unpacked as address and then mask,
    // the order SetRelayNet wrote them.
    if (SmtpRelayNetIsNone(rec.p19)) {
        out.AppendTextWidth("#", -18);
    } else {
        uint32_t net[2] = {};
        std::memcpy(net, rec.p19, sizeof net);
        TxtAppendIPv4Prefix(out, net[0], net[1]);
    }
    // The list buffer left from IPSRCLIST is reused and blanked on failure.
    if (ListGetResParamRef(port, 20, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    // The 8 spaces separate the RELAY-IPSRCLIST column from the RELAY-NET value, because the
    // prefix branch appends no padding.
    out.AppendSpaces(8).AppendText("RELAY-IPSRCLIST:").AppendTextWidth(list, -20).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("RELAY-AUTH:").AppendText(SmtpRelayAuthName(rec.p41)).AppendNewline();

    CliAppendSectionRuler(out, "External SMTP server for relay", "-- ");
    FieldText(rec.p32, name);
    out.AppendSpaces(kIndent).AppendText("SERVER:").AppendText(CliWrapText(name, 19, scratchB, sizeof scratchB));
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("SERVER-TCP-PORT:").AppendUInt(rec.p38).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("SERVER-AUTH:").AppendTextWidth(SmtpServerAuthName(rec.p42), -24)
        .AppendText("SERVER-SECURITY:").AppendText(SmtpSecurityName(rec.p40))
        .AppendNewline();
    char user[sizeof rec.p43 + 1];
    FieldText(rec.p43, user);
    out.AppendSpaces(kIndent).AppendText("SERVER-USER:").AppendText(user).AppendNewline();
    // The password itself is never shown: a fixed mask when one is stored.
    const bool pwdSet = rec.p44[0] != 0;
    out.AppendSpaces(kIndent).AppendText("SERVER-PWD:");
    // Only a fixed "***" mask reaches the output, and only when the first stored byte is non-zero.
    // Otherwise the column stays empty.
    AppendSecret(out, pwdSet ? "***" : "", pwdSet, 3, "");
    out.AppendNewline();

    CliAppendSectionRuler(out, "SMS Gateway", "-- ");
    out.AppendSpaces(kIndent)
        .AppendText("SMS-GW:").AppendTextWidth(KwNoYesName(rec.p33), -29)
        .AppendText("SMS-PERMIT:").AppendText(SmtpSmsPermitName(rec.p34))
        .AppendNewline();
    // The list buffer is refilled for SMS-IP and then for SMS-SENDER, and each failed lookup
    // leaves an empty column.
    if (ListGetResParamRef(port, 35, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent).AppendText("SMS-IP:").AppendTextWidth(list, -29);
    if (ListGetResParamRef(port, 36, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendText("SMS-SENDER:").AppendText(list).AppendNewline();
    return false;
}
