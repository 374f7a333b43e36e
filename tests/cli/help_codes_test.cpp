// The help of the codes 146 to 441: every text, the conditional parts and the
// hand-overs to the commands' own help.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "cli/help_catalogue.h"
#include "cli/session_driver.h"

namespace {

// One expected help text per code from 146 up; whole decides whether the run must match the text
// exactly or only begin with it.
struct ExpectedHelpFrom {
    uint32_t code;
    bool whole;  // false: the text before the command's own listing or help
    const char* text;
};

#include "help_expected_146.inc"

// Pairs the result of the last pass with the output of every pass joined in order.
struct HelpRun {
    CliResult result;
    std::string output;
};

// ShowHelp of a code for a typed line whose "?" is at helpIndex, all pages.
HelpRun Help(uint32_t code, const std::string& line = "", uint32_t helpIndex = 0, uint8_t level = CLI_SUPER)
{
    // The driver is built at the given level, so level-bound parts of a text, such as the IPFLOW
    // FILTER forms, follow it.
    CliDriver d(level);
    d.Load(line);
    // An empty line means nothing was typed, so ShowHelpAll prints the whole text. Otherwise
    // ShowHelp reads the loaded line with the "?" at token helpIndex, and names after it can
    // filter the listing.
    CliResult r = line.empty() ? d.session.ShowHelpAll(code) : d.session.ShowHelp(code, helpIndex);
    std::string all = d.Output();
    // Each MORE_OUTPUT is answered with a Run of an empty line to fetch the next page. The
    // 200-pass cap stops a text that never reports done; the result then stays MORE_OUTPUT, so
    // checks that expect DONE fail.
    for (int pass = 0; r == CLI_RESULT_MORE_OUTPUT && pass < 200; ++pass) {
        const CliPass p = d.Run("");
        r = p.result;
        all += p.output;
    }
    return {r, all};
}

// Padding for expected columns: Blanks(9) gives nine spaces.
std::string Blanks(size_t n)
{
    return std::string(n, ' ');
}

// Ops that must be the last element before End: the listings, every hand-over to a command's own
// help, and PagedLine.
bool IsFinal(CliHelpOp op)
{
    return op == CliHelpOp::ListTitled || op == CliHelpOp::List || op == CliHelpOp::HandOverLine ||
           op == CliHelpOp::HandOverLineArg || op == CliHelpOp::HandOverIndex || op == CliHelpOp::HandOverFlagIndex ||
           op == CliHelpOp::HandOverCode || op == CliHelpOp::HandOverStoredIndex || op == CliHelpOp::PagedLine;
}

TEST(HelpCodes146, EveryCodeGivesItsText)
{
    // 296 is the count of codes from 146 to 441 inclusive.
    ASSERT_EQ(std::size(kExpectedHelp146), 296u);
    for (const ExpectedHelpFrom& expected : kExpectedHelp146) {
        const HelpRun run = Help(expected.code);
        // A whole text must finish with DONE and match exactly. Otherwise only the leading part is
        // compared and the result is not checked, because a listing or a command's own help
        // follows it.
        if (expected.whole) {
            EXPECT_EQ(run.result, CLI_RESULT_DONE) << expected.code;
            EXPECT_EQ(run.output, expected.text) << expected.code;
        } else {
            // If the output is shorter than the expected text, substr returns the shorter string
            // and the comparison fails instead of throwing.
            EXPECT_EQ(run.output.substr(0, std::strlen(expected.text)), expected.text) << expected.code;
        }
    }
}

// Every element keeps to its columns, a final listing or hand-over ends the
// text, and every summary it prints is in the table.
TEST(HelpCodes146, ElementsKeepTheirColumns)
{
    // The summary table ends at a row whose code is 0; only rows from 146 up are counted here.
    uint32_t rows = 0;
    for (const CliHelpSummaryRow* row = CliHelpSummaryTable; row->code != 0; ++row) {
        if (row->code >= 146)
            ++rows;
    }
    EXPECT_EQ(rows, 133u);
    // A code without element text must have a summary. The exceptions are 203 and 374, which print
    // HELP NOT AVAILABLE (see FixedTexts).
    for (uint32_t code = 146; code <= 441; ++code) {
        const CliHelpElement* e = CliFindHelpText(code);
        if (!e) {
            EXPECT_TRUE(CliFindHelpSummary(code) || code == 203 || code == 374) << code;
            continue;
        }
        for (; e->op != CliHelpOp::End; ++e) {
            if (IsFinal(e->op)) {
                // Reading e[1] stays inside the list because the loop stops at End, and a final op
                // is never End itself.
                EXPECT_EQ(e[1].op, CliHelpOp::End) << code;
            }
            if (e->op == CliHelpOp::Columns) {
                // The text must be strictly shorter than its width, so at least one blank
                // separates it from the next column.
                EXPECT_LT(std::strlen(e->text), e->width) << code;
            }
            if (e->op == CliHelpOp::Param) {
                EXPECT_LT(std::strlen(e->text), e->width) << code;
                // A width2 of 0 means the row has no second column, so text2 is not measured.
                if (e->width2) {
                    EXPECT_LT(std::strlen(e->text2), e->width2) << code;
                }
            }
            if (e->op == CliHelpOp::ListTitled || e->op == CliHelpOp::List || e->op == CliHelpOp::FilteredOnly ||
                e->op == CliHelpOp::Rows) {
                // These ops print rows from table, so a null table would leave the listing empty.
                EXPECT_NE(e->table, nullptr) << code;
            }
        }
    }
}

// A marker that stands on a line of its own is right-aligned: it ends in
// column 79, in every text of the catalogue.
TEST(HelpCatalogue, StandAloneMarkersEndInColumn79)
{
    // Splits a text on CRLF. Any line made of at least 20 leading blanks followed by something
    // that starts with '<' and ends with '>' must be exactly 79 characters long, e.g. 68 blanks
    // plus "<Mandatory>".
    auto check = [](uint32_t code, const std::string& text) {
        size_t start = 0;
        // Using <= lets a text that ends in CRLF also visit the empty last piece; npos as the end
        // takes the rest of the text.
        while (start <= text.size()) {
            size_t end = text.find("\r\n", start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const size_t mark = line.find_first_not_of(' ');
            // mark >= 20 leaves out parameter rows, whose first non-blank is their name at column
            // 0 even when a marker ends the line.
            if (mark != std::string::npos && mark >= 20 && line[mark] == '<' && line.back() == '>') {
                EXPECT_EQ(line.size(), 79u) << code << ": \"" << line << "\"";
            }
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
    };
    // The range 1 to 441 spans both catalogues.
    for (uint32_t code = 1; code <= 441; ++code) {
        for (const CliHelpElement* e = CliFindHelpText(code); e && e->op != CliHelpOp::End; ++e) {
            // An Indented element prints width blanks before its text, so the check rebuilds that
            // line; for a Param element only text3 is checked.
            if (e->op == CliHelpOp::Indented && e->text)
                check(code, Blanks(e->width) + e->text);
            else if (e->op == CliHelpOp::Line && e->text)
                check(code, e->text);
            else if (e->op == CliHelpOp::Param && e->text3)
                check(code, e->text3);
        }
    }
}

TEST(HelpCodes146, FixedTexts)
{
    // "D DESCR [par:val]" (17 characters) plus 9 blanks puts the description at column 26, while
    // "RES:val" plus 9 blanks and "CTIP:val" plus 8 blanks both reach column 16.
    EXPECT_EQ(Help(224).output, "\r\n\r\nD DESCR [par:val]" + Blanks(9) +
                                    "Display descriptions of resources and CTI ports\r\n\r\nRES:val" + Blanks(9) +
                                    "Display descriptions of resources only" + Blanks(13) + "<Optional>\r\nCTIP:val" +
                                    Blanks(8) + "Display descriptions of of CTI ports only" + Blanks(10) +
                                    "<Optional>\r\n");
    for (uint32_t code : {203u, 374u})
        EXPECT_EQ(Help(code).output, "\r\n\r\nHELP NOT AVAILABLE\r\n") << code;
    // "HELP <topic>" is 12 characters; 17 blanks fill the 29-wide command column, and one more
    // blank separates the description.
    EXPECT_EQ(Help(441).output,
              "\r\n\r\nHELP <topic>" + Blanks(17) + " Display detailed help on a specified topic\r\n");
    // rfind with position 0 only matches at the start, so comparing with 0 is a starts-with check.
    EXPECT_EQ(Help(372).output.rfind("\r\n\r\nHELP NOT AVAILABLE\r\n\r\nAllowed options:\r\n\r\nTime       ", 0), 0u);
    // The OUT routings keep the command of the IN routings.
    for (uint32_t code : {384u, 385u, 386u}) {
        // Each of 384, 385 and 386 must carry both the IN command form and the OUT routing
        // description.
        const std::string text = Help(code).output;
        EXPECT_NE(text.find("[CTI]SMS IN PR:xx"), std::string::npos) << code;
        EXPECT_NE(text.find("SMS OUT routing"), std::string::npos) << code;
    }
}

// The add, clear and set forms of IPFLOW FILTER show only to who may use them.
TEST(HelpCodes146, TraceFilterFormsFollowTheLevel)
{
    // Every form is padded so its description starts at column 50, e.g. "IPFLOW FILTER ADD ID:val
    // [par:val]" is 34 characters plus 16 blanks.
    const std::string display = "IPFLOW FILTER [DISPLAY [ID:val]]                  Display trace filter(s)\r\n";
    const std::string add = "IPFLOW FILTER ADD ID:val [par:val]                Add new trace filter\r\n";
    const std::string clear = "IPFLOW FILTER CLEAR ID:val                        Clear existing trace filter\r\n";
    const std::string used = "IPFLOW FILTER USED                                Display used trace filters\r\n";
    const std::string set = "IPFLOW FILTER SET ID:val par:val [par:val]        Set trace filter parameters\r\n";
    const std::string id = "\r\nID:        Ipflow filter identifier [0..31]";
    struct Case {
        uint8_t level;
        std::string head;
    };
    // CLI_USER sees only DISPLAY and USED. ADMIN and SUPER see all five forms in the same order,
    // and the ID row follows at once.
    for (const Case& c : {Case{CLI_USER, display + used}, Case{CLI_ADMIN, display + add + clear + used + set},
                          Case{CLI_SUPER, display + add + clear + used + set}}) {
        // The "?" is the third token of the typed line, hence index 2.
        const HelpRun run = Help(389, "IPFLOW FILTER ?", 2, c.level);
        // int() makes the uint8_t level print as a number rather than a character.
        EXPECT_EQ(run.output.rfind("\r\n\r\n" + c.head + id, 0), 0u) << int(c.level) << run.output;
    }
}

// Names after the "?" leave only the heading and the rows they name.
TEST(HelpCodes146, NamesAfterTheHelpTokenKeepOnlyTheListing)
{
    // The "?" is token 2. CHAT after it keeps only the heading and CHAT's own row, and the run
    // still ends with DONE.
    const HelpRun user = Help(177, "D USER ? CHAT", 2);
    EXPECT_EQ(user.result, CLI_RESULT_DONE);
    EXPECT_EQ(user.output, "\r\n\r\nUser's syntetic parameters:\r\n\r\nCHAT:      CHAT service enabled [NO, YES]\r\n");
    // Without a name the whole text is printed, including the VO option.
    const HelpRun whole = Help(177, "D USER ?", 2);
    EXPECT_NE(whole.output.find("VO         Display Virtual Office related parameters only"), std::string::npos);

    // The "?" is the fourth token here, hence index 3.
    const HelpRun iax = Help(249, "D IAX NUMBERS ? USER", 3);
    EXPECT_EQ(iax.output, "\r\n\r\nIAX number parameters:\r\n\r\nUSER:      User name\r\n");
    const HelpRun pref = Help(349, "D PREF USER ? ACTION", 3);
    EXPECT_EQ(pref.output, "\r\n\r\nUser's preferences summary:\r\n\r\nACTION:    Preference action\r\n");
    // Even with an unmatched name, codes 196 to 198 start with the heading and print no
    // "<section>" text.
    for (uint32_t code : {196u, 197u, 198u}) {
        const HelpRun run = Help(code, "D USER:A ? ZZZ", 2);
        EXPECT_EQ(run.output.rfind("\r\n\r\nUser's parameters:\r\n\r\n", 0), 0u) << code;
        EXPECT_EQ(run.output.find("<section>"), std::string::npos) << code;
    }
}

// A message group named after the "?" lists every message group of a service.
TEST(HelpCodes146, AnyAnnouncementListsThemAll)
{
    // All thirteen groups, in the order the listing must print them.
    const std::string groups =
        "INTRO:     Introduction message group [#, max 8 characters]\r\n"
        "WELCOME:   Welcome message group [#, max 8 characters]\r\n"
        "INITDIAL:  Initial dial message group [#, max 8 characters]\r\n"
        "AFTERPIN:  After PIN message group [#, max 8 characters]\r\n"
        "LOOPDIAL:  Loop dial message group [#, max 8 characters]\r\n"
        "IDENFAIL:  Identification failure message group [#, max 8 characters]\r\n"
        "CALLNA:    Call not allowed message group [#, max 8 characters]\r\n"
        "ALERT:     Alert message group [#, max 8 characters]\r\n"
        "BUSY:      Busy message group [#, max 8 characters]\r\n"
        "NOANSWER:  No answer message group [#, max 8 characters]\r\n"
        "DISC:      Disconnection message group [#, max 8 characters]\r\n"
        "HOLD:      Hold message group [#, max 8 characters]\r\n"
        "BYE:       Bye message group [#, max 8 characters]\r\n";
    const std::string heading = "DISA service parameters:\r\n\r\n";
    // Any one group name lists all thirteen, whether given in lower case or with a trailing colon,
    // as in "intro:".
    for (const char* name : {"BUSY", "intro:", "BYE"}) {
        const HelpRun run = Help(329, std::string("S DISA SERVICE:x ? ") + name, 3);
        EXPECT_EQ(run.result, CLI_RESULT_DONE) << name;
        const size_t at = run.output.find(heading);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_EQ(run.output.substr(at + heading.size()), groups) << name;
    }
    // A name that is not a message group keeps only its own row.
    const HelpRun other = Help(329, "S DISA SERVICE:x ? CB", 3);
    EXPECT_EQ(other.output.substr(other.output.find(heading) + heading.size()), "CB:        Call Back [NO, YES]\r\n");
}

TEST(HelpCodes146, UnknownNameAfterTheHelpToken)
{
    // An unknown name drops the rows (no AREA line), ends the output with the UNKNOWN PARAMETER
    // line and still returns DONE.
    const HelpRun bad = Help(146, "D OSPF HOST ? FOO", 3);
    EXPECT_EQ(bad.result, CLI_RESULT_DONE);
    const std::string end = "\r\nUNKNOWN PARAMETER: 'FOO'\r\n";
    // Keeps the substr start below from going past the end of the output.
    ASSERT_GE(bad.output.size(), end.size());
    EXPECT_EQ(bad.output.substr(bad.output.size() - end.size()), end);
    EXPECT_EQ(bad.output.find("AREA:"), std::string::npos);
    // A known name keeps only the heading and that name's row.
    const HelpRun host = Help(146, "D OSPF HOST ? HOST", 3);
    EXPECT_EQ(host.output.substr(host.output.find("OSPF host's parameters:")),
              "OSPF host's parameters:\r\n\r\nHOST:      Host IP address\r\n");
}

// The assigned-numbers help lists every section whatever a display had chosen.
TEST(HelpCodes146, AssignedNumbersListEverySection)
{
    CliDriver d(CLI_SUPER);
    d.Load("");
    // Section 3 is set as if a display had chosen it. ShowHelpAll of 189 must reset it to 0 and
    // list every section, from USER to VO-USER-NUM.
    d.session.state.section = 3;
    CliResult r = d.session.ShowHelpAll(189);
    std::string all = d.Output();
    // No pass cap here, so a text that never reports DONE would hang this test.
    while (r == CLI_RESULT_MORE_OUTPUT) {
        const CliPass p = d.Run("");
        r = p.result;
        all += p.output;
    }
    EXPECT_EQ(d.session.state.section, 0u);
    EXPECT_NE(all.find("USER:              User name\r\n"), std::string::npos);
    EXPECT_NE(all.find("VO-USER-NUM:       Virtual Office User side numbers\r\n"), std::string::npos);
}

// The IPBAN displays keep the help index for the ban commands' own help.
TEST(HelpCodes146, BanHelpKeepsTheHelpIndex)
{
    // For 409 and 411, ShowHelp must overwrite the earlier index 77 with helpIndex 2. These codes
    // start with HandOverStoredIndex, which hands over using the stored index.
    for (uint32_t code : {409u, 411u}) {
        CliDriver d(CLI_SUPER);
        d.Load("D IPBAN ?");
        d.session.state.index = 77;
        d.session.ShowHelp(code, 2);
        EXPECT_EQ(d.session.state.index, 2u) << code;
    }
}

}  // namespace
