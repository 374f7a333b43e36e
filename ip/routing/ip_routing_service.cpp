// Stand-in of the IP routing services: no access-list code yet. The IP
// routing subsystem replaces it.
#include "ip/routing/ip_routing_service.h"

void IpAclResetTableCache() {}
void IpAclRecomputeFlags(uint32_t) {}
