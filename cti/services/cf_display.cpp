// D CF: the summaries of users and groups, the rules of one owner or of all
// owners page by page, and the display writers of rules and find answers.
#include <cstring>

#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/values/schedule.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/group_table.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/number_patterns.h"
#include "cti/services/cf_commands.h"
#include "cti/services/cf_service.h"
#include "users/user_service.h"

namespace {

// Reported by CfShowAll when the rule store holds no user rules at all.
constexpr CliMessageCode kMsgNoUserEntry = 22;
// Reported by CfShowAll when the rule store holds no group rules at all.
constexpr CliMessageCode kMsgNoGroupEntry = 23;
// Reported with the offending token whenever a command has more tokens than it takes.
constexpr CliMessageCode kMsgUnexpected = 74;
// The table whose row count bounds the walk over user rows in both the summary and the all-users
// listing.
constexpr uint32_t kUserTable = 4104;
// Width passed to each number formatter; the rule columns are 25 wide, so a full-width number
// still leaves one space before the next column.
constexpr uint32_t kNumberWidth = 24;
// The two actions that get a third rule line: action 1 shows CGO, CDO, timeout, delay and fork
// type, while action 4 shows only the timeout.
constexpr uint8_t kActionCf = 1, kActionVm = 4;
constexpr char kNoEntries[] = "*** NO ENTRIES DEFINED ***";
// Printed twice in each owner header and once after every rule, so rules come out boxed between
// rules.
constexpr char kRuleLine[] = " ------------------------------------------------------------------------------";

// Group help ids sit 6 above the user ones, so 360 gives 366 for the group summary and 359 gives
// 365 for the group listings.
uint32_t HelpOf(uint8_t kind, uint32_t userHelp) { return kind == kCtiCfOwnerUser ? userHelp : userHelp + 6; }

// The owner id of a row of the users or groups table; false when none.
bool OwnerOfRow(uint8_t kind, uint32_t row, uint16_t* owner) {
    // For users a lookup code of 0 means the row holds a user; for groups the row must exist
    // before its id is read.
    if (kind == kCtiCfOwnerUser) return UserIdByIndex(row, owner) == 0;
    return TabRowExists(kTabGroups, row) && GroupGetIdByRow(row, owner) == CFG_SUCCESS;
}

void OwnerName(uint8_t kind, uint16_t owner, char (&name)[33]) {
    // Zeroed first so that a lookup that writes nothing leaves an empty name rather than stack
    // contents.
    std::memset(name, 0, sizeof name);
    if (kind == kCtiCfOwnerUser)
        UserNameById(owner, name);
    else
        GroupGetNameById(owner, name, sizeof name);
}

// The destination and calling number lines of an answer, each label
// followed by the value.
void AppendNumbers(cTextStream& out, const cCfTarget& target, const char* cdoLabel, const char* cgoLabel) {
    // One buffer serves both formatter calls; each result is appended before the next call
    // overwrites it.
    char text[64] = {};
    out.AppendText(cdoLabel).AppendText(CtiFormatNumber(&target.destination, text, kNumberWidth)).AppendNewline();
    out.AppendText(cgoLabel);
    // A calling part flagged with user 1 prints the keyword USER instead of a number.
    if (target.calling.user == 1)
        out.AppendText("USER");
    else
        out.AppendText(CtiFormatNumberFull(&target.calling.number, text, kNumberWidth));
    out.AppendNewline();
}

void AppendActionAndRule(cTextStream& out, const cCfTarget& target, uint8_t reason) {
    out.AppendText("Action:    ").AppendText(CtiCfActionKeyword(target.action)).AppendNewline();
    out.AppendText("Rule:      ").AppendText(CtiCfReasonKeyword(reason)).AppendNewline();
}

void AppendTimes(cTextStream& out, const cCfTarget& target) {
    out.AppendText("NoAnsTout: ").AppendUInt(target.timeout).AppendNewline();
    out.AppendText("ForkDelay: ").AppendUInt(target.delay).AppendNewline();
    out.AppendText("ForkType:  ").AppendText(CtiForkTypeKeyword(target.forkType)).AppendNewline();
}

// Order for user and group answers: action and rule, then the numbers, then the timing lines; the
// CTI port answer swaps the last two.
void AppendFoundLines(cTextStream& out, const cCfTarget& target, uint8_t reason) {
    AppendActionAndRule(out, target, reason);
    AppendNumbers(out, target, "CDO:       ", "CGO:       ");
    AppendTimes(out, target);
}

}  // namespace

void CliCfUserSummaryHeader(cTextStream& out) {
    // The user summary has a 32-character name column, then four columns, each split into a user
    // count and a group count.
    out.AppendText("--------------------------------+----------+----------+----------+------------").AppendNewline();
    out.AppendText("USER:                           |  RECORDs |  ENABLED |  IN-USE  |VALID-ACTION").AppendNewline();
    out.AppendText("                                |USER GROUP|USER GROUP|USER GROUP| USER GROUP").AppendNewline();
    out.AppendText("--------------------------------+----+-----+----+-----+----+-----+-----+------").AppendNewline();
}

// Indexes 0 to 3 follow the header columns RECORDs, ENABLED, IN-USE and VALID-ACTION; widths 4 and
// 5 plus spaces fill the 11 characters under each "USER GROUP" heading, and the last pair uses 5
// and 5 to fill 12.
void CliCfUserSummaryLine(cTextStream& out, const char* name, const uint32_t own[4], const uint32_t groups[4]) {
    out.AppendTextWidth(name, -32).AppendChar(' ');
    for (int i = 0; i < 3; ++i) {
        out.AppendUIntWidth(own[i], 4).AppendChar(' ');
        out.AppendUIntWidth(groups[i], 5).AppendChar(' ');
    }
    out.AppendUIntWidth(own[3], 5).AppendChar(' ').AppendUIntWidth(groups[3], 5).AppendNewline();
}

void CliCfGroupSummaryHeader(cTextStream& out) {
    out.AppendText("--------------------------------+----------+----------+----------+------------").AppendNewline();
    out.AppendText("GROUP:                          |  RECORDs |  ENABLED |  IN-USE  |VALID-ACTION").AppendNewline();
    out.AppendText("--------------------------------+----------+----------+----------+------------").AppendNewline();
}

void CliCfGroupSummaryLine(cTextStream& out, const char* name, const uint32_t counts[4]) {
    // The name takes 33 characters, covering the name column and the first bar; each count then
    // fills 10 characters plus a space under an 11-character heading, and the last fills 12.
    out.AppendTextWidth(name, -33);
    out.AppendUIntWidth(counts[0], 10).AppendChar(' ');
    out.AppendUIntWidth(counts[1], 10).AppendChar(' ');
    out.AppendUIntWidth(counts[2], 10).AppendChar(' ');
    out.AppendUIntWidth(counts[3], 12).AppendNewline();
}

void CliCfOwnerHeader(cTextStream& out, uint8_t kind, uint16_t ownerId, const char* name) {
    // USER: plus 36 and GROUP: plus 35 are both 41 characters, so "(Last change" starts in the
    // same column for either kind.
    if (kind == kCtiCfOwnerUser)
        out.AppendText("USER:").AppendTextWidth(name, -36);
    else
        out.AppendText("GROUP:").AppendTextWidth(name, -35);
    // Starts at 0, so if the change-time lookup leaves it untouched the conversion still gets a
    // defined value.
    uint32_t secs = 0;
    CtiCfGetChangeTime(kind, ownerId, &secs);
    cDateTime when{};
    CalFromSecs1980(secs, &when);
    out.AppendText("(Last change: ");
    TxtAppendDateTime(out, when.day, when.month, when.year, " ", when.hour, when.minute, when.second);
    out.AppendText(")").AppendNewline();
    out.AppendText(kRuleLine).AppendNewline();
    // These four heading lines name the fields of the up to four lines that CliCfRuleLines writes
    // per rule.
    out.AppendText(" PR   |ENABLED|IN-USE|IF                                |ACTION").AppendNewline();
    out.AppendText(" ADMIN|CGI                     |CDI                     |RULE").AppendNewline();
    out.AppendText("      |CGO                     |CDO                     |TOUT   |DLY |FORK-TYPE").AppendNewline();
    out.AppendText("      |TI1 .. TI5").AppendNewline();
    out.AppendText(kRuleLine).AppendNewline();
}

void CliCfRuleLines(cTextStream& out, uint32_t priority, const cCfRuleRecord& rule) {
    // Shared by every formatter in this function; each result is consumed by the append around it
    // before the next call reuses the buffer.
    char text[64] = {};
    // First line: priority, enabled, in-use, interface type, then the action keyword.
    out.AppendChar(' ').AppendUIntWidth(priority, -6);
    out.AppendTextWidth(KwNoYesName(rule.enabled), -8);
    out.AppendTextWidth(KwNoYesName(rule.inUse), -7);
    out.AppendTextWidth(CtiInterfaceTypeName(rule.ifType), -35);
    out.AppendText(CtiCfActionKeyword(rule.action)).AppendNewline();

    // Second line: admin flag, CGI, CDI, then the rule condition.
    out.AppendChar(' ').AppendTextWidth(KwNoYesName(rule.admin), -6);
    out.AppendTextWidth(CtiFormatNumberOrListFull(&rule.cgi, text, kNumberWidth), -25);
    out.AppendTextWidth(CtiFormatNumberOrList(&rule.cdi, text, kNumberWidth), -25);
    out.AppendText(UserCfCondFormat(rule.rule, text, sizeof text)).AppendNewline();

    // Third line: 7 spaces, then two 25-wide number columns (or 50 blanks for action 4), so TOUT
    // always starts at column 58.
    if (rule.action == kActionCf || rule.action == kActionVm) {
        out.AppendSpaces(7);
        if (rule.action == kActionCf) {
            if (rule.cgo.user == 1)
                out.AppendTextWidth("USER", -25);
            else
                out.AppendTextWidth(CtiFormatNumberFull(&rule.cgo.number, text, kNumberWidth), -25);
            out.AppendTextWidth(CtiFormatNumber(&rule.cdo, text, kNumberWidth), -25);
        } else {
            out.AppendSpaces(50);
        }
        out.AppendUIntWidth(rule.tout, -8);
        if (rule.action == kActionCf)
            out.AppendUIntWidth(rule.dly, -5).AppendText(CtiForkTypeKeyword(rule.forkType));
        out.AppendNewline();
    }

    // Five schedule slots; TI1 and TI2 share a line, TI3 and TI4 share the next, and TI5 stands
    // alone.
    const cSchedule* ti = rule.time;
    auto set = [ti](int i) { return ti[i].kind != cSchedule::kNone; };
    // The block is skipped only when TI1 is always and TI2 to TI5 are unset. Each later slot
    // prints if it or any slot after it is set, so with only TI4 set the output is TI1 and TI2,
    // then TI3 and TI4.
    if (!ti[0].IsAlways() || set(1) || set(2) || set(3) || set(4)) {
        CtiAppendScheduleColumn(out, "TI1:", ti[0], text, sizeof text, 7, -30, -30);
        if (set(1) || set(2) || set(3) || set(4))
            CtiAppendScheduleColumn(out, "TI2:", ti[1], text, sizeof text, 0, -3, -30);
        if (set(2) || set(3) || set(4)) {
            out.AppendNewline();
            CtiAppendScheduleColumn(out, "TI3:", ti[2], text, sizeof text, 7, -30, -30);
        }
        if (set(3) || set(4)) CtiAppendScheduleColumn(out, "TI4:", ti[3], text, sizeof text, 0, -3, -30);
        if (set(4)) {
            out.AppendNewline();
            CtiAppendScheduleColumn(out, "TI5:", ti[4], text, sizeof text, 7, -3, -30);
        }
        // Ends the last schedule line, whichever slot was printed last.
        out.AppendNewline();
    }
    out.AppendText(kRuleLine).AppendNewline();
}

void CliCfShowFoundUser(cTextStream& out, const cCfTarget& target, uint8_t reason) {
    out.AppendNewline().AppendNewline().AppendText("CALL FORWARD PREFERENCES FOUND");
    // Only answers that came from a group rule name that group.
    if (target.ownerKind == kCtiCfOwnerGroup) {
        // One byte longer and zeroed, so the copy stays terminated even when groupName fills its
        // whole field without a terminator.
        char name[sizeof target.groupName + 1] = {};
        std::memcpy(name, target.groupName, strnlen(target.groupName, sizeof target.groupName));
        out.AppendText(" (from GROUP:").AppendText(name).AppendText(")");
    }
    out.AppendNewline().AppendNewline();
    AppendFoundLines(out, target, reason);
}

void CliCfShowFoundGroup(cTextStream& out, const cCfTarget& target, uint8_t reason) {
    out.AppendNewline().AppendNewline().AppendText("CALL FORWARD PREFERENCES FOUND").AppendNewline().AppendNewline();
    AppendFoundLines(out, target, reason);
}

// A CTI port answer prints the timing lines before the numbers and uses labels three characters
// shorter.
void CliCfShowFoundCtip(cTextStream& out, const cCfTarget& target, uint8_t reason) {
    out.AppendNewline().AppendNewline().AppendText("CALL FORWARD PREFERENCES FOUND").AppendNewline().AppendNewline();
    AppendActionAndRule(out, target, reason);
    AppendTimes(out, target);
    AppendNumbers(out, target, "CDO:    ", "CGO:    ");
}

void CliCfShowNoMatch(cTextStream& out) {
    out.AppendNewline().AppendNewline().AppendText("CALL FORWARD PREFERENCES DO NOT HAVE A MATCH").AppendNewline();
}

// ---- D CF USER and D CF GROUP: the summaries

CliResult CCliSession::CfSummary(uint8_t kind) {
    // A single trailing "?" shows the help; any other trailing token is an error, so the command
    // takes no arguments.
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(HelpOf(kind, 360), cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (!TabExists(kCtiCfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kCtiCfTable, out, 2);
    if (kind == kCtiCfOwnerUser)
        CliCfUserSummaryHeader(out);
    else
        CliCfGroupSummaryHeader(out);
    // Users are checked against the whole rule table's row count, groups against the group rule
    // count; zero ends with the centred no-entries line after the headers.
    const uint32_t rules = kind == kCtiCfOwnerUser ? TabRowCount(kCtiCfTable) : CtiCfGroupRuleCount();
    if (rules == 0) return FinishCentred(out, kNoEntries);
    // Reset so that counters and positions from an earlier listing in this session do not carry
    // over.
    cfList = cCfListing{};
    cfList.kind = kind;
    // User rows run from UserFirstRowIndex up to the user table's row count, group rows from 0 up
    // to kGroupRows.
    cfList.nextRow = kind == kCtiCfOwnerUser ? UserFirstRowIndex() : 0;
    cfList.lastRow = kind == kCtiCfOwnerUser ? TabRowCount(kUserTable) : kGroupRows;
    // Each CfSummaryNext call writes at most one owner line and then re-registers itself through
    // MoreOutput to resume.
    return CfSummaryNext(nullptr);
}

CliResult CCliSession::CfSummaryNext(const CliNode*) {
    while (cfList.nextRow < cfList.lastRow) {
        // Advanced before the row is used, so the next call resumes after it even when this row is
        // skipped.
        const uint32_t row = cfList.nextRow++;
        uint16_t owner = 0;
        if (!OwnerOfRow(cfList.kind, row, &owner)) continue;
        uint32_t own[4] = {}, groups[4] = {};
        // Owners whose rule statistics cannot be read are skipped without a line.
        if (CtiCfGetRuleStats(cfList.kind, owner, &own[0], &own[1], &own[2], &own[3]) != CFG_SUCCESS) continue;
        char name[33] = {};
        OwnerName(cfList.kind, owner, name);
        if (cfList.kind == kCtiCfOwnerUser) {
            if (CtiCfGetUserGroupStats(owner, &groups[0], &groups[1], &groups[2], &groups[3]) != CFG_SUCCESS)
                continue;
            // A user with neither own records nor records through its groups is skipped; groups
            // are listed whatever their counts.
            if (own[0] == 0 && groups[0] == 0) continue;
            CliCfUserSummaryLine(out, name, own, groups);
        } else {
            CliCfGroupSummaryLine(out, name, own);
        }
        ++cfList.owners;
        SetOutputLength();
        return MoreOutput(&CCliSession::CfSummaryNext);
    }
    // When every row was skipped, the headers are already written and the no-entries line follows
    // them.
    if (cfList.owners == 0) return FinishCentred(out, kNoEntries);
    return FinishOutput(out);
}

CliResult CCliSession::CmdShowCfUserSummary(const CliNode*) { return CfSummary(kCtiCfOwnerUser); }
CliResult CCliSession::CmdShowCfGroupSummary(const CliNode*) { return CfSummary(kCtiCfOwnerGroup); }

// ---- D CF USER:name, D CF USER:A and the group twins

CliResult CCliSession::CfShowAll(uint8_t kind) {
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(HelpOf(kind, 359), cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (!TabExists(kCtiCfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (kind == kCtiCfOwnerUser && CtiCfUserRuleCount() == 0) return ReportMessage(kMsgNoUserEntry);
    if (kind == kCtiCfOwnerGroup && CtiCfGroupRuleCount() == 0) return ReportMessage(kMsgNoGroupEntry);
    CliAppendTableStatusLine(kCtiCfTable, out, 2);
    cfList = cCfListing{};
    cfList.kind = kind;
    cfList.all = true;
    // Owner -1 means no owner in progress, so CfListNext starts by taking the next owner row.
    cfList.owner = -1;
    cfList.nextRow = kind == kCtiCfOwnerUser ? UserFirstRowIndex() : 0;
    cfList.lastRow = kind == kCtiCfOwnerUser ? TabRowCount(kUserTable) : kGroupRows;
    return CfListNext(nullptr);
}

CliResult CCliSession::CfShowOwner(uint8_t kind) {
    // Steps back one token so ParseStringArg reads the token before the cursor against the USER:
    // or GROUP: prefix.
    if (cursor > 0) --cursor;
    char name[33] = {};
    const uint32_t help = HelpOf(kind, 359);
    if (const CliResult r = ParseStringArg(kind == kCtiCfOwnerUser ? "USER:" : "GROUP:", name, sizeof name, help,
                                           true, true))
        return r;
    // A or ALL, in any case, switches to the listing of every owner of this kind.
    if (TxtEqualNoCase(name, "A") || TxtEqualNoCase(name, "ALL")) return CfShowAll(kind);
    uint16_t owner = 0;
    const int found = kind == kCtiCfOwnerUser ? UserIdByName(name, &owner) : GroupGetIdByName(name, &owner);
    // A nonzero lookup code is passed on as a store result together with the typed name.
    if (found != 0) return ReportStoreResult(static_cast<uint32_t>(found), name);
    // The user named super, in any case, is refused with store code 121 even though the lookup
    // found it.
    if (kind == kCtiCfOwnerUser && TxtEqualNoCase(name, "super")) return ReportStoreResult(121, name);
    if (!TabExists(kCtiCfTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // By default every priority from 1 to kCtiCfRows is listed.
    uint32_t first = 1, last = kCtiCfRows;
    if (cursor < tokenCount) {
        const uint32_t prAt = cursor;
        state.selectKind = 0;
        if (const CliResult r = ParsePriorityArg(help, true)) return r;
        // When ParsePriorityArg sets selectKind to 1 the full range stays; otherwise state.index
        // must be a valid priority that exists for this owner, and becomes the only one listed.
        if (state.selectKind != 1) {
            if (!CtiCfIsValidPriority(state.index)) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(prAt));
            if (!CtiCfRuleExists(kind, owner, state.index, nullptr)) return ReportStoreResult(59, Token(prAt));
            first = last = state.index;
        }
        // Nothing may follow the priority.
        if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    CliAppendTableStatusLine(kCtiCfTable, out, 2);
    CliCfOwnerHeader(out, kind, owner, name);
    cfList = cCfListing{};
    cfList.kind = kind;
    cfList.owner = owner;
    // Set because the header was written just above; CfListNext writes headers itself only when
    // walking all owners.
    cfList.headerDone = true;
    cfList.nextPr = first;
    cfList.lastPr = last;
    return CfListNext(nullptr);
}

CliResult CCliSession::CfListNext(const CliNode*) {
    for (;;) {
        // Two phases: with an owner set, priorities are walked; otherwise the next owner row is
        // taken.
        if (cfList.owner >= 0) {
            const uint16_t owner = static_cast<uint16_t>(cfList.owner);
            while (cfList.nextPr <= cfList.lastPr) {
                const uint32_t pr = cfList.nextPr++;
                uint32_t row = 0;
                cCfRuleRecord rule{};
                // The rules of an owner have no gaps: none after a missing one.
                if (!CtiCfRuleExists(cfList.kind, owner, pr, &row)) {
                    // Pushing nextPr past lastPr also stops a later resumed call from trying the
                    // priorities after the gap.
                    cfList.nextPr = cfList.lastPr + 1;
                    break;
                }
                // A rule whose record cannot be read is skipped, and the walk goes on with the
                // next priority.
                if (TabGetRecord(kCtiCfTable, row, &rule, sizeof rule) != CFG_SUCCESS) continue;
                if (!cfList.headerDone) {
                    // A blank line separates owners, but none goes before the first owner.
                    if (cfList.owners > 0) out.AppendNewline();
                    char name[33] = {};
                    OwnerName(cfList.kind, owner, name);
                    CliCfOwnerHeader(out, cfList.kind, owner, name);
                    cfList.headerDone = true;
                    ++cfList.owners;
                }
                CliCfRuleLines(out, pr, rule);
                ++cfList.rules;
                SetOutputLength();
                // One rule per call; MoreOutput brings the walk back here with nextPr already
                // advanced.
                return MoreOutput(&CCliSession::CfListNext);
            }
            if (!cfList.all) {
                // For a single owner, an empty walk gives the centred no-entries line under the
                // header.
                if (cfList.rules == 0) return FinishCentred(out, kNoEntries);
                return FinishOutput(out);
            }
            // When walking all owners, the finished owner is dropped and the next owner row is
            // taken.
            cfList.owner = -1;
        }
        // Ends with plain output even when no owner printed, since CfShowAll already refused an
        // empty store.
        if (cfList.nextRow >= cfList.lastRow) return FinishOutput(out);
        uint16_t owner = 0;
        // Rows that hold no owner are skipped, and nextRow is advanced past them.
        if (!OwnerOfRow(cfList.kind, cfList.nextRow++, &owner)) continue;
        cfList.owner = owner;
        // The header is deferred until a first readable rule is found, so owners without rules
        // print nothing.
        cfList.headerDone = false;
        cfList.nextPr = 1;
        cfList.lastPr = kCtiCfRows;
    }
}

CliResult CCliSession::CmdShowCfUser(const CliNode*) { return CfShowOwner(kCtiCfOwnerUser); }
CliResult CCliSession::CmdShowCfGroup(const CliNode*) { return CfShowOwner(kCtiCfOwnerGroup); }
CliResult CCliSession::CmdShowCfAllUsers(const CliNode*) { return CfShowAll(kCtiCfOwnerUser); }
CliResult CCliSession::CmdShowCfAllGroups(const CliNode*) { return CfShowAll(kCtiCfOwnerGroup); }
