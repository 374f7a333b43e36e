// IP services used by the configuration store, the command tree and the
// validator.
#pragma once

#include <cstdint>

#include "cli/tree/res_param_tables.h"

struct CliParamDesc;

// Profile 1 and sub-net 1 of a new configuration, both bound to Ip-1; the
// first failure is returned.
int DhcpSetDefaultRows();
// Registers the class hooks of the DHCP profile, sub-net and host tables.
void DhcpRegisterTableHooks();
// Whether host row conflicts with another host: 0, or 324 (same MAC with
// another IP) or 325 (same IP with another MAC) with that row in other.
int DhcpHostCheckUnique(uint32_t row, uint32_t* other);

// Registers the class hooks of the DNS server, resolver domain and resolver
// reverse tables.
void DnsRegisterTableHooks();

// The dynamic DNS providers: 1 and the row of a service name (without regard
// to case), else 0.
int DdnsFindService(const char* text, uint32_t* index);
// SERVICE and the server in use (SERVER, or the provider's default server
// when it is empty) of DDns-1, into a buffer of at least 65 bytes.
int DdnsGetService(char* buffer, uint32_t* size);
int DdnsGetCurrentServer(char* buffer, uint32_t* size);

// Registers the class hooks of the IPsec policy and association tables and
// of the IKE key, host and client tables.
void IpsecRegisterTableHooks();
void IkeRegisterTableHooks();
