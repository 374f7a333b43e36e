// Stand-ins of the store's containers that are built apart from the spine:
// the general block list, the port container, the resource list and the
// group table. They answer as empty containers that know no block class yet.
// Each is weak, so the container's own definition takes its place as soon as
// that is linked.
#include "confdb/store_containers.h"

#include "confdb/conf_block.h"

#define STANDIN [[gnu::weak]]

namespace {

bool g_generalList = false;
bool g_portList = false;
bool g_resourceList = false;

}  // namespace

// ---- General block list ----

STANDIN bool SysCreateList() {
    if (g_generalList) return false;
    g_generalList = true;
    return true;
}
STANDIN void SysDestroyList() { g_generalList = false; }
STANDIN bool SysIsGeneralId(uint32_t id) { return id >= 1 && id <= 2; }
STANDIN bool SysIsKnownGeneralId(uint32_t id) { return SysIsGeneralId(id); }
STANDIN const char* SysGeneralName(uint32_t id) {
    return id == 1 ? "CxGen" : id == 2 ? "ConfInfo" : "Unk";
}
STANDIN bool SysBlockExists(uint32_t) { return false; }
STANDIN CConfBlock* SysGetBlock(uint32_t) { return nullptr; }
STANDIN CfgError SysCreateBlock(uint32_t id) {
    if (!SysIsGeneralId(id)) return CFG_INVALID_GENERAL_TYPE;
    if (!g_generalList) return CFG_NOT_INITIALIZED;
    return CFG_GENERAL_CREATE_ERROR;
}
STANDIN CfgError SysDeleteBlock(uint32_t id) {
    return SysIsGeneralId(id) ? CFG_GENERAL_NOT_PRESENT : CFG_INVALID_GENERAL_TYPE;
}
STANDIN CfgError SysGetParam(uint32_t, uint16_t, void*, uint32_t*) {
    return g_generalList ? CFG_GENERAL_NOT_PRESENT : CFG_NOT_INITIALIZED;
}
STANDIN CfgError SysSetParam(uint32_t, uint16_t, const void*, uint32_t*) {
    return g_generalList ? CFG_GENERAL_NOT_PRESENT : CFG_NOT_INITIALIZED;
}
STANDIN bool SysAnyModified() { return false; }
STANDIN void SysClearModified() {}
STANDIN void SysMarkAllModified() {}
STANDIN void SysRestampAll() {}
STANDIN CfgError SysLoadBlock(uint32_t id, const uint8_t* image, uint32_t length) {
    const CfgError r = SysCreateBlock(id);
    if (r != CFG_SUCCESS) return r;
    CConfBlock* block = SysGetBlock(id);
    return block ? block->LoadImage(image, length) : CFG_GENERAL_CREATE_ERROR;
}

// ---- Port container ----

STANDIN bool PortListCreate() {
    if (g_portList) return false;
    g_portList = true;
    return true;
}
STANDIN void PortListDestroy() { g_portList = false; }
STANDIN bool PortExists(uint16_t) { return false; }
STANDIN CConfBlock* PortGetBlock(uint16_t) { return nullptr; }
STANDIN int PortCreateBlock(uint16_t type, uint16_t index) {
    if (!g_portList) return CFG_NOT_INITIALIZED;
    if (type < 129 || type > 239) return CFG_INVALID_PORT_TYPE;
    if (index >= 2000) return CFG_INVALID_PORT;
    return CFG_INVALID_PORT_TYPE;
}
STANDIN int PortDelete(uint16_t) { return g_portList ? CFG_INVALID_PORT : CFG_NOT_INITIALIZED; }
STANDIN int PortGetParam(uint16_t, uint16_t, void*, uint32_t*) { return CFG_INVALID_PORT; }
STANDIN int PortSetParam(uint16_t, uint16_t, const void*, uint32_t*) { return CFG_INVALID_PORT; }
STANDIN int PortFindByType(uint16_t, uint16_t*) { return 0; }
STANDIN void PortMarkModified(uint16_t) {}
STANDIN int PortLoad(uint16_t type, const uint8_t*, uint32_t) {
    if (!g_portList) return CFG_NOT_INITIALIZED;
    return type < 129 || type > 239 ? CFG_INVALID_PORT_TYPE : CFG_INVALID_PORT;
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
