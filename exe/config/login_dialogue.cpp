/*
 * Runs the login dialogue as a state machine. ConLoginStep takes each typed line, acts on
 * ConLoginState and replaces the buffer with the text to show next: a prompt, a retry message or
 * the login status. Legacy mode asks for a level name and, unless that level's password is empty,
 * for its password; the other modes ask for a user name, held in ConPendingUser, and check its
 * password against the account. After three failures the program exits, unless the session's
 * request is a login, in which case a message returns control to the session. The line editor and
 * paging read this global state.
 */
#include "exe/config/login_dialogue.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "cli/cp_login.h"
#include "cli/login_commands.h"
#include "cli/session.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "exe/config/con_front.h"
#include "exe/config/con_state.h"

uint8_t ConLoggedIn = 0;
uint32_t ConLoginState = kLoginStateNone;
// Counts failed names or passwords; reaching kMaxFailures ends the dialogue.
uint8_t ConLoginFailures = 0;
uint8_t ConLoginMode = kLoginLegacy;
uint8_t ConLoginLevel = 0;
cUserLoginRecord ConPendingUser{};
char ConLegacyName[kLoginNameSize] = {};

namespace {

constexpr uint8_t kMaxFailures = 3;
constexpr uint32_t kRecordA = 240;
constexpr uint32_t kRecordB = 0;
constexpr int kExitPermissionDenied = 5;
constexpr int kExitInvalidPassword = 6;

constexpr const char* kPromptLogin = "\r\nLogin: ";
constexpr const char* kPromptPassword = "\r\nPassword: ";
constexpr const char* kRetryName = "\r\n\r\nPERMISSION DENIED\r\n\r\nLogin: ";
constexpr const char* kRetryPassword = "\r\n\r\nINVALID PASSWORD\r\n\r\nPassword: ";
constexpr const char* kResumeDenied = "\r\n\r\nPERMISSION DENIED\r\n";
constexpr const char* kResumeInvalid = "\r\n\r\nINVALID PASSWORD\r\n";

// A typed name that does not fit the account name field.
bool g_pendingNameTooLong = false;

// The text goes through cTextStream bounded by capacity, so the length found with strnlen is never
// more than capacity. Returns 1, the result of every dialogue step.
int Output(const char* text, char* buffer, uint32_t* length, uint32_t capacity)
{
    cTextStream s;
    s.Bind(buffer, capacity);
    s.AppendText(text);
    s.Finish();
    *length = static_cast<uint32_t>(strnlen(buffer, capacity));
    return 1;
}

[[noreturn]] void EndProgram(int code)
{
    ConExit(code, 0);
    std::exit(code);
}

uint32_t SessionRequest() { return ConSession ? ConSession->request : CLI_REQ_NONE; }

bool IsLevelRequest(uint32_t request)
{
    return request == CLI_REQ_LOGIN_USER || request == CLI_REQ_LOGIN_ADMIN || request == CLI_REQ_LOGIN_SUPER;
}

// Logs in at ConLoginLevel without a password, records this in the session if there is one, and
// reports the status.
int LevelLogin(char* buffer, uint32_t* length, uint32_t capacity)
{
    if (ConSession)
        ConSession->SetLevelLogin(ConLoginMode, ConLoginLevel, kRecordA, kRecordB);
    return ConReportLogin(buffer, length, capacity);
}

// Legacy mode resets the count here, so a level name and its password each get their own three
// tries.
int PasswordDue(char* buffer, uint32_t* length, uint32_t capacity)
{
    if (ConLoginMode == kLoginLegacy)
        ConLoginFailures = 0;
    ConLoginState = kLoginStatePassword;
    return Output(kPromptPassword, buffer, length, capacity);
}

int NameTyped(char* buffer, uint32_t* length, uint32_t capacity)
{
    ConLoginLevel = 0;
    ConClearPendingUser();
    // Non-legacy modes accept any name and always ask for a password, so a wrong name fails only
    // at the password.
    if (ConLoginMode != kLoginLegacy) {
        ConSetPendingName(buffer);
        return PasswordDue(buffer, length, capacity);
    }
    uint8_t level = 0;
    // The third wrong level name ends the program with kExitPermissionDenied.
    if (!UserCpLevelParseLogin(buffer, &level)) {
        if (++ConLoginFailures >= kMaxFailures)
            EndProgram(kExitPermissionDenied);
        return Output(kRetryName, buffer, length, capacity);
    }
    ConLoginLevel = level;
    if (!ConCpLogin || ConCpLogin->IsLevelPasswordEmpty(level))
        return LevelLogin(buffer, length, capacity);
    // The name is kept so that paging can show it again when an ALT key interrupts the password.
    std::memset(ConLegacyName, 0, sizeof(ConLegacyName));
    ConCopyText(ConLegacyName, sizeof(ConLegacyName), buffer);
    return PasswordDue(buffer, length, capacity);
}

bool CheckUserPassword(const char* text)
{
    bool super = TxtEqualNoCase(ConPendingUser.userName, "super");
    // A name too long for its field fails. In Radius mode only "super", in any case, is checked
    // here.
    if (g_pendingNameTooLong || (!super && ConLoginMode == kLoginRadius))
        return false;
    if (UserLookupCp(&ConPendingUser, nullptr) != 0)
        return false;
    if (!ConPendingUser.digest.Check(text, false))
        return false;
    ConLoginLevel = ConPendingUser.cpLevel;
    return true;
}

int PasswordTyped(char* buffer, uint32_t* length, uint32_t capacity)
{
    bool good;
    if (ConLoginMode == kLoginLegacy)
        good = ConCpLogin && ConCpLogin->CheckLevelPassword(ConLoginMode, ConLoginLevel, buffer);
    else
        good = CheckUserPassword(buffer);
    if (good) {
        if (ConSession) {
            const char* name = ConLoginMode == kLoginLegacy ? "" : ConPendingUser.userName;
            ConSession->SetUserLogin(ConLoginMode, ConLoginLevel, name, 1, kRecordA, kRecordB);
        }
        return ConReportLogin(buffer, length, capacity);
    }
    // After a wrong password, legacy mode stays in the password state and asks again. The other
    // modes go back to the name prompt.
    uint32_t request = SessionRequest();
    ++ConLoginFailures;
    if (ConLoginMode == kLoginLegacy) {
        if (ConLoginFailures < kMaxFailures)
            return Output(kRetryPassword, buffer, length, capacity);
        if (IsLevelRequest(request))
            return ConResumeSession(kResumeInvalid, buffer, length, capacity);
        EndProgram(kExitInvalidPassword);
    }
    if (ConLoginFailures < kMaxFailures) {
        ConLoginState = kLoginStateName;
        return Output(kRetryName, buffer, length, capacity);
    }
    if (request == CLI_REQ_LOGIN_NAMED)
        return ConResumeSession(kResumeDenied, buffer, length, capacity);
    EndProgram(kExitPermissionDenied);
}

}  // namespace

void ConSetPendingName(const char* name)
{
    // When n reaches the field size, no terminator fits: the name is too long, and the field is
    // left empty.
    size_t n = name ? strnlen(name, sizeof(ConPendingUser.userName)) : 0;
    g_pendingNameTooLong = n >= sizeof(ConPendingUser.userName);
    std::memset(ConPendingUser.userName, 0, sizeof(ConPendingUser.userName));
    if (!g_pendingNameTooLong && n > 0)
        std::memcpy(ConPendingUser.userName, name, n);
}

void ConClearPendingUser()
{
    // Only the bytes from the start of the record through cpLevel are cleared; later fields keep
    // their values.
    std::memset(&ConPendingUser, 0, offsetof(cUserLoginRecord, cpLevel) + 1);
    g_pendingNameTooLong = false;
}

void ConResetLogin()
{
    ConLoggedIn = 0;
    ConLoginFailures = 0;
    ConLoginState = kLoginStateStart;
}

// Ends the dialogue logged in. Without a session the text is empty.
int ConReportLogin(char* buffer, uint32_t* length, uint32_t capacity)
{
    ConLoginState = kLoginStateNone;
    ConLoggedIn = 1;
    cTextStream s;
    s.Bind(buffer, capacity);
    if (ConSession)
        CliFormatLoginStatus(s, ConSession->GetLoginUserName(), ConSession->GetLoginLevelName());
    s.Finish();
    *length = static_cast<uint32_t>(strnlen(buffer, capacity));
    return 1;
}

int ConResumeSession(const char* message, char* buffer, uint32_t* length, uint32_t capacity)
{
    ConLoginState = kLoginStateNone;
    ConLoggedIn = 1;
    return Output(message, buffer, length, capacity);
}

int ConLoginStep(char* buffer, uint32_t* length, uint32_t capacity)
{
    // With bad arguments it returns 1 and changes nothing.
    if (!buffer || !length || capacity == 0)
        return 1;
    // The typed line, terminated.
    uint32_t n = *length < capacity - 1 ? *length : capacity - 1;
    buffer[n] = '\0';
    switch (ConLoginState) {
    case kLoginStateStart:
        // A nonzero automatic level logs in at once; otherwise the dialogue asks for a login name.
        ConLoginMode = ConCpLogin ? ConCpLogin->GetLoginMode() : kLoginLegacy;
        ConLoginLevel = ConCpLogin ? ConCpLogin->GetAutoLoginLevel(ConLoginMode) : 0;
        if (ConLoginLevel != 0)
            return LevelLogin(buffer, length, capacity);
        ConLoginState = kLoginStateName;
        return Output(kPromptLogin, buffer, length, capacity);
    case kLoginStateName:
        return NameTyped(buffer, length, capacity);
    // Paging sets this state after an ALT key during the password, so the next step prints the
    // password prompt again.
    case kLoginStatePasswordDue:
        return PasswordDue(buffer, length, capacity);
    case kLoginStatePassword:
        return PasswordTyped(buffer, length, capacity);
    case kLoginStateNoPassword:
        return LevelLogin(buffer, length, capacity);
    // None and unknown states show empty text.
    default:
        *length = 0;
        buffer[0] = '\0';
        return 1;
    }
}
