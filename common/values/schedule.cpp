/*
 * Parses, validates, formats and evaluates time schedules. A cSchedule is of kind none, weekdays
 * (a 7-bit day mask) or dates (a from/to cScheduleDate pair whose day, month and year may each be
 * wild), and both non-none kinds add a from/to time of day. Parse chooses the form from the text's
 * first character, and Validate checks the fields that kind uses. Contains first checks the
 * weekday or the date and then the time window, which wraps past midnight when its start is later
 * than its end. cDayTimeRange follows the same wrapping rule with its bounds held as minutes of
 * the day.
 */
#include "common/values/schedule.h"

#include <cstring>

#include "common/os/calendar.h"
#include "common/result_codes.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"

namespace {

// One bit for each of the seven weekdays.
constexpr uint8_t kAllDays = 127;
// Longest day name accepted, in letters.
constexpr uint32_t kMaxDayToken = 4;

// A range lo..hi that wraps over its end when hi < lo.
bool InWrapping(uint32_t v, uint32_t lo, uint32_t hi) { return lo <= hi ? (v >= lo && v <= hi) : (v >= lo || v <= hi); }

// Both ends are excluded; with lo 11 and hi 2 the values 12 and 1 match, but 11 and 2 do not.
bool StrictlyBetween(uint32_t v, uint32_t lo, uint32_t hi) { return lo <= hi ? (v > lo && v < hi) : (v > lo || v < hi); }

bool IsWild(uint8_t field) { return field == cScheduleDate::kWild; }

// Midnight of the date in seconds since 1980; the value-initialized time fields stay zero.
uint32_t SecsOfDay(uint32_t year, uint32_t month, uint32_t day) {
    cDateTime when{};
    when.day = day;
    when.month = month;
    when.year = year;
    return CalToSecs1980(&when);
}

void AppendTwoDigits(cTextStream& out, uint32_t value) { out.AppendUIntFormat(value, 2, 2); }

// Reads 1 or 2 digits, or "*" for the wildcard when allowed.
bool ReadField(const char* text, uint32_t length, uint32_t& pos, bool wildAllowed, uint8_t& value) {
    if (pos >= length) return false;
    if (wildAllowed && text[pos] == '*') {
        value = cScheduleDate::kWild;
        ++pos;
        return true;
    }
    uint32_t n = 0;
    uint32_t v = 0;
    // At most two digits are read, so in "123/1/1" the third digit is met where ReadChar expects
    // '/' and the parse fails.
    while (n < 2 && pos < length && ValIsDigit(text[pos])) {
        v = v * 10 + static_cast<uint32_t>(text[pos] - '0');
        ++pos;
        ++n;
    }
    if (n == 0) return false;
    // Values up to 99 pass here; callers check the range.
    value = static_cast<uint8_t>(v);
    return true;
}

bool ReadChar(const char* text, uint32_t length, uint32_t& pos, char c) {
    if (pos >= length || text[pos] != c) return false;
    ++pos;
    return true;
}

// One day token of letters: its bit, 0 for "ALL"; false when it is too long,
// empty or unknown.
bool ReadDayToken(const char* text, uint32_t length, uint32_t& pos, uint8_t& bit) {
    char token[kMaxDayToken + 1] = {};
    uint32_t n = 0;
    while (pos < length && ValIsLetter(text[pos])) {
        // A fifth letter fails the token instead of truncating it.
        if (n == kMaxDayToken) return false;
        token[n++] = text[pos++];
    }
    if (n == 0) return false;
    // ALL gives bit 0, which callers read as every day.
    if (TxtCompareNoCase(token, "ALL") == 0) {
        bit = 0;
        return true;
    }
    return KwParseWeekday(token, &bit) == kOk;
}

}  // namespace

// ---- cDayTimeRange ----

void cDayTimeRange::InitAlways() {
    days = kAllDays;
    from = 0;
    // from and to are minutes of the day, so the always range covers 0 through the last minute.
    to = kLastMinute;
}

void cDayTimeRange::InitNever() {
    InitAlways();
    days = 0;
}

void cDayTimeRange::InitUnset() {
    InitAlways();
    days = kUnset;
}

bool cDayTimeRange::IsAlways() const { return days == kAllDays && from == 0 && to == kLastMinute; }

bool cDayTimeRange::IsValid() const { return days <= kAllDays && from <= kLastMinute && to <= kLastMinute; }

bool cDayTimeRange::Contains(uint8_t dayBit, uint16_t minute) const {
    if (IsAlways()) return true;
    if ((days & dayBit) == 0) return false;
    // If from is not below to the range wraps. For 22:00 to 06:00 (1320 to 360), 23:00 (1380) and
    // 05:00 (300) both match. When from equals to, every minute matches.
    if (from < to) return minute >= from && minute <= to;
    return minute >= from || minute <= to;
}

// ---- cHourMinute ----

bool cHourMinute::Set(uint8_t h, uint8_t m) {
    if (h > 23 || m > 59) return false;
    hour = h;
    minute = m;
    return true;
}

void cHourMinute::Format(cTextStream& out) const {
    AppendTwoDigits(out, hour);
    out.AppendChar(':');
    AppendTwoDigits(out, minute);
}

// ---- cScheduleDate ----

bool cScheduleDate::Equals(const cScheduleDate& other) const {
    return day == other.day && month == other.month && year == other.year;
}

bool cScheduleDate::IsValid() const {
    // A date made only of wildcards is refused.
    if (IsWild(day) && IsWild(month) && IsWild(year)) return false;
    if (!IsWild(day) && (day < 1 || day > 31)) return false;
    if (!IsWild(month) && (month < 1 || month > 12)) return false;
    if (!IsWild(year) && year > 99) return false;
    if (!IsWild(day) && !IsWild(month)) {
        // a wildcard year allows 29 February
        uint32_t fullYear = IsWild(year) ? 2000 : 2000u + year;
        if (day > CalDaysInMonth(fullYear, month)) return false;
    }
    return true;
}

uint32_t cScheduleDate::EarliestSecs() const {
    uint32_t y = IsWild(year) ? 2000 : 2000u + year;
    uint32_t m = IsWild(month) ? 1 : month;
    uint32_t d = IsWild(day) ? 1 : day;
    return SecsOfDay(y, m, d);
}

uint32_t cScheduleDate::LatestSecs() const {
    // A wild year takes 2100 as its latest value.
    uint32_t y = IsWild(year) ? 2100 : 2000u + year;
    uint32_t m = IsWild(month) ? 12 : month;
    uint32_t last = CalDaysInMonth(y, m);
    uint32_t d = (IsWild(day) || day > last) ? last : day;
    return SecsOfDay(y, m, d);
}

void cScheduleDate::Format(cTextStream& out) const {
    const uint8_t fields[3] = {day, month, year};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) out.AppendChar('/');
        if (IsWild(fields[i])) {
            out.AppendChar('*');
        } else {
            AppendTwoDigits(out, fields[i]);
        }
    }
}

bool cScheduleDate::Parse(const char* text, uint32_t length, uint32_t& pos) {
    if (text == nullptr) return false;
    uint8_t d = 0;
    uint8_t m = 0;
    uint8_t y = 0;
    if (!ReadField(text, length, pos, true, d) || !ReadChar(text, length, pos, '/') ||
        !ReadField(text, length, pos, true, m) || !ReadChar(text, length, pos, '/') ||
        !ReadField(text, length, pos, true, y)) {
        return false;
    }
    // The fields are stored before the check, so a false result can still leave them changed.
    day = d;
    month = m;
    year = y;
    return IsValid();
}

// ---- cSchedule ----

void cSchedule::Clear() { std::memset(this, 0, sizeof *this); }

void cSchedule::InitKind(uint8_t k) {
    // Clearing first keeps unused fields zero, which Equals relies on because it compares raw
    // bytes.
    Clear();
    kind = k;
}

void cSchedule::InitAlways() {
    InitKind(kWeekdays);
    days = kAllDays;
    fromTime.Clear();
    toTime.SetEndOfDay();
}

bool cSchedule::IsAlways() const {
    return kind == kWeekdays && days == kAllDays && fromTime.IsMidnight() && toTime.IsEndOfDay();
}

// Every byte is compared, unused fields included.
bool cSchedule::Equals(const cSchedule& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }

bool cSchedule::IsWeekdayIn(uint32_t weekday) const { return weekday < 7 && (days & (1u << weekday)) != 0; }

bool cSchedule::IsTimeIn(uint32_t hour, uint32_t minute) const {
    // Times are compared as minutes since midnight, with the same wrapping rule as
    // cDayTimeRange::Contains.
    uint32_t t = 60 * hour + minute;
    uint32_t f = 60u * fromTime.hour + fromTime.minute;
    uint32_t e = 60u * toTime.hour + toTime.minute;
    if (f < e) return t >= f && t <= e;
    return t >= f || t <= e;
}

bool cSchedule::IsDateIn(uint32_t day, uint32_t month, uint32_t year) const {
    const cScheduleDate& a = fromDate;
    const cScheduleDate& b = toDate;
    // Years are compared as two digits with no wrapping; with bounds 05 to 07, 2006 gives 6 and is
    // inside.
    if (!IsWild(a.year) && !IsWild(b.year)) {
        uint32_t y = year % 100;
        if (y < a.year || y > b.year) return false;
    }
    // With the month wild, only the day of the month is tested, and it may wrap, as in 25 to 5.
    if (IsWild(a.month) || IsWild(b.month)) {
        if (IsWild(a.day) || IsWild(b.day)) return true;
        return InWrapping(day, a.day, b.day);
    }
    if (!IsWild(a.day) && !IsWild(b.day)) {
        // Within a single month the days may wrap: 20/03 to 10/03 matches 20 March onward or 10
        // March and earlier.
        if (a.month == b.month) return month == a.month && InWrapping(day, a.day, b.day);
        // The start month counts from the start day and the end month up to the end day. The
        // months strictly between may wrap, as November to February covers December and January.
        return (month == a.month && day >= a.day) || StrictlyBetween(month, a.month, b.month) ||
               (month == b.month && day <= b.day);
    }
    // With days wild, whole months in the wrapping month range match.
    return InWrapping(month, a.month, b.month);
}

bool cSchedule::Contains(const cDateTime& when) const {
    if (kind == kNone) return false;
    if (IsAlways()) return true;
    if (kind == kWeekdays) {
        if (!IsWeekdayIn(CalWeekday(when.year, when.month, when.day))) return false;
    } else if (kind == kDates) {
        if (!IsDateIn(when.day, when.month, when.year)) return false;
    } else {
        // A kind byte other than none, weekdays or dates matches any time.
        return true;
    }
    return IsTimeIn(when.hour, when.minute);
}

bool cSchedule::ContainsNow() const {
    // The clock is read only when the quick checks cannot decide.
    if (kind == kNone) return false;
    if (IsAlways()) return true;
    cDateTime now{};
    CalLocalNow(&now);
    return Contains(now);
}

int cSchedule::Validate() const {
    switch (kind) {
    case kNone: return kOk;
    case kWeekdays: return (days >= 1 && days <= kAllDays) ? kOk : kOutOfRange;
    case kDates: return ValidateDates();
    default: return kOutOfRange;
    }
}

int cSchedule::ValidateDates() const {
    if (!fromDate.IsValid() || !toDate.IsValid()) return kOutOfRange;
    // Wildcards must stand in the same positions in both dates.
    if (IsWild(fromDate.day) != IsWild(toDate.day) || IsWild(fromDate.month) != IsWild(toDate.month) ||
        IsWild(fromDate.year) != IsWild(toDate.year)) {
        return kOutOfRange;
    }
    // The range is refused when its latest possible end lies before its earliest possible start,
    // as with 10/05/07 to 01/05/07.
    if (toDate.LatestSecs() < fromDate.EarliestSecs()) return kOutOfRange;
    // Bad times report bad value rather than out of range.
    if (!fromTime.IsValid() || !toTime.IsValid()) return kBadValue;
    return kOk;
}

char* cSchedule::Format(char* buffer, uint32_t capacity) const {
    if (buffer == nullptr) return nullptr;
    cTextStream out;
    out.Bind(buffer, capacity);
    if (kind == kNone) {
        out.AppendChar('#');
    } else if (IsAlways()) {
        // The always schedule is always written in this single text form.
        out.AppendText("ALL,00:00-23:59");
    } else if (kind == kWeekdays || kind == kDates) {
        if (kind == kWeekdays) {
            if (days == kAllDays) {
                out.AppendText("ALL");
            } else if (days <= kAllDays && KwIsWeekdayRun(days)) {
                // days & -days isolates the lowest set bit: for days 0x1C it gives 0x04, and the
                // scan down from 0x40 finds 0x10 as the highest.
                uint8_t firstBit = days & static_cast<uint8_t>(-days);
                uint8_t lastBit = 0x40;
                while ((days & lastBit) == 0) lastBit >>= 1;
                out.AppendText(KwWeekdayName(firstBit)).AppendChar('-').AppendText(KwWeekdayName(lastBit));
            } else {
                // A bit above Sunday (a loaded file's) reads as the table's
                // unknown name.
                bool any = false;
                for (uint32_t bit = 1; bit <= 0x80; bit <<= 1) {
                    if ((days & bit) == 0) continue;
                    if (any) out.AppendChar('+');
                    out.AppendText(KwWeekdayName(static_cast<int32_t>(bit)));
                    any = true;
                }
            }
        } else {
            fromDate.Format(out);
            // A one-day range is written once, matching Parse, which copies fromDate into toDate.
            if (!fromDate.Equals(toDate)) {
                out.AppendChar('-');
                toDate.Format(out);
            }
        }
        out.AppendChar(',');
        fromTime.Format(out);
        out.AppendChar('-');
        toTime.Format(out);
    }
    out.Finish();
    return buffer;
}

int cSchedule::ParseWeekdays(const char* text, uint32_t length) {
    uint32_t pos = 0;
    uint8_t first = 0;
    // The length the caller passes includes the comma, so a separator character always follows the
    // first token.
    if (!ReadDayToken(text, length, pos, first) || pos >= length) return kBadValue;
    char sep = text[pos++];
    // After ALL any of '-', '+' or ',' is accepted and the text up to the comma is not read.
    if (first == 0) {
        if (sep != '-' && sep != '+' && sep != ',') return kBadValue;
        days = kAllDays;
        return kOk;
    }
    uint8_t mask = first;
    if (sep == '-') {
        uint8_t last = 0;
        if (!ReadDayToken(text, length, pos, last) || last == 0) return kBadValue;
        // A range must end exactly at the comma.
        if (pos >= length || text[pos] != ',') return kBadValue;
        // Sets each bit from first's up to last's, filling the run between them.
        for (uint32_t bit = first; bit <= last; bit <<= 1) mask |= static_cast<uint8_t>(bit);
    } else if (sep == '+') {
        for (;;) {
            uint8_t bit = 0;
            // Each '+' entry needs a day name and then another '+' or the final comma.
            if (!ReadDayToken(text, length, pos, bit) || bit == 0 || pos >= length) return kBadValue;
            mask |= bit;
            char next = text[pos++];
            if (next == ',') break;
            if (next != '+') return kBadValue;
        }
    } else if (sep != ',') {
        return kBadValue;
    }
    if (mask < 1 || mask > kAllDays) return kBadValue;
    days = mask;
    return kOk;
}

int cSchedule::ParseTimes(const char* text) {
    if (text == nullptr) return kBadValue;
    // The length is capped at 16; "HH:MM-HH:MM" needs only 11 characters.
    uint32_t length = static_cast<uint32_t>(strnlen(text, 16));
    uint32_t pos = 0;
    uint8_t v[4] = {};
    const char separators[3] = {':', '-', ':'};
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && !ReadChar(text, length, pos, separators[i - 1])) return kBadValue;
        if (!ReadField(text, length, pos, false, v[i])) return kBadValue;
    }
    cHourMinute from{};
    cHourMinute to{};
    // ReadField allows values up to 99, so "25:00-26:00" is refused here as bad value.
    if (!from.Set(v[0], v[1]) || !to.Set(v[2], v[3])) return kBadValue;
    // Both times are stored only when both are valid.
    fromTime = from;
    toTime = to;
    return kOk;
}

int cSchedule::Parse(const char* text) {
    if (text == nullptr || text[0] == 0) return kBadValue;
    if (std::strcmp(text, "#") == 0 || TxtCompareNoCase(text, "NONE") == 0) {
        InitNone();
        return kOk;
    }
    if (TxtCompareNoCase(text, "ALL,00:00-23:59") == 0 || TxtCompareNoCase(text, "ALL") == 0 ||
        std::strcmp(text, "*") == 0) {
        InitAlways();
        return kOk;
    }
    if (ValIsLetter(text[0])) {
        // The kind is set before parsing, so a failed parse leaves a cleared weekday record.
        InitKind(kWeekdays);
        const char* comma = std::strchr(text, ',');
        if (comma == nullptr) return kBadValue;
        int rc = ParseWeekdays(text, static_cast<uint32_t>(comma - text) + 1);
        if (rc != kOk) return rc;
        return ParseTimes(comma + 1);
    }
    // All-wild dates fail cScheduleDate::IsValid, so these forms are caught here first. They
    // become an always schedule whose default times are then replaced by the parsed ones.
    static constexpr const char* kAlwaysPrefixes[] = {"*/*/*-*/*/*,", "*/*/*,"};
    for (const char* prefix : kAlwaysPrefixes) {
        size_t n = std::strlen(prefix);
        if (std::strncmp(text, prefix, n) == 0) {
            InitAlways();
            return ParseTimes(text + n);
        }
    }
    if (!ValIsDigit(text[0]) && text[0] != '*') return kBadValue;
    InitKind(kDates);
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    uint32_t pos = 0;
    // Any date error, syntax or range, reports out of range.
    if (!fromDate.Parse(text, length, pos)) return kOutOfRange;
    if (pos < length && text[pos] == '-') {
        ++pos;
        if (!toDate.Parse(text, length, pos)) return kOutOfRange;
    } else {
        toDate = fromDate;
    }
    // A comma must follow the dates before the times.
    if (!ReadChar(text, length, pos, ',')) return kOutOfRange;
    return ParseTimes(text + pos);
}
