// C NPVL and M NPVL run as typed lines on a factory configuration with the
// NPV service.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "cti/services/cti_service.h"

namespace {

constexpr uint8_t kSuper = 4;

std::string Cmd(const std::string& line) {
    CliDriver d(kSuper);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    return text;
}

class NpvlCommands : public FactoryStore {
protected:
    void SetUp() override {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!TabExists(kCtiTabNpvLinks)) Cmd("A RES:DUd-1");
        ASSERT_TRUE(TabExists(kCtiTabNpvLinks));
    }
};

TEST_F(NpvlCommands, DeleteChecksTheLink) {
    EXPECT_EQ(Cmd("C NPVL ID:1001"), "\r\n\r\nINVALID VALUE 'ID:1001'\r\n");
    EXPECT_EQ(Cmd("C NPVL ID:3"), "\r\n\r\nNPV LINKs TABLE IS EMPTY \r\n");
    ASSERT_EQ(CtiNpvlAdd(3), CFG_SUCCESS);
    EXPECT_EQ(Cmd("C NPVL ID:4"), "\r\n\r\nNPV LINK ID:4 NOT PRESENT \r\n");
    EXPECT_EQ(Cmd("C NPVL ID:3 X"), "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
    EXPECT_EQ(Cmd("C NPVL ID:3"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_FALSE(TabRowExists(kCtiTabNpvLinks, 3));
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 3));
}

TEST_F(NpvlCommands, MoveNeedsAFreeTarget) {
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:3"), "\r\n\r\nINVALID VALUE 'ID:3'\r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3"), "\r\n\r\nPARAMETER 'ID:' EXPECTED \r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 PR:4"), "\r\n\r\nBAD PARAMETER 'PR:4'\r\n");
    EXPECT_EQ(Cmd("M NPVL ID:0 ID:4"), "\r\n\r\nINVALID VALUE 'ID:0'\r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:4"), "\r\n\r\nNPV LINKs TABLE IS EMPTY \r\n");
    ASSERT_EQ(CtiNpvlAdd(3), CFG_SUCCESS);
    ASSERT_EQ(CtiNpvlAdd(5), CFG_SUCCESS);
    EXPECT_EQ(Cmd("M NPVL ID:4 ID:6"), "\r\n\r\nNPV LINK ID:4 NOT PRESENT \r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:5"), "\r\n\r\nNPV LINK ID:5 ALREADY EXISTS \r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:6 X"), "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n");
    ASSERT_EQ(Cmd("A CTIL ID:7"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:7"),
              "\r\n\r\nNPVL ID:7 needs CTIL ID:7 but it is already occupied\r\nCOMMAND NOT EXECUTED\r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:6"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_TRUE(TabRowExists(kCtiTabNpvLinks, 6));
    EXPECT_FALSE(TabRowExists(kCtiTabNpvLinks, 3));
    EXPECT_TRUE(CtiLinkIsOverNpv(6));
    const std::string help = Cmd("M NPVL ID:3 ?");
    EXPECT_NE(help.find("It must be free, i.e. not used by any NPV link or CTI link.\r\n"), std::string::npos) << help;
}

}  // namespace
