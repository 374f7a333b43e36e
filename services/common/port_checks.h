// Value checks that the port blocks of the network services share: the
// record head and the one-byte list references.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// What parameter 4 (the lower port index) of a service block accepts.
enum class SrvLowerPort : uint8_t {
    NoneOnly,     // exactly 0xFFFE, else 14
    IndexOrNone,  // 1..1999 or 0xFFFE, else 15
};

// The checks of parameters 1 to 6 of a service port: port index below 2000
// (15); resource type 512 or the block's own (another valid type 14, an
// invalid one 15); number below 1000 (15); the lower port by the rule given;
// active 0 or 1 (14); a valid log mask (14). 0 for any other id.
CfgError SrvCheckPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType, SrvLowerPort lower);

// A change of a one-byte list reference from oldId to the value: an id
// above 250 is 15 (255 too unless anyAllowed); an unchanged one 0; a new
// list must exist (31) with one of the item types given (23) and takes a
// reference; the old list then loses its reference (when that fails, the
// new list's reference is given back and the failure returned).
CfgError SrvChangeListRef(uint8_t oldId, uint32_t value, bool anyAllowed, const uint8_t* itemTypes,
                          uint32_t typeCount);
