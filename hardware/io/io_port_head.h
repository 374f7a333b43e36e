// The head checks that the port blocks of the I/O resources share.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Parameters 1 to 6 of a port record: port index below 2000 (15); resource
// type a valid one (15) that is 512 or the block's own (14); number below
// 1000 (15); lower port 0xFFFE only (15), or below 2000 too when
// lowerIndexAllowed; active 0 or 1 (activeCode); a valid log mask (14).
// 0 for any other id.
CfgError IoCheckPortHead(uint16_t paramId, uint32_t value, uint16_t resourceType, bool lowerIndexAllowed,
                         CfgError activeCode);
