// The session's shared argument parsers over token lines, and the shared
// parsing and formatting helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../convert/store_fixture.h"
#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/session_driver.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"

namespace {

// Each case loads a token line into a fresh CliDriver, calls one session parser and compares its
// result, the output text, the cursor and the session.state fields it fills. A result of 0 accepts
// the argument and 1 refuses it. Refusals print their message inside the frame that Framed builds.
// Help cases marked "?" are compared with what HelpOf prints for the same line and help code. The
// later tests call the number-list, time, date, rounding, millions, header and subtype functions
// directly, and ResourceRef reads a port from the factory configuration.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

void Load(CliDriver& d, const std::string& line, uint32_t cursor = 0) { d.Load(line, cursor); }

std::string Output(const CliDriver& d) { return d.Output(); }

// What the help of a code shows for the line, to compare a parser's help with.
std::string HelpOf(const std::string& line, uint32_t code)
{
    // A separate admin driver keeps the parser's own output out of the expected text; the line
    // must hold a help token, whose position is handed to ShowHelp.
    CliDriver d(CLI_ADMIN);
    Load(d, line);
    uint32_t pos = 0;
    EXPECT_TRUE(d.session.HasHelpToken(&pos));
    d.session.ShowHelp(code, pos);
    return Output(d);
}

constexpr CliParamDesc kParams[] = {
    {"ID:", "Identifier", 0, 1, 0},
    {"IP:", "Address", 0, 2, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The same code goes to the parser and to HelpOf, so only their agreement is checked.
constexpr uint32_t kHelp = 65;

// ------------------------------------------------------------ searches

TEST(ArgumentParsers, TokenSearchesStartAtTheCursor)
{
    CliDriver d(CLI_ADMIN);
    // Tokens are D, abc, ABCD, ?, x at indexes 0 to 4, searched from cursor 1: FindToken matches a
    // whole token in any case, so "abcd" gives 2, not the prefix "abc" at 1.
    Load(d, "D abc ABCD ? x", 1);
    uint32_t pos = 99;
    EXPECT_TRUE(d.session.FindToken("abcd", &pos));
    EXPECT_EQ(pos, 2u);
    EXPECT_FALSE(d.session.FindToken("d"));  // before the cursor
    EXPECT_FALSE(d.session.FindToken(""));
    EXPECT_FALSE(d.session.FindToken(nullptr));
    // FindTokenPrefix starts at its own index: from 0 it skips D and stops at abc (1), from 2 at
    // ABCD; a prefix longer than every token finds nothing.
    EXPECT_TRUE(d.session.FindTokenPrefix("Ab", &pos, 0));
    EXPECT_EQ(pos, 1u);
    EXPECT_TRUE(d.session.FindTokenPrefix("Ab", &pos, 2));
    EXPECT_EQ(pos, 2u);
    EXPECT_FALSE(d.session.FindTokenPrefix("abcde", nullptr, 0));
    // HasHelpToken searches from the cursor and finds the ? at 3, while IsHelpToken looks only at
    // the token under the cursor; from 4 on no ? is left, and cursor 5 is past the last token.
    EXPECT_TRUE(d.session.HasHelpToken(&pos));
    EXPECT_EQ(pos, 3u);
    EXPECT_FALSE(d.session.IsHelpToken());
    d.session.cursor = 3;
    EXPECT_TRUE(d.session.IsHelpToken());
    d.session.cursor = 4;
    EXPECT_FALSE(d.session.HasHelpToken());
    d.session.cursor = 5;
    EXPECT_FALSE(d.session.IsHelpToken());
}

struct AnswerCase {
    const char* line;
    bool strict;
    bool yes;
    bool no;
};

TEST(ArgumentParsers, Answers)
{
    // Without strict, a single letter counts as well as the full word, in any case; with strict
    // only a full word does, so "y" and "N" are neither. Two tokens, a partial word such as YE,
    // and an empty line are never an answer.
    const AnswerCase cases[] = {
        {"Y", false, true, false},  {"y", true, false, false},  {"yes", true, true, false},
        {"YES", false, true, false}, {"n", false, false, true},  {"N", true, false, false},
        {"No", true, false, true},  {"Y Y", false, false, false}, {"YE", false, false, false},
        {"", false, false, false},
    };
    for (const AnswerCase& c : cases) {
        CliDriver d(CLI_ADMIN);
        Load(d, c.line);
        EXPECT_EQ(d.session.IsYesAnswer(c.strict), c.yes) << c.line << " " << c.strict;
        EXPECT_EQ(d.session.IsNoAnswer(c.strict), c.no) << c.line << " " << c.strict;
    }
}

// ------------------------------------------------------------ ID: and PR:

struct IdCase {
    const char* line;
    bool more;
    CliResult result;
    std::string output;
    uint32_t cursor;
    uint32_t value;
};

TEST(ArgumentParsers, IdArgument)
{
    // A value of 0..65535 is written to both index and last, and the cursor moves past the token.
    // A non-number or 70000 leaves the cursor at 0, while an empty value moves it. A following X
    // is refused only when more is false, after 7 is already stored. With no help text, a ? prints
    // HELP NOT AVAILABLE.
    const IdCase cases[] = {
        {"ID:7", false, 0, "", 1, 7},
        {"id:65535", false, 0, "", 1, 65535},
        {"ID:", false, 1, Framed("BAD VALUE 'ID:'"), 1, 0},
        {"ID:x", false, 1, Framed("BAD VALUE 'ID:x'"), 0, 0},
        {"ID:70000", false, 1, Framed("BAD VALUE 'ID:70000'"), 0, 0},
        {"NR:7", false, 1, Framed("BAD PARAMETER 'NR:7'"), 0, 0},
        {"ID:7 X", false, 1, Framed("UNEXPECTED PARAMETER 'X'"), 1, 7},
        {"ID:7 X", true, 0, "", 1, 7},
        {"ID: ?", false, 1, "\r\n\r\nHELP NOT AVAILABLE\r\n", 1, 0},
    };
    for (const IdCase& c : cases) {
        CliDriver d(CLI_ADMIN);
        Load(d, c.line);
        EXPECT_EQ(d.session.ParseIdArg("ID:", nullptr, nullptr, c.more, nullptr), c.result) << c.line;
        EXPECT_EQ(Output(d), c.output) << c.line;
        EXPECT_EQ(d.session.cursor, c.cursor) << c.line;
        EXPECT_EQ(d.session.state.index, c.value) << c.line;
        EXPECT_EQ(d.session.state.last, c.value) << c.line;
    }
}

TEST(ArgumentParsers, IdArgumentHelp)
{
    CliDriver d(CLI_ADMIN);
    Load(d, "ID:7 ?");
    // The given help text is printed with CRLF appended, and the result is 1 as for a refusal.
    EXPECT_EQ(d.session.ParseIdArg("ID:", nullptr, nullptr, false, "\r\n\r\nThe identifier"), 1);
    EXPECT_EQ(Output(d), "\r\n\r\nThe identifier\r\n");
    // With a table and a title the help text comes before the listing.
    Load(d, "ID: ?");
    d.session.ParseIdArg("ID:", kParams, "Port", false, "\r\n\r\nThe identifier");
    // rfind(..., 0) == 0 checks that the output starts with the help text followed by the "Port
    // parameters:" title.
    EXPECT_EQ(Output(d).rfind("\r\n\r\nThe identifier\r\n\r\nPort parameters:\r\n\r\n", 0), 0u) << Output(d);
}

struct PriorityCase {
    const char* line;
    bool all;
    CliResult result;
    std::string output;  // "?" for the help of the code
    uint32_t kind;
    uint32_t value;
    uint32_t cursor;
};

TEST(ArgumentParsers, PriorityArgument)
{
    // A number gives selectKind 0. A or ALL gives 1 with index 0, but only when all is set; -1 is
    // invalid either way. Unlike ID:, a following X is not refused. With PR:5 ? the value is
    // stored and the cursor moved before the help is printed.
    const PriorityCase cases[] = {
        {"PR:5", false, 0, "", 0, 5, 1},
        {"PR:5 X", false, 0, "", 0, 5, 1},
        {"PR:A", true, 0, "", 1, 0, 1},
        {"pr:all", true, 0, "", 1, 0, 1},
        {"PR:A", false, 1, Framed("INVALID VALUE 'PR:A'"), 0, 0, 0},
        {"PR:-1", true, 1, Framed("INVALID VALUE 'PR:-1'"), 0, 0, 0},
        {"PR:", false, 1, Framed("BAD VALUE 'PR:'"), 0, 0, 0},
        {"ID:5", false, 1, Framed("BAD PARAMETER 'ID:5'"), 0, 0, 0},
        {"PR: ?", false, 1, "?", 0, 0, 0},
        {"PR:5 ?", false, 1, "?", 0, 5, 1},
    };
    for (const PriorityCase& c : cases) {
        CliDriver d(CLI_ADMIN);
        Load(d, c.line);
        EXPECT_EQ(d.session.ParsePriorityArg(kHelp, c.all), c.result) << c.line;
        EXPECT_EQ(Output(d), c.output == "?" ? HelpOf(c.line, kHelp) : c.output) << c.line;
        EXPECT_EQ(d.session.state.selectKind, c.kind) << c.line;
        EXPECT_EQ(d.session.state.index, c.value) << c.line;
        EXPECT_EQ(d.session.cursor, c.cursor) << c.line;
    }
}

// ------------------------------------------------------------ ranges and lists

struct RangeCase {
    const char* line;
    uint32_t minimum;
    uint32_t maximum;
    CliResult result;
    std::string output;
    uint32_t kind;
    uint32_t first;
    uint32_t last;
};

TEST(ArgumentParsers, RangeValue)
{
    const std::string bad = "BAD VALUE '";
    const std::string invalid = "INVALID VALUE '";
    // selectKind tells the form read: 14 a single value (first = last), 15 all (first and last are
    // the bounds), 16 a list (first 0, last the index of the last item, 2 for 1,3,5) and 17 an
    // ascending range inside the bounds. UNTAG is read as 4095 only for a VLAN-ID: token with
    // maximum 4095. ID:12345-6 is a bad value rather than an invalid range, and ID:70000 a bad
    // parameter.
    const RangeCase cases[] = {
        {"ID:5", 1, 10, 0, "", 14, 5, 5},
        {"ID:0", 1, 10, 1, Framed(invalid + "ID:0'"), 0, 0, 0},
        {"ID:A", 1, 10, 0, "", 15, 1, 10},
        {"ID:all", 2, 9, 0, "", 15, 2, 9},
        {"ID:1,3,5", 1, 10, 0, "", 16, 0, 2},
        {"ID:1,30", 1, 10, 1, Framed(invalid + "ID:1,30'"), 0, 0, 0},
        {"ID:3-7", 1, 10, 0, "", 17, 3, 7},
        {"ID:3-3", 1, 10, 0, "", 17, 3, 3},
        {"ID:7-3", 1, 10, 1, Framed(invalid + "ID:7-3'"), 0, 0, 0},
        {"ID:3-11", 1, 10, 1, Framed(invalid + "ID:3-11'"), 0, 0, 0},
        {"ID:3-x", 1, 10, 1, Framed(bad + "ID:3-x'"), 0, 0, 0},
        {"ID:3-7x", 1, 10, 0, "", 17, 3, 7},  // the rest after the second number is ignored
        {"ID:12345-6", 1, 99999, 1, Framed(bad + "ID:12345-6'"), 0, 0, 0},
        {"ID:x", 1, 10, 1, Framed(bad + "ID:x'"), 0, 0, 0},
        {"ID:70000", 1, 10, 1, Framed("BAD PARAMETER 'ID:70000'"), 0, 0, 0},
        {"VLAN-ID:UNTAG", 1, 4095, 0, "", 14, 4095, 4095},
        {"vlan-id:untag", 1, 4094, 1, Framed(invalid + "vlan-id:untag'"), 0, 0, 0},
        {"ID:UNTAG", 1, 4095, 1, Framed(bad + "ID:UNTAG'"), 0, 0, 0},
        {"ID:", 1, 10, 1, Framed(bad + "ID:'"), 0, 0, 0},
    };
    for (const RangeCase& c : cases) {
        CliDriver d(CLI_ADMIN);
        Load(d, c.line);
        const char* token = d.session.tokens[0];
        // The whole token is passed for the messages, and the text after its colon as the value.
        EXPECT_EQ(d.session.ParseRangeValue(token, std::strchr(token, ':') + 1, c.minimum, c.maximum), c.result)
            << c.line;
        EXPECT_EQ(Output(d), c.output) << c.line;
        EXPECT_EQ(d.session.state.selectKind, c.kind) << c.line;
        if (c.result == 0) {
            EXPECT_EQ(d.session.state.first, c.first) << c.line;
            EXPECT_EQ(d.session.state.last, c.last) << c.line;
        }
    }
}

TEST(ArgumentParsers, RangeValueLeavesTheHelpToTheCaller)
{
    CliDriver d(CLI_ADMIN);
    Load(d, "ID: ?");
    // An empty value is accepted with no output and no cursor move, leaving a following ? to the
    // caller.
    EXPECT_EQ(d.session.ParseRangeValue(d.session.tokens[0], "", 1, 10), 0);
    EXPECT_EQ(d.session.cursor, 0u);
    EXPECT_EQ(Output(d), "");
    Load(d, "ID:1,3,5");
    ASSERT_EQ(d.session.ParseRangeValue(d.session.tokens[0], d.session.tokens[0] + 3, 1, 10), 0);
    EXPECT_EQ(d.session.state.values[0], 1);
    EXPECT_EQ(d.session.state.values[2], 5);
    EXPECT_EQ(d.session.cursor, 0u);
}

TEST(ArgumentParsers, NumberListSyntax)
{
    // Items are unsigned numbers between single commas with no blank; hexadecimal digits are
    // allowed only when decimal is false, so 1F,A0 passes then and fails otherwise.
    const struct {
        const char* text;
        bool decimal;
        bool ok;
    } cases[] = {
        {"1", true, true},      {"12,3,456", true, true}, {"1,,2", true, false}, {",1", true, false},
        {"1,", true, false},    {"", true, false},        {",", true, false},    {"1F,A0", false, true},
        {"1F,A0", true, false}, {"1G", false, false},     {"1 2", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CliIsNumberList(c.text, c.decimal), c.ok) << c.text << " " << c.decimal;
    EXPECT_FALSE(CliIsNumberList(nullptr, true));
}

TEST(ArgumentParsers, NumberList)
{
    CliDriver d(CLI_ADMIN);
    Load(d, "X");
    uint32_t count = 0;
    // With the last argument false the items are read as hexadecimal, lower case included: 1F is
    // 31 and a0 is 160, and a zero item is kept.
    ASSERT_EQ(d.session.ParseNumberList("1F,a0,0", &count, "T", false), 0);
    ASSERT_EQ(count, 3u);
    EXPECT_EQ(d.session.state.values[0], 0x1F);
    EXPECT_EQ(d.session.state.values[1], 0xA0);
    EXPECT_EQ(d.session.state.values[2], 0);

    // An empty item, a value of 65536 and a 13-digit item are each refused, and the message names
    // the title given, T.
    const struct {
        const char* text;
        std::string output;
    } refused[] = {
        {"1,,2", Framed("BAD PARAMETER 'T'")},
        {"1,65536", Framed("BAD PARAMETER 'T'")},
        {"1,0000000000001", Framed("BAD PARAMETER 'T'")},
    };
    for (const auto& c : refused) {
        Load(d, "X");
        EXPECT_EQ(d.session.ParseNumberList(c.text, &count, "T", true), 1) << c.text;
        EXPECT_EQ(Output(d), c.output) << c.text;
    }

    // A list of 1 to 301 fits and index 300 holds 301; a 302nd item makes the whole list refused.
    std::string list = "1";
    for (int i = 2; i <= 301; ++i)
        list += "," + std::to_string(i);
    Load(d, "X");
    ASSERT_EQ(d.session.ParseNumberList(list.c_str(), &count, "T", true), 0);
    EXPECT_EQ(count, 301u);
    EXPECT_EQ(d.session.state.values[300], 301);
    list += ",302";
    d.session.state.values[300] = 0;
    Load(d, "X");
    EXPECT_EQ(d.session.ParseNumberList(list.c_str(), &count, "T", true), 1);
    EXPECT_EQ(Output(d), Framed("TOO MANY VALUEs IN THE LIST (MAX 50 VALUEs)"));
}

// ------------------------------------------------------------ addresses and texts

struct Ipv4Case {
    const char* line;
    bool more;
    CliResult result;
    std::string output;
    uint32_t low;
    uint32_t high;
};

TEST(ArgumentParsers, Ipv4Argument)
{
    // IP:a gives low = high = a, and IP:a:b an inclusive range whose ends may be equal but not
    // descending. A short address on either side, an empty end or an octet of 256 is a bad value.
    const Ipv4Case cases[] = {
        {"IP:10.0.0.1", false, 0, "", 0x0A000001, 0x0A000001},
        {"ip:10.0.0.1:10.0.0.9", false, 0, "", 0x0A000001, 0x0A000009},
        {"IP:10.0.0.1:10.0.0.1", false, 0, "", 0x0A000001, 0x0A000001},
        {"IP:10.0.0.9:10.0.0.1", false, 1, Framed("BAD VALUE 'IP:10.0.0.9:10.0.0.1'"), 0, 0},
        {"IP:10.0.0:10.0.0.9", false, 1, Framed("BAD VALUE 'IP:10.0.0:10.0.0.9'"), 0, 0},
        {"IP:10.0.0.1:", false, 1, Framed("BAD VALUE 'IP:10.0.0.1:'"), 0, 0},
        {"IP:10.0.0.256", false, 1, Framed("BAD VALUE 'IP:10.0.0.256'"), 0, 0},
        {"IP:", false, 1, Framed("BAD VALUE 'IP:'"), 0, 0},
        {"MASK:1.2.3.4", false, 1, Framed("BAD PARAMETER 'MASK:1.2.3.4'"), 0, 0},
        {"IP:1.2.3.4 X", false, 1, Framed("UNEXPECTED PARAMETER 'X'"), 0x01020304, 0x01020304},
        {"IP:1.2.3.4 X", true, 0, "", 0x01020304, 0x01020304},
        {"IP: ?", false, 1, "?", 0, 0},
    };
    for (const Ipv4Case& c : cases) {
        CliDriver d(CLI_ADMIN);
        Load(d, c.line);
        EXPECT_EQ(d.session.ParseIpv4Arg("IP:", kHelp, nullptr, nullptr, c.more), c.result) << c.line;
        EXPECT_EQ(Output(d), c.output == "?" ? HelpOf(c.line, kHelp) : c.output) << c.line;
        EXPECT_EQ(d.session.state.addrLow, c.low) << c.line;
        EXPECT_EQ(d.session.state.addrHigh, c.high) << c.line;
        EXPECT_EQ(d.session.state.addrGiven, c.low != 0 ? 1 : 0) << c.line;
    }
    CliDriver d(CLI_ADMIN);
    Load(d, "IP:1.2.3.4 ?");
    d.session.ParseIpv4Arg("IP:", kHelp, kParams, "Route", false);
    EXPECT_EQ(Output(d).rfind("\r\n\r\nRoute parameters:\r\n\r\n", 0), 0u) << Output(d);
}

struct StringCase {
    const char* key;
    const char* line;
    bool help;
    bool more;
    CliResult result;
    std::string output;
    const char* text;
    uint32_t cursor;
};

TEST(ArgumentParsers, StringArgument)
{
    // The buffer holds 8 bytes, so 7 characters fit and 8 are a bad length, and a refusal leaves
    // "old" in place. With no key the whole token is copied, quotes included. An empty value keeps
    // the old text. A following token is then an invalid value, and a following ? is unexpected,
    // unless help is set.
    const StringCase cases[] = {
        {"NAME:", "NAME:abcdefg", false, false, 0, "", "abcdefg", 1},
        {"NAME:", "name:abcdefgh", false, false, 1, Framed("BAD LENGTH 'abcdefgh'"), "old", 0},
        {"", "\"ab\"", false, false, 0, "", "\"ab\"", 1},
        {nullptr, "xyz", false, false, 0, "", "xyz", 1},
        {"NAME:", "NICK:abc", false, false, 1, Framed("BAD PARAMETER 'NICK:abc'"), "old", 0},
        {"NAME:", "NAME:", false, false, 0, "", "old", 1},
        {"NAME:", "NAME: X", false, true, 1, Framed("INVALID VALUE 'NAME:'"), "old", 1},
        {"NAME:", "NAME: X", true, true, 0, "", "old", 1},
        {"NAME:", "NAME: ?", false, false, 1, Framed("UNEXPECTED PARAMETER '?'"), "old", 1},
        {"NAME:", "NAME: ?", true, false, 1, "?", "old", 1},
        {"NAME:", "NAME:abc X", false, false, 1, Framed("UNEXPECTED PARAMETER 'X'"), "abc", 1},
        {"NAME:", "NAME:abc X", false, true, 0, "", "abc", 1},
    };
    for (const StringCase& c : cases) {
        CliDriver d(CLI_ADMIN);
        Load(d, c.line);
        char text[8] = "old";
        EXPECT_EQ(d.session.ParseStringArg(c.key, text, sizeof text, kHelp, c.more, c.help), c.result) << c.line;
        EXPECT_EQ(Output(d), c.output == "?" ? HelpOf(c.line, kHelp) : c.output) << c.line;
        EXPECT_STREQ(text, c.text) << c.line;
        EXPECT_EQ(d.session.cursor, c.cursor) << c.line;
    }
}

// ------------------------------------------------------------ times and dates

TEST(ArgumentParsers, Times)
{
    // Minutes and seconds may be left out and are then 0, even after a trailing colon. Fields are
    // checked against 23, 59 and 59. A missing hour, a letter or the nine-character 000000007 is
    // refused.
    const struct {
        const char* text;
        bool ok;
        uint32_t hour, minute, second;
    } cases[] = {
        {"7", true, 7, 0, 0},        {"7:5", true, 7, 5, 0},     {"07:05:09", true, 7, 5, 9},
        {"23:59:59", true, 23, 59, 59}, {"7:", true, 7, 0, 0},   {"24:00", false, 0, 0, 0},
        {"12:60", false, 0, 0, 0},   {"12:00:60", false, 0, 0, 0}, {":5", false, 0, 0, 0},
        {"7a", false, 0, 0, 0},      {"000000007", false, 0, 0, 0}, {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CliTimeOfDay t{99, 99, 99};
        ASSERT_EQ(CliParseTime(c.text, &t), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(t.hour, c.hour) << c.text;
            EXPECT_EQ(t.minute, c.minute) << c.text;
            EXPECT_EQ(t.second, c.second) << c.text;
        }
    }
}

TEST(ArgumentParsers, Dates)
{
    // Dates are day/month/year with / only, checked against month length and leap years: 29/2
    // holds in 2024, not in 2023. A two-digit 79 gives 2079 while 80 gives 1980. Years run up to
    // 7/2/2116, the last day accepted, and only four year digits are read, so 20245 gives 2024.
    const struct {
        const char* text;
        bool ok;
        uint32_t day, month, year;
    } cases[] = {
        {"29/2/2024", true, 29, 2, 2024}, {"28/2/2023", true, 28, 2, 2023}, {"29/2/2023", false, 0, 0, 0},
        {"31/4/2024", false, 0, 0, 0},    {"31/12/9999", false, 0, 0, 0},  {"1/1/79", true, 1, 1, 2079},
        {"7/2/2116", true, 7, 2, 2116},   {"8/2/2116", false, 0, 0, 0},    {"1/1/2200", false, 0, 0, 0},
        {"1/1/80", true, 1, 1, 1980},     {"1/1/1979", false, 0, 0, 0},    {"0/1/2024", false, 0, 0, 0},
        {"1/13/2024", false, 0, 0, 0},    {"1/1/20245", true, 1, 1, 2024}, {"1-1-2024", false, 0, 0, 0},
        {"1", false, 0, 0, 0},            {"01/01/02024", false, 0, 0, 0}, {"", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CliDate date{};
        ASSERT_EQ(CliParseDate(c.text, &date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(date.day, c.day) << c.text;
            EXPECT_EQ(date.month, c.month) << c.text;
            EXPECT_EQ(date.year, c.year) << c.text;
        }
    }
    CliDate date{};
    ASSERT_TRUE(CliParseDate("31/12", &date));  // in the current year
    EXPECT_GE(date.year, 1980u);
}

// ------------------------------------------------------------ formatting

TEST(ArgumentParsers, RoundingAndMillions)
{
    // Rounding goes one digit at a time from the right, so carries build up: 1449 to two digits
    // becomes 1450, then 1500, and 1234549 to five becomes 1234600. A carry may add a digit (99999
    // to 100000), and zero digits give 0.
    const struct {
        uint32_t value, digits, rounded;
    } rounding[] = {
        {1449, 2, 1500}, {1234567, 5, 1234600}, {1234549, 5, 1234600}, {999, 3, 999},
        {99999, 2, 100000}, {123456789, 9, 123456789}, {7, 0, 0},
    };
    for (const auto& c : rounding)
        EXPECT_EQ(CliRoundSignificant(c.value, c.digits), c.rounded) << c.value << "/" << c.digits;
    // A carry past 32 bits stops at the largest value instead of wrapping.
    EXPECT_EQ(CliRoundSignificant(4294967295u, 1), 4000000000u);
    EXPECT_EQ(CliRoundSignificant(4294967295u, 2), 4294967295u);
    EXPECT_EQ(CliRoundSignificant(4294967295u, 0), 0u);  // ends, though no digit is kept

    // Values are shown in millions with three decimals: 1234567 gives 1.234, 1000 gives 0.001 and
    // 999999999 gives 1000.000. 999 is printed as plain 0 and sets the zero flag, and the call
    // clears the flag otherwise.
    const struct {
        uint32_t value;
        const char* text;
        bool zero;
    } millions[] = {
        {1234567, "1.234", false}, {999, "0", true}, {1000, "0.001", false},
        {999999999, "1000.000", false}, {50000, "0.050", false},
    };
    for (const auto& c : millions) {
        char buffer[16];
        bool zero = !c.zero;
        EXPECT_STREQ(CliFormatMillions(c.value, buffer, sizeof buffer, &zero), c.text) << c.value;
        EXPECT_EQ(zero, c.zero) << c.value;
    }
    char small[4] = "xxx";
    // With room for 3 bytes the text is cut to "1." plus its terminator; a null buffer gives a
    // null result.
    CliFormatMillions(1234567, small, 3, nullptr);
    EXPECT_STREQ(small, "1.");
    EXPECT_EQ(CliFormatMillions(1, nullptr, 8, nullptr), nullptr);
}

TEST(ArgumentParsers, CentredTextAndHeader)
{
    char area[512];
    cTextStream s;
    s.Bind(area, sizeof area);
    // "ABC" is centred in 79 columns with 38 spaces on each side, and the 81 returned counts the
    // CRLF too.
    EXPECT_EQ(CliAppendCentredText("ABC", s), 81u);
    EXPECT_STREQ(area, (std::string(38, ' ') + "ABC" + std::string(38, ' ') + "\r\n").c_str());

    // The label is cut or padded to the width before "| Value:". The rule is width dashes, a +,
    // then 78 minus width dashes, 79 columns in all. The result is the text length.
    const struct {
        uint32_t width;
        std::string text;
    } headers[] = {
        {12, "Parameter:  | Value:\r\n" + std::string(12, '-') + "+" + std::string(66, '-') + "\r\n"},
        {5, "Param| Value:\r\n-----+" + std::string(73, '-') + "\r\n"},
        {0, "| Value:\r\n+" + std::string(78, '-') + "\r\n"},
    };
    for (const auto& c : headers) {
        s.Bind(area, sizeof area);
        EXPECT_EQ(CliAppendParamValueHeader(s, c.width), c.text.size());
        EXPECT_EQ(std::string(area, s.GetLength()), c.text) << c.width;
    }
}

class ResourceRef : public FactoryStore {};

TEST_F(ResourceRef, NamesThePortOwner)
{
    uint16_t port = 0;
    // In the factory configuration the port of resource type 545, number 1 belongs to the resource
    // named Cp. -2 and -3 have names of their own, and other values are Unknown.
    ASSERT_EQ(ResGetPortIndex(545, 1, &port), CFG_SUCCESS);
    char name[kResNameSize];
    EXPECT_STREQ(CliFormatResourceRef(static_cast<int16_t>(port), name), "Cp");
    EXPECT_STREQ(CliFormatResourceRef(-2, name), "NONE");
    EXPECT_STREQ(CliFormatResourceRef(-3, name), "*");
    EXPECT_STREQ(CliFormatResourceRef(30000, name), "Unknown");
    EXPECT_STREQ(CliFormatResourceRef(-4, name), "Unknown");
}

// ------------------------------------------------------------ subtype tables

TEST(ArgumentParsers, SubtypeLookups)
{
    static constexpr CliParamDesc kA[] = {{nullptr, nullptr, 0, 0, 0}};
    static constexpr CliParamDesc kB[] = {{nullptr, nullptr, 0, 0, 0}};
    // Subtype 3 appears twice and the first row wins. The count limits the search, so with 1 row
    // subtype 8 is not found. Display and set methods are null in every row, so a found subtype
    // gives null too.
    const CliSubtypeRow rows[] = {
        {3, kA, nullptr, nullptr},
        {8, kB, nullptr, nullptr},
        {3, kB, nullptr, nullptr},
    };
    EXPECT_EQ(CliSubtypeParamTable(3, rows, 3), kA);
    EXPECT_EQ(CliSubtypeParamTable(8, rows, 3), kB);
    EXPECT_EQ(CliSubtypeParamTable(8, rows, 1), nullptr);
    EXPECT_EQ(CliSubtypeParamTable(9, rows, 3), nullptr);
    EXPECT_EQ(CliSubtypeParamTable(3, nullptr, 3), nullptr);
    EXPECT_EQ(CliSubtypeDisplayMethod(3, rows, 3), nullptr);
    EXPECT_EQ(CliSubtypeSetMethod(9, rows, 3), nullptr);
}

}  // namespace
