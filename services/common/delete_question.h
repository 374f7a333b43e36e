// The answer to "delete it with its rights?": the typed line is awaited, N
// ends the command, another answer asks again.
#pragma once

#include "cli/session.h"

namespace srvcmd {

inline constexpr CliMessageCode kMsgProceed = 0;  // PROCEED (N/Y)?

// 0 once Y is typed; else the result the answer handler self returns.
inline CliResult AwaitYes(CCliSession& s, CliHandler self)
{
    if (s.state.subPos == 1) {
        s.state.subPos = 2;
        return s.AwaitTypedLine(self);
    }
    if (s.IsNoAnswer(false)) return s.FinishEmptyLine();
    if (!s.IsYesAnswer(false)) {
        s.state.subPos = 1;
        s.ReportMessage(kMsgProceed);
        return s.WaitAnswer(self);
    }
    return 0;
}

}  // namespace srvcmd
