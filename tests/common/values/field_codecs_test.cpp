/*
 * Unit tests for the keyword and text codecs. Each parser gets text, and its return code and
 * output byte are checked. Each formatter gets a bitmask, and its text is compared. The parse and
 * format cases together fix which letter or name maps to which bit. The later fixture tests
 * setters and log-mask lookups against the service double, which records the last bytes, parameter
 * and row written and serves stored bytes back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/values/field_codecs.h"
#include "service_doubles.h"

namespace {

TEST(FieldCodecs, LogMask) {
    // Each case starts from current and parses text. out is primed with 99, so a parse that leaves
    // it untouched shows 99, as the empty text does with 16. Worked: from 5, "+T" adds the 16 that
    // plain "T" yields, giving 21, while "DS" replaces the mask with 3.
    struct Case {
        uint8_t current;
        const char* text;
        int rc;
        uint8_t mask;
    } const cases[] = {
        {5, "+T", 0, 21}, {5, "-A", 0, 1}, {5, "T", 0, 16}, {5, "all+e", 0, 159}, {5, "no-e", 0, 0},
        {5, "DS", 0, 3},  {5, "-E", 0, 5}, {0, "D+X", 14, 1}, {5, "", 16, 99},
    };
    for (const Case& c : cases) {
        uint8_t out = 99;
        ASSERT_EQ(KwParseLogMask(c.current, c.text, &out), c.rc) << c.text;
        EXPECT_EQ(out, c.mask) << c.text;
    }
    // Format cases give the reverse map: 135 prints DSA+E and 133 prints DA+E, so D, S and A are
    // 1, 2 and 4 and E is 128. 159 prints as ALL+E.
    struct Text {
        uint8_t mask;
        const char* text;
    } const texts[] = {{159, "ALL+E"}, {7, "DSA"}, {135, "DSA+E"}, {3, "DS"}, {133, "DA+E"}, {0, "NO"}, {16, "T"}};
    for (const Text& t : texts) {
        char buffer[kLogMaskTextSize];
        ASSERT_EQ(KwLogMaskText(t.mask, buffer), 0);
        EXPECT_STREQ(buffer, t.text);
    }
    // KwLogMaskTextIf hands the buffer back untouched when its flag is false and formats into it
    // only when true.
    char buffer[kLogMaskTextSize] = "keep";
    EXPECT_STREQ(KwLogMaskTextIf(3, buffer, false), "keep");
    EXPECT_STREQ(KwLogMaskTextIf(3, buffer, true), "DS");
    // 159 (ALL plus E) passes, while 32 and 160 fail.
    EXPECT_FALSE(KwIsValidLogMask(32));
    EXPECT_FALSE(KwIsValidLogMask(160));
    EXPECT_TRUE(KwIsValidLogMask(159));
}

TEST(FieldCodecs, ProtocolsAndLevels) {
    uint8_t out = 0;
    // Protocol names are case-insensitive and comma separated. PAP is 1 and CHAP is 2, so
    // "pap,chap" gives 3 and a repeated PAP still gives 1.
    EXPECT_EQ(KwParseAuthProtocols("pap,chap", &out), 0);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(KwParseAuthProtocols("PAP,PAP", &out), 0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(KwParseAuthProtocols("PAP,XYZ", &out), 14);
    EXPECT_EQ(KwParseAuthProtocols("all", &out), 0);
    EXPECT_EQ(out, 15);
    EXPECT_EQ(KwParseAuthProtocols(std::string(129, 'P').c_str(), &out), 14);
    char text[kAuthProtocolsTextSize];
    uint32_t length = 0;
    // Names are listed from the highest bit down, so 3 prints CHAP,PAP and 14 covers the 8, 4 and
    // 2 bits. length receives the text length, 8 here, and mask 0 prints NONE.
    EXPECT_STREQ(KwAuthProtocolsText(3, text, &length), "CHAP,PAP");
    EXPECT_EQ(length, 8u);
    EXPECT_STREQ(KwAuthProtocolsText(14, text, &length), "MSCHAPV2,MSCHAPV1,CHAP");
    EXPECT_STREQ(KwAuthProtocolsText(0, text, &length), "NONE");
    EXPECT_STREQ(KwAuthProtocolName(3), "UNK");

    // ERR, INFO and DBG are 1, 2 and 4, as the format cases show. FULL gives 7, and an empty item
    // between commas fails with 14.
    EXPECT_EQ(KwParseLogLevels("err,dbg", &out), 0);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(KwParseLogLevels("FULL", &out), 0);
    EXPECT_EQ(out, 7);
    EXPECT_EQ(KwParseLogLevels("E,,D", &out), 14);
    char levels[kLogLevelsTextSize];
    EXPECT_STREQ(FmtLogLevels(5, levels, sizeof levels), "ERR,DBG");
    EXPECT_STREQ(FmtLogLevels(6, levels, sizeof levels), "INFO,DBG");
    EXPECT_STREQ(FmtLogLevels(0, levels, sizeof levels), "");
    // 3, which is ERR plus INFO, prints as DFT rather than as two names.
    EXPECT_STREQ(FmtLogLevels(3, levels, sizeof levels), "DFT");
    char eight[8];
    // An 8-byte buffer holds the seven characters INFO,DB plus the terminator.
    EXPECT_STREQ(FmtLogLevels(6, eight, sizeof eight), "INFO,DB");
    EXPECT_STREQ(KwLogLevelName(8), "UNKNOWN");
}

TEST(FieldCodecs, Rights) {
    // File parsing edits only r (1) and w (2) and keeps the 0x30 bits: from 0x31, "+w-r" gives
    // 0x32 and empty text gives 0x30. Directory parsing edits l (0x10) and c (0x20): from 0xF3,
    // empty text leaves 0x03. In each failing case, out ends equal to current.
    struct Case {
        uint16_t current;
        const char* text;
        int rc;
        uint16_t rights;
        bool dir;
    } const cases[] = {
        {0x31, "+w-r", 0, 0x32, false}, {0x31, "", 0, 0x30, false}, {0x31, "++w", 14, 0x31, false},
        {0x00, "rw", 0, 0x03, false},   {0x01, "rx", 14, 0x01, false}, {0x03, "+l+c", 0, 0x33, true},
        {0xF3, "", 0, 0x03, true},      {0x30, "-c", 0, 0x10, true},
    };
    for (const Case& c : cases) {
        uint16_t out = 0;
        int rc = c.dir ? KwParseDirRights(c.text, &out, c.current) : KwParseFileRights(c.text, &out, c.current);
        ASSERT_EQ(rc, c.rc) << c.text;
        EXPECT_EQ(out, c.rights) << c.text;
    }
    char text[kRightsTextSize];
    // With false, unset places are padded with dashes; true drops them. In the directory text,
    // 0xA0 shows c (0x20) and n (0x80) in the second and fourth places.
    EXPECT_STREQ(FmtFileRights(3, text, false), "rw--");
    EXPECT_STREQ(FmtFileRights(3, text, true), "rw");
    EXPECT_STREQ(FmtDirRights(0xA0, text, false), "-c-n");
    EXPECT_STREQ(KwRightsLetter(64), "d");
    EXPECT_STREQ(KwRightsLetter(3), "Unknown");
}

TEST(FieldCodecs, WeekdayRunsVersionsAndNumbers) {
    // An empty set and a lone bit are rejected. 0x86 passes while 0x41 fails, so the result is not
    // a bit count.
    EXPECT_TRUE(KwIsWeekdayRun(0x1F));
    EXPECT_TRUE(KwIsWeekdayRun(0x60));
    EXPECT_TRUE(KwIsWeekdayRun(0x86));
    EXPECT_FALSE(KwIsWeekdayRun(0x41));
    EXPECT_FALSE(KwIsWeekdayRun(0x04));
    EXPECT_FALSE(KwIsWeekdayRun(0x00));

    // Components fill nibbles from the top, and unused nibbles are F. "8.11.13" is 8, B, D
    // followed by five F nibbles, giving 0x8BDFFFFF, and NONE is all F. So at most eight
    // components fit, and 15 is refused, as are empty components and letters. Each accepted value
    // is formatted back to check the text and the returned length.
    struct Case {
        const char* text;
        int rc;
        uint32_t version;
        const char* back;
    } const cases[] = {
        {"8.11.13", 0, 0x8BDFFFFF, "8.11.13"}, {"NONE", 0, 0xFFFFFFFF, "NONE"}, {"0", 0, 0x0FFFFFFF, "0"},
        {"1.2.3.4.5.6.7.8", 0, 0x12345678, "1.2.3.4.5.6.7.8"}, {"1..2", 14, 0, nullptr},
        {".1", 14, 0, nullptr}, {"1.", 14, 0, nullptr}, {"15", 14, 0, nullptr},
        {"1.2.3.4.5.6.7.8.9", 14, 0, nullptr}, {"1a", 14, 0, nullptr},
    };
    for (const Case& c : cases) {
        uint32_t version = 0;
        ASSERT_EQ(FmtParseNibbleVersion(c.text, &version), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(version, c.version) << c.text;
        char text[kNibbleVersionTextSize];
        uint32_t length = sizeof text;
        ASSERT_EQ(FmtNibbleVersion(version, text, &length), 0);
        EXPECT_STREQ(text, c.back);
        EXPECT_EQ(length, std::strlen(c.back));
    }
    // Given length 0 the call returns 17. With a 4-byte buffer it truncates to 8.1 and still
    // returns 0.
    char text[4];
    uint32_t length = 0;
    EXPECT_EQ(FmtNibbleVersion(1, text, &length), 17);
    length = sizeof text;
    ASSERT_EQ(FmtNibbleVersion(0x8BDFFFFF, text, &length), 0);
    EXPECT_STREQ(text, "8.1");

    uint8_t b = 9;
    EXPECT_EQ(ValParseDftOrU8("dft", &b), 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ValParseDftOrU8("0", &b), 14);
    EXPECT_EQ(ValParseDftOrU8("255", &b), 0);
    EXPECT_EQ(b, 255);
    EXPECT_EQ(ValParseDftOrU8("", &b), 14);
    EXPECT_TRUE(ValIsU8(255));
    EXPECT_FALSE(ValIsU8(-1));
}

class FieldSettersTest : public ::testing::Test {
protected:
    void SetUp() override { ResetServices(); }
    std::vector<uint8_t> Stored() const { return Services().lastSetData; }
};

TEST_F(FieldSettersTest, NumberSetters) {
    // A star number stores a 23-byte record whose first two bytes are 255, and the last argument
    // reaches the double as the parameter.
    ASSERT_EQ(PortSetNumberStar("*", 5, 9), 0);
    std::vector<uint8_t> star(23, 0);
    star[0] = star[1] = 255;
    EXPECT_EQ(Stored(), star);
    EXPECT_EQ(Services().lastSetParam, 9);

    ASSERT_EQ(TabSetNumberFullHash("i#", 4152, 3, 7), 0);
    ASSERT_EQ(Stored().size(), 25u);
    EXPECT_EQ(Stored()[0], 16);
    EXPECT_EQ(Stored()[4], 0);
    EXPECT_EQ(Services().lastSetRow, 3u);

    ASSERT_EQ(PortSetNumberHash("ie123", 5, 9), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().data()) + 2), "123");
    // A 21-digit number gives 14 from the hash variant and 16 from the star variant. Empty text
    // gives 15 and null gives 14.
    EXPECT_EQ(PortSetNumberHash("i123456789012345678901", 5, 9), 14);
    EXPECT_EQ(PortSetNumberStar("i123456789012345678901", 5, 9), 16);
    EXPECT_EQ(PortSetNumberStar("", 5, 9), 15);
    EXPECT_EQ(PortSetNumberStar(nullptr, 5, 9), 14);
    Services().setResult = 13;
    EXPECT_EQ(PortSetNumberStar("1", 5, 9), 13);
}

TEST_F(FieldSettersTest, DigitSettersAndLogMasks) {
    // A lone # stores 21 zero bytes, while star digits keep * as a character.
    ASSERT_EQ(PortSetDigitsHash("#", 2, 4), 0);
    EXPECT_EQ(Stored(), std::vector<uint8_t>(21, 0));
    ASSERT_EQ(TabSetDigitsStar("12*", 4100, 1, 4), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Stored().data())), "12*");
    EXPECT_EQ(PortSetDigitsStar(std::string(21, '1').c_str(), 2, 4), 16);

    // Every asked bit must be set: mask 5 holds 4 but not 6.
    Services().portLogMask = 5;
    EXPECT_TRUE(LogMaskPortHas(1, 4));
    EXPECT_FALSE(LogMaskPortHas(1, 6));
    // Each expected mask is the last member of the matching rowBytes entry. Link 3 holds 0, and
    // link 4 and IP port 9 have no entry, so they read as off or 0. CTI port 101 is paired with 1,
    // whose entry holds 3, and the unpaired 102 reads as off.
    Services().rowBytes = {{4180, 2, 7, 255}, {4180, 3, 7, 0}, {4109, 8, 52, 16}, {4152, 1, 10, 3}, {4102, 9, 1, 1}};
    Services().ctiPorts = {{101, 1}};
    EXPECT_TRUE(LogMaskNpvLinkHas(1, 2, 5));
    EXPECT_TRUE(LogMaskNpvLinkIsOff(1, 3));
    EXPECT_TRUE(LogMaskNpvLinkIsOff(1, 4));
    EXPECT_EQ(LogMaskOfIpPort(8), 16);
    EXPECT_EQ(LogMaskOfIpPort(9), 0);
    EXPECT_EQ(LogMaskOfCtiPort(101), 3);
    EXPECT_TRUE(LogMaskCtiPortIsOff(102));

    // 0 prints DFT and returns its length 3. 9 prints plainly, and 10 comes back in brackets.
    char text[kCryptKeyIndexTextSize];
    EXPECT_EQ(FmtCryptKeyIndex(0, text), 3u);
    EXPECT_STREQ(text, "DFT");
    FmtCryptKeyIndex(9, text);
    EXPECT_STREQ(text, "9");
    FmtCryptKeyIndex(10, text);
    EXPECT_STREQ(text, "[10]");
}

}  // namespace
