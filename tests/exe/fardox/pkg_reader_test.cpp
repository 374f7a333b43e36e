/*
 * Writes a two-file package with PkgWrite, then damages copies of it to check that both the
 * checker and the extractor refuse them with the expected codes. It also tests the version text
 * and the rules that keep extracted files inside the output folder. The damage helpers reseal the
 * FCS-16 checks on the parts they did not mean to break, so each case trips only its own check.
 * Offsets follow the layout seen here: the data part starts at 74, and each block is a 102-byte
 * header followed by its bytes.
 */
#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"
#include "exe/fardox/pkg_list.h"
#include "exe/fardox/pkg_main.h"
#include "exe/fardox/pkg_reader.h"
#include "exe/fardox/pkg_writer.h"
#include "fardox_test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PkgReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Console output goes to /dev/null to keep runs quiet; TearDown detaches it before closing
        // the stream.
        m_null = std::fopen("/dev/null", "w");
        PkgSetConsole(m_null, nullptr);
        // Resets the global settings so no earlier test leaks into this one; overwriteAll matters
        // later, when extracting into "." lands on A.BIN and B.BIN, which already exist.
        PkgSettings() = cPkgSettings();
        PkgSettings().overwriteAll = true;
        // Two files: blocks at 74 (A.BIN, 10 bytes) and 186 (B.BIN, 5 bytes).
        WriteFileBytes("A.BIN", "0123456789");
        WriteFileBytes("B.BIN", "abcde");
        for (const char* name : {"A.BIN", "B.BIN"}) {
            cPkgListEntry e;
            e.type = 1;
            std::strcpy(e.name, name);
            PkgListEntries().push_back(e);
        }
        // ASSERT here keeps the test body from running on a package that failed to build.
        ASSERT_EQ(PkgWrite("T.PKG"), kPkgOk);
        m_pkg = ReadFileBytes("T.PKG");
        mkdir("OUT", 0777);
    }
    void TearDown() override
    {
        PkgSetConsole(nullptr, nullptr);
        std::fclose(m_null);
    }
    FILE* m_null = nullptr;
    // Built with the fixture before SetUp runs, so every file SetUp writes lands in the scratch
    // folder.
    cScratchDir m_dir;
    std::string m_pkg;
};

// Stores v low byte first at offset at; 0x01020304 gives bytes 04 03 02 01.
void PutU32(std::string& s, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>(v >> (8 * i));
}

// Stores fresh checks for the damaged bytes, so that only the wanted test fails.
void SealBlock(std::string& s, size_t at)
{
    Fcs16SealRecord(&s[at], kPkgBlockBytes);
}

void SealHeader(std::string& s)
{
    // Reads the data length at offset 66 and rewrites the data check at bytes 70–71 only when 74
    // plus that length fits in the buffer; the header record is always resealed.
    uint32_t dataLength = 0;
    std::memcpy(&dataLength, &s[66], 4);
    if (74 + uint64_t(dataLength) <= s.size()) {
        uint16_t fcs = Fcs16Of(&s[74], dataLength);
        s[70] = static_cast<char>(fcs);
        s[71] = static_cast<char>(fcs >> 8);
    }
    Fcs16SealRecord(&s[0], kPkgHeaderBytes);
}

struct DamageCase {
    const char* what;
    void (*damage)(std::string&);
    int32_t listCode;
    int32_t extractCode;
};

const DamageCase kDamageCases[] = {
    {"data byte", [](std::string& s) { s[74 + 102 + 3] ^= 1; }, kPkgListBadDataCrc, kPkgListBadDataCrc},
    {"short file", [](std::string& s) { s.resize(73); }, kPkgListBadLength, kPkgExtractBadLength},
    {"longer file", [](std::string& s) { s.push_back(0); }, kPkgListBadLength, kPkgListBadLength},
    {"tag",
     [](std::string& s) {
         s[3] = 'X';
         SealHeader(s);
     },
     kPkgListBadHeader, kPkgListBadHeader},
    {"header check", [](std::string& s) { s[72] ^= 1; }, kPkgListBadHeader, kPkgListBadHeader},
    {"data length past the file",
     [](std::string& s) {
         // 74 + (1024 − 73) = 1025, one byte past the 1024-byte file.
         PutU32(s, 66, 1024 - 73);
         Fcs16SealRecord(&s[0], kPkgHeaderBytes);
     },
     kPkgListBadDataLength, kPkgListBadDataLength},
    {"block header",
     [](std::string& s) {
         // 186 is B.BIN's block, right after A.BIN's 102-byte header and 10 data bytes.
         s[186 + 10] ^= 1;
         SealHeader(s);
     },
     kPkgListBadBlockHdrCrc, kPkgListBadBlockHdrCrc},
    {"block data",
     [](std::string& s) {
         s[186 + 102] ^= 1;
         SealHeader(s);
     },
     kPkgListBadBlockDataCrc, kPkgListBadBlockDataCrc},
    {"block longer than the data part",
     [](std::string& s) {
         // B.BIN's block claims 200 bytes, but the data part ends at 74+219 = 293, only 5 bytes
         // after its header.
         PutU32(s, 186, 200);
         PutU32(s, 186 + 94, 98);
         SealBlock(s, 186);
         SealHeader(s);
     },
     kPkgListBadDataLength, kPkgListBadDataLength},
    {"block length of zero",
     [](std::string& s) {
         PutU32(s, 74, 0);
         SealBlock(s, 74);
         SealHeader(s);
     },
     kPkgListBadDataLength, kPkgListBadDataLength},
    {"data length too short for the blocks",
     [](std::string& s) {
         // A length of 150 ends the data part at 224, inside B.BIN's block header at 186–287.
         PutU32(s, 66, 150);
         SealHeader(s);
     },
     kPkgListBadDataLength, kPkgListBadDataLength},
};

TEST_F(PkgReaderTest, RefusesDamagedPackages)
{
    for (const DamageCase& c : kDamageCases) {
        std::string bad = m_pkg;
        c.damage(bad);
        WriteFileBytes("BAD.PKG", bad);
        cPkgInfo info;
        std::vector<cPkgListRow> rows;
        EXPECT_EQ(PkgReadCheck("BAD.PKG", info, rows), c.listCode) << c.what;
        // Each damaged copy is also extracted, so the extractor cannot skip checks the checker
        // makes.
        EXPECT_EQ(PkgExtractAll("BAD.PKG", "OUT"), c.extractCode) << c.what;
    }
    EXPECT_EQ(PkgExtractAll("NONE.PKG", "OUT"), kPkgExtractOpenFail);
    cPkgInfo info;
    std::vector<cPkgListRow> rows;
    EXPECT_EQ(PkgReadCheck("NONE.PKG", info, rows), kPkgListOpenFail);
}

TEST_F(PkgReaderTest, ReadsSummaryAndRows)
{
    cPkgInfo info;
    std::vector<cPkgListRow> rows;
    ASSERT_EQ(PkgReadCheck("T.PKG", info, rows), kPkgListOk);
    EXPECT_STREQ(info.version, "8.11.13");
    // The file is 1024 bytes even though the header and data end at 293.
    EXPECT_EQ(info.fileLength, 1024u);
    // Two 102-byte block headers plus 10 and 5 data bytes make 219.
    EXPECT_EQ(info.dataLength, 102u * 2 + 15);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[1].name, "B.BIN");
    EXPECT_EQ(rows[1].dataLength, 5u);
}

TEST_F(PkgReaderTest, VersionTextDropsZeroParts)
{
    struct {
        uint16_t a, b, c;
        const char* text;
    } const kCases[] = {{0, 4715, 56, "4715.56"}, {0, 7, 0, "7"}, {1, 0, 0, "1.0.0"}};
    for (const auto& c : kCases) {
        cPkgFileHeader header;
        header.Init();
        header.SetVersion(c.a, c.b, c.c);
        cPkgInfo info;
        PkgVersionText(header, info);
        EXPECT_STREQ(info.version, c.text);
    }
}

struct TargetCase {
    int kind;  // 5 by type (5, 7), 6 relative path, 1 plain
    const char* name;
    const char* target;  // null when the block is skipped
};

// Type-5 names map a drive letter to a folder and default to C when none is given; type-6 names
// must be relative. Names with no folder, ending in a separator, climbing with "..", or passing
// through a link are skipped.
const TargetCase kTargetCases[] = {
    {5, "C:\\CFG\\A.BIN", "OUT/C/CFG/A.BIN"},
    {5, "d:\\X\\Y.BIN", "OUT/d/X/Y.BIN"},
    {5, "\\X\\Y.BIN", "OUT/C/X/Y.BIN"},
    {5, "A.BIN", nullptr},
    {5, "C:\\CFG\\", nullptr},
    {5, ".:.\\A.BIN", nullptr},
    {5, "C:\\..\\..\\A.BIN", nullptr},
    {5, "C:\\LINK\\A.BIN", nullptr},
    {6, "X.BIN", "OUT/X.BIN"},
    {6, "WEB\\SUB\\P.HTM", "OUT/WEB/SUB/P.HTM"},
    {6, "C:\\X.BIN", nullptr},
    {6, "\\X.BIN", nullptr},
    {6, "A\\..\\..\\X.BIN", nullptr},
    {6, "C\\LINK\\X.BIN", nullptr},
    // A file where a folder is wanted is no folder made: its copy then fails.
    {6, "FILE\\X.BIN", "OUT/FILE/X.BIN"},
    {1, "A.BIN", "OUT/A.BIN"},
    {1, "..\\A.BIN", nullptr},
    {1, "/etc/A.BIN", nullptr},
    {1, "C\\LINK", nullptr},
};

TEST_F(PkgReaderTest, TargetsStayInsideTheExtractionDirectory)
{
    mkdir("OUT/C", 0777);
    // OUT/C/LINK resolves back to OUT, yet paths through it are still refused, so any link in a
    // target path is rejected.
    ASSERT_EQ(symlink("..", "OUT/C/LINK"), 0);
    WriteFileBytes("OUT/FILE", "a file");
    for (const TargetCase& c : kTargetCases) {
        std::string target;
        bool made = c.kind == 5   ? PkgTargetDirByType(c.name, "OUT/", target)
                    : c.kind == 6 ? PkgTargetPath(c.name, "OUT/", target)
                                  : PkgTargetPlain(c.name, "OUT/", target);
        EXPECT_EQ(made, c.target != nullptr) << c.name;
        if (made && c.target) {
            EXPECT_EQ(target, c.target) << c.name;
        }
    }
    // PkgTargetPath makes the missing folders as a side effect, not only the target string.
    EXPECT_TRUE(PathExists("OUT/WEB/SUB"));
}

TEST_F(PkgReaderTest, SkippedBlocksDoNotStopTheExtraction)
{
    // A block named with ".." is skipped; the next one is still extracted.
    std::string pkg = m_pkg;
    // Writes 9 bytes, the text plus its terminating zero, over the name field at offset 6 of
    // A.BIN's block, then reseals the block and header.
    std::memcpy(&pkg[74 + 6], "..\\Z.BIN", 9);
    SealBlock(pkg, 74);
    SealHeader(pkg);
    WriteFileBytes("S.PKG", pkg);
    EXPECT_EQ(PkgExtractAll("S.PKG", "OUT"), kPkgExtractOk);
    // Z.BIN would land in the scratch folder, one level above OUT.
    EXPECT_FALSE(PathExists("Z.BIN"));
    EXPECT_EQ(ReadFileBytes("OUT/B.BIN"), "abcde");

    // A block that would land on the package itself is skipped too.
    std::memcpy(&pkg[74 + 6], "S.PKG\0\0\0", 9);
    SealBlock(pkg, 74);
    SealHeader(pkg);
    WriteFileBytes("S.PKG", pkg);
    EXPECT_EQ(PkgExtractAll("S.PKG", "."), kPkgExtractOk);
    EXPECT_EQ(ReadFileBytes("S.PKG"), pkg);
    EXPECT_EQ(ReadFileBytes("B.BIN"), "abcde");
}

} // namespace
