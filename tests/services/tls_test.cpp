// The Ssl and X509 resources: defaults, value checks, the TLS version sets,
// the key passwords and their S P and D P.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "cli/param_desc.h"
#include "services/srv_params.h"
#include "services/tls/tls_blocks.h"

namespace {

// Exercises the Ssl (736) and X509 (738) blocks at two levels: directly through a standalone
// block's Rec0 and SetParam, and through a factory store where the CLI commands S P and D P reach
// them. The block tests compare default record fields and run tables of paramId, value, length and
// expected code through ExpectChecks. The TlsParams fixture adds one resource of each type in
// SetUp, runs command lines through a fresh CliDriver per call and compares the text. Key
// passwords are followed from the command into the stored 65-byte field and back out as the masked
// display.
constexpr uint8_t kSuper = 4;
// Login level that the key password test uses to show a set refused below kSuper, which Command
// uses by default.
constexpr uint8_t kAdmin = 2;

// One SetParam case; value is held in 32 bits while length says how many bytes of it the block is
// handed, so narrow fields see the low-order bytes on a little-endian host.
struct Check {
    uint16_t paramId;
    uint32_t value;
    uint32_t length;
    int expected;
};

template <class Block>
void ExpectChecks(Block& block, const Check* checks, size_t count, const char* name)
{
    for (size_t i = 0; i < count; ++i) {
        const Check& c = checks[i];
        // SetParam takes the length through a pointer, so each case gets a writable copy and the
        // const table stays as written.
        uint32_t length = c.length;
        // Block name, parameter id and value are streamed so a failing row can be found in the
        // table.
        EXPECT_EQ(block.SetParam(0, c.paramId, &c.value, &length), c.expected)
            << name << " param " << c.paramId << " value " << c.value;
    }
}

TEST(TlsBlocks, DefaultsAndChecks)
{
    // A fresh block holds its defaults in record 0; the unary + promotes narrow fields so a
    // mismatch prints numbers, not characters.
    CConfBlockSSL ssl;
    const CPortRecordSSL& s = ssl.Rec0();
    EXPECT_EQ(+s.head.resType, 736);
    EXPECT_EQ(+s.head.lowerPort, 0xFFFE);
    EXPECT_EQ(+s.p7, 1);
    EXPECT_EQ(+s.p8, 4);
    EXPECT_EQ(+s.p9, 20);
    EXPECT_EQ(+s.p10, 300);
    EXPECT_EQ(+s.p11[0], 0);
    EXPECT_EQ(+s.p12[0], 0);
    EXPECT_EQ(+s.p13, 255);
    EXPECT_EQ(+s.p14, 255);
    // The path fields are byte arrays read as NUL-terminated strings.
    EXPECT_STREQ(reinterpret_cast<const char*>(s.p15), "C:\\APP\\SSL\\");

    CConfBlockX509 x509;
    const CPortRecordX509& x = x509.Rec0();
    EXPECT_EQ(+x.head.resType, 738);
    EXPECT_EQ(+x.p7, 1);
    EXPECT_EQ(+x.p8, 16);
    EXPECT_EQ(+x.p10, 16);
    EXPECT_STREQ(reinterpret_cast<const char*>(x.p11), "C:\\APP\\X509\\CA\\");
    EXPECT_STREQ(reinterpret_cast<const char*>(x.p12), "C:\\APP\\X509\\PEER\\");
    EXPECT_STREQ(reinterpret_cast<const char*>(x.p13), "C:\\APP\\X509\\LOCAL\\");
    EXPECT_EQ(+x.p14[0], 0);
    // Index 1 is refused with CFG_INVALID_INDEX on a standalone block.
    EXPECT_EQ(x509.SetDefaults(1), CFG_INVALID_INDEX);

    // Rows are paramId, value, length, expected code. Traced: param 9 refuses 9 but takes 600,
    // param 10 refuses both 59 and 7201, param 2 refuses the X509 type 738 with 14, and param 13
    // takes 6 but refuses 7 and 0, the two values SslTlsVersionsName calls Unknown.
    const Check sslChecks[] = {
        {4, 1, 2, 15},    {4, 0xFFFE, 2, 0}, {2, 738, 2, 14}, {5, 2, 1, 14},    {7, 2, 1, 14},
        {9, 9, 2, 15},    {9, 600, 2, 0},    {10, 59, 2, 15}, {10, 7201, 2, 15}, {13, 7, 1, 14},
        {13, 0, 1, 14},   {13, 6, 1, 0},     {14, 255, 1, 0}, {8, 8, 1, 0},
    };
    ExpectChecks(ssl, sslChecks, std::size(sslChecks), "Ssl");
    // Param 4 takes 0 here where Ssl took 0xFFFE; params 8 and 9 refuse 15 and 256 while param 10
    // takes 255, the same bounds the max-ca refusals show over the CLI below; param 2 refuses the
    // Ssl type 736.
    const Check x509Checks[] = {
        {4, 0, 2, 0},     {4, 2000, 2, 15},  {5, 2, 1, 15}, {7, 2, 1, 15}, {8, 15, 2, 15},
        {9, 256, 2, 15},  {10, 255, 2, 0},   {2, 736, 2, 14},
    };
    ExpectChecks(x509, x509Checks, std::size(x509Checks), "X509");

    // Key password fields: length 0 or 4..64.
    uint8_t field[65] = {3, 1, 2, 3};
    // The field is a length byte followed by up to 64 bytes and the buffer length is 65 on every
    // call: a first byte of 3 is under the minimum and 65 over the maximum, both giving 16, while
    // 4 passes.
    uint32_t length = sizeof field;
    EXPECT_EQ(ssl.SetParam(0, 11, field, &length), 16);
    field[0] = 65;
    EXPECT_EQ(x509.SetParam(0, 14, field, &length), 16);
    field[0] = 4;
    EXPECT_EQ(x509.SetParam(0, 14, field, &length), 0);

    // Directories: empty passes, the drive is required.
    char path[129] = "CERTS\\";
    length = sizeof path;
    EXPECT_EQ(ssl.SetParam(0, 12, path, &length), 15);
    EXPECT_EQ(x509.SetParam(0, 11, path, &length), 15);
    path[0] = '\0';
    EXPECT_EQ(ssl.SetParam(0, 12, path, &length), 0);
    EXPECT_EQ(ssl.SetParam(0, 15, path, &length), 15);
}

TEST(TlsParamTables, CountsAndRows)
{
    size_t ssl = 0;
    // The tables end with a row whose keyword is null; counting up to it gives the row count.
    while (CliSslParamTable[ssl].keyword)
        ++ssl;
    size_t x509 = 0;
    while (CliX509ParamTable[x509].keyword)
        ++x509;
    ASSERT_EQ(ssl, 11u);
    ASSERT_EQ(x509, 10u);
    // Owners differ within one table: the first Ssl row belongs to 736 but the CERT-PATH row to
    // 164, and X509's PWDKEY row to 194. CERT-PATH's paramId 12 is the id the directory checks
    // above set directly.
    EXPECT_EQ(+CliSslParamTable[0].owner, 736);
    EXPECT_EQ(+CliSslParamTable[10].owner, 164);
    EXPECT_STREQ(CliSslParamTable[10].keyword, "CERT-PATH:");
    EXPECT_EQ(+CliSslParamTable[10].paramId, 12);
    EXPECT_STREQ(CliSslParamTable[3].help, "Number of SSL/TLS sessions available [0..255]          <Read Only>");
    EXPECT_EQ(+CliX509ParamTable[0].owner, 738);
    EXPECT_STREQ(CliX509ParamTable[9].keyword, "PWDKEY:");
    EXPECT_EQ(+CliX509ParamTable[9].owner, 194);
    // Multi-line help text is split with CRLF and an 11-space indent, compared byte for byte.
    EXPECT_STREQ(CliX509ParamTable[9].help,
                 "Password for decrypting private RSA key file of X509.\r\n"
                 "           Use DFT for default files provided by Morvek.\r\n"
                 "           From 4 to 64 alphanumeric chars.\r\n"
                 "           Spaces require double quotes (E.g.\"My password\").");
}

TEST(TlsBlocks, VersionNames)
{
    const struct {
        uint32_t value;
        const char* name;
    } cases[] = {{1, "1.0"}, {3, "1.0,1.1"}, {5, "1.0,1.2"}, {6, "1.1,1.2"}, {255, "ALL"}, {7, "Unknown"}, {0, "Unknown"}};
    for (const auto& c : cases)
        EXPECT_STREQ(SslTlsVersionsName(c.value), c.name) << c.value;
    EXPECT_TRUE(SslTlsVersionsAreValid(255));
    EXPECT_FALSE(SslTlsVersionsAreValid(7));
}

class TlsParams : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // If the base setup skipped or failed, returning here keeps resources from being added to
        // a store that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(ResAdd(736, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(738, 1, 0), CFG_SUCCESS);
        // The port indexes let later tests read the stored fields directly, bypassing the CLI.
        ASSERT_EQ(ResGetPortIndex(736, 1, &sslPort), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(738, 1, &x509Port), CFG_SUCCESS);
    }

    // Runs one line through a new CliDriver at the given level and joins the output of every pass;
    // while the session asks for continuation, up to ten empty lines are sent to collect the rest.
    // A new driver per call means no session state carries from one command to the next.
    std::string Command(const std::string& line, uint8_t level = kSuper)
    {
        CliDriver d(level);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    std::string Params(const std::string& resource)
    {
        // Keeps only what follows the line holding DESCR:, so the result starts at the first
        // parameter row; if DESCR: is missing the whole output is returned unchanged.
        const std::string all = Command("D P " + resource);
        const size_t descr = all.find("DESCR:");
        const size_t start = all.find("\r\n", descr);
        return descr == std::string::npos ? all : all.substr(start + 2);
    }

    std::string KeyField(uint16_t port, uint16_t paramId)
    {
        // All 65 bytes are returned, including those after the length, so leftover bytes from an
        // earlier password would show up in the comparison.
        uint8_t field[65] = {};
        uint32_t length = sizeof field;
        EXPECT_EQ(PortGetParam(port, paramId, field, &length), CFG_SUCCESS);
        return std::string(reinterpret_cast<const char*>(field), sizeof field);
    }

    // Builds the expected stored form: byte 0 is the length, then each character
    // bitwise-complemented, then zeros. For "My password" byte 0 is 11 and 'M' (0x4D) becomes
    // 0xB2.
    static std::string Complemented(const std::string& text)
    {
        std::string field(65, '\0');
        field[0] = static_cast<char>(text.size());
        for (size_t i = 0; i < text.size(); ++i)
            field[i + 1] = static_cast<char>(~text[i]);
        return field;
    }

    // Full text printed for a command that succeeds.
    static std::string Done() { return "\r\n\r\nCOMMAND EXECUTED\r\n"; }

    uint16_t sslPort = 0;
    uint16_t x509Port = 0;
};

TEST_F(TlsParams, DisplaysOfTheDefaults)
{
    // The layout is fixed-width, padded with spaces, and an empty password field displays as DFT.
    EXPECT_EQ(Params("RES:Ssl-1"),
              "       LOG:NO         ACT:YES          sesnum:4\r\n"
              "       SEND-TOUT:20   CACHE-TOUT:300   \r\n"
              "       PWDKEY-SRV:DFT                  \r\n"
              "       TLSVER-SRV:ALL                  TLSVER-CLI:ALL\r\n"
              "       wdir:C:\\APP\\SSL\\\r\n"
              "       CERT-PATH:SYS\r\n");
    EXPECT_EQ(Params("RES:X509-1"),
              "       LOG:NO        ACT:YES    max-ca:16     max-peer:16     max-cert:16\r\n"
              "       PATH-CA:C:\\APP\\X509\\CA\\\r\n"
              "       PATH-PEER:C:\\APP\\X509\\PEER\\\r\n"
              "       PATH-LOCAL:C:\\APP\\X509\\LOCAL\\\r\n"
              "       PWDKEY:DFT                  \r\n");
}

TEST_F(TlsParams, VersionsPathsAndRefusals)
{
    // The server set typed as 1.2,1.0 is shown as 1.0,1.2, so the order typed does not count, and
    // the client set listing all three versions is shown as ALL.
    EXPECT_EQ(Command("S P RES:Ssl-1 TLSVER-SRV:1.2,1.0 TLSVER-CLI:1.0,1.1,1.2 CERT-PATH:C:\\CERTS\\"), Done());
    const std::string shown = Params("RES:Ssl-1");
    EXPECT_NE(shown.find("       TLSVER-SRV:1.0,1.2              TLSVER-CLI:ALL\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("       CERT-PATH:C:\\CERTS\\\r\n"), std::string::npos) << shown;
    // SYS is accepted in any case and always displayed in capitals.
    EXPECT_EQ(Command("S P RES:Ssl-1 CERT-PATH:sys"), Done());
    EXPECT_NE(Params("RES:Ssl-1").find("       CERT-PATH:SYS\r\n"), std::string::npos);
    EXPECT_EQ(Command("S P RES:X509-1 PATH-CA:C:\\CERTS\\ PATH-PEER:SYS max-ca:255"), Done());
    const std::string x = Params("RES:X509-1");
    EXPECT_NE(x.find("       PATH-CA:C:\\CERTS\\\r\n       PATH-PEER:SYS\r\n"), std::string::npos) << x;

    // 3 + 125 + 1 = 129 characters, which with its terminator no longer fits the 129-byte field,
    // so it is reported as BAD LENGTH rather than INVALID VALUE.
    const std::string path129 = "C:\\" + std::string(125, 'D') + "\\";
    // Each refusal prints the resource type without its index, a reason and the offending token:
    // sesnum is read only, 1.3 and a six-item list are bad values, a path without a drive and an
    // out-of-range timeout or max-ca are invalid.
    const struct {
        std::string line;
        std::string report;
    } cases[] = {
        {"S P RES:Ssl-1 sesnum:8", "RES:Ssl READ ONLY PARAMETER 'sesnum:8'"},
        {"S P RES:Ssl-1 TLSVER-SRV:1.3", "RES:Ssl BAD VALUE 'TLSVER-SRV:1.3'"},
        {"S P RES:Ssl-1 TLSVER-SRV:1.0,1.1,1.2,1.0,1.1,1", "RES:Ssl BAD VALUE 'TLSVER-SRV:1.0,1.1,1.2,1.0,1.1,1'"},
        {"S P RES:Ssl-1 CERT-PATH:CERTS\\", "RES:Ssl INVALID VALUE 'CERT-PATH:CERTS\\'"},
        {"S P RES:Ssl-1 CERT-PATH:" + path129, "RES:Ssl BAD LENGTH 'CERT-PATH:" + path129 + "'"},
        {"S P RES:Ssl-1 SEND-TOUT:9", "RES:Ssl INVALID VALUE 'SEND-TOUT:9'"},
        {"S P RES:X509-1 max-ca:15", "RES:X509 INVALID VALUE 'max-ca:15'"},
        {"S P RES:X509-1 max-ca:256", "RES:X509 INVALID VALUE 'max-ca:256'"},
        {"S P RES:X509-1 PATH-LOCAL:LOCAL\\", "RES:X509 INVALID VALUE 'PATH-LOCAL:LOCAL\\'"},
    };
    // Both displays are captured before the refusals so the final comparison proves none of them
    // changed a stored value.
    const std::string before = Params("RES:Ssl-1") + Params("RES:X509-1");
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), "\r\n\r\n" + c.report + "\r\n") << c.line;
    EXPECT_EQ(Params("RES:Ssl-1") + Params("RES:X509-1"), before);
}

TEST_F(TlsParams, KeyPasswordsAreStoredComplementedAndNeverShown)
{
    // 64 characters is the longest accepted key password.
    const std::string p64(64, 'k');
    EXPECT_EQ(Command("S P RES:Ssl-1 PWDKEY-SRV:" + p64), Done());
    EXPECT_EQ(KeyField(sslPort, 11), Complemented(p64));
    // The display masks a set password as **** and never prints the stored bytes.
    EXPECT_NE(Params("RES:Ssl-1").find("       PWDKEY-SRV:****                 \r\n"), std::string::npos);
    // Quotes let a password hold a space; they are not stored, as the field compares equal to the
    // bare text.
    EXPECT_EQ(Command("S P RES:X509-1 PWDKEY:\"My password\""), Done());
    EXPECT_EQ(KeyField(x509Port, 14), Complemented("My password"));
    EXPECT_NE(Params("RES:X509-1").find("       PWDKEY:****"), std::string::npos);

    char text[8] = {};
    EXPECT_EQ(SslGetKeyPasswordText(sslPort, 11, text, sizeof text), 0);
    EXPECT_STREQ(text, "****");
    // A 4-byte buffer has no room for **** and its terminator, giving 16; param 13 is not X509's
    // password field (13), and a null buffer gives 17.
    EXPECT_EQ(SslGetKeyPasswordText(sslPort, 11, text, 4), 16);
    EXPECT_EQ(X509GetKeyPasswordText(x509Port, 13, text, sizeof text), 13);
    EXPECT_EQ(X509GetKeyPasswordText(x509Port, 14, nullptr, sizeof text), 17);

    const struct {
        std::string line;
        std::string report;
    } cases[] = {
        {"S P RES:Ssl-1 PWDKEY-SRV:abc", "\r\n\r\nRES:Ssl BAD LENGTH 'PWDKEY-SRV:'\r\n"},
        {"S P RES:Ssl-1 PWDKEY-SRV:" + p64 + "k", "\r\n\r\nRES:Ssl BAD LENGTH 'PWDKEY-SRV:'\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), c.report) << c.line;
    // A 0x7F byte inside the text is refused with 14; the length 6 counts the terminator.
    EXPECT_EQ(X509SetKeyPassword(x509Port, 14, "ab\x7f" "cd", 6), 14);
    // An administrator login cannot set the password, and the field still holds the 64-character
    // value set earlier.
    EXPECT_EQ(Command("S P RES:Ssl-1 PWDKEY-SRV:secret", kAdmin),
              "\r\n\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n");
    EXPECT_EQ(KeyField(sslPort, 11), Complemented(p64));

    // dft, in any case, zeroes the whole 65-byte field, and the display and text read then show
    // DFT.
    EXPECT_EQ(Command("S P RES:Ssl-1 PWDKEY-SRV:dft"), Done());
    EXPECT_EQ(KeyField(sslPort, 11), std::string(65, '\0'));
    EXPECT_NE(Params("RES:Ssl-1").find("       PWDKEY-SRV:DFT  "), std::string::npos);
    EXPECT_EQ(SslGetKeyPasswordText(sslPort, 11, text, sizeof text), 0);
    EXPECT_STREQ(text, "DFT");
}

}  // namespace
