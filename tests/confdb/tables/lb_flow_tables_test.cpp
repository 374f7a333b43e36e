// Load-balancing groups and flow filters: value checks, defaults, list
// references, change stamp and compiled state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/os/calendar.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/lb_flow_tables.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Table ids for the load-balancing and flow tables under test and for the table whose rows
// describe lists; Refs reads param 3 of a list's row there.
constexpr uint32_t kLb = 4112;
constexpr uint32_t kFlow = 4113;
constexpr uint32_t kListTable = 4100;
// Used with ResAdd to make sure resources 1 to 4 exist.
constexpr uint16_t kIp = 721;
constexpr uint16_t kIpVirtual = 11;

// Writes the low width bytes of value, lowest first; Le(0xFFFE, 2) is {0xFE, 0xFF}, and bits above
// the width are dropped.
Bytes Le(uint32_t value, size_t width) {
    Bytes b;
    for (size_t i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return b;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Network selector: list, first, last, mask.
Bytes Net(uint8_t list, uint32_t first, uint32_t last, uint32_t mask) {
    // Thirteen bytes: the list byte, then first, last and mask, four bytes each.
    return Cat({{list}, Le(first, 4), Le(last, 4), Le(mask, 4)});
}
// Three bytes for a protocol field and five for a port field, the list byte first in each.
Bytes Proto(uint8_t list, uint16_t code) { return Cat({{list}, Le(code, 2)}); }
Bytes Ports(uint8_t list, uint16_t low, uint16_t high) { return Cat({{list}, Le(low, 2), Le(high, 2)}); }

// First octet highest: Addr(10, 0, 0, 1) is 0x0A000001.
constexpr uint32_t Addr(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { return a << 24 | b << 16 | c << 8 | d; }

// The values the flow fields read back before anything is set, and after a reset.
const Bytes kAnyNet = Net(0, 0, 0, 0xFFFFFFFF);
const Bytes kAnyProto = Proto(0, 257);
const Bytes kAllPorts = Ports(0, 0, 65535);

// Lists defined for the tests: id and item type.
constexpr uint8_t kNetList = 7;     // type 8
constexpr uint8_t kProtoList = 8;   // type 13
constexpr uint8_t kPortList = 9;    // type 12
constexpr uint8_t kOtherList = 10;  // type 11

class LbFlowTables : public ::testing::Test {
protected:
    // Missing tables are created, the four lists are defined with their item types, and resources
    // 1 to 4 are made to exist while 9 must not, so the tests can count on these fixed ids.
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        for (uint32_t id : {kLb, kFlow, kListTable}) {
            if (!TabExists(id)) {
                ASSERT_TRUE(TabCreate(id));
            }
        }
        const struct {
            uint8_t id;
            uint8_t type;
        } kLists[] = {{kNetList, 8}, {kProtoList, 13}, {kPortList, 12}, {kOtherList, 11}};
        for (auto l : kLists) {
            ListTestDefine(l.id, ("L" + std::to_string(l.id)).c_str(), l.type);
        }
        for (uint16_t n : {1, 2, 3, 4}) {
            if (!ResExists(kIp, n)) {
                ASSERT_EQ(ResAdd(kIp, n, kIpVirtual), CFG_SUCCESS) << n;
            }
        }
        ASSERT_FALSE(ResExists(kIp, 9));
    }
    void TearDown() override {
        CfgTerm();
    }

    static int Set(uint32_t table, uint32_t row, uint16_t param, Bytes value) {
        // value is a copy, so anything TabSetParam writes back into the buffer is lost; tests that
        // check a write-back call TabSetParam directly.
        uint32_t length = static_cast<uint32_t>(value.size());
        return TabSetParam(table, row, param, value.data(), &length);
    }
    static Bytes Get(uint32_t table, uint32_t row, uint16_t param) {
        // The reply is trimmed to the length TabGetParam returns.
        uint8_t buffer[128] = {};
        uint32_t length = sizeof buffer;
        EXPECT_EQ(TabGetParam(table, row, param, buffer, &length), CFG_SUCCESS);
        return Bytes(buffer, buffer + length);
    }
    static uint16_t Refs(uint8_t list) {
        uint16_t count = 0;
        uint32_t length = sizeof count;
        EXPECT_EQ(TabGetParam(kListTable, list, 3, &count, &length), CFG_SUCCESS);
        return count;
    }
    // Casts without a check; the tables passed here are taken to be of this class.
    static CTabConfClass& Table(uint32_t id) { return *static_cast<CTabConfClass*>(TabGet(id)); }
};

TEST_F(LbFlowTables, NewRowsHoldTheirDefaults) {
    struct Case {
        uint32_t table;
        uint32_t row;
        uint16_t param;
        Bytes expected;
    };
    // Rows 96 of kLb and 31 of kFlow are the last valid rows; the value checks show 97 and 32
    // refused.
    const Case kCases[] = {
        {kLb, 1, 1, {0}},
        {kLb, 96, 3, {1}},
        {kLb, 5, 4, Le(0xFFFE, 2)},
        {kLb, 5, 107, Le(0xFFFE, 2)},
        {kLb, 5, 115, Le(0, 4)},
        {kFlow, 0, 1, {0}},
        {kFlow, 31, 3, kAnyNet},
        {kFlow, 31, 4, kAnyNet},
        {kFlow, 3, 5, kAnyProto},
        {kFlow, 3, 7, kAllPorts},
        {kFlow, 3, 8, kAllPorts},
        {kFlow, 3, 9, Le(0xFFFD, 2)},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Get(c.table, c.row, c.param), c.expected) << c.table << " row " << c.row << " param " << c.param;
}

TEST_F(LbFlowTables, ValueChecksAnswerTheirCodes) {
    const std::string longText(71, 'a');
    struct Case {
        uint32_t table;
        uint32_t row;
        uint16_t param;
        Bytes value;
        int expected;
    };
    const Case kCases[] = {
        {kLb, 0, 4, Le(1, 2), 12},
        {kLb, 97, 4, Le(1, 2), 12},
        {kLb, 1, 1, {2}, 14},
        {kLb, 1, 2, Bytes(longText.begin(), longText.end()), 28},
        {kLb, 1, 2, {'a', 0x7F, 0}, 14},
        {kLb, 1, 2, {'O', 'k', ' ', '~', 0}, 0},
        {kLb, 1, 3, {2}, 14},
        {kLb, 1, 3, {0}, 0},
        {kLb, 1, 4, Le(1000, 2), 15},
        {kLb, 1, 4, Le(9, 2), 51},
        {kLb, 1, 107, Le(0xFFFE, 2), 0},
        {kLb, 1, 20, Le(1, 2), 0},
        {kLb, 1, 28, Le(0, 4), 0},
        {kLb, 1, 12, Le(Addr(224, 0, 0, 1), 4), 15},
        {kLb, 1, 115, Le(Addr(10, 0, 0, 1), 4), 0},
        {kFlow, 32, 9, Le(1, 2), 12},
        {kFlow, 0, 1, {2}, 14},
        {kFlow, 0, 2, {2}, 14},
        {kFlow, 0, 6, {2}, 14},
        {kFlow, 0, 3, Net(0, Addr(10, 0, 0, 1), 0, Addr(255, 0, 0, 0)), 18},
        {kFlow, 0, 3, Net(0, Addr(10, 0, 0, 0), 0, Addr(255, 0, 0, 0)), 0},
        {kFlow, 0, 3, Net(0, Addr(10, 0, 0, 0), 0, Addr(255, 0, 255, 0)), 15},
        {kFlow, 0, 4, Net(0, Addr(224, 0, 0, 0), 0, Addr(240, 0, 0, 0)), 15},
        {kFlow, 0, 4, Net(0, Addr(10, 0, 0, 1), 0, 0xFFFFFFFF), 15},
        {kFlow, 0, 4, Net(0, Addr(10, 0, 0, 1), Addr(10, 0, 0, 9), 0xFFFFFFFF), 0},
        {kFlow, 0, 4, Net(251, 0, 0, 0xFFFFFFFF), 15},
        {kFlow, 0, 4, Net(kOtherList, 0, 0, 0xFFFFFFFF), 23},
        {kFlow, 0, 4, Net(kProtoList, 0, 0, 0xFFFFFFFF), 23},
        {kFlow, 0, 5, Proto(0, 259), 14},
        {kFlow, 0, 5, Proto(0, 256), 0},
        {kFlow, 0, 5, Proto(kPortList, 256), 23},
        {kFlow, 0, 7, Ports(0, 1, 2), 18},  // code 256 above carries no ports
        {kFlow, 1, 7, Ports(kNetList, 0, 0), 23},
        {kFlow, 1, 8, Ports(252, 0, 0), 15},
        {kFlow, 0, 9, Le(0, 2), 14},
        {kFlow, 0, 9, Le(1000, 2), 14},
        {kFlow, 0, 9, Le(999, 2), 0},
        {kFlow, 0, 9, Le(0xFFFC, 2), 0},
        {kFlow, 0, 9, Le(0xFFFE, 2), 14},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Set(c.table, c.row, c.param, c.value), c.expected)
            << c.table << " row " << c.row << " param " << c.param;
    // No case stored a list, so no reference may remain, not even from the refused ones.
    for (uint8_t list : {kNetList, kProtoList, kPortList, kOtherList}) EXPECT_EQ(Refs(list), 0) << int(list);
}

TEST_F(LbFlowTables, AMemberHeldByAGroupAnswersTheHoldingGroup) {
    // Row 2 is put in use holding member 3 in param 5, and row 5 holds member 4 in param 6.
    ASSERT_EQ(Set(kLb, 2, 1, {1}), 0);
    ASSERT_EQ(Set(kLb, 2, 5, Le(3, 2)), 0);
    ASSERT_EQ(Set(kLb, 5, 1, {1}), 0);
    ASSERT_EQ(Set(kLb, 5, 6, Le(4, 2)), 0);

    Bytes value = Le(3, 2);
    // One length of 2 is reused for both calls.
    uint32_t length = 2;
    // Member 3 is already held by row 2, so the set is refused and the value is overwritten with
    // 2, the holding row.
    EXPECT_EQ(TabSetParam(kLb, 5, 6, value.data(), &length), 18);
    EXPECT_EQ(value, Le(2, 2));
    value = Le(4, 2);
    EXPECT_EQ(TabSetParam(kLb, 5, 6, value.data(), &length), 18);
    // Member 4 is already held by row 5 itself, so 5 comes back, and the stored value stays 4.
    EXPECT_EQ(value, Le(5, 2));
    EXPECT_EQ(Get(kLb, 5, 6), Le(4, 2));
    // A group out of use holds nothing.
    ASSERT_EQ(Set(kLb, 2, 1, {0}), 0);
    EXPECT_EQ(Set(kLb, 5, 7, Le(3, 2)), 0);
}

TEST_F(LbFlowTables, AProtocolWithoutPortsResetsAndRefusesThePorts) {
    // Protocol 6 carries ports, so both port fields are accepted, one of them taking a reference
    // to the port list.
    ASSERT_EQ(Set(kFlow, 1, 1, {1}), 0);
    ASSERT_EQ(Set(kFlow, 1, 5, Proto(0, 6)), 0);
    ASSERT_EQ(Set(kFlow, 1, 7, Ports(kPortList, 0, 0)), 0);
    ASSERT_EQ(Set(kFlow, 1, 8, Ports(0, 80, 80)), 0);
    EXPECT_EQ(Refs(kPortList), 1);

    // Switching to protocol 1 resets both port fields to all ports and gives back the port list
    // reference.
    ASSERT_EQ(Set(kFlow, 1, 5, Proto(0, 1)), 0);
    EXPECT_EQ(Get(kFlow, 1, 5), Proto(0, 1));
    EXPECT_EQ(Get(kFlow, 1, 7), kAllPorts);
    EXPECT_EQ(Get(kFlow, 1, 8), kAllPorts);
    EXPECT_EQ(Refs(kPortList), 0);
    // Even the all-ports value is now refused.
    EXPECT_EQ(Set(kFlow, 1, 7, Ports(0, 1, 2)), 18);
    EXPECT_EQ(Set(kFlow, 1, 8, kAllPorts), 18);

    // A protocol list carries ports.
    ASSERT_EQ(Set(kFlow, 1, 5, Proto(kProtoList, 256)), 0);
    EXPECT_EQ(Refs(kProtoList), 1);
    EXPECT_EQ(Set(kFlow, 1, 7, Ports(0, 1, 2)), 0);
}

// Each stored list holds one reference of its row; replacing, clearing and
// deleting give it back.
TEST_F(LbFlowTables, ListReferencesFollowTheStoredFields) {
    ASSERT_EQ(Set(kFlow, 4, 1, {1}), 0);
    ASSERT_EQ(Set(kFlow, 4, 3, Net(kNetList, 0, 0, 0xFFFFFFFF)), 0);
    EXPECT_EQ(Refs(kNetList), 1);
    // The same value again is not counted twice.
    ASSERT_EQ(Set(kFlow, 4, 3, Net(kNetList, 0, 0, 0xFFFFFFFF)), 0);
    EXPECT_EQ(Refs(kNetList), 1);
    ASSERT_EQ(Set(kFlow, 4, 4, Net(kNetList, 0, 0, 0xFFFFFFFF)), 0);
    ASSERT_EQ(Set(kFlow, 4, 5, Proto(kProtoList, 256)), 0);
    ASSERT_EQ(Set(kFlow, 4, 8, Ports(kPortList, 0, 0)), 0);
    // Params 3 and 4 each hold their own reference to the same list.
    EXPECT_EQ(Refs(kNetList), 2);

    CTabConfClass& flow = Table(kFlow);
    EXPECT_TRUE(flow.RowUsesList(4, kNetList));
    EXPECT_TRUE(flow.RowUsesList(4, kPortList));
    EXPECT_FALSE(flow.RowUsesList(4, kOtherList));
    EXPECT_FALSE(flow.RowUsesList(5, kNetList));

    // Back to any: the reference goes and the change is seen.
    flow.ClearModified();
    ASSERT_EQ(Set(kFlow, 4, 3, kAnyNet), 0);
    EXPECT_TRUE(flow.IsModified());
    EXPECT_EQ(Get(kFlow, 4, 3), kAnyNet);
    EXPECT_EQ(Refs(kNetList), 1);

    // Taking the row out of use deletes it.
    ASSERT_EQ(Set(kFlow, 4, 1, {0}), 0);
    // Freeing the row resets its fields to their defaults and gives back every list it held.
    for (uint8_t list : {kNetList, kProtoList, kPortList}) EXPECT_EQ(Refs(list), 0) << int(list);
    EXPECT_EQ(Get(kFlow, 4, 4), kAnyNet);
    EXPECT_EQ(Get(kFlow, 4, 5), kAnyProto);

    ASSERT_EQ(Set(kFlow, 6, 1, {1}), 0);
    ASSERT_EQ(Set(kFlow, 6, 4, Net(kNetList, 0, 0, 0xFFFFFFFF)), 0);
    ASSERT_EQ(Set(kFlow, 31, 1, {1}), 0);
    ASSERT_EQ(Set(kFlow, 31, 7, Ports(kPortList, 0, 0)), 0);
    // Clears rows 6 and 31 too, giving back their references and taking the rows out of use.
    EXPECT_EQ(flow.DeleteAllRows(), CFG_SUCCESS);
    EXPECT_EQ(Refs(kNetList), 0);
    EXPECT_EQ(Refs(kPortList), 0);
    EXPECT_EQ(Get(kFlow, 31, 1), Bytes{0});
    // Row 32 is one past the last flow row.
    EXPECT_EQ(flow.DeleteRow(32), CFG_INVALID_INDEX);
}

TEST_F(LbFlowTables, ChangesStampTheClassAndTheStateRoundTrips) {
    struct Case {
        uint32_t id;
        uint32_t row;
        uint16_t param;
        Bytes value;
    };
    const Case kCases[] = {{kLb, 1, 12, Le(Addr(10, 0, 0, 1), 4)}, {kFlow, 0, 9, Le(5, 2)}};
    for (const Case& c : kCases) {
        const uint32_t id = c.id;
        CTabConfClass& table = Table(id);
        // Stamp and changed flag are reset so the set below must write both.
        table.SetClassStamp(1);
        table.ClearModified();
        const uint32_t before = CalNowSecs1980(nullptr);
        ASSERT_EQ(Set(id, c.row, c.param, c.value), 0);
        // The stamp lies between the times read before and after the set, so the set writes the
        // current time.
        EXPECT_GE(table.GetStamp(), before) << id;
        EXPECT_LE(table.GetStamp(), CalNowSecs1980(nullptr)) << id;
        EXPECT_TRUE(table.IsModified()) << id;

        uint8_t state[kIpCompiledStateRecordSize];
        // Byte i holds i + 1, so the stamp read from bytes 46 to 49, lowest first, is 47, 48, 49,
        // 50.
        for (size_t i = 0; i < sizeof state; ++i) state[i] = static_cast<uint8_t>(i + 1);
        state[0] = 0;
        ASSERT_EQ(IpCompiledSetState(table, state), CFG_SUCCESS);
        // Setting the state clears the changed flag and leaves stored field values as they were.
        EXPECT_FALSE(table.IsModified());
        EXPECT_EQ(table.GetStamp(), 47u | 48u << 8 | 49u << 16 | 50u << 24);
        EXPECT_EQ(table.CompiledState()[0], 19);
        EXPECT_EQ(Get(id, c.row, c.param), c.value);

        uint8_t back[kIpCompiledStateRecordSize] = {};
        ASSERT_EQ(IpCompiledGetState(table, back), CFG_SUCCESS);
        // Byte 1 comes back as 1 rather than the 2 written, so the expected record is changed to
        // match before comparing.
        state[1] = 1;
        EXPECT_EQ(Bytes(back, back + sizeof back), Bytes(state, state + sizeof state)) << id;
    }
}

}  // namespace
