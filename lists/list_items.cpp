// The item table (4101): one array of item rows in which the items of each
// list form one run, the runs in the order of list ids. Inserting and
// removing a row moves the later rows and the first indices of the later
// lists, and keeps the zone, length and wide counters of the list.
#include <algorithm>
#include <cstring>

#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

// Bytes copied per item by ListGetMacItems; each MAC item value starts with these six bytes.
constexpr uint32_t kMacBytes = 6;
// Text length that NumberTextLength must exceed for an item to count in wideNumbers or
// wideReplacements.
constexpr uint32_t kWideNumberText = 22;

// Items in use: slots 1..g_itemsUsed of the array.
uint32_t g_itemsUsed = 0;

// Sources of the virtual lists, by list id; list field 10 holds the list id
// as handle and the number of array slots.
struct VirtualSource {
    // Caller-owned array of entry pointers; ListVirtualEntry indexes it directly with the item
    // index, not relative to firstItem.
    const uint8_t* const* entries;
    // Usable entries; set to 0 whenever entries is null.
    uint32_t slots;
};
// One source per list id, 0..kListMaxId; written only by ListSetVirtualSource.
VirtualSource g_virtualSources[kListMaxId + 1] = {};

// Null when the item table is absent or is not a CTabConfClass, because dynamic_cast yields null
// for a failed pointer cast.
CTabConfClass* ItemClass() { return dynamic_cast<CTabConfClass*>(ItemTable()); }

// A set of wildcard characters, one flag per byte value.
struct WildcardSet {
    // Indexed by the byte as unsigned char, so bytes above 127 get their own flags instead of
    // negative indices.
    bool has[256] = {};
};

// Stops at the terminating zero; a repeated character only sets its flag again.
constexpr WildcardSet MakeWildcardSet(const char* wildcards) {
    WildcardSet set;
    for (const char* w = wildcards; *w != 0; ++w) set.has[static_cast<unsigned char>(*w)] = true;
    return set;
}

// Reads at most size bytes and stops at the first zero, so a field without a terminator is still
// bounded. Example: "12*" with size 31 returns true at index 2.
bool HasWildcard(const char* text, size_t size, const WildcardSet& wildcards) {
    for (size_t i = 0; i < size && text[i] != 0; ++i)
        if (wildcards.has[static_cast<unsigned char>(text[i])]) return true;
    return false;
}

// Number wildcards add '_' and '^' to the text set.
constexpr WildcardSet kNumberWildcards = MakeWildcardSet("*_?^#");
constexpr WildcardSet kTextWildcards = MakeWildcardSet("*?#");

// Text length of the number record at value: digits, and one letter for each
// of type of number and numbering plan that is not any.
uint32_t NumberTextLength(const uint8_t* number, size_t digitsSize) {
    // Bytes 0 and 1 hold type of number and numbering plan, 0xFF meaning any; digits start at byte
    // 2. Example: both set and digits "12345" give 2 + 5 = 7.
    const uint32_t letters = (number[0] != 0xFF ? 1u : 0u) + (number[1] != 0xFF ? 1u : 0u);
    return letters + static_cast<uint32_t>(FieldLength(reinterpret_cast<const char*>(number + 2), digitsSize));
}

// A counter one up or down, stopping at its bounds.
uint32_t Stepped(uint32_t counter, int delta) {
    // Saturating step: 0 stays 0 on -1 and UINT32_MAX stays on +1, so an unbalanced remove cannot
    // wrap a counter.
    if (delta > 0 && counter != UINT32_MAX) return counter + 1;
    if (delta < 0 && counter != 0) return counter - 1;
    return counter;
}

// Adds delta to the first index of every later list that holds items.
void ShiftLaterRuns(uint32_t listId, int delta) {
    // The list table found once for all the later lists.
    CTabConfBlock* lists = ListTable();
    // The record size check guards the reinterpret_cast to cListRecord below.
    if (!lists || lists->GetRecordSize() != sizeof(cListRecord)) return;
    uint8_t* const* rows = lists->RowArray();
    // Bounded by both the id range and the table capacity, so rows[id] is never read past the row
    // array.
    const uint32_t end = std::min<uint32_t>(kListMaxId + 1, lists->GetCapacity());
    for (uint32_t id = listId + 1; id < end; ++id) {
        cListRecord* slot = reinterpret_cast<cListRecord*>(rows[id]);
        // Free slots, virtual lists and empty lists own no run in the item array, so their
        // firstItem is left alone; runs are in id order, so only ids above listId lie behind the
        // changed spot.
        cListRecord* list = slot && slot->kind != kListKindFree ? slot : nullptr;
        if (list && list->kind != kListKindVirtual && list->itemCount != 0 && list->firstItem != 0)
            list->firstItem = static_cast<uint32_t>(static_cast<int64_t>(list->firstItem) + delta);
    }
}

// ListOrderForget runs before the checks, so even a rejected write drops the cached order. Row 0
// is never an item; parameter 1 is the list id byte, accepted up to kListMaxId + 1.
CfgError ValidateItemParam(CTabConfClass& table, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    ListOrderForget(0);
    if (row == 0 || row >= table.GetCapacity()) return kBadIndex;
    if (paramId == 1 && length && *length >= 1 && *static_cast<const uint8_t*>(data) > kListMaxId + 1)
        return kBadValue;
    return kOk;
}

// After-allocation hook: the table starts with no rows in use.
void ResetItems(CTabConfClass& table) {
    g_itemsUsed = 0;
    ListOrderForget(0);
    // Rows go in at the first free slot and out to the last used one, at
    // any place of the runs: their pointers move in blocks.
    table.MoveRowsInBlocks(true);
}

// Delete-all hook: returns kOk without touching any row or g_itemsUsed.
CfgError KeepAllItems(CTabConfClass&) { return kOk; }

// Hooks not set here stay value-initialised from the empty braces.
constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateItemParam;
    hooks.deleteAllRows = KeepAllItems;
    hooks.afterAlloc = ResetItems;
    return hooks;
}
// A static constexpr object, so the address passed to TabRegisterClassHooks stays valid for the
// whole program.
constexpr CTabClassHooks kItemHooks = MakeHooks();

}  // namespace

CTabConfBlock* ItemTable() { return TabGet(kListItemTableId); }

// Null for position 0, positions at or past capacity, or a record size other than cListItemRow. It
// does not check g_itemsUsed, so free rows behind the ones in use are returned too.
cListItemRow* ItemRow(uint32_t position) {
    CTabConfBlock* table = ItemTable();
    if (!table || position == 0 || position >= table->GetCapacity() || table->GetRecordSize() != sizeof(cListItemRow))
        return nullptr;
    return reinterpret_cast<cListItemRow*>(table->GetRow(position));
}

// The value holds two type bytes and then digits for number kinds, or text from byte 0 for IS, XN
// and XU. For IN, CLNUM and INN the tail zone holds items without wildcards; for INR, IN2T and INP
// it holds items with wildcards; other kinds have none.
bool ItemInTailZone(uint32_t itemType, const uint8_t* value) {
    const char* digits = reinterpret_cast<const char*>(value + 2);
    switch (itemType) {
    case kListItemIN:
    case kListItemCLNUM:
        return !HasWildcard(digits, 31, kNumberWildcards);
    case kListItemINN:
        return !HasWildcard(digits, 21, kNumberWildcards);
    case kListItemINR:
    case kListItemIN2T:
        return HasWildcard(digits, 31, kNumberWildcards);
    case kListItemINP:
        return HasWildcard(digits, 21, kNumberWildcards);
    case kListItemIS:
    case kListItemXN:
    case kListItemXU:
        return !HasWildcard(reinterpret_cast<const char*>(value), 163, kTextWildcards);
    default:
        return false;
    }
}

// Called with +1 after an item is written and with -1 before it is released, so the counters
// always follow the rows of the run. INN is not counted in zoneCount; ListZoneStart scans for it
// instead.
void CountItem(cListRecord& list, const uint8_t* value, int delta) {
    const uint32_t type = list.itemType;
    const bool counted = type == kListItemIN || type == kListItemCLNUM || type == kListItemINR ||
                         type == kListItemIN2T || type == kListItemINP;
    if (counted && ItemInTailZone(type, value)) {
        list.zoneCount = Stepped(list.zoneCount, delta);
        if (type == kListItemINP) {
            // For INP, the digit length picks the counter: a digit field of 6 characters steps
            // lengthCounters[5]; lengths 0 or above 20 step none.
            const size_t digits = FieldLength(reinterpret_cast<const char*>(value + 2), 21);
            if (digits >= 1 && digits <= 20)
                list.lengthCounters[digits - 1] = Stepped(list.lengthCounters[digits - 1], delta);
        }
    }
    if ((type == kListItemIN || type == kListItemINR || type == kListItemIN2T) &&
        NumberTextLength(value, 31) > kWideNumberText)
        list.wideNumbers = Stepped(list.wideNumbers, delta);
    // INR items carry a second number record at byte 34, the replacement, checked against the same
    // width.
    if (type == kListItemINR && NumberTextLength(value + 34, 31) > kWideNumberText)
        list.wideReplacements = Stepped(list.wideReplacements, delta);
}

}  // namespace lists

using namespace lists;

void ListRegisterItemTableHooks() { TabRegisterClassHooks(kListItemTableId, &kItemHooks); }

// The list table hooks are registered before the item table hooks.
void ListRegisterTableHooks() {
    ListRegisterListTableHooks();
    ListRegisterItemTableHooks();
}

// Slot 0 is never an item, hence capacity minus one; a missing or zero-capacity table gives 0.
uint32_t ListItemMaxRows() {
    CTabConfBlock* table = ItemTable();
    return table && table->GetCapacity() != 0 ? table->GetCapacity() - 1 : 0;
}

// Reports 0 when the table is absent, whatever the counter holds.
uint32_t ListItemUsedRows() { return ItemTable() ? g_itemsUsed : 0; }

// Byte 0 of the row names the list. The full check comes before ListOrderForget, so a full table
// leaves the cached order in place.
int ListItemInsertRow(uint32_t position, const uint8_t* row) {
    CTabConfClass* table = ItemClass();
    if (!table) return kTableNotPresent;
    if (!row) return kBadPointer;
    const uint32_t listId = row[0];
    cListRecord* list = UsedList(listId);
    if (!list || list->kind == kListKindVirtual) return kBadListType;
    if (g_itemsUsed >= ListItemMaxRows()) return kTableFull;
    ListOrderForget(listId);
    // For an empty list the position argument is ignored: the row goes at the first row of the
    // next later list that holds items, or after the rows in use when there is none.
    if (list->itemCount == 0) {
        // A first item goes where the next run with items begins.
        position = g_itemsUsed + 1;
        for (uint32_t id = listId + 1; id <= kListMaxId; ++id) {
            const cListRecord* next = UsedList(id);
            if (next && next->kind != kListKindVirtual && next->itemCount != 0 && next->firstItem != 0) {
                position = next->firstItem;
                break;
            }
        }
    } else if (position < list->firstItem || position > list->firstItem + list->itemCount) {
        return kBadIndex;
    }
    // Also at the end of the rows in use, so that the table sees every row
    // taken from its free ones.
    if (!table->MoveRowPointer(g_itemsUsed + 1, position)) return kBadIndex;
    cListItemRow* slot = ItemRow(position);
    if (!slot) return kBadIndex;
    // The whole row is copied, including its list id byte, before the counters read slot->value.
    std::memcpy(slot, row, sizeof *slot);
    ++g_itemsUsed;
    if (list->itemCount == 0) list->firstItem = position;
    ++list->itemCount;
    CountItem(*list, slot->value, +1);
    // Compared with the new count: a row placed at the last used slot has no run behind it to
    // shift.
    if (position < g_itemsUsed) ShiftLaterRuns(listId, +1);
    table->OnTableChanged();
    ListTable()->OnTableChanged();
    return kOk;
}

// Adds count rows at the end of the rows in use; nothing behind moves, so no later firstItem
// changes.
int ListItemAppendRun(uint32_t listId, const cListItemRow* rows, uint32_t count) {
    CTabConfClass* table = ItemClass();
    if (!table) return kTableNotPresent;
    if (!rows && count != 0) return kBadPointer;
    cListRecord* list = UsedList(listId);
    if (!list || list->kind == kListKindVirtual) return kBadListType;
    if (count == 0) return kOk;
    // Written as a subtraction so a large count cannot overflow the sum.
    if (count > ListItemMaxRows() - g_itemsUsed) return kTableFull;
    ListOrderForget(listId);
    // The run must end at the last row in use (an empty list: no later run
    // holds items), so that nothing behind it moves.
    if (list->itemCount != 0 && list->firstItem + list->itemCount != g_itemsUsed + 1) return kBadIndex;
    if (list->itemCount == 0) {
        for (uint32_t id = listId + 1; id <= kListMaxId; ++id) {
            const cListRecord* next = UsedList(id);
            if (next && next->kind != kListKindVirtual && next->itemCount != 0 && next->firstItem != 0)
                return kBadIndex;
        }
    }
    const uint32_t position = g_itemsUsed + 1;
    // The free rows written here become rows in use without a move.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* slot = table->GetRow(position + i);
        if (!slot) return kBadIndex;
        std::memcpy(slot, &rows[i], sizeof rows[i]);
        // The list id byte is overwritten, so the caller's rows need not carry it.
        slot[0] = static_cast<uint8_t>(listId);
        CountItem(*list, rows[i].value, +1);
    }
    g_itemsUsed += count;
    if (list->itemCount == 0) list->firstItem = position;
    list->itemCount += count;
    table->OnTableChanged();
    ListTable()->OnTableChanged();
    return kOk;
}

// Only fills an empty list; order, when given, is a permutation: slot i receives rows[order[i]].
int ListItemInsertRun(uint32_t listId, const cListItemRow* rows, uint32_t count, const uint32_t* order) {
    CTabConfClass* table = ItemClass();
    if (!table) return kTableNotPresent;
    if (!rows && count != 0) return kBadPointer;
    cListRecord* list = UsedList(listId);
    if (!list || list->kind == kListKindVirtual) return kBadListType;
    if (list->itemCount != 0) return kBadIndex;
    if (count == 0) return kOk;
    ListOrderForget(listId);
    // ListBudgetSettle runs before the full check.
    ListBudgetSettle();
    if (count > ListItemMaxRows() - g_itemsUsed) return kTableFull;
    // Where the next run with items begins, as for a first item.
    uint32_t position = g_itemsUsed + 1;
    for (uint32_t id = listId + 1; id <= kListMaxId; ++id) {
        const cListRecord* next = UsedList(id);
        if (next && next->kind != kListKindVirtual && next->itemCount != 0 && next->firstItem != 0) {
            position = next->firstItem;
            break;
        }
    }
    // The free rows behind the ones in use come to the position.
    if (!table->RotateRowPointers(position, g_itemsUsed + 1, g_itemsUsed + 1 + count)) return kBadIndex;
    for (uint32_t i = 0; i < count; ++i) {
        cListItemRow* slot = ItemRow(position + i);
        if (!slot) return kBadIndex;
        // The list id is then set on each slot, whatever the source row held.
        std::memcpy(slot, &rows[order ? order[i] : i], sizeof *slot);
        slot->listId = static_cast<uint8_t>(listId);
        CountItem(*list, slot->value, +1);
    }
    g_itemsUsed += count;
    list->firstItem = position;
    list->itemCount = count;
    ShiftLaterRuns(listId, static_cast<int>(count));
    table->OnTableChanged();
    ListTable()->OnTableChanged();
    return kOk;
}

// The position must be in use and lie inside the run of the list the row names.
int ListItemRemoveRow(uint32_t position) {
    CTabConfClass* table = ItemClass();
    if (!table) return kTableNotPresent;
    cListItemRow* slot = ItemRow(position);
    if (!slot || position > g_itemsUsed) return kBadIndex;
    const uint32_t listId = slot->listId;
    cListRecord* list = UsedList(listId);
    if (!list || position < list->firstItem || position >= list->firstItem + list->itemCount) return kBadIndex;
    ListOrderForget(listId);
    // Counters are undone from the value before Release uses the item type on it.
    CountItem(*list, slot->value, -1);
    slot->Release(list->itemType);
    // The released row goes to the last used slot and becomes the first free row after the
    // decrement. Example: 10 in use, remove 4: rows 5..10 move to 4..9, later runs shift down by
    // one.
    table->MoveRowPointer(position, g_itemsUsed);
    --g_itemsUsed;
    // An empty list gets firstItem 0, which every reader treats as no run.
    if (--list->itemCount == 0) list->firstItem = 0;
    ShiftLaterRuns(listId, -1);
    table->OnTableChanged();
    ListTable()->OnTableChanged();
    return kOk;
}

// A virtual list has no rows in the array; for it only the counters are reset.
int ListClear(uint32_t listId) {
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    if (listId == 0 || listId > kListMaxId) return kBadIndex;
    cListRecord* list = UsedList(listId);
    if (!list) return kNoList;
    if (list->itemCount == 0 || list->firstItem == 0) return kListHasNoItems;
    ListBudgetSettle();
    ListGuard();
    ListOrderForget(listId);
    if (list->kind != kListKindVirtual) {
        // The run goes in one move: its rows given back and emptied, then
        // carried behind the rows in use.
        CTabConfClass* table = ItemClass();
        const uint32_t first = list->firstItem;
        uint32_t count = 0;
        // Counts rows from firstItem while they are in use and still carry the list id, so a run
        // that ends early stops the walk.
        while (count < list->itemCount && first + count <= g_itemsUsed) {
            cListItemRow* item = ItemRow(first + count);
            if (!item || item->listId != listId) break;
            // Each row's stored size goes back to the budget before Release.
            ListBudgetGive(item->StoredSize(list->itemType));
            item->Release(list->itemType);
            ++count;
        }
        // The emptied rows [first, first + count) are carried behind the rows in use, and later
        // runs move down by count.
        if (count != 0 && table && table->RotateRowPointers(first, first + count, g_itemsUsed + 1)) {
            g_itemsUsed -= count;
            ShiftLaterRuns(listId, -static_cast<int>(count));
            table->OnTableChanged();
        }
    }
    list->itemCount = 0;
    list->firstItem = 0;
    list->zoneCount = 0;
    std::memset(list->lengthCounters, 0, sizeof list->lengthCounters);
    list->wideNumbers = 0;
    list->wideReplacements = 0;
    ListTable()->OnTableChanged();
    ListGuard();
    return kOk;
}

int ListClearByName(const char* name) {
    const uint32_t id = ListFindByName(name, 0);
    // An id of 0 means no list of that name; the result tells a missing table apart from a missing
    // list.
    if (id == 0) return ListTable() ? kNoList : kTableNotPresent;
    return ListClear(id);
}

// Returns the first row of the tail zone, or 0 for an empty list.
uint32_t ListZoneStart(uint32_t listId) {
    const cListRecord* list = UsedList(listId);
    if (!list || list->itemCount == 0 || list->firstItem == 0) return 0;
    const uint32_t end = list->firstItem + list->itemCount;
    switch (list->itemType) {
    case kListItemIN:
    case kListItemCLNUM:
    case kListItemINR:
    case kListItemIN2T:
    case kListItemINP:
        // Counted kinds keep their tail-zone items at the end of the run. Example: firstItem 5, 10
        // items, zoneCount 4: end 15, start 11. The min keeps the start inside the run.
        return end - (list->zoneCount < list->itemCount ? list->zoneCount : list->itemCount);
    case kListItemIS:
    case kListItemXN:
    case kListItemXU:
    case kListItemINN:
        // Kinds without a counter are scanned; a missing row also ends the scan there.
        for (uint32_t i = list->firstItem; i < end; ++i) {
            const cListItemRow* item = ItemRow(i);
            if (!item || ItemInTailZone(list->itemType, item->value)) return i;
        }
        return end;
    default:
        // Other kinds treat the whole run as one zone.
        return list->firstItem;
    }
}

// *length is the buffer size on entry and the bytes written on return. Example: 20 gives 3 items,
// 18 bytes; 5 gives 0 bytes and still kOk.
int ListGetMacItems(uint32_t listId, uint8_t* buffer, uint32_t* length) {
    if (!buffer) return kBadPointer;
    if (!length || *length == 0) return kBadLength;
    if (!ListTable() || !ItemTable()) return kTableNotPresent;
    const cListRecord* list = listId == 0 || listId > kListMaxId ? nullptr : UsedList(listId);
    if (!list) return kNoList;
    if (list->itemType != kListItemMAC) return kBadListType;
    if (list->itemCount == 0 || list->firstItem == 0) return kListHasNoItems;
    uint32_t written = 0;
    for (uint32_t i = 0; i < list->itemCount && written + kMacBytes <= *length; ++i) {
        const cListItemRow* item = ItemRow(list->firstItem + i);
        if (!item || item->listId != listId) break;
        std::memcpy(buffer + written, item->value, kMacBytes);
        written += kMacBytes;
    }
    *length = written;
    return kOk;
}

int ListItemGetField(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    return TabGetParam(kListItemTableId, row, paramId, buffer, length);
}

int ListSetVirtualSource(uint32_t listId, const uint8_t* const* entries, uint32_t slots) {
    cListRecord* list = UsedList(listId);
    if (!list) return ListTable() ? kNoList : kTableNotPresent;
    if (list->kind != kListKindVirtual) return kBadListType;
    // A null entries pointer clears the source and its slot count.
    g_virtualSources[listId] = {entries, entries ? slots : 0};
    // The list record keeps the list id and slot count, copied as two uint32 values;
    // ListVirtualEntry trusts the source only while the stored id matches the list.
    const uint32_t handle[2] = {entries ? listId : 0, entries ? slots : 0};
    std::memcpy(list->virtualSource, handle, sizeof handle);
    return kOk;
}

// The index must lie inside the list's item range and below both the stored and the current slot
// count; otherwise null.
const uint8_t* ListVirtualEntry(uint32_t listId, uint32_t index) {
    const cListRecord* list = UsedList(listId);
    if (!list || list->kind != kListKindVirtual || list->firstItem == 0) return nullptr;
    uint32_t handle[2] = {};
    std::memcpy(handle, list->virtualSource, sizeof handle);
    if (handle[0] != listId) return nullptr;
    const VirtualSource& source = g_virtualSources[listId];
    if (!source.entries || index < list->firstItem || index >= list->firstItem + list->itemCount ||
        index >= source.slots || index >= handle[1])
        return nullptr;
    return source.entries[index];
}
