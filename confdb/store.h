// The configuration store's outer face: lifecycle of the containers, block
// operations dispatched by block id, whole-store state, the yield hook and
// the special blocks of the configuration file.
//
// Block ids choose the container: 1..2 general blocks, 6..54 hardware
// devices, 129..239 ports, 513..753 resources, 4097..4188 tables, 8193..8194
// the I/O-line blocks of the file.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Lifecycle.
CfgError CfgInit();
CfgError CfgTerm();
// Drops the store without freeing or writing any of it: a copy of the
// process (fork) then builds a store of its own in new memory while the one
// it inherited stays as it was. The file engine's buffers are kept.
CfgError CfgAbandon();
bool CfgIsInitialized();
CfgError CfgResetContainers();
bool CfgModuleIsPresent();

// Block operations by block id; 23 for an id in no range. The length of the
// parameter functions is in/out as in the block classes.
bool CfgIsBlockId(uint32_t id);
bool CfgBlockExists(uint32_t id, uint32_t index);
CfgError CfgCreateBlock(uint32_t id, uint32_t number, uint32_t subtype);
CfgError CfgDeleteBlock(uint32_t id, uint32_t index);
CfgError CfgGetBlockParam(uint32_t id, uint32_t index, uint16_t paramId, void* buffer, uint32_t* length);
CfgError CfgSetBlockParam(uint32_t id, uint32_t index, uint16_t paramId, void* data, uint32_t* length);
const char* CfgGetBlockName(uint32_t id);

// Whole-store state.
bool CfgIsModified();
void CfgClearModified();
void CfgMarkAllModified();
void CfgRestampAll();
int CfgGetMissingBlock();
int CfgGetLastFileError();
// Kept by the load and the checks after it.
void CfgSetMissingBlock(int id);
void CfgSetLastFileError(int code);
// The checked reload clears the flag while it replaces the store.
void CfgSetInitialized(bool initialized);

// The yield hook of long loops; it does nothing here.
void CfgYield();

// Calls CfgYield every period-th tick.
class cYieldCounter {
public:
    explicit cYieldCounter(uint32_t period = 10) { Init(period); }
    void Init(uint32_t period) {
        m_period = period;
        m_count = 0;
    }
    // True when this tick called CfgYield. A period of 0 never yields.
    bool Tick();
    void Reset() { m_count = 0; }

private:
    uint32_t m_period = 10;
    uint32_t m_count = 0;
};

// Special blocks of the configuration file.
bool ValIsSpecialBlockId(uint32_t id);
bool CfgIsSpecialBlockId(uint32_t id);
CfgError CfgLoadSpecialBlock(uint32_t id, const uint8_t* data, uint32_t length);
CfgError CfgReloadSpecialBlock(uint32_t id, const uint8_t* data, uint32_t length);
