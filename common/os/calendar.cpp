/*
 * Converts between dates and second counts from an epoch year, finds weekdays, maps weekday and
 * month codes to names through keyword tables, and reads ISO 8601 date-times. The day tables hold
 * a common-year row and a leap-year row; LeapOffset picks the row, and the second conversions are
 * built on the year and month day counts. CalParseIsoDateTime walks a table of fields, each ended
 * by its own character, while CalParseIsoDateTimeTz checks each character by its fixed position
 * and also returns a zone offset.
 */
#include "common/os/calendar.h"

#include "common/os/util.h"
#include "common/text/keyword_table.h"
#include "common/text/validators.h"

#include <iterator>
#include <type_traits>

namespace {

// Days per month, common year then leap year.
constexpr uint8_t kMonthDays[24] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31,
                                    31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days from 1 January through the end of each month, common year then leap year.
constexpr uint16_t kDaysThrough[24] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365,
                                       31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Codes 0 (Monday) to 6 (Sunday), the values CalWeekday returns.
constexpr cCodeTableRow kWeekdays[] = {
    {0, "Mon", "Monday"},   {1, "Tue", "Tuesday"}, {2, "Wed", "Wednesday"}, {3, "Thu", "Thursday"},
    {4, "Fri", "Friday"},   {5, "Sat", "Saturday"}, {6, "Sun", "Sunday"},
};

// Months run 1 to 12, so 0 is free for CalMonthFromName to mean no month.
constexpr cCodeTableRow kMonths[] = {
    {1, "Jan", "January"},   {2, "Feb", "February"}, {3, "Mar", "March"},     {4, "Apr", "April"},
    {5, "May", "May"},       {6, "Jun", "June"},     {7, "Jul", "July"},      {8, "Aug", "August"},
    {9, "Sep", "September"}, {10, "Oct", "October"}, {11, "Nov", "November"}, {12, "Dec", "December"},
};

constexpr uint32_t kWeekdayCount = static_cast<uint32_t>(std::size(kWeekdays));
constexpr uint32_t kMonthCount = static_cast<uint32_t>(std::size(kMonths));

uint32_t LeapOffset(uint32_t year) { return CalIsLeapYear(year) ? 12 : 0; }

// One field of the strict ISO reader: its digits end at its terminator.
struct IsoField {
    uint32_t cDateTime::*field;
    // Most digits the field may have; fewer, even none, are accepted, a missing value reading as 0
    // before the range test.
    uint32_t maxDigits;
    char terminator;
    uint32_t low;
    uint32_t high;
};

// The seconds end in 'Z' or, by the reader's own test, in '.', which moves on to the milliseconds
// row.
constexpr IsoField kIsoFields[] = {
    {&cDateTime::year, 4, '-', 1, 9999},    {&cDateTime::month, 2, '-', 1, 12},
    {&cDateTime::day, 2, 'T', 1, 31},       {&cDateTime::hour, 2, ':', 0, 23},
    {&cDateTime::minute, 2, ':', 0, 59},    {&cDateTime::second, 2, 'Z', 0, 59},
    {&cDateTime::millisecond, 3, 'Z', 0, 999},
};
constexpr uint32_t kIsoSecondField = 5;

}  // namespace

bool CalIsLeapYear(uint32_t year)
{
    return UtilIsDivisible(year, 400) || (UtilIsDivisible(year, 4) && !UtilIsDivisible(year, 100));
}

uint32_t CalDaysInYear(uint32_t year) { return CalIsLeapYear(year) ? 366 : 365; }

uint32_t CalDaysInMonth(uint32_t year, uint32_t month)
{
    if (month < 1 || month > 12)
        return 0;
    return kMonthDays[LeapOffset(year) + month - 1];
}

uint32_t CalDaysThroughMonth(uint32_t year, uint32_t month)
{
    if (month < 1 || month > 12)
        return 0;
    return kDaysThrough[LeapOffset(year) + month - 1];
}

// Leap years from year 1 through year - 1: for 1980, y = 1979 gives 494 + 4 - 19 = 479.
uint32_t CalLeapDaysBefore(uint32_t year)
{
    uint32_t y = year - 1;
    return y / 4 + y / 400 - y / 100;
}

uint32_t CalDaysBetweenYears(uint32_t from, uint32_t to)
{
    // Days from 1 January of from to 1 January of to, for from not after to: 1970 to 1980 is 3650
    // + 479 - 477 = 3652.
    return (to - from) * 365 + CalLeapDaysBefore(to) - CalLeapDaysBefore(from);
}

bool CalIsValidDateTime(const cDateTime* dt)
{
    // Day is tested only against 31, not against its month.
    return dt && dt->year < 3000 && dt->month >= 1 && dt->month <= 12 && dt->day >= 1 && dt->day <= 31 &&
           dt->hour < 24 && dt->minute < 60 && dt->second < 60;
}

uint32_t CalToSecsFrom(const cDateTime* dt, uint32_t epochYear)
{
    if (!CalIsValidDateTime(dt) || dt->year < epochYear)
        return 0;
    // An invalid or earlier date gives 0, like the epoch instant. Month 1 asks for days through
    // month 0, which is 0. From 1980, 2000-01-01 00:00:00 gives 7305 days, 631152000 seconds.
    uint32_t days = CalDaysBetweenYears(epochYear, dt->year) + CalDaysThroughMonth(dt->year, dt->month - 1) +
                    dt->day - 1;
    // The sum is in 32 bits and wraps about 136 years past the epoch; CalFitsSecsFrom does the
    // same sum in 64 bits to tell.
    return days * 86400u + dt->hour * 3600u + dt->minute * 60u + dt->second;
}

bool CalFitsSecsFrom(const cDateTime* dt, uint32_t epochYear)
{
    if (!CalIsValidDateTime(dt) || dt->year < epochYear)
        return false;
    const uint64_t days = CalDaysBetweenYears(epochYear, dt->year) +
                          CalDaysThroughMonth(dt->year, dt->month - 1) + dt->day - 1;
    return days * 86400u + dt->hour * 3600u + dt->minute * 60u + dt->second <= UINT32_MAX;
}

bool CalFitsSecs1980(const cDateTime* dt) { return CalFitsSecsFrom(dt, 1980); }

uint32_t CalToSecs1980(const cDateTime* dt) { return CalToSecsFrom(dt, 1980); }
uint32_t CalToSecs1900(const cDateTime* dt) { return CalToSecsFrom(dt, 1900); }
uint32_t CalToSecs1970(const cDateTime* dt) { return CalToSecsFrom(dt, 1970); }

void CalFromSecsFrom(uint32_t secs, cDateTime* dt, uint32_t epochYear)
{
    if (!dt)
        return;
    dt->millisecond = 0;
    dt->second = secs % 60;
    dt->minute = secs / 60 % 60;
    dt->hour = secs / 3600 % 24;
    uint32_t days = secs / 86400;
    uint32_t year = epochYear;
    // Whole years, then whole months, are taken off the day count; the rest is the day of the
    // month less one. From 1980, 31622400 seconds is 366 days, all of leap 1980, giving
    // 1981-01-01.
    while (days >= CalDaysInYear(year))
        days -= CalDaysInYear(year++);
    uint32_t month = 1;
    while (days >= CalDaysInMonth(year, month))
        days -= CalDaysInMonth(year, month++);
    dt->year = year;
    dt->month = month;
    dt->day = days + 1;
}

void CalFromSecs1980(uint32_t secs, cDateTime* dt) { CalFromSecsFrom(secs, dt, 1980); }
void CalFromSecs1900(uint32_t secs, cDateTime* dt) { CalFromSecsFrom(secs, dt, 1900); }
void CalFromSecs1970(uint32_t secs, cDateTime* dt) { CalFromSecsFrom(secs, dt, 1970); }

bool CalIsValidYmd(uint32_t year, uint32_t month, uint32_t day)
{
    // Years up to 1980 fail, so CalWeekday and its name lookups need a later year.
    return year > 1980 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

uint32_t CalWeekday(uint32_t year, uint32_t month, uint32_t day)
{
    // An invalid date gives 0, the code of Monday.
    if (!CalIsValidYmd(year, month, day))
        return 0;
    uint32_t k = year - 1980;
    uint32_t before = month > 1 ? kDaysThrough[month - 2] : 0;
    // 1 January 1980 gives 1, Tuesday, and each later day one more; (k + 3) / 4 counts leap years
    // from 1980 through year - 1. For 2024-03-01: k = 44, 1 + 16060 + 11 + 59 = 16131, plus the
    // leap day 16132, and 16132 % 7 = 4, Friday.
    uint32_t v = 1 + 365 * k + (k + 3) / 4 + before + day - 1;
    if (year % 4 == 0 && month >= 3)
        ++v;
    return v % 7;
}

const char* CalWeekdayShortName(uint8_t weekday) { return TxtCodeShortName(weekday, kWeekdays, kWeekdayCount); }
const char* CalWeekdayName(uint8_t weekday) { return TxtCodeDescription(weekday, kWeekdays, kWeekdayCount); }

const char* CalWeekdayShortNameOf(uint32_t year, uint32_t month, uint32_t day)
{
    return CalWeekdayShortName(static_cast<uint8_t>(CalWeekday(year, month, day)));
}

const char* CalWeekdayNameOf(uint32_t year, uint32_t month, uint32_t day)
{
    return CalWeekdayName(static_cast<uint8_t>(CalWeekday(year, month, day)));
}

bool CalWeekdayFromName(const char* text, uint8_t* weekday)
{
    return TxtCodeFromName(text, weekday, kWeekdays, kWeekdayCount) == 1;
}

const char* CalMonthShortName(uint8_t month) { return TxtCodeShortName(month, kMonths, kMonthCount); }
const char* CalMonthName(uint8_t month) { return TxtCodeDescription(month, kMonths, kMonthCount); }

uint32_t CalMonthFromName(const char* text)
{
    uint8_t month = 0;
    return TxtCodeFromName(text, &month, kMonths, kMonthCount) ? month : 0;
}

int CalParseIsoDateTime(cDateTime* dt, const char* text)
{
    if (!dt || !text)
        return 0;
    // Cleared first, so a refused text leaves the fields read before the bad character and zero in
    // the rest.
    dt->Clear();
    uint32_t state = 0;
    uint32_t value = 0;
    uint32_t digits = 0;
    for (const char* p = text; *p; ++p) {
        const IsoField& f = kIsoFields[state];
        if (ValIsDigit(*p)) {
            if (++digits > f.maxDigits)
                return 0;
            value = value * 10 + static_cast<uint32_t>(*p - '0');
            continue;
        }
        bool fraction = state == kIsoSecondField && *p == '.';
        if (*p != f.terminator && !fraction)
            return 0;
        if (value < f.low || value > f.high)
            return 0;
        dt->*f.field = value;
        // Characters after 'Z' are never read; a text ending without 'Z' leaves the loop and is
        // refused. In 2024-03-01T12:30:45.5Z the '.' moves on to the milliseconds, which read as
        // 5.
        if (*p == 'Z')
            return 1;
        ++state;  // only the seconds end in '.', which opens the fraction
        value = 0;
        digits = 0;
    }
    return 0;
}

bool CalParseIsoDateTimeTz(const char* text, cDateTime* dt, uint8_t* offset, uint8_t* utcFlag,
                           uint8_t* offsetGiven)
{
    if (!text || !dt || !offset || !utcFlag || !offsetGiven)
        return false;
    cDateTime rec{};
    // off[0] is the sign, 255 for '-'; off[1] the zone hours, cleared from 1 by any zone
    // character; off[2] the zone minutes; off[3] stays 0. 'Z' clears utc to 0.
    uint8_t off[4] = {1, 1, 0, 0};
    uint8_t utc = 1;
    uint8_t given = 0;
    bool fraction = false;

    auto zone = [&](char c) {
        switch (c) {
        case '+':
            off[1] = 0;
            return true;
        case '-':
            off[0] = 255;
            off[1] = 0;
            return true;
        case 'Z':
            off[1] = 0;
            utc = 0;
            return true;
        default:
            return false;
        }
    };
    auto digit = [](char c, auto& field) {
        if (!ValIsDigit(c))
            return false;
        field = static_cast<std::remove_reference_t<decltype(field)>>(field * 10 + (c - '0'));
        return true;
    };

    // The text may stop at any position, leaving later fields at their start values; characters
    // after the zone minutes stop the loop unread.
    for (uint32_t pos = 0; text[pos]; ++pos) {
        char c = text[pos];
        bool ok = true;
        // Positions after the seconds depend on whether a fraction follows.
        uint32_t zonePos = fraction ? 23 : 19;
        uint32_t tzHour = zonePos + 1;
        if (pos <= 3)
            ok = digit(c, rec.year);
        else if (pos == 4 || pos == 7)
            ok = c == '-';
        else if (pos <= 6)
            ok = digit(c, rec.month);
        else if (pos <= 9)
            ok = digit(c, rec.day);
        else if (pos == 10)
            ok = c == 'T';
        else if (pos == 13 || pos == 16)
            ok = c == ':';
        else if (pos <= 12)
            ok = digit(c, rec.hour);
        else if (pos <= 15)
            ok = digit(c, rec.minute);
        else if (pos <= 18)
            ok = digit(c, rec.second);
        else if (pos == 19 && c == '.')
            fraction = true;
        else if (fraction && pos <= 22)
            ok = digit(c, rec.millisecond);
        else if (pos == zonePos)
            ok = zone(c);
        else if (pos == tzHour || pos == tzHour + 1) {
            // The zone character has just cleared off[1], so "-08" gives 8.
            ok = digit(c, off[1]);
            given = 1;
        } else if (pos == tzHour + 2)
            ok = c == ':';
        else if (pos == tzHour + 3 || pos == tzHour + 4)
            ok = digit(c, off[2]);
        else
            break;
        // A refusal returns before any output is written.
        if (!ok)
            return false;
    }
    *dt = rec;
    for (int i = 0; i < 4; ++i)
        offset[i] = off[i];
    *utcFlag = utc;
    *offsetGiven = given;
    return true;
}
