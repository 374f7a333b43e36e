// The output file when config is killed: at any point the file named by -o
// holds all that the screen has shown, byte for byte and in the same order,
// since a kill (SIGKILL) leaves the program no time to write what it kept.
//
// config runs under ptrace with its screen a file; the test stops it at
// each system call and kills it at a chosen point: before its n-th rename,
// or after the write to the screen that makes the screen end with a chosen
// text. The output file must then be the screen without the notice that the
// file never receives, with each line read from the command file where it
// was read. The exception: an output file that holds a configuration is kept
// unwritten until the configuration file is settled, and a kill before then
// leaves it as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging and killed.
constexpr unsigned kGuardSeconds = 300;

const std::string kPromptEnd = "] MORVEK_ZVK:";

struct KillPoint {
    const char* name;
    std::vector<std::vector<std::string>> fixtures;  // e2e_fixture's arguments
    std::string output;                              // the -o file's name
    std::vector<std::string> commands;               // the command file
    unsigned rename;                                 // killed before the n-th rename; 0: after the text below
    std::string shownLast;                           // the screen ends with it at the kill
    std::vector<std::string> reads;                  // the text after which each command line was read
    bool keptUnwritten;                              // the file held a configuration: it stays as it was
};

bool IsRename(long nr)
{
#ifdef SYS_rename
    if (nr == SYS_rename)
        return true;
#endif
    return nr == SYS_renameat || nr == SYS_renameat2;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Runs config under ptrace until the kill point, then kills it. False when
// it cannot be traced or ends before the point.
bool RunAndKill(const fs::path& work, const std::vector<std::string>& args, const fs::path& screen,
                const KillPoint& point, std::string* why)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        E2eExecInChild(work, ZVK_CONFIG_BIN, args, -1, screen, kGuardSeconds, true);
    if (pid < 0) {
        *why = "no fork";
        return false;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) {
        *why = WIFEXITED(status) && WEXITSTATUS(status) == 126 ? "ptrace refused" : "not started";
        return false;
    }
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    unsigned renames = 0;
    bool screenWrite = false;
    bool reached = false;
    int signal = 0;
    while (!reached) {
        if (::ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0 || ::waitpid(pid, &status, 0) != pid ||
            !WIFSTOPPED(status)) {
            *why = "ended before the kill point";
            return false;
        }
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof(info), &info) <= 0)
            continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            const long nr = static_cast<long>(info.entry.nr);
            screenWrite = (nr == SYS_write || nr == SYS_writev) && info.entry.args[0] == 1;
            reached = point.rename != 0 && IsRename(nr) && ++renames == point.rename;
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && screenWrite && point.rename == 0) {
            reached = EndsWith(E2eNormaliseClock(E2eReadFile(screen)), point.shownLast);
        }
    }
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) == pid && !WIFSIGNALED(status) && !WIFEXITED(status)) {
    }
    return true;
}

// What the output file must hold: the screen without the notice, each
// command line after the text it was read after.
std::string FileOfScreen(const std::string& screen, const KillPoint& point, std::string* why)
{
    const std::string notice = "Going to save output results to '" + point.output + "'...\r\n";
    if (screen.compare(0, notice.size(), notice) != 0) {
        *why = "no notice first";
        return {};
    }
    std::string file;
    size_t at = notice.size();
    for (size_t i = 0; i < point.reads.size(); ++i) {
        const size_t found = screen.find(point.reads[i], at);
        if (found == std::string::npos || i >= point.commands.size()) {
            *why = "read " + std::to_string(i + 1) + " not after " + point.reads[i];
            return {};
        }
        const size_t end = found + point.reads[i].size();
        file += screen.substr(at, end - at) + point.commands[i];
        at = end;
    }
    return file + screen.substr(at);
}

void CheckKillPoint(const KillPoint& point)
{
    SCOPED_TRACE(point.name);
    const fs::path work = E2eScratchFolder("kills");
    ASSERT_FALSE(work.empty());
    const fs::path screen = work.parent_path() / (work.filename().string() + ".screen");
    for (const std::vector<std::string>& fixture : point.fixtures)
        ASSERT_EQ(E2eRun(work, ZVK_E2E_FIXTURE_BIN, fixture, screen), 0) << fixture[0];
    const fs::path output = work / point.output;
    const std::string before = E2eReadFile(output);
    E2eWriteCommands(work / "CMD.TXT", point.commands);

    const testing::TestResult* result = testing::UnitTest::GetInstance()->current_test_info()->result();
    const int failuresBefore = result->total_part_count();
    std::string why;
    const bool killed = RunAndKill(work, {"-dcs", "-iCMD.TXT", "-o" + point.output}, screen, point, &why);
    EXPECT_TRUE(killed) << why;
    const std::string shown = E2eNormaliseClock(E2eReadFile(screen));
    EXPECT_TRUE(EndsWith(shown, point.shownLast)) << shown;
    if (point.keptUnwritten) {
        EXPECT_TRUE(E2eReadFile(output) == before) << "the file holding a configuration was written";
    } else {
        const std::string file = E2eNormaliseClock(E2eReadFile(output));
        const std::string expected = FileOfScreen(shown, point, &why);
        EXPECT_FALSE(expected.empty()) << why << "\n" << shown;
        EXPECT_EQ(file, expected);
    }
    fs::remove(screen);
    E2eRemoveUnlessKept(work, result->total_part_count() > failuresBefore, "ZVK_KILLS_KEEP");
}

}  // namespace

// Kill points in the start-up and in the command loop, each where the
// screen has just shown text and nothing waits for a key.
TEST(OutputFileAtKills, HoldsAllThatWasShown)
{
    const KillPoint points[] = {
        {"a converted file, at the first rename",
         {{"DAVODIR.CFG", "release=8.9"}},
         "OUT.TXT",
         {"D VER"},
         1,
         "\r\nConversion successfully completed.\r\n",
         {},
         false},
        {"a new file made, at its rename",
         {},
         "OUT.TXT",
         {"y", "D VER"},
         1,
         "\r\nCreating new 'DAVODIR.CFG'...\r\n",
         {"(N/Y)? "},
         false},
        {"the answer of the first command and the prompt after it",
         {{"DAVODIR.CFG"}},
         "OUT.TXT",
         {"S G SYSNAME:killed-1", "D VER"},
         0,
         "\r\nCOMMAND EXECUTED \r\n\r\n[hh:mm:ss" + kPromptEnd,
         {kPromptEnd},
         false},
        {"SAVE CONF, at the save's rename",
         {{"DAVODIR.CFG"}},
         "OUT.TXT",
         {"S G SYSNAME:killed-1", "SAVE CONF", "D VER"},
         1,
         "\r\nVALIDATION SUCCESSFULLY EXECUTED\r\n\r\n",
         {kPromptEnd, kPromptEnd},
         false},
        {"an output file that holds a configuration, before the configuration file is settled",
         {{"OLD.CFG"}},
         "OLD.CFG",
         {"y", "D VER"},
         1,
         "\r\nCreating new 'DAVODIR.CFG'...\r\n",
         {"(N/Y)? "},
         true},
    };
    for (const KillPoint& point : points)
        CheckKillPoint(point);
}
