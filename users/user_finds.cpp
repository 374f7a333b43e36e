// F USER:, F USER CTIP:, F USER CLUS: and F USER GROUP:: questions about the
// Users table answered through the user lookups.
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "cti/ports/cti_clusters.h"
#include "users/user_command_text.h"
#include "users/user_service.h"

namespace {

// Table ids passed to TabExists, TabRowCount, TabCapacity and TabGetParam; kGroups is checked only
// by the group listing.
constexpr uint16_t kUsers = 4104;
constexpr uint16_t kGroups = 4103;
constexpr uint32_t kHelpFind = 200;
constexpr uint32_t kHelpFindCtip = 201;
constexpr uint32_t kHelpFindClus = 202;
constexpr uint32_t kHelpFindGroup = 203;
// Stored as pppRes when no resource or "ANY" follows PPP, so the lookup is not tied to one port.
constexpr uint16_t kPppResAny = 0xFFFD;
constexpr uint16_t kGroupParam = 5;
constexpr uint16_t kActParam = 4;

// The text after the keyword of a "KEY:value" token.
const char* ValueAfterColon(const char* token)
{
    // A token with no colon yields "", so callers treat it the same as a keyword with an empty
    // value.
    const char* colon = std::strchr(token, ':');
    return colon ? colon + 1 : "";
}

// Zeroes the whole record before copying the name, so every field except head.userName starts at
// 0; it fits any record type that has a head.userName member.
template <typename T>
void NameRecord(T* record, const char* name)
{
    std::memset(record, 0, sizeof *record);
    TxtCopyField(record->head.userName, sizeof record->head.userName, name);
}

}  // namespace

CliResult CCliSession::FindUserCmd(const CliNode*)
{
    userCmd = {};
    char name[301] = {};
    // A non-zero result means the name argument was missing, bad or answered with help, and it is
    // passed back unchanged.
    if (const CliResult r = ReadUserNameArg("USER:", name, sizeof name, kHelpFind, true, true))
        return r;
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const char* kind = Token(cursor++);
    int rc = 0;
    bool sip = false;
    cUserSipRecord sipRecord{};
    if (TxtEqualNoCase(kind, "PPP")) {
        cUserPppRecord record{};
        TxtCopyField(record.userName, sizeof record.userName, name);
        // Stays at kPppResAny unless a resource token is given and passes all the checks below.
        record.pppRes = kPppResAny;
        // A resource token is consumed at the end of the checks; "ANY" is consumed by the else
        // branch and leaves the default in place.
        if (cursor < tokenCount && !TxtEqualNoCase(Token(cursor), "ANY")) {
            const char* res = Token(cursor);
            uint16_t type = 0;
            int32_t number = 0;
            // Checks run in order: the name must parse (13), the number must be positive (48), it
            // must be a PPP IP resource (47) and it must map to a port (48).
            if (ResParseName(res, &type, &number, false) != 0)
                return ReportStoreResult(13, res);
            if (number <= 0)
                return ReportStoreResult(48, res);
            if (!UserIsPppIpResource(type, static_cast<uint16_t>(number)))
                return ReportStoreResult(47, res);
            uint16_t port = 0;
            if (UserPppPortOfResource(type, static_cast<uint16_t>(number), &port) != 0)
                return ReportStoreResult(48, res);
            record.pppRes = port;
            ++cursor;
        } else if (cursor < tokenCount) {
            ++cursor;
        }
        // Any token left after the optional resource is rejected with message 74.
        if (cursor < tokenCount)
            return ReportMessage(74, Token(cursor));
        rc = UserLookupPpp(&record, nullptr);
    } else if (UserTokenHasKey(kind, "SIP-UA:")) {
        // Skips the seven characters of "SIP-UA:", leaving only the agent text.
        const char* agent = kind + 7;
        if (agent[0] == '\0')
            return ReportStoreResult(14, kind);
        // The stripped agent goes into scratchA, and its length is measured there, after the
        // quotes are gone.
        TxtStripQuotes(agent, scratchA, sizeof scratchA);
        if (cursor < tokenCount)
            return ReportMessage(74, Token(cursor));
        const bool permitted =
            UserSipUaPermitted(name, scratchA, static_cast<uint32_t>(std::strlen(scratchA)));
        out.Clear();
        out.AppendText(permitted ? "\r\n\r\nUSER AGENT IS PERMITTED" : "\r\n\r\nUSER AGENT IS NOT PERMITTED")
            .AppendNewline();
        // Returns before the shared FOUND/NOT FOUND output, so SIP-UA prints only the permitted
        // line.
        return FinishOutput(out);
    } else {
        // The kind is checked before trailing tokens, so an unknown kind with extra words reports
        // 38, not 74.
        const bool known = TxtEqualNoCase(kind, "FTP") || TxtEqualNoCase(kind, "HTTP") ||
                           TxtEqualNoCase(kind, "MAIL") || TxtEqualNoCase(kind, "IAX") ||
                           TxtEqualNoCase(kind, "SIP");
        if (!known)
            return ReportMessage(38, kind);
        if (cursor < tokenCount)
            return ReportMessage(74, Token(cursor));
        if (TxtEqualNoCase(kind, "FTP")) {
            cUserFtpRecord record{};
            NameRecord(&record, name);
            rc = UserLookupFtp(&record, nullptr);
        } else if (TxtEqualNoCase(kind, "HTTP")) {
            cUserHttpRecord record{};
            NameRecord(&record, name);
            rc = UserLookupHttp(&record, nullptr);
        } else if (TxtEqualNoCase(kind, "SIP")) {
            // sipRecord is declared outside the branches so its remote user and password can still
            // be printed after the lookup.
            NameRecord(&sipRecord, name);
            rc = UserLookupSip(&sipRecord, nullptr);
            sip = true;
        } else {
            // The record is static, so the memset on each call clears whatever the previous call
            // left before the name is copied in.
            static cUserRowLookup record;
            std::memset(&record, 0, sizeof record);
            TxtCopyField(record.row.user, sizeof record.row.user, name);
            // MAIL and IAX share the cUserRowLookup layout and differ only in the lookup that is
            // called.
            rc = TxtEqualNoCase(kind, "MAIL") ? UserLookupMail(&record, nullptr) : UserLookupIax(&record, nullptr);
        }
    }
    out.Clear();
    // Any non-zero lookup result prints "USER NOT FOUND"; zero prints "USER FOUND".
    out.AppendText("\r\n\r\nUSER ").AppendText(rc != 0 ? "NOT " : "").AppendText("FOUND").AppendNewline();
    // sip is set whenever the SIP lookup ran, so the remote user and password lines are printed
    // even when the user was not found.
    if (sip) {
        char user[34] = {};
        char pass[66] = {};
        std::memcpy(user, sipRecord.sipRemUser, sizeof sipRecord.sipRemUser);
        std::memcpy(pass, sipRecord.sipRemPass, sizeof sipRecord.sipRemPass);
        out.AppendNewline().AppendText("SIP-REM-USER:").AppendText(user).AppendNewline();
        out.AppendText("SIP-REM-PASS:");
        // The third argument tells AppendSecret whether a password is set, judged by its first
        // byte being non-zero.
        AppendSecret(out, pass, pass[0] != '\0', 8, "");
        out.AppendNewline();
    }
    return FinishOutput(out);
}

CliResult CCliSession::FindUserByCtipCmd(const CliNode*) { return FindUserByPortOrCluster(false); }

CliResult CCliSession::FindUserByClusCmd(const CliNode*) { return FindUserByPortOrCluster(true); }

CliResult CCliSession::FindUserByPortOrCluster(bool cluster)
{
    userCmd = {};
    const uint32_t help = cluster ? kHelpFindClus : kHelpFindCtip;
    // The value sits in the keyword token already consumed (for example "CTIP:12"), so it is read
    // from cursor - 1, or from token 0 when the cursor is at 0.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = ValueAfterColon(token);
    // With an empty value, a following "?" shows help; anything else reports 38 for the keyword
    // token.
    if (value[0] == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(help, cursor);
        return ReportMessage(38, token);
    }
    if (!TabExists(kUsers))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint16_t number = 0;
    // CTIP needs a number that fits in 16 bits (40); CLUS takes a cluster name that must resolve
    // to a number (251).
    if (!cluster && !ValParseU16(value, &number))
        return ReportMessage(40, token);
    if (cluster && !CtiClusFindByName(value, &number))
        return ReportMessage(251);
    if (TabRowCount(kUsers) == 0)
        return ReportMessage(369);
    // A trailing "?" still gives help after a valid value; any other extra token is rejected with
    // 74.
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(help, cursor);
        return ReportMessage(74, Token(cursor));
    }
    char name[512] = {};
    // The cluster lookup is limited to 33 bytes, while the port lookup may use the whole 512-byte
    // buffer.
    const int rc = cluster ? UserNameByCluster(number, name, 33) : UserNameByCtiPort(number, name, sizeof name);
    out.Clear();
    out.AppendText(cluster ? "\r\n\r\nCLUS:" : "\r\n\r\nCTIP:").AppendText(value).AppendChar(' ');
    // An error code or an empty name both count as unassigned.
    if (rc != 0 || name[0] == '\0')
        out.AppendText("NOT ASSIGNED TO ANY ACTIVE USER");
    else
        out.AppendText("ASSIGNED TO USER:").AppendText(name);
    out.AppendNewline();
    return FinishOutput(out);
}

// Pages its output: the first call (subPos 0) validates and sets up userCmd; each later call
// resumes the scan at userCmd.nextRow and emits at most one matching user.
CliResult CCliSession::FindUsersOfGroupCmd(const CliNode*)
{
    if (state.subPos == 0) {
        userCmd = {};
        const char* token = Token(cursor > 0 ? cursor - 1 : 0);
        const char* value = ValueAfterColon(token);
        if (value[0] == '\0') {
            if (std::strcmp(Token(cursor), "?") == 0)
                return ShowHelp(kHelpFindGroup, cursor);
            return ReportMessage(38, token);
        }
        if (!TabExists(kUsers) || !TabExists(kGroups))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        if (TabRowCount(kGroups) == 0)
            return ReportMessage(14);
        if (TabRowCount(kUsers) == 0)
            return ReportMessage(369);
        // The store's error code for an unknown group name is handed straight to
        // ReportStoreResult.
        const CfgError rc = GroupGetIdByName(value, &userCmd.groupId);
        if (rc != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(rc), value);
        if (GroupGetNameById(userCmd.groupId, userCmd.name, sizeof userCmd.name) != CFG_SUCCESS)
            std::strncpy(userCmd.name, value, sizeof userCmd.name - 1);
        state.subPos = 1;
        userCmd.nextRow = 0;
        // The scan covers every slot up to the table's capacity, not its row count, because used
        // rows may have gaps; missing rows are skipped below.
        userCmd.rowCount = TabCapacity(kUsers);
    }
    out.Clear();
    while (userCmd.nextRow < userCmd.rowCount) {
        const uint32_t row = userCmd.nextRow++;
        if (!TabRowExists(kUsers, row))
            continue;
        // Up to ten group ids per user, in bytes for TabGetParam; the zero fill leaves unread
        // slots at 0.
        uint16_t groups[10] = {};
        uint32_t length = sizeof groups;
        if (TabGetParam(kUsers, row, kGroupParam, groups, &length) != CFG_SUCCESS)
            continue;
        bool member = false;
        for (uint16_t id : groups)
            member = member || id == userCmd.groupId;
        if (!member)
            continue;
        if (!userCmd.heading) {
            userCmd.heading = true;
            out.AppendText("\r\n\r\nList of users beloging to GROUP:").AppendText(userCmd.name).AppendNewline();
            out.AppendNewline().AppendText("USER:                            ACT:").AppendNewline();
            out.AppendRepeat('-', 79).AppendNewline();
        }
        uint8_t act = 0;
        length = sizeof act;
        // The result is ignored; if the read fails, act stays 0 and the user is shown as "NO".
        TabGetParam(kUsers, row, kActParam, &act, &length);
        // A width of 33 puts the ACT value under the ACT: column of the heading.
        out.AppendTextWidth(UserNamePtrByIndex(row), -33).AppendText(act == 1 ? "YES" : "NO").AppendNewline();
        CommitOutput();
        // Returns after one match; MoreOutput re-enters this method, and subPos 1 skips the setup
        // so the scan continues from nextRow.
        return MoreOutput(&CCliSession::FindUsersOfGroupCmd);
    }
    // heading is set once any call printed a match, so the "no users" message appears only when
    // the whole scan found none.
    if (userCmd.heading)
        return FinishOutput(out);
    out.AppendText("\r\n\r\nNO USERs WERE FOUND BELONGING TO GROUP:").AppendText(userCmd.name).AppendNewline();
    return FinishOutput(out);
}
