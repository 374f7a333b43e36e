// The resource parameters of CtiVo-1.
#pragma once

#include <cstdint>

#include "cli/tree/res_param_tables.h"

// One number parameter of the CTIVO block from a text: "#" the any number;
// with normalise the international form (355, 356 when too long).
int CtiVoSetBlockNumber(uint16_t port, uint16_t paramId, const char* text, bool normalise);
