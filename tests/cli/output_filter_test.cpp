/*
 * Checks the filter that a "|" after a command applies to that command's output, where whole lines
 * are kept or dropped. Listing runs "D ?" at the USER level with the filter appended and joins the
 * output of every pass, so each condition case compares a whole filtered listing. FilterPass
 * instead feeds hand-written text through a filter that an earlier Run armed on the same driver.
 * That shows the state the filter keeps between passes: an incomplete last line, and the window of
 * lines after a match.
 */
#include <gtest/gtest.h>

#include <string>

#include "session_driver.h"

namespace {

std::string Joined(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

// Lines of the D listing, as "?" shows them at the USER level.
std::string Listing(const std::string& filter)
{
    CliDriver d(CLI_USER);
    return Joined(d.RunAll("D ?" + filter));
}

// One more pass of output through the armed filter.
std::string FilterPass(CliDriver& d, const std::string& text)
{
    // The text is copied into the buffer as one pass of command output and the length is set.
    // FilterOutput rewrites both in place, so what is returned is what would be shown.
    std::memcpy(d.buffer.data(), text.data(), text.size());
    d.length = static_cast<uint32_t>(text.size());
    d.session.FilterOutput();
    return std::string(d.buffer.data(), d.length);
}

TEST(OutputFilter, BarAsFirstTokenOrHelpOptionShowsTheHelp)
{
    // A bar with no command before it, a bar followed only by filter words, and a -? option inside
    // a filter all give the same help.
    for (const char* line : {"|", "| abc", "D ? | x -?"}) {
        CliDriver d(CLI_USER);
        CliPass p = d.Run(line);
        EXPECT_EQ(p.result, 1) << line;
        const std::string head =
            "\r\n\r\n<command> | [-?] [-&] [-opt] [-opt] <s1> ... [-opt] [-opt] <sN>\r\n\r\n";
        const std::string tail = "the line or followed by a space character.\r\n";
        EXPECT_EQ(p.output.substr(0, head.size()), head) << line;
        EXPECT_EQ(p.output.substr(p.output.size() - tail.size()), tail) << line;
        EXPECT_EQ(p.output.size(), 2043u) << line;
    }
}

TEST(OutputFilter, TrailingBarRunsUnfiltered)
{
    EXPECT_EQ(Listing(" |"), Listing(""));
}

struct FilterCase {
    const char* name;
    const char* filter;
    std::string expected;
};

class Conditions : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Conditions, KeepTheLinesThatSatisfyThem)
{
    EXPECT_EQ(Listing(std::string(" | ") + GetParam().filter), "\r\n\r\n" + GetParam().expected);
}

// Words without options are alternatives, and -& makes every condition needed. Quotes keep "cti
// port" as one string, -! negates the next word and -w needs a whole word. -aN adds N following
// lines, and -a adds all following lines.
INSTANTIATE_TEST_SUITE_P(
    Listing, Conditions,
    ::testing::Values(
        FilterCase{"or", "ipsec ipsr",
                   "IPSEC          IPSEC Security policies and associations tables\r\n"
                   "IPSR           IP Source Routing\r\n"},
        FilterCase{"and", "-& \"cti port\" ident",
                   "CTIP:          CTI port identifier [1..600]\r\n"
                   "CTIPE:         CTI port identifier [1..600]\r\n"},
        FilterCase{"negated", "-& -! e -! i",
                   "LCSG           LCS group\r\n"
                   "PSTACK         Protocol stack\r\n"},
        FilterCase{"whole_word", "-& -w link -w cti",
                   "CTIL           CTI link\r\n"},
        // Strict: "[CTI]" and "/CTI " are words, but not between blanks.
        FilterCase{"word_strict", "-& -ws cti -! port -! routing",
                   "CTICL          CTI cluster\r\n"
                   "CTIG           CTI group\r\n"
                   "CTIL           CTI link\r\n"
                   "CTILG          CTI group of links\r\n"},
        FilterCase{"lines_after", "-a2 ipsr",
                   "IPSR           IP Source Routing\r\n"
                   "ITEM           ZVK list items\r\n"
                   "L              System Log\r\n"},
        FilterCase{"all_after", "-a tree",
                   "TREE           Resources tree\r\n"
                   "TRFA           Trfa management\r\n"
                   "USER           Users summary\r\n"
                   "USER:          User entry\r\n"
                   "USERE          Users - extended view\r\n"
                   "USERE:         User entry - extended view\r\n"
                   "VER            System and modules versions\r\n"
                   "VRRP           VRRP Routers\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputFilter, EmptyLinesOfAMessageStayWhenItsTextIsFilteredAway)
{
    CliDriver d(CLI_USER);
    // FOO is an unknown command. Its BAD COMMAND message holds "bad" when case is ignored, so its
    // text line goes while the empty lines stay.
    EXPECT_EQ(d.Run("FOO | -! bad").output, "\r\n\r\n");
}

TEST(OutputFilter, UnknownParameterIsNeverFiltered)
{
    CliDriver d(CLI_USER);
    EXPECT_EQ(d.Run("D xyz | nothing").output, "\r\n\r\nUNKNOWN PARAMETER 'xyz'\r\n");
}

TEST(OutputFilter, LineSplitBetweenPassesIsJudgedWhole)
{
    CliDriver d(CLI_USER);
    d.Run("FOO | net");
    // The partial "has n" is held back, not judged. Joined with "et here" on the next pass it
    // forms "has net here", which matches.
    EXPECT_EQ(FilterPass(d, "network one\r\nmiss\r\nhas n"), "network one\r\n");
    EXPECT_EQ(FilterPass(d, "et here\r\nmiss\r\n"), "has net here\r\n");
    // A passing incomplete line lets its rest pass too.
    EXPECT_EQ(FilterPass(d, "net, then"), "net, then");
    // " the rest" holds no "net", yet it passes as the end of a line already let through; the
    // "miss" after it is dropped.
    EXPECT_EQ(FilterPass(d, " the rest\r\nmiss\r\n"), " the rest\r\n");
}

TEST(OutputFilter, WindowCountsOnlyNonMatchingLines)
{
    CliDriver d(CLI_USER);
    d.Run("FOO | -a1 key");
    // Trace: "key" matches and opens a one-line window, and "one" uses it. "two" is dropped. The
    // next two "key" lines match and reopen the window, "three" uses it, and "four" is dropped.
    EXPECT_EQ(FilterPass(d, "key\r\none\r\ntwo\r\nkey\r\nkey\r\nthree\r\nfour\r\n"),
              "key\r\none\r\nkey\r\nkey\r\nthree\r\n");
}

}  // namespace
