// Stand-ins of the diagnostics' code tables: no event, location or cause is
// known yet. Each is weak, so the owner's definition takes its place once it
// is linked.
#include "diag/code_texts.h"

#define STANDIN [[gnu::weak]]

STANDIN int32_t LogCatClass(int32_t) { return 0; }
STANDIN int32_t LogCatSeverity(int32_t) { return -1; }
STANDIN const char* LogCatDescription(int32_t) { return nullptr; }
STANDIN const char* LogSeverityName(int32_t) { return "Unknown"; }
STANDIN bool LogIsCauseLocation(uint32_t) { return false; }
STANDIN const char* LogCauseLocationName(uint32_t) { return "N/A"; }
STANDIN const char* LogCauseLocationText(uint32_t) { return "Description not available"; }
STANDIN bool Q850IsCause(uint32_t, uint32_t) { return false; }
STANDIN const char* Q850CauseText(uint32_t, uint32_t) { return "Description not available"; }
