// Numeric fields of port blocks and table rows read and written at the
// width their descriptor gives (at most four bytes, little-endian).
#pragma once

#include <cstdint>

// 0 with the value; the store's code otherwise (16 for a field wider than
// four bytes).
int PortReadValue(uint16_t port, uint16_t paramId, uint32_t* value);
int PortWriteValue(uint16_t port, uint16_t paramId, uint32_t value);
int TabReadValue(uint32_t table, uint32_t row, uint16_t column, uint32_t* value);
int TabWriteValue(uint32_t table, uint32_t row, uint16_t column, uint32_t value);

// A port index read from a field; kPortNone when the read fails.
uint16_t PortReadIndex(uint16_t port, uint16_t paramId);
