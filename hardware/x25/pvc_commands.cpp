// The permanent virtual circuit commands: A, C, S and D PVC.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/x25_routing_tables.h"

namespace {

constexpr uint32_t kLastId = 63;
constexpr uint32_t kMaxSession = 255;
constexpr uint32_t kHelpShowPvc = 24;
constexpr uint8_t kShownState = 2;

constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgPvcNotPresent = 99;
constexpr CliMessageCode kMsgPvcFull = 136;

enum : uint16_t {
    kFieldIn = 2,
    kFieldSesi = 3,
    kFieldOut = 4,
    kFieldSeso = 5,
    kFieldPwi = 6,
    kFieldPwo = 7,
};

}  // namespace

extern const CliParamDesc CliPvcParamTable[] = {
    {"IN:", "Input resource [NONE, TYPE-XXX]", kTabX25Pvc, kFieldIn, 0},
    {"SESI:", "Input session [NONE, 1..255]", kTabX25Pvc, kFieldSesi, 0},
    {"OUT:", "Output resource [NONE, TYPE-XXX]", kTabX25Pvc, kFieldOut, 0},
    {"SESO:", "Output session [NONE, 1..255]", kTabX25Pvc, kFieldSeso, 0},
    {"PWI:", "Packet window for input port [1..7]", kTabX25Pvc, kFieldPwi, 0},
    {"PWO:", "Packet window for output port [1..7]", kTabX25Pvc, kFieldPwo, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr char kTitle[] = "PVC Connection";

const CliParamDesc* FindPvcKeyword(const char* token) {
    for (const CliParamDesc* d = CliPvcParamTable; d->keyword; ++d)
        if (CliTokenHasKeyword(token, d->keyword)) return d;
    return nullptr;
}

void PvcFormatSession(uint8_t session, char* text) {
    if (session == 0) {
        std::strcpy(text, "NONE");
        return;
    }
    cTextStream s;
    s.Bind(text, 8).AppendUInt(session);
    s.Finish();
}

void PvcShowRow(cTextStream& out, uint32_t id, uint8_t shownState, const cX25PvcRow& r) {
    char text[64] = {};
    out.AppendText("ID:").AppendUIntWidth(id, -3);
    out.AppendText("ST:").AppendUIntWidth(shownState, -3);
    out.AppendText("IN:").AppendTextWidth(CliFormatResourceRef(static_cast<int16_t>(r.inPort), text), -13);
    PvcFormatSession(r.inSession, text);
    out.AppendText("SESI:").AppendTextWidth(text, -6);
    out.AppendText("PWI:").AppendUIntWidth(r.inWindow, -3);
    out.AppendText("OUT:").AppendTextWidth(CliFormatResourceRef(static_cast<int16_t>(r.outPort), text), -12);
    PvcFormatSession(r.outSession, text);
    out.AppendText("SESO:").AppendTextWidth(text, -6);
    out.AppendText("PWO:").AppendUInt(r.outWindow).AppendNewline();
}

}  // namespace

CliResult CCliSession::PvcStoreField(uint32_t row, uint16_t field, void* data, uint32_t length, const char* token)
{
    const CfgError r = TabSetParam(kTabX25Pvc, row, field, data, &length);
    return r == CFG_SUCCESS ? 0 : ReportStoreResult(static_cast<uint32_t>(r), token);
}

CliResult CCliSession::PvcSetPortParam(uint32_t row, uint16_t field, const char* text, const char* token)
{
    uint16_t port = kPortNone;
    if (!TxtEqualNoCase(text, "NONE")) {
        uint16_t type = 0;
        int32_t number = 0;
        int r = ResParseName(text, &type, &number, false);
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
        if (!ResIsX25OrPad(type)) return ReportStoreResult(CFG_INVALID_PORT_TYPE, token);
        r = ResGetPortIndex(type, static_cast<uint16_t>(number), &port);
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return PvcStoreField(row, field, &port, sizeof port, token);
}

CliResult CCliSession::PvcSetSession(uint32_t row, uint16_t field, const char* text, const char* token)
{
    uint8_t session = 0;
    if (!TxtEqualNoCase(text, "NONE")) {
        uint16_t number = 0;
        if (!ValParseU16(text, &number)) return ReportMessage(kMsgBadValue, token);
        if (number == 0 || number > kMaxSession) return ReportMessage(CLI_MSG_INVALID_VALUE, token);
        session = static_cast<uint8_t>(number);
    }
    return PvcStoreField(row, field, &session, sizeof session, token);
}

CliResult CCliSession::PvcSetRowParams(uint32_t row)
{
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* desc = FindPvcKeyword(token);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = token + std::strlen(desc->keyword);
        CliResult r = 0;
        switch (desc->paramId) {
        case kFieldIn:
        case kFieldOut:
            r = PvcSetPortParam(row, desc->paramId, value, token);
            break;
        case kFieldSesi:
        case kFieldSeso:
            r = PvcSetSession(row, desc->paramId, value, token);
            break;
        default: {
            uint8_t window = 0;
            if (std::strlen(value) > 3 || !ValParseU8(value, &window)) return ReportMessage(kMsgBadValue, token);
            r = PvcStoreField(row, desc->paramId, &window, sizeof window, token);
            break;
        }
        }
        if (r != 0) return r;
    }
    return 0;
}

CliResult CCliSession::PvcCmdAdd(const CliNode*)
{
    if (cursor > 0) --cursor;
    char idWord[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = ParseIdArgWord("ID:", CliPvcParamTable, kTitle, true, idWord)) return r;
    uint32_t row = state.index;
    if (row > kLastId) return ReportMessage(CLI_MSG_INVALID_VALUE, idWord);
    const uint32_t count = TabRowCount(kTabX25Pvc);
    if (count > kLastId) return ReportMessage(kMsgPvcFull);
    if (row > count) row = count;
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    TabSaveModified(kTabX25Pvc, &modified, &refreshed);
    if (X25PvcInsertRow(row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, idWord);
    if (cursor < tokenCount) {
        const CliResult failed = PvcSetRowParams(row);
        if (failed != 0) {
            // All or nothing: the entry goes and the table is as before.
            const CfgError r = X25PvcRemoveRow(row);
            TabRestoreModified(kTabX25Pvc, modified, refreshed);
            if (r != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, idWord);
            return failed;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::PvcCmdClear(const CliNode*)
{
    if (cursor > 0) --cursor;
    char idWord[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = ParseIdArgWord("ID:", CliPvcParamTable, kTitle, true, idWord)) return r;
    const uint32_t row = state.index;
    if (row > kLastId || row >= TabRowCount(kTabX25Pvc)) return ReportMessage(kMsgPvcNotPresent);
    if (X25PvcRemoveRow(row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, idWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::PvcCmdSet(const CliNode*)
{
    if (cursor > 0) --cursor;
    if (const CliResult r = ParseIdArg("ID:", CliPvcParamTable, kTitle, true, nullptr)) return r;
    const uint32_t row = state.index;
    if (row > kLastId || row >= TabRowCount(kTabX25Pvc)) return ReportMessage(kMsgPvcNotPresent);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = PvcSetRowParams(row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::PvcCmdShow(const CliNode*)
{
    if (cursor < tokenCount && IsHelpToken()) return ShowHelp(kHelpShowPvc, cursor);
    const uint32_t count = TabRowCount(kTabX25Pvc);
    bool single = false;
    if (cursor < tokenCount) {
        if (const CliResult r = ParseIdArg("ID:", CliPvcParamTable, kTitle, false, nullptr)) return r;
        state.first = state.index;
        single = true;
    } else {
        state.first = 0;
        state.last = count == 0 ? 0 : count - 1;
    }
    if (state.last > kLastId) return ReportMessage(kMsgPvcNotPresent);
    if (count == 0) {
        CliAppendTableStatusLine(kTabX25Pvc, out, 2);
        out.AppendText("PVC TABLE IS EMPTY").AppendNewline();
        return FinishOutput(out);
    }
    if (single && !TabRowExists(kTabX25Pvc, state.first)) return ReportMessage(kMsgPvcNotPresent);
    CliAppendTableStatusLine(kTabX25Pvc, out, 2);
    state.index = state.first;
    return PvcShowNext(nullptr);
}

CliResult CCliSession::PvcShowNext(const CliNode*)
{
    for (uint32_t row = state.index; row <= state.last && row <= kLastId; ++row) {
        cX25PvcRow entry{};
        if (TabGetRecord(kTabX25Pvc, row, &entry, sizeof entry) != CFG_SUCCESS || entry.used != 1) continue;
        if (row != state.first) out.AppendNewline();
        PvcShowRow(out, row, kShownState, entry);
        state.index = row + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::PvcShowNext);
    }
    return FinishOutput(out);
}
