// Saving the store: file layout, pieces of tables, LIST blocks, and what a
// failed save leaves behind.
#include "confdb/file/cfg_file_fixture.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/port_container.h"

namespace {

// Every saved file starts with these 54 bytes; CheckHeader compares them as text, so the string
// must keep exactly this length and end with the 0x1A byte.
constexpr char kHeaderText[] = "03 CFG    00008.011 01 Morvek ZVK configuration      \x1A";

// Checks the header of a saved file against its sections and padding.
struct HeaderFields {
    // Byte lengths of the two sections, read from offsets 59 and 71; section 1 starts at offset 79
    // and section 2 right after it.
    uint32_t s1, s2;
    // Chunk counts of the two sections, read from offsets 67 and 77; the parsed sections must
    // report the same numbers.
    uint16_t chunks1, chunks2;
};

// Checks the fixed 79-byte header and returns its section fields. The file must be whole 1024-byte
// blocks, byte 54 must hold the state passed to the save, offset 55 must repeat the file size, and
// the section checksums at 63 and 75 must be zero when their section is empty. Everything after
// the sections must be zero padding shorter than 1024 bytes.
HeaderFields CheckHeader(const Bytes& file, uint8_t state) {
    EXPECT_GE(file.size(), 1024u);
    EXPECT_EQ(file.size() % 1024, 0u);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 54), kHeaderText);
    EXPECT_EQ(file[54], state);
    EXPECT_EQ(U32At(file, 55), file.size());
    EXPECT_EQ(U16At(file, 65), 0x8000);
    // The first 71 bytes are checked as one record with its own FCS, so a change to any header
    // field before offset 71 must keep that record valid.
    EXPECT_TRUE(Fcs16IsRecordGood(file.data(), 71));
    const HeaderFields h = {U32At(file, 59), U32At(file, 71), U16At(file, 67), U16At(file, 77)};
    // end is where the sections stop; with s1 = 300 and s2 = 0 it is 379, which leaves 645 padding
    // bytes in a 1024-byte file.
    const size_t end = 79 + size_t(h.s1) + h.s2;
    EXPECT_LE(end, file.size());
    EXPECT_LT(file.size() - end, 1024u);
    EXPECT_EQ(U16At(file, 63), h.s1 ? Fcs16Of(file.data() + 79, h.s1) : 0);
    EXPECT_EQ(U16At(file, 75), h.s2 ? Fcs16Of(file.data() + 79 + h.s1, h.s2) : 0);
    for (size_t i = end; i < file.size(); ++i) EXPECT_EQ(file[i], 0) << "padding byte " << i;
    return h;
}

// Each test gets its own empty folder and saves to one file in it, so EntryCount shows whether a
// temporary file was left behind.
class SaveTest : public StoreTest {
protected:
    TempDir dir;
    std::string path = dir.File("DAVODIR.CFG");
};

TEST_F(SaveTest, EmptyStoreGivesHeaderAndPaddingOnly) {
    // With nothing built, the save still writes a header and pads it to one 1024-byte block.
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
    const Bytes file = ReadBytes(path);
    ASSERT_EQ(file.size(), 1024u);
    const HeaderFields h = CheckHeader(file, 1);
    EXPECT_EQ(h.s1 + h.s2 + h.chunks1 + h.chunks2, 0u);
    EXPECT_EQ(U16At(file, 63) + U16At(file, 75), 0);
    // A file with no sections is still accepted by CfgFileVerify.
    EXPECT_EQ(CfgFileVerify(path.c_str(), 8, 11), CFGFILE_SUCCESS);
    // Only the target is in the folder, so no temporary file is left beside it.
    EXPECT_EQ(dir.EntryCount(), 1u);
}

TEST_F(SaveTest, SectionsHoldTheTablesInOrderAndInPieces) {
    BuildStore();
    // kCfgStateSavedForTest reaches header byte 54 as 3, where kCfgStateSaved gives 1.
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSavedForTest, false), CFGFILE_SUCCESS);
    const Bytes file = ReadBytes(path);
    const HeaderFields h = CheckHeader(file, 3);
    // Section 2 starts right after section 1; ParseSection splits each section into its chunks and
    // records.
    const ParsedSection s1 = ParseSection(file, 79, h.s1);
    const ParsedSection s2 = ParseSection(file, 79 + h.s1, h.s2);
    EXPECT_EQ(s1.chunks, h.chunks1);
    EXPECT_EQ(s2.chunks, h.chunks2);

    // Section 1: the general block, the small table in one piece, the split
    // one in two, each later piece opening a new chunk, then the port.
    ASSERT_EQ(s1.records.size(), 5u);
    EXPECT_EQ(s1.records[0].id, kGeneralBlock);
    EXPECT_EQ(s1.records[0].data.size(), 1169u);
    EXPECT_EQ(s1.records[4].id, kPortType);
    EXPECT_EQ(U16At(s1.records[4].data, 0), kPortIndex);
    const std::vector<ParsedRecord> tables1(s1.records.begin() + 1, s1.records.end() - 1);
    EXPECT_EQ(h.chunks1, 3u);
    // Rows of 15 bytes that fit in one piece: (32768 - 13) / 15 = 32755 / 15 = 2183, so the first
    // piece of the split table ends at row 2182 and the second starts at row 2183.
    const uint32_t perPiece = (32768 - 13) / 15;
    struct Piece {
        uint16_t id, first, last, capacity;
        uint8_t active;
    };
    const Piece pieces1[] = {
        {kSmallTable, 0, 63, 64, 1},
        {kSplitTable, 0, uint16_t(perPiece - 1), kSplitCapacity, 1},
        {kSplitTable, uint16_t(perPiece), kSplitCapacity - 1, kSplitCapacity, 1},
    };
    // Section 2: the big tables, each closing its chunks; rows that do not
    // compress stay raw.
    const Piece pieces2[] = {
        {kBigTable, 0, 39, 40, 0},
        {kNoiseTable, 0, 1999, 2000, 1},
    };
    // A piece record starts with a 9-byte head: the active flag, then 16-bit first row, last row,
    // row size 15 and table capacity. The rows follow, so the size is 9 + 15 × rows, e.g. 9 + 15 ×
    // 64 = 969 for the small table.
    auto check = [](const std::vector<ParsedRecord>& records, const Piece* expected, size_t count) {
        ASSERT_EQ(records.size(), count);
        for (size_t i = 0; i < count; ++i) {
            const Bytes& d = records[i].data;
            SCOPED_TRACE(i);
            EXPECT_EQ(records[i].id, expected[i].id);
            ASSERT_GE(d.size(), 9u);
            EXPECT_EQ(d[0], expected[i].active);
            EXPECT_EQ(U16At(d, 1), expected[i].first);
            EXPECT_EQ(U16At(d, 3), expected[i].last);
            EXPECT_EQ(U16At(d, 5), 15);
            EXPECT_EQ(U16At(d, 7), expected[i].capacity);
            EXPECT_EQ(d.size(), 9u + 15u * (expected[i].last - expected[i].first + 1));
        }
    };
    check(tables1, pieces1, std::size(pieces1));
    check(s2.records, pieces2, std::size(pieces2));
    EXPECT_EQ(h.chunks2, 2u);
    EXPECT_EQ(s2.rawChunks, 1u);

    // Rows are the table's row images.
    EXPECT_EQ(Bytes(tables1[0].data.begin() + 9 + 3 * 15, tables1[0].data.begin() + 9 + 4 * 15), RowOf(1, 0x1234));
    // The last 15 bytes of the big table's piece are its row 39.
    EXPECT_EQ(Bytes(s2.records[0].data.end() - 15, s2.records[0].data.end()), RowOf(1, 0xBEEF));
}

// A save, a reset and a load must rebuild the store so exactly that a second save writes the same
// bytes.
TEST_F(SaveTest, SaveLoadSaveGivesTheSameBytes) {
    BuildStore();
    const Bytes noiseRow = GetRow(kNoiseTable, 1234);
    // The third argument is true here; after this successful save the store reports no unsaved
    // changes.
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);
    EXPECT_FALSE(CfgIsModified());
    const Bytes first = ReadBytes(path);

    // After the reset the tables are gone, so what GetRow returns below comes from the loaded
    // file.
    CfgResetContainers();
    ASSERT_FALSE(TabExists(kSmallTable));
    ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
    EXPECT_TRUE(CfgBlockExists(kGeneralBlock, 0));
    EXPECT_TRUE(CfgBlockExists(kPortType, kPortIndex));
    EXPECT_EQ(GetRow(kSmallTable, 3), RowOf(1, 0x1234));
    EXPECT_EQ(GetRow(kSplitTable, kSplitCapacity - 1), RowOf(1, 9));
    EXPECT_EQ(GetRow(kNoiseTable, 1234), noiseRow);
    // The inactive flag stored in the big table's piece is restored as well.
    EXPECT_FALSE(TabIsActive(kBigTable));

    const std::string again = dir.File("AGAIN.CFG");
    // This save passes false, and its bytes still match the first save.
    ASSERT_EQ(CfgFileSave(again.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
    EXPECT_EQ(ReadBytes(again), first);
}

// The unpacked copy of the store stores every chunk raw, and loads back to a
// store whose save is the packed save of the original.
TEST_F(SaveTest, UnpackedCopyLoadsBackToTheSameStore) {
    BuildStore();
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateOk, false), CFGFILE_SUCCESS);
    const Bytes packed = ReadBytes(path);
    const std::string copy = dir.File("KEEP.CFG");
    ASSERT_EQ(CfgFileSaveUnpacked(copy.c_str(), kCfgStateOk), CFGFILE_SUCCESS);
    const Bytes unpacked = ReadBytes(copy);
    const HeaderFields h = CheckHeader(unpacked, kCfgStateOk);
    uint32_t chunks = 0;
    // Walks the chunks of both sections. Each chunk has a 6-byte head whose first 16-bit value
    // must have bit 0x8000 set and whose second gives the length of the data after the head.
    for (size_t at = 79; at + 6 <= 79 + size_t(h.s1) + h.s2; at += 6 + U16At(unpacked, at + 2), ++chunks)
        EXPECT_NE(U16At(unpacked, at) & 0x8000, 0) << "chunk at " << at;
    EXPECT_EQ(chunks, uint32_t(h.chunks1) + h.chunks2);
    // Raw chunks make the copy larger than the packed save of the same store.
    EXPECT_GT(unpacked.size(), packed.size());

    CfgResetContainers();
    ASSERT_EQ(CfgFileLoad(copy.c_str()), CFGFILE_SUCCESS);
    const std::string again = dir.File("AGAIN.CFG");
    ASSERT_EQ(CfgFileSave(again.c_str(), kCfgStateOk, false), CFGFILE_SUCCESS);
    // Loading the raw copy and saving again gives the packed bytes, so nothing of the raw form is
    // kept in the loaded store.
    EXPECT_EQ(ReadBytes(again), packed);
}

// Row 0 of table 4102 is written as 15 zero bytes whatever it holds, while the other rows are
// written as they are.
TEST_F(SaveTest, CryptoKeyRowZeroIsStoredAsZeros) {
    RegisterTestTable<4102, 4>();
    ASSERT_TRUE(TabCreate(4102));
    SetRow(4102, 0, RowOf(1, 0xFFFF));
    SetRow(4102, 1, RowOf(1, 0x2222));
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
    const Bytes file = ReadBytes(path);
    const ParsedSection s1 = ParseSection(file, 79, U32At(file, 59));
    ASSERT_EQ(s1.records.size(), 1u);
    const Bytes& d = s1.records[0].data;
    // Bytes 9 to 23 of the piece are row 0, right after the 9-byte head.
    EXPECT_EQ(Bytes(d.begin() + 9, d.begin() + 24), Bytes(15, 0));
    EXPECT_EQ(Bytes(d.begin() + 24, d.begin() + 39), RowOf(1, 0x2222));
}

// A table whose rows cannot fit a chunk.
#pragma pack(push, 1)
struct HugeRow {
    // Even one such row needs 32760 + 13 = 32773 bytes, more than the 32768 a piece may take.
    uint8_t bytes[32760];
};
#pragma pack(pop)
constexpr CConfParamDesc kHugeRowParams[] = {CONF_PARAM(1, HugeRow, bytes, "")};

// A save that meets such a table fails without touching the file written earlier.
TEST_F(SaveTest, BlockTooLargeFailsAndKeepsTheOldFile) {
    BuildStore();
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
    const Bytes before = ReadBytes(path);
    RegisterTestTable<4098, 2, kHugeRowParams, 1>();
    ASSERT_TRUE(TabCreate(4098));
    // Changes a row so that the store holds unsaved changes when the save fails.
    SetRow(kSmallTable, 5, RowOf(1, 5));

    // The failure is reported as a bad block length, and the id of the table that caused it is
    // kept for CfgFileFailedBlockId.
    EXPECT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), CFGFILE_BAD_BLOCK_LENGTH);
    EXPECT_EQ(CfgFileFailedBlockId(), 4098);
    // The earlier file is unchanged byte for byte and no temporary file is left; the store still
    // counts as modified because nothing was saved.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(dir.EntryCount(), 1u);
    EXPECT_TRUE(CfgIsModified());
}

TEST_F(SaveTest, SaveIntoMissingFolderFailsWithNothingLeft) {
    const std::string missing = dir.File("nowhere/DAVODIR.CFG");
    // When the folder is missing the open fails, the errno of that failure is kept for
    // CfgGetLastFileErrno, and nothing is created.
    EXPECT_EQ(CfgFileSave(missing.c_str(), kCfgStateSaved, false), CFGFILE_OPEN);
    EXPECT_EQ(CfgGetLastFileErrno(), ENOENT);
    EXPECT_EQ(dir.EntryCount(), 0u);
}

// ---- LIST blocks ----

#pragma pack(push, 1)
struct ListRow {
    uint8_t kind;
    uint8_t itemType;
    uint16_t refCount;
    char name[17];
    char description[72];
    uint32_t firstItem;
    uint32_t itemCount;
    uint8_t param8;
    uint8_t param9;
};
struct ItemRow {
    // Packed image of a row of item table 4101: the list id and 15 value bytes.
    uint8_t listId;
    uint8_t value[15];
};
#pragma pack(pop)
// The fields add up to 1 + 1 + 2 + 17 + 72 + 4 + 4 + 1 + 1 = 103 bytes with no padding.
static_assert(sizeof(ListRow) == 103);
constexpr CConfParamDesc kListRowParams[] = {
    CONF_PARAM(1, ListRow, kind, ""),        CONF_PARAM(2, ListRow, itemType, ""),
    CONF_PARAM(3, ListRow, refCount, ""),    CONF_PARAM(4, ListRow, name, ""),
    CONF_PARAM(5, ListRow, description, ""), CONF_PARAM(6, ListRow, firstItem, ""),
    CONF_PARAM(7, ListRow, itemCount, ""),   CONF_PARAM(8, ListRow, param8, ""),
    CONF_PARAM(9, ListRow, param9, ""),
};
constexpr CConfParamDesc kItemRowParams[] = {CONF_PARAM(1, ItemRow, listId, ""), CONF_PARAM(2, ItemRow, value, "")};
constexpr uint32_t kItemCapacity = 8000;
constexpr uint8_t kAddressItem = 8;  // stored as 4 value bytes

// Registers list table 4100 with 251 rows and item table 4101 with 8000 rows, so a save writes
// LIST blocks with id 4099 built from both.
class ListSaveTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        RegisterTestTable<4100, 251, kListRowParams, std::size(kListRowParams)>();
        RegisterTestTable<4101, kItemCapacity, kItemRowParams, std::size(kItemRowParams)>();
        ASSERT_TRUE(TabCreate(4100));
        ASSERT_TRUE(TabCreate(4101));
    }
    // Adds list id with count items starting at row first. Each item's value bytes are its row
    // number low byte first, then 0xA0, the list id and 0xEE, so a saved entry can be checked byte
    // by byte.
    static void AddList(uint8_t id, const char* name, const char* description, uint32_t first, uint32_t count) {
        ListRow row = {};
        row.kind = 1;
        row.itemType = kAddressItem;
        row.refCount = 0x0102;
        std::strncpy(row.name, name, sizeof row.name - 1);
        std::strncpy(row.description, description, sizeof row.description - 1);
        row.firstItem = first;
        row.itemCount = count;
        row.param8 = 8;
        row.param9 = 9;
        ASSERT_EQ(TabSetRecord(4100, id, &row, sizeof row), CFG_SUCCESS);
        for (uint32_t i = first; i < first + count; ++i) {
            ItemRow item = {id, {uint8_t(i), uint8_t(i >> 8), 0xA0, id, 0xEE}};
            ASSERT_EQ(TabSetRecord(4101, i, &item, sizeof item), CFG_SUCCESS);
        }
    }
    // Saves with kCfgStateSaved and returns the parsed records of section 1 only.
    std::vector<ParsedRecord> SavedRecords() {
        EXPECT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, false), CFGFILE_SUCCESS);
        const Bytes file = ReadBytes(path);
        return ParseSection(file, 79, U32At(file, 59)).records;
    }
};

// Every LIST block record has id 4099 and 30729 bytes: a 9-byte head and 30720 bytes of entries.
void CheckListBlockHead(const ParsedRecord& record) {
    EXPECT_EQ(record.id, 4099);
    ASSERT_EQ(record.data.size(), 30729u);
    const Bytes head(record.data.begin(), record.data.begin() + 9);
    // The head has the shape of a table piece head: active 1, rows 0 to 250, 0 where a piece holds
    // its row size, and capacity 251, the row count of table 4100.
    EXPECT_EQ(head, (Bytes{1, 0, 0, 250, 0, 0, 0, 251, 0}));
}

TEST_F(ListSaveTest, NoListGivesOneEmptyBlock) {
    const std::vector<ParsedRecord> records = SavedRecords();
    ASSERT_EQ(records.size(), 1u);
    CheckListBlockHead(records[0]);
    // With no lists the whole entry area is zeros.
    EXPECT_EQ(Bytes(records[0].data.begin() + 9, records[0].data.end()), Bytes(30720, 0));
}

TEST_F(ListSaveTest, EntriesCarryHeadsAndItemsAndSpillIntoTheNextBlock) {
    AddList(2, "Nets", "Desc", 0, 2);
    AddList(5, "Many", "", 2, 7000);  // 5 bytes an item: more than one block holds
    const std::vector<ParsedRecord> records = SavedRecords();
    ASSERT_EQ(records.size(), 2u);
    for (const ParsedRecord& r : records) CheckListBlockHead(r);

    // First entry: list 2 with its two items.
    const Bytes& d = records[0].data;
    const Bytes entry2(d.begin() + 9, d.begin() + 9 + 29);
    // Entry layout: 16-bit length 29, list id 2, kind, item type, refCount 0x0102 low byte first,
    // param8 and param9, then the name and the description each as a length byte and its
    // characters, then each item as length byte 4 and its first 4 value bytes: 9 + 5 + 5 + 2 × 5 =
    // 29. firstItem and itemCount are not written.
    const Bytes expected2 = {29, 0, 2, 1, kAddressItem, 2, 1, 8, 9, 4, 'N', 'e', 't', 's', 4, 'D', 'e', 's', 'c',
                             4, 0, 0, 0xA0, 2, 4, 1, 0, 0xA0, 2};
    EXPECT_EQ(entry2, expected2);

    // List 5 fills the rest of the first block and goes on in the second,
    // under a new entry with the same head, from the first item left out.
    auto entryAt = [](const Bytes& data, size_t at, uint32_t* items, uint32_t* firstItem) {
        // The head of a list 5 entry is 15 bytes: 9 fixed bytes, 5 for the name "Many" and 1 for
        // the empty description; each item then takes 5 bytes, and the two value bytes after the
        // first item's length byte give its row number.
        const uint16_t length = U16At(data, at);
        EXPECT_EQ(data[at + 2], 5);
        EXPECT_EQ(data[at + 9], 4);       // name length
        EXPECT_EQ(data[at + 14], 0);      // description length
        *items = (length - 15) / 5;
        *firstItem = U16At(data, at + 15 + 1);
        return length;
    };
    uint32_t items1 = 0, first1 = 0, items2 = 0, first2 = 0;
    const uint16_t length1 = entryAt(d, 9 + 29, &items1, &first1);
    EXPECT_EQ(first1, 2u);
    EXPECT_GT(29u + length1 + 5, 30720u);  // the next item did not fit
    const uint16_t length2 = entryAt(records[1].data, 9, &items2, &first2);
    EXPECT_EQ(first2, first1 + items1);
    EXPECT_EQ(items1 + items2, 7000u);
    // After the continued entry the rest of the second block is zeros.
    EXPECT_EQ(Bytes(records[1].data.begin() + 9 + length2, records[1].data.end()),
              Bytes(30720 - length2, 0));
}

}  // namespace

namespace {

// The I/O-line records of Gpio and MfIo ports travel as blocks 8193 and 8194.
TEST(IoLineBlocks, GpioAndMfIoRecordsSurviveSaveAndLoad) {
    // Saves the I/O-line records of two ports, reloads them, and checks that the record of the
    // port at index 3 comes back byte for byte.
    TempDir dir;
    const std::string path = dir.File("IOLINE.CFG");
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    const struct {
        uint16_t type;
        uint16_t index;
        uint32_t size;
    } ports[] = {{138, 3, 2934}, {219, 9, 860}};
    for (const auto& p : ports) {
        ASSERT_EQ(PortCreate(p.type, p.index), CFG_SUCCESS);
        CConfPortBlock* block = PortGetPortBlock(p.index);
        // The port type sets the size of its I/O-line record: 2934 bytes for type 138 and 860 for
        // type 219.
        ASSERT_EQ(block->IoLineSize(), p.size);
        uint8_t* record = block->IoLineRecord(0);
        ASSERT_NE(record, nullptr);
        // The first two bytes name the port; the rest is noise.
        const Bytes noise = NoiseBytes(p.size, p.type);
        for (uint32_t i = 2; i < p.size; ++i)
            record[i] = noise[i];
    }
    // The copy is taken before the save because the reset below drops the ports.
    const Bytes gpio(PortGetPortBlock(3)->IoLineRecord(0), PortGetPortBlock(3)->IoLineRecord(0) + 2934);
    ASSERT_EQ(CfgFileSave(path.c_str(), kCfgStateSaved, true), CFGFILE_SUCCESS);

    CfgResetContainers();
    ASSERT_EQ(CfgFileLoad(path.c_str()), CFGFILE_SUCCESS);
    const uint8_t* loaded = PortGetPortBlock(3)->IoLineRecord(0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Bytes(loaded, loaded + 2934), gpio);
    // The block at index 9 still carries the type it was created with.
    EXPECT_EQ(PortGetPortBlock(9)->GetBlockId(), 219u);
    // There is no fixture here, so the test ends the store that CfgInit started.
    CfgTerm();
}

}  // namespace
