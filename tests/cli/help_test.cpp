// The help by help code: summaries, the texts of the catalogue, the shared
// blocks and the conditional parts.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "cli/cp_login.h"
#include "cli/help_catalogue.h"
#include "cli/help_blocks.h"
#include "cli/session_driver.h"
#include "confdb/ports/control_port.h"

namespace {

// Padding for expected columns: Blanks(n) gives n spaces.
std::string Blanks(size_t n)
{
    return std::string(n, ' ');
}

// A login object that holds a record of the given login mode, without a store.
class ModeLogin : public CCpLogin {
public:
    // The record is zero-filled and only loginMode is set. In the cases below, mode 0 gives the
    // legacy LOGIN rows, 2 gives the RADIUS row, and 7 gives only the display row.
    explicit ModeLogin(uint8_t mode) : CCpLogin(kPortNone)
    {
        CPortRecordCP record{};
        record.loginMode = mode;
        UseRecord(record);
    }
};

// The result of ShowHelp together with the first page of output only.
struct HelpRun {
    CliResult result;
    std::string output;
};

// ShowHelp of a code for a typed line whose "?" is at helpIndex.
HelpRun Help(uint32_t code, const std::string& line = "", uint32_t helpIndex = 0, uint8_t mode = 0,
             uint32_t resourceType = 0)
{
    // The login object lives on this function's stack and cpLogin points to it. The driver is
    // destroyed in the same scope, so the pointer is not used after cp is gone.
    ModeLogin cp(mode);
    CliDriver d(CLI_SUPER);
    d.session.cpLogin = &cp;
    d.Load(line);
    // The resource type that some texts read from session state, e.g. 721 for the IpResourceForms
    // case; it is set after Load.
    d.session.state.work8 = resourceType;
    const CliResult r = line.empty() ? d.session.ShowHelpAll(code) : d.session.ShowHelp(code, helpIndex);
    // Unlike the paging helper of the 146-and-up tests, this one returns only the first page, so
    // multi-page texts are tested elsewhere.
    return {r, d.Output()};
}

// Runs an append function into a zero-filled 4096-byte buffer and keeps the bytes that GetLength
// reports as written.
std::string BlockText(void (*append)(cTextStream&))
{
    char buffer[4096] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    append(s);
    return std::string(buffer, s.GetLength());
}

// Printed for a code with neither element text nor summary.
const std::string kNotAvailable = "\r\n\r\nHELP NOT AVAILABLE\r\n";

struct ExactCase {
    const char* name;
    uint32_t code;
    uint8_t mode;
    uint32_t resourceType;
    std::string expected;
};

// Each ExactCase runs one code with its login mode and resource type set.
class HelpTexts : public ::testing::TestWithParam<ExactCase> {};

// The whole text must arrive on the first page with DONE, so every case here is a single-page
// text.
TEST_P(HelpTexts, WholeText)
{
    const ExactCase& c = GetParam();
    const HelpRun run = Help(c.code, "", 0, c.mode, c.resourceType);
    EXPECT_EQ(run.result, CLI_RESULT_DONE);
    EXPECT_EQ(run.output, c.expected);
}

// 0 and 442 lie outside the catalogue, and 28 has no text or summary. In SummaryOnly, "D VER" (5)
// plus 24 blanks fills the 29-wide command column before the separating blank. Each case's name
// field becomes its test name through the lambda.
INSTANTIATE_TEST_SUITE_P(
    Codes, HelpTexts,
    ::testing::Values(
        ExactCase{"NoCode", 0, 0, 0, kNotAvailable}, ExactCase{"PastTheLast", 442, 0, 0, kNotAvailable},
        ExactCase{"WithoutSummary", 28, 0, 0, kNotAvailable},
        ExactCase{"SummaryOnly", 4, 0, 0, "\r\n\r\nD VER" + Blanks(24) + " Display System and modules versions\r\n"},
        ExactCase{"PieceWithBlanks", 34, 0, 0,
                  "\r\n\r\nD LE" + Blanks(25) + " " + Blanks(5) + " Display Exceptions Log\r\n"},
        ExactCase{"HeadingAndOption", 3, 0, 0,
                  "\r\n\r\nD TREE [EXT]" + Blanks(17) + " Display Resources tree\r\n\r\nAdditional options:\r\n\r\nEXT" +
                      Blanks(8) + "Display resorce's description (if any)" + Blanks(19) + "<Optional>\r\n"},
        ExactCase{"TwoSummaries", 13, 0, 0,
                  "\r\n\r\nCONF INFO" + Blanks(20) + " Display configuration notes\r\nCONF INFO SET" + Blanks(16) +
                      " Set configuration notes\r\n"},
        ExactCase{"SaveKinds", 18, 0, 0,
                  "\r\n\r\nCONF SAVE BACKUP              Save current configuration as back-up\r\n"
                  "SAVE CONF BACKUP              Save current configuration as back-up\r\n"},
        ExactCase{"Reload", 137, 0, 0,
                  "\r\n\r\nCONF RELOAD [filename]        Reload configuration in memory from a file\r\n\r\n"
                  "filename   Full name of the file, if missing DAVODIR.CFG           <Optional>\r\n"},
        ExactCase{"LoginLegacy", 61, 0, 0,
                  "\r\n\r\nLOGIN                         Display current login\r\n"
                  "LOGIN SUPER                   Log-in as SUPERUSER\r\n"
                  "LOGIN ADMIN                   Log-in as ADMINISTRATOR\r\n"
                  "LOGIN USER                    Log-in as USER\r\n"},
        ExactCase{"LoginRadius", 61, 2, 0,
                  "\r\n\r\nLOGIN                         Display current login\r\n"
                  "LOGIN <username>              Log-in by RADIUS user name or\r\n" +
                      Blanks(30) + "by Morvek user 'super'\r\n"},
        ExactCase{"LoginOtherMode", 61, 7, 0, "\r\n\r\nLOGIN                         Display current login\r\n"},
        ExactCase{"LevelRows", 57, 0, 0,
                  "\r\n\r\nLEVEL                         Display current logged user's level\r\n"
                  "LEVEL SUPER                   Change current level to SUPERUSER\r\n"
                  "LEVEL ADMIN                   Change current level to ADMINISTRATOR\r\n"
                  "LEVEL USER                    Change current level to USER\r\n"},
        ExactCase{"IpResourceForms", 102, 0, 721,
                  "\r\n\r\nD P [RES:]Ip [<subtype>]         Display parameters of all Ip resources of the\r\n"
                  "                                 specified subtype.\r\n"
                  "D P [RES:]Ip-n:m [<subtype>]     Display parameters of Ip resources from Ip-n\r\n"
                  "                                 to Ip-m of specified subtype.\r\n"
                  "D P [RES:]Ip-n[,type-m,...]      Display parameters of the specified resources.\r\n"
                  "                                 Use '.' to avoid recursion between resources.\r\n"},
        ExactCase{"ListWithOwnLines", 42, 0, 0,
                  "\r\n\r\nLIST EDITABLE Name NO|YES               Set/Reset a list editable flag\r\n\r\n"
                  "Name            Name of the list.                                   <Mandatory>\r\n"
                  "NO|YES          List editable flag value:                           <Mandatory>\r\n"
                  "                 - NO: list is NOT editable by HTTP users\r\n"
                  "                 - YES: list is editable by HTTP users\r\n"}),
    [](const ::testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// The command "S CTIR[E] PR:xxx par:val [par:val]" is 34 characters, past the 29-wide column, so
// it is followed by two blanks. The PR row and the routing table heading come next, and the
// listing returns MORE_OUTPUT.
TEST(HelpSummary, LongCommandTakesTwoBlanksAndTheListingFollows)
{
    const HelpRun run = Help(72);
    EXPECT_EQ(run.result, CLI_RESULT_MORE_OUTPUT);
    EXPECT_EQ(run.output.rfind("\r\n\r\nS CTIR[E] PR:xxx par:val [par:val]  Set parameters of the specified CTI "
                               "routing\r\n\r\nPR:        CTI routing priority [0..255]" +
                                   Blanks(29) + "<Mandatory>\r\n\r\n\r\nCTI routing parameters:\r\n\r\n",
                               0),
              0u)
        << run.output;
}

// "D P USB" (7) plus 28 blanks and "D P RES:A" (9) plus 26 blanks both put descriptions at column
// 35. The text is a single page ending with the USB line.
TEST(HelpSummary, ParameterDisplayFormsEndWithTheUsbServer)
{
    const HelpRun run = Help(97);
    EXPECT_EQ(run.result, CLI_RESULT_DONE);
    const std::string last = "D P USB" + Blanks(28) + "Display parameters of USB Server\r\n";
    ASSERT_GE(run.output.size(), last.size());
    EXPECT_EQ(run.output.substr(run.output.size() - last.size()), last);
    EXPECT_NE(run.output.find("D P RES:A" + Blanks(26) + "Display parameters of all resources\r\n"), std::string::npos);
}

// A name after the "?" of the CTI group displays leaves only the listing.
TEST(HelpSummary, NamesAfterTheHelpTokenKeepOnlyTheListing)
{
    // For 80 and 81, a name after the "?" starts the output at the table heading with no D CTIG
    // form. Without a name, the forms and the "A or ALL." continuation are printed.
    for (uint32_t code : {80u, 81u}) {
        const HelpRun filtered = Help(code, "D CTIG ? CDO", 2);
        EXPECT_EQ(filtered.output.rfind("\r\n\r\nCTI group parameters:\r\n\r\n", 0), 0u) << code;
        EXPECT_EQ(filtered.output.find("D CTIG"), std::string::npos) << code;
        const HelpRun whole = Help(code, "D CTIG ?", 2);
        EXPECT_NE(whole.output.find("D CTIG ID:xx"), std::string::npos) << code;
        EXPECT_NE(whole.output.find("           A or ALL.\r\n"), std::string::npos) << code;
    }
}

// A final listing pages its rows through the continuation and ends with 1.
TEST(HelpSummary, ListingPagesToTheEnd)
{
    // The "?" is token 3. The first page reports MORE_OUTPUT, and passes are capped at 100 so the
    // check fails rather than loops.
    CliDriver d(CLI_SUPER);
    d.Load("S CTIR PR:1 ?");
    ASSERT_EQ(d.session.ShowHelp(72, 3), CLI_RESULT_MORE_OUTPUT);
    std::vector<CliPass> passes{d.Run("")};
    while (passes.back().result == CLI_RESULT_MORE_OUTPUT && passes.size() < 100)
        passes.push_back(d.Run(""));
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
}

struct ExpectedHelp {
    uint32_t code;
    const char* text;
};

#include "help_expected.inc"

// The whole help of every code, all its pages, with the stand-ins of the
// commands' own tables and help functions; where an owner's parameter table
// is in, its rows follow the text.
TEST(HelpCatalogue, EveryCodeGivesItsText)
{
    // 145 rows, one count per code from 1 to 145.
    ASSERT_EQ(std::size(kExpectedHelp), 145u);
    for (const ExpectedHelp& expected : kExpectedHelp) {
        CliDriver d(CLI_SUPER);
        d.Load("");
        CliResult r = d.session.ShowHelpAll(expected.code);
        std::string all = d.Output();
        // Gathers every page, giving up after 100 continuations.
        for (int pass = 0; r == CLI_RESULT_MORE_OUTPUT && pass < 100; ++pass) {
            const CliPass p = d.Run("");
            r = p.result;
            all += p.output;
        }
        EXPECT_EQ(r, CLI_RESULT_DONE) << expected.code;
        const std::string text = expected.text;
        // A text ending in a table heading (" parameters:") is followed by the owner's table rows.
        // When the output is longer, only its leading part is compared; otherwise the whole output
        // must match.
        if (text.ends_with(" parameters:\r\n\r\n") && all.size() > text.size())
            EXPECT_EQ(all.substr(0, text.size()), text) << expected.code;
        else
            EXPECT_EQ(all, text) << expected.code;
    }
}

// Every code of the range resolves to a text or a summary, and every element
// keeps to its columns.
TEST(HelpCatalogue, ElementsKeepTheirColumns)
{
    for (uint32_t code = 1; code <= 145; ++code) {
        const CliHelpElement* e = CliFindHelpText(code);
        if (!e) {
            // 28 and 29 have neither text nor summary and print kNotAvailable, which is checked
            // after the loop.
            EXPECT_TRUE(CliFindHelpSummary(code) || code == 28 || code == 29) << code;
            continue;
        }
        for (; e->op != CliHelpOp::End; ++e) {
            // In this range, six ops must be last before End.
            const bool final = e->op == CliHelpOp::ListTitled || e->op == CliHelpOp::List ||
                               e->op == CliHelpOp::HandOverLine || e->op == CliHelpOp::HandOverLineArg ||
                               e->op == CliHelpOp::HandOverIndex || e->op == CliHelpOp::HandOverFlagIndex;
            if (final) {
                EXPECT_EQ(e[1].op, CliHelpOp::End) << code;
            }
            if (e->op == CliHelpOp::Summary) {
                // A Summary element's value is a summary code, which must exist in the table.
                EXPECT_NE(CliFindHelpSummary(e->value), nullptr) << code;
            }
            if (e->op == CliHelpOp::Columns) {
                EXPECT_LT(std::strlen(e->text), e->width) << code;
            }
            if (e->op == CliHelpOp::Param) {
                EXPECT_LT(std::strlen(e->text), e->width) << code;
                if (e->width2) {
                    EXPECT_LT(std::strlen(e->text2), e->width2) << code;
                }
            }
            if (e->op == CliHelpOp::ListTitled || e->op == CliHelpOp::List || e->op == CliHelpOp::FilteredOnly) {
                EXPECT_NE(e->table, nullptr) << code;
            }
        }
    }
    for (uint32_t code : {28u, 29u})
        EXPECT_EQ(Help(code).output, kNotAvailable);
}

TEST(HelpCatalogue, SummaryRows)
{
    // insert returns false in second for a code already seen, so a duplicate summary code fails
    // the test.
    std::set<uint32_t> codes;
    uint32_t upTo145 = 0;
    const CliHelpSummaryRow* row = CliHelpSummaryTable;
    // The table ends at a row whose code is 0; every row before it must have a command.
    for (; row->code != 0; ++row) {
        EXPECT_TRUE(codes.insert(row->code).second) << row->code;
        ASSERT_NE(row->command, nullptr) << row->code;
        if (row->code <= 145)
            ++upTo145;
    }
    // 86 summary rows have codes up to 145. The other file counts 133 from 146 up.
    EXPECT_EQ(upTo145, 86u);
    EXPECT_EQ(CliHelpSummaryTable[0].code, 1u);
    EXPECT_STREQ(CliHelpSummaryTable[0].command, "D ACT");
    const CliHelpSummaryRow* dhcp = CliFindHelpSummary(136);
    ASSERT_NE(dhcp, nullptr);
    EXPECT_STREQ(dhcp->command, "S DHCP PROF:xxx[,yyy,...] par:val [par:val]");
    EXPECT_STREQ(dhcp->pieces[0], "   Set DHCP profile parameters [0..128, A]");
    // Pieces end at the first null: code 136 has a single piece, while code 55 has at least three.
    EXPECT_EQ(dhcp->pieces[1], nullptr);
    const CliHelpSummaryRow* acl = CliFindHelpSummary(55);
    ASSERT_NE(acl, nullptr);
    EXPECT_STREQ(acl->pieces[2], " from PR:xx to PR:yy");
}

// ---- Shared pieces ----

std::string ConfSave(uint32_t kind)
{
    char buffer[512] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    CliHelpAppendConfSave(kind, s);
    return std::string(buffer, s.GetLength());
}

TEST(HelpBlocks, ConfSaveKnowsItsFourKinds)
{
    // Kinds 16 and 21 append nothing; kind 20 appends the CONF SAVE and SAVE CONF forms for
    // preferences.
    EXPECT_EQ(ConfSave(16), "");
    EXPECT_EQ(ConfSave(21), "");
    EXPECT_EQ(ConfSave(20), "CONF SAVE PREFERENCES         Save current users preferences\r\n"
                            "SAVE CONF PREFERENCES         Save current users preferences\r\n");
}

// Like BlockText, but passes a resource type or code to the append function.
std::string ResForms(void (*append)(cTextStream&, uint32_t), uint32_t type)
{
    char buffer[4096] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    append(s, type);
    return std::string(buffer, s.GetLength());
}

TEST(HelpBlocks, ResourceFormsFollowTheType)
{
    // Type 0 gives every form, starting with RES:A. Type 545 gives exactly the type-0 text without
    // its first line.
    const std::string all = ResForms(CliHelpAppendResDisplay, 0);
    EXPECT_EQ(all.rfind("D P RES:A ", 0), 0u);
    const std::string eth = ResForms(CliHelpAppendResDisplay, 545);
    EXPECT_EQ(all.substr(all.find("\r\n") + 2), eth);
    // "D P [RES:]type" (14) plus 21 blanks puts descriptions at column 35, and continuation lines
    // are indented by 35 blanks.
    EXPECT_EQ(eth.rfind("D P [RES:]type" + Blanks(21) + "Display parameters of all resources of the\r\n" + Blanks(35) +
                            "specified type\r\n",
                        0),
              0u);
    // Type 577 names X25 in its forms and drops both the RES:A and the type-n:m forms.
    const std::string x25 = ResForms(CliHelpAppendResDisplay, 577);
    EXPECT_EQ(x25.find("RES:A"), std::string::npos);
    EXPECT_EQ(x25.find("type-n:m"), std::string::npos);
    EXPECT_EQ(x25.rfind("D P [RES:]X25 [<subtype>]        Display parameters of all X25 resources of\r\n", 0), 0u);

    // "S P[E] RES:A par:val [par:val]" (30) plus 20 blanks gives a description column at 50, and
    // the wrapped word is indented by 50 blanks.
    EXPECT_EQ(ResForms(CliHelpAppendResSet, 0).rfind("S P[E] RES:A par:val [par:val]" + Blanks(20) +
                                                          "Set the parameters in all\r\n" + Blanks(50) + "resources\r\n",
                                                      0),
              0u);
    EXPECT_EQ(ResForms(CliHelpAppendResSet, 721).find("RES:A"), std::string::npos);
    EXPECT_EQ(ResForms(CliHelpAppendResDisplayExt, 0).rfind("D PE RES:A ", 0), 0u);
    EXPECT_EQ(ResForms(CliHelpAppendResDisplayExt, 689).find("RES:A"), std::string::npos);
}

TEST(HelpBlocks, DebugLogDiskOfBothCodes)
{
    // 30 prints the LDD line and 31 prints the LDDE line plus a wrapped second line. What follows
    // is identical for both, and 32 prints only that shared part.
    const std::string ldd = ResForms(CliHelpAppendDebugLogDisk, 30);
    const std::string ldde = ResForms(CliHelpAppendDebugLogDisk, 31);
    const std::string first = "D LDD  [dd/mm/yyyy] [hh:mm:ss] [filter:val] [opt]   Display Debug Log on Disk\r\n";
    const std::string two = "D LDDE [dd/mm/yyyy] [hh:mm:ss] [filter:val] [opt]   Display Debug Log on Disk\r\n" +
                            Blanks(52) + "decoding ISDN/SIP/X.25 codes\r\n";
    ASSERT_EQ(ldd.rfind(first, 0), 0u);
    ASSERT_EQ(ldde.rfind(two, 0), 0u);
    EXPECT_EQ(ldd.substr(first.size()), ldde.substr(two.size()));
    const std::string rest = ldd.substr(first.size());
    EXPECT_EQ(rest.rfind("\r\nAllowed filters:\r\n\r\ndd/mm/yyyy      Starting date.", 0), 0u);
    EXPECT_NE(rest.find("E:              Event filter [DIAG, COR, Q931, CTIR, SIP, SMS, PPP, MLM, <Optional>\r\n"),
              std::string::npos);
    const std::string end = "- RXTX or TXRX : Incoming and Outgoing\r\n\r\nNW or NOWRAP    Don't wrap line\r\n";
    EXPECT_EQ(rest.substr(rest.size() - end.size()), end);
    EXPECT_EQ(ResForms(CliHelpAppendDebugLogDisk, 32), rest);
}

TEST(HelpBlocks, OptionBlocks)
{
    // The first flag adds the "Allowed options" heading; without it only the option row is
    // printed.
    EXPECT_EQ(BlockText([](cTextStream& s) { CliHelpAppendNoWrapOption(s, true, false); }),
              "\r\nAllowed options:\r\n\r\nNW or NOWRAP    Don't wrap line\r\n");
    EXPECT_EQ(BlockText([](cTextStream& s) { CliHelpAppendNoWrapOption(s, false, false); }),
              "NW or NOWRAP    Don't wrap line\r\n");
    // With true, the CTI port display ends with the NUMBERS option block; with false it is the
    // same text without that block.
    const std::string ctip = BlockText([](cTextStream& s) { CliHelpAppendCtipDisplay(s, true); });
    const std::string option = BlockText(CliHelpAppendCtipNumbersOption);
    EXPECT_EQ(ctip.substr(ctip.size() - option.size()), option);
    EXPECT_EQ(BlockText([](cTextStream& s) { CliHelpAppendCtipDisplay(s, false); }),
              ctip.substr(0, ctip.size() - option.size()));
    EXPECT_EQ(option, "\r\nAllowed options:\r\n\r\nNUM[BERS]       Display CTI ports numbers and the assigned user"
                      "         <Optional>\r\n                (if any) and not the port entry.\r\n");
}

TEST(HelpBlocks, FullStreamCutsAndStaysCut)
{
    // 64 bytes is too small for the address filters. The stream marks itself overflowed, writes no
    // more than the buffer, and ignores later appends such as CliHelpAppendCtipSet.
    char buffer[64] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    CliHelpAppendAddressFilters(s);
    EXPECT_TRUE(s.IsOverflowed());
    EXPECT_LE(s.GetLength(), sizeof buffer);
    const uint32_t length = s.GetLength();
    CliHelpAppendCtipSet(s);
    EXPECT_EQ(s.GetLength(), length);
}

}  // namespace

// The IPBAN codes: D and S hand over to the ban commands' own help, the
// service codes list the service settings.
TEST(HelpCatalogue, IpBanCodes)
{
    // 409 and 411 open with HandOverStoredIndex, the op whose index BanHelpKeepsTheHelpIndex
    // checks.
    for (uint32_t code : {409u, 411u}) {
        const CliHelpElement* e = CliFindHelpText(code);
        ASSERT_NE(e, nullptr) << code;
        EXPECT_EQ(e->op, CliHelpOp::HandOverStoredIndex) << code;
    }
    // 410 and 412 start with their D or S IPBAN form, then list the service settings, and end with
    // the wrapped list-name line of the last row.
    for (uint32_t code : {410u, 412u}) {
        CliDriver d(CLI_SUPER);
        d.Load("");
        CliResult r = d.session.ShowHelpAll(code);
        std::string all = d.Output();
        for (int pass = 0; r == CLI_RESULT_MORE_OUTPUT && pass < 100; ++pass) {
            const CliPass p = d.Run("");
            r = p.result;
            all += p.output;
        }
        EXPECT_EQ(all.rfind(code == 410 ? "\r\n\r\nD IPBAN [RES:]val" : "\r\n\r\nS IPBAN [RES:]val", 0), 0u) << code;
        EXPECT_NE(all.find("IPBAN service parameters:\r\n\r\nACTION:    "), std::string::npos) << code;
        EXPECT_NE(all.find("BAN-TIME:  Duration of the bannig [DFT, NOMAX, 1..43200 min.]\r\n"), std::string::npos);
        const std::string last = "           [DFT, #, IP/IR/RU/MR list name]\r\n";
        ASSERT_GE(all.size(), last.size());
        EXPECT_EQ(all.substr(all.size() - last.size()), last) << code;
    }
}
