// The IP router's settings: defaults, checks, the router id and the NAT zone
// that follows the port holding it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confdb/ports/port_classes.h"
#include "ip/routing/ip_routing_service.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Router parameter ids as PortSetIpRouterParam and PortGetIpRouterParam take them. The second enum
// lists IP port table columns used to drive the router from Ip-1.
enum : uint16_t { kPs = 8, kMaxRoute = 10, kAclBypass = 16, kCosDft = 18, kRouterId = 22, kNat = 23, kQos = 30 };
enum : uint16_t { kIpadd = 11, kPortNat = 24 };

using IpRouter = IpStore;

TEST(IpRouterRecord, LayoutAndDefaults) {
    // The router block is built without the store. Its row-0 record is 90 bytes with the defaults
    // checked below, and SetDefaults on row 1 is refused with 12.
    CConfBlockIPRTR block;
    const CPortRecordIPRTR& r = block.Rec0();
    EXPECT_EQ(sizeof r, 90u);
    EXPECT_EQ(+r.head.portIndex, 0xFFFE);
    EXPECT_EQ(+r.head.resType, 641);
    EXPECT_EQ(+r.ps, 2048);
    EXPECT_EQ(+r.maxroute, 500);
    EXPECT_EQ(+r.aclBypass, 0xFFFFFFFFu);
    EXPECT_EQ(+r.defOspfAd, 110);
    EXPECT_EQ(+r.defRipAd, 120);
    EXPECT_EQ(+r.qos.kind, 1);
    EXPECT_EQ(+r.tracerSize, 1000);
    EXPECT_EQ(+r.tracerRecircle, 1);
    EXPECT_EQ(CConfBlockIPRTR::ParamLength(33), 30);
    EXPECT_STREQ(CConfBlockIPRTR::ParamKeyword(22), "R-ID");
    EXPECT_EQ(block.SetDefaults(1), 12);
}

TEST_F(IpRouter, ValueChecks) {
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int code;
    } const cases[] = {
        {kPs, 1000, 2, 14},         {kPs, 512, 2, 0},           {kPs, 8, 2, 14},
        {kMaxRoute, 99, 2, 15},     {kMaxRoute, 10000, 2, 0},   {kAclBypass, 0, 4, 0},
        {kAclBypass, Addr(224, 0, 0, 1), 4, 15},                {kCosDft, 0, 1, 14},
        {kRouterId, Addr(127, 0, 0, 1), 4, 15},                 {kNat, 3, 1, 14},
        {kQos, 0x0601, 2, 14},      {kQos, 0xB802, 2, 0},       {2, 400, 2, 15},
        {2, 642, 2, 14},            {4, 5, 2, 15},              {6, 32, 1, 14},
        {31, 99, 2, 15},            {12, 575, 2, 15},           {24, Addr(10, 1, 1, 1), 4, 0},
    };
    // Cases run in order on one router record, and a refused value must leave the parameter as it
    // was before the call.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.id << " value " << c.value);
        const uint32_t before = GetRouter(c.id);
        EXPECT_EQ(SetRouter(c.id, c.value, c.width), c.code);
        if (c.code != 0) {
            EXPECT_EQ(GetRouter(c.id), before);
        }
    }
    EXPECT_EQ(GetRouter(kPs), 512u);  // a refused size keeps the one before
}

TEST_F(IpRouter, RouterIdAndTheZoneOfItsPort) {
    char text[32];
    // With Ip-1 at address 0, the automatic router id reads 0 and prints each octet as three
    // digits.
    ASSERT_EQ(Set(1, kIpadd, 0, 4), 0);
    ASSERT_EQ(IpRouterIdText(text, sizeof text), 0);
    EXPECT_STREQ(text, "AUTO (000.000.000.000)");
    EXPECT_EQ(SetRouter(kNat, 2, 1), 13);
    uint8_t first = 0;
    EXPECT_EQ(IpRouterIdSet("127.0.0.1", &first), 15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(IpRouterIdSet("", nullptr), 14);
    EXPECT_EQ(IpRouterIdSet("10.1", nullptr), 14);

    ASSERT_EQ(Set(1, kIpadd, Addr(192, 168, 1, 1), 4), 0);
    ASSERT_EQ(Set(1, kPortNat, 1, 1), 0);
    ASSERT_EQ(IpRouterIdText(text, sizeof text), 0);
    EXPECT_STREQ(text, "AUTO (192.168.001.001)");
    uint32_t id = 0;
    ASSERT_EQ(IpRouterIdGet(&id), 0);
    EXPECT_EQ(id, Addr(192, 168, 1, 1));
    // Once the id is fixed to Ip-1's address, the router zone follows Ip-1's NAT. A direct set to
    // 2 gets 182 with port 1 in the buffer's low byte, while Ip-1's own change to 2 carries over.
    ASSERT_EQ(IpRouterIdSet("192.168.1.1", nullptr), 0);
    EXPECT_EQ(GetRouter(kNat), 1u);
    ASSERT_EQ(IpRouterIdText(text, sizeof text), 0);
    EXPECT_STREQ(text, "192.168.001.001");
    uint32_t after = 0;
    EXPECT_EQ(SetRouter(kNat, 2, 1, &after), 182);
    EXPECT_EQ(after & 0xFF, 1u);
    EXPECT_EQ(GetRouter(kNat), 1u);
    ASSERT_EQ(Set(1, kPortNat, 2, 1), 0);
    EXPECT_EQ(GetRouter(kNat), 2u);
    // Setting "auto" stores router id 0.
    ASSERT_EQ(IpRouterIdSet("auto", nullptr), 0);
    EXPECT_EQ(GetRouter(kRouterId), 0u);

    // After Iprtr-1 is removed, each router-id function returns 81, and IpRouterIdGet also zeroes
    // its output.
    ASSERT_EQ(ResRemove(kIprtr, 1), 0);
    EXPECT_EQ(IpRouterIdGet(&id), 81);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(IpRouterIdText(text, sizeof text), 81);
    EXPECT_EQ(IpRouterIdSet("AUTO", nullptr), 81);
}

TEST(IprtrParse, TextsOfTheParameters) {
    struct Case {
        uint16_t id;
        const char* text;
        int code;
        uint32_t value;
    } const cases[] = {
        {kAclBypass, "*", 0, 0},       {kAclBypass, "#", 0, 0xFFFFFFFF}, {kAclBypass, "", 14, 0},
        {kRouterId, "auto", 0, 0},     {kRouterId, "1.2.3.4", 0, Addr(1, 2, 3, 4)}, {kNat, "OUT", 0, 2},
        {kCosDft, "H", 0, 1},          {17, "ENABLED", 0, 1},            {15, "Y", 0, 1},
        {kPs, "70000", 14, 0},         {kPs, "1024", 0, 1024},           {9, "1", 13, 0},
        {6, "D+E", 0, 129},            {27, "300", 14, 0},               {24, "10.0.0.300", 14, 0},
    };
    // The buffer is zeroed before each parse, so a short parameter still reads as a clean
    // uint32_t. On success the written length must equal ParamLength for that id.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.id << " '" << c.text << "'");
        uint8_t bytes[8] = {};
        uint32_t length = sizeof bytes;
        ASSERT_EQ(IprtrParseParam(c.id, c.text, bytes, &length), c.code);
        if (c.code != 0) continue;
        uint32_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(length, CConfBlockIPRTR::ParamLength(c.id));
    }
    // A one-byte buffer is too small for the router id (16). A null text gives 14 and a null
    // output buffer 17.
    uint8_t small = 0;
    uint32_t length = sizeof small;
    EXPECT_EQ(IprtrParseParam(kRouterId, "AUTO", &small, &length), 16);
    EXPECT_EQ(IprtrParseParam(kRouterId, nullptr, &small, &length), 14);
    EXPECT_EQ(IprtrParseParam(kRouterId, "AUTO", nullptr, &length), 17);
}

}  // namespace
