// The Rip port block (154): keyword and metric codecs of its settings and of
// the RIP external routes.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

struct CliParamDesc;

// Split horizon: "NO" 0, "YES" 1, "PR" 2 (with poison reverse).
bool RipSplitHorizonIsValid(uint32_t value);
int RipSplitHorizonParse(const char* text, uint8_t* value);
const char* RipSplitHorizonName(uint32_t value);
// Authentication: "NO" 0, "STD" 2, "MD5" 3.
bool RipAuthIsValid(uint32_t value);
int RipAuthParse(const char* text, uint8_t* value);
const char* RipAuthName(uint32_t value);
// External route action: "IGNORE" 0, "ACCEPT" 1.
bool RipExternalActionIsValid(uint32_t value);
int RipExternalActionParse(const char* text, uint8_t* value);
const char* RipExternalActionName(uint32_t value);
// External route source: "ANY" 0, "LOCAL" 1, "STATIC" 2, "OSPF" 3.
bool RipExternalProtIsValid(uint32_t value);
int RipExternalProtParse(const char* text, uint8_t* value);
const char* RipExternalProtName(uint32_t value);
// "*" for 255, otherwise the decimal value; returns the buffer (at least 4 bytes).
const char* RipMetricText(uint8_t value, char* buffer);
// "*" (255) or 0..16 in one to three digits: 17 null, 16 empty, 14 otherwise;
// out written on success.
CfgError RipParseMetric(const char* text, uint8_t* out);

// RIP external route filters (table 4123): a network and a route source,
// kept compact, longer masks first, then lower address, then lower source.
// Each gives 10 without the table.
// 19 full, 15 for a bad network, source or action, 99 for the same filter,
// 18 when the network is filtered for ANY and another source.
CfgError RipExternalAdd(uint32_t address, uint32_t mask, uint8_t prot, uint8_t action, uint32_t* position);
// 20 empty, 100 absent; the position may be null.
CfgError RipExternalFind(uint32_t address, uint32_t mask, uint8_t prot, uint32_t* position);
CfgError RipExternalDelete(uint32_t address, uint32_t mask, uint8_t prot);
// Registers the hooks of table 4123; run before it is built.
void IpRipRegisterTableHooks();

// The parameter rows of A RIP EXTERNAL.
extern const CliParamDesc CliRipExternalAddRows[];
