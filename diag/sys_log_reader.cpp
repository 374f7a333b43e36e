// The system log reader: header check, positioning on the last lines or the
// last restart, line reading across the wrap point, re-creation of an empty
// log and the time test of a record line.
#include <cerrno>
#include <cstring>
#include <iterator>

#include "common/filefmt/file_header.h"
#include "common/os/file.h"
#include "diag/log_readers.h"

namespace {

// Indexed by the LOGSYS codes, so each text must sit at its code's place: 11 is the read error, 23
// the bad argument; places such as 10 and 17 have texts but no LOGSYS code.
constexpr const char* kSysErrorTexts[] = {
    "Successful operation.",
    "System Log Service already initialized.",
    "System Log Service not initialized.",
    "System Log Display Service not initialized.",
    "Invalid System Log Display Service handle.",
    "System Log file is empty.",
    "System Log file not open.",
    "Invalid System Log file length.",
    "Invalid System Log file format.",
    "Invalid System Log file version.",
    "Error rewinding System Log file.",
    "Error reading System Log file.",
    "Error accessing System Log file.",
    "Error writing System Log file.",
    "Error closing System Log file.",
    "System Log file last useful record.",
    "Invalid System Log record format.",
    "Invalid buffer pointer. Output buffer is null.",
    "Invalid buffer size. Output buffer length is too small.",
    "Error opening destination file.",
    "Error writing destination file.",
    "Error closing destination file.",
    "Invalid file name.",
    "One or more bad parameter(s) in function call.",
    "The record doesn't match the time filter.",
    "System log file not found.",
};

// The text area begins at this offset: with the 89-byte header, 89 + 51111 = 51200, the file size.
constexpr uint32_t kHeaderSize = sizeof(cSysLogHeader);
constexpr uint32_t kChunkSize = 1024;
// LogSysClear writes the file in blocks of this size: 51200 / 512 = 100 blocks fill it exactly.
constexpr uint32_t kBlockSize = 512;
// Shortest line LogSysLineAfter parses; the fixed fields it reads all end by offset 19, inside
// these 29 characters.
constexpr uint32_t kRecordMinLength = 29;
constexpr uint32_t kRunsBefore = 5;
constexpr char kRecordMark = '^';
constexpr const char* kNewRun = "NEW RUN";

// One reader serves every display; busy and handle let only the latest open read or close it.
struct cSysLogReader {
    int lastError = 0;
    uint8_t busy = 0;
    cFile file;
    // Handle of the open display, taken from g_nextHandle at each open, so a handle from an
    // earlier open no longer matches.
    int32_t handle = 0;
    cSysLogHeader header{};
    uint8_t chunk[kChunkSize] = {};
    uint32_t cursor = 0;  // next unread byte of the chunk
    uint32_t fill = 0;    // bytes in the chunk
    // Read state: offset of the next byte, whether the part before the
    // wrap point is still being read, and the header's numbers.
    uint32_t position = 0;
    // While true, reading runs from position to the end of the file and then goes back to just
    // after the header.
    bool inTail = false;
    bool wrapped = false;
    uint32_t writePos = 0;
};

bool g_created = false;
cSysLogReader g_reader;
int32_t g_nextHandle = 0;

// A date or time field of a record line: every place a digit.
bool ReadAllDigits(const char* field, uint32_t width, uint64_t* value)
{
    return HdrReadDigits(field, width, value) == width;
}

int CloseFailed(cSysLogReader& reader, int code)
{
    // Clearing busy lets the next LogSysOpen start afresh; the code is passed through so callers
    // return in one line.
    reader.file.Close();
    reader.busy = 0;
    return code;
}

int SeekTo(cSysLogReader& reader, uint32_t offset)
{
    reader.lastError = reader.file.Seek(offset);
    // Position and the emptied chunk are set even when the seek fails, so the next NextByte
    // refills from this offset.
    reader.position = offset;
    reader.cursor = reader.fill = 0;
    return reader.lastError == 0 ? LOGSYS_OK : LOGSYS_ACCESS_ERROR;
}

// The header's numbers, each read as its conversion reads it (up to the
// first non-digit, whole); the write position must lie in the text area.
int CheckHeader(cSysLogReader& reader)
{
    const cSysLogHeader& h = reader.header;
    if (!h.IsSysLog())
        return LOGSYS_BAD_FORMAT;
    if (!h.HasVersion(1, 0))
        return LOGSYS_BAD_VERSION;
    // Both sizes must equal the constants, so a log of another size is refused as a bad format
    // rather than read.
    if (HdrReadNumber(h.fileSize, sizeof h.fileSize) != kSysLogFileSize ||
        HdrReadNumber(h.dataSize, sizeof h.dataSize) != kSysLogAreaSize)
        return LOGSYS_BAD_FORMAT;
    const uint64_t wrapFlag = HdrReadNumber(h.wrapped, sizeof h.wrapped);
    const uint64_t writePos = HdrReadNumber(h.writePos, sizeof h.writePos);
    // The write position may equal the header size (nothing written) or the file size (written to
    // the end); outside that, reads would start before the text or past the file.
    if (wrapFlag > 1 || writePos < kHeaderSize || writePos > kSysLogFileSize)
        return LOGSYS_BAD_FORMAT;
    reader.wrapped = wrapFlag == 1;
    reader.writePos = static_cast<uint32_t>(writePos);
    return LOGSYS_OK;
}

// The next byte of the text up to the end offset; 0 with the byte, or 11.
int NextByte(cSysLogReader& reader, uint32_t end, uint8_t* byte)
{
    if (reader.cursor >= reader.fill) {
        // A refill reads what is left up to end, at most a chunk: at position 51000 with end 51200
        // it reads 200 bytes. A short read is an error, since the length was checked at open.
        uint32_t count = end - reader.position;
        if (count > kChunkSize)
            count = kChunkSize;
        uint32_t done = 0;
        reader.lastError = reader.file.Read(reader.chunk, count, &done);
        if (reader.lastError != 0 || done != count)
            return LOGSYS_READ_ERROR;
        reader.cursor = 0;
        reader.fill = count;
    }
    *byte = reader.chunk[reader.cursor++];
    ++reader.position;
    return LOGSYS_OK;
}

// Reads one record line into the buffer (size at least 2).
int ReadRecordLine(cSysLogReader& reader, char* buffer, uint32_t size, uint32_t* length)
{
    // n is not reset when reading moves from the tail to the head, so a line crossing the wrap
    // point comes out whole.
    uint32_t n = 0;
    for (;;) {
        uint8_t byte = 0;
        if (reader.inTail) {
            if (reader.position >= kSysLogFileSize) {
                reader.inTail = false;
                if (int r = SeekTo(reader, kHeaderSize); r != LOGSYS_OK)
                    return r;
                continue;
            }
            if (int r = NextByte(reader, kSysLogFileSize, &byte); r != LOGSYS_OK)
                return r;
            // A zero byte in the tail ends the older text there, so reading moves on to the head
            // as at the end of the file.
            if (byte == 0) {
                reader.inTail = false;
                if (int r = SeekTo(reader, kHeaderSize); r != LOGSYS_OK)
                    return r;
                continue;
            }
        } else {
            if (reader.position >= reader.writePos)
                return LOGSYS_LAST_RECORD;
            if (int r = NextByte(reader, reader.writePos, &byte); r != LOGSYS_OK)
                return r;
            // A zero byte before the write position ends the text; moving position to writePos
            // makes every later call return 15 at once, and any unfinished line gathered so far is
            // dropped.
            if (byte == 0) {
                reader.position = reader.writePos;
                return LOGSYS_LAST_RECORD;
            }
        }
        if (byte == '\n') {
            // With size 158 at most 156 bytes are kept, so the LF lands at 156 and the NUL at 157,
            // the last byte.
            buffer[n++] = '\n';
            buffer[n] = '\0';
            // Lines without the record mark are dropped and gathering starts over.
            if (buffer[0] == kRecordMark) {
                *length = n;
                return LOGSYS_OK;
            }
            n = 0;
            continue;
        }
        // Room is kept for the LF and the NUL; the rest of a longer line
        // is skipped.
        if (n + 2 < size)
            buffer[n++] = static_cast<char>(byte);
    }
}

int CheckDisplay(int32_t handle)
{
    // The checks run in this order: 2 before LogSysInit, 3 with no display open, 4 for a handle
    // other than the latest.
    if (!g_created)
        return LOGSYS_NOT_INITIALIZED;
    if (!g_reader.busy)
        return LOGSYS_NOT_OPEN;
    return handle == g_reader.handle ? LOGSYS_OK : LOGSYS_BAD_HANDLE;
}

// Skips the lines before the requested start: the count is read once to
// count the lines and find the last restart, then from the same place again.
int Position(cSysLogReader& reader, uint16_t lastLines)
{
    // Place and phase are saved because the counting pass reads to the end and leaves both
    // changed.
    const uint32_t start = reader.position;
    const bool startInTail = reader.inTail;
    char line[kSysLogMinLine * 4];
    uint32_t total = 0;
    uint32_t lastRun = 0;
    int r = LOGSYS_OK;
    for (;;) {
        uint32_t length = 0;
        r = ReadRecordLine(reader, line, sizeof line, &length);
        if (r != LOGSYS_OK)
            break;
        // lastRun is the index of the last restart line, counted from 0 at the start position.
        if (std::strstr(line, kNewRun))
            lastRun = total;
        ++total;
    }
    if (r != LOGSYS_LAST_RECORD)
        return r;
    if ((r = SeekTo(reader, start)) != LOGSYS_OK)
        return r;
    reader.inTail = startInTail;

    uint32_t skip = 0;
    // Last N lines: with 100 lines and N = 20, 80 are skipped; with N above the total, none. From
    // the last run: a restart at index 40 skips 35, starting five lines before it; at index 1 to 5
    // one line is skipped; with no restart, or one at index 0, nothing is.
    if (lastLines != kSysLogFromLastRun)
        skip = lastLines < total ? total - lastLines : 0;
    else if (lastRun > 0)
        skip = lastRun > kRunsBefore ? lastRun - kRunsBefore : 1;
    for (uint32_t i = 0; i < skip; ++i) {
        uint32_t length = 0;
        r = ReadRecordLine(reader, line, sizeof line, &length);
        if (r == LOGSYS_LAST_RECORD)
            break;
        if (r != LOGSYS_OK)
            return r;
    }
    return LOGSYS_OK;
}

}  // namespace

int LogSysInit()
{
    if (g_created)
        return LOGSYS_ALREADY_INITIALIZED;
    g_created = true;
    return LOGSYS_OK;
}

int LogSysOpen(uint16_t lastLines, int32_t* handle)
{
    if (!g_created)
        return LOGSYS_NOT_INITIALIZED;
    if (!handle)
        return LOGSYS_BAD_HANDLE;
    cSysLogReader& reader = g_reader;
    // A display still open loses its handle.
    if (reader.file.IsOpen())
        reader.file.Close();
    reader.busy = 1;

    // A pipe in place of the log is refused, never waited on.
    reader.lastError = reader.file.Open(kSysLogFileName, kFileReadRegular);
    if (reader.lastError != 0) {
        reader.busy = 0;
        // ENOENT gives 25, any other open failure 6; the host error stays for LogSysLastError.
        return reader.lastError == ENOENT ? LOGSYS_NOT_FOUND : LOGSYS_FILE_NOT_OPEN;
    }
    int64_t length = 0;
    if ((reader.lastError = reader.file.GetLength(&length)) != 0)
        return CloseFailed(reader, LOGSYS_ACCESS_ERROR);
    if (length != kSysLogFileSize)
        return CloseFailed(reader, LOGSYS_BAD_LENGTH);
    uint32_t done = 0;
    reader.lastError = reader.file.Read(&reader.header, kHeaderSize, &done);
    if (reader.lastError != 0 || done != kHeaderSize)
        return CloseFailed(reader, LOGSYS_READ_ERROR);
    if (int r = CheckHeader(reader); r != LOGSYS_OK)
        return CloseFailed(reader, r);

    // Not wrapped with the write position at the header end means no text: the file is closed and
    // 5 returned with no handle.
    if (!reader.wrapped && reader.writePos == kHeaderSize) {
        reader.busy = 0;
        reader.lastError = reader.file.Close();
        return reader.lastError == 0 ? LOGSYS_EMPTY : LOGSYS_CLOSE_ERROR;
    }
    // A wrapped log's oldest text lies after the write position, so reading starts there in the
    // tail phase; an unwrapped one starts right after the header.
    if (int r = SeekTo(reader, reader.wrapped ? reader.writePos : kHeaderSize); r != LOGSYS_OK)
        return CloseFailed(reader, r);
    reader.inTail = reader.wrapped;
    // Set before Position so the reader belongs to this display while positioning; *handle is
    // written only on success.
    reader.handle = g_nextHandle;
    if (lastLines != kSysLogFromStart) {
        if (int r = Position(reader, lastLines); r != LOGSYS_OK)
            return CloseFailed(reader, r);
    }
    *handle = g_nextHandle++;
    return LOGSYS_OK;
}

int LogSysReadLine(int32_t handle, char* buffer, uint32_t* length)
{
    if (int r = CheckDisplay(handle); r != LOGSYS_OK)
        return r;
    if (!buffer || !length || *length < kSysLogMinLine)
        return LOGSYS_BUFFER_TOO_SMALL;
    const uint32_t size = *length;
    *length = 0;
    buffer[0] = '\0';
    int r = ReadRecordLine(g_reader, buffer, size, length);
    // On any failure, including 15 at the end of the text, the caller sees length 0 and an empty
    // string.
    if (r != LOGSYS_OK) {
        *length = 0;
        buffer[0] = '\0';
    }
    return r;
}

int LogSysClose(int32_t handle)
{
    if (int r = CheckDisplay(handle); r != LOGSYS_OK)
        return r;
    cSysLogReader& reader = g_reader;
    int result = LOGSYS_OK;
    if (reader.file.IsOpen()) {
        reader.lastError = reader.file.Close();
        if (reader.lastError != 0)
            result = LOGSYS_CLOSE_ERROR;
    }
    // busy clears even when the close fails, so the display is over either way.
    reader.busy = 0;
    return result;
}

int LogSysClear()
{
    if (!g_created)
        return LOGSYS_NOT_INITIALIZED;
    cSysLogReader& reader = g_reader;
    cLogRecreate log;
    cFile& file = log.file;
    const int opened = LogOpenToRecreate(kSysLogFileName, &log);
    // A held file leaves no host error, so lastError is 0 while the result is still 6.
    reader.lastError = opened == kLogHeldFile ? 0 : opened;
    if (opened != 0)
        return LOGSYS_FILE_NOT_OPEN;
    if ((reader.lastError = file.SetLength(kSysLogFileSize)) != 0) {
        file.Close();
        return LOGSYS_WRITE_ERROR;
    }
    cSysLogHeader header;
    header.Init();
    HdrPutDigits(header.major, sizeof header.major, 1);
    HdrPutDigits(header.minor, sizeof header.minor, 0);
    HdrPutDigits(header.fileSize, sizeof header.fileSize, kSysLogFileSize);
    HdrPutDigits(header.dataSize, sizeof header.dataSize, kSysLogAreaSize);
    HdrPutDigits(header.wrapped, sizeof header.wrapped, 0);
    HdrPutDigits(header.writePos, sizeof header.writePos, kHeaderSize);
    uint8_t block[kBlockSize] = {};
    std::memcpy(block, &header, kHeaderSize);
    // The first block carries the header followed by zeros; the header bytes are then cleared, so
    // the other 99 blocks are all zero, which ReadRecordLine reads as the end of text.
    for (uint32_t i = 0; i < kSysLogFileSize / kBlockSize; ++i) {
        uint32_t done = 0;
        reader.lastError = file.Write(block, kBlockSize, &done);
        if (reader.lastError != 0 || done != kBlockSize) {
            file.Close();
            return LOGSYS_WRITE_ERROR;
        }
        if (i == 0)
            std::memset(block, 0, kHeaderSize);
    }
    // Written only once on disk with its name.
    if ((reader.lastError = LogSyncRecreated(&log)) != 0) {
        file.Close();
        return LOGSYS_WRITE_ERROR;
    }
    if ((reader.lastError = file.Close()) != 0)
        return LOGSYS_CLOSE_ERROR;
    return LOGSYS_OK;
}

// Before LogSysInit there is no reader state, so 0 is returned.
int LogSysLastError() { return g_created ? g_reader.lastError : 0; }

const char* LogSysErrorText(uint32_t code)
{
    if (code >= std::size(kSysErrorTexts))
        return "Unknown error code.";
    return kSysErrorTexts[code];
}

int LogSysLineAfter(const char* line, const cDateTime* from)
{
    if (!line || !from)
        return LOGSYS_BAD_ARGUMENT;
    // strnlen stops at 29, so lines shorter than that are refused before any field is read.
    if (strnlen(line, kRecordMinLength) < kRecordMinLength)
        return LOGSYS_BAD_RECORD;
    // "^DD/MM/YYYY HH:MM:SS": fixed places; the hour may lead with a blank.
    uint64_t day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    // A blank before a one-digit hour is read as 0, so " 9" parses as 9; offset 11, between date
    // and time, is not checked.
    const char hourText[2] = {line[12] == ' ' ? '0' : line[12], line[13]};
    if (!ReadAllDigits(line + 1, 2, &day) || line[3] != '/' || !ReadAllDigits(line + 4, 2, &month) ||
        line[6] != '/' || !ReadAllDigits(line + 7, 4, &year) || !ReadAllDigits(hourText, 2, &hour) ||
        line[14] != ':' || !ReadAllDigits(line + 15, 2, &minute) || line[17] != ':' ||
        !ReadAllDigits(line + 18, 2, &second))
        return LOGSYS_BAD_RECORD;
    // At most four digits each: every value fits.
    cDateTime when{};
    when.day = static_cast<uint32_t>(day);
    when.month = static_cast<uint32_t>(month);
    when.year = static_cast<uint32_t>(year);
    when.hour = static_cast<uint32_t>(hour);
    when.minute = static_cast<uint32_t>(minute);
    when.second = static_cast<uint32_t>(second);
    // Both times become seconds since 1980; a line at exactly the filter time passes with 0, and
    // only an earlier one gives 24.
    return CalToSecs1980(&when) < CalToSecs1980(from) ? LOGSYS_BEFORE_FILTER : LOGSYS_OK;
}
