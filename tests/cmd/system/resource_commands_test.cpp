// A RES:, C RES: and X RES: typed on a factory configuration: the subtype
// check of a range before anything is added, and the refusals for a resource
// in a VRRP router's CTRL-RES range.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "common/values/small_values.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "confdb/tables/rows_ip_ports.h"
#include "convert/store_fixture.h"

namespace {

constexpr uint16_t kIp = 721;
constexpr uint16_t kX25 = 577;
constexpr uint16_t kPv = 689;

std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

class ResourceCommands : public FactoryStore {
protected:
    // The output of a typed line and of the passes that follow it up to the
    // end or to a question.
    std::string Run(const std::string& line)
    {
        CliPass p = d.Run(line);
        std::string all = p.output;
        for (int n = 0; (p.result == CLI_RESULT_MORE_OUTPUT || p.result == CLI_RESULT_WAIT_ANSWER) && n < 1000; ++n) {
            p = d.Run("");
            all += p.output;
        }
        return all;
    }

    // A VRRP router with the CTRL-RES range Ip-2:3 (both ports present).
    void AddVrrpRouter(const std::string& id)
    {
        ASSERT_EQ(Run("A RES:Vrrp"), Framed("COMMAND EXECUTED"));
        ASSERT_EQ(Run("A RES:Ip-2:3 SUBTYPE:LAN"), Framed("COMMAND EXECUTED"));
        ASSERT_EQ(Run("A VRRP ID:" + id + " CTRL-RES:Ip-2:3"), Framed("COMMAND EXECUTED "));
    }

    static std::string Refusal(const std::string& name, const std::string& id)
    {
        return "COMMAND NOT ALLOWED FOR 'RES:" + name + "' BECAUSE IT IS USED\r\n"
               "IN A RANGE OF 'CTRL-RES' OF VRRP ROUTER ID:" + id + "\r\n";
    }

    CliDriver d{CLI_SUPER};
};

// The list text of a range is the range's first resource; it is checked once
// with the subtype and its first error ends the command.
TEST_F(ResourceCommands, RangeWithoutValidSubtypeAddsNothing)
{
    struct Case {
        const char* line;
        const char* output;
        uint16_t type;
        uint16_t first;
    };
    const Case cases[] = {
        {"A RES:Ip-5:6", "\r\n\r\nRES:Ip-5, 'SUBTYPE' PARAMETER IS REQUIRED\r\n", kIp, 5},
        {"A RES:Ip-5:6 SUBTYPE:FOO", "\r\n\r\nRES:Ip-5, INVALID 'SUBTYPE' VALUE\r\n", kIp, 5},
        {"A RES:Pv-1:2", "\r\n\r\nRES:Pv-1, 'SUBTYPE' PARAMETER IS REQUIRED\r\n", kPv, 1},
        {"A RES:Pv-1:2 SUBTYPE:FOO", "\r\n\r\nRES:Pv-1, INVALID 'SUBTYPE' VALUE\r\n", kPv, 1},
        {"A RES:X25-1:2", "\r\n\r\nRES:X25-1, 'SUBTYPE' PARAMETER IS REQUIRED\r\n", kX25, 1},
        {"A RES:X25-1:2 SUBTYPE:FOO", "\r\n\r\nRES:X25-1, INVALID 'SUBTYPE' VALUE\r\n", kX25, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.output) << c.line;
        EXPECT_FALSE(ResExists(c.type, c.first)) << c.line;
        EXPECT_FALSE(ResExists(c.type, static_cast<uint16_t>(c.first + 1))) << c.line;
    }
    // A valid subtype still adds the whole range.
    EXPECT_EQ(Run("A RES:Ip-5:6 SUBTYPE:LAN"), Framed("COMMAND EXECUTED"));
    EXPECT_TRUE(ResExists(kIp, 5));
    EXPECT_TRUE(ResExists(kIp, 6));
}

TEST_F(ResourceCommands, VrrpRangeRefusalsHaveTwoLineEndsAfterTheAnswer)
{
    AddVrrpRouter("7");
    const std::string question = "\r\n\r\nTHE Ip-3 RESOURCE WILL BE DELETED.\r\nPROCEED (N/Y)?";
    ASSERT_EQ(Run("C RES:Ip-3"), question);
    EXPECT_EQ(Run("Y"), "\r\n\r\n" + Refusal("Ip-3", "7"));
    EXPECT_EQ(Run("X RES:Ip-2 SUBTYPE:LAN WITH SUBTYPE:PPP"), "\r\n\r\n" + Refusal("Ip-2", "7"));
    EXPECT_TRUE(ResExists(kIp, 2));
    EXPECT_TRUE(ResExists(kIp, 3));
}

// Router id 0 is written as a number in every form of the refusal.
TEST_F(ResourceCommands, VrrpRefusalsWriteRouterIdZero)
{
    AddVrrpRouter("0");
    ASSERT_NE(Run("C RES:Ip-3"), "");
    EXPECT_EQ(Run("Y"), "\r\n\r\n" + Refusal("Ip-3", "0"));
    EXPECT_EQ(Run("X RES:Ip-2 SUBTYPE:LAN WITH SUBTYPE:PPP"), "\r\n\r\n" + Refusal("Ip-2", "0"));
    ASSERT_NE(Run("C RES:Ip-2:3"), "");
    const std::string range = Run("Y");
    EXPECT_NE(range.find(Refusal("Ip-2", "0") + "\r\n" + Refusal("Ip-3", "0")), std::string::npos) << range;
    EXPECT_TRUE(ResExists(kIp, 2));
    EXPECT_TRUE(ResExists(kIp, 3));
}

// The rows of the administrative distance table as "net/len dist ip" texts.
std::vector<std::string> DistanceRows()
{
    std::vector<std::string> rows;
    CTabConfBlock* table = TabGet(4110);
    if (!table)
        return rows;
    for (uint32_t row = 0; row < table->GetRowCount(); ++row) {
        cIpRouterAd ad{};
        EXPECT_EQ(TabGetRecord(4110, row, &ad, sizeof ad), 0);
        uint32_t address = 0;
        uint32_t mask = 0;
        std::memcpy(&address, ad.network, 4);
        std::memcpy(&mask, ad.network + 4, 4);
        const std::string ip = ad.ipRes == 0xFFFE ? "NONE" : std::to_string(ad.ipRes);
        rows.push_back(std::to_string(address >> 24) + "." + std::to_string(address >> 16 & 255) + "/" +
                       std::to_string(__builtin_popcount(mask)) + " " + std::to_string(ad.distance) + " " + ip);
    }
    return rows;
}

// A router's row; its index is its ID.
cVrrpRouter* VrrpRow(uint32_t row) { return reinterpret_cast<cVrrpRouter*>(TabGetRow(4114, row)); }

void SetTrackRefs(uint32_t row, std::vector<uint16_t> ipNumbers)
{
    cResourceRef refs[4];
    for (uint32_t i = 0; i < 4; ++i) {
        refs[i].Clear();
        if (i < ipNumbers.size())
            refs[i].Set(kIp, ipNumbers[i]);
    }
    std::memcpy(VrrpRow(row)->depRes, refs, sizeof refs);
}

void SetTrackRanges(uint32_t row, std::vector<uint16_t> ipNumbers)
{
    cResourceRange ranges[4];
    for (uint32_t i = 0; i < 4; ++i) {
        ranges[i].Clear();
        if (i < ipNumbers.size())
            ranges[i] = {kIp, ipNumbers[i], ipNumbers[i]};
    }
    std::memcpy(VrrpRow(row)->ctrlRes, ranges, sizeof ranges);
}

bool TrackRefsName(uint32_t row, uint16_t number)
{
    cResourceRef refs[4];
    std::memcpy(refs, VrrpRow(row)->depRes, sizeof refs);
    for (const cResourceRef& ref : refs)
        if (ref.Is(kIp, number))
            return true;
    return false;
}

bool TrackRangesName(uint32_t row, uint16_t number)
{
    cResourceRange ranges[4];
    std::memcpy(ranges, VrrpRow(row)->ctrlRes, sizeof ranges);
    for (const cResourceRange& range : ranges)
        if (range.Contains(kIp, number))
            return true;
    return false;
}

// Removing Ip-3 clears what names it also where the table's own check refuses
// the cleared value: a distance row that would repeat IP:NONE for its network
// goes (the row already at NONE stays), and a field that a check refuses for
// what the rest of its row names is cleared in place.
TEST_F(ResourceCommands, RemovedIpIsNamedNowhere)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::function<void()> loaded;  // a state only a loaded file brings
        std::function<void()> check;
    };
    const Case cases[] = {
        {"distance rows",
         {"A IPAD NET:10.1.0.0/16 PROT:STATIC DISTANCE:5 IP:3", "A IPAD NET:10.1.0.0/16 PROT:STATIC DISTANCE:6 IP:NONE",
          "A IPAD NET:10.1.0.0/16 PROT:STATIC DISTANCE:7 IP:2", "A IPAD NET:10.2.0.0/16 PROT:STATIC DISTANCE:9 IP:NONE",
          "A IPAD NET:10.2.0.0/16 PROT:STATIC DISTANCE:8 IP:3", "A IPAD NET:10.3.0.0/16 PROT:STATIC DISTANCE:5 IP:3"},
         nullptr,
         [] {
             const std::vector<std::string> expected = {"10.1/16 7 2", "10.1/16 6 NONE", "10.2/16 9 NONE",
                                                        "10.3/16 5 NONE"};
             EXPECT_EQ(DistanceRows(), expected);
         }},
        {"primary of a port that is not virtual",
         {"A RES:Ip-4 SUBTYPE:LAN"},
         [] { reinterpret_cast<cIpPortRecord*>(TabGetRow(4109, 4))->pIp = 3; },
         [] { EXPECT_EQ(reinterpret_cast<cIpPortRecord*>(TabGetRow(4109, 4))->pIp, 0xFFFE); }},
        {"control range beside a range of a missing resource",
         {"A RES:Vrrp", "A VRRP ID:1"},
         [] { SetTrackRanges(1, {3, 9}); },
         [] {
             EXPECT_FALSE(TrackRangesName(1, 3));
             EXPECT_TRUE(TrackRangesName(1, 9));
         }},
        {"dependency beside one that another router controls",
         {"A RES:Vrrp", "A RES:Ip-5 SUBTYPE:LAN", "A VRRP ID:1", "A VRRP ID:2"},
         [] {
             SetTrackRefs(1, {3, 5});
             SetTrackRanges(2, {5});
         },
         [] {
             EXPECT_FALSE(TrackRefsName(1, 3));
             EXPECT_TRUE(TrackRefsName(1, 5));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_EQ(Run("A RES:Ip-3 SUBTYPE:LAN"), Framed("COMMAND EXECUTED"));
        for (const std::string& line : c.lines) {
            const std::string output = Run(line);
            ASSERT_EQ(output.find("COMMAND EXECUTED"), 4u) << line << ": " << output;
        }
        if (c.loaded)
            c.loaded();
        EXPECT_EQ(ResRemove(kIp, 3), 0);
        EXPECT_FALSE(ResExists(kIp, 3));
        c.check();
    }
}

// The distance rows as typed: C RES: answers that it is done only when no row
// names the resource any more, and a new Ip-3 inherits nothing.
TEST_F(ResourceCommands, DeletedIpLeavesNoDistanceRow)
{
    ASSERT_EQ(Run("A RES:Ip-3 SUBTYPE:LAN"), Framed("COMMAND EXECUTED"));
    for (const char* line : {"A IPAD NET:10.1.0.0/16 PROT:STATIC DISTANCE:5 IP:3",
                             "A IPAD NET:10.1.0.0/16 PROT:STATIC DISTANCE:6 IP:NONE",
                             "A IPAD NET:10.1.0.0/16 PROT:STATIC DISTANCE:7 IP:2"})
        ASSERT_EQ(Run(line).find("COMMAND EXECUTED"), 4u) << line;
    std::string answer = Run("C RES:Ip-3");
    for (int n = 0; n < 3 && answer.find("(N/Y)?") != std::string::npos; ++n)
        answer = Run("Y");
    EXPECT_NE(answer.find("COMMAND EXECUTED"), std::string::npos) << answer;
    const std::vector<std::string> expected = {"10.1/16 7 2", "10.1/16 6 NONE"};
    EXPECT_EQ(DistanceRows(), expected);
    ASSERT_EQ(Run("A RES:Ip-3 SUBTYPE:LAN"), Framed("COMMAND EXECUTED"));
    EXPECT_EQ(DistanceRows(), expected);
}

}  // namespace
