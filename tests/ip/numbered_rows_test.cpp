// A, C and S over the tables whose rows a number names (IPSH FLOW and RULE,
// VRRP, IPFLOW FILTER, ALARM), run through a session on the factory
// configuration with the IpSh and Vrrp resources added.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "confdb/resources/resource_list.h"
#include "diag/alarm_service.h"
#include "ip/routing/ipsh.h"
#include "ip/routing/vrrp_routers.h"
#include "ip_store.h"

namespace {

using namespace iptest;

constexpr uint8_t kSuperLevel = 4;
constexpr uint16_t kIpSh = 664;
constexpr uint32_t kIpFlowTable = 4113;

class NumberedRows : public IpStore {
protected:
    void SetUp() override {
        IpStore::SetUp();
        if (!ResExists(kIpSh, 1)) {
            ASSERT_EQ(ResAdd(kIpSh, 1, 0), CFG_SUCCESS);
        }
        ASSERT_TRUE(Has(Run("A RES:Vrrp"), "COMMAND EXECUTED"));
    }
    static std::string Run(const std::string& line) {
        CliDriver d(kSuperLevel);
        std::string text;
        for (const CliPass& p : d.RunAll(line)) text += p.output;
        return text;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

struct Family {
    uint32_t table;
    const char* add;    // the commands with the number
    const char* clear;
    const char* set;
    const char* good;   // a parameter the row takes
    bool ordered;       // a row added at a number in use goes before it
};

constexpr Family kFamilies[] = {
    {kIpShFlowTable, "A IPSH FLOW PR:0", "C IPSH FLOW PR:0", "S IPSH FLOW PR:0", "LOWBW:512", true},
    {kIpShRuleTable, "A IPSH RULE ID:1", "C IPSH RULE ID:1", "S IPSH RULE ID:1", "PERIOD:60", false},
    {kVrrpRouterTable, "A VRRP ID:0", "C VRRP ID:0", "S VRRP ID:0", "NAME:edge", false},
    {kIpFlowTable, "IPFLOW FILTER ADD ID:0", "IPFLOW FILTER CLEAR ID:0", "IPFLOW FILTER SET ID:0", "PROT:TCP", false},
    {kAlarmRuleTable, "A ALARM ID:0", "C ALARM ID:0", "S ALARM ID:0", "ENABLED:YES", false},
};

// All or nothing: a refused word takes the new row back, and with it the
// table's change marks, though the words before it were stored.
TEST_F(NumberedRows, RefusedAddLeavesTheTableAsItWas) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.add);
        ASSERT_TRUE(TabExists(f.table));
        const uint32_t rows = TabRowCount(f.table);
        const std::string add = std::string(f.add) + " " + f.good;
        TabClearAllModified();
        const std::string answer = Run(add + " FOO:1");
        EXPECT_FALSE(Has(answer, "COMMAND EXECUTED")) << answer;
        EXPECT_EQ(TabRowCount(f.table), rows);
        EXPECT_FALSE(TabIsModified(f.table));
        EXPECT_TRUE(Has(Run(add), "COMMAND EXECUTED"));
        EXPECT_EQ(TabRowCount(f.table), rows + 1);
        EXPECT_TRUE(TabIsModified(f.table));
    }
}

// A refuses a number in use (an ordered table puts the new row before it);
// C and S want the row, S a parameter too; C frees the number again.
TEST_F(NumberedRows, ClearAndSetNeedTheRow) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.add);
        const std::string set = std::string(f.set) + " " + f.good;
        EXPECT_FALSE(Has(Run(set), "COMMAND EXECUTED"));
        EXPECT_FALSE(Has(Run(f.clear), "COMMAND EXECUTED"));
        ASSERT_TRUE(Has(Run(f.add), "COMMAND EXECUTED"));
        EXPECT_EQ(Has(Run(f.add), "COMMAND EXECUTED"), f.ordered);
        EXPECT_FALSE(Has(Run(f.set), "COMMAND EXECUTED"));
        EXPECT_TRUE(Has(Run(set), "COMMAND EXECUTED"));
        EXPECT_TRUE(Has(Run(f.clear), "COMMAND EXECUTED"));
        if (f.ordered) {
            EXPECT_TRUE(Has(Run(f.clear), "COMMAND EXECUTED"));
        }
        EXPECT_FALSE(Has(Run(f.clear), "COMMAND EXECUTED"));
    }
}

// A rule's description is listed as typed, blanks included.
TEST_F(NumberedRows, RuleListingWritesTheDescriptionAsItIs) {
    ASSERT_TRUE(Has(Run("A IPSH RULE ID:3 DESCR:\"work hours\""), "COMMAND EXECUTED"));
    const std::string listing = Run("D IPSH RULE");
    EXPECT_TRUE(Has(listing, "ID:3   DESCR:work hours\r\n")) << listing;
}

// The source net and source ports keep their fill when nothing follows them:
// a subnet is followed by 20 blanks, any other net text and the ports stand
// in 38 columns; the destination net is written without a fill.
TEST_F(NumberedRows, FlowFilterListingFillsSourceNetAndPorts) {
    ASSERT_TRUE(Has(Run("IPFLOW FILTER ADD ID:3 NET:10.2.0.0/16 PO:1000 SRES:INT"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Run("IPFLOW FILTER ADD ID:4 NET:* PO:*"), "COMMAND EXECUTED"));
    ASSERT_TRUE(Has(Run("IPFLOW FILTER ADD ID:5 SNET:10.1.0.0/16 DNET:10.2.0.0/16 SPO:1000 DPO:80"),
                    "COMMAND EXECUTED"));
    const std::string blanks(34, ' ');
    const std::string three = Run("IPFLOW FILTER DISPLAY ID:3");
    EXPECT_TRUE(Has(three, "\n3   010.002.000.000/16" + std::string(20, ' ') + "\r\n")) << three;
    EXPECT_TRUE(Has(three, "\n    1000" + blanks + "\r\n")) << three;
    const std::string four = Run("IPFLOW FILTER DISPLAY ID:4");
    EXPECT_TRUE(Has(four, "\n4   *" + std::string(37, ' ') + "\r\n")) << four;
    EXPECT_TRUE(Has(four, "\n    *" + std::string(37, ' ') + "\r\n")) << four;
    const std::string five = Run("IPFLOW FILTER DISPLAY ID:5");
    EXPECT_TRUE(Has(five, "\n5   010.001.000.000/16" + std::string(20, ' ') + "010.002.000.000/16\r\n")) << five;
    EXPECT_TRUE(Has(five, "\n    1000" + blanks + "http(80)\r\n")) << five;
}

}  // namespace
