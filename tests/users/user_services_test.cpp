// The lookups the services make of a user, the user-agent permits, the
// IAX and SIP numbers, and the function forms of the lookups by id and name.
#include <string>

#include "lists/list_service.h"
#include "tests/users/user_store_fixture.h"
#include "users/user_internal.h"

namespace {

// An enabled user with a password.
uint32_t AddEnabled(const char* name) {
    uint32_t row = 0;
    EXPECT_EQ(UserAdd(name, &row), 0);
    // UserPrefSetPassword takes an id rather than a row, so the new row's id is read from table
    // 4104 directly.
    EXPECT_EQ(UserPrefSetPassword(reinterpret_cast<cUserRecord*>(TabGetRow(4104, row))->id, "pw1"), 0);
    return row;
}

uint32_t RowOf(const char* name) {
    uint32_t row = 0;
    EXPECT_EQ(UserFindRowByName(name, &row), 0);
    return row;
}

// At most sizeof digits - 1 characters are copied, so a long text is cut short instead of running
// past the field.
void SetNumber(cPartyNumber& number, const char* digits) {
    number.InitAny();
    number.ton = number.npi = 0;
    std::strncpy(number.digits, digits, sizeof number.digits - 1);
}

// Each lookup answers 109 until the user's own service flag is set. It then copies that service's
// fields from the row into the caller's record.
TEST_F(UserStoreTest, EachServiceLookupAsksForItsFlag) {
    AddEnabled("eve");
    cUserFtpRecord ftp{};
    // The upper-case "EVE" still finds "eve", because the name match ignores case.
    std::strcpy(ftp.head.userName, "EVE");
    EXPECT_EQ(UserLookupFtp(&ftp, nullptr), 109);
    Row(RowOf("eve")).ftp = 1;
    std::strcpy(Row(RowOf("eve")).ftpHomedir, "/home/");
    uint32_t index = 99;
    ASSERT_EQ(UserLookupFtp(&ftp, &index), 0);
    EXPECT_EQ(index, RowOf("eve"));
    EXPECT_STREQ(ftp.ftpHomedir, "/home/");
    // The password comes back as the plain text that AddEnabled set.
    EXPECT_STREQ(ftp.head.password, "pw1");
    EXPECT_EQ(+ftp.head.userId, +Row(index).id);

    cUserHttpRecord http{};
    std::strcpy(http.head.userName, "eve");
    EXPECT_EQ(UserLookupHttp(&http, nullptr), 109);
    Row(index).http = 1;
    std::strcpy(Row(index).httpHomeUrl, "SYS");
    ASSERT_EQ(UserLookupHttp(&http, nullptr), 0);
    // The stored "SYS" comes back expanded, with the home page path in brackets.
    EXPECT_STREQ(http.httpHomeUrl, "SYS (/sys/user/sharedhome/home.html)");

    // The row-shaped records keep every byte the lookup does not own.
    cUserRowLookup mail{};
    std::strcpy(mail.row.user, "eve");
    mail.row.ctip = 77;
    EXPECT_EQ(UserLookupMail(&mail, nullptr), 109);
    Row(index).mail = 1;
    Row(index).mailMbMaxmails = 50;
    ASSERT_EQ(UserLookupMail(&mail, nullptr), 0);
    EXPECT_EQ(+mail.row.mailMbMaxmails, 50);
    EXPECT_EQ(+mail.row.ctip, 77);

    cUserChatRecord chat{};
    std::strcpy(chat.head.userName, "eve");
    Row(index).chat = 1;  // its copy is still 0
    EXPECT_EQ(UserLookupChat(&chat, nullptr), 109);
    Row(index).chatCopy = 1;
    EXPECT_EQ(UserLookupChat(&chat, nullptr), 0);

    // A disabled user qualifies for nothing, "super" has no password here.
    ASSERT_EQ(UserDisableByName("eve"), 0);
    EXPECT_EQ(UserLookupFtp(&ftp, nullptr), 109);
    EXPECT_EQ(UserLookupFtp(nullptr, nullptr), 17);
    // Even after a password is set for id 3, the LDAP lookup for super returns an empty password
    // text.
    ASSERT_EQ(UserPrefSetPassword(3, "secret"), 0);
    ASSERT_EQ(UserEnableByName("super"), 0);
    Row(RowOf("super")).ldap = 1;
    cUserRowLookup ldap{};
    std::strcpy(ldap.row.user, "super");
    ASSERT_EQ(UserLookupLdap(&ldap, nullptr), 0);
    EXPECT_EQ(ldap.password[0], '\0');
}

TEST_F(UserStoreTest, IaxAndSipLookupsGiveTheRemotePasswordsAsText) {
    const uint32_t row = AddEnabled("trunk");
    Row(row).iax = 1;
    Row(row).sip = 1;
    // The IAX remote password is stored as a length byte followed by each character complemented,
    // so {3, ~'x', ~'y', ~'z'} must come back as "xyz". The 40-character SIP password is split
    // into 32 bytes plus a tail and must come back whole.
    const uint8_t stored[] = {3, static_cast<uint8_t>(~'x'), static_cast<uint8_t>(~'y'), static_cast<uint8_t>(~'z')};
    std::memcpy(Row(row).iaxRemPass, stored, sizeof stored);
    const std::string sipPass = std::string(32, 'p') + "qrstuvwx";
    ASSERT_EQ(UserSetSipRemPass(row, sipPass.c_str()), 0);
    // The one-byte IAX settings each come over in their own place.
    uint8_t cUserRecord::* const flags[] = {
        &cUserRecord::iaxMaxsesBid,   &cUserRecord::iaxMaxsesIn,    &cUserRecord::iaxMaxsesOut,
        &cUserRecord::iaxTransfer,    &cUserRecord::iaxCpoState,    &cUserRecord::iaxCpoDrop,
        &cUserRecord::iaxProvideName, &cUserRecord::iaxFlag51,      &cUserRecord::iaxFlag52,
        &cUserRecord::iaxRouteBySd,   &cUserRecord::iaxProvideSg,   &cUserRecord::iaxDiscAudio,
        &cUserRecord::iaxClipRule,    &cUserRecord::iaxBusyNochan,  &cUserRecord::iaxSs,
        &cUserRecord::iaxSsPickup,    &cUserRecord::iaxSsPresCg,    &cUserRecord::iaxSsCfDnd,
    };
    // Each field gets its own value 101 + i, so a field copied from the wrong place fails with its
    // index.
    for (size_t i = 0; i < std::size(flags); ++i) Row(row).*flags[i] = static_cast<uint8_t>(101 + i);

    cUserRowLookup iax{};
    std::strcpy(iax.row.user, "trunk");
    ASSERT_EQ(UserLookupIax(&iax, nullptr), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(iax.row.iaxRemPass), "xyz");
    EXPECT_EQ(+iax.row.iaxPort, 4569);
    for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(iax.row.*flags[i], 101 + i) << i;

    cUserSipRecord sip{};
    std::strcpy(sip.head.userName, "trunk");
    ASSERT_EQ(UserLookupSip(&sip, nullptr), 0);
    EXPECT_EQ(sip.sipRemPass, sipPass);
    EXPECT_STREQ(sip.sipDomain, "SYS");
    EXPECT_EQ(+sip.sipSendQ850, 1);
}

// The check fails with 109 while CP-LEVEL is unset, after the password is cleared, and for an id
// no user has. On success, index receives the row.
TEST_F(UserStoreTest, ControlPortLoginById) {
    const uint32_t row = AddEnabled("op");
    const uint16_t id = Row(row).id;
    EXPECT_EQ(UserCheckCpLoginById(id, nullptr), 109);  // CP-LEVEL NO
    Row(row).cpLevel = kUserCpLevelUser;
    uint32_t index = 99;
    ASSERT_EQ(UserCheckCpLoginById(id, &index), 0);
    EXPECT_EQ(index, row);
    ASSERT_EQ(UserPrefClearPassword(id), 0);
    EXPECT_EQ(UserCheckCpLoginById(id, nullptr), 109);
    EXPECT_EQ(UserCheckCpLoginById(500, nullptr), 109);
}

// Three enabled IAX peers share host 0x0A000001. With p1 moved to port 4570, the lookup by that
// address and port 4569 answers p2.
TEST_F(UserStoreTest, IaxPeersRemoteRegistrationsAndSipServers) {
    for (const char* name : {"p1", "p2", "p3"}) {
        const uint32_t row = AddEnabled(name);
        Row(row).iax = 1;
        Row(row).iaxRemReg = 1;
        Row(row).iaxHost.SetAddress(0x0A000001);
    }
    Row(RowOf("p1")).iaxPort = 4570;
    cUserRowLookup peer{};
    ASSERT_EQ(UserFindIaxPeer(&peer, 0x0A000001, 4569), 0);
    EXPECT_STREQ(peer.row.user, "p2");
    EXPECT_EQ(UserFindIaxPeer(&peer, 0x0A000002, 4569), 109);
    EXPECT_EQ(UserCountIax(), 3u);

    // The list stops at its capacity.
    uint16_t rows[2] = {};
    uint32_t count = 0;
    // With room for 2 of the 3 registrations, count stops at 2 and the second slot holds p2's row.
    // A null array gives 17.
    ASSERT_EQ(UserListIaxRemReg(rows, 2, &count), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(rows[1], RowOf("p2"));
    EXPECT_EQ(UserListIaxRemReg(nullptr, 2, &count), 17);

    // p3 becomes a SIP server (type 2) with remote user "Trunk" at 0xC0A80101. The search matches
    // domain and user ignoring case, matches that host written as dotted text, and finds nothing
    // while the domain is still "SYS".
    cUserRecord& server = Row(RowOf("p3"));
    server.sip = 1;
    server.sipType = 2;
    std::strcpy(server.sipRemUser, "Trunk");
    server.sipHost.SetAddress(0xC0A80101);
    EXPECT_EQ(UserFindSipServer("example.com", "trunk"), nullptr);  // SIP-DOMAIN SYS
    std::strcpy(server.sipDomain, "example.com");
    EXPECT_STREQ(UserFindSipServer("EXAMPLE.com", "TRUNK"), "p3");
    EXPECT_STREQ(UserFindSipServer("192.168.1.1", "trunk"), "p3");
    EXPECT_EQ(UserFindSipServer("192.168.1.2", "trunk"), nullptr);
    // Only p3 has sip set, so only p3 counts as a SIP user by name.
    EXPECT_TRUE(UserIsSipByName("p3"));
    EXPECT_FALSE(UserIsSipByName("p2"));
}

// Agents is a text list holding "Phone*", and NotAgents is a rule list whose one item "NOT.Agents"
// inverts it. List 0 permits any agent, the pattern matches as a prefix ignoring case, and the
// rule list gives the opposite answer.
TEST_F(UserStoreTest, UserAgentPermits) {
    ASSERT_EQ(ListCreate(kListItemTXT, "Agents", nullptr, kListKindUser), 0);
    uint8_t agents = 0;
    ASSERT_TRUE(ListExists("Agents", &agents));
    ASSERT_EQ(ListItemAdd(agents, "Phone*", nullptr), 0);
    ASSERT_EQ(ListCreate(kListItemRU, "NotAgents", nullptr, kListKindUser), 0);
    uint8_t rule = 0;
    ASSERT_TRUE(ListExists("NotAgents", &rule));
    ASSERT_EQ(ListItemAdd(rule, "NOT.Agents", nullptr), 0);

    const struct {
        uint32_t list;
        const char* agent;
        bool permitted;
    } kCases[] = {
        {0, "anything", true},       {agents, "phone 2.1", true}, {agents, "PHONE", true},
        {agents, "MyPhone", false},  {rule, "MyPhone", true},     {rule, "Phone 3", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(UserListPermitsUa(c.list, c.agent, static_cast<uint32_t>(std::strlen(c.agent))), c.permitted)
            << c.list << " " << c.agent;
    // A zero-length agent is refused even by list 0.
    EXPECT_FALSE(UserListPermitsUa(0, "x", 0));

    const uint32_t row = AddEnabled("ua");
    // A user with sipUaPermit unset takes any agent. Once the field names Agents, MyPhone is
    // refused, and an unknown user is refused outright.
    EXPECT_TRUE(UserSipUaPermitted("ua", "MyPhone", 7));
    Row(row).sipUaPermit = agents;
    EXPECT_FALSE(UserSipUaPermitted("ua", "MyPhone", 7));
    EXPECT_FALSE(UserSipUaPermitted("nobody", "Phone", 5));
}

// Ann owns IAX number 100. Ben asking for it gets 83 with other set to ann's row, while ann's own
// row is skipped and SIP numbers are checked apart from IAX ones. Once both numbers are "any", no
// clash is reported.
TEST_F(UserStoreTest, NumbersAreUniqueAndOnlyQualifyingUsersRegister) {
    const uint32_t a = AddEnabled("ann");
    const uint32_t b = AddEnabled("ben");
    SetNumber(Row(a).iaxNumber, "100");
    cPartyNumber number{};
    SetNumber(number, "100");
    uint32_t other = 99;
    EXPECT_EQ(UserCheckIaxNumberUnique(b, &number, &other), 83);
    EXPECT_EQ(other, a);
    EXPECT_EQ(UserCheckIaxNumberUnique(a, &number, nullptr), 0);
    EXPECT_EQ(UserCheckSipNumberUnique(b, &number, nullptr), 0);
    char name[33] = {};
    EXPECT_EQ(UserCheckIaxNumberUniqueName(b, &number, name, sizeof name), 83);
    EXPECT_STREQ(name, "ann");
    number.InitAny();
    Row(b).iaxNumber.InitAny();
    EXPECT_EQ(UserCheckIaxNumberUnique(b, &number, nullptr), 0);
    EXPECT_EQ(UserCheckIaxNumberUnique(b, nullptr, nullptr), 17);

    // guest, a disabled user, one without IAX or with "any" number: 18.
    const uint32_t guest = RowOf("guest");
    SetNumber(Row(guest).iaxNumber, "200");
    Row(guest).iax = 1;
    EXPECT_EQ(UserIaxNumberAdd(guest), 18);
    EXPECT_EQ(UserIaxNumberAdd(a), 18);  // IAX 0
    Row(a).iax = 1;
    ASSERT_EQ(UserDisableByName("ann"), 0);
    EXPECT_EQ(UserIaxNumberAdd(RowOf("ann")), 18);
    // A row index equal to the capacity is out of range and gives 12.
    EXPECT_EQ(UserIaxNumberAdd(TabCapacity(4104)), 12);
    EXPECT_EQ(UserSipNumberRemove(RowOf("ann")), 18);  // SIP-NUMBER any
}

// The name lookups ignore case ("ZED" finds "zed"). UserNamePtrByIndex returns null at the row
// count, the first index past the rows.
TEST_F(UserStoreTest, LookupsByIdAndName) {
    const uint32_t row = AddEnabled("zed");
    const uint16_t id = Row(row).id;
    uint32_t found = 99;
    ASSERT_EQ(UserFindById(id, &found), 0);
    EXPECT_EQ(found, row);
    EXPECT_EQ(UserFindById(900, nullptr), 109);
    char name[33] = {};
    ASSERT_EQ(UserNameById(id, name), 0);
    EXPECT_STREQ(name, "zed");
    uint16_t byName = 0;
    ASSERT_EQ(UserIdByName("ZED", &byName), 0);
    EXPECT_EQ(byName, id);
    EXPECT_EQ(UserGetIdByName(nullptr, &byName), 17);
    EXPECT_EQ(UserIdByName("nobody", &byName), 109);
    EXPECT_STREQ(UserNamePtrByIndex(row), "zed");
    EXPECT_EQ(UserNamePtrByIndex(TabGet(4104)->GetRowCount()), nullptr);

    // The group array ends with 0 after the last group. The real name reads back as the user name
    // because none was set.
    ASSERT_EQ(UserAddGroup(id, 7), 0);
    uint16_t groups[10];
    ASSERT_EQ(UserGetGroupsById(id, groups, 10), 0);
    EXPECT_EQ(groups[0], 7);
    EXPECT_EQ(groups[1], 0);
    char real[33] = {};
    ASSERT_EQ(UserRealNameById(id, real, sizeof real), 0);
    EXPECT_STREQ(real, "zed");

    // Set by name runs the table's checks: ACT through the enable path.
    uint8_t act = 0;
    uint32_t length = 1;
    ASSERT_EQ(UserSetParamByName("zed", 4, &act, &length), 0);
    EXPECT_FALSE(UserIsEnabledByName("zed", nullptr));
    EXPECT_EQ(UserSetParamByName("nobody", 4, &act, &length), 109);

    // Id 3 is super, and a row index equal to the capacity is not the guest row.
    EXPECT_TRUE(UserIsSuperId(3));
    EXPECT_FALSE(UserIsSuperId(id));
    EXPECT_TRUE(UserIsAdminRow(RowOf("admin")));
    EXPECT_FALSE(UserIsGuestRow(TabCapacity(4104)));

    // ctip is written straight into the row rather than through TabSetParam, yet UserRowOfCtiPort
    // finds it. Port 0 finds no row.
    Row(row).ctip = 12;
    uint32_t portRow = 0;
    ASSERT_TRUE(UserRowOfCtiPort(12, &portRow));
    EXPECT_EQ(portRow, row);
    EXPECT_FALSE(UserRowOfCtiPort(0, &portRow));
    EXPECT_EQ(UserCountCtip(), 1u);
    EXPECT_EQ(UserCountClus(), 0u);
}

// Empty and 33-character names give 16. Blank-only, tab-containing and null names give 14, and
// "all" and "n/a" give 104.
TEST(UserRealName, Rules) {
    const struct {
        const char* text;
        int code;
    } kCases[] = {
        {"Jane Doe", 0}, {"", 16}, {"   ", 14}, {"all", 104}, {"n/a", 104}, {"tab\there", 14},
        {"123456789012345678901234567890123", 16},
    };
    for (const auto& c : kCases) EXPECT_EQ(UserCheckRealName(c.text), c.code) << c.text;
    EXPECT_EQ(UserCheckRealName(nullptr), 14);
}

// The transfer right follows preference field 79 alone. UserCtiTrfaByIndex also copies the user
// name out, and super has no right here.
TEST_F(UserStoreTest, CtiTransferRightFollowsThePreference) {
    const uint32_t row = AddEnabled("tr");
    EXPECT_FALSE(UserCtiTrfaByName("tr"));
    uint8_t one = 1;
    uint32_t length = 1;
    ASSERT_EQ(UserPrefSetFieldByName("tr", 79, &one, &length), 0);
    EXPECT_TRUE(UserCtiTrfaByName("tr"));
    char name[33] = {};
    EXPECT_TRUE(UserCtiTrfaByIndex(row, name));
    EXPECT_STREQ(name, "tr");
    EXPECT_FALSE(UserCtiTrfaByName("super"));
}

}  // namespace
