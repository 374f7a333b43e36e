// The parameter rows of S P on the SIP and IAX gateways.
#include <gtest/gtest.h>

#include <cstring>

#include "cti/services/gateway_params.h"

namespace {

// Count walks the table up to the first row whose keyword is null, so each table must end with a
// null-keyword row, which the count leaves out; the SIP table gives 63.
size_t Count(const CliParamDesc* t) {
    size_t n = 0;
    while (t[n].keyword) ++n;
    return n;
}

// Pins both table lengths and rows at the start, middle and end, so adding, removing or reordering
// a row fails here. Owner 618 on SIP row 0 is the same number the set-command tests use for
// RES:CtiSip.
TEST(GatewayParamTables, RowsInOrder) {
    ASSERT_EQ(Count(CliCtiSipParamTable), 63u);
    ASSERT_EQ(Count(CliCtiIaxParamTable), 42u);
    EXPECT_STREQ(CliCtiSipParamTable[0].keyword, "DESCR:");
    EXPECT_EQ(int{CliCtiSipParamTable[0].owner}, 618);
    EXPECT_STREQ(CliCtiSipParamTable[13].keyword, "LOCPORT:");
    EXPECT_EQ(int{CliCtiSipParamTable[13].paramId}, 11);
    EXPECT_STREQ(CliCtiSipParamTable[62].keyword, "NPOO-CT:");
    EXPECT_EQ(int{CliCtiSipParamTable[62].paramId}, 68);
    EXPECT_STREQ(CliCtiIaxParamTable[0].keyword, "DESCR:");
    EXPECT_EQ(int{CliCtiIaxParamTable[0].owner}, 616);
    EXPECT_STREQ(CliCtiIaxParamTable[38].keyword, "NETSTATS:");
    EXPECT_EQ(int{CliCtiIaxParamTable[38].paramId}, 20);
    EXPECT_STREQ(CliCtiIaxParamTable[41].keyword, "HTML-OUT:");
    EXPECT_EQ(int{CliCtiIaxParamTable[41].owner}, 195);
}

// The keyword, colon included, must prefix the token, and case is ignored ("locport:5070" finds
// "LOCPORT:"). Because of the colon, "LOCPORTX:1" matches nothing, and "T38-REDUND-PCK:2" cannot
// match "T38-REDUND:". A row of dashes is never returned.
TEST(GatewayParamTables, FindTakesTheFirstPrefixRowAndSkipsSeparators) {
    struct Case {
        const char* token;
        const char* keyword;  // null: no row
    } cases[] = {
        {"locport:5070", "LOCPORT:"},
        {"LOCPORT-BASE:5000", "LOCPORT-BASE:"},
        {"LOCPORTX:1", nullptr},
        {"----------", nullptr},
        {"T38-REDUND-PCK:2", "T38-REDUND-PCK:"},
        {"T38-REDUND:NONE", "T38-REDUND:"},
    };
    for (const Case& c : cases) {
        size_t length = 0;
        const CliParamDesc* row = CtiGatewayFindParam(CliCtiSipParamTable, c.token, &length);
        if (!c.keyword) {
            EXPECT_EQ(row, nullptr) << c.token;
            continue;
        }
        ASSERT_NE(row, nullptr) << c.token;
        EXPECT_STREQ(row->keyword, c.keyword);
        // length receives the matched keyword's length, 8 for "LOCPORT:", so the caller finds the
        // value right after the colon.
        EXPECT_EQ(length, std::strlen(c.keyword));
    }
}

}  // namespace
