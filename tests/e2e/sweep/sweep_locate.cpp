/*
 * Finds the display lines on which a parameter's shown form stands, matching texts only where they
 * start and end at word boundaries. SweepParseShown and SweepParsePlace turn a table cell into a
 * SweepShown. SweepLocate then searches in one of two ways. Without a place, it looks next to the
 * keyword's name: on its own line, on the lines its padded value continues on, under the column it
 * heads, or anywhere after the display's own label. With a place, it looks on the line holding the
 * place's line text, under the place's column heading. Names are found without regard to case
 * through WordHits, while MatchesAt compares the shown text exactly and follows a value cut at a
 * line or column end onto the next line.
 */
#include "e2e/sweep/sweep_locate.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

namespace {

// One match of a word: the index of its display line and the half-open column range [begin, end)
// it covers.
struct Hit {
    size_t line;
    size_t begin;
    size_t end;
};

bool IsBoundary(char c) { return c == ' ' || c == '|' || c == '\t'; }

// Letters, digits, '-', '_' and '.' continue a word; callers check ':' separately.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'; }

char Up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string s)
{
    for (char& c : s)
        c = Up(c);
    return s;
}

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// Positions past the end of s count as blank, and an empty range is blank.
bool Blank(const std::string& s, size_t from, size_t to)
{
    for (size_t k = from; k < to && k < s.size(); ++k)
        if (s[k] != ' ')
            return false;
    return true;
}

bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(' ');
    size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Where the upper-case word stands in the line from the position on, compared
// without regard to case.
size_t FindNoCase(const std::string& line, const std::string& upperWord, size_t from)
{
    if (upperWord.size() > line.size())
        return std::string::npos;
    for (size_t p = from; p + upperWord.size() <= line.size(); ++p) {
        size_t k = 0;
        // Only the line's character is upper-cased, so upperWord must already be upper case, as
        // Upper gives it.
        while (k < upperWord.size() && Up(line[p + k]) == upperWord[k])
            ++k;
        if (k == upperWord.size())
            return p;
    }
    return std::string::npos;
}

// Every place where the word stands as a word, compared without regard to case.
std::vector<Hit> WordHits(const std::vector<std::string>& lines, const std::string& word)
{
    std::vector<Hit> hits;
    // An empty word has no hits, so an empty place part never matches anything.
    if (word.empty())
        return hits;
    const std::string w = Upper(word);
    // A word ending in ':' may be followed directly by its value ("ACT:NO"); a bare word must be
    // followed by a non-word character other than ':'.
    const bool colon = w.back() == ':';
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& u = lines[i];
        for (size_t p = FindNoCase(u, w, 0); p != std::string::npos; p = FindNoCase(u, w, p + 1)) {
            size_t q = p + w.size();
            // Example: in "       PPP-ACT:NO", "ACT:" at 11 follows '-', a word character, so it
            // is no hit.
            bool before = p == 0 || (!IsWordChar(u[p - 1]) && u[p - 1] != ':');
            bool after = colon || q >= u.size() || (!IsWordChar(u[q]) && u[q] != ':');
            if (before && after)
                hits.push_back({i, p, q});
        }
    }
    return hits;
}

std::vector<Hit> NameHits(const std::vector<std::string>& lines, const std::string& keyword)
{
    std::vector<Hit> hits = WordHits(lines, keyword);
    // For "ACT:" the bare "ACT" counts too; since a bare hit cannot be followed by ':', the two
    // searches never hit the same place.
    if (keyword.size() > 1 && keyword.back() == ':') {
        std::vector<Hit> bare = WordHits(lines, keyword.substr(0, keyword.size() - 1));
        hits.insert(hits.end(), bare.begin(), bare.end());
    }
    return hits;
}

// A name heads a column when no value follows it directly ("SPO:/PO:" heads one).
bool IsHeading(const std::string& line, size_t end)
{
    // Example: in "    SPO:/PO:           DPO:", "SPO:" ends at 8 before '/', and the word "/PO:"
    // up to the next blank ends in ':', so it is a heading; "ACT:NO" is not, because 'N' follows.
    if (end >= line.size() || line[end] == ' ' || line[end] == '|' || line[end] == ']')
        return true;
    if (line[end] != '/')
        return false;
    size_t stop = line.find_first_of(" |", end);
    std::string word = line.substr(end, stop == std::string::npos ? std::string::npos : stop - end);
    return word.back() == ':';
}

// The span of a heading's column: the whole heading word and the blanks around it.
void CellSpan(const std::string& heading, size_t& begin, size_t& end)
{
    // Example: in "ID: ACT: CALLS:    NAME:", "ACT:" at [4,8) widens to [3,9) and "CALLS:" at
    // [9,15) widens to [8,19).
    while (begin > 0 && heading[begin - 1] != ' ' && heading[begin - 1] != '|')
        --begin;
    while (end < heading.size() && heading[end] != ' ' && heading[end] != '|')
        ++end;
    while (begin > 0 && heading[begin - 1] == ' ')
        --begin;
    while (end < heading.size() && heading[end] == ' ')
        ++end;
}

bool NoBlankLineBetween(const std::vector<std::string>& lines, size_t from, size_t to)
{
    for (size_t k = from + 1; k < to; ++k)
        if (AllBlank(lines[k]))
            return false;
    return true;
}

// The text stands at line i, column r, ending at a word boundary. A text cut at
// the end of the line goes on after a blank of the next line (past its indent,
// or past a word standing in it); a word cut at the end of its column goes on
// at the same column of the next line.
bool MatchesAt(const std::vector<std::string>& lines, size_t i, size_t r, std::string_view text, int depth = 0)
{
    const std::string& l = lines[i];
    // Every way of matching starts with the text's first character at r.
    if (!text.empty() && (r >= l.size() || l[r] != text[0]))
        return false;
    // The text is compared case-sensitively, and it must end at the line's end or before a blank,
    // bar or tab.
    if (r <= l.size() && l.compare(r, text.size(), text) == 0) {
        size_t e = r + text.size();
        if (e >= l.size() || IsBoundary(l[e]))
            return true;
    }
    // Continuation stops after nine lines, at the last line, or when r lies past the line's end.
    if (depth > 8 || i + 1 >= lines.size() || r >= l.size())
        return false;
    const std::string_view rest = std::string_view(l).substr(r);
    const std::string& next = lines[i + 1];
    // Example: a line ending in "wdir:C:\" plus 64 'a' leaves 67 characters of a 108-character
    // value. The remaining 41 characters are tried at each word start of the next line that
    // follows a blank.
    if (rest.size() < text.size() && text.starts_with(rest)) {
        const std::string_view tail = text.substr(rest.size());
        for (size_t k = next.size(); k-- > 1;)
            if (next[k - 1] == ' ' && next[k] != ' ' && MatchesAt(lines, i + 1, k, tail, depth + 1))
                return true;
    }
    size_t space = rest.find(' ');
    // Example: text "ABCDEF" at a line reading "ABC  X" takes "ABC" as its start, so "DEF" must
    // stand at column r of the next line, with only blanks before it.
    if (space != std::string::npos && space > 0 && space < text.size() && text.starts_with(rest.substr(0, space))) {
        const std::string_view tail = text.substr(space);
        if (next.size() > r && Blank(next, 0, r) && MatchesAt(lines, i + 1, r, tail, depth + 1))
            return true;
    }
    return false;
}

// "WEBCTLXML-MIN-DELAY:10", "DSP0...DSP3:    ENABLED": a form that begins with
// the display's own label.
bool StartsWithLabel(const std::string& text)
{
    // A leading bar is skipped. At least two word characters, starting with a letter, must then be
    // followed by ':', and a ':' followed by '/' or '\' does not count.
    size_t k = text.empty() || text[0] != '|' ? 0 : 1;
    if (k >= text.size() || !std::isalpha(static_cast<unsigned char>(text[k])))
        return false;
    size_t start = k;
    while (k < text.size() && IsWordChar(text[k]))
        ++k;
    if (k - start < 2 || k >= text.size() || text[k] != ':')
        return false;
    return k + 1 >= text.size() || (text[k + 1] != '/' && text[k + 1] != '\\');
}

// An empty value: nothing but blanks up to the end of the line, a bar or the next
// label ("LOCKEY:          LOCPORT:4005").
bool EmptyAfter(const std::string& line, size_t end)
{
    std::string after = end < line.size() ? line.substr(end) : std::string();
    std::string rest = after.substr(std::min(after.size(), after.find_first_not_of(' ')));
    if (rest.empty() || rest[0] == '|')
        return true;
    // A label means an empty value only when blanks stand before it: "LOCKEY:
    // LOCPORT:4005" is empty, while "LOCKEY:Key-1 ..." is not.
    return StartsWithLabel(rest) && rest.size() < after.size();
}

std::set<size_t> LocateNextToName(const std::vector<std::string>& lines, const std::string& keyword,
                                  const std::string& text)
{
    std::set<size_t> found;
    const std::vector<Hit> hits = NameHits(lines, keyword);
    // A text equal to the keyword ("MAIL-TO:" for MAIL-TO:) stands for an empty value, as an empty
    // text does.
    const bool empty = text.empty() || Upper(text) == Upper(keyword);
    const bool selfNamed = StartsWith(Upper(text), Upper(keyword));
    for (const Hit& h : hits) {
        const std::string& l = lines[h.line];
        size_t r = h.end;
        while (r < l.size() && l[r] == ' ')
            ++r;
        if (empty) {
            if (EmptyAfter(l, h.end))
                found.insert(h.line);
            continue;
        }
        if (MatchesAt(lines, h.line, r, text) || (selfNamed && MatchesAt(lines, h.line, h.begin, text)))
            found.insert(h.line);
        // A value of several lines goes on below its first line, at the same column.
        if (r > h.end && r < l.size())
            for (size_t j = h.line + 1; j < lines.size(); ++j) {
                const std::string& n = lines[j];
                if (n.size() <= r || !Blank(n, 0, r) || n[r] == ' ')
                    break;
                if (MatchesAt(lines, j, r, text))
                    found.insert(j);
            }
    }
    if (empty)
        return found;
    // Under a heading, up to the first blank line, the text must start before the span's end and
    // overlap it. The "0" at 19 under "MAXBW:"'s span [9,22) counts, but "NO" at 21 under a padded
    // "ACT:" spanning [0,21) does not.
    for (const Hit& h : hits) {
        if (!IsHeading(lines[h.line], h.end))
            continue;
        size_t p = h.begin;
        size_t q = h.end;
        CellSpan(lines[h.line], p, q);
        for (size_t j = h.line + 1; j < lines.size() && !AllBlank(lines[j]); ++j) {
            const std::string& l = lines[j];
            for (size_t r = 0; r < q && r < l.size(); ++r)
                if ((r == 0 || IsBoundary(l[r - 1])) && std::min(r + text.size(), l.size()) > p &&
                    MatchesAt(lines, j, r, text))
                    found.insert(j);
        }
    }
    // A text that begins with a label of its own, such as "WEBCTLXML-MIN-DELAY:50", is accepted at
    // any word start in the whole display.
    if (StartsWithLabel(text))
        for (size_t j = 0; j < lines.size(); ++j)
            for (size_t r = 0; r < lines[j].size(); ++r)
                if ((r == 0 || IsBoundary(lines[j][r - 1])) && MatchesAt(lines, j, r, text))
                    found.insert(j);
    return found;
}

std::set<size_t> LocateAtPlace(const std::vector<std::string>& lines, const std::string& text, const SweepPlace& place)
{
    std::set<size_t> found;
    const std::vector<Hit> lineHits = WordHits(lines, place.line);
    const std::vector<Hit> columnHits = WordHits(lines, place.column);
    // With a line text given, a position counts only if a hit of that text ends at or before it on
    // the same line.
    auto onLine = [&](size_t j, size_t from) {
        if (place.line.empty())
            return true;
        for (const Hit& h : lineHits)
            if (h.line == j && h.end <= from)
                return true;
        return false;
    };
    if (text.empty()) {
        // An empty cell: blanks under the heading, on the line that holds the line text.
        for (const Hit& c : columnHits)
            for (size_t j = c.line + 1; j < lines.size() && !AllBlank(lines[j]); ++j) {
                if (Blank(lines[j], c.begin, c.end) && onLine(j, c.begin))
                    found.insert(j);
            }
        return found;
    }
    for (size_t j = 0; j < lines.size(); ++j) {
        const std::string& l = lines[j];
        for (size_t r = 0; r < l.size(); ++r) {
            if (!(r == 0 || IsBoundary(l[r - 1])) || !onLine(j, r) || !MatchesAt(lines, j, r, text))
                continue;
            // With a column given, some heading above the match, with no blank line between, must
            // have a span that the text starts inside: under "T1", which spans [11,17), "9999" at
            // 12 counts and "9999" at 19 does not.
            bool under = place.column.empty();
            for (const Hit& c : columnHits) {
                if (c.line >= j || !NoBlankLineBetween(lines, c.line, j))
                    continue;
                size_t p = c.begin;
                size_t q = c.end;
                CellSpan(lines[c.line], p, q);
                if (r < q && std::min(r + text.size(), l.size()) > p)
                    under = true;
            }
            if (under)
                found.insert(j);
        }
    }
    return found;
}

}  // namespace

std::vector<std::string> SweepDisplayLines(const std::string& answer)
{
    std::vector<std::string> lines;
    // Each '\n' yields one line, so the reserve is exact, and the echoed command before the first
    // '\n' yields none. A final '\n' adds an empty last line.
    lines.reserve(static_cast<size_t>(std::count(answer.begin(), answer.end(), '\n')));
    size_t pos = answer.find('\n');
    while (pos != std::string::npos) {
        const size_t end = answer.find('\n', pos + 1);
        size_t length = (end == std::string::npos ? answer.size() : end) - pos - 1;
        if (length != 0 && answer[pos + length] == '\r')
            --length;
        lines.emplace_back(answer, pos + 1, length);
        pos = end;
    }
    return lines;
}

SweepPlace SweepParsePlace(const std::string& text)
{
    SweepPlace place;
    std::string t = Trim(text);
    size_t slash = t.find(" / ");
    // "DIAL-xx: / T1" gives a line and a column, "/ DEPx:" only a column, and a text without " / "
    // only a line.
    if (StartsWith(t, "/ "))
        place.column = Trim(t.substr(2));
    else if (slash != std::string::npos) {
        place.line = Trim(t.substr(0, slash));
        place.column = Trim(t.substr(slash + 3));
    } else
        place.line = t;
    return place;
}

SweepShown SweepParseShown(const std::string& shown, const std::string& value)
{
    SweepShown s;
    std::string text = shown;
    // The value is used with one pair of surrounding double quotes removed, and no place or '!' is
    // read then.
    if (Trim(text) == "~") {
        s.text = value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2)
                                                                                 : value;
        return s;
    }
    size_t at = text.find(" @ ");
    if (StartsWith(text, "@ ")) {
        s.place = SweepParsePlace(text.substr(2));
        text.clear();
    } else if (at != std::string::npos) {
        s.place = SweepParsePlace(text.substr(at + 3));
        text = text.substr(0, at);
    }
    text = Trim(text);
    if (!text.empty() && text[0] == '!') {
        s.absent = true;
        text = Trim(text.substr(1));
        // A bare "!" with no place means the keyword must not be named at all; "!# @ / DEPx:" only
        // means "#" must not stand under DEPx:.
        s.keywordAbsent = text.empty() && !s.place.Given();
    }
    s.text = text;
    return s;
}

bool SweepNamesKeyword(const std::vector<std::string>& lines, const std::string& keyword)
{
    return !NameHits(lines, keyword).empty();
}

bool SweepPlaceExists(const std::vector<std::string>& lines, const SweepPlace& place)
{
    const std::vector<Hit> lineHits = WordHits(lines, place.line);
    const std::vector<Hit> columnHits = WordHits(lines, place.column);
    if (place.column.empty())
        return !lineHits.empty();
    if (place.line.empty())
        return !columnHits.empty();
    // A column hit on an earlier line than some line hit is enough, whatever their columns; with
    // both parts empty, no hits exist and the place does not exist.
    for (const Hit& l : lineHits)
        for (const Hit& c : columnHits)
            if (c.line < l.line)
                return true;
    return false;
}

std::set<size_t> SweepLocate(const std::vector<std::string>& lines, const std::string& keyword,
                             const SweepShown& shown)
{
    if (shown.place.Given())
        return LocateAtPlace(lines, shown.text, shown.place);
    return LocateNextToName(lines, keyword, shown.text);
}

bool SweepShows(const std::vector<std::string>& lines, const std::string& keyword, const SweepShown& shown)
{
    if (shown.keywordAbsent)
        return !SweepNamesKeyword(lines, keyword);
    // The form shows when lines are found and it is expected present, or when none are found and
    // it is expected absent.
    return SweepLocate(lines, keyword, shown).empty() == shown.absent;
}
