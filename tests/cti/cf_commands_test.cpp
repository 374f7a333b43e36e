// The CF commands of users and groups and the preference commands of the
// CTI ports, run as typed lines on a factory configuration.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cf_service.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

constexpr uint8_t kSuper = 4;
constexpr uint8_t kUserLevel = 1;

// Each call builds a fresh CliDriver, so no session state carries from one line to the next; only
// the store is shared. Output of every pass is joined, then empty lines are fed while the session
// still expects a continuation, to collect paged output. The 700-round cap keeps a session that
// never clears continuation from looping forever.
std::string Cmd(const std::string& line, uint8_t level = kSuper) {
    CliDriver d(level);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    for (int i = 0; i < 700 && d.session.continuation; ++i)
        for (const CliPass& p : d.RunAll("")) text += p.output;
    return text;
}

// True when part occurs anywhere in text; most checks use it so that headers and blank lines
// around a message need not match exactly.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs the CF commands on the factory store with tables 4103 and 4106 present, two users (bob,
// ann) and two groups (g, h) added.
class CfCommands : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        // A skipped or failed base setup leaves no store to work on, so the rest of the setup must
        // not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The short-circuit creates a table only when it is missing, so a factory store that
        // already has it keeps its rows.
        for (uint32_t id : {4103u, 4106u}) ASSERT_TRUE(TabExists(id) || TabCreate(id));
        // The row out-parameter is shared by the four adds and its value is not used.
        uint32_t row = 0;
        ASSERT_EQ(UserAdd("bob", &row), 0);
        ASSERT_EQ(UserAdd("ann", &row), 0);
        ASSERT_EQ(GroupAdd("g", &row), CFG_SUCCESS);
        ASSERT_EQ(GroupAdd("h", &row), CFG_SUCCESS);
        // bob's id is kept for UserAddGroup in the display test.
        ASSERT_EQ(UserIdByName("bob", &bob), 0);
        // Clearing the modified flags lets a test check that a refused command left table 4106
        // unmodified.
        TabClearAllModified();
    }

    // Read-only view of a row of table 4106 as a rule record; row 0 is the first rule in the
    // table's order.
    static const cCfRuleRecord& Rule(uint32_t row) {
        return *reinterpret_cast<const cCfRuleRecord*>(TabGetRow(4106, row));
    }

    // Filled in SetUp from bob's name.
    uint16_t bob = 0;
};

TEST_F(CfCommands, AddRefusesTheSuperUserAndBadWords) {
    // The super user is refused before any other word is checked, so even a valid PR gives only
    // this answer.
    EXPECT_EQ(Cmd("A CF USER:super PR:1"), "\r\n\r\nUSER 'super' IS NOT ALLOWED TO THIS SERVICE\r\n");
    EXPECT_TRUE(Has(Cmd("D CF USER:super"), "USER 'super' IS NOT ALLOWED TO THIS SERVICE"));
    EXPECT_TRUE(Has(Cmd("A CF USER:bob PR:0"), "INVALID VALUE 'PR:0'"));
    EXPECT_TRUE(Has(Cmd("A CF USER:bob"), "PARAMETER 'PR:' EXPECTED"));

    // A failing word leaves no rule and the table's saved state as it was.
    EXPECT_EQ(Cmd("A CF USER:bob PR:1 TOUT:200"), "\r\n\r\nINVALID VALUE 'TOUT:200'\r\n");
    EXPECT_EQ(TabRowCount(4106), 0u);
    EXPECT_FALSE(TabIsModified(4106));

    // S CF keeps the words before the failing one.
    EXPECT_TRUE(Has(Cmd("A CF USER:bob PR:1"), "COMMAND EXECUTED"));
    // The lower-case enabled:yes ahead of the bad TOUT is still applied, as the next check shows.
    EXPECT_TRUE(Has(Cmd("S CF USER:bob PR:1 enabled:yes TOUT:200"), "INVALID VALUE 'TOUT:200'"));
    EXPECT_EQ(Rule(0).enabled, 1);
    // A word the command does not know gives UNKNOWN PARAMETER, not INVALID VALUE.
    EXPECT_TRUE(Has(Cmd("S CF USER:bob PR:1 XX:1"), "UNKNOWN PARAMETER"));
    // bob has only PR 1, so PR 2 is not found.
    EXPECT_TRUE(Has(Cmd("S CF USER:bob PR:2 ENABLED:NO"), "ENTRY NOT PRESENT"));

    // ACTION resets RULE, so the order of the two words counts.
    Cmd("S CF USER:bob PR:1 RULE:BUSY ACTION:VM");
    // RULE:BUSY is set first, then ACTION:VM changes the action and resets RULE to 12.
    EXPECT_EQ(Rule(0).rule, 12);
    // Switching back to CF first makes the following ACTION:VM a real change, so its reset happens
    // before RULE:BUSY is applied and RULE ends as 2.
    Cmd("S CF USER:bob PR:1 ACTION:CF");
    Cmd("S CF USER:bob PR:1 ACTION:VM RULE:BUSY");
    EXPECT_EQ(Rule(0).rule, 2);
}

TEST_F(CfCommands, AdminWordAndAdminRulesNeedTheAdminLevel) {
    EXPECT_TRUE(Has(Cmd("A CF USER:bob PR:1 ADMIN:YES"), "COMMAND EXECUTED"));
    EXPECT_EQ(Rule(0).admin, 1);
    // Below ADMIN the words reach the rule only through the session itself.
    CliDriver d(kUserLevel);
    // Load puts the words into the session without running a command, and CfApplyParams(0) applies
    // them to row 0 directly.
    d.Load("ENABLED:YES ADMIN:NO");
    EXPECT_NE(d.session.CfApplyParams(0), 0u);
    EXPECT_TRUE(Has(d.Output(), "NOT ALLOWED")) << d.Output();
    EXPECT_EQ(Rule(0).enabled, 1);
    // admin stays 1, so the ADMIN:NO word was refused at the user level.
    EXPECT_EQ(Rule(0).admin, 1);
    // A whole S CF at the user level on an admin rule is refused as well.
    EXPECT_TRUE(Has(Cmd("S CF USER:bob PR:1 ENABLED:NO", kUserLevel), "NOT ALLOWED"));
    // The super level may clear the admin rule, which removes the only row.
    EXPECT_TRUE(Has(Cmd("C CF USER:bob PR:1"), "COMMAND EXECUTED"));
    EXPECT_EQ(TabRowCount(4106), 0u);
}

TEST_F(CfCommands, MoveAndClear) {
    for (const char* line : {"A CF USER:bob PR:1 TOUT:11", "A CF USER:bob PR:2 TOUT:22"})
        ASSERT_TRUE(Has(Cmd(line), "COMMAND EXECUTED")) << line;
    // Moving a rule to its own priority is accepted.
    EXPECT_TRUE(Has(Cmd("M CF USER:bob PR:1 PR:1"), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Cmd("M CF USER:bob PR:1"), "PARAMETER 'PR:' EXPECTED"));
    EXPECT_TRUE(Has(Cmd("M CF USER:bob PR:1 PR:2 X"), "UNEXPECTED PARAMETER 'X'"));
    // After the move the rule that was PR 2 (TOUT 22) stands in row 0.
    EXPECT_TRUE(Has(Cmd("M CF USER:bob PR:1 PR:2"), "COMMAND EXECUTED"));
    EXPECT_EQ(+Rule(0).tout, 22);
    EXPECT_TRUE(Has(Cmd("C CF USER:bob PR:3"), "ENTRY NOT PRESENT"));
    EXPECT_TRUE(Has(Cmd("C CF USER:bob PR:1 X"), "UNEXPECTED PARAMETER 'X'"));
    // Clearing PR 1 removes the TOUT 22 rule, and the TOUT 11 rule moves up to row 0.
    EXPECT_TRUE(Has(Cmd("C CF USER:bob PR:1"), "COMMAND EXECUTED"));
    EXPECT_EQ(+Rule(0).tout, 11);
}

TEST_F(CfCommands, FindShowsTheAnswerOfEachReason) {
    // One group rule: DND for BUSY, enabled and in use.
    ASSERT_TRUE(Has(Cmd("A CF GROUP:g PR:1 ACTION:DND RULE:BUSY ENABLED:YES IN-USE:YES"), "COMMAND EXECUTED"));
    const std::string found = Cmd("F CF GROUP:g IF:CTIP RULE:BUSY");
    EXPECT_TRUE(Has(found, "\r\n\r\nCALL FORWARD PREFERENCES FOUND\r\n\r\nAction:    DND\r\nRule:      BUSY\r\n"))
        << found;
    // Group h has no rules, so the answer is exactly the no-match text.
    EXPECT_EQ(Cmd("F CF GROUP:h IF:CTIP"), "\r\n\r\nCALL FORWARD PREFERENCES DO NOT HAVE A MATCH\r\n");
    // Without RULE every reason is asked: only BUSY answers.
    const std::string all = Cmd("F CF GROUP:g IF:CTIP");
    // Asking without RULE gives the same text as asking for BUSY, since no other reason answers.
    EXPECT_EQ(all, found);

    // The wildcard is refused as an interface in a find.
    EXPECT_TRUE(Has(Cmd("F CF GROUP:g IF:*"), "INVALID VALUE 'IF:*'"));
    // A second IF word is refused as conflicting, not as unknown.
    EXPECT_TRUE(Has(Cmd("F CF GROUP:g IF:CTIP IF:SIP"), "CONFLICTING VALUE 'IF:SIP'"));
    EXPECT_TRUE(Has(Cmd("F CF GROUP:g RULE:BUSY"), "PARAMETER 'IF:' EXPECTED"));
    EXPECT_TRUE(Has(Cmd("F CF GROUP:g IF:CTIP XX:1"), "UNKNOWN PARAMETER 'XX:1'"));
    // The words in any order and any case.
    EXPECT_EQ(Cmd("F CF GROUP:g cdi:12 if:IAX CGI:u5"), found);
}

// A "?" after the owner shows the help of the command typed, not that of D CF.
TEST_F(CfCommands, HelpAfterTheOwnerIsTheCommandsOwn) {
    // Each case pairs a typed line ending in "?" with the first line its help must start with.
    struct Case {
        const char* line;
        const char* head;
    };
    const Case cases[] = {
        {"A CF USER:bob ?", "A CF USER:<name> PR:val [par:val]"},
        {"C CF GROUP:g ?", "C CF GROUP:<name> PR:val"},
        {"M CF USER:bob ?", "M CF USER:<name> PR:xxx PR:yyy"},
        {"S CF GROUP:g ?", "S CF GROUP:<name> PR:val par:val [par:val]"},
        {"F CF USER:bob ?", "F CF USER:name IF:val [par:val]"},
        {"F CF GROUP:g IF:CTIP ?", "F CF GROUP:name IF:val [par:val]"},
    };
    for (const Case& c : cases) {
        const std::string text = Cmd(c.line);
        // rfind with start position 0 can only match at the start, so this is a starts-with check
        // after the two blank lines.
        EXPECT_EQ(text.rfind(std::string("\r\n\r\n") + c.head, 0), 0u) << c.line << text;
    }
    // The find help also lists the interface keywords.
    EXPECT_TRUE(Has(Cmd("F CF USER:bob ?"), "Find parameters:\r\n\r\nIF:        Interface type [CTIP, CLUS, SIP"));
}

TEST_F(CfCommands, Displays) {
    // With no rules the summaries and the per-owner display all show the no-entries text.
    EXPECT_TRUE(Has(Cmd("D CF USER"), "*** NO ENTRIES DEFINED ***"));
    // USER:A asks about all users; with none holding rules the answer is the no-entry text.
    EXPECT_TRUE(Has(Cmd("D CF USER:A"), "NO CF/DND ENTRY DEFINED FOR USERs"));
    EXPECT_TRUE(Has(Cmd("D CF USER:bob"), "*** NO ENTRIES DEFINED ***"));

    // A VM rule for bob with a CGI and only the TI3 time window set.
    ASSERT_TRUE(Has(Cmd("A CF USER:bob PR:1 ACTION:VM CGI:123 TI3:MO,08:00-09:00"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Cmd("A CF GROUP:g PR:1 ACTION:DND"), "COMMAND EXECUTED"));
    // bob joins group 1 so the user summary can take in the rules of his groups.
    ASSERT_EQ(UserAddGroup(bob, 1), 0);

    const std::string summary = Cmd("D CF USER");
    EXPECT_TRUE(Has(summary, "USER:                           |  RECORDs |  ENABLED |  IN-USE  |VALID-ACTION\r\n"));
    EXPECT_TRUE(Has(summary, "bob                                 1     1    0     0    0     0     1     1\r\n"))
        << summary;
    EXPECT_FALSE(Has(summary, "ann "));  // no rules of its own or of its groups

    const std::string groups = Cmd("D CF GROUP");
    EXPECT_TRUE(Has(groups, "g                                         1          0          0            1\r\n"))
        << groups;
    EXPECT_TRUE(Has(groups, "h                                         0          0          0            0\r\n"));

    const std::string rules = Cmd("D CF USER:bob");
    EXPECT_TRUE(Has(rules, "USER:bob                                 (Last change: ")) << rules;
    EXPECT_TRUE(Has(rules, " 1     NO      NO     ANY                                VM\r\n")) << rules;
    // The 15 under the rule is a TOUT value the rule was never given, the same default a freed
    // rule record holds.
    EXPECT_TRUE(Has(rules, "       " + std::string(50, ' ') + "15      \r\n")) << rules;
    // TI1 is shown even though only TI3 was typed.
    EXPECT_TRUE(Has(rules, "       TI1:")) << rules;
    EXPECT_TRUE(Has(rules, "TI3:")) << rules;
    EXPECT_TRUE(Has(Cmd("D CF USER:bob PR:7"), "ENTRY NOT PRESENT"));
    // GROUP:A lists the rules of every group, here those of g.
    EXPECT_TRUE(Has(Cmd("D CF GROUP:A"), "GROUP:g"));
    EXPECT_TRUE(Has(Cmd("D CF GROUP:A X"), "UNEXPECTED PARAMETER 'X'"));
}

TEST_F(CfCommands, CtiPortPreferences) {
    // Without devices the port list has only its header and the no-ports line.
    const std::string empty = Cmd("D PREF CTIP");
    EXPECT_TRUE(Has(empty, " CTIP: |    card:    |  ACTION:  | VOICE-MAIL:\r\n")) << empty;
    EXPECT_TRUE(Has(empty, "*** NO CTI PORTs DEFINED ***")) << empty;

    // Adding the POTS-1 device creates CTI port 101, which the next lines rely on.
    ASSERT_TRUE(Has(Cmd("A DEV:POTS-1"), "COMMAND EXECUTED"));
    uint32_t row = 0;
    ASSERT_TRUE(CtiPortFind(101, &row));
    // ACTION:CF-A is applied (stored as 3) before CF-RULE is refused as read only while the action
    // is CF-A.
    const std::string set = Cmd("S PREF CTIP:101 ACTION:CF-A CF-RULE:BUSY");
    EXPECT_TRUE(Has(set, "\r\nCTIP:101, READ ONLY PARAMETER 'CF-RULE:BUSY'\r\n")) << set;
    const cCtipPrefRecord* pref = reinterpret_cast<const cCtipPrefRecord*>(TabGetRow(4153, row));
    EXPECT_EQ(pref->action, 3);
    // With ACTION:CF the same CF-RULE word is accepted and stored as 2.
    EXPECT_TRUE(Has(Cmd("S PREF CTIP:101 ACTION:CF CF-RULE:BUSY"), "COMMAND EXECUTED"));
    EXPECT_EQ(pref->cfRule, 2);
    EXPECT_TRUE(Has(Cmd("S PREF CTIP:101 LAST-CHANGE:x"), "READ ONLY PARAMETER 'LAST-CHANGE:x'"));
    // PC-OFFER needs a higher level than kUserLevel.
    EXPECT_TRUE(Has(Cmd("S PREF CTIP:101 PC-OFFER:2", kUserLevel), "NOT ALLOWED"));
    // "sys" is stored as 0 and an empty CF-CDO as "#".
    EXPECT_TRUE(Has(Cmd("S PREF CTIP:101 CALLTRY-TOUT:sys CF-CDO:"), "COMMAND EXECUTED"));
    EXPECT_EQ(+pref->calltryTout, 0);
    EXPECT_STREQ(pref->cfCdo.digits, "#");

    const std::string one = Cmd("D PREF CTIP:101");
    // A stored 0 is shown back as SYS.
    EXPECT_TRUE(Has(one, "CALLTRY-TOUT:       SYS\r\n")) << one;
    EXPECT_TRUE(Has(one, "ACTION:             CF\r\n")) << one;
    // CF-TOUT and CF-DLY were never set, so these are the record's defaults.
    EXPECT_TRUE(Has(one, "CF-TOUT:            15\r\nCF-DLY:             10\r\n")) << one;
    EXPECT_TRUE(Has(Cmd("D PREF CTIP"), " 101   | POTS-1")) << Cmd("D PREF CTIP");
    // Port numbers 0 and 601 are out of range, while a non-number gives BAD VALUE instead of
    // INVALID VALUE.
    EXPECT_TRUE(Has(Cmd("D PREF CTIP:0"), "INVALID VALUE 'CTIP:0'"));
    EXPECT_TRUE(Has(Cmd("D PREF CTIP:601"), "INVALID VALUE 'CTIP:601'"));
    EXPECT_TRUE(Has(Cmd("D PREF CTIP:x"), "BAD VALUE 'CTIP:x'"));
    EXPECT_TRUE(Has(Cmd("F CF CTIP:101 RULE:BUSY X"), "UNEXPECTED PARAMETER 'X'"));
    const std::string found = Cmd("F CF CTIP:101 RULE:BUSY");
    // F CF also answers for a port, using the action and CF-RULE just set.
    EXPECT_TRUE(Has(found, "CALL FORWARD PREFERENCES FOUND\r\n\r\nAction:    CF\r\nRule:      BUSY\r\n")) << found;
}

TEST_F(CfCommands, NumbersWithALongListNameReachTheCheck) {
    // A list name of 15 characters, longer than the id that replaces it in the stored number.
    ASSERT_EQ(ListCreate(kListItemIN, "NUMBERSOFROME01", nullptr, kListKindUser), 0);
    uint8_t rome = 0;
    ASSERT_TRUE(ListExists("NUMBERSOFROME01", &rome));
    const std::string id = "'" + std::to_string(rome) + "'";
    // 22 and 21 characters typed, stored with the list's id.
    ASSERT_TRUE(Has(Cmd("A CF USER:bob PR:1 ACTION:CF CDO:1 CDI:12345'NUMBERSOFROME01' CGI:ia1234'NUMBERSOFROME01'"),
                    "COMMAND EXECUTED"));
    // The list name is kept in quotes but replaced by the list's numeric id.
    EXPECT_EQ(std::string(Rule(0).cdi.digits), "12345" + id);
    EXPECT_EQ(std::string(Rule(0).cgi.digits), "1234" + id);
    // With the ia prefix the stored CGI has ton 16 and presentation 0.
    EXPECT_EQ(Rule(0).cgi.ton, 16);
    EXPECT_EQ(Rule(0).cgi.presentation, 0);
    // Storing the list in a rule marks the list as referenced.
    EXPECT_TRUE(ListIsReferenced(rome));
    // Twenty-one plain digits are refused though the 22-character list form was accepted, so the
    // typed list name does not count at its typed length.
    EXPECT_TRUE(Has(Cmd("S CF USER:bob PR:1 CDI:" + std::string(21, '1')), "BAD LENGTH 'CDI:" + std::string(21, '1')));
    EXPECT_TRUE(Has(Cmd("S CF USER:bob PR:1 CDI:" + std::string(25, '1')), "BAD LENGTH 'CDI:" + std::string(25, '1')));
    // Replacing CDI with plain digits and CGI with "*" leaves no list in the rule, so the
    // reference is given back.
    ASSERT_TRUE(Has(Cmd("S CF USER:bob PR:1 CDI:555 CGI:*"), "COMMAND EXECUTED"));
    EXPECT_STREQ(Rule(0).cdi.digits, "555");
    EXPECT_FALSE(ListIsReferenced(rome));
}

}  // namespace
