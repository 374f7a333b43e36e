/*
 * Checks the party number records: parsing text with optional code letters for ton and npi ahead
 * of the digits, and printing it back. It also covers the code and state helpers, the keyword
 * parsers, the wider record that reads more code letters, and the 30-digit variants. Last comes
 * the value that holds either a number or a list id, checked against the list registry functions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/party_number.h"
#include "list_doubles.h"
#include "service_doubles.h"

namespace {

// A is only a short alias for kNumCodeAny in the case tables.
constexpr uint8_t A = kNumCodeAny;

// Text in, record out, text back for the 23-byte number.
TEST(PartyNumber, ParseAndText) {
    // Code letters may come in either order and print back as "ie". A failing row still expects
    // the ton of a letter already read: "in123" answers 14 with ton 16 and empty digits.
    struct Case {
        const char* text;
        bool allowEmpty;
        int rc;
        uint8_t ton;
        uint8_t npi;
        const char* digits;
        const char* back;
    } const cases[] = {
        {"ie390612345", false, 0, 16, 1, "390612345", "ie390612345"},
        {"ei390612345", false, 0, 16, 1, "390612345", "ie390612345"},
        {"IE390612345", false, 0, 16, 1, "390612345", "ie390612345"},
        {"390612345", false, 0, A, A, "390612345", "390612345"},
        {"#", false, 0, A, A, "#", "#"},
        {"*", false, 0, A, A, "*", "*"},
        {"C123", false, 0, A, A, "C123", "C123"},
        {"ic123", false, 0, 16, A, "c123", "ic123"},
        {"in123", false, 14, 16, A, "", nullptr},
        {"ix12", false, 0, 16, 0, "12", "ix12"},
        {"iq123", false, 14, 16, A, "", nullptr},
        {"i", false, 14, 16, A, "", nullptr},
        {"i", true, 0, 16, A, "", "i"},
        {"", false, 16, A, A, "", nullptr},
        {"i123456789012345678901", false, 16, 16, A, "", nullptr},
        {"12345678901234567890123", false, 16, A, A, "", nullptr},
        {"12345678901234567890", false, 0, A, A, "12345678901234567890", "12345678901234567890"},
    };
    for (const Case& c : cases) {
        cPartyNumber n;
        // Filling the record with 0x5A first shows that Parse itself sets ton, npi and digits,
        // even on the rows that fail.
        std::memset(&n, 0x5A, sizeof n);
        // With the maximum 20, 20 digits parse, while 21 after a letter or 23 bare answer 16. "i"
        // with no digits passes only when allowEmpty is true.
        ASSERT_EQ(n.Parse(c.text, c.allowEmpty, 20, nullptr), c.rc) << c.text;
        EXPECT_EQ(n.ton, c.ton) << c.text;
        EXPECT_EQ(n.npi, c.npi) << c.text;
        EXPECT_STREQ(n.digits, c.digits) << c.text;
        if (c.back != nullptr) {
            char text[23];
            EXPECT_STREQ(n.ToText(text), c.back);
        }
    }
}

TEST(PartyNumber, TooManyDigitsCodeDependsOnParser) {
    cPartyNumber n;
    const char* text = "i123456789012345678901";  // 21 digits
    EXPECT_EQ(n.Parse(text, false, 20, nullptr), 16);
    // ParseAlt answers 14 for the same 21-digit text but still 16 for the 23-digit bare one.
    EXPECT_EQ(n.ParseAlt(text, false, 20, nullptr), 14);
    EXPECT_EQ(n.ParseAlt("12345678901234567890123", false, 20, nullptr), 16);
    // A larger maximum only checks: nothing is copied, the position tells
    // where the digits start.
    uint32_t pos = 0;
    EXPECT_EQ(n.Parse("ie1234567890123456789012345", false, 48, &pos), 0);
    EXPECT_EQ(pos, 2u);
    EXPECT_STREQ(n.digits, "");
    EXPECT_EQ(n.ton, 16);
}

TEST(PartyNumber, CodesAndStates) {
    cPartyNumber n;
    n.InitAny();
    EXPECT_TRUE(n.IsAny());
    n.InitHash();
    EXPECT_TRUE(n.IsHash());
    n.InitStar();
    EXPECT_TRUE(n.IsStarExact());
    n.ton = 112;
    // CheckCodes answers 14 once ton holds 112, and ToText prints '.' for that ton, as KwTonLetter
    // does for 255.
    EXPECT_EQ(n.CheckCodes(), 14);
    std::strcpy(n.digits, "55");
    char text[23];
    EXPECT_STREQ(n.ToText(text), ".55");
    char small[3];
    // FormatBounded keeps to the capacity: 3 bytes hold ".5" and the terminator.
    EXPECT_STREQ(n.FormatBounded(small, sizeof small), ".5");
    EXPECT_STREQ(KwTonLetter(255), ".");
    EXPECT_STREQ(KwNpiLetter(9), "p");
    uint8_t code = 0;
    // KwParseTon accepts the spelling "Uknown" as it stands and gives code 0.
    EXPECT_EQ(KwParseTon("Uknown", &code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(KwParseScreening("ANY_VARIANT", &code), 0);
    EXPECT_EQ(code, 254);
    EXPECT_EQ(KwParseNpi("c", &code), 14);
    // Screening code 254 is valid only for the Any variant of the check.
    EXPECT_FALSE(KwIsValidScreening(254));
    EXPECT_TRUE(KwIsValidScreeningAny(254));
}

TEST(PartyNumber, StoredDigitsWithoutTerminatorStayInTheirField) {
    cPartyNumber n;
    n.InitAny();
    // Filling the whole digits field leaves no terminator, yet ToText stops at the field's end: 20
    // digits here and 30 for the long record.
    std::memset(n.digits, '7', sizeof n.digits);
    char text[23];
    EXPECT_EQ(std::strlen(n.ToText(text)), 20u);
    cLongPartyNumber l;
    l.InitAny();
    std::memset(l.digits, '7', sizeof l.digits);
    char longText[33];
    EXPECT_EQ(std::strlen(l.Format(longText)), 30u);
}

TEST(PartyNumberFull, ParseCheckAndText) {
    // check is the CheckCodes result after a successful parse. "iqj123" parses but CheckCodes
    // answers 14, and letters print in a fixed order, so "zaei42" gives "ieaz42". A 23-digit bare
    // text answers 14, where 25 digits answer 16.
    struct Case {
        const char* text;
        int rc;
        int check;
        const char* back;
    } const cases[] = {
        {"iq123", 0, 0, "iq123"},
        {"iqj123", 0, 14, nullptr},
        {"iaj123", 0, 0, "iaj123"},
        {"ieaz42", 0, 0, "ieaz42"},
        {"zaei42", 0, 0, "ieaz42"},
        {"ievz42", 14, 0, nullptr},
        {"iar", 14, 0, nullptr},
        {"yz1", 14, 0, nullptr},
        {"12345678901234567890123", 14, 0, nullptr},
        {"1234567890123456789012345", 16, 0, nullptr},
    };
    for (const Case& c : cases) {
        cPartyNumberFull n;
        ASSERT_EQ(n.ParseDigits20(c.text), c.rc) << c.text;
        if (c.rc != 0) continue;
        EXPECT_EQ(n.CheckCodes(), c.check) << c.text;
        if (c.back != nullptr) {
            char text[25];
            EXPECT_STREQ(n.ToText(text), c.back);
        }
    }
}

TEST(PartyNumberFull, CompareTreatsAnyCodesAsEqual) {
    cPartyNumberFull a;
    cPartyNumberFull b;
    cPartyNumberFull c;
    ASSERT_EQ(a.ParseDigits20("i123"), 0);
    ASSERT_EQ(b.ParseDigits20("123"), 0);
    ASSERT_EQ(c.ParseDigits20("s123"), 0);
    // The second argument decides whether the codes count. When it is false, the unset codes of
    // "123" equal the 'i' of "i123", while the 's' of "s123" still differs.
    EXPECT_EQ(a.Compare(b, false), 0);
    EXPECT_NE(a.Compare(b, true), 0);
    EXPECT_NE(a.Compare(c, false), 0);
    cPartyNumberFull d;
    ASSERT_EQ(d.ParseDigits20("iC5"), 0);
    cPartyNumberFull e;
    ASSERT_EQ(e.ParseDigits20("ic5"), 0);
    EXPECT_EQ(d.CompareRaw(e), 0);
}

TEST(LongPartyNumber, ThirtyDigits) {
    cLongPartyNumber n;
    std::string thirty(30, '9');
    ASSERT_EQ(n.Parse(("n" + thirty).c_str(), false, 30, nullptr), 0);
    // The 'n' letter sets ton to 32, and the long record takes all 30 digits.
    EXPECT_EQ(n.ton, 32);
    char text[33];
    EXPECT_EQ(std::string(n.Format(text)), "n" + thirty);
    EXPECT_EQ(n.Parse((thirty + "9").c_str(), false, 30, nullptr), 16);
    cLongPartyNumberFull f;
    // One digit too many answers 16 from cLongPartyNumber but 14 from cLongPartyNumberFull.
    EXPECT_EQ(f.Parse((thirty + "9").c_str(), false, 30, nullptr), 14);
    ASSERT_EQ(f.Parse("iqj1", false, 30, nullptr), 0);
    char fullText[35];
    // This parser accepts the 'j' letter but does not print it back.
    EXPECT_STREQ(f.ToText(fullText), "iq1");
}

class NumberOrListTest : public ::testing::Test {
protected:
    // Each test starts with reset services and two lists: 4 "Nums" with item type 3, and 5 "Hosts"
    // with item type 8.
    void SetUp() override {
        ResetServices();
        ListDoubleReset(true);
        ListDoubleDefine(4, "Nums", 3);
        ListDoubleDefine(5, "Hosts", 8);
    }
};

TEST_F(NumberOrListTest, ParseFormatValidate) {
    // A quoted name becomes a list and prints in its stored case. "'hosts'" parses, but both
    // validations answer 23. ValidateStrict alone refuses "123*" and "#" with 15, and "12*3" and
    // "C12" parse but fail both validations with 14.
    struct Case {
        const char* text;
        int parse;
        const char* back;
        int validate;
        int strict;
    } const cases[] = {
        {"'nums'", 0, "'Nums'", 0, 0},
        {"'hosts'", 0, "'Hosts'", 23, 23},
        {"'none'", 31, nullptr, 0, 0},
        {"ie123", 0, "ie123", 0, 0},
        {"123*", 0, "123*", 0, 15},
        {"*", 0, "*", 0, 0},
        {"#", 0, "#", 0, 15},
        {"12*3", 0, "12*3", 14, 14},
        {"C12", 0, "C12", 14, 14},
        {"i", 14, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        cNumberOrList v;
        // Clear gives each row a fresh value; a failed parse would otherwise leave the previous
        // list byte in place.
        v.Clear();
        ASSERT_EQ(v.Parse(c.text), c.parse) << c.text;
        if (c.parse != 0) continue;
        char text[25];
        EXPECT_STREQ(v.Format(text, sizeof text), c.back);
        EXPECT_EQ(v.Validate(), c.validate) << c.text;
        EXPECT_EQ(v.ValidateStrict(), c.strict) << c.text;
    }
}

TEST_F(NumberOrListTest, StatesAndListBytes) {
    cNumberOrList v;
    v.InitAny();
    EXPECT_TRUE(v.IsAny());
    // ValidateStrict refuses the any value with 15.
    EXPECT_EQ(v.ValidateStrict(), 15);
    v.SetList(251);
    // List id 251 is out of range and answers 14, while id 9 is in range but undefined and answers
    // 12.
    EXPECT_EQ(v.Validate(), 14);
    v.SetList(9);
    EXPECT_EQ(v.Validate(), 12);
    // a failed number parse leaves the list byte alone
    v.SetList(4);
    EXPECT_EQ(v.Parse("in1"), 14);
    EXPECT_EQ(v.list, 4);

    cNumberOrListFull f;
    f.SetList(4);
    EXPECT_TRUE(f.IsList());
    // SetList on the full record also sets the number digits to "#".
    EXPECT_EQ(std::strcmp(f.number.digits, "#"), 0);
    char text[26];
    EXPECT_STREQ(f.Format(text, sizeof text), "'Nums'");
    // Parsing a number afterwards replaces the list, so Format prints the number.
    ASSERT_EQ(f.Parse("iaj5"), 0);
    EXPECT_EQ(f.Validate(), 0);
    EXPECT_STREQ(f.Format(text, sizeof text), "iaj5");
}

}  // namespace
