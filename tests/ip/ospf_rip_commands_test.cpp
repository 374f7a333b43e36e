// The OSPF and RIP table commands run through a session on the factory
// configuration with the Ospf and Rip resources added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cli/session_driver.h"
#include "confdb/resources/resource_list.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Privilege levels given to the session. Below the super level, virtual-link passwords are printed
// masked.
constexpr uint8_t kSuperLevel = 4;
constexpr uint8_t kAdminLevel = 3;

class OspfRipCommands : public IpStore {
protected:
    // Each test starts from IpStore's configuration and adds the resources of type 650 and 645,
    // instance 1, when they are missing.
    void SetUp() override {
        IpStore::SetUp();
        for (uint16_t type : {uint16_t{650}, uint16_t{645}})
            if (!ResExists(type, 1)) {
                ASSERT_EQ(ResAdd(type, 1, 0), CFG_SUCCESS);
            }
    }
    // Runs one command line in a new driver and joins the output of every pass. Paged listings
    // come back whole, and the session holds no state from the previous command. Table contents
    // still carry over between calls.
    static std::string Run(const std::string& line, uint8_t level = kSuperLevel) {
        CliDriver d(level);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
    // Runs the cases in order, so each command sees the tables the earlier ones left. A case
    // passes when its text appears anywhere in the output, and a failure prints the full output.
    static void Expect(const std::vector<std::pair<std::string, std::string>>& cases) {
        for (const auto& [line, part] : cases) {
            const std::string text = Run(line);
            EXPECT_NE(text.find(part), std::string::npos) << line << " gave:\n" << text;
        }
    }
};

constexpr char kExecuted[] = "COMMAND EXECUTED";

TEST_F(OspfRipCommands, AreaAddListsAndRollsBackARefusedValue) {
    EXPECT_NE(Run("A OSPF AREA:0.0.0.0 STUB:YES DEFCOST:10").find(kExecuted), std::string::npos);
    // The listing is framed by 56-dash rulers. Ids print with each octet zero-padded to three
    // digits.
    const std::string dashes(56, '-');
    const std::string list = Run("D OSPF AREA");
    EXPECT_NE(list.find(dashes + "\r\nAREA:               AUTTYPE:   STUB:    DEFCOST:\r\n" + dashes + "\r\n"
                        "000.000.000.000     NO         YES            10\r\n" + dashes + "\r\n"),
              std::string::npos)
        << list;
    Expect({{"A OSPF AREA:1.1.1.1 STUB:MAYBE", "BAD VALUE 'STUB:MAYBE'"},
            {"D OSPF AREA:1.1.1.1", "OSPF AREA NOT PRESENT"},
            {"A OSPF AREA:", "BAD PARAMETER 'AREA:'"},
            {"A OSPF AREA:0.0.0.0", "ALREADY EXISTS"},
            {"S OSPF AREA:0.0.0.0", "PARAMETER EXPECTED"},
            {"S OSPF AREA:0.0.0.0 AUTTYPE:CRYPTO", kExecuted},
            {"S OSPF AREA:0.0.0.0 XYZ:1", "UNKNOWN PARAMETER 'XYZ:1'"},
            {"A OSPF HOST:10.1.1.1", "PARAMETER 'AREA:' EXPECTED"},
            {"A OSPF HOST:10.1.1.1 AREA:9.9.9.9", "NOT PRESENT"},
            {"A OSPF HOST:10.1.1.1 AREA:0.0.0.0 AREA:0.0.0.0", "BAD PARAMETER 'AREA:0.0.0.0'"},
            {"A OSPF HOST:10.1.1.1 AREA:0.0.0.0 COST:7", kExecuted},
            {"S OSPF HOST:10.1.1.1 COST:0", "INVALID VALUE 'COST:0'"},
            {"D OSPF HOST", "010.001.001.001  000.000.000.000      7\r\n"},
            {"A OSPF RANGE:10.1.0.0 AREA:0.0.0.0", "BAD VALUE 'RANGE:10.1.0.0'"},
            {"A OSPF RANGE:10.1.0.0/16 AREA:0.0.0.0", kExecuted},
            {"C OSPF AREA:0.0.0.0 X", "UNEXPECTED PARAMETER 'X'"}});
    const std::string areas = Run("D OSPF AREA");
    EXPECT_EQ(areas.find("001.001.001.001"), std::string::npos) << areas;
}

TEST_F(OspfRipCommands, RangesGroupByArea) {
    Expect({{"A OSPF AREA:0.0.0.1", kExecuted}, {"A OSPF AREA:0.0.0.2", kExecuted},
            {"A OSPF RANGE:10.1.0.0/16 AREA:0.0.0.1", kExecuted}, {"A OSPF RANGE:10.2.0.0/16 AREA:0.0.0.1 ADV:NO", kExecuted},
            {"A OSPF RANGE:10.3.0.0/16 AREA:0.0.0.2", kExecuted}});
    // The area is printed once per group. Further ranges of the same area start with 20 blanks,
    // and ADV:NO is padded to "NO " to fill the column.
    const std::string d(57, '-');
    const std::string list = Run("D OSPF RANGE");
    EXPECT_NE(list.find(d + "\r\nAREA:               RANGE:                ADV:\r\n" + d + "\r\n"
                        "000.000.000.001     010.001.000.000/16    YES\r\n"
                        "                    010.002.000.000/16    NO \r\n" + d + "\r\n"
                        "000.000.000.002     010.003.000.000/16    YES\r\n" + d + "\r\n"),
              std::string::npos)
        << list;
}

TEST_F(OspfRipCommands, VirtualLinksNeighboursAndExternals) {
    // Externals list the /8 ahead of the default route. The default route was added without
    // METRIC:, so it shows "*" and type 1. Changing the action to IGNORE keeps metric 5 and type
    // 2. The refused DEAD:0 add leaves the link table empty. The backbone cannot be cleared while
    // a link exists.
    Expect({{"A OSPF VL REM-RID:2.2.2.2 AREA:0.0.0.1",
             "OSPF BACKBONE AREA (0.0.0.0) NOT PRESENT. OSPF VIRTUAL LINK CANNOT BE ADDED"},
            {"A OSPF EXTERNAL:10.0.0.0/8 PROT:RIP", "PARAMETER 'ACTION:' EXPECTED"},
            {"A OSPF EXTERNAL:10.0.0.0/8 PROT:OSPF ACTION:ACCEPT", "BAD VALUE 'PROT:OSPF'"},
            {"A OSPF EXTERNAL:10.0.0.0 PROT:RIP ACTION:ACCEPT", "BAD VALUE 'EXTERNAL:10.0.0.0'"},
            {"A OSPF EXTERNAL:10.0.0.0/8 PROT:RIP ACTION:ACCEPT METRIC:65535", "INVALID VALUE 'METRIC:65535'"},
            {"D OSPF EXTERNAL", "*** NO OSPF EXTERNAL ROUTEs DEFINED ***"},
            {"A OSPF EXTERNAL:0.0.0.0/0 PROT:ANY ACTION:IGNORE", kExecuted},
            {"A OSPF EXTERNAL:0.0.0.0/0 PROT:RIP ACTION:IGNORE", "CONFLICTING VALUE"},
            {"A OSPF EXTERNAL:10.0.0.0/8 PROT:STATIC ACTION:ACCEPT METRIC:5 TYPE:2", kExecuted},
            {"S OSPF EXTERNAL:10.0.0.0/8 PROT:STATIC ACTION:IGNORE", kExecuted},
            {"D OSPF EXTERNAL", "010.000.000.000/08   STATIC  IGNORE          5      2\r\n"
                                "000.000.000.000/00   ANY     IGNORE          *      1\r\n"},
            {"A OSPF AREA:0.0.0.0", kExecuted}, {"A OSPF AREA:0.0.0.1", kExecuted},
            {"A OSPF VL REM-RID:2.2.2.2 AREA:0.0.0.1 DEAD:0", "INVALID VALUE 'DEAD:0'"},
            {"D OSPF VL", "*** NO OSPF VIRTUAL LINKs DEFINED ***"},
            {"A OSPF VL REM-RID:2.2.2.2 AREA:0.0.0.1 PWD:abcdefghi", "BAD LENGTH 'PWD:'"},
            {"A OSPF VL REM-RID:2.2.2.2 AREA:0.0.0.1 PWD:secret", kExecuted},
            {"C OSPF AREA:0.0.0.0", "OSPF VIRTUAL LINKs TABLE IS NOT EMPTY"},
            {"D OSPF VL", "002.002.002.002  000.000.000.001     10     5      1    60  secret            0\r\n"},
            {"A OSPF NEIGH:10.0.0.2", kExecuted}, {"A OSPF NEIGH:10.0.0.3 IP:5 PRIO:2", kExecuted},
            {"S OSPF NEIGH:10.0.0.2 IP:X", "BAD VALUE 'IP:X'"},
            {"D OSPF NEIGH IP:1000", "INVALID VALUE 'IP:1000'"},
            {"D OSPF NEIGH IP:7", "*** NO OSPF NEIGHBOURs DEFINED ***"}});
    // The IP: filter lists only neighbours whose IP value matches. IP:NONE picks the neighbour
    // added without one.
    const std::string five = Run("D OSPF NEIGH IP:5");
    EXPECT_NE(five.find("010.000.000.003     5       2      10        0\r\n"), std::string::npos) << five;
    EXPECT_EQ(five.find("010.000.000.002"), std::string::npos) << five;
    const std::string none = Run("D OSPF NEIGH IP:NONE");
    EXPECT_NE(none.find("010.000.000.002  NONE       0      10        0\r\n"), std::string::npos) << none;
    // Below SUPER the password is a run of '*'.
    const std::string masked = Run("D OSPF VL", kAdminLevel);
    EXPECT_NE(masked.find("  ********          0\r\n"), std::string::npos) << masked;
    EXPECT_EQ(masked.find("secret"), std::string::npos) << masked;
}

TEST_F(OspfRipCommands, RipExternalRoutes) {
    // METRIC:0 and METRIC:20 are refused with different messages. A clear on the empty table
    // reports the empty table first. The STATIC /8 conflicts with the ANY /8 already present, and
    // METRIC:* stores no metric.
    Expect({{"A RIP EXTERNAL:10.0.0.0/8 PROT:LOCAL ACTION:ACCEPT METRIC:0", "INVALID VALUE 'METRIC:0'"},
            {"A RIP EXTERNAL:10.0.0.0/8 PROT:LOCAL ACTION:ACCEPT METRIC:20", "BAD VALUE 'METRIC:20'"},
            {"C RIP EXTERNAL:10.0.0.0/8 PROT:LOCAL", "RIP EXTERNAL ROUTEs TABLE IS EMPTY"},
            {"A RIP EXTERNAL: PROT:ANY", "BAD VALUE 'EXTERNAL:'"},
            {"D RIP EXTERNAL: PROT:ANY", "BAD PARAMETER 'EXTERNAL:'"},
            {"A RIP EXTERNAL:10.0.0.0 PROT:ANY ACTION:ACCEPT", "BAD VALUE 'EXTERNAL:10.0.0.0'"},
            {"A RIP EXTERNAL:10.0.0.0/8 PROT:ANY ACTION:ACCEPT", kExecuted},
            {"A RIP EXTERNAL:10.1.0.0/16 PROT:OSPF ACTION:IGNORE ACTION:ACCEPT", "BAD PARAMETER 'ACTION:ACCEPT'"},
            {"A RIP EXTERNAL:10.1.0.0/16 PROT:OSPF ACTION:IGNORE METRIC:*", kExecuted},
            {"A RIP EXTERNAL:10.0.0.0/8 PROT:STATIC ACTION:ACCEPT", "CONFLICTING VALUE"},
            {"C RIP EXTERNAL:10.0.0.0/8 PROT:STATIC", "RIP EXTERNAL ROUTE NOT PRESENT"},
            {"S RIP EXTERNAL:10.0.0.0/8 PROT:ANY METRIC:16", kExecuted}});
    // The /16 lists before the /8, and its unset metric prints as "*".
    const std::string d(46, '-');
    const std::string list = Run("D RIP EXTERNAL");
    EXPECT_NE(list.find(d + "\r\nEXTERNAL:            PROT:   ACTION:   METRIC:\r\n" + d + "\r\n"
                        "010.001.000.000/16   OSPF    IGNORE          *\r\n"
                        "010.000.000.000/08   ANY     ACCEPT         16\r\n" + d + "\r\n"),
              std::string::npos)
        << list;
}

TEST_F(OspfRipCommands, ResultLinesNameTheRoutingProcessWithItsNumber) {
    // Errors from a resource set command start with the resource name and number, e.g.
    // "RES:Rip-1".
    Expect({{"S P RES:Rip-1 PWD:abcdefghijklmnopq", "RES:Rip-1 BAD LENGTH 'PWD:'"},
            {"S P RES:Ospf-1 LOCAL:YES", "RES:Ospf-1 UNKNOWN PARAMETER 'LOCAL:YES'"}});
}

// The help texts of the OSPF and RIP table commands, all their pages.
std::string HelpText(CliResult (CCliSession::*help)(uint32_t)) {
    // Calls the help method directly with the current token count. It then keeps feeding empty
    // input while more output is pending, for at most 100 passes, so a help that never finishes
    // still fails the DONE check.
    CliDriver d(kSuperLevel);
    d.Load("");
    CliResult r = (d.session.*help)(d.session.tokenCount);
    std::string all = d.Output();
    for (int pass = 0; r == CLI_RESULT_MORE_OUTPUT && pass < 100; ++pass) {
        const CliPass p = d.Run("");
        r = p.result;
        all += p.output;
    }
    EXPECT_EQ(r, CLI_RESULT_DONE);
    return all;
}

// Right-pads with spaces to the given width. For example, Pad("PROT:", 11) adds six blanks.
std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

// "?" in a set command shows the set help, not the one of the display of all
// rows: its first line is the set syntax.
TEST_F(OspfRipCommands, SetCommandsShowTheSetHelp) {
    const std::string area = "S OSPF AREA:val par:val [par:val]  Set OSPF area's parameters";
    const std::string range = "S OSPF RANGE:x.x.x.x/yy AREA:val par:val [par:val]  Set OSPF range's parameters";
    const std::string external =
        Pad("S OSPF EXTERNAL:x.x.x.x/yy PROT:val par:val [par:val]", 55) + "Set OSPF external route";
    const std::pair<const char*, std::string> cases[] = {
        {"S OSPF AREA: ?", area},
        {"S OSPF HOST: ?", "S OSPF HOST:val par:val [par:val]  Set OSPF host's parameters"},
        {"S OSPF NEIGH: ?", "S OSPF NEIGH:val par:val [par:val]  Set OSPF neighbor's parameters"},
        {"S OSPF RANGE: ?", range},
        {"S OSPF RANGE:1.1.1.0/24 ?", range},
        {"S OSPF VL REM-RID: ?", "S OSPF VL REM-RID:val AREA:val"},
        {"S OSPF EXTERNAL: ?", external},
        {"S RIP EXTERNAL: ?", Pad("S RIP EXTERNAL:x.x.x.x/yy PROT:val par:val [par:val]", 56) + "Set RIP external route"},
    };
    // Leading blank lines are skipped, and only the first line's length of output is compared.
    for (const auto& [line, first] : cases) {
        const std::string text = Run(line);
        const size_t start = text.find_first_not_of("\r\n");
        ASSERT_NE(start, std::string::npos) << line;
        EXPECT_EQ(text.substr(start, first.size()), first) << line << " gave:\n" << text;
    }
}

TEST(OspfRipHelp, ShowOneRipExternalRoute) {
    const std::string range = "[0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]";
    // Description columns start at 11 and the <Mandatory> marker at 67, i.e. 11 plus 56, which the
    // row checks below also use.
    const std::string expected =
        Pad("D RIP EXTERNAL:x.x.x.x/yy PROT:val", 50) + "Display a RIP external route\r\n\r\n" +
        Pad("EXTERNAL:", 11) + Pad("External route IP address and mask in Slash Notation", 56) + "<Mandatory>\r\n" +
        std::string(11, ' ') + range + "\r\n" + Pad("PROT:", 11) +
        Pad("Routing protocol [ANY, LOCAL, STATIC, OSPF]", 56) + "<Mandatory>\r\n\r\n" +
        "RIP external route parameters:\r\n\r\n" + Pad("EXTERNAL:", 11) +
        "External network IP address and mask in Slash Notation\r\n" + std::string(11, ' ') + range + "\r\n" +
        Pad("PROT:", 11) + "Routing protocol [ANY, LOCAL, STATIC, OSPF]\r\n" + Pad("ACTION:", 11) +
        "Accept/Ignore flag [IGNORE, ACCEPT]\r\n" + Pad("METRIC:", 11) +
        "Metric used for redistribute this route [*, 1..16]\r\n";
    EXPECT_EQ(HelpText(&CCliSession::HelpShowRipExternal), expected);
}

TEST(OspfRipHelp, AddOspfVirtualLink) {
    const std::string expected =
        "A OSPF VL REM-RID:val AREA:val [par:val]     Add an OSPF virtual link\r\n\r\n" + Pad("REM-RID:", 11) +
        "Remote Router Id [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x] <Mandatory>\r\n" + Pad("AREA:", 11) +
        Pad("Area ID [0.0.0.0 - 255.255.255.255]", 56) + "<Mandatory>\r\n\r\n" +
        "OSPF virtual link parameters:\r\n\r\n" + Pad("HELLO:", 11) + "Hello interval [1..120 sec.]\r\n" +
        Pad("RXMT:", 11) + "Retransmission interval [1..150 sec.]\r\n" + Pad("TRDEL:", 11) +
        "Transmit delay interval [1..30 sec.]\r\n" + Pad("DEAD:", 11) + "Dead interval [1..1200 sec.]\r\n" +
        Pad("PWD:", 11) + "Authentication password. From 0 up to 8 ASCII characters.\r\n" + std::string(11, ' ') +
        "Spaces are not allowed.\r\n" + Pad("KEYID:", 11) + "Key ID [0..255]\r\n" + Pad("MD5KEY:", 11) +
        "MD5 secret key. From 0 up to 16 ASCII characters.\r\n" + std::string(11, ' ') +
        "Spaces are not allowed.\r\n";
    EXPECT_EQ(HelpText(&CCliSession::HelpAddOspfVirtualLink), expected);
}

// First line, row count and last row of the other texts.
TEST(OspfRipHelp, EveryTextStartsWithItsSyntaxAndListsItsRows) {
    struct Case {
        CliResult (CCliSession::*help)(uint32_t);
        std::string first;
        size_t lines;
        std::string last;
    };
    const Case cases[] = {
        {&CCliSession::HelpShowOspfRange, "D OSPF RANGE:x.x.x.x/yy AREA:val                    Display an OSPF range",
         9, "ADV:       Advertise flag [NO, YES]"},
        {&CCliSession::HelpSetOspfRange, "S OSPF RANGE:x.x.x.x/yy AREA:val par:val [par:val]  Set OSPF range's parameters",
         9, "ADV:       Advertise flag [NO, YES]"},
        {&CCliSession::HelpSetOspfVirtualLink, "S OSPF VL REM-RID:val AREA:val", 16, "           Spaces are not allowed."},
        {&CCliSession::HelpAddOspfExternal, Pad("A OSPF EXTERNAL:x.x.x.x/yy PROT:val", 52) + "Add an OSPF external route",
         9, Pad("TYPE:      Type of external route [1, 2]", 67) + "<Optional>"},
        {&CCliSession::HelpClearOspfExternal, Pad("C OSPF EXTERNAL:x.x.x.x/yy PROT:val", 50) + "Clear an OSPF external route",
         5, Pad("PROT:      Routing protocol [ANY, LOCAL, STATIC, RIP]", 67) + "<Mandatory>"},
        {&CCliSession::HelpShowOspfExternal, Pad("D OSPF EXTERNAL:x.x.x.x/yy PROT:val", 48) + "Display an OSPF external route",
         13, "TYPE:      Type of external route [1, 2]"},
        {&CCliSession::HelpShowOspfExternals, Pad("D OSPF EXTERNAL", 35) + "Display all configured OSPF external routes",
         9, "TYPE:      Type of external route [1, 2]"},
        {&CCliSession::HelpSetOspfExternal, Pad("S OSPF EXTERNAL:x.x.x.x/yy PROT:val par:val [par:val]", 55) +
         "Set OSPF external route", 14, "TYPE:      Type of external route [1, 2]"},
        {&CCliSession::HelpAddRipExternal, Pad("A RIP EXTERNAL:x.x.x.x/yy PROT:val", 54) + "Add a RIP external route",
         8, Pad("METRIC:    Metric used for redistribute this route [*, 1..16]", 67) + "<Optional>"},
        {&CCliSession::HelpClearRipExternal, Pad("C RIP EXTERNAL:x.x.x.x/yy PROT:val", 52) + "Clear a RIP external route",
         5, Pad("PROT:      Routing protocol [ANY, LOCAL, STATIC, OSPF]", 67) + "<Mandatory>"},
        {&CCliSession::HelpShowRipExternals, Pad("D RIP EXTERNAL", 36) + "Display all configured RIP external routes",
         9, "METRIC:    Metric used for redistribute this route [*, 1..16]"},
        {&CCliSession::HelpSetRipExternal, Pad("S RIP EXTERNAL:x.x.x.x/yy PROT:val par:val [par:val]", 56) +
         "Set RIP external route", 14, "METRIC:    Metric used for redistribute this route [*, 1..16]"},
    };
    for (const Case& c : cases) {
        const std::string text = HelpText(c.help);
        std::vector<std::string> lines;
        // Splits on CRLF. Text after the last CRLF is dropped, so the counts are of complete
        // lines.
        for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        ASSERT_FALSE(lines.empty()) << c.first;
        EXPECT_EQ(lines.front(), c.first);
        EXPECT_EQ(lines.size(), c.lines) << c.first << "\n" << text;
        EXPECT_EQ(lines.back(), c.last) << c.first;
    }
}

}  // namespace
