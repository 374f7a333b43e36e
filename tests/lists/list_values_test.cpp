/*
 * Tests number pattern matching, list references in 16-bit values and in texts, and the length
 * limits of resource parameter references. It also reads the replace-code and cause keyword tables
 * and checks their fixed-width formatting into a bound cTextStream.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/text/text_stream.h"
#include "lists/list_service.h"

namespace {

// Results are 1 for a match, 0 for none, and 2 when the number ends while the pattern still needs
// characters ("0212*" with "02"). "#" matches only the empty number, and letters compare ignoring
// case ("AB*" with "ab9"). In search mode the shown digit-only numbers give 1, but a letter or an
// empty number still gives 0.
TEST(ListValues, NumberPatternMatch) {
    struct Case {
        bool search;
        const char* pattern;
        const char* number;
        int result;
    } const cases[] = {
        {false, "0212*", "02123", 1}, {false, "0212*", "02", 2},   {false, "0212", "02123", 0},
        {false, "0212", "021", 2},    {false, "*123", "99123", 1}, {false, "*123", "23", 0},
        {false, "55_", "55A", 0},     {false, "55_", "5512", 1},   {false, "55_", "5", 2},
        {false, "#", "", 1},          {false, "#", "1", 0},        {false, "", "1", 0},
        {false, "0?^", "0a1", 1},     {false, "0?^", "0ab", 0},    {false, "AB*", "ab9", 1},
        {true, "*123", "7", 1},       {true, "_12", "77", 1},      {true, "_12", "7a", 0},
        {true, "_12", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListMatchNumberPattern(c.search, c.number, c.pattern), c.result) << c.pattern << " " << c.number;
}

TEST(ListValues, ReferencesInTextsAndFields) {
    // 0x8005 counts as a list reference; 0x80FB, 0xFFFF and 5 without the top bit do not.
    EXPECT_TRUE(ListIsListRef16(0x8005));
    EXPECT_FALSE(ListIsListRef16(0x80FB));
    EXPECT_FALSE(ListIsListRef16(0xFFFF));
    EXPECT_FALSE(ListIsListRef16(5));
    // A quoted number of up to two digits at the end of the text is returned as the id, while four
    // digits give 0.
    EXPECT_EQ(ListRefIdInText("0212'17'"), 17u);
    EXPECT_EQ(ListRefIdInText("0212'1734'"), 0u);
    EXPECT_EQ(ListRefIdInText("0212"), 0u);
    EXPECT_TRUE(ListRefInText("u12'Names'"));
    EXPECT_FALSE(ListRefInText("u12'Na mes'"));
    EXPECT_FALSE(ListRefInText(""));
    // 17 characters and the empty text both give 16, and a null text gives 17.
    EXPECT_EQ(ListSetResParamRef(0, 1, "abcdefghijklmnopq"), 16);
    EXPECT_EQ(ListSetResParamRef(0, 1, ""), 16);
    EXPECT_EQ(ListSetResParamRef(0, 1, nullptr), 17);
    char buffer[16];
    EXPECT_EQ(ListGetResParamRef(0, 1, true, buffer, sizeof buffer), 16);
}

TEST(ListValues, KeywordTablesAndCauseColumns) {
    uint8_t code = 0;
    EXPECT_EQ(ListParseReplaceCode("sgi", &code), 0);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(ListParseReplaceCode("XYZ", &code), 14);
    EXPECT_STREQ(ListReplaceCodeName(4), "RGI");
    EXPECT_STREQ(ListReplaceCodeName(5), "NA");
    EXPECT_EQ(ListParseCauseInterface("any", &code), 0);
    EXPECT_EQ(code, 255);
    EXPECT_EQ(ListParseCausePhase("*", &code), 0);
    EXPECT_EQ(code, 255);
    EXPECT_STREQ(ListCausePhaseName(7), "UNKNOWN");
    EXPECT_TRUE(ListIsValidCauseInterface(255));
    EXPECT_FALSE(ListIsValidCausePhase(2));

    // Each call writes one 12-column field, so the five fields join into the expected line. For
    // example, "81 (LPN)" is padded with four spaces, and a range with equal bounds prints once
    // ("09").
    char text[64];
    cTextStream out;
    out.Bind(text, sizeof text);
    ListFormatCauseOrigin(out, 0, 0x81);
    ListFormatCauseOrigin(out, 0, 0x05);
    ListFormatCauseOrigin(out, 2, 0);
    ListFormatCauseRange(out, 0x90, 0x91);
    ListFormatCauseRange(out, 0x9, 0x9);
    out.Finish();
    EXPECT_STREQ(text, "81 (LPN)    05          EXT         90:91       09          ");
}

}  // namespace
