// SMS routing commands: A, C, S and M SMS IN and SMS OUT on the ordered
// rule tables 4160 and 4161, with the rule parameter tables their help lists.
#include <cstdio>
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/party_number.h"
#include "common/values/small_values.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"
#include "lists/list_names.h"

// Parameters of one incoming rule. The last two numbers of each row are the table and the id that
// SetInParam switches on, and the all-null row ends the list.
extern const CliParamDesc CliSmsInRouteParamTable[] = {
    {"ACT:", "SMS routing active [NO, YES]", 4160, 2, 0},
    {"CG:",
     "Calling number. Up to 20 characters ['0'..'9', '*'] or #,"
     "\r\n              optionally preceded by TON, NP, PI and SI attributes,"
     "\r\n              or IN/IN2T/INR/RU/MR list name between single quotes",
     4160, 3, 0},
    {"RULE:", "Routing rule [MAIL, PREFIX]", 4160, 4, 0},
    {"TEXT:", "Prefix text. Empty or max 20 characters <Only for RULE:PREFIX>", 4160, 5, 0},
    {"DEST:", "Destination [SMTP, DISA, CTIVO]", 4160, 6, 0},
    {"HEADER:", "Message header [REMOVE, KEEP]", 4160, 7, 0},
    {"LIFETIME:", "Message lifetime [10..1048576 sec]", 4160, 8, 0},
    {"POI:", "Input port/group [*, NONE, 1..600, G1..G32]", 4160, 9, 0},
    {"DFT-MAIL-TO:",
     "Default mail recipients [SYS, # or max 128 characters]"
     "\r\n              <Only for DEST:SMTP>",
     4160, 10, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Parameters of one outgoing rule, with ids as SetOutParam switches on them.
extern const CliParamDesc CliSmsOutRouteParamTable[] = {
    {"ACT:", "SMS routing active [NO, YES]", 4161, 2, 0},
    {"CD:",
     "Called number. Up to 20 characters ['0'..'9', '*'] or #,"
     "\r\n              optionally preceded by TON and NP attributes,"
     "\r\n              or IN/IN2T/INR/RU/MR list name between single quotes",
     4161, 3, 0},
    {"SOURCE:", "Message source [SMTP, FILE]", 4161, 4, 0},
    {"SENDER-ID:",
     "Sender identifier [*, max 64 ASCII characters or TXT list name"
     "\r\n              between single quotes] <Only for SOURCE:SMTP>",
     4161, 5, 0},
    {"POO:", "Output port/group [NONE, 1..600, G1..G32]", 4161, 6, 0},
    {"LIFETIME:", "Message lifetime [10..1048576 sec]", 4161, 7, 0},
    {"DELAY:", "Retry delay [60..3600 sec]", 4161, 8, 0},
    {"SPLIT:", "Maximum number of SMS a message is split into [SYS, 1..4]", 4161, 9, 0},
    {"UNICODE:", "Unicode allowed [SYS, NO, YES]", 4161, 10, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Message codes passed straight to ReportMessage.
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgParameterArgExpected = 77;
// Each table holds at most 64 rules, so priorities run from 0 to 63.
constexpr uint32_t kRows = 64;
// The most characters a calling or called number may have when parsed.
constexpr uint32_t kDigitsMax = 20;
// Shown in place of the usual report when an outgoing rule's POO: value fails with
// CFG_INVALID_PORT_TYPE.
constexpr char kCellPortRefused[] = "CTI PORT NOT PRESENT OR INVALID CTI PORT (IT MUST BE 'CELL')";

// What tells the IN and OUT commands apart.
struct cSmsDirection {
    uint32_t table;
    const CliParamDesc* params;
    const char* title;
    // The help code of each command. SmsRouteCommonSteps compares against them to tell add and
    // clear apart from the other commands.
    uint32_t helpAdd, helpClear, helpSet, helpMove;
    // Messages for a full table, an empty table and a priority beyond the last row.
    CliMessageCode full, empty, notPresent;
    // Table operations on a rule position. move takes the source position first and the target
    // second.
    CfgError (*insert)(uint32_t);
    CfgError (*remove)(uint32_t);
    CfgError (*move)(uint32_t, uint32_t);
};

// kIn and kOut are chosen by the incoming flag in every command below, so the same code serves
// both tables.
const cSmsDirection kIn = {kCtiTabSmsIn, CliSmsInRouteParamTable, "SMS routings for incoming messages",
                           380, 381, 382, 383, 544, 545, 546, CtiSmsInInsert, CtiSmsInDelete, CtiSmsInMove};
const cSmsDirection kOut = {kCtiTabSmsOut, CliSmsOutRouteParamTable, "SMS routings for outgoing messages",
                            384, 385, 386, 387, 547, 548, 549, CtiSmsOutInsert, CtiSmsOutDelete, CtiSmsOutMove};

// Copies the value into a zeroed 160-byte buffer and writes length bytes of it, so length must not
// exceed 160. TabSetParam takes the length by pointer.
CfgError SetBytes(uint32_t table, uint32_t row, uint16_t id, const void* data, uint32_t length) {
    uint8_t value[160] = {};
    std::memcpy(value, data, length);
    return TabSetParam(table, row, id, value, &length);
}

// Writes exactly size bytes: at most size - 1 characters of text, with zeros after them. For
// example, a 4-character prefix with size 21 is stored as 4 characters and 17 zeros.
CfgError SetText(uint32_t table, uint32_t row, uint16_t id, const char* text, uint32_t size) {
    char value[160] = {};
    std::memcpy(value, text, strnlen(text, size - 1));
    return SetBytes(table, row, id, value, size);
}

// A short keyword value stored upper case: 15 empty, 16 longer than max.
CfgError SetUpperWord(uint32_t table, uint32_t row, uint16_t id, const char* v, uint32_t max) {
    // Empty input is checked before length. The result is written as max + 1 bytes, so "smtp" with
    // max 6 is stored as "SMTP" plus three zero bytes. The 16-byte word buffer bounds max.
    const size_t n = std::strlen(v);
    if (n == 0) return CFG_OUT_OF_RANGE;
    if (n > max) return CFG_INVALID_LENGTH;
    char word[16] = {};
    for (size_t i = 0; i < n; ++i) word[i] = TxtToUpper(v[i]);
    return SetText(table, row, id, word, max + 1);
}

// Returns false when v is not a quoted list name and leaves *r untouched. Otherwise it returns
// true and *r holds the lookup result, even when the lookup failed.
bool ListRef(const char* v, uint8_t* id, CfgError* r) {
    if (!ListIsQuotedName(v)) return false;
    *r = static_cast<CfgError>(ListIdFromQuotedName(v, id));
    return true;
}

// The parsed selection is stored as its raw bytes. A parse error is returned without a write.
CfgError SetPortSel(uint32_t table, uint32_t row, uint16_t id, const char* v) {
    cCtiSmsPortSel sel{};
    if (const CfgError r = CtiSmsParsePortSel(&sel, v); r != CFG_SUCCESS) return r;
    return SetBytes(table, row, id, &sel, sizeof sel);
}

// Whether a text field of the row holds word (the row's DEST or SOURCE).
template <typename Rule, size_t N>
bool RowFieldIs(uint32_t table, uint32_t row, char (Rule::*field)[N], const char* word) {
    Rule rule{};
    if (TabGetRecord(table, row, &rule, sizeof rule) != CFG_SUCCESS) return false;
    char text[N + 1] = {};
    std::memcpy(text, rule.*field, strnlen(rule.*field, N));
    return std::strcmp(text, word) == 0;
}

// One parameter of an incoming rule; -1 asks for UNKNOWN PARAMETER.
CfgError SetInParam(uint32_t row, uint16_t id, const char* v, char* scratch, uint32_t scratchSize) {
    const uint16_t table = static_cast<uint16_t>(kCtiTabSmsIn);
    const uint16_t r16 = static_cast<uint16_t>(row);
    // Ids come from CliSmsInRouteParamTable. An id the switch does not know gives
    // CFG_INVALID_PARAM_ID.
    switch (id) {
    case 2: return CliSetFieldNoYes(table, r16, id, v);
    case 3: {
        // An empty CG: is refused as out of range. The outgoing CD: refuses it as an invalid value
        // instead.
        if (v[0] == '\0') return CFG_OUT_OF_RANGE;
        cNumberOrListFull value{};
        value.InitAny();
        uint8_t list = 0;
        CfgError r = CFG_SUCCESS;
        // A quoted list name stores the list id; any other text must parse as a number of at most
        // 20 digits. The whole struct is written either way, and InitAny sets whatever the parsed
        // value does not.
        if (ListRef(v, &list, &r)) {
            if (r != CFG_SUCCESS) return r;
            value.SetList(list);
        } else if ((r = value.number.Parse(v, false, kDigitsMax, nullptr)) != CFG_SUCCESS) {
            return r;
        }
        return SetBytes(table, row, id, &value, sizeof value);
    }
    case 4: return CliSetFieldByteByParser(table, r16, id, v, CtiSmsParseRule);
    case 5:
        // Quoted text is stored without its quotes, and anything else is copied as typed. The
        // 20-character limit applies to the result, which is stored in 21 bytes.
        if (!TxtUnquote(v, scratch, scratchSize)) std::snprintf(scratch, scratchSize, "%s", v);
        if (std::strlen(scratch) > 20) return CFG_INVALID_LENGTH;
        return SetText(table, row, id, scratch, 21);
    // DEST is stored upper case and at most 6 characters long; its word is not checked against the
    // help's list here.
    case 6: return SetUpperWord(table, row, id, v, 6);
    case 7: return CliSetFieldByteByParser(table, r16, id, v, CtiSmsParseHeader);
    case 8: return CliSetFieldU32(table, r16, id, v);
    case 9: return SetPortSel(table, row, id, v);
    case 10: {
        // DFT-MAIL-TO: only exists while the stored DEST is SMTP; otherwise the caller reports an
        // unknown parameter.
        if (!RowFieldIs(table, row, &cSmsInRule::dest, "SMTP")) return -1;
        cMailAddrSel sel{};
        if (const CfgError r = CtiSmsParseMailTo(&sel, v); r != CFG_SUCCESS) return r;
        return SetBytes(table, row, id, &sel, sizeof sel);
    }
    default: return CFG_INVALID_PARAM_ID;
    }
}

// One parameter of an outgoing rule; -1 asks for UNKNOWN PARAMETER.
CfgError SetOutParam(uint32_t row, uint16_t id, const char* v, char* scratch, uint32_t scratchSize) {
    const uint16_t table = static_cast<uint16_t>(kCtiTabSmsOut);
    const uint16_t r16 = static_cast<uint16_t>(row);
    // Ids come from CliSmsOutRouteParamTable.
    switch (id) {
    case 2: return CliSetFieldNoYes(table, r16, id, v);
    case 3: {
        if (v[0] == '\0') return CFG_INVALID_VALUE;
        cNumberOrList value{};
        value.InitAny();
        uint8_t list = 0;
        CfgError r = CFG_SUCCESS;
        if (ListRef(v, &list, &r)) {
            if (r != CFG_SUCCESS) return r;
            value.SetList(list);
        } else if ((r = value.number.Parse(v, false, kDigitsMax, nullptr)) != CFG_SUCCESS) {
            return r;
        }
        return SetBytes(table, row, id, &value, sizeof value);
    }
    case 4: return SetUpperWord(table, row, id, v, 6);
    case 5: {
        // SENDER-ID: only exists while the stored SOURCE is SMTP.
        if (!RowFieldIs(table, row, &cSmsOutRule::source, "SMTP")) return -1;
        // A quoted list name keeps its quotes, so CtiSmsParseSenderId can still recognise it as a
        // list. Other quoted text reaches the parser unquoted.
        if (!TxtUnquote(v, scratch, scratchSize) || ListIsQuotedName(v))
            std::snprintf(scratch, scratchSize, "%s", v);
        cCtiSmsSenderSel sel{};
        if (const CfgError r = CtiSmsParseSenderId(&sel, scratch); r != CFG_SUCCESS) return r;
        return SetBytes(table, row, id, &sel, sizeof sel);
    }
    case 6: return SetPortSel(table, row, id, v);
    case 7: return CliSetFieldU32(table, r16, id, v);
    case 8: return CliSetFieldU16(table, r16, id, v);
    case 9: {
        uint8_t split = 0;
        // SYS is stored as 255, which the display shows as SYS. Any other value must parse as an
        // 8-bit number.
        if (TxtEqualNoCase(v, "SYS"))
            split = 255;
        else if (!ValParseU8(v, &split))
            return CFG_INVALID_VALUE;
        return SetBytes(table, row, id, &split, 1);
    }
    case 10: return CliSetFieldNoYesSys(table, r16, id, v);
    default: return CFG_INVALID_PARAM_ID;
    }
}

}  // namespace

// Applies every token from cursor to the end, in order, to the rule at position, and returns 0
// when all succeed. The first failure stops the loop, but values already stored by earlier tokens
// stay.
CliResult CCliSession::SetSmsRouteParams(bool incoming, uint32_t position) {
    const cSmsDirection& d = incoming ? kIn : kOut;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(d.params, token);
        if (!row) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        // The value is the token text after the keyword that matched.
        const char* value = token + std::strlen(row->keyword);
        const CfgError r = incoming ? SetInParam(position, row->paramId, value, scratchB, sizeof scratchB)
                                    : SetOutParam(position, row->paramId, value, scratchB, sizeof scratchB);
        if (r == CFG_SUCCESS) continue;
        // A negative result means the parameter depends on a DEST or SOURCE the row does not have.
        if (r < 0) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        if (!incoming && row->paramId == 6 && r == CFG_INVALID_PORT_TYPE) {
            out.Clear();
            out.AppendNewline().AppendNewline().AppendText(kCellPortRefused).AppendNewline();
            return FinishOutput(out);
        }
        return ReportStoreResult(r, token);
    }
    return 0;
}

// Shared start of add, clear and set. It steps the cursor back one token, answers a help request,
// checks that the table exists and parses PR: into state.index, keeping the token text for error
// messages. Add may name a priority past the last row. Clear and set need a row at that priority.
CliResult CCliSession::SmsRouteCommonSteps(bool incoming, uint32_t helpCode, const char** prToken) {
    const cSmsDirection& d = incoming ? kIn : kOut;
    if (cursor > 0) --cursor;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(helpCode, helpPos);
    if (!TabExists(d.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t at = cursor;
    // The fourth argument is false only for clear.
    if (const CliResult r = ParseIdArg("PR:", d.params, d.title, helpCode != d.helpClear, nullptr)) return r;
    *prToken = Token(at);
    // Priorities of 64 or more are refused before the table's row count is looked at.
    if (state.index >= kRows) return ReportMessage(CLI_MSG_INVALID_VALUE, *prToken);
    if (helpCode == d.helpAdd) return 0;
    if (TabRowCount(d.table) == 0) return ReportMessage(d.empty);
    if (state.index >= TabRowCount(d.table)) return ReportMessage(d.notPresent);
    return 0;
}

// Inserts an empty rule and then applies the remaining tokens to it. If any token fails, the new
// row is removed and the table's modified flags are restored, so a failed add leaves the table as
// it was.
CliResult CCliSession::SmsRouteAdd(bool incoming) {
    const cSmsDirection& d = incoming ? kIn : kOut;
    const char* prToken = nullptr;
    if (const CliResult r = SmsRouteCommonSteps(incoming, d.helpAdd, &prToken)) return r;
    const uint32_t count = TabRowCount(d.table);
    if (count >= kRows) return ReportMessage(d.full);
    // A priority past the end appends. For example, with 3 rules PR:10 inserts at position 3.
    const uint32_t position = state.index > count ? count : state.index;
    uint8_t modified = 0, refreshed = 0;
    // The flags must be saved before the insert, which would otherwise change them.
    TabSaveModified(d.table, &modified, &refreshed);
    if (const CfgError r = d.insert(position); r != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, prToken);
    if (cursor < tokenCount) {
        if (const CliResult r = SetSmsRouteParams(incoming, position)) {
            // If the new row cannot be removed, the parameter report is discarded and the add is
            // reported as an invalid value.
            if (d.remove(position) != CFG_SUCCESS) {
                out.Clear();
                return ReportMessage(CLI_MSG_INVALID_VALUE, prToken);
            }
            TabRestoreModified(d.table, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SmsRouteClear(bool incoming) {
    const cSmsDirection& d = incoming ? kIn : kOut;
    const char* prToken = nullptr;
    if (const CliResult r = SmsRouteCommonSteps(incoming, d.helpClear, &prToken)) return r;
    if (d.remove(state.index) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, prToken);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SmsRouteSet(bool incoming) {
    const cSmsDirection& d = incoming ? kIn : kOut;
    const char* prToken = nullptr;
    if (const CliResult r = SmsRouteCommonSteps(incoming, d.helpSet, &prToken)) return r;
    // Set needs at least one parameter after PR:. On a failing token, the tokens before it stay
    // applied.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = SetSmsRouteParams(incoming, state.index)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Parses two PR: values, a source and a target, both below 64; the source must also be an existing
// row. A trailing "?" shows help, and any other extra token is refused.
CliResult CCliSession::SmsRouteMove(bool incoming) {
    const cSmsDirection& d = incoming ? kIn : kOut;
    if (cursor > 0) --cursor;
    if (!TabExists(d.table)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const uint32_t firstAt = cursor;
    if (const CliResult r = ParsePriorityArg(d.helpMove, false)) return r;
    const uint32_t from = state.index;
    if (cursor >= tokenCount) return ReportMessage(kMsgParameterArgExpected, "PR:");
    const uint32_t secondAt = cursor;
    if (const CliResult r = ParsePriorityArg(d.helpMove, false)) return r;
    const uint32_t to = state.index;
    // ParsePriorityArg leaves the last parsed value in state.index, so it is reset to the source
    // here.
    state.index = from;
    if (TabRowCount(d.table) == 0) return ReportMessage(d.empty);
    if (from >= kRows) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(firstAt));
    // The target is checked only against the 64-row limit; the move operation itself handles a
    // target past the last row.
    if (to >= kRows) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(secondAt));
    if (from >= TabRowCount(d.table)) return ReportMessage(d.notPresent);
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(d.helpMove, cursor);
        return ReportMessage(kMsgUnexpected, Token(cursor));
    }
    if (d.move(from, to) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(secondAt));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// Command entry points. Each one only picks a direction for the shared code above.
CliResult CCliSession::AddSmsInRoute(const CliNode*) { return SmsRouteAdd(true); }
CliResult CCliSession::ClearSmsInRoute(const CliNode*) { return SmsRouteClear(true); }
CliResult CCliSession::SetSmsInRoute(const CliNode*) { return SmsRouteSet(true); }
CliResult CCliSession::MoveSmsInRoute(const CliNode*) { return SmsRouteMove(true); }
CliResult CCliSession::AddSmsOutRoute(const CliNode*) { return SmsRouteAdd(false); }
CliResult CCliSession::ClearSmsOutRoute(const CliNode*) { return SmsRouteClear(false); }
CliResult CCliSession::SetSmsOutRoute(const CliNode*) { return SmsRouteSet(false); }
CliResult CCliSession::MoveSmsOutRoute(const CliNode*) { return SmsRouteMove(false); }
