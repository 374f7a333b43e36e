// The VRRP router table: row defaults, the router-id, address, dependency
// and control rules, and the searches and text forms other code uses.
#include <gtest/gtest.h>

#include <cstring>

#include "confdb/tab_manager.h"
#include "ip/routing/vrrp_routers.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Checks the VRRP router table that exists once resource kVrrp 1 is added. A row is taken by
// writing 1 to its used field through Use, and SetField writes any other field by number and
// returns the table's raw code. Refs and Ranges build the dependency and control sets written to
// fields 19 and 20. Some refusals write a value back into the caller's buffer, and the tests read
// that buffer afterwards.
constexpr uint16_t kVrrp = 658;

class VrrpRouters : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        ASSERT_EQ(ResAdd(kVrrp, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kVrrpRouterTable));
    }
    // length is passed by address, so TabSetParam may change it; the caller's copy stays
    // untouched.
    static int SetField(uint32_t id, uint16_t field, void* data, uint32_t length) {
        return TabSetParam(kVrrpRouterTable, id, field, data, &length);
    }
    static int Use(uint32_t id) {
        uint8_t used = 1;
        return SetField(id, 1, &used, 1);
    }
    // All slots are cleared first and the given refs fill them from slot 0, so the slots after
    // them keep their cleared state.
    static cVrrpTrackRefs Refs(std::initializer_list<cResourceRef> refs) {
        cVrrpTrackRefs set;
        IpVrrpClearTrackRefs(set);
        uint32_t i = 0;
        for (const cResourceRef& r : refs) set.refs[i++] = r;
        return set;
    }
    static cVrrpTrackRanges Ranges(std::initializer_list<cResourceRange> ranges) {
        cVrrpTrackRanges set;
        IpVrrpClearTrackRanges(set);
        uint32_t i = 0;
        for (const cResourceRange& r : ranges) set.ranges[i++] = r;
        return set;
    }
};

// A newly used row has IP resource 0xFFFE, VRID 0, priority 100, preempt 1 and interval 1, and its
// dependency and control sets are empty.
TEST_F(VrrpRouters, NewRowDefaults) {
    ASSERT_EQ(Use(3), 0);
    cVrrpRouter r{};
    ASSERT_EQ(TabGetRecord(kVrrpRouterTable, 3, &r, sizeof r), 0);
    EXPECT_EQ(+r.used, 1);
    EXPECT_EQ(+r.ipRes, 0xFFFE);
    EXPECT_EQ(+r.vrid, 0);
    EXPECT_EQ(+r.priority, 100);
    EXPECT_EQ(+r.preempt, 1);
    EXPECT_EQ(+r.advInterval, 1);
    cVrrpTrackRefs refs;
    std::memcpy(&refs, r.depRes, sizeof refs);
    cVrrpTrackRanges ranges;
    std::memcpy(&ranges, r.ctrlRes, sizeof ranges);
    EXPECT_TRUE(IpVrrpTrackRefsNone(refs));
    EXPECT_TRUE(IpVrrpTrackRangesNone(ranges));
}

TEST_F(VrrpRouters, RouterIdAndAddressRules) {
    ASSERT_EQ(Use(0), 0);
    ASSERT_EQ(Use(1), 0);
    uint16_t ipRes = 1;
    uint8_t vrid = 5;
    ASSERT_EQ(SetField(0, 3, &ipRes, 2), 0);
    ASSERT_EQ(SetField(0, 4, &vrid, 1), 0);
    // Row 1 may share row 0's IP resource while its own VRID is unset. Giving row 1 the same VRID
    // 5 is then refused with 18.
    ASSERT_EQ(SetField(1, 3, &ipRes, 2), 0);  // VRID still "#"
    EXPECT_EQ(SetField(1, 4, &vrid, 1), 18);
    EXPECT_EQ(vrid, 0);  // the other router's ID
    uint32_t other = 99;
    // Checking ID 1 returns 0, while 64 returns 12.
    EXPECT_EQ(IpVrrpCheckRouterIdUnique(1, &other), 0);
    EXPECT_EQ(IpVrrpCheckRouterIdUnique(64, &other), 12);

    uint32_t address = Addr(10, 0, 0, 1);
    ASSERT_EQ(SetField(0, 11, &address, 4), 0);
    // Row 1 may hold the same address in field 11, but a second field of row 0 may not. Field 13
    // is refused, and the buffer comes back as 11, the field already holding that address.
    ASSERT_EQ(SetField(1, 11, &address, 4), 0);  // another router may hold it
    EXPECT_EQ(SetField(0, 13, &address, 4), 18);
    EXPECT_EQ(address, 11u);
    address = Addr(224, 0, 0, 1);
    // A multicast address in field 15 is refused with 15.
    EXPECT_EQ(SetField(0, 15, &address, 4), 15);
}

TEST_F(VrrpRouters, DependencyAndControlRules) {
    AddIp(2, kLan);
    AddIp(3, kDsl);
    ASSERT_EQ(Use(0), 0);
    ASSERT_EQ(Use(1), 0);
    struct Case {
        cVrrpTrackRefs set;
        int code;
    } const deps[] = {
        {Refs({{516, 1}}), 47},
        {Refs({{kIp, 1000}}), 48},
        {Refs({{kIp, 2}}), 0},
    };
    for (const Case& c : deps) {
        cVrrpTrackRefs set = c.set;
        EXPECT_EQ(SetField(0, 19, &set, sizeof set), c.code);
    }
    struct RangeCase {
        uint32_t id;
        cVrrpTrackRanges set;
        int code;
    } const ctrls[] = {
        {0, Ranges({{kIp, 5, 3}}), 14},  {0, Ranges({{kIp, 3, 3}}), 378}, {0, Ranges({{kIp, 2, 2}}), 18},
        {0, Ranges({{kIp, 1, 1}}), 0},   {1, Ranges({{kIp, 1, 2}}), 18},  {1, Ranges({{kIp, 4, 4}}), 51},
    };
    for (const RangeCase& c : ctrls) {
        cVrrpTrackRanges set = c.set;
        EXPECT_EQ(SetField(c.id, 20, &set, sizeof set), c.code) << "row " << c.id;
    }
    // Router 1 cannot take what router 0 controls.
    cVrrpTrackRefs none;
    IpVrrpClearTrackRefs(none);
    ASSERT_EQ(SetField(0, 19, &none, sizeof none), 0);
    cVrrpTrackRanges both = Ranges({{kIp, 1, 2}});
    // With row 0's dependency cleared, row 1 still cannot control Ip-1, which row 0 controls. The
    // refusal gives 380 and zeroes the first byte of the caller's set.
    EXPECT_EQ(SetField(1, 20, &both, sizeof both), 380);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&both)[0], 0);

    both = Ranges({{kIp, 1, 2}});
    ASSERT_EQ(SetField(0, 20, &both, sizeof both), 0);
    uint32_t id = 99;
    // Ip-2 falls inside the range 1..2 that row 0 now controls.
    EXPECT_TRUE(IpVrrpFindRangeController(kIp, 2, &id));
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(IpVrrpFindController(kIp, 1, 64, &id));
    EXPECT_FALSE(IpVrrpFindController(kIp, 1, 0, &id));
}

// Text forms skip cleared slots, whichever slots they sit in. A range with equal ends prints one
// number, and the range 3..7 prints as "Ip-3:7".
TEST(VrrpTrackSets, TextForms) {
    cVrrpTrackRefs refs;
    IpVrrpClearTrackRefs(refs);
    char text[64];
    IpVrrpTrackRefsText(refs, text, sizeof text);
    EXPECT_STREQ(text, "#");
    refs.refs[0] = {721, 5};
    refs.refs[2] = {721, 7};
    IpVrrpTrackRefsText(refs, text, sizeof text);
    EXPECT_STREQ(text, "Ip-5,Ip-7");
    cVrrpTrackRanges ranges;
    IpVrrpClearTrackRanges(ranges);
    ranges.ranges[1] = {721, 3, 7};
    ranges.ranges[3] = {721, 9, 9};
    IpVrrpTrackRangesText(ranges, text, sizeof text);
    EXPECT_STREQ(text, "Ip-3:7,Ip-9");
    EXPECT_TRUE(IpVrrpTrackRangesHas(ranges, 721, 7));
    EXPECT_FALSE(IpVrrpTrackRangesHas(ranges, 721, 8));
    uint8_t code = 0;
    EXPECT_EQ(IpVrrpAuthParse("password", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(IpVrrpAuthParse("KEY", &code), 14);
    EXPECT_STREQ(IpVrrpAuthName(2), "AH");
    EXPECT_STREQ(IpVrrpAuthName(9), "NA");
}

}  // namespace
