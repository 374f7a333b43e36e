// Stand-ins of the system log event catalogue: no event is known yet. Each
// is weak, so the owner's definition takes its place once it is linked.
#include "diag/code_texts.h"

#define STANDIN [[gnu::weak]]

STANDIN int32_t LogCatClass(int32_t) { return 0; }
STANDIN int32_t LogCatSeverity(int32_t) { return -1; }
STANDIN const char* LogCatDescription(int32_t) { return nullptr; }
STANDIN const char* LogSeverityName(int32_t) { return "Unknown"; }
