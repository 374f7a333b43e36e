// Room of a list name text, for the field values and the named lists alike;
// the values reach the lists through their services (value_services.h).
#pragma once

#include <cstdint>

// Buffer size that holds every text ListFormatName writes.
inline constexpr uint32_t kListNameTextSize = 19;
