/*
 * Tests for analog and digital I/O line records. Decimal text is parsed to thousandths, line
 * records are initialised and compared against defaults, and parameter checks receive a raw value
 * buffer plus length. Records are filled with junk bytes before initialisation, so a field the
 * initialiser skipped would show in the default checks.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/values/io_lines.h"

namespace {

// Values are kept in thousandths: 5.25 becomes 5250 and -9999 becomes -9999000. n/a maps to
// kNotAvailable. 12345, 1.2345, 9999.999, a bare sign or point, exponents and empty text all fail
// and leave kInvalid.
TEST(DecimalValue, Parse) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } const cases[] = {
        {"-9999", true, -9999000}, {"100.0", true, 100000}, {"5.25", true, 5250}, {"0.125", true, 125},
        {"+5", true, 5000},        {"5.", true, 5000},      {"n/a", true, cDecimalValue::kNotAvailable},
        {"12345", false, cDecimalValue::kInvalid}, {"1.2345", false, cDecimalValue::kInvalid},
        {"9999.999", false, cDecimalValue::kInvalid}, {"-", false, cDecimalValue::kInvalid},
        {".", false, cDecimalValue::kInvalid}, {"", false, cDecimalValue::kInvalid},
        {"1e3", false, cDecimalValue::kInvalid},
    };
    for (const Case& c : cases) {
        cDecimalValue v;
        EXPECT_EQ(v.Parse(c.text, static_cast<uint32_t>(std::strlen(c.text))), c.ok) << c.text;
        EXPECT_EQ(v.Get(), c.value) << c.text;
    }
    EXPECT_TRUE(cDecimalValue(-9999000).IsValidLowLimit());
    EXPECT_TRUE(cDecimalValue(9998000).IsValidLowLimit());
    EXPECT_FALSE(cDecimalValue(-9998001).IsValidLowLimit());
    // A low limit of 9999000 fails, while a high limit of the same value passes.
    EXPECT_FALSE(cDecimalValue(9999000).IsValidLowLimit());
    EXPECT_TRUE(cDecimalValue(9999000).IsValidHighLimit());
    EXPECT_FALSE(cDecimalValue(-9999000).IsValidHighLimit());
    EXPECT_FALSE(cDecimalValue(cDecimalValue::kNotAvailable).IsValidNonNegative());
}

// Checks a text value the way the owners pass it: NUL counted in the length.
int CheckAnalogIn(const cIoAnalogInLine& line, uint16_t id, const char* text) {
    uint8_t value[16] = {};
    std::memcpy(value, text, std::strlen(text) + 1);
    uint32_t length = static_cast<uint32_t>(std::strlen(text) + 1);
    return ValCheckAnalogInputParam(&line, id, value, &length);
}

int CheckAnalogOut(const cIoAnalogOutLine& line, uint16_t id, const char* text) {
    uint8_t value[16] = {};
    std::memcpy(value, text, std::strlen(text) + 1);
    uint32_t length = static_cast<uint32_t>(std::strlen(text) + 1);
    return ValCheckAnalogOutputParam(&line, id, value, &length);
}

// The number goes in as two bytes in host order with length 2.
int CheckNumber(int (*check)(const cIoAnalogInLine*, uint16_t, uint8_t*, uint32_t*), const cIoAnalogInLine& line,
                uint16_t id, uint16_t number) {
    uint8_t value[2];
    std::memcpy(value, &number, 2);
    uint32_t length = 2;
    return check(&line, id, value, &length);
}

TEST(IoLines, AnalogInputChecks) {
    cIoAnalogInLine line;
    std::memset(&line, 0x55, sizeof line);
    ValInitAnalogInputLine(&line, true);
    EXPECT_TRUE(ValIsDefaultAnalogInputLine(line));
    // Per-id rules: id 4 refuses 100 (359), id 5 refuses 0 (360), ids 6 and 7 refuse opposite ends
    // of the range, and id 8 refuses -1. Text id 2 refuses a tab while id 3 accepts byte 0xB0, and
    // id 11 accepts anything.
    struct Case {
        uint16_t id;
        const char* text;
        int rc;
    } const cases[] = {
        {4, "100", 359},   {4, "99.9", 0},   {5, "0", 360},     {5, "0.001", 0}, {6, "-9999", 0},
        {6, "9999", 15},   {7, "-9999", 15},  {7, "9999", 0},  {8, "-1", 15},
        {9, "0", 0},       {4, "abc", 15},   {2, "ok text", 0}, {2, "tab\there", 15}, {3, "\xB0" "C", 0},
        {11, "anything", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckAnalogIn(line, c.id, c.text), c.rc) << c.id << " " << c.text;
    // For id 10, 0 and 3001 fail and 3000 passes.
    EXPECT_EQ(CheckNumber(ValCheckAnalogInputParam, line, 10, 0), 15);
    EXPECT_EQ(CheckNumber(ValCheckAnalogInputParam, line, 10, 3001), 15);
    EXPECT_EQ(CheckNumber(ValCheckAnalogInputParam, line, 10, 3000), 0);
    // A null value gives 17, and a zero length gives 16.
    EXPECT_EQ(ValCheckAnalogInputParam(&line, 4, nullptr, nullptr), 17);
    uint8_t empty[1] = {};
    uint32_t zero = 0;
    EXPECT_EQ(ValCheckAnalogInputParam(&line, 4, empty, &zero), 16);

    // Once the alarm fields are set, id 6 equal to almHi fails with 361 and id 7 equal to almLo
    // fails with 362.
    std::strcpy(line.almHi, "10");
    EXPECT_EQ(CheckAnalogIn(line, 6, "10"), 361);
    EXPECT_EQ(CheckAnalogIn(line, 6, "9.9"), 0);
    std::strcpy(line.almLo, "20");
    EXPECT_EQ(CheckAnalogIn(line, 7, "20"), 362);
    ValInitAnalogInputLine(&line, true);
    // Setting min to "0" still counts as default, but changing unit or poll does not.
    std::strcpy(line.min, "0");
    EXPECT_TRUE(ValIsDefaultAnalogInputLine(line));
    std::strcpy(line.unit, "%");
    line.poll = 11;
    EXPECT_FALSE(ValIsDefaultAnalogInputLine(line));
}

TEST(IoLines, AnalogOutputChecks) {
    cIoAnalogOutLine line;
    ValInitAnalogOutputLine(&line, true);
    EXPECT_TRUE(ValIsDefaultAnalogOutputLine(line));
    EXPECT_STREQ(line.dft, "0.0");
    struct Case {
        uint16_t id;
        const char* text;
        int rc;
    } const cases[] = {
        {14, "100.0", 0}, {14, "100.1", 370}, {14, "-0.1", 369}, {14, "0", 0},  {6, "9998", 0},
        {9, "-9999", 15}, {10, "5", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckAnalogOut(line, c.id, c.text), c.rc) << c.id << " " << c.text;
    // With the cut and alarm fields set, values equal to them fail ids 6 to 9 with codes 365 to
    // 368.
    std::strcpy(line.cutHi, "1");
    std::strcpy(line.cutLo, "1");
    std::strcpy(line.almHi, "2");
    std::strcpy(line.almLo, "2");
    EXPECT_EQ(CheckAnalogOut(line, 6, "1"), 367);
    EXPECT_EQ(CheckAnalogOut(line, 7, "1"), 368);
    EXPECT_EQ(CheckAnalogOut(line, 8, "2"), 365);
    EXPECT_EQ(CheckAnalogOut(line, 9, "2"), 366);
    // the stored text fields are read within their field
    std::memset(line.max, '9', sizeof line.max);
    EXPECT_EQ(CheckAnalogOut(line, 4, "1"), 0);
    EXPECT_FALSE(ValIsDefaultAnalogOutputLine(line));
}

TEST(IoLines, DigitalLines) {
    cIoDigitalOutLine out;
    // Initialising replaces the 0x11 fill with pulse time 1000 and gap 250. A pulse time of 500
    // still counts as default, while a nonzero mode does not.
    std::memset(&out, 0x11, sizeof out);
    ValInitDigitalOutputLine(&out, true);
    EXPECT_EQ(+out.pulseTime, 1000u);
    EXPECT_EQ(+out.pulseGap, 250);
    EXPECT_TRUE(ValIsDefaultDigitalOutputLine(out));
    out.pulseTime = 500;
    EXPECT_TRUE(ValIsDefaultDigitalOutputLine(out));
    out.mode = 1;
    EXPECT_FALSE(ValIsDefaultDigitalOutputLine(out));

    // Id 4 takes a 4-byte value and refuses all zeros. A one-byte 2 is refused for id 3 and
    // accepted for id 8.
    uint8_t value[4] = {0, 0, 0, 0};
    uint32_t length = 4;
    EXPECT_EQ(ValCheckDigitalOutputParam(&out, 4, value, &length), 15);
    value[1] = 1;
    EXPECT_EQ(ValCheckDigitalOutputParam(&out, 4, value, &length), 0);
    value[0] = 2;
    length = 1;
    EXPECT_EQ(ValCheckDigitalOutputParam(&out, 3, value, &length), 15);
    EXPECT_EQ(ValCheckDigitalOutputParam(&out, 8, value, &length), 0);

    cIoDigitalInLine in;
    std::memset(&in, 0x22, sizeof in);
    std::strcpy(in.descr, "kept");
    // With false, only flag becomes 1 and descr keeps its text. With true, the record becomes
    // default.
    ValInitIoLineRecord(&in, false);
    EXPECT_EQ(in.flag, 1);
    EXPECT_STREQ(in.descr, "kept");
    EXPECT_FALSE(ValIsDefaultDigitalInputLine(in));
    ValInitIoLineRecord(&in, true);
    EXPECT_TRUE(ValIsDefaultDigitalInputLine(in));

    uint8_t code = 9;
    EXPECT_EQ(KwParseStartValue("dft", &code), 0);
    EXPECT_EQ(code, 1);
    EXPECT_STREQ(KwOnOffName(1), "ON");
    EXPECT_STREQ(KwStartValueName(2), "NA");
}

}  // namespace
