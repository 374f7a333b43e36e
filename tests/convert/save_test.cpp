// SAVE CONF, SAVE CONF TEST, SAVE CONF BACKUP, SAVE CONF PREFERENCES and CONF
// RELOAD over a factory configuration and real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "common/os/file.h"
#include "confdb/file/cfg_file.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "convert/validation_phases.h"
#include "store_fixture.h"

namespace {

// Set by a test: the device phase reports one error per validation.
bool g_deviceError = false;

std::vector<CliPass> Loop(CliDriver& d, const std::string& line)
{
    std::vector<CliPass> passes{d.Run(line)};
    while ((passes.back().result == CLI_RESULT_WAIT_ANSWER ||
            passes.back().result == CLI_RESULT_MORE_OUTPUT) &&
           passes.size() < 100)
        passes.push_back(d.Run(""));
    return passes;
}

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
