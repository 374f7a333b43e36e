// The code sets of the preferences and their text forms, and the range
// checks and password read-back of the preferences table.
#include <string>

#include "tests/users/user_store_fixture.h"
#include "users/user_internal.h"

namespace {

using Parser = int (*)(const char*, uint8_t*);
using Writer = const char* (*)(uint8_t);

// Each case parses the text, then writes the expected code back: parsing ignores case ("Advanced"
// gives 1, written "ADVANCED") and takes short forms ("cf-a" gives 3, written "CF-ALWAYS").
TEST(UserPrefCodeSets, ParseAndWrite) {
    const struct {
        Parser parse;
        Writer write;
        const char* text;
        uint8_t code;
        const char* written;
    } kCases[] = {
        {UserPrecedenceParse, UserPrecedenceName, "immediate", 2, "2"},
        {UserPrecedenceParse, UserPrecedenceName, "4", 4, "4"},
        {UserCtipActionParse, UserCtipActionName, "cf-a", 3, "CF-ALWAYS"},
        {UserCtipActionParse, UserCtipActionName, "none", 0, "NONE"},
        {UserCfCgoParse, UserCfCgoName, "user", 1, "USER"},
        {UserCfCgoParse, UserCfCgoName, "*", 0, "*"},
        {UserCtipCfCgoParse, UserCtipCfCgoName, "ctip-num", 1, "CTIP-NUM"},
        {UserParseVoContactRule, UserVoContactRuleShortName, "sequence", 2, "SEQ"},
        {UserAppLevelParse, UserAppLevelName, "Advanced", 1, "ADVANCED"},
        {UserChatRosterParse, UserChatRosterName, "online", 1, "ONLINE"},
        {UserCallModeParse, UserCallModeName, "MANUAL", 1, "MANUAL"},
        {UserAddrbookSrcParse, UserAddrbookSrcName, "ctisys", 1, "CTISYS"},
        {UserCtiRoleParse, UserCtiRoleName, "network", 1, "NETWORK"},
    };
    for (const auto& c : kCases) {
        // 0xEE is outside every set tested, so a parser that reports success without storing its
        // code fails the next check.
        uint8_t code = 0xEE;
        ASSERT_EQ(c.parse(c.text, &code), 0) << c.text;
        EXPECT_EQ(code, c.code) << c.text;
        EXPECT_STREQ(c.write(c.code), c.written) << c.text;
    }
    uint8_t code = 0;
    // Each set refuses the other's word (CTIP-NUM belongs only to the CTIP set), precedence stops
    // at 4, and a null text gets its own code.
    EXPECT_EQ(UserCfCgoParse("CTIP-NUM", &code), 14);
    EXPECT_EQ(UserCtipCfCgoParse("USER", &code), 14);
    EXPECT_EQ(UserPrecedenceParse("5", &code), 14);
    EXPECT_EQ(UserCtiRoleParse(nullptr, &code), 17);
    // Out-of-set codes are named "Unknown"; the long name of contact rule 2 is SEQUENCE, the short
    // one SEQ.
    EXPECT_STREQ(UserCtiRoleName(2), "Unknown");
    EXPECT_STREQ(UserVoContactRuleName(2), "SEQUENCE");
    // Mail body codes are parsed into 32 bits; 255 names SYS and 7 falls outside the set.
    uint32_t body = 0;
    ASSERT_EQ(UserMailBodyParse("sms", &body), 0);
    EXPECT_EQ(body, 1u);
    EXPECT_STREQ(UserMailBodyName(255), "SYS");
    EXPECT_STREQ(UserMailBodyName(7), "UNKNOWN");
    EXPECT_FALSE(UserMailBodyIsValid(2));
    EXPECT_FALSE(UserVoContactRuleIsValid(0));
    EXPECT_TRUE(UserPrefIsValidOpcIf(255));
    EXPECT_FALSE(UserPrefIsValidOpcIf(0));
    EXPECT_FALSE(UserPrefIsValidTout(4));
    EXPECT_TRUE(UserPrefIsValidDelay(0));
}

// 255 is reachable only by the word SYS: the number 255 and the empty text are refused, while
// "sys" stores 255 and 240 stores itself.
TEST(UserPrefCodeSets, ValueForms) {
    uint8_t minutes = 0;
    EXPECT_EQ(UserChatCheckParse("255", &minutes), 15);
    EXPECT_EQ(UserChatCheckParse("", &minutes), 15);
    EXPECT_EQ(UserChatCheckParse("sys", &minutes), 0);
    EXPECT_EQ(minutes, 255);
    EXPECT_EQ(UserChatCheckParse("240", &minutes), 0);
    EXPECT_EQ(minutes, 240);
    EXPECT_EQ(UserChatCheckParse("240", nullptr), 17);
    char buffer[40];
    EXPECT_STREQ(UserChatCheckFormat(255, buffer, sizeof buffer), "SYS");

    // Same pattern on 16 bits: SYS stores 65535, the number 65535 is refused, and 65535 is written
    // back as SYS.
    uint16_t value = 0;
    EXPECT_EQ(UserSysU16Parse("SYS", &value), 0);
    EXPECT_EQ(value, 65535);
    EXPECT_EQ(UserSysU16Parse("65535", &value), 15);
    EXPECT_EQ(UserSysU16Parse("x", &value), 14);
    EXPECT_STREQ(UserSysU16Format(65535, buffer, sizeof buffer), "SYS");
    EXPECT_STREQ(UserSysU16Format(200, buffer, sizeof buffer), "200");

    // A list of 21 coder codes; 2, 8, 2 gets 83, and replacing the third code gets 14 instead.
    uint8_t coders[21] = {2, 8, 2};
    EXPECT_EQ(UserCodersIsValid(coders), 83);
    coders[2] = 9;  // no coder
    EXPECT_EQ(UserCodersIsValid(coders), 14);
    // With 255 in the first slot the list is accepted whatever follows it.
    coders[0] = 255;
    EXPECT_EQ(UserCodersIsValid(coders), 0);
    // "none" stores 0 in the first slot and is written back as NONE; an empty text is refused.
    EXPECT_EQ(UserCodersParse("none", coders), 0);
    EXPECT_EQ(coders[0], 0);
    EXPECT_STREQ(UserCodersFormat(coders, buffer, sizeof buffer), "NONE");
    EXPECT_EQ(UserCodersParse("", coders), 15);

    // Mask 20 writes two condition names joined by a comma, mask 1 a single name.
    EXPECT_STREQ(UserCfCondFormatMixed(20, buffer, sizeof buffer), "NoAnswer,Fork");
    EXPECT_STREQ(UserCfCondFormatMixed(1, buffer, sizeof buffer), "Always");

    cHostOrAddr host{};
    EXPECT_STREQ(UserHostOrAddrFormat(host, buffer, sizeof buffer), "AUTO");
    host.SetAddress(0xC0A80101);
    EXPECT_STREQ(UserHostOrAddrFormat(host, buffer, sizeof buffer), "192.168.1.1");
    host.SetName("pbx.example");
    EXPECT_STREQ(UserHostOrAddrFormat(host, buffer, 4), "pbx");
}

// Each range case copies the first width bytes of the 32-bit value, on a little-endian host its
// low bytes (180 with width 2 gives B4 00), and passes that width as the length.
TEST_F(UserStoreTest, PreferenceRanges) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("pat", &row), 0);
    const uint16_t id = Row(row).id;
    const struct {
        uint16_t param;
        uint32_t value;
        uint32_t width;
        int code;
    } kCases[] = {
        {6, 2, 1, 14},    {7, 2, 1, 14},     {7, 255, 1, 0},   {23, 0, 1, 14},   {23, 3, 1, 0},
        {31, 4, 2, 15},   {31, 180, 2, 0},   {32, 181, 1, 15}, {33, 2, 1, 15},   {37, 5, 1, 15},
        {40, 9, 1, 15},   {43, 2, 1, 14},    {45, 241, 1, 14}, {45, 255, 1, 0},  {61, 4, 1, 15},
        {65, 9, 2, 14},   {67, 1000, 2, 0},  {68, 7, 1, 14},   {79, 2, 1, 15},   {84, 29, 2, 15},
        {84, 0, 2, 0},    {85, 31, 2, 15},   {94, 181, 2, 15}, {115, 5, 1, 15},  {121, 2, 1, 15},
        {123, 2, 1, 15},  {123, 255, 1, 0},
    };
    for (const auto& c : kCases) {
        uint8_t data[4] = {};
        std::memcpy(data, &c.value, c.width);
        uint32_t length = c.width;
        EXPECT_EQ(UserPrefSetField(id, c.param, data, &length), c.code) << c.param << "=" << c.value;
    }
    const struct {
        uint16_t param;
        const char* text;
        int code;
    } kTexts[] = {
        {21, "a@b.com", 0}, {21, "not an address", 14}, {21, "", 0},
        {108, "greet.wav", 0}, {108, "a:b", 14}, {108, "123456789012345678901", 16},
        {141, "plain text", 0},
    };
    for (const auto& c : kTexts) {
        char data[130] = {};
        std::strcpy(data, c.text);
        uint32_t length = static_cast<uint32_t>(std::strlen(c.text) + 1);
        EXPECT_EQ(UserPrefSetField(id, c.param, data, &length), c.code) << c.param << "=" << c.text;
    }
}

// A 33-byte buffer reads the password back with its length, 7, without the terminator; with the
// length set to 32 the read is refused, and a null buffer gets its own code.
TEST_F(UserStoreTest, PasswordReadBackAndPreferencesByName) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("kim", &row), 0);
    ASSERT_EQ(UserPrefSetPassword(Row(row).id, "Secret1"), 0);
    char buffer[33];
    uint32_t length = sizeof buffer;
    ASSERT_EQ(UserPrefGetPassword(Row(row).id, buffer, &length), 0);
    EXPECT_STREQ(buffer, "Secret1");
    EXPECT_EQ(length, 7u);
    length = 32;
    EXPECT_EQ(UserPrefGetPassword(Row(row).id, buffer, &length), 16);
    EXPECT_EQ(UserPrefGetPassword(Row(row).id, nullptr, &length), 17);
    // For id 3 a 64-character password is set; reading with length 32 succeeds, leaves the length
    // at 32, and the first byte is 0xBB rather than the typed 'b'.
    ASSERT_EQ(UserPrefSetPassword(3, std::string(64, 'b').c_str()), 0);
    length = 32;
    ASSERT_EQ(UserPrefGetPassword(3, buffer, &length), 0);
    EXPECT_EQ(length, 32u);
    EXPECT_EQ(static_cast<uint8_t>(buffer[0]), 0xBB);

    // Lookups by name ignore case; storing 0 in field 66 turns the call log off, and an unknown
    // name gets 109 from both the setter and the clear.
    EXPECT_TRUE(UserPrefCallLogByName("KIM"));
    uint8_t off = 0;
    uint32_t one = 1;
    ASSERT_EQ(UserPrefSetFieldByName("kim", 66, &off, &one), 0);
    EXPECT_FALSE(UserPrefCallLogByName("kim"));
    EXPECT_EQ(UserPrefSetFieldByName("nobody", 66, &off, &one), 109);
    uint32_t stamp = 0;
    EXPECT_EQ(UserPrefGetStampByName("kim", &stamp), 0);
    EXPECT_NE(stamp, 0u);
    EXPECT_EQ(UserPrefClearPasswordByName("nobody"), 109);
}

}  // namespace
