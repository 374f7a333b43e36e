// SAVE CONF, SAVE CONF TEST, SAVE CONF BACKUP, SAVE CONF PREFERENCES and CONF
// RELOAD over a factory configuration and real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "answering.h"
#include "cli/session_driver.h"
#include "common/os/file.h"
#include "confdb/file/cfg_file.h"
#include "confdb/general/general_blocks.h"
#include "confdb/tab_manager.h"
#include "confdb/tab_conf_block.h"
#include "confdb/load/cfg_load.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/rows_users.h"
#include "convert/validation_phases.h"
#include "store_fixture.h"

namespace {

// Set by a test: the device phase reports one error per validation.
bool g_deviceError = false;

std::vector<std::string> Outputs(const std::vector<CliPass>& passes)
{
    std::vector<std::string> texts;
    for (const CliPass& p : passes) {
        if (!p.output.empty())
            texts.push_back(p.output);
    }
    return texts;
}

// The answer to a question: the typed line and the passes after it.
std::vector<std::string> Answer(CliDriver& d, const std::string& command, const std::string& answer)
{
    const std::vector<CliPass> asked = Loop(d, command);
    EXPECT_EQ(asked.back().result, CLI_RESULT_REQUEST) << command;
    return Outputs(Loop(d, answer));
}

const std::string kStart = "\r\n\r\nVALIDATION IN PROGRESS...\r\n";
const std::string kSuccess = "VALIDATION SUCCESSFULLY EXECUTED\r\n\r\n";
const std::string kBusy = "SERVICE IS TEMPORARY BUSY, PLEASE TRY LATER\r\n";

using Saves = ValidatedFactoryStore;

TEST_F(Saves, SaveConfValidatesThenWritesStateOne)
{
    CliDriver d(CLI_ADMIN);
    const std::vector<std::string> texts = Outputs(Loop(d, "SAVE CONF"));
    EXPECT_EQ(texts, (std::vector<std::string>{kStart, kSuccess, "SAVE EXECUTED\r\n"}));
    EXPECT_EQ(FileState(ConCfgFileName), kCfgStateSaved);
    EXPECT_FALSE(CfgIsModified());
}

TEST_F(Saves, SaveTestWritesStateThree)
{
    CliDriver d(CLI_ADMIN);
    for (const char* line : {"SAVE CONF TEST", "CONF SAVE TEST"}) {
        const std::vector<std::string> texts = Outputs(Loop(d, line));
        EXPECT_EQ(texts, (std::vector<std::string>{kStart, kSuccess, "SAVE TEST EXECUTED\r\n"})) << line;
        EXPECT_EQ(FileState(ConCfgFileName), kCfgStateSavedForTest) << line;
    }
}

TEST_F(Saves, FailedWriteNamesTheFileAndTheHostError)
{
    ConCopyText(ConCfgFileName, sizeof(ConCfgFileName), Path("missing/X.CFG").c_str());
    CliDriver d(CLI_ADMIN);
    const std::vector<std::string> texts = Outputs(Loop(d, "SAVE CONF"));
    ASSERT_EQ(texts.size(), 3u);
    const int error = CfgGetLastFileErrno();
    ASSERT_NE(error, 0);
    EXPECT_EQ(texts[2], "\r\n\r\nERROR SAVING '" + Path("missing/X.CFG") + "' : [" + std::to_string(error) +
                            "] - " + FileErrnoText(error) + " -\r\n");
    EXPECT_FALSE(std::filesystem::exists(Path("missing")));
}

// A store whose file the load would refuse (Http-1's port block gone) is
// not saved: the answer names the record as the start-up would, and the file
// stays as it was.
TEST_F(Saves, SaveOfAFileTheLoadRefusesNamesTheBlockAndKeepsTheFile)
{
    CliDriver d(CLI_ADMIN);
    Loop(d, "SAVE CONF");
    const std::vector<uint8_t> before = ReadAll(ConCfgFileName);
    uint16_t port = 0;
    ASSERT_EQ(ResGetPortIndex(ResTypeByName("Http"), 1, &port), CFG_SUCCESS);
    ASSERT_EQ(PortDeleteWithTables(port), CFG_SUCCESS);
    for (const char* line : {"SAVE CONF", "SAVE CONF TEST"}) {
        const std::vector<std::string> texts = Outputs(Loop(d, line));
        ASSERT_FALSE(texts.empty()) << line;
        EXPECT_EQ(texts.back(), "\r\n\r\nERROR SAVING '" + std::string(ConCfgFileName) +
                                    "' : [6] - Invalid configuration block type or bad block format. -\r\n"
                                    "       Block: 0287 - Http\r\n")
            << line;
        EXPECT_EQ(ReadAll(ConCfgFileName), before) << line;
    }
}

TEST_F(Saves, BusyFileEngineRefusesSaves)
{
    CliDriver d(CLI_ADMIN);
    ASSERT_EQ(CfgFileLock(), CFGFILE_SUCCESS);
    EXPECT_EQ(Outputs(Loop(d, "SAVE CONF")).back(), kBusy);
    EXPECT_EQ(Outputs(Loop(d, "SAVE CONF PREFERENCES")), (std::vector<std::string>{kBusy}));
    EXPECT_EQ(Answer(d, "SAVE CONF BACKUP", "Y"),
              (std::vector<std::string>{"\r\n\r\nPROCEEDING WITH SAVE BACKUP...", kBusy}));
    CfgFileUnlock();
    EXPECT_EQ(FileState(ConCfgFileName), -1);
}

TEST_F(Saves, BackupCopiesTheSavedFileOnYes)
{
    CliDriver d(CLI_ADMIN);
    Loop(d, "SAVE CONF");
    EXPECT_EQ(Answer(d, "SAVE CONF BACKUP", "n"),
              (std::vector<std::string>{"\r\n\r\nSAVE BACKUP NOT EXECUTED \r\n"}));
    EXPECT_FALSE(std::filesystem::exists(ConBackupFileName));
    EXPECT_EQ(Answer(d, "SAVE CONF BACKUP", "yes"),
              (std::vector<std::string>{"\r\n\r\nPROCEEDING WITH SAVE BACKUP...", "\r\nSAVE BACKUP EXECUTED \r\n"}));
    EXPECT_EQ(FileState(ConBackupFileName), kCfgStateOk);
}

TEST_F(Saves, BackupWithoutASavedFileNamesTheBackup)
{
    CliDriver d(CLI_ADMIN);
    const std::vector<std::string> texts = Answer(d, "SAVE CONF BACKUP", "Y");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].rfind("\r\n\r\nERROR SAVING '" + std::string(ConBackupFileName) + "' : [", 0), 0u)
        << texts[1];
}

TEST_F(Saves, PreferencesRewriteTheSavedFile)
{
    CliDriver d(CLI_ADMIN);
    Loop(d, "SAVE CONF TEST");
    EXPECT_EQ(Outputs(Loop(d, "SAVE CONF PREFERENCES")),
              (std::vector<std::string>{"\r\n\r\nSAVE PREFERENCES EXECUTED\r\n"}));
    EXPECT_EQ(FileState(ConCfgFileName), kCfgStateSaved);
}

TEST_F(Saves, AFailedValidationWritesNothing)
{
    const std::string error = "ERROR: RES:Ip-1 Invalid \"LOWPO\" = 5 type\r\n";
    const std::string failed = "VALIDATION FAILED\r\n\r\n";
    g_deviceError = true;
    CliDriver d(CLI_ADMIN);
    EXPECT_EQ(Outputs(Loop(d, "SAVE CONF")),
              (std::vector<std::string>{kStart, error, failed + "SAVE NOT EXECUTED\r\n"}));
    EXPECT_EQ(Outputs(Loop(d, "SAVE CONF TEST")),
              (std::vector<std::string>{kStart, error, failed + "SAVE TEST NOT EXECUTED\r\n"}));
    EXPECT_EQ(Outputs(Loop(d, "VALIDATE")), (std::vector<std::string>{kStart, error, failed}));
    g_deviceError = false;
    EXPECT_FALSE(std::filesystem::exists(ConCfgFileName));
}

const std::string kProceeding = "\r\n\r\nPROCEEDING WITH CONFIGURATION RELOADING...";

TEST_F(Saves, ReloadReplacesTheConfigurationInMemory)
{
    CliDriver d(CLI_ADMIN);
    Loop(d, "SAVE CONF");
    ASSERT_TRUE(ResExists(577, 999));
    ASSERT_EQ(ResRemove(577, 999), CFG_SUCCESS);
    EXPECT_EQ(Answer(d, "CONF RELOAD", "YES"),
              (std::vector<std::string>{kProceeding, "\r\n\r\nCOMMAND EXECUTED \r\n"}));
    EXPECT_TRUE(ResExists(577, 999));
    EXPECT_FALSE(CfgIsModified());
}

TEST_F(Saves, ReloadOfATestFileIsRefusedAndMemoryStays)
{
    CliDriver d(CLI_ADMIN);
    Loop(d, "SAVE CONF TEST");
    ASSERT_EQ(ResRemove(577, 999), CFG_SUCCESS);
    const std::string name = "\"" + std::string(ConCfgFileName) + "\"";
    EXPECT_EQ(Answer(d, "CONF RELOAD " + name, "y"),
              (std::vector<std::string>{kProceeding,
                                        "\r\n\r\nCOMMAND FAIL\r\nERROR: [23] - Invalid file state. -\r\n"}));
    EXPECT_FALSE(ResExists(577, 999));
    EXPECT_TRUE(CfgIsInitialized());
}

TEST_F(Saves, ReloadOfAMissingFileSaysSo)
{
    CliDriver d(CLI_ADMIN);
    EXPECT_EQ(Answer(d, "CONF RELOAD " + Path("NONE.CFG"), "Y"),
              (std::vector<std::string>{
                  kProceeding,
                  "\r\n\r\nCOMMAND FAIL\r\nERROR: [1] - File not found or error opening configuration file. -\r\n"}));
    EXPECT_TRUE(ResExists(577, 999));
}

// A store reached by commands, from the factory configuration or from a
// file the start-up loads, the last command's answer, and what the next
// start must find in the file the run leaves.
struct ReachedSave {
    const char* name;
    std::vector<std::string> lines;
    std::string answer;  // the end of the last line's output
    uint32_t userCapacity;
    std::vector<std::string> shown = {};  // rows the next start shows (Shown)
    const char* startFile = nullptr;      // of the commands' fuzz corpus; none: the factory
};

void PrintTo(const ReachedSave& c, std::ostream* os) { *os << c.name; }

const std::string kPreferencesSaved = "\r\n\r\nSAVE PREFERENCES EXECUTED\r\n";
const std::string kSaved = "SAVE EXECUTED\r\n";

ReachedSave Removal(const char* name, const char* resource)
{
    return {name, {"SAVE CONF", std::string("C RES:") + resource, "SAVE CONF PREFERENCES"}, kPreferencesSaved, 1000};
}

// The factory's item table (4,000 items) full but for two: a list of 3,994
// beside the factory's own four. Three numbers follow; the last one finds no
// item left for the generated list of its table.
std::vector<std::string> NumbersOnAFullItemTable(const char* resource, const char* add)
{
    std::vector<std::string> lines = {std::string("A RES:") + resource, "LIST CREATE full IN"};
    for (int item = 0; item < 3994;) {
        std::string line = "A LIST:full";
        for (int k = 0; k < 50 && item < 3994; ++k, ++item)
            line += " " + std::to_string(70000000 + item);
        lines.push_back(line);
    }
    for (const char* number : {"701", "702", "703"})
        lines.push_back(add + std::string(number));
    lines.push_back("SAVE CONF");
    return lines;
}

const ReachedSave kReachedSaves[] = {
    Removal("Nat", "Nat"),
    Removal("Alarm", "Alarm"),
    Removal("Iprtr", "Iprtr"),
    Removal("CtiSys", "CtiSys"),
    Removal("DUd", "DUd"),
    Removal("Dhcp", "Dhcp"),
    Removal("Dns", "Dns"),
    Removal("Http", "Http"),
    // The start-up needs the control port: the save keeps the file that has it.
    {"controlPortDeleted",
     {"SAVE CONF", "C RES:Cp", "SAVE CONF"},
     "' : [6] - Invalid configuration block type or bad block format. -\r\n       Block: 0221 - Cp\r\n",
     1000},
    {"maxusersLoweredAfterItsTablesWereMade",
     {"S G maxusers:5000", "SAVE CONF", "CONF RELOAD", "S G maxusers:2000", "SAVE CONF"},
     kSaved,
     2000},
    // The quick save keeps section 1, and with it the setting, as on disk.
    {"maxusersLoweredThenPreferencesSaved",
     {"S G maxusers:5000", "SAVE CONF", "CONF RELOAD", "S G maxusers:2000", "SAVE CONF PREFERENCES"},
     kPreferencesSaved,
     5000},
    {"maxusersLoweredAndRaisedAgain",
     {"S G maxusers:5000", "SAVE CONF", "CONF RELOAD", "S G maxusers:2000", "S G maxusers:3000", "SAVE CONF"},
     kSaved,
     3000},
    {"maxsipnumbersLoweredAfterItsTableWasMade",
     {"A RES:CtiSip", "S G maxsipnumbers:9000", "SAVE CONF", "CONF RELOAD", "S G maxsipnumbers:4000", "SAVE CONF"},
     kSaved,
     1000},
    {"listitemsLoweredAfterItsTableWasMade",
     {"A LIST:lst IN", "F LIST:lst 1111 2222 3333", "S G listitems:20000", "SAVE CONF", "CONF RELOAD",
      "S G listitems:9000", "SAVE CONF"},
     kSaved,
     1000},
    // The generated number lists hold what the item table had room for; the
    // next start builds them again from the numbers, which are all saved.
    {"iaxNumbersBeyondAFullItemTable",
     NumbersOnAFullItemTable("CtiIax", "A IAX NUM NUMx:"),
     kSaved,
     1000,
     {"4158 701", "4158 702", "4158 703"}},
    {"sipNumbersBeyondAFullItemTable",
     NumbersOnAFullItemTable("CtiSip", "A SIP NUM NUMx:"),
     kSaved,
     1000,
     {"4159 701", "4159 702", "4159 703"}},
    // A file the start-up takes, saved as it was loaded: user rows whose used
    // byte is neither 0 nor 1 are free rows, whatever id they hold.
    {"fileWithRowsNeitherUsedNorFree",
     {"SAVE CONF"},
     kSaved,
     1000,
     {"4104 1 admin", "4104 2 guest", "4104 3 super"},
     "user-rows-neither-used-nor-free"},
    // Users in use with id 0 (no preference row can have it) and one name
    // are taken by the start-up: saved as loaded, then after a change, they
    // come back as they were.
    {"fileWithUsersOfIdZeroNamedAlike",
     {"SAVE CONF", "A USER:newbie", "SAVE CONF"},
     kSaved,
     1000,
     {"4104 0 \x01", "4104 1 admin", "4104 2 guest", "4104 3 super"},
     "users-of-id-0-named-alike"},
};

// What a start shows of the users and the IAX and SIP numbers: "table id
// name" for each user, "table digits" for each number.
std::vector<std::string> Shown()
{
    std::vector<std::string> rows;
    if (CTabConfBlock* users = TabGet(4104)) {
        for (uint32_t row = 0; row < users->GetCapacity(); ++row) {
            const auto* user = reinterpret_cast<const cUserRecord*>(users->GetRow(row));
            if (user && users->IsRowUsed(row))
                rows.push_back("4104 " + std::to_string(user->id) + " " +
                               std::string(user->user, strnlen(user->user, sizeof user->user)));
        }
    }
    for (uint32_t table : {4158u, 4159u}) {
        CTabConfBlock* numbers = TabGet(table);
        for (uint32_t row = 0; numbers && row < numbers->GetCapacity(); ++row) {
            const auto* number = reinterpret_cast<const cCdiUserRow*>(numbers->GetRow(row));
            if (number && numbers->IsRowUsed(row))
                rows.push_back(std::to_string(table) + " " +
                               std::string(number->number.digits,
                                           strnlen(number->number.digits, sizeof number->number.digits)));
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

class SaveReached : public ValidatedFactoryStore, public ::testing::WithParamInterface<ReachedSave> {};

// Each save answers as the row says, and the file it leaves is taken by the
// start-up's load with every user and preference row and every number.
TEST_P(SaveReached, TheNextStartTakesTheFile)
{
    const ReachedSave& c = GetParam();
    if (c.startFile) {
        std::filesystem::copy_file(std::string(ZVK_COMMANDS_CORPUS) + "/" + c.startFile, ConCfgFileName);
        std::filesystem::permissions(ConCfgFileName, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgLoad(ConCfgFileName), CFG_SUCCESS) << "block " << CfgGetMissingBlock();
        for (uint32_t step = 0; ChkValidateStep(nullptr, nullptr, step, true) == CHK_CONTINUE; ++step) {
        }
    }
    CliDriver d(CLI_SUPER);
    std::string last;
    for (size_t i = 0; i < c.lines.size(); ++i) {
        last = RunAnsweringYes(d, c.lines[i]);
        if (i + 1 < c.lines.size())
            ASSERT_EQ(last.find("ERROR"), std::string::npos) << c.lines[i] << last;
    }
    ASSERT_GE(last.size(), c.answer.size()) << last;
    EXPECT_EQ(last.substr(last.size() - c.answer.size()), c.answer) << last;
    const uint32_t users = TabRowCount(4104), prefs = TabRowCount(4105);
    const std::vector<std::string> shown = Shown();
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(ConCfgFileName), CFG_SUCCESS) << "block " << CfgGetMissingBlock();
    uint16_t port = 0;
    EXPECT_TRUE(CfgControlPort(&port));
    EXPECT_EQ(TabRowCount(4104), users);
    EXPECT_EQ(TabRowCount(4105), prefs);
    const std::vector<std::string> next = Shown();
    EXPECT_EQ(next, shown);
    for (const std::string& row : c.shown)
        EXPECT_NE(std::find(next.begin(), next.end(), row), next.end()) << row;
    EXPECT_EQ(TabGet(4104)->GetCapacity(), c.userCapacity);
    EXPECT_EQ(CfgJudgeFile(ConCfgFileName), CFGFILE_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Reached, SaveReached, ::testing::ValuesIn(kReachedSaves),
                         [](const ::testing::TestParamInfo<ReachedSave>& info) { return info.param.name; });

// Lowering maxusers is refused while a user could not stay where it is in
// tables made with the smaller capacity: its row, its preferences row, or an
// id above it. Nothing changes then.
TEST_F(Saves, MaxusersStaysWhileAUserWouldNotFitTheSmallerTables)
{
    CliDriver d(CLI_SUPER);
    RunAnsweringYes(d, "S G maxusers:3000");
    RunAnsweringYes(d, "SAVE CONF");
    RunAnsweringYes(d, "CONF RELOAD");
    ASSERT_EQ(TabGet(4104)->GetCapacity(), 3000u);
    char name[16];
    for (int i = 0; TabRowCount(4104) < 2001; ++i) {
        std::snprintf(name, sizeof name, "u%04d", i);
        ASSERT_EQ(RunAnsweringYes(d, std::string("A USER:") + name), "\r\n\r\nCOMMAND EXECUTED \r\n") << name;
    }
    const std::string refused =
        "\r\n\r\nINVALID VALUE 'maxusers:2000', IT IS LOWER THAN CURRENTLY CONFIGURED USERS.\r\n";
    EXPECT_EQ(RunAnsweringYes(d, "S G maxusers:2000"), refused);  // 2001 users
    // 2000 users, but the last one added holds id 2001.
    RunAnsweringYes(d, "C USER:u0000");
    ASSERT_EQ(TabRowCount(4104), 2000u);
    EXPECT_EQ(RunAnsweringYes(d, "S G maxusers:2000"), refused);
    CCxGenRecord g{};
    ASSERT_EQ(SysGetRecord(kSysGeneralBlock, &g, sizeof g), CFG_SUCCESS);
    EXPECT_EQ(+g.maxUsers, 3);
    // Without that user the change is taken, and the saved file loads.
    RunAnsweringYes(d, std::string("C USER:") + name);
    EXPECT_EQ(RunAnsweringYes(d, "S G maxusers:2000"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    const std::string saved = RunAnsweringYes(d, "SAVE CONF");
    EXPECT_EQ(saved.substr(saved.size() - kSaved.size()), kSaved) << saved;
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(ConCfgFileName), CFG_SUCCESS) << "block " << CfgGetMissingBlock();
    EXPECT_EQ(TabRowCount(4104), 1999u);
}

// ---- A table filled beyond the capacity its lowered setting gives ----

// The file on disk as bytes.
std::string FileBytes(const char* path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path, "rb")) {
        char piece[65536];
        for (size_t n; (n = std::fread(piece, 1, sizeof piece, f)) != 0;)
            bytes.append(piece, n);
        std::fclose(f);
    }
    return bytes;
}

std::vector<std::string> SipNumbersBeyond()
{
    // 3,001 numbers: one more than a table of maxsipnumbers:3000 holds.
    std::vector<std::string> lines;
    for (int i = 0; i < 3001; ++i)
        lines.push_back("A SIP NUM NUMx:" + std::to_string(50000000 + i));
    return lines;
}

std::vector<std::string> UsersBeyond()
{
    // 1,100 users: more than a table of maxusers:1000 holds.
    std::vector<std::string> lines;
    char name[16];
    for (int i = 1; i <= 1100; ++i) {
        std::snprintf(name, sizeof name, "u%d", i);
        lines.push_back(std::string("A USER:") + name);
    }
    return lines;
}

std::vector<std::string> UserIdsBeyond()
{
    // The 1,100 users, then the first 200 of them deleted: fewer users than
    // a table of maxusers:1000 holds, the last ones with ids above 1000.
    std::vector<std::string> lines = UsersBeyond();
    char name[16];
    for (int i = 1; i <= 200; ++i) {
        std::snprintf(name, sizeof name, "u%d", i);
        lines.push_back(std::string("C USER:") + name);
    }
    return lines;
}

std::vector<std::string> ListItemsBeyond()
{
    // 4,001 items in lists of 500: one more than listitems:4000 holds.
    std::vector<std::string> lines;
    for (int list = 0, item = 0; item < 4001; ++list) {
        const std::string name = "l" + std::to_string(list);
        lines.push_back("LIST CREATE " + name + " IN");
        for (int line = 0; line < 10 && item < 4001; ++line) {
            std::string add = "A LIST:" + name;
            for (int k = 0; k < 50 && item < 4001; ++k, ++item)
                add += " " + std::to_string(70000000 + item);
            lines.push_back(add);
        }
    }
    return lines;
}

// A setting lowered after its table was made, rows added beyond the capacity
// the next start makes the table with, then one way of saving.
struct LoweredFill {
    const char* name;
    std::vector<std::string> setup;  // ends with the lowered setting
    std::vector<std::string> (*fill)();
    const char* save;
    std::string answer;  // the end of the save's answer
};

void PrintTo(const LoweredFill& c, std::ostream* os) { *os << c.name; }

const std::string kRefusedFor = "' : [6] - Invalid configuration block type or bad block format. -\r\n       Block: ";
const std::string kBackupSaved = "\r\nSAVE BACKUP EXECUTED \r\n";
const std::vector<std::string> kSipLowered = {"A RES:CtiSip", "S G maxsipnumbers:4000", "SAVE CONF", "CONF RELOAD",
                                              "S G maxsipnumbers:3000"};
const std::vector<std::string> kUsersLowered = {"S G maxusers:2000", "SAVE CONF", "CONF RELOAD",
                                                "S G maxusers:1000"};
const std::vector<std::string> kItemsLowered = {"S G listitems:9000", "SAVE CONF", "CONF RELOAD",
                                                "S G listitems:4000"};

const LoweredFill kLoweredFills[] = {
    {"sipSaveConf", kSipLowered, SipNumbersBeyond, "SAVE CONF", kRefusedFor + "103F - CTISIP\r\n"},
    {"sipSaveTest", kSipLowered, SipNumbersBeyond, "SAVE CONF TEST", kRefusedFor + "103F - CTISIP\r\n"},
    {"sipSaveBackup", kSipLowered, SipNumbersBeyond, "SAVE CONF BACKUP", kBackupSaved},
    {"sipExitYes", kSipLowered, SipNumbersBeyond, "EXIT", kRefusedFor + "103F - CTISIP\r\n"},
    {"userIdsSaveConf", kUsersLowered, UserIdsBeyond, "SAVE CONF", kRefusedFor + "1008 - Users\r\n"},
    {"userIdsSaveTest", kUsersLowered, UserIdsBeyond, "SAVE CONF TEST", kRefusedFor + "1008 - Users\r\n"},
    {"userIdsSaveBackup", kUsersLowered, UserIdsBeyond, "SAVE CONF BACKUP", kBackupSaved},
    {"userIdsExitYes", kUsersLowered, UserIdsBeyond, "EXIT", kRefusedFor + "1008 - Users\r\n"},
    // Users lose rows first as the start-up meets the tables.
    {"usersSaveConf", kUsersLowered, UsersBeyond, "SAVE CONF", kRefusedFor + "1008 - Users\r\n"},
    {"listItemsSaveConf", kItemsLowered, ListItemsBeyond, "SAVE CONF", kRefusedFor + "1003 - ZVKLIST\r\n"},
};

class SaveAfterLoweredSetting : public ValidatedFactoryStore, public ::testing::WithParamInterface<LoweredFill> {};

// A save that would leave a file whose next start loses or strands rows is
// refused, naming the table, and the file on disk stays the one saved before,
// which loads with every row it had; the backup copies that file.
TEST_P(SaveAfterLoweredSetting, NothingIsLostInSilence)
{
    const LoweredFill& c = GetParam();
    CliDriver d(CLI_SUPER);
    for (const std::string& line : c.setup)
        RunAnsweringYes(d, line);
    const std::string before = FileBytes(ConCfgFileName);
    const uint32_t users = TabRowCount(4104), sip = TabRowCount(4159);
    for (const std::string& line : c.fill())
        ASSERT_EQ(RunAnsweringYes(d, line).find("ERROR"), std::string::npos) << line;
    const std::string answer = RunAnsweringYes(d, c.save);
    ASSERT_GE(answer.size(), c.answer.size()) << answer;
    EXPECT_EQ(answer.substr(answer.size() - c.answer.size()), c.answer) << answer;
    EXPECT_EQ(FileBytes(ConCfgFileName), before);
    for (const char* path : {ConCfgFileName, ConBackupFileName}) {
        if (path == ConBackupFileName && c.answer != kBackupSaved)
            continue;
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgLoad(path), CFG_SUCCESS) << path;
        EXPECT_EQ(TabRowCount(4104), users) << path;
        EXPECT_EQ(TabRowCount(4159), sip) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Lowered, SaveAfterLoweredSetting, ::testing::ValuesIn(kLoweredFills),
                         [](const ::testing::TestParamInfo<LoweredFill>& info) { return info.param.name; });

// The judge of a file the store did not write: every user the store holds
// must come back by id and name, whatever else the file holds.
struct WrittenApart {
    const char* name;
    std::vector<std::string> written;  // the users of the file
    std::vector<std::string> held;     // the users of the store when judged
    bool takes;
};

const WrittenApart kWrittenApart[] = {
    {"AllBack", {"alpha", "bravo"}, {"alpha", "bravo"}, true},
    {"OneMoreInTheFile", {"alpha", "bravo", "charlie"}, {"alpha", "bravo"}, true},
    {"AsManyButOneOther", {"alpha", "xray"}, {"alpha", "bravo"}, false},
    {"OneMoreButOneMissing", {"alpha", "xray", "charlie"}, {"alpha", "bravo"}, false},
};

class JudgeOfAFileWrittenApart : public ValidatedFactoryStore,
                                 public ::testing::WithParamInterface<WrittenApart> {};

TEST_P(JudgeOfAFileWrittenApart, TakesItOnlyWithEveryUserHeld)
{
    const WrittenApart& c = GetParam();
    CliDriver d(CLI_SUPER);
    for (const std::string& user : c.written)
        ASSERT_EQ(RunAnsweringYes(d, "A USER:" + user).find("ERROR"), std::string::npos) << user;
    const std::string path = Path("APART.CFG");
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
    for (const std::string& user : c.written)
        if (std::find(c.held.begin(), c.held.end(), user) == c.held.end())
            RunAnsweringYes(d, "C USER:" + user);
    for (const std::string& user : c.held)
        if (std::find(c.written.begin(), c.written.end(), user) == c.written.end())
            RunAnsweringYes(d, "A USER:" + user);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const int verdict = CfgJudgeOpenFile(fd);
    ::close(fd);
    if (c.takes) {
        EXPECT_EQ(verdict, CFGFILE_SUCCESS);
    } else {
        EXPECT_EQ(verdict, CFGFILE_BAD_BLOCK_TYPE);
        EXPECT_EQ(CfgFileFailedBlockId(), 0x1008);
    }
}

INSTANTIATE_TEST_SUITE_P(Users, JudgeOfAFileWrittenApart, ::testing::ValuesIn(kWrittenApart),
                         [](const ::testing::TestParamInfo<WrittenApart>& info) { return info.param.name; });

// A user in use whose id no preference row can have (0, or beyond the
// table's capacity of 1,000), in a file the start-up takes as it is: SAVE
// CONF writes him, and the next start gives him back with that id.
class UserOfAnIdOutOfRange : public ValidatedFactoryStore, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(UserOfAnIdOutOfRange, IsSavedAsLoaded)
{
    {
        CliDriver d(CLI_SUPER);
        ASSERT_EQ(RunAnsweringYes(d, "A USER:stray").find("ERROR"), std::string::npos);
    }
    CTabConfBlock* users = TabGet(4104);
    for (uint32_t row = 0; row < users->GetCapacity(); ++row)
        if (auto* user = reinterpret_cast<cUserRecord*>(users->GetRow(row)); std::strcmp(user->user, "stray") == 0)
            user->id = GetParam();
    ASSERT_EQ(CfgFileSave(ConCfgFileName, kCfgStateSaved, true), CFGFILE_SUCCESS);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(ConCfgFileName), CFG_SUCCESS);
    const std::vector<std::string> loaded = Shown();
    const std::string stray = "4104 " + std::to_string(GetParam()) + " stray";
    ASSERT_NE(std::find(loaded.begin(), loaded.end(), stray), loaded.end());
    CliDriver d(CLI_SUPER);
    EXPECT_EQ(RunAnsweringYes(d, "SAVE CONF"), kStart + kSuccess + kSaved);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(ConCfgFileName), CFG_SUCCESS);
    EXPECT_EQ(Shown(), loaded);
}

INSTANTIATE_TEST_SUITE_P(Ids, UserOfAnIdOutOfRange, ::testing::Values(0, 1001));

// The quick save writes the preferences beside the file's other sections:
// a user added since the last whole save is not in the file, and his
// preferences row, which the next start has no user for, does not stop it.
TEST_F(Saves, PreferencesOfAUserNotYetSavedLeaveTheQuickSaveDone)
{
    CliDriver d(CLI_SUPER);
    RunAnsweringYes(d, "SAVE CONF");
    RunAnsweringYes(d, "A USER:newbie PWD:abc123");
    EXPECT_EQ(RunAnsweringYes(d, "SAVE CONF PREFERENCES"), kPreferencesSaved);
}

// Filled first, a table keeps its setting: lowering it below the rows in use
// is refused and changes nothing.
TEST_F(Saves, ASettingStaysAboveTheRowsInUse)
{
    CliDriver d(CLI_SUPER);
    for (const char* line : {"A RES:CtiSip", "S G maxsipnumbers:4000 listitems:9000", "SAVE CONF", "CONF RELOAD"})
        RunAnsweringYes(d, line);
    for (const std::string& line : SipNumbersBeyond())
        RunAnsweringYes(d, line);
    for (const std::string& line : ListItemsBeyond())
        RunAnsweringYes(d, line);
    EXPECT_EQ(RunAnsweringYes(d, "S G maxsipnumbers:3000"),
              "\r\n\r\nINVALID VALUE 'maxsipnumbers:3000', IT IS LOWER THAN CURRENTLY CONFIGURED SIP NUMBERS.\r\n");
    EXPECT_EQ(RunAnsweringYes(d, "S G listitems:5000"),
              "\r\n\r\nINVALID VALUE 'listitems:5000', IT IS LOWER THAN CURRENTLY CONFIGURED ITEMS.\r\n");
    CCxGenRecord g{};
    ASSERT_EQ(SysGetRecord(kSysGeneralBlock, &g, sizeof g), CFG_SUCCESS);
    EXPECT_EQ(+g.maxSipNumbers, 4);
    const uint32_t items = g.listItems;
    EXPECT_EQ(items, 9000u);
}

}  // namespace

uint32_t ChkPhaseDevices(char* buffer, uint32_t* count)
{
    uint32_t& cursor = ChkGetValidator().cursors[CHK_CUR_DEVICE];
    if (!g_deviceError || cursor > 0)
        return 0;
    cursor = 1;
    ChkIpError(1, buffer, count, 2, 5);
    return 1;
}
