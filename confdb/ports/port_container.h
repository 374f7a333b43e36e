// The port container: 2000 slots of port blocks addressed by port index,
// the port factory and the port service functions.
//
// "Absent" means: no container, an index of 2000 or more, or an empty slot.
// Results are store result codes; the functions that answer a question give
// false, 0 or kPortNone instead of failing. Scans run from index 0 upwards.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/store_containers.h"  // the services the store's spine calls

class CConfPortBlock;

// Besides those: PortListCreate (false when the container exists),
// PortListDestroy (destroys every block), PortExists, PortGetBlock (null when
// absent), PortCreateBlock, PortDelete, PortGetParam, PortSetParam,
// PortFindByType (1 with the first port of the type, the out optional),
// PortMarkModified.

// The lowest empty port index; kPortNone when the container is full or absent.
uint16_t PortFindFree();
// The block at a port index as a block of the port family; null when absent
// or of a domain's own class.
CConfPortBlock* PortGetPortBlock(uint16_t index);

bool PortIsModified(uint16_t index);
uint32_t PortStampNow(uint16_t index);
uint32_t PortGetStamp(uint16_t index);

// The owning resource (parameters 2 and 3); 512 and 0 until both are read.
CfgError PortGetResource(uint16_t index, uint16_t* type, uint16_t* number);

// 8 when the port is absent; else the block's operation on instance 0.
CfgError PortCheckParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length);
CfgError PortGetRecord(uint16_t index, void* buffer, uint32_t length);
CfgError PortSetRecord(uint16_t index, const void* data, uint32_t length);
CfgError PortSetOwnIndex(uint16_t index);
// The block's defaults, then its own index.
CfgError PortSetDefaults(uint16_t index);

CfgError PortGetTypeChecked(uint16_t index, uint16_t* type);
// The port type; 0 when absent.
uint16_t PortGetType(uint16_t index);
bool PortTypePresent(uint16_t type);
bool PortTypeActive(uint16_t type);
// The first port of the type whose active flag is 1; the out is optional.
bool PortFindActiveByType(uint16_t type, uint16_t* index);
bool PortIsActive(uint16_t index);
bool PortIsInactive(uint16_t index);
bool PortIsActiveOfType(uint16_t index, uint16_t type);
// Ports an X.25 routing row may name as destination: types 176..191.
bool PortIsX25EndpointType(uint16_t index);
// Types 129..175 and 192..255.
bool PortIsNonEndpointType(uint16_t index);
bool PortIsIpServiceType(uint16_t index);

// 1 without a container, 22 for an id outside 129..239, 8 for an index of
// 2000 or more or a used slot; else the port factory.
CfgError PortCreate(uint16_t type, uint16_t index);
// Constructs the block of the type, places it at the index and creates the
// tables of its type; 22 for an id of the range that is not a port type.
CfgError PortFactory(uint16_t type, uint16_t index);
// A port from a record image of the configuration file; the image's first
// u16 is the port index.
CfgError PortLoad(uint16_t type, const void* image, uint32_t length);
// As PortLoad, but a block already at that index reloads the image.
CfgError PortReload(uint16_t type, const void* image, uint32_t length);
// Remove the port with the effects of its type: 1 without a container, 8
// for a bad index or an empty slot.
CfgError PortDeleteWithTables(uint16_t index);

// Parameters of the first Iprtr port; 81 when there is none.
CfgError PortGetIpRouterParam(uint16_t paramId, void* buffer, uint32_t* length);
CfgError PortSetIpRouterParam(uint16_t paramId, const void* data, uint32_t* length);
