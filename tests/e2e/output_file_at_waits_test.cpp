// The output file while config waits for the user: at every question and
// prompt that reads the keyboard the file named by -o holds all that was
// shown, up to the question itself, before anything is typed.
//
// config runs with its keyboard a pipe that the test holds open: it waits
// at each question until the test types the answer. The test reads the
// output file until the question ends it (the bound only stops a run in
// which it never comes) and then compares the whole file.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging and killed.
constexpr unsigned kGuardSeconds = 300;
// A question not at the end of the output file by then is taken as missing.
constexpr auto kQuestionBound = std::chrono::seconds(60);

const std::string kBanner =
    "\r\n - CONFIG (Off-line configurator for Morvek ZVK) - v. 2108    - 13/02/2020\r\n"
    " - Morvek ZVK - Ver. 8.11.13 - Build 4715.56 - Branch 8.11\r\n\r\n";
const std::string kPrompt = "\r\n[hh:mm:ss] MORVEK_ZVK:";

// One wait: the text the output file gains from the answer before (that
// answer's line first) up to the question, which ends the file while config
// waits, and the keys then typed ("\r" ends a line, "\x1b" is Esc).
struct Wait {
    std::string shown;
    std::string keys;
};

struct Session {
    const char* name;
    std::vector<std::vector<std::string>> fixtures;  // e2e_fixture's arguments
    std::vector<std::string> dirs;
    std::string oldOutput;  // the output file before the run; none when empty
    std::vector<std::string> args;
    std::vector<Wait> waits;
    std::string end;  // what the file gains after the last answer
};

// config started in a folder with its keyboard a pipe held open here and its
// screen a file.
class cHeldKeyboardRun {
public:
    cHeldKeyboardRun(const fs::path& work, const std::vector<std::string>& args, const fs::path& screen)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
            E2eExecInChild(work, ZVK_CONFIG_BIN, args, fds[0], screen, kGuardSeconds, false);
        ::close(fds[0]);
        m_keys = fds[1];
    }

    ~cHeldKeyboardRun()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Finish();
        }
        if (m_keys >= 0)
            ::close(m_keys);
    }

    bool Started() const { return m_pid > 0 && m_keys >= 0; }

    bool Type(const std::string& keys)
    {
        return ::write(m_keys, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }

    // The file's bytes (clock readings normalised) once they end with the
    // text, or as they are when the program ends or the bound passes first.
    std::string FileEndingWith(const fs::path& file, const std::string& text)
    {
        const auto until = std::chrono::steady_clock::now() + kQuestionBound;
        for (;;) {
            std::string bytes = E2eNormaliseClock(E2eReadFile(file));
            if (bytes.size() >= text.size() && bytes.compare(bytes.size() - text.size(), text.size(), text) == 0)
                return bytes;
            if (Ended() || std::chrono::steady_clock::now() > until)
                return bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The exit code, or 128 + the signal.
    int Finish()
    {
        if (m_pid <= 0)
            return m_status;
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_status;
    }

private:
    bool Ended()
    {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return false;
        m_pid = 0;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }

    pid_t m_pid = -1;
    int m_keys = -1;
    int m_status = -1;
};

void CheckRun(const Session& run)
{
    SCOPED_TRACE(run.name);
    const fs::path work = E2eScratchFolder("waits");
    ASSERT_FALSE(work.empty());
    const fs::path screen = work.parent_path() / (work.filename().string() + ".screen");
    for (const std::string& dir : run.dirs)
        ASSERT_TRUE(fs::create_directories(work / dir)) << dir;
    for (const std::vector<std::string>& fixture : run.fixtures)
        ASSERT_EQ(E2eRun(work, ZVK_E2E_FIXTURE_BIN, fixture, screen), 0) << fixture[0];
    const fs::path output = work / "OUT.TXT";
    if (!run.oldOutput.empty())
        E2eWriteCommands(output, {run.oldOutput});

    bool failed = false;
    {
        cHeldKeyboardRun config(work, run.args, screen);
        ASSERT_TRUE(config.Started());
        std::string expected;
        for (const Wait& wait : run.waits) {
            expected += wait.shown;
            const std::string file = config.FileEndingWith(output, wait.shown);
            EXPECT_EQ(file, expected) << "waiting after " << testing::PrintToString(wait.shown);
            if (file != expected) {
                failed = true;
                break;
            }
            ASSERT_TRUE(config.Type(wait.keys));
        }
        if (!failed) {
            EXPECT_EQ(config.Finish(), 0);
            EXPECT_EQ(E2eNormaliseClock(E2eReadFile(output)), expected + run.end);
        }
        failed = failed || testing::Test::HasFailure();
    }
    fs::remove(screen);
    E2eRemoveUnlessKept(work, failed, "ZVK_WAITS_KEEP");
}

}  // namespace

// Every kind of wait, in three runs: the start-up questions before and after
// the configuration file is settled, the login dialogue, the command prompt,
// a command's question and its repetition, a line of text entry, the
// password of a level login, the question of EXIT.
TEST(OutputFileAtWaits, HoldsAllThatWasShownUpToTheQuestion)
{
    const std::string notFound = "\r\nCONFIG ERROR: File 'DAVODIR.CFG' not found.\r\n";
    const std::string pathQuestion = "\r\nEnter 'DAVODIR.CFG' directory path (press Esc to exit):";
    const Session runs[] = {
        {"no configuration file, then the folder of one with passwords",
         {{"SUB/DAVODIR.CFG", "pwdu=Upw1", "pwds=Secret1"}},
         {"SUB"},
         "",
         {"-dcs", "-oOUT.TXT"},
         {
             {notFound + "\r\nCreate new 'DAVODIR.CFG' (N/Y)? ", "n\r"},
             {"n\r\n" + pathQuestion, "a*b\r"},
             {"a*b\r\nCONFIG ERROR: Invalid path 'a*b'.\r\n" + pathQuestion, "NOSUCH\r"},
             {"NOSUCH\r\nCONFIG ERROR: Path 'NOSUCH/' not found.\r\n" + pathQuestion, "SUB\r"},
             {"SUB" + kBanner + "\r\nLogin: ", "super\r"},
             {"super\r\nPassword: ", "Secret1\r"},
             {"*******\r\nLogged as SUPERUSER\r\n" + kPrompt, "CONF RELOAD\r"},
             {"CONF RELOAD\r\n\r\nYOU ARE GOING TO RELOAD THE CURRENT SYSTEM CONFIGURATION.\r\nPROCEED ANYWAY (N/Y)?",
              "what\r"},
             {"what\r\nPROCEED (N/Y)?", "y\r"},
             {"y\r\n\r\nPROCEEDING WITH CONFIGURATION RELOADING...\r\n\r\nCOMMAND EXECUTED \r\n" + kPrompt,
              "CONF INFO SET\r"},
             {"CONF INFO SET\r\n\r\nPlease enter the text (max 1024 characters) and terminate with CTRL+Z + ENTER\r\n"
              "(type CTRL+X + ENTER to abort):\r\n\r\n",
              "one\r"},
             {"one\r\n", "two\x1a\r"},
             {"two\x1a\r\n\r\nCOMMAND EXECUTED \r\n" + kPrompt, "LOGIN USER\r"},
             {"LOGIN USER\r\nPassword: ", "Upw1\r"},
             {"****\r\nLogged as USER\r\n" + kPrompt, "EXIT\r"},
             {"EXIT\r\n\r\nTHE CURRENT CONFIGURATION WAS MODIFIED BUT NOT SAVED.\r\n"
              "PROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?",
              "N\r"},
         },
         "N\r\n\r\nProgram exits.\r\n"},
        {"a -p folder that is not there, over an old output file",
         {},
         {},
         "old output file",
         {"-dcs", "-pNOSUCH", "-oOUT.TXT"},
         {{"\r\nCONFIG ERROR: Path 'NOSUCH/' not found.\r\n" + pathQuestion, "\x1b"}},
         "\r\n\r\nProgram exits.\r\n"},
        {"a file of the release before, its preserved name taken",
         {{"DAVODIR.CFG", "release=8.10"}, {"DAVODIR_8-10.CFG"}},
         {},
         "old output file",
         {"-dcs", "-oOUT.TXT"},
         {
             {"\r\nFile 'DAVODIR.CFG' is of v.8.10 and must be converted to v.8.11.\r\nThe original 'DAVODIR.CFG' "
              "will be preserved as 'DAVODIR_8-10.CFG'.\r\nProceed with conversion (N/Y)? ",
              "x\r"},
             {"x\r\nProceed with conversion (N/Y)? ", "y\r"},
             {"y\r\n\r\nFile 'DAVODIR_8-10.CFG' is already present, overwrite it (N/Y)? ", "x\r"},
             {"x\r\nOverwrite (N/Y)? ", "n\r"},
         },
         "n\r\n\r\nProgram exits.\r\n"},
    };
    for (const Session& run : runs)
        CheckRun(run);
}
