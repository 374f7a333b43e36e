// Verb table of DEBUG.
// Rows without handler are commands not available in this build.
#include "cli/session.h"
#include "cli/tree/object_tables.h"

constexpr CliNode CliTableDebug[] = {
    {CLI_HIDDEN | CLI_CHANGE, "VO", "Display information on VO service", CliTableDebugCtivo, &CCliSession::Dispatch, "[CTI]VO"},
    {CLI_CHANGE, "CTIVO", "Display information on VO service", CliTableDebugCtivo, &CCliSession::Dispatch, "[CTI]VO"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
