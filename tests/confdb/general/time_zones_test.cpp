/*
 * Tests the time-zone module: the fixed zone table with its names, offsets and daylight-saving
 * rules, the day a weekday rule picks, the next change dates of table zones, and whether daylight
 * saving is in force and which offset applies. It also covers the year filling of user-defined
 * dates and the same answers read from the general block of a live store. Offsets are four bytes
 * (sign, hours, minutes, seconds), and change dates are a two-byte year followed by month, day,
 * hour, minute and second. The functions fill raw byte buffers, which the tests copy into records
 * and compare byte by byte.
 */
#include "confdb/general/time_zones.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "confdb/general/general_blocks.h"
#include "confdb/store.h"

// Comparisons and printing of the byte records for the checks below.
static bool operator==(const cTzChangeDate& a, const cTzChangeDate& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Equality is a raw byte comparison, so every byte must match, the sign byte included.
static bool operator==(const cTzOffset& a, const cTzOffset& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Byte fields are widened to int so that failure messages show numbers rather than characters.
static std::ostream& operator<<(std::ostream& os, const cTzChangeDate& d) {
    return os << d.year << "-" << int(d.month) << "-" << int(d.day) << " " << int(d.hour) << ":" << int(d.minute)
              << ":" << int(d.second);
}
static std::ostream& operator<<(std::ostream& os, const cTzOffset& o) {
    return os << int(o.sign) << " " << int(o.hours) << ":" << int(o.minutes) << ":" << int(o.seconds);
}

namespace {

// Builds a time at noon unless an hour is given; the fields not set stay zero.
cDateTime At(uint32_t year, uint32_t month, uint32_t day, uint32_t hour = 12, uint32_t minute = 0) {
    cDateTime dt{};
    dt.year = year;
    dt.month = month;
    dt.day = day;
    dt.hour = hour;
    dt.minute = minute;
    return dt;
}

// Copies a buffer filled by the functions into a change-date record so it can be compared and
// printed.
cTzChangeDate Date(const uint8_t* bytes) {
    cTzChangeDate date;
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

// Zone keys used below; the name lookup in the first test maps "cet" to 4.
constexpr uint32_t kCet = 4;
constexpr uint32_t kEst = 9;
constexpr uint32_t kIce = 2;

TEST(TimeZones, ZoneTableAccessors) {
    EXPECT_EQ(TzKeyFromName("cet"), 4u);
    EXPECT_EQ(TzKeyFromName("SAST"), 15u);
    EXPECT_EQ(TzKeyFromName("XYZ"), 255u);
    EXPECT_EQ(TzKeyFromName("???"), 255u);
    EXPECT_EQ(TzKeyFromName(nullptr), 255u);
    EXPECT_STREQ(TzName(99), "???");
    EXPECT_STREQ(TzDescription(99), "Unknown");
    EXPECT_STREQ(TzDescription(0), "User defined");
    // 16 is the last valid key.
    EXPECT_TRUE(TzIsValidIndex(16));
    EXPECT_FALSE(TzIsValidIndex(17));

    uint8_t offset[4] = {};
    ASSERT_EQ(TzGetUtcOffset(kEst, offset), 0);
    // A sign byte of 255 marks a zone behind UTC: EST is five hours behind.
    EXPECT_EQ((cTzOffset{offset[0], offset[1], offset[2], offset[3]}), (cTzOffset{255, 5, 0, 0}));
    ASSERT_EQ(TzGetDstShift(kIce, offset), 0);
    // A zone without daylight saving has an all-zero shift, sign included.
    EXPECT_EQ((cTzOffset{offset[0], offset[1], offset[2], offset[3]}), (cTzOffset{0, 0, 0, 0}));
    EXPECT_EQ(TzGetUtcOffset(99, offset), 14);
    uint8_t kind = 0;
    ASSERT_EQ(TzGetDstKind(5, &kind), 0);
    EXPECT_EQ(kind, 3);

    uint8_t rule[6];
    std::memset(rule, 0xAA, sizeof rule);
    // For a zone without daylight saving the call succeeds but leaves the buffer as it was, so
    // callers must not read it as a rule.
    EXPECT_EQ(TzGetDstStartRule(kIce, rule), 0);
    EXPECT_EQ(rule[0], 0xAA);  // no daylight saving: untouched
    ASSERT_EQ(TzGetDstEndRule(kEst, rule), 0);
    // Rule bytes: weekday (6 is Sunday), occurrence in the month, month and hour, then minute and
    // second.
    const uint8_t firstSundayOfNovember[6] = {6, 1, 11, 2, 0, 0};
    EXPECT_EQ(std::memcmp(rule, firstSundayOfNovember, 6), 0);
    EXPECT_EQ(TzGetDstStartRule(255, rule), 14);

    EXPECT_STREQ(TzTimeKindShortName(0), "STD");
    EXPECT_STREQ(TzTimeKindLongName(1), "Daylight Savings Time (DST)");
    // Kinds 2 and -1 lie outside the two known kinds and get placeholders. Parsing accepts the
    // short or long name, ignoring case, and returns 255 for anything else.
    EXPECT_STREQ(TzTimeKindShortName(2), "Unk");
    EXPECT_STREQ(TzTimeKindLongName(-1), "Unknown");
    EXPECT_EQ(TzParseTimeKind("dst"), 1);
    EXPECT_EQ(TzParseTimeKind("standard time (std)"), 0);
    EXPECT_EQ(TzParseTimeKind("summer"), 255);
}

// Each rule picks the n-th given weekday of a month, with 5 meaning the last and weekday 0 being
// Monday. May 2024 starts on a Wednesday, so its first Monday is the 6th. February 2024 has 29
// days and the 29th is a Thursday, so the last Thursday is the 29th and the last Friday the 23rd.
TEST(TimeZones, RuleDay) {
    const struct {
        uint8_t rule[6];
        uint32_t year;
        uint32_t day;
    } cases[] = {
        {{6, 5, 3, 1, 0, 0}, 2024, 31},  // last Sunday of March
        {{6, 5, 10, 1, 0, 0}, 2024, 27},
        {{6, 2, 3, 2, 0, 0}, 2025, 9},   // second Sunday of March
        {{6, 1, 11, 2, 0, 0}, 2024, 3},
        {{0, 1, 5, 0, 0, 0}, 2024, 6},   // Monday in a month that begins on a Wednesday
        {{4, 5, 2, 0, 0, 0}, 2024, 23},  // last Friday of a leap February
        {{3, 5, 2, 0, 0, 0}, 2024, 29},
    };
    for (const auto& c : cases) EXPECT_EQ(TzRuleDay(c.rule, c.year), c.day) << int(c.rule[2]) << " " << c.year;
}

// Before the spring change both dates fall in the current year; after it, the next daylight-saving
// start moves to the following year. A time exactly at the change still counts as upcoming. Zones
// without daylight saving and unknown keys get all-zero dates.
TEST(TimeZones, NextChangesOfTableZones) {
    const struct {
        uint32_t key;
        cDateTime now;
        cTzChangeDate toStd;
        cTzChangeDate toDst;
    } cases[] = {
        {kCet, At(2024, 1, 10), {2024, 10, 27, 3, 0, 0}, {2024, 3, 31, 2, 0, 0}},
        {kCet, At(2024, 7, 1), {2024, 10, 27, 3, 0, 0}, {2025, 3, 30, 2, 0, 0}},
        {kCet, At(2024, 3, 31, 2, 0), {2024, 10, 27, 3, 0, 0}, {2024, 3, 31, 2, 0, 0}},  // the very second
        {1, At(2024, 1, 10), {2024, 10, 27, 2, 0, 0}, {2024, 3, 31, 1, 0, 0}},
        {5, At(2024, 1, 10), {2024, 10, 27, 0, 0, 0}, {2024, 3, 31, 0, 0, 0}},
        {kEst, At(2024, 7, 1), {2024, 11, 3, 2, 0, 0}, {2025, 3, 9, 2, 0, 0}},
        {kIce, At(2024, 7, 1), {}, {}},
        {99, At(2024, 7, 1), {}, {}},
    };
    for (const auto& c : cases) {
        uint8_t toStd[7];
        uint8_t toDst[7];
        // Pre-filling with 0xEE shows that both buffers are always written, and zeroed where no
        // change applies.
        std::memset(toStd, 0xEE, sizeof toStd);
        std::memset(toDst, 0xEE, sizeof toDst);
        TzNextChanges(c.key, c.now, toStd, toDst);
        EXPECT_EQ(Date(toStd), c.toStd) << c.key << " " << c.now.month;
        EXPECT_EQ(Date(toDst), c.toDst) << c.key << " " << c.now.month;
    }
}

TEST(TimeZones, DaylightSavingAndOffsetInForce) {
    // Key 0 from value-initialisation makes this a user-defined zone: half an hour behind UTC, a
    // one-hour shift, and change dates with year 0.
    cTzSettings userZone{};
    userZone.utcOffset = {255, 0, 30, 0};
    userZone.dstShift = {1, 1, 0, 0};
    userZone.toStd = {0, 10, 15, 3, 0, 0};
    userZone.toDst = {0, 3, 15, 2, 0, 0};
    cTzSettings userNoDay = userZone;
    // Without a day the to-standard date is unset, so this zone never has daylight saving.
    userNoDay.toStd.day = 0;

    const struct {
        cTzSettings settings;
        cDateTime now;
        bool dst;
        cTzOffset offset;
    } cases[] = {
        {{kCet, {}, {}, {}, {}}, At(2024, 1, 10), false, {1, 1, 0, 0}},
        {{kCet, {}, {}, {}, {}}, At(2024, 7, 1), true, {1, 2, 0, 0}},
        {{kEst, {}, {}, {}, {}}, At(2024, 7, 1), true, {255, 4, 0, 0}},
        {{kEst, {}, {}, {}, {}}, At(2024, 12, 1), false, {255, 5, 0, 0}},
        {{kIce, {}, {}, {}, {}}, At(2024, 7, 1), false, {1, 0, 0, 0}},
        {userZone, At(2024, 1, 10), false, {255, 0, 30, 0}},
        // Half an hour west plus one hour of daylight saving is half an hour east.
        {userZone, At(2024, 7, 1), true, {1, 0, 30, 0}},
        {userNoDay, At(2024, 7, 1), false, {255, 0, 30, 0}},
    };
    // The offset in force is the UTC offset plus the shift while daylight saving applies. CET's
    // +1:00 becomes +2:00 in July and EST's -5:00 becomes -4:00. A zone at UTC reports +0:00 with
    // sign 1, unlike its all-zero shift.
    for (const auto& c : cases) {
        EXPECT_EQ(TzIsDstAt(c.settings, c.now), c.dst) << c.settings.key << " " << c.now.month;
        cTzOffset offset{};
        // The offset is written as four raw bytes straight into the record.
        TzOffsetAt(c.settings, c.now, reinterpret_cast<uint8_t*>(&offset));
        EXPECT_EQ(offset, c.offset) << c.settings.key << " " << c.now.month;
    }
}

TEST(TimeZones, UserDefinedDatesTakeTheYearOfTheirNextOccurrence) {
    // User dates are stored with year 0, and filling gives each date the year of its next
    // occurrence. On 1 July 2024 the 15 October change is still ahead; one minute after that
    // change, the next one falls in 2025.
    cTzSettings settings{};
    settings.toStd = {0, 10, 15, 3, 0, 0};
    settings.toDst = {0, 3, 0, 2, 0, 0};  // not set
    uint8_t toStd[7];
    uint8_t toDst[7];
    TzFillManualYears(settings, At(2024, 7, 1), toStd, toDst);
    EXPECT_EQ(Date(toStd), (cTzChangeDate{2024, 10, 15, 3, 0, 0}));
    // A date lacking its day is copied unchanged, year 0 included.
    EXPECT_EQ(Date(toDst), (cTzChangeDate{0, 3, 0, 2, 0, 0}));
    TzFillManualYears(settings, At(2024, 10, 15, 3, 1), toStd, toDst);
    EXPECT_EQ(Date(toStd), (cTzChangeDate{2025, 10, 15, 3, 0, 0}));
    // That missing day is also why the zone reports no manual daylight saving.
    EXPECT_FALSE(TzHasManualDst(settings));
}

class ConfiguredZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(CfgInit(), 0);
        ASSERT_EQ(SysCreateBlock(kSysGeneralBlock), 0);
    }
    void TearDown() override { CfgTerm(); }

    // Writes any record to the general block as one parameter, with the record's size as its
    // length.
    template <typename T>
    static void Set(uint16_t id, const T& value) {
        uint32_t length = sizeof value;
        ASSERT_EQ(SysSetParam(kSysGeneralBlock, id, &value, &length), 0) << id;
    }
    // Calls a reader that fills a 4-byte offset and returns it as a record.
    static cTzOffset Read(void (*fn)(uint8_t*)) {
        cTzOffset offset{};
        fn(reinterpret_cast<uint8_t*>(&offset));
        return offset;
    }
};

TEST_F(ConfiguredZoneTest, SettingsAreReadFromTheGeneralBlock) {
    // A new general block defaults to CET with an offset and a shift of +1:00.
    EXPECT_EQ(TzGetZoneKey(), kCet);
    EXPECT_EQ(Read(TzGetZoneUtcOffset), (cTzOffset{1, 1, 0, 0}));
    EXPECT_EQ(Read(TzGetZoneDstShift), (cTzOffset{1, 1, 0, 0}));

    Set<uint16_t>(kSysTimeZone, kIce);
    EXPECT_FALSE(TzIsDstNow());
    EXPECT_EQ(Read(TzCurrentOffset), (cTzOffset{1, 0, 0, 0}));
    uint8_t date[7];
    std::memset(date, 0xEE, sizeof date);
    // For a zone without daylight saving the next change date is all zero.
    TzNextToStdTime(date);
    EXPECT_EQ(Date(date), (cTzChangeDate{}));

    // A user-defined zone lacking one change date never has daylight saving.
    Set<uint16_t>(kSysTimeZone, 0);
    Set(kSysTzOffset, cTzOffset{255, 3, 0, 0});
    Set(kSysToDstTime, cTzChangeDate{0, 3, 31, 2, 0, 0});
    Set(kSysToStdTime, cTzChangeDate{0, 10, 0, 3, 0, 0});
    // The shift read from the block keeps its default of +1:00, but the offset in force stays at
    // -3:00 because daylight saving is off.
    EXPECT_FALSE(TzIsDstNow());
    EXPECT_EQ(Read(TzCurrentOffset), (cTzOffset{255, 3, 0, 0}));
    EXPECT_EQ(Read(TzGetZoneDstShift), (cTzOffset{1, 1, 0, 0}));
    // The to-daylight date is still reported from the stored record.
    TzNextToDstTime(date);
    EXPECT_EQ(Date(date).month, 3);
    EXPECT_EQ(Date(date).day, 31);

    CfgTerm();
    // Once the store is terminated, the readers give key 0 and no daylight saving.
    EXPECT_EQ(TzGetZoneKey(), 0);
    EXPECT_FALSE(TzIsDstNow());
}

}  // namespace
