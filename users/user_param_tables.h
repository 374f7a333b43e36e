// Descriptor rows of the user commands (user_param_tables.cpp).
#pragma once

#include <cstdint>

#include "cli/param_desc.h"

inline constexpr uint32_t kCliUserParamRows = 166;
inline constexpr uint32_t kCliUserPrefParamRows = 139;

// Rows of S USER: (a null keyword ends each table).
extern const CliParamDesc CliUserParams[kCliUserParamRows + 1];
// Rows of D PREF USER: and S PREF USER:.
extern const CliParamDesc CliUserPrefParams[kCliUserPrefParamRows + 1];
