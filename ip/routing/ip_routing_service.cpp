// Stand-in of the IP routing services of the access lists and bans: no
// access-list code yet. The IP routing subsystem replaces it.
#include "ip/routing/ip_routing_service.h"

#include "confdb/tab_manager.h"

namespace {

constexpr uint32_t kIpBanTable = 4179;

}  // namespace

void IpAclResetTableCache() {}
void IpAclRecomputeFlags(uint32_t) {}

// Without the ban defaults of the IP code, the row keeps its class defaults.
void IpBanInitRowForType(uint32_t row, uint16_t resourceType) {
    if (TabResetRow(kIpBanTable, row) != 0) return;
    uint8_t used = 1;
    uint32_t length = sizeof used;
    TabSetParam(kIpBanTable, row, 1, &used, &length);
    length = sizeof resourceType;
    TabSetParam(kIpBanTable, row, 2, &resourceType, &length);
}
