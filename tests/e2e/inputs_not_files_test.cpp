// Files that config reads, given as a pipe or a folder: each answers the
// error of a file that cannot be opened, and a pipe is never waited on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "e2e/run_program.h"

namespace fs = std::filesystem;

namespace {

// A run that lasts longer is taken as hanging.
constexpr unsigned kGuardSeconds = 30;

// A fixture that gives each test its own new folder under /tmp and a standard-output file beside
// that folder. Tests put named pipes (made by MakeFifos) and folders into it under the names
// config reads or writes, then run config there. They compare what it prints, or writes to its
// output file, with the exact open-error text. TearDown removes both the folder and the stdout
// file.
class InputsNotFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the six X characters in place, so the pattern must be a writable array
        // rather than a string literal.
        char pattern[] = "/tmp/zvk_notfiles_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_work = pattern;
    }
    void TearDown() override
    {
        // The stdout file sits beside the folder, not inside it, so remove_all on m_work would
        // miss it.
        fs::remove(Stdout());
        fs::remove_all(m_work);
    }
    // For a folder /tmp/zvk_notfiles_ab12Cd this gives /tmp/zvk_notfiles_ab12Cd.stdout.
    fs::path Stdout() const { return m_work.parent_path() / (m_work.filename().string() + ".stdout"); }
    void MakeFifos(const std::vector<std::string>& names)
    {
        // Each name becomes a pipe readable and writable only by the owner; a failed mkfifo is
        // reported with the name it failed on.
        for (const std::string& name : names)
            ASSERT_EQ(::mkfifo((m_work / name).c_str(), 0600), 0) << name;
    }
    fs::path m_work;
};

TEST_F(InputsNotFiles, StartUpFilesCannotBeOpened)
{
    // DIR.CFG is made a folder, so the -c case meets a directory instead of a file.
    MakeFifos({"PIPE.TXT", "PIPE.CFG"});
    fs::create_directory(m_work / "DIR.CFG");
    const struct {
        const char* option;
        const char* stdoutText;
    } cases[] = {
        {"-iPIPE.TXT", "\r\nCONFIG ERROR: Cannot open input file 'PIPE.TXT'.\r\n\r\nProgram exits.\r\n"},
        {"-cPIPE.CFG",
         "\r\nCONFIG ERROR: File 'PIPE.CFG' loading error.\r\n       [6] - No such device or address -\r\n\r\nProgram "
         "exits.\r\n"},
        {"-cDIR.CFG",
         "\r\nCONFIG ERROR: File 'DIR.CFG' loading error.\r\n       [21] - Is a directory -\r\n\r\nProgram exits.\r\n"},
    };
    // Each option gets a run of its own in the same folder, and its stdout must match the expected
    // text exactly.
    for (const auto& c : cases) {
        EXPECT_EQ(E2eRun(m_work, ZVK_CONFIG_BIN, {"-dcs", c.option}, Stdout(), kGuardSeconds), 0) << c.option;
        EXPECT_EQ(E2eReadFile(Stdout()), c.stdoutText) << c.option;
    }
}

TEST_F(InputsNotFiles, CommandsAnswerTheirOpenError)
{
    MakeFifos({"ZVK.LOG", "ZVK.DBG", "ZVK.XCP", "TRACE.TRC", "RELOAD.CFG", "ZVKRUN.IMG", "DAVODIR.BCK", "FWCPU.BIN"});
    // The columns shown for a file whose size and date could not be read.
    const std::string noData = ".......   ..........   ........   ..........   ";
    const struct {
        const char* lines;
        std::vector<std::string> answer;  // each piece is in the command's answer
    } cases[] = {
        {"D L\n", {"\r\n\r\nLOG ERROR : [6] - No such device or address -\r\n"}},
        {"D LE\n", {"\r\n\r\nLOG ERROR : [6] - No such device or address -\r\n"}},
        {"D LDD\n", {"\r\n\r\nLOG ERROR : [6] - No such device or address -\r\n"}},
        {"TRACE DISPLAY TRACE.TRC\n", {"\r\n\r\nTRACE FILE 'TRACE.TRC' NOT FOUND\r\n"}},
        {"CONF RELOAD RELOAD.CFG\nY\n", {"\r\n\r\nCOMMAND FAIL\r\nERROR: [6] - No such device or address -\r\n"}},
        {"D I\n",
         {"\r\nZVKRUN.IMG     " + noData + "ERR[6]\r\n", "\r\nDAVODIR.BCK    " + noData + "ERR[6]\r\n",
          "\r\nZVK.LOG        " + noData + "ERR[6]\r\n", "\r\nZVK.DBG        " + noData + "ERR[6]\r\n",
          "\r\nZVK.XCP        " + noData + "ERR[6]\r\n", "\r\nFWCPU.BIN      " + noData + "ERR[6]\r\n"}},
    };
    std::string commands;
    for (const auto& c : cases)
        commands += c.lines;
    // All cases go into one command file, so a single run answers them in order.
    std::ofstream(m_work / "CMD.TXT", std::ios::binary) << commands;
    ASSERT_EQ(E2eRun(m_work, ZVK_CONFIG_BIN, {"-dcs", "-cc", "-iCMD.TXT", "-oOUT.TXT"}, Stdout(), kGuardSeconds), 0);
    const std::vector<std::string> answers = E2eSplitAnswers(E2eReadFile(m_work / "OUT.TXT"));
    // The split output holds one answer per case plus one more.
    ASSERT_EQ(answers.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Only the first line is echoed as the command. For "CONF RELOAD RELOAD.CFG\nY\n" this is
        // "CONF RELOAD RELOAD.CFG".
        const std::string first(cases[i].lines, std::string(cases[i].lines).find('\n'));
        EXPECT_NE(answers[i].find("MORVEK_ZVK:" + first + "\r\n"), std::string::npos) << answers[i];
        for (const std::string& piece : cases[i].answer)
            EXPECT_NE(answers[i].find(piece), std::string::npos) << first << ": " << piece << "\n" << answers[i];
    }
}

}  // namespace
