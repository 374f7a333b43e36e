// The deprecated CARD: commands.
#include "cli/session.h"

// Ignores the node and any arguments: it only prints a fixed notice between blank lines, then
// finishes the output.
CliResult CCliSession::CmdCardDeprecated(const CliNode*)
{
    out.AppendNewline()
        .AppendNewline()
        .AppendText("COMMANDs ON 'CARD:' OBJECTs ARE DEPRECATED.")
        .AppendNewline()
        .AppendText("USE ANALOGOUS COMMANDs DEFINED FOR 'DEV:' OBJECTs")
        .AppendNewline();
    return FinishOutput(out);
}
