// Secret fields of ports and tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/crypto/password_digest.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/tab_manager.h"
#include "confdb/test_table.h"

namespace {

// Creates a DDns port (209) at 3, a Radius port (197) at 4 and a Telnet port (185) at 5, so each
// test has one port of each kind.
class PortSecretTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PortListCreate());
        TabManagerCreate();
        ASSERT_EQ(PortCreate(209, kDDns), CFG_SUCCESS);
        ASSERT_EQ(PortCreate(197, kRadius), CFG_SUCCESS);
        ASSERT_EQ(PortCreate(185, kTelnet), CFG_SUCCESS);
    }
    void TearDown() override {
        PortListDestroy();
        TabManagerDestroy();
    }
    // Reads into 200 bytes and trims the vector to the length the read reports, so a comparison
    // covers exactly the field.
    static std::vector<uint8_t> Field(uint16_t index, uint16_t id) {
        std::vector<uint8_t> buf(200);
        uint32_t len = static_cast<uint32_t>(buf.size());
        EXPECT_EQ(PortGetParam(index, id, buf.data(), &len), CFG_SUCCESS);
        buf.resize(len);
        return buf;
    }
    static constexpr uint16_t kDDns = 3, kRadius = 4, kTelnet = 5;
};

// The stored field is fieldSize + 1 bytes: a count byte, then each character bitwise complemented,
// then zeros. "Ab9!" into a 32-byte field gives 33 bytes: [4, ~'A', ~'b', ~'9', ~'!', 0, ...].
TEST_F(PortSecretTest, SecretTextIsCountedAndComplemented) {
    ASSERT_EQ(PortSetSecretText(kDDns, 16, 32, "Ab9!"), CFG_SUCCESS);
    std::vector<uint8_t> expected(33, 0);
    expected[0] = 4;
    const char* text = "Ab9!";
    for (int i = 0; i < 4; ++i)
        expected[1 + i] = static_cast<uint8_t>(~text[i]);
    EXPECT_EQ(Field(kDDns, 16), expected);

    // An empty text clears the field.
    ASSERT_EQ(PortSetSecretText(kDDns, 16, 32, ""), CFG_SUCCESS);
    EXPECT_EQ(Field(kDDns, 16), std::vector<uint8_t>(33, 0));
}

// A text may fill its field exactly: 32 characters fit 32, and 33 are refused. Which characters
// are allowed depends on port and field. Radius field 18 stops at 127 characters even with a
// 128-byte size. A field size other than the field's own, such as 40 or 1000 for a 32-byte field,
// is refused. Index 7 holds no port.
TEST_F(PortSecretTest, SecretTextRefusals) {
    struct Case {
        uint16_t index, id;
        uint32_t fieldSize;
        std::string text;
        CfgError code;
    };
    const Case cases[] = {
        {kDDns, 16, 32, std::string(32, 'x'), CFG_SUCCESS},
        {kDDns, 15, 32, std::string(33, 'x'), CFG_INVALID_LENGTH},
        {kDDns, 15, 32, "a b", CFG_INVALID_VALUE},   // graphic only
        {kDDns, 16, 32, "a b", CFG_SUCCESS},         // the DDns password takes blanks
        {kDDns, 16, 32, "a\x7f", CFG_INVALID_VALUE},
        {kRadius, 18, 128, "a\x1f\x7f b", CFG_SUCCESS},  // Radius secrets take 31..127
        {kRadius, 21, 128, "a\x1e", CFG_INVALID_VALUE},
        {kRadius, 18, 128, "a\x80", CFG_INVALID_VALUE},
        {kRadius, 13, 64, "a b", CFG_INVALID_VALUE},     // other Radius fields: graphic
        {kRadius, 18, 128, std::string(127, 'x'), CFG_SUCCESS},
        {kRadius, 18, 128, std::string(128, 'x'), CFG_INVALID_LENGTH},  // above 127
        {kDDns, 15, 40, "abc", CFG_INVALID_LENGTH},  // wider than the field
        {7, 15, 32, "abc", CFG_INVALID_PORT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortSetSecretText(c.index, c.id, c.fieldSize, c.text.c_str()), c.code)
            << c.index << "/" << c.id << " '" << c.text << "'";
    EXPECT_EQ(PortSetSecretText(kDDns, 15, 32, nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(PortSetSecretText(kDDns, 15, 1000, "abc"), CFG_INVALID_LENGTH);
}

// The digest is made from the upper-cased text, so "secret" must check as "SECRET". Null, a
// 33-character text and a text with a blank are each refused.
TEST_F(PortSecretTest, PasswordDigestOfTheUpperCasedText) {
    ASSERT_EQ(PortSetPasswordDigest(kTelnet, 11, "secret"), CFG_SUCCESS);
    std::vector<uint8_t> field = Field(kTelnet, 11);
    ASSERT_EQ(field.size(), sizeof(cPasswordDigest));
    cPasswordDigest stored;
    std::memcpy(&stored, field.data(), sizeof stored);
    EXPECT_EQ(stored.kind, kPwdKindSha256);
    EXPECT_TRUE(stored.Check("SECRET", false));
    EXPECT_EQ(PortSetPasswordDigest(kTelnet, 11, nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(PortSetPasswordDigest(kTelnet, 11, std::string(33, 'x').c_str()), CFG_INVALID_LENGTH);
    EXPECT_EQ(PortSetPasswordDigest(kTelnet, 11, "a b"), CFG_INVALID_VALUE);
}

// The table must exist before a secret can be written. The secret is stored in the same counted,
// complemented form as a port's, here in 7 + 1 bytes, and an eight-character text does not fit.
TEST_F(PortSecretTest, TableSecretText) {
    EXPECT_EQ(TabSetSecretText(4150, 0, 4, 7, "abc"), CFG_TABLE_NOT_PRESENT);
    RegisterTestTable<4150, 2>();
    ASSERT_TRUE(TabCreate(4150));
    ASSERT_EQ(TabSetSecretText(4150, 1, 4, 7, "abc"), CFG_SUCCESS);
    uint8_t text[8] = {};
    uint32_t len = sizeof text;
    ASSERT_EQ(TabGetParam(4150, 1, 4, text, &len), CFG_SUCCESS);
    const uint8_t expected[8] = {3, uint8_t(~'a'), uint8_t(~'b'), uint8_t(~'c'), 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(text, expected, 8), 0);
    EXPECT_EQ(TabSetSecretText(4150, 1, 4, 7, "a b"), CFG_INVALID_VALUE);
    EXPECT_EQ(TabSetSecretText(4150, 1, 4, 7, "abcdefgh"), CFG_INVALID_LENGTH);
}

}  // namespace
