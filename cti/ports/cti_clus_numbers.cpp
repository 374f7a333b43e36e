// The additional numbers of the CTI clusters (table 4147): used rows packed at
// the front, ordered by cluster and number; adding with the conflict test,
// the deletions and the lookups.
#include <cstring>
#include <unordered_map>

#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_clus_internal.h"
#include "cti/ports/cti_clusters.h"
#include "lists/list_service.h"

namespace {

// Yield periods for cYieldCounter: the halving search of an insert ticks at kSearchYield, and the
// linear scans tick at kScanYield.
constexpr uint32_t kSearchYield = 20;
constexpr uint32_t kScanYield = 50;

// This is null when the table is absent or of another class, and every public function then
// returns CFG_TABLE_NOT_PRESENT.
CTabConfClass* NumTable() { return dynamic_cast<CTabConfClass*>(TabGet(kCtiClusNumTable)); }

// Returns null for a row past the capacity, or when the table's record size differs from
// cCtiClusNumRecord, so no caller reads a row of another layout as a number row.
cCtiClusNumRecord* Row(CTabConfClass& table, uint32_t row) {
    if (row >= table.GetCapacity() || table.GetRecordSize() != sizeof(cCtiClusNumRecord)) return nullptr;
    return reinterpret_cast<cCtiClusNumRecord*>(table.GetRow(row));
}

// The cleared row has every field zero, the used flag off and the number set to the any number.
void InitRow(cCtiClusNumRecord& record) {
    record = cCtiClusNumRecord{};
    record.number.InitAny();
}

// Weight of a digit position: the end of the text below the digits, the
// wildcards below the end.
int Weight(char c) {
    // Example: "1" against "12" meets the end (-1) against '2' (2), so "1" sorts first; "12"
    // against "1*" meets '2' (2) against '*' (-2), so "1*" sorts first. Letters keep their byte
    // value and sort above the digits; bytes from 128 up come out negative, below the wildcards.
    switch (c) {
    case '^': return -5;
    case '?': return -4;
    case '_': return -3;
    case '*': return -2;
    case 0: return -1;
    default: return c >= '0' && c <= '9' ? c - '0' : static_cast<int8_t>(c);
    }
}

int CompareDigits(const char* a, const char* b, size_t size) {
    // Once both weights match and one byte is the end, the scan stops, so bytes past the end of
    // the text are never compared.
    for (size_t i = 0; i < size; ++i) {
        const char x = a[i], y = b[i];
        if (Weight(x) != Weight(y)) return Weight(x) < Weight(y) ? -1 : 1;
        if (x == 0 || y == 0) break;
    }
    return 0;
}

// Rows order by cluster id, then by digits alone: two rows of one cluster with equal digits but
// different attributes compare equal.
int CompareRows(const cCtiClusNumRecord& a, const cCtiClusNumRecord& b) {
    if (a.clusterId != b.clusterId) return a.clusterId < b.clusterId ? -1 : 1;
    return CompareDigits(a.number.digits, b.number.digits, sizeof a.number.digits);
}

// A stable-sort predicate that reads the first byte of a raw row as its used flag: rows holding 1
// come before all others, and each group keeps its order.
bool UsedBeforeFree(const uint8_t* a, const uint8_t* b) { return a[0] == 1 && b[0] != 1; }

// A stable-sort predicate over raw rows that orders them as CompareRows does.
bool RowBefore(const uint8_t* a, const uint8_t* b) {
    return CompareRows(*reinterpret_cast<const cCtiClusNumRecord*>(a), *reinterpret_cast<const cCtiClusNumRecord*>(b)) <
           0;
}

bool IsAnyNumber(const cPartyNumber& n) {
    return n.ton == kNumCodeAny && n.npi == kNumCodeAny && n.digits[0] == 0;
}

char FoldedFirstDigit(const cPartyNumber& n) { return TxtToUpper(n.digits[0]); }

// Numbers whose first digits differ (letters folded) are not equal.
bool FirstDigitsDiffer(const cPartyNumber& a, const cPartyNumber& b) {
    return FoldedFirstDigit(a) != FoldedFirstDigit(b);
}

// '#' is not counted here, so a number that starts with '#' takes part in the first-digit test
// like a digit.
bool IsPatternWildcard(char c) { return c == '*' || c == '_' || c == '?' || c == '^'; }

// Numbers that begin with different digits, neither a wildcard, do not
// overlap: every pattern comparison then looks at the first digit.
bool CannotOverlap(const cPartyNumber& a, const cPartyNumber& b) {
    const char x = a.digits[0], y = b.digits[0];
    return x != 0 && y != 0 && !IsPatternWildcard(x) && !IsPatternWildcard(y) && FirstDigitsDiffer(a, b);
}

// The kept rows counted by their number (letters folded, as CompareRaw
// compares) and by the first digit of it (folded; wildcards and no digit
// counted apart): a search for an equal number or an overlapping one passes
// over the rows only when a row may answer. Not indexed after a row was
// changed another way: every search passes over the rows.
struct FoldedNumber {
    // The whole cPartyNumber image with every byte upper-cased, the attribute bytes included.
    char bytes[sizeof(cPartyNumber)] = {};
    bool operator==(const FoldedNumber&) const = default;
};
struct FoldedNumberHash {
    size_t operator()(const FoldedNumber& key) const {
        // Each key byte is xor-ed into the hash, which is then multiplied, so keys that differ in
        // any byte usually land apart.
        uint64_t h = 14695981039346656037ull;
        for (const char c : key.bytes) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
struct NumberIndex {
    // While false, MayHoldNumber and MayOverlap answer true and every search scans the rows.
    bool indexed = true;
    std::unordered_map<FoldedNumber, uint32_t, FoldedNumberHash> numbers;
    // Counts of kept rows for each upper-cased first byte, in slots 0 to 255.
    uint32_t firstDigits[257] = {};  // 256: a wildcard or no digit first
};
NumberIndex g_index;

FoldedNumber NumberKey(const cPartyNumber& n) {
    FoldedNumber key;
    std::memcpy(key.bytes, &n, sizeof n);
    for (char& c : key.bytes) c = TxtToUpper(c);
    return key;
}

size_t FirstDigitSlot(const cPartyNumber& n) {
    const char c = n.digits[0];
    // Example: "9123" goes to slot '9', "a5" and "A5" both go to slot 'A', and "*" or an empty
    // text goes to slot 256.
    return c == 0 || IsPatternWildcard(c) ? 256 : static_cast<unsigned char>(TxtToUpper(c));
}

void IndexRow(const cCtiClusNumRecord& record, int delta) {
    // Adds and deletes keep the counts right only while the index is on. Once it is off, it stays
    // off until a load or an allocation rebuilds it.
    if (!g_index.indexed) return;
    const FoldedNumber key = NumberKey(record.number);
    uint32_t& first = g_index.firstDigits[FirstDigitSlot(record.number)];
    if (delta > 0) {
        ++g_index.numbers[key];
        ++first;
        return;
    }
    const auto at = g_index.numbers.find(key);
    // When a key's count reaches zero the key is erased, so count() answers only for numbers still
    // held. A slot count never drops below zero.
    if (at != g_index.numbers.end() && --at->second == 0) g_index.numbers.erase(at);
    if (first != 0) --first;
}

void IndexRows(CTabConfClass& table) {
    // Assigning a fresh NumberIndex zeroes the counts and turns the index back on; each used kept
    // row is then counted once.
    g_index = NumberIndex{};
    for (uint32_t r = 0; r < table.KeptCount(); ++r)
        if (const cCtiClusNumRecord* record = Row(table, r); record && record->used == 1) IndexRow(*record, +1);
}

// Whether a kept row may hold the number (false: none does).
bool MayHoldNumber(const cPartyNumber& n) { return !g_index.indexed || g_index.numbers.count(NumberKey(n)) != 0; }

// Whether a kept row may overlap the number (false: none does).
bool MayOverlap(const cPartyNumber& n) {
    // A number starting with a wildcard, or with no digits, can overlap any row, so slot 256
    // always leads to a scan. Otherwise only rows with the same first byte or with a wildcard
    // first can overlap.
    const size_t slot = FirstDigitSlot(n);
    return !g_index.indexed || slot == 256 || g_index.firstDigits[slot] != 0 || g_index.firstDigits[256] != 0;
}

// After a load the used rows go to the front in order, so that the halving
// search of an insert holds on any file; a sorted file stays as it is.
CfgError AfterLoad(CTabConfClass& table) {
    // The index stays off when the record-size test below returns early.
    g_index.indexed = false;
    if (table.GetRecordSize() != sizeof(cCtiClusNumRecord)) return CFG_SUCCESS;
    const uint32_t capacity = table.GetCapacity();
    // The first pass moves every used row to the front and keeps file order, so an already packed
    // file is unchanged.
    table.StableSortRows(0, capacity, UsedBeforeFree);
    // Counts the leading used rows. Example: rows [free, A, free, B] become [A, B, free, free],
    // and used is 2.
    uint32_t used = 0;
    while (used < capacity && Row(table, used) && Row(table, used)->used == 1) ++used;
    // The second pass orders only the used part, by cluster and digits, which the halving search
    // in CtiClusNumAdd needs.
    table.StableSortRows(0, used, RowBefore);
    table.SetKeptCount(used);
    IndexRows(table);
    return CFG_SUCCESS;
}

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCtiClusNumRecord* record = Row(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // Resetting a kept row changes what the index counted, so the index is turned off. Rows past
    // the kept count hold nothing that was counted.
    if (row < table.KeptCount()) g_index.indexed = false;
    InitRow(*record);
    return CFG_SUCCESS;
}

CfgError CheckParam(CTabConfClass&, uint32_t, uint16_t paramId, void* data, uint32_t* length) {
    // Any parameter write may change a kept row, so the index is turned off before the value is
    // checked.
    g_index.indexed = false;
    // Parameter 1 takes only 0 or 1 in its first byte; absent or empty data passes.
    if (paramId == 1 && data && length && *length >= 1 && *static_cast<uint8_t*>(data) > 1) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

constexpr CTabClassHooks kNumHooks = [] {
    CTabClassHooks h{};
    h.validateParam = CheckParam;
    h.setRowDefaults = SetRowDefaults;
    h.afterLoad = AfterLoad;
    // A new allocation has no rows, so the index starts empty and on.
    h.afterAlloc = [](CTabConfClass&) { g_index = NumberIndex{}; };
    return h;
}();

// CFG_TABLE_EMPTY is returned before the id test, so an empty table gives it for any id.
CfgError FindFirst(CTabConfClass& table, uint32_t clusterId, uint32_t* row) {
    const uint32_t count = table.KeptCount();
    if (count == 0) return CFG_TABLE_EMPTY;
    if (clusterId == 0 || clusterId > kCtiClusMax) return CFG_INVALID_INDEX;
    // Rows are ordered by cluster, so the first match is the start of that cluster's block;
    // CtiClusNumCount counts on from here.
    for (uint32_t r = 0; r < count; ++r) {
        const cCtiClusNumRecord* record = Row(table, r);
        if (record && record->used == 1 && record->clusterId == clusterId) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kCtiRecordMissing;
}

CfgError FindNumber(CTabConfClass& table, const cPartyNumber* number, uint32_t* row) {
    const uint32_t count = table.KeptCount();
    // A number with no digits is never found, and neither is the any number.
    if (!number || number->digits[0] == 0 || count == 0) return kCtiRecordMissing;
    // The scan is skipped when no kept row has this folded number.
    if (!MayHoldNumber(*number)) return kCtiRecordMissing;
    cYieldCounter yield(kScanYield);
    for (uint32_t r = 0; r < count; ++r) {
        yield.Tick();
        const cCtiClusNumRecord* record = Row(table, r);
        // The first-digit test turns away most rows before the full CompareRaw. The first match in
        // table order is returned, whatever cluster it belongs to.
        if (record && record->used == 1 && !FirstDigitsDiffer(record->number, *number) &&
            record->number.CompareRaw(*number) == 0) {
            if (row) *row = r;
            return CFG_SUCCESS;
        }
    }
    return kCtiRecordMissing;
}

// After one number row came or went: the generated list follows that row.
void Notify(CTabConfClass& table, const cCtiClusNumRecord& changed, bool added) {
    // The cluster table is notified as well, and the generated list is updated for this one number
    // rather than rebuilt.
    table.OnTableChanged();
    TabNotifyChanged(kCtiClusTable);
    if (added)
        ListClusterNumberAdded(changed.number, changed.clusterId);
    else
        ListClusterNumberRemoved(changed.number, changed.clusterId);
}

CfgError DeleteRow(CTabConfClass& table, uint32_t row, bool notify) {
    const uint32_t count = table.KeptCount();
    if (count == 0) return CFG_TABLE_EMPTY;
    if (row >= count) return CFG_INVALID_INDEX;
    cCtiClusNumRecord* record = Row(table, row);
    if (!record) return CFG_INVALID_INDEX;
    // The row is copied before it is cleared, because the index update and the notification need
    // its old cluster and number.
    const cCtiClusNumRecord removed = *record;
    if (removed.used == 1) IndexRow(removed, -1);
    InitRow(*record);
    // The cleared row moves to the last kept position and the count drops by one, so the used rows
    // stay packed and in order.
    table.MoveRowPointer(row, count - 1);
    table.SetKeptCount(count - 1);
    if (notify) Notify(table, removed, false);
    return CFG_SUCCESS;
}

}  // namespace

// This is called from CtiClusRegisterTableHooks, so the two cluster tables register together.
void CtiClusNumRegisterTableHooks() { TabRegisterClassHooks(kCtiClusNumTable, &kNumHooks); }

CfgError CtiClusNumValidate(const cPartyNumber* number) {
    if (!number) return CFG_INVALID_VALUE;
    // Digits are read only up to the field size, so an unterminated field passes when its length
    // is 20 or less.
    const size_t n = strnlen(number->digits, sizeof number->digits);
    if (n == 0 || n > 20) return CFG_INVALID_LENGTH;
    char digits[sizeof number->digits + 1] = {};
    std::memcpy(digits, number->digits, n);
    // A bare "#", "*" or "_" is refused as an additional number, though a main number may hold
    // one.
    if (std::strcmp(digits, "#") == 0 || std::strcmp(digits, "*") == 0 || std::strcmp(digits, "_") == 0)
        return CFG_INVALID_VALUE;
    if (!ValIsNumberWildcard(digits, false, true)) return CFG_INVALID_VALUE;
    if (!KwIsValidTon(number->ton) || !KwIsValidNpi(number->npi)) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError CtiClusNumParse(const char* text, cPartyNumber* number) {
    if (!text) return CFG_INVALID_POINTER;
    if (text[0] == 0) return CFG_INVALID_VALUE;
    // Texts longer than 22 characters are refused before parsing. Errors from Parse20 are passed
    // on as a CfgError.
    if (strnlen(text, 23) > 22) return CFG_INVALID_LENGTH;
    cPartyNumber num{};
    num.InitAny();
    if (const int r = num.Parse20(text); r != 0) return static_cast<CfgError>(r);
    if (const CfgError r = CtiClusNumValidate(&num); r != CFG_SUCCESS) return r;
    // The result is written only on success, so a null output makes this a check alone.
    if (number) *number = num;
    return CFG_SUCCESS;
}

CfgError CtiClusNumFindConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                uint32_t* table, uint32_t* row) {
    CTabConfClass* numbers = NumTable();
    if (!numbers) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    // The outputs are zeroed first, so a caller reads 0 wherever nothing was found.
    if (cluster) *cluster = 0;
    if (table) *table = 0;
    if (row) *row = 0;
    // The any number is refused outright instead of being tested.
    if (IsAnyNumber(*number)) return CFG_INVALID_VALUE;
    for (uint32_t other = 1; other <= kCtiClusMax; ++other) {
        if (other == clusterId || !TabRowExists(kCtiClusTable, other)) continue;
        const uint8_t* row = TabGetRow(kCtiClusTable, other);
        // A quick rejection that uses the main number read straight from the row, so clusters that
        // cannot overlap skip the parameter read.
        if (row && TabRecordSize(kCtiClusTable) == sizeof(cCtiClusRecord) &&
            CannotOverlap(*number, reinterpret_cast<const cCtiClusRecord*>(row)->num))
            continue;
        cPartyNumber num{};
        uint32_t length = sizeof num;
        if (TabGetParam(kCtiClusTable, other, kClusParamNum, &num, &length) != CFG_SUCCESS) continue;
        // A main number that is the any number, "*", "_" or "#" never conflicts.
        if (CtiClusNumberIsAnyStarOrHash(num)) continue;
        if (CtiClusNumbersOverlap(*number, num)) {
            if (cluster) *cluster = other;
            // A conflict with a main number leaves *row at 0.
            if (table) *table = kCtiClusTable;
            return CFG_CONFLICTING_VALUE;
        }
    }
    // When no kept row can overlap, the count is 0 and the scan is skipped.
    const uint32_t count = MayOverlap(*number) ? numbers->KeptCount() : 0;
    cYieldCounter yield(kScanYield);
    for (uint32_t r = 0; r < count; ++r) {
        yield.Tick();
        const cCtiClusNumRecord* record = Row(*numbers, r);
        // Rows of every cluster are tested here, the caller's own cluster included.
        if (!record || record->used != 1 || record->clusterId == 0 || IsAnyNumber(record->number)) continue;
        if (CannotOverlap(*number, record->number)) continue;
        if (CtiClusNumbersOverlap(*number, record->number)) {
            if (cluster) *cluster = record->clusterId;
            if (table) *table = kCtiClusNumTable;
            if (row) *row = r;
            return CFG_CONFLICTING_VALUE;
        }
    }
    return CFG_SUCCESS;
}

CfgError CtiClusNumCheckConflict(uint32_t clusterId, const cPartyNumber* number, uint32_t* cluster,
                                 uint32_t* table, uint32_t* row) {
    if (!number) return CFG_INVALID_POINTER;
    // A number with no digits gets CFG_OUT_OF_RANGE before any search.
    if (number->digits[0] == 0) return CFG_OUT_OF_RANGE;
    uint32_t c = 0, t = 0, w = 0;
    const CfgError r = CtiClusNumFindConflict(clusterId, number, &c, &t, &w);
    // The outputs are written only on a conflict; any other result leaves the caller's values as
    // they were.
    if (r == CFG_CONFLICTING_VALUE) {
        if (cluster) *cluster = c;
        if (table) *table = t;
        if (row) *row = w;
    }
    return r;
}

CfgError CtiClusNumDeleteRow(uint32_t row) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    return DeleteRow(*table, row, true);
}

CfgError CtiClusNumBelongsTo(uint32_t clusterId, const cPartyNumber* number) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (const CfgError r = FindNumber(*table, number, &row); r != CFG_SUCCESS) return r;
    // Only the first row holding the number is tested, so the answer concerns that row's cluster.
    return Row(*table, row)->clusterId == clusterId ? CFG_SUCCESS : kCtiRecordMissing;
}

CfgError CtiClusNumAdd(uint32_t clusterId, const cPartyNumber* number, uint32_t* first, uint32_t* second) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!number) return CFG_INVALID_POINTER;
    const uint32_t count = table->KeptCount();
    // The table is full at kCtiClusNumRows rows or at its capacity, whichever is lower.
    if (count >= kCtiClusNumRows || count >= table->GetCapacity()) return CFG_TABLE_FULL;
    if (clusterId == 0 || clusterId > kCtiClusMax || !TabRowExists(kCtiClusTable, clusterId))
        return CFG_INVALID_INDEX;
    if (const CfgError r = CtiClusNumValidate(number); r != CFG_SUCCESS) return r;
    uint32_t found = 0;
    // The same number already in this cluster is reported as existing. Held by another cluster, it
    // goes on to the conflict test below.
    if (FindNumber(*table, number, &found) == CFG_SUCCESS && Row(*table, found)->clusterId == clusterId)
        return kCtiRecordExists;
    uint32_t cluster = 0, where = 0;
    if (const CfgError r = CtiClusNumFindConflict(clusterId, number, &cluster, &where, nullptr); r != CFG_SUCCESS) {
        // On a conflict, *first gets the cluster and *second the table where the conflict was
        // found; on success, *first gets the new row.
        if (first) *first = cluster;
        if (second) *second = where;
        return r;
    }
    // The used rows are packed, so the row at count is the first free one. It is filled here and
    // moved into place below.
    cCtiClusNumRecord* record = Row(*table, count);
    if (!record) return CFG_INVALID_INDEX;
    InitRow(*record);
    record->used = 1;
    record->clusterId = static_cast<uint16_t>(clusterId);
    record->number = *number;
    // The first row not less than the new one; the new row goes before
    // rows it equals.
    uint32_t low = 0, high = count;
    cYieldCounter yield(kSearchYield);
    while (low < high) {
        yield.Tick();
        // Example: kept rows (1,"100"), (1,"200"), (2,"100") and a new (1,"150"). Middle 1 is
        // greater, so high becomes 1; middle 0 is less, so low becomes 1, and the row goes between
        // the two rows of cluster 1.
        const uint32_t middle = (low + high) / 2;
        if (CompareRows(*Row(*table, middle), *record) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // The new row moves from position count to low, and the rows in between shift up by one.
    table->MoveRowPointer(count, low);
    if (first) *first = low;
    table->SetKeptCount(count + 1);
    IndexRow(*record, +1);
    Notify(*table, *record, true);
    return CFG_SUCCESS;
}

CfgError CtiClusNumDelete(uint32_t clusterId, const cPartyNumber* number) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    uint32_t row = 0;
    if (const CfgError r = FindNumber(*table, number, &row); r != CFG_SUCCESS) return r;
    // Only the cluster holding the first matching row may delete it.
    if (Row(*table, row)->clusterId != clusterId) return kCtiRecordMissing;
    return DeleteRow(*table, row, true);
}

CfgError CtiClusNumDeleteCluster(uint32_t clusterId) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (table->KeptCount() == 0) return kCtiRecordMissing;
    uint32_t row = 0;
    if (const CfgError r = FindFirst(*table, clusterId, &row); r != CFG_SUCCESS) return r;
    do {
        // Each row is deleted without its own notification, and each pass rescans from row 0.
        DeleteRow(*table, row, false);
    } while (FindFirst(*table, clusterId, &row) == CFG_SUCCESS);
    // One table change and one full rebuild of the list replace the per-row notifications.
    table->OnTableChanged();
    ListBuildClusterNumbers();
    return CFG_SUCCESS;
}

CfgError CtiClusNumFirst(uint32_t clusterId, uint32_t* row) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    return FindFirst(*table, clusterId, row);
}

CfgError CtiClusNumCount(uint32_t clusterId, uint32_t* count) {
    CTabConfClass* table = NumTable();
    if (!table) return CFG_TABLE_NOT_PRESENT;
    if (!count) return CFG_INVALID_POINTER;
    *count = 0;
    uint32_t row = 0;
    // *count stays 0 when the cluster has no rows or the lookup fails.
    if (const CfgError r = FindFirst(*table, clusterId, &row); r != CFG_SUCCESS) return r;
    const uint32_t end = table->KeptCount();
    // A cluster's rows are contiguous, so counting stops at the first row of another cluster.
    while (row < end && Row(*table, row) && Row(*table, row)->used == 1 && Row(*table, row)->clusterId == clusterId) {
        ++*count;
        ++row;
    }
    return CFG_SUCCESS;
}
