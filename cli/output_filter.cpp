// Output filter of a command line: "<command> | [options] strings" keeps only
// the output lines that satisfy the conditions, pass by pass.
#include "cli/output_filter.h"

#include <cstdlib>
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"

namespace {

// Text shown in place of the command's output when "-?" follows the bar.
constexpr const char* kFilterHelp =
    "<command> | [-?] [-&] [-opt] [-opt] <s1> ... [-opt] [-opt] <sN>\r\n"
    "\r\n"
    "Executes the command and shows only output lines that satisfy the specified conditions.\r\n"
    "String compare is case-insensitive.\r\n"
    "\r\n"
    "Parameters:\r\n"
    " <command>           Command to be executed.\r\n"
    " -?                  Display this help.\r\n"
    " -&                  Show lines that satisfy ALL the strings (logic AND).\r\n"
    "                     If ommitted, show lines that satisfy ANY OF the strings (logic OR).\r\n"
    " <s1> .. <sN>        String(s) to search, case-insensitive.\r\n"
    "                     Each string must be separated from the next by the space character.\r\n"
    "                     Spaces require double quotes (E.g. \"abc def\").\r\n"
    "                     Each string can be preceded by one or more options (see below).\r\n"
    "\r\n"
    "String options:\r\n"
    " <no option>         The string must be present.\r\n"
    " -!                  The string must NOT be present.\r\n"
    " -w                  The string must be present as whole word 'standard'.\r\n"
    " -!w                 The string must NOT be present as whole word 'standard'.\r\n"
    " -ws                 The string must be present as whole word 'strict'.\r\n"
    " -!ws                The string must NOT be present as whole word 'strict'.\r\n"
    " -a[nnn]             Output 'nnn' lines after the one matching the given search string\r\n"
    "                     or all lines if 'nnn' is omitted, where 'nnn' can be [1..999].\r\n"
    "\r\n"
    "                     Whole word 'standard':\r\n"
    "                      the string must be either at the beginning of the line or preceded\r\n"
    "                      by a non-word character. Similarly it must be either at the end of\r\n"
    "                      the line or followed by a non-word character.\r\n"
    "                      Non-word characters: other than 0..9, A..Z, a..z, _ (underscore).\r\n"
    "\r\n"
    "                     Whole word 'strict':\r\n"
    "                      the string must either be at the beginning of the line or preceded\r\n"
    "                      by a space character. Similarly it must be either at the end of\r\n"
    "                      the line or followed by a space character.\r\n";

// Longest partial line held over to the next pass. A longer unmatched partial line is dropped from
// the output.
constexpr uint32_t kMaxCarry = 1023;
constexpr uint32_t kMaxAfter = 999;
constexpr int32_t kNoWindow = -1;

enum WordMode { kAnywhere, kWordStandard, kWordStrict };

// "-a" alone: every following line (0); "-a<n>" with n above 0: n lines,
// at most 999; anything else is no window option.
int32_t ParseAfterOption(const char* text)
{
    // For example, "-a" gives 0 and "-a5" gives 5. "-a0" gives kNoWindow. "-a1500" stops at 1500
    // and is cut to 999, and "-a12x" gives 12 because characters after the digits are ignored.
    if (TxtToUpper(text[0]) != '-' || TxtToUpper(text[1]) != 'A')
        return kNoWindow;
    if (text[2] == '\0')
        return 0;
    const char* p = text + 2;
    uint32_t value = 0;
    // The loop stops once the value exceeds 999, so it cannot overflow.
    while (*p >= '0' && *p <= '9' && value <= kMaxAfter) {
        value = value * 10 + static_cast<uint32_t>(*p - '0');
        ++p;
    }
    if (value == 0)
        return kNoWindow;
    return static_cast<int32_t>(value > kMaxAfter ? kMaxAfter : value);
}

bool FindInLine(const char* line, uint32_t length, const char* text, WordMode mode)
{
    uint32_t n = static_cast<uint32_t>(std::strlen(text));
    if (mode == kAnywhere)
        return TxtFindBytesNoCase(line, length, text, n) != nullptr;
    // Strict mode checks only the first standard occurrence. A later occurrence between blanks is
    // not looked for, and '\r' counts as the line's end because judged lines keep their CRLF.
    const char* p = TxtFindWordNoCase(line, length, text, n);
    if (!p || mode == kWordStandard)
        return p != nullptr;
    // Strict: the first standard occurrence must also stand between blanks.
    uint32_t end = static_cast<uint32_t>(p - line) + n;
    char next = end < length ? line[end] : '\0';
    bool before = (p == line) || p[-1] == ' ';
    return before && (next == '\r' || next == '\0' || next == ' ');
}

}  // namespace

// Evaluates the conditions on one line; window receives the lines-after
// count the line opens (kNoWindow when none).
bool CCliSession::FilterLineMatches(const char* line, uint32_t length, int32_t& window)
{
    // Options gather onto the next string and are reset after it. The first string sets the result
    // and later ones join it with AND or OR. The window is the widest "-a" count among satisfied
    // strings, and 0 (all lines) wins: "-a3 x -a5 y" with both found gives 5, while "-a x" keeps
    // 0.
    CliFilterState& f = state.filter;
    window = kNoWindow;
    bool anyString = false;
    bool result = false;
    WordMode mode = kAnywhere;
    bool negate = false;
    int32_t after = kNoWindow;

    for (uint32_t pos = f.firstCondition; pos < f.endCondition && pos < CLI_MAX_TOKENS; ++pos) {
        TxtStripQuotes(tokens[pos], f.conditionText, sizeof(f.conditionText));
        const char* c = f.conditionText;
        // "-&" was already read by SetupFilter into andMode.
        if (std::strcmp(c, "-&") == 0)
            continue;
        if (TxtEqualNoCase(c, "-w")) {
            mode = kWordStandard;
            continue;
        }
        if (TxtEqualNoCase(c, "-ws")) {
            mode = kWordStrict;
            continue;
        }
        if (TxtEqualNoCase(c, "-!w")) {
            mode = kWordStandard;
            negate = true;
            continue;
        }
        if (TxtEqualNoCase(c, "-!ws")) {
            mode = kWordStrict;
            negate = true;
            continue;
        }
        if (std::strcmp(c, "-!") == 0) {
            negate = true;
            continue;
        }
        int32_t a = ParseAfterOption(c);
        if (a != kNoWindow) {
            after = a;
            continue;
        }

        bool satisfied = FindInLine(line, length, c, mode) != negate;
        if (!anyString)
            result = satisfied;
        else
            result = f.andMode ? (result && satisfied) : (result || satisfied);
        anyString = true;
        if (satisfied && after != kNoWindow) {
            if (window == kNoWindow)
                window = after;
            else if (window != 0)
                window = (after == 0 || after > window) ? after : window;
        }
        mode = kAnywhere;
        negate = false;
        after = kNoWindow;
    }
    // A filter made only of options matches no line.
    return anyString && result;
}

// Scans back from the last token. A trailing "|" is cut off, and the last other "|" after token 0
// becomes the bar. For "show x | -& foo bar" the bar is 2, the conditions are tokens 3..5, and
// tokenCount becomes 2, so the command sees only its own tokens.
CliResult CCliSession::SetupFilter()
{
    if (tokenCount == 0)
        return 0;
    uint32_t last = tokenCount - 1;
    uint32_t bar = 0;
    for (uint32_t pos = last; pos >= 1; --pos) {
        if (std::strcmp(tokens[pos], "|") != 0)
            continue;
        if (pos == last) {
            tokenCount = pos;
            continue;
        }
        bar = pos;
        break;
    }
    if (bar == 0)
        return 0;

    CliFilterState& f = state.filter;
    bool andMode = false;
    for (uint32_t pos = bar + 1; pos < tokenCount; ++pos) {
        // A "-?" anywhere after the bar shows the filter help instead of running the command.
        if (std::strcmp(tokens[pos], "-?") == 0)
            return ShowFilterHelp(nullptr);
        if (std::strcmp(tokens[pos], "-&") == 0)
            andMode = true;
    }
    f.andMode = andMode ? 1 : 0;
    // State 1 filters. State 2, set when an "-a" without a count matches, keeps every remaining
    // line of the pass.
    f.filterState = 1;
    f.afterDone = 0;
    f.afterTarget = 0;
    f.emptyPassed = 0;
    f.firstCondition = bar + 1;
    f.endCondition = tokenCount;
    f.carry[0] = '\0';
    f.continuationPass = 0;
    tokenCount = bar;
    return 0;
}

void CCliSession::FilterOutput()
{
    if (!outBuffer || !outLength)
        return;
    CliFilterState& f = state.filter;
    char* text = outBuffer;
    uint32_t length = *outLength;
    uint32_t room = outCapacity + CLI_OUTPUT_RESERVE - 1;
    if (length > room)
        length = room;

    // A line held over from the last pass goes in front of this one.
    uint32_t carried = static_cast<uint32_t>(strnlen(f.carry, sizeof(f.carry)));
    // The held line goes in front only when it fits; it is dropped either way.
    if (carried > 0) {
        if (length + carried <= room) {
            std::memmove(text + carried, text, length);
            std::memcpy(text, f.carry, carried);
            length += carried;
        }
        f.carry[0] = '\0';
    }

    // A pass that begins in state 2 is kept whole, and the state drops to 0.
    if (f.filterState == 2) {
        f.filterState = 0;
    } else if (length > 0) {
        uint32_t pos = 0;
        while (pos < length) {
            const char* nl = static_cast<const char*>(std::memchr(text + pos, '\n', length - pos));
            bool complete = nl != nullptr;
            uint32_t lineLength = complete ? static_cast<uint32_t>(nl - (text + pos)) + 1 : length - pos;
            const char* line = text + pos;

            // The first two empty lines of the output, its opening frame, are kept without being
            // judged.
            if (f.emptyPassed < 2 && lineLength == 2 && line[0] == '\r' && line[1] == '\n') {
                ++f.emptyPassed;
                pos += lineLength;
                continue;
            }
            if (f.filterState == 2) {
                pos += lineLength;
                continue;
            }
            int32_t window = kNoWindow;
            bool matches = FilterLineMatches(line, lineLength, window);
            // A matching line is kept. When it is incomplete, continuationPass keeps its rest at
            // the start of the next pass.
            if (matches || f.continuationPass) {
                if (window == 0) {
                    f.filterState = 2;
                } else if (window > 0) {
                    f.afterTarget = static_cast<uint32_t>(window);
                    f.afterDone = 0;
                }
                f.continuationPass = complete ? 0 : 1;
                pos += lineLength;
                continue;
            }
            // An incomplete line that does not match ends this pass's output before it. It is
            // held, so that it can be judged whole once its rest arrives.
            if (!complete) {
                // Judged again as a whole with its rest in the next pass.
                if (lineLength <= kMaxCarry) {
                    std::memcpy(f.carry, line, lineLength);
                    f.carry[lineLength] = '\0';
                }
                length = pos;
                break;
            }
            // Lines inside an open "-a<n>" window are kept and counted until n have passed.
            if (f.afterTarget > 0) {
                if (++f.afterDone >= f.afterTarget)
                    f.afterTarget = 0;
                pos += lineLength;
                continue;
            }
            // A complete line that does not match is removed in place, and pos stays put to judge
            // the line that slides into its spot.
            std::memmove(text + pos, text + pos + lineLength, length - pos - lineLength);
            length -= lineLength;
            f.continuationPass = 0;
        }
    }

    *outLength = length;
    // The length never exceeds room, so the terminator stays within the output capacity plus its
    // reserve.
    text[length] = '\0';
}

CliResult CCliSession::ShowFilterHelp(const CliNode*)
{
    out.Clear();
    out.AppendText("\r\n\r\n").AppendText(kFilterHelp);
    return FinishOutput(out);
}

// Case-insensitive search of the tokens from start on, bounded by both tokenCount and
// CLI_MAX_TOKENS.
bool CCliSession::FindTokenFrom(uint32_t start, const char* text) const
{
    for (uint32_t pos = start; pos < tokenCount && pos < CLI_MAX_TOKENS; ++pos) {
        if (TxtEqualNoCase(tokens[pos], text))
            return true;
    }
    return false;
}
