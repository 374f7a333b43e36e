// S P and D P of the Trfa resource.
#include <cstdio>
#include <cstddef>
#include <cstring>

#include "cli/param_desc.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "diag/trfa_service.h"

namespace {

// Reads and writes the TRFA resource's port block for the command line. TrfaResSetParams takes
// each remaining command token and matches it first against CliTrfaParamTable, then against the
// hidden per-set rows. It sends the value to a setter chosen by parameter id; each setter checks
// the text and writes the field through Store. The first refused token is reported and ends the
// command. TrfaResShowParams reads the whole port record and prints it in aligned columns. The
// enum ids below are the field ids of that record; ids 13..32 alternate between a numbers set and
// its name.
constexpr uint32_t kIndent = 7;
// The WDIR field holds up to 128 characters plus a terminating zero, so it is 129 bytes.
constexpr uint32_t kDirMax = 128;
constexpr uint32_t kSetNameMax = 16;
// Stored in a MAX-HISTORY byte for "NOMAX". A typed value of 255 is stored the same way and reads
// back as NOMAX.
constexpr uint8_t kNoMax = 255;

// kDescr and kLog share the value 6. The DESCR row is owned by kTrfaResType and is handled before
// the id switch, so case kLog only ever sees the LOG row.
enum : uint16_t {
    kDescr = 6,
    kLog = 6,
    kAct = 7,
    kMaxAddresses = 8,
    kWdir = 9,
    kMaxPng = 10,
    kMaxHistoryIp = 11,
    kRtMaxClients = 12,
    kFirstSet = 13,
    kLastSetName = 32,
    kActIp = 33,
    kActCti = 34,
    kAutoEraseIp = 35,
    kMaxHistoryCti = 36,
    kAutoEraseCti = 37,
};

constexpr char kSetHelp[] =
    "Numbers set.\r\n"
    "           Calls whose called number (CD) matches Nxx are counted in the\r\n"
    "           statistics of the set named Nxx-NAME; the sets are tried from N1\r\n"
    "           to N10. Max 20 characters '0'..'9' and '*', optionally preceded by\r\n"
    "           TON [u, i, n, o, s, h, k] and NP [x, e, d, t, l, p] attributes,\r\n"
    "           or \"*\", \"#\" or 'name' of an IN, RU or MR list.\r\n"
    "           '*' is allowed only alone or as the last character.";
constexpr char kSetNameHelp[] =
    "Numbers set name.\r\n"
    "           Max 16 characters. Space not allowed.\r\n"
    "           Clearing the name clears the statistics of the set.";

// PortSetParam takes the length by pointer, so the size is copied into a local and whatever it
// writes back is dropped.
CfgError Store(uint16_t port, uint16_t id, const void* data, uint32_t size) {
    uint32_t length = size;
    return PortSetParam(port, id, data, &length);
}

// If TxtUnquote fails, the raw value is copied into the caller's buffer instead, truncated to its
// size. The path is stored in a zero-filled 129-byte field, so a shorter path overwrites the tail
// of the old one. For example, an 8-character path is followed by 121 zeros.
CfgError SetWdir(uint16_t port, const char* value, char* unquoted, size_t size) {
    if (!TxtUnquote(value, unquoted, static_cast<uint32_t>(size))) std::snprintf(unquoted, size, "%s", value);
    const size_t n = std::strlen(unquoted);
    if (n > kDirMax) return CFG_INVALID_LENGTH;
    char field[kDirMax + 1] = {};
    std::memcpy(field, unquoted, n);
    return Store(port, kWdir, field, sizeof field);
}

// "NOMAX" (case ignored) stores 255. Any other value must be 1 to 3 decimal digits. For example,
// "12" stores 12, "1a" is an invalid value, and "300" is out of range because 300 > 255.
CfgError SetMaxHistory(uint16_t port, uint16_t id, const char* value) {
    uint8_t years = kNoMax;
    if (!TxtEqualNoCase(value, "NOMAX")) {
        const size_t n = std::strlen(value);
        if (n == 0 || n > 3) return CFG_INVALID_VALUE;
        unsigned v = 0;
        for (size_t i = 0; i < n; ++i) {
            if (value[i] < '0' || value[i] > '9') return CFG_INVALID_VALUE;
            v = v * 10 + unsigned(value[i] - '0');
        }
        if (v > 255) return CFG_OUT_OF_RANGE;
        years = static_cast<uint8_t>(v);
    }
    return Store(port, id, &years, sizeof years);
}

// An empty value is refused before parsing. The set is hash-initialised before Parse, a nonzero
// parser result is passed back as the store code, and the whole cNumberOrList object is stored as
// raw bytes.
CfgError SetNumbersSet(uint16_t port, uint16_t id, const char* value) {
    if (*value == '\0') return CFG_OUT_OF_RANGE;
    cNumberOrList set{};
    set.InitHash();
    if (const int r = set.Parse(value); r != 0) return static_cast<CfgError>(r);
    return Store(port, id, &set, sizeof set);
}

// At most 16 characters, zero-padded into a 17-byte field. An empty value therefore stores an
// all-zero name.
CfgError SetSetName(uint16_t port, uint16_t id, const char* value) {
    const size_t n = std::strlen(value);
    if (n > kSetNameMax) return CFG_INVALID_LENGTH;
    char field[kSetNameMax + 1] = {};
    std::memcpy(field, value, n);
    return Store(port, id, field, sizeof field);
}

// Any nonzero byte counts as YES.
const char* NoYes(uint8_t v) { return v ? "YES" : "NO"; }

void AppendHistory(cTextStream& out, uint8_t years, int width) {
    if (years == kNoMax)
        out.AppendTextWidth("NOMAX", width);
    else
        out.AppendUIntWidth(years, width);
}

}  // namespace

// Rows with parameter id 0 are never matched by FindRow. These are the two separator rows and the
// "N1..N10:" and "N1-NAME..N10-NAME:" rows, which exist only for help. The null-keyword row ends
// the scan.
constexpr CliParamDesc CliTrfaParamTable[] = {
    {"DESCR:", kResDescrHelp, kTrfaResType, kDescr, 0},
    {"LOG:", kResLogHelp, kTrfaBlock, kLog, 0},
    {"ACT:", "Operation activation [NO, YES]", kTrfaBlock, kAct, 0},
    {"rt-max-clients:", "Number of monitors that can require information from TRFA\r\n           [1..50]",
     kTrfaBlock, kRtMaxClients, 0},
    {"WDIR:",
     "Directory where traffic data files are stored.\r\n"
     "           Full path with drive, ended by '\\'. Max 128 characters.",
     kTrfaBlock, kWdir, 0},
    {kCliParamSeparator, "IP section ---------------------------------------------------------", 0, 0, 0},
    {"ACT-IP:", "IP traffic analysis activation [NO, YES]", kTrfaBlock, kActIp, 0},
    {"MAX-HISTORY-IP:", "Maximum number of years of HISTORY [1..10, NOMAX]", kTrfaBlock, kMaxHistoryIp, 0},
    {"AUTO-ERASE-IP:", "Erase files of no longer existent resources [NO, YES]", kTrfaBlock, kAutoEraseIp, 0},
    {"max-addresses:", "Maximum number of pair IPP + IP address in the address table\r\n           [2..8000]",
     kTrfaBlock, kMaxAddresses, 0},
    {"max-png:", "Maximum number of PNG shell objects that will be used for\r\n           creating PNG files [1..20]",
     kTrfaBlock, kMaxPng, 0},
    {kCliParamSeparator, "CTI section: CTI router --------------------------------------------", 0, 0, 0},
    {"ACT-CTI:", "CTI traffic analysis activation [NO, YES]", kTrfaBlock, kActCti, 0},
    {"MAX-HISTORY-CTI:", "Maximum number of years of HISTORY [1..10, NOMAX]", kTrfaBlock, kMaxHistoryCti, 0},
    {"AUTO-ERASE-CTI:", "Erase files of no longer existent users, services and\r\n           sub-services [NO, YES]",
     kTrfaBlock, kAutoEraseCti, 0},
    {"N1..N10:", kSetHelp, kTrfaBlock, 0, 1},
    {"N1-NAME..N10-NAME:", kSetNameHelp, kTrfaBlock, 0, 2},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// The rows the setter uses for the numbers sets.
constexpr CliParamDesc kSetRows[] = {
    {"N1:", nullptr, kTrfaBlock, 13, 1},  {"N1-NAME:", nullptr, kTrfaBlock, 14, 2},
    {"N2:", nullptr, kTrfaBlock, 15, 1},  {"N2-NAME:", nullptr, kTrfaBlock, 16, 2},
    {"N3:", nullptr, kTrfaBlock, 17, 1},  {"N3-NAME:", nullptr, kTrfaBlock, 18, 2},
    {"N4:", nullptr, kTrfaBlock, 19, 1},  {"N4-NAME:", nullptr, kTrfaBlock, 20, 2},
    {"N5:", nullptr, kTrfaBlock, 21, 1},  {"N5-NAME:", nullptr, kTrfaBlock, 22, 2},
    {"N6:", nullptr, kTrfaBlock, 23, 1},  {"N6-NAME:", nullptr, kTrfaBlock, 24, 2},
    {"N7:", nullptr, kTrfaBlock, 25, 1},  {"N7-NAME:", nullptr, kTrfaBlock, 26, 2},
    {"N8:", nullptr, kTrfaBlock, 27, 1},  {"N8-NAME:", nullptr, kTrfaBlock, 28, 2},
    {"N9:", nullptr, kTrfaBlock, 29, 1},  {"N9-NAME:", nullptr, kTrfaBlock, 30, 2},
    {"N10:", nullptr, kTrfaBlock, 31, 1}, {"N10-NAME:", nullptr, kTrfaBlock, 32, 2},
    {nullptr, nullptr, 0, 0, 0},
};

// The first row of a table whose keyword begins the token; rows without a
// parameter never match.
const CliParamDesc* FindRow(const CliParamDesc* rows, const char* token) {
    // Rows are tried in table order and the first match wins. Because each keyword ends in ':',
    // "N1:" does not begin the token "N10:123", so N1 never captures N10.
    for (const CliParamDesc* row = rows; row->keyword; ++row)
        if (row->paramId != 0 && CliTokenHasKeyword(token, row->keyword)) return row;
    return nullptr;
}

}  // namespace

// Starts at the session cursor and returns 0 if every token is accepted, or 1 after the first
// refusal has been printed. If type or number does not fit in 16 bits, or the resource has no
// port, port stays kPortNone and is still passed to the setters and to the report.
int CCliSession::TrfaResSetParams(uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS)
        port = kPortNone;
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        const CliParamDesc* row = FindRow(CliTrfaParamTable, token);
        // The per-set rows are searched only when the public table has no match. A token that
        // matches neither table keeps CFG_INVALID_PARAM_ID.
        if (!row) row = FindRow(kSetRows, token);
        CfgError r = CFG_INVALID_PARAM_ID;
        const char* reported = token;
        // Gets the unquoted WDIR text, so a length error can report that text instead of the
        // token.
        char unquoted[CLI_TOKEN_SIZE] = {};
        if (row) {
            const char* value = token + std::strlen(row->keyword);
            const uint16_t id = row->paramId;
            // SetDescrParam receives the loop index by pointer, so the token is read again at
            // whatever index it leaves.
            if (row->owner == kTrfaResType) {
                r = SetDescrParam(type, number, &i);
                token = reported = Token(i);
            } else if (id >= kFirstSet && id <= kLastSetName) {
                // An even offset from kFirstSet is a set and an odd offset is its name. For
                // example, id 18 has offset 5, so it is the name of set (5/2)+1 = 3, matching the
                // "N3-NAME:" row.
                if ((id - kFirstSet) % 2 == 0) {
                    r = SetNumbersSet(port, id, value);
                } else {
                    r = SetSetName(port, id, value);
                    CPortRecordTRFA rec{};
                    // A clashing name gets its own message instead of the generic report.
                    // TrfaResNameClash is given this set's number so that it skips this set, and
                    // the message names the other set. For example, typing N2-NAME:Sales when N5
                    // already has that name prints ALREADY SET IN 'N5-NAME'. If the record cannot
                    // be read, the generic report below is used.
                    if (r == CFG_CONFLICTING_VALUE && PortGetRecord(port, &rec, sizeof rec) == CFG_SUCCESS) {
                        const uint32_t other = TrfaResNameClash(rec, value, (id - kFirstSet) / 2 + 1u);
                        out.AppendText("\r\nRES:").AppendText(ResTypeName(kTrfaResType))
                            .AppendText(" CONFLICTING VALUE '").AppendText(token)
                            .AppendText("', ALREADY SET IN 'N").AppendUInt(other).AppendText("-NAME'.")
                            .AppendNewline();
                        // The output length is published before the early return, because this
                        // path skips ReportResResult.
                        if (outLength) *outLength = out.GetLength();
                        return 1;
                    }
                }
            } else {
                switch (id) {
                case kLog: r = CliSetResParamLog(port, kLog, value); break;
                case kAct:
                case kActIp:
                case kActCti:
                case kAutoEraseIp:
                case kAutoEraseCti: r = CliSetResParamNoYes(port, id, value); break;
                case kMaxAddresses:
                case kRtMaxClients: r = CliSetResParamU16(port, id, value); break;
                case kMaxPng: r = CliSetResParamU8(port, id, value); break;
                case kWdir:
                    r = SetWdir(port, value, unquoted, sizeof unquoted);
                    if (r == CFG_INVALID_LENGTH) reported = unquoted;
                    break;
                case kMaxHistoryIp:
                case kMaxHistoryCti: r = SetMaxHistory(port, id, value); break;
                // An id with no setter here is accepted without storing anything.
                default: r = CFG_SUCCESS; break;
                }
            }
        }
        // CFG_SET_WITH_CHANGES counts as accepted, so the loop goes on to the next token.
        if (r != CFG_SUCCESS && r != CFG_SET_WITH_CHANGES) {
            ReportResResult(static_cast<uint32_t>(r), port, reported);
            return 1;
        }
    }
    return 0;
}

// Returns false on every path, both when the record cannot be found and after printing it. The
// first two arguments are not used.
bool CCliSession::TrfaResShowParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordTRFA r{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -17)
        .AppendText("ACT:").AppendTextWidth(NoYes(r.p7), -17)
        .AppendText("rt-max-clients:").AppendUInt(r.p12)
        .AppendNewline();
    char dir[kDirMax + 1] = {};
    // Copies at most 128 bytes of the WDIR field, so the zero-filled local string is terminated
    // even if the stored field is not.
    std::memcpy(dir, r.p9, strnlen(reinterpret_cast<const char*>(r.p9), kDirMax));
    char wrapped[512] = {};
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(CliWrapText(dir, 12, wrapped, sizeof wrapped))
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("- IP section -----------------------------------------------------------")
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("ACT-IP:").AppendTextWidth(NoYes(r.p33), -9).AppendText("MAX-HISTORY-IP:");
    AppendHistory(out, r.p11, -11);
    out.AppendText("AUTO-ERASE-IP:").AppendText(NoYes(r.p35)).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("max-addresses:").AppendUIntWidth(r.p8, -12)
        .AppendText("max-png:").AppendUIntWidth(r.p10, -7)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("- CTI section ----------------------------------------------------------")
        .AppendNewline();
    out.AppendSpaces(kIndent).AppendText("ACT-CTI:").AppendTextWidth(NoYes(r.p34), -8).AppendText("MAX-HISTORY-CTI:");
    AppendHistory(out, r.p36, -10);
    out.AppendText("AUTO-ERASE-CTI:").AppendText(NoYes(r.p37)).AppendNewline();
    out.AppendSpaces(9)
        .AppendText("- Cti Router ---------------------------------------------------------")
        .AppendNewline();
    // Each of the ten sets is found at p13 plus k*41. This assumes each set's cNumberOrList is
    // followed directly by its name field, and that the two together take 41 bytes.
    for (uint32_t k = 0; k < 10; ++k) {
        const uint8_t* field = reinterpret_cast<const uint8_t*>(&r) + offsetof(CPortRecordTRFA, p13) + k * 41;
        cNumberOrList set{};
        // The set is copied into a local object, and its last digit byte is zeroed so that Format
        // stops inside the buffer.
        std::memcpy(&set, field, sizeof set);
        set.number.digits[sizeof set.number.digits - 1] = 0;
        char text[64] = {};
        char keyword[16] = {};
        std::snprintf(keyword, sizeof keyword, "N%u:", k + 1);
        char name[kSetNameMax + 1] = {};
        const char* stored = reinterpret_cast<const char*>(field + sizeof(cNumberOrList));
        std::memcpy(name, stored, strnlen(stored, kSetNameMax));
        // "N10:" is one character longer than "N1:", so its column is one narrower. Both give 34
        // characters (3+31 or 4+30), which keeps the name column aligned.
        out.AppendSpaces(9).AppendText(keyword).AppendTextWidth(set.Format(text, sizeof text), k == 9 ? -30 : -31);
        std::snprintf(keyword, sizeof keyword, "N%u-NAME:", k + 1);
        out.AppendText(keyword).AppendText(name).AppendNewline();
    }
    return false;
}
