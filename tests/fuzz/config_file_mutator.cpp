// libFuzzer's hooks for the configuration file target: its mutations know
// the file's layout (cfg_mutator.h); libFuzzer's own byte mutations serve
// inside them and as the fallback.
#include <cstddef>
#include <cstdint>

#include "fuzz/cfg_mutator.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return zvkfuzz::MutateCfgFile(data, size, maxSize, seed, LLVMFuzzerMutate);
}

extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* first, size_t firstSize, const uint8_t* second,
                                            size_t secondSize, uint8_t* out, size_t maxSize, unsigned int seed) {
    return zvkfuzz::CrossCfgFiles(first, firstSize, second, secondSize, out, maxSize, seed);
}
