// Cluster display: D CTICL with its options and filters, its listings
// (clusters with their numbers, the places that refer to each cluster, all
// cluster numbers with their clusters and users), its help, and the lister
// of the places that refer to a cluster.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_listings.h"
#include "cli/param_printers.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_container.h"
#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "cti/ports/cti_clus_internal.h"
#include "cti/ports/cti_clusters.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/sys/cti_sys_service.h"
#include "lists/list_service.h"
#include "users/user_service.h"

// Parses the D CTICL tokens into a filter and an option held in the session's cticl state, then
// streams one of three listings through MoreOutput continuations: clusters in name order with
// their extra numbers, the places that refer to each cluster, or every number of the NumClus list.
// Each continuation keeps its cursor in cticl (position, number row, item row, reference stage)
// and returns after appending one record or line. The reference lister checks the user, then
// lists, then a range of tables. It then either ends the output or returns control to the cluster
// listing that called it.
extern const CliParamDesc CliCtiClusParamTable[];

// Printed by CticlShowHelp up to the row with a null keyword; CticlParseFilters recognises the
// same four keywords through its own branches, so a row added here also needs a branch there.
extern const CliParamDesc CliCticlFilterTable[] = {
    {"CLUS:",
     "Filter output by cluster name.                            <Optional>"
     "\r\n           Max 8 characters in [0-9, A-Z, a-z, _, :], or * or"
     "\r\n           a string preceded and/or followed by '*'"
     "\r\n           (e.g. myclus or * or *mystr or mystr* or *mystr*).",
     0, 0, 0},
    {"ID:",
     "Filter output by cluster internal index [1..1000].        <Optional>",
     0, 0, 0},
    {"NUM:",
     "Filter output by number prefix.                           <Optional>"
     "\r\n           From 1 up to 20 digits optionally preceded by TON [u, i,"
     "\r\n           n, o, s, k] and NP [x, e, d, t, l, p] attributes.",
     0, 0, 0},
    {"DESCR:",
     "Filter output by cluster descrition.                      <Optional>"
     "\r\n            It scans the description for the occurrence of the given"
     "\r\n           substring. Case-insensitive match."
     "\r\n           Max 70 chars. Spaces require double quotes (E.g. \"str1 str2\").",
     0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr CliMessageCode kMsgUnexpectedParameter = 74;
constexpr CliMessageCode kMsgNotPresent = 251;
constexpr uint32_t kListingWidth = 10;
constexpr uint32_t kRuleWidth = 79;
// Selects the listing: none gives the cluster table, REF the reference blocks, NUM the number
// listing.
constexpr uint8_t kOptionNone = 0, kOptionReferences = 1, kOptionNumbers = 2;
// Inclusive range of list ids checked in the reference lister's first stage.
constexpr uint32_t kFirstListId = 1, kLastListId = 250;
// Inclusive range of table ids checked in the second stage.
constexpr uint32_t kFirstTableId = 4096, kLastTableId = 4188;
// Capacity of the row buffer passed to TabFindClusterRefs; count is reset to it before each call.
constexpr uint32_t kMaxRefRows = 1000;
// Column past which a reference row number is wrapped onto a new indented line.
constexpr uint32_t kRefLineEnd = 78;
// Stages of the reference lister, in the order they run; the stage only moves forward.
constexpr uint8_t kStageLists = 1, kStageTables = 2, kStageEnd = 3;

// The column breaks of the rule (10, 23, 5, 6, 9 and 14 characters) match the widths
// CticlFormatCluster pads each field to.
constexpr char kHeadingRule[] =
    "---------+----------------------+----+-----+--------+-------------+------------";
constexpr const char* kHeadingLines[] = {
    "CLUS:    |[DESCR:]",
    "[ID:]    |NUM-IN-REWRITE:       |SS: |CPO: |RG-IN:  |BUSY-ON-MAX: |CLIP-RULE: ",
    "         |NUM:                  |PC: |LCSG:|SG-IN:  |ADDRBOOK-NUM:",
    "         |NUMx:",
};

// Tables whose references the lister does not report: the lists and users.
bool SkippedTable(uint32_t id) { return id == 4099 || id == 4100 || id == 4101 || id == 4104; }

// Case-insensitive prefix test: returns the text after keyword, or nullptr if the token differs or
// ends first. E.g. "clus:AB" with "CLUS:" yields "AB", and "CLUS" yields nullptr.
const char* ValueAfter(const char* token, const char* keyword) {
    const size_t n = std::strlen(keyword);
    for (size_t i = 0; i < n; ++i)
        if (token[i] == '\0' || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + n;
}

// True only when the row exists, reads in full and is marked used; callers skip the cluster on
// false.
bool ReadCluster(uint32_t id, cCtiClusRecord* record) {
    return TabRowExists(kCtiClusTable, id) &&
           TabGetRecord(kCtiClusTable, id, record, sizeof *record) == CFG_SUCCESS && record->used == 1;
}

// Copies a fixed-size field that may lack a terminator, stopping at the first zero or after N-1
// characters, and always terminates; text must hold N bytes.
template <size_t N>
void FieldText(const char (&field)[N], char* text) {
    const size_t n = strnlen(field, N - 1);
    std::memcpy(text, field, n);
    text[n] = 0;
}

// True when the digits are exactly "*"; the cluster view then shows "-" in the rewrite column.
bool StarNumber(const cPartyNumber& n) { return strnlen(n.digits, sizeof n.digits) == 1 && n.digits[0] == '*'; }

// Writes one cluster in the heading's columns. With a description, the name shares the first line
// with the bracketed description, giving three lines. Without one, the name starts the rewrite
// line, giving two.
void CticlFormatCluster(cTextStream& out, uint32_t id, const cCtiClusRecord& r) {
    char name[kCtiClusNameMax + 1], descr[kCtiClusDescrMax + 1], text[64];
    FieldText(r.name, name);
    FieldText(r.descr, descr);
    out.AppendTextWidth(name, -10);
    const bool described = descr[0] != 0;
    // The bracketed id plus four spaces fills the 10-character first column.
    auto appendId = [&] { out.AppendChar('[').AppendUIntWidth(id, 4).AppendChar(']').AppendSpaces(4); };
    if (described) {
        // A description over 64 characters is cut to 61 and ends with "...", so at most 64 are
        // printed.
        if (std::strlen(descr) > 64) std::strcpy(descr + 61, "...");
        out.AppendChar('[').AppendText(descr).AppendChar(']').AppendNewline();
        appendId();
    }
    if (StarNumber(r.num))
        std::strcpy(text, "-");
    else
        r.numInRewrite.FormatBounded(text, sizeof text);
    out.AppendTextWidth(text, -23).AppendTextWidth(r.ss ? "YES" : "NO", -5);
    out.AppendTextWidth(CtiClusCpoName(r.cpo), -6).AppendTextWidth(r.rgIn ? "ENABLE" : "DISABLE", -9);
    out.AppendTextWidth(CtiClusBusyOnMaxName(r.busyOnMax), -14).AppendText(r.clipRule ? "PUBLIC" : "PRIVATE");
    out.AppendNewline();
    // The id appears once: on the rewrite line when a description took the first line, otherwise
    // at the start of the number line.
    if (described)
        out.AppendSpaces(10);
    else
        appendId();
    r.num.FormatBounded(text, sizeof text);
    out.AppendTextWidth(text, -23).AppendTextWidth(CtiClusPcName(r.pc), -5);
    // Group 0 is shown as NONE.
    if (r.lcsGroup == 0)
        out.AppendTextWidth("NONE", -6);
    else
        out.AppendUIntWidth(r.lcsGroup, -6);
    out.AppendTextWidth(CtiClusSgInName(r.sgIn), -9);
    CtiClusAddrBookText(r.addrbookNum, text, sizeof text);
    out.AppendText(text).AppendNewline();
}

// Heading of one reference block: name and stored reference count, the description when present,
// then a 74-dash rule indented by five spaces.
void CticlFormatRefHeading(cTextStream& out, const cCtiClusRecord& r) {
    char name[kCtiClusNameMax + 1], descr[kCtiClusDescrMax + 1];
    FieldText(r.name, name);
    FieldText(r.descr, descr);
    out.AppendText("CLUS:").AppendTextWidth(name, -21).AppendText("- Ref-Numb:").AppendUInt(r.refCount);
    out.AppendNewline();
    if (descr[0]) out.AppendSpaces(5).AppendText(descr).AppendNewline();
    out.AppendSpaces(5).AppendRepeat('-', 74).AppendNewline();
}

}  // namespace

// ---- Filters ----

bool CtiClusIsNamePattern(const char* text) {
    // A pattern is "*" alone, or two or more characters with '*' at either end; "a*" and "*a"
    // qualify, "a" and "a*b" do not.
    if (!text) return false;
    const size_t n = std::strlen(text);
    return std::strcmp(text, "*") == 0 || (n >= 2 && (text[0] == '*' || text[n - 1] == '*'));
}

// "*" passes and "**" is rejected before the length check. Lengths outside 2..10 give
// CFG_INVALID_LENGTH, and otherwise a '*' at either end is needed; e.g. "*ab" passes, "ab" gives
// CFG_INVALID_VALUE.
int CtiClusCheckNameFilter(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    const size_t n = std::strlen(text);
    if (std::strcmp(text, "*") == 0) return CFG_SUCCESS;
    if (std::strcmp(text, "**") == 0) return CFG_INVALID_VALUE;
    if (n < 2 || n > 10) return CFG_INVALID_LENGTH;
    return text[0] == '*' || text[n - 1] == '*' ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// Byte 0 of the raw number is compared with ton and byte 1 with npi, each unless the filter holds
// kNumCodeAny. The text from byte 2 must start with the filter digits, so "12" matches "1234" but
// not "2123".
bool CCliSession::cCtiClusFilter::MatchPrefix(const void* value) const {
    const auto* number = static_cast<const uint8_t*>(value);
    const size_t n = std::strlen(digits);
    if (std::strncmp(reinterpret_cast<const char*>(number + 2), digits, n) != 0) return false;
    return (ton == kNumCodeAny || number[0] == ton) && (npi == kNumCodeAny || number[1] == npi);
}

// A cluster passes only when every active filter does. For the number filter, the main number or
// any of the numberCount extra rows from firstRow may match; a failed row read ends that search.
bool CCliSession::cCtiClusFilter::MatchCluster(uint32_t clusterId, const void* value, uint32_t numberCount,
                                               uint32_t firstRow) const {
    const auto& r = *static_cast<const cCtiClusRecord*>(value);
    if (hasId && clusterId != id) return false;
    char text[kCtiClusDescrMax + 1];
    FieldText(r.name, text);
    if (hasName && !ValMatchWildcard(text, name)) return false;
    FieldText(r.descr, text);
    // An empty DESCR: value selects only clusters without a description; otherwise a
    // case-insensitive substring must occur.
    if (hasDescr && (descr[0] ? TxtFindNoCase(text, descr) == nullptr : text[0] != 0)) return false;
    if (!hasNumber) return true;
    // A copy lets the last digit byte be zeroed before the prefix comparison without touching the
    // record.
    cPartyNumber num = r.num;
    num.digits[sizeof num.digits - 1] = 0;
    if (MatchPrefix(&num)) return true;
    cYieldCounter yield(20);
    for (uint32_t k = 0; k < numberCount; ++k) {
        yield.Tick();
        cPartyNumber extra{};
        uint32_t length = sizeof extra;
        if (TabGetParam(kCtiClusNumTable, firstRow + k, kClusNumParamNumber, &extra, &length) != CFG_SUCCESS) break;
        extra.digits[sizeof extra.digits - 1] = 0;
        if (MatchPrefix(&extra)) return true;
    }
    return false;
}

// Matches one NumClus item using its cluster's id, name and description.
bool CCliSession::cCtiClusFilter::MatchNumber(const void* number, uint32_t clusterId, const char* clusterName,
                                              const char* description) const {
    if (hasId && clusterId != id) return false;
    if (hasName && !ValMatchWildcard(clusterName, name)) return false;
    // With a number filter set, the outcome rests on the prefix alone and the description filter
    // is not consulted.
    if (hasNumber) return MatchPrefix(number);
    if (hasDescr) return descr[0] ? TxtFindNoCase(description, descr) != nullptr : description[0] == 0;
    return true;
}

// Resets filter and option, then consumes tokens from cursor to tokenCount. A help token at or
// after cursor goes to help first. The first unknown or invalid token ends parsing with its
// message, and 0 means all were accepted. A later token of the same kind overrides an earlier one.
CliResult CCliSession::CticlParseFilters() {
    if (!PortTypePresent(kCtiSysPortType) || !TabExists(kCtiClusTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    cticl.filter.Clear();
    cticl.option = kOptionNone;
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos) && helpPos >= cursor) return CticlShowHelp(helpPos);
    cCtiClusFilter& f = cticl.filter;
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        if (const char* v = ValueAfter(token, "CLUS:")) {
            if (std::strlen(v) > kCtiClusNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            // An existing cluster name is taken as is; a name matching no cluster must be a valid
            // pattern or it is reported as not present.
            if (!CtiClusFindByName(v, nullptr)) {
                if (!CtiClusIsNamePattern(v)) return ReportMessage(kMsgNotPresent, token);
                if (const int r = CtiClusCheckNameFilter(v); r != 0) return ReportStoreResult(r, token);
            }
            std::memset(f.name, 0, sizeof f.name);
            // Stored upper-cased and truncated to fit the field with its terminator.
            for (size_t i = 0; v[i] && i < sizeof f.name - 1; ++i) f.name[i] = TxtToUpper(v[i]);
            f.hasName = true;
        } else if (const char* v = ValueAfter(token, "ID:")) {
            // ID:A or ID:ALL clears an earlier ID filter.
            if (TxtEqualNoCase(v, "A") || TxtEqualNoCase(v, "ALL")) {
                f.hasId = false;
                continue;
            }
            uint16_t id = 0;
            if (!ValParseU16(v, &id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            // Zero, values above kCtiClusMax and ids with no row all give the not-present message.
            if (id == 0 || id > kCtiClusMax || !TabRowExists(kCtiClusTable, id)) return ReportMessage(kMsgNotPresent);
            f.id = id;
            f.hasId = true;
        } else if (const char* v = ValueAfter(token, "NUM:")) {
            cPartyNumber n{};
            n.InitAny();
            if (const int r = n.Parse20(v); r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
            // Only decimal digits may remain in the prefix; any other character gives
            // CFG_OUT_OF_RANGE.
            for (const char* d = n.digits; *d; ++d)
                if (*d < '0' || *d > '9') return ReportStoreResult(CFG_OUT_OF_RANGE, token);
            f.ton = n.ton;
            f.npi = n.npi;
            std::memset(f.digits, 0, sizeof f.digits);
            std::memcpy(f.digits, n.digits, strnlen(n.digits, sizeof f.digits - 1));
            f.hasNumber = true;
        } else if (const char* v = ValueAfter(token, "DESCR:")) {
            // Quotes are removed first, so only the inner text of a quoted description counts
            // against kCtiClusDescrMax.
            char text[CLI_TOKEN_SIZE] = {};
            TxtUnquote(v, text, sizeof text);
            if (std::strlen(text) > kCtiClusDescrMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::memset(f.descr, 0, sizeof f.descr);
            std::memcpy(f.descr, text, std::strlen(text));
            f.hasDescr = true;
        } else if (TxtEqualNoCase(token, "REF") || TxtEqualNoCase(token, "REFERENCES")) {
            cticl.option = kOptionReferences;
        } else if (TxtEqualNoCase(token, "NUM") || TxtEqualNoCase(token, "NUMBERS")) {
            cticl.option = kOptionNumbers;
        } else {
            return ReportMessage(kMsgUnexpectedParameter, token);
        }
    }
    return 0;
}

// Copies the name-sorted cluster ids into the session, capped at the size of cticl.order, with a
// null index giving 0 clusters. The cursors are reset so CticlListNext starts at the first name
// with no numbers pending.
void CCliSession::CticlPrepareNameOrder() {
    uint32_t count = 0;
    const uint16_t* order = CtiClusGetNameIndex(&count);
    cticl.count = 0;
    for (uint32_t i = 0; order && i < count && i < std::size(cticl.order); ++i) cticl.order[cticl.count++] = order[i];
    cticl.position = 0;
    cticl.written = 0;
    cticl.numbersLeft = 0;
}

// ---- D CTICL ----

CliResult CCliSession::CmdShowCticl(const CliNode*) {
    // A nonzero parse result is the already-reported error and is returned unchanged.
    if (CliResult r = CticlParseFilters()) return r;
    // The numbers listing walks the NumClus list and does not use the name order.
    if (cticl.option == kOptionNumbers) return ShowCticlNumbers();
    CticlPrepareNameOrder();
    CliAppendTableStatusLine(kCtiClusTable, out, 2);
    const uint32_t used = TabRowCount(kCtiClusTable);
    // Only the plain listing prints the column heading; with REF an empty table gets a one-line
    // note instead.
    if (cticl.option == kOptionNone) {
        out.AppendText("Configured Clusters:").AppendUIntWidth(used, -10).AppendNewline().AppendNewline();
        out.AppendText(kHeadingRule).AppendNewline();
        for (const char* line : kHeadingLines) out.AppendText(line).AppendNewline();
        out.AppendText(kHeadingRule).AppendNewline();
        if (used == 0) return FinishCentred(out, "*** NO CTI CLUSTERs DEFINED ***");
    } else if (used == 0) {
        out.AppendText("CTI CLUSTERs TABLE IS EMPTY").AppendNewline();
        return FinishOutput(out);
    }
    SetOutputLength();
    return MoreOutput(&CCliSession::CticlListNext);
}

// Emits one step per call. While a cluster's extra numbers are pending it writes one; otherwise it
// moves to the next cluster in name order that reads and passes the filter. In REF mode it hands
// over to ListCtiClusRefs, which calls back here when that cluster is done.
CliResult CCliSession::CticlListNext(const CliNode*) {
    if (cticl.numbersLeft > 0) {
        const uint32_t k = cticl.numberIndex;
        cCtiClusNumRecord item{};
        // Extra numbers are read from consecutive rows. A row that is unused or belongs to a
        // cluster other than the one just printed (order[position - 1]) ends them.
        const bool read = TabGetRecord(kCtiClusNumTable, cticl.numberRow, &item, sizeof item) == CFG_SUCCESS &&
                          item.used == 1 && item.clusterId == cticl.order[cticl.position - 1];
        if (!read) {
            cticl.numbersLeft = 0;
            out.AppendNewline();
        } else {
            // Three numbers per line, each line indented 10. Indexes 3, 6, … first end the
            // previous line, so 4 numbers give lines of 3 and 1.
            if (k > 0 && k % 3 == 0) out.AppendNewline();
            if (k % 3 == 0) out.AppendSpaces(10);
            char text[64] = {};
            item.number.FormatBounded(text, sizeof text);
            out.AppendTextWidth(text, -23);
            ++cticl.numberRow;
            ++cticl.numberIndex;
            if (--cticl.numbersLeft == 0) out.AppendNewline();
        }
        SetOutputLength();
        return MoreOutput(&CCliSession::CticlListNext);
    }
    while (cticl.position < cticl.count) {
        const uint32_t id = cticl.order[cticl.position++];
        cCtiClusRecord record{};
        if (!ReadCluster(id, &record)) continue;
        uint32_t numbers = 0, first = 0;
        CtiClusNumCount(id, &numbers);
        CtiClusNumFirst(id, &first);
        if (!cticl.filter.MatchCluster(id, &record, numbers, first)) continue;
        if (cticl.option == kOptionReferences) {
            // Blocks after the first are separated by a blank line in REF mode and by a 79-dash
            // rule in the plain listing.
            if (cticl.written++ > 0) out.AppendNewline();
            CticlFormatRefHeading(out, record);
            return ListCtiClusRefs(id, true);
        }
        if (cticl.written++ > 0) out.AppendRepeat('-', kRuleWidth).AppendNewline();
        CticlFormatCluster(out, id, record);
        // Pending numbers are printed by later calls from the cluster's first number row.
        cticl.numbersLeft = numbers;
        cticl.numberRow = first;
        cticl.numberIndex = 0;
        SetOutputLength();
        return MoreOutput(&CCliSession::CticlListNext);
    }
    return CticlListEnd();
}

// With an active filter and nothing written, prints the no-match note. Otherwise the plain listing
// is closed with a rule when at least one cluster was shown.
CliResult CCliSession::CticlListEnd() {
    if (cticl.written == 0 && cticl.filter.IsActive())
        return FinishCentred(out, "*** NO CTI CLUSTERs MATCHING FILTER(s) ***");
    if (cticl.option == kOptionNone && cticl.written > 0) out.AppendRepeat('-', kRuleWidth).AppendNewline();
    return FinishOutput(out);
}

// ---- NUMBERS ----

CliResult CCliSession::ShowCticlNumbers() {
    // A failed lookup of the NumClus list, its item count or its first item counts as no list: 0
    // numbers and the empty note.
    uint8_t listId = 0;
    uint32_t items = 0, first = 0;
    const bool found = ListExists("NumClus", &listId) && ListGetItemCount(listId, &items) == 0 &&
                       ListGetFirstItem(listId, &first) == 0;
    CliAppendTableStatusLine(kCtiClusTable, out, 2);
    out.AppendText("CLUS-Total:").AppendUIntWidth(TabRowCount(kCtiClusTable), -10);
    out.AppendText("CLUS-Users:").AppendUIntWidth(UserCountClus(), -10);
    out.AppendText("CLUS-Numbers:").AppendUIntWidth(found ? items : 0, -10).AppendNewline().AppendNewline();
    out.AppendText("NUM: [NUMx:]              CLUS:           USER:").AppendNewline();
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    if (!found || items == 0) return FinishCentred(out, "*** NO CTI CLUSTERs NUMBER ***");
    cticl.listId = listId;
    cticl.itemRow = first;
    cticl.itemsLeft = items;
    cticl.written = 0;
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowCticlNumbersNext);
}

CliResult CCliSession::ShowCticlNumbersNext(const CliNode*) {
    // Each call consumes items until one passes the filter and is printed, or none are left. Items
    // whose field read fails or whose cluster is not in use are skipped without output.
    while (cticl.itemsLeft > 0) {
        --cticl.itemsLeft;
        uint8_t value[163] = {};
        uint32_t length = sizeof value;
        if (ListItemGetField(cticl.itemRow++, 2, value, &length) != 0) continue;
        uint16_t cluster = 0;
        // The cluster id is read from a fixed offset inside the raw field value.
        std::memcpy(&cluster, value + 33, sizeof cluster);
        cCtiClusRecord record{};
        if (!ReadCluster(cluster, &record)) continue;
        char name[kCtiClusNameMax + 1], descr[kCtiClusDescrMax + 1];
        FieldText(record.name, name);
        FieldText(record.descr, descr);
        cPartyNumber number{};
        // The same bytes are read twice: as a short number for the filter and the comparison with
        // the cluster's main number, and as a long number for display.
        std::memcpy(&number, value, sizeof number);
        number.digits[sizeof number.digits - 1] = 0;
        if (!cticl.filter.MatchNumber(&number, cluster, name, descr)) continue;
        cLongPartyNumber longNumber{};
        std::memcpy(&longNumber, value, sizeof longNumber);
        longNumber.digits[sizeof longNumber.digits - 1] = 0;
        char text[64] = {};
        longNumber.FormatBounded(text, sizeof text);
        // The cluster's main number gets a leading space and any other number brackets; both fill
        // 26 columns.
        if (number.CompareRaw(record.num) == 0) {
            out.AppendChar(' ').AppendTextWidth(text, -25);
        } else {
            char bracketed[72] = {};
            std::snprintf(bracketed, sizeof bracketed, "[%s]", text);
            out.AppendTextWidth(bracketed, -26);
        }
        out.AppendTextWidth(name, -16);
        char user[40] = {};
        // "#" stands for a cluster with no user.
        out.AppendText(UserNameByCluster(cluster, user, sizeof user) == 0 ? user : "#").AppendNewline();
        ++cticl.written;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowCticlNumbersNext);
    }
    if (cticl.written == 0 && cticl.filter.IsActive())
        return FinishCentred(out, "*** NO CTI CLUSTERs NUMBER MATCHING FILTER(s) ***");
    return FinishOutput(out);
}

// ---- Help ----

CliResult CCliSession::CticlShowHelp(uint32_t helpIndex) {
    // A token after the help token asks for help on one parameter, listed from helpIndex.
    // Otherwise full help follows: options, filters, then all cluster parameters.
    if (helpIndex + 1 < tokenCount) {
        out.AppendNewline();
        return ListParamTable(CliCtiClusParamTable, helpIndex, kListingWidth);
    }
    out.AppendNewline().AppendNewline().AppendText("D CTICL [opt] [filter:val]       Display CTI Clusters");
    out.AppendNewline().AppendNewline().AppendText("Allowed options:").AppendNewline().AppendNewline();
    out.AppendTextWidth("NUM[BERS]", -16).AppendTextWidth("Display clusters numbers (NUM/NUMx), the", -53);
    out.AppendText("<Optional>").AppendNewline();
    out.AppendSpaces(16).AppendText("cluster name and the assigned user (if any).").AppendNewline();
    out.AppendTextWidth("REF[ERENCES]", -16).AppendTextWidth("Display all places where a cluster is used", -53);
    out.AppendText("<Optional>").AppendNewline();
    out.AppendSpaces(16).AppendText("and not the cluster entry.").AppendNewline().AppendNewline();
    out.AppendText("Allowed filters:").AppendNewline().AppendNewline();
    for (const CliParamDesc* row = CliCticlFilterTable; row->keyword; ++row)
        CliAppendParamHelpLine(out, kListingWidth, row->keyword, row->help);
    out.AppendNewline().AppendText("CTI cluster").AppendChar(' ').AppendText("parameters:");
    out.AppendNewline().AppendNewline();
    SetOutputLength();
    return ListParamTable(CliCtiClusParamTable, tokenCount, kListingWidth);
}

// ---- The places that refer to a cluster ----

CliResult CCliSession::ListCtiClusRefs(uint32_t clusterId, bool inListing) {
    // Records the cluster and whether it was called from the cluster listing; an unknown cluster
    // discards pending output and reports not present.
    cticl.refCluster = static_cast<uint16_t>(clusterId);
    cticl.refInListing = inListing ? 1 : 0;
    cticl.refFound = 0;
    uint16_t count = 0;
    char name[kCtiClusNameMax + 1] = {};
    if (CtiClusGetName(clusterId, name, sizeof name) != CFG_SUCCESS || CtiClusGetRefCount(clusterId, &count) != CFG_SUCCESS) {
        out.Clear();
        return ReportMessage(kMsgNotPresent);
    }
    if (count == 0) {
        out.AppendText(" NOT REFERRED.").AppendNewline();
        cticl.refStage = kStageEnd;
        // Marked found so the end stage adds no "no references" note after NOT REFERRED.
        cticl.refFound = 1;
        return ListCtiClusRefsNext(nullptr);
    }
    out.AppendText(" REFERRED IN: ").AppendNewline();
    char user[40] = {};
    cticl.refStage = kStageLists;
    cticl.refNext = kFirstListId;
    // An assigned user is listed first and counts as a reference.
    if (UserNameByCluster(clusterId, user, sizeof user) == 0) {
        out.AppendText(" - USER:").AppendText(user).AppendNewline();
        cticl.refFound = 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::ListCtiClusRefsNext);
    }
    return ListCtiClusRefsNext(nullptr);
}

// Resumable scan: lists kFirstListId..kLastListId, then table ids kFirstTableId..kLastTableId,
// then the end stage. refNext holds the next id to try, so each call prints at most one list or
// table line and resumes after it.
CliResult CCliSession::ListCtiClusRefsNext(const CliNode*) {
    const uint32_t clusterId = cticl.refCluster;
    if (cticl.refStage == kStageLists) {
        while (cticl.refNext <= kLastListId) {
            const uint32_t listId = cticl.refNext++;
            uint8_t type = 0;
            // Only lists whose item type is kListItemEC are asked whether they hold the cluster.
            const bool refers = ListGetItemType(listId, &type) == 0 && type == kListItemEC &&
                                ListMatchCluster(listId, static_cast<uint16_t>(clusterId));
            CfgYield();
            if (!refers) continue;
            char name[kListNameTextSize + 2] = {};
            ListGetName(listId, name, sizeof name);
            out.AppendText(" - LIST:").AppendText(name).AppendNewline();
            cticl.refFound = 1;
            SetOutputLength();
            return MoreOutput(&CCliSession::ListCtiClusRefsNext);
        }
        cticl.refStage = kStageTables;
        cticl.refNext = kFirstTableId;
        // Pending list lines are flushed before the table stage starts.
        if (out.GetLength() > 0) {
            SetOutputLength();
            return MoreOutput(&CCliSession::ListCtiClusRefsNext);
        }
    }
    if (cticl.refStage == kStageTables) {
        while (cticl.refNext <= kLastTableId) {
            const uint32_t tableId = cticl.refNext++;
            CfgYield();
            if (!TabIsKnown(tableId) || SkippedTable(tableId)) continue;
            // Static storage keeps the 1000-entry buffer off the stack; it is refilled for each
            // table.
            static uint32_t rows[kMaxRefRows];
            uint32_t count = kMaxRefRows;
            if (!TabFindClusterRefs(tableId, clusterId, rows, &count) || count == 0) continue;
            out.AppendText(" - ").AppendText(TabDescription(tableId));
            // column tracks the printed width: 3 for " - " plus the description, then 3 for ", "
            // and ":" plus the key name. Wrapped row numbers start under that indent.
            uint32_t column = 3 + static_cast<uint32_t>(std::strlen(TabDescription(tableId)));
            const char* key = TabKeyName(tableId);
            out.AppendText(", ").AppendText(key ? key : "").AppendChar(':');
            column += 3 + static_cast<uint32_t>(std::strlen(key ? key : ""));
            const uint32_t indent = column;
            for (uint32_t i = 0; i < count; ++i) {
                char number[12] = {};
                // Every number but the first carries its leading comma.
                std::snprintf(number, sizeof number, "%s%u", i ? "," : "", rows[i]);
                const uint32_t n = static_cast<uint32_t>(std::strlen(number));
                // A number that would pass column 78 is moved to the next line: the comma ends the
                // line and the number follows at the indent without it. E.g. ",123" at column 76
                // wraps, and column becomes indent + 3.
                if (i > 0 && column + n > kRefLineEnd) {
                    out.AppendChar(',').AppendNewline().AppendSpaces(indent).AppendText(number + 1);
                    column = indent + n - 1;
                } else {
                    out.AppendText(number);
                    column += n;
                }
            }
            out.AppendNewline();
            cticl.refFound = 1;
            SetOutputLength();
            return MoreOutput(&CCliSession::ListCtiClusRefsNext);
        }
        cticl.refStage = kStageEnd;
    }
    // Printed only when no user, list or table matched.
    if (!cticl.refFound) out.AppendText("      *** NO REFERENCEs FOUND !!! ***").AppendNewline();
    // In the REF listing control returns to CticlListNext for the next cluster; a standalone call
    // ends the output.
    if (cticl.refInListing) {
        SetOutputLength();
        return MoreOutput(&CCliSession::CticlListNext);
    }
    return FinishOutput(out);
}
