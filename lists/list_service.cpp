// Program-wide functions over the list table by id and by name, and the
// answers of the services still to come: the list block, the lists the system
// builds, item deletion by text and item matching.
#include "lists/list_service.h"

#include <cstring>

#include "confdb/tab_manager.h"
#include "lists/list_internal.h"

using namespace lists;

namespace {

template <typename T>
int ReadField(uint32_t listId, uint16_t paramId, T* out) {
    uint32_t length = sizeof *out;
    return TabGetParam(kListTableId, listId, paramId, out, &length);
}

}  // namespace

int ListIdAndTypeByName(const char* name, uint8_t* listId, uint8_t* itemType) {
    if (!ListTable() || !listId || !itemType) return kTableNotPresent;
    const int rc = ListIdByName(name, listId, 0);
    return rc != kOk ? rc : ListGetItemType(*listId, itemType);
}

int ListIdAndKindByName(const char* name, uint8_t* listId, uint8_t* kind) {
    if (!ListTable() || !listId || !kind) return kTableNotPresent;
    const int rc = ListIdByName(name, listId, 0);
    return rc != kOk ? rc : ReadField(*listId, kFieldKind, kind);
}

int ListGetKind(uint32_t listId, uint8_t* kind) {
    if (!ListTable() || !kind) return kTableNotPresent;
    return ReadField(listId, kFieldKind, kind);
}

int ListGetKindByName(const char* name, uint8_t* kind) {
    uint8_t id = 0;
    const int rc = ListIdByName(name, &id, 0);
    return rc != kOk ? rc : ListGetKind(id, kind);
}

int ListGetFirstItem(uint32_t listId, uint32_t* first) {
    if (!first) return kBadParamId;
    return ReadField(listId, kFieldFirstItem, first);
}

int ListGetItemCount(uint32_t listId, uint32_t* count) {
    if (!count) return kBadParamId;
    return ReadField(listId, kFieldItemCount, count);
}

int ListGetFirstItemByName(const char* name, uint32_t* first) {
    uint8_t id = 0;
    const int rc = ListIdByName(name, &id, 0);
    return rc != kOk ? rc : ListGetFirstItem(id, first);
}

int ListGetItemCountByName(const char* name, uint32_t* count) {
    uint8_t id = 0;
    const int rc = ListIdByName(name, &id, 0);
    return rc != kOk ? rc : ListGetItemCount(id, count);
}

bool ListIsEmpty(uint32_t listId) {
    uint32_t count = 0;
    return ListGetItemCount(listId, &count) == kOk && count == 0;
}

// ---- Services still to come: they answer as a store without them ----

// The list tables are made and given their active flag; the entries are
// read by the list block loader.
int ListLoadBlock(const uint8_t* data, uint32_t length, uint32_t ordinal) {
    constexpr uint32_t kCapacityField = 7;
    constexpr uint16_t kListCapacity = 251;
    if (!data || length <= 8) return kBadLength;
    uint16_t capacity = 0;
    std::memcpy(&capacity, data + kCapacityField, sizeof capacity);
    if (capacity != kListCapacity) return kBadLength;
    if (ordinal == 0) {
        if (!TabCreate(kListTableId) || !TabCreate(kListItemTableId)) return 9;
        if (!TabExists(kListTableId) || !TabExists(kListItemTableId)) return kTableNotPresent;
        for (uint32_t id : {kListTableId, kListItemTableId}) TabGet(id)->SetActive(data[0]);
    } else if (!TabExists(kListTableId) || !TabExists(kListItemTableId)) {
        return kTableNotPresent;
    }
    return kOk;
}

int ListReloadBlock(const uint8_t* data, uint32_t length, uint32_t ordinal) {
    if (!data || length < 9) return kBadLength;
    if (ordinal == 0 && TabExists(kListTableId)) {
        TabDelete(kListItemTableId);
        if (!TabDelete(kListTableId)) return kTableNotPresent;
    }
    return ListLoadBlock(data, length, ordinal);
}

int ListBuildPrivateNetworks() { return ListTable() ? kOk : kTableNotPresent; }
void ListRefreshClusterNumbers() {}
int ListBuildClusterNumbers() { return kTableNotPresent; }
int ListBuildIaxNumbers() { return kTableNotPresent; }
int ListBuildSipNumbers() { return kTableNotPresent; }
int ListDropClusterNumbers() { return kTableNotPresent; }
int ListDropIaxNumbers() { return kTableNotPresent; }
int ListDropSipNumbers() { return kTableNotPresent; }
int ListGetPrivateNetworksId(uint8_t*) { return kNoList; }
void ListEnsureVoNetNumbers() {}
void ListEnsureVoUserNumbers() {}

bool ListMatchResource(uint32_t, uint16_t, uint16_t) { return false; }
int ListItemDelete(uint32_t, const char*) { return kTableNotPresent; }
