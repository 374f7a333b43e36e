// The routing rule and permanent circuit commands: A, C, M, S and D R, D RE
// and A, C, S and D PVC on the factory configuration.
#include <gtest/gtest.h>

#include <string>

#include "../cli/session_driver.h"
#include "../convert/store_fixture.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/x25_routing_tables.h"
#include "lists/list_service.h"

namespace {

constexpr uint8_t kSuper = 4;

class X25RoutingCommands : public FactoryStore {
protected:
    // Unlike the other files' helpers, this one does not answer continuation prompts, so only the
    // output of RunAll comes back.
    std::string Command(const std::string& line)
    {
        CliDriver d(kSuper);
        std::string text;
        for (const CliPass& p : d.RunAll(line))
            text += p.output;
        return text;
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    static cX25SvcRule Rule(uint32_t row)
    {
        cX25SvcRule r{};
        EXPECT_EQ(TabGetRecord(kTabX25Svc, row, &r, sizeof r), CFG_SUCCESS);
        return r;
    }
    // The field holds a count byte followed by that many bytes, e.g. {3,'a','b','c'} gives "abc".
    static std::string Counted(const uint8_t* field) { return std::string(reinterpret_cast<const char*>(field + 1), field[0]); }
    // Marks a rule by its output called address.
    void Mark(uint32_t row, const std::string& cdo)
    {
        // Setting a distinct CDO on each rule lets Marks read back the order of the rules.
        ASSERT_TRUE(Has(Command("S R PR:" + std::to_string(row) + " CDO:" + cdo), "COMMAND EXECUTED"));
    }
    std::string Marks()
    {
        // Joins every rule's CDO in row order with a comma after each, e.g. "0,1,2,".
        std::string s;
        for (uint32_t row = 0; row < TabRowCount(kTabX25Svc); ++row)
            s += Counted(Rule(row).outCalled) + ",";
        return s;
    }
};

TEST_F(X25RoutingCommands, FactoryRulesAndHeader)
{
    // The factory configuration holds five rules.
    ASSERT_EQ(TabRowCount(kTabX25Svc), 5u);
    const std::string shown = Command("D R");
    EXPECT_TRUE(Has(shown,
                    "---+--------+--------+---------------+---------------+------------+------------\r\n"
                    "PR |IN      |OUT     |CDI            |CDO            |UDI         |UDO\r\n"
                    "   |NEXT             |CGI            |CGO            |PIDI        |PIDO\r\n"
                    "   |                 |IPSRC          |IPDEST         |FFO\r\n"))
        << shown;
    // Each rule begins after a line of 79 dashes, with its position at the start of the next line.
    EXPECT_TRUE(Has(shown, std::string(79, '-') + "\r\n0   ")) << shown;
    EXPECT_TRUE(Has(shown, std::string(79, '-') + "\r\n4   ")) << shown;
    // The display ends with 79 dashes plus CR LF, the last 81 characters.
    EXPECT_EQ(shown.substr(shown.size() - 81), std::string(79, '-') + "\r\n");
}

TEST_F(X25RoutingCommands, AddClearMoveKeepTheOrder)
{
    // 300 lies outside the accepted positions.
    EXPECT_EQ(Command("A R PR:300"), "\r\n\r\nINVALID VALUE 'PR:300'\r\n");
    for (uint32_t row = 0; row < 5; ++row) Mark(row, std::to_string(row));
    // A position past the last rule appends; PR:0 then inserts at the front and pushes the others
    // down.
    EXPECT_TRUE(Has(Command("A R PR:50 CDO:9"), "COMMAND EXECUTED"));
    EXPECT_EQ(Marks(), "0,1,2,3,4,9,");
    EXPECT_TRUE(Has(Command("A R PR:0 CDO:8"), "COMMAND EXECUTED"));
    EXPECT_EQ(Marks(), "8,0,1,2,3,4,9,");
    // Clearing position 1 removes the rule marked 0; six rules remain, so position 6 is absent.
    EXPECT_TRUE(Has(Command("C R PR:1"), "COMMAND EXECUTED"));
    EXPECT_EQ(Marks(), "8,1,2,3,4,9,");
    EXPECT_TRUE(Has(Command("C R PR:6"), "ROUTING NOT PRESENT "));
    // PR:255 moves the first rule to the end; moving position 2 to 0 then turns "1,2,3,4,9,8,"
    // into "3,1,2,4,9,8,".
    EXPECT_TRUE(Has(Command("M R PR:0 PR:255"), "COMMAND EXECUTED"));
    EXPECT_EQ(Marks(), "1,2,3,4,9,8,");
    EXPECT_TRUE(Has(Command("M R PR:2 PR:0"), "COMMAND EXECUTED"));
    EXPECT_EQ(Marks(), "3,1,2,4,9,8,");
    EXPECT_TRUE(Has(Command("M R PR:6 PR:0"), "INVALID VALUE 'PR:6'"));
    EXPECT_TRUE(Has(Command("M R PR:1"), "PARAMETER 'PR:' EXPECTED"));
    EXPECT_TRUE(Has(Command("S R PR:1"), "PARAMETER EXPECTED"));
    EXPECT_TRUE(Has(Command("S R PR:9 NEXT:Y"), "ROUTING NOT PRESENT"));
}

TEST_F(X25RoutingCommands, RefusedAddLeavesTableAndStateAsBefore)
{
    // Clears the modified flag so the test can see that refused adds do not set it.
    ASSERT_TRUE(TabSetModified(kTabX25Svc, false));
    const std::string refused = Command("A R PR:0 IN:X25-999 CGI:'NOLIST'");
    EXPECT_FALSE(Has(refused, "COMMAND EXECUTED")) << refused;
    EXPECT_EQ(TabRowCount(kTabX25Svc), 5u);
    EXPECT_FALSE(TabIsModified(kTabX25Svc));
    // An unknown token after valid ones refuses the whole add: no row is added and no flag is set.
    EXPECT_TRUE(Has(Command("A R PR:1 CDO:12 ZZZ:1"), "UNKNOWN PARAMETER 'ZZZ:1'"));
    EXPECT_EQ(TabRowCount(kTabX25Svc), 5u);
    EXPECT_FALSE(TabIsModified(kTabX25Svc));
}

TEST_F(X25RoutingCommands, CodecsAndTheirMessages)
{
    struct Refusal {
        const char* command;
        const char* answer;
    };
    // Too long: 16 digits for CGI, 13 for UDI, 31 hex digits for FFO; PIDI needs four bytes of
    // valid hex; IPDEST and IPSRC are refused with these non-tunnel ends.
    const Refusal refusals[] = {
        {"S R PR:0 CGI:0123456789012345", "BAD LENGTH 'CGI:0123456789012345'"},
        {"S R PR:0 UDI:0123456789012", "BAD LENGTH 'UDI:0123456789012'"},
        {"S R PR:0 PIDI:0102", "BAD LENGTH 'PIDI:0102'"},
        {"S R PR:0 PIDI:0102030G", "BAD VALUE 'PIDI:0102030G'"},
        {"S R PR:0 FFO:0102030405060708090A0B0C0D0E0F1", "BAD LENGTH 'FFO:0102030405060708090A0B0C0D0E0F1'"},
        {"S R PR:0 NEXT:MAYBE", "BAD VALUE 'NEXT:MAYBE'"},
        {"S R PR:0 OUT:X25-999 IPDEST:10.0.0.1", "BAD PARAMETER 'IPDEST:10.0.0.1'"},
        {"S R PR:0 IN:NONE IPSRC:10.0.0.1", "BAD PARAMETER 'IPSRC:10.0.0.1'"},
        {"S R PR:0 OUT:Ip-1", "OUT:Ip-1 INVALID RESOURCE TYPE"},
    };
    for (const Refusal& r : refusals) {
        const std::string answer = Command(r.command);
        EXPECT_TRUE(Has(answer, r.answer)) << r.command << "\n" << answer;
    }
    // Protocol identifiers keep their bytes, upper-case letters included.
    ASSERT_TRUE(Has(Command("S R PR:0 PIDI:61627A7B CGO:123 FFO:0102030405060708090A0B0C0D0E0F"),
                    "COMMAND EXECUTED"));
    const cX25SvcRule r = Rule(0);
    // The identifier is stored as the raw bytes of its hex text and displayed in upper-case hex
    // again.
    EXPECT_EQ(Counted(r.inProtocolId), "abz{");
    const std::string shown = Command("D R PR:0");
    EXPECT_TRUE(Has(shown, "61627A7B")) << shown;
    // D R cuts FFO to 13 bytes followed by "..."; D RE shows all 15.
    EXPECT_TRUE(Has(shown, "0102030405060708090A0B0C0D...\r\n")) << shown;
    const std::string ext = Command("D RE PR:0");
    EXPECT_TRUE(Has(ext, "FFO:0102030405060708090A0B0C0D0E0F\r\n")) << ext;
    EXPECT_TRUE(Has(ext, "PR:0   IN:")) << ext;
}

TEST_F(X25RoutingCommands, TunnelAddressesAndListReferences)
{
    ASSERT_TRUE(Has(Command("A RES:Xtp-1"), "COMMAND EXECUTED"));
    ASSERT_EQ(ListCreate(kListItemIP, "HOSTS", nullptr, kListKindUser), CFG_SUCCESS);
    uint8_t hosts = 0;
    ASSERT_TRUE(ListExists("HOSTS", &hosts));
    // IPDEST takes an address and IPSRC a list name in quotes, and the list is then marked as
    // referenced.
    EXPECT_TRUE(Has(Command("S R PR:0 OUT:Xtp-1 IPDEST:10.0.0.1 IN:Xtp-1 IPSRC:'HOSTS'"), "COMMAND EXECUTED"));
    cX25SvcRule r = Rule(0);
    EXPECT_EQ(r.ipDest, 0x0A000001u);
    EXPECT_EQ(r.ipSrcList, hosts);
    EXPECT_TRUE(ListIsReferenced(hosts));
    const std::string shown = Command("D R PR:0");
    EXPECT_TRUE(Has(shown, "'HOSTS'         010.000.000.001")) << shown;
    // Replacing the list with an address releases the reference.
    EXPECT_TRUE(Has(Command("S R PR:0 IPSRC:10.1.1.1"), "COMMAND EXECUTED"));
    EXPECT_FALSE(ListIsReferenced(hosts));
    // An OUT that is not a tunnel clears the stored destination address.
    EXPECT_TRUE(Has(Command("S R PR:0 OUT:X25-999"), "COMMAND EXECUTED"));
    EXPECT_EQ(Rule(0).ipDest, 0u);
}

TEST_F(X25RoutingCommands, PvcCommands)
{
    EXPECT_TRUE(Has(Command("D PVC"), "PVC TABLE IS EMPTY\r\n"));
    // 64 is out of range; ID:10 on an empty table is accepted and appears as ID:0, the first row.
    EXPECT_TRUE(Has(Command("A PVC ID:64"), "INVALID VALUE 'ID:64'"));
    EXPECT_TRUE(Has(Command("A PVC ID:10 IN:X25-999 SESI:1"), "COMMAND EXECUTED"));
    EXPECT_EQ(TabRowCount(kTabX25Pvc), 1u);
    const std::string shown = Command("D PVC");
    EXPECT_TRUE(Has(shown, "ID:0  ST:2  IN:X25-999      SESI:1     PWI:2  OUT:NONE        SESO:NONE  PWO:2\r\n"))
        << shown;
    struct Refusal {
        const char* command;
        const char* answer;
    };
    const Refusal refusals[] = {
        {"A PVC ID:0 SESI:0", "INVALID VALUE 'SESI:0'"},
        {"A PVC ID:0 SESI:256", "INVALID VALUE 'SESI:256'"},
        {"A PVC ID:0 SESI:abc", "BAD VALUE 'SESI:abc'"},
        {"A PVC ID:0 PWI:8", "'PWI:8'"},
        {"A PVC ID:0 IN:Cp-1", "IN:Cp-1 INVALID RESOURCE TYPE"},
        {"A PVC ID:0 XX:1", "UNKNOWN PARAMETER 'XX:1'"},
    };
    // Clears the flag so the refusals below can be shown to leave it unset.
    ASSERT_TRUE(TabSetModified(kTabX25Pvc, false));
    for (const Refusal& r : refusals) {
        const std::string answer = Command(r.command);
        EXPECT_TRUE(Has(answer, r.answer)) << r.command << "\n" << answer;
    }
    EXPECT_EQ(TabRowCount(kTabX25Pvc), 1u);
    EXPECT_FALSE(TabIsModified(kTabX25Pvc));
    // Adding at ID:0 pushes the earlier row to ID:1, which keeps its SESI:1 and then takes PWO:3.
    EXPECT_TRUE(Has(Command("A PVC ID:0 PWI:7 SESO:NONE"), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Command("S PVC ID:1 PWO:3"), "COMMAND EXECUTED"));
    cX25PvcRow row{};
    ASSERT_EQ(TabGetRecord(kTabX25Pvc, 1, &row, sizeof row), CFG_SUCCESS);
    EXPECT_EQ(row.inSession, 1);
    EXPECT_EQ(row.outWindow, 3);
    // Clearing ID:0 leaves one row, so ID:1 is then absent for C and ID:5 for S.
    EXPECT_TRUE(Has(Command("C PVC ID:0 EXTRA"), "COMMAND EXECUTED"));
    EXPECT_TRUE(Has(Command("C PVC ID:1"), "PVC NOT PRESENT"));
    EXPECT_TRUE(Has(Command("S PVC ID:5 PWO:3"), "PVC NOT PRESENT"));
}

}  // namespace
