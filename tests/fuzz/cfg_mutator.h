// Mutations of a configuration file that know its layout: block records
// duplicated, moved, dropped or reordered within and across the sections,
// table piece heads, table capacities and LIST entries and items edited,
// references pointed at objects of the file (the holder itself included),
// chunks split, merged, emptied, sized to the reader's bounds or stored raw
// against compressed; every length, chunk number and FCS is sealed again. A
// share of the mutations are plain byte mutations of one chunk's records or
// of the whole file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zvkfuzz {

// Mutates size bytes at data in place into at most maxSize bytes and returns
// the new size (LLVMFuzzerMutate in the fuzzer).
using ByteMutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);

// One mutation of the file at data, written back to data; returns its size
// (at most maxSize). The same seed gives the same mutation.
size_t MutateCfgFile(uint8_t* data, size_t size, size_t maxSize, uint32_t seed, ByteMutator bytes);

// The mutation that makes a reference name an object the file holds, often
// the one that holds it (a port's lower port, at times every port's at once,
// a list id in a list item, a row number in a table row, a resource's port
// another resource's), alone; 0 when the file has none or the result does
// not fit in maxSize.
size_t PointCfgReference(uint8_t* data, size_t size, size_t maxSize, uint32_t seed);

// A file made of the first with records, a chunk or a section of the second
// put in; returns its size in out (0 when none fits in maxSize).
size_t CrossCfgFiles(const uint8_t* first, size_t firstSize, const uint8_t* second, size_t secondSize, uint8_t* out,
                     size_t maxSize, uint32_t seed);

}  // namespace zvkfuzz
