// State of the configuration file engine: work buffers, busy flag, last
// host error, failing block id, and the texts of the result codes.
#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include "common/os/out_of_memory.h"
#include "confdb/file/cfg_file_internal.h"
#include "confdb/store_support.h"

namespace {

// Both work buffers are allocated and freed together, and stay null until CfgFileAllocBuffers
// runs; CfgFileVerify relies on that null to refuse work with CFGFILE_BAD_BUFFER.
uint8_t* g_blockBuffer = nullptr;
uint8_t* g_chunkBuffer = nullptr;
// This flag makes allocation and freeing idempotent: a repeated call of either one changes
// nothing.
bool g_buffersAllocated = false;
// CfgFileLock sets this flag and CfgFileUnlock clears it; there is no waiting and no count.
bool g_busy = false;
// Holds the host error of the last failed file call; CfgFileClearErrno is the only thing that
// resets it to 0.
int g_lastErrno = 0;
// These hold the names a failed save left behind, cut to PATH_MAX - 1 characters and always
// terminated.
char g_keptTemp[PATH_MAX] = {};
char g_keptOld[PATH_MAX] = {};
int g_failedBlockId = 0;

// CfgFileErrorText indexes this array by result code, so entry n must be the text of code n.
constexpr const char* kErrorTexts[] = {
    "Successful operation.",
    "File not found or error opening configuration file.",
    "Invalid file length.",
    "Invalid file structure.",
    "Invalid CRC value.",
    "Invalid configuration block content.",
    "Invalid configuration block type or bad block format.",
    "Error writing zero padding.",
    "Error writing the file.",
    "Error reading the file.",
    "Error seeking the file.",
    "Error opening the file.",
    "Error closing the file.",
    "Error telling position in file.",
    "Error rewinding configuration file.",
    "Configuration service is temporary busy.",
    "Error deleting the file.",
    "Error renaming the file.",
    "File version is missing.",
    "Bad file version.",
    "BCK file must be copied to CFG file.",
    "Error getting file time value.",
    "Error getting file date value.",
    "Invalid file state.",
    "UCL compression/expansion service not available.",
    "UCL compression/expansion error.",
    "Invalid buffer value.",
    "Error making the file copy.",
    "Invalid file: mandatory block is missing.",
    "Invalid file: running card not more present.",
    "Invalid file: running resource no more present.",
    "Not enough memory to save the current configuration to memory.",
    "Invalid configuration block length or bad block format.",
    "Invalid configuration block pointer, block creation error.",
    "BCK file cannot be copied to CFG file because BCK is missing.",
    "Configuration block not found in the configuration file.",
    "Converted configuration validation failure.",
};
// Adding a result code means adding its text here and raising this count.
static_assert(std::size(kErrorTexts) == 37);

uint8_t* AllocBuffer(uint32_t size) {
    uint8_t* buffer = OsNewArrayOrFatal<uint8_t>(size, true, size);
    return buffer;
}

}  // namespace

// Later calls return 0 without allocating again, so buffer pointers handed out earlier stay valid;
// the result is always 0.
int CfgFileAllocBuffers() {
    if (g_buffersAllocated) return 0;
    g_blockBuffer = AllocBuffer(kCfgBlockBufferSize);
    g_chunkBuffer = AllocBuffer(kCfgChunkBufferSize);
    g_buffersAllocated = true;
    return 0;
}

// The pointers are reset to null, so after this CfgFileBlockBuffer and CfgFileChunkBuffer return
// null until the next allocation.
int CfgFileFreeBuffers() {
    if (!g_buffersAllocated) return 0;
    delete[] g_blockBuffer;
    delete[] g_chunkBuffer;
    g_blockBuffer = nullptr;
    g_chunkBuffer = nullptr;
    g_buffersAllocated = false;
    return 0;
}

uint8_t* CfgFileBlockBuffer() { return g_blockBuffer; }
uint8_t* CfgFileChunkBuffer() { return g_chunkBuffer; }

// The lock is not reentrant: a holder that calls this again gets CFGFILE_BUSY. Every success must
// reach CfgFileUnlock on every path.
CfgFileError CfgFileLock() {
    if (g_busy) return CFGFILE_BUSY;
    g_busy = true;
    return CFGFILE_SUCCESS;
}

void CfgFileUnlock() { g_busy = false; }

int CfgGetLastFileErrno() { return g_lastErrno; }
// A 0 is ignored, so a later successful call cannot wipe out the number of an earlier failure.
void CfgFileSetErrno(int error) {
    if (error != 0) g_lastErrno = error;
}
// The kept names are emptied too, so one call starts a fresh operation.
void CfgFileClearErrno() {
    g_lastErrno = 0;
    g_keptTemp[0] = '\0';
    g_keptOld[0] = '\0';
}

const char* CfgFileKeptTemp() { return g_keptTemp; }
const char* CfgFileKeptOld() { return g_keptOld; }
// A null name is stored as an empty string; a longer name keeps its first PATH_MAX - 1 bytes.
void CfgFileSetKept(const char* fresh, const char* old) {
    for (auto [to, from] : {std::pair{g_keptTemp, fresh}, std::pair{g_keptOld, old}}) {
        const size_t n = from ? strnlen(from, PATH_MAX - 1) : 0;
        std::memcpy(to, from ? from : "", n);
        to[n] = '\0';
    }
}

int CfgFileFailedBlockId() { return g_failedBlockId; }
void CfgFileSetFailedBlockId(int id) { g_failedBlockId = id; }

// Codes outside 0..36 get the fallback text; for example, -1 and 37 both give "Unknown error
// code."
const char* CfgFileErrorText(int code) {
    if (code < 0 || code >= static_cast<int>(std::size(kErrorTexts))) return "Unknown error code.";
    return kErrorTexts[code];
}

// This is a linear search over the eight ids of section 2's big tables.
bool CfgIsBigTable(uint32_t tableId) {
    return std::find(std::begin(kCfgBigTables), std::end(kCfgBigTables), tableId) != std::end(kCfgBigTables);
}
