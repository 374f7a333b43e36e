// The user preferences: rows by id, field checks, stored passwords, the
// condition codes, and the lookups the services make.
#include <string>
#include <vector>

#include "common/crypto/hash.h"
#include "exe/config/con_state.h"
#include "tests/users/user_store_fixture.h"
#include "users/user_internal.h"

namespace {

cUserPrefRecord& Pref(uint16_t id) { return *users::UserPrefFind(id, nullptr); }

int SetPref(uint16_t id, uint16_t param, const void* data, uint32_t length) {
    uint8_t copy[64] = {};
    std::memcpy(copy, data, length);
    return UserPrefSetField(id, param, copy, &length);
}

TEST_F(UserStoreTest, PreferenceRowsStayInIdOrder) {
    Resize(1);
    Load({});
    ASSERT_EQ(TabGet(4105)->GetRowCount(), 0u);
    for (uint16_t id : {5, 2, 9}) ASSERT_EQ(users::UserPrefCreate(id, "x"), 0);
    const uint16_t kOrder[] = {2, 5, 9};
    for (uint32_t row = 0; row < 3; ++row)
        EXPECT_EQ(+reinterpret_cast<cUserPrefRecord*>(TabGetRow(4105, row))->id, kOrder[row]);
    EXPECT_EQ(users::UserPrefCreate(5, "x"), 108);
    EXPECT_EQ(users::UserPrefCreate(0, "x"), 14);
    ASSERT_EQ(users::UserPrefDelete(5), 0);
    EXPECT_EQ(+reinterpret_cast<cUserPrefRecord*>(TabGetRow(4105, 1))->id, 9);
    EXPECT_EQ(UserPrefFindRow(5, nullptr), 109);
}

// A table stored with more rows than this one has slots (maxusers lowered
// since): the chunk that reaches the last slot takes what fits and ends the
// load, and a chunk beyond it takes nothing, without failing the load.
TEST_F(UserStoreTest, PreferenceChunksTakeNoneBeyondTheLastSlot) {
    CTabConfBlock* table = TabGet(4105);
    const uint32_t capacity = table->GetCapacity();
    cUserPrefRecord stored = *reinterpret_cast<cUserPrefRecord*>(TabGetRow(4105, capacity - 1));
    stored.used = 1;
    std::vector<cUserPrefRecord> image(2, stored);
    image[0].id = 9;
    image[1].id = 10;
    const auto* data = reinterpret_cast<const uint8_t*>(image.data());
    uint32_t position = capacity - 1;
    uint32_t length = 2 * sizeof(cUserPrefRecord);
    ASSERT_EQ(table->LoadChunk(&position, sizeof(cUserPrefRecord), data, &length), CFG_SUCCESS);
    EXPECT_EQ(length, sizeof(cUserPrefRecord));
    EXPECT_EQ(position, 0u);
    // The load ended: the row is counted and sorted in after the built-in users.
    ASSERT_EQ(table->GetRowCount(), 4u);
    EXPECT_EQ(+reinterpret_cast<cUserPrefRecord*>(TabGetRow(4105, 3))->id, 9);

    position = capacity + 37;
    length = sizeof(cUserPrefRecord);
    EXPECT_EQ(table->LoadChunk(&position, sizeof(cUserPrefRecord), data, &length), CFG_SUCCESS);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(table->GetRowCount(), 4u);
}

TEST_F(UserStoreTest, StoredPasswords) {
    const std::string hex(64, 'a');
    ASSERT_EQ(UserPrefSetPassword(3, hex.c_str()), 0);
    EXPECT_EQ(+Pref(3).pwd.kind, 1);
    EXPECT_EQ(+Pref(3).pwd.length, 32);
    EXPECT_EQ(+Pref(3).pwd.value[0], 0xAA);

    ASSERT_EQ(UserPrefSetPassword(3, "SeCret"), 0);
    EXPECT_TRUE(UserPrefCheckPassword(3, "SeCret"));
    EXPECT_FALSE(UserPrefCheckPassword(3, "secret"));

    uint32_t row = 0;
    ASSERT_EQ(UserAdd("bob", &row), 0);
    ASSERT_EQ(UserPrefSetPassword(4, "Pw1"), 0);
    EXPECT_EQ(+Pref(4).pwd.kind, 2);
    EXPECT_TRUE(UserPrefCheckPassword(4, "Pw1"));
    EXPECT_FALSE(UserPrefCheckPassword(4, "PW1"));

    // A stored MD5 digest of the upper-cased text matches in any case.
    cHash_MD5 md5;
    md5.Update("PW1", 3);
    md5.Final(Pref(4).pwd.value);
    Pref(4).pwd.kind = 0;
    Pref(4).pwd.length = 16;
    EXPECT_TRUE(UserPrefCheckPassword(4, "pw1"));

    EXPECT_EQ(UserPrefSetPassword(2, "x"), 116);
    EXPECT_TRUE(UserPrefPasswordIsEmpty(2));
}

TEST_F(UserStoreTest, ClearingTheAdminPasswordDisablesAdmin) {
    ASSERT_EQ(UserPrefSetPassword(1, "pw"), 0);
    ASSERT_EQ(UserEnableByName("admin"), 0);
    ASSERT_TRUE(UserIsEnabledByName("admin", nullptr));
    ASSERT_EQ(UserPrefClearPasswordByName("ADMIN"), 0);
    EXPECT_TRUE(UserPrefPasswordIsEmpty(1));
    EXPECT_FALSE(UserIsEnabledByName("admin", nullptr));
    EXPECT_EQ(UserPrefClearPasswordByName("nobody"), 109);
}

TEST_F(UserStoreTest, PreferenceFieldChecks) {
    uint8_t value = 4;
    ASSERT_EQ(SetPref(1, 4, &value, 1), 0);  // CTIP-ACTION CF-FORK
    EXPECT_EQ(+Pref(1).ctipFixedRule, 24);
    EXPECT_EQ(+Pref(1).ctipCfRule, 1);
    value = 3;
    ASSERT_EQ(SetPref(1, 12, &value, 1), 0);  // IAX-ACTION CF-ALWAYS
    EXPECT_EQ(+Pref(1).iaxFixedRule, 1);

    const cUserPrefRecord before = Pref(1);
    value = 16;
    EXPECT_EQ(SetPref(1, 35, &value, 1), 14);  // VO-VM-RULE: FORK is no voice-mail condition
    value = 5;
    EXPECT_EQ(SetPref(1, 4, &value, 1), 14);
    uint8_t coders[21] = {8, 11, 8};
    EXPECT_EQ(SetPref(1, 47, coders, sizeof coders), 83);
    value = 0;
    EXPECT_EQ(SetPref(1, 142, &value, 1), 119);
    value = 1;
    EXPECT_EQ(SetPref(2, 142, &value, 1), 117);
    EXPECT_EQ(SetPref(1, 140, "x", 1), 45);
    EXPECT_EQ(SetPref(1, 2, &value, 1), 13);
    cPasswordDigest digest{};
    digest.SetComplemented("pw");
    EXPECT_EQ(SetPref(2, 3, &digest, sizeof digest), 116);
    value = 4;
    EXPECT_EQ(SetPref(1, 139, &value, 1), 18);  // OPC-MAIN-INTERFACE SIP without SIP
    EXPECT_EQ(std::memcmp(&before, &Pref(1), sizeof before), 0);

    value = 6;
    EXPECT_EQ(SetPref(1, 86, &value, 1), 0);
    EXPECT_EQ(+Pref(1).ctipVmRule, 6);
}

TEST(UserPrefCodes, ConditionTexts) {
    const struct {
        const char* text;
        int rc;
        uint8_t mask;
    } kCases[] = {
        {"busy,noans", 0, 6}, {"NoAnswer,Fork", 0, 20}, {"always", 0, 1}, {"BUSY,BUSY", 0, 2},
        {"ALWAYS,BUSY", 14, 0}, {"busy,later", 14, 0}, {"", 14, 0},
    };
    for (const auto& c : kCases) {
        uint8_t mask = 0;
        EXPECT_EQ(UserCfCondParse(c.text, &mask), c.rc) << c.text;
        if (c.rc == 0) {
            EXPECT_EQ(mask, c.mask) << c.text;
        }
    }
    char buffer[23];
    EXPECT_STREQ(UserCfCondFormat(24, buffer, sizeof buffer), "OTHERS,FORK");
    EXPECT_STREQ(UserCfCondFormat(6, buffer, sizeof buffer), "BUSY,NOANS");
    EXPECT_STREQ(UserCfCondFormat(1, buffer, sizeof buffer), "ALWAYS");
    for (uint8_t mask : {1, 2, 30, 16}) EXPECT_TRUE(UserPrefIsValidCfMask(mask)) << int(mask);
    for (uint8_t mask : {0, 3, 31, 32}) EXPECT_FALSE(UserPrefIsValidCfMask(mask)) << int(mask);
    EXPECT_FALSE(UserPrefIsValidVmMask(16));
    uint8_t clip = 0;
    EXPECT_EQ(UserClipParse("transp", &clip), 0);
    EXPECT_EQ(clip, 255);
    EXPECT_STREQ(UserClipName(255), "TRANSP");
}

TEST_F(UserStoreTest, ControlPortLookup) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("bob", &row), 0);
    cUserLoginRecord record{};
    std::strcpy(record.userName, "BOB");
    EXPECT_EQ(UserLookupCp(&record, nullptr), 109);  // CP-LEVEL NO
    Row(row).cpLevel = 2;
    EXPECT_EQ(UserLookupCp(&record, nullptr), 109);  // no password
    ASSERT_EQ(UserPrefSetPassword(Row(row).id, "pw1"), 0);
    ASSERT_EQ(UserLookupCp(&record, nullptr), 0);
    EXPECT_EQ(+record.cpLevel, 2);
    EXPECT_TRUE(record.digest.Check("pw1", false));

    cUserLoginRecord super{};
    std::strcpy(super.userName, "super");
    EXPECT_EQ(UserLookupCp(&super, nullptr), 109);  // disabled
    ASSERT_EQ(UserEnableByName("super"), 0);
    ASSERT_EQ(UserLookupCp(&super, nullptr), 0);
    EXPECT_TRUE(super.digest.Check("", false));
    EXPECT_EQ(UserLookupCp(nullptr, nullptr), 17);
}

TEST_F(UserStoreTest, PppLookupAsksForEveryProtocol) {
    uint32_t row = 0;
    ASSERT_EQ(UserAdd("dial", &row), 0);
    Row(row).ppp = 1;
    Row(row).pppAuth = 3;  // PAP and CHAP
    cUserPppRecord record{};
    std::strcpy(record.userName, "dial");
    record.pppRes = 0xFFFD;
    record.pppAuth = 2;
    EXPECT_EQ(UserLookupPpp(&record, nullptr), 0);
    EXPECT_EQ(+record.pppAuth, 3);
    record.pppAuth = 8;
    EXPECT_EQ(UserLookupPpp(&record, nullptr), 109);
}

TEST_F(UserStoreTest, SipRemotePasswordKeptInTwoParts) {
    const std::string text = std::string(32, 'a') + "bcdefghi";
    ASSERT_EQ(UserSetSipRemPass(0, text.c_str()), 0);
    EXPECT_EQ(+Row(0).sipRemPass[0], 32);
    EXPECT_EQ(+Row(0).sipRemPass[1], static_cast<uint8_t>(~'a'));
    EXPECT_EQ(+Row(0).sipRemPassTail[0], 8);
    char back[65];
    ASSERT_EQ(UserGetSipRemPass(0, back, sizeof back), 0);
    EXPECT_EQ(back, text);
    EXPECT_EQ(UserSetSipRemPass(0, std::string(65, 'a').c_str()), 16);
    EXPECT_EQ(UserSetSipRemPass(0, "a b"), 14);
}

// A row's user is the one its name copy names, whatever its id.
TEST_F(UserStoreTest, SyncFindsTheUserOfAPreferenceRowThroughItsNameCopy) {
    Load({{0, Stored("admin", 1)}, {1, Stored("guest", 2)}, {2, Stored("super", 3)}, {3, Stored("alice", 5)},
          {4, Stored("bob", 6)}});
    ASSERT_EQ(users::UserPrefCreate(7, "alice"), 0);  // no user 7, the name of user 5
    ASSERT_EQ(users::UserPrefCreate(9, "carol"), 0);  // no user of either
    std::strcpy(Pref(5).userName, "BOB");              // another user's name
    std::strcpy(Pref(6).userName, "nobody");
    Pref(6).opcMainInterface = 1;
    ASSERT_EQ(UserPrefSync(), 0);
    EXPECT_EQ(UserPrefFindRow(7, nullptr), 0);
    EXPECT_EQ(UserPrefFindRow(9, nullptr), 109);
    EXPECT_STREQ(Pref(5).userName, "BOB");
    // User 6 lost its row with the name and got a new one.
    EXPECT_STREQ(Pref(6).userName, "bob");
    EXPECT_EQ(+Pref(6).opcMainInterface, 255);
}

// The finder of many ids answers as one search by id does: the first row of
// names equal but for case, the row a stale name copy names, no row.
TEST_F(UserStoreTest, IdFinderGivesTheRowsOfTheSearch) {
    Load({{0, Stored("admin", 1)}, {1, Stored("guest", 2)}, {2, Stored("super", 3)}, {3, Stored("Bob", 8)},
          {4, Stored("bob", 6)}, {5, Stored("carol", 7)}, {6, Stored("dave", 10)}});
    std::strcpy(Pref(7).userName, "ALICE");
    std::strcpy(Pref(10).userName, "Carol");
    for (uint32_t lookups : {0u, 100u}) {
        const cUserIdFinder finder(lookups);
        for (uint16_t id = 0; id <= 12; ++id) {
            uint32_t searched = 99;
            uint32_t found = 99;
            const int code = UserRowOfUserId(id, &searched);
            ASSERT_EQ(finder.RowOfUserId(id, &found), code) << id;
            if (code == 0) {
                EXPECT_EQ(found, searched) << id;
            }
        }
        uint32_t row = 99;
        ASSERT_EQ(finder.RowOfUserId(6, &row), 0);
        EXPECT_EQ(Name(row), "Bob");
        EXPECT_EQ(finder.RowOfUserId(7, &row), 109);
        ASSERT_EQ(finder.RowOfUserId(10, &row), 0);
        EXPECT_EQ(Name(row), "carol");
    }
}

// After a load an enabled user whose OPC main interface is unset (255) gets
// the first interface it has of CTIP, SIP, CLUS, IAX, VO.
TEST_F(UserStoreTest, AfterLoadOpcInterfaceIsTheFirstTheUserHas) {
    const auto user = [](const char* name, uint16_t id, uint8_t act) {
        cUserRecord row = Stored(name, id);
        row.act = act;
        row.ctip = row.clus = 0;
        row.iax = row.sip = row.vo = 0;
        return row;
    };
    cUserRecord sip = user("alice", 5, 1);
    sip.sip = 1;
    cUserRecord off = user("carol", 7, 0);
    off.sip = 1;
    cUserRecord iax = user("dave", 8, 1);
    iax.iax = 1;
    cUserRecord two = user("erin", 9, 1);
    two.clus = 3;
    two.iax = 1;
    Load({{0, Stored("admin", 1)}, {1, Stored("guest", 2)}, {2, Stored("super", 3)}, {3, sip},
          {4, user("bob", 6, 1)}, {5, off}, {6, iax}, {7, two}});
    Pref(8).opcMainInterface = 1;  // set: left alone
    // The quick save of the changed preferences has no file to write here.
    char kept[sizeof ConCfgFileName];
    std::memcpy(kept, ConCfgFileName, sizeof kept);
    ConCopyText(ConCfgFileName, sizeof ConCfgFileName, "/nonexistent-folder/DAVODIR.CFG");
    EXPECT_EQ(UserOpcAfterLoad(), 0);
    std::memcpy(ConCfgFileName, kept, sizeof kept);
    const std::pair<uint16_t, int> kChosen[] = {{5, 4}, {6, 255}, {7, 255}, {8, 1}, {9, 2}};
    for (const auto& [id, opc] : kChosen) EXPECT_EQ(+Pref(id).opcMainInterface, opc) << id;
}

}  // namespace
