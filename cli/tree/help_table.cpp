// Tables of HELP and of its topic groups.
// Rows without handler are commands not available in this build.
#include "cli/session.h"

constexpr CliNode CliTableHelpInternet[] = {
    {CLI_ALL, "ICMP", "List of ICMP message types", nullptr, nullptr, nullptr},
    {CLI_ALL, "PORTS", "List of assigned TCP/UDP ports", nullptr, nullptr, nullptr},
    {CLI_ALL, "PROTOCOLS", "List of assigned Internet protocols", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

constexpr CliNode CliTableHelpIsdn[] = {
    {CLI_ALL, "ATTRIBUTES", "ISDN number attributes", nullptr, nullptr, nullptr},
    {CLI_ALL, "CODE", "ISDN Location/Reason codes", nullptr, nullptr, nullptr},
    {CLI_ALL, "MACRO", "ISDN macro-instruction", nullptr, nullptr, nullptr},
    {CLI_ALL, "VALUES", "Details on meaning of special values", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

constexpr CliNode CliTableHelpSs[] = {
    {CLI_ALL, "KEYCODES", "Supplementary services keycodes", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};

constexpr CliNode CliTableHelp[] = {
    {CLI_ALL, "INTERNET", "Help on INTERNET topics", CliTableHelpInternet, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "ISDN", "Help on ISDN topics", CliTableHelpIsdn, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "KEYCODES", "Supplementary services keycodes", nullptr, nullptr, nullptr},
    {CLI_ALL, "SS", "Supplementary services", CliTableHelpSs, &CCliSession::Dispatch, nullptr},
    {CLI_ALL, "SUBTYPE", "Help on ZVK resources subtypes", nullptr, nullptr, nullptr},
    {CLI_ALL, "SYSLOG", "Help on System Log events", nullptr, nullptr, nullptr},
    {CLI_ALL, "TIMEZONES", "List of supported time zones", nullptr, nullptr, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
