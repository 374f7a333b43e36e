/*
 * Tests the configuration store's top-level calls: start and stop, emptying, naming and
 * dispatching blocks by id, the modified state, the yield counter, the special blocks and the
 * state of the last load. Each test starts with default test hooks and table 4111 registered.
 * TearDown calls CfgTerm, so no initialised store carries over into the next test. Table blocks
 * are observed through the table manager's TabExists and TabIsModified.
 */
#include "confdb/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "confdb/tab_manager.h"
#include "test_table.h"

namespace {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Hooks left by an earlier test are set back to their defaults.
        g_testHooks = TestTableHooks{};
        RegisterTestTable<4111, 16>();
    }
    void TearDown() override { CfgTerm(); }
};

TEST_F(StoreTest, InitAndTermAreIdempotent) {
    EXPECT_FALSE(CfgIsInitialized());
    // Term is accepted before any Init, and a second Init keeps the table already created.
    EXPECT_EQ(CfgTerm(), CFG_SUCCESS);
    EXPECT_FALSE(CfgIsModified());
    EXPECT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_TRUE(TabCreate(4111));
    EXPECT_EQ(CfgInit(), CFG_SUCCESS);
    EXPECT_TRUE(TabExists(4111));  // the second call created nothing new
    EXPECT_EQ(CfgTerm(), CFG_SUCCESS);
    EXPECT_FALSE(CfgIsInitialized());
    EXPECT_FALSE(TabExists(4111));
}

TEST_F(StoreTest, ResetContainersEmptiesTheStoreAndKeepsItInitialised) {
    CfgInit();
    ASSERT_TRUE(TabCreate(4111));
    // Unlike CfgTerm, the reset empties the tables but leaves the store initialised, so tables can
    // be created again at once.
    EXPECT_EQ(CfgResetContainers(), CFG_SUCCESS);
    EXPECT_TRUE(CfgIsInitialized());
    EXPECT_FALSE(TabExists(4111));
    EXPECT_TRUE(TabCreate(4111));
}

TEST_F(StoreTest, BlockNamesFollowTheIdRanges) {
    const struct {
        uint32_t id;
        const char* name;
    } cases[] = {
        {1, "CxGen"}, {2, "ConfInfo"}, {4111, "IPACL"}, {140, "Eth"}, {161, "Unknown"}, {4144, "Unk"}, {3, "UNKNOWN"}, {8193, "UNKNOWN"}, {0, "UNKNOWN"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(CfgGetBlockName(c.id)), c.name) << c.id;
}

TEST_F(StoreTest, DispatchByBlockId) {
    CfgInit();
    EXPECT_EQ(CfgCreateBlock(3, 1, 0), CFG_UNKNOWN_BLOCK_ID);
    EXPECT_EQ(CfgCreateBlock(8193, 1, 0), CFG_UNKNOWN_BLOCK_ID);
    EXPECT_EQ(CfgCreateBlock(4099, 0, 0), CFG_UNKNOWN_BLOCK_ID);
    // Deleting a block that was never created reports the table as not present.
    EXPECT_EQ(CfgDeleteBlock(4111, 0), CFG_TABLE_NOT_PRESENT);
    EXPECT_FALSE(CfgBlockExists(4111, 0));
    EXPECT_EQ(CfgCreateBlock(4111, 0, 0), CFG_SUCCESS);
    EXPECT_TRUE(CfgBlockExists(4111, 0));

    uint32_t value = 77;
    uint32_t length = 4;
    // Row 5, column 3 of table 4111 is written and read back through the block calls.
    EXPECT_EQ(CfgSetBlockParam(4111, 5, 3, &value, &length), CFG_SUCCESS);
    value = 0;
    EXPECT_EQ(CfgGetBlockParam(4111, 5, 3, &value, &length), CFG_SUCCESS);
    EXPECT_EQ(value, 77u);
    EXPECT_EQ(CfgGetBlockParam(9000, 5, 3, &value, &length), CFG_UNKNOWN_BLOCK_ID);
    EXPECT_EQ(CfgSetBlockParam(0, 5, 3, &value, &length), CFG_UNKNOWN_BLOCK_ID);
    EXPECT_EQ(CfgDeleteBlock(4111, 0), CFG_SUCCESS);
    // An unknown id is only reported as absent.
    EXPECT_FALSE(CfgBlockExists(3, 0));
}

TEST_F(StoreTest, KnownBlockIds) {
    EXPECT_TRUE(CfgIsBlockId(1));
    EXPECT_TRUE(CfgIsBlockId(4111));
    EXPECT_TRUE(CfgIsBlockId(8194));
    EXPECT_TRUE(CfgIsBlockId(140));
    EXPECT_FALSE(CfgIsBlockId(161));
    EXPECT_FALSE(CfgIsBlockId(3));
    EXPECT_FALSE(CfgIsBlockId(4144));
    EXPECT_FALSE(CfgIsBlockId(8195));
}

TEST_F(StoreTest, ModifiedStateCoversTheTables) {
    CfgInit();
    ASSERT_TRUE(TabCreate(4111));
    EXPECT_TRUE(CfgIsModified());
    CfgClearModified();
    EXPECT_FALSE(CfgIsModified());
    CfgMarkAllModified();
    EXPECT_TRUE(TabIsModified(4111));
    CfgClearModified();
    uint8_t text[8] = {'X'};
    uint32_t length = 1;
    ASSERT_EQ(TabSetParam(4111, 1, 4, text, &length), CFG_SUCCESS);
    EXPECT_TRUE(CfgIsModified());
}

TEST_F(StoreTest, YieldCounterCallsEveryPeriodTicks) {
    cYieldCounter counter;
    counter.Init(10);
    std::vector<int> yields;
    for (int tick = 1; tick <= 30; ++tick)
        if (counter.Tick()) yields.push_back(tick);
    // Tick returns true on every tenth call for a period of 10.
    EXPECT_EQ(yields, (std::vector<int>{10, 20, 30}));
    for (int tick = 1; tick <= 3; ++tick) counter.Tick();
    counter.Reset();
    int next = 0;
    for (int tick = 1; tick <= 10 && !next; ++tick)
        if (counter.Tick()) next = tick;
    EXPECT_EQ(next, 10);
    cYieldCounter never;
    never.Init(0);
    // A period of 0 never yields.
    EXPECT_FALSE(never.Tick());
}

TEST_F(StoreTest, SpecialBlocks) {
    EXPECT_TRUE(ValIsSpecialBlockId(8193));
    EXPECT_TRUE(CfgIsSpecialBlockId(8194));
    EXPECT_FALSE(CfgIsSpecialBlockId(8192));
    std::vector<uint8_t> data(2934);
    // 8193 refuses 2933 bytes and 8194 refuses 2934, so the two special blocks differ in length. A
    // null data pointer gets its own code.
    EXPECT_EQ(CfgLoadSpecialBlock(8193, data.data(), 2933), CFG_INVALID_LENGTH);
    EXPECT_EQ(CfgLoadSpecialBlock(8194, data.data(), 2934), CFG_INVALID_LENGTH);
    EXPECT_EQ(CfgLoadSpecialBlock(8193, nullptr, 2934), CFG_INVALID_POINTER);
    EXPECT_EQ(CfgReloadSpecialBlock(8195, data.data(), 2934), CFG_INVALID_VALUE);
}

TEST_F(StoreTest, StateOfTheLastLoad) {
    CfgSetMissingBlock(4111);
    CfgSetLastFileError(6);
    EXPECT_EQ(CfgGetMissingBlock(), 4111);
    EXPECT_EQ(CfgGetLastFileError(), 6);
    // Set back to zero so that no later test sees this test's values.
    CfgSetMissingBlock(0);
    CfgSetLastFileError(0);
    EXPECT_TRUE(CfgModuleIsPresent());
}

}  // namespace
