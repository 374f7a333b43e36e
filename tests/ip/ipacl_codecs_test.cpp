// Text forms of the access-list time windows and rule types, and the
// any-flags word of a rule.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/schedule.h"
#include "confdb/tables/rows_ip_ports.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Parses the text and formats it straight back with the last argument false. A nonzero parse
// result comes back as "error " plus that number, so one case table compares both outcomes as
// plain strings.
std::string RoundTrip(const char* text) {
    cDayTimeRange range{};
    const int code = IpParseDayTimeRange(text, &range);
    if (code != 0) return "error " + std::to_string(code);
    char buffer[64] = {};
    return IpFormatDayTimeRange(range, buffer, false);
}

TEST(IpAclCodecs, TimeWindows) {
    // Accepted input is normalized: times get two digits, days become upper case, a repeated day
    // is dropped and a gapless set is shown as a run ("TU+MO+TU" becomes "MO-TU"). "*" and "all"
    // widen to ALL over the whole day, and a window with no days is shown as "#". Backward runs, a
    // run joined with '+', missing or trailing text, a wrong separator, an unknown day and nine
    // day tokens all fail with 14.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"MO+WE+FR,8:0-9:5", "MO+WE+FR,08:00-09:05"},
        {"mo-fr,08:00-18:00", "MO-FR,08:00-18:00"},
        {"TU+MO+TU,22:00-06:00", "MO-TU,22:00-06:00"},
        {"SA,00:00-23:59", "SA,00:00-23:59"},
        {"*", "ALL,00:00-23:59"},
        {"all", "ALL,00:00-23:59"},
        {"#", "#"},
        {"NONE,01:00-02:00", "#"},
        {"FR-MO,08:00-18:00", "error 14"},
        {"SU-MO,08:00-18:00", "error 14"},
        {"MO-WE+FR,08:00-18:00", "error 14"},
        {"MO,08:00", "error 14"},
        {"MO,08:00-09:00x", "error 14"},
        {"MO;08:00-09:00", "error 14"},
        {"XX,08:00-09:00", "error 14"},
        {"MO+TU+WE+TH+FR+SA+SU+MO+TU,08:00-09:00", "error 14"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundTrip(c.text), c.shown) << c.text;
    cDayTimeRange range{};
    EXPECT_EQ(IpParseDayTimeRange(nullptr, &range), 17);
    char buffer[64] = {};
    // With the last argument true, the full window collapses to "*": days 127, minutes 0 to 1439
    // (23*60+59). RoundTrip passes false and gets "ALL,00:00-23:59" for the same window.
    EXPECT_STREQ(IpFormatDayTimeRange(cDayTimeRange{127, 0, 1439}, buffer, true), "*");
}

// Days never wrap from Sunday to Monday, so 64|1 is the list MO+SU while 64|32 is the run SA-SU.
// IpWeekdaysAreRun needs a gapless set such as 2|4|8 (TU to TH) that lacks bit 128.
TEST(IpAclCodecs, WeekdaySets) {
    char buffer[32] = {};
    EXPECT_STREQ(IpFormatWeekdays(0, buffer, sizeof buffer), "NONE");
    EXPECT_STREQ(IpFormatWeekdays(127, buffer, sizeof buffer), "ALL");
    EXPECT_STREQ(IpFormatWeekdays(16, buffer, sizeof buffer), "FR");
    EXPECT_STREQ(IpFormatWeekdays(64 | 32, buffer, sizeof buffer), "SA-SU");
    EXPECT_STREQ(IpFormatWeekdays(64 | 1, buffer, sizeof buffer), "MO+SU");
    EXPECT_TRUE(IpWeekdaysAreRun(2 | 4 | 8));
    EXPECT_FALSE(IpWeekdaysAreRun(1 | 4));
    EXPECT_FALSE(IpWeekdaysAreRun(128));
    EXPECT_FALSE(IpWeekdaysAreRun(128 | 64));
}

// The bits a weekday text names: day names MO 1 .. SU 64, "NA" for a bit
// that names no day, runs "MO-FR", sets joined by '+'; -1 when a token is
// no name.
int NamedDayBits(const std::string& text) {
    // ALL stands for 127 only, so mask 255 has to read back through the named list that ends in
    // NA.
    if (text == "NONE") return 0;
    if (text == "ALL") return 127;
    static const char* const kNames[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU", "NA"};
    // Index i of kNames maps to 1 << i, so NA yields 128 and any unknown token yields -1.
    const auto bitOf = [](const std::string& name) {
        for (int i = 0; i < 8; ++i)
            if (name == kNames[i]) return 1 << i;
        return -1;
    };
    int bits = 0;
    size_t start = 0;
    for (;;) {
        const size_t plus = text.find('+', start);
        const std::string token = text.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        const size_t dash = token.find('-');
        if (dash == std::string::npos) {
            const int bit = bitOf(token);
            if (bit < 0) return -1;
            bits |= bit;
        } else {
            const int first = bitOf(token.substr(0, dash));
            const int last = bitOf(token.substr(dash + 1));
            // A run must go forward and may not end on NA, so "FR-MO" and "SU-NA" both return -1.
            // A valid run such as "MO-FR" fills the bits 1 through 16, giving 31.
            if (first < 0 || last < 0 || last <= first || last == 128) return -1;
            for (int bit = first; bit <= last; bit <<= 1) bits |= bit;
        }
        if (plus == std::string::npos) return bits;
        start = plus + 1;
    }
}

// Every mask a loaded file may hold reads as the days it names, a bit above
// Sunday as "NA"; the whole window as those days and its times.
TEST(IpAclCodecs, EveryWeekdayMaskNamesItsBits) {
    const struct {
        uint8_t mask;
        const char* days;
    } shown[] = {
        {0, "NONE"}, {127, "ALL"}, {16, "FR"}, {31, "MO-FR"}, {96, "SA-SU"}, {65, "MO+SU"}, {37, "MO+WE+SA"},
        {128, "NA"}, {129, "MO+NA"}, {192, "SU+NA"}, {159, "MO+TU+WE+TH+FR+NA"}, {255, "MO+TU+WE+TH+FR+SA+SU+NA"},
    };
    for (const auto& c : shown) {
        char buffer[32] = {};
        EXPECT_STREQ(IpFormatWeekdays(c.mask, buffer, sizeof buffer), c.days) << +c.mask;
    }
    // Each byte value is formatted into a buffer prefilled with 'x', so a missing terminator fails
    // the memchr check. The text must also parse back to exactly the mask, so no bit is lost or
    // invented.
    for (uint32_t mask = 0; mask <= 255; ++mask) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        const char* text = IpFormatWeekdays(static_cast<uint8_t>(mask), buffer, sizeof buffer);
        ASSERT_EQ(text, buffer) << mask;
        ASSERT_NE(std::memchr(buffer, '\0', sizeof buffer), nullptr) << mask;
        EXPECT_EQ(NamedDayBits(text), static_cast<int>(mask)) << mask << " " << text;

        const cDayTimeRange range{static_cast<uint8_t>(mask), 8 * 60, 18 * 60 + 30};
        char window[64];
        std::memset(window, 'x', sizeof window);
        // Mask 0 gives "#" whatever the times are. Otherwise 8*60 = 480 prints as 08:00 and
        // 18*60+30 = 1110 prints as 18:30.
        const std::string expected = mask == 0 ? "#" : std::string(text) + ",08:00-18:30";
        EXPECT_EQ(IpFormatDayTimeRange(range, window, false), expected) << mask;
    }
}

TEST(IpAclCodecs, RuleType) {
    // Starting at 9 shows that each parse really writes the type. Case is ignored, and "D" alone
    // gives 0.
    uint8_t type = 9;
    EXPECT_EQ(IpAclParseType("permit", &type), 0);
    EXPECT_EQ(+type, 1);
    EXPECT_EQ(IpAclParseType("D", &type), 0);
    EXPECT_EQ(+type, 0);
    EXPECT_EQ(IpAclParseType("DROP", &type), 14);
    EXPECT_STREQ(IpAclTypeName(1), "PERMIT");
    EXPECT_STREQ(IpAclTypeName(0), "DENY");
}

TEST(IpAclCodecs, TosSelectors) {
    const struct {
        bool marking;
        const char* text;
        int code;
        uint8_t mode, value, mask;
        const char* shown;
    } cases[] = {
        {false, "0-NDT", 0, 1, 0x19, 0, "0-DTN"},
        {false, "10x0x1", 0, 2, 0x84, 0x28, "10x0x1"},
        {false, "9-D", 15, 0, 0, 0, ""},
        {false, "1-DTRCNN", 14, 0, 0, 0, ""},
        {false, "*-D", 0, 3, 0x10, 0, "*-D"},
        {false, "5-*", 0, 4, 0xA0, 0, "5-*"},
        {false, "*-*", 0, 0, 0, 0, "*"},
        {false, "12-D", 14, 0, 0, 0, ""},
        {true, "3-MIN-DELAY", 0, 1, 0x70, 0, "3-D"},
        {true, "3-DT", 14, 0, 0, 0, ""},
        {true, "*-c", 0, 3, 0x02, 0, "*-C"},
    };
    // The mode, value and mask bytes start at 9, so any byte the parse leaves unwritten shows up.
    // In "10x0x1" the six characters fill bits 7 down to 2: the ones give value 0x84 and each 'x'
    // sets its bit in mask 0x28. A precedence digit lands in bits 7-5, so "5-*" is 5 << 5 = 0xA0,
    // and "3-MIN-DELAY" adds the D bit 0x10 for 0x70.
    for (const auto& c : cases) {
        uint8_t tos[3] = {9, 9, 9};
        const int code = c.marking ? IpParseTosMarking(c.text, tos) : IpParseTosMatch(c.text, tos);
        ASSERT_EQ(code, c.code) << c.text;
        if (code != 0) continue;
        EXPECT_EQ(+tos[0], c.mode) << c.text;
        EXPECT_EQ(+tos[1], c.value) << c.text;
        EXPECT_EQ(+tos[2], c.mask) << c.text;
        char buffer[8] = {};
        // Formatting puts the letters in a fixed order ("0-NDT" shows as "0-DTN"), prints "*-*" as
        // "*", and shows a marking's long name by its letter.
        EXPECT_STREQ(IpFormatTos(tos, buffer), c.shown) << c.text;
    }
}

TEST(IpAclCodecs, TosMarking) {
    const uint8_t tosOnly[3] = {3, 0x10, 0};
    // Mode 3 keeps the top three bits and replaces the low five, so 0xE3 becomes 0xF0. Mode 4 does
    // the reverse, so 0x1F becomes 0xBF.
    EXPECT_EQ(IpAclApplyTosMarking(tosOnly, 0xE3), 0xF0);
    const uint8_t precedence[3] = {4, 0xA0, 0};
    EXPECT_EQ(IpAclApplyTosMarking(precedence, 0x1F), 0xBF);
    const uint8_t none[3] = {1, 0x61, 0};
    EXPECT_EQ(IpAclApplyTosMarking(none, 0xFF), 0x60);
    const uint8_t ds[3] = {2, 0x84, 0x28};
    // Mode 2 keeps the packet's mask bits and its low two bits: 0x7B & 0x2B = 0x2B, which ORed
    // with 0x84 gives 0xAF.
    EXPECT_EQ(IpAclApplyTosMarking(ds, 0x7B), 0xAF);
    const uint8_t any[3] = {0, 0, 0};
    EXPECT_EQ(IpAclApplyTosMarking(any, 0x5A), 0x5A);
}

// A rule restricting nothing sets all nine flags, 0x1FF: protocol code 257, ports 0 to 0xFFFF,
// every day and the whole day. With po set, DPO is ignored, and clearing po drops 0x008. The
// single address, protocol 6 and end time 600 then drop 0x105 in all, of which 0x004 is the
// protocol bit.
TEST(IpAclCodecs, AnyFlags) {
    cIpAclRule rule{};
    rule.prot.code = 257;
    rule.spo = {0, 0, 0xFFFF};
    rule.dpo = {0, 0, 0xFFFF};
    rule.ti = {127, 0, 1439};
    EXPECT_EQ(IpAclAnyFlagsOf(rule), 0x1FF);
    rule.po = 1;
    rule.dpo = {0, 80, 80};
    EXPECT_EQ(IpAclAnyFlagsOf(rule), 0x1FF);  // with PO only SPO counts
    rule.po = 0;
    EXPECT_EQ(IpAclAnyFlagsOf(rule), 0x1F7);
    rule.sa.first = rule.sa.last = 0x0A000001;
    rule.prot.code = 6;
    rule.ti.to = 600;
    EXPECT_EQ(IpAclAnyFlagsOf(rule), 0x0F2);
}

}  // namespace
