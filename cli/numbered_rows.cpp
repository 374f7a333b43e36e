// A, C and S over a table whose rows a number names.
#include "cli/numbered_rows.h"

#include "cli/session.h"
#include "confdb/tab_manager.h"

// Steps the cursor back one token and parses the number into state.index, and its text into word.
// It returns 0 only when the service is there and the number lies in first..last; for example,
// with a range of 1..8, "ID:9" reports INVALID_VALUE quoting the word.
CliResult CCliSession::NumberedRowId(const CliNumberedRows& t, uint32_t help, bool moreAllowed, char* word)
{
    if (cursor > 0)
        --cursor;
    if (uint32_t helpAt = 0; help != 0 && HasHelpToken(&helpAt))
        return ShowHelp(help, helpAt);
    const CliResult r = ParseIdArgWord(t.key, t.params, t.title, moreAllowed, word);
    if (r != 0)
        return r;
    if (t.present ? !t.present() : !TabExists(t.table))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (state.index < t.first || state.index > t.last)
        return ReportMessage(CLI_MSG_INVALID_VALUE, word);
    return 0;
}

CliResult CCliSession::NumberedRowCreate(const CliNumberedRows& t, uint32_t number, const char* word)
{
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The table's change marks are saved before the row is created, so that a failed apply can put
    // them back.
    TabSaveModified(t.table, &modified, &refreshed);
    const int created = t.create(number);
    if (created != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(created), word);
    // With nothing after the number, creating the row is the whole command.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    const CliResult r = (this->*t.apply)(number);
    if (r == 0)
        return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // All or nothing: the new row goes again, and with it the table's marks
    // of a change; a row that stays keeps them.
    const int removed = t.remove(number);
    if (removed != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(removed), word);
    TabRestoreModified(t.table, modified, refreshed);
    return r;
}

CliResult CCliSession::NumberedRowAdd(const CliNumberedRows& t)
{
    char word[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = NumberedRowId(t, t.helpAdd, true, word))
        return r;
    const uint32_t number = state.index;
    // A rowLimit of 0 defers to the table's own fullness. kCliNoRowLimit makes the count check
    // true only at UINT32_MAX rows.
    if (t.rowLimit == 0 ? TabIsFull(t.table) : TabRowCount(t.table) >= t.rowLimit)
        return ReportMessage(t.full);
    if (TabRowExists(t.table, number))
        return ReportMessage(t.exists);
    return NumberedRowCreate(t, number, word);
}

// Walks state.index up to state.last, stopping before end, and skips rows that are not in use or
// whose record cannot be read. The index moves past the row it returns, so the next call resumes
// there; it returns false once the range is used up.
bool CCliSession::NumberedRowNext(uint16_t table, uint32_t end, void* record, uint32_t size, uint32_t* row)
{
    for (; state.index <= state.last && state.index < end; ++state.index) {
        if (TabRowExists(table, state.index) && TabGetRecord(table, state.index, record, size) == CFG_SUCCESS) {
            *row = state.index++;
            return true;
        }
    }
    return false;
}

// C and S both need the row in use. An empty table and a missing row get different messages.
CliResult CCliSession::NumberedRowInUse(const CliNumberedRows& t, uint32_t help, bool moreAllowed, char* word)
{
    if (const CliResult r = NumberedRowId(t, help, moreAllowed, word))
        return r;
    return ReportRowMissing(t.table, state.index, t.empty, t.notPresent);
}

CliResult CCliSession::NumberedRowClear(const CliNumberedRows& t)
{
    char word[CLI_TOKEN_SIZE] = {};
    // C allows nothing after the number (moreAllowed is false), so any further token is refused by
    // the id parsing.
    if (const CliResult r = NumberedRowInUse(t, t.helpClear, false, word))
        return r;
    const int removed = t.remove(state.index);
    if (removed != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(removed), word);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::NumberedRowSet(const CliNumberedRows& t)
{
    char word[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = NumberedRowInUse(t, t.helpSet, true, word))
        return r;
    // S with no parameter to apply reports PARAMETER_EXPECTED rather than success.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    const CliResult r = (this->*t.apply)(state.index);
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : r;
}
