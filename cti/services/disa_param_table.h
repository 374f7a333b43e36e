// The parameter table of the CtiDisa resource.
#pragma once

#include "cli/param_desc.h"

// 14 rows and the null row.
extern const CliParamDesc CliCtiDisaParamTable[];
