// The traffic analyzer's trap tables 4173 (IP) and 4184 (CTI): entry checks,
// the sorted and compact storage, the load forms and the keyword tables.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_alarm.h"
#include "confdb/tables/tab_conf_class.h"
#include "diag/trfa_service.h"

namespace {

// Keeps the traffic analyzer's two trap tables, IP and CTI, as a compact prefix of rows in use.
// The first KeptCount rows are sorted by key, so a trap's position is its identifier. Add checks
// an entry, binary-searches its place, writes it into the first free row and moves that row into
// place. DeleteAt resets a row and moves it past the end of the kept part. The hooks registered by
// TrfaRegisterTableHooks route field checks, defaults, loads and CTI renames through this code;
// loads copy rows in and then stable-sort them so the prefix rule holds again. kIpType is the only
// resource type an IP trap may name.
constexpr uint16_t kIpType = 721;

#define KW(key, shortName, longName) cKeywordRow{(key), nullptr, (shortName), (longName)}

// Codes 1..3 are the throughput variables, as IpIntGoesWithVar and TrfaTrapIpIsThroughput test.
constexpr cKeywordRow kIpVarRows[] = {KW(1, "THR-IN", nullptr),  KW(2, "THR-OUT", nullptr), KW(3, "THR-TOT", nullptr),
                                      KW(4, "CHR-IN", nullptr),  KW(5, "CHR-OUT", nullptr), KW(6, "CHR-TOT", nullptr)};
// No row has code 4. An entry with interval 4 passes TrfaIpIntIsValid, but IpIntGoesWithVar
// refuses it with every variable.
constexpr cKeywordRow kIpIntRows[] = {KW(1, "Day", "Daily"),     KW(2, "Week", "Weekly"),  KW(3, "Month", "Monthly"),
                                      KW(5, "5Min", "5 Min."),   KW(6, "30Min", "30 Min."), KW(7, "2Hr", "2 Hours")};
constexpr cKeywordRow kCallsRows[] = {KW(1, "Service", "Service"), KW(2, "Number", "Numbers set"),
                                      KW(3, "User-In", "User (Incoming)"), KW(4, "User-Out", "User (Outgoing)")};
constexpr cKeywordRow kCtiIntRows[] = {KW(1, "Now", "Now"), KW(2, "5Min", "5 Min."), KW(3, "30Min", "30 Min."),
                                       KW(4, "2Hr", "2 Hours"), KW(5, "1Day", "1 Day")};
constexpr cKeywordRow kCtiVarRows[] = {
    KW(1, "Waiting", "Waiting"),   KW(2, "Answered", "Answered"), KW(3, "Abandoned", "Abandoned"),
    KW(4, "Busy", "Busy"),         KW(5, "Failed", "Failed"),     KW(6, "Forwarded", "Forwarded"),
    KW(7, "Seized", "Seized"),     KW(8, "TimePending", "LongestPendingCall"),
    KW(9, "TimeToAnswer", "WaitTimeBeforeAnswer"), KW(10, "TimeToAbandon", "WaitTimeBeforeAbandon"),
    KW(11, "Duration", "Duration")};

#undef KW

// Each weekday is a single bit, so a weekly START-DAY must be a power of two between 1 and 64.
constexpr cCodeTableRow kWeekdayRows[] = {{1, "MO", nullptr},  {2, "TU", nullptr},  {4, "WE", nullptr},
                                          {8, "TH", nullptr},  {16, "FR", nullptr}, {32, "SA", nullptr},
                                          {64, "SU", nullptr}};

// CTI variables allowed per interval kind and calls category, as bit masks
// of the variable codes.
constexpr uint32_t Bits(std::initializer_list<int> vars) {
    // Bit v marks variable code v; bit 0 is never set because codes start at 1. For example,
    // Bits({1, 2, 3, 8}) = 2+4+8+256 = 270.
    uint32_t m = 0;
    for (int v : vars) m |= 1u << v;
    return m;
}
constexpr uint32_t kNowAllowed = Bits({1, 2, 3, 8});
// Indexed by calls code 1..4. Index 0 is a placeholder, so the callers must range-check calls
// first.
constexpr uint32_t kPeriodAllowed[5] = {
    0,
    Bits({2, 3, 9, 10, 11}),                   // Service
    Bits({2, 3, 4, 5, 9, 10, 11}),             // Number
    Bits({2, 3, 4, 5, 6, 7, 9, 10, 11}),       // User-In
    Bits({2, 5, 9, 11}),                       // User-Out
};

// Takes the row count from the array type. The parsed key is written only on success, and value
// may be null when only a check is needed.
template <size_t N>
int ParseKw(const char* text, uint16_t* value, const cKeywordRow (&rows)[N]) {
    int32_t key = 0;
    const int r = KwParse(text, &key, rows, N);
    if (r != 0) return r;
    if (value) *value = static_cast<uint16_t>(key);
    return 0;
}

// Throughput variables (1..3) pair only with intervals 5..7, and the other variables pair only
// with 1..3. For example, variable 2 with interval 5 is accepted, but with interval 1 it is
// refused.
bool IpIntGoesWithVar(uint32_t var, uint32_t interval) {
    const bool throughput = var >= 1 && var <= 3;
    return throughput ? (interval >= 5 && interval <= 7) : (interval >= 1 && interval <= 3);
}

bool CtiNowRefused(uint32_t calls, uint32_t interval) {
    return interval == kTrfaCtiIntNow && (calls == kTrfaCallsUserIn || calls == kTrfaCallsUserOut);
}

// Out-of-range calls or variables return false before kPeriodAllowed is indexed. With interval
// Now, only Service and Number use kNowAllowed; the User categories get an empty mask. For
// example, User-Out (4) with Forwarded (6): the mask has bits 2, 5, 9 and 11, so the answer is
// false.
bool CtiVarAllowed(uint32_t calls, uint32_t interval, uint32_t var) {
    if (calls < 1 || calls > 4 || var < 1 || var > 11) return false;
    const uint32_t mask = interval == kTrfaCtiIntNow ? (calls <= 2 ? kNowAllowed : 0) : kPeriodAllowed[calls];
    return (mask >> var) & 1u;
}

// A CTI name: empty, or printable without blanks and not "*" or "#".
CfgError CheckCtiName(const char* name, size_t size) {
    // The name is bounded by the field size, so an unterminated field cannot be overrun. Codes
    // 33..126 are printable ASCII without space. "*" and "#" are refused only on their own, so
    // "**" passes.
    const size_t n = strnlen(name, size);
    if (n == 0) return CFG_SUCCESS;
    if ((n == 1 && (name[0] == '*' || name[0] == '#'))) return CFG_OUT_OF_RANGE;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 33 || c > 126) return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

CfgError CheckIpRes(const cResourceRef& res) {
    // A resource of none, all, or all numbers is refused as a value before its type or number is
    // looked at.
    if (res.IsNone() || res.IsAll() || res.number == cResourceRef::kAllNumbers) return CFG_INVALID_VALUE;
    if (res.type != kIpType) return CFG_INVALID_RESOURCE_TYPE;
    if (!ResIsValidNumber(res.type, res.number)) return CFG_INVALID_RESOURCE_INDEX;
    return CFG_SUCCESS;
}

// The checks run in order, and the first failure writes the id of the refused field into *field
// when field is given. A variable and interval that do not pair are reported against the interval
// (5). START-DAY and START-TIME are not checked here.
CfgError CheckIpEntry(const cTrfaIpTrap& t, uint16_t* field) {
    auto fail = [field](uint16_t id, CfgError code) {
        if (field) *field = id;
        return code;
    };
    if (t.active > 1) return fail(2, CFG_INVALID_VALUE);
    if (const CfgError r = CheckIpRes(t.res); r != CFG_SUCCESS) return fail(3, r);
    if (!TrfaIpVarIsValid(t.variable)) return fail(4, CFG_INVALID_VALUE);
    if (!TrfaIpIntIsValid(t.interval)) return fail(5, CFG_INVALID_VALUE);
    if (!IpIntGoesWithVar(t.variable, t.interval)) return fail(5, static_cast<CfgError>(336));
    return CFG_SUCCESS;
}

// The name (field 4) is checked last, so a bad category, interval or variable is reported first.
CfgError CheckCtiEntry(const cTrfaCtiTrap& t, uint16_t* field) {
    auto fail = [field](uint16_t id, CfgError code) {
        if (field) *field = id;
        return code;
    };
    if (t.active > 1) return fail(2, CFG_INVALID_VALUE);
    if (!TrfaCallsIsValid(t.calls)) return fail(3, CFG_OUT_OF_RANGE);
    if (!TrfaCtiIntIsValid(t.interval)) return fail(5, CFG_OUT_OF_RANGE);
    if (CtiNowRefused(t.calls, t.interval)) return fail(5, static_cast<CfgError>(337));
    if (!TrfaCtiVarIsValid(t.variable)) return fail(6, CFG_OUT_OF_RANGE);
    if (!CtiVarAllowed(t.calls, t.interval, t.variable)) return fail(6, static_cast<CfgError>(338));
    if (const CfgError r = CheckCtiName(t.name, sizeof t.name); r != CFG_SUCCESS) return fail(4, r);
    return CFG_SUCCESS;
}

// A value of up to 4 bytes as an unsigned number.
uint32_t ValueOf(const void* data, uint32_t length) {
    // Copies at most 4 bytes into a zeroed value, so bytes past length stay zero and length 0
    // gives 0.
    uint32_t v = 0;
    std::memcpy(&v, data, length < sizeof v ? length : sizeof v);
    return v;
}

// Null when the table is absent or is not a CTabConfClass.
CTabConfClass* TableOf(uint32_t id) { return dynamic_cast<CTabConfClass*>(TabGet(id)); }

template <typename Row>
const Row& RowAt(CTabConfClass& table, uint32_t position) {
    return *reinterpret_cast<const Row*>(table.GetRow(position));
}

// These overloads let the templates below choose the IP or CTI behaviour from the row type.
int Compare(const cTrfaIpTrap& a, const cTrfaIpTrap& b) { return TrfaTrapIpCompare(a, b); }
int Compare(const cTrfaCtiTrap& a, const cTrfaCtiTrap& b) { return TrfaTrapCtiCompare(a, b); }
CfgError CheckEntry(const cTrfaIpTrap& t, uint16_t* field) { return CheckIpEntry(t, field); }
CfgError CheckEntry(const cTrfaCtiTrap& t, uint16_t* field) { return CheckCtiEntry(t, field); }
void ResetRow(cTrfaIpTrap& t) { TrfaTrapIpInit(t); }
void ResetRow(cTrfaCtiTrap& t) { TrfaTrapCtiClear(t); }

// First position 0..count-1 whose key is not smaller than the record's.
template <typename Row>
uint32_t LowerBound(CTabConfClass& table, uint32_t count, const Row& key) {
    uint32_t low = 0, high = count;
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        const Row* row = reinterpret_cast<const Row*>(table.GetRow(mid));
        if (row && Compare(*row, key) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Writes the position only when an entry with an equal key exists. Otherwise it returns 59,
// including when the table is empty.
template <typename Row>
int Lookup(uint32_t tableId, const Row& key, uint32_t* position) {
    CTabConfClass* table = TableOf(tableId);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const uint32_t count = table->KeptCount();
    const uint32_t at = LowerBound(*table, count, key);
    const Row* row = at < count ? reinterpret_cast<const Row*>(table->GetRow(at)) : nullptr;
    if (!row || Compare(*row, key) != 0) return 59;
    if (position) *position = at;
    return CFG_SUCCESS;
}

// The order is: table present, room left, entry checks, then duplicate key. A duplicate returns 60
// with the existing position. The entry is written to row count (the first free row), its first
// byte is set to 1 to mark it in use, and the row is moved to its sorted place. For example, with
// [A, C, E] and adding D: D is written to row 3 and moved to 2, giving [A, C, D, E]. Every later
// entry's position, and so its identifier, goes up by one.
template <typename Row>
int Add(uint32_t tableId, const Row& entry, uint32_t* position, uint16_t* field) {
    CTabConfClass* table = TableOf(tableId);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    const uint32_t count = table->KeptCount();
    if (count >= table->GetCapacity()) return CFG_TABLE_FULL;
    if (const CfgError r = CheckEntry(entry, field); r != CFG_SUCCESS) return r;
    uint32_t existing = 0;
    if (Lookup(tableId, entry, &existing) == CFG_SUCCESS) {
        if (position) *position = existing;
        return 60;
    }
    uint8_t* free = table->GetRow(count);
    if (!free) return CFG_INVALID_INDEX;
    const uint32_t at = LowerBound(*table, count, entry);
    std::memcpy(free, &entry, sizeof entry);
    free[0] = 1;
    table->MoveRowPointer(count, at);
    table->SetKeptCount(count + 1);
    table->OnTableChanged();
    if (position) *position = at;
    return CFG_SUCCESS;
}

// requireUsed is true for deletes by position, which then return 59 for a position outside the
// kept part or a row not in use. Deletes by key pass false, because Lookup has already found the
// row. The reset row is moved to index count-1 and the count is lowered, so the rows after it
// shift down by one and the kept part stays compact and sorted.
template <typename Row>
int DeleteAt(uint32_t tableId, uint32_t position, bool requireUsed) {
    CTabConfClass* table = TableOf(tableId);
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (position >= table->GetCapacity()) return CFG_INVALID_INDEX;
    const uint32_t count = table->KeptCount();
    if (requireUsed && (position >= count || !table->IsRowUsed(position))) return 59;
    if (count == 0) return CFG_TABLE_EMPTY;
    if (position >= count) return 59;
    Row* row = reinterpret_cast<Row*>(table->GetRow(position));
    if (row) ResetRow(*row);
    table->MoveRowPointer(position, count - 1);
    table->SetKeptCount(count - 1);
    table->OnTableChanged();
    return CFG_SUCCESS;
}

// ------------------------------------------------------------ class hooks

CfgError IpDefaults(CTabConfClass& table, uint32_t row) {
    // Used for both the row-defaults hook and the delete hook.
    if (auto* t = reinterpret_cast<cTrfaIpTrap*>(table.GetRow(row))) TrfaTrapIpInit(*t);
    return CFG_SUCCESS;
}

CfgError CtiDefaults(CTabConfClass& table, uint32_t row) {
    if (auto* t = reinterpret_cast<cTrfaCtiTrap*>(table.GetRow(row))) TrfaTrapCtiClear(*t);
    return CFG_SUCCESS;
}

// Old files hold a Week START-DAY as a weekday index (1 MO .. 7 SU) and may
// leave START-DAY and START-TIME unset.
void NormaliseIpRow(cTrfaIpTrap& t) {
    // An unset day or time is filled in first, for any interval. A Week START-DAY that is already
    // a weekday bit is kept. Indexes 3, 5, 6 and 7 become the WE, FR, SA and SU bits. Any other
    // value resets the trap to MO at 00:00.
    if (t.startDay == 0) t.startDay = 1;
    if (!t.startTime.IsSet()) t.startTime.Set(0, 0);
    if (t.interval != kTrfaIpIntWeek || TrfaIsWeekdayBit(t.startDay)) return;
    switch (t.startDay) {
    case 3: t.startDay = 4; break;
    case 5: t.startDay = 16; break;
    case 6: t.startDay = 32; break;
    case 7: t.startDay = 64; break;
    default:
        t.startDay = 1;
        t.startTime.Set(0, 0);
        break;
    }
}

template <typename Row>
bool RowBefore(const uint8_t* a, const uint8_t* b) {
    // Rows in use first, then by key; a sort that keeps equal rows in order.
    if (a[0] != 1 || b[0] != 1) return a[0] == 1 && b[0] != 1;
    return Compare(*reinterpret_cast<const Row*>(a), *reinterpret_cast<const Row*>(b)) < 0;
}

template <typename Row>
void CopyLoadedRow(CTabConfClass& table, uint32_t row, const uint8_t* data, uint32_t recordSize) {
    // The row is reset before the copy, so a record shorter than the row leaves defaults in the
    // tail, and a longer record is cut to the row size. Each row in use adds one to KeptCount,
    // which a load starting at position 0 has set back to zero.
    uint8_t* record = table.GetRow(row);
    if (!record) return;
    ResetRow(*reinterpret_cast<Row*>(record));
    std::memcpy(record, data, recordSize < sizeof(Row) ? recordSize : sizeof(Row));
    if constexpr (std::is_same_v<Row, cTrfaIpTrap>) NormaliseIpRow(*reinterpret_cast<Row*>(record));
    if (record[0] == 1) table.SetKeptCount(table.KeptCount() + 1);
}

template <typename Row>
void FinishLoad(CTabConfClass& table) {
    // Sorts the whole capacity, so the used rows become the kept prefix in key order.
    table.StableSortRows(0, table.GetCapacity(), RowBefore<Row>);
}

template <typename Row>
CfgError LoadRows(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                  uint32_t* length) {
    // A chunked load: *position is the row where this chunk starts. Only whole records are taken,
    // and *length is set to the bytes used; for example, records of 40 bytes with length 130 take
    // 3 rows and give *length 120. The end is checked in 64 bits. The sort runs only when a chunk
    // reaches the last row; *position then goes back to 0, and otherwise it returns the next row.
    if (!position || !data || !length) return CFG_INVALID_POINTER;
    if (recordSize == 0 || *length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = *length / recordSize;
    if (uint64_t(*position) + count > table.GetCapacity()) return CFG_INVALID_LENGTH;
    if (*position == 0) table.SetKeptCount(0);
    for (uint32_t i = 0; i < count; ++i)
        CopyLoadedRow<Row>(table, *position + i, data + size_t(i) * recordSize, recordSize);
    const uint32_t next = *position + count;
    *length = count * recordSize;
    if (next < table.GetCapacity()) {
        *position = next;
    } else {
        *position = 0;
        FinishLoad<Row>(table);
    }
    return CFG_SUCCESS;
}

template <typename Row>
CfgError LoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    // Loads the whole table from one buffer into rows 0..count-1 and then sorts.
    if (!data) return CFG_INVALID_POINTER;
    if (recordSize == 0 || length < recordSize) return CFG_INVALID_LENGTH;
    const uint32_t count = length / recordSize;
    if (count > table.GetCapacity()) return CFG_INVALID_LENGTH;
    table.SetKeptCount(0);
    for (uint32_t row = 0; row < count; ++row)
        CopyLoadedRow<Row>(table, row, data + size_t(row) * recordSize, recordSize);
    FinishLoad<Row>(table);
    return CFG_SUCCESS;
}

// Checks one field before it is stored, using at most 4 bytes of the value. Ids 1 and 2 take 0 or
// 1. Setting the interval to its current value is accepted unchanged. A different interval must
// pair with the variable, and the row's START-DAY and START-TIME are reset to 1 and 00:00 here,
// before the new value is stored.
CfgError IpCheck(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const auto* t = reinterpret_cast<const cTrfaIpTrap*>(table.GetRow(row));
    if (!t || !data || !length) return CFG_INVALID_POINTER;
    const uint32_t v = ValueOf(data, *length);
    switch (paramId) {
    case 1:
    case 2: return v > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 3: {
        if (*length < sizeof(cResourceRef)) return CFG_INVALID_LENGTH;
        cResourceRef res{};
        std::memcpy(&res, data, sizeof res);
        return CheckIpRes(res);
    }
    case 4: return TrfaIpVarIsValid(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 5: {
        if (!TrfaIpIntIsValid(v)) return CFG_INVALID_VALUE;
        if (v == t->interval) return CFG_SUCCESS;
        if (!IpIntGoesWithVar(t->variable, v)) return static_cast<CfgError>(336);
        auto* w = reinterpret_cast<cTrfaIpTrap*>(table.GetRow(row));
        w->startDay = 1;
        w->startTime.Set(0, 0);
        return CFG_SUCCESS;
    }
    // START-DAY is a weekday bit for Week, a day 1..31 for Month, and is refused with its own code
    // for any other interval.
    case 7:
        if (t->interval == kTrfaIpIntWeek) return TrfaIsWeekdayBit(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
        if (t->interval == kTrfaIpIntMonth) return TrfaIsMonthDay(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
        return static_cast<CfgError>(409);
    // START-TIME is allowed only for Day, Week and Month. The set flag must be 0 or 1, with hour
    // 0..23 and minute 0..59.
    case 8: {
        if (t->interval != kTrfaIpIntDay && t->interval != kTrfaIpIntWeek && t->interval != kTrfaIpIntMonth)
            return static_cast<CfgError>(410);
        if (*length < sizeof(cTimeOfDayOpt)) return CFG_INVALID_LENGTH;
        cTimeOfDayOpt time{};
        std::memcpy(&time, data, sizeof time);
        return time.set <= 1 && time.hour <= 23 && time.minute <= 59 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    default: return CFG_SUCCESS;
    }
}

// The interval is checked against the row's current category, and the variable against its current
// category and interval. The name check is bounded by the supplied length.
CfgError CtiCheck(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const auto* t = reinterpret_cast<const cTrfaCtiTrap*>(table.GetRow(row));
    if (!t || !data || !length) return CFG_INVALID_POINTER;
    const uint32_t v = ValueOf(data, *length);
    switch (paramId) {
    case 1:
    case 2: return v > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 3: return TrfaCallsIsValid(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return CheckCtiName(static_cast<const char*>(data), *length);
    case 5:
        if (!TrfaCtiIntIsValid(v)) return CFG_OUT_OF_RANGE;
        return CtiNowRefused(t->calls, v) ? static_cast<CfgError>(337) : CFG_SUCCESS;
    case 6:
        if (!TrfaCtiVarIsValid(v)) return CFG_OUT_OF_RANGE;
        return CtiVarAllowed(t->calls, t->interval, v) ? CFG_SUCCESS : static_cast<CfgError>(338);
    default: return CFG_SUCCESS;
    }
}

// A CTI entry of the sorted part whose NAME changes moves to its new key's
// place; a name that gives the key of another entry is refused with 60.
CfgError CtiSetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    // Only a NAME change to a row in the kept part is handled here; everything else goes to the
    // base setter. The length is checked against the field before the copy. The renamed copy is
    // zero-filled and forcibly terminated. If it is byte-for-byte unchanged, nothing moves. A key
    // equal to another kept entry (name case ignored) is refused with 60.
    const uint32_t count = table.KeptCount();
    if (paramId != 4 || row >= count || !data || !length) return table.CTabConfBlock::SetParam(row, paramId, data, length);
    const CConfParamDesc* desc = table.FindParam(paramId);
    if (!desc) return CFG_INVALID_PARAM_ID;
    if (*length > desc->length) return CFG_INVALID_LENGTH;
    const CfgError checked = table.ValidateParam(row, paramId, data, length);
    if (checked != CFG_SUCCESS) return checked;
    auto* entry = reinterpret_cast<cTrfaCtiTrap*>(table.GetRow(row));
    cTrfaCtiTrap renamed = *entry;
    std::memset(renamed.name, 0, sizeof renamed.name);
    std::memcpy(renamed.name, data, *length);
    renamed.name[sizeof renamed.name - 1] = 0;
    if (std::memcmp(&renamed, entry, sizeof renamed) == 0) return CFG_SUCCESS;
    for (uint32_t i = 0; i < count; ++i) {
        if (i != row && TrfaTrapCtiCompare(RowAt<cTrfaCtiTrap>(table, i), renamed) == 0) return 60;
    }
    // Out of the sorted part, renamed, and back at its place.
    table.MoveRowPointer(row, count - 1);
    *entry = renamed;
    // LowerBound searches only the other count-1 rows. For example, with [a, c, e] and row 0
    // renamed d: the row is moved to 2, giving [c, e, d]; the search gives 1; the move gives [c,
    // d, e]. The renamed entry's position changes with it.
    const uint32_t at = LowerBound(table, count - 1, renamed);
    table.MoveRowPointer(count - 1, at);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

// The IP table uses the base setter; only CTI has a setParam hook.
const CTabClassHooks kIpHooks = [] {
    CTabClassHooks h{};
    h.validateParam = IpCheck;
    h.setRowDefaults = IpDefaults;
    h.deleteRow = IpDefaults;
    h.loadRows = LoadRows<cTrfaIpTrap>;
    h.loadAllRows = LoadAllRows<cTrfaIpTrap>;
    return h;
}();

const CTabClassHooks kCtiHooks = [] {
    CTabClassHooks h{};
    h.validateParam = CtiCheck;
    h.setRowDefaults = CtiDefaults;
    h.deleteRow = CtiDefaults;
    h.loadRows = LoadRows<cTrfaCtiTrap>;
    h.loadAllRows = LoadAllRows<cTrfaCtiTrap>;
    h.setParam = CtiSetParam;
    return h;
}();

}  // namespace

// Registers the hooks against the two table ids, so the table manager calls them for those tables.
void TrfaRegisterTableHooks() {
    TabRegisterClassHooks(kTrfaIpTrapTable, &kIpHooks);
    TabRegisterClassHooks(kTrfaCtiTrapTable, &kCtiHooks);
}

void TrfaTrapIpInit(cTrfaIpTrap& trap) {
    // The record is zeroed first, and then the resource reference is cleared through its own
    // Clear. START-DAY 1 and START-TIME 00:00 match what NormaliseIpRow gives unset loaded rows.
    std::memset(&trap, 0, sizeof trap);
    trap.res.Clear();
    trap.startDay = 1;
    trap.startTime.Set(0, 0);
}

void TrfaTrapCtiClear(cTrfaCtiTrap& trap) { std::memset(&trap, 0, sizeof trap); }

int TrfaTrapIpCompare(const cTrfaIpTrap& a, const cTrfaIpTrap& b) {
    // Keys are compared field by field: resource type, resource number, variable, interval. Two
    // traps that differ only in START-DAY or START-TIME have equal keys, so Add refuses the second
    // with 60.
    const uint16_t ka[] = {a.res.type, a.res.number, a.variable, a.interval};
    const uint16_t kb[] = {b.res.type, b.res.number, b.variable, b.interval};
    for (size_t i = 0; i < std::size(ka); ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    return 0;
}

int TrfaTrapCtiCompare(const cTrfaCtiTrap& a, const cTrfaCtiTrap& b) {
    if (a.calls != b.calls) return a.calls < b.calls ? -1 : 1;
    // Names are compared with case ignored and bounded to one byte less than the field, so "Sales"
    // and "SALES" give equal keys if everything else matches.
    char na[sizeof a.name] = {}, nb[sizeof b.name] = {};
    std::memcpy(na, a.name, strnlen(a.name, sizeof a.name - 1));
    std::memcpy(nb, b.name, strnlen(b.name, sizeof b.name - 1));
    if (const int c = TxtCompareNoCase(na, nb); c != 0) return c < 0 ? -1 : 1;
    if (a.interval != b.interval) return a.interval < b.interval ? -1 : 1;
    if (a.variable != b.variable) return a.variable < b.variable ? -1 : 1;
    return 0;
}

bool TrfaTrapIpIsThroughput(const cTrfaIpTrap& trap) { return trap.variable >= 1 && trap.variable <= 3; }
// Variables 8..11 run from TimePending to Duration.
bool TrfaTrapCtiIsTimeVar(const cTrfaCtiTrap& trap) { return trap.variable >= 8 && trap.variable <= 11; }

int TrfaTrapIpAdd(const cTrfaIpTrap& trap, uint32_t* position, uint16_t* field) {
    return Add(kTrfaIpTrapTable, trap, position, field);
}
int TrfaTrapCtiAdd(const cTrfaCtiTrap& trap, uint32_t* position, uint16_t* field) {
    return Add(kTrfaCtiTrapTable, trap, position, field);
}
int TrfaTrapIpLookup(const cTrfaIpTrap& trap, uint32_t* position) { return Lookup(kTrfaIpTrapTable, trap, position); }
int TrfaTrapCtiLookup(const cTrfaCtiTrap& trap, uint32_t* position) {
    return Lookup(kTrfaCtiTrapTable, trap, position);
}
int TrfaTrapIpDeleteAt(uint32_t position) { return DeleteAt<cTrfaIpTrap>(kTrfaIpTrapTable, position, true); }
int TrfaTrapCtiDeleteAt(uint32_t position) { return DeleteAt<cTrfaCtiTrap>(kTrfaCtiTrapTable, position, true); }

int TrfaTrapIpDelete(const cTrfaIpTrap& trap) {
    uint32_t at = 0;
    if (const int r = TrfaTrapIpLookup(trap, &at); r != CFG_SUCCESS) return r;
    return DeleteAt<cTrfaIpTrap>(kTrfaIpTrapTable, at, false);
}

int TrfaTrapCtiDelete(const cTrfaCtiTrap& trap) {
    uint32_t at = 0;
    if (const int r = TrfaTrapCtiLookup(trap, &at); r != CFG_SUCCESS) return r;
    return DeleteAt<cTrfaCtiTrap>(kTrfaCtiTrapTable, at, false);
}

uint32_t TrfaTrapIpCount() {
    CTabConfClass* t = TableOf(kTrfaIpTrapTable);
    return t ? t->KeptCount() : 0;
}

uint32_t TrfaTrapCtiCount() {
    CTabConfClass* t = TableOf(kTrfaCtiTrapTable);
    return t ? t->KeptCount() : 0;
}

// For Week, the buffer gets the weekday name or "NA"; for any other interval, it gets the number.
// Either fits in the 8-byte buffer.
const char* TrfaTrapIpStartDayText(const cTrfaIpTrap& trap, char* buffer) {
    if (trap.interval == kTrfaIpIntWeek) {
        std::strcpy(buffer, TrfaWeekdayName(trap.startDay));
    } else {
        std::snprintf(buffer, 8, "%u", static_cast<unsigned>(trap.startDay));
    }
    return buffer;
}

const char* TrfaTrapIpStartTimeText(const cTrfaIpTrap& trap, char* buffer) {
    // Each part is reduced modulo 100, so exactly six bytes are written. For example, 7:05 gives
    // "07:05".
    const unsigned h = trap.startTime.hour % 100, m = trap.startTime.minute % 100;
    buffer[0] = static_cast<char>('0' + h / 10);
    buffer[1] = static_cast<char>('0' + h % 10);
    buffer[2] = ':';
    buffer[3] = static_cast<char>('0' + m / 10);
    buffer[4] = static_cast<char>('0' + m % 10);
    buffer[5] = 0;
    return buffer;
}

int TrfaIpVarParse(const char* text, uint16_t* value) { return ParseKw(text, value, kIpVarRows); }
const char* TrfaIpVarName(uint32_t value) { return KwShortName(int32_t(value), kIpVarRows, std::size(kIpVarRows)); }
int TrfaIpIntParse(const char* text, uint16_t* value) { return ParseKw(text, value, kIpIntRows); }
const char* TrfaIpIntName(uint32_t value) { return KwShortName(int32_t(value), kIpIntRows, std::size(kIpIntRows)); }
int TrfaCallsParse(const char* text, uint16_t* value) { return ParseKw(text, value, kCallsRows); }
const char* TrfaCallsName(uint32_t value) { return KwShortName(int32_t(value), kCallsRows, std::size(kCallsRows)); }
int TrfaCtiIntParse(const char* text, uint16_t* value) { return ParseKw(text, value, kCtiIntRows); }
const char* TrfaCtiIntName(uint32_t value) {
    return KwShortName(int32_t(value), kCtiIntRows, std::size(kCtiIntRows));
}
int TrfaCtiVarParse(const char* text, uint16_t* value) { return ParseKw(text, value, kCtiVarRows); }
const char* TrfaCtiVarName(uint32_t value) {
    return KwShortName(int32_t(value), kCtiVarRows, std::size(kCtiVarRows));
}
bool TrfaIpVarIsValid(uint32_t value) { return value >= 1 && value <= 6; }
bool TrfaIpIntIsValid(uint32_t value) { return value >= 1 && value <= 7; }
bool TrfaCallsIsValid(uint32_t value) { return value >= 1 && value <= 4; }
bool TrfaCtiIntIsValid(uint32_t value) { return value >= 1 && value <= 5; }
bool TrfaCtiVarIsValid(uint32_t value) { return value >= 1 && value <= 11; }

int TrfaWeekdayParse(const char* text, uint8_t* bit) {
    // Returns CFG_INVALID_VALUE when the text names no weekday.
    return TxtCodeFromName(text, bit, kWeekdayRows, std::size(kWeekdayRows)) ? 0 : CFG_INVALID_VALUE;
}
const char* TrfaWeekdayName(uint32_t bit) {
    return TrfaIsWeekdayBit(bit) ? TxtCodeShortName(int32_t(bit), kWeekdayRows, std::size(kWeekdayRows)) : "NA";
}
// A nonzero value up to 64 with one bit set, tested with v & (v-1). For example, 12 & 11 = 8, so
// 12 is refused, while 16 & 15 = 0, so 16 is accepted.
bool TrfaIsWeekdayBit(uint32_t value) { return value != 0 && value <= 64 && (value & (value - 1)) == 0; }
bool TrfaIsMonthDay(uint32_t value) { return value >= 1 && value <= 31; }
