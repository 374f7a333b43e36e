// Verb table of LIST.
#include "cli/session.h"

// Every row is a leaf with no sub table, so each handler parses the rest of the command itself.
// The verbs that change lists carry CLI_CHANGE (admin and super bits only). DISPLAY and REFERENCES
// carry CLI_ALL and are open to every level bit. The rows are kept in alphabetical keyword order.
constexpr CliNode CliTableList[] = {
    {CLI_CHANGE, "CLEAR", "Remove all items from a list", nullptr, &CCliSession::CmdListClear, nullptr},
    {CLI_CHANGE, "CREATE", "Create a list", nullptr, &CCliSession::CmdListCreate, nullptr},
    {CLI_CHANGE, "DELETE", "Delete a list", nullptr, &CCliSession::CmdListDelete, nullptr},
    {CLI_CHANGE, "DESCRIPTION", "Add/Modify list description", nullptr, &CCliSession::CmdListDescription, nullptr},
    {CLI_ALL, "DISPLAY", "Display currently configured lists", nullptr, &CCliSession::CmdShowLists, nullptr},
    {CLI_CHANGE, "EDITABLE", "Set/Reset list editable flag", nullptr, &CCliSession::CmdListEditable, nullptr},
    {CLI_CHANGE, "INIT", "Refresh automatically generated lists", nullptr, &CCliSession::CmdListInit, nullptr},
    {CLI_ALL, "REFERENCES", "Show who references a list", nullptr, &CCliSession::CmdListReferences, nullptr},
    {CLI_CHANGE, "RENAME", "Modify list name", nullptr, &CCliSession::CmdListRename, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
