// Tables of HELP and of its topic groups.
#include "cli/session.h"

// This table is reached from HELP's INTERNET row through Dispatch, and each of its rows ends at
// its own handler.
constexpr CliNode CliTableHelpInternet[] = {
    {CLI_ALL, "ICMP", "List of ICMP message types", nullptr, &CCliSession::CmdHelpIcmp, nullptr},
    {CLI_ALL, "PORTS", "List of assigned TCP/UDP ports", nullptr, &CCliSession::CmdHelpPorts, nullptr},
    {CLI_ALL, "PROTOCOLS", "List of assigned Internet protocols", nullptr, &CCliSession::CmdHelpProtocols, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// CODE here is a HELP topic with its own handler, CmdHelpIsdnCode. It is separate from the ISDN
// row of D CODE, which calls CodeIsdnCmd.
constexpr CliNode CliTableHelpIsdn[] = {
    {CLI_ALL, "ATTRIBUTES", "ISDN number attributes", nullptr, &CCliSession::CmdHelpIsdnAttributes, nullptr},
    {CLI_ALL, "CODE", "ISDN Location/Reason codes", nullptr, &CCliSession::CmdHelpIsdnCode, nullptr},
    {CLI_ALL, "MACRO", "ISDN macro-instruction", nullptr, &CCliSession::CmdHelpIsdnMacro, nullptr},
    {CLI_ALL, "VALUES", "Details on meaning of special values", nullptr, &CCliSession::CmdHelpIsdnValues, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// SS has only one topic, and its handler is also reachable from HELP's own KEYCODES row, so HELP
// KEYCODES and HELP SS KEYCODES both run CmdHelpKeycodes.
constexpr CliNode CliTableHelpSs[] = {
    {CLI_ALL, "KEYCODES", "Supplementary services keycodes", nullptr, &CCliSession::CmdHelpKeycodes, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// The group tables must be defined above this one because its rows refer to them by name. Like
// them, it ends with an all-null row.
constexpr CliNode CliTableHelp[] = {
    {CLI_ALL, "INTERNET", "Help on INTERNET topics", CliTableHelpInternet, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "ISDN", "Help on ISDN topics", CliTableHelpIsdn, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "KEYCODES", "Supplementary services keycodes", nullptr, &CCliSession::CmdHelpKeycodes, nullptr},
    {CLI_ALL, "SS", "Supplementary services", CliTableHelpSs, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SUBTYPE", "Help on ZVK resources subtypes", nullptr, &CCliSession::CmdHelpSubtype, nullptr},
    {CLI_ALL, "SYSLOG", "Help on System Log events", nullptr, &CCliSession::CmdHelpSyslog, nullptr},
    {CLI_ALL, "TIMEZONES", "List of supported time zones", nullptr, &CCliSession::CmdHelpTimezones, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
