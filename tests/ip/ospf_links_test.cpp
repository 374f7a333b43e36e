// OSPF neighbours, virtual links and external route filters: sorted adds,
// the key checks and conflicts, and the checks of their fields.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "confdb/tables/rows_ip.h"
#include "ip/routing/ospf_areas.h"
#include "ip/routing/ospf_links.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Identifiers of the area, neighbour, external-route and virtual-link tables. The virtual-link id
// matches the one used in the area tests.
constexpr uint32_t kAreas = 4124, kNeighbours = 4126, kExternals = 4128, kLinks = 4129;

// Packs four octets with the first one most significant. For example, Ip(10, 1, 0, 0) is
// 0x0A010000.
uint32_t Ip(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return (uint32_t{a} << 24) | (uint32_t{b} << 16) | (uint32_t{c} << 8) | d;
}

class OspfLinks : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        for (uint32_t id : {kAreas, kNeighbours, kExternals, kLinks})
            if (!TabExists(id)) {
                ASSERT_TRUE(TabCreate(id));
            }
    }
    // Copies width bytes of the value into a zero-filled local buffer and hands that buffer to
    // TabSetParam. The width goes by pointer, as the setter takes it.
    static int SetField(uint32_t table, uint32_t row, uint16_t id, const void* value, uint32_t width) {
        uint8_t bytes[32] = {};
        std::memcpy(bytes, value, width);
        return TabSetParam(table, row, id, bytes, &width);
    }
    // Passes the leading width bytes of the number's storage as the field value.
    static int SetNumber(uint32_t table, uint32_t row, uint16_t id, uint32_t value, uint32_t width) {
        return SetField(table, row, id, &value, width);
    }
    // Network and protocol of the external filters in table order.
    static std::vector<std::pair<uint32_t, uint8_t>> Externals() {
        std::vector<std::pair<uint32_t, uint8_t>> rows;
        for (uint32_t p = 0; p < TabRowCount(kExternals); ++p) {
            cOspfExternalRoute r{};
            std::memcpy(&r, TabGetRow(kExternals, p), sizeof r);
            cIpAddrMask n{};
            std::memcpy(&n, r.network, sizeof n);
            rows.emplace_back(n.address, r.protocol);
        }
        return rows;
    }
};

TEST_F(OspfLinks, ExternalFiltersSortLongerPrefixesFirstAndRefuseConflicts) {
    const uint32_t m8 = 0xFF000000, m16 = 0xFFFF0000;
    EXPECT_EQ(OspfExternalAdd(0, 0, 0, 1, nullptr), CFG_SUCCESS);                 // default route, ANY
    EXPECT_EQ(OspfExternalAdd(Ip(10, 0, 0, 0), m8, 2, 1, nullptr), CFG_SUCCESS);  // STATIC
    // The same /8 can be filtered separately for each specific protocol.
    EXPECT_EQ(OspfExternalAdd(Ip(10, 0, 0, 0), m8, 3, 0, nullptr), CFG_SUCCESS);  // RIP
    EXPECT_EQ(OspfExternalAdd(Ip(10, 1, 0, 0), m16, 1, 1, nullptr), CFG_SUCCESS);
    // Protocol 0 covers every protocol, so it clashes with the /8 rows already there. The same
    // holds for the default route with STATIC against its ANY row.
    EXPECT_EQ(OspfExternalAdd(Ip(10, 0, 0, 0), m8, 0, 1, nullptr), CFG_CONFLICTING_VALUE);
    // An exact repeat of a key is refused with 97, not as a conflict.
    EXPECT_EQ(OspfExternalAdd(Ip(10, 0, 0, 0), m8, 2, 1, nullptr), 97);
    EXPECT_EQ(OspfExternalAdd(0, 0, 2, 1, nullptr), CFG_CONFLICTING_VALUE);
    // Longer prefixes come first: the /16, then the /8 rows by protocol (2 before 3), and the
    // default route last.
    const std::vector<std::pair<uint32_t, uint8_t>> order = {
        {Ip(10, 1, 0, 0), 1}, {Ip(10, 0, 0, 0), 2}, {Ip(10, 0, 0, 0), 3}, {0, 0}};
    EXPECT_EQ(Externals(), order);
    // Bad networks, protocols and actions.
    EXPECT_EQ(OspfExternalAdd(Ip(10, 0, 0, 0), 0xFE000000, 1, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(OspfExternalAdd(Ip(10, 0, 0, 1), m8, 1, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(OspfExternalAdd(Ip(224, 0, 0, 0), m8, 1, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(OspfExternalAdd(Ip(11, 0, 0, 0), m8, 4, 1, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(OspfExternalAdd(Ip(11, 0, 0, 0), m8, 1, 2, nullptr), CFG_OUT_OF_RANGE);
    // The /8 was never added with protocol 1, so the find misses with 98.
    EXPECT_EQ(OspfExternalFind(Ip(10, 0, 0, 0), m8, 1, nullptr), 98);
}

TEST_F(OspfLinks, ExternalFieldsAndUnusedFlagCloseTheGap) {
    uint32_t p = 0;
    ASSERT_EQ(OspfExternalAdd(Ip(10, 0, 0, 0), 0xFF000000, 1, 1, nullptr), CFG_SUCCESS);
    // The /16 sorts ahead of the existing /8, so it takes position 0.
    ASSERT_EQ(OspfExternalAdd(Ip(10, 1, 0, 0), 0xFFFF0000, 1, 1, &p), CFG_SUCCESS);
    EXPECT_EQ(p, 0u);
    // Field 5 tops out at 65534, and field 6 at 2. Field 4 cannot be set at all.
    EXPECT_EQ(SetNumber(kExternals, 0, 5, 65535, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetNumber(kExternals, 0, 5, 65534, 2), CFG_SUCCESS);
    EXPECT_EQ(SetNumber(kExternals, 0, 6, 3, 1), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetNumber(kExternals, 0, 6, 2, 1), CFG_SUCCESS);
    EXPECT_EQ(SetNumber(kExternals, 0, 4, 2, 1), CFG_INVALID_PARAM_ID);
    // Clearing the used flag of row 0 removes the /16 and moves the /8 up, so the count drops to 1
    // with no gap.
    EXPECT_EQ(SetNumber(kExternals, 0, 1, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kExternals), 1u);
    EXPECT_EQ(Externals().front().first, Ip(10, 0, 0, 0));
}

TEST_F(OspfLinks, VirtualLinksNeedTheBackboneAndATransitArea) {
    EXPECT_EQ(OspfAreaAdd(Ip(0, 0, 0, 1), nullptr), CFG_SUCCESS);
    // A virtual link is refused with 87 while no backbone exists. Once area 0 is present, an
    // absent transit area gives 86, and router id 0 is out of range.
    EXPECT_EQ(OspfVirtualLinkAdd(Ip(2, 2, 2, 2), Ip(0, 0, 0, 1), nullptr), 87);
    EXPECT_EQ(OspfAreaAdd(0, nullptr), CFG_SUCCESS);
    EXPECT_EQ(OspfVirtualLinkAdd(Ip(2, 2, 2, 2), Ip(0, 0, 0, 9), nullptr), 86);
    EXPECT_EQ(OspfVirtualLinkAdd(0, Ip(0, 0, 0, 1), nullptr), CFG_OUT_OF_RANGE);
    uint32_t p = 9;
    EXPECT_EQ(OspfVirtualLinkAdd(Ip(2, 2, 2, 2), Ip(0, 0, 0, 1), &p), CFG_SUCCESS);
    // Links sort by router id, then area, so the area 0 link goes before the area 1 link with the
    // same router id.
    EXPECT_EQ(OspfVirtualLinkAdd(Ip(2, 2, 2, 2), 0, &p), CFG_SUCCESS);
    EXPECT_EQ(p, 0u);  // before the link with the same router id
    EXPECT_EQ(OspfVirtualLinkAdd(Ip(2, 2, 2, 2), 0, nullptr), 94);
    cOspfVirtualLink l{};
    // Row 1 is the area 1 link, added without timers. It holds the defaults: hello 10, retransmit
    // 5, delay 1 and dead 60.
    std::memcpy(&l, TabGetRow(kLinks, 1), sizeof l);
    EXPECT_EQ(+l.helloInterval, 10);
    EXPECT_EQ(+l.retransmitInterval, 5);
    EXPECT_EQ(+l.transmitDelay, 1);
    EXPECT_EQ(+l.deadInterval, 60);
    // A backbone with a virtual link cannot be deleted (96).
    EXPECT_EQ(OspfAreaDelete(0), 96);
    // Field checks.
    EXPECT_EQ(SetNumber(kLinks, 0, 6, 0, 2), CFG_OUT_OF_RANGE);
    // 121 is refused just past the 1..120 hello range shown in the add-link help.
    EXPECT_EQ(SetNumber(kLinks, 0, 3, 121, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetNumber(kLinks, 0, 1, 5, 4), CFG_INVALID_PARAM_ID);
    // The first byte is the length. Nine characters exceed the limit of eight, three characters
    // with a space inside are refused, and a zero length is accepted.
    const uint8_t nine[9] = {9, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    const uint8_t blank[9] = {3, 'a', ' ', 'b'};
    const uint8_t empty[9] = {};
    EXPECT_EQ(SetField(kLinks, 0, 7, nine, 9), CFG_INVALID_LENGTH);
    EXPECT_EQ(SetField(kLinks, 0, 7, blank, 9), CFG_INVALID_VALUE);
    EXPECT_EQ(SetField(kLinks, 0, 7, empty, 9), CFG_SUCCESS);
    EXPECT_EQ(OspfVirtualLinkDelete(Ip(2, 2, 2, 2), 0), CFG_SUCCESS);
    // After the delete, the find misses with 95.
    EXPECT_EQ(OspfVirtualLinkFind(Ip(2, 2, 2, 2), 0, nullptr), 95);
}

TEST_F(OspfLinks, NeighboursKeepAddressOrderAndCheckTheirFields) {
    EXPECT_EQ(OspfNeighbourAdd(0, nullptr), CFG_OUT_OF_RANGE);
    EXPECT_EQ(OspfNeighbourAdd(Ip(10, 0, 0, 9), nullptr), CFG_SUCCESS);
    uint32_t p = 9;
    EXPECT_EQ(OspfNeighbourAdd(Ip(10, 0, 0, 2), &p), CFG_SUCCESS);
    EXPECT_EQ(p, 0u);
    EXPECT_EQ(OspfNeighbourAdd(Ip(10, 0, 0, 2), nullptr), 90);
    cOspfNeighbour n{};
    std::memcpy(&n, TabGetRow(kNeighbours, 0), sizeof n);
    // A neighbour added bare holds 0xFFFE in ipRes and a poll interval of 10.
    EXPECT_EQ(+n.ipRes, 0xFFFE);
    EXPECT_EQ(+n.pollInterval, 10);
    // Field 1 refuses 1000 but takes 0. The command tests show IP:1000 refused the same way.
    EXPECT_EQ(SetNumber(kNeighbours, 0, 1, 1000, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetNumber(kNeighbours, 0, 1, 0, 2), CFG_SUCCESS);
    EXPECT_EQ(SetNumber(kNeighbours, 0, 4, 65535, 2), CFG_OUT_OF_RANGE);
    // Row 5 holds no neighbour, so the write gives 91, the same code as a missed find.
    EXPECT_EQ(SetNumber(kNeighbours, 5, 3, 1, 1), 91);  // an unused row
    EXPECT_EQ(OspfNeighbourDelete(Ip(10, 0, 0, 2)), CFG_SUCCESS);
    EXPECT_EQ(OspfNeighbourFind(Ip(10, 0, 0, 2), nullptr), 91);
    EXPECT_EQ(OspfNeighbourDeleteAll(), CFG_SUCCESS);
    // The second DeleteAll finds the table empty and reports that instead of success.
    EXPECT_EQ(OspfNeighbourDeleteAll(), CFG_TABLE_EMPTY);
}

TEST_F(OspfLinks, KeywordCodecs) {
    uint8_t v = 9;
    // Lowercase keywords are accepted. "OSPF" is not a protocol an OSPF external filter can name,
    // so it gives 14.
    EXPECT_EQ(OspfExternalProtParse("rip", &v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(OspfExternalProtParse("OSPF", &v), 14);
    EXPECT_EQ(OspfExternalActionParse("ignore", &v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_STREQ(OspfExternalProtName(2), "STATIC");
    EXPECT_STREQ(OspfExternalActionName(1), "ACCEPT");
    // An action with no name is shown as "Unknown".
    EXPECT_STREQ(OspfExternalActionName(7), "Unknown");
}

}  // namespace
