// Text forms and codes of the user fields, number texts with macro tokens,
// the CTI port preference rows and the call decision from preferences.
#include <iterator>
#include <string>

#include "confdb/conf_block.h"
#include "cti/services/cti_service.h"
#include "tests/users/user_store_fixture.h"

namespace {

// Formats one parameter of a row into a 160-byte buffer and copies the returned C string.
std::string Format(const cUserRecord& row, uint16_t param) {
    char buffer[160];
    return UserFieldFormat(&row, param, buffer, sizeof buffer);
}

TEST_F(UserStoreTest, FieldTextForms) {
    cUserRecord u = Stored("alice", 4);
    u.pppNeigh = 0xC0A80101;
    u.pppRoute[0] = 0x0A000000;
    u.pppRoute[1] = 0xFFFFFF00;
    u.opcMonitor = 5;
    std::strcpy(u.sipRemUser, "bob");
    std::strcpy(u.httpHomeUrl, "sys");
    u.chatPwd[0] = 1;
    u.sipRemPass[0] = 3;
    u.sipType = 3;
    // Addresses print as zero-padded dotted quads. A route prints as the address plus the prefix
    // length of its mask, always in two digits: 0xFFFFFF00 gives /24 and 0xFF000000 gives /08.
    EXPECT_EQ(Format(u, 10), "192.168.001.001");
    EXPECT_EQ(Format(u, 12), "010.000.000.000/24");
    EXPECT_EQ(Format(u, 116), "CTIP,SIP");
    EXPECT_EQ(Format(u, 153), "AUTO (bob)");
    EXPECT_EQ(Format(u, 151), "sys (/sys/user/sharedhome/home.html)");
    EXPECT_EQ(Format(u, 143), "");  // set, but empty
    // A stored password shows as a fixed 8 stars, however long it is.
    EXPECT_EQ(Format(u, 91), "********");
    EXPECT_EQ(Format(u, 70), "REMOTE-PEER");
    EXPECT_EQ(Format(u, 26), "");   // IAX-HOST has no text form
    EXPECT_EQ(Format(u, 25), "NO");
    EXPECT_EQ(Format(u, 114), "#");
    EXPECT_EQ(Format(u, 140), "SYS");
    EXPECT_EQ(Format(u, 78), "*");
    EXPECT_EQ(Format(u, 2), "alice");
    u.chatPwd[0] = 0;
    u.opcMonitor = 31;
    u.pppRoute[1] = 0xFF000000;
    std::memset(&u.sipIpPermit, 0, sizeof u.sipIpPermit);
    EXPECT_EQ(Format(u, 143), "SYS");
    EXPECT_EQ(Format(u, 116), "ALL");
    EXPECT_EQ(Format(u, 12), "010.000.000.000/08");
    EXPECT_EQ(Format(u, 78), "(SIP-HOST)");
    char small[4];
    // A 4-byte buffer keeps only the first three characters plus the terminator.
    EXPECT_STREQ(UserFieldFormat(&u, 10, small, sizeof small), "192");
}

TEST(UserCodes, NamesAndParses) {
    uint8_t code = 0;
    for (const char* text : {"ADMIN", "administrator", "Admin"}) {
        // The CP level parser ignores case and accepts the long word "administrator" as well as
        // "ADMIN". All three give code 2.
        ASSERT_EQ(UserCpLevelParse(text, &code), 0) << text;
        EXPECT_EQ(code, 2);
    }
    EXPECT_FALSE(UserCpLevelIsValid(3));
    EXPECT_STREQ(UserCpLevelShortName(3), "NA");
    EXPECT_EQ(UserIaxAuthParse("plain,md5", &code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_STREQ(UserIaxAuthName(3), "PLAIN,MD5");
    EXPECT_STREQ(UserMailAuthName(9), "Unknown");
    EXPECT_EQ(UserSipTypeParse("srv", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(UserSipLocalNatParse("STUN", &code), 0);
    // A local NAT word can parse to a code that the validity check still rejects.
    EXPECT_FALSE(UserSipLocalNatIsValid(code));
    // A repeated monitor name is accepted and counted once, but a space after the comma makes the
    // parse fail with 14.
    EXPECT_EQ(UserOpcMonitorParse("SIP,SIP", &code), 0);
    EXPECT_EQ(code, 8);
    EXPECT_EQ(UserOpcMonitorParse("CTIP, SIP", &code), 14);
    EXPECT_EQ(UserProtModeParse("ssl,plain", &code), 0);
    EXPECT_EQ(code, 3);
    // A home directory must start with a slash.
    EXPECT_TRUE(UserIsValidHomeDir("/home/a/"));
    EXPECT_FALSE(UserIsValidHomeDir("home/"));
}

TEST(UserNumberText, MacroTokens) {
    const struct {
        uint8_t ton;
        const char* digits;
        int expected;
    } kCases[] = {
        {0, "0123", 0},       {0, "0'N.s2'1", 0}, {0, "'N.x2'", 14}, {0, "1'N.S2", 14}, {0, "'N'", 0},
        {0, "''", 14},        {0, "12a", 14},     {200, "12", 14},     {0, "'NL1'9", 0},
    };
    // Digits are checked outside quotes and tokens inside them. Letters outside quotes, empty
    // quotes, an unclosed quote, an unknown suffix letter such as x, and a ton of 200 all return
    // 14.
    for (const auto& c : kCases) {
        cPartyNumber number{};
        number.ton = c.ton;
        number.npi = 0;
        std::strcpy(number.digits, c.digits);
        EXPECT_EQ(UserCheckNumberText(&number), c.expected) << c.digits;
    }
    cPartyNumber hash{};
    hash.InitHash();
    // Numbers set up by InitHash or InitAny pass the check; a null number returns 14.
    EXPECT_EQ(UserCheckNumberText(&hash), 0);
    cPartyNumber any{};
    any.InitAny();
    EXPECT_EQ(UserCheckNumberText(&any), 0);
    EXPECT_EQ(UserCheckNumberText(nullptr), 14);

    cPartyNumber macro{};
    macro.InitAny();
    std::strcpy(macro.digits, "0'IAX-NUMBER.s2'");
    // Reducing matches the token name without regard to case and replaces it with N, keeping its
    // suffix.
    ASSERT_EQ(UserNumberMacroReduce(&macro, "iax-number"), 0);
    EXPECT_STREQ(macro.digits, "0'N.s2'");
}

class CtipPrefTest : public UserStoreTest {
protected:
    void SetUp() override {
        UserStoreTest::SetUp();
        ASSERT_TRUE(TabCreate(4153));
    }
    // Views a raw row of table 4153 as a preference record; the reference stays valid only while
    // the table does.
    static cCtipPrefRecord& Pref(uint32_t row) { return *reinterpret_cast<cCtipPrefRecord*>(TabGetRow(4153, row)); }
};

TEST_F(CtipPrefTest, RowsFollowTheirPorts) {
    // Port 601 is refused with 14 and row 600 with 12. Creating on a used row returns 60 and
    // leaves that row's port unchanged.
    EXPECT_EQ(CtipPrefCreate(0, 601), 14);
    EXPECT_EQ(CtipPrefCreate(600, 14), 12);
    ASSERT_EQ(CtipPrefCreate(3, 14), 0);
    EXPECT_EQ(CtipPrefCreate(3, 15), 60);
    EXPECT_EQ(TabGet(4153)->GetRowCount(), 1u);
    uint32_t row = 0;
    ASSERT_EQ(CtipPrefFindByPort(14, &row), 0);
    EXPECT_EQ(row, 3u);
    uint32_t stamp = 0;
    EXPECT_EQ(CtipPrefGetStampByPort(14, &stamp), 0);
    EXPECT_NE(stamp, 0u);

    // The length is the width of whatever value type is passed, so each call sends the field's own
    // size.
    const auto set = [](uint16_t param, auto value) {
        uint32_t length = sizeof value;
        return TabSetParam(4153, 3, param, &value, &length);
    };
    // Setting the action also rewrites the dependent rules: action 4 gives fixedRule 24 and cfRule
    // 1.
    EXPECT_EQ(set(3, uint8_t{4}), 0);  // ACTION CF-FORK
    EXPECT_EQ(Pref(3).fixedRule, 24);
    EXPECT_EQ(Pref(3).cfRule, 1);
    cPartyNumber any{};
    any.InitAny();
    EXPECT_EQ(set(4, any), 0);
    EXPECT_STREQ(Pref(3).cfCdo.digits, "#");
    // The timeout field rejects 29 with 15 and accepts 30. A 21-byte text for parameter 18 is
    // rejected with 15.
    EXPECT_EQ(set(7, uint16_t{29}), 15);
    EXPECT_EQ(set(7, uint16_t{30}), 0);
    char text[21] = "x";
    uint32_t length = sizeof text;
    EXPECT_EQ(TabSetParam(4153, 3, 18, text, &length), 15);

    // A reset clears action and timeout but keeps the port, so the row still belongs to port 14.
    // An unknown port returns 68.
    ASSERT_EQ(CtipPrefResetByPort(14), 0);
    EXPECT_EQ(Pref(3).action, 0);
    // The unary + prints a uint8_t field as a number, not a character, in failure messages.
    EXPECT_EQ(+Pref(3).port, 14);
    EXPECT_EQ(+Pref(3).calltryTout, 0);
    EXPECT_EQ(CtipPrefResetByPort(15), 68);

    ASSERT_EQ(CtipPrefDelete(3), 0);
    // Deleting an empty row returns 59, and after the delete the port is no longer found.
    EXPECT_EQ(CtipPrefDelete(3), 59);
    EXPECT_EQ(CtipPrefFindByPort(14, &row), 68);
}

TEST_F(CtipPrefTest, LoadRestoresTheFixedRule) {
    std::vector<cCtipPrefRecord> image(600);
    // Starts from the table's current image, so only row 5 differs.
    for (uint32_t i = 0; i < 600; ++i) image[i] = Pref(i);
    image[5].used = 1;
    image[5].port = 9;
    image[5].fixedRule = 0;
    image[5].reserved12[0] = 7;
    ASSERT_EQ(TabGet(4153)->LoadAllRows(sizeof(cCtipPrefRecord), reinterpret_cast<const uint8_t*>(image.data()),
                                        600 * sizeof(cCtipPrefRecord)),
              CFG_SUCCESS);
    // Loading repairs a fixedRule of 0 to 1 and clears the reserved bytes of the loaded row.
    EXPECT_EQ(Pref(5).fixedRule, 1);
    EXPECT_EQ(Pref(5).reserved12[0], 0);
}

class CallDecisionTest : public UserStoreTest {
protected:
    void SetUp() override {
        UserStoreTest::SetUp();
        // Tables 4103 and 4106 are created before UserAdd, along with those the base fixture
        // provides.
        for (uint32_t id : {4103u, 4106u}) ASSERT_TRUE(TabCreate(id));
        uint32_t row = 0;
        ASSERT_EQ(UserAdd("alice", &row), 0);
        ASSERT_EQ(UserPrefFindRowByName("alice", &row), 0);
        // Keeps a pointer into alice's preference row so each test can change the stored rules
        // between decisions.
        pref = reinterpret_cast<cUserPrefRecord*>(TabGetRow(4105, row));
        pref->ctipAction = 1;  // CF
        pref->ctipCfRule = 2;  // BUSY
        pref->ctipCfTout = 25;
        pref->ctipVmTout = 40;
        pref->ctipCfCdo.InitAny();
        std::strcpy(pref->ctipCfCdo.digits, "555");
    }
    // A call from 1 to 2: a calling number of 4 attribute bytes and a called
    // number of 2, each with one digit.
    int Decide(uint8_t interface, uint8_t reason) {
        // The target is reset before every call so no field of an earlier decision can leak into
        // the next check.
        target.Init();
        return USER_GetPreferencesForCall("alice", interface, reason, "\xFF\xFF\xFF\xFF" "1", 5, "\xFF\xFF" "2", 3,
                                          &target);
    }
    cUserPrefRecord* pref = nullptr;
    cCfTarget target{};
};

TEST_F(CallDecisionTest, ForwardVoiceMailOrNothing) {
    // Interface 1 reads the ctip preferences. Reason 1 matches the BUSY forward rule, so the call
    // is forwarded to 555 after 25 seconds.
    ASSERT_EQ(Decide(1, 1), 0);  // BUSY
    EXPECT_EQ(target.action, 1);
    EXPECT_EQ(+target.timeout, 25);
    EXPECT_STREQ(target.destination.digits, "555");
    EXPECT_EQ(target.destination.ton, 0);  // 255 is given as 0

    // With no rule matching reason 2 and no voice mail, the decision returns 196, not an empty
    // target.
    EXPECT_EQ(Decide(1, 2), 196);  // NOANS without voice mail
    pref->ctipVm = 1;
    pref->ctipVmRule = 4;  // NOANS
    ASSERT_EQ(Decide(1, 2), 0);
    EXPECT_EQ(target.action, 4);
    EXPECT_EQ(+target.timeout, 40);
    EXPECT_STREQ(target.destination.digits, "*");

    // With the voice mail rule set to ALWAYS, reason 2 still goes to voice mail, but with timeout
    // 0. Reason 0 returns 196.
    pref->ctipVmRule = 1;  // ALWAYS: no time-out after a BUSY forward rule
    ASSERT_EQ(Decide(1, 2), 0);
    EXPECT_EQ(target.action, 4);
    EXPECT_EQ(+target.timeout, 0);
    EXPECT_EQ(Decide(1, 0), 196);

    pref->ctipAction = 2;  // DND becomes VM with VM-RULE ALWAYS
    // With the action set to DND, reason 4 is sent straight to voice mail, shown as the "*"
    // destination.
    ASSERT_EQ(Decide(1, 4), 0);
    EXPECT_EQ(target.action, 4);
    EXPECT_STREQ(target.destination.digits, "*");

    // Interfaces 0 and 6 are refused with 14, and an unknown user with 109.
    EXPECT_EQ(Decide(0, 1), 14);
    EXPECT_EQ(Decide(6, 1), 14);
    EXPECT_EQ(USER_GetPreferencesForCall("nobody", 1, 1, "", 0, "", 0, &target), 109);
}

TEST_F(CallDecisionTest, AdvancedFallsBackToVoiceMail) {
    // Interface 4 reads the sip preferences. With no action, reason 2 falls back to voice mail
    // with the sip timeout 33, while reason 1 returns 196.
    pref->sipAction = 0;
    pref->sipVm = 1;
    pref->sipVmRule = 4;
    pref->sipVmTout = 33;
    ASSERT_EQ(Decide(4, 2), 0);
    EXPECT_EQ(target.action, 4);
    EXPECT_EQ(+target.timeout, 33);
    EXPECT_EQ(Decide(4, 1), 196);
}

}  // namespace

namespace {

// Parses a text into a field of a row and writes it back.
int ParseInto(cUserRecord& row, uint16_t param, const char* text) {
    // The parse writes into a zeroed scratch field as large as a whole record. Only on success is
    // the reported length checked against the parameter's width, and the bytes copied to the
    // field's offset in the row.
    uint8_t field[sizeof(cUserRecord)] = {};
    uint32_t length = sizeof field;
    const int rc = UserFieldParse(param, text, field, &length);
    if (rc != 0) return rc;
    EXPECT_EQ(length, UserParamLength(param)) << param;
    const CConfParamDesc* desc = CfgFindParamDesc(kUserParams, std::size(kUserParams), param);
    std::memcpy(reinterpret_cast<uint8_t*>(&row) + desc->offset, field, length);
    return 0;
}

}  // namespace

TEST_F(UserStoreTest, FieldParseIsTheReverseOfTheTextForm) {
    const struct {
        uint16_t param;
        const char* text;
        int rc;
        const char* shown;
    } cases[] = {
        {19, "administrator", 0, "ADMIN"}, {4, "y", 0, "YES"}, {88, "sys", 0, "SYS"},
        {70, "lp", 0, "LOCAL-PEER"}, {110, "net-priv", 0, "NET-PRIVATE"}, {101, "public", 0, "PUBLIC"},
        {131, "morvek", 0, "MORVEK"}, {97, "yes", 0, "ENABLE"}, {70, "bogus", 14, ""},
        {40, "yes", 0, ""},  // IAX flags are read, not written
        {3, "5", 45, ""}, {7, "ANY", 14, ""}, {91, "x", 14, ""}, {2, "bob", 13, ""}, {999, "x", 13, ""},
        {114, "none", 0, "#"}, {114, "12", 0, "12"}, {135, "0", 15, ""}, {155, "65535", 15, ""},
        {155, "nomax", 0, "NOMAX"}, {21, "sys", 0, "SYS"}, {21, "nomax", 0, "NOMAX"}, {21, "x", 14, ""},
        {159, "abc", 15, ""}, {74, "0", 14, ""}, {74, "dynamic", 0, "DYNAMIC"}, {140, "1023", 15, ""},
        {140, "5060", 0, "5060"}, {140, "sys", 0, "SYS"}, {12, "10.0.0.0", 14, ""},
        {12, "10.0.0.0/8", 0, "010.000.000.000/08"}, {12, "#", 0, "#"}, {10, "#", 0, "#"},
        {96, "out-ip", 0, "OUT-IP"}, {71, "Host.Example", 0, "host.example"}, {71, "dynamic", 0, "DYNAMIC"},
        {71, "10.1.2.3", 0, "010.001.002.003"}, {138, "abc", 0, "ABC"}, {138, "", 15, ""},
        {138, "123456789", 16, ""}, {117, "0123456789012345678901234567890123", 16, ""}, {124, "sys", 0, "SYS"},
        {142, "sys", 0, "SYS"}, {142, "carol", 0, "carol"}, {161, "*", 0, "*"}, {161, "", 15, ""},
        {128, "#", 0, "NONE"}, {128, "*", 0, "*"}, {9, "all", 0, "ALL"}, {146, "SYS", 0, "SYS"},
        {146, "#", 0, "#"}, {146, "", 15, ""}, {5, "", 0, ""}, {5, ",a", 14, ""}, {5, "a-b", 14, ""},
        {116, "ctip,sip", 0, "CTIP,SIP"}, {166, "local", 0, "LOCAL"},
    };
    for (const auto& c : cases) {
        // Every case starts from a freshly stored row, so earlier cases cannot change what a later
        // one formats.
        cUserRecord row = Stored("alice", 4);
        EXPECT_EQ(ParseInto(row, c.param, c.text), c.rc) << c.param << " " << c.text;
        if (c.rc == 0) {
            // The round trip shows the normalised form: "administrator" comes back as ADMIN and
            // "Host.Example" in lower case. A bare network without a prefix length is refused.
            EXPECT_EQ(Format(row, c.param), c.shown) << c.param << " " << c.text;
        }
    }
}

TEST(UserFieldParse, ArgumentsAndWidth) {
    uint8_t field[4] = {};
    uint32_t length = 1;
    // A null text returns 14 and a null field 17. A length of 1 is too small for parameter 21 and
    // returns 16.
    EXPECT_EQ(UserFieldParse(21, nullptr, field, &length), 14);
    EXPECT_EQ(UserFieldParse(21, "5", nullptr, &length), 17);
    EXPECT_EQ(UserFieldParse(21, "5", field, &length), 16);
    length = sizeof field;
    // NOMAX fills the whole 4-byte field with 0xFF, and length is set to the 4 bytes written.
    EXPECT_EQ(UserFieldParse(21, "nomax", field, &length), 0);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(field[0] & field[1] & field[2] & field[3], 0xFF);
}

TEST(UserVoNumber, ParseForms) {
    const struct {
        const char* text;
        int rc;
        uint8_t kind;
        uint8_t ton;
        const char* digits;
    } cases[] = {
        {"SYS", 0, 0, 255, ""}, {"#", 0, 1, 255, ""}, {"", 15, 0, 0, ""},
        {"12345", 0, 1, 16, "3912345"}, {"1234567890123456", 356, 0, 0, ""},  // normalised to international form
    };
    for (const auto& c : cases) {
        // Only byte 0 is set to 9, so a failed parse can be seen to leave the buffer untouched.
        uint8_t value[24] = {9};
        EXPECT_EQ(UserVoNumberParse(c.text, value), c.rc) << c.text;
        if (c.rc != 0) {
            EXPECT_EQ(value[0], 9) << c.text;  // unchanged
            continue;
        }
        // Byte 0 holds the kind, byte 1 the ton, and the digits start at byte 3. "12345" comes
        // back with ton 16 and digits "3912345".
        EXPECT_EQ(value[0], c.kind) << c.text;
        EXPECT_EQ(value[1], c.ton) << c.text;
        EXPECT_STREQ(reinterpret_cast<const char*>(value + 3), c.digits) << c.text;
        EXPECT_TRUE(UserVoNumberIsValid(value)) << c.text;
    }
    uint8_t value[24] = {};
    EXPECT_EQ(UserVoNumberParse(nullptr, value), 14);
    // A 21-digit text is refused.
    EXPECT_NE(UserVoNumberParse("123456789012345678901", value), 0);
}

TEST(UserPathRights, RefusedWithoutTheRightsTables) {
    // This plain test creates no rights tables, so every query answers false, null arguments
    // included.
    EXPECT_FALSE(UserHasSmsRights("admin"));
    EXPECT_FALSE(UserHasPathRights("admin", "/sys/"));
    EXPECT_FALSE(UserHasSmsRights(nullptr));
    EXPECT_FALSE(UserHasPathRights("admin", nullptr));
}
