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

// Without a 128-bit type (32-bit targets): the product as two 64-bit halves
// from 32-bit pieces, then a long division bit by bit that keeps the low 64
// bits of the quotient.
uint64_t UtilMulDiv64(uint64_t x, uint64_t y, uint64_t z)
{
    const uint64_t xl = x & 0xFFFFFFFFu, xh = x >> 32, yl = y & 0xFFFFFFFFu, yh = y >> 32;
    const uint64_t ll = xl * yl, lh = xl * yh, hl = xh * yl, hh = xh * yh;
    const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    const uint64_t lo = (ll & 0xFFFFFFFFu) | (mid << 32);
    const uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    uint64_t quotient = 0, remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        // The remainder stays below z, so doubled it needs at most 65 bits.
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | (((bit >= 64 ? hi >> (bit - 64) : lo >> bit)) & 1u);
        quotient <<= 1;
        if (carry || remainder >= z) {
            remainder -= z;
            quotient |= 1u;
        }
    }
    return quotient;
}
