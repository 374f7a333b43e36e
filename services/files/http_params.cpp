// The parameter commands of the Http resource: its rows, setters and display.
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
#include "common/values/ip_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/common/port_checks.h"
#include "services/srv_params.h"
#include "services/srv_service.h"

// Drives the CLI parameter commands of the Http resource. CliHttpParamTable lists the rows in
// display order with their help and parameter ids, and kHttpSetters gives, in the same order, how
// each typed value is parsed and stored. SetHttpParams runs both through SetResParamsByRows. The
// custom setters turn the words NOMAX, sesnum, SYS and AUTO and the ACT-P names into stored values
// before PortSetParam. ShowHttpParams reads the port record and turns those values back into
// words, wrapping or breaking long texts under their labels.
constexpr CliParamDesc CliHttpParamTable[] = {
    {"DESCR:", kResDescrHelp, 647, 6, 0},
    {"LOG:", kResLogHelp, 156, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 156, 7, 0},
    {"TOS:", kResTosHelp, 156, 24, 0},
    {"sesnum:", "Number of sessions shared by HTTP and HTTPS [0..255]", 156, 12, 0},
    {"sesnum-s:", "Number of sessions able to use HTTPS [sesnum, 0..255]", 156, 21, 0},
    {"LOGIN-COOKIE-TOUT:", "Login cookie time-out [NOMAX, 5..65534 min.]", 156, 8, 0},
    {"TCP-RWIN:", "TCP receive window size [16384..2048000]", 156, 13, 0},
    {"TCP-SWIN:", "TCP send window size [16384..2048000]", 156, 14, 0},
    {"WDIR:",
     "HTTP server working directory.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     156, 9, 0},
    {"START-PAGE:", "Start page: URL file path, max 128 chars [SYS, /path/file]", 156, 10, 0},
    {"SYS-CSS:", "System style sheet: URL file path, max 128 chars [SYS, /path/file]", 156, 11, 0},
    {"CORS-LIST:", "Origins admitted to CORS [#, *, TXT/RU/MR listname]", 156, 25, 0},
    {kCliParamSeparator, "HTTP Plain", 156, 0, 0},
    {"ACT-P:", "HTTP operation activation [NO, YES, REDIR-HTTPS]", 156, 15, 0},
    {"tcp-locport-p:", "Local TCP port of HTTP [1..65535]", 156, 16, 0},
    {"IPSRC-P:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     156, 17, 0},
    {"IPSRCLIST-P:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     156, 18, 0},
    {kCliParamSeparator, "HTTP Ssl", 156, 0, 0},
    {"ACT-S:", "HTTPS operation activation [NO, YES]", 156, 19, 0},
    {"tcp-locport-s:", "Local TCP port of HTTPS [1..65535]", 156, 20, 0},
    {"IPSRC-S:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     156, 22, 0},
    {"IPSRCLIST-S:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     156, 23, 0},
    {kCliParamSeparator, "CHAT (XMPP) Provisioning", 156, 0, 0},
    {"CHAT-GATEWAY-URL:", "URL of the XMPP gateway (max 128 characters)", 156, 26, 0},
    {"CHAT-SERVER:", "XMPP server [host name, IP address]", 156, 27, 0},
    {"CHAT-DOMAIN:", "Domain of the chat users [AUTO, host name, IP address]", 156, 28, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

constexpr uint16_t kNoMax = 65535;
constexpr uint32_t kTextMax = 128;

// The index of each name is its stored ACT-P value: 0 is NO, 1 is YES and 2 is REDIR-HTTPS.
constexpr const char* kActPNames[] = {"NO", "YES", "REDIR-HTTPS"};

// A number, or the word given for 65535; 65535 typed as a number is 15.
int SetU16OrWord(uint16_t port, uint16_t id, const char* value, const char* word) {
    // Example: sesnum stores 65535 and 12 stores 12, so only the word reaches 65535.
    uint16_t number = kNoMax;
    if (!TxtEqualNoCase(value, word)) {
        if (!ValParseU16(value, &number)) return CFG_INVALID_VALUE;
        if (number == kNoMax) return CFG_OUT_OF_RANGE;
    }
    uint32_t length = sizeof number;
    return PortSetParam(port, id, &number, &length);
}

// The login cookie time-out spells 65535 as NOMAX; sesnum-s spells it as sesnum.
int SetCookieTimeout(uint16_t port, uint16_t id, const char* value) { return SetU16OrWord(port, id, value, "NOMAX"); }
int SetSslSessions(uint16_t port, uint16_t id, const char* value) { return SetU16OrWord(port, id, value, "sesnum"); }

// START-PAGE and SYS-CSS: empty or "SYS" stores the empty text.
int SetPage(uint16_t port, uint16_t id, const char* value) {
    char text[512] = {};
    // The unquoted text is measured before it is copied, so more than 128 characters is refused
    // rather than cut.
    TxtStripQuotes(value, text, sizeof text);
    if (std::strlen(text) > kTextMax) return CFG_INVALID_LENGTH;
    char field[kTextMax + 1] = {};
    // SYS in any case, like an empty value, leaves the zeroed field empty; the 129-byte field
    // always keeps room for a NUL.
    if (!TxtEqualNoCase(text, "SYS")) std::memcpy(field, text, std::strlen(text));
    // The whole field is written, so a shorter page also clears whatever was stored after it.
    uint32_t length = sizeof field;
    return PortSetParam(port, id, field, &length);
}

int SetActP(uint16_t port, uint16_t id, const char* value) {
    uint8_t act = 0;
    // Names are matched against kActPNames; on failure the error is returned and nothing is
    // stored.
    if (const int r = HttpParseActP(value, &act)) return r;
    uint32_t length = sizeof act;
    return PortSetParam(port, id, &act, &length);
}

// CHAT-SERVER: a dotted address, else a host name (empty admitted);
// CHAT-DOMAIN also takes AUTO. The value is taken as typed: a quote is no
// host name character.
int SetHost(uint16_t port, uint16_t id, const char* value) {
    cHostOrAddr host{};
    // Only CHAT-DOMAIN, id 28, passes true.
    if (const CfgError r = SrvParseHostOrAddr(value, id == 28, &host)) return r;
    uint32_t length = sizeof host;
    return PortSetParam(port, id, &host, &length);
}

// Every row of CliHttpParamTable after DESCR, separators aside, has an entry here in the same
// order. START-PAGE and SYS-CSS also carry kCliResSetLengthUnquoted.
constexpr CliResParamSetter kHttpSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {24, K::Qos},
    {12, K::U16},
    {21, K::Custom, 0, 0, 0, SetSslSessions},
    {8, K::Custom, 0, 0, 0, SetCookieTimeout},
    {13, K::U32},
    {14, K::U32},
    {9, K::Text, kTextMax},
    {10, K::Custom, 0, kCliResSetLengthUnquoted, 0, SetPage},
    {11, K::Custom, 0, kCliResSetLengthUnquoted, 0, SetPage},
    {25, K::ListRef},
    {15, K::Custom, 0, 0, 0, SetActP},
    {16, K::U16},
    {17, K::Ipv4Any},
    {18, K::ListRef},
    {19, K::NoYes},
    {20, K::U16},
    {22, K::Ipv4Any},
    {23, K::ListRef},
    {26, K::Text, kTextMax},
    {27, K::Custom, 0, 0, 0, SetHost},
    {28, K::Custom, 0, 0, 0, SetHost},
};

constexpr uint32_t kIndent = 7;
constexpr uint32_t kHostBreak = 60;
// Continuation indent for a broken host: the 7-space row indent plus the 12 characters of
// CHAT-SERVER: or CHAT-DOMAIN:.
constexpr uint32_t kHostIndent = 19;
// AUTO ( takes 6 characters, so the server shown after it breaks at 54 instead of 60. It continues
// at 25, the row indent plus the 18 characters of CHAT-DOMAIN:AUTO (.
constexpr uint32_t kServerBreak = 54;
constexpr uint32_t kServerIndent = 25;

template <size_t N>
void FieldText(const uint8_t (&field)[N], char (&text)[N + 1]) {
    // The extra byte takes a NUL, so a field filled to its size still reads as a terminated
    // string.
    std::memcpy(text, field, N);
    text[N] = '\0';
}

// A text broken after at most width characters, the rest on a new line
// after the indent.
void AppendBroken(cTextStream& out, const char* text, uint32_t width, uint32_t indent) {
    const size_t n = std::strlen(text);
    if (n <= width) {
        out.AppendText(text);
        return;
    }
    // Only one break is made. Example: a 70-character server at width 60 prints 60 characters, a
    // new line, 19 spaces and then the last 10.
    out.AppendBytes(text, width).AppendNewline().AppendSpaces(indent).AppendText(text + width);
}

void AppendListRef(cTextStream& out, uint16_t port, uint16_t id, int32_t width) {
    char list[32] = {};
    // A failed lookup prints an empty column.
    if (ListGetResParamRef(port, id, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendTextWidth(list, width);
}

void AppendAddress(cTextStream& out, uint32_t address, int32_t width) {
    char text[16] = "*";
    // 0 is the stored form of any source and prints *.
    if (address != 0) FmtIPv4Padded(address, text);
    out.AppendTextWidth(text, width);
}

}  // namespace

// The valid values are the indexes of kActPNames, 0..2.
bool HttpActPIsValid(uint32_t value) { return value < std::size(kActPNames); }

// Values outside the table print UNKNOWN rather than being refused.
const char* HttpActPName(uint32_t value) { return HttpActPIsValid(value) ? kActPNames[value] : "UNKNOWN"; }

int HttpParseActP(const char* text, uint8_t* value) {
    if (!text || !value) return CFG_INVALID_VALUE;
    // Case is ignored; the first matching name gives the value, and *value is untouched when
    // nothing matches.
    for (uint8_t i = 0; i < std::size(kActPNames); ++i)
        if (TxtEqualNoCase(text, kActPNames[i])) {
            *value = i;
            return CFG_SUCCESS;
        }
    return CFG_INVALID_VALUE;
}

int CCliSession::SetHttpParams(uint32_t type, uint32_t number)
{
    // The loop's result is returned as is, with no follow-up message.
    return SetResParamsByRows(type, number, CliHttpParamTable, kHttpSetters, std::size(kHttpSetters));
}

bool CCliSession::ShowHttpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordHTTP rec{};
    // Type and number must fit in 16 bits; a failed lookup or record read shows nothing.
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &rec, sizeof rec) != CFG_SUCCESS)
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    cIpQos qos{};
    std::memcpy(&qos, &rec.p24, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -21)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -24)
        .AppendText("TOS:").AppendText(qosText)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("sesnum:").AppendUIntWidth(rec.p12, -46)
        .AppendText("TCP-RWIN:").AppendUInt(rec.p13)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("sesnum-s:");
    // A stored 65535 prints as sesnum here and as NOMAX for the cookie time-out, the same words
    // the setters accept.
    if (rec.p21 == kNoMax)
        out.AppendTextWidth("sesnum", -16);
    else
        out.AppendUIntWidth(rec.p21, -16);
    out.AppendText("LOGIN-COOKIE-TOUT:");
    if (rec.p8 == kNoMax)
        out.AppendTextWidth("NOMAX", -10);
    else
        out.AppendUIntWidth(rec.p8, -10);
    out.AppendText("TCP-SWIN:").AppendUInt(rec.p14).AppendNewline();

    char text[kTextMax + 2] = {};
    FieldText(rec.p9, text);
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(CliWrapText(text, 12, scratchB, sizeof scratchB));
    out.AppendNewline();
    FieldText(rec.p10, text);
    // An empty page shows as SYS followed by its built-in path, and text has room for the
    // replacement.
    if (text[0] == '\0') std::strcpy(text, "SYS (/sys/pub/zvk.htm)");
    out.AppendSpaces(kIndent).AppendText("START-PAGE:").AppendText(CliWrapText(text, 18, scratchB, sizeof scratchB));
    out.AppendNewline();
    FieldText(rec.p11, text);
    if (text[0] == '\0') std::strcpy(text, "SYS (/sys/pub/zvk.css)");
    out.AppendSpaces(kIndent).AppendText("SYS-CSS:").AppendText(CliWrapText(text, 15, scratchB, sizeof scratchB));
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("CORS-LIST:");
    AppendListRef(out, port, 25, -14);
    out.AppendNewline();

    CliAppendSectionRuler(out, "HTTP plain");
    out.AppendSpaces(kIndent)
        .AppendText("ACT-P:").AppendTextWidth(HttpActPName(rec.p15), -19)
        .AppendText("tcp-locport-p:").AppendUIntWidth(rec.p16, -7)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("IPSRC-P:");
    AppendAddress(out, rec.p17, -17);
    out.AppendText("IPSRCLIST-P:");
    AppendListRef(out, port, 18, -22);
    out.AppendNewline();

    CliAppendSectionRuler(out, "HTTP ssl");
    out.AppendSpaces(kIndent)
        .AppendText("ACT-S:").AppendTextWidth(KwNoYesName(rec.p19), -19)
        .AppendText("tcp-locport-s:").AppendUIntWidth(rec.p20, -7)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("IPSRC-S:");
    AppendAddress(out, rec.p22, -17);
    out.AppendText("IPSRCLIST-S:");
    AppendListRef(out, port, 23, -22);
    out.AppendNewline();

    CliAppendSectionRuler(out, "CHAT (XMPP) Provisioning");
    FieldText(rec.p26, text);
    out.AppendSpaces(kIndent).AppendText("CHAT-GATEWAY-URL:").AppendText(CliWrapText(text, 17, scratchB, sizeof scratchB));
    out.AppendNewline();

    cHostOrAddr server{}, domain{};
    std::memcpy(&server, rec.p27, sizeof server);
    std::memcpy(&domain, rec.p28, sizeof domain);
    char serverText[80] = {}, domainText[80] = {};
    server.Format(serverText, sizeof serverText);
    domain.Format(domainText, sizeof domainText);
    out.AppendSpaces(kIndent).AppendText("CHAT-SERVER:");
    AppendBroken(out, serverText, kHostBreak, kHostIndent);
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("CHAT-DOMAIN:");
    if (domain.IsAuto()) {
        out.AppendText("AUTO");
        // With AUTO, the server is shown in parentheses after it when one is set.
        if (serverText[0] != '\0') {
            out.AppendText(" (");
            AppendBroken(out, serverText, kServerBreak, kServerIndent);
            out.AppendText(")");
        }
    } else {
        AppendBroken(out, domainText, kHostBreak, kHostIndent);
    }
    out.AppendNewline();
    // Every path returns false, the failed lookups and a full display alike.
    return false;
}
