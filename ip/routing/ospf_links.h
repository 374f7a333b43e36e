// OSPF neighbours (table 4126), virtual links through a transit area (4129)
// and the filters of the external routes redistributed into OSPF (4128):
// compact sorted tables like the areas, ranges and hosts.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct CliParamDesc;

// Registers the hooks of the three tables; run before any of them is built.
void IpOspfRegisterLinkHooks();

// Neighbours: the address is the key. Each gives 10 (add, delete all) or its
// "absent" code without the table.
// 19 full, 15 for 0 or a non-unicast address, 90 when it exists.
CfgError OspfNeighbourAdd(uint32_t address, uint32_t* position);
// 20 empty, 91 absent; the position may be null.
CfgError OspfNeighbourFind(uint32_t address, uint32_t* position);
CfgError OspfNeighbourDelete(uint32_t address);
CfgError OspfNeighbourDeleteAll();

// Virtual links: the remote router id and the transit area are the key.
// 19 full, 87 without the backbone area, 15 for a bad router id, 86 for an
// absent transit area, 94 when it exists.
CfgError OspfVirtualLinkAdd(uint32_t routerId, uint32_t areaId, uint32_t* position);
// 20 empty, 95 absent; the position may be null.
CfgError OspfVirtualLinkFind(uint32_t routerId, uint32_t areaId, uint32_t* position);
CfgError OspfVirtualLinkDelete(uint32_t routerId, uint32_t areaId);

// External route filters: the network and the protocol are the key; longer
// masks first, then the lower address, then the lower protocol.
// 19 full, 15 for a bad network, protocol or action, 97 for the same filter,
// 18 when the network is filtered for ANY and another protocol.
CfgError OspfExternalAdd(uint32_t address, uint32_t mask, uint8_t prot, uint8_t action, uint32_t* position);
// 20 empty, 98 absent; the position may be null.
CfgError OspfExternalFind(uint32_t address, uint32_t mask, uint8_t prot, uint32_t* position);
CfgError OspfExternalDelete(uint32_t address, uint32_t mask, uint8_t prot);

// Action of a filter: "IGNORE" 0, "ACCEPT" 1.
bool OspfExternalActionIsValid(uint32_t value);
const char* OspfExternalActionName(uint32_t value);
int OspfExternalActionParse(const char* text, uint8_t* value);
// Protocol of a filter: "ANY" 0, "LOCAL" 1, "STATIC" 2, "RIP" 3.
bool OspfExternalProtIsValid(uint32_t value);
const char* OspfExternalProtName(uint32_t value);
int OspfExternalProtParse(const char* text, uint8_t* value);

// The parameter rows of A OSPF EXTERNAL.
extern const CliParamDesc CliOspfExternalAddRows[];
