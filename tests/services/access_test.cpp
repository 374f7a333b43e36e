// The Pop3, ProvC, ProvS and Radius resources: their port blocks (defaults,
// value rules, normalised texts), the Radius secret characters, and S P and
// D P with their refusals and the masked secrets.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/param_desc.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "services/srv_params.h"
#include "services/srv_service.h"

namespace {

// One SetParam call on record 0: the parameter id, the value, its width in bytes, and the expected
// result.
struct ValueCase {
    uint16_t id;
    uint32_t value;
    uint8_t width;
    CfgError expected;
};

// Each value is passed with its width as the length, so SetParam reads 1, 2 or 4 bytes from the
// start of the 32-bit value. A failing case reports the block name, the id and the value.
template <class Block>
void ExpectValueRules(Block& b, const ValueCase* cases, size_t count, const char* name) {
    for (size_t i = 0; i < count; ++i) {
        const ValueCase& c = cases[i];
        uint32_t length = c.width;
        uint32_t value = c.value;
        EXPECT_EQ(b.SetParam(0, c.id, &value, &length), c.expected) << name << " " << c.id << " " << c.value;
    }
}

// The text is copied into a zeroed N-byte field. When it has N or more characters, no terminator
// remains, and the length tests rely on that: 65 characters in a 65-byte field give
// CFG_INVALID_LENGTH.
template <class Block, size_t N>
CfgError SetField(Block& b, uint16_t id, const char* text) {
    uint8_t field[N] = {};
    std::memcpy(field, text, strnlen(text, N));
    uint32_t length = N;
    return b.SetParam(0, id, field, &length);
}

// Passes the whole cHostOrAddr as the value, with its size as the length.
template <class Block>
CfgError SetHost(Block& b, uint16_t id, const cHostOrAddr& host) {
    cHostOrAddr copy = host;
    uint32_t length = sizeof copy;
    return b.SetParam(0, id, &copy, &length);
}

// Reads a fixed-size field up to its first zero byte, or to its end when it has none.
std::string Text(const uint8_t* field, size_t size) {
    return std::string(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), size));
}

// The resource types are 657 for Radius, 656 for Pop3, 752 for ProvC and 753 for ProvS; the
// AccessParams fixture adds resources of these same numbers.
TEST(AccessBlocks, Defaults) {
    CConfBlockRADIUS radius;
    const CPortRecordRADIUS& r = radius.Rec0();
    EXPECT_EQ(+r.head.resType, 657);
    EXPECT_EQ(+r.head.lowerPort, 0xFFFE);
    EXPECT_EQ(+r.p7, 1);
    EXPECT_EQ(+r.p8, 1024);
    EXPECT_EQ(+r.p10, 10);
    EXPECT_EQ(+r.p11, 3);
    EXPECT_EQ(+r.p12, 0u);
    EXPECT_EQ(+r.p14, 0u);
    EXPECT_EQ(+r.p17, 1812);
    EXPECT_EQ(+r.p20, 1812);
    EXPECT_EQ(+r.p18[0], 0);

    CConfBlockPOP3 pop3;
    const CPortRecordPOP3& p = pop3.Rec0();
    EXPECT_EQ(+p.head.resType, 656);
    EXPECT_EQ(+p.head.logMask, 0);
    EXPECT_EQ(+p.p8, 110);
    EXPECT_EQ(+p.p9, 10);
    EXPECT_EQ(+p.p10, 300);
    EXPECT_EQ(+p.p11, 2);
    EXPECT_EQ(Text(p.p13, sizeof p.p13), "C:\\APP\\MAIL\\");
    EXPECT_EQ(+p.p14, 2419200u);
    EXPECT_EQ(+p.p20, 16384u);
    EXPECT_EQ(+p.p21, 16384u);

    CConfBlockPROVCLI provc;
    const CPortRecordPROVCLI& c = provc.Rec0();
    EXPECT_EQ(+c.head.resType, 752);
    EXPECT_EQ(+c.head.logMask, 3);
    EXPECT_EQ(+c.p7, 0xFFFFFFFFu);
    EXPECT_EQ(+c.p9, 600);
    EXPECT_EQ(+c.p10, 60);
    EXPECT_EQ(+c.p11, 60);
    EXPECT_EQ(+c.p12, 1);
    // Each of the three server fields starts with the host-name kind and an empty name at offset
    // 5.
    for (const uint8_t* server : {c.p13, c.p16, c.p19}) {
        EXPECT_EQ(+server[0], cHostOrAddr::kHostName);
        EXPECT_EQ(+server[5], 0);
    }
    for (const uint8_t* path : {c.p14, c.p17, c.p20}) EXPECT_EQ(Text(path, 129), "/sys/provisioning/");
    EXPECT_EQ(+c.p15, 0);

    CConfBlockPROVSRV provs;
    const CPortRecordPROVSRV& s = provs.Rec0();
    EXPECT_EQ(+s.head.resType, 753);
    EXPECT_EQ(+s.head.logMask, 3);
    EXPECT_EQ(+s.p7, 1);
    EXPECT_EQ(Text(s.p8, sizeof s.p8), "C:\\APP\\PROVISIONING\\");
    EXPECT_EQ(+s.p11, 0);
    EXPECT_EQ(+s.p12, 1440);

    // Only record 0 exists: index 1 gives CFG_INVALID_INDEX for both SetDefaults and SetParam, and
    // a null value gives CFG_INVALID_POINTER.
    uint32_t length = 1;
    uint8_t one = 1;
    EXPECT_EQ(radius.SetDefaults(1), CFG_INVALID_INDEX);
    EXPECT_EQ(provs.SetParam(1, 7, &one, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(provs.SetParam(0, 7, nullptr, &length), CFG_INVALID_POINTER);
}

// For Radius, field 10 accepts 30 but not 0, 11 accepts 15 but not 16, and 8 refuses 511 and
// accepts 4096. For Pop3, field 14 accepts 86400 through 10368000, refuses the values just
// outside, and accepts 0xFFFFFFFF. ProvC field 12 is read-only whatever value is given.
// CFG_INVALID_VALUE and CFG_OUT_OF_RANGE are separate results, named bad and range here.
TEST(AccessBlocks, ValueRules) {
    constexpr CfgError ok = CFG_SUCCESS, bad = CFG_INVALID_VALUE, range = CFG_OUT_OF_RANGE;
    CConfBlockRADIUS radius;
    const ValueCase radiusCases[] = {
        {4, 0, 2, range},          {4, 1999, 2, ok},         {5, 2, 1, bad},           {7, 2, 1, bad},
        {8, 511, 2, range},        {8, 4096, 2, ok},         {10, 0, 1, range},        {10, 30, 1, ok},
        {11, 16, 1, range},        {11, 15, 1, ok},          {12, 0xFFFFFFFF, 4, range}, {12, 0x7F000001, 4, ok},
        {14, 0xFFFFFFFF, 4, ok},   {14, 0xE0000001, 4, range}, {16, 0x0A000001, 4, ok}, {19, 0x7F000002, 4, range},
        {17, 1813, 2, range},      {17, 1645, 2, ok},        {20, 1812, 2, ok},        {20, 0, 2, range},
    };
    ExpectValueRules(radius, radiusCases, std::size(radiusCases), "Radius");

    CConfBlockPOP3 pop3;
    const ValueCase pop3Cases[] = {
        {4, 0, 2, ok},                 {4, 2000, 2, range},         {5, 2, 1, range},      {7, 2, 1, range},
        {8, 0, 2, range},              {9, 0, 1, range},            {9, 255, 1, ok},       {10, 29, 2, range},
        {11, 0, 1, ok},                {14, 86399, 4, range},       {14, 86400, 4, ok},    {14, 10368000, 4, ok},
        {14, 10368001, 4, range},      {14, 0xFFFFFFFF, 4, ok},     {15, 3, 1, range},     {15, 2, 1, ok},
        {17, 0x7F000001, 4, ok},       {17, 0xE0000001, 4, range},  {18, 251, 1, range},   {18, 255, 1, range},
        {20, 16383, 4, range},         {21, 2048000, 4, ok},
    };
    ExpectValueRules(pop3, pop3Cases, std::size(pop3Cases), "Pop3");

    CConfBlockPROVCLI provc;
    const ValueCase provcCases[] = {
        {4, 0, 2, ok},              {5, 2, 1, bad},       {7, 0xFFFFFFFF, 4, ok}, {7, 0, 4, ok},
        {7, 0xE0000001, 4, range},  {9, 0, 2, range},     {10, 3600, 2, ok},      {11, 3601, 2, range},
        {12, 1, 1, CFG_READ_ONLY},  {12, 0, 1, CFG_READ_ONLY}, {15, 0, 2, ok},    {21, 65535, 2, ok},
    };
    ExpectValueRules(provc, provcCases, std::size(provcCases), "ProvC");

    CConfBlockPROVSRV provs;
    const ValueCase provsCases[] = {
        {4, 1, 2, range},      {4, 0xFFFE, 2, ok},  {7, 2, 1, bad},     {9, 0, 4, ok},   {9, 0xE0000001, 4, range},
        {10, 255, 1, range},   {11, 2, 1, bad},     {11, 1, 1, ok},     {12, 0, 2, range}, {12, 1441, 2, range},
        {12, 1, 2, ok},
    };
    ExpectValueRules(provs, provsCases, std::size(provsCases), "ProvS");
}

// Host names are lowercased and underscores are refused. A working directory must be more than the
// bare drive root ("C:\\" gives CFG_OUT_OF_RANGE), and it may contain spaces.
TEST(AccessBlocks, TextValuesAreCheckedAndNormalised) {
    CConfBlockPOP3 pop3;
    EXPECT_EQ((SetField<CConfBlockPOP3, 65>(pop3, 12, "Mail.Example-1.COM")), CFG_SUCCESS);
    EXPECT_EQ(Text(pop3.Rec0().p12, 65), "mail.example-1.com");
    EXPECT_EQ((SetField<CConfBlockPOP3, 65>(pop3, 12, "my_domain")), CFG_INVALID_VALUE);
    EXPECT_EQ((SetField<CConfBlockPOP3, 65>(pop3, 12, std::string(65, 'a').c_str())), CFG_INVALID_LENGTH);
    EXPECT_EQ((SetField<CConfBlockPOP3, 65>(pop3, 12, "")), CFG_SUCCESS);
    EXPECT_EQ((SetField<CConfBlockPOP3, 129>(pop3, 13, "C:\\")), CFG_OUT_OF_RANGE);
    EXPECT_EQ((SetField<CConfBlockPOP3, 129>(pop3, 13, "D:\\MY DIR\\")), CFG_SUCCESS);

    CConfBlockRADIUS radius;
    EXPECT_EQ((SetField<CConfBlockRADIUS, 65>(radius, 13, "my nas ~")), CFG_SUCCESS);
    EXPECT_EQ((SetField<CConfBlockRADIUS, 65>(radius, 13, "tab\there")), CFG_INVALID_VALUE);
    EXPECT_EQ((SetField<CConfBlockRADIUS, 65>(radius, 13, std::string(65, 'n').c_str())), CFG_INVALID_LENGTH);
    // The length byte at the start says 129 in a 129-byte buffer, and the block refuses it with
    // CFG_INVALID_LENGTH.
    uint8_t secret[129] = {129};
    uint32_t length = sizeof secret;
    EXPECT_EQ(radius.SetParam(0, 18, secret, &length), CFG_INVALID_LENGTH);

    CConfBlockPROVCLI provc;
    cHostOrAddr host{};
    // The name, stored from offset 5, comes back lowercased. On field 13, an underscore name gives
    // CFG_INVALID_VALUE and the address 0 gives CFG_OUT_OF_RANGE.
    host.SetNameKind();
    std::memcpy(host.name, "Prov.Example.COM", 16);
    EXPECT_EQ(SetHost(provc, 16, host), CFG_SUCCESS);
    EXPECT_STREQ(reinterpret_cast<const char*>(provc.Rec0().p16) + 5, "prov.example.com");
    std::memcpy(host.name, "a_b", 4);
    EXPECT_EQ(SetHost(provc, 13, host), CFG_INVALID_VALUE);
    host.SetAddress(0);
    EXPECT_EQ(SetHost(provc, 13, host), CFG_OUT_OF_RANGE);
    host.SetAddress(0x0A000001);
    EXPECT_EQ(SetHost(provc, 19, host), CFG_SUCCESS);
    // The auto kind is refused for field 19, and the field keeps the address kind set before.
    host.SetAuto();
    EXPECT_EQ(SetHost(provc, 19, host), CFG_INVALID_VALUE);
    EXPECT_EQ(+provc.Rec0().p19[0], cHostOrAddr::kAddress);

    EXPECT_EQ((SetField<CConfBlockPROVCLI, 129>(provc, 14, "/sys/other path/")), CFG_SUCCESS);
    EXPECT_EQ((SetField<CConfBlockPROVCLI, 129>(provc, 17, "")), CFG_SUCCESS);
    EXPECT_EQ(Text(provc.Rec0().p14, 129), "/sys/other path/");
    // The last byte of a path is its terminator whatever the caller gave.
    uint8_t full[129];
    // The slashes at 0 and 127 make a valid 128-character path followed by a non-zero byte, and
    // both CheckParam and SetParam accept it.
    std::memset(full, 'p', sizeof full);
    full[0] = '/';
    full[127] = '/';
    length = sizeof full;
    EXPECT_EQ(provc.CheckParam(0, 20, full, &length), CFG_SUCCESS);
    EXPECT_EQ(provc.SetParam(0, 20, full, &length), CFG_SUCCESS);
    EXPECT_EQ(Text(provc.Rec0().p20, 129).size(), 128u);

    CConfBlockPROVSRV provs;
    EXPECT_EQ((SetField<CConfBlockPROVSRV, 129>(provs, 8, "C:\\")), CFG_OUT_OF_RANGE);
    EXPECT_EQ((SetField<CConfBlockPROVSRV, 129>(provs, 8, "E:\\PROV\\")), CFG_SUCCESS);
}

// Valid secret characters run from 0x1F to 0x7F, space and DEL included. 0x1E, 0x80 and 0xFF are
// refused. The empty text is valid and null is not.
TEST(RadiusSecret, CharacterRange) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},         {"a\x1f", true},  {"~\x7f", true},    {"a b", true},
        {"a\x1e", false},   {"\x80", false},  {"x\xff", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RadiusIsValidSecretText(c.text), c.valid) << c.text;
    EXPECT_FALSE(RadiusIsValidSecretText(nullptr));
}

// Each table ends at the first row with a null keyword. All four start with DESCR: and LOG:, LOG:
// carries id 6, and each ends with the keyword and id given here.
TEST(AccessTables, RowsOfEveryType) {
    const struct {
        const CliParamDesc* rows;
        size_t count;
        const char* last;
        uint16_t lastId;
    } tables[] = {
        {CliPop3ParamTable, 16, "IPSRCLIST:", 18},
        {CliProvCParamTable, 17, "PATH3:", 20},
        {CliProvSParamTable, 6, "IPSRCLIST:", 10},
        {CliRadiusParamTable, 16, "SEC-SECRET:", 21},
    };
    for (const auto& t : tables) {
        size_t n = 0;
        while (t.rows[n].keyword) ++n;
        ASSERT_EQ(n, t.count) << t.last;
        EXPECT_STREQ(t.rows[0].keyword, "DESCR:");
        EXPECT_STREQ(t.rows[1].keyword, "LOG:");
        EXPECT_EQ(+t.rows[1].paramId, 6);
        EXPECT_STREQ(t.rows[n - 1].keyword, t.last);
        EXPECT_EQ(+t.rows[n - 1].paramId, +t.lastId);
    }
    EXPECT_STREQ(CliRadiusParamTable[15].help,
                 "Secondary RADIUS server preshared secret. \r\n           Max 128 characters in the range [0x1F..0x7F].");
    EXPECT_STREQ(CliPop3ParamTable[11].help,
                 "Working directory where the mailboxes are stored.\r\n           Full path with drive letter "
                 "['C'..'Z'] terminated by '\\'.\r\n           Max 128 chars. Spaces require double quotes (E.g. "
                 "\"C:\\My dir\\\").");
    EXPECT_STREQ(CliProvCParamTable[4].help, "Select the transport type [SSL]                           <ReadOnly>");
    // The rows follow the display order PORTn then PATHn, not the id order: rows 9 and 10 carry
    // ids 15 and 14.
    EXPECT_EQ(+CliProvCParamTable[9].paramId, 15);
    EXPECT_EQ(+CliProvCParamTable[10].paramId, 14);
}

// The access level given to every CliDriver in these tests.
constexpr uint8_t kSuper = 4;

// The value left-aligned in a field of the width.
std::string Col(const std::string& text, size_t width) {
    // Text shorter than the width is padded with spaces. Longer text is returned whole, so a long
    // value pushes the next column right.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Each display line is indented seven spaces and ends with CRLF.
std::string Line(const std::string& text) { return "       " + text + "\r\n"; }

// A refusal is its report framed by two CRLF pairs before it and one after, the same framing
// kExecuted has.
std::string Refused(const std::string& report) { return "\r\n\r\n" + report + "\r\n"; }

const std::string kExecuted = "\r\n\r\nCOMMAND EXECUTED\r\n";

// Each test starts from FactoryStore with resource 1 of each of the four types. Commands run
// through a new CliDriver, and Field reads the raw port parameters behind the display.
class AccessParams : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // Nothing is added when the base set-up skipped the test or failed.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (uint16_t type : {656, 657, 752, 753})
            ASSERT_EQ(ResAdd(type, 1, 0), CFG_SUCCESS) << type;
    }

    // A new CliDriver is built for each line, and the outputs of all its passes are joined.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        return text;
    }

    // The parameter lines of D P: what follows the DESCR: line.
    std::string Params(const std::string& resource)
    {
        const std::string all = Command("D P " + resource);
        const size_t descr = all.find("DESCR:");
        const size_t start = all.find("\r\n", descr);
        // Without a DESCR: line the whole output is returned, so a refusal text appears in the
        // failure message.
        return descr == std::string::npos ? all : all.substr(start + 2);
    }

    // Finds the port of resource 1 of the type and reads the parameter bytes raw, so stored
    // encodings such as the complemented secret can be checked.
    std::vector<uint8_t> Field(uint16_t type, uint16_t paramId, uint32_t size)
    {
        uint16_t port = 0;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        std::vector<uint8_t> value(size);
        uint32_t length = size;
        EXPECT_EQ(PortGetParam(port, paramId, value.data(), &length), CFG_SUCCESS);
        return value;
    }

    // "R-ID (" and the router's address, as the source columns show it.
    std::string RouterId()
    {
        // By default the Radius display shows the router id for SRCADD and NAS-IP. The text runs
        // from "R-ID (" to the closing bracket, or is empty when it is absent.
        const std::string lines = Params("RES:Radius-1");
        const size_t at = lines.find("R-ID (");
        return at == std::string::npos ? "" : lines.substr(at, lines.find(')', at) + 1 - at);
    }
};

TEST_F(AccessParams, RadiusDisplayAndRefusals)
{
    // By default both server addresses show "#" and both ports 1812, matching the block defaults.
    const std::string rid = RouterId();
    ASSERT_FALSE(rid.empty());
    const std::string servers = Line("- Servers " + std::string(62, '-'));
    EXPECT_EQ(Params("RES:Radius-1"),
              Line("LOG:" + Col("NO", 11) + "ACT:" + Col("YES", 31) + "mxps:" + Col("1024", 16)) +
                  Line("TOS:" + Col("0-N", 11) + "SRCADD:" + Col(rid, 28) + "TOUT:" + Col("3", 6) + "RTY:10") +
                  Line("NAS-IP:" + rid) + Line("NAS-ID:") + servers +
                  Line("PRI-IP:" + Col("#", 18) + "PRI-PORT:" + Col("1812", 8) + "PRI-SECRET:") +
                  Line("SEC-IP:" + Col("#", 18) + "SEC-PORT:" + Col("1812", 8) + "SEC-SECRET:"));

    // Every refused command below must leave the display exactly as captured here.
    const std::string before = Params("RES:Radius-1");
    // A value that parses but breaks the rules gives INVALID VALUE (PRI-PORT:1813, TOUT:0, RTY:31,
    // a multicast SEC-IP). One that does not parse gives BAD VALUE (NAS-IP:x, PRI-IP:none). NAS-IP
    // refuses OUT-IP, which SRCADD takes.
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"S P RES:Radius-1 PRI-PORT:1813", "RES:Radius-1 INVALID VALUE 'PRI-PORT:1813'"},
        {"S P RES:Radius-1 NAS-IP:OUT-IP", "RES:Radius-1 INVALID VALUE 'NAS-IP:OUT-IP'"},
        {"S P RES:Radius-1 NAS-IP:x", "RES:Radius-1 BAD VALUE 'NAS-IP:x'"},
        {"S P RES:Radius-1 PRI-IP:none", "RES:Radius-1 BAD VALUE 'PRI-IP:none'"},
        {"S P RES:Radius-1 SEC-IP:224.0.0.1", "RES:Radius-1 INVALID VALUE 'SEC-IP:224.0.0.1'"},
        {"S P RES:Radius-1 mxps:511", "RES:Radius-1 INVALID VALUE 'mxps:511'"},
        {"S P RES:Radius-1 TOUT:0", "RES:Radius-1 INVALID VALUE 'TOUT:0'"},
        {"S P RES:Radius-1 RTY:31", "RES:Radius-1 INVALID VALUE 'RTY:31'"},
        {"S P RES:Radius-1 SECRET:x", "RES:Radius-1 UNKNOWN PARAMETER 'SECRET:x'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), Refused(c.report)) << c.line;
    // A 65-character NAS-ID is refused with the whole token quoted in the report.
    const std::string longId(65, 'n');
    EXPECT_EQ(Command("S P RES:Radius-1 NAS-ID:" + longId),
              Refused("RES:Radius-1 BAD LENGTH 'NAS-ID:" + longId + "'"));
    EXPECT_EQ(Params("RES:Radius-1"), before);

    EXPECT_EQ(Command("S P RES:Radius-1 SRCADD:OUT-IP NAS-IP:10.1.2.3 NAS-ID:\"my nas id\" PRI-IP:192.168.0.9 "
                      "PRI-PORT:1645 SEC-IP:# mxps:4096 RTY:30 TOUT:15 ACT:NO TOS:3-D"),
              kExecuted);
    EXPECT_EQ(Params("RES:Radius-1"),
              Line("LOG:" + Col("NO", 11) + "ACT:" + Col("NO", 31) + "mxps:" + Col("4096", 16)) +
                  Line("TOS:" + Col("3-D", 11) + "SRCADD:" + Col("OUT-IP", 28) + "TOUT:" + Col("15", 6) + "RTY:30") +
                  Line("NAS-IP:010.001.002.003") + Line("NAS-ID:my nas id") + servers +
                  Line("PRI-IP:" + Col("192.168.000.009", 18) + "PRI-PORT:" + Col("1645", 8) + "PRI-SECRET:") +
                  Line("SEC-IP:" + Col("#", 18) + "SEC-PORT:" + Col("1812", 8) + "SEC-SECRET:"));
}

TEST_F(AccessParams, RadiusSecretsAreStoredComplementedAndNeverShown)
{
    // The 127-character secret is accepted. The raw field holds the length in byte 0, each
    // character bit-inverted after it, and a zero in byte 128.
    const std::string secret(127, 's');
    EXPECT_EQ(Command("S P RES:Radius-1 PRI-SECRET:" + secret + " SEC-SECRET:a\x1f~"), kExecuted);
    const std::vector<uint8_t> stored = Field(657, 18, 129);
    EXPECT_EQ(stored[0], 127);
    EXPECT_EQ(stored[1], static_cast<uint8_t>(~'s'));
    EXPECT_EQ(stored[128], 0);
    // A set secret is displayed as eight asterisks, and none of its characters appear anywhere.
    const std::string lines = Params("RES:Radius-1");
    EXPECT_NE(lines.find("PRI-SECRET:********\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("SEC-SECRET:********\r\n"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("sss"), std::string::npos);

    // A refused secret is quoted by its keyword alone and changes nothing.
    const struct {
        std::string line;
        const char* report;
    } cases[] = {
        {"S P RES:Radius-1 PRI-SECRET:" + std::string(128, 'x'), "RES:Radius-1 BAD LENGTH 'PRI-SECRET:'"},
        {"S P RES:Radius-1 PRI-SECRET:" + std::string(129, 'x'), "RES:Radius-1 BAD LENGTH 'PRI-SECRET:'"},
        {"S P RES:Radius-1 SEC-SECRET:ab\x1e", "RES:Radius-1 BAD VALUE 'SEC-SECRET:'"},
        {"S P RES:Radius-1 SEC-SECRET:ab\x80", "RES:Radius-1 BAD VALUE 'SEC-SECRET:'"},
    };
    // 128 and 129 characters are both refused, as are 0x1E and 0x80, and the raw field stays as
    // stored.
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), Refused(c.report)) << c.report;
    EXPECT_EQ(Field(657, 18, 129), stored);

    // An empty value clears the whole 129-byte field to zeros, and nothing is shown after the
    // keyword.
    EXPECT_EQ(Command("S P RES:Radius-1 PRI-SECRET:"), kExecuted);
    EXPECT_EQ(Field(657, 18, 129), std::vector<uint8_t>(129, 0));
    EXPECT_NE(Params("RES:Radius-1").find("PRI-SECRET:\r\n"), std::string::npos);
}

TEST_F(AccessParams, Pop3DisplayValuesAndDomainReports)
{
    // A new server resource accepts the loopback and the private networks.
    EXPECT_EQ(Params("RES:Pop3-1"),
              Line("LOG:" + Col("NO", 11) + "ACT:" + Col("YES", 17) + "tcp-locport:" + Col("110", 8) +
                   "tcp-rwin:16384") +
                  Line("sesnum:" + Col("10", 8) + "DT:" + Col("300", 18) + "TOS:" + Col("0-N", 16) + "tcp-swin:16384") +
                  Line("MAX-IP-SES:2") + Line("DOMAIN:") + Line("wdir:C:\\APP\\MAIL\\") +
                  Line("MSG-LIFETIME:" + Col("2419200", 23) + "AUTH:ANY") +
                  Line("IPSRC:" + Col("127.000.000.001", 30) + "IPSRCLIST:PrivateIpAdd"));

    // DOMAIN refusals quote only the value, and the report for a too-long domain comes without the
    // resource name, unlike every other report here.
    const std::string before = Params("RES:Pop3-1");
    const struct {
        std::string line;
        std::string output;
    } cases[] = {
        {"S P RES:Pop3-1 MSG-LIFETIME:86399", Refused("RES:Pop3-1 INVALID VALUE 'MSG-LIFETIME:86399'")},
        {"S P RES:Pop3-1 MSG-LIFETIME:forever", Refused("RES:Pop3-1 BAD VALUE 'MSG-LIFETIME:forever'")},
        {"S P RES:Pop3-1 sesnum:0", Refused("RES:Pop3-1 INVALID VALUE 'sesnum:0'")},
        {"S P RES:Pop3-1 AUTH:APOP", Refused("RES:Pop3-1 BAD VALUE 'AUTH:APOP'")},
        {"S P RES:Pop3-1 IPSRCLIST:*", Refused("RES:Pop3-1 INVALID VALUE 'IPSRCLIST:*'")},
        {"S P RES:Pop3-1 IPSRC:0.0.0.0", Refused("RES:Pop3-1 INVALID VALUE 'IPSRC:0.0.0.0'")},
        {"S P RES:Pop3-1 wdir:C:\\", Refused("RES:Pop3-1 INVALID VALUE 'wdir:C:\\'")},
        {"S P RES:Pop3-1 DOMAIN:my_domain", Refused("RES:Pop3-1 BAD VALUE 'my_domain'")},
        {"S P RES:Pop3-1 DOMAIN:" + std::string(65, 'd'), "\r\n\r\nBAD LENGTH 'DOMAIN:" + std::string(65, 'd') + "'\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), c.output) << c.line;
    EXPECT_EQ(Params("RES:Pop3-1"), before);

    // Tokens before a refused DOMAIN stay applied, those after it are not looked at.
    EXPECT_EQ(Command("S P RES:Pop3-1 MAX-IP-SES:0 DOMAIN:a_b sesnum:7"), Refused("RES:Pop3-1 BAD VALUE 'a_b'"));
    // Field 11 (MAX-IP-SES) took the 0 given before the refused DOMAIN. Field 9 (sesnum) kept its
    // default 10 because sesnum:7 came after it.
    EXPECT_EQ(Field(656, 11, 1)[0], 0);
    EXPECT_EQ(Field(656, 9, 1)[0], 10);

    // The domain is stored lowercased, AUTH is shown in capitals, and the quoted working directory
    // keeps its space.
    EXPECT_EQ(Command("S P RES:Pop3-1 MSG-LIFETIME:NOMAX DOMAIN:Mail.Example.COM AUTH:protected "
                      "wdir:\"D:\\MY MAIL\\\" IPSRC:10.0.0.1 DT:65535 tcp-swin:2048000"),
              kExecuted);
    EXPECT_EQ(Params("RES:Pop3-1"),
              Line("LOG:" + Col("NO", 11) + "ACT:" + Col("YES", 17) + "tcp-locport:" + Col("110", 8) +
                   "tcp-rwin:16384") +
                  Line("sesnum:" + Col("10", 8) + "DT:" + Col("65535", 18) + "TOS:" + Col("0-N", 16) +
                       "tcp-swin:2048000") +
                  Line("MAX-IP-SES:0") + Line("DOMAIN:mail.example.com") + Line("wdir:D:\\MY MAIL\\") +
                  Line("MSG-LIFETIME:" + Col("NOMAX", 23) + "AUTH:PROTECTED") +
                  Line("IPSRC:" + Col("010.000.000.001", 30) + "IPSRCLIST:PrivateIpAdd"));
}

TEST_F(AccessParams, ProvClientServersPortsAndPaths)
{
    // The header lines come first. The fresh display then repeats SERVER, PORT and PATH for 1, 2
    // and 3, with an empty server, AUTO(443) and the default path.
    const std::string head = Line("LOG:" + Col("DS", 12) + "SRCADD:" + Col("OUT-IP", 28) + "TOS:" + Col("0-N", 9) +
                                  "PROT:SSL") +
                             Line("PROC-RTY-DELAY:" + Col("600", 11) + "CONN-RTY-DELAY:" + Col("60", 10) +
                                  "RESP-WAIT-TIME:60");
    std::string fresh = head;
    for (const char* n : {"1", "2", "3"})
        fresh += Line(std::string("SERVER") + n + ":") + Line(std::string("PORT") + n + ":AUTO(443)") +
                 Line(std::string("PATH") + n + ":/sys/provisioning/");
    EXPECT_EQ(Params("RES:ProvC-1"), fresh);

    // PROT is refused as read-only for SSL and for plain, while TLS is an invalid value. PORT1:0
    // breaks the rules, and auto1 does not parse.
    const struct {
        std::string line;
        const char* report;
    } cases[] = {
        {"S P RES:ProvC-1 PROT:SSL", "RES:ProvC-1 READ ONLY PARAMETER 'PROT:SSL'"},
        {"S P RES:ProvC-1 PROT:plain", "RES:ProvC-1 READ ONLY PARAMETER 'PROT:plain'"},
        {"S P RES:ProvC-1 PROT:TLS", "RES:ProvC-1 INVALID VALUE 'PROT:TLS'"},
        {"S P RES:ProvC-1 PORT1:0", "RES:ProvC-1 INVALID VALUE 'PORT1:0'"},
        {"S P RES:ProvC-1 PORT1:auto1", "RES:ProvC-1 BAD VALUE 'PORT1:auto1'"},
        {"S P RES:ProvC-1 SERVER1:a_b", "RES:ProvC-1 BAD VALUE 'SERVER1:a_b'"},
        {"S P RES:ProvC-1 SERVER1:0.0.0.0", "RES:ProvC-1 INVALID VALUE 'SERVER1:0.0.0.0'"},
        {"S P RES:ProvC-1 PROC-RTY-DELAY:0", "RES:ProvC-1 INVALID VALUE 'PROC-RTY-DELAY:0'"},
        {"S P RES:ProvC-1 SRCADD:224.0.0.1", "RES:ProvC-1 INVALID VALUE 'SRCADD:224.0.0.1'"},
        {"S P RES:ProvC-1 PATH1:no-slash", "RES:ProvC-1 BAD VALUE 'PATH1:no-slash'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), Refused(c.report)) << c.line;
    const std::string longName(65, 'h');
    EXPECT_EQ(Command("S P RES:ProvC-1 SERVER2:" + longName),
              Refused("RES:ProvC-1 BAD LENGTH 'SERVER2:" + longName + "'"));
    EXPECT_EQ(Params("RES:ProvC-1"), fresh);

    // 1 + 126 + 1 = 128 characters. The display shows the first 66 on the PATH3 line and the other
    // 62 on a continuation line indented six more spaces.
    const std::string longPath = "/" + std::string(126, 'p') + "/";
    EXPECT_EQ(Command("S P RES:ProvC-1 SERVER1:Prov.Example.COM PORT2:8080 PORT3:AUTO SERVER2:10.0.0.2 "
                      "PATH2:\"/sys/my path/\" PATH3:" + longPath + " SRCADD:R-ID PROC-RTY-DELAY:3600"),
              kExecuted);
    // SRCADD:R-ID makes the source column show the router id text, as the Radius display does.
    const std::string rid = RouterId();
    ASSERT_FALSE(rid.empty());
    // A port given as a number shows plainly (8080), AUTO shows AUTO(443), an address server is
    // zero-padded, and SERVER3, never set, stays empty.
    EXPECT_EQ(Params("RES:ProvC-1"),
              Line("LOG:" + Col("DS", 12) + "SRCADD:" + Col(rid, 28) + "TOS:" + Col("0-N", 9) + "PROT:SSL") +
                  Line("PROC-RTY-DELAY:" + Col("3600", 11) + "CONN-RTY-DELAY:" + Col("60", 10) +
                       "RESP-WAIT-TIME:60") +
                  Line("SERVER1:prov.example.com") + Line("PORT1:AUTO(443)") + Line("PATH1:/sys/provisioning/") +
                  Line("SERVER2:010.000.000.002") + Line("PORT2:8080") + Line("PATH2:/sys/my path/") +
                  Line("SERVER3:") + Line("PORT3:AUTO(443)") +
                  Line("PATH3:" + longPath.substr(0, 66)) + Line(std::string(6, ' ') + longPath.substr(66)));
}

TEST_F(AccessParams, ProvServerDisplayAndRefusals)
{
    EXPECT_EQ(Params("RES:ProvS-1"), Line("LOG:" + Col("DS", 21) + "ACT:YES") + Line("WDIR:C:\\APP\\PROVISIONING\\") +
                                         Line("IPSRC:" + Col("*", 19) + "IPSRCLIST:#"));
    EXPECT_EQ(Command("S P RES:ProvS-1 IPSRCLIST:*"), Refused("RES:ProvS-1 INVALID VALUE 'IPSRCLIST:*'"));
    EXPECT_EQ(Command("S P RES:ProvS-1 WDIR:C:\\"), Refused("RES:ProvS-1 INVALID VALUE 'WDIR:C:\\'"));
    EXPECT_EQ(Command("S P RES:ProvS-1 IPSRC:127.0.0.2"), Refused("RES:ProvS-1 INVALID VALUE 'IPSRC:127.0.0.2'"));
    // Four settings in one command are applied together, and LOG:NO changes the DS shown by
    // default.
    EXPECT_EQ(Command("S P RES:ProvS-1 ACT:NO WDIR:\"F:\\PROV FILES\\\" IPSRC:127.0.0.1 LOG:NO"), kExecuted);
    EXPECT_EQ(Params("RES:ProvS-1"), Line("LOG:" + Col("NO", 21) + "ACT:NO") + Line("WDIR:F:\\PROV FILES\\") +
                                         Line("IPSRC:" + Col("127.000.000.001", 19) + "IPSRCLIST:#"));
}

}  // namespace
