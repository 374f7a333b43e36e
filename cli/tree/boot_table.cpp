// Verb table of BOOT.
// Rows without handler are commands not available in this build.
#include "cli/session.h"

constexpr CliNode CliTableBoot[] = {
    {CLI_HIDDEN | CLI_CHANGE, "CARD:", "Card identifier 'type-n', where 'n' can be [1..255]", nullptr, &CCliSession::CmdCardDeprecated, nullptr},
    {CLI_CHANGE, "DEV:", "HW device identifier 'type-n', where 'n' can be [1..255]", nullptr, &CCliSession::CmdBootDev, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
