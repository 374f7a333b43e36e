/*
 * Checks the text formatters that append to a cTextStream: dates and times, UTC offsets, IPv4,
 * IPv6 and MAC addresses, centred and ruled titles, masks, counted strings and digit grouping. It
 * also checks the Fmt* writers, which fill a caller's char buffer and report whether the text
 * fitted. Render binds a stream to a fixed buffer, lets a lambda append to it and returns the
 * finished text, so each case compares the whole output.
 */
#include "common/text/formatting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

std::string Render(const std::function<void(cTextStream&)>& fill, uint32_t capacity = 128)
{
    // One static buffer is reused by every call. The capacity passed in must stay within its 256
    // bytes.
    static char buf[256];
    cTextStream ts;
    ts.Bind(buf, capacity);
    fill(ts);
    // The finished text is copied into the returned string before the next Render reuses the
    // buffer.
    return ts.Finish();
}

TEST(Formatting, DatesAndTimes)
{
    // The fields run from small to large, as the expected texts show: a leading 0, then second 5,
    // minute 4, hour 3, day 2, month 1 and year 2024.
    cDateTime dt{0, 5, 4, 3, 2, 1, 2024};
    // The slash form puts the day first. With a null separator, date and time are split by one
    // space.
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendDateTimeRec(ts, &dt, nullptr); }), "02/01/2024 03:04:05");
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendIsoDateTimeRec(ts, &dt, "T"); }), "2024-01-02T03:04:05");
    const uint8_t west[3] = {255, 5, 30};
    // A first byte of 255 marks a westward offset, so {255, 5, 30} prints -05:30. This form puts
    // two spaces between date and time.
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendIsoDateTimeTz(ts, &dt, west); }), "2024-01-02  03:04:05 -05:30");
    // Each field is cut to its width, keeping the leading digits: day 123 becomes 12 and year
    // 12345 becomes 1234.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendDate(ts, 123, 1, 12345); }), "12/01/1234");
    // The ISO year is zero-padded to four digits.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendIsoDate(ts, 999, 12, 31); }), "0999-12-31");
}

TEST(Formatting, Offsets)
{
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Seconds are truncated to whole minutes, so 59 gives +00:00 and -59 keeps its sign as -00:00.
    // Only exactly 0 prints Z, and -19800 s is -5.5 h.
    const Case cases[] = {{0, "Z"}, {3600, "+01:00"}, {-19800, "-05:30"}, {59, "+00:00"}, {-59, "-00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendUtcOffset(ts, c.seconds); }), c.text) << c.seconds;
    const uint8_t east[3] = {1, 1, 0};
    // A first byte of 1 is eastward. This variant prefixes the offset with "UTC".
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendUtcTzOffset(ts, east); }), "UTC+01:00");
    const uint8_t zeroSign[3] = {0, 2, 0};
    // A first byte of 0 also prints a plus sign.
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendTzOffset(ts, zeroSign); }), "+02:00");
}

TEST(Formatting, Addresses)
{
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendIPv4(ts, 0x0A000001, 0); }), "10.0.0.1");
    // A last argument of 1 pads every octet to three digits.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendIPv4(ts, 0x0A000001, 1); }), "010.000.000.001");
    const uint8_t net[4] = {192, 168, 1, 2};
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendIPv4Bytes(ts, net, 0); }), "192.168.1.2");
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendIPv4Pair(ts, 1, 0xFFFFFFFF, 0); }), "0.0.0.1:255.255.255.255");
    // The prefix form pads the octets, and writes the mask as a two-digit prefix length:
    // 0xFF000000 gives /08.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendIPv4Prefix(ts, 0x0A000000, 0xFF000000); }), "010.000.000.000/08");
    const uint8_t v6[16] = {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0A, 0xBC, 0, 1};
    // Each 16-bit group is printed in upper-case hex without leading zeros, and runs of zero
    // groups are not shortened.
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendIPv6(ts, v6); }), "FE80:0:0:0:0:0:ABC:1");

    const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    struct Case {
        int32_t width;
        const char* text;
    };
    // The address is 17 characters. A width of 20 adds three spaces on the left, and -20 adds them
    // on the right. The widths 0, 17, -17 and 5 add nothing and never cut the address.
    const Case cases[] = {{0, "00-1A-2B-3C-4D-5E"},    {17, "00-1A-2B-3C-4D-5E"},    {-17, "00-1A-2B-3C-4D-5E"},
                          {20, "   00-1A-2B-3C-4D-5E"}, {-20, "00-1A-2B-3C-4D-5E   "}, {5, "00-1A-2B-3C-4D-5E"}};
    for (const Case& c : cases)
        EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendMac(ts, mac, c.width); }), c.text) << c.width;
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendHexPair(ts, 10, 255); }), "0A,FF");
}

TEST(Formatting, LayoutHelpers)
{
    // Of the 5 spare cells, 2 go before the text and 3 after. A text longer than the width is cut
    // to the width.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendCentered(ts, "abc", 8, '-'); }), "--abc---");
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendCentered(ts, "abcdef", 4, '-'); }), "abcd");
    // The layout is 3 rule characters, a space, "T", a space, then rule characters up to width 12.
    // That is 3 + 1 + 1 + 1 = 6 characters, leaving 6 '='.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendRuledTitle(ts, "T", '=', 3, 12); }), "=== T ======");
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendRuledTitle(ts, "T", '=', 3, 12); }).size(), 12u);
    // A first argument of 1 writes '*' characters, and 0 writes spaces, 2 of them in the next
    // line.
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendMaskChars(ts, 1, 3); }), "***");
    EXPECT_EQ(Render([](cTextStream& ts) { TxtAppendMaskChars(ts, 0, 2); }), "  ");
    const uint8_t counted[] = {2, 'h', 'i', 'x'};
    // The first byte is the length, so only "hi" is written and the trailing 'x' is ignored.
    EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendCounted(ts, counted); }), "hi");
}

TEST(Formatting, GroupedNumbers)
{
    struct Case {
        uint64_t value;
        int dot;
        const char* text;
    };
    // A dot argument of 1 switches the group separator to '.'. UINT64_MAX checks grouping over all
    // 20 digits.
    const Case cases[] = {{1234567, 0, "1,234,567"}, {1234567, 1, "1.234.567"}, {999, 0, "999"}, {0, 0, "0"},
                          {123456, 0, "123,456"},    {18446744073709551615ull, 0, "18,446,744,073,709,551,615"}};
    for (const Case& c : cases)
        EXPECT_EQ(Render([&](cTextStream& ts) { TxtAppendGroupedUInt64(ts, c.value, c.dot); }), c.text);

    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    // "1,234" needs 6 bytes with its NUL. With 5 the call fails and leaves the buffer untouched.
    EXPECT_FALSE(FmtGroupedUInt(1234, buf, 5, 0));
    EXPECT_EQ(buf[0], 'x');
    EXPECT_TRUE(FmtGroupedUInt(1234, buf, 6, 0));
    EXPECT_STREQ(buf, "1,234");
    EXPECT_TRUE(FmtGroupedUInt(4294967295u, buf, sizeof buf, 1));
    EXPECT_STREQ(buf, "4.294.967.295");
    // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    EXPECT_TRUE(FmtGroupedInt(-2147483647 - 1, buf, sizeof buf, 0));
    EXPECT_STREQ(buf, "-2,147,483,648");
    // "-1,234" needs 7 bytes. With 6 the call returns false, and the buffer is expected to hold
    // the digits without the sign.
    EXPECT_FALSE(FmtGroupedInt(-1234, buf, 6, 0));
    EXPECT_STREQ(buf, "1,234");
    EXPECT_TRUE(FmtGroupedInt(-1234, buf, 7, 0));
    EXPECT_STREQ(buf, "-1,234");
    // A negative size is refused.
    EXPECT_FALSE(FmtGroupedUInt(1, buf, -1, 0));
}

TEST(Formatting, BufferWriters)
{
    char buf[32];
    EXPECT_STREQ(FmtIPv4(0xC0A80101, buf, sizeof buf, 0), "192.168.1.1");
    // Eight bytes hold 7 characters plus the NUL, so the text stops at "192.168".
    EXPECT_STREQ(FmtIPv4(0xC0A80101, buf, 8, 0), "192.168");  // cut at the buffer
    EXPECT_EQ(FmtIPv4(1, nullptr, 8, 0), nullptr);
    // The padded form takes no size, and returns the 15 characters written before the NUL.
    EXPECT_EQ(FmtIPv4Padded(0xC0A80101, buf), 15u);
    EXPECT_STREQ(buf, "192.168.001.001");

    const uint8_t mac[6] = {1, 2, 3, 0xAB, 0xCD, 0xEF};
    std::memset(buf, 'x', sizeof buf);
    // Seventeen bytes leave no room for the NUL after 17 characters, so nothing is written.
    FmtMac(mac, buf, 17);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_STREQ(FmtMac(mac, buf, 18), "01-02-03-AB-CD-EF");

    // 2048 KiB steps up to 2 MiB, while 1024 KiB stays in KiB.
    EXPECT_STREQ(FmtSizeText(0, 2048, buf, sizeof buf), "2 MiB");
    EXPECT_STREQ(FmtSizeText(0, 1024, buf, sizeof buf), "1024 KiB");
    // A first argument of -1 prints the KiB count in bytes: 3 * 1024 = 3072. For 0xFFFFFFFF, the
    // product 4398046510080 needs 64 bits.
    EXPECT_STREQ(FmtSizeText(-1, 3, buf, sizeof buf), "3072 bytes");
    EXPECT_STREQ(FmtSizeText(-1, 0xFFFFFFFFu, buf, sizeof buf), "4398046510080 bytes");
    // Four bytes keep 3 characters of "5 KiB", giving "5 K".
    EXPECT_STREQ(FmtSizeText(0, 5, buf, 4), "5 K");
}

}  // namespace
