// The Smtp resource: its record defaults and value checks, the keyword
// tables, and S P / D P through a session on the factory configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/mail/smtp_tables.h"
#include "services/srv_params.h"

namespace {

// Resource type of the Smtp record. It is compared with the record header's resType and with the
// owner of the table's first row, and passed to ResGetPortIndex to find instance 1.
constexpr uint16_t kSmtp = 655;
// Access levels given to CliDriver. The password test runs D P at both levels and expects the same
// mask at each.
constexpr uint8_t kSuper = 4;
constexpr uint8_t kAdmin = 2;
// Field id read through ListGetParam in References. The tests expect it to rise and fall as Smtp
// parameters name a list or stop naming it.
constexpr uint16_t kListRefCountField = 3;

// Writes a number into parameter id of record 0. width is passed as the length, so the block
// receives a 1, 2 or 4 byte value.
CfgError SetValue(CConfBlockSMTP& b, uint16_t id, uint32_t value, uint32_t width) {
    uint32_t length = width;
    return b.SetParam(0, id, &value, &length);
}

// Copies the text into a zeroed buffer, so the field is NUL-terminated and padded, and reports
// fieldSize as its length. Callers keep text and fieldSize within the 130 bytes; the largest size
// used here is 129.
CfgError SetText(CConfBlockSMTP& b, uint16_t id, const char* text, uint32_t fieldSize) {
    uint8_t field[130] = {};
    std::memcpy(field, text, std::strlen(text));
    uint32_t length = fieldSize;
    return b.SetParam(0, id, field, &length);
}

TEST(SmtpRows, TableMatchesTheRecord) {
    size_t count = 0;
    while (CliSmtpParamTable[count].keyword) ++count;
    // Rows are counted up to the first null keyword. There are 42 of them, so rows 0 and 41 are
    // the first and last.
    ASSERT_EQ(count, 42u);
    EXPECT_STREQ(CliSmtpParamTable[0].keyword, "DESCR:");
    // Unary plus promotes narrow fields so that gtest prints them as numbers rather than
    // characters.
    EXPECT_EQ(+CliSmtpParamTable[0].owner, kSmtp);
    EXPECT_STREQ(CliSmtpParamTable[41].keyword, "SMS-SENDER:");
    EXPECT_EQ(+CliSmtpParamTable[41].paramId, 36);
    EXPECT_STREQ(CliSmtpParamTable[18].help,
                 "Working directory where the messages are stored.\r\n"
                 "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
                 "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").");
    // Row 30 is a section heading. Its help text is the separator that D P prints between groups.
    EXPECT_STREQ(CliSmtpParamTable[30].help, "External SMTP server for relay -------------------------------------");
    // Only row 0 carries kSmtp as its owner; every later row has owner 141.
    for (size_t i = 1; i < count; ++i) EXPECT_EQ(+CliSmtpParamTable[i].owner, 141) << i;
}

TEST(SmtpBlock, DefaultsAndValueRules) {
    CConfBlockSMTP b;
    // SetDefaults takes a record index. Only index 0 exists, so index 1 gives CFG_INVALID_INDEX.
    ASSERT_EQ(b.SetDefaults(0), CFG_SUCCESS);
    EXPECT_EQ(b.SetDefaults(1), CFG_INVALID_INDEX);
    // Record fields are read directly. Field pN matches parameter id N: ids 16, 31, 32 and 25
    // later change p16, p31, p32 and p25.
    const CPortRecordSMTP& r = b.Rec0();
    EXPECT_EQ(+r.head.resType, kSmtp);
    EXPECT_EQ(+r.head.lowerPort, 0xFFFE);
    EXPECT_EQ(+r.p8, 25);
    EXPECT_EQ(+r.p9, 10);
    EXPECT_EQ(+r.p10, 2);
    EXPECT_EQ(+r.p13, 120);
    EXPECT_EQ(+r.p21, 432000u);
    EXPECT_EQ(+r.p24, 65535);
    EXPECT_EQ(+r.p25, 5000u);
    EXPECT_EQ(+r.p34, 1);
    EXPECT_EQ(+r.p37, 0xFFFFFFFFu);
    EXPECT_EQ(+r.p46, 16384u);
    // The default relay network is the "none" pair, which D P shows as RELAY-NET:#.
    EXPECT_TRUE(SmtpRelayNetIsNone(r.p19));
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p17), "C:\\APP\\MAIL\\");
    EXPECT_STREQ(reinterpret_cast<const char*>(r.p31), "noname");
    EXPECT_EQ(r.p16[0], 0);

    struct Case {
        uint16_t id;
        uint32_t value;
        uint8_t width;
        CfgError expected;
    };
    // Pairs bracket the limits. Id 13 refuses 29 but takes 30, and id 21 takes 1048576 but refuses
    // 1048577. Id 25 takes 0xFFFFFFFF even though it refuses 99 and 250001. Ids 34 and 41 report a
    // value outside their set as CFG_INVALID_VALUE: 7 and 3 are accepted, 8 and 4 are not.
    const Case cases[] = {
        {5, 2, 1, CFG_OUT_OF_RANGE},        {7, 2, 1, CFG_OUT_OF_RANGE},       {8, 0, 2, CFG_OUT_OF_RANGE},
        {13, 29, 2, CFG_OUT_OF_RANGE},      {13, 30, 2, CFG_SUCCESS},          {21, 299, 4, CFG_OUT_OF_RANGE},
        {21, 1048576, 4, CFG_SUCCESS},      {21, 1048577, 4, CFG_OUT_OF_RANGE}, {23, 101, 2, CFG_OUT_OF_RANGE},
        {24, 99, 2, CFG_OUT_OF_RANGE},      {25, 99, 4, CFG_OUT_OF_RANGE},     {25, 250001, 4, CFG_OUT_OF_RANGE},
        {25, 0xFFFFFFFF, 4, CFG_SUCCESS},   {26, 9, 2, CFG_OUT_OF_RANGE},      {26, 1001, 2, CFG_OUT_OF_RANGE},
        {28, 0xE0000001, 4, CFG_OUT_OF_RANGE}, {34, 8, 1, CFG_INVALID_VALUE},  {34, 7, 1, CFG_SUCCESS},
        {37, 0, 4, CFG_SUCCESS},            {37, 0xE0000001, 4, CFG_OUT_OF_RANGE}, {40, 3, 1, CFG_INVALID_VALUE},
        {41, 3, 1, CFG_SUCCESS},            {41, 4, 1, CFG_INVALID_VALUE},     {42, 3, 1, CFG_INVALID_VALUE},
        {45, 16383, 4, CFG_OUT_OF_RANGE},   {46, 2048000, 4, CFG_SUCCESS},     {20, 251, 1, CFG_OUT_OF_RANGE},
        {35, 251, 1, CFG_OUT_OF_RANGE},     {4, 0, 2, CFG_SUCCESS},            {4, 2000, 2, CFG_OUT_OF_RANGE},
        {2, 546, 2, CFG_INVALID_VALUE},     {6, 32, 1, CFG_INVALID_VALUE},
    };
    // Cases run in order on one block, so each accepted write remains in place for the cases after
    // it.
    for (const Case& c : cases) EXPECT_EQ(SetValue(b, c.id, c.value, c.width), c.expected) << c.id << " " << c.value;
}

TEST(SmtpBlock, RelayNetworkRule) {
    struct Case {
        uint32_t address;
        uint32_t mask;
        int expected;
    };
    const Case cases[] = {
        {0xFFFFFFFF, 0xFFFFFFFF, 0},            // none
        {0, 0, 0},                              // every network
        {0, 0xFF000000, CFG_CONFLICTING_VALUE},
        {0x0A000000, 0xFF000000, 0},
        {0x0A000001, 0xFF000000, CFG_CONFLICTING_VALUE},
        {0xE0000000, 0xFF000000, CFG_INVALID_VALUE},
        {0x0A000000, 0xFE000000, CFG_INVALID_VALUE},  // fewer than 8 leading ones
        {0x0A000000, 0xFF00FF00, CFG_INVALID_VALUE},  // not contiguous
        {0x7F000001, 0xFFFFFFFF, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SmtpCheckRelayNet(c.address, c.mask), c.expected) << std::hex << c.address;
}

TEST(SmtpBlock, SessionCountsAndNames) {
    // No SetDefaults precedes these writes.
    CConfBlockSMTP b;
    EXPECT_EQ(SetValue(b, 10, 9, 1), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetValue(b, 10, 8, 1), CFG_SUCCESS);
    // Ids 9, 10 and 11 are checked against one another, so the order matters. With id 10 at 8, id
    // 11 refuses 3 until id 9 is raised to 11, and then the same 3 is accepted. The final check
    // shows that id 10 kept 8.
    EXPECT_EQ(SetValue(b, 9, 9, 1), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetValue(b, 11, 3, 1), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(SetValue(b, 9, 11, 1), CFG_SUCCESS);
    EXPECT_EQ(SetValue(b, 11, 3, 1), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().p10, 8);

    // Ids 16 and 32 are stored lowercased, while id 31 keeps its case.
    EXPECT_EQ(SetText(b, 16, "Office-MAIL.example", 65), CFG_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p16), "office-mail.example");
    EXPECT_EQ(SetText(b, 32, "Relay.ISP", 65), CFG_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p32), "relay.isp");
    EXPECT_EQ(SetText(b, 31, "MyHost", 65), CFG_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p31), "MyHost");
    // Id 16 refuses '_' and id 31 refuses a space. Id 43, with a 61-byte field, refuses a space as
    // well. A bare drive root for id 17 is out of range.
    EXPECT_EQ(SetText(b, 16, "a_b", 65), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(b, 31, "a b", 65), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(b, 43, "user name", 61), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(b, 17, "C:\\", 129), CFG_OUT_OF_RANGE);
    // None of the refused writes disturbed the value id 16 accepted earlier.
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p16), "office-mail.example");
}

TEST(SmtpKeywords, SmsPermitSetsAndCodeTables) {
    struct Case {
        const char* text;
        int result;
        uint8_t set;
    };
    // Words are case-insensitive: RELAY is 1, IP is 2 and SENDER is 4, as 5, 6 and 7 show.
    // "relay,relay" gives 1, but three RELAYs, empty text, unknown words and stray commas all
    // return 14.
    const Case cases[] = {
        {"RELAY,SENDER", 0, 5}, {"relay,relay", 0, 1},       {"NONE", 0, 0},   {"RELAY,IP,SENDER", 0, 7},
        {"sender,ip", 0, 6},    {"FAX", 14, 0},              {"", 14, 0},      {"RELAY,", 14, 0},
        {",IP", 14, 0},         {"RELAY,IP,SENDER,", 14, 0}, {"RELAY,RELAY,RELAY", 14, 0},
    };
    for (const Case& c : cases) {
        // Seeded with 0xAA so that a stale value would show. The set is checked only when parsing
        // succeeds.
        uint8_t set = 0xAA;
        EXPECT_EQ(SmtpParseSmsPermit(c.text, &set), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(set, c.set) << c.text;
        }
    }
    // A 200-character word returns 14, here with no output pointer.
    EXPECT_EQ(SmtpParseSmsPermit(std::string(200, 'R').c_str(), nullptr), 14);
    EXPECT_STREQ(SmtpSmsPermitName(5), "RELAY,SENDER");
    // The name lookup maps 5 back to its words and gives "Unknown" for 8.
    EXPECT_STREQ(SmtpSmsPermitName(8), "Unknown");

    uint8_t code = 0;
    EXPECT_EQ(SmtpParseSecurity("starttls", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(SmtpParseRelayAuth("ANY", &code), 0);
    EXPECT_EQ(code, 3);
    // ANY is accepted for relay authentication, as code 3, but refused for server authentication.
    // The relay-auth name for 4 is spelled "UNKNOWN", unlike the SMS-permit name.
    EXPECT_EQ(SmtpParseServerAuth("ANY", &code), 14);
    EXPECT_STREQ(SmtpSecurityName(2), "TLS");
    EXPECT_STREQ(SmtpServerAuthName(0), "NO");
    EXPECT_STREQ(SmtpRelayAuthName(4), "UNKNOWN");
}

class SmtpCommands : public FactoryStore {
protected:
    // Runs one line through a fresh driver at the given level and joins the output of every pass.
    std::string Command(const std::string& line, uint8_t level = kSuper) {
        CliDriver d(level);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
    // The parameter lines of D P: what follows the DESCR: line.
    std::string Params(uint8_t level = kSuper) {
        const std::string all = Command("D P RES:Smtp-1", level);
        const size_t descr = all.find("DESCR:");
        // If DESCR: is missing, the whole output is returned, so a failing comparison prints it.
        return descr == std::string::npos ? all : all.substr(all.find("\r\n", descr) + 2);
    }
    template <class T>
    T Param(uint16_t id) {
        uint16_t port = 0;
        EXPECT_EQ(ResGetPortIndex(kSmtp, 1, &port), CFG_SUCCESS);
        T value{};
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(port, id, &value, &length), CFG_SUCCESS);
        return value;
    }
    // Returns 0xFFFF when the list can't be read, so no expected count can match by accident.
    static uint32_t References(const char* list) {
        uint16_t count = 0;
        uint32_t length = sizeof count;
        if (ListGetParam(list, kListRefCountField, &count, &length) != 0) return 0xFFFF;
        return count;
    }
};

// The whole output of an accepted S P.
constexpr char kExecuted[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

TEST_F(SmtpCommands, FactoryRecordShowsItsDefaults) {
    // Each heading takes 72 characters after the seven-space indent: "-- Local SMTP relay " is 20
    // characters plus 52 dashes. Unset list and network values show '#', and IP octets are
    // zero-padded to three digits.
    EXPECT_EQ(Params(),
              "       LOG:NO         ACT:YES              tcp-locport:25      tcp-rwin:16384\r\n"
              "       SRCADD:OUT-IP                       TOS:0-N             tcp-swin:16384\r\n"
              "       ses-tot:10\r\n"
              "       SES-RESERVED-IN:2                   MAX-IP-SES:2        DT:120\r\n"
              "       SES-RESERVED-OUT:2                  MAX-RCPT:100\r\n"
              "       IPSRC:127.000.000.001               IPSRCLIST:PrivateIpAdd\r\n"
              "       LOCAL-DOMAIN:\r\n"
              "       HELOHOST:noname\r\n"
              "       wdir:C:\\APP\\MAIL\\\r\n"
              "       max-fail-notif:50                   MB-MAXSIZE:5000\r\n"
              "       MSG-MAXSIZE:65535                   MB-MAXMAILS:1000       STORE-MB:NO\r\n"
              "       QUEUE-LIFE-TIME:432000              MAIL-TRY-DELAY:300  \r\n"
              "       -- Local SMTP relay " + std::string(52, '-') + "\r\n"
              "       RELAY-NET:#                         RELAY-IPSRCLIST:#                   \r\n"
              "       RELAY-AUTH:DISABLED\r\n"
              "       -- External SMTP server for relay " + std::string(38, '-') + "\r\n"
              "       SERVER:\r\n"
              "       SERVER-TCP-PORT:25\r\n"
              "       SERVER-AUTH:NO                      SERVER-SECURITY:NONE\r\n"
              "       SERVER-USER:\r\n"
              "       SERVER-PWD:\r\n"
              "       -- SMS Gateway " + std::string(57, '-') + "\r\n"
              "       SMS-GW:NO                           SMS-PERMIT:RELAY\r\n"
              "       SMS-IP:#                            SMS-SENDER:#\r\n");
}

TEST_F(SmtpCommands, RefusalsAndTheirReports) {
    // Every refusal must leave the record as it was; the last check compares D P with this text.
    const std::string before = Params();
    const std::string d65(65, 'd');
    const struct {
        std::string line;
        std::string output;
    } cases[] = {
        {"S P RES:Smtp-1 RELAY-NET:10.0.0.1/8", "\r\n\r\nRES:Smtp-1 CONFLICTING VALUE 'RELAY-NET:10.0.0.1/8'\r\n"},
        {"S P RES:Smtp-1 RELAY-NET:10.0.0.0", "\r\n\r\nBAD VALUE 'RELAY-NET:10.0.0.0'\r\n"},
        {"S P RES:Smtp-1 RELAY-NET:224.0.0.0/8", "\r\n\r\nRES:Smtp-1 BAD VALUE 'RELAY-NET:224.0.0.0/8'\r\n"},
        {"S P RES:Smtp-1 LOCAL-DOMAIN:a_b", "\r\n\r\nRES:Smtp-1 BAD VALUE 'a_b'\r\n"},
        {"S P RES:Smtp-1 SERVER:x/y", "\r\n\r\nRES:Smtp-1 BAD VALUE 'x/y'\r\n"},
        {"S P RES:Smtp-1 HELOHOST:my*host", "\r\n\r\nRES:Smtp-1 BAD VALUE 'my*host'\r\n"},
        {"S P RES:Smtp-1 LOCAL-DOMAIN:" + d65, "\r\n\r\nBAD LENGTH 'LOCAL-DOMAIN:" + d65 + "'\r\n"},
        {"S P RES:Smtp-1 HELOHOST:", "\r\n\r\nBAD LENGTH 'HELOHOST:'\r\n"},
        {"S P RES:Smtp-1 SMS-PERMIT:FAX", "\r\n\r\nRES:Smtp-1 BAD VALUE 'SMS-PERMIT:FAX'\r\n"},
        {"S P RES:Smtp-1 SMS-PERMIT:RELAY,IP,SENDER,RELAY", "\r\n\r\nRES:Smtp-1 BAD VALUE 'SMS-PERMIT:RELAY,IP,SENDER,RELAY'\r\n"},
        {"S P RES:Smtp-1 MB-MAXSIZE:99", "\r\n\r\nRES:Smtp-1 INVALID VALUE 'MB-MAXSIZE:99'\r\n"},
        {"S P RES:Smtp-1 MB-MAXSIZE:lots", "\r\n\r\nRES:Smtp-1 BAD VALUE 'MB-MAXSIZE:lots'\r\n"},
        {"S P RES:Smtp-1 SERVER-PWD:" + std::string(61, 'p'), "\r\n\r\nRES:Smtp-1 BAD LENGTH 'SERVER-PWD:'\r\n"},
        {"S P RES:Smtp-1 SERVER-PWD:a\x7f" "b", "\r\n\r\nRES:Smtp-1 BAD VALUE 'SERVER-PWD:'\r\n"},
        {"S P RES:Smtp-1 SERVER-USER:" + std::string(61, 'u'), "\r\n\r\nRES:Smtp-1 BAD LENGTH 'SERVER-USER:" + std::string(61, 'u') + "'\r\n"},
        {"S P RES:Smtp-1 SMS-IP:nosuch", "\r\n\r\nLIST NOT PRESENT 'SMS-IP:nosuch' \r\n"},
        {"S P RES:Smtp-1 IPSRCLIST:*", "\r\n\r\nRES:Smtp-1 INVALID VALUE 'IPSRCLIST:*'\r\n"},
        {"S P RES:Smtp-1 DT:5", "\r\n\r\nRES:Smtp-1 INVALID VALUE 'DT:5'\r\n"},
        {"S P RES:Smtp-1 SES-RESERVED-IN:9", "\r\n\r\nRES:Smtp-1 CONFLICTING VALUE 'SES-RESERVED-IN:9'\r\n"},
        {"S P RES:Smtp-1 wdir:C:\\", "\r\n\r\nRES:Smtp-1 INVALID VALUE 'wdir:C:\\'\r\n"},
        {"S P RES:Smtp-1 ACTX:1", "\r\n\r\nRES:Smtp-1 UNKNOWN PARAMETER 'ACTX:1'\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Command(c.line), c.output) << c.line;
    EXPECT_EQ(Params(), before);
}

TEST_F(SmtpCommands, ValuesAreStoredAndShown) {
    // Keywords and values are accepted in either case. D P shows the keyword values uppercase,
    // LOCAL-DOMAIN lowercased and HELOHOST as typed; the quotes around wdir are dropped.
    EXPECT_EQ(Command("S P RES:Smtp-1 SMS-PERMIT:RELAY,SENDER RELAY-NET:192.168.0.0/24 LOCAL-DOMAIN:OFFICE-MAIL "
                      "HELOHOST:MyHost MB-MAXSIZE:NOMAX wdir:\"C:\\My dir\\\" SMS-IP:* SERVER-SECURITY:starttls "
                      "RELAY-AUTH:any SERVER-USER:bob SERVER-PWD:Secret1 SRCADD:R-ID log:d act:no"),
              kExecuted);
    // SMS-PERMIT:RELAY,SENDER is stored as 5 and NOMAX as 0xFFFFFFFF.
    EXPECT_EQ(Param<uint8_t>(34), 5);
    EXPECT_EQ(Param<uint32_t>(25), 0xFFFFFFFFu);
    const std::string shown = Params();
    // RELAY-NET keeps its prefix length, and SRCADD:R-ID is shown with an address in parentheses.
    for (const char* part : {"SMS-PERMIT:RELAY,SENDER\r\n", "RELAY-NET:192.168.000.000/24        RELAY-IPSRCLIST:#",
                             "LOCAL-DOMAIN:office-mail\r\n", "HELOHOST:MyHost\r\n", "MB-MAXSIZE:NOMAX\r\n",
                             "wdir:C:\\My dir\\\r\n", "SMS-IP:*                            SMS-SENDER:#\r\n",
                             "SERVER-SECURITY:STARTTLS\r\n", "RELAY-AUTH:ANY\r\n", "SERVER-USER:bob\r\n",
                             "SERVER-PWD:***\r\n", "SRCADD:R-ID (192.168.001.001)       TOS:", "LOG:D          ACT:NO  "})
        EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
    // The typed password never appears in D P.
    EXPECT_EQ(shown.find("Secret1"), std::string::npos);
    // The password is stored complemented and shows the same mask at every level.
    uint8_t pwd[61] = {};
    uint16_t port = 0;
    ASSERT_EQ(ResGetPortIndex(kSmtp, 1, &port), CFG_SUCCESS);
    uint32_t length = sizeof pwd;
    ASSERT_EQ(PortGetParam(port, 44, pwd, &length), CFG_SUCCESS);
    // The first byte is the length, 7 for "Secret1". The characters follow complemented, so byte 1
    // is ~'S'.
    EXPECT_EQ(pwd[0], 7);
    EXPECT_EQ(pwd[1], static_cast<uint8_t>(~'S'));
    EXPECT_NE(Params(kAdmin).find("SERVER-PWD:***\r\n"), std::string::npos);
    // An empty SERVER-PWD clears it, so D P shows nothing after the keyword instead of the mask.
    // RELAY-NET:# resets to none.
    EXPECT_EQ(Command("S P RES:Smtp-1 SERVER-PWD: RELAY-NET:#"), kExecuted);
    EXPECT_NE(Params().find("SERVER-PWD:\r\n"), std::string::npos);
    EXPECT_NE(Params().find("RELAY-NET:#                         RELAY"), std::string::npos);
    EXPECT_EQ(Command("S P RES:Smtp-1 RELAY-NET:0.0.0.0/0"), kExecuted);
    EXPECT_NE(Params().find("RELAY-NET:000.000.000.000/00"), std::string::npos) << Params();
}

TEST_F(SmtpCommands, ListReferencesMoveWithTheValue) {
    // One list of each type. The Smtp list parameters here refuse the TXT list as an IP source.
    for (const char* line : {"LIST CREATE ipa IP", "LIST CREATE ipb IR", "LIST CREATE texts TXT"})
        ASSERT_NE(Command(line).find("COMMAND EXECUTED"), std::string::npos) << line;
    EXPECT_EQ(Command("S P RES:Smtp-1 IPSRCLIST:texts"), "\r\n\r\nRES:Smtp-1 INVALID LIST TYPE\r\n");
    EXPECT_EQ(Command("S P RES:Smtp-1 IPSRCLIST:ipa RELAY-IPSRCLIST:ipa SMS-SENDER:texts"), kExecuted);
    // One list named by two parameters counts two references.
    EXPECT_EQ(References("ipa"), 2u);
    EXPECT_EQ(References("texts"), 1u);
    // Replacing a value moves its reference. ipa drops to 1 and ipb gains 1, and texts drops to 0
    // once SMS-SENDER becomes *.
    EXPECT_EQ(Command("S P RES:Smtp-1 IPSRCLIST:ipb SMS-SENDER:*"), kExecuted);
    EXPECT_EQ(References("ipa"), 1u);
    EXPECT_EQ(References("ipb"), 1u);
    EXPECT_EQ(References("texts"), 0u);
    // SMS-IP refuses a TXT list, just as IPSRCLIST does.
    EXPECT_EQ(Command("S P RES:Smtp-1 SMS-IP:texts"), "\r\n\r\nRES:Smtp-1 INVALID LIST TYPE\r\n");
    const std::string shown = Params();
    EXPECT_NE(shown.find("IPSRCLIST:ipb\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("SMS-IP:#                            SMS-SENDER:*\r\n"), std::string::npos) << shown;
}

}  // namespace
