// OSPF areas (table 4124), the address ranges summarised per area (4125) and
// the host routes announced into an area (4127). Their rows in use are the
// first ones of each table, kept in key order.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CTabConfClass;

// Registers the hooks of the three tables and of the RIP external routes;
// run before any of them is built.
void IpOspfRegisterTableHooks();

// The compact sorted table: the rows in use are the first KeptCount() rows,
// ordered by before(a, b) (a sorts before b).
using OspfRowBefore = bool (*)(const uint8_t* a, const uint8_t* b);
// Inserts the image of a new row in its place: 19 when the table is full.
// The position (when given) gets the place.
CfgError OspfSortedInsert(CTabConfClass& table, const void* image, OspfRowBefore before, uint32_t* position);
// Removes the row at a position; the rows after it keep their order. 12 for a
// position beyond the table or not below the count, 20 for an empty table.
CfgError OspfSortedRemoveAt(CTabConfClass& table, uint32_t position);
// Empties the table: 20 when it is empty already.
CfgError OspfSortedClear(CTabConfClass& table);
// The check of a used flag written through SetParam (flag in the first byte
// of the row): 1 is kept, 0 removes the row from the sorted rows (through
// remove), after which the value takes the flag of the row that moved in, so
// that nothing more is stored; 14 for another value.
CfgError OspfSortedUsedFlag(CTabConfClass& table, uint32_t row, void* data, const uint32_t* length,
                            CfgError (*remove)(CTabConfClass&, uint32_t) = OspfSortedRemoveAt);
// The table of an id as a class table; null when absent.
CTabConfClass* OspfTable(uint32_t id);
// The rows in use, never more than the table holds.
uint32_t OspfKeptCount(const CTabConfClass& table);
// Order of the external route filters of RIP and OSPF (network at offset 1,
// protocol at offset 10): longer masks first, then the lower address, then
// the lower protocol.
bool OspfExternalBefore(const uint8_t* a, const uint8_t* b);
// Position of the external filter of a network and protocol in such a table:
// 20 empty, the absent code otherwise.
CfgError OspfExternalRowFind(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t prot,
                             uint32_t* position, CfgError absent);
// Inserts a filter (image with the used flag, network, action and protocol
// set) after the common checks: 19 full, 15 for a bad network, the exists
// code for the same filter, 18 when ANY meets another protocol of the
// network. The protocol and action are checked by the caller.
CfgError OspfExternalRowAdd(CTabConfClass& table, const uint8_t* image, uint32_t* position, CfgError exists);

// Areas: the area id is the key; 0.0.0.0 is the backbone.
CfgError OspfAreaAdd(uint32_t areaId, uint32_t* position);
// 86 when the area is absent, also without the table; the position may be null.
CfgError OspfAreaFind(uint32_t areaId, uint32_t* position);
CfgError OspfAreaDelete(uint32_t areaId);
CfgError OspfAreaDeleteAll();
// Removes the area at a position: 96 for the backbone while a virtual link exists.
CfgError OspfAreaDeleteAt(uint32_t position);

// Ranges: an area and a network, unique and not overlapping within the area.
CfgError OspfRangeAdd(uint32_t address, uint32_t mask, uint32_t areaId, uint32_t* position);
CfgError OspfRangeFind(uint32_t address, uint32_t mask, uint32_t areaId, uint32_t* position);
CfgError OspfRangeDelete(uint32_t address, uint32_t mask, uint32_t areaId);
// Whether two networks share an address.
bool OspfRangesOverlap(uint32_t address1, uint32_t mask1, uint32_t address2, uint32_t mask2);

// Hosts: the host address is the key.
CfgError OspfHostAdd(uint32_t address, uint32_t areaId, uint32_t* position);
CfgError OspfHostFind(uint32_t address, uint32_t* position);
CfgError OspfHostDelete(uint32_t address);

// Authentication types of an area: 0 NO, 1 SIMPLE, 2 CRYPTO.
bool OspfAuthTypeIsValid(uint32_t value);
const char* OspfAuthTypeName(uint32_t value);
int OspfAuthTypeParse(const char* text, uint8_t* value);
