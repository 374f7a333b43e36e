#include "confdb/tables/tab_conf_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/os/calendar.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/table_class_names.h"

namespace {

// What the hooks of a test saw and answer.
struct HookLog {
    int validateCalls = 0;
    CfgError validateAnswer = CFG_SUCCESS;
    int tableChanges = 0;
    int inserts = 0;
};
HookLog g_log;

CfgError CountingValidate(CTabConfClass&, uint32_t, uint16_t, void*, uint32_t*) {
    ++g_log.validateCalls;
    return g_log.validateAnswer;
}
void CountTableChange(CTabConfClass&) { ++g_log.tableChanges; }
CfgError CountInsert(CTabConfClass&, uint32_t) {
    ++g_log.inserts;
    return CFG_SUCCESS;
}

const CTabClassHooks kTestHooks = [] {
    CTabClassHooks h{};
    h.validateParam = CountingValidate;
    h.onTableChanged = CountTableChange;
    h.insertRow = CountInsert;
    return h;
}();

class TabConfClassTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = HookLog{}; }
    void TearDown() override {
        for (uint32_t id : {4115u, 4117u, 4181u, 4120u}) TabRegisterClassHooks(id, nullptr);
    }
};

// A table whose rows move in blocks, beside the plain pointer model of its
// row array: each move moves both, and every slot must hold the model's row.
struct BlockMoveModel {
    CTabConfClass& table;
    std::vector<uint8_t*> model;
    uint32_t used = 0;
    uint32_t seed;

    BlockMoveModel(CTabConfClass& t, uint32_t firstSeed) : table(t), model(t.GetCapacity()), seed(firstSeed) {
        table.MoveRowsInBlocks(true);
        for (uint32_t i = 0; i < model.size(); ++i) model[i] = table.GetRow(i);
    }
    uint32_t Next(uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    }
    ::testing::AssertionResult Move(uint32_t from, uint32_t to) {
        if (!table.MoveRowPointer(from, to)) return ::testing::AssertionFailure() << "move refused";
        uint8_t* moving = model[from];
        model.erase(model.begin() + from);
        model.insert(model.begin() + to, moving);
        return ::testing::AssertionSuccess();
    }
    // The first free row put in use at position to.
    ::testing::AssertionResult Put(uint32_t to) {
        const uint32_t from = used++;
        return Move(from, to);
    }
    // The row at from taken out of use.
    ::testing::AssertionResult Take(uint32_t from) { return Move(from, --used); }
    ::testing::AssertionResult Matches() const {
        for (uint32_t i = 0; i < model.size(); ++i)
            if (table.GetRow(i) != model[i]) return ::testing::AssertionFailure() << "slot " << i;
        return ::testing::AssertionSuccess();
    }
};

std::vector<uint8_t> Image(uint32_t rows, uint32_t size) {
    return std::vector<uint8_t>(size_t{rows} * size, 0);
}

// Whole-table loads of the OSPF and RIP tables take exactly capacity records;
// the neighbour table allows a tail after them. Anything else is refused with
// 16 and counts nothing.
TEST_F(TabConfClassTest, WholeTableLoadsRefuseAWrongLength) {
    struct Case {
        uint32_t id;
        int32_t extraBytes;
        CfgError result;
    };
    const Case kCases[] = {
        {4124, 0, CFG_SUCCESS},         {4124, -1, CFG_INVALID_LENGTH}, {4124, 1, CFG_INVALID_LENGTH},
        {4124, -9, CFG_INVALID_LENGTH}, {4123, 12, CFG_INVALID_LENGTH}, {4126, 0, CFG_SUCCESS},
        {4126, 5, CFG_SUCCESS},         {4126, -1, CFG_INVALID_LENGTH}, {4126, 11, CFG_INVALID_LENGTH},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.extraBytes);
        CTabConfClass table(c.id);
        const uint32_t size = table.GetRecordSize();
        std::vector<uint8_t> image = Image(table.GetCapacity() + 1, size);
        // Two rows present by the class's own test.
        const CTabClassInfo& info = table.Info();
        for (uint32_t row : {1u, 7u}) image[size_t{row} * size + info.presence.offset] = 1;
        const uint32_t length = table.GetCapacity() * size + c.extraBytes;
        EXPECT_EQ(table.LoadAll(size, image.data(), length), c.result);
        EXPECT_EQ(table.GetRowCount(), c.result == CFG_SUCCESS ? 2u : 0u);
        // Chunks are not taken by these tables.
        uint32_t position = 0, chunk = size;
        EXPECT_EQ(table.LoadChunk(&position, size, image.data(), &chunk), CFG_SUCCESS);
        EXPECT_EQ(table.GetRowCount(), c.result == CFG_SUCCESS ? 2u : 0u);
    }
}

TEST_F(TabConfClassTest, FrameLoadRefusesShortAndOversizedImages) {
    CTabConfClass table(4107);
    const uint32_t size = table.GetRecordSize();
    std::vector<uint8_t> image = Image(table.GetCapacity() + 1, size);
    EXPECT_EQ(table.LoadAll(size, image.data(), size - 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(table.LoadAll(size, image.data(), (table.GetCapacity() + 1) * size), CFG_INVALID_LENGTH);
    EXPECT_EQ(table.LoadAll(size, image.data(), table.GetCapacity() * size), CFG_SUCCESS);
}

TEST_F(TabConfClassTest, SetParamChecksIdAndLengthBeforeTheValueCheck) {
    TabRegisterClassHooks(4117, &kTestHooks);
    CTabConfClass table(4117);
    uint8_t value[80] = {};
    uint32_t length = 72;  // the description holds 71
    EXPECT_EQ(table.SetParam(0, 2, value, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 72u);
    length = 1;
    EXPECT_EQ(table.SetParam(40, 99, value, &length), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(table.SetParam(40, 1, value, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(g_log.validateCalls, 0);
}

TEST_F(TabConfClassTest, ValueCheckDecidesWhetherTheValueIsStored) {
    TabRegisterClassHooks(4117, &kTestHooks);
    CTabConfClass table(4117);
    struct Case {
        CfgError answer;
        uint8_t value;
        uint8_t stored;
    };
    const Case kCases[] = {
        {CFG_SET_WITH_CHANGES, 20, 20},
        {CFG_INVALID_VALUE, 30, 20},
        {CFG_SUCCESS, 40, 40},
    };
    for (const Case& c : kCases) {
        g_log.validateAnswer = c.answer;
        uint8_t value = c.value;
        uint32_t length = 1;
        EXPECT_EQ(table.SetParam(3, 7, &value, &length), c.answer);  // THRESHOLD
        EXPECT_EQ(reinterpret_cast<const cIpShRule*>(table.GetRow(3))->threshold, c.stored);
    }
}

// Stamped classes keep one stamp per class: 0 until the first change, then
// the time of the change.
TEST_F(TabConfClassTest, StampedClassKeepsTheTimeOfItsLastChange) {
    CConfBlockIKE_PSK keys;
    CConfBlockIKE_H hosts;
    CConfBlockIPSEC_P policies;  // not stamped
    // The stamps are per class: another test of this process may have set them.
    keys.SetClassStamp(0);
    hosts.SetClassStamp(0);
    EXPECT_EQ(keys.GetStamp(), 0u);
    uint8_t type = 2;
    uint32_t length = 1;
    const uint32_t before = CalNowSecs1980(nullptr);
    ASSERT_EQ(keys.SetParam(0, 2, &type, &length), CFG_SUCCESS);
    uint8_t direction = 1;  // a direction the policies' own check takes too
    ASSERT_EQ(policies.SetParam(0, 3, &direction, &length), CFG_SUCCESS);
    const uint32_t after = CalNowSecs1980(nullptr);
    EXPECT_GE(keys.GetStamp(), before);
    EXPECT_LE(keys.GetStamp(), after);
    EXPECT_EQ(hosts.GetStamp(), 0u);
    EXPECT_EQ(policies.GetStamp(), 0u);
    CConfBlockIKE_PSK again;  // the stamp belongs to the class
    EXPECT_EQ(again.GetStamp(), keys.GetStamp());
}

// In a compiled table every changed field counts as a change of the table.
TEST_F(TabConfClassTest, CompiledTableChangesAsAWhole) {
    TabRegisterClassHooks(4115, &kTestHooks);
    CConfBlockNAT_ALIAS nat;
    nat.ClearModified();
    uint8_t pat = 1;
    uint32_t length = 1;
    ASSERT_EQ(nat.SetParam(5, 10, &pat, &length), CFG_SUCCESS);
    EXPECT_EQ(g_log.tableChanges, 1);
    EXPECT_TRUE(nat.IsModified());
    ASSERT_EQ(nat.SetParam(5, 10, &pat, &length), CFG_SUCCESS);  // unchanged
    EXPECT_EQ(g_log.tableChanges, 1);
}

// The virtual-office table stores a checked value itself; its row check
// comes before everything else.
TEST_F(TabConfClassTest, VirtualOfficeTableStoresCheckedValuesItself) {
    TabRegisterClassHooks(4181, &kTestHooks);
    CConfBlockCTI_VO vo;
    uint8_t kind = 2;
    uint32_t length = 1;
    EXPECT_EQ(vo.SetParam(4000, 99, &kind, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(vo.SetParam(0, 99, &kind, &length), CFG_INVALID_PARAM_ID);
    vo.ClearModified();
    g_log.validateAnswer = CFG_SET_WITH_CHANGES;
    EXPECT_EQ(vo.SetParam(3999, 4, &kind, &length), CFG_SET_WITH_CHANGES);
    EXPECT_EQ(vo.GetRow(3999)[26], 2);
    EXPECT_EQ(g_log.tableChanges, 1);
    EXPECT_TRUE(vo.IsModified());
}

TEST_F(TabConfClassTest, RowOperationsOfTheFrame) {
    TabRegisterClassHooks(4120, &kTestHooks);
    CConfBlockIKE_PSK keys;  // ordered, its domain inserts
    CConfBlockIPSEC_P policies;
    EXPECT_EQ(keys.InsertRow(3), CFG_SUCCESS);
    EXPECT_EQ(g_log.inserts, 1);
    EXPECT_EQ(keys.RemoveRow(3), CFG_INVALID_INDEX);  // no domain operation
    EXPECT_EQ(policies.InsertRow(0), CFG_INVALID_INDEX);

    // A class without its own delete answers 0 and keeps its rows.
    uint8_t used = 1;
    uint32_t length = 1;
    ASSERT_EQ(policies.SetParam(4, 1, &used, &length), CFG_SUCCESS);
    EXPECT_EQ(policies.DeleteAllRows(), CFG_SUCCESS);
    EXPECT_EQ(policies.GetRow(4)[0], 1);
    EXPECT_EQ(policies.SetRowDefaults(256), CFG_INVALID_INDEX);
    EXPECT_EQ(policies.AllocRow(256), CFG_INVALID_INDEX);
    EXPECT_EQ(policies.DeleteRow(256), CFG_INVALID_INDEX);
    EXPECT_FALSE(policies.RowUsesList(4, 1));

    // Reordering moves row pointers, never row contents.
    uint8_t* moving = keys.GetRow(0);
    uint8_t* second = keys.GetRow(1);
    EXPECT_TRUE(keys.MoveRowPointer(0, 5));
    EXPECT_EQ(keys.GetRow(5), moving);
    EXPECT_EQ(keys.GetRow(0), second);
    EXPECT_TRUE(keys.MoveRowPointer(5, 0));
    EXPECT_EQ(keys.GetRow(0), moving);
    EXPECT_FALSE(keys.MoveRowPointer(0, 255));
}

TEST_F(TabConfClassTest, SipTableWithoutGeneralBlockHas3000Rows) {
    EXPECT_EQ(TabSipCapacity(), 3000u);
    CConfBlockCTI_SIP_T sip;
    EXPECT_EQ(sip.GetCapacity(), 3000u);
    EXPECT_EQ(sip.GetBlockId(), 4159u);
}

TEST_F(TabConfClassTest, IdWithoutClassHasNoRows) {
    CTabConfClass none(4099);
    EXPECT_EQ(none.GetCapacity(), 0u);
    EXPECT_EQ(none.GetRow(0), nullptr);
    EXPECT_EQ(TabClassCreate(4099), nullptr);
    EXPECT_FALSE(TabRegisterClassHooks(4099, &kTestHooks));
}

}  // namespace

namespace {

// With the rows moved in blocks, a free row put in, a row taken out to the
// last used slot and a row moved anywhere (within a block, to the next one,
// across many, into and out of the shorter last block) stand where the plain
// pointer moves put them, every row in its slot; a search over the whole
// array sees the slots in order, and the moves go on from there.
TEST_F(TabConfClassTest, RowsMovedInBlocksMoveAsThePlainPointers) {
    CConfBlockIKE_PSK table;
    const uint32_t capacity = table.GetCapacity();
    ASSERT_GE(capacity, 64u);
    ASSERT_NE(capacity % 8, 0u);  // a shorter last block
    BlockMoveModel m(table, 12345);
    for (int step = 0; step < 1500; ++step) {
        if (step % 500 == 250) {
            uint8_t* const* rows = table.RowArray();
            for (uint32_t i = 0; i < capacity; ++i) ASSERT_EQ(rows[i], m.model[i]) << "step " << step << " slot " << i;
        }
        // Filled first, then to a few free rows, then anything anywhere.
        const uint32_t what = m.Next(100);
        if (step < 1000) {
            const bool put = m.used == 0 || (m.used < capacity && what < (step < 500 ? 70u : 97u));
            if (put) {
                ASSERT_TRUE(m.Put(m.Next(m.used + 1))) << "step " << step;
            } else {
                ASSERT_TRUE(m.Take(m.Next(m.used))) << "step " << step;
            }
        } else {
            const uint32_t from = m.Next(capacity);
            const uint32_t to = what < 30 ? std::min(capacity - 1, from + m.Next(9)) : m.Next(capacity);
            ASSERT_TRUE(what % 2 ? m.Move(from, to) : m.Move(to, from)) << "step " << step;
        }
        ASSERT_TRUE(m.Matches()) << "step " << step;
    }
    EXPECT_FALSE(table.MoveRowPointer(0, capacity));
    uint8_t* const* rows = table.RowArray();
    for (uint32_t i = 0; i < capacity; ++i) EXPECT_EQ(rows[i], m.model[i]) << i;
}

}  // namespace
