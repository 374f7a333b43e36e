// Services of the configuration side that the field values call: the port
// container and tables of the store, resource names, the IP routing name
// tables, the CTI port table and the user number check. Each is defined by
// the subsystem that owns it.
#pragma once

#include <cstdint>

#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

bool ResIsValidNumber(uint16_t type, uint16_t number);
int ResParseName(const char* text, uint16_t* type, int32_t* number, bool starAllowed);

uint32_t IpPortFirstAddress();
bool IpIsIcmpType(uint32_t type);
uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity);
int IpParseIcmpType(const char* text, uint8_t* type);
int IpParseProtocol(const char* text, uint16_t* number);
uint32_t IpFormatProtocol(uint16_t number, char* buffer);
int IpParsePortRange(const char* text, uint16_t* low, uint16_t* high);
uint32_t IpFormatPortRange(uint16_t low, uint16_t high, char* buffer);

int CtiPortFind(uint16_t ctiPort, uint32_t* row);

bool UserIsValidNumberDigits(const char* text);
