// The user accounts table: built-in rows, loads, and finding, adding,
// cloning, enabling and deleting users.
#include <cstdio>

#include "confdb/load/cfg_load.h"
#include "tests/users/user_store_fixture.h"

namespace {

TEST_F(UserStoreTest, NewStoreHoldsTheThreeBuiltInUsers) {
    const struct {
        const char* name;
        uint16_t id;
    } kBuiltIn[] = {{"admin", 1}, {"guest", 2}, {"super", 3}};
    for (uint32_t row = 0; row < 3; ++row) {
        EXPECT_EQ(Name(row), kBuiltIn[row].name);
        EXPECT_EQ(+Row(row).id, kBuiltIn[row].id);
        EXPECT_EQ(+Row(row).act, 0);
    }
    EXPECT_EQ(TabGet(4104)->GetRowCount(), 3u);
    EXPECT_EQ(TabGet(4105)->GetRowCount(), 3u);
    uint32_t row = 9;
    EXPECT_TRUE(UserFindByName("SuPeR", &row));
    EXPECT_EQ(row, 2u);
}

// Load places six used rows at scattered slots, among them slot 3, slot 500 and the last slot; the
// table is expected to come back as six rows in name order without regard to case, so "Bob" sits
// between "alice" and "carol" even though 'B' sorts before 'a' in ASCII.
TEST_F(UserStoreTest, LoadSortsScatteredRowsAndCorrectsThem) {
    cUserRecord carol = Stored("carol", 4);
    std::strcpy(carol.realName, "Zed");
    cUserRecord alice = Stored("alice", 5);
    std::strcpy(alice.realName, "Yves");
    cUserRecord bob = Stored("Bob", 6);
    bob.sipType = 4;
    bob.sip = 1;
    bob.mailMsgLifetime = 3600;
    cUserRecord guest = Stored("guest", 2);
    guest.http = 1;
    guest.httpLevel = 3;
    // The last slot is also the slot Stored copies its default row from; putting alice there shows
    // that a row at the table's end is still read as used.
    const uint32_t last = TabCapacity(4104) - 1;
    Load({{3, carol}, {7, guest}, {40, Stored("admin", 1)}, {41, Stored("super", 3)}, {500, bob}, {last, alice}});

    const char* kOrder[] = {"admin", "alice", "Bob", "carol", "guest", "super"};
    ASSERT_EQ(TabGet(4104)->GetRowCount(), std::size(kOrder));
    for (uint32_t row = 0; row < std::size(kOrder); ++row) EXPECT_EQ(Name(row), kOrder[row]) << row;
    char realName[33];
    // Indexes 5 and 4 give "Zed" and "Yves", the real names of carol (row 3) and alice (row 1);
    // this fits an index into the real names sorted without case: admin, Bob, guest, super, Yves,
    // Zed.
    ASSERT_TRUE(UserRealNameAt(std::size(kOrder) - 1, realName));
    EXPECT_STREQ(realName, "Zed");
    ASSERT_TRUE(UserRealNameAt(std::size(kOrder) - 2, realName));
    EXPECT_STREQ(realName, "Yves");
    uint32_t row = 0;
    // The real-name search ignores case and returns 0 when it finds a row, while UserFindByName
    // returns a bool.
    ASSERT_EQ(UserFindByRealName("zed", &row), 0);
    EXPECT_EQ(Name(row), "carol");

    // Rows 2 and 4 are Bob and guest after sorting. The load cleared Bob's sipType 4 and sip 1 and
    // replaced his mailMsgLifetime of 3600 with 86400. It cleared guest's http and httpLevel,
    // while admin in row 0 ends with http 1 and httpLevel 3.
    EXPECT_EQ(+Row(2).sipType, 0);
    EXPECT_EQ(+Row(2).sip, 0);
    EXPECT_EQ(+Row(2).mailMsgLifetime, 86400u);
    EXPECT_EQ(+Row(4).http, 0);
    EXPECT_EQ(+Row(4).httpLevel, 0);
    EXPECT_EQ(+Row(0).http, 1);
    EXPECT_EQ(+Row(0).httpLevel, 3);
}

// dave takes id 4 and erin id 5. Deleting dave frees 4, so Aaron takes 4 again. Sorting before
// "admin" without case, Aaron lands in row 0 and pushes admin to row 1.
TEST_F(UserStoreTest, AddTakesTheLowestFreeIdAndKeepsTheNameOrder) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("dave", &row), 0);  // id 4
    ASSERT_EQ(UserAdd("erin", &row), 0);  // id 5
    ASSERT_EQ(UserDelete("dave"), 0);
    ASSERT_EQ(UserAdd("Aaron", &row), 0);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(+Row(0).id, 4);
    EXPECT_EQ(+Row(0).act, 1);
    EXPECT_EQ(Name(1), "admin");
    // Refused adds return distinct codes: a case-only duplicate of an existing name gives 108, a
    // name with a space gives 15, "anonymous" gives 105 and "ALL" gives 104. A null row pointer is
    // accepted.
    EXPECT_EQ(UserAdd("AARON", nullptr), 108);
    EXPECT_EQ(UserAdd("bad name", nullptr), 15);
    EXPECT_EQ(UserAdd("anonymous", nullptr), 105);
    EXPECT_EQ(UserAdd("ALL", nullptr), 104);
    uint16_t id = 0;
    EXPECT_TRUE(UserIsEnabledByName("aaron", &id));
    EXPECT_EQ(id, 4);
}

// The image lacks admin and gives zoe id 1. Adding "ADMIN" stores the name in lower case with act
// 0, http 1 and httpLevel 3. Because ids 1 to 3 are held, admin gets the fresh id 4.
TEST_F(UserStoreTest, AddingABuiltInNameStoresItsTemplate) {
    Load({{0, Stored("guest", 2)}, {1, Stored("super", 3)}, {2, Stored("zoe", 1)}});
    ASSERT_FALSE(UserFindByName("admin", nullptr));
    // The row starts at 9 so that the check below proves UserAdd wrote row 0.
    uint32_t row = 9;
    ASSERT_EQ(UserAdd("ADMIN", &row), 0);
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(Name(0), "admin");
    EXPECT_EQ(+Row(0).act, 0);
    EXPECT_EQ(+Row(0).http, 1);
    EXPECT_EQ(+Row(0).httpLevel, 3);
    EXPECT_EQ(+Row(0).id, 4);
}

// A new name that matches another user's real name, ignoring case, is refused with 199, and the
// row pointer receives that user's row, here 3.
TEST_F(UserStoreTest, NameConflictingWithARealNameGivesItsRow) {
    cUserRecord zoe = Stored("zoe", 4);
    std::strcpy(zoe.realName, "Carla");
    Load({{0, Stored("admin", 1)}, {1, Stored("guest", 2)}, {2, Stored("super", 3)}, {3, zoe}});
    uint32_t row = 0;
    EXPECT_EQ(UserAdd("carla", &row), 199);
    EXPECT_EQ(row, 3u);
}

// After bob is added, every refused delete and clone must leave both table 4104 and table 4105 at
// four rows. An unknown name gives 109 as a delete target and as a clone source, and a clone name
// that differs from its source only in case gives 14.
TEST_F(UserStoreTest, RefusedChangesLeaveUsersAndPreferencesAlone) {
    ASSERT_EQ(UserAdd("bob", nullptr), 0);
    EXPECT_EQ(UserDelete("SUPER"), 114);
    EXPECT_EQ(UserDelete("Admin"), 110);
    EXPECT_EQ(UserDelete("guest"), 112);
    EXPECT_EQ(UserDelete("nobody"), 109);
    EXPECT_EQ(UserClone("super", "super2", nullptr), 411);
    EXPECT_EQ(UserClone("bob", "BOB", nullptr), 14);
    EXPECT_EQ(UserClone("nobody", "x", nullptr), 109);
    EXPECT_EQ(TabGet(4104)->GetRowCount(), 4u);
    EXPECT_EQ(TabGet(4105)->GetRowCount(), 4u);
}

// A new user takes the lowest id no user holds, wherever the gap lies.
TEST_F(UserStoreTest, NewUsersTakeTheLowestFreeId) {
    // With ids 1 to 7 held, the first free id is 8. Freeing 5 and 7 makes it 5, so "again" takes 5
    // and "more" takes 7, the next gap. The refused delete of admin leaves 1 to 7 held, so the
    // first free id is 8 again.
    uint32_t row = 0;
    for (const char* name : {"u4", "u5", "u6", "u7"}) ASSERT_EQ(UserAdd(name, nullptr), 0);
    EXPECT_EQ(UserTableFirstFreeId(), 8u);
    ASSERT_EQ(UserDelete("u5"), 0);
    ASSERT_EQ(UserDelete("u7"), 0);
    EXPECT_EQ(UserTableFirstFreeId(), 5u);
    ASSERT_EQ(UserAdd("again", &row), 0);
    EXPECT_EQ(+Row(row).id, 5);
    ASSERT_EQ(UserAdd("more", &row), 0);
    EXPECT_EQ(+Row(row).id, 7);
    ASSERT_EQ(UserDelete("admin"), 110);
    EXPECT_EQ(UserTableFirstFreeId(), 8u);
}

// bob is edited in place through Row. The clone keeps his cpLevel and ftp, but its ctip goes back
// to 0, and it takes id 5 because bob holds 4.
TEST_F(UserStoreTest, CloneCopiesSettingsButNoPortOrNumber) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("bob", &row), 0);
    Row(row).cpLevel = 2;
    Row(row).ctip = 5;
    Row(row).ftp = 1;
    ASSERT_EQ(UserClone("bob", "bobby", &row), 0);
    EXPECT_EQ(Name(row), "bobby");
    EXPECT_EQ(+Row(row).cpLevel, 2);
    EXPECT_EQ(+Row(row).ftp, 1);
    EXPECT_EQ(+Row(row).ctip, 0);
    EXPECT_EQ(+Row(row).id, 5);
}

// The image holds the three built-ins, 1000 enabled users with vo set (ids 4 to 1003), and
// "waiting", which has vo set but act 0. The count of 1000 shows that the disabled row is not
// counted.
TEST_F(UserStoreTest, VoUserLimitSwitchesVoOff) {
    Resize(2);
    std::vector<std::pair<uint32_t, cUserRecord>> rows = {
        {0, Stored("admin", 1)}, {1, Stored("guest", 2)}, {2, Stored("super", 3)}};
    for (uint16_t i = 0; i < 1000; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "vo%04u", i);
        cUserRecord user = Stored(name, static_cast<uint16_t>(4 + i));
        user.vo = 1;
        rows.push_back({3u + i, user});
    }
    cUserRecord off = Stored("waiting", 1004);
    off.vo = 1;
    off.act = 0;
    rows.push_back({1003, off});
    Load(rows);
    EXPECT_EQ(UserVoUserCount(), 1000u);

    uint32_t row = 0;
    // At a count of 1000 the clone still happens but returns 406, with vo cleared and act 1.
    // Enabling "waiting" behaves the same way. Disabling one vo user lowers the count to 999.
    EXPECT_EQ(UserClone("vo0000", "vonew", &row), 406);
    EXPECT_EQ(+Row(row).vo, 0);
    EXPECT_EQ(+Row(row).act, 1);
    EXPECT_EQ(UserEnableByName("waiting"), 406);
    ASSERT_TRUE(UserFindByName("waiting", &row));
    EXPECT_EQ(+Row(row).vo, 0);
    EXPECT_EQ(+Row(row).act, 1);
    EXPECT_EQ(UserDisableByName("vo0001"), 0);
    EXPECT_EQ(UserVoUserCount(), 999u);
}

// carol, with ctip 5, sorts to row 1 (admin, carol, guest, super), so port 5 maps to row 1. bart
// sorts in before carol and pushes her to row 2, and the map follows; deleting bart moves her
// back. Ports 0 and 601 are not mapped.
TEST_F(UserStoreTest, PortMapFollowsInsertionsAndDeletions) {
    cUserRecord carol = Stored("carol", 4);
    carol.ctip = 5;
    Load({{0, Stored("admin", 1)}, {1, Stored("guest", 2)}, {2, Stored("super", 3)}, {3, carol}});
    uint32_t row = 0;
    ASSERT_TRUE(UserPortMapFind(5, &row));
    EXPECT_EQ(row, 1u);
    ASSERT_EQ(UserAdd("bart", nullptr), 0);
    ASSERT_TRUE(UserPortMapFind(5, &row));
    EXPECT_EQ(row, 2u);
    char name[33];
    EXPECT_EQ(UserNameByCtiPort(5, name, sizeof name), 0);
    EXPECT_STREQ(name, "carol");
    ASSERT_EQ(UserDelete("bart"), 0);
    ASSERT_TRUE(UserPortMapFind(5, &row));
    EXPECT_EQ(row, 1u);
    EXPECT_FALSE(UserPortMapFind(0, &row));
    EXPECT_FALSE(UserPortMapFind(601, &row));
    EXPECT_EQ(UserNameByCtiPort(601, name, sizeof name), 109);
}

// Adding group 7 a second time gives 193. Groups 10 to 18 then make ten entries, so a further
// group gives 41. After UserDropGroupRef(7), removing 7 gives 194. The list then starts with 10
// and its tenth entry is 0, so the later entries moved up one place.
TEST_F(UserStoreTest, GroupListsOfUsers) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("bob", &row), 0);
    const uint16_t id = Row(row).id;
    EXPECT_EQ(UserAddGroup(id, 7), 0);
    EXPECT_EQ(UserAddGroup(id, 7), 193);
    for (uint16_t g = 10; g < 19; ++g) EXPECT_EQ(UserAddGroup(id, g), 0);
    EXPECT_EQ(UserAddGroup(id, 30), 41);
    uint32_t count = 0;
    EXPECT_EQ(UserCountGroupMembers(7, &count), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(UserDropGroupRef(7), 0);
    EXPECT_EQ(UserRemoveGroup(id, 7), 194);
    EXPECT_EQ(+Row(row).group[0], 10);
    EXPECT_EQ(+Row(row).group[9], 0);
}

}  // namespace

namespace {

// A length one byte short of a record is refused with CFG_INVALID_LENGTH before anything is
// stored.
TEST_F(UserStoreTest, ChunkLoadsCountRowsAndTakeNoneBeyondTheLastSlot) {
    CTabConfBlock* table = TabGet(4104);
    const uint32_t capacity = table->GetCapacity();
    std::vector<cUserRecord> image(2, Row(capacity - 1));
    uint32_t position = capacity - 1;
    uint32_t length = sizeof(cUserRecord) - 1;
    EXPECT_EQ(table->LoadChunk(&position, sizeof(cUserRecord), reinterpret_cast<const uint8_t*>(image.data()),
                               &length),
              CFG_INVALID_LENGTH);

    // Two records for the last slot: one is taken and the load ends.
    image[0] = Stored("zoe", 9);
    // vo is set so that the count below shows a row loaded by chunk is counted like a row from a
    // full load.
    image[0].vo = 1;
    length = 2 * sizeof(cUserRecord);
    ASSERT_EQ(table->LoadChunk(&position, sizeof(cUserRecord), reinterpret_cast<const uint8_t*>(image.data()),
                               &length),
              CFG_SUCCESS);
    // Only one record fits, so the reported length is one record, and position wrapping to 0 marks
    // the end of the load.
    EXPECT_EQ(length, sizeof(cUserRecord));
    EXPECT_EQ(position, 0u);
    // The built-in rows stay; zoe is sorted in after them.
    ASSERT_EQ(table->GetRowCount(), 4u);
    EXPECT_EQ(Name(3), "zoe");
    EXPECT_EQ(UserVoUserCount(), 1u);

    std::vector<cUserRecord> tooMany(capacity + 1, Row(capacity - 1));
    EXPECT_EQ(table->LoadAllRows(sizeof(cUserRecord), reinterpret_cast<const uint8_t*>(tooMany.data()),
                                 static_cast<uint32_t>(tooMany.size() * sizeof(cUserRecord))),
              CFG_INVALID_LENGTH);
}

// The image has "anonymous" in place of guest. The after-load checks add guest with act 0 and
// addrbookNumber 0 and remove anonymous, which leaves three rows in both tables.
TEST_F(UserStoreTest, LoadedFileGetsItsGuestBackAndLosesAnonymous) {
    Load({{0, Stored("admin", 1)}, {1, Stored("anonymous", 2)}, {2, Stored("super", 3)}});
    CfgAfterLoadChecks();
    uint32_t row = 0;
    EXPECT_TRUE(UserFindByName("guest", &row));
    EXPECT_EQ(+Row(row).act, 0);
    // The guest a load adds is corrected as a loaded guest is.
    EXPECT_EQ(+Row(row).addrbookNumber, 0);
    EXPECT_FALSE(UserFindByName("anonymous", nullptr));
    EXPECT_EQ(TabGet(4104)->GetRowCount(), 3u);
    EXPECT_EQ(TabGet(4105)->GetRowCount(), 3u);

    // Both tables, loaded again as they are, come back byte for byte.
    const auto image = [](uint32_t id) {
        // The lambda copies every slot, used or free, so the comparison below also covers free
        // rows.
        const CTabConfBlock* table = TabGet(id);
        std::vector<uint8_t> bytes;
        for (uint32_t i = 0; i < table->GetCapacity(); ++i)
            bytes.insert(bytes.end(), table->GetRow(i), table->GetRow(i) + table->GetRecordSize());
        return bytes;
    };
    const std::vector<uint8_t> users = image(4104);
    const std::vector<uint8_t> prefs = image(4105);
    // Each table is reloaded from its own bytes; the table id is chosen by which vector is being
    // walked.
    for (const auto* bytes : {&users, &prefs}) {
        const uint32_t id = bytes == &users ? 4104 : 4105;
        ASSERT_EQ(TabGet(id)->LoadAllRows(TabGet(id)->GetRecordSize(), bytes->data(),
                                          static_cast<uint32_t>(bytes->size())),
                  CFG_SUCCESS);
    }
    // A second pass must change nothing, so the first pass's corrections already pass the checks
    // unchanged.
    CfgAfterLoadChecks();
    EXPECT_TRUE(image(4104) == users);
    EXPECT_TRUE(image(4105) == prefs);
}

// Descriptor lookups need no store, so this test runs without the fixture. Id 1 has an empty
// keyword while id 0 gives null, and an unknown, empty or null keyword gives id 0.
TEST(UserDescriptors, LookupsByIdAndKeyword) {
    EXPECT_EQ(UserParamLength(2), 33);
    EXPECT_EQ(UserParamLength(177), 6);
    EXPECT_EQ(UserParamLength(178), 0);
    EXPECT_STREQ(UserParamKeyword(114), "CTIP");
    EXPECT_STREQ(UserParamKeyword(1), "");
    EXPECT_EQ(UserParamKeyword(0), nullptr);
    EXPECT_EQ(UserParamIdByKeyword("ppp-res"), 7);
    EXPECT_EQ(UserParamIdByKeyword("sip-send-q850"), 175);
    EXPECT_EQ(UserParamIdByKeyword("NOPE"), 0);
    EXPECT_EQ(UserParamIdByKeyword(""), 0);
    EXPECT_EQ(UserParamIdByKeyword(nullptr), 0);
}

// vo and chat are set directly in vic's row, and the lookups by name ignore case. After vic is
// disabled, chat no longer reads as active.
TEST_F(UserStoreTest, RowTestsByNameAndTheMapEntriesOfARow) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("vic", &row), 0);
    Row(row).vo = 1;
    Row(row).chat = 1;
    EXPECT_TRUE(UserTableVoActiveByName("VIC"));
    EXPECT_TRUE(UserTableChatActiveByName("vic"));
    EXPECT_EQ(UserTableCountChatActive(), 1u);
    EXPECT_TRUE(UserTableHasServiceByName("vic", 5));
    EXPECT_FALSE(UserTableHasServiceByName("vic", 1));
    EXPECT_FALSE(UserTableVoActiveByName("nobody"));
    ASSERT_EQ(UserDisableByName("vic"), 0);
    EXPECT_FALSE(UserTableChatActiveByName("vic"));

    // Editing ctip and clus does not change the maps; UserPortMapSet and UserClusMapSet add the
    // entries.
    Row(row).ctip = 9;
    Row(row).clus = 12;
    UserPortMapSet(row);
    UserClusMapSet(row);
    uint32_t found = 99;
    ASSERT_TRUE(UserPortMapFind(9, &found));
    EXPECT_EQ(found, row);
    ASSERT_TRUE(UserClusMapFind(12, &found));
    // The third argument is a row that is left out of the search, so port 9 counts as taken only
    // when vic's own row is not the one excluded.
    EXPECT_TRUE(UserTablePortTaken(9, &found, row + 1));
    EXPECT_FALSE(UserTablePortTaken(9, &found, row));
    // The shift moves the entry at row to row + 1, and the shift down returns it to row before the
    // entries are cleared.
    UserPortMapShiftUp(row);
    ASSERT_TRUE(UserPortMapFind(9, &found));
    EXPECT_EQ(found, row + 1);
    UserPortMapShiftDown(row);
    UserPortMapClear(row);
    UserClusMapClear(row);
    EXPECT_FALSE(UserPortMapFind(9, &found));
    EXPECT_FALSE(UserClusMapFind(12, &found));
    // vic holds id 4, and the map calls leave ids alone, so the first free id is 5.
    EXPECT_EQ(UserTableFirstFreeId(), 5u);
}

}  // namespace
