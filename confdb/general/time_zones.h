// Time zones and daylight saving: the zone table, and the next clock changes,
// the daylight-saving state and the UTC offset in force, computed from the
// time-zone settings of general block 1.
//
// Byte records passed in and out:
//   offset  4 bytes {sign: 1 east or forward, 255 west, 0 no shift; hours; minutes; seconds}
//   rule    6 bytes {weekday 0 = Monday; week 1..4, 5 = last; month; hour; minute; second}
//   date    7 bytes {u16 year; month; day; hour; minute; second}; month or day 0 = not set
#pragma once

#include <cstdint>

#include "common/os/calendar.h"

#pragma pack(push, 1)
struct cTzOffset {
    uint8_t sign;
    uint8_t hours;
    uint8_t minutes;
    uint8_t seconds;
};
static_assert(sizeof(cTzOffset) == 4);

struct cTzRule {
    uint8_t weekday;
    uint8_t week;
    uint8_t month;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
};
static_assert(sizeof(cTzRule) == 6);

struct cTzChangeDate {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;

    bool IsSet() const { return month != 0 && day != 0; }
};
static_assert(sizeof(cTzChangeDate) == 7);
#pragma pack(pop)

inline constexpr uint32_t kTzZoneCount = 17;
inline constexpr uint32_t kTzUnknownKey = 255;
inline constexpr uint8_t kTzSignEast = 1;
inline constexpr uint8_t kTzSignWest = 255;

// Rule kinds: how the times of a zone's rules are read.
enum : uint8_t {
    kTzNoDst = 0,
    kTzUtcRules = 1,    // times in UTC
    kTzStdRules = 2,    // times in local standard time
    kTzLocalRules = 3,  // times as the local clock shows them
    kTzUsRules = 4,     // as 3
};

// ---- Zone table ----

bool TzIsValidIndex(uint32_t value);
uint32_t TzKeyFromName(const char* text);  // 255 when no zone has the name
const char* TzName(uint32_t key);          // "???" for an unknown key
const char* TzDescription(uint32_t key);   // "Unknown" for an unknown key
// 0, or 14 for an unknown key.
int TzGetUtcOffset(uint32_t key, uint8_t* offset);
int TzGetDstShift(uint32_t key, uint8_t* offset);
int TzGetDstKind(uint32_t key, uint8_t* kind);
// The rule is left untouched for a zone without daylight saving.
int TzGetDstStartRule(uint32_t key, uint8_t* rule);
int TzGetDstEndRule(uint32_t key, uint8_t* rule);

// Kinds of time: 0 standard, 1 daylight saving.
const char* TzTimeKindShortName(int32_t kind);  // "Unk" for other values
const char* TzTimeKindLongName(int32_t kind);   // "Unknown" for other values
uint8_t TzParseTimeKind(const char* text);      // 255 when no name matches

// ---- The configured zone, now ----

uint16_t TzGetZoneKey();
void TzGetZoneUtcOffset(uint8_t* offset);
void TzGetZoneDstShift(uint8_t* offset);
void TzNextToStdTime(uint8_t* date);
void TzNextToDstTime(uint8_t* date);
bool TzIsDstNow();
void TzCurrentOffset(uint8_t* offset);

// ---- The steps behind them, for a given moment ----

// The time-zone fields of the general record.
struct cTzSettings {
    uint16_t key;
    cTzOffset utcOffset;   // user-defined zone only
    cTzChangeDate toStd;   // user-defined zone only
    cTzChangeDate toDst;   // user-defined zone only
    cTzOffset dstShift;    // user-defined zone only
};

// Reads the settings from general block 1; all zero when it cannot be read.
void TzReadSettings(cTzSettings* settings);

// Day of the month on which a rule falls in a year; 0 for a rule without a
// month.
uint32_t TzRuleDay(const uint8_t* rule, uint32_t year);
// Next changes of a table zone after now; zero dates for a zone without
// daylight saving or an unknown key.
void TzNextChanges(uint32_t key, const cDateTime& now, uint8_t* toStd, uint8_t* toDst);
// The user-defined change dates with the year of their next occurrence; an
// unset date stays zero.
void TzFillManualYears(const cTzSettings& settings, const cDateTime& now, uint8_t* toStd, uint8_t* toDst);
bool TzHasManualDst(const cTzSettings& settings);

// Next changes of the configured zone (table or user-defined).
void TzNextChangesAt(const cTzSettings& settings, const cDateTime& now, uint8_t* toStd, uint8_t* toDst);
bool TzIsDstAt(const cTzSettings& settings, const cDateTime& now);
void TzOffsetAt(const cTzSettings& settings, const cDateTime& now, uint8_t* offset);
// The standard offset and the shift of the configured zone.
void TzZoneUtcOffsetOf(const cTzSettings& settings, uint8_t* offset);
void TzZoneDstShiftOf(const cTzSettings& settings, uint8_t* offset);
