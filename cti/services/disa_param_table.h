// The parameter table of the CtiDisa resource.
#pragma once

#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"
