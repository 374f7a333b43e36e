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

// A table whose free rows are kept apart, beside the plain pointer model of
// its row array: rows put in and taken out move both; the used rows must
// stand as in the model, the free rows be the model's, in some order.
struct FreeRowModel {
    CTabConfClass& table;
    std::vector<uint8_t*> model;
    uint32_t used = 0;
    uint32_t seed;

    FreeRowModel(CTabConfClass& t, uint32_t firstSeed) : table(t), model(t.GetCapacity()), seed(firstSeed) {
        table.KeepFreeRowsApart(true);
        for (uint32_t i = 0; i < model.size(); ++i) model[i] = table.GetRow(i);
    }
    uint32_t Next(uint32_t bound) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % bound;
    }
    // A free row put in use at position to (which free row is the table's choice).
    ::testing::AssertionResult Put(uint32_t to) {
        if (!table.MoveRowPointer(used, to)) return ::testing::AssertionFailure() << "move refused";
        uint8_t* moving = table.GetRow(to);
        const auto at = std::find(model.begin() + used, model.end(), moving);
        if (at == model.end()) return ::testing::AssertionFailure() << "a row in use was taken";
        model.erase(at);
        model.insert(model.begin() + to, moving);
        ++used;
        return ::testing::AssertionSuccess();
    }
    // The row at from taken out of use.
    ::testing::AssertionResult Take(uint32_t from) {
        if (!table.MoveRowPointer(from, used - 1)) return ::testing::AssertionFailure() << "move refused";
        uint8_t* moving = model[from];
        model.erase(model.begin() + from);
        model.insert(model.begin() + (used - 1), moving);
        --used;
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult Matches() const {
        for (uint32_t i = 0; i < used; ++i)
            if (table.GetRow(i) != model[i]) return ::testing::AssertionFailure() << "slot " << i;
        std::vector<uint8_t*> freeRows, modelFree(model.begin() + used, model.end());
        for (uint32_t i = used; i < model.size(); ++i) freeRows.push_back(table.GetRow(i));
        std::sort(freeRows.begin(), freeRows.end());
        std::sort(modelFree.begin(), modelFree.end());
        if (freeRows != modelFree) return ::testing::AssertionFailure() << "other free rows";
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

// With the free rows kept apart, a free row put in and a row taken out to
// the last used slot stand where the plain pointer moves put them, the used
// rows in their order; the free rows stay the same rows, in some order; a
// search over the whole array sees the slots in order again.
TEST_F(TabConfClassTest, FreeRowsKeptApartMoveAsThePlainPointers) {
    CConfBlockIKE_PSK table;
    ASSERT_GE(table.GetCapacity(), 64u);
    FreeRowModel m(table, 12345);
    for (int step = 0; step < 600; ++step) {
        if (step == 300) {
            ASSERT_EQ(table.RowArray()[0], m.model[0]);  // in slot order, then kept apart again
        }
        // Mostly near the last change, sometimes anywhere, more puts than takes early on.
        const bool put = m.used == 0 || (m.used < m.model.size() && m.Next(100) < (step < 300 ? 70u : 40u));
        if (put) {
            ASSERT_TRUE(m.Put(m.Next(m.used + 1))) << "step " << step;
        } else {
            ASSERT_TRUE(m.Take(m.Next(m.used))) << "step " << step;
        }
        ASSERT_TRUE(m.Matches()) << "step " << step;
    }
    // In slot order for a search in place; the contents stay where they are.
    uint8_t* const* rows = table.RowArray();
    for (uint32_t i = 0; i < m.used; ++i) EXPECT_EQ(rows[i], m.model[i]) << i;
    for (uint32_t i = 0; i < table.GetCapacity(); ++i) EXPECT_EQ(rows[i], table.GetRow(i)) << i;
}

// The same in a nearly full table, where the few free rows travel far
// between changes anywhere in the table.
TEST_F(TabConfClassTest, FewFreeRowsKeptApartMoveAsThePlainPointers) {
    CConfBlockIKE_PSK table;
    const uint32_t capacity = table.GetCapacity();
    ASSERT_GE(capacity, 64u);
    FreeRowModel m(table, 777);
    for (int step = 0; step < 1200; ++step) {
        // Filled to a few free rows first, then puts and takes anywhere.
        const bool put = m.used < capacity - 3 ? step < 1000 : m.used < capacity && m.Next(2) == 0;
        if (put) {
            ASSERT_TRUE(m.Put(m.Next(m.used + 1))) << "step " << step;
        } else if (m.used > 0) {
            ASSERT_TRUE(m.Take(m.Next(m.used))) << "step " << step;
        }
        ASSERT_TRUE(m.Matches()) << "step " << step;
    }
    uint8_t* const* rows = table.RowArray();
    for (uint32_t i = 0; i < capacity; ++i) EXPECT_EQ(rows[i], table.GetRow(i)) << i;
}

}  // namespace
