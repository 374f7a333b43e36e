// The configuration file engine: writes the whole store to a configuration
// file and loads such a file back into the store's containers.
//
// The file is a 79-byte header and two sections of FCS-protected chunks of
// block records (section 1: general, hardware, table, port and resource
// blocks; section 2: the big tables and the I/O-line blocks), padded with
// zero bytes to a multiple of 1024. The engine answers with its own result
// codes and keeps the host's error number of the last failed file call.
#pragma once

#include <cstddef>
#include <cstdint>

// A file engine result code, 0..36; 0 is success.
using CfgFileError = int;

enum CfgFileErrorCode : int {
    CFGFILE_SUCCESS = 0,
    CFGFILE_OPEN = 1,
    CFGFILE_BAD_LENGTH = 2,
    CFGFILE_BAD_STRUCTURE = 3,
    CFGFILE_BAD_CRC = 4,
    CFGFILE_BAD_BLOCK_CONTENT = 5,
    CFGFILE_BAD_BLOCK_TYPE = 6,
    CFGFILE_PADDING = 7,
    CFGFILE_WRITE = 8,
    CFGFILE_READ = 9,
    CFGFILE_SEEK = 10,
    CFGFILE_OPEN_ERROR = 11,
    CFGFILE_CLOSE = 12,
    CFGFILE_TELL = 13,
    CFGFILE_REWIND = 14,
    CFGFILE_BUSY = 15,
    CFGFILE_DELETE = 16,
    CFGFILE_RENAME = 17,
    CFGFILE_VERSION_MISSING = 18,
    CFGFILE_BAD_VERSION = 19,
    CFGFILE_BCK_MUST_BE_COPIED = 20,
    CFGFILE_TIME = 21,
    CFGFILE_DATE = 22,
    CFGFILE_BAD_STATE = 23,
    CFGFILE_UCL_UNAVAILABLE = 24,
    CFGFILE_UCL_ERROR = 25,
    CFGFILE_BAD_BUFFER = 26,
    CFGFILE_COPY = 27,
    CFGFILE_MANDATORY_MISSING = 28,
    CFGFILE_CARD_MISSING = 29,
    CFGFILE_RESOURCE_MISSING = 30,
    CFGFILE_NO_MEMORY = 31,
    CFGFILE_BAD_BLOCK_LENGTH = 32,
    CFGFILE_BAD_BLOCK_POINTER = 33,
    CFGFILE_BCK_MISSING = 34,
    CFGFILE_BLOCK_NOT_FOUND = 35,
    CFGFILE_CONVERTED_INVALID = 36,
};

// Layout version the engine writes and reads.
inline constexpr uint32_t kCfgFileMajor = 8;
inline constexpr uint32_t kCfgFileMinor = 11;
inline constexpr uint32_t kCfgFileRevision = 1;

// State byte of the header.
enum CfgFileState : uint8_t {
    kCfgStateOk = 0,
    kCfgStateSaved = 1,
    kCfgStateRefused = 2,
    kCfgStateSavedForTest = 3,
    kCfgStateUnderTest = 4,
};

// The two work buffers; allocated once by the store's start and freed by its
// end. Both answer 0.
int CfgFileAllocBuffers();
int CfgFileFreeBuffers();

// The busy flag of the top-level file operations: 15 when it is taken.
CfgFileError CfgFileLock();
void CfgFileUnlock();

// Checks a file without loading it: header, version (unless major is 0),
// revision, length and both section FCS values.
CfgFileError CfgFileVerify(const char* path, uint32_t major, uint32_t minor);
// Verifies the file, then loads its blocks into the containers. A failure
// leaves what was loaded before the failing record.
CfgFileError CfgFileLoad(const char* path);
// CfgFileLoad under the busy flag; after success the store is unmodified.
CfgFileError CfgFileLoadLocked(const char* path);
// Writes the whole store with the state byte. The file is built beside the
// target and replaces it only when complete; a failure leaves the target as
// it was. With the clear flag, the store is unmodified after success. With a
// judge, the complete file replaces the target only when the judge takes it
// (0); its code is the save's result otherwise. The judge reads the new file
// through its open descriptor, never by its name.
using CfgFileJudge = int (*)(int fd);
CfgFileError CfgFileSave(const char* path, uint8_t state, bool clearModified, CfgFileJudge judge = nullptr);
// The same file with its chunks stored unpacked and not forced to the disk:
// a copy of the store the program reads back itself (the store kept across a
// reload), made without the cost of packing it.
CfgFileError CfgFileSaveUnpacked(const char* path, uint8_t state);
// The whole file written into the file open at the descriptor, from its
// start (what it held is cut), packed or not, not forced to the disk: a file
// the program made and reads back itself through that descriptor.
CfgFileError CfgFileSaveInto(int fd, uint8_t state, bool packed);

// The temporary file that holds the new content of a save whose copy into a
// file with several names failed; empty when the last top-level operation
// left none. The file holds its old content again, put back from a copy;
// where that failed too, CfgFileKeptOld names the copy.
const char* CfgFileKeptTemp();
const char* CfgFileKeptOld();

// Version, modification time, length and state byte of a configuration
// file, from its header, under the busy flag (15 when taken): 1 when it
// cannot be opened, 9 when reading fails, 12 when closing fails (the host
// error number kept), 3 for a file shorter than the header or a header that
// is not valid, 2 when the header's length is not the file's.
CfgFileError CfgFileReadInfo(const char* path, uint32_t* major, uint32_t* minor, struct cDateTime* time,
                             uint64_t* length, uint8_t* state);

// Text of a code; "Unknown error code." for another value.
const char* CfgFileErrorText(int code);
// Host error number of the last failed file call; 0 when none since the last
// top-level operation began.
int CfgGetLastFileErrno();
// Id of the block record at which the last load or scan stopped; 0 when none.
int CfgFileFailedBlockId();

// The eight big tables that section 2 holds.
bool CfgIsBigTable(uint32_t tableId);
