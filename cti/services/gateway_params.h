// Parameter tables of S P and D P on the gateway resources CtiSip and CtiIax.
#pragma once

#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"

// The first row whose keyword is a prefix of the token (any case); separator
// rows never match. Null when none does; keyLength gets the keyword length.
const CliParamDesc* CtiGatewayFindParam(const CliParamDesc* table, const char* token, size_t* keyLength);
