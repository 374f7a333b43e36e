// Verb table of X (exchange).
// Rows without handler are commands not available in this build.
#include "cli/session.h"

constexpr CliNode CliTableX[] = {
    {CLI_HIDDEN | CLI_CHANGE, "CARD:", "List of card identifiers joined by ',' (comma).", nullptr, &CCliSession::CmdCardDeprecated, nullptr},
    {CLI_CHANGE, "DEV:", "List of HW device identifiers joined by ',' (comma).", nullptr, &CCliSession::CmdExchangeDev, nullptr},
    {CLI_CHANGE, "RES:", "Resource identifier 'type-n', where 'n' can be [1..999]", nullptr, &CCliSession::CmdExchangeSubtype, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
