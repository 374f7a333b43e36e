#include "common/os/big_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Small and large blocks, around the size from which blocks are mapped on
// their own: zeroed over their whole size when asked, writable to the last
// byte, and given back (two blocks alive at once do not overlap). Each round
// gets blocks of the sizes the rounds before wrote and gave back.
TEST(BigBlock, ZeroedWhenAskedAndWritable)
{
    const size_t sizes[] = {0, 1, 4096, (size_t{2} << 20) - 1, size_t{2} << 20, (size_t{2} << 20) + 1, 35200176};
    for (bool zeroed : {true, false, true}) {
        for (size_t size : sizes) {
            SCOPED_TRACE(testing::Message() << size << (zeroed ? " zeroed" : " not zeroed"));
            auto* a = static_cast<uint8_t*>(OsBlockAlloc(size, zeroed));
            auto* b = static_cast<uint8_t*>(OsBlockAlloc(size, zeroed));
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            if (zeroed) {
                size_t nonZero = 0;
                for (size_t i = 0; i < size; ++i) nonZero += a[i] != 0 || b[i] != 0;
                EXPECT_EQ(nonZero, 0u);
            }
            if (size) {
                std::memset(a, 0xA5, size);
                std::memset(b, 0x5A, size);
                EXPECT_EQ(a[0], 0xA5);
                EXPECT_EQ(a[size - 1], 0xA5);
            }
            OsBlockFree(a, size);
            OsBlockFree(b, size);
        }
    }
    OsBlockFree(nullptr, 0);
}

}  // namespace
