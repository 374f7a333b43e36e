// Verb table of DEBUG.
// Rows without handler are commands not available in this build; the rows that
// lead to object tables have none until those are built.
#include "cli/session.h"

constexpr CliNode CliTableDebug[] = {
    {CLI_HIDDEN | CLI_CHANGE, "VO", "Display information on VO service", nullptr, nullptr, "[CTI]VO"},
    {CLI_CHANGE, "CTIVO", "Display information on VO service", nullptr, nullptr, "[CTI]VO"},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
