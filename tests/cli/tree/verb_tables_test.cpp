// The verb tables below the root and the resource-type table.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "../session_driver.h"
#include "cli/argument_parsers.h"
#include "cli/login_commands.h"
#include "cli/tree/res_type_table.h"
#include "confdb/resources/resource_types.h"

namespace {

// Joins the outputs of every pass into one string.
std::string Joined(const std::vector<CliPass>& passes)
{
    std::string all;
    for (const CliPass& p : passes)
        all += p.output;
    return all;
}

// Counts rows up to the terminator row whose keyword is null.
int RowCount(const CliNode* table)
{
    int n = 0;
    while (table[n].keyword)
        ++n;
    return n;
}

// One expected table shape. Rows are counted as stored, including aliases and rows hidden at some
// levels.
struct TableCase {
    const char* path;
    const CliNode* table;
    int rows;
    const char* first;
    const char* last;
};

// These counts are table rows, not listing lines: A has 54 rows but lists only 46 at administrator
// level.
TEST(VerbTables, RowsInTheirOrder)
{
    const TableCase cases[] = {
        {"A", CliTableA, 54, "ALARM", "VRRP"},
        {"C", CliTableC, 55, "ALARM", "VRRP"},
        {"M", CliTableM, 15, "CF", "R"},
        {"S", CliTableS, 66, "ACT", "VRRP"},
        {"BOOT", CliTableBoot, 2, "CARD:", "DEV:"},
        {"CLONE", CliTableClone, 1, "USER:", "USER:"},
        {"DEBUG", CliTableDebug, 2, "VO", "CTIVO"},
        {"HELP", CliTableHelp, 7, "INTERNET", "TIMEZONES"},
        {"HELP INTERNET", CliTableHelpInternet, 3, "ICMP", "PROTOCOLS"},
        {"HELP ISDN", CliTableHelpIsdn, 4, "ATTRIBUTES", "VALUES"},
        {"HELP SS", CliTableHelpSs, 1, "KEYCODES", "KEYCODES"},
        {"IPFLOW", CliTableIpflow, 2, "FILTER", "PARAM"},
        {"IPFLOW FILTER", CliTableIpflowFilter, 4, "ADD", "SET"},
        {"IPFLOW FILTER ADD", CliTableIpflowFilterAdd, 1, "ID:", "ID:"},
        {"IPFLOW FILTER CLEAR", CliTableIpflowFilterClear, 1, "ID:", "ID:"},
        {"IPFLOW FILTER SET", CliTableIpflowFilterSet, 1, "ID:", "ID:"},
        {"LIST", CliTableList, 9, "CLEAR", "RENAME"},
        {"TRACE", CliTableTrace, 3, "DISPLAY", "??"},
        {"TRACE PARAM", CliTableTraceParam, 1, "SET", "SET"},
        {"X", CliTableX, 3, "CARD:", "RES:"},
    };
    for (const TableCase& c : cases) {
        ASSERT_EQ(RowCount(c.table), c.rows) << c.path;
        EXPECT_STREQ(c.table[0].keyword, c.first) << c.path;
        EXPECT_STREQ(c.table[c.rows - 1].keyword, c.last) << c.path;
    }
}

// Checks single rows by index, then the sub-table and handler links of a few rows.
TEST(VerbTables, ExactRows)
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
        {CliTableA, 2, 0x04, "CRKEY:", "Encryption/Decryption key identifier [1..63]", nullptr},
        {CliTableA, 6, 0xFF, "DISA", "DISA Users and Services", "[CTI]DISA"},
        {CliTableC, 39, 0x7F, "L", "System Log", nullptr},
        {CliTableM, 8, 0x7F, "IKE", "IKE Host connections and Client networks", nullptr},
        {CliTableS, 3, 0x86, "CARD:", "Card identifier 'type-n', where 'n' can be [1..255]", nullptr},
        {CliTableS, 55, 0x7F, "PE", "Resource/Device/CTI port parameters", nullptr},
        {CliTableDebug, 0, 0x86, "VO", "Display information on VO service", "[CTI]VO"},
        {CliTableIpflowFilter, 0, 0x06, "ADD", "Add new filter", nullptr},
        {CliTableTraceParam, 0, 0x7F, "SET", nullptr, nullptr},
        {CliTableX, 0, 0x86, "CARD:", "List of card identifiers joined by ',' (comma).", nullptr},
    };
    for (const RowCase& c : cases) {
        const CliNode& row = c.table[c.index];
        EXPECT_EQ(row.mask, c.mask) << c.keyword;
        EXPECT_STREQ(row.keyword, c.keyword);
        EXPECT_STREQ(row.help, c.help) << c.keyword;
        EXPECT_STREQ(row.display, c.display) << c.keyword;
    }
    EXPECT_EQ(CliTableTrace[1].sub, CliTableTraceParam);
    EXPECT_EQ(CliTableHelp[3].sub, CliTableHelpSs);
    // Rows 54 and 55 of S, the second one being PE, go to two different set-parameter handlers.
    EXPECT_EQ(CliTableS[54].handler, &CCliSession::CmdSetParams);
    EXPECT_EQ(CliTableS[55].handler, &CCliSession::CmdSetParamsExt);
}

TEST(VerbTables, ListingsHideAliasesAndRowsAboveTheLevel)
{
    struct ListingCase {
        const char* line;
        uint8_t level;
        size_t lines;
    };
    const ListingCase cases[] = {
        {"A ?", CLI_ADMIN, 46}, {"A ?", CLI_SUPER, 47}, {"S ?", CLI_ADMIN, 58}, {"S ?", CLI_SUPER, 59},
        {"C ?", CLI_ADMIN, 47}, {"C ?", CLI_SUPER, 48}, {"M ?", CLI_ADMIN, 13}, {"M ?", CLI_SUPER, 13},
        {"HELP ?", CLI_USER, 7}, {"LIST ?", CLI_ADMIN, 9}, {"TRACE ?", CLI_ADMIN, 2},
    };
    for (const ListingCase& c : cases) {
        CliDriver d(c.level);
        const std::vector<CliPass> passes = d.RunAll(c.line);
        EXPECT_EQ(passes.size(), c.lines + 1) << c.line << " " << int(c.level);
    }
    CliDriver admin(CLI_ADMIN);
    const std::string a = Joined(admin.RunAll("A ?"));
    // rfind with position 0 is a starts-with test: the listing must open with the header and the
    // ALARM row.
    EXPECT_EQ(a.rfind("\r\n\r\nALARM          Alarm management rule\r\n", 0), 0u) << a;
    // Neither the CRKEY: row (mask 0x04) nor the CARD: row appears in the administrator listing.
    EXPECT_EQ(a.find("CRKEY:"), std::string::npos);
    EXPECT_EQ(a.find("CARD:"), std::string::npos);
    EXPECT_NE(a.find("\r\n[CTI]SMS       SMS routings for incoming/outgoing messages\r\n"), std::string::npos);
    CliDriver super(CLI_SUPER);
    EXPECT_EQ(Joined(super.RunAll("TRACE ?")),
              "\r\n\r\nDISPLAY        Trace display operations\r\nPARAM          Trace parameters operations\r\n");
}

// Each line shows that a row resolves to its handler or to a refusal. CRKEY: is refused at
// administrator level, but at superuser level it reaches a handler that reports the missing
// service.
TEST(VerbTables, RowsReachTheirHandlers)
{
    struct LineCase {
        uint8_t level;
        const char* line;
        const char* output;
    };
    const LineCase cases[] = {
        {CLI_ADMIN, "A CARD:BRI-1",
         "\r\n\r\nCOMMANDs ON 'CARD:' OBJECTs ARE DEPRECATED.\r\nUSE ANALOGOUS COMMANDs DEFINED FOR 'DEV:' "
         "OBJECTs\r\n"},
        {CLI_ADMIN, "A CRKEY:1 VAL:1", "\r\n\r\nCOMMAND NOT ALLOWED FOR ADMINISTRATOR LOGIN LEVEL\r\n"},
        // No store here: the key handler finds no key table.
        {CLI_SUPER, "A CRKEY:1 VAL:1", "\r\n\r\nSERVICE NOT PRESENT\r\n"},
        {CLI_USER, "HELP SYSLOG 19", "\r\n\r\nINVALID VALUE '19'\r\n"},
        // No store here: the VO number table is missing.
        {CLI_ADMIN, "DEBUG VO USER", "\r\n\r\nSERVICE NOT PRESENT\r\n"},
        {CLI_ADMIN, "A", "\r\n\r\nPARAMETER EXPECTED \r\n"},
        {CLI_ADMIN, "M IPX", "\r\n\r\nUNKNOWN PARAMETER 'IPX'\r\n"},
        {CLI_USER, "IPFLOW FILTER", "\r\n\r\nCOMMAND NOT ALLOWED FOR USER LOGIN LEVEL\r\n"},
    };
    for (const LineCase& c : cases) {
        CliDriver d(c.level);
        EXPECT_EQ(Joined(d.RunAll(c.line)), c.output) << c.line;
    }
}

// Every resource type in the store has exactly one CLI row with display and set handlers.
TEST(ResourceTypeTable, OneRowForEveryTypeOfTheStore)
{
    std::set<uint32_t> codes;
    for (const CliResTypeRow& row : CliResTypeTable) {
        EXPECT_TRUE(codes.insert(row.type).second) << row.type;
        EXPECT_TRUE(row.display && row.set) << row.type;
        // Params are null for exactly X25, Pv and Ip, the types whose parameters come from the
        // subtype tables tested below.
        const bool subtypes = row.type == kResX25 || row.type == kResPv || row.type == kResIp;
        EXPECT_EQ(row.params == nullptr, subtypes) << row.type;
    }
    std::set<uint32_t> store;
    for (const CResTypeRow& row : ResTypeTable())
        store.insert(row.type);
    // Equal sets show the store and the CLI table name the same types, and the insert check above
    // rules out duplicates.
    EXPECT_EQ(codes, store);

    const CliResTypeRow* cp = CliResTypeFindRow(kResCp);
    ASSERT_NE(cp, nullptr);
    EXPECT_EQ(cp->display, &CCliSession::ShowCpParams);
    EXPECT_EQ(cp->set, &CCliSession::SetCpParams);
    EXPECT_EQ(cp->params, CliCpParamTable);
    // Codes that no row holds give null rather than a row.
    EXPECT_EQ(CliResTypeFindRow(512), nullptr);
    EXPECT_EQ(CliResTypeFindRow(754), nullptr);
}

// For each subtyped resource, the CLI subtype table must list the store's subtype codes in the
// same order and with the same count. Every entry must have params and be found again by its own
// code.
TEST(ResourceTypeTable, SubtypeTablesFollowTheStoreSubtypes)
{
    struct SubtypeCase {
        uint16_t type;
        const CliSubtypeRow* table;
        uint32_t count;
    };
    const SubtypeCase cases[] = {
        {kResIp, CliIpSubtypeTable, kCliIpSubtypeCount},
        {kResPv, CliPvSubtypeTable, kCliPvSubtypeCount},
        {kResX25, CliX25SubtypeTable, kCliX25SubtypeCount},
    };
    for (const SubtypeCase& c : cases) {
        uint32_t count = 0;
        const cKeywordRow* rows = ResSubtypeTable(c.type, &count);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(count, c.count) << c.type;
        for (uint32_t i = 0; i < count; ++i) {
            EXPECT_EQ(c.table[i].code, rows[i].key) << c.type;
            EXPECT_NE(c.table[i].params, nullptr);
            EXPECT_EQ(CliSubtypeFindRow(c.table[i].code, c.table, c.count), &c.table[i]);
        }
    }
    // Lookups miss for a code absent from the table, for a null table whatever the count, and for
    // code 13 when only the first 7 Ip rows are searched.
    EXPECT_EQ(CliSubtypeFindRow(5, CliPvSubtypeTable, kCliPvSubtypeCount), nullptr);
    EXPECT_EQ(CliSubtypeFindRow(3, nullptr, 3), nullptr);
    EXPECT_EQ(CliSubtypeFindRow(13, CliIpSubtypeTable, 7), nullptr);
}

}  // namespace
