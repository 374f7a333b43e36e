// The NAT settings block, the NAT alias table and its text codecs.
#include <gtest/gtest.h>

#include <cstring>

#include "confdb/resources/resource_list.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/nat_alias.h"
#include "ip_store.h"

namespace {

using namespace iptest;

constexpr uint16_t kNat = 648;

// Every test uses instance 1 of the NAT resource; the helpers parse text with the NAT codecs
// before storing it, so a test sees either the parser's refusal or the store's.
class NatStore : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        if (!ResExists(kNat, 1)) {
            ASSERT_EQ(ResAdd(kNat, 1, 0), CFG_SUCCESS);
        }
        ASSERT_EQ(ResGetPortIndex(kNat, 1, &port), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kNatAliasTable));
    }
    int SetText(uint16_t id, const char* text) {
        uint8_t value[512] = {};
        uint32_t length = sizeof value;
        // length enters as the capacity of the 512-byte buffer.
        const int r = NatParseParam(id, text, value, &length);
        // A parse failure is returned unchanged and nothing is stored.
        return r != CFG_SUCCESS ? r : PortSetParam(port, id, value, &length);
    }
    uint32_t Value(uint16_t id) {
        uint8_t value[4] = {};
        // The read length comes from NatParamLength, so 1-, 2- and 4-byte parameters are all read
        // at their own width.
        uint32_t length = NatParamLength(id);
        // The sentinel matches none of the expected values, so a failed read shows up as a
        // mismatch.
        if (PortGetParam(port, id, value, &length) != CFG_SUCCESS)
            return 0xDEADBEEF;
        uint32_t v = 0;
        // Only length bytes are copied into a zeroed v, so a 1-byte parameter holding 5 reads back
        // as 5 on a little-endian host.
        std::memcpy(&v, value, length);
        return v;
    }
    static int SetField(uint32_t row, uint16_t field, const char* text) {
        uint8_t value[512] = {};
        uint32_t length = sizeof value;
        const int r = NatAliasParseField(field, text, value, &length);
        return r != CFG_SUCCESS ? r : TabSetParam(kNatAliasTable, row, field, value, &length);
    }
    static cNatAlias Row(uint32_t row) {
        cNatAlias r{};
        TabGetRecord(kNatAliasTable, row, &r, sizeof r);
        return r;
    }
    uint16_t port = 0;
};

// Each id is read back through Value and compared with the default listed beside it.
TEST_F(NatStore, SettingsDefaults) {
    struct Case {
        uint16_t id;
        uint32_t value;
    };
    constexpr Case kCases[] = {{6, 3},   {7, 1},   {8, 2500}, {9, 3600}, {10, 5}, {11, 180}, {12, 360},
                               {13, 15}, {14, 1},  {15, 1},   {16, 5},   {20, 0}, {21, 1},   {22, 0},
                               {24, 360}, {25, 0}, {28, 5},   {29, 5},   {30, 0}, {32, 2},   {35, 0}};
    for (const Case& c : kCases) EXPECT_EQ(Value(c.id), c.value) << "id " << c.id;
}

// Results are raw codes; "0" is refused for id 30 while the word "nolimit" is accepted, and the
// readbacks after the loop show the last text each id accepted.
TEST_F(NatStore, SettingsParseAndChecks) {
    struct Case {
        uint16_t id;
        const char* text;
        int result;
    };
    constexpr Case kCases[] = {
        {30, "0", 15},        {30, "nolimit", 0},    {30, "10001", 14}, {30, "10000", 0},
        {9, "59", 14},        {11, "65536", 14},     {28, "241", 14},   {28, "240", 0},
        {8, "99", 14},        {8, "65001", 14},      {8, "100", 0},     {8, "65000", 0},
        {32, "1", 14},        {32, "31", 14},        {32, "256", 14},   {32, "30", 0},
        {7, "maybe", 14},     {7, "N", 0},           {17, "1", 13},     {3, "1", 13},
    };
    for (const Case& c : kCases) EXPECT_EQ(SetText(c.id, c.text), c.result) << c.id << " " << c.text;
    // For id 30, "10000" was the last accepted text, for id 8 "65000", and for id 7 "N", which is
    // stored as 0.
    EXPECT_EQ(Value(30), 10000u);
    EXPECT_EQ(Value(8), 65000u);
    EXPECT_EQ(Value(7), 0u);
}

// A new row has a source net that is not any, an any destination, any source resource and protocol
// mask 7.
TEST_F(NatStore, NewEntryDefaultsAndAddKind) {
    ASSERT_EQ(NatAliasInsert(0), CFG_SUCCESS);
    cNatAlias r = Row(0);
    EXPECT_EQ(+r.used, 1);
    EXPECT_EQ(+r.addKind, 0);
    // The nets are copied out of the row into cNatNet objects before IsAny is asked.
    cNatNet snet{}, dnet{};
    std::memcpy(&snet, r.srcNet, sizeof snet);
    std::memcpy(&dnet, r.dstNet, sizeof dnet);
    EXPECT_FALSE(snet.IsAny());
    EXPECT_TRUE(dnet.IsAny());
    EXPECT_EQ(+r.srcRes, kNatResAny);
    EXPECT_EQ(+r.protocols, 7);
    EXPECT_EQ(+r.aliasPort[0], 1);  // AUTO

    // Setting the add kind to DST rewrites other fields: the destination net leaves any and the
    // first alias port goes from 1 to 0.
    ASSERT_EQ(SetField(0, kNatAddKind, "DST"), CFG_SUCCESS);
    r = Row(0);
    std::memcpy(&dnet, r.dstNet, sizeof dnet);
    EXPECT_FALSE(dnet.IsAny());
    EXPECT_EQ(+r.aliasPort[0], 0);  // any
}

TEST_F(NatStore, FieldChecks) {
    ASSERT_EQ(NatAliasInsert(0), CFG_SUCCESS);
    struct Case {
        uint16_t field;
        const char* text;
        int result;
    };
    constexpr Case kCases[] = {
        {kNatInZones, "IN,OUT,VPN,DMZ", 14}, {kNatInZones, "IN,OUT,VPN", 0}, {kNatSnet, "*", 18},
        {kNatAnet, "'list'", 15},            {kNatSnet, "10.1.2.3/24", 18},  {kNatSnet, "10.1.2.0/24", 0},
        {kNatSres, "0", 15},                 {kNatSres, "1000", 15},         {kNatSres, "IP-12", 0},
        {kNatTout, "59", 15},                {kNatTout, "SYS", 0},           {kNatTout, "300", 0},
        {kNatDnet, "*", 0},                  {kNatAnet, "OUT-IP", 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(SetField(0, c.field, c.text), c.result) << c.field << " " << c.text;
    // "IP-12" is stored as resource 12; "SYS" was accepted before "300", so the timeout reads 300.
    EXPECT_EQ(+Row(0).srcRes, 12);
    EXPECT_EQ(+Row(0).timeout, 300);
    // Once the add kind is DST, the "*" destination and "OUT-IP" alias net that were accepted
    // before are refused with 18.
    ASSERT_EQ(SetField(0, kNatAddKind, "DST"), CFG_SUCCESS);
    EXPECT_EQ(SetField(0, kNatDnet, "*"), 18);
    EXPECT_EQ(SetField(0, kNatAnet, "OUT-IP"), 18);
}

TEST_F(NatStore, OrderedRows) {
    // Inserting at 200, past the used rows, appends, so e0 to e4 end up at rows 0 to 4.
    for (uint32_t i = 0; i < 5; ++i) {
        ASSERT_EQ(NatAliasInsert(200), CFG_SUCCESS);
        char text[8];
        std::snprintf(text, sizeof text, "e%u", i);
        ASSERT_EQ(SetField(i, kNatDescr, text), CFG_SUCCESS);
    }
    EXPECT_EQ(TabRowCount(kNatAliasTable), 5u);
    // Moving to 254 sends e1 to the end: e0 e2 e3 e4 e1.
    ASSERT_EQ(NatAliasMove(1, 254), CFG_SUCCESS);
    EXPECT_STREQ(Row(4).descr, "e1");
    EXPECT_STREQ(Row(1).descr, "e2");
    // Removing row 0 leaves e2 e3 e4 e1 and frees row 4.
    ASSERT_EQ(NatAliasRemove(0), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kNatAliasTable), 4u);
    EXPECT_STREQ(Row(0).descr, "e2");
    EXPECT_STREQ(Row(3).descr, "e1");
    EXPECT_FALSE(TabRowExists(kNatAliasTable, 4));
    // The insert places a blank row at 2 and shifts e4 to row 3.
    ASSERT_EQ(NatAliasInsert(2), CFG_SUCCESS);
    EXPECT_STREQ(Row(2).descr, "");
    EXPECT_STREQ(Row(3).descr, "e4");
}

TEST(NatCodecs, ZonesProtocolsAndResources) {
    uint8_t mask = 0;
    // "inside,dmz" gives mask 9, which formats back as "IN,DMZ"; an empty or unknown zone is
    // refused with 14.
    EXPECT_EQ(NatParseZones("inside,dmz", &mask), 0);
    EXPECT_EQ(mask, 9);
    EXPECT_EQ(NatParseZones("", &mask), 14);
    EXPECT_EQ(NatParseZones("IN,LAN", &mask), 14);
    char text[32] = {};
    NatFormatZones(9, text, sizeof text, false);
    EXPECT_STREQ(text, "IN,DMZ");
    // With the last argument true, an empty mask is written as "NONE".
    NatFormatZones(0, text, sizeof text, true);
    EXPECT_STREQ(text, "NONE");
    // tcp,udp gives 6 and 5 formats as ICMP,UDP, so ICMP is 1, TCP 2 and UDP 4; all three
    // together, 7, format as "*".
    EXPECT_EQ(NatAliasParseProt("tcp,udp", &mask), 0);
    EXPECT_EQ(mask, 6);
    EXPECT_EQ(NatAliasParseProt("", &mask), 16);
    NatAliasFormatProt(5, text);
    EXPECT_STREQ(text, "ICMP,UDP");
    NatAliasFormatProt(7, text);
    EXPECT_STREQ(text, "*");
    // Resources format with "Ip-" before their number, as in "Ip-23".
    NatAliasFormatRes(kNatResNone, text);
    EXPECT_STREQ(text, "NONE");
    NatAliasFormatRes(23, text);
    EXPECT_STREQ(text, "Ip-23");
}

// Ports are read and written as the IP rules read and write them; a port of
// 0 is NAT's own refusal.
TEST(NatCodecs, PortRanges) {
    struct Case {
        const char* text;
        int result;
        const char* shown;
    };
    // Named ports in a range reduce to numbers, a single named port shows its number in brackets,
    // and 1:65535 formats as "*"; a reversed range, a name range out of order, "#" and empty text
    // are refused with 14, while a 0 port gets 15.
    constexpr Case kCases[] = {
        {"ftp(21):telnet(23)", 0, "21:23"}, {"ftp:telnet", 0, "21:23"}, {"telnet", 0, "telnet(23)"},
        {"1:65535", 0, "*"},                {"65535", 0, "65535"},      {"65536", 14, nullptr},
        {"1:65536", 14, nullptr},           {"200:100", 14, nullptr},   {"telnet:ftp", 14, nullptr},
        {"#", 14, nullptr},                 {"", 14, nullptr},          {"0", 15, nullptr},
        {"0:100", 15, nullptr},
    };
    for (const Case& c : kCases) {
        // Source and destination ports go through the same parser and must give the same result.
        for (const uint16_t field : {kNatSpo, kNatDpo}) {
            cNatPorts ports{};
            uint32_t length = sizeof ports;
            ASSERT_EQ(NatAliasParseField(field, c.text, &ports, &length), c.result) << c.text;
            // Refused texts have nothing to format, so only the parse result is checked.
            if (!c.shown)
                continue;
            char text[64] = {};
            NatAliasFormatPorts(ports, text);
            EXPECT_STREQ(text, c.shown) << c.text;
        }
    }
}

}  // namespace
