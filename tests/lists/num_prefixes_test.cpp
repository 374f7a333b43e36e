/*
 * Tests the number form conversions with national prefix "0", international prefix "00" and
 * country code "39", plus their argument checks, the stored default prefixes applied to party
 * numbers, and the clean-up of dialled text. Convert wraps each With function. It fills a
 * cNumConversion with a 21-byte output limit and returns the code, the type of number, the digits
 * and the truncation flag.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/party_number.h"
#include "lists/list_service.h"

namespace {

enum class Form { Dial, FullIntlDial, National, Intl, Plus };

// The outcome of one conversion, compared field by field with the case table.
struct Result {
    int rc;
    uint8_t ton;
    std::string digits;
    bool truncated;
};

// nat, intl and country default to the prefixes the case table is traced with.
Result Convert(Form form, uint8_t ton, const char* digits, const char* nat = "0", const char* intl = "00",
               const char* country = "39") {
    char out[32] = {};
    uint32_t length = 0;
    // 0xEE is expected by no case, so a conversion that never writes the type fails the ton check.
    uint8_t outTon = 0xEE;
    bool truncated = false;
    // The output limit is 21 bytes, so at most 20 characters come back, as the truncation case
    // shows.
    const cNumConversion c{ton, digits, static_cast<uint32_t>(std::strlen(digits)), &outTon, out, 21, &length,
                           &truncated};
    int rc = 0;
    switch (form) {
    case Form::Dial: rc = NumDialFormWith(nat, intl, country, c); break;
    case Form::FullIntlDial: rc = NumFullIntlDialFormWith(nat, intl, country, c); break;
    case Form::National: rc = NumNationalFormWith(nat, intl, country, c); break;
    case Form::Intl: rc = NumIntlFormWith(nat, intl, country, c); break;
    case Form::Plus: rc = NumPlusFormWith(nat, intl, country, c, true); break;
    }
    // Every conversion must report a length that agrees with the text it wrote.
    EXPECT_EQ(length, std::strlen(out));
    return {rc, outTon, out, truncated};
}

// The dial form strips "0039" from a home-country number ("00390555" → "0555") and adds "00" to a
// foreign one given with ton 16 ("44555" → "0044555"). The international form drops "00" and puts
// "39" before a number starting with "0" ("0555" → "390555"). The 20-digit national number becomes
// "390" plus 17 digits, fills the 20-character limit and sets truncated. Ton 48 passes through
// unchanged.
TEST(NumPrefixes, ConversionsWithTheDefaultPrefixes) {
    struct Case {
        Form form;
        uint8_t ton;
        const char* digits;
        uint8_t outTon;
        const char* out;
        bool truncated;
    } const cases[] = {
        {Form::Dial, 0, "00390555", 0, "0555", false},
        {Form::Dial, 0, "0044555", 0, "0044555", false},
        {Form::Dial, 16, "44555", 0, "0044555", false},
        {Form::Dial, 16, "390555", 0, "0555", false},
        {Form::Dial, 32, "555", 0, "0555", false},
        {Form::Dial, 48, "555", 48, "555", false},
        {Form::Dial, 16, "", 0, "", false},
        {Form::Intl, 0, "0044555", 16, "44555", false},
        {Form::Intl, 0, "0555", 16, "390555", false},
        {Form::Intl, 32, "555", 16, "390555", false},
        {Form::Intl, 32, "12345678901234567890", 16, "39012345678901234567", true},
        {Form::FullIntlDial, 32, "555", 0, "00390555", false},
        {Form::FullIntlDial, 0, "0044555", 0, "0044555", false},
        {Form::FullIntlDial, 0, "0555", 0, "00390555", false},
        {Form::FullIntlDial, 16, "44555", 0, "0044555", false},
        {Form::National, 16, "390555", 32, "555", false},
        {Form::National, 0, "00390555", 32, "555", false},
        {Form::Plus, 16, "44555", 0, "+44555", false},
        {Form::Plus, 16, "390555", 0, "0555", false},
        {Form::Plus, 32, "555", 0, "0555", false},
    };
    for (const Case& c : cases) {
        const Result r = Convert(c.form, c.ton, c.digits);
        EXPECT_EQ(r.rc, 0);
        EXPECT_EQ(r.ton, c.outTon) << c.ton << "/" << c.digits;
        EXPECT_EQ(r.digits, c.out) << c.ton << "/" << c.digits;
        EXPECT_EQ(r.truncated, c.truncated) << c.ton << "/" << c.digits;
    }
}

// A null national prefix gives 13, an output size of 20 gives 16, and a null output gives 17.
TEST(NumPrefixes, ArgumentChecks) {
    char out[32];
    uint32_t length = 0;
    uint8_t ton = 0;
    cNumConversion c{0, "1", 1, &ton, out, 21, &length, nullptr};
    EXPECT_EQ(NumDialFormWith(nullptr, "00", "39", c), 13);
    c.outSize = 20;
    EXPECT_EQ(NumIntlFormWith("0", "00", "39", c), 16);
    c.outSize = 21;
    c.out = nullptr;
    EXPECT_EQ(NumNationalFormWith("0", "00", "39", c), 17);
}

TEST(NumPrefixes, StoredPrefixesOnPartyNumbers) {
    NumPrefixInit();  // no switch settings: the defaults stay
    EXPECT_STREQ(NumGetIntlPrefix(), "00");
    EXPECT_STREQ(NumGetCountryCode(), "39");
    cPartyNumber in{32, 1, "555"};
    cPartyNumber out{};
    // With ton 32 and "555", the stored prefixes produce "00390555" with ton and npi both 0.
    ASSERT_EQ(NumConvertWithPrefixes(in, &out, nullptr), 0);
    EXPECT_EQ(out.ton, 0);
    EXPECT_EQ(out.npi, 0);
    EXPECT_STREQ(out.digits, "00390555");
    ASSERT_EQ(NumToIntlForm(in, &out, nullptr), 0);
    EXPECT_STREQ(out.digits, "390555");
    cPartyNumber intl{16, 255, "390555"};
    ASSERT_EQ(NumToDialForm(intl, &out, nullptr), 0);
    EXPECT_STREQ(out.digits, "0555");
    // The long form has room for all 23 characters, "390" plus 20 digits, so truncated is cleared.
    cLongPartyNumber wide{};
    bool truncated = true;
    cPartyNumber national{32, 255, "12345678901234567890"};
    ASSERT_EQ(NumToIntlFormLong(national, &wide, &truncated), 0);
    EXPECT_STREQ(wide.digits, "39012345678901234567890");
    EXPECT_FALSE(truncated);
}

// Cleaning keeps digits and a leading '+', drops spaces, brackets, dashes, slashes, tabs and any
// later '+', and stops at the first letter ("12a34" → "12"). It returns 1 even for empty text and
// 0 for null.
TEST(NumPrefixes, DialTextCleanUp) {
    struct Case {
        const char* in;
        const char* out;
    } const cases[] = {
        {"+39 (05) 55-5/6", "+3905555"}, {"12a34", "12"}, {"1+2\t3", "123"}, {"", ""},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.in);
        uint32_t length = static_cast<uint32_t>(std::strlen(text));
        EXPECT_EQ(NumCleanDialText(text, &length), 1);
        EXPECT_STREQ(text, c.out);
        EXPECT_EQ(length, std::strlen(c.out));
    }
    EXPECT_EQ(NumCleanDialText(nullptr, nullptr), 0);

    // A leading '+' becomes the prefix, so "+44555" grows from 6 to 7 characters, while text
    // without '+' is left alone. For the 20-character case, "00" plus 19 digits would make 21, and
    // only the first 20 are kept.
    char text[32] = "+44555";
    uint32_t length = 6;
    EXPECT_EQ(NumReplacePlus("00", text, &length), 1);
    EXPECT_STREQ(text, "0044555");
    EXPECT_EQ(length, 7u);
    std::strcpy(text, "44555");
    length = 5;
    EXPECT_EQ(NumReplacePlus("00", text, &length), 1);
    EXPECT_STREQ(text, "44555");
    std::strcpy(text, "+1234567890123456789");
    length = 20;
    EXPECT_EQ(NumReplacePlus("00", text, &length), 1);
    EXPECT_STREQ(text, "00123456789012345678");
}

}  // namespace
