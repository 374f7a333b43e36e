// Stand-in of the named-list services: reference counting over the rows of
// the list table, and the answers of a store without list items for the
// rest. The list subsystem replaces it.
#include "lists/list_service.h"

#include <cstring>

#include "confdb/tab_manager.h"

namespace {

constexpr int kTableCreateError = 9;
constexpr int kTableNotPresent = 10;
constexpr int kBadIndex = 12;
constexpr int kBadLength = 16;
constexpr int kListMissing = 31;
constexpr int kTooManyRefs = 34;
constexpr uint32_t kListTable = 4100;
constexpr uint32_t kItemTable = 4101;
constexpr uint16_t kParamKind = 1;
constexpr uint16_t kParamRefCount = 3;
constexpr uint32_t kMaxListId = 250;

// Offsets in a row of the list table.
constexpr uint32_t kRowKind = 0;
constexpr uint32_t kRowFirstItem = 93;
constexpr uint32_t kRowItemCount = 97;
constexpr uint8_t kKindVirtual = 3;

// Stored size of an item counted with its length byte, for the item types
// whose values have a fixed size.
struct ItemSizeRow {
    uint8_t itemType;
    uint8_t storedSize;
};
constexpr ItemSizeRow kFixedItemSizes[] = {
    {5, 3},  {8, 5},  {11, 5}, {12, 5}, {25, 5}, {9, 9},   {13, 2},  {16, 2},
    {14, 7}, {17, 36}, {18, 93}, {19, 163}, {20, 130}, {21, 68}, {22, 6}, {24, 57},
};

uint32_t ReadU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Reads the reference count of a used list.
int ReadRefCount(uint32_t listId, uint16_t* count) {
    if (!TabExists(kListTable)) return kTableNotPresent;
    if (listId < 1 || listId > kMaxListId) return kListMissing;
    uint8_t kind = 0;
    uint32_t length = sizeof kind;
    if (TabGetParam(kListTable, listId, kParamKind, &kind, &length) != 0 || kind == 0) return kListMissing;
    length = sizeof *count;
    return TabGetParam(kListTable, listId, kParamRefCount, count, &length) == 0 ? 0 : kListMissing;
}

int WriteRefCount(uint32_t listId, uint16_t count) {
    uint32_t length = sizeof count;
    return TabSetParam(kListTable, listId, kParamRefCount, &count, &length);
}

}  // namespace

// The list tables are made and given their active flag; the entries are
// read by the list subsystem.
int ListLoadBlock(const uint8_t* data, uint32_t length, uint32_t ordinal) {
    constexpr uint32_t kCapacityField = 7;
    constexpr uint16_t kListCapacity = 251;
    if (!data || length <= 8) return kBadLength;
    uint16_t capacity = 0;
    std::memcpy(&capacity, data + kCapacityField, sizeof capacity);
    if (capacity != kListCapacity) return kBadLength;
    if (ordinal == 0) {
        if (!TabCreate(kListTable) || !TabCreate(kItemTable)) return kTableCreateError;
        if (!TabExists(kListTable) || !TabExists(kItemTable)) return kTableNotPresent;
        for (uint32_t id : {kListTable, kItemTable}) TabGet(id)->SetActive(data[0]);
    } else if (!TabExists(kListTable) || !TabExists(kItemTable)) {
        return kTableNotPresent;
    }
    return 0;
}

int ListReloadBlock(const uint8_t* data, uint32_t length, uint32_t ordinal) {
    if (!data || length < 9) return kBadLength;
    if (ordinal == 0 && TabExists(kListTable)) {
        TabDelete(kItemTable);
        if (!TabDelete(kListTable)) return kTableNotPresent;
    }
    return ListLoadBlock(data, length, ordinal);
}

uint32_t ListEntrySize(uint32_t listId, bool /*withItems*/) {
    if (listId < 1 || listId > kMaxListId) return kBadIndex;
    return 0;  // no list row can be read
}

uint32_t ListItemStoredSize(const uint8_t* itemRow, uint8_t itemType) {
    if (!itemRow) return 0;
    for (const ItemSizeRow& row : kFixedItemSizes)
        if (row.itemType == itemType) return row.storedSize;
    return 0;
}

bool ListIsVirtual(const uint8_t* listRow) {
    return listRow && listRow[kRowKind] == kKindVirtual;
}

uint32_t ListFirstItemOf(const uint8_t* listRow) {
    return listRow ? ReadU32(listRow + kRowFirstItem) : 0;
}

uint32_t ListItemCountOf(const uint8_t* listRow) {
    return listRow ? ReadU32(listRow + kRowItemCount) : 0;
}

int ListAddRef(uint32_t listId) {
    uint16_t count = 0;
    const int r = ReadRefCount(listId, &count);
    if (r != 0) return r;
    if (count == 0xFFFF) return kTooManyRefs;
    return WriteRefCount(listId, static_cast<uint16_t>(count + 1));
}

int ListRelease(uint32_t listId) {
    uint16_t count = 0;
    const int r = ReadRefCount(listId, &count);
    if (r != 0 || count == 0) return r;
    return WriteRefCount(listId, static_cast<uint16_t>(count - 1));
}

uint32_t ListItemMaxRows() { return TabCapacity(kItemTable); }

int ListBuildPrivateNetworks() { return TabExists(kListTable) ? 0 : kTableNotPresent; }
void ListRefreshClusterNumbers() {}
int ListBuildClusterNumbers() { return kTableNotPresent; }
int ListBuildIaxNumbers() { return kTableNotPresent; }
int ListBuildSipNumbers() { return kTableNotPresent; }
int ListDropClusterNumbers() { return kTableNotPresent; }
int ListDropIaxNumbers() { return kTableNotPresent; }
int ListDropSipNumbers() { return kTableNotPresent; }
int ListOnCtiSysRemoved() {
    ListDropClusterNumbers();
    return 0;
}
int ListGetPrivateNetworksId(uint8_t* /*listId*/) { return kListMissing; }
void ListEnsureVoNetNumbers() {}
void ListEnsureVoUserNumbers() {}

void NumPrefixInit() {}
void NumPrefixReload() {}

bool ListMatchResource(uint32_t, uint16_t, uint16_t) { return false; }
int ListDeleteItemText(uint32_t, const char*) { return kTableNotPresent; }
