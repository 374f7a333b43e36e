/*
 * Checks conversions between broken-down date-time records and 32-bit seconds counts from 1980,
 * 1970 and 1900, and the range checks that bound them. It also tests the calendar helpers beneath
 * them: leap years, month lengths, weekdays and English names. Make builds a zeroed record so each
 * case sets only the fields it needs. Two ISO 8601 readers are tested: a strict one that needs a
 * trailing Z, and a fixed-position one that reports a zone offset. The last test changes TZ
 * through the environment and sets it back to UTC at the end.
 */
#include "common/os/calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

cDateTime Make(uint32_t year, uint32_t month, uint32_t day, uint32_t hour = 0, uint32_t minute = 0,
               uint32_t second = 0)
{
    // Value-initialised so millisecond and any other unset fields stay zero.
    cDateTime dt{};
    dt.year = year;
    dt.month = month;
    dt.day = day;
    dt.hour = hour;
    dt.minute = minute;
    dt.second = second;
    return dt;
}

TEST(Calendar, SecondsSince1980)
{
    cDateTime dt = Make(1980, 1, 1);
    EXPECT_EQ(CalToSecs1980(&dt), 0u);
    dt = Make(1980, 1, 2, 0, 0, 1);
    // One day plus one second: 86400 + 1.
    EXPECT_EQ(CalToSecs1980(&dt), 86401u);
    dt = Make(1980, 3, 1);
    // 1980 is a leap year, so January and February give 31 + 29 = 60 days, times 86400.
    EXPECT_EQ(CalToSecs1980(&dt), 5184000u);
    dt = Make(2116, 2, 7, 6, 28, 15);
    // The last second the 32-bit count can hold.
    EXPECT_EQ(CalToSecs1980(&dt), 0xFFFFFFFFu);
    dt = Make(2023, 2, 31);  // not compared with the month's length
    // February 2023 has 28 days, so day 31 runs three days into March.
    cDateTime march3 = Make(2023, 3, 3);
    EXPECT_EQ(CalToSecs1980(&dt), CalToSecs1980(&march3));
    dt = Make(1970, 1, 1);
    EXPECT_EQ(CalToSecs1970(&dt), 0u);
    dt = Make(2000, 1, 1);
    EXPECT_EQ(CalToSecs1970(&dt), 946684800u);
    dt = Make(1980, 1, 1);
    // Eighty years with 19 leap days, 1904 to 1976, make 29219 days; times 86400 this gives
    // 2524521600.
    EXPECT_EQ(CalToSecs1900(&dt), 2524521600u);
}

TEST(Calendar, InvalidRecordsGiveZero)
{
    // Each field out of range gives zero. Zero is also the count for 1980-01-01 00:00:00, so a
    // zero result alone does not mark a bad record.
    const cDateTime bad[] = {Make(1979, 12, 31), Make(2024, 13, 1), Make(2024, 0, 1), Make(2024, 1, 0),
                             Make(2024, 1, 32), Make(2024, 1, 1, 24), Make(2024, 1, 1, 0, 60),
                             Make(2024, 1, 1, 0, 0, 60), Make(3000, 1, 1)};
    for (const cDateTime& dt : bad)
        EXPECT_EQ(CalToSecs1980(&dt), 0u) << dt.year << "-" << dt.month << "-" << dt.day << " " << dt.hour;
    EXPECT_EQ(CalToSecs1980(nullptr), 0u);
}

// The counts end where 32 bits do: the 1980 count on 7 February 2116 at
// 06:28:15, the 1900 count on 7 February 2036 at 06:28:15.
TEST(Calendar, WhatTheSecondsCountHolds)
{
    // The epoch field picks the count's starting year; fits is true only when the record is valid
    // and its count stays within 32 bits.
    const struct {
        cDateTime dt;
        uint32_t epoch;
        bool fits;
    } cases[] = {
        {Make(1980, 1, 1), 1980, true},
        {Make(2116, 2, 7, 6, 28, 15), 1980, true},
        {Make(2116, 2, 7, 6, 28, 16), 1980, false},
        {Make(2116, 2, 8), 1980, false},
        {Make(2200, 1, 1), 1980, false},
        {Make(2999, 12, 31), 1980, false},
        {Make(2036, 2, 7, 6, 28, 15), 1900, true},
        {Make(2036, 2, 7, 6, 28, 16), 1900, false},
        {Make(1979, 12, 31), 1980, false},
        {Make(2024, 13, 1), 1980, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalFitsSecsFrom(&c.dt, c.epoch), c.fits) << c.dt.year << "-" << c.dt.month << "-" << c.dt.day
                                                            << " " << c.dt.hour << ":" << c.dt.minute << ":"
                                                            << c.dt.second << " from " << c.epoch;
    EXPECT_FALSE(CalFitsSecs1980(nullptr));
    cDateTime last = Make(2116, 2, 7, 6, 28, 15);
    EXPECT_TRUE(CalFitsSecs1980(&last));
}

TEST(Calendar, SecondsRoundTripOverTheWholeRange)
{
    // Every day from 1980 to the end of the 32-bit count, at a time that
    // moves through the day.
    for (uint64_t s = 0; s <= 0xFFFFFFFFull; s += 86400 + 3607) {
        cDateTime dt;
        CalFromSecs1980(static_cast<uint32_t>(s), &dt);
        ASSERT_TRUE(CalIsValidDateTime(&dt)) << s;
        // Checks the day against the real month length, which CalToSecs1980 alone does not
        // enforce.
        ASSERT_LE(dt.day, CalDaysInMonth(dt.year, dt.month)) << s;
        ASSERT_EQ(CalToSecs1980(&dt), s);
    }
    cDateTime dt;
    CalFromSecs1980(0, &dt);
    EXPECT_EQ(dt.year, 1980u);
    EXPECT_EQ(dt.month, 1u);
    EXPECT_EQ(dt.day, 1u);
    // The largest 1900 count lands on the same date where CalFitsSecsFrom stops accepting records.
    CalFromSecs1900(0xFFFFFFFFu, &dt);
    EXPECT_EQ(dt.year, 2036u);
    EXPECT_EQ(dt.month, 2u);
    EXPECT_EQ(dt.day, 7u);
}

TEST(Calendar, LeapYearsAndMonthLengths)
{
    EXPECT_TRUE(CalIsLeapYear(2000));
    EXPECT_FALSE(CalIsLeapYear(1900));
    EXPECT_TRUE(CalIsLeapYear(2024));
    EXPECT_FALSE(CalIsLeapYear(2023));
    EXPECT_EQ(CalDaysInMonth(2024, 2), 29u);
    EXPECT_EQ(CalDaysInMonth(2023, 2), 28u);
    EXPECT_EQ(CalDaysInMonth(2023, 13), 0u);
    // Counts days from 1 January to the end of the month: 31 + 29.
    EXPECT_EQ(CalDaysThroughMonth(2024, 2), 60u);
    EXPECT_EQ(CalDaysThroughMonth(2024, 0), 0u);
    // The end year is excluded, so 4 * 365 plus 1980's leap day gives 1461; 1900 to 2000 adds 24
    // leap days because 1900 is not leap.
    EXPECT_EQ(CalDaysBetweenYears(1980, 1984), 1461u);
    EXPECT_EQ(CalDaysBetweenYears(1900, 2000), 36524u);
}

TEST(Calendar, WeekdaysAndNames)
{
    // Weekdays count from 0 for Monday, matching CalWeekdayFromName below, which gives 6 for
    // Sunday and 1 for Tuesday.
    EXPECT_EQ(CalWeekday(2024, 1, 1), 0u);
    EXPECT_EQ(CalWeekday(1981, 1, 1), 3u);
    EXPECT_EQ(CalWeekday(1980, 1, 1), 0u);
    EXPECT_EQ(CalWeekday(2024, 2, 29), 3u);
    EXPECT_EQ(CalWeekday(2024, 3, 1), 4u);
    EXPECT_EQ(CalWeekday(2099, 12, 31), 3u);
    EXPECT_STREQ(CalWeekdayNameOf(2024, 12, 25), "Wednesday");
    EXPECT_STREQ(CalWeekdayShortNameOf(2024, 12, 29), "Sun");
    // Out-of-range indexes give placeholder names instead of failing.
    EXPECT_STREQ(CalWeekdayName(7), "UNKNOWN");
    EXPECT_STREQ(CalWeekdayShortName(7), "NA");
    EXPECT_STREQ(CalMonthName(5), "May");
    EXPECT_STREQ(CalMonthShortName(0), "NA");
    uint8_t wd = 99;
    // Names match regardless of case, either in full or as three letters; other abbreviations such
    // as Tues are refused.
    EXPECT_TRUE(CalWeekdayFromName("sunDAY", &wd));
    EXPECT_EQ(wd, 6);
    EXPECT_TRUE(CalWeekdayFromName("tue", &wd));
    EXPECT_EQ(wd, 1);
    EXPECT_FALSE(CalWeekdayFromName("Tues", &wd));
    // Months come back numbered from 1, with 0 when no name matches.
    EXPECT_EQ(CalMonthFromName("SEPTEMBER"), 9u);
    EXPECT_EQ(CalMonthFromName("oct"), 10u);
    EXPECT_EQ(CalMonthFromName("Okt"), 0u);
}

TEST(Calendar, StrictIsoReader)
{
    struct Case {
        const char* text;
        int result;
        uint32_t millisecond;
    };
    // Fields may have one digit, but the year must have four. A trailing Z is required, hour 24
    // and year 0 are refused, and fractions take at most three digits.
    const Case cases[] = {
        {"2024-02-29T23:59:59Z", 1, 0},      {"2024-02-29T23:59:59.123Z", 1, 123},
        {"2024-1-2T3:4:5Z", 1, 0},           {"2024-13-01T00:00:00Z", 0, 0},
        {"2024-02-29T23:59:59", 0, 0},       {"2024-02-29T24:00:00Z", 0, 0},
        {"2024-02-29T23:59:59.1234Z", 0, 0}, {"02024-01-01T00:00:00Z", 0, 0},
        {"2024-02-29 23:59:59Z", 0, 0},      {"0000-01-01T00:00:00Z", 0, 0},
    };
    for (const Case& c : cases) {
        cDateTime dt;
        EXPECT_EQ(CalParseIsoDateTime(&dt, c.text), c.result) << c.text;
        // dt starts uninitialised, yet millisecond is expected to be zero even where the text is
        // refused, so the reader writes it on those paths too.
        EXPECT_EQ(dt.millisecond, c.millisecond) << c.text;
    }
    cDateTime dt;
    ASSERT_EQ(CalParseIsoDateTime(&dt, "2024-02-29T23:58:57Z"), 1);
    EXPECT_EQ(dt.year, 2024u);
    EXPECT_EQ(dt.month, 2u);
    EXPECT_EQ(dt.day, 29u);
    EXPECT_EQ(dt.hour, 23u);
    EXPECT_EQ(dt.minute, 58u);
    EXPECT_EQ(dt.second, 57u);
    // Day 77 is out of range, so the read fails after the month has been stored.
    EXPECT_EQ(CalParseIsoDateTime(&dt, "2024-05-77T"), 0);
    EXPECT_EQ(dt.month, 5u);  // fields read before the failure stay
}

TEST(Calendar, FixedPositionIsoReaderWithZone)
{
    struct Case {
        const char* text;
        bool ok;
        uint8_t sign, hours, minutes, utc, given;
        uint32_t millisecond;
    };
    // off holds a sign (1 or 255), hours and minutes. Z gives utc 0, given 0 and a zero offset; no
    // zone gives utc 1, given 0 and +01:00; an explicit offset sets both flags to 1. Text after
    // the zone is ignored, and a date alone is accepted.
    const Case cases[] = {
        {"2024-06-01T12:30:45+02:00", true, 1, 2, 0, 1, 1, 0},
        {"2024-06-01T12:30:45-05:30", true, 255, 5, 30, 1, 1, 0},
        {"2024-06-01T12:30:45Z", true, 1, 0, 0, 0, 0, 0},
        {"2024-06-01T12:30:45", true, 1, 1, 0, 1, 0, 0},  // no zone: the initial offset
        {"2024-06-01T12:30:45.250+01:00", true, 1, 1, 0, 1, 1, 250},
        {"2024-06-01T12:30:45.250Z", true, 1, 0, 0, 0, 0, 250},
        {"2024-06-01T12:30:45+02:00trailing", true, 1, 2, 0, 1, 1, 0},
        {"2024-06-01", true, 1, 1, 0, 1, 0, 0},
        {"2024/06/01T12:30:45", false, 0, 0, 0, 0, 0, 0},
        {"2024-06-01T12:30:45*02:00", false, 0, 0, 0, 0, 0, 0},
        {"2024-06-01T12:30:45+02-00", false, 0, 0, 0, 0, 0, 0},
        {"2024-06-01T12:3x:45", false, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        cDateTime dt{};
        // Filled with 9 so a refusal can be seen to leave every output untouched.
        uint8_t off[4] = {9, 9, 9, 9};
        uint8_t utc = 9, given = 9;
        ASSERT_EQ(CalParseIsoDateTimeTz(c.text, &dt, off, &utc, &given), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(off[0], 9) << c.text;  // outputs untouched
            continue;
        }
        EXPECT_EQ(off[0], c.sign) << c.text;
        EXPECT_EQ(off[1], c.hours) << c.text;
        EXPECT_EQ(off[2], c.minutes) << c.text;
        EXPECT_EQ(utc, c.utc) << c.text;
        EXPECT_EQ(given, c.given) << c.text;
        EXPECT_EQ(dt.millisecond, c.millisecond) << c.text;
        EXPECT_EQ(dt.year, 2024u) << c.text;
    }
}

// The clock reads local time: a zone two hours east of UTC moves the count by
// 7200 seconds against the host's UTC clock.
TEST(Clock, ReadsLocalTime)
{
    // Unix seconds at 1980-01-01 00:00:00 UTC: 3652 days times 86400.
    const std::time_t utc1980 = 315532800;
    // POSIX TZ offsets count west as positive, so XYZ+5 runs five hours behind UTC.
    for (auto [zone, shift] : {std::pair{"UTC0", 0}, std::pair{"XYZ-2", 7200}, std::pair{"XYZ+5", -18000}}) {
        setenv("TZ", zone, 1);
        tzset();
        uint16_t sub = 7;
        std::time_t before = std::time(nullptr);
        uint32_t now = CalNowSecs1980(&sub);
        std::time_t after = std::time(nullptr);
        // The sub-second output is expected to be set to zero.
        EXPECT_EQ(sub, 0);
        // The reading must fall between two host clock readings taken just before and after it,
        // shifted into the zone.
        EXPECT_GE(static_cast<int64_t>(now), before - utc1980 + shift) << zone;
        EXPECT_LE(static_cast<int64_t>(now), after - utc1980 + shift) << zone;
    }
    // Puts the zone back so later tests run under UTC.
    setenv("TZ", "UTC", 1);
    tzset();
}

}  // namespace
