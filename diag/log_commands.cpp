// D L, D LDD, D LDDE and D LE list the appliance's logs page by page; C L and
// C LE re-create the system and exceptions logs empty.
#include <cstring>

#include "cli/argument_parsers.h"
#include "cli/session.h"
#include "common/os/calendar.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/general/sys_values.h"
#include "confdb/general/time_zones.h"
#include "diag/dbg_log.h"
#include "diag/log_display.h"
#include "diag/log_readers.h"

namespace {

// Message codes handed to ReportMessage; in ParseSystemLogArgs, kMsgUnexpectedParameter also
// rejects a keyword given a second time.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgLogBusy = 114;
constexpr CliMessageCode kMsgLogCorrupted = 115;
constexpr CliMessageCode kMsgLogEmpty = 116;
constexpr CliMessageCode kMsgLogError = 119;
constexpr CliMessageCode kMsgLogMissing = 120;
constexpr CliMessageCode kMsgTooManyValues = 155;

// Help texts that ShowHelpAll lists when a "?" is among the tokens.
constexpr uint32_t kHelpDebugLog = 30;
constexpr uint32_t kHelpDebugLogExtended = 31;
constexpr uint32_t kHelpSystemLog = 32;
constexpr uint32_t kHelpClearSystemLog = 33;
constexpr uint32_t kHelpExceptionsLog = 34;
constexpr uint32_t kHelpClearExceptionsLog = 35;

// The class mask that DebugLogFirstCall forces on the debug filter when a CD:, CG:, SCD:, SCG: or
// USER: filter is given.
constexpr uint16_t kClassCtir = 0x0800;
constexpr uint32_t kFTextMax = 70;
// Upper bound of LAST:n in the system log arguments; n must be 1 to 999 unless it is RUN.
constexpr uint16_t kLastLinesMax = 999;
constexpr uint32_t kLineSize = 512;
// The exceptions listing reads no further record once fewer than this many bytes of the output
// capacity remain free.
constexpr uint32_t kXcpRoomLeft = 300;
// Store result codes given to ReportStoreResult: TakeFText returns them, and the call keyword
// checks use them.
constexpr int kStoreInvalid = 15;
constexpr int kStoreBadLength = 16;
// The code that cLogDisplayState::ParseTime and ParseDate return on success; any other return is a
// message code to report with the token.
constexpr int kTimeTaken = 42;

// The filters of the running listing and its read buffers, kept outside the
// session.
cLogDisplayState g_display;
// Head and details of one debug log record, filled by LogDbgReadNext.
char g_head[kLineSize];
char g_details[kLineSize];
// One system log line; its first byte is a '^' that is never shown.
char g_line[kLineSize];

// The value of a token that starts with the keyword, without regard to case;
// null when it does not.
const char* KeywordValue(const char* token, const char* keyword)
{
    // TxtFindNoCase must find the keyword at the very start of the token. A token of just "CD:"
    // yields an empty value, not null, so callers test value[0] themselves.
    const size_t n = std::strlen(keyword);
    if (std::strlen(token) < n || TxtFindNoCase(token, keyword) != token)
        return nullptr;
    return token + n;
}

// Message 119 text: the host error when the reader holds one, else the
// reader's text of its result.
const char* LogErrorText(char* buffer, uint32_t size, int lastError, const char* codeText)
{
    // With no host error, the reader's own text is returned unchanged and the buffer is not used.
    if (lastError == 0)
        return codeText;
    // The stream writes into the caller's buffer, so the returned text stays valid as long as that
    // buffer does.
    cTextStream s;
    s.Bind(buffer, size);
    LogErrnoText(s, lastError);
    return s.Finish();
}

// The F: text without its double quotes: 0, or store code 15 when empty and
// 16 when longer than 70 characters.
int TakeFText(const char* value)
{
    char stripped[cLogDisplayState::kValueSize];
    TxtStripQuotes(value, stripped, sizeof stripped);
    const size_t n = std::strlen(stripped);
    if (n == 0)
        return kStoreInvalid;
    if (n > kFTextMax)
        return kStoreBadLength;
    // Copies n + 1 bytes so the terminator comes along; the new text replaces any earlier F: text.
    std::memcpy(g_display.fText, stripped, n + 1);
    return 0;
}

// A time given without a date is a time of today.
void FromToday(cDateTime& from)
{
    // Only the date is taken from now; the hour, minute and second already parsed into from are
    // kept.
    cDateTime now{};
    CalLocalNow(&now);
    from.day = now.day;
    from.month = now.month;
    from.year = now.year;
}

// C L and C LE: no argument but "?", then the re-creation of the log.
CliResult ClearLog(CCliSession& session, uint32_t help, int (*clear)(), int (*lastError)(),
                   const char* (*errorText)(uint32_t))
{
    if (session.HasHelpToken())
        return session.ShowHelpAll(help);
    // Any token left after the command word is an error, and the first one is named.
    if (session.cursor < session.tokenCount)
        return session.ReportMessage(kMsgUnexpectedParameter, session.Token(session.cursor));
    // clear returns 0 on success; any other value is the reader's result code, turned into text
    // for message 119.
    const int result = clear();
    if (result == 0)
        return session.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    char text[kLineSize];
    return session.ReportMessage(kMsgLogError,
                                 LogErrorText(text, sizeof text, lastError(), errorText(static_cast<uint32_t>(result))));
}

}  // namespace

void CCliSession::CloseLogDisplays()
{
    // Only the logs whose flag is set are closed. Clearing all three flags afterwards keeps a
    // second call from closing the same handles again.
    if (sysLogOpen)
        LogSysClose(sysLogHandle);
    if (dbgLogOpen)
        LogDbgClose(dbgLogHandle);
    if (xcpLogOpen)
        LogXcpClose(xcpLogHandle);
    sysLogOpen = dbgLogOpen = xcpLogOpen = 0;
    trcDisplay.Release();  // a trace listing stopped at a page prompt
}

// listPos 0 marks the first call of a listing. Later pages go to DisplayDebugLog, since that is
// the method the first call registers with MoreOutput.
CliResult CCliSession::DisplayDebugLogExtended(const CliNode* table)
{
    if (state.listPos == 0)
        return DebugLogFirstCall(true);
    return DisplayDebugLog(table);
}

// Parses the arguments, opens the debug log and writes the column header as the first page. The
// next page starts with DisplayDebugLog.
CliResult CCliSession::DebugLogFirstCall(bool extended)
{
    out.Clear();
    char text[kLineSize];
    if (HasHelpToken())
        return ShowHelpAll(extended ? kHelpDebugLogExtended : kHelpDebugLog);
    // Dates and times are allowed. Explain and extended both follow the command, and wrapping
    // stays on unless NW or NOWRAP is given.
    if (CliResult r = ParseDebugLogArgs(true, extended, extended, false); r != 0)
        return r;
    int result = LogDbgOpen(kDbgLogFileName, &dbgLogHandle);
    if (result == LOGDBG_EMPTY)
        return ReportMessage(kMsgLogEmpty);
    if (result == LOGDBG_BUSY)
        return ReportMessage(kMsgLogBusy);
    if (result != LOGDBG_OK)
        return ReportMessage(kMsgLogError, LogErrorText(text, sizeof text, LogDbgLastError(),
                                                        LogDbgErrorText(static_cast<uint32_t>(result))));
    // From here on the handle is open, so CloseLogDisplays closes it if the listing is dropped.
    dbgLogOpen = 1;
    cDbgLogFilter& filter = g_display.filter;
    // A call filter only reads CTIR rows, so any other class mask, or none at all, is replaced and
    // the user is told. When the mask is already CTIR, nothing is printed.
    if (g_display.callFilter && filter.classMask != kClassCtir) {
        filter.active = 1;
        filter.classMask = kClassCtir;
        out.AppendText("\r\n\r\nCD/CG/SCD/SCG/USER FILTERs automatically apply 'E:CTIR' filter.");
    }
    out.AppendText("\r\n\r\nDate   Time   Resource   Ses   Id   Event          Parameters\r\n");
    out.AppendText("------ ------ ---------- ----- ---- -------------- --------------------------------------\r\n");
    // listPos 1 makes later calls read records instead of parsing the arguments again.
    state.listPos = 1;
    CommitOutput();
    return MoreOutput(&CCliSession::DisplayDebugLog);
}

// Each call after the first returns at most one formatted row as its page. It reads records until
// one passes the call filter and the F: text.
CliResult CCliSession::DisplayDebugLog(const CliNode*)
{
    if (state.listPos == 0)
        return DebugLogFirstCall(false);
    out.Clear();
    char text[kLineSize];
    for (;;) {
        // Both lengths go in as buffer sizes and come back as record lengths, so they are reset
        // for every read.
        uint32_t headLength = sizeof g_head;
        uint32_t detailsLength = sizeof g_details;
        int result = LogDbgReadNext(dbgLogHandle, &g_display.filter, g_head, &headLength, g_details, &detailsLength);
        if (result == LOGDBG_LAST_RECORD)
            break;
        // On any failing result, the handle is closed and the flag cleared before the message goes
        // out, so CloseLogDisplays won't close it again.
        if (result != LOGDBG_OK) {
            const int lastError = LogDbgLastError();
            LogDbgClose(dbgLogHandle);
            dbgLogOpen = 0;
            // A host error, or a read error even without one, is shown as "[n] - text -" from
            // LogErrnoText. Other results use the reader's text of the code.
            if (lastError != 0 || result == LOGDBG_READ_ERROR) {
                cTextStream s;
                s.Bind(text, sizeof text);
                LogErrnoText(s, lastError);
                return ReportMessage(kMsgLogError, s.Finish());
            }
            return ReportMessage(kMsgLogError, LogDbgErrorText(static_cast<uint32_t>(result)));
        }
        // Records with neither head nor details are skipped without being formatted.
        if (headLength == 0 && detailsLength == 0)
            continue;
        if (!g_display.MatchCall(g_head, headLength, g_details, detailsLength))
            continue;
        LogFormatRow(out, g_head, headLength, g_details, detailsLength, g_display.filter.noWrap);
        // The F: text is searched in the formatted row, wrapped lines included. A "NEW RUN" row
        // gets no exception here.
        if (g_display.MatchText(out.Finish(), false)) {
            CommitOutput();
            return MoreOutput(&CCliSession::DisplayDebugLog);
        }
        // A rejected row is dropped, so only a row that passes ever leaves in the page.
        out.Clear();
    }
    LogDbgClose(dbgLogHandle);
    dbgLogOpen = 0;
    // A host error still pending after the last record is reported, with an empty code text.
    if (const int lastError = LogDbgLastError(); lastError != 0)
        return ReportMessage(kMsgLogError, LogErrorText(text, sizeof text, lastError, ""));
    return FinishOutput(out);
}

// Resets all filters of g_display and fills them from the tokens after the cursor. A keyword may
// be repeated, and the later value replaces the earlier one. It returns 0, or the result of the
// message it reported for the first bad token.
CliResult CCliSession::ParseDebugLogArgs(bool dateTimeAllowed, bool explain, bool extended, bool noWrap)
{
    g_display.Reset();
    cDbgLogFilter& filter = g_display.filter;
    filter.explain = explain;
    filter.extended = extended;
    filter.noWrap = noWrap;
    bool timeGiven = false;
    bool dateGiven = false;
    const char* timeToken = nullptr;
    // List parse results: a bad item gives message 40 with the token, too many items give message
    // 155 with the keyword name, and any other code goes to ReportStoreResult unchanged.
    const auto listResult = [this](int code, const char* token, const char* name) -> CliResult {
        if (code == kLogParseBad)
            return ReportMessage(kMsgBadValue, token);
        if (code == kLogParseTooMany)
            return ReportMessage(kMsgTooManyValues, name);
        return ReportStoreResult(static_cast<uint32_t>(code), token);
    };
    struct cCallKeyword {
        const char* keyword;
        char* value;
        int (*check)(const char*);
    };
    // Each call keyword with the buffer it fills and the check its value must pass; USER: has no
    // check, so only its length is tested.
    const cCallKeyword callKeywords[] = {
        {"CD:", g_display.cdList, &cLogDisplayState::CheckCalledList},
        {"CG:", g_display.cgList, &cLogDisplayState::CheckCallingList},
        {"SCD:", g_display.scdList, &cLogDisplayState::CheckSubaddrList},
        {"SCG:", g_display.scgList, &cLogDisplayState::CheckSubaddrList},
        {"USER:", g_display.userList, nullptr},
    };

    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const char* value = nullptr;
        // Keywords are tried in this order; the call keywords come last. "SCD:" cannot be taken
        // for "CD:" because KeywordValue matches only at the start of the token.
        if ((value = KeywordValue(token, "E:"))) {
            uint16_t mask = 0;
            if (int r = SysParseDebugClasses(value, &mask); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
            filter.classMask = mask;
            filter.active = 1;
        } else if ((value = KeywordValue(token, "F:"))) {
            if (int r = TakeFText(value); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
        } else if ((value = KeywordValue(token, "RES:"))) {
            uint8_t count = 0;
            if (int r = LogParseResourceList(value, filter.resources, &count); r != kLogParseOk)
                return listResult(r, token, "RES");
            // A value of A or ALL gives a count of 0, yet the filter is still marked active.
            filter.hasResources = count;
            filter.active = 1;
        } else if ((value = KeywordValue(token, "SES:"))) {
            if (int r = LogParseSessionList(value, filter.sessions, &filter.sessionCount); r != kLogParseOk)
                return listResult(r, token, "SES");
            filter.active = 1;
        } else if ((value = KeywordValue(token, "ID:"))) {
            if (int r = LogParseIdList(value, filter.ids, &filter.idCount); r != kLogParseOk)
                return listResult(r, token, "ID");
            filter.active = 1;
        } else if (TxtEqualNoCase(token, "RX")) {
            g_display.direction = kLogDirRx;
        } else if (TxtEqualNoCase(token, "TX")) {
            g_display.direction = kLogDirTx;
        } else if (TxtEqualNoCase(token, "RXTX") || TxtEqualNoCase(token, "TXRX")) {
            g_display.direction = kLogDirBoth;
        } else if (TxtEqualNoCase(token, "NW") || TxtEqualNoCase(token, "NOWRAP")) {
            filter.noWrap = 1;
        } else if (dateTimeAllowed && CliIsTimeText(token, nullptr, nullptr, nullptr)) {
            if (int r = cLogDisplayState::ParseTime(token, &filter.from); r != kTimeTaken)
                return ReportMessage(static_cast<CliMessageCode>(r), token);
            timeGiven = true;
            timeToken = token;
        } else if (dateTimeAllowed && CliIsDateText(token)) {
            if (int r = cLogDisplayState::ParseDate(token, &filter.from); r != kTimeTaken)
                return ReportMessage(static_cast<CliMessageCode>(r), token);
            dateGiven = true;
        } else {
            const cCallKeyword* call = nullptr;
            for (const cCallKeyword& k : callKeywords) {
                if ((value = KeywordValue(token, k.keyword))) {
                    call = &k;
                    break;
                }
            }
            if (!call)
                return ReportMessage(kMsgBadParameter, token);
            // An empty value, as in "CG:", is reported as a bad length.
            if (value[0] == '\0')
                return ReportStoreResult(kStoreBadLength, token);
            // The value must be shorter than kValueSize so strcpy fits, and it must pass the
            // keyword's check when there is one.
            if (std::strlen(value) >= cLogDisplayState::kValueSize ||
                (call->check && call->check(value) != kLogParseOk))
                return ReportStoreResult(kStoreInvalid, token);
            std::strcpy(call->value, value);
            // Any call keyword turns on MatchCall and, later, the forced CTIR class in
            // DebugLogFirstCall.
            g_display.callFilter = 1;
        }
    }
    // A time with no date means today; a date with no time keeps the zeroed time from Reset.
    if (timeGiven && !dateGiven)
        FromToday(filter.from);
    if (timeGiven && !CalFitsSecs1980(&filter.from))
        return ReportMessage(kMsgBadValue, timeToken);
    if (timeGiven || dateGiven)
        filter.active = 1;
    return 0;
}

// Parses LAST:, F:, a time and a date for the system log. Each may be given only once, and any
// other token is rejected.
CliResult CCliSession::ParseSystemLogArgs()
{
    g_display.Reset();
    cDateTime& from = g_display.filter.from;
    bool lastGiven = false;
    bool textGiven = false;
    bool timeGiven = false;
    bool dateGiven = false;
    const char* timeToken = nullptr;
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const char* value = nullptr;
        if ((value = KeywordValue(token, "LAST:"))) {
            if (lastGiven)
                return ReportMessage(kMsgUnexpectedParameter, token);
            lastGiven = true;
            uint16_t count = 0;
            // LAST:RUN picks the lines from the last run. Any other value must be a number from 1
            // to 999, and without LAST: the value stays at the 0xFFFF set by Reset.
            if (TxtEqualNoCase(value, "RUN"))
                g_display.lastLines = kSysLogFromLastRun;
            else if (ValParseU16(value, &count) && count >= 1 && count <= kLastLinesMax)
                g_display.lastLines = count;
            else
                return ReportStoreResult(kStoreInvalid, token);
        } else if ((value = KeywordValue(token, "F:"))) {
            if (textGiven)
                return ReportMessage(kMsgUnexpectedParameter, token);
            textGiven = true;
            if (int r = TakeFText(value); r != 0)
                return ReportStoreResult(static_cast<uint32_t>(r), token);
        } else if (CliIsTimeText(token, nullptr, nullptr, nullptr)) {
            if (timeGiven)
                return ReportMessage(kMsgUnexpectedParameter, token);
            timeGiven = true;
            timeToken = token;
            if (int r = cLogDisplayState::ParseTime(token, &from); r != kTimeTaken)
                return ReportMessage(static_cast<CliMessageCode>(r), token);
        } else if (CliIsDateText(token)) {
            if (dateGiven)
                return ReportMessage(kMsgUnexpectedParameter, token);
            dateGiven = true;
            if (int r = cLogDisplayState::ParseDate(token, &from); r != kTimeTaken)
                return ReportMessage(static_cast<CliMessageCode>(r), token);
        } else {
            return ReportMessage(kMsgBadParameter, token);
        }
    }
    if (timeGiven && !dateGiven)
        FromToday(from);
    // The date alone fits the seconds count: a time can still take it past the end.
    if (timeGiven && !CalFitsSecs1980(&from))
        return ReportMessage(kMsgBadValue, timeToken);
    return 0;
}

// The first call parses, opens the log and shows the current local time as its page. Each later
// call shows at most one line that passes the filters.
CliResult CCliSession::DisplaySystemLog(const CliNode*)
{
    out.Clear();
    char text[kLineSize];
    if (state.listPos == 0) {
        if (HasHelpToken())
            return ShowHelpAll(kHelpSystemLog);
        if (CliResult r = ParseSystemLogArgs(); r != 0)
            return r;
        int result = LogSysOpen(g_display.lastLines, &sysLogHandle);
        if (result == LOGSYS_EMPTY)
            return ReportMessage(kMsgLogEmpty);
        // A not-found result is reported as a missing log only when the host error is 2; otherwise
        // it falls through to the generic error message.
        if (result == LOGSYS_NOT_FOUND && LogSysLastError() == 2)
            return ReportMessage(kMsgLogMissing);
        if (result != LOGSYS_OK)
            return ReportMessage(kMsgLogError,
                                 LogErrorText(text, sizeof text, LogSysLastError(), LogSysErrorText(result)));
        sysLogOpen = 1;
        // The local time now, with the offset from UTC.
        cDateTime now{};
        CalLocalNow(&now);
        cTzOffset offset{};
        // The time zone offset is handed to TzCurrentOffset and TxtAppendUtcTzOffset as raw bytes.
        TzCurrentOffset(reinterpret_cast<uint8_t*>(&offset));
        out.AppendText("\r\n\r\nCurrent Local Time: ").AppendText(CalWeekdayNameOf(now.year, now.month, now.day));
        out.AppendChar(' ');
        TxtAppendDateTime(out, now.day, now.month, now.year, " ", now.hour, now.minute, now.second);
        out.AppendText(" (");
        TxtAppendUtcTzOffset(out, reinterpret_cast<const uint8_t*>(&offset));
        out.AppendText(")\r\n\r\n");
        state.listPos = 1;
        CommitOutput();
        return MoreOutput(&CCliSession::DisplaySystemLog);
    }

    int result = LOGSYS_OK;
    for (;;) {
        uint32_t length = sizeof g_line;
        result = LogSysReadLine(sysLogHandle, g_line, &length);
        // Lines of zero length are skipped; a last line that has text is still handled.
        if ((result == LOGSYS_OK || result == LOGSYS_LAST_RECORD) && length > 0) {
            const char* line = g_line + 1;  // without its '^'
            // With newRunPasses true, a line holding "NEW RUN" passes whatever the F: text is.
            const bool textPasses = g_display.MatchText(line, true);
            // OK means the line is at or after the from time. Lines before it are skipped, and any
            // other result ends the listing with an error.
            const int after = LogSysLineAfter(g_line, &g_display.filter.from);
            if (after != LOGSYS_OK && after != LOGSYS_BEFORE_FILTER) {
                result = after;
                break;
            }
            if (after == LOGSYS_OK && textPasses) {
                out.AppendBytes(line, length - 1);
                // A line read with LAST_RECORD stays in out; the loop then ends and FinishOutput
                // sends it with the end of the listing.
                if (result == LOGSYS_OK) {
                    CommitOutput();
                    return MoreOutput(&CCliSession::DisplaySystemLog);
                }
            }
        }
        // Any result other than OK ends the loop: the last record ends it normally, anything else
        // as an error.
        if (result != LOGSYS_OK)
            break;
    }
    sysLogOpen = 0;
    LogSysClose(sysLogHandle);
    if (result == LOGSYS_LAST_RECORD)
        return FinishOutput(out);
    return ReportMessage(kMsgLogError, LogErrorText(text, sizeof text, LogSysLastError(),
                                                    LogSysErrorText(static_cast<uint32_t>(result))));
}

CliResult CCliSession::ClearSystemLog(const CliNode*)
{
    return ClearLog(*this, kHelpClearSystemLog, &LogSysClear, &LogSysLastError, &LogSysErrorText);
}

// No arguments are allowed. After opening, each call fills one page with as many records as fit
// and hands the next page to itself through MoreOutput.
CliResult CCliSession::DisplayExceptionsLog(const CliNode*)
{
    out.Clear();
    char text[kLineSize];
    if (state.listPos == 0) {
        if (HasHelpToken())
            return ShowHelpAll(kHelpExceptionsLog);
        if (cursor < tokenCount)
            return ReportMessage(kMsgUnexpectedParameter, Token(cursor));
        int result = LogXcpOpen(&xcpLogHandle);
        switch (result) {
        case LOGXCP_OK:
            break;
        case LOGXCP_BUSY:
            return ReportMessage(kMsgLogBusy);
        case LOGXCP_EMPTY:
            return ReportMessage(kMsgLogEmpty);
        case LOGXCP_BAD_LENGTH:
            return ReportMessage(kMsgLogCorrupted);
        case LOGXCP_NOT_FOUND:
            return ReportMessage(kMsgLogMissing);
        default:
            return ReportMessage(kMsgLogError, LogErrorText(text, sizeof text, LogXcpLastError(),
                                                            LogXcpErrorText(static_cast<uint32_t>(result))));
        }
        xcpLogOpen = 1;
        state.listPos = 1;
        out.AppendText("\r\n\r\n");
    }

    // The record is zeroed before each read, so strnlen finds the end of a record shorter than the
    // buffer.
    uint8_t record[kLineSize];
    int result = LOGXCP_OK;
    while (out.GetLength() + kXcpRoomLeft < outCapacity) {
        std::memset(record, 0, sizeof record);
        uint32_t count = 1;
        result = LogXcpRead(xcpLogHandle, record, sizeof record, &count);
        if (result != LOGXCP_OK)
            break;
        out.AppendBytes(record, static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(record), kXcpRecordSize)));
    }
    // OK here means the loop stopped for lack of room, so the records read so far form a page and
    // reading goes on later.
    if (result == LOGXCP_OK) {
        CommitOutput();
        return MoreOutput(&CCliSession::DisplayExceptionsLog);
    }
    xcpLogOpen = 0;
    LogXcpClose(xcpLogHandle);
    const int lastError = LogXcpLastError();
    // A host error is reported even when the reader reached the last record.
    if (result == LOGXCP_LAST_RECORD && lastError == 0) {
        // The last record read ends with the first byte of an unused one.
        uint32_t length = out.GetLength();
        // When the output overflowed, its length is left as it is.
        if (length > 0 && !out.IsOverflowed())
            --length;
        // The trimmed length and terminator are written straight into the session's output buffer,
        // in place of a FinishOutput call.
        if (outLength)
            *outLength = length;
        if (outBuffer)
            outBuffer[length] = '\0';
        return Done();
    }
    return ReportMessage(kMsgLogError,
                         LogErrorText(text, sizeof text, lastError, LogXcpErrorText(static_cast<uint32_t>(result))));
}

CliResult CCliSession::ClearExceptionsLog(const CliNode*)
{
    return ClearLog(*this, kHelpClearExceptionsLog, &LogXcpClear, &LogXcpLastError, &LogXcpErrorText);
}
