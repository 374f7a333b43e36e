// The ports of a resource: which port blocks each type and subtype owns,
// their initial settings and links, the chain and lower ports of a resource,
// subtype changes, and the references to a resource and its ports.
#pragma once

#include <cstdint>

// Room the program's callers give for a port chain and for lower ports.
inline constexpr uint32_t kResChainRoom = 20;
inline constexpr uint32_t kResLowerPortsRoom = 301;

// Chains.
int ResGetPortChain(uint16_t type, uint16_t number, uint16_t* entries, uint32_t* count);
int ResFindPortOfType(uint16_t type, uint16_t number, uint16_t portType, uint16_t* port);
bool ResHasMlmPort(uint16_t type, uint8_t subtype);
int ResGetMlmPort(uint16_t type, uint16_t number, uint16_t* port);
int ResGetLowerPorts(uint16_t type, uint16_t number, uint16_t* entries, uint32_t* count);
int ResSetSubtype(uint16_t type, uint16_t number, uint8_t subtype);
int ResSetSubtypeFull(uint16_t type, uint16_t number, uint8_t subtype);
bool ResIsModified(uint16_t type, uint16_t number);
int ResFindHwDevice(uint16_t type, uint16_t number, uint32_t* slot);
int ResGetHwDevice(uint16_t type, uint16_t number, uint32_t* deviceType, uint32_t* deviceNumber);

// Steps of adding a resource, run by ResAdd: the ports of a new resource
// (the own port, or for Ip the row of the IP port table, into port), the
// set-up of its own port before the record enters the list, and the links
// it makes once it is in the list.
int ResCreatePorts(uint16_t type, uint16_t number, uint8_t subtype, uint16_t* port);
void ResSetUpNewPort(uint16_t type, uint16_t number, uint16_t port);
void ResLinkNewResource(uint16_t type, uint16_t number, uint8_t subtype, uint16_t port);

// References.
// Clears every reference to the resource and its chain, releases the list
// references its ports hold and deletes the ports; fails only when the row
// of an Ip resource cannot be released.
int ResRemovePortsAndRefs(uint16_t type, uint16_t number, const uint16_t* chain, uint32_t count);
// Releases the list references of the ports and clears the references to
// them; always 0.
int ResReleasePorts(uint16_t type, uint16_t number, const uint16_t* ports, uint32_t count);
bool ResIsReferenced(uint16_t type, uint16_t number);
bool ResIsReferencedWhenActive(uint16_t type, uint16_t number);
bool ResUsesList(uint32_t listId, uint16_t type, uint16_t number);
bool PortUsesList(uint32_t listId, uint16_t port);
int ResRemoveAllIp();
bool IpLbFindIpMember(uint16_t ipNumber, bool clear, uint32_t* row);
