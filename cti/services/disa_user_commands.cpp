// A, C, S and D DISA USER and D DISA PIN: the user parameter parser, the
// question of CGI:#, the user blocks and the PIN listing. A PIN is shown in
// clear only at the SUPER level and a refused PIN is quoted by its keyword.
#include <cstdio>
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_list.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/disa_command_values.h"
#include "cti/services/disa_service.h"

namespace {

// Parses and applies the DISA USER add and set parameters, deletes users, and pages the user and
// PIN listings into the session output. CmdAddDisaUser and CmdSetDisaUser find or create the user
// row and pass the remaining tokens to DisaSetUserParams. That method matches each token against
// CliDisaUserParamTable and stores it through the CtiDisaUser calls, sending CGI: lists to
// DisaUserCgiItems. On SET, a CGI:# that would delete existing calling numbers is postponed:
// disaCmd keeps the row and whether other parameters were given, and CmdSetDisaUser is re-entered
// with the N/Y answer. The listings keep their position in disaList and resume through MoreOutput
// once half the buffer is filled.
constexpr CliMessageCode kMsgServiceNotPresent = 484;
constexpr CliMessageCode kMsgTableFull = 490;
constexpr CliMessageCode kMsgTableEmpty = 491;
constexpr CliMessageCode kMsgNotPresent = 492;
constexpr CliMessageCode kMsgExists = 493;
constexpr CliMessageCode kMsgPinHeld = 494;
constexpr CliMessageCode kMsgPinOverlap = 495;
constexpr CliMessageCode kMsgAnonymousPin = 496;
constexpr CliMessageCode kMsgAnonymousCgi = 497;
constexpr CliMessageCode kMsgStarNeedsPin = 499;
constexpr CliMessageCode kMsgNoPinCgi = 500;
constexpr CliMessageCode kMsgCgiPresent = 501;
constexpr CliMessageCode kMsgInvalidName = 505;

constexpr uint32_t kHelpAdd = 332;
constexpr uint32_t kHelpClear = 333;
constexpr uint32_t kHelpShowOne = 335;
constexpr uint32_t kHelpSet = 336;
constexpr uint32_t kHelpShowAll = 334;
constexpr uint32_t kHelpPin = 341;

constexpr uint32_t kUserArgSize = 301;
constexpr uint32_t kPinMin = 4, kPinMax = 12;
constexpr uint32_t kPinMask = 12;
constexpr uint32_t kCgiIndent = 9;

constexpr int kPending = -1;
constexpr int kYes = 1;

// Codes 0 and 21 both count as a stored value; any other code ends the command with a report.
bool Applied(int code) { return code == 0 || code == 21; }

// The read's return code is discarded; the record starts zero-initialized and callers judge it by
// its fields.
cDisaUser UserAt(uint32_t row) {
    cDisaUser u{};
    CtiDisaUserGetRecord(row, &u, sizeof u);
    return u;
}

const char* NumberText(const cPartyNumber& number, char* buffer, uint32_t size) {
    return number.FormatBounded(buffer, size);
}

}  // namespace

// In the order of matching: the first keyword that is a prefix wins.
extern const CliParamDesc CliDisaUserParamTable[] = {
    {"PIN:", "Personal Identification Number [#, 4..12 digits]", kDisaUserTable, kDisaUserPin, 0},
    {"MAX-CALLS:", "Maximum number of simultaneous calls [0..255, NOMAX]", kDisaUserTable, kDisaUserMaxCalls, 0},
    {"PERMIT:", "Permitted called numbers or prefixes [SERVICE, *, #, number, 'list']", kDisaUserTable,
     kDisaUserPermit, 0},
    {"SERVICE:", "DISA service of the user [AUTO, service name]", kDisaUserTable, kDisaUserService, 0},
    {"CB:", "Call Back [NO, YES]", kDisaUserTable, kDisaUserCb, 0},
    {"DENY:", "Denied called numbers or prefixes [*, #, number, 'list']", kDisaUserTable, kDisaUserDeny, 0},
    {"CGI:",
     "Calling numbers of the user [#, num[,num...]]\r\n"
     "           A number preceded by '-' is deleted, by '+' or nothing added.",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The PIN of a display: "#" when empty, in clear at SUPER, else 12 '*'.
void CCliSession::AppendDisaPin(cTextStream& stream, const char* pin, int32_t width) {
    // Padding counts only what this call appended. For example, an empty PIN gives "#" and width
    // 17 adds 16 spaces.
    const uint32_t start = stream.GetLength();
    if (pin[0] == '\0')
        stream.AppendText("#");
    else
        AppendSecret(stream, pin, true, kPinMask, "#");
    const uint32_t used = stream.GetLength() - start;
    // Text already at or beyond the width gets no padding and is not cut.
    if (used < static_cast<uint32_t>(width)) stream.AppendSpaces(static_cast<uint32_t>(width) - used);
}

// Consumes tokens from cursor to the end, one parameter each, and stops at the first failure,
// returning its report. Parameters applied before the failure stay stored. deferred is null for
// ADD, so CGI:# there takes the ordinary CGI: path and clears at once.
CliResult CCliSession::DisaSetUserParams(uint32_t row, bool* deferred, bool* others) {
    // The starting cursor tells later whether CGI:# was the only parameter given.
    const uint32_t first = cursor;
    const bool anonymous = CtiDisaIsAnonymousUser(row);
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        // The record is reread for each token, so checks see values stored by earlier tokens of
        // the same command.
        const cDisaUser user = UserAt(row);
        if (deferred && TxtEqualNoCase(token, "CGI:#")) {
            if (anonymous) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
            // Only a user with calling numbers gets the deferred question; with none, CGI:# falls
            // through to the CGI: case and clears immediately.
            if (user.callingCount > 0) {
                *deferred = true;
                // others becomes false only when CGI:# was the sole token, so a later N answer
                // reports COMMAND NOT EXECUTED instead of the partial-success text.
                if (tokenCount - first == 1 && others) *others = false;
                continue;
            }
        }
        const char* value = nullptr;
        uint32_t length = 0;
        int r = 0;
        const CliParamDesc* param = DisaMatchParam(CliDisaUserParamTable, token, &value);
        if (!param) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        switch (param->paramId) {
        case kDisaUserPin: {
            // Setting a PIN needs the SUPER level, matching its display in clear only there.
            if (!login.IsSuperLevel()) return ReportNotAllowed(true);
            if (anonymous) return ReportMessage(kMsgAnonymousPin);
            // A '#' value leaves this buffer zero-filled, and the listing shows that back as "#".
            char pin[sizeof user.pin] = {};
            if (std::strcmp(value, "#") == 0) {
                // Removing the PIN is refused while the user holds a '*' calling number, or when
                // its calling numbers would overlap once it has no PIN.
                if (CtiDisaUserHoldsStar(row)) return ReportMessage(kMsgStarNeedsPin);
                uint32_t cgiRow = 0;
                if (user.callingCount > 0 && CtiDisaUserCgisOverlapNoPin(row, &cgiRow) != CFG_SUCCESS)
                    return ReportMessage(kMsgPinOverlap);
            } else {
                const size_t n = std::strlen(value);
                // For example, "123" (3 digits) or 13 digits is refused with the length error, and
                // nothing is stored.
                if (n < kPinMin || n > kPinMax) return ReportStoreResult(CFG_INVALID_LENGTH, param->keyword);
                std::memcpy(pin, value, n);
            }
            length = sizeof pin;
            r = CtiDisaUserSetParam(row, kDisaUserPin, pin, &length);
            // CFG_CONFLICTING_VALUE means the PIN is refused as already held; the message quotes
            // the text cut at kDisaNameMax characters.
            if (r == CFG_CONFLICTING_VALUE) {
                pin[kDisaNameMax] = '\0';
                return ReportMessage(kMsgPinHeld, pin);
            }
            // A refused PIN is quoted by its keyword only.
            if (!Applied(r)) return ReportStoreResult(static_cast<uint32_t>(r), param->keyword);
            // The PIN result was checked above, so the shared check at the end of the loop is
            // skipped.
            continue;
        }
        case kDisaUserMaxCalls: {
            uint16_t calls = 0;
            length = sizeof calls;
            // A parse failure leaves r nonzero, so nothing is stored and the shared check reports
            // it against the token.
            r = DisaParseMaxCalls(value, &calls);
            if (r == 0) r = CtiDisaUserSetParam(row, kDisaUserMaxCalls, &calls, &length);
            break;
        }
        case kDisaUserPermit:
        case kDisaUserDeny: {
            cNumberOrList number{};
            length = sizeof number;
            // PERMIT:SERVICE stores the any-number value, which the listing shows back as SERVICE;
            // DENY:SERVICE goes to the ordinary parser instead.
            if (param->paramId == kDisaUserPermit && TxtEqualNoCase(value, "SERVICE"))
                number.InitAny();
            else
                r = DisaParseNumberOrList(value, &number);
            if (r == 0) r = CtiDisaUserSetParam(row, param->paramId, &number, &length);
            break;
        }
        case kDisaUserService: {
            uint32_t id = 0;
            if (!TxtEqualNoCase(value, "AUTO")) {
                // Names longer than kDisaNameMax are refused before the lookup. Lookup code 59
                // means no such service. AUTO skips the lookup and keeps id 0.
                if (std::strlen(value) > kDisaNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
                r = CtiDisaGetServiceId(value, &id);
                if (r == 59) return ReportMessage(kMsgServiceNotPresent, value);
            }
            // The id is narrowed to the 16-bit field that the record stores.
            uint16_t service = static_cast<uint16_t>(id);
            length = sizeof service;
            if (r == 0) r = CtiDisaUserSetParam(row, kDisaUserService, &service, &length);
            break;
        }
        case kDisaUserCb: {
            uint8_t cb = 0;
            length = 1;
            r = DisaParseNoYesWord(value, &cb);
            if (r == 0) r = CtiDisaUserSetParam(row, kDisaUserCb, &cb, &length);
            break;
        }
        default:  // the calling numbers, kept in their own table
            if (anonymous) return ReportMessage(kMsgAnonymousCgi);
            // An empty CGI: value is refused. "#" clears all numbers at once; any other text is a
            // list applied item by item, with its own reports.
            if (value[0] == '\0') return ReportStoreResult(CFG_INVALID_VALUE, token);
            if (std::strcmp(value, "#") == 0) {
                r = CtiDisaUserClearCgis(row);
            } else if (const CliResult failed = DisaUserCgiItems(row, value, token)) {
                return failed;
            }
            break;
        }
        // Shared check for every case that breaks out of the switch: any code other than 0 or 21
        // is reported against the whole token.
        if (!Applied(r)) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return 0;
}

// The items of CGI:, each applied in turn up to the first failure.
CliResult CCliSession::DisaUserCgiItems(uint32_t row, const char* list, const char* token) {
    char item[CLI_TOKEN_SIZE] = {};
    char sign = 0;
    uint32_t pos = 0;
    while (DisaNextItem(list, &pos, item, sizeof item, &sign)) {
        const bool noPin = CtiDisaUserHasNoPin(row);
        // A lone "#" item is refused, because clearing is allowed only as the whole CGI: value.
        if (std::strcmp(item, "#") == 0) return ReportStoreResult(CFG_INVALID_VALUE, token);
        // A user without a PIN cannot get '*'. This is checked here on the raw item and again
        // below on the parsed digits, while '-' items skip both checks.
        if (sign != '-' && noPin && std::strcmp(item, "*") == 0) return ReportMessage(kMsgNoPinCgi, item);
        cPartyNumber number{};
        number.InitAny();
        char text[48] = {};
        const int parsed = number.Parse(item, false, 20, nullptr);
        // A nonzero parse code stops the list; items already applied stay applied.
        if (parsed != 0) return ReportStoreResult(static_cast<uint32_t>(parsed), token);
        NumberText(number, text, sizeof text);
        if (std::strcmp(number.digits, "#") == 0) return ReportStoreResult(CFG_INVALID_VALUE, text);
        // A '-' item deletes the number, and a failed delete stops the list at that item.
        if (sign == '-') {
            const CfgError r = CtiDisaUserDeleteCgi(row, &number);
            if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
            continue;
        }
        if (noPin && std::strcmp(number.digits, "*") == 0) return ReportMessage(kMsgNoPinCgi, text);
        uint32_t held = 0;
        const CfgError r = CtiDisaUserAddCgi(row, &number, &held);
        if (r == CFG_SUCCESS) continue;
        if (r == 60) return ReportMessage(kMsgCgiPresent, text);
        // Only CFG_CONFLICTING_VALUE and 162 go on to name the clashing entry, using the
        // calling-number row returned in held.
        if (r != CFG_CONFLICTING_VALUE && r != 162) return ReportStoreResult(r, token);
        cDisaCallingNumber existing{};
        char other[48] = {};
        CtiDisaCgiGetRecord(held, &existing, sizeof existing);
        NumberText(existing.number, other, sizeof other);
        // The conflict report replaces any output gathered so far and ends the command.
        out.Clear();
        out.AppendText("\r\n\r\n");
        // CFG_CONFLICTING_VALUE quotes only the clashing number; 162 also names the user that owns
        // it, looked up by ownerId.
        if (r == CFG_CONFLICTING_VALUE) {
            out.AppendText("CALLING NUMBER VALUE '").AppendText(text).AppendText("' CONFLICTS WITH '")
                .AppendText(other).AppendText("' VALUE ALREADY PRESENT");
        } else {
            char owner[kDisaNameMax + 8] = {};
            CtiDisaUserNameById(existing.ownerId, owner, sizeof owner);
            out.AppendText("CONFLICTING VALUE. VALUE '").AppendText(text).AppendText("' CONFLICTS WITH '")
                .AppendText(other).AppendText("' VALUE OF USER:").AppendText(owner);
        }
        out.AppendNewline();
        return FinishOutput(out);
    }
    return 0;
}

CliResult CCliSession::CmdAddDisaUser(const CliNode*) {
    // Stepping back one puts the cursor on the token that ParseStringArg reads as USER:; token
    // keeps it for store-error reports.
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    char name[kUserArgSize] = {};
    if (const CliResult r = ParseStringArg("USER:", name, sizeof name, kHelpAdd, true, true)) return r;
    if (!TabExists(kDisaUserTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    // The table holds at most kDisaUserMax rows, so adding stops once the count reaches that
    // limit.
    if (TabRowCount(kDisaUserTable) >= kDisaUserMax) return ReportMessage(kMsgTableFull);
    uint8_t modified = 0, refreshed = 0;
    // The modified flags are saved before the add, so a failed parameter can undo both the new row
    // and the flags.
    TabSaveModified(kDisaUserTable, &modified, &refreshed);
    uint32_t row = 0;
    const CfgError added = CtiDisaAddUser(name, &row);
    // CFG_INVALID_VALUE reports the name as invalid and code 60 reports the user as existing; any
    // other failure is reported against the token.
    if (added == CFG_INVALID_VALUE) return ReportMessage(kMsgInvalidName, name);
    if (added == 60) return ReportMessage(kMsgExists);
    if (added != CFG_SUCCESS) return ReportStoreResult(added, token);
    // Parameters after the name are optional. With deferred null, a CGI:# here is applied without
    // the question.
    if (cursor < tokenCount) {
        if (const CliResult r = DisaSetUserParams(row, nullptr, nullptr)) {
            // The new user goes again, with the table's modified state.
            const CfgError deleted = CtiDisaDeleteUser(name);
            TabRestoreModified(kDisaUserTable, modified, refreshed);
            // If deleting the new user fails, that failure is reported in place of the parameter
            // error.
            if (deleted != CFG_SUCCESS) return ReportStoreResult(deleted, token);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdClearDisaUser(const CliNode*) {
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    char name[kUserArgSize] = {};
    if (const CliResult r = ParseStringArg("USER:", name, sizeof name, kHelpClear, false, true)) return r;
    if (!TabExists(kDisaUserTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    // An empty table is reported before the delete; an unknown name is reported through the
    // delete's own code.
    if (TabRowCount(kDisaUserTable) == 0) return ReportMessage(kMsgTableEmpty);
    const CfgError deleted = CtiDisaDeleteUser(name);
    if (deleted != CFG_SUCCESS) return ReportStoreResult(deleted, token);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdSetDisaUser(const CliNode*) {
    cDisaCommand& c = disaCmd;
    // A nonzero subPos marks the re-entry after the N/Y question; disaCmd still holds the row and
    // flag from the first pass.
    if (state.subPos != 0) {
        int answer = kPending;
        const CliResult pass = DisaAnswer(&CCliSession::CmdSetDisaUser, &answer);
        // Until an answer is read, DisaAnswer's result is passed back and the question stays open.
        if (answer == kPending) return pass;
        // Y clears every calling number now. N leaves them, and reports success only when other
        // parameters were applied in the first pass.
        if (answer == kYes) {
            const CfgError r = CtiDisaUserClearCgis(c.row);
            if (r != CFG_SUCCESS) return ReportStoreResult(r, "CGI:#");
            out.AppendText("\r\n\r\nCOMMAND EXECUTED\r\n");
        } else if (c.changed) {
            out.AppendText("\r\n\r\nCGI NOT SET TO '#'\r\n\r\nCOMMAND EXECUTED\r\n");
        } else {
            out.AppendText("\r\n\r\nCOMMAND NOT EXECUTED\r\n");
        }
        return FinishOutput(out);
    }
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    // disaCmd is reset on each new command, so no row or flag carries over from an earlier one.
    c = {};
    char name[kUserArgSize] = {};
    if (const CliResult r = ParseStringArg("USER:", name, sizeof name, kHelpSet, true, true)) return r;
    if (!TabExists(kDisaUserTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (TabRowCount(kDisaUserTable) == 0) return ReportMessage(kMsgTableEmpty);
    // At least one parameter must follow the user name.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const CfgError found = CtiDisaFindUser(name, &c.row);
    if (found == 59) return ReportMessage(kMsgNotPresent);
    if (found != CFG_SUCCESS) return ReportStoreResult(found, token);
    bool deferred = false;
    c.changed = true;  // other parameters given
    out.Clear();
    // out is cleared first, so the final result text follows only what the parameter steps
    // appended.
    if (const CliResult r = DisaSetUserParams(c.row, &deferred, &c.changed)) return r;
    if (out.GetLength() == 0) out.AppendNewline();
    if (!deferred) {
        out.AppendText("\r\nCOMMAND EXECUTED\r\n");
        return FinishOutput(out);
    }
    // The question comes only after the other parameters are stored; the clearing itself waits for
    // the re-entry.
    return DisaAsk(&CCliSession::CmdSetDisaUser,
                   "\r\nSETTING 'CGI:#', ALL CALLING NUMBERS ASSIGNED TO THE USER WILL BE\r\n"
                   "DELETED. PROCEED ANYWAY (N/Y)?");
}

// ---- D DISA USER and D DISA PIN

CliResult CCliSession::DisaUserListHeader() {
    CliAppendTableStatusLine(kDisaUserTable, out, 2);
    const uint32_t count = TabRowCount(kDisaUserTable);
    out.AppendText("Total number of users:").AppendUInt(count).AppendNewline().AppendNewline();
    DisaAppendDashes(out);
    // With no rows the listing ends here; otherwise state 1 starts the first user block.
    if (count == 0) return FinishCentred(out, "*** NO DISA USER DEFINED ***");
    disaList.state = 1;
    return DisaUserListNext(nullptr);
}

CliResult CCliSession::CmdShowDisaUsers(const CliNode*) {
    if (!DisaTablesPresent({kDisaUserTable, kDisaCgiTable})) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (const CliResult r = ReportTrailingTokens(kHelpShowAll)) return r;
    disaList = {};
    // The whole row range below kDisaUserMax is scanned, and unused rows are skipped.
    disaList.last = kDisaUserMax;
    return DisaUserListHeader();
}

CliResult CCliSession::CmdShowDisaUser(const CliNode*) {
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    char name[kUserArgSize] = {};
    if (const CliResult r = ParseStringArg("USER:", name, sizeof name, kHelpShowOne, false, true)) return r;
    if (!DisaTablesPresent({kDisaUserTable, kDisaCgiTable})) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    disaList = {};
    disaList.last = kDisaUserMax;
    // A or ALL lists every user. Any other name narrows next..last to its single row; for example,
    // row 7 gives next 7 and last 8.
    if (!TxtEqualNoCase(name, "A") && !TxtEqualNoCase(name, "ALL")) {
        if (TabRowCount(kDisaUserTable) == 0) return ReportMessage(kMsgTableEmpty);
        uint32_t row = 0;
        const CfgError found = CtiDisaFindUser(name, &row);
        if (found == 59) return ReportMessage(kMsgNotPresent);
        if (found != CFG_SUCCESS) return ReportStoreResult(found, token);
        disaList.next = row;
        disaList.last = row + 1;
    }
    return DisaUserListHeader();
}

// One user block a unit, its calling numbers three on a line.
CliResult CCliSession::DisaUserListNext(const CliNode*) {
    cDisaListing& l = disaList;
    // The buffer is filled until half its capacity, checked only between steps, so one block may
    // run past the mark. MoreOutput then continues from disaList.
    const uint32_t page = outCapacity / 2;
    while (out.GetLength() < page) {
        if (l.state == 1) {
            cDisaUser u{};
            bool found = false;
            // State 1 scans forward for the next row that reads with used == 1; when none is left,
            // the listing ends.
            while (!found && l.next < l.last) {
                l.row = l.next++;
                found = CtiDisaUserGetRecord(l.row, &u, sizeof u) == CFG_SUCCESS && u.used == 1;
            }
            if (!found) return FinishOutput(out);
            char name[kDisaNameMax + 2] = {}, pin[sizeof u.pin + 1] = {}, text[48] = {};
            out.AppendText("USER:").AppendText(DisaFieldText(u.name, name)).AppendNewline();
            out.AppendSpaces(2).AppendTextWidth("PIN:", -9);
            AppendDisaPin(out, DisaFieldText(u.pin, pin), 17);
            out.AppendTextWidth("|MAX-CALLS:", -12).AppendTextWidth(DisaMaxCallsText(u.maxCalls, text, sizeof text), -6);
            out.AppendTextWidth("|PERMIT:", -9);
            out.AppendText(u.permit.IsAny() ? "SERVICE" : DisaNumberText(u.permit, text, sizeof text)).AppendNewline();
            char service[kDisaNameMax + 8] = {};
            CtiDisaServiceNameById(u.service, service, sizeof service);
            out.AppendSpaces(2).AppendTextWidth("SERVICE: ", -9).AppendTextWidth(service, -17);
            out.AppendTextWidth("|CB:", -12).AppendTextWidth(KwNoYesName(u.callBack), -6);
            out.AppendTextWidth("|DENY:", -9).AppendText(DisaNumberText(u.deny, text, sizeof text)).AppendNewline();
            out.AppendSpaces(2).AppendTextWidth("CGI:", -7);
            // The anonymous user shows "-" and a user without calling numbers shows "#". Such
            // blocks close at once and stay in state 1.
            if (TxtEqualNoCase(name, "anonymous") || u.callingCount == 0 ||
                CtiDisaFindFirstCgi(kDisaOwnerUser, u.id, &l.cgiRow) != CFG_SUCCESS) {
                out.AppendText(TxtEqualNoCase(name, "anonymous") ? "-" : "#").AppendNewline();
                DisaAppendDashes(out);
                continue;
            }
            // State 2 walks calling-number rows from the first one found, while cgiLeft counts
            // down from the user's callingCount.
            l.owner = u.id;
            l.cgiLeft = u.callingCount;
            l.column = 0;
            l.state = 2;
            continue;
        }
        cDisaCallingNumber c{};
        // The walk stops at the first row that fails to read, is unused or belongs to another
        // owner, so only consecutive rows of this owner are shown.
        if (l.cgiLeft > 0 && CtiDisaCgiGetRecord(l.cgiRow, &c, sizeof c) == CFG_SUCCESS && c.used == 1 &&
            c.ownerKind == kDisaOwnerUser && c.ownerId == l.owner) {
            char text[48] = {};
            // Continuation lines get kCgiIndent spaces, lining up under the first number, which
            // sits after 2 spaces and the 7-wide "CGI:" field (2 + 7 = 9).
            if (l.column == 0 && l.shown > 0) out.AppendSpaces(kCgiIndent);
            if (l.column > 0) out.AppendSpaces(2);
            out.AppendTextWidth(NumberText(c.number, text, sizeof text), -22);
            ++l.shown;
            // Three 22-wide numbers fill a line, so the fourth starts a new indented line.
            if (++l.column == 3) {
                out.AppendNewline();
                l.column = 0;
            }
            ++l.cgiRow;
            --l.cgiLeft;
            continue;
        }
        // A part-filled last line is closed before the dashes. Resetting shown keeps the next
        // user's first number from being indented.
        if (l.column > 0) out.AppendNewline();
        DisaAppendDashes(out);
        l.shown = 0;
        l.state = 1;
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::DisaUserListNext);
}

CliResult CCliSession::CmdShowDisaPins(const CliNode*) {
    if (!DisaTablesPresent({kDisaUserTable})) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT, "DISA");
    if (const CliResult r = ReportTrailingTokens(kHelpPin)) return r;
    if (TabRowCount(kDisaUserTable) == 0) return ReportMessage(kMsgTableEmpty);
    CliAppendTableStatusLine(kDisaUserTable, out, 2);
    DisaAppendDashes(out);
    out.AppendText("PIN:         USER:            CGI-NUMBER:").AppendNewline();
    DisaAppendDashes(out);
    // The PIN index count, not the user row count, decides whether any PIN is listed.
    if (CtiDisaPinIndexCount() == 0) return FinishCentred(out, "*** NO DISA PIN DEFINED ***");
    disaList = {};
    return DisaPinListNext(nullptr);
}

CliResult CCliSession::DisaPinListNext(const CliNode*) {
    cDisaListing& l = disaList;
    const uint32_t page = outCapacity / 2;
    while (out.GetLength() < page) {
        // l.next counts PIN index entries, not rows, so users appear in index order; rows no
        // longer in use are skipped.
        if (l.next >= CtiDisaPinIndexCount()) return FinishOutput(out);
        const cDisaUser u = UserAt(CtiDisaPinIndexEntries()[l.next++]);
        if (u.used != 1) continue;
        char name[kDisaNameMax + 2] = {}, pin[sizeof u.pin + 1] = {};
        // The widths 13 and 17 match the PIN: and USER: columns of the header.
        AppendDisaPin(out, DisaFieldText(u.pin, pin), 13);
        out.AppendTextWidth(DisaFieldText(u.name, name), -17);
        // The CGI-NUMBER column shows how many calling numbers the user has, or "#" for none, not
        // the numbers themselves.
        if (u.callingCount == 0)
            out.AppendText("#");
        else
            out.AppendUInt(u.callingCount);
        out.AppendNewline();
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::DisaPinListNext);
}
