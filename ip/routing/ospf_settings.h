// The Ospf port block (167): router id and redistribution metric codecs.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// "AUTO (a.a.a.a)" or the padded explicit router id of the port: 16 for a
// size below 25, 17 for a null buffer, else the read's code or 0.
CfgError OspfRouterIdText(uint16_t port, char* buffer, uint32_t size);
// The automatic router id: the first usable address of the IP ports, or 0.
uint32_t OspfAutoRouterId();
// "AUTO" (any case) or a dotted address: 17 null, 14 empty or not an address.
CfgError OspfSetRouterId(uint16_t port, const char* text);
// "*" for 0, otherwise the decimal value; returns the buffer (at least 6 bytes).
const char* OspfMetricText(uint16_t value, char* buffer);
// "*" (0) or 1..65535: 17 null, 16 empty, 14 otherwise; out written on success.
CfgError OspfParseMetric(const char* text, uint16_t* out);
