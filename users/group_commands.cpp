// Commands on the groups of users: A, C, S and D GROUP and GROUPE, with the
// USERS: editor that changes the members of a group.
#include <cstdio>
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_users.h"
#include "users/user_service.h"

// Each row gives the keyword that must begin a parameter token, its help text, a number, the
// parameter id that SetGroupParams switches on (3, 11, 4, 7, 5), and 0. The all-null row marks the
// end of the table.
extern const CliParamDesc CliGroupParamTable[] = {
    {"ID:", "Internal group identifier [1..251]", 4103, 3, 0},
    {"DESCR:",
     "Entry description."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     4103, 11, 0},
    {"ACT:", "Group enable/disable flag [NO, YES]", 4103, 4, 0},
    {"PICKUP:", "Enable/disable the group for call pickup [NO, YES]", 4103, 7, 0},
    {"USERS:",
     "Users belonging to the group (From 0 up to 1000 users)."
     "\r\n           # or empty clears the list, ALL adds all the users,"
     "\r\n           else user names joined by ',' ('-' before a name removes it)",
     4104, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message codes passed to ReportMessage. kMsgProceed is reported again after a delete answer that
// is neither yes nor no, before ClearGroup waits for the next answer.
constexpr CliMessageCode kMsgProceed = 0;
constexpr CliMessageCode kMsgTableFull = 13;
constexpr CliMessageCode kMsgTableEmpty = 14;
constexpr CliMessageCode kMsgNameExpected = 19;
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgUnexpected = 74;
// Help text ids, one per entry: A GROUP, C GROUP, S GROUP, D GROUP, the extended list, D GROUPE
// and the set commands.
constexpr uint32_t kHelpAdd = 342, kHelpClear = 343, kHelpShow = 344, kHelpDetail = 345, kHelpShowE = 346,
                   kHelpDetailE = 347, kHelpSet = 348;
constexpr uint16_t kTable = static_cast<uint16_t>(kTabGroups);
// Matches the 70-character limit in the DESCR: help. The stored field is one byte longer so that
// it always ends in a zero.
constexpr uint32_t kDescrMax = 70;
// Labels are padded to this width. Member names after the first are indented by the same amount,
// so they line up under the first name.
constexpr uint32_t kLabel = 20;
constexpr char kNoGroups[] = "*** NO GROUPs DEFINED ***";

// Checks that the row exists before reading it, so the listing loops skip empty slots in
// 0..kGroupRows-1. A failed read is also treated as an empty slot.
bool ReadGroup(uint32_t row, cGroupRecord* rec) {
    return TabRowExists(kTabGroups, row) && TabGetRecord(kTabGroups, row, rec, sizeof *rec) == CFG_SUCCESS;
}

// Record text fields may fill all N bytes with no terminator. cText copies at most N characters
// into an N+1 buffer whose last byte stays zero. For example, a 33-character name fills
// text[0..32] and text[33] stays 0. The constructor binds only to an array of exactly N chars, so
// each use must match the size of its field.
template <size_t N>
struct cText {
    char text[N + 1] = {};
    explicit cText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// The lines of a group up to its PICKUP: line.
void CliAppendGroupDetail(cTextStream& out, const cGroupRecord& g) {
    char wrapped[256] = {};
    // The name needs a 33-byte field and the description a 71-byte field, or cText will not
    // compile.
    out.AppendTextWidth("GROUP:", -static_cast<int32_t>(kLabel)).AppendText(cText<33>(g.name).text).AppendNewline();
    out.AppendTextWidth("ID:", -static_cast<int32_t>(kLabel)).AppendUIntWidth(g.groupId, -48);
    // ID: is marked read-only here, and SetGroupParams refuses it with CFG_READ_ONLY.
    out.AppendText("<Read Only>").AppendNewline();
    out.AppendTextWidth("DESCR:", -static_cast<int32_t>(kLabel));
    out.AppendText(CliWrapText(cText<71>(g.descr).text, kLabel, wrapped, sizeof wrapped)).AppendNewline();
    out.AppendTextWidth("ACT:", -static_cast<int32_t>(kLabel)).AppendText(KwNoYesName(g.act)).AppendNewline();
    // Stops at PICKUP:. The caller then adds either the USERS: line with its member names or a
    // separator line.
    out.AppendTextWidth("PICKUP:", -static_cast<int32_t>(kLabel)).AppendText(KwNoYesName(g.pickup)).AppendNewline();
}

}  // namespace

// Steps back to the GROUP: or GROUPE: word and reads the name.
CliResult CCliSession::GroupNameArg(const char* key, uint32_t help, bool moreAllowed) {
    // The token holding GROUP:name is the one the command word matched, so the cursor steps back
    // to re-read its value. At cursor 0 it stays 0. The saved index lets later errors name that
    // token.
    if (cursor > 0) --cursor;
    groupCmd.token = cursor;
    // Cleared first so that a missing name reads as empty. ClearGroup refuses an empty name, while
    // the detail listing treats it as all groups.
    groupCmd.name[0] = '\0';
    return ParseStringArg(key, groupCmd.name, sizeof groupCmd.name, help, moreAllowed, true);
}

// D GROUP and D GROUPE take no further word but "?".
CliResult CCliSession::GroupNoArg(uint32_t help) {
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    // Any token left after the command word, other than a help request, is refused and named in
    // the message. A return of 0 lets the caller go on.
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    return 0;
}

// Handles one item of a USERS: list. An empty item, such as the middle of "a,,b", is an invalid
// value. A leading '-' removes the user and a leading '+' adds it; the sign is stripped before the
// name lookup. An unknown name is reported against the name itself rather than the whole token.
CliResult CCliSession::EditGroupMember(uint16_t groupId, const char* item, const char* usersToken) {
    if (item[0] == '\0') return ReportStoreResult(CFG_INVALID_VALUE, usersToken);
    const bool remove = item[0] == '-';
    const char* name = (item[0] == '-' || item[0] == '+') ? item + 1 : item;
    uint16_t userId = 0;
    if (const int r = UserIdByName(name, &userId); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), name);
    const int r = remove ? UserRemoveGroup(userId, groupId) : UserAddGroup(userId, groupId);
    // Besides 0, one result code for a removal and another for an addition count as done, so the
    // list goes on to its next item.
    if (r == 0 || (remove && r == 194) || (!remove && r == 193)) return 0;
    // On an add, code 41 gets its own message naming the user and the group. The message states
    // the limit of 10 groups per user. The buffer holds two tokens plus the fixed text.
    if (!remove && r == 41) {
        char text[2 * CLI_TOKEN_SIZE + 80] = {};
        std::snprintf(text, sizeof text, "USER:%s GROUPs LIST OVERFLOW (MAX 10 GROUPs). 'GROUP:%s' NOT ADDED.", name,
                      groupCmd.name);
        // Cleared so that this message replaces any pending output.
        out.Clear();
        out.AppendText("\r\n\r\n").AppendText(text).AppendNewline();
        return FinishOutput(out);
    }
    return ReportStoreResult(static_cast<uint32_t>(r), usersToken);
}

// Only the whole value is tested for the special forms. Empty or "#" drops the group from every
// user, and "ALL" (in any case) adds it to every user. Any other value is split at commas and
// applied from left to right. The first failing item stops the loop, and the items before it stay
// applied. For example, "ann,-bob,carl" adds ann, removes bob, then adds carl.
CliResult CCliSession::SetGroupUsers(uint32_t row, const char* value, const char* token) {
    uint16_t groupId = 0;
    // The group's id comes from its row before any user is touched. A failure is reported against
    // the USERS: token.
    if (const CfgError r = GroupGetIdByRow(row, &groupId); r != CFG_SUCCESS) return ReportStoreResult(r, token);
    if (value[0] == '\0' || std::strcmp(value, "#") == 0) {
        UserDropGroupRef(groupId);
        return 0;
    }
    if (TxtEqualNoCase(value, "ALL")) {
        if (const int r = UserAddGroupToAll(groupId); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
        return 0;
    }
    char item[CLI_TOKEN_SIZE] = {};
    const char* p = value;
    for (;;) {
        const char* comma = std::strchr(p, ',');
        const size_t n = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
        // An item too long for the buffer fails before the copy. For example, an item of
        // CLI_TOKEN_SIZE characters is refused, so item[n] is always inside the buffer.
        if (n >= sizeof item) return ReportStoreResult(CFG_INVALID_LENGTH, token);
        std::memcpy(item, p, n);
        item[n] = '\0';
        if (const CliResult r = EditGroupMember(groupId, item, token)) return r;
        // With no comma left, the item just handled was the last one.
        if (!comma) return 0;
        p = comma + 1;
    }
}

// Walks the tokens from the cursor. The value is whatever follows the keyword in the same token.
// CFG_SET_WITH_CHANGES counts as success. The first failure ends the walk, and parameters already
// stored stay stored; AddGroup is the caller that undoes them. The loop is also bounded by
// CLI_MAX_TOKENS.
CliResult CCliSession::SetGroupParams(uint32_t row) {
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* desc = CliFindParamRow(CliGroupParamTable, token);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = token + std::strlen(desc->keyword);
        CfgError r = CFG_SUCCESS;
        switch (desc->paramId) {
        case 3: r = CFG_READ_ONLY; break;
        case 4:
        case 7: r = CliSetFieldNoYes(kTable, static_cast<uint16_t>(row), desc->paramId, value); break;
        case 11: {
            char text[CLI_TOKEN_SIZE] = {};
            // When TxtUnquote fails, the raw value is copied as it is, cut to the buffer size by
            // snprintf.
            if (!TxtUnquote(value, text, sizeof text)) std::snprintf(text, sizeof text, "%s", value);
            // A 70-character description is accepted; 71 or more fails with CFG_INVALID_LENGTH.
            if (std::strlen(text) > kDescrMax) {
                r = CFG_INVALID_LENGTH;
                break;
            }
            // The field is zero-filled, so the whole kDescrMax+1 bytes are written with zeros
            // after the text. The length is passed by address to TabSetParam.
            char field[kDescrMax + 1] = {};
            std::memcpy(field, text, std::strlen(text));
            uint32_t length = sizeof field;
            r = TabSetParam(kTabGroups, row, 11, field, &length);
            break;
        }
        case 5:
            if (const CliResult u = SetGroupUsers(row, value, token)) return u;
            // Skips the shared result check below, because SetGroupUsers has already reported its
            // own failures.
            continue;
        default: r = CFG_INVALID_PARAM_ID; break;
        }
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) return ReportStoreResult(r, token);
    }
    return 0;
}

// The table's modified flags are saved before GroupAdd. If a following parameter is refused, the
// new group is deleted and the flags restored, so the table looks unchanged. For example, "A
// GROUP:sales ACT:MAYBE" adds sales, fails on ACT:, then removes sales again. If GroupAdd itself
// fails, there is nothing to undo.
CliResult CCliSession::AddGroup(const CliNode*) {
    if (const CliResult r = GroupNameArg("GROUP:", kHelpAdd, true)) return r;
    const char* token = Token(groupCmd.token);
    if (!TabExists(kTabGroups)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kTabGroups) >= kGroupRows) return ReportMessage(kMsgTableFull);
    uint8_t modified = 0, refreshed = 0;
    TabSaveModified(kTabGroups, &modified, &refreshed);
    uint32_t row = 0;
    if (const CfgError r = GroupAdd(groupCmd.name, &row); r != CFG_SUCCESS) return ReportStoreResult(r, token);
    if (cursor < tokenCount) {
        if (const CliResult r = SetGroupParams(row)) {
            GroupDelete(groupCmd.name);
            TabRestoreModified(kTabGroups, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Shared by the GROUP: and GROUPE: forms. The checks run in a fixed order: table present, table
// not empty, at least one parameter after the name, and only then the name lookup.
CliResult CCliSession::SetGroupCommon(const char* key) {
    if (const CliResult r = GroupNameArg(key, kHelpSet, true)) return r;
    const char* token = Token(groupCmd.token);
    if (!TabExists(kTabGroups)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kTabGroups) == 0) return ReportMessage(kMsgTableEmpty);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t row = 0;
    if (const CfgError r = GroupFindByName(groupCmd.name, &row); r != CFG_SUCCESS) return ReportStoreResult(r, token);
    if (const CliResult r = SetGroupParams(row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetGroup(const CliNode*) { return SetGroupCommon("GROUP:"); }
CliResult CCliSession::SetGroupE(const CliNode*) { return SetGroupCommon("GROUPE:"); }

// A three-step exchange driven by state.subPos. At 0 it parses the name and asks the question. At
// 1 it waits for a typed line. At 2 it judges the answer. Because the retry limit is tested before
// yes, three unclear answers make even a fourth "Y" end with kMsgNotExecuted.
CliResult CCliSession::ClearGroup(const CliNode*) {
    if (state.subPos == 1) {
        state.subPos = 2;
        return AwaitTypedLine(&CCliSession::ClearGroup);
    }
    if (state.subPos == 2) {
        state.subPos = 0;
        out.Clear();
        if (IsNoAnswer(false) || groupCmd.retries >= 3) return ReportMessage(kMsgNotExecuted);
        if (IsYesAnswer(false)) {
            if (const CfgError r = GroupDelete(groupCmd.name); r != CFG_SUCCESS)
                return ReportStoreResult(r, groupCmd.name);
            return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
        }
        ++groupCmd.retries;
        state.subPos = 1;
        ReportMessage(kMsgProceed);
        return WaitAnswer(&CCliSession::ClearGroup);
    }
    if (const CliResult r = GroupNameArg("GROUP:", kHelpClear, false)) return r;
    // The name is required here; no further words are allowed after it.
    if (groupCmd.name[0] == '\0') return ReportMessage(kMsgNameExpected);
    if (!TabExists(kTabGroups)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kTabGroups) == 0) return ReportMessage(kMsgTableEmpty);
    // A group that does not exist is reported with code 194 against its name.
    if (!GroupExistsByName(groupCmd.name, nullptr)) return ReportStoreResult(194, groupCmd.name);
    uint32_t members = 0;
    // The count only changes the wording of the question. If the call fails, members stays 0 and
    // the plain question is used.
    GroupMemberCountByName(groupCmd.name, &members);
    out.Clear();
    out.AppendText("\r\n\r\nYOU ASKED TO DELETE GROUP '").AppendText(groupCmd.name).AppendText("'.\r\n");
    if (members > 0) {
        out.AppendText("\r\nTHE GROUP IS CURRENTLY REFERRED IN ").AppendUInt(members);
        out.AppendText(members == 1 ? " USER.\r\nTHIS REFERENCE" : " USERs.\r\nTHESE REFERENCES");
        out.AppendText(" WILL BE CLEARED.\r\nPROCEED ANYWAY (N/Y)?");
    } else {
        out.AppendText("\r\nPROCEED (N/Y)?");
    }
    CommitOutput();
    // The retries are reset before the first question. subPos 1 sends the next call to the wait
    // branch.
    groupCmd.retries = 0;
    state.subPos = 1;
    return WaitAnswer(&CCliSession::ClearGroup);
}

// Builds the header shared by the S and D listings: a detail header for D, fixed columns for S. An
// empty table ends the output with kNoGroups centred under the header.
CliResult CCliSession::GroupListHead(bool detail) {
    if (!TabExists(kTabGroups)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    out.Clear();
    CliAppendTableStatusLine(kTable, out, 2);
    if (detail) {
        CliAppendParamValueHeader(out, 18);
    } else {
        out.AppendText("GROUP:                           ACT:  PICKUP:  USERS:").AppendNewline();
        out.AppendRepeat('-', 79).AppendNewline();
    }
    if (TabRowCount(kTabGroups) == 0) return FinishCentred(out, kNoGroups);
    return 0;
}

// The header is committed first. ShowGroupsNext then prints one group per call and registers
// itself again through MoreOutput, until the row range is used up.
CliResult CCliSession::ShowGroups(const CliNode*) {
    if (const CliResult r = GroupNoArg(kHelpShow)) return r;
    if (const CliResult r = GroupListHead(false)) return r;
    groupCmd.next = 0;
    // next and last bound the rows still to scan. They are shared with the detail listing.
    groupCmd.last = kGroupRows - 1;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowGroupsNext);
}

CliResult CCliSession::ShowGroupsNext(const CliNode*) {
    out.Clear();
    cGroupRecord g{};
    while (groupCmd.next <= groupCmd.last) {
        if (!ReadGroup(groupCmd.next++, &g)) continue;
        uint32_t members = 0;
        GroupMemberCountById(g.groupId, &members);
        // The widths 33, 6 and 9 match the header. "GROUP:" padded to 33 characters, then "ACT:  "
        // and "PICKUP:  ", leave the member count under USERS:.
        out.AppendTextWidth(cText<33>(g.name).text, -33);
        out.AppendTextWidth(KwNoYesName(g.act), -6).AppendTextWidth(KwNoYesName(g.pickup), -9);
        out.AppendUIntWidth(members, 6).AppendNewline();
        CommitOutput();
        return MoreOutput(&CCliSession::ShowGroupsNext);
    }
    return FinishOutput(out);
}

// An empty name, "A" or "ALL" (in any case) selects every row. Any other name selects only its own
// row, with next equal to last. For an unknown name, the header built by GroupListHead is
// discarded before the error. The extended form prints a separator after each group instead of its
// members.
CliResult CCliSession::ShowGroupDetailCommon(const char* key, uint32_t help, bool extended) {
    if (const CliResult r = GroupNameArg(key, help, false)) return r;
    const char* token = Token(groupCmd.token);
    if (const CliResult r = GroupListHead(true)) return r;
    groupCmd.extended = extended;
    groupCmd.memberPhase = false;
    if (groupCmd.name[0] == '\0' || TxtEqualNoCase(groupCmd.name, "A") || TxtEqualNoCase(groupCmd.name, "ALL")) {
        groupCmd.next = 0;
        groupCmd.last = kGroupRows - 1;
    } else {
        uint32_t row = 0;
        if (const CfgError r = GroupFindByName(groupCmd.name, &row); r != CFG_SUCCESS) {
            out.Clear();
            return ReportStoreResult(r, token);
        }
        groupCmd.next = groupCmd.last = row;
    }
    CommitOutput();
    return MoreOutput(&CCliSession::ShowGroupDetailNext);
}

CliResult CCliSession::ShowGroupDetail(const CliNode*) { return ShowGroupDetailCommon("GROUP:", kHelpDetail, false); }
CliResult CCliSession::ShowGroupDetailE(const CliNode*) {
    return ShowGroupDetailCommon("GROUPE:", kHelpDetailE, true);
}

// Lists every group in the extended detail form, as D GROUPE does for all groups.
CliResult CCliSession::ShowGroupsExtended(const CliNode*) {
    if (const CliResult r = GroupNoArg(kHelpShowE)) return r;
    if (const CliResult r = GroupListHead(true)) return r;
    groupCmd.extended = true;
    groupCmd.memberPhase = false;
    groupCmd.next = 0;
    groupCmd.last = kGroupRows - 1;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowGroupDetailNext);
}

// Alternates between two phases over repeated calls. In the group phase it prints the next group's
// detail, and in the non-extended form it loads the group's member ids and enters the member
// phase. In the member phase each call prints one name: the first on the USERS: line, later names
// indented by kLabel. Ids with no name are skipped. A separator then closes the group.
CliResult CCliSession::ShowGroupDetailNext(const CliNode*) {
    out.Clear();
    if (groupCmd.memberPhase) {
        char name[40] = {};
        while (groupCmd.nextMember < groupCmd.memberCount) {
            const uint16_t id = groupCmd.members[groupCmd.nextMember++];
            if (UserNameById(id, name) != 0) continue;
            if (groupCmd.printed++ > 0) out.AppendSpaces(kLabel);
            out.AppendText(name).AppendNewline();
            CommitOutput();
            return MoreOutput(&CCliSession::ShowGroupDetailNext);
        }
        // With no name printed, the USERS: label still needs its line ended.
        if (groupCmd.printed == 0) out.AppendNewline();
        out.AppendRepeat('-', 79).AppendNewline();
        groupCmd.memberPhase = false;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowGroupDetailNext);
    }
    cGroupRecord g{};
    while (groupCmd.next <= groupCmd.last) {
        if (!ReadGroup(groupCmd.next++, &g)) continue;
        CliAppendGroupDetail(out, g);
        if (groupCmd.extended) {
            out.AppendRepeat('-', 79).AppendNewline();
        } else {
            out.AppendTextWidth("USERS:", -static_cast<int32_t>(kLabel));
            // memberCount goes in as the capacity of members and comes back as the count. On
            // failure it is set to 0, so the group shows an empty list.
            groupCmd.memberCount = kGroupMemberMax;
            if (GroupMemberIdsById(g.groupId, groupCmd.members, &groupCmd.memberCount) != CFG_SUCCESS)
                groupCmd.memberCount = 0;
            groupCmd.nextMember = 0;
            groupCmd.printed = 0;
            groupCmd.memberPhase = true;
        }
        CommitOutput();
        return MoreOutput(&CCliSession::ShowGroupDetailNext);
    }
    return FinishOutput(out);
}
