// LCS group commands A, C, S and D LCSG on the group table (4164), with the
// CTI ports, clusters and users that refer to a group.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/numbered_rows.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/ports/cti_clusters.h"
#include "cti/services/cti_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "users/user_service.h"

namespace {

// Message codes and help text ids passed to the CLI, field limits of the group record, and kField,
// the 23-column width of each column in the show layout.
constexpr uint16_t kTable = kCtiTabLcsGroups;
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgTableEmpty = 541;
constexpr CliMessageCode kMsgExists = 542;
constexpr CliMessageCode kMsgNotPresent = 543;
constexpr uint32_t kHelpAdd = 375;
constexpr uint32_t kHelpClear = 376;
constexpr uint32_t kHelpSet = 377;
constexpr uint32_t kHelpShow = 378;
constexpr uint32_t kHelpShowId = 379;
constexpr size_t kDescrMax = 70;
constexpr size_t kListNameMax = 16;
constexpr size_t kPrefixMax = 6;
constexpr size_t kSubAddressMax = 20;
constexpr uint32_t kMaxDigits = 20;
constexpr uint32_t kField = 23;
// List capacities for the show sections. The 1001 matches what CtiLcsgListClusters demands, one
// more than the 1000 clusters it scans.
constexpr uint32_t kPortsMax = 600;
constexpr uint32_t kClustersMax = 1001;

// Parameter ids of the group table (4164) columns, as used in the table below and in SetParam.
enum : uint16_t {
    kDescr = 2, kCdiEnabled = 3, kCpsList = 4, kNatPrefix = 5, kIntPrefix = 6, kCountryCode = 7,
    kCdoUnknown = 8, kCdoNational = 9, kCdoInternational = 10, kSdo = 11, kSgo = 12, kCdoNoMatch = 13,
};

}  // namespace

// Each keyword ends in a colon, and the value is the rest of the token after it. The null row ends
// the table.
extern const CliParamDesc CliLcsGroupParamTable[] = {
    {"DESCR:", "Description. Max 70 characters. Blanks need double quotes.", 4164, kDescr, 0},
    {"CPS-LIST:", "List of carrier preselection prefixes [#, NONE, list name]", 4164, kCpsList, 0},
    {"NAT-PREFIX:", "National prefix. Max 6 characters or SYS.", 4164, kNatPrefix, 0},
    {"INT-PREFIX:", "International prefix. Max 6 characters or SYS.", 4164, kIntPrefix, 0},
    {"COUNTRY-CODE:", "Country code. Max 6 characters or SYS.", 4164, kCountryCode, 0},
    {"CB-CDI-ENABLED:", "Called numbers enabled to callback: a number or a 'list'", 4164, kCdiEnabled, 0},
    {"CB-CDO-UNK:", "Callback called number for a CGO with unknown TON [CGO, number]", 4164, kCdoUnknown, 0},
    {"CB-CDO-NAT:", "Callback called number for a CGO with national TON [CGO, number]", 4164, kCdoNational, 0},
    {"CB-CDO-INT:", "Callback called number for a CGO with international TON [CGO, number]", 4164,
     kCdoInternational, 0},
    {"CB-CDO-NOMATCH:", "Callback called number when no record matches [CGO, number]", 4164, kCdoNoMatch, 0},
    {"CB-SDO:", "Callback called sub-address. Max 20 characters.", 4164, kSdo, 0},
    {"CB-SGO:", "Callback calling sub-address. Max 20 characters.", 4164, kSgo, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// The '+' sits under the '|' of the header lines, closing the four-column id field.
constexpr char kRule[] = "----+--------------------------------------------------------------------------";

CfgError Store(uint32_t n, uint16_t id, void* data, uint32_t length) {
    const CfgError r = TabSetParam(kTable, n, id, data, &length);
    // A set that changes the row is reported as success; other codes pass through unchanged.
    return r == CFG_SET_WITH_CHANGES ? CFG_SUCCESS : r;
}

// A text of at most max characters stored in max + 1 bytes.
CfgError StoreText(uint32_t n, uint16_t id, const char* text, size_t max) {
    const size_t length = std::strlen(text);
    if (length > max) return CFG_INVALID_LENGTH;
    // The zero-filled buffer is sized for the longest text, the 70-character description. Since
    // max + 1 bytes are stored, the text is always terminated; e.g. prefix '00' stores '00'
    // followed by five zero bytes.
    char value[kDescrMax + 1] = {};
    std::memcpy(value, text, length);
    return Store(n, id, value, static_cast<uint32_t>(max + 1));
}

CfgError SetParam(uint32_t n, uint16_t id, const char* v) {
    switch (id) {
    case kDescr: {
        char text[512] = {};
        // A quoted description is unquoted; anything else is copied literally, which is why blanks
        // need quotes as the help says.
        if (!TxtUnquote(v, text, sizeof text)) {
            if (std::strlen(v) >= sizeof text) return CFG_INVALID_LENGTH;
            std::strcpy(text, v);
        }
        return StoreText(n, id, text, kDescrMax);
    }
    case kCdiEnabled: {
        if (v[0] == '\0') return CFG_INVALID_VALUE;
        cNumberOrList value{};
        if (const int r = value.Parse(v)) return static_cast<CfgError>(r);
        return Store(n, id, &value, sizeof value);
    }
    case kCpsList: {
        if (v[0] == '\0' || std::strlen(v) > kListNameMax) return CFG_INVALID_LENGTH;
        uint8_t list = 0;
        // '#' and NONE both store list 0, which show prints back as '#'. Any other name must
        // resolve to a list id.
        if (!(std::strcmp(v, "#") == 0 || TxtEqualNoCase(v, "NONE")))
            if (const int r = ListIdByName(v, &list, 1)) return static_cast<CfgError>(r);
        return Store(n, id, &list, sizeof list);
    }
    case kNatPrefix: case kIntPrefix: case kCountryCode:
        if (v[0] == '\0') return CFG_INVALID_VALUE;
        // SYS stores an empty prefix, which show prints as SYS together with the switch's own
        // value.
        return StoreText(n, id, TxtEqualNoCase(v, "SYS") ? "" : v, kPrefixMax);
    case kSdo: case kSgo:
        if (v[0] == '\0') return CFG_INVALID_VALUE;
        return StoreText(n, id, v, kSubAddressMax);
    case kCdoUnknown: case kCdoNational: case kCdoInternational: case kCdoNoMatch: {
        if (v[0] == '\0') return CFG_INVALID_VALUE;
        cPartyNumber number{};
        number.InitAny();
        // CGO, with or without quotes, stores the number as InitAny leaves it. Any other value is
        // parsed with at most 20 digits.
        if (!TxtEqualNoCase(v, "CGO") && !TxtEqualNoCase(v, "'CGO'")) {
            uint32_t digitPos = 0;
            if (const int r = number.ParseAlt(v, false, kMaxDigits, &digitPos)) return static_cast<CfgError>(r);
        }
        return Store(n, id, &number, sizeof number);
    }
    // Only reached by an id outside the table above.
    default: return CFG_INVALID_PARAM_ID;
    }
}

// The value of a prefix field, or "SYS" in 4 and the switch's one.
void AppendPrefix(cTextStream& out, const char* field, const char* system) {
    // The text is built in a 40-byte local stream first, so either form is padded as a whole to
    // one 23-column field. The stored prefix is read through strnlen with the 6-character limit.
    char text[40] = {};
    cTextStream s;
    s.Bind(text, sizeof text);
    const size_t n = strnlen(field, kPrefixMax);
    if (n > 0)
        s.AppendBytes(field, static_cast<uint32_t>(n));
    else
        s.AppendTextWidth("SYS", -4).AppendChar('(').AppendText(system).AppendChar(')');
    s.Finish();
    out.AppendTextWidth(text, -static_cast<int32_t>(kField));
}

const char* CdoText(const cPartyNumber& number, char* buffer) {
    // An empty first digit prints as CGO, the same word SetParam accepts for these fields.
    if (number.digits[0] == '\0') return "CGO";
    return number.ToText(buffer);
}

const char* SubText(const char* field, char* buffer) {
    // Copies at most 20 characters and terminates them, so buffer needs 21 bytes; the callers pass
    // 80.
    const size_t n = strnlen(field, kSubAddressMax);
    std::memcpy(buffer, field, n);
    buffer[n] = '\0';
    return buffer;
}

}  // namespace

CliResult CCliSession::ApplyLcsgParams(uint32_t n) {
    // Every remaining token is a parameter. The first unknown keyword or failed set ends the
    // command, leaving the parameters before it already stored and cursor on the failing token.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(CliLcsGroupParamTable, token);
        if (!row) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const CfgError r = SetParam(n, row->paramId, token + std::strlen(row->keyword));
        if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
    }
    return 0;
}

namespace {

// Descriptor for the generic numbered-row commands. It covers rows 1 to kCtiLcsGroupMax of the
// group table, keyed by ID:. Rows are created by CtiLcsgCreate, removed by CtiLcsgDelete with
// their members unlinked, and filled by ApplyLcsgParams.
const CliNumberedRows kGroups = {
    kTable, "ID:", CliLcsGroupParamTable, "LCS group", 1, kCtiLcsGroupMax, nullptr, kCliNoRowLimit,
    0, kMsgTableEmpty, kMsgExists, kMsgNotPresent, CtiLcsgCreate, CtiLcsgDelete,
    &CCliSession::ApplyLcsgParams, kHelpAdd, kHelpClear, kHelpSet,
};

}  // namespace

CliResult CCliSession::AddLcsGroup(const CliNode*) { return NumberedRowAdd(kGroups); }
CliResult CCliSession::DeleteLcsGroup(const CliNode*) { return NumberedRowClear(kGroups); }
CliResult CCliSession::SetLcsGroup(const CliNode*) { return NumberedRowSet(kGroups); }

CliResult CCliSession::ShowLcsGroups(const CliNode*) {
    if (!TabExists(kTable)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Defaults to every group (selection 15, range 1 to kCtiLcsGroupMax); an ID: token narrows it.
    lcsgList = cLcsgListing{};
    state.selectKind = 15;
    state.first = 1;
    state.last = kCtiLcsGroupMax;
    if (cursor < tokenCount) {
        if (IsHelpToken()) return ShowHelp(kHelpShow, cursor);
        const char* token = Token(cursor);
        if (!CliTokenHasKeyword(token, "ID:")) return ReportMessage(kMsgBadParameter, token);
        if (cursor + 1 < tokenCount && std::strcmp(Token(cursor + 1), "?") == 0)
            return ShowHelp(kHelpShowId, cursor + 1);
        // ParseRangeValue may move cursor, so it is restored before checking that no token follows
        // the ID: one. Selection 14 is a single id, which must exist. Selection 16, used by
        // ShowLcsGroupsNext, takes its ids from state.values.
        const uint32_t at = cursor;
        if (const CliResult r = ParseRangeValue(token, token + 3, 1, kCtiLcsGroupMax)) return r;
        cursor = at;
        if (state.selectKind == 14 && !TabRowExists(kTable, state.first)) return ReportMessage(kMsgNotPresent);
        if (cursor + 1 < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor + 1));
    }
    CliAppendTableStatusLine(kTable, out, 2);
    out.AppendText(kRule).AppendNewline();
    out.AppendText("ID: |[DESCR:]").AppendNewline();
    out.AppendText("    |NAT-PREFIX:            CB-CDI-ENABLED:        CB-CDO-NOMATCH:").AppendNewline();
    out.AppendText("    |INT-PREFIX:            CB-CDO-UNK:").AppendNewline();
    out.AppendText("    |COUNTRY-CODE:          CB-CDO-NAT:            CB-SDO:").AppendNewline();
    out.AppendText("    |CPS-LIST:              CB-CDO-INT:            CB-SGO:").AppendNewline();
    out.AppendText("    |[CTI Ports, CTI Clusters, IAX users, SIP users]").AppendNewline();
    out.AppendText(kRule).AppendNewline();
    // An empty table ends with the centred notice after the header. Otherwise the listing pages
    // through ShowLcsGroupsNext, one group per call.
    if (TabRowCount(kTable) == 0) return FinishCentred(out, "*** NO LCS GROUPs DEFINED ***");
    lcsgList.next = state.first;
    lcsgList.last = state.last;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowLcsGroupsNext);
}

CliResult CCliSession::ShowLcsGroupsNext(const CliNode*) {
    out.Clear();
    // Static so the 65536-entry array stays off the stack; it is enough for any uint16 count,
    // including UserMaxId.
    static cLcsGroup g;
    static uint16_t members[0x10000];
    while (lcsgList.next <= lcsgList.last) {
        const uint32_t pos = lcsgList.next++;
        // With selection 16, the position indexes state.values. Ids that are out of range, absent
        // or unreadable are skipped without output.
        const uint32_t n = state.selectKind == 16 ? state.values[pos] : pos;
        if (n < 1 || n > kCtiLcsGroupMax || !TabRowExists(kTable, n) ||
            TabGetRecord(kTable, n, &g, sizeof g) != CFG_SUCCESS)
            continue;
        char a[80] = {}, b[80] = {};
        const int32_t w = -static_cast<int32_t>(kField);
        // Four lines follow in the order of the header, each holding up to three 23-column fields
        // after a five-space indent. The description line comes first, but only when it is set.
        out.AppendUIntWidth(n, 2).AppendSpaces(3);
        if (g.descr[0] != '\0') {
            out.AppendChar('[').AppendBytes(g.descr, static_cast<uint32_t>(strnlen(g.descr, kDescrMax)));
            out.AppendChar(']').AppendNewline().AppendSpaces(5);
        }
        AppendPrefix(out, g.nationalPrefix, NumGetNatPrefix());
        if (g.callbackCdiEnabled.IsList())
            ListFormatName(g.callbackCdiEnabled.list, a, true);
        else
            g.callbackCdiEnabled.Format(a, sizeof a);
        out.AppendTextWidth(a, w).AppendTextWidth(g.callbackCdoNoMatch.ToText(b), w).AppendNewline().AppendSpaces(5);
        AppendPrefix(out, g.internationalPrefix, NumGetIntlPrefix());
        out.AppendTextWidth(CdoText(g.callbackCdoUnknown, a), w).AppendNewline().AppendSpaces(5);
        AppendPrefix(out, g.countryCode, NumGetCountryCode());
        out.AppendTextWidth(CdoText(g.callbackCdoNational, a), w);
        out.AppendTextWidth(SubText(g.callbackSdo, b), w).AppendNewline().AppendSpaces(5);
        // List 0 prints as '#', and a list whose name cannot be read prints blank.
        if (g.cpsList == 0)
            std::strcpy(a, "#");
        else if (ListGetName(g.cpsList, a, sizeof a) != 0)
            a[0] = '\0';
        out.AppendTextWidth(a, w).AppendTextWidth(CdoText(g.callbackCdoInternational, b), w);
        out.AppendTextWidth(SubText(g.callbackSgo, a), w).AppendNewline();

        struct Section {
            const char* heading;
            CfgError (*list)(uint32_t, uint16_t*, uint32_t*);
            uint32_t capacity, width, perLine;
            uint8_t kind;  // 0 port numbers, 1 cluster names, 2 user names
        };
        // Each section passes capacity as *count, as StartList requires, and prints width-padded
        // names, perLine to a line.
        const Section sections[] = {
            {"- CTI Ports --------------------------------------------------------------", CtiLcsgListPorts,
             kPortsMax, 4, 18, 0},
            {"- CTI Clusters -----------------------------------------------------------", CtiLcsgListClusters,
             kClustersMax, 9, 8, 1},
            {"- IAX users --------------------------------------------------------------", CtiLcsgListIaxUsers,
             UserMaxId(), 33, 2, 2},
            {"- SIP users --------------------------------------------------------------", CtiLcsgListSipUsers,
             UserMaxId(), 33, 2, 2},
        };
        for (const Section& section : sections) {
            uint32_t count = section.capacity;
            // Sections with no members or a failed list are left out entirely, heading included.
            if (section.list(n, members, &count) != CFG_SUCCESS || count == 0) continue;
            out.AppendSpaces(5).AppendText(section.heading).AppendNewline();
            uint32_t onLine = 0;
            for (uint32_t i = 0; i < count; ++i) {
                char name[64] = {};
                if (section.kind == 0) {
                    cTextStream s;
                    s.Bind(name, sizeof name).AppendUInt(members[i]);
                    s.Finish();
                } else if (section.kind == 1) {
                    // A cluster or user whose name cannot be read is skipped without taking a
                    // place on the line.
                    if (CtiClusGetName(members[i], name, sizeof name) != 0) continue;
                } else if (UserNameById(members[i], name) != 0) {
                    continue;
                }
                if (onLine == 0) out.AppendSpaces(5);
                out.AppendTextWidth(name, -static_cast<int32_t>(section.width));
                // E.g. 40 ports at 18 per line print lines of 18, 18 and 4, the last one ended by
                // the check after the loop.
                if (++onLine == section.perLine) {
                    out.AppendNewline();
                    onLine = 0;
                }
            }
            if (onLine != 0) out.AppendNewline();
        }
        out.AppendText(kRule).AppendNewline();
        CommitOutput();
        // One group is printed per page; the next call resumes at lcsgList.next.
        return MoreOutput(&CCliSession::ShowLcsGroupsNext);
    }
    // Once past the last id, the output ends.
    return FinishOutput(out);
}
