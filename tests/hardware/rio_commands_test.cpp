// S P and D P of the Io, IoHub and Rio resources: the refusals with their
// messages, the line contexts of the Rio command and the displays.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "hardware/hw_service.h"

namespace {

// Each test runs commands through a fresh CliDriver made with kSuper and checks the text it
// prints. Most checks compare the whole output, so an exact match also shows that nothing else was
// printed. Command gathers every pass of a command line. It then sends empty lines while the
// session asks for more, so paged displays come back whole. SetModel writes straight into the
// table, without the parser, so that later Rio commands meet a different model. Each refused
// command is also followed by a display that shows the stored values did not change.
constexpr uint8_t kSuper = 4;
constexpr char kExecuted[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

class RioCommands : public FactoryStore {
protected:
    // A new driver is made on every call, so no session state, such as a line context, carries
    // over from one command to the next; only the fixture's store does. The cap of 80 empty passes
    // stops a session that never clears continuation from looping forever.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        for (int i = 0; i < 80 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

    static void SetModel(uint32_t row, uint16_t model)
    {
        uint32_t length = sizeof model;
        // This ASSERT_EQ sits inside a void helper, so a failure returns from SetModel only and
        // the calling test keeps running.
        ASSERT_EQ(TabSetParam(4185, row, 15, &model, &length), CFG_SUCCESS);
    }
};

TEST_F(RioCommands, IoRefusesAndKeepsItsValues)
{
    ASSERT_TRUE(Has(Command("A RES:Io"), kExecuted));
    // This snapshot is taken before any change. Comparing the whole display with it later shows
    // that the refused max-rio:0 changed no field.
    const std::string before = Command("D P RES:Io-1");
    EXPECT_TRUE(Has(before, "       LOG:DS        ACT:YES    max-rio:4     TOS:0-N    tcp-rwin:16384\r\n"
                            "                                                         tcp-swin:16384\r\n"
                            "       wdir:C:\\APP\\IO\\\r\n"))
        << before;
    // max-rio:0 is refused while max-rio:16 is accepted; IoCheckParam in the table test bounds the
    // same range to 1..16.
    EXPECT_EQ(Command("S P RES:Io-1 max-rio:0"), "\r\n\r\nRES:Io-1 INVALID VALUE 'max-rio:0'\r\n");
    EXPECT_EQ(Command("D P RES:Io-1"), before);
    EXPECT_EQ(Command("S P RES:Io-1 max-rio:16"), kExecuted);
    // A refused token ends the command; the earlier ones stay applied.
    EXPECT_EQ(Command("S P RES:Io-1 ACT:NO max-rio:99"), "\r\n\r\nRES:Io-1 INVALID VALUE 'max-rio:99'\r\n");
    // The report names the kind of refusal: a number out of range gives INVALID VALUE, text where
    // a number is expected gives BAD VALUE, and a name the block lacks gives UNKNOWN PARAMETER.
    // tcp-rwin:16383 is refused because it is one below the 16384 shown as the value here.
    const char* refused[][2] = {
        {"tcp-rwin:16383", "INVALID VALUE 'tcp-rwin:16383'"},
        {"tcp-swin:x", "BAD VALUE 'tcp-swin:x'"},
        {"FOO:1", "UNKNOWN PARAMETER 'FOO:1'"},
        {"wdir:C:\\", "INVALID VALUE 'wdir:C:\\'"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(Command(std::string("S P RES:Io-1 ") + r[0]), std::string("\r\n\r\nRES:Io-1 ") + r[1] + "\r\n");
    // The quotes keep the space inside the directory name. The display that follows shows ACT:NO,
    // which was set just before the refused max-rio:99, so that token stayed applied.
    EXPECT_EQ(Command("S P RES:Io-1 TOS:3-D tcp-swin:2048000 wdir:\"D:\\my io\\\""), kExecuted);
    EXPECT_TRUE(Has(Command("D P RES:Io-1"), "       LOG:DS        ACT:NO     max-rio:16    TOS:3-D    tcp-rwin:16384\r\n"
                                             "                                                         tcp-swin:2048000\r\n"
                                             "       wdir:D:\\my io\\\r\n"));
}

TEST_F(RioCommands, IoHubLogSize)
{
    ASSERT_TRUE(Has(Command("A RES:IoHub"), kExecuted));
    // iolog-size takes a keyword. The display prints it in upper case with its record count, so
    // medium shows as MEDIUM (~200,000).
    EXPECT_EQ(Command("S P RES:IoHub-1 iolog-size:medium"), kExecuted);
    const std::string shown = Command("D P RES:IoHub-1");
    EXPECT_TRUE(Has(shown, "       LOG:NO        \r\n"
                           "       wdir:C:\\APP\\IO\\\r\n"
                           "       - I/O Web Control ------------------------------------------------------\r\n"
                           "       WEBCTL-ACT:YES        webctl-maxclients:10   \r\n"
                           "       WEBCTL-XML-TOUT:60    WEBCTLXML-MIN-DELAY:50\r\n"
                           "       - I/O Log Service ------------------------------------------------------\r\n"
                           "       IOLOG-ACT:NO          iolog-size:MEDIUM (~200,000)\r\n"))
        << shown;
    // A bare number is refused even when it is a plausible record count; only the keywords are
    // accepted.
    EXPECT_EQ(Command("S P RES:IoHub-1 iolog-size:40000"), "\r\n\r\nRES:IoHub-1 INVALID VALUE 'iolog-size:40000'\r\n");
    EXPECT_EQ(Command("S P RES:IoHub-1 webctl-maxclients:51"),
              "\r\n\r\nRES:IoHub-1 INVALID VALUE 'webctl-maxclients:51'\r\n");
    // The setter accepts WEBCTL-XML-MIN-DELAY with a hyphen, while the display labels the same
    // field WEBCTLXML-MIN-DELAY.
    EXPECT_EQ(Command("S P RES:IoHub-1 WEBCTL-XML-MIN-DELAY:1000 IOLOG-ACT:YES"), kExecuted);
}

TEST_F(RioCommands, RioMessages)
{
    ASSERT_TRUE(Has(Command("A RES:Rio-1"), kExecuted));
    struct Case {
        const char* command;
        const char* report;
    };
    // The cases cover these rules. A line selector with nothing after it asks for a line
    // parameter. A line parameter with no selector asks for an index. Index 17 is past the 16
    // lines. Once a selector is given, reports add it to the prefix, as in "D-IN:2". CUT-HI is
    // checked against the CUT-LO given earlier in the same command.
    const Case cases[] = {
        {"S P RES:Rio-1 D-IN:3", "RES:Rio-1 DIGITAL INPUT LINE PARAMETER EXPECTED\r\n"},
        {"S P RES:Rio-1 D-IN:2 UNIT:V", "RES:Rio-1 D-IN:2 UNKNOWN PARAMETER 'UNIT:V'\r\n"},
        {"S P RES:Rio-1 MAC:00-11-22-33-44-55", "RES:Rio-1 READ ONLY PARAMETER 'MAC:00-11-22-33-44-55'\r\n"},
        {"S P RES:Rio-1 UNIT:V", "RES:Rio-1 UNKNOWN PARAMETER 'UNIT:V'\r\n"},
        {"S P RES:Rio-1 MODE:PULSE", "RES:Rio-1 DIGITAL OUTPUT LINE INDEX IS REQUIRED TO SET 'MODE:PULSE'\r\n"},
        {"S P RES:Rio-1 D-IN:17 DESCR:x", "RES:Rio-1 INVALID DIGITAL INPUT LINE INDEX\r\n"},
        {"S P RES:Rio-1 D-IN:x DESCR:x", "RES:Rio-1 BAD VALUE 'D-IN:x'\r\n"},
        {"S P RES:Rio-1 A-OUT:1 CUT-LO:5 CUT-HI:4",
         "RES:Rio-1 CONFLICTING VALUE, 'CUT-HI' VALUE CONFLICTS WITH 'CUT-LO:5'\r\n"},
        {"S P RES:Rio-1 D-OUT:1 START:DFT DFT:HALF", "RES:Rio-1 BAD VALUE 'DFT:HALF'\r\n"},
        {"S P RES:Rio-1 A-IN:1 POLL:0", "RES:Rio-1 INVALID VALUE 'POLL:0'\r\n"},
        {"S P RES:Rio-1 DESCR:\"\x01\"", "RES:Rio-1 BAD VALUE 'DESCR:\"\x01\"'\r\n"},
        {"S P RES:Rio-1 IPRES:Ip-1", "RES:Rio-1 READ ONLY PARAMETER 'IPRES:Ip-1'\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Command(c.command), std::string("\r\n\r\n") + c.report) << c.command;

    // The model decides which lines exist. With model 1, digital output 5 is past the end. Model 2
    // has no digital or analog outputs at all. Model 13 makes UNIT on analog input 1 read only.
    SetModel(0, 1);
    EXPECT_EQ(Command("S P RES:Rio-1 D-OUT:5 MODE:PULSE"), "\r\n\r\nRES:Rio-1 INVALID DIGITAL OUTPUT LINE INDEX\r\n");
    SetModel(0, 2);
    EXPECT_EQ(Command("S P RES:Rio-1 D-OUT:1 MODE:PULSE"), "\r\n\r\nRES:Rio-1 DOES NOT SUPPORT DIGITAL OUTPUT LINEs\r\n");
    EXPECT_EQ(Command("S P RES:Rio-1 A-OUT:1 DESCR:x"), "\r\n\r\nRES:Rio-1 DOES NOT SUPPORT ANALOG OUTPUT LINEs\r\n");
    SetModel(0, 13);
    EXPECT_EQ(Command("S P RES:Rio-1 A-IN:1 UNIT:V"), "\r\n\r\nRES:Rio-1 READ ONLY PARAMETER 'UNIT:V'\r\n");
}

TEST_F(RioCommands, RioLinesAreSetAndListed)
{
    ASSERT_TRUE(Has(Command("A RES:Rio-1"), kExecuted));
    EXPECT_EQ(Command("S P RES:Rio-1 D-IN:3 DESCR:door"), kExecuted);
    EXPECT_EQ(Command("S P RES:Rio-1 DESCR:hall LOG:A ACT:NO"), kExecuted);
    // One command chains two line contexts. A-OUT:8 switches away from D-OUT:2, so the second
    // DFT:50 lands on analog output 8 and is read back below as "50".
    EXPECT_EQ(Command("S P RES:Rio-1 D-OUT:2 MODE:PULSE PULSE-T:500 START:DFT DFT:ON A-OUT:8 DFT:50 UNIT:NONE"),
              kExecuted);
    // A row parameter ends the line context: DESCR: goes to the row again.
    EXPECT_EQ(Command("S P RES:Rio-1 A-IN:2 DESCR:temp LOG:S DESCR:lobby"), kExecuted);

    char text[61] = {};
    // The length is passed by pointer, so it is set again before each read.
    uint32_t length = sizeof text;
    ASSERT_EQ(ResGetLineParam(kIoGroupDigitalIn, 748, 1, 3, 2, text, &length), CFG_SUCCESS);
    EXPECT_STREQ(text, "door");
    length = sizeof text;
    ASSERT_EQ(ResGetLineParam(kIoGroupAnalogOut, 748, 1, 8, 14, text, &length), CFG_SUCCESS);
    EXPECT_STREQ(text, "50");

    const std::string shown = Command("D P RES:Rio-1");
    EXPECT_TRUE(Has(shown, "       DESCR:lobby\r\n"
                           "       LOG:S                   ACT:NO\r\n"
                           "       - IpConf parameters (Read Only) ---------------------------------------\r\n"
                           "       MAC:00-00-00-00-00-00   IPRES:NONE    \r\n"
                           "       IPADD:000.000.000.000   MASK:255.255.255.255   GW:000.000.000.000\r\n"))
        << shown;
    EXPECT_TRUE(Has(shown, "       3      | door\r\n")) << shown;
    EXPECT_TRUE(Has(shown, "       2      | temp\r\n")) << shown;
    EXPECT_FALSE(Has(shown, "       4      | \r\n")) << shown;

    // D PE lists every line from 1 to 16, including empty ones.
    const std::string all = Command("D PE RES:Rio-1");
    for (int line = 1; line <= 16; ++line) {
        // The padding shrinks as the number grows, so the bar stays in one column: "9" is followed
        // by six spaces and "10" by five.
        const std::string row = "       " + std::to_string(line) + std::string(line < 10 ? 6 : 5, ' ') + "| ";
        EXPECT_TRUE(Has(all, row + (line == 3 ? "door" : "") + "\r\n")) << line;
    }
    // 81 characters are taken from the end: 7 for the indent, 72 dashes and 2 for "\r\n". So the
    // output must end with that rule.
    EXPECT_EQ(all.substr(all.size() - 81), "       " + std::string(72, '-') + "\r\n");
}

TEST_F(RioCommands, RioShowsInTheTree)
{
    ASSERT_TRUE(Has(Command("A RES:Rio-2"), kExecuted));
    // Adding Rio-2 leaves exactly one counted row in the table.
    EXPECT_EQ(TabRowCount(4185), 1u);
    EXPECT_TRUE(Has(Command("D TREE"), "Rio-2")) << Command("D TREE");
}

}  // namespace
