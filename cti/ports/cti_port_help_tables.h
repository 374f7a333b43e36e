// The parameter help tables of the CTI ports by port mode: E1-ISDN (modes
// 1..6) 54 rows, Bri 54, POTS 49, VPOTS 21, CELL 32, each ended by a null row.
#pragma once

#include <cstdint>

#include "cli/param_desc.h"

extern const CliParamDesc CliCtiPortE1IsdnParamTable[];
extern const CliParamDesc CliCtiPortBriParamTable[];
extern const CliParamDesc CliCtiPortPotsParamTable[];
extern const CliParamDesc CliCtiPortVpotsParamTable[];
extern const CliParamDesc CliCtiPortCellParamTable[];

// The table of a port mode; null for NONE, 7, 11 and codes above 12.
const CliParamDesc* CtiPortHelpTable(uint32_t mode);
