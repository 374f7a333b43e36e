#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/argument_parsers.h"
#include "cli/session_driver.h"
#include "common/text/text_stream.h"
#include "diag/log_display.h"
#include "diag/log_files.h"
#include "diag/log_readers.h"

namespace {

using logtest::RecordLine;

// Concatenates each pass's output in order, giving the text a user would see across all the more
// prompts.
std::string Joined(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

class LogCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test first calls the system, debug and exceptions log inits, in that order.
        LogSysInit();
        LogDbgInit();
        LogXcpInit();
    }
    // The listing after the local time heading of D L.
    std::string SysListing(const std::string& line)
    {
        std::vector<CliPass> passes = m_cli.RunAll(line);
        // The first pass must begin with two line ends and the local time heading. It is dropped
        // so that only the listed records are compared.
        EXPECT_EQ(passes.front().output.rfind("\r\n\r\nCurrent Local Time: ", 0), 0u) << line;
        passes.erase(passes.begin());
        // Checked after the last pass, so a listing that ends for any reason must have closed the
        // system log.
        EXPECT_FALSE(m_cli.session.sysLogOpen) << line;
        return Joined(passes);
    }

    // Declared before m_cli, so the directory object is constructed before the driver and
    // destroyed after it.
    logtest::WorkDir m_dir;
    CliDriver m_cli{CLI_SUPER};
};

TEST_F(LogCommands, ClearThenDisplayShowsAnEmptyLog)
{
    // C L creates a 51200-byte ZVK.LOG, which D L then reports as empty. D LE before C LE finds no
    // ZVK.XCP, and C LE fills that file with 51200 bytes of 0x1A.
    EXPECT_EQ(m_cli.Run("C L").output, "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(m_dir.Read("ZVK.LOG").size(), 51200u);
    EXPECT_EQ(m_cli.Run("D L").output, "\r\n\r\nLOG EMPTY \r\n");
    EXPECT_EQ(m_cli.Run("D LE").output, "\r\n\r\nLOG MISSING \r\n");
    EXPECT_EQ(m_cli.Run("C LE").output, "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_TRUE(m_dir.Read("ZVK.XCP") == std::string(51200, '\x1A'));
    EXPECT_EQ(m_cli.Run("D LE").output, "\r\n\r\nLOG EMPTY \r\n");
    // Each clear or list command refuses any extra token and names it.
    EXPECT_EQ(m_cli.Run("C L X").output, "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
    EXPECT_EQ(m_cli.Run("C LE X").output, "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
    EXPECT_EQ(m_cli.Run("D LE X").output, "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
}

TEST_F(LogCommands, SystemLogListings)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back(RecordLine(i, i == 12 ? "NEW RUN" : "EVENT"));
    m_dir.Write("ZVK.LOG", logtest::SysLogOf(lines));
    const auto shown = [&](size_t first, size_t last) {
        std::string text;
        for (size_t i = first; i <= last; ++i)
            text += lines[i].substr(1);
        return text;
    };
    EXPECT_EQ(SysListing("D L"), shown(0, 19));
    // LAST:3 gives the final three records, 17 to 19. Lowercase commands are accepted, and
    // LAST:RUN starts at record 7 with these lines.
    EXPECT_EQ(SysListing("D L LAST:3"), shown(17, 19));
    EXPECT_EQ(SysListing("d l last:run"), shown(7, 19));
    // F: keeps the restart line; a time takes today's date, so nothing is later.
    EXPECT_EQ(SysListing("D L F:\"EVENT 15\""), shown(12, 12) + shown(15, 15));
    // With the full date, the records from 09:00:17 on, 17 to 19, are listed.
    EXPECT_EQ(SysListing("D L 07/03/2023 09:00:17"), shown(17, 19));
    EXPECT_EQ(SysListing("D L 09:00:17"), "");
}

TEST_F(LogCommands, SystemLogRefusals)
{
    // One record is written so that any listing of it could change the file, which the end of the
    // test checks it does not.
    m_dir.Write("ZVK.LOG", logtest::SysLogOf({RecordLine(1)}));
    const std::string bytes = m_dir.Read("ZVK.LOG");
    struct Case {
        const char* line;
        const char* output;
    };
    const Case cases[] = {
        {"D L LAST:0", "\r\n\r\nINVALID VALUE 'LAST:0'\r\n"},
        {"D L LAST:1000", "\r\n\r\nINVALID VALUE 'LAST:1000'\r\n"},
        {"D L LAST:5 LAST:6", "\r\n\r\nUNEXPECTED PARAMETER 'LAST:6'\r\n"},
        {"D L 1/1/2020 2/2/2020", "\r\n\r\nUNEXPECTED PARAMETER '2/2/2020'\r\n"},
        {"D L F:", "\r\n\r\nINVALID VALUE 'F:'\r\n"},
        {"D L 29/02/2023", "\r\n\r\nBAD VALUE '29/02/2023'\r\n"},
        {"D L 24:00", "\r\n\r\nBAD PARAMETER '24:00'\r\n"},
        {"D L NW", "\r\n\r\nBAD PARAMETER 'NW'\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_cli.Run(c.line).output, c.output) << c.line;
        EXPECT_FALSE(m_cli.session.sysLogOpen) << c.line;
    }
    // F: with 71 characters is refused as BAD LENGTH, and the message quotes the token without "D
    // L ".
    const std::string longText = "D L F:" + std::string(71, 'a');
    EXPECT_EQ(m_cli.Run(longText).output, "\r\n\r\nBAD LENGTH '" + longText.substr(4) + "'\r\n");
    // None of the refused commands changed the log file.
    EXPECT_EQ(m_dir.Read("ZVK.LOG"), bytes);

    // A record line too short for its date and time ends the listing.
    m_dir.Write("ZVK.LOG", logtest::SysLogOf({RecordLine(1), "^07/03/2023 09:00:02\r\n", RecordLine(3)}));
    std::vector<CliPass> passes = m_cli.RunAll("D L");
    // The bad record stops the listing on the last pass with a LOG ERROR line, and the result is
    // still CLI_RESULT_DONE.
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
    EXPECT_EQ(passes.back().output, "\r\n\r\nLOG ERROR : Invalid System Log record format.\r\n");
    EXPECT_FALSE(m_cli.session.sysLogOpen);
    int32_t handle = -1;
    // Opening and closing the log again shows that the listing that ended with an error left no
    // handle in use.
    ASSERT_EQ(LogSysOpen(kSysLogFromStart, &handle), 0);
    EXPECT_EQ(LogSysClose(handle), 0);
}

// D L and D I read the numbers of one system log header alike, as the
// header's conversions do: up to the field's width, stopping at the first
// non-digit, the whole value. D L asks for the exact sizes, a wrap flag of 0
// or 1 and a write position in the text area; D I only that the file size
// is no more than the file's length.
TEST_F(LogCommands, SystemLogHeaderNumbersAreReadAlikeByDLAndDI)
{
    const std::vector<std::string> lines{RecordLine(1), RecordLine(2)};
    const std::string good = logtest::SysLogOf(lines);
    // The write position is the end of both records: kHeaderSize plus both line lengths,
    // zero-padded to 10 digits in endField.
    const std::string end = std::to_string(logtest::kHeaderSize + lines[0].size() + lines[1].size());
    const std::string endField = std::string(10 - end.size(), '0') + end;
    // Each case overwrites the header at offset at: 10 is the version, 20 the file size, 31 the
    // area size, 42 the wrap flag and 45 the write position.
    struct Case {
        const char* what;
        size_t at;
        std::string field;
        bool listed;  // D L shows the lines, else "Invalid System Log file format."
        bool info;    // D I shows the version, else "Invalid format"
    } const cases[] = {
        {"true values", 20, "0000051200", true, true},
        {"file size, blanks after", 20, "51200     ", true, true},
        {"file size, a non-digit after", 20, "51200x0000", true, true},
        {"file size, a leading blank", 20, " 000051200", false, true},
        {"file size, a digit more", 20, "512000    ", false, false},
        {"area size, blanks after", 31, "51111     ", true, true},
        {"area size, a non-digit after", 31, "51111-9999", true, true},
        {"area size, a leading blank", 31, " 000051111", false, true},
        {"wrap flag, a blank after", 42, "0 ", true, true},
        {"wrap flag, a non-digit after", 42, "0x", true, true},
        {"wrap flag, a leading blank", 42, " 1", true, true},
        {"wrap flag 2, a blank after", 42, "2 ", false, true},
        {"write position, blanks after", 45, end + std::string(10 - end.size(), ' '), true, true},
        {"write position, a non-digit after", 45, end + std::string(10 - end.size(), '.'), true, true},
        {"write position, a leading blank", 45, " " + endField.substr(1), false, true},
        {"version, blanks after", 10, "1    .0  ", true, true},
    };
    const std::string refused = "\r\n\r\nLOG ERROR : Invalid System Log file format.\r\n";
    const std::string listed = lines[0].substr(1) + lines[1].substr(1);
    for (const Case& c : cases) {
        std::string file = good;
        // Each case starts from the good file, so only one field differs from it.
        file.replace(c.at, c.field.size(), c.field);
        m_dir.Write("ZVK.LOG", file);
        if (c.listed) {
            EXPECT_EQ(SysListing("D L"), listed) << c.what;
        } else {
            EXPECT_EQ(m_cli.Run("D L").output, refused) << c.what;
            EXPECT_FALSE(m_cli.session.sysLogOpen) << c.what;
        }
        const std::string info = Joined(m_cli.RunAll("D I"));
        const size_t row = info.find("\r\nZVK.LOG ");
        ASSERT_NE(row, std::string::npos) << c.what;
        const std::string line = info.substr(row + 2, info.find("\r\n", row + 2) - row - 2);
        if (c.info) {
            // A readable header shows version 1.0 in the first 25 columns and the file size 51200
            // in the last 14.
            EXPECT_EQ(line.substr(0, 25), "ZVK.LOG        1.0       ") << c.what;
            EXPECT_EQ(line.substr(line.size() - 14), "     51200    ") << c.what;
        } else {
            EXPECT_EQ(line, "ZVK.LOG        .......   ..........   ........   ..........   Invalid format") << c.what;
        }
        EXPECT_EQ(m_dir.Read("ZVK.LOG"), file) << c.what;
    }
}

TEST_F(LogCommands, StoppedListingLeavesNoLogOpen)
{
    m_dir.Write("ZVK.LOG", logtest::SysLogOf({RecordLine(1), RecordLine(2)}));
    // The first pass gives only the heading and waits at the more prompt. An empty line then lists
    // the first record, with the log still open.
    EXPECT_EQ(m_cli.Run("D L").result, CLI_RESULT_MORE_OUTPUT);
    EXPECT_EQ(m_cli.Run("").output, RecordLine(1).substr(1));
    EXPECT_TRUE(m_cli.session.sysLogOpen);
    // Q at the more prompt.
    m_cli.session.continuation = nullptr;
    m_cli.session.CloseLogDisplays();
    EXPECT_FALSE(m_cli.session.sysLogOpen);
    // After CloseLogDisplays the old handle is already closed, so closing it again returns 3. A
    // fresh D L then lists both records.
    EXPECT_EQ(LogSysClose(m_cli.session.sysLogHandle), 3);
    EXPECT_EQ(SysListing("D L"), RecordLine(1).substr(1) + RecordLine(2).substr(1));

    // 32 bytes of text padded with 0x1A to the full 51200 bytes. D LE lists it in a single pass
    // and closes the log.
    std::string xcp = std::string(32, 'X');
    xcp.resize(51200, '\x1A');
    m_dir.Write("ZVK.XCP", xcp);
    EXPECT_EQ(m_cli.Run("D LE").result, CLI_RESULT_DONE);
    EXPECT_FALSE(m_cli.session.xcpLogOpen);
}

TEST_F(LogCommands, ExceptionsLogListing)
{
    std::string file;
    // 300 records of exactly 32 bytes each. The snprintf buffer of 33 holds the terminator, which
    // is not copied.
    for (int i = 0; i < 300; ++i) {
        char record[33];
        std::snprintf(record, sizeof record, "Exception record number %06d\r\n", i);
        file += std::string(record, 32);
    }
    file.resize(51200, '\x1A');
    m_dir.Write("ZVK.XCP", file);
    std::vector<CliPass> passes = m_cli.RunAll("D LE");
    EXPECT_GT(passes.size(), 2u);
    for (const CliPass& p : passes)
        EXPECT_LE(p.output.size(), 5120u);
    EXPECT_EQ(passes.back().result, CLI_RESULT_DONE);
    // From the second byte; the last byte read is that of the unused record.
    EXPECT_EQ(Joined(passes), "\r\n\r\n" + file.substr(1, 300 * 32 - 1));
    EXPECT_FALSE(m_cli.session.xcpLogOpen);

    // A file one byte short of 51200 is reported as corrupted instead of being listed.
    m_dir.Write("ZVK.XCP", file.substr(0, 51199));
    EXPECT_EQ(m_cli.Run("D LE").output, "\r\n\r\nLOG CORRUPTED \r\n");
}

TEST_F(LogCommands, DebugLogListing)
{
    // A missing debug log reports the system error number and text.
    EXPECT_EQ(m_cli.Run("D LDD").output, "\r\n\r\nLOG ERROR : [2] - No such file or directory -\r\n");
    // The default record formats as the CtiP-5 E-CallRx head below. The second record is of type
    // 641 with session 7, and a 0 byte follows both records.
    logtest::Bytes data = logtest::Record({});
    logtest::Bytes other = logtest::Record({.type = 641, .number = 1, .session = 7, .event = 0x0001, .data = {}});
    data.insert(data.end(), other.begin(), other.end());
    data.push_back(0);
    const logtest::Bytes file = logtest::LogFile(data);
    m_dir.Write("ZVK.DBG", std::string(file.begin(), file.end()));

    const std::string heading =
        "\r\n\r\nDate   Time   Resource   Ses   Id   Event          Parameters\r\n"
        "------ ------ ---------- ----- ---- -------------- --------------------------------------\r\n";
    const std::string callRx = "070323 090507 CtiP-5        12   34 E-CallRx      ";
    std::vector<CliPass> passes = m_cli.RunAll("D LDD");
    // Four passes: the heading, then the records, with the last pass ending the listing.
    ASSERT_EQ(passes.size(), 4u);
    EXPECT_EQ(passes[0].output, heading);
    EXPECT_EQ(passes[1].output.rfind(callRx, 0), 0u);
    EXPECT_EQ(passes[3].result, CLI_RESULT_DONE);
    EXPECT_FALSE(m_cli.session.dbgLogOpen);

    // E:CTIR keeps only the call record. It has no details, so a single blank follows the
    // 50-character head.
    EXPECT_EQ(Joined(m_cli.RunAll("D LDD E:CTIR")), heading + callRx + " \r\n");
    // A CG: filter alone prints a notice that E:CTIR is applied too. No record has calling number
    // 123, so only the heading follows.
    EXPECT_EQ(Joined(m_cli.RunAll("D LDD CG:123")),
              "\r\n\r\nCD/CG/SCD/SCG/USER FILTERs automatically apply 'E:CTIR' filter." + heading);
    EXPECT_EQ(Joined(m_cli.RunAll("D LDD E:CTIR CG:123")), heading);
    // SES:7 drops the session-12 call record.
    EXPECT_EQ(Joined(m_cli.RunAll("D LDD SES:7")).find(callRx), std::string::npos);

    struct Case {
        const char* line;
        const char* output;
    };
    const Case cases[] = {
        {"D LDD SES:1,2,3,4,5,6,7,8,9,10,11", "\r\n\r\nTOO MANY VALUEs IN THE 'SES' LIST (MAX 10 VALUEs)\r\n"},
        {"D LDD RES:Ip-1,Ip-2,Ip-3,Ip-4,Ip-5,Ip-6,Ip-7,Ip-8,Ip-9,Ip-10,Ip-11",
         "\r\n\r\nTOO MANY VALUEs IN THE 'RES' LIST (MAX 10 VALUEs)\r\n"},
        {"D LDD ID:0", "\r\n\r\nINVALID VALUE 'ID:0'\r\n"},
        {"D LDD SES:x", "\r\n\r\nBAD VALUE 'SES:x'\r\n"},
        {"D LDD RES:Zz-1", "\r\n\r\nBAD VALUE 'RES:Zz-1'\r\n"},
        {"D LDD E:XYZ", "\r\n\r\nBAD VALUE 'E:XYZ'\r\n"},
        {"D LDD 29/02/97", "\r\n\r\nBAD VALUE '29/02/97'\r\n"},
        {"D LDD CD:", "\r\n\r\nBAD LENGTH 'CD:'\r\n"},
        {"D LDD CD:1*2", "\r\n\r\nINVALID VALUE 'CD:1*2'\r\n"},
        {"D LDD FOO", "\r\n\r\nBAD PARAMETER 'FOO'\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_cli.Run(c.line).output, c.output) << c.line;
        EXPECT_FALSE(m_cli.session.dbgLogOpen) << c.line;
    }
    // Ten values in a list are accepted. The listing waits at the more prompt, so the displays are
    // closed before the next command.
    EXPECT_EQ(m_cli.Run("D LDD RES:Ip-1,Ip-2,Ip-3,Ip-4,Ip-5,Ip-6,Ip-7,Ip-8,Ip-9,Ip-10").result,
              CLI_RESULT_MORE_OUTPUT);
    m_cli.session.CloseLogDisplays();
    // Valid date, time and keyword tokens come before CtiP-1, which is the one refused.
    EXPECT_EQ(m_cli.Run("D LDD 29/02/96 12:30 RXTX NW CtiP-1").output, "\r\n\r\nBAD PARAMETER 'CtiP-1'\r\n");
}

// A starting date and time past the end of the seconds count (07/02/2116
// 06:28:15) is refused as a date that does not exist, by every listing that
// takes one; up to the end the records, all earlier, are passed over.
TEST_F(LogCommands, StartPastTheSecondsCountIsRefused)
{
    m_dir.Write("ZVK.LOG", logtest::SysLogOf({RecordLine(1)}));
    logtest::Bytes data = logtest::Record({});
    data.push_back(0);
    const logtest::Bytes file = logtest::LogFile(data);
    m_dir.Write("ZVK.DBG", std::string(file.begin(), file.end()));
    struct Case {
        const char* arguments;
        const char* refused;  // the token named, null when taken
    };
    const Case cases[] = {
        {"06/02/2116", nullptr},
        {"07/02/2116", nullptr},
        {"07/02/2116 06:28:15", nullptr},
        {"06:28:16 07/02/2116", "06:28:16"},
        {"07/02/2116 23:59:59", "23:59:59"},
        {"08/02/2116", "08/02/2116"},
        {"08/02/2116 00:00", "08/02/2116"},
        {"01/03/2116", "01/03/2116"},
        {"01/01/2200", "01/01/2200"},
        {"31/12/9999", "31/12/9999"},
    };
    // Every command is tried with every date, so all three listings must take and refuse the same
    // tokens.
    for (const char* command : {"D L ", "D LDD ", "D LDDE "}) {
        for (const Case& c : cases) {
            const std::string line = std::string(command) + c.arguments;
            const std::string output = Joined(m_cli.RunAll(line));
            if (c.refused) {
                EXPECT_EQ(output, "\r\n\r\nBAD VALUE '" + std::string(c.refused) + "'\r\n") << line;
            } else {
                // A taken date lists nothing, since the records are all from 2023, before any of
                // these dates.
                EXPECT_EQ(output.find("BAD VALUE"), std::string::npos) << line;
                EXPECT_EQ(output.find("EVENT 01"), std::string::npos) << line;
                EXPECT_EQ(output.find("070323"), std::string::npos) << line;
            }
            // Both open flags are checked for every command, refused or not.
            EXPECT_FALSE(m_cli.session.sysLogOpen) << line;
            EXPECT_FALSE(m_cli.session.dbgLogOpen) << line;
        }
    }
}

TEST(LogDisplay, RowWrapsDetailsInPiecesOf38)
{
    char buffer[1024];
    cTextStream out;
    out.Bind(buffer, sizeof buffer);
    const std::string head(50, 'H');
    const std::string details(80, 'd');
    LogFormatRow(out, head.c_str(), 50, details.c_str(), 80, false);
    const std::string pad(51, ' ');
    // The details start after the 50-character head and one blank, and are cut into 38-character
    // lines. Each following line is indented 51 blanks, so 80 characters give 38, 38 and 4.
    EXPECT_EQ(std::string(out.Finish()), head + " " + std::string(38, 'd') + "\r\n" + pad + std::string(38, 'd') +
                                             "\r\n" + pad + "dddd\r\n");
    out.Clear();
    // With the last argument true, the 5-character head is padded with 46 blanks to column 51
    // before the details.
    LogFormatRow(out, "short", 5, "one two three", 13, true);
    EXPECT_EQ(std::string(out.Finish()), "short" + std::string(46, ' ') + "one two three\r\n");
    out.Clear();
    const std::string words = std::string(30, 'a') + " " + std::string(30, 'b');
    LogFormatRow(out, head.c_str(), 60, words.c_str(), static_cast<uint32_t>(words.size()), false);
    // The break falls at the blank between the words, so the 30 a's and the blank fill the first
    // line and the b's go on the next.
    EXPECT_EQ(std::string(out.Finish()), head + " " + std::string(30, 'a') + " \r\n" + pad + std::string(30, 'b') + "\r\n");
}

TEST(LogDisplay, CallFilterFollowsTheMatchedCall)
{
    cLogDisplayState state;
    state.Reset();
    // Called numbers starting with 06, with call following switched on.
    std::snprintf(state.cdList, sizeof state.cdList, "06*");
    state.callFilter = 1;
    const auto head = [](const char* port, int session, const char* event) {
        char text[64];
        std::snprintf(text, sizeof text, "070323 090507 %-10s %5d   34 %-14s", port, session, event);
        return std::string(text);
    };
    struct Step {
        std::string head;
        const char* details;
        bool shown;
    };
    // Before any match nothing is shown. CallRx with CD:0612 is shown, and so are later events of
    // that call, including a CtiP-6 event with the same session 12, up to and including DiscTx.
    // After that, a non-matching CD, a CallTx, an Ip port and a session-0 CtiCl record are all
    // hidden. CtiSip NumComplete matches on CDO and starts tracking session 13.
    const Step steps[] = {
        {head("CtiP-5", 12, "E-Connect"), "", false},
        {head("CtiP-5", 12, "E-CallRx"), "CD:0612 CG:45", true},
        {head("CtiP-5", 12, "E-Connect"), "", true},
        {head("CtiP-6", 12, "E-DiscTx"), "", true},
        {head("CtiP-5", 12, "E-DiscTx"), "", true},
        {head("CtiP-5", 12, "E-Connect"), "", false},
        {head("CtiP-5", 12, "E-CallRx"), "CD:0712", false},
        {head("CtiP-5", 12, "E-CallTx"), "CD:0612", false},
        {head("Ip-1", 12, "E-CallRx"), "CD:0612", false},
        {head("CtiSip", 13, "E-NumComplete"), "CDO:0699", true},
        {head("CtiCl-3", 0, "E-CallRx"), "CD:0612", false},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(state.MatchCall(s.head.c_str(), static_cast<uint32_t>(s.head.size()), s.details,
                                  static_cast<uint32_t>(std::strlen(s.details))),
                  s.shown)
            << s.head << " " << s.details;
    }
    // Session 13 is tracked under 1606, the CtiSip pseudo number that LogParseResourceList gives
    // below.
    EXPECT_EQ(state.tracked[13], 1606);

    state.Reset();
    // An empty F text matches anything, and the match ignores case. "NEW RUN" passes only when the
    // second argument is true.
    EXPECT_TRUE(state.MatchText("anything", false));
    std::snprintf(state.fText, sizeof state.fText, "call");
    EXPECT_TRUE(state.MatchText("E-CALLRX", false));
    EXPECT_FALSE(state.MatchText("NEW RUN", false));
    EXPECT_TRUE(state.MatchText("NEW RUN", true));
}

TEST(LogDisplay, ListsAndTimeArguments)
{
    cDbgLogFilter::cResEntry entries[10];
    uint8_t count = 0;
    // CtiSip is 612/1606, CtiCl-2 is 602 and Ip-2 is type 721 number 2. A name without a number,
    // such as Ip, gives number 0.
    EXPECT_EQ(LogParseResourceList("CtiSip,CtiP-7,CtiCl-2,Ip-2,Ip", entries, &count), 0);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(entries[0].type, 612);
    EXPECT_EQ(entries[0].number, 1606);
    EXPECT_EQ(entries[1].number, 7);
    EXPECT_EQ(entries[2].number, 602);
    EXPECT_EQ(entries[3].type, 721);
    EXPECT_EQ(entries[3].number, 2);
    EXPECT_EQ(entries[4].number, 0);
    // A CTI service by name, alias or with "-1" is its pseudo port.
    EXPECT_EQ(LogParseResourceList("Sip,CtiSip-1,Sip-1,SLink,CtiSLink-1,Iax,Disa,Vm,CtiSys-1", entries, &count), 0);
    ASSERT_EQ(count, 9);
    const uint16_t pseudo[] = {1606, 1606, 1606, 1601, 1601, 1604, 1605, 0xFFF8, 0};
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(entries[i].type, 612) << i;
        EXPECT_EQ(entries[i].number, pseudo[i]) << i;
    }
    // ALL gives an empty list. A leading '-' is refused with 14 and a null list with 13.
    EXPECT_EQ(LogParseResourceList("ALL", entries, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(LogParseResourceList("-Ip", entries, &count), 14);
    EXPECT_EQ(LogParseResourceList(nullptr, entries, &count), 13);
    uint16_t values[10];
    // Ids run up to 4095, and 4096 is refused with 15. Session 65536 is refused with 14, while "a"
    // returns 0.
    EXPECT_EQ(LogParseIdList("1,4095", values, &count), 0);
    EXPECT_EQ(LogParseIdList("4096", values, &count), 15);
    EXPECT_EQ(LogParseSessionList("65536", values, &count), 14);
    EXPECT_EQ(LogParseSessionList("a", values, &count), 0);

    // A '*' is taken at the start or end of a called number but not in the middle. A subaddress
    // list of 36 characters, or of "**", is refused.
    EXPECT_EQ(cLogDisplayState::CheckCalledList("*123,ie456*"), 0);
    EXPECT_EQ(cLogDisplayState::CheckCalledList("1*2"), 15);
    EXPECT_EQ(cLogDisplayState::CheckSubaddrList(std::string(36, 'a').c_str()), 15);
    EXPECT_EQ(cLogDisplayState::CheckSubaddrList("**"), 15);

    EXPECT_TRUE(CliIsTimeText("12", nullptr, nullptr, nullptr));
    uint32_t h = 0, m = 0, s = 0;
    // 23:59:59 gives 23*3600 + 59*60 + 59 = 86399 seconds. "12" alone is a time, while 12:60 and
    // nine digits are not.
    EXPECT_TRUE(CliIsTimeText("23:59:59", &h, &m, &s));
    EXPECT_EQ(h * 3600 + m * 60 + s, 86399u);
    EXPECT_FALSE(CliIsTimeText("12:60", nullptr, nullptr, nullptr));
    EXPECT_FALSE(CliIsTimeText("123456789", nullptr, nullptr, nullptr));
    // Dates take one or two '/' parts with digits between them. A trailing or doubled '/' is
    // refused, and so is a number without '/'.
    EXPECT_TRUE(CliIsDateText("29/02/97"));
    EXPECT_TRUE(CliIsDateText("1/2"));
    EXPECT_FALSE(CliIsDateText("12"));
    EXPECT_FALSE(CliIsDateText("1/2/"));
    EXPECT_FALSE(CliIsDateText("1//2"));

    cDateTime when{};
    // 42 means the date was parsed, and a two-digit year 99 is read as 1999. 29/02/97 is not a
    // leap day and gives 40, and an empty time gives 38.
    EXPECT_EQ(cLogDisplayState::ParseDate("31/12/99", &when), 42);
    EXPECT_EQ(when.year, 1999u);
    EXPECT_EQ(cLogDisplayState::ParseDate("29/02/96", &when), 42);
    EXPECT_EQ(cLogDisplayState::ParseDate("29/02/97", &when), 40);
    EXPECT_EQ(cLogDisplayState::ParseTime("", &when), 38);
}

}  // namespace
