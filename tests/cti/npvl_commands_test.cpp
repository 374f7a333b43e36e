// The NPV link commands and the DUd parameters run as typed lines on a
// factory configuration with the NPV service.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"

namespace {

// kAdmin is the lower level; at that level the listing test expects the keys masked with
// asterisks.
constexpr uint8_t kSuper = 4;
constexpr uint8_t kAdmin = 2;

// Uses a new driver per call, at kSuper unless a level is given. The outputs of all passes are
// joined.
std::string Cmd(const std::string& line, uint8_t level = kSuper) {
    CliDriver d(level);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    return text;
}

class NpvlCommands : public FactoryStore {
protected:
    // When factory defaults lack the NPV links table, adding RES:DUd-1 creates it. That command's
    // output is ignored; the assertion that follows is the check.
    void SetUp() override {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!TabExists(kCtiTabNpvLinks)) Cmd("A RES:DUd-1");
        ASSERT_TRUE(TabExists(kCtiTabNpvLinks));
    }
};

// The refusals come in this order: the ID range check (1001), the empty table, the absent ID, then
// a stray word. A successful clear also removes the row with the same number from kCtiTabLinks, so
// each NPV link owns a row there.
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

// The target is checked for shape first: equal to the source, missing, not ID:, or ID:0. The table
// and source come next, then an NPV link holding the target, a stray word, and a CTI link holding
// the target (A CTIL ID:7). Only a free target succeeds.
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
    // This refusal ends with its own "COMMAND NOT EXECUTED" line, unlike the single-line refusals
    // above.
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:7"),
              "\r\n\r\nNPVL ID:7 needs CTIL ID:7 but it is already occupied\r\nCOMMAND NOT EXECUTED\r\n");
    EXPECT_EQ(Cmd("M NPVL ID:3 ID:6"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_TRUE(TabRowExists(kCtiTabNpvLinks, 6));
    EXPECT_FALSE(TabRowExists(kCtiTabNpvLinks, 3));
    // The link number 6 now reports NPV use, so the move carried the link-table row along with the
    // NPV row.
    EXPECT_TRUE(CtiLinkIsOverNpv(6));
    const std::string help = Cmd("M NPVL ID:3 ?");
    EXPECT_NE(help.find("It must be free, i.e. not used by any NPV link or CTI link.\r\n"), std::string::npos) << help;
}

// True when part occurs anywhere in text.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Uses EXPECT, not ASSERT, so a missing row fails the test but returns the zeroed record and lets
// the test go on.
cNpvLink Link(uint32_t n) {
    cNpvLink link{};
    EXPECT_EQ(TabGetRecord(kCtiTabNpvLinks, n, &link, sizeof link), CFG_SUCCESS);
    return link;
}

// TOUT is refused while LC-VALUES is at its SYS default, and nothing is created in either table.
// With LC-VALUES:LINK earlier on the same line, TOUT is accepted, so the words apply left to
// right. MAXBW:NOMX is stored as 0xFFFFFFFF.
TEST_F(NpvlCommands, AddIsAllOrNothing) {
    EXPECT_EQ(Cmd("A NPVL ID:5 TOUT:200"), "\r\n\r\n'TOUT:' PARAMETER CANNOT BE SET BECAUSE 'LC-VALUES:SYS'\r\n");
    EXPECT_FALSE(TabRowExists(kCtiTabNpvLinks, 5));
    EXPECT_FALSE(TabRowExists(kCtiTabLinks, 5));
    EXPECT_EQ(Cmd("A NPVL ID:6 ACT:NO XYZ:1"), "\r\n\r\nBAD PARAMETER 'XYZ:1'\r\n");
    EXPECT_FALSE(TabRowExists(kCtiTabNpvLinks, 6));
    EXPECT_EQ(Cmd("A NPVL ID:5 LC-VALUES:LINK TOUT:200 MAXBW:NOMX CDO:123"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    const cNpvLink link = Link(5);
    EXPECT_EQ(static_cast<uint32_t>(link.timeout), 200u);
    EXPECT_EQ(static_cast<uint32_t>(link.maxBandwidth), 0xFFFFFFFFu);
    EXPECT_STREQ(link.cdo.digits, "123");
    EXPECT_EQ(Cmd("A NPVL ID:5"), "\r\n\r\nNPV LINK ALREADY EXISTS \r\n");
    EXPECT_EQ(Cmd("A NPVL ID:1001"), "\r\n\r\nINVALID VALUE 'ID:1001'\r\n");
    ASSERT_EQ(Cmd("A CTIL ID:7"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Cmd("A NPVL ID:7"), "\r\n\r\nNPVL ID:7 needs CTIL ID:7 but it is already occupied\r\nCOMMAND NOT EXECUTED\r\n");
}

// A range applies only to links that exist: ID:1-10 changes 2 and 5 and leaves 12 alone. A single
// absent ID reports that ID, and a range with no existing link gives COMMAND NOT EXECUTED.
TEST_F(NpvlCommands, SetWalksTheExistingLinks) {
    ASSERT_EQ(CtiNpvlAdd(2), CFG_SUCCESS);
    ASSERT_EQ(CtiNpvlAdd(5), CFG_SUCCESS);
    ASSERT_EQ(CtiNpvlAdd(12), CFG_SUCCESS);
    EXPECT_EQ(Cmd("S NPVL ID:1-10 ACT:NO"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Link(2).active, 0);
    EXPECT_EQ(Link(5).active, 0);
    EXPECT_EQ(Link(12).active, 1);
    EXPECT_EQ(Cmd("S NPVL ID:7 ACT:NO"), "\r\n\r\nNPV LINK ID:7 NOT PRESENT \r\n");
    EXPECT_EQ(Cmd("S NPVL ID:20-30 ACT:NO"), "\r\n\r\nCOMMAND NOT EXECUTED \r\n");
    EXPECT_EQ(Cmd("S NPVL ID:2"), "\r\n\r\nPARAMETER EXPECTED \r\n");
    // C-TOS changes only the control marking; the voice marking keeps 255.
    EXPECT_EQ(Cmd("S NPVL ID:2 C-TOS:0-D"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Link(2).controlTos.kind, 1);
    EXPECT_EQ(Link(2).voiceTos.kind, 255);

    struct Case {
        const char* line;
        const char* output;
    };
    // These lines run in order. The conflict case works because link 5 holds "k1" and "K1" is
    // refused for link 2, so keys are compared without regard to case.
    const Case cases[] = {
        {"S NPVL ID:5 ROLE:SERVER", "\r\n\r\nCOMMAND EXECUTED \r\n"},
        {"S NPVL ID:5 REMPORT:100", "\r\n\r\nBAD PARAMETER 'REMPORT:100'\r\n"},
        {"S NPVL ID:2 AC:NAILED-UP", "\r\n\r\nCOMMAND EXECUTED \r\n"},
        {"S NPVL ID:2 VDT:100", "\r\n\r\nREAD ONLY PARAMETER 'VDT:100'\r\n"},
        {"S NPVL ID:2 NRTY:65534", "\r\n\r\nINVALID VALUE 'NRTY:65534'\r\n"},
        {"S NPVL ID:2 GROUP:0", "\r\n\r\nINVALID VALUE 'GROUP:0'\r\n"},
        {"S NPVL ID:2 BOOT-DLY:0", "\r\n\r\nINVALID VALUE 'BOOT-DLY:0'\r\n"},
        {"S NPVL ID:2 CDI:", "\r\n\r\nINVALID VALUE 'CDI:'\r\n"},
        // A refused key is quoted by its keyword only.
        {"S NPVL ID:2 REMKEY:abcdefghijklmnopq", "\r\n\r\nBAD LENGTH 'REMKEY:'\r\n"},
        {"S NPVL ID:5 REMKEY:k1", "\r\n\r\nCOMMAND EXECUTED \r\n"},
        {"S NPVL ID:2 REMKEY:K1",
         "\r\n\r\nCONFLICTING VALUE, 'REMKEY:' CONFLICTs with VALUES OF \r\n'REMMORVEK-ID' AND 'REMKEY' OF NPVL "
         "ID:5\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cmd(c.line), c.output) << c.line;
    // The conflicting key was not stored; link 2's remote key stays empty.
    EXPECT_EQ(Link(2).remoteKey[0], '\0');
}

// On an empty table D NPVL prints a zero count and a placeholder line, while D NPVLE refuses
// outright. Once a link exists, super sees the keys in clear, and kAdmin sees eight asterisks in
// both forms. At kAdmin a REMKEY: filter is refused, quoted by its keyword only. At super, REMOTE1
// matches the stored remote1.
TEST_F(NpvlCommands, ListingsMaskTheKeysBelowSuper) {
    const std::string empty = Cmd("D NPVL");
    EXPECT_TRUE(Has(empty, "Configured Links:0         \r\n\r\n")) << empty;
    EXPECT_TRUE(Has(empty, "\r\n                         *** NO NPV LINKs DEFINED ***                          \r\n"))
        << empty;
    EXPECT_EQ(Cmd("D NPVLE"), "\r\n\r\nNPV LINKs TABLE IS EMPTY \r\n");
    ASSERT_EQ(Cmd("A NPVL ID:4 REMKEY:remote1 LOCKEY:local1"), "\r\n\r\nCOMMAND EXECUTED \r\n");

    const std::string super = Cmd("D NPVL");
    EXPECT_TRUE(Has(super, "4    NONE        NOMAX           NOMAX     NONE    \r\n"
                           "        PEER                     remote1           local1             NO   NO\r\n"))
        << super;
    const std::string admin = Cmd("D NPVL", kAdmin);
    EXPECT_TRUE(Has(admin, "        PEER                     ********          ********           NO   NO\r\n")) << admin;
    const std::string extended = Cmd("D NPVLE", kAdmin);
    EXPECT_TRUE(Has(extended, "REMKEY:********\r\n")) << extended;
    EXPECT_TRUE(Has(extended, "LOCKEY:********\r\n")) << extended;
    EXPECT_FALSE(Has(extended, "remote1") || Has(extended, "local1")) << extended;

    EXPECT_EQ(Cmd("D NPVL REMKEY:remote1", kAdmin), "\r\n\r\nUNEXPECTED PARAMETER 'REMKEY:'\r\n");
    EXPECT_TRUE(Has(Cmd("D NPVL REMKEY:REMOTE1"), "\r\n4    NONE")) << Cmd("D NPVL REMKEY:REMOTE1");
    EXPECT_TRUE(Has(Cmd("D NPVL CLUS:AB*"), "*** NO NPV LINK MATCHING FILTER(s) ***"));
    // The extended form writes the text as a line: one line end after it.
    const std::string extendedNone = Cmd("D NPVLE CLUS:AB*");
    // 36 is exactly the length of the expected tail, so the comparison covers the last line and
    // the blank line before it.
    EXPECT_EQ(extendedNone.substr(extendedNone.size() - 36), "\r\n\r\nNO NPV LINK MATCHING FILTER(s)\r\n") << extendedNone;
    EXPECT_EQ(Cmd("D NPVL XYZ"), "\r\n\r\nUNEXPECTED PARAMETER 'XYZ'\r\n");
    EXPECT_EQ(Cmd("D NPVL ID:9"), "\r\n\r\nNPV LINK ID:9 NOT PRESENT \r\n");
}

// Through S P on RES:DUd-1, a refusal is prefixed with "RES:DUd" and has no COMMAND line. The
// display is then checked against the values that were set.
TEST_F(NpvlCommands, GatewayParameters) {
    struct Case {
        const char* line;
        const char* output;
    };
    const Case cases[] = {
        {"S P RES:DUd-1 MTU:1400 INBUF:AUTO NRTY:NOMAX BOOT-DLY:30 V-RED:FM", "\r\n\r\nCOMMAND EXECUTED\r\n"},
        {"S P RES:DUd-1 INBUF:65535", "\r\n\r\nRES:DUd INVALID VALUE 'INBUF:65535'\r\n"},
        {"S P RES:DUd-1 V-RED:SOME", "\r\n\r\nRES:DUd BAD VALUE 'V-RED:SOME'\r\n"},
        {"S P RES:DUd-1 AC:NAILED-UP", "\r\n\r\nCOMMAND EXECUTED\r\n"},
        {"S P RES:DUd-1 VDT:100", "\r\n\r\nRES:DUd READ ONLY PARAMETER 'VDT:100'\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cmd(c.line), c.output) << c.line;
    // Each expected line includes its column padding and trailing spaces, so any change to field
    // widths in the display fails here.
    const std::string shown = Cmd("D P RES:DUd-1");
    EXPECT_TRUE(Has(shown, "       BCKRES:CtiSLink                    max-bck:10         MTU:1400\r\n")) << shown;
    // The voice and link-check markings start at precedence 0 with TOS DELAY.
    EXPECT_TRUE(Has(shown, "       INBUF:AUTO     INBUF-LINK:AUTO     V-TOS:0-D          C-TOS:0-D      \r\n")) << shown;
    EXPECT_TRUE(Has(shown, "       V-TOUT-SP:50   V-TOUT-DP:100       V-RED:FM           V-OPT:NO\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "       TI:ALL,00:00-23:59                 BOOT-DLY:30        DOWN-DLY:NO\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "       RTY:LIN        NRTY:NOMAX          TB:3               AC:NAILED-UP\r\n")) << shown;
    // VDT was refused as read-only above and still shows its own value in parentheses.
    EXPECT_TRUE(Has(shown, "       VDT:(NOMAX)   \r\n")) << shown;
}

}  // namespace

namespace {

// D P NPVL, D PE NPVL and S P NPVL are the NPV link commands reached through
// the parameter verbs.
TEST_F(NpvlCommands, ParameterVerbsReachTheLinkCommands) {
    // The parameter-verb forms must give output identical to the direct NPVL commands. A bare S P
    // NPVL asks for a parameter just as S NPVL does.
    ASSERT_EQ(CtiNpvlAdd(3), CFG_SUCCESS);
    EXPECT_EQ(Cmd("D P NPVL"), Cmd("D NPVL"));
    EXPECT_EQ(Cmd("D PE NPVL"), Cmd("D NPVLE"));
    EXPECT_EQ(Cmd("D P NPVLE"), Cmd("D NPVLE"));
    EXPECT_EQ(Cmd("S P NPVL ID:3 ACT:NO"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(Cmd("D P NPVL ID:3"), Cmd("D NPVL ID:3"));
    EXPECT_EQ(Cmd("S P NPVL"), "\r\n\r\nPARAMETER EXPECTED \r\n");
}

}  // namespace
