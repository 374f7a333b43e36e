// Zeroed memory for large tables and buffers. Big blocks are mapped whole
// and asked for in large pages, so that filling them costs few page faults.
#pragma once

#include <cstddef>

// A zeroed block of bytes (nullptr when there is no memory); give it back with
// OsZeroedBlockFree and the same size.
void* OsZeroedBlockAlloc(size_t bytes);
void OsZeroedBlockFree(void* block, size_t bytes);
