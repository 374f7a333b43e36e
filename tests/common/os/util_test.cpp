#include "common/os/util.h"

#include <gtest/gtest.h>

namespace {

TEST(Util, Divisibility)
{
    EXPECT_TRUE(UtilIsDivisible(2000, 400));
    EXPECT_FALSE(UtilIsDivisible(1900, 400));
    EXPECT_TRUE(UtilIsDivisible(0, 7));
    EXPECT_EQ(UtilMinUnsigned(3, 0xFFFFFFFFu), 3u);
}

TEST(Util, MulDivOrMax)
{
    EXPECT_EQ(UtilMulDivOrMax(100000, 100000, 10), 1000000000u);
    EXPECT_EQ(UtilMulDivOrMax(0xFFFFFFFFu, 0xFFFFFFFFu, 1), 0xFFFFFFFFu);
    EXPECT_EQ(UtilMulDivOrMax(5, 7, 0), 0xFFFFFFFFu);
    EXPECT_EQ(UtilMulDivOrMax(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu), 0xFFFFFFFFu);
    EXPECT_EQ(UtilMulDivOrMax(0x80000000u, 4, 2), 0xFFFFFFFFu);  // quotient needs 33 bits
    EXPECT_EQ(UtilMulDivOrMax(0x80000000u, 4, 3), 2863311530u);
}

TEST(Util, MulDiv64UsesTheFullProduct)
{
    EXPECT_EQ(UtilMulDiv64(1ull << 63, 4, 8), 1ull << 62);
    EXPECT_EQ(UtilMulDiv64(0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull), 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(UtilMulDiv64(3ull << 62, 3, 1), (9ull << 62));  // modulo 2^64
    EXPECT_EQ(UtilMulDiv64(1000000007ull, 998244353ull, 7), 1000000007ull * 998244353ull / 7);
}

}  // namespace
