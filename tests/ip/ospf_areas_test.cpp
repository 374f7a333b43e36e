// OSPF areas, ranges and hosts: sorted adds, finds and removals, the checks
// of their fields and the backbone's virtual links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "confdb/tables/rows_ip.h"
#include "ip/routing/ospf_areas.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Identifiers of the area, range, host and virtual-link tables. SetUp creates them, and the tests
// read their rows through them.
constexpr uint32_t kAreas = 4124, kRanges = 4125, kHosts = 4127, kVirtualLinks = 4129;

// Each test starts from IpStore's state, and the four OSPF tables are made present before the test
// body runs.
class Ospf : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        // Only missing tables are created. ASSERT_TRUE inside this void function returns from
        // SetUp at the first failure.
        for (uint32_t id : {kAreas, kRanges, kHosts, kVirtualLinks})
            if (!TabExists(id)) {
                ASSERT_TRUE(TabCreate(id));
            }
    }
    // Area ids of the counted rows in table order. A row whose used flag is not 1 shows as 0xDEAD,
    // so a hole left inside the counted rows makes any comparison with a plain id list fail.
    static std::vector<uint32_t> AreaIds() {
        std::vector<uint32_t> ids;
        for (uint32_t p = 0; p < TabRowCount(kAreas); ++p) {
            const cOspfArea* a = reinterpret_cast<const cOspfArea*>(TabGetRow(kAreas, p));
            ids.push_back(a->used == 1 ? a->areaId : 0xDEAD);
        }
        return ids;
    }
    // Writes one field of a row through the generic table setter. The value is passed by address,
    // and the width is passed by pointer, as TabSetParam takes it. The result is the setter's own
    // code.
    static int SetField(uint32_t table, uint32_t row, uint16_t id, uint32_t value, uint32_t width) {
        return TabSetParam(table, row, id, &value, &width);
    }
};

TEST_F(Ospf, AreasStaySortedAndFull) {
    // Added out of order, the areas are still stored sorted: 0, 10, 20, 30.
    for (uint32_t id : {30u, 10u, 20u, 0u}) ASSERT_EQ(OspfAreaAdd(id, nullptr), 0);
    uint32_t position = 99;
    // Area 15 falls between 10 and 20 in 0, 10, 20, 30, so the reported position is 2.
    ASSERT_EQ(OspfAreaAdd(15, &position), 0);
    EXPECT_EQ(position, 2u);
    EXPECT_EQ(AreaIds(), (std::vector<uint32_t>{0, 10, 15, 20, 30}));
    // A second add of an existing id is refused with 85, and a find of an absent id gives 86.
    EXPECT_EQ(OspfAreaAdd(15, nullptr), 85);
    EXPECT_EQ(OspfAreaFind(16, nullptr), 86);
    // In 0, 10, 15, 20, 30, area 20 sits at position 3.
    ASSERT_EQ(OspfAreaFind(20, &position), 0);
    EXPECT_EQ(position, 3u);

    // Removing position 1 moves the later rows down and leaves a cleared row.
    ASSERT_EQ(OspfAreaDeleteAt(1), 0);
    EXPECT_EQ(AreaIds(), (std::vector<uint32_t>{0, 15, 20, 30}));
    EXPECT_EQ(TabGetRow(kAreas, 4)[0], 0);
    // Only four rows remain, so positions 4 and 16 are both past the end and are refused with 12.
    EXPECT_EQ(OspfAreaDeleteAt(4), 12);
    EXPECT_EQ(OspfAreaDeleteAt(16), 12);

    // Four rows remain here, so ids 100 to 111 are added until the table holds 16 rows. Another
    // add is then refused with 19.
    for (uint32_t id = 100; TabRowCount(kAreas) < 16; ++id) ASSERT_EQ(OspfAreaAdd(id, nullptr), 0);
    EXPECT_EQ(OspfAreaAdd(7, nullptr), 19);
    ASSERT_EQ(OspfAreaDeleteAll(), 0);
    EXPECT_EQ(TabRowCount(kAreas), 0u);
    // Once the table is empty, both DeleteAll and DeleteAt give 20 instead of 0.
    EXPECT_EQ(OspfAreaDeleteAll(), 20);
    EXPECT_EQ(OspfAreaDeleteAt(0), 20);
}

TEST_F(Ospf, BackboneStaysWhileAVirtualLinkNeedsIt) {
    ASSERT_EQ(OspfAreaAdd(0, nullptr), 0);
    ASSERT_EQ(OspfAreaAdd(5, nullptr), 0);
    // One virtual link, loaded as the file would give it.
    std::vector<uint8_t> links(16 * sizeof(cOspfVirtualLink));
    // Value-initialised, so every field except the remote router id is zero, the area included.
    cOspfVirtualLink link{};
    link.remoteRouterId = 1;
    // Only the first of the 16 row slots is filled. The load counts exactly that one row, as the
    // next assert checks.
    std::memcpy(links.data(), &link, sizeof link);
    CTabConfBlock* vl = TabGet(kVirtualLinks);
    ASSERT_EQ(vl->LoadAllRows(sizeof link, links.data(), static_cast<uint32_t>(links.size())), 0);
    ASSERT_EQ(TabRowCount(kVirtualLinks), 1u);
    // While that link is loaded, deleting the backbone is refused with 96.
    EXPECT_EQ(OspfAreaDelete(0), 96);
    // Setting "unused" removes an area the same way, without a hole.
    EXPECT_EQ(SetField(kAreas, 0, 1, 0, 1), 96);
    // Area 5 has no link depending on it, so clearing its used flag removes it, and area 0 stays
    // alone at position 0.
    ASSERT_EQ(SetField(kAreas, 1, 1, 0, 1), 0);
    EXPECT_EQ(AreaIds(), (std::vector<uint32_t>{0}));
    ASSERT_EQ(OspfAreaAdd(5, nullptr), 0);
    std::fill(links.begin(), links.end(), 0);
    // The link table is reloaded from an image with every byte zeroed. After that, the same unused
    // write on the backbone succeeds, and only area 5 is left.
    ASSERT_EQ(vl->LoadAllRows(sizeof link, links.data(), static_cast<uint32_t>(links.size())), 0);
    ASSERT_EQ(SetField(kAreas, 0, 1, 0, 1), 0);
    EXPECT_EQ(AreaIds(), (std::vector<uint32_t>{5}));
    // Deleting an absent area gives 86, the same code a failed find gives.
    EXPECT_EQ(OspfAreaDelete(7), 86);
}

TEST_F(Ospf, FieldChecks) {
    // Each of the three tables gets one row at position 0, so every case below writes row 0.
    ASSERT_EQ(OspfAreaAdd(1, nullptr), 0);
    ASSERT_EQ(OspfRangeAdd(Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), 1, nullptr), 0);
    ASSERT_EQ(OspfHostAdd(Addr(10, 9, 9, 9), 1, nullptr), 0);
    // Each case writes one field with a value and a width and names the code expected back. The
    // host case with value 9 gives 86 because no area 9 exists, while value 1 names the existing
    // area.
    struct Case {
        uint32_t table;
        uint16_t id;
        uint32_t value;
        uint32_t width;
        int code;
    } const cases[] = {
        {kAreas, 2, 7, 4, 13}, {kAreas, 3, 3, 1, 14}, {kAreas, 3, 2, 1, 0}, {kAreas, 4, 2, 1, 14},
        {kAreas, 5, 0, 2, 0},  {kRanges, 1, 2, 4, 13}, {kRanges, 2, 0, 4, 13}, {kRanges, 3, 2, 1, 14},
        {kHosts, 1, 5, 4, 13}, {kHosts, 3, 0, 2, 15},  {kHosts, 2, 9, 4, 86},  {kHosts, 2, 1, 4, 0},
    };
    for (const Case& c : cases) {
        // Labels any failure with the table, field and value of the case that failed.
        SCOPED_TRACE(testing::Message() << c.table << " field " << c.id << " value " << c.value);
        EXPECT_EQ(SetField(c.table, 0, c.id, c.value, c.width), c.code);
    }
    uint8_t auth = 9;
    // The lowercase keyword is accepted and yields 2, the same value that field 3 of an area takes
    // above. The unknown keyword "MD5" gives 14, the code that field refuses 3 with.
    EXPECT_EQ(OspfAuthTypeParse("crypto", &auth), 0);
    EXPECT_EQ(auth, 2);
    EXPECT_EQ(OspfAuthTypeParse("MD5", &auth), 14);
    EXPECT_STREQ(OspfAuthTypeName(1), "SIMPLE");
    // A value with no known name is reported as "Unknown", not as an error.
    EXPECT_STREQ(OspfAuthTypeName(3), "Unknown");
}

// The cases run in order, so each add is checked against the rows the earlier cases left behind.
TEST_F(Ospf, RangesWithinAnArea) {
    ASSERT_EQ(OspfAreaAdd(1, nullptr), 0);
    ASSERT_EQ(OspfAreaAdd(2, nullptr), 0);
    struct Case {
        uint32_t address;
        uint32_t mask;
        uint32_t area;
        int code;
    } const cases[] = {
        {Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), 1, 0},     {Addr(10, 1, 2, 0), Addr(255, 255, 255, 0), 1, 18},
        {Addr(10, 1, 2, 0), Addr(255, 255, 255, 0), 2, 0},   {Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), 1, 88},
        {Addr(10, 0, 0, 0), Addr(255, 0, 0, 0), 1, 18},      {Addr(10, 1, 2, 1), Addr(255, 255, 255, 0), 2, 15},
        {Addr(127, 0, 0, 1), 0xFFFFFFFF, 1, 15},             {Addr(224, 0, 0, 0), Addr(255, 0, 0, 0), 1, 15},
        {Addr(10, 0, 0, 0), Addr(255, 0, 255, 0), 1, 15},    {Addr(8, 0, 0, 0), Addr(254, 0, 0, 0), 1, 15},
        {Addr(11, 0, 0, 0), Addr(255, 0, 0, 0), 3, 86},      {Addr(9, 0, 0, 0), Addr(255, 0, 0, 0), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << "/" << c.mask << " area " << c.area);
        EXPECT_EQ(OspfRangeAdd(c.address, c.mask, c.area, nullptr), c.code);
    }
    // Ordered by area, then by network address.
    const cOspfRange* first = reinterpret_cast<const cOspfRange*>(TabGetRow(kRanges, 0));
    EXPECT_EQ(+first->network.address, Addr(9, 0, 0, 0));
    // Added without an advertise value, the range stores 1.
    EXPECT_EQ(+first->advertise, 1);
    uint32_t position = 0;
    ASSERT_EQ(OspfRangeFind(Addr(10, 1, 2, 0), Addr(255, 255, 255, 0), 2, &position), 0);
    // The rows are 9/8 and 10.1/16 in area 1, then 10.1.2/24 in area 2, so the area 2 range is at
    // position 2.
    EXPECT_EQ(position, 2u);
    // The area is part of the key, so the right network with the wrong area is not found (89).
    EXPECT_EQ(OspfRangeDelete(Addr(10, 1, 2, 0), Addr(255, 255, 255, 0), 1), 89);
    ASSERT_EQ(OspfRangeDelete(Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), 1), 0);
    // Three ranges were accepted, and one delete leaves two.
    EXPECT_EQ(TabRowCount(kRanges), 2u);
}

TEST_F(Ospf, HostsByAddress) {
    // A find on the empty host table gives 20. An add whose area is missing gives 86.
    EXPECT_EQ(OspfHostFind(Addr(10, 0, 0, 1), nullptr), 20);
    EXPECT_EQ(OspfHostAdd(Addr(10, 0, 0, 1), 1, nullptr), 86);
    ASSERT_EQ(OspfAreaAdd(1, nullptr), 0);
    ASSERT_EQ(OspfHostAdd(Addr(10, 0, 0, 9), 1, nullptr), 0);
    uint32_t position = 9;
    ASSERT_EQ(OspfHostAdd(Addr(127, 0, 0, 1), 1, &position), 0);
    EXPECT_EQ(position, 1u);
    EXPECT_EQ(OspfHostAdd(0, 1, nullptr), 15);
    EXPECT_EQ(OspfHostAdd(Addr(10, 0, 0, 9), 1, nullptr), 92);
    // Duplicate hosts are refused with 92, and missing ones give 93 on find and on a repeated
    // delete.
    EXPECT_EQ(OspfHostFind(Addr(10, 0, 0, 8), nullptr), 93);
    const cOspfHost* host = reinterpret_cast<const cOspfHost*>(TabGetRow(kHosts, 0));
    // A host added without a cost holds 65535.
    EXPECT_EQ(+host->cost, 65535);
    ASSERT_EQ(OspfHostDelete(Addr(10, 0, 0, 9)), 0);
    EXPECT_EQ(OspfHostDelete(Addr(10, 0, 0, 9)), 93);
}

TEST_F(Ospf, LoadedAreasAreCountedInTheirOrder) {
    // A 16-row image with only the first five slots set: used flag 1 and ids 0, 10, 20, 30, 40.
    std::vector<uint8_t> image(16 * sizeof(cOspfArea));
    for (uint32_t p = 0; p < 5; ++p) {
        cOspfArea a{1, p * 10, 0, 0, 65535};
        std::memcpy(image.data() + p * sizeof a, &a, sizeof a);
    }
    ASSERT_EQ(TabGet(kAreas)->LoadAllRows(sizeof(cOspfArea), image.data(), static_cast<uint32_t>(image.size())), 0);
    EXPECT_EQ(AreaIds(), (std::vector<uint32_t>{0, 10, 20, 30, 40}));
    // With a length of 15 rows instead of the full 16, the load is refused with 16.
    EXPECT_EQ(TabGet(kAreas)->LoadAllRows(sizeof(cOspfArea), image.data(), 15 * sizeof(cOspfArea)), 16);
}

TEST(OspfRanges, OverlapInEitherDirection) {
    // The check is symmetric: a /8 contains the /16 whichever side it is passed on. Sibling /16s
    // do not overlap.
    EXPECT_TRUE(OspfRangesOverlap(Addr(10, 0, 0, 0), Addr(255, 0, 0, 0), Addr(10, 1, 0, 0), Addr(255, 255, 0, 0)));
    EXPECT_TRUE(OspfRangesOverlap(Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), Addr(10, 0, 0, 0), Addr(255, 0, 0, 0)));
    EXPECT_FALSE(OspfRangesOverlap(Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), Addr(10, 2, 0, 0), Addr(255, 255, 0, 0)));
}

}  // namespace
