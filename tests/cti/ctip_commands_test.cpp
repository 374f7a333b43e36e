// D CTIP, D CTIPE and S CTIP on the ports of a QPRI, a POTS and a CELL32
// card, the port help tables and the port's "Not Saved" line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_help_tables.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/hw_service.h"

namespace {

// Levels handed to CliDriver. The PIN tests show level 2 sees masked values where level 4 does
// not.
constexpr uint8_t kSuper = 4;
constexpr uint8_t kAdmin = 2;

std::string RunCommand(const std::string& line, uint8_t level = kSuper)
{
    // A new driver per call means no session state, such as a pending question, carries over
    // between lines.
    CliDriver d(level);
    std::string text;
    for (const CliPass& p : d.RunAll(line))
        text += p.output;
    // Passes that wait for an empty line go on too.
    for (int i = 0; i < 700 && d.session.continuation; ++i) {
        for (const CliPass& p : d.RunAll(""))
            text += p.output;
    }
    return text;
}

uint32_t Rows(const CliParamDesc* table)
{
    // The tables end with a row whose keyword is null, and that row is not counted.
    uint32_t n = 0;
    while (table[n].keyword)
        ++n;
    return n;
}

TEST(CtiPortHelpTables, RowsAndModes)
{
    struct Case {
        const CliParamDesc* table;
        uint32_t rows;
        const char* last;
    };
    const Case cases[] = {
        {CliCtiPortE1IsdnParamTable, 54, "CLIP-RULE:"}, {CliCtiPortBriParamTable, 54, "CLIP-RULE:"},
        {CliCtiPortPotsParamTable, 49, "NPOO-CT:"},     {CliCtiPortVpotsParamTable, 21, "NPOO-CT:"},
        {CliCtiPortCellParamTable, 32, "BUSY-NOCHAN:"},
    };
    // Every port table shares its first row (DESCR: owned by 4152, id 6) and third row (USER:
    // owned by 4104, id 114). Each table must also be registered with the CtiPort role.
    for (const Case& c : cases) {
        ASSERT_EQ(Rows(c.table), c.rows) << c.last;
        EXPECT_STREQ(c.table[0].keyword, "DESCR:");
        EXPECT_EQ(c.table[0].owner, 4152);
        EXPECT_EQ(c.table[0].paramId, 6);
        EXPECT_STREQ(c.table[2].keyword, "USER:");
        EXPECT_EQ(c.table[2].owner, 4104);
        EXPECT_EQ(c.table[2].paramId, 114);
        EXPECT_STREQ(c.table[c.rows - 1].keyword, c.last);
        const CliParamTableRole* role = CliFindParamTableRole(c.table);
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->kind, CliParamTableKind::CtiPort);
    }
    // Row 20 names the channel range, which differs by card: 31 channels for E1/ISDN and 2 for
    // BRI. Row 19 is a separator heading.
    EXPECT_STREQ(CliCtiPortE1IsdnParamTable[20].keyword, "CH1:..CH31:");
    EXPECT_STREQ(CliCtiPortBriParamTable[20].keyword, "CH1:..CH2:");
    EXPECT_STREQ(CliCtiPortE1IsdnParamTable[19].help,
                 "Extended -----------------------------------------------------------");
    EXPECT_STREQ(CliCtiPortCellParamTable[24].help, "PIN of the SIM card. # or from 4 to 8 digits [0..9]");
    EXPECT_STREQ(CliCtiPortPotsParamTable[14].keyword, "CDO:");
    EXPECT_EQ(CliCtiPortPotsParamTable[14].paramId, 109);
    // A multi-line help continues after CRLF with an 11-space indent.
    EXPECT_STREQ(CliCtiPortCellParamTable[15].help,
                 "Network operator name or code.\r\n           Max 16 ASCII characters.\r\n"
                 "           Spaces require double quotes (E.g. \"aaa bbb\").");
    EXPECT_STREQ(CliCtiPortVpotsParamTable[8].help, "Call transfer method [NO, ICT]");

    // Modes 1 to 6 share the E1/ISDN table. 8, 9, 10 and 12 each have their own table, and 0, 7,
    // 11 and 13 have none.
    for (uint32_t mode : {1u, 2u, 3u, 4u, 5u, 6u})
        EXPECT_EQ(CtiPortHelpTable(mode), CliCtiPortE1IsdnParamTable) << mode;
    EXPECT_EQ(CtiPortHelpTable(8), CliCtiPortBriParamTable);
    EXPECT_EQ(CtiPortHelpTable(9), CliCtiPortPotsParamTable);
    EXPECT_EQ(CtiPortHelpTable(10), CliCtiPortCellParamTable);
    EXPECT_EQ(CtiPortHelpTable(12), CliCtiPortVpotsParamTable);
    for (uint32_t mode : {0u, 7u, 11u, 13u})
        EXPECT_EQ(CtiPortHelpTable(mode), nullptr) << mode;
}

class CtipCommands : public FactoryStore {
protected:
    void SetUp() override
    {
        // Returning early when the base setup skipped or failed keeps the card adds from running
        // on a store that is not there.
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* card : {"A DEV:QPRI-1", "A DEV:POTS-1", "A DEV:CELL32-1"})
            ASSERT_NE(RunCommand(card).find("COMMAND EXECUTED"), std::string::npos) << card;
        // The modified flags are cleared after the cards are added, so "Not Saved" marks only what
        // each test changes.
        TabClearAllModified();
    }
};

TEST_F(CtipCommands, EmptyTableComesFirst)
{
    // The store is rebuilt without the three cards. "D CTIP:5-5", which SelectionErrors shows as
    // INVALID VALUE, then gets the empty-table answer, so the empty check comes before the
    // selection is parsed.
    CfgTerm();
    ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    ASSERT_EQ(CfgSetFactoryDefaults(), CFG_SUCCESS);
    const std::string empty = "\r\n\r\nCTI PORTs TABLE IS EMPTY \r\n";
    EXPECT_EQ(RunCommand("D CTIP"), empty);
    EXPECT_EQ(RunCommand("D CTIP:5-5"), empty);
    EXPECT_EQ(RunCommand("S CTIP:5 OPSTATE:DOWN"), empty);
}

TEST_F(CtipCommands, StatusLineTakesThePortsRow)
{
    uint32_t row = 0;
    // Port 101's row index differs from its number. The later call with the row shows that the
    // status line takes a port number.
    ASSERT_TRUE(CtiPortFind(101, &row));
    ASSERT_NE(row, 101u);
    char buffer[256] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);
    // Nothing is appended for an unchanged port. After the S, the line is "- Not Saved (SAVE CONF)
    // " followed by 46 dashes.
    EXPECT_FALSE(CliAppendCtiPortStatusLine(101, s));
    EXPECT_EQ(RunCommand("S CTIP:101 OPSTATE:DOWN"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_TRUE(CliAppendCtiPortStatusLine(101, s));
    EXPECT_EQ(std::string(buffer, s.GetLength()), "- Not Saved (SAVE CONF) " + std::string(46, '-') + "\r\n");
    s.Clear();
    EXPECT_FALSE(CliAppendCtiPortStatusLine(row, s));
    EXPECT_FALSE(CliAppendCtiPortStatusLine(999, s));
    // The two calls after Clear wrote nothing: one with a row index in place of the port, one with
    // an absent port.
    EXPECT_EQ(s.GetLength(), 0u);
}

TEST_F(CtipCommands, FailingArgumentKeepsTheOnesBefore)
{
    // OPSTATE:DOWN is applied before XYZ:1 fails. D CTIP:3 then shows the new state and the Not
    // Saved header, while port 4 keeps its plain header.
    EXPECT_EQ(RunCommand("S CTIP:3 OPSTATE:DOWN XYZ:1"), "\r\n\r\nCTIP:3, BAD PARAMETER 'XYZ:1'\r\n");
    const std::string shown = RunCommand("D CTIP:3");
    EXPECT_NE(shown.find("OPSTATE:DOWN"), std::string::npos);
    EXPECT_NE(shown.find("CTIP:3   - Not Saved (SAVE CONF) " + std::string(46, '-') + "\r\nAct     DESCR:\r\n"),
              std::string::npos)
        << shown;
    const std::string other = RunCommand("D CTIP:4");
    EXPECT_EQ(other.find("Not Saved"), std::string::npos);
    EXPECT_EQ(other.substr(0, 38), "\r\n\r\nCTIP:4   DESCR:\r\nAct     card:QPRI");
}

TEST_F(CtipCommands, ListKeepsItsOrderAndReportsMissingPorts)
{
    // Ports are shown in the order typed, 4 before 3. The absent port 9 is reported in its own
    // place, after port 3.
    const std::string shown = RunCommand("D CTIP:4,3,9");
    const size_t four = shown.find("CTIP:4 ");
    const size_t three = shown.find("CTIP:3 ");
    ASSERT_NE(four, std::string::npos);
    ASSERT_NE(three, std::string::npos);
    EXPECT_LT(four, three);
    EXPECT_NE(shown.find("\r\nCTIP:9 CTI PORT NOT PRESENT\r\n"), std::string::npos);
    EXPECT_GT(shown.find("CTIP:9 CTI"), three);
}

TEST_F(CtipCommands, SelectionErrors)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // "5-5" is refused as a range and 601 is out of the port range. An unknown card type gives
    // INVALID VALUE, while a known but absent card or type gives the not-present answers.
    const Case cases[] = {
        {"D CTIP:5-5", "\r\n\r\nINVALID VALUE 'CTIP:5-5'\r\n"},
        {"D CTIP:601", "\r\n\r\nINVALID VALUE 'CTIP:601'\r\n"},
        {"D CTIP:9", "\r\n\r\nCTIP:9 CTI PORT NOT PRESENT \r\n"},
        {"D CTIP:A XYZ", "\r\n\r\nUNEXPECTED PARAMETER 'XYZ'\r\n"},
        {"D CTIPE CARD:", "\r\n\r\nBAD PARAMETER 'CARD:'\r\n"},
        {"D CTIP CARD:FOO", "\r\n\r\nINVALID VALUE 'CARD:FOO'\r\n"},
        {"D CTIP QPRI-2", "\r\n\r\nCARD NOT PRESENT OR INACTIVE \r\n"},
        {"D CTIP:BRI4", "\r\n\r\nNO CARDs OF TYPE 'BRI4' ARE PRESENT OR ACTIVE\r\n"},
        {"S CTIP:3", "\r\n\r\nPARAMETER EXPECTED \r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunCommand(c.line), c.expected) << c.line;
}

TEST_F(CtipCommands, CardSelection)
{
    // Selecting by card covers only that card's ports: 4 is included, 101 is not. S with a card
    // name sets port 1 and leaves 101 unchanged.
    const std::string shown = RunCommand("D CTIP CARD:QPRI-1");
    EXPECT_NE(shown.find("CTIP:4 "), std::string::npos);
    EXPECT_EQ(shown.find("CTIP:101"), std::string::npos);
    EXPECT_EQ(shown.find("NOT PRESENT"), std::string::npos);
    EXPECT_EQ(RunCommand("S CTIP QPRI-1 OPSTATE:DOWN"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_NE(RunCommand("D CTIP:1").find("OPSTATE:DOWN"), std::string::npos);
    EXPECT_EQ(RunCommand("D CTIP:101").find("OPSTATE:DOWN"), std::string::npos);
}

TEST_F(CtipCommands, NumbersStepAndConflicts)
{
    // NUM-LENGTH is 3 from here on, so every port number must have exactly three digits.
    ASSERT_NE(RunCommand("S P RES:CtiSys-1 NUM-LENGTH:3").find("COMMAND EXECUTED"), std::string::npos);
    // A descending range is refused. A typed list in descending order is accepted, stepping in
    // typed order: 103=900, 102=901, 101=902.
    EXPECT_EQ(RunCommand("S CTIP:103-101 NUM:001,+1"), "\r\n\r\nINVALID VALUE 'CTIP:103-101'\r\n");
    EXPECT_EQ(RunCommand("S CTIP:103,102,101 NUM:900,+1"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    // The ascending range then gives 101=001, 102=002, 103=003, replacing the earlier numbers.
    // That is the "00" plus (port - 100) the loop checks.
    EXPECT_EQ(RunCommand("S CTIP:101-103 NUM:001,+1"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    char text[32] = {};
    for (uint16_t port : {101, 102, 103}) {
        ASSERT_EQ(CtiPortGetNumText(port, text), CFG_SUCCESS);
        EXPECT_EQ(std::string(text), "00" + std::to_string(port - 100));
    }
    EXPECT_EQ(RunCommand("S CTIP:102 NUM:001"), "\r\n\r\nCTIP:102, 'NUM:001' CONFLICTS WITH 'NUM:' VALUE OF CTIP:101\r\n");
    EXPECT_EQ(RunCommand("S CTIP:101 NUM:1234"),
              "\r\n\r\nCTIP:101, INVALID LENGTH 'NUM:1234', IT CONFLICTS WITH CTISYS 'NUM-LENGTH:3'\r\n");
    // A second value without a sign is not a step, so "001,2" is refused as a whole.
    EXPECT_EQ(RunCommand("S CTIP:101 NUM:001,2"), "\r\n\r\nCTIP:101, INVALID VALUE 'NUM:001,2'\r\n");
    // A missing port of a list still counts: 105 gets 500 - 2.
    EXPECT_EQ(RunCommand("S CTIP:104,9,105 NUM:500,-1"),
              "\r\n\r\nCTIP:9 CTI PORT NOT PRESENT\r\n\r\nCOMMAND EXECUTED\r\n");
    ASSERT_EQ(CtiPortGetNumText(105, text), CFG_SUCCESS);
    EXPECT_STREQ(text, "498");

    // NUM cannot be a member of the port selection. The NUMBERS view lists by number (001, 498,
    // 500), not in the typed order 105,104,101.
    const std::string view = RunCommand("D CTIP:101-105,NUM");
    EXPECT_EQ(view, "\r\n\r\nINVALID VALUE 'CTIP:101-105,NUM'\r\n");
    const std::string numbers = RunCommand("D CTIP:105,104,101 NUMBERS");
    EXPECT_EQ(numbers, "\r\n\r\nCTIP-Total:52        CTIP-Users:0         CTIP-Numbers:3         \r\n\r\n"
                       "NUM:                      CTIP:           USER:\r\n" +
                           std::string(79, '-') + "\r\n" +
                           " 001                      101             #\r\n"
                           " 498                      105             #\r\n"
                           " 500                      104             #\r\n");
    // The CELL32 card's ports hold no numbers, so its NUM view prints only the banner.
    EXPECT_NE(RunCommand("D CTIPE CELL32-1 NUM").find("*** NO CTI PORTs NUMBER ***"), std::string::npos);
}

TEST_F(CtipCommands, RowsByPortMode)
{
    struct Case {
        const char* line;
        const char* expected;
    };
    // LOOP:PCM is refused on cell port 501, which takes GSM, but taken on port 101. Port 1 has no
    // LOOP or QTEI row at all. PIN answers quote only the keyword, so the value typed is not
    // echoed.
    const Case cases[] = {
        {"S CTIP:501 LOOP:PCM", "\r\n\r\nCTIP:501, BAD VALUE 'LOOP:PCM'\r\n"},
        {"S CTIP:501 LOOP:GSM DIALT:7", "\r\n\r\nCOMMAND EXECUTED\r\n"},
        {"S CTIP:101 LOOP:PCM DIALT:7", "\r\n\r\nCOMMAND EXECUTED\r\n"},
        {"S CTIP:1 DIALT:7 QK:999", "\r\n\r\nCTIP:1, INVALID VALUE 'QK:999'\r\n"},
        {"S CTIP:1 LOOP:PCM", "\r\n\r\nCTIP:1, BAD PARAMETER 'LOOP:PCM'\r\n"},
        {"S CTIP:1 CARD:QPRI-1", "\r\n\r\nCTIP:1, READ ONLY PARAMETER 'CARD:QPRI-1'\r\n"},
        {"S CTIP:1 QTEI:5", "\r\n\r\nCTIP:1, BAD PARAMETER 'QTEI:5'\r\n"},
        {"S CTIP:101 USER:super", "\r\n\r\nCTIP:101, USER 'super' NOT ALLOWED\r\n"},
        {"S CTIP:101 USER:nobody", "\r\n\r\nCTIP:101, USER 'nobody' NOT PRESENT\r\n"},
        {"S CTIP:101 USER:#", "\r\n\r\nCOMMAND EXECUTED\r\n"},
        {"S CTIP:501 PIN:12", "\r\n\r\nCTIP:501, INVALID LENGTH 'PIN:'\r\n"},
        {"S CTIP:501 PIN2:123456789", "\r\n\r\nCTIP:501, INVALID LENGTH 'PIN2:'\r\n"},
        {"S CTIP:501 PIN:12ab", "\r\n\r\nCTIP:501, BAD VALUE 'PIN:'\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunCommand(c.line), c.expected) << c.line;
    // DIALT:7 was set before QK:999 failed on the same line, and it stays.
    EXPECT_NE(RunCommand("D CTIPE:1").find("DIALT:7 "), std::string::npos);
}

TEST_F(CtipCommands, ChannelsNeedSpecialChannelUse)
{
    // Channel words are unknown until BCHANS:SPECIAL is set. After that, a range of 20 channels
    // conflicts, channel 0 is a bad value, and so is an unknown use.
    EXPECT_EQ(RunCommand("S CTIP:1 CH3:IN"), "\r\n\r\nCTIP:1, BAD PARAMETER 'CH3:IN'\r\n");
    EXPECT_EQ(RunCommand("S CTIP:1 BCHANS:SPECIAL"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(RunCommand("S CTIP:1 CH1-CH20:IN"), "\r\n\r\nCTIP:1, CONFLICTING VALUE 'CH1-CH20:IN'\r\n");
    EXPECT_EQ(RunCommand("S CTIP:1 CH0-3:IN"), "\r\n\r\nCTIP:1, BAD VALUE 'CH0-3:IN'\r\n");
    EXPECT_EQ(RunCommand("S CTIP:1 CH3:XX"), "\r\n\r\nCTIP:1, BAD VALUE 'CH3:XX'\r\n");
    const std::string shown = RunCommand("D CTIPE:1");
    // The last channel row of the 31-channel port shows CH25 to CH31, all FREE.
    EXPECT_NE(shown.find("        |CH25:..CH31:| FREE | FREE | FREE | FREE | FREE | FREE | FREE |      |\r\n"),
              std::string::npos)
        << shown;
}

TEST_F(CtipCommands, SimPinIsMaskedBelowSuper)
{
    // The default PIN shows as "#". After setting, level 2 sees eight asterisks for both the
    // 4-digit PIN and the 8-digit PIN2, while level 4 sees the digits. "#" itself is not masked.
    EXPECT_NE(RunCommand("D CTIPE:501").find("PIN:#         "), std::string::npos);
    EXPECT_EQ(RunCommand("S CTIP:501 PIN:1234 PIN2:87654321"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    const std::string admin = RunCommand("D CTIPE:501", kAdmin);
    EXPECT_NE(admin.find("PIN:********  "), std::string::npos) << admin;
    EXPECT_NE(admin.find("PIN2:******** "), std::string::npos);
    EXPECT_EQ(admin.find("1234"), std::string::npos);
    const std::string super = RunCommand("D CTIPE:501");
    EXPECT_NE(super.find("PIN:1234      "), std::string::npos);
    EXPECT_NE(super.find("PIN2:87654321 "), std::string::npos);
    EXPECT_EQ(RunCommand("S CTIP:501 PIN:#"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_NE(RunCommand("D CTIPE:501", kAdmin).find("PIN:#         "), std::string::npos);
}

TEST_F(CtipCommands, LongDescriptionGoesOnAnotherLine)
{
    const std::string d70(70, 'd');
    EXPECT_EQ(RunCommand("S CTIP:4 DESCR:" + d70), "\r\n\r\nCOMMAND EXECUTED\r\n");
    // DESCR holds at most 70 characters, and 71 gives INVALID LENGTH.
    EXPECT_EQ(RunCommand("S CTIP:4 DESCR:" + d70 + "x"), "\r\n\r\nCTIP:4, INVALID LENGTH 'DESCR:" + d70 + "x'\r\n");
    const std::string modified = RunCommand("D CTIP:4");
    // Lines end at column 79. Modified, the line starts "Act     DESCR:" (14 columns), so 65 d's
    // fit and 5 wrap below a 14-space indent.
    EXPECT_NE(modified.find("\r\nAct     DESCR:" + std::string(65, 'd') + "\r\n" + std::string(14, ' ') + "ddddd\r\n" +
                            std::string(8, ' ') + "card:"),
              std::string::npos)
        << modified;
    TabClearAllModified();
    const std::string saved = RunCommand("D CTIP:4");
    // Saved, the line starts "CTIP:4   DESCR:" (15 columns), so 64 fit and 6 wrap after "Act" and
    // 12 spaces.
    EXPECT_NE(saved.find("CTIP:4   DESCR:" + std::string(64, 'd') + "\r\nAct            dddddd\r\n" +
                         std::string(8, ' ') + "card:"),
              std::string::npos)
        << saved;
    // A quoted value may hold a space and is stored without the quotes.
    EXPECT_EQ(RunCommand("S CTIP:4 DESCR:\"two words\""), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_NE(RunCommand("D CTIP:4").find("DESCR:two words\r\n"), std::string::npos);
}

TEST_F(CtipCommands, PortHelpByMode)
{
    // "?" prints the help table of the port's own mode. Port 101's table has DEVICE: but no
    // CLIP-RULE:, and port 501 lists the SIM PIN2.
    const std::string help = RunCommand("D CTIP:101 ?");
    EXPECT_EQ(help.substr(0, 28), "\r\n\r\nCTI port parameters:\r\n\r\n");
    EXPECT_NE(help.find("DEVICE:    Device mode [PHONE, HEADSET, CITO, HOTEL-PHONE]\r\n"), std::string::npos);
    EXPECT_EQ(help.find("CLIP-RULE:"), std::string::npos);
    const std::string set = RunCommand("S CTIP:501 OPSTATE:UP ?");
    EXPECT_NE(set.find("PIN2:      PIN2 of the SIM card."), std::string::npos);
}

class VpotsPorts : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Only the VPOTS card is added here, so the first port in D CTIP is one of its ports.
        ASSERT_NE(RunCommand("A DEV:VPOTS-1").find("COMMAND EXECUTED"), std::string::npos);
    }
};

TEST_F(VpotsPorts, AnalogueRowsAreRefused)
{
    const std::string shown = RunCommand("D CTIP");
    const size_t at = shown.find("CTIP:");
    ASSERT_NE(at, std::string::npos);
    // The port number is cut from just after "CTIP:" (5 characters) up to the next space.
    const std::string port = shown.substr(at + 5, shown.find(' ', at) - at - 5);
    // The analogue port refuses LOOP and DIALT as unknown but takes SP and BC.
    EXPECT_EQ(RunCommand("S CTIP:" + port + " LOOP:PCM"), "\r\n\r\nCTIP:" + port + ", BAD PARAMETER 'LOOP:PCM'\r\n");
    EXPECT_EQ(RunCommand("S CTIP:" + port + " DIALT:7"), "\r\n\r\nCTIP:" + port + ", BAD PARAMETER 'DIALT:7'\r\n");
    EXPECT_EQ(RunCommand("S CTIP:" + port + " SP:8000 BC:SYS"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_NE(RunCommand("D CTIP:" + port).find("SP:8000"), std::string::npos);
}

// Clock priorities of a card off the H.100 bus: BRI4-1 holds ports 31..34
// (32 on the NT side, 33 inactive), BRI4-2 ports 35..38.
class CardClockSources : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* line : {"A DEV:BRI4-1", "A DEV:BRI4-2", "S CTIP:32 SIDE:NT", "S INACT CTIP:33"})
            ASSERT_NE(RunCommand(line).find("COMMAND EXECUTED"), std::string::npos) << line;
    }

    // Parameter 10 of the card is its priority array. The returned length is in bytes, so it is
    // divided by two to get the number of ports.
    static std::vector<uint16_t> Priorities(uint32_t number)
    {
        uint16_t ports[8] = {};
        uint32_t length = sizeof ports;
        EXPECT_EQ(HwGetParamByTypeNumber(kHwTypeBri4, number, 10, ports, &length), CFG_SUCCESS);
        return std::vector<uint16_t>(ports, ports + length / sizeof(uint16_t));
    }
};

TEST_F(CardClockSources, PriorityNWritesElementNOfTheCardsArray)
{
    const std::string executed = "\r\n\r\nCOMMAND EXECUTED\r\n";
    // P1 writes element 0 and P4 element 3. Card 2's P2 writes its element 1, and P4:NONE clears
    // back to 0.
    EXPECT_EQ(RunCommand("S P RES:CtiSys CARD:BRI4-1 P1:31 P4:34"), executed);
    EXPECT_EQ(RunCommand("S P RES:CtiSys CARD:BRI4-2 CLK:LIST P2:36"), executed);
    EXPECT_EQ(Priorities(1), (std::vector<uint16_t>{31, 0, 0, 34}));
    EXPECT_EQ(Priorities(2), (std::vector<uint16_t>{0, 36, 0, 0}));
    EXPECT_EQ(RunCommand("S P RES:CtiSys CARD:BRI4-1 P4:NONE"), executed);
    EXPECT_EQ(Priorities(1), (std::vector<uint16_t>{31, 0, 0, 0}));
}

TEST_F(CardClockSources, ClockChecksOfTheCardAnswer)
{
    const struct {
        const char* line;
        const char* output;
    } cases[] = {
        {"S P RES:CtiSys CARD:BRI4-1 P1:32", "\r\n\r\nRES:CtiSys-1 'P1:32' INVALID RESOURCE TYPE\r\n"},
        {"S P RES:CtiSys CARD:BRI4-1 P2:35", "\r\n\r\nRES:CtiSys-1 INVALID VALUE 'P2:35'\r\n"},
        {"S P RES:CtiSys CARD:BRI4-1 P2:33", "\r\n\r\nRES:CtiSys-1 'P2:33' RESOURCE NOT PRESENT OR INACTIVE \r\n"},
        {"S P RES:CtiSys CARD:BRI4-1 P3:600", "\r\n\r\nRES:CtiSys-1 'P3:600' RESOURCE NOT PRESENT OR INACTIVE \r\n"},
        {"S P RES:CtiSys CARD:BRI4-1 P5:31", "\r\n\r\nRES:CtiSys-1 UNKNOWN PARAMETER 'P5:31'\r\n"},
        {"S P RES:CtiSys CARD:BRI4-1 P1:X", "\r\n\r\nRES:CtiSys-1 BAD VALUE 'P1:X'\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunCommand(c.line), c.output) << c.line;
    EXPECT_EQ(Priorities(1), (std::vector<uint16_t>{0, 0, 0, 0}));
}

}  // namespace
