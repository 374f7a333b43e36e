// Subtype tables of the resource types whose parameters depend on the
// subtype kept in the resource record.
#pragma once

#include <cstdint>

#include "cli/tree/node.h"

struct CliParamDesc;

// Display handler of a subtype: (display step, lower-layer flag, port index
// of the resource); true while it has more to show.
using CliSubtypeDisplayHandler = bool (CCliSession::*)(uint32_t step, uint8_t lowerLayers, uint16_t port);
// Set handler of a subtype: (port index, resource type, resource number).
using CliSubtypeSetHandler = CliResult (CCliSession::*)(uint16_t port, uint32_t type, uint32_t number);

struct CliSubtypeRow {
    uint8_t code;
    const CliParamDesc* params;
    CliSubtypeDisplayHandler display;  // may be null
    CliSubtypeSetHandler set;          // may be null
};
