// The user commands through the session: add, clone and delete, the
// setters, the finds and the preference commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/session_driver.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "users/user_list_text.h"
#include "users/user_param_tables.h"
#include "users/user_service.h"

namespace {

// Each case builds the store from factory defaults and ends it in TearDown, so no case sees
// another's users; 4104 is the users table read by Row and 4105 the preferences table read by
// Prefs.
class UserCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(4104));
    }
    void TearDown() override { CfgTerm(); }

    // A line and every pass the loop would run after it (answers included).
    std::string Joined(const std::string& line)
    {
        std::string all;
        CliPass pass = d.Run(line);
        all += pass.output;
        int guard = 0;
        // Empty passes go on while output continues or an answer is awaited; the 3000 guard ends a
        // session that never finishes.
        while ((pass.result == CLI_RESULT_MORE_OUTPUT || pass.result == CLI_RESULT_WAIT_ANSWER) && ++guard < 3000) {
            // A posed question ends the loop with its prompt as the last text; the cases then send
            // the reply through d.Run themselves.
            if (pass.result == CLI_RESULT_WAIT_ANSWER && d.session.IsAnswerHandler())
                break;
            pass = d.Run("");
            all += pass.output;
        }
        return all;
    }
    static bool Exists(const char* name)
    {
        uint32_t row = 0;
        return UserFindByName(name, &row);
    }
    // The record is copied out of the table, so later commands do not change the copy a case
    // holds.
    static cUserRecord Row(const char* name)
    {
        uint32_t row = 0;
        EXPECT_TRUE(UserFindByName(name, &row)) << name;
        return *reinterpret_cast<cUserRecord*>(TabGetRow(4104, row));
    }
    // Finds the user's row in the preferences table and copies the record out of it.
    static cUserPrefRecord Prefs(const char* name)
    {
        uint32_t row = 0;
        EXPECT_EQ(UserPrefFindRowByName(name, &row), 0) << name;
        cUserPrefRecord record{};
        TabGetRecord(4105, row, &record, sizeof record);
        return record;
    }
    // Form of a single message answer, such as "\r\n\r\nCOMMAND EXECUTED \r\n".
    static std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

    // Driver logged in at CLI_SUPER by level, with no user account.
    CliDriver d{CLI_SUPER};
};

// Both parameter tables end at a row with a null keyword; the user table's count includes its 10
// separator rows.
TEST(UserParamTables, RowsAndOwners)
{
    uint32_t rows = 0;
    uint32_t separators = 0;
    for (const CliParamDesc* p = CliUserParams; p->keyword; ++p, ++rows)
        separators += CliIsParamSeparator(*p) ? 1 : 0;
    EXPECT_EQ(rows, kCliUserParamRows);
    EXPECT_EQ(separators, 10u);
    EXPECT_STREQ(CliUserParams[0].keyword, "REAL-NAME:");
    EXPECT_STREQ(CliUserParams[kCliUserParamRows - 1].keyword, "VO-CB-CGO:");
    // PWD: is listed with the user's parameters but belongs to table 4105, the preferences, as its
    // field 3.
    const uint16_t pwdOwner = CliUserParams[2].owner;  // PWD:
    const uint16_t pwdId = CliUserParams[2].paramId;
    EXPECT_EQ(pwdOwner, 4105);
    EXPECT_EQ(pwdId, 3);
    // Every row that belongs to the user table maps back to its own id by keyword and gives a
    // range or set in square brackets in its help.
    for (const CliParamDesc* p = CliUserParams; p->keyword; ++p) {
        if (CliIsParamSeparator(*p) || p->owner != 4104)
            continue;
        // The keyword without its final colon, "REAL-NAME:" giving "REAL-NAME".
        const std::string key(p->keyword, std::strlen(p->keyword) - 1);
        const uint16_t id = p->paramId;
        EXPECT_EQ(UserParamIdByKeyword(key.c_str()), id) << key;
        EXPECT_NE(std::strchr(p->help, '['), nullptr) << key;
    }
    rows = 0;
    for (const CliParamDesc* p = CliUserPrefParams; p->keyword; ++p)
        ++rows;
    EXPECT_EQ(rows, kCliUserPrefParamRows);
    EXPECT_STREQ(CliUserPrefParams[0].keyword, "ID:");
    EXPECT_STREQ(CliUserPrefParams[kCliUserPrefParamRows - 1].keyword, "OPC-MAIN-INTERFACE:");
    const uint16_t lastId = CliUserPrefParams[kCliUserPrefParamRows - 1].paramId;
    EXPECT_EQ(lastId, 139);
}

// A star counts only alone or at either end; "b*b", an empty text and null do not.
TEST(UserPatterns, Wildcards)
{
    EXPECT_TRUE(UserPatternIsWildcard("*"));
    EXPECT_TRUE(UserPatternIsWildcard("bo*"));
    EXPECT_TRUE(UserPatternIsWildcard("*ob"));
    EXPECT_FALSE(UserPatternIsWildcard("b*b"));
    EXPECT_FALSE(UserPatternIsWildcard(""));
    EXPECT_FALSE(UserPatternIsWildcard(nullptr));
}

// Names compare without case, so BOB is already bob; super cannot be cloned, reserved names and a
// word after the clone's two names are refused.
TEST_F(UserCommands, AddCloneAndTheirRefusals)
{
    EXPECT_EQ(Joined("A USER:bob"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(Joined("A USER:BOB"), Framed("USER ALREADY EXISTS "));
    EXPECT_EQ(Joined("CLONE USER:super USER:x"), Framed("USER 'super' CANNOT BE CLONED"));
    EXPECT_EQ(Joined("A USER:ALL"),
              Framed("INVALID USER NAME, \"*\", \"#\", \"N/A\", \"A\" AND \"ALL\" NAMES ARE RESERVED TO THE SYSTEM"));
    EXPECT_EQ(Joined("A USER:"), Framed("USER NAME EXPECTED"));
    EXPECT_EQ(Joined("CLONE USER:bob USER:carl EXTRA"), Framed("UNEXPECTED PARAMETER 'EXTRA'"));
    EXPECT_EQ(Joined("CLONE USER:bob USER:carl"), Framed("COMMAND EXECUTED "));
    EXPECT_TRUE(Exists("carl"));
}

// A refused parameter after PPP:YES undoes the whole add: the user is gone and the table's
// modified mark is as before.
TEST_F(UserCommands, AddUndoesItselfOnARefusedParameter)
{
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    TabSaveModified(4104, &modified, &refreshed);
    EXPECT_EQ(Joined("A USER:joe PPP:YES XYZ:1"), Framed("USER:joe UNKNOWN PARAMETER 'XYZ:1'"));
    EXPECT_FALSE(Exists("joe"));
    uint8_t after = 0;
    uint8_t refreshedAfter = 0;
    TabSaveModified(4104, &after, &refreshedAfter);
    EXPECT_EQ(after, modified);
    EXPECT_EQ(Joined("A USER:joe PPP:YES"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(static_cast<uint32_t>(Row("joe").ppp), 1);
}

// Deletion asks and waits; before each reply the session takes one empty pass.
TEST_F(UserCommands, DeleteAsksAndCountsWrongAnswers)
{
    Joined("A USER:bob");
    CliPass pass = d.Run("C USER:bob");
    EXPECT_EQ(pass.result, CLI_RESULT_WAIT_ANSWER);
    EXPECT_NE(pass.output.find("YOU ASKED TO DELETE USER 'bob'."), std::string::npos);
    EXPECT_NE(pass.output.find("IAX/SIP/VO Numbers AND OPC Lists WILL BE REMOVED.\r\n\r\nPROCEED ANYWAY (N/Y)?"),
              std::string::npos);
    d.Run("");
    EXPECT_EQ(d.Run("N").output, Framed("COMMAND NOT EXECUTED "));
    EXPECT_TRUE(Exists("bob"));

    d.Run("C USER:bob");
    // Three wrong answers each ask again, and the fourth reply, even Y, leaves the user.
    for (int i = 0; i < 3; ++i) {
        d.Run("");
        EXPECT_EQ(d.Run("maybe").output, "\r\nPROCEED (N/Y)?") << i;
    }
    d.Run("");
    EXPECT_EQ(d.Run("Y").output, Framed("COMMAND NOT EXECUTED "));
    EXPECT_TRUE(Exists("bob"));

    // One wrong answer still leaves room, so YES then deletes.
    d.Run("C USER:bob");
    d.Run("");
    d.Run("what");
    d.Run("");
    EXPECT_EQ(d.Run("YES").output, Framed("COMMAND EXECUTED "));
    EXPECT_FALSE(Exists("bob"));
    // The refusal quotes the stored name, "admin", not the typed "Admin".
    EXPECT_EQ(Joined("C USER:Admin"), Framed("USER 'admin' CANNOT BE DELETED"));
    EXPECT_EQ(Joined("C USER:nobody"), Framed("USER NOT PRESENT 'nobody'"));
}

// The rank checks of ACT:, PWD: and C USER: hold for a login with a user
// account; a login by level password passes them, and the empty-password
// test too.
TEST_F(UserCommands, RankChecksHoldForAccountLoginsOnly)
{
    // boss and mgr are ADMIN, chief is SUPER, clerk has no level; mgr is the account logged in
    // below.
    for (const char* line : {"A USER:boss", "S USER:boss PWD:Secret1 CP-LEVEL:ADMIN", "A USER:chief",
                             "S USER:chief PWD:Secret2 CP-LEVEL:SUPER", "A USER:mgr",
                             "S USER:mgr PWD:Secret3 CP-LEVEL:ADMIN", "A USER:clerk"})
        ASSERT_EQ(Joined(line), Framed("COMMAND EXECUTED ")) << line;

    // Logs this driver in as the account mgr at CLI_ADMIN.
    CliDriver account{CLI_ADMIN};
    account.session.SetUserLogin(1, CLI_ADMIN, "mgr", 1, 240, 0);
    const std::string refused = "\r\n\r\nCOMMAND NOT ALLOWED FOR USER 'mgr' LOGGED AT ADMINISTRATOR LEVEL\r\n";
    // On boss, of mgr's own level, and chief, above it, password and activation changes and
    // deletion are all refused with the account's name.
    for (const char* line : {"S USER:boss PWD:New1", "S USER:boss PWD:", "S USER:chief ACT:NO",
                             "S USERE:chief ENABLED:NO", "S PREF USER:boss PWD:New1", "C USER:boss"}) {
        const CliPass pass = account.Run(line);
        EXPECT_EQ(pass.result, CLI_RESULT_DONE) << line;
        EXPECT_EQ(pass.output, refused) << line;
    }
    // clerk, with no level, can be deleted, and so can mgr itself: both get the question.
    EXPECT_EQ(account.Run("C USER:clerk").result, CLI_RESULT_WAIT_ANSWER);
    account.Run("");
    EXPECT_EQ(account.Run("N").output, Framed("COMMAND NOT EXECUTED "));
    EXPECT_EQ(account.Run("C USER:mgr").result, CLI_RESULT_WAIT_ANSWER);

    // Same level without an account: each change passes, and only CP-LEVEL: is refused.
    CliDriver level{CLI_ADMIN};
    const struct {
        const char* line;
        std::string expected;
    } cases[] = {
        {"S USER:boss PWD:New1", Framed("COMMAND EXECUTED ")},
        {"S PREF USER:boss PWD:New2", Framed("COMMAND EXECUTED ")},
        {"S USER:boss PWD:", Framed("COMMAND EXECUTED ")},
        {"S USER:chief ACT:NO", Framed("COMMAND EXECUTED ")},
        {"S USERE:chief ENABLED:YES", Framed("COMMAND EXECUTED ")},
        {"S USER:chief ENABLED:NO", Framed("COMMAND EXECUTED ")},
        // CP-LEVEL: itself stays a SUPER matter.
        {"S USER:clerk CP-LEVEL:NO",
         "\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n"},
    };
    for (const auto& c : cases) {
        const CliPass pass = level.Run(c.line);
        EXPECT_EQ(pass.output, c.expected) << c.line;
    }
    uint16_t id = 0;
    ASSERT_EQ(UserIdByName("boss", &id), 0);
    // The empty PWD: left boss without a password; ACT:NO and the later ENABLED:NO both leave
    // chief's act at 0.
    EXPECT_TRUE(UserPrefPasswordIsEmpty(id));
    EXPECT_EQ(static_cast<uint32_t>(Row("chief").act), 0u);
    EXPECT_EQ(level.Run("C USER:chief").result, CLI_RESULT_WAIT_ANSWER);
    level.Run("");
    EXPECT_EQ(level.Run("Y").output, Framed("COMMAND EXECUTED "));
    EXPECT_FALSE(Exists("chief"));
}

// The refusals quote the parameter as typed, except the secrets SIP-REM-PASS and CHAT-PWD, quoted
// by keyword alone; super has no PPP or SIP-REM-PASS, admin may not take HTTP:NO, and ID is
// read-only.
TEST_F(UserCommands, SetterMessages)
{
    Joined("A USER:bob");
    const struct {
        std::string line;
        std::string expected;
    } cases[] = {
        {"S USER:bob FOO:1", Framed("USER:bob UNKNOWN PARAMETER 'FOO:1'")},
        {"S USER:admin HTTP:NO", Framed("USER:admin VALUE 'HTTP:NO' NOT ALLOWED FOR THIS USER")},
        {"S USER:super PPP:YES", Framed("USER:super UNKNOWN PARAMETER 'PPP:YES'")},
        {"S USER:bob", Framed("PARAMETER EXPECTED ")},
        {"S USER:super SIP-REM-PASS:Secret9", Framed("USER:super UNKNOWN PARAMETER 'SIP-REM-PASS:'")},
        {"S USER:bob CHAT-PWD:" + std::string(33, 'a'), Framed("USER:bob BAD LENGTH 'CHAT-PWD:'")},
        {"S USER: ACT:NO", Framed("USER NAME EXPECTED")},
        {"S USER:nobody ACT:NO", Framed("USER NOT PRESENT 'USER:nobody'")},
        {"S USER:bob ID:7", Framed("USER:bob READ ONLY PARAMETER 'ID:7'")},
        {"S USER:bob MAIL-MB-MAXSIZE:NOMAX", Framed("COMMAND EXECUTED ")},
        {"S USER:bob IAX-ADDRBOOK-NUM:0'IAX-NUMBER'", Framed("COMMAND EXECUTED ")},
        {"S USER:bob REAL-NAME:\"Bob Builder\"", Framed("COMMAND EXECUTED ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(c.line), c.expected) << c.line;
    // NOMAX stores 0xFFFFFFFF, the quoted address book text is stored as 0'N', and the quoted real
    // name keeps its space.
    const cUserRecord bob = Row("bob");
    EXPECT_EQ(static_cast<uint32_t>(bob.mailMbMaxsize), 0xFFFFFFFFu);
    EXPECT_STREQ(bob.iaxAddrbookNum.digits, "0'N'");
    EXPECT_STREQ(bob.realName, "Bob Builder");
}

// Emptying admin's password asks first; N leaves both the password and the REAL-NAME typed on the
// same line unchanged.
TEST_F(UserCommands, EmptyAdminPasswordAsksFirst)
{
    ASSERT_EQ(Joined("S USER:admin PWD:Secret1 ACT:YES"), Framed("COMMAND EXECUTED "));
    const std::string question = "\r\n\r\nUSER 'admin' WITH AN EMPTY PASSORD WILL BE DISABLED.\r\nPROCEED ANYWAY (N/Y)?";
    CliPass pass = d.Run("S USER:admin PWD: REAL-NAME:Boss");
    EXPECT_EQ(pass.result, CLI_RESULT_WAIT_ANSWER);
    EXPECT_EQ(pass.output, question);
    d.Run("");
    EXPECT_EQ(d.Run("N").output, Framed("COMMAND NOT EXECUTED "));
    uint16_t id = 0;
    ASSERT_EQ(UserIdByName("admin", &id), 0);
    EXPECT_FALSE(UserPrefPasswordIsEmpty(id));
    EXPECT_STRNE(Row("admin").realName, "Boss");

    // PASSWORD: is taken as PWD:, and a lowercase y confirms, storing both changes.
    d.Run("S USER:admin PASSWORD: REAL-NAME:Boss");
    d.Run("");
    EXPECT_EQ(d.Run("y").output, Framed("COMMAND EXECUTED "));
    EXPECT_TRUE(UserPrefPasswordIsEmpty(id));
    EXPECT_STREQ(Row("admin").realName, "Boss");
}

TEST_F(UserCommands, StoredParametersBeforeARefusedOneStay)
{
    Joined("A USER:bob");
    EXPECT_EQ(Joined("S USER:bob PPP-NEIGH:1.2.3.4 FOO:1"), Framed("USER:bob UNKNOWN PARAMETER 'FOO:1'"));
    EXPECT_EQ(static_cast<uint32_t>(Row("bob").pppNeigh), 0x01020304u);
    // ENABLED:NO sets the same act field as ACT:NO.
    EXPECT_EQ(Joined("S USER:bob ENABLED:NO"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(static_cast<uint32_t>(Row("bob").act), 0);
    // A refused list leaves PPP-RES as it was.
    EXPECT_EQ(Joined("S USER:bob PPP-RES:ANY"), Framed("COMMAND EXECUTED "));
    EXPECT_NE(Joined("S USER:bob PPP-RES:'nolist'"), Framed("COMMAND EXECUTED "));
    // PPP-RES:ANY stored 0xFFFD with list 0, and the refused named list leaves both.
    EXPECT_EQ(static_cast<uint32_t>(Row("bob").pppRes), 0xFFFDu);
    EXPECT_EQ(static_cast<uint32_t>(Row("bob").pppResList), 0u);
}

// A pattern or ALL runs over every user but leaves super unchanged and unnamed.
TEST_F(UserCommands, RunOverAllUsersPassesSuperSilently)
{
    Joined("A USER:bob");
    const uint32_t superAct = Row("super").act;
    for (const char* line : {"S USER:* ACT:NO", "S USER:ALL ENABLED:NO"}) {
        const std::string output = Joined(line);
        // The last 20 characters are exactly "\r\nCOMMAND EXECUTED\r\n": 2 + 16 + 2, with no space
        // after EXECUTED, unlike the single-user answer.
        EXPECT_EQ(output.substr(output.size() - 20), "\r\nCOMMAND EXECUTED\r\n") << line;
        EXPECT_EQ(output.find("super"), std::string::npos) << output;
        EXPECT_EQ(static_cast<uint32_t>(Row("super").act), superAct);
        EXPECT_EQ(static_cast<uint32_t>(Row("bob").act), 0);
    }
    // A pattern matching no user gets NO USER FOUND.
    EXPECT_EQ(Joined("S USER:zz* ACT:NO"), "\r\n\r\nNO USER FOUND\r\n");
}

// The CTIP find checks its value and reports a port no active user holds; the search finds refuse
// an unknown search word and a word after the search.
TEST_F(UserCommands, Finds)
{
    Joined("A USER:bob");
    EXPECT_EQ(Joined("F USER CTIP:700"), Framed("CTIP:700 NOT ASSIGNED TO ANY ACTIVE USER"));
    EXPECT_EQ(Joined("F USER CTIP:abc"), Framed("BAD VALUE 'CTIP:abc'"));
    EXPECT_EQ(Joined("F USER:bob SIP"), "\r\n\r\nUSER NOT FOUND\r\n\r\nSIP-REM-USER:\r\nSIP-REM-PASS:\r\n");
    EXPECT_EQ(Joined("F USER:bob XYZ"), Framed("BAD PARAMETER 'XYZ'"));
    EXPECT_EQ(Joined("F USER:bob FTP more"), Framed("UNEXPECTED PARAMETER 'more'"));
}

// bob's summary row shows ADV; super has no row.
TEST_F(UserCommands, PreferenceSummaryAndSetters)
{
    Joined("A USER:bob");
    const std::string summary = Joined("D PREF USER");
    EXPECT_NE(summary.find("----------------------------+------------------------+------------------------+\r\n"
                           "USER:                       |         ACTION         |       VOICE-MAIL       |\r\n"),
              std::string::npos);
    EXPECT_NE(summary.find("\r\nbob                          ADV  "), std::string::npos) << summary;
    EXPECT_EQ(summary.find("\r\nsuper "), std::string::npos);

    // CTIP-CF-TOUT is read-only under CF-A, yet CTIP-ACTION:CF-A before it on the line is stored,
    // code 3 as parsed from "cf-a" in the code tests.
    EXPECT_EQ(Joined("S PREF USER:bob CTIP-ACTION:CF-A CTIP-CF-TOUT:30"),
              Framed("USER:bob READ ONLY PARAMETER 'CTIP-CF-TOUT:30'"));
    EXPECT_EQ(static_cast<uint32_t>(Prefs("bob").ctipAction), 3);
    // Under ADV the timeout is accepted and stored as 30.
    EXPECT_EQ(Joined("S PREF USER:bob CTIP-ACTION:ADV CTIP-CF-TOUT:30"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(static_cast<uint32_t>(Prefs("bob").ctipCfTout), 30);
    // The IAX interface is refused for a user not enabled to it.
    EXPECT_EQ(Joined("S PREF USER:bob OPC-MAIN-INTERFACE:IAX"),
              "\r\n\r\nINTERFACE 'IAX' CANNOT BE SELECTED FOR USER:bob\r\nBECAUSE THE USER IS NOT ENABLED TO THE "
              "SERVICE.\r\n");
    // SYS stores an empty message name, and an empty CTIP-CF-CDO stores "#".
    EXPECT_EQ(Joined("S PREF USER:bob VM-OGM-MSG:SYS"), Framed("COMMAND EXECUTED "));
    EXPECT_STREQ(Prefs("bob").vmOgmMsg, "");
    EXPECT_EQ(Joined("S PREF USER:bob CTIP-CF-CDO:"), Framed("COMMAND EXECUTED "));
    EXPECT_STREQ(Prefs("bob").ctipCfCdo.digits, "#");
}

// With CTIP off the full display shows a not-active line instead of the CTIP fields; the CTIP word
// shows those fields alone.
TEST_F(UserCommands, PreferenceDisplayOfOneUser)
{
    Joined("A USER:bob");
    const std::string all = Joined("D PREF USER:bob");
    EXPECT_NE(all.find("USER:                 bob\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find("- CTIP not active --\r\n"), std::string::npos);
    EXPECT_EQ(all.find("CTIP-CLIP:"), std::string::npos);
    const std::string ctip = Joined("D PREF USER:bob CTIP");
    EXPECT_NE(ctip.find("CTIP-CLIP:"), std::string::npos);
    EXPECT_EQ(ctip.find("VM-MAIL-TO-LIST:"), std::string::npos);
    EXPECT_EQ(Joined("D PREF USER:bob FOO"), Framed("UNEXPECTED PARAMETER 'FOO'"));
    // super's display has no CTIP part at all, but keeps the 79-dash rule.
    const std::string super = Joined("D PREF USER:super");
    EXPECT_EQ(super.find("CTIP"), std::string::npos);
    EXPECT_NE(super.find(std::string(79, '-')), std::string::npos);
}

// The refusal quotes the program's own "<empty>", not a typed secret.
TEST_F(UserCommands, LevelWithoutPasswordQuotesTheEmptyPassword)
{
    // A level needs a password; the refusal leaves cpLevel at 0.
    Joined("A USER:bob");
    EXPECT_EQ(Joined("S USER:bob CP-LEVEL:USER"), Framed("USER:bob CONFLICTING VALUE 'PWD:<empty>'"));
    EXPECT_EQ(static_cast<uint32_t>(Row("bob").cpLevel), 0u);
    // A typed secret is still quoted by its keyword alone.
    EXPECT_EQ(Joined("S USER:bob CHAT-PWD:" + std::string(33, 'a')), Framed("USER:bob BAD LENGTH 'CHAT-PWD:'"));
}

// A refused clone names the new user alone.
TEST_F(UserCommands, CloneRefusalsQuoteTheNewName)
{
    // A new name equal to an existing one but for case, and a name with '/', are refused quoting
    // the typed new name; an unknown source is named as not present.
    ASSERT_EQ(Joined("A USER:carl"), Framed("COMMAND EXECUTED "));
    EXPECT_EQ(Joined("CLONE USER:carl USER:CARL"), Framed("BAD VALUE 'CARL'"));
    EXPECT_EQ(Joined("CLONE USER:carl USER:a/b"), Framed("INVALID VALUE 'a/b'"));
    EXPECT_EQ(Joined("CLONE USER:nobody USER:x"), Framed("USER NOT PRESENT 'nobody'"));
    EXPECT_FALSE(Exists("a/b"));
}

// Ten groups of 32 characters make a GROUP: text of 329 characters: both
// record displays write it whole, wrapped under the value column.
TEST_F(UserCommands, RecordDisplaysWriteTheWholeGroupList)
{
    // Each name is "group", a digit and 26 letters, 32 characters; ten names with nine commas make
    // 329.
    Joined("A USER:bob");
    std::string groups;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string name = std::string("group") + digit + "abcdefghijklmnopqrstuvwxyz";
        ASSERT_EQ(name.size(), 32u);
        ASSERT_NE(Joined("A GROUP:" + name).find("COMMAND EXECUTED"), std::string::npos) << name;
        // One group per line: ten names do not fit in one token.
        ASSERT_EQ(Joined("S USER:bob GROUP:+" + name), Framed("COMMAND EXECUTED ")) << name;
        groups += (groups.empty() ? "" : ",") + name;
    }
    ASSERT_EQ(groups.size(), 329u);
    // Value column at 22 (6 + 16), in slices of 57: 329 gives five full lines and one of 44, each
    // after the first indented 22.
    std::string line = "GROUP:" + std::string(16, ' ');
    for (size_t at = 0; at < groups.size(); at += 57)
        line += (at == 0 ? "" : "\r\n" + std::string(22, ' ')) + groups.substr(at, 57);
    line += "\r\n";
    for (const char* display : {"D USER:bob", "D USERE:bob"}) {
        const std::string shown = Joined(display);
        EXPECT_NE(shown.find("\r\n" + line), std::string::npos) << display << "\n" << shown;
    }
}

// Under CF-FORK the delay and the fork type stand in 46 columns without the
// read-only mark; under CF-ALWAYS the mark follows.
TEST_F(UserCommands, ForkDelayAndTypeLinesArePadded)
{
    // Keyword padded to 22 columns, value padded to 46 ("5" and 45 spaces, "TWIN" and 42), then
    // the mark.
    Joined("A USER:bob");
    const auto lines = [](const char* mark) {
        return "CTIP-CF-DLY:" + std::string(10, ' ') + "5" + std::string(45, ' ') + mark + "\r\n" +
               "CTIP-CF-FORK-TYPE:" + std::string(4, ' ') + "TWIN" + std::string(42, ' ') + mark + "\r\n";
    };
    ASSERT_EQ(Joined("S PREF USER:bob CTIP-ACTION:CF-F CTIP-CF-DLY:5 CTIP-CF-FORK-TYPE:TWIN"),
              Framed("COMMAND EXECUTED "));
    const std::string fork = Joined("D PREF USER:bob CTIP");
    EXPECT_NE(fork.find(lines("")), std::string::npos) << fork;
    ASSERT_EQ(Joined("S PREF USER:bob CTIP-ACTION:CF-A"), Framed("COMMAND EXECUTED "));
    const std::string always = Joined("D PREF USER:bob CTIP");
    EXPECT_NE(always.find(lines("<Read Only>")), std::string::npos) << always;
}

// The help pages of the user commands: syntax and parameter lines in their
// columns, then the listing of the command's table with keywords in 10.
namespace help {

// Text at or over the width is returned whole, not cut.
std::string Pad(const std::string& text, size_t width)
{
    return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

std::string Line(const std::string& text) { return text + "\r\n"; }

std::string Indented(size_t width, const std::string& text) { return std::string(width, ' ') + text + "\r\n"; }

std::string PatternLines(size_t width)
{
    return Indented(width, "Max 32 characters or a string preceded and/or followed by '*'.") +
           Indented(width, "Use * or A or ALL to select all users.") +
           Indented(width, "(e.g. name or *name or name* or *name* or * or A or ALL)");
}

// Keyword padded to 10, one space, then its help: "ID:" gives "ID:" and 8 spaces before the help.
std::string Rows(const CliParamDesc* table)
{
    std::string all;
    for (const CliParamDesc* row = table; row->keyword; ++row)
        all += Pad(row->keyword, 10) + " " + row->help + "\r\n";
    return all;
}

std::string SetUserPage()
{
    return "\r\n\r\n" + Line(Pad("S USER[E]:val par:val [par:val]", 40) + "Set User's parameters") + "\r\n" +
           Line(Pad("USER[E]:val", 16) + "User name.") + PatternLines(16) + "User's parameters:\r\n\r\n" +
           Rows(CliUserParams);
}

std::string FindUserPage()
{
    std::string page = "\r\n\r\n";
    for (const char* search : {"PPP", "FTP", "HTTP", "MAIL", "IAX", "SIP"}) {
        // Only the PPP search takes the optional RES word.
        const std::string command = std::string("F USER:val ") + search + (std::strcmp(search, "PPP") == 0 ? " [RES]" : "");
        page += Line(Pad(command, 31) + "Find an entry in the Users table");
        page += Indented(31, std::string("appling the ") + search + " search");
    }
    page += Line(Pad("F USER:val SIP-UA:val", 31) + "Check whether SIP-UA matches configured");
    page += Indented(31, "SIP-UA-PERMIT. Spaces require double quotes");
    page += Indented(31, "(E.g. SIP-UA:\"str1 str2\").");
    page += "\r\n";
    page += Line(Pad("USER:", 11) + Pad("User name. Max 32 ASCII characters.", 56) + "<Mandatory>");
    page += Line(Pad("RES:", 11) + Pad("IP resource over PPP [IP-xxx, ANY]", 56) + "<Optional>");
    return page;
}

// With null all three rows, otherwise the row whose keyword equals the text given.
std::string PrefSummaryRows(const char* only)
{
    const char* const rows[][2] = {
        {"USER:", "USER:      User name\r\n"},
        {"ACTION:", "ACTION:    Preference action\r\n"},
        {"VOICE-MAIL:", "VOICE-MAIL: Voice mail preference\r\n"},
    };
    std::string all;
    for (const auto& row : rows) {
        if (!only || std::strcmp(only, row[0]) == 0)
            all += row[1];
    }
    return all;
}

}  // namespace help

// Each help line is compared with its whole page, built from the same parameter tables the session
// lists.
TEST_F(UserCommands, HelpPagesFollowTheHelpCatalogue)
{
    using namespace help;
    const std::string prefSummary = "User's preferences summary:\r\n\r\n";
    const struct {
        const char* line;
        std::string page;
    } cases[] = {
        {"S USER:admin ?", SetUserPage()},
        {"S USERE:admin ?", SetUserPage()},
        {"S PREF USER:bob ?",
         "\r\n\r\n" + Line(Pad("S PREF USER:val par:val [par:val]", 37) + "Set preferences of the specified user") +
             "\r\n" + Line(Pad("USER:val", 15) + "User name.") + PatternLines(15) + "User's preferences:\r\n\r\n" +
             Rows(CliUserPrefParams)},
        {"D PREF USER ?",
         "\r\n\r\n" + Line(Pad("D PREF USER", 29) + " Display Users preferences table summary") + "\r\n" + prefSummary +
             PrefSummaryRows(nullptr)},
        {"D PREF USER ? ACTION", "\r\n\r\n" + prefSummary + PrefSummaryRows("ACTION:")},
        {"D PREF USER ? VOICE-MAIL", "\r\n\r\n" + prefSummary + PrefSummaryRows("VOICE-MAIL:")},
        {"F USER:admin ?", FindUserPage()},
        {"F USER CTIP: ?",
         "\r\n\r\n" + Line(Pad("F USER CTIP:val", 24) + "Find an active entry in the Users table") +
             Indented(24, "to which the specified CTI port is assigned") + "\r\n" +
             Line(Pad("CTIP:", 11) + Pad("CTI port identifier [1..600]", 56) + "<Mandatory>")},
        {"F USER CLUS: ?",
         "\r\n\r\n" + Line(Pad("F USER CLUS:val", 24) + "Find an active entry in the Users table") +
             Indented(24, "to which the specified CTI cluster is assigned") + "\r\n" +
             Line(Pad("CLUS:", 11) + "CTI cluster name. Max 8 characters in [0-9, A-Z, a-z, _, :]") +
             Indented(68, "<Mandatory>")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Joined(c.line), c.page) << c.line;
}

// Both helps of the preference table list a named row in the listing's
// keyword column.
TEST_F(UserCommands, PreferenceHelpsListNamedRowsInTheListingColumn)
{
    // A named row after "?" is listed in the keyword column of the full listing, in both the
    // setter's and the display's help.
    for (const char* line : {"S PREF USER:bob ? ID", "D PREF USER:bob ? ID"}) {
        const std::string page = Joined(line);
        EXPECT_NE(page.find("User's preferences:\r\n\r\nID:        User identifier <Read Only>\r\n"),
                  std::string::npos)
            << line << page;
    }
}

}  // namespace
