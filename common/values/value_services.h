// Services of the configuration side that the field values call: resource
// names, the port container, the IP routing name tables and the user number
// check. Each is defined by the subsystem that owns it.
#pragma once

#include <cstdint>

class cTextStream;

bool ResIsValidNumber(uint16_t type, uint16_t number);
int ResParseName(const char* text, uint16_t* type, int32_t* number, bool starAllowed);

int PortFindByType(uint16_t type, uint16_t* index);
int PortGetParam(uint16_t index, uint16_t paramId, void* buffer, uint32_t* length);

uint32_t IpPortFirstAddress();
bool IpIsIcmpType(uint32_t type);
uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity);
int IpParseIcmpType(const char* text, uint8_t* type);
int IpParseProtocol(const char* text, uint16_t* number);
uint32_t IpFormatProtocol(uint16_t number, char* buffer);
int IpParsePortRange(const char* text, uint16_t* low, uint16_t* high);
uint32_t IpFormatPortRange(uint16_t low, uint16_t high, char* buffer);

bool UserIsValidNumberDigits(const char* text);
