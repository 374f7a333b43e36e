// D SMS IN and D SMS OUT: the priority filter, the help and the listing of
// the SMS routing rules, one rule per pass.
#include <cstdio>
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/small_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"

namespace {

// Message code passed straight to ReportMessage.
constexpr CliMessageCode kMsgUnexpected = 74;
// The port type whose presence D SMS IN and D SMS OUT need.
constexpr uint16_t kSmsPortType = 206;
constexpr uint32_t kRows = 64;
// Width of the keyword column when the help lists the rule parameters.
constexpr uint32_t kListingWidth = 13;
// The DFT-MAIL-TO: text is printed in pieces of this many characters.
constexpr uint32_t kMailPiece = 50;
// Table rule lines, 79 characters wide, matching the dash lines after each rule.
constexpr char kInDashes[] = "----+-------+-----+------------------------+-------------------------+---------";
constexpr char kOutDashes[] = "----+-------+-------------------------+-----+---------+-------+-------+--------";

// The only filter the help lists for each direction. SmsRouteShow parses PR: itself and does not
// read these rows.
constexpr CliParamDesc kInFilters[] = {
    {"PR:", "Priority of SMS routing for incoming messages [A, 0..63]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};
constexpr CliParamDesc kOutFilters[] = {
    {"PR:", "Priority of SMS routing for outgoing messages [A, 0..63]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Writes at most width characters of text and pads with spaces to width.
void Column(cTextStream& out, const char* text, uint32_t width) {
    const size_t n = strnlen(text, width);
    out.AppendBytes(text, static_cast<uint32_t>(n)).AppendSpaces(width - static_cast<uint32_t>(n));
}

// Makes a zero-ended copy of a char field that may fill all N bytes.
template <size_t N>
struct cText {
    char text[N + 1] = {};
    explicit cText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// Copies the stored port bytes into the struct that the formatter takes.
cCtiSmsPortSel PortSel(const uint8_t (&field)[3]) {
    cCtiSmsPortSel sel{};
    std::memcpy(&sel, field, sizeof sel);
    return sel;
}

// 255 is the SYS value that SetOutParam stores.
const char* NoYesSys(uint8_t value) { return value == 255 ? "SYS" : KwNoYesName(value); }

// Writes two lines for one rule, laid out under the two header lines of the IN table, then a line
// of dashes.
void AppendInRule(cTextStream& out, uint32_t position, const cSmsInRule& r) {
    char a[64] = {};
    // Fills the 5-character PR: column.
    out.AppendUIntWidth(position, -5);
    Column(out, KwNoYesName(r.active), 8);
    Column(out, CtiSmsFormatPortSel(PortSel(r.inPort), a, sizeof a), 6);
    // A list shows its quoted name, a number its text; cut to leave a blank.
    r.calling.Format(a, 25);
    Column(out, a, 25);
    // The prefix text is shown only for rule value 1, and left blank otherwise.
    if (r.rule == 1)
        Column(out, cText<21>(r.text).text, 26);
    else
        out.AppendSpaces(26);
    out.AppendUInt(r.lifetime).AppendNewline();

    const cText<7> dest(r.dest);
    out.AppendSpaces(5);
    Column(out, CtiSmsRuleName(r.rule), 8);
    Column(out, dest.text, 6);
    // The mail text is cut into 50-character pieces. Each following piece starts 19 spaces in (5 +
    // 8 + 6, the PR:, RULE: and DEST: columns), and the last piece is padded to 51. For example,
    // 120 characters print as 50, then 50, then 20 padded to 51, followed by HEADER.
    if (std::strcmp(dest.text, "SMTP") == 0) {
        char mail[160] = {};
        CtiSmsFormatMailTo(r.defaultMailTo, mail, sizeof mail);
        const char* rest = mail;
        while (std::strlen(rest) > kMailPiece) {
            out.AppendBytes(rest, kMailPiece).AppendNewline().AppendSpaces(19);
            rest += kMailPiece;
        }
        Column(out, rest, 51);
    } else {
        out.AppendSpaces(51);
    }
    out.AppendText(CtiSmsHeaderName(r.header)).AppendNewline();
    out.AppendRepeat('-', 79).AppendNewline();
}

// Writes two lines for one rule under the OUT table headers, then a line of dashes; a is reused
// for the called number and for the port.
void AppendOutRule(cTextStream& out, uint32_t position, const cSmsOutRule& r) {
    char a[80] = {};
    out.AppendUIntWidth(position, -5);
    Column(out, KwNoYesName(r.active), 8);
    r.called.Format(a, 26);
    Column(out, a, 26);
    Column(out, CtiSmsFormatPortSel(PortSel(r.outPort), a, sizeof a), 6);
    out.AppendUIntWidth(r.lifetime, -10).AppendUIntWidth(r.delay, -8);
    // SPLIT: shows SYS for the stored 255 and the number otherwise.
    if (r.split == 255)
        Column(out, "SYS", 8);
    else
        out.AppendUIntWidth(r.split, -8);
    out.AppendText(NoYesSys(r.unicode)).AppendNewline();

    const cText<7> source(r.source);
    out.AppendSpaces(5);
    Column(out, source.text, 8);
    // The sender id is shown only when SOURCE is SMTP.
    if (std::strcmp(source.text, "SMTP") == 0) {
        cCtiSmsSenderSel sel{};
        std::memcpy(&sel, r.senderId, sizeof sel);
        out.AppendText(CtiSmsFormatSenderId(sel, a));
    }
    out.AppendNewline();
    out.AppendRepeat('-', 79).AppendNewline();
}

}  // namespace

// The help's text column starts at 38 for IN and at 39 for OUT. The listing of the rule parameters
// starts the help numbering at helpIndex.
CliResult CCliSession::SmsRouteShowHelp(bool incoming, uint32_t helpIndex) {
    const char* dir = incoming ? "IN" : "OUT";
    const uint32_t column = incoming ? 38 : 39;
    char line[96] = {};
    out.AppendNewline().AppendNewline();
    std::snprintf(line, sizeof line, "D [CTI]SMS %s", dir);
    out.AppendTextWidth(line, -static_cast<int32_t>(column));
    out.AppendText("Display all SMS ").AppendText(dir).AppendText(" routings").AppendNewline();
    std::snprintf(line, sizeof line, "D [CTI]SMS %s filter:val [filter:val]", dir);
    out.AppendTextWidth(line, -static_cast<int32_t>(column));
    out.AppendText("Display any SMS ").AppendText(dir).AppendText(" routing matching").AppendNewline();
    out.AppendSpaces(column).AppendText("the specified filter(s)").AppendNewline().AppendNewline();
    out.AppendText("Allowed filters:").AppendNewline().AppendNewline();
    for (const CliParamDesc* row = incoming ? kInFilters : kOutFilters; row->keyword; ++row)
        out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
    out.AppendNewline();
    out.AppendText(incoming ? "SMS routings for incoming messages" : "SMS routings for outgoing messages")
        .AppendText(" parameters:")
        .AppendNewline()
        .AppendNewline();
    return ListParamTable(incoming ? CliSmsInRouteParamTable : CliSmsOutRouteParamTable, helpIndex, kListingWidth);
}

// Sets the range of priorities to list, writes the table status and header lines, then hands each
// rule to SmsRouteShowNext. The range starts as all 64 priorities.
CliResult CCliSession::SmsRouteShow(bool incoming) {
    const uint32_t table = incoming ? kCtiTabSmsIn : kCtiTabSmsOut;
    if (!PortTypePresent(kSmsPortType) || !TabExists(table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.first = 0;
    state.last = kRows - 1;
    // With several PR: filters, the last one wins. PR:A restores the full range, and PR:n narrows
    // it to n alone.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        if (std::strcmp(token, "?") == 0) return SmsRouteShowHelp(incoming, cursor);
        if (!CliTokenHasKeyword(token, "PR:")) return ReportMessage(kMsgUnexpected, token);
        const char* value = token + 3;
        uint32_t number = 0;
        if (TxtEqualNoCase(value, "A")) {
            state.first = 0;
            state.last = kRows - 1;
        } else if (ValParseU32(value, &number)) {
            // A number of 64 or more is out of range; a number past the last row reports the
            // direction's not-present message.
            if (number >= kRows) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
            if (number >= TabRowCount(table)) return ReportMessage(incoming ? 546 : 549);
            state.first = state.last = number;
        } else {
            return ReportStoreResult(CFG_INVALID_VALUE, token);
        }
    }
    // SmsRouteShowNext continues from state.index, so it must start at the first priority of the
    // range.
    state.index = state.first;
    CliAppendTableStatusLine(static_cast<uint16_t>(table), out, 2);
    if (incoming) {
        for (const char* line : {kInDashes, "PR: |ACT:   |POI: |CG:                     |TEXT:                    |LIFETIME:",
                                 "    |RULE:  |DEST:|DFT-MAIL-TO:                                      |HEADER:", kInDashes})
            out.AppendText(line).AppendNewline();
    } else {
        for (const char* line : {kOutDashes, "PR: |ACT:   |CD:                      |POO: |LIFETIME:|DELAY: |SPLIT: |UNICODE:",
                                 "    |SOURCE:|SENDER-ID:", kOutDashes})
            out.AppendText(line).AppendNewline();
    }
    if (TabRowCount(table) == 0)
        return FinishCentred(out, incoming ? "*** NO SMS IN ROUTING DEFINED ***" : "*** NO SMS OUT ROUTING DEFINED ***");
    CommitOutput();
    // The next page of output comes from the matching Next method.
    return MoreOutput(incoming ? &CCliSession::ShowSmsInRoutesNext : &CCliSession::ShowSmsOutRoutesNext);
}

// Prints one rule per call and asks for another call, until the range ends or passes the last row.
// state.index advances before the read, so a row that cannot be read is skipped rather than
// retried.
CliResult CCliSession::SmsRouteShowNext(bool incoming) {
    out.Clear();
    const uint32_t table = incoming ? kCtiTabSmsIn : kCtiTabSmsOut;
    while (state.index <= state.last) {
        const uint32_t position = state.index++;
        if (position >= TabRowCount(table)) break;
        if (incoming) {
            cSmsInRule rule{};
            if (TabGetRecord(table, position, &rule, sizeof rule) != CFG_SUCCESS) continue;
            AppendInRule(out, position, rule);
        } else {
            cSmsOutRule rule{};
            if (TabGetRecord(table, position, &rule, sizeof rule) != CFG_SUCCESS) continue;
            AppendOutRule(out, position, rule);
        }
        CommitOutput();
        return MoreOutput(incoming ? &CCliSession::ShowSmsInRoutesNext : &CCliSession::ShowSmsOutRoutesNext);
    }
    return FinishOutput(out);
}

// Command entry points and their continuations for both directions.
CliResult CCliSession::ShowSmsInRoutes(const CliNode*) { return SmsRouteShow(true); }
CliResult CCliSession::ShowSmsOutRoutes(const CliNode*) { return SmsRouteShow(false); }
CliResult CCliSession::ShowSmsInRoutesNext(const CliNode*) { return SmsRouteShowNext(true); }
CliResult CCliSession::ShowSmsOutRoutesNext(const CliNode*) { return SmsRouteShowNext(false); }
