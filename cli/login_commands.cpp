// LOGIN, LOGOUT, EXIT, QUIT and CLOSE. The handlers change nothing of the
// login themselves: they leave a request that the front end carries out.
#include "cli/login_commands.h"

#include <algorithm>
#include <cstring>

#include "cli/cp_login.h"
#include "cli/session.h"
#include "cli/subsystem_services.h"
#include "common/text/text_utils.h"
#include "confdb/ports/control_port.h"
#include "confdb/store.h"

namespace {

constexpr uint32_t kHelpLogin = 61;
constexpr uint32_t kHelpLogout = 65;
constexpr uint32_t kHelpExit = 66;
constexpr CliMessageCode kMsgSaveQuestion = 303;

// What LOGIN USER, LOGIN ADMIN and LOGIN SUPER differ in.
struct LevelLoginRow {
    uint8_t level;
    CliMessageCode alreadyLogged;
    uint32_t request;
};

constexpr LevelLoginRow kLevelLogins[] = {
    {CLI_USER, 36, CLI_REQ_LOGIN_USER},
    {CLI_ADMIN, 34, CLI_REQ_LOGIN_ADMIN},
    {CLI_SUPER, 35, CLI_REQ_LOGIN_SUPER},
};

}  // namespace

bool CliParseLoginLevel(const char* text, uint8_t* level)
{
    uint8_t parsed = 0;
    if (!level || !UserCpLevelParseLogin(text, &parsed) || parsed == 0)
        return false;
    *level = parsed;
    return true;
}

void CliFormatLoginStatus(cTextStream& stream, const char* userName, const char* levelName)
{
    stream.AppendNewline();
    if (userName && userName[0] != '\0')
        stream.AppendText("User '").AppendText(userName).AppendText("' logged at ").AppendText(levelName).AppendText(" level");
    else
        stream.AppendText("Logged as ").AppendText(levelName);
    stream.AppendNewline();
}

void CliFormatAlreadyLogged(cTextStream& stream, const char* userName, const char* levelName)
{
    stream.AppendText("\r\n\r\nUser '")
        .AppendText(userName ? userName : "")
        .AppendText("' already logged at ")
        .AppendText(levelName ? levelName : "")
        .AppendText(" level")
        .AppendNewline();
}

void CliFormatInvalidLogin(cTextStream& stream, const char* text)
{
    stream.AppendText("\r\n\r\nINVALID LOGIN '").AppendText(text ? text : "").AppendText("' VALUE").AppendNewline();
}

CliResult CCliSession::RequestFrontEnd(uint32_t requestCode)
{
    out.Clear();
    if (outLength)
        *outLength = 0;
    if (outBuffer)
        outBuffer[0] = '\0';
    continuation = nullptr;
    request = requestCode;
    return CLI_RESULT_REQUEST;
}

CliResult CCliSession::Login(const CliNode*)
{
    if (cursor >= tokenCount) {
        out.AppendNewline();
        CliFormatLoginStatus(out, GetLoginUserName(), GetLoginLevelName());
        return FinishOutput(out);
    }
    if (TxtEqualNoCase(Token(cursor), "?"))
        return ShowHelp(kHelpLogin, cursor);
    const char* argument = Token(cursor);
    ++cursor;
    const CliResult refused = RefuseUnexpectedToken(kHelpLogin);
    if (refused != 0)
        return refused;

    std::memset(requestedUser, 0, sizeof requestedUser);
    const uint8_t mode = cpLogin ? cpLogin->GetLoginMode() : uint8_t{kCpLoginLegacy};
    const size_t length = strnlen(argument, sizeof requestedUser);

    if (mode == kCpLoginLegacy) {
        uint8_t level = 0;
        if (!CliParseLoginLevel(argument, &level)) {
            CliFormatInvalidLogin(out, argument);
            return FinishOutput(out);
        }
        std::memcpy(requestedUser, argument, std::min(length, sizeof requestedUser - 1));
        return LoginAtLevel(level);
    }

    // No account name is longer than the field: a longer one is refused here
    // rather than cut to a name that might exist.
    if (length == 0 || length >= sizeof requestedUser) {
        CliFormatInvalidLogin(out, argument);
        return FinishOutput(out);
    }
    if (TxtEqualNoCase(argument, GetLoginUserName())) {
        CliFormatAlreadyLogged(out, GetLoginUserName(), GetLoginLevelName());
        return FinishOutput(out);
    }
    std::memcpy(requestedUser, argument, length);
    return RequestFrontEnd(CLI_REQ_LOGIN_NAMED);
}

CliResult CCliSession::LoginAtLevel(uint8_t level)
{
    for (const LevelLoginRow& row : kLevelLogins) {
        if (row.level != level)
            continue;
        if ((login.GetLevel() & level) != 0)
            return ReportMessage(row.alreadyLogged);
        return RequestFrontEnd(row.request);
    }
    return Done();
}

CliResult CCliSession::LoginUser(const CliNode*)
{
    return LoginAtLevel(CLI_USER);
}

CliResult CCliSession::LoginAdmin(const CliNode*)
{
    return LoginAtLevel(CLI_ADMIN);
}

CliResult CCliSession::LoginSuper(const CliNode*)
{
    return LoginAtLevel(CLI_SUPER);
}

// The step counter: 0 the command as typed, 1 the pass right after the
// question, 2 the typed answer.
CliResult CCliSession::LeaveSession(uint32_t helpCode, uint32_t requestCode, Handler self)
{
    switch (state.subPos) {
    case 0: {
        state.subPos = 1;
        const CliResult refused = RefuseUnexpectedToken(helpCode);
        if (refused != 0)
            return refused;
        if (!CfgIsModified())
            return RequestFrontEnd(requestCode);
        ReportMessage(kMsgSaveQuestion);
        return WaitAnswer(self);
    }
    case 1:
        state.subPos = 2;
        return AwaitTypedLine(self);
    default:
        break;
    }
    if (IsNoAnswer(false))
        return RequestFrontEnd(requestCode);
    if (IsYesAnswer(false)) {
        // The configuration is saved; the command is given again afterwards.
        state.subPos = 0;
        return SaveConfiguration(nullptr);
    }
    // Any other answer ends the command; the typed line is not given back as
    // output, which would be written over the question.
    out.Clear();
    return FinishOutput(out);
}

CliResult CCliSession::Logout(const CliNode*)
{
    return LeaveSession(kHelpLogout, CLI_REQ_LOGOUT, &CCliSession::Logout);
}

CliResult CCliSession::Exit(const CliNode*)
{
    return LeaveSession(kHelpExit, CLI_REQ_EXIT, &CCliSession::Exit);
}
