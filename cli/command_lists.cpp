// The "?" and "??" listings of the keyword tree, one row per pass.
#include <string_view>

#include "cli/cp_login.h"
#include "cli/output_filter.h"
#include "cli/session.h"
#include "common/text/text_utils.h"

namespace {
// The name shown for a row: its display text when one is set, otherwise the keyword it matches.
const char* NameOf(const CliNode* row)
{
    return row->display ? row->display : row->keyword;
}

// The help text of a row, or "?" when the row has none.
const char* HelpOf(const CliNode* row)
{
    return row->help ? row->help : "?";
}
}  // namespace

// Lists one row per pass and returns MoreOutput with itself, so the session calls it again until
// the row with a null keyword ends the table. If no row was listed by then (state.index still 0),
// the command is reported as a bad one.
CliResult CCliSession::ListCommands(const CliNode* table)
{
    // Only the first pass takes the table argument; later passes resume from state.nodeTable and
    // state.listPos.
    if (state.listPos == 0) {
        if (!table)
            return FinishOutput(out);
        out.AppendText("\r\n\r\n");
        state.nodeTable = table;
        state.index = 0;
    }

    const CliNode* listed = state.nodeTable;
    for (;;) {
        const CliNode* row = &listed[state.listPos];
        if (!row->keyword) {
            if (state.index == 0)
                return ReportBadCommand();
            return FinishOutput(out);
        }
        // Moved on before the checks, so a skipped row and a listed row both leave the cursor on
        // the next row.
        ++state.listPos;
        // Skips rows the login may not use, hidden rows and rows for which CountAllowed finds
        // nothing allowed below them.
        if (!IsAllowed(row->mask) || (row->mask & CLI_HIDDEN) != 0 ||
            CountAllowed(row->sub, true) == 0)
            continue;
        if (listed != CliRootTable && std::string_view(row->keyword) == "??")
            continue;
        // A negative width left-aligns the name in 15 columns before the help.
        out.AppendTextWidth(NameOf(row), -15).AppendText(HelpOf(row)).AppendNewline();
        ++state.index;
        SetOutputLength();
        return MoreOutput(&CCliSession::ListCommands);
    }
}

// Sets up the two cursors (listPos over verbs, subPos over the current verb's sub-rows) and writes
// the heading with the login level. The rows themselves come from ListAllCommandsNext on later
// passes.
CliResult CCliSession::ListAllCommands(const CliNode* table)
{
    if (!table)
        return FinishOutput(out);
    state.nodeTable = table;
    state.listPos = 0;
    state.subPos = 0;
    out.AppendText("\r\n\r\n")
        .AppendText("List of commands allowed for ")
        .AppendText(GetLoginLevelName())
        .AppendText(" login:")
        .AppendNewline();
    SetOutputLength();
    return MoreOutput(&CCliSession::ListAllCommandsNext);
}

// Each pass writes one line: a verb without a subtable as a single line, or one "verb sub" line
// for each visible sub-row. The loop stops at the end of the table or at the "?" row, and the
// notes on comments and filtering follow.
CliResult CCliSession::ListAllCommandsNext(const CliNode*)
{
    const CliNode* verbs = state.nodeTable;
    for (;;) {
        const CliNode* verb = &verbs[state.listPos];
        if (!verb->keyword || TxtEqualNoCase(verb->keyword, "?"))
            break;
        if (IsHiddenNode(verb)) {
            ++state.listPos;
            continue;
        }
        const char* verbName = NameOf(verb);
        // A verb with no subtable gets its name in 21 columns and its help with a full stop.
        if (!verb->sub) {
            out.AppendNewline()
                .AppendTextWidth(verbName, -21)
                .AppendText(HelpOf(verb))
                .AppendText(".")
                .AppendNewline();
            ++state.listPos;
            SetOutputLength();
            return MoreOutput(&CCliSession::ListAllCommandsNext);
        }
        if (CountAllowed(verb->sub, true) == 0) {
            ++state.listPos;
            continue;
        }
        // A subPos of 0 marks the verb's first sub-row, so the heading (the verb's help and ':')
        // is written once per verb.
        if (state.subPos == 0)
            out.AppendNewline().AppendText(HelpOf(verb)).AppendText(":").AppendNewline();
        const CliNode* sub = verb->sub;
        while (sub[state.subPos].keyword && IsHiddenNode(&sub[state.subPos]))
            ++state.subPos;
        const CliNode* row = &sub[state.subPos];
        // At the end of the subtable the next verb is taken within the same pass.
        if (!row->keyword) {
            state.subPos = 0;
            ++state.listPos;
            continue;
        }
        // Pads "verb sub" to 20 columns. For example "D P" uses 3, gets 17 spaces and one more, so
        // the help starts at column 21. With 20 or more, only the single space separates them.
        uint32_t lineStart = out.GetLength();
        out.AppendText(verbName).AppendChar(' ').AppendText(NameOf(row));
        uint32_t used = out.GetLength() - lineStart;
        if (used < 20)
            out.AppendRepeat(' ', 20 - used);
        out.AppendChar(' ').AppendText(HelpOf(row)).AppendNewline();
        ++state.subPos;
        SetOutputLength();
        return MoreOutput(&CCliSession::ListAllCommandsNext);
    }

    out.AppendNewline()
        .AppendText("Comments:")
        .AppendNewline()
        .AppendChar(CommentChar())
        .AppendRepeat(' ', 20)
        .AppendText("Commands starting with this character will be ignored")
        .AppendNewline()
        .AppendNewline()
        .AppendText("Command output filtering:")
        .AppendNewline()
        .AppendText(CliFilterSummaryText)
        .AppendNewline();
    return FinishOutput(out);
}
