// What the Pop3, ProvC, ProvS and Radius blocks and displays share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "confdb/cfg_error.h"

// Item types of the lists an accepted-source list may name: IP, IR, RU, MR.
inline constexpr uint8_t kAccessSourceListTypes[] = {8, 9, 1, 2};

// 15 outside low..high.
CfgError AccessInRange(uint32_t value, uint32_t low, uint32_t high);
// 14 for a QoS marking that is not valid.
CfgError AccessCheckQos(const void* data, uint32_t length);
// A directory path of at most 128 characters that is not the root.
CfgError AccessCheckDir(const void* data, uint32_t length);

// The text of a zero-filled field, terminated in the buffer (size + 1 bytes).
const char* AccessFieldText(const uint8_t* field, size_t size, char* buffer);
// The QoS marking stored at the field (8 bytes of buffer).
const char* AccessQosText(const void* field, char* buffer);
