// IP shaping: the IpSh block, the flow and rule tables and their codecs.
#include <gtest/gtest.h>

#include <cstring>

#include "common/values/ip_values.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ipsh.h"
#include "ip_store.h"

namespace {

using namespace iptest;

constexpr uint16_t kIpSh = 664;

// Every test starts with instance 1 of the shaping resource, an empty flow table and no rules; the
// helpers write one parameter by id and use the byte size of the value as its length.
class IpShStore : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        // The resource is added only when it is absent, so SetUp works whether or not the base
        // store already holds instance 1.
        if (!ResExists(kIpSh, 1)) {
            ASSERT_EQ(ResAdd(kIpSh, 1, 0), CFG_SUCCESS);
        }
        // The port index found here is what PortSetParam and PortGetRecord address in the tests
        // below.
        ASSERT_EQ(ResGetPortIndex(kIpSh, 1, &port), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kIpShFlowTable));
        ASSERT_TRUE(TabExists(kIpShRuleTable));
        // Row 0 is removed once for each row counted at the start, because removing a row shifts
        // the rows behind it down by one (the third test shows row 1 becoming row 0).
        for (uint32_t pr = TabRowCount(kIpShFlowTable); pr > 0; --pr)
            IpShFlowRemove(0);
        // Rule rows are named by id rather than packed, so each id up to kIpShLastRule is probed;
        // nullptr is passed for the row that reports a blocking flow.
        for (uint32_t id = 1; id <= kIpShLastRule; ++id)
            if (TabRowExists(kIpShRuleTable, id))
                IpShRuleDelete(id, nullptr);
    }
    // The template argument sets the width that is sent, so SetFlow<uint8_t> passes a length of 1
    // and SetFlow<uint32_t> a length of 4.
    template <typename T>
    int SetBlock(uint16_t id, T value) {
        uint32_t length = sizeof value;
        return PortSetParam(port, id, &value, &length);
    }
    template <typename T>
    static int SetFlow(uint32_t row, uint16_t id, T value) {
        uint32_t length = sizeof value;
        return TabSetParam(kIpShFlowTable, row, id, &value, &length);
    }
    template <typename T>
    static int SetRule(uint32_t row, uint16_t id, T value) {
        uint32_t length = sizeof value;
        return TabSetParam(kIpShRuleTable, row, id, &value, &length);
    }
    // The result of TabGetRecord is not checked, and f starts zeroed.
    static cIpShFlow Flow(uint32_t row) {
        cIpShFlow f{};
        TabGetRecord(kIpShFlowTable, row, &f, sizeof f);
        return f;
    }
    uint16_t port = 0;
};

TEST_F(IpShStore, NewResourceHasTheDefaultSettings) {
    CPortRecordIPSH r{};
    ASSERT_EQ(PortGetRecord(port, &r, sizeof r), CFG_SUCCESS);
    // The byte view reads a field with no named member: bytes 15 and 16, low byte first, must give
    // 300.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    EXPECT_EQ(r.head.logMask, 0);
    EXPECT_EQ(r.p7, 1);
    // The unary plus yields a plain value, so gtest, which takes its arguments by reference, does
    // not bind to the record field itself.
    EXPECT_EQ(+r.p8, 2000);
    EXPECT_EQ(+r.p9, 500);
    EXPECT_EQ(bytes[15] | bytes[16] << 8, 300);
    EXPECT_EQ(r.p10, 1);
    EXPECT_EQ(+r.p11, 128u);
}

TEST_F(IpShStore, SettingsAreCheckedByRange) {
    struct Case {
        uint16_t id;
        uint32_t value;
        int code;
    } const cases[] = {
        {8, 499, CFG_OUT_OF_RANGE}, {8, 10001, CFG_OUT_OF_RANGE}, {8, 500, CFG_SUCCESS},
        {9, 1001, CFG_OUT_OF_RANGE}, {9, 100, CFG_SUCCESS},      {10, 3, CFG_INVALID_VALUE},
        {10, 2, CFG_SUCCESS},        {11, 63, CFG_OUT_OF_RANGE},  {11, 100000, CFG_SUCCESS},
        {6, 32, CFG_INVALID_VALUE},  {6, 129, CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        uint8_t bytes[4] = {};
        std::memcpy(bytes, &c.value, sizeof bytes);
        // Ids 8 and 9 take 2 bytes, id 11 takes 4 and the rest 1; the bytes come from the value in
        // host order, so {8, 499} sends its first two bytes.
        uint32_t length = c.id == 8 || c.id == 9 ? 2 : (c.id == 11 ? 4 : 1);
        EXPECT_EQ(PortSetParam(port, c.id, bytes, &length), c.code) << c.id << ":" << c.value;
    }
}

TEST_F(IpShStore, NewFlowHasDefaultsAndTheOrderFollowsThePriority) {
    // With the table empty, 7 lands at row 0.
    ASSERT_EQ(IpShFlowInsert(7), CFG_SUCCESS);  // beyond the used rows: the next place
    const cIpShFlow f = Flow(0);
    EXPECT_EQ(f.used, 1);
    EXPECT_EQ(f.direction, 0);
    EXPECT_EQ(f.rule, 0);
    EXPECT_EQ(+f.lowBw, 128u);
    EXPECT_EQ(+f.highBw, 256u);
    EXPECT_EQ(f.check, 0);
    // Id 5 is lowBw, as row 1 shows after the insert below.
    ASSERT_EQ(SetFlow<uint32_t>(0, 5, 1000), CFG_SUCCESS);  // LOWBW above HIGHBW is allowed
    // Inserting at 0 pushes the 1000 row to row 1; the move brings it back, and removing it leaves
    // only the default row, so a move from row 1 is refused.
    ASSERT_EQ(IpShFlowInsert(0), CFG_SUCCESS);
    EXPECT_EQ(+Flow(1).lowBw, 1000u);
    ASSERT_EQ(IpShFlowMove(1, 0), CFG_SUCCESS);
    EXPECT_EQ(+Flow(0).lowBw, 1000u);
    ASSERT_EQ(IpShFlowRemove(0), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kIpShFlowTable), 1u);
    EXPECT_EQ(+Flow(0).lowBw, 128u);
    EXPECT_EQ(IpShFlowMove(1, 0), CFG_INVALID_INDEX);
}

TEST_F(IpShStore, FlowValuesAreChecked) {
    ASSERT_EQ(IpShFlowInsert(0), CFG_SUCCESS);
    cIpShAddr a;
    // .3 has host bits set under the /24 mask, so it conflicts; the mask with a gap, 0xFF00FF00,
    // is out of range.
    a.SetSubnet(0x0A010203, 0xFFFFFF00);
    EXPECT_EQ(SetFlow(0, 7, a), CFG_CONFLICTING_VALUE);
    a.SetSubnet(0x0A010200, 0xFFFFFF00);
    EXPECT_EQ(SetFlow(0, 7, a), CFG_SUCCESS);
    a.SetSubnet(0x0A010200, 0xFF00FF00);
    EXPECT_EQ(SetFlow(0, 7, a), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetFlow<uint32_t>(0, 5, 63), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetFlow<uint8_t>(0, 3, 2), CFG_INVALID_VALUE);
    EXPECT_EQ(SetFlow<uint8_t>(0, 8, 4), CFG_INVALID_VALUE);
    EXPECT_EQ(SetFlow<uint8_t>(0, 4, 33), CFG_OUT_OF_RANGE);
    // Within the range, 5 is refused here with 326 while 254 is accepted.
    EXPECT_EQ(SetFlow<uint8_t>(0, 4, 5), 326);
    EXPECT_EQ(SetFlow<uint8_t>(0, 4, 254), CFG_SUCCESS);
}

// Id 4 is the flow's rule reference; while flow row 1 names rule 5, both deleting the rule and
// setting its id 1 give 327, and pr reports the row that holds the reference.
TEST_F(IpShStore, RuleInUseCannotBeDeleted) {
    ASSERT_EQ(IpShFlowInsert(0), CFG_SUCCESS);
    ASSERT_EQ(IpShFlowInsert(1), CFG_SUCCESS);
    ASSERT_EQ(IpShRuleCreate(5), CFG_SUCCESS);
    // 33 is past the last rule id, so the create is refused.
    EXPECT_EQ(IpShRuleCreate(33), CFG_INVALID_INDEX);
    ASSERT_EQ(SetFlow<uint8_t>(1, 4, 5), CFG_SUCCESS);
    uint32_t pr = 99;
    EXPECT_EQ(IpShRuleDelete(5, &pr), 327);
    EXPECT_EQ(pr, 1u);
    EXPECT_EQ(SetRule<uint8_t>(5, 1, 0), 327);
    ASSERT_EQ(SetFlow<uint8_t>(1, 4, 0), CFG_SUCCESS);
    EXPECT_EQ(IpShRuleDelete(5, &pr), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(kIpShRuleTable, 5));
}

TEST_F(IpShStore, RuleValuesAreChecked) {
    ASSERT_EQ(IpShRuleCreate(1), CFG_SUCCESS);
    cIpShRule r{};
    ASSERT_EQ(TabGetRecord(kIpShRuleTable, 1, &r, sizeof r), CFG_SUCCESS);
    EXPECT_TRUE(r.time1.IsAlways());
    EXPECT_EQ(r.time2.days, 0);
    EXPECT_EQ(+r.period, 300);
    EXPECT_EQ(+r.stepUp, 150);
    struct Case {
        uint16_t id;
        uint16_t value;
        int code;
    } const cases[] = {
        {6, 29, CFG_OUT_OF_RANGE}, {6, 1801, CFG_OUT_OF_RANGE}, {6, 30, CFG_SUCCESS},
        {9, 109, CFG_OUT_OF_RANGE}, {12, 100, CFG_SUCCESS},     {12, 101, CFG_OUT_OF_RANGE},
        {13, 9, CFG_OUT_OF_RANGE},  {5, 3, CFG_INVALID_VALUE},  {7, 21, CFG_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        // Ids 6 and 9 are 16-bit settings and the rest are single bytes.
        const int code = c.id == 6 || c.id == 9 ? SetRule<uint16_t>(1, c.id, c.value)
                                                : SetRule<uint8_t>(1, c.id, static_cast<uint8_t>(c.value));
        EXPECT_EQ(code, c.code) << c.id << ":" << c.value;
    }
    cDayTimeRange bad{};
    bad.InitAlways();
    // A range made with InitAlways whose end is set to 1440 is refused as an invalid value rather
    // than as out of range.
    bad.to = 1440;
    EXPECT_EQ(SetRule(1, 3, bad), CFG_INVALID_VALUE);
}

TEST(IpShCodecs, NamesAndRules) {
    uint8_t code = 0;
    EXPECT_EQ(IpShParseExceedMode("limit", &code), CFG_SUCCESS);
    EXPECT_EQ(code, 2);
    EXPECT_STREQ(IpShFormatExceedMode(9), "???");
    EXPECT_EQ(IpShParseCheckPoint("post-ipsec", &code), CFG_SUCCESS);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(IpShParseRuleType("none", &code), CFG_SUCCESS);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(IpShParseDirection("SIDE", &code), CFG_INVALID_VALUE);
    EXPECT_EQ(IpShParseFlowRule("12", &code), CFG_SUCCESS);
    EXPECT_EQ(code, 12);
    // Numeric rule texts must lie strictly between 0 and 254; the word "highbw" maps to 255, and
    // code 0 formats as "#".
    EXPECT_EQ(IpShParseFlowRule("254", &code), CFG_OUT_OF_RANGE);
    EXPECT_EQ(IpShParseFlowRule("0", &code), CFG_OUT_OF_RANGE);
    EXPECT_EQ(IpShParseFlowRule("highbw", &code), CFG_SUCCESS);
    EXPECT_EQ(code, 255);
    char buffer[8];
    EXPECT_STREQ(IpShFormatFlowRule(0, buffer, sizeof buffer), "#");
    EXPECT_STREQ(IpShFormatFlowRule(17, buffer, sizeof buffer), "17");
}

}  // namespace
