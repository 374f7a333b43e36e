// The argument rows of the crypto-key commands, listed by their help.
#pragma once

#include "cli/param_desc.h"

extern const CliParamDesc CliCrKeyParamTable[];
