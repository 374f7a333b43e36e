// IP routing services used by the configuration store.
#pragma once

#include <cstdint>

// Forgets the cached pointer to the IP access-list table (4111) and fetches
// it again through the table manager.
void IpAclResetTableCache();
// Recomputes the summary flag word of an access-list row from its fields.
void IpAclRecomputeFlags(uint32_t row);
// Sets a row of the IP ban table (4179) to its defaults, marks it used and
// stores the resource type in its parameter 2.
void IpBanInitRowForType(uint32_t row, uint16_t resourceType);
// The first address of the IP port table that names an interface; 0 when none.
uint32_t IpPortFirstAddress();
