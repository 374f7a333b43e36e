// The name tables of the IP protocols, ICMP types and service ports and
// their codecs: names and numbers in, "name(number)" out, bad texts leave the
// output untouched.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "common/text/text_stream.h"
#include "common/values/ip_selectors.h"
#include "ip/routing/ip_name_tables.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Checks the protocol, ICMP type and service port name tables and the parse and format functions
// built on them. RowsAsExtracted pins each table's size and some chosen rows, so an added or
// reordered row shows up there first. The other tests feed texts through the parsers and compare
// both the return code and the output, which is preset to a sentinel so a failed parse is seen to
// leave it untouched. The formatters are checked for their texts, returned lengths, truncation and
// null or empty buffers.
TEST(IpNameTables, RowsAsExtracted) {
    // 94 rows are the keys 1 to 100 less the six from 55 to 60, so row 53 holds key 54 and row 54
    // jumps to 61.
    ASSERT_EQ(std::size(kIpProtocolRows), 94u);
    EXPECT_EQ(kIpProtocolRows[0].key, 1);
    EXPECT_STREQ(kIpProtocolRows[0].shortKeyword, "icmp");
    EXPECT_EQ(kIpProtocolRows[53].key, 54);
    EXPECT_EQ(kIpProtocolRows[54].key, 61);  // none for 55 to 60
    EXPECT_EQ(kIpProtocolRows[93].key, 100);
    EXPECT_STREQ(kIpProtocolRows[93].shortKeyword, "gmtp");
    EXPECT_STREQ(kIpProtocolRows[89].shortKeyword, "scc_sp");
    EXPECT_STREQ(kIpProtocolRows[38].shortKeyword, "tp++");

    // Sixteen ICMP rows span keys 0 to 18, so three of those 19 values have no row; IcmpTypes
    // shows 1 and 7 among them.
    ASSERT_EQ(std::size(kIpIcmpTypeRows), 16u);
    EXPECT_EQ(kIpIcmpTypeRows[0].key, 0);
    EXPECT_STREQ(kIpIcmpTypeRows[0].longKeyword, "Echo Reply");
    EXPECT_EQ(kIpIcmpTypeRows[15].key, 18);
    EXPECT_STREQ(kIpIcmpTypeRows[15].shortKeyword, "Mask-Reply");
    EXPECT_STREQ(kIpIcmpTypeRows[4].longKeyword, "Alternate Host Address");

    // Service port rows are keyed by port number, from 7 up to 4500 in the last of the 41 rows.
    ASSERT_EQ(std::size(kIpServicePortRows), 41u);
    EXPECT_EQ(kIpServicePortRows[0].key, 7);
    EXPECT_STREQ(kIpServicePortRows[0].shortKeyword, "echo");
    EXPECT_EQ(kIpServicePortRows[40].key, 4500);
    EXPECT_STREQ(kIpServicePortRows[40].shortKeyword, "ike4500");
    EXPECT_STREQ(kIpServicePortRows[6].shortKeyword, "telnet");
}

TEST(IpNameTables, ProtocolsByNameOrNumber) {
    // One parse case: the input, the expected return code and, only when that code is 0, the
    // expected protocol number.
    struct Case {
        const char* text;
        int result;
        uint16_t number;
    };
    // Names match without regard to case, and the long description is accepted too. A bare number
    // from 0 to 255 is taken even without a row (56), leading zeros included. A name with a number
    // must agree with it. A well-formed number above 255 returns 15, while unreadable, mismatched,
    // unknown or over-long texts return 14.
    const Case cases[] = {
        {"tcp", 0, 6}, {"TCP", 0, 6}, {"6", 0, 6}, {"tcp(6)", 0, 6}, {"56", 0, 56},
        {"Transmission Control Protocol", 0, 6}, {"ospf", 0, 89}, {"ip in ip (encapsulation)", 0, 4},
        {"0", 0, 0}, {"255", 0, 255}, {"00017", 0, 17},
        {"tcp(17)", 14, 0}, {"300", 15, 0}, {"", 14, 0}, {"tcp(6", 14, 0}, {"nope", 14, 0}, {"nope(6)", 14, 0},
        {"123456", 14, 0}, {"0123456789012345678901234567890", 14, 0}, {"()", 14, 0},
    };
    for (const Case& c : cases) {
        // The sentinel shows that a failed parse leaves the output as it was.
        uint16_t number = 0xBEEF;
        EXPECT_EQ(IpParseProtocol(c.text, &number), c.result) << c.text;
        EXPECT_EQ(number, c.result == 0 ? c.number : 0xBEEF) << c.text;
    }
    // A null text gives 14 even when the output pointer is null too.
    EXPECT_EQ(IpParseProtocol(nullptr, nullptr), 14);
}

TEST(IpNameTables, ProtocolTexts) {
    char text[48] = {};
    // The return is the length written: 'udp(17)' is 7 characters.
    EXPECT_EQ(IpFormatProtocol(17, text, sizeof text), 7u);
    EXPECT_STREQ(text, "udp(17)");
    // A number with no row prints as its digits alone.
    IpFormatProtocol(56, text, sizeof text);
    EXPECT_STREQ(text, "56");
    // Eight bytes hold seven characters and the terminator, so the name is cut after 'secure-'.
    IpFormatProtocol(82, text, 8);  // cut to the buffer
    EXPECT_STREQ(text, "secure-");
    // A null buffer returns 0.
    EXPECT_EQ(IpFormatProtocol(6, nullptr, 10), 0u);
    // IpProtocolName takes no size; it writes the short keyword, or the digits when there is no
    // row, and returns the length.
    EXPECT_EQ(IpProtocolName(6, text), 3u);
    EXPECT_STREQ(text, "tcp");
    IpProtocolName(200, text);
    EXPECT_STREQ(text, "200");
    // 57 has no row, so the description falls back to 'Unknown'.
    IpProtocolDescription(57, text);
    EXPECT_STREQ(text, "Unknown");
    IpProtocolDescription(94, text);
    EXPECT_STREQ(text, "IP-within-IP Encapsulation Protocol");
    // Only the port-carrying protocols answer true: TCP and UDP here, but not ICMP.
    EXPECT_TRUE(IpProtocolHasPorts(6));
    EXPECT_TRUE(IpProtocolHasPorts(17));
    EXPECT_FALSE(IpProtocolHasPorts(1));
    // Any value that fits in one byte counts as a protocol number, whether or not it has a row.
    EXPECT_TRUE(IpIsProtocolNumber(255));
    EXPECT_FALSE(IpIsProtocolNumber(256));
}

TEST(IpNameTables, ProtocolSelectorShowsTheKeywordAlone) {
    cIpProtocolSel sel{};
    // The selector accepts the 'name(number)' form but formats back to the short keyword without
    // the number.
    ASSERT_EQ(cIpProtocolSel::Parse("tcp(6)", &sel), 0);
    char text[32] = {};
    EXPECT_STREQ(cIpProtocolSel::Format(sel, text, sizeof text), "tcp");
}

TEST(IpNameTables, IcmpTypes) {
    struct Case {
        const char* text;
        int result;
        uint8_t type;
    };
    // ICMP parsing is stricter than protocol parsing. Names ignore case and take a space for the
    // hyphen. A number, however, must have a row (7 has none), and the 'name(number)' form is
    // refused. All of these failures return 15; only a null text returns 14.
    const Case cases[] = {
        {"Echo-Request", 0, 8}, {"echo request", 0, 8}, {"8", 0, 8}, {"0", 0, 0}, {"18", 0, 18},
        {"7", 15, 0}, {"256", 15, 0}, {"", 15, 0}, {"1000", 15, 0}, {"Echo-Request(8)", 15, 0},
    };
    for (const Case& c : cases) {
        uint8_t type = 0xAA;
        EXPECT_EQ(IpParseIcmpType(c.text, &type), c.result) << c.text;
        EXPECT_EQ(type, c.result == 0 ? c.type : 0xAA) << c.text;
    }
    EXPECT_EQ(IpParseIcmpType(nullptr, nullptr), 14);
    char text[32] = {};
    // 15 is the length of 'Echo-Request(8)'.
    EXPECT_EQ(IpFormatIcmpType(8, text, sizeof text), 15u);
    EXPECT_STREQ(text, "Echo-Request(8)");
    IpFormatIcmpType(7, text, sizeof text);
    EXPECT_STREQ(text, "7");
    // A zero size returns 0.
    EXPECT_EQ(IpFormatIcmpType(8, text, 0), 0u);
    EXPECT_TRUE(IpIsIcmpType(0));
    EXPECT_FALSE(IpIsIcmpType(1));
    // These return table strings directly, with 'Unknown' for a type that has no row.
    EXPECT_STREQ(IpIcmpTypeName(3), "Unreachable");
    EXPECT_STREQ(IpIcmpTypeDescription(3), "Destination Unreachable");
    EXPECT_STREQ(IpIcmpTypeName(7), "Unknown");
}

TEST(IpNameTables, ServicePortsAndRanges) {
    struct Case {
        const char* text;
        int result;
        uint16_t first;
        uint16_t last;
    };
    // A range is 'first:last' with a name or number on each side, matched without regard to case;
    // a single port sets both ends. Reversed ends (telnet:ftp is 23:21), a number over 65535, an
    // empty side and an over-long text all return 14 and leave both outputs alone.
    const Case cases[] = {
        {"telnet", 0, 23, 23}, {"23", 0, 23, 23}, {"telnet(23)", 0, 23, 23}, {"FTP:telnet", 0, 21, 23},
        {"ftp:telnet", 0, 21, 23}, {"1024:65535", 0, 1024, 65535}, {"0", 0, 0, 0},
        {"telnet(24)", 14, 0, 0}, {"telnet:ftp", 14, 0, 0}, {"70000", 14, 0, 0}, {"1:70000", 14, 0, 0},
        {"", 14, 0, 0}, {":", 14, 0, 0}, {"1:", 14, 0, 0},
        {"1234567890123456789012345678901234567890123456789012345678901", 14, 0, 0},
    };
    for (const Case& c : cases) {
        uint16_t first = 0xBEEF;
        uint16_t last = 0xBEEF;
        EXPECT_EQ(IpParseServicePortRange(c.text, &first, &last), c.result) << c.text;
        EXPECT_EQ(first, c.result == 0 ? c.first : 0xBEEF) << c.text;
        EXPECT_EQ(last, c.result == 0 ? c.last : 0xBEEF) << c.text;
    }
    uint16_t port = 1;
    // The single-port parser returns 15 for the same out-of-range text that the range parser
    // rejects with 14, and leaves the port as it was.
    EXPECT_EQ(IpParseServicePort("70000", &port), 15);
    EXPECT_EQ(port, 1);

    char text[48] = {};
    // Equal ends with a named port print as 'name(number)', 10 characters here. A wider range or
    // an unnamed port prints as numbers only.
    EXPECT_EQ(IpFormatServicePortRange(23, 23, text), 10u);
    EXPECT_STREQ(text, "telnet(23)");
    IpFormatServicePortRange(1024, 65535, text);
    EXPECT_STREQ(text, "1024:65535");
    IpFormatServicePortRange(24, 24, text);
    EXPECT_STREQ(text, "24");
    // A null buffer returns 0.
    EXPECT_EQ(IpFormatServicePortRange(1, 2, nullptr), 0u);
    cTextStream out;
    out.Bind(text, sizeof text);
    out.AppendText("P=");
    // 15 equals the 2 characters already in the stream ('P=') plus the 13 of 'ike4500(4500)'.
    EXPECT_EQ(IpAppendServicePort(4500, out), 15u);
    out.Finish();
    EXPECT_STREQ(text, "P=ike4500(4500)");
    EXPECT_STREQ(IpServicePortName(25), "smtp");
    EXPECT_STREQ(IpServicePortName(26), "Unknown");
}

}  // namespace
