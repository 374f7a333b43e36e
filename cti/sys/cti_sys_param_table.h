// The parameter tables of the CtiSys and CtiSLink resources.
#pragma once

#include "cli/param_desc.h"

// 165 rows and the null row; section bytes as the CtiSysSection codes.
extern const CliParamDesc CliCtiSysParamTable[];
extern const CliParamDesc CliCtiSLinkParamTable[];
