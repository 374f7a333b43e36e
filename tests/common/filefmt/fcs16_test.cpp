/*
 * Checks the 16-bit frame check sequence in cFcs16 and the record helpers built on it. A sum
 * starts at 0xFFFF, AddByte and AddBytes return the running value, and Final returns its
 * complement. Appending that complement, low byte first, gives a fixed residue that IsGood tests.
 * Fcs16SealRecord stores the check of all but the last two bytes of a record, little-endian, in
 * those two bytes, and Fcs16IsRecordGood tests such a record.
 */
#include "common/filefmt/fcs16.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Fcs16, CheckValueAndResidueOfTheStandardText)
{
    uint8_t data[11] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    cFcs16 fcs;
    fcs.Init();
    EXPECT_EQ(fcs.AddBytes(data, 9), 0x6F91);
    // Final is the complement: 0x6F91 ^ 0xFFFF = 0x906E.
    EXPECT_EQ(fcs.Final(), 0x906E);

    // Appending 0x906E low byte first leaves the residue 0xF0B8 that IsGood accepts.
    data[9] = 0x6E;
    data[10] = 0x90;
    fcs.Init();
    fcs.AddBytes(data, 11);
    EXPECT_EQ(fcs.Get(), 0xF0B8);
    EXPECT_TRUE(fcs.IsGood());
}

TEST(Fcs16, ByteStepsMatchTheBufferForm)
{
    const char* text = "123456789";
    cFcs16 fcs;
    fcs.Init();
    uint16_t step = 0xFFFF;
    for (int i = 0; i < 9; ++i) {
        step = CrcFcs16Step(step, static_cast<uint8_t>(text[i]));
        EXPECT_EQ(fcs.AddByte(static_cast<uint8_t>(text[i])), step);
    }
    const uint16_t before = fcs.Get();
    // A zero-length buffer leaves the sum unchanged.
    EXPECT_EQ(fcs.AddBytes(text, 0), before);
}

// Buffers are summed several bytes at a time: every length and alignment
// must give what the single steps give.
TEST(Fcs16, LongBuffersMatchTheByteSteps)
{
    // 4096 plus 16 bytes, enough for start 7 with length 4096.
    uint8_t data[4112];
    uint32_t seed = 12345;
    for (uint8_t& b : data) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    // Odd starts misalign the buffer, and lengths around 8 and 16 plus the long ones exercise both
    // the multi-byte path and its leftover bytes.
    for (uint32_t start : {0u, 1u, 3u, 7u}) {
        for (uint32_t length : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u, 4096u}) {
            uint16_t step = 0xFFFF;
            for (uint32_t i = 0; i < length; ++i)
                step = CrcFcs16Step(step, data[start + i]);
            cFcs16 fcs;
            fcs.Init();
            EXPECT_EQ(fcs.AddBytes(data + start, length), step) << start << " " << length;
        }
    }
}

TEST(Fcs16, SealedRecordPassesAndAnyFlippedBitFails)
{
    uint8_t record[66];
    for (uint32_t i = 0; i < sizeof record; ++i)
        record[i] = static_cast<uint8_t>(i * 37 + 5);
    const uint16_t stored = Fcs16SealRecord(record, sizeof record);
    // The check goes into bytes 64 and 65, low byte first.
    EXPECT_EQ(record[64] | (record[65] << 8), stored);
    EXPECT_TRUE(Fcs16IsRecordGood(record, sizeof record));

    // All 528 bits, the stored check included, are flipped one at a time.
    for (uint32_t bit = 0; bit < sizeof record * 8; ++bit) {
        uint8_t damaged[66];
        std::memcpy(damaged, record, sizeof record);
        damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
        EXPECT_FALSE(Fcs16IsRecordGood(damaged, sizeof damaged)) << "bit " << bit;
    }
}

TEST(Fcs16, EmptyAreaSealsToZeroAndPasses)
{
    uint8_t record[2] = {0xAA, 0xAA};
    // No bytes: 0xFFFF complemented is 0x0000, so sealing a two-byte record writes two zero bytes.
    EXPECT_EQ(Fcs16Of(record, 0), 0x0000);
    EXPECT_EQ(Fcs16SealRecord(record, 2), 0x0000);
    EXPECT_EQ(record[0], 0);
    EXPECT_EQ(record[1], 0);
    EXPECT_TRUE(Fcs16IsRecordGood(record, 2));
}

} // namespace
