// The "?" listings of parameter descriptor tables: the full listing, the
// listing of the rows that names select, and the pattern tests behind it.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "cli/param_listings.h"
#include "cli/session_driver.h"

namespace {

// A plain table holding each keyword form the listing knows. It has separator and blank rows, a
// missing description, ranges written with ":.." and with "..", the "xx" digit placeholder, a
// bracketed optional keyword, a bare "x" placeholder and trailing blanks; the all-null row ends
// it.
constexpr CliParamDesc kPlain[] = {
    {"DESCR:", "Resource description.", 545, 6, 0},
    {"----------", "Routing -----", 0, 0, 0},
    {"ROUTING:", "Routing mode [NO, YES]", 545, 7, 0},
    {"VERY-LONG-KEYWORD:", nullptr, 545, 8, 0},
    {"          ", "", 0, 0, 0},
    {"P1:..P8:", "Ports 1 to 8", 545, 9, 0},
    {"P1:..P50:", "Ports 1 to 50", 545, 10, 0},
    {"DIAL-xx:", "Dial digits", 545, 11, 0},
    {"[ID:]", "Identifier", 0, 0, 0},
    {"GWx:", "Gateway", 545, 12, 0},
    {"N1..N10:", "Numbers set.", 0, 1, 0},
    {"CH1:..CH31:", "Channels", 0, 0, 0},
    {"MODE:  ", "Mode with trailing blanks", 545, 13, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Rows of two sections, 6 and 11, held in the last field. The selections show that this table's
// clock rows are printed under headings for H100 and NOT-H100 cards, which the listing supplies
// itself.
constexpr CliParamDesc kSections[] = {
    {"----------", "Audio -----", 0, 0, 0},
    {"GAIN:", "Gain", 174, 1, 6},
    {"----------", "Clock -----", 0, 0, 11},
    {"CLK:", "Clock source", 4142, 60, 11},
    {"LEVEL:", "Level", 174, 2, 6},
    {"CLK:", "Clock source", 4142, 61, 11},
    {"P1:..P50:", "H100 ports", 4142, 3, 11},
    {"P1:..P8:", "Ports", 4142, 4, 11},
    {nullptr, nullptr, 0, 0, 0},
};

// Printed whole when INTRO is selected in kDisa, which the roles table links to this list.
constexpr CliParamDesc kAnnouncements[] = {
    {"INTRO:", "Intro message", 0, 0, 0},
    {"WELCOME:", "Welcome message", 0, 0, 0},
    {"BUSY:", "Busy message", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc kDisa[] = {
    {"ACT:", "Activation", 196, 7, 0},
    {"INTRO:", "Intro", 0, 0, 0},
    {"BUSY:", "Busy", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc kNumbers[] = {
    {"N1..N10:", "Numbers set.", 0, 1, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc kPools[] = {
    {"POOL1..5:", "Address pools", 4131, 4, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc kIpSubtype[] = {
    {"GWx:", "Gateway", 4109, 7, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc kPortGroup[] = {
    {"CH1:..CH31:", "Channels", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// The test's own tables of special kinds take the place of the program's.
extern const CliParamTableRole CliParamTableRoles[] = {
    {kSections, CliParamTableKind::CtiSys, nullptr},
    {kDisa, CliParamTableKind::Disa, kAnnouncements},
    {kNumbers, CliParamTableKind::Trfa, nullptr},
    {kPools, CliParamTableKind::Dhcp, nullptr},
    {kIpSubtype, CliParamTableKind::IpSubtype, nullptr},
    {kPortGroup, CliParamTableKind::CtiPort, nullptr},
    {nullptr, CliParamTableKind::Plain, nullptr},
};

namespace {

struct Listing {
    std::string text;        // every pass's output, joined
    size_t passes = 0;       // passes until the listing ended
    // The result of the final pass, which is CLI_RESULT_DONE when the listing ended within the
    // cap.
    CliResult last = 0;
};

// Lists the table for the line (the "?" is the token at helpIndex) with a
// title when one is given, and runs the passes that follow.
Listing List(const std::string& line, const CliParamDesc* table, const char* title = nullptr,
             uint32_t helpIndex = 1, uint8_t section = 0, uint32_t width = 10)
{
    CliDriver d(4);
    // An empty line gives the session one ordinary pass before its tokens are replaced by hand.
    d.Run("");
    std::istringstream words(line);
    std::string word;
    // The tokens are the blank-separated words of the line, set here by hand and each cut to fit
    // CLI_TOKEN_SIZE with its terminator, so no command is parsed.
    d.session.tokenCount = 0;
    while (words >> word)
        std::snprintf(d.session.tokens[d.session.tokenCount++], CLI_TOKEN_SIZE, "%s", word.c_str());
    // Only SectionFilterListsOnlyItsRows sets this, to 6; every other call passes 0.
    d.session.state.section = section;

    Listing l;
    // The first call's output is read straight from the buffer. The later passes come through Run
    // with empty lines, as the command loop would make them.
    CliResult r = title ? d.session.ListParamTableWithTitle(table, title, helpIndex, width)
                        : d.session.ListParamTable(table, helpIndex, width);
    l.text = std::string(d.buffer.data(), d.length);
    l.passes = 1;
    // The cap of 100 passes stops a listing that never ends from hanging the test.
    while (r == CLI_RESULT_MORE_OUTPUT && l.passes < 100) {
        CliPass p = d.Run("");
        l.text += p.output;
        ++l.passes;
        r = p.result;
    }
    l.last = r;
    return l;
}

TEST(ParamListing, FullListingPadsKeywordsAndKeepsSeparators)
{
    Listing l = List("S ?", kPlain, "Test");
    // Keywords shorter than the width of 10 are padded to it and followed by one blank, and longer
    // ones get just the blank. A null description prints "?", and a blank keyword row keeps its
    // blanks.
    EXPECT_EQ(l.text,
              "\r\n\r\nTest parameters:\r\n\r\n"
              "DESCR:     Resource description.\r\n"
              "---------- Routing -----\r\n"
              "ROUTING:   Routing mode [NO, YES]\r\n"
              "VERY-LONG-KEYWORD: ?\r\n"
              "           \r\n"
              "P1:..P8:   Ports 1 to 8\r\n"
              "P1:..P50:  Ports 1 to 50\r\n"
              "DIAL-xx:   Dial digits\r\n"
              "[ID:]      Identifier\r\n"
              "GWx:       Gateway\r\n"
              "N1..N10:   Numbers set.\r\n"
              "CH1:..CH31: Channels\r\n"
              "MODE:      Mode with trailing blanks\r\n");
    // The heading, one pass per row, and the pass that ends.
    EXPECT_EQ(l.passes, 1u + 13u + 1u);
    EXPECT_EQ(l.last, CLI_RESULT_DONE);
}

// The calls are made by hand here, so the first result and the buffer length can be checked before
// any Run.
TEST(ParamListing, OneRowPerPass)
{
    CliDriver d(4);
    d.Run("");
    d.session.tokenCount = 0;
    // With tokenCount 0 there is no word after the help index, so the whole table is listed. With
    // no title, the first pass prints nothing and only asks for more.
    EXPECT_EQ(d.session.ListParamTable(kAnnouncements, 5, 8), CLI_RESULT_MORE_OUTPUT);
    EXPECT_EQ(d.length, 0u);
    // Width 8 is exactly the length of "WELCOME:", which gets only the single blank.
    const char* rows[] = {"INTRO:   Intro message\r\n", "WELCOME: Welcome message\r\n",
                          "BUSY:    Busy message\r\n"};
    for (const char* row : rows) {
        CliPass p = d.Run("");
        EXPECT_EQ(p.result, CLI_RESULT_MORE_OUTPUT);
        EXPECT_EQ(p.output, row);
    }
    CliPass end = d.Run("");
    EXPECT_EQ(end.result, CLI_RESULT_DONE);
    EXPECT_EQ(end.output, "");
}

TEST(ParamListing, SectionFilterListsOnlyItsRows)
{
    // The tokens D P CTISYS AUDIO ? put the "?" at index 4. With section 6 only GAIN and LEVEL are
    // listed, and CLK, which is in section 11, is unknown here.
    EXPECT_EQ(List("D P CTISYS AUDIO ?", kSections, nullptr, 4, 6).text,
              "GAIN:      Gain\r\n"
              "LEVEL:     Level\r\n");
    EXPECT_EQ(List("D P CTISYS AUDIO ? LEVEL", kSections, nullptr, 4, 6).text, "LEVEL:     Level\r\n");
    EXPECT_EQ(List("D P CTISYS AUDIO ? CLK", kSections, nullptr, 4, 6).text,
              "\r\nUNKNOWN PARAMETER: 'CLK'\r\n");
}

TEST(ParamListing, NullTableGivesOnlyTheTitle)
{
    Listing titled = List("S ?", nullptr, "General system");
    // A null table still prints the title. An empty title leaves just "parameters:", and with no
    // title nothing at all is printed.
    EXPECT_EQ(titled.text, "\r\n\r\nGeneral system parameters:\r\n\r\n");
    EXPECT_EQ(titled.last, CLI_RESULT_DONE);
    EXPECT_EQ(List("S ?", nullptr, "").text, "\r\n\r\nparameters:\r\n\r\n");
    EXPECT_EQ(List("S ? ROUTING", nullptr).text, "");
}

struct Selection {
    const char* line;
    const CliParamDesc* table;
    const char* expected;
};

// Names match without regard to case and with or without a final colon, but never by prefix or
// with text after the colon. Separator rows cannot be selected, and the brackets of "[ID:]" are
// ignored.
const Selection kSelections[] = {
    {"S ? ROUTING", kPlain, "ROUTING:   Routing mode [NO, YES]\r\n"},
    {"S ? routing", kPlain, "ROUTING:   Routing mode [NO, YES]\r\n"},
    {"S ? Routing:", kPlain, "ROUTING:   Routing mode [NO, YES]\r\n"},
    {"S ? ROUT", kPlain, "\r\nUNKNOWN PARAMETER: 'ROUT'\r\n"},
    {"S ? ROUTING:X", kPlain, "\r\nUNKNOWN PARAMETER: 'ROUTING:X'\r\n"},
    {"S ? MODE", kPlain, "MODE:      Mode with trailing blanks\r\n"},
    {"S ? ----------", kPlain, "\r\nUNKNOWN PARAMETER: '----------'\r\n"},
    {"S ? ID", kPlain, "[ID:]      Identifier\r\n"},
    {"S ? id:", kPlain, "[ID:]      Identifier\r\n"},
    // A range name selects every range row that holds it.
    {"S ? P5", kPlain, "P1:..P8:   Ports 1 to 8\r\nP1:..P50:  Ports 1 to 50\r\n"},
    {"S ? p50:", kPlain, "P1:..P50:  Ports 1 to 50\r\n"},
    {"S ? P0", kPlain, "\r\nUNKNOWN PARAMETER: 'P0'\r\n"},
    {"S ? P60", kPlain, "\r\nUNKNOWN PARAMETER: 'P60'\r\n"},
    {"S ? DIAL-07", kPlain, "DIAL-xx:   Dial digits\r\n"},
    {"S ? dial-99:", kPlain, "DIAL-xx:   Dial digits\r\n"},
    {"S ? DIAL-7", kPlain, "\r\nUNKNOWN PARAMETER: 'DIAL-7'\r\n"},
    // Placeholders without a dash and ".." ranges belong to their own tables.
    {"S ? GW1", kPlain, "\r\nUNKNOWN PARAMETER: 'GW1'\r\n"},
    {"S ? N3", kPlain, "\r\nUNKNOWN PARAMETER: 'N3'\r\n"},
    // A plain table lists a group row for each name that selects it.
    {"S ? CH1 CH2", kPlain, "CH1:..CH31: Channels\r\nCH1:..CH31: Channels\r\n"},
    {"S ? ROUTING DESCR", kPlain, "ROUTING:   Routing mode [NO, YES]\r\nDESCR:     Resource description.\r\n"},
    // A name that selects nothing ends the listing; rows before it stay.
    {"S ? ROUTING NOPE DESCR", kPlain, "ROUTING:   Routing mode [NO, YES]\r\n\r\nUNKNOWN PARAMETER: 'NOPE'\r\n"},
    // Clock rows of the switch table come with their headings.
    {"S ? P5", kSections,
     "---------- Clock Sources for H100 cards ---------------------------------------\r\n"
     "P1:..P50:  H100 ports\r\n"
     "---------- Clock Sources for NOT-H100 cards -----------------------------------\r\n"
     "P1:..P8:   Ports\r\n"},
    {"S ? P5 P6", kSections,
     "---------- Clock Sources for H100 cards ---------------------------------------\r\n"
     "P1:..P50:  H100 ports\r\n"
     "---------- Clock Sources for NOT-H100 cards -----------------------------------\r\n"
     "P1:..P8:   Ports\r\n"},
    {"S ? P60", kSections, "\r\nUNKNOWN PARAMETER: 'P60'\r\n"},
    {"S ? P20 P3", kSections,
     "---------- Clock Sources for H100 cards ---------------------------------------\r\n"
     "P1:..P50:  H100 ports\r\n"
     "---------- Clock Sources for NOT-H100 cards -----------------------------------\r\n"
     "P1:..P8:   Ports\r\n"},
    {"S ? CLK", kSections,
     "---------- Clock Sources for H100 cards ---------------------------------------\r\n"
     "CLK:       Clock source\r\n"
     "---------- Clock Sources for NOT-H100 cards -----------------------------------\r\n"
     "CLK:       Clock source\r\n"},
    // An announcement keyword shows the whole announcement list, once per row.
    {"S ? INTRO", kDisa, "INTRO:     Intro message\r\nWELCOME:   Welcome message\r\nBUSY:      Busy message\r\n"},
    {"S ? INTRO INTRO:", kDisa,
     "INTRO:     Intro message\r\nWELCOME:   Welcome message\r\nBUSY:      Busy message\r\n"},
    {"S ? ACT", kDisa, "ACT:       Activation\r\n"},
    {"S ? N3 N10-NAME", kNumbers, "N1..N10:   Numbers set.\r\nN1..N10:   Numbers set.\r\n"},
    {"S ? N11", kNumbers, "\r\nUNKNOWN PARAMETER: 'N11'\r\n"},
    {"S ? POOL3", kPools, "POOL1..5:  Address pools\r\n"},
    {"S ? POOL6", kPools, "\r\nUNKNOWN PARAMETER: 'POOL6'\r\n"},
    {"S ? GW1 gw6:", kIpSubtype, "GWx:       Gateway\r\nGWx:       Gateway\r\n"},
    {"S ? GW0", kIpSubtype, "\r\nUNKNOWN PARAMETER: 'GW0'\r\n"},
    {"S ? GW7", kIpSubtype, "\r\nUNKNOWN PARAMETER: 'GW7'\r\n"},
    // Group rows of their own tables are shown once.
    {"S ? CH1 CH2", kPortGroup, "CH1:..CH31: Channels\r\n"},
    {"S ? CH1 CH32", kPortGroup, "CH1:..CH31: Channels\r\n\r\nUNKNOWN PARAMETER: 'CH32'\r\n"},
};

// Unknown names also end with CLI_RESULT_DONE. Their message starts with a single blank line, not
// the two that frame the titled heading.
TEST(ParamListing, NamesSelectRows)
{
    for (const Selection& s : kSelections) {
        Listing l = List(s.line, s.table);
        EXPECT_EQ(l.text, s.expected) << s.line;
        EXPECT_EQ(l.last, CLI_RESULT_DONE) << s.line;
    }
}

TEST(ParamListing, SelectedRowsComeOnePerPass)
{
    // Heading pass, the two rows, and the pass that finds no more.
    EXPECT_EQ(List("S ? P5", kPlain).passes, 4u);
    // The announcement list comes in one pass.
    EXPECT_EQ(List("S ? INTRO", kDisa).passes, 3u);
}

// Expected results of the range, digit and tail matchers for one name against one keyword.
struct PatternCase {
    const char* name;
    const char* keyword;
    int range;
    int digits;
    int tail;
};

// 0 is a match. The tail test passes any one-character name; its companion
// keywords decide.
const PatternCase kPatterns[] = {
    {"P5", "P1:..P8:", 0, 1, 0},
    {"P8:", "P1:..P8:", 0, 1, 0},
    {"P9", "P1:..P8:", 1, 1, 0},
    {"P", "P1:..P8:", 1, 1, 0},
    {"5", "P1:..P8:", 1, 1, 0},
    {"PR5", "P1:..P8:", 1, 1, 0},
    {"P5", "P1..P8:", 1, 1, 0},
    {"P99999999999", "P1:..P8:", 1, 1, 0},
    {"DIAL-07", "DIAL-xx:", 1, 0, 1},
    {"DIAL-07:", "DIAL-xx:", 1, 0, 1},
    {"DIAL-7", "DIAL-xx:", 1, 1, 1},
    {"DIAL-0A", "DIAL-xx:", 1, 1, 1},
    {"DIAL-123", "DIAL-xxx:", 1, 0, 1},
    {"1DIAL", "1DIALx:", 1, 1, 1},
    {"POOL3", "POOL1..5:", 1, 1, 0},
    {"N3-NAME", "N1..N10:", 1, 1, 0},
    {"X", "N1..N10:", 1, 1, 0},
    {"AB", "CD:", 1, 1, 1},
};

TEST(ParamListing, PatternTests)
{
    // The digit matcher gets a null table here, so no table's digit limit applies. A keyword
    // without ":..", such as "P1..P8:", fails the range matcher. Each "x" of DIAL-xx takes exactly
    // one digit, so "DIAL-7" and "DIAL-0A" fail.
    for (const PatternCase& c : kPatterns) {
        const uint32_t n = static_cast<uint32_t>(std::strlen(c.name));
        const uint32_t k = static_cast<uint32_t>(std::strlen(c.keyword));
        EXPECT_EQ(CliMatchRangeKeyword(c.name, n, c.keyword, k), c.range) << c.name << " " << c.keyword;
        EXPECT_EQ(CliMatchDigitPattern(c.name, n, c.keyword, k, nullptr), c.digits) << c.name << " " << c.keyword;
        EXPECT_EQ(CliMatchTailPattern(c.name, n, c.keyword, k), c.tail) << c.name << " " << c.keyword;
    }
    // The Ip subtype table allows only the digits 1 to 6.
    EXPECT_EQ(CliMatchDigitPattern("GW6", 3, "GWx:", 4, kIpSubtype), 0);
    EXPECT_EQ(CliMatchDigitPattern("GW9", 3, "GWx:", 4, kIpSubtype), 1);
    // The same name matches against kPlain, so the limit comes from the table's role and not from
    // the keyword.
    EXPECT_EQ(CliMatchDigitPattern("GW9", 3, "GWx:", 4, kPlain), 0);
}

}  // namespace
