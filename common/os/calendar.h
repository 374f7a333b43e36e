// Calendar: dates and times to seconds since an epoch year and back, weekday
// and month names, ISO 8601 readers, and the local clock.
//
// Points in time of the system are seconds since 1 January 1980 00:00 local
// time. Weekdays are numbered 0 = Monday to 6 = Sunday.
#pragma once

#include <cstdint>

struct cDateTime {
    uint32_t millisecond;
    uint32_t second;
    uint32_t minute;
    uint32_t hour;
    uint32_t day;
    uint32_t month;  // 1..12
    uint32_t year;   // full year

    void Clear() { *this = cDateTime{}; }
};

bool CalIsLeapYear(uint32_t year);
uint32_t CalDaysInYear(uint32_t year);
uint32_t CalDaysInMonth(uint32_t year, uint32_t month);       // 0 outside 1..12
uint32_t CalDaysThroughMonth(uint32_t year, uint32_t month);  // 0 outside 1..12
uint32_t CalLeapDaysBefore(uint32_t year);
uint32_t CalDaysBetweenYears(uint32_t from, uint32_t to);
bool CalIsValidDateTime(const cDateTime* dt);

// 0 for a null or invalid record or a year before the epoch.
uint32_t CalToSecsFrom(const cDateTime* dt, uint32_t epochYear);
uint32_t CalToSecs1980(const cDateTime* dt);
uint32_t CalToSecs1900(const cDateTime* dt);
uint32_t CalToSecs1970(const cDateTime* dt);
// Whether the count of seconds holds the record: the 1980 count ends on
// 7 February 2116 at 06:28:15. False for a null or invalid record or a year
// before the epoch.
bool CalFitsSecsFrom(const cDateTime* dt, uint32_t epochYear);
bool CalFitsSecs1980(const cDateTime* dt);
void CalFromSecsFrom(uint32_t secs, cDateTime* dt, uint32_t epochYear);
void CalFromSecs1980(uint32_t secs, cDateTime* dt);
void CalFromSecs1900(uint32_t secs, cDateTime* dt);
void CalFromSecs1970(uint32_t secs, cDateTime* dt);

bool CalIsValidYmd(uint32_t year, uint32_t month, uint32_t day);
// Four-year leap rule: right from 1981 to 2099; 0 for a date failing CalIsValidYmd.
uint32_t CalWeekday(uint32_t year, uint32_t month, uint32_t day);
const char* CalWeekdayShortName(uint8_t weekday);  // "NA" outside 0..6
const char* CalWeekdayName(uint8_t weekday);       // "UNKNOWN" outside 0..6
const char* CalWeekdayShortNameOf(uint32_t year, uint32_t month, uint32_t day);
const char* CalWeekdayNameOf(uint32_t year, uint32_t month, uint32_t day);
bool CalWeekdayFromName(const char* text, uint8_t* weekday);
const char* CalMonthShortName(uint8_t month);
const char* CalMonthName(uint8_t month);
uint32_t CalMonthFromName(const char* text);  // 0 when not found

// Strict "YYYY-MM-DDTHH:MM:SS[.mmm]Z"; 1 when read, 0 otherwise. The record
// is cleared first and keeps the fields read before a failure.
int CalParseIsoDateTime(cDateTime* dt, const char* text);
// Fixed-position reader with an optional zone "+HH:MM", "-HH:MM" or "Z".
// offset is the 4-byte offset record {sign 1 or 255; hours; minutes; seconds}.
bool CalParseIsoDateTimeTz(const char* text, cDateTime* dt, uint8_t* offset, uint8_t* utcFlag,
                           uint8_t* offsetGiven);

// The computer's current local time.
void CalLocalNow(cDateTime* dt);
// Seconds since 1980 of the local time now; the sub-second part is always 0.
uint32_t CalNowSecs1980(uint16_t* subSecond);
