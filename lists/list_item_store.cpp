// Adding and deleting items: where an item goes inside the run of its list,
// which items count as the same item, and the item operations of the whole
// program (add, delete by value or by position, texts and addresses).
#include <algorithm>
#include <cstring>

#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

constexpr size_t kValueSize = sizeof(cListItemRow::value);
constexpr size_t kLongNumber = 33;
constexpr size_t kShortNumber = 23;
constexpr const char* kLocalDevice = "(Local)";
constexpr size_t kOpcUser = 33;
constexpr size_t kOpcInterface = 66;

uint16_t U16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint32_t U32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
int Order(T a, T b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Bytes compared as unsigned values, letters folded to lower case.
int FoldCompare(const uint8_t* a, const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldChar(static_cast<char>(a[i]));
        const unsigned char y = FoldChar(static_cast<char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool FoldEqual(const uint8_t* a, const uint8_t* b, size_t n) { return FoldCompare(a, b, n) == 0; }

using Rank = unsigned (*)(unsigned char c);

unsigned HeadPatternRank(unsigned char c) { return c == '_' ? 43 : c == '^' ? 64 : c; }
unsigned TailPatternRank(unsigned char c) {
    switch (c) {
    case '^': return 122;
    case '?': return 123;
    case '#': return 124;
    case '_': return 125;
    case '*': return 126;
    default: return c;
    }
}
unsigned PairPatternRank(unsigned char c) {
    switch (c) {
    case '^': return 123;
    case '?': return 124;
    case '_': return 125;
    case '*': return 126;
    default: return FoldChar(static_cast<char>(c));
    }
}

int RankedCompare(const uint8_t* a, const uint8_t* b, size_t n, Rank rank) {
    for (size_t i = 0; i < n; ++i) {
        const unsigned x = rank(a[i]), y = rank(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

size_t DigitCount(const uint8_t* number, size_t size) {
    return FieldLength(reinterpret_cast<const char*>(number + 2), size - 2);
}

bool IsNumberWildcard(char c) { return c == '*' || c == '_' || c == '?' || c == '^' || c == '#'; }

bool HasWildcard(const uint8_t* number, size_t size) {
    const char* digits = reinterpret_cast<const char*>(number + 2);
    for (size_t i = 0; i + 2 < size && digits[i] != 0; ++i)
        if (IsNumberWildcard(digits[i])) return true;
    return false;
}

// The order of the called numbers of number pairs.
unsigned CdRank(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case 'C': return 10;
    case 'c': return 11;
    case '^': return 12;
    case '?': return 13;
    case '_': return 14;
    case '*': return 15;
    case 0: return 16;
    default: return c;
    }
}

int CdCompare(const uint8_t* a, const uint8_t* b) {
    for (size_t i = 2; i < kLongNumber; ++i) {
        const int r = Order(CdRank(a[i]), CdRank(b[i]));
        if (r != 0) return r;
        if (a[i] == 0) break;
    }
    if (a[0] != b[0]) return a[0] > b[0] ? -1 : 1;
    if (a[1] != b[1]) return a[1] > b[1] ? -1 : 1;
    return 0;
}

bool HasZones(uint32_t type) {
    switch (type) {
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINN:
    case kListItemINR:
    case kListItemIN2T:
    case kListItemINP:
    case kListItemIS:
    case kListItemXN:
    case kListItemXU:
        return true;
    default:
        return false;
    }
}

// The order of two values of a list inside one zone (tail: the tail zone).
int CompareValues(uint32_t type, bool tail, const uint8_t* a, const uint8_t* b) {
    switch (type) {
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINN: {
        const size_t size = type == kListItemINN ? kShortNumber : kLongNumber;
        if (tail) return FoldCompare(a, b, size);
        const int r = Order(DigitCount(a, size), DigitCount(b, size));
        return r != 0 ? r : RankedCompare(a, b, size, HeadPatternRank);
    }
    case kListItemIS:
    case kListItemXN:
    case kListItemXU: {
        if (!tail) {
            const int r = Order(FieldLength(reinterpret_cast<const char*>(a), kValueSize),
                                FieldLength(reinterpret_cast<const char*>(b), kValueSize));
            if (r != 0) return r;
        }
        return FoldCompare(a, b, kValueSize);
    }
    case kListItemEC:
    case kListItemTUPR:
        return Order(U16(a), U16(b));
    case kListItemIP:
        return Order(U32(a), U32(b));
    case kListItemIR: {
        const int r = Order(U32(a), U32(b));
        return r != 0 ? r : Order(U32(a + 4), U32(b + 4));
    }
    case kListItemCR: {
        const int r = Order(U16(a), U16(b));
        return r != 0 ? r : Order(U16(a + 2), U16(b + 2));
    }
    case kListItemIPT:
    case kListItemICMPT:
        return Order(a[0], b[0]);
    case kListItemMAC:
        return std::memcmp(a, b, 6) < 0 ? -1 : std::memcmp(a, b, 6) > 0 ? 1 : 0;
    case kListItemICAUSE:
        return std::memcmp(a, b, 5) < 0 ? -1 : std::memcmp(a, b, 5) > 0 ? 1 : 0;
    case kListItemTXT:
        return FoldCompare(a, b, 129);
    case kListItemINR:
    case kListItemIN2T: {
        if (!tail) return FoldCompare(a, b, kLongNumber);
        const int r = Order(DigitCount(b, kLongNumber), DigitCount(a, kLongNumber));
        return r != 0 ? r : RankedCompare(a, b, kLongNumber, TailPatternRank);
    }
    case kListItemINP: {
        int r;
        if (tail) {
            r = Order(DigitCount(b, kShortNumber), DigitCount(a, kShortNumber));
            if (r == 0) r = RankedCompare(a, b, kShortNumber, PairPatternRank);
        } else {
            r = FoldCompare(a, b, kShortNumber);
        }
        return r != 0 ? r : CdCompare(a + kShortNumber, b + kShortNumber);
    }
    default:
        return 0;
    }
}

// OPC keys: "*" first, then names without regard to case, "(Local)" last.
int OpcName(const uint8_t* a, const uint8_t* b, bool device) {
    auto rank = [device](const uint8_t* p) {
        const char* text = reinterpret_cast<const char*>(p);
        if (std::strcmp(text, "*") == 0) return 0;
        return device && EqualNoCase(text, kLocalDevice) ? 2 : 1;
    };
    const int r = Order(rank(a), rank(b));
    return r != 0 ? r : FoldCompare(a, b, kOpcUser);
}

int CompareOpc(const uint8_t* a, const uint8_t* b) {
    int r = OpcName(a, b, true);
    if (r == 0) r = OpcName(a + kOpcUser, b + kOpcUser, false);
    return r != 0 ? r : Order(a[kOpcInterface], b[kOpcInterface]);
}

const uint8_t* ValueAt(uint32_t position) {
    const cListItemRow* row = ItemRow(position);
    return row ? row->value : nullptr;
}

// What is known of the order of a list's run: its items in their zones and
// each zone in ascending order (the wildcard items of plain numbers by their
// digit count alone). Known when a run was written in order or checked, kept
// by the ordered inserts and the removals, forgotten by anything else that
// changes a run (the row operations forget it, the ordered ones then keep
// what they knew before); the item count it was known with guards against a
// change not seen here.
enum : uint8_t { kOrderUnknown = 0, kOrderSorted, kOrderUnsorted };
struct RunOrder {
    uint8_t state = kOrderUnknown;
    uint32_t count = 0;
};
RunOrder g_runOrder[kListMaxId + 1];

bool KnownSorted(uint32_t listId, const cListRecord& list) {
    const RunOrder& known = g_runOrder[listId];
    return known.state == kOrderSorted && known.count == list.itemCount;
}

// After an ordered insert or a removal: a run in order before still is.
void KeepOrder(uint32_t listId, bool wasSorted, uint32_t count) {
    g_runOrder[listId] = wasSorted ? RunOrder{kOrderSorted, count} : RunOrder{};
}

bool IsTextZoneType(uint32_t type) {
    return type == kListItemIS || type == kListItemXN || type == kListItemXU;
}

// The tail zone's first slot; in a text run in order (halve: known so) the
// pattern items all come first, so the first plain text is found by halving.
uint32_t ZoneStart(uint32_t listId, const cListRecord& list, bool halve) {
    if (!IsTextZoneType(list.itemType) || list.itemCount == 0 || list.firstItem == 0 || !halve)
        return ListZoneStart(listId);
    // Most runs hold no pattern: their first item begins the tail zone.
    uint32_t lo = list.firstItem, hi = lo + list.itemCount;
    if (ItemInTailZone(list.itemType, ValueAt(lo))) return lo;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (!ItemInTailZone(list.itemType, ValueAt(mid))) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

bool IsSinglePort(const uint8_t* value) { return U16(value) == U16(value + 2); }

// The first port range of a port run in order (the single ports first).
uint32_t FirstPortRange(uint32_t first, uint32_t end) {
    while (first < end) {
        const uint32_t mid = first + (end - first) / 2;
        if (IsSinglePort(ValueAt(mid))) first = mid + 1;
        else end = mid;
    }
    return first;
}

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The first slot of [lo, hi) whose value is not below the one asked
// (compare: the order of a slot's value against it).
template <typename Compare>
uint32_t LowerBound(uint32_t lo, uint32_t hi, Compare compare) {
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (compare(ValueAt(mid)) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// Slot at which a new value goes inside the run of its list. A run known in
// order is halved where a pass would walk (TUP, OPC, the zone start of
// texts), unless walk is set.
uint32_t OrderedPosition(uint32_t listId, const cListRecord& list, const uint8_t* value, bool walk) {
    const bool halve = !walk && KnownSorted(listId, list);
    const uint32_t first = list.firstItem;
    const uint32_t end = first + list.itemCount;
    const uint32_t type = list.itemType;
    if (list.itemCount == 0 || first == 0) return 0;
    switch (type) {
    case kListItemRU:
    case kListItemMR:
        return end;
    case kListItemTUP: {
        if (!IsSinglePort(value)) return end;
        if (halve) {
            return LowerBound(first, FirstPortRange(first, end),
                              [value](const uint8_t* v) { return Order(U16(v), U16(value)); });
        }
        uint32_t i = first;
        for (const uint8_t* v; i < end && (v = ValueAt(i)) && U16(v) == U16(v + 2) && U16(v) < U16(value); ++i) {
        }
        return i;
    }
    case kListItemOPC: {
        if (std::strcmp(reinterpret_cast<const char*>(value), "*") == 0 &&
            std::strcmp(reinterpret_cast<const char*>(value + kOpcUser), "*") == 0 && value[kOpcInterface] == 0)
            return first;
        // Behind the items equal to it in the three keys.
        if (halve)
            return LowerBound(first, end, [value](const uint8_t* v) { return CompareOpc(v, value) <= 0 ? -1 : 1; });
        uint32_t i = first;
        for (const uint8_t* v; i < end && (v = ValueAt(i)) && CompareOpc(v, value) <= 0; ++i) {
        }
        return i;
    }
    default:
        break;
    }
    uint32_t lo = first, hi = end;
    bool tail = false;
    if (HasZones(type)) {
        const uint32_t boundary = ZoneStart(listId, list, halve);
        tail = ItemInTailZone(type, value);
        if (tail) lo = boundary;
        else hi = boundary;
    }
    // The first slot whose value is not below the new one.
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const uint8_t* v = ValueAt(mid);
        if (v && CompareValues(type, tail, v, value) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

bool NumberEqual(const uint8_t* item, const uint8_t* given, size_t size, bool anyCodes) {
    if (!FoldEqual(item + 2, given + 2, size - 2)) return false;
    for (size_t i = 0; i < 2; ++i)
        if (item[i] != given[i] && !(anyCodes && (item[i] == 0xFF || given[i] == 0xFF))) return false;
    return true;
}

// The wildcard position of a pair's first number, its length when none.
size_t FirstWildcard(const uint8_t* number) {
    const char* digits = reinterpret_cast<const char*>(number + 2);
    size_t i = 0;
    while (i < kShortNumber - 2 && digits[i] && !IsNumberWildcard(digits[i])) ++i;
    return i;
}

bool PairEqualLoose(const uint8_t* item, const uint8_t* given) {
    for (size_t i = 0; i < 2; ++i)
        if (item[i] != given[i] && item[i] != 0xFF && given[i] != 0xFF) return false;
    if (FoldEqual(item + 2, given + 2, kShortNumber - 2))
        return NumberEqual(item + kShortNumber, given + kShortNumber, kLongNumber, true);
    if (!HasWildcard(item, kShortNumber) || !HasWildcard(given, kShortNumber)) return false;
    if (DigitCount(item, kShortNumber) != DigitCount(given, kShortNumber)) return false;
    const size_t wildcard = FirstWildcard(item);
    return wildcard == FirstWildcard(given) && FoldEqual(item + 2, given + 2, wildcard);
}

bool ValuesEqual(uint32_t type, bool exact, const uint8_t* item, const uint8_t* given) {
    switch (type) {
    case kListItemIN:
    case kListItemINR:
    case kListItemIN2T:
    case kListItemINN: {
        const size_t size = type == kListItemINN ? kShortNumber : kLongNumber;
        return NumberEqual(item, given, size, !exact && !HasWildcard(given, size));
    }
    case kListItemCLNUM:
        return NumberEqual(item, given, kLongNumber, !exact);
    case kListItemIS:
    case kListItemXU:
    case kListItemTXT:
    case kListItemOPC:
        return FoldEqual(item, given, kValueSize);
    case kListItemINP:
        return exact ? FoldEqual(item, given, kShortNumber + kLongNumber) : PairEqualLoose(item, given);
    default:
        return std::memcmp(item, given, kValueSize) == 0;
    }
}

int CheckedListForDelete(uint32_t listId, cListRecord** out) {
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    if (listId == 0) return kBadName;
    cListRecord* list = UsedList(listId);
    if (!list) return kNoList;
    if (list->kind == kListKindVirtual) return kBadListType;
    *out = list;
    return kOk;
}

// Removes the item at a slot of the list and gives back its bytes.
int RemoveItem(const cListRecord& list, uint32_t position) {
    ListBudgetSettle();
    const cListItemRow* row = ItemRow(position);
    if (!row) return kBadIndex;
    const uint32_t size = row->StoredSize(list.itemType);
    const uint32_t listId = row->listId;
    const bool sorted = KnownSorted(listId, list);
    ListGuard();
    const int rc = ListItemRemoveRow(position);
    if (rc == kOk) KeepOrder(listId, sorted, list.itemCount);
    if (rc == kOk) ListBudgetGive(size);
    ListGuard();
    return rc;
}

// An item of the list at a position; 12 for another list's row.
int ItemOfList(uint32_t listId, uint32_t position, const cListItemRow** out) {
    if (ListItemUsedRows() == 0) return kTableEmpty;
    const cListItemRow* row = position == 0 || position > ListItemMaxRows() ? nullptr : ItemRow(position);
    if (!row || row->listId != listId || position > ListItemUsedRows()) return kBadIndex;
    *out = row;
    return kOk;
}

uint32_t ListIdOf(const char* name) { return name ? ListFindByName(name, 0) : 0; }

bool OrderedNumberType(uint32_t type) { return type == kListItemIN || type == kListItemCLNUM; }

// Types whose order decides their equality: an item equal to a value sorts
// equal to it in the same zone, so a run in order is searched by halving.
bool OrderDecidesEquality(uint32_t type) {
    switch (type) {
    case kListItemIS:
    case kListItemEC:
    case kListItemXN:
    case kListItemXU:
    case kListItemIP:
    case kListItemIR:
    case kListItemCR:
    case kListItemTUP:
    case kListItemIPT:
    case kListItemMAC:
    case kListItemICMPT:
    case kListItemTXT:
    case kListItemOPC:
    case kListItemICAUSE:
    case kListItemTUPR:
        return true;
    default:
        return false;
    }
}

// Whether value follows previous in a run in order (previous null: the
// first item). The single ports come before the ranges, which keep the order
// they came in; the OPC interface codes are not letters (equal without
// regard to case, they would sort apart).
bool Follows(uint32_t type, bool tail, const uint8_t* previous, bool previousTail, const uint8_t* value) {
    switch (type) {
    case kListItemTUP:
        if (!previous || !IsSinglePort(previous)) return !previous || !IsSinglePort(value);
        return !IsSinglePort(value) || U16(previous) <= U16(value);
    case kListItemOPC:
        return !IsLetter(value[kOpcInterface]) && (!previous || CompareOpc(previous, value) <= 0);
    default:
        return !previous || tail != previousTail || CompareValues(type, tail, previous, value) <= 0;
    }
}

bool RunSorted(uint32_t listId, const cListRecord& list) {
    RunOrder& known = g_runOrder[listId];
    if (known.state != kOrderUnknown && known.count == list.itemCount) return known.state == kOrderSorted;
    const uint32_t type = list.itemType;
    const uint32_t first = list.firstItem;
    const uint32_t end = first + list.itemCount;
    const bool zones = HasZones(type);
    const uint32_t boundary = zones ? ListZoneStart(listId) : first;
    bool sorted = list.itemCount == 0 || first != 0;
    const uint8_t* previous = nullptr;
    bool previousTail = false;
    size_t digits = 0;
    for (uint32_t i = first; sorted && i < end; ++i) {
        const cListItemRow* row = ItemRow(i);
        const bool tail = zones && i >= boundary;
        sorted = row && row->listId == listId && (!zones || ItemInTailZone(type, row->value) == tail);
        if (!sorted) break;
        if (!OrderedNumberType(type)) {
            sorted = Follows(type, tail, previous, previousTail, row->value);
            previous = row->value;
            previousTail = tail;
        } else if (tail) {
            sorted = !previous || FoldCompare(previous, row->value, kLongNumber) <= 0;
            previous = row->value;
        } else {
            // The wildcard items ascend by their digit count first.
            const size_t count = DigitCount(row->value, kLongNumber);
            sorted = count >= digits;
            digits = count;
        }
    }
    known = {sorted ? kOrderSorted : kOrderUnsorted, list.itemCount};
    return sorted;
}

// ItemFind over a run in order of a type whose order decides its equality:
// the items equal to the value all sort equal to it in its zone, so the first
// of them is among the items from the first one not below the value on. That
// first item not below is where an insert would put the value (*place; 0
// where the insert finds its place otherwise).
uint32_t FindInSortedRun(uint32_t listId, const cListRecord& list, const uint8_t* value, bool exact,
                         uint32_t* place) {
    const uint32_t type = list.itemType;
    uint32_t lo = list.firstItem, hi = lo + list.itemCount;
    *place = 0;
    // placed: the first item not below is the place of an insert.
    const auto firstEqual = [&](auto compare, bool placed) {
        const uint32_t lower = LowerBound(lo, hi, compare);
        if (placed && list.itemCount != 0) *place = lower;
        for (uint32_t i = lower; i < hi; ++i) {
            const uint8_t* v = ValueAt(i);
            if (!v || compare(v) != 0) break;
            if (ValuesEqual(type, exact, v, value)) return i;
        }
        return uint32_t{0};
    };
    switch (type) {
    case kListItemTUP: {
        const uint32_t ranges = FirstPortRange(lo, hi);
        if (!IsSinglePort(value)) {
            // A range is equal to ranges only, which are not in order.
            for (uint32_t i = ranges; i < hi; ++i) {
                const uint8_t* v = ValueAt(i);
                if (v && ValuesEqual(type, exact, v, value)) return i;
            }
            return 0;
        }
        hi = ranges;
        return firstEqual([value](const uint8_t* v) { return Order(U16(v), U16(value)); }, true);
    }
    case kListItemOPC:
        if (IsLetter(value[kOpcInterface])) return ItemFindInOrder(listId, value, exact);
        // An insert goes behind the items equal in the three keys.
        return firstEqual([value](const uint8_t* v) { return CompareOpc(v, value); }, false);
    default: {
        bool tail = false;
        if (HasZones(type)) {
            const uint32_t boundary = ZoneStart(listId, list, true);
            tail = ItemInTailZone(type, value);
            if (tail) lo = boundary;
            else hi = boundary;
        }
        return firstEqual([type, tail, value](const uint8_t* v) { return CompareValues(type, tail, v, value); },
                          true);
    }
    }
}

// Whether an item whose code folds to folded may equal the given code.
bool CodeMayMatch(uint8_t folded, uint8_t given, bool anyCodes) {
    return folded == FoldChar(static_cast<char>(given)) || (anyCodes && (folded == 0xFF || given == 0xFF));
}

// ItemFind over an ordered run of plain numbers. The wildcard items come
// first, by digit count: those of the value's count are asked one by one
// (equal digits have an equal count). The others ascend by codes, then digits
// (letters folded): for each run of equal folded codes that may match, the
// items with the value's folded digits are found by halving, and of those the
// first that is equal answers, as the pass in order would.
uint32_t FindInOrderedRun(uint32_t listId, const cListRecord& list, const uint8_t* value, bool anyCodes) {
    const uint32_t end = list.firstItem + list.itemCount;
    const uint32_t boundary = ListZoneStart(listId);
    const size_t count = DigitCount(value, kLongNumber);
    uint32_t lo = list.firstItem, hi = boundary;
    while (lo < hi) {
        const uint32_t mid = lo + (hi - lo) / 2;
        if (DigitCount(ValueAt(mid), kLongNumber) < count) lo = mid + 1;
        else hi = mid;
    }
    for (uint32_t i = lo; i < boundary && DigitCount(ValueAt(i), kLongNumber) == count; ++i)
        if (NumberEqual(ValueAt(i), value, kLongNumber, anyCodes)) return i;
    const uint8_t* digits = value + 2;
    for (uint32_t group = boundary; group < end;) {
        const uint8_t* head = ValueAt(group);
        lo = group + 1;
        hi = end;
        // Most runs hold one group of codes: its end is the run's end.
        if (lo < hi && FoldCompare(ValueAt(hi - 1), head, 2) <= 0) lo = hi;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            if (FoldCompare(ValueAt(mid), head, 2) <= 0) lo = mid + 1;
            else hi = mid;
        }
        const uint32_t groupEnd = lo;
        if (CodeMayMatch(FoldChar(static_cast<char>(head[0])), value[0], anyCodes) &&
            CodeMayMatch(FoldChar(static_cast<char>(head[1])), value[1], anyCodes)) {
            lo = group;
            hi = groupEnd;
            while (lo < hi) {
                const uint32_t mid = lo + (hi - lo) / 2;
                if (FoldCompare(ValueAt(mid) + 2, digits, kLongNumber - 2) < 0) lo = mid + 1;
                else hi = mid;
            }
            for (uint32_t i = lo; i < groupEnd && FoldEqual(ValueAt(i) + 2, digits, kLongNumber - 2); ++i)
                if (NumberEqual(ValueAt(i), value, kLongNumber, anyCodes)) return i;
        }
        group = groupEnd;
    }
    return 0;
}

}  // namespace

uint32_t g_forgetAll = 0;

uint32_t ListOrderEpoch() { return g_forgetAll; }

void ListOrderForget(uint32_t listId) {
    if (listId == 0) {
        ++g_forgetAll;
        for (RunOrder& known : g_runOrder) known = {};
    } else if (listId <= kListMaxId) {
        g_runOrder[listId] = {};
    }
}

namespace {

// ItemFind; *place becomes the slot an insert of the value would take when
// the search found it on the way, else 0.
uint32_t FindItem(uint32_t listId, const uint8_t* value, bool exact, uint32_t* place) {
    *place = 0;
    const cListRecord* list = UsedList(listId);
    if (!list || !value || list->kind == kListKindVirtual) return 0;
    const uint32_t type = list->itemType;
    const size_t size = type == kListItemINN ? kShortNumber : kLongNumber;
    const bool anyCodes = type == kListItemCLNUM ? !exact : !exact && !HasWildcard(value, size);
    if (OrderedNumberType(type) && RunSorted(listId, *list)) return FindInOrderedRun(listId, *list, value, anyCodes);
    if (OrderDecidesEquality(type) && RunSorted(listId, *list))
        return FindInSortedRun(listId, *list, value, exact, place);
    return ItemFindInOrder(listId, value, exact);
}

// ItemInsert at a place found before (0: found here).
int InsertItem(const cListItemRow& row, bool countBytes, bool checkDuplicate, uint32_t place) {
    if (!ItemTable()) return kTableNotPresent;
    cListRecord* list = UsedList(row.listId);
    if (!list) return ListSlot(row.listId) ? kBadListType : kBadPointer;
    if (list->kind == kListKindVirtual) return kBadListType;
    if (ListCheckItemType(list->itemType) != kOk) return kBadListType;
    if (checkDuplicate && ItemFind(row.listId, row.value, true) != 0) return kItemExists;
    const uint32_t position = place != 0 ? place : OrderedPosition(row.listId, *list, row.value, false);
    const bool sorted = KnownSorted(row.listId, *list);
    ListGuard();
    const int rc = ListItemInsertRow(position, reinterpret_cast<const uint8_t*>(&row));
    if (rc == kOk) KeepOrder(row.listId, sorted, list->itemCount);
    if (rc == kOk && countBytes) ListBudgetTake(row.StoredSize(list->itemType));
    ListGuard();
    return rc;
}

}  // namespace

uint32_t ItemFind(uint32_t listId, const uint8_t* value, bool exact) {
    uint32_t place = 0;
    return FindItem(listId, value, exact, &place);
}

uint32_t ItemFindInOrder(uint32_t listId, const uint8_t* value, bool exact) {
    const cListRecord* list = UsedList(listId);
    if (!list || !value || list->kind == kListKindVirtual) return 0;
    const uint32_t type = list->itemType;
    // Plain numbers: whether the codes may differ is a property of the value
    // asked, found once.
    const bool plainNumber = type == kListItemIN || type == kListItemINR || type == kListItemIN2T ||
                             type == kListItemINN || type == kListItemCLNUM;
    const size_t size = type == kListItemINN ? kShortNumber : kLongNumber;
    const bool anyCodes = type == kListItemCLNUM ? !exact : !exact && !HasWildcard(value, size);
    for (uint32_t i = 0; i < list->itemCount; ++i) {
        const cListItemRow* row = ItemRow(list->firstItem + i);
        if (!row || row->listId != listId) break;
        ListYieldTick(type);
        if (plainNumber ? NumberEqual(row->value, value, size, anyCodes) : ValuesEqual(type, exact, row->value, value))
            return list->firstItem + i;
    }
    return 0;
}

uint32_t ItemPlace(uint32_t listId, const uint8_t* value, bool walk) {
    const cListRecord* list = UsedList(listId);
    if (!list || !value || list->kind == kListKindVirtual || ListCheckItemType(list->itemType) != kOk) return 0;
    return OrderedPosition(listId, *list, value, walk);
}

int ItemInsert(const cListItemRow& row, bool countBytes, bool checkDuplicate) {
    return InsertItem(row, countBytes, checkDuplicate, 0);
}

cItemAppendRun::cItemAppendRun(uint32_t listId) : m_listId(listId) { Start(); }

void cItemAppendRun::Start() {
    m_open = false;
    const cListRecord* list = UsedList(m_listId);
    if (!list || !ItemTable() || list->kind == kListKindFree || list->kind == kListKindVirtual) return;
    m_type = list->itemType;
    // Lists whose order is not one comparison take the ordered insert.
    if (ListCheckItemType(m_type) != kOk || m_type == kListItemTUP || m_type == kListItemOPC) return;
    m_zones = HasZones(m_type);
    if (list->itemCount == 0 && list->firstItem == 0) {
        for (uint32_t id = m_listId + 1; id <= kListMaxId; ++id) {
            const cListRecord* next = UsedList(id);
            if (next && next->kind != kListKindVirtual && next->itemCount != 0 && next->firstItem != 0) return;
        }
        m_empty = true;
        m_tailSeen = false;
    } else {
        const uint32_t end = list->firstItem + list->itemCount;
        if (list->itemCount == 0 || list->firstItem == 0 || end != ListItemUsedRows() + 1) return;
        const cListItemRow* last = ItemRow(end - 1);
        if (!last) return;
        m_last = *last;
        m_empty = false;
        m_tailSeen = m_zones && ListZoneStart(m_listId) < end;
    }
    m_open = true;
}

bool cItemAppendRun::Take(const cListItemRow& row) {
    if (!m_open) return false;
    // The place the ordered insert would find: behind the last item when the
    // new one is in the last zone of the run and not below its last item.
    const bool tail = m_zones && ItemInTailZone(m_type, row.value);
    bool behind;
    if (m_empty || m_type == kListItemRU || m_type == kListItemMR)
        behind = true;
    else if (m_zones && tail != m_tailSeen)
        behind = tail;
    else
        behind = CompareValues(m_type, tail, m_last.value, row.value) < 0;
    if (!behind) return false;
    m_rows.push_back(row);
    m_last = row;
    m_empty = false;
    m_tailSeen = m_tailSeen || tail;
    return true;
}

int cItemAppendRun::Flush() {
    int rc = kOk;
    if (!m_rows.empty()) {
        rc = ListItemAppendRun(m_listId, m_rows.data(), static_cast<uint32_t>(m_rows.size()));
        if (rc == kBadIndex) {
            // The run no longer ends the rows in use: one by one.
            rc = kOk;
            for (const cListItemRow& row : m_rows)
                if (rc == kOk) rc = ItemInsert(row, false, false);
        }
        m_rows.clear();
    }
    Start();
    return rc;
}

bool cItemRunBuilder::CanReplace(uint32_t listId) {
    const cListRecord* list = listId == 0 || listId > kListMaxId ? nullptr : UsedList(listId);
    if (!list || !ItemTable() || list->kind == kListKindFree || list->kind == kListKindVirtual) return false;
    if (!OrderedNumberType(list->itemType) || ListCheckItemType(list->itemType) != kOk) return false;
    if (list->itemCount == 0 || list->firstItem == 0) return false;
    // The whole run is the list's own rows, all in use, and the budget holds
    // their bytes: what emptying the list would give back.
    const uint32_t end = list->firstItem + list->itemCount;
    if (end < list->firstItem || end - 1 > ListItemUsedRows()) return false;
    ListBudgetSettle();
    uint64_t bytes = 0;
    for (uint32_t i = list->firstItem; i < end; ++i) {
        const cListItemRow* row = ItemRow(i);
        if (!row || row->listId != listId) return false;
        bytes += row->StoredSize(list->itemType);
    }
    return bytes <= ListBudgetUsed();
}

cItemRunBuilder::cItemRunBuilder(uint32_t listId, bool replacing) : m_listId(listId) {
    const cListRecord* list = listId == 0 ? nullptr : UsedList(listId);
    if (!list || !ItemTable() || list->kind == kListKindFree || list->kind == kListKindVirtual) return;
    if (replacing && !CanReplace(listId)) return;
    if ((!replacing && list->itemCount != 0) || ListCheckItemType(list->itemType) != kOk) return;
    m_type = list->itemType;
    m_direct = m_type != kListItemIN && m_type != kListItemCLNUM;
    if (!replacing) return;
    m_replacing = true;
    m_heldRows = list->itemCount;
    for (uint32_t i = 0; i < m_heldRows; ++i) m_heldBytes += ItemRow(list->firstItem + i)->StoredSize(m_type);
    // The new run is most often the one held.
    m_rows.reserve(m_heldRows);
    m_next.reserve(m_heldRows);
}

int cItemRunBuilder::Add(const char* text) {
    if (m_direct) return ListItemAdd(m_listId, text, nullptr);
    // The checks of ListItemAdd, in its order, with the items kept here
    // counted as if they were in the table.
    if (!text) return kBadItemValue;
    if (ListItemUsedRows() - m_heldRows + m_rows.size() + 1 >= static_cast<uint64_t>(ListItemMaxRows()) + 1)
        return kTableFull;
    if (EqualNoCase(text, "<null>")) return kBadItemValue;
    // One parse for the text that is taken; a refused one is checked again
    // for the answer of the check (the parse that builds refuses more).
    cListItemRow row;
    int code = kBadItemValue;
    if (!row.FromText(m_type, text, &code)) {
        const int rc = ListItemCheckText(text, m_type);
        return rc != kOk ? rc : code;
    }
    row.listId = static_cast<uint8_t>(m_listId);
    // The items that ItemFind would have found equal share the folded digits.
    if (m_heads.size() < 2 * (m_rows.size() + 1)) Rehash();
    const uint32_t bucket = Hash(row) & static_cast<uint32_t>(m_heads.size() - 1);
    const bool anyCodes = m_type == kListItemCLNUM || !HasWildcard(row.value, kLongNumber);
    for (uint32_t index = m_heads[bucket]; index != UINT32_MAX; index = m_next[index]) {
        if (NumberEqual(m_rows[index].value, row.value, kLongNumber, anyCodes)) {
            row.Release(m_type);
            return kItemExists;
        }
    }
    const uint32_t size = row.StoredSize(m_type);
    const bool fits = m_replacing ? ListBudgetFitsInstead(m_bytes + size, m_heldBytes)
                                  : ListBudgetFits(static_cast<uint32_t>(m_bytes + size));
    if (m_bytes + size > UINT32_MAX || !fits) {
        row.Release(m_type);
        return kNoRoom;
    }
    m_bytes += size;
    m_next.push_back(m_heads[bucket]);
    m_heads[bucket] = static_cast<uint32_t>(m_rows.size());
    m_rows.push_back(row);
    return kOk;
}

uint32_t cItemRunBuilder::Hash(const cListItemRow& row) const {
    uint32_t h = 2166136261u;
    for (size_t i = 2; i < kLongNumber; ++i) h = (h ^ FoldChar(static_cast<char>(row.value[i]))) * 16777619u;
    return h;
}

void cItemRunBuilder::Rehash() {
    size_t size = 64;
    while (size < 4 * (m_rows.size() + 1)) size *= 2;
    m_heads.assign(size, UINT32_MAX);
    m_next.assign(m_rows.size(), UINT32_MAX);
    for (uint32_t i = 0; i < m_rows.size(); ++i) {
        const uint32_t bucket = Hash(m_rows[i]) & static_cast<uint32_t>(size - 1);
        m_next[i] = m_heads[bucket];
        m_heads[bucket] = i;
    }
}

bool cItemRunBuilder::SameAsHeld(const std::vector<uint32_t>& order) const {
    const cListRecord* list = UsedList(m_listId);
    if (!list || list->itemCount != order.size() || order.size() != m_heldRows) return false;
    for (uint32_t i = 0; i < order.size(); ++i) {
        const cListItemRow* row = ItemRow(list->firstItem + i);
        if (!row || std::memcmp(row, &m_rows[order[i]], sizeof *row) != 0) return false;
    }
    return CountsAsItems(*list);
}

bool cItemRunBuilder::CountsAsItems(const cListRecord& list) {
    // The counters as a fill would count them.
    cListRecord counted = list;
    counted.zoneCount = 0;
    std::memset(counted.lengthCounters, 0, sizeof counted.lengthCounters);
    counted.wideNumbers = 0;
    counted.wideReplacements = 0;
    for (uint32_t i = 0; i < list.itemCount; ++i) {
        const cListItemRow* row = ItemRow(list.firstItem + i);
        if (!row) return false;
        CountItem(counted, row->value, +1);
    }
    return std::memcmp(&counted, &list, sizeof counted) == 0;
}

void cItemRunBuilder::KeepHeld(uint32_t listId, uint32_t items) {
    ListOrderForget(listId);
    ItemTable()->OnTableChanged();
    ListTable()->OnTableChanged();
    g_runOrder[listId] = {kOrderSorted, items};
    ListTable()->OnTableChanged();
}

int cItemRunBuilder::Finish() {
    if (m_replacing && m_rows.empty()) {
        const int rc = ListClear(m_listId);
        return rc == kListHasNoItems ? kOk : rc;
    }
    if (m_direct || m_rows.empty()) return kOk;
    // One by one, each item went to the first place of its zone whose value
    // was not below it: zone, then value, and of equal values the later first.
    // Each value turned once into bytes that compare as CompareValues does
    // in its zone: the zone, the digit count (wildcard zone), then the
    // ranked (wildcard zone) or folded (other zone) bytes.
    struct Keyed {
        uint8_t key[2 + kLongNumber];
        uint32_t index;
    };
    std::vector<Keyed> keyed(m_rows.size());
    for (uint32_t i = 0; i < keyed.size(); ++i) {
        const uint8_t* value = m_rows[i].value;
        Keyed& k = keyed[i];
        const bool tail = ItemInTailZone(m_type, value);
        k.index = i;
        k.key[0] = tail ? 1 : 0;
        k.key[1] = tail ? 0 : static_cast<uint8_t>(DigitCount(value, kLongNumber));
        for (size_t b = 0; b < kLongNumber; ++b)
            k.key[2 + b] = static_cast<uint8_t>(tail ? FoldChar(static_cast<char>(value[b])) : HeadPatternRank(value[b]));
    }
    const auto before = [](const Keyed& a, const Keyed& b) {
        const int r = std::memcmp(a.key, b.key, sizeof a.key);
        return r != 0 ? r < 0 : a.index > b.index;
    };
    // Tables kept in number order most often give the items in list order.
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) std::sort(keyed.begin(), keyed.end(), before);
    std::vector<uint32_t> order(keyed.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = keyed[i].index;
    int rc = kOk;
    if (m_replacing && SameAsHeld(order)) {
        // The items held are the new run: the tables change as an empty and
        // a fill would change them, the rows stay.
        for (cListItemRow& row : m_rows) row.Release(m_type);
        KeepHeld(m_listId, m_heldRows);
        m_rows.clear();
        m_heads.clear();
        m_next.clear();
        m_bytes = 0;
        return kOk;
    }
    if (m_replacing) {
        rc = ListClear(m_listId);
        if (rc != kOk) return rc;
    }
    ListGuard();
    rc = ListItemInsertRun(m_listId, m_rows.data(), static_cast<uint32_t>(m_rows.size()), order.data());
    if (rc == kOk) {
        if (const cListRecord* list = UsedList(m_listId)) g_runOrder[m_listId] = {kOrderSorted, list->itemCount};
        ListBudgetTake(static_cast<uint32_t>(m_bytes));
        ListTable()->OnTableChanged();
    }
    ListGuard();
    m_rows.clear();
    m_heads.clear();
    m_next.clear();
    m_bytes = 0;
    return rc;
}

}  // namespace lists

using namespace lists;

int ListItemAdd(uint32_t listId, const char* text, uint32_t* duplicate) {
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    if (!text) return kBadItemValue;
    const cListRecord* list = listId == 0 ? nullptr : ListSlot(listId);
    if (!list) return kNoList;
    if (list->kind == kListKindFree || list->kind == kListKindVirtual) return kBadListType;
    if (ListItemUsedRows() + 1 >= ListItemMaxRows() + 1) return kTableFull;
    if ((list->itemType == kListItemRU || list->itemType == kListItemMR) && list->itemCount != 0)
        return kListFull;
    if (EqualNoCase(text, "<null>")) return kBadItemValue;
    int rc = ListItemCheckText(text, list->itemType);
    if (rc != kOk) return rc;
    cListItemRow row;
    int code = kBadItemValue;
    if (!row.FromText(list->itemType, text, &code)) return code;
    row.listId = static_cast<uint8_t>(listId);
    uint32_t place = 0;
    const uint32_t found = FindItem(listId, row.value, false, &place);
    if (found != 0) {
        if (duplicate) *duplicate = found;
        row.Release(list->itemType);
        return kItemExists;
    }
    if (!ListBudgetFits(row.StoredSize(list->itemType))) {
        row.Release(list->itemType);
        return kNoRoom;
    }
    rc = InsertItem(row, true, false, place);
    if (rc != kOk) {
        row.Release(list->itemType);
        return rc;
    }
    ListTable()->OnTableChanged();
    return kOk;
}

int ListItemAddByName(const char* name, const char* text, uint32_t* duplicate) {
    const uint32_t id = ListIdOf(name);
    if (id == 0) return ListTable() ? kNoList : kTableNotPresent;
    return ListItemAdd(id, text, duplicate);
}

int ListItemDelete(uint32_t listId, const char* text) {
    cListRecord* list = nullptr;
    const int checked = CheckedListForDelete(listId, &list);
    if (checked != kOk) return checked;
    if (!text) return kBadItemValue;
    if (ListItemUsedRows() == 0) return kTableEmpty;
    if (list->itemCount == 0 || list->firstItem == 0) return kListHasNoItems;
    if (EqualNoCase(text, "<null>")) return kBadItemValue;
    uint32_t type = list->itemType;
    if (ListItemCheckText(text, type) != kOk) {
        // A replacement or number-and-text item may be named by its number alone.
        const bool byNumber = (type == kListItemINR || type == kListItemIN2T) &&
                              ListItemCheckText(text, kListItemIN) == kOk;
        if (!byNumber) return kItemMissing;
        type = kListItemIN;
    }
    cListItemRow row;
    int code = kBadItemValue;
    if (!row.FromText(type, text, &code)) return code;
    row.listId = static_cast<uint8_t>(listId);
    const uint32_t found = ItemFind(listId, row.value, true);
    row.Release(type);
    if (found == 0) return kItemMissing;
    return RemoveItem(*list, found);
}

int ListItemDeleteByName(const char* name, const char* text) {
    const uint32_t id = ListIdOf(name);
    if (id == 0) return ListTable() ? kNoList : kTableNotPresent;
    return ListItemDelete(id, text);
}

int ListItemDeleteAt(uint32_t listId, uint32_t position) {
    cListRecord* list = nullptr;
    const int checked = CheckedListForDelete(listId, &list);
    if (checked != kOk) return checked;
    if (ListItemUsedRows() == 0) return kTableEmpty;
    const cListItemRow* row = nullptr;
    const int rc = ItemOfList(listId, position, &row);
    if (rc != kOk) return rc;
    if (list->itemCount == 0) return kListHasNoItems;
    return RemoveItem(*list, position);
}

int ListItemDeleteAtByName(const char* name, uint32_t position) {
    const uint32_t id = ListIdOf(name);
    if (id == 0) return ListTable() ? kNoList : kTableNotPresent;
    return ListItemDeleteAt(id, position);
}

int ListDropLocalOpcUser(const char* userName) {
    if (!userName) return kBadPointer;
    if (!*userName) return kBadValue;
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    for (uint32_t id = 1; id <= kListMaxId; ++id) {
        const cListRecord* list = UsedList(id);
        if (!list || list->itemType != kListItemOPC) continue;
        bool found = true;
        while (found && list->itemCount != 0) {
            found = false;
            for (uint32_t i = list->firstItem; i < list->firstItem + list->itemCount; ++i) {
                const cListItemRow* row = ItemRow(i);
                if (!row || row->listId != id) break;
                const char* device = reinterpret_cast<const char*>(row->value);
                const char* user = reinterpret_cast<const char*>(row->value + kOpcUser);
                if (EqualNoCase(device, kLocalDevice) && FieldLength(user, kOpcUser) < kOpcUser &&
                    EqualNoCase(user, userName)) {
                    found = ListItemDeleteAt(id, i) == kOk;
                    break;
                }
            }
        }
    }
    return kOk;
}

int ListItemText(uint32_t listId, uint32_t position, char* buffer, uint32_t length, bool commaForm) {
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    if (!buffer || length == 0) return kBadPointer;
    const cListRecord* list = UsedList(listId);
    if (!list) return kNoList;
    if (list->kind == kListKindVirtual) {
        const uint8_t* entry = ListVirtualEntry(listId, position);
        if (!entry) return kBadIndex;
        if (list->itemType != kListItemIN && list->itemType != kListItemINN) return kBadListType;
        if (length < kLongNumber) return kBadLength;
        cListItemRow row{};
        std::memcpy(row.value, entry, kShortNumber);
        row.value[kShortNumber - 1] = 0;
        return row.ToText(list->itemType, buffer, length, commaForm, false, false);
    }
    const cListItemRow* row = nullptr;
    const int rc = ItemOfList(listId, position, &row);
    if (rc != kOk) return rc;
    return row->ToText(list->itemType, buffer, length, commaForm, list->wideNumbers != 0,
                       list->wideReplacements != 0);
}

namespace {

int IpItem(uint32_t listId, uint32_t position, uint32_t itemType, const cListItemRow** row) {
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    if (ListItemUsedRows() == 0) return kTableEmpty;
    const cListItemRow* item = position == 0 || position > ListItemMaxRows() ? nullptr : ItemRow(position);
    if (!item || item->listId != listId) return kBadIndex;
    const cListRecord* list = UsedList(listId);
    if (!list) return kNoList;
    if (list->itemType != itemType) return kBadListType;
    *row = item;
    return kOk;
}

}  // namespace

int ListItemGetIp(uint32_t listId, uint32_t position, uint32_t* address) {
    if (!address) return kBadPointer;
    const cListItemRow* row = nullptr;
    const int rc = IpItem(listId, position, kListItemIP, &row);
    if (rc == kOk) *address = U32(row->value);
    return rc;
}

int ListItemGetIpRange(uint32_t listId, uint32_t position, uint32_t* first, uint32_t* last) {
    if (!first || !last) return kBadPointer;
    const cListItemRow* row = nullptr;
    const int rc = IpItem(listId, position, kListItemIR, &row);
    if (rc == kOk) {
        *first = U32(row->value);
        *last = U32(row->value + 4);
    }
    return rc;
}
