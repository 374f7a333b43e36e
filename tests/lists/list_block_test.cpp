// The list block of the configuration file: what the factory configuration
// saves, save and load without loss (also split over two blocks), canonical
// items, and blocks whose lengths do not hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_fixture.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_lists.h"
#include "lists/list_service.h"
#include "lists/list_store_fixture.h"

namespace {

const cListRecord& Slot(uint32_t id) { return *reinterpret_cast<const cListRecord*>(TabGetRow(kListTableId, id)); }

// Every used list with its fields and item texts, one line each.
std::vector<std::string> DumpLists() {
    std::vector<std::string> out;
    for (uint32_t id = 1; id <= kListMaxId; ++id) {
        const cListRecord& list = Slot(id);
        if (list.kind == 0) continue;
        std::string line = std::to_string(id) + " " + list.name + " " + std::to_string(list.kind) + "/" +
                           std::to_string(list.itemType) + "/" + std::to_string(list.refCount) + " " + list.descr + ":";
        for (uint32_t i = 0; i < list.itemCount; ++i) {
            char text[400] = {};
            EXPECT_EQ(ListItemText(id, list.firstItem + i, text, sizeof text, true), 0);
            line += std::string(" ") + text;
        }
        out.push_back(line);
    }
    return out;
}

// The data of the list block records (after their 4-byte head) of a saved file.
std::vector<Bytes> ListRecords(const Bytes& file) {
    std::vector<Bytes> out;
    for (const ParsedRecord& r : ParseSection(file, 79, U32At(file, 59)).records)
        if (r.id == 4099) out.push_back(r.data);
    return out;
}

// The records of a saved file, changed by edit, packed again into chunks of
// whole records with every length and FCS sealed.
template <typename Edit>
Bytes Repack(const Bytes& file, Edit edit) {
    const uint32_t s1 = U32At(file, 59);
    std::vector<ParsedRecord> sections[2] = {ParseSection(file, 79, s1).records,
                                             ParseSection(file, 79 + s1, U32At(file, 71)).records};
    edit(sections[0]);
    std::vector<ChunkPlan> chunks[2];
    for (int s = 0; s < 2; ++s) {
        for (const ParsedRecord& r : sections[s]) {
            const Bytes record = Record(r.id, r.data);
            if (chunks[s].empty() || chunks[s].back().data.size() + record.size() > 32768) chunks[s].push_back({});
            AddBytes(chunks[s].back().data, record);
        }
    }
    return BuildFile(chunks[0], chunks[1]);
}

// List blocks as the writer lays them out, made here from list entries
// (id, name, items of one type): an entry that does not fit goes on in the
// next block with the same head.
struct HandList {
    uint8_t id;
    uint8_t itemType;
    std::string name;
    std::vector<Bytes> items;
};

std::vector<Bytes> HandListBlocks(const Bytes& leading, const std::vector<HandList>& lists) {
    std::vector<Bytes> blocks;
    Bytes area = leading;
    auto close = [&] {
        area.resize(30720);
        Bytes data = {1, 0, 0, 250, 0, 0, 0, 251, 0};
        AddBytes(data, area);
        blocks.push_back(data);
        area.clear();
    };
    for (const HandList& list : lists) {
        size_t next = 0;
        do {
            const size_t start = area.size();
            const uint8_t head[] = {0, 0, list.id, 1, list.itemType, 0, 0, 0, 0, static_cast<uint8_t>(list.name.size())};
            area.insert(area.end(), std::begin(head), std::end(head));
            area.insert(area.end(), list.name.begin(), list.name.end());
            area.push_back(0);
            for (; next < list.items.size() && area.size() + 1 + list.items[next].size() <= 30720; ++next) {
                area.push_back(static_cast<uint8_t>(list.items[next].size()));
                AddBytes(area, list.items[next]);
            }
            PutU16(area, start, static_cast<uint16_t>(area.size() - start));
            if (next < list.items.size()) close();
        } while (next < list.items.size());
    }
    close();
    return blocks;
}

// Every list's item bytes in the list blocks of a file, sorted per list.
std::map<uint8_t, std::vector<Bytes>> ItemsOfBlocks(const std::vector<Bytes>& blocks) {
    std::map<uint8_t, std::vector<Bytes>> out;
    for (const Bytes& block : blocks) {
        for (size_t at = 9; at + 2 <= block.size() && U16At(block, at) != 0;) {
            const size_t end = at + U16At(block, at);
            const uint8_t id = block[at + 2];
            size_t pos = at + 10 + block[at + 9];
            pos += 1 + block[pos];
            while (pos < end) {
                out[id].emplace_back(block.begin() + pos + 1, block.begin() + pos + 1 + block[pos]);
                pos += 1 + block[pos];
            }
            at = end;
        }
    }
    for (auto& [id, items] : out) std::sort(items.begin(), items.end());
    return out;
}

class ListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }
    std::string Save(const char* name) {
        const std::string path = dir.File(name);
        EXPECT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), 0);
        return path;
    }
    static void Reload(const std::string& path) {
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS) << CfgGetLastFileError();
    }
    TempDir dir;
};

TEST_F(ListFileTest, FactoryListsAndTheirBlockReloadByteForByte) {
    EXPECT_STREQ(Slot(1).name, "PrivateIpAdd");
    EXPECT_EQ(+Slot(1).kind, 2);
    EXPECT_EQ(+Slot(1).itemType, kListItemIR);
    ASSERT_EQ(+Slot(1).itemCount, 4u);
    char text[64] = {};
    ASSERT_EQ(ListItemText(1, Slot(1).firstItem, text, sizeof text, false), 0);
    EXPECT_STREQ(text, "010.000.000.000:010.255.255.255");
    EXPECT_STREQ(Slot(2).name, "NumClus");
    EXPECT_EQ(+Slot(2).kind, 2);
    EXPECT_EQ(+Slot(2).itemType, kListItemCLNUM);
    EXPECT_EQ(+Slot(2).itemCount, 0u);

    ASSERT_EQ(ListCreate(kListItemIP, "abc", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(3, "10.0.0.1", nullptr), 0);
    const std::vector<std::string> lists = DumpLists();
    const std::string first = Save("ONE.CFG");
    const Bytes saved = ReadBytes(first);
    const std::vector<Bytes> records = ListRecords(saved);
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size() + 4, 30733u);  // record head 0D 78 03 10
    const Bytes abc = {0x13, 0x00, 0x03, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x03,
                       0x61, 0x62, 0x63, 0x00, 0x04, 0x01, 0x00, 0x00, 0x0A};
    EXPECT_NE(std::search(records[0].begin(), records[0].end(), abc.begin(), abc.end()),
              records[0].end());

    Reload(first);
    EXPECT_EQ(DumpLists(), lists);
    EXPECT_EQ(ListRecords(ReadBytes(Save("TWO.CFG"))), records);
}

// The factory configuration itself changes on its first load (the load-time
// fix-ups of other blocks); from then on a loaded file saved again keeps
// every byte, and the list block never changes.
TEST_F(ListFileTest, LoadedFileSavedAgainKeepsEveryByte) {
    const Bytes factory = ReadBytes(Save("ONE.CFG"));
    Reload(dir.File("ONE.CFG"));
    const Bytes loaded = ReadBytes(Save("TWO.CFG"));
    EXPECT_EQ(ListRecords(loaded), ListRecords(factory));
    Reload(dir.File("TWO.CFG"));
    const Bytes again = ReadBytes(Save("THREE.CFG"));
    EXPECT_EQ(again.size(), loaded.size());
    EXPECT_EQ(again, loaded);
}

TEST_F(ListFileTest, ListsOverOneBlockSplitAndReloadWithoutLoss) {
    ASSERT_EQ(ListCreate(kListItemTXT, "Texts", "Many texts", kListKindUser), 0);
    uint8_t id = 0;
    ASSERT_TRUE(ListExists("Texts", &id));
    for (int i = 0; i < 250; ++i) ASSERT_EQ(ListItemAdd(id, ("text" + std::to_string(1000 + i)).c_str(), nullptr), 0);
    ASSERT_EQ(ListCreate(kListItemIN, "After", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(id + 1, "12345", nullptr), 0);
    const uint32_t budget = ListBudgetUsed();
    const std::vector<std::string> lists = DumpLists();
    const Bytes saved = ReadBytes(Save("ONE.CFG"));
    const std::vector<Bytes> records = ListRecords(saved);
    ASSERT_EQ(records.size(), 2u);
    // The cut list starts the second block with the same head.
    const Bytes& second = records[1];
    EXPECT_EQ(second[9 + 2], id);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&second[9 + 10]), 5), "Texts");

    Reload(dir.File("ONE.CFG"));
    EXPECT_EQ(DumpLists(), lists);
    EXPECT_EQ(ListBudgetUsed(), budget);
    EXPECT_EQ(ListRecords(ReadBytes(Save("TWO.CFG"))), records);
}

TEST_F(ListFileTest, BadListEntryFailsTheLoadAndTheReloadKeepsTheStore) {
    ASSERT_EQ(ListCreate(kListItemIP, "abc", nullptr, kListKindUser), 0);
    const std::string good = Save("GOOD.CFG");
    // The entry of list 3 with a name length of 0.
    const std::string bad = dir.File("BAD.CFG");
    WriteBytes(bad, Repack(ReadBytes(good), [](std::vector<ParsedRecord>& records) {
        for (ParsedRecord& r : records) {
            if (r.id != 4099) continue;
            for (size_t at = 9; U16At(r.data, at) != 0; at += U16At(r.data, at))
                if (r.data[at + 2] == 3) r.data[at + 9] = 0;
        }
    }));
    ASSERT_EQ(CfgLoadChecked(good.c_str()), CFG_SUCCESS);
    const std::vector<std::string> lists = DumpLists();
    EXPECT_EQ(CfgLoadChecked(bad.c_str()), kCfgReloadFailed);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_BAD_BLOCK_TYPE);
    EXPECT_EQ(DumpLists(), lists);

    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    EXPECT_NE(CfgLoad(bad.c_str()), CFG_SUCCESS);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_BAD_BLOCK_TYPE);
}

// A list whose name the loader would refuse is never saved: the save fails
// with the loader's message and the file in place stays as it was.
TEST_F(ListFileTest, SaveTheLoaderWouldRefuseKeepsTheOldFile) {
    ASSERT_EQ(ListCreate(kListItemIN, "abc", nullptr, kListKindUser), 0);
    ASSERT_EQ(ListItemAdd(3, "123", nullptr), 0);
    const std::string path = Save("DAVODIR.CFG");
    const Bytes before = ReadBytes(path);
    cListRecord& list = *reinterpret_cast<cListRecord*>(TabGetRow(kListTableId, 3));
    cListItemRow& item = *reinterpret_cast<cListItemRow*>(TabGetRow(kListItemTableId, list.firstItem));
    const struct {
        const char* what;
        uint8_t* byte;
    } faults[] = {
        {"a list without a name", reinterpret_cast<uint8_t*>(&list.name[0])},
        {"a number without digits, stored in 2 bytes", &item.value[2]},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        const uint8_t kept = *fault.byte;
        *fault.byte = 0;
        EXPECT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), CFGFILE_BAD_BLOCK_TYPE);
        EXPECT_STREQ(CfgFileErrorText(CFGFILE_BAD_BLOCK_TYPE), "Invalid configuration block type or bad block format.");
        *fault.byte = kept;
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(dir.EntryCount(), 1u);
    }
}

// Twenty lists of numbers over three list blocks, made by hand: loaded and
// saved, every item keeps its bytes and the saved file loads again. The same
// file with numbers whose digits hold a NUL (at a block's start and in
// mid-block) is refused whole by the start-up load and by the reload, where
// a save would have written them shorter than read (2-byte items, or other
// bytes), in blocks the loader refuses.
TEST_F(ListFileTest, ListsOverThreeHandMadeBlocksKeepTheirItemBytes) {
    // The factory lists lead the first block.
    const std::string base = Save("BASE.CFG");
    const Bytes factoryBlock = ListRecords(ReadBytes(base)).at(0);
    size_t end = 9;
    while (U16At(factoryBlock, end) != 0) end += U16At(factoryBlock, end);
    const Bytes leading(factoryBlock.begin() + 9, factoryBlock.begin() + end);
    size_t factoryItems = 0;
    for (const auto& [id, items] : ItemsOfBlocks({factoryBlock})) factoryItems += items.size();
    std::vector<HandList> lists;
    for (uint8_t n = 0; n < 20; ++n) {
        HandList list{static_cast<uint8_t>(100 + n), kListItemIN, "Numbers" + std::to_string(n), {}};
        for (int i = 0; i < 125; ++i) {
            std::string digits = std::to_string(1000 + n) + std::string(20, '0') + std::to_string(1000 + i);
            Bytes item = {0xFF, 0xFF};
            item.insert(item.end(), digits.begin(), digits.end());
            list.items.push_back(item);
        }
        lists.push_back(list);
    }
    auto fileWith = [&](const std::vector<Bytes>& blocks) {
        return Repack(ReadBytes(base), [&](std::vector<ParsedRecord>& records) {
            auto first = std::find_if(records.begin(), records.end(), [](const ParsedRecord& r) { return r.id == 4099; });
            ASSERT_NE(first, records.end());
            const auto at = records.erase(first, std::find_if(first, records.end(),
                                                               [](const ParsedRecord& r) { return r.id != 4099; }));
            std::vector<ParsedRecord> mine;
            for (const Bytes& block : blocks) mine.push_back({4099, block});
            records.insert(at, mine.begin(), mine.end());
        });
    };
    const std::vector<Bytes> blocks = HandListBlocks(leading, lists);
    ASSERT_EQ(blocks.size(), 3u);
    const std::string good = dir.File("GOOD.CFG");
    WriteBytes(good, fileWith(blocks));
    Reload(good);
    ASSERT_EQ(ListItemUsedRows(), 2500u + factoryItems);
    const std::vector<Bytes> saved = ListRecords(ReadBytes(Save("SAVED.CFG")));
    EXPECT_EQ(ItemsOfBlocks(saved), ItemsOfBlocks(blocks));
    Reload(dir.File("SAVED.CFG"));
    EXPECT_EQ(ListItemUsedRows(), 2500u + factoryItems);

    // The item that opens the second block loses its digits (a save wrote
    // it in 2 bytes) and one in mid-block is cut short (a save wrote other
    // bytes); the sizes stay, so the layout of the blocks stays too.
    std::vector<HandList> spoiled = lists;
    const Bytes& second = blocks[1];
    const size_t itemsAt = 9 + 10 + second[9 + 9] + 1;
    const Bytes opening(second.begin() + itemsAt + 1, second.begin() + itemsAt + 1 + second[itemsAt]);
    for (HandList& list : spoiled)
        for (Bytes& item : list.items)
            if (list.id == second[9 + 2] && item == opening) item[2] = 0;
    spoiled[7].items[60][10] = 0;
    const std::vector<Bytes> damagedBlocks = HandListBlocks(leading, spoiled);
    ASSERT_NE(ItemsOfBlocks(damagedBlocks), ItemsOfBlocks(blocks));
    const std::string damaged = dir.File("DAMAGED.CFG");
    WriteBytes(damaged, fileWith(damagedBlocks));
    const std::vector<std::string> before = DumpLists();
    EXPECT_EQ(CfgLoadChecked(damaged.c_str()), kCfgReloadFailed);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_BAD_BLOCK_TYPE);
    EXPECT_EQ(DumpLists(), before);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    EXPECT_NE(CfgLoad(damaged.c_str()), CFG_SUCCESS);
    EXPECT_EQ(CfgGetLastFileError(), CFGFILE_BAD_BLOCK_TYPE);
}

// ---- The loader over hand-made blocks ----

class ListBlockLoader : public ListStoreTest {
protected:
    static Bytes Block(const Bytes& entries) {
        Bytes data = {1, 0, 0, 250, 0, 0, 0, 251, 0};
        data.insert(data.end(), entries.begin(), entries.end());
        data.resize(9 + 30720);
        return data;
    }
    // An entry with the given head fields and items (size byte and value each).
    static Bytes Entry(uint8_t id, uint8_t itemType, const std::string& name, const std::vector<Bytes>& items,
                       size_t descriptionLength = 0) {
        const uint8_t head[] = {0, 0, id, 1, itemType, 0, 0, 0, 0, static_cast<uint8_t>(name.size())};
        Bytes e(sizeof head + name.size());
        std::copy(std::begin(head), std::end(head), e.begin());
        std::copy(name.begin(), name.end(), e.begin() + sizeof head);
        e.push_back(static_cast<uint8_t>(descriptionLength));
        e.insert(e.end(), descriptionLength, 'd');
        for (const Bytes& item : items) {
            e.push_back(static_cast<uint8_t>(item.size()));
            e.insert(e.end(), item.begin(), item.end());
        }
        PutU16(e, 0, static_cast<uint16_t>(e.size()));
        return e;
    }
    static Bytes Number(const char* digits) {
        const size_t length = std::strlen(digits);
        Bytes b(2 + length, 0xFF);
        std::copy(digits, digits + length, b.begin() + 2);
        return b;
    }
    static int Load(const Bytes& data, uint32_t mode = 1) {
        return ListBlockLoad(data.data(), static_cast<uint32_t>(data.size()), mode);
    }
    // The check a save runs on its own blocks: the loader's answer, nothing stored.
    static int Check(const Bytes& data) {
        uint16_t slots[256] = {};
        return ListBlockCheck(data.data(), static_cast<uint32_t>(data.size()), slots);
    }
};

TEST_F(ListBlockLoader, LowerCaseCIsStoredUpperAndDroppedWhenPresent) {
    const Bytes block = Block(Entry(7, kListItemIN, "Low", {Number("1C2"), Number("1c2"), Number("5c")}));
    ASSERT_EQ(Load(block), 0);
    const cListRecord& list = Record(7);
    ASSERT_EQ(+list.itemCount, 2u);
    EXPECT_STREQ(reinterpret_cast<const char*>(Item(list.firstItem).value + 2), "1C2");
    EXPECT_STREQ(reinterpret_cast<const char*>(Item(list.firstItem + 1).value + 2), "5C");
    EXPECT_EQ(ListBudgetUsed(), ListEntrySize(7, true));
}

TEST_F(ListBlockLoader, AListCarriedByTwoBlocksCountsOnce) {
    ASSERT_EQ(Load(Block(Entry(7, kListItemIN, "Split", {Number("11")}))), 0);
    ASSERT_EQ(Load(Block(Entry(7, kListItemIN, "Split", {Number("22")}))), 0);
    EXPECT_EQ(+Record(7).itemCount, 2u);
    EXPECT_EQ(ListBudgetUsed(), 11u + 5 + 5 + 5);
}

TEST_F(ListBlockLoader, SkippedEntriesAndEmptyBlocks) {
    EXPECT_EQ(Load(Block({})), 0);
    Bytes entries = Entry(4, 10, "Old", {Number("1")});
    const Bytes next = Entry(5, kListItemIN, "Next", {Number("1")});
    entries.insert(entries.end(), next.begin(), next.end());
    ASSERT_EQ(Load(Block(entries)), 0);
    EXPECT_EQ(+Record(4).kind, 0);
    EXPECT_EQ(+Record(5).itemCount, 1u);
}

TEST_F(ListBlockLoader, LengthsThatDoNotHoldTogetherAreRefused) {
    Bytes pastEntry = Entry(6, kListItemIN, "Past", {Number("12")});
    pastEntry[pastEntry.size() - 5] = 9;  // an item longer than what is left of the entry
    Bytes longEntry = Entry(6, kListItemIN, "Long", {});
    PutU16(longEntry, 0, 40000);
    const Bytes pastData = Block(longEntry);
    Bytes nameOverEntry = Entry(6, kListItemIN, "Name", {});
    PutU16(nameOverEntry, 0, 12);
    const struct {
        const char* what;
        Bytes block;
        int code;
    } cases[] = {
        {"list id 251", Block(Entry(251, kListItemIN, "Id", {})), 15},
        {"list id 0", Block(Entry(0, kListItemIN, "Id", {})), 15},
        {"name length 0", Block(Entry(6, kListItemIN, "", {})), 24},
        {"name length 17", Block(Entry(6, kListItemIN, "abcdefghijklmnopq", {})), 24},
        {"description of 72", Block(Entry(6, kListItemIN, "D", {}, 72)), 28},
        {"item past its entry", Block(pastEntry), 36},
        {"item size out of range", Block(Entry(8, kListItemIP, "Ip", {Bytes{1, 2, 3}})), 36},
        {"entry past the data", pastData, 16},
        {"name past the entry", Block(nameOverEntry), 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.block), c.code);
        EXPECT_EQ(Load(c.block), c.code);
    }
    const Bytes shortBlock = {1, 0, 0, 250, 0, 0, 0, 251};
    EXPECT_EQ(Load(shortBlock), 16);
    Bytes otherCapacity = Block({});
    otherCapacity[7] = 250;
    EXPECT_EQ(Load(otherCapacity), 16);
}

// An item whose bytes do not fill its size (a NUL in a text or in the
// digits, more digits than a number holds) would be saved shorter than it was
// read, even as a 2-byte number the loader refuses: it is refused as a bad
// item length; NULs in a name or a description likewise. A fixed-size value
// shorter than its field is taken, zero-filled.
TEST_F(ListBlockLoader, ItemsAndNamesASaveWouldChangeAreRefused) {
    const auto nulAt = [](Bytes bytes, size_t at) {
        bytes[at] = 0;
        return bytes;
    };
    Bytes description = Entry(6, kListItemIN, "D", {Number("1")}, 3);
    description[10 + 1 + 1 + 1] = 0;
    const struct {
        const char* what;
        Bytes block;
        int code;
    } cases[] = {
        {"a number without digits", Block(Entry(6, kListItemIN, "N", {nulAt(Number("12"), 2)})), 36},
        {"a NUL in the digits", Block(Entry(6, kListItemIN, "N", {Number("1"), nulAt(Number("1234"), 4)})), 36},
        {"31 digits", Block(Entry(6, kListItemIN, "N", {Number("1111111111222222222233333333334")})), 36},
        {"21 normalized digits", Block(Entry(6, kListItemINN, "N", {Number("111111111122222222223")})), 36},
        {"a NUL in a sub-address", Block(Entry(6, kListItemIS, "S", {Bytes{'1', 0, '2'}})), 36},
        {"a NUL in the name", Block(Entry(6, kListItemIN, std::string("a\0b", 3), {Number("1")})), 24},
        {"a NUL in the description", Block(description), 28},
        {"30 digits", Block(Entry(6, kListItemIN, "N", {Number("111111111122222222223333333333")})), 0},
        {"a short text", Block(Entry(6, kListItemTXT, "T", {Bytes{'a', 'b', 'c'}})), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.block), c.code);
        EXPECT_EQ(ListBlockReload(c.block.data(), static_cast<uint32_t>(c.block.size()), 0), c.code);
    }
    const cListRecord& text = Record(6);
    ASSERT_EQ(+text.itemCount, 1u);
    EXPECT_EQ(Item(text.firstItem).StoredSize(kListItemTXT), 130u);
}

// Items take the order of their list whatever order the file holds them in:
// loaded as given, reversed, in the list's own order, or split over two
// entries with another list's run between, the list's run is the same.
TEST_F(ListBlockLoader, ItemsTakeTheirListsOrderWhateverTheStoredOrder) {
    const auto text = [](const char* t) { return Bytes(t, t + std::strlen(t)); };
    const struct {
        const char* what;
        uint8_t type;
        std::vector<Bytes> items;
    } cases[] = {
        {"numbers and patterns", kListItemIN,
         {Number("5"), Number("123"), Number("12*"), Number("1?"), Number("99"), Number("1234"), Number("7_"),
          Number("12"), Number("3#")}},
        {"sub-addresses", kListItemIS, {text("b"), text("a*"), text("abc"), text("x?y"), text("ab"), text("zz")}},
        {"addresses", kListItemIP, {Bytes{10, 0, 0, 2}, Bytes{10, 0, 0, 1}, Bytes{192, 168, 1, 1}, Bytes{1, 2, 3, 4}}},
    };
    const auto run = [](uint32_t id) {
        std::vector<Bytes> values;
        const cListRecord& list = Record(id);
        for (uint32_t i = 0; i < list.itemCount; ++i) {
            const cListItemRow& row = Item(list.firstItem + i);
            values.emplace_back(std::begin(row.value), std::end(row.value));
        }
        return values;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto load = [&](const std::vector<Bytes>& items, bool split) {
            TearDown();
            SetUp();
            Bytes entries;
            const auto add = [&entries](const Bytes& entry) { entries.insert(entries.end(), entry.begin(), entry.end()); };
            const size_t half = split ? items.size() / 2 : items.size();
            add(Entry(7, c.type, "Run", {items.begin(), items.begin() + half}));
            if (split) {
                add(Entry(9, kListItemIN, "Other", {Number("1")}));
                add(Entry(7, c.type, "Run", {items.begin() + half, items.end()}));
            }
            EXPECT_EQ(Load(Block(entries)), 0);
            return run(7);
        };
        const std::vector<Bytes> given = load(c.items, false);
        ASSERT_EQ(given.size(), c.items.size());
        // The items in the order the list keeps them.
        std::vector<Bytes> ordered;
        for (const Bytes& value : given)
            for (const Bytes& item : c.items)
                if (std::equal(item.begin(), item.end(), value.begin()) &&
                    std::all_of(value.begin() + item.size(), value.end(), [](uint8_t b) { return b == 0; }))
                    ordered.push_back(item);
        ASSERT_EQ(ordered.size(), c.items.size());
        const std::vector<Bytes> reversed(c.items.rbegin(), c.items.rend());
        EXPECT_EQ(load(reversed, false), given);
        EXPECT_EQ(load(ordered, false), given);
        EXPECT_EQ(load(ordered, true), given);
        EXPECT_EQ(load(reversed, true), given);
        EXPECT_EQ(+Record(9).itemCount, 1u);
    }
}

TEST_F(ListBlockLoader, ReplaceModeMakesTheTablesAnew) {
    ASSERT_EQ(ListCreate(kListItemIN, "Gone", nullptr, kListKindUser), 0);
    const Bytes block = Block(Entry(9, kListItemIN, "Kept", {Number("1")}));
    EXPECT_EQ(ListBlockReload(block.data(), static_cast<uint32_t>(block.size()), 0), 0);
    EXPECT_EQ(ListFindByName("Gone", 0), 0u);
    EXPECT_EQ(+Record(9).itemCount, 1u);
    EXPECT_EQ(ListBlockLoad(block.data(), static_cast<uint32_t>(block.size()), 0), 9);
    ASSERT_TRUE(TabDelete(kListItemTableId));
    EXPECT_EQ(ListBlockReload(block.data(), static_cast<uint32_t>(block.size()), 0), 10);
}

}  // namespace

