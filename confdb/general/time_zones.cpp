// Time zones and daylight saving.
#include "confdb/general/time_zones.h"

#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "confdb/general/general_blocks.h"

namespace {

// One zone: key, short and long name, standard offset, daylight-saving shift, and the rule kind
// that tells TzNextChanges how to read the times in toDst and toStd.
struct TzZoneRow {
    uint32_t key;
    const char* name;
    const char* description;
    cTzOffset utcOffset;
    cTzOffset dstShift;
    uint8_t kind;
    cTzRule toDst;
    cTzRule toStd;
};

constexpr cTzOffset kPlus(uint8_t hours) { return {kTzSignEast, hours, 0, 0}; }
constexpr cTzOffset kMinus(uint8_t hours) { return {kTzSignWest, hours, 0, 0}; }
constexpr cTzOffset kNoShift = {0, 0, 0, 0};
constexpr cTzRule kNoRule = {0, 0, 0, 0, 0, 0};
// Last Sunday of March and of October.
constexpr cTzRule kEuDst1 = {6, 5, 3, 1, 0, 0};
// The "1" rules change at 01:00 and the "0" rules at 00:00; weekday 6 is Sunday and week 5 the
// last.
constexpr cTzRule kEuStd1 = {6, 5, 10, 1, 0, 0};
constexpr cTzRule kEuDst0 = {6, 5, 3, 0, 0, 0};
constexpr cTzRule kEuStd0 = {6, 5, 10, 0, 0, 0};
// Second Sunday of March, first Sunday of November.
constexpr cTzRule kUsDst = {6, 2, 3, 2, 0, 0};
constexpr cTzRule kUsStd = {6, 1, 11, 2, 0, 0};

// The end row closes every search and gives the texts of unknown keys.
constexpr TzZoneRow kTzZones[] = {
    {0, "UDF", "User defined", kPlus(0), kPlus(1), kTzNoDst, kNoRule, kNoRule},
    {1, "GMT", "Greenwich Mean Time (London, Belfast, Dublin)", kPlus(0), kPlus(1), kTzUtcRules, kEuDst1, kEuStd1},
    {2, "ICE", "Iceland (Reykjavik)", kPlus(0), kNoShift, kTzNoDst, kNoRule, kNoRule},
    {3, "WET", "Western Europe (Lisbon, Madeira, Canary)", kPlus(0), kPlus(1), kTzUtcRules, kEuDst1, kEuStd1},
    {4, "CET", "Central Europe (Rome, Paris, Berlin, Prague, Brussels)", kPlus(1), kPlus(1), kTzUtcRules, kEuDst1,
     kEuStd1},
    {5, "EET", "Eastern Europe (Sofia, Bucarest, Kiev, Athens, Istanbul)", kPlus(2), kPlus(1), kTzLocalRules, kEuDst0,
     kEuStd0},
    {6, "MSK", "Moscow Time (Moscow, St. Petersburg, Volgograd)", kPlus(4), kNoShift, kTzNoDst, kNoRule, kNoRule},
    {7, "ICT", "Indochina Time (Bangkok, Hanoi, Giacarta)", kPlus(7), kNoShift, kTzNoDst, kNoRule, kNoRule},
    {8, "AST", "US, Atlantic Standard Time", kMinus(4), kPlus(1), kTzUsRules, kUsDst, kUsStd},
    {9, "EST", "US, Eastern Standard Time (New York)", kMinus(5), kPlus(1), kTzUsRules, kUsDst, kUsStd},
    {10, "CST", "US, Central Standard Time (Chicago)", kMinus(6), kPlus(1), kTzUsRules, kUsDst, kUsStd},
    {11, "MST", "US, Mountain Standard Time (Denver)", kMinus(7), kPlus(1), kTzUsRules, kUsDst, kUsStd},
    {12, "PST", "US, Pacific Standard Time (Los Angeles)", kMinus(8), kPlus(1), kTzUsRules, kUsDst, kUsStd},
    {13, "WAT", "West Africa Time (Angola, Congo, Nigeria)", kPlus(1), kNoShift, kTzNoDst, kNoRule, kNoRule},
    {14, "CAT", "Central Africa Time (Burundi, Egypt, Mozambique, Zambia)", kPlus(2), kNoShift, kTzNoDst, kNoRule,
     kNoRule},
    {15, "SAST", "South African Standard Time (South Africa, Swaziland, Lesotho)", kPlus(2), kNoShift, kTzNoDst,
     kNoRule, kNoRule},
    {16, "EAT", "Eastern Africa Time (Ethiopia, Kenya, Tanzania)", kPlus(3), kNoShift, kTzNoDst, kNoRule, kNoRule},
    {kTzUnknownKey, "???", "Unknown", kPlus(0), kNoShift, kTzNoDst, kNoRule, kNoRule},
};
// Keys run 0..16 in row order and the end row follows them, so kTzZones[kTzZoneCount] is the end
// row that ZoneOrEnd returns.
static_assert(std::size(kTzZones) == kTzZoneCount + 1);

constexpr cKeywordRow kTzTimeKinds[] = {
    {0, nullptr, "STD", "Standard Time (STD)"},
    {1, nullptr, "DST", "Daylight Savings Time (DST)"},
};
constexpr uint32_t kTzTimeKindCount = static_cast<uint32_t>(std::size(kTzTimeKinds));

// Non-leap lengths; TzRuleDay adds February's extra day itself.
constexpr uint8_t kCommonMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int kInvalidValue = 14;

// The row of a key, or null; the scan stops at the end row.
const TzZoneRow* FindZone(uint32_t key) {
    // The end row's key stops the scan, so key 255 itself is never found and answers null.
    for (const TzZoneRow& row : kTzZones) {
        if (row.key == kTzUnknownKey) break;
        if (row.key == key) return &row;
    }
    return nullptr;
}

const TzZoneRow& ZoneOrEnd(uint32_t key) {
    const TzZoneRow* row = FindZone(key);
    return row ? *row : kTzZones[kTzZoneCount];
}

// The sign byte read as int8 gives +1 for 1, -1 for 255 and 0 for 0; e.g. kMinus(5) gives -18000
// seconds, and any zero-sign offset gives 0.
int64_t SignedSeconds(const cTzOffset& offset) {
    const int64_t magnitude = offset.hours * 3600 + offset.minutes * 60 + offset.seconds;
    const auto sign = static_cast<int8_t>(offset.sign);
    return sign * magnitude;
}

uint32_t SecondsOf(const cTzChangeDate& date) {
    cDateTime dt{};
    dt.year = date.year;
    dt.month = date.month;
    dt.day = date.day;
    dt.hour = date.hour;
    dt.minute = date.minute;
    dt.second = date.second;
    return CalToSecs1980(&dt);
}

cTzChangeDate DateOfSeconds(uint32_t seconds) {
    cDateTime dt{};
    CalFromSecs1980(seconds, &dt);
    return {static_cast<uint16_t>(dt.year), static_cast<uint8_t>(dt.month), static_cast<uint8_t>(dt.day),
            static_cast<uint8_t>(dt.hour), static_cast<uint8_t>(dt.minute), static_cast<uint8_t>(dt.second)};
}

// Seconds since 1980 of a rule's date and time in a year, moved by a number
// of seconds; a moment before 1980 counts as 0.
uint32_t RuleSeconds(const cTzRule& rule, uint32_t year, int64_t shift) {
    cDateTime dt{};
    dt.year = year;
    dt.month = rule.month;
    // TzRuleDay takes the packed 6-byte record, so the rule is passed by its bytes.
    dt.day = TzRuleDay(reinterpret_cast<const uint8_t*>(&rule), year);
    dt.hour = rule.hour;
    dt.minute = rule.minute;
    dt.second = rule.second;
    // The shift moves the rule's time onto the local clock; e.g. CET's kEuDst1 at 01:00 plus 3600
    // gives 02:00, and kEuStd1 plus offset and shift, 7200, gives 03:00.
    const int64_t seconds = static_cast<int64_t>(CalToSecs1980(&dt)) + shift;
    if (seconds < 0) return 0;
    if (seconds > UINT32_MAX) return UINT32_MAX;
    return static_cast<uint32_t>(seconds);
}

// The rule's next occurrence: this year's, or next year's when this year's
// lies before now.
cTzChangeDate NextRuleChange(const cTzRule& rule, const cDateTime& now, uint32_t nowSeconds, int64_t shift) {
    uint32_t at = RuleSeconds(rule, now.year, shift);
    // A change exactly at now keeps this year's date; only one strictly before now moves to next
    // year.
    if (nowSeconds > at) at = RuleSeconds(rule, now.year + 1, shift);
    return DateOfSeconds(at);
}

// A null output is skipped, so callers can ask for one of two results, as TzNextToStdTime does
// with toDst.
void PutDate(const cTzChangeDate& date, uint8_t* out) {
    if (out) std::memcpy(out, &date, sizeof date);
}

void PutOffset(const cTzOffset& offset, uint8_t* out) {
    if (out) std::memcpy(out, &offset, sizeof offset);
}

cTzChangeDate ReadDate(const uint8_t* bytes) {
    cTzChangeDate date{};
    std::memcpy(&date, bytes, sizeof date);
    return date;
}

uint32_t ChangeSeconds(const uint8_t* bytes) { return SecondsOf(ReadDate(bytes)); }

void ReadNow(cTzSettings* settings, cDateTime* now) {
    TzReadSettings(settings);
    CalLocalNow(now);
}

}  // namespace

// ---- Zone table ----

bool TzIsValidIndex(uint32_t value) { return value < kTzZoneCount; }

uint32_t TzKeyFromName(const char* text) {
    if (!text) return kTzUnknownKey;
    for (const TzZoneRow& row : kTzZones) {
        if (row.key == kTzUnknownKey) break;
        if (TxtEqualNoCase(row.name, text)) return row.key;
    }
    return kTzUnknownKey;
}

const char* TzName(uint32_t key) { return ZoneOrEnd(key).name; }

const char* TzDescription(uint32_t key) { return ZoneOrEnd(key).description; }

// Key 0 answers its table row, a zero offset, not the user-defined one in the settings;
// TzZoneUtcOffsetOf makes that choice. A null offset just validates the key.
int TzGetUtcOffset(uint32_t key, uint8_t* offset) {
    const TzZoneRow* row = FindZone(key);
    if (!row) return kInvalidValue;
    PutOffset(row->utcOffset, offset);
    return 0;
}

int TzGetDstShift(uint32_t key, uint8_t* offset) {
    const TzZoneRow* row = FindZone(key);
    if (!row) return kInvalidValue;
    PutOffset(row->dstShift, offset);
    return 0;
}

int TzGetDstKind(uint32_t key, uint8_t* kind) {
    const TzZoneRow* row = FindZone(key);
    if (!row) return kInvalidValue;
    if (kind) *kind = row->kind;
    return 0;
}

int TzGetDstStartRule(uint32_t key, uint8_t* rule) {
    const TzZoneRow* row = FindZone(key);
    if (!row) return kInvalidValue;
    // For a zone without daylight saving the caller's rule is left as it was, yet the answer is
    // still 0.
    if (rule && row->kind != kTzNoDst) std::memcpy(rule, &row->toDst, sizeof row->toDst);
    return 0;
}

int TzGetDstEndRule(uint32_t key, uint8_t* rule) {
    const TzZoneRow* row = FindZone(key);
    if (!row) return kInvalidValue;
    if (rule && row->kind != kTzNoDst) std::memcpy(rule, &row->toStd, sizeof row->toStd);
    return 0;
}

const char* TzTimeKindShortName(int32_t kind) { return KwShortName(kind, kTzTimeKinds, kTzTimeKindCount); }

const char* TzTimeKindLongName(int32_t kind) { return KwLongName(kind, kTzTimeKinds, kTzTimeKindCount); }

// No match gives 255, the same value as kTzUnknownKey, not a kind.
uint8_t TzParseTimeKind(const char* text) {
    const cKeywordRow* row = KwRowByName(text, kTzTimeKinds, kTzTimeKindCount);
    return row ? static_cast<uint8_t>(row->key) : static_cast<uint8_t>(kTzUnknownKey);
}

// ---- Steps ----

void TzReadSettings(cTzSettings* settings) {
    if (!settings) return;
    *settings = cTzSettings{};
    CCxGenRecord record;
    if (SysGetRecord(kSysGeneralBlock, &record, sizeof record) != CFG_SUCCESS) return;
    settings->key = record.timeZone;
    settings->utcOffset = record.tzOffset;
    settings->toStd = record.toStdTime;
    settings->toDst = record.toDstTime;
    settings->dstShift = record.dstOffset;
}

uint32_t TzRuleDay(const uint8_t* rule, uint32_t year) {
    if (!rule) return 0;
    cTzRule r{};
    std::memcpy(&r, rule, sizeof r);
    // Without a month in 1..12 the day is 0; e.g. kNoRule gives 0.
    if (r.month < 1 || r.month > 12) return 0;
    uint32_t monthDays = kCommonMonthDays[r.month - 1];
    // Every year divisible by 4 counts as leap here.
    if (r.month == 2 && year % 4 == 0) ++monthDays;
    const uint32_t firstWeekday = CalWeekday(year, r.month, 1);
    // First day of the month that falls on the rule's weekday; the rule and CalWeekday must number
    // weekdays from the same day. E.g. a month starting on weekday 2 with rule weekday 6 gives 1 +
    // (6 + 7 - 2) % 7 = 5.
    uint32_t day = 1 + (r.weekday + 7 - firstWeekday) % 7;
    // Weeks 1..4 step from that day; week 2 in the example gives 12.
    if (r.week >= 1 && r.week <= 4) return day + 7 * (r.week - 1);
    // Any other week means the last: a fifth occurrence when it fits, else the fourth; March with
    // day 5 gives 33 > 31, so 26.
    return day + 28 <= monthDays ? day + 28 : day + 21;
}

void TzNextChanges(uint32_t key, const cDateTime& now, uint8_t* toStd, uint8_t* toDst) {
    cTzChangeDate nextStd{};
    cTzChangeDate nextDst{};
    const TzZoneRow* row = FindZone(key);
    if (row) {
        const uint32_t nowSeconds = CalToSecs1980(&now);
        const int64_t offset = SignedSeconds(row->utcOffset);
        const int64_t shift = SignedSeconds(row->dstShift);
        // The kind decides the shift: UTC rules add the offset, and for the change back the offset
        // and shift; standard-time rules add the shift only to the change back; local and US rules
        // are already on the local clock.
        switch (row->kind) {
        case kTzUtcRules:
            nextDst = NextRuleChange(row->toDst, now, nowSeconds, offset);
            nextStd = NextRuleChange(row->toStd, now, nowSeconds, offset + shift);
            break;
        case kTzStdRules:
            nextDst = NextRuleChange(row->toDst, now, nowSeconds, 0);
            nextStd = NextRuleChange(row->toStd, now, nowSeconds, shift);
            break;
        case kTzLocalRules:
        case kTzUsRules:
            nextDst = NextRuleChange(row->toDst, now, nowSeconds, 0);
            nextStd = NextRuleChange(row->toStd, now, nowSeconds, 0);
            break;
        default:
            break;
        }
    }
    PutDate(nextStd, toStd);
    PutDate(nextDst, toDst);
}

namespace {

// Only month, day and time are taken from the setting; the stored year is replaced by now's year,
// or the next when that moment has passed, so a 25 March date checked on 1 April gets next year.
cTzChangeDate NextManualChange(cTzChangeDate date, const cDateTime& now, uint32_t nowSeconds) {
    // An unset date stays as it is, with zero month or day, so callers can still tell it is unset.
    if (!date.IsSet()) return date;
    date.year = static_cast<uint16_t>(now.year);
    if (nowSeconds > SecondsOf(date)) date.year = static_cast<uint16_t>(now.year + 1);
    return date;
}

}  // namespace

void TzFillManualYears(const cTzSettings& settings, const cDateTime& now, uint8_t* toStd, uint8_t* toDst) {
    const uint32_t nowSeconds = CalToSecs1980(&now);
    PutDate(NextManualChange(settings.toStd, now, nowSeconds), toStd);
    PutDate(NextManualChange(settings.toDst, now, nowSeconds), toDst);
}

// Manual daylight saving needs both dates set; one alone counts as none.
bool TzHasManualDst(const cTzSettings& settings) { return settings.toStd.IsSet() && settings.toDst.IsSet(); }

void TzNextChangesAt(const cTzSettings& settings, const cDateTime& now, uint8_t* toStd, uint8_t* toDst) {
    // Key 0 is the user-defined zone, so its dates come from the settings rather than the table.
    if (settings.key == 0)
        TzFillManualYears(settings, now, toStd, toDst);
    else
        TzNextChanges(settings.key, now, toStd, toDst);
}

bool TzIsDstAt(const cTzSettings& settings, const cDateTime& now) {
    // Stops the user-defined zone without both dates here, so unset dates are never compared.
    if (settings.key == 0 && !TzHasManualDst(settings)) return false;
    uint8_t nextStd[sizeof(cTzChangeDate)];
    uint8_t nextDst[sizeof(cTzChangeDate)];
    TzNextChangesAt(settings, now, nextStd, nextDst);
    const uint32_t stdSeconds = ChangeSeconds(nextStd);
    const uint32_t dstSeconds = ChangeSeconds(nextDst);
    const uint32_t nowSeconds = CalToSecs1980(&now);
    // Whichever change comes first tells the current state: a coming switch to daylight saving
    // means standard time now, unless it is exactly now; a coming switch back means daylight
    // saving until it.
    if (dstSeconds < stdSeconds) return nowSeconds >= dstSeconds;
    return nowSeconds < stdSeconds;
}

// Key 0 takes the settings' offset; a table key takes its row; an unknown key gets an all-zero
// offset.
void TzZoneUtcOffsetOf(const cTzSettings& settings, uint8_t* offset) {
    if (settings.key == 0)
        PutOffset(settings.utcOffset, offset);
    else if (TzGetUtcOffset(settings.key, offset) != 0)
        PutOffset(cTzOffset{}, offset);
}

void TzZoneDstShiftOf(const cTzSettings& settings, uint8_t* offset) {
    if (settings.key == 0)
        PutOffset(settings.dstShift, offset);
    else if (TzGetDstShift(settings.key, offset) != 0)
        PutOffset(cTzOffset{}, offset);
}

void TzOffsetAt(const cTzSettings& settings, const cDateTime& now, uint8_t* offset) {
    cTzOffset base{};
    TzZoneUtcOffsetOf(settings, reinterpret_cast<uint8_t*>(&base));
    if (!TzIsDstAt(settings, now)) {
        PutOffset(base, offset);
        return;
    }
    cTzOffset shift{};
    TzZoneDstShiftOf(settings, reinterpret_cast<uint8_t*>(&shift));
    // Works in minutes; the seconds of both offsets are dropped.
    const int32_t b = base.hours * 60 + base.minutes;
    // Only the shift's hours and minutes are used; its sign is not read, so the shift always moves
    // the clock forward.
    const int32_t s = shift.hours * 60 + shift.minutes;
    cTzOffset result{base.sign, 0, 0, 0};
    // East of UTC the shift adds to the magnitude; e.g. CET 1:00 plus 1:00 gives 2:00 east.
    int32_t minutes = b + s;
    if (base.sign == kTzSignWest) {
        // West of UTC it subtracts: EST 5:00 west with a 1:00 shift gives 300 - 60 = 240 minutes,
        // so 4:00 west.
        minutes = b - s;
        // A western offset smaller than the shift moves east of UTC.
        if (minutes < 0) {
            minutes = -minutes;
            result.sign = kTzSignEast;
        }
    }
    result.hours = static_cast<uint8_t>(minutes / 60);
    result.minutes = static_cast<uint8_t>(minutes % 60);
    PutOffset(result, offset);
}

// ---- The configured zone, now ----

uint16_t TzGetZoneKey() {
    // Each call reads the general block afresh; nothing is cached between the calls below.
    cTzSettings settings;
    TzReadSettings(&settings);
    return settings.key;
}

void TzGetZoneUtcOffset(uint8_t* offset) {
    cTzSettings settings;
    TzReadSettings(&settings);
    TzZoneUtcOffsetOf(settings, offset);
}

void TzGetZoneDstShift(uint8_t* offset) {
    cTzSettings settings;
    TzReadSettings(&settings);
    TzZoneDstShiftOf(settings, offset);
}

// Uses the local time as now, so the date returned is the next change after the current moment;
// the daylight-saving output is not asked for.
void TzNextToStdTime(uint8_t* date) {
    cTzSettings settings;
    cDateTime now;
    ReadNow(&settings, &now);
    TzNextChangesAt(settings, now, date, nullptr);
}

void TzNextToDstTime(uint8_t* date) {
    cTzSettings settings;
    cDateTime now;
    ReadNow(&settings, &now);
    TzNextChangesAt(settings, now, nullptr, date);
}

bool TzIsDstNow() {
    cTzSettings settings;
    cDateTime now;
    ReadNow(&settings, &now);
    return TzIsDstAt(settings, now);
}

void TzCurrentOffset(uint8_t* offset) {
    cTzSettings settings;
    cDateTime now;
    ReadNow(&settings, &now);
    TzOffsetAt(settings, now, offset);
}
