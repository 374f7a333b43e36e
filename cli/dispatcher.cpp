// Walking the keyword tree: matching, access and refusals.
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/resources/resource_types.h"

namespace {

constexpr int kNoMatch = 1;
constexpr int kShorter = -1;
constexpr int kBadNumber = 2;

// The first n characters of a and b agree without regard to case.
bool StartsAlike(const char* a, const char* b, size_t n)
{
    for (size_t k = 0; k < n; ++k) {
        if (TxtToUpper(a[k]) != TxtToUpper(b[k]))
            return false;
        if (a[k] == '\0')
            return true;
    }
    return true;
}

// Match when the keyword is exactly the token's first n characters.
int MatchPrefix(const char* token, const char* keyword, size_t n)
{
    return (std::strlen(keyword) == n && StartsAlike(token, keyword, n)) ? 0 : kNoMatch;
}

}  // namespace

// A token of a resource name, type-N: 0 when it selects the keyword, 2 when N
// is not valid for the keyword's type, 1 when the rules after it decide.
int CCliSession::MatchResourceToken(const char* token, const char* keyword, size_t dash)
{
    uint16_t type = 0;
    int32_t number = 0;
    if (ResParseName(token, &type, &number, false) == 0 && number >= 1 && number <= 999) {
        if (!StartsAlike(token, keyword, dash))
            return kNoMatch;
        const char* rest = keyword + dash;
        if (*rest == '\0')
            return number == 1 ? 0 : kNoMatch;
        if (TxtEqualNoCase(rest, "-n") || TxtEqualNoCase(rest, "-nn") || TxtEqualNoCase(rest, "-nnn"))
            return ResIsValidNumber(type, static_cast<uint16_t>(number)) ? 0 : kBadNumber;
        return kNoMatch;
    }
    // A camera of a video device: Cam-1 .. Cam-5.
    if (StartsAlike(token, "Cam-", 4) && StartsAlike(keyword, "Cam-", 4)) {
        uint8_t camera = 0;
        if (ValParseU8(token + 4, &camera))
            return (camera >= 1 && camera <= 5) ? 0 : kBadNumber;
    }
    return kNoMatch;
}

int CCliSession::MatchKeyword(const char* token, const char* keyword)
{
    if (TxtEqualNoCase(token, keyword))
        return 0;

    size_t i = std::strcspn(token, ":-");
    if (token[i] == ':') {
        if (MatchPrefix(token, keyword, i + 1) == 0)
            return 0;
    } else {
        if (token[i] == '-' && token[i + 1] != '\0') {
            int r = MatchResourceToken(token, keyword, i);
            if (r != kNoMatch)
                return r;
        }
        // A name with a dash and a colon takes a value after the colon.
        const char* colon = std::strchr(token + i, ':');
        if (colon && MatchPrefix(token, keyword, static_cast<size_t>(colon - token) + 1) == 0)
            return 0;
    }

    return std::strlen(token) < std::strlen(keyword) ? kShorter : kNoMatch;
}

bool CCliSession::IsAllowed(uint8_t mask) const
{
    uint8_t level = login.GetLevel();
    return (mask & level) == level;
}

int CCliSession::CountAllowed(const CliNode* table, bool allowedOnly) const
{
    if (!table)
        return -1;
    int count = 0;
    for (const CliNode* row = table; row->keyword; ++row) {
        if (!allowedOnly || IsAllowed(row->mask))
            ++count;
    }
    return count;
}

bool CCliSession::IsHiddenNode(const CliNode* row) const
{
    return TxtEqualNoCase(row->keyword, "??") || !IsAllowed(row->mask) ||
           (row->mask & CLI_HIDDEN) != 0;
}

CliResult CCliSession::Dispatch(const CliNode* table)
{
    if (!table)
        return ReportBadCommand();
    if (CountAllowed(table, false) <= 0)
        return ReportMessage(CLI_MSG_NOT_AVAILABLE);
    if (cursor >= tokenCount || tokens[cursor][0] == '\0')
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);

    const char* token = tokens[cursor];
    for (const CliNode* row = table; row->keyword; ++row) {
        int match = MatchKeyword(token, row->keyword);
        if (match == kBadNumber)
            return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        if (match != 0)
            continue;
        if (!IsAllowed(row->mask) || CountAllowed(row->sub, true) == 0)
            return ReportNotAllowed(true);
        if (!row->handler)
            return ReportMessage(CLI_MSG_NOT_AVAILABLE);
        ++cursor;
        return (this->*row->handler)(row->sub);
    }

    if (TxtEqualNoCase(token, "?"))
        return ListCommands(table);
    if (table == CliRootTable)
        return ReportBadCommand();
    ResetFilter();
    return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
}

const char* CCliSession::GetLoginLevelName() const
{
    switch (login.GetLevel()) {
    case 0: return "NO";
    case CLI_USER: return "USER";
    case CLI_ADMIN: return "ADMINISTRATOR";
    case CLI_SUPER: return "SUPERUSER";
    default: return "UNKNOWN";
    }
}

void CCliSession::AppendRefusalStart(bool blankFirst)
{
    if (blankFirst)
        out.AppendNewline();
    out.AppendNewline().AppendText("COMMAND NOT ALLOWED FOR ");
}

CliResult CCliSession::ReportNotAllowed(bool blankFirst)
{
    if (login.HasUserName())
        return ReportUserNotAllowed(blankFirst);
    AppendRefusalStart(blankFirst);
    if (login.GetLevel() == CLI_WEB)
        out.AppendText("WEB INTERFACE");
    else
        out.AppendText(GetLoginLevelName()).AppendText(" LOGIN LEVEL");
    out.AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::ReportUserNotAllowed(bool blankFirst)
{
    if (!login.HasUserName())
        return ReportNotAllowed(blankFirst);
    AppendRefusalStart(blankFirst);
    out.AppendText("USER '")
        .AppendText(login.GetUserName())
        .AppendText("' LOGGED AT ")
        .AppendText(GetLoginLevelName())
        .AppendText(" LEVEL")
        .AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::ReportNotAllowedForInterface(bool blankFirst)
{
    static constexpr const char* kKinds[] = {"CP SESSION", "LUA SCRIPT", "WEB INTERFACE"};
    AppendRefusalStart(blankFirst);
    out.AppendText(interfaceKind < 3 ? kKinds[interfaceKind] : "UNKNOWN INTERFACE").AppendNewline();
    return FinishOutput(out);
}
