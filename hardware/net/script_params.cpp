// S P and D P of the Script resource, over its block and the background
// script rows, and the search F SCRIPT FILE:.
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_services.h"
#include "hardware/hw_params.h"
#include "services/srv_service.h"

namespace {

// Rows in the parameter table are told apart by owner: kScriptType for the description,
// kScriptPort for port parameters, and kScriptTable for background-script fields written with
// TabSetParam.
constexpr uint16_t kScriptType = 555;
constexpr uint16_t kScriptPort = 228;
constexpr uint16_t kScriptTable = 4183;
// ShowScriptParams never walks past this many rows, whatever bg-sesnum holds.
constexpr uint32_t kRows = 50;
constexpr uint32_t kFileMax = 32;
constexpr uint32_t kWdirMax = 128;
constexpr uint32_t kIndent = 7;
constexpr uint32_t kHelpFindScript = 436;

// Port parameter ids and table field ids share this enum. kFieldId is not stored; it only selects
// rows.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamWdir = 8,
    kParamSessions = 9,
    kParamTcp = 11,
    kParamUdp = 12,
    kFieldId = 1,
    kFieldStartup = 2,
    kFieldFile = 3,
};

constexpr CliMessageCode kMsgUnexpected = 74;

// Any value other than 0 or 1 shows as UNKNOWN.
const char* NoYes(uint32_t value) { return value == 0 ? "NO" : value == 1 ? "YES" : "UNKNOWN"; }

// The text without one leading and one trailing double quote.
void DropQuotes(const char* text, char* buffer, uint32_t size)
{
    // Only one quote at each end is removed, and the rest is cut to size-1 characters. An unquoted
    // text is copied as it is, and a lone '"' becomes empty.
    size_t n = std::strlen(text);
    if (n > 0 && text[0] == '"') {
        ++text;
        --n;
    }
    if (n > 0 && text[n - 1] == '"') --n;
    if (n >= size) n = size - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

void AppendScriptRow(cTextStream& out, uint32_t row, const cScriptRow& r)
{
    // The stored name can fill all kFileMax bytes without a terminator. Copying through strnlen
    // into a buffer one byte larger keeps the printed name terminated.
    char file[kFileMax + 1] = {};
    std::memcpy(file, r.file, strnlen(r.file, kFileMax));
    out.AppendSpaces(kIndent).AppendText("id:").AppendUIntWidth(row, -3);
    out.AppendText("startup:").AppendTextWidth(NoYes(r.startup), -5);
    out.AppendText("file:").AppendText(file).AppendNewline();
}

}  // namespace

// Rows are found by keyword, and the list ends at the null row. Separator rows only carry the
// header text.
constexpr CliParamDesc CliScriptParamTable[] = {
    {"DESCR:", kResDescrHelp, kScriptType, 6, 0},
    {"LOG:", kResLogHelp, kScriptPort, kParamLog, 0},
    {"ACT:", "Operation activation [NO, YES]", kScriptPort, kParamAct, 0},
    {"bg-sesnum:", "Maximum number of background sessions [0..50]", kScriptPort, kParamSessions, 0},
    {"tcp-sockets:",
     "Maximum number of TCP sockets that can be opened by all LUA\r\n"
     "           scripts [0..100]",
     kScriptPort, kParamTcp, 0},
    {"udp-sockets:",
     "Maximum number of UDP sockets that can be opened by all LUA\r\n"
     "           scripts [0..100]",
     kScriptPort, kParamUdp, 0},
    {"wdir:",
     "Directory containing script files.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     kScriptPort, kParamWdir, 0},
    {kCliParamSeparator, "- Background scripts -----------------------------------------------", kScriptTable, 0, 0},
    {"id:", "Script index [0..(bg-sesnum - 1)] or A or ALL.", kScriptTable, kFieldId, 0},
    {"startup:", "Enable/disable the script execution at system startup [NO, YES]", kScriptTable, kFieldStartup, 0},
    {"file:",
     "Script file name.\r\n"
     "           Max 32 chars. Spaces require double quotes (E.g. \"my script\").",
     kScriptTable, kFieldFile, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// A message of the command: it replaces the output of the command.
CliResult CCliSession::ScriptFinishLine(const char* text)
{
    // The text is written at offset 0, so any output this command wrote before is replaced. A null
    // outLength records nothing.
    if (outLength) *outLength = WriteOutputAt(0, "%s", text, 0);
    return CLI_RESULT_DONE;
}

// The refusal of one background-script row: "RES:Script ID:n " and the text
// of the store code quoting the token.
CliResult CCliSession::ScriptRowResult(uint32_t row, uint32_t code, const char* token)
{
    // The resource name is built for Script number 1, whatever instance is being set.
    char name[kResNameSize] = {};
    ResNameToBuffer(kScriptType, 1, name, sizeof name);
    char line[64] = {};
    std::snprintf(line, sizeof line, "\r\nRES:%s ID:%u ", name, static_cast<unsigned>(row));
    // The line is appended after the existing output, followed by the text of the store code.
    if (outLength) *outLength += WriteOutputAt(*outLength, "%s", line, 0);
    return AppendResultText(code, token);
}

int CCliSession::ScriptSetBlockToken(uint16_t port, const CliParamDesc& row, const char* value, uint32_t type,
                                     uint32_t number, uint32_t* index)
{
    // The description row carries parameter id 6 as LOG: does; its owner
    // tells them apart.
    if (row.owner == kScriptType) return SetDescrParam(type, number, index);
    switch (row.paramId) {
    case kParamLog: return CliSetResParamLog(port, row.paramId, value);
    case kParamAct: return CliSetResParamNoYes(port, row.paramId, value);
    case kParamWdir: {
        // The directory goes into a fixed, zero-padded field of kWdirMax+1 bytes, so a shorter
        // path also clears the tail of the older one. Example: "C:\My dir\" (10 characters) is
        // stored followed by 119 zeros.
        char dir[kWdirMax + 2] = {};
        char unquoted[CLI_TOKEN_SIZE] = {};
        DropQuotes(value, unquoted, sizeof unquoted);
        if (std::strlen(unquoted) > kWdirMax) return CFG_INVALID_LENGTH;
        std::memcpy(dir, unquoted, std::strlen(unquoted));
        uint32_t length = kWdirMax + 1;
        return PortSetParam(port, row.paramId, dir, &length);
    }
    // bg-sesnum, tcp-sockets and udp-sockets are parsed as one byte each. Their ranges are not
    // checked here.
    default: return CliSetResParamU8(port, row.paramId, value);
    }
}

// Tokens from cursor are applied in order. Block tokens go to the port, and an id: token opens a
// range of rows that the following startup: and file: tokens apply to. The first refusal writes a
// message and ends the command, and earlier tokens stay applied. If the lookup fails, port stays
// kPortNone for every call.
int CCliSession::SetScriptParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    char resName[kResNameSize] = {};
    ResNameToBuffer(static_cast<uint16_t>(type), static_cast<uint16_t>(number), resName, sizeof resName);
    char line[700] = {};
    bool rangeOpen = false;
    bool rowSeen = false;
    uint32_t first = 0;
    uint32_t last = 0;
    // The loop index is passed by address to ScriptSetBlockToken, so SetDescrParam can change
    // which token is read next.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // The token is cut to scratchA's size. Matching and every message use this copy.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = CliFindParamRow(CliScriptParamTable, scratchA);
        if (!row) {
            ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
            return CLI_RESULT_DONE;
        }
        // The value is the text after the keyword, for example "startup:YES" gives "YES".
        const char* value = scratchA + std::strlen(row->keyword);
        if (row->owner != kScriptTable) {
            // An id: followed directly by a block token, as in "id:2 ACT:YES", is refused, because
            // the range would be left without any field.
            if (rangeOpen && !rowSeen) {
                std::snprintf(line, sizeof line, "\r\nRES:%s ID:%-u BACKGROUND SCRIPT PARAMETER EXPECTED\r\n",
                              resName, first);
                return ScriptFinishLine(line);
            }
            rangeOpen = false;
            const int r = ScriptSetBlockToken(port, *row, value, type, number, &i);
            if (r != CFG_SUCCESS) {
                ReportResResult(static_cast<uint32_t>(r), port, scratchA);
                return CLI_RESULT_DONE;
            }
            continue;
        }
        if (row->paramId == kFieldId) {
            uint8_t sessions = 0;
            uint32_t size = sizeof sessions;
            // bg-sesnum is read from the port at each id:, not once per command. Example with
            // bg-sesnum 4: "id:A" selects rows 0..3, "id:3" selects row 3, and "id:4" is refused.
            const int r = PortGetParam(port, kParamSessions, &sessions, &size);
            if (r != CFG_SUCCESS) {
                ReportResResult(static_cast<uint32_t>(r), port, scratchA);
                return CLI_RESULT_DONE;
            }
            if (sessions == 0) {
                std::snprintf(line, sizeof line, "\r\nRES:%s NO BACKGROUND SCRIPTs DEFINED BECAUSE bg-sesnum:%u\r\n",
                              resName, 0u);
                return ScriptFinishLine(line);
            }
            uint8_t index = 0;
            if (TxtEqualNoCase(value, "A") || TxtEqualNoCase(value, "ALL")) {
                first = 0;
                last = sessions - 1u;
            } else if (ValParseU8(value, &index)) {
                if (index >= sessions) {
                    std::snprintf(line, sizeof line, "\r\nRES:%s INVALID VALUE 'ID:%u' BECAUSE bg-sesnum:%u\r\n",
                                  resName, static_cast<unsigned>(index), static_cast<unsigned>(sessions));
                    return ScriptFinishLine(line);
                }
                first = last = index;
            } else {
                ReportResResult(CFG_INVALID_VALUE, port, scratchA);
                return CLI_RESULT_DONE;
            }
            // An id: as the last token would select rows and set nothing, so it is refused.
            if (i + 1 >= tokenCount) {
                std::snprintf(line, sizeof line, "\r\nRES:%s BACKGROUND SCRIPT PARAMETER EXPECTED\r\n", resName);
                return ScriptFinishLine(line);
            }
            // rowSeen is cleared so that the new range needs at least one field before any block
            // token.
            rangeOpen = true;
            rowSeen = false;
            continue;
        }
        // startup: or file: without an earlier id: is refused, quoting the token.
        if (!rangeOpen) {
            std::snprintf(line, sizeof line, "\r\nRES:%s BACKGROUND SCRIPT INDEX IS REQUIRED TO SET '%s'\r\n",
                          resName, QuoteOf(scratchA, scratchB, sizeof scratchB));
            return ScriptFinishLine(line);
        }
        rowSeen = true;
        if (row->paramId == kFieldStartup) {
            uint8_t startup = 0;
            // A value that is neither NO nor YES is reported against the first row. Rows are then
            // set one at a time, so a failure at row r leaves rows first..r-1 already changed.
            if (KwParseNoYes(value, &startup) != 0) return ScriptRowResult(first, CFG_INVALID_VALUE, scratchA);
            for (uint32_t r = first; r <= last; ++r) {
                uint32_t size = sizeof startup;
                if (TabSetParam(kScriptTable, r, kFieldStartup, &startup, &size) != CFG_SUCCESS)
                    return ScriptRowResult(r, CFG_INVALID_VALUE, scratchA);
            }
            continue;
        }
        char name[CLI_TOKEN_SIZE] = {};
        // The name is unquoted and its length checked once, before any row changes. For example,
        // 33 characters are refused with CFG_INVALID_LENGTH.
        DropQuotes(value, name, sizeof name);
        if (std::strlen(name) > kFileMax) {
            ReportResResult(CFG_INVALID_LENGTH, port, scratchA);
            return CLI_RESULT_DONE;
        }
        for (uint32_t r = first; r <= last; ++r) {
            // Each row gets its own zero-padded copy. On CFG_CONFLICTING_VALUE, the first four
            // bytes of file are read back as the row number shown in the message.
            char file[kFileMax + 1] = {};
            std::memcpy(file, name, std::strlen(name));
            uint32_t size = sizeof file;
            const CfgError e = TabSetParam(kScriptTable, r, kFieldFile, file, &size);
            if (e == CFG_CONFLICTING_VALUE) {
                uint32_t holder = 0;
                std::memcpy(&holder, file, sizeof holder);
                std::snprintf(line, sizeof line, "\r\n\r\nRES:Script ID:%u '%s' ALREADY SET IN ID:%u\r\n",
                              static_cast<unsigned>(r), scratchA, static_cast<unsigned>(holder));
                return ScriptFinishLine(line);
            }
            if (e != CFG_SUCCESS) return ScriptRowResult(r, static_cast<uint32_t>(e), scratchA);
        }
    }
    // 0 means every token was applied.
    return 0;
}

// At step 0 the block parameters and the header are printed, and state.work23/work24 are set as
// the row cursor and bound. Each later call prints at most one available row and returns true. It
// returns false when the rows run out, resetting the cursor. A bg-sesnum of 0 returns false at
// step 0, so no rows are asked for.
bool CCliSession::ShowScriptParams(uint32_t step, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        return false;
    if (step != 0) {
        while (state.work23 < state.work24 && state.work23 < kRows) {
            const uint32_t row = state.work23++;
            cScriptRow r{};
            // Rows that fail to read or are not marked available are skipped within the same call,
            // so one call may pass several rows before printing.
            if (TabGetRecord(kScriptTable, row, &r, sizeof r) != CFG_SUCCESS || r.available != 1) continue;
            AppendScriptRow(out, row, r);
            return true;
        }
        state.work23 = 0;
        return false;
    }
    uint8_t log = 0, act = 0, sessions = 0, tcp = 0, udp = 0;
    char wdir[kWdirMax + 1] = {};
    struct Read {
        uint16_t id;
        void* data;
        uint32_t size;
    };
    const Read reads[] = {{kParamLog, &log, 1}, {kParamAct, &act, 1}, {kParamSessions, &sessions, 1},
                          {kParamTcp, &tcp, 1},  {kParamUdp, &udp, 1}, {kParamWdir, wdir, sizeof wdir}};
    // Read results are not checked. A failed read leaves the zero start value, and that is what is
    // shown.
    for (const Read& r : reads) {
        uint32_t size = r.size;
        PortGetParam(port, r.id, r.data, &size);
    }
    // wdir is terminated even when the stored field fills every byte.
    wdir[kWdirMax] = '\0';
    char logText[kLogMaskTextSize] = {};
    KwLogMaskText(log, logText);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(logText, -10);
    out.AppendText("ACT:").AppendTextWidth(NoYes(act), -7);
    out.AppendText("bg-sesnum:").AppendUIntWidth(sessions, -5);
    out.AppendText("tcp-sockets:").AppendUIntWidth(tcp, -4);
    out.AppendText("udp-sockets:").AppendUInt(udp).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("wdir:").AppendText(CliWrapText(wdir, 12, scratchB, sizeof scratchB));
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("- Background scripts ---------------------------------------------------");
    out.AppendNewline();
    // With no sessions, NONE is printed and no row phase follows.
    if (sessions == 0) {
        out.AppendSpaces(35).AppendText("*** NONE ***").AppendNewline();
        return false;
    }
    state.work23 = 0;
    state.work24 = sessions;
    return true;
}

CliResult CCliSession::CmdFindScriptFile(const CliNode*)
{
    // The cursor steps back to the token that reached this node, and the name after its colon is
    // taken from it. At cursor 0 the first token is used. Example: FILE:"my script" searches for
    // my script.
    if (cursor > 0) --cursor;
    const char* token = Token(cursor);
    const char* colon = std::strchr(token, ':');
    char name[CLI_TOKEN_SIZE] = {};
    DropQuotes(colon ? colon + 1 : "", name, sizeof name);
    // Any further token is an error, unless it asks for help.
    if (cursor + 1 < tokenCount) {
        ++cursor;
        if (IsHelpToken()) return ShowHelp(kHelpFindScript, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    // An empty name is refused with CFG_OUT_OF_RANGE, and a name over 32 characters with
    // CFG_INVALID_LENGTH.
    if (name[0] == '\0') return ReportStoreResult(CFG_OUT_OF_RANGE, name);
    if (std::strlen(name) > kFileMax) return ReportStoreResult(CFG_INVALID_LENGTH, name);
    out.AppendNewline().AppendNewline();
    uint32_t row = 0;
    cScriptRow r{};
    // The row is shown only when both the search and the record read succeed. In every other case
    // NOT FOUND is printed.
    if (ScriptFindByFile(name, &row) && TabGetRecord(kScriptTable, row, &r, sizeof r) == CFG_SUCCESS) {
        out.AppendText("FILE '").AppendText(name).AppendText("' FOUND").AppendNewline().AppendNewline();
        out.AppendSpaces(kIndent).AppendRepeat('-', 72).AppendNewline();
        AppendScriptRow(out, row, r);
        out.AppendSpaces(kIndent).AppendRepeat('-', 72).AppendNewline();
    } else {
        out.AppendText("FILE '").AppendText(name).AppendText("' NOT FOUND").AppendNewline();
    }
    return FinishOutput(out);
}
