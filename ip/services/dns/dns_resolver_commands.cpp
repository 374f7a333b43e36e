// A, C, S, D and F DNS RESOLVER DOMAIN and REVERSE: the servers the resolver
// asks for the names under a domain suffix and for the addresses of a net.
#include <cstring>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/number_patterns.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "ip/services/dns/dns_commands.h"
#include "ip/services/dns/dns_tables.h"

namespace {

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpectedKey = 77;

// What differs between the two tables.
struct Family {
    // Handlers get kDomain or kReverse as a const void* and compare its address with &kDomain to
    // choose the suffix or reverse functions. Any other Family object, even a copy of kDomain,
    // would be taken as reverse.
    uint16_t table;
    // This is the highest valid entry id; ids are checked against the range 1..rows.
    uint32_t rows;
    CliMessageCode full, empty, exists, absent;
    uint32_t helpAdd, helpAddId, helpClearId, helpClearKey, helpSetId, helpSetKey, helpFind;
    // This is the mandatory keyword whose value identifies an entry apart from its id.
    const char* key;
};

constexpr Family kDomain = {kDnsSufTable, kDnsSufRows, 470, 471, 472, 473, 307, 308, 309, 310, 311, 312, 315, "NAME:"};
constexpr Family kReverse = {kDnsRevTable, kDnsRevRows, 476, 477, 478, 479, 316, 317, 318, 319, 320, 321, 324, "NET:"};

// A zero-initialised filter therefore sorts in domain order.
enum : uint8_t { kSortDomain = 0, kSortAlpha = 1 };

// The filter of D DNS RESOLVER DOMAIN and REVERSE.
struct ResolverFilter {
    // ShowDnsResolver copies the filter byte for byte into state.values, and each
    // ShowDnsResolverNext call copies it back. It must therefore stay a plain struct that fits
    // there, as checked by the static_assert.
    uint16_t id;
    // One byte more than the longest accepted pattern keeps room for the terminator.
    char name[kDnsSufNameMax + 1];
    uint8_t hasId, hasName, sort;
};

bool ServicePresent(const Family& f) { return PortTypePresent(kDnsPortType) && TabExists(f.table); }

// AddDnsResolverById passes a null pos when it needs only the result.
int FindId(const Family& f, uint32_t id, uint32_t* pos) {
    return &f == &kDomain ? DnsSufFindId(id, pos) : DnsRevFindId(id, pos);
}

// "NET:" value: an address with "/n", 14 otherwise.
int ParseNet(const char* value, uint32_t* net, uint32_t* mask) {
    // Any other result of ValParseIPv4Prefix is reported as invalid.
    return ValParseIPv4Prefix(value, net, mask) == 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

// The same into a packed row.
int ParseNet(const char* value, cDnsReverseEntry* row) {
    // The values go through locals because the row is packed, so its fields are not passed as
    // uint32_t pointers. The fields are written even when parsing fails.
    uint32_t net = 0, mask = 0;
    const int r = ParseNet(value, &net, &mask);
    row->net = net;
    row->mask = mask;
    return r;
}

// Add and set both print this when the suffix is already taken.
const char* kDomainConflictHead = "CONFLICTING VALUE: DOMAIN SUFFIX '";

}  // namespace

// ---- A ----

CliResult CCliSession::CmdAddDnsDomainById(const CliNode*) { return AddDnsResolverById(&kDomain); }
CliResult CCliSession::CmdAddDnsReverseById(const CliNode*) { return AddDnsResolverById(&kReverse); }

// The id comes from the token before the cursor, for example "ID:5". Checks run in this order:
// bare key, service present, number, help token, range, table full, id taken. A bare "ID:" is
// therefore reported even when the service is absent, and "ID:abc" gives an invalid value before
// any range check. The cursor is left as it is, so parameters are read from it on.
CliResult CCliSession::AddDnsResolverById(const void* family) {
    const Family& f = *static_cast<const Family*>(family);
    // The guard keeps the index from wrapping below token 0.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DnsKeyValue(token);
    if (*value == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(f.helpAddId, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    if (!ServicePresent(f)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint16_t id = 0;
    if (!ValParseU16(value, &id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    uint32_t help = 0;
    if (HasHelpToken(&help)) return ShowHelp(f.helpAddId, help);
    if (id < 1 || id > f.rows) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (TabIsFull(f.table)) return ReportMessage(f.full);
    if (FindId(f, id, nullptr) == CFG_SUCCESS) return ReportMessage(f.exists);
    return AddDnsResolverEntry(family, id);
}

CliResult CCliSession::CmdAddDnsDomain(const CliNode*) { return AddDnsResolver(&kDomain); }
CliResult CCliSession::CmdAddDnsReverse(const CliNode*) { return AddDnsResolver(&kReverse); }

// When no id is given, the first free id is taken. Backing the cursor up by one makes
// AddDnsResolverEntry scan the token before the cursor along with the rest.
CliResult CCliSession::AddDnsResolver(const void* family) {
    const Family& f = *static_cast<const Family*>(family);
    if (!ServicePresent(f)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t help = 0;
    if (HasHelpToken(&help)) return ShowHelp(f.helpAdd, help);
    if (TabIsFull(f.table)) return ReportMessage(f.full);
    uint32_t id = 0;
    const int r = &f == &kDomain ? DnsSufFreeId(&id) : DnsRevFreeId(&id);
    // Failing to find a free id is reported as a full table, just like TabIsFull.
    if (r != CFG_SUCCESS) return ReportMessage(f.full);
    if (cursor > 0) --cursor;
    return AddDnsResolverEntry(family, id);
}

// Both row kinds are built, but only the family's row is filled and added. The key token is found
// first, anywhere from the cursor on, and then each token from the cursor is checked against the
// add rows. A repeated PRI or SEC keeps its last value.
CliResult CCliSession::AddDnsResolverEntry(const void* family, uint32_t id) {
    const Family& f = *static_cast<const Family*>(family);
    const bool domain = &f == &kDomain;
    // Zero-initialising the rows leaves unset servers at 0, which print as "#", and leaves the
    // suffix bytes after the copied name as zeros.
    cDnsSuffixEntry suf{};
    cDnsReverseEntry rev{};
    suf.id = rev.id = static_cast<uint16_t>(id);
    // The mandatory key: its first token.
    uint32_t keyToken = 0;
    if (!FindTokenPrefix(f.key, &keyToken, cursor)) return ReportMessage(kMsgExpectedKey, f.key);
    const char* keyText = Token(keyToken);
    const char* keyValue = DnsKeyValue(keyText);
    if (domain) {
        // The length is tested before the host-name test, so an overlong name reports a length
        // error.
        if (std::strlen(keyValue) > kDnsSufNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, keyText);
        if (!ValIsHostName(keyValue)) return ReportStoreResult(CFG_INVALID_VALUE, keyText);
        std::memcpy(suf.suffix, keyValue, std::strlen(keyValue));
    } else if (ParseNet(keyValue, &rev) != CFG_SUCCESS) {
        return ReportMessage(kMsgBadValue, keyText);
    }
    // The servers.
    const CliParamDesc* rows = domain ? CliDnsDomainAddRows : CliDnsReverseAddRows;
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* key = CliFindParamRow(rows, token);
        if (!key) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        // The key token was already used above. The domain and reverse add rows have only the key,
        // PRI and SEC, so any other token that gets here is a SEC.
        if (CliTokenHasKeyword(token, f.key)) continue;
        uint32_t addr = 0;
        const int r = DnsParseServerAddr(DnsKeyValue(token), &addr);
        if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
        const bool primary = CliTokenHasKeyword(token, "PRI:");
        if (domain) (primary ? suf.primary : suf.secondary) = addr;
        else (primary ? rev.primary : rev.secondary) = addr;
    }
    const int r = domain ? DnsSufAdd(&suf) : DnsRevAdd(&rev);
    if (r == CFG_SUCCESS) return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
    // Reverse add failures are reported against the last token of the line.
    if (!domain) return ReportStoreResult(static_cast<uint32_t>(r), Token(tokenCount - 1));
    // A taken suffix gets its own message naming it, for example "CONFLICTING VALUE: DOMAIN SUFFIX
    // 'corp.lan' ALREADY EXISTS".
    if (r == kDnsSufNameTaken) {
        out.AppendText("\r\n\r\n").AppendText(kDomainConflictHead).AppendText(suf.suffix);
        out.AppendText("' ALREADY EXISTS").AppendNewline();
        return FinishOutput(out);
    }
    return ReportStoreResult(static_cast<uint32_t>(r), suf.suffix);
}

// ---- C and S: the entry named by the key token ----

// 0 with the position of the entry the key token (before the cursor) names,
// else the result of the message written. key is the table's field id of
// the key: 1 (ID:), else the name or the net.
CliResult CCliSession::SelectDnsResolver(const void* family, bool byId, uint32_t help, bool moreAllowed,
                                         uint32_t* pos) {
    const Family& f = *static_cast<const Family*>(family);
    const bool domain = &f == &kDomain;
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DnsKeyValue(token);
    // For a domain by name, the cursor is backed up and ParseStringArg reads the NAME value into
    // scratchB, handling help and trailing tokens itself.
    if (!byId && domain) {
        if (cursor > 0) --cursor;
        const CliResult r = ParseStringArg("NAME:", scratchB, 301, help, moreAllowed, true);
        // A nonzero result means ParseStringArg has already reported, so it is passed up
        // unchanged.
        if (r != 0) return r;
        // A bare "NAME:" searches for an empty name, whatever ParseStringArg left in scratchB.
        if (*value == '\0') scratchB[0] = '\0';
    } else if (*value == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(help, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    if (!ServicePresent(f)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint16_t id = 0;
    uint32_t net = 0, mask = 0;
    if (byId && !ValParseU16(value, &id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    if (!byId && !domain && ParseNet(value, &net, &mask) != CFG_SUCCESS)
        return ReportStoreResult(CFG_INVALID_VALUE, token);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    if (byId && (id < 1 || id > f.rows)) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (TabIsEmpty(f.table)) return ReportMessage(f.empty);
    // Clear allows nothing after the key, while set treats the remaining tokens as the changes.
    if (!moreAllowed && cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    int r = CFG_SUCCESS;
    if (byId) r = FindId(f, id, pos);
    else if (domain) r = DnsSufFindName(scratchB, pos);
    else r = DnsRevFindNet(net, mask, pos);
    // Zero means *pos is set. Any other result is the return of the absent message.
    return r == CFG_SUCCESS ? 0 : ReportMessage(f.absent);
}

CliResult CCliSession::CmdClearDnsDomainById(const CliNode*) { return ClearDnsResolver(&kDomain, true); }
CliResult CCliSession::CmdClearDnsDomainByName(const CliNode*) { return ClearDnsResolver(&kDomain, false); }
CliResult CCliSession::CmdClearDnsReverseById(const CliNode*) { return ClearDnsResolver(&kReverse, true); }
CliResult CCliSession::CmdClearDnsReverseByNet(const CliNode*) { return ClearDnsResolver(&kReverse, false); }

CliResult CCliSession::ClearDnsResolver(const void* family, bool byId) {
    const Family& f = *static_cast<const Family*>(family);
    uint32_t pos = 0;
    const CliResult r = SelectDnsResolver(family, byId, byId ? f.helpClearId : f.helpClearKey, false, &pos);
    if (r != 0) return r;
    // The entry is deleted at the position the selection found, with no second lookup.
    const int deleted = &f == &kDomain ? DnsSufDeleteAt(pos) : DnsRevDeleteAt(pos);
    return deleted != CFG_SUCCESS ? ReportStoreResult(static_cast<uint32_t>(deleted))
                                  : ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdSetDnsDomainById(const CliNode*) { return SetDnsResolver(&kDomain, true); }
CliResult CCliSession::CmdSetDnsDomainByName(const CliNode*) { return SetDnsResolver(&kDomain, false); }
CliResult CCliSession::CmdSetDnsReverseById(const CliNode*) { return SetDnsResolver(&kReverse, true); }
CliResult CCliSession::CmdSetDnsReverseByNet(const CliNode*) { return SetDnsResolver(&kReverse, false); }

CliResult CCliSession::SetDnsResolver(const void* family, bool byId) {
    const Family& f = *static_cast<const Family*>(family);
    const bool domain = &f == &kDomain;
    uint32_t pos = 0;
    const CliResult selected = SelectDnsResolver(family, byId, byId ? f.helpSetId : f.helpSetKey, true, &pos);
    if (selected != 0) return selected;
    // A set with only the key, such as "S ... ID:3", reports that a parameter is expected.
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    cDnsSuffixEntry suf{};
    cDnsReverseEntry rev{};
    if (domain) TabGetRecord(f.table, pos, &suf, sizeof suf);
    else TabGetRecord(f.table, pos, &rev, sizeof rev);
    // The id is read once. It stays valid through a key change, since the new row is a copy of the
    // old one with the same id.
    const uint32_t id = domain ? suf.id : rev.id;
    const CliParamDesc* rows = domain ? CliDnsDomainSetRows : CliDnsReverseSetRows;
    // Changes are applied one token at a time, and the cursor moves with them. When a later token
    // fails, the earlier changes stay applied.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* key = CliFindParamRow(rows, token);
        if (!key) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = DnsKeyValue(token);
        // The position is looked up again for each token, because an earlier key change deletes
        // and re-adds the entry, which can move it.
        if (FindId(f, id, &pos) != CFG_SUCCESS) return ReportMessage(f.absent);
        if (!CliTokenHasKeyword(token, f.key)) {
            uint32_t addr = 0;
            int r = DnsParseServerAddr(value, &addr);
            uint32_t size = sizeof addr;
            // The field is written only when the address parsed. size is passed by pointer
            // together with the value.
            if (r == CFG_SUCCESS) r = TabSetParam(f.table, pos, key->paramId, &addr, &size);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
            continue;
        }
        // The name or the net decides the place: delete, add again, and put
        // the old entry back when the add fails.
        cDnsSuffixEntry oldSuf{}, newSuf{};
        cDnsReverseEntry oldRev{}, newRev{};
        if (domain) {
            TabGetRecord(f.table, pos, &oldSuf, sizeof oldSuf);
            newSuf = oldSuf;
            if (std::strlen(value) > kDnsSufNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            // The old bytes are cleared first. Otherwise replacing "abc.def" with "xy" would leave
            // "xyc.def".
            std::memset(newSuf.suffix, 0, sizeof newSuf.suffix);
            std::memcpy(newSuf.suffix, value, std::strlen(value));
        } else {
            TabGetRecord(f.table, pos, &oldRev, sizeof oldRev);
            newRev = oldRev;
            if (ParseNet(value, &newRev) != CFG_SUCCESS) return ReportMessage(kMsgBadValue, token);
        }
        uint8_t modified = 0, refreshed = 0;
        // The table's modified flags are saved before the delete and add, so a failed change can
        // put them back as they were.
        TabSaveModified(f.table, &modified, &refreshed);
        int r = CFG_SUCCESS;
        if (domain) {
            DnsSufDeleteId(id);
            r = DnsSufAdd(&newSuf);
            // If the add fails, the old entry is added again. The result of that re-add is not
            // checked.
            if (r != CFG_SUCCESS) DnsSufAdd(&oldSuf);
        } else {
            DnsRevDeleteId(id);
            r = DnsRevAdd(&newRev);
            if (r != CFG_SUCCESS) DnsRevAdd(&oldRev);
        }
        if (r == CFG_SUCCESS) continue;
        // The flags are restored only on failure; a successful change leaves the table marked as
        // modified.
        TabRestoreModified(f.table, modified, refreshed);
        if (domain && r == kDnsSufNameTaken) {
            out.AppendText("\r\n\r\n").AppendText(kDomainConflictHead).AppendText(newSuf.suffix);
            out.AppendText("' ALREADY EXISTS").AppendNewline();
            return FinishOutput(out);
        }
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- D ----

CliResult CCliSession::CmdShowDnsDomain(const CliNode*) { return ShowDnsResolver(&kDomain); }
CliResult CCliSession::CmdShowDnsReverse(const CliNode*) { return ShowDnsResolver(&kReverse); }

CliResult CCliSession::ShowDnsResolver(const void* family) {
    const Family& f = *static_cast<const Family*>(family);
    const bool domain = &f == &kDomain;
    if (!ServicePresent(f)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The filters are parsed first. The status line and header are then printed, and the rows are
    // paged out one per ShowDnsResolverNext call. state.index holds the next position, work5 the
    // rows printed, and work8 the family.
    ResolverFilter filter{};
    const CliParamDesc* rows = domain ? CliDnsDomainFilterRows : CliDnsReverseFilterRows;
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* key = CliFindParamRow(rows, token);
        if (!key) {
            // A "?" anywhere among the filters shows the help at its position. Any other unknown
            // token is reported as unexpected.
            if (std::strcmp(token, "?") == 0) return domain ? ShowDnsDomainHelp(i) : ShowDnsReverseHelp(i);
            return ReportMessage(kMsgUnexpected, token);
        }
        const char* value = DnsKeyValue(token);
        if (key->paramId == 0) {
            if (TxtEqualNoCase(value, "DOMAIN")) filter.sort = kSortDomain;
            else if (TxtEqualNoCase(value, "ALPHA")) filter.sort = kSortAlpha;
            else return ReportMessage(kMsgBadValue, token);
        } else if (key->paramId == 1) {
            if (!ValParseU16(value, &filter.id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            filter.hasId = 1;
        } else {
            // A later NAME token replaces an earlier one. The pattern is kept as given, with its
            // '*', for ValMatchWildcardN.
            const size_t n = std::strlen(value);
            if (n > kDnsSufNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::memset(filter.name, 0, sizeof filter.name);
            std::memcpy(filter.name, value, n);
            filter.hasName = 1;
        }
    }
    static_assert(sizeof(ResolverFilter) <= sizeof state.values);
    std::memcpy(state.values, &filter, sizeof filter);
    CliAppendTableStatusLine(f.table, out, 2);
    if (domain) DnsSufAppendHeader(out);
    else DnsRevAppendHeader(out);
    // An empty table prints the centred notice instead of starting the paging.
    if (TabRowCount(f.table) == 0)
        return FinishCentred(out, domain ? "*** NO DNS RESOLVER DOMAIN ENTRIES DEFINED ***"
                                         : "*** NO DNS RESOLVER REVERSE ENTRIES DEFINED ***");
    state.index = 0;
    state.work5 = 0;
    // ShowDnsResolverNext receives no Family, so the family is kept here, with 1 meaning domain.
    state.work8 = domain ? 1 : 0;
    SetOutputLength();
    return MoreOutput(&CCliSession::ShowDnsResolverNext);
}

// Each call scans from state.index, prints at most one matching row, and schedules itself again.
// When a scan reaches the end, it finishes, printing the no-match notice if work5 is still 0.
CliResult CCliSession::ShowDnsResolverNext(const CliNode*) {
    ResolverFilter filter{};
    std::memcpy(&filter, state.values, sizeof filter);
    const bool domain = state.work8 == 1;
    for (uint32_t pos = state.index; pos < kDnsSufRows; ++pos) {
        if (domain) {
            // ALPHA selects name order, and any other sort selects domain order. Positions without
            // a row give null and are skipped.
            const cDnsSuffixEntry* row = filter.sort == kSortAlpha ? DnsSufAtNameOrder(pos) : DnsSufAtDomainOrder(pos);
            if (!row) continue;
            if (filter.hasId && row->id != filter.id) continue;
            // A bare "NAME:" filter leaves the pattern empty, and then no entry matches.
            if (filter.hasName &&
                (filter.name[0] == '\0' ||
                 !ValMatchWildcardN(row->suffix, static_cast<uint32_t>(strnlen(row->suffix, sizeof row->suffix)),
                                    filter.name, static_cast<uint32_t>(std::strlen(filter.name)))))
                continue;
            DnsSufAppendRow(out, *row);
        } else {
            const cDnsReverseEntry* row = DnsRevAtOrder(pos);
            if (!row || (filter.hasId && row->id != filter.id)) continue;
            DnsRevAppendRow(out, *row);
        }
        // The index moves past the printed row, so the next call resumes after it.
        state.index = pos + 1;
        ++state.work5;
        SetOutputLength();
        return MoreOutput(&CCliSession::ShowDnsResolverNext);
    }
    if (state.work5 == 0)
        return FinishCentred(out, domain ? "*** NO DNS RESOLVER DOMAIN ENTRY MATCHING FILTER(s) ***"
                                         : "*** NO DNS RESOLVER REVERSE ENTRY MATCHING FILTER(s) ***");
    return FinishOutput(out);
}

// ---- F ----

CliResult CCliSession::CmdFindDnsDomain(const CliNode*) { return FindDnsResolver(&kDomain); }
CliResult CCliSession::CmdFindDnsReverse(const CliNode*) { return FindDnsResolver(&kReverse); }

// The value of the token before the cursor is matched against the table: a domain as a suffix of
// at most kDnsSufNameMax characters, and a reverse entry as a dotted address. The entry counts as
// found only when the match returns 1 and its id still resolves to a position. The position is
// then used to read the row printed under a header.
CliResult CCliSession::FindDnsResolver(const void* family) {
    const Family& f = *static_cast<const Family*>(family);
    const bool domain = &f == &kDomain;
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DnsKeyValue(token);
    if (*value == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(f.helpFind, cursor);
        // A bare key is reported as a bad parameter for a domain, and as an invalid value for a
        // reverse entry.
        return ReportMessage(domain ? kMsgBadParameter : CLI_MSG_INVALID_VALUE, token);
    }
    uint32_t helpPos = 0;
    // The help token is checked here before the service is, the reverse of the order used when
    // adding.
    if (HasHelpToken(&helpPos)) return ShowHelp(f.helpFind, helpPos);
    if (!ServicePresent(f)) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t addr = 0;
    if (domain && std::strlen(value) > kDnsSufNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
    if (!domain && !ValParseIPv4(value, &addr)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    // Nothing may follow the value.
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    uint32_t id = 0, pos = 0;
    const bool found = (domain ? DnsSufMatch(value, nullptr, nullptr, &id) : DnsRevMatch(addr, nullptr, nullptr, &id)) == 1 &&
                       FindId(f, id, &pos) == CFG_SUCCESS;
    out.AppendText("\r\n\r\n");
    const char* what = domain ? "MATCHING RESOLVER DOMAIN ENTRY " : "MATCHING RESOLVER REVERSE ENTRY ";
    if (!found) {
        out.AppendText(what).AppendText("NOT FOUND").AppendNewline();
        return FinishOutput(out);
    }
    out.AppendText(what).AppendText("FOUND").AppendText("\r\n\r\n");
    if (domain) {
        cDnsSuffixEntry row{};
        TabGetRecord(f.table, pos, &row, sizeof row);
        DnsSufAppendHeader(out);
        DnsSufAppendRow(out, row);
    } else {
        cDnsReverseEntry row{};
        TabGetRecord(f.table, pos, &row, sizeof row);
        DnsRevAppendHeader(out);
        DnsRevAppendRow(out, row);
    }
    return FinishOutput(out);
}

// ---- Help of D ----

CliResult CCliSession::ShowDnsDomainHelp(uint32_t helpIndex) {
    // The help lists the two forms of the command, then the filters, then the entry parameters
    // from the set rows. helpIndex is passed on to ListParamTable.
    out.AppendText("\r\n\r\n");
    out.AppendText("D DNS RESOLVER DOMAIN                          Display all DNS domain table").AppendNewline();
    out.AppendText("                                               entries").AppendNewline();
    out.AppendText("D DNS RESOLVER DOMAIN filter:val [filter:val]  Display any DNS domain entry").AppendNewline();
    out.AppendText("                                               matching the specified filter(s)").AppendNewline();
    AppendDnsHelpFilters(CliDnsDomainFilterRows, "DNS domain table entry parameters:");
    return ListParamTable(CliDnsDomainSetRows, helpIndex, 10);
}

CliResult CCliSession::ShowDnsReverseHelp(uint32_t helpIndex) {
    out.AppendText("\r\n\r\n");
    out.AppendText("D DNS RESOLVER REVERSE                         Display all DNS reverse table").AppendNewline();
    out.AppendText("                                               entries").AppendNewline();
    out.AppendText("D DNS RESOLVER REVERSE filter:val [filter:val] Display any DNS reverse entry").AppendNewline();
    out.AppendText("                                               matching the specified filter(s)").AppendNewline();
    AppendDnsHelpFilters(CliDnsReverseFilterRows, "DNS reverse table entry parameters:");
    return ListParamTable(CliDnsReverseSetRows, helpIndex, 10);
}
