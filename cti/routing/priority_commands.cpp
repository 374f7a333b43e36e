/*
 * Runs the add, clear, set and move commands of a priority-ordered rule table, with the table, its
 * limits, its message texts and its store callbacks supplied by a CtiPriorityCommands record. Add,
 * clear and set first call the record's steps member on the session with their own help code,
 * which also yields the token used when a store error is reported. Move parses its two priorities
 * through the session instead and checks them against lastPriority. Any refused check or failed
 * store call ends the command with its report, and success ends with the executed message.
 */
#include "cti/routing/priority_commands.h"

#include "confdb/tab_manager.h"

CliResult CtiPriorityAdd(CCliSession& s, const CtiPriorityCommands& c) {
    const char* prToken = nullptr;
    if (const CliResult r = (s.*c.steps)(c.helpAdd, &prToken)) return r;
    const uint32_t count = TabRowCount(c.table);
    if (count >= c.rows) return s.ReportMessage(c.full);
    // An index past the used rows is lowered to the row count, so with 3 rules a requested index 7
    // adds the rule at 3, right behind the last one.
    const uint32_t priority = s.state.index > count ? count : s.state.index;
    // The state is saved before the insert so that it can be put back if the parameters after the
    // priority are refused.
    uint8_t saved[64] = {};
    c.save(saved);
    if (const CfgError r = c.insert(priority); r != CFG_SUCCESS) return s.ReportStoreResult(r, prToken);
    if (s.cursor < s.tokenCount) {
        // Parameters following the priority are parsed into the new row; if they are refused, the
        // row is removed and the saved state restored, leaving the table as it was.
        if (const CliResult r = (s.*c.parse)(priority)) {
            if (const CfgError d = c.remove(priority); d != CFG_SUCCESS) {
                // When the removal itself fails, output already produced by the parse is cleared
                // so only the store error is reported.
                s.out.Clear();
                return s.ReportStoreResult(d, prToken);
            }
            c.restore(saved);
            return r;
        }
    }
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CtiPriorityClear(CCliSession& s, const CtiPriorityCommands& c) {
    const char* prToken = nullptr;
    if (const CliResult r = (s.*c.steps)(c.helpClear, &prToken)) return r;
    if (const CfgError r = c.remove(s.state.index); r != CFG_SUCCESS) return s.ReportStoreResult(r, prToken);
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CtiPrioritySet(CCliSession& s, const CtiPriorityCommands& c) {
    const char* prToken = nullptr;
    if (const CliResult r = (s.*c.steps)(c.helpSet, &prToken)) return r;
    if (s.cursor >= s.tokenCount) return s.ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = (s.*c.parse)(s.state.index)) return r;
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CtiPriorityMove(CCliSession& s, const CtiPriorityCommands& c) {
    CliMovePriorities m;
    if (const CliResult r = s.ParseMovePriorities(c.helpMove, &m)) return r;
    if (!c.present()) return s.ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (m.from > c.lastPriority) return s.ReportMessage(CLI_MSG_INVALID_VALUE, s.Token(m.firstAt));
    if (m.to > c.lastPriority) return s.ReportMessage(CLI_MSG_INVALID_VALUE, s.Token(m.secondAt));
    if (const CliResult absent = s.ReportRowMissing(c.table, m.from, c.empty, c.notPresent)) return absent;
    if (const CliResult r = s.ReportTrailingTokens(c.helpMove)) return r;
    if (const CfgError r = c.move(m.from, m.to); r != CFG_SUCCESS)
        return s.ReportStoreResult(r, s.Token(s.tokenCount - 1));
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}
