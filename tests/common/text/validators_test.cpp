/*
 * Tests the checks and parsers in validators.h. They cover character classes and text patterns,
 * counted checks, and normalisers that rewrite a 21-byte field in place. They also cover parsers
 * for numbers, hex, IPv4 addresses and prefixes, MAC addresses and DLCI address fields, mail
 * address checks and an in-place quoted-printable decoder. Parsers report a bool, or an int code
 * where there are several outcomes. Several tests also check what is left in the output after a
 * failure.
 */
#include "common/text/validators.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Validators, CharacterClassesRefuseHighBytesUnlessEightBit)
{
    const std::string withE9 = "caf\xE9";
    EXPECT_FALSE(ValIsPrintableText(withE9.c_str()));
    EXPECT_FALSE(ValIsGraphicText(withE9.c_str()));
    EXPECT_TRUE(ValIsPrintable8Text(withE9.c_str()));
    // A space is printable but not graphic. 127 is neither, while 255 passes the 8-bit graphic
    // check.
    EXPECT_FALSE(ValIsGraphic(' '));
    EXPECT_TRUE(ValIsPrintable(' '));
    EXPECT_FALSE(ValIsPrintable(127));
    EXPECT_TRUE(ValIsGraphic8(255));
    EXPECT_FALSE(ValIsHexChar(-1));
    // An empty string is not digits, yet it is valid hex text.
    EXPECT_FALSE(ValIsDigits(""));
    EXPECT_TRUE(ValIsHexText(""));
    EXPECT_FALSE(ValIsDigits(nullptr));
}

TEST(Validators, TextPatterns)
{
    struct Case {
        bool (*check)(const char*);
        const char* text;
        bool expected;
    };
    // Decimals allow a trailing dot and a leading sign, but no leading dot, a lone sign, a second
    // dot or an inner sign. Identifiers start with a letter. MailLike allows at most one '@' and
    // needs text after it, and a text with no '@' passes. DN text refuses ';'. Host names refuse
    // '_'.
    const Case cases[] = {
        {ValIsDecimalText, "5.", true},
        {ValIsDecimalText, "+5", true},
        {ValIsDecimalText, "-1.25", true},
        {ValIsDecimalText, "-.5", false},
        {ValIsDecimalText, ".5", false},
        {ValIsDecimalText, "-", false},
        {ValIsDecimalText, "1.2.3", false},
        {ValIsDecimalText, "1-2", false},
        {ValIsIdentifier, "a_b-1", true},
        {ValIsIdentifier, "1ab", false},
        {ValIsTokenText, "ab#", false},
        {ValIsTokenText, "a?b", false},
        {ValIsMailLikeText, "user@host.example", true},
        {ValIsMailLikeText, "user@", false},
        {ValIsMailLikeText, "a@b@c", false},
        {ValIsMailLikeText, "no-at-sign!", true},
        {ValIsDnText, "cn=Admin, o=Zvk", true},
        {ValIsDnText, "cn=a;b", false},
        {ValIsHostName, "a-b.c9", true},
        {ValIsHostName, "a_b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.check(c.text), c.expected) << c.text;
}

TEST(Validators, CountedChecksStopAtCount)
{
    // Only the first n bytes are checked: "12ab" passes for n = 2, while n = 0 fails.
    EXPECT_TRUE(ValIsDigitsOrHashN("1234", 4));
    EXPECT_TRUE(ValIsDigitsOrHashN("12ab", 2));
    EXPECT_FALSE(ValIsDigitsOrHashN("12", 4));  // NUL inside the count
    EXPECT_FALSE(ValIsDigitsOrHashN("12", 0));
    EXPECT_TRUE(ValIsDigitsOrHashN("#", 1));
    // "#" passes on its own, but "a#" and "a*" fail.
    EXPECT_TRUE(ValIsGraphicNoWildN("#", 1));
    EXPECT_FALSE(ValIsGraphicNoWildN("a#", 2));
    EXPECT_FALSE(ValIsGraphicNoWildN("a*", 2));
    EXPECT_TRUE(ValIsGraphicNoWildN("ab", 2));
    const uint8_t counted[] = {3, 'a', 'b', ' '};
    // The count byte 3 covers "ab " including the space, which is not graphic. ValIsGraphicBytes
    // with 2 stops before the space.
    EXPECT_FALSE(ValIsGraphicCounted(counted));
    EXPECT_TRUE(ValIsGraphicBytes("ab ", 2));
}

TEST(Validators, NormalisersClearTheFieldTail)
{
    char field[21];
    std::memset(field, 'x', sizeof field);
    std::memcpy(field, "12\0", 3);
    // Every byte after the text, up to index 20, is set to NUL.
    ASSERT_TRUE(ValNormDigits20(field));
    for (int i = 2; i < 21; ++i)
        EXPECT_EQ(field[i], '\0') << i;

    std::memset(field, '7', sizeof field);  // 21 digits: cut at 20
    ASSERT_TRUE(ValNormDigits20(field));
    // The strlen of 20 shows that byte 20 became the NUL.
    EXPECT_EQ(std::strlen(field), 20u);

    std::memset(field, 0, sizeof field);
    std::memcpy(field, "ab-c", 4);
    ASSERT_TRUE(ValNormToken20(field));
    // The token is upper-cased in place.
    EXPECT_STREQ(field, "AB-C");
    // This copies "a#" and its NUL over the start, and '#' makes the token fail.
    std::memcpy(field, "a#", 3);
    EXPECT_FALSE(ValNormToken20(field));
}

TEST(Validators, UnsignedNumbers)
{
    uint8_t u8 = 9;
    // Up to three digits are accepted, so "007" is 7. Four digits, values over 255, empty text and
    // letters all fail, and on failure the output is reset to 0.
    EXPECT_TRUE(ValParseU8("255", &u8));
    EXPECT_EQ(u8, 255);
    EXPECT_TRUE(ValParseU8("007", &u8));
    EXPECT_EQ(u8, 7);
    for (const char* bad : {"256", "0000", "", "1a"}) {
        u8 = 9;
        EXPECT_FALSE(ValParseU8(bad, &u8)) << bad;
        EXPECT_EQ(u8, 0) << bad;
    }
    uint16_t u16 = 0;
    EXPECT_TRUE(ValParseU16("65535", &u16));
    EXPECT_EQ(u16, 65535);
    EXPECT_FALSE(ValParseU16("65536", &u16));
    // Six digits are refused even though the value is 1.
    EXPECT_FALSE(ValParseU16("000001", &u16));
    uint32_t u32 = 0;
    EXPECT_TRUE(ValParseU32("4294967295", &u32));
    EXPECT_EQ(u32, 4294967295u);
    u32 = 0;
    // Ten digits saturate at 4294967295 and still succeed, but eleven digits are refused.
    EXPECT_TRUE(ValParseU32("9999999999", &u32));
    EXPECT_EQ(u32, 4294967295u);
    EXPECT_FALSE(ValParseU32("10000000000", &u32));
    EXPECT_FALSE(ValParseU32("-1", &u32));
}

TEST(Validators, SignedByte)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // A lone "-" or "+" reads as 0, and so does "00", while "-0" and "+0" are refused. The value
    // is only checked on success.
    const Case cases[] = {
        {"127", true, 127}, {"-128", true, -128}, {"+5", true, 5},  {"0", true, 0},   {"-", true, 0},
        {"+", true, 0},     {"00", true, 0},      {"128", false, 0}, {"-129", false, 0}, {"-0", false, 0},
        {"+0", false, 0},   {"1-", false, 0},     {"", false, 0},    {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        int8_t v = 42;
        EXPECT_EQ(ValParseS8(c.text, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(Validators, DecimalReading)
{
    double v = 0;
    EXPECT_TRUE(ValParseDouble("-12.5", &v));
    EXPECT_DOUBLE_EQ(v, -12.5);
    EXPECT_TRUE(ValParseDouble("12.5-", &v));  // the sign may stand anywhere
    EXPECT_DOUBLE_EQ(v, -12.5);
    EXPECT_FALSE(ValParseDouble("1.2.3", &v));
    // A second sign and an exponent are both refused.
    EXPECT_FALSE(ValParseDouble("+-1", &v));
    EXPECT_FALSE(ValParseDouble("1e3", &v));
    uint32_t digits = 0;
    // The digit count here is the number of places after the point, including the trailing zero:
    // "250" gives 3.
    EXPECT_DOUBLE_EQ(ValParseDecimalValue("3.250", &digits), 3.25);
    EXPECT_EQ(digits, 3u);
    // Text that cannot be read gives 0.0.
    EXPECT_DOUBLE_EQ(ValParseDecimalValue("x", &digits), 0.0);
}

TEST(Validators, HexTexts)
{
    int32_t v = -1;
    // An empty hex text succeeds with 0. Mixed-case digits are accepted, and 0xFFFFFFFF reads as
    // -1 in an int32_t.
    EXPECT_TRUE(ValParseHex("", &v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(ValParseHex("fFfFfFfF", &v));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(ValParseHex("12g", &v));
    // Only the first 2 characters are read. Nine digits are refused, and so is a NUL within the
    // count.
    EXPECT_TRUE(ValParseHexN("1Azz", 2, &v));
    EXPECT_EQ(v, 0x1A);
    EXPECT_FALSE(ValParseHexN("123456789", 9, &v));
    EXPECT_FALSE(ValParseHexN("12", 4, &v));
    uint8_t b = 0;
    // Three digits are accepted, giving 0xFF.
    EXPECT_TRUE(ValParseHexByte("1FF", &b));
    EXPECT_EQ(b, 0xFF);

    uint8_t out[4] = {};
    EXPECT_EQ(ValHexToBytes("1a2B", out, sizeof out), 2u);
    EXPECT_EQ(out[0], 0x1A);
    EXPECT_EQ(out[1], 0x2B);
    // An odd number of digits gives 0 bytes.
    EXPECT_EQ(ValHexToBytes("abc", out, sizeof out), 0u);
    EXPECT_EQ(ValHexToBytes("0102030405", out, 2), 2u);  // stops when full

    uint32_t size = 1;
    // A size of 1 is too small for 2 bytes and returns 1. A bad character returns 2. Success
    // returns 0 and stores the byte count in size.
    EXPECT_EQ(ValHexToBytesN("0102", 4, out, &size), 1);
    size = 4;
    EXPECT_EQ(ValHexToBytesN("01x2", 4, out, &size), 2);
    EXPECT_EQ(ValHexToBytesN("0a0b", 4, out, &size), 0);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(out[1], 0x0B);
}

TEST(Validators, IPv4Texts)
{
    struct Case {
        const char* text;
        bool ok;
        uint32_t value;
    };
    // Leading zeros are fine up to three digits per octet. Extra octets, empty octets and a
    // leading space fail, and v is reset to 0.
    const Case cases[] = {
        {"1.2.3.4", true, 0x01020304},    {"001.002.003.004", true, 0x01020304}, {"255.255.255.255", true, 0xFFFFFFFF},
        {"1.2.3", false, 0},              {"1.2.3.256", false, 0},               {"1.2.3.4.5", false, 0},
        {"1234.1.1.1", false, 0},         {"1..2.3.4", false, 0},                {" 1.2.3.4", false, 0},
    };
    for (const Case& c : cases) {
        uint32_t v = 99;
        EXPECT_EQ(ValParseIPv4(c.text, &v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    uint32_t v = 0;
    // Only the first 8 characters are read.
    EXPECT_TRUE(ValParseIPv4N("10.0.0.1garbage", 8, &v));
    EXPECT_EQ(v, 0x0A000001u);

    uint32_t addr = 1, mask = 1;
    // The call returns 2 when a prefix is given, 1 when there is none (with mask 0), and 0 on
    // error. Lengths over 32, an empty length and a 200-character text are refused.
    EXPECT_EQ(ValParseIPv4Prefix("10.0.0.0/8", &addr, &mask), 2);
    EXPECT_EQ(addr, 0x0A000000u);
    EXPECT_EQ(mask, 0xFF000000u);
    EXPECT_EQ(ValParseIPv4Prefix("10.0.0.1", &addr, &mask), 1);
    EXPECT_EQ(mask, 0u);
    EXPECT_EQ(ValParseIPv4Prefix("10.0.0.0/32", &addr, &mask), 2);
    EXPECT_EQ(mask, 0xFFFFFFFFu);
    EXPECT_EQ(ValParseIPv4Prefix("10.0.0.0/33", &addr, &mask), 0);
    EXPECT_EQ(ValParseIPv4Prefix("10.0.0.0/", &addr, &mask), 0);
    EXPECT_EQ(ValParseIPv4Prefix(std::string(200, '1').c_str(), &addr, &mask), 0);
}

TEST(Validators, AddressClassesAndMasks)
{
    EXPECT_TRUE(ValIsUnicastIPv4(0));
    EXPECT_TRUE(ValIsUnicastIPv4(0x7F000001));
    EXPECT_FALSE(ValIsUnicastIPv4(0x7F000002));
    EXPECT_FALSE(ValIsUnicastIPv4(0x00000001));
    EXPECT_TRUE(ValIsUnicastIPv4(0xDFFFFFFF));
    EXPECT_FALSE(ValIsUnicastIPv4(0xE0000001));
    EXPECT_FALSE(ValIsUnicastIPv4Strict(0x7F000001));
    EXPECT_TRUE(ValIsUnicastIPv4Strict(0));

    EXPECT_TRUE(ValIsNetmask(0));
    EXPECT_TRUE(ValIsNetmask(0xFFFFFF00));
    // ValIsNetmask refuses 0xFE000000, a contiguous /7, while ValIsContiguousMask accepts /1.
    EXPECT_FALSE(ValIsNetmask(0xFE000000));
    EXPECT_FALSE(ValIsNetmask(0xFF00FF00));
    EXPECT_TRUE(ValIsContiguousMask(0xFFFFFFFF));
    EXPECT_TRUE(ValIsContiguousMask(0x80000000));
    EXPECT_FALSE(ValIsContiguousMask(0x00000001));
    EXPECT_EQ(ValMaskPrefixLen(0xFFFFFFFF), 32);
    // Only the leading ones are counted, so 0xFF00FF00 gives 8.
    EXPECT_EQ(ValMaskPrefixLen(0xFF00FF00), 8);
    EXPECT_EQ(ValPrefixLenToMask(0), 0u);
    EXPECT_EQ(ValPrefixLenToMask(1), 0x80000000u);
    // A length past 32 gives all ones.
    EXPECT_EQ(ValPrefixLenToMask(40), 0xFFFFFFFFu);
    EXPECT_TRUE(ValIsPow2Size(2048));
    // 8 is a power of two but is refused here.
    EXPECT_FALSE(ValIsPow2Size(8));
    EXPECT_FALSE(ValIsPow2Size(48));
}

TEST(Validators, MacTexts)
{
    struct Case {
        const char* text;
        bool ok;
        uint8_t bytes[6];
    };
    // ':' and '-' both separate, and groups may have one digit. An empty inner group is skipped,
    // but a leading separator fails. "123" keeps its last two digits as 0x23.
    const Case cases[] = {
        {"00-11-22-33-44-55", true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"00:11:22:33:44:55", true, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55}},
        {"0:1:2:3:4:5", true, {0, 1, 2, 3, 4, 5}},
        {"0::1:2:3:4:5", true, {0, 1, 2, 3, 4, 5}},
        {"123:1:2:3:4:5", true, {0x23, 1, 2, 3, 4, 5}},
        {"0:1:2:3:4", false, {}},
        {":0:1:2:3:4:5", false, {}},
        {"0:1:2:3:4:5:6", false, {}},
        {"0:1:2:3:4:g", false, {}},
    };
    for (const Case& c : cases) {
        // The 0xEE sentinel in out[6] shows that nothing is written past the six bytes.
        uint8_t out[7] = {9, 9, 9, 9, 9, 9, 0xEE};
        EXPECT_EQ(ValParseMac(c.text, out, 6), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::memcmp(out, c.bytes, 6), 0) << c.text;
        }
        EXPECT_EQ(out[6], 0xEE) << c.text;
    }
    uint8_t out[6];
    // An output shorter than 6 bytes is refused.
    EXPECT_FALSE(ValParseMac("0:1:2:3:4:5", out, 5));
}

TEST(Validators, DlciAddressField)
{
    uint32_t dlci = 0;
    const uint8_t two[] = {0x18, 0x41};
    // The high six bits of 0x18 give 6 and the high four bits of 0x41 give 4, so the result is 6
    // << 4 | 4. The low bit of 0x41 is set, which ends the field.
    EXPECT_TRUE(ValDecodeDlci(two, 2, &dlci));
    EXPECT_EQ(dlci, 6u << 4 | 4u);
    const uint8_t three[] = {0x04, 0x30, 0x09};
    EXPECT_TRUE(ValDecodeDlci(three, 3, &dlci));
    // The three bytes give 1, 3 and 2 from their upper 6, 4 and 6 bits: 1 << 10 | 3 << 6 | 2.
    EXPECT_EQ(dlci, 1u << 10 | 3u << 6 | 2u);
    const uint8_t first[] = {0x01, 0x01};
    // The low bit is already set in the first byte, so the field is refused. In {0, 0} it is never
    // set, so that field is refused too.
    EXPECT_FALSE(ValDecodeDlci(first, 2, &dlci));
    const uint8_t open[] = {0x00, 0x00};
    EXPECT_FALSE(ValDecodeDlci(open, 2, &dlci));
}

TEST(Validators, MailAddresses)
{
    // Both a local part and a domain are needed, with exactly one '@' and no ':'. 129 characters
    // is too long.
    EXPECT_TRUE(ValIsMailAddress("a@b"));
    EXPECT_FALSE(ValIsMailAddress("@b"));
    EXPECT_FALSE(ValIsMailAddress("a@"));
    EXPECT_FALSE(ValIsMailAddress("a@b@c"));
    EXPECT_FALSE(ValIsMailAddress("a:x@b"));
    EXPECT_FALSE(ValIsMailAddress((std::string(127, 'a') + "@b").c_str()));

    // ',' and ';' separate addresses. A display name with <...> and a trailing (comment) are
    // allowed. A trailing comma, an unclosed '<', a space inside the brackets or an over-long
    // address makes the whole count 0.
    EXPECT_EQ(ValCountMailAddresses("a@b.c, d@e.f"), 2u);
    EXPECT_EQ(ValCountMailAddresses("Joe Bloggs <joe@x.y>; d@e.f"), 2u);
    EXPECT_EQ(ValCountMailAddresses("a@b.c (office)"), 1u);
    EXPECT_EQ(ValCountMailAddresses("a@b.c,"), 0u);
    EXPECT_EQ(ValCountMailAddresses("Joe <joe@x.y"), 0u);
    EXPECT_EQ(ValCountMailAddresses("<joe @x.y>"), 0u);
    EXPECT_EQ(ValCountMailAddresses((std::string(130, 'a') + "@b").c_str()), 0u);
}

TEST(Validators, QuotedPrintable)
{
    struct Case {
        std::string in;
        bool ok;
        std::string out;
    };
    // "=3D" decodes to '=' and "=\r\n" is a soft break that is removed, while a bare CR LF stays.
    // A space before a CR LF, a short or non-hex escape, and a control byte all fail.
    const Case cases[] = {
        {"a=3Db", true, "a=b"},
        {"soft=\r\nbreak", true, "softbreak"},
        {"line\r\nnext", true, "line\r\nnext"},
        {"trail \r\nx", false, ""},
        {"bad=4", false, ""},
        {"bad=XY", false, ""},
        {"ctl\x01", false, ""},
        {"=41=42", true, "AB"},
    };
    for (const Case& c : cases) {
        std::string buf = c.in;
        uint32_t len = static_cast<uint32_t>(buf.size());
        // The text is decoded in place, and len is updated to the decoded length.
        EXPECT_EQ(ValDecodeQuotedPrintable(buf.data(), &len), c.ok) << c.in;
        if (c.ok) {
            EXPECT_EQ(std::string(buf.c_str()), c.out) << c.in;
            EXPECT_EQ(len, c.out.size()) << c.in;
        }
    }
    // An unchanged text is not terminated past its length.
    char exact[3] = {'a', 'b', 'X'};
    // len covers only "ab", so exact[2] must keep its 'X'.
    uint32_t len = 2;
    EXPECT_TRUE(ValDecodeQuotedPrintable(exact, &len));
    EXPECT_EQ(exact[2], 'X');
}

}  // namespace
