// The IAX (4158) and SIP (4159) number tables: rows that route a called
// number to a user, kept sorted so that a scan meets the most specific
// number first, and mirrored into the lists NumIax and NumSip.
#include <cstring>

#include "common/result_codes.h"
#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "cti/services/gateway_rebuild.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/services/cdi_user_tables.h"
#include "cti/services/cti_service.h"
#include "lists/list_service.h"
#include "users/user_neighbours.h"
#include "users/user_service.h"

namespace {

// Hooks must return CfgError, so the plain int result codes used in this file are cast through
// here.
constexpr CfgError Err(int code) { return static_cast<CfgError>(code); }

// Result codes returned by CtiCdiValidateNumber and ValidateParam, next to the kOk family of
// codes.
constexpr int kBadItemValue = 37;
constexpr int kUserAnonymous = 106;
constexpr int kUserAbsent = 109;
constexpr int kUserGuest = 118;
constexpr int kUserSuper = 121;
// The table id whose presence RebuildFromUsers requires.
constexpr uint32_t kUserTable = 4104;
// Upper bound on the number of digits that CtiCdiValidateNumber accepts.
constexpr uint32_t kMaxDigits = 20;

// What differs between the two tables.
struct cCdiTable {
    uint32_t tableId;
    // Per-table result codes: duplicate from AddNumber, absent from exact lookups and row checks,
    // and noMatch, partial or full from the number searches.
    int duplicate, absent, noMatch, partial, full;
    // Picks the SIP digit rules in CtiCdiValidateNumber instead of UserIsValidNumberDigits.
    bool sipRules;
    // Hooks that keep the mirrored number list in step with the rows.
    int (*listAdd)(const char*);
    int (*listDelete)(const char*);
    int (*listBuild)();
    int (*listDrop)();
    // Called by Refill once a full table loses a row.
    int (*sweep)();
    CfgError (*rebuild)();
};

// The codes and hooks for each table; the address of kIax is also how RebuildFromUsers tells the
// two tables apart.
const cCdiTable kIax = {kCtiIaxTable, 147, 148, 149, 150, 151, false, ListAddIaxNumber, ListDeleteIaxNumber,
                        ListBuildIaxNumbers, ListDropIaxNumbers, UserSweepRowsA, CtiIaxRebuildFromUsers};
const cCdiTable kSip = {kCtiSipTable, 183, 184, 185, 186, 187, true, ListAddSipNumber, ListDeleteSipNumber,
                        ListBuildSipNumbers, ListDropSipNumbers, UserSweepRowsB, CtiSipRebuildFromUsers};

// Any block id other than the SIP one is treated as IAX.
const cCdiTable& KindOf(const CTabConfClass& table) { return table.GetBlockId() == kCtiSipTable ? kSip : kIax; }

CTabConfClass* Table(const cCdiTable& t) { return dynamic_cast<CTabConfClass*>(TabGet(t.tableId)); }

cCdiUserRow* Row(const CTabConfClass& table, uint32_t row) {
    return reinterpret_cast<cCdiUserRow*>(table.GetRow(row));
}

// Bounds the row against capacity rather than the kept count, and counts only a used byte of
// exactly 1.
bool Used(const CTabConfClass& table, uint32_t row) {
    const cCdiUserRow* r = row < table.GetCapacity() ? Row(table, row) : nullptr;
    return r && r->used == 1;
}

// The digits field need not hold a terminator when it is full, so its length is bounded by the
// field size.
size_t DigitsLength(const cPartyNumber& n) { return strnlen(n.digits, sizeof n.digits); }

// The text is zeroed first, so the string passed to the list hooks is always terminated within 32
// bytes.
void NumberText(const cPartyNumber& number, char (&text)[32]) {
    std::memset(text, 0, sizeof text);
    number.FormatBounded(text, sizeof text);
}

// A higher rank sorts first in CtiCdiCompareRows, so at any position a digit beats '^', '?', '_',
// '*' and the end of the number, in that order. As a result, "12" sorts before "1", and more
// specific numbers come before shorter or wildcard ones. Other characters rank by their own value,
// so a letter ranks above any digit.
int Rank(char c) {
    switch (c) {
        case '\0': return -5;
        case '*': return -4;
        case '_': return -3;
        case '?': return -2;
        case '^': return -1;
        default: return c >= '0' && c <= '9' ? c - '0' : static_cast<signed char>(c);
    }
}

}  // namespace

// Below zero when a sorts before b, zero for a duplicate.
int CtiCdiCompareRows(const cCdiUserRow& a, const cCdiUserRow& b) {
    // Compares position by position until the ranks differ or both numbers end. For example, "123"
    // against "12*" differs at index 2, where rank 3 beats -4, so "123" comes first.
    for (size_t i = 0; i < sizeof a.number.digits; ++i) {
        const char x = a.number.digits[i], y = b.number.digits[i];
        const int rx = Rank(x), ry = Rank(y);
        if (rx != ry) return rx > ry ? -1 : 1;
        if (x == '\0') break;
    }
    // Equal digits fall back to ton, then npi ascending, then kind descending, so kind 1 sorts
    // before kind 0.
    if (a.number.ton != b.number.ton) return a.number.ton < b.number.ton ? -1 : 1;
    if (a.number.npi != b.number.npi) return a.number.npi < b.number.npi ? -1 : 1;
    if (a.kind != b.kind) return a.kind > b.kind ? -1 : 1;
    return 0;
}

// A null row is ignored. Zeroing clears the used byte, and the number is then set up through
// InitAny.
void CtiCdiInitRow(cCdiUserRow* row) {
    if (!row) return;
    std::memset(row, 0, sizeof *row);
    row->number.InitAny();
}

// Checks ton and npi first, then a length of 1 to 20 digits. For non-SIP tables the digits go to
// UserIsValidNumberDigits.
int CtiCdiValidateNumber(const cPartyNumber* number, bool sipRules) {
    if (!number) return kBadPointer;
    if (!KwIsValidTon(number->ton) || !KwIsValidNpi(number->npi)) return kBadValue;
    const size_t n = DigitsLength(*number);
    if (n == 0 || n > kMaxDigits) return kBadLength;
    // The digits are copied into a terminated buffer, because the field may be full with no
    // terminator.
    char digits[sizeof number->digits + 1] = {};
    std::memcpy(digits, number->digits, n);
    if (!sipRules) return UserIsValidNumberDigits(digits) ? kOk : kBadValue;
    if (std::strcmp(digits, "#") == 0) return kBadItemValue;
    for (size_t i = 0; i < n; ++i) {
        const char c = digits[i];
        const bool last = i + 1 == n;
        if (c >= '0' && c <= '9') continue;
        if (c == '*' || c == '_') {
            if (!last) return kOutOfRange;
            continue;
        }
        if (c != '?' && c != '^') return kOutOfRange;
        for (size_t j = i + 1; j < n; ++j) {
            const char d = digits[j];
            if (d == '?' || d == '^') continue;
            if ((d == '*' || d == '_') && j + 1 == n) continue;
            return kOutOfRange;
        }
        // The inner loop has already checked the whole tail, so the scan stops here.
        break;
    }
    return kOk;
}

namespace {

// ---- Table operations ----

int CountKind(const CTabConfClass& table, uint8_t kind) {
    // Only the kept rows at the front are scanned.
    int count = 0;
    for (uint32_t i = 0; i < table.KeptCount(); ++i)
        if (Used(table, i) && Row(table, i)->kind == kind) ++count;
    return count;
}

// Binary search for an exact match of digits, ton, npi and kind. It relies on the kept rows
// staying in CtiCdiCompareRows order, which AddNumber and AfterLoad keep. When nothing matches,
// *row is left untouched and t.absent is returned.
int FindEntry(const CTabConfClass& table, const cCdiTable& t, const cPartyNumber& number, uint8_t kind,
              uint32_t* row) {
    cCdiUserRow probe{};
    probe.number = number;
    probe.kind = kind;
    uint32_t low = 0, high = table.KeptCount();
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        const int c = CtiCdiCompareRows(*Row(table, middle), probe);
        if (c == 0) {
            if (row) *row = middle;
            return kOk;
        }
        if (c < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return t.absent;
}

// Checks room, the number and a kind of 0 or 1 before anything changes. The new row copies only
// ton, npi and digits; the rest of the number comes from InitAny.
int AddNumber(CTabConfClass& table, const cCdiTable& t, const cPartyNumber* number, uint8_t kind, uint32_t* row) {
    const uint32_t used = table.KeptCount();
    if (used >= table.GetCapacity()) return kTableFull;
    const int checked = CtiCdiValidateNumber(number, t.sipRules);
    if (checked != kOk) return checked;
    if (kind > 1) return kBadValue;
    cCdiUserRow probe{};
    CtiCdiInitRow(&probe);
    probe.used = 1;
    probe.kind = kind;
    probe.number.ton = number->ton;
    probe.number.npi = number->npi;
    std::memcpy(probe.number.digits, number->digits, DigitsLength(*number));
    // One halving finds both a duplicate and the place of the new row.
    uint32_t low = 0, high = used;
    while (low < high) {
        const uint32_t middle = (low + high) / 2;
        if (CtiCdiCompareRows(*Row(table, middle), probe) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // Low is the first row that does not sort before the probe, so an equal row can only sit
    // there.
    if (low < used && CtiCdiCompareRows(*Row(table, low), probe) == 0) return t.duplicate;
    // A free row put in at its place, then written whole.
    table.MoveRowPointer(used, low);
    *Row(table, low) = probe;
    // The returned index holds only until the next insert or removal before it.
    table.SetKeptCount(used + 1);
    table.OnTableChanged();
    char text[32];
    NumberText(*number, text);
    t.listAdd(text);
    if (row) *row = low;
    return kOk;
}

// Runs only when the kept count is exactly one below capacity, such as 99 of 100 right after a
// full table loses a row.
void Refill(const CTabConfClass& table, const cCdiTable& t) {
    if (table.GetCapacity() > 0 && table.KeptCount() == table.GetCapacity() - 1) t.sweep();
}

// Saves the number and kind before CtiCdiInitRow clears them. The cleared row is then moved behind
// the kept rows, so the remaining rows keep their order.
int RemoveRow(CTabConfClass& table, const cCdiTable& t, uint32_t row, bool refill) {
    if (row >= table.GetCapacity()) return kBadIndex;
    const uint32_t used = table.KeptCount();
    if (used == 0) return kTableEmpty;
    if (!Used(table, row) || row >= used) return kNoRecord;
    cCdiUserRow* r = Row(table, row);
    const cPartyNumber number = r->number;
    const uint8_t kind = r->kind;
    CtiCdiInitRow(r);
    table.MoveRowPointer(row, used - 1);
    table.SetKeptCount(used - 1);
    table.OnTableChanged();
    // Runs after the count drops, so the removed row itself is no longer found. The number leaves
    // the list only when the other kind does not still hold it.
    if (FindEntry(table, t, number, kind ? 0 : 1, nullptr) != kOk) {
        char text[32];
        NumberText(number, text);
        t.listDelete(text);
    }
    if (refill) Refill(table, t);
    return kOk;
}

// The name is compared without case on at most sizeof r.user - 1 characters. Refill runs once at
// the end instead of after each row. Returns kOk even when no row matched.
int DeleteUser(CTabConfClass& table, const cCdiTable& t, const char* name) {
    if (!name) return kBadPointer;
    if (!*name) return kBadValue;
    bool removed = false;
    // One pass: a removal pulls the next row into the same index.
    for (uint32_t i = 0; i < table.KeptCount();) {
        const cCdiUserRow& r = *Row(table, i);
        if (r.used == 1 && TxtFieldEqualNoCase(r.user, sizeof r.user - 1, name) &&
            RemoveRow(table, t, i, false) == kOk) {
            removed = true;
            continue;
        }
        ++i;
    }
    if (removed) Refill(table, t);
    return kOk;
}

// Rebuilds the list once with listBuild instead of deleting each number. An empty table gives
// kTableEmpty.
int DeleteAll(CTabConfClass& table, const cCdiTable& t) {
    if (table.KeptCount() == 0) return kTableEmpty;
    for (uint32_t i = 0; i < table.KeptCount(); ++i) CtiCdiInitRow(Row(table, i));
    table.SetKeptCount(0);
    table.OnTableChanged();
    t.listBuild();
    return kOk;
}

// 255 on either side acts as a wildcard: stored 255 fits a wanted 1, and stored 1 fits a wanted 1,
// but stored 1 does not fit a wanted 2.
bool CodeFits(uint8_t stored, uint8_t wanted) { return stored == 255 || wanted == 255 || stored == wanted; }

// Unused rows and rows still holding the InitAny number never match.
bool Candidate(const cCdiUserRow& r, const cPartyNumber& number) {
    return r.used == 1 && !r.number.IsAny() && CodeFits(r.number.ton, number.ton) &&
           CodeFits(r.number.npi, number.npi);
}

// Gives a terminated copy of the digits, whose field may be full.
void DigitsOf(const cPartyNumber& n, char (&out)[sizeof n.digits + 1]) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, n.digits, DigitsLength(n));
}

// Scans in sorted order. Match result 1 returns at once as full; the first result-2 row is kept
// and returned as partial only if no full match follows. A null number or an empty table gives
// noMatch.
int FindByNumber(const CTabConfClass& table, const cCdiTable& t, const cPartyNumber* number, uint32_t* row) {
    if (!number || table.KeptCount() == 0) return t.noMatch;
    const cPartyNumber wanted = *number;
    char digits[sizeof wanted.digits + 1];
    DigitsOf(wanted, digits);
    bool partial = false;
    uint32_t partialRow = 0;
    for (uint32_t i = 0; i < table.KeptCount(); ++i) {
        const cCdiUserRow& r = *Row(table, i);
        if (!Candidate(r, wanted)) continue;
        char stored[sizeof r.number.digits + 1];
        DigitsOf(r.number, stored);
        const int m = ListMatchNumberPattern(false, digits, stored);
        if (m == 1) {
            if (row) *row = i;
            return t.full;
        }
        if (m == 2 && !partial) {
            partial = true;
            partialRow = i;
        }
    }
    if (!partial) return t.noMatch;
    if (row) *row = partialRow;
    return t.partial;
}

// The first candidate that matches at all decides the result. With needDigits, a stored number
// with no digit ends the whole search as noMatch. Without it, a full match on a stored number
// holding '_', '?' or '^' counts as partial; for example, stored "12?" gives partial.
int FindByPattern(const CTabConfClass& table, const cCdiTable& t, const cPartyNumber* number, bool needDigits,
                  uint32_t* row) {
    if (!number || table.KeptCount() == 0) return t.noMatch;
    const cPartyNumber wanted = *number;
    char digits[sizeof wanted.digits + 1];
    DigitsOf(wanted, digits);
    for (uint32_t i = 0; i < table.KeptCount(); ++i) {
        const cCdiUserRow& r = *Row(table, i);
        if (!Candidate(r, wanted)) continue;
        char stored[sizeof r.number.digits + 1];
        DigitsOf(r.number, stored);
        int m = ListMatchNumberPattern(true, digits, stored);
        if (m == 0) continue;
        if (needDigits) {
            if (!std::strpbrk(stored, "0123456789")) return t.noMatch;
        } else if (m == 1 && std::strpbrk(stored, "_?^")) {
            m = 2;
        }
        if (row) *row = i;
        return m == 1 ? t.full : t.partial;
    }
    return t.noMatch;
}

// Fills name only on a partial or full result, zeroing sizeof r.user bytes first, so the caller's
// buffer must be at least that large. The search result is passed back unchanged.
int CopyUser(const CTabConfClass& table, const cCdiTable& t, int found, uint32_t row, char* name) {
    if (!name) return kBadPointer;
    if (found == t.partial || found == t.full) {
        const cCdiUserRow& r = *Row(table, row);
        std::memset(name, 0, sizeof r.user);
        std::memcpy(name, r.user, strnlen(r.user, sizeof r.user - 1));
    }
    return found;
}

// ---- Hooks of the table class ----

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    CtiCdiInitRow(Row(table, row));
    return CFG_SUCCESS;
}

bool IsRowUsed(CTabConfClass& table, uint32_t row) { return Used(table, row); }

// Does nothing: DeleteAll clears rows through its own path.
CfgError DeleteAllRows(CTabConfClass&) { return CFG_SUCCESS; }

// The used byte and kind accept only 0 or 1, and writing 0 to the used byte clears the row. The
// number parameter is always refused, so numbers change only through AddNumber.
CfgError ValidateParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    const uint8_t* value = static_cast<const uint8_t*>(data);
    cCdiUserRow& r = *Row(table, row);
    switch (paramId) {
        case kCdiUserUsed:
            if (value[0] > 1) return Err(kBadValue);
            if (value[0] == 0) CtiCdiInitRow(&r);
            return CFG_SUCCESS;
        case kCdiUserKind:
            return value[0] > 1 ? Err(kBadValue) : CFG_SUCCESS;
        case kCdiUserNumber:
            return Err(kBadParam);
        case kCdiUserName: {
            char name[sizeof r.user] = {};
            // The incoming name is read up to the given length, capped at 32 bytes.
            std::memcpy(name, data, strnlen(static_cast<const char*>(data), std::min<uint32_t>(*length, 32)));
            char stored[sizeof r.user] = {};
            std::memcpy(stored, r.user, strnlen(r.user, sizeof r.user - 1));
            // An empty name or the name already stored passes unchanged. The reserved names get
            // their own codes. Any other name must exist among the users, and the data is then
            // rewritten with that user's stored spelling.
            if (TxtEqualNoCase(name, stored) || name[0] == '\0') return CFG_SUCCESS;
            if (TxtEqualNoCase(name, "guest")) return Err(kUserGuest);
            if (TxtEqualNoCase(name, "super")) return Err(kUserSuper);
            if (TxtEqualNoCase(name, "anonymous")) return Err(kUserAnonymous);
            uint32_t user = 0;
            if (!UserFindByName(name, &user)) return Err(kUserAbsent);
            char canonical[sizeof r.user] = {};
            if (UserNameByIndex(user, canonical) != kOk) return Err(kUserAbsent);
            std::memset(data, 0, *length);
            std::memcpy(data, canonical, std::min<size_t>(strnlen(canonical, 32), *length));
            return CFG_SUCCESS;
        }
        default:
            return Err(kBadParam);
    }
}

// Writing 0 into the used byte of a used row deletes the row the way a
// delete does, keeping the counts, the order and the list in step.
CfgError SetParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (data && length) {
        // The length is checked against the table's parameter descriptor at index paramId - 1.
        // Every other write goes to the base SetParam.
        if (paramId < kCdiUserUsed || paramId > kCdiUserName) return Err(kBadParam);
        if (*length > table.Info().params[paramId - 1].length) return Err(kBadLength);
        if (paramId == kCdiUserUsed && *length >= 1 && static_cast<const uint8_t*>(data)[0] == 0 &&
            Used(table, row))
            return Err(RemoveRow(table, KindOf(table), row, true));
    }
    return table.CTabConfBlock::SetParam(row, paramId, data, length);
}

// Counts over the whole capacity, because loaded rows may sit anywhere until AfterLoad packs them.
void CountLoaded(CTabConfClass& table) {
    uint32_t used = 0;
    for (uint32_t i = 0; i < table.GetCapacity(); ++i)
        if (Used(table, i)) ++used;
    table.SetKeptCount(used);
}

// Used rows first, in table order; then the sort.
CfgError AfterLoad(CTabConfClass& table) {
    // Rows are moved one by one here, in slot order; in blocks again after.
    table.MoveRowsInBlocks(false);
    // Packs the used rows to the front in slot order, then clears the rest. The sort is stable, so
    // rows that compare equal keep their load order.
    uint32_t to = 0;
    for (uint32_t i = 0; i < table.GetCapacity(); ++i)
        if (Used(table, i)) table.MoveRowPointer(i, to++);
    for (uint32_t i = to; i < table.GetCapacity(); ++i) CtiCdiInitRow(Row(table, i));
    table.SetKeptCount(to);
    table.StableSortRows(0, to, [](const uint8_t* a, const uint8_t* b) {
        return CtiCdiCompareRows(*reinterpret_cast<const cCdiUserRow*>(a),
                                 *reinterpret_cast<const cCdiUserRow*>(b)) < 0;
    });
    table.MoveRowsInBlocks(true);
    // The user-side rebuild runs before the list is built from the rows.
    const cCdiTable& t = KindOf(table);
    t.rebuild();
    t.listBuild();
    return CFG_SUCCESS;
}

// Each row is cleared first, then min(recordSize, row size) bytes are copied. A shorter record
// leaves the tail at its defaults, and a longer one is cut.
void CopyRecords(CTabConfClass& table, uint32_t first, uint32_t recordSize, const uint8_t* data, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        cCdiUserRow* r = Row(table, first + i);
        CtiCdiInitRow(r);
        std::memcpy(r, data + size_t(i) * recordSize, std::min<uint32_t>(recordSize, sizeof *r));
    }
}

// Remainder bytes are ignored: a length of 250 with 100-byte records loads 2 rows.
CfgError LoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    if (!data || recordSize == 0 || length < recordSize) return Err(kBadLength);
    const uint32_t count = length / recordSize;
    if (count > table.GetCapacity()) return Err(kBadLength);
    CopyRecords(table, 0, recordSize, data, count);
    CountLoaded(table);
    return table.AfterLoad();
}

// Loads in chunks. Position 0 starts a new load and resets the count, *length is set back to the
// bytes used, and *position moves on. With capacity 10, position 8 and 5 records offered, 2 are
// copied, *position reaches 10, wraps to 0, and the load is finished.
CfgError LoadRows(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                  uint32_t* length) {
    if (!position || !length || !data) return Err(kBadPointer);
    if (recordSize == 0 || *length < recordSize) return Err(kBadLength);
    if (*position == 0) table.SetKeptCount(0);
    const uint32_t room = *position < table.GetCapacity() ? table.GetCapacity() - *position : 0;
    const uint32_t count = std::min(*length / recordSize, room);
    CopyRecords(table, *position, recordSize, data, count);
    *length = count * recordSize;
    *position += count;
    if (*position >= table.GetCapacity()) {
        *position = 0;
        CountLoaded(table);
        return table.AfterLoad();
    }
    return CFG_SUCCESS;
}

void BeforeFree(CTabConfClass& table) { KindOf(table).listDrop(); }

// Rows go in at the first free slot and out to the last used one, anywhere
// among the sorted ones: the row pointers move in blocks, a few of them for
// an insert or removal instead of every later one.
void AfterAlloc(CTabConfClass& table) { table.MoveRowsInBlocks(true); }

// Both tables share these hooks; KindOf picks the per-table codes and callbacks inside them.
// loadAll and loadAllRows point to the same function.
constexpr CTabClassHooks kHooks = [] {
    CTabClassHooks h{};
    h.setParam = SetParam;
    h.validateParam = ValidateParam;
    h.setRowDefaults = SetRowDefaults;
    h.deleteAllRows = DeleteAllRows;
    h.isRowUsed = IsRowUsed;
    h.loadRows = LoadRows;
    h.loadAllRows = LoadAllRows;
    h.loadAll = LoadAllRows;
    h.afterLoad = AfterLoad;
    h.beforeFree = BeforeFree;
    h.afterAlloc = AfterAlloc;
    return h;
}();

// ---- The C interface over a table ----

template <typename F>
int With(const cCdiTable& t, int absent, F f) {
    CTabConfClass* table = Table(t);
    return table ? f(*table) : absent;
}

int GetCounts(const cCdiTable& t, uint32_t* used, uint32_t* kind0, uint32_t* kind1) {
    return With(t, kTableNotPresent, [&](CTabConfClass& table) {
        if (used) *used = table.KeptCount();
        if (kind0) *kind0 = CountKind(table, 0);
        if (kind1) *kind1 = CountKind(table, 1);
        return kOk;
    });
}

// Checks that the row is used before writing. A null name writes an empty name, and at most 32
// characters are taken.
int SetUserName(const cCdiTable& t, uint32_t row, const char* name) {
    return With(t, kTableNotPresent, [&](CTabConfClass& table) {
        if (!Used(table, row)) return t.absent;
        char buffer[33] = {};
        if (name) std::memcpy(buffer, name, strnlen(name, sizeof buffer - 1));
        uint32_t length = sizeof buffer;
        return static_cast<int>(table.SetParam(row, kCdiUserName, buffer, &length));
    });
}

// The checks run in this order, so an out-of-range row reports kBadIndex even when kind is null.
int GetKind(const cCdiTable& t, uint32_t row, uint8_t* kind) {
    return With(t, kTableNotPresent, [&](CTabConfClass& table) {
        if (row >= table.GetCapacity()) return kBadIndex;
        if (table.KeptCount() == 0) return kTableEmpty;
        if (!Used(table, row)) return t.absent;
        if (!kind) return kBadPointer;
        *kind = Row(table, row)->kind;
        return kOk;
    });
}

// Mode 0 is the number search; any other mode is the pattern search without needDigits.
int FindBy(const cCdiTable& t, uint8_t mode, const cPartyNumber* number, uint32_t* row) {
    return With(t, t.noMatch, [&](CTabConfClass& table) {
        return mode == 0 ? FindByNumber(table, t, number, row) : FindByPattern(table, t, number, false, row);
    });
}

// A null name fails before the table is looked up, and a missing table gives noMatch.
template <typename F>
int FindUser(const cCdiTable& t, char* name, F find) {
    if (!name) return kBadPointer;
    return With(t, t.noMatch, [&](CTabConfClass& table) {
        uint32_t row = 0;
        // The row is read once the search has set it.
        const int found = find(table, &row);
        return CopyUser(table, t, found, row, name);
    });
}

// Requires the user table. The table is chosen by comparing the address with kIax.
CfgError RebuildFromUsers(const cCdiTable& t) {
    if (!TabGet(kUserTable)) return CFG_TABLE_NOT_PRESENT;
    if (&t == &kIax)
        UserIaxNumbersAddAll();
    else
        UserSipNumbersAddAll();
    return CFG_SUCCESS;
}

}  // namespace

// Both table ids get the same hook set.
void CtiCdiRegisterTableHooks() {
    TabRegisterClassHooks(kCtiIaxTable, &kHooks);
    TabRegisterClassHooks(kCtiSipTable, &kHooks);
}

// Generates the C entry points for one prefix and table. DeleteNumber finds the exact row and then
// removes it with Refill. DeleteUser drops the result of DeleteUserRows, and the two pattern
// functions search with needDigits set.
#define CDI_INTERFACE(Pfx, T)                                                                                   \
    int Pfx##FindNumber(const cPartyNumber* number, uint8_t kind, uint32_t* row) {                              \
        return With(T, kTableNotPresent, [&](CTabConfClass& table) {                                            \
            return number ? FindEntry(table, T, *number, kind, row) : kBadPointer;                              \
        });                                                                                                     \
    }                                                                                                           \
    bool Pfx##NumberExists(const cPartyNumber* number, uint8_t kind, uint32_t* row) {                           \
        return Pfx##FindNumber(number, kind, row) == kOk;                                                       \
    }                                                                                                           \
    int Pfx##AddNumber(const cPartyNumber* number, uint8_t kind, uint32_t* row) {                               \
        return With(T, kTableNotPresent,                                                                        \
                    [&](CTabConfClass& table) { return AddNumber(table, T, number, kind, row); });              \
    }                                                                                                           \
    int Pfx##DeleteNumber(const cPartyNumber* number, uint8_t kind) {                                           \
        return With(T, kTableNotPresent, [&](CTabConfClass& table) {                                            \
            if (!number) return kBadPointer;                                                                    \
            uint32_t row = 0;                                                                                   \
            const int found = FindEntry(table, T, *number, kind, &row);                                         \
            return found == kOk ? RemoveRow(table, T, row, true) : found;                                       \
        });                                                                                                     \
    }                                                                                                           \
    int Pfx##DeleteAll() {                                                                                      \
        return With(T, kTableNotPresent, [&](CTabConfClass& table) { return DeleteAll(table, T); });            \
    }                                                                                                           \
    int Pfx##SetUserName(uint32_t row, const char* name) { return SetUserName(T, row, name); }                 \
    int Pfx##GetKind(uint32_t row, uint8_t* kind) { return GetKind(T, row, kind); }                             \
    int Pfx##DeleteUserRows(const char* name) {                                                                 \
        return With(T, kTableNotPresent, [&](CTabConfClass& table) { return DeleteUser(table, T, name); });     \
    }                                                                                                           \
    void Pfx##DeleteUser(const char* name) { Pfx##DeleteUserRows(name); }                                       \
    CfgError Pfx##RebuildFromUsers() { return RebuildFromUsers(T); }                                            \
    int Pfx##Find(const cPartyNumber* number, uint32_t* row) { return FindBy(T, 0, number, row); }              \
    int Pfx##FindUser(const cPartyNumber* number, char* name) {                                                 \
        return FindUser(T, name, [&](CTabConfClass& table, uint32_t* row) {                                     \
            return FindByNumber(table, T, number, row);                                                         \
        });                                                                                                     \
    }                                                                                                           \
    int Pfx##FindBy(uint8_t mode, const cPartyNumber* number, uint32_t* row) {                                  \
        return FindBy(T, mode, number, row);                                                                    \
    }                                                                                                           \
    int Pfx##FindUserBy(uint8_t mode, const cPartyNumber* number, char* name) {                                 \
        return FindUser(T, name, [&](CTabConfClass&, uint32_t* row) { return FindBy(T, mode, number, row); });  \
    }                                                                                                           \
    int Pfx##FindPattern(const cPartyNumber* number, uint32_t* row) {                                           \
        return With(T, T.noMatch,                                                                               \
                    [&](CTabConfClass& table) { return FindByPattern(table, T, number, true, row); });          \
    }                                                                                                           \
    int Pfx##FindPatternUser(const cPartyNumber* number, char* name) {                                          \
        return FindUser(T, name, [&](CTabConfClass& table, uint32_t* row) {                                     \
            return FindByPattern(table, T, number, true, row);                                                  \
        });                                                                                                     \
    }

CDI_INTERFACE(CtiIax, kIax)
CDI_INTERFACE(CtiSip, kSip)

int CtiIaxGetCounts(uint32_t* used, uint32_t* kind0, uint32_t* kind1) { return GetCounts(kIax, used, kind0, kind1); }

// Same as the IAX version, plus the capacity, which is 0 when the table is absent.
int CtiSipGetCounts(uint32_t* capacity, uint32_t* used, uint32_t* kind0, uint32_t* kind1) {
    if (capacity) *capacity = CtiSipGetCapacity();
    return GetCounts(kSip, used, kind0, kind1);
}

uint32_t CtiSipGetCapacity() {
    CTabConfClass* table = Table(kSip);
    return table ? table->GetCapacity() : 0;
}
uint32_t CtiSipFirstIndex() { return 0; }
// Capacity 0 gives 0, the same value as a one-row table.
uint32_t CtiSipLastIndex() {
    const uint32_t capacity = CtiSipGetCapacity();
    return capacity ? capacity - 1 : 0;
}
