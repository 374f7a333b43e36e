// The Ftp and Http port blocks (defaults, value rules, the max-cli pair) and
// the access lookup over the default rights tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "confdb/tables/tab_conf_class.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"
#include "users/user_service.h"

namespace {

// Sends the value with its length set to the size of T, so the type the caller spells decides the
// width SetParam sees. For example, uint16_t{5} goes in as 2 bytes and uint8_t{4} as 1. Every
// helper here addresses record 0.
template <class Block, class T>
CfgError Set(Block& b, uint16_t id, T value) {
    uint32_t length = sizeof value;
    return b.SetParam(0, id, &value, &length);
}

template <class Block>
CfgError SetText(Block& b, uint16_t id, const char* text) {
    // The field is zero-filled and the text is copied without its terminator, so the trailing
    // zeros end the string. SetParam is always given the full 129 bytes, whatever the text length.
    // Callers pass texts shorter than the field.
    uint8_t field[129] = {};
    std::memcpy(field, text, std::strlen(text));
    uint32_t length = sizeof field;
    return b.SetParam(0, id, field, &length);
}

template <class Block>
CfgError SetHost(Block& b, uint16_t id, const cHostOrAddr& host) {
    uint32_t length = sizeof host;
    // SetParam takes a writable pointer, and the value check can rewrite a host name in the
    // caller's data (see CheckLowerCasesTheHostName). Working on a copy leaves the caller's host
    // as it was.
    cHostOrAddr copy = host;
    return b.SetParam(0, id, &copy, &length);
}

TEST(FtpBlock, DefaultsAndValueRules) {
    CConfBlockFTPSRV b;
    const CPortRecordFTPSRV& r = b.Rec0();
    // The unary plus promotes the narrow fields to int. gtest then prints a failing uint8_t field
    // as a number rather than as a character.
    EXPECT_EQ(+r.head.resType, 652);
    EXPECT_EQ(+r.p8, 4);
    EXPECT_EQ(+r.p9, 21);
    EXPECT_EQ(+r.p12, 32000);
    EXPECT_EQ(+r.p23, 2);
    EXPECT_EQ(+r.p28, 65535u);

    struct Case {
        uint16_t id;
        uint32_t value;
        uint8_t width;
        CfgError expected;
    };
    // Each case gives the parameter id, a value, the byte width passed as the length, and the
    // result both CheckParam and SetParam must return. The value sits in a uint32_t. With width 1
    // or 2, on a little-endian host, only its low-order bytes are read.
    const Case cases[] = {
        {7, 2, 1, CFG_INVALID_VALUE},  {9, 0, 2, CFG_OUT_OF_RANGE},     {15, 29, 2, CFG_OUT_OF_RANGE},
        {15, 30, 2, CFG_SUCCESS},      {16, 3601, 2, CFG_OUT_OF_RANGE}, {28, 16383, 4, CFG_OUT_OF_RANGE},
        {28, 2048000, 4, CFG_SUCCESS}, {13, 0xE0000001, 4, CFG_OUT_OF_RANGE}, {14, 251, 1, CFG_OUT_OF_RANGE},
        {24, 2, 1, CFG_INVALID_VALUE},
    };
    for (const Case& c : cases) {
        // The length travels by pointer, so it is set from the case's width again before each
        // call.
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(b.CheckParam(0, c.id, &value, &length), c.expected) << c.id << " " << c.value;
        length = c.width;
        EXPECT_EQ(b.SetParam(0, c.id, &value, &length), c.expected) << c.id << " " << c.value;
    }
    // For id 27 a path ending in '/' is taken and the same path without the slash is refused. An
    // empty text is also accepted.
    EXPECT_EQ(SetText(b, 27, "/pub/anon/"), CFG_SUCCESS);
    EXPECT_EQ(SetText(b, 27, "/pub/anon"), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(b, 27, ""), CFG_SUCCESS);
}

TEST(FtpBlock, MaxClientsBoundEachOther) {
    CConfBlockFTPSRV b;
    // Ids 8 and 11 bound each other. With 8 at its default of 4, setting 11 to 5 conflicts and
    // leaves p11 at 0, while 11 = 4 is taken. After that, 8 cannot drop to 3, below 11, but 4 and
    // 9 are accepted. A value of 0 for 8 is out of range whatever 11 holds.
    EXPECT_EQ(Set(b, 11, uint16_t{5}), CFG_CONFLICTING_VALUE);
    // A refused set leaves the stored field untouched.
    EXPECT_EQ(+b.Rec0().p11, 0);
    EXPECT_EQ(Set(b, 8, uint8_t{0}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 11, uint16_t{4}), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 8, uint8_t{3}), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Set(b, 8, uint8_t{4}), CFG_SUCCESS);  // unchanged
    EXPECT_EQ(Set(b, 8, uint8_t{9}), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p8, 9);
}

TEST(HttpBlock, DefaultsAndValueRules) {
    CConfBlockHTTP b;
    const CPortRecordHTTP& r = b.Rec0();
    EXPECT_EQ(+r.p8, 1440);
    // p9 is a byte array, so comparing it as a C string needs a terminator inside the field.
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p9), "C:\\APP\\HTTP\\");
    EXPECT_EQ(+r.p16, 80);
    EXPECT_EQ(+r.p20, 443);
    // p27 and p28 are raw byte arrays whose first byte holds a cHostOrAddr kind. Their defaults
    // differ: a host name for 27 and auto for 28.
    EXPECT_EQ(r.p27[0], cHostOrAddr::kHostName);
    EXPECT_EQ(r.p28[0], cHostOrAddr::kAuto);

    // Id 8 takes 5 through 65535 and refuses 4. Id 21 takes 65535 but refuses 256. Id 12 also
    // refuses 256.
    EXPECT_EQ(Set(b, 8, uint16_t{4}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 8, uint16_t{5}), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 8, uint16_t{65535}), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 12, uint16_t{256}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 21, uint16_t{65535}), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 21, uint16_t{256}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 18, uint8_t{255}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 25, uint8_t{255}), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 15, uint8_t{3}), CFG_OUT_OF_RANGE);

    // Id 10 refuses each of these forms: a path ending in '/', one without a leading '/', one with
    // a ".." segment, and one ending in a dot.
    for (const char* bad : {"/a/", "a.htm", "/a/../b.htm", "/a."}) EXPECT_EQ(SetText(b, 10, bad), CFG_INVALID_VALUE) << bad;
    EXPECT_EQ(SetText(b, 10, "/x/start.htm"), CFG_SUCCESS);
    EXPECT_EQ(SetText(b, 10, ""), CFG_SUCCESS);
    // Id 11 takes an https address of a file but refuses an http address that ends in a directory
    // slash.
    EXPECT_EQ(SetText(b, 11, "https://host/zvk.css"), CFG_SUCCESS);
    EXPECT_EQ(SetText(b, 11, "http://host/css/"), CFG_INVALID_VALUE);
    // EXPECT_NE only requires that a bare drive root is refused for id 9; it does not fix which
    // error code is returned.
    EXPECT_NE(SetText(b, 9, "C:\\"), CFG_SUCCESS);
}

TEST(HttpBlock, ChatHostsAndTheirKinds) {
    CConfBlockHTTP b;
    cHostOrAddr host{};
    host.SetAuto();
    // Auto is refused for 27 and taken for 28. Address 0 is out of range for both. The name kind
    // with an empty name is accepted for 27.
    EXPECT_EQ(SetHost(b, 27, host), CFG_INVALID_VALUE);
    EXPECT_EQ(SetHost(b, 28, host), CFG_SUCCESS);
    host.SetAddress(0);
    EXPECT_EQ(SetHost(b, 27, host), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetHost(b, 28, host), CFG_OUT_OF_RANGE);
    host.SetNameKind();
    EXPECT_EQ(SetHost(b, 27, host), CFG_SUCCESS);
    host.SetName("Chat.Example");
    EXPECT_EQ(SetHost(b, 27, host), CFG_SUCCESS);
    // The stored name is lower-cased and starts 5 bytes into p27. A name with an underscore is
    // refused.
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p27) + 5, "chat.example");
    host.SetName("bad_name");
    EXPECT_EQ(SetHost(b, 27, host), CFG_INVALID_VALUE);

    cHostOrAddr a{}, c{};
    a.SetName("X");
    c.SetName("x");
    // Equals ignores the case of names. An auto host never equals a named one, and SetAuto
    // replaces the name kind on the same object.
    EXPECT_TRUE(a.Equals(c));
    EXPECT_FALSE(a.IsAuto());
    c.SetAuto();
    EXPECT_TRUE(c.IsAuto());
    EXPECT_FALSE(a.Equals(c));
}

// The lower port index: the value check admits 0..1999 and 0xFFFE; the set
// of the Http block refuses 0, the Ftp block takes it.
TEST(ServiceBlocks, LowerPortIndex) {
    CConfBlockHTTP http;
    CConfBlockFTPSRV ftp;
    struct Case {
        uint16_t value;
        CfgError check, httpSet, ftpSet;
    };
    const Case cases[] = {
        {0, CFG_SUCCESS, CFG_OUT_OF_RANGE, CFG_SUCCESS},
        {1, CFG_SUCCESS, CFG_SUCCESS, CFG_SUCCESS},
        {1999, CFG_SUCCESS, CFG_SUCCESS, CFG_SUCCESS},
        {2000, CFG_OUT_OF_RANGE, CFG_OUT_OF_RANGE, CFG_OUT_OF_RANGE},
        {0xFFFE, CFG_SUCCESS, CFG_SUCCESS, CFG_SUCCESS},
    };
    for (const Case& c : cases) {
        // The same 2-byte value and length serve both value checks. Set copies the value again, so
        // each block sees the case's value.
        uint16_t value = c.value;
        uint32_t length = sizeof value;
        EXPECT_EQ(http.CheckParam(0, 4, &value, &length), c.check) << c.value;
        EXPECT_EQ(ftp.CheckParam(0, 4, &value, &length), c.check) << c.value;
        EXPECT_EQ(Set(http, 4, value), c.httpSet) << c.value;
        EXPECT_EQ(Set(ftp, 4, value), c.ftpSet) << c.value;
    }
}

// The value check lower-cases a host name in the caller's data, as the set
// does, and changes nothing in the block.
TEST(HttpBlock, CheckLowerCasesTheHostName) {
    CConfBlockHTTP b;
    for (uint16_t id : {27, 28}) {
        cHostOrAddr host{};
        host.SetNameKind();
        // The 12 bytes are copied without a terminator. host{} zeroed the name beforehand, so the
        // string still ends.
        std::memcpy(host.name, "Chat.Example", 12);
        uint32_t length = sizeof host;
        EXPECT_EQ(b.CheckParam(0, id, &host, &length), CFG_SUCCESS) << id;
        EXPECT_STREQ(host.name, "chat.example") << id;
    }
    // Byte 5 of p27, where the name starts, is still zero, and p28 still holds auto. The check
    // therefore wrote nothing into the block.
    EXPECT_EQ(b.Rec0().p27[5], 0);
    EXPECT_EQ(b.Rec0().p28[0], cHostOrAddr::kAuto);
}

// The text forms of the Http block's parameters: each text is converted,
// stored in the block and written back.
TEST(HttpBlock, ParamTexts) {
    CConfBlockHTTP b;
    // 129 characters; the case for id 26 expects conversion code 16.
    const std::string tooLong(129, 'u');
    struct Case {
        uint16_t id;
        const char* text;
        int code;
        const char* back;  // null: the text itself
    };
    // Code 0 means the text converted. "back" is the expected text after the round trip whenever
    // it is normalised. Keywords come back upper-cased, IPv4 octets padded to three digits, "NONE"
    // as "#", "ANY" as "*", and an empty id 11 as "SYS". For 27, "AUTO" is taken as a host name
    // and lower-cased, while 28 keeps it as the auto kind. Ids 4 and 29 give 13.
    const Case cases[] = {
        {6, "DS", 0, nullptr},
        {7, "NO", 0, nullptr},
        {8, "NOMAX", 0, nullptr},
        {8, "30", 0, nullptr},
        {8, "65535", 15, nullptr},
        {8, "x", 14, nullptr},
        {9, "C:\\WEB\\", 0, nullptr},
        {10, "SYS", 0, nullptr},
        {10, "/x/start.htm", 0, nullptr},
        {11, "", 0, "SYS"},
        {12, "200", 0, nullptr},
        {13, "32768", 0, nullptr},
        {15, "redir-https", 0, "REDIR-HTTPS"},
        {15, "MAYBE", 14, nullptr},
        {16, "8080", 0, nullptr},
        {17, "*", 0, nullptr},
        {17, "10.1.2.3", 0, "010.001.002.003"},
        {17, "0.0.0.0", 15, nullptr},
        {17, "10.1", 14, nullptr},
        {21, "sesnum", 0, nullptr},
        {21, "5", 0, nullptr},
        {21, "65535", 15, nullptr},
        {23, "NONE", 0, "#"},
        {25, "*", 0, nullptr},
        {25, "ANY", 0, "*"},
        {25, "abcdefghijklmnopq", 14, nullptr},
        {26, tooLong.c_str(), 16, nullptr},
        {27, "Chat.Example", 0, "chat.example"},
        {27, "AUTO", 0, "auto"},  // a host name here
        {28, "AUTO", 0, nullptr},
        {28, "10.0.0.1", 0, "010.000.000.001"},
        {4, "1", 13, nullptr},
        {29, "", 13, nullptr},
    };
    for (const Case& c : cases) {
        uint8_t field[200] = {};
        // The length goes in as the buffer size. It is then passed on to SetParam as it is.
        uint32_t length = sizeof field;
        ASSERT_EQ(HttpParamFromText(c.id, c.text, field, &length), c.code) << c.id << " " << c.text;
        // A text that fails to convert is neither set nor written back.
        if (c.code != 0)
            continue;
        ASSERT_EQ(b.SetParam(0, c.id, field, &length), CFG_SUCCESS) << c.id << " " << c.text;
        char text[200] = {};
        // The text is read from record 0, so the comparison covers the stored value and not just
        // the converted field.
        ASSERT_EQ(HttpParamToText(b.Rec0(), c.id, text, sizeof text), 0) << c.id;
        EXPECT_STREQ(text, c.back ? c.back : c.text) << c.id;
    }

    uint8_t field[2] = {};
    uint32_t length = 1;
    // A 1-byte length is too short for id 8's 2-byte value. A null text and a null field each get
    // their own error.
    EXPECT_EQ(HttpParamFromText(8, "30", field, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(HttpParamFromText(8, nullptr, field, &length), CFG_INVALID_VALUE);
    EXPECT_EQ(HttpParamFromText(8, "30", nullptr, &length), CFG_INVALID_POINTER);
    char small[4] = {};
    // By now p9 holds the path set in the loop, which is longer than the four bytes of small. Id 3
    // has no text form at all.
    EXPECT_EQ(HttpParamToText(b.Rec0(), 9, small, sizeof small), CFG_INVALID_LENGTH);
    EXPECT_EQ(HttpParamToText(b.Rec0(), 9, nullptr, 0), CFG_INVALID_POINTER);
    EXPECT_EQ(HttpParamToText(b.Rec0(), 3, small, sizeof small), CFG_INVALID_PARAM_ID);
    EXPECT_STREQ(HttpParamKeyword(8), "LOGIN-COOKIE-TOUT");
    EXPECT_STREQ(HttpParamKeyword(13), "TCP-RWIN-D");
    // Id 30 has no keyword, so the lookup returns null.
    EXPECT_EQ(HttpParamKeyword(30), nullptr);
}

class AccessLookup : public ::testing::Test {
protected:
    // Registers the table classes, creates the manager and eight tables by id, and adds admin and
    // guest when they are missing. TearDown destroys the manager, so every test starts from newly
    // created default rows.
    void SetUp() override {
        TabRegisterTableClasses();
        ASSERT_TRUE(TabManagerCreate());
        for (uint32_t id : {4104u, 4105u, 4133u, 4134u, 4135u, 4136u, 4137u, 4138u}) ASSERT_TRUE(TabCreate(id));
        // A scratch output for UserAdd; the row index is not used afterwards.
        uint32_t row = 0;
        for (const char* name : {"admin", "guest"})
            if (!UserFindByName(name, nullptr)) {
                ASSERT_EQ(UserAdd(name, &row), 0) << name;
            }
    }
    void TearDown() override { TabManagerDestroy(); }

    // Returns the rights row for an id and user, or null when FindEntry fails. The pointer reaches
    // into the table's row storage, and tests write through it to change later lookups.
    CUserRightsEntry* FtpRow(uint16_t id, const char* user) {
        uint32_t row = 0;
        if (vpath::FindEntry(kFtpRightsTable, id, user, &row) != CFG_SUCCESS) return nullptr;
        return reinterpret_cast<CUserRightsEntry*>(TabGetRow(kFtpRightsTable, row));
    }
};

TEST_F(AccessLookup, DefaultFtpRights) {
    struct Case {
        const char* path;
        const char* user;
        uint32_t prot;
        int result;
        uint16_t rights;
    };
    const Case cases[] = {
        {"/pub/docs/", "guest", 2, 0, 17},  // anonymous of /pub/, RECUR YES
        {"/pub/", "admin", 3, 0, 255},      // admin's own row
        {"/pub2/a/b/", "nobody", 1, 0, 17},
        {"/usr/", "guest", 1, 5, 0},        // no row for guest nor anonymous
        {"/usr/x/", "admin", 3, 0, 255},
        {"/other/", "guest", 1, 3, 0},
        {"/pub", "guest", 1, 2, 0},
        {"/pub/", "bad user", 1, 4, 0},
        {"/pub/", "guest", 4, 6, 0},
    };
    for (const Case& c : cases) {
        // Seeded with 0xFFFF so that a result of 0 can be checked against the rights actually
        // written. For other results the rights are not compared.
        uint16_t rights = 0xFFFF;
        const int r = FtpCheckAccess(c.path, c.user, c.prot, &rights, nullptr);
        EXPECT_EQ(r, c.result) << c.path << " " << c.user;
        if (r == 0) {
            EXPECT_EQ(rights, c.rights) << c.path << " " << c.user;
        }
    }
    // A null rights pointer gives 7. A null path gives 2, the same result as a path without its
    // trailing slash.
    EXPECT_EQ(FtpCheckAccess("/pub/", "guest", 1, nullptr, nullptr), 7);
    EXPECT_EQ(FtpCheckAccess(nullptr, "guest", 1, nullptr, nullptr), 2);
}

TEST_F(AccessLookup, RecursionProtocolsAndAnyAuthenticated) {
    uint16_t rights = 0;
    uint32_t row = 0;
    // With recursion cleared on the anonymous row of id 1, /pub/ itself still yields 17. Its
    // subdirectory still returns 0 but gets no rights.
    FtpRow(1, "anonymous")->recursive = 0;
    EXPECT_EQ(FtpCheckAccess("/pub/", "guest", 1, &rights, nullptr), 0);
    EXPECT_EQ(rights, 17);
    EXPECT_EQ(FtpCheckAccess("/pub/a/", "guest", 1, &rights, nullptr), 0);
    EXPECT_EQ(rights, 0);  // found on the parent, which does not reach further

    // Restricting the row's protocols to 1 gives no rights for protocol 3, while protocol 1 still
    // gets 17.
    FtpRow(2, "anonymous")->protocols = 1;
    EXPECT_EQ(FtpCheckAccess("/pub2/", "guest", 3, &rights, nullptr), 0);
    EXPECT_EQ(rights, 0);
    EXPECT_EQ(FtpCheckAccess("/pub2/", "guest", 1, &rights, nullptr), 0);
    EXPECT_EQ(rights, 17);

    // A new any-authenticated row on id 4 admits guest to /usr/ with 17. "nobody", never added as
    // a user, still gets 5.
    ASSERT_EQ(vpath::AddEntry(kFtpRightsTable, 4, "any-authenticated", &row), CFG_SUCCESS);
    EXPECT_EQ(FtpCheckAccess("/usr/", "guest", 1, &rights, &row), 0);
    EXPECT_EQ(rights, 17);
    EXPECT_EQ(FtpCheckAccess("/usr/", "nobody", 1, &rights, nullptr), 5);
}

TEST_F(AccessLookup, LongPathsAnswerFromTheirAncestor) {
    // The path grows in 10-character segments until it passes 200 characters. The first 125
    // characters are "/pub/" (5) plus 12 whole segments (120), so the prefix ends with a slash.
    std::string path = "/pub/";
    while (path.size() < 200) path += "abcdefghi/";
    uint16_t rights = 0;
    EXPECT_EQ(FtpCheckAccess(path.c_str(), "guest", 1, &rights, nullptr), 0);
    EXPECT_EQ(rights, 17);
    FtpRow(1, "anonymous")->recursive = 0;
    // With recursion off, registering that 125-character prefix as a path makes the long path
    // resolve with result 0 and no rights.
    ASSERT_EQ(vpath::AddPath(kFtpPathTable, path.substr(0, 125).c_str(), nullptr), CFG_SUCCESS);
    EXPECT_EQ(FtpCheckAccess(path.c_str(), "guest", 1, &rights, nullptr), 0);
    EXPECT_EQ(rights, 0);
}

TEST_F(AccessLookup, DefaultHttpRights) {
    uint16_t rights = 0;
    // The paths differ in what they grant: nobody gets 1 under /sys/pub/img/, admin gets 17 on
    // /sys/, and guest gets 5 on /sys/sms/, matching UserHasSmsRights.
    EXPECT_EQ(HttpCheckAccess("/sys/pub/img/", "nobody", 3, &rights, nullptr), 0);
    EXPECT_EQ(rights, 1);
    EXPECT_EQ(HttpCheckAccess("/sys/", "admin", 3, &rights, nullptr), 0);
    EXPECT_EQ(rights, 17);
    EXPECT_EQ(HttpCheckAccess("/sys/sms/", "guest", 3, &rights, nullptr), 5);
    EXPECT_FALSE(UserHasSmsRights("guest"));
    EXPECT_TRUE(UserHasSmsRights("admin"));
    // Deleting /sys/pub/ together with its rights rows leaves one row in the Http rights table.
    ASSERT_EQ(vpath::DeletePathWithRights(kHttpPathTable, kHttpRightsTable, "/sys/pub/"), CFG_SUCCESS);
    EXPECT_EQ(TabRowCount(kHttpRightsTable), 1u);
}

}  // namespace
