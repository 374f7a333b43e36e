// The user displays: the shared column helpers, the D USER summaries, the
// D USER: and D USERE records and the assigned numbers.
#include <string>

#include "cli/cp_login.h"
#include "common/text/text_stream.h"
#include "confdb/ports/control_port.h"
#include "tests/cli/session_driver.h"
#include "tests/users/user_store_fixture.h"
#include "users/user_list_text.h"

namespace {

// A login object of the given login mode, without a store.
class ModeLogin : public CCpLogin {
public:
    // The record is value-initialised, so every field but loginMode is zero before UseRecord
    // installs it.
    explicit ModeLogin(uint8_t mode) : CCpLogin(kPortNone) {
        CPortRecordCP record{};
        record.loginMode = mode;
        UseRecord(record);
    }
};

// Joins the output of every pass that the driver runs for the line, in order, so a command split
// over several passes can be searched as one text.
std::string All(CliDriver& d, const std::string& line) {
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    return text;
}

// Pads text to a 79-column line: the left side gets the floor of half the spare width and the
// right side gets the rest. For example, "*** NO USER FOUND ***" has 21 characters, leaving 58
// spare, so it gets 29 spaces on each side, then CRLF.
std::string Centred(const std::string& text) {
    const size_t left = (79 - text.size()) / 2;
    return std::string(left, ' ') + text + std::string(79 - left - text.size(), ' ') + "\r\n";
}

// The buffer is zeroed before use, so the returned C string ends right after whatever the callback
// and Finish wrote, within 256 bytes.
std::string Stream(void (*fill)(cTextStream&)) {
    char buffer[256] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    fill(s);
    s.Finish();
    return buffer;
}

// Wildcards count only as a single star at the start or end of the pattern: "b*b", the empty
// pattern and null are not wildcards. Name matching ignores case, so "Bob" matches "b*".
TEST(UserListText, PatternNameAndPasswordColumns) {
    const struct {
        const char* text;
        bool wildcard;
    } kPatterns[] = {{"b*", true}, {"*ob", true}, {"*", true}, {"bob", false}, {"b*b", false}, {"", false}};
    for (const auto& c : kPatterns) EXPECT_EQ(UserPatternIsWildcard(c.text), c.wildcard) << c.text;
    EXPECT_FALSE(UserPatternIsWildcard(nullptr));
    EXPECT_TRUE(UserNameMatchesPattern("Bob", "b*"));
    EXPECT_FALSE(UserNameMatchesPattern("admin", "b*"));

    // The name column pads a short name to the width. A name that fills the width ends the line
    // and indents the next one by the width. A null name writes nothing.
    EXPECT_EQ(Stream([](cTextStream& s) { UserListAppendName(s, "bob", 5); }), "bob  ");
    EXPECT_EQ(Stream([](cTextStream& s) { UserListAppendName(s, "bobby", 5); }), "bobby\r\n     ");
    EXPECT_EQ(Stream([](cTextStream& s) { UserListAppendName(s, nullptr, 5); }), "");
    // A false flag shows "***" padded to the width. A true flag with width 0 still writes three
    // spaces, so the mark column never shrinks below three characters.
    EXPECT_EQ(Stream([](cTextStream& s) { UserListAppendPwdMark(s, false, 5); }), "***  ");
    EXPECT_EQ(Stream([](cTextStream& s) { UserListAppendPwdMark(s, true, 0); }), "   ");
    EXPECT_EQ(Stream([](cTextStream& s) { UserShowEndLine(s); }), std::string(79, '-') + "\r\n");
}

class UserDisplayTest : public UserStoreTest {
protected:
    // Fails the test if UserAdd does not return 0, and returns the row that UserAdd reported.
    uint32_t Add(const char* name) {
        uint32_t row = 0;
        EXPECT_EQ(UserAdd(name, &row), 0);
        return row;
    }
    // Writes a one-byte parameter by user name. The ASSERT inside this void helper returns only
    // from the helper, and the test then goes on.
    static void Set(const char* name, uint16_t paramId, uint8_t value) {
        uint32_t length = 1;
        ASSERT_EQ(UserSetParamByName(name, paramId, &value, &length), 0) << name << " " << paramId;
    }
};

// The rule line drawn above and below the column heading of the all-users summary, and again
// before the totals.
constexpr const char* kAllRule = "------------------------+-------------+----------------------------------------\r\n";

// The long name has 21 characters. The summary starts with a blank line, and the totals count
// every user and each enabled service.
TEST_F(UserDisplayTest, SummaryOfAllUsersWithTotals) {
    const std::string longName = "averyveryverylongname";
    Add(longName.c_str());
    Set(longName.c_str(), 4, 1);   // ACT
    Set(longName.c_str(), 25, 1);  // IAX
    CliDriver d(CLI_SUPER);
    const std::string text = All(d, "D USER");
    EXPECT_EQ(text.find("\r\n\r\n"), 0u);
    EXPECT_NE(text.find(std::string(kAllRule) +
                        "USER             PWD ACT|CTIP CLUS    |CHAT LDAP PPP FTP HTTP MAIL IAX SIP VO\r\n" + kAllRule),
              std::string::npos);
    EXPECT_NE(text.find("\r\nadmin                NO  #    #        NO   YES  YES YES YES  NO   NO  NO  NO\r\n"),
              std::string::npos);
    // A name of 17 characters or more goes on the next line at column 17.
    EXPECT_NE(text.find("\r\n" + longName + "\r\n" + std::string(17, ' ') + "    YES "), std::string::npos);
    // The totals line follows the closing rule: Iax:1 comes from the single user whose IAX flag
    // was set above, and Total counts all four users in the store.
    EXPECT_NE(text.find(std::string(kAllRule) + "\r\nTotal:4/1000   Ctip:0     Clus:0     Iax:1     Sip:0     Vo:0/1000\r\n"),
              std::string::npos);
    // The ALL word gives exactly the same text as the bare command.
    EXPECT_EQ(All(d, "D USER ALL"), text);
}

TEST_F(UserDisplayTest, SummaryWordsAndFilters) {
    CliDriver d(CLI_SUPER);
    const struct {
        const char* line;
        const char* expected;  // found in the output
    } kCases[] = {
        {"D USER MAIL", "*** NO USER FOUND ***"},
        {"D USER VO A XYZ", "UNEXPECTED PARAMETER 'XYZ'"},
        {"D USER FTP XYZ", "UNEXPECTED PARAMETER 'XYZ'"},
        {"D USER CP XYZ", "UNEXPECTED PARAMETER 'XYZ'"},
        {"D USER SIP SIP-TYPE:FOO", "BAD VALUE 'SIP-TYPE:FOO'"},
        {"D USER CTINUM XYZ", "UNEXPECTED PARAMETER 'XYZ'"},
        {"D USER CTIP", "*** NO CTIP ASSIGNED TO ANY USER ***"},
        {"D USER CLUS", "*** NO CTI CLUS ASSIGNED TO ANY USER ***"},
        {"D USER MAIL A XYZ", "\r\nsuper    "},
    };
    // Each case only needs its expected text somewhere in the output, so headings and padding
    // around it are not checked here.
    for (const auto& c : kCases) EXPECT_NE(All(d, c.line).find(c.expected), std::string::npos) << c.line;
    // The no-user message is centred on a 79-column line, not left-aligned.
    EXPECT_NE(All(d, "D USER MAIL").find(Centred("*** NO USER FOUND ***")), std::string::npos);

    const std::string cp = All(d, "D USER CP");
    // Name 29, password 5, ACT 5, CP-LEVEL 29, then the mark.
    EXPECT_NE(cp.find("\r\nguest" + std::string(24 + 5, ' ') + "NO   NO" + std::string(27, ' ') + "<Read Only>\r\n"),
              std::string::npos)
        << cp;
    // The super row in the CP list carries the read-only mark, as guest does.
    EXPECT_NE(cp.find("NO   SUPER                        <Read Only>\r\n"),
              std::string::npos);
    // No admin row with ADMIN level is followed by the read-only mark in a super session.
    EXPECT_EQ(cp.find("admin                           NO   ADMIN                        <Read"), std::string::npos);
}

TEST_F(UserDisplayTest, SipSummaryFiltersByTypeButCountsEverySipUser) {
    Add("bob");
    Add("carl");
    for (uint32_t row : {1u, 2u}) {  // bob and carl, active with SIP
        // Rows 1 and 2 are the rows added for bob and carl above; both are set active and given
        // SIP.
        Row(row).act = 1;
        Row(row).sip = 1;
    }
    Row(2).sipType = 2;  // SERVER
    CliDriver d(CLI_SUPER);
    // The type filter hides bob, whose type is left at its default, but the Sip total still counts
    // both SIP users. A later SIP-TYPE:ALL on the same line brings bob back.
    const std::string text = All(d, "D USER SIP SIP-TYPE:SERVER");
    EXPECT_EQ(text.find("\r\nbob "), std::string::npos);
    EXPECT_NE(text.find("\r\ncarl" + std::string(24 + 5, ' ') + "YES  YES  SERVER      \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Sip:2     \r\n"), std::string::npos);
    EXPECT_NE(All(d, "D USER SIP SIP-TYPE:SERVER SIP-TYPE:ALL").find("\r\nbob "), std::string::npos);
}

TEST_F(UserDisplayTest, RecordRefusalsChangeNothing) {
    // Clearing the modified flags of both tables first lets the final checks show that the display
    // commands wrote nothing.
    for (uint32_t id : {4104u, 4105u}) TabSetModified(id, false);
    CliDriver d(CLI_SUPER);
    const uint32_t before = TabRowCount(4104);
    const struct {
        const char* line;
        const char* expected;
    } kCases[] = {
        {"D USER:nobody", "\r\n\r\nUSER NOT PRESENT 'USER:nobody'\r\n"},
        {"D USER:nobody CTINUM", "\r\n\r\nUSER NOT PRESENT 'USER:nobody'\r\n"},
        {"D USERE:nobody", "\r\n\r\nUSER NOT PRESENT 'USERE:nobody'\r\n"},
    };
    // An unknown user gives exactly two CRLFs and the refusal, with nothing else.
    for (const auto& c : kCases) EXPECT_EQ(All(d, c.line), c.expected) << c.line;
    EXPECT_NE(All(d, "D USER:admin XYZ").find("UNEXPECTED PARAMETER 'XYZ'"), std::string::npos);
    EXPECT_NE(All(d, "D USER:admin PPP ABC").find("UNEXPECTED PARAMETER 'ABC'"), std::string::npos);
    EXPECT_NE(All(d, "D USER:").find("USER NAME EXPECTED"), std::string::npos);
    // An unmatched pattern is not a refusal; it gives the centred no-user message.
    EXPECT_NE(All(d, "D USER:x*").find(Centred("*** NO USER FOUND ***")), std::string::npos);
    EXPECT_EQ(TabRowCount(4104), before);
    EXPECT_FALSE(TabIsModified(4104));
}

TEST_F(UserDisplayTest, SuperRecordByLoginModeAndLevel) {
    // Row 3 is the super user, shown as ID 3 below.
    ASSERT_EQ(UserPrefSetPassword(3, "Secret12"), 0);
    TabSetModified(4104, false);
    TabSetModified(4105, false);
    const std::string end = std::string(79, '-') + "\r\n";
    {
        // Without a login object attached, the record has no PWD line, and its fields carry the
        // read-only mark.
        CliDriver d(CLI_SUPER);
        const std::string text = All(d, "D USER:super");
        EXPECT_NE(text.find("USER:                 super\r\n"
                            "REAL-NAME:            super" + std::string(40, ' ') + "<Read Only>\r\n"
                            "ID:                   3" + std::string(44, ' ') + "<Read Only>\r\n"
                            "ACT:                  NO" + std::string(43, ' ') + "<Read Only>\r\n" + end),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("PWD:"), std::string::npos);
    }
    // The same login object is shared by both sessions; only the CLI level changes.
    ModeLogin users(1);
    for (uint8_t level : {CLI_SUPER, CLI_ADMIN}) {
        CliDriver d(level);
        d.session.cpLogin = &users;
        const std::string text = All(d, "D USER:super");
        const size_t at = text.find("\r\nPWD:                 ");
        ASSERT_NE(at, std::string::npos) << text;
        // The label column is 22 characters wide, so the value starts 24 characters after the CRLF
        // that `at` points to. The search for the end starts at at+2 to skip that CRLF.
        const std::string value = text.substr(at + 24, text.find("\r\n", at + 2) - at - 24);
        if (level == CLI_SUPER) {
            // At super level the password shows as 64 lowercase hex digits; at admin level it
            // shows as 16 stars.
            EXPECT_EQ(value.size(), 64u);
            EXPECT_EQ(value.find_first_not_of("0123456789abcdef"), std::string::npos) << value;
        } else {
            EXPECT_EQ(value, std::string(16, '*'));
        }
        EXPECT_NE(text.find("\r\nCP-LEVEL:             SUPER"), std::string::npos);
        EXPECT_NE(text.find("\r\nTELNET-IP-PERMIT:"), std::string::npos);
        EXPECT_EQ(text.find("\r\nCTI-ROLE:"), std::string::npos);
    }
}

TEST_F(UserDisplayTest, RecordSectionsAndPatterns) {
    Add("bob");
    Add("Bert");
    CliDriver d(CLI_SUPER);
    // A section word limits the record to that section's lines, so the FTP view of admin has no
    // PPP line.
    const std::string ftp = All(d, "D USER:admin FTP");
    EXPECT_NE(ftp.find("\r\nFTP:                  YES   \r\nFTP-HOMEDIR:"), std::string::npos) << ftp;
    EXPECT_EQ(ftp.find("\r\nPPP:"), std::string::npos);

    const std::string bob = All(d, "D USER:bob FTP");
    EXPECT_NE(bob.find("\r\nFTP:                  NO    \r\n" + std::string(79, '-')), std::string::npos) << bob;
    // The extended form, USERE, adds FTP-PROT, which the plain record leaves out.
    EXPECT_NE(All(d, "D USERE:bob FTP").find("\r\nFTP-PROT:"), std::string::npos);

    const std::string cp = All(d, "D USER:bob CP");
    EXPECT_NE(cp.find("\r\nTELNET-IP-PERMIT:     "), std::string::npos);
    EXPECT_EQ(cp.find("\r\nCTI-ROLE:"), std::string::npos);

    // Pattern matching ignores case, so "b*" finds both bob and Bert but not admin.
    const std::string pattern = All(d, "D USER:b*");
    EXPECT_NE(pattern.find("USER:                 bob\r\n"), std::string::npos);
    EXPECT_NE(pattern.find("USER:                 Bert\r\n"), std::string::npos);
    EXPECT_EQ(pattern.find("USER:                 admin\r\n"), std::string::npos);

    const std::string a = All(d, "D USER:a*");
    EXPECT_NE(a.find("USER:                 admin\r\n"), std::string::npos);
    EXPECT_EQ(a.find("USER:                 guest\r\n"), std::string::npos);

    // Two passes per user after the heading.
    const auto passes = d.RunAll("D USER:bob");
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_NE(passes[0].output.find("Parameter:"), std::string::npos);
    // Pass 1 starts directly with the record, and pass 2 holds the closing 79-dash rule.
    EXPECT_EQ(passes[1].output.find("USER:                 bob\r\n"), 0u);
    EXPECT_NE(passes[2].output.find(std::string(79, '-')), std::string::npos);

    // D USERE with no name lists every user, including extended SIP lines such as SIP-REM-REG.
    const std::string every = All(d, "D USERE");
    for (const char* name : {"admin", "Bert", "bob", "guest", "super"})
        EXPECT_NE(every.find(std::string("USER:                 ") + name + "\r\n"), std::string::npos) << name;
    EXPECT_NE(every.find("\r\nSIP-REM-REG:"), std::string::npos);
}

TEST_F(UserDisplayTest, AssignedNumbers) {
    Add("bob");
    // Parameter 4 is ACT. Only active users appear in the plain CTINUM list.
    Set("bob", 4, 1);
    for (uint32_t id : {4104u, 4105u}) TabSetModified(id, false);
    CliDriver d(CLI_SUPER);
    const std::string heading =
        "--------------------------------+--------------------------------+----+--------\r\n"
        "USER                            |REAL-NAME                       |CTIP|CLUS\r\n";
    const std::string text = All(d, "D USER CTINUM");
    EXPECT_EQ(text.find("\r\n\r\n" + heading), 0u) << text;
    // Each user gets the heading again, then its first rule line: 79 characters plus CRLF, which
    // is 81. The user's columns follow, then indented detail lines.
    EXPECT_NE(text.find(heading + heading.substr(0, 81) + "bob                              bob                              #    #       \r\n"
                                  "  ADDRBOOK-SYNC:"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("IAX-NUMBER:"), std::string::npos);
    EXPECT_EQ(text.find("\r\nadmin "), std::string::npos);  // not active

    const std::string extended = All(d, "D USERE CTINUM");
    EXPECT_NE(extended.find("\r\nadmin "), std::string::npos);
    EXPECT_NE(extended.find("\r\n  IAX-NUMBER:     "), std::string::npos);
    EXPECT_NE(extended.find("\r\n  SIP-NUMBER:     "), std::string::npos);

    // Admin is not active, so its plain CTINUM view is the heading alone. The USERE form shows it
    // anyway.
    EXPECT_EQ(All(d, "D USER:admin CTINUM"), "\r\n\r\n" + heading);
    EXPECT_NE(All(d, "D USERE:admin CTINUM").find("\r\nadmin "), std::string::npos);
}

}  // namespace
