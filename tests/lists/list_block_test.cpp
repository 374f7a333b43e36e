// The list block of the configuration file: what the factory configuration
// saves, save and load without loss (also split over two blocks), canonical
// items, and blocks whose lengths do not hold together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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
    // A list without a name is written with a name length of 0.
    cListRecord& list = *reinterpret_cast<cListRecord*>(TabGetRow(kListTableId, 3));
    list.name[0] = 0;
    const std::string bad = Save("BAD.CFG");
    list.name[0] = 'a';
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
        EXPECT_EQ(Load(c.block), c.code);
    }
    const Bytes shortBlock = {1, 0, 0, 250, 0, 0, 0, 251};
    EXPECT_EQ(Load(shortBlock), 16);
    Bytes otherCapacity = Block({});
    otherCapacity[7] = 250;
    EXPECT_EQ(Load(otherCapacity), 16);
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

