/*
 * Checks the text a CLI session leaves in its output buffer when it reports the outcome of a store
 * command. The fixture runs one set command at administrator level, so the session holds a current
 * command line that some messages quote. Each test then calls the session's Report, Append and
 * Finish methods directly and reads back exactly outLength bytes of outBuffer. Some calls replace
 * the earlier text and others add to it, so the order of calls inside a test decides the expected
 * string.
 */
#include <gtest/gtest.h>

#include <string>

#include "confdb/cfg_error.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "session_driver.h"

namespace {

class StoreResults : public ::testing::Test {
protected:
    // A set command is refused below administrator level, so the fixture level and this line go
    // together; code 17 later quotes this exact line.
    void SetUp() override { d.Run("S P RES:Eth-1 X:1"); }
    // The buffer is read by its length rather than up to a terminator, so the result shows exactly
    // what the last calls left.
    std::string Output() const { return std::string(d.session.outBuffer, *d.session.outLength); }
    CliDriver d{CLI_ADMIN};
};

TEST_F(StoreResults, EndingMessages)
{
    // Setting a continuation first lets the test show that result 0 returns 1, prints the executed
    // banner and clears the continuation.
    d.session.continuation = &CCliSession::ListCommands;
    EXPECT_EQ(d.session.ReportStoreResult(0, "ignored"), 1);
    EXPECT_EQ(Output(), "\r\n\r\nCOMMAND EXECUTED \r\n");
    EXPECT_EQ(d.session.continuation, nullptr);

    // Each code picks its own wording: 14 quotes the value, 17 quotes the whole command line and
    // ignores the value, 352 names the value as a number, and the unknown 600 falls back to the
    // generic error with "Unknown error code.".
    d.session.ReportStoreResult(14, "X:1");
    EXPECT_EQ(Output(), "\r\n\r\nBAD VALUE 'X:1'\r\n");
    d.session.ReportStoreResult(17, "X:1");
    EXPECT_EQ(Output(), "\r\n\r\nBAD COMMAND 'S P RES:Eth-1 X:1'\r\n");
    d.session.ReportStoreResult(352, "123");
    EXPECT_EQ(Output(), "\r\n\r\nCTIVO NUMBER '123' NOT PRESENT\r\n");
    d.session.ReportStoreResult(600, "X");
    EXPECT_EQ(Output(), "\r\n\r\nERROR: [600] - Unknown error code. -\r\n");
    // A known code with a null value still prints the generic error, with the code padded to two
    // digits (07) and the text from CfgErrorText.
    d.session.ReportStoreResult(7, nullptr);
    EXPECT_EQ(Output(), std::string("\r\n\r\nERROR: [07] - ") + CfgErrorText(7) + " -\r\n");
    // Code 99 gives a fixed message, and the value "x" does not appear in it.
    d.session.ReportStaticRouteResult(99, "x");
    EXPECT_EQ(Output(), "\r\n\r\nINVALID STATIC IP ROUTING CONFIGURATION \r\n");
}

TEST_F(StoreResults, ResultLinesAppend)
{
    // The two appended lines build on each other, and ReportUserResult adds its own blank-line
    // banner after them instead of replacing them.
    d.session.FinishEmptyLine();
    d.session.AppendResultText(50, "Eth-2");
    d.session.AppendResultText(87);
    d.session.ReportUserResult("bob", 0, nullptr);
    EXPECT_EQ(Output(),
              "\r\n'Eth-2' RESOURCE ALREADY EXISTS \r\n"
              "OSPF BACKBONE AREA (0.0.0.0) NOT PRESENT. OSPF VIRTUAL LINK CANNOT BE ADDED\r\n"
              "\r\n\r\nUSER:bob COMMAND EXECUTED \r\n");
}

TEST_F(StoreResults, ResourceLines)
{
    d.session.FinishEmptyLine();
    // The "junk" line is dropped because a last argument of 1 starts the output afresh. A last
    // argument of 0, as in the next call, appends. The length works out as 4 header bytes, plus 27
    // for "RES:Eth-1 COMMAND EXECUTED ", plus 2, which gives 33.
    d.session.AppendResultText(14, "junk");
    EXPECT_EQ(d.session.ReportResTypeResult(kResEth, 1, 0, nullptr, 1), 1);
    EXPECT_EQ(Output(), "\r\n\r\nRES:Eth-1 COMMAND EXECUTED \r\n");
    EXPECT_EQ(*d.session.outLength, 33u);
    d.session.ReportResTypeResult(kResEth, 2, 0, nullptr, 0);
    // Code 182 prints three forms: "nat:on" is quoted as conflicting, "MASK:8" gives a conflict
    // text without the value, and a null value gives the generic error.
    d.session.ReportIpResult(182, 3, "nat:on");
    d.session.ReportIpResult(182, 3, "MASK:8");
    d.session.ReportIpResult(182, 4, nullptr);
    // Type 0xFFFF prints the name that ResNameToString gives for kResNone, so the expected text is
    // built with that same call.
    d.session.ReportResRemoteResult(50, 0xFFFF, 7, "X");
    char none[kResNameSize] = {};
    ResNameToString(kResNone, 0, none);
    EXPECT_EQ(Output(),
              "\r\n\r\nRES:Eth-1 COMMAND EXECUTED \r\n"
              "\r\nRES:Eth-2 COMMAND EXECUTED \r\n"
              "\r\nRES:Ip-3 CONFLICTING VALUE.\r\n'nat:on' CONFLICTS WITH 'NAT:' PARAMETER VALUE OF RES:IPRTR\r\n"
              "\r\nRES:Ip-3 CONFLICTING VALUE.\r\n'NAT:' PARAMETER VALUE CONFLICTS WITH 'NAT:' PARAMETER VALUE OF "
              "RES:IPRTR\r\n"
              "\r\nRES:Ip-4 " + std::string("ERROR: [182] - ") + CfgErrorText(182) + " -\r\n"
              "\r\nRES:" + std::string(none) +
                  " REM:7 'X' RESOURCE ALREADY EXISTS \r\n");
}

TEST_F(StoreResults, ListItemLines)
{
    // For code 38, "ABC", which differs from "Abc" only in case, reports the item as existing,
    // "A*" reports a conflict, and null gives the combined wording.
    d.session.ReportListItemResult(38, "Abc", "ABC");
    EXPECT_EQ(Output(), "\r\nITEM 'Abc' ALREADY EXISTS\r\n");
    d.session.ReportListItemResult(38, "Abc", "A*");
    EXPECT_EQ(Output(), "\r\nVALUE 'Abc' CONFLICTS WITH ITEM 'A*' ALREADY PRESENT\r\n");
    d.session.ReportListItemResult(38, "Abc", nullptr);
    EXPECT_EQ(Output(), "\r\nITEM 'Abc' ALREADY EXISTS OR CONFLICTS WITH AN ITEM ALREADY PRESENT\r\n");
    // These list messages start with one CRLF, not the two used by the store reports above.
    d.session.ReportListItemResult(42, "x", nullptr);
    EXPECT_EQ(Output(), "\r\nITEM 'x' NOT PRESENT \r\n");
    d.session.ReportListItemResult(600, "x", nullptr);
    EXPECT_EQ(Output(), "\r\nERROR: [600] - Unknown error code. -\r\n");
}

}  // namespace
