// Expanded chunks kept between the scan of a file and its load.
#include <cstring>
#include <string>
#include <vector>

#include "confdb/file/cfg_file_internal.h"

namespace {

struct KeptChunks {
    int keepers = 0;
    bool recording = false;
    bool complete = false;
    std::string path;
    uint8_t header[kCfgHeaderSize] = {};
    std::vector<std::vector<uint8_t>> chunks;
};

KeptChunks g_kept;

void Drop() {
    g_kept.recording = false;
    g_kept.complete = false;
    g_kept.path.clear();
    std::vector<std::vector<uint8_t>>().swap(g_kept.chunks);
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
    if (g_kept.recording) g_kept.chunks.emplace_back(data, data + length);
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

const std::vector<std::vector<uint8_t>>& CfgFileKeptChunkList() { return g_kept.chunks; }
