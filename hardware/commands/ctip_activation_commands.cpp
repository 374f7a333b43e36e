// S ACT CTIP: and S INACT CTIP: over one port, every port, a list, a range
// or the ports of a card.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/cti_port_table.h"
#include "hardware/hw_service.h"

namespace {

// Switches CTI ports on or off from a single argument. ParseCtipRangeArg turns the value after the
// colon into a selection kept in session state: selectKind, the position range work6..work7, the
// list in values, and the card kind and number in work14 and work15. SetCtipActivity then walks
// that range port by port, counting switched ports in work5. Any refusal or failure leaves through
// ActResultPass with the port number as text, and ActFinish closes the command.
constexpr uint32_t kHelpActCtip = 91;
constexpr uint32_t kHelpInactCtip = 92;

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgPortsEmpty = 245;
constexpr CliMessageCode kMsgPortMissing = 247;

constexpr uint32_t kResultPortMissing = 247;
constexpr uint32_t kResultAlreadyActive = 272;
constexpr uint32_t kResultAlreadyInactive = 273;
constexpr uint32_t kResultCardInactive = 274;
constexpr uint32_t kResultFailed = 44;

constexpr uint16_t kPortCtiSys = 174;

// Selection modes stored in selectKind; only kModeList and kModeCard change how SetCtipActivity
// treats a position.
constexpr uint32_t kModeOne = 8;
constexpr uint32_t kModeAll = 9;
constexpr uint32_t kModeList = 10;
constexpr uint32_t kModeRange = 11;
constexpr uint32_t kModeCard = 6;

bool IsHelp(const char* token) { return std::strcmp(token, "?") == 0; }

bool InRange(uint32_t port) { return port >= 1 && port <= kCtiMaxPort; }

}  // namespace

// Value forms are tried in order: A or ALL (refused unless allowAll), one number, a number list, a
// range, and last a card name. A plain number such as 5 is thus one port, never a one-item list.
// The port service and a non-empty port table are checked first, so those messages win over a bad
// value. Returns 0 with the selection stored.
CliResult CCliSession::ParseCtipRangeArg(uint32_t helpCode, bool allowAll) {
    const char* token = Token(cursor - 1);
    const char* colon = std::strchr(token, ':');
    const char* value = colon ? colon + 1 : "";
    if (*value == '\0') {
        if (cursor < tokenCount && IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
        return ReportMessage(kMsgBadParameter, token);
    }
    if (!PortTypePresent(kPortCtiSys)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kCtiPortTable) == 0) return ReportMessage(kMsgPortsEmpty);
    uint16_t number = 0;
    uint32_t first = 0, last = 0;
    // ALL spans every position 1..kCtiMaxPort, and SetCtipActivity looks each one up in turn.
    if (TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL")) {
        if (!allowAll) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.selectKind = kModeAll;
        state.work6 = 1;
        state.work7 = kCtiMaxPort;
    } else if (ValParseU16(value, &number)) {
        if (!InRange(number)) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        uint32_t row = 0;
        // A single port must already exist; list and range ports are only range-checked here and
        // looked up during the walk.
        if (!CtiPortFind(number, &row)) return ReportMessage(kMsgPortMissing, value);
        state.selectKind = kModeOne;
        state.work6 = number;
        state.work7 = number;
    } else if (CliIsNumberList(value, true)) {
        uint32_t count = 0;
        const CliResult r = ParseNumberList(value, &count, token, true);
        if (r != 0) return r;
        for (uint32_t i = 0; i < count; ++i)
            if (!InRange(state.values[i])) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.selectKind = kModeList;
        state.work6 = 0;
        // List mode walks indices 0..count-1 into values, not port numbers.
        state.work7 = count - 1;
    } else if (CtiParsePortRange(value, &first, &last)) {
        // A range needs first < last: first 3 and last 5 pass, while equal bounds such as 5 and 5
        // are refused.
        if (!InRange(first) || !InRange(last) || first >= last) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        state.selectKind = kModeRange;
        state.work6 = first;
        state.work7 = last;
    } else {
        // moreAllowed is true because the trailing-token check follows; ParseCtipArg leaves the
        // card kind in work14 and its number, 0 for every card of the kind, in work15.
        const CliResult r = ParseCtipArg(helpCode, true);
        if (r != 0) return r;
        state.selectKind = kModeCard;
        state.work6 = 1;
        state.work7 = kCtiMaxPort;
    }
    if (cursor < tokenCount) {
        if (IsHelp(Token(cursor))) return ShowHelpAll(helpCode);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    return 0;
}

CliResult CCliSession::CmdSetActiveCtip(const CliNode*) { return SetCtipActivity(true); }

CliResult CCliSession::CmdSetInactiveCtip(const CliNode*) { return SetCtipActivity(false); }

CliResult CCliSession::SetCtipActivity(bool activate) {
    const Handler self = activate ? &CCliSession::CmdSetActiveCtip : &CCliSession::CmdSetInactiveCtip;
    if (state.subPos == 0) {
        // Activation refuses A/ALL, while deactivation accepts it.
        const CliResult parsed = activate ? ParseCtipRangeArg(kHelpActCtip, false) : ParseCtipRangeArg(kHelpInactCtip, true);
        if (parsed != 0) return parsed;
        state.subPos = 1;
        state.work5 = 0;
        out.AppendNewline();
    }
    // work6 is advanced before the port is handled, so whenever this returns through ActResultPass
    // the state already points at the next position.
    for (; state.work6 <= state.work7;) {
        const uint32_t position = state.work6++;
        const uint16_t port = state.selectKind == kModeList ? state.values[position] : static_cast<uint16_t>(position);
        char text[8];
        cTextStream number;
        number.Bind(text, sizeof text).AppendUInt(port).Finish();
        uint32_t row = 0;
        if (!CtiPortFind(port, &row)) {
            // Card mode sweeps the whole 1..kCtiMaxPort range, so absent ports and ports of other
            // cards are skipped silently; in the other modes an absent port is reported.
            if (state.selectKind == kModeCard) continue;
            return ActResultPass(kResultPortMissing, text, self);
        }
        int type = 0, device = 0;
        CtiPortGetDevice(row, &type, &device);
        if (state.selectKind == kModeCard &&
            (static_cast<uint32_t>(type) != state.work14 ||
             (state.work15 != 0 && static_cast<uint32_t>(device) != state.work15)))
            continue;
        CfgError r = CFG_SUCCESS;
        if (activate) {
            if (CtiPortIsActive(row)) return ActResultPass(kResultAlreadyActive, text, self);
            // A port is switched on only while its card reports active, which means exactly 1
            // here.
            if (HwIsActiveByTypeNumber(static_cast<uint32_t>(type), static_cast<uint32_t>(device)) != 1)
                return ActResultPass(kResultCardInactive, text, self);
            r = CtiPortActivate(row);
        } else {
            if (!CtiPortIsActive(row)) return ActResultPass(kResultAlreadyInactive, text, self);
            r = CtiPortDeactivate(row);
        }
        if (r != CFG_SUCCESS) return ActResultPass(kResultFailed, text, self);
        // work5, zeroed when parsing succeeds, counts the ports actually switched.
        ++state.work5;
    }
    return ActFinish();
}
