// The general system parameters: the table of S G and D G.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"

extern const CliParamDesc CliGeneralParamTable[];

// The first row, separators skipped, whose keyword starts the token (case
// ignored): 0 with its owner, parameter id and keyword length; 13 when no
// row matches.
int CliFindParamDescByToken(const CliParamDesc* rows, const char* token, uint16_t* owner, uint16_t* paramId,
                            int* keywordLength);
