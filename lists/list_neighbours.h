// Services of other subsystems that the item values use: CTI cluster names,
// interface types, service ports and Q.850 cause locations, each defined by
// its owner.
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

// Interface types, and the call-forward rules (4106): the first rule row of
// an owner and the user or group name of a rule's owner.
#include "cti/services/cf_service.h"

// Service ports: a keyword, a number or "name(number)".
#include "ip/routing/ip_routing_service.h"


// Q.850 cause locations (the code tables of the diagnostics).
#include "diag/code_tables.h"
