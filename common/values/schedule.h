// Time windows: weekday and minute ranges of the router's access lists and
// the weekday or date schedules of the telephony tables.
#pragma once

#include <cstddef>
#include <cstdint>

class cTextStream;
struct cDateTime;

#pragma pack(push, 1)

// Weekday mask (bit 0 Monday .. bit 6 Sunday) with a from and to minute of
// the day; from later than to runs over midnight.
struct cDayTimeRange {
    static constexpr uint8_t kAllDays = 127;
    static constexpr uint8_t kUnset = 255;
    static constexpr uint16_t kLastMinute = 1439;

    uint8_t days;
    uint16_t from;
    uint16_t to;

    void InitAlways();
    void InitNever();
    void InitUnset();
    bool IsAlways() const;
    bool IsValid() const;
    bool Contains(uint8_t dayBit, uint16_t minute) const;
};
static_assert(sizeof(cDayTimeRange) == 5);

struct cHourMinute {
    uint8_t hour;
    uint8_t minute;

    void Clear() { hour = 0; minute = 0; }
    void SetEndOfDay() { hour = 23; minute = 59; }
    bool IsMidnight() const { return hour == 0 && minute == 0; }
    bool IsEndOfDay() const { return hour == 23 && minute == 59; }
    bool IsValid() const { return hour <= 23 && minute <= 59; }
    bool Set(uint8_t h, uint8_t m);
    void Format(cTextStream& out) const;
};
static_assert(sizeof(cHourMinute) == 2);

// Day, month and year (2000 + year); 255 in a field is the wildcard.
struct cScheduleDate {
    static constexpr uint8_t kWild = 255;

    uint8_t day;
    uint8_t month;
    uint8_t year;

    void Clear() { day = 0; month = 0; year = 0; }
    bool Equals(const cScheduleDate& other) const;
    bool IsValid() const;
    uint32_t EarliestSecs() const;
    uint32_t LatestSecs() const;
    void Format(cTextStream& out) const;
    bool Parse(const char* text, uint32_t length, uint32_t& pos);
};
static_assert(sizeof(cScheduleDate) == 3);

struct cSchedule {
    enum : uint8_t { kNone = 0, kWeekdays = 1, kDates = 2 };

    uint8_t kind;
    uint8_t days;
    cScheduleDate fromDate;
    cScheduleDate toDate;
    cHourMinute fromTime;
    cHourMinute toTime;

    void Clear();
    void InitKind(uint8_t k);
    void InitNone() { Clear(); }
    void InitAlways();
    bool IsAlways() const;
    bool Equals(const cSchedule& other) const;
    bool HasDays(uint8_t dayBits) const { return (days & dayBits) == dayBits; }
    bool IsWeekdayIn(uint32_t weekday) const;
    bool IsTimeIn(uint32_t hour, uint32_t minute) const;
    bool IsDateIn(uint32_t day, uint32_t month, uint32_t year) const;
    bool Contains(const cDateTime& when) const;
    bool ContainsNow() const;
    int Validate() const;
    int ValidateDates() const;
    char* Format(char* buffer, uint32_t capacity) const;
    int Parse(const char* text);
    int ParseWeekdays(const char* text, uint32_t length);
    int ParseTimes(const char* text);
};
static_assert(sizeof(cSchedule) == 12);

#pragma pack(pop)

static_assert(offsetof(cDayTimeRange, to) == 3);
static_assert(offsetof(cSchedule, toDate) == 5);
static_assert(offsetof(cSchedule, fromTime) == 8);
static_assert(offsetof(cSchedule, toTime) == 10);
