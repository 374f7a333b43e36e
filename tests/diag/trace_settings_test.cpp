// TRACE PARAM SET over a factory configuration: what reaches the general
// block, the refusals, and TRACE PARAM and the help of the TRACE commands.
#include <gtest/gtest.h>

#include <string>

#include "cli/session_driver.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"

namespace {

std::string RunLine(CliDriver& d, const std::string& line)
{
    // Joins the outputs of all passes of the line in order.
    std::string text;
    for (const CliPass& pass : d.RunAll(line))
        text += pass.output;
    return text;
}

std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

const std::string kExecuted = Framed("COMMAND EXECUTED ");

class TraceSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from factory defaults in a fresh store, and TearDown ends it with
        // CfgTerm.
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    static void Ports(uint16_t* list)
    {
        // 100 bytes are fifty 16-bit port entries, the size the caller's array must have.
        uint32_t length = 100;
        ASSERT_EQ(SysGetParam(1, 4, list, &length), CFG_SUCCESS);
    }
    static uint32_t Param(uint16_t id, uint32_t width)
    {
        // Only width bytes are read into value; its other bytes keep the zero set here.
        uint32_t value = 0;
        uint32_t length = width;
        EXPECT_EQ(SysGetParam(1, id, &value, &length), CFG_SUCCESS);
        return value;
    }

    CliDriver driver{CLI_SUPER};
};

TEST_F(TraceSettings, StoresEachValue)
{
    // Parameter ids of block 1 as read here: 4 ports, 5 lsn, 6 size, 7 data, 8 type, 9 command.
    EXPECT_EQ(RunLine(driver, "TRACE PARAM SET PO:5,5,7 SIZE:262144 DATA:100 CMD:rsa LSN:0x1e TYPE:chk"), kExecuted);
    uint16_t ports[50];
    Ports(ports);
    // The repeated 5 is stored once, and the unused slots hold 0xFFFE.
    EXPECT_EQ(ports[0], 5);
    EXPECT_EQ(ports[1], 7);
    for (int i = 2; i < 50; ++i)
        EXPECT_EQ(ports[i], 0xFFFE) << i;
    EXPECT_EQ(Param(6, 4), 262144u);
    EXPECT_EQ(Param(7, 2), 100u);
    // CMD:rsa and TYPE:chk are taken in lower case, and each stores 1.
    EXPECT_EQ(Param(9, 1), 1u);
    EXPECT_EQ(Param(5, 2), 0x1Eu);
    EXPECT_EQ(Param(8, 1), 1u);
    EXPECT_EQ(RunLine(driver, "TRACE PARAM SET LSN:all"), kExecuted);
    // LSN:all stores 0xFFFF, a value that LSN:0xFFFF itself may not set.
    EXPECT_EQ(Param(5, 2), 0xFFFFu);

    const std::string shown = RunLine(driver, "TRACE PARAM");
    // The second port is shown on its own line under the first.
    EXPECT_NE(shown.find("\r\nPO:     5   "), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\n        7   "), std::string::npos) << shown;
    EXPECT_NE(shown.find("SIZE:   262144 (Kibyte)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("DATA:   100  (bytes)"), std::string::npos) << shown;
    EXPECT_NE(shown.find("TYPE:   CHK   "), std::string::npos) << shown;
}

TEST_F(TraceSettings, RefusalsKeepEarlierValues)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // SIZE:2, LSN:0xFFFF, DATA:9 and port 2001 are out of range; DATA:1x is not a number; an empty
    // item in the PO list, unknown CMD and TYPE values and an unknown name are refused; PO:2000 is
    // refused with a message naming PO:/RES:.
    const Case cases[] = {
        {"TRACE PARAM SET SIZE:2", "INVALID VALUE 'SIZE:2'"},
        {"TRACE PARAM SET LSN:0xFFFF", "INVALID VALUE 'LSN:0xFFFF'"},
        {"TRACE PARAM SET DATA:9", "INVALID VALUE 'DATA:9'"},
        {"TRACE PARAM SET DATA:1x", "BAD VALUE 'DATA:1x'"},
        {"TRACE PARAM SET PO:2001", "INVALID VALUE '2001'"},
        {"TRACE PARAM SET PO:2000", "INVALID VALUE 'PO:/RES:'"},
        {"TRACE PARAM SET PO:1,,2", "BAD PARAMETER 'PO:1,,2'"},
        {"TRACE PARAM SET CMD:X", "BAD VALUE 'CMD:X'"},
        {"TRACE PARAM SET TYPE:BIN", "BAD VALUE 'TYPE:BIN'"},
        {"TRACE PARAM SET FOO:1", "UNKNOWN PARAMETER 'FOO:1'"},
        {"TRACE PARAM SET", "PARAMETER EXPECTED "},
        {"TRACE PARAM SET SIZE:50 DATA:5", "INVALID VALUE 'DATA:5'"},
    };
    // The data size is read before the cases and compared after them.
    const uint32_t dataSize = Param(7, 2);
    for (const Case& c : cases)
        EXPECT_EQ(RunLine(driver, c.line), Framed(c.message)) << c.line;
    // SIZE:50 precedes the refused DATA:5 on one line and is stored anyway, so a parameter before
    // the refused one stays set.
    EXPECT_EQ(Param(6, 4), 50u);
    EXPECT_EQ(Param(7, 2), dataSize);
}

TEST_F(TraceSettings, DisplayOfNoneAndCtiSignalling)
{
    // RES:NONE is shown as PO: NONE; with CMD:CTIRSIG, LSN shows [ALL] and TYPE shows [CTIRSIG
    // specific].
    EXPECT_EQ(RunLine(driver, "TRACE PARAM SET RES:NONE CMD:CTIRSIG SIZE:100 DATA:60"), kExecuted);
    EXPECT_EQ(RunLine(driver, "TRACE PARAM"),
              "\r\n\r\n        Configured Value                              Description\r\n" +
                  std::string(79, '-') + "\r\n"
                  "PO:     NONE                                          Traced ports/resources\r\n"
                  "        " + std::string(71, '-') + "\r\n"
                  "SIZE:   100    (Kibyte)                               Tracer buffer size\r\n"
                  "DATA:   60   (bytes)                                  Max event buffer size\r\n"
                  "CMD:    CTIRSIG                                       Command(s) to be traced\r\n"
                  "LSN:    [ALL]                                         SD/RV lsn to be traced\r\n"
                  "TYPE:   [CTIRSIG specific]                            SD/RV type to be traced\r\n"
                  "tact:   YES                                           Trace activation at boot\r\n"
                  "TSAVE:  YES                                           Automatic trace saving\r\n");
}

TEST_F(TraceSettings, HelpTexts)
{
    const std::string all = RunLine(driver, "TRACE ??");
    EXPECT_EQ(all, "\r\n\r\n"
                   "TRACE DISPLAY filename [par:val]   Display trace of sent and received data\r\n"
                   "                                   stored in <filename> file\r\n"
                   "TRACE DISPLAY EXTENDED filename    Display trace of all commands stored\r\n"
                   "                       [par:val]   in <filename> file\r\n"
                   "TRACE PARAM                        Display Tracer configured parameters\r\n"
                   "TRACE PARAM SET par:val [par:val]  Set Tracer parameters\r\n");
    const std::string set = RunLine(driver, "TRACE PARAM SET ?");
    EXPECT_NE(set.find("Tracer parameters:\r\n\r\nRES:       Resources to be traced (max 50)\r\n"), std::string::npos)
        << set;
    EXPECT_NE(set.find("TYPE:      SD/RV type to be traced [ALL, DATA, CHK, VOICE]\r\n"), std::string::npos) << set;
    const std::string display = RunLine(driver, "TRACE DISPLAY ?");
    EXPECT_NE(display.find("filename   Input file where the trace is stored"), std::string::npos) << display;
    EXPECT_NE(display.find("\r\n           TS (TEST), GE (GETEVENT), PE (PUTEVENT), ER (EIR)]\r\n"), std::string::npos)
        << display;
}

TEST_F(TraceSettings, HelpNamesSelectRows)
{
    const std::string display = "\r\n\r\n"
                                "TRACE DISPLAY filename [par:val]   Display trace of sent and received data\r\n"
                                "                                   stored in <filename> file\r\n"
                                "TRACE DISPLAY EXTENDED filename    Display trace of all commands stored\r\n"
                                "                       [par:val]   in <filename> file\r\n\r\n";
    const std::string po = "PO:        List of port values for the events to be displayed       <Optional>\r\n"
                           "           Up to 50 values separated by ',' (comma).\r\n";
    const std::string unknown = "\r\nUNKNOWN PARAMETER: 'FOO'\r\n";
    // A name after "?" selects its row, with or without its colon and also after EXTENDED; an
    // unknown name gives an UNKNOWN PARAMETER line in place of rows.
    EXPECT_EQ(RunLine(driver, "TRACE DISPLAY ? PO:"), display + po);
    EXPECT_EQ(RunLine(driver, "TRACE DISPLAY EXTENDED ? PO"), display + po);
    EXPECT_EQ(RunLine(driver, "TRACE DISPLAY ? FOO"), display + unknown);
    const std::string set = "\r\n\r\nTRACE PARAM SET par:val [par:val]  Set Tracer parameters\r\n\r\n"
                            "Tracer parameters:\r\n\r\n";
    EXPECT_EQ(RunLine(driver, "TRACE PARAM SET ? LSN:"),
              set + "LSN:       SD/RV lsn to be traced [ALL, 0000..FFFE (Hex.)]\r\n");
    // A value given before "?" does not change the help.
    EXPECT_EQ(RunLine(driver, "TRACE PARAM SET SIZE:5 ? FOO"), set + unknown);
    // TRACE PARAM lists its help whole.
    EXPECT_EQ(RunLine(driver, "TRACE PARAM ? FOO"), RunLine(driver, "TRACE PARAM ?"));
}

}  // namespace
