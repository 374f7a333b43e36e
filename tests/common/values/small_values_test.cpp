/*
 * Tests small field values: a number stored as two 16-bit halves, a sub-address that may instead
 * name a list, resource references, hardware address entries, raw record helpers, mail address
 * selections and the keyword tables. The sub-address tests build a list store with two named lists
 * in SetUp and destroy it in TearDown, because quoted names are looked up there. Each case table
 * pairs the input text with the expected return code and, on success, the formatted text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/values/small_values.h"
#include "common/values/value_keywords.h"
#include "lists/list_test_support.h"

namespace {

// The last five digits form low and the rest form high: "1200045" gives 12 and 45. A half above
// 65535 gives 14, a zero low with a non-zero high or a plain zero gives 15, eleven digits give 16,
// and empty text is accepted and formats empty. The padded form writes both halves as five digits,
// "0001200045", but a zero high leaves "45" as it is.
TEST(SplitNumber, ParseAndFormat) {
    struct Case {
        const char* text;
        int rc;
        uint16_t high;
        uint16_t low;
        const char* back;
        const char* padded;
    } const cases[] = {
        {"45", 0, 0, 45, "45", "45"},
        {"1200045", 0, 12, 45, "1200045", "0001200045"},
        {"6553565535", 0, 65535, 65535, "6553565535", "6553565535"},
        {"6553599999", 14, 0, 0, nullptr, nullptr},
        {"1200000", 15, 0, 0, nullptr, nullptr},
        {"0", 15, 0, 0, nullptr, nullptr},
        {"12345678901", 16, 0, 0, nullptr, nullptr},
        {"7000000001", 14, 0, 0, nullptr, nullptr},
        {"12a45", 14, 0, 0, nullptr, nullptr},
        {"", 0, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        cSplitNumber n{};
        ASSERT_EQ(n.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(+n.high, c.high);
        EXPECT_EQ(+n.low, c.low);
        char text[12];
        EXPECT_STREQ(n.Format(text, sizeof text, false), c.back);
        EXPECT_STREQ(n.Format(text, sizeof text, true), c.padded);
    }
    cSplitNumber n{};
    // The zero-low rule holds for Validate and Set as well.
    n.high = 3;
    EXPECT_EQ(n.Validate(), 15);
    EXPECT_EQ(n.Set(3, 0), 15);
}

class SubAddrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListTestCreateStore();
        // Lists 6 "Subs" and 7 "Nets" exist for the quoted names below; each test gets a fresh
        // store.
        ListTestDefine(6, "Subs", 4);
        ListTestDefine(7, "Nets", 8);
    }
    void TearDown() override { TabManagerDestroy(); }
};

// Plain text is uppercased, "ab12" to "AB12", and a space or '#' gives 15. A quoted name matches
// case-insensitively and formats in its defined case, while 'nets' parses yet fails both
// validations with 23. Twenty characters fit, and twenty-one give 16.
TEST_F(SubAddrTest, ParseFormatValidate) {
    struct Case {
        const char* text;
        int rc;
        const char* back;
        int validate;
        int strict;
    } const cases[] = {
        {"ab12", 0, "AB12", 0, 0},
        {"a b", 15, nullptr, 0, 0},
        {"a#", 15, nullptr, 0, 0},
        {"*", 0, "*", 0, 0},
        {"'subs'", 0, "'Subs'", 0, 0},
        {"'nets'", 0, "'Nets'", 23, 23},
        {"12345678901234567890", 0, "12345678901234567890", 0, 0},
        {"123456789012345678901", 16, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        cSubAddrOrList s{};
        ASSERT_EQ(s.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        char text[22];
        EXPECT_STREQ(s.Format(text, sizeof text), c.back);
        EXPECT_EQ(s.Validate(), c.validate) << c.text;
        EXPECT_EQ(s.ValidateStrict(), c.strict) << c.text;
    }
    cSubAddrOrList s{};
    // The hash form passes Validate but not ValidateStrict.
    s.InitHash();
    EXPECT_EQ(s.Validate(), 0);
    EXPECT_EQ(s.ValidateStrict(), 15);
    // A list id with no defined list fails Validate with 14.
    s.SetList(251);
    EXPECT_EQ(s.Validate(), 14);
    // Filling the text with no terminator makes Validate fail with 15.
    std::memset(s.sub.text, 'A', sizeof s.sub.text);
    s.list = 0;
    EXPECT_EQ(s.Validate(), 15);
    cSubAddress a{};
    cSubAddress b{};
    std::strcpy(a.text, "ab");
    std::strcpy(b.text, "AB");
    // Compare ignores case.
    EXPECT_EQ(a.Compare(b), 0);
}

TEST(SmallValues, RecordsAndTests) {
    cResourceRef r{};
    // Clear gives the none state; InitAll switches to all, which is no longer none.
    r.Clear();
    EXPECT_TRUE(r.IsNone());
    r.InitAll();
    EXPECT_TRUE(r.IsAll());
    EXPECT_FALSE(r.IsNone());

    cHwAddrEntry e{};
    e.Clear();
    EXPECT_TRUE(e.IsEmpty());
    // Clear fills port and value2 with these markers, and IsEmpty holds.
    EXPECT_EQ(+e.port, 0xFFFE);
    EXPECT_EQ(+e.value2, 0xFFFFFFFFu);
    const uint8_t mac[6] = {0, 1, 2, 3, 4, 5};
    uint8_t block[80] = {9};
    // hasBlock follows whether a block pointer is passed; a null address is accepted as well.
    e.Set(mac, 7, 1, 2, 3, 4, block);
    EXPECT_FALSE(e.IsEmpty());
    EXPECT_EQ(e.hasBlock, 1);
    e.Set(nullptr, 7, 1, 2, 3, 4, nullptr);
    EXPECT_EQ(e.hasBlock, 0);

    uint8_t rec[3] = {0, 0, 0};
    EXPECT_TRUE(RecFirstByteIsZero(rec));
    // Writes 2 into the first byte, then the word with its low byte first.
    RecSetKind2Word(rec, 0x1234);
    const uint8_t expected[3] = {2, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(rec, expected, 3), 0);

    cMailAddrSel m{};
    m.Clear();
    EXPECT_TRUE(m.IsModeValid() && m.IsTextConsistent());
    // Comma-separated addresses are consistent with the text mode; a word that is no address is
    // not.
    m.SetText("a@b.c, d@e.f");
    EXPECT_TRUE(m.IsTextConsistent());
    m.SetText("not-an-address");
    EXPECT_FALSE(m.IsTextConsistent());
    m.SetSystem();
    EXPECT_TRUE(m.IsSystem() && m.IsTextConsistent());
    m.mode = 3;
    EXPECT_FALSE(m.IsModeValid());
}

TEST(ValueKeywords, SetsAndTls) {
    uint8_t b = 0;
    int32_t k = 0;
    // Keywords match case-insensitively and in short forms: "NET-PUB" gives 4, and "t" gives login
    // mode 1. Each table has its own fallback text for an unknown code.
    EXPECT_EQ(KwParseNetKind("net-private", &b), 0);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(KwParseNetKind("NET-PUB", &b), 0);
    EXPECT_EQ(b, 4);
    EXPECT_STREQ(KwNetKindName(4), "NET-PUBLIC");
    EXPECT_STREQ(KwNetKindName(2), "UNKNOWN");
    EXPECT_STREQ(KwPrivPubSysName(2), ".");
    EXPECT_STREQ(KwPrivPubSysName(255), "SYS");
    EXPECT_EQ(KwParseLoginMode("t", &k), 0);
    EXPECT_EQ(k, 1);
    EXPECT_STREQ(KwLoginModeName(1), "TRANSPARENT");
    EXPECT_STREQ(KwLoginModeName(5), "Unk");
    EXPECT_EQ(KwParseDirection("both", &k), 0);
    EXPECT_EQ(k, 3);
    EXPECT_STREQ(KwDirectionName(7), "Unknown");
    EXPECT_STREQ(KwNoGroupsAnyName(1), "GROUPS");
    EXPECT_FALSE(KwIsValidNetKindPeer(0));
    EXPECT_TRUE(KwIsValidNetKind(0));

    struct Case {
        const char* text;
        int rc;
        uint8_t value;
    } const cases[] = {
        {"1.0,1.2", 0, 5}, {"1.2,1.1,1.0", 0, 255}, {"1.0,,1.1", 0, 3}, {"1.3", 14, 0},
        {",", 14, 0},      {"all", 0, 255},          {"1.0,1.0,1.0,1.0,1.0,1.0,1", 14, 0}, {"1.0,1.0,1.0,1.0,1.0,1.0,", 0, 1},
    };
    // Versions map 1.0, 1.1 and 1.2 to 1, 2 and 4, so "1.0,1.2" gives 5. Naming all three, or
    // "all", gives 255 rather than the 7 of KwAllTlsVersions. Empty items are skipped, "," alone
    // fails, repeats are allowed, and "1" is not a version. On failure v stays 0.
    for (const Case& c : cases) {
        uint8_t v = 0;
        ASSERT_EQ(KwParseTlsVersions(c.text, &v), c.rc) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_EQ(KwAllTlsVersions(), 7);
}

}  // namespace
