/*
 * Drives the debug log reader on files built in a temporary directory: LogDbgOpen checks a file
 * and gives a handle, LogDbgReadNext returns one formatted record per call, optionally through a
 * cDbgLogFilter, and LogDbgClose frees the handle. Only one handle can be open at a time, and a
 * later open gets the next number. Refusals come back as numeric codes, which LogDbgErrorText
 * turns into text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "diag/dbg_log.h"
#include "diag/log_files.h"

namespace {

using logtest::Bytes;
using logtest::LogFile;
using logtest::Record;
using logtest::RecordSpec;

class DbgLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogDbgInit();
        char dir[] = "/tmp/dbglogXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        // Each test writes its file to ZVK.DBG in its own new directory.
        m_path = m_dir + "/ZVK.DBG";
    }
    void TearDown() override
    {
        // The file goes first because rmdir only removes an empty directory.
        std::remove(m_path.c_str());
        rmdir(m_dir.c_str());
    }
    void Write(const Bytes& file)
    {
        FILE* f = std::fopen(m_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    int Open(int32_t* handle)
    {
        *handle = -1;
        return LogDbgOpen(m_path.c_str(), handle);
    }
    int ReadNext(int32_t handle, const cDbgLogFilter* filter = nullptr)
    {
        char text[512];
        char details[512];
        uint32_t textLength = sizeof text;
        uint32_t detailsLength = sizeof details;
        int r = LogDbgReadNext(handle, filter, text, &textLength, details, &detailsLength);
        // The returned lengths are used only on success; any other result empties head and details
        // so stale buffer text is never compared.
        m_head.assign(text, r == 0 ? textLength : 0);
        m_details.assign(details, r == 0 ? detailsLength : 0);
        return r;
    }

    std::string m_dir;
    std::string m_path;
    std::string m_head;
    std::string m_details;
};

TEST_F(DbgLog, ReadsTheRecordsOfACheckedFile)
{
    Bytes data = Record({});
    // The zero byte after the last record ends the data.
    data.push_back(0);
    Write(LogFile(data));
    // SetUp already called LogDbgInit, and the second call returns 1.
    EXPECT_EQ(LogDbgInit(), 1);
    int32_t handle = -1;
    ASSERT_EQ(Open(&handle), 0);
    EXPECT_EQ(ReadNext(handle), 0);
    // The head line has a fixed width of 50 characters, padded with blanks after the event name.
    EXPECT_EQ(m_head, "070323 090507 CtiP-5        12   34 E-CallRx      ");
    EXPECT_EQ(m_head.size(), 50u);
    // Past the last record every read returns 21, and a second close of the same handle is refused
    // with 3.
    EXPECT_EQ(ReadNext(handle), 21);
    EXPECT_EQ(ReadNext(handle), 21);
    EXPECT_EQ(LogDbgClose(handle), 0);
    EXPECT_EQ(LogDbgClose(handle), 3);
}

TEST_F(DbgLog, RefusedFiles)
{
    Bytes good = Record({});
    good.push_back(0);
    Bytes flipped = LogFile(good);
    // One bit of a data byte is flipped, so open refuses the file with 12 and no read is tried.
    flipped[66 + 3] ^= 0x01;
    Bytes shortRecord = Record({});
    // With its first byte set to 17, the record still passes open but the read refuses it with 22.
    shortRecord[0] = 17;
    shortRecord.push_back(0);
    Bytes badHeader = LogFile(good);
    badHeader[30] ^= 0x20;
    Bytes cut = LogFile(good);
    // Dropping the last byte leaves less data than the file states.
    cut.pop_back();

    struct Case {
        const char* name;
        Bytes file;
        int open;
        int read;
    };
    const Case cases[] = {
        {"flipped data byte", flipped, 12, 0},
        {"record length 17", LogFile(shortRecord), 0, 22},
        {"empty log", LogFile(Bytes{0, 1, 2}), 6, 0},
        {"no data", LogFile(Bytes{}), 14, 0},
        {"version", LogFile(good, 3), 11, 0},
        {"version 65538, 2 + 2^16", LogFile(good, 65538), 11, 0},
        {"two-digit field", LogFile(good, 2, 1), 9, 0},
        {"header", badHeader, 10, 0},
        {"data shorter than its length", cut, 14, 0},
    };
    for (const Case& c : cases) {
        Write(c.file);
        int32_t handle = -1;
        EXPECT_EQ(Open(&handle), c.open) << c.name;
        // A read is tried only on files that opened, and each such handle is closed so the next
        // case can open.
        if (c.open == 0) {
            EXPECT_EQ(ReadNext(handle), c.read) << c.name;
            EXPECT_EQ(LogDbgClose(handle), 0);
        }
    }
    // A null path is refused with 20 and a missing file with 7, which also leaves LogDbgLastError
    // non-zero.
    EXPECT_EQ(LogDbgOpen(nullptr, nullptr), 20);
    EXPECT_EQ(LogDbgOpen((m_dir + "/missing").c_str(), nullptr), 7);
    EXPECT_NE(LogDbgLastError(), 0);
}

TEST_F(DbgLog, DataOfWholePiecesAndAReadOnlyFile)
{
    Bytes data = Record({});
    // Zero bytes pad the data to 1024 after the one record, which read as the end of data; the
    // read-only file still opens, so open needs no write access.
    data.resize(1024, 0);
    Write(LogFile(data));
    chmod(m_path.c_str(), 0444);
    int32_t handle = -1;
    ASSERT_EQ(Open(&handle), 0);
    EXPECT_EQ(ReadNext(handle), 0);
    EXPECT_EQ(ReadNext(handle), 21);
    EXPECT_EQ(LogDbgClose(handle), 0);
}

TEST_F(DbgLog, OneDisplayAtATime)
{
    Bytes data = Record({});
    data.push_back(0);
    Write(LogFile(data));
    int32_t first = -1;
    ASSERT_EQ(Open(&first), 0);
    int32_t second = -1;
    // While the first handle is open a second open is refused with 5, and a handle never given out
    // is refused with 4 for both read and close.
    EXPECT_EQ(Open(&second), 5);
    EXPECT_EQ(ReadNext(first + 1), 4);
    EXPECT_EQ(LogDbgClose(first + 1), 4);
    EXPECT_EQ(ReadNext(first), 0);
    EXPECT_EQ(LogDbgClose(first), 0);
    // A closed handle reads as 3, and the next open gets the number after the previous one.
    EXPECT_EQ(ReadNext(first), 3);
    ASSERT_EQ(Open(&second), 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(LogDbgClose(second), 0);
}

TEST_F(DbgLog, FilterSkipsRecords)
{
    Bytes data;
    // One default record and three of type 641, differing in session (7, 7, 8) and event (0x0001,
    // 0x0126, 0x0126).
    for (RecordSpec r : {RecordSpec{}, RecordSpec{.type = 641, .number = 1, .session = 7, .event = 0x0001, .data = {}},
                         RecordSpec{.type = 641, .number = 1, .session = 7, .event = 0x0126, .data = {}},
                         RecordSpec{.type = 641, .number = 1, .session = 8, .event = 0x0126, .data = {}}}) {
        Bytes b = Record(r);
        data.insert(data.end(), b.begin(), b.end());
    }
    data.push_back(0);
    Write(LogFile(data));

    struct Case {
        const char* name;
        cDbgLogFilter filter;
        int reads;  // records that pass
    };
    // Each filter copies an earlier one and changes one criterion: open is Reset, active switches
    // filtering on, and the others add a resource, class mask, session list, call id or start
    // time.
    cDbgLogFilter open{};
    open.Reset();
    cDbgLogFilter active = open;
    active.active = 1;
    cDbgLogFilter ip7 = active;
    ip7.hasResources = 1;
    ip7.resources[0] = {721, 7};
    cDbgLogFilter anyIp = ip7;
    // Number 0 in a resource matches every record of type 721, so anyIp passes 2 where ip7 passes
    // 1.
    anyIp.resources[0] = {721, 0};
    cDbgLogFilter port5 = active;
    port5.hasResources = 1;
    // The port resource sits in slot 3, so slots after the first are checked too.
    port5.resources[3] = {612, 5};
    cDbgLogFilter ctir = active;
    ctir.classMask = 0x0800;
    cDbgLogFilter session8 = active;
    session8.sessionCount = 2;
    session8.sessions[0] = 8;
    // A record passes if its session is any of the listed ones; 8 is in one record and 99 in none.
    session8.sessions[1] = 99;
    cDbgLogFilter call35 = active;
    call35.idCount = 1;
    call35.ids[0] = 35;
    cDbgLogFilter later = active;
    later.from = {0, 0, 0, 0, 8, 3, 2023};
    const Case cases[] = {
        {"not active", open, 4}, {"active", active, 3},        {"Ip-7", ip7, 1},     {"Ip", anyIp, 2},
        {"CtiP-5", port5, 1},    {"class", ctir, 1},           {"session", session8, 1}, {"call id", call35, 0},
        {"date", later, 0},
    };
    for (const Case& c : cases) {
        int32_t handle = -1;
        ASSERT_EQ(Open(&handle), 0);
        int reads = 0;
        // Reads until the first non-zero result, counting only records that pass; each case closes
        // its handle so the next can open.
        while (ReadNext(handle, &c.filter) == 0)
            ++reads;
        EXPECT_EQ(reads, c.reads) << c.name;
        EXPECT_EQ(LogDbgClose(handle), 0);
    }
}

TEST(DbgLogTexts, ErrorTexts)
{
    EXPECT_STREQ(LogDbgErrorText(0), "Successful operation.");
    EXPECT_STREQ(LogDbgErrorText(11), "Invalid Debug Log file version (requested v.2.0).");
    EXPECT_STREQ(LogDbgErrorText(27), "Error closing destination file.");
    // 28 has no text of its own and gets the general unknown-code text.
    EXPECT_STREQ(LogDbgErrorText(28), "Unknown error code.");
}

}  // namespace
