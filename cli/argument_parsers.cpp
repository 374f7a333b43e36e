// Shared argument parsers of the session: token searches, answers, identifier,
// priority, range, list, address and text arguments, and a few formatting
// and parsing helpers that handlers of several subsystems use.
#include "cli/argument_parsers.h"

#include <algorithm>
#include <cstring>

#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"

namespace {

// Message codes handed to ReportMessage, each with the token or value shown alongside.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadLength = 39;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgParameterArgExpected = 77;
constexpr CliMessageCode kMsgTooManyValues = 152;

// Column width passed to ListParamTableWithTitle for help listings.
constexpr uint32_t kListingWidth = 10;
// Stored as both first and last when a VLAN-ID: value is UNTAG.
constexpr uint32_t kUntaggedVlan = 4095;

// The length of the key when the text begins with it (any case), else -1.
int32_t KeyLength(const char* text, const char* key)
{
    // A null key acts as an empty one, which matches any text with length 0; for example,
    // KeyLength("pr:5", "PR:") is 3 and KeyLength("P", "PR:") is -1.
    if (!key)
        key = "";
    size_t n = std::strlen(key);
    for (size_t i = 0; i < n; ++i) {
        // Testing for the terminator first stops the scan at the end of a text shorter than the
        // key.
        if (text[i] == '\0' || TxtToUpper(text[i]) != TxtToUpper(key[i]))
            return -1;
    }
    return static_cast<int32_t>(n);
}

bool IsAll(const char* value) { return TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL"); }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c)
{
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads unsigned numbers joined by the separator, as a run of "%u<sep>%u..."
// conversions does: the count of numbers read, up to `count`. A width other
// than 0 limits the digits of the last number.
uint32_t ScanNumbers(const char* text, char separator, uint32_t* values, uint32_t count, uint32_t lastWidth)
{
    // A separator is needed only between numbers, and the scan stops at the first missing
    // separator or digitless number, leaving later slots untouched. For example, "12/5/20231" with
    // count 3 and width 4 gives 12, 5 and 2023, and the final 1 is left unread.
    uint32_t read = 0;
    while (read < count) {
        if (read > 0) {
            if (*text != separator)
                break;
            ++text;
        }
        // The width applies only to the last slot, when read + 1 equals count.
        uint32_t limit = read + 1 == count && lastWidth ? lastWidth : UINT32_MAX;
        uint64_t v = 0;
        uint32_t digits = 0;
        while (digits < limit && IsDecimalDigit(*text)) {
            // v never exceeds UINT32_MAX before the multiply, so 64 bits hold v * 10 + 9, and long
            // digit runs saturate instead of wrapping.
            v = std::min<uint64_t>(v * 10 + static_cast<uint64_t>(*text - '0'), UINT32_MAX);
            ++text;
            ++digits;
        }
        if (digits == 0)
            break;
        values[read++] = static_cast<uint32_t>(v);
    }
    return read;
}

// One "%4u" conversion: blanks, an optional sign and digits, four characters
// at most after the blanks. A minus sign negates as the runtime does.
bool ScanWidth4(const char*& text, uint32_t& value)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    uint32_t width = 4;
    bool negative = false;
    // A sign uses one of the four characters, so "-123" reads three digits.
    if (*text == '+' || *text == '-') {
        negative = *text == '-';
        ++text;
        --width;
    }
    uint32_t v = 0;
    uint32_t digits = 0;
    while (digits < width && IsDecimalDigit(*text)) {
        v = v * 10 + static_cast<uint32_t>(*text - '0');
        ++text;
        ++digits;
    }
    if (digits == 0)
        return false;
    // Negation wraps in unsigned arithmetic: "-5" gives 4294967291.
    value = negative ? 0u - v : v;
    return true;
}

// "%4u-%4u"; characters after the second number are ignored.
bool ScanRange(const char* text, uint32_t& first, uint32_t& second)
{
    // " 10-20" gives 10 and 20; "12345-6" fails, because the first number stops after four digits
    // and '5' is not '-'.
    if (!ScanWidth4(text, first) || *text != '-')
        return false;
    ++text;
    return ScanWidth4(text, second);
}

bool OnlyOf(const char* text, uint32_t maxLength, char separator)
{
    // strnlen reads at most maxLength + 1 characters, enough to tell that a text is too long. Only
    // non-empty texts of digits and the separator pass.
    size_t n = strnlen(text, maxLength + 1);
    if (n == 0 || n > maxLength)
        return false;
    for (size_t i = 0; i < n; ++i) {
        if (!IsDecimalDigit(text[i]) && text[i] != separator)
            return false;
    }
    return true;
}

uint32_t DaysInMonth(uint32_t month, uint32_t year)
{
    // Leap years are the years divisible by four; callers check the month range beforehand.
    if (month == 2)
        return year % 4 == 0 ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    return 31;
}

}  // namespace

// ---------------------------------------------------------------- searches

bool CCliSession::FindToken(const char* text, uint32_t* index) const
{
    // A null or empty text is never found; otherwise the first token from the cursor on that
    // equals it in any case wins.
    if (!text || text[0] == '\0')
        return false;
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        if (TxtEqualNoCase(tokens[i], text)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool CCliSession::FindTokenPrefix(const char* text, uint32_t* index, uint32_t start) const
{
    if (!text)
        return false;
    // A start of 0 means the cursor. A token matches when it begins with text in any case, so an
    // empty text matches the first token in range.
    for (uint32_t i = start ? start : cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        if (KeyLength(tokens[i], text) >= 0) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool CCliSession::HasHelpToken(uint32_t* index) const { return FindToken("?", index); }

// Unlike HasHelpToken, which searches from the cursor on, this looks only at the cursor token and
// needs an exact "?".
bool CCliSession::IsHelpToken() const { return cursor < tokenCount && std::strcmp(Token(cursor), "?") == 0; }

bool CCliSession::IsYesAnswer(bool strict) const
{
    // The whole reply must be one token: strict accepts only YES, otherwise Y as well; IsNoAnswer
    // follows the same rule for NO and N.
    return tokenCount == 1 && (TxtEqualNoCase(Token(0), "YES") || (!strict && TxtEqualNoCase(Token(0), "Y")));
}

bool CCliSession::IsNoAnswer(bool strict) const
{
    return tokenCount == 1 && (TxtEqualNoCase(Token(0), "NO") || (!strict && TxtEqualNoCase(Token(0), "N")));
}

// ------------------------------------------------------------------ parsers

CliResult CCliSession::ParseIdArg(const char* key, const CliParamDesc* params, const char* title,
                                  bool moreAllowed, const char* helpText)
{
    const char* token = Token(cursor);
    const int32_t keyLength = KeyLength(token, key);
    if (keyLength < 0)
        return ReportMessage(kMsgBadParameter, token);
    const char* value = token + keyLength;
    uint32_t helpPos = 0;
    // A value after the key is parsed as a 16-bit number into both index and last. A bare key is
    // accepted only when a "?" follows somewhere later.
    if (value[0] != '\0') {
        uint16_t number;
        if (!ValParseU16(value, &number))
            return ReportMessage(kMsgBadValue, token);
        state.index = number;
        state.last = number;
        ++cursor;
    } else {
        ++cursor;
        if (!HasHelpToken())
            return ReportMessage(kMsgBadValue, token);
    }
    // With a table and title, the help text is written first and then the table, listed from the
    // help token; otherwise only the help text or a fallback line is shown.
    if (HasHelpToken(&helpPos)) {
        if (params && title) {
            if (helpText)
                out.AppendText(helpText);
            return ListParamTableWithTitle(params, title, helpPos, kListingWidth);
        }
        return FinishWithLine(out, helpText ? helpText : "\r\n\r\nHELP NOT AVAILABLE");
    }
    // Tokens left over are an error unless the caller allows more; 0 means success.
    if (cursor < tokenCount && !moreAllowed)
        return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
    return 0;
}

CliResult CCliSession::ParseIdArgWord(const char* key, const CliParamDesc* params, const char* title,
                                      bool moreAllowed, char* word)
{
    const char* token = Token(cursor);
    // The whole token, key included, is copied and cut to CLI_TOKEN_SIZE - 1 characters plus a
    // terminator, so word needs CLI_TOKEN_SIZE bytes and is filled even when the parse then fails.
    const size_t length = strnlen(token, CLI_TOKEN_SIZE - 1);
    std::memcpy(word, token, length);
    word[length] = '\0';
    return ParseIdArg(key, params, title, moreAllowed, nullptr);
}

CliResult CCliSession::ParsePriorityArg(uint32_t help, bool allAllowed)
{
    const char* token = Token(cursor);
    const int32_t keyLength = KeyLength(token, "PR:");
    if (keyLength < 0)
        return ReportMessage(kMsgBadParameter, token);
    const char* value = token + keyLength;
    uint32_t helpPos = 0;
    // A bare "PR:" leaves the cursor in place: it shows help if a "?" follows, otherwise it is an
    // error.
    if (value[0] == '\0') {
        if (HasHelpToken(&helpPos))
            return ShowHelp(help, helpPos);
        return ReportMessage(kMsgBadValue, token);
    }
    uint16_t number;
    if (ValParseU16(value, &number)) {
        state.index = number;
        state.last = number;
    } else if (allAllowed && IsAll(value)) {
        state.selectKind = 1;
    } else {
        return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    ++cursor;
    if (HasHelpToken(&helpPos))
        return ShowHelp(help, helpPos);
    return 0;
}

CliResult CCliSession::ParseMovePriorities(uint32_t help, CliMovePriorities* move)
{
    // The cursor steps back one token before the first PR: parse starts there, and firstAt and
    // secondAt record where each value sits.
    if (cursor > 0)
        --cursor;
    move->firstAt = cursor;
    if (const CliResult r = ParsePriorityArg(help, false))
        return r;
    move->from = state.index;
    if (cursor >= tokenCount)
        return ReportMessage(kMsgParameterArgExpected, "PR:");
    move->secondAt = cursor;
    if (const CliResult r = ParsePriorityArg(help, false))
        return r;
    // Each parse overwrites index and last, so the first value is saved and put back: "PR:3 PR:7"
    // ends with from 3, to 7, index 3 and last 7.
    move->to = state.last;
    state.index = move->from;
    return 0;
}

CliResult CCliSession::ReportTrailingTokens(uint32_t help)
{
    if (cursor >= tokenCount)
        return 0;
    // Help takes priority over reporting the extra token.
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(help, cursor);
    return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
}

CliResult CCliSession::ParseRangeValue(const char* token, const char* value, uint32_t minimum, uint32_t maximum)
{
    if (!token || !value)
        return ReportMessage(kMsgBadValue, token);
    // A bare key checks for a later "?" by stepping the cursor forward and back, and returns 0
    // with the selection unchanged so the caller can show help.
    if (value[0] == '\0') {
        ++cursor;
        if (HasHelpToken()) {
            --cursor;
            return 0;
        }
        return ReportMessage(kMsgBadValue, token);
    }
    auto within = [&](uint32_t v) { return v >= minimum && v <= maximum; };
    uint16_t number;
    uint32_t first = 0;
    uint32_t second = 0;
    // The forms are tried in order: a single number, UNTAG for VLAN-ID: tokens, ALL, a comma list,
    // then a first-second range. With minimum 1 and maximum 4094, "VLAN-ID:10-20" gives kind 17,
    // first 10 and last 20.
    if (ValParseU16(value, &number)) {
        if (!within(number))
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.selectKind = 14;
        state.first = number;
        state.last = number;
    } else if (KeyLength(token, "VLAN-ID:") >= 0 && TxtEqualNoCase(value, "UNTAG")) {
        if (!within(kUntaggedVlan))
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.selectKind = 14;
        state.first = kUntaggedVlan;
        state.last = kUntaggedVlan;
    } else if (IsAll(value)) {
        state.selectKind = 15;
        state.first = minimum;
        state.last = maximum;
    } else if (CliIsNumberList(value, true)) {
        uint32_t count = 0;
        CliResult r = ParseNumberList(value, &count, token, true);
        if (r != 0)
            return r;
        for (uint32_t i = 0; i < count; ++i) {
            if (!within(state.values[i]))
                return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        }
        state.selectKind = 16;
        state.first = 0;
        // For a list, first and last index state.values; count is at least 1 because an empty or
        // comma-only list is rejected earlier.
        state.last = count - 1;
    } else if (ScanRange(value, first, second)) {
        if (!within(first) || !within(second) || first > second)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.selectKind = 17;
        state.first = first;
        state.last = second;
    } else {
        return ReportMessage(kMsgBadValue, token);
    }
    // Every accepted form starts the walk at index 0.
    state.index = 0;
    return 0;
}

CliResult CCliSession::ParseNumberList(const char* text, uint32_t* count, const char* token, bool decimal)
{
    if (!CliIsNumberList(text, decimal))
        return ReportMessage(kMsgBadParameter, token);
    uint32_t stored = 0;
    // Each comma-separated item is parsed on its own, as decimal or as hex according to the flag.
    for (const char* item = text; *item != '\0';) {
        const char* comma = std::strchr(item, ',');
        const size_t length = comma ? static_cast<size_t>(comma - item) : std::strlen(item);
        // Longer items are no 16-bit number in either form.
        char digits[8] = {};
        uint16_t value = 0;
        bool ok = length < sizeof digits;
        if (ok) {
            std::memcpy(digits, item, length);
            ok = decimal ? ValParseU16(digits, &value) : ValParseHexWord(digits, &value);
        }
        if (!ok)
            return ReportMessage(kMsgBadParameter, token);
        // Capacity is checked before storing, so one item beyond CLI_MAX_LIST_VALUES is reported,
        // and the values already stored stay in state.values.
        if (stored == CLI_MAX_LIST_VALUES)
            return ReportMessage(kMsgTooManyValues, token);
        state.values[stored++] = value;
        item += length;
        if (*item == ',')
            ++item;
    }
    if (count)
        *count = stored;
    return 0;
}

CliResult CCliSession::ParseIpv4Arg(const char* key, uint32_t help, const CliParamDesc* params, const char* title,
                                    bool moreAllowed)
{
    const char* token = Token(cursor);
    const int32_t keyLength = KeyLength(token, key);
    if (keyLength < 0)
        return ReportMessage(kMsgBadParameter, token);
    const char* value = token + keyLength;
    uint32_t helpPos = 0;
    if (value[0] != '\0') {
        uint32_t low = 0;
        uint32_t high = 0;
        // The value is either one address, used as both ends, or low:high, where the left part is
        // parsed only up to the colon and low may not exceed high.
        if (ValParseIPv4(value, &low)) {
            high = low;
        } else {
            const char* colon = std::strchr(value, ':');
            if (!colon || !ValParseIPv4N(value, static_cast<uint32_t>(colon - value), &low) ||
                !ValParseIPv4(colon + 1, &high) || low > high)
                return ReportMessage(kMsgBadValue, token);
        }
        state.addrLow = low;
        state.addrHigh = high;
        // addrGiven marks that an address was set by this argument.
        state.addrGiven = 1;
        ++cursor;
    } else {
        ++cursor;
        if (!HasHelpToken())
            return ReportMessage(kMsgBadValue, token);
    }
    if (HasHelpToken(&helpPos)) {
        // A parameter table is listed when given; otherwise the numbered help is shown.
        if (params)
            return ListParamTableWithTitle(params, title, helpPos, kListingWidth);
        return ShowHelp(help, helpPos);
    }
    if (cursor < tokenCount && !moreAllowed)
        return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
    return 0;
}

CliResult CCliSession::ParseStringArg(const char* key, char* destination, uint32_t size, uint32_t help,
                                      bool moreAllowed, bool helpAllowed)
{
    const char* token = Token(cursor);
    const char* value = token;
    // With no key, the whole token is the value.
    if (key && key[0] != '\0') {
        const int32_t keyLength = KeyLength(token, key);
        if (keyLength < 0)
            return ReportMessage(kMsgBadParameter, token);
        value = token + keyLength;
    }
    // A null destination gets size 0, so any non-empty value fails the length check before the
    // copy.
    if (!destination)
        size = 0;
    if (value[0] != '\0') {
        const size_t length = std::strlen(value);
        // The terminator needs room as well: with size 8, at most 7 characters fit.
        if (length >= size)
            return ReportMessage(kMsgBadLength, value);
        std::memcpy(destination, value, length + 1);
        ++cursor;
    } else {
        ++cursor;
        // An empty value must be followed by nothing or a "?", unless help is allowed.
        if (cursor < tokenCount && std::strcmp(Token(cursor), "?") != 0 && !helpAllowed)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    }
    uint32_t helpPos = 0;
    if (helpAllowed && HasHelpToken(&helpPos))
        return ShowHelp(help, helpPos);
    if (cursor < tokenCount && !moreAllowed)
        return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
    return 0;
}

// ------------------------------------------------------------ shared helpers

bool CliIsNumberList(const char* text, bool decimal)
{
    // Null, empty and comma-first texts are rejected; the loop then rejects double commas and
    // wrong digits, and the final check rejects a trailing comma. "1,2" passes, "1,,2" fails, and
    // "a,f" passes only as hex.
    if (!text || text[0] == '\0' || text[0] == ',')
        return false;
    char previous = ',';
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ',') {
            if (previous == ',')
                return false;
        } else if (!(decimal ? IsDecimalDigit(*p) : IsHexDigit(*p))) {
            return false;
        }
        previous = *p;
    }
    return previous != ',';
}

char* CliFormatResourceRef(int16_t port, char* buffer)
{
    if (!buffer)
        return buffer;
    // -2 and -3 are fixed names; other values are looked up as a port's resource, and "Unknown" is
    // used when the lookup fails. The same buffer is always returned.
    if (port == -2)
        return std::strcpy(buffer, "NONE");
    if (port == -3)
        return std::strcpy(buffer, "*");
    uint16_t type = 0;
    uint16_t number = 0;
    if (PortGetResource(static_cast<uint16_t>(port), &type, &number) != CFG_SUCCESS)
        return std::strcpy(buffer, "Unknown");
    ResNameToString(type, number, buffer);
    return buffer;
}

uint32_t CliAppendCentredText(const char* text, cTextStream& stream)
{
    // The text is centred in 79 columns and ends with a newline; the result is the stream's length
    // after Finish.
    TxtAppendCentered(stream, text ? text : "", 79, ' ');
    stream.AppendNewline();
    stream.Finish();
    return stream.GetLength();
}

uint32_t CliAppendParamValueHeader(cTextStream& stream, uint32_t width)
{
    static constexpr char kTitle[] = "Parameter:";
    // The title is cut to the width and padded to it. With width 20, the first line is
    // "Parameter:" and ten blanks, then "| Value:"; the rule is 20 dashes, a '+', then 58 dashes.
    const uint32_t shown = std::min<uint32_t>(width, sizeof kTitle - 1);
    // Capping the rule at 78 keeps 78 - rule from wrapping.
    const uint32_t rule = std::min<uint32_t>(width, 78);
    stream.AppendBytes(kTitle, shown).AppendRepeat(' ', width - shown).AppendText("| Value:").AppendNewline();
    stream.AppendRepeat('-', width).AppendChar('+').AppendRepeat('-', 78 - rule).AppendNewline();
    return stream.GetLength();
}

bool CliParseTime(const char* text, CliTimeOfDay* out)
{
    // Only digits and ':' are allowed, up to eight characters.
    if (!text || !out || !OnlyOf(text, 8, ':'))
        return false;
    uint32_t parts[3] = {};
    // Missing parts stay 0, so "7" is 7:00:00 and "7:30" is 7:30:00.
    if (ScanNumbers(text, ':', parts, 3, 0) == 0)
        return false;
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    out->hour = parts[0];
    out->minute = parts[1];
    out->second = parts[2];
    return true;
}

bool CliParseDate(const char* text, CliDate* out)
{
    // The text is day/month with an optional year, of digits and '/' only, up to ten characters.
    if (!text || !out || !OnlyOf(text, 10, '/'))
        return false;
    uint32_t parts[3] = {};
    // The year reads at most four digits.
    const uint32_t read = ScanNumbers(text, '/', parts, 3, 4);
    if (read < 2)
        return false;
    uint32_t year = parts[2];
    if (read == 3) {
        // Two-digit years of 80 and up go to the 1900s, others to the 2000s: 85 gives 1985 and 7
        // gives 2007. A text with only day and month takes the year from the local clock.
        if (year < 100)
            year += year >= 80 ? 1900 : 2000;
    } else {
        cDateTime now{};
        CalLocalNow(&now);
        year = now.year;
    }
    const uint32_t day = parts[0];
    const uint32_t month = parts[1];
    // Three-digit years fall below 1980 and fail; the day must exist in that month of that year.
    if (month < 1 || month > 12 || year < 1980 || year > 9999 || day < 1 || day > DaysInMonth(month, year))
        return false;
    // Points in time are counted in seconds that end early in 2116.
    cDateTime start{};
    start.day = day;
    start.month = month;
    start.year = year;
    if (!CalFitsSecs1980(&start))
        return false;
    out->day = day;
    out->month = month;
    out->year = year;
    return true;
}

bool CliIsTimeText(const char* text, uint32_t* hour, uint32_t* minute, uint32_t* second)
{
    CliTimeOfDay time{};
    if (!CliParseTime(text, &time))
        return false;
    if (hour)
        *hour = time.hour;
    if (minute)
        *minute = time.minute;
    if (second)
        *second = time.second;
    return true;
}

bool CliIsDateText(const char* text)
{
    if (!text || !OnlyOf(text, 10, '/'))
        return false;
    uint32_t parts[3] = {};
    const char* end = text;
    while (*end)
        ++end;
    // Every character must be read: "d/m" or "d/m/y" with up to four year digits.
    const uint32_t read = ScanNumbers(text, '/', parts, 3, 4);
    if (read < 2)
        return false;
    uint32_t slashes = 0;
    for (const char* p = text; *p; ++p)
        slashes += *p == '/';
    // The slash count must match the numbers read, and the text may not end in a slash: "1/2/3/4"
    // reads three numbers but has three slashes, so it fails. end[-1] is valid because the text is
    // not empty.
    return slashes == read - 1 && end[-1] != '/';
}

const CliSubtypeRow* CliSubtypeFindRow(uint8_t code, const CliSubtypeRow* rows, uint32_t count)
{
    // Linear search; the first row with the code wins, and null rows or a count of 0 give nullptr,
    // which the three accessors below pass on.
    for (uint32_t i = 0; rows && i < count; ++i) {
        if (rows[i].code == code)
            return &rows[i];
    }
    return nullptr;
}

const CliParamDesc* CliSubtypeParamTable(uint8_t code, const CliSubtypeRow* rows, uint32_t count)
{
    const CliSubtypeRow* row = CliSubtypeFindRow(code, rows, count);
    return row ? row->params : nullptr;
}

CliSubtypeDisplayHandler CliSubtypeDisplayMethod(uint8_t code, const CliSubtypeRow* rows, uint32_t count)
{
    const CliSubtypeRow* row = CliSubtypeFindRow(code, rows, count);
    return row ? row->display : nullptr;
}

CliSubtypeSetHandler CliSubtypeSetMethod(uint8_t code, const CliSubtypeRow* rows, uint32_t count)
{
    const CliSubtypeRow* row = CliSubtypeFindRow(code, rows, count);
    return row ? row->set : nullptr;
}

uint32_t CliRoundSignificant(uint32_t value, uint32_t digits)
{
    // Rounding goes digit by digit from the lowest, half up, until at most the given number of
    // significant digits remain. With 5 digits, 123456 becomes 123460. More than 8 digits returns
    // the value as it is.
    if (digits > 8)
        return value;
    // Wide enough that neither the carries nor the unit can wrap.
    uint64_t v = value;
    uint64_t limit = 1;
    for (uint32_t i = 0; i < digits; ++i)
        limit *= 10;
    // A carry can add a digit: 99999 with 4 digits becomes 100000, whose next digit is 0, so it
    // stays.
    for (uint64_t unit = 1; v / unit >= limit; unit *= 10) {
        const uint64_t d = v / unit % 10;
        if (d < 5)
            v -= d * unit;
        else
            v += (10 - d) * unit;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(v, UINT32_MAX));
}

char* CliFormatMillions(uint32_t value, char* buffer, uint32_t size, bool* zero)
{
    if (!buffer || size == 0)
        return buffer;
    // The value is rounded to five significant digits and written as whole millions, a point and
    // the thousands: 1234567 rounds to 1234600 and is written as 1, a point and 234.
    const uint32_t rounded = CliRoundSignificant(value, 5);
    cTextStream stream;
    stream.Bind(buffer, size);
    // Below 1000 after rounding, only "0" is written, and *zero reports it. A null buffer or size
    // 0 returns the buffer unchanged.
    const bool isZero = rounded / 1000 == 0;
    if (isZero)
        stream.AppendChar('0');
    else
        stream.AppendUInt(rounded / 1000000).AppendChar('.').AppendUIntFormat(rounded / 1000 % 1000, 3, 3);
    stream.Finish();
    if (zero)
        *zero = isZero;
    return buffer;
}
