// Verb table of CLONE.
// Rows without handler are commands not available in this build.
#include "cli/session.h"

constexpr CliNode CliTableClone[] = {
    {CLI_ALL, "USER:", "User entry", nullptr, &CCliSession::CloneUser, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
