/*
 * Checks a packed record that holds two decimal digit strings, a length-counted byte field and a
 * trailer. The layout is one byte holding both digit counts, the digits two to a byte, a count
 * byte, the counted bytes, then trailer bytes up to the end. Pack and UnpackAll wrap the C-style
 * calls, which take buffers with in/out sizes and return 1 on success. The tests trace exact
 * bytes, size limits, refusals that write nothing, and how unpacking handles oversized counts,
 * unset trailers and nibbles above nine.
 */
#include "common/filefmt/packed_number.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives an empty vector on failure; a success is never empty, since even two empty numbers pack to
// two bytes.
std::vector<uint8_t> Pack(const std::string& a, const std::string& b,
                          const std::vector<uint8_t>& counted, const std::vector<uint8_t>& trailer)
{
    uint8_t out[kBcdMaxRecord];
    uint32_t len = sizeof out;
    if (BcdPackNumbers(a.data(), uint32_t(a.size()), b.data(), uint32_t(b.size()), counted.data(),
                       uint32_t(counted.size()), trailer.data(), uint32_t(trailer.size()), out,
                       &len) != 1)
        return {};
    return std::vector<uint8_t>(out, out + len);
}

struct Unpacked {
    int result = 0;
    std::string first, second;
    std::vector<uint8_t> counted, trailer;
};

// Buffers of 20 exceed every field's maximum, so a refusal here comes from the record rather than
// from output room.
Unpacked UnpackAll(const std::vector<uint8_t>& rec, bool flag)
{
    Unpacked u;
    char a[20], b[20];
    uint8_t c[20], t[20];
    uint32_t as = sizeof a, bs = sizeof b, cs = sizeof c, ts = sizeof t;
    u.result = BcdUnpackNumbers(rec.data(), uint32_t(rec.size()), a, &as, b, &bs, c, &cs, t, &ts,
                                flag);
    if (u.result == 1) {
        u.first.assign(a, as);
        u.second.assign(b, bs);
        u.counted.assign(c, c + cs);
        u.trailer.assign(t, t + ts);
    }
    return u;
}

TEST(PackedNumber, PacksDigitsAcrossBothNumbers)
{
    // For "123" and "45", count byte 0x23 holds 3 in the low nibble and 2 in the high one. The
    // five digits fill 0x12 0x34 0x50 with a zero pad nibble, and 0x00 counts no bytes.
    EXPECT_EQ(Pack("123", "45", {}, {}), (std::vector<uint8_t>{0x23, 0x12, 0x34, 0x50, 0x00}));
    EXPECT_EQ(Pack("", "", {}, {}), (std::vector<uint8_t>{0x00, 0x00}));
    // One digit gives count 0x01 and digit byte 0x90, followed by count 0x02, the two counted
    // bytes, and the trailer copied unchanged.
    EXPECT_EQ(Pack("9", "", {7, 8}, {1, 2, 3}),
              (std::vector<uint8_t>{0x01, 0x90, 0x02, 7, 8, 1, 2, 3}));
}

TEST(PackedNumber, RoundTripsTheLongestRecord)
{
    // 15 digits each, 15 counted bytes and 16 trailer bytes come to 1 + 15 + 1 + 15 + 16 = 48
    // bytes, the largest record.
    const std::string a = "012345678901234", b = "987654321098765";
    const std::vector<uint8_t> c(15, 0xC3), t(16, 0x5A);
    const auto rec = Pack(a, b, c, t);
    ASSERT_EQ(rec.size(), kBcdMaxRecord);
    const Unpacked u = UnpackAll(rec, true);
    EXPECT_EQ(u.result, 1);
    EXPECT_EQ(u.first, a);
    EXPECT_EQ(u.second, b);
    EXPECT_EQ(u.counted, c);
    EXPECT_EQ(u.trailer, t);
}

TEST(PackedNumber, RefusesBadPackArguments)
{
    const char digits[17] = "1234567890123456";
    const uint8_t bytes[17] = {};
    uint8_t out[kBcdMaxRecord];
    struct Case {
        const char* name;
        uint32_t c1, c2, cn, ct, room;
        bool nullOut;
    } cases[] = {
        {"first too long", 16, 0, 0, 0, 48, false},
        {"second too long", 0, 16, 0, 0, 48, false},
        {"counted too long", 0, 0, 16, 0, 48, false},
        {"trailer too long", 0, 0, 0, 17, 48, false},
        {"no output", 1, 0, 0, 0, 48, true},
        {"room too small", 3, 2, 0, 0, 4, false},
    };
    // Limits are 15 digits per number, 15 counted bytes and 16 trailer bytes; in the last case 3 +
    // 2 digits need 1 + 3 + 1 = 5 bytes against a room of 4.
    for (const Case& c : cases) {
        // Fills the output with a marker so each refusal can be checked to have written nothing.
        std::memset(out, 0xEE, sizeof out);
        uint32_t len = c.room;
        EXPECT_EQ(BcdPackNumbers(digits, c.c1, digits, c.c2, bytes, c.cn, bytes, c.ct,
                                 c.nullOut ? nullptr : out, &len),
                  0)
            << c.name;
        EXPECT_EQ(out[0], 0xEE) << c.name;
    }
    uint32_t len = sizeof out;
    // A null digit pointer with a nonzero count is refused as well.
    EXPECT_EQ(BcdPackNumbers(nullptr, 1, nullptr, 0, nullptr, 0, nullptr, 0, out, &len), 0);
}

TEST(PackedNumber, UnsetTrailerIsClearedOnlyWithTheFlag)
{
    // No digits, no counted bytes, and a five-byte trailer that starts with four 0xFF.
    const std::vector<uint8_t> rec = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    EXPECT_TRUE(UnpackAll(rec, true).trailer.empty());
    EXPECT_EQ(UnpackAll(rec, false).trailer,
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0x01}));
    // A number in the record keeps the trailer even with the flag.
    const std::vector<uint8_t> withNumber = {0x01, 0x50, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    // Count byte 0x01 and digit byte 0x50 give one digit, 5, ahead of the four-byte trailer.
    EXPECT_EQ(UnpackAll(withNumber, true).trailer.size(), 4u);
}

TEST(PackedNumber, NibblesAboveNineReadAsCharactersAfterNine)
{
    // Low nibble 15 means one number of 15 digits and none in the second, taking 8 bytes whose
    // last low nibble is padding.
    std::vector<uint8_t> rec = {0x0F};
    for (int i = 0; i < 8; ++i)
        rec.push_back(0xAB + (i % 2) * 0x22); // AB CD AB CD ...
    rec.back() = 0xEF;
    rec.push_back(0x00);
    const Unpacked u = UnpackAll(rec, false);
    EXPECT_EQ(u.result, 1);
    // Each nibble is added to '0', so values 10 to 14 come out as the characters after '9': A
    // gives ':' and E gives '>'.
    EXPECT_EQ(u.first, ":;<=:;<=:;<=:;>");
}

TEST(PackedNumber, RefusesShortRecordsAndSmallOutputs)
{
    char d[15];
    uint8_t t[16];
    uint32_t size = sizeof d;
    // One first digit and two second digits: 1, then 23, a pad nibble and a zero counted length.
    const std::vector<uint8_t> ok = {0x21, 0x12, 0x30, 0x00};
    // A length of 1 covers only the count byte, not the digit byte it announces.
    EXPECT_EQ(BcdUnpackFirst(ok.data(), 1, d, &size), 0);
    // Digit counts or counted bytes that run past the end.
    const std::vector<uint8_t> bad[] = {{0xFF, 0x12}, {0x21, 0x12, 0x30}, {0x00, 0x05, 1, 2}};
    for (const auto& rec : bad) {
        size = sizeof d;
        EXPECT_EQ(BcdUnpackFirst(rec.data(), uint32_t(rec.size()), d, &size), 0);
    }
    // Output room is checked against the largest field, not the actual one, so 14 is refused for
    // two digits and 15 for an empty trailer.
    size = 14;
    EXPECT_EQ(BcdUnpackSecond(ok.data(), uint32_t(ok.size()), d, &size), 0);
    size = 15;
    EXPECT_EQ(BcdUnpackTrailer(ok.data(), uint32_t(ok.size()), t, &size), 0);
    size = sizeof d;
    ASSERT_EQ(BcdUnpackSecond(ok.data(), uint32_t(ok.size()), d, &size), 1);
    EXPECT_EQ(std::string(d, size), "23");
    size = sizeof t;
    ASSERT_EQ(BcdUnpackTrailer(ok.data(), uint32_t(ok.size()), t, &size), 1);
    EXPECT_EQ(size, 0u);
}

TEST(PackedNumber, CountedFieldLongerThanFifteenIsCutButSkippedWhole)
{
    std::vector<uint8_t> rec = {0x00, 20};
    for (int i = 0; i < 20; ++i)
        rec.push_back(uint8_t(i));
    rec.push_back(0x77);
    const Unpacked u = UnpackAll(rec, false);
    ASSERT_EQ(u.result, 1);
    // Only 15 bytes are kept, yet the trailer starts after all 20, so it holds just 0x77.
    EXPECT_EQ(u.counted.size(), 15u);
    EXPECT_EQ(u.trailer, std::vector<uint8_t>{0x77});
}

TEST(PackedNumber, UnsetTest)
{
    const uint8_t ff[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const uint8_t almost[4] = {0xFF, 0xFF, 0xFF, 0xFE};
    // Four 0xFF bytes count as unset; three of them, or four with one byte different, do not.
    EXPECT_TRUE(BcdIsUnset(ff, 4));
    EXPECT_FALSE(BcdIsUnset(ff, 3));
    EXPECT_FALSE(BcdIsUnset(almost, 4));
}

} // namespace
