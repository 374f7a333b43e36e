#include "common/os/zeroed_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Blocks from this size on are mapped on their own, on a large-page boundary.
constexpr size_t kLargePage = size_t{2} << 20;

size_t Rounded(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

}  // namespace

void* OsZeroedBlockAlloc(size_t bytes) {
    if (bytes < kLargePage) return std::calloc(bytes ? bytes : 1, 1);
    const size_t size = Rounded(bytes);
    void* mapped = mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    // Only the aligned part is kept.
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > start) munmap(mapped, aligned - start);
    const uintptr_t end = start + size + kLargePage;
    if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint: refused, small pages serve
#endif
    return reinterpret_cast<void*>(aligned);
}

void OsZeroedBlockFree(void* block, size_t bytes) {
    if (!block) return;
    if (bytes < kLargePage)
        std::free(block);
    else
        munmap(block, Rounded(bytes));
}
