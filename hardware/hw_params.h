// The parameter rows of the device resources, for the resource-type table
// and the USB server's help.
#pragma once

#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"

extern const CliParamDesc CliUsbServerParamTable[];
