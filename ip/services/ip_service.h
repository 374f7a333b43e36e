// IP services used by the configuration store, the command tree and the
// validator.
#pragma once

#include <cstdint>

struct CliParamDesc;

// Profile 1 and sub-net 1 of a new configuration, both bound to Ip-1; the
// first failure is returned.
int DhcpSetDefaultRows();
// Registers the class hooks of the DHCP profile, sub-net and host tables.
void DhcpRegisterTableHooks();
// Whether host row conflicts with another host: 0, or 324 (same MAC with
// another IP) or 325 (same IP with another MAC) with that row in other.
int DhcpHostCheckUnique(uint32_t row, uint32_t* other);

// Parameter rows of S P and D P of the resources Dhcp and DhcpC.
extern const CliParamDesc CliDhcpParamTable[];
extern const CliParamDesc CliDhcpCParamTable[];
