// The table manager and the table service functions.
//
// Every table block lives in the one table manager and is reached by its
// table id. Functions that return a store result code answer 1 without a
// manager and 10 for a table id that has no table; the others answer 0,
// false or null in both cases.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/tab_conf_block.h"

// A row of the table registry.
struct CTabConfInfo {
    uint32_t tableId;
    const char* key;          // keyword of the column that addresses a row
    const char* shortName;
    const char* description;
    uint32_t maxRows;
};

// Builds the table of the id it is given (the id it was registered for), with
// all its rows allocated and defaulted; null when the object cannot be
// allocated. One factory may serve several ids.
using TabClassFactory = CTabConfBlock* (*)(uint32_t tableId);

// Registers the class of a table id with the table factory; false for an id
// without a registry row or a null factory. A later registration replaces an
// earlier one. Registrations outlive the manager.
bool TabRegisterClass(uint32_t tableId, TabClassFactory create);
// True when a class is registered for the table id.
bool TabHasClass(uint32_t tableId);

// Holds the tables in 93 slots, in the order of their creation.
class CTabConfManager {
public:
    static constexpr uint32_t kSlotCount = 93;

    CTabConfManager() = default;
    ~CTabConfManager();
    CTabConfManager(const CTabConfManager&) = delete;
    CTabConfManager& operator=(const CTabConfManager&) = delete;

    // The table factory: 11 when the table exists or every slot is used, 23
    // for an id without a class; 0 once the table is in a slot.
    CfgError Create(uint32_t tableId);
    bool Delete(uint32_t tableId);
    CTabConfBlock* Find(uint32_t tableId) const;
    CTabConfBlock* Slot(uint32_t slot) const { return slot < kSlotCount ? m_slots[slot] : nullptr; }

private:
    static constexpr uint32_t kFirstId = 4097;
    static constexpr uint32_t kIdCount = 4188 - kFirstId + 1;

    CTabConfBlock* m_slots[kSlotCount] = {};
    // The same tables by id, so that a lookup is one step.
    CTabConfBlock* m_byId[kIdCount] = {};
};

// Registry (no manager needed).
bool TabIsTableId(uint32_t id);
bool TabIsKnown(uint32_t id);
const CTabConfInfo* TabInfo(uint32_t id);
const char* TabShortName(uint32_t id);
const char* TabDescription(uint32_t id);
const char* TabKeyName(uint32_t id);
uint32_t TabMaxRows(uint32_t id);
uint32_t TabIdByShortName(const char* text);

// Manager and tables.
bool TabManagerCreate();
bool TabManagerDestroy();
// Drops the manager and its tables without freeing them (see CfgAbandon).
void TabManagerForget();
bool TabCreate(uint32_t id);
bool TabDelete(uint32_t id);
bool TabExists(uint32_t id);
CTabConfBlock* TabGet(uint32_t id);
uint8_t* TabGetRow(uint32_t id, uint32_t row);
uint32_t TabCapacity(uint32_t id);
uint32_t TabRecordSize(uint32_t id);

// Rows and parameters.
CfgError TabGetParam(uint32_t id, uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
CfgError TabSetParam(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length);
CfgError TabCheckParam(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length);
CfgError TabGetRecord(uint32_t id, uint32_t row, void* buffer, uint32_t length);
CfgError TabSetRecord(uint32_t id, uint32_t row, const void* data, uint32_t length);
CfgError TabResetRow(uint32_t id, uint32_t row);

// Counting and references.
bool TabRowExists(uint32_t id, uint32_t row);
uint32_t TabRowCount(uint32_t id);
// The rows up to the last one in use: its index plus one, 0 for none.
uint32_t TabRowsSpan(uint32_t id);
bool TabIsEmpty(uint32_t id);
bool TabIsFull(uint32_t id);
bool TabFindListRefs(uint32_t id, uint32_t listId, uint32_t* rows, uint32_t* count);
bool TabFindClusterRefs(uint32_t id, uint32_t clusterId, uint32_t* rows, uint32_t* count);

// Change bookkeeping.
bool TabIsModified(uint32_t id);
bool TabIsRowModified(uint32_t id, uint32_t row);
bool TabSetModified(uint32_t id, bool modified);
void TabNotifyChanged(uint32_t id);
bool TabSaveModified(uint32_t id, uint8_t* modified, uint8_t* refreshed);
void TabRestoreModified(uint32_t id, uint8_t modified, uint8_t refreshed);
bool TabIsActive(uint32_t id);
bool TabIsInactive(uint32_t id);
CfgError TabActivate(uint32_t id);
CfgError TabDeactivate(uint32_t id);
uint8_t* TabGetRuntimeState(uint32_t id);
uint8_t* TabGetRowRuntimeState(uint32_t id, uint32_t row);
void TabSetRuntimeState(uint32_t id, const uint8_t* state);
void TabSetRowRuntimeState(uint32_t id, uint32_t row, const uint8_t* state);

// Whole store.
bool TabAnyModified();
bool TabClearAllModified();
bool TabMarkAllModified();
bool TabRebuildAll();
