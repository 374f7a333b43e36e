// S P and D P of the Gpio, MfIo and multi-function resources: the line
// selections of the set loop, its messages and the displays line by line.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/resources/resource_list.h"
#include "hardware/hw_service.h"

namespace {

// Drives S P and D P command lines through a CLI session at level kSuper against a factory store
// with one Gpio device added, and compares the whole screen output. Command joins every pass of
// one fresh session, then answers continuations with empty lines so that paged displays arrive
// whole. Params cuts everything up to the line after the first DESCR:, so only the resource values
// and line tables are compared. The tests cover how line selections carry across tokens, the
// refusal report for each kind of bad token, and the row layout of each line table.
constexpr uint8_t kSuper = 4;
// Success output is two blank lines followed by this text; the refusals below share the two-line
// prefix but end with their report instead.
constexpr char kExecuted[] = "\r\n\r\nCOMMAND EXECUTED\r\n";

class IoCommands : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // A skipped or failed base setup leaves no store to add a device to, so SetUp returns
        // before the add.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests address Gpio-1 without adding it themselves, so this device add has to succeed
        // first; ASSERT ends SetUp on failure.
        ASSERT_EQ(HwAddDevice(kHwTypeGpio, 1, -1), CFG_SUCCESS);
    }

    std::string Command(const std::string& line)
    {
        // A new driver for each call, so no line selection or continuation state carries from one
        // command into the next.
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        // At most ten empty lines are fed while the session still reports a continuation, so a
        // session that never ends its continuation cannot loop forever.
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    // What D P writes after the resource's DESCR: line.
    std::string Params(const std::string& command)
    {
        const std::string all = Command(command);
        const size_t descr = all.find("DESCR:");
        // Output with no DESCR: comes back whole, so a refusal shows in full in a failed
        // comparison; for D P RES:Gpio-1 the result starts at the LOG: line that follows the
        // resource's DESCR: line.
        return descr == std::string::npos ? all : all.substr(all.find("\r\n", descr) + 2);
    }

    // Reads parameter 2 of one line of resource type 524 index 1 straight from the store, so the
    // check does not depend on the display layout; the 61-byte buffer matches the description
    // field.
    std::string Description(uint32_t group, uint32_t line)
    {
        char text[61] = {};
        uint32_t length = sizeof text;
        EXPECT_EQ(ResGetLineParam(group, 524, 1, line, 2, text, &length), CFG_SUCCESS);
        return text;
    }
};

// D P prints each header even when no line of its kind differs from its defaults, as the first
// comparison below shows.
const std::string kDigitalInHeader =
    "       -------+-------------------- Digital Input lines -----------------------\r\n"
    "       D-IN:  | [DESCR:]\r\n"
    "       -------+----------------------------------------------------------------\r\n";
const std::string kDigitalOutHeader =
    "       -------+-------------------- Digital Output lines ----------------------\r\n"
    "       D-OUT: | [DESCR:]\r\n"
    "              | MODE:    PULSE-T:    PULSE-GAP:\r\n"
    "       -------+----------------------------------------------------------------\r\n";
const std::string kAnalogInHeader =
    "       -------+-------------------- Analog Input lines ------------------------\r\n"
    "       A-IN:  | [DESCR:]\r\n"
    "              | UNIT:    MIN:    MAX:    ALM-LO: ALM-HI: HYST:   UPD:    POLL:\r\n"
    "       -------+----------------------------------------------------------------\r\n";

TEST_F(IoCommands, GpioLinesAreSetAndListed)
{
    // A fresh Gpio lists only its resource values and the three headers: no line prints while it
    // still holds its defaults, and no closing rule follows.
    EXPECT_EQ(Params("D P RES:Gpio-1"), "       LOG:DS               ACT:YES              LIVE-EXPIRY:10   \r\n" +
                                            kDigitalInHeader + kDigitalOutHeader + kAnalogInHeader);
    EXPECT_EQ(Command("S P RES:Gpio-1 D-IN:3 DESCR:door D-OUT:2 MODE:PULSE PULSE-T:500"), kExecuted);
    EXPECT_EQ(Command("S P RES:Gpio-1 A-IN:1 UNIT:NONE A-IN:2 ALM-LO:- POLL:12.5 MAX:+9999"), kExecuted);
    EXPECT_EQ(Params("D P RES:Gpio-1"),
              "       LOG:DS               ACT:YES              LIVE-EXPIRY:10   \r\n" + kDigitalInHeader +
                  "       3      | door\r\n" + kDigitalOutHeader +
                  "       2      | PULSE    500         250           \r\n" + kAnalogInHeader +
                  "       1      |          0.0     100.0   -       -       5.0     1.0     1.0\r\n"
                  "       2      | %        0.0     +9999   -       -       5.0     1.0     12.5\r\n"
                  "       " + std::string(72, '-') + "\r\n");

    const std::string extended = Params("D PE RES:Gpio-1");
    EXPECT_NE(extended.find("       D-IN:  | DESCR:\r\n"), std::string::npos);
    EXPECT_NE(extended.find("       16     | \r\n"), std::string::npos);
    EXPECT_NE(extended.find("       8      | %        0.0     100.0   -       -       5.0     1.0     1.0\r\n"),
              std::string::npos);
    // The closing rule is a 7-space indent, 72 dashes and CRLF, 81 characters in all.
    EXPECT_EQ(extended.substr(extended.size() - 81), "       " + std::string(72, '-') + "\r\n");
}

TEST_F(IoCommands, GpioRefusalsNameTheLineOrTheToken)
{
    struct Case {
        const char* command;
        const char* report;
    };
    // MIN:100 conflicts because it is not below the default MAX of 100.0; 4294967296 is one past
    // the largest 32-bit value, so it fails as BAD VALUE rather than being range-checked; a
    // 61-character DESCR is refused as BAD LENGTH; MfIo reports an unknown parameter under
    // RES:MfIo without the index.
    const Case cases[] = {
        {"S P RES:Gpio-1 MODE:PULSE", "RES:Gpio-1 DIGITAL OUTPUT LINE INDEX IS REQUIRED TO SET 'MODE:PULSE'\r\n"},
        {"S P RES:Gpio-1 A-IN:1 MIN:100", "RES:Gpio-1 CONFLICTING VALUE, 'MIN' VALUE CONFLICTS WITH 'MAX:100.0'\r\n"},
        {"S P RES:Gpio-1 A-IN:1 ALM-HI:-9999", "RES:Gpio-1 INVALID VALUE 'ALM-HI:-9999'\r\n"},
        {"S P RES:Gpio-1 D-OUT:17 MODE:VALUE", "RES:Gpio-1 INVALID DIGITAL OUTPUT LINE INDEX\r\n"},
        {"S P RES:Gpio-1 A-IN:2", "RES:Gpio-1 ANALOG INPUT LINE PARAMETER EXPECTED\r\n"},
        {"S P RES:Gpio-1 UNIT:V", "RES:Gpio-1 ANALOG INPUT LINE INDEX IS REQUIRED TO SET 'UNIT:V'\r\n"},
        {"S P RES:Gpio-1 D-OUT:1 MODE:ON", "RES:Gpio-1 BAD VALUE 'MODE:ON'\r\n"},
        {"S P RES:Gpio-1 D-OUT:x MODE:VALUE", "RES:Gpio-1 BAD VALUE 'D-OUT:x'\r\n"},
        {"S P RES:Gpio-1 D-OUT:1 PULSE-GAP:0", "RES:Gpio-1 INVALID VALUE 'PULSE-GAP:0'\r\n"},
        {"S P RES:Gpio-1 D-OUT:1 PULSE-T:4294967296", "RES:Gpio-1 BAD VALUE 'PULSE-T:4294967296'\r\n"},
        {"S P RES:Gpio-1 A-IN:1 UNIT:123456789", "RES:Gpio-1 BAD LENGTH 'UNIT:123456789'\r\n"},
        {"S P RES:Gpio-1 A-IN:1 POLL:0", "RES:Gpio-1 INVALID VALUE 'POLL:0'\r\n"},
        {"S P RES:Gpio-1 LIVE-EXPIRY:601", "RES:Gpio-1 INVALID VALUE 'LIVE-EXPIRY:601'\r\n"},
        {"S P RES:Gpio-1 D-IN:1 DESCR:" "1234567890123456789012345678901234567890123456789012345678901",
         "RES:Gpio-1 BAD LENGTH 'DESCR:1234567890123456789012345678901234567890123456789012345678901'\r\n"},
        {"S P RES:Gpio-1 FOO:1", "RES:Gpio-1 UNKNOWN PARAMETER 'FOO:1'\r\n"},
        {"S P RES:MfIo-1 D-IN:8 DESCR:x", "RES:MfIo-1 INVALID DIGITAL INPUT LINE INDEX\r\n"},
        {"S P RES:MfIo-1 A-IN:1", "RES:MfIo UNKNOWN PARAMETER 'A-IN:1'\r\n"},
    };
    // The extended listing is taken before and after, because every case fails on its only value
    // token or before any value, so no line may change.
    const std::string before = Params("D PE RES:Gpio-1");
    for (const Case& c : cases)
        EXPECT_EQ(Command(c.command), std::string("\r\n\r\n") + c.report) << c.command;
    EXPECT_EQ(Params("D PE RES:Gpio-1"), before);
}

TEST_F(IoCommands, SelectionsLastUntilAResourceParameter)
{
    EXPECT_EQ(Command("S P RES:Gpio-1 D-IN:3 DESCR:a LOG:S DESCR:b"), kExecuted);
    // The report quotes ALM-LO:10 from the same command, so that token was applied before ALM-HI:5
    // was refused.
    EXPECT_EQ(Command("S P RES:Gpio-1 A-IN:1 ALM-LO:10 ALM-HI:5"),
              "\r\n\r\nRES:Gpio-1 CONFLICTING VALUE, 'ALM-HI' VALUE CONFLICTS WITH 'ALM-LO:10'\r\n");
    EXPECT_EQ(Description(kIoGroupDigitalIn, 3), "a");
    // DESCR:b shows on the resource's DESCR: line, which Params would cut away, so the full
    // Command output is searched.
    EXPECT_NE(Command("D P RES:Gpio-1").find("DESCR:b"), std::string::npos);
    // Tokens before a refused one stay applied.
    EXPECT_EQ(Command("S P RES:Gpio-1 D-OUT:4 DESCR:\"bell 1\" MODE:ON"), "\r\n\r\nRES:Gpio-1 BAD VALUE 'MODE:ON'\r\n");
    EXPECT_EQ(Description(kIoGroupDigitalOut, 4), "bell 1");
    // The mode is taken in lower case and listed as PULSE.
    EXPECT_EQ(Command("S P RES:MfIo-1 D-OUT:7 MODE:pulse PULSE-T:200 PULSE-GAP:50"), kExecuted);
    // MfIo lists LOG and ACT in narrower columns, with no LIVE-EXPIRY and no analog table.
    EXPECT_EQ(Params("D P RES:MfIo-1"),
              "       LOG:DS        ACT:YES  \r\n" + kDigitalInHeader + kDigitalOutHeader +
                  "       7      | PULSE    200         50            \r\n"
                  "       " + std::string(72, '-') + "\r\n");
}

TEST_F(IoCommands, MultiFunctionResources)
{
    // Parameter names and the NOT-USED value are both taken in lower case.
    EXPECT_EQ(Command("S P RES:MfTemp-1 s1-opt-temp:not-used S1-HYST-TEMP:10"), kExecuted);
    EXPECT_EQ(Command("S P RES:MfTemp-1 S2-OPT-TEMP:40 S2-ALARM-TEMP:50"), kExecuted);
    // A new S2-OPT-TEMP is checked against the stored S2-ALARM-TEMP of 50 and refused; lowering
    // the alarm to 45 on its own is then taken. MfTemp reports have no comma after CONFLICTING
    // VALUE and no index.
    EXPECT_EQ(Command("S P RES:MfTemp-1 S2-OPT-TEMP:45"), "\r\n\r\nRES:MfTemp CONFLICTING VALUE 'S2-OPT-TEMP:45'\r\n");
    EXPECT_EQ(Command("S P RES:MfTemp-1 S2-ALARM-TEMP:45"), kExecuted);
    const char* refused[][2] = {
        {"S1-OPT-TEMP:255", "INVALID VALUE 'S1-OPT-TEMP:255'"}, {"S1-OPT-TEMP:20", "INVALID VALUE 'S1-OPT-TEMP:20'"},
        {"S1-HYST-TEMP:0", "INVALID VALUE 'S1-HYST-TEMP:0'"},   {"S1-HYST-TEMP:x", "BAD VALUE 'S1-HYST-TEMP:x'"},
        {"FOO:1", "UNKNOWN PARAMETER 'FOO:1'"},
    };
    // Each refusal leaves the stored values alone, as the listing below shows.
    for (const auto& r : refused)
        EXPECT_EQ(Command(std::string("S P RES:MfTemp-1 ") + r[0]), std::string("\r\n\r\nRES:MfTemp ") + r[1] + "\r\n");
    // Each of the five sensors prints a row, set or not; S2 shows the alarm of 45 from the last
    // accepted command.
    EXPECT_EQ(Params("D P RES:MfTemp-1"),
              "       LOG:DS        ACT:YES  \r\n"
              "       S1-OPT-TEMP:NOT-USED  S1-ALARM-TEMP:NOT-USED  S1-HYST-TEMP:10\r\n"
              "       S2-OPT-TEMP:40        S2-ALARM-TEMP:45        S2-HYST-TEMP:5\r\n"
              "       S3-OPT-TEMP:NOT-USED  S3-ALARM-TEMP:NOT-USED  S3-HYST-TEMP:5\r\n"
              "       S4-OPT-TEMP:NOT-USED  S4-ALARM-TEMP:NOT-USED  S4-HYST-TEMP:5\r\n"
              "       S5-OPT-TEMP:NOT-USED  S5-ALARM-TEMP:NOT-USED  S5-HYST-TEMP:5\r\n");

    EXPECT_EQ(Command("S P RES:SysCtl-1 ACT:NO LOG:A"), kExecuted);
    // SysCtl shows only its LOG and ACT row.
    EXPECT_EQ(Params("D P RES:SysCtl-1"), "       LOG:A         ACT:NO   \r\n");
    EXPECT_EQ(Command("S P RES:Mf-1 LOG:ALL"), kExecuted);

    ASSERT_EQ(ResAdd(584, 1, 0), CFG_SUCCESS);
    // PS refuses 100 and 4096 as BAD VALUE, while 2048 below is taken.
    EXPECT_EQ(Command("S P RES:LPad-1 PS:100"), "\r\n\r\nRES:LPad BAD VALUE 'PS:100'\r\n");
    EXPECT_EQ(Command("S P RES:LPad-1 PS:4096"), "\r\n\r\nRES:LPad BAD VALUE 'PS:4096'\r\n");
    EXPECT_EQ(Command("S P RES:LPad-1 MCAU:YES PS:2048 DESCR:pad"), kExecuted);
    // The DESCR:pad set in the same command does not show here, because Params cuts through the
    // DESCR: line.
    EXPECT_EQ(Params("D P RES:LPad-1"), "       MCAU:YES  ps:2048\r\n");

    ASSERT_EQ(ResAdd(554, 1, 0), CFG_SUCCESS);
    EXPECT_EQ(Command("S P RES:Lua-1 tcp-locport:0"), "\r\n\r\nRES:Lua INVALID VALUE 'tcp-locport:0'\r\n");
    EXPECT_EQ(Command("S P RES:Lua-1 sesnum:11"), "\r\n\r\nRES:Lua INVALID VALUE 'sesnum:11'\r\n");
    EXPECT_EQ(Command("S P RES:Lua-1 DT:256"), "\r\n\r\nRES:Lua BAD VALUE 'DT:256'\r\n");
    EXPECT_EQ(Command("S P RES:Lua-1 TCP-LOCPORT:9000 DT:5"), kExecuted);
    // Some Lua names print in lower case, as in the refusals; sesnum 1 and KEEPALIVE 60 are shown
    // although no command set them.
    EXPECT_EQ(Params("D P RES:Lua-1"), "       tcp-locport:9000   sesnum:1      KEEPALIVE:60     DT:5\r\n");
}

}  // namespace
