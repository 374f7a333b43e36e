// The parameter tables of the CtiSys and CtiSLink resources.
#pragma once

#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"
