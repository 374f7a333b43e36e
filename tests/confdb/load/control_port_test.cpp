// The control port block: defaults, value check, login-mode changes and the
// mail-safe system name.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/crypto/password_digest.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"

namespace {

// SetUp creates the control port at kCp; only the login-mode test creates ports at kSsh and
// kTelnet.
constexpr uint16_t kCp = 0, kSsh = 1, kTelnet = 2;

class ControlPortTest : public ::testing::Test {
protected:
    // The port list and the table manager must exist before PortCreate places the control port at
    // index 0.
    void SetUp() override {
        ASSERT_TRUE(PortListCreate());
        TabManagerCreate();
        ASSERT_EQ(PortCreate(kCpPortType, kCp), CFG_SUCCESS);
    }
    void TearDown() override {
        PortListDestroy();
        TabManagerDestroy();
    }

    // PortGetRecord takes the buffer size, so the whole record is copied for byte-wise comparison.
    static CPortRecordCP Record() {
        CPortRecordCP rec{};
        EXPECT_EQ(PortGetRecord(kCp, &rec, sizeof rec), CFG_SUCCESS);
        return rec;
    }
    // The value always sits in a 4-byte buffer, and the case's length is passed as its size.
    static CfgError SetValue(uint16_t id, uint32_t value, uint32_t length) {
        return PortSetParam(kCp, id, &value, &length);
    }
    // Builds the 17-byte prompt field: byte 0 holds the full strlen, then at most 16 characters,
    // then zeros. For example, "OK>" gives 3, 'O', 'K', '>' and 13 zeros.
    static std::vector<uint8_t> Prompt(const char* text) {
        std::vector<uint8_t> field(17, 0);
        field[0] = static_cast<uint8_t>(std::strlen(text));
        std::memcpy(field.data() + 1, text, std::min<size_t>(std::strlen(text), 16));
        return field;
    }
    // A null text leaves the digest just as Init made it, and the login tests use it as the empty
    // digest.
    static cPasswordDigest Digest(const char* text) {
        cPasswordDigest d{};
        d.Init();
        if (text) {
            EXPECT_EQ(d.SetFromText(text, false), 0);
        }
        return d;
    }
    // The whole digest struct is sent, with sizeof d as its length.
    static CfgError SetDigest(uint16_t index, uint16_t id, const cPasswordDigest& d) {
        uint32_t length = sizeof d;
        return PortSetParam(index, id, &d, &length);
    }
    static cPasswordDigest ReadDigest(uint16_t index, uint16_t id) {
        cPasswordDigest d{};
        uint32_t length = sizeof d;
        EXPECT_EQ(PortGetParam(index, id, &d, &length), CFG_SUCCESS);
        return d;
    }
};

TEST_F(ControlPortTest, DefaultRecord) {
    const CPortRecordCP rec = Record();
    EXPECT_EQ(rec.head.portIndex, kCp);
    EXPECT_EQ(rec.head.resType, kCpResourceType);
    EXPECT_EQ(rec.head.resNumber, 0);
    EXPECT_EQ(rec.head.lowerPort, kPortNone);
    EXPECT_EQ(rec.head.active, 1);
    EXPECT_EQ(rec.head.logMask, 0);
    // The comparison covers all 17 bytes, so the zero padding after the default text must match
    // too.
    EXPECT_EQ(0, std::memcmp(rec.prompt, "\x0BMORVEK_ZVK:\0\0\0\0\0", 17));
    EXPECT_EQ(rec.packetSize, 512);
    EXPECT_EQ(rec.sessions, 7);
    EXPECT_EQ(rec.x29Command[0], 27);
    EXPECT_EQ(rec.x29Transparent[0], 31);
    EXPECT_TRUE(PortCpIsX29ADefault(&rec));
    EXPECT_TRUE(PortCpIsX29BDefault(&rec));
    EXPECT_EQ(rec.loginMode, kCpLoginLegacy);
    // Each of the three password fields starts with kind byte 1 and length byte 0.
    for (const uint8_t* pwd : {rec.pwdUser, rec.pwdAdmin, rec.pwdSuper}) {
        EXPECT_EQ(pwd[0], 1);  // kind 1
        EXPECT_EQ(pwd[1], 0);  // empty
    }
    EXPECT_EQ(rec.p7, 0);
}

// The 28 expected bytes are compared; changing rec.x29Command[27], the last of them, makes
// PortCpIsX29ADefault false, and a null record is also reported as not default.
TEST_F(ControlPortTest, X29DefaultsAreRecognisedExactly) {
    uint8_t field[65] = {};
    ASSERT_TRUE(PortCpSetX29ADefault(field));
    const uint8_t expected[] = {27, 2, 1, 1, 2, 1, 3, 2, 4, 0, 6, 5, 12, 1, 13, 0, 14, 0, 15, 1, 16, 8, 17, 24, 18, 18, 19, 2};
    EXPECT_EQ(0, std::memcmp(field, expected, sizeof expected));
    CPortRecordCP rec = Record();
    rec.x29Command[27] = 3;  // last value changed
    EXPECT_FALSE(PortCpIsX29ADefault(&rec));
    ASSERT_TRUE(PortCpSetX29BDefault(rec.x29Transparent));
    EXPECT_TRUE(PortCpIsX29BDefault(&rec));
    EXPECT_FALSE(PortCpIsX29ADefault(nullptr));
}

// Accepted values stay in the record, so later cases run on it as earlier ones left it. For
// example, parameter 1 accepts 1999 but refuses 2000, and parameter 2 refuses 516 as invalid and
// 4000 as out of range.
TEST_F(ControlPortTest, ValueChecks) {
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError code;
    };
    const Case cases[] = {
        {1, 2000, 2, CFG_OUT_OF_RANGE}, {1, 1999, 2, CFG_SUCCESS},   {2, 516, 2, CFG_INVALID_VALUE},
        {2, 4000, 2, CFG_OUT_OF_RANGE}, {2, 512, 2, CFG_SUCCESS},    {3, 1000, 2, CFG_OUT_OF_RANGE},
        {3, 999, 2, CFG_SUCCESS},       {4, 0, 2, CFG_OUT_OF_RANGE}, {5, 2, 1, CFG_INVALID_VALUE},
        {7, 2, 1, CFG_INVALID_VALUE},   {6, 32, 1, CFG_INVALID_VALUE}, {6, 159, 1, CFG_SUCCESS},
        {9, 1000, 2, CFG_INVALID_VALUE}, {9, 2048, 2, CFG_SUCCESS},  {10, 3, 2, CFG_INVALID_VALUE},
        {10, 33, 2, CFG_INVALID_VALUE}, {10, 4, 2, CFG_SUCCESS},     {13, 4, 1, CFG_OUT_OF_RANGE},
        {11, 65, 1, CFG_INVALID_LENGTH}, {12, 64, 1, CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << c.id << " value " << c.value);
        const CPortRecordCP before = Record();
        const CfgError code = SetValue(c.id, c.value, c.length);
        EXPECT_EQ(code, c.code);
        // Any refused value must leave the record byte-for-byte as it was before the call.
        if (code != CFG_SUCCESS) {
            const CPortRecordCP after = Record();
            EXPECT_EQ(0, std::memcmp(&before, &after, sizeof before));
        }
    }
}

// The lowercase prompt is stored in uppercase while the caller's buffer stays untouched, and the
// port is marked modified.
TEST_F(ControlPortTest, PromptIsStoredUpperCaseAndCallerDataStaysAsGiven) {
    const std::vector<uint8_t> given = Prompt("abcdefghijklmnop");
    std::vector<uint8_t> data = given;
    uint32_t length = 17;
    ASSERT_EQ(PortSetParam(kCp, 8, data.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(data, given);
    EXPECT_EQ(0, std::memcmp(Record().prompt, Prompt("ABCDEFGHIJKLMNOP").data(), 17));
    EXPECT_TRUE(PortIsModified(kCp));

    struct Case {
        std::vector<uint8_t> field;
        CfgError code;
    };
    std::vector<uint8_t> tooLong = Prompt("ABCDEFGHIJKLMNOP");
    // A count of 17 exceeds the 16 characters the field holds.
    tooLong[0] = 17;
    // The buffer holds 3 bytes, but its count byte claims 5 characters.
    std::vector<uint8_t> shortData = {5, 'A', 'B'};  // claims more than it carries
    const Case cases[] = {
        {tooLong, CFG_INVALID_LENGTH},
        {Prompt("A B"), CFG_INVALID_VALUE},
        {Prompt("A\x7F"), CFG_INVALID_VALUE},
        {shortData, CFG_INVALID_LENGTH},
        {Prompt("OK>"), CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> d = c.field;
        uint32_t len = static_cast<uint32_t>(d.size());
        EXPECT_EQ(PortSetParam(kCp, 8, d.data(), &len), c.code);
    }
    // Only the last accepted prompt, "OK>", is stored; the refused cases change nothing.
    EXPECT_EQ(0, std::memcmp(Record().prompt, Prompt("OK>").data(), 17));
}

// Switching from LEGACY to any other mode, or back, empties the three level passwords (14..16) and
// parameter 11 of the SSH and Telnet ports. Switches among modes 1..3, or setting the same mode
// again, keep them.
TEST_F(ControlPortTest, LoginModeChangesClearPasswordsOnlyAcrossLegacy) {
    ASSERT_EQ(PortCreate(190, kSsh), CFG_SUCCESS);
    ASSERT_EQ(PortCreate(185, kTelnet), CFG_SUCCESS);
    const cPasswordDigest secret = Digest("secret");
    auto setAll = [&] {
        for (uint16_t id : {14, 15, 16}) ASSERT_EQ(SetDigest(kCp, id, secret), CFG_SUCCESS);
        ASSERT_EQ(SetDigest(kSsh, 11, secret), CFG_SUCCESS);
        ASSERT_EQ(SetDigest(kTelnet, 11, secret), CFG_SUCCESS);
    };
    auto cleared = [&] {
        for (uint16_t id : {14, 15, 16}) EXPECT_TRUE(ReadDigest(kCp, id).IsEmpty()) << id;
        EXPECT_TRUE(ReadDigest(kSsh, 11).IsEmpty());
        EXPECT_TRUE(ReadDigest(kTelnet, 11).IsEmpty());
    };

    setAll();
    ASSERT_EQ(SetValue(13, kCpLoginUsers, 1), CFG_SUCCESS);
    EXPECT_EQ(Record().loginMode, kCpLoginUsers);
    cleared();

    // Among the modes 1..3 only the mode changes.
    ASSERT_EQ(SetDigest(kSsh, 11, secret), CFG_SUCCESS);
    ASSERT_EQ(SetValue(13, kCpLoginUsersRadius, 1), CFG_SUCCESS);
    EXPECT_EQ(Record().loginMode, kCpLoginUsersRadius);
    EXPECT_FALSE(ReadDigest(kSsh, 11).IsEmpty());

    // Level passwords are refused while the login is not legacy.
    EXPECT_EQ(SetDigest(kCp, 14, secret), CFG_INVALID_PARAM_ID);
    // An empty digest is still accepted for a level password outside LEGACY.
    EXPECT_EQ(SetDigest(kCp, 14, Digest(nullptr)), CFG_SUCCESS);

    ASSERT_EQ(SetValue(13, kCpLoginLegacy, 1), CFG_SUCCESS);
    setAll();
    // Setting LEGACY while already in LEGACY clears nothing, so parameter 15 keeps its digest.
    ASSERT_EQ(SetValue(13, kCpLoginLegacy, 1), CFG_SUCCESS);  // unchanged: nothing cleared
    EXPECT_FALSE(ReadDigest(kCp, 15).IsEmpty());
    ASSERT_EQ(SetValue(13, kCpLoginRadius, 1), CFG_SUCCESS);
    cleared();
}

// A kind of 3 is reported out of range, and a length of 33 as an invalid length.
TEST_F(ControlPortTest, DigestChecks) {
    cPasswordDigest bad = Digest(nullptr);
    bad.kind = 3;
    EXPECT_EQ(SetDigest(kCp, 16, bad), CFG_OUT_OF_RANGE);
    bad = Digest(nullptr);
    bad.length = 33;
    EXPECT_EQ(SetDigest(kCp, 16, bad), CFG_INVALID_LENGTH);
    EXPECT_EQ(SetDigest(kCp, 16, Digest("pw")), CFG_SUCCESS);
}

// Mode 3 is named "RADIUS,USERS". Parsing takes either order and any letter case; a space
// separator or an empty text returns 14, and such cases do not check the mode.
TEST(ControlPortLoginModes, NamesAndParsing) {
    EXPECT_STREQ(PortCpLoginModeName(0), "LEGACY");
    EXPECT_STREQ(PortCpLoginModeName(3), "RADIUS,USERS");
    EXPECT_STREQ(PortCpLoginModeName(4), "UNKNOWN");
    EXPECT_STREQ(PortCpLoginModeName(256), "UNKNOWN");
    struct Case {
        const char* text;
        int code;
        uint8_t mode;
    };
    const Case cases[] = {{"USERS,RADIUS", 0, 3}, {"radius,users", 0, 3}, {"legacy", 0, 0},
                          {"Radius", 0, 2},       {"USERS RADIUS", 14, 0}, {"", 14, 0}};
    for (const Case& c : cases) {
        uint8_t mode = 0;
        EXPECT_EQ(PortCpLoginModeParse(c.text, &mode), c.code) << c.text;
        if (c.code == 0) {
            EXPECT_EQ(mode, c.mode) << c.text;
        }
    }
    EXPECT_TRUE(PortCpLoginModeIsValid(3));
    EXPECT_FALSE(PortCpLoginModeIsValid(4));
}

// The name is the prompt text in lowercase, with each character outside letters and digits shown
// here turned into '_'. For example, "A(B)<C>@[D]\;"E," gives "a_b__c___d____e_".
TEST_F(ControlPortTest, MailSafeSystemName) {
    char name[32];
    EXPECT_EQ(PortGetMailSafeSystemName(name, sizeof name), CFG_SUCCESS);
    EXPECT_STREQ(name, "morvek_zvk_");

    std::vector<uint8_t> prompt = Prompt("A(B)<C>@[D]\\;\"E,");
    uint32_t length = 17;
    ASSERT_EQ(PortSetParam(kCp, 8, prompt.data(), &length), CFG_SUCCESS);
    EXPECT_EQ(PortGetMailSafeSystemName(name, sizeof name), CFG_SUCCESS);
    EXPECT_STREQ(name, "a_b__c___d____e_");

    // A 17-byte buffer is refused with CFG_INVALID_POINTER, as is a null one, while 32 bytes are
    // accepted.
    EXPECT_EQ(PortGetMailSafeSystemName(name, 17), CFG_INVALID_POINTER);
    EXPECT_EQ(PortGetMailSafeSystemName(nullptr, 32), CFG_INVALID_POINTER);
    ASSERT_EQ(PortDelete(kCp), CFG_SUCCESS);
    // Once the control port is deleted, the call returns CFG_RESOURCE_NOT_PRESENT.
    EXPECT_EQ(PortGetMailSafeSystemName(name, sizeof name), CFG_RESOURCE_NOT_PRESENT);
}

}  // namespace
