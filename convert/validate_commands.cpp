// VALIDATE and CONF VALIDATE: the validation step by step, each step's
// messages shown as they come. Nothing is saved; the corrections stay.
#include <algorithm>
#include <cstring>

#include "cli/session.h"
#include "convert/save_commands.h"
#include "convert/validator.h"

CliResult CCliSession::Validate(const CliNode*)
{
    if (state.subPos == 0) {
        const CliResult refused = RefuseUnexpectedToken(kHelpValidate);
        if (refused != 0)
            return refused;
        // A run still open here was left by a listing the user quit.
        if (ChkIsRunning())
            ChkValidateAbort();
    }

    char text[kValidationTextSize];
    uint32_t length = std::min(kValidationTextSize, outCapacity);
    const int r = ChkValidateStep(text, &length, state.subPos, true);
    ++state.subPos;
    if (r == CHK_BUSY)
        return ReportMessage(27);
    out.Clear();
    out.AppendBytes(text, length);
    if (r == CHK_CONTINUE)
        return FinishAndContinue(&CCliSession::Validate);
    return FinishOutput(out);
}

CliResult CCliSession::ConfValidate(const CliNode* table)
{
    if (std::strcmp(Token(cursor), "?") == 0)
        return ShowHelp(kHelpConfValidate, cursor);
    return Validate(table);
}
