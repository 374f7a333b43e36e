// D ACT, D INACT, D DEV and the X DEV: command as a user types them.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "hardware/hw_service.h"

namespace {

// Each test starts from a store set to factory defaults and talks to one command session opened as
// CLI_SUPER; TearDown closes the store again.
class DevCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is closed first, so a store left open by an earlier test cannot change this
        // test's starting state.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // All passes of a line joined; a question is re-entered at once, as the
    // command loop does.
    std::string Run(const std::string& line) {
        // The first pass handles the typed line. Later passes feed empty lines while the result is
        // CLI_RESULT_MORE_OUTPUT or CLI_RESULT_WAIT_ANSWER, and every pass's output is appended.
        // The cap of 1000 extra passes ends the loop if neither result ever stops.
        CliPass pass = driver.Run(line);
        std::string text = pass.output;
        for (int i = 0; i < 1000 && (pass.result == CLI_RESULT_MORE_OUTPUT || pass.result == CLI_RESULT_WAIT_ANSWER);
             ++i) {
            pass = driver.Run("");
            text += pass.output;
        }
        return text;
    }
    // The output checks compare exact fragments, so every space, dot and "\r\n" of a column layout
    // counts.
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    // Each test has its own fixture object, so each test gets its own session.
    CliDriver driver{CLI_SUPER};
};

// On the factory configuration, D DEV prints the read-only resource header and one line per
// factory device with the slot, address and IRQ columns. ASY-1 sits at 3F8 with IRQ 4, and ETH-1
// shows NONE for its slot. The UPS line is indented further than the others.
TEST_F(DevCommands, FactoryDeviceListing) {
    const std::string text = Run("D DEV");
    for (const char* line : {
             "\r\n--------------- Active Watchdog and MFxx Resources (read only): ---------------\r\n"
             "Device(s)       Physical Resource(s)                         SlotId  Addr  Irq\r\n"
             "-------------------------------------------------------------------------------\r\n",
             "\r\nMF              Mf . . . . . . . . . . . . . . . . . . . . .      -     -    -\r\n",
             "\r\nASY-1           Async-1  . . . . . . . . . . . . . . . . . .      -   3F8    4\r\n",
             "\r\nETH-1           Eth-1  . . . . . . . . . . . . . . . . . . .   NONE     - (  -)\r\n",
             "\r\nUPS-1               Ups-1  . . . . . . . . . . . . . . . . NONE\r\n",
             "Inactive PCI Devices and Physical Resources:",
         })
        EXPECT_TRUE(Has(text, line)) << line << "\n" << text;
    // The system resource section does not appear in the D DEV listing.
    EXPECT_FALSE(Has(text, "System Resource(s)"));
    // With a trailing parameter, D DEV and D ACT give identical output.
    EXPECT_EQ(Run("D DEV X"), Run("D ACT X"));
}

// ETH-2 to ETH-20 are added to the factory ETH-1, so twenty Eth numbers must be listed.
TEST_F(DevCommands, ActiveResourcesSeventeenToALine) {
    for (uint32_t n = 2; n <= 20; ++n) ASSERT_EQ(HwAddDevice(kHwTypeEth, n, -1), CFG_SUCCESS) << n;
    const std::string text = Run("D ACT");
    // The expected text is "Eth" padded to nine columns, then each number left-aligned in a field
    // four wide ("1   ", "17  "). That gives 17 numbers per line (9 + 17*4 = 77 columns). The
    // numbers 18 to 20 follow on a line indented nine spaces.
    std::string numbers = "\r\nEth      ";
    for (int n = 1; n <= 17; ++n) numbers += std::to_string(n) + std::string(4 - std::to_string(n).size(), ' ');
    numbers += "\r\n         18  19  20  \r\n";
    EXPECT_TRUE(Has(text, numbers)) << text;
    // The Inactive IP resource heading is not printed here.
    EXPECT_TRUE(Has(text, "--------------------------- Inactive IP Resource(s) ---------------------------") ==
                false);
    // D ACT takes no parameter.
    EXPECT_TRUE(Has(Run("D ACT X"), "UNEXPECTED PARAMETER 'X'"));
    const std::string inactive = Run("D INACT");
    // With every card active, D INACT prints only the none-present notice and no Eth numbers.
    EXPECT_TRUE(Has(inactive, "*** NO INACTIVE PCI CARDs PRESENT ***")) << inactive;
    EXPECT_FALSE(Has(inactive, "Eth      "));
}

// With POTSBOX-1 and POTSBOX-2 added, the listing shows a POTSHUB-1 line. The boxes are indented
// one space under it and hold 32 ports each: box 1 has 101..132 and box 2 starts at 101 + 32 =
// 133.
TEST_F(DevCommands, PotsBoxesUnderTheirHub) {
    ASSERT_EQ(HwAddDevice(kHwTypePotsBox, 1, -1), CFG_SUCCESS);
    ASSERT_EQ(HwAddDevice(kHwTypePotsBox, 2, -1), CFG_SUCCESS);
    const std::string text = Run("D ACT");
    EXPECT_TRUE(Has(text, "\r\nPOTSHUB-1 ")) << text;
    EXPECT_TRUE(Has(text, "\r\n POTSBOX-1      101..132")) << text;
    EXPECT_TRUE(Has(text, "\r\n POTSBOX-2      133..164")) << text;
    // A box never starts at column zero.
    EXPECT_FALSE(Has(text, "\r\nPOTSBOX-1")) << text;
}

// X DEV prints the replacement line and asks PROCEED. An answer that is neither N nor Y gets only
// the question again, five times here. Y performs the replacement and asks for VALIDATE, after
// which BRI8-1 exists and BRI4-1 is gone.
TEST_F(DevCommands, ExchangeAsksAndReplaces) {
    EXPECT_TRUE(Has(Run("A DEV:BRI4-1"), "COMMAND EXECUTED"));
    EXPECT_EQ(Run("X DEV:BRI4-1 WITH DEV:BRI8-1"),
              "\r\n\r\nYOU ARE GOING TO REPLACE DEV:BRI4-1 WITH DEV:BRI8-1\r\nPROCEED (N/Y)?");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Run("MAYBE"), "\r\nPROCEED (N/Y)?");
    const std::string done = Run("Y");
    EXPECT_TRUE(Has(done, "REPLACED DEV:BRI4-1 WITH DEV:BRI8-1\r\nPLEASE EXECUTE THE CONFIGURATION VALIDATION (VALIDATE).")) << done;
    EXPECT_TRUE(HwFind(kHwTypeBri8, 1, nullptr));
    EXPECT_FALSE(HwFind(kHwTypeBri4, 1, nullptr));
}

// For QPRI-2 plus BRI4-2 into PB22-3, the prompt names the two port ranges that would be deleted,
// 7..8 and 37..38. Answering N leaves QPRI-2 in place and does not make PB22-3.
TEST_F(DevCommands, ExchangeReportsThePortsToDeleteAndNoChangesNothing) {
    ASSERT_EQ(HwAddDevice(kHwTypeQpri, 2, -1), CFG_SUCCESS);
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 2, -1), CFG_SUCCESS);
    EXPECT_EQ(Run("X DEV:QPRI-2,BRI4-2 WITH DEV:PB22-3"),
              "\r\n\r\nYOU ARE GOING TO REPLACE DEV:QPRI-2,BRI4-2 WITH DEV:PB22-3\r\n"
              "THIS WILL CAUSE THE DELETION OF 2 CTI PORTs, from CTIP:7 to CTIP:8\r\n"
              "AND THE DELETION OF 2 CTI PORTs, from CTIP:37 to CTIP:38\r\n"
              "PROCEED (N/Y)?");
    EXPECT_TRUE(Has(Run("N"), "COMMAND NOT EXECUTED "));
    EXPECT_TRUE(HwFind(kHwTypeQpri, 2, nullptr));
    EXPECT_FALSE(HwFind(kHwTypePb22, 3, nullptr));
}

// Each line exercises one refusal path: a combination the rules forbid, a missing WITH or DEV:, a
// target that already exists, a source that is absent, a malformed id, an extra parameter, and
// over-long old or new lists.
TEST_F(DevCommands, ExchangeRefusals) {
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 1, -1), CFG_SUCCESS);
    ASSERT_EQ(HwAddDevice(kHwTypeBri8, 2, -1), CFG_SUCCESS);
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"X DEV:BRI4-1 WITH DEV:QPRI-1",
         "THE REPLACEMENT OF DEV:BRI4-1 WITH DEV:QPRI-1 IS NOT ALLOWED.\r\nCOMMAND NOT EXECUTED "},
        {"X DEV:BRI4-1", "PARAMETER 'WITH DEV:' EXPECTED "},
        {"X DEV:BRI4-1 WITH", "PARAMETER 'DEV:' EXPECTED "},
        {"X DEV:BRI4-1 WITH DEV:BRI8-2", "DEV:BRI8-2 ALREADY EXISTS "},
        {"X DEV:BRI4-9 WITH DEV:BRI8-5", "DEV:BRI4-9 NOT PRESENT "},
        {"X DEV:A WITH DEV:BRI8-5", "BAD PARAMETER 'DEV:A'"},
        {"X DEV:BRI4-1 OR DEV:BRI8-5", "BAD PARAMETER 'OR'"},
        {"X DEV:BRI4-1 WITH DEV:BRI8-5 MORE", "UNEXPECTED PARAMETER 'MORE'"},
        {"X DEV:BRI4-1,BRI4-1,BRI4-1,BRI4-1,BRI4-1,BRI4-1 WITH DEV:BSE-1",
         "TOO MANY HE DEVICEs IN THE LIST (MAX 2 DEVICEs)"},
        {"X DEV:BRI4-1 WITH DEV:BRI2-1,BRI2-2,BRI2-3,BRI2-4,BRI2-5,BRI2-6",
         "TOO MANY HW DEVICEs IN THE LIST (MAX 50 DEVICEs)"},
    };
    // Each case runs in the same session and store, one after another.
    for (const Case& c : cases) {
        const std::string text = Run(c.line);
        EXPECT_TRUE(Has(text, c.message)) << c.line << "\n" << text;
    }
    // None of the refusals removed BRI4-1.
    EXPECT_TRUE(HwFind(kHwTypeBri4, 1, nullptr));
}

// Help after a concrete old list starts with the usage line and then shows only the combinations
// for that list's kind (BRI4, not BRI8). "X DEV: ?" lists a section for every kind.
TEST_F(DevCommands, ExchangeHelpListsTheCombinations) {
    ASSERT_EQ(HwAddDevice(kHwTypeBri4, 1, -1), CFG_SUCCESS);
    const std::string one = Run("X DEV:BRI4-1 ?");
    // rfind(text, 0) == 0 holds only when the output begins with that text.
    EXPECT_EQ(one.rfind("\r\n\r\nX DEV:val WITH DEV:val   Replace one or more HW devices with other ones.\r\n", 0), 0u)
        << one;
    EXPECT_TRUE(Has(one, "Allowed CTI cards exchange combinations:\r\n\r\n- BRI4:\r\n")) << one;
    EXPECT_TRUE(Has(one, "X DEV:BRI4-1,POTSBOX-1,POTS-3 WITH DEV:BSE-1\r\n")) << one;
    EXPECT_FALSE(Has(one, "- BRI8:")) << one;
    const std::string all = Run("X DEV: ?");
    for (const char* kind : {"- BRI4:", "- BRI8:", "- QPRI:", "- PB22:", "- PB44:", "- POTS:", "- POTSBOX:", "- BSE:"})
        EXPECT_TRUE(Has(all, std::string("\r\n") + kind + "\r\n")) << kind;
    EXPECT_TRUE(Has(all, "X DEV:BSE-1 WITH DEV:BRI8-1,POTSBOX-1,POTS-3[,POTS-4]\r\n"));
}

}  // namespace
