/*
 * Checks the table base class through TestTable instances, which take a table id and a row count,
 * and through small subclasses built inside the tests. The areas covered are the state after
 * construction, the parameter and record accessors with their refusal codes, value checks steered
 * through g_testHooks, table and row modified flags, chunked and whole-image loads, list and
 * cluster reference searches, and rows allocated from one shared block. Each test gets fresh hooks
 * and a newly created manager, and the manager is destroyed afterwards. Tables registered with
 * RegisterTestTable therefore do not carry over into the next test.
 */
#include "confdb/tab_conf_block.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "confdb/tab_manager.h"
#include "test_table.h"

namespace {

class TabConfBlockTest : public ::testing::Test {
protected:
    // The hooks are a global object, so they are reset before the manager exists. Otherwise a
    // refuseCode or listRowEvery left by an earlier test would change what this test's tables
    // accept or find.
    void SetUp() override {
        g_testHooks = TestTableHooks{};
        TabManagerCreate();
    }
    void TearDown() override { TabManagerDestroy(); }
};

// The image size is the row count times the record size, here 8 × sizeof(TestRow). Rows 0 to 7
// each get storage, and row 8, one past the end, gives a null pointer.
TEST_F(TabConfBlockTest, NewTableIsActiveModifiedAndFullyAllocated) {
    TestTable<4097, 8> table;
    EXPECT_TRUE(table.IsActive());
    EXPECT_TRUE(table.IsModified());
    EXPECT_EQ(table.GetRecordSize(), sizeof(TestRow));
    EXPECT_EQ(table.GetImageSize(), 8 * sizeof(TestRow));
    for (uint32_t row = 0; row < 8; ++row) EXPECT_NE(table.GetRow(row), nullptr);
    EXPECT_EQ(table.GetRow(8), nullptr);
}

// Each call has exactly one bad argument, so each expectation pins the code for that argument
// alone.
TEST_F(TabConfBlockTest, ParameterAccessRefusesBadArgumentsWithItsCodes) {
    TestTable<4097, 8> table;
    uint8_t buffer[16] = {};
    uint32_t length = 4;
    EXPECT_EQ(table.GetParam(0, 3, nullptr, &length), CFG_INVALID_POINTER);
    EXPECT_EQ(table.GetParam(8, 3, buffer, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(table.GetParam(0, 9, buffer, &length), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(table.SetParam(0, 3, buffer, nullptr), CFG_INVALID_POINTER);
    EXPECT_EQ(table.SetParam(8, 3, buffer, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(table.SetParam(0, 9, buffer, &length), CFG_INVALID_PARAM_ID);
    // A length of 5 for a 4-byte parameter is refused, and the length is written back as 4. The
    // caller learns the parameter's size from the failed call.
    length = 5;
    EXPECT_EQ(table.SetParam(0, 3, buffer, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 4u);
    // A get with a 3-byte buffer is refused in the same way, and the length again reports the 4
    // bytes needed.
    length = 3;
    EXPECT_EQ(table.GetParam(0, 3, buffer, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 4u);
    // A record buffer even one byte shorter than the record is refused.
    EXPECT_EQ(table.GetRecord(0, buffer, sizeof(TestRow) - 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(table.SetRecord(8, buffer, sizeof(TestRow)), CFG_INVALID_INDEX);
}

// With fresh hooks, 0xEE is refused with CFG_INVALID_VALUE and nothing is marked. Once refuseCode
// is CFG_SET_WITH_CHANGES, the same value is stored and that code is returned. That code counts as
// an accepted set and marks the table.
TEST_F(TabConfBlockTest, ValueCheckDecidesWhetherTheValueIsStored) {
    TestTable<4097, 8> table;
    table.ClearModified();
    uint32_t value = 0xEE;
    uint32_t length = 4;
    EXPECT_EQ(table.SetParam(2, 3, &value, &length), CFG_INVALID_VALUE);
    EXPECT_FALSE(table.IsModified());
    g_testHooks.refuseCode = CFG_SET_WITH_CHANGES;
    EXPECT_EQ(table.SetParam(2, 3, &value, &length), CFG_SET_WITH_CHANGES);
    // Unary plus promotes the field, so a narrow field compares and prints as a number.
    EXPECT_EQ(+reinterpret_cast<TestRow*>(table.GetRow(2))->wide, 0xEEu);
    EXPECT_TRUE(table.IsModified());
}

// The flags are cleared first, so only this test's writes can mark either table.
TEST_F(TabConfBlockTest, UnchangedBytesDoNotNotifyTheLinkedTable) {
    RegisterTestTable<4134, 16>();
    RegisterTestTable<4135, 16>();
    ASSERT_TRUE(TabCreate(4134));
    ASSERT_TRUE(TabCreate(4135));
    TabClearAllModified();
    uint16_t key = 0;
    uint32_t length = 2;
    // Writing key 0, which leaves the stored bytes unchanged, marks neither table.
    EXPECT_EQ(TabSetParam(4135, 3, 2, &key, &length), CFG_SUCCESS);
    EXPECT_FALSE(TabIsModified(4134));
    EXPECT_FALSE(TabIsModified(4135));

    // Key 12 changes the bytes of table 4135, and the change also marks table 4134.
    key = 12;
    EXPECT_EQ(TabSetParam(4135, 3, 2, &key, &length), CFG_SUCCESS);
    EXPECT_TRUE(TabIsModified(4135));
    EXPECT_TRUE(TabIsModified(4134));
    TestRow record = {};
    EXPECT_EQ(TabGetRecord(4135, 3, &record, sizeof record), CFG_SUCCESS);
    EXPECT_EQ(+record.key, 12);
}

// Table 4152 keeps one modified flag per row as well as the table flag.
TEST_F(TabConfBlockTest, CtiPortRowFlagsFollowTheChangedParameter) {
    TestTable<4152, 600> table;
    table.ClearModified();
    uint8_t text[8] = {'A'};
    uint32_t length = 1;
    // Calling the change notification directly, with parameter 8, leaves the table unmarked. By
    // contrast, the SetParam of parameter 4 below marks row 5 and the table, and leaves row 6
    // clear.
    table.OnParamChanged(5, 8);
    EXPECT_FALSE(table.IsModified());
    EXPECT_EQ(table.SetParam(5, 4, text, &length), CFG_SUCCESS);
    EXPECT_TRUE(table.IsRowModified(5));
    EXPECT_FALSE(table.IsRowModified(6));
    EXPECT_TRUE(table.IsModified());
}

// Table 4109 with 1000 rows also keeps per-row flags. Its last row, 999, is written so the flag at
// the far end of the range is covered.
TEST_F(TabConfBlockTest, IpPortRowFlagsAreClearedAndMarkedTogether) {
    TestTable<4109, 1000> table;
    table.ClearModified();
    EXPECT_FALSE(table.IsModified());
    TestRow row = {};
    row.wide = 1;
    EXPECT_EQ(table.SetRecord(999, &row, sizeof row), CFG_SUCCESS);
    EXPECT_TRUE(table.IsRowModified(999));
    EXPECT_TRUE(table.IsModified());
    // ClearModified clears the row flags together with the table flag.
    table.ClearModified();
    EXPECT_FALSE(table.IsRowModified(999));
    EXPECT_FALSE(table.IsModified());
    // MarkAllModified marks row 1 but not row 0, so row 0 stays outside the marking.
    table.MarkAllModified();
    EXPECT_TRUE(table.IsRowModified(1));
    EXPECT_FALSE(table.IsRowModified(0));
}

// SetActive(1) on a table that is already active marks nothing. Only the change to 0 marks the
// table.
TEST_F(TabConfBlockTest, SetActiveMarksOnlyAChange) {
    TestTable<4097, 4> table;
    table.ClearModified();
    table.SetActive(1);
    EXPECT_FALSE(table.IsModified());
    table.SetActive(0);
    EXPECT_FALSE(table.IsActive());
    EXPECT_TRUE(table.IsModified());
}

// Each record is filled with the byte i + 1, so record 0 holds 1s and record 249 holds 250s.
// memset converts the value to unsigned char, so a count above 255 would wrap to 0.
std::vector<uint8_t> Records(uint32_t count, uint32_t recordSize) {
    std::vector<uint8_t> data(count * recordSize);
    for (uint32_t i = 0; i < count; ++i) std::memset(data.data() + i * recordSize, static_cast<int>(i + 1), recordSize);
    return data;
}

// A 251-row table is loaded with 250 records and then one more. The first chunk only advances the
// position, from 0 to 250, and leaves the length as given.
TEST_F(TabConfBlockTest, LoadRowsAdvancesAndTheLastChunkCompletesTheLoad) {
    TestTable<4100, 251> table;
    table.ClearModified();
    std::vector<uint8_t> data = Records(250, sizeof(TestRow));
    uint32_t position = 0;
    uint32_t length = static_cast<uint32_t>(data.size());
    EXPECT_EQ(table.LoadRows(&position, sizeof(TestRow), data.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(position, 250u);
    EXPECT_EQ(length, data.size());
    EXPECT_EQ(g_testHooks.afterLoads, 0u);
    EXPECT_EQ(table.GetRow(249)[0], 250);

    // This one-record chunk reaches the last row. It writes record 0, holding 1s, into row 250,
    // resets the position to 0, runs the after-load hook once and leaves the table unmarked.
    length = sizeof(TestRow);
    EXPECT_EQ(table.LoadRows(&position, sizeof(TestRow), data.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(g_testHooks.afterLoads, 1u);
    EXPECT_EQ(table.GetRow(250)[0], 1);
    EXPECT_FALSE(table.IsModified());
}

// Starting at row 250, two records would end at row 252, past the table's 251 rows. The load is
// refused before any byte is written, and the position stays 250.
TEST_F(TabConfBlockTest, LoadRowsRefusesRowsBeyondTheTable) {
    TestTable<4100, 251> table;
    std::vector<uint8_t> data = Records(2, sizeof(TestRow));
    uint32_t position = 250;
    uint32_t length = static_cast<uint32_t>(data.size());
    EXPECT_EQ(table.LoadRows(&position, sizeof(TestRow), data.data(), &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(table.GetRow(250)[0], 0);
    EXPECT_EQ(position, 250u);
    length = static_cast<uint32_t>(data.size());
    // A record size of 0 is refused as a length error too.
    EXPECT_EQ(table.LoadRows(&position, 0, data.data(), &length), CFG_INVALID_LENGTH);
}

// The records are 3 bytes shorter than a row. Each is copied to the start of its row, so byte
// shortSize of row 3 stays 0. Rows beyond the 4 records, such as row 4, keep their zeros.
TEST_F(TabConfBlockTest, LoadAllRowsCopiesOnlyTheRecordsTheDataHolds) {
    TestTable<4097, 10> table;
    const uint32_t shortSize = sizeof(TestRow) - 3;
    std::vector<uint8_t> data = Records(4, shortSize);
    EXPECT_EQ(table.LoadAllRows(shortSize, data.data(), static_cast<uint32_t>(data.size())), CFG_SUCCESS);
    EXPECT_EQ(g_testHooks.afterLoads, 1u);
    EXPECT_EQ(table.GetRow(3)[0], 4);
    EXPECT_EQ(table.GetRow(3)[shortSize], 0);
    EXPECT_EQ(table.GetRow(4)[0], 0);
    // Eleven records do not fit a 10-row table, so the whole load is refused.
    std::vector<uint8_t> tooMany = Records(11, sizeof(TestRow));
    EXPECT_EQ(table.LoadAllRows(sizeof(TestRow), tooMany.data(), static_cast<uint32_t>(tooMany.size())),
              CFG_INVALID_LENGTH);
}

// With room for 2 results, the search for list 5 stores rows 0 and 3, returns true and leaves the
// count at 2. A search with no match sets the count to 0. Null outputs are allowed and still
// report whether a match exists.
TEST_F(TabConfBlockTest, FindListRefsStoresUpToTheRoomGiven) {
    TestTable<4097, 10> table;
    g_testHooks.listRowEvery = 3;  // rows 0, 3, 6, 9
    uint32_t rows[8] = {};
    uint32_t count = 2;
    EXPECT_TRUE(table.FindListRefs(5, rows, &count));
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(rows[1], 3u);
    count = 8;
    EXPECT_FALSE(table.FindListRefs(0, rows, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(table.FindListRefs(5, nullptr, nullptr));
    count = 8;
    // The hooks only mark list references, so a cluster search for the same id finds nothing.
    EXPECT_FALSE(table.FindClusterRefs(5, rows, &count));
    EXPECT_EQ(count, 0u);
}

// Rows 3 and 7 refuse their defaults with 12 and 14.
class FailingDefaultsTable : public TestTable<4097, 10> {
public:
    // Inside TestTable's constructor, virtual calls resolve to TestTable's own SetRowDefaults.
    // This second AllocAllRows pass is therefore the only one that reaches the override, and
    // defaulted ends with exactly 10 entries.
    FailingDefaultsTable() { result = AllocAllRows(); }
    CfgError SetRowDefaults(uint32_t row) override {
        defaulted.push_back(row);
        // Row 3 fails first and row 7 later. The test expects every row to be visited and the
        // later failure to be the one returned.
        return row == 3 ? CFG_INVALID_INDEX : row == 7 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    }
    std::vector<uint32_t> defaulted;
    CfgError result = CFG_SUCCESS;
};

TEST_F(TabConfBlockTest, AllocAllRowsVisitsEveryRowAndAnswersTheLastFailure) {
    FailingDefaultsTable table;
    EXPECT_EQ(table.result, CFG_INVALID_VALUE);
    EXPECT_EQ(table.defaulted.size(), 10u);
}

// The base is built with no row array and a capacity of 0. The array and the capacity are supplied
// afterwards, and only then are the rows allocated.
TEST_F(TabConfBlockTest, DynamicTableTakesItsRowArrayLater) {
    class Dynamic : public CTabConfBlock {
    public:
        Dynamic() : CTabConfBlock(4104, kTestRowParams, 4, nullptr, 0) {
            SetRowArray(m_rows.data());
            SetCapacity(static_cast<uint32_t>(m_rows.size()));
            AllocAllRows();
        }
        // m_rows is destroyed before the base destructor runs. Freeing the rows and detaching the
        // array here leaves the base holding no pointer into the destroyed vector.
        ~Dynamic() override {
            FreeAllRows();
            SetRowArray(nullptr);
        }
        CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
        std::vector<uint8_t*> m_rows = std::vector<uint8_t*>(5, nullptr);
    } table;
    EXPECT_EQ(table.GetCapacity(), 5u);
    EXPECT_NE(table.GetRow(4), nullptr);
    // Freeing row 9, beyond the capacity of 5, answers success and changes nothing.
    EXPECT_EQ(table.FreeRow(9), CFG_SUCCESS);
    EXPECT_EQ(table.FreeRow(4), CFG_SUCCESS);
    EXPECT_EQ(table.GetRow(4), nullptr);
    uint8_t value = 1;
    uint32_t length = 1;
    // Once row 4 is freed, a set on it is refused as a bad index, just like a row past the end.
    EXPECT_EQ(table.SetParam(4, 1, &value, &length), CFG_INVALID_INDEX);
}

// Rows share one block: each row is a record of its own, a freed row comes
// back zeroed, and a row beyond the block still gets its own record.
TEST_F(TabConfBlockTest, RowsFreedAndTakenAgainAreDistinctAndZeroed) {
    // The array holds 6 slots but the capacity starts at 4, so the capacity can later grow into
    // slots 4 and 5.
    class Reused : public CTabConfBlock {
    public:
        Reused() : CTabConfBlock(4105, kTestRowParams, 4, nullptr, 0) {
            SetRowArray(m_rows.data());
            SetCapacity(4);
            AllocAllRows();
        }
        ~Reused() override {
            FreeAllRows();
            SetRowArray(nullptr);
        }
        CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
        std::vector<uint8_t*> m_rows = std::vector<uint8_t*>(6, nullptr);
    } table;
    // Each row gets its own byte, 0x40 + row, so any overlap between rows would show up in the
    // later checks.
    for (uint32_t row = 0; row < 4; ++row) std::memset(table.GetRow(row), 0x40 + row, sizeof(TestRow));
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t other = row + 1; other < 4; ++other) EXPECT_NE(table.GetRow(row), table.GetRow(other));
    // Records of an odd size (15 here) still start where a row of its own
    // allocation would: the record classes bind references to their fields.
    for (uint32_t row = 0; row < 4; ++row)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(table.GetRow(row)) % alignof(std::max_align_t), 0u) << row;
    // Rows 1 and 2 are freed and taken back in reverse order. Both come back zeroed, while rows 0
    // and 3 keep 0x40 and 0x43.
    ASSERT_EQ(table.FreeRow(1), CFG_SUCCESS);
    ASSERT_EQ(table.FreeRow(2), CFG_SUCCESS);
    ASSERT_EQ(table.AllocRow(2), CFG_SUCCESS);
    ASSERT_EQ(table.AllocRow(1), CFG_SUCCESS);
    const std::vector<uint8_t> zero(sizeof(TestRow), 0);
    for (uint32_t row : {1u, 2u}) EXPECT_EQ(std::memcmp(table.GetRow(row), zero.data(), zero.size()), 0) << row;
    EXPECT_EQ(table.GetRow(0)[0], 0x40);
    EXPECT_EQ(table.GetRow(3)[0], 0x43);
    // The capacity grows past the block: the new rows are allocated alone.
    table.SetCapacity(6);
    ASSERT_EQ(table.AllocRow(5), CFG_SUCCESS);
    ASSERT_EQ(table.AllocRow(4), CFG_SUCCESS);
    EXPECT_NE(table.GetRow(4), table.GetRow(5));
    EXPECT_EQ(std::memcmp(table.GetRow(5), zero.data(), zero.size()), 0);
    // Row 5 is filled completely and row 3 still reads 0x43, so the separately allocated row does
    // not overlap the block.
    std::memset(table.GetRow(5), 0x55, sizeof(TestRow));
    EXPECT_EQ(table.GetRow(3)[0], 0x43);
}

}  // namespace
