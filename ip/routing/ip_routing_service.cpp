// Stand-in of the IP routing services of the access lists and bans: no
// access-list code yet. The IP routing subsystem replaces it.
#include "ip/routing/ip_routing_service.h"

#include "confdb/tab_manager.h"

void IpAclResetTableCache() {}
void IpAclRecomputeFlags(uint32_t) {}
