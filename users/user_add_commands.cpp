// A USER:, CLONE USER: and C USER:: the commands that add, copy and delete
// users. The table work is the user interface's; these commands read the
// arguments, ask before a delete and turn the result codes into messages.
#include <cstring>

#include "cli/session.h"
#include "confdb/tab_manager.h"
#include "users/user_command_text.h"
#include "users/user_internal.h"
#include "users/user_service.h"

namespace {

// Table numbers of the user and preference tables, whose modified flags AddUser saves and
// restores.
constexpr uint16_t kUsers = 4104;
constexpr uint16_t kUserPrefs = 4105;
constexpr uint32_t kHelpAdd = 193;
constexpr uint32_t kHelpDelete = 194;
constexpr uint32_t kHelpClone = 195;
// When UserAdd returns this code, row holds the index of the user whose REAL-NAME: matches. That
// index is used to name the user in the conflict message.
constexpr int kRealNameConflict = 199;

}  // namespace

// The previous token, the USER: word, is kept for error reports; at cursor 0 it is token 0. The
// modified flags of both tables are saved before UserAdd. If a parameter is then refused without a
// notice, the user is deleted and both sets of flags and the CTIP port preferences are put back.
CliResult CCliSession::AddUser(const CliNode*)
{
    userCmd = {};
    const char* nameToken = Token(cursor > 0 ? cursor - 1 : 0);
    char name[301] = {};
    if (const CliResult r = ReadUserNameArg("USER:", name, sizeof name, kHelpAdd, true, false))
        return r;
    if (UserTableIsFull())
        return ReportMessage(368);
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    TabSaveModified(kUsers, &modified, &refreshed);
    uint8_t prefModified = 0;
    uint8_t prefRefreshed = 0;
    TabSaveModified(kUserPrefs, &prefModified, &prefRefreshed);
    uint32_t row = 0;
    const int rc = UserAdd(name, &row);
    if (rc == kRealNameConflict) {
        char other[33] = {};
        UserNameByIndex(row, other);
        out.Clear();
        out.AppendText("\r\n\r\nUSER NAME CONFLICTS WITH 'REAL-NAME:")
            .AppendText(name)
            .AppendText("' SET IN USER:")
            .AppendText(other)
            .AppendNewline();
        return FinishOutput(out);
    }
    if (rc != 0)
        return ReportStoreResult(static_cast<uint32_t>(rc), nameToken);
    if (cursor < tokenCount) {
        char added[33] = {};
        UserNameByIndex(row, added);
        userCmd.firstParam = cursor;
        ResetUserOutput();
        // A CTIP: of the line resets the preferences of its port.
        const users::cCtipPrefKept ports = users::CtipPrefKeep();
        const CliResult r = SetUserParams(added, row);
        if (r != 0) {
            // A notice keeps the new user; a refused parameter takes it
            // away again.
            if (!userCmd.notice) {
                // The cursor still points at the refused parameter, so a failed delete is reported
                // against that token. In that case the flags are not restored.
                const uint32_t at = cursor;
                const int deleted = UserDelete(added);
                if (deleted != 0)
                    return ReportStoreResult(static_cast<uint32_t>(deleted), Token(at));
                TabRestoreModified(kUsers, modified, refreshed);
                TabRestoreModified(kUserPrefs, prefModified, prefRefreshed);
                users::CtipPrefPutBack(ports);
            }
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The source user must exist and must not be the super user row. The new name must follow as a
// further token and must not be empty.
CliResult CCliSession::CloneUser(const CliNode*)
{
    userCmd = {};
    char source[33] = {};
    if (const CliResult r = ReadUserNameArg("USER:", source, sizeof source, kHelpClone, true, true))
        return r;
    uint32_t row = 0;
    if (!UserFindByName(source, &row))
        return ReportMessage(370, source);
    if (UserIsSuperRow(row))
        return ReportMessage(408);
    if (cursor >= tokenCount)
        return ReportMessage(371);
    char name[33] = {};
    if (const CliResult r = ParseStringArg("USER:", name, sizeof name, kHelpClone, false, true))
        return r;
    if (name[0] == '\0')
        return ReportMessage(371);
    const int rc = UserClone(source, name, nullptr);
    if (rc != 0)
        return ReportStoreResult(static_cast<uint32_t>(rc), name);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Uses the same three-step confirmation as ClearGroup, with a limit of three retries. Admin, guest
// and super user rows are refused, as are rows refused by rank. The name is kept in userCmd
// because the exchange spans several calls.
CliResult CCliSession::DeleteUser(const CliNode*)
{
    if (state.subPos == 1) {
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::DeleteUser);
    }
    if (state.subPos == 2) {
        if (IsNoAnswer(false) || userCmd.retries >= 3)
            return ReportMessage(41);
        if (IsYesAnswer(false)) {
            const int rc = UserDelete(userCmd.name);
            if (rc != 0)
                return ReportStoreResult(static_cast<uint32_t>(rc), userCmd.name);
            return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
        }
        ++userCmd.retries;
        state.subPos = 1;
        ReportMessage(0);
        return WaitAnswer(&CCliSession::DeleteUser);
    }
    userCmd = {};
    char name[301] = {};
    if (const CliResult r = ReadUserNameArg("USER:", name, sizeof name, kHelpDelete, false, true))
        return r;
    uint32_t row = 0;
    if (!UserFindByName(name, &row))
        return ReportMessage(370, name);
    if (UserIsAdminRow(row))
        return ReportMessage(378);
    if (UserIsGuestRow(row))
        return ReportMessage(382);
    if (UserIsSuperRow(row))
        return ReportMessage(387);
    if (UserRankRefused(row))
        return ReportNotAllowed(true);
    // userCmd was zeroed, and strncpy copies at most size-1 bytes, so the last byte stays 0.
    std::strncpy(userCmd.name, UserNamePtrByIndex(row), sizeof userCmd.name - 1);
    out.Clear();
    UserDeleteWarning(out, userCmd.name, true);
    CommitOutput();
    userCmd.retries = 0;
    state.subPos = 1;
    return WaitAnswer(&CCliSession::DeleteUser);
}
