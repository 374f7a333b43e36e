/*
 * Pins down the integer helpers from common/os/util.h. They cover divisibility, the unsigned
 * minimum, a 32-bit multiply-then-divide that saturates at 0xFFFFFFFF, and a 64-bit
 * multiply-then-divide that keeps the full product and returns the quotient modulo 2^64. Where the
 * compiler has 128-bit integers, the 64-bit helper is also swept against them.
 */
#include "common/os/util.h"

#include <gtest/gtest.h>

namespace {

TEST(Util, Divisibility)
{
    EXPECT_TRUE(UtilIsDivisible(2000, 400));
    EXPECT_FALSE(UtilIsDivisible(1900, 400));
    // Zero is divisible by 7, since the remainder is zero.
    EXPECT_TRUE(UtilIsDivisible(0, 7));
    EXPECT_EQ(UtilMinUnsigned(3, 0xFFFFFFFFu), 3u);
}

TEST(Util, MulDivOrMax)
{
    // 100000 * 100000 is 10^10, which is past 32 bits, yet the quotient 10^9 fits. So the product
    // must be formed wider than 32 bits before dividing.
    EXPECT_EQ(UtilMulDivOrMax(100000, 100000, 10), 1000000000u);
    EXPECT_EQ(UtilMulDivOrMax(0xFFFFFFFFu, 0xFFFFFFFFu, 1), 0xFFFFFFFFu);
    // A zero divisor also yields the saturated 0xFFFFFFFF.
    EXPECT_EQ(UtilMulDivOrMax(5, 7, 0), 0xFFFFFFFFu);
    EXPECT_EQ(UtilMulDivOrMax(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(UtilMulDivOrMax(0x80000000u, 4, 2), 0xFFFFFFFFu);  // quotient needs 33 bits
    // 2^33 / 3 is 2863311530.67, and the fraction is truncated.
    EXPECT_EQ(UtilMulDivOrMax(0x80000000u, 4, 3), 2863311530u);
}

TEST(Util, MulDiv64UsesTheFullProduct)
{
    EXPECT_EQ(UtilMulDiv64(1ull << 63, 4, 8), 1ull << 62);
    EXPECT_EQ(UtilMulDiv64(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull), 0xFFFFFFFFFFFFFFFFull);
    // The test's own 9ull << 62 wraps the same way, so both sides are 2^62.
    EXPECT_EQ(UtilMulDiv64(3ull << 62, 3, 1), (9ull << 62));  // modulo 2^64
    EXPECT_EQ(UtilMulDiv64(1000000007ull, 998244353ull, 7), 1000000007ull * 998244353ull / 7);
    // (2^64-1)^2 / 2^32 = 2^96 - 2^33 + 2^-32: modulo 2^64 that is 2^64 - 2^33.
    EXPECT_EQ(UtilMulDiv64(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 1ull << 32), 0xFFFFFFFE00000000ull);
    // (2^64-1)^2 / (2^64-2) = 2^64 (0 modulo 2^64): remainders of 65 bits on the way.
    EXPECT_EQ(UtilMulDiv64(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFEull), 0ull);
    // The 65-bit product 2^65 - 2 divides by 3 exactly into 0xAAAAAAAAAAAAAAAA, which fits in 64
    // bits.
    EXPECT_EQ(UtilMulDiv64(0xFFFFFFFFFFFFFFFFull, 2, 3), 0xAAAAAAAAAAAAAAAAull);
    EXPECT_EQ(UtilMulDiv64(0, 0xFFFFFFFFFFFFFFFFull, 1), 0ull);
}

#ifdef __SIZEOF_INT128__
// Against the compiler's 128-bit arithmetic, where the host has it, at the
// edges of the 32- and 64-bit halves.
TEST(Util, MulDiv64AgreesWith128BitArithmetic)
{
    const uint64_t edges[] = {0, 1, 2, 3, 0x7FFFFFFFull, 0x80000000ull, 0xFFFFFFFFull, 0x100000000ull,
        0x100000001ull, 0x7FFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0xFFFFFFFEFFFFFFFFull,
        0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFFull, 1000000007ull, 0x123456789ABCDEFull};
    // There are 16 edge values, so 16 * 16 * 15 = 3840 triples remain once zero divisors are
    // skipped.
    for (uint64_t x : edges)
        for (uint64_t y : edges)
            for (uint64_t z : edges) {
                if (z == 0)
                    continue;
                // The reference divides in unsigned __int128 and keeps the low 64 bits, the same
                // modulo-2^64 rule the helper follows.
                const auto expected = static_cast<uint64_t>(static_cast<unsigned __int128>(x) * y / z);
                ASSERT_EQ(UtilMulDiv64(x, y, z), expected) << x << " * " << y << " / " << z;
            }
}
#endif

}  // namespace
