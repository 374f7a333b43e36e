// The parameter commands of the Ssl and X509 resources: their rows, setters
// and displays.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "services/srv_params.h"
#include "services/tls/tls_blocks.h"

// Each row gives a keyword, its help text, a code and a parameter id, and a row with a null
// keyword ends the table. DESCR carries the SSL type code and the other rows carry 164. Row order
// is not id order: CERT-PATH, id 12, comes last.
constexpr CliParamDesc CliSslParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     736, 6, 0},
    {"LOG:",
     kResLogHelp,
     164, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     164, 7, 0},
    {"sesnum:",
     "Number of SSL/TLS sessions available [0..255]          <Read Only>",
     164, 8, 0},
    {"SEND-TOUT:",
     "Send timeout for SSL handshake protocol [10..600 sec.]",
     164, 9, 0},
    {"CACHE-TOUT:",
     "SSL Session cache time out [60..7200 sec.]",
     164, 10, 0},
    {"PWDKEY-SRV:",
     "Password for decrypting private RSA key file of SSL server.\r\n"
     "           Use DFT for default files provided by Morvek.\r\n"
     "           From 4 to 64 alphanumeric chars.\r\n"
     "           Spaces require double quotes (E.g.\"My password\").",
     164, 11, 0},
    {"TLSVER-SRV:",
     "TLS versions enabled when server [1.0, 1.1, 1.2, ALL]. More\r\n"
     "           versions can be set joining values by ',' (E.g. 1.0,1.1).\r\n"
     "           ALL means that all of them are enabled.",
     164, 13, 0},
    {"TLSVER-CLI:",
     "TLS versions enabled when client [1.0, 1.1, 1.2, ALL]. More\r\n"
     "           versions can be set joining values by ',' (E.g. 1.0,1.1).\r\n"
     "           ALL means that all of them are enabled.",
     164, 14, 0},
    {"wdir:",
     "SSL working directory, currently usable just for own certificates.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     164, 15, 0},
    {"CERT-PATH:",
     "Directory holding certificates and key files to be loaded.\r\n"
     "           SYS or full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     164, 12, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// X509 rows in the same form, with DESCR on type code 738, the others on 194, and ids 6 to 14 in
// order.
constexpr CliParamDesc CliX509ParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     738, 6, 0},
    {"LOG:",
     kResLogHelp,
     194, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     194, 7, 0},
    {"max-ca:",
     "Maximum number of Root Certification Authorities which can be\r\n"
     "           loaded [16..255]",
     194, 8, 0},
    {"max-peer:",
     "Maximum number of user certificates which can be loaded [16..255]",
     194, 9, 0},
    {"max-cert:",
     "Maximum number of local certificates and private RSA keys which\r\n"
     "           can be loaded [16..255]",
     194, 10, 0},
    {"PATH-CA:",
     "Specifies physical path for storing Certification Authorities X509\r\n"
     "           certificates.\r\n"
     "           SYS or full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     194, 11, 0},
    {"PATH-PEER:",
     "Specifies physical path for caching X509 peer user certificates.\r\n"
     "           SYS or full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     194, 12, 0},
    {"PATH-LOCAL:",
     "Specifies physical path for storing local X509 certificates and\r\n"
     "           private RSA keys.\r\n"
     "           SYS or full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     194, 13, 0},
    {"PWDKEY:",
     "Password for decrypting private RSA key file of X509.\r\n"
     "           Use DFT for default files provided by Morvek.\r\n"
     "           From 4 to 64 alphanumeric chars.\r\n"
     "           Spaces require double quotes (E.g.\"My password\").",
     194, 14, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// kIndent is each display line's margin. kWdirIndent is 7 plus the 5 characters of "wdir:", and
// kPathIndent is 7 plus the 10 of "CERT-PATH:".
constexpr uint32_t kPathMax = 128;
constexpr uint32_t kIndent = 7;
constexpr uint32_t kWdirIndent = 12;
constexpr uint32_t kPathIndent = 17;
// Unquoted values land in 256-byte buffers, which hold 255 characters and a NUL.
constexpr uint32_t kKeyValueMax = 255;

// "SYS" or an empty value stores the empty path.
int SetCertPath(uint16_t port, uint16_t id, const char* value)
{
    char text[kKeyValueMax + 1] = {};
    TxtUnquote(value, text, sizeof text);
    char field[kPathMax + 1] = {};
    // "SYS" in any case leaves the 129-byte field all zero, as an empty value does, which stores
    // the empty path.
    if (!TxtEqualNoCase(text, "SYS")) {
        // Counting stops at 129, so any text over 128 characters is refused before the copy. A
        // 128-character path fills the field up to its last byte, which stays NUL.
        const size_t n = strnlen(text, kPathMax + 1);
        if (n > kPathMax)
            return CFG_INVALID_LENGTH;
        std::memcpy(field, text, n);
    }
    uint32_t size = sizeof field;
    // The whole field is written, so a shorter path is padded with zeros.
    return PortSetParam(port, id, field, &size);
}

// Store is SslSetKeyPassword or X509SetKeyPassword; both handle the DFT keyword, the 4..64 length
// and the printable-character check.
template <CfgError (*Store)(uint16_t, uint16_t, const char*, uint32_t)>
int SetKeyPassword(uint16_t port, uint16_t id, const char* value)
{
    char text[kKeyValueMax + 1] = {};
    TxtUnquote(value, text, sizeof text);
    // The whole buffer size, 256, is passed as the length, since the store stops counting at 65
    // anyway.
    const int r = Store(port, id, text, static_cast<uint32_t>(sizeof text));
    // The unquoted password is wiped after the store, whether it succeeded or failed.
    std::memset(text, 0, sizeof text);
    return r;
}

int SetTlsVersions(uint16_t port, uint16_t id, const char* value)
{
    // KwParseTlsVersions turns the text into the one-byte field value.
    return CliSetResParamByteParser(port, id, value, KwParseTlsVersions);
}

// Only the two password rows carry these flags.
constexpr uint8_t kKeyFlags = kCliResSetSuper | kCliResSetSecret;

// One setter per SSL id, 6 to 15. sesnum (8) is read only, ids 9 and 10 are 16-bit numbers, and
// wdir (15) takes up to 128 characters of text.
constexpr CliResParamSetter kSslSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::ReadOnly},
    {9, K::U16},
    {10, K::U16},
    {11, K::Custom, 0, kKeyFlags, 0, SetKeyPassword<SslSetKeyPassword>},
    {12, K::Custom, 0, 0, 0, SetCertPath},
    {13, K::Custom, 0, 0, 0, SetTlsVersions},
    {14, K::Custom, 0, 0, 0, SetTlsVersions},
    {15, K::Text, 128},
};

// All three X509 paths share SetCertPath, so each of them accepts SYS.
constexpr CliResParamSetter kX509Setters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {9, K::U16},
    {10, K::U16},
    {11, K::Custom, 0, 0, 0, SetCertPath},
    {12, K::Custom, 0, 0, 0, SetCertPath},
    {13, K::Custom, 0, 0, 0, SetCertPath},
    {14, K::Custom, 0, kKeyFlags, 0, SetKeyPassword<X509SetKeyPassword>},
};

template <class Rec>
bool ReadRecord(uint32_t type, uint32_t number, Rec* record)
{
    // Type and number are narrowed to 16 bits only after the range test, so 65536 fails here
    // instead of wrapping to 0.
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        return false;
    // Any failure makes the show return before anything is printed.
    return PortGetRecord(port, record, sizeof *record) == CFG_SUCCESS;
}

// A NUL-terminated path field as a C string.
template <size_t N>
const char* PathText(const uint8_t (&field)[N], char (&text)[N + 1])
{
    // A NUL is added after the N field bytes, so a field filled to its last byte still gives a
    // terminated string.
    std::memcpy(text, field, N);
    text[N] = '\0';
    return text;
}

// A non-zero length byte shows the mask and zero shows DFT; the password bytes are never read.
const char* KeyPasswordText(const uint8_t* field) { return field[0] != 0 ? "****" : "DFT"; }

}  // namespace

int CCliSession::SetSslParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliSslParamTable, kSslSetters, std::size(kSslSetters));
}

bool CCliSession::ShowSslParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    CPortRecordSSL rec{};
    if (!ReadRecord(type, number, &rec))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -11)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -13)
        .AppendText("sesnum:").AppendUInt(rec.p8)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("SEND-TOUT:").AppendUIntWidth(rec.p9, -5)
        .AppendText("CACHE-TOUT:").AppendUIntWidth(rec.p10, -6)
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("PWDKEY-SRV:").AppendTextWidth(KeyPasswordText(rec.p11), -21).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("TLSVER-SRV:").AppendTextWidth(SslTlsVersionsName(rec.p13), -21)
        .AppendText("TLSVER-CLI:").AppendText(SslTlsVersionsName(rec.p14))
        .AppendNewline();
    // One buffer serves both paths, so PathText's array types only compile while p15 and p12 have
    // the same size.
    char path[sizeof rec.p15 + 1] = {};
    // The scratchB buffer is reused, so each wrapped path must be appended to out before the next
    // wrap overwrites it.
    CliWrapText(PathText(rec.p15, path), kWdirIndent, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("wdir:").AppendText(scratchB).AppendNewline();
    // Unlike wdir, the certificate path goes through SslFormatCertPath, so an empty field is shown
    // as SYS.
    SslFormatCertPath(PathText(rec.p12, path), kPathIndent, scratchB, sizeof scratchB);
    out.AppendSpaces(kIndent).AppendText("CERT-PATH:").AppendText(scratchB).AppendNewline();
    return false;
}

int CCliSession::SetX509Params(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliX509ParamTable, kX509Setters, std::size(kX509Setters));
}

bool CCliSession::ShowX509Params(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    CPortRecordX509 rec{};
    if (!ReadRecord(type, number, &rec))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -10)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -7)
        .AppendText("max-ca:").AppendUIntWidth(rec.p8, -7)
        .AppendText("max-peer:").AppendUIntWidth(rec.p9, -7)
        .AppendText("max-cert:").AppendUInt(rec.p10)
        .AppendNewline();
    // The references bind straight to the record fields, which makes p11, p12 and p13 each need to
    // be a 129-byte array.
    const struct {
        const char* label;
        const uint8_t (&field)[129];
    } paths[] = {{"PATH-CA:", rec.p11}, {"PATH-PEER:", rec.p12}, {"PATH-LOCAL:", rec.p13}};
    for (const auto& p : paths) {
        char path[sizeof p.field + 1] = {};
        // Every path wraps at column 17, whichever label comes before it. scratchB is appended
        // before the next pass overwrites it.
        CliWrapTextOrSys(PathText(p.field, path), kPathIndent, scratchB, sizeof scratchB);
        out.AppendSpaces(kIndent).AppendText(p.label).AppendText(scratchB).AppendNewline();
    }
    out.AppendSpaces(kIndent).AppendText("PWDKEY:").AppendTextWidth(KeyPasswordText(rec.p14), -21).AppendNewline();
    return false;
}
