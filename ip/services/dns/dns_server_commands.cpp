// A, C, S, D and F DNS SERVER: the local server records of the DNS resource.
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
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgExpectedKey = 77;
constexpr CliMessageCode kMsgFull = 463;
constexpr CliMessageCode kMsgEmpty = 464;
constexpr CliMessageCode kMsgExists = 465;
constexpr CliMessageCode kMsgAbsent = 466;

constexpr uint32_t kHelpAdd = 295, kHelpAddId = 296, kHelpClearId = 297, kHelpClearIp = 298, kHelpClearName = 299;
constexpr uint32_t kHelpSetId = 300, kHelpSetIp = 301, kHelpSetName = 302;
constexpr uint32_t kHelpFindName = 305, kHelpFindIp = 306;

constexpr char kNameTaken[] = "CONFLICTING VALUE. DOMAIN NAME ALREADY EXISTS FOR DIRECT LOOKUP";
constexpr char kAddrTaken[] = "CONFLICTING VALUE. IP ADDRESS ALREADY EXISTS FOR REVERSE LOOKUP";
constexpr char kTitleDirect[] = "- Direct Lookup records: ------------------------------------------------------";
constexpr char kTitleReverse[] = "- Reverse Lookup records: -----------------------------------------------------";

// Sort orders and phases of D DNS SERVER.
enum : uint8_t { kSortDomain = 0, kSortIp = 1, kSortAlpha = 2 };
enum : uint32_t { kPhaseDirect = 1, kPhaseReverse = 2, kPhaseFilter = 3 };
constexpr uint32_t kCursorUnset = 0xFFFFFFFF;

// The filter of D DNS SERVER, kept in the session while the display runs.
struct SrvFilter {
    cDnsServerEntry row;
    uint8_t id, name, ip, dir, ttl;
    uint8_t sort;
};

bool ServicePresent() { return PortTypePresent(kDnsPortType) && TabExists(kDnsSrvTable); }

const cDnsServerEntry* AtOrder(uint8_t sort, uint32_t pos) {
    switch (sort) {
    case kSortIp: return DnsSrvAtAddrOrder(pos);
    case kSortAlpha: return DnsSrvAtNameOrder(pos);
    default: return DnsSrvAtDomainOrder(pos);
    }
}

bool ReadEntry(uint32_t pos, cDnsServerEntry* row) {
    return TabGetRecord(kDnsSrvTable, pos, row, sizeof *row) == CFG_SUCCESS;
}

}  // namespace

// ---- A DNS SERVER ----

CliResult CCliSession::CmdAddDnsServerById(const CliNode*) {
    // The key token is the one before the cursor, or token 0 when the cursor is at 0. An empty
    // value gives help when the next token is "?", and a bad-parameter message otherwise.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DnsKeyValue(token);
    if (*value == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(kHelpAddId, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    // This check comes after the empty-value check, so "?" help on a bare key is shown even when
    // the DNS service is absent.
    if (!ServicePresent()) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint16_t id = 0;
    if (!ValParseU16(value, &id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    uint32_t help = 0;
    // A help token later in the line shows the help at that token's position instead of adding
    // anything.
    if (HasHelpToken(&help)) return ShowHelp(kHelpAddId, help);
    // Ids run from 1 to kDnsSrvRows: 0 or kDnsSrvRows + 1 is out of range.
    if (id < 1 || id > kDnsSrvRows) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (TabIsFull(kDnsSrvTable)) return ReportMessage(kMsgFull);
    // An id that is already in use is refused and nothing is added.
    if (DnsSrvFindId(id, nullptr) == CFG_SUCCESS) return ReportMessage(kMsgExists);
    return AddDnsServerEntry(id);
}

// Without an ID: key, DnsSrvFreeId picks the id. Failing to get one is reported as a full table,
// even after TabIsFull passed.
CliResult CCliSession::CmdAddDnsServer(const CliNode*) {
    if (!ServicePresent()) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t help = 0;
    if (HasHelpToken(&help)) return ShowHelp(kHelpAdd, help);
    if (TabIsFull(kDnsSrvTable)) return ReportMessage(kMsgFull);
    uint32_t id = 0;
    if (DnsSrvFreeId(&id) != CFG_SUCCESS) return ReportMessage(kMsgFull);
    // The cursor steps back one so that AddDnsServerEntry's scans also read the token just before
    // the cursor as a key.
    if (cursor > 0) --cursor;
    return AddDnsServerEntry(id);
}

// The entry starts as a direct record with TTL 3600 and the given id. Two passes then run over the
// same tokens: the first needs NAME: and IP: exactly once each, wherever they stand; the second
// checks every token against the add table and applies kind and TTL.
CliResult CCliSession::AddDnsServerEntry(uint32_t id) {
    cDnsServerEntry row{};
    row.kind = kDnsDirect;
    row.ttl = 3600;
    row.id = static_cast<uint16_t>(id);
    // The mandatory keys, wherever they stand.
    bool haveName = false, haveIp = false;
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const bool isName = CliTokenHasKeyword(token, "NAME:");
        if (!isName && !CliTokenHasKeyword(token, "IP:")) continue;
        // A second NAME: or a second IP: is reported as unexpected at that token.
        if (isName ? haveName : haveIp) return ReportMessage(kMsgUnexpected, token);
        const char* value = DnsKeyValue(token);
        if (isName) {
            if (std::strlen(value) > kDnsSrvNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            if (!ValIsHostName(value)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            // row was zeroed at its declaration, so every byte after the copied name stays zero.
            std::memcpy(row.name, value, std::strlen(value));
            haveName = true;
        } else {
            uint32_t addr = 0;
            if (!ValParseIPv4(value, &addr)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            row.address = addr;
            haveIp = true;
        }
    }
    // When both are missing, only the NAME: message is given.
    if (!haveName) return ReportMessage(kMsgExpectedKey, "NAME:");
    if (!haveIp) return ReportMessage(kMsgExpectedKey, "IP:");
    // The options.
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* key = CliFindParamRow(CliDnsServerAddRows, token);
        if (!key) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = DnsKeyValue(token);
        if (key->paramId == kDnsSrvKind) {
            const int r = DnsSrvParseKind(value, &row.kind);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
        } else if (key->paramId == kDnsSrvTtl) {
            uint32_t ttl = 0;
            // Any value that parses as a 32-bit number is taken as the TTL; this code checks no
            // range.
            if (!ValParseU32(value, &ttl)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            row.ttl = ttl;
        }
    }
    // A name or address conflict is printed as its own text in place of the store error report.
    const int r = DnsSrvAdd(&row);
    if (r == kDnsSrvNameTaken || r == kDnsSrvAddrTaken) {
        out.AppendText("\r\n\r\n").AppendText(r == kDnsSrvNameTaken ? kNameTaken : kAddrTaken).AppendNewline();
        return FinishOutput(out);
    }
    // Other add failures are reported against the session's inputCopy rather than a single token.
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), inputCopy);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- C DNS SERVER ----

CliResult CCliSession::CmdClearDnsServerById(const CliNode*) {
    uint32_t pos = 0;
    // A nonzero result is the message SelectDnsServer already wrote, and it is passed straight
    // back.
    const CliResult r = SelectDnsServer(kDnsSrvId, kHelpClearId, false, &pos);
    if (r != 0) return r;
    cDnsServerEntry row{};
    // The id is read from the record at pos, and the entry is deleted by id. Clearing by IP or by
    // name deletes at pos directly.
    ReadEntry(pos, &row);
    const int deleted = DnsSrvDeleteId(row.id);
    return deleted != CFG_SUCCESS ? ReportStoreResult(static_cast<uint32_t>(deleted))
                                  : ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdClearDnsServerByIp(const CliNode*) {
    uint32_t pos = 0;
    const CliResult r = SelectDnsServer(kDnsSrvAddr, kHelpClearIp, false, &pos);
    if (r != 0) return r;
    const int deleted = DnsSrvDeleteAt(pos);
    return deleted != CFG_SUCCESS ? ReportStoreResult(static_cast<uint32_t>(deleted))
                                  : ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::CmdClearDnsServerByName(const CliNode*) {
    uint32_t pos = 0;
    const CliResult r = SelectDnsServer(kDnsSrvName, kHelpClearName, false, &pos);
    if (r != 0) return r;
    const int deleted = DnsSrvDeleteAt(pos);
    return deleted != CFG_SUCCESS ? ReportStoreResult(static_cast<uint32_t>(deleted))
                                  : ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// The entry a C or S command names by its key token (the one before the
// cursor): 0 with its position in the name order, else the result of the
// message written. The cursor ends after the key.
CliResult CCliSession::SelectDnsServer(uint16_t key, uint32_t help, bool moreAllowed, uint32_t* pos) {
    // For a name key, ParseStringArg gets the NAME: value into scratchB. For an id or address key,
    // the value is taken from the key token itself.
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DnsKeyValue(token);
    if (key == kDnsSrvName) {
        // The cursor steps back onto the key token for ParseStringArg. If the key token's own
        // value is empty, scratchB is then cleared.
        if (cursor > 0) --cursor;
        const CliResult r = ParseStringArg("NAME:", scratchB, 301, help, moreAllowed, true);
        if (r != 0) return r;
        if (*value == '\0') scratchB[0] = '\0';
    } else if (*value == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(help, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    uint16_t id = 0;
    uint32_t addr = 0;
    // The check order decides which message wins: a bad address is reported even when the service
    // is absent, while a bad id is reported only when it is present.
    if (key == kDnsSrvAddr && !ValParseIPv4(value, &addr)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    if (!ServicePresent()) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    if (key == kDnsSrvId && !ValParseU16(value, &id)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    if (key == kDnsSrvId && (id < 1 || id > kDnsSrvRows)) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
    if (TabIsEmpty(kDnsSrvTable)) return ReportMessage(kMsgEmpty);
    // Unless moreAllowed, as in S, any token after the key is refused. Name keys skip this check
    // because ParseStringArg was given moreAllowed.
    if (!moreAllowed && key != kDnsSrvName && cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    bool found = false;
    if (key == kDnsSrvId) {
        found = DnsSrvFindId(id, pos) == CFG_SUCCESS;
    } else if (key == kDnsSrvAddr) {
        uint32_t entryId = 0;
        // The address lookup yields the entry's id, and the id yields its position. Both lookups
        // must succeed.
        found = DnsSrvFindAddr(addr, nullptr, nullptr, &entryId) == 1 && DnsSrvFindId(entryId, pos) == CFG_SUCCESS;
    } else {
        found = DnsSrvFindName(scratchB, nullptr, nullptr, pos) == 1;
    }
    return found ? 0 : ReportMessage(kMsgAbsent);
}

// ---- S DNS SERVER ----

CliResult CCliSession::CmdSetDnsServerById(const CliNode*) { return SetDnsServer(kDnsSrvId, kHelpSetId); }
CliResult CCliSession::CmdSetDnsServerByIp(const CliNode*) { return SetDnsServer(kDnsSrvAddr, kHelpSetIp); }
CliResult CCliSession::CmdSetDnsServerByName(const CliNode*) { return SetDnsServer(kDnsSrvName, kHelpSetName); }

// The entry is selected with more tokens allowed, and at least one change token must follow the
// key. The changes are then applied by the entry's id.
CliResult CCliSession::SetDnsServer(uint16_t key, uint32_t help) {
    uint32_t pos = 0;
    const CliResult r = SelectDnsServer(key, help, true, &pos);
    if (r != 0) return r;
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    cDnsServerEntry row{};
    ReadEntry(pos, &row);
    // The id is passed rather than pos, because each change that deletes and re-adds the entry can
    // move its position.
    return ApplyDnsServerChanges(row.id);
}

CliResult CCliSession::ApplyDnsServerChanges(uint32_t id) {
    // Tokens are applied one at a time in order. The first failure stops the loop, and changes
    // made by earlier tokens stay applied.
    for (; cursor < tokenCount; ++cursor) {
        const char* token = Token(cursor);
        const CliParamDesc* key = CliFindParamRow(CliDnsServerSetRows, token);
        if (!key) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, token);
        const char* value = DnsKeyValue(token);
        uint32_t pos = 0;
        // The position is looked up again for each token, since a previous token may have re-added
        // the entry at another place.
        if (DnsSrvFindId(id, &pos) != CFG_SUCCESS) return ReportMessage(kMsgAbsent);
        if (key->paramId == kDnsSrvTtl) {
            // TTL is written in place as a field, without the delete and add.
            const CfgError r = CliSetFieldU32(kDnsSrvTable, static_cast<uint16_t>(pos), kDnsSrvTtl, value);
            if (r != CFG_SUCCESS) return ReportStoreResult(r, token);
            continue;
        }
        cDnsServerEntry old{};
        ReadEntry(pos, &old);
        cDnsServerEntry changed = old;
        if (key->paramId == kDnsSrvName) {
            if (std::strlen(value) > kDnsSrvNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            // The field is cleared before the copy, so a shorter new name leaves no tail of the
            // old one.
            std::memset(changed.name, 0, sizeof changed.name);
            std::memcpy(changed.name, value, std::strlen(value));
        } else if (key->paramId == kDnsSrvAddr) {
            uint32_t addr = 0;
            if (!ValParseIPv4(value, &addr)) return ReportStoreResult(CFG_INVALID_VALUE, token);
            changed.address = addr;
        } else {
            const int r = DnsSrvParseKind(value, &changed.kind);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
        }
        // The entry's place follows these fields: it is deleted and added
        // again, the old one put back when the add fails.
        uint8_t modified = 0, refreshed = 0;
        // The table's modified flags are saved so that a failed change can put them back as they
        // were.
        TabSaveModified(kDnsSrvTable, &modified, &refreshed);
        DnsSrvDeleteId(id);
        const int r = DnsSrvAdd(&changed);
        if (r == CFG_SUCCESS) continue;
        // The old entry is re-added, and this add's result is not checked.
        DnsSrvAdd(&old);
        TabRestoreModified(kDnsSrvTable, modified, refreshed);
        // Conflict texts are printed only for name and address changes. A failed kind change goes
        // to the store result report.
        if (key->paramId != kDnsSrvKind && (r == kDnsSrvNameTaken || r == kDnsSrvAddrTaken)) {
            out.AppendText("\r\n\r\n").AppendText(r == kDnsSrvNameTaken ? kNameTaken : kAddrTaken).AppendNewline();
            return FinishOutput(out);
        }
        return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- D DNS SERVER ----

CliResult CCliSession::CmdShowDnsServer(const CliNode*) {
    if (!ServicePresent()) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // The defaults of kind and TTL are never compared unless their flags get set.
    SrvFilter filter{};
    filter.row.kind = kDnsDirect;
    filter.row.ttl = 3600;
    // A "?" as the first token, or in place of any filter, shows the D DNS SERVER help.
    if (cursor < tokenCount && std::strcmp(Token(cursor), "?") == 0) return ShowDnsServerHelp(cursor);
    for (uint32_t i = cursor; i < tokenCount; ++i) {
        const char* token = Token(i);
        const CliParamDesc* key = CliFindParamRow(CliDnsServerFilterRows, token);
        if (!key) {
            if (std::strcmp(token, "?") == 0) return ShowDnsServerHelp(i);
            return ReportMessage(kMsgUnexpected, token);
        }
        const char* value = DnsKeyValue(token);
        switch (key->paramId) {
        // Param id 0 is the sort key. It sets no flag, so a sort alone still lists direct and
        // reverse records in full.
        case 0:
            if (TxtEqualNoCase(value, "DOMAIN")) filter.sort = kSortDomain;
            else if (TxtEqualNoCase(value, "IP")) filter.sort = kSortIp;
            else if (TxtEqualNoCase(value, "ALPHA")) filter.sort = kSortAlpha;
            else return ReportMessage(40, token);
            break;
        case kDnsSrvId:
            if (uint16_t id = 0; ValParseU16(value, &id)) filter.row.id = id;
            else return ReportStoreResult(CFG_INVALID_VALUE, token);
            filter.id = 1;
            break;
        case kDnsSrvName: {
            const size_t n = std::strlen(value);
            // An empty name filter is reported as out of range. The name is stored upper-cased for
            // the wildcard match.
            if (n == 0) return ReportStoreResult(CFG_OUT_OF_RANGE, token);
            if (n > kDnsSrvNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
            std::memset(filter.row.name, 0, sizeof filter.row.name);
            for (size_t c = 0; c < n; ++c) filter.row.name[c] = TxtToUpper(value[c]);
            filter.name = 1;
            break;
        }
        case kDnsSrvAddr:
            if (uint32_t addr = 0; ValParseIPv4(value, &addr)) filter.row.address = addr;
            else return ReportStoreResult(CFG_INVALID_VALUE, token);
            filter.ip = 1;
            break;
        case kDnsSrvKind: {
            const int r = DnsSrvParseKind(value, &filter.row.kind);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), token);
            filter.dir = 1;
            break;
        }
        // Any other param id is taken as a TTL filter.
        default:
            if (uint32_t ttl = 0; ValParseU32(value, &ttl)) filter.row.ttl = ttl;
            else return ReportStoreResult(CFG_INVALID_VALUE, token);
            filter.ttl = 1;
            break;
        }
    }
    static_assert(sizeof(SrvFilter) <= sizeof state.values);
    // The filter is kept in state.values because the listing continues across CmdShowDnsServerNext
    // calls. The static_assert makes sure it fits there.
    std::memcpy(state.values, &filter, sizeof filter);
    CliAppendTableStatusLine(kDnsSrvTable, out, 2);
    uint32_t total = 0, d = 0, r = 0, dr = 0;
    DnsSrvCounts(&total, &d, &r, &dr);
    out.AppendText("Total records:").AppendUIntWidth(total, -6);
    out.AppendText("Direct Lookup:").AppendUIntWidth(d, -6);
    out.AppendText("Reverse Lookup:").AppendUIntWidth(r, -6);
    out.AppendText("D&R Lookup:").AppendUIntWidth(dr, -6);
    out.AppendNewline().AppendNewline();
    if (total == 0) {
        DnsSrvAppendHeader(out, nullptr);
        return FinishCentred(out, "*** NO DNS SERVER ENTRIES DEFINED ***");
    }
    // CmdShowDnsServerNext skips the direct phase when d + dr is 0, and ends before the reverse
    // phase when r + dr is 0. work5 counts the rows written.
    state.work6 = d;
    state.work7 = r;
    state.work9 = dr;
    state.work5 = 0;
    state.index = kCursorUnset;
    // Any filter flag gives the single filter phase; otherwise direct records are listed, then
    // reverse records.
    state.work8 = filter.id || filter.name || filter.ip || filter.dir || filter.ttl ? kPhaseFilter : kPhaseDirect;
    SetOutputLength();
    return MoreOutput(&CCliSession::CmdShowDnsServerNext);
}

// Each call writes at most one row plus any header due, then returns. state.index is the next
// position to scan, and kCursorUnset means the current phase's header is still to be written.
CliResult CCliSession::CmdShowDnsServerNext(const CliNode*) {
    SrvFilter filter{};
    std::memcpy(&filter, state.values, sizeof filter);
    for (;;) {
        const uint32_t phase = state.work8;
        if (state.index == kCursorUnset) {
            state.index = 0;
            if (phase == kPhaseDirect) {
                // With nothing to list directly, the call moves to the reverse phase without
                // writing a header.
                if (state.work6 + state.work9 == 0) {
                    state.work8 = kPhaseReverse;
                    state.index = kCursorUnset;
                    continue;
                }
                DnsSrvAppendHeader(out, kTitleDirect);
            } else if (phase == kPhaseReverse) {
                if (state.work7 + state.work9 == 0) return FinishOutput(out);
                // A blank line separates the sections only after direct rows were written. work5
                // is then reset so it counts this section's rows.
                if (state.work5 > 0) out.AppendNewline();
                state.work5 = 0;
                DnsSrvAppendHeader(out, kTitleReverse);
            } else {
                DnsSrvAppendHeader(out, nullptr);
            }
        }
        // Positions in the chosen sort order are scanned from state.index. A position is skipped
        // when TabRowExists fails there or AtOrder gives no entry.
        for (uint32_t pos = state.index; pos < kDnsSrvRows; ++pos) {
            if (!TabRowExists(kDnsSrvTable, pos)) continue;
            const cDnsServerEntry* row = AtOrder(filter.sort, pos);
            if (!row) continue;
            bool show = false;
            if (phase == kPhaseDirect) {
                show = row->kind == kDnsDirect || row->kind == kDnsBoth;
            } else if (phase == kPhaseReverse) {
                show = row->kind == kDnsReverse || row->kind == kDnsBoth;
            } else {
                // Every given filter must match. The name is compared by wildcard, with both
                // lengths bounded by the field size.
                show = (!filter.id || row->id == filter.row.id) &&
                       (!filter.name ||
                        ValMatchWildcardN(row->name, static_cast<uint32_t>(strnlen(row->name, sizeof row->name)),
                                          filter.row.name,
                                          static_cast<uint32_t>(strnlen(filter.row.name, sizeof filter.row.name)))) &&
                       (!filter.ip || row->address == filter.row.address) &&
                       (!filter.dir || row->kind == filter.row.kind) && (!filter.ttl || row->ttl == filter.row.ttl);
            }
            if (!show) continue;
            DnsSrvAppendRow(out, *row);
            // The next call resumes after this position, so one row is written per call.
            state.index = pos + 1;
            ++state.work5;
            SetOutputLength();
            return MoreOutput(&CCliSession::CmdShowDnsServerNext);
        }
        // The end of the direct phase moves to the reverse phase, whose header is written next.
        if (phase == kPhaseDirect) {
            state.work8 = kPhaseReverse;
            state.index = kCursorUnset;
            continue;
        }
        // Only the filter phase reports that nothing matched. The end of the reverse phase just
        // finishes the output.
        if (phase == kPhaseFilter && state.work5 == 0)
            return FinishCentred(out, "*** NO DNS SERVER ENTRY MATCHING FILTER(s) ***");
        return FinishOutput(out);
    }
}

// ---- F DNS SERVER ----

CliResult CCliSession::CmdFindDnsServerByName(const CliNode*) { return FindDnsServer(kDnsSrvName, kHelpFindName); }
CliResult CCliSession::CmdFindDnsServerByIp(const CliNode*) { return FindDnsServer(kDnsSrvAddr, kHelpFindIp); }

// The key value comes from the token before the cursor. After help and service checks, names are
// checked only for length and addresses are parsed. Any token after the key is refused before the
// lookup.
CliResult CCliSession::FindDnsServer(uint16_t key, uint32_t help) {
    const char* token = Token(cursor > 0 ? cursor - 1 : 0);
    const char* value = DnsKeyValue(token);
    if (*value == '\0') {
        if (std::strcmp(Token(cursor), "?") == 0) return ShowHelp(help, cursor);
        return ReportMessage(kMsgBadParameter, token);
    }
    uint32_t helpPos = 0;
    if (HasHelpToken(&helpPos)) return ShowHelp(help, helpPos);
    if (!ServicePresent()) return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    uint32_t addr = 0;
    if (key == kDnsSrvName && std::strlen(value) > kDnsSrvNameMax) return ReportStoreResult(CFG_INVALID_LENGTH, token);
    if (key == kDnsSrvAddr && !ValParseIPv4(value, &addr)) return ReportStoreResult(CFG_INVALID_VALUE, token);
    if (cursor < tokenCount) return ReportMessage(kMsgUnexpected, Token(cursor));
    uint32_t pos = 0, id = 0;
    // A name lookup gives the position directly. An address lookup gives the id, and the id gives
    // the position.
    const bool found = key == kDnsSrvName ? DnsSrvFindName(value, nullptr, nullptr, &pos) == 1
                                          : DnsSrvFindAddr(addr, nullptr, nullptr, &id) == 1 &&
                                                DnsSrvFindId(id, &pos) == CFG_SUCCESS;
    out.AppendText("\r\n\r\n");
    if (!found) {
        out.AppendText(key == kDnsSrvName ? "NO IP ADDRESS FOUND FOR THE SPECIFIED DOMAIN NAME"
                                          : "NO DOMAIN NAME FOUND FOR THE SPECIFIED IP ADDRESS");
        out.AppendNewline();
        return FinishOutput(out);
    }
    // When found, a heading line is followed by the table header and the single matching entry.
    out.AppendText(key == kDnsSrvName ? "IP ADDRESS FOUND" : "DOMAIN NAME FOUND").AppendText("\r\n\r\n");
    DnsSrvAppendHeader(out, nullptr);
    cDnsServerEntry row{};
    ReadEntry(pos, &row);
    DnsSrvAppendRow(out, row);
    return FinishOutput(out);
}

// ---- Help of D DNS SERVER ----

CliResult CCliSession::ShowDnsServerHelp(uint32_t helpIndex) {
    out.AppendText("\r\n\r\n");
    out.AppendText("D DNS SERVER                             Display all DNS server table entries").AppendNewline();
    out.AppendText("D DNS SERVER filter:val [filter:val]     Display any DNS server entry matching").AppendNewline();
    out.AppendText("                                         the specified filter(s)").AppendNewline();
    AppendDnsHelpFilters(CliDnsServerFilterRows, "DNS server table entry parameters:");
    return ListParamTable(CliDnsServerSetRows, helpIndex, 10);
}

// Each filter row is printed until one with no keyword: the keyword in a field 11 wide, then its
// help text. After the list comes the heading for the parameter table that follows.
void CCliSession::AppendDnsHelpFilters(const CliParamDesc* filters, const char* heading) {
    out.AppendNewline().AppendText("Allowed filters:").AppendNewline().AppendNewline();
    for (const CliParamDesc* row = filters; row->keyword; ++row)
        out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
    out.AppendNewline().AppendText(heading).AppendNewline().AppendNewline();
    SetOutputLength();
}
