// The Ldap port block, the DN checks, the address-book rights tables with
// the effective rights, and the accounts and referrals tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/session_driver.h"

#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/rows_users.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_service.h"
#include "users/user_service.h"

namespace {

// Writes the text as id 19 in a zero-padded 129-byte field. The root DN stored by that id is read
// back from p19.
CfgError SetRoot(CConfBlockLDAP& b, const char* text) {
    uint8_t field[129] = {};
    std::memcpy(field, text, std::strlen(text));
    uint32_t length = sizeof field;
    return b.SetParam(0, 19, field, &length);
}

TEST(LdapBlock, DefaultsAndValueRules) {
    CConfBlockLDAP b;
    const CPortRecordLDAP& r = b.Rec0();
    EXPECT_EQ(+r.head.resType, 665);
    EXPECT_EQ(+r.p7, 2048);
    EXPECT_EQ(+r.p12, 389);
    EXPECT_EQ(+r.p17, 1000);
    EXPECT_EQ(+r.p24, 10);
    EXPECT_EQ(+r.p29, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p19), "dc=example,dc=com");
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p20), "C:\\APP\\LDAP\\");
    // The default base DN constant also passes LdapCheckRootDn on its own.
    EXPECT_EQ(LdapCheckRootDn(kLdapDefaultBaseDn), 0);

    struct Case {
        uint16_t id;
        uint32_t value;
        uint8_t width;
        CfgError expected;
    };
    // These cases go through SetParam only. Each boundary is paired with its neighbour: 32/33 for
    // 24, 389/390 for 12, 2048000/2048001 for 31, and 0x7F000001/0x7F000002 for 13.
    const Case cases[] = {
        {24, 32, 1, CFG_SUCCESS},          {24, 33, 1, CFG_OUT_OF_RANGE},     {12, 389, 2, CFG_SUCCESS},
        {12, 390, 2, CFG_OUT_OF_RANGE},    {28, 0, 2, CFG_OUT_OF_RANGE},      {9, 29, 2, CFG_OUT_OF_RANGE},
        {31, 2048000, 4, CFG_SUCCESS},     {31, 2048001, 4, CFG_OUT_OF_RANGE}, {10, 2, 1, CFG_INVALID_VALUE},
        {29, 2, 1, CFG_OUT_OF_RANGE},      {7, 4097, 2, CFG_OUT_OF_RANGE},    {17, 99, 2, CFG_OUT_OF_RANGE},
        {13, 0x7F000001, 4, CFG_SUCCESS},  {13, 0x7F000002, 4, CFG_OUT_OF_RANGE}, {14, 251, 1, CFG_OUT_OF_RANGE},
        {18, 1, 1, CFG_SUCCESS},           {18, 2, 1, CFG_OUT_OF_RANGE},
    };
    for (const Case& c : cases) {
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(b.SetParam(0, c.id, &value, &length), c.expected) << c.id << " " << c.value;
    }
}

TEST(LdapBlock, RootDnRules) {
    CConfBlockLDAP b;
    // Spaces inside values are allowed. A single dc component, a leading o= component, and a space
    // after the comma are refused as invalid. '+' and ';' are out of range, and an empty text is
    // an invalid length.
    EXPECT_EQ(SetRoot(b, "dc=my book,dc=my root"), CFG_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p19), "dc=my book,dc=my root");
    EXPECT_EQ(SetRoot(b, "dc=example"), CFG_INVALID_VALUE);
    EXPECT_EQ(SetRoot(b, "o=a,dc=b,dc=c"), CFG_INVALID_VALUE);
    EXPECT_EQ(SetRoot(b, "dc=a, dc=b"), CFG_INVALID_VALUE);
    EXPECT_EQ(SetRoot(b, "dc=a+b,dc=c"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetRoot(b, "dc=a;b,dc=c"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetRoot(b, ""), CFG_INVALID_LENGTH);
    // None of the refused sets changed the stored root DN.
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p19), "dc=my book,dc=my root");
    uint8_t dnFirst = 0;
    // The attribute name is matched without regard to case: "UID" gives 1, which reads back as
    // "uid". "sn" is refused.
    EXPECT_EQ(LdapParseDnFirstAttr("UID", &dnFirst), 0);
    EXPECT_EQ(dnFirst, 1);
    EXPECT_STREQ(LdapDnFirstAttrName(1), "uid");
    EXPECT_EQ(LdapParseDnFirstAttr("sn", &dnFirst), CFG_INVALID_VALUE);
}

TEST(LdapDn, SyntaxCheck) {
    struct Case {
        const char* text;
        bool accepted;
        uint32_t count;
    };
    const Case cases[] = {
        {"o=x=y", true, 1},
        {"cn=John Smith,dc=users,dc=addressBooks", true, 3},
        {"dc=a,dc=b", true, 2},
        {"1o=x", false, 0},
        {"=x", false, 0},
        {"o=", false, 0},
        {"o= x", false, 0},
        {"o=x ", false, 0},
        {"cn=a,=b", false, 0},
        {"dc=a, dc=b", false, 0},
        {"dc=a,,dc=b", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        // The count is seeded with 99, so each refused DN must reset it to 0. An accepted DN
        // reports its number of components. "o=x=y" is one component, because '=' may appear in a
        // value. A null text with a null count returns false.
        uint32_t count = 99;
        EXPECT_EQ(SrvLdapCheckDn(c.text, &count), c.accepted) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
    EXPECT_FALSE(SrvLdapCheckDn(nullptr, nullptr));
}

TEST(LdapDn, BuildEscapeAndNormalise) {
    char out[128];
    // Without the personal flag the DN hangs under dc=addressBooks, and "/" names the bare root.
    // With the flag, dc=users is added. Alice's personal DN is 42 characters (12 + 5 + 9 + 16),
    // which does not fit in 20 bytes and gives CFG_INVALID_PARAM_ID.
    ASSERT_EQ(LdapBuildBookDn("friends", false, out, sizeof out), 0);
    EXPECT_STREQ(out, "addressBook=friends,dc=addressBooks");
    ASSERT_EQ(LdapBuildBookDn("/", false, out, sizeof out), 0);
    EXPECT_STREQ(out, "dc=addressBooks");
    ASSERT_EQ(LdapBuildBookDn("alice", true, out, sizeof out), 0);
    EXPECT_STREQ(out, "addressBook=alice,dc=users,dc=addressBooks");
    EXPECT_EQ(LdapBuildBookDn("alice", true, out, 20), CFG_INVALID_PARAM_ID);
    char name[33];
    // The book name is extracted only from the personal form, the one with dc=users.
    EXPECT_TRUE(LdapPersonalBookName("addressBook=alice,dc=users,dc=addressBooks", name, sizeof name));
    EXPECT_STREQ(name, "alice");
    EXPECT_FALSE(LdapPersonalBookName("addressBook=alice,dc=addressBooks", name, sizeof name));

    // The comma gets a backslash and the already-escaped "\+" is kept. The lone backslash before x
    // is doubled and the trailing backslash is left as it is. The result reads a\,b\+c\\x\.
    ASSERT_TRUE(LdapEscapeDnValue(out, sizeof out, "a,b\\+c\\x\\"));
    EXPECT_STREQ(out, "a\\,b\\+c\\\\x\\");
    ASSERT_TRUE(LdapUnescapeDnValue(out, sizeof out, "a\\,b\\+c"));
    EXPECT_STREQ(out, "a,b+c");
    // A backslash before an ordinary letter cannot be unescaped. "a\,b" plus its terminator needs
    // 5 bytes, so a 4-byte buffer fails.
    EXPECT_FALSE(LdapUnescapeDnValue(out, sizeof out, "a\\x"));
    EXPECT_FALSE(LdapEscapeDnValue(out, 4, "a,b"));

    // Spaces around names and values are dropped, ';' becomes ',', the backslash before y is
    // removed, and the trailing separator disappears. The return value is not checked.
    LdapNormalizeDn(out, sizeof out, " cn = John ; dc =x\\y , ");
    EXPECT_STREQ(out, "cn=John,dc=xy");
    char attribute[33], value[65];
    // Spaces around the first attribute and value are trimmed and the value is unescaped. A space
    // inside the attribute name is refused.
    ASSERT_TRUE(LdapParseFirstRdn(attribute, value, "  cn = a\\,b  ,dc=x"));
    EXPECT_STREQ(attribute, "cn");
    EXPECT_STREQ(value, "a,b");
    EXPECT_FALSE(LdapParseFirstRdn(attribute, value, "cn x=y"));
    // The search stops at the first unescaped ';', skipping the escaped comma. For "cn=a+b" it
    // returns null.
    EXPECT_STREQ(LdapFindRdnEnd("cn=a\\,b;dc=x"), ";dc=x");
    EXPECT_EQ(LdapFindRdnEnd("cn=a+b"), nullptr);
    // Code 34 has its own message; 35 falls to the generic unknown text.
    EXPECT_STREQ(LdapBookResultText(34), "Invalid/empty parameters list.");
    EXPECT_STREQ(LdapBookResultText(35), "Unknown error code.");
}

TEST(LdapGrants, ParseAndText) {
    struct Case {
        const char* text;
        uint8_t start;
        int result;
        uint8_t value;
    };
    // Each case parses a text against a start value. The cases show r, w, c and d adding 2, 4, 8
    // and 16. For example, "+r-w" from 6 keeps r and drops w, giving 2, and "-d" from 30 gives 14.
    // Unknown letters, "+-" and empty text give 14.
    const Case cases[] = {
        {"+r-w", 6, 0, 2}, {"r+", 0, 0, 2}, {"RWCD", 0, 0, 30}, {"-d", 30, 0, 14},
        {"rx", 0, 14, 0},  {"+-r", 0, 14, 0}, {"", 0, 14, 0},
    };
    for (const Case& c : cases) {
        uint8_t value = 0;
        EXPECT_EQ(LdapParseGrants(c.text, &value, c.start), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    // 22 is 2 + 4 + 16, so it reads back as "rw-d". 3 reads back as "NA" and counts as valid,
    // while 1 does not.
    EXPECT_STREQ(LdapGrantsText(0), "----");
    EXPECT_STREQ(LdapGrantsText(22), "rw-d");
    EXPECT_STREQ(LdapGrantsText(3), "NA");
    EXPECT_TRUE(LdapIsValidGrants(3));
    EXPECT_FALSE(LdapIsValidGrants(1));
    // "ALL" is refused with 104 and a space in a user name is invalid. Book names may contain
    // spaces but not be empty.
    EXPECT_EQ(LdapCheckUserName("ALL"), 104);
    EXPECT_EQ(LdapCheckUserName("a b"), CFG_INVALID_VALUE);
    EXPECT_EQ(LdapCheckBookName("my book"), 0);
    EXPECT_EQ(LdapCheckBookName(""), CFG_OUT_OF_RANGE);
}

class LdapTables : public ::testing::Test {
protected:
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
        // Table 4104 holds the user rows, and each is cast to cUserRecord. All four users get act
        // and ldap set, and only alice gets ldapOwnAddrbook, which the personal-book cases depend
        // on.
        for (uint32_t id : {4104u, 4105u, 4172u, 4174u, 4175u, 4176u}) ASSERT_TRUE(TabCreate(id));
        for (const char* name : {"admin", "guest", "alice", "bob"}) {
            uint32_t row = 0;
            if (!UserFindByName(name, &row)) {
                ASSERT_EQ(UserAdd(name, &row), 0) << name;
            }
            auto* u = reinterpret_cast<cUserRecord*>(TabGetRow(4104, row));
            u->act = 1;
            u->ldap = 1;
            u->ldapOwnAddrbook = std::strcmp(name, "alice") == 0 ? 1 : 0;
        }
    }
    void TearDown() override { TabManagerDestroy(); }

    // strnlen bounds the name by its field, so a name filling the field without a terminator is
    // still read. A missing row gives an empty string.
    static std::string BookAt(uint32_t position) {
        const auto* r = reinterpret_cast<const CLdapAddrBookEntry*>(TabGetRow(kLdapBookTable, position));
        return r ? std::string(r->name, strnlen(r->name, sizeof r->name)) : std::string();
    }
    static uint8_t GrantsOf(uint16_t id, const char* user) {
        uint32_t row = 0;
        // A failed lookup is recorded as a test failure, but the row is dereferenced anyway.
        EXPECT_EQ(LdapGrantFind(id, user, &row), 0) << id << " " << user;
        return reinterpret_cast<const CLdapUserGrantEntry*>(TabGetRow(kLdapGrantTable, row))->grants;
    }
    // Writes a 1-byte grant value into field 3 of the row through TabSetParam, so the table's own
    // value rules apply.
    static CfgError SetGrants(uint16_t id, const char* user, uint8_t grants) {
        uint32_t row = 0;
        EXPECT_EQ(LdapGrantFind(id, user, &row), 0);
        uint32_t length = 1;
        return TabSetParam(kLdapGrantTable, row, 3, &grants, &length);
    }
};

TEST_F(LdapTables, DefaultRowsInOrder) {
    // Positions 0, 1 and 3 are checked; position 2 is not. Ten grant rows come by default, and the
    // accounts and referrals tables start empty.
    ASSERT_EQ(TabRowCount(kLdapBookTable), 4u);
    EXPECT_EQ(BookAt(0), "/");
    EXPECT_EQ(BookAt(1), "contacts");
    EXPECT_EQ(BookAt(3), "system");
    EXPECT_EQ(TabRowCount(kLdapGrantTable), 10u);
    uint32_t first = 0;
    ASSERT_EQ(LdapGrantFindFirstOfBook(4, &first), 0);
    EXPECT_EQ(first, 9u);  // "/" (id 4) has only its any-authenticated row, last
    EXPECT_EQ(GrantsOf(3, "admin"), 6);
    EXPECT_EQ(TabRowCount(kLdapAccountTable), 0u);
    EXPECT_EQ(TabRowCount(kLdapReferralTable), 0u);
}

TEST_F(LdapTables, BookOperations) {
    // Book names are compared without case, so "Contacts" already exists. The first added book
    // gets id 5.
    EXPECT_EQ(LdapBookAdd("Contacts", nullptr), kLdapBookExists);
    uint32_t position = 0;
    ASSERT_EQ(LdapBookAdd("friends", &position), 0);
    EXPECT_EQ(BookAt(position), "friends");
    uint16_t id = 0;
    ASSERT_EQ(LdapBookIdAt(position, &id), 0);
    EXPECT_EQ(id, 5);
    ASSERT_EQ(LdapBookFind("contacts", &position), 0);
    // Contacts cannot be renamed and system cannot be deleted.
    EXPECT_EQ(LdapBookRename(position, "pals", nullptr), kLdapBookProtected);
    EXPECT_EQ(LdapBookDelete("system"), kLdapBookProtected);
    // Grant users are matched without case: ANONYMOUS is found as anonymous, and alice already
    // exists after ALICE. carol, who is not a user, is refused with 109.
    EXPECT_EQ(LdapGrantAdd(5, "ALICE", nullptr), 0);
    EXPECT_EQ(LdapGrantAdd(5, "ANONYMOUS", nullptr), 0);
    EXPECT_EQ(LdapGrantFind(5, "anonymous", nullptr), 0);
    EXPECT_EQ(LdapGrantAdd(5, "carol", nullptr), 109);
    EXPECT_EQ(LdapGrantAdd(5, "alice", nullptr), kLdapGrantExists);
    ASSERT_EQ(LdapBookFind("friends", &position), 0);
    // A rename keeps the id, so alice's row stays on id 5 and keeps the 2 it got when added.
    ASSERT_EQ(LdapBookRename(position, "mates", &position), 0);
    EXPECT_EQ(BookAt(position), "mates");
    EXPECT_EQ(GrantsOf(5, "alice"), 2);  // the rights follow the kept id
    // Deleting "/" removes its one grant row: 10 default rows plus 2 added, minus 1, leaves 11.
    ASSERT_EQ(LdapBookDelete("/"), 0);
    EXPECT_EQ(LdapGrantFindFirstOfBook(4, nullptr), kLdapGrantMissing);
    EXPECT_EQ(TabRowCount(kLdapGrantTable), 11u);
}

TEST_F(LdapTables, SystemBookGrantsAndUserCopy) {
    // Admin's row on id 3 is read-only. Anonymous on id 3 takes 6 but not 18, and on id 1 takes 3
    // but not 1.
    EXPECT_EQ(SetGrants(3, "admin", 30), CFG_READ_ONLY);
    EXPECT_EQ(SetGrants(3, "anonymous", 18), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetGrants(3, "anonymous", 6), 0);
    EXPECT_EQ(SetGrants(1, "anonymous", 3), 0);
    EXPECT_EQ(SetGrants(1, "anonymous", 1), CFG_OUT_OF_RANGE);
    uint8_t grants = 30;
    uint32_t length = 1;
    // The by-name setter refuses "SYSTEM" with CFG_TABLE_NOT_PRESENT, while the contacts value it
    // stores reads back through the by-name getter.
    EXPECT_EQ(LdapGrantSetParam("SYSTEM", "admin", 3, &grants, &length), CFG_TABLE_NOT_PRESENT);
    EXPECT_EQ(LdapGrantSetParam("contacts", "anonymous", 3, &grants, &length), 0);
    grants = 0;
    EXPECT_EQ(LdapGrantGetParam("contacts", "anonymous", 3, &grants, &length), 0);
    EXPECT_EQ(grants, 30);

    ASSERT_EQ(LdapGrantAdd(1, "bob", nullptr), 0);
    EXPECT_EQ(SetGrants(1, "bob", 22), 0);
    // Copying gives alice bob's value on id 1. Deleting bob then removes his rows.
    LdapRightsCopyUser("bob", "alice");
    EXPECT_EQ(GrantsOf(1, "alice"), 22);
    LdapRightsDeleteUser("bob");
    EXPECT_EQ(LdapGrantFind(1, "bob", nullptr), kLdapGrantMissing);
}

TEST_F(LdapTables, EffectiveRights) {
    struct Case {
        const char* dn;
        const char* user;
        int result;
        uint8_t grants;
    };
    // On alice's personal book only alice and admin get 30, and bob is refused with 3. Bob reaches
    // contacts, dc=users and unknown DNs with 2, while anonymous gets 0 or is refused. A DN with a
    // space after the comma gives 2. An unknown user gives 5 and a user name with a space gives 4.
    const Case cases[] = {
        {"addressBook=alice,dc=users,dc=addressBooks", "alice", 0, 30},
        {"addressBook=alice,dc=users,dc=addressBooks", "admin", 0, 30},
        {"addressBook=alice,dc=users,dc=addressBooks", "bob", 3, 0},
        {"addressBook=contacts,dc=addressBooks", "admin", 0, 30},
        {"addressBook=contacts,dc=addressBooks", "bob", 0, 2},     // any-authenticated
        {"addressBook=contacts,dc=addressBooks", "anonymous", 0, 0},
        {"dc=users,dc=addressBooks", "anonymous", 0, 0},
        {"dc=users,dc=addressBooks", "bob", 0, 2},
        {"o=elsewhere", "anonymous", 3, 0},
        {"o=elsewhere", "bob", 0, 2},
        {"dc=a, dc=b", "bob", 2, 0},
        {"addressBook=contacts,dc=addressBooks", "super", 5, 0},
        {"addressBook=contacts,dc=addressBooks", "a b", 4, 0},
    };
    for (const Case& c : cases) {
        uint8_t grants = 0;
        EXPECT_EQ(LdapGrantsForDn(c.dn, c.user, &grants, nullptr), c.result) << c.dn << " " << c.user;
        EXPECT_EQ(grants, c.grants) << c.dn << " " << c.user;
    }
    uint8_t grants = 0;
    // A null grants pointer gives 6. LdapGrantsForBook answers 8 where LdapGrantsForDn gave 3 for
    // bob on alice's book, and also for a book that does not exist.
    EXPECT_EQ(LdapGrantsForDn("o=x", "bob", nullptr, nullptr), 6);
    EXPECT_EQ(LdapGrantsForBook("alice", true, "alice", &grants, nullptr), 0);
    EXPECT_EQ(LdapGrantsForBook("alice", true, "bob", &grants, nullptr), 8);
    EXPECT_EQ(LdapGrantsForBook("nobook", false, "anonymous", &grants, nullptr), 8);
}

// On a shared book the user's own row decides, else the any-authenticated
// row, else the anonymous row; anonymous follows the same order. "/" holds
// only an any-authenticated row; contacts has rows for both.
TEST_F(LdapTables, SharedBookRowsDecideInOrder) {
    // On contacts: bob gets his own row with 6, any-authenticated gets 2, and anonymous gets 0, so
    // each user's deciding row has a distinct value.
    ASSERT_EQ(LdapGrantAdd(1, "bob", nullptr), 0);
    ASSERT_EQ(SetGrants(1, "bob", 6), 0);
    ASSERT_EQ(SetGrants(1, "any-authenticated", 2), 0);
    ASSERT_EQ(SetGrants(1, "anonymous", 0), 0);
    struct Case {
        const char* dn;
        const char* book;
        const char* user;
        int result;
        uint8_t grants;
        const char* rowUser;  // the user of the deciding row
    };
    const Case cases[] = {
        {"dc=addressBooks", "/", "anonymous", 0, 2, "any-authenticated"},
        {"dc=addressBooks", "/", "bob", 0, 2, "any-authenticated"},
        {"addressBook=contacts,dc=addressBooks", "contacts", "bob", 0, 6, "bob"},
        {"addressBook=contacts,dc=addressBooks", "contacts", "alice", 0, 2, "any-authenticated"},
        {"addressBook=contacts,dc=addressBooks", "contacts", "anonymous", 0, 0, "anonymous"},
    };
    for (const Case& c : cases) {
        // Seeded with 0xFF so that a missing write shows. Both lookups must report the same
        // deciding row, found beforehand by book and row user.
        uint8_t grants = 0xFF;
        uint32_t row = 0;
        uint32_t expectedRow = 0;
        uint16_t id = 0;
        uint32_t position = 0;
        ASSERT_EQ(LdapBookFind(c.book, &position), 0) << c.book;
        ASSERT_EQ(LdapBookIdAt(position, &id), 0);
        ASSERT_EQ(LdapGrantFind(id, c.rowUser, &expectedRow), 0) << c.book << " " << c.rowUser;
        EXPECT_EQ(LdapGrantsForDn(c.dn, c.user, &grants, &row), c.result) << c.dn << " " << c.user;
        EXPECT_EQ(grants, c.grants) << c.dn << " " << c.user;
        EXPECT_EQ(row, expectedRow) << c.dn << " " << c.user;
        grants = 0xFF;
        row = 0;
        EXPECT_EQ(LdapGrantsForBook(c.book, false, c.user, &grants, &row), c.result) << c.book << " " << c.user;
        EXPECT_EQ(grants, c.grants) << c.book << " " << c.user;
        EXPECT_EQ(row, expectedRow) << c.book << " " << c.user;
    }
    // Once its anonymous row is gone, anonymous takes the any-authenticated
    // row; without both only the users with a row of their own get in.
    ASSERT_EQ(LdapGrantDelete(1, "anonymous"), 0);
    uint8_t grants = 0xFF;
    EXPECT_EQ(LdapGrantsForBook("contacts", false, "anonymous", &grants, nullptr), 0);
    EXPECT_EQ(grants, 2);
    grants = 0xFF;
    EXPECT_EQ(LdapGrantsForDn("addressBook=contacts,dc=addressBooks", "anonymous", &grants, nullptr), 0);
    EXPECT_EQ(grants, 2);
    ASSERT_EQ(LdapGrantDelete(1, "any-authenticated"), 0);
    // With neither shared row left, alice and anonymous get 5, while bob still gets 6 from his own
    // row.
    EXPECT_EQ(LdapGrantsForBook("contacts", false, "alice", &grants, nullptr), 5);
    EXPECT_EQ(LdapGrantsForBook("contacts", false, "anonymous", &grants, nullptr), 5);
    EXPECT_EQ(LdapGrantsForBook("contacts", false, "bob", &grants, nullptr), 0);
    EXPECT_EQ(grants, 6);
}

CfgError SetAccount(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    // The data is copied into a string, which gives TabSetParam a writable buffer and leaves the
    // caller's data untouched.
    std::string copy(static_cast<const char*>(data), length);
    return TabSetParam(kLdapAccountTable, row, id, copy.data(), &length);
}

CfgError SetAccountText(uint32_t row, uint16_t id, const char* text, uint32_t width) {
    // The text is padded with zeros to the field width the table expects.
    std::string field(width, '\0');
    std::memcpy(field.data(), text, std::strlen(text));
    return SetAccount(row, id, field.data(), width);
}

TEST_F(LdapTables, Accounts) {
    uint32_t row = 99;
    // The first account goes to row 0 with the default port 389. A name differing only in case is
    // refused with 60.
    ASSERT_EQ(LdapAccountAdd("acc1", &row), 0);
    EXPECT_EQ(row, 0u);
    const auto* a = reinterpret_cast<const CLdapAccountEntry*>(TabGetRow(kLdapAccountTable, 0));
    EXPECT_EQ(a->port, 389);
    EXPECT_EQ(LdapAccountAdd("ACC1", &row), 60);
    ASSERT_EQ(LdapAccountAdd("acc2", &row), 0);
    // Renaming row 0 to another account's name conflicts. Its own name in another case is
    // accepted.
    EXPECT_EQ(SetAccountText(0, 4, "acc2", 17), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetAccountText(0, 4, "ACC1", 17), 0);
    EXPECT_TRUE(LdapAccountExists("acc1", nullptr));

    cHostOrAddr host{};
    host.kind = cHostOrAddr::kHostName;
    std::strcpy(host.name, "bad_host");
    // A host name with an underscore is invalid, address 0 is out of range, and 0x7F000001 is
    // accepted. Port 0 is refused.
    EXPECT_EQ(SetAccount(0, 5, &host, sizeof host), CFG_INVALID_VALUE);
    host.SetAddress(0);
    EXPECT_EQ(SetAccount(0, 5, &host, sizeof host), CFG_OUT_OF_RANGE);
    host.SetAddress(0x7F000001);
    EXPECT_EQ(SetAccount(0, 5, &host, sizeof host), 0);
    uint16_t port = 0;
    EXPECT_EQ(SetAccount(0, 6, &port, sizeof port), CFG_OUT_OF_RANGE);

    // acc1 to acc8 fill eight rows, so acc9 finds the table full. Resetting row 3 frees it, and
    // the next add reuses that row. Deleting an unknown account gives 59.
    for (int i = 3; i <= 8; ++i) ASSERT_EQ(LdapAccountAdd(("acc" + std::to_string(i)).c_str(), nullptr), 0);
    EXPECT_EQ(LdapAccountAdd("acc9", nullptr), CFG_TABLE_FULL);
    ASSERT_EQ(TabResetRow(kLdapAccountTable, 3), 0);
    ASSERT_EQ(LdapAccountAdd("acc9", &row), 0);
    EXPECT_EQ(row, 3u);
    EXPECT_EQ(LdapAccountDelete("nobody"), 59);
}

TEST_F(LdapTables, AccountPasswordIsStoredComplemented) {
    ASSERT_EQ(LdapAccountAdd("acc1", nullptr), 0);
    uint8_t enabled = 1;
    // The entry is enabled first, because GetByName finds nothing once it is disabled.
    ASSERT_EQ(SetAccount(0, 2, &enabled, 1), 0);
    ASSERT_EQ(TabSetSecretText(kLdapAccountTable, 0, 8, 32, "Pw1"), 0);
    const auto* a = reinterpret_cast<const CLdapAccountEntry*>(TabGetRow(kLdapAccountTable, 0));
    // Byte 0 holds the length, 3. Each following byte holds the complement of a character, so "P"
    // is stored as ~'P'.
    EXPECT_EQ(a->password[0], 3);
    EXPECT_EQ(a->password[1], static_cast<uint8_t>(~'P'));
    char password[33] = {};
    uint16_t port = 0;
    // The lookup ignores case and returns the password restored to plain text. An empty text sets
    // the length byte to 0.
    ASSERT_EQ(LdapAccountGetByName("ACC1", nullptr, &port, nullptr, password, sizeof password), 0);
    EXPECT_STREQ(password, "Pw1");
    EXPECT_EQ(port, 389);
    ASSERT_EQ(TabSetSecretText(kLdapAccountTable, 0, 8, 32, ""), 0);
    EXPECT_EQ(a->password[0], 0);
    enabled = 0;
    ASSERT_EQ(SetAccount(0, 2, &enabled, 1), 0);
    EXPECT_EQ(LdapAccountGetByName("acc1", nullptr, nullptr, nullptr, nullptr, 0), kLdapAccountMissing);
}

TEST_F(LdapTables, ReferralsByDn) {
    struct Ref {
        uint32_t row;
        uint8_t enabled;
        const char* dn;
        const char* account;
        uint8_t chain;
    };
    // Row 0 is disabled, row 1 has another DN, and rows 2 and 3 match "o=x", one of them in upper
    // case.
    const Ref refs[] = {{0, 0, "o=x", "off", 0}, {1, 1, "o=y", "other", 0}, {2, 1, "O=X", "first", 1},
                        {3, 1, "o=x", "second", 0}};
    for (const Ref& r : refs) {
        uint8_t used = 1;
        uint32_t length = 1;
        // Fields 1, 2, 4, 5 and 6 are written in that order: used, enabled, DN, account and chain.
        // Each length is reset because it travels by pointer.
        ASSERT_EQ(TabSetParam(kLdapReferralTable, r.row, 1, &used, &length), 0);
        length = 1;
        uint8_t enabled = r.enabled;
        ASSERT_EQ(TabSetParam(kLdapReferralTable, r.row, 2, &enabled, &length), 0);
        char dn[65] = {};
        std::strcpy(dn, r.dn);
        length = sizeof dn;
        ASSERT_EQ(TabSetParam(kLdapReferralTable, r.row, 4, dn, &length), 0);
        char account[17] = {};
        std::strcpy(account, r.account);
        length = sizeof account;
        ASSERT_EQ(TabSetParam(kLdapReferralTable, r.row, 5, account, &length), 0);
        length = 1;
        uint8_t chain = r.chain;
        ASSERT_EQ(TabSetParam(kLdapReferralTable, r.row, 6, &chain, &length), 0);
    }
    char bad[65] = "dc=a, dc=b";
    uint32_t length = sizeof bad;
    // Field 4 refuses a DN with a space after the comma.
    EXPECT_EQ(TabSetParam(kLdapReferralTable, 0, 4, bad, &length), CFG_INVALID_VALUE);
    char account[17] = {};
    uint8_t chain = 0;
    uint32_t count = 0;
    // Only the enabled rows 2 and 3 count, matched without case. The count call also returns the
    // first of them, "first", with its chain of 1.
    ASSERT_EQ(LdapReferralCountForDn("o=x", account, &chain, &count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_STREQ(account, "first");
    EXPECT_EQ(chain, 1);
    // The index starts at 1: 2 gives "second" and 3 is missing. An empty DN is missing and resets
    // the count to 0.
    ASSERT_EQ(LdapReferralNthForDn("o=x", 2, account, &chain), 0);
    EXPECT_STREQ(account, "second");
    EXPECT_EQ(LdapReferralNthForDn("o=x", 3, account, &chain), kLdapReferralMissing);
    EXPECT_EQ(LdapReferralCountForDn("", account, &chain, &count), kLdapReferralMissing);
    EXPECT_EQ(count, 0u);
}

// ---- help of the LDAP RIGHTS and LDAP ACCOUNT commands ----

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Every pass of the help of a code for a typed line whose "?" is at
// helpIndex.
CliPass LdapHelp(uint32_t code, const std::string& line, uint32_t helpIndex) {
    // Runs as super-user with the line loaded. The first pass is ShowHelp, and each further pass
    // feeds empty input while more output is pending, capped at 100 passes. All outputs are
    // concatenated into one result.
    CliDriver d(CLI_SUPER);
    d.Load(line);
    CliPass all{d.session.ShowHelp(code, helpIndex), d.Output()};
    for (int pass = 0; all.result == CLI_RESULT_MORE_OUTPUT && pass < 100; ++pass) {
        const CliPass p = d.Run("");
        all.result = p.result;
        all.output += p.output;
    }
    return all;
}

// Headings and first rows shared by several codes' expected texts.
const std::string kRightsHeading = "\r\nLDAP Rights entry's parameters:\r\n\r\n";
const std::string kAccountHeading = "\r\nLDAP account entry parameters:\r\n\r\n";
const std::string kIdRow = "ID:" + Blanks(10) + "Address book identifier [1..128]\r\n";
const std::string kGrantsRow = "GRANTS:" + Blanks(6) + "Access rights [+/-r, +/-w, +/-c, +/-d], where:\r\n" + Blanks(11) +
                               "- r: read/view contacts properties\r\n";
const std::string kEnabledRow = "ENABLED:   Enable/disable this entry [NO, YES]\r\n";

struct LdapHelpCase {
    uint32_t code;
    std::string head;      // the text up to the listing, or the whole text
    std::string firstRow;  // the start of the listing; empty when none
};

// The expected texts of codes 391 to 408, compared verbatim, including spacing and wording.
const LdapHelpCase kLdapHelpCases[] = {
    {391, "\r\n\r\nHELP NOT AVAILABLE\r\n" + kRightsHeading, kIdRow},
    {392,
     "\r\n\r\nD LDAP RIGHTS ADDRESSBOOK:val" + Blanks(21) + "Display the selected entry of\r\n" + Blanks(50) +
         "the LDAP Rights table.\r\n" + kRightsHeading,
     kIdRow},
    {393,
     "\r\n\r\nD LDAP RIGHTS ID:val" + Blanks(30) + "Display the selected entry of\r\n" + Blanks(50) +
         "the LDAP Rights table.\r\n" + kRightsHeading,
     kIdRow},
    {394,
     "\r\n\r\nD LDAP RIGHTS USER:val" + Blanks(28) + "Display the selected user(s)\r\n" + Blanks(50) +
         "entry of the LDAP Rights table.\r\n\r\nUSER:" + Blanks(11) + "User name. Max 32 characters." + Blanks(22) +
         "<Mandatory>\r\n" + kRightsHeading,
     kIdRow},
    {395,
     "\r\n\r\nS LDAP RIGHTS ADDRESSBOOK:val USER:val par:val    Set parameters of the selected\r\n" + Blanks(50) +
         "user of the LDAP Rigths table.\r\n" + kRightsHeading,
     kGrantsRow},
    {396,
     "\r\n\r\nS LDAP RIGHTS ID:VAL USER:val par:val" + Blanks(13) + "Set parameters of the selected\r\n" + Blanks(50) +
         "user of the LDAP Rigths table.\r\n" + kRightsHeading,
     kGrantsRow},
    {397,
     "\r\n\r\nA LDAP RIGHTS ADDRESSBOOK:val" + Blanks(21) + "Add an entry to the LDAP\r\n" + Blanks(50) +
         "Rights table\r\n"
         "A LDAP RIGHTS ADDRESSBOOK:val USER:val [par:val]  Add a user to the LDAP Rights\r\n" +
         Blanks(50) + "table for the specified\r\n" + Blanks(50) + "address book. If the address\r\n" + Blanks(50) +
         "book doesn't exist it is\r\n" + Blanks(50) + "automatically added.\r\n\r\n",
     "ADDRESSBOOK: Address book name." + Blanks(37) + "<Mandatory>\r\n" + Blanks(13) + "Max 32 ASCII characters.\r\n"},
    {398,
     "\r\n\r\nA LDAP RIGHTS ID:val USER:val [par:val]" + Blanks(11) + "Add a user to the LDAP Rights\r\n" + Blanks(50) +
         "table for the specified\r\n" + Blanks(50) + "address book.\r\n\r\n",
     kIdRow.substr(0, kIdRow.size() - 2) + Blanks(23) + "<Mandatory>\r\n"},
    {399,
     "\r\n\r\nC LDAP RIGHTS ADDRESSBOOK:val" + Blanks(21) + "Delete an entry from the LDAP\r\n" + Blanks(50) +
         "Rights table and all related\r\n" + Blanks(50) + "users.\r\nC LDAP RIGHTS ADDRESSBOOK:val USER:val" +
         Blanks(12) + "Delete a user from the LDAP\r\n" + Blanks(50) + "Rights table for the\r\n" + Blanks(50) +
         "specified address book.\r\n\r\n",
     "ADDRESSBOOK: Address book name."},
    {400,
     "\r\n\r\nC LDAP RIGHTS ID:val" + Blanks(30) + "Delete an entry from the LDAP\r\n" + Blanks(50) +
         "Rights table and all related\r\n" + Blanks(50) + "users.\r\nC LDAP RIGHTS ID:val USER:val" + Blanks(21) +
         "Delete a user from the LDAP\r\n" + Blanks(50) + "Rights table for the\r\n" + Blanks(50) +
         "specified address book.\r\n\r\n",
     "ADDRESSBOOK: Address book name."},
    {401, "\r\n\r\nHELP NOT AVAILABLE\r\n", ""},
    {402, "\r\n\r\nUSER:val" + Blanks(8) + "User name. Max 32 ASCII characters.\r\n", ""},
    {403,
     "\r\n\r\nF LDAP RIGHTS BASEDN:val USER:val" + Blanks(17) + "Verify access rights of the selected\r\n" +
         Blanks(50) + "user for the specified address book\r\n" + Blanks(50) +
         "base DN in the LDAP Rights table.\r\n\r\nBASEDN:" + Blanks(9) + "LDAP base DN. Max 64 chars." + Blanks(24) +
         "<Mandatory>\r\n" + Blanks(16) + "Spaces require double quotes\r\n" + Blanks(16) +
         "(E.g. \"addressBook=my contacts,dc=addressBooks\").\r\nUSER:" + Blanks(11) +
         "User name. Max 32 ASCII characters." + Blanks(16) + "<Mandatory>\r\n",
     ""},
    {404,
     "\r\n\r\nF LDAP RIGHTS ADDRESSBOOK:val USER:val [MAIN|PERSONAL]  Verify access rights of\r\n" + Blanks(56) +
         "the selected user for\r\n" + Blanks(56) + "the specified address\r\n" + Blanks(56) +
         "book in the LDAP Rights\r\n" + Blanks(56) + "table.\r\n\r\nADDRESSBOOK:" + Blanks(4) +
         "LDAP Address book name (Max 32 characters)" + Blanks(9) + "<Mandatory>\r\nUSER:" + Blanks(11) +
         "User name. Max 32 ASCII characters." + Blanks(16) + "<Mandatory>\r\nMAIN|PERSONAL" + Blanks(3) +
         "Specify whether the address book is main or personal<Optional>\r\n" + Blanks(16) +
         "By default it is supposed to be a main address book.\r\n",
     ""},
    {405,
     "\r\n\r\nA LDAP ACCOUNT:val [par:val]" + Blanks(16) + "Add an entry to the LDAP accounts\r\n" + Blanks(44) +
         "table.\r\n" + kAccountHeading,
     kEnabledRow},
    {406,
     "\r\n\r\nC LDAP ACCOUNT:val" + Blanks(26) + "Delete the selected entry from the\r\n" + Blanks(44) +
         "LDAP account table.\r\n",
     ""},
    {407,
     "\r\n\r\nD LDAP ACCOUNT:val" + Blanks(26) + "Display the selected entry of the\r\n" + Blanks(44) +
         "LDAP account table.\r\n" + kAccountHeading,
     kEnabledRow},
    {408,
     "\r\n\r\nS LDAP ACCOUNT:val par:val [par:val]" + Blanks(8) + "Set parameters of the selected entry\r\n" +
         Blanks(44) + "of the LDAP accounts table.\r\n" + kAccountHeading,
     kEnabledRow},
};

// Each code's text, then its listing from the first row, through all passes.
TEST(LdapHelp, EveryCodeGivesItsText) {
    for (const LdapHelpCase& c : kLdapHelpCases) {
        // The line "X ?" puts the help token at index 1. When no first row is given the whole
        // output must equal head. Otherwise head is a prefix and firstRow must follow it directly.
        const CliPass run = LdapHelp(c.code, "X ?", 1);
        EXPECT_EQ(run.result, CLI_RESULT_DONE) << c.code;
        if (c.firstRow.empty()) {
            EXPECT_EQ(run.output, c.head) << c.code;
            continue;
        }
        EXPECT_EQ(run.output.substr(0, c.head.size()), c.head) << c.code;
        EXPECT_EQ(run.output.substr(c.head.size(), c.firstRow.size()), c.firstRow) << c.code;
    }
}

// The markers of the add and delete listings end in the last column.
TEST(LdapHelp, MarkersEndInTheLastColumn) {
    for (uint32_t code : {397u, 398u, 399u}) {
        const std::string text = LdapHelp(code, "X ?", 1).output;
        size_t marks = 0;
        // The output is split at each CRLF, and every line ending in a marker is counted and must
        // be exactly 79 characters. Code 399 has two such lines and the others three.
        for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", end + 2)) {
            const size_t start = text.rfind("\r\n", end - 1);
            const std::string line = text.substr(start == std::string::npos ? 0 : start + 2,
                                                 end - (start == std::string::npos ? 0 : start + 2));
            if (line.ends_with("<Mandatory>") || line.ends_with("<Optional>")) {
                ++marks;
                EXPECT_EQ(line.size(), 79u) << code << ": " << line;
            }
        }
        EXPECT_EQ(marks, code == 399 ? 2u : 3u) << code;
    }
}

// Names after the "?" keep only their rows of the listing.
TEST(LdapHelp, NamesAfterTheHelpTokenFilterTheListing) {
    // "?" is token 3 after S, LDAP and ACCOUNT:acc1. The name PORT leaves only its row under the
    // heading.
    const CliPass account = LdapHelp(408, "S LDAP ACCOUNT:acc1 ? PORT", 3);
    EXPECT_EQ(account.result, CLI_RESULT_DONE);
    const std::string accountHead = "\r\n\r\nS LDAP ACCOUNT:val par:val [par:val]" + Blanks(8) +
                                    "Set parameters of the selected entry\r\n" + Blanks(44) +
                                    "of the LDAP accounts table.\r\n" + kAccountHeading;
    EXPECT_EQ(account.output, accountHead +
                                  "PORT:      TCP port of the remote LDAP host [1..65535, DFT], where 'DFT' value\r\n" +
                                  Blanks(11) + "corresponds to 'ldap(389)' protocol port.\r\n");

    // "user:" is matched without case and with its colon. Only the USER and ID rows remain, with
    // USER first, and ADDRESSBOOK and GRANTS are dropped.
    const CliPass rights = LdapHelp(391, "D LDAP RIGHTS ? user: id", 3);
    EXPECT_EQ(rights.result, CLI_RESULT_DONE);
    const std::string rightsHead = "\r\n\r\nHELP NOT AVAILABLE\r\n" + kRightsHeading;
    ASSERT_EQ(rights.output.substr(0, rightsHead.size()), rightsHead);
    const std::string rows = rights.output.substr(rightsHead.size());
    EXPECT_EQ(rows.find("USER:"), 0u);
    EXPECT_NE(rows.find("\r\n" + kIdRow), std::string::npos);
    EXPECT_EQ(rows.find("ADDRESSBOOK:"), std::string::npos);
    EXPECT_EQ(rows.find("GRANTS:"), std::string::npos);
}


}  // namespace
