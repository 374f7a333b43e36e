// Stand-ins of the store's containers that are built apart from the spine:
// the general block list, the file engine buffers and the group table. They
// answer as empty containers that know no block class yet. Each is weak, so the container's own definition
// takes its place as soon as that is linked.
#include "confdb/store_containers.h"

#define STANDIN [[gnu::weak]]

namespace {

bool g_generalList = false;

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

// ---- File engine buffers and group table ----

STANDIN void CfgFileAllocBuffers() {}
STANDIN void CfgFileFreeBuffers() {}
STANDIN void GroupTouchById(uint32_t) {}
