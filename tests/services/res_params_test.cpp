// S P and D P of the service resources: the shared token loop, its reports
// and the displays of Tcp, Udp, UPnPC and UPnPS.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "lists/list_service.h"
#include "services/srv_params.h"

namespace {

// Runs S P and D P through a CliDriver against a factory store to check the shared resource
// parameter loop. The loop applies tokens in order and stops at the first one it refuses: tokens
// before it stay applied, those after it never run, and the reply is a single report that names
// the resource and quotes the token. Command also answers continuation prompts, and Params cuts D
// P down to the lines after DESCR:. The row tables of Tcp, Udp, UPnPC and UPnPS and the section
// ruler are checked directly. ResParamLoop calls SetResParamsByRows with test rows and setters to
// pin the missing-setter, secret, level and interface rules.
constexpr uint8_t kSuper = 4;
constexpr uint8_t kAdmin = 2;

class ServiceParams : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 740 is the owner of the UPnPS table, as the table test checks, so the UPnPS commands
        // here need this resource.
        ASSERT_EQ(ResAdd(739, 1, 0), CFG_SUCCESS);
        ASSERT_EQ(ResAdd(740, 1, 0), CFG_SUCCESS);
    }

    // The output of a command and of every further pass.
    std::string Command(const std::string& line, uint8_t level = kSuper)
    {
        CliDriver d(level);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        // Passes that wait for an empty line go on too.
        for (int i = 0; i < 10 && d.session.continuation; ++i)
            text += d.Run("").output;
        return text;
    }

    // The parameter lines of D P: what follows the DESCR: line.
    std::string Params(const std::string& resource)
    {
        const std::string all = Command("D P " + resource);
        const size_t descr = all.find("DESCR:");
        const size_t start = all.find("\r\n", descr);
        // When DESCR: is missing, the whole output is returned, so a broken display still shows in
        // the comparison; otherwise the text starts after the CRLF that ends the DESCR: line.
        return descr == std::string::npos ? all : all.substr(start + 2);
    }

    template <class T>
    T Param(uint16_t type, uint16_t paramId)
    {
        uint16_t port = 0;
        EXPECT_EQ(ResGetPortIndex(type, 1, &port), CFG_SUCCESS);
        T value{};
        uint32_t length = sizeof value;
        EXPECT_EQ(PortGetParam(port, paramId, &value, &length), CFG_SUCCESS);
        return value;
    }
};

TEST_F(ServiceParams, TcpTokensStopAtTheFirstRefusal)
{
    EXPECT_EQ(Command("S P RES:Tcp-1 TCP-MSS:600 FOO:1 LOG:D"),
              "\r\n\r\nRES:Tcp UNKNOWN PARAMETER 'FOO:1'\r\n");
    // TCP-MSS:600 before the unknown FOO:1 stays applied, while LOG:D after it never runs, so 6
    // still reads 0 and D P shows LOG:NO.
    EXPECT_EQ(Param<uint16_t>(642, 7), 600);
    EXPECT_EQ(Param<uint8_t>(642, 6), 0);
    EXPECT_EQ(Params("RES:Tcp-1"), "       LOG:NO      TCP-MSS:600    reas-dg-num:30   sesnum:6      \r\n");
    // Keywords match in lower case, and of the two reas-dg-num tokens the later one wins, leaving
    // 7.
    EXPECT_EQ(Command("S P RES:Tcp-1 log:d reas-dg-num:5 reas-dg-num:7"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Params("RES:Tcp-1"), "       LOG:D       TCP-MSS:600    reas-dg-num:7    sesnum:6      \r\n");
}

TEST_F(ServiceParams, RefusalsLeaveTheRecordUnchanged)
{
    // The cases include sesnum refused as read-only even at its current value 6, a bare keyword
    // with no value reported as unknown, and a missing list reported with no token quoted.
    const std::string before = Params("RES:Tcp-1");
    const struct {
        const char* line;
        const char* report;
    } cases[] = {
        {"S P RES:Tcp-1 sesnum:10", "RES:Tcp READ ONLY PARAMETER 'sesnum:10'"},
        {"S P RES:Tcp-1 sesnum:6", "RES:Tcp READ ONLY PARAMETER 'sesnum:6'"},
        {"S P RES:Tcp-1 TCP-MSS:535", "RES:Tcp INVALID VALUE 'TCP-MSS:535'"},
        {"S P RES:Tcp-1 TCP-MSS:1461", "RES:Tcp INVALID VALUE 'TCP-MSS:1461'"},
        {"S P RES:Tcp-1 TCP-MSS:x", "RES:Tcp BAD VALUE 'TCP-MSS:x'"},
        {"S P RES:Tcp-1 TCP-MSSX:600", "RES:Tcp UNKNOWN PARAMETER 'TCP-MSSX:600'"},
        {"S P RES:Tcp-1 TCP-MSS", "RES:Tcp UNKNOWN PARAMETER 'TCP-MSS'"},
        {"S P RES:Udp-1 reas-dg-num:19", "RES:Udp INVALID VALUE 'reas-dg-num:19'"},
        {"S P RES:Udp-1 reas-dg-size:2999", "RES:Udp INVALID VALUE 'reas-dg-size:2999'"},
        {"S P RES:UPnPC-1 max-dev:21", "RES:UPnPC INVALID VALUE 'max-dev:21'"},
        {"S P RES:UPnPC-1 udp-locport:1900", "RES:UPnPC READ ONLY PARAMETER 'udp-locport:1900'"},
        {"S P RES:UPnPC-1 TOS:1-X", "RES:UPnPC BAD VALUE 'TOS:1-X'"},
        {"S P RES:UPnPS-1 MAX-AGE:59", "RES:UPnPS INVALID VALUE 'MAX-AGE:59'"},
        {"S P RES:UPnPS-1 tcp-locport:1900", "RES:UPnPS READ ONLY PARAMETER 'tcp-locport:1900'"},
        {"S P RES:UPnPS-1 IPSRC:224.0.0.1", "RES:UPnPS INVALID VALUE 'IPSRC:224.0.0.1'"},
        {"S P RES:UPnPS-1 IPSRCLIST:NOSUCH", "RES:UPnPS LIST NOT PRESENT "},
        {"S P RES:UPnPS-1 WDIR:C:\\", "RES:UPnPS INVALID VALUE 'WDIR:C:\\'"},
    };
    // Each case runs as its own command, and afterwards Tcp-1's display must match the one taken
    // before.
    for (const auto& c : cases)
        EXPECT_EQ(Command(c.line), std::string("\r\n\r\n") + c.report + "\r\n") << c.line;
    EXPECT_EQ(Params("RES:Tcp-1"), before);
}

TEST_F(ServiceParams, TcpMssBoundsAndDescription)
{
    // 1460 is the top MSS accepted (1461 and 535 are refused above).
    EXPECT_EQ(Command("S P RES:Tcp-1 TCP-MSS:1460"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Param<uint16_t>(642, 7), 1460);
    const std::string d79(79, 'd');
    // DESCR takes 79 characters, and 80 is a bad length.
    EXPECT_EQ(Command("S P RES:Tcp-1 DESCR:" + d79), "\r\n\r\nCOMMAND EXECUTED\r\n");
    char descr[96] = {};
    ASSERT_EQ(ResGetDescription(642, 1, descr, sizeof descr), CFG_SUCCESS);
    EXPECT_EQ(std::string(descr), d79);
    EXPECT_EQ(Command("S P RES:Tcp-1 DESCR:" + d79 + "x"),
              "\r\n\r\nRES:Tcp BAD LENGTH 'DESCR:" + d79 + "x'\r\n");
    // Quotes let a description hold a space, and the token after it still applies: LOG:A stores 4,
    // as log:s stores 2 below.
    EXPECT_EQ(Command("S P RES:Tcp-1 DESCR:\"two words\" LOG:A"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Param<uint8_t>(642, 6), 4);
    ASSERT_EQ(ResGetDescription(642, 1, descr, sizeof descr), CFG_SUCCESS);
    EXPECT_EQ(std::string(descr), "two words");
}

TEST_F(ServiceParams, UdpDisplayShowsTheChecksumFlag)
{
    EXPECT_EQ(Command("S P RES:Udp-1 CHK:NO reas-dg-size:4000"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Param<uint8_t>(643, 9), 0);
    EXPECT_EQ(Params("RES:Udp-1"), "       LOG:NO      CHK:NO      reas-dg-num:20   reas-dg-size:4000   \r\n");
}

TEST_F(ServiceParams, UpnpDisplays)
{
    EXPECT_EQ(Command("S P RES:UPnPC-1 TOS:3-D tcp-rwin:20000 max-dev:20 ACT:NO LOG:ALL"),
              "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Params("RES:UPnPC-1"),
              "       LOG:ALL       ACT:NO       udp-locport:1900  tcp-rwin:20000   TOS:3-D\r\n"
              "       sesnum:5      max-dev:20                     tcp-swin:16384\r\n");
    // WDIR takes a quoted path containing a space, and the display prints it unquoted on its own
    // line.
    EXPECT_EQ(Command("S P RES:UPnPS-1 MAX-AGE:36000 IPSRC:10.0.0.1 sesnum:9 WDIR:\"C:\\My dir\\\""),
              "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_EQ(Params("RES:UPnPS-1"),
              "       LOG:NO       ACT:YES       udp-locport:1900  tcp-rwin:16384   TOS:0-N\r\n"
              "       sesnum:9     MAX-AGE:36000 tcp-locport:1900  tcp-swin:16384\r\n"
              "       IPSRC:010.000.000.001      IPSRCLIST:#                     \r\n"
              "       WDIR:C:\\My dir\\\r\n");
}

// Counts the rows before the terminating row, the one with a null keyword.
size_t RowCount(const CliParamDesc* rows)
{
    size_t n = 0;
    while (rows[n].keyword)
        ++n;
    return n;
}

// Unary plus promotes the narrow fields to int, so gtest prints them as numbers rather than as
// characters.
TEST(ServiceParamTables, RowsOfTheFourTypes)
{
    EXPECT_EQ(RowCount(CliTcpParamTable), 5u);
    EXPECT_EQ(RowCount(CliUdpParamTable), 5u);
    EXPECT_EQ(RowCount(CliUPnPCParamTable), 9u);
    EXPECT_EQ(RowCount(CliUPnPSParamTable), 13u);
    // Every table opens with DESCR: and then LOG: on parameter 6.
    for (const CliParamDesc* table : {CliTcpParamTable, CliUdpParamTable, CliUPnPCParamTable, CliUPnPSParamTable}) {
        EXPECT_STREQ(table[0].keyword, "DESCR:");
        EXPECT_STREQ(table[1].keyword, "LOG:");
        EXPECT_EQ(+table[1].paramId, 6);
    }
    EXPECT_EQ(+CliTcpParamTable[0].owner, 642);
    EXPECT_EQ(+CliUPnPSParamTable[0].owner, 740);
    EXPECT_STREQ(CliTcpParamTable[4].keyword, "sesnum:");
    EXPECT_STREQ(CliTcpParamTable[4].help, "Maximum number of TCP sessions [0..1024]               <Read Only>");
    EXPECT_STREQ(CliUdpParamTable[3].help,
                 "Maximum number of incomplete datagrams buffered in reassembler\r\n              [20..100] ");
    EXPECT_STREQ(CliUPnPCParamTable[8].keyword, "max-dev:");
    EXPECT_EQ(+CliUPnPCParamTable[6].paramId, 11);
    EXPECT_STREQ(CliUPnPSParamTable[12].keyword, "WDIR:");
    EXPECT_EQ(+CliUPnPSParamTable[12].paramId, 15);
    EXPECT_STREQ(CliUPnPSParamTable[12].help,
                 "UPNP server working directory.\r\n"
                 "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
                 "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").");
}

// After the seven blanks each ruler is 72 characters: the prefix ("- " by default), the title and
// a blank make 9 for both "- Server " and "-- Relay ", and 63 dashes make up the rest.
TEST(SectionRuler, SevenBlanksAndSeventyTwoCharacters)
{
    char text[256] = {};
    cTextStream s;
    s.Bind(text, sizeof text);
    CliAppendSectionRuler(s, "Server");
    CliAppendSectionRuler(s, "Relay", "-- ");
    s.Finish();
    EXPECT_EQ(std::string(text), "       - Server " + std::string(63, '-') + "\r\n" + "       -- Relay " +
                                     std::string(63, '-') + "\r\n");
}

TEST_F(ServiceParams, SourceListMovesItsReference)
{
    ASSERT_EQ(ListCreate(kListItemIP, "NETS", nullptr, 1), 0);
    ASSERT_EQ(ListCreate(kListItemIP, "MORE", nullptr, 1), 0);
    ASSERT_EQ(ListCreate(kListItemTXT, "WORDS", nullptr, 1), 0);
    uint8_t nets = 0, more = 0;
    ASSERT_TRUE(ListExists("NETS", &nets));
    ASSERT_TRUE(ListExists("MORE", &more));
    // A list of text items is refused by type for IPSRCLIST.
    EXPECT_EQ(Command("S P RES:UPnPS-1 IPSRCLIST:WORDS"), "\r\n\r\nRES:UPnPS INVALID LIST TYPE\r\n");
    EXPECT_EQ(Command("S P RES:UPnPS-1 IPSRCLIST:NETS"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_TRUE(ListIsReferenced(nets));
    // Setting a new list moves the reference: MORE becomes referenced and NETS is released.
    EXPECT_EQ(Command("S P RES:UPnPS-1 IPSRCLIST:MORE"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_FALSE(ListIsReferenced(nets));
    EXPECT_TRUE(ListIsReferenced(more));
    EXPECT_NE(Params("RES:UPnPS-1").find("IPSRCLIST:MORE                  \r\n"), std::string::npos);
    // # clears the source list and releases MORE, while * is not a valid value here.
    EXPECT_EQ(Command("S P RES:UPnPS-1 IPSRCLIST:#"), "\r\n\r\nCOMMAND EXECUTED\r\n");
    EXPECT_FALSE(ListIsReferenced(more));
    EXPECT_EQ(Command("S P RES:UPnPS-1 IPSRCLIST:*"), "\r\n\r\nRES:UPnPS INVALID VALUE 'IPSRCLIST:*'\r\n");
}

// The loop's own rules, over a table of test rows on Tcp-1.
bool Never(uint16_t) { return false; }
// Never always fails its check and Refuse always fails its set, so the rows that use them show how
// the loop reports each failure.
int Refuse(uint16_t, uint16_t, const char*) { return 16; }

// Test rows: a separator, COND and SUPER on the same parameter with different setters, CP owned by
// 176 and NOSETTER with no setter for its parameter.
constexpr CliParamDesc kRows[] = {
    {"DESCR:", nullptr, 642, 6, 0},
    {kCliParamSeparator, "Section", 0, 0, 0},
    {"LOG:", nullptr, 152, 6, 0},
    {"COND:", nullptr, 152, 7, 0},
    {"PWD:", nullptr, 152, 8, 0},
    {"SUPER:", nullptr, 152, 7, 0},
    {"CP:", nullptr, 176, 7, 0},
    {"NOSETTER:", nullptr, 152, 10, 0},
    {nullptr, nullptr, 0, 0, 0},
};

class ResParamLoop : public ServiceParams {
protected:
    std::string Set(CliDriver& d, const std::string& line, int expected)
    {
        d.Load(line);
        // The setters for 7 differ only in their limits: one carries the Never check, one is
        // limited to CP with 176, and the entry for 8 is a secret custom setter that uses Refuse.
        static constexpr CliResParamSetter kSetters[] = {
            {6, CliResSetKind::Log},
            {7, CliResSetKind::U16, 0, 0, 0, nullptr, Never},
            {7, CliResSetKind::U16, 0, kCliResSetCpOnly, 176},
            {8, CliResSetKind::Custom, 0, kCliResSetSecret, 0, Refuse},
        };
        constexpr CliResParamSetter kSuperSetter[] = {{7, CliResSetKind::U16, 0, kCliResSetSuper}};
        // A line starting with SUPER: runs against a one-entry setter table flagged
        // kCliResSetSuper instead.
        const bool super = line.rfind("SUPER:", 0) == 0;
        const int r = super ? d.session.SetResParamsByRows(642, 1, kRows, kSuperSetter, 1)
                            : d.session.SetResParamsByRows(642, 1, kRows, kSetters, std::size(kSetters));
        EXPECT_EQ(r, expected) << line;
        // The raw buffer keeps the exact report, leading CRLFs included, for comparison.
        return std::string(d.buffer.data(), d.length);
    }
};

TEST_F(ResParamLoop, RowsAndRefusals)
{
    CliDriver d(kSuper);
    EXPECT_EQ(Set(d, "log:s", 0), "");
    EXPECT_EQ(Param<uint8_t>(642, 6), 2);
    // A token that only starts like the separator row is still unknown, so separator rows never
    // match input.
    EXPECT_EQ(Set(d, "----------x", 1), "\r\nRES:Tcp UNKNOWN PARAMETER '----------x'\r\n");
    // COND is refused as unknown; its setter without the CP flag carries Never, which returns
    // false.
    EXPECT_EQ(Set(d, "COND:600", 1), "\r\nRES:Tcp UNKNOWN PARAMETER 'COND:600'\r\n");
    EXPECT_EQ(Set(d, "NOSETTER:1", 1), "\r\nRES:Tcp UNKNOWN PARAMETER 'NOSETTER:1'\r\n");
    // The secret row's refusal quotes only PWD:, so the value never appears in the report.
    EXPECT_EQ(Set(d, "PWD:secret", 1), "\r\nRES:Tcp BAD LENGTH 'PWD:'\r\n");
    EXPECT_EQ(Set(d, "SUPER:600", 0), "");
    EXPECT_EQ(Param<uint16_t>(642, 7), 600);

    CliDriver admin(kAdmin);
    // At admin level the super-only setter gives its own report with an extra leading CRLF, and 7
    // stays 600.
    EXPECT_EQ(Set(admin, "SUPER:700", 1), "\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n");
    CliDriver script(kSuper);
    // interfaceKind 1 makes the CP-only setter refuse with the Lua script report.
    script.session.interfaceKind = 1;
    EXPECT_EQ(Set(script, "CP:700", 1), "\r\n\r\nCOMMAND NOT ALLOWED FOR LUA SCRIPT\r\n");
    EXPECT_EQ(Param<uint16_t>(642, 7), 600);
}

}  // namespace
