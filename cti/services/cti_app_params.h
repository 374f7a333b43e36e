// Parameter tables of the S P and D P commands of the telephony application
// resources CtiAs, CtiVm, CtiVr and CtiMix.
#pragma once

#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"

// The NPV link parameters (A, S and D NPVL) and the names of their coded values.
extern const CliParamDesc CliNpvlParamTable[];
extern const char* const kNpvlRedundancyNames[4];
extern const char* const kNpvlAutoconnectNames[2];
