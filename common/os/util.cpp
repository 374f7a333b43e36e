#include "common/os/util.h"

bool UtilIsDivisible(uint32_t a, uint32_t b) { return a % b == 0; }

uint32_t UtilMinUnsigned(uint32_t a, uint32_t b) { return a < b ? a : b; }

uint32_t UtilMulDivOrMax(uint32_t a, uint32_t b, uint32_t c)
{
    uint64_t product = static_cast<uint64_t>(a) * b;
    // The quotient fits in 32 bits exactly when the high half is below c.
    if ((product >> 32) < c)
        return static_cast<uint32_t>(product / c);
    return 0xFFFFFFFFu;
}

uint64_t UtilMulDiv64(uint64_t x, uint64_t y, uint64_t z)
{
    return static_cast<uint64_t>(static_cast<unsigned __int128>(x) * y / z);
}
