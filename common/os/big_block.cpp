#include "common/os/big_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Blocks from this size on are mapped on their own, on a large-page boundary.
constexpr size_t kLargePage = size_t{2} << 20;

size_t Rounded(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }

// Large blocks given back are kept a while for the next ones of their size
// (a store emptied and filled again asks for the same blocks): memory of our
// own, cleared when asked, instead of pages the kernel must find and clear.
struct KeptBlock {
    void* block = nullptr;
    size_t size = 0;
};
constexpr size_t kKeptBlocks = 32;
constexpr size_t kKeptBytesMax = size_t{256} << 20;
KeptBlock g_kept[kKeptBlocks];
size_t g_keptBytes = 0;

void* TakeKept(size_t size, bool zeroed) {
    for (KeptBlock& k : g_kept) {
        if (k.block && k.size == size) {
            void* block = k.block;
            k = KeptBlock{};
            g_keptBytes -= size;
            if (zeroed) std::memset(block, 0, size);
            return block;
        }
    }
    return nullptr;
}

bool Keep(void* block, size_t size) {
    if (g_keptBytes + size > kKeptBytesMax) return false;
    for (KeptBlock& k : g_kept) {
        if (!k.block) {
            k = {block, size};
            g_keptBytes += size;
            return true;
        }
    }
    return false;
}

void* Map(size_t size) {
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

}  // namespace

void* OsBlockAlloc(size_t bytes, bool zeroed) {
    if (bytes < kLargePage) return zeroed ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    const size_t size = Rounded(bytes);
    if (void* kept = TakeKept(size, zeroed)) return kept;
    return Map(size);
}

void OsBlockReleaseKept() {
    for (KeptBlock& k : g_kept) {
        if (k.block) munmap(k.block, k.size);
        k = KeptBlock{};
    }
    g_keptBytes = 0;
}

void OsBlockFree(void* block, size_t bytes) {
    if (!block) return;
    if (bytes < kLargePage) {
        std::free(block);
        return;
    }
    const size_t size = Rounded(bytes);
    if (!Keep(block, size)) munmap(block, size);
}
