// Readers of the appliance's system and exceptions logs, ZVK.LOG and ZVK.XCP,
// taken from the working directory. Each reader is one object created at
// start-up; it grants one display handle at a time. Results are the reader's
// own codes (LogSysErrorText, LogXcpErrorText); every call gives 2 before the
// reader is created. The debug log reader is declared in dbg_log.h.
#pragma once

#include <cstdint>

#include "common/os/calendar.h"
#include "common/os/file.h"
#include "common/os/file_chosen.h"
#include "diag/dbg_log.h"

// System log: an 89-byte text header, then a circular text area of 51111
// bytes holding lines ended by LF; record lines start with '^'.
enum : int {
    LOGSYS_OK = 0,
    LOGSYS_ALREADY_INITIALIZED = 1,
    LOGSYS_NOT_INITIALIZED = 2,
    LOGSYS_NOT_OPEN = 3,
    LOGSYS_BAD_HANDLE = 4,
    LOGSYS_EMPTY = 5,
    LOGSYS_FILE_NOT_OPEN = 6,
    LOGSYS_BAD_LENGTH = 7,
    LOGSYS_BAD_FORMAT = 8,
    LOGSYS_BAD_VERSION = 9,
    LOGSYS_READ_ERROR = 11,
    LOGSYS_ACCESS_ERROR = 12,
    LOGSYS_WRITE_ERROR = 13,
    LOGSYS_CLOSE_ERROR = 14,
    LOGSYS_LAST_RECORD = 15,
    LOGSYS_BAD_RECORD = 16,
    LOGSYS_BUFFER_TOO_SMALL = 18,
    LOGSYS_BAD_ARGUMENT = 23,
    LOGSYS_BEFORE_FILTER = 24,
    LOGSYS_NOT_FOUND = 25,
};

inline constexpr const char* kSysLogFileName = "ZVK.LOG";
inline constexpr uint32_t kSysLogFileSize = 51200;
inline constexpr uint32_t kSysLogAreaSize = 51111;
// Smallest line buffer a caller may pass.
inline constexpr uint32_t kSysLogMinLine = 158;
// LogSysOpen counts: from the oldest line, from five lines before the last
// restart, or the last 1..999 lines.
inline constexpr uint16_t kSysLogFromStart = 0xFFFF;
inline constexpr uint16_t kSysLogFromLastRun = 0;

int LogSysInit();
// Opens the log for display and positions it by the count.
int LogSysOpen(uint16_t lastLines, int32_t* handle);
// The next record line with its '^' and LF, NUL-terminated; *length is the
// buffer size on entry and the line length on return (0 when none). A line
// longer than the buffer is cut and the rest up to its LF skipped. 15 at
// the end of the text.
int LogSysReadLine(int32_t handle, char* buffer, uint32_t* length);
int LogSysClose(int32_t handle);
// Re-creates the log empty.
int LogSysClear();
int LogSysLastError();
const char* LogSysErrorText(uint32_t code);
// 0 when the record line is not earlier than the date and time, 24 when it
// is, 16 for a line that is no valid record, 23 for a null argument.
int LogSysLineAfter(const char* line, const cDateTime* from);

// Exceptions log: 1600 text records of 32 bytes; a record starting with 0x1A
// is unused.
enum : int {
    LOGXCP_OK = 0,
    LOGXCP_ALREADY_INITIALIZED = 1,
    LOGXCP_NOT_INITIALIZED = 2,
    LOGXCP_NOT_OPEN = 3,
    LOGXCP_BUSY = 5,
    LOGXCP_EMPTY = 6,
    LOGXCP_LAST_RECORD = 7,
    LOGXCP_FILE_NOT_OPEN = 8,
    LOGXCP_READ_ERROR = 11,
    LOGXCP_WRITE_ERROR = 14,
    LOGXCP_CLOSE_ERROR = 15,
    LOGXCP_TELL_ERROR = 16,
    LOGXCP_BAD_LENGTH = 18,
    LOGXCP_BAD_HANDLE = 19,
    LOGXCP_NOT_FOUND = 20,
};

inline constexpr const char* kXcpLogFileName = "ZVK.XCP";
inline constexpr uint32_t kXcpLogFileSize = 51200;
inline constexpr uint32_t kXcpRecordSize = 32;
inline constexpr uint8_t kXcpUnused = 0x1A;

int LogXcpInit();
// Opens the log for display; reading goes on after its first byte, which
// tells an empty log.
int LogXcpOpen(int32_t* handle);
// Up to *count records of 32 bytes into the buffer; *count is the number
// read when the result is 7 (no more records) or 11.
int LogXcpRead(int32_t handle, uint8_t* buffer, uint32_t size, uint32_t* count);
int LogXcpClose(int32_t handle);
// Rewrites the log empty: 51200 bytes of 0x1A.
int LogXcpClear();
int LogXcpLastError();
const char* LogXcpErrorText(uint32_t code);

// A log being re-created: the file open, where it lies, and whether the
// open made it.
struct cLogRecreate {
    cFile file;
    cChosenFile where;
    bool device = false;  // a device or a pipe: nothing to cut or sync
};
// Opens a log of the working folder to re-create it. The name is the
// program's own: a symbolic link under it is followed only when the running
// user owns it (else 40), and a file the session holds is not taken. 0 with
// the file open and emptied, the host's error, or kLogHeldFile with nothing
// written.
inline constexpr int kLogHeldFile = -1;
int LogOpenToRecreate(const char* name, cLogRecreate* log);
// Makes the log written durable before it counts as re-created: its data
// synced, and its folder where the open made its name. 0 or the host's
// error.
int LogSyncRecreated(cLogRecreate* log);
