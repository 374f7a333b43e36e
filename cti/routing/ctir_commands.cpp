// Routing rule commands: A, C, S and M CTIR, with the rule parameter table
// that their help lists.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/session.h"
#include "cti/routing/priority_commands.h"
#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "common/values/schedule.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "cti/ports/coder_sets.h"
#include "cti/ports/cti_clusters.h"
#include "cti/routing/cti_routing_internal.h"
#include "cti/routing/cti_routing_service.h"
#include "cti/routing/route_target.h"
#include "cti/sys/cti_sys_service.h"
#include "lists/list_names.h"

// Configures CTI routing rules, one row of kCtiRoutingTable per priority 0..255. The add, clear,
// set and move commands all run shared CtiPriority helpers with kRoutingCommands. That bundle
// holds the table, limits, message codes, the rule insert, delete, move and state save and restore
// functions, and two callbacks from here. CtirCommonSteps handles help, the PR: argument and the
// presence and range checks. CtirParseRule maps each token to a field ID with FindRuleKeyword and
// stores it with SetRuleParam, which parses the value and writes the field.
extern const CliParamDesc CliCtiRoutingParamTable[] = {
    {"DESCR:",
     "Entry description."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\")."
     "\r\n           Note: it is displayed only when not empty.",
     4149, 46, 0},
    {"ACT:", "Routing active [NO, YES]", 4149, 51, 0},
    {"EDT:", "Routing editable by HTTP users [NO, YES]", 4149, 45, 0},
    {"BCI:",
     "Input bearer capability [TR, DATA, VOICE, Speech, 3.1Khz, UDI, RDI,"
     "\r\n           UDI-TA, Video]",
     4149, 2, 0},
    {"POI:",
     "Input port/group [#, *, **, G*, G0..G32, PBX, 1..600, Sl, Iax, Sip,"
     "\r\n           Disa, Vo]",
     4149, 5, 0},
    {"SR:",
     "Input cluster/group [#, *, G*, G0..G32, cluster name or EC/RU/MR"
     "\r\n           list name between single quotes]",
     4149, 6, 0},
    {"GI:", "Input group [#, G*, G0..G32]", 4149, 4, 0},
    {"OUT:",
     "Output port/group/cluster [#, G0..G32, PBX, 1..600, Sl, Iax, Sip,"
     "\r\n           Disa, Vo, Vm, Mix, <AUTO-I>, <AUTO-O>, cluster name]",
     4149, 11, 0},
    {"NEXT:",
     "Alternative routing [N (NO), U (UNLIMITED), L (LIMITED),"
     "\r\n           T (TRANSFERT), BB (BUTBUSY), or an ICAUSE/RU/MR list name"
     "\r\n           between single quotes]",
     4149, 3, 0},
    {"LAST:",
     "Last failure reason [ANY, BUSY, NOANS, OTHER, or an ICAUSE/RU/MR"
     "\r\n           list name between single quotes]",
     4149, 50, 0},
    {"EEC:", "Extended echo canceller [NO, IN, OUT, BOTH]", 4149, 47, 0},
    {"CDI:", "Called number pattern. See also HELP ISDN ATTRIBUTES.", 4149, 7, 0},
    {"CGI:", "Calling number pattern. See also HELP ISDN ATTRIBUTES.", 4149, 9, 0},
    {"SDI:", "Called sub-address pattern", 4149, 8, 0},
    {"SGI:", "Calling sub-address pattern", 4149, 10, 0},
    {"RGI:", "Redirecting number pattern. See also HELP ISDN ATTRIBUTES.", 4149, 53, 0},
    {"CDO:", "Called number output macro. See also HELP ISDN ATTRIBUTES.", 4149, 12, 0},
    {"CGO:", "Calling number output macro. See also HELP ISDN ATTRIBUTES.", 4149, 14, 0},
    {"SDO:", "Called sub-address output macro", 4149, 13, 0},
    {"SGO:", "Calling sub-address output macro", 4149, 15, 0},
    {"RGO:", "Redirecting number output macro. See also HELP ISDN ATTRIBUTES.", 4149, 54, 0},
    {"BCO:", "Output bearer capability [*, Speech, 3.1Khz, UDI, RDI, UDI-TA, Video]", 4149, 52, 0},
    {"T301:", "Alerting time-out [Dft, 1..180 s]", 4149, 35, 0},
    {"UDT:", "Unconditional disconnect timer [NO, 1..65535 s]", 4149, 36, 0},
    {"LCS:", "Last calling number service [NO, YES]", 4149, 48, 0},
    {"LCST:", "Last calling records time-out [Sys, NONE, CB, 1..999 hour]", 4149, 49, 0},
    {"IG:", "Input gain [Sys, MUTE, -31..+31 dB]", 4149, 29, 0},
    {"OG:", "Output gain [Sys, MUTE, -31..+31 dB]", 4149, 30, 0},
    {"SG:", "DTMF/tone attenuation [Sys, -31..0 dB]", 4149, 34, 0},
    {"DL:", "Lower DTMF tone level [Sys, MUTE, -31..+3 dBm]", 4149, 32, 0},
    {"DH:", "Higher DTMF tone level [Sys, MUTE, -31..+3 dBm]", 4149, 31, 0},
    {"FMRLY:", "Fax/data relay [NO, YES, Sys]", 4149, 22, 0},
    {"FAXSP:", "Fax maximum speed [AUTO or 0, 2400, 4800, 7200, 9600, 12000, 14400 bps]", 4149, 24, 0},
    {"MODSP:", "Modem maximum speed [AUTO or 0, 2400, 4800, 7200, 9600, 12000, 14400 bps]", 4149, 25, 0},
    {"FMLVL:", "Fax/data output level [Sys, -18..-3 dBm]", 4149, 33, 0},
    {"FMDJ:", "Fax/data default jitter buffer [Sys, 0..1000 ms]", 4149, 42, 0},
    {"FMMJ:", "Fax/data maximum jitter buffer [Sys, 0..1000 ms]", 4149, 43, 0},
    {"ECM:", "Fax error correcting mode [NO, YES, Sys]", 4149, 44, 0},
    {"SP:", "Voice compression bit rate [5300 .. 64000 bps]", 4149, 23, 0},
    {"SC:", "Silence compression [NO, YES, Sys]", 4149, 28, 0},
    {"DJ:", "Default jitter buffer [*, Sys, 0..1000 ms], not above MJ", 4149, 26, 0},
    {"MJ:", "Maximum jitter buffer [*, Sys, 0..1000 ms], not below DJ", 4149, 27, 0},
    {"CODERS:", "Allowed coders [NONE, *, Sys, coder list]", 4149, 21, 0},
    {"SPOUT:", "Output voice compression bit rate [*, 5300 .. 64000 bps]", 4149, 38, 0},
    {"SCOUT:", "Output silence compression [*, Sys, NO, YES]", 4149, 41, 0},
    {"DJOUT:", "Output default jitter buffer [*, Sys, 0..1000 ms], not above MJOUT", 4149, 39, 0},
    {"MJOUT:", "Output maximum jitter buffer [*, Sys, 0..1000 ms], not below DJOUT", 4149, 40, 0},
    {"CODERSOUT:",
     "Coders offered to the called side [NONE, *, Sys, coder list,"
     "\r\n           *,sys or *,coder list]",
     4149, 37, 0},
    {"TI1:..TI5:",
     "Time intervals [#, ALL, *, or day,hh:mm-hh:mm]"
     "\r\n           (weekdays, weekday sets and ranges, dates dd/mm/yy with *,"
     "\r\n           date ranges)",
     4149, 16, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr CliMessageCode kMsgClustersAbsent = 249;
constexpr CliMessageCode kMsgTableFull = 268;
constexpr CliMessageCode kMsgTableEmpty = 269;
constexpr CliMessageCode kMsgNotPresent = 271;
constexpr uint32_t kHelpAdd = 70, kHelpClear = 71, kHelpSet = 72, kHelpMove = 73;
// Highest priority accepted for PR:, also given to the priority helpers.
constexpr uint32_t kLastPriority = 255;
constexpr char kTitle[] = "CTI routing";

// Stores a field from a zero-filled 128-byte copy, so length must not exceed 128. TabSetParam
// receives the address of the local length, never the caller's.
CfgError SetBytes(uint32_t row, uint16_t id, const void* data, uint32_t length) {
    uint8_t value[128] = {};
    std::memcpy(value, data, length);
    return TabSetParam(kCtiRoutingTable, row, id, value, &length);
}

// Runs parser on the text and stores the resulting T at sizeof T. A nonzero parser code is
// returned as the CfgError, and nothing is written.
template <typename T>
CfgError SetParsed(uint32_t row, uint16_t id, const char* text, int (*parser)(const char*, T*)) {
    T value{};
    if (const int r = parser(text, &value); r != 0) return static_cast<CfgError>(r);
    return SetBytes(row, id, &value, sizeof value);
}

// Longest typed number values: CDI and CDO with their attribute letters,
// the other number and sub-address fields.
constexpr size_t kLongNumberTyped = 45, kNumberTyped = 24;

// A number or sub-address value: the parsed attribute bytes, then the text as
// typed. A text that holds a list name may be longer than the field; the
// table's check turns it into the stored form.
CfgError SetNumberText(uint32_t row, uint16_t id, const void* attrs, uint32_t attrCount, const char* text,
                       uint32_t textSize) {
    // value holds up to 2 attribute bytes, 45 text bytes and a zero. n is capped so attributes,
    // text and zero always fit, e.g. 43 text bytes with 4 attribute bytes. The stored length is
    // the attributes plus textSize, or plus the text and its zero when that is longer. Example: a
    // 24-character sub-address with textSize 21 is stored as 25 bytes.
    uint8_t value[2 + kLongNumberTyped + 1] = {};
    const size_t n = strnlen(text, sizeof value - attrCount - 1);
    if (attrCount > 0) std::memcpy(value, attrs, attrCount);
    std::memcpy(value + attrCount, text, n);
    uint32_t length = attrCount + std::max<uint32_t>(textSize, static_cast<uint32_t>(n) + 1);
    return TabSetParam(kCtiRoutingTable, row, id, value, &length);
}

// Takes a description unquoted, or as typed when TxtUnquote fails. More than 70 characters is
// refused, and out is zeroed first so the 71-byte field always ends in a zero.
int ParseDescr(const char* text, char (&out)[71]) {
    char unquoted[256] = {};
    if (!TxtUnquote(text, unquoted, sizeof unquoted)) std::snprintf(unquoted, sizeof unquoted, "%s", text);
    if (std::strlen(unquoted) > 70) return CFG_INVALID_LENGTH;
    std::memset(out, 0, sizeof out);
    std::memcpy(out, unquoted, std::strlen(unquoted));
    return 0;
}

// One parameter of a rule from its typed value.
CfgError SetRuleParam(uint32_t row, uint16_t id, const char* v) {
    // row is narrowed to 16 bits for the CliSetField helpers. Every parameter ID in
    // CliCtiRoutingParamTable has a case, and TI1..TI5 arrive as 16..20.
    const uint16_t r16 = static_cast<uint16_t>(row);
    switch (id) {
    case 2:
    case 52: return CliSetFieldByteByParser(kCtiRoutingTable, r16, id, v, CtiParseBearer);
    case 3:
    // NEXT: and LAST: share the group rule layout. A quoted list name puts its list ID in byte 0;
    // otherwise the keyword code goes in byte 1.
    case 50: {
        uint8_t value[2] = {0, 0};
        if (ListIsQuotedName(v)) {
            if (const int r = ListIdFromQuotedName(v, &value[0]); r != 0) return static_cast<CfgError>(r);
        } else if (const int r = id == 3 ? CtiParseNext(v, &value[1]) : CtiParseLast(v, &value[1]); r != 0) {
            return static_cast<CfgError>(r);
        }
        return SetBytes(row, id, value, sizeof value);
    }
    case 4:
    case 5:
    case 6:
    case 11: {
        cCtiRouteTarget t{};
        // GI:, POI:, SR: and OUT: each have their own target parser, and the whole target is
        // stored.
        const int r = id == 4 ? t.ParseGi(v) : id == 5 ? t.ParsePoi(v) : id == 6 ? t.ParseClusterSel(v) : t.ParseOut(v);
        if (r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &t, sizeof t);
    }
    case 7:
    case 12: {
        // CDI: and CDO: need 1 to 45 characters. The first two bytes of the parsed number are
        // stored as attributes, followed by the text from the offset textAt that Parse returns.
        if (const size_t n = std::strlen(v); n < 1 || n > kLongNumberTyped) return CFG_INVALID_LENGTH;
        cLongPartyNumber number{};
        number.InitAny();
        uint32_t textAt = 0;
        if (const int r = number.Parse(v, false, kLongNumberTyped - 2, &textAt); r != 0) return static_cast<CfgError>(r);
        return SetNumberText(row, id, &number, 2, v + textAt, sizeof number.digits);
    }
    case 9:
    case 14:
    case 53:
    case 54: {
        if (const size_t n = std::strlen(v); n < 1 || n > kNumberTyped) return CFG_INVALID_LENGTH;
        cPartyNumberFull number{};
        number.Init();
        uint32_t textAt = 0;
        // Input patterns (CGI, RGI) use Parse and output macros (CGO, RGO) use ParseAlt; both keep
        // four attribute bytes before the text.
        const int r = id == 9 || id == 53 ? number.Parse(v, false, kNumberTyped, &textAt)
                                          : number.ParseAlt(v, false, kNumberTyped, &textAt);
        if (r != 0) return static_cast<CfgError>(r);
        return SetNumberText(row, id, &number, 4, v + textAt, sizeof number.digits);
    }
    case 8:
    case 10:
    case 13:
    case 15: {
        // Sub-address patterns and macros are stored as text alone, 1 to 24 characters; an empty
        // value is refused here.
        if (const size_t n = std::strlen(v); n < 1 || n > kNumberTyped) return CFG_INVALID_LENGTH;
        return SetNumberText(row, id, nullptr, 0, v, 21);
    }
    case 16:
    case 17:
    case 18:
    case 19:
    case 20: {
        cSchedule s{};
        if (const int r = s.Parse(v); r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &s, sizeof s);
    }
    case 21:
    case 37: {
        cCtiCoderSet set{};
        if (const int r = set.Parse(v); r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, &set, sizeof set);
    }
    case 22: return CliSetFieldByteByParser(kCtiRoutingTable, r16, id, v, CtiParseNoYesSys);
    case 28:
    case 41: return CliSetFieldByteByParser(kCtiRoutingTable, r16, id, v, CtiParseNoYesAnySys);
    case 24:
    case 25: return CliSetFieldByteByParser(kCtiRoutingTable, r16, id, v, CtiParseModemSpeed);
    case 47: return CliSetFieldByteByParser(kCtiRoutingTable, r16, id, v, CtiParseEec);
    // SP: goes through the plain 16-bit setter, SPOUT: through CtiParseBitRate, whose help also
    // lists *.
    case 23: return CliSetFieldU16(kCtiRoutingTable, r16, id, v);
    case 38: return SetParsed<uint16_t>(row, id, v, CtiParseBitRate);
    case 26:
    case 27:
    case 39:
    case 40:
    case 42:
    case 43: return SetParsed<uint16_t>(row, id, v, CtiParseJitter);
    case 35: return SetParsed<uint8_t>(row, id, v, CtiParseT301);
    case 36: return SetParsed<uint16_t>(row, id, v, CtiParseUdt);
    case 49: return SetParsed<uint16_t>(row, id, v, CtiParseLcst);
    case 44: return CliSetFieldNoYesSys(kCtiRoutingTable, r16, id, v);
    case 45:
    case 48:
    case 51: return CliSetFieldNoYes(kCtiRoutingTable, r16, id, v);
    case 46: {
        char text[71] = {};
        if (const int r = ParseDescr(v, text); r != 0) return static_cast<CfgError>(r);
        return SetBytes(row, id, text, sizeof text);
    }
    case 29:
    case 30:
    case 31:
    case 32:
    case 33:
    // All six level fields go through CtiSetGain with their own ID.
    case 34: return CtiSetGain(row, id, v);
    default: return CFG_INVALID_PARAM_ID;
    }
}

// The parameter of a word: the first table row whose keyword begins it.
const CliParamDesc* FindRuleKeyword(const char* token, uint16_t* id, const char** value) {
    // TI1: to TI5: are tried first and map to IDs 16 to 20; the table start is returned only as a
    // non-null result. The table row with ID 16 is skipped, because its keyword is the combined
    // TI1:..TI5: label.
    static constexpr const char* kIntervals[] = {"TI1:", "TI2:", "TI3:", "TI4:", "TI5:"};
    for (uint16_t i = 0; i < 5; ++i)
        if (const char* v = CtiTokenValue(token, kIntervals[i])) {
            *id = static_cast<uint16_t>(16 + i);
            *value = v;
            return CliCtiRoutingParamTable;
        }
    for (const CliParamDesc* row = CliCtiRoutingParamTable; row->keyword; ++row) {
        if (row->paramId == 16) continue;
        if (const char* v = CtiTokenValue(token, row->keyword)) {
            *id = row->paramId;
            *value = v;
            return row;
        }
    }
    return nullptr;
}

}  // namespace

// The cluster table must exist before any parameter is applied. Tokens apply in order, and the
// first failure stops the loop with earlier fields already written. A DESCR: error quotes the
// unquoted text rather than the whole token.
CliResult CCliSession::CtirParseRule(uint32_t priority) {
    if (!TabExists(kCtiClusTable)) return ReportMessage(kMsgClustersAbsent);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        uint16_t id = 0;
        const char* value = nullptr;
        if (!FindRuleKeyword(token, &id, &value)) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const CfgError r = SetRuleParam(priority, id, value);
        if (r == CFG_SUCCESS) continue;
        if (id == 46) {
            char text[256] = {};
            if (!TxtUnquote(value, text, sizeof text)) std::snprintf(text, sizeof text, "%s", value);
            return ReportStoreResult(r, text);
        }
        return ReportStoreResult(r, token);
    }
    return 0;
}

// Shared checks for the priority commands: help, the PR: argument, service presence and range. Add
// stops there because its row does not exist yet. Clear, set and move also need an existing row,
// reported as table empty or not present.
CliResult CCliSession::CtirCommonSteps(uint32_t helpCode, const char** prToken) {
    if (cursor > 0) --cursor;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(helpCode, helpPos);
    // at keeps the PR: token's position for error messages, since ParseIdArg moves the cursor.
    const uint32_t at = cursor;
    if (const CliResult r = ParseIdArg("PR:", CliCtiRoutingParamTable, kTitle, helpCode != kHelpClear, nullptr))
        return r;
    *prToken = Token(at);
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiRoutingTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (state.index > kLastPriority) return ReportMessage(CLI_MSG_INVALID_VALUE, *prToken);
    if (helpCode == kHelpAdd) return 0;
    if (const CliResult absent = ReportRowMissing(kCtiRoutingTable, state.index, kMsgTableEmpty, kMsgNotPresent)) return absent;
    return 0;
}

namespace {

// Passed to every CtiPriority helper. The presence lambda repeats the service check of
// CtirCommonSteps, and the save and restore lambdas wrap the routing state functions.
const CtiPriorityCommands kRoutingCommands{
    kCtiRoutingTable, kCtiRoutingRows, kLastPriority, kHelpMove, kMsgTableFull, kMsgTableEmpty, kMsgNotPresent,
    [] { return PortTypePresent(kCtiSysPortType) && TabExists(kCtiRoutingTable); },
    CtiRoutingInsertRule, CtiRoutingDeleteRule, CtiRoutingMoveRule,
    [](uint8_t* state) { CtiRoutingSaveState(state); },
    [](const uint8_t* state) { CtiRoutingRestoreState(state); },
    &CCliSession::CtirCommonSteps, &CCliSession::CtirParseRule, kHelpAdd, kHelpClear, kHelpSet};

}  // namespace

// Each routing command is a CtiPriority helper run with kRoutingCommands.
CliResult CCliSession::CmdAddCtir(const CliNode*) { return CtiPriorityAdd(*this, kRoutingCommands); }
CliResult CCliSession::CmdClearCtir(const CliNode*) { return CtiPriorityClear(*this, kRoutingCommands); }
CliResult CCliSession::CmdSetCtir(const CliNode*) { return CtiPrioritySet(*this, kRoutingCommands); }
CliResult CCliSession::CmdMoveCtir(const CliNode*) { return CtiPriorityMove(*this, kRoutingCommands); }
