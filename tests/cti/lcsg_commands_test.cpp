// The LCS group commands A, C, S and D LCSG run as typed lines on a factory
// configuration.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/ports/cti_clusters.h"
#include "cti/services/cti_service.h"
#include "lists/list_service.h"

namespace {

// The level handed to CliDriver; every command in this file runs at this one level.
constexpr uint8_t kSuper = 4;
constexpr uint16_t kClusterGroupParam = 10;

// Each call builds a new driver, so no session state carries from one command to the next. The
// output of all passes from RunAll is joined, so a listing spread over several passes compares as
// one string.
std::string Cmd(const std::string& line) {
    CliDriver d(kSuper);
    std::string text;
    for (const CliPass& p : d.RunAll(line)) text += p.output;
    return text;
}

// True when part occurs anywhere in text; listings are checked piece by piece instead of whole.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class LcsgCommands : public FactoryStore {
protected:
    // The factory store already holds the LCS group table, so the tests use it without creating a
    // resource first.
    void SetUp() override {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(TabExists(kCtiTabLcsGroups));
    }
};

TEST_F(LcsgCommands, AddSetAndRefusals) {
    EXPECT_EQ(Cmd("A LCSG ID:3 NAT-PREFIX:SYS CB-CDO-UNK:CGO"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    const std::string shown = Cmd("D LCSG");
    // NAT-PREFIX:SYS is shown as "SYS" followed by the current system prefix in parentheses. The
    // prefix is read through NumGetNatPrefix, so the check follows whatever value the store holds.
    // The international prefix line takes the same form although it was never set.
    EXPECT_TRUE(Has(shown, std::string("\r\n 3   SYS (") + NumGetNatPrefix() + ")")) << shown;
    EXPECT_TRUE(Has(shown, std::string("\r\n     SYS (") + NumGetIntlPrefix() + ")")) << shown;
    EXPECT_TRUE(Has(shown, "CGO                    \r\n")) << shown;

    struct Case {
        const char* line;
        const char* output;
    };
    // The lines run in order against group 3. ID:33 is refused as out of range before any lookup,
    // while ID:4 and ID:5 are in range but absent. Only the DESCR/CB-SDO/CPS-LIST line changes the
    // record.
    const Case cases[] = {
        {"A LCSG ID:3", "\r\n\r\nLCS GROUP ALREADY EXISTS \r\n"},
        {"A LCSG ID:33", "\r\n\r\nINVALID VALUE 'ID:33'\r\n"},
        {"S LCSG ID:3 NAT-PREFIX:1234567", "\r\n\r\nBAD LENGTH 'NAT-PREFIX:1234567'\r\n"},
        {"S LCSG ID:3 CB-CDO-UNK:", "\r\n\r\nBAD VALUE 'CB-CDO-UNK:'\r\n"},
        {"S LCSG ID:3 CPS-LIST:abcdefghijklmnopq", "\r\n\r\nBAD LENGTH 'CPS-LIST:abcdefghijklmnopq'\r\n"},
        {"S LCSG ID:3 FOO:1", "\r\n\r\nUNKNOWN PARAMETER 'FOO:1'\r\n"},
        {"S LCSG ID:3", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {"S LCSG ID:4 DESCR:x", "\r\n\r\nLCS GROUP NOT PRESENT \r\n"},
        {"S LCSG ID:3 DESCR:\"group three\" CB-SDO:12 CPS-LIST:#", "\r\n\r\nCOMMAND EXECUTED \r\n"},
        {"D LCSG ID:33", "\r\n\r\nINVALID VALUE 'ID:33'\r\n"},
        {"D LCSG XYZ", "\r\n\r\nBAD PARAMETER 'XYZ'\r\n"},
        {"D LCSG ID:5", "\r\n\r\nLCS GROUP NOT PRESENT \r\n"},
        {"D LCSG ID:3 X", "\r\n\r\nUNEXPECTED PARAMETER 'X'\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cmd(c.line), c.output) << c.line;
    cLcsGroup group{};
    // After the loop the record holds the quoted description without its quotes and with its space
    // kept. NAT-PREFIX:SYS was stored as an empty string.
    ASSERT_EQ(TabGetRecord(kCtiTabLcsGroups, 3, &group, sizeof group), CFG_SUCCESS);
    EXPECT_STREQ(group.descr, "group three");
    EXPECT_STREQ(group.callbackSdo, "12");
    EXPECT_EQ(group.nationalPrefix[0], '\0');
    // The description appears in brackets on the group's first line.
    EXPECT_TRUE(Has(Cmd("D LCSG ID:3"), "\r\n 3   [group three]\r\n     SYS (")) << Cmd("D LCSG ID:3");

    // A failing parameter of A LCSG leaves no group behind.
    EXPECT_EQ(Cmd("A LCSG ID:4 DESCR:x FOO:1"), "\r\n\r\nUNKNOWN PARAMETER 'FOO:1'\r\n");
    EXPECT_FALSE(TabRowExists(kCtiTabLcsGroups, 4));
}

// A cluster is linked by writing group 3 straight into its parameter 10. C LCSG both removes the
// group and sets that parameter back to 0 on the member.
TEST_F(LcsgCommands, ClearUnlinksTheMembers) {
    ASSERT_EQ(Cmd("A LCSG ID:3"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    uint16_t cluster = 0;
    ASSERT_EQ(CtiClusAdd("ABC", &cluster), CFG_SUCCESS);
    uint16_t group = 3;
    uint32_t length = sizeof group;
    // length goes in by pointer, so it is reset before every call instead of relying on what the
    // last call left.
    ASSERT_EQ(TabSetParam(kCtiClusTable, cluster, kClusterGroupParam, &group, &length), CFG_SUCCESS);
    const std::string shown = Cmd("D LCSG ID:3");
    EXPECT_TRUE(Has(shown, "     - CTI Clusters -----------------------------------------------------------\r\n"
                           "     ABC      \r\n----+"))
        << shown;
    EXPECT_EQ(Cmd("C LCSG ID:3"), "\r\n\r\nCOMMAND EXECUTED \r\n");
    length = sizeof group;
    ASSERT_EQ(TabGetParam(kCtiClusTable, cluster, kClusterGroupParam, &group, &length), CFG_SUCCESS);
    EXPECT_EQ(group, 0);
    EXPECT_TRUE(Has(Cmd("D LCSG"), "*** NO LCS GROUPs DEFINED ***"));
    // Once the last group is cleared, a second clear reports the empty table, not a missing group.
    EXPECT_EQ(Cmd("C LCSG ID:3"), "\r\n\r\nLCS GROUP TABLE IS EMPTY \r\n");
}

}  // namespace
