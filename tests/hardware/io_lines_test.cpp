// The line accessors of the Gpio and MfIo port blocks, the line-group
// interface by resource, the POLL text, the line-description blocks of the
// file and the value checks of the multi-function blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../convert/store_fixture.h"
#include "common/text/text_stream.h"
#include "confdb/conf_block.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "hardware/hw_service.h"

namespace {

// Calls the port-level and resource-level line accessors directly, without the CLI, on a factory
// store with one Gpio device added, and checks the code each call returns. SetUp resolves the port
// indices of types kGpio and kMfIo at index 1 once. SetAnalog and GetAnalog pass fixed 7-byte
// texts to the Gpio analog-input accessors. The tests cover the POLL text parser, refusals by
// line, kind and type, widening of short values, threshold pairs checked against their stored
// partners, whole-array sets, the line-info image and its loader, the listing rows, and value
// checks of other port blocks reached through PortSetParam.
constexpr uint32_t kGpio = 524;
constexpr uint32_t kMfIo = 741;

class IoLines : public FactoryStore {
protected:
    void SetUp() override
    {
        FactoryStore::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(HwAddDevice(kHwTypeGpio, 1, -1), CFG_SUCCESS);
        // These lookups must follow HwAddDevice; the tests pass gpio and mfio as port handles to
        // the Gpio* and MfIo* calls.
        ASSERT_EQ(ResGetPortIndex(kGpio, 1, &gpio), CFG_SUCCESS);
        ASSERT_EQ(ResGetPortIndex(kMfIo, 1, &mfio), CFG_SUCCESS);
    }

    // Copies the text into a zero-filled 7-byte field; callers pass at most 7 characters, and a
    // 7-character text fills the field with no terminator.
    static std::string Text7(const char* text)
    {
        std::string s(7, '\0');
        std::memcpy(s.data(), text, std::strlen(text));
        return s;
    }
    CfgError SetAnalog(uint32_t line, uint16_t param, const char* text)
    {
        const std::string value = Text7(text);
        uint32_t length = 7;
        return GpioSetAnalogInParam(gpio, line, param, value.data(), &length, true);
    }
    std::string GetAnalog(uint32_t line, uint16_t param)
    {
        // One byte more than the field, so a full 7-byte value still reads back as a C string.
        char buffer[8] = {};
        uint32_t length = 7;
        EXPECT_EQ(GpioGetAnalogInParam(gpio, line, param, buffer, &length), CFG_SUCCESS);
        return buffer;
    }

    uint16_t gpio = 0;
    uint16_t mfio = 0;
};

TEST(IoPollText, ReadsSecondsAndTenths)
{
    struct Case {
        const char* text;
        CfgError code;
        uint16_t value;
    };
    // Traced from the table: 12.5 gives 125 and 7 gives 70, so the value counts tenths; .5 gives
    // 0; two decimals, a bare trailing dot or 301 (over 300.0) are out of range; a letter or a
    // second dot is invalid; empty text or six characters fail on length.
    const Case cases[] = {
        {"12.5", CFG_SUCCESS, 125}, {"7", CFG_SUCCESS, 70},       {"300.0", CFG_SUCCESS, 3000},
        {".5", CFG_SUCCESS, 0},     {"12.55", CFG_OUT_OF_RANGE, 0}, {"12.", CFG_OUT_OF_RANGE, 0},
        {"301", CFG_OUT_OF_RANGE, 0}, {"1.a", CFG_INVALID_VALUE, 0}, {"1.2.", CFG_INVALID_VALUE, 0},
        {"", CFG_INVALID_LENGTH, 0}, {"123456", CFG_INVALID_LENGTH, 0},
    };
    for (const Case& c : cases) {
        uint16_t value = 0;
        EXPECT_EQ(IoParsePollText(c.text, &value), c.code) << c.text;
        // Values are compared only for the cases that succeed.
        if (c.code == CFG_SUCCESS) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    uint16_t value = 0;
    EXPECT_EQ(IoParsePollText(nullptr, &value), CFG_INVALID_VALUE);
}

TEST_F(IoLines, GroupInterfaceRefusesLinesKindsAndTypes)
{
    char descr[61] = "door";
    uint32_t length = sizeof descr;
    // A line past the last one, input 17 on Gpio or output 8 on MfIo, is reported as an invalid
    // parameter id rather than as a bad index.
    EXPECT_EQ(ResSetDigitalInParam(kGpio, 1, 17, 2, descr, &length, true), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(ResSetDigitalOutParam(kMfIo, 1, 8, 2, descr, &length, true), CFG_INVALID_PARAM_ID);
    uint8_t flag = 1;
    length = 1;
    EXPECT_EQ(ResSetDigitalInParam(kGpio, 1, 1, 1, &flag, &length, true), CFG_INVALID_PARAM_ID);
    // MfIo has no analog inputs, so asking it for one is refused as a wrong resource type.
    EXPECT_EQ(ResGetAnalogInParam(kMfIo, 1, 1, 3, descr, &length), CFG_INVALID_RESOURCE_TYPE);
    EXPECT_EQ(ResGetDigitalInParam(545, 1, 1, 2, descr, &length), CFG_INVALID_RESOURCE_TYPE);
    EXPECT_EQ(ResGetDigitalInParam(kGpio, 2, 1, 2, descr, &length), CFG_INVALID_RESOURCE_INDEX);
    // A Gpio accessor given the MfIo port refuses the port type before it looks at the pointer.
    EXPECT_EQ(GpioGetDigitalInParam(mfio, 1, 4, descr, &length), CFG_INVALID_PORT_TYPE);
    EXPECT_EQ(GpioGetDigitalInParam(gpio, 1, 4, nullptr, &length), CFG_INVALID_POINTER);

    length = sizeof descr;
    ASSERT_EQ(ResSetDigitalInParam(kGpio, 1, 3, 2, descr, &length, true), CFG_SUCCESS);
    char back[61] = {};
    length = 10;
    // A buffer that is too short fails and gets the needed 61 written back, so repeating the call
    // with that length succeeds.
    EXPECT_EQ(ResGetDigitalInParam(kGpio, 1, 3, 2, back, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 61u);
    EXPECT_EQ(ResGetDigitalInParam(kGpio, 1, 3, 2, back, &length), CFG_SUCCESS);
    EXPECT_STREQ(back, "door");
    // A description goes whole, of any characters.
    length = 60;
    // 60 is refused even though door is shorter: the length has to cover the whole 61-byte field.
    EXPECT_EQ(GpioSetDigitalInParam(gpio, 3, 4, descr, &length, true), CFG_INVALID_LENGTH);
    // A control character in the first byte is still accepted.
    descr[0] = '\x07';
    length = sizeof descr;
    EXPECT_EQ(GpioSetDigitalInParam(gpio, 3, 4, descr, &length, true), CFG_SUCCESS);
}

TEST_F(IoLines, DigitalOutputValuesAreCheckedWidenedAndBounded)
{
    uint8_t mode = 2;
    uint32_t length = 1;
    // A mode value of 2 is out of range, and a zero in parameter 4 too.
    EXPECT_EQ(ResSetDigitalOutParam(kGpio, 1, 2, 3, &mode, &length, true), CFG_OUT_OF_RANGE);
    uint16_t zero = 0;
    length = 2;
    EXPECT_EQ(ResSetDigitalOutParam(kGpio, 1, 2, 4, &zero, &length, true), CFG_OUT_OF_RANGE);
    uint32_t pulse = 500;
    length = 8;
    // Eight bytes for a four-byte field fail on length, and the field size of 4 is written back.
    EXPECT_EQ(ResSetDigitalOutParam(kGpio, 1, 2, 4, &pulse, &length, true), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 4u);
    // Two bytes of a four-byte field are widened with zeros.
    uint16_t shortPulse = 500;
    length = 2;
    ASSERT_EQ(ResSetDigitalOutParam(kMfIo, 1, 7, 4, &shortPulse, &length, true), CFG_SUCCESS);
    cIoDigitalOutLine line{};
    ValInitDigitalOutputLine(&line, true);
    EXPECT_EQ(MfIoReadDigitalOutLine(mfio, 7, &line), CFG_SUCCESS);
    EXPECT_EQ(uint32_t{line.pulseTime}, 500u);
    // The gap reads back 250 from the store; parameter 4 wrote only the pulse time.
    EXPECT_EQ(uint32_t{line.pulseGap}, 250u);
}

TEST_F(IoLines, AnalogPairsUseTheGpioCodesAndStoredPartners)
{
    // MIN 100 against the default MAX of 100.0 is refused with 339, and MAX 0.00 against the
    // default MIN with 340.
    EXPECT_EQ(SetAnalog(1, 22, "100"), 339);
    EXPECT_EQ(SetAnalog(1, 23, "0.00"), 340);
    EXPECT_EQ(SetAnalog(1, 24, "9999"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetAnalog(1, 24, "-9999."), CFG_SUCCESS);
    // A disabled low threshold is below every high one.
    EXPECT_EQ(SetAnalog(1, 25, "-9998"), CFG_SUCCESS);
    // With the high threshold at -9998, a low threshold of -9998 is no longer below it and is
    // refused with 341.
    EXPECT_EQ(SetAnalog(1, 24, "-9998"), 341);
    EXPECT_EQ(SetAnalog(1, 26, "10000"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetAnalog(1, 27, "1.2345"), CFG_OUT_OF_RANGE);
    // MIN may go negative and is kept as the text typed.
    EXPECT_EQ(SetAnalog(1, 22, "-50"), CFG_SUCCESS);
    EXPECT_EQ(GetAnalog(1, 22), "-50");

    char partner[8] = {};
    // On a pair refusal the partner buffer gets the stored partner value, here the MAX of 100.0
    // that MIN 100 ran into.
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 22, "100", partner), 339);
    EXPECT_STREQ(partner, "100.0");
    // Empty text is taken, leaves the partner buffer empty, and stores -9999 as the low threshold.
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 24, "", partner), CFG_SUCCESS);
    EXPECT_STREQ(partner, "");
    EXPECT_EQ(GetAnalog(2, 24), "-9999");
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 24, "-9999", partner), CFG_OUT_OF_RANGE);
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 25, "+9999", partner), CFG_OUT_OF_RANGE);
    // A bare - is taken for the high threshold but is out of range for MIN.
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 25, "-", partner), CFG_SUCCESS);
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 22, "-", partner), CFG_OUT_OF_RANGE);
    // -9999.0 has seven characters and fails on length, while the six-character -9999. passed
    // above.
    EXPECT_EQ(GpioSetAnalogValue(gpio, 2, 22, "-9999.0", partner), CFG_INVALID_LENGTH);

    EXPECT_EQ(GpioSetPollText(gpio, 3, "12.5"), CFG_SUCCESS);
    cIoAnalogInLine line{};
    ValInitAnalogInputLine(&line, true);
    ASSERT_EQ(GpioReadAnalogInLine(gpio, 3, &line), CFG_SUCCESS);
    // The text 12.5 is stored as 125 tenths; .5, which IoParsePollText reads as 0, is refused here
    // as out of range, and so is 300.5.
    EXPECT_EQ(uint32_t{line.poll}, 125u);
    EXPECT_EQ(GpioSetPollText(gpio, 3, ".5"), CFG_OUT_OF_RANGE);
    EXPECT_EQ(GpioSetPollText(gpio, 3, "300.5"), CFG_OUT_OF_RANGE);
}

TEST_F(IoLines, WholeArraysCheckOnlyChangedTexts)
{
    CConfPortBlock* block = PortGetPortBlock(gpio);
    ASSERT_NE(block, nullptr);
    auto& rec = static_cast<CConfBlockGPIO*>(block)->Rec0();
    std::memcpy(rec.p22 + 7, "bad", 4);  // line 2 holds a text no check takes
    uint8_t mins[56] = {};
    std::memcpy(mins, rec.p22, sizeof mins);
    uint32_t length = sizeof mins;
    EXPECT_EQ(PortSetParam(gpio, 22, mins, &length), CFG_SUCCESS);
    std::memcpy(mins, "200", 4);  // line 1 above its MAX
    length = sizeof mins;
    // A changed text gets the same pair code as a single set.
    EXPECT_EQ(PortSetParam(gpio, 22, mins, &length), 339);
    std::memset(mins, 'x', 7);
    length = sizeof mins;
    EXPECT_EQ(PortSetParam(gpio, 22, mins, &length), CFG_INVALID_LENGTH);
    // 3001 tenths on the last line is over the 300.0-second limit, so the whole array is refused.
    uint16_t polls[8] = {10, 10, 10, 10, 10, 10, 10, 3001};
    length = sizeof polls;
    EXPECT_EQ(PortSetParam(gpio, 28, polls, &length), CFG_OUT_OF_RANGE);
    uint16_t expiry = 9;
    length = 2;
    EXPECT_EQ(PortSetParam(gpio, 8, &expiry, &length), CFG_OUT_OF_RANGE);
}

TEST_F(IoLines, LineInfoFollowsThePortAndLoadsWhole)
{
    CConfPortBlock* block = PortGetPortBlock(gpio);
    uint8_t* info = static_cast<CConfBlockGPIO*>(block)->GetLineInfo(0);
    ASSERT_NE(info, nullptr);
    // Only index 0 holds an image; index 1 gives null.
    EXPECT_EQ(static_cast<CConfBlockGPIO*>(block)->GetLineInfo(1), nullptr);
    // The image starts with three 16-bit fields: the port, kGpio and index 1.
    uint16_t head[3] = {};
    std::memcpy(head, info, sizeof head);
    EXPECT_EQ(head[0], gpio);
    EXPECT_EQ(head[1], kGpio);
    EXPECT_EQ(head[2], 1u);

    std::string image(reinterpret_cast<const char*>(info), kGpioLineInfoSize);
    // Byte 6, just past that head, is changed so that a successful load can be seen in the live
    // image.
    image[6] = 'Z';
    const auto* data = reinterpret_cast<const uint8_t*>(image.data());
    EXPECT_EQ(GpioLoadLineInfo(nullptr, kGpioLineInfoSize), CFG_INVALID_POINTER);
    // A length of 2930 is refused by GpioLoadLineInfo, and also through CfgLoadSpecialBlock with
    // id 8193; a Gpio-sized image given to the MfIo loader fails on length.
    EXPECT_EQ(GpioLoadLineInfo(data, 2930), CFG_INVALID_LENGTH);
    EXPECT_EQ(CfgLoadSpecialBlock(8193, data, 2930), CFG_INVALID_LENGTH);
    EXPECT_EQ(MfIoLoadLineInfo(data, kGpioLineInfoSize), CFG_INVALID_LENGTH);
    std::string other = image;
    // With the MfIo port in the head the Gpio loader refuses the port type; with 1999 in the head
    // it refuses the port itself.
    std::memcpy(other.data(), &mfio, 2);
    EXPECT_EQ(GpioLoadLineInfo(reinterpret_cast<const uint8_t*>(other.data()), kGpioLineInfoSize),
              CFG_INVALID_PORT_TYPE);
    const uint16_t none = 1999;
    std::memcpy(other.data(), &none, 2);
    EXPECT_EQ(GpioLoadLineInfo(reinterpret_cast<const uint8_t*>(other.data()), kGpioLineInfoSize), CFG_INVALID_PORT);
    // The load copies the whole image over the live one, so byte 6 now reads Z.
    ASSERT_EQ(GpioLoadLineInfo(data, kGpioLineInfoSize), CFG_SUCCESS);
    EXPECT_EQ(info[6], 'Z');
    std::string mf(864, '\0');
    std::memcpy(mf.data(), &mfio, 2);
    // An 864-byte image carrying the MfIo port still fails on length.
    EXPECT_EQ(MfIoLoadLineInfo(reinterpret_cast<const uint8_t*>(mf.data()), 864), CFG_INVALID_LENGTH);
}

TEST_F(IoLines, ListingRowsFollowTheDefaults)
{
    char buffer[512] = {};
    cTextStream s;
    s.Bind(buffer, sizeof buffer);

    cIoDigitalOutLine out{};
    ValInitDigitalOutputLine(&out, true);
    // A line at its defaults prints nothing and returns false; each row that prints returns true.
    EXPECT_FALSE(IoShowDigitalOutLine(2, out, s, false, true));
    out.mode = 1;
    out.pulseTime = 500;
    EXPECT_TRUE(IoShowDigitalOutLine(2, out, s, false, false));
    std::strcpy(out.descr, "bell");
    out.mode = 0;
    out.dft = 1;
    // A description gives the row two lines: the text first, then the values under an empty index
    // column, with dft 1 shown as ON.
    EXPECT_TRUE(IoShowDigitalOutLine(3, out, s, false, false));
    s.Finish();
    EXPECT_EQ(std::string(buffer),
              "       2      | PULSE    500         250           LAST   OFF\r\n"
              "       3      | bell\r\n"
              "              | VALUE                              LAST   ON\r\n");

    s.Clear();
    cIoAnalogInLine in{};
    ValInitAnalogInputLine(&in, true);
    std::strcpy(in.min, "0.000");
    // MIN 0.000 still counts as a default here, so nothing prints; once another field changes, the
    // row shows MIN as typed.
    EXPECT_FALSE(IoShowAnalogInLine(1, in, s, false));
    // -9999. prints as -, 50 prints as typed, and a poll of 125 prints as 12.5.
    std::strcpy(in.almLo, "-9999.");
    std::strcpy(in.almHi, "50");
    in.poll = 125;
    EXPECT_TRUE(IoShowAnalogInLine(1, in, s, false));
    // A description that fills its field is cut at the field.
    cIoDigitalInLine din{};
    ValInitIoLineRecord(&din, true);
    std::memset(din.descr, 'd', sizeof din.descr);
    EXPECT_TRUE(IoShowDigitalInLine(4, din, s, false));
    s.Finish();
    EXPECT_EQ(std::string(buffer), "       1      | %        0.000   100.0   -       50      5.0     1.0     12.5\r\n"
                                   "       4      | " + std::string(61, 'd') + "\r\n");
}

TEST_F(IoLines, MultiFunctionBlocksCheckTheirValues)
{
    uint16_t temp = 0;
    // The temperature checks below run on the first port of type 220.
    ASSERT_TRUE(PortFindByType(220, &temp));
    // Copies up to 8 bytes and passes their count as the length, so each call sets exactly the
    // bytes listed.
    auto set = [&](uint16_t port, uint16_t id, std::initializer_list<uint8_t> bytes) {
        uint8_t data[8] = {};
        std::copy(bytes.begin(), bytes.end(), data);
        uint32_t length = static_cast<uint32_t>(bytes.size());
        return PortSetParam(port, id, data, &length);
    };
    // Five one-byte entries, as many as the sensors D P lists.
    EXPECT_EQ(set(temp, 8, {255, 40, 255, 255, 255}), CFG_SUCCESS);
    EXPECT_EQ(set(temp, 9, {255, 45, 255, 255, 255}), CFG_SUCCESS);   // 45 is not below 40 + 5
    // An optimum of 41 conflicts with the alarm of 45, since 41 + 5 is above 45.
    EXPECT_EQ(set(temp, 8, {255, 41, 255, 255, 255}), CFG_CONFLICTING_VALUE);
    // A hysteresis of 6 for the second entry conflicts with its 40 and 45 pair (40 + 6 > 45); a 0
    // in the first entry is out of range.
    EXPECT_EQ(set(temp, 10, {5, 6, 5, 5, 5}), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(set(temp, 10, {0, 5, 5, 5, 5}), CFG_OUT_OF_RANGE);
    // An optimum of 20 and an alarm of 81 are out of range.
    EXPECT_EQ(set(temp, 8, {20, 40, 255, 255, 255}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(set(temp, 9, {81, 45, 255, 255, 255}), CFG_OUT_OF_RANGE);

    ASSERT_EQ(ResAdd(554, 1, 0), CFG_SUCCESS);
    uint16_t lua = 0;
    ASSERT_EQ(ResGetPortIndex(554, 1, &lua), CFG_SUCCESS);
    EXPECT_EQ(set(lua, 7, {0, 0}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(set(lua, 8, {11}), CFG_OUT_OF_RANGE);
    // The same ids give different codes on Lua and LPad ports: parameter 5 with the value 2 is out
    // of range on Lua but an invalid value on LPad.
    EXPECT_EQ(set(lua, 4, {0x10, 0x00}), CFG_SUCCESS);
    EXPECT_EQ(set(lua, 5, {2}), CFG_OUT_OF_RANGE);
    ASSERT_EQ(ResAdd(584, 1, 0), CFG_SUCCESS);
    uint16_t lpad = 0;
    ASSERT_EQ(ResGetPortIndex(584, 1, &lpad), CFG_SUCCESS);
    // 100 in the low byte is refused as an invalid value, while the next set of 0x00, 0x08 is
    // taken.
    EXPECT_EQ(set(lpad, 8, {100, 0}), CFG_INVALID_VALUE);
    EXPECT_EQ(set(lpad, 8, {0x00, 0x08}), CFG_SUCCESS);
    EXPECT_EQ(set(lpad, 4, {0x10, 0x00}), CFG_OUT_OF_RANGE);
    EXPECT_EQ(set(lpad, 5, {2}), CFG_INVALID_VALUE);
}

}  // namespace
