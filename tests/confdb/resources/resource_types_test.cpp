// Resource type table, subtypes and the text form of resource names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text/text_stream.h"
#include "common/values/small_values.h"
#include "confdb/resources/resource_types.h"

namespace {

TEST(ResourceNames, ParseTable)
{
    struct Case {
        const char* text;
        bool star;
        int code;
        uint16_t type;
        int32_t number;
    };
    // Valid text yields code 0. An out-of-range number for a known type ("Eth-0", "Eth-1000")
    // yields 15, and any other malformed text yields 14, including a number too big for 16 bits. A
    // bare type name gives number 1 if the type is single-instance, else 0. Names match in any
    // case, with up to five digits.
    const Case cases[] = {
        {"eth-1", false, 0, 516, 1},
        {"ETH-999", false, 0, 516, 999},
        {"Sip-1", false, 0, 618, 1},
        {"CtiSip-1", false, 0, 618, 1},
        {"Cp", false, 0, 545, 1},       // single-instance type alone
        {"Eth", false, 0, 516, 0},      // other type alone
        {"Eth-00001", false, 0, 516, 1},
        {"Eth-*", true, 0, 516, -1},
        {"Eth-0", false, 15, 0, 0},
        {"Eth-1000", false, 15, 0, 0},
        {"Eth-70000", false, 14, 0, 0},
        {"Eth-000001", false, 14, 0, 0},
        {"Eth-1x", false, 14, 0, 0},
        {"Eth--1", false, 14, 0, 0},
        {"Eth-", false, 14, 0, 0},
        {"-1", false, 14, 0, 0},
        {"", false, 14, 0, 0},
        {"Eth-*", false, 14, 0, 0},
        {"*Eth-1", true, 14, 0, 0},
        {"Et*-1", true, 14, 0, 0},
        {"Eth_1", false, 14, 0, 0},
        {"Foo-1", false, 14, 0, 0},
        {"ABCDEFGHIJK-1", false, 14, 0, 0},  // too long before the dash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The sentinel 7s show that a refused parse writes neither output.
        uint16_t type = 7;
        int32_t number = 7;
        EXPECT_EQ(ResParseName(c.text, &type, &number, c.star), c.code);
        EXPECT_EQ(type, c.code == 0 ? c.type : 7);
        EXPECT_EQ(number, c.code == 0 ? c.number : 7);
    }
    uint16_t type = 0;
    int32_t number = 0;
    // A null text is refused like malformed text.
    EXPECT_EQ(ResParseName(nullptr, &type, &number, true), 14);
}

TEST(ResourceNames, FormatInMixedCase)
{
    struct Case {
        uint32_t type;
        uint32_t number;
        const char* text;
    };
    // A single-instance type and number 0 both print the bare name. An unknown type prints
    // "Unknown" with its number.
    const Case cases[] = {
        {545, 1, "Cp"},       {516, 12, "Eth-12"}, {516, 0, "Eth"},
        {618, 1, "CtiSip"},   {610, 1, "CtiSLink"}, {721, 999, "Ip-999"},
        {600, 3, "Unknown-3"},
    };
    for (const Case& c : cases) {
        char buffer[32];
        cTextStream out;
        out.Bind(buffer, sizeof buffer);
        EXPECT_EQ(ResFormatName(out, c.type, c.number), 0);
        EXPECT_EQ(std::string(out.Finish()), c.text);
        char name[kResNameSize];
        // ResNameToString returns the length it wrote.
        EXPECT_EQ(ResNameToString(c.type, c.number, name), strlen(c.text));
        EXPECT_STREQ(name, c.text);
    }
    char small[5];
    // Output is cut to fit with its terminator: "Ip-123" in 5 bytes keeps 4 characters.
    EXPECT_STREQ(ResNameToBuffer(721, 123, small, sizeof small), "Ip-1");
    EXPECT_EQ(ResNameToBuffer(721, 1, nullptr, 4), nullptr);
}

TEST(ResourceTypes, NumbersNamesAndDescriptions)
{
    // Rio stops at 16, Cp allows only 1, Ip goes up to 999, and 0 is refused for Eth.
    EXPECT_FALSE(ResIsValidNumber(748, 17));  // Rio
    EXPECT_TRUE(ResIsValidNumber(748, 16));
    EXPECT_FALSE(ResIsValidNumber(545, 2));   // Cp
    EXPECT_TRUE(ResIsValidNumber(721, 999));  // Ip
    EXPECT_FALSE(ResIsValidNumber(516, 0));

    EXPECT_EQ(ResTypeByName("sms"), 619);
    // An unknown name maps to 512, as does an empty one with ResTypeByNameDash.
    EXPECT_EQ(ResTypeByName("Bogus"), 512);
    EXPECT_EQ(ResTypeByNameDash("Eth-"), 516);
    EXPECT_EQ(ResTypeByNameDash(""), 512);
    EXPECT_STREQ(ResTypeName(753), "ProvS");
    EXPECT_STREQ(ResTypeName(513), "Unknown");
    char name[kResTypeNameSize];
    EXPECT_EQ(ResTypeNameCopy(667, name), 0);
    EXPECT_STREQ(name, "EthMod");
    EXPECT_EQ(ResTypeNameCopy(512, name), 23);
    EXPECT_EQ(ResTypeNameCopy(754, name), 23);
    EXPECT_EQ(ResTypeNameCopy(516, nullptr), 17);

    EXPECT_EQ(ResPortTypeOf(689), 148);
    // Ip has no port type of its own (0), and an unknown port type maps to 512.
    EXPECT_EQ(ResPortTypeOf(721), 0);
    EXPECT_EQ(ResTypeOfPortType(199), 618);
    EXPECT_EQ(ResTypeOfPortType(160), 512);

    char text[80];
    EXPECT_TRUE(ResCopyDefaultDescription(649, text, sizeof text));
    EXPECT_STREQ(text, "Secure_Shell_Protocol_2");
    // The 23-character default needs 24 bytes, and a refusal leaves an empty string.
    EXPECT_FALSE(ResCopyDefaultDescription(649, text, 23));  // no room for the NUL
    EXPECT_STREQ(text, "");
    // X25 has no default description, though it has a type description.
    EXPECT_FALSE(ResCopyDefaultDescription(577, text, sizeof text));
    EXPECT_STREQ(ResTypeDescription(577), "X.25 protocol");
    EXPECT_STREQ(ResTypeDescription(516), "");
    EXPECT_EQ(ResMaxNumber(749), 16u);
    EXPECT_EQ(ResMaxNumber(646), 1u);
}

TEST(ResourceTypes, TableRowsAgreeWithTheTests)
{
    uint32_t single = 0;
    for (const CResTypeRow& row : ResTypeTable()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(ResTypeHasName(row.type));
        // Each row's name must map back to its own type, so no two rows can share a name.
        EXPECT_EQ(ResTypeByName(row.name), row.type);
        if (row.single)
            ++single;
        if (row.defaultDescription) {
            // Shorter than 80, so a default fits the 80-byte description field with its
            // terminator.
            EXPECT_LT(strlen(row.defaultDescription), 80u);
        }
    }
    // Changing a row's single flag changes this count.
    EXPECT_EQ(single, 64u);
    EXPECT_TRUE(ResIsHardwareType(745));
    EXPECT_FALSE(ResIsPhysicalCommType(515));
    EXPECT_TRUE(ResIsPhysicalCommType(723));
    EXPECT_TRUE(ResIsSystemType(524));
    EXPECT_FALSE(ResIsSystemRangeType(524));
    EXPECT_TRUE(ResIsX25EndpointType(649));
    EXPECT_TRUE(ResIsIpType(736));
    EXPECT_FALSE(ResHasNoSubtype(721));
}

TEST(ResourceTypes, Subtypes)
{
    EXPECT_TRUE(ResIsValidSubtype(721, 13));
    EXPECT_FALSE(ResIsValidSubtype(721, 5));
    EXPECT_TRUE(ResIsValidSubtype(516, 0));
    EXPECT_FALSE(ResIsValidSubtype(516, 3));
    uint8_t subtype = 0;
    // Subtype names match in lower case too. Both lookups give 9 here, and a failed lookup returns
    // 47.
    EXPECT_EQ(ResSubtypeByName("mipt-bck", 721, &subtype), 0);
    EXPECT_EQ(subtype, 9);
    EXPECT_EQ(ResSubtypeByLetter('b', 689, &subtype), 0);
    EXPECT_EQ(subtype, 9);
    EXPECT_EQ(ResSubtypeByName("BCH", 516, &subtype), 47);
    EXPECT_EQ(ResSubtypeByLetter('Z', 721, &subtype), 47);
    EXPECT_STREQ(ResSubtypeName(721, 12), "LAN-PT");
    // Unknown subtypes print "Unk", and subtype 0 of a type without subtypes prints a blank.
    EXPECT_STREQ(ResSubtypeName(721, 5), "Unk");
    EXPECT_STREQ(ResSubtypeName(516, 0), " ");
    EXPECT_STREQ(ResSubtypeDescription(577, 4), "Unknown");

    // Compatibility is set per pair. X25 subtypes 3 and 4 are not compatible, and neither is Eth's
    // 0 with itself.
    EXPECT_TRUE(ResSubtypesCompatible(721, 12, 3));
    EXPECT_TRUE(ResSubtypesCompatible(721, 9, 8));
    EXPECT_FALSE(ResSubtypesCompatible(721, 8, 4));
    EXPECT_TRUE(ResSubtypesCompatible(689, 8, 9));
    EXPECT_FALSE(ResSubtypesCompatible(689, 3, 8));
    EXPECT_FALSE(ResSubtypesCompatible(577, 3, 4));
    EXPECT_FALSE(ResSubtypesCompatible(516, 0, 0));
}

TEST(ResourceTypes, RecordDescriptorsAndHardwareTypes)
{
    const CConfParamDesc* desc = ResRecordParamByKeyword("descr");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->id, 6);
    // Offset 8 and length 80 put the description in bytes 8 to 87 of the record image.
    EXPECT_EQ(desc->offset, 8);
    EXPECT_EQ(desc->length, 80);
    EXPECT_EQ(ResRecordParamId("running"), 7);
    EXPECT_EQ(ResRecordParamId("nothing"), 0);
    EXPECT_STREQ(ResRecordParamKeyword(3), "PO");
    // Id 8 has no descriptor, as RecordParametersAreChecked expects.
    EXPECT_EQ(ResRecordParamDesc(8), nullptr);

    EXPECT_EQ(HwTypeToResType(12), 516);
    EXPECT_EQ(HwTypeToResType(53), 526);
    // An unknown hardware type maps to 512.
    EXPECT_EQ(HwTypeToResType(9), 512);
}

TEST(ResourceTypes, ReferencesAndRangesNameResources)
{
    const cResourceRef ref{721, 5};
    EXPECT_TRUE(ref.Is(721, 5));
    EXPECT_FALSE(ref.Is(721, 6));
    EXPECT_FALSE(ref.Is(516, 5));
    const cResourceRange range{721, 3, 7};
    // Both ends of a range are included, and the type must match too.
    for (uint16_t n : {3, 5, 7})
        EXPECT_TRUE(range.Contains(721, n)) << n;
    EXPECT_FALSE(range.Contains(721, 2));
    EXPECT_FALSE(range.Contains(721, 8));
    EXPECT_FALSE(range.Contains(516, 5));
}

}  // namespace
