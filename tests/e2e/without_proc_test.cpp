// config without /proc: a run in a mount namespace of its own with a small
// empty file system over /proc (as root). The conversion at start-up, SAVE
// CONF, SAVE CONF PREFERENCES and SAVE CONF BACKUP (in place, into a file
// with a second name) read the files they made through the descriptors they
// hold, and end as they do with /proc; the original is kept whole under its
// preserved name.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

extern char** environ;

namespace {

// A run that lasts longer is taken as hanging and killed.
constexpr unsigned kGuardSeconds = 120;
// The state byte of a configuration file, and the state of a saved one.
constexpr size_t kStateOffset = 54;
constexpr char kStateSaved = 1;

// In the child: /proc hidden under an empty file system of a mount
// namespace of its own. The sanitizers read their options from
// /proc/self/environ alone, so that file alone is put there, the leak check
// (which needs /proc) off; the program's own /proc/self/fd is not there.
bool HideProc()
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("zvktest", "/proc", "tmpfs", 0, "size=64k") != 0 || ::mkdir("/proc/self", 0755) != 0)
        return false;
    std::string asan = "detect_leaks=0";
    if (const char* old = std::getenv("ASAN_OPTIONS"))
        asan = std::string(old) + ":" + asan;
    if (::setenv("ASAN_OPTIONS", asan.c_str(), 1) != 0)
        return false;
    std::string text;
    for (char** e = environ; *e; ++e)
        text.append(*e).push_back('\0');
    const int fd = ::open("/proc/self/environ", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Runs config with the command file in the folder without /proc; the exit
// code, or 128 + the signal.
int RunWithoutProc(const fs::path& work, const fs::path& screen)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!HideProc())
            ::_exit(125);
        E2eExecInChild(work, ZVK_CONFIG_BIN, {"-dcs", "-iCMD.TXT", "-oOUT.TXT"}, -1, screen, kGuardSeconds, false);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The answer of the command that ends with the text, or empty.
std::string AnswerTo(const std::string& output, const std::string& command)
{
    for (const std::string& answer : E2eSplitAnswers(output)) {
        const size_t end = answer.find("\r\n");
        if (end != std::string::npos && end >= command.size() &&
            answer.compare(end - command.size(), command.size(), command) == 0)
            return answer;
    }
    return "";
}

class WithoutProc : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_work = E2eScratchFolder("noproc");
        ASSERT_FALSE(m_work.empty());
        m_screen = m_work.parent_path() / (m_work.filename().string() + ".stdout");
    }
    void TearDown() override
    {
        fs::remove(m_screen);
        E2eRemoveUnlessKept(m_work, HasFailure(), "ZVK_NOPROC_KEEP");
    }
    fs::path m_work;
    fs::path m_screen;
};

// The header of a configuration file, and its state byte.
constexpr size_t kHeaderSize = 79;

TEST_F(WithoutProc, ConversionAndSavesEndAsWithProc)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a private mount namespace needs root";
    ASSERT_EQ(E2eRun(m_work, ZVK_E2E_FIXTURE_BIN, {"DAVODIR.CFG", "release=8.9"}, m_screen), 0);
    const std::string original = E2eReadFile(m_work / "DAVODIR.CFG");
    const E2eFileState originalId = E2eStateOf(m_work / "DAVODIR.CFG");
    ASSERT_GT(original.size(), kHeaderSize);
    // The backup has a second name: it is written in place.
    E2eWriteCommands(m_work / "DAVODIR.BCK", {"an older backup"});
    ASSERT_EQ(::link((m_work / "DAVODIR.BCK").c_str(), (m_work / "BACKUP.LNK").c_str()), 0);
    const E2eFileState backupId = E2eStateOf(m_work / "DAVODIR.BCK");

    // The conversion, then each save of the configuration.
    E2eWriteCommands(m_work / "CMD.TXT", {"SAVE CONF", "SAVE CONF PREFERENCES", "SAVE CONF BACKUP", "Y", "EXIT"});
    ASSERT_EQ(RunWithoutProc(m_work, m_screen), 0) << E2eReadFile(m_screen);
    EXPECT_NE(E2eReadFile(m_screen).find("\r\nConversion successfully completed.\r\n"
                                         "\r\nValidation successfully completed.\r\n"
                                         "\r\nConfiguration successfully saved.\r\n"),
              std::string::npos)
        << E2eReadFile(m_screen);
    const std::string output = E2eReadFile(m_work / "OUT.TXT");
    EXPECT_NE(AnswerTo(output, "SAVE CONF")
                  .find("\r\n\r\nVALIDATION IN PROGRESS...\r\nVALIDATION SUCCESSFULLY EXECUTED\r\n\r\nSAVE EXECUTED\r\n"),
              std::string::npos)
        << output;
    EXPECT_NE(AnswerTo(output, "SAVE CONF PREFERENCES").find("\r\n\r\nSAVE PREFERENCES EXECUTED\r\n"),
              std::string::npos)
        << output;
    EXPECT_NE(AnswerTo(output, "SAVE CONF BACKUP").find("\r\nSAVE BACKUP EXECUTED \r\n"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;

    // The original whole under its preserved name; the configuration saved.
    EXPECT_EQ(E2eReadFile(m_work / "DAVODIR_8-9.CFG"), original);
    EXPECT_TRUE(E2eSameFile(E2eStateOf(m_work / "DAVODIR_8-9.CFG"), originalId));
    const std::string saved = E2eReadFile(m_work / "DAVODIR.CFG");
    ASSERT_GT(saved.size(), kHeaderSize);
    EXPECT_EQ(saved[kStateOffset], kStateSaved);
    EXPECT_FALSE(E2eSameFile(E2eStateOf(m_work / "DAVODIR.CFG"), originalId));
    // The backup: the same file under both names, the saved file in state 0.
    const std::string backup = E2eReadFile(m_work / "DAVODIR.BCK");
    ASSERT_GT(backup.size(), kHeaderSize);
    EXPECT_EQ(backup[kStateOffset], 0);
    EXPECT_TRUE(backup.compare(kHeaderSize, std::string::npos, saved, kHeaderSize) == 0);
    const E2eFileState backupAfter = E2eStateOf(m_work / "DAVODIR.BCK");
    EXPECT_TRUE(E2eSameFile(backupAfter, backupId));
    EXPECT_EQ(backupAfter.links, 2u);
    EXPECT_TRUE(E2eSameFile(E2eStateOf(m_work / "BACKUP.LNK"), backupId));
    const std::set<std::string> names = {"BACKUP.LNK",  "CMD.TXT",          "DAVODIR.BCK",
                                         "DAVODIR.CFG", "DAVODIR_8-9.CFG", "OUT.TXT"};
    EXPECT_EQ(E2eNamesIn(m_work), names);
}

}  // namespace
