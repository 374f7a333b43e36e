// Preferences of the CTI ports without a user: D PREF CTIP, D PREF CTIP:,
// S PREF CTIP: and F CF CTIP:.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_port_service.h"
#include "cti/ports/ctip_commands.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/services/cf_commands.h"
#include "cti/services/cf_service.h"
#include "hardware/devices/hw_kinds.h"
#include "users/user_service.h"

namespace {

// kPrefTable is read with the row that CtiPortFind gives for a port, so its rows follow the port
// table. kPortTable's row count gates the listings.
constexpr uint16_t kPrefTable = 4153;
constexpr uint32_t kPortTable = 4152;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgPortMissing = 244;
// Help codes of D PREF CTIP, D PREF CTIP:, S PREF CTIP: and F CF CTIP:. kHelpFind also selects the
// wording of the assigned-to-user message.
constexpr uint32_t kHelpSummary = 352, kHelpShow = 353, kHelpSet = 354, kHelpFind = 355;
// Highest port number accepted by CtipPrefPortWord and scanned by the listings.
constexpr uint16_t kLastPort = 600;
// Action values under which CF fields become read only, both in PrefLines and in
// CtipPrefApplyParams.
constexpr uint8_t kCfAlways = 3, kCfFork = 4;
constexpr char kNoPorts[] = "*** NO CTI PORTs DEFINED ***";
constexpr char kNoPrefs[] = "*** NO CTI PORTs PREFERENCES DEFINED ***";
// Labels are left-aligned in 20 columns. Read-only values are padded to 48 columns so
// kReadOnlyMark lines up across lines.
constexpr uint32_t kLabelWidth = 20;
constexpr int32_t kMarkedWidth = -48;
constexpr char kReadOnlyMark[] = "<Read Only>";

// Parameter ids within kPrefTable. The CALLTRY ids have no case of their own in
// CtipPrefApplyParams and reach the SYS-or-number default.
enum : uint16_t {
    kFieldAction = 3,
    kFieldCdo = 4,
    kFieldCgo = 5,
    kFieldClip = 6,
    kFieldCalltryTout = 7,
    kFieldCalltryNrty = 8,
    kFieldCfRule = 9,
    kFieldCfTout = 10,
    kFieldCfDly = 11,
    kFieldVmRule = 13,
    kFieldVmTout = 14,
    kFieldVm = 15,
    kFieldPcOffer = 20,
    kFieldPcAccept = 21,
    kFieldForkType = 22,
    kFieldCallWaiting = 23,
    // LAST-CHANGE has id 0 and is always refused as read only.
    kFieldLastChange = 0,
};

}  // namespace

// Entries are matched in order by keyword prefix in CtipPrefApplyParams, and the all-null entry
// ends the scan.
extern const CliParamDesc CliCtipPrefParamTable[] = {
    {"LAST-CHANGE:", "Last time at witch the entry has been updated          <Read Only>", kPrefTable,
     kFieldLastChange, 0},
    {"CLIP:", "Caller Identification Presentation [RESTRICTED, ALLOWED, TRANSP]", kPrefTable, kFieldClip, 0},
    {"ACTION:", "Action [NONE, DND, CF, CF-ALWAYS, CF-FORK]", kPrefTable, kFieldAction, 0},
    {"CF-RULE:", "Rule for call forwarding [ALWAYS, BUSY, NOANS, OTHERS, FORK].", kPrefTable, kFieldCfRule, 0},
    {"CF-TOUT:", "Time-out for the 'NOANS' rule [5..180 s]", kPrefTable, kFieldCfTout, 0},
    {"CF-DLY:", "Delay for the 'FORK' rule [0..180 s]", kPrefTable, kFieldCfDly, 0},
    {"CF-FORK-TYPE:", "Type of the 'FORK' rule [STD, TWIN]", kPrefTable, kFieldForkType, 0},
    {"CF-CDO:", "Output called number for call forwarding.", kPrefTable, kFieldCdo, 0},
    {"CF-CGO:", "Output calling number for call forwarding [*, CTIP-NUM]", kPrefTable, kFieldCgo, 0},
    {"PC-OFFER:",
     "Precedence Call Priority Level used when generating a Precedence"
     "\r\n           Call [0..4]. Value '0' is the higest one.",
     kPrefTable, kFieldPcOffer, 0},
    {"PC-ACCEPT:",
     "Precedence Call Priority Level to be checked for Precedence Call"
     "\r\n           acceptance [0..4]. Value '0' is the higest one.",
     kPrefTable, kFieldPcAccept, 0},
    {"VM:", "Voice Mail activation/deactivation [NO, YES]", kPrefTable, kFieldVm, 0},
    {"VM-RULE:", "Rule for Voice Mail [ALWAYS, BUSY, NOANS, OTHERS].", kPrefTable, kFieldVmRule, 0},
    {"VM-TOUT:", "Time-out for the 'NOANS' rule for Voice Mail [5..180 s]", kPrefTable, kFieldVmTout, 0},
    {"CALL-WAITING:", "Enable/disable Call Waiting [NO, YES]", kPrefTable, kFieldCallWaiting, 0},
    {"CALLTRY-TOUT:", "CallTry, timeout [SYS, 30..600 s]", kPrefTable, kFieldCalltryTout, 0},
    {"CALLTRY-NRTY:", "CallTry, number of retry [SYS, 1..30]", kPrefTable, kFieldCalltryNrty, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

CfgError SetBytes(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    // Copies length bytes into a zeroed 32-byte buffer before storing, so length must not exceed
    // 32. TabSetParam receives the length by address.
    uint8_t value[32] = {};
    std::memcpy(value, data, length);
    return TabSetParam(kPrefTable, row, id, value, &length);
}

// Adapter with the parser signature that CliSetFieldByteByParser takes.
int ParseCtipCgo(const char* text, uint8_t* code) { return UserCtipCfCgoParse(text, code); }

// "SYS" (0) or a decimal 0..65535, two bytes.
CfgError SetSysU16(uint32_t row, uint16_t id, const char* text) {
    uint16_t value = 0;
    // Example: "SYS" stores 0, "120" stores 120, and "abc" gives CFG_OUT_OF_RANGE.
    if (!TxtEqualNoCase(text, "SYS") && !ValParseU16(text, &value)) return CFG_OUT_OF_RANGE;
    return SetBytes(row, id, &value, sizeof value);
}

// The card of a port: the device's short type name, "-" and its number.
void CardText(uint32_t row, char (&text)[32]) {
    int type = 0, number = 0;
    // The text is cleared first, so a port whose device lookup fails shows an empty card.
    // Attaching one byte short keeps the last byte as the terminator.
    std::memset(text, 0, sizeof text);
    if (CtiPortGetDevice(row, &type, &number) != CFG_SUCCESS) return;
    cTextStream s;
    s.Attach(text, sizeof text - 1);
    s.AppendText(HwTypeName(static_cast<uint32_t>(type))).AppendChar('-').AppendUInt(static_cast<uint32_t>(number));
}

void Label(cTextStream& out, const char* label) { out.AppendTextWidth(label, -static_cast<int32_t>(kLabelWidth)); }

void Marked(cTextStream& out, const char* label, const char* value, bool readOnly) {
    Label(out, label);
    if (readOnly)
        out.AppendTextWidth(value, kMarkedWidth).AppendText(kReadOnlyMark);
    else
        out.AppendText(value);
    out.AppendNewline();
}

void Plain(cTextStream& out, const char* label, const char* value) { Marked(out, label, value, false); }

void Dashes(cTextStream& out, uint32_t count) { out.AppendRepeat('-', count).AppendNewline(); }

const char* Number(uint32_t value, char (&text)[16]) {
    // Writes into the caller's buffer and returns it, so each result must be used before the same
    // buffer is passed again, as PrefLines does with n.
    std::memset(text, 0, sizeof text);
    cTextStream s;
    s.Attach(text, sizeof text - 1);
    s.AppendUInt(value);
    return text;
}

// A value of 0 prints SYS.
const char* SysOr(uint32_t value, char (&text)[16]) { return value == 0 ? "SYS" : Number(value, text); }

void ChangeTime(cTextStream& out, uint16_t port) {
    uint32_t secs = 0;
    // The lookup result is not checked. secs starts at 0 and is converted as seconds counted from
    // 1980.
    CtipPrefGetStampByPort(port, &secs);
    cDateTime when{};
    CalFromSecs1980(secs, &when);
    char text[32] = {};
    cTextStream s;
    s.Attach(text, sizeof text - 1);
    TxtAppendDateTime(s, when.day, when.month, when.year, " ", when.hour, when.minute, when.second);
    Marked(out, "LAST-CHANGE:", text, true);
}

void PrefLines(cTextStream& out, uint16_t port, uint32_t row, const cCtipPrefRecord& p) {
    // Writes the block of one port for D PREF CTIP:. Its read-only marks match the fields that
    // CtipPrefApplyParams refuses.
    char text[64] = {};
    char n[16] = {};
    Plain(out, "CTIP:", Number(port, n));
    char card[32] = {};
    CardText(row, card);
    Marked(out, "card:", card, true);
    ChangeTime(out, port);
    Plain(out, "CLIP:", UserClipName(p.clip));
    Dashes(out, 18);
    Plain(out, "ACTION:", UserCtipActionName(p.action));
    // Under kCfAlways or kCfFork, the stored fixedRule is shown as CF-RULE and CF-TOUT is read
    // only. CF-DLY and CF-FORK-TYPE are read only only under kCfAlways.
    if (p.action == kCfAlways || p.action == kCfFork) {
        const bool always = p.action == kCfAlways;
        Marked(out, "CF-RULE:", UserCfCondFormat(p.fixedRule, text, sizeof text), true);
        Marked(out, "CF-TOUT:", Number(p.cfTout, n), true);
        Label(out, "CF-DLY:");
        out.AppendTextWidth(Number(p.cfDly, n), kMarkedWidth).AppendText(always ? kReadOnlyMark : "").AppendNewline();
        Label(out, "CF-FORK-TYPE:");
        out.AppendTextWidth(CtiForkTypeKeyword(p.cfForkType), kMarkedWidth)
            .AppendText(always ? kReadOnlyMark : "")
            .AppendNewline();
    } else {
        Plain(out, "CF-RULE:", UserCfCondFormat(p.cfRule, text, sizeof text));
        Plain(out, "CF-TOUT:", Number(p.cfTout, n));
        Plain(out, "CF-DLY:", Number(p.cfDly, n));
        Plain(out, "CF-FORK-TYPE:", CtiForkTypeKeyword(p.cfForkType));
    }
    char number[64] = {};
    Plain(out, "CF-CDO:", p.cfCdo.ToText(number));
    Plain(out, "CF-CGO:", UserCtipCfCgoName(p.cfCgo));
    Plain(out, "PC-OFFER:", Number(p.pcOffer, n));
    Plain(out, "PC-ACCEPT:", Number(p.pcAccept, n));
    Dashes(out, 18);
    Plain(out, "VM:", KwNoYesName(p.vm));
    Plain(out, "VM-RULE:", UserCfCondFormat(p.vmRule, text, sizeof text));
    Plain(out, "VM-TOUT:", Number(p.vmTout, n));
    Dashes(out, 18);
    Plain(out, "CALL-WAITING:", KwNoYesName(p.callWaiting));
    Dashes(out, 18);
    Plain(out, "CALLTRY-TOUT:", SysOr(p.calltryTout, n));
    Plain(out, "CALLTRY-NRTY:", SysOr(p.calltryNrty, n));
    Dashes(out, 79);
}

// The port's preferences when it exists, is readable and has no user.
bool ReadPortPrefs(uint16_t port, uint32_t* row, cCtipPrefRecord* pref) {
    // The preference row is read at the port table's row index.
    if (!CtiPortFind(port, row)) return false;
    if (TabGetRecord(kPrefTable, *row, pref, sizeof *pref) != CFG_SUCCESS) return false;
    char user[33] = {};
    // True only when the user lookup does not return 0, that is, when no user owns the port. Ports
    // with a user are skipped by both listings.
    return UserNameByCtiPort(port, user, sizeof user) != 0;
}

}  // namespace

CfgError CliCtipPrefSetCdo(uint32_t row, const char* text) {
    // Empty or missing text stores a hash number, and text over 22 characters is refused before
    // parsing. A nonzero ParseAlt result is returned as the error.
    cPartyNumber number{};
    if (!text || text[0] == '\0') {
        number.InitHash();
    } else {
        if (std::strlen(text) > 22) return CFG_INVALID_VALUE;
        number.InitAny();
        if (const int r = number.ParseAlt(text, false, 20, nullptr); r != 0) return static_cast<CfgError>(r);
    }
    return SetBytes(row, kFieldCdo, &number, sizeof number);
}

// Reads and checks the CTIP:<n> word of the command. On success *port holds 1..kLastPort, or 0 for
// A or ALL in the display form.
CliResult CCliSession::CtipPrefPortWord(uint32_t helpCode, bool display, uint16_t* port) {
    // Steps back to the previous token, the CTIP: word, then moves past it again.
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    const char* value = CtiTokenValue(token, "CTIP:");
    if (!value) value = "";
    ++cursor;
    // "CTIP:" with no value shows help when followed by "?", and otherwise an error naming the
    // token.
    if (value[0] == '\0') {
        if (cursor < tokenCount && std::strcmp(Token(cursor), "?") == 0) return ShowHelp(helpCode, cursor);
        return ReportMessage(display ? kMsgBadValue : kMsgBadParameter, token);
    }
    if (!TabExists(kPrefTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (display) {
        // The display form takes nothing after the port word.
        if (const CliResult r = ReportTrailingTokens(kHelpShow)) return r;
        if (TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL")) {
            *port = 0;
            return 0;
        }
    }
    uint16_t number = 0;
    if (!ValParseU16(value, &number)) return ReportMessage(kMsgBadValue, token);
    // Example: "CTIP:0" and "CTIP:601" parse as numbers but are out of range.
    if (number < 1 || number > kLastPort) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
    char user[33] = {};
    // A port owned by a user gets a message pointing to the user command instead of an error, and
    // the output ends there.
    if (UserNameByCtiPort(number, user, sizeof user) == 0) {
        out.AppendNewline().AppendNewline().AppendText("CTIP:").AppendUInt(number).AppendText(" is assigned to USER:");
        out.AppendText(user).AppendText(helpCode == kHelpFind ? ", please use F CF USER:<name> command."
                                                              : ", please check user preferences.");
        out.AppendNewline();
        return FinishOutput(out);
    }
    uint32_t row = 0;
    // Existence is checked after the user, so an assigned port gets the pointer message first.
    if (!CtiPortFind(number, &row)) return ReportMessage(kMsgPortMissing);
    *port = number;
    return 0;
}

CliResult CCliSession::CmdShowCtipPrefSummary(const CliNode*) {
    // Summary listing: one line per port without a user, giving port, card, action and voice mail.
    if (const CliResult r = ReportTrailingTokens(kHelpSummary)) return r;
    if (!TabExists(kPrefTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    CliAppendTableStatusLine(kPrefTable, out, 2);
    out.AppendText(" CTIP: |    card:    |  ACTION:  | VOICE-MAIL:").AppendNewline();
    out.AppendText("-------+-------------+-----------+-------------").AppendNewline();
    if (TabRowCount(kPortTable) == 0) return FinishCentred(out, kNoPorts);
    // Scans ports 1..kLastPort from the start, with nothing shown yet.
    ctipPrefList = cCtipPrefListing{1, kLastPort, 0};
    return CtipPrefSummaryNext(nullptr);
}

CliResult CCliSession::CtipPrefSummaryNext(const CliNode*) {
    // Each call prints at most one port and reschedules itself. Ports that fail ReadPortPrefs are
    // skipped within the same call.
    while (ctipPrefList.nextPort <= ctipPrefList.lastPort) {
        const uint16_t port = ctipPrefList.nextPort++;
        uint32_t row = 0;
        cCtipPrefRecord p{};
        if (!ReadPortPrefs(port, &row, &p)) continue;
        char card[32] = {};
        CardText(row, card);
        out.AppendChar(' ').AppendUIntWidth(port, -6).AppendChar('|').AppendChar(' ');
        out.AppendTextWidth(card, -12).AppendChar('|').AppendChar(' ');
        out.AppendTextWidth(UserCtipActionName(p.action), -10).AppendChar('|').AppendChar(' ');
        out.AppendText(KwNoYesName(p.vm)).AppendNewline();
        ++ctipPrefList.shown;
        SetOutputLength();
        return MoreOutput(&CCliSession::CtipPrefSummaryNext);
    }
    if (ctipPrefList.shown == 0) return FinishCentred(out, kNoPrefs);
    return FinishOutput(out);
}

CliResult CCliSession::CmdShowCtipPref(const CliNode*) {
    uint16_t port = 0;
    if (const CliResult r = CtipPrefPortWord(kHelpShow, true, &port)) return r;
    CliAppendTableStatusLine(kPrefTable, out, 2);
    CliAppendParamValueHeader(out, 18);
    if (TabRowCount(kPortTable) == 0) return FinishCentred(out, kNoPorts);
    // Port 0 from CtipPrefPortWord means all ports; a named port becomes a range of one.
    ctipPrefList = port == 0 ? cCtipPrefListing{1, kLastPort, 0} : cCtipPrefListing{port, port, 0};
    return CtipPrefListNext(nullptr);
}

CliResult CCliSession::CtipPrefListNext(const CliNode*) {
    while (ctipPrefList.nextPort <= ctipPrefList.lastPort) {
        const uint16_t port = ctipPrefList.nextPort++;
        uint32_t row = 0;
        cCtipPrefRecord p{};
        if (!ReadPortPrefs(port, &row, &p)) continue;
        PrefLines(out, port, row, p);
        ++ctipPrefList.shown;
        SetOutputLength();
        return MoreOutput(&CCliSession::CtipPrefListNext);
    }
    if (ctipPrefList.shown == 0) return FinishCentred(out, kNoPrefs);
    return FinishOutput(out);
}

CliResult CCliSession::CtipPrefApplyParams(uint32_t row) {
    // Applies each remaining token as a parameter and stops at the first unknown or failing one;
    // values set before that stay stored.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* desc = nullptr;
        const char* v = nullptr;
        for (const CliParamDesc* d = CliCtipPrefParamTable; d->keyword; ++d)
            if ((v = CtiTokenValue(word, d->keyword))) {
                desc = d;
                break;
            }
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, word);
        // The row is reread for every token, so an ACTION: set earlier in the same command governs
        // the CF checks of later tokens. With no row the action counts as 0.
        const cCtipPrefRecord* p = reinterpret_cast<const cCtipPrefRecord*>(TabGetRow(kPrefTable, row));
        const uint8_t action = p ? p->action : 0;
        const uint16_t r16 = static_cast<uint16_t>(row);
        const uint16_t id = desc->paramId;
        CfgError r = CFG_SUCCESS;
        switch (id) {
        case kFieldLastChange: r = kReadOnly; break;
        case kFieldClip: r = CliSetFieldByteByParser(kPrefTable, r16, id, v, UserClipParse); break;
        case kFieldAction: r = CliSetFieldByteByParser(kPrefTable, r16, id, v, UserCtipActionParse); break;
        case kFieldCfRule: {
            // Example: with action kCfAlways, CF-RULE, CF-TOUT, CF-DLY and CF-FORK-TYPE are all
            // refused. Under kCfFork only CF-RULE and CF-TOUT are refused.
            if (action == kCfAlways || action == kCfFork) {
                r = kReadOnly;
                break;
            }
            uint8_t mask = 0;
            r = static_cast<CfgError>(UserCfCondParse(v, &mask));
            if (r == CFG_SUCCESS) r = SetBytes(row, id, &mask, sizeof mask);
            break;
        }
        case kFieldCfTout:
            r = action == kCfAlways || action == kCfFork ? kReadOnly : CliSetFieldU8(kPrefTable, r16, id, v);
            break;
        case kFieldCfDly: r = action == kCfAlways ? kReadOnly : CliSetFieldU8(kPrefTable, r16, id, v); break;
        case kFieldForkType:
            r = action == kCfAlways ? kReadOnly : CliSetFieldByteByParser(kPrefTable, r16, id, v, CtiParseForkType);
            break;
        case kFieldCdo: r = CliCtipPrefSetCdo(row, v); break;
        case kFieldCgo: r = CliSetFieldByteByParser(kPrefTable, r16, id, v, ParseCtipCgo); break;
        case kFieldPcOffer:
        case kFieldPcAccept:
            // The PC levels need change permission; without it the whole command stops here.
            if (!IsAllowed(CLI_CHANGE)) return ReportNotAllowed(true);
            r = CliSetFieldU8(kPrefTable, r16, id, v);
            break;
        case kFieldVm:
        case kFieldCallWaiting: r = CliSetFieldNoYes(kPrefTable, r16, id, v); break;
        case kFieldVmRule: {
            uint8_t mask = 0;
            r = static_cast<CfgError>(UserCfCondParse(v, &mask));
            if (r == CFG_SUCCESS) r = SetBytes(row, id, &mask, sizeof mask);
            break;
        }
        case kFieldVmTout: r = CliSetFieldU8(kPrefTable, r16, id, v); break;
        // CALLTRY-TOUT and CALLTRY-NRTY take SYS or a 16-bit number.
        default: r = SetSysU16(row, id, v); break;
        }
        // The failure is reported with the row and the offending word.
        if (r != CFG_SUCCESS) return ReportCtipSetResult(row, r, word);
    }
    return 0;
}

CliResult CCliSession::CmdSetCtipPref(const CliNode*) {
    uint16_t port = 0;
    if (const CliResult r = CtipPrefPortWord(kHelpSet, false, &port)) return r;
    // At least one parameter must follow the port word, and a "?" anywhere shows the set help.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(kHelpSet, helpPos);
    uint32_t row = 0;
    // The result is not checked, because CtipPrefPortWord has already found the port.
    CtiPortFind(port, &row);
    out.AppendNewline();
    if (const CliResult r = CtipPrefApplyParams(row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdFindCfCtip(const CliNode*) {
    uint16_t port = 0;
    if (const CliResult r = CtipPrefPortWord(kHelpFind, false, &port)) return r;
    // A value of -1 means no RULE: was given.
    int32_t reason = -1;
    if (cursor < tokenCount) {
        const char* word = Token(cursor);
        if (std::strcmp(word, "?") == 0) return ShowHelp(kHelpFind, cursor);
        const char* v = CtiTokenValue(word, "RULE:");
        if (!v) return ReportMessage(kMsgUnexpected, word);
        uint8_t code = 0;
        if (const int r = CtiParseCfReason(v, &code); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), word);
        reason = code;
        // Nothing may follow RULE: except "?" for help.
        if (++cursor < tokenCount) {
            if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(kHelpFind, cursor);
            return ReportMessage(kMsgUnexpected, Token(cursor));
        }
    }
    // Without RULE: reasons 0 to 4 are all tried; with it only that one. For example, a parsed
    // reason of 2 gives first = last = 2.
    const uint8_t first = reason >= 0 ? static_cast<uint8_t>(reason) : 0;
    const uint8_t last = reason >= 0 ? first : 4;
    bool found = false;
    for (uint8_t why = first; why <= last; ++why) {
        cCfTarget target{};
        target.Init();
        const int r = CtipPrefGetPreferencesForCall(port, why, &target);
        // No match for a reason is not an error. Any other nonzero result discards the output
        // built so far and reports that result.
        if (r == kCtiCfNoMatch) continue;
        if (r != 0) {
            out.Clear();
            return ReportStoreResult(static_cast<uint32_t>(r));
        }
        CliCfShowFoundCtip(out, target, why);
        found = true;
    }
    // The no-match text appears once, only when no reason matched.
    if (!found) CliCfShowNoMatch(out);
    return FinishOutput(out);
}
