// The object tables below the verb tables and the shape of the whole tree.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "../session_driver.h"
#include "cli/tree/object_tables.h"

namespace {

// Concatenates the output of every pass, so a listing split over many passes can be compared as
// one string.
std::string Joined(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

// Counts rows up to the first row whose keyword is null, which ends each table. That terminator
// row is not counted.
int RowCount(const CliNode* table)
{
    int n = 0;
    while (table[n].keyword)
        ++n;
    return n;
}

// Every table reachable from the root and the tables that handlers enter
// themselves, with the table that first links each one.
struct TreeWalk {
    // Each table is entered once, and this set also ends recursion when rows link back to the
    // root.
    std::set<const CliNode*> tables;
    // Maps each sub-table to the first table found linking it, so a later link from a different
    // table can be flagged.
    std::map<const CliNode*, const CliNode*> linkedFrom;
    // Rows are counted once per distinct table, not once per link, because Visit returns early for
    // a table already seen.
    int rows = 0;
    // Counts how many rows carry each mask value.
    std::map<int, int> masks;
    // Counts rows by their display text; rows with no display are not counted.
    std::map<std::string, int> displays;
    // Holds one readable message per broken rule, so the test can print the first one found.
    std::vector<std::string> faults;

    // Depth-first walk over the tables. For each row it checks two rules: a row handled by
    // Dispatch must have a sub-table, and a sub-table may be linked from only one parent table.
    // Several rows of the same parent may share a sub-table, as aliases do, and any table may link
    // back to the root.
    void Visit(const CliNode* table)
    {
        if (!tables.insert(table).second)
            return;
        for (const CliNode* row = table; row->keyword; ++row) {
            ++rows;
            ++masks[row->mask];
            if (row->display)
                ++displays[row->display];
            if (row->handler == &CCliSession::Dispatch && !row->sub)
                faults.push_back(std::string("dispatch without table: ") + row->keyword);
            if (!row->sub)
                continue;
            // emplace keeps the first parent. When the insert fails, a parent equal to the current
            // table means another row of the same table, which is allowed.
            auto [it, fresh] = linkedFrom.emplace(row->sub, table);
            if (!fresh && it->second != table && row->sub != CliRootTable)
                faults.push_back(std::string("table shared across tables: ") + row->keyword);
            // Visit is also called for sub-tables seen before; the insert at its top returns at
            // once, so nothing is counted twice.
            Visit(row->sub);
        }
    }
};

TEST(ObjectTables, TheWholeTreeHasItsSize)
{
    TreeWalk walk;
    // From the root the walk reaches 250 tables, including the one D USER hands to the dispatcher.
    walk.Visit(CliRootTable);
    EXPECT_EQ(walk.tables.size(), 250u);
    EXPECT_EQ(walk.tables.count(CliTableDUser), 1u);  // D USER hands its forms to the dispatcher
    // These seven tables are not reachable from the root. Each one is checked as unseen and then
    // walked, so the totals cover them.
    for (const CliNode* entered : {CliTableACtivoNumbers, CliTableCCtivoNumbers, CliTableSCtivoNumbers, CliTableDIpban,
                                   CliTableIpflowFilter, CliTableDDhcp, CliTableSaveConf}) {
        EXPECT_EQ(walk.tables.count(entered), 0u);
        walk.Visit(entered);
    }
    // That makes ten more tables: the seven entered here and three more reached from their rows.
    EXPECT_EQ(walk.tables.size(), 260u);
    EXPECT_EQ(walk.rows, 832);
    // 718 + 45 + 3 + 54 + 11 + 1 = 832, the row total, so every row carries one of these six
    // masks.
    const std::map<int, int> masks = {{0x7F, 718}, {0x06, 45}, {0x04, 3}, {0xFF, 54}, {0x86, 11}, {0x87, 1}};
    EXPECT_EQ(walk.masks, masks);
    // Only 94 rows have a display text: 32 + 12 + 5 × 10.
    const std::map<std::string, int> displays = {{"NUM[BERS]", 32}, {"[CTI]VO", 12},  {"[CTI]DISA", 10},
                                                 {"[CTI]IAX", 10},  {"[CTI]SIP", 10}, {"[CTI]SMS", 10},
                                                 {"[CTI]VR", 10}};
    EXPECT_EQ(walk.displays, displays);
    // The message is streamed only when the check fails, so front() is called only when faults is
    // not empty.
    EXPECT_TRUE(walk.faults.empty()) << walk.faults.front();
}

// For each table, checks the row count and the first and last keyword.
TEST(ObjectTables, RowsInTheirOrder)
{
    struct TableCase {
        const char* path;
        const CliNode* table;
        int rows;
        const char* first;
        const char* last;
    };
    const TableCase cases[] = {
        {"D CF", CliTableDCf, 4, "GROUP", "USER:"},
        {"D CTIDISA", CliTableDCtidisa, 7, "CDI", "USER:"},
        {"A CTIVO", CliTableACtivo, 3, "NUM", "USER:"},
        {"DEBUG CTIVO", CliTableDebugCtivo, 3, "NUM", "USER"},
        {"F CTIDISA SUB-SERVICE", CliTableFCtidisaSubService, 1, "SERVICE:", "SERVICE:"},
        {"M IPSH", CliTableMIpsh, 1, "FLOW", "FLOW"},
        {"D OSPF", CliTableDOspf, 11, "AREA", "VL"},
        {"D IPBAN", CliTableDIpban, 1, "RES:", "RES:"},
        {"D DHCP", CliTableDDhcp, 6, "HOST", "PROF:"},
        {"S DHCP", CliTableSDhcp, 4, "HOST:", "PROF:"},
        {"D IKE", CliTableDIke, 12, "CLI", "PSKE:"},
        {"M IKE", CliTableMIke, 4, "CLI:", "HOSTE:"},
        {"F DNS RESOLVER REVERSE", CliTableFDnsResolverReverse, 1, "IP:", "IP:"},
        {"S ACT", CliTableSAct, 4, "CARD:", "RES:"},
        {"A LDAP", CliTableALdap, 4, "ACCOUNT:", "RIGHTS"},
        {"C LDAP", CliTableCLdap, 4, "ACCOUNT", "RIGHTS"},
        {"D USER", CliTableDUser, 16, "ALL", "CTIP"},
        {"D TRFA IP", CliTableDTrfaIp, 1, "TRAP", "TRAP"},
    };
    for (const TableCase& c : cases) {
        // ASSERT stops the test on a wrong count, before c.rows - 1 could index past the table's
        // end.
        ASSERT_EQ(RowCount(c.table), c.rows) << c.path;
        EXPECT_STREQ(c.table[0].keyword, c.first) << c.path;
        EXPECT_STREQ(c.table[c.rows - 1].keyword, c.last) << c.path;
    }
}

// Compares single rows field by field. The help strings include their padding and embedded CRLF
// indentation.
TEST(ObjectTables, ExactRows)
{
    struct RowCase {
        const CliNode* table;
        int index;
        uint8_t mask;
        const char* keyword;
        const char* help;
        const char* display;
    };
    const RowCase cases[] = {
        {CliTableACtidisa, 0, 0x7F, "SERVICE:",
         "DISA Service name. Max 16 ASCII characters.\r\n               Space \\ / : * ? \" < > | are not "
         "allowed.           ",
         nullptr},
        {CliTableACtivo, 0, 0x86, "NUM", "VO NET/USER side numbers", "NUM[BERS]"},
        {CliTableDCtidisa, 2, 0x06, "PIN", "All Personal Identification Numbers defined in DISA Users", nullptr},
        {CliTableAIke, 4, 0x7F, "PSKE:", "IKE Preshared key identifier [0..254", nullptr},
        {CliTableCIke, 5, 0xFF, "PSKE:", "IKE Preshared key identifier [0..254", nullptr},
        {CliTableADnsServer, 0, 0x7F, "ID:", "DNS server table entry identifier [1..300]            <Optional>",
         nullptr},
        {CliTableFScript, 0, 0x7F, "FILE:",
         "Script file name.\r\n               Max 32 chars. Spaces require double quotes (E.g. \"my script\").",
         nullptr},
        {CliTableSInact, 0, 0x86, "CARD:", "Card identifier 'type-n', where 'n' can be [1..255]", nullptr},
        {CliTableFFtpRights, 0, 0x7F, "PATH:", "FTP Virtual path (Max 260 characters)", nullptr},
    };
    for (const RowCase& c : cases) {
        const CliNode& row = c.table[c.index];
        EXPECT_EQ(row.mask, c.mask) << c.keyword;
        EXPECT_STREQ(row.keyword, c.keyword);
        EXPECT_STREQ(row.help, c.help) << c.keyword;
        // EXPECT_STREQ treats two null pointers as equal, so a nullptr in a case means the row
        // must have no display.
        EXPECT_STREQ(row.display, c.display) << c.keyword;
    }
}

// Verb rows, including aliases such as VO and CTIVO or CTIRR, must reach their object table
// through Dispatch. The card rows of S ACT and S INACT lead instead to the deprecation handler.
TEST(ObjectTables, VerbRowsLeadToTheirOwnObjectTables)
{
    struct LinkCase {
        const CliNode* verb;
        const char* keyword;
        const CliNode* table;
    };
    const LinkCase cases[] = {
        {CliTableA, "IPACL", CliTableAIpacl}, {CliTableM, "IPACL", CliTableMIpacl},
        {CliTableA, "VO", CliTableACtivo},    {CliTableA, "CTIVO", CliTableACtivo},
        {CliTableS, "CTIRR", CliTableSCtir},  {CliTableD, "CODE", CliTableDCode},
        {CliTableF, "SIP", CliTableFCtisip},  {CliTableDebug, "CTIVO", CliTableDebugCtivo},
        {CliTableS, "RE", CliTableSR},
    };
    for (const LinkCase& c : cases) {
        const CliNode* row = c.verb;
        // A linear search for an exact keyword match that stops at the table's terminator row.
        while (row->keyword && std::string(row->keyword) != c.keyword)
            ++row;
        // ASSERT keeps the test from reading sub and handler from the terminator row when the
        // keyword is missing.
        ASSERT_NE(row->keyword, nullptr) << c.keyword;
        EXPECT_EQ(row->sub, c.table) << c.keyword;
        EXPECT_EQ(row->handler, &CCliSession::Dispatch) << c.keyword;
    }
    EXPECT_EQ(CliTableSAct[0].handler, &CCliSession::CmdCardDeprecated);
    EXPECT_EQ(CliTableSInact[0].handler, &CCliSession::CmdCardDeprecated);
}

// Runs whole lines through the tree. Listings print the display text in place of the keyword, as
// NUM[BERS] shows, and refusals come from level checks, unknown keywords or missing parameters.
TEST(ObjectTables, ListingsAndRefusals)
{
    struct LineCase {
        uint8_t level;
        const char* line;
        const char* output;
    };
    const LineCase cases[] = {
        {CLI_ADMIN, "M IPSH ?", "\r\n\r\nFLOW           IP Shaping flow\r\n"},
        {CLI_ADMIN, "M IPSH RULE", "\r\n\r\nUNKNOWN PARAMETER 'RULE'\r\n"},
        {CLI_ADMIN, "A CTIVO ?",
         "\r\n\r\nNUM[BERS]      VO NET/USER side numbers\r\nUSER:          User name. Max 32 ASCII characters.\r\n"},
        {CLI_ADMIN, "A IKE ?",
         "\r\n\r\nCLI:           IKE Client network identifier [0..254]\r\nHOST:          IKE Host connection "
         "identifier [0..254]\r\nPSKE:          IKE Preshared key identifier [0..254\r\n"},
        {CLI_SUPER, "C IKE ?",
         "\r\n\r\nCLI:           IKE Client network identifier [0..254]\r\nHOST:          IKE Host connection "
         "identifier [0..254]\r\nPSK:           IKE Preshared key identifier [0..254\r\n"},
        {CLI_USER, "D CTIDISA PIN", "\r\n\r\nCOMMAND NOT ALLOWED FOR USER LOGIN LEVEL\r\n"},
        {CLI_USER, "D DISA SERVICE", "\r\n\r\nSERVICE 'DISA' NOT PRESENT \r\n"},
        {CLI_USER, "D CF ?",
         "\r\n\r\nGROUP          CF/DND (Call forwarding/Do-Not-Disturb) summary for Groups\r\nGROUP:         Group "
         "name. Max 32 ASCII characters.\r\nUSER           CF/DND (Call forwarding/Do-Not-Disturb) summary for "
         "Users\r\nUSER:          User name. Max 32 ASCII characters.\r\n"},
        {CLI_USER, "F IAX ?", "\r\n\r\nNUM[BERS]      IAX numbers\r\nUSER           IAX users\r\n"},
        {CLI_ADMIN, "S ACT CARD:BRI-1",
         "\r\n\r\nCOMMANDs ON 'CARD:' OBJECTs ARE DEPRECATED.\r\nUSE ANALOGOUS COMMANDs DEFINED FOR 'DEV:' "
         "OBJECTs\r\n"},
        {CLI_ADMIN, "A CTIIAX NUM NUM1:5", "\r\n\r\nUNKNOWN PARAMETER 'NUM1:5'\r\n"},
        {CLI_ADMIN, "A OSPF VL", "\r\n\r\nPARAMETER EXPECTED \r\n"},
    };
    for (const LineCase& c : cases) {
        // A new driver for each case, so the login level and session state do not carry over from
        // one line to the next.
        CliDriver d(c.level);
        EXPECT_EQ(Joined(d.RunAll(c.line)), c.output) << c.line;
    }
}

}  // namespace
