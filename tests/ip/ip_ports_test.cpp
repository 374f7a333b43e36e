// The IP port table: its column checks by interface type, address modes and
// overlaps, virtual ports, list references, loads and the row functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "confdb/load/cfg_file_ops.h"
#include "confdb/tables/rows_ip_ports.h"
#include "ip/routing/ip_routing_service.h"
#include "ip_store.h"
#include "lists/list_names.h"
#include "lists/list_test_support.h"
#include "lists/list_service.h"

namespace {

using namespace iptest;

constexpr uint32_t kDhcp = 0xFFFFFFFD, kRetrieve = 0xFFFFFFFF;

enum : uint16_t {
    kUsed = 1, kActive = 2, kType = 5, kLinkEnc = 6, kMtu = 9, kIpadd = 11, kMask = 12, kNeigh = 13, kRedis = 14,
    kLinkFrag = 21, kFragSize = 22, kNat = 24, kPrimary = 31, kNetType = 41, kMaxNei = 45, kTrfaSide = 50,
    kTrfa = 51, kIpsec = 53, kMru = 59, kDhcpDns = 79, kDhcpGw = 80, kDdns = 82, kDhcpGwAd = 83, kVlan = 87,
};

using IpPorts = IpStore;

// Adds one port of each of the LAN, DSL, PPP and tunnel subtypes as rows 2 to 5. The same column
// can then be judged under different interface types.
TEST_F(IpPorts, ColumnValuesByInterfaceType) {
    AddIp(2, kLan);
    AddIp(3, kDsl);
    AddIp(4, kPpp);
    AddIp(5, kMipt);
    // Each case sets one column of one row with a value of the given byte width and names the
    // expected return code. Zero is the code every successful set in these tests returns.
    struct Case {
        uint32_t row;
        uint16_t column;
        uint32_t value;
        uint32_t width;
        int code;
    } const cases[] = {
        // LAN
        {2, kMtu, 63, 2, 15},        {2, kMtu, 64, 2, 0},          {2, kLinkEnc, 5, 1, 13},
        {2, kNeigh, Addr(10, 0, 0, 9), 4, 13},                     {2, kLinkFrag, 1, 1, 13},
        {2, kFragSize, 300, 2, 13},  {2, kMru, 1400, 2, 15},       {2, 74, 70, 1, 18},
        {2, 74, 91, 1, 15},          {2, 74, 69, 1, 0},            {2, 88, 1, 1, 13},
        {2, 64, 3, 1, 14},           {2, kNat, 3, 1, 14},          {2, 84, 0x0100, 2, 14},
        {2, 84, 0x0003, 2, 14},      {2, 84, 0x0103, 2, 15},       {2, 84, 0x0501, 2, 15},
        {2, 84, 0x0401, 2, 0},       {2, kDhcpDns, 1, 1, 13},      {2, kDhcpGwAd, 5, 1, 0},
        {2, kUsed, 2, 1, 15},        {2, kType, 9, 1, 15},         {2, 30, 1, 1, 15},
        {2, 17, 17, 1, 15},          {2, 3, 0, 1, 14},             {2, kPrimary, 1, 2, 13},
        {2, kIpadd, Addr(224, 0, 0, 1), 4, 15},                    {2, kIpadd, kRetrieve, 4, 15},
        {2, kMask, 0x0E000000, 4, 15}, {2, kMask, 0xFF00FF00, 4, 15}, {2, 35, 1, 4, 13},
        {2, kNetType, 3, 1, 0},      {2, kNetType, 4, 1, 15},      {2, kMaxNei, 200, 1, 0},
        {2, 34, Addr(0, 0, 0, 1), 4, 86}, {2, 52, 33, 1, 14},      {2, kVlan, 4096, 2, 15},
        // LINK over DSL and over a tunnel
        {3, kIpadd, kDhcp, 4, 15},   {3, kLinkFrag, 1, 1, 15},     {3, kLinkFrag, 4, 1, 14},
        {3, kFragSize, 255, 2, 14},  {3, kLinkEnc, 5, 1, 0},       {3, kFragSize, 300, 2, 13},
        {3, kDhcpGwAd, 2, 1, 13},    {3, kNetType, 0, 1, 18},      {3, kMaxNei, 2, 1, 15},
        {5, kLinkFrag, 3, 1, 0},     {5, kLinkFrag, 2, 1, 0},
        // PPP
        {4, kNetType, 1, 1, 18},     {4, kNeigh, Addr(224, 0, 0, 1), 4, 15},
        {4, kIpadd, kRetrieve, 4, 0}, {4, kLinkEnc, 6, 1, 13},
    };
    // Cases run in order on shared rows, so a case that succeeds changes the state later cases
    // see. For example, the LAN MTU stays 64 after the second case.
    for (const Case& c : cases) {
        // All cases share one loop, so the trace names row, column and value in any failure.
        SCOPED_TRACE(testing::Message() << "Ip-" << c.row << " column " << c.column << " value " << c.value);
        const uint32_t before = Get(c.row, c.column);
        EXPECT_EQ(Set(c.row, c.column, c.value, c.width), c.code);
        // A refused set must leave the column as it was, so every nonzero code is also checked
        // against the value read before the call.
        if (c.code != 0) {
            EXPECT_EQ(Get(c.row, c.column), before);
        }
    }
}

TEST_F(IpPorts, AddressOverlapHandsBackThePort) {
    ASSERT_EQ(Set(1, kIpadd, Addr(10, 0, 0, 1), 4), 0);
    AddIp(2, kLan);
    ASSERT_EQ(Set(2, kMask, Addr(255, 255, 255, 0), 4), 0);
    uint32_t after = 0;
    EXPECT_EQ(Set(2, kIpadd, Addr(10, 0, 0, 2), 4, &after), 188);
    EXPECT_EQ(after, 1u);
    EXPECT_EQ(Get(2, kIpadd), 0u);

    // Widening a mask over another port's network.
    ASSERT_EQ(Set(1, kMask, Addr(255, 255, 0, 0), 4), 0);
    ASSERT_EQ(Set(2, kIpadd, Addr(10, 0, 2, 1), 4), 0);
    EXPECT_EQ(Set(2, kMask, Addr(255, 255, 0, 0), 4, &after), 18);
    EXPECT_EQ(after, 1u);
    EXPECT_EQ(Get(2, kMask), Addr(255, 255, 255, 0));
}

TEST_F(IpPorts, LinkNeighbourFollowsItsNetwork) {
    AddIp(3, kDsl);
    ASSERT_EQ(Set(3, kIpadd, Addr(10, 1, 1, 1), 4), 0);
    ASSERT_EQ(Set(3, kMask, Addr(255, 255, 255, 252), 4), 0);
    EXPECT_EQ(Set(3, kNeigh, Addr(10, 1, 1, 1), 4), 18);
    EXPECT_EQ(Set(3, kNeigh, Addr(10, 1, 2, 2), 4), 18);
    ASSERT_EQ(Set(3, kNeigh, Addr(10, 1, 1, 2), 4), 0);
    EXPECT_EQ(Set(3, kMask, Addr(255, 255, 255, 255), 4), 18);
    ASSERT_EQ(Set(3, kIpadd, Addr(10, 2, 2, 1), 4), 0);
    EXPECT_EQ(Get(3, kNeigh), 0u);
}

// Setting a LAN address to kDhcp also forces a host mask of 0xFFFFFFFF and turns both the DHCP DNS
// and DHCP gateway columns to 1.
TEST_F(IpPorts, DhcpAddressAndItsDefaultRouteDistance) {
    AddIp(2, kLan);
    AddIp(3, kLan);
    for (uint32_t row : {2u, 3u}) {
        ASSERT_EQ(Set(row, kIpadd, kDhcp, 4), 0);
        EXPECT_EQ(Get(row, kMask), 0xFFFFFFFFu);
        EXPECT_EQ(Get(row, kDhcpDns), 1u);
        EXPECT_EQ(Get(row, kDhcpGw), 1u);
    }
    // Ip-3 may not take the gateway distance 7 that Ip-2 already holds. It gets 317, and the low
    // byte of the returned buffer names port 2.
    ASSERT_EQ(Set(2, kDhcpGwAd, 7, 1), 0);
    uint32_t after = 0;
    EXPECT_EQ(Set(3, kDhcpGwAd, 7, 1, &after), 317);
    EXPECT_EQ(after & 0xFF, 2u);
    // Once Ip-2 is deactivated, its distance no longer blocks Ip-3, so the same set now succeeds.
    ASSERT_EQ(Set(2, kActive, 0, 1), 0);
    EXPECT_EQ(Set(3, kDhcpGwAd, 7, 1), 0);
}

// Changing the subtype column rewrites dependent columns. Type 5 puts kRetrieve into address and
// neighbour, a host mask, kRedis 2, kNetType 2 and kMaxNei 0. Going back to type 3 gives VLAN
// 4095, kNetType 0, kMaxNei 5 and neighbour 0.
TEST_F(IpPorts, InterfaceTypeChangeRewritesTheAddressMode) {
    AddIp(2, kLan);
    ASSERT_EQ(Set(2, kIpadd, Addr(10, 9, 9, 1), 4), 0);
    ASSERT_EQ(Set(2, kVlan, 7, 2), 0);
    ASSERT_EQ(Set(2, kType, 5, 1), 0);
    EXPECT_EQ(Get(2, kIpadd), kRetrieve);
    EXPECT_EQ(Get(2, kNeigh), kRetrieve);
    EXPECT_EQ(Get(2, kMask), 0xFFFFFFFFu);
    EXPECT_EQ(Get(2, kRedis), 2u);
    EXPECT_EQ(Get(2, kNetType), 2u);
    EXPECT_EQ(Get(2, kMaxNei), 0u);
    ASSERT_EQ(Set(2, kType, 3, 1), 0);
    // VLAN 7 was set before the two type changes, so the subtype change does not restore earlier
    // values.
    EXPECT_EQ(Get(2, kVlan), 4095u);
    EXPECT_EQ(Get(2, kNetType), 0u);
    EXPECT_EQ(Get(2, kMaxNei), 5u);
    EXPECT_EQ(Get(2, kNeigh), 0u);
    // A lower port that does not suit the new type is dropped.
    EXPECT_NE(Get(1, 7), 0xFFFEu);
    ASSERT_EQ(Set(1, kType, 5, 1), 0);
    EXPECT_EQ(Get(1, 7), 0xFFFEu);
}

// Two virtual ports and a DSL port are added, and the factory LAN port Ip-1 serves as the primary
// under test.
TEST_F(IpPorts, VirtualPortsFollowTheirPrimary) {
    AddIp(2, kVirtual);
    AddIp(3, kVirtual);
    AddIp(4, kDsl);
    ASSERT_EQ(Set(1, kIpsec, 1, 1), 0);
    // A virtual port cannot name itself as primary (18) or name port 1000 (15). Naming Ip-1 copies
    // Ip-1's IPsec setting into Ip-2.
    EXPECT_EQ(Set(2, kPrimary, 2, 2), 18);
    EXPECT_EQ(Set(2, kPrimary, 1000, 2), 15);
    ASSERT_EQ(Set(2, kPrimary, 1, 2), 0);
    EXPECT_EQ(Get(2, kIpsec), 1u);
    // Ip-3 naming the virtual Ip-2 as its primary is refused with 82.
    EXPECT_EQ(Set(3, kPrimary, 2, 2), 82);
    // Turning IPsec off on the primary reaches Ip-2 at once. Ip-2's own IPsec and NAT columns then
    // refuse direct sets with 13.
    ASSERT_EQ(Set(1, kIpsec, 0, 1), 0);
    EXPECT_EQ(Get(2, kIpsec), 0u);
    EXPECT_EQ(Set(2, kIpsec, 1, 1), 13);
    EXPECT_EQ(Set(2, kNat, 1, 1), 13);
    EXPECT_EQ(Set(2, kNetType, 1, 1), 0);  // the LAN primary's rule
    // With the DSL port Ip-4 as primary, the network type 1 that the LAN primary allowed is
    // refused with 18.
    ASSERT_EQ(Set(3, kPrimary, 4, 2), 0);
    EXPECT_EQ(Set(3, kNetType, 1, 1), 18);
}

// Fixture that defines list 20 of type 8, list 21 of type 9 and list 22 of type 3, then adds LAN
// port Ip-2, whose kTrfa column is exercised.
class TrafficLists : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        for (const auto& [id, type] : {std::pair<uint8_t, uint8_t>{20, 8}, {21, 9}, {22, 3}})
            ListTestDefine(id, ("L" + std::to_string(id)).c_str(), type);
        AddIp(2, kLan);
    }
    // Reads column 3 of the list's row in table 4100, which these tests treat as the list's
    // reference count.
    static uint16_t Refs(uint32_t list) {
        uint16_t count = 0;
        uint32_t length = sizeof count;
        EXPECT_EQ(TabGetParam(4100, list, 3, &count, &length), 0);
        return count;
    }
    // Writes a whole cTrfaAddrFilter into Ip-2's kTrfa column. The braces fill the record's
    // members in declaration order, so the arguments must follow that order.
    static int SetFilter(uint8_t kind, uint32_t first, uint32_t last, uint8_t list) {
        cTrfaAddrFilter f{kind, first, last, list};
        uint32_t length = sizeof f;
        return TabSetParam(kIpPorts, 2, kTrfa, &f, &length);
    }
    static cTrfaAddrFilter Filter() {
        cTrfaAddrFilter f{};
        uint32_t length = sizeof f;
        TabGetParam(kIpPorts, 2, kTrfa, &f, &length);
        return f;
    }
};

TEST_F(TrafficLists, ReferencesMoveWithTheNamedList) {
    // Kind 3 with list 20 stores the list and raises list 20's count from 0 to 1.
    ASSERT_EQ(SetFilter(3, 5, 6, 20), 0);
    EXPECT_EQ(+Filter().first, 0u);  // a list keeps no addresses
    EXPECT_EQ(Refs(20), 1);
    EXPECT_TRUE(IpPortUsesList(2, 20));
    // List 22, defined with type 3, is refused with 23. The filter keeps list 20 and no count
    // changes.
    EXPECT_EQ(SetFilter(3, 0, 0, 22), 23);
    EXPECT_EQ(+Filter().list, 20);
    EXPECT_EQ(Refs(20), 1);
    EXPECT_EQ(Refs(22), 0);
    // Switching to list 21 moves the single reference: list 20 drops to 0 and list 21 rises to 1.
    ASSERT_EQ(SetFilter(3, 0, 0, 21), 0);
    EXPECT_EQ(Refs(20), 0);
    EXPECT_EQ(Refs(21), 1);
    EXPECT_EQ(SetFilter(2, Addr(10, 0, 0, 9), Addr(10, 0, 0, 1), 0), 14);
    EXPECT_EQ(SetFilter(4, 0, 0, 0), 14);
    EXPECT_EQ(SetFilter(3, 0, 0, 251), 15);
    // Freeing the row gives the reference back.
    ASSERT_EQ(IpPortClearState(2), 0);
    // After clear-state the row is unused and its filter is back to kind 1.
    EXPECT_EQ(Refs(21), 0);
    EXPECT_EQ(Get(2, kUsed), 0u);
    EXPECT_EQ(+Filter().kind, 1);
}

// Setting kTrfaSide to 1 rewrites the filter kind to 0, and kind 1 is then refused with 18.
TEST_F(TrafficLists, RemoteSideTurnsLocalNetToAny) {
    ASSERT_EQ(Set(2, kTrfaSide, 1, 1), 0);
    EXPECT_EQ(+Filter().kind, 0);
    EXPECT_EQ(SetFilter(1, 0, 0, 0), 18);
}

TEST_F(IpPorts, RowFunctionsRefuseRowZero) {
    // Only Ip-1 exists at first, so the count is 1. Row 0 is refused with 12 by Set and
    // IpPortCreate, and row 1000 by IpPortClearState. The lookups give 0, 0xFFFE or false.
    EXPECT_EQ(TabRowCount(kIpPorts), 1u);
    EXPECT_EQ(Set(0, kMtu, 1000, 2), 12);
    EXPECT_EQ(IpPortCreate(0), 12);
    EXPECT_EQ(IpPortClearState(1000), 12);
    EXPECT_EQ(IpPortLowerKind(0), 0);
    EXPECT_EQ(IpPortLowerPort(0), 0xFFFE);
    uint32_t address = 0, mask = 0;
    EXPECT_FALSE(IpPortGetAddress(0, &address));
    ASSERT_EQ(IpPortCreate(5), 0);
    EXPECT_EQ(TabRowCount(kIpPorts), 2u);
    EXPECT_EQ(Get(5, kMtu), 1500u);
    EXPECT_EQ(IpPortLowerKind(1), 3);
    EXPECT_TRUE(IpPortGetNetwork(1, &address, &mask));
    EXPECT_EQ(address, Addr(192, 168, 1, 0));
    EXPECT_EQ(mask, Addr(255, 255, 255, 0));
    EXPECT_FALSE(IpPortGetNetwork(5, &address, &mask));
    EXPECT_EQ(IpPortFirstAddress(), Addr(192, 168, 1, 1));
    ASSERT_EQ(Set(1, kIpadd, kDhcp, 4), 0);
    EXPECT_EQ(IpPortFirstAddress(), 0u);
    // Subtype 13, the one the tunnel tests add, classes as "VPN". Subtype 9 maps to interface type
    // 4 and subtype 1 to 0.
    EXPECT_EQ(std::string(IpSubtypeClass(13)), "VPN");
    EXPECT_EQ(IpSubtypeInterfaceType(9), 4);
    EXPECT_EQ(IpSubtypeInterfaceType(1), 0);
}

TEST_F(IpPorts, TunnelResourceGetsItsLinkFragmentation) {
    AddIp(6, kMipt);
    // A tunnel port starts with link fragmentation mode 3 and fragment size 1480.
    EXPECT_EQ(Get(6, kLinkFrag), 3u);
    EXPECT_EQ(Get(6, kFragSize), 1480u);
    char type[5] = {};
    uint32_t length = sizeof type;
    // Column 93 is read into a five-byte text buffer. Written in lower case, it reads back in
    // upper case, so "wan" returns as "WAN".
    ASSERT_EQ(TabGetParam(kIpPorts, 6, 93, type, &length), 0);
    EXPECT_STREQ(type, "VPN");
    char lower[5] = "wan";
    length = sizeof lower;
    ASSERT_EQ(TabSetParam(kIpPorts, 6, 93, lower, &length), 0);
    ASSERT_EQ(TabGetParam(kIpPorts, 6, 93, type, &length), 0);
    EXPECT_STREQ(type, "WAN");
}

// Row images of the whole table, as the file holds them.
std::vector<uint8_t> TableImage() {
    // Row n lands at offset n times the record size, row 0 included, so the image can be passed
    // straight back to the load functions.
    CTabConfBlock* table = TabGet(kIpPorts);
    std::vector<uint8_t> image(table->GetImageSize());
    for (uint32_t row = 0; row < table->GetCapacity(); ++row)
        table->GetRecord(row, image.data() + row * sizeof(cIpPortRecord), sizeof(cIpPortRecord));
    return image;
}

TEST_F(IpPorts, LoadNormalisesEveryRow) {
    std::vector<uint8_t> image = TableImage();
    // r starts as a copy of row 3, which no test step has added. Only the fields written below
    // differ from what the table holds.
    cIpPortRecord r{};
    std::memcpy(&r, image.data() + 3 * sizeof r, sizeof r);
    r.linkEnc = 3;
    r.linkFrag = 2;
    r.linkFragsize = 1000;
    r.mru = 1400;
    std::strcpy(r.ddnsFqdn, "#");
    r.lanresPt = 7;
    r.trfaSide = 1;
    r.splOverhead = {4, 1};
    r.reserved57 = 9;
    r.reserved94[29] = 9;
    std::memcpy(image.data() + 3 * sizeof r, &r, sizeof r);
    CTabConfBlock* table = TabGet(kIpPorts);
    // The load returns 0 and corrects the bad fields instead of refusing them. For example,
    // fragment size 1000 becomes 256, MRU 1400 becomes 1500 and lanresPt 7 becomes 0xFFFE.
    ASSERT_EQ(table->LoadAllRows(sizeof r, image.data(), static_cast<uint32_t>(image.size())), 0);
    cIpPortRecord back{};
    ASSERT_EQ(table->GetRecord(3, &back, sizeof back), 0);
    EXPECT_EQ(+back.linkEnc, 1);
    EXPECT_EQ(+back.linkFrag, 0);
    EXPECT_EQ(+back.linkFragsize, 256);
    EXPECT_EQ(+back.mru, 1500);
    EXPECT_EQ(+back.ddnsFqdn[0], 0);
    EXPECT_EQ(+back.lanresPt, 0xFFFE);
    EXPECT_EQ(+back.trfaIpadd.kind, 0);
    EXPECT_EQ(+back.splOverhead.encapsulation, 1);
    EXPECT_EQ(+back.reserved57, 0);
    EXPECT_EQ(+back.reserved94[29], 0);
    // The row of Ip-1 comes back as it was.
    EXPECT_EQ(std::memcmp(table->GetRow(1), image.data() + sizeof r, sizeof r), 0);

    // A short image is read as far as it goes; the rows after it get defaults.
    ASSERT_EQ(Set(1, kMtu, 1000, 2), 0);
    // An image of exactly one record loads row 0 only. Row 1 then gets defaults, so Ip-1 reads MTU
    // 1500 and used 0, although its MTU was set to 1000 just before.
    ASSERT_EQ(table->LoadAllRows(sizeof r, image.data(), sizeof r), 0);
    EXPECT_EQ(Get(1, kMtu), 1500u);
    EXPECT_EQ(Get(1, kUsed), 0u);
    // A length one byte short of a whole record is refused with 16.
    EXPECT_EQ(table->LoadAllRows(sizeof r, image.data(), sizeof r - 1), 16);
}

TEST_F(IpPorts, ChunkLoadReconcilesTheRouterZoneAtTheEnd) {
    AddIp(2, kVirtual);
    ASSERT_EQ(Set(1, kNat, 1, 1), 0);
    ASSERT_EQ(Set(1, kIpsec, 1, 1), 0);
    ASSERT_EQ(Set(2, kPrimary, 1, 2), 0);
    ASSERT_EQ(Set(2, kIpadd, Addr(10, 5, 5, 5), 4), 0);
    ASSERT_EQ(SetRouter(22, Addr(10, 5, 5, 5), 4), 0);
    EXPECT_EQ(GetRouter(23), 1u);
    std::vector<uint8_t> image = TableImage();
    // In the image, the virtual row loses its IPsec and the primary's NAT becomes 2. The load is
    // expected to restore the first and carry the second into the router.
    cIpPortRecord* virt = reinterpret_cast<cIpPortRecord*>(image.data() + 2 * sizeof(cIpPortRecord));
    virt->ipsec = 0;
    cIpPortRecord* primary = reinterpret_cast<cIpPortRecord*>(image.data() + sizeof(cIpPortRecord));
    primary->nat = 2;
    CTabConfBlock* table = TabGet(kIpPorts);
    uint32_t position = 0;
    uint32_t length = 500 * sizeof(cIpPortRecord);
    // Each LoadRows call takes 500 records and advances position. The router zone changes only
    // after the call that loads the last row, which leaves position back at 0.
    ASSERT_EQ(table->LoadRows(&position, sizeof(cIpPortRecord), image.data(), &length), 0);
    EXPECT_EQ(position, 500u);
    EXPECT_EQ(GetRouter(23), 1u);  // not before the last row is in
    length = 500 * sizeof(cIpPortRecord);
    ASSERT_EQ(table->LoadRows(&position, sizeof(cIpPortRecord), image.data() + length, &length), 0);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(GetRouter(23), 2u);
    // Ip-2's IPsec comes back as 1 from its primary, overriding the 0 written into its image.
    EXPECT_EQ(Get(2, kIpsec), 1u);
    length = sizeof(cIpPortRecord) * 2;
    position = 999;
    // Two records from position 999 would reach past row 999, the last row the two 500-record
    // chunks covered, and the call returns 16.
    EXPECT_EQ(table->LoadRows(&position, sizeof(cIpPortRecord), image.data(), &length), 16);
}

std::vector<uint8_t> RouterRecord() {
    // Copies the 90-byte record of the port that PortFindByType finds for type 180. EXPECT is used
    // instead of ASSERT because gtest's fatal assertions only compile in functions returning void.
    std::vector<uint8_t> record(90);
    uint16_t port = 0;
    EXPECT_TRUE(PortFindByType(180, &port));
    EXPECT_EQ(PortGetRecord(port, record.data(), static_cast<uint32_t>(record.size())), 0);
    return record;
}

// Saves the configuration into a fresh temporary directory, restarts the store and loads the file
// back. The IP port table image and the router record must then match the saved ones byte for
// byte.
TEST_F(IpPorts, FactoryConfigurationSavedAndLoadedKeepsEveryByte) {
    char pattern[] = "/tmp/zvkip.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/DAVODIR.CFG";
    const std::vector<uint8_t> ports = TableImage(), router = RouterRecord();
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), 0);
    // The store is terminated and started again between save and load, so the comparison checks
    // what the file carried back.
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS);
    EXPECT_TRUE(TableImage() == ports);
    EXPECT_TRUE(RouterRecord() == router);
    // The file goes first because rmdir only removes an empty directory.
    std::remove(path.c_str());
    rmdir(pattern);
}

}  // namespace
