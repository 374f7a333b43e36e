// Background scripts: bg-sesnum and the available rows, the row checks, the
// script functions by file name and the rows after a load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "../convert/store_fixture.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "services/srv_service.h"

namespace {

// Checks the background-script table kTable against its owner resource 555, whose parameter 9 is
// the session count that decides how many leading rows are available. SetUp adds the resource,
// keeps its port index in port for the helpers, and requires the table to exist. The file-name
// functions see only available rows and compare names without case. PutRow writes a row image
// straight through TabSetRecord, past the checks, so tests can build rows the functions would
// refuse. The last test saves, restarts and reloads the store to show rows beyond the session
// count coming back cleared.
constexpr uint32_t kTable = 4183;

class Scripts : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(ResAdd(555, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(555, 1, &port), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kTable));
    }

    int SetSessions(uint8_t count)
    {
        // The session count is one byte wide.
        uint32_t length = 1;
        return PortSetParam(port, 9, &count, &length);
    }

    cScriptRow Row(uint32_t row)
    {
        cScriptRow r{};
        EXPECT_EQ(TabGetRecord(kTable, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }

    // Writes a row image as a file would hold it, past the checks.
    void PutRow(uint32_t row, uint8_t available, const char* file)
    {
        cScriptRow r{};
        r.available = available;
        r.startup = 1;
        std::snprintf(r.file, sizeof r.file, "%s", file);
        ASSERT_EQ(TabSetRecord(kTable, row, &r, sizeof r), CFG_SUCCESS);
    }

    uint16_t port = 0;
};

TEST_F(Scripts, NewTableHasFiveAvailableRows)
{
    for (uint32_t row = 0; row < 50; ++row) {
        // A new table has 50 rows with the first five available, matching the default count of 5
        // read below.
        EXPECT_EQ(Row(row).available, row < 5 ? 1 : 0) << row;
        EXPECT_EQ(Row(row).file[0], '\0');
    }
    uint8_t sessions = 0;
    uint32_t length = 1;
    ASSERT_EQ(PortGetParam(port, 9, &sessions, &length), CFG_SUCCESS);
    EXPECT_EQ(sessions, 5);
}

TEST_F(Scripts, SessionCountMarksTheRows)
{
    // 51 is refused; 50 is the largest count accepted, as FullTable shows.
    EXPECT_EQ(SetSessions(51), 15);
    for (uint32_t row = 0; row < 5; ++row)
        ASSERT_EQ(ScriptAdd(("s" + std::to_string(row) + ".lua").c_str()), CFG_SUCCESS);
    // Lowering the count to 2 resets rows 2 to 4: availability, startup and file name all clear,
    // while rows 0 and 1 keep theirs.
    EXPECT_EQ(SetSessions(2), CFG_SUCCESS);
    for (uint32_t row = 0; row < 5; ++row) {
        const cScriptRow r = Row(row);
        EXPECT_EQ(r.available, row < 2 ? 1 : 0) << row;
        EXPECT_EQ(r.startup, row < 2 ? 1 : 0) << row;
        EXPECT_EQ(r.file[0] != '\0', row < 2) << row;
    }
    // Raising the count back makes row 4 available again, but its file stays empty.
    EXPECT_EQ(SetSessions(5), CFG_SUCCESS);
    EXPECT_EQ(Row(4).available, 1);
    EXPECT_EQ(Row(4).file[0], '\0');
    // With a count of 0 no row is available, so ScriptAdd reports the table full.
    EXPECT_EQ(SetSessions(0), CFG_SUCCESS);
    for (uint32_t row = 0; row < 50; ++row)
        EXPECT_EQ(Row(row).available, 0);
    EXPECT_EQ(ScriptAdd("x.lua"), CFG_TABLE_FULL);
}

TEST_F(Scripts, FileNamesAreUniqueAmongAvailableRows)
{
    ASSERT_EQ(ScriptAdd("Main.lua"), CFG_SUCCESS);
    char field[33] = "MAIN.LUA";
    uint32_t length = sizeof field;
    // MAIN.LUA conflicts with Main.lua in row 0, and after the refusal the first four bytes of the
    // caller's buffer read zero.
    EXPECT_EQ(TabSetParam(kTable, 3, 3, field, &length), CFG_CONFLICTING_VALUE);
    uint32_t holder = 99;
    std::memcpy(&holder, field, sizeof holder);
    EXPECT_EQ(holder, 0u);
    EXPECT_EQ(ScriptAdd("main.LUA"), CFG_CONFLICTING_VALUE);
    std::snprintf(field, sizeof field, "a|b");
    // The | character puts a file name out of range.
    EXPECT_EQ(TabSetParam(kTable, 3, 3, field, &length), CFG_OUT_OF_RANGE);
    uint8_t flag = 2;
    length = 1;
    EXPECT_EQ(TabSetParam(kTable, 3, 2, &flag, &length), CFG_INVALID_VALUE);
}

TEST_F(Scripts, FunctionsByFileName)
{
    const std::string name33(33, 'a');
    // A null name is an invalid value, while empty and 33-character names are out of range.
    EXPECT_EQ(ScriptAdd(nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(ScriptAdd(""), CFG_OUT_OF_RANGE);
    EXPECT_EQ(ScriptAdd(name33.c_str()), CFG_OUT_OF_RANGE);
    ASSERT_EQ(ScriptAdd("one.lua"), CFG_SUCCESS);
    ASSERT_EQ(ScriptAdd("two.lua"), CFG_SUCCESS);
    uint32_t row = 99;
    // Find ignores case, returns 1 when a row is found and writes its index to row.
    EXPECT_EQ(ScriptFindByFile("TWO.lua", &row), 1);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(ScriptFindByFile("", &row), 0);
    EXPECT_EQ(ScriptFindByFile(nullptr, &row), 0);

    uint8_t startup = 9;
    EXPECT_EQ(ScriptGetStartup("one.lua", &startup), CFG_SUCCESS);
    EXPECT_EQ(startup, 1);
    EXPECT_EQ(ScriptDisable("one.lua"), CFG_SUCCESS);
    EXPECT_EQ(ScriptGetStartup("one.lua", &startup), CFG_SUCCESS);
    EXPECT_EQ(startup, 0);
    EXPECT_EQ(ScriptEnable("one.lua", false), CFG_SUCCESS);
    EXPECT_EQ(ScriptGetStartup("one.lua", &startup), CFG_SUCCESS);
    EXPECT_EQ(startup, 1);
    // Enabling an unknown name fails unless the second argument is true, which adds it in the next
    // free row, 2.
    EXPECT_EQ(ScriptEnable("three.lua", false), 59);
    EXPECT_EQ(ScriptEnable("three.lua", true), CFG_SUCCESS);
    EXPECT_EQ(ScriptFindByFile("three.lua", &row), 1);
    EXPECT_EQ(row, 2u);

    // Rename checks the new name like ScriptAdd does, case-blind conflicts included, and keeps the
    // row, 0.
    EXPECT_EQ(ScriptRename("one.lua", "TWO.LUA"), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(ScriptRename("one.lua", name33.c_str()), CFG_OUT_OF_RANGE);
    EXPECT_EQ(ScriptRename("one.lua", nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(ScriptRename("one.lua", "uno.lua"), CFG_SUCCESS);
    EXPECT_EQ(ScriptFindByFile("uno.lua", &row), 1);
    EXPECT_EQ(row, 0u);

    EXPECT_EQ(ScriptRemove("uno.lua"), CFG_SUCCESS);
    EXPECT_EQ(ScriptFindByFile("uno.lua", &row), 0);
    // Once removed, the name is missing, a second remove fails, and row 0's startup reads 0.
    EXPECT_EQ(ScriptRemove("uno.lua"), 59);
    EXPECT_EQ(Row(0).startup, 0);

    // A row that is not available is not found.
    PutRow(10, 0, "hidden.lua");
    EXPECT_EQ(ScriptFindByFile("hidden.lua", &row), 0);
}

TEST_F(Scripts, FullTable)
{
    ASSERT_EQ(SetSessions(50), CFG_SUCCESS);
    for (uint32_t i = 0; i < 50; ++i)
        ASSERT_EQ(ScriptAdd(("f" + std::to_string(i)).c_str()), CFG_SUCCESS) << i;
    // With a count of 50 every row takes a name, and the 51st add reports the table full.
    EXPECT_EQ(ScriptAdd("more"), CFG_TABLE_FULL);
}

TEST_F(Scripts, RowsFollowTheSessionCountAfterALoad)
{
    ASSERT_EQ(SetSessions(2), CFG_SUCCESS);
    PutRow(0, 1, "keep.lua");
    for (uint32_t row = 2; row <= 4; ++row)
        PutRow(row, 1, ("lost" + std::to_string(row) + ".lua").c_str());
    // Written by the engine alone: the save's judge refuses a file whose
    // load drops rows.
    const std::string path = Path("SCRIPTS.CFG");
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), 0);
    // Ending and restarting the engine gives an empty store, so only the file fills it.
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS);
    // Row 0 lies within the count of 2 and keeps its file, while rows 2 to 4 lie beyond it and
    // come back cleared.
    EXPECT_STREQ(Row(0).file, "keep.lua");
    EXPECT_EQ(Row(0).available, 1);
    for (uint32_t row = 2; row <= 4; ++row) {
        const cScriptRow r = Row(row);
        EXPECT_EQ(r.available, 0) << row;
        EXPECT_EQ(r.startup, 0) << row;
        EXPECT_EQ(r.file[0], '\0') << row;
    }
}

}  // namespace
