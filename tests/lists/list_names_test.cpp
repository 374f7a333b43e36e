/*
 * Checks how list names are parsed and printed: the shape of quoted names, id lookup from quoted
 * names, plain names or decimal ids, and the text form of ids, including special ones, in a buffer
 * or a text stream. Each test starts from ListTestCreateStore with two lists defined: 7
 * (Numbers_1, item type 3) and 9 (Hosts-A, item type 8). TearDown destroys the table manager.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/text/text_stream.h"
#include "lists/list_test_support.h"

namespace {

class ListNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ListTestCreateStore();
        ListTestDefine(7, "Numbers_1", 3);
        ListTestDefine(9, "Hosts-A", 8);
    }
    void TearDown() override { TabManagerDestroy(); }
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
    // A name needs quotes at both ends and 1 to 16 characters between them, with no space; the
    // 17-letter name is rejected.
    for (const Case& c : cases) EXPECT_EQ(ListIsQuotedName(c.text), c.quoted) << c.text;
    EXPECT_FALSE(ListIsQuotedName(nullptr));
    EXPECT_TRUE(ListIsQuotedIdentifier("'ab_1'", 6));
    // ListIsQuotedIdentifier is stricter than ListIsQuotedName: '-' passes in a quoted name but
    // not in an identifier.
    EXPECT_FALSE(ListIsQuotedIdentifier("'ab-1'", 6));
}

TEST_F(ListNamesTest, IdFromQuotedName) {
    uint8_t id = 0;
    // The lookup ignores case, and on a miss (31) id is left as it was.
    EXPECT_EQ(ListIdFromQuotedName("'numbers_1'", &id), 0);
    EXPECT_EQ(id, 7);
    id = 0;
    EXPECT_EQ(ListIdFromQuotedName("'Other'", &id), 31);
    EXPECT_EQ(id, 0);
    // Unquoted text gives 14 and an overlong name 16; once the list table is deleted, even a known
    // name gives 10.
    EXPECT_EQ(ListIdFromQuotedName("Other", &id), 14);
    EXPECT_EQ(ListIdFromQuotedName("'abcdefghijklmnopq'", &id), 16);
    ASSERT_TRUE(TabDelete(kListTableId));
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
        {7, true, "'Numbers_1'"}, {7, false, "Numbers_1"}, {12, true, "''"}, {12, false, ""},
        {252, true, "'[252]'"},   {253, false, "[253]"},
    };
    // Ids 0, 255 and 254 print as fixed marks, the undefined id 12 as an empty name, and 252 and
    // 253 as the number in brackets. Quoting wraps names and bracket forms but not "#" or "*", and
    // the return value is the text length.
    for (const Case& c : cases) {
        EXPECT_EQ(ListFormatName(c.id, buffer, c.quoted), std::strlen(c.text));
        EXPECT_STREQ(buffer, c.text);
    }
    char text[32];
    cTextStream out;
    out.Bind(text, sizeof text);
    EXPECT_EQ(ListAppendName(9, out), 0);
    EXPECT_EQ(ListAppendName(3, out), 0);  // a free slot has an empty name
    // Id 300 gives 12 yet still appends "[300]", as the final text shows.
    EXPECT_EQ(ListAppendName(300, out), 12);
    out.Finish();
    EXPECT_STREQ(text, "Hosts-A[300]");

    uint8_t type = 0;
    // Only a defined id yields its type; the free id 3 and id 251 both give 12.
    EXPECT_EQ(ListGetItemType(9, &type), 0);
    EXPECT_EQ(type, 8);
    EXPECT_EQ(ListGetItemType(3, &type), 12);
    EXPECT_EQ(ListGetItemType(251, &type), 12);
}

TEST_F(ListNamesTest, IdByNameWithDigits) {
    struct Case {
        const char* text;
        int digits;
        int rc;
        uint8_t id;
    } const cases[] = {
        {"7", 1, 0, 7},   {"9", 1, 0, 9},     {"17", 1, 31, 0},  {"300", 1, 27, 0}, {"0", 1, 27, 0},
        {"17", 0, 31, 0}, {"hosts-a", 0, 0, 9}, {"Other", 1, 31, 0},
    };
    // With digits set, "7" and "9" find their lists, "17" gives 31 because no list 17 exists yet,
    // and "300" and "0" give 27. With digits 0 the text is taken as a name and matched without
    // case.
    for (const Case& c : cases) {
        uint8_t id = 0;
        EXPECT_EQ(ListIdByName(c.text, &id, c.digits), c.rc) << c.text;
        EXPECT_EQ(id, c.id) << c.text;
    }
    // Once list 17 is defined, the numeric lookup finds it.
    ListTestDefine(17, "Seventeen", 20);
    uint8_t id = 0;
    EXPECT_EQ(ListIdByName("17", &id, 1), 0);
    EXPECT_EQ(id, 17);
    // A null text gives 27, the same code as "0" and "300", and a null output gives 17.
    EXPECT_EQ(ListIdByName(nullptr, &id, 1), 27);
    EXPECT_EQ(ListIdByName("x", nullptr, 1), 17);
}

}  // namespace
