// The card replacement engine: the table, the ordering and lookup, the port
// report, the execution of the row families and the store left untouched
// (or put back) when a replacement fails.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

#include "confdb/conf_block.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/hw_service.h"
#include "hardware/replace/dev_replace.h"

namespace {

// Table identifiers passed to the Tab functions for the CTI port table and its preferences table.
// The helpers below expect a port's row to exist in both tables at the same index.
constexpr uint32_t kPorts = 4152;
constexpr uint32_t kPrefs = 4153;

// The given pairs are copied into an array padded with {0, 0} up to kDevReplaceMaxList entries.
// The engine therefore always receives full-length arrays, while the real counts are passed
// separately.
std::vector<DevPair> List(std::initializer_list<DevPair> pairs) {
    std::vector<DevPair> list(kDevReplaceMaxList, DevPair{0, 0});
    std::copy(pairs.begin(), pairs.end(), list.begin());
    return list;
}

// The table has 73 entries but only 64 row numbers, because nine rows carry a second combination.
// Row numbers never decrease, and each side's kinds are in ascending order. Each entry has 1 to 4
// old and 1 to 5 new kinds, and its first step is not None.
TEST(DevReplaceTable, HoldsEveryRowInOrderWithSortedKinds) {
    uint32_t count = 0;
    const cDevReplaceRow* rows = DevReplaceRows(&count);
    ASSERT_EQ(count, 73u);  // 64 rows, nine of them with a second combination
    std::set<uint32_t> numbers;
    uint32_t previous = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const cDevReplaceRow& row = rows[i];
        EXPECT_GE(row.row, previous);
        previous = row.row;
        numbers.insert(row.row);
        ASSERT_TRUE(row.oldCount >= 1 && row.oldCount <= 4) << int(row.row);
        ASSERT_TRUE(row.newCount >= 1 && row.newCount <= 5) << int(row.row);
        for (uint32_t k = 1; k < row.oldCount; ++k) EXPECT_LE(row.oldKinds[k - 1], row.oldKinds[k]) << int(row.row);
        for (uint32_t k = 1; k < row.newCount; ++k) EXPECT_LE(row.newKinds[k - 1], row.newKinds[k]) << int(row.row);
        EXPECT_NE(row.steps[0].op, DevStepOp::None) << int(row.row);
    }
    // Sixty-four distinct numbers with the largest being 63 means the rows are numbered exactly 0
    // to 63.
    EXPECT_EQ(numbers.size(), 64u);
    EXPECT_EQ(*numbers.rbegin(), 63u);
    EXPECT_EQ(rows[0].oldKinds[0], kHwTypeBri2);
    EXPECT_EQ(rows[count - 1].newKinds[2], kHwTypePotsBox);
}

// DevReplaceCheck decides whether a combination is allowed, and DevReplaceFindRow returns the
// matching row. Old lists may arrive out of kind order: POTS-1 then BRI4-1 still matches row 9.
// The device numbers matter too. BRI4-1 or BRI4-2 may become BRI8-1, but BRI4-3 may not, and BSE-1
// accepts BRI4-1 with POTS-1 but not with POTS-2.
TEST(DevReplaceLookup, SortsListsAndAppliesTheRules) {
    struct Case {
        std::initializer_list<DevPair> olds;
        std::initializer_list<DevPair> news;
        bool allowed;
        int row;
    };
    const Case cases[] = {
        {{{kHwTypePots, 1}, {kHwTypeBri4, 1}}, {{kHwTypeBse, 1}}, true, 9},
        {{{kHwTypeBri4, 1}}, {{kHwTypeBri8, 1}}, true, 5},
        {{{kHwTypeBri4, 2}}, {{kHwTypeBri8, 1}}, true, 5},
        {{{kHwTypeBri4, 3}}, {{kHwTypeBri8, 1}}, false, -1},
        {{{kHwTypeBri2, 2}}, {{kHwTypeBri8, 1}}, false, -1},
        {{{kHwTypeQpri, 2}}, {{kHwTypePb22, 2}}, false, -1},
        {{{kHwTypePots, 25}}, {{kHwTypePotsBox, 13}}, false, -1},
        {{{kHwTypePotsBox, 2}}, {{kHwTypePots, 4}}, false, -1},
        {{{kHwTypeBri4, 1}, {kHwTypePots, 2}}, {{kHwTypeBse, 1}}, false, -1},
        {{{kHwTypeBri4, 1}}, {{kHwTypeBse, 2}}, false, -1},
        {{{kHwTypePotsBox, 1}, {kHwTypeBri4, 1}, {kHwTypePots, 3}}, {{kHwTypeBse, 1}}, true, 13},
        {{{kHwTypeBri4, 1}}, {{kHwTypeQpri, 1}}, false, -1},
        {{{kHwTypeBse, 1}}, {{kHwTypePotsBox, 1}, {kHwTypeBri8, 1}}, true, 62},
    };
    for (const Case& c : cases) {
        std::vector<DevPair> olds = List(c.olds);
        std::vector<DevPair> news = List(c.news);
        const uint32_t oldCount = static_cast<uint32_t>(c.olds.size());
        const uint32_t newCount = static_cast<uint32_t>(c.news.size());
        EXPECT_EQ(DevReplaceCheck(olds.data(), oldCount, news.data(), newCount), c.allowed) << c.row;
        const cDevReplaceRow* row = nullptr;
        if (c.allowed) {
            ASSERT_TRUE(DevReplaceFindRow(olds.data(), oldCount, news.data(), newCount, &row));
            EXPECT_EQ(row->row, c.row);
            // After the lookup, the caller's old list is left in kind order.
            for (uint32_t i = 1; i < oldCount; ++i) EXPECT_LE(olds[i - 1].kind, olds[i].kind);
        }
    }
    // Six old devices, more than any table entry holds, and a null old list are both refused.
    std::vector<DevPair> six(6, DevPair{kHwTypeBri2, 1});
    std::vector<DevPair> one = List({{kHwTypeBri8, 1}});
    EXPECT_FALSE(DevReplaceCheck(six.data(), 6, one.data(), 1));
    EXPECT_FALSE(DevReplaceCheck(nullptr, 1, one.data(), 1));
}

// DevReplacePortMap reports whether a replacement deletes ports and returns up to two ranges.
// QPRI-2 plus BRI4-2 into PB22-3 deletes 7..8 and 37..38, the ranges the command prompt shows.
// POTSBOX-2 into POTS-3 deletes 149..164. BRI4-1 into BRI8-1 deletes nothing and leaves all four
// bounds at 0, and so does the last case, where the new devices keep every BSE port.
TEST(DevReplaceLookup, PortMapReportsTheDeletedRanges) {
    struct Case {
        std::initializer_list<DevPair> olds;
        std::initializer_list<DevPair> news;
        bool reported;
        uint16_t first1, last1, first2, last2;
    };
    const Case cases[] = {
        {{{kHwTypeBri4, 1}}, {{kHwTypeBri8, 1}}, false, 0, 0, 0, 0},
        {{{kHwTypeQpri, 2}, {kHwTypeBri4, 2}}, {{kHwTypePb22, 3}}, true, 7, 8, 37, 38},
        {{{kHwTypeQpri, 1}, {kHwTypeBri4, 1}}, {{kHwTypePb22, 1}}, true, 3, 4, 33, 34},
        {{{kHwTypePb44, 2}}, {{kHwTypePb22, 3}}, true, 7, 8, 37, 38},
        {{{kHwTypePotsBox, 2}}, {{kHwTypePots, 3}}, true, 149, 164, 0, 0},
        {{{kHwTypeBri4, 1}, {kHwTypePots, 1}, {kHwTypePotsBox, 2}}, {{kHwTypeBse, 1}}, true, 141, 164, 0, 0},
        {{{kHwTypeBri4, 1}, {kHwTypePots, 3}, {kHwTypePotsBox, 1}}, {{kHwTypeBse, 1}}, true, 141, 148, 0, 0},
        {{{kHwTypeBse, 1}}, {{kHwTypeBri4, 1}, {kHwTypeBri4, 2}, {kHwTypePots, 1}, {kHwTypePots, 2}}, true, 133, 140,
         0, 0},
        {{{kHwTypeBse, 1}}, {{kHwTypeBri4, 1}, {kHwTypeBri4, 2}, {kHwTypePots, 1}, {kHwTypePotsBox, 2}}, true, 117,
         132, 0, 0},
        {{{kHwTypeBse, 1}}, {{kHwTypeBri4, 1}, {kHwTypeBri4, 2}, {kHwTypePots, 3}, {kHwTypePotsBox, 1}}, false, 0, 0,
         0, 0},
    };
    for (const Case& c : cases) {
        std::vector<DevPair> olds = List(c.olds);
        std::vector<DevPair> news = List(c.news);
        const uint32_t oldCount = static_cast<uint32_t>(c.olds.size());
        const uint32_t newCount = static_cast<uint32_t>(c.news.size());
        // Every case must be an allowed combination; first1 labels the failure.
        ASSERT_TRUE(DevReplaceCheck(olds.data(), oldCount, news.data(), newCount)) << c.first1;
        uint16_t f1 = 0, l1 = 0, f2 = 0, l2 = 0;
        EXPECT_EQ(DevReplacePortMap(olds.data(), oldCount, news.data(), newCount, &f1, &l1, &f2, &l2), c.reported)
            << c.first1;
        EXPECT_EQ(f1, c.first1);
        EXPECT_EQ(l1, c.last1);
        EXPECT_EQ(f2, c.first2);
        EXPECT_EQ(l2, c.last2);
    }
}

// Everything a replacement may change: the device records and the rows of
// the CTI port and preferences tables.
struct StoreCopy {
    // One entry per hardware slot, in slot order. An empty slot gives an empty entry; otherwise
    // the entry holds the block id as one byte followed by the block's data image.
    std::vector<std::vector<uint8_t>> devices;
    std::vector<std::vector<uint8_t>> ports;
    std::vector<std::vector<uint8_t>> prefs;

    // Reads every row up to the table's capacity, used or not, so a change in any row shows up in
    // the comparison. The buffers start zeroed, and the return value of TabGetRecord is not
    // checked.
    static std::vector<std::vector<uint8_t>> Rows(uint32_t table) {
        std::vector<std::vector<uint8_t>> rows(TabCapacity(table), std::vector<uint8_t>(TabRecordSize(table)));
        for (uint32_t i = 0; i < rows.size(); ++i)
            TabGetRecord(table, i, rows[i].data(), static_cast<uint32_t>(rows[i].size()));
        return rows;
    }
    static StoreCopy Take() {
        StoreCopy copy;
        for (uint32_t slot = 0; slot < kHwSlotCount; ++slot) {
            std::vector<uint8_t> record;
            if (CConfBlock* block = HwGetBlock(slot)) {
                record.push_back(static_cast<uint8_t>(block->GetBlockId()));
                record.insert(record.end(), block->GetData(), block->GetData() + block->GetImageSize());
            }
            copy.devices.push_back(record);
        }
        copy.ports = Rows(kPorts);
        copy.prefs = Rows(kPrefs);
        return copy;
    }
    // The defaulted comparison matches all three vectors record by record and byte by byte.
    bool operator==(const StoreCopy&) const = default;
};

class DevReplace : public ::testing::Test {
protected:
    void SetUp() override {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // Pads both lists and passes their true lengths, returning the engine's code unchanged.
    static CfgError Replace(std::initializer_list<DevPair> oldPairs, std::initializer_list<DevPair> newPairs) {
        std::vector<DevPair> olds = List(oldPairs);
        std::vector<DevPair> news = List(newPairs);
        return DevReplaceExecute(olds.data(), static_cast<uint32_t>(oldPairs.size()), news.data(),
                                 static_cast<uint32_t>(newPairs.size()));
    }
    // Looks up the port's row, expects a preferences row at the same index, and reads the port
    // record. A missing port fails the expectation but still returns a zero record.
    static cCtiPortRecord Port(uint16_t number) {
        cCtiPortRecord port{};
        uint32_t row = 0;
        EXPECT_TRUE(CtiPortFind(number, &row)) << number;
        EXPECT_TRUE(TabRowExists(kPrefs, row)) << number;
        TabGetRecord(kPorts, row, &port, sizeof port);
        return port;
    }
    static bool PortExists(uint16_t number) {
        uint32_t row = 0;
        return CtiPortFind(number, &row) != 0;
    }
    // Every port of the range belongs to the device from the position on.
    static void ExpectOwner(uint16_t first, uint16_t last, uint32_t kind, uint32_t number, uint32_t position) {
        for (uint16_t p = first; p <= last; ++p) {
            const cCtiPortRecord port = Port(p);
            const uint32_t cardType = port.cardType;
            EXPECT_EQ(cardType, kind) << p;
            EXPECT_EQ(port.cardNumber, number) << p;
            EXPECT_EQ(port.position, position + (p - first)) << p;
        }
    }
    // The text is copied into a 71-byte zeroed buffer, so at most 70 characters are kept and the
    // buffer stays terminated. It is then written through port parameter 6 with its length, so the
    // tests can check that a description survives a replacement.
    static void SetDescr(uint16_t number, const char* text) {
        char descr[71] = {};
        std::strncpy(descr, text, sizeof descr - 1);
        uint32_t length = static_cast<uint32_t>(std::strlen(descr));
        ASSERT_EQ(CtiPortSetParamByNumber(number, 6, descr, &length), CFG_SUCCESS) << number;
    }
};

// Ports 31..38 all end up owned by BRI8-1 at positions 1..8, and the description set on port 32 is
// still there afterwards.
TEST_F(DevReplace, Bri4IntoBri8KeepsPortsAndAddsTheOthers) {
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 1, -1), CFG_SUCCESS);
    SetDescr(32, "kept port");
    ASSERT_EQ(Replace({{kHwTypeBri4, 1}}, {{kHwTypeBri8, 1}}), CFG_SUCCESS);
    EXPECT_FALSE(HwFind(kHwTypeBri4, 1, nullptr));
    EXPECT_TRUE(HwFind(kHwTypeBri8, 1, nullptr));
    ExpectOwner(31, 38, kHwTypeBri8, 1, 1);
    EXPECT_STREQ(Port(32).descr, "kept port");
}

TEST_F(DevReplace, RegroupingFamilies) {
    // QPRI-2 into PB22-3: 5..6 kept, 35..36 created, 7..8 deleted.
    ASSERT_EQ(HwAddDevice(kHwTypeQpri, 2, -1), CFG_SUCCESS);
    // The preferences row count is compared after the replacement: two ports are created and two
    // deleted, so the count ends where it started.
    const uint32_t prefs = TabRowCount(kPrefs);
    ASSERT_EQ(Replace({{kHwTypeQpri, 2}}, {{kHwTypePb22, 3}}), CFG_SUCCESS);
    ExpectOwner(5, 6, kHwTypePb22, 3, 1);
    ExpectOwner(35, 36, kHwTypePb22, 3, 3);
    EXPECT_FALSE(PortExists(7));
    EXPECT_FALSE(PortExists(8));
    EXPECT_EQ(TabRowCount(kPrefs), prefs);
    // BRI2-6, the second half of BRI4-3: 39..40 new, 41..42 kept.
    ASSERT_EQ(HwAddDevice(kHwTypeBri2, 6, -1), CFG_SUCCESS);
    // BRI2-6 holds ports 41..42. As BRI4-3 it gains 39..40 at positions 1..2 and keeps 41..42 at
    // positions 3..4.
    ASSERT_EQ(Replace({{kHwTypeBri2, 6}}, {{kHwTypeBri4, 3}}), CFG_SUCCESS);
    ExpectOwner(39, 40, kHwTypeBri4, 3, 1);
    ExpectOwner(41, 42, kHwTypeBri4, 3, 3);
    // PB22-3 split into QPRI-2 and BRI4-2.
    EXPECT_EQ(Replace({{kHwTypePb22, 3}}, {{kHwTypeQpri, 2}, {kHwTypeBri4, 2}}), CFG_SUCCESS);
    ExpectOwner(5, 8, kHwTypeQpri, 2, 1);
    ExpectOwner(35, 38, kHwTypeBri4, 2, 1);
}

// POTS-2 into POTSBOX-1 creates POTSHUB-1, and the hub's parameter 7 reads 1. The box owns
// 101..132 at positions 1..32, and its first sixteen ports are inactive.
TEST_F(DevReplace, PotsIntoPotsBoxCreatesTheHub) {
    ASSERT_EQ(HwAddDevice(kHwTypePots, 2, -1), CFG_SUCCESS);
    ASSERT_FALSE(HwFind(kHwTypePotsHub, 1, nullptr));
    ASSERT_EQ(Replace({{kHwTypePots, 2}}, {{kHwTypePotsBox, 1}}), CFG_SUCCESS);
    uint32_t hub = 0;
    ASSERT_TRUE(HwFind(kHwTypePotsHub, 1, &hub));
    uint8_t entry = 0;
    uint32_t length = 1;
    ASSERT_EQ(HwGetParam(hub, 7, &entry, &length), CFG_SUCCESS);
    EXPECT_EQ(entry, 1);
    ExpectOwner(101, 116, kHwTypePotsBox, 1, 1);
    ExpectOwner(117, 132, kHwTypePotsBox, 1, 17);
    for (uint16_t p = 101; p <= 116; ++p) EXPECT_EQ(Port(p).act, 0) << p;
    // And back: the first half becomes POTS-1, the second half is deleted.
    ASSERT_EQ(Replace({{kHwTypePotsBox, 1}}, {{kHwTypePots, 1}}), CFG_SUCCESS);
    ExpectOwner(101, 116, kHwTypePots, 1, 1);
    EXPECT_FALSE(PortExists(117));
    EXPECT_FALSE(HwFind(kHwTypePotsBox, 1, nullptr));
}

// The old list is given out of order. BRI4-1 ports 31..38 become BSE positions 1..8, and ports
// 101..140 become positions 9..48 (101 is 9, 140 is 9 + 39). Ports 141..148 are deleted, and port
// 120 keeps its description.
TEST_F(DevReplace, CardsIntoBseAndBack) {
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 1, -1), CFG_SUCCESS);
    for (uint32_t n = 1; n <= 3; ++n) ASSERT_EQ(HwAddDevice(kHwTypePots, n, -1), CFG_SUCCESS);
    SetDescr(120, "analogue");
    ASSERT_EQ(Replace({{kHwTypePots, 3}, {kHwTypeBri4, 1}, {kHwTypePots, 1}, {kHwTypePots, 2}}, {{kHwTypeBse, 1}}),
              CFG_SUCCESS);
    ExpectOwner(31, 38, kHwTypeBse, 1, 1);
    ExpectOwner(101, 140, kHwTypeBse, 1, 9);
    EXPECT_STREQ(Port(120).descr, "analogue");
    for (uint16_t p = 141; p <= 148; ++p) EXPECT_FALSE(PortExists(p)) << p;
    for (uint32_t n = 1; n <= 3; ++n) EXPECT_FALSE(HwFind(kHwTypePots, n, nullptr));

    // Going back, BSE-1 splits into BRI4-1 (31..34), BRI4-2 (35..38), POTSBOX-1 (101..132) and
    // POTS-3 (133..148), and the hub is made for the box.
    ASSERT_EQ(Replace({{kHwTypeBse, 1}},
                      {{kHwTypeBri4, 1}, {kHwTypeBri4, 2}, {kHwTypePots, 3}, {kHwTypePotsBox, 1}}),
              CFG_SUCCESS);
    ExpectOwner(31, 34, kHwTypeBri4, 1, 1);
    ExpectOwner(35, 38, kHwTypeBri4, 2, 1);
    ExpectOwner(101, 132, kHwTypePotsBox, 1, 1);
    ExpectOwner(133, 148, kHwTypePots, 3, 1);
    EXPECT_TRUE(HwFind(kHwTypePotsHub, 1, nullptr));
    EXPECT_FALSE(HwFind(kHwTypeBse, 1, nullptr));
}

// Port 32 of BRI4-1 is removed from both tables before the snapshot. The replacement that would
// keep BRI4-1's ports therefore meets a missing port and returns 68, the same code
// DevReplaceRebindPort gives for port 77 below.
TEST_F(DevReplace, RefusalsBeforeAnyChangeLeaveTheStoreAsItWas) {
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 3, -1), CFG_SUCCESS);
    ASSERT_EQ(HwAddDevice(kHwTypeBri2, 7, -1), CFG_SUCCESS);  // ports 43..44
    ASSERT_EQ(HwAddDevice(kHwTypeVpots, 1, -1), CFG_SUCCESS);  // ports 101..116
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 1, -1), CFG_SUCCESS);
    ASSERT_EQ(HwAddDevice(kHwTypeQpri, 1, -1), CFG_SUCCESS);
    uint32_t row = 0;
    ASSERT_TRUE(CtiPortFind(32, &row));
    ASSERT_EQ(CtiPortDelete(row), CFG_SUCCESS);
    ASSERT_EQ(CtipPrefDelete(row), 0);
    // The snapshot is taken once; all six refused calls must leave every slot and table row
    // identical to it.
    const StoreCopy before = StoreCopy::Take();
    EXPECT_EQ(Replace({{kHwTypeBri4, 3}}, {{kHwTypeBri8, 2}}), 57);
    EXPECT_EQ(Replace({{kHwTypeBri4, 1}}, {{kHwTypeBse, 1}}), 57);
    EXPECT_EQ(Replace({{kHwTypeBri4, 1}}, {{kHwTypeBri8, 1}}), 68);
    EXPECT_EQ(Replace({{kHwTypeBri4, 5}}, {{kHwTypeBri8, 3}}), 58);
    EXPECT_EQ(Replace({{kHwTypeBri4, 3}}, {{kHwTypeBri2, 4}, {kHwTypeBri2, 5}}), 145);
    EXPECT_EQ(Replace({{kHwTypeQpri, 1}}, {{kHwTypePb44, 1}}), 57);  // 31..34 of BRI4-1
    EXPECT_TRUE(StoreCopy::Take() == before);
}

// GPS blocks are created until creation fails, and then the last one is deleted, leaving exactly
// one free slot. Replacing PB22-1 with QPRI-1 and BRI2-1 must return kHwTableFull. The store must
// match the snapshot, with no port 3 and no QPRI-1 left behind.
TEST_F(DevReplace, FailureHalfWayPutsTheStoreBack) {
    ASSERT_EQ(HwAddDevice(kHwTypePb22, 1, -1), CFG_SUCCESS);
    // Fill the container but one slot: QPRI-1 and its ports 3..4 are made,
    // then BRI2-1 finds no slot.
    uint32_t slot = 0;
    std::vector<uint32_t> fillers;
    while (HwCreateBlock(kHwTypeGps, &slot) == CFG_SUCCESS) fillers.push_back(slot);
    ASSERT_FALSE(fillers.empty());
    ASSERT_EQ(HwDeleteSlot(fillers.back()), CFG_SUCCESS);
    const StoreCopy before = StoreCopy::Take();
    EXPECT_EQ(Replace({{kHwTypePb22, 1}}, {{kHwTypeQpri, 1}, {kHwTypeBri2, 1}}), kHwTableFull);
    EXPECT_TRUE(StoreCopy::Take() == before);
    EXPECT_FALSE(PortExists(3));
    EXPECT_FALSE(HwFind(kHwTypeQpri, 1, nullptr));
}

// Six old devices and a null list give CFG_INVALID_HW_TYPE. Rebinding port 77, which does not
// exist, gives 68. With the port table deleted, execution gives 63, and after CfgTerm it gives
// CFG_NOT_INITIALIZED. CfgTerm comes last because it closes the store the other calls need.
TEST_F(DevReplace, ExecutePreconditionsAndRebindOfAMissingPort) {
    std::vector<DevPair> one = List({{kHwTypeBri4, 1}});
    std::vector<DevPair> six(6, DevPair{kHwTypeBri2, 1});
    EXPECT_EQ(DevReplaceExecute(six.data(), 6, one.data(), 1), CFG_INVALID_HW_TYPE);
    EXPECT_EQ(DevReplaceExecute(nullptr, 1, one.data(), 1), CFG_INVALID_HW_TYPE);
    EXPECT_EQ(DevReplaceRebindPort(77, kHwTypeBri8, 1, 1), 68);
    ASSERT_TRUE(TabDelete(kPorts));
    EXPECT_EQ(DevReplaceExecute(one.data(), 1, one.data(), 1), 63);
    CfgTerm();
    EXPECT_EQ(DevReplaceExecute(one.data(), 1, one.data(), 1), CFG_NOT_INITIALIZED);
}

}  // namespace
