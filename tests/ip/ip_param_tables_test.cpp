// The parameter tables of the Ip subtypes: their sizes, ends and the rows
// that route a parameter to its block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/param_desc.h"
#include "cli/tree/res_type_table.h"

namespace {

// Checks the CLI parameter tables of each Ip subtype by walking them as arrays that end at a row
// with no keyword. Count skips separator rows and records the number of parameters along with the
// first and last such row. Find returns the first row whose keyword matches exactly, and Position
// turns that row into an index. SizesAndEnds reaches each table through CliIpSubtypeTable and pins
// its size and its end rows. RowsReachTheirBlocks checks the owner and parameter id of chosen rows
// and the order of a few.
struct Counted {
    uint32_t parameters = 0;
    const CliParamDesc* first = nullptr;
    const CliParamDesc* last = nullptr;
};

// The scan stops at the first row whose keyword is null; first and last stay null when the table
// holds no parameter row.
Counted Count(const CliParamDesc* table) {
    Counted c;
    for (const CliParamDesc* row = table; row->keyword; ++row) {
        if (CliIsParamSeparator(*row)) continue;
        ++c.parameters;
        if (!c.first) c.first = row;
        c.last = row;
    }
    return c;
}

// The comparison is exact, so the keyword must carry its colon and its case as they appear in the
// table, for example the lower-case 'omax-nei:'.
const CliParamDesc* Find(const CliParamDesc* table, const char* keyword) {
    for (const CliParamDesc* row = table; row->keyword; ++row)
        if (std::strcmp(row->keyword, keyword) == 0) return row;
    return nullptr;
}

// Returns -1 when the keyword is absent.
int Position(const CliParamDesc* table, const char* keyword) {
    const CliParamDesc* row = Find(table, keyword);
    return row ? static_cast<int>(row - table) : -1;
}

TEST(IpParamTables, SizesAndEnds) {
    struct Case {
        uint8_t subtype;
        uint32_t parameters;
        const char* last;
    } const cases[] = {
        {3, 78, "PRIO-IP-HIGH:"}, {12, 80, "PRIO-IP-HIGH:"}, {4, 83, "QOS:"},   {8, 107, "CRKEY:"},
        {9, 126, "SDO:"},         {10, 111, "REPEAT:"},      {11, 42, "DDNS-FQDN:"}, {13, 102, "SPL-OVHx:"},
    };
    for (const Case& c : cases) {
        // If several rows carry the same subtype, the table of the last one is used.
        const CliParamDesc* table = nullptr;
        for (const CliSubtypeRow& row : CliIpSubtypeTable)
            if (row.code == c.subtype) table = row.params;
        ASSERT_NE(table, nullptr) << +c.subtype;
        const Counted counted = Count(table);
        // The subtype is printed with a unary plus so it shows as a number rather than a
        // character.
        EXPECT_EQ(counted.parameters, c.parameters) << +c.subtype;
        EXPECT_STREQ(counted.first->keyword, "DESCR:") << +c.subtype;
        // Every tested table opens with DESCR: owned by 721.
        EXPECT_EQ(+counted.first->owner, 721) << +c.subtype;
        EXPECT_STREQ(counted.last->keyword, c.last) << +c.subtype;
    }
}

TEST(IpParamTables, RowsReachTheirBlocks) {
    struct Case {
        const CliParamDesc* table;
        const char* keyword;
        uint16_t owner;
        uint16_t id;
    } const cases[] = {
        {CliIpLanParamTable, "omax-nei:", 4109, 45},  {CliIpLanParamTable, "mru:", 4109, 59},
        {CliIpDslParamTable, "LOWRES:", 148, 12},     {CliIpDslParamTable, "QOS:", 148, 25},
        {CliIpMiptParamTable, "REMIP2:", 159, 43},    {CliIpMiptBckParamTable, "BCKRES:", 148, 16},
        {CliIpMiptBckParamTable, "SDO:", 148, 24},    {CliIpPppParamTable, "LOWRES:", 146, 4},
        {CliIpPppParamTable, "SDI:", 146, 33},        {CliIpPppParamTable, "PASSWORD:", 146, 21},
        {CliIpVirtualParamTable, "P-IP:", 4109, 31},  {CliIpMipt2ParamTable, "LOCATION:", 235, 32},
        {CliIpMipt2ParamTable, "NUMPATHS:", 235, 35}, {CliIpMipt2ParamTable, "REMIPx:", 0, 5},
        {CliIpMipt2ParamTable, "x:", 0, 36},          {CliIpMiptAliasParamTable, "LOCIPADD:", 159, 20},
    };
    for (const Case& c : cases) {
        const CliParamDesc* row = Find(c.table, c.keyword);
        ASSERT_NE(row, nullptr) << c.keyword;
        EXPECT_EQ(+row->owner, c.owner) << c.keyword;
        EXPECT_EQ(+row->paramId, c.id) << c.keyword;
    }
    // MIPT-BCK offers UPNP before NAT, the others after it.
    EXPECT_LT(Position(CliIpMiptBckParamTable, "UPNP:"), Position(CliIpMiptBckParamTable, "NAT:"));
    EXPECT_GT(Position(CliIpMiptParamTable, "UPNP:"), Position(CliIpMiptParamTable, "NAT:"));
    // PPP has no VLAN-ID: row, and MIPT2 has no SPL-OVERHEAD: row.
    EXPECT_EQ(Find(CliIpPppParamTable, "VLAN-ID:"), nullptr);
    EXPECT_EQ(Find(CliIpMipt2ParamTable, "SPL-OVERHEAD:"), nullptr);
}

}  // namespace
