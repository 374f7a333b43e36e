// Code-to-text tables of the alarms, logs and diagnostics that other
// subsystems show: the system log event catalogue and the ISDN clearing
// locations and causes.
#pragma once

#include <cstdint>

// The ISDN clearing locations and causes.
#include "diag/code_tables.h"

// Event catalogue, event numbers 1..680: the class (0 absent, 1 display only,
// 2 and above written to the system log), the severity (-1 absent) and the
// description (null absent).
int32_t LogCatClass(int32_t number);
int32_t LogCatSeverity(int32_t number);
const char* LogCatDescription(int32_t number);
// "EMERGENCY" .. "DEBUG" for the levels 0..7, "Unknown" otherwise.
const char* LogSeverityName(int32_t level);
