// The small port blocks of the IP router: IpoE, IpConf, VEth and Vrrp
// defaults and their set-time checks.
#include <gtest/gtest.h>

#include <cstring>

#include "confdb/ports/port_classes.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// One set-time check: parameter id, value, width in bytes and expected return code.
struct Case {
    uint16_t id;
    uint32_t value;
    uint32_t width;
    int code;
};

// The value's four bytes are copied into a buffer, and width is passed as the length. A width of 1
// or 2 therefore takes the first bytes in memory, which hold the low-order bytes on a
// little-endian host. Only the return code on row 0 is checked, not the stored value.
template <class Block>
void RunCases(Block& block, const Case* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "parameter " << c.id << " value " << c.value);
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &c.value, sizeof bytes);
        uint32_t length = c.width;
        EXPECT_EQ(block.SetParam(0, c.id, bytes, &length), c.code);
    }
}

TEST(IpoeBlock, DefaultsChecksAndEncapNames) {
    CConfBlockIPOE block;
    const CPortRecordIPOE& r = block.Rec0();
    // Checks the IpoE block's defaults. As with the router block, SetDefaults on row 1 is refused
    // with 12.
    EXPECT_EQ(+r.head.portIndex, 0xFFFE);
    EXPECT_EQ(+r.head.resType, 707);
    EXPECT_EQ(+r.head.lowerPort, 0xFFFE);
    EXPECT_EQ(+r.head.logMask, 3);
    EXPECT_EQ(+r.p8, 2);
    EXPECT_EQ(+r.p9, 8);
    EXPECT_EQ(+r.p10, 35);
    EXPECT_EQ(+r.p11, 1);
    EXPECT_EQ(+r.p12, 0);
    EXPECT_EQ(+r.p14, 25);
    EXPECT_EQ(+r.p15, 5);
    EXPECT_EQ(block.SetDefaults(1), 12);

    const Case cases[] = {
        {14, 0, 1, 15}, {7, 1000, 2, 15}, {7, 999, 2, 0}, {8, 3, 1, 15}, {8, 1, 1, 0},
        {11, 3, 1, 14}, {2, 707, 2, 0},   {2, 721, 2, 14}, {2, 400, 2, 15}, {4, 2000, 2, 15},
        {4, 0xFFFE, 2, 0}, {6, 32, 1, 14}, {12, 2, 1, 15},
    };
    RunCases(block, cases, std::size(cases));

    const uint8_t multicast[6] = {0x01, 0x00, 0x5E, 0x00, 0x00, 0x01};
    const uint8_t broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const uint8_t unicast[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    uint32_t length = 6;
    // Parameter 13 takes six bytes. The multicast and broadcast addresses are refused with 318,
    // the unicast one is stored as given, and a five-byte length gets 14.
    EXPECT_EQ(block.SetParam(0, 13, multicast, &length), 318);
    EXPECT_EQ(block.SetParam(0, 13, broadcast, &length), 318);
    EXPECT_EQ(block.SetParam(0, 13, unicast, &length), 0);
    EXPECT_EQ(std::memcmp(block.Rec0().p13, unicast, 6), 0);
    length = 5;
    EXPECT_EQ(block.SetParam(0, 13, unicast, &length), 14);

    uint8_t code = 0;
    // Lower case and the short form are both accepted: "vcmux" parses to 1, and code 1 names back
    // as "RFC1483-VCMUX". Code 7 has no name and returns "UNKNOWN".
    EXPECT_EQ(IpoeParseEncap("vcmux", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(IpoeParseEncap("RFC1483-LLCMUX", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(IpoeParseEncap("ATM", &code), 14);
    EXPECT_STREQ(IpoeEncapName(1), "RFC1483-VCMUX");
    EXPECT_STREQ(IpoeEncapName(7), "UNKNOWN");
}

TEST(IpConfBlock, DefaultsAndChecks) {
    CConfBlockIPCONF block;
    // The IpConf block has log mask 0, where the IpoE, VEth and Vrrp blocks have 3. Parameter 7
    // refuses 0 and accepts 1.
    EXPECT_EQ(+block.Rec0().head.resType, 751);
    EXPECT_EQ(+block.Rec0().head.logMask, 0);
    EXPECT_EQ(+block.Rec0().p7, 61616);
    const Case cases[] = {{7, 0, 2, 15}, {7, 1, 2, 0}, {2, 707, 2, 14}, {5, 2, 1, 14}};
    RunCases(block, cases, std::size(cases));
}

TEST(VEthBlock, DefaultsAndChecks) {
    CConfBlockVETH block;
    const CPortRecordVETH& r = block.Rec0();
    EXPECT_EQ(+r.head.resType, 723);
    EXPECT_EQ(+r.head.logMask, 3);
    EXPECT_EQ(+r.p8, 25);
    EXPECT_EQ(+r.p9, 5);
    EXPECT_EQ(+r.p10, 5);
    EXPECT_EQ(+r.p11, 25);
    EXPECT_EQ(+r.p13, 0);
    // Parameters 8, 9 and 10 refuse 0 while parameter 11 accepts it, and parameter 13 refuses
    // 1000.
    const Case cases[] = {{8, 0, 1, 15},  {9, 0, 1, 15},  {10, 0, 1, 15}, {11, 0, 1, 0},
                          {13, 1000, 2, 15}, {4, 5, 2, 15}, {2, 658, 2, 14}};
    RunCases(block, cases, std::size(cases));
}

TEST(VrrpBlock, DefaultsAndChecks) {
    CConfBlockVRRP block;
    const CPortRecordVRRP& r = block.Rec0();
    EXPECT_EQ(+r.head.resType, 658);
    EXPECT_EQ(+r.head.logMask, 3);
    EXPECT_EQ(+r.p7, 1);
    EXPECT_EQ(+r.p8, 256);
    EXPECT_EQ(+r.p9, 0x0001);  // precedence and TOS, value 0
    // Parameter 8 accepts 64 but refuses 63 and 1025. Parameter 9 refuses 0x0601 and a one-byte
    // value but accepts 0xB802, the same results as the router's kQos cases.
    const Case cases[] = {{8, 63, 2, 15}, {8, 1025, 2, 15}, {8, 64, 2, 0},   {7, 2, 1, 14},
                          {9, 0x0601, 2, 14}, {9, 0xB802, 2, 0}, {9, 0x01, 1, 14}};
    RunCases(block, cases, std::size(cases));
}

}  // namespace
