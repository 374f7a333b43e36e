/*
 * Exercises the command session through CliDriver, which copies each line into a fresh buffer and
 * runs ExecuteLine as the command loop does. Table-driven cases pin the framed answer for bad
 * verbs, token limits, comments, backspaces and hidden rows. Other tests reach into the session's
 * tokens, output stream and continuation to check line splitting, buffer limits, refusals by login
 * level, continued listings and message reporting. Several tests run FOO first only so the output
 * stream is bound to the driver's buffer before they call report methods directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "confdb/store_containers.h"
#include "session_driver.h"

namespace {

// Frames a message as the session does: two line breaks before it and one after.
std::string Framed(const std::string& text)
{
    return "\r\n\r\n" + text + "\r\n";
}

// Builds a line of count tokens: first, followed by x repeated.
std::string Words(int count, const std::string& first)
{
    std::string line = first;
    for (int i = 1; i < count; ++i)
        line += " x";
    return line;
}

struct LineCase {
    const char* name;
    std::string line;
    CliResult result;
    std::string output;
};

class SessionLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(SessionLines, GivesItsOutput)
{
    CliDriver d(CLI_ADMIN);
    CliPass p = d.Run(GetParam().line);
    EXPECT_EQ(p.result, GetParam().result);
    EXPECT_EQ(p.output, GetParam().output);
}

const std::string k300(300, 'Q');

// A line may hold 60 tokens, and 61 is refused. A token may have 300 characters, and the message
// quotes the line up to 300 characters, so the quote is Z, a blank and 298 Q's. A line break
// inside the line becomes two blanks, and a backspace removes the character before it. A comment,
// blank or empty line gives no output.
INSTANTIATE_TEST_SUITE_P(
    Lines, SessionLines,
    ::testing::Values(
        LineCase{"unknown_verb", "FOO", 1, Framed("BAD COMMAND 'FOO'")},
        LineCase{"verb_alone", "D", 1, Framed("PARAMETER EXPECTED ")},
        LineCase{"unknown_object", "d xyz", 1, Framed("UNKNOWN PARAMETER 'xyz'")},
        LineCase{"unknown_verb_quotes_whole_line", "FOO  bar ", 1, Framed("BAD COMMAND 'FOO  bar'")},
        LineCase{"sixty_tokens", Words(60, "FOO"), 1, Framed("BAD COMMAND '" + Words(60, "FOO") + "'")},
        LineCase{"sixty_one_tokens", Words(61, "FOO"), 1, Framed("TOO MANY PARAMETERS ")},
        // The message shows at most 300 characters of the line.
        LineCase{"token_of_300", "Z " + k300, 1, Framed("BAD COMMAND 'Z " + k300.substr(2) + "'")},
        LineCase{"token_of_301", "FOO " + k300 + "Q end", 1,
                 Framed("PARAMETER TOO LONG '" + k300 + "'")},
        LineCase{"comment", "# D anything", 1, ""},
        LineCase{"blank_line", " \t \r\n", 1, ""},
        LineCase{"empty_line", "", 1, ""},
        LineCase{"backspace_edits", "ab\bc", 1, Framed("BAD COMMAND 'ac'")},
        LineCase{"backspace_at_start", "\babc", 1, Framed("BAD COMMAND 'abc'")},
        LineCase{"line_ends_inside", "FOO\r\nBAR", 1, Framed("BAD COMMAND 'FOO  BAR'")},
        LineCase{"hidden_row_runs", "d card anything", 1,
                 "\r\n\r\nCOMMANDs ON 'CARD:' OBJECTs ARE DEPRECATED.\r\nUSE ANALOGOUS COMMANDs DEFINED FOR 'DEV:' OBJECTs\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A verb or object row that has no handler answers "not available", at the
// top of the tree and below a verb alike.
TEST(Session, RowWithoutHandlerIsNotAvailable)
{
    // Row tables end with an all-null row. V's handler dispatches into kObjects, whose THING row
    // has no handler, while W has no handler of its own.
    static constexpr CliNode kObjects[] = {
        {CLI_ALL, "THING", "An object without handler", nullptr, nullptr, nullptr},
        {0, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    static constexpr CliNode kVerbs[] = {
        {CLI_ALL, "V", "A verb with objects", kObjects, &CCliSession::Dispatch, nullptr},
        {CLI_ALL, "W", "A verb without handler", kObjects, nullptr, nullptr},
        {0, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const char* line : {"V THING", "W THING"}) {
        CliDriver d(CLI_ADMIN);
        // Load fills the tokens without running the line, so Dispatch works on this test's own
        // tree.
        d.Load(line);
        d.session.Dispatch(kVerbs);
        EXPECT_EQ(d.Output(), Framed("COMMAND NOT AVAILABLE ")) << line;
    }
}

TEST(Session, SplitsTokensOnBlanksOutsideQuotes)
{
    CliDriver d(CLI_ADMIN);
    // A quoted part stays one token with its tab turned into a blank, while runs of blanks outside
    // quotes separate tokens. A token index past the count gives an empty string.
    d.Run("A \"x\ty\"  z");
    ASSERT_EQ(d.session.tokenCount, 3u);
    EXPECT_STREQ(d.session.Token(0), "A");
    EXPECT_STREQ(d.session.Token(1), "\"x y\"");
    EXPECT_STREQ(d.session.Token(2), "z");
    EXPECT_STREQ(d.session.Token(3), "");

    // An unclosed quote runs to the end of the line, with its inner blanks kept.
    d.Run("FOO \"open quote  to the end");
    ASSERT_EQ(d.session.tokenCount, 2u);
    EXPECT_STREQ(d.session.Token(1), "\"open quote  to the end");
}

TEST(Session, RefusesSmallBuffers)
{
    CliDriver d(CLI_ADMIN);
    char buffer[1024] = "FOO";
    uint32_t length = 3;
    // A capacity of 1024 is refused with 0 and the length is left alone. A null buffer or a null
    // length is refused too.
    EXPECT_EQ(d.session.ExecuteLine(buffer, &length, 1024, nullptr, 0), 0);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(d.session.ExecuteLine(nullptr, &length, 5120, nullptr, 0), 0);
    EXPECT_EQ(d.session.ExecuteLine(buffer, nullptr, 5120, nullptr, 0), 0);

    // 1025 leaves one byte of output; a message still fits in the reserve.
    CliPass p = d.Run("FOO", 1025);
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.output, Framed("BAD COMMAND 'FOO'"));
}

TEST(Session, CopiesTheNormalisedLineOfANewCommand)
{
    CliDriver d(CLI_ADMIN);
    char buffer[5120] = "  FOO\tbar  ";
    uint32_t length = static_cast<uint32_t>(std::strlen(buffer));
    char copy[6];
    // The copy has its leading blanks dropped and its tab made a blank, then is cut to fit 6 bytes
    // with the terminator: FOO b.
    d.session.ExecuteLine(buffer, &length, sizeof(buffer), copy, sizeof(copy));
    EXPECT_STREQ(copy, "FOO b");
}

TEST(Session, UnterminatedLineFillingTheBufferStaysInside)
{
    CliDriver d(CLI_ADMIN);
    std::vector<char> buffer(2048, ' ');
    std::memcpy(buffer.data(), "FOO", 3);
    uint32_t length = 2048;
    // The line fills all 2048 bytes with no end mark, yet the answer is written within them.
    EXPECT_EQ(d.session.ExecuteLine(buffer.data(), &length, 2048, nullptr, 0), 1);
    EXPECT_EQ(std::string(buffer.data(), length), "\r\n\r\nBAD COMMAND 'FOO'\r\n");
}

struct RefusalCase {
    const char* name;
    uint8_t level;
    const char* user;
    std::string output;
};

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

// The refusal names the login level, or the user when one is logged in.
TEST_P(Refusals, NameTheLogin)
{
    CliDriver d(GetParam().level);
    if (GetParam().user)
        d.session.SetUserLogin(1, GetParam().level, GetParam().user, 1, 240, 0);
    CliPass p = d.Run("A RES:Eth-1");
    EXPECT_EQ(p.result, 1);
    EXPECT_EQ(p.output, "\r\n\r\nCOMMAND NOT ALLOWED FOR " + GetParam().output + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Refusals,
    ::testing::Values(RefusalCase{"user", CLI_USER, nullptr, "USER LOGIN LEVEL"},
                      RefusalCase{"web", CLI_WEB, nullptr, "WEB INTERFACE"},
                      RefusalCase{"account", CLI_USER, "bob", "USER 'bob' LOGGED AT USER LEVEL"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Session, HiddenRowIsRefusedWhereItsMaskLacksTheLevel)
{
    CliDriver d(CLI_WEB);
    // The web level is refused D CARD, which runs at admin level in the table above.
    EXPECT_EQ(d.Run("D CARD").output, "\r\n\r\nCOMMAND NOT ALLOWED FOR WEB INTERFACE\r\n");
}

TEST(Session, RefusalForTheInterfaceKind)
{
    CliDriver d(CLI_ADMIN);
    d.Run("FOO");
    d.session.out.Clear();
    // Passing false selects the CP session wording.
    d.session.ReportNotAllowedForInterface(false);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              "\r\nCOMMAND NOT ALLOWED FOR CP SESSION\r\n");
}

TEST(Session, ListingGoesOnWithEmptyLinesAndStopsOnOthers)
{
    CliDriver d(CLI_USER);
    // ? lists one command per pass and returns more output while rows remain. Each empty line
    // shows the next row.
    CliPass first = d.Run("?");
    EXPECT_EQ(first.result, CLI_RESULT_MORE_OUTPUT);
    EXPECT_EQ(first.output, "\r\n\r\nCLOSE          Exit program\r\n");
    EXPECT_EQ(d.Run("").output, "D              Display operations\r\n");

    // A blank line drops the listing; the next empty line does nothing.
    CliPass blank = d.Run("   ");
    EXPECT_EQ(blank.result, 1);
    EXPECT_EQ(blank.output, "");
    EXPECT_EQ(d.Run("").output, "");

    // A new command drops it too.
    d.Run("?");
    EXPECT_EQ(d.Run("FOO").output, Framed("BAD COMMAND 'FOO'"));
    EXPECT_EQ(d.Run("").result, 1);

    // So does a comment.
    d.Run("?");
    EXPECT_EQ(d.Run("#").result, 1);
    EXPECT_EQ(d.Run("").output, "");
}

TEST(Session, MessageReplacesOutputAndTheStreamFollowsIt)
{
    CliDriver d(CLI_ADMIN);
    d.Run("FOO");
    d.session.out.Clear();
    d.session.out.AppendText("earlier output");
    // ReportMessage discards the output written before it and returns 1. Text appended afterwards
    // follows the message.
    EXPECT_EQ(d.session.ReportMessage(17, "ABC"), 1);
    d.session.out.AppendText("more");
    d.session.FinishOutput(d.session.out);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              "\r\n\r\nGROUP NOT PRESENT 'ABC'\r\nmore");
}

TEST(Session, FinishOutputDropsTheLastCharacterOnOverflow)
{
    CliDriver d(CLI_ADMIN);
    std::vector<char> buffer(1030, 'x');
    uint32_t length = 3;
    std::memcpy(buffer.data(), "FOO", 3);
    // Capacity 1030 leaves 6 bytes beyond the 1024 reserve, so the ten characters are cut to five
    // plus a terminator.
    d.session.ExecuteLine(buffer.data(), &length, 1030, nullptr, 0);
    d.session.out.Clear();
    d.session.out.AppendText("0123456789");
    d.session.FinishOutput(d.session.out);
    EXPECT_EQ(length, 5u);
    EXPECT_STREQ(buffer.data(), "01234");
}

TEST(Session, UserMessages)
{
    CliDriver d(CLI_ADMIN);
    d.Run("FOO");
    // Messages name the user first. Code 30 with null text drops the quoted part, and code 42
    // gives the plain executed line without the user.
    d.session.ReportUserMessage("bob", 113, "X:1");
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              "\r\n\r\nUSER:bob UNKNOWN PARAMETER 'X:1'\r\n");
    d.session.ReportUserMessage("bob", 30, "PPP");
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              "\r\n\r\nUSER:bob SERVICE 'PPP' NOT PRESENT\r\n");
    d.session.ReportUserMessage("bob", 30, nullptr);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              "\r\n\r\nUSER:bob SERVICE NOT PRESENT\r\n");
    d.session.ReportUserMessage("bob", 42, nullptr);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              "\r\n\r\nCOMMAND EXECUTED \r\n");
}

struct MatchCase {
    const char* token;
    const char* keyword;
    int result;
};

TEST(Session, MatchesKeywords)
{
    // 0 is a match, ignoring case. -1 means the token is a shorter start of the keyword, 1 means
    // it differs or runs on past it, and 2 is given in the numbered CAM cases shown.
    const MatchCase cases[] = {
        {"ctivo", "CTIVO", 0},   {"ID:5", "ID:", 0},       {"id:", "ID:", 0},
        {"ID", "ID:", -1},       {"ID:5", "ID", 1},        {"IDX:5", "ID:", 1},
        {"SIP-LOC:9", "SIP-LOC:", 0}, {"SIP-LOC:9", "SIP-LOC", 1}, {"A", "ALARM", -1},
        {"ALARMS", "ALARM", 1},   {"cam-5", "CAM-n", 0},    {"Cam-6", "Cam-n", 2},
        {"Cam-0", "CAM-", 2},     {"Cam-x", "CAM-", 1},     {"Cam-1", "RES:", 1},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(CCliSession::MatchKeyword(c.token, c.keyword), c.result) << c.token << " " << c.keyword;
}

}  // namespace

namespace {

TEST(Session, TypedLineDropsAQuestionThatIsNoAnswerHandler)
{
    CliDriver d(CLI_USER);
    d.Run("FOO");
    // ListAllCommandsNext is no answer handler, so the typed line runs as a new command and the
    // pending question is dropped.
    d.session.WaitAnswer(&CCliSession::ListAllCommandsNext);
    CliPass p = d.Run("BAR");
    EXPECT_EQ(p.output, "\r\n\r\nBAD COMMAND 'BAR'\r\n");
    EXPECT_EQ(d.session.continuation, nullptr);
    EXPECT_FALSE(d.session.IsAnswerHandler());
}

TEST(Session, TextEntryGoesUnchangedToTheContinuation)
{
    CliDriver d(CLI_USER);
    d.Run("FOO two");
    // Text entry sends the line to the continuation as typed, and the tokens of FOO two stay in
    // place.
    d.session.state.nodeTable = CliRootTable;
    d.session.request = CLI_REQ_TEXT_ENTRY;
    d.session.continuation = &CCliSession::ListAllCommandsNext;
    CliPass p = d.Run(" \tBAR BAZ QUX");
    EXPECT_EQ(p.result, CLI_RESULT_MORE_OUTPUT);
    EXPECT_EQ(d.session.request, CLI_REQ_NONE);
    // The line was neither normalised nor split.
    EXPECT_EQ(d.session.tokenCount, 2u);
    EXPECT_STREQ(d.session.Token(1), "two");
}

}  // namespace

namespace {

TEST(Session, IdRequiredNamesTheRangeOfTheType)
{
    CliDriver d(CLI_ADMIN);
    d.Run("FOO");
    // The message names the type and its identifier range: 1..15 for type 749 and 1..999 for 721.
    d.session.ReportIdRequired(749);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              std::string("\r\n\r\n'RES:") + ResTypeName(749) +
                  "' RESOURCE IDENTIFIER IN THE RANGE [1..15] IS REQUIRED\r\n");
    d.session.ReportIdRequired(721);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              std::string("\r\n\r\n'RES:") + ResTypeName(721) +
                  "' RESOURCE IDENTIFIER IN THE RANGE [1..999] IS REQUIRED\r\n");
}

TEST(Session, CentredLine)
{
    CliDriver d(CLI_ADMIN);
    d.Run("FOO");
    d.session.out.Clear();
    // NONE is centred in 79 columns, with 37 blanks before and 38 after, then a line break.
    EXPECT_EQ(d.session.FinishCentred(d.session.out, "NONE"), 1);
    EXPECT_EQ(std::string(d.session.outBuffer, *d.session.outLength),
              std::string(37, ' ') + "NONE" + std::string(38, ' ') + "\r\n");
}

}  // namespace
