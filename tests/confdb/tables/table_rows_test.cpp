// Default and built-in rows, loads and capacities of the table classes, with
// the hooks their subsystems register.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confdb/conf_block.h"
#include "confdb/general/general_blocks.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Encodes value in width bytes, lowest byte first, as the stored number fields hold them: Le(4569,
// 2) is {0xD9, 0x11}, since 4569 is 0x11D9.
Bytes Le(uint32_t value, size_t width) {
    Bytes b;
    for (size_t i = 0; i < width; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return b;
}

// The terminating zero is included, so an expected text also checks that the stored string ends
// there: Text("SYS") is four bytes, the last one 0.
Bytes Text(const std::string& text) { return Bytes(text.c_str(), text.c_str() + text.size() + 1); }

// a is taken by value so the copy can be extended and returned; nesting builds longer
// expectations, e.g. Cat({127}, Cat(Le(0, 2), Le(1439, 2))) is five bytes.
Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TableRowsTest : public ::testing::Test {
protected:
    // Classes are registered before the manager is created, and TearDown destroys the manager, so
    // each test starts with no tables; a failed creation stops the test.
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
    }
    void TearDown() override { TabManagerDestroy(); }

    // The leading bytes of a field.
    static Bytes Field(uint32_t table, uint32_t row, uint16_t paramId, size_t count) {
        // The zeroed buffer's size goes in as the room offered and the call writes back the
        // field's length. Only min(count, length) bytes are returned, so a field shorter than the
        // expectation gives a shorter vector and the comparison fails rather than matching zeros.
        uint8_t buffer[16384] = {};
        uint32_t length = sizeof buffer;
        EXPECT_EQ(TabGetParam(table, row, paramId, buffer, &length), CFG_SUCCESS);
        return Bytes(buffer, buffer + std::min<size_t>(count, length));
    }
};

// What the Parts give as the contents of a new table, field by field.
TEST_F(TableRowsTest, NewTablesHoldTheirDefaultAndBuiltInRows) {
    struct Case {
        uint32_t table;
        uint32_t row;
        uint16_t paramId;
        Bytes expected;  // leading bytes of the field
    };
    // Each case checks only a field's leading bytes: {4104, 5, 27, Cat({255}, Le(0, 4))} passes
    // when the field starts with 255 and four zero bytes, whatever follows.
    const Case kCases[] = {
        {4104, 0, 2, Text("admin")},
        {4104, 2, 2, Text("super")},
        {4104, 2, 3, Le(3, 2)},
        {4104, 2, 19, {4}},
        {4104, 0, 158, {3}},
        {4104, 1, 158, {0}},
        {4104, 0, 4, {0}},
        {4104, 5, 1, {0}},
        {4104, 5, 4, {1}},
        {4104, 5, 27, Cat({255}, Le(0, 4))},
        {4104, 5, 28, Le(4569, 2)},
        {4104, 5, 92, Text("SYS")},
        {4104, 5, 171, Le(120, 4)},
        {4105, 5, 3, {2, 0}},
        {4105, 5, 29, Cat({255, 255}, Text("#"))},
        {4105, 5, 66, {1}},
        {4105, 5, 67, Le(400, 2)},
        {4106, 5, 6, Cat({255, 255}, Text("*"))},
        {4106, 5, 10, Cat({0, 0}, Text("#"))},
        {4106, 5, 17, {1, 127}},
        {4109, 1, 7, Le(0xFFFE, 2)},
        {4109, 1, 9, Le(1500, 2)},
        {4109, 1, 12, Le(0xFFFFFFFF, 4)},
        {4109, 1, 51, {1, 0}},
        {4111, 0, 4, Cat({0}, Le(256, 2))},
        {4111, 0, 14, Cat({127}, Cat(Le(0, 2), Le(1439, 2)))},
        {4146, 1, 6, Cat({0, 1, 255, 255}, Text("*"))},
        {4148, 0, 1, {1}},
        {4148, 0, 2, Text("Iax/Sip/Disa/Vo group (Read Only)")},
        {4148, 0, 9, Cat({2}, Le(0xFFF4, 2))},
        {4148, 0, 10, Cat({2}, Le(0, 2))},
        {4148, 1, 1, {0}},
        {4148, 1, 6, Cat(Cat({2}, Le(0, 2)), {255, 255, 0})},
        {4148, 1, 70, {0, 2}},
        {4149, 0, 1, {1}},
        {4149, 0, 2, {253}},
        {4149, 0, 5, Cat({2}, Le(0xFFFF, 2))},
        {4149, 0, 11, Cat({2}, Le(0xFFFE, 2))},
        {4149, 1, 2, {254}},
        {4149, 1, 5, Cat({1}, Le(0xFFFE, 2))},
        {4149, 1, 7, Cat({255, 255}, Text("??"))},
        {4149, 2, 1, {0}},
        {4149, 2, 4, Cat({1}, Le(0xFFFD, 2))},
        {4149, 2, 7, Cat({255, 255}, Text("00"))},
        {4149, 2, 29, {0x80}},
        {4152, 0, 33, Le(260, 2)},
        {4152, 0, 60, Text("SYS")},
        {4152, 0, 106, {255}},
        {4153, 0, 4, Cat({255, 255}, Text("#"))},
        {4153, 0, 13, {12}},
        {4179, 0, 1, {1}},
        {4179, 0, 3, {2}},
        {4179, 0, 6, Le(10080, 2)},
        {4179, 0, 8, Text("C:\\APP\\IPBAN\\")},
        {4179, 0, 13, Le(3000, 2)},
        {4179, 8, 2, Le(652, 2)},
        {4179, 9, 3, {128}},
        {4179, 10, 1, {0}},
        {4179, 10, 9, Text("SYS")},
        {4188, 0, 1, {1}},
        {4188, 0, 4, Text("Alert \"DFT\" values")},
        {4188, 0, 7, Text("SYS")},
        {4188, 1, 7, Text("DFT")},
        {4188, 1, 8, {254}},
        {4188, 1, 16, Cat(Le(512, 2), Le(0, 2))},
        {4188, 1, 20, {255}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.table << " row " << c.row << " param " << c.paramId);
        // A table is created on its first case only; nothing in the loop writes to it, so later
        // cases for the same id still see the new table's rows.
        if (!TabExists(c.table)) {
            ASSERT_TRUE(TabCreate(c.table));
        }
        EXPECT_EQ(Field(c.table, c.row, c.paramId, c.expected.size()), c.expected);
    }
    // Resetting a built-in row gives the built-in row again.
    ASSERT_EQ(TabResetRow(4104, 1), CFG_SUCCESS);
    // Six bytes cover the five letters and the terminator, so a longer name in the reset row
    // fails.
    EXPECT_EQ(Field(4104, 1, 2, 6), Text("guest"));
}

// A stored image of a sorted table whose used rows are scattered, the last
// slot included.
struct SortCase {
    uint32_t table;
    uint16_t keyParam;  // the field the rows are ordered by
    std::vector<std::pair<uint32_t, Bytes>> stored;  // row, key
    // In the first case "alice" loads before "Bob" and "Bob" before "carol", an order that plain
    // byte comparison would not give.
    std::vector<Bytes> loaded;                       // keys of rows 0.., in order
};

TEST_F(TableRowsTest, SortedTablesLoadWithTheirUsedRowsInOrderAtTheFront) {
    // Numeric keys load by value: 9, 2 and 5 in slots 4, 100 and 999 of the second case come back
    // as 2, 5 and 9 in rows 0 to 2.
    const SortCase kCases[] = {
        {4104, 2, {{3, Text("carol")}, {7, Text("alice")}, {999, Text("Bob")}},
         {Text("alice"), Text("Bob"), Text("carol")}},
        {4105, 2, {{4, Le(9, 2)}, {100, Le(2, 2)}, {999, Le(5, 2)}}, {Le(2, 2), Le(5, 2), Le(9, 2)}},
        {4149, 2, {{3, {11}}, {255, {22}}}, {{11}, {22}}},
    };
    for (const SortCase& c : kCases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(TabCreate(c.table));
        CTabConfBlock* table = TabGet(c.table);
        const uint32_t size = table->GetRecordSize();
        const CConfParamDesc* key = table->FindParam(c.keyParam);
        ASSERT_NE(key, nullptr);
        // Every slot of the table is in the zeroed image, so any slot not listed reads as unused;
        // a first byte of 1 marks the listed ones used.
        Bytes image(size_t{table->GetCapacity()} * size, 0);
        for (const auto& [row, bytes] : c.stored) {
            image[size_t{row} * size] = 1;
            std::memcpy(&image[size_t{row} * size + key->offset], bytes.data(), bytes.size());
        }
        ASSERT_EQ(table->LoadAllRows(size, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
        for (uint32_t row = 0; row < c.loaded.size(); ++row) {
            EXPECT_EQ(table->GetRow(row)[0], 1) << row;
            EXPECT_EQ(Field(c.table, row, c.keyParam, c.loaded[row].size()), c.loaded[row]) << row;
        }
        // The row after the last loaded key must be free, showing the used rows were gathered at
        // the front and not copied twice.
        EXPECT_EQ(table->GetRow(static_cast<uint32_t>(c.loaded.size()))[0], 0);
        EXPECT_TRUE(TabDelete(c.table));
    }
}

// A routing row that is neither used nor free keeps its place, and no row
// passes it.
TEST_F(TableRowsTest, RoutingCompactionStopsAtARowNeitherUsedNorFree) {
    ASSERT_TRUE(TabCreate(4149));
    CTabConfBlock* rules = TabGet(4149);
    const uint32_t size = rules->GetRecordSize();
    Bytes image(256 * size, 0);
    image[2 * size] = 1;
    image[4 * size] = 7;
    image[9 * size] = 1;
    ASSERT_EQ(rules->LoadAllRows(size, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    // In the 256-record image, 7 at row 4 is neither free (0) nor used (1). Row 2 moves to row 0,
    // row 4 keeps its place, and row 9 moves only up to row 5, the first row after it.
    const uint8_t expected[] = {1, 0, 0, 0, 7, 1, 0};
    for (uint32_t row = 0; row < std::size(expected); ++row) EXPECT_EQ(rules->GetRow(row)[0], expected[row]) << row;
}

// Capacities that general block 1 sets when the table is built.
TEST(TableCapacity, FollowsTheGeneralBlock) {
    // No fixture here: the test starts the configuration itself with CfgInit and ends it with
    // CfgTerm.
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(SysCreateBlock(1), CFG_SUCCESS);
    uint8_t thousands = 5;
    uint32_t length = sizeof thousands;
    // Parameter 37 of block 1 is given 5; the tables below are then expected to hold 5000 rows.
    ASSERT_EQ(SysSetParam(1, 37, &thousands, &length), CFG_SUCCESS);
    // More users raise the list items with them.
    uint32_t items = 0;
    length = sizeof items;
    ASSERT_EQ(SysGetParam(1, 24, &items, &length), CFG_SUCCESS);
    ASSERT_GT(items, 4000u);
    for (uint32_t id : {4101u, 4104u, 4105u}) ASSERT_TRUE(TabCreate(id));
    EXPECT_EQ(TabCapacity(4104), 5000u);
    EXPECT_EQ(TabCapacity(4105), 5000u);
    EXPECT_EQ(TabMaxRows(4104), 5000u);
    EXPECT_EQ(TabCapacity(4101), items + 1);  // slot 0 is never used
    EXPECT_EQ(TabMaxRows(4101), items);
    // Row items is the last slot and must exist, since capacity is items plus one.
    EXPECT_NE(TabGetRow(4101, items), nullptr);

    // A general block read from a file is not trusted to size the tables.
    CCxGenRecord* general = reinterpret_cast<CCxGenRecord*>(SysGetBlock(1)->GetData());
    general->maxUsers = 200;
    general->listItems = 0xFFFFFFFF;
    // Capacities are fixed when a table is built, so both tables are deleted and made again to
    // read the changed block.
    for (uint32_t id : {4101u, 4104u}) ASSERT_TRUE(TabDelete(id) && TabCreate(id));
    // The expected 200001 is 200000 list items plus the unused slot 0; neither raw value written
    // above is taken as it stands.
    EXPECT_EQ(TabCapacity(4104), 10000u);
    EXPECT_EQ(TabCapacity(4101), 200001u);
    CfgTerm();
}

}  // namespace
