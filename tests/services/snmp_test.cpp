// The Snmp and Sntp resources: record defaults, value checks with the trap
// destination rule, and S P / D P through a session on the factory
// configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "common/settings.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/snmp/snmp_blocks.h"
#include "services/srv_params.h"

namespace {

// Resource type of the Snmp record: SetDefaults writes it into head.resType, and ResAdd and
// ResGetPortIndex take it to find the record.
constexpr uint16_t kSnmp = 546;
// Resource type of the Sntp record; it is also fed to Snmp parameter 2 below, where the block
// refuses it with CFG_INVALID_VALUE.
constexpr uint16_t kSntp = 547;
// Login level given to CliDriver; at this level D P shows COMMUNITY in clear text.
constexpr uint8_t kSuper = 4;
// Lower login level; at this level D P shows COMMUNITY as eight asterisks.
constexpr uint8_t kAdmin = 2;
// Field id passed to ListGetParam to read how many references a list holds, which a TRAPDEST list
// name takes and gives back.
constexpr uint16_t kListRefCountField = 3;

// One SetParam call on record 0: parameter id, value, byte width passed as the length, and the
// result the block must return.
struct Case {
    uint16_t id;
    uint32_t value;
    uint8_t width;
    CfgError expected;
};

// Runs the cases in order on one block, so a value accepted by an early case stays in the record
// while later cases run; value and length are copied into locals because SetParam takes them by
// pointer.
template <class Block>
void ExpectChecks(Block& b, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        uint32_t value = c.value;
        uint32_t length = c.width;
        // The message carries the id and the value so a failing case can be found in the list.
        EXPECT_EQ(b.SetParam(0, c.id, &value, &length), c.expected) << c.id << " " << c.value;
    }
}

// Both tables end at the first row with a null keyword, so the counts cover every row; the checks
// that follow then address single rows by index.
TEST(SnmpSntpRows, TablesInTheirOrder) {
    size_t snmp = 0;
    while (CliSnmpParamTable[snmp].keyword) ++snmp;
    size_t sntp = 0;
    while (CliSntpParamTable[sntp].keyword) ++sntp;
    ASSERT_EQ(snmp, 12u);
    ASSERT_EQ(sntp, 19u);
    EXPECT_STREQ(CliSnmpParamTable[10].keyword, "TRAPDEST:");
    // Row 10 maps TRAPDEST: to record parameter 13, the id that the command tests below read back
    // through Param.
    EXPECT_EQ(+CliSnmpParamTable[10].paramId, 13);
    EXPECT_STREQ(CliSnmpParamTable[3].help, "SNMP local UDP port for incoming requests [161]        <Read Only>");
    EXPECT_STREQ(CliSntpParamTable[4].keyword, "udp-remport:");
    EXPECT_STREQ(CliSntpParamTable[14].help, "Server -------------------------------------------------------------");
    // A separator row such as the Server line still carries an owner value, here 157.
    EXPECT_EQ(+CliSntpParamTable[14].owner, 157);
    EXPECT_STREQ(CliSntpParamTable[18].keyword, "IPSRCLIST:");
    // Every Sntp row has paramId 0, unlike the Snmp row checked above, which carries 13.
    for (size_t i = 0; i < sntp; ++i) EXPECT_EQ(+CliSntpParamTable[i].paramId, 0) << i;
}

TEST(SnmpBlock, DefaultsAndValueRules) {
    CConfBlockSNMP b;
    // SetDefaults accepts only index 0; index 1 comes back as CFG_INVALID_INDEX.
    ASSERT_EQ(b.SetDefaults(0), CFG_SUCCESS);
    EXPECT_EQ(b.SetDefaults(1), CFG_INVALID_INDEX);
    const CPortRecordSNMP& r = b.Rec0();
    EXPECT_EQ(+r.head.resType, kSnmp);
    EXPECT_EQ(+r.p7, 1);
    EXPECT_EQ(+r.p8, 161);
    EXPECT_EQ(+r.p9, 5);
    EXPECT_EQ(+r.p17, 10);
    // p10 holds the community as a NUL-terminated string, filled by the defaults from
    // kSettingsSnmpCommunity.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.p10)), kSettingsSnmpCommunity);
    EXPECT_STREQ(kSettingsSnmpCommunity, "vortak");
    // Worked cases: parameter 8 takes 161 but not 162; parameters 7, 11 and 5 refuse 2 as
    // CFG_INVALID_VALUE, while range limits give CFG_OUT_OF_RANGE, as when 13 refuses 0xE0000001,
    // whose first octet is 224; 18 takes 0xFFFFFFFF but not 0xF0000000.
    ExpectChecks(b, {{8, 162, 2, CFG_OUT_OF_RANGE}, {8, 161, 2, CFG_SUCCESS}, {9, 16, 1, CFG_OUT_OF_RANGE},
                     {7, 2, 1, CFG_INVALID_VALUE}, {11, 2, 1, CFG_INVALID_VALUE}, {5, 2, 1, CFG_INVALID_VALUE},
                     {13, 0xE0000001, 4, CFG_OUT_OF_RANGE}, {14, 0x7F000002, 4, CFG_OUT_OF_RANGE},
                     {15, 251, 1, CFG_OUT_OF_RANGE}, {16, 251, 1, CFG_OUT_OF_RANGE}, {17, 0, 1, CFG_SUCCESS},
                     {18, 0xFFFFFFFF, 4, CFG_SUCCESS}, {18, 0xF0000000, 4, CFG_OUT_OF_RANGE},
                     {4, 0, 2, CFG_OUT_OF_RANGE}, {2, 547, 2, CFG_INVALID_VALUE}});
    // The buffer is 33 bytes long and its full size is passed as the length; the embedded space is
    // what makes the value invalid.
    uint8_t community[33] = {};
    std::memcpy(community, "pub lic", 7);
    uint32_t length = sizeof community;
    EXPECT_EQ(b.SetParam(0, 10, community, &length), CFG_INVALID_VALUE);
    // A refused SetParam leaves the earlier community in place.
    EXPECT_STREQ(reinterpret_cast<const char*>(b.Rec0().p10), "vortak");
}

TEST(SntpBlock, DefaultsAndValueRules) {
    CConfBlockSNTP b;
    ASSERT_EQ(b.SetDefaults(0), CFG_SUCCESS);
    const CPortRecordSNTP& r = b.Rec0();
    EXPECT_EQ(+r.head.resType, kSntp);
    EXPECT_EQ(+r.p7, 123);
    EXPECT_EQ(+r.p14, 60);
    EXPECT_EQ(+r.p15, 3);
    EXPECT_EQ(+r.p18, 0xFFFFFFFFu);
    // The default host addresses are nonzero and their first octet stays below 224, the same bound
    // under which parameter 20 refuses 0xE0000001 below.
    for (uint32_t host : {r.p13, r.p20, r.p21, r.p22}) {
        EXPECT_NE(host, 0u);
        EXPECT_LT(host >> 24, 224u);
    }
    // Parameter 20 accepts 0, the value that a later test reads back after HOST-2:#.
    ExpectChecks(b, {{7, 0, 2, CFG_OUT_OF_RANGE}, {8, 2, 1, CFG_INVALID_VALUE}, {12, 2, 1, CFG_INVALID_VALUE},
                     {14, 0, 2, CFG_OUT_OF_RANGE}, {15, 0, 1, CFG_SUCCESS}, {16, 0, 2, CFG_OUT_OF_RANGE},
                     {20, 0xE0000001, 4, CFG_OUT_OF_RANGE}, {20, 0, 4, CFG_SUCCESS},
                     {21, 0x0A000001, 4, CFG_SUCCESS}, {22, 0x0A000001, 4, CFG_SUCCESS}, {11, 255, 1, CFG_OUT_OF_RANGE},
                     {9, 0, 1, CFG_OUT_OF_RANGE}});
}

// Adds Snmp instance 1 to the factory configuration before each test; Sntp-1 is used just as the
// factory configuration provides it.
class SnmpSntpCommands : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        // Returns early when the base setup skipped or failed, so ResAdd never runs without a
        // store.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_EQ(ResAdd(kSnmp, 1, 0), CFG_SUCCESS);
    }
    // Each call builds a new CliDriver at the given level and joins the output of every pass, so
    // only the store carries state from one command to the next.
    std::string Command(const std::string& line, uint8_t level = kSuper) {
        CliDriver d(level);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
    // Cuts the D P reply after the line holding DESCR:, leaving only the parameter lines; a reply
    // without DESCR:, such as an error report, is returned whole.
    std::string Params(const std::string& resource, uint8_t level = kSuper) {
        const std::string all = Command("D P " + resource, level);
        const size_t descr = all.find("DESCR:");
        return descr == std::string::npos ? all : all.substr(all.find("\r\n", descr) + 2);
    }
    // Reads one parameter of instance 1 straight from its port record, bypassing the CLI; width is
    // the byte length handed to PortGetParam.
    static uint32_t Param(uint16_t type, uint16_t id, uint32_t width) {
        uint16_t port = 0;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        uint32_t value = 0;
        EXPECT_EQ(PortGetParam(port, id, &value, &width), CFG_SUCCESS);
        return value;
    }
    // Returns 0xFFFF when ListGetParam fails, so a missing list can never pass a check for 0 or 1
    // references.
    static uint32_t References(const char* list) {
        uint16_t count = 0;
        uint32_t length = sizeof count;
        if (ListGetParam(list, kListRefCountField, &count, &length) != 0) return 0xFFFF;
        return count;
    }
};

// The exact reply to an S P command that was accepted.
constexpr char kExecuted[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

TEST_F(SnmpSntpCommands, SnmpDisplayAndCommunityMask) {
    // Each section header is the name followed by 64 dashes.
    const std::string agent = "       - Agent " + std::string(64, '-') + "\r\n";
    const std::string traps = "       - Traps " + std::string(64, '-') + "\r\n";
    EXPECT_EQ(Params("RES:Snmp-1"), "       LOG:NO        ACT:YES\r\n" + agent +
                                        "       udp-locport:161    \r\n"
                                        "       COMMUNITY:vortak\r\n"
                                        "       IPSRC:127.000.000.001          IPSRCLIST:PrivateIpAdd\r\n" + traps +
                                        "       TRAP:NO       AUTHTRAP:NO      TRAPREP:10\r\n"
                                        "       TRAPDEST:#                     TRAPSRC:R-ID (192.168.001.001)\r\n");
    // At the lower level the community is masked as eight asterisks, both for the six-letter
    // default and after the one-letter value set next, so the mask does not show the length.
    EXPECT_NE(Params("RES:Snmp-1", kAdmin).find("       COMMUNITY:********\r\n"), std::string::npos);
    EXPECT_EQ(Command("S P RES:Snmp-1 COMMUNITY:x"), kExecuted);
    EXPECT_NE(Params("RES:Snmp-1", kAdmin).find("       COMMUNITY:********\r\n"), std::string::npos);
    EXPECT_NE(Params("RES:Snmp-1").find("       COMMUNITY:x\r\n"), std::string::npos);
}

TEST_F(SnmpSntpCommands, SnmpRefusals) {
    // Snapshot taken before the refusals, compared after them to prove that none of them changed
    // the record.
    const std::string before = Params("RES:Snmp-1");
    const struct {
        std::string line;
        std::string report;
    } cases[] = {
        {"S P RES:Snmp-1 udp-locport:162", "RES:Snmp-1 READ ONLY PARAMETER 'udp-locport:162'"},
        {"S P RES:Snmp-1 udp-locport:161", "RES:Snmp-1 READ ONLY PARAMETER 'udp-locport:161'"},
        {"S P RES:Snmp-1 COMMUNITY:" + std::string(33, 'c'), "RES:Snmp-1 BAD LENGTH 'COMMUNITY:'"},
        {"S P RES:Snmp-1 COMMUNITY:a\x01" "b", "RES:Snmp-1 BAD VALUE 'COMMUNITY:'"},
        {"S P RES:Snmp-1 TRAPREP:0", "RES:Snmp-1 INVALID VALUE 'TRAPREP:0'"},
        {"S P RES:Snmp-1 TRAPREP:often", "RES:Snmp-1 BAD VALUE 'TRAPREP:often'"},
        {"S P RES:Snmp-1 TRAPDEST:" + std::string(17, 'n'), "RES:Snmp-1 BAD LENGTH 'TRAPDEST:" + std::string(17, 'n') + "'"},
        {"S P RES:Snmp-1 TRAPDEST:224.0.0.1", "RES:Snmp-1 INVALID VALUE 'TRAPDEST:224.0.0.1'"},
        {"S P RES:Snmp-1 TRAPSRC:x", "RES:Snmp-1 BAD VALUE 'TRAPSRC:x'"},
    };
    // A refusal report comes after two CRLF pairs and ends with one, unlike the full kExecuted
    // text.
    for (const auto& c : cases) EXPECT_EQ(Command(c.line), "\r\n\r\n" + c.report + "\r\n") << c.line;
    EXPECT_EQ(Params("RES:Snmp-1"), before);
    // TRAPREP:NO is accepted here while TRAPREP:0 was refused above; the quotes let DESCR carry a
    // space.
    EXPECT_EQ(Command("S P RES:Snmp-1 DESCR:\"agent one\" TRAPREP:NO TRAP:YES"), kExecuted);
    EXPECT_NE(Params("RES:Snmp-1").find("TRAP:YES      AUTHTRAP:NO      TRAPREP:NO\r\n"), std::string::npos);
    EXPECT_EQ(Param(kSnmp, 6, 1), 0u);
}

TEST_F(SnmpSntpCommands, TrapDestinationIsAnAddressOrAList) {
    // Lists of three kinds are created, and only the IP and IR lists are accepted as TRAPDEST
    // later.
    for (const char* line : {"LIST CREATE traps IP", "LIST CREATE ranges IR", "LIST CREATE texts TXT"})
        ASSERT_NE(Command(line).find("COMMAND EXECUTED"), std::string::npos) << line;
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:10.1.1.1"), kExecuted);
    EXPECT_NE(Params("RES:Snmp-1").find("TRAPDEST:010.001.001.001       TRAPSRC:"), std::string::npos);

    // A refused list changes nothing: the address stays.
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:missing"), "\r\n\r\nRES:Snmp-1 LIST NOT PRESENT \r\n");
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:texts"), "\r\n\r\nRES:Snmp-1 INVALID LIST TYPE\r\n");
    EXPECT_EQ(Param(kSnmp, 13, 4), 0x0A010101u);
    EXPECT_EQ(References("texts"), 0u);

    // Naming a list stores 0 in parameter 13 and takes one reference; switching to another list
    // moves that reference, an address gives it back, and # clears both.
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:traps"), kExecuted);
    EXPECT_EQ(Param(kSnmp, 13, 4), 0u);
    EXPECT_EQ(References("traps"), 1u);
    EXPECT_NE(Params("RES:Snmp-1").find("TRAPDEST:traps                 TRAPSRC:"), std::string::npos);
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:ranges"), kExecuted);
    EXPECT_EQ(References("traps"), 0u);
    EXPECT_EQ(References("ranges"), 1u);
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:10.2.2.2"), kExecuted);
    EXPECT_EQ(References("ranges"), 0u);
    EXPECT_EQ(Param(kSnmp, 16, 1), 0u);
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:traps"), kExecuted);
    EXPECT_EQ(Command("S P RES:Snmp-1 TRAPDEST:#"), kExecuted);
    EXPECT_EQ(References("traps"), 0u);
    EXPECT_EQ(Param(kSnmp, 13, 4), 0u);
    EXPECT_NE(Params("RES:Snmp-1").find("TRAPDEST:#                     TRAPSRC:"), std::string::npos);
}

TEST_F(SnmpSntpCommands, SntpRowsByPosition) {
    const std::string before = Params("RES:Sntp-1");
    // 15 is the length of the LOG:NO line with its CRLF, and 81 is 7 spaces plus "- Client " (9)
    // plus 63 dashes plus CRLF (2).
    EXPECT_EQ(before.substr(0, 15 + 81), "       LOG:NO\r\n       - Client " + std::string(63, '-') + "\r\n");
    EXPECT_NE(before.find("       CLI-ACT:YES                    udp-remport:123\r\n"), std::string::npos) << before;
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"S P RES:Sntp-1 HOST-2:224.0.0.1", "RES:Sntp-1 INVALID VALUE 'HOST-2:224.0.0.1'"},
        {"S P RES:Sntp-1 HOST-1:time", "RES:Sntp-1 BAD VALUE 'HOST-1:time'"},
        {"S P RES:Sntp-1 udp-remport:123", "RES:Sntp-1 READ ONLY PARAMETER 'udp-remport:123'"},
        {"S P RES:Sntp-1 POLLP:0", "RES:Sntp-1 INVALID VALUE 'POLLP:0'"},
        {"S P RES:Sntp-1 ----------", "RES:Sntp-1 UNKNOWN PARAMETER '----------'"},
        {"S P RES:Sntp-1 IPSRCLIST:*", "RES:Sntp-1 INVALID VALUE 'IPSRCLIST:*'"},
    };
    // The '----------' case shows that the text of a separator row is not a keyword S P accepts.
    for (const auto& c : cases) EXPECT_EQ(Command(c.line), std::string("\r\n\r\n") + c.report + "\r\n") << c.line;
    // None of the refusals above changed the displayed parameters.
    EXPECT_EQ(Params("RES:Sntp-1"), before);

    // One command sets both the client and the server parameters; HOST-2:# takes the place of an
    // address.
    EXPECT_EQ(Command("S P RES:Sntp-1 HOST-1:10.0.0.5 HOST-2:# HOST-3:10.0.0.5 HOST-4:10.0.0.5 NRTY:0 POLLP:5 "
                      "TBW:7 TBD:9 CLI-ACT:NO SRV-ACT:NO udp-locport:1123 IPSRC:10.9.9.9 SRCADD:10.0.0.1 LOG:S "
                      "DESCR:clock"),
              kExecuted);
    const std::string d(63, '-');
    EXPECT_EQ(Params("RES:Sntp-1"), "       LOG:S\r\n"
                                    "       - Client " + d + "\r\n"
                                    "       CLI-ACT:NO                     udp-remport:123\r\n"
                                    "       HOST-1:010.000.000.005         HOST-2:#                       \r\n"
                                    "       HOST-3:010.000.000.005         HOST-4:010.000.000.005\r\n"
                                    "       SRCADD:010.000.000.001\r\n"
                                    "       POLLP:5         NRTY:0         TBW:7         TBD:9         \r\n"
                                    "       - Server " + d + "\r\n"
                                    "       SRV-ACT:NO                     udp-locport:1123\r\n"
                                    "       IPSRC:010.009.009.009          IPSRCLIST:PrivateIpAdd\r\n");
    // After HOST-2:# the test reads record parameter 20 back as 0.
    EXPECT_EQ(Param(kSntp, 20, 4), 0u);
}

}  // namespace
