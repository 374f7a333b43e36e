// Voice-recording rule commands: A, C, S and M VR, with the rule parameter
// table that their help lists.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cti/routing/priority_commands.h"
#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "cti/routing/route_target.h"
#include "cti/services/vr_service.h"
#include "lists/list_names.h"

// Rule parameters as typed after a rule's priority: keyword with its colon, help text, table 4162
// and the parameter id that SetRuleParam switches on. VrParseRule finds a token's row by its
// keyword and takes the value from the text after it. The all-null row ends the table.
extern const CliParamDesc CliVrRuleParamTable[] = {
    {"DESCR:",
     "Entry description."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\")."
     "\r\n           Note: it is displayed only when not empty.",
     4162, 2, 0},
    {"ACT:", "VR rule active [NO, YES]", 4162, 18, 0},
    {"REC:", "Record the call [NO, YES]", 4162, 3, 0},
    {"MODE:", "Recording mode [SYS, STEREO, MONO]", 4162, 4, 0},
    {"POI:",
     "Input port/group [#, *, **, 1..600, G0..G32, G*, PBX, Iax, Sip,"
     "\r\n           Disa, Vo, Vm]",
     4162, 5, 0},
    {"SR:",
     "Input cluster/group [#, *, G*, G0..G32, cluster name or EC/RU/MR"
     "\r\n           list name between single quotes]",
     4162, 6, 0},
    {"POO:",
     "Output port/group [#, *, **, 1..600, G0..G32, G*, PBX, Iax, Sip,"
     "\r\n           Disa, Vo, Vm, Mix]",
     4162, 10, 0},
    {"DS:",
     "Output cluster/group [#, *, G*, G1..G32, cluster name or EC/RU/MR"
     "\r\n           list name between single quotes]",
     4162, 11, 0},
    {"CDI:", "Input called number pattern. See also HELP ISDN ATTRIBUTES.", 4162, 9, 0},
    {"CGI:", "Input calling number pattern. See also HELP ISDN ATTRIBUTES.", 4162, 8, 0},
    {"CDO:", "Output called number pattern. See also HELP ISDN ATTRIBUTES.", 4162, 14, 0},
    {"CGO:", "Output calling number pattern. See also HELP ISDN ATTRIBUTES.", 4162, 13, 0},
    {"USERI:", "Input user [*, #, max 32 characters without blanks]", 4162, 7, 0},
    {"USERO:", "Output user [*, #, max 32 characters without blanks]", 4162, 12, 0},
    {"MAIL-TO:",
     "Voice Mail recipients [SYS or max 128 characters]."
     "\r\n           Space not allowed.",
     4162, 15, 0},
    {"MAIL-TO-LIST-CDI:",
     "IN2T list used to select Voice Mail recipients on the base"
     "\r\n           of input called numbers [#, SYS, 'ListName']",
     4162, 16, 0},
    {"MAIL-TO-LIST-CDO:",
     "IN2T list used to select Voice Mail recipients on the base"
     "\r\n           of output called numbers [#, SYS, 'ListName']",
     4162, 17, 0},
    {"MAIL-TO-LIST-CGI:",
     "IN2T list used to select Voice Mail recipients on the base"
     "\r\n           of input calling numbers [#, SYS, 'ListName']",
     4162, 19, 0},
    {"MAIL-TO-LIST-CGO:",
     "IN2T list used to select Voice Mail recipients on the base"
     "\r\n           of output calling numbers [#, SYS, 'ListName']",
     4162, 20, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr CliMessageCode kMsgTableFull = 264;
constexpr CliMessageCode kMsgTableEmpty = 265;
constexpr CliMessageCode kMsgNotPresent = 267;
constexpr uint32_t kHelpAdd = 87, kHelpClear = 88, kHelpSet = 89, kHelpMove = 90;
// Priorities run from 0 to kCtiVrRows - 1. VrCommonSteps rejects any index above this one.
constexpr uint32_t kLastPriority = kCtiVrRows - 1;
// The CliSetField helpers take the table id as 16 bits.
constexpr uint16_t kTable = static_cast<uint16_t>(kCtiVrTable);
constexpr char kTitle[] = "VR rule";
// Longest typed number value, attribute letters included.
constexpr size_t kNumberTyped = 24;

// Copies the value into a zeroed 160-byte buffer, so a short value reaches the store zero-padded;
// length must not exceed 160. Length goes by pointer, as TabSetParam takes it.
CfgError SetBytes(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    uint8_t value[160] = {};
    std::memcpy(value, data, length);
    return TabSetParam(kCtiVrTable, row, id, value, &length);
}

// A number value: the parsed attribute bytes, then the text as typed. A text
// that holds a list name may be longer than the field; the table's check
// turns it into the stored form.
CfgError SetNumberText(uint32_t row, uint16_t id, const void* attrs, uint32_t attrCount, const char* text,
                       uint32_t textSize) {
    // Room for at most 4 attribute bytes, 24 typed characters and a terminator.
    uint8_t value[4 + kNumberTyped + 1] = {};
    const size_t n = strnlen(text, kNumberTyped);
    std::memcpy(value, attrs, attrCount);
    std::memcpy(value + attrCount, text, n);
    // The length covers the whole field, or the typed text plus its terminator when that is
    // longer. With 2 attribute bytes, a 5-byte field and 7 typed characters, length is 2 + max(5,
    // 8) = 10.
    uint32_t length = attrCount + std::max<uint32_t>(textSize, static_cast<uint32_t>(n) + 1);
    return TabSetParam(kCtiVrTable, row, id, value, &length);
}

// A text value stored in a field of size bytes.
CfgError SetText(uint32_t row, uint16_t id, const char* text, uint32_t size) {
    // Copies at most size - 1 characters, so the last byte stays zero. It then passes all size
    // bytes, e.g. 71 for a description of up to 70 characters.
    char value[160] = {};
    std::memcpy(value, text, strnlen(text, size - 1));
    return SetBytes(row, id, value, size);
}

// "#" and NONE give list 0 and SYS gives 255. A quoted name gets the result of
// ListIdFromQuotedName, and any other text gets CFG_INVALID_VALUE.
int ParseMailList(const char* text, uint8_t* id) {
    if (std::strcmp(text, "#") == 0 || TxtEqualNoCase(text, "NONE")) {
        *id = 0;
        return 0;
    }
    if (TxtEqualNoCase(text, "SYS")) {
        *id = 255;
        return 0;
    }
    if (ListIsQuotedName(text)) return ListIdFromQuotedName(text, id);
    return CFG_INVALID_VALUE;
}

// One parameter of a rule from its typed value.
CfgError SetRuleParam(uint32_t row, uint16_t id, const char* v, char* unquoted, uint32_t unquotedSize) {
    const uint16_t r16 = static_cast<uint16_t>(row);
    const size_t n = std::strlen(v);
    // Every id in CliVrRuleParamTable has a case here, so the default is reached only for ids
    // outside the table.
    switch (id) {
    case 2:
        // A description not in quotes is kept as typed. The result stays in unquoted, so
        // VrParseRule can show it in an error.
        if (!TxtUnquote(v, unquoted, unquotedSize)) std::snprintf(unquoted, unquotedSize, "%s", v);
        if (std::strlen(unquoted) > 70) return CFG_INVALID_LENGTH;
        return SetText(row, id, unquoted, 71);
    case 3:
    case 18: return CliSetFieldNoYes(kTable, r16, id, v);
    case 4: return CliSetFieldByteByParser(kTable, r16, id, v, CtiParseRecMode);
    case 5:
    case 6:
    case 10:
    case 11: {
        // POI and POO (5, 10) are parsed as port/group selections, SR and DS (6, 11) as cluster
        // selections. The route target's raw bytes are stored, and a nonzero parse result is
        // returned as the store code.
        cCtiRouteTarget t{};
        const int r = id == 5 || id == 10 ? t.ParsePortGroupSel(v) : t.ParseClusterSel(v);
        if (r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &t, sizeof t);
    }
    case 7:
    case 12:
        if (n == 0) return CFG_INVALID_VALUE;
        if (n >= 33) return CFG_INVALID_LENGTH;
        // An empty user is an invalid value, and 33 or more characters is an invalid length. "#"
        // is stored as an empty text in the 33-byte field.
        return SetText(row, id, std::strcmp(v, "#") == 0 ? "" : v, 33);
    case 8:
    case 13: {
        // Calling-number patterns use the full number form and keep 4 attribute bytes. Input (8)
        // uses Parse, output (13) ParseAlt. textAt marks where the text after the attribute
        // letters begins, and only that text follows the attribute bytes.
        if (n == 0 || n > kNumberTyped) return CFG_INVALID_LENGTH;
        cPartyNumberFull number{};
        number.Init();
        uint32_t textAt = 0;
        const int r = id == 8 ? number.Parse(v, false, kNumberTyped, &textAt)
                              : number.ParseAlt(v, false, kNumberTyped, &textAt);
        if (r != 0) return static_cast<CfgError>(r);
        return SetNumberText(row, id, &number, 4, v + textAt, sizeof number.digits);
    }
    case 9:
    case 14: {
        // Called-number patterns use the short number form with 2 attribute bytes, begun with
        // InitAny instead of Init.
        if (n == 0 || n > kNumberTyped) return CFG_INVALID_LENGTH;
        cPartyNumber number{};
        number.InitAny();
        uint32_t textAt = 0;
        const int r = id == 9 ? number.Parse(v, false, kNumberTyped, &textAt)
                              : number.ParseAlt(v, false, kNumberTyped, &textAt);
        if (r != 0) return static_cast<CfgError>(r);
        return SetNumberText(row, id, &number, 2, v + textAt, sizeof number.digits);
    }
    case 15:
        // An empty MAIL-TO is accepted and stored as an empty 129-byte text.
        if (n > 128) return CFG_INVALID_LENGTH;
        return SetText(row, id, v, 129);
    case 16:
    case 17:
    case 19:
    case 20: {
        // Each mail-list parameter is one byte: 0, 255 or a list id.
        uint8_t list = 0;
        if (const int r = ParseMailList(v, &list); r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &list, sizeof list);
    }
    default: return CFG_INVALID_PARAM_ID;
    }
}

}  // namespace

CliResult CCliSession::VrParseRule(uint32_t priority) {
    // Every remaining token must be one rule parameter. The loop stops at the first failure and
    // reports the token. Parameters written before that failure stay written.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(CliVrRuleParamTable, token);
        if (!row) return ReportStoreResult(CFG_INVALID_PARAM_ID, token);
        const char* value = token + std::strlen(row->keyword);
        const CfgError r = SetRuleParam(priority, row->paramId, value, scratchB, sizeof scratchB);
        if (r == CFG_SUCCESS) continue;
        // For DESCR the error shows the unquoted text left in scratchB, not the raw token.
        return ReportStoreResult(r, row->paramId == 2 ? scratchB : token);
    }
    return 0;
}

CliResult CCliSession::VrCommonSteps(uint32_t helpCode, const char** prToken) {
    // Steps back one token so that the help check and the PR: argument parse start from the token
    // before the cursor.
    if (cursor > 0) --cursor;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(helpCode, helpPos);
    const uint32_t at = cursor;
    // The PR: token's position is kept before parsing, so later messages can quote it.
    if (const CliResult r = ParseIdArg("PR:", CliVrRuleParamTable, kTitle, helpCode != kHelpClear, nullptr))
        return r;
    *prToken = Token(at);
    if (!PortTypePresent(kCtiVrPortType)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (state.index > kLastPriority) return ReportMessage(CLI_MSG_INVALID_VALUE, *prToken);
    // Add checks only the service and the range, since its priority need not hold a rule yet.
    // Clear and Set also need the row to exist, reporting an empty table or a missing row.
    if (helpCode == kHelpAdd) return 0;
    if (const CliResult absent = ReportRowMissing(kCtiVrTable, state.index, kMsgTableEmpty, kMsgNotPresent)) return absent;
    return 0;
}

namespace {

// Ties the VR table, its limits, messages, service check, rule operations and session steps to the
// shared priority commands. The two state bytes carry the table's modified marks between
// TabSaveModified and TabRestoreModified.
const CtiPriorityCommands kVrCommands{
    kCtiVrTable, kCtiVrRows, kLastPriority, kHelpMove, kMsgTableFull, kMsgTableEmpty, kMsgNotPresent,
    [] { return PortTypePresent(kCtiVrPortType); },
    CtiVrInsertRule, CtiVrDeleteRule, CtiVrMoveRule,
    [](uint8_t* state) { TabSaveModified(kCtiVrTable, &state[0], &state[1]); },
    [](const uint8_t* state) { TabRestoreModified(kCtiVrTable, state[0], state[1]); },
    &CCliSession::VrCommonSteps, &CCliSession::VrParseRule, kHelpAdd, kHelpClear, kHelpSet};

}  // namespace

// Each VR command runs the shared priority command of the same kind with kVrCommands.
CliResult CCliSession::CmdAddVr(const CliNode*) { return CtiPriorityAdd(*this, kVrCommands); }
CliResult CCliSession::CmdClearVr(const CliNode*) { return CtiPriorityClear(*this, kVrCommands); }
CliResult CCliSession::CmdSetVr(const CliNode*) { return CtiPrioritySet(*this, kVrCommands); }
CliResult CCliSession::CmdMoveVr(const CliNode*) { return CtiPriorityMove(*this, kVrCommands); }
