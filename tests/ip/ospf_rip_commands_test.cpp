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

constexpr uint8_t kSuperLevel = 4;
constexpr uint8_t kAdminLevel = 3;

class OspfRipCommands : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        for (uint16_t type : {uint16_t{650}, uint16_t{645}})
            if (!ResExists(type, 1)) {
                ASSERT_EQ(ResAdd(type, 1, 0), CFG_SUCCESS);
            }
    }
    static std::string Run(const std::string& line, uint8_t level = kSuperLevel) {
        CliDriver d(level);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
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
    const std::string d(46, '-');
    const std::string list = Run("D RIP EXTERNAL");
    EXPECT_NE(list.find(d + "\r\nEXTERNAL:            PROT:   ACTION:   METRIC:\r\n" + d + "\r\n"
                        "010.001.000.000/16   OSPF    IGNORE          *\r\n"
                        "010.000.000.000/08   ANY     ACCEPT         16\r\n" + d + "\r\n"),
              std::string::npos)
        << list;
}

TEST_F(OspfRipCommands, ResultLinesNameTheRoutingProcessWithItsNumber) {
    Expect({{"S P RES:Rip-1 PWD:abcdefghijklmnopq", "RES:Rip-1 BAD LENGTH 'PWD:'"},
            {"S P RES:Ospf-1 LOCAL:YES", "RES:Ospf-1 UNKNOWN PARAMETER 'LOCAL:YES'"}});
}

}  // namespace
