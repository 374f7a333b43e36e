#include "common/text/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The test name gives the rule: only ASCII letters fold.
TEST(TextUtils, CompareNoCaseFoldsOnlyAsciiLetters)
{
    EXPECT_EQ(TxtCompareNoCase("Inside", "INSIDE"), 0);
    EXPECT_LT(TxtCompareNoCase("abc", "abd"), 0);
    EXPECT_GT(TxtCompareNoCase("ab", "a"), 0);
    // High bytes are never folded, so 0xE9 and 0xC9 stay different.
    EXPECT_NE(TxtCompareNoCase("\xE9", "\xC9"), 0);
    // A null argument makes the equality false.
    EXPECT_FALSE(TxtEqualNoCase(nullptr, "a"));
}

// Folded to lower case, the bytes between 'Z' and 'a' sort before every letter.
TEST(TextUtils, CompareLowerFoldPutsUnderscoreBeforeLetters)
{
    EXPECT_EQ(TxtCompareLowerFold("Inside", "INSIDE"), 0);
    // '_' (0x5F) lies between 'Z' and 'a', so lower-case folding puts "A_B" before "AAB".
    EXPECT_LT(TxtCompareLowerFold("A_B", "AAB"), 0);
    // '[' (0x5B) is below '_', so "a[b" sorts first.
    EXPECT_LT(TxtCompareLowerFold("a[b", "A_B"), 0);
    EXPECT_GT(TxtCompareLowerFold("Z", "_"), 0);
    EXPECT_GT(TxtCompareLowerFold("ab", "A"), 0);
    // Bytes compare as unsigned, so 0xE9 sorts above 'z'.
    EXPECT_GT(TxtCompareLowerFold("\xE9", "z"), 0);
}

// A field's text ends at its first NUL or at its size, whichever comes first.
TEST(TextUtils, FieldEqualNoCaseStopsAtTheFieldEnd)
{
    const char full[4] = {'A', 'b', 'C', 'd'};  // no NUL inside the field
    EXPECT_TRUE(TxtFieldEqualNoCase(full, 4, "abcD"));
    EXPECT_TRUE(TxtFieldEqualNoCase(full, 3, "ABC"));
    // With a field size of 3, the text must end where the field does, so "ABCD" does not match.
    EXPECT_FALSE(TxtFieldEqualNoCase(full, 3, "ABCD"));
    EXPECT_FALSE(TxtFieldEqualNoCase(full, 4, "ABC"));
    const char shortField[8] = "u1";
    EXPECT_TRUE(TxtFieldEqualNoCase(shortField, 8, "U1"));
    // Longer, shorter and empty texts all fail against the two-character field "u1".
    EXPECT_FALSE(TxtFieldEqualNoCase(shortField, 8, "u10"));
    EXPECT_FALSE(TxtFieldEqualNoCase(shortField, 8, "u"));
    EXPECT_FALSE(TxtFieldEqualNoCase(shortField, 8, ""));
    EXPECT_FALSE(TxtFieldEqualNoCase("\xE9", 1, "\xC9"));
    // A null field or a null text is never equal.
    EXPECT_FALSE(TxtFieldEqualNoCase(nullptr, 8, "u1"));
    EXPECT_FALSE(TxtFieldEqualNoCase(shortField, 8, nullptr));
}

TEST(TextUtils, FindFunctions)
{
    const char text[] = "Hello World hello";
    EXPECT_EQ(TxtFindNoCase(text, "WORLD"), text + 6);
    // TxtFindBytes is case-sensitive, so it skips "Hello" and finds the lower-case copy at 12. The
    // no-case search stops at 0.
    EXPECT_EQ(TxtFindBytes(text, sizeof text - 1, "hello", 5), text + 12);
    EXPECT_EQ(TxtFindBytesNoCase(text, sizeof text - 1, "hello", 5), text);
    EXPECT_EQ(TxtFindBytes(text, 4, "Hello", 5), nullptr);  // never past the area

    const char words[] = "ab_x ab abc";
    // "ab" at 0 is followed by '_', which counts as part of the word, and "abc" is longer. So the
    // first whole word is at 5.
    EXPECT_EQ(TxtFindWord(words, sizeof words - 1, "ab", 2), words + 5);
    EXPECT_EQ(TxtFindWordNoCase(words, sizeof words - 1, "AB", 2), words + 5);
    EXPECT_EQ(TxtFindWord(words, sizeof words - 1, "x", 1), nullptr);  // preceded by '_'
    // An area of 7 bytes ends right after the match, and that end counts as a word boundary.
    EXPECT_EQ(TxtFindWord(words, 7, "ab", 2), words + 5);
}

TEST(TextUtils, ReplaceStopsBeforeTheOutputIsFull)
{
    char out[16];
    EXPECT_TRUE(TxtReplace("a-b-c", "-", "--", out, sizeof out));
    EXPECT_STREQ(out, "a--b--c");
    EXPECT_TRUE(TxtReplaceNoCase("Port PORT", "port", "P", out, sizeof out));
    EXPECT_STREQ(out, "P P");
    EXPECT_TRUE(TxtReplace("abc", "x", "y", out, 4));  // exactly fits with its NUL
    EXPECT_STREQ(out, "abc");
    // "abcd" plus its NUL needs 5 bytes.
    EXPECT_FALSE(TxtReplace("abcd", "x", "y", out, 4));
    // An empty search text is refused.
    EXPECT_FALSE(TxtReplace("abc", "", "y", out, sizeof out));
}

TEST(TextUtils, QuotesAndBlanks)
{
    struct Case {
        const char* in;
        uint32_t size;
        const char* unquoted;
    };
    // Only a matching pair of outer quotes is removed; a lone quote or only a trailing quote
    // stays. A size of 4 keeps 3 characters plus the NUL, and out[size] must still be 'Z', so
    // nothing is written past the size.
    const Case cases[] = {
        {"\"abc\"", 16, "abc"}, {"\"", 16, "\""}, {"", 16, ""}, {"abc\"", 16, "abc\""}, {"\"abcdef\"", 4, "abc"},
        {"abcdef", 3, "ab"},
    };
    for (const Case& c : cases) {
        char out[17];
        std::memset(out, 'Z', sizeof out);
        EXPECT_TRUE(TxtUnquote(c.in, out, c.size)) << c.in;
        EXPECT_STREQ(out, c.unquoted) << c.in;
        EXPECT_EQ(out[c.size], 'Z') << c.in;
    }
    char out[8];
    // A size of 0 fails.
    EXPECT_FALSE(TxtUnquote("a", out, 0));
    // Unlike TxtUnquote, this drops a leading quote with no closing one, and a lone quote leaves
    // an empty string.
    TxtStripQuotes("\"ab", out, sizeof out);
    EXPECT_STREQ(out, "ab");
    TxtStripQuotes("\"", out, sizeof out);
    EXPECT_STREQ(out, "");
    // Spaces are removed but the tab stays, and the result is cut to 4 characters plus the NUL.
    TxtRemoveBlanks(" a b\tc  d e", out, 5);
    EXPECT_STREQ(out, "ab\tc");
}

}  // namespace
