// The resource list: one record per resource, kept sorted by type and
// number. Rio and Rvs resources are rows of their tables and have no record.
//
// Functions that return a store result code answer 1 when the list does not
// exist; queries answer false, null or 0 for a missing list, resource or
// slot. The services that the store's spine calls are declared in
// confdb/store_containers.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "confdb/param_desc.h"
#include "confdb/store_containers.h"

#pragma pack(push, 1)

// The record image that the configuration file stores.
struct CResourceImage {
    uint16_t type;       // 512 none
    uint16_t number;
    uint16_t port;       // own port index, 0xFFFE none; for Ip the row of the IP port table
    uint8_t active;
    uint8_t subtype;
    char description[80];
    uint8_t running;
};

#pragma pack(pop)

static_assert(sizeof(CResourceImage) == kResourceImageSize);
static_assert(offsetof(CResourceImage, description) == 8);
static_assert(offsetof(CResourceImage, running) == 88);

inline constexpr uint32_t kResDescriptionMax = 79;
inline constexpr uint32_t kResRuntimeStateSize = 16;

// Store result codes of the resource services beside those of cfg_error.h.
inline constexpr int kCfgResTableFull = 49;      // "Resources table is full."
inline constexpr int kCfgResPresent = 50;        // "Resource already present."
inline constexpr int kCfgHwDeviceMissing = 58;   // "Hardware device not present."
inline constexpr int kCfgResPortMissing = 143;   // the resource's port block is not present
inline constexpr int kCfgResBadSubtype = 378;    // "Invalid resource sub-type."

struct CResourceRecord {
    CResourceImage image;
    uint8_t modified;
    uint8_t runtimeState[kResRuntimeStateSize];
};

// The one list; slots 0..count-1 hold records in order.
class CResourceList {
public:
    CResourceList() = default;
    ~CResourceList();
    CResourceList(const CResourceList&) = delete;
    CResourceList& operator=(const CResourceList&) = delete;

    void MarkModified() { modified = 1; }

    uint8_t modified = 0;
    CResourceRecord* records[kResourceSlotCount] = {};
    uint32_t capacity = kResourceSlotCount;
    uint32_t count = 0;
};

// Life and flags (ResListCreate, ResListDestroy, ResListIsModified,
// ResMarkAllModified, ResClearAllModified in store_containers.h).
CResourceList* ResList();
bool ResIsRecordModified(uint16_t type, uint16_t number);
void ResMarkRecordModified(uint16_t type, uint16_t number);
void ResClearRecordModified(uint16_t type, uint16_t number);
uint8_t* ResGetRuntimeState(uint16_t type, uint16_t number);
void ResSetRuntimeState(uint16_t type, uint16_t number, const uint8_t* state);

// Finding.
bool ResFindSlot(uint16_t type, uint16_t number, uint32_t* slot);
int ResFindSlotChecked(uint16_t type, uint16_t number, uint32_t* slot);
int ResGetAt(uint32_t slot, uint16_t* type, uint16_t* number);
int ResGetTypeAt(uint32_t slot, uint16_t* type);
int ResGetNumberAt(uint32_t slot, uint16_t* number);
int ResFindFreeNumber(uint16_t type, uint16_t* number);
bool ResTypePresent(uint16_t type);
bool ResIsActive(uint16_t type, uint16_t number);
bool ResSlotIsActive(uint32_t slot);
bool ResTypeActive(uint16_t type, uint8_t subtype);
bool ResIsRunning(uint16_t type, uint16_t number);
bool ResSlotIsRunning(uint32_t slot);
bool ResTypeRunning(uint16_t type);
int ResGetPortIndex(uint16_t type, uint16_t number, uint16_t* port);
int ResGetSubtype(uint16_t type, uint16_t number, uint8_t* subtype);
int ResGetDescription(uint16_t type, uint16_t number, char* buffer, uint32_t size);
int ResGetStamp(uint16_t type, uint16_t number, uint32_t* stamp);
int ResGetPortParam(uint16_t type, uint16_t number, uint16_t paramId, void* buffer, uint32_t* length);
int ResSetPortParam(uint16_t type, uint16_t number, uint16_t paramId, const void* data, uint32_t* length);

// Changing (ResAdd and ResRemove in store_containers.h).
int ResAddSingle(uint16_t type, uint16_t subtype);
int ResAddAuto(uint16_t type, uint16_t* number, uint16_t subtype);
int ResActivate(uint16_t type, uint16_t number);
int ResDeactivate(uint16_t type, uint16_t number);
int ResSetDescription(uint16_t type, uint16_t number, const char* text, uint32_t length);
int ResCheckDescription(const char* text);

// Record access for the store's block-id dispatch (ResGetParam and
// ResSetParam in store_containers.h).
int ResGetParamAt(uint32_t slot, uint16_t paramId, void* buffer, uint32_t* length);
int ResGetRecordAt(uint32_t slot, void* buffer, uint32_t length);
int ResSetParamAt(uint32_t slot, uint16_t paramId, const void* data, uint32_t* length);
int ResGetRecord(uint16_t type, uint16_t number, void* buffer, uint32_t length);

// Records of the configuration file (ResLoadRecord in store_containers.h).
int ResReloadRecord(const uint8_t* image, uint32_t length);
