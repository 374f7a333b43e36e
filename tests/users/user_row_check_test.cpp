// The checks of the user table's fields when they are set: built-in users,
// values held by another user, the fields that follow SIP-TYPE, the PPP
// address conflicts, the permits, and the port map after a CTIP change.
#include <vector>

#include "tests/users/user_store_fixture.h"
#include "users/user_internal.h"

namespace {

// Helpers name users rather than rows and look the row up on each call, because adding a user can
// move other users' rows. Every write goes through TabSetParam on table 4104, so the table's own
// field checks run as they would for any configuration change.
class UserRowCheckTest : public UserStoreTest {
protected:
    static uint32_t Add(const char* name) {
        uint32_t row = 0;
        EXPECT_EQ(UserAdd(name, &row), 0);
        return row;
    }
    static uint32_t RowOf(const char* name) {
        uint32_t row = 0;
        EXPECT_EQ(UserFindRowByName(name, &row), 0);
        return row;
    }
    // The length is sizeof(T), so the template argument picks the field width, as in Set<uint16_t>
    // for CTIP. TabSetParam may write into value, and back receives it after the call; that is how
    // the conflict tests read which row holds a value.
    template <typename T>
    static int Set(const char* name, uint16_t param, T value, T* back = nullptr) {
        uint32_t length = sizeof value;
        const int rc = TabSetParam(4104, RowOf(name), param, &value, &length);
        if (back) *back = value;
        return rc;
    }
    // Copies the row's whole cUserRecord so that a refused set can be shown to leave every byte as
    // it was.
    static std::vector<uint8_t> Bytes(uint32_t row) {
        const uint8_t* p = TabGetRow(4104, row);
        return {p, p + sizeof(cUserRecord)};
    }
};

TEST_F(UserRowCheckTest, BuiltInUsersRefuseWhatTheyMayNotHave) {
    const struct {
        const char* user;
        uint16_t param;
        uint8_t value;
        int expected;
    } kCases[] = {
        {"admin", 16, 0, 119},  // HTTP
        {"guest", 16, 1, 113},  {"super", 16, 1, 115}, {"admin", 158, 2, 119},  // HTTP-LEVEL
        {"guest", 19, 0, 45},   // CP-LEVEL, even unchanged
        {"admin", 4, 1, 111},   // ACT without a password
        {"super", 114, 5, 120}, // CTIP
    };
    for (const auto& c : kCases) {
        const uint32_t row = RowOf(c.user);
        const std::vector<uint8_t> before = Bytes(row);
        EXPECT_EQ(Set(c.user, c.param, c.value), c.expected) << c.user << " " << c.param;
        EXPECT_EQ(Bytes(row), before) << c.user << " " << c.param;
    }
    // The explicit uint8_t matters: with the literal 1 alone, T would be int and four bytes would
    // be written.
    EXPECT_EQ(Set<uint8_t>("guest", 25, 1), 0);  // IAX is allowed to guest
}

// Each case is a field, a value and the byte width passed as length. Paired cases mark a range
// edge: CP-LEVEL (19) refuses 3 with 15 but takes 4, and field 21 refuses 99 but takes 0xFFFFFFFF.
TEST_F(UserRowCheckTest, RangesAndCodes) {
    Add("alice");
    const struct {
        uint16_t param;
        uint32_t value;
        uint32_t width;
        int expected;
    } kCases[] = {
        {19, 3, 1, 15},     {19, 4, 1, 0},     {21, 99, 4, 15},     {21, 0xFFFFFFFF, 4, 0},
        {87, 25, 1, 15},    {87, 30, 1, 0},    {95, 2, 1, 14},      {110, 0, 1, 15},
        {145, 0, 1, 15},    {160, 59, 2, 15},  {160, 0xFFFF, 2, 0}, {172, 6, 1, 15},
        {96, 0xFFFFFFFE, 4, 0}, {96, 0xE0000001, 4, 15}, {3, 9, 2, 13}, {149, 3, 1, 45},
    };
    for (const auto& c : kCases) {
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(TabSetParam(4104, RowOf("alice"), c.param, &value, &length), c.expected) << c.param;
    }
}

// Bob asking for alice's CTI port 5 gets 83, back receives alice's row, and neither row changes.
// UserNameByCtiPort is then read after each later set.
TEST_F(UserRowCheckTest, CtiPortHeldByAnotherUserAndThePortMapFollowsAChange) {
    Add("alice");
    Add("bob");
    ASSERT_EQ(Set<uint16_t>("alice", 114, 5), 0);
    uint16_t back = 0;
    EXPECT_EQ(Set<uint16_t>("bob", 114, 5, &back), 83);
    EXPECT_EQ(back, RowOf("alice"));
    EXPECT_EQ(+Row(RowOf("alice")).ctip, 5);
    EXPECT_EQ(+Row(RowOf("bob")).ctip, 0);

    char name[33] = {};
    ASSERT_EQ(UserNameByCtiPort(5, name, sizeof name), 0);
    EXPECT_STREQ(name, "alice");
    // A change is seen at once, without a reload.
    ASSERT_EQ(Set<uint16_t>("alice", 114, 7), 0);
    // Alice's move from 5 to 7 frees port 5, which is why bob can take it at the next set.
    EXPECT_EQ(UserNameByCtiPort(5, name, sizeof name), 109);
    ASSERT_EQ(UserNameByCtiPort(7, name, sizeof name), 0);
    EXPECT_STREQ(name, "alice");
    ASSERT_EQ(Set<uint16_t>("bob", 114, 5), 0);
    ASSERT_EQ(UserNameByCtiPort(5, name, sizeof name), 0);
    EXPECT_STREQ(name, "bob");
    ASSERT_EQ(Set<uint16_t>("alice", 114, 0), 0);
    EXPECT_EQ(UserNameByCtiPort(7, name, sizeof name), 109);
    // The map follows a row that moves when a user is added before it.
    Add("aaron");
    // Aaron's row comes in ahead of bob's, yet port 5 must still name bob and not whoever now sits
    // in bob's old row.
    ASSERT_EQ(UserNameByCtiPort(5, name, sizeof name), 0);
    EXPECT_STREQ(name, "bob");
}

// The OPC main interface follows an interface the user has, enabled or not;
// a user whose preference cannot be read is refused with nothing changed.
TEST_F(UserRowCheckTest, TheOpcInterfaceIsChosenForDisabledUsersAndGuest) {
    // Reads field 139, the OPC main interface, from the user's preference row. The unary plus
    // returns an int, so a failed expectation prints a number rather than a character.
    const auto opc = [](const char* name) {
        uint8_t value = 0;
        uint32_t length = 1;
        EXPECT_EQ(UserPrefGetFieldByName(name, 139, &value, &length), 0);
        return +value;
    };
    Add("bob");
    // Bob is disabled (ACT 0) before CTIP is set, so the interface 1 chosen afterwards comes from
    // a disabled user.
    ASSERT_EQ(Set<uint8_t>("bob", 4, 0), 0);
    ASSERT_FALSE(UserIsEnabledByName("bob", nullptr));
    EXPECT_EQ(Set<uint16_t>("bob", 114, 5), 0);
    EXPECT_EQ(+Row(RowOf("bob")).ctip, 5);
    EXPECT_EQ(opc("bob"), 1);
    ASSERT_FALSE(UserIsEnabledByName("guest", nullptr));
    // Guest is disabled as well, and setting its field 69 to 1 makes its interface 4.
    EXPECT_EQ(Set<uint8_t>("guest", 69, 1), 0);
    EXPECT_EQ(opc("guest"), 4);

    // The preference check takes the same test.
    uint8_t value = 255;
    uint32_t length = 1;
    // 255 and 1 are taken. 4 is refused with 18 and the stored value stays 1, because bob has CTIP
    // but no SIP.
    ASSERT_EQ(UserPrefSetFieldByName("bob", 139, &value, &length), 0);
    value = 1;
    EXPECT_EQ(UserPrefSetFieldByName("bob", 139, &value, &length), 0);
    value = 4;
    EXPECT_EQ(UserPrefSetFieldByName("bob", 139, &value, &length), 18);
    EXPECT_EQ(opc("bob"), 1);

    Add("dave");
    uint16_t id = 0;
    ASSERT_EQ(UserIdByName("dave", &id), 0);
    // With dave's preference row deleted, sets of fields 114, 69 and 144 are each refused with 109
    // and the row stays byte-identical. The port checks afterwards show the refused port 7 never
    // reached the port lookup.
    ASSERT_EQ(users::UserPrefDelete(id), 0);
    const std::vector<uint8_t> before = Bytes(RowOf("dave"));
    EXPECT_EQ(Set<uint16_t>("dave", 114, 7), 109);
    EXPECT_EQ(Set<uint8_t>("dave", 69, 1), 109);
    EXPECT_EQ(Set<uint8_t>("dave", 144, 1), 109);
    EXPECT_EQ(Bytes(RowOf("dave")), before);
    char name[33] = {};
    EXPECT_EQ(UserNameByCtiPort(7, name, sizeof name), 109);
    uint32_t row = 0;
    EXPECT_FALSE(UserRowOfCtiPort(7, &row));
}

// SIP-TYPE (70) rewrites dependent fields. NNI (5) gives channel frequency 20, DTMF mode 3,
// sipRgIn 1, calling number "*", an empty domain and a host name. PHONE (0) puts back 255, 0, 255,
// domain "SYS" and an automatic host.
TEST_F(UserRowCheckTest, SipTypeChangesCarryTheirFields) {
    Add("alice");
    const uint32_t row = RowOf("alice");
    ASSERT_STREQ(Row(row).sipDomain, "SYS");
    ASSERT_EQ(Set<uint8_t>("alice", 70, 5), 0);  // NNI
    EXPECT_EQ(Row(row).sipType, 5);
    EXPECT_EQ(Row(row).sipChanFreq, 20);
    EXPECT_EQ(Row(row).sipDtmfMode, 3);
    EXPECT_EQ(Row(row).sipRgIn, 1);
    EXPECT_STREQ(Row(row).sipCgNum.digits, "*");
    EXPECT_STREQ(Row(row).sipDomain, "");
    EXPECT_EQ(Row(row).sipHost.kind, cHostOrAddr::kHostName);
    EXPECT_EQ(Set<uint8_t>("alice", 87, 30), 15);  // NNI holds SIP-CHAN-FREQ 20

    ASSERT_EQ(Set<uint8_t>("alice", 70, 0), 0);  // PHONE
    EXPECT_EQ(Row(row).sipChanFreq, 255);
    EXPECT_EQ(Row(row).sipDtmfMode, 0);
    EXPECT_EQ(Row(row).sipRgIn, 255);
    EXPECT_STREQ(Row(row).sipDomain, "SYS");
    EXPECT_EQ(Row(row).sipHost.kind, cHostOrAddr::kAuto);

    // SERVER needs a free local port of the CtiSip resource.
    EXPECT_EQ(Set<uint8_t>("alice", 70, 2), 385);
    // The refused SERVER leaves the earlier PHONE value in place, and guest's change is refused
    // with 117.
    EXPECT_EQ(Row(row).sipType, 0);
    EXPECT_EQ(Set<uint8_t>("guest", 70, 1), 117);
}

// Bob holds neighbour 0x0A000007 with an all-ones mask. Alice's 0x0A000001 under mask 0xFFFFFF00
// spans 0x0A000000 to 0x0A0000FF and so covers bob's address: it is refused with 18 and back names
// bob's row. 0x0B000001 lies outside and is taken.
TEST_F(UserRowCheckTest, PppNeighbourNetworkAgainstAnotherUser) {
    Add("alice");
    Add("bob");
    ASSERT_EQ(Set<uint32_t>("bob", 10, 0x0A000007), 0);
    ASSERT_EQ(Set<uint32_t>("bob", 11, 0xFFFFFFFF), 0);
    ASSERT_EQ(Set<uint32_t>("alice", 11, 0xFFFFFF00), 0);
    uint32_t back = 0;
    EXPECT_EQ(Set<uint32_t>("alice", 10, 0x0A000001, &back), 18);
    EXPECT_EQ(back, RowOf("bob"));
    EXPECT_EQ(+Row(RowOf("alice")).pppNeigh, 0u);
    EXPECT_EQ(Set<uint32_t>("alice", 10, 0x0B000001), 0);
    EXPECT_EQ(Set<uint32_t>("alice", 10, 0xE0000001), 15);
}

TEST_F(UserRowCheckTest, PermitsOfSipAndIax) {
    Add("alice");
    const uint32_t row = RowOf("alice");
    // The memset after value-initialisation also zeroes padding, since Set hands the table every
    // byte of the struct.
    cIpRangeOrList zero{};
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(Set("alice", 78, zero), 397);  // DYNAMIC host needs a permit
    cIpRangeOrList range{};
    range.SetRange(0x0A000001, 0x0A000009);
    ASSERT_EQ(Set("alice", 29, range), 0);
    EXPECT_EQ(+Row(row).iaxIpPermit.first, 0x0A000001u);
    EXPECT_EQ(+Row(row).iaxIpPermit.last, 0x0A000009u);
    cIpRangeOrList reversed{};
    std::memset(&reversed, 0, sizeof reversed);
    reversed.first = 0x0A000009;
    reversed.last = 0x0A000001;
    EXPECT_EQ(Set("alice", 29, reversed), 18);
    cIpRangeOrList missingList{};
    std::memset(&missingList, 0, sizeof missingList);
    missingList.list = 7;
    EXPECT_NE(Set("alice", 29, missingList), 0);
    EXPECT_EQ(+Row(row).iaxIpPermit.last, 0x0A000009u);

    // A host address wants an all-zero permit.
    cHostOrAddr host{};
    std::memset(&host, 0, sizeof host);
    host.SetAddress(0x0A000005);
    ASSERT_EQ(Set("alice", 71, host), 0);
    EXPECT_EQ(+Row(row).sipRemport, 5060);
    cIpRangeOrList all{};
    all.InitAll();
    EXPECT_EQ(Set("alice", 78, all), 397);
}

// Field 117 refuses a real name equal, ignoring case, to another user's name (197) or to another
// user's real name (198). Bob may take his own user name. length stays 33, so the whole buffer is
// passed each time.
TEST_F(UserRowCheckTest, RealNameConflicts) {
    Add("alice");
    Add("bob");
    char name[33] = "ALICE";
    uint32_t length = sizeof name;
    EXPECT_EQ(TabSetParam(4104, RowOf("bob"), 117, name, &length), 197);
    std::strcpy(name, "Bobby");
    ASSERT_EQ(TabSetParam(4104, RowOf("bob"), 117, name, &length), 0);
    std::strcpy(name, "BOB");
    ASSERT_EQ(TabSetParam(4104, RowOf("bob"), 117, name, &length), 0);  // its own USER
    std::strcpy(name, "bobby");
    ASSERT_EQ(TabSetParam(4104, RowOf("bob"), 117, name, &length), 0);
    uint32_t row = 0;
    ASSERT_EQ(UserFindByRealName("BOBBY", &row), 0);
    EXPECT_EQ(row, RowOf("bob"));
    std::strcpy(name, "Bobby");
    EXPECT_EQ(TabSetParam(4104, RowOf("alice"), 117, name, &length), 198);
}

// A wildcard followed by a digit gives 15 ("12*3", "1?2"). Wildcards and # each need their flag
// (15, 37), the empty text passes, and 21 digits give 16.
TEST(UserDigits, PatternsOfTelephoneNumbers) {
    const struct {
        const char* text;
        bool hash;
        bool wildcards;
        int expected;
    } kCases[] = {
        {"123??*", false, true, 0}, {"12^^_", false, true, 0}, {"12*3", false, true, 15},
        {"1?2", false, true, 15},   {"12?", false, false, 15}, {"#", false, true, 37},
        {"#", true, true, 0},       {"", false, false, 0},     {"123456789012345678901", false, true, 16},
    };
    for (const auto& c : kCases) EXPECT_EQ(UserCheckDigitsPattern(c.text, c.hash, c.wildcards), c.expected) << c.text;
}

}  // namespace
