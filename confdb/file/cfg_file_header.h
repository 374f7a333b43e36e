// The 79-byte header of the configuration file: the common configuration
// header (71 bytes, section 1 in its body fields) followed by the length, FCS
// and chunk count of section 2, which the header FCS does not cover.
#pragma once

#include <cstdint>

#include "common/filefmt/file_header.h"

#pragma pack(push, 1)
struct cCfgFileHeaderEx : cCfgFileHeader {
    uint32_t sect2Length;
    uint16_t sect2Fcs;
    uint16_t sect2Chunks;

    // The common header's Init, then the section-2 fields 0.
    void Init();

    void SetSect1Length(uint32_t v) { SetBodyLength(v); }
    void SetSect1Fcs(uint16_t v) { SetBodyFcs(v); }
    void SetSect1ChunkCount(uint16_t v) { SetBodyChunkCount(v); }
    void SetSect2Length(uint32_t v) { sect2Length = v; }
    uint32_t GetSect2Length() const { return sect2Length; }
    void SetSect2Fcs(uint16_t v) { sect2Fcs = v; }
    uint16_t GetSect2Fcs() const { return sect2Fcs; }
    void SetSect2ChunkCount(uint16_t v) { sect2Chunks = v; }
    uint16_t GetSect2ChunkCount() const { return sect2Chunks; }

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(this); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(this); }
};
#pragma pack(pop)
static_assert(sizeof(cCfgFileHeader) == 71);
static_assert(sizeof(cCfgFileHeaderEx) == 79);

// Chunk count of section 1.
uint16_t HdrGetSection1Chunks(const cCfgFileHeader& header);
