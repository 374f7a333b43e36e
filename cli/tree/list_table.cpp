// Verb table of LIST.
// Rows without handler are commands not available in this build.
#include "cli/session.h"

constexpr CliNode CliTableList[] = {
    {CLI_CHANGE, "CLEAR", "Remove all items from a list", nullptr, nullptr, nullptr},
    {CLI_CHANGE, "CREATE", "Create a list", nullptr, nullptr, nullptr},
    {CLI_CHANGE, "DELETE", "Delete a list", nullptr, nullptr, nullptr},
    {CLI_CHANGE, "DESCRIPTION", "Add/Modify list description", nullptr, nullptr, nullptr},
    {CLI_ALL, "DISPLAY", "Display currently configured lists", nullptr, nullptr, nullptr},
    {CLI_CHANGE, "EDITABLE", "Set/Reset list editable flag", nullptr, nullptr, nullptr},
    {CLI_CHANGE, "INIT", "Refresh automatically generated lists", nullptr, nullptr, nullptr},
    {CLI_ALL, "REFERENCES", "Show who references a list", nullptr, nullptr, nullptr},
    {CLI_CHANGE, "RENAME", "Modify list name", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
