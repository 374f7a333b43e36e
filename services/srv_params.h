// The parameter rows of the network service resources; they are declared
// with the other resource types' rows in cli/tree/res_param_tables.h.
#pragma once

#include "cli/param_desc.h"
#include "cli/tree/res_param_tables.h"

