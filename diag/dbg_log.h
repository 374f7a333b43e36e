// The appliance's debug log ZVK.DBG: its records, the event filter of a
// listing and the one reader that checks and walks the file.
//
// File: the 66-byte debug-log header (data length and data FCS in it), then
// records one after another, each starting with its length byte; a length
// byte of 0 ends the useful records. Multi-byte numbers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/os/calendar.h"
#include "confdb/resources/resource_types.h"

#pragma pack(push, 1)

// One record as read, in a buffer of 256 bytes; the event data are the
// length - 18 bytes from offset 18.
struct cDbgLogRecord {
    uint8_t length;
    uint8_t day;
    uint8_t month;
    uint16_t year;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint16_t resType;
    uint16_t resNumber;  // for CtiSys a CTI port, cluster or pseudo-port number
    uint16_t session;
    uint16_t callId;
    uint16_t event;
    uint8_t data[238];
};

#pragma pack(pop)

static_assert(sizeof(cDbgLogRecord) == 256);
static_assert(offsetof(cDbgLogRecord, year) == 3 && offsetof(cDbgLogRecord, resType) == 8);
static_assert(offsetof(cDbgLogRecord, event) == 16 && offsetof(cDbgLogRecord, data) == 18);

inline constexpr uint32_t kDbgLogRecordHead = 18;
inline constexpr uint16_t kDbgEventLost = 0xFFFE;
// Event classes: the high byte of the event code.
inline constexpr uint16_t kDbgClassAll = 0xFF00;

// CTI pseudo ports: CtiSys records of these numbers belong to the service
// resource of the type.
struct cDbgPseudoPort {
    uint16_t number;
    uint16_t type;
};
inline constexpr cDbgPseudoPort kDbgPseudoPorts[] = {
    {0, kResCtiSys},     {1601, kResCtiSLink}, {1604, kResCtiIax},   {1605, kResCtiDisa}, {1606, kResCtiSip},
    {0xFFF8, kResCtiVm}, {0xFFF6, kResCtiVr},  {0xFFF5, kResCtiMix}, {0xFFF4, kResCtiVo},
};

// Event filter of a debug-log listing, filled by the display command.
struct cDbgLogFilter {
    static constexpr uint32_t kListSize = 10;
    struct cResEntry {
        uint16_t type;
        uint16_t number;  // 0: any number of the type
    };

    uint8_t explain;   // explanatory texts of causes and codes
    uint8_t extended;  // optional elements of call events
    uint8_t noWrap;
    uint8_t active;  // 0: every record passes
    cDateTime from;  // all zero when not set
    uint16_t classMask;
    uint8_t hasResources;
    cResEntry resources[kListSize];
    uint8_t sessionCount;  // 0: any session
    uint16_t sessions[kListSize];
    uint8_t idCount;  // 0: any call identifier
    uint16_t ids[kListSize];

    // Everything passes, every class shown.
    void Reset();
    bool Match(const cDbgLogRecord& record) const;
};

// Reader results; LogDbgErrorText gives their texts.
enum : int {
    LOGDBG_OK = 0,
    LOGDBG_ALREADY_INITIALIZED = 1,
    LOGDBG_NOT_INITIALIZED = 2,
    LOGDBG_NOT_OPEN = 3,
    LOGDBG_BAD_HANDLE = 4,
    LOGDBG_BUSY = 5,
    LOGDBG_EMPTY = 6,
    LOGDBG_FILE_NOT_OPEN = 7,
    LOGDBG_BAD_FORMAT = 9,
    LOGDBG_BAD_HEADER = 10,
    LOGDBG_BAD_VERSION = 11,
    LOGDBG_BAD_CRC = 12,
    LOGDBG_READ_ERROR = 14,
    LOGDBG_ACCESS_ERROR = 15,
    LOGDBG_CLOSE_ERROR = 18,
    LOGDBG_BAD_NAME = 20,
    LOGDBG_LAST_RECORD = 21,
    LOGDBG_BAD_RECORD = 22,
    LOGDBG_BUFFER_TOO_SMALL = 24,
};

// The name the display commands open, in the working directory.
inline constexpr const char* kDbgLogFileName = "ZVK.DBG";

// Creates the reader: 0, or 1 when it exists already.
int LogDbgInit();
// Checks the file (header, version, FCS of the data) and opens a display
// positioned at the first record; the handle numbers count up from 0 over
// the life of the program. One display at a time.
int LogDbgOpen(const char* path, int32_t* handle);
// Reads records until one passes the filter (null: every record) and writes
// its row head and details; the lengths are the capacities on entry and the
// lengths written on return. 21 after the last record.
int LogDbgReadNext(int32_t handle, const cDbgLogFilter* filter, char* text, uint32_t* textLength, char* details,
                   uint32_t* detailsLength);
// Ends the display of the handle number.
int LogDbgClose(int32_t handle);
// The host error number of the reader's last file operation; 0 without a
// reader.
int LogDbgLastError();
const char* LogDbgErrorText(uint32_t code);
