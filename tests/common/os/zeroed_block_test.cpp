#include "common/os/zeroed_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Small and large blocks, around the size from which blocks are mapped on
// their own: zeroed over their whole size, writable to the last byte, and
// given back (two blocks alive at once do not overlap). The second round
// gets blocks of the sizes the first one wrote and gave back.
TEST(ZeroedBlock, EveryByteIsZeroAndWritable)
{
    const size_t sizes[] = {0, 1, 4096, (size_t{2} << 20) - 1, size_t{2} << 20, (size_t{2} << 20) + 1,
                            35200176, 0, 1, 4096, (size_t{2} << 20) - 1, size_t{2} << 20, (size_t{2} << 20) + 1,
                            35200176};
    for (size_t size : sizes) {
        SCOPED_TRACE(size);
        auto* a = static_cast<uint8_t*>(OsZeroedBlockAlloc(size));
        auto* b = static_cast<uint8_t*>(OsZeroedBlockAlloc(size));
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        size_t nonZero = 0;
        for (size_t i = 0; i < size; ++i) nonZero += a[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        if (size) {
            std::memset(a, 0xA5, size);
            std::memset(b, 0x5A, size);
            EXPECT_EQ(a[0], 0xA5);
            EXPECT_EQ(a[size - 1], 0xA5);
        }
        OsZeroedBlockFree(a, size);
        OsZeroedBlockFree(b, size);
    }
    OsZeroedBlockFree(nullptr, 0);
}

}  // namespace
