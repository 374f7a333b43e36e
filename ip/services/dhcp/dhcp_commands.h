// Token helpers shared by the DHCP command handlers.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"

// The prefix (a keyword with its colon) begins the text, without regard to case.
bool DhcpStartsWithNoCase(const char* text, const char* prefix);
// The first row of a parameter table, separators left out, whose keyword
// begins the token; null when none does.
const CliParamDesc* DhcpFindParamRow(const CliParamDesc* table, const char* token);
// The text after the first colon of a token; the empty text without one.
const char* DhcpValueAfterColon(const char* token);
// "A" or "ALL" in any case.
bool DhcpIsAllText(const char* value);
// The port of resource type-number; false (port 0xFFFE) when it has none.
bool DhcpFindPort(uint32_t type, uint32_t number, uint16_t* port);
