// The static route tables' value checks and defaults, and the sorted
// administrative distance table: its operations, load and saved state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "confdb/tables/route_tables.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

// Origin values used in the rows; they are passed to the add and find calls narrowed to one byte.
constexpr uint32_t kStatic = kRouteOriginStatic, kOspf = kRouteOriginOspf, kRip = kRouteOriginRip;
// Rows of other origins than STATIC hold "*" (any Ip resource).
constexpr uint32_t kNone = kIpRtrAdIpAny;

// A packed field by value: the checks bind their arguments by reference.
template <typename T>
T V(T value) {
    return value;
}

// The first argument goes in the high byte: Ip(10, 1, 0, 0) is 0x0A010000.
constexpr uint32_t Ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

CfgError Set(CTabConfClass& table, uint32_t row, uint16_t id, uint32_t value, uint32_t width) {
    // Copies the first width bytes of value's in-memory form, so 1-, 2- and 4-byte fields are all
    // set from one uint32_t.
    uint8_t bytes[4] = {};
    std::memcpy(bytes, &value, width);
    uint32_t length = width;
    return table.SetParam(row, id, bytes, &length);
}

CfgError SetText(CTabConfClass& table, uint32_t row, uint16_t id, const std::string& text) {
    // Always 71 bytes: text of 70 characters or fewer keeps a zero terminator, and longer text
    // fills the buffer with none.
    std::vector<char> bytes(71, 0);
    std::memcpy(bytes.data(), text.data(), std::min<size_t>(text.size(), bytes.size()));
    uint32_t length = static_cast<uint32_t>(bytes.size());
    return table.SetParam(row, id, bytes.data(), &length);
}

template <typename Row>
Row RowOf(CTabConfClass& table, uint32_t row) {
    // The row is copied out with memcpy, so its packed fields are read from a properly aligned
    // value.
    Row r{};
    std::memcpy(&r, table.GetRow(row), sizeof r);
    return r;
}

// One distance row unpacked: network address and mask, origin, distance and Ip resource.
struct Ad {
    uint32_t address, mask, origin, distance, ip;
};

Ad AdAt(CTabConfClass& table, uint32_t position) {
    const auto r = RowOf<cIpRouterAd>(table, position);
    // The row's network field holds the address and then the mask, read here as two words.
    uint32_t net[2];
    std::memcpy(net, r.network, sizeof net);
    return {net[0], net[1], r.origin, r.distance, r.ipRes};
}

CfgError Add(CTabConfClass& table, const Ad& a, uint32_t* position = nullptr) {
    // Origin and distance are narrowed to 8 bits and the Ip resource to 16, matching the add
    // function's parameters.
    return TabIpRtrAdAdd(table, a.address, a.mask, static_cast<uint8_t>(a.origin), static_cast<uint8_t>(a.distance),
                         static_cast<uint16_t>(a.ip), position);
}

bool Same(const Ad& a, const Ad& b) {
    return a.address == b.address && a.mask == b.mask && a.origin == b.origin && a.distance == b.distance &&
           a.ip == b.ip;
}

std::vector<uint8_t> Image(CTabConfClass& table) {
    // Every row up to the capacity is included, free rows too, so any byte changed anywhere makes
    // two images differ.
    std::vector<uint8_t> image;
    for (uint32_t row = 0; row < table.GetCapacity(); ++row)
        image.insert(image.end(), table.GetRow(row), table.GetRow(row) + table.GetRecordSize());
    return image;
}

class RouteTables : public ::testing::Test {
protected:
    // The hooks are registered before each test; each test then builds its own tables, so nothing
    // is carried over between tests.
    void SetUp() override { TabRegisterRouteTableHooks(); }
};

const Ad kNet8Static{Ip(10, 0, 0, 0), Ip(255, 0, 0, 0), kStatic, 1, 5};
const Ad kNet16Static{Ip(10, 1, 0, 0), Ip(255, 255, 0, 0), kStatic, 1, 5};
const Ad kNet8Rip{Ip(10, 0, 0, 0), Ip(255, 0, 0, 0), kRip, 120, kNone};
const Ad kNet8Ospf{Ip(10, 0, 0, 0), Ip(255, 0, 0, 0), kOspf, 110, kNone};
// Static rows carry a concrete Ip resource, except kLow8Static, whose "*" is accepted when added.
const Ad kLow8Static{Ip(9, 0, 0, 0), Ip(255, 0, 0, 0), kStatic, 1, kNone};

TEST_F(RouteTables, NewRowsHoldTheirDefaults) {
    // Each table is checked on a row that was never written: the source-route table at row 254,
    // the static routes at row 0 and the distance table at row 255.
    CTabConfClass sroute(4107), route(4108), ad(4110);
    const auto s = RowOf<cIpSourceRoute>(sroute, 254);
    EXPECT_EQ(V(s.used), 0);
    EXPECT_EQ(V(s.mask), 0xFFFFFFFFu);
    EXPECT_EQ(V(s.srcNet), 0u);
    EXPECT_EQ(V(s.srcMask), 0xFFFFFFFFu);
    EXPECT_EQ(V(s.ipRes), 0xFFFE);
    const auto r = RowOf<cIpStaticRoute>(route, 0);
    EXPECT_EQ(V(r.mask), 0xFFFFFFFFu);
    EXPECT_EQ(V(r.ipRes), 0xFFFE);
    EXPECT_EQ(V(r.distance), 0xFFFF);
    // A free distance row holds address 0, mask all ones, origin 0, distance 255 and "*".
    EXPECT_TRUE(Same(AdAt(ad, 255), {0, 0xFFFFFFFF, 0, 255, kNone}));
    EXPECT_EQ(ad.GetRowCount(), 0u);
    EXPECT_FALSE(ad.IsRowUsed(0));
    // Row 256 lies beyond the distance table's 256 rows and reads as not in use.
    EXPECT_FALSE(ad.IsRowUsed(256));
}

// Longer masks first, then addresses, then origins.
TEST_F(RouteTables, AddKeepsRowsSorted) {
    CTabConfClass ad(4110);
    const struct {
        Ad row;
        uint32_t position;
    } kAdds[] = {{kNet8Static, 0}, {kNet16Static, 0}, {kNet8Rip, 2}, {kNet8Ospf, 2}, {kLow8Static, 1}};
    for (const auto& a : kAdds) {
        uint32_t position = 99;
        ASSERT_EQ(Add(ad, a.row, &position), CFG_SUCCESS);
        EXPECT_EQ(position, a.position);
    }
    const Ad kOrder[] = {kNet16Static, kLow8Static, kNet8Static, kNet8Ospf, kNet8Rip};
    ASSERT_EQ(ad.GetRowCount(), std::size(kOrder));
    for (uint32_t p = 0; p < std::size(kOrder); ++p) {
        EXPECT_TRUE(Same(AdAt(ad, p), kOrder[p])) << p;
        EXPECT_TRUE(ad.IsRowUsed(p));
    }
    EXPECT_FALSE(ad.IsRowUsed(5));
    // Adding a row gives the table a non-zero stamp and marks it modified.
    EXPECT_NE(ad.GetStamp(), 0u);
    EXPECT_TRUE(ad.IsModified());
}

TEST_F(RouteTables, AddRefusalsLeaveTheTableUnchanged) {
    CTabConfClass ad(4110);
    ASSERT_EQ(Add(ad, kNet8Static), CFG_SUCCESS);
    ASSERT_EQ(Add(ad, kNet8Ospf), CFG_SUCCESS);
    const Ad n = kNet8Static;
    const struct {
        Ad row;
        CfgError code;
    } kCases[] = {
        {n, 101},
        {kNet8Ospf, 101},
        {{n.address, n.mask, kOspf, 90, kNone}, 103},
        {{n.address, n.mask, kStatic, 2, 5}, 103},  // same Ip resource
        {{n.address, n.mask, kStatic, 1, 6}, 103},  // same distance
        {{n.address, n.mask, kStatic, 1, 0}, 15},
        {{n.address, n.mask, kOspf, 1, 5}, 15},
        {{n.address, n.mask, kOspf, 1, 0xFFFE}, 15},
        {{n.address, n.mask, kStatic, 2, 1000}, 15},
        {{n.address, n.mask, 0, 1, kNone}, 15},
        {{n.address, n.mask, 5, 1, kNone}, 15},
        {{Ip(10, 0, 0, 1), n.mask, kStatic, 1, kNone}, 15},       // host bits set
        {{n.address, Ip(255, 0, 255, 0), kStatic, 1, kNone}, 15},  // not contiguous
        {{Ip(224, 0, 0, 0), n.mask, kStatic, 1, kNone}, 15},
    };
    // Each refused add must leave every row and the row count as they were.
    const std::vector<uint8_t> before = Image(ad);
    for (const auto& c : kCases) {
        EXPECT_EQ(Add(ad, c.row), c.code) << c.row.origin << " " << c.row.distance << " " << c.row.ip;
        EXPECT_EQ(ad.GetRowCount(), 2u);
        EXPECT_EQ(Image(ad), before);
    }
    // Another distance and another Ip resource stand beside a static row.
    uint32_t position = 0;
    // The new static row goes to position 0, ahead of the static row already held for the same
    // network.
    EXPECT_EQ(Add(ad, {n.address, n.mask, kStatic, 2, 6}, &position), CFG_SUCCESS);
    EXPECT_EQ(position, 0u);
    // A static row may also use 0xFFFE or "*" as its Ip resource.
    EXPECT_EQ(Add(ad, {n.address, n.mask, kStatic, 3, 0xFFFE}), CFG_SUCCESS);
    EXPECT_EQ(Add(ad, {n.address, n.mask, kStatic, 4, kNone}), CFG_SUCCESS);
}

TEST_F(RouteTables, AddBeyondTheLastRowIsRefused) {
    CTabConfClass ad(4110);
    for (uint32_t i = 0; i < 256; ++i)
        ASSERT_EQ(Add(ad, {Ip(10, i, 0, 0), Ip(255, 255, 0, 0), kRip, 120, kNone}), CFG_SUCCESS) << i;
    // Once the table is full, the add is refused and the rows keep their order: position p holds
    // 10.p.0.0.
    EXPECT_EQ(Add(ad, {Ip(11, 0, 0, 0), Ip(255, 0, 0, 0), kRip, 120, kNone}), CFG_TABLE_FULL);
    EXPECT_EQ(ad.GetRowCount(), 256u);
    for (uint32_t p = 0; p < 256; ++p) ASSERT_EQ(AdAt(ad, p).address, Ip(10, p, 0, 0));
}

TEST_F(RouteTables, FindAndDeleteCloseTheGap) {
    CTabConfClass ad(4110);
    uint32_t position = 0;
    // On an empty table, find, delete-at and delete-all all return CFG_TABLE_EMPTY.
    EXPECT_EQ(TabIpRtrAdFind(ad, 0, 0, kRip, 1, kNone, &position), CFG_TABLE_EMPTY);
    EXPECT_EQ(TabIpRtrAdDeleteAt(ad, 0), CFG_TABLE_EMPTY);
    EXPECT_EQ(TabIpRtrAdDeleteAll(ad), CFG_TABLE_EMPTY);
    for (const Ad& a : {kNet8Static, kNet16Static, kNet8Rip, kLow8Static}) ASSERT_EQ(Add(ad, a), CFG_SUCCESS);

    ASSERT_EQ(Add(ad, kNet8Ospf, &position), CFG_SUCCESS);
    uint32_t found = 99;
    EXPECT_EQ(TabIpRtrAdFind(ad, kNet8Ospf.address, kNet8Ospf.mask, kOspf, 110, kNone, &found), CFG_SUCCESS);
    EXPECT_EQ(found, position);
    // Find needs every field to match: a distance of 111 where 110 is stored does not match, and
    // delete-matching returns the same code.
    EXPECT_EQ(TabIpRtrAdFind(ad, kNet8Ospf.address, kNet8Ospf.mask, kOspf, 111, kNone, &found), 102);
    EXPECT_EQ(TabIpRtrAdDeleteMatching(ad, kNet8Ospf.address, kNet8Ospf.mask, kOspf, 111, kNone), 102);
    EXPECT_EQ(TabIpRtrAdDeleteMatching(ad, kNet8Ospf.address, kNet8Ospf.mask, kOspf, 110, kNone), CFG_SUCCESS);
    EXPECT_EQ(ad.GetRowCount(), 4u);

    // A position outside the rows in use changes nothing.
    const std::vector<uint8_t> before = Image(ad);
    // Position 4 equals the row count and 256 is past the last row; both are refused.
    EXPECT_EQ(TabIpRtrAdDeleteAt(ad, 4), CFG_INVALID_INDEX);
    EXPECT_EQ(TabIpRtrAdDeleteAt(ad, 256), CFG_INVALID_INDEX);
    EXPECT_EQ(Image(ad), before);

    // Deleting position 1 removes kLow8Static; the later rows move up, and the freed last slot
    // gets the free-row defaults.
    ASSERT_EQ(TabIpRtrAdDeleteAt(ad, 1), CFG_SUCCESS);
    const Ad kLeft[] = {kNet16Static, kNet8Static, kNet8Rip};
    ASSERT_EQ(ad.GetRowCount(), 3u);
    for (uint32_t p = 0; p < 3; ++p) EXPECT_TRUE(Same(AdAt(ad, p), kLeft[p])) << p;
    EXPECT_TRUE(Same(AdAt(ad, 3), {0, 0xFFFFFFFF, 0, 255, kNone}));
    EXPECT_FALSE(ad.IsRowUsed(3));

    // Delete-all succeeds on a table holding rows, and leaves every position free.
    EXPECT_EQ(TabIpRtrAdDeleteAll(ad), CFG_SUCCESS);
    EXPECT_EQ(ad.GetRowCount(), 0u);
    for (uint32_t p = 0; p < 3; ++p) EXPECT_FALSE(ad.IsRowUsed(p));
}

TEST_F(RouteTables, LoadCountsRowsAndDropsRowsWithoutOrigin) {
    CTabConfClass ad(4110);
    const uint32_t size = ad.GetRecordSize();
    std::vector<uint8_t> image(256 * size, 0);
    const uint8_t kRows[][2] = {{1, kStatic}, {1, 0}, {1, kRip}, {1, 0}, {1, kOspf}};
    for (uint32_t i = 0; i < std::size(kRows); ++i) {
        // Byte 0 of each row image is the used flag and byte 1 the origin; rows 1 and 3 have
        // origin 0.
        image[i * size] = kRows[i][0];
        image[i * size + 1] = kRows[i][1];
        image[i * size + 10] = static_cast<uint8_t>(i);  // distance tells the rows apart
    }
    // A load is refused unless its length equals the full 256 rows; a record size of 0 is refused
    // too.
    EXPECT_EQ(ad.LoadAll(size, image.data(), size - 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(ad.LoadAll(0, image.data(), size), CFG_INVALID_LENGTH);
    EXPECT_EQ(ad.LoadAll(size, image.data(), 255 * size), CFG_INVALID_LENGTH);
    uint32_t position = 0, length = size;
    // A single-row chunk is accepted, but that alone does not put row 0 in use.
    EXPECT_EQ(ad.LoadChunk(&position, size, image.data(), &length), CFG_SUCCESS);
    EXPECT_FALSE(ad.IsRowUsed(0));

    ASSERT_EQ(ad.LoadAll(size, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    ASSERT_EQ(ad.GetRowCount(), 3u);
    // The rows with origin 0 are dropped and the others close up, so positions 0, 1 and 2 hold
    // source rows 0, 2 and 4, as their distances show.
    const uint32_t kKept[][2] = {{kStatic, 0}, {kRip, 2}, {kOspf, 4}};
    for (uint32_t p = 0; p < 3; ++p) {
        EXPECT_EQ(AdAt(ad, p).origin, kKept[p][0]) << p;
        EXPECT_EQ(AdAt(ad, p).distance, kKept[p][1]) << p;
    }
    EXPECT_FALSE(ad.IsRowUsed(3));
    EXPECT_FALSE(ad.IsRowUsed(4));
}

TEST_F(RouteTables, DistanceTableFieldChecks) {
    CTabConfClass ad(4110);
    // The second add sorts ahead of this row, so row 0 holds distance 2 with Ip-6, and row 1 holds
    // distance 1 with Ip-5.
    ASSERT_EQ(Add(ad, kNet8Static), CFG_SUCCESS);  // distance 1, Ip-5; moves to row 1
    ASSERT_EQ(Add(ad, {kNet8Static.address, kNet8Static.mask, kStatic, 2, 6}), CFG_SUCCESS);
    ASSERT_EQ(Add(ad, kNet8Rip), CFG_SUCCESS);
    const struct {
        uint32_t row;
        uint16_t id;
        uint32_t value;
        uint32_t width;
        CfgError code;
    } kCases[] = {
        {0, 2, kRip, 1, 13},  // origin and network change only by adding
        {0, 3, 0, 4, 13},
        {0, 1, 2, 1, 14},
        {0, 4, 1, 1, 103},  // row 1 holds distance 1
        {0, 4, 3, 1, 0},
        {0, 5, 5, 2, 103},  // row 1 holds Ip-5
        {0, 5, 0, 2, 15},
        {0, 5, 1000, 2, 15},
        {0, 5, 0xFFFE, 2, 0},
        {0, 5, kNone, 2, 0},
        {2, 4, 1, 1, 0},  // not static: no conflict
        {2, 5, 7, 2, 0},
        {256, 4, 1, 1, 12},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Set(ad, c.row, c.id, c.value, c.width), c.code) << c.row << "/" << c.id << "=" << c.value;
    // Distance 3 was accepted at row 0 and is still stored after the later cases.
    EXPECT_EQ(AdAt(ad, 0).distance, 3u);

    // Freeing a row removes it at once: the later rows move down, no hole.
    ad.ClearModified();
    // Setting used to 0 on row 1 deletes it: the RIP row moves from 2 to 1, and slot 2 gets the
    // free-row defaults.
    ASSERT_EQ(Set(ad, 1, 1, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(ad.GetRowCount(), 2u);
    EXPECT_TRUE(ad.IsModified());
    EXPECT_EQ(AdAt(ad, 1).origin, kRip);
    EXPECT_TRUE(ad.IsRowUsed(1));
    EXPECT_TRUE(Same(AdAt(ad, 2), {0, 0xFFFFFFFF, 0, 255, kNone}));
    EXPECT_FALSE(ad.IsRowUsed(2));
    // A free row stays free and the count stays.
    EXPECT_EQ(Set(ad, 5, 1, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(ad.GetRowCount(), 2u);
}

TEST_F(RouteTables, StateIsKeptAndRestored) {
    CTabConfClass ad(4110);
    ASSERT_EQ(Add(ad, kNet8Static), CFG_SUCCESS);
    cIpRtrAdState state{};
    state.modified = 0;
    std::memset(state.runtime, 0x11, sizeof state.runtime);
    std::memset(state.compiled, 0x22, sizeof state.compiled);
    state.stamp = 12345;
    // Setting the state takes its stamp and modified flag, and leaves the rows alone.
    EXPECT_EQ(TabIpRtrAdSetState(ad, state), CFG_SUCCESS);
    EXPECT_FALSE(ad.IsModified());
    EXPECT_EQ(ad.GetStamp(), 12345u);
    EXPECT_EQ(ad.GetRowCount(), 1u);

    cIpRtrAdState read{};
    EXPECT_EQ(TabIpRtrAdGetState(ad, read), CFG_SUCCESS);
    EXPECT_EQ(V(read.modified), 0);
    // Valid reads back as 1 although the state that was set left it 0.
    EXPECT_EQ(V(read.valid), 1);
    EXPECT_EQ(std::memcmp(read.runtime, state.runtime, sizeof read.runtime), 0);
    EXPECT_EQ(std::memcmp(read.compiled, state.compiled, sizeof read.compiled), 0);
    EXPECT_EQ(V(read.stamp), 12345u);

    state.modified = 7;
    TabIpRtrAdSetState(ad, state);
    TabIpRtrAdGetState(ad, read);
    // Any non-zero modified value reads back as 1.
    EXPECT_EQ(V(read.modified), 1);
}

TEST_F(RouteTables, SourceRoutingChecks) {
    CTabConfClass t(4107);
    // Parameter ids: 1 used, 2 net, 3 mask, 4 source net, 5 source mask,
    // 6 gateway, 7 Ip, 8 unconditional, 9 source is the output address.
    const struct {
        uint16_t id;
        uint32_t value;
        uint32_t width;
        CfgError code;
    } kSteps[] = {
        {1, 2, 1, 14},
        {1, 1, 1, 0},
        {3, Ip(255, 0, 0, 0), 4, 0},
        {2, Ip(10, 0, 0, 1), 4, 18},  // host bits under the mask
        {3, Ip(255, 255, 0, 0), 4, 0},
        {2, Ip(10, 1, 0, 0), 4, 0},
        {3, Ip(255, 0, 0, 0), 4, 18},
        {3, Ip(255, 0, 255, 0), 4, 15},
        {2, Ip(10, 0, 0, 0), 4, 0},
        {3, Ip(255, 0, 0, 0), 4, 0},
        {2, Ip(224, 0, 0, 0), 4, 15},
        {6, Ip(240, 0, 0, 1), 4, 15},
        {6, Ip(10, 0, 0, 1), 4, 0},
        {7, 0, 2, 15},
        {7, 1000, 2, 15},
        {7, 999, 2, 0},
        {5, Ip(255, 255, 255, 0), 4, 0},
        {4, Ip(192, 168, 1, 1), 4, 18},
        {4, Ip(192, 168, 1, 0), 4, 0},
        {5, Ip(255, 255, 0, 0), 4, 18},
        {8, 2, 1, 14},
        {8, 1, 1, 0},
        {9, 2, 1, 14},
        {9, 1, 1, 0},
        {4, Ip(192, 168, 1, 0), 4, 18},
        {4, 0xFFFFFFFF, 4, 0},
        {5, Ip(255, 0, 0, 0), 4, 18},
        {5, 0, 4, 0},
        {9, 0, 1, 0},
        {5, Ip(255, 0, 255, 0), 4, 15},
        {2, 0, 4, 0},
        {3, 0, 4, 142},  // unconditional is set
        {8, 0, 1, 0},
        {3, 0, 4, 0},
        {8, 1, 1, 142},
        {2, 0, 4, 0},
        {11, 5, 1, 0},
    };
    for (const auto& s : kSteps) EXPECT_EQ(Set(t, 3, s.id, s.value, s.width), s.code) << s.id << "=" << s.value;

    // The switch to the output address rewrites the source fields at once.
    ASSERT_EQ(Set(t, 3, 9, 1, 1), CFG_SUCCESS);
    auto r = RowOf<cIpSourceRoute>(t, 3);
    EXPECT_EQ(V(r.srcOutIp), 1);
    EXPECT_EQ(V(r.srcNet), 0xFFFFFFFFu);
    EXPECT_EQ(V(r.srcMask), 0u);
    // Row 254 exists (see the defaults test), but 255 is past the last row.
    EXPECT_EQ(Set(t, 255, 1, 1, 1), CFG_INVALID_INDEX);

    // Freeing the row gives it its defaults and marks the table changed.
    t.ClearModified();
    // Setting used to 0 restores the row's defaults, the flag and the gateway included, and marks
    // the table modified.
    ASSERT_EQ(Set(t, 3, 1, 0, 1), CFG_SUCCESS);
    r = RowOf<cIpSourceRoute>(t, 3);
    EXPECT_EQ(V(r.used), 0);
    EXPECT_EQ(V(r.srcOutIp), 0);
    EXPECT_EQ(V(r.mask), 0xFFFFFFFFu);
    EXPECT_EQ(V(r.gateway), 0u);
    EXPECT_TRUE(t.IsModified());
}

TEST_F(RouteTables, StaticRouteChecks) {
    CTabConfClass t(4108);
    const struct {
        uint16_t id;
        uint32_t value;
        uint32_t width;
        CfgError code;
    } kSteps[] = {
        {1, 2, 1, 14},
        {1, 1, 1, 0},
        {3, Ip(255, 0, 0, 0), 4, 0},
        {2, Ip(10, 0, 0, 1), 4, 18},
        {3, Ip(255, 255, 0, 0), 4, 0},
        {2, Ip(10, 1, 0, 0), 4, 0},
        {3, Ip(255, 0, 0, 255), 4, 15},
        {3, Ip(255, 0, 0, 0), 4, 18},
        {3, 0, 4, 18},
        {2, Ip(0, 1, 0, 0), 4, 15},
        {4, Ip(127, 0, 0, 2), 4, 15},
        {4, Ip(127, 0, 0, 1), 4, 0},
        {5, 0, 2, 15},
        {5, 0xFFFE, 2, 0},
        {6, 2, 1, 14},
        {6, 1, 1, 0},
        {8, 256, 2, 15},
        {8, 255, 2, 0},
        {8, 0xFFFF, 2, 0},
        {9, 3, 1, 0},
    };
    for (const auto& s : kSteps) EXPECT_EQ(Set(t, 0, s.id, s.value, s.width), s.code) << s.id << "=" << s.value;
    // The refused mask and net steps left the net from the accepted step.
    EXPECT_EQ(V(RowOf<cIpStaticRoute>(t, 0).net), Ip(10, 1, 0, 0));

    // Freeing the row resets the net, mask and distance to the free-row values.
    ASSERT_EQ(Set(t, 0, 1, 0, 1), CFG_SUCCESS);
    const auto r = RowOf<cIpStaticRoute>(t, 0);
    EXPECT_EQ(V(r.net), 0u);
    EXPECT_EQ(V(r.mask), 0xFFFFFFFFu);
    EXPECT_EQ(V(r.distance), 0xFFFF);
}

TEST_F(RouteTables, DescriptionsAreBoundedAndPrintable) {
    CTabConfClass sroute(4107), route(4108);
    const struct {
        std::string text;
        CfgError code;
    } kCases[] = {
        {std::string(70, 'x'), 0},
        {std::string(71, 'x'), 28},
        {"tab\there", 14},
        {"", 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(SetText(sroute, 0, 10, c.text), c.code) << c.text;
        EXPECT_EQ(SetText(route, 0, 7, c.text), c.code) << c.text;
    }
}

}  // namespace
