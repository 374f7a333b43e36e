/*
 * Runs the interactive console. Each pass sends the current line to the login dialogue or to the
 * CLI session, mirrors the reply to the output file, prints it paged and then reads the next line
 * into the shared ConIoBuffer. Commands that wait for an answer or have more output are driven by
 * calling again with an empty buffer, until they finish or the user breaks the paging. Requests a
 * command leaves in ConSession->request, such as login, logout or exit, are carried out here by
 * changing the shared Con login state.
 */
#include "exe/config/command_loop.h"

#include <cstring>

#include "cli/cp_login.h"
#include "cli/session.h"
#include "common/text/text_stream.h"
#include "exe/config/con_front.h"
#include "exe/config/con_state.h"
#include "exe/config/console_window.h"
#include "exe/config/line_editor.h"
#include "exe/config/login_dialogue.h"
#include "exe/config/paging.h"

namespace {

// Result of a pass after which nothing of the front end may be touched.
constexpr int kLoopEnded = -1;
// Stored in both preference fields of the pending user set up for a named login.
constexpr uint8_t kPendingPreference = 252;

// passwordEmpty picks the first dialogue state. Callers pass true when there is no login object.
void StartLevelLogin(uint8_t level, bool passwordEmpty)
{
    ConLoggedIn = 0;
    ConLoginMode = ConCpLogin ? ConCpLogin->GetLoginMode() : kLoginLegacy;
    ConClearPendingUser();
    ConLoginLevel = level;
    // Zeroed before copying so the name stays terminated and no tail of an earlier name remains.
    std::memset(ConLegacyName, 0, sizeof(ConLegacyName));
    ConCopyText(ConLegacyName, sizeof(ConLegacyName), ConSession->requestedUser);
    ConLoginFailures = 0;
    ConLoginState = passwordEmpty ? kLoginStateNoPassword : kLoginStatePasswordDue;
}

// Carries out what a command left for the front end; false after the exit.
bool ActOnRequest()
{
    switch (ConSession->request) {
    case CLI_REQ_LOGIN_USER:
        StartLevelLogin(1, !ConCpLogin || ConCpLogin->IsPwduEmpty());
        break;
    case CLI_REQ_LOGIN_ADMIN:
        StartLevelLogin(2, !ConCpLogin || ConCpLogin->IsPwdaEmpty());
        break;
    case CLI_REQ_LOGIN_SUPER:
        StartLevelLogin(4, !ConCpLogin || ConCpLogin->IsPwdsEmpty());
        break;
    case CLI_REQ_LOGIN_NAMED:
        // Unlike the level logins, the name goes to the pending user with level 0, and the
        // password is always asked for.
        ConLoggedIn = 0;
        ConLoginMode = ConCpLogin ? ConCpLogin->GetLoginMode() : kLoginLegacy;
        ConClearPendingUser();
        ConSetPendingName(ConSession->requestedUser);
        ConPendingUser.cpLevel = 0;
        ConPendingUser.pref1 = kPendingPreference;
        ConPendingUser.pref2 = kPendingPreference;
        ConLoginLevel = 0;
        ConLoginFailures = 0;
        ConLoginState = kLoginStatePasswordDue;
        break;
    case CLI_REQ_LOGOUT:
        ConResetLogin();
        break;
    case CLI_REQ_EXIT:
        ConLoggedIn = 0;
        // ConExit runs the cleanup, after which nothing of the front end may be touched. The false
        // result becomes kLoopEnded in CallOnce.
        ConExit(0, 0);
        return false;
    default:
        break;
    }
    return true;
}

// Step 1 of a pass: the line goes to the session or to the login dialogue.
int CallOnce(uint32_t* length)
{
    if (!ConLoggedIn)
        return ConLoginStep(ConIoBuffer, length, kConIoBufferSize);
    // Clears the previous request so it is not acted on again. A text entry request is left as it
    // stands.
    if (ConSession->request != CLI_REQ_TEXT_ENTRY)
        ConSession->request = CLI_REQ_NONE;
    int result = ConSession->ExecuteLine(ConIoBuffer, length, kConIoBufferSize, nullptr, 0);
    // Clamps the reported length so the terminator fits: kConIoBufferSize or more becomes
    // kConIoBufferSize - 1.
    if (*length >= kConIoBufferSize)
        *length = kConIoBufferSize - 1;
    ConIoBuffer[*length] = '\0';
    if (result == CLI_RESULT_REQUEST && !ActOnRequest())
        return kLoopEnded;
    return result;
}

void CopyAndPrint(uint32_t* length)
{
    // Mirrors to the output file before paging, then empties the buffer for the next pass.
    ConOutputFile.Write(ConIoBuffer, *length);
    ConPrintPaged(ConIoBuffer, *length);
    *length = 0;
    ConIoBuffer[0] = '\0';
}

// Shows "\r\n" (twice after a break) and the prompt.
void ShowPrompt(const char* lead)
{
    cTextStream s;
    s.Bind(ConIoBuffer, kConIoBufferSize);
    // With no login object, only the lead is shown.
    s.AppendText(lead).AppendText(ConCpLogin ? ConCpLogin->GetPrompt() : "");
    s.Finish();
    uint32_t length = static_cast<uint32_t>(strnlen(ConIoBuffer, kConIoBufferSize));
    CopyAndPrint(&length);
}

}  // namespace

int ConCommandLoop()
{
    uint32_t length = 0;
    for (;;) {
        ConPollCloseEvent();
        int result = CallOnce(&length);
        if (result == kLoopEnded)
            return 0;
        ConOutputFile.Write(ConIoBuffer, length);
        // Paging state is reset only on the first pass of a line, so continuation passes keep
        // counting lines on the same page.
        ConSetLineCounter(0);
        ConClearBreak();
        ConUpdatePageMetrics();
        ConPrintPaged(ConIoBuffer, length);
        length = 0;
        ConIoBuffer[0] = '\0';

        // Each continuation pass starts with the empty buffer left by the previous print.
        while ((result == CLI_RESULT_WAIT_ANSWER || result == CLI_RESULT_MORE_OUTPUT) && !ConIsBreakSet()) {
            result = CallOnce(&length);
            if (result == kLoopEnded)
                return 0;
            CopyAndPrint(&length);
        }

        if (ConIsBreakSet()) {
            // Q stops the command for good, and closes a log it listed.
            if (ConSession) {
                // Dropping the continuation makes the next line a fresh command.
                ConSession->continuation = nullptr;
                ConSession->CloseLogDisplays();
            }
            ShowPrompt("\r\n\r\n");
        }
        // After a request while logged out, the loop calls the login dialogue at once with an
        // empty line instead of reading one.
        if (result == CLI_RESULT_REQUEST && !ConLoggedIn)
            continue;
        if (result == CLI_RESULT_DONE && ConLoggedIn && !ConIsBreakSet())
            ShowPrompt("\r\n");
        // Fills ConIoBuffer and length for the next pass.
        ConReadLine(&length);
    }
}
