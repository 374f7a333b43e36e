// Stand-ins for the services the resource commands use, until their owners land.
#include <cstdint>

#include "common/values/value_services.h"

[[gnu::weak]] bool IpVrrpFindRangeController(uint16_t, uint16_t, uint32_t*) { return false; }
