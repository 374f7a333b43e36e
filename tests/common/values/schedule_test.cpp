/*
 * Tests the schedule value: parsing text into a record of kind, day mask, dates and times,
 * formatting it back, validating it, and testing whether a day, date or moment lies inside.
 * Weekday masks use bit 0 for MO up to bit 6 for SU, and bit 7 is shown as "NA". The cases expect
 * kind 1 for day-name forms and kind 2 for date forms. Separate tests cover the bare day/time
 * range and the single schedule date.
 */
#include <cstring>
#include <string>
#include <gtest/gtest.h>

#include "common/os/calendar.h"
#include "common/values/schedule.h"

namespace {

// Text in, record out, text back.
TEST(Schedule, ParseAndFormat) {
    // Each case gives the text, Parse's expected return, the kind and mask expected even after a
    // failed parse, and the formatted text, or null where no round trip is checked. MO-FR is
    // 1+2+4+8+16 = 31 and SA+SU is 32+64 = 96. A reversed run such as FR-MO keeps only its first
    // day, 16, and repeated days merge, so MO+MO gives 1.
    struct Case {
        const char* text;
        int rc;
        uint8_t kind;
        uint8_t days;
        const char* back;
    } const cases[] = {
        {"MO-FR,08:00-18:00", 0, 1, 31, "MO-FR,08:00-18:00"},
        {"FR-MO,08:00-18:00", 0, 1, 16, "FR,08:00-18:00"},
        {"MO+MO,08:00-09:00", 0, 1, 1, "MO,08:00-09:00"},
        {"SA+SU,22:00-06:00", 0, 1, 96, "SA-SU,22:00-06:00"},
        {"MO+WE+SA,10:00-11:00", 0, 1, 1 + 4 + 32, "MO+WE+SA,10:00-11:00"},
        {"mo,8:0-9:5", 0, 1, 1, "MO,08:00-09:05"},
        {"ALL,08:00-12:00", 0, 1, 127, "ALL,08:00-12:00"},
        {"ALL", 0, 1, 127, "ALL,00:00-23:59"},
        {"*", 0, 1, 127, "ALL,00:00-23:59"},
        {"#", 0, 0, 0, "#"},
        {"none", 0, 0, 0, "#"},
        {"*/*/*,08:00-12:00", 0, 1, 127, "ALL,08:00-12:00"},
        {"*/*/*-*/*/*,08:00-09:00", 0, 1, 127, "ALL,08:00-09:00"},
        {"24/12/*-26/12/*,00:00-23:59", 0, 2, 0, "24/12/*-26/12/*,00:00-23:59"},
        {"01/*/*,09:00-12:00", 0, 2, 0, "01/*/*,09:00-12:00"},
        {"29/02/*,00:00-23:59", 0, 2, 0, "29/02/*,00:00-23:59"},
        {"1/5/24,08:00-08:00", 0, 2, 0, "01/05/24,08:00-08:00"},
        {"MON,08:00-09:00", 14, 1, 0, nullptr},
        {"MONDAY,08:00-09:00", 14, 1, 0, nullptr},
        {"MO-FR", 14, 1, 0, nullptr},
        {"MO+TU-FR,08:00-09:00", 14, 1, 0, nullptr},
        {"MO-ALL,08:00-09:00", 14, 1, 0, nullptr},
        {"MO,24:00-01:00", 14, 1, 1, nullptr},
        {"MO,08:60-09:00", 14, 1, 1, nullptr},
        {"MO,123:00-09:00", 14, 1, 1, nullptr},
        {"29/02/23,00:00-23:59", 15, 2, 0, nullptr},
        {"31/04/*,00:00-23:59", 15, 2, 0, nullptr},
        {"01/05/24 08:00-09:00", 15, 2, 0, nullptr},
        {"-1,08:00-09:00", 14, 0, 0, nullptr},
        {"", 14, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        cSchedule s;
        // The failing cases show what a parse leaves behind: "" and "-1,..." keep kind 0 and mask
        // 0, while "MO,24:00-01:00" already holds kind 1 and mask 1 when its time is rejected.
        s.Clear();
        ASSERT_EQ(s.Parse(c.text), c.rc) << c.text;
        EXPECT_EQ(s.kind, c.kind) << c.text;
        EXPECT_EQ(s.days, c.days) << c.text;
        if (c.back != nullptr) {
            char text[40];
            EXPECT_STREQ(s.Format(text, sizeof text), c.back) << c.text;
            // Every text the record formats back must also pass Validate.
            EXPECT_EQ(s.Validate(), 0) << c.text;
        }
    }
}

// A weekday schedule of every mask a loaded file may hold: the days in
// their form, a bit above Sunday as the weekday table's unknown name "NA".
TEST(Schedule, EveryWeekdayMaskIsWritten) {
    const struct {
        uint8_t days;
        const char* shown;
    } cases[] = {
        {31, "MO-FR,08:00-18:30"}, {96, "SA-SU,08:00-18:30"}, {37, "MO+WE+SA,08:00-18:30"},
        {4, "WE,08:00-18:30"},     {127, "ALL,08:00-18:30"},  {128, "NA,08:00-18:30"},
        {134, "TU+WE+NA,08:00-18:30"}, {255, "MO+TU+WE+TH+FR+SA+SU+NA,08:00-18:30"},
    };
    // One record with fixed times is reused, so only the mask changes per case and the text after
    // the comma stays ",08:00-18:30".
    cSchedule s;
    s.Clear();
    s.kind = cSchedule::kWeekdays;
    s.fromTime.Set(8, 0);
    s.toTime.Set(18, 30);
    for (const auto& c : cases) {
        s.days = c.days;
        char text[40] = {};
        // Unary plus prints the uint8_t mask as a number rather than as a character.
        EXPECT_STREQ(s.Format(text, sizeof text), c.shown) << +c.days;
    }
    static const char* const kNames[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU", "NA"};
    // Sweeps every non-zero mask. The longest text, all eight names joined by '+', is 35
    // characters plus the terminator, which fits in 40.
    for (uint32_t days = 1; days <= 255; ++days) {
        s.days = static_cast<uint8_t>(days);
        char text[40];
        // Filling with 'x' lets the memchr check below catch a text left without a terminator.
        std::memset(text, 'x', sizeof text);
        ASSERT_EQ(s.Format(text, sizeof text), text);
        ASSERT_NE(std::memchr(text, '\0', sizeof text), nullptr) << days;
        const char* comma = std::strchr(text, ',');
        ASSERT_NE(comma, nullptr) << days;
        EXPECT_STREQ(comma, ",08:00-18:30") << days;
        // Each bit's name stands in a set; a run names its first and last day.
        const std::string dayText(text, static_cast<size_t>(comma - text));
        // 127, all seven days, is written as ALL and has no day names to check.
        if (days == 127) {
            EXPECT_EQ(dayText, "ALL");
            continue;
        }
        // A dash means at least one run was shortened to its ends; without one, every set day is
        // named on its own.
        const size_t dash = dayText.find('-');
        for (uint32_t bit = 0; bit < 8; ++bit) {
            const bool set = (days >> bit & 1) != 0;
            // A set bit is a run end when its lower or upper neighbour is clear. Bits 0 and 7 have
            // no neighbour on one side, and the bit == 7 test comes before the shift past the top
            // bit. Example: 31 names MO and FR but not TU, WE or TH.
            const bool end = set && (bit == 0 || (days >> (bit - 1) & 1) == 0 || bit == 7 || (days >> (bit + 1) & 1) == 0);
            const bool named = dayText.find(kNames[bit]) != std::string::npos;
            EXPECT_EQ(named, dash == std::string::npos ? set : end) << days << " " << text;
        }
    }
}

TEST(Schedule, RecordLayout) {
    cSchedule s;
    ASSERT_EQ(s.Parse("24/12/24-26/12/24,22:30-06:15"), 0);
    // Twelve bytes at the start of the record, one each: kind 2, mask 0, the day, month and year
    // of both dates, then the hour and minute of both times.
    const uint8_t expected[12] = {2, 0, 24, 12, 24, 26, 12, 24, 22, 30, 6, 15};
    // memcmp reads from the start of the object, so the field order and packing of the record must
    // stay as listed.
    EXPECT_EQ(std::memcmp(&s, expected, sizeof expected), 0);
}

TEST(Schedule, ValidateDates) {
    struct Case {
        const char* text;
        int rc;
    } const cases[] = {
        {"10/05/24-01/05/24,00:00-23:59", 15},
        {"01/05/24-10/05/24,00:00-23:59", 0},
        {"*/12/*-*/01/*,00:00-23:59", 0},
        {"01/12/*-*/01/*,00:00-23:59", 15},
    };
    for (const Case& c : cases) {
        cSchedule s;
        ASSERT_EQ(s.Parse(c.text), 0) << c.text;
        EXPECT_EQ(s.ValidateDates(), c.rc) << c.text;
    }
    cSchedule s;
    ASSERT_EQ(s.Parse("01/05/24,00:00-23:59"), 0);
    // An hour of 24 is out of range, so ValidateDates checks the times too and gives 14.
    s.toTime.hour = 24;
    EXPECT_EQ(s.ValidateDates(), 14);
    // A weekday kind with an empty mask, and kind 3, both fail Validate with 15.
    s.kind = 1;
    s.days = 0;
    EXPECT_EQ(s.Validate(), 15);
    s.kind = 3;
    EXPECT_EQ(s.Validate(), 15);
}

TEST(Schedule, Contains) {
    cSchedule s;
    ASSERT_EQ(s.Parse("*/12/*-*/01/*,00:00-23:59"), 0);
    // The range wraps the year end: mid December and mid January lie inside, mid February does
    // not.
    EXPECT_TRUE(s.IsDateIn(15, 12, 2024));
    EXPECT_TRUE(s.IsDateIn(15, 1, 2025));
    EXPECT_FALSE(s.IsDateIn(15, 2, 2025));
    ASSERT_EQ(s.Parse("28/12/24-03/02/25,08:00-08:00"), 0);
    EXPECT_TRUE(s.IsDateIn(28, 12, 2024));
    EXPECT_FALSE(s.IsDateIn(27, 12, 2024));
    // From and to both at 08:00 is read as a window that contains 03:00, not as an empty one.
    EXPECT_TRUE(s.IsTimeIn(3, 0));
    ASSERT_EQ(s.Parse("SA+SU,22:00-06:00"), 0);
    cDateTime when{};
    when.year = 2024;
    when.month = 6;
    when.day = 1;  // a Saturday
    // The times 22:00-06:00 cross midnight, but the day check still applies: Saturday 23:00 is in,
    // Saturday noon is outside the times, and Monday 23:00 is outside the days.
    when.hour = 23;
    EXPECT_TRUE(s.Contains(when));
    when.hour = 12;
    EXPECT_FALSE(s.Contains(when));
    when.day = 3;  // a Monday
    when.hour = 23;
    EXPECT_FALSE(s.Contains(when));
    // ContainsNow reads the clock, so only the never and always records give a fixed answer.
    s.InitNone();
    EXPECT_FALSE(s.ContainsNow());
    s.InitAlways();
    EXPECT_TRUE(s.ContainsNow());
}

TEST(DayTimeRange, Contains) {
    cDayTimeRange r;
    r.InitAlways();
    EXPECT_TRUE(r.IsAlways());
    // An always range accepts even 5000 as its second argument.
    EXPECT_TRUE(r.Contains(0, 5000));
    r.days = 1;
    // From above to makes the window wrap: 1400 and 100 are inside, while 700, between to and
    // from, is not. Day argument 2 falls outside mask 1.
    r.from = 1320;
    r.to = 360;
    EXPECT_TRUE(r.Contains(1, 1400));
    EXPECT_TRUE(r.Contains(1, 100));
    EXPECT_FALSE(r.Contains(1, 700));
    EXPECT_FALSE(r.Contains(2, 1400));
    // Unset is invalid, while never is valid but contains nothing.
    r.InitUnset();
    EXPECT_FALSE(r.IsValid());
    r.InitNever();
    EXPECT_TRUE(r.IsValid());
    EXPECT_FALSE(r.Contains(1, 0));
}

TEST(ScheduleDate, WidestReading) {
    // With month 2 and 255 in day and year, the date is valid. Its widest reading runs from the
    // 1st in 2000 to 28 February 2100, a year that is not a leap year.
    cScheduleDate d{255, 2, 255};
    EXPECT_TRUE(d.IsValid());
    cDateTime when{};
    CalFromSecs1980(d.LatestSecs(), &when);
    EXPECT_EQ(when.year, 2100u);
    EXPECT_EQ(when.month, 2u);
    EXPECT_EQ(when.day, 28u);
    CalFromSecs1980(d.EarliestSecs(), &when);
    EXPECT_EQ(when.year, 2000u);
    EXPECT_EQ(when.day, 1u);
    // 255 in all three fields, or month 13 with day 0, makes the date invalid.
    cScheduleDate all{255, 255, 255};
    EXPECT_FALSE(all.IsValid());
    cScheduleDate bad{1, 13, 0};
    EXPECT_FALSE(bad.IsValid());
}

}  // namespace
