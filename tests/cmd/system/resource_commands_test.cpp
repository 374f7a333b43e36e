// A RES:, C RES: and X RES: typed on a factory configuration: the subtype
// check of a range before anything is added, and the refusals for a resource
// in a VRRP router's CTRL-RES range.
#include <gtest/gtest.h>

#include <string>

#include "cli/session_driver.h"
#include "confdb/store_containers.h"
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

}  // namespace
