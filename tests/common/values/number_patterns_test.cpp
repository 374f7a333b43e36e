/*
 * Drives the number and text pattern checks, quoted tag parsing, the pattern matchers, wildcard
 * text matching and pattern comparison from case tables. Each row names the expected answer of
 * every function called on it, and a failing row reports its text through the streamed message.
 * The matchers answer 0 for a match, and ValComparePatternsTail answers 0 when two patterns
 * overlap.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/number_patterns.h"

namespace {

// Most functions under test take an explicit length, and this supplies strlen of the literal.
uint32_t Len(const char* s) { return static_cast<uint32_t>(std::strlen(s)); }

TEST(NumberPatterns, Checks) {
    // One row holds the text and the expected answers of four checks: the number pattern check,
    // the dial check with the extended flag off and then on, and the wildcard check with both
    // flags off.
    struct Case {
        const char* text;
        bool numberPattern;
        bool dialPlain;
        bool dialExtended;
        bool wildcard;
    } const cases[] = {
        {"12?4", true, true, true, false},
        {"*123", true, false, false, false},
        {"123*", true, true, true, true},
        {"1*23", false, false, false, false},
        {"*12*", false, false, false, false},
        {"#", true, true, true, true},
        {"#1", false, false, false, false},
        {"0C12?", false, true, true, false},
        {"12_", false, false, true, false},
        {"1_2", false, false, false, false},
        {"12^^", false, false, true, false},
        {"0123??", true, true, true, true},
        {"01?2", true, true, true, false},
        {"0123*", true, true, true, true},
    };
    // The rows allow '*' only at the start or end and '#' only alone. 'C' passes the dial checks
    // but not the number pattern check. '_' and '^' pass only with the extended flag, as "12_" and
    // "12^^" show.
    for (const Case& c : cases) {
        EXPECT_EQ(ValIsNumberPattern(c.text, Len(c.text)), c.numberPattern) << c.text;
        EXPECT_EQ(ValIsDialPatternN(c.text, Len(c.text), false), c.dialPlain) << c.text;
        EXPECT_EQ(ValIsDialPatternN(c.text, Len(c.text), true), c.dialExtended) << c.text;
        EXPECT_EQ(ValIsNumberWildcard(c.text, false, false), c.wildcard) << c.text;
    }
    // A run of 21 digits is refused even though it holds no special character.
    EXPECT_FALSE(ValIsNumberWildcard(std::string(21, '1').c_str(), false, false));
    // With its third argument true, the wildcard check also admits '^' and '_'.
    EXPECT_TRUE(ValIsNumberWildcard("12?^", false, true));
    EXPECT_TRUE(ValIsNumberWildcard("_", false, true));
    EXPECT_FALSE(ValIsNumberWildcard("_", false, false));
    EXPECT_FALSE(ValIsNumberPattern(nullptr, 0));
    // Text patterns refuse '#' and the no-wild check refuses '?'. A quoted text pattern may end in
    // '*' but not start with it.
    EXPECT_TRUE(ValIsTextPattern("ab*", 3));
    EXPECT_FALSE(ValIsTextPattern("a#", 2));
    EXPECT_FALSE(ValIsTextNoWild("a?", 2));
    EXPECT_FALSE(ValIsQuotedTextPattern("*ab"));
    EXPECT_FALSE(ValIsQuotedTextPattern("a$b"));
    EXPECT_TRUE(ValIsQuotedTextPattern("ab*"));
}

TEST(NumberPatterns, Tags) {
    struct Case {
        const char* body;  // text from the opening quote
        bool basic;
        bool extended;
    } const cases[] = {
        {"'CDI'", true, true},     {"'RDI'", false, false},  {"'rdi'", false, false},
        {"'CG'", false, false},    {"'CGI.X1'", false, false}, {"'CGI.L12'", true, true},
        {"'RGI.S12'", true, true}, {"'sdi.l'", true, false}, {"''12''", false, true},
        {"''123.CD'.L1'", false, true}, {"''1234.CG''", false, false}, {"''1234CG''", false, true}, {"'CGI", false, false},
    };
    // ValParseTag reads only the basic forms, while ValParseTagExt also takes doubled-quote forms
    // such as "''12''". On success pos is left on the closing quote, the last character: 4 for
    // "'CDI'".
    for (const Case& c : cases) {
        uint32_t pos = 0;
        EXPECT_EQ(ValParseTag(c.body, pos), c.basic) << c.body;
        if (c.basic) {
            EXPECT_EQ(pos, Len(c.body) - 1) << c.body;
        }
        pos = 0;
        EXPECT_EQ(ValParseTagExt(c.body, pos), c.extended) << c.body;
        if (c.extended) {
            EXPECT_EQ(pos, Len(c.body) - 1) << c.body;
        }
    }
    EXPECT_TRUE(ValIsDialStringTags("12'CGI'34c", false));
    EXPECT_FALSE(ValIsDialStringTags("12'XGI'", false));
    EXPECT_TRUE(ValIsDialStringTags("#", false));
    EXPECT_FALSE(ValIsDialStringTags("", false));
    EXPECT_TRUE(ValIsTextTags("ab'CGI'x", false));
    EXPECT_FALSE(ValIsTextTags("a?b", false));
    // ValNormDialStringTags upper-cases the tag body in place, so it needs a writable array rather
    // than a literal.
    char text[] = "1'cgi.l1'2";
    EXPECT_TRUE(ValNormDialStringTags(text, false));
    EXPECT_STREQ(text, "1'CGI.L1'2");
}

TEST(NumberPatterns, Matchers) {
    struct Case {
        const char* pattern;
        const char* number;
        // In these rows the two matchers differ only where the pattern has '^' or '_'. There the
        // list-item matcher accepts digits, with '_' covering several, as "_34" against "9934"
        // shows, while both matchers refuse a letter.
        int number_match;
        int item_match;
    } const cases[] = {
        {"12?4", "1234", 0, 0}, {"12?4", "12?4", 0, 0}, {"*34", "1234", 0, 0}, {"*34", "34", 0, 0},
        {"*34", "4", 1, 1},     {"12*", "12", 0, 0},     {"12*", "125", 0, 0}, {"#", "", 0, 0},
        {"#", "1", 1, 1},       {"*", "", 0, 0},         {"12^4", "1234", 1, 0}, {"12^4", "12A4", 1, 1},
        {"_34", "934", 1, 0},   {"_34", "9934", 1, 0},   {"_34", "A34", 1, 1}, {"12_", "1299", 1, 0},
        {"12_", "12A", 1, 1},   {"ab", "AB", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValMatchNumber(c.pattern, c.number, Len(c.pattern), Len(c.number), false), c.number_match)
            << c.pattern << " " << c.number;
        EXPECT_EQ(ValMatchListItem(c.pattern, c.number, Len(c.pattern), Len(c.number), false), c.item_match)
            << c.pattern << " " << c.number;
    }
    // With the last argument true, "ab" no longer matches "AB".
    EXPECT_EQ(ValMatchNumber("ab", "AB", 2, 2, true), 1);
    EXPECT_EQ(ValMatchListItem("_", "123", 1, 3, false), 0);
    EXPECT_EQ(ValMatchListItem("_", "12a", 1, 3, false), 1);
}

TEST(NumberPatterns, TextWildcard) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } const cases[] = {
        {"*ABC*", "xabcx", true}, {"abc*", "ABCDEF", true}, {"*def", "abcdef", true}, {"abc", "ABC", true},
        {"abc", "abcd", false},   {"**abc", "*abc", true},  {"**abc", "xabc", false}, {"abc**", "abc*", true},
        {"**", "*", true},        {"**", "a", false},       {"*", "anything", true},  {"***x***", "**x**", true},
    };
    // ValMatchWildcard takes the text first. In the pattern a doubled '*' matches a literal '*',
    // so "**abc" matches "*abc" but not "xabc", while a single '*' matches any run.
    for (const Case& c : cases) EXPECT_EQ(ValMatchWildcard(c.text, c.pattern), c.match) << c.pattern << " " << c.text;
    // An empty text matches nothing, not even "*".
    EXPECT_FALSE(ValMatchWildcard("", "*"));
}

TEST(NumberPatterns, Overlap) {
    // ValComparePatterns answers 1 for "12" against "12*", 2 for the reverse order, -1 for "12*"
    // against "13*" and 0 for equal texts.
    EXPECT_EQ(ValComparePatterns("12", "12*"), 1);
    EXPECT_EQ(ValComparePatterns("12*", "12"), 2);
    EXPECT_EQ(ValComparePatterns("12*", "13*"), -1);
    EXPECT_EQ(ValComparePatterns("12", "12"), 0);
    struct Case {
        const char* a;
        const char* b;
        bool overlap;
    } const cases[] = {
        {"12*", "1234", true}, {"123*", "12*", true}, {"12??", "1234", true}, {"1234", "12??", true},
        {"12??", "12345", false}, {"12_", "13", false}, {"12_", "12_", true}, {"12^^", "1299", true},
        {"12", "13", false}, {"ab", "AB", true},
    };
    for (const Case& c : cases) EXPECT_EQ(ValComparePatternsTail(c.a, c.b) == 0, c.overlap) << c.a << " " << c.b;
}

}  // namespace
