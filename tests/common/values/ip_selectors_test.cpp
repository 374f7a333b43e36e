/*
 * Tests for IP selector values: protocol, port range, ICMP type, interface and QoS marking are
 * each parsed, formatted back and, where offered, validated. The fixture resets the service and
 * list doubles and defines lists 2, 3 and 4. Quoted names match those lists in any case and format
 * with the defined spelling, and an undefined name returns 31.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/values/ip_selectors.h"
#include "list_doubles.h"
#include "service_doubles.h"

namespace {

class IpSelectorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetServices();
        ListDoubleReset(true);
        ListDoubleDefine(2, "Icmps", 16);
        ListDoubleDefine(3, "Ports", 11);
        ListDoubleDefine(4, "Nums", 3);
    }
};

TEST_F(IpSelectorsTest, Protocol) {
    // Numbers 0 to 255 are plain protocol codes. Any takes 257, TCPUDP takes 258, and a list takes
    // 256 with its number in list, so a typed 256 is refused.
    struct Case {
        const char* text;
        int rc;
        uint8_t list;
        uint16_t code;
        const char* back;
    } const cases[] = {
        {"TCPUDP", 0, 0, 258, "tcpudp"}, {"any", 0, 0, 257, "*"},  {"*", 0, 0, 257, "*"},
        {"", 15, 0, 0, nullptr},         {"tcp", 0, 0, 6, "TCP"},  {"47", 0, 0, 47, "47"},
        {"256", 14, 0, 0, nullptr},      {"xyz", 14, 0, 0, nullptr}, {"'ports'", 0, 3, 256, "'Ports'"},
        {"'gone'", 31, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        cIpProtocolSel p{};
        ASSERT_EQ(cIpProtocolSel::Parse(c.text, &p), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(p.list, c.list);
        EXPECT_EQ(+p.code, c.code);
        char text[24];
        EXPECT_STREQ(cIpProtocolSel::Format(p, text, sizeof text), c.back);
    }
    // Null arguments give 14.
    EXPECT_EQ(cIpProtocolSel::Parse(nullptr, nullptr), 14);
}

TEST_F(IpSelectorsTest, PortRange) {
    // The full range 0:65535 formats as *, a named port shows its number in brackets, and a
    // reversed range is refused.
    struct Case {
        const char* text;
        int rc;
        const char* back;
    } const cases[] = {
        {"*", 0, "*"},           {"ANY", 0, "*"},         {"0:65535", 0, "*"},
        {"1024:2047", 0, "1024:2047"}, {"2047:1024", 14, nullptr}, {"http", 0, "HTTP(80)"},
        {"8080", 0, "8080"},     {"", 15, nullptr},       {"'Ports'", 0, "'Ports'"},
    };
    for (const Case& c : cases) {
        cPortRange r{};
        ASSERT_EQ(cPortRange::Parse(c.text, &r), c.rc) << c.text;
        if (c.back == nullptr) continue;
        char text[24];
        EXPECT_STREQ(cPortRange::Format(r, text, sizeof text), c.back);
    }
}

TEST_F(IpSelectorsTest, IcmpType) {
    // Kind 0 is *, 1 is #, 2 is a list and 4 is a type, shown by name and number. 77 gives 15 and
    // empty text gives 14.
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        const char* back;
    } const cases[] = {
        {"*", 0, 0, "*"}, {"none", 0, 1, "#"}, {"echo", 0, 4, "ECHO(8)"}, {"3", 0, 4, "UNREACH(3)"},
        {"77", 15, 0, nullptr}, {"'icmps'", 0, 2, "'Icmps'"}, {"", 14, 0, nullptr},
    };
    for (const Case& c : cases) {
        cIcmpTypeSel s{};
        ASSERT_EQ(s.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(s.kind, c.kind);
        char text[24];
        EXPECT_STREQ(s.Format(text, sizeof text), c.back);
        EXPECT_EQ(s.Validate(), 0);
    }
    // Kind 3, or an any record with a list set, gives 14. List 4 parses but validates to 23.
    cIcmpTypeSel s{};
    s.kind = 3;
    EXPECT_EQ(s.Validate(), 14);
    s.InitAny();
    s.list = 2;
    EXPECT_EQ(s.Validate(), 14);
    s.InitKind(cIcmpTypeSel::kList);
    s.list = 4;
    EXPECT_EQ(s.Validate(), 23);
}

TEST_F(IpSelectorsTest, Interface) {
    // INT gets kind 1 and number 0xFFFC, and Ip-n gets kind 3, with 1000 refused (14). The Eth and
    // Cp forms return 47 or 48.
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        uint16_t number;
        const char* back;
    } const cases[] = {
        {"int", 0, 1, 0xFFFC, "INT"}, {"Ip-2", 0, 3, 2, "Ip-2"}, {"Ip-1000", 14, 0, 0, nullptr},
        {"Eth-1", 47, 0, 0, nullptr}, {"Eth", 48, 0, 0, nullptr}, {"Cp", 47, 0, 0, nullptr},
        {"*", 0, 0, 0, "*"},          {"'Ports'", 0, 2, 0, "'Ports'"}, {"'Nums'", 0, 2, 0, "'Nums'"},
    };
    for (const Case& c : cases) {
        cIpIfSel s{};
        ASSERT_EQ(s.Parse(c.text), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(+s.number, c.number);
        char text[24];
        EXPECT_STREQ(s.Format(text, sizeof text), c.back);
    }
    // SetIpPort refuses 0, and a kind-3 record with number 1000 set by hand validates to 15.
    cIpIfSel s{};
    ASSERT_EQ(s.Parse("'Nums'"), 0);
    EXPECT_EQ(s.Validate(), 23);
    EXPECT_EQ(s.SetIpPort(0), 14);
    s.kind = 3;
    s.list = 0;
    s.number = 1000;
    EXPECT_EQ(s.Validate(), 15);
}

TEST(IpQos, ParseAndFormat) {
    // Precedence sits in the top three bits, and a letter adds D 16, T 8, C 2 or N 0. So 5-D is
    // 5*32+16 = 176 and 7-cost is 224+2 = 226. Long words format as their letter. Six binary
    // digits give kind 2 with the code shifted left two bits, so 101110 (46) stores 184.
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        uint8_t value;
        const char* back;
    } const cases[] = {
        {"5-D", 0, 1, 176, "5-D"},      {"5-DELAY", 0, 1, 176, "5-D"}, {"5-min-delay", 0, 1, 176, "5-D"},
        {"0-n", 0, 1, 0, "0-N"},        {"7-cost", 0, 1, 226, "7-C"},  {"8-D", 15, 0, 0, nullptr},
        {"7-D", 0, 1, 0xF0, "7-D"},     {"5-MAX-THROUGHPUT", 0, 1, 0xA8, "5-T"}, {"000000", 0, 2, 0, "000000"},
        {"5-X", 14, 0, 0, nullptr},     {"5-", 14, 0, 0, nullptr},     {"12-D", 14, 0, 0, nullptr},
        {"-D", 14, 0, 0, nullptr},      {"101110", 0, 2, 184, "101110"}, {"10111", 14, 0, 0, nullptr},
        {"101112", 14, 0, 0, nullptr},  {"", 14, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        cIpQos q{};
        ASSERT_EQ(ValParseQos(c.text, &q), c.rc) << c.text;
        if (c.back == nullptr) continue;
        EXPECT_EQ(q.kind, c.kind) << c.text;
        EXPECT_EQ(q.value, c.value) << c.text;
        EXPECT_TRUE(ValQosIsValid(q));
        char text[7];
        ASSERT_EQ(FmtQos(&q, text), 0);
        EXPECT_STREQ(text, c.back);
    }
    // 166 is precedence 5 plus 6, which matches no letter, so it formats with ? and is invalid.
    // Kind 3 and a null record give 14, and a null buffer gives 17.
    cIpQos q{1, 166};
    char text[7];
    ASSERT_EQ(FmtQos(&q, text), 0);
    EXPECT_STREQ(text, "5-?");
    EXPECT_FALSE(ValQosIsValid(q));
    q.kind = 3;
    EXPECT_EQ(FmtQos(&q, text), 14);
    EXPECT_EQ(FmtQos(nullptr, text), 14);
    EXPECT_EQ(FmtQos(&q, nullptr), 17);
    EXPECT_EQ(ValParseQos("5-D", nullptr), 17);
    // DscpBit reads the six-bit code: 46 is 101110, so bit 5 is 1 and bit 0 is 0.
    q.SetDscp(46);
    EXPECT_EQ(q.DscpBit(5), 1);
    EXPECT_EQ(q.DscpBit(0), 0);
}

TEST(IpQos, SysKindAndCopyFlag) {
    cIpQos q{};
    q.SetDscp(46);
    EXPECT_TRUE(q.IsDscp());
    EXPECT_FALSE(q.IsPrecTos());
    q.SetKindSys();
    EXPECT_EQ(q.value, 0xB8);  // only the kind changes
    char text[7];
    // A record given the sys kind by SetKindSys is invalid and cannot be formatted. InitSys sets
    // kind 255 and also clears the value.
    EXPECT_FALSE(ValQosIsValid(q));
    EXPECT_EQ(FmtQos(&q, text), 14);
    q.InitSys();
    EXPECT_EQ(q.kind, 255);
    EXPECT_EQ(q.value, 0);

    cIpQosOrCopy c{};
    // With copy set, the record is valid whatever qos holds. SetValueKind clears copy and resets
    // qos to the precedence kind with value 0. SetCopy sets kind 1 as well.
    c.SetPrecTos(5, 16);
    EXPECT_FALSE(c.IsCopy());
    EXPECT_TRUE(ValQosIsValid(c));
    c.qos = {7, 6};  // no valid marking
    EXPECT_FALSE(ValQosIsValid(c));
    c.copy = 1;
    EXPECT_TRUE(ValQosIsValid(c));
    c.SetValueKind();
    EXPECT_EQ(c.copy, 0);
    EXPECT_TRUE(c.qos.IsPrecTos());
    EXPECT_EQ(c.qos.value, 0);
    c.SetCopy();
    EXPECT_TRUE(c.IsCopy());
    EXPECT_EQ(c.qos.kind, 1);
}

}  // namespace
