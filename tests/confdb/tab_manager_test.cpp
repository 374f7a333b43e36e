/*
 * Checks the manager's free functions. The areas covered are registry lookups that need no
 * manager, answers before and after the manager exists, class registration and single creation,
 * deletion, row presence, saving and restoring the modified state, and row reset with activation.
 * Fixture tests get fresh hooks and a new manager and destroy it afterwards. The two plain TEST
 * cases run without any manager, and the one that creates a manager also destroys it.
 */
#include "confdb/tab_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "test_table.h"

namespace {

class TabManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_testHooks = TestTableHooks{};
        TabManagerCreate();
    }
    void TearDown() override { TabManagerDestroy(); }
};

// Runs without a manager, so these answers come from static registry rows. Id 4144 is a valid
// table id that is not known, while 4189 is not a table id at all. An unknown id falls back to
// "Unk" or "Unknown" and a maximum of 0 rows. A name that is not found, and a null name, both give
// id 0.
TEST(TabRegistry, AnswersFromTheRegistryRows) {
    EXPECT_TRUE(TabIsKnown(4099));
    EXPECT_FALSE(TabIsKnown(4144));
    EXPECT_TRUE(TabIsTableId(4144));
    EXPECT_FALSE(TabIsTableId(4189));
    EXPECT_EQ(std::string(TabShortName(4099)), "ZVKLIST");
    EXPECT_EQ(std::string(TabShortName(4111)), "IPACL");
    EXPECT_EQ(std::string(TabShortName(4144)), "Unk");
    EXPECT_EQ(std::string(TabDescription(4102)), "Cryprography Keys");
    EXPECT_EQ(std::string(TabDescription(4144)), "Unknown");
    EXPECT_EQ(std::string(TabKeyName(4152)), "CTIP");
    EXPECT_EQ(std::string(TabKeyName(4144)), "Unknown");
    EXPECT_EQ(TabMaxRows(4188), 256u);
    EXPECT_EQ(TabMaxRows(4144), 0u);
    EXPECT_EQ(TabMaxRows(4101), 0u);  // the list service's current maximum, not 200000
    EXPECT_EQ(TabIdByShortName("ospf_a"), 4124u);
    EXPECT_EQ(TabIdByShortName("TRFA_CtiTraps"), 4184u);
    EXPECT_EQ(TabIdByShortName("nothing"), 0u);
    EXPECT_EQ(TabIdByShortName(nullptr), 0u);
}

// Without a manager, the error-returning calls answer CFG_NOT_INITIALIZED and the boolean calls
// answer false. This includes destroying the manager.
TEST(TabManagerAbsent, ServiceFunctionsAnswerWithoutAManager) {
    uint8_t buffer[4] = {};
    uint32_t length = 4;
    EXPECT_EQ(TabGetParam(4097, 0, 1, buffer, &length), CFG_NOT_INITIALIZED);
    EXPECT_EQ(TabSetParam(4097, 0, 1, buffer, &length), CFG_NOT_INITIALIZED);
    EXPECT_EQ(TabActivate(4097), CFG_NOT_INITIALIZED);
    EXPECT_FALSE(TabCreate(4097));
    EXPECT_FALSE(TabIsEmpty(4097));
    EXPECT_FALSE(TabManagerDestroy());
    EXPECT_TRUE(TabManagerCreate());
    // A second create is refused while a manager exists.
    EXPECT_FALSE(TabManagerCreate());
    // With a manager but no table created, the calls answer CFG_TABLE_NOT_PRESENT and TabGet
    // returns null.
    EXPECT_EQ(TabGetParam(4097, 0, 1, buffer, &length), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(TabResetRow(4097, 0), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(TabGet(4097), nullptr);
    EXPECT_TRUE(TabManagerDestroy());
}

// Registration refuses an id that is not known (4144) and a null factory. Creation refuses an id
// with no registered class (4099).
TEST_F(TabManagerTest, CreatesOnlyRegisteredClassesOnce) {
    RegisterTestTable<4097, 8>();
    EXPECT_FALSE(TabRegisterClass(4144, &TestTable<4144, 8>::Make));
    EXPECT_FALSE(TabRegisterClass(4097, nullptr));
    EXPECT_FALSE(TabCreate(4099));
    EXPECT_FALSE(TabCreate(4144));
    ASSERT_TRUE(TabCreate(4097));
    CTabConfBlock* first = TabGet(4097);
    // A second create is refused, and the first instance stays in place.
    EXPECT_FALSE(TabCreate(4097));
    EXPECT_EQ(TabGet(4097), first);
    EXPECT_EQ(TabCapacity(4097), 8u);
    EXPECT_EQ(TabRecordSize(4097), sizeof(TestRow));
}

// The factory registered for 4098 builds a table whose id is 4097. Creation refuses the mismatch
// and keeps nothing under either id.
TEST_F(TabManagerTest, RefusesAClassThatBuildsAnotherTable) {
    TabRegisterClass(4098, &TestTable<4097, 8>::Make);
    EXPECT_FALSE(TabCreate(4098));
    EXPECT_FALSE(TabExists(4097));
}

// Deleting calls the table's delete-all hook exactly once. After that the id is free, a second
// delete answers false, and the table can be created again.
TEST_F(TabManagerTest, DeleteReleasesTheRowsFirst) {
    RegisterTestTable<4097, 8>();
    ASSERT_TRUE(TabCreate(4097));
    EXPECT_TRUE(TabDelete(4097));
    EXPECT_EQ(g_testHooks.deleteAllCalls, 1u);
    EXPECT_FALSE(TabExists(4097));
    EXPECT_FALSE(TabDelete(4097));
    EXPECT_TRUE(TabCreate(4097));
}

// In keyed table 4142, writing 0xFFFE to parameter 1 of row 4 makes that row absent. Every other
// row counts as present, so 50 of its 51 rows are counted, and row 51 is out of range.
TEST_F(TabManagerTest, RowPresenceDependsOnTheTable) {
    RegisterTestTable<4142, 51, kKeyedRowParams, 2>();
    RegisterTestTable<4097, 64>();
    ASSERT_TRUE(TabCreate(4142));
    ASSERT_TRUE(TabCreate(4097));
    uint16_t none = 0xFFFE;
    uint32_t length = 2;
    ASSERT_EQ(TabSetParam(4142, 4, 1, &none, &length), CFG_SUCCESS);
    EXPECT_FALSE(TabRowExists(4142, 4));
    EXPECT_TRUE(TabRowExists(4142, 5));
    EXPECT_FALSE(TabRowExists(4142, 51));
    EXPECT_EQ(TabRowCount(4142), 50u);

    // In table 4097, a row counts only once parameter 1 is set. Three such rows give a count of 3,
    // which is neither empty nor full.
    uint8_t used = 1;
    for (uint32_t row : {2u, 40u, 63u}) {
        length = 1;
        ASSERT_EQ(TabSetParam(4097, row, 1, &used, &length), CFG_SUCCESS);
    }
    EXPECT_TRUE(TabRowExists(4097, 40));
    EXPECT_FALSE(TabRowExists(4097, 41));
    EXPECT_EQ(TabRowCount(4097), 3u);
    EXPECT_FALSE(TabIsEmpty(4097));
    EXPECT_FALSE(TabIsFull(4097));
}

// For an unmarked table, TabSaveModified returns false and writes 0 and 1 into its two outputs.
TEST_F(TabManagerTest, SaveAndRestoreTheModifiedState) {
    RegisterTestTable<4109, 1000>();
    ASSERT_TRUE(TabCreate(4109));
    TabSetModified(4109, false);
    uint8_t modified = 9;
    uint8_t refreshed = 9;
    EXPECT_FALSE(TabSaveModified(4109, &modified, &refreshed));
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(refreshed, 1);
    // Restoring the state marks the table and its rows, as row 500 shows. It also makes
    // TabAnyModified true until TabClearAllModified clears every table.
    TabRestoreModified(4109, 1, 0);
    EXPECT_TRUE(TabIsModified(4109));
    EXPECT_TRUE(TabIsRowModified(4109, 500));
    EXPECT_TRUE(TabAnyModified());
    EXPECT_TRUE(TabClearAllModified());
    EXPECT_FALSE(TabAnyModified());
}

// A row reset counts as a change even on a freshly cleared table.
TEST_F(TabManagerTest, ResetRowRestoresDefaultsAndCountsAsAChange) {
    RegisterTestTable<4097, 8>();
    ASSERT_TRUE(TabCreate(4097));
    TabClearAllModified();
    EXPECT_EQ(TabResetRow(4097, 2), CFG_SUCCESS);
    EXPECT_TRUE(TabIsModified(4097));
    EXPECT_EQ(TabDeactivate(4097), CFG_SUCCESS);
    EXPECT_TRUE(TabIsInactive(4097));
    EXPECT_FALSE(TabIsActive(4097));
    EXPECT_NE(TabGetRuntimeState(4097), nullptr);
    // Row 3's runtime state is the same pointer as the table's, so this table has no separate
    // per-row state.
    EXPECT_EQ(TabGetRowRuntimeState(4097, 3), TabGetRuntimeState(4097));
}

}  // namespace
