/*
 * Tests the package writer's helpers and its writing of whole packages. PkgParseVersion and
 * PkgMakeBlockName are checked against tables of inputs and expected results. The fixture tests
 * silence the console and fill the shared entry list through Add, then call PkgWrite and read the
 * package back. They check the file's length and padding, the header and block checksums, and that
 * a failed write leaves no package behind. The entry list is cleared before and after each test so
 * entries cannot carry over from one test to the next.
 */
#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"
#include "exe/fardox/pkg_list.h"
#include "exe/fardox/pkg_writer.h"
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "fardox_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct VersionCase {
    const char* text;
    bool ok;
    uint16_t first, second, third;
};

// A version has at most three numeric parts, split by '.' or '-', and trailing letters are
// ignored. With fewer than three parts the numbers fill the last fields first: "4715.56" gives 0,
// 4715, 56 and "7" gives 0, 7, 0. A part too big for 16 bits wraps, so 70000 - 65536 = 4464. An
// empty text, a text without digits, an eleven-digit part and a six-digit first part all fail.
const VersionCase kVersionCases[] = {
    {"8.11.13", true, 8, 11, 13},  {"4715.56", true, 0, 4715, 56}, {"1-2-3", true, 1, 2, 3},
    {"9.8.7rc", true, 9, 8, 7},    {"7", true, 0, 7, 0},           {"70000", true, 0, 4464, 0},
    {"", false, 0, 0, 0},          {"abc", false, 0, 0, 0},        {"12345678901", false, 0, 0, 0},
    {"123456.1", false, 0, 0, 0},
};

TEST(PkgWriter, ParsesVersionTexts)
{
    for (const VersionCase& c : kVersionCases) {
        // Starting from 1 rather than 0 shows that the parser itself writes the expected zeros.
        uint16_t a = 1, b = 1, d = 1;
        EXPECT_EQ(PkgParseVersion(c.text, a, b, d), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(a, c.first) << c.text;
            EXPECT_EQ(b, c.second) << c.text;
            EXPECT_EQ(d, c.third) << c.text;
        }
    }
}

cPkgListEntry Entry(uint32_t type, const char* path)
{
    cPkgListEntry e;
    e.type = type;
    std::strcpy(e.path, path);
    return e;
}

struct NameCase {
    uint32_t type;
    const char* path;
    const char* prefix;
    std::string file;
    int32_t rc;
    std::string name;
};

// A type 6 path loses its leading separator, and a drive letter in it is a conflict. A type 5 path
// keeps its drive, is uppercased and takes the prefix. A type 1 entry must have an empty path. The
// finished name may hold at most 80 characters.
const NameCase kNameCases[] = {
    {6, "\\CFG", "", "A.BIN", kPkgOk, "CFG\\A.BIN"},
    {6, "\\", "", "A.BIN", kPkgOk, "A.BIN"},
    {6, "WEB\\", "", "a.htm", kPkgOk, "WEB\\a.htm"},
    {6, "C:\\CFG", "", "A.BIN", kPkgPathConflict, ""},
    // '/' separates like '\'.
    {6, "/CFG", "", "a.bin", kPkgOk, "CFG\\a.bin"},
    {6, "/", "", "a.bin", kPkgOk, "a.bin"},
    {6, "/CFG/SUB/", "", "a.bin", kPkgOk, "CFG\\SUB\\a.bin"},
    {6, "C:/CFG", "", "a.bin", kPkgPathConflict, ""},
    {5, "C:\\DIR", "", "a.bin", kPkgOk, "C:\\DIR\\a.bin"},
    {5, "c:\\dir", "sub\\", "a.bin", kPkgOk, "C:\\DIR\\SUB\\a.bin"},
    {1, "", "", "a.bin", kPkgOk, "a.bin"},
    {1, "\\X", "", "a.bin", kPkgPathConflict, ""},
    {1, "", "", std::string(80, 'n'), kPkgOk, std::string(80, 'n')},
    {1, "", "", std::string(81, 'n'), kPkgAborted, ""},
    // The left-out leading '\' of a type 6 path still counts.
    {6, "\\AB", "", std::string(76, 'n'), kPkgOk, "AB\\" + std::string(76, 'n')},
    {6, "\\AB", "", std::string(77, 'n'), kPkgAborted, ""},
};

TEST(PkgWriter, BuildsBlockNames)
{
    for (const NameCase& c : kNameCases) {
        char out[kPkgBlockNameMax + 1] = {};
        cPkgListEntry e = Entry(c.type, c.path);
        EXPECT_EQ(PkgMakeBlockName(e, c.prefix, c.file.c_str(), out), c.rc) << c.path << " " << c.file;
        if (c.rc == kPkgOk) {
            EXPECT_EQ(std::string(out), c.name);
        }
    }
}

class PkgWriterFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Console output goes to /dev/null so the writer's messages do not clutter the test
        // output.
        m_null = std::fopen("/dev/null", "w");
        PkgSetConsole(m_null, nullptr);
        PkgListEntries().clear();
    }
    void TearDown() override
    {
        PkgSetConsole(nullptr, nullptr);
        std::fclose(m_null);
        PkgListEntries().clear();
    }
    void Add(uint32_t type, const char* name, uint8_t recur = 0)
    {
        cPkgListEntry e = Entry(type, "");
        std::strcpy(e.name, name);
        e.recur = recur;
        PkgListEntries().push_back(e);
    }
    FILE* m_null = nullptr;
    cScratchDir m_dir;
};

TEST_F(PkgWriterFiles, NoFillWhenTheLengthIsAMultipleOf1024)
{
    // The content length is set so that the package's fixed overhead plus the data comes to
    // exactly 1024 bytes, leaving nothing to pad.
    WriteFileBytes("A.BIN", std::string(1024 - 74 - 102, 'a'));
    Add(1, "A.BIN");
    ASSERT_EQ(PkgWrite("T.PKG"), kPkgOk);
    EXPECT_EQ(ReadFileBytes("T.PKG").size(), 1024u);
    // PkgWrite consumes the entry list.
    EXPECT_TRUE(PkgListEntries().empty());
}

TEST_F(PkgWriterFiles, RecursiveEntryWithoutMatchesStillWrites)
{
    mkdir("d", 0777);
    mkdir("d/s", 0777);
    WriteFileBytes("A.BIN", "x");
    Add(1, "A.BIN");
    // A recursive entry whose pattern matches nothing in d or d/s is not an error.
    Add(6, "d/*.none", 1);
    ASSERT_EQ(PkgWrite("T.PKG"), kPkgOk);
    EXPECT_EQ(ReadFileBytes("T.PKG").size(), 1024u);
}

// Each block's data checksum and the package's are those of the bytes as
// they lie in the file, for a file read whole and one read in pieces.
TEST_F(PkgWriterFiles, ChecksumsCoverTheBytesWritten)
{
    // The large file, at just over 4 MiB, is what the comment above calls the file read in pieces.
    // Its varying byte pattern keeps the checksum from being that of uniform data.
    std::string big(4u * 1024 * 1024 + 3, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 5);
    const std::string small = "small file";
    WriteFileBytes("A.BIN", small);
    WriteFileBytes("B.BIN", big);
    Add(1, "A.BIN");
    Add(1, "B.BIN");
    ASSERT_EQ(PkgWrite("T.PKG"), kPkgOk);
    const std::string pkg = ReadFileBytes("T.PKG");
    cPkgFileHeader header;
    ASSERT_GE(pkg.size(), sizeof header);
    std::memcpy(&header, pkg.data(), sizeof header);
    ASSERT_TRUE(header.IsValid());
    // The data region is two block heads, the 10 bytes of "small file" and the large file.
    const uint32_t dataLength = 2 * kPkgBlockBytes + 10 + static_cast<uint32_t>(big.size());
    EXPECT_EQ(+header.dataLength, dataLength);
    EXPECT_EQ(+header.fileLength, pkg.size());
    EXPECT_EQ(pkg.size() % 1024, 0u);
    EXPECT_EQ(+header.dataFcs, Fcs16Of(pkg.data() + kPkgHeaderBytes, dataLength));
    size_t at = kPkgHeaderBytes;
    // The cast gives both pointers the same type, so the braced list can deduce a single element
    // type.
    for (const std::string* data : {&small, static_cast<const std::string*>(&big)}) {
        cPkgBlockHeader block;
        std::memcpy(&block, pkg.data() + at, sizeof block);
        EXPECT_EQ(+block.dataLength, data->size());
        EXPECT_EQ(+block.blockLength, data->size() + kPkgBlockBytes);
        EXPECT_EQ(pkg.compare(at + kPkgBlockBytes, data->size(), *data), 0);
        EXPECT_EQ(+block.dataFcs, Fcs16Of(data->data(), static_cast<uint32_t>(data->size())));
        at += block.blockLength;
    }
}

// A source that is not a regular file is not found, and never waited on:
// the pipe is held open here so that a reader would not block either.
TEST_F(PkgWriterFiles, SourceThatIsNotARegularFileIsNotFound)
{
    ASSERT_EQ(mkfifo("P.BIN", 0600), 0);
    // With O_RDWR and O_NONBLOCK the FIFO opens without waiting for a peer.
    const int pipe = open("P.BIN", O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    for (const char* source : {"P.BIN", "/dev/null"}) {
        Add(1, source);
        EXPECT_EQ(PkgWrite("T.PKG"), kPkgAborted) << source;
        EXPECT_FALSE(PathExists("T.PKG")) << source;
    }
    close(pipe);
}

TEST_F(PkgWriterFiles, FailureDeletesThePackage)
{
    WriteFileBytes("A.BIN", "x");
    Add(1, "A.BIN");
    Add(1, "NONE.BIN");
    EXPECT_EQ(PkgWrite("T.PKG"), kPkgAborted);
    EXPECT_FALSE(PathExists("T.PKG"));

    // A source name ending in '/' is reported as a configuration format error rather than an
    // abort.
    Add(1, "d/");
    EXPECT_EQ(PkgWrite("T.PKG"), kPkgBadCfgFormat);
    EXPECT_FALSE(PathExists("T.PKG"));

    Add(5, "NONE/*.BIN", 1);
    EXPECT_EQ(PkgWrite("T.PKG"), kPkgAborted);
    EXPECT_FALSE(PathExists("T.PKG"));
}

} // namespace
