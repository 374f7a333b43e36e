// Services of other store modules that the load calls and that no header of
// their owners declares yet. Each has a weak stand-in until its owner's
// definition is linked.
#pragma once

#include <cstdint>

#include "confdb/file/cfg_file.h"
#include "confdb/resources/resource_chains.h"
#include "confdb/resources/resource_list.h"

// Number of voice channels of a DSP configuration (HDLC B channels, G.729A
// flag, echo-canceller tail); 0 for an invalid combination.
uint8_t MaxChannels(uint8_t hdlcChannels, uint8_t g729a, uint8_t tail);
