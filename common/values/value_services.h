// Services of the configuration side that the field values call: the port
// container and tables of the store, resource names, the IP routing name
// tables, the CTI port table and the user number check. Each is defined by
// the subsystem that owns it.
#pragma once

#include <cstdint>

// Port container and tables of the store (confdb/store_containers.h,
// confdb/tab_manager.h); results are the store's codes.
int PortGetParam(uint16_t index, uint16_t paramId, void* buffer, uint32_t* length);
int PortSetParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length);
int PortFindByType(uint16_t type, uint16_t* index);
int TabGetParam(uint32_t id, uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
int TabSetParam(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length);
bool TabRowExists(uint32_t id, uint32_t row);

bool ResIsValidNumber(uint16_t type, uint16_t number);
int ResParseName(const char* text, uint16_t* type, int32_t* number, bool starAllowed);
const char* ResTypeName(uint32_t type);

uint32_t IpPortFirstAddress();
// IP protocols, ICMP types and TCP/UDP port ranges by name or number: 14 for
// a bad text, 15 for a number out of range, the output untouched on failure.
// Formats give "tcp(6)", "Echo-Request(8)", "telnet(23)" or "1024:65535" (a
// number alone without a name); IpProtocolName gives the keyword alone.
// Buffers without a size hold at least 48 bytes.
bool IpIsIcmpType(uint32_t type);
uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity);
int IpParseIcmpType(const char* text, uint8_t* type);
int IpParseProtocol(const char* text, uint16_t* number);
uint32_t IpFormatProtocol(uint16_t number, char* buffer, uint32_t size);
uint32_t IpProtocolName(uint16_t number, char* buffer);
int IpParseServicePortRange(const char* text, uint16_t* first, uint16_t* last);
uint32_t IpFormatServicePortRange(uint16_t first, uint16_t last, char* buffer);

int CtiPortFind(uint16_t ctiPort, uint32_t* row);
// The VRRP router whose CTRL-RES range holds the resource.
bool IpVrrpFindRangeController(uint16_t type, uint16_t number, uint32_t* routerId);

bool UserIsValidNumberDigits(const char* text);
