// Tables of SAVE and of SAVE CONF.
#include "cli/session.h"

// SAVE offers a single keyword, CONF, run by SaveConf with no subtable; like every CliNode table,
// the list closes with an all-zero row.
constexpr CliNode CliTableSave[] = {
    {CLI_ALL, "CONF", "Current configuration", nullptr, &CCliSession::SaveConf, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// These are the options after SAVE CONF; none has a subtable, so each row's handler runs directly.
constexpr CliNode CliTableSaveConf[] = {
    {CLI_ALL, "BACKUP", "Create a backup copy of configuration file", nullptr, &CCliSession::SaveBackup,
     nullptr},
    {CLI_ALL, "PREFERENCES", "Save user preferences only", nullptr, &CCliSession::SavePreferences,
     nullptr},
    {CLI_ALL, "TEST", "Create a configuration file for testing", nullptr, &CCliSession::SaveTest, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
