/*
 * Tests the system-value helpers of the general configuration: parsing and formatting of the
 * debug-class mask, the sound, mail-body-format and language code tables, the change-time text,
 * and the sender addresses read from the general block. The first four tests call plain functions
 * on literals. The sender tests use a fixture that initialises the store and creates the general
 * block before each test, then terminates the store afterwards, so each test starts from an empty
 * block.
 */
#include "confdb/general/sys_values.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confdb/general/general_blocks.h"
#include "confdb/store.h"

namespace {

// Each row gives the input text, the expected return code and, on success, the mask. Parsing
// ignores case. An empty item at either end is skipped (",sip," gives 0x4000). An empty item
// between names, a separator other than a comma, an empty string or an unknown name yields 14.
TEST(SysValues, ParseDebugClasses) {
    const struct {
        const char* text;
        int code;
        uint16_t mask;
    } cases[] = {
        {"cor,mlm", 0, 0x0600},   {"ALL", 0, 0xFF00},      {"diag,Q931", 0, 0x8100}, {",sip,", 0, 0x4000},
        {"COR,,MLM", 14, 0},      {"DIAG,COR,,MLM", 14, 0}, {"COR;MLM", 14, 0},      {"COR MLM", 14, 0},
        {"", 14, 0},              {"COR,XYZ", 14, 0},
    };
    for (const auto& c : cases) {
        // The 0xABCD start value shows that a failed parse leaves the mask untouched, while a
        // successful one overwrites all of it.
        uint16_t mask = 0xABCD;
        EXPECT_EQ(SysParseDebugClasses(c.text, &mask), c.code) << c.text;
        EXPECT_EQ(mask, c.code == 0 ? c.mask : 0xABCD) << c.text;
    }
    uint16_t mask = 0;
    // A null text counts as bad input (14); a null output pointer gives the different code 17.
    EXPECT_EQ(SysParseDebugClasses(nullptr, &mask), 14);
    EXPECT_EQ(SysParseDebugClasses("COR", nullptr), 17);
}

// Formatting names only the high-byte class bits, lowest bit first. 0x7FFF sets bits 8 to 14 and
// yields seven names, with its low byte ignored. 0xFF00 collapses to ALL, and zero gives an empty
// string.
TEST(SysValues, FormatDebugClasses) {
    const struct {
        uint16_t mask;
        const char* text;
    } cases[] = {
        {0x0600, "COR,MLM"}, {0xFF00, "ALL"}, {0x0000, ""}, {0x8100, "DIAG,Q931"},
        {0x7FFF, "DIAG,COR,MLM,CTIR,SMS,PPP,SIP"},
    };
    for (const auto& c : cases) {
        // The longest case needs room for seven names and six commas, which
        // kSysDebugClassesTextSize has to cover.
        char buffer[kSysDebugClassesTextSize];
        ASSERT_EQ(SysFormatDebugClasses(c.mask, buffer), 0);
        EXPECT_STREQ(buffer, c.text);
    }
    // A null buffer gives 17, as in parsing.
    EXPECT_EQ(SysFormatDebugClasses(0x0100, nullptr), 17);
}

// Parsers take case-insensitive names and short forms and return 14 for unknown text; name lookups
// return a placeholder for codes outside their table, even past the byte range (256).
TEST(SysValues, CodeTables) {
    uint8_t code = 99;
    EXPECT_EQ(SysParseSound("on", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(SysParseSound("loud", &code), 14);
    EXPECT_STREQ(SysSoundName(0), "OFF");
    EXPECT_STREQ(SysSoundName(256), "UNKNOWN");

    EXPECT_EQ(SysParseMailBodyFormat("sms-like", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(SysParseMailBodyFormat("STD", &code), 0);
    EXPECT_EQ(code, 0);
    // 255 is the system value: the parser and SysIsMailBodyFormatOrSystem accept it, but
    // SysIsMailBodyFormat rejects it.
    EXPECT_EQ(SysParseMailBodyFormat("sys", &code), 0);
    EXPECT_EQ(code, 255);
    EXPECT_EQ(SysParseMailBodyFormat("HTML", &code), 14);
    EXPECT_STREQ(SysMailBodyFormatName(0), "STANDARD");
    EXPECT_STREQ(SysMailBodyFormatName(2), "UNKNOWN");
    EXPECT_TRUE(SysIsMailBodyFormatOrSystem(255));
    EXPECT_FALSE(SysIsMailBodyFormat(255));

    EXPECT_EQ(SysParseLanguage("german", &code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(SysParseLanguage("cz", &code), 0);
    EXPECT_EQ(code, 5);
    EXPECT_EQ(SysParseLanguage("XX", &code), 14);
    // With true, code 6 comes back as "ES". With false, code 0 gives "SYSTEM" and 7 gives
    // "Unknown", spelled unlike the "UNKNOWN" of the other tables.
    EXPECT_STREQ(SysLanguageName(6, true), "ES");
    EXPECT_STREQ(SysLanguageName(0, false), "SYSTEM");
    EXPECT_STREQ(SysLanguageName(7, false), "Unknown");
    // Code 0 is the system language, so only the OrSystem check accepts it; 7 lies past the table
    // for both checks.
    EXPECT_FALSE(SysIsLanguage(0));
    EXPECT_TRUE(SysIsLanguageOrSystem(0));
    EXPECT_FALSE(SysIsLanguageOrSystem(7));
}

TEST(SysValues, FormatChangeTime) {
    // Seven-byte change records: byte 2 is the month, 3 the day, 4 the hour and 5 the minute, as
    // the expected "27/10 03:05" shows.
    const uint8_t autumn[7] = {0, 0, 10, 27, 3, 5, 0};
    const uint8_t dayOnly[7] = {0, 0, 0, 7, 0, 0, 0};
    const uint8_t unset[7] = {};
    char buffer[64];
    EXPECT_STREQ(SysFormatChangeTime(autumn, buffer, sizeof buffer, "standard"), "27/10 03:05");
    // Only an all-zero record counts as unset; a record with a day but no month is still
    // formatted.
    EXPECT_STREQ(SysFormatChangeTime(dayOnly, buffer, sizeof buffer, nullptr), "07/00 00:00");
    // An unset record gives a comment line that names the time kind when a label is passed.
    EXPECT_STREQ(SysFormatChangeTime(unset, buffer, sizeof buffer, "standard"),
                 "# (Change to standard time not set)");
    EXPECT_STREQ(SysFormatChangeTime(unset, buffer, sizeof buffer, nullptr), "# (not set)");
    // A 6-byte buffer holds five characters plus the terminator, so the time part is cut off.
    EXPECT_STREQ(SysFormatChangeTime(autumn, buffer, 6, nullptr), "27/10");
}

class SenderAddressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), 0);
        ASSERT_EQ(SysCreateBlock(kSysGeneralBlock), 0);
    }
    void TearDown() override { CfgTerm(); }

    // Writes a sender selector to the general block. The value-initialised record leaves the bytes
    // after the copied text zero, and the length passed is that of the whole record.
    static void SetSelector(uint16_t id, uint8_t mode, const char* text) {
        cMailAddrSel selector{};
        selector.mode = mode;
        std::memcpy(selector.text, text, std::strlen(text));
        uint32_t length = sizeof selector;
        ASSERT_EQ(SysSetParam(kSysGeneralBlock, id, &selector, &length), 0);
    }
};

TEST_F(SenderAddressTest, ExplicitAddressesAreCopiedWithinTheBuffer) {
    SetSelector(kSysMailFrom, cMailAddrSel::kList, "ops@example.com");
    char buffer[64];
    ASSERT_EQ(SysGetSenderAddress(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "ops@example.com");
    // Addresses are cut to fit the buffer with its terminator: 8 bytes keep seven characters.
    ASSERT_EQ(SysGetSenderAddress(buffer, 8), 0);
    EXPECT_STREQ(buffer, "ops@exa");
    // The mirror mails send as the system by default.
    ASSERT_EQ(SysGetCfMailSender(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "ops@example.com");
    SetSelector(kSysCfMailFrom, cMailAddrSel::kList, "cf@example.com");
    ASSERT_EQ(SysGetCfMailSender(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "cf@example.com");
    // A null buffer or a zero size returns 17.
    EXPECT_EQ(SysGetSenderAddress(nullptr, 10), 17);
    EXPECT_EQ(SysGetCfMailSender(buffer, 0), 17);
}

TEST_F(SenderAddressTest, AutomaticAddressesNeedTheControlPort) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    // Without an explicit selector the address is built automatically. The fixture creates no
    // control port, so the call returns 51 and the buffer ends at the "@" where the system name
    // would follow.
    EXPECT_EQ(SysGetSenderAddress(buffer, sizeof buffer), 51);
    EXPECT_EQ(std::string(buffer).substr(std::strlen(buffer) - 1), "@");
    EXPECT_EQ(SysGetSenderAddress(buffer, 20), 17);  // no room for the system name
    // Even when the call returns 17, the buffer is terminated at its last byte.
    EXPECT_EQ(buffer[19], 0);
    SetSelector(kSysCfMailFrom, cMailAddrSel::kAuto, "");
    EXPECT_EQ(SysGetCfMailSender(buffer, sizeof buffer), 51);
    // The mirror sender's automatic form starts with "cf" instead.
    EXPECT_STREQ(buffer, "cf@");
    CfgTerm();
    EXPECT_EQ(SysGetSenderAddress(buffer, sizeof buffer), CFG_NOT_INITIALIZED);
}

}  // namespace
