// The parameters of the control-port resource Cp: their rows, the display
// of D P and the setter of S P. Changes reach the login object at once.
#include <cstring>

#include "cli/cp_login.h"
#include "cli/login_commands.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/crypto/password_digest.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/resources/resource_list.h"

namespace {

// Help of LOGIN-MODE. Like the other help texts, its continuation lines start with 11 spaces so
// they line up under the first line.
constexpr char kLoginModeHelp[] =
    "Choose login mode [LEGACY, USERS].\r\n"
    "           - LEGACY: login to CP with USER/ADMIN/SUPER.\r\n"
    "                     login to SSH/TELNET with respective PWD.\r\n"
    "                     Case insensitive password verification.\r\n"
    "                     Clear PWD parameter of SSH/TELNET.\r\n"
    "                     Disable Morvek user 'super'.\r\n"
    "           - USERS:  login to CP/SSH/TELNET with:\r\n"
    "                     - Morvek user 'super'.\r\n"
    "                     - Morvek users having CP-LEVEL:<>NO and PWD not empty.\r\n"
    "                     Enable Morvek user 'super'.\r\n"
    "                     Hide and clear PWD parameter of SSH/TELNET.\r\n"
    "                     Clear PWD parameter of Morvek user 'super'.\r\n"
    "                     SSH/TELNET credentials are automatically used for local\r\n"
    "                     CP too.";

// Store identifiers of the control-port parameters. They pick the table row, the setter case and
// the login-object refresh.
enum : uint16_t {
    kParamLog = 6,
    kParamPi = 8,
    kParamPacketSize = 9,
    kParamSessions = 10,
    kParamX29a = 11,
    kParamX29b = 12,
    kParamLoginMode = 13,
    kParamPwdu = 14,
    kParamPwda = 15,
    kParamPwds = 16,
};

}  // namespace

// Rows in listing order, which SetCpParams searches by keyword. Separator rows carry only a
// heading, and the null row ends the table. DESCR shares id 6 with LOG; only the owner column
// tells the two apart.
constexpr CliParamDesc CliCpParamTable[] = {
    {"DESCR:", kResDescrHelp, kCpResourceType, 6, 0},
    {"LOG:", kResLogHelp, kCpPortType, kParamLog, 0},
    {"PI:",
     "Control port prompt.\r\n"
     "           From 1 to 16 ASCII characters. Space not allowed.\r\n"
     "           Automatically converted to upper case.",
     kCpPortType, kParamPi, 0},
    {"sesnum:",
     "Maximum number of connections [4..32]",
     kCpPortType, kParamSessions, 0},
    {"ps:",
     "Maximum packet size [128..2048 byte]",
     kCpPortType, kParamPacketSize, 0},
    {"X29A:",
     "X29 command for COMMAND MODE.\r\n"
     "           DFT or max 64 hex values.",
     kCpPortType, kParamX29a, 0},
    {"X29B:",
     "X29 command for TRANSPARENT MODE, used in file transfers.\r\n"
     "           DFT or max 64 hex values.",
     kCpPortType, kParamX29b, 0},
    {kCliParamSeparator,
     "Login mode and passwords -------------------------------------------",
     0, 0, 0},
    {"LOGIN-MODE:", kLoginModeHelp, kCpPortType, kParamLoginMode, 0},
    {kCliParamSeparator,
     "Only for LOGIN-MODE:LEGACY -----------------------------------------",
     0, 0, 0},
    {"PWDU:", "USER  level password, for USER login.", kCpPortType, kParamPwdu, 0},
    {"PWDA:", "ADMIN level password, for ADMIN login.", kCpPortType, kParamPwda, 0},
    {"PWDS:", "SUPER level password, for SUPER login.", kCpPortType, kParamPwds, 0},
    {kCliParamBlankSeparator,
     "Max 32 ASCII characters. Space not allowed.\r\n"
     "           Case-insensitive match.",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr uint16_t kDescrParam = 6;
constexpr uint32_t kPiMax = 16;
constexpr uint32_t kX29Max = 64;
// The same length is passed to the digest export and to AppendSecret for each password line.
constexpr uint32_t kMaskedCount = 16;
constexpr uint32_t kIndent = 7;
constexpr uint32_t kRuleWidth = 72;

// The stored form of an X.29 value: "DFT" for the default message of the
// parameter, else up to 64 bytes written as hex digits.
CfgError ParseX29(uint16_t paramId, const char* value, uint8_t (&field)[kX29Max + 1])
{
    // Cleared first so that bytes past the stored length are zero, and a failed parse leaves a
    // length byte of 0.
    std::memset(field, 0, sizeof field);
    if (TxtEqualNoCase(value, "DFT")) {
        // Any id other than X29A gets the X29B default.
        if (paramId == kParamX29a)
            PortCpSetX29ADefault(field);
        else
            PortCpSetX29BDefault(field);
        return CFG_SUCCESS;
    }
    // On input, size is the room for at most 64 bytes. Its value after the call becomes the length
    // byte at field[0], and the bytes start at field+1. For example, "0A0B" gives {2, 0x0A, 0x0B,
    // 0, ...}.
    uint32_t size = kX29Max;
    switch (ValHexToBytesN(value, static_cast<uint32_t>(std::strlen(value)), field + 1, &size)) {
    case 0:
        field[0] = static_cast<uint8_t>(size);
        return CFG_SUCCESS;
    // Result 2 is reported as a bad value; every other non-zero result is reported as a bad
    // length.
    case 2:
        return CFG_INVALID_VALUE;
    default:
        return CFG_INVALID_LENGTH;
    }
}

// The login mode in force: the login object's copy, or the store's value
// where the session runs without one.
uint8_t LoginModeOf(const CCpLogin* cp, uint16_t port)
{
    if (cp)
        return cp->GetLoginMode();
    // LEGACY is also the answer when the store cannot be read.
    uint8_t mode = kCpLoginLegacy;
    uint32_t length = sizeof mode;
    if (PortGetParam(port, kParamLoginMode, &mode, &length) != CFG_SUCCESS)
        return kCpLoginLegacy;
    return mode;
}

bool DigestEmpty(const uint8_t (&field)[sizeof(cPasswordDigest)])
{
    cPasswordDigest digest{};
    std::memcpy(&digest, field, sizeof digest);
    return digest.IsEmpty();
}

// A record that cannot be read counts as having all three passwords empty.
bool LevelPasswordsEmpty(const CCpLogin* cp, uint16_t port)
{
    if (cp)
        return cp->IsPwduEmpty() && cp->IsPwdaEmpty() && cp->IsPwdsEmpty();
    CPortRecordCP record{};
    if (PortGetRecord(port, &record, sizeof record) != CFG_SUCCESS)
        return true;
    return DigestEmpty(record.pwdUser) && DigestEmpty(record.pwdAdmin) && DigestEmpty(record.pwdSuper);
}

// Keeps the login object's cached copy in step with the store. It is called after each set
// attempt, even a failed one.
void RefreshLogin(CCpLogin* cp, uint16_t paramId)
{
    if (!cp)
        return;
    switch (paramId) {
    case kParamPi: cp->RefreshPi(); break;
    case kParamX29a: cp->RefreshX29a(); break;
    case kParamX29b: cp->RefreshX29b(); break;
    case kParamLoginMode:
        // The store clears the level passwords when the mode crosses LEGACY.
        cp->RefreshLoginMode();
        cp->RefreshPwdu();
        cp->RefreshPwda();
        cp->RefreshPwds();
        break;
    case kParamPwdu: cp->RefreshPwdu(); break;
    case kParamPwda: cp->RefreshPwda(); break;
    case kParamPwds: cp->RefreshPwds(); break;
    default: break;
    }
}

// The range check comes before narrowing to 16 bits. On any failure the port is left as kPortNone.
bool FindPort(uint32_t type, uint32_t number, uint16_t* port)
{
    *port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX)
        return false;
    if (ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) == CFG_SUCCESS)
        return true;
    *port = kPortNone;
    return false;
}

void AppendHex(cTextStream& s, const uint8_t* bytes, uint32_t count)
{
    // Two upper-case hex digits per byte, high nibble first.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (uint32_t i = 0; i < count; ++i)
        s.AppendChar(kDigits[bytes[i] >> 4]).AppendChar(kDigits[bytes[i] & 0x0F]);
}

void AppendX29Line(cTextStream& s, const char* label, const uint8_t (&field)[kX29Max + 1], bool isDefault,
                   bool extended)
{
    // A length byte above 64 is read as 64, so reading stays inside the field.
    const uint32_t count = field[0] < kX29Max ? field[0] : kX29Max;
    s.AppendSpaces(kIndent).AppendText(label);
    if (isDefault) {
        s.AppendText("DFT");
        if (extended) {
            s.AppendText(" (");
            AppendHex(s, field + 1, count);
            s.AppendText(")");
        }
    } else {
        AppendHex(s, field + 1, count);
    }
    s.AppendNewline();
}

}  // namespace

// Applies each token from cursor onward as KEYWORD:value and stops at the first failure. It
// returns 0 only when every token succeeded and the login mode did not cross LEGACY. Otherwise it
// returns 1, and a crossing also appends warnings to the output.
int CCliSession::SetCpParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    FindPort(type, number, &port);
    // Read before any change, so the comparison at the end sees whether this line crossed LEGACY.
    const uint8_t oldMode = LoginModeOf(cpLogin, port);
    bool failed = false;

    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS && !failed; ++i) {
        const char* token = Token(i);
        // The token is copied into scratchA, truncated to fit. The value starts right after the
        // matched keyword: "PI:ABC" gives "ABC".
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';

        const CliParamDesc* row = CliFindParamRow(CliCpParamTable, scratchA);
        if (!row) {
            ReportResResult(CFG_INVALID_PARAM_ID, port, scratchA);
            failed = true;
            break;
        }
        const char* value = scratchA + std::strlen(row->keyword);
        // Reports of a password quote its keyword, never the typed value.
        const char* quoted = scratchA;
        CfgError r = CFG_SUCCESS;

        // DESCR is told apart by its owner because its id equals LOG's. SetDescrParam gets the
        // loop index by address, so it can move the index on.
        if (row->owner == kCpResourceType && row->paramId == kDescrParam) {
            r = SetDescrParam(type, number, &i);
        } else {
            switch (row->paramId) {
            case kParamLog:
                r = CliSetResParamLog(port, kParamLog, value);
                break;
            case kParamPi:
                r = CliSetResParamString(port, kParamPi, value, kPiMax);
                break;
            case kParamPacketSize:
            case kParamSessions:
                r = CliSetResParamU16(port, row->paramId, value);
                break;
            case kParamX29a:
            case kParamX29b: {
                uint8_t field[kX29Max + 1];
                r = ParseX29(row->paramId, value, field);
                if (r == CFG_SUCCESS) {
                    uint32_t size = sizeof field;
                    r = PortSetParam(port, row->paramId, field, &size);
                }
                break;
            }
            case kParamLoginMode:
                // A session with a user name needs the super user; one without needs the super
                // level.
                if (login.HasUserName() ? !login.IsSuperUser() : !login.IsSuperLevel()) {
                    ReportNotAllowed(true);
                    failed = true;
                    // With failed set, the loop ends here. This skips the refresh and the second
                    // report.
                    continue;
                }
                r = CliSetResParamByteParser(port, kParamLoginMode, value, PortCpLoginModeParse);
                break;
            case kParamPwdu:
            case kParamPwda:
            case kParamPwds: {
                quoted = row->keyword;
                // The mode is read again here, so a LOGIN-MODE set earlier on the same line
                // already counts. Outside LEGACY the password keywords are refused as unknown
                // parameters.
                if (LoginModeOf(cpLogin, port) != kCpLoginLegacy) {
                    r = CFG_INVALID_PARAM_ID;
                    break;
                }
                // PWDS needs the super level; PWDU and PWDA also accept the admin level.
                const bool allowed = row->paramId == kParamPwds
                                         ? login.IsSuperLevel()
                                         : login.IsSuperLevel() || login.IsAdminLevel();
                if (!allowed) {
                    ReportNotAllowed(true);
                    failed = true;
                    continue;
                }
                r = PortSetPasswordDigest(port, row->paramId, value);
                break;
            }
            default:
                // Any other id is passed over with no store write, refresh or report.
                continue;
            }
            RefreshLogin(cpLogin, row->paramId);
        }
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, quoted);
            failed = true;
        }
    }

    const uint8_t newMode = LoginModeOf(cpLogin, port);
    // The warnings appear only when exactly one of the old and new modes is LEGACY.
    if ((oldMode == kCpLoginLegacy) == (newMode == kCpLoginLegacy))
        return failed ? 1 : 0;

    char text[512];
    cTextStream s;
    s.Bind(text, sizeof text);
    s.AppendText("\r\nWARNING: LOGIN-MODE changed from ")
        .AppendText(PortCpLoginModeName(oldMode))
        .AppendText(" to ")
        .AppendText(PortCpLoginModeName(newMode))
        .AppendText(".\r\n");
    if (newMode != kCpLoginLegacy) {
        s.AppendText("WARNING: PWD of Morvek user 'super' has been cleared, please set new password.\r\n");
    } else {
        // The level-password warning appears only if all three are empty now. The TELNET/SSH
        // warning always appears on a move into LEGACY.
        if (LevelPasswordsEmpty(cpLogin, port))
            s.AppendText("WARNING: PWDU/PWDA/PWDS passwords have been cleared, please set new passwords.\r\n");
        s.AppendText("WARNING: TELNET and SSH passwords have been cleared, please set new passwords.\r\n");
    }
    s.Finish();
    // The warnings go to the output only when there is an output length to advance.
    if (outLength)
        *outLength += WriteOutputAt(*outLength, "%s", text, 0);
    return 1;
}

// Writes the D P lines from a fresh read of the store record rather than from the login object. It
// returns false on every path.
bool CCliSession::ShowCpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordCP record{};
    if (!FindPort(type, number, &port) || PortGetRecord(port, &record, sizeof record) != CFG_SUCCESS)
        return false;

    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(record.head.logMask, mask);
    char prompt[kPiMax + 1] = {};
    // The prompt is stored with a length prefix. At most 16 characters are copied into a zeroed
    // 17-byte buffer, so the result is always terminated.
    std::memcpy(prompt, record.prompt + 1, record.prompt[0] < kPiMax ? record.prompt[0] : kPiMax);

    out.AppendSpaces(kIndent)
        .AppendText("LOG:")
        .AppendTextWidth(mask, -18)
        .AppendText("PI:")
        .AppendTextWidth(prompt, -19)
        .AppendText("sesnum:")
        .AppendUIntWidth(record.sessions, -7)
        .AppendText("ps:")
        .AppendUIntWidth(record.packetSize, -7)
        .AppendNewline();
    // A non-zero flag1 adds the hex bytes after "DFT".
    const bool extended = state.flag1 != 0;
    AppendX29Line(out, "X29A:", record.x29Command, PortCpIsX29ADefault(&record), extended);
    AppendX29Line(out, "X29B:", record.x29Transparent, PortCpIsX29BDefault(&record), extended);
    out.AppendSpaces(kIndent).AppendRepeat('-', kRuleWidth).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("LOGIN-MODE:").AppendText(PortCpLoginModeName(record.loginMode)).AppendNewline();
    // Password lines are shown only in LEGACY mode.
    if (record.loginMode != kCpLoginLegacy)
        return false;

    const struct {
        const char* label;
        const uint8_t* field;
    } passwords[] = {
        {"PWDU:", record.pwdUser},
        {"PWDA:", record.pwdAdmin},
        {"PWDS:", record.pwdSuper},
    };
    for (const auto& p : passwords) {
        cPasswordDigest digest{};
        std::memcpy(&digest, p.field, sizeof digest);
        // The buffer holds two characters per digest byte plus the terminator.
        char text[2 * sizeof digest.value + 1] = {};
        digest.FormatForExport(text, sizeof text, false, kMaskedCount);
        out.AppendSpaces(kIndent).AppendText(p.label);
        AppendSecret(out, text, !digest.IsEmpty(), kMaskedCount, "");
        out.AppendNewline();
    }
    return false;
}
