// Small arithmetic helpers.
#pragma once

#include <cstdint>

// True when b divides a without remainder; b must not be 0.
bool UtilIsDivisible(uint32_t a, uint32_t b);
uint32_t UtilMinUnsigned(uint32_t a, uint32_t b);
// (a * b) / c, or 0xFFFFFFFF when the quotient does not fit or c is 0.
uint32_t UtilMulDivOrMax(uint32_t a, uint32_t b, uint32_t c);
// floor(x * y / z) of the full 128-bit product, modulo 2^64; z must not be 0.
uint64_t UtilMulDiv64(uint64_t x, uint64_t y, uint64_t z);
