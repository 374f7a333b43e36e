// A configuration file taken apart into its header, sections, chunks and
// block records, as the configuration file target's mutator edits it, and
// put together again with every length, chunk number and FCS sealed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"

namespace zvkfuzz {

struct CfgChunk {
    bool raw = false;     // bit 15 of the index: the payload is the data
    Bytes data;           // the expanded block records
    // The payload as read, written again as long as the data is unchanged.
    // An opaque chunk (a payload that does not expand) keeps it for good.
    Bytes stored;
    bool storedValid = false;
    bool opaque = false;
    int number = -1;      // the chunk number to write; -1 its place in the section

    void Changed() { storedValid = false; }
};

struct CfgImage {
    uint8_t header[79] = {};
    std::vector<CfgChunk> sections[2];
    Bytes rest[2];        // bytes of a section after its last whole chunk
    int chunkCount[2] = {-1, -1};  // the header's chunk count; -1 the chunks there are
    bool padded = true;   // zero bytes up to a multiple of 1024
};

// Takes a file apart (the header's lengths bounded by the file); false when
// it is shorter than a header. Without expand, compressed chunks stay opaque
// until ExpandCfgChunk.
bool ParseCfgImage(const uint8_t* data, size_t size, CfgImage& image, bool expand = true);
// Expands an opaque compressed chunk; false when its payload does not expand.
bool ExpandCfgChunk(CfgChunk& chunk);
// The file of an image: changed chunks compressed again (raw when the data
// does not get shorter or when the chunk is marked raw), then every length,
// FCS, chunk number and count of the header sealed.
Bytes SealCfgImage(CfgImage& image);

// A block record inside the data of a chunk.
struct CfgRecordAt {
    size_t offset;
    size_t length;
    uint16_t id;
};
// The whole records at the start of a chunk's data, up to the first one
// whose length does not hold.
std::vector<CfgRecordAt> CfgRecordsOf(const Bytes& data);

}  // namespace zvkfuzz
