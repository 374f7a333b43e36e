/*
 * Exercises the compression service from the outside: the result codes of compressing and of
 * exact-length expanding, the library error code each failure leaves behind, and that no call
 * writes outside the room it is given. Pattern and Noise make repeatable compressible and
 * incompressible inputs. Compress and Expand wrap the raw calls, and Expand surrounds its output
 * area with guard bytes that it checks after each call. The fixtures call CmpInit in SetUp because
 * the service keeps state between calls and refuses work until it is initialised.
 */
#include "common/crypto/compress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Largest input size the every-size test round-trips, and an output room big enough that only the
// expected length can limit an expansion.
constexpr uint32_t kChunkRoom = 37126;
// Filler placed after an output room; any other value found there means a call wrote past its
// room.
constexpr uint8_t kGuard = 0xA5;
constexpr uint32_t kGuardBytes = 32;

// Compressible but not trivially periodic: 23 characters repeat, XORed with i >> 8, so each
// 256-byte stretch differs (byte 300 is text[1] ^ 1).
std::vector<uint8_t> Pattern(uint32_t n)
{
    static const char text[] = "CONFIGURATION BLOCK 0123";
    std::vector<uint8_t> v(n);
    for (uint32_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>(text[i % 23] ^ (i >> 8));
    return v;
}

// Fixed-seed linear congruential sequence taking bits 23 to 30 of the state, so every run gives
// the same bytes; the tests expect them not to compress.
std::vector<uint8_t> Noise(uint32_t n)
{
    std::vector<uint8_t> v(n);
    uint32_t x = 12345;
    for (auto& b : v) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 23);
    }
    return v;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& in, int* result)
{
    // Sizes the output at CmpCompressBound, since one byte less is refused (see
    // RefusesARoomBelowTheLibraryBound), and returns an empty vector for any result but kCmpOk, so
    // callers must check *result.
    std::vector<uint8_t> out(CmpCompressBound(uint32_t(in.size())));
    uint32_t len = uint32_t(out.size());
    *result = CmpCompress(in.data(), uint32_t(in.size()), out.data(), &len);
    out.resize(*result == kCmpOk ? len : 0);
    return out;
}

// Expands into exactly `room` bytes followed by guard bytes that must survive.
int Expand(const std::vector<uint8_t>& in, uint32_t room, uint32_t expected,
           std::vector<uint8_t>* out)
{
    // Only the first room bytes are offered through len; the trailing kGuardBytes catch any write
    // beyond them, and out receives only the len bytes reported on success.
    std::vector<uint8_t> buf(room + kGuardBytes, kGuard);
    uint32_t len = room;
    const int r = CmpDecompressExact(in.data(), uint32_t(in.size()), buf.data(), &len, expected);
    for (uint32_t i = room; i < buf.size(); ++i)
        EXPECT_EQ(buf[i], kGuard) << "written past the room";
    if (out != nullptr)
        out->assign(buf.begin(), buf.begin() + (r == kCmpOk ? len : 0));
    return r;
}

class CompressService : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(CmpInit(), kCmpOk); }
};

TEST(CompressState, NothingRunsBeforeInit)
{
    // Plain TEST without the fixture: CmpTerm first puts the service back to uninitialised
    // whatever earlier tests left.
    CmpTerm();
    const auto noise = Noise(16);
    const uint8_t* in = noise.data();
    uint8_t out[300];
    uint32_t len = sizeof out, info = 77;
    EXPECT_EQ(CmpCompress(in, 16, out, &len, &info), kCmpNotInitialised);
    // A refused call leaves both output parameters untouched.
    EXPECT_EQ(info, 77u);
    EXPECT_EQ(len, sizeof out);
    EXPECT_EQ(CmpDecompress(in, 16, out, &len), kCmpNotInitialised);
    EXPECT_EQ(CmpDecompressExact(in, 16, out, &len, 16), kCmpNotInitialised);
    EXPECT_EQ(CmpInit(), kCmpOk);
    // A second CmpInit on a running service still succeeds.
    EXPECT_EQ(CmpInit(), kCmpOk);
    // Sixteen noise bytes cannot shrink, and on this result info is set to zero.
    EXPECT_EQ(CmpCompress(in, 16, out, &len, &info), kCmpNotCompressible);
    EXPECT_EQ(info, 0u);
}

TEST_F(CompressService, ZerosShrinkAndNoiseDoesNot)
{
    int r = 0;
    const auto zeros = Compress(std::vector<uint8_t>(1000, 0), &r);
    EXPECT_EQ(r, kCmpOk);
    EXPECT_LT(zeros.size(), 100u);
    Compress(Noise(1000), &r);
    EXPECT_EQ(r, kCmpNotCompressible);
    // Empty input counts as not compressible rather than as an error.
    Compress({}, &r);
    EXPECT_EQ(r, kCmpNotCompressible);
}

TEST_F(CompressService, RefusesARoomBelowTheLibraryBound)
{
    const auto data = Noise(1000);
    std::vector<uint8_t> out(CmpCompressBound(1000), kGuard);
    // One byte below the bound is refused as an invalid argument, library code -2, before anything
    // is written, as out[0] still holding the guard shows.
    uint32_t len = uint32_t(out.size()) - 1;
    EXPECT_EQ(CmpCompress(data.data(), 1000, out.data(), &len), kCmpCompressError);
    EXPECT_EQ(CmpLastLibraryCode(), -2);
    EXPECT_EQ(out[0], kGuard);
    len = uint32_t(out.size());
    EXPECT_EQ(CmpCompress(nullptr, 1000, out.data(), &len), kCmpCompressError);
}

TEST_F(CompressService, DamagedStreamsAreRefusedWithoutOverrun)
{
    const auto data = Pattern(5000);
    int r = 0;
    const auto packed = Compress(data, &r);
    ASSERT_EQ(r, kCmpOk);

    // Every truncation is an input overrun.
    for (size_t cut = 0; cut < packed.size(); ++cut) {
        // Each prefix from empty up to one byte short must fail cleanly, and Expand checks that
        // nothing landed past 5000 bytes.
        const std::vector<uint8_t> part(packed.begin(), packed.begin() + cut);
        EXPECT_EQ(Expand(part, 5000, 5000, nullptr), kCmpDecompressError) << cut;
    }
    std::vector<uint8_t> half(packed.begin(), packed.begin() + packed.size() / 2);
    Expand(half, 5000, 5000, nullptr);
    // For the half-length cut the library reports -201, the input-overrun code in the text table
    // below.
    EXPECT_EQ(CmpLastLibraryCode(), -201);

    // A damaged byte anywhere either fails or gives other data; never more.
    for (size_t i = 0; i < packed.size(); ++i) {
        // Three masks per byte (lowest bit, highest bit, whole byte); kCmpLengthMismatch covers a
        // stream that decodes to a length other than 5000.
        for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
            auto bad = packed;
            bad[i] ^= flip;
            const int res = Expand(bad, 5000, 5000, nullptr);
            EXPECT_TRUE(res == kCmpOk || res == kCmpDecompressError || res == kCmpLengthMismatch)
                << i;
        }
    }
    EXPECT_EQ(Expand(Noise(600), 5000, 5000, nullptr), kCmpDecompressError);

    // Room below the expanded size.
    EXPECT_EQ(Expand(packed, 4999, 5000, nullptr), kCmpDecompressError);
    // With room one byte short of the 5000 the stream expands to, the library stops with -202,
    // output overrun.
    EXPECT_EQ(CmpLastLibraryCode(), -202);
}

TEST_F(CompressService, ExactLengthIsChecked)
{
    int r = 0;
    const auto packed = Compress(Pattern(3000), &r);
    ASSERT_EQ(r, kCmpOk);
    // The room is larger than the data, so only the expected length can reject 2999 for a
    // 3000-byte result.
    EXPECT_EQ(Expand(packed, kChunkRoom, 2999, nullptr), kCmpLengthMismatch);
    std::vector<uint8_t> out;
    EXPECT_EQ(Expand(packed, kChunkRoom, 3000, &out), kCmpOk);
    EXPECT_EQ(out, Pattern(3000));
}

TEST(CompressTexts, ResultAndLibraryCodes)
{
    const char* results[] = {
        "UCL ervice not initialized.",
        "Successful operation.",
        "Error during initalisation operation.",
        "Error during compression operation.",
        "Error during decompression operation.",
        "Not compressible block.",
        "Decompressed block length is not equal to the expected one.",
    };
    // Index i is the result code: 0 to 6 each have their own text, and 7 and -1 fall back to one
    // shared text.
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(CmpResultText(i), results[i]);
    EXPECT_STREQ(CmpResultText(7), "Unknown return code.");
    EXPECT_STREQ(CmpResultText(-1), "Unknown return code.");

    const struct {
        int code;
        const char* text;
    } library[] = {
        {-1, "Unknown error."},
        {-2, "Invalid function call argument."},
        {-3, "Out of memory."},
        {-101, "Not compressible data."},
        {-201, "Input overrun."},
        {-202, "Output overrun."},
        {-203, "Lookbehind overrun."},
        {-204, "End of file/buffer not found."},
        {-205, "Input not consumed."},
        {-206, "Overlap overrun."},
        {0, "Unknown error code."},
        {-4, "Unknown error code."},
    };
    // Codes 0 and -4, absent from the library's list, get the unknown-code text.
    for (const auto& row : library)
        EXPECT_STREQ(CmpUclErrorText(row.code), row.text) << row.code;
}

// Every size up to a full chunk survives compression and expansion; the
// sizes are dealt over shards that run as separate tests.
constexpr int kShards = 8;

// Each instance takes the sizes equal to its parameter modulo kShards: shard 3 handles 3, 11, 19
// and so on up to kChunkRoom, so the eight shards together cover every size once.
class CompressEverySize : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_EQ(CmpInit(), kCmpOk); }
};

TEST_P(CompressEverySize, RoundTrips)
{
    const auto all = Pattern(kChunkRoom);
    std::vector<uint8_t> packed(CmpCompressBound(kChunkRoom));
    // kGuardBytes beyond kChunkRoom, so back[n] exists even when n equals kChunkRoom.
    std::vector<uint8_t> back(kChunkRoom + kGuardBytes);
    for (uint32_t n = uint32_t(GetParam()); n <= kChunkRoom; n += kShards) {
        uint32_t len = uint32_t(packed.size());
        const int r = CmpCompress(all.data(), n, packed.data(), &len);
        // Only short inputs may fail to shrink; n = 0 also lands here.
        if (r == kCmpNotCompressible) {
            ASSERT_LT(n, 64u) << "a long patterned buffer must compress";
            continue;
        }
        ASSERT_EQ(r, kCmpOk) << n;
        ASSERT_LT(len, n);
        // Refilled every round so the back[n] check sees only this round's writes.
        std::memset(back.data(), kGuard, back.size());
        // Room of exactly n: a correct stream fills it, and the guard at back[n] shows nothing
        // went past it.
        uint32_t outLen = n;
        ASSERT_EQ(CmpDecompressExact(packed.data(), len, back.data(), &outLen, n), kCmpOk) << n;
        ASSERT_EQ(std::memcmp(back.data(), all.data(), n), 0) << n;
        ASSERT_EQ(back[n], kGuard) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CompressEverySize, ::testing::Range(0, kShards));

} // namespace

namespace {

// The work areas kept between calls hold what earlier inputs left there:
// the output must be what fresh work areas give.
TEST_F(CompressService, KeptWorkAreasGiveTheSameBytes)
{
    const auto pattern = Pattern(32768);
    // pattern with every fifth byte taken from noise, a different input to run between the pattern
    // compressions.
    auto mixed = pattern;
    const auto noise = Noise(32768);
    for (uint32_t i = 0; i < mixed.size(); i += 5)
        mixed[i] = noise[i];
    int r = 0;
    // Releasing the areas before each reference compression makes fresh and freshMixed the output
    // of fresh work areas.
    CmpReleaseWorkAreas();
    const auto fresh = Compress(pattern, &r);
    ASSERT_EQ(r, kCmpOk);
    CmpReleaseWorkAreas();
    const auto freshMixed = Compress(mixed, &r);
    ASSERT_EQ(r, kCmpOk);
    // Alternating the inputs over three rounds runs each one on areas the other has just used; the
    // bytes must equal the references exactly.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Compress(mixed, &r), freshMixed) << round;
        EXPECT_EQ(Compress(pattern, &r), fresh) << round;
    }
    std::vector<uint8_t> back;
    ASSERT_EQ(Expand(fresh, kChunkRoom, 32768, &back), kCmpOk);
    EXPECT_EQ(back, pattern);
}

}  // namespace
