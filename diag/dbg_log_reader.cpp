// The debug log reader: file check, display handle and record walk, and the
// event filter.
#include "diag/dbg_log.h"

#include <cstring>
#include <iterator>

#include "common/filefmt/fcs16.h"
#include "common/filefmt/file_header.h"
#include "common/os/file.h"
#include "confdb/resources/resource_types.h"
#include "diag/event_formatter.h"

namespace {

// Indexed by the reader result code: each enum value is the position of its text, so the positions
// the enum skips still hold a text and the table must keep its order. LogDbgErrorText bounds the
// index.
constexpr const char* kDbgErrorTexts[] = {
    "Successful operation.",
    "Debug Log Service already initialized.",
    "Debug Log Service not initialized.",
    "Debug Log Display Service not initialized.",
    "Invalid Debug Log Display Service handle.",
    "Debug Log Display Service is in progress.",
    "Debug Log file is empty.",
    "Debug Log file not open.",
    "Invalid Debug Log file length.",
    "Invalid Debug Log file format.",
    "Invalid Debug Log file header.",
    "Invalid Debug Log file version (requested v.2.0).",
    "Invalid CRC on Debug Log file data part.",
    "Error rewinding Debug Log file.",
    "Error reading Debug Log file.",
    "Error accessing Debug Log file.",
    "Error writing Debug Log file.",
    "Error writing/flushing Debug Log file.",
    "Error closing Debug Log file.",
    "Error accessing Debug Log file.",
    "Invalid file name.",
    "Debug Log file last useful record.",
    "Invalid Debug Log record format.",
    "Invalid buffer pointer. Output buffer is null.",
    "Invalid buffer size. Output buffer length is too small.",
    "Error opening destination file.",
    "Error writing destination file.",
    "Error closing destination file.",
};

constexpr uint32_t kHeaderSize = sizeof(cDbgLogHeader);
// CheckFile sums the data area in reads of at most this many bytes, using a stack buffer of the
// same size.
constexpr uint32_t kPieceSize = 512;
// Events of the IP router carry the Ip resource number in the session field.
constexpr uint16_t kResIprtr = 641;

// The single reader's state. lastError holds the host error of the most recent file operation,
// busy marks an open display, and handle is that display's number.
struct cDbgLogReader {
    int lastError = 0;
    uint8_t busy = 0;
    int32_t handle = 0;
    cFile file;
};

// Set once by LogDbgInit and never cleared; every other entry point refuses to work until it is
// set.
bool g_created = false;
cDbgLogReader g_reader;
// Counts successful opens only, so the first display to open gets handle 0 and the next gets 1.
int32_t g_nextHandle = 0;

// A read of exactly count bytes; the runtime result is kept as last error.
bool ReadExact(cDbgLogReader& reader, void* buffer, uint32_t count)
{
    uint32_t done = 0;
    reader.lastError = reader.file.Read(buffer, count, &done);
    // A short read with no host error still fails, so a truncated file is reported as a read error
    // rather than yielding a partial header or record.
    return reader.lastError == 0 && done == count;
}

// lastError keeps the error of the step that failed, because the result of this close is not
// stored.
int Fail(cDbgLogReader& reader, int code)
{
    reader.file.Close();
    return code;
}

// The header, its version and the FCS of the data area.
int CheckFile(cDbgLogReader& reader, const char* path)
{
    if (!path)
        return LOGDBG_BAD_NAME;
    // A pipe in place of the log is refused, never waited on.
    reader.lastError = reader.file.Open(path, kFileReadRegular);
    if (reader.lastError != 0)
        return LOGDBG_FILE_NOT_OPEN;
    cDbgLogHeader header;
    if (!ReadExact(reader, &header, kHeaderSize))
        return Fail(reader, LOGDBG_READ_ERROR);
    // The checks run in order: header validity (10), then version 2.0 (11), then revision 0 (9).
    // The first check that fails closes the file.
    if (!header.IsValid())
        return Fail(reader, LOGDBG_BAD_HEADER);
    if (!header.HasVersion(2, 0))
        return Fail(reader, LOGDBG_BAD_VERSION);
    if (!header.HasRevision(0))
        return Fail(reader, LOGDBG_BAD_FORMAT);

    cFcs16 fcs;
    fcs.Init();
    uint8_t piece[kPieceSize];
    // The first read takes the remainder so that every later read is a full piece. A data length
    // of 1300 reads 276, then 512 and 512; 1024 reads 512 twice; a length of 0 skips the loop and
    // compares the FCS of no bytes.
    uint32_t left = header.GetDataLength();
    uint32_t count = left % kPieceSize;
    if (count == 0)
        count = kPieceSize;
    while (left > 0) {
        if (!ReadExact(reader, piece, count))
            return Fail(reader, LOGDBG_READ_ERROR);
        fcs.AddBytes(piece, count);
        left -= count;
        count = kPieceSize;
    }
    if (fcs.Final() != header.GetDataFcs())
        return Fail(reader, LOGDBG_BAD_CRC);
    // The file is closed after a successful check as well; OpenAtFirstRecord opens it again. A
    // failing close is reported as 18.
    reader.lastError = reader.file.Close();
    return reader.lastError == 0 ? LOGDBG_OK : LOGDBG_CLOSE_ERROR;
}

// Opens the checked file again at its first record.
int OpenAtFirstRecord(cDbgLogReader& reader, const char* path)
{
    reader.lastError = reader.file.Open(path, kFileReadRegular);
    if (reader.lastError != 0)
        return LOGDBG_FILE_NOT_OPEN;
    if ((reader.lastError = reader.file.Seek(kHeaderSize)) != 0)
        return Fail(reader, LOGDBG_ACCESS_ERROR);
    // Peeks at the first record's length byte; 0 means the log holds no useful records (6).
    uint8_t first = 0;
    if (!ReadExact(reader, &first, 1))
        return Fail(reader, LOGDBG_READ_ERROR);
    if (first == 0)
        return Fail(reader, LOGDBG_EMPTY);
    // Seeks back so that LogDbgReadNext begins by reading this length byte itself.
    if ((reader.lastError = reader.file.Seek(kHeaderSize)) != 0)
        return Fail(reader, LOGDBG_ACCESS_ERROR);
    return LOGDBG_OK;
}

// The reader exists and the handle is the open display's.
int CheckDisplay(int32_t handle)
{
    // The checks run in order: no reader gives 2, no open display gives 3, and a handle other than
    // the open one gives 4.
    if (!g_created)
        return LOGDBG_NOT_INITIALIZED;
    if (!g_reader.busy)
        return LOGDBG_NOT_OPEN;
    return handle == g_reader.handle ? LOGDBG_OK : LOGDBG_BAD_HANDLE;
}

bool InList(const uint16_t* list, uint8_t count, uint16_t value)
{
    // A count above kListSize is clamped, so a count of 12 compares only the 10 stored entries.
    const uint32_t n = count < cDbgLogFilter::kListSize ? count : cDbgLogFilter::kListSize;
    for (uint32_t i = 0; i < n; ++i) {
        if (list[i] == value)
            return true;
    }
    return false;
}

}  // namespace

// Value-initialises every field, so active is 0 and every record passes; then all classes are
// selected.
void cDbgLogFilter::Reset()
{
    *this = cDbgLogFilter{};
    classMask = kDbgClassAll;
}

bool cDbgLogFilter::Match(const cDbgLogRecord& record) const
{
    if (!active)
        return true;
    // Builds a calendar value from the record's time fields so that both times can be compared in
    // seconds since 1980; records older than from are rejected.
    cDateTime when{};
    when.day = record.day;
    when.month = record.month;
    when.year = record.year;
    when.hour = record.hour;
    when.minute = record.minute;
    when.second = record.second;
    if (CalToSecs1980(&when) < CalToSecs1980(&from))
        return false;
    // The mask is ANDed with the whole event code: a mask of 0x0800 passes event 0x0815 and
    // rejects 0x4001.
    if ((classMask & record.event) == 0)
        return false;
    if (hasResources) {
        bool found = false;
        // All kListSize entries are scanned, whatever was filled, and the first match ends the
        // scan. A number of 0 accepts any number of the type. An Ip entry also matches IP router
        // records with resource number 1, by comparing its number with the record's session field.
        for (const cResEntry& entry : resources) {
            if (entry.type == record.resType && (entry.number == record.resNumber || entry.number == 0))
                found = true;
            else if (entry.type == kResIp && record.resType == kResIprtr && record.resNumber == 1 &&
                     (entry.number == 0 || entry.number == record.session))
                found = true;
            if (found)
                break;
        }
        if (!found)
            return false;
    }
    // A list with count 0 accepts any value.
    if (sessionCount != 0 && !InList(sessions, sessionCount, record.session))
        return false;
    if (idCount != 0 && !InList(ids, idCount, record.callId))
        return false;
    return true;
}

int LogDbgInit()
{
    if (g_created)
        return LOGDBG_ALREADY_INITIALIZED;
    g_created = true;
    return LOGDBG_OK;
}

int LogDbgOpen(const char* path, int32_t* handle)
{
    if (!g_created)
        return LOGDBG_NOT_INITIALIZED;
    cDbgLogReader& reader = g_reader;
    if (reader.busy)
        return LOGDBG_BUSY;
    // busy is set before the file checks and cleared on any failure, so a failed open leaves the
    // reader free for another try and uses up no handle number.
    reader.busy = 1;
    int result = CheckFile(reader, path);
    if (result == LOGDBG_OK)
        result = OpenAtFirstRecord(reader, path);
    if (result != LOGDBG_OK) {
        reader.busy = 0;
        return result;
    }
    reader.handle = g_nextHandle++;
    // A null handle pointer is accepted; the number is then only kept in the reader.
    if (handle)
        *handle = reader.handle;
    return LOGDBG_OK;
}

int LogDbgReadNext(int32_t handle, const cDbgLogFilter* filter, char* text, uint32_t* textLength, char* details,
                   uint32_t* detailsLength)
{
    if (int r = CheckDisplay(handle); r != LOGDBG_OK)
        return r;
    cDbgLogReader& reader = g_reader;
    if (!reader.file.IsOpen())
        return LOGDBG_FILE_NOT_OPEN;

    cDbgLogRecord record;
    do {
        // Zeroing on each pass leaves the bytes past the record's length at zero for the
        // formatter.
        std::memset(&record, 0, sizeof record);
        uint32_t done = 0;
        reader.lastError = reader.file.Read(&record.length, 1, &done);
        // End of file, a read error and a zero length byte all end the listing with 21 and both
        // output lengths set to 0. The file stays open until LogDbgClose.
        if (reader.lastError != 0 || done != 1 || record.length == 0) {
            if (textLength)
                *textLength = 0;
            if (detailsLength)
                *detailsLength = 0;
            return LOGDBG_LAST_RECORD;
        }
        // A length below 18 cannot hold the record head. The file position is then left just after
        // the length byte.
        if (record.length < kDbgLogRecordHead)
            return LOGDBG_BAD_RECORD;
        // Reads the rest of the record after its length byte. A length of at most 255 always fits
        // the 256-byte record.
        if (!ReadExact(reader, reinterpret_cast<uint8_t*>(&record) + 1, record.length - 1u))
            return LOGDBG_READ_ERROR;
    } while (filter && !filter->Match(record));

    // Without a filter, neither explanations nor extended elements are written.
    const bool explain = filter && filter->explain;
    const bool extended = filter && filter->extended;
    return LogEvtFormatRecord(&record, text, textLength, details, detailsLength, explain, extended);
}

int LogDbgClose(int32_t handle)
{
    if (int r = CheckDisplay(handle); r != LOGDBG_OK)
        return r;
    cDbgLogReader& reader = g_reader;
    // busy is cleared before the close, so the display ends even when the close fails and 18 is
    // returned.
    reader.busy = 0;
    reader.lastError = reader.file.Close();
    return reader.lastError == 0 ? LOGDBG_OK : LOGDBG_CLOSE_ERROR;
}

int LogDbgLastError() { return g_created ? g_reader.lastError : 0; }

const char* LogDbgErrorText(uint32_t code)
{
    // A code past the table gives a fixed text instead of indexing out of range.
    if (code >= std::size(kDbgErrorTexts))
        return "Unknown error code.";
    return kDbgErrorTexts[code];
}
