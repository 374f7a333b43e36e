// Pass endings shared by the save, validate and reload commands.
#include <cstring>

#include "cli/session.h"

// Next token "?" shows the help; any other next token is refused; without
// one the command goes on (0).
CliResult CCliSession::RefuseUnexpectedToken(uint32_t helpCode)
{
    const char* next = Token(cursor);
    if (next[0] == '\0')
        return 0;
    if (std::strcmp(next, "?") == 0)
        return ShowHelp(helpCode, cursor);
    return ReportMessage(74, next);
}

// The output of this pass is shown and the handler runs again at once.
CliResult CCliSession::FinishAndContinue(Handler next)
{
    FinishOutput(out);
    return WaitAnswer(next);
}

// No output: the next typed line goes to the handler.
CliResult CCliSession::AwaitTypedLine(Handler next)
{
    out.Clear();
    if (outLength)
        *outLength = 0;
    if (outBuffer)
        outBuffer[0] = '\0';
    request = CLI_REQ_NONE;
    continuation = next;
    return CLI_RESULT_REQUEST;
}
