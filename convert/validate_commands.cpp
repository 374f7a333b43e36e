// The VALIDATE command. The validator is not built yet: the command is not
// available.
#include "cli/session.h"

CliResult CCliSession::Validate(const CliNode*)
{
    return ReportMessage(CLI_MSG_NOT_AVAILABLE);
}
