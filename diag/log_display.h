// State and helpers of the log display commands: the filters of a listing,
// the call tracking of the call filter, the list parsers and the listing row.
#pragma once

#include <cstdint>

#include "common/os/calendar.h"
#include "diag/dbg_log.h"

class cTextStream;

// Results of the parsers, as store codes: 0 or 42 success, 13 missing, 14 bad
// value, 15 invalid value, 16 bad length (too many values for a list).
inline constexpr int kLogParseOk = 0;
inline constexpr int kLogParseMissing = 13;
inline constexpr int kLogParseBad = 14;
inline constexpr int kLogParseInvalid = 15;
inline constexpr int kLogParseTooMany = 16;

// Direction of call setups the call filter looks at.
enum : int { kLogDirRx = 0, kLogDirTx = 1, kLogDirBoth = 2 };

struct cLogDisplayState {
    static constexpr uint32_t kValueSize = 301;  // a token's value
    static constexpr uint32_t kSessions = 4096;

    cDbgLogFilter filter;
    char fText[71];
    uint16_t lastLines;
    uint8_t callFilter;
    // Values of CD:, CG:, SCD:, SCG: and USER: as typed, empty when not given.
    char cdList[kValueSize];
    char cgList[kValueSize];
    char scdList[kValueSize];
    char scgList[kValueSize];
    char userList[kValueSize];
    int direction;
    // For each session number the CTI port on which its call matched.
    uint16_t tracked[kSessions];

    // Everything passes, D L from the start, RX setups.
    void Reset();
    // The F: test; rows holding "NEW RUN" pass when asked.
    bool MatchText(const char* row, bool newRunPasses) const;
    // The call filter of a listing row (passes when none is set).
    bool MatchCall(const char* head, uint32_t headLength, const char* details, uint32_t detailsLength);

    static int CheckCalledList(const char* text);
    static int CheckCallingList(const char* text);
    static int CheckSubaddrList(const char* text);
    // 42, 40 for a bad value or 38 for no text; only the fields read change.
    static int ParseTime(const char* text, cDateTime* when);
    static int ParseDate(const char* text, cDateTime* when);
};

// Session, call identifier and resource lists of a debug log listing: "A" or
// "ALL" for no list, else at most ten comma-separated values.
int LogParseSessionList(const char* text, uint16_t* values, uint8_t* count);
int LogParseIdList(const char* text, uint16_t* values, uint8_t* count);
int LogParseResourceList(const char* text, cDbgLogFilter::cResEntry* entries, uint8_t* count);

// One listing row: the head in 51 columns, the details after it, wrapped in
// pieces of 38 unless noWrap; returns the stream.
cTextStream& LogFormatRow(cTextStream& out, const char* head, uint32_t headLength, const char* details,
                          uint32_t detailsLength, bool noWrap);

// "[errno] - text -" of a host error number.
cTextStream& LogErrnoText(cTextStream& out, int error);
