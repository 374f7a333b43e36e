// Every resource type of the program's own type table that C RES: deletes and
// A RES: adds has a row in readd.tsv, and the rows name only such types: the
// hardware types come and go with their devices.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "confdb/resources/resource_types.h"
#include "e2e/readd/readd_table.h"

namespace {

TEST(ReAddCoverage, EveryAddableTypeHasARow)
{
    std::map<uint16_t, std::string> rowOf;
    for (const ReAddRow& row : ReAddRowsLoaded(ZVK_READD_TABLE)) {
        ASSERT_FALSE(row.displays.empty()) << "readd.tsv line " << row.line << " is not a row";
        uint16_t type = 0;
        int32_t number = 0;
        EXPECT_EQ(ResParseName(row.resource.c_str(), &type, &number, false), 0)
            << "readd.tsv line " << row.line << ": " << row.resource;
        EXPECT_FALSE(ResIsHardwareType(type)) << row.resource << " comes with its device";
        EXPECT_EQ(ResHasNoSubtype(type), row.subtype.empty()) << row.resource << ": SUBTYPE: " << row.subtype;
        rowOf.emplace(type, row.resource);
    }
    for (const CResTypeRow& t : ResTypeTable()) {
        if (ResIsHardwareType(t.type))
            continue;
        EXPECT_TRUE(rowOf.count(t.type)) << t.name << " (" << t.type << ") has no row in readd.tsv";
    }
}

}  // namespace
