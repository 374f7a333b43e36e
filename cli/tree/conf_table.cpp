// Table of CONF: configuration management.
#include "cli/session.h"

// Every row has a handler and none has a sub-table, so each keyword runs its handler directly.
// ConfReload is also one of the answer handlers.
constexpr CliNode CliTableConf[] = {
    {CLI_CHANGE, "INFO", "Display/set configuration notes", nullptr, &CCliSession::CmdConfInfo, nullptr},
    {CLI_CHANGE, "RELOAD", "Reload the configuration from a file", nullptr, &CCliSession::ConfReload,
     nullptr},
    {CLI_CHANGE, "SAVE", "Alias of the SAVE CONF command(s)", nullptr, &CCliSession::ConfSave, nullptr},
    {CLI_CHANGE, "VALIDATE", "Alias of the VALIDATE command", nullptr, &CCliSession::ConfValidate,
     nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
