// Object table of D CODE: the code decoding commands.
#include "cli/session.h"

constexpr CliNode CliTableDCode[] = {
    {CLI_ALL, "ISDN", "ISDN Location/Reason codes", nullptr, &CCliSession::CodeIsdnCmd, nullptr},
    {CLI_ALL, "SMS", "SMS error codes", nullptr, &CCliSession::CodeSmsCmd, nullptr},
    {CLI_ALL, "X25", "X.25 Cause/Diagnostic codes", nullptr, &CCliSession::CodeX25Cmd, nullptr},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr},
};
