// The answer to "delete it with its rights?": the typed line is awaited, N
// ends the command, another answer asks again.
#pragma once

#include "cli/session.h"

namespace srvcmd {

inline constexpr CliMessageCode kMsgProceed = 0;  // PROCEED (N/Y)?

// True once Y is typed; else false with the result the answer handler self
// returns in *result (a typed line awaited is result 0, a request).
inline bool AwaitYes(CCliSession& s, CliHandler self, CliResult* result)
{
    if (s.state.subPos == 1) {
        s.state.subPos = 2;
        *result = s.AwaitTypedLine(self);
        return false;
    }
    if (s.IsNoAnswer(false)) {
        *result = s.FinishEmptyLine();
        return false;
    }
    if (!s.IsYesAnswer(false)) {
        s.state.subPos = 1;
        s.ReportMessage(kMsgProceed);
        *result = s.WaitAnswer(self);
        return false;
    }
    return true;
}

}  // namespace srvcmd
