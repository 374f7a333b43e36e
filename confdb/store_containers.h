// Services of the store's containers that the store spine calls: the general
// block list, the port container, the resource list and the group table.
// Each container module defines them.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CConfBlock;

// General block list (block ids 1..2).
bool SysCreateList();
void SysDestroyList();
// Drops the container without freeing it; the same for the others below.
void SysForgetList();
bool SysIsGeneralId(uint32_t id);
bool SysIsKnownGeneralId(uint32_t id);
const char* SysGeneralName(uint32_t id);
bool SysBlockExists(uint32_t id);
CConfBlock* SysGetBlock(uint32_t id);
CfgError SysCreateBlock(uint32_t id);
CfgError SysDeleteBlock(uint32_t id);
CfgError SysGetParam(uint32_t id, uint16_t paramId, void* buffer, uint32_t* length);
CfgError SysSetParam(uint32_t id, uint16_t paramId, const void* data, uint32_t* length);
bool SysAnyModified();
void SysClearModified();
void SysMarkAllModified();
void SysRestampAll();

// Port container (port types 129..239, port index 0..1999, 0xFFFE none).
bool PortListCreate();
void PortListDestroy();
void PortListForget();
bool PortExists(uint16_t index);
// The block held at a port index; null when the slot is empty.
CConfBlock* PortGetBlock(uint16_t index);
int PortCreateBlock(uint16_t type, uint16_t index);
int PortDelete(uint16_t index);
int PortGetParam(uint16_t index, uint16_t paramId, void* buffer, uint32_t* length);
int PortSetParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length);
// 1 with the first port of the type (the index out may be null), else 0.
int PortFindByType(uint16_t type, uint16_t* index);
void PortMarkModified(uint16_t index);
// The command prompt of the control port as a mail-safe name, terminated;
// 17 for a buffer of 17 bytes or less, 51 without a control port.
int PortGetMailSafeSystemName(char* buffer, uint32_t size);

// Resource list (resource types 513..753, numbers 1..999).
bool ResListCreate();
void ResListDestroy();
void ResListForget();
bool ResIsResourceId(uint32_t id);
bool ResTypeHasName(uint32_t type);
const char* ResTypeName(uint32_t type);
// True for the resource types that exist at most once.
bool ResExists(uint16_t type, uint16_t number);
int ResAdd(uint16_t type, uint16_t number, uint16_t subtype);
int ResRemove(uint16_t type, uint16_t number);
int ResGetParam(uint16_t type, uint16_t number, uint16_t paramId, void* buffer, uint32_t* length);
int ResSetParam(uint16_t type, uint16_t number, uint16_t paramId, const void* data, uint32_t* length);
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

// Group table: stamps the row of a group with the current time.
void GroupTouchById(uint32_t groupId);
