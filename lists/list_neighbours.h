// Services of other subsystems that the item values use: CTI cluster names,
// interface types, service ports and Q.850 cause locations. Each owner
// defines them; weak stand-ins answer until then.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class cTextStream;

// 0 for an acceptable cluster name (1..8 letters, digits, '_' or ':'), else non-zero.
int CtiClusCheckName(const char* name);
// True and the cluster id 1..1000 when a cluster of that name exists (any case).
bool CtiClusFindByName(const char* name, uint16_t* clusterId);
// 0 and the cluster's name; 17 for a buffer under 9 bytes, 12 for an id
// outside 1..1000, 64 when absent, 10 without the table.
int CtiClusGetName(uint32_t clusterId, char* buffer, uint32_t size);

// Interface types 0 any ("*"), 1 CTIP, 2 CLUS, 3 IAX, 4 SIP, 5 VO.
int CtiParseInterfaceType(const char* text, uint8_t* code);
const char* CtiInterfaceTypeName(uint32_t code);

// Service ports: a keyword, a number or "name(number)".
#include "ip/routing/ip_routing_service.h"

// Call-forward rules (4106): the first rule row of an owner (kind 1 a user,
// 2 a group), and the user or group name of a rule's owner; 59 when none.
CfgError CtiCfFindOwnerFirstRule(uint8_t ownerKind, uint32_t ownerId, uint32_t* row);
CfgError CtiCfGetOwnerName(uint32_t row, char* buffer, uint32_t length);

// Q.850 cause locations (the code tables of the diagnostics).
#include "diag/code_tables.h"
