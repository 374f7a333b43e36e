// S USER: and S USERE:: the parameters of one user, of every user or of the
// users whose name matches a pattern, one "par:val" token after the other.
// The Users table's own check decides on every value; its store codes
// become the messages.
#include <cstring>
#include <iterator>

#include <algorithm>

#include "cli/cp_login.h"
#include "cli/param_setters.h"
#include "common/crypto/password_digest.h"
#include "cli/session.h"
#include "common/result_codes.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_values.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/ports/control_port.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_clusters.h"
#include "lists/list_service.h"
#include "users/user_command_text.h"
#include "users/user_list_text.h"
#include "users/user_neighbours.h"
#include "users/user_param_tables.h"
#include "users/user_service.h"

namespace {

// Applies parameter tokens to Users and preference rows. SetUserCommand reads the name argument
// and either works on one row or hands over to RunUsersPattern, which walks the rows and can
// resume through WaitAnswer after a row fails. SetUserParams matches each token against
// CliUserParams and sends it to SetUserPassword for preference rows, or to SetUserTableParam for
// Users fields. SetUserTableParam parses the value into a byte buffer, writes it with TabSetParam,
// and turns conflict codes into messages that name the other user. The shared userCmd state holds
// the pattern, the first parameter position, counters and the skipAct/skipVo flags that let ACT
// and VO tokens settle each other's refusals.
constexpr uint16_t kUsers = 4104;
// Owner of the preference rows; every CliUserParams entry with this owner is handled by
// SetUserPassword, and this table must exist for the preferences form of the command.
constexpr uint16_t kPrefs = 4105;
// Help page numbers passed through ReadUserNameArg to ShowHelp when a help token follows the name.
constexpr uint32_t kHelpSetUser = 199;
constexpr uint32_t kHelpSetPrefs = 351;

// Store codes compared with TabSetParam results; when they are returned, the refused value carries
// the row index of the user that holds the value.
constexpr int kDuplicate = 83;
// Returned only with SIP-LOCPORT here, where it is treated the same way as kDuplicate.
constexpr int kHeld = 126;

// Users record parameters handled apart from the plain field parse.
enum : uint16_t {
    // Read-only for every user: SetUserTableParam answers kReadOnly for ID: and never writes it.
    kId = 3,
    kAct = 4,
    kGroup = 5,
    kPpp = 6,
    kPppRes = 7,
    kPppNeigh = 10,
    kPppMask = 11,
    kPppRoute = 12,
    kFtp = 13,
    kFtpHomedir = 14,
    kHttp = 16,
    kCpLevel = 19,
    kMail = 20,
    kIaxHost = 26,
    kIaxSrcadd = 27,
    kIaxPort = 28,
    kIaxIpPermit = 29,
    kIaxNumber = 30,
    kIaxCgNum = 31,
    kIaxRemPass = 42,
    kIaxHtmlIn = 53,
    kIaxHtmlOut = 54,
    kSipType = 70,
    kSipHost = 71,
    kSipRemport = 74,
    kSipSrcadd = 75,
    kSipIpPermit = 78,
    kSipNumber = 80,
    kSipCgNum = 81,
    kSipRemPass = 91,
    kCtip = 114,
    kClus = 115,
    kRealName = 117,
    kSipUa = 124,
    kIaxAddrbookNum = 136,
    kSipAddrbookNum = 137,
    kSipLocport = 140,
    kChatPwd = 143,
    kVo = 144,
    kVoPsNum = 146,
    kVoCbNum = 147,
    kHttpHomeUrl = 151,
    kSipUaPermit = 125,
    kOpcView = 128,
    kAddrbookOutdial = 138,
    kCtipCdiPermit = 161,
    kVoCdiPermit = 165,
    kSshPermit = 166,
    kTelnetPermit = 167,
};

// Rows the user "super" accepts.
constexpr uint16_t kSuperParams[] = {kRealName, kId, kAct, kCpLevel, kSshPermit, kTelnetPermit};

// Marks the tokens whose value must not be echoed: every preference row (the password) and the two
// remote passwords and the chat password.
bool IsSecretParam(const CliParamDesc& row)
{
    return row.owner == kPrefs || (row.owner == kUsers && (row.paramId == kIaxRemPass || row.paramId == kSipRemPass ||
                                                           row.paramId == kChatPwd));
}

bool IsLegacyLogin(const CCliSession& s) { return s.LoginModeOfPort() == kCpLoginLegacy; }

// Reads one fixed-size Users field of the row into a value-initialised T, passing sizeof T as the
// buffer length; the return code of TabGetParam is not checked.
template <typename T>
T ReadField(uint32_t row, uint16_t paramId)
{
    T value{};
    uint32_t length = sizeof value;
    TabGetParam(kUsers, row, paramId, &value, &length);
    return value;
}

// CP level of a Users row; stays 0 if UserCpLevelOfRow does not write it.
uint8_t TargetLevel(uint32_t row)
{
    uint8_t level = 0;
    UserCpLevelOfRow(row, &level);
    return level;
}

// The user whose row index the table's check wrote into a refused value.
void OtherUserName(const void* data, uint32_t width, char* name)
{
    // A 4- or 8-byte value holds a 32-bit index in its first bytes; any other width holds a 16-bit
    // index. For example, CTIP's 2-byte value and REAL-NAME's 33-byte value both take the 16-bit
    // path. Bytes are read in host order.
    uint32_t index = 0;
    if (width == 4 || width == 8) {
        std::memcpy(&index, data, sizeof index);
    } else {
        uint16_t small = 0;
        std::memcpy(&small, data, sizeof small);
        index = small;
    }
    // The name is left empty when no user has that index, so the message still prints, with an
    // empty name.
    name[0] = '\0';
    if (UserNameByIndex(index, name) != 0)
        name[0] = '\0';
}

// IAX-IP-PERMIT and SIP-IP-PERMIT.
int ParseIpPermit(const char* text, cIpRangeOrList* permit)
{
    // InitAll is also the stored result for "*" and "ANY", so those two keywords need no further
    // setting.
    permit->InitAll();
    if (!*text)
        return kOutOfRange;
    if (std::strcmp(text, "*") == 0 || TxtEqualNoCase(text, "ANY"))
        return 0;
    // A list name is tried before an address, so text that passes ListCheckName is never read as
    // an IPv4 address.
    if (ListCheckName(text) == 0) {
        uint8_t id = 0;
        uint8_t type = 0;
        const int rc = ListIdAndTypeByName(text, &id, &type);
        if (rc != 0)
            return rc;
        permit->SetList(id);
        return 0;
    }
    // strnlen stops at 32, so any longer text counts as 32 and is refused here before it is split.
    if (strnlen(text, 32) > 31)
        return kBadValue;
    const char* colon = std::strchr(text, ':');
    char first[32] = {};
    const size_t firstLength = colon ? static_cast<size_t>(colon - text) : std::strlen(text);
    if (firstLength == 0 || firstLength > 15)
        return kBadValue;
    std::memcpy(first, text, firstLength);
    uint32_t from = 0;
    if (!ValParseIPv4(first, &from))
        return kBadValue;
    if (!colon) {
        permit->SetSingle(from);
        return 0;
    }
    const char* second = colon + 1;
    const size_t secondLength = std::strlen(second);
    uint32_t to = 0;
    if (secondLength == 0 || secondLength > 15 || !ValParseIPv4(second, &to) || to < from)
        return kBadValue;
    permit->SetRange(from, to);
    return 0;
}

// IAX-HOST and SIP-HOST.
int ParseHost(const char* text, bool emptyAllowed, cHostOrAddr* host)
{
    *host = cHostOrAddr{};
    // kAuto is the result for "DYNAMIC", which returns with no further change.
    host->kind = cHostOrAddr::kAuto;
    uint32_t address = 0;
    // The count is capped at 66, so a name of 65 or more characters is caught by the length > 64
    // test without scanning the rest of it.
    const size_t length = strnlen(text, 66);
    if (length == 0) {
        // Only SIP-HOST accepts an empty value; it is stored as a host name with no text.
        if (!emptyAllowed)
            return kBadLength;
        host->kind = cHostOrAddr::kHostName;
        return 0;
    }
    if (TxtEqualNoCase(text, "DYNAMIC"))
        return 0;
    // Dotted addresses are tried before the name rules, so the 64-character limit applies only to
    // names.
    if (ValParseIPv4(text, &address)) {
        host->SetAddress(address);
        return 0;
    }
    if (length > 64)
        return kBadLength;
    char lower[65] = {};
    // Only ASCII capitals are lowered; all other bytes are copied as they are. For example,
    // "Pbx.Example" is stored as "pbx.example".
    for (size_t i = 0; i < length; ++i)
        lower[i] = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    host->SetName(lower);
    return 0;
}

// IAX-NUMBER: and SIP-NUMBER:: empty is "any".
int ParseMainNumber(const char* text, cPartyNumber* number)
{
    // Zeroed before InitAny or Parse, so bytes that those calls do not set are zero when the
    // caller copies the whole struct.
    std::memset(number, 0, sizeof *number);
    if (!*text) {
        number->InitAny();
        return 0;
    }
    return number->Parse(text, false, 20, nullptr);
}

// IAX-CG-NUM: and SIP-CG-NUM:: "AUTO" the initial value.
int ParseCallingNumber(const char* text, bool emptyRefused, cPartyNumberFull* number)
{
    std::memset(number, 0, sizeof *number);
    number->Init();
    // "AUTO" in any case keeps the value that Init set.
    if (TxtEqualNoCase(text, "AUTO"))
        return 0;
    // An empty value is refused only for IAX-CG-NUM; for SIP-CG-NUM an empty value is passed on to
    // ParseAlt.
    if (!*text && emptyRefused)
        return kOutOfRange;
    return number->ParseAlt(text, false, 20, nullptr);
}

// IAX-ADDRBOOK-NUM: and SIP-ADDRBOOK-NUM:: the number keyword itself means
// the main number; inside a macro it becomes N.
int ParseAddrbookNumber(const char* text, const char* keyword, char* scratch, uint32_t scratchSize,
                        cPartyNumber* number)
{
    std::memset(number, 0, sizeof *number);
    if (!*text)
        return kBadValue;
    // Builds the keyword wrapped in single quotes, for example 'SIP-NUMBER', so that both the bare
    // form and the quoted form select the main number.
    char quoted[40] = {};
    std::memcpy(quoted, "'", 1);
    std::strncat(quoted, keyword, sizeof quoted - 3);
    std::strncat(quoted, "'", 2);
    if (TxtEqualNoCase(text, keyword) || TxtEqualNoCase(text, quoted)) {
        number->InitAny();
        return 0;
    }
    // Replaces the keyword with N in scratch before parsing; for example "9SIP-NUMBER" is parsed
    // as "9N". A failed replacement, for example because scratch is too small, is reported as a
    // bad value.
    if (!TxtReplaceNoCase(text, keyword, "N", scratch, scratchSize))
        return kBadValue;
    return number->Parse(scratch, false, 20, nullptr);
}

// The text parameters whose value loses one pair of quotes first.
bool StripsQuotes(uint16_t paramId)
{
    return paramId == kFtpHomedir || paramId == kIaxHtmlIn || paramId == kIaxHtmlOut || paramId == kSipUa ||
           paramId == kHttpHomeUrl;
}

// The parameters that name a list (or "*").
bool IsListPermit(uint16_t paramId)
{
    // The range test takes every id from kCtipCdiPermit to kVoCdiPermit inclusive, so the ids
    // between those two also count as list permits.
    return paramId == kSipUaPermit || paramId == kOpcView || (paramId >= kCtipCdiPermit && paramId <= kVoCdiPermit);
}

}  // namespace

void CCliSession::ResetUserOutput()
{
    // Run before each row is processed, so that output and the caller's buffer never carry text
    // from an earlier row.
    out.Clear();
    if (outLength)
        *outLength = 0;
    if (outBuffer)
        outBuffer[0] = '\0';
}

CliResult CCliSession::FinishUserText(const char* text)
{
    out.Clear();
    out.AppendText("\r\n\r\n").AppendText(text).AppendNewline();
    return FinishOutput(out);
}

bool CCliSession::UserRankRefused(uint32_t row) const
{
    // Applies only to a named login that is not super; other logins are never refused here.
    if (!login.HasUserName() || !login.IsNotSuper())
        return false;
    // A user may always act on their own row, whatever its level.
    if (login.IsUser(UserNamePtrByIndex(row)))
        return false;
    // Otherwise the target must rank strictly below the login: with login level 3, a target at
    // level 3 is refused and a target at level 2 is allowed.
    return TargetLevel(row) >= login.GetLevel();
}

CliResult CCliSession::SetUserCmd(const CliNode*) { return SetUserCommand("USER:", false); }

CliResult CCliSession::SetUserECmd(const CliNode*) { return SetUserCommand("USERE:", false); }

CliResult CCliSession::SetUserCommand(const char* key, bool preferences)
{
    // Clears all per-command state, including the started flag that RunUsersPattern uses to know
    // whether it is resuming.
    userCmd = {};
    // The token just before the cursor names the user in store-result messages for the single-user
    // path.
    const char* nameToken = Token(cursor > 0 ? cursor - 1 : 0);
    const uint32_t help = preferences ? kHelpSetPrefs : kHelpSetUser;
    if (const CliResult r = ReadUserNameArg(key, userCmd.pattern, sizeof userCmd.pattern, help, true, true))
        return r;
    if (preferences && !TabExists(kPrefs))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // At least one parameter token must follow the name.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Remembered so that pattern mode can restart the parameter tokens for each matched row.
    userCmd.firstParam = cursor;
    if (TxtEqualNoCase(userCmd.pattern, "A") || TxtEqualNoCase(userCmd.pattern, "ALL") ||
        std::strcmp(userCmd.pattern, "*") == 0) {
        // An empty pattern makes RunUsersPattern take every readable row.
        userCmd.pattern[0] = '\0';
        return RunUsersPattern(preferences);
    }
    if (UserPatternIsWildcard(userCmd.pattern))
        return RunUsersPattern(preferences);
    uint32_t row = 0;
    int rc = UserFindRowByName(userCmd.pattern, &row);
    // A name that is not a wildcard must match a user exactly; the store code of a failed lookup
    // becomes the message.
    if (rc != 0)
        return ReportStoreResult(static_cast<uint32_t>(rc), nameToken);
    char name[33] = {};
    UserNameByIndex(row, name);
    uint32_t prefRow = 0;
    // The preferences form also needs that user's preference row, found by the name the Users row
    // holds.
    if (preferences && (rc = UserPrefFindRowByName(name, &prefRow)) != 0)
        return ReportStoreResult(static_cast<uint32_t>(rc), nameToken);
    ResetUserOutput();
    const CliResult r = preferences ? SetUserPrefParams(name, row, prefRow) : SetUserParams(name, row);
    if (r != 0)
        return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::ReadUserNameArg(const char* key, char* name, uint32_t size, uint32_t help, bool moreAllowed,
                                       bool rowsNeeded)
{
    // Steps back one token so that ParseStringArg reads the key token that introduced the name
    // again.
    if (cursor > 0)
        --cursor;
    if (uint32_t at = 0; HasHelpToken(&at))
        return ShowHelp(help, at);
    name[0] = '\0';
    if (const CliResult r = ParseStringArg(key, name, size, help, moreAllowed, true))
        return r;
    // An empty name is refused with its own message before the table is checked.
    if (name[0] == '\0')
        return ReportMessage(371);
    if (!TabExists(kUsers))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Commands that need rows stop here with a message when the Users table has none.
    if (rowsNeeded && UserTableIsEmpty())
        return ReportMessage(369);
    return 0;
}

// Resume handler passed to WaitAnswer: it re-enters RunUsersPattern, which skips its set-up
// because started is already true.
CliResult CCliSession::SetUsersPatternStep(const CliNode*) { return RunUsersPattern(false); }

CliResult CCliSession::RunUsersPattern(bool preferences)
{
    const Handler self = preferences ? &CCliSession::SetUserPrefsPatternStep : &CCliSession::SetUsersPatternStep;
    // Set-up happens only once per command; a resume continues from nextRow.
    if (!userCmd.started) {
        userCmd.started = true;
        // Mode 1 tells SetUserParams and SetUserPassword that several rows are being set, which
        // changes how super and an empty admin password are handled.
        userCmd.mode = 1;
        userCmd.nextRow = UserFirstRowIndex();
        userCmd.rowCount = TabRowCount(kUsers);
    }
    while (userCmd.nextRow < userCmd.rowCount) {
        // nextRow is advanced before the row is worked on, so a resume after a failure continues
        // with the following row.
        const uint32_t row = userCmd.nextRow++;
        char name[33] = {};
        if (UserNameByIndex(row, name) != 0)
            continue;
        if (userCmd.pattern[0] != '\0' && !ValMatchWildcard(name, userCmd.pattern))
            continue;
        // Set before the preference lookup, so a user that matches but has no preference row
        // counts as matched but not as a success.
        userCmd.matched = true;
        uint32_t prefRow = 0;
        if (preferences && UserPrefFindRowByName(name, &prefRow) != 0)
            continue;
        ResetUserOutput();
        // Each row reads the same parameter tokens again from the first one.
        cursor = userCmd.firstParam;
        const CliResult r = preferences ? SetUserPrefParams(name, row, prefRow) : SetUserParams(name, row);
        // A failing row stops the walk and waits for an answer; SetUsersPatternStep or
        // SetUserPrefsPatternStep then carries on.
        if (r != 0) {
            userCmd.errorSeen = true;
            return WaitAnswer(self);
        }
        ++userCmd.successes;
    }
    userCmd.mode = 0;
    // When users matched but none succeeded, every message came from the rows themselves, so no
    // summary line is added.
    if (userCmd.successes == 0 && userCmd.matched)
        return Done();
    out.Clear();
    if (userCmd.successes == 0) {
        out.AppendText("\r\n\r\nNO USER FOUND").AppendNewline();
        return FinishOutput(out);
    }
    if (!userCmd.errorSeen)
        out.AppendNewline();
    out.AppendText("\r\nCOMMAND EXECUTED").AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::SetUserParams(const char* userName, uint32_t row)
{
    // These flags are per row; SetUserEnabled and SetUserVo set them so that a later ACT or VO
    // token is skipped once.
    userCmd.skipVo = false;
    userCmd.skipAct = false;
    const bool super = UserIsSuperRow(row);
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        // Kept in userCmd so that the error paths of the other setters can quote the token.
        std::strncpy(userCmd.token, token, sizeof userCmd.token - 1);
        const CliParamDesc* match = nullptr;
        const char* value = nullptr;
        // Takes the first table keyword that begins the token; separator entries are skipped, and
        // the value starts right after the keyword.
        for (const CliParamDesc* d = CliUserParams; d->keyword; ++d) {
            if (CliIsParamSeparator(*d))
                continue;
            if (UserTokenHasKey(token, d->keyword)) {
                match = d;
                value = token + std::strlen(d->keyword);
                break;
            }
        }
        // Alias keywords map onto fixed table entries; the value offset is the length of the
        // alias, 9 for "PASSWORD:" and 8 for "ENABLED:".
        if (!match && UserTokenHasKey(token, "PASSWORD:")) {
            match = &CliUserParams[2];
            value = token + 9;
        }
        if (!match && UserTokenHasKey(token, "ENABLED:")) {
            match = &CliUserParams[3];
            value = token + 8;
        }
        // A secret is quoted by its keyword only.
        if (match && IsSecretParam(*match))
            userCmd.token[value - token] = '\0';
        // In pattern mode the super row silently skips every known parameter, except that with a
        // non-legacy login mode ID: still goes through and gets its read-only answer.
        if (match && userCmd.mode == 1 && super &&
            !(LoginModeOfPort() != kCpLoginLegacy && match->owner == kUsers && match->paramId == kId))
            continue;
        if (!match)
            return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, userCmd.token);
        CliResult r = 0;
        // Preference-owned rows (the password) are stored through the preference table, not
        // through Users fields.
        if (match->owner == kPrefs) {
            r = SetUserPassword(userName, row, value);
        } else {
            const uint16_t paramId = match->paramId;  // packed row
            // For super, a parameter outside kSuperParams is answered as unknown, not as
            // read-only.
            if (super && std::find(std::begin(kSuperParams), std::end(kSuperParams), paramId) == std::end(kSuperParams))
                return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, userCmd.token);
            r = SetUserTableParam(userName, row, match->paramId, value);
        }
        // The first failure stops the row; tokens after it are not applied, while those before it
        // stay written.
        if (r != 0)
            return r;
    }
    return 0;
}

CliResult CCliSession::SetUserTableParam(const char* userName, uint32_t row, uint16_t paramId, const char* value)
{
    const char* token = userCmd.token;
    const bool super = UserIsSuperRow(row);
    // Scratch for every field's encoded value; length starts at the field's table size, and the
    // cases that encode their own value set it themselves.
    uint8_t data[1596] = {};
    uint32_t length = UserParamLength(paramId);
    int rc = 0;
    char other[33] = {};
    switch (paramId) {
    case kId:
        return ReportUserResult(userName, kReadOnly, token);
    case kAct:
        // The super row's ACT: may only be written to match the login mode: YES is refused under a
        // legacy login and NO under any other mode; any other value, for example NO under legacy,
        // is answered as read-only.
        if (super) {
            const bool legacy = IsLegacyLogin(*this);
            if (legacy && TxtEqualNoCase(value, "YES"))
                return FinishUserText("USER 'super' CANNOT BE ENABLED BECAUSE LOGIN-MODE:LEGACY in CP.");
            if (!legacy && TxtEqualNoCase(value, "NO")) {
                char text[120] = {};
                cTextStream t;
                t.Bind(text, sizeof text);
                t.AppendText("USER 'super' CANNOT BE DISABLED BECAUSE LOGIN-MODE:")
                    .AppendText(PortCpLoginModeName(LoginModeOfPort()))
                    .AppendText(" in CP.");
                t.Finish();
                return FinishUserText(text);
            }
            return ReportUserResult(userName, kReadOnly, token);
        }
        // Only disabling is subject to the rank check; enabling is not.
        if (TxtEqualNoCase(value, "NO") && UserRankRefused(row))
            return ReportNotAllowed(true);
        return SetUserEnabled(userName, row, value);
    case kGroup:
        return SetUserGroups(userName, row, value);
    case kCtip:
        return SetUserCtip(userName, row, value);
    case kClus:
        return SetUserClus(userName, row, value);
    case kRealName:
        return SetUserRealName(userName, row, value);
    case kVo:
        return SetUserVo(userName, row, value);
    case kCpLevel: {
        if (super)
            return ReportUserResult(userName, kReadOnly, token);
        // Only a super login may change CP-LEVEL.
        if (login.IsNotSuper())
            return ReportNotAllowed(true);
        uint8_t level = 0;
        if (UserCpLevelParse(value, &level) != 0)
            return ReportUserResult(userName, kBadValue, token);
        uint16_t id = 0;
        UserIdByIndex(row, &id);
        // A non-zero level requires that the user already has a password; the conflict message
        // quotes "PWD:<empty>".
        if (level != 0 && UserPrefPasswordIsEmpty(id))
            return ReportUserResult(userName, kConflict, "PWD:<empty>", true);
        data[0] = level;
        length = 1;
        break;
    }
    case kSshPermit:
    case kTelnetPermit:
        // Under a legacy login the super row treats these two parameters as unknown.
        if (super && IsLegacyLogin(*this))
            return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, token);
        rc = UserFieldParse(paramId, value, data, &length);
        break;
    case kPppRes:
        // The whole value is checked first, so that a refused list leaves
        // PPP-RES as it was.
        rc = UserSetPppRes(row, value);
        if (rc != 0)
            return ReportUserResult(userName, static_cast<uint32_t>(rc), token);
        return 0;
    case kIaxRemPass: {
        // Written as secret text of at most 32 characters; the message quotes only the keyword,
        // never the value.
        const CfgError e = TabSetSecretText(kUsers, row, kIaxRemPass, 32, value);
        if (e != CFG_SUCCESS)
            return ReportUserResult(userName, static_cast<uint32_t>(e), "IAX-REM-PASS:");
        return 0;
    }
    case kSipRemPass:
        rc = UserSetSipRemPass(row, value);
        if (rc != 0)
            return ReportUserResult(userName, static_cast<uint32_t>(rc), "SIP-REM-PASS:");
        return 0;
    case kChatPwd: {
        // {set; length; the characters complemented}
        if (!TxtEqualNoCase(value, "SYS")) {
            // Up to 32 printable characters from '!' to '~'; a space or a control byte is out of
            // range. For example "ab" stores 1, 2 and then the two encoded characters.
            const size_t n = strnlen(value, 33);
            if (n > 32)
                return ReportUserResult(userName, kBadLength, "CHAT-PWD:");
            for (size_t i = 0; i < n; ++i)
                if (static_cast<uint8_t>(value[i]) < 33 || static_cast<uint8_t>(value[i]) > 126)
                    return ReportUserResult(userName, kOutOfRange, "CHAT-PWD:");
            data[0] = 1;
            data[1] = static_cast<uint8_t>(n);
            uint32_t size = 32;
            IkeComplementCopy(value, static_cast<uint32_t>(n), data + 2, &size);
        }
        length = 34;
        break;
    }
    case kIaxHost:
    case kSipHost: {
        cHostOrAddr host{};
        // Parse errors stay in rc, and the host is still copied; rc is checked after the switch.
        rc = ParseHost(value, paramId == kSipHost, &host);
        std::memcpy(data, &host, sizeof host);
        length = sizeof host;
        break;
    }
    case kIaxPort: {
        uint16_t port = 0;
        // "DYNAMIC" stores port 0; any number must parse and must not be 0.
        if (!TxtEqualNoCase(value, "DYNAMIC") && (!ValParseU16(value, &port) || port == 0))
            return ReportUserResult(userName, kBadValue, token);
        const cHostOrAddr host = ReadField<cHostOrAddr>(row, kIaxHost);
        // The port is refused while IAX-HOST is still automatic, and this includes a DYNAMIC port.
        if (host.kind == cHostOrAddr::kAuto)
            return ReportUserResult(userName, 122, token);
        std::memcpy(data, &port, sizeof port);
        length = sizeof port;
        break;
    }
    case kSipRemport: {
        uint16_t port = 0;
        if (!TxtEqualNoCase(value, "DYNAMIC")) {
            if (!ValParseU16(value, &port))
                return ReportUserResult(userName, kBadValue, token);
            if (port == 0)
                return ReportUserResult(userName, kOutOfRange, token);
        }
        // Port 0 from "DYNAMIC" is accepted whatever the SIP host is; only a real port needs a
        // host that is not automatic.
        if (port != 0 && ReadField<cHostOrAddr>(row, kSipHost).kind == cHostOrAddr::kAuto)
            return ReportUserResult(userName, 123, token);
        std::memcpy(data, &port, sizeof port);
        length = sizeof port;
        break;
    }
    case kIaxIpPermit:
    case kSipIpPermit: {
        cIpRangeOrList permit{};
        rc = ParseIpPermit(value, &permit);
        // The reverse of the port rule: SIP-IP-PERMIT is refused while SIP-HOST is not automatic,
        // and this is checked only when the value parsed.
        if (rc == 0 && paramId == kSipIpPermit && ReadField<cHostOrAddr>(row, kSipHost).kind != cHostOrAddr::kAuto)
            return ReportUserResult(userName, 397, token);
        std::memcpy(data, &permit, sizeof permit);
        length = sizeof permit;
        break;
    }
    case kSipLocport: {
        const uint8_t sipType = ReadField<uint8_t>(row, kSipType);
        // "SYS" writes three zero bytes; SIP type 2 refuses it.
        if (TxtEqualNoCase(value, "SYS")) {
            if (sipType == 2)
                return ReportUserResult(userName, 125, token);
            length = 3;
            break;
        }
        uint16_t port = 0;
        if (!ValParseU16(value, &port))
            return ReportUserResult(userName, kBadValue, token);
        // A port must be at least 1024 and lie inside the CTI SIP local port range. For example,
        // with a range of 5000 to 5100, port 5200 gets code 127.
        if (port < 1024)
            return ReportUserResult(userName, kOutOfRange, token);
        uint16_t first = 0;
        uint16_t last = 0;
        rc = CtiSipGetLocPortRange(&first, &last);
        if (rc != 0)
            return ReportUserResult(userName, static_cast<uint32_t>(rc), token);
        if (port < first || port > last)
            return ReportUserResult(userName, 127, token);
        uint16_t sysPort = 0;
        // With SIP type 2 the port must also differ from the system's own SIP local port.
        if (sipType == 2 && CtiSipGetLocPort(&sysPort) == 0 && sysPort == port)
            return ReportUserResult(userName, 383, token);
        // Stored as a tag byte 2 followed by the 16-bit port, 3 bytes in total.
        data[0] = 2;
        std::memcpy(data + 1, &port, sizeof port);
        length = 3;
        break;
    }
    case kIaxNumber:
    case kSipNumber: {
        cPartyNumber number{};
        rc = ParseMainNumber(value, &number);
        std::memcpy(data, &number, sizeof number);
        length = sizeof number;
        break;
    }
    case kIaxCgNum:
    case kSipCgNum: {
        cPartyNumberFull number{};
        rc = ParseCallingNumber(value, paramId == kIaxCgNum, &number);
        std::memcpy(data, &number, sizeof number);
        length = sizeof number;
        break;
    }
    case kIaxAddrbookNum:
    case kSipAddrbookNum: {
        cPartyNumber number{};
        // The keyword is given without its colon, because it is matched inside the value text.
        rc = ParseAddrbookNumber(value, paramId == kIaxAddrbookNum ? "IAX-NUMBER" : "SIP-NUMBER", scratchA,
                                 sizeof scratchA, &number);
        std::memcpy(data, &number, sizeof number);
        length = sizeof number;
        break;
    }
    case kIaxSrcadd:
    case kSipSrcadd: {
        // Source addresses are parsed and written by CliSetFieldSrcAddr itself, so this case
        // returns at once and skips the shared write below.
        const CfgError e = CliSetFieldSrcAddr(kUsers, static_cast<uint16_t>(row), paramId, value);
        if (e != CFG_SUCCESS)
            return ReportUserResult(userName, static_cast<uint32_t>(e), token);
        return 0;
    }
    default:
        // The command refuses an empty list name as a bad value and an empty
        // outdial prefix as a bad length, before the field's own reading.
        if (!*value && IsListPermit(paramId))
            return ReportUserResult(userName, kBadValue, token);
        if (!*value && paramId == kAddrbookOutdial)
            return ReportUserResult(userName, kBadLength, token);
        // HTTP-HOME-URL with "SYS" keeps its text as it is; the other quote-stripping fields are
        // parsed from scratchB after one pair of quotes is removed.
        if (StripsQuotes(paramId) && !(paramId == kHttpHomeUrl && TxtEqualNoCase(value, "SYS"))) {
            TxtStripQuotes(value, scratchB, sizeof scratchB);
            rc = UserFieldParse(paramId, scratchB, data, &length);
        } else {
            rc = UserFieldParse(paramId, value, data, &length);
        }
        // Code 13 from the field parse is answered as an unknown parameter, not as a bad value.
        if (rc == 13)
            return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, token);
        break;
    }
    // Any parse error is reported before the table is touched.
    if (rc != 0)
        return ReportUserResult(userName, static_cast<uint32_t>(rc), token);

    // The encoded width and a copy of the bytes are kept because TabSetParam may write back into
    // data and length when it refuses a value.
    const uint32_t width = length;
    uint8_t sent[sizeof data];
    std::memcpy(sent, data, width);
    rc = TabSetParam(kUsers, row, paramId, data, &length);
    if (rc == 0)
        return 0;
    // A PPP address held by another user comes back with that user's row in
    // the value; a route whose address has bits outside its mask does not.
    if (rc == kConflict && paramId == kPppRoute && std::memcmp(sent, data, width) == 0)
        return ReportUserResult(userName, static_cast<uint32_t>(rc), token);
    // For these PPP fields a conflict returns the holder's row index in data, read with the
    // original width.
    if (rc == kConflict && (paramId == kPppNeigh || paramId == kPppMask || paramId == kPppRoute)) {
        OtherUserName(data, width, other);
        out.Clear();
        out.AppendText("\r\n\r\nCONFLICTING VALUE, WITH USER:").AppendText(other).AppendNewline();
        return FinishOutput(out);
    }
    // A duplicate IAX or SIP number also carries the holder's row, named in a message of its own.
    if (rc == kDuplicate && (paramId == kIaxNumber || paramId == kSipNumber)) {
        OtherUserName(data, width, other);
        return ReportMessage(paramId == kIaxNumber ? 427 : 432, other);
    }
    if ((rc == kDuplicate || rc == kHeld) && paramId == kSipLocport) {
        OtherUserName(data, width, other);
        return ReportMessage(401, other);
    }
    if (rc == kConflict && (paramId == kVoPsNum || paramId == kVoCbNum)) {
        out.Clear();
        out.AppendText("\r\n\r\nCONFLICTING VALUE. '")
            .AppendText(token)
            .AppendText(paramId == kVoPsNum ? "' CONFLICTS WITH 'VO-CB-NUM' VALUE." : "' CONFLICTS WITH 'VO-PS-NUM' VALUE.")
            .AppendNewline();
        return FinishOutput(out);
    }
    // Code 113 for these service switches quotes the service name rather than the token.
    if (rc == 113 && (paramId == kPpp || paramId == kFtp || paramId == kHttp || paramId == kMail)) {
        const char* service = paramId == kPpp ? "PPP" : paramId == kFtp ? "FTP" : paramId == kHttp ? "HTTP" : "MAIL";
        return ReportUserResult(userName, 113, service);
    }
    return ReportUserResult(userName, static_cast<uint32_t>(rc), token);
}

CliResult CCliSession::SetUserEnabled(const char* userName, uint32_t row, const char* value)
{
    // Set by SetUserVo after it has already written ACT as off, so the ACT token is skipped once.
    if (userCmd.skipAct) {
        userCmd.skipAct = false;
        return 0;
    }
    const CfgError rc = CliSetFieldNoYes(kUsers, static_cast<uint16_t>(row), kAct, value);
    if (rc == CFG_SUCCESS)
        return 0;
    // 406 refuses the ACT value because of the VO user limit; when the command also holds VO:NO,
    // that VO token is marked to be skipped and this step counts as done.
    if (rc == 406) {
        if (FindToken("VO:NO")) {
            userCmd.skipVo = true;
            return 0;
        }
        ResetUserOutput();
        // notice marks that a user notice was written to the output.
        userCmd.notice = true;
        CliAppendUserNotice(out, userName, "USER ENABLED, BUT 'VO' DISABLED DUE TO MAXIMUM ALLOWED VO USERs (1000)");
        return FinishOutput(out);
    }
    return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
}

CliResult CCliSession::SetUserVo(const char* userName, uint32_t row, const char* value)
{
    if (userCmd.skipVo) {
        userCmd.skipVo = false;
        return 0;
    }
    CfgError rc = CliSetFieldNoYes(kUsers, static_cast<uint16_t>(row), kVo, value);
    if (rc == CFG_SUCCESS)
        return 0;
    // 407 refuses VO because of the limit; FindToken looks through the whole command, so ACT:NO or
    // ENABLED:NO anywhere in it lets ACT be turned off first and VO be tried again.
    if (rc == 407) {
        if (FindToken("ACT:NO") || FindToken("ENABLED:NO")) {
            uint8_t off = 0;
            uint32_t length = 1;
            rc = TabSetParam(kUsers, row, kAct, &off, &length);
            if (rc == CFG_SUCCESS) {
                // The ACT token has now been applied by hand, so SetUserEnabled skips it when its
                // turn comes.
                userCmd.skipAct = true;
                rc = CliSetFieldNoYes(kUsers, static_cast<uint16_t>(row), kVo, value);
            }
            if (rc == CFG_SUCCESS)
                return 0;
            return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
        }
        ResetUserOutput();
        userCmd.notice = true;
        CliAppendUserNotice(out, userName, "'VO:YES' CANNOT BE SET, REACHED MAXIMUM ALLOWED VO USERs (1000)");
        return FinishOutput(out);
    }
    return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
}

CliResult CCliSession::SetUserPassword(const char* userName, uint32_t row, const char* value)
{
    const bool super = UserIsSuperRow(row);
    // A guest row accepts only an empty password.
    if (value[0] != '\0' && UserIsGuestRow(row))
        return ReportUserResult(userName, 116, "PWD:");
    if (super && IsLegacyLogin(*this))
        return ReportUserMessage(userName, CLI_MSG_UNKNOWN_PARAMETER, "PWD:");
    // A super login bypasses both checks; a named non-super login may neither touch super nor a
    // user ranked at or above itself.
    if (!login.IsSuperUser()) {
        if (login.HasUserName() && super)
            return ReportNotAllowed(true);
        if (UserRankRefused(row))
            return ReportNotAllowed(true);
    }
    const uint8_t level = TargetLevel(row);
    // An empty password clashes with a non-zero CP level unless super sets its own row.
    // "CP-LEVEL:" takes 9 characters, so the strncat limit of 30 keeps the text within its 40
    // bytes.
    if (login.HasUserName() && value[0] == '\0' && level != 0 && !(super && login.IsSuperUser())) {
        char text[40] = "CP-LEVEL:";
        std::strncat(text, UserCpLevelName(level), sizeof text - 10);
        return ReportUserResult(userName, kConflict, text, true);
    }
    uint16_t id = 0;
    UserIdByIndex(row, &id);
    // Clearing an enabled admin's password needs confirmation when one user is being set; in
    // pattern mode it is cleared directly and message 380 follows.
    if (value[0] == '\0' && UserIsAdminRow(row) && UserIsEnabledByName(userName, nullptr)) {
        if (userCmd.mode != 1) {
            userCmd.askRow = row;
            userCmd.pendingCount = 0;
            uint32_t used = 0;
            // The tokens after PWD: are saved one after another, each ending in NUL; saving stops
            // at the first token that no longer fits, and the count records how many were saved.
            for (uint32_t i = cursor + 1; i < tokenCount; ++i) {
                const size_t n = std::strlen(Token(i)) + 1;
                if (used + n > sizeof userCmd.pending)
                    break;
                std::memcpy(userCmd.pending + used, Token(i), n);
                used += static_cast<uint32_t>(n);
                ++userCmd.pendingCount;
            }
            // Starts the confirmation dialogue at its first step.
            state.subPos = 0;
            return AskAdminEmptyPassword(nullptr);
        }
        const int rc = UserPrefSetPassword(id, "");
        if (rc != 0)
            return ReportUserResult(userName, static_cast<uint32_t>(rc), "PWD:");
        userCmd.notice = true;
        return ReportMessage(380);
    }
    const int rc = UserPrefSetPassword(id, value);
    if (rc != 0)
        return ReportUserResult(userName, static_cast<uint32_t>(rc), "PWD:");
    return 0;
}

CliResult CCliSession::AskAdminEmptyPassword(const CliNode*)
{
    // A three-step dialogue: step 0 prints the question, step 1 waits for a typed line, and step 2
    // judges the answer.
    if (state.subPos == 0) {
        state.subPos = 1;
        userCmd.retries = 0;
        ReportMessage(381);
        return WaitAnswer(&CCliSession::AskAdminEmptyPassword);
    }
    if (state.subPos == 1) {
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::AskAdminEmptyPassword);
    }
    // A "no" ends the command; once three answers have been neither yes nor no, the next answer
    // ends it too, whatever it is.
    if (IsNoAnswer(false) || userCmd.retries >= 3)
        return ReportMessage(41);
    if (!IsYesAnswer(false)) {
        ++userCmd.retries;
        // Any other answer goes back to step 1 and asks again.
        state.subPos = 1;
        ReportMessage(0);
        return WaitAnswer(&CCliSession::AskAdminEmptyPassword);
    }
    const uint32_t row = userCmd.askRow;
    char name[33] = {};
    UserNameByIndex(row, name);
    uint16_t id = 0;
    UserIdByIndex(row, &id);
    ResetUserOutput();
    const int rc = UserPrefSetPassword(id, "");
    if (rc != 0)
        return ReportUserResult("admin", static_cast<uint32_t>(rc), "PWD:");
    // The parameters after PWD: on the command line are applied as well.
    const char* p = userCmd.pending;
    // The saved tokens replace the command line, each cut to CLI_TOKEN_SIZE - 1 characters and at
    // most CLI_MAX_TOKENS of them, so that SetUserParams can apply them from cursor 0.
    tokenCount = 0;
    for (uint32_t i = 0; i < userCmd.pendingCount && i < CLI_MAX_TOKENS; ++i) {
        const size_t n = strnlen(p, CLI_TOKEN_SIZE - 1);
        std::memcpy(tokens[tokenCount], p, n);
        tokens[tokenCount++][n] = '\0';
        p += std::strlen(p) + 1;
    }
    cursor = 0;
    if (tokenCount > 0) {
        const CliResult r = SetUserParams(name, row);
        if (r != 0)
            return r;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetUserRealName(const char* userName, uint32_t row, const char* value)
{
    // The super row's real name is read-only.
    if (UserIsSuperRow(row))
        return ReportUserResult(userName, kReadOnly, userCmd.token);
    TxtStripQuotes(value, scratchA, sizeof scratchA);
    const size_t length = std::strlen(scratchA);
    // The stripped name must have between 1 and 32 characters; it is stored zero-padded in 33
    // bytes.
    if (length == 0 || length >= 33)
        return ReportMessage(374);
    char data[33] = {};
    std::memcpy(data, scratchA, length);
    uint32_t size = sizeof data;
    const int rc = TabSetParam(kUsers, row, kRealName, data, &size);
    if (rc == 0)
        return 0;
    if (rc == 104)
        return ReportMessage(373);
    // Both codes return the other user's row in data; at a width of 33 bytes OtherUserName reads
    // it as a 16-bit index.
    if (rc == 197 || rc == 198) {
        char other[33] = {};
        OtherUserName(data, sizeof data, other);
        out.Clear();
        out.AppendText("\r\n\r\nUSER:")
            .AppendText(userName)
            .AppendText(" CONFLICTING VALUE. 'REAL-NAME:")
            .AppendText(scratchA)
            .AppendText(rc == 197 ? "' CONFLICTS WITH NAME OF USER:" : "' ALREDAY SET IN USER:")
            .AppendText(other)
            .AppendNewline();
        return FinishOutput(out);
    }
    return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
}

CliResult CCliSession::SetUserGroups(const char* userName, uint32_t row, const char* value)
{
    // An empty value writes ten zero group ids, which clears every group of the user.
    if (value[0] == '\0') {
        uint16_t none[10] = {};
        uint32_t length = sizeof none;
        const int rc = TabSetParam(kUsers, row, kGroup, none, &length);
        return rc == 0 ? 0 : ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
    }
    const char* p = value;
    // Comma-separated items are applied one at a time; each is cut to 300 characters, and a
    // trailing comma ends the loop. The first failure stops the loop, and the items before it stay
    // applied.
    while (*p) {
        const char* end = std::strchr(p, ',');
        const size_t length = end ? static_cast<size_t>(end - p) : std::strlen(p);
        char item[301] = {};
        std::memcpy(item, p, length < sizeof item - 1 ? length : sizeof item - 1);
        if (const CliResult r = SetUserGroupItem(userName, row, item))
            return r;
        if (!end)
            break;
        p = end + 1;
    }
    return 0;
}

CliResult CCliSession::SetUserGroupItem(const char* userName, uint32_t row, const char* item)
{
    uint16_t userId = 0;
    UserIdByIndex(row, &userId);
    // A leading '-' removes the group; a leading '+' or no sign adds it.
    const bool remove = item[0] == '-';
    const char* group = (item[0] == '-' || item[0] == '+') ? item + 1 : item;
    char text[400] = {};
    cTextStream t;
    t.Bind(text, sizeof text);
    uint16_t groupId = 0;
    if (GroupGetIdByName(group, &groupId) != CFG_SUCCESS) {
        t.AppendText("USER:").AppendText(userName).AppendText(" GROUP:").AppendText(group).AppendText(" NOT PRESENT");
        t.Finish();
        return FinishUserText(text);
    }
    const int rc = remove ? UserRemoveGroup(userId, groupId) : UserAddGroup(userId, groupId);
    // Adding a group the user already has (code 193) counts as success.
    if (rc == 0 || (!remove && rc == 193))
        return 0;
    if (remove && rc == 194) {
        t.AppendText("USER:")
            .AppendText(userName)
            .AppendText(" INVALID VALUE. 'GROUP:")
            .AppendText(group)
            .AppendText("' IS NOT SET IN USER:")
            .AppendText(userName);
        t.Finish();
        return FinishUserText(text);
    }
    // Code 41 on add is shown as the list holding ten groups at most.
    if (!remove && rc == 41) {
        t.AppendText("USER:")
            .AppendText(userName)
            .AppendText(" GROUPs LIST OVERFLOW (MAX 10 GROUPs). 'GROUP:")
            .AppendText(group)
            .AppendText("' NOT ADDED.");
        t.Finish();
        return FinishUserText(text);
    }
    return ReportUserResult(userName, static_cast<uint32_t>(rc), userCmd.token);
}

// CTIP: and CLUS:: "#" or "NONE" 0, else a port number or a cluster name;
// a port or cluster that another user holds is named with that user.
static CliResult SetUserAssignment(CCliSession& s, const char* userName, uint32_t row, uint16_t paramId,
                                   const char* value)
{
    const bool cluster = paramId == kClus;
    uint16_t number = 0;
    // An empty value is a bad value; "#" and "NONE" store 0.
    if (value[0] == '\0')
        return s.ReportUserResult(userName, kBadValue, s.userCmd.token);
    if (!(std::strcmp(value, "#") == 0 || TxtEqualNoCase(value, "NONE"))) {
        // A cluster is named, a CTIP port is numbered; the port number must be 1 to 65535.
        if (cluster && !CtiClusFindByName(value, &number))
            return s.ReportMessage(251, s.userCmd.token);
        if (!cluster && (!ValParseU16(value, &number) || number == 0))
            return s.ReportUserResult(userName, kBadValue, s.userCmd.token);
    }
    uint16_t data = number;
    uint32_t length = sizeof data;
    const int rc = TabSetParam(kUsers, row, paramId, &data, &length);
    if (rc == 0)
        return 0;
    // On a duplicate, the 2-byte value returns the holder's row, which OtherUserName reads as a
    // 16-bit index.
    if (rc == kDuplicate) {
        char other[33] = {};
        OtherUserName(&data, sizeof data, other);
        return s.ReportMessage(cluster ? 395 : 394, other);
    }
    return s.ReportUserResult(userName, static_cast<uint32_t>(rc), s.userCmd.token);
}

CliResult CCliSession::SetUserCtip(const char* userName, uint32_t row, const char* value)
{
    return SetUserAssignment(*this, userName, row, kCtip, value);
}

CliResult CCliSession::SetUserClus(const char* userName, uint32_t row, const char* value)
{
    return SetUserAssignment(*this, userName, row, kClus, value);
}
