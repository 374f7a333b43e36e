// The static and source route commands: A, C, S and D IPRS (also SIPR) and
// A, C, S and D IPSR.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"

namespace {

// Source routes live in table 4107 and static routes in 4108; both take IDs 0..254 (kLastRoute).
constexpr uint16_t kSourceTable = 4107;
constexpr uint16_t kStaticTable = 4108;
constexpr uint32_t kLastRoute = 254;
constexpr uint32_t kDescrMax = 70;
// Stored IP resource meaning none, printed as "NONE".
constexpr uint16_t kIpNone = 0xFFFE;
// Stored distance meaning none, printed as "-".
constexpr uint16_t kDistanceNone = 0xFFFF;

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgStaticEmpty = 226;
constexpr CliMessageCode kMsgStaticFull = 228;
constexpr CliMessageCode kMsgStaticExists = 229;
constexpr CliMessageCode kMsgStaticInvalid = 230;
constexpr CliMessageCode kMsgStaticNotPresent = 231;
constexpr CliMessageCode kMsgSourceFull = 433;
constexpr CliMessageCode kMsgSourceEmpty = 434;
constexpr CliMessageCode kMsgSourceExists = 435;
constexpr CliMessageCode kMsgSourceNotPresent = 436;
constexpr CliMessageCode kMsgSourceInvalid = 437;

// Help topics ShowHelp prints for "?" after a show command.
constexpr uint32_t kHelpStatic = 27;
constexpr uint32_t kHelpSource = 259;

// Field ids of the two tables.
enum : uint16_t { kRtUsed = 1, kRtNet, kRtMask, kRtGw, kRtIp, kRtHide, kRtDescr, kRtAd };
enum : uint16_t {
    kSrUsed = 1, kSrNet, kSrMask, kSrSrcNet, kSrSrcMask, kSrGw, kSrIp, kSrUn, kSrOutIp, kSrDescr
};

// Rule lines framing the headings and closing each listing.
constexpr char kStaticRule[] = "-----+-----+--------------------+-----------------+-----------------+-----+----";
constexpr char kSourceRule[] = "+-----+--------------------+--------------------+-----------------+------+----+";

int SetUsed(uint16_t table, uint32_t id, uint8_t used) {
    uint32_t length = sizeof used;
    return TabSetParam(table, id, 1, &used, &length);
}

// A network with the prefix length of its mask: nnn.nnn.nnn.nnn/ll.
void AppendPrefix(cTextStream& out, uint32_t net, uint32_t mask) {
    char text[16] = {};
    FmtIPv4Padded(net, text);
    out.AppendText(text).AppendChar('/').AppendUIntFormat(ValMaskPrefixLen(mask), 2, 2);
}

void AppendPadded(cTextStream& out, uint32_t address) {
    char text[16] = {};
    FmtIPv4Padded(address, text);
    out.AppendText(text);
}

// Row printer for static routes. The record is copied into a typed struct, and the description,
// which may fill its field without a terminator, is bounded by strnlen into a buffer one byte
// longer.
void AppendStaticRoute(cTextStream& out, uint32_t id, const uint8_t* record) {
    cIpStaticRoute r{};
    std::memcpy(&r, record, sizeof r);
    out.AppendUIntWidth(id, 4).AppendText(" | ");
    char descr[sizeof r.descr + 1] = {};
    std::memcpy(descr, r.descr, strnlen(r.descr, sizeof r.descr));
    const size_t length = std::strlen(descr);
    if (length) {
        // A description over 66 characters is cut at 64 and ends in "..": 70 characters print as
        // 66, within the 67-wide column.
        if (length > 66)
            std::memcpy(descr + 64, "..", 3);
        // A description gets its own line, and the route fields then continue under a blank ID
        // column.
        out.AppendTextWidth(descr, -67).AppendChar('|').AppendNewline().AppendSpaces(4).AppendText(" | ");
    }
    out.AppendTextWidth(r.hide ? "YES" : "NO", 3).AppendText(" | ");
    AppendPrefix(out, r.net, r.mask);
    out.AppendText(" | ");
    AppendPadded(out, r.mask);
    out.AppendText(" | ");
    AppendPadded(out, r.gateway);
    out.AppendText(" |");
    if (r.ipRes == kIpNone)
        out.AppendTextWidth("NONE", 4);
    else
        out.AppendUIntWidth(r.ipRes, 4);
    out.AppendText(" | ");
    if (r.distance == kDistanceNone)
        out.AppendTextWidth("-", 3);
    else
        out.AppendUIntWidth(r.distance, 3);
    out.AppendNewline();
}

// Row printer for source routes, laid out like the static one but with a 70-wide description and a
// source network column.
void AppendSourceRoute(cTextStream& out, uint32_t id, const uint8_t* record) {
    cIpSourceRoute r{};
    std::memcpy(&r, record, sizeof r);
    out.AppendText("| ").AppendUIntWidth(id, 3).AppendText(" | ");
    char descr[sizeof r.descr + 1] = {};
    std::memcpy(descr, r.descr, strnlen(r.descr, sizeof r.descr));
    if (descr[0] != '\0')
        out.AppendTextWidth(descr, -70).AppendChar('|').AppendNewline().AppendText("|     | ");
    AppendPrefix(out, r.net, r.mask);
    out.AppendText(" |");
    // With OUT-IP set, the source column shows that word padded to 20. That matches a space, 18
    // characters of padded address, slash and two-digit length, and a space.
    if (r.srcOutIp == 1) {
        out.AppendText("       OUT-IP       ");
    } else {
        out.AppendChar(' ');
        AppendPrefix(out, r.srcNet, r.srcMask);
        out.AppendChar(' ');
    }
    out.AppendText("| ");
    AppendPadded(out, r.gateway);
    out.AppendText(" | ");
    if (r.ipRes == kIpNone)
        out.AppendTextWidth("NONE", 4);
    else
        out.AppendChar(' ').AppendUIntWidth(r.ipRes, 3);
    out.AppendText(" | ").AppendTextWidth(r.unconditional ? "YES" : "NO", -3).AppendChar('|').AppendNewline();
}

}  // namespace

// CliFindParamRow picks a row by the keyword at the start of a word, and the value is what follows
// it. AD: has no setter and answers CFG_READ_ONLY.
constexpr CliParamDesc CliIpRsParamTable[] = {
    {"DESCR:", "Static IP Routing description. Max 70 ASCII characters.", kStaticTable, kRtDescr, 0},
    {"HIDE:", "Hide in RIP and OSPF updates [NO, YES]", kStaticTable, kRtHide, 0},
    {"NET:", "Destination network [x.x.x.x or x.x.x.x/yy]", kStaticTable, kRtNet, 0},
    {"MASK:", "Destination network mask [x.x.x.x]", kStaticTable, kRtMask, 0},
    {"GW:", "Gateway IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kStaticTable, kRtGw, 0},
    {"IP:", "IP resource [NONE, Ip-1..Ip-999]", kStaticTable, kRtIp, 0},
    {"AD:", "Administrative distance when last saved (read only)", kStaticTable, kRtAd, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// There is no row for the used or OUT-IP fields; OUT-IP is set through SRNET:.
constexpr CliParamDesc CliIpSrParamTable[] = {
    {"DESCR:", "IP Source Routing description. Max 70 ASCII characters.", kSourceTable, kSrDescr, 0},
    {"NET:", "Destination network [x.x.x.x or x.x.x.x/yy]", kSourceTable, kSrNet, 0},
    {"MASK:", "Destination network mask [x.x.x.x]", kSourceTable, kSrMask, 0},
    {"SRNET:", "Source network [OUT-IP, x.x.x.x or x.x.x.x/yy]", kSourceTable, kSrSrcNet, 0},
    {"SRMASK:", "Source network mask [x.x.x.x]", kSourceTable, kSrSrcMask, 0},
    {"GW:", "Gateway IP address [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kSourceTable, kSrGw, 0},
    {"IP:", "IP resource [NONE, Ip-1..Ip-999]", kSourceTable, kSrIp, 0},
    {"UN:", "Unconditional source routing [NO, YES]", kSourceTable, kSrUn, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ------------------------------------------------------------ shared steps

// What sets the two route tables' commands apart.
struct CCliSession::RouteKind {
    // The table the commands act on; params and title go to the ID parsers.
    uint16_t table;
    const CliParamDesc* params;
    const char* title;
    uint32_t help;
    // Messages for a full table, an ID already in use, an empty table and a free row.
    CliMessageCode full, exists, empty, notPresent;
    const char* rule;
    const char* heading[2];
    const char* none;
    // Bytes TabGetRecord reads for one row; never above sizeof(cIpSourceRoute), the size of
    // ShowRoutesNext's buffer.
    uint32_t recordSize;
    void (*append)(cTextStream& out, uint32_t id, const uint8_t* record);
    // Writes the field words after the ID; RouteAdd calls it only when words remain.
    CliResult (CCliSession::*setFields)(uint32_t id);
    bool isStatic;  // static routes report their own codes for the row steps
};

const CCliSession::RouteKind CCliSession::kStaticRoutes = {
    kStaticTable, CliIpRsParamTable, "Saved static IP Routing", kHelpStatic,
    kMsgStaticFull, kMsgStaticExists, kMsgStaticEmpty, kMsgStaticNotPresent, kStaticRule,
    {" ID: |[DESCR:]                                                            |",
     "     |HIDE:|      NET:/MASK:    |      MASK:      |       GW:       | IP: | AD:"},
    "*** NO STATIC SAVED IP ROUTINGs DEFINED ***", sizeof(cIpStaticRoute), AppendStaticRoute,
    &CCliSession::SetStaticRouteFields, true,
};

const CCliSession::RouteKind CCliSession::kSourceRoutes = {
    kSourceTable, CliIpSrParamTable, "IP Source Routing", kHelpSource,
    kMsgSourceFull, kMsgSourceExists, kMsgSourceEmpty, kMsgSourceNotPresent, kSourceRule,
    {"| ID: |     [DESCR:]                                                          |",
     "|     |     NET:/MASK:     |   SRNET:/SRMASK:   |        GW:      | IP:  | UN:|"},
    "*** NO SOURCE ROUTINGs DEFINED ***", sizeof(cIpSourceRoute), AppendSourceRoute,
    &CCliSession::SetSourceRouteFields, false,
};

CliResult CCliSession::TableParseId(const CliParamDesc* params, const char* title, uint16_t table, uint32_t first,
                                    uint32_t last, bool moreAllowed, char* idWord)
{
    // The cursor steps back one token, but not below zero, before ParseIdArgWord reads the ID
    // word. The table's presence is checked only after parsing, and an index outside first..last
    // is reported with the ID word.
    if (cursor > 0)
        --cursor;
    const CliResult r = ParseIdArgWord("ID:", params, title, moreAllowed, idWord);
    if (r != 0)
        return r;
    if (!TabExists(table))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (state.index < first || state.index > last)
        return ReportMessage(CLI_MSG_INVALID_VALUE, idWord);
    return 0;
}

CliResult CCliSession::RouteParseId(const RouteKind& kind, bool moreAllowed, char* idWord)
{
    // IDs run 0..254 for both tables.
    return TableParseId(kind.params, kind.title, kind.table, 0, kLastRoute, moreAllowed, idWord);
}

// 0 when the row is in use; else the report of an empty table or a free row.
CliResult CCliSession::RouteCheckRow(const RouteKind& kind, uint32_t id)
{
    if (const CliResult absent = ReportRowMissing(kind.table, id, kind.empty, kind.notPresent)) return absent;
    return 0;
}

// A failed row step: static routes answer with their own messages, source
// routes with the store code and the ID token.
CliResult CCliSession::RouteReportRowStep(const RouteKind& kind, int code, CliMessageCode own, const char* idWord)
{
    // Static routes quote the ID only with CLI_MSG_INVALID_VALUE.
    if (kind.isStatic)
        return ReportMessage(own, own == CLI_MSG_INVALID_VALUE ? idWord : nullptr);
    return ReportStoreResult(static_cast<uint32_t>(code), idWord);
}

CliResult CCliSession::RouteAdd(const RouteKind& kind)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    // The order is ID, fullness, then a free ID; the row is reset and marked used before any field
    // is written.
    CliResult r = RouteParseId(kind, true, idWord);
    if (r != 0)
        return r;
    const uint32_t id = state.index;
    if (TabIsFull(kind.table))
        return ReportMessage(kind.full);
    if (TabRowExists(kind.table, id))
        return ReportMessage(kind.exists);
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The table's modified flags are saved first so that a field failure can put them back.
    TabSaveModified(kind.table, &modified, &refreshed);
    int code = TabResetRow(kind.table, id);
    if (code != CFG_SUCCESS)
        return RouteReportRowStep(kind, code, kMsgStaticInvalid, idWord);
    code = SetUsed(kind.table, id, 1);
    if (code != CFG_SUCCESS)
        return RouteReportRowStep(kind, code, CLI_MSG_INVALID_VALUE, idWord);
    // Fields are written only when words follow the ID; without any, the row keeps its reset
    // values.
    if (cursor < tokenCount) {
        r = (this->*kind.setFields)(id);
        if (r != 0) {
            // On a field failure the row is reset once more and the saved flags restored; the
            // field step's own report is returned.
            code = TabResetRow(kind.table, id);
            if (code != CFG_SUCCESS)
                return RouteReportRowStep(kind, code, kMsgStaticInvalid, idWord);
            TabRestoreModified(kind.table, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::RouteShow(const RouteKind& kind)
{
    // The listing defaults to the whole ID range. work7 records the kind, since ShowRoutesNext is
    // given only a node.
    state.first = 0;
    state.last = kLastRoute;
    state.work7 = kind.isStatic ? 1 : 0;
    if (cursor < tokenCount) {
        if (std::strcmp(Token(cursor), "?") == 0)
            return ShowHelp(kind.help, cursor);
        // Kept so the ID word can be quoted after ParseIdArg has moved the cursor.
        const uint32_t at = cursor;
        const CliResult r = ParseIdArg("ID:", kind.params, kind.title, false, nullptr);
        if (r != 0)
            return r;
        if (!TabExists(kind.table))
            return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
        if (state.index > kLastRoute)
            return ReportMessage(CLI_MSG_INVALID_VALUE, Token(at));
        if (!TabRowExists(kind.table, state.index))
            return ReportMessage(kind.notPresent);
        // An ID narrows the listing to that one row.
        state.first = state.last = state.index;
    } else if (!TabExists(kind.table)) {
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    }
    // The heading is a status line, a rule, two heading lines and a rule; an empty table then ends
    // with the centred none text.
    CliAppendTableStatusLine(kind.table, out, 2);
    out.AppendText(kind.rule).AppendNewline();
    out.AppendText(kind.heading[0]).AppendNewline();
    out.AppendText(kind.heading[1]).AppendNewline();
    out.AppendText(kind.rule).AppendNewline();
    if (TabIsEmpty(kind.table))
        return FinishCentred(out, kind.none);
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowRoutesNext);
}

CliResult CCliSession::ShowRoutesNext(const CliNode*)
{
    // Prints one row per call: unused IDs are skipped, and the first row read is printed before
    // the next call is scheduled.
    const RouteKind& kind = state.work7 ? kStaticRoutes : kSourceRoutes;
    out.Clear();
    for (; state.index <= state.last; ++state.index) {
        if (!TabRowExists(kind.table, state.index))
            continue;
        // Sized for the larger record, so either table's row fits.
        uint8_t record[sizeof(cIpSourceRoute)] = {};
        static_assert(sizeof(cIpSourceRoute) >= sizeof(cIpStaticRoute));
        // A failed read is skipped for static routes; for source routes it is reported and the
        // listing stops.
        if (TabGetRecord(kind.table, state.index, record, kind.recordSize) != CFG_SUCCESS) {
            if (kind.isStatic)
                continue;
            ReportMessage(kMsgSourceInvalid);
            return Done();
        }
        kind.append(out, state.index, record);
        // The return skips the loop increment, so the next call starts past this row.
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowRoutesNext);
    }
    // Past the last ID, the listing closes with its rule line.
    return FinishWithLine(out, kind.rule);
}

// ------------------------------------------------------------ IPRS

CliResult CCliSession::AddStaticRoute(const CliNode*) { return RouteAdd(kStaticRoutes); }

CliResult CCliSession::ClearStaticRoute(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    // No words may follow the ID, and the row must be in use.
    CliResult r = RouteParseId(kStaticRoutes, false, idWord);
    if (r == 0)
        r = RouteCheckRow(kStaticRoutes, state.index);
    if (r != 0)
        return r;
    // The used flag is cleared before the row is reset.
    if (SetUsed(kStaticTable, state.index, 0) != CFG_SUCCESS)
        return ReportMessage(CLI_MSG_INVALID_VALUE, idWord);
    if (TabResetRow(kStaticTable, state.index) != CFG_SUCCESS)
        return ReportMessage(kMsgStaticInvalid);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetStaticRoute(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    CliResult r = RouteParseId(kStaticRoutes, true, idWord);
    if (r == 0)
        r = RouteCheckRow(kStaticRoutes, state.index);
    if (r != 0)
        return r;
    // A SET needs at least one field word after the ID.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    r = SetStaticRouteFields(state.index);
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : r;
}

CliResult CCliSession::SetStaticRouteFields(uint32_t id)
{
    const uint16_t row = static_cast<uint16_t>(id);
    // Words are handled left to right and the first failure stops the loop; fields written before
    // it keep their new values.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* desc = CliFindParamRow(CliIpRsParamTable, word);
        if (!desc)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, word);
        const char* value = word + std::strlen(desc->keyword);
        int code = CFG_SUCCESS;
        switch (desc->paramId) {
        // NET: may carry "/yy", so the prefix setter is given the mask field too.
        case kRtNet: code = CliSetFieldIpv4Prefix(kStaticTable, row, kRtNet, kRtMask, value); break;
        case kRtMask:
        case kRtGw: code = CliSetFieldIpv4(kStaticTable, row, desc->paramId, value, nullptr); break;
        case kRtIp: code = CliSetFieldIpRef(kStaticTable, row, kRtIp, value, nullptr); break;
        case kRtHide: code = CliSetFieldNoYes(kStaticTable, row, kRtHide, value); break;
        case kRtDescr: code = CliSetFieldText(kStaticTable, row, kRtDescr, value, kDescrMax); break;
        // AD: and any other row without a setter reach here and are refused as read only.
        default: code = CFG_READ_ONLY; break;
        }
        if (code != CFG_SUCCESS)
            return ReportStaticRouteResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

CliResult CCliSession::ShowStaticRoutes(const CliNode*) { return RouteShow(kStaticRoutes); }

// ------------------------------------------------------------ IPSR

CliResult CCliSession::AddSourceRoute(const CliNode*) { return RouteAdd(kSourceRoutes); }

CliResult CCliSession::ClearSourceRoute(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    CliResult r = RouteParseId(kSourceRoutes, false, idWord);
    if (r == 0)
        r = RouteCheckRow(kSourceRoutes, state.index);
    if (r != 0)
        return r;
    // Unlike a static route, the row is reset without clearing the used flag first, and a failure
    // reports the store code.
    const int code = TabResetRow(kSourceTable, state.index);
    if (code != CFG_SUCCESS)
        return ReportStoreResult(static_cast<uint32_t>(code), idWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SetSourceRoute(const CliNode*)
{
    char idWord[CLI_TOKEN_SIZE] = {};
    CliResult r = RouteParseId(kSourceRoutes, true, idWord);
    if (r != 0)
        return r;
    // Here the missing field words are reported before the row check.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    r = RouteCheckRow(kSourceRoutes, state.index);
    if (r != 0)
        return r;
    r = SetSourceRouteFields(state.index);
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : r;
}

CliResult CCliSession::SetSourceRouteFields(uint32_t id)
{
    const uint16_t row = static_cast<uint16_t>(id);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* desc = CliFindParamRow(CliIpSrParamTable, word);
        // An unknown word gives message 38 here, where static routes give
        // CLI_MSG_UNKNOWN_PARAMETER.
        if (!desc)
            return ReportMessage(kMsgBadParameter, word);
        const char* value = word + std::strlen(desc->keyword);
        int code = CFG_SUCCESS;
        switch (desc->paramId) {
        case kSrNet: code = CliSetFieldIpv4Prefix(kSourceTable, row, kSrNet, kSrMask, value); break;
        case kSrMask:
        case kSrSrcMask:
        case kSrGw: code = CliSetFieldIpv4(kSourceTable, row, desc->paramId, value, nullptr); break;
        case kSrSrcNet: {
            uint8_t outIp = 0;
            uint32_t length = sizeof outIp;
            // "OUT-IP" only sets the flag; the stored source network is left as it is.
            if (TxtEqualNoCase(value, "OUT-IP")) {
                outIp = 1;
                code = TabSetParam(kSourceTable, row, kSrOutIp, &outIp, &length);
                break;
            }
            // Any other value first clears OUT-IP, then writes the network. If that fails OUT-IP
            // is set back, so a bad SRNET: on an OUT-IP row leaves it OUT-IP.
            TabGetParam(kSourceTable, row, kSrOutIp, &outIp, &length);
            const bool wasOutIp = outIp == 1;
            if (wasOutIp) {
                outIp = 0;
                length = sizeof outIp;
                code = TabSetParam(kSourceTable, row, kSrOutIp, &outIp, &length);
            }
            if (code == CFG_SUCCESS)
                code = CliSetFieldIpv4Prefix(kSourceTable, row, kSrSrcNet, kSrSrcMask, value);
            if (code != CFG_SUCCESS && wasOutIp) {
                outIp = 1;
                length = sizeof outIp;
                // The restore's own result isn't used; the network step's code is what gets
                // reported.
                TabSetParam(kSourceTable, row, kSrOutIp, &outIp, &length);
            }
            break;
        }
        case kSrIp: code = CliSetFieldIpRef(kSourceTable, row, kSrIp, value, nullptr); break;
        case kSrUn: code = CliSetFieldNoYes(kSourceTable, row, kSrUn, value); break;
        case kSrDescr: code = CliSetFieldText(kSourceTable, row, kSrDescr, value, kDescrMax); break;
        default: code = CFG_INVALID_PARAM_ID; break;
        }
        if (code != CFG_SUCCESS)
            return ReportStaticRouteResult(static_cast<uint32_t>(code), word);
    }
    return 0;
}

CliResult CCliSession::ShowSourceRoutes(const CliNode*) { return RouteShow(kSourceRoutes); }
