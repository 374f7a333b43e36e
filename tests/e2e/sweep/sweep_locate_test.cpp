// The places where the sweep looks for a shown form: next to the keyword's
// name, under its heading, across a wrapped line, or at a row's own place;
// never a word that happens to stand elsewhere in the display.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/sweep/sweep_locate.h"

namespace {

// A display answer: the echoed command line, then the display.
std::string Answer(const std::string& command, const std::vector<std::string>& lines)
{
    // Every line ends in CR LF, so SweepDisplayLines must drop the echoed first line and each CR,
    // and the last CR LF leaves one empty line at the end.
    std::string text = "[10:00:00] ZVK:" + command + "\r\n";
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

// At 79 characters, the line holds seven blanks, "wdir:", "C:\" and 64 'a'; with kWrapNext's 40
// 'a' and backslash, the full value is "C:\", 104 'a' and "\".
const std::string kWrapped79 = "       wdir:C:\\" + std::string(64, 'a');
const std::string kWrapNext = "               " + std::string(40, 'a') + "\\";

// The display lines come without the echoed command. The shown cell is in table form, the value is
// used only by "~" cells, and shows is what SweepShows must answer.
struct Case {
    std::string name;
    std::vector<std::string> display;
    std::string keyword;
    std::string shown;
    std::string value;
    bool shows;
};

// In "other column", "NO" at [4,6) does not reach CALLS:'s span [8,19); in "heading of two
// keywords", "SPO:/PO:" makes both names heading words of one span.
const std::vector<Case> kCases = {
    // A word that stands on another keyword's line is not the value.
    {"other line", {"       ACT:NO     LOG:YES"}, "ACT:", "YES", "YES", false},
    {"own line", {"       ACT:NO     LOG:YES"}, "ACT:", "NO", "NO", true},
    {"padded label", {"ACT:                 YES", "LOG:                 NO"}, "ACT:", "YES", "YES", true},
    {"padded label, other value", {"ACT:                 YES", "LOG:                 NO"}, "ACT:", "NO", "NO", false},
    {"keyword form", {"       ACT:NO     LOG:YES"}, "ACT:", "ACT:NO", "NO", true},
    {"keyword form inside a longer keyword", {"       PPP-ACT:NO"}, "ACT:", "ACT:NO", "NO", false},
    // Columns: under the heading that names the keyword.
    {"column", {"ID: ACT: CALLS:    NAME:", "0   NO   Service   a"}, "ACT:", "NO", "NO", true},
    {"other column", {"ID: ACT: CALLS:    NAME:", "0   NO   Service   a"}, "CALLS:", "NO", "NO", false},
    {"right-aligned under its heading", {"ID:  RES:  MAXBW:     MAXCON:", "   5 NONE          0   NOMAX"},
     "MAXBW:", "0", "0", true},
    {"heading of two keywords", {"    SPO:/PO:           DPO:", "    8080               2048"}, "PO:", "8080",
     "8080", true},
    // A value of several lines, and the values of a list one a line.
    {"list one a line", {"USERS:              admin", "                    ann", "-----"}, "USERS:", "ann", "ann",
     true},
    {"wrapped at the end of the line", {kWrapped79, kWrapNext, "       - next"}, "wdir:", "~",
     "C:\\" + std::string(104, 'a') + "\\", true},
    {"wrapped, cut short", {kWrapped79, "       - next"}, "wdir:", "~", "C:\\" + std::string(70, 'a'), false},
    {"value in double quotes", {"DESCR:two words"}, "DESCR:", "~", "\"two words\"", true},
    // Empty values: the label alone.
    {"empty value", {"       MAIL-TO:", "       MAIL-TO-LIST:#"}, "MAIL-TO:", "MAIL-TO:", "#", true},
    {"empty value, padded", {"MAIL-TO:          ", "MAIL-TO-LIST:     #"}, "MAIL-TO:", "MAIL-TO:", "#", true},
    {"empty value, next label with its value", {"       LOCKEY:                 LOCPORT:4005"}, "LOCKEY:", "LOCKEY:",
     "\"\"", true},
    {"not empty, next label after it", {"       LOCKEY:Key-1            LOCPORT:4005"}, "LOCKEY:", "LOCKEY:", "\"\"",
     false},
    {"not empty", {"       MAIL-TO:SYS ()"}, "MAIL-TO:", "MAIL-TO:", "#", false},
    {"not empty, padded", {"MAIL-TO:          SYS ()"}, "MAIL-TO:", "MAIL-TO:", "#", false},
    // The display's own label in front of the value.
    {"own label", {"       WEBCTL-XML-TOUT:30    WEBCTLXML-MIN-DELAY:50"}, "WEBCTL-XML-MIN-DELAY:",
     "WEBCTLXML-MIN-DELAY:50", "50", true},
    // Places a row names.
    {"line and column", {"          |  T1  |  S1  |", "DIAL-xx:  | 9999 |    0 |", "BUSY-xx:  |  500 | 9999 |"}, "DIAL-T1:",
     "9999 @ DIAL-xx: / T1", "9999", true},
    {"line and other column", {"          |  T1  |  S1  |", "DIAL-xx:  |  500 | 9999 |"}, "DIAL-T1:", "9999 @ DIAL-xx: / T1",
     "9999", false},
    {"blank cell", {"A-IN:  | UNIT:    MIN:", "3      |          0.0"}, "UNIT:", "@ 3 / UNIT:", "NONE", true},
    {"cell not blank", {"A-IN:  | UNIT:    MIN:", "3      | kWh      0.0"}, "UNIT:", "@ 3 / UNIT:", "NONE", false},
    {"absent at its place", {"x  DEPx:        GWx:", "3  1            #"}, "DEP2:", "!# @ / DEPx:", "#", true},
    {"present at its place", {"x  DEPx:        GWx:", "3  #            #"}, "DEP2:", "!# @ / DEPx:", "#", false},
    {"keyword absent", {"CHAT:                 NO", "OPC-ROLE:             USER"}, "LDAP:", "!", "NO", true},
    {"keyword present", {"LDAP:                 NO"}, "LDAP:", "!", "NO", false},
};

// Gtest finds this by argument-dependent lookup and prints a case by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SweepLocateTable : public testing::TestWithParam<Case> {};

TEST_P(SweepLocateTable, ShowsOnlyWhereTheValueBelongs)
{
    const Case& c = GetParam();
    const std::vector<std::string> lines = SweepDisplayLines(Answer("D X", c.display));
    // Each cell goes through SweepParseShown, exactly as the sweep reads its tables; the "D X"
    // command exists only to be echoed and dropped.
    EXPECT_EQ(SweepShows(lines, c.keyword, SweepParseShown(c.shown, c.value)), c.shows) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepLocateTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(SweepDisplayLines, LeaveTheEchoedCommandOut)
{
    const std::vector<std::string> lines =
        SweepDisplayLines(Answer("D FTP PATH:/r3/", {"", "PATH:         /r3/", "PHYS-PATH:    "}));
    // The four lines are the empty line, the PATH and PHYS-PATH lines, and the empty line after
    // the final CR LF.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], "PATH:         /r3/");
    // "PATH:/r3/" stands only in the echoed command, which is dropped; the PATH line has blanks
    // between the name and the value.
    EXPECT_FALSE(SweepShows(lines, "PATH:", SweepParseShown("PATH:/r3/", "/r3/")));
    EXPECT_TRUE(SweepShows(lines, "PATH:", SweepParseShown("/r3/", "/r3/")));
}

TEST(SweepPlaces, ExistOnlyWithTheirLineBelowTheirHeading)
{
    const std::vector<std::string> lines = SweepDisplayLines(Answer("D X", {"x  MPx: OUTSPx:", "1 |(A)  NOMAX"}));
    // The line hit "1" stands below the column hit "MPx:"; no "2" or "GWx:" exists, so those
    // places do not.
    EXPECT_TRUE(SweepPlaceExists(lines, SweepParsePlace("1 / MPx:")));
    EXPECT_FALSE(SweepPlaceExists(lines, SweepParsePlace("2 / MPx:")));
    EXPECT_FALSE(SweepPlaceExists(lines, SweepParsePlace("1 / GWx:")));
}

}  // namespace
