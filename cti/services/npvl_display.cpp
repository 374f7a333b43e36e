// D NPVL and D NPVLE: the compact and extended listings of the NPV links,
// with their filters. The keys are secrets: masked below the SUPER level.
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/ports/cti_clusters.h"
#include "cti/services/cti_app_params.h"
#include "cti/services/cti_service.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Lists NPV links from the link table in a compact or an extended layout, one link per call.
// ShowNpvLinksStart resets npvlList, and NpvlParseFilters fills the filter and the ID selection in
// state. ShowNpvLinksStart then prints the header and hands over to ShowNpvLinksNext through
// MoreOutput. Each call of ShowNpvLinksNext advances npvlList.next and skips missing rows and rows
// that fail a given filter. It writes one matching link and returns through MoreOutput again,
// until the selection is used up. A filter field takes part only when its Given flag is set.
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgTableEmpty = 573;
constexpr CliMessageCode kMsgNotPresent = 574;
constexpr uint32_t kLinkMax = 1000;
constexpr uint32_t kListingWidth = 10;
constexpr uint32_t kKeyMask = 8;
// Longest key in characters; key fields are read with strnlen, so a full-length key needs no
// terminator.
constexpr size_t kKeyMax = 16;
// Values that print as SYS. kSysCount (0xFFFE) differs from kNoMax16 (0xFFFF), so NRTY and VDT can
// hold SYS, NOMAX or a count.
constexpr uint8_t kSys8 = 255;
constexpr uint16_t kSys16 = 0xFFFF;
constexpr uint16_t kSysCount = 0xFFFE;
constexpr uint16_t kNoMax16 = 0xFFFF;
constexpr uint32_t kNoMax32 = 0xFFFFFFFF;
// Role byte for which the extended layout leaves out REMPORT.
constexpr uint8_t kRoleServer = 1;
constexpr uint8_t kNailedUp = 1;
// Parameter numbers read from a row of the link group table for the compact layout's group limits.
constexpr uint16_t kGroupMaxBwParam = 2;
constexpr uint16_t kGroupMaxConParam = 4;
// Reported when a CLUS: value is not #, not NONE, not a known cluster and not a valid name
// pattern.
constexpr CfgError kClusterUnknown = static_cast<CfgError>(64);

// These rows are only listed by ShowNpvLinksHelp. NpvlParseFilters matches its keywords itself, so
// adding a row here does not add a filter.
constexpr CliParamDesc kFilterRows[] = {
    {"ID:", "NPV link identifier [1..1000], range 'xxx-yyy', list 'xxx,yyy,...' or A/ALL", 4180, 0, 0},
    {"CLUS:", "CTI cluster name or name pattern ('*' first and/or last) [#, NONE, name]", 4180, 4, 0},
    {"GROUP:", "CTI link group [NONE, 1..256]", 4180, 5, 0},
    {"MAXBW:", "Maximum bandwidth [NOMAX, 0..10000000 bit/s]", 4180, 3, 0},
    {"MAXCON:", "Maximum number of connections [NOMAX, 0..4096]", 4180, 6, 0},
    {"REMMORVEK-ID:", "Remote identifier. Max 10 digits.", 4180, 45, 0},
    {"REMKEY:", "Remote key. Max 16 characters.", 4180, 46, 0},
    {"REMIP1:", "Remote host of path 1", 4180, 49, 0},
    {"REMIP2:", "Remote host of path 2", 4180, 50, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr char kDashes[] =
    "-------------------------------------------------------------------------------";  // 79

// Writes value in decimal into buffer, bound to 12 bytes, and returns buffer for inline use.
const char* Num(uint32_t value, char* buffer) {
    cTextStream s;
    s.Bind(buffer, 12).AppendUInt(value);
    s.Finish();
    return buffer;
}

const char* NoMax(uint32_t value, uint32_t noMax, char* buffer) { return value == noMax ? "NOMAX" : Num(value, buffer); }

const char* SysOr(uint32_t value, uint32_t sys, char* buffer) { return value == sys ? "SYS" : Num(value, buffer); }

// Cluster 0 prints NONE. buffer is emptied first, so a failed name lookup prints blank; names are
// read into at most 16 bytes.
const char* ClusterName(uint16_t id, char* buffer) {
    if (id == 0) return "NONE";
    buffer[0] = '\0';
    CtiClusGetName(id, buffer, 16);
    return buffer;
}

// 255 prints SYS, and codes past the array print NA.
template <size_t N>
const char* SysName(uint8_t code, const char* const (&names)[N]) {
    if (code == kSys8) return "SYS";
    return code < N ? names[code] : "NA";
}

const char* RetryName(uint8_t code) { return code == kSys8 ? "SYS" : KwLinIncUsShortName(code); }

const char* NumberText(const void* field, char* buffer, char mark) {
    return PartyNumberFieldText(static_cast<const uint8_t*>(field), buffer, mark);
}

const char* NumberFullText(const void* field, char* buffer, char mark) {
    return PartyNumberFullFieldText(static_cast<const uint8_t*>(field), buffer, mark);
}

// A sub-address of 21 bytes, or mark when empty.
const char* SubText(const char* field, char* buffer, const char* mark) {
    // At most 20 bytes are read, so even a field without a terminator gives no more than 20
    // characters; buffer needs room for 21.
    const size_t n = strnlen(field, 20);
    if (n == 0) return mark;
    std::memcpy(buffer, field, n);
    buffer[n] = '\0';
    return buffer;
}

// A remote host cut to 18 characters, its last two "..".
const char* HostCut(const cHostSel& host, char* buffer, uint32_t size) {
    // For example, a 25-character host becomes its first 16 characters plus "..", 18 in all.
    // buffer must hold at least 19 bytes.
    host.Format(buffer, size);
    if (std::strlen(buffer) > 18) {
        buffer[16] = '.';
        buffer[17] = '.';
        buffer[18] = '\0';
    }
    return buffer;
}

// Copies at most 16 characters and adds a terminator, so buffer needs 17 bytes, like key[kKeyMax +
// 1].
const char* KeyText(const char* field, char* buffer) {
    const size_t n = strnlen(field, kKeyMax);
    std::memcpy(buffer, field, n);
    buffer[n] = '\0';
    return buffer;
}

// The compact layout prints the back-up lines only when BCK is 1 or when any back-up field differs
// from the defaults built by CtiNpvlInitRow. Fields are compared byte for byte.
bool BackupShown(const cNpvLink& l, const cNpvLink& d) {
    return l.backup == 1 || l.retry != d.retry || l.retries != d.retries || l.autoConnect != d.autoConnect ||
           std::memcmp(&l.cgi, &d.cgi, sizeof l.cgi) != 0 || std::memcmp(&l.cdi, &d.cdi, sizeof l.cdi) != 0 ||
           std::memcmp(l.sgi, d.sgi, sizeof l.sgi) != 0 || std::memcmp(l.sdi, d.sdi, sizeof l.sdi) != 0 ||
           std::memcmp(&l.cgo, &d.cgo, sizeof l.cgo) != 0 || std::memcmp(&l.cdo, &d.cdo, sizeof l.cdo) != 0 ||
           std::memcmp(l.sgo, d.sgo, sizeof l.sgo) != 0 || std::memcmp(l.sdo, d.sdo, sizeof l.sdo) != 0;
}

}  // namespace

CliResult CCliSession::ShowNpvLinks(const CliNode*) { return ShowNpvLinksStart(false); }
CliResult CCliSession::ShowNpvLinksExt(const CliNode*) { return ShowNpvLinksStart(true); }

CliResult CCliSession::ShowNpvLinksHelp(bool extended, uint32_t helpIndex) {
    out.Clear();
    out.AppendNewline();
    if (extended) {
        out.AppendText("D [P] NPVLE                            Display all NPV Links in extended format").AppendNewline();
        out.AppendText("D [P] NPVLE filter:val [filter:val]    Display any NPV Link matching the").AppendNewline();
        out.AppendText("                                       specified filter(s) in extended format").AppendNewline();
    } else {
        out.AppendText("D [P] NPVL                             Display all NPV Links").AppendNewline();
        out.AppendText("D [P] NPVL filter:val [filter:val]     Display any NPV Link matching the").AppendNewline();
        out.AppendText("                                       specified filter(s)").AppendNewline();
    }
    out.AppendNewline().AppendText("Allowed filters:").AppendNewline().AppendNewline();
    // Keywords longer than 10 characters, such as REMMORVEK-ID:, get one space; shorter ones are
    // padded to 11 so that the help texts line up.
    for (const CliParamDesc* row = kFilterRows; row->keyword; ++row) {
        if (std::strlen(row->keyword) > 10)
            out.AppendText(row->keyword).AppendChar(' ');
        else
            out.AppendTextWidth(row->keyword, -11);
        out.AppendText(row->help).AppendNewline();
    }
    out.AppendNewline().AppendText("NPV link").AppendChar(' ').AppendText("parameters:").AppendNewline().AppendNewline();
    return ListParamTable(CliNpvlParamTable, helpIndex, kListingWidth);
}

CliResult CCliSession::NpvlParseFilters(bool extended) {
    cNpvlFilter& f = npvlList.filter;
    // The filter is reset on every command. MAXBW and MAXCON start at NOMAX and the remote hosts
    // start at "any", so typing NOMAX matches links stored as NOMAX.
    f = cNpvlFilter{};
    f.maxBw = kNoMax32;
    f.maxCon = kNoMax16;
    cHostSel any{};
    any.InitAny();
    std::memcpy(f.remIp1, &any, sizeof any);
    std::memcpy(f.remIp2, &any, sizeof any);
    // The default selection is every link from 1 to 1000, kind 15; an ID: token replaces it.
    state.selectKind = 15;
    state.first = 1;
    state.last = kLinkMax;
    npvlList.anyFilter = false;
    // The help token is checked before any filter is parsed.
    if (uint32_t help = 0; HasHelpToken(&help)) return ShowNpvLinksHelp(extended, help);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        const char* v = nullptr;
        CfgError r = CFG_SUCCESS;
        if (CliTokenHasKeyword(token, "ID:")) {
            const uint32_t at = cursor;
            // The cursor is restored after ParseRangeValue so that the loop's ++cursor moves on
            // from this token. ID: does not set anyFilter.
            if (const CliResult res = ParseRangeValue(token, token + 3, 1, kLinkMax)) return res;
            cursor = at;
            if (state.selectKind == 14 && !TabRowExists(kCtiTabNpvLinks, state.first))
                return ReportMessage(kMsgNotPresent, token + 3);
            continue;
        }
        npvlList.anyFilter = true;
        if (CliTokenHasKeyword(token, "CLUS:")) {
            v = token + 5;
            f.clusGiven = true;
            // Both "#" and NONE select cluster 0, which means links without a cluster.
            if (std::strcmp(v, "#") == 0 || TxtEqualNoCase(v, "NONE")) {
                f.cluster = 0;
            } else if (CtiClusFindByName(v, &f.cluster)) {
            } else if (CtiClusIsNamePattern(v) && CtiClusCheckNameFilter(v) == 0) {
                f.clusByName = true;
                const size_t n = strnlen(v, sizeof f.clusPattern - 1);
                for (size_t i = 0; i < n; ++i) f.clusPattern[i] = TxtToUpper(v[i]);
                f.clusPattern[n] = '\0';
            } else {
                r = kClusterUnknown;
            }
        } else if (CliTokenHasKeyword(token, "GROUP:")) {
            v = token + 6;
            f.groupGiven = true;
            if (!TxtEqualNoCase(v, "NONE") && !ValParseU16(v, &f.group)) r = CFG_INVALID_VALUE;
        } else if (CliTokenHasKeyword(token, "MAXBW:")) {
            v = token + 6;
            f.maxBwGiven = true;
            // NOMX is accepted like NOMAX; either one leaves maxBw at kNoMax32.
            if (!TxtEqualNoCase(v, "NOMAX") && !TxtEqualNoCase(v, "NOMX") && !ValParseU32(v, &f.maxBw))
                r = CFG_INVALID_VALUE;
        } else if (CliTokenHasKeyword(token, "MAXCON:")) {
            v = token + 7;
            f.maxConGiven = true;
            if (!TxtEqualNoCase(v, "NOMAX") && !TxtEqualNoCase(v, "NOMX") && !ValParseU16(v, &f.maxCon))
                r = CFG_INVALID_VALUE;
        } else if (CliTokenHasKeyword(token, "REMMORVEK-ID:")) {
            cSplitNumber id{};
            // The parsed id is copied even on failure; a failed parse still ends the command at
            // the result check after the branches.
            r = static_cast<CfgError>(id.Parse(token + 13));
            std::memcpy(f.remId, &id, sizeof id);
            f.remIdGiven = true;
        } else if (CliTokenHasKeyword(token, "REMKEY:")) {
            // Keys cannot be guessed through the filter below SUPER.
            if (login.IsNotSuper()) return ReportMessage(kMsgUnexpected, "REMKEY:");
            v = token + 7;
            // A key longer than 16 characters is refused; the copy includes the terminator.
            if (std::strlen(v) > kKeyMax) return ReportStoreResult(CFG_INVALID_LENGTH, "REMKEY:");
            std::memcpy(f.remKey, v, std::strlen(v) + 1);
            f.remKeyGiven = true;
            // continue skips the result check, which this branch does not set.
            continue;
        } else if (CliTokenHasKeyword(token, "REMIP1:") || CliTokenHasKeyword(token, "REMIP2:")) {
            cHostSel host{};
            r = static_cast<CfgError>(host.Parse(token + 7));
            // token[5] is the path digit of "REMIP1:" or "REMIP2:".
            const bool second = token[5] == '2';
            std::memcpy(second ? f.remIp2 : f.remIp1, &host, sizeof host);
            (second ? f.remIp2Given : f.remIp1Given) = true;
        } else {
            // Any other keyword stops the command; an unknown filter is never ignored.
            return ReportMessage(kMsgUnexpected, token);
        }
        if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
    }
    return 0;
}

CliResult CCliSession::ShowNpvLinksStart(bool extended) {
    if (!PortTypePresent(kCtiNpvPortType) || !TabExists(kCtiTabNpvLinks))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    npvlList = cNpvlListing{};
    npvlList.extended = extended;
    if (const CliResult r = NpvlParseFilters(extended)) return r;
    const uint32_t count = TabRowCount(kCtiTabNpvLinks);
    // The extended layout with an empty table reports an error, while the compact layout prints
    // its header and then the "no links" banner.
    if (extended && count == 0) return ReportMessage(kMsgTableEmpty);
    CliAppendTableStatusLine(kCtiTabNpvLinks, out, 2);
    out.AppendText("Configured Links:").AppendUIntWidth(count, -10).AppendNewline().AppendNewline();
    if (!extended) {
        out.AppendText(kDashes).AppendNewline();
        out.AppendText("ID:  CLUS:       MAXBW:          MAXCON:   GROUP:  (GROUP-MAXBW: GROUP-MAXCON:)").AppendNewline();
        out.AppendText("ACT:    ROLE:    REMMORVEK-ID:   REMKEY:           LOCKEY:            CR:  BCK:").AppendNewline();
        out.AppendText("        LOCIP1:         REMIP1:            LOCIP2:         REMIP2:").AppendNewline();
        out.AppendText("        CDI:                     CDO:                      RTY:").AppendNewline();
        out.AppendText("        CGI:                     CGO:                      NRTY:").AppendNewline();
        out.AppendText("        SDI:                     SDO:                      AC:").AppendNewline();
        out.AppendText("        SGI:                     SGO:").AppendNewline();
        out.AppendText(kDashes).AppendNewline();
        if (count == 0) return FinishCentred(out, "*** NO NPV LINKs DEFINED ***");
    }
    // The listing walks positions from state.first to state.last, as left by NpvlParseFilters.
    npvlList.next = state.first;
    npvlList.last = state.last;
    npvlList.started = true;
    // The header is sent before the first link is looked up.
    CommitOutput();
    return MoreOutput(&CCliSession::ShowNpvLinksNext);
}

CliResult CCliSession::ShowNpvLinksNext(const CliNode*) {
    out.Clear();
    const cNpvlFilter& f = npvlList.filter;
    // Static, so one record buffer is shared by every session object; TabGetRecord refills it
    // before each use.
    static cNpvLink link;
    while (npvlList.next <= npvlList.last) {
        const uint32_t pos = npvlList.next++;
        // For kind 16, pos indexes state.values; otherwise pos is the link number.
        const uint32_t n = state.selectKind == 16 ? state.values[pos] : pos;
        // Links that are out of range, missing or unreadable are skipped without a message.
        if (n < 1 || n > kLinkMax || !TabRowExists(kCtiTabNpvLinks, n) ||
            TabGetRecord(kCtiTabNpvLinks, n, &link, sizeof link) != CFG_SUCCESS)
            continue;
        char key[kKeyMax + 1] = {};
        if (f.clusGiven) {
            if (f.clusByName) {
                char name[16] = {};
                // Links with no cluster, or whose name cannot be read, never match a pattern.
                if (link.cluster == 0 || CtiClusGetName(link.cluster, name, sizeof name) != 0) continue;
                // The name is upper-cased so that it compares like the upper-cased pattern.
                for (char& ch : name) ch = TxtToUpper(ch);
                if (!ValMatchWildcard(name, f.clusPattern)) continue;
            } else if (link.cluster != f.cluster) {
                continue;
            }
        }
        // REMKEY is compared without regard to case; the other fields are compared exactly, the
        // byte fields byte for byte.
        if ((f.groupGiven && link.group != f.group) || (f.maxBwGiven && link.maxBandwidth != f.maxBw) ||
            (f.maxConGiven && link.maxConnections != f.maxCon) ||
            (f.remIdGiven && std::memcmp(&link.remoteId, f.remId, sizeof f.remId) != 0) ||
            (f.remKeyGiven && TxtCompareNoCase(KeyText(link.remoteKey, key), f.remKey) != 0) ||
            (f.remIp1Given && std::memcmp(&link.remoteIp1, f.remIp1, sizeof f.remIp1) != 0) ||
            (f.remIp2Given && std::memcmp(&link.remoteIp2, f.remIp2, sizeof f.remIp2) != 0))
            continue;
        // Exactly one link is written per call; MoreOutput brings control back here for the next
        // one.
        if (npvlList.extended)
            NpvlWriteExtended(n, reinterpret_cast<const uint8_t*>(&link));
        else
            NpvlWriteCompact(n, reinterpret_cast<const uint8_t*>(&link));
        ++npvlList.shown;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowNpvLinksNext);
    }
    // The "no match" line appears only when a filter other than ID: was given; otherwise an empty
    // result simply ends the listing.
    if (npvlList.shown == 0 && npvlList.anyFilter) {
        if (npvlList.extended) return FinishWithLine(out, "NO NPV LINK MATCHING FILTER(s)");
        return FinishCentred(out, "*** NO NPV LINK MATCHING FILTER(s) ***");
    }
    return FinishOutput(out);
}

// Writes one link in the column order of the compact header printed by ShowNpvLinksStart.
void CCliSession::NpvlWriteCompact(uint32_t n, const uint8_t* row) {
    cNpvLink l{};
    std::memcpy(&l, row, sizeof l);
    char a[80] = {}, b[80] = {}, c[80] = {};
    out.AppendUIntWidth(n, -5).AppendTextWidth(ClusterName(l.cluster, a), -12);
    out.AppendTextWidth(NoMax(l.maxBandwidth, kNoMax32, b), -16).AppendTextWidth(NoMax(l.maxConnections, kNoMax16, c), -10);
    if (l.group == 0)
        out.AppendTextWidth("NONE", -8);
    else
        out.AppendUIntWidth(l.group, -8);
    // Group limits are shown in parentheses only when the group row exists. If a read leaves a
    // value unchanged, its NOMAX starting value is printed.
    if (l.group != 0 && TabRowExists(kCtiTabLinkGroups, l.group)) {
        uint32_t bw = kNoMax32, length = sizeof bw;
        uint16_t con = kNoMax16;
        TabGetParam(kCtiTabLinkGroups, l.group, kGroupMaxBwParam, &bw, &length);
        length = sizeof con;
        TabGetParam(kCtiTabLinkGroups, l.group, kGroupMaxConParam, &con, &length);
        out.AppendChar('(').AppendTextWidth(NoMax(bw, kNoMax32, a), -13);
        out.AppendTextWidth(NoMax(con, kNoMax16, b), -13).AppendChar(')');
    }
    out.AppendNewline();

    // ACT is blank for an active link and NO otherwise.
    out.AppendTextWidth(l.active ? "" : "NO", -8).AppendTextWidth(CtiNpvlModeName(l.role), -9);
    out.AppendTextWidth(l.remoteId.Format(a, sizeof a, false), -16);
    cTextStream key;
    key.Bind(b, sizeof b);
    // The key goes into b through a separate stream so that it can be padded to its column. The
    // third argument tells AppendSecret whether a key is set.
    AppendSecret(key, KeyText(l.remoteKey, c), l.remoteKey[0] != '\0', kKeyMask, "");
    key.Finish();
    out.AppendTextWidth(b, -18);
    key.Bind(b, sizeof b);
    AppendSecret(key, KeyText(l.localKey, c), l.localKey[0] != '\0', kKeyMask, "");
    key.Finish();
    out.AppendTextWidth(b, -19);
    out.AppendTextWidth(KwNoYesName(l.callRequest), -5).AppendText(KwNoYesName(l.backup)).AppendNewline();

    out.AppendSpaces(8).AppendTextWidth(l.localIp1.Format(a, sizeof a, false), -16);
    out.AppendTextWidth(HostCut(l.remoteIp1, b, sizeof b), -19);
    out.AppendTextWidth(l.localIp2.Format(a, sizeof a, false), -16);
    out.AppendTextWidth(HostCut(l.remoteIp2, b, sizeof b), -19).AppendNewline();

    // defaults is static and rebuilt on every call by CtiNpvlInitRow before it is compared with
    // the link.
    static cNpvLink defaults;
    CtiNpvlInitRow(&defaults);
    if (BackupShown(l, defaults)) {
        out.AppendSpaces(8).AppendTextWidth(NumberText(&l.cdi, a, '*'), -25);
        out.AppendTextWidth(NumberText(&l.cdo, b, '#'), -26).AppendText(RetryName(l.retry)).AppendNewline();
        out.AppendSpaces(8).AppendTextWidth(NumberFullText(&l.cgi, a, '*'), -25);
        out.AppendTextWidth(NumberFullText(&l.cgo, b, '#'), -26);
        // NRTY prints SYS, NOMAX or the count.
        out.AppendText(l.retries == kSysCount ? "SYS" : NoMax(l.retries, kNoMax16, c)).AppendNewline();
        out.AppendSpaces(8).AppendTextWidth(SubText(l.sdi, a, "*"), -25).AppendTextWidth(SubText(l.sdo, b, "#"), -26);
        out.AppendText(SysName(l.autoConnect, kNpvlAutoconnectNames)).AppendNewline();
        out.AppendSpaces(8).AppendTextWidth(SubText(l.sgi, a, "*"), -25).AppendTextWidth(SubText(l.sgo, b, "#"), -26);
        out.AppendNewline();
    }
    out.AppendText(kDashes).AppendNewline();
}

void CCliSession::NpvlWriteExtended(uint32_t n, const uint8_t* row) {
    cNpvLink l{};
    std::memcpy(&l, row, sizeof l);
    char a[80] = {}, b[80] = {}, c[80] = {};
    // A blank line separates extended entries, but none comes before the first one.
    if (npvlList.shown > 0) out.AppendNewline();
    out.AppendText("ID:").AppendUIntWidth(n, -5).AppendText("ACT:").AppendTextWidth(KwNoYesName(l.active), -11);
    // A log mask of 255 prints SYS instead of mask text.
    if (l.logMask == kSys8)
        std::strcpy(a, "SYS");
    else
        KwLogMaskText(l.logMask, a);
    out.AppendText("LOG:").AppendTextWidth(a, -10).AppendNewline();

    out.AppendSpaces(8).AppendText("CLUS:").AppendTextWidth(ClusterName(l.cluster, a), -10);
    out.AppendText("MAXBW:").AppendTextWidth(NoMax(l.maxBandwidth, kNoMax32, b), -12);
    out.AppendText("MAXCON:").AppendTextWidth(NoMax(l.maxConnections, kNoMax16, c), -9);
    out.AppendText("GROUP:").AppendTextWidth(l.group == 0 ? "NONE" : Num(l.group, a), -7).AppendNewline();

    out.AppendSpaces(8).AppendText("ROLE:").AppendTextWidth(CtiNpvlModeName(l.role), -10);
    out.AppendText("BCK:").AppendTextWidth(KwNoYesName(l.backup), -14);
    out.AppendText("CR:").AppendText(KwNoYesName(l.callRequest)).AppendNewline();

    out.AppendSpaces(8).AppendText("REMMORVEK-ID:").AppendTextWidth(l.remoteId.Format(a, sizeof a, false), -20);
    out.AppendText("REMKEY:");
    AppendSecret(out, KeyText(l.remoteKey, b), l.remoteKey[0] != '\0', kKeyMask, "");
    out.AppendNewline();

    out.AppendSpaces(8);
    // For a server the 33 spaces stand in for "REMPORT:" (8) plus its 25-wide value, so LOCKEY:
    // stays in the same column.
    if (l.role == kRoleServer)
        out.AppendSpaces(33);
    else
        out.AppendText("REMPORT:").AppendTextWidth(l.remotePort == 0 ? "SYS" : Num(l.remotePort, a), -25);
    out.AppendText("LOCKEY:");
    AppendSecret(out, KeyText(l.localKey, b), l.localKey[0] != '\0', kKeyMask, "");
    out.AppendNewline();

    out.AppendSpaces(8).AppendText("LOCIP1:").AppendTextWidth(l.localIp1.Format(a, sizeof a, false), -26);
    out.AppendText("REMIP1:").AppendText(l.remoteIp1.Format(b, sizeof b)).AppendNewline();
    out.AppendSpaces(8).AppendText("LOCIP2:").AppendTextWidth(l.localIp2.Format(a, sizeof a, false), -26);
    out.AppendText("REMIP2:").AppendText(l.remoteIp2.Format(b, sizeof b)).AppendNewline();

    // A QoS value of the SYS kind prints SYS; any other is formatted into buffer.
    const auto qos = [](const cIpQos& q, char* buffer) -> const char* {
        if (q.kind == cIpQos::kSys) return "SYS";
        buffer[0] = '\0';
        FmtQos(&q, buffer);
        return buffer;
    };
    out.AppendSpaces(8).AppendText("V-TOS:").AppendTextWidth(qos(l.voiceTos, a), -27);
    out.AppendText("C-TOS:").AppendTextWidth(qos(l.controlTos, b), -12).AppendNewline();

    out.AppendSpaces(8).AppendText("V-TOUT-SP:").AppendTextWidth(SysOr(l.voiceTimeoutSp, kSys16, a), -5);
    out.AppendText("V-TOUT-DP:").AppendTextWidth(SysOr(l.voiceTimeoutDp, kSys16, b), -8);
    out.AppendText("V-RED:").AppendTextWidth(SysName(l.voiceRedundancy, kNpvlRedundancyNames), -10);
    out.AppendText("V-OPT:").AppendText(KwNoYesSysName(l.voiceOptions)).AppendNewline();

    out.AppendSpaces(8).AppendText("- Link-Check -----------------------------------------------------------").AppendNewline();
    out.AppendSpaces(8).AppendText("LC-VALUES:").AppendText(CtiLinkSysName(l.linkCheckValues)).AppendNewline();
    // The individual link-check values are shown only when LC-VALUES is not SYS.
    if (l.linkCheckValues != kSys8) {
        out.AppendSpaces(8).AppendText("TRY:").AppendTextWidth(Num(l.tries, a), -11);
        out.AppendText("TOUT:").AppendTextWidth(Num(l.timeout, b), -29);
        out.AppendText("BURST:").AppendText(Num(l.burst, c)).AppendNewline();
        out.AppendSpaces(8).AppendText("DLY-UP:").AppendTextWidth(Num(l.delayUp, a), -8);
        out.AppendText("DLY-TOUT:").AppendTextWidth(Num(l.delayTimeout, b), -9);
        out.AppendText("THR-DN:").AppendTextWidth(Num(l.thresholdDown, c), -9);
        out.AppendText("BURST-DLY:").AppendText(Num(l.burstDelay, a)).AppendNewline();
    }

    out.AppendSpaces(8).AppendText("- Back-Up --------------------------------------------------------------").AppendNewline();
    // A delay of 0xFFFF prints SYS and 0 prints NO; any other value prints its number.
    const auto delay = [](uint16_t v, char* buffer) -> const char* {
        if (v == kSys16) return "SYS";
        return v == 0 ? "NO" : Num(v, buffer);
    };
    // An unset day field in the time range prints SYS instead of formatting the range.
    if (l.timeRange.days == cDayTimeRange::kUnset)
        std::strcpy(a, "SYS");
    else
        IpFormatDayTimeRange(l.timeRange, a, false);
    out.AppendSpaces(8).AppendText("TI:").AppendTextWidth(a, -30);
    out.AppendText("BOOT-DLY:").AppendTextWidth(delay(l.bootDelay, b), -7);
    out.AppendText("DOWN-DLY:").AppendText(delay(l.downDelay, c)).AppendNewline();
    out.AppendSpaces(8).AppendText("RTY:").AppendTextWidth(RetryName(l.retry), -11);
    out.AppendText("NRTY:").AppendTextWidth(l.retries == kSysCount ? "SYS" : NoMax(l.retries, kNoMax16, a), -13);
    out.AppendText("TB:").AppendTextWidth(SysOr(l.backupTime, kSys8, b), -13);
    out.AppendText("AC:").AppendText(SysName(l.autoConnect, kNpvlAutoconnectNames)).AppendNewline();
    out.AppendSpaces(8).AppendText("VDT:");
    // In nailed-up mode VDT prints "(NOMAX)" whatever value is stored.
    if (l.autoConnect == kNailedUp)
        out.AppendTextWidth("(NOMAX)", -10);
    else
        out.AppendText(l.voiceDetectTime == kSysCount ? "SYS" : NoMax(l.voiceDetectTime, kNoMax16, a));
    out.AppendNewline();
    out.AppendSpaces(8).AppendText("CDI:").AppendTextWidth(NumberText(&l.cdi, a, '*'), -29);
    out.AppendText("CDO:").AppendTextWidth(NumberText(&l.cdo, b, '#'), -29).AppendNewline();
    out.AppendSpaces(8).AppendText("CGI:").AppendTextWidth(NumberFullText(&l.cgi, a, '*'), -29);
    out.AppendText("CGO:").AppendTextWidth(NumberFullText(&l.cgo, b, '#'), -29).AppendNewline();
    out.AppendSpaces(8).AppendText("SDI:").AppendTextWidth(SubText(l.sdi, a, "*"), -29);
    out.AppendText("SDO:").AppendTextWidth(SubText(l.sdo, b, "#"), -29).AppendNewline();
    out.AppendSpaces(8).AppendText("SGI:").AppendTextWidth(SubText(l.sgi, a, "*"), -29);
    out.AppendText("SGO:").AppendTextWidth(SubText(l.sgo, b, "#"), -29).AppendNewline();
}
