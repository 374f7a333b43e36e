// The link-layer (Mlm) port block: defaults, value checks, the LT1/LT3 and
// LCR/LCRKEY coupling, and the value vocabularies.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_classes.h"
#include "hardware/hw_service.h"

namespace {

// Tests the Mlm port block on its own, with no store: the defaults of a new block, range and value
// checks by parameter id, and couplings where one field limits or changes another. Set passes a
// value through a 32-bit local with a chosen length; SetField passes a whole struct or char array
// with its own size as the length. Tests that depend on couplings build a new block so they start
// from the defaults. CheckParam is shown to check a value alone, leaving the record and its
// couplings untouched.
CfgError Set(CConfBlockMLM& b, uint16_t id, uint32_t value, uint32_t length)
{
    return b.SetParam(0, id, &value, &length);
}

template <class T>
CfgError SetField(CConfBlockMLM& b, uint16_t id, const T& field)
{
    uint32_t length = sizeof field;
    return b.SetParam(0, id, &field, &length);
}

TEST(MlmBlock, NewBlockDefaults)
{
    CConfBlockMLM b;
    const CPortRecordMLM& r = b.Rec0();
    EXPECT_EQ(+r.head.portIndex, kPortNone);
    EXPECT_EQ(+r.head.resType, 512);
    EXPECT_EQ(+r.head.logMask, 3);
    EXPECT_EQ(+r.mpx, 1);
    EXPECT_EQ(+r.t1, 1000);
    EXPECT_EQ(+r.t3, 3000);
    EXPECT_EQ(+r.n2, 3);
    EXPECT_EQ(+r.p11, 64);
    EXPECT_EQ(+r.backupResPort, kPortNone);
    EXPECT_EQ(+r.lowerResPort, kPortNone);
    EXPECT_EQ(+r.autoconnect, 0);
    EXPECT_EQ(+r.compressionOn, 1);
    EXPECT_EQ(+r.qos, 1);
    EXPECT_EQ(+r.maxRetries, 5);
    EXPECT_EQ(+r.retryBase, 3);
    EXPECT_EQ(+r.dataDownTime, 220);
    EXPECT_EQ(+r.voiceDownTime, 10);
    EXPECT_EQ(+r.vpi, 8);
    EXPECT_EQ(+r.vci, 35);
    EXPECT_EQ(+r.upDownTime, 0xFFFF);
    const uint8_t anyFull[4] = {255, 255, 255, 255};
    EXPECT_EQ(std::memcmp(r.cgi, anyFull, 4), 0);
    EXPECT_EQ(std::memcmp(r.cgo, anyFull, 4), 0);
    EXPECT_EQ(+r.cdi[0], 255);
    EXPECT_EQ(+r.cdo[1], 255);
    cDayTimeRange range{};
    std::memcpy(&range, r.timeRange, sizeof range);
    EXPECT_TRUE(range.IsAlways());
    // Only record 0 exists, so defaults for index 1 are refused.
    EXPECT_EQ(b.SetDefaults(1), CFG_INVALID_INDEX);
}

TEST(MlmBlock, Lt1RaisesLt3AndLt3KeepsTwiceLt1)
{
    CConfBlockMLM b;
    // LT1 of 10000 raises LT3 from 3000 to 20000, twice LT1.
    EXPECT_EQ(Set(b, 8, 10000, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().t1, 10000);
    EXPECT_EQ(+b.Rec0().t3, 20000);
    // 15000 is below twice LT1 and conflicts, and LT3 keeps its 20000.
    EXPECT_EQ(Set(b, 9, 15000, 2), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(+b.Rec0().t3, 20000);
    EXPECT_EQ(Set(b, 9, 20000, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 8, 199, 2), CFG_OUT_OF_RANGE);
    EXPECT_EQ(Set(b, 9, 45001, 2), CFG_OUT_OF_RANGE);
    // A lower LT1 leaves LT3 as it is.
    EXPECT_EQ(Set(b, 8, 300, 2), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().t3, 20000);
}

TEST(MlmBlock, KeyNeedsEncryptionAndNoEncryptionClearsIt)
{
    CConfBlockMLM b;
    // A key is refused while parameter 33 is 0; once it is 1, key 5 is taken; clearing 33 also
    // sets the key to 0.
    EXPECT_EQ(Set(b, 34, 5, 1), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(Set(b, 33, 1, 1), CFG_SUCCESS);
    EXPECT_EQ(Set(b, 34, 5, 1), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().cryptKey, 5);
    EXPECT_EQ(Set(b, 34, 64, 1), CFG_INVALID_VALUE);
    EXPECT_EQ(Set(b, 33, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(+b.Rec0().cryptKey, 0);
    // 4 is not an encryption mode; 3 is, according to MlmIsEncryptionMode.
    EXPECT_EQ(Set(b, 33, 4, 1), CFG_INVALID_VALUE);
}

TEST(MlmBlock, RangesOfTheNumericFields)
{
    struct Case {
        uint16_t id;
        uint32_t value;
        uint32_t length;
        CfgError result;
    };
    // Each case runs on a fresh block: 29 takes 0xFFFF and 65534 but not 9, 38 takes 0xFFFF but
    // not 59, and a length of 3 fails for the 2-byte field 8.
    const Case cases[] = {
        {29, 0xFFFF, 2, CFG_SUCCESS},    {29, 9, 2, CFG_OUT_OF_RANGE},   {29, 65534, 2, CFG_SUCCESS},
        {30, 901, 2, CFG_OUT_OF_RANGE},  {30, 5, 2, CFG_SUCCESS},        {38, 59, 2, CFG_OUT_OF_RANGE},
        {38, 0xFFFF, 2, CFG_SUCCESS},    {28, 2, 1, CFG_OUT_OF_RANGE},   {28, 3, 1, CFG_SUCCESS},
        {40, 3601, 2, CFG_OUT_OF_RANGE}, {41, 0, 2, CFG_SUCCESS},        {10, 0, 1, CFG_OUT_OF_RANGE},
        {10, 99, 1, CFG_SUCCESS},        {11, 63, 2, CFG_OUT_OF_RANGE},  {14, 5, 1, CFG_SUCCESS},
        {14, 6, 1, CFG_OUT_OF_RANGE},    {7, 3, 1, CFG_INVALID_VALUE},   {31, 2, 1, CFG_INVALID_VALUE},
        {35, 2, 1, CFG_OUT_OF_RANGE},    {25, 3, 1, CFG_INVALID_VALUE},  {26, 2, 1, CFG_SUCCESS},
        {6, 32, 1, CFG_INVALID_VALUE},   {6, 159, 1, CFG_SUCCESS},       {2, 689, 2, CFG_SUCCESS},
        {2, 100, 2, CFG_INVALID_VALUE},  {4, 5, 2, CFG_OUT_OF_RANGE},    {12, 2000, 2, CFG_INVALID_VALUE},
        {16, 1999, 2, CFG_SUCCESS},      {27, 0xFFFF, 2, CFG_SUCCESS},   {99, 0, 1, CFG_INVALID_PARAM_ID},
        {8, 1000, 3, CFG_INVALID_LENGTH},
    };
    for (const Case& c : cases) {
        CConfBlockMLM b;
        EXPECT_EQ(Set(b, c.id, c.value, c.length), c.result) << "id " << c.id << " value " << c.value;
    }
}

TEST(MlmBlock, NumbersSubaddressesAndTimeWindow)
{
    CConfBlockMLM b;
    cPartyNumberFull calling{};
    calling.Init();
    std::strcpy(calling.digits, "0123");
    EXPECT_EQ(SetField(b, 17, calling), CFG_SUCCESS);
    // Presentation "missing" takes only the any screening.
    calling.presentation = kNumCodeMissing;
    calling.screening = 1;
    EXPECT_EQ(SetField(b, 17, calling), CFG_INVALID_VALUE);
    calling.screening = kNumCodeAny;
    EXPECT_EQ(SetField(b, 17, calling), CFG_SUCCESS);
    // Screening 254 is an input value only.
    calling.presentation = 0;
    calling.screening = kNumCodeMissing;
    EXPECT_EQ(SetField(b, 17, calling), CFG_SUCCESS);
    // The same number is taken for 17 but refused for 21; digits containing a letter are refused
    // for 21 too.
    EXPECT_EQ(SetField(b, 21, calling), CFG_INVALID_VALUE);
    calling.screening = kNumCodeAny;
    std::strcpy(calling.digits, "12A");
    EXPECT_EQ(SetField(b, 21, calling), CFG_INVALID_VALUE);

    cPartyNumber called{};
    called.InitAny();
    called.ton = 7;
    // A type-of-number of 7 is refused for 18, and 16 is taken for 22.
    EXPECT_EQ(SetField(b, 18, called), CFG_INVALID_VALUE);
    called.ton = 16;
    EXPECT_EQ(SetField(b, 22, called), CFG_SUCCESS);

    char sub[21] = "AB12";
    EXPECT_EQ(SetField(b, 19, sub), CFG_SUCCESS);
    std::strcpy(sub, "A B");
    // A space makes the subaddress invalid; an all-empty one is taken.
    EXPECT_EQ(SetField(b, 24, sub), CFG_INVALID_VALUE);
    char empty[21] = {};
    EXPECT_EQ(SetField(b, 20, empty), CFG_SUCCESS);

    cDayTimeRange range{};
    range.InitAlways();
    range.to = 1440;
    // An end of 1440 is refused, and 600 is taken.
    EXPECT_EQ(SetField(b, 39, range), CFG_INVALID_VALUE);
    range.to = 600;
    EXPECT_EQ(SetField(b, 39, range), CFG_SUCCESS);
}

TEST(MlmBlock, ValueOnlyCheckLeavesCouplingToTheRecord)
{
    CConfBlockMLM b;
    uint32_t length = 2;
    uint16_t t3 = 700;  // below twice the stored LT1, yet in range
    EXPECT_EQ(b.CheckParam(0, 9, &t3, &length), CFG_SUCCESS);
    uint8_t key = 5;
    length = 1;
    EXPECT_EQ(b.CheckParam(0, 34, &key, &length), CFG_SUCCESS);
    uint8_t active = 2;
    // CheckParam still checks the range, the id, the pointer and the length.
    EXPECT_EQ(b.CheckParam(0, 5, &active, &length), CFG_OUT_OF_RANGE);
    EXPECT_EQ(b.CheckParam(0, 77, &active, &length), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(b.CheckParam(0, 5, nullptr, &length), CFG_INVALID_POINTER);
    length = 3;
    EXPECT_EQ(b.CheckParam(0, 8, &t3, &length), CFG_INVALID_LENGTH);
    // The record still holds its defaults, so nothing CheckParam accepted was stored.
    EXPECT_EQ(+b.Rec0().t3, 3000);
    EXPECT_EQ(+b.Rec0().cryptKey, 0);
}

TEST(MlmVocabulary, NamesAndParsers)
{
    EXPECT_STREQ(MlmMpxModeName(2), "EXT");
    // Codes past the last name give Unk for mpx and autoconnect but Unknown for encryption.
    EXPECT_STREQ(MlmMpxModeName(3), "Unk");
    EXPECT_STREQ(MlmAutoconnectModeName(1), "NAILED-UP");
    EXPECT_STREQ(MlmAutoconnectModeName(2), "Unk");
    EXPECT_STREQ(MlmEncryptionModeName(3), "ALL");
    EXPECT_STREQ(MlmEncryptionModeName(4), "Unknown");
    uint8_t v = 9;
    // The parsers take any case and return 0 on success; null text is refused as an invalid value.
    EXPECT_EQ(MlmParseMpxMode("ext", &v), 0);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(MlmParseEncryptionMode("Voice", &v), 0);
    EXPECT_EQ(v, 2);
    EXPECT_EQ(MlmParseAutoconnectMode("nailed-up", &v), 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(MlmParseMpxMode("MAYBE", &v), CFG_INVALID_VALUE);
    EXPECT_EQ(MlmParseAutoconnectMode(nullptr, &v), CFG_INVALID_VALUE);
    EXPECT_TRUE(MlmIsEncryptionMode(3));
    EXPECT_FALSE(MlmIsAutoconnectMode(2));
}

}  // namespace
