// Stored references that lead back to where they start, as a loaded file may
// hold them where the commands would refuse them: a rule list naming itself,
// a lower port naming its own resource. Every command that follows such a
// reference answers and ends, and the command after it runs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_types.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip_ports.h"
#include "confdb/ports/ip_port_records.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/rows_lists.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/route_target.h"
#include "ip/routing/ip_tunnel.h"
#include "lists/list_service.h"
#include "store_fixture.h"

namespace {

// A display that follows a cycle for ever is cut here and fails the row.
constexpr size_t kPassLimit = 200;

struct Answer {
    std::string output;
    size_t passes = 0;
    CliResult last = CLI_RESULT_DONE;
};

Answer Command(CliDriver& d, const std::string& line)
{
    Answer run;
    CliPass pass = d.Run(line);
    run.output = pass.output;
    run.passes = 1;
    while ((pass.result == CLI_RESULT_MORE_OUTPUT || pass.result == CLI_RESULT_WAIT_ANSWER) &&
           run.passes < kPassLimit) {
        pass = d.Run("");
        run.output += pass.output;
        ++run.passes;
    }
    run.last = pass.result;
    return run;
}

size_t Count(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

// A rule list's one item: the compiled expression given, written as a file
// holds it, without a check of the operands.
void PutRule(uint8_t listId, std::vector<uint8_t> compiled)
{
    cListItemRow row{};
    row.listId = listId;
    compiled.push_back(0);
    ASSERT_LE(compiled.size(), sizeof row.value);
    std::memcpy(row.value, compiled.data(), compiled.size());
    ASSERT_EQ(ListItemInsertRow(0, reinterpret_cast<const uint8_t*>(&row)), 0);
}

// A parameter of a port's record written without its checks.
void PokePort(uint16_t port, uint16_t id, uint32_t value)
{
    const CPortClassRow* row = PortClassOf(PortGetType(port));
    ASSERT_NE(row, nullptr);
    std::vector<uint8_t> record(row->recordSize);
    ASSERT_EQ(PortGetRecord(port, record.data(), row->recordSize), 0);
    bool found = false;
    for (uint32_t i = 0; i < row->paramCount; ++i) {
        if (row->params[i].id == id && row->params[i].length <= sizeof value) {
            std::memcpy(record.data() + row->params[i].offset, &value, row->params[i].length);
            found = true;
        }
    }
    ASSERT_TRUE(found) << id;
    ASSERT_EQ(PortSetRecord(port, record.data(), row->recordSize), 0);
}

// The port in column 7 of an Ip resource's row: the PPP block of a PPP
// interface, the lower port of a LAN one.
uint16_t IpLower(uint32_t number)
{
    cIpPortRecord record{};
    EXPECT_EQ(TabGetRecord(4109, number, &record, sizeof record), 0);
    return record.lanres;
}

void SetIpLower(uint32_t number, uint16_t port)
{
    cIpPortRecord record{};
    ASSERT_EQ(TabGetRecord(4109, number, &record, sizeof record), 0);
    record.lanres = port;
    ASSERT_EQ(TabSetRecord(4109, number, &record, sizeof record), 0);
}

// A hunt group's first member made a group target, written without the
// loop test.
void SetGroupMember(uint32_t group, uint16_t other)
{
    cCtiGroupRecord g{};
    ASSERT_EQ(TabGetRecord(kCtiGroupTable, group, &g, sizeof g), 0);
    cCtiGroupMember m = g.members[0];
    CtiTargetAt(m.target).SetGroup(other);
    uint32_t length = sizeof m;
    ASSERT_EQ(TabSetParam(kCtiGroupTable, group, 6, &m, &length), 0);
}

// The dependency expression of a tunnel path, written without its checks.
void SetPathDep(uint16_t tunnel, uint32_t path, const char* dep)
{
    CPortRecordMIPT2 record{};
    ASSERT_EQ(PortGetRecord(tunnel, &record, sizeof record), 0);
    auto* paths = reinterpret_cast<cMipt2Path*>(record.p36);
    std::memset(paths[path - 1].dep, 0, sizeof paths[path - 1].dep);
    std::memcpy(paths[path - 1].dep, dep, std::strlen(dep));
    ASSERT_EQ(PortSetRecord(tunnel, &record, sizeof record), 0);
}

// Column 31 of an Ip resource's row: the primary of a virtual interface.
void SetIpPrimary(uint32_t number, uint16_t primary)
{
    cIpPortRecord record{};
    ASSERT_EQ(TabGetRecord(4109, number, &record, sizeof record), 0);
    record.pIp = primary;
    ASSERT_EQ(TabSetRecord(4109, number, &record, sizeof record), 0);
}

uint16_t PortOf(uint16_t type, uint16_t number)
{
    uint16_t port = 0;
    EXPECT_EQ(ResGetPortIndex(type, number, &port), 0);
    return port;
}

constexpr uint8_t kRuleOr = 255;     // "OR." in a compiled rule
constexpr uint16_t kPppLower = 4;     // the PPP block's lower port
constexpr uint16_t kHeadLower = 4;    // the lower port of a port's record head
constexpr uint16_t kResPoeAc = 705;
constexpr uint16_t kResPoeCli = 706;

struct Step {
    const char* line;
    // Text the answer holds, and how many times (0: at least once).
    std::string expected;
    size_t times;
};

struct Walk {
    const char* name;
    const char* setup;  // commands that build what the cycle hangs on
    std::function<void(CliDriver&)> cycle;
    std::vector<Step> steps;
};

const std::string kNoMatch = "\r\n\r\nNO MATCH: THE ITEM '123' IS NOT PRESENT\r\n";

const std::vector<Walk>& Walks()
{
    static const std::vector<Walk> walks = {
        // Number search of rule lists (F LISTE:): an operand no rule of its
        // type may name is stepped over; the evaluation (F LIST:) steps over
        // it the same way.
        {"RuleNamingItself", "LIST CREATE r1 RU\nLIST CREATE m1 MR",
         [](CliDriver&) {
             uint8_t r1 = 0, m1 = 0;
             ListExists("r1", &r1);
             ListExists("m1", &m1);
             PutRule(r1, {r1});
             PutRule(m1, {m1});
         },
         {{"F LISTE:r1 123 IN", kNoMatch, 1},
          {"F LISTE:m1 123 IN", kNoMatch, 1},
          {"F LIST:r1 123 RU CDI", "THE ITEM '123' IS PRESENT", 1},
          {"C LIST:r1", "COMMAND EXECUTED", 1},
          {"C LIST:m1", "COMMAND EXECUTED", 1},
          {"F LISTE:r1 123 IN", kNoMatch, 1},
          {"SAVE CONF", "SAVE EXECUTED", 1}}},
        {"RulesNamingEachOther", "LIST CREATE r1 RU\nLIST CREATE m1 MR\nLIST CREATE n1 IN\nA LIST:n1 123",
         [](CliDriver&) {
             uint8_t r1 = 0, m1 = 0, n1 = 0;
             ListExists("r1", &r1);
             ListExists("m1", &m1);
             ListExists("n1", &n1);
             PutRule(r1, {m1, kRuleOr, n1});
             PutRule(m1, {r1});
         },
         {{"F LISTE:r1 123 IN", "\r\n\r\nFULL MATCH: THE ITEM '123' IS PRESENT\r\n", 1},
          {"F LISTE:m1 123 IN", "\r\n\r\nFULL MATCH: THE ITEM '123' IS PRESENT\r\n", 1},
          {"F LISTE:m1 456 IN", "\r\n\r\nNO MATCH: THE ITEM '456' IS NOT PRESENT\r\n", 1},
          {"F LIST:m1 123 MR CDI", "THE ITEM '123' IS PRESENT", 1},
          {"C LIST:m1", "COMMAND EXECUTED", 1},
          {"SAVE CONF", "SAVE EXECUTED", 1}}},
        // The user-agent permit of a SIP user through a rule list: a rule of
        // twenty operands naming itself.
        {"PermitRuleNamingItself",
         "LIST CREATE r1 RU\nLIST CREATE t1 TXT\nA LIST:t1 abc*\nA USER:bob\nS USER:bob SIP-UA-PERMIT:r1",
         [](CliDriver&) {
             uint8_t r1 = 0, t1 = 0;
             ListExists("r1", &r1);
             ListExists("t1", &t1);
             std::vector<uint8_t> rule;
             for (int i = 0; i < 20; ++i) {
                 rule.push_back(r1);
                 rule.push_back(kRuleOr);
             }
             rule.push_back(t1);
             PutRule(r1, rule);
         },
         {{"F USER:bob SIP-UA:abcd", "USER AGENT IS PERMITTED", 1},
          {"F USER:bob SIP-UA:xyz", "USER AGENT IS NOT PERMITTED", 1}}},
        // Hunt groups 1 and 2 name each other: the loop test of a change to
        // group 3 visits each group once and ends on their cycle.
        {"HuntGroupsNamingEachOther", "A CTIG ID:1\nA CTIG ID:2\nA CTIG ID:3",
         [](CliDriver&) {
             SetGroupMember(1, 2);
             SetGroupMember(2, 1);
         },
         {{"S CTIG ID:3 P1:G1", "COMMAND EXECUTED", 1},
          {"S CTIG ID:3 P2:G2", "COMMAND EXECUTED", 1},
          {"D CTIG ID:1", "|G2 ", 1},
          {"SAVE CONF", "SAVE EXECUTED", 1}}},
        // Tunnel paths 1 and 2 depend on each other: the dependency test of
        // path 3 and the validator's search for circular paths end.
        {"TunnelPathsDependingOnEachOther", "A RES:Ip-2 SUBTYPE:MIPT2\nS P RES:Ip-2 NUMPATHS:3",
         [](CliDriver&) {
             const uint16_t tunnel = IpLower(2);
             SetPathDep(tunnel, 1, "2");
             SetPathDep(tunnel, 2, "1");
         },
         {{"S P RES:Ip-2 DEP3:1", "COMMAND EXECUTED", 1},
          {"S P RES:Ip-2 DEP3:2|1", "COMMAND EXECUTED", 1},
          {"D PE Ip-2", "          2|1 ", 1},
          {"VALIDATE", "ERROR: RES:Ip-2 path(s) cross reference found in DEP1, DEP2.\r\n", 1}}},
        // Virtual interfaces Ip-2 and Ip-3, each the other's primary: the
        // rules of the OSPF fields follow the chain of primaries at most once
        // round and take it as no LAN.
        {"VirtualsNamingEachOther", "A RES:Ip-2 SUBTYPE:VIRTUAL\nA RES:Ip-3 SUBTYPE:VIRTUAL",
         [](CliDriver&) {
             SetIpPrimary(2, 3);
             SetIpPrimary(3, 2);
         },
         {{"S P RES:Ip-2 RP:OSPF", "COMMAND EXECUTED", 1},
          {"S P RES:Ip-2 ONETTYPE:BN", "CONFLICTING VALUE 'ONETTYPE:BN'", 1},
          {"S P RES:Ip-2 ONETTYPE:PP", "COMMAND EXECUTED", 1},
          {"S P RES:Ip-2 omax-nei:2", "INVALID VALUE 'omax-nei:2'", 1},
          {"D PE Ip-2", "P-IP:Ip-3", 1},
          {"VALIDATE", "VALIDATION SUCCESSFULLY EXECUTED", 1}}},
        // An X.25 link whose lower port is its own: the chain is read to its
        // fixed depth, the validator names the recursion, the resource goes.
        {"X25OverItself", "",
         [](CliDriver&) {
             const uint16_t x25 = PortOf(kResX25, 999);
             PokePort(x25, kHeadLower, x25);
         },
         {{"D PE X25-999", "RES:X25-999 - ", 1},
          {"D PSTACK", "| X25-999    | Act           | 27(X25) 27(X25) 27(X25) ", 1},
          {"D TREE", "ERROR: RES:X25-999 Recursion on the same port.\r\n", 1},
          {"S INACT RES:X25-999", "COMMAND EXECUTED", 1},
          {"S ACT RES:X25-999", "COMMAND EXECUTED", 1},
          {"C RES:X25-999", "PROCEED (N/Y)?", 1},
          {"Y", "COMMAND EXECUTED", 1},
          {"D PSTACK", "| Pad-1 ", 1}}},
        // CtiAs over CtiVm, which runs over CtiAs: the validator passes, and
        // each sub-tree of D TREE ends where the output is full.
        {"CtiAsOverCtiVm", "",
         [](CliDriver&) { PokePort(PortOf(kResCtiAs, 1), kHeadLower, PortOf(kResCtiVm, 1)); },
         {{"D TREE", "\r\nERROR: reached maximal sub-tree dimension.\r\n\r\n", 3},
          {"D TREE", "Unconnected Physical Communication Resource(s)", 1}}},
        // Ip over PPP whose PPP block names itself as its lower port: the
        // header of the lower resource, then the end.
        {"PppOverItself", "A RES:Ip-2 SUBTYPE:PPP",
         [](CliDriver&) {
             const uint16_t ppp = IpLower(2);
             PokePort(ppp, kPppLower, ppp);
         },
         {{"D P Ip-2", "LOWRES:Ip-2", 1},
          {"D PE Ip-2", "LOWRES:Ip-2", 1},
          {"D PE Ip-2", "RES:Ip-2 - ", 2},
          {"D TREE", "TREE COMMAND NOT EXECUTED", 1}}},
        // Ip-2 over the PPP block of Ip-3, which names itself.
        {"PppOverPppOverItself", "A RES:Ip-2 SUBTYPE:PPP\nA RES:Ip-3 SUBTYPE:PPP",
         [](CliDriver&) {
             const uint16_t two = IpLower(2);
             const uint16_t three = IpLower(3);
             PokePort(two, kPppLower, three);
             PokePort(three, kPppLower, three);
         },
         {{"D PE Ip-2", "LOWRES:Ip-3", 1},
          {"D PE Ip-2", "RES:Ip-3 - ", 1},
          {"D PE Ip-3", "LOWRES:Ip-3", 1},
          {"D TREE", "TREE COMMAND NOT EXECUTED", 1}}},
        // A LAN interface over the PPP block of an Ip resource over itself.
        {"LanOverPppOverItself", "A RES:Ip-2 SUBTYPE:PPP\nA RES:Ip-3 SUBTYPE:LAN",
         [](CliDriver&) {
             const uint16_t ppp = IpLower(2);
             PokePort(ppp, kPppLower, ppp);
             SetIpLower(3, ppp);
         },
         {{"D PE Ip-3", "LANRES:Ip-2", 1},
          {"D PE Ip-3", "RES:Ip-2 - ", 1},
          {"D TREE", "TREE COMMAND NOT EXECUTED", 1}}},
        // PPPoE client and concentrator whose lower port is their own.
        {"PoeOverItself", "A RES:PoeCli-1\nA RES:PoeAc-1",
         [](CliDriver&) {
             const uint16_t cli = PortOf(kResPoeCli, 1);
             const uint16_t ac = PortOf(kResPoeAc, 1);
             PokePort(cli, kHeadLower, cli);
             PokePort(ac, kHeadLower, ac);
         },
         {{"D PE PoeCli-1", "LOWRES:PoeCli-1", 1},
          {"D PE PoeCli-1", "RES:PoeCli-1 - ", 2},
          {"D PE PoeAc-1", "ETHRES:PoeAc-1", 1},
          {"D PE PoeAc-1", "RES:PoeAc-1 - ", 2},
          {"D TREE", "TREE COMMAND NOT EXECUTED", 1}}},
        // Ip over PPP over a PPPoE client over the same PPP block.
        {"PppOverPoeOverPpp", "A RES:Ip-2 SUBTYPE:PPP\nA RES:PoeCli-1",
         [](CliDriver&) {
             const uint16_t ppp = IpLower(2);
             const uint16_t cli = PortOf(kResPoeCli, 1);
             PokePort(ppp, kPppLower, cli);
             PokePort(cli, kHeadLower, ppp);
         },
         {{"D PE Ip-2", "LOWRES:PoeCli-1", 1},
          {"D PE Ip-2", "RES:Ip-2 - ", 2},
          {"D PE PoeCli-1", "RES:Ip-2 - ", 1},
          {"D TREE", "TREE COMMAND NOT EXECUTED", 1}}},
    };
    return walks;
}

class StoredCycles : public FactoryStore {
protected:
    // A fresh factory configuration as the program makes it, for each row.
    void Fresh()
    {
        ChkValidateAbort();
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        for (uint32_t step = 0; ChkValidateStep(nullptr, nullptr, step, true) == CHK_CONTINUE; ++step) {
        }
        ChkValidateAbort();
    }
};

TEST_F(StoredCycles, EveryWalkAnswersAndTheNextCommandRuns)
{
    for (const Walk& walk : Walks()) {
        SCOPED_TRACE(walk.name);
        Fresh();
        if (HasFatalFailure())
            return;
        CliDriver d(CLI_SUPER);
        const std::string setup = walk.setup;
        for (size_t start = 0; start < setup.size();) {
            size_t end = setup.find('\n', start);
            if (end == std::string::npos)
                end = setup.size();
            const std::string line = setup.substr(start, end - start);
            const Answer run = Command(d, line);
            EXPECT_NE(run.output.find("EXECUTED"), std::string::npos) << line << run.output;
            start = end + 1;
        }
        walk.cycle(d);
        if (HasFatalFailure())
            return;
        for (const Step& step : walk.steps) {
            const Answer run = Command(d, step.line);
            EXPECT_LT(run.passes, kPassLimit) << step.line;
            if (step.times == 0)
                EXPECT_NE(run.output.find(step.expected), std::string::npos) << step.line << "\n" << run.output;
            else
                EXPECT_EQ(Count(run.output, step.expected), step.times) << step.line << "\n"
                                                                         << run.output.substr(0, 4000);
            // The next command runs and answers as usual.
            EXPECT_EQ(Command(d, "D LIST:nosuchlist").output.empty(), false) << step.line;
        }
    }
}

}  // namespace
