// The Ssh, Telnet and Tftp resources: defaults, value checks, the cipher
// sets and their S P and D P.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/cp_login.h"
#include "common/crypto/password_digest.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "cli/param_desc.h"
#include "services/srv_params.h"
#include "services/terminal/terminal_blocks.h"

namespace {

// Login level given to CliDriver; D P shows password and length details only at this level.
constexpr uint8_t kSuper = 4;
// Lower login level, refused for PWD: and shown masked values of fixed length.
constexpr uint8_t kAdmin = 2;

// Reads a length-prefixed text field: byte 0 holds the length and the characters follow it with no
// NUL, so {4,'a','b','c','>'} gives "abc>".
std::string Prompt(const uint8_t* field) { return std::string(reinterpret_cast<const char*>(field + 1), field[0]); }

// The three blocks are checked right after construction, without any SetDefaults call, and Rec0
// already holds the default values.
TEST(TerminalBlocks, DefaultsOfTheThreeRecords)
{
    CConfBlockSSH ssh;
    const CPortRecordSSH& s = ssh.Rec0();
    EXPECT_EQ(+s.head.resType, 649);
    EXPECT_EQ(+s.head.lowerPort, 0xFFFE);
    EXPECT_EQ(+s.head.active, 1);
    EXPECT_EQ(+s.p8, 22);
    EXPECT_EQ(Prompt(s.p9), "SSHC>");
    EXPECT_EQ(Prompt(s.p10), "SSHS>");
    EXPECT_EQ(+s.p11[0], 1);  // digest kind 1, empty
    EXPECT_EQ(+s.p11[1], 0);
    EXPECT_EQ(+s.p12, 3);
    EXPECT_EQ(+s.p13, 6);
    EXPECT_EQ(+s.p14, 512);
    EXPECT_EQ(+s.p15, 2);
    EXPECT_EQ(Prompt(s.p16), "00");
    EXPECT_EQ(Prompt(s.p17), "CP");
    EXPECT_EQ(+s.p20, 15);
    EXPECT_EQ(+s.p21, 30);
    EXPECT_EQ(+s.p22, 6);
    EXPECT_EQ(+s.p23, 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(s.p24), "C:\\APP\\SSH\\");
    EXPECT_EQ(+s.p25, 0x0001);
    // 1904 is 0x0770, the DFT cipher set that SshParseCiphers returns for "dft"; p28 is the
    // C-CIPHERS value, parameter 28 in the table.
    EXPECT_EQ(+s.p27, 1904);
    EXPECT_EQ(+s.p28, 1904);
    EXPECT_EQ(+s.p29, 1);
    EXPECT_EQ(+s.p31, 60);
    EXPECT_EQ(+s.p33, 16384u);

    CConfBlockTELNET telnet;
    const CPortRecordTELNET& t = telnet.Rec0();
    EXPECT_EQ(+t.head.resType, 644);
    EXPECT_EQ(+t.p8, 23);
    EXPECT_EQ(Prompt(t.p9), "TELNETC>");
    EXPECT_EQ(Prompt(t.p10), "TELNETS>");
    EXPECT_EQ(+t.p22, 0x0001);
    EXPECT_EQ(+t.p24, 60);
    EXPECT_EQ(+t.p26, 16384u);

    CConfBlockTFTP tftp;
    const CPortRecordTFTP& f = tftp.Rec0();
    EXPECT_EQ(+f.head.resType, 663);
    EXPECT_EQ(+f.p7, 1);
    EXPECT_EQ(+f.p8, 0x0001);
    EXPECT_EQ(+f.p9, 69);
    EXPECT_EQ(+f.p10, 10);
    EXPECT_EQ(+f.p11, 5);
    EXPECT_EQ(+f.p12, 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(f.p15), "C:\\APP\\TFTP\\");
    EXPECT_EQ(+f.p16, 0);

    // As with Snmp, only index 0 is accepted by SetDefaults.
    EXPECT_EQ(ssh.SetDefaults(1), CFG_INVALID_INDEX);
}

// Like the Snmp case but with the result as a plain int; SshParseCiphers returns 14 for "DES" and
// 15 for "", and the CLI reports those two inputs as BAD VALUE and INVALID VALUE.
struct Check {
    uint16_t paramId;
    uint32_t value;
    uint32_t length;
    int expected;
};

// Same ordered, shared-block run as the Snmp helper, over an array and a count; the value goes in
// straight from the const check, and the name tags each failure message.
template <class Block>
void ExpectChecks(Block& block, const Check* checks, size_t count, const char* name)
{
    for (size_t i = 0; i < count; ++i) {
        const Check& c = checks[i];
        uint32_t length = c.length;
        EXPECT_EQ(block.SetParam(0, c.paramId, &c.value, &length), c.expected)
            << name << " param " << c.paramId << " value " << c.value;
    }
}

TEST(TerminalBlocks, ValueChecks)
{
    // Worked limits: parameter 14 takes 1024 but refuses 1000 and 8; 21 takes 15 and also 0, which
    // KEEPALIVE:NO stores, but refuses 14; 31 refuses 9 and 601; 33 takes 2048000 but not one
    // more.
    const Check ssh[] = {
        {4, 0, 2, 0},       {4, 2000, 2, 15},  {2, 644, 2, 14},   {5, 2, 1, 14},      {7, 2, 1, 14},
        {8, 0, 2, 15},      {8, 65535, 2, 0},  {12, 21, 1, 15},   {12, 20, 1, 0},     {14, 1000, 2, 14},
        {14, 1024, 2, 0},   {14, 8, 2, 14},    {15, 3, 1, 14},    {15, 1, 1, 0},      {18, 0xE0000001, 4, 15},
        {18, 0, 4, 0},      {19, 251, 1, 15},  {21, 14, 2, 15},   {21, 15, 2, 0},     {21, 0, 2, 0},
        {22, 0, 1, 15},     {22, 11, 1, 15},   {23, 10, 1, 0},    {26, 2, 1, 15},     {27, 0, 2, 15},
        {28, 0xFFFF, 2, 0}, {29, 2, 2, 15},    {30, 1, 2, 0},     {31, 9, 2, 15},     {31, 601, 2, 15},
        {32, 16383, 4, 15}, {33, 2048001, 4, 15}, {33, 2048000, 4, 0},
    };
    CConfBlockSSH s;
    ExpectChecks(s, ssh, std::size(ssh), "Ssh");

    // Telnet refuses 0 for parameter 4, which Ssh accepts, and refuses the Ssh type 649 for
    // parameter 2, just as Ssh refuses 644.
    const Check telnet[] = {
        {4, 0, 2, 15}, {4, 1999, 2, 0}, {2, 649, 2, 14}, {23, 2, 1, 15}, {24, 10, 2, 0}, {24, 601, 2, 15},
        {25, 16383, 4, 15}, {26, 16384, 4, 0}, {12, 21, 1, 15},
    };
    CConfBlockTELNET t;
    ExpectChecks(t, telnet, std::size(telnet), "Telnet");

    // For Tftp, parameter 9 accepts only 69 of the two values tried, and parameter 16 accepts 2
    // but refuses 3, which matches TftpWritePermIsValid.
    const Check tftp[] = {
        {4, 0, 2, 0},   {5, 2, 1, 14},  {7, 2, 1, 14},  {8, 0x0003, 2, 14}, {9, 70, 2, 15}, {9, 69, 2, 0},
        {10, 0, 1, 15}, {11, 31, 1, 15}, {11, 30, 1, 0}, {12, 16, 1, 15},   {12, 1, 1, 0},  {16, 3, 1, 14},
        {16, 2, 1, 0},
    };
    CConfBlockTFTP f;
    ExpectChecks(f, tftp, std::size(tftp), "Tftp");
}

TEST(TerminalBlocks, TextFieldsAreCheckedAndUpperCased)
{
    CConfBlockSSH s;
    const struct {
        uint16_t paramId;
        const char* text;
        int expected;
    } cases[] = {
        {10, "abc>", 0},          {10, "12345678901234567", 16}, {10, "a b", 14},  {10, "", 0},
        {16, "123", 0},           {16, "#", 0},                  {16, "12#", 14},  {16, "1a", 14},
        {16, "", 16},             {16, "1234567890123456", 16},  {17, "ab#", 14},  {17, "#", 0},
        {17, "a?b", 14},          {17, "a*b", 14},               {17, "cp1", 0},   {17, "1234567890123", 16},
    };
    for (const auto& c : cases) {
        // Byte 0 takes the full strlen even beyond 16, while at most 16 characters are copied; the
        // 17-character prompt thus carries length 17 and gets 16.
        uint8_t field[17] = {};
        const size_t n = std::strlen(c.text);
        field[0] = static_cast<uint8_t>(n);
        std::memcpy(field + 1, c.text, std::min<size_t>(n, 16));
        // The buffer length passed depends on the parameter: 17 for prompt 10, 16 for parameter
        // 16, and 13 for parameter 17.
        uint32_t length = c.paramId == 10 ? 17 : c.paramId == 16 ? 16 : 13;
        EXPECT_EQ(s.SetParam(0, c.paramId, field, &length), c.expected) << c.paramId << " " << c.text;
    }
    // Each field keeps the last value it accepted: the empty prompt replaced "abc>", and "cp1" was
    // stored as CP1.
    EXPECT_EQ(Prompt(s.Rec0().p10), "");
    EXPECT_EQ(Prompt(s.Rec0().p16), "#");
    EXPECT_EQ(Prompt(s.Rec0().p17), "CP1");

    // The full 17-byte buffer is passed, but byte 0 limits the text to 4 characters, which are
    // stored upper-cased.
    uint8_t prompt[17] = {4, 'a', 'b', 'c', '>'};
    uint32_t length = sizeof prompt;
    ASSERT_EQ(s.SetParam(0, 9, prompt, &length), 0);
    EXPECT_EQ(Prompt(s.Rec0().p9), "ABC>");

    // The working directory: a full path other than the root.
    char wdir[129] = "C:\\";
    length = sizeof wdir;
    // The bare root is refused with 15; the next call reuses length, still the 129-byte buffer
    // size.
    EXPECT_EQ(s.SetParam(0, 24, wdir, &length), 15);
    std::strcpy(wdir, "D:\\KEYS\\");
    EXPECT_EQ(s.SetParam(0, 24, wdir, &length), 0);
}

// Counts the rows up to the first one with a null keyword.
size_t RowCount(const CliParamDesc* rows)
{
    size_t n = 0;
    while (rows[n].keyword)
        ++n;
    return n;
}

TEST(TerminalParamTables, CountsAndRows)
{
    ASSERT_EQ(RowCount(CliSshParamTable), 32u);
    ASSERT_EQ(RowCount(CliTelnetParamTable), 25u);
    ASSERT_EQ(RowCount(CliTftpParamTable), 12u);
    EXPECT_STREQ(CliSshParamTable[0].keyword, "DESCR:");
    EXPECT_EQ(+CliSshParamTable[0].owner, 649);
    EXPECT_STREQ(CliSshParamTable[11].keyword, "LOGIN-MODE:");
    EXPECT_EQ(+CliSshParamTable[11].owner, 176);
    EXPECT_EQ(+CliSshParamTable[11].paramId, 13);
    EXPECT_STREQ(CliSshParamTable[31].keyword, "C-CIPHERS:");
    EXPECT_EQ(+CliSshParamTable[31].paramId, 28);
    EXPECT_STREQ(CliSshParamTable[25].help,
                 "Supported ciphers [DFT, ALL, AES128-CTR, AES192-CTR, AES256-CTR,\r\n"
                 "           AES128-CBC, AES192-CBC, AES256-CBC, 3DES, BF, CAST, IDEA],\r\n"
                 "           values can be joined using ',' (comma).");
    // Row 22 of the Telnet table is a separator, as CliIsParamSeparator shows.
    EXPECT_TRUE(CliIsParamSeparator(CliTelnetParamTable[22]));
    EXPECT_STREQ(CliTelnetParamTable[24].keyword, "cli:");
    EXPECT_EQ(+CliTelnetParamTable[24].owner, 185);
    EXPECT_STREQ(CliTelnetParamTable[11].help,
                 "Authentication password.                <Only for LOGIN-MODE:LEGACY>\r\n"
                 "           Max 32 ASCII characters. Spaces are not allowed.\r\n"
                 "           Case-insensitive match.");
    EXPECT_EQ(+CliTftpParamTable[0].owner, 663);
    EXPECT_STREQ(CliTftpParamTable[11].keyword, "WDIR:");
    EXPECT_EQ(+CliTftpParamTable[11].owner, 211);
    EXPECT_STREQ(CliTftpParamTable[8].help, "Specifies the write permissions [NO, YES, IF-EXISTS]");
}

// Worked sets: "3DES,BF,CAST,IDEA" gives 0x000F with IDEA as 0x0002, and naming all ten gives
// 0x077F while "ALL" gives 0xFFFF; a leading or trailing comma, an unknown name, or ALL mixed with
// a name each give 14, and an empty text gives 15.
TEST(SshCiphers, ParseNamesListsAndBounds)
{
    const struct {
        const char* text;
        int expected;
        uint16_t set;
    } cases[] = {
        {"ALL", 0, 0xFFFF},
        {"dft", 0, 0x0770},
        {"idea", 0, 0x0002},
        {"aes128-ctr,aes256-cbc", 0, 0x0140},
        {"3DES,BF,CAST,IDEA", 0, 0x000F},
        {"AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,AES256-CBC,3DES,BF,CAST,IDEA", 0, 0x077F},
        {"", 15, 0},
        {"DES", 14, 0},
        {"AES128-CTR,", 14, 0},
        {",AES128-CTR", 14, 0},
        {"AES128-CTR,ALL", 14, 0},
        // One character more than the longest list of distinct names.
        {"AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,AES256-CBC,3DES,BF,CAST,IDEA,", 14, 0},
    };
    for (const auto& c : cases) {
        uint16_t set = 0;
        EXPECT_EQ(SshParseCiphers(c.text, &set), c.expected) << c.text;
        // The set is compared only when parsing succeeds.
        if (c.expected == 0) {
            EXPECT_EQ(set, c.set) << c.text;
        }
    }
    // A null text returns 14 even when the out pointer is null too, and so does a 300-character
    // text.
    EXPECT_EQ(SshParseCiphers(nullptr, nullptr), 14);
    const std::string longText(300, 'A');
    EXPECT_EQ(SshParseCiphers(longText.c_str(), nullptr), 14);

    uint16_t bit = 0;
    // SshParseCipherName handles one name and returns a bool; SshCipherName needs a single bit, so
    // 0x0003, with two bits set, gives "Unknown".
    EXPECT_FALSE(SshParseCipherName("", &bit));
    EXPECT_TRUE(SshParseCipherName("cast", &bit));
    EXPECT_EQ(bit, 0x0004);
    EXPECT_STREQ(SshCipherName(0x0008), "BF");
    EXPECT_STREQ(SshCipherName(0x0003), "Unknown");

    uint32_t auth = 0;
    // "pwd" parses to 1, but "KEY" returns 15 rather than the 14 a null text gets.
    EXPECT_EQ(SshParseAuth("pwd", &auth), 0);
    EXPECT_EQ(auth, 1u);
    EXPECT_EQ(SshParseAuth("KEY", &auth), 15);
    EXPECT_EQ(SshParseAuth(nullptr, &auth), 14);
    EXPECT_STREQ(SshAuthName(2), "Unknown");
}

// Worked layout: with indent 17, a named set adds its 5-character "DFT (" or "ALL (" prefix, so
// the wrapped line starts after 22 spaces; for 0x077F the first line holds five names and 55
// characters, and the sixth would pass the margin of 62.
TEST(SshCiphers, FormatBreaksBeforeTheMargin)
{
    char text[256] = {};
    const struct {
        uint16_t set;
        const char* expected;
    } cases[] = {
        {0x0040, "AES256-CBC"},
        {0x0140, "AES128-CTR,AES256-CBC"},
        {0x0770, "DFT (AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,\r\n"
                 "                      AES256-CBC)"},
        {0xFFFF, "ALL (AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,\r\n"
                 "                      AES256-CBC,3DES,BF,CAST,IDEA)"},
        {0x077F, "AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,\r\n"
                 "                 AES256-CBC,3DES,BF,CAST,IDEA"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SshFormatCiphers(c.set, text, sizeof text, 62, 17), c.expected) << c.set;
    // An 8-byte buffer cannot hold "AES128-CTR,AES256-CBC", and the call returns an empty string
    // in place of the "x".
    char small[8] = "x";
    EXPECT_STREQ(SshFormatCiphers(0x0140, small, sizeof small, 62, 17), "");
}

TEST(TerminalKeywords, AutoConnectAndWritePermissions)
{
    // code starts at 9 so that the write by SshParseAc shows; after the failed Telnet call its
    // value is not checked.
    uint8_t code = 9;
    EXPECT_EQ(SshParseAc("cp", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(TelnetParseAc("MAYBE", &code), 14);
    EXPECT_STREQ(SshAcName(1), "YES");
    EXPECT_STREQ(SshAcName(3), "UNKNOWN");
    // For the same code 3, Telnet names it NA where Ssh says UNKNOWN.
    EXPECT_STREQ(TelnetAcName(3), "NA");
    EXPECT_EQ(TftpParseWritePerm("if-exists", &code), 0);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(TftpParseWritePerm("ALWAYS", &code), 14);
    EXPECT_STREQ(TftpWritePermName(0), "NO");
    EXPECT_STREQ(TftpWritePermName(7), "NA");
    EXPECT_FALSE(SshAcIsValid(3));
    EXPECT_TRUE(TftpWritePermIsValid(2));
}

// S P and D P over a factory configuration, with the control port's login
// object so that its login mode decides about PWD:.
class TerminalParams : public FactoryStore {
protected:
    // Loads the login object of control port instance 1 and adds Tftp instance 1; Ssh-1 and
    // Telnet-1 are used just as the factory configuration provides them.
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(ResGetPortIndex(kCpResourceType, 1, &cpPort), CFG_SUCCESS);
        cp = std::make_unique<CCpLogin>(cpPort);
        ASSERT_TRUE(cp->Load());
        ASSERT_EQ(ResAdd(663, 1, 0), CFG_SUCCESS);
    }

    std::string Command(const std::string& line, uint8_t level = kSuper, uint32_t interfaceKind = 0)
    {
        CliDriver d(level);
        // The session gets the login object so that the login mode decides whether PWD: is known;
        // interfaceKind 1 is refused for PWD: as a Lua script.
        d.session.cpLogin = cp.get();
        d.session.interfaceKind = interfaceKind;
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        // Sends up to ten empty lines while the session asks for continuation, so every part of a
        // long reply is collected, and the cap stops a continuation that never ends.
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    // The parameter lines of D P: what follows the DESCR: line.
    std::string Params(const std::string& resource, uint8_t level = kSuper)
    {
        const std::string all = Command("D P " + resource, level);
        const size_t descr = all.find("DESCR:");
        const size_t start = all.find("\r\n", descr);
        return descr == std::string::npos ? all : all.substr(start + 2);
    }

    // The length passed is sizeof(T), so the type chosen sets the width, up to the whole
    // cPasswordDigest.
    template <class T>
    T Param(uint16_t type, uint16_t paramId)
    {
        uint16_t port = 0;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        T value{};
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(port, paramId, &value, &length), CFG_SUCCESS);
        return value;
    }

    // Writes the mode into control port parameter 13 and then calls RefreshLoginMode on the login
    // object, before the steps that depend on the new mode.
    void SetLoginMode(uint8_t mode)
    {
        uint32_t length = sizeof mode;
        ASSERT_EQ(PortSetParam(cpPort, 13, &mode, &length), CFG_SUCCESS);
        cp->RefreshLoginMode();
    }

    // The exact reply to an S P command that was accepted.
    static std::string Done() { return "\r\n\r\nCOMMAND EXECUTED\r\n"; }

    uint16_t cpPort = 0;
    std::unique_ptr<CCpLogin> cp;
};

TEST_F(TerminalParams, NewConfigurationCarriesTheDefaults)
{
    // The factory records for Ssh (649) and Telnet (644) already carry the defaults checked on the
    // bare blocks.
    EXPECT_EQ(Param<uint16_t>(649, 8), 22);
    EXPECT_EQ(Param<uint16_t>(649, 27), 1904);
    EXPECT_EQ(Param<uint16_t>(644, 8), 23);
    EXPECT_EQ(Param<uint16_t>(644, 24), 60);
}

TEST_F(TerminalParams, SshDisplayOfTheDefaults)
{
    // In LEGACY mode with no password set, PWD: shows empty and LOGIN-MODE is marked as read from
    // CP.
    EXPECT_EQ(Params("RES:Ssh-1"),
              "       LOG:NO                 MCAU:NO                TCP-RWIN:16384   ps:512\r\n"
              "       KEEPALIVE:30           LOGIN-TOUT:60          TCP-SWIN:16384   TOS:0-N\r\n"
              "       WDIR:C:\\APP\\SSH\\\r\n"
              "       - Server ---------------------------------------------------------------\r\n"
              "       LOGIN-MODE:LEGACY  <Read Only, from CP>       PWD:\r\n"
              "       PSER:SSHS>             ser:6                  tcp-locport:22\r\n"
              "       AC:CP                  \r\n"
              "       DT:15                  PROFILE:NORMAL\r\n"
              "       IPSRC:*                IPSRCLIST:#                     \r\n"
              "       S-AUTH:PWD                                    MAXAUTH:6\r\n"
              "       S-CIPHERS:DFT (AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,\r\n"
              "                      AES256-CBC)\r\n"
              "       - Client ---------------------------------------------------------------\r\n"
              "       PCLI:SSHC>             cli:3                  MAXPROMPT:3\r\n"
              "       C-AUTH:PWD\r\n"
              "       C-CIPHERS:DFT (AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,\r\n"
              "                      AES256-CBC)\r\n");
}

TEST_F(TerminalParams, SshSettingsAndTheirDisplay)
{
    // One command sets several parameters: the cipher list becomes 0x0140 in parameter 27,
    // KEEPALIVE:NO stores 0 in parameter 21, and PSER is shown upper-cased.
    EXPECT_EQ(Command("S P RES:Ssh-1 S-CIPHERS:aes128-ctr,aes256-cbc PSER:abc> KEEPALIVE:NO ps:1024"), Done());
    EXPECT_EQ(Param<uint16_t>(649, 27), 0x0140);
    EXPECT_EQ(Param<uint16_t>(649, 21), 0);
    const std::string shown = Params("RES:Ssh-1");
    EXPECT_NE(shown.find("       S-CIPHERS:AES128-CTR,AES256-CBC\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("       PSER:ABC>              ser:6"), std::string::npos) << shown;
    EXPECT_NE(shown.find("KEEPALIVE:NO           LOGIN-TOUT:60"), std::string::npos) << shown;
    EXPECT_NE(shown.find("ps:1024\r\n"), std::string::npos) << shown;

    // Call data apply only while the server calls out.
    EXPECT_EQ(Command("S P RES:Ssh-1 CDO:123"), "\r\n\r\nRES:Ssh UNKNOWN PARAMETER 'CDO:123'\r\n");
    // With AC:YES in the same command, CDO and UDO are accepted, and UDO is shown upper-cased.
    EXPECT_EQ(Command("S P RES:Ssh-1 AC:YES CDO:123 UDO:abc"), Done());
    EXPECT_NE(Params("RES:Ssh-1").find("       AC:YES                 CDO:123                UDO:ABC                \r\n"),
              std::string::npos);

    // The abbreviation PROFILE:T is stored as 1 in parameter 26 and shown as TRANSPARENT.
    EXPECT_EQ(Command("S P RES:Ssh-1 S-CIPHERS:ALL C-CIPHERS:idea PROFILE:T S-AUTH:pwd"), Done());
    EXPECT_EQ(Param<uint16_t>(649, 27), 0xFFFF);
    EXPECT_EQ(Param<uint8_t>(649, 26), 1);
    const std::string all = Params("RES:Ssh-1");
    EXPECT_NE(all.find("       S-CIPHERS:ALL (AES128-CTR,AES192-CTR,AES256-CTR,AES128-CBC,AES192-CBC,\r\n"
                       "                      AES256-CBC,3DES,BF,CAST,IDEA)\r\n"),
              std::string::npos) << all;
    EXPECT_NE(all.find("       C-CIPHERS:IDEA\r\n"), std::string::npos) << all;
    EXPECT_NE(all.find("PROFILE:TRANSPARENT\r\n"), std::string::npos) << all;
}

TEST_F(TerminalParams, RefusalsLeaveTheRecordUnchanged)
{
    const std::string before = Params("RES:Ssh-1");
    const std::string longList = "S-CIPHERS:" + std::string(100, 'A');
    const struct {
        std::string line;
        std::string report;
    } cases[] = {
        {"S P RES:Ssh-1 LOGIN-MODE:USERS", "RES:Ssh READ ONLY PARAMETER 'LOGIN-MODE:USERS'"},
        {"S P RES:Ssh-1 PSER:12345678901234567", "RES:Ssh BAD LENGTH 'PSER:12345678901234567'"},
        {"S P RES:Ssh-1 ps:1000", "RES:Ssh BAD VALUE 'ps:1000'"},
        {"S P RES:Ssh-1 KEEPALIVE:0", "RES:Ssh INVALID VALUE 'KEEPALIVE:0'"},
        {"S P RES:Ssh-1 KEEPALIVE:14", "RES:Ssh INVALID VALUE 'KEEPALIVE:14'"},
        {"S P RES:Ssh-1 S-CIPHERS:", "RES:Ssh INVALID VALUE 'S-CIPHERS:'"},
        {"S P RES:Ssh-1 S-CIPHERS:DES", "RES:Ssh BAD VALUE 'S-CIPHERS:DES'"},
        {"S P RES:Ssh-1 S-AUTH:KEY", "RES:Ssh INVALID VALUE 'S-AUTH:KEY'"},
        {"S P RES:Ssh-1 MAXAUTH:11", "RES:Ssh INVALID VALUE 'MAXAUTH:11'"},
        {"S P RES:Ssh-1 AC:MAYBE", "RES:Ssh BAD VALUE 'AC:MAYBE'"},
        {"S P RES:Ssh-1 WDIR:C:\\", "RES:Ssh INVALID VALUE 'WDIR:C:\\'"},
        {"S P RES:Ssh-1 PWD:" + std::string(33, 'x'), "RES:Ssh BAD LENGTH 'PWD:'"},
        {"S P RES:Telnet-1 MAXAUTH:3", "RES:Telnet UNKNOWN PARAMETER 'MAXAUTH:3'"},
        {"S P RES:Telnet-1 LOGIN-MODE:LEGACY", "RES:Telnet READ ONLY PARAMETER 'LOGIN-MODE:LEGACY'"},
        {"S P RES:Telnet-1 UDO:AB", "RES:Telnet UNKNOWN PARAMETER 'UDO:AB'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), "\r\n\r\n" + c.report + "\r\n") << c.line;
    // The 100-character cipher list is refused as BAD VALUE with the whole argument echoed back.
    EXPECT_EQ(Command("S P RES:Ssh-1 " + longList), "\r\n\r\nRES:Ssh BAD VALUE '" + longList + "'\r\n");
    // The record is unchanged after every refusal, checked through its display.
    EXPECT_EQ(Params("RES:Ssh-1"), before);
}

TEST_F(TerminalParams, PasswordByLoginModeSessionAndLevel)
{
    // The password is stored as a kind-1 digest that matches the upper-cased text, and at SUPER
    // level D P shows as many asterisks as the digest length.
    EXPECT_EQ(Command("S P RES:Ssh-1 PWD:secret1"), Done());
    cPasswordDigest digest = Param<cPasswordDigest>(649, 11);
    EXPECT_EQ(digest.kind, 1);
    EXPECT_TRUE(digest.Check("SECRET1", true));
    EXPECT_NE(Params("RES:Ssh-1").find("<Read Only, from CP>       PWD:" + std::string(digest.length, '*') + "\r\n"),
              std::string::npos);
    // Below SUPER the length does not show.
    EXPECT_NE(Params("RES:Ssh-1", kAdmin).find("PWD:" + std::string(16, '*') + "\r\n"), std::string::npos);

    // These refusals carry one more CRLF before the message than the parameter reports do.
    EXPECT_EQ(Command("S P RES:Telnet-1 PWD:x", kAdmin),
              "\r\n\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n");
    EXPECT_EQ(Command("S P RES:Telnet-1 PWD:x", kSuper, 1), "\r\n\r\n\r\nCOMMAND NOT ALLOWED FOR LUA SCRIPT\r\n");

    // Leaving the LEGACY mode clears the password.
    SetLoginMode(kCpLoginUsers);
    // Parameter 11 is cleared by the mode change alone, before any S P command.
    EXPECT_TRUE(Param<cPasswordDigest>(649, 11).IsEmpty());
    EXPECT_EQ(Command("S P RES:Ssh-1 PWD:other"), "\r\n\r\nRES:Ssh UNKNOWN PARAMETER 'PWD:'\r\n");
    EXPECT_EQ(Command("S P RES:Telnet-1 PWD:other"), "\r\n\r\nRES:Telnet UNKNOWN PARAMETER 'PWD:'\r\n");
    const std::string shown = Params("RES:Ssh-1");
    EXPECT_NE(shown.find("       LOGIN-MODE:USERS  <Read Only, from CP>        \r\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("PWD:"), std::string::npos);
    EXPECT_TRUE(Param<cPasswordDigest>(649, 11).IsEmpty());
}

TEST_F(TerminalParams, TelnetAndTftpDisplays)
{
    // The Telnet display follows the Ssh layout without WDIR, MAXAUTH, the auth lines or the
    // cipher lines.
    EXPECT_EQ(Params("RES:Telnet-1"),
              "       LOG:NO                 MCAU:NO                TCP-RWIN:16384   ps:512\r\n"
              "       KEEPALIVE:30           LOGIN-TOUT:60          TCP-SWIN:16384   TOS:0-N\r\n"
              "       - Server ---------------------------------------------------------------\r\n"
              "       LOGIN-MODE:LEGACY  <Read Only, from CP>       PWD:\r\n"
              "       PSER:TELNETS>          ser:6                  tcp-locport:23\r\n"
              "       AC:CP                  \r\n"
              "       DT:15                  PROFILE:NORMAL\r\n"
              "       IPSRC:*                IPSRCLIST:#\r\n"
              "       - Client ---------------------------------------------------------------\r\n"
              "       PCLI:TELNETC>          cli:3  \r\n");
    // WRITE-PERMISSIONS:if-exists is stored as 2, the code TftpParseWritePerm returns for it.
    EXPECT_EQ(Command("S P RES:Tftp-1 WRITE-PERMISSIONS:if-exists udp-locport:69 RTY:30"), Done());
    EXPECT_EQ(Param<uint8_t>(663, 16), 2);
    EXPECT_EQ(Params("RES:Tftp-1"),
              "       LOG:NO        ACT:YES   udp-locport:69   srv-sess:10   TOS:0-N\r\n"
              "       RTY:30        TOUT:3    WRITE-PERMISSIONS:IF-EXISTS\r\n"
              "       IPSRC:127.000.000.001   IPSRCLIST:PrivateIpAdd\r\n"
              "       WDIR:C:\\APP\\TFTP\\\r\n");
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"S P RES:Tftp-1 udp-locport:70", "RES:Tftp INVALID VALUE 'udp-locport:70'"},
        {"S P RES:Tftp-1 RTY:31", "RES:Tftp INVALID VALUE 'RTY:31'"},
        {"S P RES:Tftp-1 TOUT:16", "RES:Tftp INVALID VALUE 'TOUT:16'"},
        {"S P RES:Tftp-1 WRITE-PERMISSIONS:ALWAYS", "RES:Tftp BAD VALUE 'WRITE-PERMISSIONS:ALWAYS'"},
    };
    // The CLI reports INVALID VALUE for values the block refuses with 15 in ValueChecks, such as
    // port 70 and 31 for parameter 11.
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), std::string("\r\n\r\n") + c.report + "\r\n") << c.line;
}

}  // namespace
