// A folder sync that fails is a failed write: config runs with every fsync
// of a folder failing with EIO, the fsyncs of files passing, and each writer
// answers with its own error text, never its success text; a save keeps the
// file as it was and leaves no temporary file. A seccomp filter hands every
// fsync to the test, which tells a folder from a file by the descriptor.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/syscall.h>

#include "e2e/run_program.h"
#include "fixtures/held_calls.h"

namespace fs = std::filesystem;

namespace {

// Runs config with the command file in the folder, every folder's fsync
// failing with EIO and every file's made; the exit code (-1 when the fault
// could not be set up) and the count of the folder syncs failed.
int RunFailingFolderSyncs(const fs::path& work, const fs::path& screen, int* failed)
{
    *failed = 0;
    cHeldProgram program;
    if (!program.Start(work.string(), ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, screen.string(), {SYS_fsync}))
        return -1;
    cHeldCall call;
    while (program.Next(&call))
        if (call.fdFolder) {
            program.Fail(EIO);
            ++*failed;
        }
    return program.Finish();
}

struct Writer {
    const char* name;
    std::vector<std::string> commands;
    const char* text;  // the writer's error text
    const char* file;  // the file written
    bool there;        // ... there before the run: it stays as it was
};

const Writer kWriters[] = {
    {"SaveConf", {"SAVE CONF"}, "\r\n\r\nERROR SAVING 'DAVODIR.CFG' : [5] - Input/output error -\r\n", "DAVODIR.CFG",
     true},
    {"SaveConfBackup", {"SAVE CONF BACKUP", "Y"}, "\r\n\r\nERROR SAVING 'DAVODIR.BCK' : [5] - Input/output error -\r\n",
     "DAVODIR.BCK", false},
    {"ClearSystemLog", {"C L"}, "\r\n\r\nLOG ERROR : [5] - Input/output error -\r\n", nullptr, false},
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

class FolderSyncFault : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override
    {
        m_work = E2eScratchFolder("syncfault");
        ASSERT_FALSE(m_work.empty());
        m_screen = m_work.parent_path() / (m_work.filename().string() + ".stdout");
    }
    void TearDown() override
    {
        fs::remove(m_screen);
        E2eRemoveUnlessKept(m_work, HasFailure(), "ZVK_SYNCFAULT_KEEP");
    }
    fs::path m_work;
    fs::path m_screen;
};

TEST_P(FolderSyncFault, IsTheWritersErrorAndKeepsTheFileAsItWas)
{
    const Writer& w = GetParam();
    ASSERT_EQ(E2eRun(m_work, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG"}, m_screen), 0) << E2eReadFile(m_screen);
    E2eWriteCommands(m_work / "CMD.TXT", w.commands);
    const std::set<std::string> names = E2eNamesIn(m_work);
    const E2eFileState before = w.file ? E2eStateOf(m_work / w.file) : E2eFileState{};
    ASSERT_EQ(before.regular, w.there);

    int failed = 0;
    const int exit = RunFailingFolderSyncs(m_work, m_screen, &failed);
    const std::string screen = E2eReadFile(m_screen);
    ASSERT_EQ(exit, 0) << screen;
    EXPECT_GT(failed, 0) << "no folder was synced";
    EXPECT_NE(screen.find(w.text), std::string::npos) << screen;
    for (const char* success : {"SAVE EXECUTED", "SAVE BACKUP EXECUTED", "COMMAND EXECUTED"})
        EXPECT_EQ(screen.find(success), std::string::npos) << screen;
    if (!w.file)
        return;
    // The file as it was, or none; no temporary file left.
    const E2eFileState after = E2eStateOf(m_work / w.file);
    EXPECT_EQ(after.regular, w.there);
    if (w.there) {
        EXPECT_TRUE(E2eSameFile(after, before)) << w.file << ": another file took its name";
        EXPECT_TRUE(after.bytes == before.bytes) << w.file << ": its content changed";
    }
    std::set<std::string> expected = names;
    expected.insert("OUT.TXT");
    EXPECT_EQ(E2eNamesIn(m_work), expected);
}

INSTANTIATE_TEST_SUITE_P(Writers, FolderSyncFault, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
