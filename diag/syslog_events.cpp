// The system log event catalogue and the names of the severity levels.
#include <cstdint>
#include <iterator>

#include "diag/code_texts.h"

namespace {

// One catalogue entry; lookups hand out pointers to rows and their texts as stored in
// kSysLogEventRows.
struct cSysLogEventRow {
    int32_t number;
    int32_t severity;  // syslog level 0..7
    int32_t cls;       // 1 display only, 2 and 3 display and log, 4 log only
    const char* lcdText;
    const char* logText;
    const char* description;
};

#include "diag/syslog_event_rows.h"

// Bounds of valid event numbers; FindEvent rejects anything outside 1..680 before it scans.
constexpr int32_t kFirstEvent = 1;
constexpr int32_t kLastEvent = 680;

constexpr const char* kSeverityNames[] = {"EMERGENCY", "ALERT", "CRITICAL", "ERROR",
                                          "WARNING", "NOTICE", "INFO", "DEBUG"};

// Linear scan that returns the first row whose number matches, or nullptr when the number is out
// of range or absent.
const cSysLogEventRow* FindEvent(int32_t number)
{
    if (number < kFirstEvent || number > kLastEvent)
        return nullptr;
    for (const cSysLogEventRow& row : kSysLogEventRows) {
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

}  // namespace

int32_t LogCatClass(int32_t number)
{
    const cSysLogEventRow* row = FindEvent(number);
    // An unknown number gives class 0, which is none of the classes 1..4.
    return row ? row->cls : 0;
}

int32_t LogCatSeverity(int32_t number)
{
    const cSysLogEventRow* row = FindEvent(number);
    // -1 marks an unknown number, since 0 is a real level.
    return row ? row->severity : -1;
}

const char* LogCatDescription(int32_t number)
{
    const cSysLogEventRow* row = FindEvent(number);
    if (!row)
        return nullptr;
    // Falls back from the description to the log text to the display text, so the result is
    // nullptr only for an unknown number or a row with none of the three.
    if (row->description)
        return row->description;
    return row->logText ? row->logText : row->lcdText;
}

const char* LogSeverityName(int32_t level)
{
    // Levels 0..7 index the table, so 4 gives WARNING; anything else gives Unknown.
    if (level < 0 || level >= static_cast<int32_t>(std::size(kSeverityNames)))
        return "Unknown";
    return kSeverityNames[level];
}
