// TRACE DISPLAY over trace files built here: the checks of the file, the
// rows of raw and compressed blocks, the filters and the F: copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "common/crypto/compress.h"
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "exe/config/con_state.h"

namespace {

// Command output is two CRLFs, the message and one CRLF; tests compare whole outputs through this
// wrapper.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

// Writes x low byte first at offset at; nothing is appended, so the vector must already be large
// enough.
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x)
{
    v[at] = static_cast<uint8_t>(x);
    v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x)
{
    // The same little-endian order over four bytes.
    for (int i = 0; i < 4; ++i)
        v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// One event: head and stored data.
std::vector<uint8_t> Event(uint32_t time, uint8_t command, uint16_t port, uint16_t lsn, uint16_t full,
                           uint16_t stored, uint8_t rc = 0, uint8_t type = 0)
{
    // The head is 25 bytes: time at 2, port at 6, lsn at 8, command at 14, type at 15, rc at 16,
    // full length at 17 and stored length at 23, followed by the stored data bytes.
    std::vector<uint8_t> e(25 + stored, 0);
    Put32(e, 2, time);
    Put16(e, 6, port);
    Put16(e, 8, lsn);
    e[14] = command;
    e[15] = type;
    e[16] = rc;
    // full is the length the row's Lengt column shows; when it exceeds stored, the row ends with
    // "..." after the stored bytes, as for the 200/60 event in kRows.
    Put16(e, 17, full);
    Put16(e, 23, stored);
    for (uint16_t i = 0; i < stored; ++i)
        e[25 + i] = static_cast<uint8_t>('A' + i % 4);
    return e;
}

// One block of the trace area: its bytes before compression, whether to compress them, and the
// sequence number written in its head.
struct Block {
    std::vector<uint8_t> data;
    bool compressed;
    uint16_t sequence;
};

// A whole trace file; blocks are numbered from 1 unless told.
std::vector<uint8_t> TraceFile(const std::vector<Block>& blocks, uint16_t maxBlock, uint32_t minor = 0,
                               uint32_t major = 10)
{
    cTrcFileHeader h;
    h.Init();
    h.header.SetVersion(major, minor);
    h.header.SetRevision(1);
    h.header.SetDescription("Morvek ZVK trace              ", 30);
    h.header.SetFcs();
    uint8_t* rec = h.record.data;
    rec[0] = 13, rec[1] = 12, rec[2] = 0xEA, rec[3] = 0x07, rec[4] = 3;  // 13/12/2026 03:00:00
    rec[7] = 13, rec[8] = 12, rec[9] = 0xEA, rec[10] = 0x07, rec[11] = 4;
    // rec[22] is 60, the same count the heading shows as its buffer content size.
    rec[22] = 60;
    for (int i = 0; i < 50; ++i)
        rec[24 + 2 * i] = rec[25 + 2 * i] = 0xFE;
    // Fifty 16-bit port slots start at rec[24]; all hold 0xFEFE except the first, port 7, which
    // the display shows after "PO:".
    rec[24] = 7, rec[25] = 0;
    // The text at rec[147] appears after the port in the display.
    std::memcpy(rec + 147, "ISDN-1", 6);
    rec[124] = 13, rec[125] = 12, rec[126] = 0xEA, rec[127] = 0x07, rec[128] = 3;
    rec[135 + 1] = 1;
    // The record check is computed once every byte is set; the file then starts with the raw bytes
    // of the whole header.
    h.record.SetFcs();
    std::vector<uint8_t> file(sizeof h);
    std::memcpy(file.data(), &h, sizeof h);
    uint32_t area = 0;
    for (const Block& b : blocks) {
        std::vector<uint8_t> stored = b.data;
        if (b.compressed) {
            // The buffer is sized to the compression bound, then shrunk to the length the
            // compressor returns.
            stored.assign(CmpCompressBound(static_cast<uint32_t>(b.data.size())), 0);
            uint32_t length = static_cast<uint32_t>(stored.size());
            EXPECT_EQ(CmpInit(), kCmpOk);
            EXPECT_EQ(CmpCompress(b.data.data(), static_cast<uint32_t>(b.data.size()), stored.data(), &length),
                      kCmpOk);
            stored.resize(length);
        }
        std::vector<uint8_t> head(6);
        // Bit 15 of the sequence word marks a raw block and stays clear for a compressed one; the
        // 6-byte head also holds the stored length and the FCS of the stored bytes.
        Put16(head, 0, static_cast<uint16_t>(b.sequence | (b.compressed ? 0 : 0x8000)));
        Put16(head, 2, static_cast<uint16_t>(stored.size()));
        Put16(head, 4, Fcs16Of(stored.data(), static_cast<uint32_t>(stored.size())));
        file.insert(file.end(), head.begin(), head.end());
        file.insert(file.end(), stored.begin(), stored.end());
        // area sums heads and stored bytes; it is written at offset 8 of the trailer.
        area += static_cast<uint32_t>(6 + stored.size());
    }
    std::vector<uint8_t> trailer(16, 0);
    // The 16-byte trailer holds the maximum block length, the block count and the area size, and
    // is sealed over all 16 bytes.
    Put16(trailer, 0, maxBlock);
    Put16(trailer, 2, static_cast<uint16_t>(blocks.size()));
    Put32(trailer, 8, area);
    Fcs16SealRecord(trailer.data(), 16);
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class TraceDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp fills in the XXXXXX; if it fails, ASSERT_NE ends SetUp.
        char pattern[] = "/tmp/zvktrace.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        old = std::filesystem::current_path();
        // Commands name files relative to the working directory, so test files and any F: output
        // land in the temporary directory.
        std::filesystem::current_path(dir);
    }
    void TearDown() override
    {
        // The old directory is restored before the removal.
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
    static std::string Slurp(const char* name)
    {
        std::ifstream in(name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const char* name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string Run(const std::string& line)
    {
        std::string text;
        // One command line may give several passes; their outputs are joined in order.
        for (const CliPass& pass : driver.RunAll(line))
            text += pass.output;
        return text;
    }
    // Two blocks: a compressed one and a raw one, an event split across them.
    static std::vector<uint8_t> SampleFile()
    {
        const auto send = Event(1000, 20, 7, 0x1E, 10, 10);
        const auto listen = Event(1500, 17, 7, 0x1E, 0, 0);
        // send is 35 bytes, listen 25 and split 85 (25 + 60); the first 40 bytes of split end the
        // 100-byte compressed first block and its other 45 start the raw second block, yet kRows
        // shows the split event as one row.
        const auto split = Event(2000, 21, 7, 0x1F, 200, 60);
        const auto last = Event(2500, 20, 8, 0x1E, 3, 3, 0, 1);
        std::vector<uint8_t> first = Join({send, listen, std::vector<uint8_t>(split.begin(), split.begin() + 40)});
        std::vector<uint8_t> second = Join({std::vector<uint8_t>(split.begin() + 40, split.end()), last});
        return TraceFile({{first, true, 1}, {second, false, 2}}, 256);
    }

    std::string dir;
    std::filesystem::path old;
    CliDriver driver{CLI_SUPER};
};

const std::string kHeading = "Time(ms)   Cm Rc Po    Lsn  In Lengt | Buffer content (  60 bytes)\r\n" +
                             std::string(79, '-') + "\r\n";
// Data wraps at 13 bytes per line, 13 * 4 + 8 = 60 stored bytes; the listen event of SampleFile
// has no row with the default filters.
const std::string kRows =
    "      1000 SD 00     7 001E 00    10 | 41 42 43 44 41 42 43 44 41 42\r\n"
    "      2000 RV 00     7 001F 00   200 | 41 42 43 44 41 42 43 44 41 42 43 44 41\r\n"
    "                                     | 42 43 44 41 42 43 44 41 42 43 44 41 42\r\n"
    "                                     | 43 44 41 42 43 44 41 42 43 44 41 42 43\r\n"
    "                                     | 44 41 42 43 44 41 42 43 44 41 42 43 44\r\n"
    "                                     | 41 42 43 44 41 42 43 44...\r\n"
    "      2500 SD 00     8 001E 01     3 | 41 42 43\r\n";

TEST_F(TraceDisplay, RefusedFiles)
{
    // 1000 zero bytes give BAD FORMAT; minor version 1, and major 10 + 2^16, give BAD VERSION.
    Write("x.trc", std::vector<uint8_t>(1000, 0));
    Write("v101.trc", TraceFile({}, 256, 1));
    Write("v65546.trc", TraceFile({}, 256, 0, 65546)); // 10 + 2^16
    // Blocks numbered 1 and 3: the first block's row is shown, then the listing ends with BAD
    // FORMAT at the gap.
    Write("skip.trc", TraceFile({{Event(1, 20, 7, 1, 1, 1), false, 1}, {Event(2, 20, 7, 1, 1, 1), false, 3}}, 256));
    EXPECT_EQ(Run("TRACE DISPLAY nofile"), Framed("TRACE FILE 'nofile' NOT FOUND"));
    EXPECT_EQ(Run("TRACE DISPLAY x.trc"), Framed("TRACE FILE 'x.trc' BAD FORMAT"));
    EXPECT_EQ(Run("TRACE DISPLAY v101.trc"), Framed("TRACE FILE 'v101.trc' BAD VERSION"));
    EXPECT_EQ(Run("TRACE DISPLAY v65546.trc"), Framed("TRACE FILE 'v65546.trc' BAD VERSION"));
    EXPECT_EQ(Run("TRACE DISPLAY"), Framed("PARAMETER EXPECTED "));
    const std::string skip = Run("TRACE DISPLAY skip.trc");
    EXPECT_NE(skip.find("         1 SD 00     7 0001 00     1 | 41\r\n"), std::string::npos) << skip;
    const std::string bad = Framed("TRACE FILE 'skip.trc' BAD FORMAT");
    ASSERT_GT(skip.size(), bad.size());
    EXPECT_EQ(skip.substr(skip.size() - bad.size()), bad) << skip;
}

TEST_F(TraceDisplay, RowsOfRawAndCompressedBlocks)
{
    Write("t.trc", SampleFile());
    const std::string shown = Run("TRACE DISPLAY t.trc");
    const std::string start = "\r\n\r\nMorvek ZVK Trace Version: 10.00\r\n\r\nPO:     7   ISDN-1 ";
    EXPECT_EQ(shown.substr(0, start.size()), start) << shown;
    EXPECT_NE(shown.find("Start     : 13/12/2026  03:00:00 (UTC+01:00)\r\n"), std::string::npos) << shown;
    // The heading follows a blank line, and the rows close the output.
    EXPECT_NE(shown.find("\r\n" + kHeading + kRows), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - kRows.size()), kRows);
}

TEST_F(TraceDisplay, Filters)
{
    Write("t.trc", SampleFile());
    struct Case {
        const char* args;
        const char* firstRowTime;  // null: no row
        int rows;
    };
    // Port 8, lsn 1F or not 1E, type CHK or not DATA, command RV or not SD each leave one event;
    // ST:1500 leaves the events at 2000 and 2500, SE:1 only the one at 1000, and TYPE:ALL all
    // three.
    const Case cases[] = {
        {"PO:8", "      2500", 1},   {"LSN:1F", "      2000", 1}, {"LSN:-1E", "      2000", 1},
        {"TYPE:CHK", "      2500", 1}, {"TYPE:-DATA", "      2500", 1}, {"CMD:RV", "      2000", 1},
        {"CMD:-SD", "      2000", 1}, {"ST:1500", "      2000", 2}, {"SE:1", "      1000", 1},
        {"TYPE:ALL", "      1000", 3},
    };
    for (const Case& c : cases) {
        const std::string shown = Run(std::string("TRACE DISPLAY t.trc ") + c.args);
        const size_t at = shown.find(kHeading);
        ASSERT_NE(at, std::string::npos) << c.args << shown;
        const std::string rows = shown.substr(at + kHeading.size());
        int count = 0;
        // Event rows have a non-space before " | " and continuation rows have spaces there, so
        // only events are counted.
        for (size_t p = 0; (p = rows.find(" | ", p)) != std::string::npos; ++p)
            count += rows[p - 1] != ' ' ? 1 : 0;
        EXPECT_EQ(rows.substr(0, 10), c.firstRowTime) << c.args;
        EXPECT_EQ(count, c.rows) << c.args << rows;
    }
    // ST and SE together are refused, naming the second; eleven CMD values exceed the limit of
    // ten; a 16-character F: name is refused by its length.
    EXPECT_EQ(Run("TRACE DISPLAY t.trc ST:1 SE:2"), Framed("CONFLICTING VALUE 'SE:2'"));
    EXPECT_EQ(Run("TRACE DISPLAY t.trc CMD:SD,RV,CL,LI,HG,CN,DG,ST,MT,DB,TS"),
              Framed("TOO MANY VALUEs IN THE 'CMD:SD,RV,CL,LI,HG,CN,DG,ST,MT,DB,TS' LIST (MAX 10 VALUEs)"));
    EXPECT_EQ(Run("TRACE DISPLAY t.trc CMD:-ALL"), Framed("INVALID VALUE 'CMD:-ALL'"));
    EXPECT_EQ(Run("TRACE DISPLAY t.trc LSN:FFFE"), Framed("BAD VALUE 'LSN:FFFE'"));
    EXPECT_EQ(Run("TRACE DISPLAY t.trc F:abcdefghijklmnop"), Framed("BAD LENGTH 'F:abcdefghijklmnop'"));
    EXPECT_EQ(Run("TRACE DISPLAY t.trc XX:1"), Framed("UNKNOWN PARAMETER 'XX:1'"));
}

TEST_F(TraceDisplay, OutputFileGetsTheListing)
{
    Write("t.trc", SampleFile());
    // With F: the screen gets only COMMAND EXECUTED, and the listing goes to the file.
    EXPECT_EQ(Run("TRACE DISPLAY t.trc F:out.txt"), Framed("COMMAND EXECUTED "));
    std::ifstream in("out.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string start = "\r\n\r\nMorvek ZVK Trace Version: 10.00\r\n";
    EXPECT_EQ(text.str().substr(0, start.size()), start);
    EXPECT_NE(text.str().find("\r\n" + kHeading + kRows), std::string::npos) << text.str();
}

// F: never empties the trace being read nor a file the session holds, by
// any name; nothing is created then.
TEST_F(TraceDisplay, OutputFileIsNoFileInUse)
{
    const std::vector<uint8_t> trace = SampleFile();
    Write("t.trc", trace);
    // u.trc is a hard link, a second name for the same file as t.trc.
    std::filesystem::create_hard_link("t.trc", "u.trc");
    Write("DAVODIR.CFG", {1, 2, 3});
    ConCopyText(ConCfgFileName, sizeof(ConCfgFileName), "DAVODIR.CFG");
    // Each name must be refused: the trace itself, its link, the configuration file, the same name
    // in lower case, and the backup name.
    for (const char* name : {"t.trc", "u.trc", "DAVODIR.CFG", "davodir.cfg", "DAVODIR.BCK"}) {
        // The backup name is set again before every run.
        ConCopyText(ConBackupFileName, sizeof(ConBackupFileName), "DAVODIR.BCK");
        EXPECT_EQ(Run(std::string("TRACE DISPLAY t.trc F:") + name),
                  Framed(std::string("ERROR CREATING FILE '") + name + "'"));
    }
    // Both names are global values that later tests would see, so they are emptied here.
    ConCfgFileName[0] = ConBackupFileName[0] = '\0';
    // The trace and the configuration file keep their bytes, and the lower-case and backup names
    // were never created.
    EXPECT_EQ(Slurp("t.trc"), std::string(trace.begin(), trace.end()));
    EXPECT_EQ(Slurp("DAVODIR.CFG"), std::string("\1\2\3"));
    EXPECT_FALSE(std::filesystem::exists("davodir.cfg"));
    EXPECT_FALSE(std::filesystem::exists("DAVODIR.BCK"));
}

TEST_F(TraceDisplay, HelpAmongTheFilters)
{
    Write("t.trc", SampleFile());
    const std::string help = "\r\n\r\nTRACE DISPLAY filename [par:val]   Display trace of sent and received data\r\n";
    // "?" is matched as a prefix like the other keywords.
    const std::string whole = Run("TRACE DISPLAY t.trc ?X");
    // The whole help follows the usage line, the F: row included.
    EXPECT_EQ(whole.substr(0, help.size()), help) << whole;
    EXPECT_NE(whole.find("\r\nF:         Output file"), std::string::npos) << whole;
    const std::string ascii = "ASCII      Display data ASCII value, when printable,                <Optional>\r\n"
                              "           by default Hexadecimal value are displayed\r\n";
    // With a name after "?", the help ends with that parameter's row alone; ST:1 before "?" does
    // not stop the help.
    const std::string one = Run("TRACE DISPLAY t.trc ST:1 ? ASCII");
    ASSERT_GT(one.size(), ascii.size());
    EXPECT_EQ(one.substr(0, help.size()), help) << one;
    EXPECT_EQ(one.substr(one.size() - ascii.size()), ascii) << one;
    EXPECT_EQ(one.find("FERTS"), std::string::npos) << one;
}

TEST_F(TraceDisplay, NoMaximumBlockLength)
{
    // Header and heading come first; the block is refused when it is read.
    Write("none.trc", TraceFile({}, 0));
    // A maximum block length of 0: with no blocks the output ends at the heading; with one block
    // the heading is followed directly by BAD FORMAT, with no row.
    Write("one.trc", TraceFile({{Event(1, 20, 7, 1, 1, 1), false, 1}}, 0));
    const std::string start = "\r\n\r\nMorvek ZVK Trace Version: 10.00\r\n";
    const std::string empty = Run("TRACE DISPLAY none.trc");
    EXPECT_EQ(empty.substr(0, start.size()), start) << empty;
    EXPECT_EQ(empty.substr(empty.size() - kHeading.size()), kHeading) << empty;
    const std::string one = Run("TRACE DISPLAY one.trc");
    const std::string bad = Framed("TRACE FILE 'one.trc' BAD FORMAT");
    EXPECT_EQ(one.substr(0, start.size()), start) << one;
    ASSERT_GT(one.size(), bad.size() + kHeading.size());
    EXPECT_EQ(one.substr(one.size() - bad.size() - kHeading.size()), kHeading + bad) << one;
}

TEST_F(TraceDisplay, EventLargerThanTheBufferIsABadFormat)
{
    // The head claims 500 stored bytes; the event buffer holds 200.
    auto event = Event(1, 20, 7, 1, 500, 5);
    // Event wrote only 5 data bytes, so the block holds 30 bytes while its head claims 25 + 500.
    Put16(event, 23, 500);
    // A second block of 100 zero bytes follows with a maximum of 100, and the output must still
    // end with BAD FORMAT.
    Write("big.trc", TraceFile({{event, false, 1}, {std::vector<uint8_t>(100, 0), false, 2}}, 100));
    const std::string shown = Run("TRACE DISPLAY big.trc");
    const std::string bad = Framed("TRACE FILE 'big.trc' BAD FORMAT");
    ASSERT_GT(shown.size(), bad.size());
    EXPECT_EQ(shown.substr(shown.size() - bad.size()), bad) << shown;
}

}  // namespace
