// The exceptions log reader: display handle, record reading and the
// rewriting of an empty log.
#include <cstring>

#include "common/os/file.h"
#include "diag/log_readers.h"

namespace {

// Pairs a result code with the text that LogXcpErrorText returns for it.
struct cXcpErrorRow {
    int code;
    const char* text;
};

// LogXcpErrorText searches this table row by row. It has one row for each code from 0 to 20, so
// any other code falls through to the unknown text.
constexpr cXcpErrorRow kXcpErrorTexts[] = {
    {0, "Successful operation."},
    {1, "Exception Log service is initialized."},
    {2, "Exception Log service not initialized."},
    {3, "Exception Log Display service not initialized."},
    {4, "Exception Log Display service was interrupted."},
    {5, "Exception Log Display service is busy."},
    {6, "Exception Log file is empty."},
    {7, "Last useful record."},
    {8, "Exception Log file not open."},
    {9, "Bad Exception Log file length."},
    {10, "Couldn't rewind Exception Log file."},
    {11, "Couldn't read Exception Log file."},
    {12, "Couldn't seek Exception Log file."},
    {13, "Couldn't read header Exception Log file."},
    {14, "Couldn't write Exception Log file."},
    {15, "Couldn't close Exception Log file."},
    {16, "Couldn't tell position pointer Exception Log file."},
    {17, "Memory buffer is empty."},
    {18, "Invalid length size. Buffer used is too small."},
    {19, "Invalid handle."},
    {20, "Exception Log file not found."},
};

// Chunk size that LogXcpClear uses to fill the log.
constexpr uint32_t kBlockSize = 512;

// State of the single display. busy marks an open file, and handle is the value the open returned,
// which every later read and close must present.
struct cXcpLogReader {
    int lastError = 0;
    cFile file;
    uint8_t busy = 0;
    int32_t handle = 0;
};

// Set once by LogXcpInit. Every entry point except LogXcpErrorText checks it first.
bool g_created = false;
cXcpLogReader g_reader;
// Grows by one on each successful open, so a handle kept from an earlier open no longer matches.
// Opening twice gives 0 and then 1, and closing with 0 after that returns LOGXCP_BAD_HANDLE.
int32_t g_nextHandle = 0;

// Ends a failed open after the file was opened: it closes the file, frees the display and passes
// code through. The close result is not stored, so lastError keeps the cause of the failure.
int CloseFailed(cXcpLogReader& reader, int code)
{
    reader.file.Close();
    reader.busy = 0;
    return code;
}

// Checks run in order: service created, display open, then handle. After a close, any handle
// therefore gets LOGXCP_NOT_OPEN rather than LOGXCP_BAD_HANDLE.
int CheckDisplay(int32_t handle)
{
    if (!g_created)
        return LOGXCP_NOT_INITIALIZED;
    if (!g_reader.busy)
        return LOGXCP_NOT_OPEN;
    return handle == g_reader.handle ? LOGXCP_OK : LOGXCP_BAD_HANDLE;
}

}  // namespace

int LogXcpInit()
{
    if (g_created)
        return LOGXCP_ALREADY_INITIALIZED;
    g_created = true;
    return LOGXCP_OK;
}

int LogXcpOpen(int32_t* handle)
{
    if (!g_created)
        return LOGXCP_NOT_INITIALIZED;
    cXcpLogReader& reader = g_reader;
    if (reader.busy)
        return LOGXCP_BUSY;
    // When the log is missing, FileExists leaves its own error in lastError.
    if (!FileExists(kXcpLogFileName, &reader.lastError))
        return LOGXCP_NOT_FOUND;
    // Claimed before opening so that the failure paths below can release it, directly or through
    // CloseFailed.
    reader.busy = 1;
    // A pipe in place of the log is refused, never waited on.
    if ((reader.lastError = reader.file.Open(kXcpLogFileName, kFileReadRegular)) != 0) {
        reader.busy = 0;
        return LOGXCP_FILE_NOT_OPEN;
    }
    uint8_t first = 0;
    uint32_t done = 0;
    // The first byte decides emptiness. LogXcpClear fills the whole file with kXcpUnused, so a
    // cleared log is reported as LOGXCP_EMPTY and is not kept open for display.
    reader.lastError = reader.file.Read(&first, 1, &done);
    if (reader.lastError != 0 || done != 1)
        return CloseFailed(reader, LOGXCP_READ_ERROR);
    if (first == kXcpUnused)
        return CloseFailed(reader, LOGXCP_EMPTY);
    int64_t length = 0;
    if ((reader.lastError = reader.file.GetLength(&length)) != 0)
        return CloseFailed(reader, LOGXCP_TELL_ERROR);
    // Any size other than kXcpLogFileSize is refused, whether shorter or longer.
    if (length != kXcpLogFileSize)
        return CloseFailed(reader, LOGXCP_BAD_LENGTH);
    // A handle is handed out only after every check passes. A null handle pointer still opens the
    // display.
    reader.handle = g_nextHandle++;
    if (handle)
        *handle = reader.handle;
    return LOGXCP_OK;
}

int LogXcpRead(int32_t handle, uint8_t* buffer, uint32_t size, uint32_t* count)
{
    if (int r = CheckDisplay(handle); r != LOGXCP_OK)
        return r;
    // Rejects more records than fit whole in buffer. If size holds three records plus a few bytes,
    // size / kXcpRecordSize is 3, so a request for 4 fails before anything is read.
    if (!buffer || !count || size / kXcpRecordSize < *count)
        return LOGXCP_BAD_LENGTH;
    cXcpLogReader& reader = g_reader;
    const uint32_t wanted = *count;
    for (uint32_t i = 0; i < wanted; ++i) {
        uint8_t* record = buffer + i * kXcpRecordSize;
        uint32_t done = 0;
        // Records land back to back in buffer, and on every early return *count is set to the
        // number completed.
        reader.lastError = reader.file.Read(record, kXcpRecordSize, &done);
        if (reader.lastError != 0) {
            *count = i;
            return LOGXCP_READ_ERROR;
        }
        // Reading stops when nothing is left or when a full record starts with the unused marker,
        // as the cleared part of the log does. That record is copied into buffer but not counted.
        if (done == 0 || (done == kXcpRecordSize && record[0] == kXcpUnused)) {
            *count = i;
            return LOGXCP_LAST_RECORD;
        }
        // The last record of the file is one byte short.
        std::memset(record + done, 0, kXcpRecordSize - done);
    }
    return LOGXCP_OK;
}

int LogXcpClose(int32_t handle)
{
    if (int r = CheckDisplay(handle); r != LOGXCP_OK)
        return r;
    cXcpLogReader& reader = g_reader;
    // The display is freed before closing, so even a failed close leaves it free to reopen.
    reader.busy = 0;
    reader.lastError = reader.file.Close();
    return reader.lastError == 0 ? LOGXCP_OK : LOGXCP_CLOSE_ERROR;
}

int LogXcpClear()
{
    if (!g_created)
        return LOGXCP_NOT_INITIALIZED;
    cXcpLogReader& reader = g_reader;
    cLogRecreate log;
    cFile& file = log.file;
    const int opened = LogOpenToRecreate(kXcpLogFileName, &log);
    // A file reported as held counts as no system error in lastError. Any nonzero result still
    // ends the clear as LOGXCP_FILE_NOT_OPEN.
    reader.lastError = opened == kLogHeldFile ? 0 : opened;
    if (opened != 0)
        return LOGXCP_FILE_NOT_OPEN;
    // The size is set first so that the length check in LogXcpOpen matches later.
    if ((reader.lastError = file.SetLength(kXcpLogFileSize)) != 0) {
        file.Close();
        return LOGXCP_FILE_NOT_OPEN;
    }
    uint8_t block[kBlockSize];
    std::memset(block, kXcpUnused, sizeof block);
    // Overwrites the log block by block with the unused marker.
    for (uint32_t i = 0; i < kXcpLogFileSize / kBlockSize; ++i) {
        uint32_t done = 0;
        reader.lastError = file.Write(block, kBlockSize, &done);
        if (reader.lastError != 0 || done != kBlockSize) {
            file.Close();
            return LOGXCP_WRITE_ERROR;
        }
    }
    // Written only once on disk with its name.
    if ((reader.lastError = LogSyncRecreated(&log)) != 0) {
        file.Close();
        return LOGXCP_WRITE_ERROR;
    }
    // The close is checked apart from the writes and reported as LOGXCP_CLOSE_ERROR.
    if ((reader.lastError = file.Close()) != 0)
        return LOGXCP_CLOSE_ERROR;
    return LOGXCP_OK;
}

// Before LogXcpInit this returns 0, not the reader's field.
int LogXcpLastError() { return g_created ? g_reader.lastError : 0; }

const char* LogXcpErrorText(uint32_t code)
{
    for (const cXcpErrorRow& row : kXcpErrorTexts) {
        if (static_cast<uint32_t>(row.code) == code)
            return row.text;
    }
    return "Unknown error.";
}
