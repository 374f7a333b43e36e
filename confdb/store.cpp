// Store lifecycle, block-id dispatch and whole-store state.
#include "confdb/store.h"
#include "confdb/tables/tab_conf_class.h"

#include "confdb/conf_block.h"
#include "confdb/file/cfg_file.h"
#include "confdb/ports/port_types.h"
#include "confdb/store_containers.h"
#include "confdb/store_support.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/hardware_services.h"

namespace {

// Set by CfgInit and cleared by CfgTerm, CfgAbandon or CfgSetInitialized; a second CfgInit or
// CfgTerm returns at once, and CfgIsModified and CfgClearModified do nothing while it is false.
bool g_initialized = false;
// These two values are only stored and returned here, through their setters and getters.
int g_missingBlock = 0;
int g_lastFileError = 0;

// Port indexes 0..1999 are scanned one by one; empty slots give a null block and are skipped.
constexpr uint32_t kPortSlots = 2000;
// Ports and resources are addressed by 16-bit values, so any wider index is refused before the
// cast; otherwise 70000 would become 4464 and reach another block.
constexpr uint32_t kMaxIndex16 = 0xFFFF;
// These two ids lie outside every container range and are handled only by the special-block
// functions below.
constexpr uint32_t kGpioLinesBlock = 8193;
constexpr uint32_t kMfIoLinesBlock = 8194;

// The destroy below releases the same five containers, but the port list goes before the table
// manager.
void CreateContainers() {
    SysCreateList();
    StoreHardware().HwContainerCreate();
    TabManagerCreate();
    PortListCreate();
    ResListCreate();
}

void DestroyContainers() {
    SysDestroyList();
    StoreHardware().HwContainerDestroy();
    PortListDestroy();
    TabManagerDestroy();
    ResListDestroy();
}

// The containers are dropped, none of their memory written.
void ForgetContainers() {
    // Used by CfgAbandon, which leaves the memory in place and only drops the containers.
    SysForgetList();
    StoreHardware().HwContainerForget();
    PortListForget();
    TabManagerForget();
    ResListForget();
}

// Applies an operation to every hardware and port block.
template <typename Fn>
void ForEachDeviceAndPort(Fn fn) {
    // Hardware slots 0..255 come first, then port indexes 0..1999; each non-null block gets the
    // call once.
    for (uint32_t slot = 0; slot < kStoreHwSlotCount; ++slot)
        if (CConfBlock* block = StoreHardware().HwGetBlock(slot)) fn(*block);
    for (uint32_t index = 0; index < kPortSlots; ++index)
        if (CConfBlock* block = PortGetBlock(static_cast<uint16_t>(index))) fn(*block);
}

}  // namespace

// ---- Lifecycle ----

CfgError CfgInit() {
    // The block-name source is registered before the containers are created. The file buffers are
    // allocated only here and freed only in CfgTerm.
    if (g_initialized) return CFG_SUCCESS;
    OsSetBlockNameSource(CfgGetBlockName);
    TabRegisterTableClasses();
    CreateContainers();
    CfgFileAllocBuffers();
    g_initialized = true;
    return CFG_SUCCESS;
}

CfgError CfgTerm() {
    if (!g_initialized) return CFG_SUCCESS;
    DestroyContainers();
    CfgFileFreeBuffers();
    g_initialized = false;
    return CFG_SUCCESS;
}

// Unlike CfgTerm, this leaves the file buffers allocated.
CfgError CfgAbandon() {
    if (!g_initialized) return CFG_SUCCESS;
    ForgetContainers();
    g_initialized = false;
    return CFG_SUCCESS;
}

bool CfgIsInitialized() { return g_initialized; }

// The flag is not checked, and the file buffers and the initialized flag stay as they were.
CfgError CfgResetContainers() {
    DestroyContainers();
    CreateContainers();
    return CFG_SUCCESS;
}

bool CfgModuleIsPresent() { return true; }

// ---- Block operations by id ----

bool CfgIsBlockId(uint32_t id) {
    // A resource id counts only when its type has a name. The special ids also count, although no
    // container holds them.
    return SysIsKnownGeneralId(id) || StoreHardware().HwIsKnownType(id) || TabIsKnown(id) || PortIsKnownType(id) ||
           (ResIsResourceId(id) && ResTypeHasName(id)) || CfgIsSpecialBlockId(id);
}

// Port indexes and resource numbers are 16-bit: a wider value names no block
// (it must not wrap round onto another one).
bool CfgBlockExists(uint32_t id, uint32_t index) {
    // General, hardware and table blocks are tried before the 16-bit limit, so a wide index does
    // not stop them. Port existence is decided by the index alone.
    if (SysIsGeneralId(id)) return SysBlockExists(id);
    if (StoreHardware().HwIsTypeInRange(id)) return StoreHardware().HwFind(id, index, nullptr);
    if (TabIsTableId(id)) return TabExists(id);
    if (index > kMaxIndex16) return false;
    if (PortIsPortId(id)) return PortExists(static_cast<uint16_t>(index));
    if (ResIsResourceId(id)) return ResExists(static_cast<uint16_t>(id), static_cast<uint16_t>(index));
    return false;
}

CfgError CfgCreateBlock(uint32_t id, uint32_t number, uint32_t subtype) {
    if (SysIsGeneralId(id)) return SysCreateBlock(id);
    // Hardware devices are added with -1 as the third argument. Table creation reports only true
    // or false, which maps to success or an unknown id.
    if (StoreHardware().HwIsTypeInRange(id)) return StoreHardware().HwAddDevice(id, number, -1);
    if (TabIsTableId(id)) return TabCreate(id) ? CFG_SUCCESS : CFG_UNKNOWN_BLOCK_ID;
    if (PortIsPortId(id))
        return number > kMaxIndex16 ? CFG_INVALID_PORT
                                    : PortCreateBlock(static_cast<uint16_t>(id), static_cast<uint16_t>(number));
    // Both the number and the subtype must fit in 16 bits.
    if (ResIsResourceId(id))
        return number > kMaxIndex16 || subtype > kMaxIndex16
                   ? CFG_INVALID_RESOURCE_INDEX
                   : ResAdd(static_cast<uint16_t>(id), static_cast<uint16_t>(number), static_cast<uint16_t>(subtype));
    return CFG_UNKNOWN_BLOCK_ID;
}

CfgError CfgDeleteBlock(uint32_t id, uint32_t index) {
    if (SysIsGeneralId(id)) return SysDeleteBlock(id);
    // A table that cannot be deleted is reported as not present, whatever the reason.
    if (StoreHardware().HwIsTypeInRange(id)) return StoreHardware().HwDeleteDevice(id, index, true, true);
    if (TabIsTableId(id)) return TabDelete(id) ? CFG_SUCCESS : CFG_TABLE_NOT_PRESENT;
    if (PortIsPortId(id)) return index > kMaxIndex16 ? CFG_INVALID_PORT : PortDelete(static_cast<uint16_t>(index));
    if (ResIsResourceId(id))
        return index > kMaxIndex16 ? CFG_INVALID_RESOURCE_INDEX
                                   : ResRemove(static_cast<uint16_t>(id), static_cast<uint16_t>(index));
    return CFG_UNKNOWN_BLOCK_ID;
}

CfgError CfgGetBlockParam(uint32_t id, uint32_t index, uint16_t paramId, void* buffer, uint32_t* length) {
    // General blocks and tables are chosen by id alone, and the general container is never given
    // the index.
    if (SysIsGeneralId(id)) return SysGetParam(id, paramId, buffer, length);
    if (StoreHardware().HwIsTypeInRange(id))
        return StoreHardware().HwGetParamByTypeNumber(id, index, paramId, buffer, length);
    if (TabIsTableId(id)) return TabGetParam(id, index, paramId, buffer, length);
    if (PortIsPortId(id))
        return index > kMaxIndex16 ? CFG_INVALID_PORT
                                   : PortGetParam(static_cast<uint16_t>(index), paramId, buffer, length);
    if (ResIsResourceId(id))
        return index > kMaxIndex16
                   ? CFG_INVALID_RESOURCE_INDEX
                   : ResGetParam(static_cast<uint16_t>(id), static_cast<uint16_t>(index), paramId, buffer, length);
    return CFG_UNKNOWN_BLOCK_ID;
}

CfgError CfgSetBlockParam(uint32_t id, uint32_t index, uint16_t paramId, void* data, uint32_t* length) {
    if (SysIsGeneralId(id)) return SysSetParam(id, paramId, data, length);
    if (StoreHardware().HwIsTypeInRange(id))
        return StoreHardware().HwSetParamByTypeNumber(id, index, paramId, data, length);
    if (TabIsTableId(id)) return TabSetParam(id, index, paramId, data, length);
    if (PortIsPortId(id))
        return index > kMaxIndex16 ? CFG_INVALID_PORT
                                   : PortSetParam(static_cast<uint16_t>(index), paramId, data, length);
    if (ResIsResourceId(id))
        return index > kMaxIndex16
                   ? CFG_INVALID_RESOURCE_INDEX
                   : ResSetParam(static_cast<uint16_t>(id), static_cast<uint16_t>(index), paramId, data, length);
    return CFG_UNKNOWN_BLOCK_ID;
}

// This is the name source registered in CfgInit. An id in no range gets "UNKNOWN".
const char* CfgGetBlockName(uint32_t id) {
    if (SysIsGeneralId(id)) return SysGeneralName(id);
    if (StoreHardware().HwIsTypeInRange(id)) return StoreHardware().HwTypeName(id);
    if (TabIsTableId(id)) return TabShortName(id);
    if (PortIsPortId(id)) return PortTypeName(id);
    if (ResIsResourceId(id)) return ResTypeName(id);
    return "UNKNOWN";
}

// ---- Whole-store state ----

bool CfgIsModified() {
    // The checks stop at the first modified container. Ports are found by scanning every slot,
    // because no per-container flag is asked for them.
    if (!g_initialized) return false;
    if (SysAnyModified()) return true;
    if (StoreHardware().HwIsAnyModified()) return true;
    for (uint32_t index = 0; index < kPortSlots; ++index) {
        const CConfBlock* block = PortGetBlock(static_cast<uint16_t>(index));
        if (block && block->IsModified()) return true;
    }
    return TabAnyModified() || ResListIsModified();
}

void CfgClearModified() {
    if (!g_initialized) return;
    SysClearModified();
    ForEachDeviceAndPort([](CConfBlock& block) { block.ClearModified(); });
    // Clearing every device block is not enough; the hardware container keeps a changed mark of
    // its own, cleared here.
    StoreHardware().HwClearChangedMark();
    TabClearAllModified();
    ResClearAllModified();
}

// This runs even before CfgInit. Hardware is marked only through its blocks.
void CfgMarkAllModified() {
    SysMarkAllModified();
    ForEachDeviceAndPort([](CConfBlock& block) { block.SetModified(); });
    TabMarkAllModified();
    ResMarkAllModified();
}

// General, hardware and port blocks are stamped with the current time and the tables are rebuilt.
// Resources are not touched here.
void CfgRestampAll() {
    SysRestampAll();
    ForEachDeviceAndPort([](CConfBlock& block) { block.StampNow(); });
    TabRebuildAll();
}

int CfgGetMissingBlock() { return g_missingBlock; }
int CfgGetLastFileError() { return g_lastFileError; }
// Set by the load and by the checks that follow it.
void CfgSetMissingBlock(int id) { g_missingBlock = id; }
void CfgSetLastFileError(int code) { g_lastFileError = code; }
void CfgSetInitialized(bool initialized) { g_initialized = initialized; }

void CfgYield() {}

// The count rises before the test. With a period of 3, ticks 3, 6 and 9 return true and call
// CfgYield, and the rest return false.
bool cYieldCounter::Tick() {
    ++m_count;
    if (m_period == 0 || m_count % m_period != 0) return false;
    CfgYield();
    return true;
}

// ---- Special blocks ----

bool ValIsSpecialBlockId(uint32_t id) { return id == kGpioLinesBlock || id == kMfIoLinesBlock; }
bool CfgIsSpecialBlockId(uint32_t id) { return ValIsSpecialBlockId(id); }

// 8193 feeds the GPIO lines and 8194 the multifunction I/O lines. Any other id gives an invalid
// value.
CfgError CfgLoadSpecialBlock(uint32_t id, const uint8_t* data, uint32_t length) {
    if (id == kGpioLinesBlock) return StoreHardware().GpioLoadLineInfo(data, length);
    if (id == kMfIoLinesBlock) return StoreHardware().MfIoLoadLineInfo(data, length);
    return CFG_INVALID_VALUE;
}

// A reload takes the same path as a first load.
CfgError CfgReloadSpecialBlock(uint32_t id, const uint8_t* data, uint32_t length) {
    return CfgLoadSpecialBlock(id, data, length);
}
