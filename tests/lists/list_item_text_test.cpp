/*
 * Checks how item texts become stored values and how they are written back. FromText parses a text
 * of an item type into a cListItemRow, and ToText writes that row back in its canonical form,
 * either in padded columns or comma-separated. StoredSize gives how many bytes of the value are
 * kept, and ListItemCheckText returns a code for a text without keeping anything. Rule texts name
 * lists, so the fixture creates those lists before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "list_store_fixture.h"

namespace {

class ListItemTextTest : public ListStoreTest {
protected:
    // Created in this order, MyList gets id 1 and B gets id 2, the ids the rule tests below look
    // for in compiled rules.
    void SetUp() override {
        ListStoreTest::SetUp();
        ASSERT_EQ(ListCreate(kListItemIN, "MyList", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemIN, "B", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemRU, "Rules", nullptr, 1), 0);
        ASSERT_EQ(ListCreate(kListItemMR, "Master", nullptr, 1), 0);
    }

    // A refused parse or a failed write becomes a "refused" or "code" string carrying its number,
    // so a mismatch prints what went wrong.
    static std::string Written(uint32_t type, const char* text, bool commaForm = false) {
        cListItemRow row;
        int code = 0;
        if (!row.FromText(type, text, &code)) return "refused " + std::to_string(code);
        char buffer[400];
        const int rc = row.ToText(type, buffer, sizeof buffer, commaForm, false, false);
        return rc == 0 ? std::string(buffer) : "code " + std::to_string(rc);
    }
};

TEST_F(ListItemTextTest, TextsWrittenBack) {
    // In column form the second field starts at column 25, so the four digits of 8080 are followed
    // by 21 spaces.
    const std::string pad = std::string(25 - 4, ' ');
    struct Case {
        uint32_t type;
        const char* text;
        bool commaForm;
        std::string written;
    } const cases[] = {
        {kListItemIP, "10.0.0.1", false, "010.000.000.001"},
        {kListItemIR, "10.0.0.1:10.0.0.9", false, "010.000.000.001:010.000.000.009"},
        {kListItemIN, "c12", false, "C12"},
        {kListItemIN, "ie12c", false, "ie12C"},
        {kListItemICAUSE, "80,90:91", false, "80 (U)      90:91       CREQ"},
        {kListItemICAUSE, "7F,1", false, "7F          01          CREQ"},
        {kListItemICAUSE, "EXT,91,ANY", false, "EXT         91          ANY"},
        {kListItemICAUSE, "lpn,5,alert", false, "81 (LPN)    05          ALERT"},
        {kListItemMAC, "00:1a:2b:3c:4d:5e", false, "00-1A-2B-3C-4D-5E"},
        {kListItemTUP, "100:200", false, "100:200"},
        {kListItemTUP, "80", false, "http(80)"},
        {kListItemTUPR, "8080,*", false, "8080" + pad + "*"},
        {kListItemTUPR, "8080,80", true, "8080,http(80)"},
        {kListItemINP, "i1234,5*", true, "i1234,5*"},
        {kListItemINN, "n555", false, "0555"},
        {kListItemINN, "#", false, "#"},
        {kListItemTXT, "Hello world", false, "Hello world"},
        {kListItemXN, "12*", false, "12*"},
        {kListItemCR, "ip-1", false, "Ip-1"},
        {kListItemRU, "'u0'NUM.S3''.MyList", false, "'u0'NUM.S3''.MyList"},
        {kListItemRU, "NOT.mylist.AND.NORM.B", false, "NOT.MyList.AND.NORM.B"},
        {kListItemMR, "Rules.OR.B", false, "Rules.OR.B"},
        {kListItemOPC, "(local),*,sip", false, "(Local)" + std::string(26, ' ') + "*" + std::string(32, ' ') + "SIP"},
        {kListItemOPC, "dev1,*,*", false, "dev1" + std::string(29, ' ') + "*" + std::string(32, ' ') + "*"},
    };
    // IP parts are written with three digits each, a cause without a third field gets CREQ, a rule
    // takes the case of the stored list name, and OPC columns are 33 wide: (Local) plus 26 spaces,
    // dev1 plus 29.
    for (const Case& c : cases) EXPECT_EQ(Written(c.type, c.text, c.commaForm), c.written) << c.text;
}

TEST_F(ListItemTextTest, CheckCodes) {
    // Over-long texts give 36 for each type tried: 129 characters for TXT, 31 digits for IN, 21
    // characters for IS and 16 for XN; an INN number gives 356 at 13 digits after n and is
    // accepted at 12.
    const std::string tooLongText(129, 't');
    struct Case {
        uint32_t type;
        const char* text;
        int rc;
    } const cases[] = {
        {kListItemRU, "", 37},           {kListItemRU, ".B", 37},         {kListItemRU, "'x'", 37},
        {kListItemRU, "'u0'.", 37},      {kListItemRU, "''.B", 14},       {kListItemRU, "'u0z'.B", 14},
        {kListItemRU, "'0u'.B", 14},     {kListItemRU, "'0x'.B", 0},      {kListItemRU, "'NUM.X1'.B", 14},
        {kListItemRU, "B+C", 37},        {kListItemRU, "NOT.NORM.B", 37}, {kListItemRU, "B.AND", 37},
        {kListItemRU, "Rules", 37},      {kListItemRU, "Master", 37},     {kListItemMR, "Master", 37},
        {kListItemRU, "Unknown", 37},    {kListItemIN, "", 36},           {kListItemIN, "ie", 37},
        {kListItemIN, "1a2", 37},        {kListItemIN, "1234567890123456789012345678901", 36},
        {kListItemIS, "ab*c", 37},       {kListItemIS, "abc", 0},         {kListItemIS, "123456789012345678901", 36},
        {kListItemXN, "1a", 37},         {kListItemXN, "1234567890123456", 36},
        {kListItemIP, "10.0.0.256", 37}, {kListItemIR, "10.0.0.2:10.0.0.1", 37},
        {kListItemIR, "10.0.0.1", 37},   {kListItemTXT, "", 36},          {kListItemTXT, "a\x01", 37},
        {kListItemTXT, tooLongText.c_str(), 36},
        {kListItemMAC, "00-11", 37},     {kListItemICAUSE, "80,91:90", 37}, {kListItemICAUSE, "123456789012,1", 37},
        {kListItemICAUSE, "INTL,1", 0},  {kListItemICAUSE, "80", 37},     {kListItemICAUSE, "80,1,LATER", 37},
        {kListItemOPC, "", 36},          {kListItemOPC, "dev,anonymous,*", 106}, {kListItemOPC, "dev,*", 104},
        {kListItemOPC, "d v,*,*", 37},   {kListItemOPC, "(local),nobody,*", 109},
        {kListItemOPC, "dev,*,PHONE", 37}, {kListItemOPC, "dev,*,TEL", 14},
        {kListItemINN, "n1234567890123", 356}, {kListItemINN, "n123456789012", 0},
        {kListItemINN, "c12", 37},       {kListItemINP, "<null>,1", 37},  {kListItemINP, "12", 37},
        {kListItemINP, "#,1", 37},       {kListItemINP, "i1,5", 0},       {kListItemTUPR, "0,*", 37},
        {kListItemTUPR, "", 37},         {kListItemTUPR, "80,0", 37},     {kListItemCR, "Ip-9", 51},
        {kListItemEC, "", 36},           {kListItemEC, "toolongname", 36}, {kListItemEC, "a b", 37},
        {10, "x", 23},
    };
    // Type 10 is none of the item types used here and answers 23, as ToText does further down.
    for (const Case& c : cases) EXPECT_EQ(ListItemCheckText(c.text, c.type), c.rc) << c.type << " " << c.text;
}

TEST_F(ListItemTextTest, RuleSizeLimitAndListUse) {
    std::string expression = "B";
    for (int i = 0; i < 20; ++i) expression += ".OR.B";  // 41 compiled bytes
    cListItemRow row;
    int code = 0;
    ASSERT_TRUE(row.FromText(kListItemRU, expression.c_str(), &code));
    // The last compiled byte is B's id 2 and value[41] is a zero end byte, so StoredSize counts
    // 42; ListRuleUsesList finds id 2 but not MyList's id 1.
    EXPECT_EQ(row.value[40], 2);
    EXPECT_EQ(row.value[41], 0);
    EXPECT_EQ(row.StoredSize(kListItemRU), 42u);
    EXPECT_TRUE(ListRuleUsesList(row.value, 2));
    EXPECT_FALSE(ListRuleUsesList(row.value, 1));
    // Adding NOT in front of the 41-byte rule makes FromText fail with 36, the same code the
    // 38-character macro gets below.
    EXPECT_FALSE(row.FromText(kListItemRU, ("NOT." + expression).c_str(), &code));
    EXPECT_EQ(code, 36);
    const std::string longMacro = "'" + std::string(38, '1') + "'.B";
    EXPECT_EQ(ListItemCheckText(longMacro.c_str(), kListItemRU), 36);

    // The macro is skipped when a rule's operands are looked for.
    ASSERT_TRUE(row.FromText(kListItemRU, "'1'.MyList", &code));
    // The macro's character '1' is not taken as a list id, while MyList, the list the rule names,
    // is found as id 1.
    EXPECT_FALSE(ListRuleUsesList(row.value, '1'));
    EXPECT_TRUE(ListRuleUsesList(row.value, 1));
}

TEST_F(ListItemTextTest, ValuesAndSizes) {
    cListItemRow a, b;
    ASSERT_TRUE(a.FromText(kListItemICAUSE, "80,90:91", nullptr));
    ASSERT_TRUE(b.FromText(kListItemICAUSE, "80,90:91,CREQ", nullptr));
    // A cause with no third field stores exactly what one ending in CREQ stores, byte for byte
    // over the whole row.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // The single code 91 is stored as both ends of its range.
    const uint8_t cause[5] = {2, 0, 0x91, 0x91, 255};
    ASSERT_TRUE(a.FromText(kListItemICAUSE, "EXT,91,ANY", nullptr));
    EXPECT_EQ(std::memcmp(a.value, cause, sizeof cause), 0);

    ASSERT_TRUE(a.FromText(kListItemIN, "c12", nullptr));
    EXPECT_EQ(a.value[0], 255);
    EXPECT_EQ(a.value[1], 255);
    EXPECT_STREQ(reinterpret_cast<const char*>(a.value + 2), "C12");
    // Two bytes of 255, then C12 and its terminator, give 2 + 3 + 1 = 6 stored bytes.
    EXPECT_EQ(a.StoredSize(kListItemIN), 6u);

    ASSERT_TRUE(a.FromText(kListItemINN, "u0555", nullptr));
    EXPECT_EQ(a.value[0], 16);
    EXPECT_EQ(a.value[1], 255);
    // The digits are rewritten: u0555 is stored as 390555 after the two leading bytes.
    EXPECT_STREQ(reinterpret_cast<const char*>(a.value + 2), "390555");

    const struct {
        uint32_t type;
        const char* text;
        uint32_t size;
    } sizes[] = {
        {kListItemIP, "1.2.3.4", 5},   {kListItemIR, "1.2.3.4:1.2.3.5", 9}, {kListItemIPT, "6", 2},
        {kListItemTXT, "t", 130},      {kListItemXU, "abc", 4},             {kListItemINP, "1,2", 57},
        {kListItemOPC, "d,u,*", 68},   {kListItemICAUSE, "1,2", 6},         {kListItemIN2T, "1,", 163},
        {kListItemCR, "Ip-1", 5},      {kListItemTUPR, "1,2", 5},           {kListItemMAC, "00-01-02-03-04-05", 7},
    };
    for (const auto& s : sizes) {
        ASSERT_TRUE(a.FromText(s.type, s.text, nullptr)) << s.text;
        EXPECT_EQ(a.StoredSize(s.type), s.size) << s.text;
    }
    // An unknown type has a stored size of zero.
    EXPECT_EQ(a.StoredSize(10), 0u);

    char small[17];
    ASSERT_TRUE(a.FromText(kListItemMAC, "00-01-02-03-04-05", nullptr));
    // The MAC text has 17 characters and the IP text 15 in its three-digit form, so a buffer of
    // exactly that many bytes, or a null buffer, gets a nonzero answer instead of 0.
    EXPECT_EQ(a.ToText(kListItemMAC, small, sizeof small, false, false, false), 17);
    ASSERT_TRUE(a.FromText(kListItemIP, "1.2.3.4", nullptr));
    EXPECT_EQ(a.ToText(kListItemIP, small, 15, false, false, false), 16);
    EXPECT_EQ(a.ToText(kListItemIP, nullptr, 16, false, false, false), 17);
    EXPECT_EQ(a.ToText(10, small, sizeof small, false, false, false), 23);
}

}  // namespace
