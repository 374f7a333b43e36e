// The switch-wide settings block over a factory configuration: the check,
// the tone sets and the functions that read it.
#include <gtest/gtest.h>

#include <cstring>

#include "../convert/store_fixture.h"
#include "common/values/small_values.h"
#include "cti/ports/cti_port_service.h"
#include "cti/sys/cti_sys_service.h"

namespace {

// Fixture over the factory store whose helpers wrap CtiSysSetParam and CtiSysGetParamEffective, so
// each case passes only an id and a value. The size goes in by pointer, which lets the same setter
// take 1-, 2- and 4-byte values and whole text fields.
class CtiSys : public FactoryStore {
protected:
    CfgError SetU16(uint16_t id, uint16_t value) {
        uint32_t size = sizeof value;
        return CtiSysSetParam(id, &value, &size);
    }
    CfgError SetU8(uint16_t id, uint8_t value) {
        uint32_t size = sizeof value;
        return CtiSysSetParam(id, &value, &size);
    }
    // The text is copied into a zeroed 160-byte field, cut at 159 characters so it stays
    // terminated. The size passed is fieldSize, not the text length, so the setter gets the whole
    // field with zero padding: "sys" with fieldSize 6 sends 's','y','s',0,0,0.
    CfgError SetText(uint16_t id, const char* text, uint32_t fieldSize) {
        char field[160] = {};
        std::strncpy(field, text, sizeof field - 1);
        uint32_t size = fieldSize;
        return CtiSysSetParam(id, field, &size);
    }
    // If the read fails, the EXPECT records a failure and the helper returns the initial 0.
    uint16_t GetU16(uint16_t id) {
        uint16_t value = 0;
        uint32_t size = sizeof value;
        EXPECT_EQ(CtiSysGetParamEffective(id, &value, &size), CFG_SUCCESS);
        return value;
    }
};

// Each case gives a parameter, a value, whether it is 16-bit, and the raw code expected. The codes
// 14 and 15 are distinct refusals. For id 156, 300, 812 and 16172 are taken and 299 and 16173 give
// 15, yet 813, which lies between accepted values, gives 14.
TEST_F(CtiSys, NumericRules) {
    struct Case {
        uint16_t id;
        uint16_t value;
        bool wide;
        int expected;
    };
    const Case cases[] = {
        {156, 300, true, 0},  {156, 812, true, 0},  {156, 16172, true, 0}, {156, 813, true, 14},
        {156, 299, true, 15}, {156, 16173, true, 15}, {137, 32, false, 0}, {137, 128, false, 0},
        {137, 34, false, 14}, {137, 28, false, 15},  {137, 132, false, 15}, {100, 255, false, 15},
        {61, 3, false, 14},   {20, 3, false, 15},    {153, 0xD8, false, 0}, {153, 0xD7, false, 15},
        {2, 612, true, 0},    {2, 611, true, 14},    {2, 9999, true, 15},  {5, 2, false, 14},
    };
    for (const Case& c : cases) {
        // Every narrow value in the table is at most 255, so the cast to 8 bits does not change
        // it.
        const CfgError r = c.wide ? SetU16(c.id, c.value) : SetU8(c.id, static_cast<uint8_t>(c.value));
        EXPECT_EQ(r, c.expected) << "id " << c.id << " value " << c.value;
    }
    // 16172 was the last value taken for id 156. The three refusals after it did not overwrite it.
    EXPECT_EQ(GetU16(156), 16172);
}

// Id 245 takes a 4-byte value: 200000 passes and 60000 is out of range. The text cases show an
// empty field gives CFG_INVALID_LENGTH, while a badly formed one ("..", upper-case "K2R5W2", "0a")
// gives CFG_INVALID_VALUE.
TEST_F(CtiSys, SizeClassAndTexts) {
    uint32_t value = 200000, size = 4;
    EXPECT_EQ(CtiSysSetParam(245, &value, &size), CFG_SUCCESS);
    value = 60000;
    EXPECT_EQ(CtiSysSetParam(245, &value, &size), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetText(69, "sys", 6), CFG_OUT_OF_RANGE);
    EXPECT_EQ(SetText(240, "", 21), CFG_INVALID_LENGTH);
    EXPECT_EQ(SetText(240, "*", 21), CFG_SUCCESS);
    EXPECT_EQ(SetText(240, "..", 21), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(103, "k1r5w2", 9), CFG_SUCCESS);
    EXPECT_EQ(SetText(103, "K2R5W2", 9), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(190, "0a", 7), CFG_INVALID_VALUE);
    EXPECT_EQ(SetText(190, "", 7), CFG_INVALID_LENGTH);
}

// The 12-byte set is zero-filled after its listed entries. {1, 2, 6, 8, 1} is taken, while {1, 2,
// 2} is refused with the raw code 83 and the all-zero set with CFG_INVALID_VALUE.
TEST_F(CtiSys, CoderSets) {
    uint8_t set[12] = {1, 2, 6, 8, 1};
    uint32_t size = sizeof set;
    EXPECT_EQ(CtiSysSetParam(16, set, &size), CFG_SUCCESS);
    uint8_t twice[12] = {1, 2, 2};
    EXPECT_EQ(CtiSysSetParam(16, twice, &size), 83);
    uint8_t star[12] = {0};
    EXPECT_EQ(CtiSysSetParam(16, star, &size), CFG_INVALID_VALUE);
}

// Storing 500 in id 34 leaves its effective value at 7000 while the factory tone set is selected.
// Only after switching to kToneSetUserDef does the stored 500 show, and kToneSetItaly then
// supplies 200 instead.
TEST_F(CtiSys, ToneSetOverridesStoredPhases) {
    EXPECT_EQ(GetU16(34), 7000);
    EXPECT_EQ(GetU16(160), 200);
    EXPECT_EQ(SetU16(34, 500), CFG_SUCCESS);
    EXPECT_EQ(GetU16(34), 7000);
    EXPECT_EQ(SetU8(33, kToneSetUserDef), CFG_SUCCESS);
    EXPECT_EQ(GetU16(34), 500);
    EXPECT_EQ(SetU8(33, kToneSetItaly), CFG_SUCCESS);
    EXPECT_EQ(GetU16(34), 200);
}

// Changing the length from 2 to 4 answers CFG_SET_WITH_CHANGES rather than plain success, and 21
// is out of range. The getter then reports the 4 that was kept.
TEST_F(CtiSys, NumLengthReportsChanges) {
    EXPECT_EQ(SetU8(114, 2), CFG_SUCCESS);
    EXPECT_EQ(SetU8(114, 4), CFG_SET_WITH_CHANGES);
    EXPECT_EQ(SetU8(114, 21), CFG_OUT_OF_RANGE);
    uint8_t length = 0;
    EXPECT_EQ(CtiSysGetNumLength(&length), CFG_SUCCESS);
    EXPECT_EQ(length, 4);
}

TEST_F(CtiSys, Functions) {
    EXPECT_EQ(CtiSysGetDftCallLog(), 0);
    cMailAddrSel mail{};
    mail.mode = cMailAddrSel::kList;
    std::strcpy(mail.text, "a@b.c");
    char buffer[8];
    EXPECT_EQ(CtiSysResolveMailFrom(&mail, buffer, 4), CFG_SUCCESS);
    EXPECT_STREQ(buffer, "a@b");
    EXPECT_EQ(CtiSysResolveMailFrom(&mail, nullptr, 4), CFG_INVALID_POINTER);
    // Mode 2 is neither of the modes the resolver accepts here, so it answers CFG_OUT_OF_RANGE.
    mail.mode = 2;
    EXPECT_EQ(CtiSysResolveMailFrom(&mail, buffer, sizeof buffer), CFG_OUT_OF_RANGE);
    char text[40];
    // For "IT" the country text gets a file name appended, while "dft" is returned unchanged.
    EXPECT_STREQ(CtiSysCountryText("IT", text, sizeof text), "IT (SL-IT.BIN)");
    EXPECT_STREQ(CtiSysCountryText("dft", text, sizeof text), "dft");
    EXPECT_STREQ(CtiAddrBookName(254), "ALL");
    EXPECT_EQ(CtiToneSetFind(1), nullptr);
}

}  // namespace
