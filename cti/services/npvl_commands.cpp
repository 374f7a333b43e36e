// NPV link commands: A, C, M and S NPVL on the link table (4180), each link
// coupled with the CTI link of its number.
#include <cstring>

#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "cti/services/cti_app_params.h"
#include "cti/services/cti_service.h"

namespace {

// Runs the delete, move, add and set commands for NPV links. Each command first steps the cursor
// back onto the ID: token and checks that the NPV port type and the link table exist. It then
// checks link numbers against 1..1000, calls the CtiNpvl store functions and turns their error
// codes into messages. Add and set both feed the remaining parameter tokens to ApplyNpvlParams; if
// that fails, add deletes the new link and restores the table's modified flags. kLinkInUse from
// the store produces the NpvlLinkOccupied text.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParameterArgExpected = 77;
constexpr CliMessageCode kMsgNotExecuted = 41;
constexpr CliMessageCode kMsgClusterMissing = 252;
constexpr CliMessageCode kMsgTableFull = 572;
constexpr CliMessageCode kMsgTableEmpty = 573;
constexpr CliMessageCode kMsgNotPresent = 574;
constexpr CliMessageCode kMsgExists = 575;
// Store errors that get their own messages; every other error code goes to ReportStoreResult.
constexpr CfgError kClusterNotPresent = 64;
constexpr CfgError kLinkInUse = 350;
// Highest link number, matching the [1..1000] in the help texts.
constexpr uint32_t kLinkMax = 1000;
constexpr uint32_t kListingWidth = 10;

// The value of an "ID:" token as a link number; false when it is none.
bool LinkNumber(const char* token, uint32_t* n) {
    if (!CliTokenHasKeyword(token, "ID:")) return false;
    uint16_t value = 0;
    if (!ValParseU16(token + 3, &value) || value < 1 || value > kLinkMax) return false;
    *n = value;
    return true;
}

}  // namespace

// "NPVL ID:n needs CTIL ID:n but it is already occupied".
CliResult CCliSession::NpvlLinkOccupied(uint32_t n) {
    // Clears any pending output so that this message replaces it.
    out.Clear();
    out.AppendText("\r\n\r\nNPVL ID:").AppendUInt(n).AppendText(" needs CTIL ID:").AppendUInt(n);
    out.AppendText(" but it is already occupied\r\nCOMMAND NOT EXECUTED\r\n");
    return FinishOutput(out);
}

CliResult CCliSession::DeleteNpvLink(const CliNode*) {
    // Stepping back one token puts the cursor on the ID: token. at keeps that position so that
    // messages can quote the token even if parsing moves the cursor.
    if (cursor > 0) --cursor;
    const uint32_t at = cursor;
    if (const CliResult r = ParseIdArg("ID:", nullptr, nullptr, false, nullptr)) return r;
    const char* token = Token(at);
    if (!PortTypePresent(kCtiNpvPortType) || !TabExists(kCtiTabNpvLinks))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The link number is taken from state.index as ParseIdArg leaves it.
    const uint32_t n = state.index;
    if (n < 1 || n > kLinkMax) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (TabRowCount(kCtiTabNpvLinks) == 0) return ReportMessage(kMsgTableEmpty);
    // token + 3 quotes only the number, without "ID:".
    if (!TabRowExists(kCtiTabNpvLinks, n)) return ReportMessage(kMsgNotPresent, token + 3);
    const CfgError r = CtiNpvlDelete(n);
    if (r == CFG_SUCCESS) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    if (r == kClusterNotPresent) return ReportMessage(kMsgClusterMissing);
    return ReportStoreResult(r, token);
}

CliResult CCliSession::MoveNpvLinkHelp() {
    out.Clear();
    out.AppendNewline().AppendNewline();
    out.AppendText("M NPVL[E] ID:xxxx ID:yyyy                    Move the specified NPV Link(s)").AppendNewline();
    out.AppendText("                                             from ID:xxxx to ID:yyyy").AppendNewline();
    out.AppendTextWidth("ID:xxxx", -11)
        .AppendText("Source NPV link identifier [1..1000]                     <Mandatory>")
        .AppendNewline();
    out.AppendTextWidth("ID:yyyy", -11)
        .AppendText("Destination NPV link identifier [1..1000]                <Mandatory>")
        .AppendNewline()
        .AppendNewline();
    out.AppendSpaces(11).AppendText("It must be free, i.e. not used by any NPV link or CTI link.").AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::MoveNpvLink(const CliNode*) {
    if (cursor > 0) --cursor;
    // An ID: token followed by "?" anywhere shows the help, and this is checked before any
    // validation.
    for (uint32_t i = cursor; i + 1 < tokenCount; ++i)
        if (CliTokenHasKeyword(Token(i), "ID:") && std::strcmp(Token(i + 1), "?") == 0) return MoveNpvLinkHelp();
    const char* first = Token(cursor);
    uint32_t from = 0, to = 0;
    if (!LinkNumber(first, &from)) return ReportMessage(CLI_MSG_INVALID_VALUE, first);
    // A missing second ID: is reported as an expected argument, not as a bad value.
    if (cursor + 1 >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "ID:");
    const char* second = Token(cursor + 1);
    if (!CliTokenHasKeyword(second, "ID:")) return ReportMessage(kMsgBadParameter, second);
    // Moving a link onto itself is rejected as an invalid value.
    if (!LinkNumber(second, &to) || to == from) return ReportMessage(CLI_MSG_INVALID_VALUE, second);
    if (!PortTypePresent(kCtiNpvPortType) || !TabExists(kCtiTabNpvLinks))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kCtiTabNpvLinks) == 0) return ReportMessage(kMsgTableEmpty);
    if (!TabRowExists(kCtiTabNpvLinks, from)) return ReportMessage(kMsgNotPresent, first + 3);
    // The destination must not be an existing NPV link; a CTI link that is in use there comes back
    // from the store as kLinkInUse.
    if (TabRowExists(kCtiTabNpvLinks, to)) return ReportMessage(kMsgExists, second + 3);
    // Extra tokens are reported only after all the table checks have passed.
    if (cursor + 2 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 2));
    const CfgError r = CtiNpvlMove(from, to);
    if (r == CFG_SUCCESS) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    if (r == kClusterNotPresent) return ReportMessage(kMsgClusterMissing);
    if (r == kLinkInUse) return NpvlLinkOccupied(to);
    return ReportStoreResult(r, second);
}

CliResult CCliSession::AddNpvLink(const CliNode*) {
    if (cursor > 0) --cursor;
    const uint32_t at = cursor;
    if (const CliResult r = ParseIdArg("ID:", CliNpvlParamTable, "NPV link", true, nullptr)) return r;
    const char* token = Token(at);
    if (!PortTypePresent(kCtiNpvPortType) || !TabExists(kCtiTabNpvLinks))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t n = state.index;
    if (n < 1 || n > kLinkMax) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    if (TabIsFull(kCtiTabNpvLinks)) return ReportMessage(kMsgTableFull);
    if (TabRowExists(kCtiTabNpvLinks, n)) return ReportMessage(kMsgExists);
    uint8_t modified = 0, refreshed = 0;
    // Saves the table's modified and refreshed flags so they can be put back if the add has to be
    // undone.
    TabSaveModified(kCtiTabNpvLinks, &modified, &refreshed);
    const CfgError added = CtiNpvlAdd(n);
    if (added == kLinkInUse) return NpvlLinkOccupied(n);
    if (added != CFG_SUCCESS) return ReportStoreResult(added, token);
    if (const CliResult r = ApplyNpvlParams(n)) {
        // All or nothing: the new link goes again.
        if (const CfgError d = CtiNpvlDelete(n)) return ReportStoreResult(d, token);
        TabRestoreModified(kCtiTabNpvLinks, modified, refreshed);
        return r;
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetNpvLinksHelp(uint32_t helpPos) {
    out.Clear();
    out.AppendNewline().AppendNewline();
    out.AppendText("S [P] NPVL[E] ID:val par:val [par:val]     Set parameters of the specified NPV").AppendNewline();
    out.AppendText("                                           Link(s)").AppendNewline().AppendNewline();
    out.AppendText("ID:        NPV link identifier.                                     <Mandatory>").AppendNewline();
    out.AppendText("           One value in the range [1..1000] or a range of values 'xxx-yyy'").AppendNewline();
    out.AppendText("           or a list of values 'xxx,yyy,...' separated by ',' (comma) or").AppendNewline();
    out.AppendText("           A or ALL.").AppendNewline().AppendNewline();
    out.AppendText("NPV link").AppendChar(' ').AppendText("parameters:").AppendNewline().AppendNewline();
    return ListParamTable(CliNpvlParamTable, helpPos, kListingWidth);
}

CliResult CCliSession::SetNpvLinks(const CliNode*) {
    if (cursor > 0) --cursor;
    if (!PortTypePresent(kCtiNpvPortType) || !TabExists(kCtiTabNpvLinks))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* token = Token(cursor);
    if (!CliTokenHasKeyword(token, "ID:")) return ReportMessage(kMsgBadParameter, token);
    // Fills state with the selection that the loop below walks from state.first to state.last.
    if (const CliResult r = ParseRangeValue(token, token + 3, 1, kLinkMax)) return r;
    // For kind 14 a missing row is rejected at once; for other kinds the loop skips missing rows
    // silently.
    if (state.selectKind == 14 && !TabRowExists(kCtiTabNpvLinks, state.first))
        return ReportMessage(kMsgNotPresent, token + 3);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return SetNpvLinksHelp(helpPos);
    if (TabRowCount(kCtiTabNpvLinks) == 0) return ReportMessage(kMsgTableEmpty);
    const uint32_t start = cursor + 1;
    // At least one parameter token must follow the ID: token.
    if (start >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t changed = 0;
    // For kind 16, i indexes state.values; otherwise i is the link number itself. The cursor is
    // reset for each link so that every link gets the same parameter tokens. The first failure
    // stops the loop, and links already changed keep their changes.
    for (uint32_t i = state.first; i <= state.last; ++i) {
        const uint32_t n = state.selectKind == 16 ? state.values[i] : i;
        if (!TabRowExists(kCtiTabNpvLinks, n)) continue;
        cursor = start;
        if (const CliResult r = ApplyNpvlParams(n)) return r;
        ++changed;
    }
    // If no selected link existed, for example a range 5-9 with none present, the result is "not
    // executed".
    return ReportMessage(changed == 0 ? kMsgNotExecuted : CLI_MSG_COMMAND_EXECUTED);
}
