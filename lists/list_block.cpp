// The list block of the configuration file: its loader (replace and add
// modes) and its reload form. Every length read from the block is bounded by
// the entry and by the data left.
#include <cstring>

#include "common/values/number_patterns.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "lists/list_internal.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

constexpr uint32_t kTableHead = 9;
constexpr uint32_t kCapacityField = 7;
constexpr uint16_t kListCapacity = 251;
constexpr uint32_t kEntryFixed = 10;  // length, id, kind, type, references, editable, reserved, name length
constexpr uint32_t kLongNumber = 33;
constexpr uint32_t kShortNumber = 23;
constexpr uint32_t kCalledNumber = 34;
constexpr uint32_t kCallingDigits = 67 + 4;

// The fields of an entry head.
struct EntryHead {
    uint16_t length;
    uint8_t listId;
    uint8_t kind;
    uint8_t itemType;
    uint16_t refCount;
    uint8_t editable;
    uint8_t reserved;
    char name[kNameMax + 1];
    char descr[kDescriptionMax + 1];
    uint32_t itemsStart;  // offset of the items in the entry
};

// Reads the head of the entry at data (left bytes up to the end of the data).
int ReadHead(const uint8_t* data, uint32_t left, EntryHead* head) {
    std::memcpy(&head->length, data, sizeof head->length);
    if (head->length < kEntryFixed || head->length > left) return kBadLength;
    head->listId = data[2];
    head->kind = data[3];
    head->itemType = data[4];
    std::memcpy(&head->refCount, data + 5, sizeof head->refCount);
    head->editable = data[7];
    head->reserved = data[8];
    if (head->listId == 0 || head->listId > kListMaxId) return kOutOfRange;
    const uint32_t nameLength = data[9];
    if (nameLength == 0 || nameLength > kNameMax) return kBadNameLength;
    if (kEntryFixed + nameLength + 1 > head->length) return kBadLength;
    // A name or description holding a NUL would be saved shorter than read
    // (an empty name the loader refuses): its length byte does not hold.
    if (std::memchr(data + kEntryFixed, 0, nameLength)) return kBadNameLength;
    std::memset(head->name, 0, sizeof head->name);
    std::memcpy(head->name, data + kEntryFixed, nameLength);
    const uint32_t descrLength = data[kEntryFixed + nameLength];
    if (descrLength > kDescriptionMax) return kBadDescriptionLength;
    head->itemsStart = kEntryFixed + nameLength + 1 + descrLength;
    if (head->itemsStart > head->length) return kBadLength;
    if (std::memchr(data + kEntryFixed + nameLength + 1, 0, descrLength)) return kBadDescriptionLength;
    std::memset(head->descr, 0, sizeof head->descr);
    std::memcpy(head->descr, data + kEntryFixed + nameLength + 1, descrLength);
    return kOk;
}

bool IsObsoleteList(const EntryHead& head) {
    return EqualNoCase(head.name, "NumRivudidevid") &&
           EqualNoCase(head.descr, "Automatically_generated_Rivudidevid_Numbers_list_(ReadOnly)") &&
           (head.kind == kListKindSystem || head.kind == kListKindVirtual) && head.itemType == kListItemIN;
}

// Upper-cases the letters of a number's digits; true when they held a 'c'.
bool UpperNumber(uint8_t* number, uint32_t size) {
    char* digits = reinterpret_cast<char*>(number + 2);
    bool marked = false;
    for (uint32_t i = 0; i + 2 < size && digits[i] != 0; ++i) {
        if (digits[i] == 'c' || digits[i] == 'C') marked = true;
    }
    if (!marked) return false;
    for (uint32_t i = 0; i + 2 < size && digits[i] != 0; ++i)
        if (digits[i] >= 'a' && digits[i] <= 'z') digits[i] = static_cast<char>(digits[i] - 'a' + 'A');
    return true;
}

// Puts a loaded value into the form the commands store; true when it changed
// a 'c' so that the list may already hold the result.
bool Canonical(uint32_t itemType, uint8_t* value) {
    switch (itemType) {
    case kListItemIN:
    case kListItemIN2T:
        return UpperNumber(value, kLongNumber);
    case kListItemINR: {
        const bool marked = UpperNumber(value, kLongNumber);
        ValNormDialStringTags(reinterpret_cast<char*>(value + kCalledNumber + 2), false);
        ValNormDialStringTags(reinterpret_cast<char*>(value + kCallingDigits), false);
        return marked;
    }
    case kListItemINP: {
        const bool first = UpperNumber(value, kShortNumber);
        const bool second = UpperNumber(value + kShortNumber, kLongNumber);
        return first || second;
    }
    default:
        return false;
    }
}

// Builds the row of the item of size bytes at bytes: kBadItemLength when the
// size is outside the type's range, runs past the entry's end, or is not the
// value's own stored size. A text or number holding a NUL (or more digits
// than its field) would be saved shorter than read, so it is refused rather
// than changed; a fixed-size value shorter than its field is zero-filled.
int ReadItem(uint32_t itemType, const uint8_t* bytes, uint32_t size, uint32_t left, cListItemRow* row) {
    uint32_t minBytes = 0, maxBytes = 0;
    if (!ListTypeStoredRange(itemType, &minBytes, &maxBytes)) return kBadListType;
    if (size < minBytes || size > maxBytes || size > sizeof row->value || 1 + size > left) return kBadItemLength;
    std::memset(row, 0, sizeof *row);
    std::memcpy(row->value, bytes, size);
    if (row->StoredSize(itemType) < size + 1) return kBadItemLength;
    return kOk;
}

int LoadItems(const EntryHead& head, const uint8_t* entry) {
    const cListRecord* list = UsedList(head.listId);
    if (!list) return kBadListType;
    const uint32_t itemLimit = ListItemMaxRows();
    // Items stored in the order of the run are appended together; the others
    // (and those that may repeat an item) take the ordered insert.
    cItemAppendRun run(head.listId);
    for (uint32_t pos = head.itemsStart; pos < head.length;) {
        const uint32_t size = entry[pos];
        if (size == 0) break;
        cListItemRow row;
        const int read = ReadItem(list->itemType, entry + pos + 1, size, head.length - pos, &row);
        if (read != kOk) {
            run.Flush();
            return read;
        }
        if (ListItemUsedRows() + run.Kept() >= itemLimit) {
            const int rc = run.Flush();
            return rc != kOk ? rc : kListFull;
        }
        row.listId = head.listId;
        pos += 1 + size;
        const bool marked = Canonical(list->itemType, row.value);
        if (!marked && run.Take(row)) {
            CfgYield();
            continue;
        }
        int rc = run.Flush();
        if (rc == kOk) rc = ItemInsert(row, false, marked);
        if (rc == kOk || rc == kItemExists) {
            rc = run.Flush();  // starts the run again behind the inserted item
            if (rc != kOk) return rc;
            CfgYield();
            continue;
        }
        return rc;
    }
    return run.Flush();
}

// Entries the loader passes over whole.
bool IsSkippedEntry(const EntryHead& head) {
    return ListCheckItemType(head.itemType) != kOk || IsObsoleteList(head);
}

// The system's virtual number lists are never read from a file.
bool IsRefusedEntry(const EntryHead& head) {
    return (EqualNoCase(head.name, "NumVoNet") || EqualNoCase(head.name, "NumVoUser")) &&
           head.kind == kListKindVirtual && head.itemType == kListItemIN;
}

int LoadEntry(const EntryHead& head, const uint8_t* entry) {
    if (IsSkippedEntry(head)) return kOk;
    if (IsRefusedEntry(head)) return kBadListType;
    cListRecord* list = ListSlot(head.listId);
    if (!list) return kTableNotPresent;
    if (list->kind == kListKindFree) {
        std::memset(list, 0, sizeof *list);
        list->kind = head.kind;
        list->itemType = head.itemType;
        list->refCount = head.refCount;
        std::memcpy(list->name, head.name, sizeof head.name);
        std::memcpy(list->descr, head.descr, sizeof head.descr);
        list->editable = head.editable;
        list->reserved = head.reserved;
    }
    if (list->kind == kListKindFree || list->kind == kListKindVirtual) return kOk;
    return LoadItems(head, entry);
}

}  // namespace

int ListBlockLoad(const uint8_t* data, uint32_t length, uint32_t mode) {
    if (!data || length < kTableHead) return kBadLength;
    uint16_t capacity = 0;
    std::memcpy(&capacity, data + kCapacityField, sizeof capacity);
    if (capacity != kListCapacity) return kBadLength;
    if (mode == 0) {
        if (!TabCreate(kListTableId) || !TabCreate(kListItemTableId)) return 9;
        if (!TabExists(kListTableId) || !TabExists(kListItemTableId)) return kTableNotPresent;
        for (uint32_t id : {kListTableId, kListItemTableId}) {
            CTabConfBlock* table = TabGet(id);
            if (table->GetActive() != data[0]) {
                table->SetActive(data[0]);
                table->OnTableChanged();
            }
        }
    } else if (!TabExists(kListTableId) || !TabExists(kListItemTableId)) {
        return kTableNotPresent;
    }
    ListOrderForget(0);
    ListGuard();
    int rc = kOk;
    for (uint32_t offset = kTableHead; rc == kOk && length - offset >= 2;) {
        uint16_t entryLength = 0;
        std::memcpy(&entryLength, data + offset, sizeof entryLength);
        if (entryLength == 0) break;
        EntryHead head{};
        rc = ReadHead(data + offset, length - offset, &head);
        if (rc == kOk) rc = LoadEntry(head, data + offset);
        offset += entryLength;
    }
    // Each list counts its entry once, however many blocks carried it; the
    // count is made once after the last block.
    ListBudgetRecountLater();
    ListGuard();
    return rc;
}

int ListBlockCheck(const uint8_t* data, uint32_t length, uint16_t* slots) {
    if (!data || !slots || length < kTableHead) return kBadLength;
    uint16_t capacity = 0;
    std::memcpy(&capacity, data + kCapacityField, sizeof capacity);
    if (capacity != kListCapacity) return kBadLength;
    for (uint32_t offset = kTableHead; length - offset >= 2;) {
        const uint8_t* entry = data + offset;
        EntryHead head{};
        if (entry[0] == 0 && entry[1] == 0) break;
        const int rc = ReadHead(entry, length - offset, &head);
        if (rc != kOk) return rc;
        offset += head.length;
        if (IsSkippedEntry(head)) continue;
        if (IsRefusedEntry(head)) return kBadListType;
        // The first entry of a list sets its slot; later ones add items only.
        uint16_t& slot = slots[head.listId];
        if ((slot >> 8) == kListKindFree) slot = static_cast<uint16_t>(head.kind << 8 | head.itemType);
        if ((slot >> 8) == kListKindFree || (slot >> 8) == kListKindVirtual) continue;
        for (uint32_t pos = head.itemsStart; pos < head.length;) {
            const uint32_t size = entry[pos];
            if (size == 0) break;
            cListItemRow row;
            const int read = ReadItem(slot & 0xFF, entry + pos + 1, size, head.length - pos, &row);
            if (read != kOk) return read;
            pos += 1 + size;
        }
    }
    return kOk;
}

int ListBlockReload(const uint8_t* data, uint32_t length, uint32_t mode) {
    if (!data || length < kTableHead) return kBadLength;
    if (mode != 0 || !TabExists(kListTableId)) return ListBlockLoad(data, length, mode);
    ListGuard();
    const bool itemsDeleted = TabDelete(kListItemTableId);
    const bool listsDeleted = TabDelete(kListTableId);
    ListGuard();
    if (!itemsDeleted || !listsDeleted) return kTableNotPresent;
    return ListBlockLoad(data, length, mode);
}
