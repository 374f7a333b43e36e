// The "?" listings of parameter descriptor tables, one row per pass.
#include <cstring>
#include <iterator>

#include "cli/param_listings.h"
#include "cli/session.h"
#include "common/text/text_utils.h"

namespace {

// Printed before the CtiSys row "P1:..P50:" and before a CtiSys "CLK:" row whose parameter id is
// 60; kNotH100Heading goes before "P1:..P8:" and before the other "CLK:" rows.
constexpr char kH100Heading[] =
    "---------- Clock Sources for H100 cards ---------------------------------------";
constexpr char kNotH100Heading[] =
    "---------- Clock Sources for NOT-H100 cards -----------------------------------";

// Keywords that the ".." rows of the Trfa and DHCP tables stand for.
constexpr const char* kTrfaNumberKeywords[] = {
    "N1:", "N1-NAME:", "N2:", "N2-NAME:", "N3:", "N3-NAME:", "N4:", "N4-NAME:", "N5:", "N5-NAME:",
    "N6:", "N6-NAME:", "N7:", "N7-NAME:", "N8:", "N8-NAME:", "N9:", "N9-NAME:", "N10:", "N10-NAME:",
};
// In a Dhcp table, a name that passes the tail test of a ".." row is still refused unless it
// begins one of these keywords.
constexpr const char* kDhcpPoolKeywords[] = {"POOL1:", "POOL2:", "POOL3:", "POOL4:", "POOL5:"};

// Group rows listed once however many names select them.
struct GroupRow {
    CliParamTableKind kind;
    const char* keyword;
};

// ListParamMatchesNext prints a row listed here only when state.index does not already hold its
// position, so several names that select the same range row print it once. The kind must match
// too, so the same keyword in a table of another kind is an ordinary row.
constexpr GroupRow kGroupRows[] = {
    {CliParamTableKind::CtiPort, "CH1:..CH31:"},   {CliParamTableKind::CtiRouting, "TI1:..TI5:"},
    {CliParamTableKind::CtiGroup, "P1:..P64:"},    {CliParamTableKind::Device, "DSP1:..DSP15:"},
    {CliParamTableKind::IpBalance, "RES1:..RES8:"}, {CliParamTableKind::IpBalance, "GW1:..GW8:"},
};

// Start value of state.index and state.last, meaning no once-only row has been printed yet.
constexpr uint32_t kNoRow = 0xFFFFFFFFu;

// CtiSys sections: the POTS/VPOTS rows are listed under POTS and under VPOTS.
constexpr uint8_t kCtiSysPotsSection = 7;
constexpr uint8_t kCtiSysVpotsSection = 14;
constexpr uint8_t kCtiSysPotsVpotsSection = 15;

// Whether the section filter lets the row through.
bool InSection(const CliParamDesc& row, uint8_t section, CliParamTableKind kind)
{
    // Example: filter 7 passes rows of section 7 and, only in a CtiSys table, rows of section 15.
    // Filter 0 passes every row, section 0 rows included.
    if (section == 0 || row.section == section)
        return true;
    return kind == CliParamTableKind::CtiSys && row.section == kCtiSysPotsVpotsSection &&
           (section == kCtiSysPotsSection || section == kCtiSysVpotsSection);
}

CliParamTableKind KindOf(const CliParamDesc* table)
{
    const CliParamTableRole* role = CliFindParamTableRole(table);
    return role ? role->kind : CliParamTableKind::Plain;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Compares exactly length characters without looking for a terminator, so both texts must hold at
// least that many.
bool SameNoCase(const char* a, const char* b, uint32_t length)
{
    for (uint32_t i = 0; i < length; ++i) {
        if (TxtToUpper(a[i]) != TxtToUpper(b[i]))
            return false;
    }
    return true;
}

bool ContainsNoCase(const char* text, uint32_t length, const char* part)
{
    return TxtFindBytesNoCase(text, length, part, static_cast<uint32_t>(std::strlen(part))) != nullptr;
}

// Length without trailing blanks.
uint32_t TrimmedLength(const char* text)
{
    // Example: "CLK:  " gives 4, so padding blanks in a keyword do not count when names are
    // compared with it.
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}

// Value of the digits at the text (at most ten of them, as "%10u" reads).
uint64_t ReadNumber(const char* text, uint32_t length)
{
    // Stops at the first non-digit, so "12ab" gives 12. Ten digits stay below 10^10, which fits
    // the 64-bit value.
    uint64_t value = 0;
    for (uint32_t i = 0; i < length && i < 10 && IsDigit(text[i]); ++i)
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    return value;
}

// A bound of a range keyword: the prefix, then digits.
bool ReadBound(const char* part, uint32_t length, const char* prefix, uint32_t prefixLength, uint64_t& value)
{
    // The prefix comes from the token, so both bounds must use the token's letters. Example: the
    // token "ch5" gives the prefix "ch"; the part "CH1" reads 1 and "CH31" reads 31. A part that
    // is only the prefix, or has a non-digit after it, fails.
    if (length <= prefixLength || !SameNoCase(part, prefix, prefixLength) || !IsDigit(part[prefixLength]))
        return false;
    value = ReadNumber(part + prefixLength, length - prefixLength);
    return true;
}

// True when the name is the start of some keyword, compared case-insensitively. "N1" starts "N1:",
// "N1-NAME:" and "N10:".
bool StartsSomeKeyword(const char* name, uint32_t length, const char* const* keywords, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (std::strlen(keywords[i]) >= length && SameNoCase(keywords[i], name, length))
            return true;
    }
    return false;
}

bool IsGroupRow(CliParamTableKind kind, const char* keyword)
{
    for (const GroupRow& row : kGroupRows) {
        if (row.kind == kind && TxtEqualNoCase(row.keyword, keyword))
            return true;
    }
    return false;
}

bool InList(const CliParamDesc* list, const char* keyword)
{
    for (; list && list->keyword; ++list) {
        if (TxtEqualNoCase(list->keyword, keyword))
            return true;
    }
    return false;
}

// Whether the name selects the row; the row is no separator.
bool NameSelects(const char* name, uint32_t nameLength, const CliParamDesc& row, const CliParamDesc* table,
                 CliParamTableKind kind)
{
    // Tests run from the plainest to the loosest: the exact keyword, the keyword without its colon
    // ("CLK" selects "CLK:"), "ID" or "ID:" for "[ID:]", a ":.." range, an "x" placeholder in
    // IpSubtype tables, a "-xx:" placeholder in any table, and the ".." tail form of Trfa and Dhcp
    // tables.
    const char* keyword = row.keyword;
    const uint32_t length = TrimmedLength(keyword);
    // Any name longer than the trimmed keyword is refused before any pattern test.
    if (nameLength > length)
        return false;
    if (nameLength == length && SameNoCase(name, keyword, length))
        return true;
    if (length > 0 && keyword[length - 1] == ':' && nameLength == length - 1 &&
        SameNoCase(name, keyword, nameLength))
        return true;
    if ((TxtEqualNoCase(name, "ID:") || TxtEqualNoCase(name, "ID")) && std::strcmp(keyword, "[ID:]") == 0)
        return true;
    if (ContainsNoCase(keyword, length, ":..") && CliMatchRangeKeyword(name, nameLength, keyword, length) == 0)
        return true;
    // Passing the table lets CliMatchDigitPattern narrow the digit to 1..6. The "-xx:" test below
    // passes null and accepts 0..9.
    if (ContainsNoCase(keyword, length, "x:") && kind == CliParamTableKind::IpSubtype &&
        CliMatchDigitPattern(name, nameLength, keyword, length, table) == 0)
        return true;
    if (ContainsNoCase(keyword, length, "-xx:") &&
        CliMatchDigitPattern(name, nameLength, keyword, length, nullptr) == 0)
        return true;
    // The tail test accepts many names, so the name must also start a known keyword of the table's
    // kind.
    if (ContainsNoCase(keyword, length, "..") &&
        (kind == CliParamTableKind::Trfa || kind == CliParamTableKind::Dhcp) &&
        CliMatchTailPattern(name, nameLength, keyword, length) == 0) {
        if (kind == CliParamTableKind::Trfa)
            return StartsSomeKeyword(name, nameLength, kTrfaNumberKeywords, std::size(kTrfaNumberKeywords));
        return StartsSomeKeyword(name, nameLength, kDhcpPoolKeywords, std::size(kDhcpPoolKeywords));
    }
    return false;
}

}  // namespace

// Compares table pointers, not contents, walking the roles up to the row with a null table; a copy
// of a registered table finds no role.
const CliParamTableRole* CliFindParamTableRole(const CliParamDesc* table)
{
    if (!table)
        return nullptr;
    for (const CliParamTableRole* role = CliParamTableRoles; role->table; ++role) {
        if (role->table == table)
            return role;
    }
    return nullptr;
}

// Example: width 12 and "CLK:" write the keyword, 8 blanks, one more blank and the help. A keyword
// of width characters or more gets no padding but still the single blank.
void CliAppendParamHelpLine(cTextStream& stream, uint32_t width, const char* keyword, const char* help)
{
    const char* text = keyword ? keyword : "";
    const size_t length = std::strlen(text);
    stream.AppendText(text);
    if (length < width)
        stream.AppendSpaces(static_cast<uint32_t>(width - length));
    stream.AppendChar(' ').AppendText(help ? help : "?").AppendNewline();
}

// Trace of "ch5:" against "CH1:..CH31:": the colons are dropped, the trailing digits of "ch5" give
// 5 with the prefix "ch", and the keyword splits at ":.." into "CH1" and "CH31", read as 1 and 31.
// Since 5 lies in 1..31, the result is 0. A token of only digits, or with no trailing digits,
// gives 1.
int CliMatchRangeKeyword(const char* token, uint32_t tokenLength, const char* keyword, uint32_t keywordLength)
{
    if (tokenLength > 0 && token[tokenLength - 1] == ':')
        --tokenLength;
    uint32_t digits = tokenLength;
    while (digits > 0 && IsDigit(token[digits - 1]))
        --digits;
    if (digits == 0 || digits == tokenLength)
        return 1;
    const uint64_t number = ReadNumber(token + digits, tokenLength - digits);

    if (keywordLength > 0 && keyword[keywordLength - 1] == ':')
        --keywordLength;
    const char* split = TxtFindBytes(keyword, keywordLength, ":..", 3);
    if (!split)
        return 1;
    const uint32_t lowLength = static_cast<uint32_t>(split - keyword);
    uint64_t low = 0;
    uint64_t high = 0;
    if (!ReadBound(keyword, lowLength, token, digits, low) ||
        !ReadBound(split + 3, keywordLength - lowLength - 3, token, digits, high))
        return 1;
    return number >= low && number <= high ? 0 : 1;
}

// Skips the common case-insensitive prefix, then walks up to three positions where the token has a
// digit and the keyword an 'x'. When the token ends, or reaches a colon, where the keyword has a
// colon, only that last digit is compared with the range. Example: "T12" against "Txx:" accepts,
// because '2' lies in 0..9.
int CliMatchDigitPattern(const char* token, uint32_t tokenLength, const char* keyword, uint32_t keywordLength,
                         const CliParamDesc* table)
{
    if (tokenLength == 0 || IsDigit(token[0]))
        return 1;
    const CliParamTableRole* role = CliFindParamTableRole(table);
    const bool ipSubtype = role && role->kind == CliParamTableKind::IpSubtype;
    const char lowest = ipSubtype ? '1' : '0';
    const char highest = ipSubtype ? '6' : '9';

    uint32_t i = 0;
    while (i < tokenLength && i < keywordLength && TxtToUpper(token[i]) == TxtToUpper(keyword[i]))
        ++i;
    for (int place = 0; place < 3; ++place, ++i) {
        if (i >= tokenLength || i >= keywordLength || !IsDigit(token[i]) ||
            (keyword[i] != 'x' && keyword[i] != 'X'))
            return 1;
        const uint32_t next = i + 1;
        if ((next == tokenLength || token[next] == ':') && next < keywordLength && keyword[next] == ':')
            return token[i] >= lowest && token[i] <= highest ? 0 : 1;
    }
    return 1;
}

// Walks both texts from the end, case-insensitively. A keyword colon the token lacks is skipped,
// and the first differing keyword digit ends with success, so "N3:" against "N1..N10:" matches at
// '3' versus '0'. The token's first character is never compared, so a one-character token always
// matches.
int CliMatchTailPattern(const char* token, uint32_t tokenLength, const char* keyword, uint32_t keywordLength)
{
    uint32_t t = tokenLength;
    uint32_t k = keywordLength;
    while (t > 1 && k > 0) {
        const char a = token[t - 1];
        const char b = keyword[k - 1];
        if (TxtToUpper(a) == TxtToUpper(b)) {
            --t;
            --k;
        } else if (b == ':') {
            --k;
        } else if (IsDigit(b)) {
            return 0;
        } else {
            break;
        }
    }
    return t == 1 ? 0 : 1;
}

// The title and its blank are left out when the title is null or empty; for example, "IP" gives
// "IP parameters:" after the blank lines.
CliResult CCliSession::ListParamTableWithTitle(const CliParamDesc* table, const char* title, uint32_t helpIndex,
                                               uint32_t width)
{
    out.AppendText("\r\n\r\n");
    if (title && title[0] != '\0')
        out.AppendText(title).AppendChar(' ');
    out.AppendText("parameters:").AppendText("\r\n\r\n");
    SetOutputLength();
    return ListParamTable(table, helpIndex, width);
}

// Keeps the table, with the width in state.subPos, so each continuation call prints one row and
// reschedules itself. With no name after the token at helpIndex, every row is listed; otherwise
// the names from helpIndex + 1 on are looked up one after another. state.section is read as it
// stands.
CliResult CCliSession::ListParamTable(const CliParamDesc* table, uint32_t helpIndex, uint32_t width)
{
    if (!table)
        return FinishOutput(out);
    state.paramTable = table;
    state.subPos = width;
    state.listPos = 0;
    SetOutputLength();
    if (helpIndex >= tokenCount || helpIndex + 1 >= tokenCount)
        return MoreOutput(&CCliSession::ListParamRowsNext);
    state.helpTokenPos = helpIndex + 1;
    state.first = 0;
    state.index = kNoRow;
    state.last = kNoRow;
    state.found = 0;
    return MoreOutput(&CCliSession::ListParamMatchesNext);
}

// Each call prints the next row that passes the section filter, separators included, and returns
// to be called again; the row with a null keyword ends the listing.
CliResult CCliSession::ListParamRowsNext(const CliNode*)
{
    const CliParamDesc* table = state.paramTable;
    if (!table)
        return FinishOutput(out);
    const CliParamTableKind kind = KindOf(table);
    for (;;) {
        const CliParamDesc& row = table[state.listPos];
        if (!row.keyword)
            return FinishOutput(out);
        ++state.listPos;
        if (!InSection(row, state.section, kind))
            continue;
        CliAppendParamHelpLine(out, state.subPos, row.keyword, row.help);
        SetOutputLength();
        return MoreOutput(&CCliSession::ListParamRowsNext);
    }
}

// state.first is the row position for the current name, state.helpTokenPos is that name's token,
// and state.found records whether any row has matched it. state.index and state.last remember the
// once-only rows across all names.
CliResult CCliSession::ListParamMatchesNext(const CliNode*)
{
    const CliParamDesc* table = state.paramTable;
    if (!table)
        return FinishOutput(out);
    const CliParamTableRole* role = CliFindParamTableRole(table);
    const CliParamTableKind kind = role ? role->kind : CliParamTableKind::Plain;

    for (;;) {
        const char* name = Token(state.helpTokenPos);
        const uint32_t pos = state.first;
        const CliParamDesc& row = table[pos];
        if (!row.keyword) {
            // End of the table for this name.
            state.first = 0;
            // The first name that selects no row ends the whole listing with this error, even when
            // more names follow.
            if (!state.found) {
                out.AppendNewline().AppendText("UNKNOWN PARAMETER: '").AppendText(name).AppendChar('\'');
                out.AppendNewline();
                return FinishOutput(out);
            }
            state.found = 0;
            if (++state.helpTokenPos >= tokenCount)
                return FinishOutput(out);
            continue;
        }
        // Advanced before the tests, so a skipped row or a return resumes at the next row.
        ++state.first;
        if (CliIsParamSeparator(row) || !InSection(row, state.section, kind))
            continue;
        if (!NameSelects(name, static_cast<uint32_t>(std::strlen(name)), row, table, kind))
            continue;
        state.found = 1;

        // A Disa announcement keyword prints the whole announcement list in one step; role is not
        // null here, because only a role gives the Disa kind. state.index keeps the list from
        // repeating when another name selects the same row.
        if (kind == CliParamTableKind::Disa && InList(role->list, row.keyword)) {
            if (state.index == pos)
                continue;
            state.index = pos;
            for (const CliParamDesc* item = role->list; item->keyword; ++item)
                CliAppendParamHelpLine(out, state.subPos, item->keyword, item->help);
            SetOutputLength();
            return MoreOutput(&CCliSession::ListParamMatchesNext);
        }

        const char* heading = nullptr;
        if (kind == CliParamTableKind::CtiSys && TxtEqualNoCase(row.keyword, "P1:..P50:")) {
            if (state.index == pos)
                continue;
            state.index = pos;
            heading = kH100Heading;
        } else if (kind == CliParamTableKind::CtiSys && TxtEqualNoCase(row.keyword, "P1:..P8:")) {
            if (state.last == pos)
                continue;
            state.last = pos;
            heading = kNotH100Heading;
        } else if (IsGroupRow(kind, row.keyword)) {
            if (state.index == pos)
                continue;
            state.index = pos;
        } else if (kind == CliParamTableKind::CtiSys && TxtEqualNoCase(row.keyword, "CLK:")) {
            // A "CLK:" row gets its heading every time it prints: the H100 heading when its
            // parameter id is 60, else the NOT-H100 heading.
            heading = row.paramId == 60 ? kH100Heading : kNotH100Heading;
        }
        if (heading)
            out.AppendText(heading).AppendNewline();
        CliAppendParamHelpLine(out, state.subPos, row.keyword, row.help);
        SetOutputLength();
        return MoreOutput(&CCliSession::ListParamMatchesNext);
    }
}
