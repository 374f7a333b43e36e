// CTI link and link group commands: A, C, S and D CTIL and CTILG, with the
// parameter tables that their help lists.
#include <cstring>

#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "cli/argument_parsers.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/ports/cti_clusters.h"
#include "cti/services/cti_service.h"
#include "cti/sys/cti_sys_service.h"

// Parameters of a CTI link as the help lists them. The parameter numbers match what
// CtilApplyParams writes: RES: 2, MAXBW: 3, CLUS: 4, GROUP: 5 and MAXCON: 6. The two GROUP- rows
// point at the group table and are refused on links as read only.
extern const CliParamDesc CliCtiLinkParamTable[] = {
    {"RES:", "Lower resource 'type-n' (n in [1..999]) or NONE", kCtiTabLinks, 2, 0},
    {"CLUS:", "CTI cluster name [max 8 chars '0'..'9', 'A'..'Z', 'a'..'z', '_', ':']\r\n"
              "           or # or NONE",
     kCtiTabLinks, 4, 0},
    {"MAXBW:", "Maximal bandwidth [0..10000000 bit/s, NOMAX]", kCtiTabLinks, 3, 0},
    {"MAXCON:", "Maximal number of connections [0..4096, NOMAX]", kCtiTabLinks, 6, 0},
    {"GROUP:", "CTI group of links [NONE, 1..256]", kCtiTabLinks, 5, 0},
    {"GROUP-MAXBW:", "Maximal bandwidth of the group of links (read only)", kCtiTabLinkGroups, 2, 0},
    {"GROUP-MAXCON:", "Maximal number of connections of the group of links (read only)", kCtiTabLinkGroups, 4, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Group parameters; the numbers 2, 4 and 3 match what CtilgApplyParams writes for GROUP-MAXBW:,
// GROUP-MAXCON: and DESCR:. The all-null row ends the table for the listers.
extern const CliParamDesc CliCtiLinkGroupParamTable[] = {
    {"GROUP-MAXBW:", "Maximal bandwidth of the group [0..10000000 bit/s, NOMAX]", kCtiTabLinkGroups, 2, 0},
    {"GROUP-MAXCON:", "Maximal number of connections of the group [0..4096, NOMAX]", kCtiTabLinkGroups, 4, 0},
    {"DESCR:", "Entry description.\r\n"
               "           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     kCtiTabLinkGroups, 3, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgResNotPresent = 49;
constexpr CliMessageCode kMsgInvalidResType = 54;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgReadOnly = 75;
constexpr CliMessageCode kMsgInvalidValue = 103;
constexpr CliMessageCode kMsgUnknownParameter = 113;
constexpr CliMessageCode kMsgClustersNotPresent = 249;
constexpr CliMessageCode kMsgClusterMissing = 252;
constexpr CliMessageCode kMsgLinksEmpty = 276;
constexpr CliMessageCode kMsgLinkNotPresent = 277;
constexpr CliMessageCode kMsgLinkExists = 278;
constexpr CliMessageCode kMsgGroupsEmpty = 280;
constexpr CliMessageCode kMsgGroupNotPresent = 281;
constexpr CliMessageCode kMsgGroupExists = 282;

// Help entries handed to ShowHelp, picked per command through CtilKind or directly in
// CmdShowCtilg. kHelpWidth is the keyword column width given to the parameter-table listers.
constexpr uint32_t kHelpAddLink = 74, kHelpClearLink = 75, kHelpSetLink = 76;
constexpr uint32_t kHelpAddGroup = 82, kHelpClearGroup = 83, kHelpSetGroup = 84;
constexpr uint32_t kHelpShowGroups = 85, kHelpShowGroup = 86;
constexpr uint32_t kHelpWidth = 10;

constexpr CfgError kClusterNotPresent = 64;
constexpr uint32_t kCtiClusTableId = 4146;
constexpr uint32_t kNpvLinkTable = 4180;
// Port stored for RES:NONE, and the starting value of the D CTIL port filter.
constexpr uint16_t kNoPort = 0xFFFE;
// NOMAX sentinels: the parsers store these and AppendNoMax prints them back as NOMAX.
constexpr uint32_t kNoMaxBandwidth = 0xFFFFFFFF;
constexpr uint16_t kNoMaxConnections = 0xFFFF;
// Longest DESCR: text CtilgApplyParams accepts, counted after unquoting.
constexpr size_t kMaxGroupDescr = 70;
// IP subtypes that IsLinkResourceType turns down.
constexpr uint8_t kIpSubtypeRefused[] = {3, 10, 11, 12, 13};

constexpr char kLinkHeading[] = "ID:  RES:       CLUS:    MAXBW:     MAXCON: GROUP: (GROUP-MAXBW: GROUP-MAXCON:)";
constexpr char kGroupHeading[] = "ID:  GROUP-MAXBW:  GROUP-MAXCON:  DESCR:";

// Filters of D CTIL, used only by CtilShowHelp. CtilParseFilters matches the same keywords
// separately, so a new filter needs both.
const CliParamDesc kLinkFilters[] = {
    {"ID:", "CTI link [1..1000]", 0, 0, 0},
    {"RES:", "Lower resource 'type-n' (n in [1..999]) or NONE", 0, 0, 0},
    {"CLUS:", "CTI cluster name, a pattern starting or ending with '*', * or # or NONE", 0, 0, 0},
    {"GROUP:", "CTI group of links [NONE, 1..256]", 0, 0, 0},
    {"MAXBW:", "Maximal bandwidth [0..10000000 bit/s, NOMAX]", 0, 0, 0},
    {"MAXCON:", "Maximal number of connections [0..4096, NOMAX]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The value after a keyword that begins the token, case ignored; null when
// the token does not begin with it.
const char* ValueAfter(const char* token, const char* keyword) {
    // The keyword includes its colon, so "GROUP:" does not match "GROUP-MAXBW:x" ('-' is not ':'),
    // and the branches of the apply loops cannot take each other's tokens. The end-of-token test
    // stops a short token such as "RE" from being read past its end. Example:
    // ValueAfter("res:NONE", "RES:") returns "NONE".
    const size_t n = std::strlen(keyword);
    for (size_t i = 0; i < n; ++i)
        if (token[i] == '\0' || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + n;
}

// NOMAX or NOMX, in any case.
bool IsNoMax(const char* value) { return TxtEqualNoCase(value, "NOMAX") || TxtEqualNoCase(value, "NOMX"); }

// NOMAX maps to the all-ones sentinel. Any other value must parse as an unsigned 32-bit number, or
// the result is CFG_INVALID_VALUE, which callers report against the whole token.
CfgError ParseBandwidth(const char* value, uint32_t* bandwidth) {
    if (IsNoMax(value)) {
        *bandwidth = kNoMaxBandwidth;
        return CFG_SUCCESS;
    }
    return ValParseU32(value, bandwidth) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError ParseConnections(const char* value, uint16_t* connections) {
    if (IsNoMax(value)) {
        *connections = kNoMaxConnections;
        return CFG_SUCCESS;
    }
    return ValParseU16(value, connections) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// NONE becomes group 0, the value AppendLinkRow prints as NONE and the GROUP: filter compares
// against.
CfgError ParseGroup(const char* value, uint16_t* group) {
    if (TxtEqualNoCase(value, "NONE")) {
        *group = 0;
        return CFG_SUCCESS;
    }
    return ValParseU16(value, group) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// A resource that may carry a link: X25, Pv, or Ip but for the subtypes of
// the tunnels and virtual interfaces.
bool IsLinkResourceType(uint16_t type, uint16_t number) {
    if (type == kResX25 || type == kResPv) return true;
    if (type != kResIp) return false;
    uint8_t subtype = 0;
    // When the subtype cannot be read, an Ip resource is accepted rather than refused.
    if (ResGetSubtype(type, number, &subtype) != CFG_SUCCESS) return true;
    for (uint8_t refused : kIpSubtypeRefused)
        if (subtype == refused) return false;
    return true;
}

// Prints a sentinel as NOMAX in the same width, so columns stay aligned.
void AppendNoMax(cTextStream& out, uint32_t value, uint32_t noMax, int32_t width) {
    if (value == noMax)
        out.AppendTextWidth("NOMAX", width);
    else
        out.AppendUIntWidth(value, width);
}

// One D CTIL row, with columns as in kLinkHeading: id in 4, resource in 11, cluster in 9,
// bandwidth in 10, connections in 8 and group in 7.
void AppendLinkRow(cTextStream& out, uint32_t id, const cCtiLink& link) {
    out.AppendUIntWidth(id, 4).AppendChar(' ');
    char res[kResNameSize] = {};
    CliFormatResourceRef(static_cast<int16_t>(link.port), res);
    out.AppendTextWidth(res, -11);
    // Cluster id 0, or a name lookup that returns nonzero, prints NONE.
    char cluster[16] = "NONE";
    if (link.cluster != 0 && CtiClusGetName(link.cluster, cluster, sizeof cluster) != 0)
        std::strcpy(cluster, "NONE");
    out.AppendTextWidth(cluster, -9);
    // A link on an NPV port shows no limits or group. The row instead points to the NPVL entry of
    // the same id, and warns when the NPV link table is missing or the port is inactive.
    if (link.port != kNoPort && PortGetType(link.port) == kCtiNpvPortType) {
        out.AppendText("(See NPVL ID:").AppendUInt(id);
        if (!TabExists(kNpvLinkTable) || !PortIsActive(link.port))
            out.AppendText(" - Warning: DUd resource not active!");
        out.AppendChar(')').AppendNewline();
        return;
    }
    AppendNoMax(out, link.maxBandwidth, kNoMaxBandwidth, 10);
    AppendNoMax(out, link.maxConnections, kNoMaxConnections, 8);
    // The group's limits are added only when its row exists and reads. Otherwise only the group
    // number is printed.
    cCtiLinkGroup group{};
    if (link.group == 0) {
        out.AppendTextWidth("NONE", 7);
    } else {
        out.AppendUIntWidth(link.group, 7);
        if (TabRowExists(kCtiTabLinkGroups, link.group) &&
            TabGetRecord(kCtiTabLinkGroups, link.group, &group, sizeof group) == CFG_SUCCESS) {
            out.AppendText(" (");
            AppendNoMax(out, group.maxBandwidth, kNoMaxBandwidth, 12);
            out.AppendChar(' ');
            AppendNoMax(out, group.maxConnections, kNoMaxConnections, 13);
            out.AppendChar(')');
        }
    }
    out.AppendNewline();
}

// One D CTILG row: id in 3, two spaces, bandwidth in 12, two spaces, connections in 13, two
// spaces. The description therefore starts at column 3+2+12+2+13+2 = 34.
void AppendGroupRow(cTextStream& out, uint32_t id, const cCtiLinkGroup& group) {
    out.AppendUIntWidth(id, 3).AppendSpaces(2);
    AppendNoMax(out, group.maxBandwidth, kNoMaxBandwidth, 12);
    out.AppendSpaces(2);
    AppendNoMax(out, group.maxConnections, kNoMaxConnections, 13);
    out.AppendSpaces(2);
    // descr need not be NUL terminated. Copying at most its size into a buffer one byte larger
    // yields a terminated string.
    char descr[sizeof group.descr + 1] = {};
    std::memcpy(descr, group.descr, strnlen(group.descr, sizeof group.descr));
    const size_t length = std::strlen(descr);
    // Descriptions of 46 or more characters wrap after 45, and the rest is indented 34 spaces
    // under DESCR:. Example: a 70-character text prints 45 characters on the row and 25 on the
    // next line.
    if (length >= 46) {
        char head[46] = {};
        std::memcpy(head, descr, 45);
        out.AppendText(head).AppendNewline().AppendSpaces(34).AppendText(descr + 45);
    } else {
        out.AppendText(descr);
    }
    out.AppendNewline();
}

}  // namespace

// ---- Shared steps ----

CliResult CCliSession::CtilIdSteps(uint32_t helpCode, const CliParamDesc* params, const char* title,
                                   uint32_t last, const char** idToken) {
    // Steps the cursor back one token, never below 0, before help lookup and ID parsing read from
    // it.
    if (cursor > 0) --cursor;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(helpCode, helpPos);
    // Keeps the ID token's position so errors can quote that token, wherever ParseIdArg leaves the
    // cursor.
    const uint32_t at = cursor;
    // A nonzero result ends the command with that result. On success state.index holds the parsed
    // ID, which every caller reads next.
    if (const CliResult r = ParseIdArg("ID:", params, title, true, nullptr)) return r;
    *idToken = Token(at);
    // Any table other than CliCtiLinkParamTable selects the group table.
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(params == CliCtiLinkParamTable ? kCtiTabLinks
                                                                                     : kCtiTabLinkGroups))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The ID must lie in 1..last, which is kCtiLinkMax or kCtiLinkGroupMax as passed through
    // CtilKind.
    if (state.index < 1 || state.index > last) return ReportMessage(kMsgInvalidValue, *idToken);
    return 0;
}

CliResult CCliSession::CtilReportOverNpv(uint32_t link, const char* text) {
    // The id is printed on both sides of the text, e.g. "CTIL:5 is occupied by NPVL ID:5", then
    // the refusal.
    out.AppendNewline().AppendNewline().AppendText("CTIL:").AppendUInt(link).AppendText(text).AppendUInt(link);
    out.AppendNewline().AppendText("COMMAND NOT EXECUTED").AppendNewline();
    return FinishOutput(out);
}

// Writes each remaining token to the table as soon as it is valid. The first bad token stops the
// loop and leaves cursor on it. Parameters written before it stay stored; AddEntry removes them by
// deactivating the new entry.
CliResult CCliSession::CtilApplyParams(uint32_t link) {
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const char* value = nullptr;
        uint16_t paramId = 0;
        // Big enough for the widest value, the 32-bit bandwidth; length tells TabSetParam how many
        // bytes are used.
        uint8_t bytes[4] = {};
        uint32_t length = 0;
        if ((value = ValueAfter(token, "RES:"))) {
            uint16_t port = kNoPort;
            if (!TxtEqualNoCase(value, "NONE")) {
                uint16_t type = 0;
                int32_t number = 0;
                if (ResParseName(value, &type, &number, false) != CFG_SUCCESS)
                    return ReportMessage(kMsgBadValue, token);
                // When there is no port for the resource, a type that may not carry a link is
                // reported as an invalid type and anything else as not present. A number of 0 or
                // below is always reported as not present.
                if (number <= 0 || ResGetPortIndex(type, static_cast<uint16_t>(number), &port) != CFG_SUCCESS) {
                    if (number > 0 && !IsLinkResourceType(type, static_cast<uint16_t>(number)))
                        return ReportMessage(kMsgInvalidResType, value);
                    return ReportMessage(kMsgResNotPresent, value);
                }
                // The type is checked again for a resource that does exist.
                if (!IsLinkResourceType(type, static_cast<uint16_t>(number)))
                    return ReportMessage(kMsgInvalidResType, value);
            }
            paramId = 2;
            std::memcpy(bytes, &port, sizeof port);
            length = sizeof port;
        } else if ((value = ValueAfter(token, "CLUS:"))) {
            uint16_t cluster = 0;
            // "#" and NONE both store cluster 0. An unknown name is reported through the
            // cluster-not-present store error.
            if (!TxtEqualNoCase(value, "#") && !TxtEqualNoCase(value, "NONE") && !CtiClusFindByName(value, &cluster))
                return ReportStoreResult(kClusterNotPresent, token);
            paramId = 4;
            std::memcpy(bytes, &cluster, sizeof cluster);
            length = sizeof cluster;
        } else if ((value = ValueAfter(token, "MAXBW:"))) {
            uint32_t bandwidth = 0;
            if (const CfgError r = ParseBandwidth(value, &bandwidth); r != CFG_SUCCESS)
                return ReportStoreResult(r, token);
            paramId = 3;
            std::memcpy(bytes, &bandwidth, sizeof bandwidth);
            length = sizeof bandwidth;
        } else if ((value = ValueAfter(token, "MAXCON:"))) {
            uint16_t connections = 0;
            if (const CfgError r = ParseConnections(value, &connections); r != CFG_SUCCESS)
                return ReportStoreResult(r, token);
            paramId = 6;
            std::memcpy(bytes, &connections, sizeof connections);
            length = sizeof connections;
        } else if ((value = ValueAfter(token, "GROUP:"))) {
            uint16_t group = 0;
            if (const CfgError r = ParseGroup(value, &group); r != CFG_SUCCESS) return ReportStoreResult(r, token);
            paramId = 5;
            std::memcpy(bytes, &group, sizeof group);
            length = sizeof group;
        } else if (ValueAfter(token, "GROUP-MAXBW:") || ValueAfter(token, "GROUP-MAXCON:")) {
            return ReportMessage(kMsgReadOnly, token);
        } else {
            return ReportMessage(kMsgUnknownParameter, token);
        }
        // CFG_SET_WITH_CHANGES also counts as success.
        if (const CfgError r = TabSetParam(kCtiTabLinks, link, paramId, bytes, &length);
            r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES)
            return ReportStoreResult(r, token);
    }
    return 0;
}

// Group counterpart of CtilApplyParams, with the same write-as-you-go rule and the cursor left on
// a failing token.
CliResult CCliSession::CtilgApplyParams(uint32_t group) {
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const char* value = nullptr;
        CfgError r = CFG_SUCCESS;
        if ((value = ValueAfter(token, "GROUP-MAXBW:"))) {
            uint32_t bandwidth = 0;
            r = ParseBandwidth(value, &bandwidth);
            uint32_t length = sizeof bandwidth;
            if (r == CFG_SUCCESS) r = TabSetParam(kCtiTabLinkGroups, group, 2, &bandwidth, &length);
        } else if ((value = ValueAfter(token, "GROUP-MAXCON:"))) {
            uint16_t connections = 0;
            r = ParseConnections(value, &connections);
            uint32_t length = sizeof connections;
            if (r == CFG_SUCCESS) r = TabSetParam(kCtiTabLinkGroups, group, 4, &connections, &length);
        } else if ((value = ValueAfter(token, "DESCR:"))) {
            char text[CLI_TOKEN_SIZE] = {};
            // Quoted text is unquoted. Text that will not unquote is copied as it stands, cut to
            // CLI_TOKEN_SIZE - 1 characters, and the zeroed buffer keeps it terminated.
            if (!TxtUnquote(value, text, sizeof text)) std::strncpy(text, value, sizeof text - 1);
            char field[sizeof(cCtiLinkGroup::descr)] = {};
            // Text over 70 characters gives CFG_INVALID_LENGTH. Shorter text is zero padded to the
            // full field and written at full length.
            if (std::strlen(text) > kMaxGroupDescr) {
                r = CFG_INVALID_LENGTH;
            } else {
                std::memcpy(field, text, std::strlen(text));
                uint32_t length = sizeof field;
                r = TabSetParam(kCtiTabLinkGroups, group, 3, field, &length);
            }
        } else {
            return ReportMessage(kMsgUnknownParameter, token);
        }
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) return ReportStoreResult(r, token);
    }
    return 0;
}

// ---- A, C and S CTIL and CTILG ----

namespace {

// What A, C and S tell apart between the links and the groups of links.
struct CtilKind {
    uint32_t helpAdd, helpClear, helpSet;
    const CliParamDesc* params;
    const char* title;
    uint32_t max;
    uint32_t table;
    // AddEntry calls activate to create the entry. ClearEntry, and an add whose parameters fail,
    // call deactivate to remove it.
    CfgError (*activate)(uint32_t);
    CfgError (*deactivate)(uint32_t);
    // exists is reported by AddEntry when the row is already there. empty and notPresent are
    // handed to ReportRowMissing.
    CliMessageCode exists, empty, notPresent;
    // Member applying the remaining tokens to the entry, called through s.*apply.
    CliResult (CCliSession::*apply)(uint32_t);
    bool links;  // a link may lie over an NPV link and name a cluster
};

const CtilKind kLinks{kHelpAddLink, kHelpClearLink, kHelpSetLink, CliCtiLinkParamTable, "CTI link", kCtiLinkMax,
                      kCtiTabLinks, CtiLinkActivate, CtiLinkDeactivate, kMsgLinkExists, kMsgLinksEmpty,
                      kMsgLinkNotPresent, &CCliSession::CtilApplyParams, true};
const CtilKind kGroups{kHelpAddGroup, kHelpClearGroup, kHelpSetGroup, CliCtiLinkGroupParamTable,
                       "CTI group of links", kCtiLinkGroupMax, kCtiTabLinkGroups, CtiLinkGroupActivate,
                       CtiLinkGroupDeactivate, kMsgGroupExists, kMsgGroupsEmpty, kMsgGroupNotPresent,
                       &CCliSession::CtilgApplyParams, false};

CliResult AddEntry(CCliSession& s, const CtilKind& k) {
    const char* idToken = nullptr;
    if (const CliResult r = s.CtilIdSteps(k.helpAdd, k.params, k.title, k.max, &idToken)) return r;
    const uint32_t id = s.state.index;
    // An id already used by an NPV link cannot become a CTI link.
    if (k.links && CtiLinkIsOverNpv(id)) return s.CtilReportOverNpv(id, " is already occupied by NPVL ID:");
    if (TabRowExists(k.table, id)) return s.ReportMessage(k.exists);
    uint8_t modified = 0, refreshed = 0;
    // Saves the table's modified flags before creating the entry, so a failed add can put them
    // back.
    TabSaveModified(k.table, &modified, &refreshed);
    if (const CfgError r = k.activate(id); r != CFG_SUCCESS) return s.ReportStoreResult(r, idToken);
    // When a parameter fails, the entry is removed and the flags restored, so the failed add
    // leaves nothing, and the parameter error is returned. If removal itself fails, the output
    // built so far is dropped and the removal error is reported instead.
    if (const CliResult r = (s.*k.apply)(id)) {
        if (const CfgError d = k.deactivate(id); d != CFG_SUCCESS) {
            s.out.Clear();
            return s.ReportStoreResult(d, idToken);
        }
        TabRestoreModified(k.table, modified, refreshed);
        return r;
    }
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The existing entry of a C or S command, in state.index; 0 when there is one.
CliResult FindEntry(CCliSession& s, const CtilKind& k, uint32_t help, const char** idToken) {
    if (const CliResult r = s.CtilIdSteps(help, k.params, k.title, k.max, idToken)) return r;
    const uint32_t id = s.state.index;
    if (k.links && CtiLinkIsOverNpv(id)) return s.CtilReportOverNpv(id, " is occupied by NPVL ID:");
    // Nonzero, carrying k.empty or k.notPresent, when the row is absent.
    if (const CliResult absent = s.ReportRowMissing(k.table, id, k.empty, k.notPresent)) return absent;
    return 0;
}

CliResult ClearEntry(CCliSession& s, const CtilKind& k) {
    const char* idToken = nullptr;
    if (const CliResult r = FindEntry(s, k, k.helpClear, &idToken)) return r;
    const CfgError r = k.deactivate(s.state.index);
    // For links, a missing cluster reported by deactivation gets its own message.
    if (k.links && r == kClusterNotPresent) return s.ReportMessage(kMsgClusterMissing);
    if (r != CFG_SUCCESS) return s.ReportStoreResult(r, idToken);
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult SetEntry(CCliSession& s, const CtilKind& k) {
    const char* idToken = nullptr;
    if (const CliResult r = FindEntry(s, k, k.helpSet, &idToken)) return r;
    // S needs at least one parameter after the ID.
    if (s.cursor >= s.tokenCount) return s.ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    // Parameters before a failing one stay set; unlike A, S removes nothing.
    if (const CliResult r = (s.*k.apply)(s.state.index)) return r;
    return s.ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

}  // namespace

CliResult CCliSession::CmdAddCtil(const CliNode*) { return AddEntry(*this, kLinks); }
CliResult CCliSession::CmdClearCtil(const CliNode*) { return ClearEntry(*this, kLinks); }
CliResult CCliSession::CmdSetCtil(const CliNode*) { return SetEntry(*this, kLinks); }
CliResult CCliSession::CmdAddCtilg(const CliNode*) { return AddEntry(*this, kGroups); }
CliResult CCliSession::CmdClearCtilg(const CliNode*) { return ClearEntry(*this, kGroups); }
CliResult CCliSession::CmdSetCtilg(const CliNode*) { return SetEntry(*this, kGroups); }

// ---- D CTIL ----

CliResult CCliSession::CtilShowHelp(uint32_t helpIndex) {
    // A "?" followed by further tokens lists only the parameter table. As the last token it gives
    // the full usage first.
    if (helpIndex + 1 < tokenCount) {
        out.AppendNewline();
        return ListParamTable(CliCtiLinkParamTable, helpIndex, kHelpWidth);
    }
    out.AppendNewline().AppendNewline().AppendText("D CTIL                            Display all CTI Links");
    out.AppendNewline().AppendText("D CTIL filter:val [filter:val]    Display any CTI Link matching the specified");
    out.AppendNewline().AppendText("                                  filter(s)");
    out.AppendNewline().AppendNewline().AppendText("Allowed filters:").AppendNewline().AppendNewline();
    for (const CliParamDesc* row = kLinkFilters; row->keyword; ++row)
        CliAppendParamHelpLine(out, kHelpWidth, row->keyword, row->help);
    out.AppendNewline().AppendText("CTI link").AppendChar(' ').AppendText("parameters:");
    out.AppendNewline().AppendNewline();
    SetOutputLength();
    return ListParamTable(CliCtiLinkParamTable, helpIndex, kHelpWidth);
}

CliResult CCliSession::CtilParseFilters() {
    // Clears every filter and its by-flag, sets the port filter to kNoPort and the range to
    // 1..kCtiLinkMax. ctilList is session state that the later pages read.
    ctilList = cCtilListing{};
    ctilList.port = kNoPort;
    ctilList.first = 1;
    ctilList.last = kCtiLinkMax;
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const char* value = nullptr;
        // A "?" among the filters shows help instead of the listing.
        if (std::strcmp(token, "?") == 0) return CtilShowHelp(cursor);
        if ((value = ValueAfter(token, "ID:"))) {
            uint16_t id = 0;
            if (!ValParseU16(value, &id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            // The ID must be in 1..kCtiLinkMax and exist. The range then narrows to that single
            // id. A filter given twice keeps its last value.
            if (id < 1 || id > kCtiLinkMax) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
            if (!TabRowExists(kCtiTabLinks, id)) return ReportMessage(kMsgLinkNotPresent);
            ctilList.first = ctilList.last = id;
            ctilList.byId = true;
        } else if ((value = ValueAfter(token, "RES:"))) {
            uint16_t port = kNoPort;
            // RES:NONE filters on kNoPort, so it lists links without a resource. Unlike
            // CtilApplyParams, this does not check the resource type.
            if (!TxtEqualNoCase(value, "NONE")) {
                uint16_t type = 0;
                int32_t number = 0;
                if (ResParseName(value, &type, &number, false) != CFG_SUCCESS)
                    return ReportMessage(kMsgBadValue, token);
                if (number <= 0 || ResGetPortIndex(type, static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
                    return ReportMessage(kMsgResNotPresent, value);
            }
            ctilList.port = port;
            ctilList.byPort = true;
        } else if ((value = ValueAfter(token, "CLUS:"))) {
            uint16_t cluster = 0;
            ctilList.pattern[0] = '\0';
            // An exact cluster name is tried first. Only when none matches is the value a pattern:
            // "*", or two or more characters that start or end with '*'. It must also fit the
            // buffer and pass CtiClusCheckNameFilter; e.g. "AB*" passes the shape test and "A"
            // does not. The loop copies the NUL as well, uppercased.
            if (TxtEqualNoCase(value, "#") || TxtEqualNoCase(value, "NONE")) {
                cluster = 0;
            } else if (!CtiClusFindByName(value, &cluster)) {
                const size_t n = std::strlen(value);
                const bool pattern = std::strcmp(value, "*") == 0 ||
                                     (n >= 2 && (value[0] == '*' || value[n - 1] == '*'));
                if (!pattern || n >= sizeof ctilList.pattern || CtiClusCheckNameFilter(value) != 0)
                    return ReportStoreResult(kClusterNotPresent, token);
                for (size_t i = 0; i <= n; ++i) ctilList.pattern[i] = TxtToUpper(value[i]);
            }
            ctilList.cluster = cluster;
            ctilList.byCluster = true;
        } else if ((value = ValueAfter(token, "GROUP:"))) {
            if (const CfgError r = ParseGroup(value, &ctilList.group); r != CFG_SUCCESS)
                return ReportStoreResult(r, token);
            ctilList.byGroup = true;
        } else if ((value = ValueAfter(token, "MAXBW:"))) {
            if (const CfgError r = ParseBandwidth(value, &ctilList.maxBandwidth); r != CFG_SUCCESS)
                return ReportStoreResult(r, token);
            ctilList.byBandwidth = true;
        } else if ((value = ValueAfter(token, "MAXCON:"))) {
            if (const CfgError r = ParseConnections(value, &ctilList.maxConnections); r != CFG_SUCCESS)
                return ReportStoreResult(r, token);
            ctilList.byConnections = true;
        } else {
            return ReportMessage(kMsgUnexpected, token);
        }
    }
    return 0;
}

namespace {

// Every filter that is set must match.
bool LinkMatches(const CCliSession::cCtilListing& f, const cCtiLink& link) {
    if (f.byPort && link.port != f.port) return false;
    if (f.byCluster) {
        // A pattern never matches links with no cluster or an unreadable name. The name is
        // uppercased to compare with the uppercased pattern.
        if (f.pattern[0] != '\0') {
            char name[16] = {};
            if (link.cluster == 0 || CtiClusGetName(link.cluster, name, sizeof name) != 0) return false;
            for (char& c : name) c = TxtToUpper(c);
            if (!ValMatchWildcard(name, f.pattern)) return false;
        } else if (link.cluster != f.cluster) {
            return false;
        }
    }
    if (f.byGroup && link.group != f.group) return false;
    if (f.byBandwidth && link.maxBandwidth != f.maxBandwidth) return false;
    if (f.byConnections && link.maxConnections != f.maxConnections) return false;
    return true;
}

}  // namespace

// Prints the header and then pages the listing. Each CmdShowCtilNext call emits at most one row
// and hands itself back through MoreOutput, resuming at ctilList.next.
CliResult CCliSession::CmdShowCtil(const CliNode*) {
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiTabLinks))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (!TabExists(kCtiClusTableId)) return ReportMessage(kMsgClustersNotPresent);
    if (const CliResult r = CtilParseFilters()) return r;
    // The count shown covers all configured links, whatever the filters.
    const uint32_t used = TabRowCount(kCtiTabLinks);
    CliAppendTableStatusLine(kCtiTabLinks, out, 2);
    out.AppendText("Configured Links:").AppendUIntWidth(used, -10).AppendNewline().AppendNewline();
    out.AppendText(kLinkHeading).AppendNewline().AppendRepeat('-', 79).AppendNewline();
    // With no links the listing ends here, without paging.
    if (used == 0) return FinishCentred(out, "*** NO CTI LINKs DEFINED ***");
    ctilList.next = ctilList.first;
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowCtilNext);
}

CliResult CCliSession::CmdShowCtilNext(const CliNode*) {
    out.Clear();
    cCtiLink link{};
    while (ctilList.next <= ctilList.last) {
        // next is advanced before any check, so a resumed call continues after this id.
        const uint32_t id = ctilList.next++;
        if (!TabRowExists(kCtiTabLinks, id) || TabGetRecord(kCtiTabLinks, id, &link, sizeof link) != CFG_SUCCESS ||
            !LinkMatches(ctilList, link))
            continue;
        ++ctilList.shown;
        AppendLinkRow(out, id, link);
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowCtilNext);
    }
    const cCtilListing& f = ctilList;
    // The no-match line appears only when some filter was given. The ID filter checks the row
    // exists, but other filters may still reject it.
    const bool filtered = f.byId || f.byPort || f.byCluster || f.byGroup || f.byBandwidth || f.byConnections;
    if (f.shown == 0 && filtered) return FinishCentred(out, "*** NO CTI LINK MATCHING FILTER(s) ***");
    return FinishOutput(out);
}

// ---- D CTILG ----

CliResult CCliSession::CmdShowCtilg(const CliNode*) {
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiTabLinkGroups))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // D CTILG takes no token or one ID:. It reuses ctilList, and only first, last and next matter
    // here.
    ctilList = cCtilListing{};
    ctilList.first = 1;
    ctilList.last = kCtiLinkGroupMax;
    if (cursor < tokenCount) {
        const char* token = Token(cursor);
        if (std::strcmp(token, "?") == 0) return ShowHelp(kHelpShowGroups, cursor);
        const char* value = ValueAfter(token, "ID:");
        // Anything other than ID: or "?" is a bad parameter.
        if (!value) return ReportMessage(kMsgBadParameter, token);
        uint32_t helpPos = 0;
        if (HasHelpToken(&helpPos)) return ShowHelp(kHelpShowGroup, helpPos);
        if (const CliResult r = ParseIdArg("ID:", CliCtiLinkGroupParamTable, "CTI group of links", false, nullptr))
            return r;
        if (state.index < 1 || state.index > kCtiLinkGroupMax) return ReportMessage(kMsgInvalidValue, token);
        if (!TabRowExists(kCtiTabLinkGroups, state.index)) return ReportMessage(kMsgGroupNotPresent);
        // The listing narrows to this existing group.
        ctilList.first = ctilList.last = state.index;
    }
    CliAppendTableStatusLine(kCtiTabLinkGroups, out, 2);
    out.AppendText(kGroupHeading).AppendNewline().AppendRepeat('-', 79).AppendNewline();
    // An empty table ends without paging.
    if (TabRowCount(kCtiTabLinkGroups) == 0) return FinishCentred(out, "*** NO CTI GROUPs OF LINKs DEFINED ***");
    ctilList.next = ctilList.first;
    CommitOutput();
    return MoreOutput(&CCliSession::CmdShowCtilgNext);
}

CliResult CCliSession::CmdShowCtilgNext(const CliNode*) {
    // One group row per call, as in CmdShowCtilNext but with no filter.
    out.Clear();
    cCtiLinkGroup group{};
    while (ctilList.next <= ctilList.last) {
        const uint32_t id = ctilList.next++;
        if (!TabRowExists(kCtiTabLinkGroups, id) ||
            TabGetRecord(kCtiTabLinkGroups, id, &group, sizeof group) != CFG_SUCCESS)
            continue;
        AppendGroupRow(out, id, group);
        CommitOutput();
        return MoreOutput(&CCliSession::CmdShowCtilgNext);
    }
    return FinishOutput(out);
}
