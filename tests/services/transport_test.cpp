// The Tcp, Udp, UPnPC and UPnPS blocks: defaults, value checks, the UDP text
// parser and the blocks that hold a local UDP port.
#include <gtest/gtest.h>

#include <cstring>

#include "../convert/store_fixture.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_list.h"
#include "services/srv_service.h"
#include "services/transport/transport_blocks.h"

namespace {

// Tests the Tcp (642), Udp (643), UPnPC (739) and UPnPS (740) blocks by building them standalone,
// comparing record-0 defaults and running tables of paramId, value, length and expected code
// through SetParam with ExpectChecks. Further tests cover the UPnPS working directory, the Udp
// block's CheckParam reached through the CConfBlock base, UdpParseParamText turning text into
// field bytes and the block codes that UdpBlockHasLocalPort accepts. A last test adds a UPnPS
// resource to a factory store and reads back its type.
struct Check {
    uint16_t paramId;
    uint32_t value;
    uint32_t length;
    int expected;
};

template <class Block>
void ExpectChecks(Block& block, const Check* checks, size_t count, const char* name)
{
    for (size_t i = 0; i < count; ++i) {
        const Check& c = checks[i];
        // SetParam takes the length by pointer, so each row gets its own writable copy.
        uint32_t length = c.length;
        EXPECT_EQ(block.SetParam(0, c.paramId, &c.value, &length), c.expected)
            << name << " param " << c.paramId << " value " << c.value;
    }
}

TEST(TransportBlocks, DefaultsOfTheFourRecords)
{
    CConfBlockTCP tcp;
    const CPortRecordTCP& t = tcp.Rec0();
    EXPECT_EQ(+t.head.resType, 642);
    EXPECT_EQ(+t.head.lowerPort, 0xFFFE);
    EXPECT_EQ(+t.head.active, 1);
    EXPECT_EQ(+t.p7, 1452);
    EXPECT_EQ(+t.p8, 30);
    EXPECT_EQ(+t.p9, 6);

    CConfBlockUDP udp;
    EXPECT_EQ(+udp.Rec0().head.resType, 643);
    EXPECT_EQ(+udp.Rec0().p7, 3000);
    EXPECT_EQ(+udp.Rec0().p8, 20);
    EXPECT_EQ(+udp.Rec0().p9, 1);

    CConfBlockUPNPC c;
    const CPortRecordUPNPC& u = c.Rec0();
    EXPECT_EQ(+u.head.resType, 739);
    EXPECT_EQ(+u.p7, 1);
    EXPECT_EQ(+u.p8, 0xFFFE);
    EXPECT_EQ(+u.p10, 5);
    EXPECT_EQ(+u.p11, 0x0001);  // kind 1, value 0
    EXPECT_EQ(+u.p12, 4);
    EXPECT_EQ(+u.p13, 1900);
    // The u suffix matches these fields' unsigned type so EXPECT_EQ compares without a sign
    // warning.
    EXPECT_EQ(+u.p14, 16384u);
    EXPECT_EQ(+u.p15, 16384u);

    CConfBlockUPNPS s;
    const CPortRecordUPNPS& v = s.Rec0();
    EXPECT_EQ(+v.head.resType, 740);
    EXPECT_EQ(+v.p12, 1900);
    EXPECT_EQ(+v.p13, 1900);
    EXPECT_EQ(+v.p14, 1800);
    EXPECT_STREQ(reinterpret_cast<const char*>(v.p15), "C:\\APP\\UPNP\\");
    EXPECT_EQ(+v.p16, 0u);
    EXPECT_EQ(+v.p17, 0);
    EXPECT_EQ(+v.p19, 16384u);

    // A standalone block refuses defaults for index 1.
    EXPECT_EQ(tcp.SetDefaults(1), CFG_INVALID_INDEX);
}

TEST(TransportBlocks, ValueChecks)
{
    // Param 7 takes 1460 but not 535 or 1461, param 8 takes 0 but not 51, param 9 takes 1024 but
    // not 1025. Param 2 refuses the Udp type 643 with 14, yet gives 15 for 800 and accepts 512.
    const Check tcp[] = {
        {7, 535, 2, 15}, {7, 1461, 2, 15}, {7, 1460, 2, 0}, {8, 51, 1, 15}, {8, 0, 1, 0},
        {9, 1025, 2, 15}, {9, 1024, 2, 0}, {2, 643, 2, 14}, {2, 800, 2, 15}, {2, 512, 2, 0},
        {3, 1000, 2, 15}, {4, 1, 2, 14}, {4, 0xFFFE, 2, 0}, {5, 2, 1, 14}, {6, 32, 1, 14},
        {1, 2000, 2, 15},
    };
    CConfBlockTCP t;
    ExpectChecks(t, tcp, std::size(tcp), "Tcp");

    const Check udp[] = {
        {7, 2999, 2, 15}, {7, 3000, 2, 0}, {8, 19, 1, 15}, {8, 101, 1, 15}, {8, 100, 1, 0},
        {9, 2, 1, 14}, {9, 0, 1, 0}, {2, 642, 2, 14},
    };
    CConfBlockUDP u;
    ExpectChecks(u, udp, std::size(udp), "Udp");

    // Param 13 with 1900 gives 45, the code the store also returns below for a UPnPS local port of
    // 1900; param 14 refuses 16383, one under its 16384 default, and param 15 takes 2048000 but
    // not 2048001.
    const Check upnpc[] = {
        {7, 2, 1, 14}, {8, 2000, 2, 15}, {8, 0xFFFE, 2, 0}, {10, 0, 1, 15}, {12, 21, 1, 15},
        {12, 20, 1, 0}, {13, 1900, 2, 45}, {14, 16383, 4, 15}, {15, 2048001, 4, 15}, {15, 2048000, 4, 0},
        {4, 0, 2, 15}, {4, 1999, 2, 0}, {11, 0x1E01, 2, 14},
    };
    CConfBlockUPNPC c;
    ExpectChecks(c, upnpc, std::size(upnpc), "UPnPC");

    // Params 12 and 13 refuse 1900 with 45 even though 1900 is their default; param 14 takes 36000
    // but not 59 or 36001.
    const Check upnps[] = {
        {12, 1900, 2, 45}, {13, 1900, 2, 45}, {14, 59, 2, 15}, {14, 36001, 2, 15}, {14, 36000, 2, 0},
        {16, 0xE0000001, 4, 15}, {16, 0x0A000001, 4, 0}, {17, 251, 1, 15}, {17, 255, 1, 15},
    };
    CConfBlockUPNPS s;
    ExpectChecks(s, upnps, std::size(upnps), "UPnPS");
}

TEST(TransportBlocks, UpnpsWorkingDirectory)
{
    CConfBlockUPNPS s;
    const struct {
        const char* path;
        int expected;
    } cases[] = {{"C:\\APP\\WEB\\", 0}, {"C:\\", 15}, {"", 15}, {"APP\\", 15}};
    for (const auto& c : cases) {
        char field[129] = {};
        std::strcpy(field, c.path);
        uint32_t length = sizeof field;
        EXPECT_EQ(s.SetParam(0, 15, field, &length), c.expected) << c.path;
    }
    // The record keeps the one accepted path; the refused ones after it left p15 as it was.
    EXPECT_STREQ(reinterpret_cast<const char*>(s.Rec0().p15), "C:\\APP\\WEB\\");
}

TEST(TransportBlocks, UdpCheckParamIsTheVirtualCheck)
{
    CConfBlockUDP u;
    // Calling through the base reference shows that CheckParam is dispatched to the Udp block's
    // own check.
    CConfBlock& base = u;
    uint8_t value = 19;
    uint32_t length = 1;
    // 19 is under the 20..100 range that the Udp table accepts for param 8; a null value gives 17,
    // an unknown id 13 and a 3-byte length 16.
    EXPECT_EQ(base.CheckParam(0, 8, &value, &length), 15);
    EXPECT_EQ(base.CheckParam(0, 8, nullptr, &length), 17);
    EXPECT_EQ(base.CheckParam(0, 42, &value, &length), 13);
    length = 3;
    EXPECT_EQ(base.CheckParam(0, 8, &value, &length), 16);
    // A check does not store.
    length = 1;
    value = 50;
    EXPECT_EQ(base.CheckParam(0, 8, &value, &length), 0);
    // The default 20 is still in the record after 50 passed the check.
    EXPECT_EQ(+u.Rec0().p8, 20);
}

TEST(TransportBlocks, UdpParseParamText)
{
    uint8_t out[4] = {};
    uint32_t length = sizeof out;
    // The number is written as two little-endian bytes and length is set to 2: 4000 is 0xA0, 0x0F.
    EXPECT_EQ(UdpParseParamText(7, "4000", out, &length), 0);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(out[0] | out[1] << 8, 4000);
    length = sizeof out;
    // Text is mapped per field: "no" becomes 0 for param 9 and "D" becomes 1 for param 6.
    EXPECT_EQ(UdpParseParamText(9, "no", out, &length), 0);
    EXPECT_EQ(out[0], 0);
    length = sizeof out;
    EXPECT_EQ(UdpParseParamText(6, "D", out, &length), 0);
    EXPECT_EQ(out[0], 1);
    length = sizeof out;
    // Non-numeric or null text gives 14, a null output buffer 17, and ids 10 and 5 13.
    EXPECT_EQ(UdpParseParamText(8, "x", out, &length), 14);
    EXPECT_EQ(UdpParseParamText(8, nullptr, out, &length), 14);
    EXPECT_EQ(UdpParseParamText(8, "1", nullptr, &length), 17);
    EXPECT_EQ(UdpParseParamText(10, "1", out, &length), 13);
    EXPECT_EQ(UdpParseParamText(5, "1", out, &length), 13);
    length = 1;
    // A 1-byte buffer cannot hold the 2-byte field for param 7, so the call gives 16.
    EXPECT_EQ(UdpParseParamText(7, "1", out, &length), 16);
}

TEST(TransportBlocks, BlocksWithALocalUdpPort)
{
    // Twenty codes; scanning every code under 1000 and counting exactly 20 proves no other code in
    // that range is accepted.
    const uint16_t with[] = {174, 195, 227, 170, 208, 147, 159, 235, 197, 154,
                             155, 157, 204, 201, 202, 211, 225, 143, 182, 199};
    int count = 0;
    for (uint16_t code = 0; code < 1000; ++code)
        count += UdpBlockHasLocalPort(code) ? 1 : 0;
    EXPECT_EQ(count, 20);
    for (uint16_t code : with)
        EXPECT_TRUE(UdpBlockHasLocalPort(code)) << code;
    EXPECT_FALSE(UdpBlockHasLocalPort(152));
    EXPECT_FALSE(UdpBlockHasLocalPort(141));
    EXPECT_FALSE(UdpBlockHasLocalPort(751));
}

// No additions to the factory store fixture.
class TransportStore : public FactoryStore {};

TEST_F(TransportStore, NewUpnpsCarriesItsTypeFromItsDefaults)
{
    ASSERT_EQ(ResAdd(740, 1, 0), CFG_SUCCESS);
    uint16_t port = 0;
    ASSERT_EQ(ResGetPortIndex(740, 1, &port), CFG_SUCCESS);
    uint16_t type = 0;
    uint32_t length = sizeof type;
    // A fresh resource reports its type through param 2, taken from the block defaults.
    ASSERT_EQ(PortGetParam(port, 2, &type, &length), CFG_SUCCESS);
    EXPECT_EQ(type, 740);
    uint16_t locport = 1900;
    length = sizeof locport;
    // As in the standalone block, local port 1900 is refused with 45 on a stored UPnPS.
    EXPECT_EQ(PortSetParam(port, 12, &locport, &length), 45);
}

}  // namespace
