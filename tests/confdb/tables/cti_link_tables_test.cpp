// CTI clock-source, DSP configuration, CTI link and link group tables: the
// channel rule, the row defaults and the value checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/cti_link_tables.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_port_service.h"

namespace {

constexpr uint32_t kClock = 4142, kDsp = 4143, kLink = 4150, kGroup = 4151;

// h goes into bits 0 to 7, g into bits 8 to 15, e into bits 16 to 23 and w into bits 24 to 31. For
// example, Pack(7, 1, 20, 5) is 7 | 1 << 8 | 20 << 16 | 5 << 24.
uint32_t Pack(uint8_t h, uint8_t g, uint8_t e, uint8_t w) {
    return h | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(e) << 16 | static_cast<uint32_t>(w) << 24;
}

// All zeros allow 64 channels. An HDLC count of 61, a g value of 2 or a tail of 33 gives 0, as do
// some valid combinations such as 60, 1, 16.
TEST(ChannelRule, MaxChannelsByCombination) {
    struct Case {
        uint8_t h, g, e, channels;
    };
    constexpr Case kCases[] = {
        {8, 1, 32, 10}, {8, 1, 0, 18},  {60, 1, 16, 0}, {60, 1, 0, 2},   {0, 0, 0, 64},
        {1, 0, 1, 28},  {17, 1, 25, 7}, {33, 0, 8, 4},  {16, 0, 24, 15}, {32, 1, 32, 6},
        {61, 0, 0, 0},  {8, 2, 0, 0},   {8, 0, 33, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.h) << "," << int(c.g) << "," << int(c.e));
        EXPECT_EQ(MaxChannels(c.h, c.g, c.e), c.channels);
    }
}

TEST(ChannelRule, LimitPacksClassValuesAndGrantsAtMostTheLimit) {
    // HDLC 7 is in the class up to 8, tail 20 in the class up to 24; the limit is 11.
    EXPECT_EQ(ChannelLimit(Pack(7, 1, 20, 5)), Pack(8, 1, 24, 5));
    // A request for 200 channels is cut to the limit of 11 for that combination.
    EXPECT_EQ(ChannelLimit(Pack(7, 1, 20, 200)), Pack(8, 1, 24, 11));
    EXPECT_EQ(ChannelLimit(Pack(0, 0, 0, 0)), Pack(0, 0, 0, 0));
    // An invalid combination gives 0 for the whole packed value, not only for the channel byte.
    EXPECT_EQ(ChannelLimit(Pack(61, 0, 0, 10)), 0u);
    EXPECT_EQ(ChannelLimit(Pack(8, 0, 40, 10)), 0u);
}

class CtiTablesTest : public testing::Test {
protected:
    // The classes are registered before the manager creates any table. The port list is created
    // too, since the link tests create ports and the port checks use it.
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
        ASSERT_TRUE(PortListCreate());
        for (uint32_t id : {kClock, kDsp, kLink, kGroup}) ASSERT_TRUE(TabCreate(id));
    }
    void TearDown() override {
        PortListDestroy();
        TabManagerDestroy();
    }

    // Only the first length bytes of value are passed. Writing 1- and 2-byte parameters this way
    // assumes the low-order bytes come first in memory.
    static CfgError Set(uint32_t id, uint32_t row, uint16_t param, uint32_t value, uint32_t length) {
        return TabSetParam(id, row, param, &value, &length);
    }
    static CfgError SetText(uint32_t id, uint32_t row, uint16_t param, char* text, uint32_t length) {
        return TabSetParam(id, row, param, text, &length);
    }
    template <typename Row>
    static Row Get(uint32_t id, uint32_t row) {
        Row r{};
        EXPECT_EQ(TabGetRecord(id, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }
    // Put copies bytes straight into the row without going through SetParam. It sets up states
    // that SetParam would refuse or would act on.
    template <typename Row>
    static void Put(uint32_t id, uint32_t row, const Row& r) {
        std::memcpy(TabGetRow(id, row), &r, sizeof r);
    }
    static cCtiDspConfig Dsp(uint32_t row) { return Get<cCtiDspConfig>(kDsp, row); }
    static cCtiLink Link(uint32_t row) { return Get<cCtiLink>(kLink, row); }
    static uint16_t LinkPort(uint32_t row) { return Link(row).port; }
    static uint16_t LinkCluster(uint32_t row) { return Link(row).cluster; }
};

TEST_F(CtiTablesTest, RowDefaults) {
    struct DspRow {
        uint8_t number;
        const char* descr;
        const char* fw;
        uint8_t hdlc, g, ec, channels;
    };
    constexpr DspRow kDspRows[] = {
        {1, "(AC482=no,EEC=no)", "XG5Q", 8, 1, 32, 10},
        {2, "(AC482=no,EEC=yes)", "XG5Q", 8, 1, 0, 18},
        {3, "(AC482=yes,EEC=no)", "XG5P", 32, 0, 0, 0},
        {4, "(AC482=yes,EEC=yes)", "XG5P", 32, 0, 0, 0},
    };
    // Rows 0 to 3 are compared byte for byte against the expected defaults.
    for (uint32_t row = 0; row < 4; ++row) {
        const DspRow& e = kDspRows[row];
        cCtiDspConfig expected{};
        expected.number = e.number;
        std::strcpy(expected.descr, e.descr);
        std::strcpy(expected.firmware, e.fw);
        expected.hdlcChannels = e.hdlc;
        expected.g729a = e.g;
        expected.echoTail = e.ec;
        expected.voiceChannels = e.channels;
        const cCtiDspConfig got = Dsp(row);
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "row " << row;
        // e.fw[3] is the fourth character of the firmware name. Only the rows whose name ends in Q
        // must match the channel rule; the P rows carry 0 channels.
        if (e.fw[3] == 'Q') {
            EXPECT_EQ(e.channels, MaxChannels(e.hdlc, e.g, e.ec));
        }
    }
    EXPECT_EQ(TabRowCount(kDsp), 4u);

    // The link row 1000, the group row 256 and the clock row 50 are checked at their highest
    // indexes. The clock table counts all 51 of its rows.
    const cCtiLink link = Link(1000);
    const cCtiLink linkDefault = {0, 0xFFFE, 0xFFFFFFFF, 0, 0, 0xFFFF, {}};
    EXPECT_EQ(std::memcmp(&link, &linkDefault, sizeof link), 0);
    const cCtiLinkGroup group = Get<cCtiLinkGroup>(kGroup, 256);
    const cCtiLinkGroup groupDefault = {0, 0xFFFFFFFF, {}, 0xFFFF};
    EXPECT_EQ(std::memcmp(&group, &groupDefault, sizeof group), 0);
    EXPECT_EQ(uint16_t{Get<cCtiClockSource>(kClock, 50).port}, 0);
    EXPECT_EQ(TabRowCount(kClock), 51u);
}

// Each value check by table, row and parameter; a refused value is not stored.
TEST_F(CtiTablesTest, ValueRanges) {
    struct Case {
        uint32_t table, row;
        uint16_t param;
        uint32_t value, length;
        CfgError expected;
    };
    // Each length is the width of its parameter. 0xFFFFFFFF and 0xFFFF are accepted next to much
    // smaller upper limits, so they act as distinct values rather than ordinary numbers.
    constexpr Case kCases[] = {
        {kClock, 0, 1, 0, 2, CFG_INVALID_INDEX},
        {kClock, 51, 1, 0, 2, CFG_INVALID_INDEX},
        {kClock, 1, 1, 601, 2, CFG_INVALID_VALUE},
        {kClock, 50, 1, 0, 2, CFG_SUCCESS},
        {kLink, 0, 3, 5, 4, CFG_INVALID_INDEX},
        {kLink, 1001, 3, 5, 4, CFG_INVALID_INDEX},
        {kLink, 1, 1, 2, 1, CFG_INVALID_VALUE},
        {kLink, 1, 1, 1, 1, CFG_SUCCESS},
        {kLink, 1, 2, 2000, 2, CFG_OUT_OF_RANGE},
        {kLink, 1, 2, 1999, 2, CFG_SUCCESS},
        {kLink, 1, 3, 10000001, 4, CFG_INVALID_VALUE},
        {kLink, 1, 3, 10000000, 4, CFG_SUCCESS},
        {kLink, 2, 3, 0xFFFFFFFF, 4, CFG_SUCCESS},
        {kLink, 1, 4, 1001, 2, CFG_OUT_OF_RANGE},
        {kLink, 1, 5, 257, 2, CFG_INVALID_VALUE},
        {kLink, 1, 5, 256, 2, CFG_SUCCESS},
        {kLink, 1, 6, 4097, 2, CFG_INVALID_VALUE},
        {kLink, 1, 6, 4096, 2, CFG_SUCCESS},
        {kLink, 2, 6, 0xFFFF, 2, CFG_SUCCESS},
        {kLink, 1, 7, 0x12345678, 4, CFG_SUCCESS},
        {kGroup, 0, 1, 1, 1, CFG_INVALID_INDEX},
        {kGroup, 257, 1, 1, 1, CFG_INVALID_INDEX},
        {kGroup, 1, 1, 2, 1, CFG_INVALID_VALUE},
        {kGroup, 1, 2, 10000001, 4, CFG_INVALID_VALUE},
        {kGroup, 1, 2, 0xFFFFFFFF, 4, CFG_SUCCESS},
        {kGroup, 1, 4, 4097, 2, CFG_INVALID_VALUE},
        {kGroup, 1, 4, 4096, 2, CFG_SUCCESS},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.table << " row " << c.row << " param " << c.param << " = " << c.value);
        // before starts at 0 in a 4-byte buffer. A narrower parameter therefore leaves the high
        // bytes zero, and the value read back compares directly with c.value.
        uint32_t before = 0, length = sizeof before;
        const bool rowExists = TabGetParam(c.table, c.row, c.param, &before, &length) == CFG_SUCCESS;
        EXPECT_EQ(Set(c.table, c.row, c.param, c.value, c.length), c.expected);
        // A row that cannot be read, such as an index outside the table, has nothing to compare
        // after the set.
        if (!rowExists) continue;
        uint32_t after = 0;
        length = sizeof after;
        ASSERT_EQ(TabGetParam(c.table, c.row, c.param, &after, &length), CFG_SUCCESS);
        EXPECT_EQ(after, c.expected == CFG_SUCCESS ? c.value : before);
    }
}

// The clock table returns the port service's answer unchanged and keeps the port at 0.
TEST_F(CtiTablesTest, ClockSourcePortMustBeAbleToGiveTheClock) {
    const CfgError service = CtiPortCheckClockSource(5);
    ASSERT_NE(service, CFG_SUCCESS);  // no CTI port exists here
    EXPECT_EQ(Set(kClock, 3, 1, 5, 2), service);
    EXPECT_EQ(uint16_t{Get<cCtiClockSource>(kClock, 3).port}, 0);
}

TEST_F(CtiTablesTest, GroupDescription) {
    const std::string longest(70, 'd');
    struct Case {
        std::string text;
        CfgError expected;
    };
    // 70 characters fit, while 71 are refused with code 28. A tab or a high byte is refused as an
    // invalid value.
    const Case kCases[] = {
        {longest, CFG_SUCCESS},
        {"", CFG_SUCCESS},
        {longest + "d", 28},
        {"tab\there", CFG_INVALID_VALUE},
        {"high\x80", CFG_INVALID_VALUE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        cCtiLinkGroup before = Get<cCtiLinkGroup>(kGroup, 9);
        char text[71] = {};
        std::memcpy(text, c.text.data(), c.text.size());  // 71 characters leave no terminator
        EXPECT_EQ(SetText(kGroup, 9, 3, text, sizeof text), c.expected);
        const cCtiLinkGroup after = Get<cCtiLinkGroup>(kGroup, 9);
        // A refused text must leave the whole record unchanged, which is why it is compared
        // against the copy taken before.
        if (c.expected == CFG_SUCCESS)
            EXPECT_EQ(std::string(after.descr), c.text);
        else
            EXPECT_EQ(std::memcmp(&before, &after, sizeof after), 0);
    }
}

// A port belongs to one link only, unless it is a DUd port; row 0 is cleared too.
TEST_F(CtiTablesTest, LinkPortMovesBetweenLinksExceptDUd) {
    // Port 11 is created as the DUd port, while port 10 is never created. Row 0 is given port 10
    // directly, so setting row 7 and then row 5 shows the port leaving both row 0 and row 7, which
    // return to 0xFFFE.
    constexpr uint16_t kPlain = 10, kShared = 11;
    ASSERT_EQ(PortCreate(225, kShared), CFG_SUCCESS);
    cCtiLink zero = Link(0);
    zero.port = kPlain;
    Put(kLink, 0, zero);
    ASSERT_EQ(Set(kLink, 7, 2, kPlain, 2), CFG_SUCCESS);
    ASSERT_EQ(Set(kLink, 5, 2, kPlain, 2), CFG_SUCCESS);
    EXPECT_EQ(LinkPort(5), kPlain);
    EXPECT_EQ(LinkPort(7), 0xFFFE);
    EXPECT_EQ(LinkPort(0), 0xFFFE);

    // The DUd port can sit on rows 7 and 8 at once, and row 5 keeps port 10.
    ASSERT_EQ(Set(kLink, 7, 2, kShared, 2), CFG_SUCCESS);
    ASSERT_EQ(Set(kLink, 8, 2, kShared, 2), CFG_SUCCESS);
    EXPECT_EQ(LinkPort(7), kShared);
    EXPECT_EQ(LinkPort(8), kShared);
    EXPECT_EQ(LinkPort(5), kPlain);
}

TEST_F(CtiTablesTest, LinkClusterReferences) {
    // Put makes row 4 used, with cluster 3, without calling the cluster service.
    cCtiLink link = Link(4);
    link.used = 1;
    link.cluster = 3;
    Put(kLink, 4, link);
    // The same cluster takes no new reference (the cluster service would refuse it here).
    EXPECT_EQ(Set(kLink, 4, 4, 3, 2), CFG_SUCCESS);
    // A cluster the service refuses: its answer, and cluster 3 stays.
    EXPECT_NE(Set(kLink, 4, 4, 4, 2), CFG_SUCCESS);
    EXPECT_EQ(LinkCluster(4), 3);

    // The search finds only row 4 for cluster 3 and finds nothing for cluster 0.
    uint32_t rows[4] = {};
    uint32_t count = 4;
    EXPECT_TRUE(TabFindClusterRefs(kLink, 3, rows, &count));
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(rows[0], 4u);
    count = 4;
    EXPECT_FALSE(TabFindClusterRefs(kLink, 0, rows, &count));

    // Releasing a cluster answers 0 whatever the service says.
    EXPECT_EQ(Set(kLink, 4, 1, 0, 1), CFG_SUCCESS);
    count = 4;
    EXPECT_FALSE(TabFindClusterRefs(kLink, 3, rows, &count));  // the row is no longer in use
    EXPECT_EQ(Set(kLink, 4, 4, 0, 2), CFG_SUCCESS);
    EXPECT_EQ(LinkCluster(4), 0);
}

// The firmware text is upper-cased in the caller's buffer even when it is refused. An accepted
// firmware replaces the row's HDLC, G.729a, echo-tail and channel values. Refused texts leave row
// 1 at its defaults.
TEST_F(CtiTablesTest, DspFirmwareSetsItsConfiguration) {
    struct Case {
        uint32_t row;
        const char* text;
        CfgError expected;
        const char* upper;  // the caller's text afterwards
        const char* fw;
        uint8_t hdlc, g, ec, channels;
    };
    constexpr Case kCases[] = {
        {3, "xg5q", CFG_SUCCESS, "XG5Q", "XG5Q", 8, 1, 0, 18},
        {2, "Xg5Q", CFG_SUCCESS, "XG5Q", "XG5Q", 8, 1, 32, 10},
        {0, "xg5p", CFG_SUCCESS, "XG5P", "XG5P", 32, 0, 0, 0},
        {1, "xg5r", CFG_INVALID_VALUE, "XG5R", "XG5Q", 8, 1, 0, 18},
        {1, "", CFG_INVALID_LENGTH, "", "XG5Q", 8, 1, 0, 18},
        {1, "abcdefghi", CFG_INVALID_LENGTH, "ABCDEFGHI", "XG5Q", 8, 1, 0, 18},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        // The buffer holds 10 bytes, so the 9-character text still has a terminator while a length
        // of 9 is passed.
        char text[10] = {};
        std::strcpy(text, c.text);
        EXPECT_EQ(SetText(kDsp, c.row, 3, text, 9), c.expected);
        EXPECT_STREQ(text, c.upper);
        const cCtiDspConfig dsp = Dsp(c.row);
        // strnlen stops at the field size, because a name that fills the field has no terminator.
        EXPECT_EQ(std::string(dsp.firmware, strnlen(dsp.firmware, sizeof dsp.firmware)), c.fw);
        EXPECT_EQ(dsp.hdlcChannels, c.hdlc);
        EXPECT_EQ(dsp.g729a, c.g);
        EXPECT_EQ(dsp.echoTail, c.ec);
        EXPECT_EQ(dsp.voiceChannels, c.channels);
    }
}

// Row 0 runs "XG5Q", row 2 "XG5P", row 1 is given a firmware of neither kind.
TEST_F(CtiTablesTest, DspParametersByFirmware) {
    // SetParam refuses an unknown firmware, as "xg5r" above shows. "OTHER" is therefore written
    // directly to put row 1 under a firmware of neither kind.
    cCtiDspConfig other = Dsp(1);
    std::strcpy(other.firmware, "OTHER");
    Put(kDsp, 1, other);
    struct Case {
        uint32_t row;
        uint16_t param;
        uint32_t value;
        CfgError expected;
        uint8_t hdlc, g, ec, channels;  // the row afterwards
    };
    // The cases run in order and each row keeps its state from one case to the next. On row 0,
    // HDLC 60 drops the channels to 0, and tails of 0 and then 16 give 2 and then 0. Back at HDLC
    // 8 with g 1 the row gets 12 channels, and with g 0 it gets 20. Values outside the rule are
    // refused and leave the row as it was. Row 2 accepts only parameter 4. Row 1's channels stay
    // at 18 until parameter 7 is set to 3 directly.
    constexpr Case kCases[] = {
        {0, 1, 5, CFG_READ_ONLY, 8, 1, 32, 10},
        {0, 4, 60, CFG_SUCCESS, 60, 1, 32, 0},
        {0, 6, 0, CFG_SUCCESS, 60, 1, 0, 2},
        {0, 6, 16, CFG_SUCCESS, 60, 1, 16, 0},
        {0, 4, 8, CFG_SUCCESS, 8, 1, 16, 12},
        {0, 5, 0, CFG_SUCCESS, 8, 0, 16, 20},
        {0, 4, 12, CFG_INVALID_VALUE, 8, 0, 16, 20},
        {0, 5, 2, CFG_INVALID_VALUE, 8, 0, 16, 20},
        {0, 6, 12, CFG_INVALID_VALUE, 8, 0, 16, 20},
        {0, 7, 3, CFG_READ_ONLY, 8, 0, 16, 20},
        {2, 6, 8, CFG_INVALID_PARAM_ID, 32, 0, 0, 0},
        {2, 5, 1, CFG_INVALID_PARAM_ID, 32, 0, 0, 0},
        {2, 7, 3, CFG_INVALID_PARAM_ID, 32, 0, 0, 0},
        {2, 4, 16, CFG_SUCCESS, 16, 0, 0, 0},
        {1, 4, 60, CFG_SUCCESS, 60, 1, 0, 18},
        {1, 5, 0, CFG_SUCCESS, 60, 0, 0, 18},
        {1, 6, 24, CFG_SUCCESS, 60, 0, 24, 18},
        {1, 7, 3, CFG_SUCCESS, 60, 0, 24, 3},
        {1, 2, 0, CFG_READ_ONLY, 60, 0, 24, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " param " << c.param << " = " << c.value);
        EXPECT_EQ(Set(kDsp, c.row, c.param, c.value, 1), c.expected);
        const cCtiDspConfig dsp = Dsp(c.row);
        EXPECT_EQ(dsp.hdlcChannels, c.hdlc);
        EXPECT_EQ(dsp.g729a, c.g);
        EXPECT_EQ(dsp.echoTail, c.ec);
        EXPECT_EQ(dsp.voiceChannels, c.channels);
    }
    // The table has only rows 0 to 3, so row 4 is refused as a bad index.
    EXPECT_EQ(Set(kDsp, 4, 4, 8, 1), CFG_INVALID_INDEX);
}

}  // namespace
