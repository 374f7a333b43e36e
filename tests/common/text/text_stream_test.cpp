/*
 * Specifies cTextStream, which appends to a caller's fixed buffer. Bind sets the buffer and its
 * capacity. Each Append writes as many bytes as fit, and sets an overflow flag if any are dropped;
 * the flag stays set until Clear. Finish writes a terminating NUL and returns the text. Appends
 * return the stream, so they chain.
 */
#include "common/text/text_stream.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace {

std::string Render(const std::function<void(cTextStream&)>& fill, uint32_t capacity = 128)
{
    // The buffer is filled with 0x7F rather than zero, so the text ends early only where Finish
    // wrote the NUL.
    std::string buf(capacity, '\x7f');
    cTextStream ts;
    ts.Bind(buf.data(), capacity);
    fill(ts);
    return std::string(ts.Finish());
}

TEST(TextStream, CutsAtCapacityAndKeepsOverflow)
{
    char buf[4];
    cTextStream ts;
    ts.Bind(buf, sizeof buf).AppendText("hello");
    // All four bytes are used before the overflow is flagged.
    EXPECT_EQ(ts.GetLength(), 4u);
    EXPECT_EQ(std::memcmp(buf, "hell", 4), 0);
    EXPECT_TRUE(ts.IsOverflowed());
    // Finish needs a byte for the NUL, so it overwrites the last kept character: "hell" becomes
    // "hel".
    EXPECT_STREQ(ts.Finish(), "hel");
    ts.AppendText("");
    // The overflow flag stays set even after an append that adds nothing.
    EXPECT_TRUE(ts.IsOverflowed());
    ts.Clear();
    EXPECT_FALSE(ts.IsOverflowed());
    EXPECT_STREQ(ts.Finish(), "");
}

TEST(TextStream, FinishCutsLastByteWhenFull)
{
    char buf[6];
    cTextStream ts;
    // Six bytes hold the 5 characters plus the NUL, so there is no overflow.
    ts.Bind(buf, sizeof buf).AppendText("hello");
    EXPECT_STREQ(ts.Finish(), "hello");
    EXPECT_FALSE(ts.IsOverflowed());

    char exact[5];
    ts.Bind(exact, sizeof exact).AppendText("hello");
    EXPECT_FALSE(ts.IsOverflowed());
    // The append fits exactly, but Finish puts the NUL over the 'o' and only then reports
    // overflow.
    EXPECT_STREQ(ts.Finish(), "hell");
    EXPECT_TRUE(ts.IsOverflowed());
}

TEST(TextStream, UnboundAcceptsNothing)
{
    cTextStream ts;
    // An unbound stream still finishes as an empty string.
    EXPECT_STREQ(ts.Finish(), "");
    EXPECT_FALSE(ts.IsOverflowed());
    ts.AppendBytes("x", 0);
    EXPECT_FALSE(ts.IsOverflowed());
    // A zero-length append is harmless, but any real byte sets overflow, and the length stays 0.
    ts.AppendChar('x');
    EXPECT_TRUE(ts.IsOverflowed());
    EXPECT_EQ(ts.GetLength(), 0u);
}

TEST(TextStream, PaddingStopsAtCapacity)
{
    char buf[4];
    cTextStream ts;
    // Right alignment writes the padding first, so the four spaces fill the buffer before "ab" is
    // reached.
    ts.Bind(buf, sizeof buf).AppendTextWidth("ab", 10);
    EXPECT_TRUE(ts.IsOverflowed());
    EXPECT_EQ(std::memcmp(buf, "    ", 4), 0);
}

struct NumberCase {
    const char* name;
    std::function<void(cTextStream&)> fill;
    const char* expected;
};

TEST(TextStream, NumberAndWidthRules)
{
    // In the Format calls, the second argument is the width and the third is the minimum digit
    // count; a minus sign stands outside the digits. A negative width left-aligns, and a width
    // shorter than the text cuts it to its leading characters. A 40-digit request is held to 32
    // digits, or 16 for hex64, and for -1 the expected text carries no minus sign. Bytes that are
    // not printable, including high bytes, become '.'. A newline is CR LF.
    const NumberCase cases[] = {
        {"uint w2 d2", [](cTextStream& t) { t.AppendUIntFormat(7, 2, 2); }, "07"},
        {"int -5 d3", [](cTextStream& t) { t.AppendIntFormat(-5, 0, 3); }, "-005"},
        {"int -42 w5", [](cTextStream& t) { t.AppendIntWidth(-42, 5); }, "  -42"},
        {"text w5", [](cTextStream& t) { t.AppendTextWidth("abc", 5); }, "  abc"},
        {"text w-5", [](cTextStream& t) { t.AppendTextWidth("abc", -5); }, "abc  "},
        {"text cut", [](cTextStream& t) { t.AppendTextWidth("abcdef", -4); }, "abcd"},
        {"uint cut", [](cTextStream& t) { t.AppendUIntWidth(12345, 3); }, "123"},
        {"uint cut left", [](cTextStream& t) { t.AppendUIntWidth(12345, -3); }, "123"},
        {"hex", [](cTextStream& t) { t.AppendHex(255); }, "FF"},
        {"hex d4", [](cTextStream& t) { t.AppendHexFormat(10, 0, 4); }, "000A"},
        {"zero d0", [](cTextStream& t) { t.AppendUIntFormat(0, 0, 0); }, ""},
        {"zero", [](cTextStream& t) { t.AppendUInt(0); }, "0"},
        {"int min", [](cTextStream& t) { t.AppendInt(INT32_MIN); }, "-2147483648"},
        {"int64 min", [](cTextStream& t) { t.AppendInt64(INT64_MIN); }, "-9223372036854775808"},
        {"uint64 max", [](cTextStream& t) { t.AppendUInt64(UINT64_MAX); }, "18446744073709551615"},
        {"hex64 max", [](cTextStream& t) { t.AppendHex64(UINT64_MAX); }, "FFFFFFFFFFFFFFFF"},
        {"int64 w-6", [](cTextStream& t) { t.AppendInt64Width(-12, -6); }, "-12   "},
        {"wide fill", [](cTextStream& t) { t.AppendIntFormat(-1, 0, 40); },
         "00000000000000000000000000000001"},
        {"wide fill 64", [](cTextStream& t) { t.AppendHex64Format(1, 0, 40); }, "0000000000000001"},
        {"printable", [](cTextStream& t) { t.AppendPrintable("a b\x01"); }, "a.b."},
        {"printable hi", [](cTextStream& t) { t.AppendPrintableWidth("\xe9x", 3); }, " .x"},
        {"chain", [](cTextStream& t) { t.AppendText("n=").AppendUInt(3).AppendNewline(); }, "n=3\r\n"},
        {"repeat", [](cTextStream& t) { t.AppendRepeat('-', 3).AppendSpaces(2); }, "---  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Render(c.fill), c.expected) << c.name;
}

} // namespace
