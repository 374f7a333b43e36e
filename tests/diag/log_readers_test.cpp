/*
 * Checks the system log reader, the line time check, the error texts, the exception log reader and
 * the event catalogue against files written in a fresh temporary directory. Each fixture holds a
 * WorkDir member, which is built before SetUp runs, so the Init call and every later open act on
 * the ZVK.LOG or ZVK.XCP written there. System log tests write a whole file with the log_files
 * helpers, open it with a line count, read line by line until the end code 15 and close. Most
 * tests loop over a table of cases and label each failure with its case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "diag/code_texts.h"
#include "diag/log_files.h"
#include "diag/log_readers.h"

namespace {

using logtest::kHeaderSize;
using logtest::kLogSize;
using logtest::RecordLine;

class SysLog : public ::testing::Test {
protected:
    void SetUp() override { LogSysInit(); }

    // Every line the reader gives from an open with the count.
    std::vector<std::string> ReadAll(uint16_t lastLines, int* openResult = nullptr)
    {
        std::vector<std::string> lines;
        int32_t handle = -1;
        int r = LogSysOpen(lastLines, &handle);
        if (openResult)
            *openResult = r;
        // A failed open leaves no handle, so close is skipped and the code is reported only
        // through openResult.
        if (r != 0)
            return lines;
        char buffer[512];
        // length goes in as the buffer size and comes back as the line length, so it is reset
        // before every read.
        uint32_t length = sizeof buffer;
        while ((r = LogSysReadLine(handle, buffer, &length)) == 0) {
            lines.emplace_back(buffer, length);
            length = sizeof buffer;
        }
        // 15 is the code a complete read ends with; any other code fails the test here.
        EXPECT_EQ(r, 15);
        EXPECT_EQ(LogSysClose(handle), 0);
        return lines;
    }

    logtest::WorkDir m_dir;
};

// Line newRunAt carries the text NEW RUN instead of EVENT; -1 puts it on no line.
std::vector<std::string> Lines(int count, int newRunAt = -1)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(RecordLine(i, i == newRunAt ? "NEW RUN" : "EVENT"));
    return lines;
}

TEST_F(SysLog, ClearWritesAnEmptyLog)
{
    ASSERT_EQ(LogSysClear(), 0);
    const std::string file = m_dir.Read("ZVK.LOG");
    ASSERT_EQ(file.size(), kLogSize);
    // The header fields sit at fixed offsets: tag at 3, major version at 10, file size at 20, area
    // size at 31, wrapped flag at 42 and write position at 45; a write position of 89, the header
    // size, marks an empty log, and the whole area stays zero.
    EXPECT_EQ(file.substr(0, kHeaderSize),
              "04 SYSLOG 00001.000 0000051200 0000051111 00 0000000089\r\nMorvek ZVK System log         \r\n");
    EXPECT_EQ(file.find_first_not_of('\0', kHeaderSize), std::string::npos);
    int32_t handle = -1;
    // Opening the cleared, empty log gives 5 and opens nothing.
    EXPECT_EQ(LogSysOpen(kSysLogFromStart, &handle), 5);
    // Nothing stays open: a close finds no display.
    EXPECT_EQ(LogSysClose(handle), 3);
}

TEST_F(SysLog, PositionsOnTheLastLinesOrTheLastRestart)
{
    struct Case {
        int lines;
        int newRunAt;
        uint16_t lastLines;
        size_t firstShown;
    };
    // firstShown is the index of the first line returned. A positive count gives the last lines,
    // or all of them when it exceeds the log (3 of 10 start at 7, 20 of 10 at 0), even with a
    // restart present. A count of 0 starts before the last NEW RUN line: at 7 for a restart at 12,
    // at 1 for one at 5 or 3, and at 0 with no restart; 0xFFFF shows all 20 lines despite the
    // restart.
    const Case cases[] = {
        {20, 12, 0xFFFF, 0}, {10, -1, 3, 7},  {10, -1, 20, 0}, {20, 12, 3, 17},
        {20, 12, 0, 7},      {20, 3, 0, 1},   {20, -1, 0, 0},  {20, 5, 0, 1},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Lines(c.lines, c.newRunAt);
        m_dir.Write("ZVK.LOG", logtest::SysLogOf(lines));
        const std::vector<std::string> shown = ReadAll(c.lastLines);
        // The expected lines are the tail of the written lines from firstShown.
        const std::vector<std::string> want(lines.begin() + static_cast<long>(c.firstShown), lines.end());
        EXPECT_EQ(shown, want) << c.lines << " lines, run at " << c.newRunAt << ", count " << c.lastLines;
    }
}

TEST_F(SysLog, WrappedLogStartsAfterTheWritePosition)
{
    // The area holds, from its start: the end of a line cut by the wrap
    // point ("WRAPPED 03\r\n" continues the one at the end of the file),
    // two new lines, then (at the write position) the rest of an old line
    // and old lines up to the end.
    const std::string cross = RecordLine(3, "WRAPPED");
    // RecordLine(3, "WRAPPED") is 41 bytes; its last 21 bytes start the area and its first 20 end
    // it, so this line crosses the wrap point.
    const std::string head = cross.substr(20);
    const std::string newer = RecordLine(4) + RecordLine(5);
    const std::string fragment = "ment of an overwritten line\r\n";
    std::string area = head + newer + fragment;
    // Worked: writePos = 89 + 21 + 78 = 188, the file offset where fragment begins.
    const size_t writePos = kHeaderSize + head.size() + newer.size();
    std::string old = RecordLine(1) + RecordLine(2);
    const size_t areaSize = kLogSize - kHeaderSize;
    // old is 78 bytes, so oldAt = 51111 - 78 - 20 = 51013; the filler ends with a newline at
    // 51012, and the reader resumes at the first line start after the write position, which is
    // RecordLine(1).
    const size_t oldAt = areaSize - old.size() - 20;
    area.resize(oldAt - 1, 'x');
    area += '\n';
    area += old + cross.substr(0, 20);
    ASSERT_EQ(area.size(), areaSize);
    m_dir.Write("ZVK.LOG", logtest::SysLog(area, true, writePos));
    const std::vector<std::string> want{RecordLine(1), RecordLine(2), cross, RecordLine(4), RecordLine(5)};
    // From the start the reader gives the old lines first, joins cross across the end of the file,
    // then the newer lines.
    EXPECT_EQ(ReadAll(kSysLogFromStart), want);
    // A count of 2 gives the two newest lines, those just before the write position.
    EXPECT_EQ(ReadAll(2), (std::vector<std::string>{RecordLine(4), RecordLine(5)}));
}

TEST_F(SysLog, LongLinesAreCutAtTheBuffer)
{
    // 21 + 400 + 2 = 423 bytes, far longer than any buffer used here.
    const std::string longLine = "^07/03/2023 09:00:00 " + std::string(400, 'L') + "\r\n";
    m_dir.Write("ZVK.LOG", logtest::SysLogOf({longLine, RecordLine(1)}));
    int32_t handle = -1;
    ASSERT_EQ(LogSysOpen(kSysLogFromStart, &handle), 0);
    char buffer[200];
    std::memset(buffer, 0x55, sizeof buffer);
    // With 158 the reader returns 156 bytes of text and a newline (length 157), then writes a NUL
    // at index 157 and nothing past it, as the untouched 0x55 at 158 shows.
    uint32_t length = 158;
    EXPECT_EQ(LogSysReadLine(handle, buffer, &length), 0);
    EXPECT_EQ(length, 157u);
    EXPECT_EQ(std::string(buffer, length), longLine.substr(0, 156) + "\n");
    EXPECT_EQ(buffer[157], '\0');
    EXPECT_EQ(buffer[158], 0x55);
    length = 157;
    // 157 is refused with 18; the next read with 158 returns RecordLine(1) whole, so nothing of
    // the cut line's remainder is shown.
    EXPECT_EQ(LogSysReadLine(handle, buffer, &length), 18);
    length = 158;
    EXPECT_EQ(LogSysReadLine(handle, buffer, &length), 0);
    EXPECT_EQ(std::string(buffer, length), RecordLine(1));
    // A handle other than the open one gives 4.
    EXPECT_EQ(LogSysReadLine(handle + 1, buffer, &length), 4);
    EXPECT_EQ(LogSysClose(handle), 0);
}

TEST_F(SysLog, RefusesBadFiles)
{
    int result = -1;
    // With no file written, open gives 25 and LogSysLastError reports 2.
    ReadAll(kSysLogFromStart, &result);
    EXPECT_EQ(result, 25);
    EXPECT_EQ(LogSysLastError(), 2);

    const std::string good = logtest::SysLogOf(Lines(3));
    struct Case {
        std::string file;
        int result;
    };
    std::string badTag = good;
    // Offsets within the header line: tag at 3, file size at 20, write position at 45; 51201 is
    // one past the file size.
    badTag.replace(3, 6, "DBGLOG");
    std::string badSize = good;
    badSize.replace(20, 10, "0000051201");
    std::string badPos = good;
    badPos.replace(45, 10, "0000051201");
    // Expected codes: a file one byte short gives 7, a wrong tag or a bad file size or write
    // position gives 8, and major version 2 gives 9.
    const Case cases[] = {
        {good.substr(0, kLogSize - 1), 7},
        {badTag, 8},
        {logtest::SysLog("", false, 200, 2), 9},
        {badSize, 8},
        {badPos, 8},
    };
    for (const Case& c : cases) {
        m_dir.Write("ZVK.LOG", c.file);
        ReadAll(kSysLogFromStart, &result);
        EXPECT_EQ(result, c.result);
        // Closing handle 0 gives 3, the same code as after the cleared log's open, where nothing
        // was left open.
        EXPECT_EQ(LogSysClose(0), 3) << "a failed open leaves the log closed";
    }
    int32_t handle = 0;
    // A null handle pointer gives 4; with no log open, ReadLine gives 3.
    EXPECT_EQ(LogSysOpen(1, nullptr), 4);
    EXPECT_EQ(LogSysReadLine(handle, nullptr, nullptr), 3);
}

// The header's ten-digit numbers are read whole: a value that equals the true
// one modulo 2^32 is a damaged header, not a good one.
TEST_F(SysLog, HeaderNumbersAreReadWhole)
{
    const std::vector<std::string> lines = Lines(3);
    const std::string linear = logtest::SysLogOf(lines);
    // end is 89 + 3 * 39 = 206, the write position of the linear file.
    const size_t end = linear.find('\0', kHeaderSize);
    // A wrapped log of the same lines: the write position at their end, the
    // area behind it filled up to the end of the file with one old line.
    std::string area;
    for (const std::string& l : lines)
        area += l;
    const std::string old = RecordLine(9, "OLD");
    // The filler is 51111 - 117 - 37 - 1 = 50956 bytes, so the newline and the 37-byte old line
    // end exactly at the file's end, and the wrapped reader shows old before the three lines.
    area += std::string(kLogSize - kHeaderSize - area.size() - old.size() - 1, 'x') + "\n" + old;
    const std::string wrapped = logtest::SysLog(area, true, end);
    const std::vector<std::string> wrappedLines{old, lines[0], lines[1], lines[2]};

    // file is taken by value, so each case gets its own changed copy of the base file.
    auto field = [](std::string file, size_t at, const std::string& text) { return file.replace(at, text.size(), text); };
    auto pos = [](uint64_t value) {
        char text[16];
        // Ten zero-padded digits; 51200 + 2^32 = 4295018496 still fits the field, so only reading
        // it whole tells it from 51200.
        std::snprintf(text, sizeof text, "%010llu", static_cast<unsigned long long>(value));
        return std::string(text);
    };
    const uint64_t k2p31 = uint64_t(1) << 31, k2p32 = uint64_t(1) << 32;
    struct Case {
        const char* what;
        std::string file;
        int result;
        std::vector<std::string> shown;
    };
    // A value off by 2^32 or 2^31 must not pass as the true one; 2^32 - 1 and ten nines are
    // refused too, a write position of 89 is an empty log (5), and major 65537, which is 1 modulo
    // 2^16, gives the bad-version code 9.
    const Case cases[] = {
        {"true values", linear, 0, lines},
        {"true values, wrapped", wrapped, 0, wrappedLines},
        {"empty", field(linear, 45, pos(kHeaderSize)), 5, {}},
        {"file size + 2^32", field(linear, 20, pos(kLogSize + k2p32)), 8, {}},
        {"file size + 2^31", field(linear, 20, pos(kLogSize + k2p31)), 8, {}},
        {"file size 2^32 - 1", field(linear, 20, "4294967295"), 8, {}},
        {"file size ten nines", field(linear, 20, "9999999999"), 8, {}},
        {"area size + 2^32", field(linear, 31, pos(kLogSize - kHeaderSize + k2p32)), 8, {}},
        {"area size + 2^31", field(linear, 31, pos(kLogSize - kHeaderSize + k2p31)), 8, {}},
        {"empty write position + 2^32", field(linear, 45, pos(kHeaderSize + k2p32)), 8, {}},
        {"write position + 2^32", field(linear, 45, pos(end + k2p32)), 8, {}},
        {"write position + 2^32, wrapped", field(wrapped, 45, pos(end + k2p32)), 8, {}},
        {"write position + 2^31, wrapped", field(wrapped, 45, pos(end + k2p31)), 8, {}},
        {"write position 2^32 - 1", field(linear, 45, "4294967295"), 8, {}},
        {"version 65537.000", field(linear, 10, "65537"), 9, {}},
    };
    for (const Case& c : cases) {
        m_dir.Write("ZVK.LOG", c.file);
        int result = -1;
        EXPECT_EQ(ReadAll(kSysLogFromStart, &result), c.shown) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
    }
}

TEST(SysLogLine, TimeTest)
{
    // from holds 09:05 with zero seconds; the fields not set stay zero from the value
    // initialisation.
    cDateTime from{};
    from.day = 7;
    from.month = 3;
    from.year = 2023;
    from.hour = 9;
    from.minute = 5;
    // A line at the same time counts as after (0); one second earlier gives 24; a cut line or one
    // with other separators gives 16; a null line gives 23.
    EXPECT_EQ(LogSysLineAfter("^07/03/2023 09:05:00 [00055] X\r\n", &from), 0);
    EXPECT_EQ(LogSysLineAfter("^07/03/2023 09:04:59 [00055] X\r\n", &from), 24);
    EXPECT_EQ(LogSysLineAfter("^07/03/2023 09:05:00", &from), 16);
    EXPECT_EQ(LogSysLineAfter("^07-03-2023 09:05:00 [00055] X\r\n", &from), 16);
    EXPECT_EQ(LogSysLineAfter(nullptr, &from), 23);
    const cDateTime none{};
    // A zeroed cDateTime accepts a line whose hour is padded with a space instead of a zero.
    EXPECT_EQ(LogSysLineAfter("^01/01/1980  0:00:00 [00055] X\r\n", &none), 0);
}

TEST(SysLogLine, ErrorTexts)
{
    EXPECT_STREQ(LogSysErrorText(0), "Successful operation.");
    EXPECT_STREQ(LogSysErrorText(16), "Invalid System Log record format.");
    EXPECT_STREQ(LogSysErrorText(25), "System log file not found.");
    // Codes past each table give its fallback text: 26 for the system log, 21 for the exception
    // log.
    EXPECT_STREQ(LogSysErrorText(26), "Unknown error code.");
    EXPECT_STREQ(LogXcpErrorText(20), "Exception Log file not found.");
    EXPECT_STREQ(LogXcpErrorText(21), "Unknown error.");
}

class XcpLog : public ::testing::Test {
protected:
    void SetUp() override { LogXcpInit(); }
    logtest::WorkDir m_dir;
};

TEST_F(XcpLog, ReadsUsedRecordsFromTheSecondByte)
{
    int32_t handle = -1;
    // Before any file exists open gives 20; the cleared file, all 51200 bytes 0x1A, opens with 6,
    // and a file one byte short with 18.
    EXPECT_EQ(LogXcpOpen(&handle), 20);
    ASSERT_EQ(LogXcpClear(), 0);
    EXPECT_TRUE(m_dir.Read("ZVK.XCP") == std::string(kLogSize, '\x1A'));
    EXPECT_EQ(LogXcpOpen(&handle), 6);

    std::string file;
    for (char c : {'A', 'B', 'C'})
        file += std::string(30, c) + "\r\n";
    file.resize(kLogSize, '\x1A');
    m_dir.Write("ZVK.XCP", file.substr(0, kLogSize - 1));
    EXPECT_EQ(LogXcpOpen(&handle), 18);
    m_dir.Write("ZVK.XCP", file);
    ASSERT_EQ(LogXcpOpen(&handle), 0);
    int32_t second = -1;
    // While one handle is open a second open gives 5.
    EXPECT_EQ(LogXcpOpen(&second), 5);

    uint8_t buffer[96] = {};
    uint32_t count = 3;
    // A buffer of 64 bytes gives 18, and a wrong handle 19.
    EXPECT_EQ(LogXcpRead(handle, buffer, 64, &count), 18);
    EXPECT_EQ(LogXcpRead(handle + 1, buffer, sizeof buffer, &count), 19);
    // The data starts at the file's second byte: the three 32-byte records fill bytes 0 to 95, so
    // bytes 1 to 96 end with the first 0x1A filler at buffer[95].
    EXPECT_EQ(LogXcpRead(handle, buffer, sizeof buffer, &count), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 96), file.substr(1, 96));
    EXPECT_EQ(buffer[95], 0x1A);
    count = 3;
    // Past the data the read gives 7 and sets count to 0; count is set to 3 first so the test sees
    // it overwritten.
    EXPECT_EQ(LogXcpRead(handle, buffer, sizeof buffer, &count), 7);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(LogXcpClose(handle), 0);
    // A second close of the same handle gives 3.
    EXPECT_EQ(LogXcpClose(handle), 3);
}

TEST(SysLogEvents, Catalogue)
{
    int rows = 0;
    for (int32_t n = 1; n <= 680; ++n) {
        const bool present = LogCatSeverity(n) >= 0;
        rows += present;
        // A number is present exactly when its severity is non-negative, its class non-zero and
        // its description non-null; 646 of 1 to 680 are, and 262 is one of the gaps.
        EXPECT_EQ(present, LogCatClass(n) != 0) << n;
        EXPECT_EQ(present, LogCatDescription(n) != nullptr) << n;
    }
    EXPECT_EQ(rows, 646);
    EXPECT_EQ(LogCatSeverity(0), -1);
    EXPECT_EQ(LogCatSeverity(681), -1);
    EXPECT_EQ(LogCatClass(262), 0);
    EXPECT_EQ(LogCatDescription(262), nullptr);

    struct Row {
        int32_t number, severity, cls;
        const char* description;
    };
    const Row cases[] = {
        {1, 6, 1, "Initialisation message printed on LCD only."},
        {2, 6, 1, "INIT 02 ...     "},
        {20, 4, 2, "System Log event's fifo overflow: event has been lost."},
        {141, 4, 4, "IPRTR routing table overflow state."},
        {170, 4, 4, "W: \\USR\\PUB DIR CREATE ERR:%d"},
        {206, 3, 4, "E: %s INIT ERROR"},
        {674, 4, 4, "TRFA reached a DISK FULL situation while updating a file."},
        {680, 4, 4, "W: PURGE ALL ERROR [%d], %s '%s'"},
    };
    for (const Row& r : cases) {
        EXPECT_EQ(LogCatSeverity(r.number), r.severity) << r.number;
        EXPECT_EQ(LogCatClass(r.number), r.cls) << r.number;
        EXPECT_STREQ(LogCatDescription(r.number), r.description) << r.number;
    }
    // Only 0 to 7 have names; 8 and -1 give Unknown.
    EXPECT_STREQ(LogSeverityName(0), "EMERGENCY");
    EXPECT_STREQ(LogSeverityName(7), "DEBUG");
    EXPECT_STREQ(LogSeverityName(8), "Unknown");
    EXPECT_STREQ(LogSeverityName(-1), "Unknown");
}

}  // namespace
