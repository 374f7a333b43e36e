// D CODE ISDN, D CODE X25 and D CODE SMS: decode a cause or error code typed
// by the user.
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "diag/code_tables.h"

namespace {

constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgParameterMissing = 77;

// The values also index kCodeCommands, so the enum order and the table order must stay the same.
enum CodeFamily : uint32_t { kCodeIsdn, kCodeX25, kCodeSms };

// The settings of one family: its help topic, the syntax shown when the number is missing, and how
// many comma-separated values it accepts.
struct cCodeCommand {
    uint32_t help;
    const char* expected;  // named when no number is given
    uint32_t maxValues;
};

constexpr cCodeCommand kCodeCommands[] = {
    {260, "Location[,Reason]", 2},
    {261, "Cause[,Diagnostics]", 2},
    {262, "Error", 1},
};

constexpr uint32_t kDescriptionWidth = 52;
// 26 is the 11-column name, plus ": " (13), plus ByteCode's 10 characters, plus " - " (3). Wrapped
// lines therefore line up under the description wherever it follows a byte code directly, as on
// the ISDN Reason line.
constexpr uint32_t kDescriptionIndent = 26;

// A decoded line: its name left-aligned in 11 columns and ": ".
cTextStream& LineStart(cTextStream& s, const char* name) { return s.AppendTextWidth(name, -11).AppendText(": "); }

// A byte code: "0x", two hex digits, and the decimal value in parentheses.
cTextStream& ByteCode(cTextStream& s, uint32_t code)
{
    // The 3-column decimal fits every value from 0 to 255, which is all CodeDecode allows for ISDN
    // and X.25.
    return s.AppendText("0x").AppendHexFormat(code, 0, 2).AppendText(" (").AppendUIntWidth(code, 3).AppendChar(')');
}

// A description wrapped at 52 columns; the further lines are indented.
void AppendDescription(cTextStream& s, const char* text)
{
    size_t left = std::strlen(text);
    // Text of 52 characters or fewer is printed as one line.
    while (left > kDescriptionWidth) {
        size_t cut = kDescriptionWidth;
        // This searches back from column 52 for the last space in the first 52 characters, and the
        // cut falls just after it. For example, 60 characters with a space at index 40 give a
        // first line of 41 characters, then 26 spaces and the remaining 19. With no space, the
        // line is cut hard at 52.
        for (size_t i = kDescriptionWidth; i > 0; --i) {
            if (text[i - 1] == ' ') {
                cut = i;
                break;
            }
        }
        s.AppendBytes(text, static_cast<uint32_t>(cut)).AppendNewline().AppendSpaces(kDescriptionIndent);
        text += cut;
        left -= cut;
    }
    s.AppendText(text).AppendNewline();
}

// " - " and the short name when there is one.
void AppendShortName(cTextStream& s, const char* name)
{
    // A null name prints nothing, but the "N/A" that ShortName returns for a missing row is still
    // printed.
    if (name)
        s.AppendText(" - ").AppendText(name);
}

}  // namespace

CliResult CCliSession::CodeIsdnCmd(const CliNode*) { return CodeDecode(kCodeIsdn); }
CliResult CCliSession::CodeSmsCmd(const CliNode*) { return CodeDecode(kCodeSms); }
CliResult CCliSession::CodeX25Cmd(const CliNode*) { return CodeDecode(kCodeX25); }

CliResult CCliSession::CodeDecode(uint32_t family)
{
    const cCodeCommand& command = kCodeCommands[family];
    if (HasHelpToken())
        return ShowHelpAll(command.help);

    const char* radix = nullptr;
    uint32_t radixAt = 0;
    const char* kindWord = nullptr;
    uint32_t kind = 1;
    const char* numbers = nullptr;
    uint32_t numbersAt = 0;
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        // Only one radix word is accepted. Its position is kept because SMS honours HEX only when
        // it comes before the numbers.
        if (TxtEqualNoCase(token, "HEX") || TxtEqualNoCase(token, "DEC")) {
            if (radix)
                return ReportMessage(kMsgUnexpectedParameter, token);
            radix = token;
            radixAt = i;
        } else if (TxtEqualNoCase(token, "CLEAR") || TxtEqualNoCase(token, "RESET") ||
                   TxtEqualNoCase(token, "RESTART")) {
            // Packet kind words apply only to X.25 and only once. Kinds 1, 2 and 3 select the
            // clearing, resetting and restarting tables in X25CauseRows.
            if (family != kCodeX25 || kindWord)
                return ReportMessage(kMsgUnexpectedParameter, token);
            kindWord = token;
            kind = TxtEqualNoCase(token, "CLEAR") ? 1 : TxtEqualNoCase(token, "RESET") ? 2 : 3;
        } else {
            // Any other token is taken as the number list, and a second such token is rejected.
            if (numbers)
                return ReportMessage(kMsgUnexpectedParameter, token);
            numbers = token;
            numbersAt = i;
        }
    }
    if (!numbers)
        return ReportMessage(kMsgParameterMissing, command.expected);

    // ISDN and X.25 codes are hexadecimal unless DEC is given; SMS codes are
    // decimal unless HEX comes before them.
    const bool decimal = family == kCodeSms ? !(radix && TxtEqualNoCase(radix, "HEX") && radixAt < numbersAt)
                                            : radix && TxtEqualNoCase(radix, "DEC");
    uint32_t count = 0;
    // For example, "HEX" placed after the SMS numbers still parses them as decimal, while DEC
    // anywhere in an ISDN command makes "1,16" decimal.
    if (CliResult r = ParseNumberList(numbers, &count, numbers, decimal); r != 0)
        return r;
    if (count > command.maxValues)
        return ReportMessage(CLI_MSG_INVALID_VALUE, numbers);
    // ISDN and X.25 codes are single bytes, so one value above 255 rejects the whole list.
    if (family != kCodeSms) {
        for (uint32_t i = 0; i < count; ++i) {
            if (state.values[i] > 255)
                return ReportMessage(CLI_MSG_INVALID_VALUE, numbers);
        }
    }

    const uint32_t first = state.values[0];
    // The second value defaults to 0 and is read only when two values were given.
    const uint32_t second = count > 1 ? state.values[1] : 0;
    out.AppendNewline().AppendNewline();
    switch (family) {
    case kCodeIsdn:
        out.AppendText("ISDN CAUSE DECODE").AppendNewline().AppendNewline();
        ByteCode(LineStart(out, "Location"), first).AppendText(" - ").AppendText(LogCauseLocationName(first));
        out.AppendText(" - ");
        AppendDescription(out, LogCauseLocationText(first));
        if (count > 1) {
            ByteCode(LineStart(out, "Reason"), second).AppendText(" - ");
            // The location picks the cause table: 255 gives the switch's internal reasons, and any
            // other location gives Q.850.
            AppendDescription(out, Q850CauseText(first, second));
        }
        break;
    case kCodeX25:
        // With no kind word, kind stays 1 (the clearing table), which matches the CLEAR title.
        out.AppendText("X.25 ").AppendText(kindWord ? kindWord : "CLEAR").AppendText(" CAUSE DECODE");
        out.AppendNewline().AppendNewline();
        ByteCode(LineStart(out, "Cause"), first);
        AppendShortName(out, X25CauseText(first, kind));
        out.AppendText(" - ");
        AppendDescription(out, X25CauseDescription(first, kind));
        if (count > 1) {
            ByteCode(LineStart(out, "Diagnostic"), second);
            // The diagnostic table depends on the cause byte: 240, 241, or any other value.
            AppendShortName(out, X25DiagShortName(first, second));
            out.AppendText(" - ");
            AppendDescription(out, X25DiagText(first, second));
        }
        break;
    default:
        out.AppendText("SMS ERROR DECODE").AppendNewline().AppendNewline();
        // SMS codes are not limited to a byte, so the code is printed as 4 decimal columns and 4
        // hex digits.
        LineStart(out, "Error").AppendUIntFormat(first, 0, 4).AppendText(" (0x").AppendHexFormat(first, 0, 4);
        out.AppendText(") - ");
        AppendDescription(out, SmsErrorText(first));
        break;
    }
    return FinishOutput(out);
}
