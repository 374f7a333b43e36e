// LIST commands on whole lists: CREATE, DELETE, RENAME, DESCRIPTION,
// EDITABLE, REFERENCES and INIT, the list result messages and the question
// steps of the commands that ask before they delete.
#include <cstring>

#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "confdb/tab_manager.h"
#include "lists/list_command_codes.h"
#include "lists/list_output.h"
#include "lists/list_service.h"

using namespace lists;

namespace {

// Longest description accepted, measured by strlen after the quotes are stripped. DESCRIPTION
// stores 72 bytes, which is room for 71 characters and a terminator.
constexpr uint32_t kDescriptionMax = 71;
// Longest new name RENAME accepts before it answers kMsgNameLength. Shorter limits that depend on
// the list type come back from the service as result codes 24 to 26.
constexpr uint32_t kNewNameMax = 71;

// Maps one service result code to a catalogue message and a fixed argument. A null argument means
// the message is reported without one.
struct cListResultRow {
    uint16_t code;
    uint16_t message;
    const char* argument;
};

// Result codes answered by a catalogue message, with a fixed argument.
constexpr cListResultRow kListResults[] = {
    {0, 42, nullptr},   {10, 30, nullptr},  {19, 165, nullptr}, {20, 166, nullptr},
    {23, 171, nullptr}, {24, 172, "(MAX 16 CHARACTERs)"},
    {25, 172, "FOR THIS LIST TYPE (MAX 10 CHARACTERs)"},
    {26, 172, "FOR THIS LIST TYPE (MAX 6 CHARACTERs)"},
    {27, 173, nullptr}, {28, 174, nullptr}, {29, 175, nullptr}, {31, 168, nullptr},
    {32, 170, nullptr}, {33, 178, nullptr}, {36, 188, nullptr}, {37, 186, nullptr},
    {38, 184, nullptr}, {40, 164, nullptr}, {41, 176, nullptr}, {42, 177, nullptr},
    {51, 49, nullptr},
};

// A name token with its enclosing quotes removed.
void TokenText(const char* token, char* out, uint32_t size) { TxtStripQuotes(token, out, size); }

}  // namespace

// Turns a service or table result into output. A few codes go to store reporting or use the
// caller's text; codes in kListResults use their fixed argument; any other code prints the number
// and its CfgErrorText. Example: 24 reports message 172 with "(MAX 16 CHARACTERs)", while an
// unlisted 99 prints "ERROR: [99] - " followed by its text.
CliResult CCliSession::ReportListResult(uint32_t code, const char* text)
{
    // These codes carry the caller's text, so they must be tested before the table, whose rows
    // hold fixed arguments only.
    switch (code) {
    case 14:
    case 15:
    case 106:
    case 109:
        return ReportStoreResult(code, text);
    case 30:
        return ReportMessage(167, text);
    case 39:
        return ReportMessage(185, text);
    default:
        break;
    }
    // Linear search in which the first matching row wins. Each code appears once in the table.
    for (const cListResultRow& row : kListResults) {
        if (row.code == code)
            return ReportMessage(row.message, row.argument);
    }
    // This is the fallback for codes that have no row. Any output built so far is dropped.
    out.Clear();
    out.AppendText("\r\n\r\nERROR: [")
        .AppendUInt(code)
        .AppendText("] - ")
        .AppendText(CfgErrorText(static_cast<int>(code)))
        .AppendNewline();
    return FinishOutput(out);
}

// Appends the prompt to whatever the caller already put in out and commits it. It then arms the
// answer step: subPos 1 tells the next call of self to wait for a reply, and repeat counts retries
// from zero.
CliResult CCliSession::ListAskQuestion(Handler self)
{
    out.AppendText("\r\nPROCEED (N/Y)?");
    CommitOutput();
    state.subPos = 1;
    listCmd.repeat = 0;
    return WaitAnswer(self);
}

// Handles the reply in two phases driven by subPos: at 1 it waits for a typed line, at 2 it judges
// that line. Yes returns kListAnswerYes so the caller can act; no ends with an empty line. Any
// other reply prompts again, but only twice: repeat goes 0, 1, 2, so a third unclear answer ends
// the same way as no.
CliResult CCliSession::ListAnswerStep(Handler self)
{
    if (state.subPos == 1) {
        state.subPos = 2;
        return AwaitTypedLine(self);
    }
    if (IsYesAnswer(false))
        return kListAnswerYes;
    if (IsNoAnswer(false) || listCmd.repeat >= 2)
        return FinishEmptyLine();
    // Returns to the waiting phase so the repeated prompt reads a fresh line.
    state.subPos = 1;
    ++listCmd.repeat;
    ReportMessage(kMsgProceed);
    return WaitAnswer(self);
}

// The help, then the checks shared by DELETE, RENAME, DESCRIPTION, EDITABLE
// and REFERENCES up to the name: 0 and the name in scratchA, else the result
// of the message.
static CliResult CheckNameArg(CCliSession& s, uint32_t helpCode)
{
    uint32_t help = 0;
    if (s.HasHelpToken(&help))
        return s.ShowHelp(helpCode, help);
    // The table is checked before the name. A missing name is reported before an empty table,
    // because the row count is tested only after that.
    if (!TabExists(kListTableId))
        return s.ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (s.cursor >= s.tokenCount)
        return s.ReportMessage(kMsgValueExpected, "LIST 'Name'");
    if (TabRowCount(kListTableId) == 0)
        return s.ReportMessage(kMsgNoLists);
    // Stores the name in scratchA, which every caller reads afterwards. A token that strips to
    // nothing is refused.
    TokenText(s.Token(s.cursor), s.scratchA, sizeof s.scratchA);
    if (s.scratchA[0] == '\0')
        return s.ReportMessage(kMsgInvalidName);
    // The cursor moves past the name only on success, so each caller reads its next argument from
    // here.
    ++s.cursor;
    return 0;
}

// The end of RENAME, DESCRIPTION and EDITABLE: no further token, a user list
// of the name in scratchA, and the field set; text is quoted by the result.
static CliResult SetUserListField(CCliSession& s, CliMessageCode readOnly, uint16_t paramId, const void* data,
                                  uint32_t length, const char* text)
{
    // Extra tokens are refused before the store is touched.
    if (s.cursor < s.tokenCount)
        return s.ReportMessage(kMsgUnexpected, s.Token(s.cursor));
    uint8_t kind = 0;
    // A lookup failure is reported by its code without the name. System kinds answer with the
    // read-only message the caller chose, so only user lists reach ListSetParam.
    const int rc = ListGetKindByName(s.scratchA, &kind);
    if (rc != 0)
        return s.ReportListResult(static_cast<uint32_t>(rc), nullptr);
    if (ListIsSystemKind(kind))
        return s.ReportMessage(readOnly);
    return s.ReportListResult(static_cast<uint32_t>(ListSetParam(s.scratchA, paramId, data, length)), text);
}

// Syntax is name, type and an optional description. They are checked in that order, so the first
// missing or bad argument is the one reported.
CliResult CCliSession::CmdListCreate(const CliNode*)
{
    uint32_t help = 0;
    if (HasHelpToken(&help))
        return ShowHelp(kHelpCreate, help);
    if (!TabExists(kListTableId))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (cursor >= tokenCount)
        return ReportMessage(kMsgValueExpected, "LIST 'Name'");
    char name[CLI_TOKEN_SIZE] = {};
    TokenText(Token(cursor++), name, sizeof name);
    if (name[0] == '\0')
        return ReportMessage(kMsgInvalidName);
    if (cursor >= tokenCount)
        return ReportMessage(kMsgValueExpected, "LIST 'Type'");
    uint8_t type = 0;
    if (ListTypeParse(Token(cursor++), &type) != 0)
        return ReportMessage(kMsgBadType);
    // EC lists hold cluster ids, so the cluster table has to be present.
    if (type == kListItemEC && !TabExists(kClusterTableId))
        return ReportMessage(kMsgClustersAbsent);
    // Zeroing scratchA means that, with no description, scratchA[0] is zero and ListCreate
    // receives null instead of leftover text.
    std::memset(scratchA, 0, sizeof scratchA);
    if (cursor < tokenCount) {
        TokenText(Token(cursor++), scratchA, sizeof scratchA);
        if (std::strlen(scratchA) > kDescriptionMax)
            return ReportMessage(kMsgDescriptionLength);
    }
    if (cursor < tokenCount)
        return ReportMessage(kMsgUnexpected, Token(cursor));
    // Reserved names are checked only after the whole syntax has been accepted.
    if (ListIsReservedName(name))
        return ReportMessage(kMsgInvalidName);
    const int rc = ListCreate(type, name, scratchA[0] ? scratchA : nullptr, kListKindUser);
    return ReportListResult(static_cast<uint32_t>(rc), name);
}

// Runs in passes around the question. The first pass (subPos 0) validates and asks. Later passes
// go through ListAnswerStep and delete the list named in scratchA only on yes, so scratchA must
// survive between passes.
CliResult CCliSession::CmdListDelete(const CliNode*)
{
    if (state.subPos != 0) {
        const CliResult r = ListAnswerStep(&CCliSession::CmdListDelete);
        if (r != kListAnswerYes)
            return r;
        return ReportListResult(static_cast<uint32_t>(ListDelete(scratchA)), scratchA);
    }
    // Per-command state is reset only on the first pass, so the answer passes keep repeat.
    listCmd = {};
    if (const CliResult r = CheckNameArg(*this, kHelpDelete))
        return r;
    bool force = false;
    // Only -F, in any case, may follow the name; it deletes without asking.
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
    // Replaces the typed name in scratchA with the stored spelling, which the messages and the
    // later delete then use.
    ListGetName(id, scratchA, sizeof scratchA);
    if (ListIsSystemKind(kind))
        return ReportMessage(kMsgReadOnlyDelete);
    // A referenced list is never deleted. The sentence is begun here, and ShowListReferences
    // continues the output with this one list's references.
    if (ListIsInUse(id)) {
        out.Clear();
        out.AppendText("\r\n\r\nLIST:").AppendText(scratchA).AppendText(" CANNOT BE DELETED BECAUSE IT IS STILL");
        listCmd.listId = id;
        listCmd.refStep = 0;
        listCmd.allLists = false;
        return ShowListReferences(nullptr);
    }
    if (force)
        return ReportListResult(static_cast<uint32_t>(ListDelete(scratchA)), scratchA);
    out.Clear();
    out.AppendText("\r\n\r\nYOU ARE GOING TO DELETE THE LIST:").AppendText(scratchA);
    return ListAskQuestion(&CCliSession::CmdListDelete);
}

// The new name goes to scratchB so that scratchA keeps the old name for the lookup in
// SetUserListField. System lists answer with the delete read-only message.
CliResult CCliSession::CmdListRename(const CliNode*)
{
    if (const CliResult r = CheckNameArg(*this, kHelpRename))
        return r;
    if (cursor >= tokenCount)
        return ReportMessage(kMsgValueExpected, "NEW LIST 'Name'");
    std::memset(scratchB, 0, sizeof scratchB);
    TokenText(Token(cursor++), scratchB, sizeof scratchB);
    if (scratchB[0] == '\0')
        return ReportMessage(kMsgInvalidName);
    if (std::strlen(scratchB) > kNewNameMax)
        return ReportMessage(kMsgNameLength);
    if (ListIsReservedName(scratchB))
        return ReportMessage(kMsgInvalidName);
    return SetUserListField(*this, kMsgReadOnlyDelete, 4, scratchB, 17, scratchB);
}

CliResult CCliSession::CmdListDescription(const CliNode*)
{
    if (const CliResult r = CheckNameArg(*this, kHelpDescription))
        return r;
    // With no token, the description is all zero bytes, so DESCRIPTION on its own writes an empty
    // value.
    std::memset(scratchB, 0, sizeof scratchB);
    if (cursor < tokenCount) {
        TokenText(Token(cursor++), scratchB, sizeof scratchB);
        if (std::strlen(scratchB) > kDescriptionMax)
            return ReportMessage(kMsgDescriptionLength);
    }
    return SetUserListField(*this, kMsgReadOnlyDescription, 5, scratchB, 72, nullptr);
}

CliResult CCliSession::CmdListEditable(const CliNode*)
{
    if (const CliResult r = CheckNameArg(*this, kHelpEditable))
        return r;
    // A missing value appears as an empty token. Like any value KwParseNoYes rejects, it is
    // reported through result code 15 with the token.
    const char* value = Token(cursor);
    uint8_t editable = 0;
    if (value[0] == '\0' || KwParseNoYes(value, &editable) != 0)
        return ReportListResult(15, value);
    ++cursor;
    // Only the single parsed byte is written, as parameter 8.
    return SetUserListField(*this, kMsgReadOnlyEditable, 8, &editable, 1, nullptr);
}

// Prints the status line and the heading of one list. It then either hands over to
// ShowListReferences, which continues the output, or reports that the list is not referred.
CliResult CCliSession::CmdListReferences(const CliNode*)
{
    listCmd = {};
    if (const CliResult r = CheckNameArg(*this, kHelpReferences))
        return r;
    if (cursor < tokenCount)
        return ReportMessage(kMsgUnexpected, Token(cursor));
    uint8_t id = 0;
    const int rc = ListIdByName(scratchA, &id, 1);
    if (rc != 0)
        return ReportListResult(static_cast<uint32_t>(rc), nullptr);
    cListRecord list{};
    const CfgError read = TabGetRecord(kListTableId, id, &list, sizeof list);
    if (read != CFG_SUCCESS)
        return ReportListResult(static_cast<uint32_t>(read), scratchA);
    out.Clear();
    CliAppendTableStatusLine(kListTableId, out, 2);
    AppendListHeading(out, id, list, false);
    if (ListIsInUse(id)) {
        listCmd.listId = id;
        listCmd.refStep = 0;
        listCmd.allLists = false;
        return ShowListReferences(nullptr);
    }
    out.AppendText("   NOT REFERRED.").AppendNewline();
    return FinishOutput(out);
}

// Uses the same two-pass question as DELETE. On yes, the result of ListRefreshClusterNumbers is
// reported without text.
CliResult CCliSession::CmdListInit(const CliNode*)
{
    if (state.subPos != 0) {
        const CliResult r = ListAnswerStep(&CCliSession::CmdListInit);
        if (r != kListAnswerYes)
            return r;
        return ReportListResult(static_cast<uint32_t>(ListRefreshClusterNumbers()), nullptr);
    }
    listCmd = {};
    uint32_t help = 0;
    if (HasHelpToken(&help))
        return ShowHelp(kHelpInit, help);
    if (!TabExists(kListTableId))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (cursor < tokenCount)
        return ReportMessage(kMsgUnexpected, Token(cursor));
    out.Clear();
    out.AppendText("\r\n\r\nYOU ARE GOING TO REFRESH THE AUTOMATICALLY GENERATED LISTs\r\n"
                   "(i.e. NumClus, NumIax and NumSip.)\r\n"
                   "THEY WILL BE DELETED AND RECREATED");
    return ListAskQuestion(&CCliSession::CmdListInit);
}
