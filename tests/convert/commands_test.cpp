// The save, validate and reload commands through the session, passes run as
// the command loop runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "convert/save_commands.h"
#include "convert/validator.h"

namespace {

// A typed line and the passes that follow it at once (results 2 and 3).
std::vector<CliPass> Loop(CliDriver& d, const std::string& line)
{
    // Feeds empty lines while a pass answers CLI_RESULT_WAIT_ANSWER or CLI_RESULT_MORE_OUTPUT, as
    // the command loop does. It stops at any other result, such as CLI_RESULT_DONE or a
    // CLI_RESULT_REQUEST that waits for typed input. The limit of 100 passes bounds a command that
    // never ends.
    std::vector<CliPass> passes{d.Run(line)};
    while ((passes.back().result == CLI_RESULT_WAIT_ANSWER ||
            passes.back().result == CLI_RESULT_MORE_OUTPUT) &&
           passes.size() < 100)
        passes.push_back(d.Run(""));
    return passes;
}

// Joins the output of all passes in order.
std::string Output(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

std::string Framed(const std::string& text)
{
    // The shape of single-line replies: two line breaks before the text and one after.
    return "\r\n\r\n" + text + "\r\n";
}

const std::string kStart = "\r\n\r\nVALIDATION IN PROGRESS...\r\n";
const std::string kSuccess = "VALIDATION SUCCESSFULLY EXECUTED\r\n\r\n";

// Each save form is listed in both word orders, CONF SAVE and SAVE CONF.
const std::string kConfSaveHelp =
    "\r\n\r\n"
    "CONF SAVE                     Save current configuration\r\n"
    "SAVE CONF                     Save current configuration\r\n"
    "CONF SAVE BACKUP              Save current configuration as back-up\r\n"
    "SAVE CONF BACKUP              Save current configuration as back-up\r\n"
    "CONF SAVE TEST                Save current configuration as test\r\n"
    "SAVE CONF TEST                Save current configuration as test\r\n"
    "CONF SAVE PREFERENCES         Save current users preferences\r\n"
    "SAVE CONF PREFERENCES         Save current users preferences\r\n";

const std::string kReloadHelp =
    "\r\n\r\n"
    "CONF RELOAD [filename]        Reload configuration in memory from a file\r\n"
    "\r\n"
    "filename   Full name of the file, if missing DAVODIR.CFG           <Optional>\r\n";

class Commands : public ::testing::Test {
protected:
    // ChkValidateAbort runs before and after each test, so a validation left running by one test
    // cannot change what the next one sees.
    void SetUp() override { ChkValidateAbort(); }
    void TearDown() override { ChkValidateAbort(); }
};

TEST_F(Commands, ValidatePrintsEachStepAndEnds)
{
    CliDriver d(CLI_ADMIN);
    const std::vector<CliPass> passes = Loop(d, "VALIDATE");
    // There are three passes: the start text waiting for the next pass, one in between, and the
    // success line with CLI_RESULT_DONE. Afterwards no validation is running.
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].output, kStart);
    EXPECT_EQ(passes[0].result, CLI_RESULT_WAIT_ANSWER);
    EXPECT_EQ(passes[2].output, kSuccess);
    EXPECT_EQ(passes[2].result, CLI_RESULT_DONE);
    EXPECT_EQ(Output(passes), kStart + kSuccess);
    EXPECT_FALSE(ChkIsRunning());
}

TEST_F(Commands, AQuitValidationDoesNotBlockTheNext)
{
    CliDriver d(CLI_ADMIN);
    EXPECT_EQ(d.Run("VALIDATE").output, kStart);
    // Clearing the continuation drops the validation after its first pass. The following command
    // must still run a full validation from the start.
    d.session.continuation = nullptr;  // Q at the "more" prompt
    EXPECT_EQ(Output(Loop(d, "CONF VALIDATE")), kStart + kSuccess);

    // SAVE CONF begins with the same validation start text, and dropping it there must not block a
    // later VALIDATE either.
    EXPECT_EQ(d.Run("SAVE CONF").output, kStart);
    d.session.continuation = nullptr;
    EXPECT_EQ(Output(Loop(d, "VALIDATE")), kStart + kSuccess);
}

// name becomes the suffix of the generated test name.
struct LineCase {
    const char* name;
    const char* line;
    std::string output;
};

class CommandLines : public Commands, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CommandLines, GiveTheirAnswer)
{
    CliDriver d(CLI_ADMIN);
    const std::vector<CliPass> passes = Loop(d, GetParam().line);
    // Every line ends within one command loop with CLI_RESULT_DONE and leaves no validation
    // running.
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
    EXPECT_EQ(Output(passes), GetParam().output);
    EXPECT_FALSE(ChkIsRunning());
}

// Extra words after a complete command give UNEXPECTED PARAMETER, and an unknown word after SAVE
// CONF gives UNKNOWN PARAMETER. A ? gives help, even after a file name, and lowercase words are
// accepted. Names with a wildcard, or ending in a slash, are refused as BAD VALUE. In this fixture
// CONF INFO answers with the service error.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLines,
    ::testing::Values(
        LineCase{"validate_token", "VALIDATE X", Framed("UNEXPECTED PARAMETER 'X'")},
        LineCase{"validate_help", "VALIDATE ?",
                 "\r\n\r\nVALIDATE                      Current configuration validation is executed\r\n"},
        LineCase{"conf_validate_help", "conf validate ?",
                 "\r\n\r\nCONF VALIDATE                 Current configuration validation is executed\r\n"},
        LineCase{"conf_validate_token", "CONF VALIDATE now", Framed("UNEXPECTED PARAMETER 'now'")},
        LineCase{"save_conf_help", "SAVE CONF ?", kConfSaveHelp},
        LineCase{"conf_save_help", "CONF SAVE ?", kConfSaveHelp},
        LineCase{"save_conf_unknown", "SAVE CONF X", Framed("UNKNOWN PARAMETER 'X'")},
        LineCase{"conf_save_unknown", "CONF SAVE X", Framed("UNKNOWN PARAMETER 'X'")},
        LineCase{"save_test_help", "SAVE CONF TEST ?",
                 "\r\n\r\n"
                 "CONF SAVE TEST                Save current configuration as test\r\n"
                 "SAVE CONF TEST                Save current configuration as test\r\n"},
        LineCase{"save_test_token", "SAVE CONF TEST X", Framed("UNEXPECTED PARAMETER 'X'")},
        LineCase{"save_backup_token", "SAVE CONF BACKUP X", Framed("UNEXPECTED PARAMETER 'X'")},
        LineCase{"save_preferences_token", "SAVE CONF PREFERENCES X", Framed("UNEXPECTED PARAMETER 'X'")},
        LineCase{"save_alone", "SAVE", Framed("PARAMETER EXPECTED ")},
        LineCase{"conf_info", "CONF INFO", "ERROR: [01] - Configuration Service not initialized. -\r\n"},
        LineCase{"reload_help", "CONF RELOAD ?", kReloadHelp},
        LineCase{"reload_help_after_name", "CONF RELOAD x.cfg ?", kReloadHelp},
        LineCase{"reload_further_token", "CONF RELOAD x.cfg more", Framed("UNEXPECTED PARAMETER 'more'")},
        LineCase{"reload_wildcard", "CONF RELOAD \"dir/a*.cfg\"", Framed("BAD VALUE 'dir/a*.cfg'")},
        LineCase{"reload_directory_only", "CONF RELOAD dir/", Framed("BAD VALUE 'dir/'")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Commands, SaveIsRefusedBelowAdmin)
{
    CliDriver d(CLI_USER);
    // Both commands are refused at user level, before any validation text.
    EXPECT_EQ(d.Run("SAVE CONF").output, "\r\n\r\nCOMMAND NOT ALLOWED FOR USER LOGIN LEVEL\r\n");
    EXPECT_EQ(d.Run("VALIDATE").output, "\r\n\r\nCOMMAND NOT ALLOWED FOR USER LOGIN LEVEL\r\n");
}

// A question: its text, then an empty pass that waits for the typed line.
void ExpectQuestion(CliDriver& d, const std::string& line, const std::string& question)
{
    // The question pass must have kept the loop going. The next pass then waits for the answer,
    // with no output and no request left in the session.
    const std::vector<CliPass> passes = Loop(d, line);
    ASSERT_EQ(passes.size(), 2u) << line;
    EXPECT_EQ(passes[0].output, question);
    EXPECT_EQ(passes[1].result, CLI_RESULT_REQUEST);
    EXPECT_EQ(passes[1].output, "");
    EXPECT_EQ(d.session.request, CLI_REQ_NONE);
}

const std::string kBackupQuestion =
    "\r\n\r\nTHE CURRENT SAVED CONFIGURATION WILL BECOME THE BACKUP CONFIGURATION.\r\nPROCEED (N/Y)?";
const std::string kReloadQuestion =
    "\r\n\r\nYOU ARE GOING TO RELOAD THE CURRENT SYSTEM CONFIGURATION.\r\nPROCEED ANYWAY (N/Y)?";

TEST_F(Commands, QuestionsRepeatOnAnUnclearAnswerAndStopOnNo)
{
    struct Case {
        const char* command;
        std::string question;
        std::string refused;
    };
    const Case cases[] = {
        {"SAVE CONF BACKUP", kBackupQuestion, Framed("SAVE BACKUP NOT EXECUTED ")},
        {"CONF RELOAD", kReloadQuestion, Framed("CONFIGURATION RELOAD NOT EXECUTED ")},
    };
    for (const Case& c : cases) {
        CliDriver d(CLI_ADMIN);
        ExpectQuestion(d, c.command, c.question);
        // The unclear answers tried here, a word, an empty line and "y y", each repeat the short
        // prompt. "No" then ends the command in one pass with the refusal and clears the
        // continuation.
        ExpectQuestion(d, "maybe", "\r\nPROCEED (N/Y)?");
        ExpectQuestion(d, "", "\r\nPROCEED (N/Y)?");
        ExpectQuestion(d, "y y", "\r\nPROCEED (N/Y)?");
        const std::vector<CliPass> passes = Loop(d, "No");
        ASSERT_EQ(passes.size(), 1u);
        EXPECT_EQ(passes[0].result, CLI_RESULT_DONE);
        EXPECT_EQ(passes[0].output, c.refused);
        EXPECT_EQ(d.session.continuation, nullptr);
    }
}

struct NameCase {
    const char* text;
    int result;
};

// Expected results: -1 for null, empty, over-long input or a bad character; -2 for a wildcard in
// the file name itself; 0 for a bare name; 1 for a name with a drive or directory; 2 for a drive
// or directory with no name. A path may be 260 characters (200 + 1 + 59), and 261 is too long. A
// bare name may be 255, and 256 is too long. A wildcard in the directory or drive part, or a | or
// <, gives -1.
TEST(SaveFileName, Check)
{
    const std::string longest = std::string(200, 'd') + "/" + std::string(59, 'n');
    const std::string tooLong = longest + "n";
    const std::string longName(256, 'n');
    const std::string longestName(255, 'n');
    const NameCase cases[] = {
        {nullptr, -1},
        {"", -1},
        {tooLong.c_str(), -1},
        {longest.c_str(), 1},
        {longName.c_str(), -1},
        {longestName.c_str(), 0},
        {"x.cfg", 0},
        {"x", 0},
        {"C:x.cfg", 1},
        {"dir/x.cfg", 1},
        {"C:\\APP\\x.cfg", 1},
        {"/tmp/x.cfg", 1},
        {"dir/", 2},
        {"C:\\APP\\", 2},
        {"C:", 2},
        {"d*r/x.cfg", -1},
        {"?:x.cfg", -1},
        {"x?.cfg", -2},
        {"x.c*", -2},
        {"a|b.cfg", -1},
        {"a<b", -1},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(SaveCheckFileName(c.text), c.result) << (c.text ? c.text : "(null)");
}

TEST_F(Commands, ReloadTakesTheFirst260CharactersOfItsName)
{
    CliDriver d(CLI_ADMIN);
    // The name is 100 + 1 + 179 = 280 characters. The question is still asked, and the session
    // keeps the first 260 in scratchC.
    const std::string name = std::string(100, 'd') + "/" + std::string(179, 'n');
    ExpectQuestion(d, "CONF RELOAD " + name, kReloadQuestion);
    EXPECT_EQ(std::string(d.session.scratchC), name.substr(0, 260));
}

}  // namespace
