// LIST commands on items: A LIST:, C LIST:, LIST CLEAR, and the "LIST:"
// argument every command on one list reads.
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "lists/list_command_codes.h"
#include "lists/list_output.h"
#include "lists/list_service.h"

using namespace lists;

// Reads the list name from the "LIST:" token just before the cursor. The cursor steps back onto
// that token and stays there, so callers must advance past it. The name is what follows the first
// skip characters: 5 for "LIST:", or 6 when extended. It returns 0 with the name text and list id
// filled in; otherwise it returns the result of the help or message it showed.
CliResult CCliSession::ParseListArg(uint32_t helpCode, const char** value, uint8_t* listId, bool extended)
{
    if (cursor > 0)
        --cursor;
    const char* token = Token(cursor);
    const size_t skip = extended ? 6 : 5;
    // A token shorter than the prefix, such as "LIST" alone, gives an empty name.
    const char* text = std::strlen(token) >= skip ? token + skip : "";
    // With no name, a "?" as the next token asks for help; any other token is reported as a bad
    // value.
    if (text[0] == '\0') {
        ++cursor;
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(helpCode, cursor);
        return ReportMessage(kMsgBadValue, token);
    }
    if (!TabExists(kListTableId) || !TabExists(kListItemTableId))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (TabRowCount(kListTableId) == 0)
        return ReportMessage(kMsgNoLists);
    uint8_t id = 0;
    // A nonzero lookup code, such as no list of that name, is shown as a list result.
    const int rc = ListIdByName(text, &id, 1);
    if (rc != 0)
        return ReportListResult(static_cast<uint32_t>(rc), nullptr);
    if (value)
        *value = text;
    if (listId)
        *listId = id;
    return 0;
}

// The first pass of A LIST: and C LIST: ends with a line end; the items
// follow from the token at the cursor on.
CliResult CCliSession::StartItemLoop(Handler self)
{
    // Each later pass resumes from this token. Setting subPos to 1 sends the handler's next call
    // to its loop branch instead of the checks.
    listCmd.nextToken = cursor;
    state.subPos = 1;
    out.Clear();
    out.AppendNewline();
    CommitOutput();
    return WaitAnswer(self);
}

// After the last item: "COMMAND EXECUTED " when one went through.
CliResult CCliSession::EndItemLoop()
{
    // Only a command where at least one item went through prints the success line. Otherwise the
    // output length is set to 0, so nothing more is printed.
    if (listCmd.done > 0)
        ReportListItemResult(0, nullptr, nullptr);
    else if (outLength)
        *outLength = 0;
    return Done();
}

CliResult CCliSession::CmdAddListItems(const CliNode*)
{
    // Two passes: with subPos 0 the list is checked and the loop started, and later calls add the
    // remaining tokens one by one.
    if (state.subPos == 0) {
        listCmd = {};
        uint8_t id = 0;
        if (const CliResult r = ParseListArg(kHelpAddItems, nullptr, &id, false))
            return r;
        // Steps past the "LIST:" token that ParseListArg left the cursor on.
        ++cursor;
        if (HasHelpToken())
            return ShowAddListItemsHelp(nullptr, id);
        if (cursor >= tokenCount)
            return ReportMessage(kMsgValueExpected, "ITEM");
        uint8_t type = 0;
        ListGetItemType(id, &type);
        // EC items need the cluster table to exist.
        if (type == kListItemEC && !TabExists(kClusterTableId))
            return ReportMessage(kMsgClustersAbsent);
        uint8_t kind = 0;
        const int rc = ListGetKind(id, &kind);
        if (rc != 0)
            return ReportListResult(static_cast<uint32_t>(rc), nullptr);
        if (ListIsSystemKind(kind))
            return ReportMessage(kMsgReadOnlyItems);
        // The kept count of items, not a count of the table's rows.
        if (ListItemUsedRows() >= ListItemMaxRows())
            return ReportMessage(kMsgItemTableFull);
        listCmd.listId = id;
        listCmd.itemType = type;
        return StartItemLoop(&CCliSession::CmdAddListItems);
    }
    // A failed item ends the pass after its report. After the answer, the handler is called again
    // and goes on with the token after it, since nextToken was already advanced, so one bad item
    // does not drop the rest.
    while (listCmd.nextToken < tokenCount) {
        const char* token = Token(listCmd.nextToken++);
        TxtStripQuotes(token, scratchA, sizeof scratchA);
        uint32_t duplicate = 0;
        const int rc = ListItemAdd(listCmd.listId, scratchA, &duplicate);
        if (rc == 0) {
            ++listCmd.done;
            continue;
        }
        const char* conflicting = nullptr;
        // For a pair list (INP) refused with 38, the item found equal is read back in comma form
        // and shown beside the token. The add compares pairs loosely, so the stored item may be
        // written differently from the one given.
        if (rc == 38 && duplicate != 0 && listCmd.itemType == kListItemINP &&
            ListItemText(listCmd.listId, duplicate, scratchB, sizeof scratchB, true) == 0)
            conflicting = scratchB;
        ReportListItemResult(static_cast<uint32_t>(rc), token, conflicting);
        return WaitAnswer(&CCliSession::CmdAddListItems);
    }
    return EndItemLoop();
}

CliResult CCliSession::CmdClearListItems(const CliNode*)
{
    // Same two passes as adding, but each token names an item to delete by value.
    if (state.subPos == 0) {
        listCmd = {};
        const char* value = nullptr;
        uint8_t id = 0;
        if (const CliResult r = ParseListArg(kHelpClearItems, &value, &id, false))
            return r;
        ++cursor;
        uint32_t help = 0;
        if (HasHelpToken(&help))
            return ShowHelp(kHelpClearItems, help);
        uint8_t kind = 0;
        const int rc = ListGetKind(id, &kind);
        if (rc != 0)
            return ReportListResult(static_cast<uint32_t>(rc), nullptr);
        if (ListIsSystemKind(kind))
            return ReportMessage(kMsgReadOnlyItems);
        // This counts rows of the whole item table. A list with no items of its own passes here
        // and is refused later by ListItemDelete.
        if (ListItemUsedRows() == 0)
            return ReportMessage(kMsgNoItems);
        // Without item tokens, only RU and MR lists are cleared whole, since they hold at most one
        // item; other types need an item named.
        if (cursor >= tokenCount) {
            uint8_t type = 0;
            ListGetItemType(id, &type);
            if (type != kListItemRU && type != kListItemMR)
                return ReportMessage(kMsgValueExpected, "ITEM");
            // The list name is copied into scratchB so the clear result can name the list.
            std::strncpy(scratchB, value, sizeof scratchB - 1);
            return ReportListResult(static_cast<uint32_t>(ListClear(id)), scratchB);
        }
        listCmd.listId = id;
        return StartItemLoop(&CCliSession::CmdClearListItems);
    }
    while (listCmd.nextToken < tokenCount) {
        const char* token = Token(listCmd.nextToken++);
        TxtStripQuotes(token, scratchA, sizeof scratchA);
        const int rc = ListItemDelete(listCmd.listId, scratchA);
        if (rc == 0) {
            ++listCmd.done;
            continue;
        }
        ReportListItemResult(static_cast<uint32_t>(rc), token, nullptr);
        return WaitAnswer(&CCliSession::CmdClearListItems);
    }
    return EndItemLoop();
}

CliResult CCliSession::CmdListClear(const CliNode*)
{
    // A later pass is the answer to the confirmation. Anything but yes returns what ListAnswerStep
    // gave; yes clears the list whose id and name (in scratchA) the first pass kept.
    if (state.subPos != 0) {
        const CliResult r = ListAnswerStep(&CCliSession::CmdListClear);
        if (r != kListAnswerYes)
            return r;
        return ReportListResult(static_cast<uint32_t>(ListClear(listCmd.listId)), scratchA);
    }
    listCmd = {};
    uint32_t help = 0;
    if (HasHelpToken(&help))
        return ShowHelp(kHelpListClear, help);
    if (!TabExists(kListTableId) || !TabExists(kListItemTableId))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (cursor >= tokenCount)
        return ReportMessage(kMsgValueExpected, "LIST 'Name'");
    // Zeroed so the stripped name ends with NUL; scratchA keeps the name until the answer pass
    // reports it.
    std::memset(scratchA, 0, sizeof scratchA);
    TxtStripQuotes(Token(cursor++), scratchA, sizeof scratchA);
    if (scratchA[0] == '\0')
        return ReportMessage(kMsgInvalidName);
    if (TabRowCount(kListTableId) == 0)
        return ReportMessage(kMsgNoLists);
    bool force = false;
    // The only token allowed after the name is "-F", which clears the list without asking.
    if (cursor < tokenCount) {
        if (!TxtEqualNoCase(Token(cursor), "-F"))
            return ReportMessage(kMsgUnexpected, Token(cursor));
        force = true;
    }
    uint8_t id = 0;
    uint8_t kind = 0;
    const int rc = ListIdAndKindByName(scratchA, &id, &kind);
    if (rc != 0)
        return ReportListResult(static_cast<uint32_t>(rc), scratchA);
    if (ListIsSystemKind(kind))
        return ReportMessage(kMsgReadOnlyItems);
    // An empty list is refused before any question is asked.
    if (ListIsEmpty(id))
        return ReportMessage(kMsgListEmpty);
    if (force)
        return ReportListResult(static_cast<uint32_t>(ListClear(id)), scratchA);
    listCmd.listId = id;
    out.Clear();
    out.AppendText("\r\n\r\nYOU ARE GOING TO DELETE ALL ITEMs FROM THE LIST:").AppendText(scratchA);
    return ListAskQuestion(&CCliSession::CmdListClear);
}
