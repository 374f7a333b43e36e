// S G and D G over a factory configuration: the parameter table, what each
// value becomes in the store, the refusals and the display's sections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/session_driver.h"
#include "cmd/system/general_params.h"
#include "confdb/general/general_blocks.h"
#include "confdb/load/cfg_load.h"
#include "confdb/store.h"

namespace {

// Concatenates the output of every pass the line produces, so expectations cover paged answers as
// one text.
std::string RunLine(CliDriver& d, const std::string& line)
{
    std::string text;
    for (const CliPass& pass : d.RunAll(line))
        text += pass.output;
    return text;
}

// Wraps a message as the CLI frames single answers: two CRLFs before, one after.
std::string Framed(const std::string& text) { return "\r\n\r\n" + text + "\r\n"; }

const std::string kExecuted = Framed("COMMAND EXECUTED ");

class GeneralParams : public ::testing::Test {
protected:
    // Clears the modified flags of the whole store, so SysIsModified starts false and any later
    // true comes from the commands under test.
    void SetUp() override
    {
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
        ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
        CfgClearModified();
    }
    void TearDown() override { CfgTerm(); }

    // Reads the general block into a zeroed record. Because the read uses EXPECT, a failure
    // returns zeros and the field checks that follow fail too.
    static CCxGenRecord Record()
    {
        CCxGenRecord g{};
        EXPECT_EQ(SysGetRecord(kSysGeneralBlock, &g, sizeof g), CFG_SUCCESS);
        return g;
    }

    std::string Run(const std::string& line) { return RunLine(super, line); }

    CliDriver super{CLI_SUPER};
};

// Walks the table up to the row with a null keyword. Every row belongs to the general block and
// section 0, and separators carry paramId 0: 37 rows in all, 5 of them separators, with row 0 a
// separator whose help is a section heading.
TEST(GeneralParamTable, RowsAndSeparators)
{
    uint32_t rows = 0, separators = 0;
    for (const CliParamDesc* row = CliGeneralParamTable; row->keyword; ++row) {
        ++rows;
        const uint16_t owner = row->owner, paramId = row->paramId;
        const uint8_t section = row->section;
        EXPECT_EQ(owner, kSysGeneralBlock) << row->keyword;
        EXPECT_EQ(section, 0) << row->keyword;
        if (CliIsParamSeparator(*row)) {
            ++separators;
            EXPECT_EQ(paramId, 0);
        }
    }
    EXPECT_EQ(rows, 37u);
    EXPECT_EQ(separators, 5u);
    EXPECT_STREQ(CliGeneralParamTable[0].help, "Setup and debug ----------------------------------------------------");
    EXPECT_STREQ(CliGeneralParamTable[1].keyword, "tact:");
    EXPECT_STREQ(CliGeneralParamTable[36].keyword, "REPOSITORY:");
    EXPECT_STREQ(CliGeneralParamTable[36].help,
                 "Repository of latest Morvek releses list.                <Read Only>");
    // Help texts of several lines indent each continuation by 11 blanks, under the help column.
    EXPECT_STREQ(CliGeneralParamTable[4].help,
                 "Number of ZVK list items [4000..200000].\r\n"
                 "           It must be multiple of 1000 and not less than 'maxsipnumbers'+1000.\r\n"
                 "           The value in brackets is the one currently in use.");
}

// The lookup matches a keyword, colon included, as a case-insensitive prefix of the token and
// reports its length. For example, "TACT:yes" finds "tact:" with length 5, and
// "cf-mail-to-list:SYS" finds the 16-character "cf-mail-to-list:". A token without a colon, a dash
// run or an unknown name returns 13.
TEST(GeneralParamTable, FindByTokenTakesTheKeywordAsAPrefix)
{
    struct Case {
        const char* token;
        int result;
        uint16_t paramId;
        int length;
    } const cases[] = {
        {"TACT:yes", 0, kSysTraceAtBoot, 5},
        {"cf-mail-to-list:SYS", 0, kSysCfMailToList, 16},
        {"CF-MAIL-TO:SYS", 0, kSysCfMailTo, 11},
        {"tact", 13, 0, 0},
        {"----------x", 13, 0, 0},
        {"FOO:1", 13, 0, 0},
    };
    for (const Case& c : cases) {
        // Outputs start at zero so the failing cases also check that nothing is written to them.
        uint16_t owner = 0, paramId = 0;
        int length = 0;
        EXPECT_EQ(CliFindParamDescByToken(CliGeneralParamTable, c.token, &owner, &paramId, &length), c.result)
            << c.token;
        EXPECT_EQ(paramId, c.paramId) << c.token;
        EXPECT_EQ(length, c.length) << c.token;
    }
}

// A keyword without a colon is a BAD PARAMETER, a value outside its range an INVALID VALUE (4500
// adds the multiple-of-1000 reason), and read-only keywords are refused by name. Each refusal
// quotes the full token.
TEST_F(GeneralParams, RefusalsQuoteTheToken)
{
    const std::string contact65 = "CONTACT:" + std::string(65, 'c');
    struct Case {
        std::string line;
        std::string output;
    } const cases[] = {
        {"S G", Framed("PARAMETER EXPECTED ")},
        {"S G tact", Framed("BAD PARAMETER 'tact'")},
        {"S G tact:MAYBE", Framed("BAD VALUE 'tact:MAYBE'")},
        {"S G listitems:4500", Framed("INVALID VALUE 'listitems:4500', IT MUST BE MULTIPLE OF 1000.")},
        {"S G listitems:3000", Framed("INVALID VALUE 'listitems:3000'")},
        {"S G listitems:99999999999", Framed("INVALID VALUE 'listitems:99999999999'")},
        {"S G maxusers:999", Framed("INVALID VALUE 'maxusers:999'")},
        {"S G maxusers:10001", Framed("INVALID VALUE 'maxusers:10001'")},
        {"S G ldmsize:1025", Framed("INVALID VALUE 'ldmsize:1025'")},
        {"S G REPOSITORY:x", Framed("READ ONLY PARAMETER 'REPOSITORY:x'")},
        {"S G TZOFFSET:UTC+01.00", Framed("READ ONLY PARAMETER 'TZOFFSET:UTC+01.00'")},
        {"S G TIMEZONE:XYZ", Framed("BAD VALUE 'TIMEZONE:XYZ'")},
        {"S G " + contact65, Framed("BAD LENGTH '" + contact65 + "'")},
        {"S G SYS-MAIL-BODY:SYS", Framed("INVALID VALUE 'SYS-MAIL-BODY:SYS'")},
        {"S G SYS-MAIL-FROM:", Framed("INVALID VALUE 'SYS-MAIL-FROM:'")},
        {"S G CF-MAIL-TO-LIST:NOLIST", Framed("LIST NOT PRESENT 'CF-MAIL-TO-LIST:NOLIST' ")},
        {"S G CF-MIRROR:24:00", Framed("INVALID VALUE 'CF-MIRROR:24:00'")},
        {"D G X", Framed("UNEXPECTED PARAMETER 'X'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.line), c.output) << c.line;
    // None of the refused lines leaves a change in the general block.
    EXPECT_FALSE(SysIsModified(kSysGeneralBlock));
}

// Typed values are stored in a coded form, not as typed.
TEST_F(GeneralParams, ValuesReachTheStoreInTheirStoredForm)
{
    EXPECT_EQ(Run("S G maxusers:1500 TIMEZONE:udf TZOFFSET:UTC-05.30 DSTOFFSET:+01:30 CF-MIRROR:7:05"),
              kExecuted);
    EXPECT_EQ(Run("S G USER1:\"a b\" LDM-FILTER:COR,MLM CF-MAIL-TO-LIST:SYS CF-MAIL-BODY:SYS HOOKTHR:200"),
              kExecuted);
    const CCxGenRecord g = Record();
    // The typed 1500 is stored as 2.
    EXPECT_EQ(+g.maxUsers, 2);
    // "udf" in lower case is accepted and stored as zone 0, the user-defined zone.
    EXPECT_EQ(+g.timeZone, 0);
    // A minus sign is stored as 255 and a plus as 1; hours and minutes go into their own bytes.
    EXPECT_EQ(+g.tzOffset.sign, 255);
    EXPECT_EQ(+g.tzOffset.hours, 5);
    EXPECT_EQ(+g.tzOffset.minutes, 30);
    EXPECT_EQ(+g.dstOffset.sign, 1);
    EXPECT_EQ(+g.dstOffset.minutes, 30);
    // CF-MIRROR:7:05 is stored as 1 in the first byte, then hour 7 and minute 5.
    EXPECT_EQ(g.cfMirror[0], 1);
    EXPECT_EQ(g.cfMirror[1], 7);
    EXPECT_EQ(g.cfMirror[2], 5);
    // The quotes are stripped and the inner blank is kept.
    EXPECT_STREQ(g.user1, "a b");
    // Two filter names combine into one 16-bit value.
    EXPECT_EQ(+g.ldmFilter, 0x0600);
    // SYS is stored as 254 for the list and 255 for the body; the mail-defaults tests render these
    // same codes as SYS.
    EXPECT_EQ(+g.cfMailToList, 254);
    EXPECT_EQ(+g.cfMailBody, 255);
    EXPECT_EQ(+g.hookThreshold, 200);
    // CONTACT: refuses a blank even when quoted, unlike USER1:. An offset of 10 minutes is
    // refused, while 30 was accepted above.
    EXPECT_EQ(Run("S G CONTACT:\"a b\""), Framed("BAD VALUE 'CONTACT:\"a b\"'"));
    EXPECT_EQ(Run("S G TZOFFSET:UTC+01.10"), Framed("BAD VALUE 'TZOFFSET:UTC+01.10'"));
}

// A change time takes the token after it as its hour. Refusals quote the value without the
// keyword: the pair when a TOSTDTIME equals the stored TODSTTIME, the date alone when no time
// follows, and only the bad time otherwise. "#" clears the setting.
TEST_F(GeneralParams, ChangeTimesTakeTheNextTokenAndQuoteBoth)
{
    EXPECT_EQ(Run("S G TIMEZONE:UDF TODSTTIME:31/03 02:00"), kExecuted);
    CCxGenRecord g = Record();
    EXPECT_EQ(+g.toDstTime.day, 31);
    EXPECT_EQ(+g.toDstTime.month, 3);
    EXPECT_EQ(+g.toDstTime.hour, 2);
    EXPECT_EQ(Run("S G TOSTDTIME:31/03 02:00"), Framed("CONFLICTING VALUE '31/03 02:00'"));
    EXPECT_EQ(Run("S G TOSTDTIME:27/10"), Framed("INVALID VALUE '27/10'"));
    EXPECT_EQ(Run("S G TOSTDTIME:27/10 x"), Framed("INVALID VALUE 'x'"));
    EXPECT_EQ(Run("S G TODSTTIME:#"), kExecuted);
    g = Record();
    EXPECT_FALSE(g.toDstTime.IsSet());
}

TEST_F(GeneralParams, ARefusedTokenKeepsTheOnesBeforeIt)
{
    // Tokens are applied left to right until the refusal: tact:NO is stored, and hookact:YES after
    // FOO:1 is never reached, so hookAtBoot stays 0.
    EXPECT_EQ(Run("S G tact:NO FOO:1 hookact:YES"), Framed("BAD PARAMETER 'FOO:1'"));
    const CCxGenRecord g = Record();
    EXPECT_EQ(+g.traceAtBoot, 0);
    EXPECT_EQ(+g.hookAtBoot, 0);
    EXPECT_TRUE(SysIsModified(kSysGeneralBlock));
    // 86 characters: the leading CRLF pair, the banner and its CRLF, which show that the partial
    // change is pending.
    EXPECT_EQ(Run("D G").substr(0, 86),
              "\r\n\r\n- Not Saved (SAVE CONF) --------------------------------------------------------\r\n");
}

TEST_F(GeneralParams, HelpListsTheTableAndChangesNothing)
{
    // A "?" anywhere lists the table, and a valid token before it is not applied.
    for (const char* line : {"S G ?", "S G tact:YES ?", "D G ?"}) {
        const std::string text = Run(line);
        // rfind with position 0 is a prefix test.
        EXPECT_EQ(text.rfind("\r\n\r\nGeneral system parameters:\r\n\r\n", 0), 0u) << line;
        EXPECT_NE(text.find("REPOSITORY:"), std::string::npos) << line;
    }
    EXPECT_FALSE(SysIsModified(kSysGeneralBlock));
}

TEST_F(GeneralParams, DisplayShowsTheUserDefinedZoneAndTheMailDefaults)
{
    // A 65-character sender, longer than the 61 characters the display fits after its label.
    const std::string sender = std::string(60, 'a') + "@b.it";
    // GMT-3 is accepted as an offset and shown in UTC form below.
    EXPECT_EQ(Run("S G TIMEZONE:UDF TZOFFSET:GMT-3 SYS-MAIL-FROM:" + sender + " SYS-MAIL-BODY:SMS"), kExecuted);
    EXPECT_EQ(Run("S G CF-MAIL-BODY:SYS CF-MAIL-TO:sys SYS-MAIL-TO:x@y.it CF-MIRROR:NONE"), kExecuted);
    // CF-MAIL-FROM is never set here, so it shows SYS with the system sender. The wrap applies to
    // the whole "SYS (...)" text: 61 characters, then the rest indented 18 blanks under the value
    // column.
    const std::string text = Run("D G");
    const std::vector<std::string> lines = {
        "TIMEZONE:   UDF - ",
        "\r\nTZOFFSET:   UTC-03:00\r\n",
        "\r\nTODSTTIME:  # (Change to DST time not set)\r\n",
        "\r\nTOSTDTIME:  # (Change to STD time not set)\r\n",
        "\r\nSYS-MAIL-FROM:    " + sender.substr(0, 61) + "\r\n" + std::string(18, ' ') + sender.substr(61) + "\r\n",
        "\r\nSYS-MAIL-BODY:    SMS-LIKE\r\n",
        "\r\nCF-MIRROR:        # (Mirror schedule not set)\r\n",
        "\r\nCF-MAIL-FROM:     " + ("SYS (" + sender + ")").substr(0, 61) + "\r\n" + std::string(18, ' ') +
            ("SYS (" + sender + ")").substr(61) + "\r\n",
        "\r\nCF-MAIL-TO:       SYS (x@y.it)\r\n",
        "\r\nCF-MAIL-TO-LIST:  SYS (#)\r\n",
        "\r\nCF-MAIL-BODY:     SYS (SMS-LIKE)\r\n",
        "\r\nLDM-SYSLOG: ALL" + std::string(39, ' ') + " | \r\n",
    };
    // Each fragment is searched anywhere in the display, and the whole text is printed on a miss.
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
