// LOGIN, LOGOUT, EXIT, QUIT and CLOSE through the session.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../convert/store_fixture.h"
#include "cli/cp_login.h"
#include "cli/session_driver.h"
#include "confdb/ports/control_port.h"
#include "confdb/resources/resource_list.h"

namespace {

// Frames a message the way the session prints it, with two line breaks before and one after:
// Framed("X") gives "\r\n\r\nX\r\n".
std::string Framed(const std::string& text)
{
    return "\r\n\r\n" + text + "\r\n";
}

// A login object that holds a record of the given login mode, without a store.
class ModeLogin : public CCpLogin {
public:
    // The record is value-initialized, so every field but loginMode is zero, and UseRecord hands
    // it to the object with kPortNone as its port.
    explicit ModeLogin(uint8_t mode) : CCpLogin(kPortNone)
    {
        CPortRecordCP record{};
        record.loginMode = mode;
        UseRecord(record);
    }
};

// One LOGIN line, run once through a session at the given level, and the result, output, request
// and requested user that this pass must leave.
struct LoginCase {
    const char* name;
    // The login mode written into the record. The cases use 0 for level names and 1 to 3 for
    // user-name logins; 2 is the mode whose help mentions RADIUS.
    uint8_t mode;
    uint8_t level;
    const char* user;  // the logged-in account; empty for a level login
    std::string line;
    // The cases expect 0 where a request is raised with empty output, and 1 where the line is
    // answered with text.
    CliResult result;
    std::string output;
    uint32_t request;
    // The word kept as the requested login. It stays empty when the word is refused, but a
    // same-level word such as "admin" is kept even though no request follows.
    const char* requestedUser;
};

class LoginLines : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginLines, AnswerOrRequest)
{
    const LoginCase& c = GetParam();
    ModeLogin cp(c.mode);
    CliDriver d(c.level);
    d.session.cpLogin = &cp;
    // Level logins leave user empty and register no account. Name logins register the user at the
    // case's mode and level before the line runs.
    if (c.user[0] != '\0')
        d.session.SetUserLogin(c.mode, c.level, c.user, 1, 240, 0);
    const CliPass p = d.Run(c.line);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.output, c.output);
    EXPECT_EQ(d.session.request, c.request);
    EXPECT_STREQ(d.session.requestedUser, c.requestedUser);
}

// Help for level logins. help_after_level expects it too, so a "?" after a level name still gives
// help instead of logging in.
const std::string kLegacyHelp =
    "\r\n\r\n"
    "LOGIN                         Display current login\r\n"
    "LOGIN SUPER                   Log-in as SUPERUSER\r\n"
    "LOGIN ADMIN                   Log-in as ADMINISTRATOR\r\n"
    "LOGIN USER                    Log-in as USER\r\n";

// A 33-character name, which user mode refuses as an invalid login value instead of requesting it.
const std::string k33(33, 'u');

// Level words match without regard to case and may be spelled out ("administrator"). In mode 1 a
// level word is taken as a user name, and in mode 3 the registered user's own name typed in
// capitals is reported as already logged.
INSTANTIATE_TEST_SUITE_P(
    Login, LoginLines,
    ::testing::Values(
        LoginCase{"status_of_a_level", 0, CLI_SUPER, "", "LOGIN", 1, "\r\n\r\nLogged as SUPERUSER\r\n", 0, ""},
        LoginCase{"status_of_a_user", 1, CLI_ADMIN, "bob", "login", 1,
                  "\r\n\r\nUser 'bob' logged at ADMINISTRATOR level\r\n", 0, ""},
        LoginCase{"higher_level", 0, CLI_USER, "", "LOGIN Super", 0, "", CLI_REQ_LOGIN_SUPER, "Super"},
        LoginCase{"lower_level_long_name", 0, CLI_SUPER, "", "LOGIN administrator", 0, "", CLI_REQ_LOGIN_ADMIN,
                  "administrator"},
        LoginCase{"same_level", 0, CLI_ADMIN, "", "LOGIN admin", 1, Framed("ALREADY LOGGED AS ADMINISTRATOR"), 0,
                  "admin"},
        LoginCase{"same_user_level", 0, CLI_USER, "", "LOGIN USER", 1, Framed("ALREADY LOGGED AS USER"), 0, "USER"},
        LoginCase{"no_level", 0, CLI_USER, "", "LOGIN NO", 1, Framed("INVALID LOGIN 'NO' VALUE"), 0, ""},
        LoginCase{"not_a_level", 0, CLI_USER, "", "LOGIN guest", 1, Framed("INVALID LOGIN 'guest' VALUE"), 0, ""},
        LoginCase{"word_after_level", 0, CLI_USER, "", "LOGIN USER more", 1, Framed("UNEXPECTED PARAMETER 'more'"),
                  0, ""},
        LoginCase{"help", 0, CLI_USER, "", "LOGIN ?", 1, kLegacyHelp, 0, ""},
        LoginCase{"help_after_level", 0, CLI_USER, "", "LOGIN SUPER ?", 1, kLegacyHelp, 0, ""},
        LoginCase{"user_mode_takes_a_level_name_as_user", 1, CLI_USER, "bob", "LOGIN SUPER", 0, "",
                  CLI_REQ_LOGIN_NAMED, "SUPER"},
        LoginCase{"user_mode_own_name", 3, CLI_ADMIN, "bob", "LOGIN BOB", 1,
                  Framed("User 'bob' already logged at ADMINISTRATOR level"), 0, ""},
        LoginCase{"user_mode_name_too_long", 1, CLI_USER, "bob", "LOGIN " + k33, 1,
                  Framed("INVALID LOGIN '" + k33 + "' VALUE"), 0, ""},
        LoginCase{"user_mode_help", 1, CLI_USER, "bob", "LOGIN ?", 1,
                  "\r\n\r\nLOGIN                         Display current login\r\n"
                  "LOGIN <username>              Log-in by Morvek user name\r\n",
                  0, ""},
        LoginCase{"radius_mode_help", 2, CLI_SUPER, "super", "LOGIN ?", 1,
                  "\r\n\r\nLOGIN                         Display current login\r\n"
                  "LOGIN <username>              Log-in by RADIUS user name or\r\n"
                  "                              by Morvek user 'super'\r\n",
                  0, ""}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// The passes of a line as the command loop makes them: while the result asks
// for it, the session is called again with an empty line.
std::vector<CliPass> Loop(CliDriver& d, const std::string& line)
{
    // The typed line makes only the first pass. The cap of 100 passes keeps a session that never
    // stops asking for passes from hanging the test.
    std::vector<CliPass> passes{d.Run(line)};
    while ((passes.back().result == CLI_RESULT_WAIT_ANSWER || passes.back().result == CLI_RESULT_MORE_OUTPUT) &&
           passes.size() < 100)
        passes.push_back(d.Run(""));
    return passes;
}

std::string Joined(const std::vector<CliPass>& passes)
{
    std::string text;
    for (const CliPass& p : passes)
        text += p.output;
    return text;
}

// The question asked for EXIT, QUIT, CLOSE and LOGOUT alike while the configuration holds unsaved
// changes.
const std::string kSaveQuestion =
    "\r\n\r\nTHE CURRENT CONFIGURATION WAS MODIFIED BUT NOT SAVED.\r\nPROCEED WITH 'SAVE CONF' COMMAND (N/Y/A)?";

using Leaving = ValidatedFactoryStore;

struct LeaveCommand {
    const char* line;
    uint32_t request;
};

// The mixed case shows that the words match without regard to case. EXIT, QUIT and CLOSE raise the
// same request, and LOGOUT raises its own.
constexpr LeaveCommand kLeaveCommands[] = {
    {"EXIT", CLI_REQ_EXIT},
    {"quit", CLI_REQ_EXIT},
    {"Close", CLI_REQ_EXIT},
    {"LOGOUT", CLI_REQ_LOGOUT},
};

TEST_F(Leaving, UnmodifiedConfigurationLeavesAtOnce)
{
    // With nothing modified no save question is asked, so each command must finish in one pass.
    CfgClearModified();
    for (const LeaveCommand& c : kLeaveCommands) {
        CliDriver d(CLI_USER);
        const std::vector<CliPass> passes = Loop(d, c.line);
        ASSERT_EQ(passes.size(), 1u) << c.line;
        EXPECT_EQ(passes[0].result, CLI_RESULT_REQUEST) << c.line;
        EXPECT_EQ(passes[0].output, "") << c.line;
        EXPECT_EQ(d.session.request, c.request) << c.line;
    }
}

// The question, then the pass that waits for the typed answer.
void Ask(CliDriver& d, const char* line)
{
    const std::vector<CliPass> passes = Loop(d, line);
    // There are exactly two passes. The empty pass that Loop adds after the question returns
    // REQUEST, which stops the loop, yet it sets no request; the leave request comes only once the
    // answer is read.
    ASSERT_EQ(passes.size(), 2u) << line;
    EXPECT_EQ(passes[0].result, CLI_RESULT_WAIT_ANSWER);
    EXPECT_EQ(passes[0].output, kSaveQuestion);
    EXPECT_EQ(passes[1].result, CLI_RESULT_REQUEST);
    EXPECT_EQ(passes[1].output, "");
    EXPECT_EQ(d.session.request, CLI_REQ_NONE);
    // The answer handler is what makes the next line be read as an answer instead of as a command.
    EXPECT_TRUE(d.session.IsAnswerHandler());
}

TEST_F(Leaving, NoAnswerLeaves)
{
    // Marked once for all commands: a "no" answer never saves, so the configuration stays modified
    // from one command to the next.
    CfgMarkAllModified();
    for (const LeaveCommand& c : kLeaveCommands) {
        CliDriver d(CLI_USER);
        Ask(d, c.line);
        const std::vector<CliPass> passes = Loop(d, "no");
        ASSERT_EQ(passes.size(), 1u) << c.line;
        EXPECT_EQ(passes[0].result, CLI_RESULT_REQUEST) << c.line;
        EXPECT_EQ(passes[0].output, "") << c.line;
        EXPECT_EQ(d.session.request, c.request) << c.line;
        EXPECT_EQ(d.session.continuation, nullptr) << c.line;
        EXPECT_TRUE(CfgIsModified());
    }
}

TEST_F(Leaving, YesAnswerSavesAndStays)
{
    for (const char* line : {"EXIT", "LOGOUT"}) {
        // Marked again on each turn because the previous "Y" saved and cleared the modified state.
        CfgMarkAllModified();
        CliDriver d(CLI_ADMIN);
        Ask(d, line);
        const std::vector<CliPass> passes = Loop(d, "Y");
        EXPECT_EQ(Joined(passes),
                  "\r\n\r\nVALIDATION IN PROGRESS...\r\nVALIDATION SUCCESSFULLY EXECUTED\r\n\r\nSAVE EXECUTED\r\n")
            << line;
        // The last pass is DONE and no request is set, so after saving the session stays open
        // instead of leaving.
        EXPECT_EQ(passes.back().result, CLI_RESULT_DONE) << line;
        EXPECT_EQ(d.session.request, CLI_REQ_NONE) << line;
        EXPECT_FALSE(CfgIsModified()) << line;
        EXPECT_EQ(FileState(ConCfgFileName), 1) << line;
    }
}

TEST_F(Leaving, AnyOtherAnswerEndsTheCommand)
{
    CfgMarkAllModified();
    // Nothing is output: the answer stays as typed after the question and is
    // not written over it a second time.
    const struct {
        const char* answer;
        std::string output;
    } answers[] = {{"A", ""}, {"", ""}, {"  ", ""}, {"Y N", ""}, {"MAYBE", ""}};
    for (const auto& a : answers) {
        CliDriver d(CLI_USER);
        Ask(d, "QUIT");
        const std::vector<CliPass> passes = Loop(d, a.answer);
        ASSERT_EQ(passes.size(), 1u) << a.answer;
        EXPECT_EQ(passes[0].result, CLI_RESULT_DONE) << a.answer;
        EXPECT_EQ(passes[0].output, a.output) << a.answer;
        EXPECT_EQ(d.session.request, CLI_REQ_NONE) << a.answer;
        EXPECT_EQ(d.session.continuation, nullptr) << a.answer;
        // The next line is a command again.
        EXPECT_EQ(d.Run("N").output, Framed("BAD COMMAND 'N'")) << a.answer;
    }
    EXPECT_TRUE(CfgIsModified());
}

TEST_F(Leaving, ArgumentsAreHelpOrRefused)
{
    // Unsaved changes are present, yet every case ends in one pass without the question, because
    // the arguments are judged before the save question is asked.
    CfgMarkAllModified();
    const struct {
        const char* line;
        std::string output;
    } cases[] = {
        {"EXIT ?", Framed("CLOSE/EXIT/QUIT               Exit program")},
        {"CLOSE ?", Framed("CLOSE/EXIT/QUIT               Exit program")},
        {"LOGOUT ?", Framed("LOGOUT                        Log-out current session")},
        {"EXIT now", Framed("UNEXPECTED PARAMETER 'now'")},
        {"LOGOUT Y", Framed("UNEXPECTED PARAMETER 'Y'")},
    };
    for (const auto& c : cases) {
        CliDriver d(CLI_USER);
        const std::vector<CliPass> passes = Loop(d, c.line);
        ASSERT_EQ(passes.size(), 1u) << c.line;
        EXPECT_EQ(passes[0].result, CLI_RESULT_DONE) << c.line;
        EXPECT_EQ(passes[0].output, c.output) << c.line;
        EXPECT_EQ(d.session.request, CLI_REQ_NONE) << c.line;
    }
}

}  // namespace
