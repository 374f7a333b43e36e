// Stand-ins of the store's containers that are built apart from the spine:
// the resource list, the group table and the control port's mail-safe name.
// They answer as empty containers that know no block class yet. Each is weak,
// so the container's own definition takes its place as soon as that is
// linked.
#include "confdb/store_containers.h"

#define STANDIN [[gnu::weak]]

namespace {

bool g_resourceList = false;

}  // namespace

// ---- Control port ----

STANDIN int PortGetMailSafeSystemName(char* buffer, uint32_t size) {
    return !buffer || size <= 17 ? CFG_INVALID_POINTER : CFG_RESOURCE_NOT_PRESENT;
}

// ---- Resource list ----

STANDIN bool ResListCreate() {
    if (g_resourceList) return false;
    g_resourceList = true;
    return true;
}
STANDIN void ResListDestroy() { g_resourceList = false; }
STANDIN bool ResIsResourceId(uint32_t id) { return id >= 513 && id <= 753; }
STANDIN bool ResTypeHasName(uint32_t) { return false; }
STANDIN const char* ResTypeName(uint32_t) { return "Unknown"; }
STANDIN bool ResIsSingleInstanceType(uint16_t) { return false; }
STANDIN bool ResExists(uint16_t, uint16_t) { return false; }
STANDIN int ResAdd(uint16_t, uint16_t, uint16_t) { return CFG_INVALID_RESOURCE_TYPE; }
STANDIN int ResRemove(uint16_t, uint16_t) { return CFG_RESOURCE_NOT_PRESENT; }
STANDIN int ResGetParam(uint16_t, uint16_t, uint16_t, void*, uint32_t*) { return CFG_RESOURCE_NOT_PRESENT; }
STANDIN int ResSetParam(uint16_t, uint16_t, uint16_t, const void*, uint32_t*) { return CFG_RESOURCE_NOT_PRESENT; }
STANDIN bool ResListIsModified() { return false; }
STANDIN void ResClearAllModified() {}
STANDIN void ResMarkAllModified() {}
STANDIN bool ResSlotUsed(uint32_t) { return false; }
STANDIN CResourceRecord* ResGetSlotRecord(uint32_t) { return nullptr; }
STANDIN int ResLoadRecord(const uint8_t* image, uint32_t length) {
    if (!image || length < kResourceImageSize) return CFG_INVALID_LENGTH;
    return CFG_INVALID_RESOURCE_TYPE;  // no type has a name yet
}

// ---- Group table ----

STANDIN void GroupTouchById(uint32_t) {}
