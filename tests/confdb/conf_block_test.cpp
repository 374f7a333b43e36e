/*
 * Tests CConfBlock through a 13-byte packed record and a subclass with two instances of it. The
 * subclass counts calls to its value check and logs the instances it sets to defaults, so tests
 * can see whether SetParam got past its argument checks and in what order SetAllDefaults visits
 * instances. Most tests build a fresh block and clear the modified flag. They then call parameter,
 * record or image access and compare return codes, record bytes, the flag and the stamp.
 */
#include "confdb/conf_block.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

#pragma pack(push, 1)
// Packing removes padding, so the fields sit at byte offsets 0, 1, 3 and 7 and the record is
// exactly 13 bytes, as the static_assert below checks.
struct TestRecord {
    uint8_t flag;
    uint16_t small;
    uint32_t wide;
    uint8_t text[6];
};
#pragma pack(pop)
static_assert(sizeof(TestRecord) == 13);

// The descriptor table covers only ids 1, 2, 3 and 7, so the tests use ids 0, 4 and 5 as ids with
// no descriptor.
constexpr CConfParamDesc kTestParams[] = {
    CONF_PARAM(1, TestRecord, flag, ""),
    CONF_PARAM(2, TestRecord, small, ""),
    CONF_PARAM(3, TestRecord, wide, ""),
    CONF_PARAM(7, TestRecord, text, ""),
};

// A block of two instances whose value check refuses 0xEE in the flag with 14
// and, for a small value of 7, also sets the flag and answers 21.
class TestBlock : public CConfBlock {
public:
    // Passes 4 as the descriptor count and m_records as storage for 2 instances; block id 200
    // falls in none of the ids the parameter-three test expects to be ignored.
    explicit TestBlock(uint32_t blockId = 200)
        : CConfBlock(blockId, kTestParams, 4, reinterpret_cast<uint8_t*>(m_records), 2) {}

    CfgError ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) override {
        ++checks;
        // Only the first byte is read, so on a little-endian host any small value whose low byte
        // is 7, such as 0x0107, also takes the second branch.
        const uint8_t first = static_cast<const uint8_t*>(data)[0];
        if (paramId == 1 && first == 0xEE) return CFG_INVALID_VALUE;
        if (paramId == 2 && first == 7) {
            // Byte 0 of the packed record is the flag, so this is the extra change that the
            // CFG_SET_WITH_CHANGES answer reports.
            Record(instance)[0] = 1;
            return CFG_SET_WITH_CHANGES;
        }
        (void)length;
        return CFG_SUCCESS;
    }
    CfgError SetDefaults(uint32_t instance) override {
        defaulted.push_back(instance);
        // The default of 99 matches neither instance 0 nor 1, so every instance succeeds until a
        // test sets failingInstance.
        return instance == failingInstance ? CFG_INVALID_INDEX : CFG_SUCCESS;
    }

    TestRecord m_records[2] = {};
    int checks = 0;
    std::vector<uint32_t> defaulted;
    uint32_t failingInstance = 99;
};

// checks staying 0 shows that each refusal happens before ValidateParam runs; a null length gives
// CFG_INVALID_LENGTH from GetParam but CFG_INVALID_POINTER from SetParam.
TEST(ConfBlock, ParameterAccessRefusesBadArgumentsWithItsCodes) {
    TestBlock block;
    uint8_t buffer[16] = {};
    uint32_t length = 4;
    EXPECT_EQ(block.GetParam(2, 3, buffer, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(block.GetParam(0, 3, nullptr, &length), CFG_INVALID_POINTER);
    EXPECT_EQ(block.GetParam(0, 3, buffer, nullptr), CFG_INVALID_LENGTH);
    EXPECT_EQ(block.GetParam(0, 4, buffer, &length), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(block.SetParam(2, 3, buffer, &length), CFG_INVALID_INDEX);
    EXPECT_EQ(block.SetParam(0, 3, nullptr, &length), CFG_INVALID_POINTER);
    EXPECT_EQ(block.SetParam(0, 3, buffer, nullptr), CFG_INVALID_POINTER);
    EXPECT_EQ(block.SetParam(0, 0, buffer, &length), CFG_INVALID_PARAM_ID);
    EXPECT_EQ(block.checks, 0);
}

// The length is in-out. SetParam refuses 5 bytes and GetParam refuses 3 bytes for the 4-byte
// field, and both write back 4. GetParam accepts a 16-byte buffer for the 6-byte text and writes
// back 6.
TEST(ConfBlock, WrongLengthsAnswer16AndGiveTheFieldLength) {
    TestBlock block;
    uint8_t buffer[16] = {};
    uint32_t length = 5;
    EXPECT_EQ(block.SetParam(0, 3, buffer, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 4u);
    length = 3;
    EXPECT_EQ(block.GetParam(0, 3, buffer, &length), CFG_INVALID_LENGTH);
    EXPECT_EQ(length, 4u);
    length = 16;
    EXPECT_EQ(block.GetParam(0, 7, buffer, &length), CFG_SUCCESS);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(block.checks, 0);
}

// Two bytes go into the low end of the 4-byte field: on a little-endian host, 0x11223344 becomes
// 0x1122BBAA. Unary plus copies the packed field into a temporary before EXPECT_EQ binds it.
TEST(ConfBlock, ShortValueWritesOnlyItsBytes) {
    TestBlock block;
    block.m_records[1].wide = 0x11223344;
    uint8_t value[2] = {0xAA, 0xBB};
    uint32_t length = 2;
    ASSERT_EQ(block.SetParam(1, 3, value, &length), CFG_SUCCESS);
    EXPECT_EQ(+block.m_records[1].wide, 0x1122BBAAu);
    EXPECT_EQ(+block.m_records[0].wide, 0u);
}

// An equal value still passes through the value check, since checks becomes 1, but leaves both the
// flag and the stamp untouched.
TEST(ConfBlock, UnchangedValueLeavesFlagAndStampChangedValueSetsBoth) {
    TestBlock block;
    block.m_records[0].small = 0x0102;
    block.ClearModified();
    uint16_t same = 0x0102;
    uint32_t length = 2;
    EXPECT_EQ(block.SetParam(0, 2, &same, &length), CFG_SUCCESS);
    EXPECT_EQ(block.checks, 1);
    EXPECT_FALSE(block.IsModified());
    EXPECT_EQ(block.GetStamp(), 0u);

    uint16_t other = 0x0203;
    EXPECT_EQ(block.SetParam(0, 2, &other, &length), CFG_SUCCESS);
    EXPECT_EQ(+block.m_records[0].small, 0x0203);
    EXPECT_TRUE(block.IsModified());
    EXPECT_NE(block.GetStamp(), 0u);
}

TEST(ConfBlock, ValueCheckDecidesWhetherTheValueIsStored) {
    TestBlock block;
    block.ClearModified();
    uint8_t refused = 0xEE;
    uint32_t length = 1;
    EXPECT_EQ(block.SetParam(0, 1, &refused, &length), CFG_INVALID_VALUE);
    EXPECT_EQ(block.m_records[0].flag, 0);
    EXPECT_FALSE(block.IsModified());

    uint16_t conflicting = 7;
    length = 2;
    EXPECT_EQ(block.SetParam(0, 2, &conflicting, &length), CFG_SET_WITH_CHANGES);
    EXPECT_EQ(+block.m_records[0].small, 7);
    EXPECT_EQ(block.m_records[0].flag, 1);
    EXPECT_TRUE(block.IsModified());
}

// Parameter 3 does not mark blocks 15, 6 or 54, but it does mark block 200; block 15 still marks
// for parameters 7 and 2.
TEST(ConfBlock, HardwareBlocksIgnoreParameterThree) {
    const struct {
        uint32_t blockId;
        uint16_t paramId;
        bool marks;
    } cases[] = {
        {15, 3, false}, {15, 7, true}, {15, 2, true}, {6, 3, false}, {54, 3, false}, {200, 3, true},
    };
    for (const auto& c : cases) {
        TestBlock block(c.blockId);
        block.ClearModified();
        block.OnParamChanged(c.paramId);
        EXPECT_EQ(block.IsModified(), c.marks) << c.blockId << "/" << c.paramId;
    }
}

TEST(ConfBlock, LoadImageNeedsTheExactImageSizeAndMarksNothing) {
    TestBlock block;
    block.ClearModified();
    // 2 × 13 = 26 bytes of 0x5A, matching GetImageSize.
    std::vector<uint8_t> image(2 * sizeof(TestRecord), 0x5A);
    EXPECT_EQ(block.GetImageSize(), image.size());
    EXPECT_EQ(block.LoadImage(image.data(), image.size() - 1), CFG_INVALID_LENGTH);
    // Now 27 bytes, one too many; flag still 0 afterwards shows that a refused image copies
    // nothing.
    image.push_back(0x5A);
    EXPECT_EQ(block.LoadImage(image.data(), image.size()), CFG_INVALID_LENGTH);
    EXPECT_EQ(block.m_records[1].flag, 0);
    EXPECT_EQ(block.LoadImage(image.data(), image.size() - 1), CFG_SUCCESS);
    EXPECT_EQ(block.m_records[1].text[5], 0x5A);
    EXPECT_FALSE(block.IsModified());
    EXPECT_EQ(block.GetStamp(), 0u);
}

TEST(ConfBlock, RecordAccessChecksAndMarksOnlyChanges) {
    TestBlock block;
    block.ClearModified();
    TestRecord record = {};
    // 12 bytes are one short of the 13-byte record.
    EXPECT_EQ(block.GetRecord(0, &record, sizeof record - 1), CFG_INVALID_LENGTH);
    EXPECT_EQ(block.SetRecord(2, &record, sizeof record), CFG_INVALID_INDEX);
    EXPECT_EQ(block.SetRecord(0, nullptr, sizeof record), CFG_INVALID_POINTER);
    // An all-zero record equals the zeroed instance 0, so the flag stays clear until wide becomes
    // 9.
    EXPECT_EQ(block.SetRecord(0, &record, sizeof record), CFG_SUCCESS);
    EXPECT_FALSE(block.IsModified());
    record.wide = 9;
    EXPECT_EQ(block.SetRecord(1, &record, sizeof record), CFG_SUCCESS);
    EXPECT_TRUE(block.IsModified());
    TestRecord back = {};
    EXPECT_EQ(block.GetRecord(1, &back, sizeof back), CFG_SUCCESS);
    EXPECT_EQ(+back.wide, 9u);
}

TEST(ConfBlock, SetAllDefaultsStopsAtTheFirstFailure) {
    TestBlock block;
    block.failingInstance = 0;
    // Only instance 0 appears in the log, so instance 1 is never reached after the first failure.
    EXPECT_EQ(block.SetAllDefaults(), CFG_INVALID_INDEX);
    EXPECT_EQ(block.defaulted, std::vector<uint32_t>{0});
    block.failingInstance = 99;
    block.defaulted.clear();
    EXPECT_EQ(block.SetAllDefaults(), CFG_SUCCESS);
    EXPECT_EQ(block.defaulted, (std::vector<uint32_t>{0, 1}));
}

TEST(ConfBlock, BlockWithoutDescriptorsHasNoRecordAndNoParameters) {
    uint8_t storage[1] = {};
    // A null descriptor table gives a record size of 0, and every id is refused even though the
    // count says 5.
    CConfBlock block(1, nullptr, 5, storage, 1);
    EXPECT_EQ(block.GetRecordSize(), 0u);
    uint8_t value = 0;
    uint32_t length = 1;
    for (uint16_t id : {0, 1, 5}) EXPECT_EQ(block.SetParam(0, id, &value, &length), CFG_INVALID_PARAM_ID);
}

TEST(ConfBlock, FindParamTakesTheFirstRowOfTheId) {
    // Both rows carry id 4; the lookup returns row "A", the first one.
    constexpr CConfParamDesc rows[] = {{4, 0, 1, "A"}, {4, 1, 2, "B"}};
    EXPECT_STREQ(CfgFindParamDesc(rows, 2, 4)->keyword, "A");
    EXPECT_EQ(CfgFindParamDesc(rows, 2, 5), nullptr);
    EXPECT_EQ(CfgFindParamDesc(nullptr, 2, 4), nullptr);
}

}  // namespace
