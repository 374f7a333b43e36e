// Services of the store's containers that the store spine calls: the general
// block list, the port container, the resource list, the file engine buffers
// and the group table. Each container module defines them.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CConfBlock;

// General block list (block ids 1..2).
bool SysCreateList();
void SysDestroyList();
bool SysIsGeneralId(uint32_t id);
bool SysIsKnownGeneralId(uint32_t id);
const char* SysGeneralName(uint32_t id);
bool SysBlockExists(uint32_t id);
CConfBlock* SysGetBlock(uint32_t id);
CfgError SysCreateBlock(uint32_t id);
CfgError SysDeleteBlock(uint32_t id);
CfgError SysGetParam(uint32_t id, uint16_t paramId, void* buffer, uint32_t* length);
CfgError SysSetParam(uint32_t id, uint16_t paramId, void* data, uint32_t* length);
bool SysAnyModified();
void SysClearModified();
void SysMarkAllModified();
void SysRestampAll();
// Creates a general block from its file image and loads the image.
CfgError SysLoadBlock(uint32_t id, const uint8_t* image, uint32_t length);

// Port container (port types 129..239, port index 0..1999, 0xFFFE none).
constexpr uint16_t kPortNone = 0xFFFE;
constexpr uint16_t kPortSlotCount = 2000;
bool PortListCreate();
void PortListDestroy();
bool PortIsPortId(uint32_t id);
bool PortIsKnownType(uint32_t type);
const char* PortTypeName(uint32_t type);
bool PortExists(uint32_t index);
// The block held at a port index; null when the slot is empty.
CConfBlock* PortGetBlock(uint32_t index);
CfgError PortCreateBlock(uint32_t type, uint32_t index);
CfgError PortDelete(uint32_t index);
CfgError PortGetParam(uint32_t index, uint16_t paramId, void* buffer, uint32_t* length);
CfgError PortSetParam(uint32_t index, uint16_t paramId, void* data, uint32_t* length);
bool PortFindByType(uint32_t type, uint16_t* index);
void PortMarkModified(uint32_t index);
// Creates a port block from its file image (the port index is the image's
// first u16) and loads the image.
int PortLoad(uint16_t type, const uint8_t* image, uint32_t length);

// Resource list (resource types 513..753).
bool ResListCreate();
void ResListDestroy();
bool ResIsResourceId(uint32_t id);
bool ResTypeHasName(uint32_t type);
const char* ResTypeName(uint32_t type);
bool ResExists(uint32_t type, uint32_t number);
CfgError ResAdd(uint32_t type, uint32_t number, uint32_t subtype);
CfgError ResRemove(uint32_t type, uint32_t number);
CfgError ResGetParam(uint32_t type, uint32_t number, uint16_t paramId, void* buffer, uint32_t* length);
CfgError ResSetParam(uint32_t type, uint32_t number, uint16_t paramId, void* data, uint32_t* length);
bool ResListIsModified();
void ResClearAllModified();
void ResMarkAllModified();
// The record of a list slot, in list order; its first 89 bytes are the image
// the configuration file stores. Null for an empty slot.
struct CResourceRecord;
constexpr uint32_t kResourceImageSize = 89;
constexpr uint32_t kResourceSlotCount = 2000;
bool ResSlotUsed(uint32_t slot);
CResourceRecord* ResGetSlotRecord(uint32_t slot);
// Adds a resource from its 89-byte file image.
int ResLoadRecord(const uint8_t* image, uint32_t length);

// Buffers of the configuration file engine.
void CfgFileAllocBuffers();
void CfgFileFreeBuffers();

// Group table: stamps the row of a group with the current time.
void GroupTouchById(uint32_t groupId);
