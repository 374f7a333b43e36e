// User groups: add and delete in name order, lookups, value checks, the
// counting and sorting loads and the stamps of the row positions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_users.h"

namespace {

using Bytes = std::vector<uint8_t>;
// Size of one stored group row; table images and loads lay kGroupRows of these records back to
// back.
constexpr uint32_t kRecord = sizeof(cGroupRecord);

// Each test starts from a fresh store with factory defaults, which must already hold the groups
// table, and TearDown ends the store so no rows carry over between tests.
class GroupTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kTabGroups));
    }
    void TearDown() override { CfgTerm(); }

    static CTabConfBlock* Table() { return TabGet(kTabGroups); }

    static void Add(std::initializer_list<const char*> names) {
        // A failing ASSERT here returns only from this helper, so the calling test keeps running
        // after the failure is recorded.
        for (const char* name : names) ASSERT_EQ(GroupAdd(name, nullptr), CFG_SUCCESS) << name;
    }

    // Names of the used rows 0..count-1, in row order.
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        char name[kGroupNameSize];
        // The walk stops at the first row that cannot be named, so the count check below fails if
        // a gap lies inside the used rows or if any used row follows one.
        for (uint32_t row = 0; GroupGetNameByRow(row, name, sizeof name) == CFG_SUCCESS; ++row)
            names.push_back(name);
        EXPECT_EQ(names.size(), Table()->GetRowCount());
        return names;
    }

    static uint16_t IdOf(const char* name) {
        uint16_t id = 0;
        // On a failed lookup the failure is recorded and 0 is returned.
        EXPECT_EQ(GroupGetIdByName(name, &id), CFG_SUCCESS) << name;
        return id;
    }

    static Bytes Image() {
        Bytes image;
        // Every row is copied, free ones too, so comparing two images catches a change to any byte
        // of the table.
        for (uint32_t row = 0; row < kGroupRows; ++row)
            image.insert(image.end(), Table()->GetRow(row), Table()->GetRow(row) + kRecord);
        return image;
    }

    // A stored table image with used rows at the given positions.
    static Bytes StoredImage(std::initializer_list<std::pair<uint32_t, const char*>> rows) {
        // Rows not listed stay all zero. Ids go 1, 2, ... in list order, not row order: {{0,
        // "sales"}, {3, "Accounts"}} gives sales id 1 at row 0 and Accounts id 2 at row 3.
        Bytes image(size_t{kGroupRows} * kRecord, 0);
        uint16_t id = 1;
        for (const auto& [row, name] : rows) {
            cGroupRecord record{};
            record.used = 1;
            std::strcpy(record.name, name);
            record.groupId = id++;
            std::memcpy(&image[size_t{row} * kRecord], &record, kRecord);
        }
        return image;
    }
};

TEST_F(GroupTableTest, AddPlacesTheGroupByNameWithTheSmallestFreeId) {
    // Starts at 99 so the test can see that the add wrote the row.
    uint32_t row = 99;
    ASSERT_EQ(GroupAdd("sales", &row), CFG_SUCCESS);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(IdOf("sales"), 1);
    // Accounts sorts before sales, takes row 0 and pushes sales to row 1; id 1 is taken, so 2 is
    // the smallest free id.
    ASSERT_EQ(GroupAdd("Accounts", &row), CFG_SUCCESS);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(IdOf("Accounts"), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Accounts", "sales"}));
    // The new row has its defaults: enabled, no pickup, no description.
    uint8_t act = 0;
    uint32_t length = sizeof act;
    // The lowercase name still finds "Accounts", so name lookups ignore case.
    ASSERT_EQ(GroupGetParamByName("accounts", 4, &act, &length), CFG_SUCCESS);
    EXPECT_EQ(act, 1);
    // Row 200 was never added to, yet the byte already reads 1.
    EXPECT_EQ(Table()->GetRow(200)[36], 1);  // a free row's defaults too
    EXPECT_TRUE(Table()->IsModified());
}

TEST_F(GroupTableTest, BadNamesAreRefusedAndLeaveTheTableUnchanged) {
    Add({"sales"});
    const Bytes before = Image();
    // One character over the limit; the last check shows 32 characters are accepted.
    const std::string tooLong(33, 'x');
    const struct {
        const char* name;
        CfgError code;
    } kCases[] = {
        {"SALES", 193},       {"all", 191},          {"*", 191},       {"n/a", 191},
        {"Anonymous", 192},   {"ANY-authenticated", 192}, {tooLong.c_str(), 16}, {"", 16},
        {"a b", 14},          {"caf\xE9", 14},       {nullptr, 14},
    };
    for (const auto& c : kCases) {
        // SCOPED_TRACE cannot print a null pointer, so a placeholder is shown for the null case.
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(GroupAdd(c.name, nullptr), c.code);
    }
    // Every refused add must leave all bytes of all rows as they were.
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(Table()->GetRowCount(), 1u);
    EXPECT_EQ(GroupCheckName(std::string(32, 'x').c_str()), CFG_SUCCESS);
}

TEST_F(GroupTableTest, DeleteKeepsTheRowsPackedAndFreesTheId) {
    // Sorted rows are Accounts 0, sales 1, zeta 2, with ids sales 1, Accounts 2, zeta 3.
    Add({"sales", "Accounts", "zeta"});
    // The different case still matches "sales"; zeta moves up to row 1 and row 2 is left free.
    EXPECT_EQ(GroupDelete("Sales"), CFG_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Accounts", "zeta"}));
    EXPECT_EQ(Table()->GetRow(2)[0], 0);
    EXPECT_FALSE(GroupExistsById(1, nullptr));
    // A second delete of the same name gets the same not-found code as failed lookups.
    EXPECT_EQ(GroupDelete("sales"), 194);
    uint32_t row = 0;
    // beta sorts between Accounts and zeta, so it lands on row 1 and reuses the freed id 1.
    ASSERT_EQ(GroupAdd("beta", &row), CFG_SUCCESS);
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(IdOf("beta"), 1);
}

TEST_F(GroupTableTest, AFullTableRefusesAnotherGroup) {
    char name[8];
    // Names go g250 down to g000, so each new group sorts first and shifts every used row down by
    // one; ids follow add order, so g000, added last, gets 251.
    for (int i = 0; i < 251; ++i) {
        std::snprintf(name, sizeof name, "g%03d", 250 - i);
        ASSERT_EQ(GroupAdd(name, nullptr), CFG_SUCCESS) << name;
    }
    // 251 groups fill the table; the next add is refused.
    EXPECT_EQ(GroupAdd("more", nullptr), CFG_TABLE_FULL);
    EXPECT_EQ(IdOf("g000"), 251);
    uint32_t row = 0;
    EXPECT_TRUE(GroupExistsByName("G123", &row));
    // Zero-padded names sort like their numbers, so G123, found ignoring case, sits on row 123.
    EXPECT_EQ(row, 123u);
}

TEST_F(GroupTableTest, LookupsAnswerByRowIdAndName) {
    char name[kGroupNameSize] = {};
    uint16_t id = 0;
    // An empty table answers its own code, not the not-found code.
    EXPECT_EQ(GroupGetNameByRow(0, name, sizeof name), CFG_TABLE_EMPTY);
    Add({"sales", "Accounts", "beta"});
    const struct {
        uint32_t row;
        CfgError code;
        const char* name;
    } kByRow[] = {{251, 12, ""}, {5, 194, ""}, {3, 194, ""}, {2, 0, "sales"}, {0, 0, "Accounts"}};
    for (const auto& c : kByRow) {
        SCOPED_TRACE(c.row);
        // Cleared before each call so a failed call is seen to leave the buffer untouched.
        name[0] = '\0';
        EXPECT_EQ(GroupGetNameByRow(c.row, name, sizeof name), c.code);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(GroupGetIdByRow(c.row, &id), c.code);
    }
    // A null buffer is refused even with a zero length.
    EXPECT_EQ(GroupGetNameByRow(1, nullptr, 0), CFG_INVALID_POINTER);
    EXPECT_EQ(GroupGetIdByRow(1, nullptr), CFG_INVALID_POINTER);
    EXPECT_EQ(GroupGetNameByRow(2, name, 5), CFG_INVALID_LENGTH);  // "sales" and its end need 6

    // Id 0 and the unused id 4 both give null.
    EXPECT_EQ(GroupNameById(0), nullptr);
    EXPECT_EQ(GroupNameById(4), nullptr);
    EXPECT_STREQ(GroupNameById(3), "beta");
    ASSERT_EQ(GroupGetNameById(2, name, sizeof name), CFG_SUCCESS);
    EXPECT_STREQ(name, "Accounts");
    EXPECT_EQ(GroupGetNameById(9, name, sizeof name), 194);
    EXPECT_EQ(GroupGetIdByName("BETA", &id), CFG_SUCCESS);
    EXPECT_EQ(id, 3);
    uint32_t row = 0;
    EXPECT_EQ(GroupFindById(1, &row), CFG_SUCCESS);
    EXPECT_EQ(row, 2u);
    EXPECT_EQ(GroupFindByName("alpha", &row), 194);
    uint16_t stored = 0;
    uint32_t length = sizeof stored;
    // Param 3 of beta's row holds its id, read here as two bytes.
    EXPECT_EQ(GroupGetParamById(3, 3, &stored, &length), CFG_SUCCESS);
    EXPECT_EQ(stored, 3);
    // Set to 7 first so that writing 0 is seen.
    uint32_t count = 7;
    EXPECT_EQ(GroupMemberCountByName("beta", &count), CFG_SUCCESS);
    EXPECT_EQ(count, 0u);  // no user lists the group
    EXPECT_EQ(GroupMemberCountByName("gamma", &count), 194);

    // Without the table.
    ASSERT_TRUE(TabDelete(kTabGroups));
    EXPECT_EQ(GroupAdd("x", nullptr), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(GroupDelete("beta"), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(GroupGetNameByRow(0, name, sizeof name), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(GroupMemberIdsById(3, &id, &count), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(GroupGetTableStamp(&count), CFG_TABLE_NOT_PRESENT);
    EXPECT_FALSE(GroupExistsByName("beta", nullptr));
    EXPECT_EQ(GroupNameById(3), nullptr);
    GroupTouchById(3);
}

TEST_F(GroupTableTest, SetParamChecksTheValues) {
    Add({"sales"});
    const std::string descr70(70, 'd'), descr71(71, 'd');
    const struct {
        uint32_t row;
        uint16_t paramId;
        Bytes data;
        CfgError code;
    } kCases[] = {
        {0, 2, {'x', 0}, 13},
        {0, 3, {5, 0}, 13},
        {0, 4, {2}, 14},
        {0, 4, {0}, 0},
        {0, 7, {2}, 14},
        {0, 7, {1}, 0},
        {0, 1, {2}, 14},
        {0, 1, {1}, 0},
        {5, 1, {1}, 14},  // a used row outside the used ones
        {5, 1, {0}, 0},
        {0, 11, Bytes(descr71.begin(), descr71.end()), 28},
        {0, 11, {'o', 'k', 1, 0}, 14},
        {0, 11, Bytes(descr70.begin(), descr70.end()), 0},
        {0, 11, Bytes(72, 'd'), 16},
        {0, 9, Bytes(23, 0xAB), 0},
        {0, 12, {0}, 13},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " param " << c.paramId);
        Bytes data = c.data;
        uint32_t length = static_cast<uint32_t>(data.size());
        EXPECT_EQ(TabSetParam(kTabGroups, c.row, c.paramId, data.data(), &length), c.code);
    }
    // None of the accepted values added, removed or renamed a group.
    EXPECT_EQ(Names(), std::vector<std::string>{"sales"});
    // One byte larger than the 70-byte text stored above; only those 70 bytes are compared.
    char descr[71] = {};
    uint32_t length = sizeof descr;
    ASSERT_EQ(GroupGetParamByName("sales", 11, descr, &length), CFG_SUCCESS);
    EXPECT_EQ(std::string(descr, 70), descr70);
}

// A used row set free is deleted as a group: the rows stay packed.
TEST_F(GroupTableTest, SettingAUsedRowFreeDeletesItsGroup) {
    // Rows are Accounts 0, beta 1, sales 2; freeing row 1 deletes beta (id 3) and sales moves up
    // to row 1.
    Add({"sales", "Accounts", "beta"});
    uint8_t free = 0;
    uint32_t length = sizeof free;
    ASSERT_EQ(TabSetParam(kTabGroups, 1, 1, &free, &length), CFG_SUCCESS);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Accounts", "sales"}));
    EXPECT_EQ(Table()->GetRow(1)[0], 1);
    EXPECT_FALSE(GroupExistsById(3, nullptr));
}

TEST_F(GroupTableTest, LoadsPackAndSortTheUsedRows) {
    // Used rows sit at 0, 3, 7 and 250 out of order; the load packs them into rows 0 to 3. beta
    // before sales before Zulu shows the sort ignores case, since a plain byte order would put 'Z'
    // before 'b'.
    const Bytes image = StoredImage({{0, "sales"}, {3, "Accounts"}, {250, "beta"}, {7, "Zulu"}});
    const std::vector<std::string> sorted = {"Accounts", "beta", "sales", "Zulu"};
    ASSERT_EQ(Table()->LoadAllRows(kRecord, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    EXPECT_EQ(Names(), sorted);
    for (const std::string& name : sorted) EXPECT_TRUE(GroupExistsByName(name.c_str(), nullptr)) << name;

    // The same image in two chunks; the first starts the count again.
    ASSERT_EQ(GroupDelete("sales"), CFG_SUCCESS);
    // First chunk covers rows 0 to 124 and holds sales, Accounts and Zulu; the count of 3
    // afterwards comes from this chunk alone, not from the three groups left by the delete.
    uint32_t position = 0, length = 125 * kRecord;
    ASSERT_EQ(Table()->LoadRows(&position, kRecord, image.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(position, 125u);
    EXPECT_EQ(Table()->GetRowCount(), 3u);
    // The last chunk reaches row 250, which holds beta; reaching the table's end sets the position
    // back to 0 and the whole table is sorted again.
    length = 126 * kRecord;
    ASSERT_EQ(Table()->LoadRows(&position, kRecord, image.data() + 125 * kRecord, &length), CFG_SUCCESS);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(Names(), sorted);

    // One row more than the table holds.
    Bytes tooMany(252 * kRecord, 0);
    EXPECT_EQ(Table()->LoadAllRows(kRecord, tooMany.data(), static_cast<uint32_t>(tooMany.size())), 16);
    // A length shorter than one record is refused.
    EXPECT_EQ(Table()->LoadAllRows(kRecord, image.data(), kRecord - 1), 16);
    // Two rows from position 250 would run past the end.
    position = 250;
    length = 2 * kRecord;
    EXPECT_EQ(Table()->LoadRows(&position, kRecord, image.data(), &length), 16);
    // None of the refused loads changed the table.
    EXPECT_EQ(Names(), sorted);
}

TEST_F(GroupTableTest, SavedGroupsAreFoundAfterALoad) {
    char dir[] = "/tmp/zvkgroups.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/DAVODIR.CFG";
    Add({"sales", "Accounts", "beta", "Zulu"});
    // Rows stored out of order and with a gap: Zulu moves to row 9, sales
    // to row 0.
    uint8_t* rows[kGroupRows];
    // Row pointers are taken first so the copies below can move records between rows in place.
    for (uint32_t row = 0; row < kGroupRows; ++row) rows[row] = Table()->GetRow(row);
    // After the adds the rows are Accounts 0, beta 1, sales 2, Zulu 3; the copies leave sales 0,
    // beta 1, Accounts 2, a free row 3 taken from row 10, and Zulu 9.
    Bytes zulu(rows[3], rows[3] + kRecord), sales(rows[2], rows[2] + kRecord), first(rows[0], rows[0] + kRecord);
    std::memcpy(rows[9], zulu.data(), kRecord);
    std::memcpy(rows[3], rows[10], kRecord);
    std::memcpy(rows[0], sales.data(), kRecord);
    std::memcpy(rows[2], first.data(), kRecord);
    ASSERT_EQ(CfgSave(path.c_str(), kCfgSaveConf, true), 0);
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgLoad(path.c_str()), CFG_SUCCESS);
    std::remove(path.c_str());
    rmdir(dir);
    // The load packs and re-sorts the scrambled rows, and each group keeps the id it had when
    // added.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Accounts", "beta", "sales", "Zulu"}));
    EXPECT_EQ(IdOf("Zulu"), 4);
    EXPECT_EQ(IdOf("sales"), 1);
}

TEST_F(GroupTableTest, StampsStayWithTheirGroups) {
    uint32_t stamp = 1;
    // Started at 1 above, so reading 0 back later proves the stamp was written.
    ASSERT_EQ(GroupAdd("sales", nullptr), CFG_SUCCESS);
    ASSERT_EQ(GroupGetStampById(1, &stamp), CFG_SUCCESS);
    EXPECT_NE(stamp, 0u);  // stamped when added

    // A loaded table has no stamps; the load leaves them with the positions.
    const Bytes image = StoredImage({{0, "zeta"}, {1, "sales"}});
    ASSERT_TRUE(TabDelete(kTabGroups) && TabCreate(kTabGroups));
    ASSERT_EQ(Table()->LoadAllRows(kRecord, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    ASSERT_EQ(GroupGetStampById(1, &stamp), CFG_SUCCESS);
    EXPECT_EQ(stamp, 0u);
    // A null output is refused with its own code before the id is looked up.
    EXPECT_EQ(GroupGetStampById(2, nullptr), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(GroupGetStampById(9, &stamp), 194);

    // Only zeta's stamp becomes nonzero; sales keeps 0.
    GroupTouchById(1);
    uint32_t touched = 0;
    ASSERT_EQ(GroupGetStampById(1, &touched), CFG_SUCCESS);
    EXPECT_NE(touched, 0u);
    ASSERT_EQ(GroupGetStampById(2, &stamp), CFG_SUCCESS);
    EXPECT_EQ(stamp, 0u);
    // A group that sorts first moves zeta down with its stamp; a delete
    // moves it back.
    uint32_t row = 0;
    ASSERT_EQ(GroupAdd("alpha", &row), CFG_SUCCESS);
    EXPECT_EQ(row, 0u);
    // Each delete and re-add moves zeta up or down a row; its stamp must follow it every time.
    for (const char* name : {"alpha", "sales"}) {
        ASSERT_EQ(GroupDelete(name), CFG_SUCCESS);
        ASSERT_EQ(GroupGetStampById(1, &stamp), CFG_SUCCESS);
        EXPECT_EQ(stamp, touched);
        ASSERT_EQ(GroupAdd(name, nullptr), CFG_SUCCESS);
        ASSERT_EQ(GroupGetStampById(1, &stamp), CFG_SUCCESS);
        EXPECT_EQ(stamp, touched);
    }
    // A rebuild stamps every position.
    ASSERT_TRUE(TabDelete(kTabGroups) && TabCreate(kTabGroups));
    ASSERT_EQ(Table()->LoadAllRows(kRecord, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    // After a fresh load both stamps were 0; the rebuild stamps both positions.
    Table()->Rebuild();
    for (uint16_t id : {1, 2}) {
        ASSERT_EQ(GroupGetStampById(id, &stamp), CFG_SUCCESS);
        EXPECT_NE(stamp, 0u) << id;
    }

    // The table stamp refuses a null output and reads 0 here, after the reload and rebuild.
    EXPECT_EQ(GroupGetTableStamp(nullptr), CFG_INVALID_PARAM_ID);
    ASSERT_EQ(GroupGetTableStamp(&stamp), CFG_SUCCESS);
    EXPECT_EQ(stamp, 0u);
}

}  // namespace
