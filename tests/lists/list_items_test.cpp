/*
 * Tests the item table through the shared store fixture. The items of all lists share one array,
 * and each list's items form one contiguous run, placed in list-id order. A list record holds the
 * start and count of its run, along with zone and wide-number counters. The tests insert, remove
 * and clear items and check that the runs stay packed after each change. They also cover MAC
 * export, virtual lists and a full array.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "list_store_fixture.h"

namespace {

class ListItemsTest : public ListStoreTest {
protected:
    void SetUp() override {
        ListStoreTest::SetUp();
        // The fixture deleted every earlier list, so these get ids 1 to 7 in order, and the tests
        // use those ids directly: 1 is a number list, 2 a text list, 6 a MAC list and the rest IP
        // lists.
        ASSERT_EQ(ListCreate(kListItemIN, "L1", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemTXT, "L2", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemIP, "L3", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemIP, "L4", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemIP, "L5", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemMAC, "L6", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemIP, "L7", nullptr, 1), 0);
    }
    // Every used item belongs to a run that its list record describes.
    static void ExpectRunsConsistent() {
        // next is the row where the next non-empty run must start; rows count from 1, so row 0 is
        // never part of a run.
        uint32_t next = 1;
        for (uint32_t id = 1; id <= kListMaxId; ++id) {
            const cListRecord& list = Record(id);
            if (list.kind == 0 || list.itemCount == 0) {
                // An existing list with no items must have firstItem 0; free ids, whose kind is 0,
                // are not checked.
                if (list.kind != 0) {
                    EXPECT_EQ(+list.firstItem, 0u) << id;
                }
                continue;
            }
            EXPECT_EQ(+list.firstItem, next) << id;
            for (uint32_t i = 0; i < list.itemCount; ++i) EXPECT_EQ(Item(list.firstItem + i).listId, id) << id;
            next += list.itemCount;
        }
        // After the loop next is one past the last used row, so the used count is next - 1, and
        // the row just after must be free, which catches stale rows left behind by a shift.
        EXPECT_EQ(ListItemUsedRows(), next - 1);
        EXPECT_EQ(Item(next).listId, 0);
    }
};

TEST_F(ListItemsTest, RunsFollowTheListIdsAcrossInsertAndRemove) {
    // Items arrive for lists 7, 3, 5, 3, but each insert into a lower id shifts the later runs.
    // The layout ends as list 3 at rows 1-2, list 5 at 3 and list 7 at 4.
    ASSERT_EQ(Append(7, "10.0.0.7"), 0);
    ASSERT_EQ(Append(3, "10.0.0.3"), 0);
    ASSERT_EQ(Append(5, "10.0.0.5"), 0);
    ASSERT_EQ(Append(3, "10.0.0.33"), 0);
    ExpectRunsConsistent();
    EXPECT_EQ(+Record(3).firstItem, 1u);
    EXPECT_EQ(+Record(5).firstItem, 3u);
    EXPECT_EQ(+Record(7).firstItem, 4u);

    // Removing list 5's only item empties it, resets its start to 0 and moves list 7 down from row
    // 4 to row 3.
    ASSERT_EQ(ListItemRemoveRow(Record(5).firstItem), 0);
    EXPECT_EQ(+Record(5).firstItem, 0u);
    EXPECT_EQ(+Record(5).itemCount, 0u);
    EXPECT_EQ(+Record(7).firstItem, 3u);
    ExpectRunsConsistent();
    // With three rows used, row 9 and row 0 are both refused with the same code.
    EXPECT_EQ(ListItemRemoveRow(9), 12);
    EXPECT_EQ(ListItemRemoveRow(0), 12);

    // Clearing an empty list gives 42, whether it was emptied (3 the second time) or never filled
    // (4); the free id 9 gives 31 and 251 gives 12.
    EXPECT_EQ(ListClear(3), 0);
    EXPECT_EQ(ListClear(3), 42);
    EXPECT_EQ(ListClear(4), 42);
    EXPECT_EQ(ListClear(9), 31);
    EXPECT_EQ(ListClear(251), 12);
    // With list 3's two rows gone, list 7 is the only run and starts at row 1.
    EXPECT_EQ(+Record(7).firstItem, 1u);
    ExpectRunsConsistent();
}

TEST_F(ListItemsTest, ZoneAndWideCounters) {
    const char* numbers[] = {"123", "12*", "ie456789012345678901234", "456?", "789"};
    for (const char* n : numbers) ASSERT_EQ(Append(1, n), 0) << n;
    const cListRecord& list = Record(1);
    EXPECT_EQ(+list.itemCount, 5u);
    // Only the three items without * or ? count towards zoneCount.
    EXPECT_EQ(+list.zoneCount, 3u);  // the numbers without a wildcard
    EXPECT_EQ(+list.wideNumbers, 1u);
    // The two wildcard items come first, so the zone of exact numbers starts at row 3 and fills
    // rows 3 to 5.
    EXPECT_EQ(ListZoneStart(1), 3u);
    ASSERT_EQ(ListItemRemoveRow(3), 0);  // the wide number
    EXPECT_EQ(+list.zoneCount, 2u);
    EXPECT_EQ(+list.wideNumbers, 0u);
    ASSERT_EQ(ListItemRemoveRow(2), 0);  // a pattern
    EXPECT_EQ(+list.zoneCount, 2u);
}

TEST_F(ListItemsTest, MacItemsAsManyAsFit) {
    // Both '-' and ':' separators are accepted.
    for (const char* mac : {"00-11-22-33-44-01", "00:11:22:33:44:02", "00-11-22-33-44-03", "00-11-22-33-44-04",
                            "00-11-22-33-44-05"})
        ASSERT_EQ(Append(6, mac), 0) << mac;
    // 20 bytes hold three 6-byte addresses (18 bytes) but not a fourth, so the call succeeds and
    // sets length to 18. buffer[5] and buffer[17] are the last bytes of the first and third
    // addresses.
    uint8_t buffer[20] = {};
    uint32_t length = sizeof buffer;
    ASSERT_EQ(ListGetMacItems(6, buffer, &length), 0);
    EXPECT_EQ(length, 18u);
    EXPECT_EQ(buffer[5], 1);
    EXPECT_EQ(buffer[17], 3);
    // length is reset because the call above shrank it. List 3 is an IP list (23), id 8 has no
    // list (31), a null buffer gives 17 and a zero length gives 16.
    length = sizeof buffer;
    EXPECT_EQ(ListGetMacItems(3, buffer, &length), 23);
    EXPECT_EQ(ListGetMacItems(8, buffer, &length), 31);
    EXPECT_EQ(ListGetMacItems(6, nullptr, &length), 17);
    length = 0;
    EXPECT_EQ(ListGetMacItems(6, buffer, &length), 16);
    ASSERT_EQ(ListClear(6), 0);
    length = sizeof buffer;
    // Once cleared, the MAC list gives 42, the same code as clearing an empty list.
    EXPECT_EQ(ListGetMacItems(6, buffer, &length), 42);
}

TEST_F(ListItemsTest, VirtualEntriesThroughTheSourceArray) {
    ASSERT_EQ(ListCreate(kListItemINN, "Virt", nullptr, kListKindVirtual), 0);
    uint8_t id = 0;
    ASSERT_TRUE(ListExists("Virt", &id));
    // Each source entry is a 23-byte number record: a type byte, 255, then digits. Slot 0 of the
    // array is null, and entries are addressed from index 1.
    const uint8_t a[23] = {16, 255, '3', '9'};
    const uint8_t b[23] = {16, 255, '4', '4'};
    const uint8_t* entries[3] = {nullptr, a, b};
    ASSERT_EQ(ListSetVirtualSource(id, entries, 3), 0);
    const uint32_t two = 2;
    // Field 7 is set to 2 here and field 6 to 1 below. Only then do entries 1 and 2 map to a and
    // b, while entry 3 falls outside.
    ASSERT_EQ(ListSetField(id, 7, &two, sizeof two), 0);
    EXPECT_EQ(ListVirtualEntry(id, 1), nullptr);  // first index 0: no entries
    const uint32_t one = 1;
    ASSERT_EQ(ListSetField(id, 6, &one, sizeof one), 0);
    EXPECT_EQ(ListVirtualEntry(id, 1), a);
    EXPECT_EQ(ListVirtualEntry(id, 2), b);
    EXPECT_EQ(ListVirtualEntry(id, 3), nullptr);
    // A non-virtual list refuses a source array, and a virtual list refuses item rows; both calls
    // give 23.
    EXPECT_EQ(ListSetVirtualSource(1, entries, 3), 23);
    cListItemRow row{};
    row.listId = id;
    EXPECT_EQ(ListItemInsertRow(1, reinterpret_cast<const uint8_t*>(&row)), 23);
    EXPECT_EQ(ListDelete("Virt"), 0);
}

TEST_F(ListItemsTest, FullArrayAndItemFieldChecks) {
    const uint8_t bad = 252;
    uint32_t length = 1;
    // Value 252 in field 1 of row 1 is refused with 14, while rows 0 and 4001 give 12, because the
    // array holds rows 1 to 4000.
    EXPECT_EQ(TabSetParam(kListItemTableId, 1, 1, const_cast<uint8_t*>(&bad), &length), 14);
    EXPECT_EQ(TabSetParam(kListItemTableId, 0, 1, const_cast<uint8_t*>(&bad), &length), 12);
    EXPECT_EQ(TabSetParam(kListItemTableId, 4001, 1, const_cast<uint8_t*>(&bad), &length), 12);
    // Fills all 4000 rows for list 3, each appended at the end of its run with a distinct value
    // copied from the loop counter.
    for (uint32_t i = 0; i < 4000; ++i) {
        cListItemRow row{};
        row.listId = 3;
        std::memcpy(row.value, &i, sizeof i);
        ASSERT_EQ(ListItemInsertRow(Record(3).firstItem + Record(3).itemCount, reinterpret_cast<const uint8_t*>(&row)),
                  0);
    }
    cListItemRow row{};
    row.listId = 4;
    // One more insert, even at row 1 for list 4, gives 19 and shifts nothing: row 4000 still
    // belongs to list 3, and row 0 stays unused.
    EXPECT_EQ(ListItemInsertRow(1, reinterpret_cast<const uint8_t*>(&row)), 19);
    EXPECT_EQ(Item(4000).listId, 3);
    EXPECT_EQ(Item(0).listId, 0);
}

}  // namespace
