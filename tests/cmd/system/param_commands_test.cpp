// D P, D PE, S P and S PE over a factory configuration, the resource header
// and the link-layer sections.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "convert/store_fixture.h"
#include "cli/session_driver.h"
#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"
#include "cli/tree/res_type_table.h"
#include "cmd/system/resource_args.h"
#include "cmd/system/resource_sections.h"
#include "confdb/ports/hw_port_records.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"

namespace {

// Every pass of a line, as the command loop runs them: while more output
// follows or a walk waits to go on with an empty line.
std::string RunPasses(CliDriver& d, const std::string& line)
{
    // The first pass runs the typed line. Each later pass sends an empty line while the result
    // asks for more output or for an answer, so one string gathers what the whole command printed.
    CliPass p = d.Run(line);
    std::string all = p.output;
    // The 5000-pass cap ends the loop even if a command never reports an end. This copy does not
    // check the last result, so a capped run only shows up as a mismatch in the compared text.
    for (int n = 0; (p.result == CLI_RESULT_MORE_OUTPUT || p.result == CLI_RESULT_WAIT_ANSWER) && n < 5000; ++n) {
        p = d.Run("");
        all += p.output;
    }
    return all;
}

// These are Eth-1's parameter rows after the header and the DESCR row, each indented 7 blanks.
// Both the plain header and the wrapped-description expectation reuse them.
const std::string kEth1Params =
    "       LOG:DS            MODE:AUTO                           max-vlans:0\r\n"
    "       MAC-ADDR:FACTORY\r\n"
    "       ip-rxbuf:25       arp-rxbuf:5       pppoed-rxbuf:5    pppoes-rxbuf:25\r\n";
// "RES:Eth-1 " takes 10 columns and the 69 dashes fill the line to 79. The empty DESCR row follows
// because the factory Eth-1 has no description.
const std::string kEth1Header = "RES:Eth-1 " + std::string(69, '-') + "\r\n       DESCR:\r\n" + kEth1Params;
// This is the block a range or a single target prints for the absent Eth-2. It carries its own
// blank-line frame, so it can be appended after another resource's block.
const std::string kEth2Missing = "\r\n\r\nRES:Eth-2 RESOURCE NOT PRESENT OR INACTIVE \r\n";

// Every test starts from a factory configuration, and its commands run through a fresh driver at
// the given level.
class ParamCommands : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        // The modified flag is cleared after the factory load, so a later CfgIsModified reflects
        // only what the test's own commands did.
        CfgClearModified();
    }

    std::string Run(const std::string& line, uint8_t level = CLI_SUPER)
    {
        // Each call builds a new driver, so no session state reaches the next call. For example, a
        // CtiSys section named in one call does not carry over.
        CliDriver d(level);
        return RunPasses(d, line);
    }

    std::string Description(uint16_t type, uint16_t number)
    {
        // The buffer holds up to 80 characters and a terminator, enough for the 79-character limit
        // tested below. EXPECT rather than ASSERT lets a failed read still return the zeroed,
        // empty text.
        char text[81] = {};
        EXPECT_EQ(ResGetDescription(type, number, text, sizeof text), CFG_SUCCESS);
        return text;
    }
};

// Each malformed, absent or refused target gets its own error text. Afterwards Eth-1 still has no
// description, Cp-1 still shows ps:512 despite the refused ps:100, and the store is not marked
// modified.
TEST_F(ParamCommands, BadTargetsChangeNothing)
{
    struct Case {
        const char* line;
        const char* output;
    };
    const Case cases[] = {
        {"D P", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {"D P RES:", "\r\n\r\nBAD PARAMETER 'RES:'\r\n"},
        {"D P RES: x", "\r\n\r\nUNEXPECTED PARAMETER 'x'\r\n"},
        {"D P Foo-1", "\r\n\r\nINVALID VALUE 'Foo-1'\r\n"},
        {"D P Eth-1 x", "\r\n\r\nUNEXPECTED PARAMETER 'x'\r\n"},
        {"D P Eth-2", "\r\n\r\nRESOURCE NOT PRESENT OR INACTIVE \r\n"},
        {"D P RES:A x", "\r\n\r\nUNEXPECTED PARAMETER 'x'\r\n"},
        {"D P CTIP:3", "\r\n\r\nCTI PORTs TABLE IS EMPTY \r\n"},
        {"S P Cp-1", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {"S P RES:A", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {"S P Eth-2 DESCR:x", "\r\n\r\nRESOURCE NOT PRESENT OR INACTIVE \r\n"},
        {"S P Xtp DESCR:x", "\r\n\r\nNO RESOURCEs OF TYPE 'Xtp' ARE PRESENT OR ACTIVE\r\n"},
        {"S P Eth-1 FOO:1", "\r\n\r\nRES:Eth-1 UNKNOWN PARAMETER 'FOO:1'\r\n"},
        {"S P Cp-1 ps:100", "\r\n\r\nRES:Cp BAD VALUE 'ps:100'\r\n"},
    };
    // Streaming the line into the failure message names the case that broke.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.line), c.output) << c.line;
    }
    EXPECT_EQ(Description(kResEth, 1), "");
    // "S P Cp-1 ps:100" earlier in the table was refused with BAD VALUE, so the 512 must still be
    // in place.
    EXPECT_NE(Run("D P Cp-1").find("ps:512"), std::string::npos);
    EXPECT_FALSE(CfgIsModified());
}

TEST_F(ParamCommands, SetWalksTheTargetAndReportsTheMissing)
{
    // A range sets what exists and reports each absent member, yet the command still ends with
    // COMMAND EXECUTED. Here Eth-1 gets DESCR:x, while Eth-2 and Eth-3 each get the range form of
    // the message, with "RESOURCE" in it.
    EXPECT_EQ(Run("S P Eth-1:3 DESCR:x"),
              kEth2Missing + "\r\n\r\nRES:Eth-3 RESOURCE NOT PRESENT OR INACTIVE \r\n" +
                  "\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Description(kResEth, 1), "x");
    // A list names its absent member in a shorter form, without "RESOURCE". Quotes let the value
    // keep its inner blank, so the stored text is "a b".
    EXPECT_EQ(Run("S P RES:Eth-1,Eth-2 DESCR:\"a b\""),
              "\r\n\r\nRES:Eth-2 NOT PRESENT OR INACTIVE\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Description(kResEth, 1), "a b");
    // A refused token ends the line; what came before it stays.
    EXPECT_EQ(Run("S P Eth DESCR:y FOO:1"), "\r\n\r\nRES:Eth-1 UNKNOWN PARAMETER 'FOO:1'\r\n");
    EXPECT_EQ(Description(kResEth, 1), "y");
    // The store keeps 79 characters.
    const std::string tooLong = "DESCR:" + std::string(80, 'd');
    // An 80-character value is refused with BAD LENGTH, and the whole token is echoed. The
    // previous description "y" stays.
    EXPECT_EQ(Run("S P Eth-1 " + tooLong), "\r\n\r\nRES:Eth-1 BAD LENGTH '" + tooLong + "'\r\n");
    EXPECT_EQ(Description(kResEth, 1), "y");
    // Exactly 79 characters is accepted, which is the upper bound of the store.
    EXPECT_EQ(Run("S P Eth-1 DESCR:" + std::string(79, 'd')), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Description(kResEth, 1), std::string(79, 'd'));
}

TEST_F(ParamCommands, DisplayWalksTheTarget)
{
    // Eth-1 is the only Eth resource of a factory file, so each of the following forms must print
    // this same block.
    const std::string single = Run("D P Eth-1");
    EXPECT_EQ(single, "\r\n\r\n" + kEth1Header);
    // The RES: prefix, lower-case letters and a bare type name all select Eth-1 alone.
    EXPECT_EQ(Run("D P RES:Eth-1"), single);
    EXPECT_EQ(Run("d p eth"), single);
    EXPECT_EQ(Run("D P Eth-1:3"), "\r\n\r\n" + kEth1Header + kEth2Missing +
                                      "\r\n\r\nRES:Eth-3 RESOURCE NOT PRESENT OR INACTIVE \r\n");
    EXPECT_EQ(Run("D P Eth-2:3"), kEth2Missing + "\r\n\r\nRES:Eth-3 RESOURCE NOT PRESENT OR INACTIVE \r\n" +
                                      "\r\nRESOURCEs NOT PRESENT OR INACTIVE\r\n");
    // A list is walked in the order typed, so Eth-2's short absent line comes before Eth-1's
    // block.
    EXPECT_EQ(Run("D P Eth-2,Eth-1"), "\r\n\r\nRES:Eth-2 NOT PRESENT OR INACTIVE\r\n\r\n" + kEth1Header);
    // Ip-1's subtype is LAN, as its header below shows. VIRTUAL therefore matches nothing at all.
    // LAN over Ip-2:5 excludes Ip-1 and uses the "IN THE GIVEN RANGE" wording.
    EXPECT_EQ(Run("D P Ip-1:5 VIRTUAL"),
              "\r\n\r\nNO Ip RESOURCEs OF SUBTYPE 'VIRTUAL' ARE PRESENT OR ACTIVE\r\n");
    EXPECT_EQ(Run("D P Ip-2:5 LAN"),
              "\r\n\r\nNO Ip RESOURCEs OF SUBTYPE 'LAN' ARE PRESENT OR ACTIVE IN THE GIVEN RANGE\r\n");
    const std::string all = Run("D P RES:A");
    // rfind with position 0 is a prefix test: the listing of all resources must begin with
    // Async-1.
    EXPECT_EQ(all.rfind("\r\n\r\nRES:Async-1 ", 0), 0u) << all;
    // The Cp header is "RES:Cp " (7 columns) plus 72 dashes, which makes 79 columns. Cp appears
    // with no number, straight after Eth-1's block.
    EXPECT_NE(all.find("\r\n\r\n" + kEth1Header + "\r\nRES:Cp " + std::string(72, '-') + "\r\n"), std::string::npos);
    EXPECT_NE(all.find("\r\nRES:X25-999 - X25 over B-Channel (BCH) ---"), std::string::npos);
}

TEST_F(ParamCommands, HeaderShowsStatusSubtypeAndWrappedDescription)
{
    const std::string ip = Run("D P Ip-1 .");
    const std::string first = "RES:Ip-1 - IP over LAN (LAN) ";
    // The header "RES:Ip-1 - IP over LAN (LAN) " is 29 columns, so 50 dashes fill it to 79. The 4
    // + 79 + 2 characters cover the leading blank lines, the header and its line end.
    EXPECT_EQ(ip.substr(0, 4 + 79 + 2), "\r\n\r\n" + first + std::string(79 - first.size(), '-') + "\r\n") << ip;

    const std::string text(67, 'w');
    // After "       DESCR:" (13 columns), 66 characters reach column 79. A 67-character
    // description therefore wraps its last "w" onto a line indented 13 blanks.
    ASSERT_EQ(ResSetDescription(kResEth, 1, text.c_str(), 67), CFG_SUCCESS);
    // Clearing the record's modified flag keeps the not-saved marker out of this header, so it
    // matches the plain form.
    ResClearRecordModified(kResEth, 1);
    EXPECT_EQ(Run("D P Eth-1"), "\r\n\r\nRES:Eth-1 " + std::string(69, '-') + "\r\n       DESCR:" +
                                    std::string(66, 'w') + "\r\n             w\r\n" + kEth1Params);
    // The record is now modified again, so the header gains the "Not Saved (SAVE CONF)" text. A
    // dashed line of 72 after 7 blanks then stands on its own line before DESCR. 66 characters fit
    // on one line.
    ASSERT_EQ(ResSetDescription(kResEth, 1, text.c_str(), 66), CFG_SUCCESS);
    const std::string changed = Run("D P Eth-1");
    EXPECT_EQ(changed.find("RES:Eth-1 - Not Saved (SAVE CONF) "), 4u) << changed;
    EXPECT_NE(changed.find("\r\n       " + std::string(72, '-') + "\r\n       DESCR:" + std::string(66, 'w') +
                           "\r\n"),
              std::string::npos)
        << changed;
}

TEST_F(ParamCommands, ParameterHelpOfTypesAndSubtypes)
{
    // A "?" after the target lists the type's parameters. A single resource with a subtype, Ip-1,
    // is titled with its number and subtype text.
    EXPECT_EQ(Run("D P Cp ?").rfind("\r\n\r\nCp resource parameters:\r\n\r\nDESCR:     Resource description.", 0),
              0u);
    EXPECT_EQ(Run("D P RES:Ip-1 ?").rfind("\r\n\r\nIp-1 (IP over LAN) resource parameters:\r\n\r\nDESCR:", 0), 0u);
    EXPECT_EQ(Run("S P Eth-1 DESCR:x ?").rfind("\r\n\r\nEth resource parameters:\r\n\r\nDESCR:", 0), 0u);
    EXPECT_EQ(Description(kResEth, 1), "");
}

// The help of S P for a target without one resource (help code 104): the
// forms of a type, with the RES:A form first only when no type was named.
TEST_F(ParamCommands, SetHelpOfATargetNamesItsTypeForms)
{
    // Each form is padded to 50 columns, and its explanation wraps onto lines indented 50 blanks.
    // "S P[E] RES:A par:val [par:val]" is 30 columns, so 20 blanks follow it.
    const std::string b(50, ' ');
    const std::string all = "S P[E] RES:A par:val [par:val]" + std::string(20, ' ') + "Set the parameters in all\r\n" +
                            b + "resources\r\n";
    const std::string forms = "S P[E] [RES:]type par:val [par:val]" + std::string(15, ' ') +
                              "Set the parameters in all\r\n" + b + "resources of the specified\r\n" + b +
                              "type\r\n" + "S P[E] [RES:]type-n:m par:val [par:val]" + std::string(11, ' ') +
                              "Set the parameters in all\r\n" + b + "resources of the specified\r\n" + b +
                              "range\r\n" + "S P[E] [RES:]type-n[,...] par:val [par:val]" + std::string(7, ' ') +
                              "Set the parameters of the\r\n" + b + "specified resource(s)\r\n";
    const std::string ofType = "\r\n\r\n" + forms;
    const std::string ofAll = "\r\n\r\n" + all + forms;
    struct Case {
        const char* line;
        // The cases hold references to ofType and ofAll, which live until the end of the test.
        const std::string& help;
    };
    // Ip-1 is the one Ip of a factory file; no Pv or X25 exists.
    const Case cases[] = {
        {"S P RES:Ip ?", ofType},
        {"S PE Ip ?", ofType},
        {"S P RES:Ip DESCR:x ?", ofType},
        {"S P RES:Ip-1:3 ?", ofType},
        {"S PE RES:Pv-1:3 ?", ofType},
        {"S P Pv ?", ofType},
        {"S PE RES:Pv ?", ofType},
        {"S P X25-2:4 ?", ofType},
        {"S P RES:X25 ?", ofType},
        {"S P RES:Ip-1,Ip-2 ?", ofAll},
        {"S P RES:Ip-1,Eth-1 DESCR:x ?", ofAll},
        {"S P RES: ?", ofAll},
        {"S P RES:A ?", ofAll},
        {"S PE RES:A DESCR:x ?", ofAll},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.line), c.help) << c.line;

    // One resource and a type without subtypes list their own parameters.
    EXPECT_EQ(Run("S P RES:Ip-1 ?").rfind("\r\n\r\nIp-1 (IP over LAN) resource parameters:\r\n\r\nDESCR:", 0), 0u);
    // Ip-7 is absent, and S P must give exactly the help D P gives for it.
    EXPECT_EQ(Run("S P RES:Ip-7 ?"), Run("D P RES:Ip-7 ?"));
    // A range of Eth, which has no subtypes, lists the type's parameters.
    EXPECT_EQ(Run("S P RES:Eth-1:3 ?").rfind("\r\n\r\nEth resource parameters:\r\n\r\nDESCR:", 0), 0u);

    // Every type, by itself and as a range, never gets the RES:A form.
    for (uint32_t type = kResFirstType; type <= kResLastType; ++type) {
        if (!ResTypeHasName(type))
            continue;
        const std::string name = ResTypeName(type);
        for (const std::string& line : {"S P RES:" + name + " ?", "S PE " + name + "-1:2 ?"}) {
            const std::string help = Run(line);
            EXPECT_EQ(help.find("RES:A"), std::string::npos) << line;
            if (type == kResIp || type == kResPv || type == kResX25)
                EXPECT_EQ(help, ofType) << line;
        }
    }
    // No help pass may have touched the store.
    EXPECT_FALSE(CfgIsModified());
}

// A row of a parameter listing: the keyword in 10 columns, a blank, the help.
std::string ListedRow(const CliParamDesc& row)
{
    // The keyword is padded to 10 columns; a longer one stays whole and pushes the help right. For
    // example, "BC:" gets 7 blanks, then the separating blank, then its help. A row without help
    // shows "?".
    std::string keyword = row.keyword;
    if (keyword.size() < 10)
        keyword.append(10 - keyword.size(), ' ');
    return keyword + " " + (row.help ? row.help : "?") + "\r\n";
}

std::string ListedRow(const CliParamDesc* table, const char* keyword)
{
    // The table ends at its first row whose keyword is null.
    for (const CliParamDesc* row = table; row->keyword; ++row) {
        if (std::strcmp(row->keyword, keyword) == 0)
            return ListedRow(*row);
    }
    // The missing row is recorded as a failure but the test goes on. The empty result makes the
    // comparison that uses it fail as well.
    ADD_FAILURE() << "no row " << keyword;
    return {};
}

// This is the text help prints for a name after "?" that selects no row.
std::string Unknown(const char* name) { return std::string("\r\nUNKNOWN PARAMETER: '") + name + "'\r\n"; }

// Names after "?" that stand for a row with a number range or with digit
// placeholders select that row.
TEST_F(ParamCommands, NamesAfterTheHelpSelectNumberedRows)
{
    const std::string trfa = "\r\n\r\nTrfa resource parameters:\r\n\r\n";
    // The Trfa table has one row for all numbers N1 to N10 and one row for their names.
    const std::string numbers = ListedRow(CliTrfaParamTable, "N1..N10:");
    const std::string names = ListedRow(CliTrfaParamTable, "N1-NAME..N10-NAME:");
    EXPECT_EQ(Run("S P Trfa ? N1"), trfa + numbers);
    EXPECT_EQ(Run("S P Trfa ? N3"), trfa + numbers);
    // Case is ignored, and the bounds 1 and 10 of the range both select the row.
    EXPECT_EQ(Run("S P Trfa ? n10"), trfa + numbers);
    // N10-NAME selects both rows, listed in table order.
    EXPECT_EQ(Run("D P Trfa ? N10-NAME"), trfa + numbers + names);
    // N11 lies beyond the row's range of 10, so it is unknown.
    EXPECT_EQ(Run("S P Trfa ? N11"), trfa + Unknown("N11"));

    // Ip-2 is added with subtype MIPT2 so that help uses that subtype's table.
    ASSERT_NE(Run("A RES:Ip-2 SUBTYPE:MIPT2").find("COMMAND EXECUTED"), std::string::npos);
    const std::string mipt2 = "\r\n\r\nIp-2 (Morvek IP tunnel v.2) resource parameters:\r\n\r\n";
    const std::string gateway = ListedRow(CliIpMipt2ParamTable, "GWx:");
    EXPECT_EQ(Run("S P Ip-2 ? GW1"), mipt2 + gateway);
    EXPECT_EQ(Run("S P Ip-2 ? GW6"), mipt2 + gateway);
    EXPECT_EQ(Run("S P Ip-2 ? MP1"), mipt2 + ListedRow(CliIpMipt2ParamTable, "MPx:"));
    // A trailing colon on the name still selects the LOCIPx: row.
    EXPECT_EQ(Run("S P Ip-2 ? LOCIP3:"), mipt2 + ListedRow(CliIpMipt2ParamTable, "LOCIPx:"));
    EXPECT_EQ(Run("S P Ip-2 ? GW0"), mipt2 + Unknown("GW0"));
    EXPECT_EQ(Run("S P Ip-2 ? GW7"), mipt2 + Unknown("GW7"));
}

// Two names that select the DSP group row of a PCI device show it once.
TEST_F(ParamCommands, DeviceGroupRowIsListedOnce)
{
    // The device must be added before its parameters can be asked for.
    ASSERT_NE(Run("A DEV:QPRI-1").find("COMMAND EXECUTED"), std::string::npos);
    const std::string help = Run("S P DEV:QPRI-1 ? DSP3 DSP4");
    // Whatever the help prints before its title is skipped. From the title on, only the single
    // DSP1:..DSP15: row may follow, though both DSP3 and DSP4 select it.
    const size_t title = help.find("PCI devices parameters:\r\n\r\n");
    ASSERT_NE(title, std::string::npos) << help;
    EXPECT_EQ(help.substr(title), "PCI devices parameters:\r\n\r\n" + ListedRow(CliDevPciHelpTable, "DSP1:..DSP15:"));
}

// A section named in front of the "?" of the CtiSys resource limits the
// listing to that section; the POTS/VPOTS rows belong to both.
TEST_F(ParamCommands, CtiSysHelpListsTheNamedSection)
{
    // These are the section values of CliCtiSysParamTable rows. kPotsVpots marks rows shared by
    // POTS and VPOTS.
    constexpr uint8_t kCell = 8;
    constexpr uint8_t kPots = 7;
    constexpr uint8_t kVpots = 14;
    constexpr uint8_t kPotsVpots = 15;
    // The outer loop walks the table, so the rows come out in table order whichever order the
    // sections are listed in.
    auto rows = [](std::initializer_list<uint8_t> sections) {
        std::string all;
        for (const CliParamDesc* row = CliCtiSysParamTable; row->keyword; ++row) {
            for (uint8_t section : sections) {
                if (row->section == section)
                    all += ListedRow(*row);
            }
        }
        return all;
    };
    const std::string title = "\r\n\r\nCtiSys resource parameters:\r\n\r\n";
    // D P prints its syntax and section list before the parameter listing; S P prints no such
    // head.
    const std::string displayHead =
        "\r\n\r\nD P [RES:]CTISYS [<section>]      Display parameter(s) of the CtiSys resource"
        "\r\n\r\n<section>      Display only parameters of the specified section      <Optional>"
        "\r\n               [ROUTER, LCS, CALLTRY, ADDRBOOK, EEC, DSP, SWAC, AUDIO,"
        "\r\n               ISDN, POTS, VPOTS, CELL, TONES, CLOCK]";
    const std::string cell = rows({kCell});
    // Without rows in CELL the comparisons below could match an empty listing by accident.
    ASSERT_FALSE(cell.empty());
    EXPECT_EQ(Run("D P RES:CtiSys-1 CELL ?"), displayHead + title + cell);
    EXPECT_EQ(Run("S P RES:CtiSys-1 CELL ?"), title + cell);
    EXPECT_EQ(Run("S P RES:CtiSys-1 VPOTS ?"), title + rows({kVpots, kPotsVpots}));
    EXPECT_EQ(Run("D P RES:CtiSys-1 POTS ?"), displayHead + title + rows({kPots, kPotsVpots}));
    EXPECT_EQ(Run("S P RES:CtiSys-1 VPOTS ? BC"), title + ListedRow(CliCtiSysParamTable, "BC:"));
    EXPECT_EQ(Run("S P RES:CtiSys-1 CELL ? ROUTING"), title + Unknown("ROUTING"));
    EXPECT_EQ(Run("D P RES:CtiSys-1 CELL ? ROUTING"), displayHead + title + Unknown("ROUTING"));
    EXPECT_EQ(Run("S P RES:CtiSys-1 ? ROUTING"), title + ListedRow(CliCtiSysParamTable, "ROUTING:"));
}

TEST_F(ParamCommands, LinkSectionsOfTheMaintenancePort)
{
    uint16_t port = kPortNone;
    // This finds the port of X25-999 for the arguments shown; the test stops if there is none.
    ASSERT_EQ(ResFindPortOfType(kResX25, 999, 148, &port), CFG_SUCCESS);
    uint8_t nailedUp = 1;
    uint32_t length = 1;
    // Parameter 31 of the port is set to a one-byte value of 1 before the sections are drawn. The
    // DDT/VDT and SGI/SGO checks below rely on this setup.
    ASSERT_EQ(PortSetParam(port, 31, &nailedUp, &length), CFG_SUCCESS);
    char buffer[4096];
    char work[512];
    cTextStream s;
    // The sections write into this fixed buffer through the stream. work is scratch space passed
    // to three of the calls.
    s.Bind(buffer, sizeof buffer);
    ResCmdShowLinkSection(port, s, work);
    ResCmdShowBackupSection(port, s, work);
    ResCmdShowBChannelSection(port, s, work);
    ResCmdShowAtmAdslSection(port, s);
    const std::string text(buffer, s.GetLength());
    const char* headings[] = {"- Link ", "- Back-Up ", "- ISDN B-Channel ", "- ATM/ADSL "};
    for (const char* heading : headings) {
        // Seven blanks, the heading and dashes up to 72 columns fill each heading line to 79.
        const std::string line = "       " + std::string(heading) + std::string(72 - std::strlen(heading), '-') + "\r\n";
        EXPECT_NE(text.find(line), std::string::npos) << heading << text;
    }
    EXPECT_NE(text.find("\r\n       DDT:(NOMAX)    VDT:(NOMAX)   UDT:"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n       SGI:WFEDUI                   SGO:WFEDUI"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n       CDI:"), std::string::npos) << text;
    // Every line opens with 7 blanks and fits 79 columns.
    size_t start = 0;
    // Only text ended by CRLF is checked; anything after the last line end is not.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        EXPECT_EQ(text.compare(start, 7, "       "), 0) << text.substr(start, end - start);
        EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
    }
    // With kPortNone the link section writes nothing, so the cleared stream stays empty.
    s.Clear();
    ResCmdShowLinkSection(kPortNone, s, work);
    EXPECT_EQ(s.GetLength(), 0u);
}

// These cases check list syntax, same-type parsing of lists, and type ranges on writable copies.
TEST(ResourceArguments, ListsAndRanges)
{
    struct ListCase {
        const char* text;
        bool syntax;
        int sameType;
    };
    const ListCase lists[] = {
        {"Eth-1,Eth-2", true, 0}, {"Eth-1,Dsl-2", true, 18}, {"Cp,Eth-1", true, 18}, {"Eth,Eth-1", true, 14},
        {"Eth-1,,Eth-2", true, 14}, {"Eth-1,", false, 14}, {"Eth-1;Eth-2", false, 14}, {"", false, 14},
        {"Rio-17", true, 14},
    };
    for (const ListCase& c : lists) {
        char text[64];
        // The functions take char*, so each text is copied into a buffer large enough for every
        // case.
        std::strcpy(text, c.text);
        // "Eth-1,,Eth-2" passes the syntax check, while a trailing comma, a semicolon or empty
        // text fail it.
        EXPECT_EQ(DevIsResListSyntax(text), c.syntax) << c.text;
        uint16_t type = 0;
        // Only a list whose members are all one numbered type, Eth-1,Eth-2, returns 0. Each other
        // case must return the value listed beside it.
        EXPECT_EQ(ResCmdParseResList(text, true, &type), c.sameType) << c.text;
        // The parse must leave the text exactly as given.
        EXPECT_STREQ(text, c.text);
    }
    struct RangeCase {
        const char* text;
        bool check;
        bool ok;
        uint16_t first, last;
    };
    // With the check flag on, Ip-3:3 and Rio-1:17 are refused, while without it Ip-3:3 gives 3 to
    // 3. Cp-1:2, a non-numeric end, a missing start and a missing end are refused either way.
    const RangeCase ranges[] = {
        {"Ip-1:3", true, true, 1, 3}, {"Ip-3:3", true, false, 0, 0}, {"Ip-3:3", false, true, 3, 3},
        {"Rio-1:17", true, false, 0, 0}, {"Cp-1:2", false, false, 0, 0}, {"Ip-1:x", false, false, 0, 0},
        {"Ip:3", false, false, 0, 0}, {"Ip-1:", false, false, 0, 0},
    };
    for (const RangeCase& c : ranges) {
        char text[32];
        std::strcpy(text, c.text);
        uint16_t type = 0, first = 0, last = 0;
        EXPECT_EQ(ResCmdParseTypeRange(text, true, c.check, &type, &first, &last), c.ok) << c.text;
        if (c.ok) {
            // All accepted cases are Ip ranges, and the bounds must match the text.
            EXPECT_EQ(type, kResIp);
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
            EXPECT_STREQ(text, c.text);
        }
    }
}

// The CtiSys section named by a command holds for that command only: the
// next command of the same session without a section shows every section.
TEST_F(ParamCommands, CtiSysSectionHoldsForOneCommand)
{
    const std::string router = "- Router ---";
    const std::string callTry = "- CallTry ---";
    const std::string tones = "- Tones and ringing patterns ---";
    // One driver serves the whole test, so any session state lasts from one line to the next.
    CliDriver d(CLI_SUPER);
    for (const char* line : {"D P RES:CtiSys-1", "D P CTISYS", "D PE RES:CtiSys-1"}) {
        // Each round first narrows the display to CALLTRY, so the line that follows starts right
        // after a section was named.
        const std::string section = RunPasses(d, "D P RES:CtiSys-1 CALLTRY");
        ASSERT_NE(section.find(callTry), std::string::npos) << section;
        ASSERT_EQ(section.find(router), std::string::npos) << section;
        // Each of the three forms without a section must again show Router, CallTry and Tones.
        const std::string all = RunPasses(d, line);
        EXPECT_NE(all.find(router), std::string::npos) << line;
        EXPECT_NE(all.find(callTry), std::string::npos) << line;
        EXPECT_NE(all.find(tones), std::string::npos) << line;
    }
    // The help after a section lists that section's rows only, and the next
    // help lists them all again.
    const std::string sectionHelp = RunPasses(d, "D P RES:CtiSys-1 CALLTRY ?");
    EXPECT_NE(sectionHelp.find("CALLTRY-TOUT:"), std::string::npos) << sectionHelp;
    EXPECT_EQ(sectionHelp.find("NUM-LENGTH:"), std::string::npos) << sectionHelp;
    // A help without a section after a help with one must list both rows again.
    const std::string help = RunPasses(d, "D P RES:CtiSys-1 ?");
    EXPECT_NE(help.find("CALLTRY-TOUT:"), std::string::npos) << help;
    EXPECT_NE(help.find("NUM-LENGTH:"), std::string::npos) << help;
    // S P notes a section in front of its help the same way.
    const std::string setHelp = RunPasses(d, "S P RES:CtiSys-1 CALLTRY ?");
    EXPECT_NE(setHelp.find("CALLTRY-TOUT:"), std::string::npos) << setHelp;
    EXPECT_EQ(setHelp.find("NUM-LENGTH:"), std::string::npos) << setHelp;
    const std::string setAll = RunPasses(d, "S P RES:CtiSys-1 ?");
    EXPECT_NE(setAll.find("NUM-LENGTH:"), std::string::npos) << setAll;
}

}  // namespace
