/*
 * Exercises the generic keyword tables and code tables, then the per-field parsers, namers and
 * validity checks in keyword_sets.h. A keyword row holds a key with a letter, a short name and a
 * long name. A code row holds a byte code with a name and a description. Lookups by key return the
 * first matching row, and lookups by name ignore case and match any of a row's names. A miss falls
 * back to a default text or an error code.
 */
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// Rows 0 and 2 share key 5, and rows 0 and 3 share the letter "A", so first-match order is checked
// for both kinds of lookup. Row 1 leaves its letter and long name null.
constexpr cKeywordRow kRows[] = {
    {5, "A", "ALPHA", "Alpha-long"},
    {-1, nullptr, "NEG", nullptr},
    {5, "B", "BETA", "Beta"},  // same key: the first row wins
    {7, "A", "GAMMA", "Gamma"},
};
constexpr uint32_t kRowCount = static_cast<uint32_t>(std::size(kRows));

// Code 255 is listed first so that key -1, whose low byte is 0xFF, finds it. Row 1 has no
// description.
constexpr cCodeTableRow kCodes[] = {{255, "ALL", "Every one"}, {1, "ONE", nullptr}, {2, "TWO", "Second"}};
constexpr uint32_t kCodeCount = static_cast<uint32_t>(std::size(kCodes));

TEST(KeywordTable, KeyAndNameLookups)
{
    EXPECT_EQ(KwRowByKey(5, kRows, kRowCount), &kRows[0]);
    EXPECT_EQ(KwRowByKey(6, kRows, kRowCount), nullptr);
    // A null table finds nothing.
    EXPECT_EQ(KwRowByKey(5, nullptr, kRowCount), nullptr);
    // "a" matches the letter of both row 0 and row 3, and the earlier row is returned.
    EXPECT_EQ(KwRowByName("a", kRows, kRowCount), &kRows[0]);
    EXPECT_EQ(KwRowByName("gamma", kRows, kRowCount), &kRows[3]);
    EXPECT_EQ(KwRowByName("alpha-LONG", kRows, kRowCount), &kRows[0]);
    // An empty name matches no row, not even the null fields of row 1.
    EXPECT_EQ(KwRowByName("", kRows, kRowCount), nullptr);
    EXPECT_STREQ(KwShortName(7, kRows, kRowCount), "GAMMA");
    // Each kind of name has its own default on a miss: "Unk" for short names, "?" for letters and
    // "Unknown" for long names.
    EXPECT_STREQ(KwShortName(8, kRows, kRowCount), "Unk");
    EXPECT_STREQ(KwLetter(8, kRows, kRowCount), "?");
    EXPECT_STREQ(KwLongName(8, kRows, kRowCount), "Unknown");
    EXPECT_STREQ(KwLongName(-1, kRows, kRowCount), "Unknown");  // a null field gives the default
    int32_t key = 0;
    // KwParse returns 0 on a match and writes that row's key.
    EXPECT_EQ(KwParse("neg", &key, kRows, kRowCount), 0);
    EXPECT_EQ(key, -1);
    // An unknown word gives 14, the same code the keyword-set parsers below return.
    EXPECT_EQ(KwParse("DELTA", &key, kRows, kRowCount), 14);
}

TEST(KeywordTable, CodeLookupsCompareTheLowByte)
{
    EXPECT_EQ(TxtCodeRowByCode(-1, kCodes, kCodeCount), &kCodes[0]);
    // Only the low byte is compared, so 0x102 finds code 2.
    EXPECT_EQ(TxtCodeRowByCode(0x102, kCodes, kCodeCount), &kCodes[2]);
    // Misses give "NA" for the short name and "UNKNOWN" for the description. So does a row whose
    // description is null, like code 1.
    EXPECT_STREQ(TxtCodeShortName(3, kCodes, kCodeCount), "NA");
    EXPECT_STREQ(TxtCodeDescription(3, kCodes, kCodeCount), "UNKNOWN");
    EXPECT_STREQ(TxtCodeDescription(1, kCodes, kCodeCount), "UNKNOWN");
    uint8_t code = 0;
    // The description of row 0 matches regardless of case. Unlike KwParse, this lookup returns 1
    // on a match and 0 on a miss.
    EXPECT_EQ(TxtCodeFromName("every ONE", &code, kCodes, kCodeCount), 1);
    EXPECT_EQ(code, 255);
    EXPECT_EQ(TxtCodeFromName("three", &code, kCodes, kCodeCount), 0);
}

TEST(KeywordSets, ParsersAcceptTheirForms)
{
    struct Case {
        int (*parse)(const char*, int32_t*);
        const char* text;
        int rc;
        int32_t value;
    };
    // "INS" is refused, so a match must be a whole name, not an abbreviation. Zone "dmz" maps to
    // 8.
    const Case cases[] = {
        {KwParseZone, "i", 0, 1},          {KwParseZone, "In", 0, 1},        {KwParseZone, "inside", 0, 1},
        {KwParseZone, "INS", 14, 0},       {KwParseZone, "dmz", 0, 8},       {KwParseDteDce, "dce", 0, 1},
        {KwParseBsvcPvc, "PVC", 0, 1},     {KwParseDcdMode, "data", 0, 2},   {KwParseLinIncUs, "inc", 0, 1},
        {KwParseLinIncUs, "Unattended-Sites", 0, 2},                         {KwParseYesNo, "y", 0, 0},
        {KwParseYesNo, "no", 0, 1},        {KwParseYesNo, "maybe", 14, 0},
    };
    for (const Case& c : cases) {
        int32_t v = 0;
        EXPECT_EQ(c.parse(c.text, &v), c.rc) << c.text;
        // On failure, v must still be 0, its starting value.
        EXPECT_EQ(v, c.value) << c.text;
    }

    struct ByteCase {
        int (*parse)(const char*, uint8_t*);
        const char* text;
        int rc;
        uint8_t value;
    };
    // NoYes maps "y" to 1, while YesNo maps it to 0, because the two sets number the same words in
    // opposite order. DisableEnableSys also accepts "YES" as 1. Weekday accepts "su" as the bit
    // value 64 but refuses "Sunday".
    const ByteCase byteCases[] = {
        {KwParseNoYes, "y", 0, 1},          {KwParseNoYesSys, "sys", 0, 255},   {KwParseNoYesSys, "", 14, 0},
        {KwParseNoYesSys, "NO", 0, 0},      {KwParseDisableEnableSys, "enable", 0, 1},
        {KwParseDisableEnableSys, "YES", 0, 1},                                 {KwParseDisableEnableSysW, "sys", 0, 255},
        {KwParseWeekday, "Sunday", 14, 0},  {KwParseWeekday, "su", 0, 64},      {KwParseRouteOrigin, "ospf", 0, 3},
        {KwParseCompression, "lzo1b", 0, 4}, {KwParseDownUp, "down", 0, 1},     {KwParsePriority, "h", 0, 2},
        {KwParseRrWq, "wq", 0, 1},          {KwParseValuePulse, "pulse", 0, 1},
    };
    for (const ByteCase& c : byteCases) {
        uint8_t v = 0;
        EXPECT_EQ(c.parse(c.text, &v), c.rc) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(KeywordSets, NamesAndValidity)
{
    struct Case {
        const char* (*name)(int32_t);
        int32_t value;
        const char* text;
    };
    // RouteOrigin 0 prints "NA" even though KwIsValidRouteOrigin(0) holds. Weekday 16 is FR,
    // another single-bit code.
    const Case cases[] = {
        {KwLinIncUsShortName, 5, "Unk"},      {KwLinIncUsLongName, 5, "Unknown"}, {KwLinIncUsLongName, 2, "Unattended-Sites"},
        {KwRouteOriginName, 0, "NA"},         {KwRouteOriginName, 3, "OSPF"},     {KwRrWqName, 3, "UNKNOWN"},
        {KwDisableEnableSysName, 1, "ENABLE"}, {KwDisableEnableSysName, 255, "SYS"}, {KwNoYesSysName, 255, "SYS"},
        {KwNoYesSysName, 1, "YES"},           {KwZoneName, 2, "OUTSIDE"},         {KwDteDceName, 0, "DTE"},
        {KwDownUpName, 1, "DOWN"},            {KwPriorityName, 1, "NORMAL"},      {KwWeekdayName, 16, "FR"},
        {KwYesNoName, 0, "YES"},              {KwCompressionName, 3, "LZO1X"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.name(c.value), c.text) << c.text;

    EXPECT_TRUE(KwIsValidRouteOrigin(0));
    EXPECT_FALSE(KwIsValidRouteOrigin(5));
    EXPECT_TRUE(KwIsValidZone(8));
    // Zone codes have gaps: 8 is valid but 3 is not.
    EXPECT_FALSE(KwIsValidZone(3));
    EXPECT_TRUE(KwIsValidNoYesSys(255));
    EXPECT_FALSE(KwIsValidNoYesSys(2));
    // DownUp codes start at 1, with DOWN as 1, so 0 is invalid.
    EXPECT_FALSE(KwIsValidDownUp(0));
    EXPECT_TRUE(KwIsValid0To5(2));  // no row, still valid
}

}  // namespace
