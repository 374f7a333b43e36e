// IP routing services used by the configuration store.
#pragma once

#include <cstdint>

// Forgets the cached pointer to the IP access-list table (4111) and fetches
// it again through the table manager.
void IpAclResetTableCache();
// Recomputes the summary flag word of an access-list row from its fields.
void IpAclRecomputeFlags(uint32_t row);
