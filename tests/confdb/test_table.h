// A table class for the store's tests: rows of a small record whose first
// byte tells presence, with a value check and row hooks that a test steers.
#pragma once

#include <new>

#include "confdb/param_desc.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"

#pragma pack(push, 1)
struct TestRow {
    uint8_t used;
    uint16_t key;
    uint32_t wide;
    uint8_t text[8];
};
#pragma pack(pop)
static_assert(sizeof(TestRow) == 15);

inline constexpr CConfParamDesc kTestRowParams[] = {
    CONF_PARAM(1, TestRow, used, ""),
    CONF_PARAM(2, TestRow, key, ""),
    CONF_PARAM(3, TestRow, wide, ""),
    CONF_PARAM(4, TestRow, text, ""),
};

// A row whose presence is a 16-bit key.
#pragma pack(push, 1)
struct KeyedRow {
    uint16_t key;
    uint8_t rest[13];
};
#pragma pack(pop)

inline constexpr CConfParamDesc kKeyedRowParams[] = {
    CONF_PARAM(1, KeyedRow, key, ""),
    CONF_PARAM(2, KeyedRow, rest, ""),
};

// What the test tables do beyond the base; shared by all of them.
struct TestTableHooks {
    CfgError refuseCode = CFG_INVALID_VALUE;  // answer for a wide value of 0xEE
    uint32_t listRowEvery = 0;                // RowUsesList holds for rows divisible by it
    uint32_t afterLoads = 0;
    uint32_t deleteAllCalls = 0;
};
inline TestTableHooks g_testHooks;

template <uint32_t Id, uint32_t Capacity, const CConfParamDesc* Params = kTestRowParams, uint32_t ParamCount = 4>
class TestTable : public CTabConfBlock {
public:
    TestTable() : CTabConfBlock(Id, Params, ParamCount, m_rowArray, Capacity) { AllocAllRows(); }

    CfgError AllocRow(uint32_t row) override { return AllocRowBuffer(row); }
    CfgError ValidateParam(uint32_t, uint16_t paramId, void* data, uint32_t* length) override {
        if (paramId == 3 && *length >= 1 && static_cast<const uint8_t*>(data)[0] == 0xEE) return g_testHooks.refuseCode;
        return CFG_SUCCESS;
    }
    bool RowUsesList(uint32_t row, uint32_t listId) override {
        return listId != 0 && g_testHooks.listRowEvery != 0 && row % g_testHooks.listRowEvery == 0;
    }
    CfgError AfterLoad() override {
        ++g_testHooks.afterLoads;
        return CFG_SUCCESS;
    }
    CfgError DeleteAllRows() override {
        ++g_testHooks.deleteAllCalls;
        return CFG_SUCCESS;
    }

    static CTabConfBlock* Make(uint32_t) { return new (std::nothrow) TestTable(); }

private:
    uint8_t* m_rowArray[Capacity] = {};
};

template <uint32_t Id, uint32_t Capacity, const CConfParamDesc* Params = kTestRowParams, uint32_t ParamCount = 4>
void RegisterTestTable() {
    TabRegisterClass(Id, &TestTable<Id, Capacity, Params, ParamCount>::Make);
}
