// The VO number commands A, C, S, D, F and DEBUG VO, run as typed lines on a
// factory configuration with CtiVo-1 added.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/vo_numbers.h"
#include "cti/services/vo_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Sessions run at kSuper unless a test passes kUserLevel to check what a user login may do.
constexpr uint8_t kSuper = 4;
constexpr uint8_t kUserLevel = 1;

// Runs the line in a fresh driver and joins the output of every pass; while the session asks to
// continue, empty lines are fed to collect the rest, at most 700 times, so a command that never
// ends cannot hang the test.
std::string Cmd(const std::string& line, uint8_t level = kSuper) {
    CliDriver d(level);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    for (int i = 0; i < 700 && d.session.continuation; ++i)
        for (const CliPass& p : d.RunAll("")) text += p.output;
    return text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Exact output of a successful command, including the space before the final line break.
const std::string kExecuted = "\r\n\r\nCOMMAND EXECUTED \r\n";

// Fixture on a factory store: the VO resource is added by command and must create the VO table,
// then users bob and ann are added, only bob is enabled for VO, and bob's id is kept for Marks.
class VoCommands : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        // When the base setup skipped or failed there is no store to run commands on, so the rest
        // is not attempted.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(Has(Cmd("A RES:CtiVo-1"), "COMMAND EXECUTED"));
        ASSERT_TRUE(TabExists(kCtiVoTable));
        uint32_t row = 0;
        ASSERT_EQ(UserAdd("bob", &row), 0);
        ASSERT_EQ(UserAdd("ann", &row), 0);
        ASSERT_EQ(Cmd("S USER:bob VO:YES"), kExecuted);
        ASSERT_EQ(UserIdByName("bob", &bob), 0);
    }

    // "cur/seq/qp" of the user's number of a kind.
    std::string Marks(const char* digits, uint8_t kind = kCtiVoUser) const {
        // Parses the digits as the commands do, with the third argument true, then reads cur, seq
        // and qp from the row found at position.
        cPartyNumber n{};
        EXPECT_EQ(CtiVoParseNumber(digits, &n, true), 0);
        uint32_t position = 0;
        if (!CtiVoUserHasNumber(bob, &n, kind, &position)) return "absent";
        const cVoNumberRow& r = *CtiVoTabRow(position);
        return std::to_string(r.current) + "/" + std::to_string(r.sequence) + "/" + std::to_string(r.qpFlag);
    }

    uint16_t bob = 0;
};

TEST_F(VoCommands, AddReportsConflictsAndTheVoWarning) {
    EXPECT_EQ(Cmd("A VO USER:bob NET-NUM:1234"), kExecuted);
    // The same NET number for another user is refused, and the message names its owner.
    EXPECT_EQ(Cmd("A VO USER:ann NET-NUM:1234"),
              "\r\n\r\nCONFLICTING VALUE '1234'\r\nNET-NUM:1234 ALREADY PRESENT FOR USER:bob\r\n");
    // "12" is a prefix of bob's "1234", so it conflicts though not equal.
    EXPECT_EQ(Cmd("A CTIVO NUMBERS NET-NUM:12 USER:ann"),
              "\r\n\r\nCONFLICTING VALUE '12'\r\nTHE NUMBER CONFLICTS WITH NET-NUM:1234 OF USER:bob\r\n");
    // ann is not enabled to VO: added with the warning.
    EXPECT_TRUE(Has(Cmd("A VO NUM USER-NUM:555 USER:ann"), "WARNING: USER:ann WILL NOT USE VO NUMBERs,"));
    // Two rows remain, bob's 1234 and ann's 555; the refused adds left nothing.
    EXPECT_EQ(CtiVoRowCount(), 2u);
    // A user's first NET number becomes current, with no contact order and qp set.
    EXPECT_EQ(Marks("1234", kCtiVoNet), "1/0/1");

    // Each line must fail; where expected is null only the absence of EXECUTED is checked. An
    // unknown word after the number is a BAD PARAMETER, before it an UNEXPECTED one, and QP: is
    // not taken with a NET number.
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"A VO NUM", "\r\n\r\nPARAMETER 'NET-NUM: or USER-NUM:' EXPECTED \r\n"},
        {"A VO USER:bob", "\r\n\r\nPARAMETER 'NET-NUM: or USER-NUM:' EXPECTED \r\n"},
        {"A VO NUM NET-NUM:77", "\r\n\r\nPARAMETER 'USER:' EXPECTED \r\n"},
        {"A VO USER:bob FOO:1", "\r\n\r\nUNEXPECTED PARAMETER 'FOO:1'\r\n"},
        {"A VO USER:bob NET-NUM:77 QP:YES", "\r\n\r\nUNEXPECTED PARAMETER 'QP:YES'\r\n"},
        {"A VO USER:bob NET-NUM:77 FOO:1", "\r\n\r\nBAD PARAMETER 'FOO:1'\r\n"},
        {"A VO USER:bob NET-NUM:Rivudidevid", nullptr},
    };
    for (const Case& c : cases) {
        const std::string text = Cmd(c.line);
        if (c.expected) {
            EXPECT_EQ(text, c.expected) << c.line;
        }
        EXPECT_FALSE(Has(text, "EXECUTED")) << c.line;
    }
    // An unknown user and the super login name are both refused, and the output names them.
    EXPECT_TRUE(Has(Cmd("A VO USER:nobody NET-NUM:1"), "nobody"));
    EXPECT_TRUE(Has(Cmd("A VO USER:super NET-NUM:1"), "super"));
    EXPECT_EQ(CtiVoRowCount(), 2u);
}

// A failing word removes the number again and keeps the table's state.
TEST_F(VoCommands, AddWithAFailingWordKeepsNothing) {
    // Modified flags are cleared first so the check below sees only what the failing add changed.
    TabClearAllModified();
    // CUR:NO is refused for what would be bob's only USER number; the row the add had inserted is
    // removed again.
    EXPECT_TRUE(Has(Cmd("A VO USER:bob USER-NUM:333 CUR:NO"), "'CUR:NO'"));
    EXPECT_EQ(Marks("333"), "absent");
    EXPECT_FALSE(TabIsModified(kCtiVoTable));
    // The same add with CUR:YES SEQ:2 succeeds, but as the only numbered row it is stored with
    // contact order 1, not 2.
    EXPECT_EQ(Cmd("A VO USER:bob USER-NUM:333 CUR:YES SEQ:2"), kExecuted);
    EXPECT_EQ(Marks("333"), "1/1/1");  // alone: contact order 1
}

TEST_F(VoCommands, MarksFollowTheRulesOfTheTable) {
    ASSERT_EQ(Cmd("A VO USER:bob NET-NUM:1234"), kExecuted);
    ASSERT_EQ(Cmd("A VO USER:bob NET-NUM:5678"), kExecuted);
    EXPECT_EQ(Marks("1234", kCtiVoNet), "1/0/1");
    // A second NET number is added without the current mark.
    EXPECT_EQ(Marks("5678", kCtiVoNet), "0/0/1");
    // Clearing the current NET number passes the mark to the user's remaining one.
    ASSERT_EQ(Cmd("C VO USER:bob NET-NUM:1234"), kExecuted);
    EXPECT_EQ(Marks("5678", kCtiVoNet), "1/0/1");

    ASSERT_EQ(Cmd("A VO USER:bob USER-NUM:333"), kExecuted);
    // The only USER number stays current; contact orders end at 3 (both 15).
    EXPECT_EQ(Cmd("S VO USER:bob USER-NUM:333 CUR:NO"), "\r\n\r\nINVALID VALUE 'CUR:NO'\r\n");
    EXPECT_EQ(Cmd("S VO USER:bob USER-NUM:333 SEQ:9"), "\r\n\r\nINVALID VALUE 'SEQ:9'\r\n");
    EXPECT_EQ(Marks("333"), "1/0/1");
    // Traced: 444 takes 1, 555 takes 2, 666 takes 3; 777 with SEQ:1 pushes 444 to 2 and 555 to 3,
    // and 666, pushed past 3, drops to 0.
    for (const char* line : {"A VO USER:bob USER-NUM:444 SEQ:1", "A VO NUM USER-NUM:555 SEQ:2 USER:bob",
                             "A VO USER:bob USER-NUM:666 SEQ:3", "A VO USER:bob USER-NUM:777 SEQ:1"})
        ASSERT_EQ(Cmd(line), kExecuted) << line;
    EXPECT_EQ(Marks("444") + " " + Marks("555") + " " + Marks("666") + " " + Marks("777"),
              "0/2/1 0/3/1 0/0/1 0/1/1");
    // Without USER: an ordinary number is found by itself; CUR:YES moves the mark off 333 and
    // QP:NO clears 666's flag.
    EXPECT_EQ(Cmd("S VO NUM USER-NUM:666 QP:NO CUR:YES"), kExecuted);
    EXPECT_EQ(Marks("666") + " " + Marks("333"), "1/0/0 0/0/1");
    EXPECT_EQ(Cmd("S VO USER:bob CNT:FORK VoIP:YES"), kExecuted);
    uint8_t rule = 0;
    uint32_t length = 1;
    // CNT:FORK is read back from field 23 of bob's preferences as 3.
    ASSERT_EQ(UserPrefGetField(bob, 23, &rule, &length), 0);
    EXPECT_EQ(rule, 3);

    // QP needs the administrator; a user login cannot change VO numbers at all.
    EXPECT_FALSE(Has(Cmd("S VO NUM USER-NUM:666 QP:YES", kUserLevel), "EXECUTED"));
    EXPECT_EQ(Marks("666"), "1/0/0");
}

TEST_F(VoCommands, ClearAndSetMessages) {
    // On an empty table the clear gives the generic failure, not the NOT PRESENT message.
    ASSERT_EQ(Cmd("C VO NUM NET-NUM:1"), "\r\n\r\nCOMMAND FAILED \r\n");  // table empty
    ASSERT_EQ(Cmd("A VO USER:bob NET-NUM:222"), kExecuted);
    // A phone-client entry for bob; the cases below show that clearing or setting it by number
    // alone requires USER:.
    ASSERT_EQ(Cmd("A VO USER:bob USER-NUM:Rivudidevid"), kExecuted);
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"C VO NUM NET-NUM:4444", "\r\n\r\n'NET-NUM:4444' NOT PRESENT\r\n"},
        {"C VO NUM NET-NUM:222 USER:ann", "\r\n\r\n'NET-NUM:222' NOT PRESENT FOR USER:ann\r\n"},
        {"C VO NUM NET-NUM:222 USER:bob X", "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n"},
        {"C VO NUM USER-NUM:rivudidevid", "\r\n\r\nTHE 'USER' NAME IS REQUESTED TO CLEAR 'USER-NUM:rivudidevid'\r\n"},
        {"S VO NUM USER-NUM:Rivudidevid QP:NO", "\r\n\r\nTHE 'USER' NAME IS REQUESTED TO SET 'USER-NUM:Rivudidevid'\r\n"},
        {"S VO NUM NET-NUM:222", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {"S VO NUM NET-NUM:999 CUR:YES", "\r\n\r\n'NET-NUM:999' NOT PRESENT\r\n"},
        {"S VO USER:bob", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {"S VO USER:bob CUR:YES", "\r\n\r\nUNEXPECTED PARAMETER 'CUR:YES'\r\n"},
        {"S VO USER:bob NET-NUM:222 USER-NUM:1", "\r\n\r\nUNEXPECTED PARAMETER 'USER-NUM:1'\r\n"},
        {"S VO USER:ann NET-NUM:222 CUR:YES", "\r\n\r\n'NET-NUM:222' NOT PRESENT FOR USER:ann\r\n"},
    };
    // Every line is refused and both rows stay.
    for (const Case& c : cases) EXPECT_EQ(Cmd(c.line), c.expected) << c.line;
    EXPECT_EQ(CtiVoRowCount(), 2u);
    // The phone-client entry is found though typed in another case.
    EXPECT_EQ(Cmd("C VO USER:bob USER-NUM:RIVUDIDEVID"), kExecuted);
    EXPECT_EQ(Cmd("C VO NUM NET-NUM:222"), kExecuted);
    EXPECT_EQ(CtiVoRowCount(), 0u);
}

// Header of D VO NUMBERS with one NET and one USER number out of 4000.
const std::string kNumbersHeader =
    "Total-numbers:2/4000 Net-numbers:1 User-numbers:1\r\n\r\n"
    "--------------------------+----------------------------+-----------------------\r\n"
    "  NET-NUM:                |    USER-NUM:               |USER:\r\n"
    "* = Current               |*   = Current               |\r\n"
    "                          | A  = RivudiDevid           |\r\n"
    "                          |  n = Contact order         |\r\n"
    "--------------------------+----------------------------+-----------------------\r\n";
// Closing rule of the listings: 79 dashes.
const std::string kRule(79, '-');

TEST_F(VoCommands, ShowNumbersWithFilters) {
    EXPECT_TRUE(Has(Cmd("D VO NUMBERS"), "                         *** NO VO NUMBER DEFINED ***"));
    ASSERT_EQ(Cmd("A VO USER:bob NET-NUM:1234"), kExecuted);
    // ann is not enabled for VO, so the output carries the warning as well; only the presence of
    // EXECUTED is checked.
    ASSERT_TRUE(Has(Cmd("A VO USER:ann USER-NUM:56 SEQ:1"), "COMMAND EXECUTED"));
    const std::string net = "* 1234                    |                            |bob                    \r\n";
    // ann's USER row: the marks column shows current, the A mark and contact order 1 as the header
    // legend explains.
    const std::string user = "                          |*A1 56                      |ann                    \r\n";
    struct Case {
        const char* line;
        // USER:b* matches bob only; NUM:12 matches 1234 by prefix; USER-NUM:12 and CUR:NO with
        // QP:YES match nothing; QP:YES matches both rows.
        std::string rows;
    } cases[] = {
        {"D VO NUM", net + user + kRule + "\r\n"},
        {"D VO NUM USER:b*", net + kRule + "\r\n"},
        {"D VO NUM NUM:12", net + kRule + "\r\n"},
        {"D VO NUM USER-NUM:12", "                    *** NO VO NUMBER MATCHING FILTER(s) ***                    \r\n"},
        {"D VO NUM CUR:NO QP:YES", "                    *** NO VO NUMBER MATCHING FILTER(s) ***                    \r\n"},
        {"D VO NUM QP:YES", net + user + kRule + "\r\n"},
    };
    for (const Case& c : cases) {
        const std::string text = Cmd(c.line);
        ASSERT_TRUE(Has(text, kNumbersHeader)) << c.line;
        // Compares only what follows the header, so any text before it does not matter.
        EXPECT_EQ(text.substr(text.find(kNumbersHeader) + kNumbersHeader.size()), c.rows) << c.line;
    }
    EXPECT_EQ(Cmd("D VO NUM NUM:1 NET-NUM:1"),
              "\r\n\r\nUNEXPECTED 'NET-NUM:1' FILTER\r\n"
              "ONLY ONE FILTER 'NUM' or 'NET-NUM' or 'USER-NUM' AT A TIME CAN BE SPECIFIED.\r\n");
    EXPECT_EQ(Cmd("D VO NUM USER:"), "\r\n\r\nINVALID VALUE 'USER:'\r\n");
    EXPECT_EQ(Cmd("D VO NUM FOO:1"), "\r\n\r\nUNEXPECTED PARAMETER 'FOO:1'\r\n");
    EXPECT_TRUE(Has(Cmd("D VO NUM ?"), "Allowed filters:"));
}

TEST_F(VoCommands, ShowUsersPageByPage) {
    const std::string header =
        "----------------+------------------------+--------------------------+----+-----\r\n";
    std::string text = Cmd("D VO USER");
    // Only bob is counted as a VO user; his line shows "-" in both number cells.
    ASSERT_TRUE(Has(text, "Users:1/1000 Total-numbers:0/4000 Net-numbers:0 User-numbers:0\r\n\r\n"));
    // A VO-enabled user without numbers: one line of "-" cells.
    EXPECT_TRUE(Has(text, header + "bob                -                          -                      CUR  NO\r\n" +
                              kRule + "\r\n"))
        << text;
    // Twelve USER numbers: all lines across the passes, one rule after the user.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(Cmd("A VO USER:bob USER-NUM:7" + std::to_string(100 + i)), kExecuted);
    ASSERT_TRUE(Has(Cmd("A VO USER:ann NET-NUM:9"), "COMMAND EXECUTED"));
    text = Cmd("D VO USER:A");
    // ann, who holds a number without being enabled for VO, is shown with "(!)" and her current
    // NET number 9.
    EXPECT_TRUE(Has(text, "ann (!)          * 9                          -                      CUR  NO\r\n"));
    // Name 17, NET cell 25, USER cell 27, contact rule 5, VoIP.
    EXPECT_TRUE(Has(text, "bob" + std::string(14, ' ') + "  -" + std::string(22, ' ') + "*A  7100" +
                              std::string(19, ' ') + "CUR  NO\r\n"));
    // The last of bob's numbers is on a line of its own, followed at once by the rule.
    EXPECT_TRUE(Has(text, "                                           A  7111                   \r\n" + kRule));
    EXPECT_EQ(Cmd("D VO USER:zzz"), "\r\n\r\nUSER NOT PRESENT 'zzz'\r\n");
    EXPECT_EQ(Cmd("D VO USER X"), "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
}

TEST_F(VoCommands, FindAndDebug) {
    ASSERT_EQ(Cmd("A VO USER:bob NET-NUM:1234"), kExecuted);
    // A prefix match reports the matching user's summary: current NET number, an empty current
    // USER number and the contact rule.
    EXPECT_EQ(Cmd("F VO NUMBERS NUM:12"),
              "\r\n\r\nINCOMPLETE MATCH FOUND:\r\n\r\n"
              "USER:                 bob\r\n"
              "NET-NUM:              1234\r\n"
              "VO-CUR-NET-NUM:       1234\r\n"
              "VO-CUR-USER-NUM:      \r\n"
              "VO-CONTACT:           CUR\r\n"
              "VO-CONTACT-NUM1:      \r\n"
              "VO-CONTACT-NUM2:      \r\n"
              "VO-CONTACT-NUM3:      \r\n");
    // With ENBLOC only a full match counts, so 12 finds nothing while 1234 is found.
    EXPECT_EQ(Cmd("F VO NUMBERS NUM:12 ENBLOC"), "\r\n\r\nNO MATCH FOUND\r\n");
    EXPECT_TRUE(Has(Cmd("F VO NUMBERS NUM:1234 ENBLOC"), "FULL MATCH FOUND:"));
    EXPECT_EQ(Cmd("F VO NUMBERS NUM:12 EXACT"), "\r\n\r\nUNEXPECTED PARAMETER 'EXACT'\r\n");

    const std::string debug = Cmd("DEBUG VO NUMBERS");
    // The debug listing shows each row as stored, normalised, with side, user and marks.
    EXPECT_TRUE(Has(debug, "UUID:00000000000000000000000000000000\r\nTotal-numbers:1/4000"));
    EXPECT_TRUE(Has(debug, "NUM:                   SIDE: USER:                            CUR: SEQ: QP:\r\n" + kRule +
                               "\r\ni391234                NET   bob                              *         A    \r\n" +
                               kRule + "\r\n"))
        << debug;
    EXPECT_EQ(Cmd("DEBUG VO USER X"), "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
}

// No fixture here: without the VO table every display, debug and find command reports the service
// missing.
TEST(VoCommandsWithoutTable, ReportTheServiceMissing) {
    for (const char* line : {"D VO NUMBERS", "D VO USER", "DEBUG VO USER", "F VO NUM NUM:1"})
        EXPECT_EQ(Cmd(line), "\r\n\r\nSERVICE NOT PRESENT\r\n") << line;
}

}  // namespace
