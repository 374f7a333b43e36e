/*
 * Checks, matches and compares short pattern texts for numbers, dial strings, list items and
 * display filters. Each check scans a text once and accepts it by character class and by where
 * '#', '*', '_', '?' and '^' may stand. The tag checks hand each quoted tag to ValParseTag or
 * ValParseTagExt, and can upper-case the tag in place. The number and list-item matchers settle
 * the '#', lone '*' and empty cases first, then call a fixed-length or one-end-wildcard helper
 * that returns 0 on a match and 1 otherwise. No state is kept between calls.
 */
#include "common/values/number_patterns.h"

#include <cstring>

#include "common/text/validators.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsGraphic(char c) { return c >= 33 && c <= 126; }

// Case-insensitive comparison of at most n characters (negative, 0, positive).
int CompareNoCaseN(const char* a, const char* b, size_t n) {
    // Stops at the first difference or where both texts end together, so n may exceed both
    // lengths; the sign follows the lower-cased unsigned bytes.
    for (size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(Lower(a[i]));
        int cb = static_cast<unsigned char>(Lower(b[i]));
        if (ca != cb || ca == 0) return ca - cb;
    }
    return 0;
}

bool EqualsNoCase(const char* a, uint32_t la, const char* b, uint32_t lb) {
    return la == lb && CompareNoCaseN(a, b, la) == 0;
}

// One pattern character against one number character of the number matcher.
bool CharMatches(char p, char n, bool caseSensitive) {
    // A '?' on either side matches, so a number holding '?' matches any pattern character in that
    // position.
    if (p == '?' || n == '?') return true;
    if (!caseSensitive) {
        p = Upper(p);
        n = Upper(n);
    }
    return p == n;
}

// One pattern character against one number character of the list matcher:
// '?' any character, '^' any digit, on the pattern's side only.
bool ItemCharMatches(char p, char n, bool caseSensitive) {
    if (p == '?') return true;
    // Unlike CharMatches, a '?' in the number matches only a pattern '?'.
    if (p == '^') return IsDigit(n);
    if (!caseSensitive) {
        p = Upper(p);
        n = Upper(n);
    }
    return p == n;
}

// An empty run counts as all digits, so in ValMatchStarOrRun a '_' that covers no characters still
// matches.
bool AllDigits(const char* text, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    return true;
}

// Rule for each position of a tag body, applied to upper-cased characters: 'CGI', 'SDI' and
// 'CGI.L12' pass, while 'RDI' fails because R forbids D in second place; positions from 7 on
// accept anything.
bool TagBodyCharOk(uint32_t index, char c, char first) {
    switch (index) {
    case 0: return c == 'C' || c == 'R' || c == 'S';
    case 1: return c == 'G' || (c == 'D' && first != 'R');
    case 2: return c == 'I';
    case 3: return c == '.';
    case 4: return c == 'L' || c == 'R' || c == 'S';
    case 5:
    case 6: return IsDigit(c);
    default: return true;
    }
}

using TagParser = bool (*)(const char*, uint32_t&);

// Walk of a dial string or tagged text: plain characters pass the class,
// quotes open tags; upper-cases each tag when asked.
bool WalkTags(char* text, const char* ro, bool extendedTags, bool dialDigits, bool normalise) {
    // When normalising, the same buffer is both scanned and upper-cased; otherwise ro is read, and
    // callers then pass text as null.
    const char* t = normalise ? text : ro;
    if (t == nullptr || t[0] == 0) return false;
    TagParser parse = extendedTags ? ValParseTagExt : ValParseTag;
    for (uint32_t i = 0; t[i] != 0; ++i) {
        char c = t[i];
        // The parser must leave i on the tag's closing quote so the loop's ++i steps past it; a
        // bad tag fails the whole text.
        if (c == '\'') {
            uint32_t start = i;
            if (!parse(t, i)) return false;
            if (normalise) {
                for (uint32_t k = start; k <= i; ++k) text[k] = Upper(text[k]);
            }
            continue;
        }
        // Outside tags, dial strings accept digits and C/c; other texts accept printable non-space
        // characters except '?'.
        bool ok = dialDigits ? (IsDigit(c) || c == 'c' || c == 'C') : (IsGraphic(c) && c != '?');
        // A character outside the class fails the walk unless the whole text is '#' or '*': '#'
        // passes, '12#' fails.
        if (!ok) return std::strcmp(t, "#") == 0 || std::strcmp(t, "*") == 0;
    }
    return true;
}

}  // namespace

bool ValIsNumberPattern(const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return false;
    if (length == 1 && text[0] == '#') return true;
    bool star = false;
    for (uint32_t i = 0; i < length; ++i) {
        char c = text[i];
        if (IsDigit(c) || c == '?') continue;
        if (c == '*' && !star && (i == 0 || i + 1 == length)) {
            star = true;
            continue;
        }
        return false;
    }
    return true;
}

bool ValIsNumberOrWild(const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return false;
    if (length == 1 && (text[0] == '#' || text[0] == '*')) return true;
    return AllDigits(text, length);
}

// Printable characters, with '#' only as the whole text, '?' anywhere, and at most one '*', placed
// first or last.
bool ValIsTextPattern(const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return false;
    bool star = false;
    for (uint32_t i = 0; i < length; ++i) {
        char c = text[i];
        if (!IsGraphic(c)) return false;
        if (c == '#' && length != 1) return false;
        if (c == '*') {
            if (star || (i != 0 && i + 1 != length)) return false;
            star = true;
        }
    }
    return true;
}

// No wildcards: no '?', and '#' or '*' only as the whole one-character text.
bool ValIsTextNoWild(const char* text, uint32_t length) {
    if (text == nullptr || length == 0) return false;
    for (uint32_t i = 0; i < length; ++i) {
        char c = text[i];
        if (!IsGraphic(c) || c == '?') return false;
        if ((c == '#' || c == '*') && length != 1) return false;
    }
    return true;
}

// Adds to ValIsTextPattern: no quote or '$', and '*' only in last place, so 'ab*' and '*' pass but
// '*ab' fails.
bool ValIsQuotedTextPattern(const char* text) {
    if (text == nullptr) return false;
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    if (!ValIsTextPattern(text, length)) return false;
    for (uint32_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == '\'' || c == '$') return false;
        if (c == '*' && i + 1 != length) return false;
    }
    return true;
}

bool ValIsQuotedTextPattern2(const char* text) { return ValIsQuotedTextPattern(text); }

// Kind 4 accepts any non-null text and kind 1 a text starting with '#' or '*'; every other kind
// gives false.
bool ValIsWildcardKind(const char* text, int kind) {
    if (text == nullptr) return false;
    if (kind == 4) return true;
    if (kind == 1) return text[0] == '#' || text[0] == '*';
    return false;
}

bool ValIsWildcardFor(const char* text, int kind) { return ValIsWildcardKind(text, kind); }
bool ValIsWildcardFor2(const char* text, int kind) { return ValIsWildcardKind(text, kind); }

// Digits, '?' and C/c anywhere, '#' only alone, '*' only last; extended also accepts '^' anywhere
// and '_' last. '12C?*' passes, '1*2' fails.
bool ValIsDialPatternN(const char* text, uint32_t length, bool extended) {
    if (text == nullptr || length == 0) return false;
    for (uint32_t i = 0; i < length; ++i) {
        char c = text[i];
        bool last = i + 1 == length;
        if (IsDigit(c) || c == '?' || c == 'C' || c == 'c') continue;
        if (c == '#' && length == 1) continue;
        if (c == '*' && last) continue;
        if (extended && c == '^') continue;
        if (extended && c == '_' && last) continue;
        return false;
    }
    return true;
}

bool ValIsDialPattern(const char* text, bool extended) {
    return text != nullptr && ValIsDialPatternN(text, static_cast<uint32_t>(std::strlen(text)), extended);
}

bool ValIsDialPattern2(const char* text, bool extended) { return ValIsDialPattern(text, extended); }

bool ValIsNumberWildcard(const char* text, bool digitsOnly, bool extended) {
    if (text == nullptr || text[0] == 0) return false;
    if (std::strcmp(text, "#") == 0) return true;
    if (digitsOnly) return ValIsDigits(text);
    if (std::strcmp(text, "*") == 0 || (extended && std::strcmp(text, "_") == 0)) return true;
    size_t length = std::strlen(text);
    if (length > 20) return false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        bool last = i + 1 == length;
        if (IsDigit(c)) continue;
        if (c == '*' && last) return true;
        if (extended && c == '_' && last) return true;
        if (c == '?' || (extended && c == '^')) {
            // the wildcards form the tail of the text
            for (size_t k = i + 1; k < length; ++k) {
                char w = text[k];
                if (w != '?' && !(extended && w == '^')) return false;
            }
            return true;
        }
        return false;
    }
    return true;
}

bool ValParseTag(const char* text, uint32_t& pos) {
    // The body runs to the next quote, must be at least three characters, and must pass
    // TagBodyCharOk ignoring case. With pos 2 in "12'cgi'3", the body 'cgi' passes and pos becomes
    // 2 + 3 + 1 = 6, the closing quote.
    if (text == nullptr || text[pos] != '\'') return false;
    const char* body = text + pos + 1;
    const char* close = std::strchr(body, '\'');
    if (close == nullptr) return false;
    uint32_t length = static_cast<uint32_t>(close - body);
    if (length < 3) return false;
    char first = Upper(body[0]);
    for (uint32_t i = 0; i < length; ++i) {
        if (!TagBodyCharOk(i, Upper(body[i]), first)) return false;
    }
    pos += length + 1;
    return true;
}

bool ValParseTagExt(const char* text, uint32_t& pos) {
    if (text == nullptr) return false;
    const char* t = text + pos;
    // State machine over upper-cased characters from text[pos]. State 1 branches to the letter
    // form (C/R/S, then G or D unless R, then I, reaching 13), or on a second quote to the digit
    // form (2 to 8). From 9 or 13, a '.' leads to an L/R/S letter and one or two digits (21 to
    // 24). States 9, 13, 23 and 24 end on a quote; -1 rejects.
    int state = 0;
    char first = 0;
    for (uint32_t i = 0; t[i] != 0; ++i) {
        char c = Upper(t[i]);
        bool quote = c == '\'';
        switch (state) {
        case 0: state = quote ? 1 : -1; break;
        case 1:
            if (quote) {
                state = 2;
            } else if (c == 'C' || c == 'R' || c == 'S') {
                first = c;
                state = 11;
            } else {
                state = -1;
            }
            break;
        case 2: state = IsDigit(c) ? 3 : -1; break;
        case 3:
        case 4:
        case 5: state = IsDigit(c) ? state + 1 : c == '.' ? 6 : quote ? 9 : -1; break;
        case 6: state = c == 'C' ? 7 : -1; break;
        case 7: state = (c == 'D' || c == 'G') ? 8 : -1; break;
        case 8: state = quote ? 9 : -1; break;
        case 9:
        case 13:
        case 23:
        case 24:
            if (quote) {
                // pos ends on the closing quote: the text "'CGI'" read from pos 0 leaves pos at 4.
                pos += i;
                return true;
            }
            if (state == 23 && IsDigit(c)) {
                state = 24;
            } else if ((state == 9 || state == 13) && c == '.') {
                state = 21;
            } else {
                state = -1;
            }
            break;
        case 11: state = (c == 'G' || (c == 'D' && first != 'R')) ? 12 : -1; break;
        case 12: state = c == 'I' ? 13 : -1; break;
        case 21: state = (c == 'L' || c == 'R' || c == 'S') ? 22 : -1; break;
        case 22: state = IsDigit(c) ? 23 : -1; break;
        default: state = -1; break;
        }
        if (state < 0) return false;
    }
    // Running out of text before a closing quote rejects the tag.
    return false;
}

bool ValIsDialStringTags(const char* text, bool extendedTags) {
    return WalkTags(nullptr, text, extendedTags, true, false);
}

bool ValIsDialStringTagsW(const char* text, bool extendedTags) { return ValIsDialStringTags(text, extendedTags); }

// If the walk fails, tags before the failing spot stay upper-cased.
bool ValNormDialStringTags(char* text, bool extendedTags) { return WalkTags(text, text, extendedTags, true, true); }

bool ValNormDialStringTagsW(char* text, bool extendedTags) { return ValNormDialStringTags(text, extendedTags); }

bool ValIsTextTags(const char* text, bool extendedTags) { return WalkTags(nullptr, text, extendedTags, false, false); }

bool ValIsTextTagsW(const char* text, bool extendedTags) { return ValIsTextTags(text, extendedTags); }

bool ValStartsHash(const char* text) { return text != nullptr && text[0] == '#'; }
bool ValStartsStar(const char* text) { return text != nullptr && text[0] == '*'; }

// ---- matchers ----

int ValMatchNumber(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                   bool caseSensitive) {
    // The order of cases matters: a '#' pattern of any length matches only the empty number, a
    // lone '*' matches anything, and otherwise an empty side matches only an empty side. '*45'
    // against '12345' goes to ValMatchStarEnds and '1?3' against '123' goes to ValMatchFixedLen;
    // both match.
    if (pattern == nullptr || number == nullptr) return 1;
    if (patternLength > 0 && pattern[0] == '#') return numberLength == 0 ? 0 : 1;
    if (patternLength == 1 && pattern[0] == '*') return 0;
    if (patternLength == 0 || numberLength == 0) return patternLength == numberLength ? 0 : 1;
    if (pattern[0] == '*' || pattern[patternLength - 1] == '*') {
        return ValMatchStarEnds(pattern, number, patternLength, numberLength, caseSensitive);
    }
    return ValMatchFixedLen(pattern, number, patternLength, numberLength, caseSensitive);
}

int ValMatchFixedLen(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                     bool caseSensitive) {
    if (pattern == nullptr || number == nullptr || patternLength != numberLength) return 1;
    for (uint32_t i = 0; i < patternLength; ++i) {
        if (!CharMatches(pattern[i], number[i], caseSensitive)) return 1;
    }
    return 0;
}

int ValMatchStarEnds(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                     bool caseSensitive) {
    if (pattern == nullptr || number == nullptr || patternLength == 0) return 1;
    // rest is the pattern without its '*'. A leading '*' compares the last rest characters from
    // the end, otherwise the first rest characters: '*45' with '12345' checks 5 and 4 and matches;
    // '12*' with '1' fails on length.
    uint32_t rest = patternLength - 1;
    if (numberLength < rest) return 1;
    if (pattern[0] == '*') {
        for (uint32_t k = 1; k <= rest; ++k) {
            if (!CharMatches(pattern[patternLength - k], number[numberLength - k], caseSensitive)) return 1;
        }
        return 0;
    }
    for (uint32_t i = 0; i < rest; ++i) {
        if (!CharMatches(pattern[i], number[i], caseSensitive)) return 1;
    }
    return 0;
}

int ValMatchListItem(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                     bool caseSensitive) {
    // As in ValMatchNumber, plus a lone '_' that matches any non-empty all-digit number. A '*' or
    // '_' at either end goes to ValMatchStarOrRun; other patterns go to the fixed-length match,
    // where '^' stands for one digit.
    if (pattern == nullptr || number == nullptr) return 1;
    if (patternLength > 0 && pattern[0] == '#') return numberLength == 0 ? 0 : 1;
    if (patternLength == 1 && pattern[0] == '*') return 0;
    if (patternLength == 1 && pattern[0] == '_') return numberLength > 0 && AllDigits(number, numberLength) ? 0 : 1;
    if (patternLength == 0 || numberLength == 0) return patternLength == numberLength ? 0 : 1;
    char head = pattern[0];
    char tail = pattern[patternLength - 1];
    if (head == '*' || head == '_' || tail == '*' || tail == '_') {
        return ValMatchStarOrRun(pattern, number, patternLength, numberLength, caseSensitive);
    }
    return ValMatchDigitsFixed(pattern, number, patternLength, numberLength, caseSensitive);
}

int ValMatchDigitsFixed(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                        bool caseSensitive) {
    if (pattern == nullptr || number == nullptr || patternLength != numberLength) return 1;
    for (uint32_t i = 0; i < patternLength; ++i) {
        if (!ItemCharMatches(pattern[i], number[i], caseSensitive)) return 1;
    }
    return 0;
}

int ValMatchStarOrRun(const char* pattern, const char* number, uint32_t patternLength, uint32_t numberLength,
                      bool caseSensitive) {
    // uncovered counts the number characters that the '*' or '_' stands for, and '_' requires them
    // to be digits. '_99' with '12399': the suffix '99' matches and '123' is digits, so 0; with
    // '12a99', the 'a' gives 1.
    if (pattern == nullptr || number == nullptr || patternLength == 0) return 1;
    uint32_t rest = patternLength - 1;
    if (numberLength < rest) return 1;
    uint32_t uncovered = numberLength - rest;
    char head = pattern[0];
    char tail = pattern[patternLength - 1];
    if (head == '*' || head == '_') {
        for (uint32_t k = 1; k <= rest; ++k) {
            if (!ItemCharMatches(pattern[patternLength - k], number[numberLength - k], caseSensitive)) return 1;
        }
        return head == '_' && !AllDigits(number, uncovered) ? 1 : 0;
    }
    if (tail == '*' || tail == '_') {
        for (uint32_t i = 0; i < rest; ++i) {
            if (!ItemCharMatches(pattern[i], number[i], caseSensitive)) return 1;
        }
        return tail == '_' && !AllDigits(number + rest, uncovered) ? 1 : 0;
    }
    return 1;
}

bool ValMatchWildcardN(const char* text, uint32_t textLength, const char* pattern, uint32_t patternLength) {
    // An end '*' is a wildcard, but a '*' doubled beside it turns the rest into a literal,
    // compared ignoring case. '*' matches any non-empty text, '*ab*' finds 'ab' anywhere, '*ab'
    // tests the end, 'ab*' tests the start, '**ab' equals only '*ab', and with no star the texts
    // must be equal.
    if (text == nullptr || pattern == nullptr || textLength == 0 || patternLength == 0) return false;
    bool head = pattern[0] == '*';
    bool tail = pattern[patternLength - 1] == '*';
    if (patternLength == 1 && head) return true;
    if (head && tail) {
        if (patternLength == 2) return textLength == 1 && text[0] == '*';
        const char* middle = pattern + 1;
        uint32_t middleLength = patternLength - 2;
        if (pattern[1] == '*' && pattern[patternLength - 2] == '*') {
            return EqualsNoCase(text, textLength, middle, middleLength);
        }
        // Tries each start position that leaves room for the middle: '*bc*' in 'ABCD' matches at
        // 1.
        for (uint32_t at = 0; at + middleLength <= textLength; ++at) {
            if (CompareNoCaseN(text + at, middle, middleLength) == 0) return true;
        }
        return false;
    }
    if (head) {
        const char* rest = pattern + 1;
        uint32_t restLength = patternLength - 1;
        if (pattern[1] == '*') return EqualsNoCase(text, textLength, rest, restLength);
        return textLength >= restLength && CompareNoCaseN(text + textLength - restLength, rest, restLength) == 0;
    }
    if (tail) {
        uint32_t restLength = patternLength - 1;
        if (pattern[patternLength - 2] == '*') return EqualsNoCase(text, textLength, pattern, restLength);
        return textLength >= restLength && CompareNoCaseN(text, pattern, restLength) == 0;
    }
    return EqualsNoCase(text, textLength, pattern, patternLength);
}

bool ValMatchWildcard(const char* text, const char* pattern) {
    if (text == nullptr || pattern == nullptr) return false;
    return ValMatchWildcardN(text, static_cast<uint32_t>(std::strlen(text)), pattern,
                             static_cast<uint32_t>(std::strlen(pattern)));
}

// ---- overlap of number patterns ----

int ValComparePatterns(const char* a, const char* b) {
    // ('123', '123*') gives 1, ('123*', '123') gives 2, ('12', '123*') gives -1; case is ignored.
    if (a == nullptr || b == nullptr) return -1;
    size_t la = std::strlen(a);
    size_t lb = std::strlen(b);
    if (la == lb && CompareNoCaseN(a, b, la) == 0) return 0;
    if (lb == la + 1 && b[la] == '*' && CompareNoCaseN(a, b, la) == 0) return 1;
    if (la == lb + 1 && a[lb] == '*' && CompareNoCaseN(a, b, lb) == 0) return 2;
    return -1;
}

int ValComparePatternsTail(const char* a, const char* b) {
    // all spans the longer text and its terminator, which makes a full comparison. An end '*' or
    // '_' limits the comparison to the prefix before that mark: '12*' with '1234*' or with '1234'
    // compares '12' and gives 0. An empty text gives 0 only against another empty text.
    if (a == nullptr || b == nullptr) return -1;
    size_t la = std::strlen(a);
    size_t lb = std::strlen(b);
    size_t all = (la > lb ? la : lb) + 1;
    if (la == 0 || lb == 0) return CompareNoCaseN(a, b, all);
    char ea = a[la - 1];
    char eb = b[lb - 1];
    size_t shorter = la < lb ? la : lb;
    if (ea == '*' && eb == '*') return CompareNoCaseN(a, b, shorter - 1);
    if (ea == '_' && eb == '_') return CompareNoCaseN(a, b, shorter - 1);
    if (ea == '*') return CompareNoCaseN(a, b, la - 1);
    if (eb == '*') return CompareNoCaseN(a, b, lb - 1);
    if (ea == '_') return CompareNoCaseN(a, b, la - 1);
    if (eb == '_') return CompareNoCaseN(a, b, lb - 1);
    const char kTails[] = {'?', '^'};
    for (char w : kTails) {
        if (ea == w && eb != w) {
            if (la == lb) return CompareNoCaseN(a, b, static_cast<size_t>(std::strchr(a, w) - a));
            return CompareNoCaseN(a, b, all);
        }
        if (eb == w && ea != w) {
            if (la == lb) return CompareNoCaseN(a, b, static_cast<size_t>(std::strchr(b, w) - b));
            return CompareNoCaseN(a, b, all);
        }
    }
    // Otherwise, including when both end in the same '?' or '^', the texts must be equal ignoring
    // case.
    return CompareNoCaseN(a, b, all);
}
