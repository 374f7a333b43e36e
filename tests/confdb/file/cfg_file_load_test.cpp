// Verifying and loading configuration files: damaged headers, sections and
// chunks, block records of every kind the walk meets, and table pieces.
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "confdb/file/cfg_file_fixture.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/load/cfg_file_ops.h"

namespace {

class LoadTest : public StoreTest {
protected:
    TempDir dir;
    std::string path = dir.File("DAVODIR.CFG");

    // The rows of a whole small table, row 3 marked.
    static Bytes SmallTableRows() {
        Bytes rows(64 * 15, 0);
        rows[3 * 15] = 1;
        rows[3 * 15 + 1] = 0x34;
        return rows;
    }
    static Bytes SmallTablePiece() { return TablePiece(kSmallTable, 0, 63, 15, 64, SmallTableRows()); }

    CfgFileError LoadFile(const Bytes& file) {
        WriteBytes(path, file);
        return CfgFileLoad(path.c_str());
    }
};

// ---- Verification ----

struct VerifyCase {
    const char* name;
    void (*spoil)(Bytes& file);
    CfgFileError expected;
};

const VerifyCase kVerifyCases[] = {
    {"78 bytes", [](Bytes& f) { f.resize(78); }, CFGFILE_BAD_LENGTH},
    {"one byte more than the header says", [](Bytes& f) { f.push_back(0); }, CFGFILE_BAD_LENGTH},
    {"header bit flipped", [](Bytes& f) { f[30] ^= 0x10; }, CFGFILE_BAD_STRUCTURE},
    {"other tag", [](Bytes& f) { f[3] = 'X'; ResealHeader(f); }, CFGFILE_BAD_STRUCTURE},
    {"version 8.10", [](Bytes& f) { f[18] = '0'; ResealHeader(f); }, CFGFILE_BAD_VERSION},
    {"version 9.11", [](Bytes& f) { f[14] = '9'; ResealHeader(f); }, CFGFILE_BAD_VERSION},
    {"version 65544.11, 8 + 2^16", [](Bytes& f) { std::memcpy(&f[10], "65544", 5); ResealHeader(f); }, CFGFILE_BAD_VERSION},
    {"revision 02", [](Bytes& f) { f[21] = '2'; ResealHeader(f); }, CFGFILE_BAD_STRUCTURE},
    {"sections past the end", [](Bytes& f) { PutU32(f, 71, U32At(f, 71) + 2000); }, CFGFILE_BAD_STRUCTURE},
    {"section 1 byte flipped", [](Bytes& f) { f[79 + 8] ^= 1; }, CFGFILE_BAD_CRC},
    {"section 2 byte flipped", [](Bytes& f) { f[79 + U32At(f, 59) + 8] ^= 1; }, CFGFILE_BAD_CRC},
    {"section 2 moved", [](Bytes& f) { PutU32(f, 71, U32At(f, 71) - 1); }, CFGFILE_BAD_CRC},
};

TEST_F(LoadTest, VerifyRefusesEachDamageWithItsCode) {
    const Bytes good = BuildFile({{SmallTablePiece()}}, {{TablePiece(kBigTable, 0, 39, 15, 40, Bytes(40 * 15, 0))}});
    WriteBytes(path, good);
    ASSERT_EQ(CfgFileVerify(path.c_str(), 8, 11), CFGFILE_SUCCESS);
    for (const VerifyCase& c : kVerifyCases) {
        SCOPED_TRACE(c.name);
        Bytes file = good;
        c.spoil(file);
        WriteBytes(path, file);
        EXPECT_EQ(CfgFileVerify(path.c_str(), 8, 11), c.expected);
        EXPECT_EQ(CfgFileLoad(path.c_str()), c.expected);
        EXPECT_FALSE(TabExists(kSmallTable));
    }
}

TEST_F(LoadTest, MissingFileGivesOpenErrorWithItsErrno) {
    CfgFileLock();
    EXPECT_EQ(CfgFileLoadLocked(path.c_str()), CFGFILE_BUSY);
    CfgFileUnlock();
    EXPECT_EQ(CfgFileLoadLocked(path.c_str()), CFGFILE_OPEN);
    EXPECT_EQ(CfgGetLastFileErrno(), ENOENT);
    EXPECT_STREQ(CfgFileErrorText(CFGFILE_OPEN), "File not found or error opening configuration file.");
    EXPECT_STREQ(CfgFileErrorText(36), "Converted configuration validation failure.");
    EXPECT_STREQ(CfgFileErrorText(37), "Unknown error code.");
}

// A file that only reading is allowed on loads.
TEST_F(LoadTest, ReadOnlyFileLoads) {
    WriteBytes(path, BuildFile({{SmallTablePiece()}}));
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    // The super-user may write any file: take another user's rights meanwhile.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(seteuid(65534), 0);
    }
    const CfgFileError verified = CfgFileVerify(path.c_str(), 8, 11);
    const CfgFileError loaded = CfgFileLoad(path.c_str());
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    EXPECT_EQ(verified, CFGFILE_SUCCESS);
    EXPECT_EQ(loaded, CFGFILE_SUCCESS);
    EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x34));
}

// The chunks a scan expanded serve the load of the same file only: a file
// written over between the scan and the load is read anew, and nothing is
// kept once the keeper is gone.
TEST_F(LoadTest, KeptChunksServeOnlyTheFileTheyCameFrom) {
    Bytes otherRows = SmallTableRows();
    otherRows[3 * 15 + 1] = 0x56;
    const Bytes first = BuildFile({{SmallTablePiece()}});
    const Bytes second = BuildFile({{TablePiece(kSmallTable, 0, 63, 15, 64, otherRows)}});
    const auto reset = [] {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    };
    cCfgFileHeaderEx header;
    std::memcpy(header.Bytes(), first.data(), kCfgHeaderSize);
    {
        const cCfgKeptChunks kept;
        WriteBytes(path, first);
        CfgFileScan(path.c_str(), CfgScanPurpose::StartUp);
        EXPECT_TRUE(CfgFileKeptMatches(path.c_str(), header));
        WriteBytes(path, second);
        reset();
        ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
        EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x56));

        WriteBytes(path, first);
        CfgFileScan(path.c_str(), CfgScanPurpose::StartUp);
        reset();
        ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
        EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x34));
        EXPECT_FALSE(CfgFileKeptMatches(dir.File("OTHER.CFG").c_str(), header));
    }
    EXPECT_FALSE(CfgFileKeptMatches(path.c_str(), header));
    // Without a keeper a scan keeps nothing.
    CfgFileScan(path.c_str(), CfgScanPurpose::StartUp);
    EXPECT_FALSE(CfgFileKeptMatches(path.c_str(), header));
}

// More chunks than one piece of the kept memory holds, empty ones among
// them (the first one too): the walk gives each back whole, in the order
// they were kept; a failed walk keeps nothing.
TEST_F(LoadTest, KeptChunksComeBackWholeAndInOrder) {
    WriteBytes(path, BuildFile({{SmallTablePiece()}}));
    cCfgFileHeaderEx header;
    const Bytes file = ReadBytes(path);
    std::memcpy(header.Bytes(), file.data(), kCfgHeaderSize);
    const cCfgKeptChunks kept;
    std::vector<Bytes> chunks;
    for (uint32_t i = 0; i < 300; ++i) {
        Bytes chunk(i % 50 == 0 ? 0 : i % 7 == 0 ? kCfgChunkBufferSize : 1 + (i * 7919) % kCfgChunkBufferSize);
        for (size_t b = 0; b < chunk.size(); ++b) chunk[b] = static_cast<uint8_t>(i + b * 31);
        chunks.push_back(chunk);
    }
    CfgFileKeptBegin(path.c_str(), header);
    for (const Bytes& chunk : chunks) CfgFileKeptAdd(chunk.data(), static_cast<uint32_t>(chunk.size()));
    CfgFileKeptEnd(true);
    size_t seen = 0;
    int result = -1;
    ASSERT_TRUE(CfgFileWalkKept(path.c_str(), header, [&](const uint8_t* data, uint32_t length) {
        EXPECT_EQ(Bytes(data, data + length), chunks[seen]) << seen;
        ++seen;
        return CFGFILE_SUCCESS;
    }, &result));
    EXPECT_EQ(seen, chunks.size());
    EXPECT_EQ(result, CFGFILE_SUCCESS);

    CfgFileKeptBegin(path.c_str(), header);
    CfgFileKeptAdd(chunks[0].data(), static_cast<uint32_t>(chunks[0].size()));
    CfgFileKeptEnd(false);
    EXPECT_FALSE(CfgFileKeptMatches(path.c_str(), header));
}

// ---- Chunks ----

struct ChunkCase {
    const char* name;
    ChunkPlan chunk;
    CfgFileError expected;
};

TEST_F(LoadTest, ChunkHeadsAreChecked) {
    const Bytes records = SmallTablePiece();
    const ChunkCase cases[] = {
        {"compressed", {records}, CFGFILE_SUCCESS},
        {"raw", {records, true}, CFGFILE_SUCCESS},
        {"numbered 2 where 1 is expected", {records, false, 2}, CFGFILE_BAD_STRUCTURE},
        {"payload length 32769", {records, true, -1, 32769}, CFGFILE_BAD_STRUCTURE},
        {"payload FCS wrong", {records, false, -1, -1, true}, CFGFILE_BAD_STRUCTURE},
    };
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.name);
        CfgResetContainers();
        EXPECT_EQ(LoadFile(BuildFile({c.chunk})), c.expected);
        if (c.expected == CFGFILE_SUCCESS) {
            EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x34));
        }
    }

    // A payload marked compressed that does not expand.
    Bytes file = BuildFile({{NoiseBytes(300, 3), true}});
    PutU16(file, 79, 1);
    PutU16(file, 63, Fcs16Of(file.data() + 79, U32At(file, 59)));
    ResealHeader(file);
    EXPECT_EQ(LoadFile(file), CFGFILE_UCL_ERROR);
}

// A chunk may hold no data, at the start of a section or anywhere else: it
// loads as nothing, read from the file or from the chunks its scan kept.
TEST_F(LoadTest, EmptyChunksLoadAsNothing) {
    const Bytes records = SmallTablePiece();
    const ChunkPlan empty{{}, true};
    struct Case {
        const char* name;
        std::vector<ChunkPlan> section1, section2;
    };
    const Case cases[] = {
        {"first of section 1", {empty, {records}}, {}},
        {"between two chunks", {{Record(kGeneralBlock, {})}, empty, {records}}, {}},
        {"last of section 1", {{records}, empty}, {}},
        {"alone in section 2", {{records}}, {empty}},
        {"first of section 2", {{records}}, {empty, {Record(kGeneralBlock, {})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, BuildFile(c.section1, c.section2));
        for (bool scanned : {false, true}) {
            CfgResetContainers();
            const cCfgKeptChunks kept;
            if (scanned) {
                // The scan keeps the chunks, then finds the mandatory blocks missing.
                EXPECT_EQ(CfgFileScan(path.c_str(), CfgScanPurpose::StartUp), CFGFILE_MANDATORY_MISSING);
                const Bytes file = ReadBytes(path);
                cCfgFileHeaderEx header;
                std::memcpy(header.Bytes(), file.data(), kCfgHeaderSize);
                EXPECT_TRUE(CfgFileKeptMatches(path.c_str(), header));
            }
            EXPECT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
            EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x34));
        }
    }
}

// A compressed chunk may expand to 37126 bytes, not one more; a raw one
// holds at most 32768 (its length field). Both load at their limits, read
// from the file or kept by a scan.
TEST_F(LoadTest, ChunkDataLoadsUpToItsLimits) {
    auto skipped = [](size_t bytes) { return Record(4177, Bytes(bytes - 4, 0)); };
    struct Case {
        const char* name;
        ChunkPlan chunk;
        CfgFileError expected;
    };
    const Case cases[] = {
        {"compressed, 37126 bytes", {skipped(kCfgChunkBufferSize)}, CFGFILE_SUCCESS},
        {"compressed, 37127 bytes", {skipped(kCfgChunkBufferSize + 1)}, CFGFILE_UCL_ERROR},
        {"raw, 32768 bytes", {skipped(kCfgBlockBufferSize), true}, CFGFILE_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, BuildFile({{SmallTablePiece()}, c.chunk}));
        for (bool scanned : {false, true}) {
            CfgResetContainers();
            const cCfgKeptChunks kept;
            if (scanned) {
                const int scan = CfgFileScan(path.c_str(), CfgScanPurpose::StartUp);
                EXPECT_EQ(scan, c.expected == CFGFILE_SUCCESS ? CFGFILE_MANDATORY_MISSING : c.expected);
            }
            EXPECT_EQ(CfgFileLoad(path.c_str()), c.expected);
        }
    }
}

// A section is its chunks, as many as its count says, filling its length:
// a chunk left out of the count, or counted and missing, makes the file's
// structure bad for the load and for the scan before a reload.
TEST_F(LoadTest, SectionsHoldExactlyTheirChunks) {
    const Bytes records = SmallTablePiece();
    struct Case {
        const char* name;
        uint16_t count1, count2;  // the chunk counts the header gives
        CfgFileError expected;
    };
    const Case cases[] = {
        {"counts as written", 2, 1, CFGFILE_SUCCESS},
        {"section 1 one chunk short", 1, 1, CFGFILE_BAD_STRUCTURE},
        {"section 1 one chunk more", 3, 1, CFGFILE_BAD_STRUCTURE},
        {"section 1 without chunks", 0, 1, CFGFILE_BAD_STRUCTURE},
        {"section 2 one chunk short", 2, 0, CFGFILE_BAD_STRUCTURE},
        {"section 2 one chunk more", 2, 2, CFGFILE_BAD_STRUCTURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = BuildFile({{Record(kGeneralBlock, {})}, {records}}, {{Record(kGeneralBlock, {})}});
        PutU16(file, 67, c.count1);
        PutU16(file, 77, c.count2);
        ResealHeader(file);
        CfgResetContainers();
        EXPECT_EQ(LoadFile(file), c.expected);
        const int scanned = CfgFileScan(path.c_str(), CfgScanPurpose::StartUp);
        EXPECT_EQ(scanned, c.expected == CFGFILE_SUCCESS ? CFGFILE_MANDATORY_MISSING : c.expected);
    }
    // An empty section has no chunks.
    Bytes file = BuildFile({{records}});
    PutU16(file, 77, 1);
    CfgResetContainers();
    EXPECT_EQ(LoadFile(file), CFGFILE_BAD_STRUCTURE);
}

// ---- Block records ----

struct RecordCase {
    const char* name;
    Bytes record;
    CfgFileError expected;
    int failedId;
    const char* console;
};

TEST_F(LoadTest, BlockWalkSkipsWarnsOrStops) {
    const RecordCase cases[] = {
        {"unknown id", Record(3, Bytes(6, 0)), CFGFILE_SUCCESS, 0, "\r\nWARNING: UNKNOWN-BLOCK (0003) NOT LOADED.\r\n"},
        {"unknown table id", Record(4177, Bytes(6, 0)), CFGFILE_SUCCESS, 0, ""},
        {"unknown id above the ranges", Record(0xABCD, {}), CFGFILE_SUCCESS, 0,
         "\r\nWARNING: UNKNOWN-BLOCK (ABCD) NOT LOADED.\r\n"},
        {"obsolete device", Record(7, Bytes(6, 0)), CFGFILE_BAD_BLOCK_TYPE, 7, ""},
        {"obsolete port", Record(161, Bytes(6, 0)), CFGFILE_BAD_BLOCK_TYPE, 161, ""},
        {"LIST table as a block", Record(4100, Bytes(9, 0)), CFGFILE_BAD_BLOCK_TYPE, 4100, ""},
        {"length below 4", {2, 0, 3, 0}, CFGFILE_BAD_BLOCK_TYPE, 3, ""},
        {"length 0", {0, 0, 9, 0, 1, 2}, CFGFILE_BAD_BLOCK_TYPE, 9, ""},
        {"past the data", {40, 0, 3, 0, 1, 2, 3}, CFGFILE_BAD_BLOCK_TYPE, 3, ""},
        {"head cut off", {8}, CFGFILE_BAD_BLOCK_TYPE, 0, ""},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        CfgResetContainers();
        // A skipped record is followed by the good table, which loads; a
        // refused one follows it and ends a walk that has loaded it already.
        Bytes records = c.expected == CFGFILE_SUCCESS ? c.record : SmallTablePiece();
        AddBytes(records, c.expected == CFGFILE_SUCCESS ? SmallTablePiece() : c.record);
        testing::internal::CaptureStdout();
        const CfgFileError r = LoadFile(BuildFile({{records}}));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(CfgFileFailedBlockId(), c.failedId);
        EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x34));
    }
}

// ---- Table pieces ----

// 4104 and 4105 may carry 1000..10000 rows, other tables their own count.
TEST_F(LoadTest, TablePiecesAreCheckedBeforeTheirRowsLoad) {
    RegisterTestTable<4104, 10000>();
    const Bytes rows64 = SmallTableRows();
    struct PieceCase {
        const char* name;
        Bytes record;
        CfgFileError expected;
    };
    const PieceCase cases[] = {
        {"good", SmallTablePiece(), CFGFILE_SUCCESS},
        {"other record size", TablePiece(kSmallTable, 0, 63, 14, 64, rows64), CFGFILE_BAD_BLOCK_LENGTH},
        {"other capacity", TablePiece(kSmallTable, 0, 62, 15, 63, rows64), CFGFILE_BAD_BLOCK_LENGTH},
        {"rows missing", TablePiece(kSmallTable, 0, 63, 15, 64, Bytes(rows64.begin(), rows64.end() - 1)),
         CFGFILE_BAD_BLOCK_LENGTH},
        {"header cut", Record(kSmallTable, Bytes(8, 0)), CFGFILE_BAD_BLOCK_TYPE},
        {"later piece of a missing table", TablePiece(kSmallTable, 10, 10, 15, 64, Bytes(15, 0)),
         CFGFILE_BAD_BLOCK_TYPE},
        {"first piece of a table loaded before", Concat(SmallTablePiece(), SmallTablePiece()),
         CFGFILE_BAD_BLOCK_TYPE},
        {"users with 0 rows", TablePiece(4104, 0, 0, 15, 0, Bytes(15, 0)), CFGFILE_BAD_BLOCK_LENGTH},
        {"users with 999 rows", TablePiece(4104, 0, 0, 15, 999, Bytes(15, 0)), CFGFILE_BAD_BLOCK_LENGTH},
        {"users with 10001 rows", TablePiece(4104, 0, 0, 15, 10001, Bytes(15, 0)), CFGFILE_BAD_BLOCK_LENGTH},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CfgResetContainers();
        EXPECT_EQ(LoadFile(BuildFile({{c.record}})), c.expected);
    }

    // A later piece of a table that exists, its first row and its length
    // checked against the table.
    CfgResetContainers();
    Bytes records = TablePiece(kSmallTable, 0, 31, 15, 64, Bytes(rows64.begin(), rows64.begin() + 32 * 15));
    AddBytes(records, TablePiece(kSmallTable, 5, 4, 15, 64, {}));
    EXPECT_EQ(LoadFile(BuildFile({{records}})), CFGFILE_BAD_BLOCK_LENGTH);

    // A later piece whose rows run past the table: 32 before any row is
    // copied, in the load and in the reload.
    CfgResetContainers();
    records = TablePiece(kSmallTable, 0, 31, 15, 64, Bytes(rows64.begin(), rows64.begin() + 32 * 15));
    AddBytes(records, TablePiece(kSmallTable, 32, 70, 15, 64, Bytes(39 * 15, 0)));
    EXPECT_EQ(LoadFile(BuildFile({{records}})), CFGFILE_BAD_BLOCK_LENGTH);
    CfgResetContainers();
    EXPECT_EQ(CfgFileReload(path.c_str()), CFGFILE_BAD_BLOCK_LENGTH);
}

// A table's active byte is kept as stored: the load takes it, the save
// writes it back, so that a file with any byte saves as it loaded.
TEST_F(LoadTest, TableActiveByteIsKeptAsStored) {
    const Bytes rows = SmallTableRows();
    const struct {
        uint8_t stored;
        uint8_t loaded;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {165, 165}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.stored));
        const Bytes file = BuildFile({{TablePiece(kSmallTable, 0, 63, 15, 64, rows, c.stored)}});
        CfgResetContainers();
        ASSERT_EQ(LoadFile(file), CFGFILE_SUCCESS);
        EXPECT_EQ(TabGet(kSmallTable)->GetActive(), c.loaded);
        CfgResetContainers();
        ASSERT_EQ(CfgFileReload(path.c_str()), CFGFILE_SUCCESS);
        EXPECT_EQ(TabGet(kSmallTable)->GetActive(), c.loaded) << "reload";
        const std::string again = dir.File("AGAIN.CFG");
        ASSERT_EQ(CfgFileSave(again.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
        CfgResetContainers();
        ASSERT_EQ(CfgFileLoad(again.c_str()), CFGFILE_SUCCESS);
        EXPECT_EQ(TabGet(kSmallTable)->GetActive(), c.loaded) << "saved";
    }
}

// The pieces of a table follow one another from row 0 to the last row of
// the capacity it was stored with, each row once. The load and the reload
// refuse a piece out of that order, and a table whose pieces stop early,
// alike, with the table as failing block id.
TEST_F(LoadTest, TablePiecesFollowOneAnother) {
    RegisterTestTable<4104, 10000>();
    const Bytes rows = SmallTableRows();
    auto small = [&](uint16_t first, uint16_t last) -> ChunkPlan {
        const Bytes part(rows.begin() + first * 15, rows.begin() + (last + 1) * 15);
        return {TablePiece(kSmallTable, first, last, 15, 64, part)};
    };
    auto users = [](uint16_t first, uint16_t last, uint16_t capacity) -> ChunkPlan {
        return {TablePiece(4104, first, last, 15, capacity, Bytes((last - first + 1) * 15, 0))};
    };
    struct Case {
        const char* name;
        std::vector<ChunkPlan> section1, section2;
        CfgFileError expected;
        int failedId;
    };
    const Case cases[] = {
        {"in two pieces", {small(0, 31), small(32, 63)}, {}, CFGFILE_SUCCESS, 0},
        {"in three pieces over both sections", {small(0, 20), small(21, 40)}, {small(41, 63)}, CFGFILE_SUCCESS, 0},
        {"a piece again after the last", {small(0, 31), small(32, 63), small(32, 63)}, {}, CFGFILE_BAD_BLOCK_TYPE,
         kSmallTable},
        {"a piece again in section 2", {small(0, 31), small(32, 63)}, {small(32, 63)}, CFGFILE_BAD_BLOCK_TYPE,
         kSmallTable},
        {"a piece again before the last", {small(0, 15), small(16, 31), small(16, 31), small(32, 63)}, {},
         CFGFILE_BAD_BLOCK_TYPE, kSmallTable},
        {"the whole table again", {small(0, 63), small(0, 63)}, {}, CFGFILE_BAD_BLOCK_TYPE, kSmallTable},
        {"rows left out", {small(0, 31), small(40, 63)}, {}, CFGFILE_BAD_BLOCK_TYPE, kSmallTable},
        {"rows loaded twice", {small(0, 31), small(20, 63)}, {}, CFGFILE_BAD_BLOCK_TYPE, kSmallTable},
        {"pieces in reverse", {small(32, 63), small(0, 31)}, {}, CFGFILE_BAD_BLOCK_TYPE, kSmallTable},
        {"stops before its last row", {small(0, 31)}, {}, CFGFILE_BAD_BLOCK_TYPE, kSmallTable},
        {"stops, another table follows", {small(0, 31), users(0, 999, 1000)}, {}, CFGFILE_BAD_BLOCK_TYPE,
         kSmallTable},
        {"users stored with 1000 rows", {users(0, 499, 1000), users(500, 999, 1000)}, {}, CFGFILE_SUCCESS, 0},
        {"users rows past the stored capacity", {users(0, 1000, 1000)}, {}, CFGFILE_BAD_BLOCK_LENGTH, 4104},
        {"users pieces of two capacities", {users(0, 499, 1000), users(500, 1999, 2000)}, {},
         CFGFILE_BAD_BLOCK_TYPE, 4104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CfgResetContainers();
        EXPECT_EQ(LoadFile(BuildFile(c.section1, c.section2)), c.expected);
        EXPECT_EQ(CfgFileFailedBlockId(), c.failedId);
        CfgResetContainers();
        EXPECT_EQ(CfgFileReload(path.c_str()), c.expected) << "reload";
        EXPECT_EQ(CfgFileFailedBlockId(), c.failedId) << "reload";
        if (c.expected == CFGFILE_SUCCESS && TabExists(kSmallTable)) {
            EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x34));
        }
    }
}

// A table stored with fewer rows than it has now ends its load after the
// last stored row.
TEST_F(LoadTest, UsersStoredWithAnotherCapacityLoadWhole) {
    RegisterTestTable<4104, 5000>();
    ASSERT_TRUE(TabCreate(4104));
    SetRow(4104, 4999, RowOf(1, 4999));
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);

    RegisterTestTable<4104, 10000>();
    CfgResetContainers();
    g_testHooks = {};
    ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
    EXPECT_EQ(TabCapacity(4104), 10000u);
    EXPECT_EQ(GetRow(4104, 4999), RowOf(1, 4999));
    EXPECT_EQ(g_testHooks.afterLoads, 1u);
}

}  // namespace
