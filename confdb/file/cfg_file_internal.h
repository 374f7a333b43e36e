// Pieces of the configuration file engine shared by its load and save and by
// the file operations built on them (backup, quick save, checked reload).
#pragma once

#include <cstdint>
#include <vector>

#include "common/os/file.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_header.h"
#include "confdb/store.h"

// Sizes of the layout.
inline constexpr uint32_t kCfgHeaderSize = 79;
inline constexpr uint32_t kCfgBlockBufferSize = 32768;
inline constexpr uint32_t kCfgChunkHeadSize = 6;
inline constexpr uint32_t kCfgChunkBufferSize = 37126;
inline constexpr uint32_t kCfgRecordHeadSize = 4;
inline constexpr uint32_t kCfgTablePieceHeadSize = 9;
inline constexpr uint32_t kCfgPadUnit = 1024;
inline constexpr uint16_t kCfgChunkRawFlag = 0x8000;
inline constexpr uint16_t kCfgChunkNumberMask = 0x7FFF;
inline constexpr uint16_t kCfgHeaderFlags = 0x8000;

// The big tables of section 2, in their order there.
inline constexpr uint32_t kCfgBigTables[] = {4105, 4181, 4106, 4153, 4185, 4178, 4186, 4188};

#pragma pack(push, 1)
struct CfgChunkHead {
    uint16_t index;  // chunk number, bit 15 set for a raw payload
    uint16_t length;
    uint16_t fcs;
};
struct CfgRecordHead {
    uint16_t length;  // the head included
    uint16_t id;
};
struct CfgTablePieceHead {
    uint8_t active;
    uint16_t first;
    uint16_t last;
    uint16_t recordSize;
    uint16_t capacity;
};
#pragma pack(pop)
static_assert(sizeof(CfgChunkHead) == kCfgChunkHeadSize);
static_assert(sizeof(CfgRecordHead) == kCfgRecordHeadSize);
static_assert(sizeof(CfgTablePieceHead) == kCfgTablePieceHeadSize);

// The engine's work buffers; null before CfgFileAllocBuffers.
uint8_t* CfgFileBlockBuffer();
uint8_t* CfgFileChunkBuffer();
// Keeps the host error number of a failed file call (0 is not stored).
void CfgFileSetErrno(int error);
void CfgFileClearErrno();
// Keeps the names of the files that a failed save left holding the new
// content and the old one (see CfgFileKeptTemp); cleared with the error
// number.
void CfgFileSetKept(const char* fresh, const char* old);
void CfgFileSetFailedBlockId(int id);

// Writing state of one section: the block records gathered for the next
// chunk sit in the block buffer.
struct CfgFileSection {
    cFile* file = nullptr;
    uint32_t used = 0;    // bytes in the block buffer
    uint32_t length = 0;  // bytes of the section written so far
    uint32_t chunks = 0;  // chunks written so far
};

// Compresses the block buffer into the chunk buffer as the next chunk of the
// section; *size is the chunk's size, head included.
CfgFileError CfgFileBuildChunk(CfgFileSection& section, uint32_t* size);
// Builds and writes the chunk of the block buffer, then empties it; nothing
// when the buffer is empty.
CfgFileError CfgFileFlushChunk(CfgFileSection& section);

// Section writers.
CfgFileError CfgFileWriteGeneral(CfgFileSection& section);
CfgFileError CfgFileWriteHardware(CfgFileSection& section);
// 4096 writes every table of section 1; a table id writes that table only.
CfgFileError CfgFileWriteTables(CfgFileSection& section, uint32_t firstId);
CfgFileError CfgFileWriteLists(CfgFileSection& section);
CfgFileError CfgFileWritePorts(CfgFileSection& section);
CfgFileError CfgFileWriteResources(CfgFileSection& section);
CfgFileError CfgFileWriteSection2(CfgFileSection& section);
CfgFileError CfgFileWritePadding(cFile& file, uint32_t count);

// FCS of a stretch of the file, read through the block buffer.
CfgFileError CfgFileSectionFcs(cFile& file, uint32_t offset, uint32_t length, uint16_t* fcs);
// Reads the header at the file's current position.
CfgFileError CfgFileReadHeader(cFile& file, cCfgFileHeaderEx& header);

// Reading of chunks: the payload goes to the block buffer, the expanded data
// to the chunk buffer.
struct CfgFileChunkIn {
    uint16_t index = 0;
    uint16_t length = 0;    // payload bytes
    uint32_t expanded = 0;  // valid bytes in the chunk buffer
};
CfgFileError CfgFileReadChunk(cFile& file, uint32_t expected, CfgFileChunkIn& chunk);
CfgFileError CfgFileExpandChunk(CfgFileChunkIn& chunk);

// Reads, checks and expands the chunks of one section from the file's
// position and gives each chunk's expanded data to walk(data, length). The
// chunks fill the section's length exactly and are as many as its count: 3
// otherwise (a chunk left over would not be walked, and the next section
// would be read from inside this one).
template <typename Walk>
CfgFileError CfgFileForEachChunk(cFile& file, uint32_t length, uint32_t chunkCount, Walk walk) {
    uint32_t remaining = length;
    uint32_t number = 1;
    for (; remaining != 0 && number <= chunkCount; ++number) {
        CfgYield();
        CfgFileChunkIn chunk;
        CfgFileError r = CfgFileReadChunk(file, number, chunk);
        if (r != CFGFILE_SUCCESS) return r;
        const uint32_t size = kCfgChunkHeadSize + chunk.length;
        if (size > remaining) return CFGFILE_BAD_STRUCTURE;
        remaining -= size;
        r = CfgFileExpandChunk(chunk);
        if (r != CFGFILE_SUCCESS) return r;
        CfgYield();
        r = walk(CfgFileChunkBuffer(), chunk.expanded);
        if (r != CFGFILE_SUCCESS) return r;
    }
    return remaining == 0 && number == chunkCount + 1 ? CFGFILE_SUCCESS : CFGFILE_BAD_STRUCTURE;
}

// One walk of a file's block records (load or reload): Begin before its
// first record; End after the last one gives 6, the table as failing block
// id, when a table stops before its last row. Within the walk a table piece
// must continue its table (each table from row 0 to its stored capacity,
// each row once), and a record must not load a block that the walk has
// loaded already (LoadedBefore: the record stands twice in the file).
void CfgFileBlockWalkBegin();
CfgFileError CfgFileBlockWalkEnd();
bool CfgFileLoadedBefore(uint16_t id, const uint8_t* data, uint32_t length);
// Loading of the block records of an expanded chunk.
CfgFileError CfgFileLoadBlocks(const uint8_t* data, uint32_t length);
CfgFileError CfgFileLoadRecord(uint16_t id, const uint8_t* record, uint32_t recordLength);
// The console warning of a record id in no range, which the start-up skips.
void CfgFileWarnUnknownBlock(uint16_t id);
CfgFileError CfgFileLoadTableBlock(uint32_t tableId, const uint8_t* data, uint32_t length);
// The reload form: a table that does not exist is loaded as above; one that
// exists is filled in place.
CfgFileError CfgFileReloadTableBlock(uint32_t tableId, const uint8_t* data, uint32_t length);

// Expanded chunks kept from one walk of a file for the next walk of the same
// file (same path and header), so that a load that follows its scan reads and
// expands nothing again. Only while a cCfgKeptChunks lives: its end drops them.
class cCfgKeptChunks {
public:
    cCfgKeptChunks();
    ~cCfgKeptChunks();
    cCfgKeptChunks(const cCfgKeptChunks&) = delete;
    cCfgKeptChunks& operator=(const cCfgKeptChunks&) = delete;
};
// Starts keeping the chunks of a walk of the file (nothing outside a
// cCfgKeptChunks); Add keeps one expanded chunk, End closes the walk, its
// chunks kept only when it succeeded.
void CfgFileKeptBegin(const char* path, const cCfgFileHeaderEx& header);
void CfgFileKeptAdd(const uint8_t* data, uint32_t length);
void CfgFileKeptEnd(bool complete);
// Whether chunks of that file are kept; Chunks are the kept chunks in the
// file's order, both sections.
bool CfgFileKeptMatches(const char* path, const cCfgFileHeaderEx& header);
struct CfgKeptChunk {
    const uint8_t* data;
    uint32_t length;
};
const std::vector<CfgKeptChunk>& CfgFileKeptChunkList();

// Walks the kept chunks of a file through walk(data, length) when there are
// some: true when it did, *result the first failure or success.
template <typename Walk>
bool CfgFileWalkKept(const char* path, const cCfgFileHeaderEx& header, Walk walk, int* result) {
    if (!CfgFileKeptMatches(path, header)) return false;
    *result = CFGFILE_SUCCESS;
    for (const CfgKeptChunk& chunk : CfgFileKeptChunkList()) {
        const int r = walk(chunk.data, chunk.length);
        if (r != CFGFILE_SUCCESS) {
            *result = r;
            break;
        }
    }
    return true;
}
