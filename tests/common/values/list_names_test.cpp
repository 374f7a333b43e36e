/*
 * Checks the list-name services against a store that holds two defined lists. It covers the shape
 * check for quoted names, the lookup from a quoted name to an id, formatting an id as text,
 * appending a name to a text stream, and the item-type lookup.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/text/text_stream.h"
#include "lists/list_names.h"

namespace {

class ListNamesTest : public ::testing::Test {
protected:
    // Each test starts from a present table holding only ids 7 and 9, with item types 3 and 8.
    void SetUp() override {
        ListStandInReset(true);
        ListStandInDefine(7, "Numbers_1", 3);
        ListStandInDefine(9, "Hosts-A", 8);
    }
};

TEST_F(ListNamesTest, QuotedNameShape) {
    struct Case {
        const char* text;
        bool quoted;
    } const cases[] = {
        {"'a'", true},         {"'Numbers_1'", true}, {"'Hosts-A'", true},
        {"''", false},         {"'a b'", false},      {"a'", false},
        {"'abc", false},       {"'abcdefghijklmnop'", true},
        {"'abcdefghijklmnopq'", false},
    };
    // A quoted name needs a non-empty inner part of at most 16 characters with no space: the
    // 16-letter row passes and the 17-letter row fails.
    for (const Case& c : cases) EXPECT_EQ(ListIsQuotedName(c.text), c.quoted) << c.text;
    EXPECT_FALSE(ListIsQuotedName(nullptr));
    EXPECT_TRUE(ListIsQuotedIdentifier("'ab_1'", 6));
    // With the explicit length 6 the identifier check refuses '-', although ListIsQuotedName
    // accepts "'Hosts-A'".
    EXPECT_FALSE(ListIsQuotedIdentifier("'ab-1'", 6));
}

TEST_F(ListNamesTest, IdFromQuotedName) {
    uint8_t id = 0;
    // Case is ignored: "'numbers_1'" finds "Numbers_1" at id 7.
    EXPECT_EQ(ListIdFromQuotedName("'numbers_1'", &id), 0);
    EXPECT_EQ(id, 7);
    id = 0;
    EXPECT_EQ(ListIdFromQuotedName("'Other'", &id), 31);
    // A failed lookup leaves the output id at its old value.
    EXPECT_EQ(id, 0);
    EXPECT_EQ(ListIdFromQuotedName("Other", &id), 14);
    // An overlong name answers 16 rather than the shape code 14.
    EXPECT_EQ(ListIdFromQuotedName("'abcdefghijklmnopq'", &id), 16);
    ListStandInReset(false);
    EXPECT_EQ(ListIdFromQuotedName("'numbers_1'", &id), 10);
}

TEST_F(ListNamesTest, FormatNameAndItemType) {
    char buffer[kListNameTextSize];
    struct Case {
        uint32_t id;
        bool quoted;
        const char* text;
    } const cases[] = {
        {0, true, "#"},   {255, true, "*"},        {254, false, "SYS"},
        {7, true, "'Numbers_1'"}, {7, false, "Numbers_1"}, {12, true, "'[12]'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListFormatName(c.id, buffer, c.quoted), std::strlen(c.text));
        EXPECT_STREQ(buffer, c.text);
    }
    char text[32];
    cTextStream out;
    out.Bind(text, sizeof text);
    EXPECT_EQ(ListAppendName(9, out), 0);
    // The failed append still writes the id in brackets, so the shared stream ends as
    // "Hosts-A[3]".
    EXPECT_NE(ListAppendName(3, out), 0);
    out.Finish();
    EXPECT_STREQ(text, "Hosts-A[3]");

    uint8_t type = 0;
    EXPECT_EQ(ListGetItemType(9, &type), 0);
    EXPECT_EQ(type, 8);
    EXPECT_EQ(ListGetItemType(3, &type), 12);
    EXPECT_EQ(ListGetItemType(251, &type), 12);
}

}  // namespace
