// The switched-call routing commands: A, C, M, S (and S RE) R, D R and D RE.
#include <cstring>

#include "cli/help_owners.h"
#include "cli/argument_parsers.h"
#include "cli/param_desc.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_record_head.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_devices.h"
#include "confdb/tables/x25_routing_tables.h"
#include "lists/list_names.h"

namespace {

// Priorities are row indexes. An add, clear, set, move target or listing may name 0 to 255, so the
// routing table has at most 256 positions.
constexpr uint32_t kLastPriority = 255;
// Stored as the port when the IN: or OUT: value is exactly "*". SvcSetPortParam does not tell
// input from output here.
constexpr uint16_t kPortAny = 0xFFFD;
// Only ports of this type take IPSRC and IPDEST, and only they make the IP columns appear in the
// displays.
constexpr uint16_t kPortTypeXtp = 187;
constexpr uint32_t kHelpShowRoutes = 23;
constexpr uint32_t kHelpMoveRoute = 25;
// Width of the dashed rule printed before each rule and once after the last one. It matches the
// header lines.
constexpr uint32_t kRuleWidth = 79;
// The three-line display shows at most this many FFO bytes, which is 26 hex digits, followed by
// "...".
constexpr uint32_t kFfoShortBytes = 13;

constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadLength = 39;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgRoutingNotPresent = 100;
constexpr CliMessageCode kMsgRoutingFull = 138;

// Field ids handed to TabSetParam for kTabX25Svc and matched through each descriptor's paramId.
// kFieldIpSrcList is written only by SvcSetIpSrc and has no keyword.
enum : uint16_t {
    kFieldIn = 2,
    kFieldCgi = 3,
    kFieldCdi = 4,
    kFieldUdi = 6,
    kFieldOut = 7,
    kFieldCgo = 8,
    kFieldCdo = 9,
    kFieldFfo = 10,
    kFieldUdo = 11,
    kFieldNext = 12,
    kFieldIpDest = 13,
    kFieldIpSrc = 14,
    kFieldIpSrcList = 15,
    kFieldPidi = 16,
    kFieldPido = 17,
};

}  // namespace

// Keyword table shared by the PR: parsers and the parameter loop. The entry with a null keyword
// ends every scan, so it must stay last.
extern const CliParamDesc CliSvcRoutingParamTable[] = {
    {"IN:", "Input resource [*, NONE, TYPE-XXX]", kTabX25Svc, kFieldIn, 0},
    {"CGI:", "Input calling address [0..9, *, #, ?, 'list']", kTabX25Svc, kFieldCgi, 0},
    {"CDI:", "Input called address [0..9, *, #, ?, 'list']", kTabX25Svc, kFieldCdi, 0},
    {"UDI:", "Input user data field [0..9, a..z, A..Z, *, #, ?, 'list']", kTabX25Svc, kFieldUdi, 0},
    {"PIDI:", "Input PID [Hexadecimal, *, #]", kTabX25Svc, kFieldPidi, 0},
    {"OUT:", "Output resource [NONE, TYPE-XXX]", kTabX25Svc, kFieldOut, 0},
    {"CGO:", "Output calling address [0..9, *, #]", kTabX25Svc, kFieldCgo, 0},
    {"CDO:", "Output called address [0..9, *, #]", kTabX25Svc, kFieldCdo, 0},
    {"UDO:", "Output user data field [0..9, a..z, A..Z, *, #]", kTabX25Svc, kFieldUdo, 0},
    {"PIDO:", "Output PID [Hexadecimal, *, #]", kTabX25Svc, kFieldPido, 0},
    {"FFO:", "Output Facility field [Hexadecimal, *, #]", kTabX25Svc, kFieldFfo, 0},
    {"NEXT:", "Alternative routing indication [N or NO, Y or YES]", kTabX25Svc, kFieldNext, 0},
    {"IPDEST:", "Destination IP Address [0-126.x.x.x, 128.x.x.x-223.x.x.x, #]", kTabX25Svc, kFieldIpDest, 0},
    {"IPSRC:", "Source IP Address [0-126.x.x.x, 128.x.x.x-223.x.x.x, *, 'list']", kTabX25Svc, kFieldIpSrc, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

constexpr char kTitle[] = "SVC Routing";

// Resource types a rule may name as input or output.
bool IsRoutingResource(uint16_t type) { return ResIsX25EndpointType(type); }

// Linear scan in table order. The first keyword the token carries wins, and nullptr means no
// keyword matched.
const CliParamDesc* FindSvcKeyword(const char* token) {
    for (const CliParamDesc* d = CliSvcRoutingParamTable; d->keyword; ++d)
        if (CliTokenHasKeyword(token, d->keyword)) return d;
    return nullptr;
}

// Value of one hex digit in either case, or -1. For example 'b' gives 11 and 'G' gives -1.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char u = TxtToUpper(c);
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
}

// The bound is tested before PortExists and PortGetType are asked about the port. kPortNone,
// kPortAny and other values from 2000 up are never XTP.
bool IsXtpPort(uint16_t port) { return port < 2000 && PortExists(port) && PortGetType(port) == kPortTypeXtp; }

// Counted field of a new rule, to tell which optional lines D R shows.
bool SameCounted(const uint8_t* a, const uint8_t* b, uint32_t size) {
    // Equal only when both counts match, the count fits the field after its count byte, and the
    // counted bytes match. For example {1,'*'} against kFresh's {1,'*'} is equal.
    const uint32_t n = a[0];
    return n == b[0] && n + 1 <= size && std::memcmp(a + 1, b + 1, n) == 0;
}

// The text of a counted field, bounded by the field.
void CountedText(const uint8_t* field, uint32_t size, char* text) {
    // The count is clamped to size-1 so the copy never reads past the field. text needs room for
    // size bytes.
    uint32_t n = field[0];
    if (n > size - 1) n = size - 1;
    std::memcpy(text, field + 1, n);
    text[n] = '\0';
}

void AppendCut(cTextStream& out, const char* text, uint32_t width) {
    // Truncates text to width characters, and to 95 for the local copy, then appends it in a
    // column of that width. For example, a 20-character address cut to width 16 keeps its first
    // 16.
    const size_t n = strnlen(text, width);
    char cut[96] = {};
    std::memcpy(cut, text, n < sizeof cut - 1 ? n : sizeof cut - 1);
    out.AppendTextWidth(cut, -static_cast<int32_t>(width));
}

// ---- Value texts ----

void SvcFormatAddress(const uint8_t* field, uint32_t size, char* text) {
    // Stored text shaped like '12' is a list reference. The digits between the quotes, at most 7,
    // are parsed, and a nonzero id replaces the text with the list's name. Other text, or id 0, is
    // shown as stored.
    CountedText(field, size, text);
    uint8_t listId = 0;
    const uint32_t n = field[0];
    if (n >= 3 && n + 1 <= size && text[0] == '\'' && text[n - 1] == '\'') {
        char digits[8] = {};
        std::memcpy(digits, text + 1, n - 2 < sizeof digits - 1 ? n - 2 : sizeof digits - 1);
        if (ValParseU8(digits, &listId) && listId != 0) ListFormatName(listId, text, true);
    }
}

void SvcFormatText(const uint8_t* field, uint32_t size, char* text) { CountedText(field, size, text); }

// A lone '*' or '#' is shown as that character. Anything else becomes two uppercase hex digits per
// byte. A nonzero limit caps the bytes shown and adds "...", so 15 bytes with limit 13 give 26
// digits plus "...". text needs 2*n+4 bytes.
void SvcFormatBytes(const uint8_t* field, uint32_t size, uint32_t limit, char* text) {
    uint32_t n = field[0];
    if (n > size - 1) n = size - 1;
    if (n == 1 && (field[1] == '*' || field[1] == '#')) {
        text[0] = static_cast<char>(field[1]);
        text[1] = '\0';
        return;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    const uint32_t shown = limit != 0 && n > limit ? limit : n;
    uint32_t k = 0;
    for (uint32_t i = 0; i < shown; ++i) {
        text[k++] = kHex[field[1 + i] >> 4];
        text[k++] = kHex[field[1 + i] & 0x0F];
    }
    if (shown < n) {
        std::memcpy(text + k, "...", 3);
        k += 3;
    }
    text[k] = '\0';
}

// A list id takes precedence over an address. When both are 0 the wildcard "*" is shown.
void SvcFormatIpSrc(const cX25SvcRule& rule, char* text) {
    if (rule.ipSrcList != 0)
        ListFormatName(rule.ipSrcList, text, true);
    else if (rule.ipSrc != 0)
        FmtIPv4Padded(rule.ipSrc, text);
    else
        std::strcpy(text, "*");
}

void SvcFormatIpDest(const cX25SvcRule& rule, char* text) {
    // Address 0 is what "#" stores, so it is shown as "#".
    if (rule.ipDest != 0)
        FmtIPv4Padded(rule.ipDest, text);
    else
        std::strcpy(text, "#");
}

// ---- Value codecs ----

constexpr uint32_t FieldSize(uint16_t field) {
    // Bytes stored per field, counting the leading count byte. User data holds 12 characters, a
    // PID 4 bytes (8 hex digits), and the other fields 15 characters or bytes.
    switch (field) {
    case kFieldUdi:
    case kFieldUdo:
        return 13;
    case kFieldPidi:
    case kFieldPido:
        return 5;
    default:
        return 16;
    }
}

// A protocol identifier: "*" or "#", or 8 hexadecimal digits as 4 bytes.
// 0, or the message that refuses the text.
CliMessageCode EncodeHexField(const char* text, uint32_t minDigits, uint32_t maxDigits, bool evenOnly,
                              uint8_t* field) {
    // The lone wildcard is stored as the counted text {1,'*'} or {1,'#'}, the same form the
    // displays compare against.
    const size_t n = std::strlen(text);
    if (n == 1 && (text[0] == '*' || text[0] == '#')) {
        field[0] = 1;
        field[1] = static_cast<uint8_t>(text[0]);
        return 0;
    }
    // Length is checked before the digits, so "123" gives kMsgBadLength while "1234567G" gives
    // kMsgBadValue.
    if (n < minDigits || n > maxDigits || (evenOnly && n % 2 != 0)) return kMsgBadLength;
    for (size_t i = 0; i < n; ++i)
        if (HexDigit(text[i]) < 0) return kMsgBadValue;
    // The count byte holds bytes, not digits. For example "0A1B" is stored as {2, 0x0A, 0x1B}.
    field[0] = static_cast<uint8_t>(n / 2);
    for (size_t i = 0; i < n / 2; ++i)
        field[1 + i] = static_cast<uint8_t>(HexDigit(text[2 * i]) << 4 | HexDigit(text[2 * i + 1]));
    return 0;
}

}  // namespace

CliResult CCliSession::SvcStoreField(uint32_t row, uint16_t field, void* data, uint32_t length, const char* token)
{
    // Success gives 0. Any other table result is reported against the token that carried the
    // value.
    const CfgError r = TabSetParam(kTabX25Svc, row, field, data, &length);
    return r == CFG_SUCCESS ? 0 : ReportStoreResult(static_cast<uint32_t>(r), token);
}

CliResult CCliSession::SvcSetPortParam(uint32_t row, uint16_t field, const char* text, const char* token)
{
    // Exactly "*" stores kPortAny, and NONE in any case stores kPortNone. A name must have a type
    // that IsRoutingResource accepts and must map to a port index, and each failure is reported
    // against the token.
    uint16_t port = kPortNone;
    if (std::strcmp(text, "*") == 0) {
        port = kPortAny;
    } else if (!TxtEqualNoCase(text, "NONE")) {
        uint16_t type = 0;
        int32_t number = 0;
        int r = ResParseName(text, &type, &number, false);
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
        if (!IsRoutingResource(type)) return ReportStoreResult(CFG_INVALID_PORT_TYPE, token);
        r = ResGetPortIndex(type, static_cast<uint16_t>(number), &port);
        if (r != 0) return ReportStoreResult(static_cast<uint32_t>(r), token);
    }
    return SvcStoreField(row, field, &port, sizeof port, token);
}

CliResult CCliSession::SvcSetInAddr(uint32_t row, uint16_t field, const char* text, const char* token)
{
    // The buffer is zeroed and the full FieldSize is stored, so bytes after the new value are
    // cleared. For example CDI:1234 stores {4,'1','2','3','4',0,...} over 16 bytes.
    uint8_t data[16] = {};
    const uint32_t size = FieldSize(field);
    // PIDI needs exactly 8 hex digits or a lone "*" or "#". The other input fields take 1 to
    // size-1 characters of any kind, stored as counted text.
    if (field == kFieldPidi) {
        if (const CliMessageCode m = EncodeHexField(text, 8, 8, true, data)) return ReportMessage(m, token);
    } else {
        const size_t n = std::strlen(text);
        if (n < 1 || n > size - 1) return ReportMessage(kMsgBadLength, token);
        data[0] = static_cast<uint8_t>(n);
        std::memcpy(data + 1, text, n);
    }
    return SvcStoreField(row, field, data, size, token);
}

CliResult CCliSession::SvcSetOutAddr(uint32_t row, uint16_t field, const char* text, const char* token)
{
    uint8_t data[16] = {};
    const uint32_t size = FieldSize(field);
    // PIDO needs exactly 8 hex digits and FFO an even count from 2 to 30 (at most 15 bytes), or
    // either a lone "*" or "#". CGO, CDO and UDO are stored as counted text of 1 to size-1
    // characters.
    if (field == kFieldPido || field == kFieldFfo) {
        const uint32_t maxDigits = field == kFieldPido ? 8 : 30;
        const uint32_t minDigits = field == kFieldPido ? 8 : 2;
        if (const CliMessageCode m = EncodeHexField(text, minDigits, maxDigits, true, data))
            return ReportMessage(m, token);
    } else {
        const size_t n = std::strlen(text);
        if (n < 1 || n > size - 1) return ReportMessage(kMsgBadLength, token);
        data[0] = static_cast<uint8_t>(n);
        std::memcpy(data + 1, text, n);
    }
    return SvcStoreField(row, field, data, size, token);
}

CliResult CCliSession::SvcSetIpDest(uint32_t row, const char* text, const char* token)
{
    cX25SvcRule rule{};
    // The check reads the row as already stored, so an OUT: earlier in the same command counts.
    // IPDEST placed before the OUT: that names an XTP port is refused.
    if (TabGetRecord(kTabX25Svc, row, &rule, sizeof rule) != CFG_SUCCESS || !IsXtpPort(rule.outPort))
        return ReportMessage(kMsgBadParameter, token);
    uint32_t address = 0;
    // "#" leaves the address 0, and the displays show 0 as "#".
    if (std::strcmp(text, "#") != 0 && !ValParseIPv4(text, &address)) return ReportMessage(kMsgBadValue, token);
    return SvcStoreField(row, kFieldIpDest, &address, sizeof address, token);
}

CliResult CCliSession::SvcSetIpSrc(uint32_t row, const char* text, const char* token)
{
    cX25SvcRule rule{};
    // As for IPDEST, the input port already stored in the row must be an XTP port.
    if (TabGetRecord(kTabX25Svc, row, &rule, sizeof rule) != CFG_SUCCESS || !IsXtpPort(rule.inPort))
        return ReportMessage(kMsgBadParameter, token);
    uint32_t address = 0;
    uint8_t listId = 0;
    // A quoted list name sets the list id and keeps the address 0, "*" keeps both 0, and an IPv4
    // text sets the address with list id 0. Both fields are always written, so each form clears
    // the other.
    if (ListIsQuotedName(text)) {
        const int r = ListIdFromQuotedName(text, &listId);
        if (r != 0) return ReportListResult(static_cast<uint32_t>(r), token);
    } else if (std::strcmp(text, "*") != 0 && !ValParseIPv4(text, &address)) {
        return ReportMessage(kMsgBadValue, token);
    }
    if (const CliResult r = SvcStoreField(row, kFieldIpSrc, &address, sizeof address, token)) return r;
    // The address is stored first. If storing the list id fails, the new address stays in the row.
    return SvcStoreField(row, kFieldIpSrcList, &listId, sizeof listId, token);
}

CliResult CCliSession::SvcSetRowParams(uint32_t row)
{
    // Tokens are handled one by one from the shared cursor. The first failure returns with cursor
    // on that token, and earlier fields stay stored.
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* token = Token(cursor);
        // Each token is copied into scratchA, bounded to CLI_TOKEN_SIZE-1 characters. The value
        // and every message then refer to that copy, which the next token overwrites.
        const size_t length = strnlen(token, CLI_TOKEN_SIZE - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* desc = FindSvcKeyword(scratchA);
        if (!desc) return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, scratchA);
        const char* value = scratchA + std::strlen(desc->keyword);
        CliResult r = 0;
        switch (desc->paramId) {
        case kFieldIn:
        case kFieldOut:
            r = SvcSetPortParam(row, desc->paramId, value, scratchA);
            break;
        case kFieldCgi:
        case kFieldCdi:
        case kFieldUdi:
        case kFieldPidi:
            r = SvcSetInAddr(row, desc->paramId, value, scratchA);
            break;
        case kFieldCgo:
        case kFieldCdo:
        case kFieldUdo:
        case kFieldPido:
        case kFieldFfo:
            r = SvcSetOutAddr(row, desc->paramId, value, scratchA);
            break;
        case kFieldNext: {
            uint8_t next = 0;
            uint32_t size = sizeof next;
            // A parse failure and a store failure both give kMsgBadValue, unlike the other fields,
            // which report the table's own result.
            if (KwParseNoYes(value, &next) != 0 || TabSetParam(kTabX25Svc, row, kFieldNext, &next, &size) != 0)
                r = ReportMessage(kMsgBadValue, scratchA);
            break;
        }
        case kFieldIpDest:
            r = SvcSetIpDest(row, value, scratchA);
            break;
        case kFieldIpSrc:
            r = SvcSetIpSrc(row, value, scratchA);
            break;
        // Any descriptor not handled above is accepted without storing anything.
        default:
            break;
        }
        if (r != 0) return r;
    }
    return 0;
}

// ---- Commands ----

CliResult CCliSession::SvcCmdAddRoute(const CliNode*)
{
    // Steps the cursor back one token before parsing PR:, as Clear and Set do. The parsed priority
    // lands in state.index.
    if (cursor > 0) --cursor;
    char prWord[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = ParseIdArgWord("PR:", CliSvcRoutingParamTable, kTitle, true, prWord)) return r;
    uint32_t row = state.index;
    if (row > kLastPriority) return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    // A full table is refused before anything changes. A priority past the end is pulled down to
    // the end, so with 5 rules PR:9 inserts at row 5.
    if (TabIsFull(kTabX25Svc)) return ReportMessage(kMsgRoutingFull);
    const uint32_t count = TabRowCount(kTabX25Svc);
    if (row > count) row = count;
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The flags are saved before the insert so a rolled-back add restores them.
    TabSaveModified(kTabX25Svc, &modified, &refreshed);
    CfgError r = X25SvcInsertRow(row);
    if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), prWord);
    // Without more tokens the rule keeps the values the insert gave it.
    if (cursor < tokenCount) {
        const CliResult failed = SvcSetRowParams(row);
        if (failed != 0) {
            // All or nothing: the rule goes and the table is as before.
            r = X25SvcRemoveRow(row);
            TabRestoreModified(kTabX25Svc, modified, refreshed);
            if (r != CFG_SUCCESS) return ReportStoreResult(static_cast<uint32_t>(r), prWord);
            return failed;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SvcCmdClearRoute(const CliNode*)
{
    if (cursor > 0) --cursor;
    char prWord[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = ParseIdArgWord("PR:", CliSvcRoutingParamTable, kTitle, false, prWord)) return r;
    const uint32_t row = state.index;
    // A priority past 255 or past the last row counts as not present.
    if (row > kLastPriority || row >= TabRowCount(kTabX25Svc)) return ReportMessage(kMsgRoutingNotPresent);
    if (X25SvcRemoveRow(row) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, prWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SvcCmdMoveRoute(const CliNode*)
{
    CliMovePriorities m;
    // ParseMovePriorities fills the source, the target, and the token positions used to point
    // messages at them.
    if (const CliResult r = ParseMovePriorities(kHelpMoveRoute, &m)) return r;
    // The source must be an existing row, but the target only needs to be at most 255. Trailing
    // tokens are refused before anything moves.
    if (m.from >= TabRowCount(kTabX25Svc)) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.firstAt));
    if (m.to > kLastPriority) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.secondAt));
    if (const CliResult r = ReportTrailingTokens(kHelpMoveRoute)) return r;
    if (X25SvcMoveRow(m.from, m.to) != CFG_SUCCESS) return ReportMessage(CLI_MSG_INVALID_VALUE, Token(m.secondAt));
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::SvcCmdSetRoute(const CliNode*)
{
    if (cursor > 0) --cursor;
    char prWord[CLI_TOKEN_SIZE] = {};
    if (const CliResult r = ParseIdArgWord("PR:", CliSvcRoutingParamTable, kTitle, true, prWord)) return r;
    const uint32_t row = state.index;
    // The rule must exist and at least one parameter must follow. Unlike Add, a failure part-way
    // keeps the fields set before it.
    if (row > kLastPriority || row >= TabRowCount(kTabX25Svc)) return ReportMessage(kMsgRoutingNotPresent);
    if (cursor >= tokenCount) return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    if (const CliResult r = SvcSetRowParams(row)) return r;
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

// ---- Displays ----

namespace {

void SvcShowHeader(cTextStream& out) {
    // Four header lines. The column layout they name is what SvcShowRowLine, SvcShowRowLine2 and
    // SvcShowRowLine3 fill.
    out.AppendText("---+--------+--------+---------------+---------------+------------+------------").AppendNewline();
    out.AppendText("PR |IN      |OUT     |CDI            |CDO            |UDI         |UDO").AppendNewline();
    out.AppendText("   |NEXT             |CGI            |CGO            |PIDI        |PIDO").AppendNewline();
    out.AppendText("   |                 |IPSRC          |IPDEST         |FFO").AppendNewline();
}

// The first line of a rule follows a dashed rule. Input addresses go through SvcFormatAddress, so
// list references show list names, while output fields are shown as stored text.
void SvcShowRowLine(cTextStream& out, uint32_t row, const cX25SvcRule& r) {
    char text[96] = {};
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    out.AppendUIntWidth(row, -4);
    AppendCut(out, CliFormatResourceRef(static_cast<int16_t>(r.inPort), text), 9);
    AppendCut(out, CliFormatResourceRef(static_cast<int16_t>(r.outPort), text), 9);
    SvcFormatAddress(r.inCalled, sizeof r.inCalled, text);
    AppendCut(out, text, 16);
    SvcFormatText(r.outCalled, sizeof r.outCalled, text);
    AppendCut(out, text, 16);
    SvcFormatAddress(r.inUserData, sizeof r.inUserData, text);
    AppendCut(out, text, 13);
    SvcFormatText(r.outUserData, sizeof r.outUserData, text);
    out.AppendText(text).AppendNewline();
}

void SvcShowRowLine2(cTextStream& out, const cX25SvcRule& r, const cX25SvcRule& fresh) {
    // The line is left out when CGI, CGO, PIDI and PIDO equal the counted "*" of kFresh and NEXT
    // is 0, which keeps rules with default values to one line.
    if (SameCounted(r.inCalling, fresh.inCalling, sizeof r.inCalling) &&
        SameCounted(r.outCalling, fresh.outCalling, sizeof r.outCalling) && r.next == fresh.next &&
        SameCounted(r.inProtocolId, fresh.inProtocolId, sizeof r.inProtocolId) &&
        SameCounted(r.outProtocolId, fresh.outProtocolId, sizeof r.outProtocolId))
        return;
    char text[96] = {};
    out.AppendSpaces(4);
    AppendCut(out, r.next ? "YES" : "NO", 18);
    SvcFormatAddress(r.inCalling, sizeof r.inCalling, text);
    AppendCut(out, text, 16);
    SvcFormatText(r.outCalling, sizeof r.outCalling, text);
    AppendCut(out, text, 16);
    SvcFormatBytes(r.inProtocolId, sizeof r.inProtocolId, 0, text);
    AppendCut(out, text, 13);
    SvcFormatBytes(r.outProtocolId, sizeof r.outProtocolId, 0, text);
    out.AppendText(text).AppendNewline();
}

void SvcShowRowLine3(cTextStream& out, const cX25SvcRule& r, const cX25SvcRule& fresh) {
    // The line is left out unless either port is XTP or FFO differs from "*". The 22 spaces put
    // the first field under the IPSRC column.
    const bool xtpIn = IsXtpPort(r.inPort);
    const bool xtpOut = IsXtpPort(r.outPort);
    if (!xtpIn && !xtpOut && SameCounted(r.outFacility, fresh.outFacility, sizeof r.outFacility)) return;
    char text[96] = {};
    out.AppendSpaces(22);
    // A non-XTP side prints blanks of the same width so IPDEST and FFO keep their columns.
    if (xtpIn) {
        SvcFormatIpSrc(r, text);
        AppendCut(out, text, 16);
    } else {
        out.AppendSpaces(16);
    }
    if (xtpOut) {
        SvcFormatIpDest(r, text);
        AppendCut(out, text, 16);
    } else {
        out.AppendSpaces(16);
    }
    SvcFormatBytes(r.outFacility, sizeof r.outFacility, kFfoShortBytes, text);
    out.AppendText(text).AppendNewline();
}

// Labelled layout with every field on every rule, with no comparison against defaults. FFO is
// shown in full (limit 0), and the IP line appears only when a port is XTP.
void SvcShowRowExt(cTextStream& out, uint32_t row, const cX25SvcRule& r) {
    char text[96] = {};
    out.AppendText("PR:").AppendUIntWidth(row, -4);
    out.AppendText("IN:");
    AppendCut(out, CliFormatResourceRef(static_cast<int16_t>(r.inPort), text), 17);
    out.AppendText("OUT:");
    AppendCut(out, CliFormatResourceRef(static_cast<int16_t>(r.outPort), text), 16);
    out.AppendNewline();
    out.AppendText("NEXT:");
    AppendCut(out, r.next ? "Y" : "N", 2);
    out.AppendText("CGI:");
    SvcFormatAddress(r.inCalling, sizeof r.inCalling, text);
    AppendCut(out, text, 16);
    out.AppendText("CDI:");
    SvcFormatAddress(r.inCalled, sizeof r.inCalled, text);
    AppendCut(out, text, 16);
    out.AppendText("UDI:");
    SvcFormatAddress(r.inUserData, sizeof r.inUserData, text);
    AppendCut(out, text, 12);
    out.AppendText("PIDI:");
    SvcFormatBytes(r.inProtocolId, sizeof r.inProtocolId, 0, text);
    out.AppendText(text).AppendNewline();
    out.AppendSpaces(7).AppendText("CGO:");
    SvcFormatText(r.outCalling, sizeof r.outCalling, text);
    AppendCut(out, text, 16);
    out.AppendText("CDO:");
    SvcFormatText(r.outCalled, sizeof r.outCalled, text);
    AppendCut(out, text, 16);
    out.AppendText("UDO:");
    SvcFormatText(r.outUserData, sizeof r.outUserData, text);
    AppendCut(out, text, 12);
    out.AppendText("PIDO:");
    SvcFormatBytes(r.outProtocolId, sizeof r.outProtocolId, 0, text);
    out.AppendText(text).AppendNewline();
    out.AppendSpaces(7).AppendText("FFO:");
    SvcFormatBytes(r.outFacility, sizeof r.outFacility, 0, text);
    out.AppendText(text).AppendNewline();
    const bool xtpIn = IsXtpPort(r.inPort);
    const bool xtpOut = IsXtpPort(r.outPort);
    if (xtpIn || xtpOut) {
        out.AppendSpaces(7);
        if (xtpIn) {
            out.AppendText("IPSRC:");
            SvcFormatIpSrc(r, text);
            AppendCut(out, text, 34);
        } else {
            out.AppendSpaces(47);
        }
        if (xtpOut) {
            out.AppendText("IPDEST:");
            SvcFormatIpDest(r, text);
            out.AppendText(text);
        }
        out.AppendNewline();
    }
}

}  // namespace

// Selects the rows of D R and D RE: 0 when rows follow, else the result.
CliResult CCliSession::SvcSelectRoutes(bool* done)
{
    *done = true;
    // *done stays true on every early return, including help, parse errors, the empty-table notice
    // and missing rows. Callers then pass r on unchanged.
    if (cursor < tokenCount && IsHelpToken()) return ShowHelp(kHelpShowRoutes, cursor);
    const uint32_t count = TabRowCount(kTabX25Svc);
    bool single = false;
    // With an argument only that priority is listed and state.first is set to it. Without one the
    // range covers rows 0 to count-1.
    if (cursor < tokenCount) {
        if (const CliResult r = ParseIdArg("PR:", CliSvcRoutingParamTable, kTitle, false, nullptr)) return r;
        state.first = state.index;
        single = true;
    } else {
        state.first = 0;
        state.last = count == 0 ? 0 : count - 1;
    }
    // A range reaching past 255 is refused as not present.
    if (state.last > kLastPriority) return ReportMessage(kMsgRoutingNotPresent);
    if (count == 0) {
        CliAppendTableStatusLine(kTabX25Svc, out, 2);
        out.AppendText("ROUTING TABLE IS EMPTY").AppendNewline();
        return FinishOutput(out);
    }
    if (single && !TabRowExists(kTabX25Svc, state.first)) return ReportMessage(kMsgRoutingNotPresent);
    CliAppendTableStatusLine(kTabX25Svc, out, 2);
    state.index = state.first;
    *done = false;
    return 0;
}

CliResult CCliSession::SvcCmdShowRoutes(const CliNode*)
{
    bool done = true;
    const CliResult r = SvcSelectRoutes(&done);
    if (done) return r;
    // The header is printed once, before the first page, and not on continuation pages.
    SvcShowHeader(out);
    return SvcShowNextRoute(nullptr);
}

CliResult CCliSession::SvcShowNextRoute(const CliNode*)
{
    // Default values for comparison: counted "*" in CGI, CGO, FFO, PIDI and PIDO, with every other
    // field zero. It is built once as a constant and used to decide which optional lines to print.
    static constexpr cX25SvcRule kFresh = [] {
        cX25SvcRule r{};
        r.inCalling[0] = 1;
        r.inCalling[1] = '*';
        r.outCalling[0] = 1;
        r.outCalling[1] = '*';
        r.outFacility[0] = 1;
        r.outFacility[1] = '*';
        r.inProtocolId[0] = 1;
        r.inProtocolId[1] = '*';
        r.outProtocolId[0] = 1;
        r.outProtocolId[1] = '*';
        return r;
    }();
    // Prints one used rule per call and records the row after it in state.index. MoreOutput
    // resumes here on the next page. Rows that fail to read or whose used flag is not 1 are
    // skipped.
    for (uint32_t row = state.index; row <= state.last && row <= kLastPriority; ++row) {
        cX25SvcRule rule{};
        if (TabGetRecord(kTabX25Svc, row, &rule, sizeof rule) != CFG_SUCCESS || rule.used != 1) continue;
        SvcShowRowLine(out, row, rule);
        SvcShowRowLine2(out, rule, kFresh);
        SvcShowRowLine3(out, rule, kFresh);
        state.index = row + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::SvcShowNextRoute);
    }
    // The closing rule is printed only by the call that finds no rule left.
    out.AppendRepeat('-', kRuleWidth).AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::SvcCmdShowRoutesExt(const CliNode*)
{
    bool done = true;
    const CliResult r = SvcSelectRoutes(&done);
    if (done) return r;
    return SvcShowNextRouteExt(nullptr);
}

CliResult CCliSession::SvcShowNextRouteExt(const CliNode*)
{
    for (uint32_t row = state.index; row <= state.last && row <= kLastPriority; ++row) {
        cX25SvcRule rule{};
        if (TabGetRecord(kTabX25Svc, row, &rule, sizeof rule) != CFG_SUCCESS || rule.used != 1) continue;
        // A blank line separates rules, except before the rule at state.first.
        if (row != state.first) out.AppendNewline();
        SvcShowRowExt(out, row, rule);
        state.index = row + 1;
        SetOutputLength();
        return MoreOutput(&CCliSession::SvcShowNextRouteExt);
    }
    return FinishOutput(out);
}
