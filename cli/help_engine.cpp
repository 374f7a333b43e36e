// The help of a help code: the summary line from the summary table, or the
// elements of the code's text from the catalogue, written into the session's
// output; a final listing or help function of the command's own subsystem
// gives the result.
#include <cstring>
#include <iterator>

#include "cli/cp_login.h"
#include "cli/help_catalogue.h"
#include "cli/param_listings.h"
#include "cli/session.h"

namespace {

// Codes whose help is a text of its own; the others have a summary at most.
constexpr uint32_t kFirstTextCode = 3;
// ShowHelp searches the catalogues only for codes from kFirstTextCode through this value
// inclusive; any other code gets just its summary line.
constexpr uint32_t kLastTextCode = 440;
// Keyword column of the parameter listings of the help.
constexpr uint32_t kListingWidth = 10;
// A command name shorter than this is padded to this column width; a longer one is written whole
// with one trailing space, so the pieces never run into it.
constexpr uint32_t kSummaryWidth = 29;

// The catalogues of help texts, by range of codes.
constexpr const CliHelpText* kCatalogues[] = {CliHelpTexts1, CliHelpTexts146, CliHelpTexts301};

// Writes one parameter line: text padded to width, then text2 padded to width2, or unpadded when
// width2 is zero, then text3 if present.
void AppendParam(cTextStream& s, const CliHelpElement& e)
{
    s.AppendTextWidth(e.text, -static_cast<int32_t>(e.width));
    if (e.width2)
        s.AppendTextWidth(e.text2, -static_cast<int32_t>(e.width2));
    else
        s.AppendText(e.text2);
    if (e.text3)
        s.AppendText(e.text3);
    s.AppendNewline();
}

}  // namespace

const CliHelpSummaryRow* CliFindHelpSummary(uint32_t code)
{
    // The summary table ends at a row whose code is 0, so code 0 never matches; with duplicate
    // codes the first row wins.
    for (const CliHelpSummaryRow* row = CliHelpSummaryTable; row->code != 0; ++row) {
        if (row->code == code)
            return row;
    }
    return nullptr;
}

const CliHelpElement* CliFindHelpText(uint32_t code)
{
    // Catalogues are searched in kCatalogues order, each ending at code 0, so a code present in
    // two catalogues resolves to the earlier one.
    for (const CliHelpText* catalogue : kCatalogues) {
        for (const CliHelpText* text = catalogue; text->code != 0; ++text) {
            if (text->code == code)
                return text->elements;
        }
    }
    return nullptr;
}

void CCliSession::CommitOutput()
{
    uint32_t length = out.GetLength();
    // After an overflow the reported length is one less, so the terminator written below replaces
    // the last character instead of going past it.
    if (out.IsOverflowed() && length > 0)
        --length;
    // Either destination may be null, and each is written only when set; repeated calls simply
    // report the stream's current length again.
    if (outLength)
        *outLength = length;
    if (outBuffer)
        outBuffer[length] = '\0';
}

void CCliSession::AppendHelpSummary(uint32_t code)
{
    const CliHelpSummaryRow* row = CliFindHelpSummary(code);
    if (!row) {
        out.AppendText("HELP NOT AVAILABLE").AppendNewline();
        CommitOutput();
        return;
    }
    if (row->command) {
        if (std::strlen(row->command) < kSummaryWidth)
            out.AppendTextWidth(row->command, -static_cast<int32_t>(kSummaryWidth));
        else
            out.AppendText(row->command).AppendChar(' ');
    }
    // The pieces stop at the first null entry or at the end of the array, and each piece is
    // preceded by a space.
    for (const char* piece : row->pieces) {
        if (!piece)
            break;
        out.AppendChar(' ').AppendText(piece);
    }
    out.AppendNewline();
    CommitOutput();
}

uint8_t CCliSession::LoginModeOfPort() const
{
    // Without a login object the mode is 0, so only elements for mode 0 or any mode are shown.
    return cpLogin ? cpLogin->GetLoginMode() : 0;
}

bool CCliSession::AppendHelpElement(const CliHelpElement& e)
{
    // Returns true for each op it writes itself and false for the others, leaving those to the
    // caller.
    switch (e.op) {
    case CliHelpOp::Summary:
        AppendHelpSummary(e.value);
        return true;
    case CliHelpOp::Line:
        out.AppendText(e.text).AppendNewline();
        return true;
    case CliHelpOp::Columns:
        out.AppendTextWidth(e.text, -static_cast<int32_t>(e.width)).AppendText(e.text2).AppendNewline();
        return true;
    case CliHelpOp::Indented:
        out.AppendSpaces(e.width).AppendText(e.text).AppendNewline();
        return true;
    case CliHelpOp::Param:
        AppendParam(out, e);
        return true;
    case CliHelpOp::Empty:
        out.AppendNewline();
        return true;
    case CliHelpOp::Heading:
        out.AppendText(e.text);
        if (e.text2)
            out.AppendText(e.text2);
        out.AppendNewline().AppendNewline();
        return true;
    case CliHelpOp::Block:
        e.block(out, e.value);
        return true;
    case CliHelpOp::ResBlock:
        // Unlike Block, the block function here gets the session's state.work8 rather than the
        // element's value.
        e.block(out, state.work8);
        return true;
    case CliHelpOp::ClearSection:
        state.section = 0;
        return true;
    case CliHelpOp::Rows:
        // The table ends at the first row with a null keyword, and a null table writes nothing.
        for (const CliParamDesc* row = e.table; row && row->keyword; ++row)
            CliAppendParamHelpLine(out, e.width, row->keyword, row->help);
        return true;
    default:
        return false;
    }
}

void CCliSession::AppendHelpLines(const CliHelpElement* e)
{
    const uint8_t mode = LoginModeOfPort();
    // Stops at the first element it cannot write, whereas ShowHelp goes on to handle listing and
    // hand-over ops.
    for (; e->op != CliHelpOp::End; ++e) {
        if ((e->mode != kCliHelpAnyMode && e->mode != mode) || !IsAllowed(e->access))
            continue;
        if (!AppendHelpElement(*e))
            return;
    }
}

CliResult CCliSession::ShowHelp(uint32_t code, uint32_t helpIndex)
{
    // The blank lines are committed right away, so they are in the buffer even when a handler
    // takes over later.
    out.AppendText("\r\n\r\n");
    CommitOutput();
    const CliHelpElement* e = nullptr;
    if (code >= kFirstTextCode && code <= kLastTextCode)
        e = CliFindHelpText(code);
    if (!e) {
        AppendHelpSummary(code);
        return FinishOutput(out);
    }

    // True when at least one token follows the help token: with tokenCount 3 and helpIndex 1, 2 <
    // 3 holds.
    const bool namesAfterHelp = helpIndex < tokenCount && helpIndex + 1 < tokenCount;
    const uint8_t mode = LoginModeOfPort();
    for (; e->op != CliHelpOp::End; ++e) {
        // Elements that are filtered out or already written both continue the loop; only the
        // remaining ops reach the switch.
        if ((e->mode != kCliHelpAnyMode && e->mode != mode) || !IsAllowed(e->access) || AppendHelpElement(*e))
            continue;
        switch (e->op) {
        case CliHelpOp::SkipIfNames:
            // The loop's own ++e adds one more step, so value 2 skips the next two elements.
            if (namesAfterHelp)
                e += e->value;
            break;
        case CliHelpOp::FilteredOnly:
            if (namesAfterHelp) {
                // Discards the help text written so far, so only the filtered listing is shown.
                out.Clear();
                return ListParamTableWithTitle(e->table, e->text, helpIndex, kListingWidth);
            }
            break;
        case CliHelpOp::ListTitled:
            return ListParamTableWithTitle(e->table, e->text, helpIndex, kListingWidth);
        case CliHelpOp::List:
            return ListParamTable(e->table, helpIndex, kListingWidth);
        case CliHelpOp::HandOverLine:
            CommitOutput();
            return (this->*e->line)(nullptr);
        case CliHelpOp::HandOverLineArg:
            CommitOutput();
            return (this->*e->lineArg)(nullptr, e->value);
        case CliHelpOp::HandOverIndex:
            CommitOutput();
            return (this->*e->index)(helpIndex);
        case CliHelpOp::HandOverFlagIndex:
            CommitOutput();
            return (this->*e->flagIndex)(e->value, helpIndex);
        case CliHelpOp::PagedLine:
            CommitOutput();
            // Paged output starts again from its first line.
            state.listPos = 0;
            return MoreOutput(e->line);
        case CliHelpOp::HandOverCode:
            CommitOutput();
            return (this->*e->index)(e->value);
        case CliHelpOp::HandOverStoredIndex:
            state.index = helpIndex;
            CommitOutput();
            return (this->*e->index)(helpIndex);
        default:
            break;
        }
    }
    return FinishOutput(out);
}

CliResult CCliSession::ShowHelpAll(uint32_t code)
{
    // Passing tokenCount makes namesAfterHelp false, so the full text is shown without name
    // filtering.
    return ShowHelp(code, tokenCount);
}
