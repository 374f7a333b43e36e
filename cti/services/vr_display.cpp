// D VR: the priority filter, its help and the listing of the voice-recording
// rules, one rule per pass.
#include <cstring>

#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/ports/number_patterns.h"
#include "cti/routing/route_target.h"
#include "cti/services/vr_service.h"
#include "lists/list_names.h"

// Parameter descriptors of a VR rule, listed by VrShowHelp after the filter help through
// ListParamTable, with the help position and a keyword width of kListingWidth.
extern const CliParamDesc CliVrRuleParamTable[];

namespace {

// Message codes of CmdShowVr: kMsgUnexpected is reported with the token that does not start with
// PR:, and kMsgNotPresent when the chosen priority has no row in the table.
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgNotPresent = 267;
constexpr uint32_t kListingWidth = 10;
constexpr uint32_t kHelpColumn = 39;
// Separator line, printed above and below the heading and again after each rule.
constexpr char kDashes[] = "---+-------+--------+------------------------+--------+------------------------";

// The null keyword row ends the table; the loop in VrShowHelp stops on it.
constexpr CliParamDesc kFilterTable[] = {
    {"PR:", "Priority of VR rule [A, 0..63]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// A value left-aligned in a column of width characters, cut to it.
void Column(cTextStream& out, const char* text, uint32_t width) {
    // strnlen stops at width, so a longer text is cut and width - n never underflows. For example,
    // "YES" in width 4 gives three bytes and one space.
    const size_t n = strnlen(text, width);
    out.AppendBytes(text, static_cast<uint32_t>(n)).AppendSpaces(width - static_cast<uint32_t>(n));
}

// Renders the three-byte route target into a 32-byte buffer and pads it to width like any other
// column.
void TargetColumn(cTextStream& out, const uint8_t (&field)[3], uint32_t width) {
    char text[32] = {};
    CtiTargetAt(field).ToText(text, sizeof text, false);
    Column(out, text, width);
}

// Gives 0 as "#" and 255 as "SYS", and writes any other id's list name into the caller's buffer.
// The result points into buffer only in that last case, so the caller must use it before reusing
// the buffer.
const char* MailListText(uint8_t id, char* buffer) {
    if (id == 0) return "#";
    if (id == 255) return "SYS";
    ListFormatName(id, buffer, true);
    return buffer;
}

// Copies a fixed field that may fill its N bytes with no terminator into N + 1 bytes, so the text
// is always terminated. For example, a 71-character description gets its terminator at index 71.
template <size_t N>
struct cText {
    char text[N + 1] = {};
    explicit cText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// Nine heading lines whose column marks match the widths used by AppendRule.
void AppendHeading(cTextStream& out) {
    static constexpr const char* kLines[] = {
        kDashes,
        "PR |[DESCR]",
        "ACT|REC    |POI     |CDI                     |POO     |CDO",
        "   |MODE   |SR      |CGI                     |DS      |CGO",
        "   |USERI                                    |USERO",
        "   |MAIL-TO",
        "   |MAIL-TO-LIST-CDI                         |MAIL-TO-LIST-CDO",
        "   |MAIL-TO-LIST-CGI                         |MAIL-TO-LIST-CGO",
        kDashes,
    };
    for (const char* line : kLines) out.AppendText(line).AppendNewline();
}

// Prints one rule as a block of rows. With a description, the priority row carries [descr] and ACT
// starts the REC row, which leaves four spaces before MODE. Without one, REC shares the priority
// row and ACT takes the place before MODE.
void AppendRule(cTextStream& out, uint32_t priority, const cCtiVrRule& r) {
    // Scratch buffers for the left and right column of a row. Each result is written out before
    // the same buffer is filled again.
    char a[48] = {}, b[48] = {};
    const cText<71> descr(r.descr);
    const char* act = KwNoYesName(r.active);
    // Priority in four columns, the width of "PR |".
    out.AppendUIntWidth(priority, -4);
    const bool withDescr = descr.text[0] != '\0';
    if (withDescr) {
        out.AppendChar('[').AppendText(descr.text).AppendChar(']').AppendNewline();
        Column(out, act, 4);
    }
    Column(out, KwNoYesName(r.record), 8);
    TargetColumn(out, r.inPort, 9);
    // The 24-character number text plus one space fills the 25 columns of "CDI" and its bar in the
    // heading.
    Column(out, CtiFormatNumberOrList(&r.cdi, a, 24), 25);
    TargetColumn(out, r.outPort, 9);
    out.AppendText(CtiFormatNumberOrList(&r.cdo, b, 24)).AppendNewline();

    if (withDescr)
        out.AppendSpaces(4);
    else
        Column(out, act, 4);
    Column(out, CtiRecModeName(r.mode), 8);
    TargetColumn(out, r.inCluster, 9);
    Column(out, CtiFormatNumberOrListFull(&r.cgi, a, 24), 25);
    TargetColumn(out, r.outCluster, 9);
    // The four spaces indent the next row under the "   |" margin of the heading.
    out.AppendText(CtiFormatNumberOrListFull(&r.cgo, b, 24)).AppendNewline().AppendSpaces(4);

    // Forty-two columns are REC 8 + POI 9 + CDI 25, so USERO and the right mail lists start under
    // the POO column. An empty user name prints as "#".
    const cText<33> userIn(r.userIn), userOut(r.userOut);
    Column(out, userIn.text[0] ? userIn.text : "#", 42);
    out.AppendText(userOut.text[0] ? userOut.text : "#").AppendNewline().AppendSpaces(4);

    // The mail address text, up to 128 characters, is wrapped into a 256-byte buffer before
    // printing.
    char wrapped[256] = {};
    out.AppendText(CliWrapText(cText<129>(r.mailTo).text, 5, wrapped, sizeof wrapped)).AppendNewline().AppendSpaces(4);

    Column(out, MailListText(r.mailListCdi, a), 42);
    out.AppendText(MailListText(r.mailListCdo, b)).AppendNewline().AppendSpaces(4);
    Column(out, MailListText(r.mailListCgi, a), 42);
    out.AppendText(MailListText(r.mailListCgo, b)).AppendNewline();
    out.AppendText(kDashes).AppendNewline();
}

}  // namespace

// When the help token is not the last token (helpIndex + 1 < tokenCount), only a blank line is
// printed before the rule parameters. Otherwise the command syntax and filter list come first. For
// example, with three tokens and help at index 2, 3 < 3 fails and the full usage is printed.
CliResult CCliSession::VrShowHelp(uint32_t helpIndex) {
    if (helpIndex + 1 < tokenCount) {
        out.AppendNewline();
    } else {
        out.AppendNewline();
        // Syntax is padded to kHelpColumn (39) so the descriptions line up. The continuation on
        // the next line is indented by the same 39 spaces.
        out.AppendTextWidth("D [CTI]VR", -static_cast<int32_t>(kHelpColumn)).AppendText("Display all VR rules");
        out.AppendNewline();
        out.AppendTextWidth("D [CTI]VR filter:val [filter:val]", -static_cast<int32_t>(kHelpColumn))
            .AppendText("Display any VR rule matching the")
            .AppendNewline();
        out.AppendSpaces(kHelpColumn).AppendText("specified filter(s)").AppendNewline().AppendNewline();
        out.AppendText("Allowed filters:").AppendNewline().AppendNewline();
        // Each filter keyword is padded to 11 columns; the walk ends at the null keyword row.
        for (const CliParamDesc* row = kFilterTable; row->keyword; ++row)
            out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
        out.AppendNewline();
    }
    out.AppendText("VR rule's ").AppendText("parameters:").AppendNewline().AppendNewline();
    return ListParamTable(CliVrRuleParamTable, helpIndex, kListingWidth);
}

// Checks for help first and for the table second. Each remaining token must be PR:, and the last
// token wins. "A" selects priorities 0..63 and a number selects one existing row. Only the heading
// is printed here; the rules follow one per call of CmdShowVrNext.
CliResult CCliSession::CmdShowVr(const CliNode*) {
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return VrShowHelp(helpPos);
    if (!TabExists(kCtiVrTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    state.first = 0;
    state.last = kCtiVrRows - 1;
    // Tokens past CLI_MAX_TOKENS are not examined.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        if (!CliTokenHasKeyword(token, "PR:")) return ReportMessage(kMsgUnexpected, token);
        // value is the text after the three characters of "PR:".
        const char* value = token + 3;
        uint32_t number = 0;
        if (TxtEqualNoCase(value, "A")) {
            state.first = 0;
            state.last = kCtiVrRows - 1;
        } else if (ValParseU32(value, &number)) {
            // Rows run 0..kCtiVrRows-1, so PR:64 is out of range, while PR:5 on an empty row gives
            // kMsgNotPresent.
            if (number >= kCtiVrRows) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
            if (!TabRowExists(kCtiVrTable, number)) return ReportMessage(kMsgNotPresent);
            state.first = state.last = number;
        } else {
            return ReportStoreResult(CFG_INVALID_VALUE, token);
        }
    }
    // The paging cursor starts at the first chosen priority; CmdShowVrNext advances it.
    state.index = state.first;
    CliAppendTableStatusLine(static_cast<uint16_t>(kCtiVrTable), out, 2);
    AppendHeading(out);
    // An empty table still shows the status line and heading, followed by the centred notice, and
    // no paging is set up.
    if (TabRowCount(kCtiVrTable) == 0) return FinishCentred(out, "*** NO VR RULEs DEFINED ***");
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowVrNext);
}

// Each call clears the output and scans from state.index up to state.last. Rows that are absent or
// fail to read are skipped. The first rule printed ends the call and asks for another; once the
// index passes state.last the listing finishes. With PR:7, first and last are both 7, so one call
// prints the rule and the next call finishes.
CliResult CCliSession::CmdShowVrNext(const CliNode*) {
    out.Clear();
    // Static record buffer reused across calls. It is only printed after TabGetRecord succeeds.
    static cCtiVrRule rule;
    while (state.index <= state.last) {
        // The post-increment means a printed or skipped row is never visited again by the next
        // call.
        const uint32_t priority = state.index++;
        if (!TabRowExists(kCtiVrTable, priority) ||
            TabGetRecord(kCtiVrTable, priority, &rule, sizeof rule) != CFG_SUCCESS)
            continue;
        AppendRule(out, priority, rule);
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowVrNext);
    }
    return FinishOutput(out);
}
