// Program-wide functions over the list table by id and by name.
#include "lists/list_service.h"

#include <cstring>

#include "confdb/tab_manager.h"
#include "lists/list_internal.h"

using namespace lists;

namespace {

// Reads one field of a list's row in table 4100 into *out, passing the size of T as the length,
// and returns the table's result code.
template <typename T>
int ReadField(uint32_t listId, uint16_t paramId, T* out) {
    uint32_t length = sizeof *out;
    return TabGetParam(kListTableId, listId, paramId, out, &length);
}

}  // namespace

int ListIdAndTypeByName(const char* name, uint8_t* listId, uint8_t* itemType) {
    // A null output pointer answers kTableNotPresent, the same code as a missing table.
    if (!ListTable() || !listId || !itemType) return kTableNotPresent;
    const int rc = ListIdByName(name, listId, 0);
    // The id is written to *listId before the item type is read, so a failed type read still
    // leaves the resolved id behind.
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

// No table check here: ListGetKind makes it after the name resolves.
int ListGetKindByName(const char* name, uint8_t* kind) {
    uint8_t id = 0;
    const int rc = ListIdByName(name, &id, 0);
    return rc != kOk ? rc : ListGetKind(id, kind);
}

int ListGetFirstItem(uint32_t listId, uint32_t* first) {
    // These getters skip the table check; a null output gives kBadParamId instead.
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

// A failed count read, such as for an unknown id, gives false, so only a list that reads as 0
// items counts as empty.
bool ListIsEmpty(uint32_t listId) {
    uint32_t count = 0;
    return ListGetItemCount(listId, &count) == kOk && count == 0;
}
