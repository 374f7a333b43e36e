// S P RES:CtiSip typed on a factory configuration with a SERVER user: a
// LOCPORT that the user holds is reported, and the command goes on.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"

namespace {

constexpr uint16_t kCtiSip = 618;
constexpr uint16_t kParamLocPort = 11;
constexpr uint16_t kParamAct = 7;

class SipLocPortCommands : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(Run("A RES:CtiSip"), "\r\n\r\nCOMMAND EXECUTED\r\n");
        ASSERT_EQ(Run("A USER:bob"), "\r\n\r\nCOMMAND EXECUTED \r\n");
        ASSERT_EQ(Run("S USER:bob SIP-TYPE:SERVER SIP-LOCPORT:5070"), "\r\n\r\nCOMMAND EXECUTED \r\n");
        ASSERT_EQ(ResGetPortIndex(kCtiSip, 1, &port), CFG_SUCCESS);
    }

    // The output of a line and of every pass that follows it.
    std::string Run(const std::string& line)
    {
        CliDriver d(CLI_SUPER);
        CliPass p = d.Run(line);
        std::string all = p.output;
        for (int n = 0; (p.result == CLI_RESULT_MORE_OUTPUT || p.result == CLI_RESULT_WAIT_ANSWER) && n < 100; ++n) {
            p = d.Run("");
            all += p.output;
        }
        return all;
    }

    uint32_t Param(uint16_t id, uint32_t width)
    {
        uint32_t value = 0;
        uint32_t length = width;
        EXPECT_EQ(PortGetParam(port, id, &value, &length), CFG_SUCCESS) << id;
        return value;
    }

    uint16_t port = 0;
};

const std::string kHeld = "\r\nRES:CtiSip-1 CONFLICTING VALUE 'LOCPORT:5070', ALREADY IN USE BY USER:bob\r\n";

// A LOCPORT stored at once: the conflict is reported, and the parameters
// after it are still set.
TEST_F(SipLocPortCommands, HeldPortIsReportedAndTheLineGoesOn)
{
    EXPECT_EQ(Run("S P RES:CtiSip DESCR:x LOCPORT:5070 ACT:NO"), "\r\n" + kHeld + "\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Param(kParamLocPort, 2), 5060u);
    EXPECT_EQ(Param(kParamAct, 1), 0u);
    char descr[81] = {};
    ASSERT_EQ(ResGetDescription(kCtiSip, 1, descr, sizeof descr), CFG_SUCCESS);
    EXPECT_STREQ(descr, "x");
}

// A pending triple that ends on the user's port: reported with the pending
// LOCPORT, nothing of the triple is stored.
TEST_F(SipLocPortCommands, HeldPortOfThePendingTripleStoresNothing)
{
    EXPECT_EQ(Run("S P RES:CtiSip LOCPORT-BASE:5000 LOCPORT-BASE:5060 LOCPORT-RANGE:50 LOCPORT-RANGE:100 LOCPORT:5070"),
              "\r\n" + kHeld);
    EXPECT_EQ(Param(kParamLocPort, 2), 5060u);
    EXPECT_EQ(Param(71, 2), 5060u);
    EXPECT_EQ(Param(72, 2), 100u);
}

}  // namespace
