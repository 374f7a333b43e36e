// The general block list and the Sys functions that reach its blocks.
#include <cstring>
#include <iterator>
#include <new>

#include "common/os/fatal_error.h"
#include "common/os/out_of_memory.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "confdb/general/general_blocks.h"
#include "confdb/store_support.h"

namespace {

// Each row gives a block id, its short keyword and its description, used by the name and id
// lookups below.
constexpr cKeywordRow kGeneralBlocks[] = {
    {kSysGeneralBlock, nullptr, "CxGen", "System general configuration parameters"},
    {kSysConfInfoBlock, nullptr, "ConfInfo", "Configuration file informative notes"},
};
constexpr uint32_t kGeneralBlockRows = static_cast<uint32_t>(std::size(kGeneralBlocks));

// Registry of the general blocks; each slot owns its block or is null.
class CGeneralBlockList {
public:
    // The list holds three slots, while SysCreateBlock admits only the two ids 1 and 2.
    static constexpr int kSlotCount = 3;

    CGeneralBlockList() = default;
    // The list owns its blocks, so deleting it deletes each block that is present.
    ~CGeneralBlockList() {
        for (CConfBlock*& block : m_slots) {
            delete block;
            block = nullptr;
        }
    }
    // Copying is disabled because two lists sharing the slot pointers would delete the same blocks
    // twice.
    CGeneralBlockList(const CGeneralBlockList&) = delete;
    CGeneralBlockList& operator=(const CGeneralBlockList&) = delete;

    CConfBlock* Find(uint32_t id) const {
        for (CConfBlock* block : m_slots)
            if (block && block->GetBlockId() == id) return block;
        return nullptr;
    }
    // Returns the address of the first empty slot so that the caller can store a new block in it,
    // or null when every slot is in use.
    CConfBlock** FreeSlot() {
        for (CConfBlock*& block : m_slots)
            if (!block) return &block;
        return nullptr;
    }
    // Deletes the first block with the id and empties its slot; returns false if no block has that
    // id.
    bool Remove(uint32_t id) {
        for (CConfBlock*& block : m_slots) {
            if (block && block->GetBlockId() == id) {
                delete block;
                block = nullptr;
                return true;
            }
        }
        return false;
    }
    template <typename Fn>
    void ForEach(Fn fn) const {
        for (CConfBlock* block : m_slots)
            if (block) fn(*block);
    }

private:
    CConfBlock* m_slots[kSlotCount] = {};
};

// Null until SysCreateList runs; every function below checks it before use.
CGeneralBlockList* g_generalList = nullptr;

// Any id other than 1 builds a notes block; the only caller, SysCreateBlock, has already limited
// the id to 1 or 2.
CConfBlock* NewBlock(uint32_t id) {
    if (id == kSysGeneralBlock) return OsNewOrNull<CConfBlockCXGEN>();
    return OsNewOrNull<CConfBlockCXCONFINFO>();
}

// The block of an id, with the code of the Sys functions when there is none.
CfgError Lookup(uint32_t id, CConfBlock** block) {
    // The Sys functions return CFG_NOT_INITIALIZED when the list does not exist, and
    // CFG_GENERAL_NOT_PRESENT when the block is absent.
    if (!g_generalList) return CFG_NOT_INITIALIZED;
    *block = g_generalList->Find(id);
    return *block ? CFG_SUCCESS : CFG_GENERAL_NOT_PRESENT;
}

constexpr uint16_t kCtiSysPortType = 174;
constexpr uint16_t kNoPort = 0xFFFE;

// Writes one value to block 1 through SysSetParam, so it passes the same validation as any other
// change.
template <typename T>
CfgError SetGeneral(uint16_t paramId, T value) {
    uint32_t length = sizeof value;
    return SysSetParam(kSysGeneralBlock, paramId, &value, &length);
}

}  // namespace

// ---- Registry ----

bool SysCreateList() {
    // A second call leaves the existing list in place and returns false.
    if (g_generalList) return false;
    g_generalList = OsNewOrFatal<CGeneralBlockList>(0);
    return true;
}

void SysDestroyList() {
    delete g_generalList;
    g_generalList = nullptr;
}

// Only the pointer is dropped; neither the list nor its blocks are deleted.
void SysForgetList() { g_generalList = nullptr; }

bool SysIsGeneralId(uint32_t id) { return id >= kSysGeneralBlock && id <= kSysConfInfoBlock; }

bool SysIsKnownGeneralId(uint32_t id) {
    return KwRowByKey(static_cast<int32_t>(id), kGeneralBlocks, kGeneralBlockRows) != nullptr;
}

const char* SysGeneralName(uint32_t id) {
    return KwShortName(static_cast<int32_t>(id), kGeneralBlocks, kGeneralBlockRows);
}

const char* SysGeneralDescription(uint32_t id) {
    return KwLongName(static_cast<int32_t>(id), kGeneralBlocks, kGeneralBlockRows);
}

// Short keywords are compared without regard to case; 0 is returned when no keyword matches.
uint32_t SysGeneralIdByName(const char* name) {
    for (const cKeywordRow& row : kGeneralBlocks)
        if (TxtEqualNoCase(row.shortKeyword, name)) return static_cast<uint32_t>(row.key);
    return 0;
}

bool SysBlockExists(uint32_t id) { return g_generalList && g_generalList->Find(id); }

CConfBlock* SysGetBlock(uint32_t id) { return g_generalList ? g_generalList->Find(id) : nullptr; }

CfgError SysCreateBlock(uint32_t id) {
    if (!SysIsGeneralId(id)) return CFG_INVALID_GENERAL_TYPE;
    if (!g_generalList) return CFG_NOT_INITIALIZED;
    if (g_generalList->Find(id)) return CFG_GENERAL_PRESENT;
    CConfBlock** slot = g_generalList->FreeSlot();
    // A full list is reported with the same code as a block that is already present.
    if (!slot) return CFG_GENERAL_PRESENT;
    *slot = NewBlock(id);
    // A failed allocation is fatal and never returned to the caller.
    if (!*slot) OsFatalError(kFatalNoMemory, id);
    return CFG_SUCCESS;
}

CfgError SysDeleteBlock(uint32_t id) {
    if (!SysIsGeneralId(id)) return CFG_INVALID_GENERAL_TYPE;
    if (!g_generalList) return CFG_NOT_INITIALIZED;
    if (!g_generalList->Remove(id)) return CFG_GENERAL_NOT_PRESENT;
    return CFG_SUCCESS;
}

// Fails with CFG_GENERAL_PRESENT when the block already exists; SysReloadBlock covers that case.
CfgError SysLoadBlock(uint32_t id, const uint8_t* image, uint32_t length) {
    const CfgError created = SysCreateBlock(id);
    if (created != CFG_SUCCESS) return created;
    return g_generalList->Find(id)->LoadImage(image, length);
}

CfgError SysReloadBlock(uint32_t id, const uint8_t* image, uint32_t length) {
    if (!SysIsGeneralId(id)) return CFG_INVALID_GENERAL_TYPE;
    if (CConfBlock* block = SysGetBlock(id)) return block->ReloadImage(image, length);
    return SysLoadBlock(id, image, length);
}

// ---- Access ----

CfgError SysGetParam(uint32_t id, uint16_t paramId, void* buffer, uint32_t* length) {
    // General blocks have a single instance, so every access below uses instance 0.
    CConfBlock* block = nullptr;
    const CfgError r = Lookup(id, &block);
    return r != CFG_SUCCESS ? r : block->GetParam(0, paramId, buffer, length);
}

CfgError SysSetParam(uint32_t id, uint16_t paramId, const void* data, uint32_t* length) {
    CConfBlock* block = nullptr;
    const CfgError r = Lookup(id, &block);
    return r != CFG_SUCCESS ? r : block->SetParam(0, paramId, data, length);
}

CfgError SysGetRecord(uint32_t id, void* buffer, uint32_t length) {
    CConfBlock* block = nullptr;
    const CfgError r = Lookup(id, &block);
    return r != CFG_SUCCESS ? r : block->GetRecord(0, buffer, length);
}

CfgError SysSetRecord(uint32_t id, const void* data, uint32_t length) {
    CConfBlock* block = nullptr;
    const CfgError r = Lookup(id, &block);
    return r != CFG_SUCCESS ? r : block->SetRecord(0, data, length);
}

bool SysIsModified(uint32_t id) {
    const CConfBlock* block = SysGetBlock(id);
    return block && block->IsModified();
}

// ---- Whole store ----

bool SysAnyModified() {
    bool modified = false;
    // Once a block reports a change, later blocks are no longer asked.
    if (g_generalList) g_generalList->ForEach([&](CConfBlock& block) { modified = modified || block.IsModified(); });
    return modified;
}

void SysClearModified() {
    if (g_generalList) g_generalList->ForEach([](CConfBlock& block) { block.ClearModified(); });
}

void SysMarkAllModified() {
    if (g_generalList) g_generalList->ForEach([](CConfBlock& block) { block.SetModified(); });
}

void SysRestampAll() {
    if (g_generalList) g_generalList->ForEach([](CConfBlock& block) { block.StampNow(); });
}

// ---- Trace defaults ----

CfgError SysApplyCtiTraceDefaults() {
    uint16_t ctiSys = kNoPort;
    // Without a port of that type, nothing is changed and success is returned.
    if (!PortFindByType(kCtiSysPortType, &ctiSys)) return CFG_SUCCESS;
    uint16_t ports[kSysTracePortCount];
    ports[0] = ctiSys;
    for (uint32_t i = 1; i < kSysTracePortCount; ++i) ports[i] = kNoPort;
    // Each setting is applied only if the one before it succeeded; settings that were already
    // applied stay in place when a later one fails.
    CfgError r = SetGeneral<uint8_t>(kSysTraceAtBoot, 1);
    if (r == CFG_SUCCESS) r = SetGeneral<uint8_t>(kSysTraceSave, 1);
    if (r == CFG_SUCCESS) r = SetGeneral<uint16_t>(kSysTraceData, 200);
    if (r == CFG_SUCCESS) r = SetGeneral<uint32_t>(kSysTraceSize, 8192);
    if (r == CFG_SUCCESS) {
        uint32_t length = sizeof ports;
        r = SysSetParam(kSysGeneralBlock, kSysTracePorts, ports, &length);
    }
    return r;
}

CfgError SysUpdateTraceDefaults() {
    CCxGenRecord record;
    const CfgError r = SysGetRecord(kSysGeneralBlock, &record, sizeof record);
    if (r != CFG_SUCCESS) return r;
    // These five values match the defaults that SetDefaults writes, with traceAtBoot 0 coming from
    // its memset.
    const bool generic = record.traceAtBoot == 0 && record.traceSave == 1 && record.traceData == 60 &&
                         record.tracePorts[0] == kNoPort && record.traceSize == 100;
    return generic ? SysApplyCtiTraceDefaults() : CFG_SUCCESS;
}
