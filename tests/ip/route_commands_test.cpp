// The commands on static and source routes, administrative distances, load
// balancing entries and monitored addresses, run through a session on the
// factory configuration.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../cli/session_driver.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tables/route_tables.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/route_services.h"
#include "ip_store.h"

namespace {

using namespace iptest;

// Sends route commands through CliDriver sessions and checks both the printed text and the tables
// behind them. Static routes live in table 4108, source routes in 4107 and load-balancing entries
// in 4112, while distances and monitored addresses are checked through the Ipad and IpMon helpers.
// Run gives each line a fresh driver and joins the output of every pass, whereas Passes keeps each
// pass apart so tests can count them. RunCases feeds a list of lines to either function and
// requires each expected fragment to appear. IpMonCommands also adds IpMon resource 1 before each
// of its tests.
constexpr uint8_t kSuperLevel = 4;
// Resource type added by IpMonCommands::SetUp; adding it must make kIpMonTable exist.
constexpr uint16_t kIpMon = 666;

class RouteCommands : public IpStore {
protected:
    // Every pass of a line, joined.
    static std::string Run(const std::string& line) {
        // A new driver per line means no session state carries from one command to the next; only
        // what the commands store persists.
        CliDriver d(kSuperLevel);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
    static std::vector<std::string> Passes(const std::string& line) {
        CliDriver d(kSuperLevel);
        std::vector<std::string> passes;
        for (const CliPass& p : d.RunAll(line)) passes.push_back(p.output);
        return passes;
    }
    // Substring test; for example, Has(text, "RIP") holds anywhere in the output, including inside
    // a longer word.
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

struct Case {
    std::string line;
    // Only containment is checked, so the rest of the output is free.
    std::string expected;  // a part of the output
};

// Takes the runner as a plain function pointer, so the static Run fits. On failure, the message
// shows the command and the whole output it gave.
void RunCases(const std::vector<Case>& cases, std::string (*run)(const std::string&)) {
    for (const Case& c : cases) {
        const std::string text = run(c.line);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.line << " gave:\n" << text;
    }
}

// ---- static routes ----

TEST_F(RouteCommands, StaticRouteRefusalsLeaveTheRowFree) {
    // The exact form of a refusal is two CRLFs, the message, then one CRLF.
    EXPECT_EQ(Run("A IPRS ID:255"), "\r\n\r\nINVALID VALUE 'ID:255'\r\n");
    // Each refusal must leave row 3 unused. C and S on the still-empty table report it as empty
    // rather than reporting the row as not present.
    RunCases({{"A IPRS ID:3 NET:10.1.2.0/8", "CONFLICTING VALUE 'NET:10.1.2.0/8'"},
              {"A IPRS ID:3 XYZ:1", "UNKNOWN PARAMETER 'XYZ:1'"},
              {"A IPRS ID:3 IP:*", "INVALID VALUE 'IP:*'"},
              {"A IPRS ID:3 AD:5", "READ ONLY PARAMETER 'AD:5'"},
              {"C IPRS ID:3", "STATIC IP ROUTING TABLE IS EMPTY"},
              {"S IPRS ID:3 HIDE:YES", "STATIC IP ROUTING TABLE IS EMPTY"}},
             Run);
    EXPECT_FALSE(TabRowExists(4108, 3));
    EXPECT_TRUE(TabIsEmpty(4108));
    const std::string empty = Run("D IPRS");
    // The empty listing prints its banner line padded on both sides.
    EXPECT_TRUE(Has(empty, "\r\n                  *** NO STATIC SAVED IP ROUTINGs DEFINED ***                  \r\n"));
}

TEST_F(RouteCommands, StaticRouteAddSetShowAndClear) {
    EXPECT_TRUE(Has(Run("A IPRS ID:3 NET:10.1.0.0/16 GW:10.0.0.1 DESCR:\"to the lab\""), "COMMAND EXECUTED"));
    // An add with only ID succeeds, so every other field takes its default.
    EXPECT_TRUE(Has(Run("A IPRS ID:4"), "COMMAND EXECUTED"));
    // S needs at least one parameter after the ID, and AD can never be written. DESCR takes 70
    // characters and refuses 71.
    RunCases({{"A IPRS ID:3", "STATIC IP ROUTING ALREADY EXISTS"},
              {"S IPRS ID:4", "PARAMETER EXPECTED"},
              {"S IPRS ID:4 AD:5", "READ ONLY PARAMETER 'AD:5'"},
              {"S IPRS ID:5 HIDE:YES", "STATIC IP ROUTING NOT PRESENT"},
              {"S IPRS ID:4 HIDE:YES IP:Ip-1", "COMMAND EXECUTED"},
              {"S IPRS ID:4 DESCR:" + std::string(70, 'd'), "COMMAND EXECUTED"},
              {"S IPRS ID:4 DESCR:" + std::string(71, 'd'), "BAD LENGTH"}},
             Run);
    const std::string text = Run("D SIPR");
    // Row 3 shows HIDE NO, the network in zero-padded form, the mask derived from /16, the gateway
    // and IP NONE.
    EXPECT_TRUE(Has(text, "   3 | to the lab                                                         |\r\n"
                          "     |  NO | 010.001.000.000/16 | 255.255.000.000 | 010.000.000.001 |NONE |   -\r\n"))
        << text;
    EXPECT_TRUE(Has(text, "   4 | " + std::string(64, 'd') + ".. |\r\n"
                          "     | YES | 000.000.000.000/32 | 255.255.255.255 | 000.000.000.000 |   1 |   -\r\n"))
        << text;
    EXPECT_TRUE(Has(Run("D IPRS ID:9"), "STATIC IP ROUTING NOT PRESENT"));
    EXPECT_TRUE(Has(Run("C IPRS ID:3"), "COMMAND EXECUTED"));
    EXPECT_FALSE(TabRowExists(4108, 3));
}

// ---- source routes ----

TEST_F(RouteCommands, SourceRoutes) {
    // A 0/0 network with UN:YES is refused. This table reports an unknown key as BAD PARAMETER,
    // where IPRS says UNKNOWN. Nothing is stored by these lines.
    RunCases({{"A IPSR ID:1 NET:0.0.0.0/0 UN:YES", "DEFAULT ROUTE CANNOT BE SET UNCONDITIONAL"},
              {"A IPSR ID:1 XYZ:1", "BAD PARAMETER 'XYZ:1'"},
              {"C IPSR ID:9", "IP SOURCE ROUTING TABLE IS EMPTY"}},
             Run);
    EXPECT_TRUE(TabIsEmpty(4107));
    EXPECT_TRUE(Has(Run("A IPSR ID:2 SRNET:OUT-IP NET:10.2.0.0/16"), "COMMAND EXECUTED"));
    // With one row present, clearing an absent ID reports it as not present, where the empty table
    // reported itself empty.
    EXPECT_TRUE(Has(Run("C IPSR ID:9"), "IP SOURCE ROUTING NOT PRESENT"));
    std::string text = Run("D IPSR");
    EXPECT_TRUE(Has(text, "|   2 | 010.002.000.000/16 |       OUT-IP       | 000.000.000.000 | NONE | NO |\r\n")) << text;
    EXPECT_TRUE(Has(Run("S IPSR ID:2 SRNET:192.168.0.0/16 IP:1 UN:YES"), "COMMAND EXECUTED"));
    text = Run("D IPSR ID:2");
    // After the set, the source network, IP 1 and UN YES replace OUT-IP, NONE and NO.
    EXPECT_TRUE(Has(text, "|   2 | 010.002.000.000/16 | 192.168.000.000/16 | 000.000.000.000 |    1 | YES|\r\n")) << text;
    // A refused source network puts the output-address marker back.
    EXPECT_TRUE(Has(Run("S IPSR ID:2 SRNET:OUT-IP"), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Run("S IPSR ID:2 SRNET:10.0.0.1/8"), "CONFLICTING VALUE"));
    EXPECT_TRUE(Has(Run("D IPSR ID:2"), "OUT-IP"));
}

// ---- administrative distances ----

TEST_F(RouteCommands, DistancesAddFindAndRefuse) {
    const std::string added = Run("A IPAD NET:10.0.0.0/8 PROT:OSPF DISTANCE:90");
    EXPECT_TRUE(Has(added, "COMMAND EXECUTED")) << added;
    // An exact repeat reports that it exists, while the same network and prot with another
    // distance conflicts. OSPF takes no IP, but STATIC needs one, and PROT itself is required. NET
    // needs a prefix length and may appear only once. In S and C lines, the first DISTANCE is part
    // of the key, so a key with no match reports NOT PRESENT.
    RunCases({{"A IPAD NET:10.0.0.0/8 PROT:OSPF DISTANCE:90", "IP ROUTING ADMINISTRATIVE DISTANCE ALREADY EXISTS"},
              {"A IPAD NET:10.0.0.0/8 PROT:OSPF DISTANCE:80", "CONFLICTs WITH ANOTHER ALREADY PRESET"},
              {"A IPAD NET:10.0.0.0/8 PROT:OSPF DISTANCE:90 IP:3", "UNEXPECTED PARAMETER 'IP:3'"},
              {"A IPAD NET:10.0.0.0 PROT:OSPF DISTANCE:90", "BAD VALUE 'NET:10.0.0.0'"},
              {"A IPAD NET:10.0.0.0/8 PROT:STATIC DISTANCE:9", "PARAMETER 'IP:' EXPECTED"},
              {"A IPAD NET:10.0.0.0/8 DISTANCE:9", "PARAMETER 'PROT:' EXPECTED"},
              {"A IPAD", "PARAMETER EXPECTED"},
              {"A IPAD NET:10.0.0.0/8 NET:10.0.0.0/8", "UNEXPECTED PARAMETER 'NET:10.0.0.0/8'"},
              {"S IPAD NET:10.0.0.0/8 PROT:OSPF DISTANCE:91 DISTANCE:95", "NOT PRESENT"},
              {"C IPAD NET:10.0.0.0/8 PROT:RIP DISTANCE:90", "NOT PRESENT"}},
             Run);
    // None of the refused lines added a row, so only the first add counts.
    EXPECT_EQ(IpadCount(), 1u);
}

TEST_F(RouteCommands, DistancesListSortedAndFiltered) {
    for (const char* line : {"A IPAD NET:10.0.0.0/8 PROT:STATIC DISTANCE:5 IP:NONE",
                             "A IPAD NET:10.0.0.0/8 PROT:STATIC DISTANCE:6 IP:*",
                             "A IPAD NET:10.1.0.0/16 PROT:RIP DISTANCE:120"})
        ASSERT_TRUE(Has(Run(line), "COMMAND EXECUTED")) << line;
    const std::string text = Run("D IPAD");
    // The listing shows 10.1/16 first and then the two STATIC rows with 6 before 5; the prefix is
    // printed as two digits, and RIP leaves the IP column blank.
    const std::string kRows = "| 010.001.000.000/16 | RIP     |    120    |         |\r\n"
                              "| 010.000.000.000/08 | STATIC  |      6    |     *   |\r\n"
                              "| 010.000.000.000/08 | STATIC  |      5    |  NONE   |\r\n"
                              "+--------------------+---------+-----------+---------+\r\n";
    EXPECT_TRUE(Has(text, kRows)) << text;
    // A filter that matches nothing prints the no-distance banner instead of rows.
    EXPECT_TRUE(Has(Run("D IPAD PROT:OSPF"), "\r\n    *** NO IP ROUTING ADMINISTRATIVE DISTANCE ***     \r\n"));
    const std::string filtered = Run("D IPAD NET:10.1.0.0/16");
    EXPECT_TRUE(Has(filtered, "RIP")) << filtered;
    EXPECT_FALSE(Has(filtered, "STATIC"));

    // As with DISTANCE, the first IP belongs to the key and the second is the new value, so the
    // row for 5 moves from NONE to 7.
    EXPECT_TRUE(Has(Run("S IPAD NET:10.0.0.0/8 PROT:STATIC DISTANCE:5 IP:NONE IP:7"), "COMMAND EXECUTED"));
    // Moving that row's distance from 5 to 6 is refused, and the C line that follows still finds
    // the row under distance 5 and IP 7.
    EXPECT_TRUE(Has(Run("S IPAD NET:10.0.0.0/8 PROT:STATIC DISTANCE:5 IP:7 DISTANCE:6"), "CONFLICTs"));
    EXPECT_TRUE(Has(Run("C IPAD NET:10.0.0.0/8 PROT:STATIC DISTANCE:5 IP:7"), "COMMAND EXECUTED"));
    EXPECT_EQ(IpadCount(), 2u);
    // The remaining STATIC row is now the last line before the border.
    EXPECT_TRUE(Has(Run("D IPAD"), "| 010.000.000.000/08 | STATIC  |      6    |     *   |\r\n"
                                   "+---"));
}

TEST_F(RouteCommands, DistanceStateComesBackWithItsRows) {
    const uint32_t net = Addr(10, 0, 0, 0), mask = Addr(255, 0, 0, 0);
    ASSERT_EQ(IpadAdd(net, mask, kRouteOriginRip, 120, kIpRtrAdIpAny, nullptr), CFG_SUCCESS);
    // The state is allocated on the heap and filled by IpadSaveState while one RIP row exists.
    auto saved = std::make_unique<cIpadState>();
    ASSERT_EQ(IpadSaveState(saved.get()), CFG_SUCCESS);
    ASSERT_EQ(IpadAdd(Addr(10, 1, 0, 0), Addr(255, 255, 0, 0), kRouteOriginOspf, 9, kIpRtrAdIpAny, nullptr),
              CFG_SUCCESS);
    // Restoring discards the OSPF row added after the save, leaving the RIP row alone at position
    // 0.
    ASSERT_EQ(IpadRestoreState(saved.get()), CFG_SUCCESS);
    EXPECT_EQ(IpadCount(), 1u);
    uint32_t position = 9;
    EXPECT_EQ(IpadFind(net, mask, kRouteOriginRip, 120, kIpRtrAdIpAny, &position), CFG_SUCCESS);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(IpadDeleteAll(), CFG_SUCCESS);
    // A second delete-all finds nothing left and reports the table as empty.
    EXPECT_EQ(IpadDeleteAll(), CFG_TABLE_EMPTY);
}

// ---- load balancing ----

TEST_F(RouteCommands, LoadBalancingConflictsAndRefusals) {
    // The IP resources Ip-5 and Ip-6 must exist before entries can reference them.
    AddIp(5, kLan);
    AddIp(6, kLan);
    ASSERT_TRUE(Has(Run("A IPLB ID:4 RES1:Ip-5"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Run("A IPLB ID:1 RES3:Ip-6"), "COMMAND EXECUTED"));
    // A resource already used by another entry is refused, and the message names that entry's ID.
    EXPECT_EQ(Run("S IPLB ID:1 RES3:Ip-5"), "\r\n\r\nCONFLICTING VALUE. 'Ip-5' ALREADY SET IN IPLB ENTRY ID:4.\r\n");
    // Setting an entry's own resource again is accepted, since no other entry holds Ip-6. Refusals
    // here include an absent resource, a bare number, a zero gateway and ID 97 in both A and D.
    RunCases({{"S IPLB ID:1 RES3:Ip-6", "COMMAND EXECUTED"},
              {"S IPLB ID:1 RES1:Ip-7", "\r\n\r\nINVALID VALUE. RESOURCE 'Ip-7' NOT PRESENT.\r\n"},
              {"S IPLB ID:1 RES1:7", "INVALID VALUE 'RES1:7'"},
              {"S IPLB ID:1 GW2:0.0.0.0", "INVALID VALUE 'GW2:0.0.0.0'"},
              {"S IPLB ID:1 XYZ:1", "UNKNOWN PARAMETER 'XYZ:1'"},
              {"A IPLB ID:97", "INVALID VALUE 'ID:97'"},
              {"A IPLB ID:4", "IPLB ENTRY ALREADY EXISTS"},
              {"C IPLB ID:5", "IPLB ENTRY NOT PRESENT"},
              {"D IPLB ID:97", "INVALID VALUE 'ID:97'"}},
             Run);
    // A refused add leaves no entry.
    EXPECT_TRUE(Has(Run("A IPLB ID:2 RULE:RR GW1:1.2.3.4 RES1:Ip-5"), "CONFLICTING VALUE"));
    // The refused add above was for ID 2, and that row stays unused.
    EXPECT_FALSE(TabRowExists(4112, 2));
    EXPECT_TRUE(Has(Run("C IPLB ID:1"), "COMMAND EXECUTED"));
    EXPECT_FALSE(TabRowExists(4112, 1));
}

TEST_F(RouteCommands, LoadBalancingEntryLines) {
    AddIp(5, kLan);
    ASSERT_TRUE(Has(Run("A IPLB ID:7 DESCR:\"two links\" RES9:Ip-5 GW10:10.0.0.1 RES10:Ip-1"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Run("S IPLB ID:7 RULE:RR"), "COMMAND EXECUTED"));
    // The entry prints as its ID and bracketed description, then the rule and ten RES/GW pairs two
    // per line, with # for any unset slot. A ruled line of 82 dashes ends the entry.
    const std::string text = Run("D IPLB ID:7");
    const std::string kEntry =
        "7   [two links]\r\n"
        "    RR      RES1:#       GW1:#                  RES2:#       GW2:#              \r\n"
        "            RES3:#       GW3:#                  RES4:#       GW4:#              \r\n"
        "            RES5:#       GW5:#                  RES6:#       GW6:#              \r\n"
        "            RES7:#       GW7:#                  RES8:#       GW8:#              \r\n"
        "            RES9:Ip-5    GW9:#                  RES10:Ip-1   GW10:010.000.000.001\r\n" +
        std::string(82, '-') + "\r\n";
    EXPECT_TRUE(Has(text, kEntry)) << text;
}

// ---- IP address monitor ----

class IpMonCommands : public RouteCommands {
protected:
    void SetUp() override {
        RouteCommands::SetUp();
        ASSERT_EQ(ResAdd(kIpMon, 1, 0), CFG_SUCCESS);
        ASSERT_TRUE(TabExists(kIpMonTable));
    }
};

TEST_F(IpMonCommands, ResourceParameters) {
    // These are the defaults of a new IpMon resource.
    EXPECT_TRUE(Has(Run("D P RES:IpMon-1"), "       LOG:NO               ACT:YES            ALARM:NO\r\n"
                                            "       POLL-INTERVAL:180    RETRY-COUNTER:4    RETRY-INTERVAL:3\r\n"));
    // ALARM:SYS is refused for the resource, even though rows show SYS as their alarm. The poll
    // interval refuses 59. A retry counter of 0 is accepted together with ALARM:TRAP in one line.
    RunCases({{"S P RES:IpMon-1 ALARM:SYS", "INVALID VALUE 'ALARM:SYS'"},
              {"S P RES:IpMon-1 POLL-INTERVAL:59", "INVALID VALUE 'POLL-INTERVAL:59'"},
              {"S P RES:IpMon-1 RETRY-COUNTER:0 ALARM:TRAP", "COMMAND EXECUTED"}},
             Run);
    EXPECT_TRUE(Has(Run("D P RES:IpMon-1"), "ALARM:TRAP\r\n       POLL-INTERVAL:180    RETRY-COUNTER:0 "));
}

TEST_F(IpMonCommands, AddRangeThenRepeat) {
    const std::string added = Run("A IPMON IP:10.0.0.1:10.0.0.3");
    EXPECT_TRUE(Has(added, "COMMAND EXECUTED")) << added;
    // The range from .1 to .3 includes both ends, which gives three rows.
    EXPECT_EQ(IpMonCount(), 3u);
    const std::vector<std::string> again = Passes("A IPMON IP:10.0.0.1:10.0.0.3");
    std::string joined;
    for (const std::string& p : again) joined += p;
    // Repeating the range reports each address in its own line across at least three passes, and
    // no line says executed.
    for (const char* line : {"IP:010.000.000.001 ALREADY EXISTS\r\n", "IP:010.000.000.002 ALREADY EXISTS\r\n",
                             "IP:010.000.000.003 ALREADY EXISTS\r\n"})
        EXPECT_TRUE(Has(joined, line)) << joined;
    EXPECT_FALSE(Has(joined, "COMMAND EXECUTED"));
    EXPECT_GE(again.size(), 3u);
    RunCases({{"A IPMON IP:10.0.0.3:10.0.0.1", "BAD VALUE 'IP:10.0.0.3:10.0.0.1'"},
              {"A IPMON IP:0.0.0.0", "INVALID VALUE 'IP:0.0.0.0'"},
              {"A IPMON IP:127.0.0.1", "INVALID VALUE 'IP:127.0.0.1'"},
              {"A IPMON IP:10.0.0.9 COLOR:1", "\r\n\r\nUNKNOWN PARAMETER 'COLOR:1'\r\n"},
              {"A IPMON IP:10.0.0.9 ALARM:MAYBE", "BAD VALUE 'ALARM:MAYBE'"}},
             Run);
    EXPECT_EQ(IpMonCount(), 3u);
    // A wide range of refused addresses ends at the first one.
    const std::vector<std::string> wide = Passes("A IPMON IP:0.0.0.0:1.0.0.5");
    EXPECT_EQ(wide.size(), 1u);
    EXPECT_TRUE(Has(wide.front(), "INVALID VALUE 'IP:0.0.0.0'"));
    EXPECT_EQ(IpMonCount(), 3u);
}

TEST_F(IpMonCommands, ListSetAndClear) {
    for (const char* line : {"A IPMON IP:10.0.0.9 ALARM:TRAP", "A IPMON IP:10.0.0.2", "A IPMON IP:9.9.9.9"})
        ASSERT_TRUE(Has(Run(line), "COMMAND EXECUTED")) << line;
    EXPECT_TRUE(Has(Run("S IPMON IP:10.0.0.2 DESCR:\"core switch\""), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Run("S IPMON IP:10.0.0.2 DESCR:" + std::string(33, 'x')), "BAD LENGTH"));
    const std::string text = Run("D IPMON");
    EXPECT_TRUE(Has(text, "IP:              ALARM: DESCR:\r\n" + std::string(79, '-') + "\r\n"
                          "009.009.009.009  SYS    \r\n"
                          "010.000.000.002  SYS    core switch\r\n"
                          "010.000.000.009  TRAP   \r\n"))
        << text;
    EXPECT_TRUE(Has(Run("C IPMON IP:10.0.0.2"), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Run("D IPMON IP:10.0.0.2"), "IP ADDRESS NOT PRESENT"));
    // A range containing no stored address prints the not-present banner once.
    EXPECT_TRUE(Has(Run("D IPMON IP:10.0.0.5:10.0.0.6"), "*** IP ADDRESS NOT PRESENT ***"));
    // On a non-empty table, clearing an absent address names that address.
    EXPECT_TRUE(Has(Run("C IPMON IP:10.0.0.4"), "IP:010.000.000.004 NOT PRESENT"));
    // A wide range walks only the addresses in use.
    const std::vector<std::string> wide = Passes("C IPMON IP:1.0.0.0:200.0.0.0");
    EXPECT_LE(wide.size(), 3u);
    EXPECT_TRUE(Has(wide.back(), "COMMAND EXECUTED"));
    EXPECT_EQ(IpMonCount(), 0u);
    // Once the table is empty, a clear reports the table empty instead of the address.
    EXPECT_TRUE(Has(Run("C IPMON IP:10.0.0.9"), "IP ADDRESSES TABLE IS EMPTY"));
}

TEST_F(IpMonCommands, FullTableAbortsTheRange) {
    for (uint32_t i = 0; i < kIpMonRows - 1; ++i) {
        cIpMonAddress row{};
        IpMonClearRow(row);
        row.ip = Addr(20, 0, i / 200, i % 200 + 1);
        ASSERT_EQ(IpMonAddRow(row, nullptr), CFG_SUCCESS) << i;
    }
    const std::string text = Run("A IPMON IP:10.0.1.1:10.0.1.5");
    EXPECT_TRUE(Has(text, "\r\nIP:010.000.001.002, IP ADDRESSES TABLE IS FULL\r\n\r\nCOMMAND ABORTED\r\n")) << text;
    EXPECT_TRUE(IpMonFind(Addr(10, 0, 1, 1), nullptr));
    EXPECT_TRUE(Has(Run("A IPMON IP:10.0.1.7"), "IP ADDRESSES TABLE IS FULL, COMMAND NOT EXECUTED"));
}

TEST_F(IpMonCommands, TableLoadAndFreeing) {
    auto* table = dynamic_cast<CTabConfClass*>(TabGet(kIpMonTable));
    ASSERT_NE(table, nullptr);
    const uint32_t size = sizeof(cIpMonAddress);
    std::vector<uint8_t> image(301 * size, 0);
    // An image of 301 records is refused for its length, while 300 records are accepted below.
    EXPECT_EQ(table->LoadAll(size, image.data(), static_cast<uint32_t>(image.size())), CFG_INVALID_LENGTH);
    // Rows out of order are sorted on load and counted.
    image.resize(300 * size);
    const uint32_t kAddresses[] = {Addr(10, 0, 0, 3), Addr(10, 0, 0, 1), Addr(10, 0, 0, 2)};
    // Three used rows with addresses out of order are written at positions 5 to 7 between zeroed
    // rows.
    for (uint32_t i = 0; i < 3; ++i) {
        cIpMonAddress row{};
        IpMonClearRow(row);
        row.used = 1;
        row.ip = kAddresses[i];
        std::memcpy(image.data() + (i + 5) * size, &row, size);
    }
    ASSERT_EQ(table->LoadAll(size, image.data(), static_cast<uint32_t>(image.size())), CFG_SUCCESS);
    ASSERT_EQ(IpMonCount(), 3u);
    uint32_t position = 9;
    EXPECT_TRUE(IpMonFind(Addr(10, 0, 0, 1), &position));
    EXPECT_EQ(position, 0u);
    // Freeing a row through its used field removes its address.
    uint8_t used = 0;
    uint32_t length = 1;
    ASSERT_EQ(TabSetParam(kIpMonTable, 0, 1, &used, &length), CFG_SUCCESS);
    EXPECT_EQ(IpMonCount(), 2u);
    EXPECT_FALSE(IpMonFind(Addr(10, 0, 0, 1), nullptr));
    EXPECT_TRUE(IpMonFind(Addr(10, 0, 0, 2), &position));
    EXPECT_EQ(position, 0u);
}

}  // namespace
