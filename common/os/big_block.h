// Memory for large tables and buffers. Big blocks are mapped whole and asked
// for in large pages, so that filling them costs few page faults; blocks
// given back are kept a while for the next ones of their size.
#pragma once

#include <cstddef>

// A block of bytes (nullptr when there is no memory), zeroed when asked; a
// block not zeroed may hold the bytes of one given back before. Give it back
// with OsBlockFree and the same size.
void* OsBlockAlloc(size_t bytes, bool zeroed);
void OsBlockFree(void* block, size_t bytes);
// Gives the blocks kept for reuse back to the system. After a copy of the
// process (fork), the parent's release leaves those in the copy its own.
void OsBlockReleaseKept();
