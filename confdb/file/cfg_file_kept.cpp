// Expanded chunks kept between the scan of a file and its load.
#include <cstring>
#include <string>
#include <vector>

#include "common/os/big_block.h"
#include "confdb/file/cfg_file_internal.h"

namespace {

// The chunks lie one after the other in large blocks of memory.
constexpr size_t kBlockBytes = size_t{4} << 20;
static_assert(kBlockBytes >= kCfgChunkBufferSize);

struct KeptChunks {
    int keepers = 0;
    bool recording = false;
    bool complete = false;
    std::string path;
    uint8_t header[kCfgHeaderSize] = {};
    std::vector<uint8_t*> blocks;
    size_t usedInLast = kBlockBytes;
    std::vector<CfgKeptChunk> chunks;
};

KeptChunks g_kept;

void Drop() {
    g_kept.recording = false;
    g_kept.complete = false;
    g_kept.path.clear();
    for (uint8_t* block : g_kept.blocks) OsBlockFree(block, kBlockBytes);
    std::vector<uint8_t*>().swap(g_kept.blocks);
    g_kept.usedInLast = kBlockBytes;
    std::vector<CfgKeptChunk>().swap(g_kept.chunks);
}

// Room for length bytes, nullptr when there is no memory.
uint8_t* Room(uint32_t length) {
    if (length > kBlockBytes) return nullptr;
    // An empty chunk takes no room, but it still points into a block.
    if (g_kept.blocks.empty() || kBlockBytes - g_kept.usedInLast < length) {
        // Not cleared: every byte is written before it is read.
        auto* block = static_cast<uint8_t*>(OsBlockAlloc(kBlockBytes, false));
        if (!block) return nullptr;
        g_kept.blocks.push_back(block);
        g_kept.usedInLast = 0;
    }
    uint8_t* at = g_kept.blocks.back() + g_kept.usedInLast;
    g_kept.usedInLast += length;
    return at;
}

}  // namespace

cCfgKeptChunks::cCfgKeptChunks() { ++g_kept.keepers; }

cCfgKeptChunks::~cCfgKeptChunks() {
    if (--g_kept.keepers == 0) Drop();
}

void CfgFileKeptBegin(const char* path, const cCfgFileHeaderEx& header) {
    Drop();
    if (g_kept.keepers == 0 || !path) return;
    g_kept.recording = true;
    g_kept.path = path;
    std::memcpy(g_kept.header, header.Bytes(), kCfgHeaderSize);
}

void CfgFileKeptAdd(const uint8_t* data, uint32_t length) {
    if (!g_kept.recording) return;
    uint8_t* at = Room(length);
    if (!at) {
        Drop();  // the load reads the file again
        return;
    }
    if (length) std::memcpy(at, data, length);
    g_kept.chunks.push_back({at, length});
}

void CfgFileKeptEnd(bool complete) {
    if (!g_kept.recording) return;
    g_kept.recording = false;
    if (complete)
        g_kept.complete = true;
    else
        Drop();
}

bool CfgFileKeptMatches(const char* path, const cCfgFileHeaderEx& header) {
    return g_kept.complete && path && g_kept.path == path &&
           std::memcmp(g_kept.header, header.Bytes(), kCfgHeaderSize) == 0;
}

const std::vector<CfgKeptChunk>& CfgFileKeptChunkList() { return g_kept.chunks; }
