// The HELP topics: their pages, usage lines, arguments and wrapped texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "cmd/system/help_topics.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"

namespace {

std::string Blanks(size_t n)
{
    return std::string(n, ' ');
}

// Rule of the code/description tables; the plus falls where the rows place their bar, after an
// 11-character code column.
const std::string kRule = "-----------+-------------------------------------------------------------------\r\n";
// Plain 79-dash rule used by the protocol, attribute and time-zone listings.
const std::string kDash = std::string(79, '-') + "\r\n";

// Runs a handler on a typed line with the cursor after the topic's words,
// then every further page.
std::vector<CliPass> Topic(CliHandler handler, const std::string& line, uint32_t cursor)
{
    CliDriver d(CLI_USER);
    d.Load(line, cursor);
    std::vector<CliPass> passes{{(d.session.*handler)(nullptr), ""}};
    passes.back().output = d.Output();
    while (passes.back().result == CLI_RESULT_MORE_OUTPUT && passes.size() < 1000)
        passes.push_back(d.Run(""));
    return passes;
}

// Joins the pages of a topic into one text, for comparisons that ignore where the pages break.
std::string Joined(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

TEST(HelpTopics, KeycodesInTwoPages)
{
    for (const char* line : {"HELP KEYCODES", "HELP SS KEYCODES"}) {
        // The SS form has one more word before the arguments, so its cursor is one further on.
        const uint32_t cursor = std::string(line) == "HELP KEYCODES" ? 2 : 3;
        const std::vector<CliPass> passes = Topic(&CCliSession::CmdHelpKeycodes, line, cursor);
        ASSERT_EQ(passes.size(), 2u);
        EXPECT_EQ(passes[0].result, CLI_RESULT_MORE_OUTPUT);
        EXPECT_EQ(passes[1].result, CLI_RESULT_DONE);
        EXPECT_EQ(passes[0].output.rfind("\r\n\r\nSupplementary service keycodes:\r\n" + kRule +
                                             "Code       | Service description\r\n" + kRule +
                                             "*0         | Picks up a call which is alerting, if allowed by "
                                             "configured\r\n           | permissions.\r\n",
                                         0),
                  0u);
        // The first page ends with an empty continuation row, and the second starts straight with
        // a code row, without the leading CRLFs.
        const std::string end1 = "*56**      | Enable do-not-disturb.\r\n           | \r\n";
        // Suffix check: it assumes the page is longer than the expected ending.
        EXPECT_EQ(passes[0].output.substr(passes[0].output.size() - end1.size()), end1);
        EXPECT_EQ(passes[1].output.rfind("*55*<num>* | Set an unconditional call forwarding to <num>", 0), 0u);
        const std::string end2 = "*69        | Disable Call Waiting.\r\n";
        EXPECT_EQ(passes[1].output.substr(passes[1].output.size() - end2.size()), end2);
    }
}

// name becomes the test's name; cursor is the word index where the handler starts reading
// arguments.
struct UsageCase {
    const char* name;
    CliHandler handler;
    std::string line;
    uint32_t cursor;
    std::string expected;
};

class HelpTopicUsage : public ::testing::TestWithParam<UsageCase> {};

// A "?" ends the topic in a single pass holding only the usage line.
TEST_P(HelpTopicUsage, QuestionMarkShowsOnlyTheUsage)
{
    const UsageCase& c = GetParam();
    const std::vector<CliPass> passes = Topic(c.handler, c.line, c.cursor);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].result, CLI_RESULT_DONE);
    EXPECT_EQ(passes[0].output, c.expected);
}

// Wrapped usage texts continue under their own description column: 25 blanks for VALUES, 24 for
// SUBTYPE. The Pv argument before "?" does not prevent the usage.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpTopicUsage,
    ::testing::Values(
        UsageCase{"Keycodes", &CCliSession::CmdHelpKeycodes, "HELP KEYCODES ?", 2,
                  "\r\n\r\nHELP [SS] KEYCODES         Show Supplementary service keycodes and descriptions\r\n"},
        UsageCase{"Values", &CCliSession::CmdHelpIsdnValues, "HELP ISDN VALUES ?", 3,
                  "\r\n\r\nHELP ISDN VALUES         Show details on meaning of special values used in\r\n" +
                      Blanks(25) + "ISDN CDI/CGI/SGI/SDI/RGI/CDO/CGO/SGO/SDO/RGO fields\r\n"},
        UsageCase{"Subtype", &CCliSession::CmdHelpSubtype, "HELP SUBTYPE Pv ?", 2,
                  "\r\n\r\nHELP SUBTYPE [type]     Show the list of allowed subtypes for X25, Pv and\r\n" +
                      Blanks(24) + "Ip resources.\r\n"},
        UsageCase{"Protocols", &CCliSession::CmdHelpProtocols, "HELP INTERNET PROTOCOLS ?", 3,
                  "\r\n\r\nHELP INTERNET PROTOCOLS  Show the list of assigned Internet protocols\r\n"}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    CliHandler handler;
    std::string line;
    std::string expected;
};

class HelpTopicRefusals : public ::testing::TestWithParam<RefusalCase> {};

// Every refusal is a single framed INVALID VALUE quoting the argument, with no page after it.
TEST_P(HelpTopicRefusals, BadArgumentGivesMessage103)
{
    const RefusalCase& c = GetParam();
    const std::vector<CliPass> passes = Topic(c.handler, c.line, 2);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].result, CLI_RESULT_DONE);
    EXPECT_EQ(passes[0].output, c.expected);
}

// 19 and 681 lie just outside the accepted event codes; code 20 is accepted in
// SyslogOneEventHasNoTitle.
INSTANTIATE_TEST_SUITE_P(
    Topics, HelpTopicRefusals,
    ::testing::Values(RefusalCase{"SyslogBelowRange", &CCliSession::CmdHelpSyslog, "HELP SYSLOG 19",
                                  "\r\n\r\nINVALID VALUE '19'\r\n"},
                      RefusalCase{"SyslogAboveRange", &CCliSession::CmdHelpSyslog, "HELP SYSLOG 681",
                                  "\r\n\r\nINVALID VALUE '681'\r\n"},
                      RefusalCase{"SyslogNoDigits", &CCliSession::CmdHelpSyslog, "HELP SYSLOG abc",
                                  "\r\n\r\nINVALID VALUE 'abc'\r\n"},
                      RefusalCase{"UnknownType", &CCliSession::CmdHelpSubtype, "HELP SUBTYPE Foo",
                                  "\r\n\r\nINVALID VALUE 'Foo'\r\n"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Only the first pass is compared: a single event gets the table heading without the "System Log
// events:" title, while the full listing has both. The rows follow in later passes.
TEST(HelpTopics, SyslogOneEventHasNoTitle)
{
    const std::string heading = "------+-----------+------------------------------------------------------------\r\n";
    const std::vector<CliPass> one = Topic(&CCliSession::CmdHelpSyslog, "HELP SYSLOG 20", 2);
    EXPECT_EQ(one[0].output, "\r\n\r\n" + heading + " Code | Severity  | Description\r\n" + heading);
    const std::vector<CliPass> all = Topic(&CCliSession::CmdHelpSyslog, "HELP SYSLOG", 2);
    EXPECT_EQ(all[0].output, "\r\n\r\nSystem Log events:\r\n\r\n" + heading + " Code | Severity  | Description\r\n" +
                                 heading);
    EXPECT_EQ(all.back().result, CLI_RESULT_DONE);
}

TEST(HelpTopics, SubtypesOfTheChosenList)
{
    // Two passes: the framed title and first row, then the rest, as Joined shows.
    const std::vector<CliPass> pv = Topic(&CCliSession::CmdHelpSubtype, "HELP SUBTYPE Pv", 2);
    ASSERT_EQ(pv.size(), 2u);
    EXPECT_EQ(Joined(pv), "\r\n\r\nPv resource subtypes:\r\n\r\nIP              PV over IP (Morvek tunnel)\r\n"
                          "IP-BCK          PV over IP (Morvek tunnel) with Morvek Back-up\r\n"
                          "BCH             PV over B-Channel\r\n");
    const std::string ip = Joined(Topic(&CCliSession::CmdHelpSubtype, "HELP SUBTYPE Ip", 2));
    // Eth lists exactly what Ip lists.
    EXPECT_EQ(Joined(Topic(&CCliSession::CmdHelpSubtype, "HELP SUBTYPE Eth", 2)), ip);
    EXPECT_EQ(ip.rfind("\r\n\r\nIp resource subtypes:\r\n\r\n", 0), 0u);

    // The full listing gives one pass per list. Each list after the first opens with a single
    // CRLF, which is why the Pv text minus its first two characters, and the Ip text minus one
    // CRLF, match those passes.
    const std::vector<CliPass> all = Topic(&CCliSession::CmdHelpSubtype, "HELP SUBTYPE", 2);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].output.rfind("\r\nX25 resource subtypes:\r\n\r\n", 0), 0u);
    EXPECT_EQ(all[2].output, Joined(pv).substr(2));
    EXPECT_EQ("\r\n" + all[3].output, ip);
}

TEST(HelpTopics, ProtocolsNumberEveryRow)
{
    const std::vector<CliPass> passes = Topic(&CCliSession::CmdHelpProtocols, "HELP INTERNET PROTOCOLS", 3);
    // The heading, 1..54, the 55-60 row, 61..100 and the closing rows.
    ASSERT_EQ(passes.size(), 1u + 54u + 1u + 40u + 1u);
    EXPECT_EQ(passes[0].output, "\r\n\r\nAssigned Internet Protocol Numbers:\r\n\r\n"
                                "Decimal   Keyword               Protocol\r\n" +
                                    kDash + "       0                        Reserved\r\n");
    EXPECT_EQ(passes[55].output, "   55-60                        Unassigned\r\n");
    // Decimal numbers are right-aligned in 8 characters and followed by two blanks.
    EXPECT_EQ(passes[56].output.substr(0, 10), "      61  ");
    EXPECT_EQ(passes.back().output,
              " 101-254                        Unassigned\r\n     255                        Reserved\r\n");
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
}

TEST(HelpTopics, IsdnPagesAndLists)
{
    const std::vector<CliPass> values = Topic(&CCliSession::CmdHelpIsdnValues, "HELP ISDN VALUES", 3);
    // Three pages, each framed by two CRLFs at the start and closed by the code rule.
    ASSERT_EQ(values.size(), 3u);
    for (const CliPass& p : values) {
        EXPECT_EQ(p.output.rfind("\r\n\r\n", 0), 0u);
        EXPECT_EQ(p.output.substr(p.output.size() - kRule.size()), kRule);
    }
    EXPECT_NE(values[2].output.find(" #         | Set an empty information element. An empty information element "
                                    "in\r\n           | most cases is removed.\r\n"),
              std::string::npos);

    const std::vector<CliPass> attributes = Topic(&CCliSession::CmdHelpIsdnAttributes, "HELP ISDN ATTRIBUTES", 3);
    // The first pass ends with a blank line, each later list opens with the dash rule, and the
    // sixth pass is only the closing rule.
    ASSERT_EQ(attributes.size(), 6u);
    EXPECT_EQ(attributes[0].output.substr(attributes[0].output.size() - 4), "\r\n\r\n");
    EXPECT_EQ(attributes[1].output.rfind(kDash + "TON - Type Of Number\r\n\r\nSymbol    Meaning\r\n", 0), 0u);
    EXPECT_EQ(attributes[5].output, kDash);
    EXPECT_EQ(attributes[5].result, CLI_RESULT_DONE);

    const std::vector<CliPass> macro = Topic(&CCliSession::CmdHelpIsdnMacro, "HELP ISDN MACRO", 3);
    ASSERT_EQ(macro.size(), 1u);
    EXPECT_EQ(macro[0].output.rfind("\r\n\r\nISDN macros permit the manipulation", 0), 0u);
    EXPECT_EQ(macro[0].output.substr(macro[0].output.size() - 30), "\r\n'cdi'123''listname.cg'.s2'\r\n");

    // Each list: its heading, then one row a pass (10 locations, 71 ITU
    // causes, 35 internal ones), then the end.
    const std::vector<CliPass> codes = Topic(&CCliSession::CmdHelpIsdnCode, "HELP ISDN CODE", 3);
    // 1 + 10 + 1 + 71 + 1 + 35 + 1 = 120: so 11 is the ITU heading, 12 its first cause and 119 an
    // empty closing pass.
    ASSERT_EQ(codes.size(), 120u);
    // Rows show the code in hex and decimal: 80 hex is 128.
    EXPECT_EQ(codes[1].output, " 80 | 128 | U     - User\r\n");
    EXPECT_EQ(codes[11].output, "\r\n\r\nISDN reason codes defined by ITU for Q931:\r\n\r\nHEX | DEC | Decription\r\n"
                                "----+-----+--------------------------------------------------------------------\r\n");
    EXPECT_EQ(codes[12].output, " 81 | 129 | Unallocated (unassigned) number\r\n");
    EXPECT_EQ(codes[119].output, "");
    EXPECT_EQ(codes[119].result, CLI_RESULT_DONE);
}

// A cause text of exactly 67 characters stays on one line. A longer one is cut at 67 regardless of
// words and continues after 12 blanks.
TEST(HelpTopics, CauseTextsBreakAfter67)
{
    const std::string exact(67, 'a');
    const std::string longer = exact + "bc";
    char buffer[512] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    HelpAppendCauseText(s, exact.c_str());
    HelpAppendCauseText(s, longer.c_str());
    EXPECT_EQ(std::string(buffer, s.GetLength()), exact + "\r\n" + exact + "\r\n" + Blanks(12) + "bc\r\n");
}

TEST(HelpTopics, EventTextsWrapBeforeAWord)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    // Continuation prefix: the code and severity columns are left blank, with their bars, so
    // wrapped text stays in the description column.
    const std::string cont = "\r\n      |           |";
    const std::string w58(58, 'w');
    // Event texts fit 59 characters per line. A cut moves back to the last blank before the limit,
    // and the blank starts the next piece. When no usable blank exists, the text is cut at 59.
    const Case kCases[] = {
        {"Short text", "Short text\r\n"},
        {std::string(59, 'x'), std::string(59, 'x') + "\r\n"},
        // A blank right after 59 characters: the cut falls there.
        {std::string(59, 'x') + " next", std::string(59, 'x') + cont + " next\r\n"},
        // A word across the 59th character moves to the next line with its blank.
        {"ab " + std::string(56, 'y') + "z tail", "ab" + cont + " " + std::string(56, 'y') + "z" + cont + " tail\r\n"},
        // The only blank within the first two characters: the piece stays whole.
        {"a " + std::string(60, 'q'), "a " + std::string(57, 'q') + cont + "qqq\r\n"},
        {w58 + " " + w58, w58 + cont + " " + w58 + "\r\n"},
    };
    for (const Case& c : kCases) {
        char buffer[512] = {};
        cTextStream s;
        s.Bind(buffer, sizeof buffer);
        HelpAppendEventText(s, c.text.c_str());
        EXPECT_EQ(std::string(buffer, s.GetLength()), c.expected) << c.text;
    }
}

// Zone 0 is the user-defined zone; its offset (255 as minus, 5 hours, 30 minutes) is written while
// it is selected, and then zone 4 is chosen.
TEST(HelpTopics, TimezonesShowTheStoredOffsetOfTheUserZone)
{
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    // The offset is stored under the user-defined zone; another zone is then chosen.
    uint16_t zone = 0;
    uint32_t length = sizeof zone;
    ASSERT_EQ(SysSetParam(kSysGeneralBlock, kSysTimeZone, &zone, &length), CFG_SUCCESS);
    const uint8_t offset[4] = {255, 5, 30, 0};
    length = sizeof offset;
    ASSERT_EQ(SysSetParam(kSysGeneralBlock, kSysTzOffset, offset, &length), CFG_SUCCESS);
    zone = 4;
    length = sizeof zone;
    ASSERT_EQ(SysSetParam(kSysGeneralBlock, kSysTimeZone, &zone, &length), CFG_SUCCESS);
    // The listing still shows -05:30 for UDF although another zone is active, so the stored offset
    // stays with the user zone.
    const std::vector<CliPass> passes = Topic(&CCliSession::CmdHelpTimezones, "HELP TIMEZONES", 2);
    // Released before the asserts, so an early ASSERT return cannot skip it.
    CfgTerm();
    // The heading, 17 zone rows and an empty closing pass.
    ASSERT_EQ(passes.size(), 1u + 17u + 1u);
    EXPECT_EQ(passes[0].output, "\r\n\r\nTime Zones:\r\n\r\nZone TzOffset   Description\r\n" + kDash);
    EXPECT_EQ(passes[1].output, "UDF  -05:30  User defined\r\n");
    EXPECT_EQ(passes[5].output, "CET  +01:00  Central Europe (Rome, Paris, Berlin, Prague, Brussels)\r\n");
    EXPECT_EQ(passes.back().output, "");
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
}

}  // namespace
