// The list table (4100): creation, deletion and checked fields of the lists,
// their reference counts and the storage budget of the list block.
#include <cstring>

#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/tab_conf_class.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

namespace lists {
namespace {

constexpr uint32_t kClusterTableId = 4146;
constexpr uint32_t kEntryHead = 11;
constexpr uint32_t kDefaultItemCapacity = 4000;
// Both the unit BudgetLimit rounds to and the one extra unit it always adds.
constexpr uint32_t kBlockRoom = 30720;

// Bytes of the list block used by the lists and their items.
uint32_t g_budgetUsed = 0;
// Set by a list block load: the budget is counted again before it is next
// used or changed, once however many blocks came.
bool g_budgetStale = false;

// Sizes the budget from the item row capacity. Each row is reckoned at 163 bytes plus a fixed
// 24500, the whole number of kBlockRoom units in that is taken, and one more unit is added. With
// no row maximum and at most one item slot, 4000 rows give (4000*163+24500)/30720 = 22 units, so
// the limit is 23*30720 = 706560. The 64-bit arithmetic keeps a large capacity from wrapping
// before the clamp.
uint32_t BudgetLimit() {
    uint32_t m = ListItemMaxRows();
    if (m == 0) {
        const uint32_t slots = TabListItemSlots();
        m = slots > 1 ? slots - 1 : kDefaultItemCapacity;
    }
    const uint64_t blocks = (static_cast<uint64_t>(m) * 163 + 24500) / kBlockRoom;
    const uint64_t limit = blocks * kBlockRoom + kBlockRoom;
    return limit > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(limit);
}

// Budget cost of a list without its items: kEntryHead plus the stored lengths of the name and the
// description. A name of 3 characters and no description cost 14 bytes.
uint32_t HeadSize(const cListRecord& list) {
    return kEntryHead + static_cast<uint32_t>(FieldLength(list.name, sizeof list.name)) +
           static_cast<uint32_t>(FieldLength(list.descr, sizeof list.descr));
}

// A numeric field of at most four bytes is copied into the low-address bytes of a zeroed value, in
// host byte order. A null pointer or a longer field reads as 0.
uint32_t ReadValue(const void* data, uint32_t length) {
    uint32_t value = 0;
    if (data && length <= sizeof value) std::memcpy(&value, data, length);
    return value;
}

// A text field of a set: at most size - 1 characters, terminated.
void CopyField(char* out, size_t size, const void* data, uint32_t length) {
    std::memset(out, 0, size);
    // The copy stops at the first zero within the given length, so bytes after the text are
    // dropped.
    const size_t n = length < size ? length : size;
    std::memcpy(out, data, FieldLength(static_cast<const char*>(data), n));
}

// A change of a text field (name or description) gives back or takes the
// difference of its length from the budget.
int ChangeTextBudget(size_t oldLength, size_t newLength) {
    // Growth must fit the budget, and otherwise fails with kNoRoom and leaves the count unchanged;
    // shrinking always succeeds. A name going from 5 to 8 characters takes 3 bytes.
    if (newLength > oldLength) return ListBudgetTake(static_cast<uint32_t>(newLength - oldLength));
    ListBudgetGive(static_cast<uint32_t>(oldLength - newLength));
    return kOk;
}

// The budget is moved as part of the check once the new name is accepted; a failing check leaves
// it as it was. The buffer holds one character beyond kNameMax, so an over-long name survives the
// copy long enough for ListCheckName to reject it by length.
int CheckNameChange(uint32_t listId, const cListRecord& list, const void* data, uint32_t length) {
    char name[kNameMax + 2];
    CopyField(name, sizeof name, data, length);
    // The length is the same, so no budget change is due.
    if (EqualNoCase(name, list.name)) return kOk;  // the letter case alone
    int rc = ListCheckNameForType(name, list.itemType);
    if (rc != kOk) return rc;
    // The list's own id is skipped, so only another list with this name counts as a clash.
    if (ListFindByName(name, listId) != 0) return kListExists;
    return ChangeTextBudget(FieldLength(list.name, sizeof list.name), std::strlen(name));
}

// Follows the same order as the name check, without the type and duplicate rules; a text differing
// only in letter case is accepted unchecked.
int CheckDescriptionChange(const cListRecord& list, const void* data, uint32_t length) {
    char text[kDescriptionMax + 2];
    CopyField(text, sizeof text, data, length);
    if (EqualNoCase(text, list.descr)) return kOk;
    const int rc = ListCheckDescription(text);
    if (rc != kOk) return rc;
    return ChangeTextBudget(FieldLength(list.descr, sizeof list.descr), std::strlen(text));
}

// Validation hook of the list table, where row is the list id. A change to a field that decides
// which item rows belong to a list drops the list's remembered order before the check, whether or
// not the check then passes. A missing length counts as zero, which makes numeric fields read as
// 0.
CfgError ValidateListParam(CTabConfClass&, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    if (paramId == kFieldKind || paramId == kFieldItemType || paramId == kFieldFirstItem ||
        paramId == kFieldItemCount || paramId == kFieldZoneCount)
        ListOrderForget(row);
    return ListCheckParam(row, paramId, data, length ? *length : 0);
}

// Runs after the table is allocated: the count starts at zero and any pending recount is dropped.
void ResetBudget(CTabConfClass&) {
    g_budgetUsed = 0;
    g_budgetStale = false;
}

// A request to delete all rows through the table class is answered with success, and every list is
// left in place.
CfgError KeepAllRows(CTabConfClass&) { return kOk; }

// Hooks not set here stay zero from the value initialisation.
constexpr CTabClassHooks MakeHooks() {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateListParam;
    hooks.deleteAllRows = KeepAllRows;
    hooks.afterAlloc = ResetBudget;
    return hooks;
}
constexpr CTabClassHooks kListHooks = MakeHooks();

}  // namespace

CTabConfBlock* ListTable() { return TabGet(kListTableId); }

// Gives the row for an id in 1..kListMaxId, used or free. It returns null when the table is
// missing or its record size differs from cListRecord, so the cast never reads a row of another
// layout.
cListRecord* ListSlot(uint32_t listId) {
    if (listId < 1 || listId > kListMaxId) return nullptr;
    CTabConfBlock* table = ListTable();
    if (!table || table->GetRecordSize() != sizeof(cListRecord)) return nullptr;
    return reinterpret_cast<cListRecord*>(table->GetRow(listId));
}

// Free slots give null here as well, so callers get null for both bad ids and unused ones.
cListRecord* UsedList(uint32_t listId) {
    cListRecord* list = ListSlot(listId);
    return list && list->kind != kListKindFree ? list : nullptr;
}

}  // namespace lists

using namespace lists;

void ListRegisterListTableHooks() { TabRegisterClassHooks(kListTableId, &kListHooks); }

void ListGuard() {}

// Case-insensitive linear search from id 1 in which the first match wins and 0 means none. skipId
// lets a list look for clashes other than itself; 0 skips nothing, since ids start at 1. A stored
// name that fills its whole field without a terminator is never matched. The yield counter is
// ticked once per slot.
uint32_t ListFindByName(const char* name, uint32_t skipId) {
    if (!name || !ListTable()) return 0;
    ListGuard();
    cYieldCounter yield(20);
    uint32_t found = 0;
    for (uint32_t id = 1; id <= kListMaxId && found == 0; ++id) {
        yield.Tick();
        if (id == skipId) continue;
        const cListRecord* list = UsedList(id);
        if (list && FieldLength(list->name, sizeof list->name) < sizeof list->name && EqualNoCase(list->name, name))
            found = id;
    }
    ListGuard();
    return found;
}

// The found id is stored narrowed to 8 bits.
bool ListExists(const char* name, uint8_t* listId) {
    const uint32_t id = ListFindByName(name, 0);
    if (id == 0) return false;
    if (listId) *listId = static_cast<uint8_t>(id);
    return true;
}

// The stored field itself is returned, and null for a free or bad id.
const char* ListGetDescription(uint32_t listId) {
    const cListRecord* list = UsedList(listId);
    return list ? list->descr : nullptr;
}

bool ListIsSystemList(uint32_t listId) {
    const cListRecord* list = UsedList(listId);
    return list && ListIsSystemKind(list->kind);
}

// Argument checks run before the budget is settled or any slot is touched, in this order: table,
// name, item type, name for the type, kind, type allowed for a virtual list, cluster table for EC
// lists, description. A virtual list may hold only IN or INN items. An existing name gives
// kListExists; otherwise the lowest free slot is taken.
int ListCreate(uint32_t itemType, const char* name, const char* description, uint32_t kind) {
    CTabConfBlock* table = ListTable();
    if (!table) return kTableNotPresent;
    if (!name) return kBadName;
    int rc = ListCheckItemType(itemType);
    if (rc == kOk) rc = ListCheckNameForType(name, itemType);
    if (rc != kOk) return rc;
    if (kind < kListKindUser || kind > kListKindVirtual) return kBadName;
    if (kind == kListKindVirtual && itemType != kListItemIN && itemType != kListItemINN) return kBadListType;
    if (itemType == kListItemEC && !TabExists(kClusterTableId)) return kBadListType;
    if (description && (rc = ListCheckDescription(description)) != kOk) return rc;
    // A load may have left the count stale, so it is recounted here and the take below works
    // against current figures.
    ListBudgetSettle();
    ListGuard();
    rc = kOk;
    cListRecord* found = nullptr;
    if (ListFindByName(name, 0) != 0) {
        rc = kListExists;
    } else {
        for (uint32_t slot = 1; slot <= kListMaxId && !found; ++slot) {
            cListRecord* candidate = ListSlot(slot);
            if (candidate && candidate->kind == kListKindFree) found = candidate;
        }
        if (!found) rc = kTableFull;
    }
    if (rc == kOk && found) {
        cListRecord& list = *found;
        // The slot is zeroed first, so the name and description end in zeros and every other field
        // starts at 0.
        std::memset(&list, 0, sizeof list);
        list.kind = static_cast<uint8_t>(kind);
        list.itemType = static_cast<uint8_t>(itemType);
        // Name and description are cut at kNameMax and kDescriptionMax characters; both lengths
        // were checked above.
        std::memcpy(list.name, name, FieldLength(name, kNameMax));
        if (description) std::memcpy(list.descr, description, FieldLength(description, kDescriptionMax));
        // When the head does not fit, the record is zeroed again and the table is not marked
        // changed.
        if (ListBudgetTake(HeadSize(list)) == kOk) {
            table->OnTableChanged();
        } else {
            std::memset(&list, 0, sizeof list);
            rc = kNoRoom;
        }
    }
    ListGuard();
    return rc;
}

// A list can be deleted only when it has no counted reference and no rule list names it. A virtual
// list loses its source; a non-virtual list with items has them cleared first, and a failing clear
// stops the delete with the list left in place. Only after that is the head cost given back and
// the record zeroed.
int ListDelete(const char* name) {
    if (!ListTable()) return kTableNotPresent;
    if (!name) return kBadName;
    ListGuard();
    const uint32_t id = ListFindByName(name, 0);
    int rc = id == 0 ? kNoList : kOk;
    // When no id is found, list is null, but rc is already kNoList, so each later test stops
    // before reading it.
    cListRecord* list = UsedList(id);
    if (rc == kOk && (list->refCount != 0 || ListReferencingRules(id, nullptr, nullptr))) rc = kListInUse;
    if (rc == kOk && list->kind == kListKindVirtual) ListSetVirtualSource(id, nullptr, 0);
    if (rc == kOk && list->kind != kListKindVirtual && list->itemCount != 0) rc = ListClear(id);
    if (rc == kOk) {
        ListBudgetGive(HeadSize(*list));
        std::memset(list, 0, sizeof *list);
        ListTable()->OnTableChanged();
    }
    ListGuard();
    return rc;
}

// Called by the validation hook for every field. A free slot is still checked. Numeric fields are
// read with ReadValue, while the name and description get the raw bytes and also move the budget.
int ListCheckParam(uint32_t listId, uint16_t paramId, const void* data, uint32_t length) {
    cListRecord* list = ListSlot(listId);
    if (!list) return ListTable() ? kBadIndex : kTableNotPresent;
    if (!data) return kBadPointer;
    const uint32_t value = ReadValue(data, length);
    switch (paramId) {
    case kFieldKind:
        return value <= kListKindVirtual ? kOk : kBadValue;
    case kFieldItemType:
        return ListCheckItemType(value);
    case kFieldRefCount:
        return value <= 0xFFFF ? kOk : kOutOfRange;
    case kFieldName:
        return CheckNameChange(listId, *list, data, length);
    case kFieldDescription:
        return CheckDescriptionChange(*list, data, length);
    case kFieldFirstItem:
        // With ListItemMaxRows() at 4000, a first item of 3999 passes and 4000 fails, while an
        // item count of 4000 passes. Virtual lists skip both bounds, judged by the kind already
        // stored.
        return list->kind == kListKindVirtual || value < ListItemMaxRows() ? kOk : kBadValue;
    case kFieldItemCount:
        return list->kind == kListKindVirtual || value <= ListItemMaxRows() ? kOk : kBadValue;
    case kFieldEditable:
        return value < 2 ? kOk : kOutOfRange;
    // Fields without a rule are accepted as given.
    default:
        return kOk;
    }
}

// The data is copied into a zeroed buffer the size of one record, so the table layer gets its own
// writable copy; longer input fails with kBadLength.
int ListSetField(uint32_t listId, uint16_t paramId, const void* data, uint32_t length) {
    if (!ListTable()) return kTableNotPresent;
    if (!data) return kBadPointer;
    uint8_t copy[sizeof(cListRecord)] = {};
    if (length > sizeof copy) return kBadLength;
    std::memcpy(copy, data, length);
    return TabSetParam(kListTableId, listId, paramId, copy, &length);
}

int ListGetField(uint32_t listId, uint16_t paramId, void* buffer, uint32_t* length) {
    return TabGetParam(kListTableId, listId, paramId, buffer, length);
}

// An unknown name gives kNoList before any field check.
int ListSetParam(const char* name, uint16_t paramId, const void* data, uint32_t length) {
    if (!ListTable()) return kTableNotPresent;
    if (!name) return kBadName;
    const uint32_t id = ListFindByName(name, 0);
    return id == 0 ? kNoList : ListSetField(id, paramId, data, length);
}

int ListGetParam(const char* name, uint16_t paramId, void* buffer, uint32_t* length) {
    if (!ListTable()) return kTableNotPresent;
    if (!name) return kBadName;
    const uint32_t id = ListFindByName(name, 0);
    return id == 0 ? kNoList : ListGetField(id, paramId, buffer, length);
}

// The count stops at 0xFFFF, the same ceiling ListCheckParam enforces for the field, and each
// change marks the table changed.
int ListAddRef(uint32_t listId) {
    if (!ListTable()) return kTableNotPresent;
    cListRecord* list = UsedList(listId);
    if (!list) return kNoList;
    if (list->refCount == 0xFFFF) return kTooManyRefs;
    ++list->refCount;
    ListTable()->OnTableChanged();
    return kOk;
}

int ListRelease(uint32_t listId) {
    if (!ListTable()) return kTableNotPresent;
    cListRecord* list = UsedList(listId);
    if (!list) return kNoList;
    // Releasing an unreferenced list succeeds without change, so extra releases cannot wrap the
    // count.
    if (list->refCount == 0) return kOk;
    --list->refCount;
    ListTable()->OnTableChanged();
    return kOk;
}

bool ListIsReferenced(uint32_t listId) {
    const cListRecord* list = UsedList(listId);
    return list && list->refCount != 0;
}

// Finds the rule lists, of type RU or MR and other than listId, whose first item row refers to
// listId. Only that first item is examined, and it must carry its own list's id. ids receives up
// to *count ids when both pointers are given, and *count is then set to the full number found.
// With room 2 and three matches, two ids are written and the count becomes 3.
bool ListReferencingRules(uint32_t listId, uint32_t* count, uint8_t* ids) {
    const uint32_t room = ids && count ? *count : 0;
    uint32_t found = 0;
    ListGuard();
    // The table is looked up again on each step, so the scan ends early if the table is gone.
    for (uint32_t id = 1; id <= kListMaxId && ListTable(); ++id) {
        const cListRecord* list = UsedList(id);
        if (id == listId || !list || (list->itemType != kListItemRU && list->itemType != kListItemMR)) continue;
        const cListItemRow* item = list->itemCount != 0 ? ItemRow(list->firstItem) : nullptr;
        if (item && item->listId == id && ListRuleUsesList(item->value, listId)) {
            if (found < room) ids[found] = static_cast<uint8_t>(id);
            ++found;
        }
        CfgYield();
    }
    ListGuard();
    if (count) *count = found;
    return found != 0;
}

// The stamps are always reported as 0. A null pointer, or for a single list an id outside
// 1..kListMaxId, gives kBadParamId.
int ListGetStamp(uint32_t* stamp) {
    if (!stamp) return kBadParamId;
    *stamp = 0;
    return kOk;
}

int ListGetListStamp(uint32_t listId, uint32_t* stamp) {
    if (!stamp || listId < 1 || listId > kListMaxId) return kBadParamId;
    *stamp = 0;
    return kOk;
}

int ListGetStampByName(const char* name, uint32_t* stamp) {
    uint8_t id = 0;
    const int rc = ListIdByName(name, &id, 0);
    return rc != kOk ? rc : ListGetListStamp(id, stamp);
}

// Head cost of a used list plus, when asked, the stored size of each item row, walked from
// firstItem and stopping at the first row that belongs to another list. Virtual lists are charged
// their head only, and a free slot costs 0.
uint32_t ListEntrySize(uint32_t listId, bool withItems) {
    if (listId < 1 || listId > kListMaxId) return kBadIndex;
    const cListRecord* list = UsedList(listId);
    if (!list) return 0;
    uint32_t size = HeadSize(*list);
    if (!withItems || list->kind == kListKindVirtual) return size;
    for (uint32_t i = 0; i < list->itemCount; ++i) {
        const cListItemRow* item = ItemRow(list->firstItem + i);
        if (!item || item->listId != listId) break;
        size += item->StoredSize(list->itemType);
    }
    return size;
}

uint32_t ListBudgetUsed() {
    ListBudgetSettle();
    return ListTable() ? g_budgetUsed : 0;
}

// With a limit of 706560 and 706000 used, 560 bytes are free; a count above the limit reports 0
// rather than wrapping.
uint32_t ListBudgetFree() {
    if (!ListTable()) return 0;
    ListBudgetSettle();
    const uint32_t limit = BudgetLimit();
    return g_budgetUsed < limit ? limit - g_budgetUsed : 0;
}

// Fitting means strictly below the limit: with 706000 used of 706560, 559 bytes fit and 560 do
// not.
bool ListBudgetFits(uint32_t bytes) {
    ListBudgetSettle();
    return static_cast<uint64_t>(g_budgetUsed) + bytes < BudgetLimit();
}

// Tests whether bytes would fit once givenBack bytes are released, without changing the count.
bool lists::ListBudgetFitsInstead(uint64_t bytes, uint32_t givenBack) {
    ListBudgetSettle();
    return static_cast<uint64_t>(g_budgetUsed) - givenBack + bytes < BudgetLimit();
}

// The count is settled through ListBudgetFits first; on kNoRoom it is left unchanged.
int ListBudgetTake(uint32_t bytes) {
    if (!ListBudgetFits(bytes)) return kNoRoom;
    g_budgetUsed += bytes;
    return kOk;
}

// Giving back more than is counted floors the count at 0.
void ListBudgetGive(uint32_t bytes) {
    ListBudgetSettle();
    g_budgetUsed = bytes < g_budgetUsed ? g_budgetUsed - bytes : 0;
}

// The flag is cleared first. The sum of every list's full size, with free slots adding 0, then
// replaces the count, clamped to 32 bits.
void lists::ListBudgetRecount() {
    g_budgetStale = false;
    uint64_t used = 0;
    for (uint32_t id = 1; id <= kListMaxId; ++id) used += ListEntrySize(id, true);
    g_budgetUsed = used > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(used);
}

void lists::ListBudgetRecountLater() { g_budgetStale = true; }

// Without the table the flag stays set, so the recount happens on the first settle after the table
// is present.
void lists::ListBudgetSettle() {
    if (g_budgetStale && ListTable()) ListBudgetRecount();
}

// These row readers read raw list-row bytes as a cListRecord; a null row gives false or 0.
bool ListIsVirtual(const uint8_t* listRow) {
    return listRow && reinterpret_cast<const cListRecord*>(listRow)->kind == kListKindVirtual;
}

uint32_t ListFirstItemOf(const uint8_t* listRow) {
    return listRow ? reinterpret_cast<const cListRecord*>(listRow)->firstItem : 0;
}

uint32_t ListItemCountOf(const uint8_t* listRow) {
    return listRow ? reinterpret_cast<const cListRecord*>(listRow)->itemCount : 0;
}
