// The value rules that the small port blocks of the IP router share: ranges
// by parameter id and the owner type of the port head.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/resources/resource_types.h"

struct cIpValueRange {
    uint16_t id;
    uint32_t low;
    uint32_t high;
    CfgError code;
};

// The code of the range row of the parameter (0 inside it); found tells
// whether the parameter has a row.
template <size_t N>
CfgError IpCheckRange(const cIpValueRange (&rows)[N], uint16_t id, uint32_t value, bool* found) {
    for (const cIpValueRange& r : rows) {
        if (r.id != id)
            continue;
        *found = true;
        return value >= r.low && value <= r.high ? CFG_SUCCESS : r.code;
    }
    *found = false;
    return CFG_SUCCESS;
}

// Parameter 2 of a port head: a resource type (15), and only "no owner" or
// the port's own type (14).
inline CfgError IpCheckOwnerType(uint32_t value, uint16_t ownType) {
    if (!ResIsValidType(value))
        return CFG_OUT_OF_RANGE;
    return value == 512 || value == ownType ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
