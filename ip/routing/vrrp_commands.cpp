// The VRRP router commands: A, C and S VRRP ID: and D VRRP.
#include <cstring>
#include <utility>

#include "cli/numbered_rows.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cmd/system/resource_args.h"
#include "common/text/formatting.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "ip/routing/vrrp_routers.h"
#include "lists/list_names.h"

namespace {

// All VRRP router rows live in this one table, with ids running from 0 to kVrrpRouterCount - 1.
constexpr uint16_t kTable = kVrrpRouterTable;
// Resource type of IP resources. IPRES, DEP-RES and CTRL-RES accept only this type.
constexpr uint16_t kIpType = 721;
// Stored in IPRES for "#", and AppendRouter prints it back as "#".
constexpr uint16_t kNoIpRes = 0xFFFE;
constexpr uint32_t kNameMax = 32;
// An AUTH-DATA key holds at most eight characters, stored after one length byte.
constexpr uint32_t kAuthDataMax = 8;
// Keyword column of the parameter listing of the help.
constexpr uint32_t kHelpListingWidth = 10;
// Most items allowed in a DEP-RES or CTRL-RES list; SplitItems rejects a fifth.
constexpr uint32_t kMaxItems = 4;
// Number of names listed per fault category of a CTRL-RES range before " (and more...)" is
// appended.
constexpr uint32_t kMaxNamesShown = 5;

// Message codes for ReportMessage and for the numbered-row descriptor: table full, table empty,
// row exists, and row not present.
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgFull = 507;
constexpr CliMessageCode kMsgEmpty = 508;
constexpr CliMessageCode kMsgExists = 509;
constexpr CliMessageCode kMsgNotPresent = 510;

// Field ids of a router row. IP1 to IP4 are 11, 13, 15 and 17, and HIDE1 to HIDE4 are 12, 14, 16
// and 18; those appear as bare numbers below.
enum : uint16_t {
    kFieldUsed = 1,
    kFieldName = 2,
    kFieldIpRes = 3,
    kFieldVrid = 4,
    kFieldPrio = 6,
    kFieldPreempt = 7,
    kFieldAdv = 8,
    kFieldAuth = 9,
    kFieldAuthData = 10,
    kFieldDepRes = 19,
    kFieldCtrlRes = 20,
};


constexpr char kRule[] =
    "-------------------------------------------------------------------------------";

// "#" must match exactly, while "NONE" is matched without regard to case. Either one clears the
// field.
bool IsNone(const char* value) { return TxtEqualNoCase(value, "NONE") || std::strcmp(value, "#") == 0; }

// Only these four subtype values may be placed under CTRL-RES. Both the single-item check and the
// range check use this test.
bool SubtypeControllable(uint8_t subtype) { return subtype == 3 || subtype == 12 || subtype == 10 || subtype == 13; }

// Creating or removing a router only writes the used flag (field 1) of its row.
int SetUsed(uint32_t id, uint8_t used) {
    uint32_t length = sizeof used;
    return TabSetParam(kTable, id, kFieldUsed, &used, &length);
}

// The names of a gathered list: at most five, then " (and more...)".
void AppendNames(cTextStream& out, const uint16_t* numbers, uint32_t count) {
    // Example: with count 7, numbers[0] to numbers[4] are printed, followed by " (and more...)".
    for (uint32_t i = 0; i < count && i < kMaxNamesShown; ++i) {
        out.AppendChar(' ');
        ResFormatName(out, kIpType, numbers[i]);
    }
    if (count > kMaxNamesShown)
        out.AppendText("  (and more...)");
}

// One item of CTRL-RES at fault, with what was gathered for a range.
struct cCtrlItem {
    // The item text exactly as SplitItems produced it.
    char text[CLI_TOKEN_SIZE];
    // Either CFG_SUCCESS or the fault of the item. Codes 378, 381 and 382 are single-item faults,
    // and 379 and 380 are range faults; VrrpReportControlFaults reads them back.
    int code;
    // The router already holding a single item, for codes 381 and 382.
    uint32_t router;
    // Numbers in the range that do not exist; absentCount counts them.
    uint16_t absent[1000];
    uint32_t absentCount;
    // Numbers in the range whose subtype is not controllable; unsupportedCount counts them.
    uint16_t unsupported[1000];
    uint32_t unsupportedCount;
    // Set when any number in the range is held in a DEP-RES. depRouter keeps the first router
    // found.
    bool depOverlap;
    uint32_t depRouter;
    // Set when IpVrrpFindController finds a number of the range. ctrlRouter keeps the first router
    // found.
    bool ctrlOverlap;
    uint32_t ctrlRouter;
    // Subtype read for a single item, which the 378 message names.
    uint8_t subtype;
};

}  // namespace

// Each row is a keyword accepted by SetVrrpRouterFields, and its paramId selects the switch case
// there. Rows with no case of their own (PREEMPT and HIDE1 to HIDE4) go to the NO/YES setter.
constexpr CliParamDesc CliVrrpRouterParamTable[] = {
    {"NAME:",
     "Name of the VRRP Router.\r\n"
     "           Max 32 ASCII characters. Space not allowed.\r\n"
     "           Note: it is displayed only when not empty.",
     kTable, kFieldName, 0},
    {"IPRES:",
     "IP resource [#, Ip-1..Ip-999]\r\n"
     "           The couple 'IPRES' and 'VRID' must be unique among the table.",
     kTable, kFieldIpRes, 0},
    {"VRID:",
     "Virtual Router Identifier [#, 1..255]\r\n"
     "           The couple 'IPRES' and 'VRID' must be unique among the table.",
     kTable, kFieldVrid, 0},
    {"PRIO:", "Virtual Router Priority [1..254]", kTable, kFieldPrio, 0},
    {"PREEMPT:",
     "Enable/disable Preempt Mode [NO, YES]\r\n"
     "           When PREEMPT:NO a BACKUP router will not preempt a MASTER router\r\n"
     "           even if it has a HIGHER PRIO.",
     kTable, kFieldPreempt, 0},
    {"ADV:", "Advertisement Interval [1..100 sec]", kTable, kFieldAdv, 0},
    {"AUTH:", "Authentication method [NO, PASSWORD, AH]", kTable, kFieldAuth, 0},
    {"AUTH-DATA:", "Authentication key. Max 8 ASCII printable characters.", kTable, kFieldAuthData, 0},
    {"IP1:", "1st router IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 11, 0},
    {"IP2:", "2nd router IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 13, 0},
    {"IP3:", "3rd router IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 15, 0},
    {"IP4:", "4th router IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", kTable, 17, 0},
    {"HIDE1:", "Hide IP1 in RIP and OSPF updates [NO, YES]", kTable, 12, 0},
    {"HIDE2:", "Hide IP2 in RIP and OSPF updates [NO, YES]", kTable, 14, 0},
    {"HIDE3:", "Hide IP3 in RIP and OSPF updates [NO, YES]", kTable, 16, 0},
    {"HIDE4:", "Hide IP4 in RIP and OSPF updates [NO, YES]", kTable, 18, 0},
    {"DEP-RES:",
     "VRRP Router dependency IP resources.\r\n"
     "           # or up to 4 IpRes [Ip-nnn] joined using ',' (comma).",
     kTable, kFieldDepRes, 0},
    {"CTRL-RES:",
     "VRRP Router controlled IP resources.\r\n"
     "           # or up to 4 IpRes or IpRes ranges [Ip-nnn or Ip-nnn:nnn] joined\r\n"
     "           using ',' (comma).\r\n"
     "           The controlled IpRes must be unique among VRRP routers.\r\n"
     "           Currently supported only subtypes LAN, LAN-PT, PPP and MIPT2.",
     kTable, kFieldCtrlRes, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// This table only feeds the help listing. ShowVrrpRouters matches ID: and NAME: itself, so the
// zero field ids here are never written.
constexpr CliParamDesc CliVrrpFilterTable[] = {
    {"ID:", "VRRP Router identifier [0..63]                              <Optional>", kTable, 0, 0},
    {"NAME:",
     "Name of the VRRP Router. From 0 up to 32 ASCII printable\r\n"
     "           characters.                                                <Optional>",
     kTable, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ------------------------------------------------------------ A, C and S

namespace {

// The descriptor below calls these to mark a row used or free.
int CreateRouter(uint32_t id) { return SetUsed(id, 1); }
int RemoveRouter(uint32_t id) { return SetUsed(id, 0); }

// Add, Clear and Set all share this descriptor. Ids are bounded to 0..kVrrpRouterCount - 1, and
// field tokens go to SetVrrpRouterFields.
const CliNumberedRows kRouters = {
    kTable, "ID:", CliVrrpRouterParamTable, "VRRP Router entry", 0, kVrrpRouterCount - 1, nullptr, 0,
    kMsgFull, kMsgEmpty, kMsgExists, kMsgNotPresent, CreateRouter, RemoveRouter,
    &CCliSession::SetVrrpRouterFields,
};

}  // namespace

CliResult CCliSession::AddVrrpRouter(const CliNode*) { return NumberedRowAdd(kRouters); }
CliResult CCliSession::ClearVrrpRouter(const CliNode*) { return NumberedRowClear(kRouters); }
CliResult CCliSession::SetVrrpRouter(const CliNode*) { return NumberedRowSet(kRouters); }

// Consumes tokens from cursor on, each a keyword with its value attached. On the first error it
// prints a message and returns that result; otherwise it returns 0 once all tokens are used.
// Fields written before a failing token stay written.
CliResult CCliSession::SetVrrpRouterFields(uint32_t id)
{
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        const CliParamDesc* row = CliFindParamRow(CliVrrpRouterParamTable, word);
        if (!row)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, word);
        // The value is the text after the matched keyword; for example, "PRIO:100" gives "100".
        const char* value = word + std::strlen(row->keyword);
        // This is the text quoted in any error message; AUTH-DATA replaces it with the keyword
        // alone.
        const char* quoted = word;
        int code = CFG_SUCCESS;
        switch (row->paramId) {
        case kFieldName: {
            // A name may have up to 32 characters. The zero-filled 33-byte buffer is stored whole,
            // so a shorter name is padded with zeros.
            if (std::strlen(value) > kNameMax) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            char name[kNameMax + 1] = {};
            std::memcpy(name, value, std::strlen(value));
            uint32_t length = sizeof name;
            code = TabSetParam(kTable, id, kFieldName, name, &length);
            break;
        }
        case kFieldIpRes: {
            // "#" or "NONE" keeps kNoIpRes. Any other value must parse as an IP resource whose
            // number is positive and accepted by ResIsValidNumber.
            uint16_t number = kNoIpRes;
            if (!IsNone(value)) {
                uint16_t type = 0;
                int32_t n = 0;
                code = ResParseName(value, &type, &n, false);
                if (code != CFG_SUCCESS)
                    break;
                if (type != kIpType || n <= 0 || !ResIsValidNumber(type, static_cast<uint16_t>(n))) {
                    code = CFG_OUT_OF_RANGE;
                    break;
                }
                number = static_cast<uint16_t>(n);
            }
            uint32_t length = sizeof number;
            code = TabSetParam(kTable, id, kFieldIpRes, &number, &length);
            // TabSetParam receives number by pointer, and on a conflict the message prints
            // whatever number holds after the call.
            if (code == CFG_CONFLICTING_VALUE)
                return VrrpReportRouterIdConflict(number);
            break;
        }
        case kFieldVrid: {
            uint8_t vrid = 0;
            if (!IsNone(value)) {
                // Text longer than three characters is rejected even when ValParseU8 accepts it,
                // and 0 is out of range. Only "#" or "NONE" stores 0, which AppendRouter shows as
                // "#".
                if (!ValParseU8(value, &vrid) || std::strlen(value) > 3) {
                    code = CFG_INVALID_VALUE;
                    break;
                }
                if (vrid == 0) {
                    code = CFG_OUT_OF_RANGE;
                    break;
                }
            }
            uint32_t length = sizeof vrid;
            code = TabSetParam(kTable, id, kFieldVrid, &vrid, &length);
            // As with IPRES, the conflict message prints vrid as it stands after TabSetParam.
            if (code == CFG_CONFLICTING_VALUE)
                return VrrpReportRouterIdConflict(vrid);
            break;
        }
        case kFieldPrio:
        // PRIO and ADV share the generic byte setter.
        case kFieldAdv: code = CliSetFieldU8(kTable, static_cast<uint16_t>(id), row->paramId, value); break;
        case kFieldAuth:
            // IpVrrpAuthParse turns the keyword into the stored byte.
            code = CliSetFieldByteByParser(kTable, static_cast<uint16_t>(id), kFieldAuth, value, IpVrrpAuthParse);
            break;
        case kFieldAuthData: {
            // The key is quoted by its keyword only.
            quoted = row->keyword;
            const size_t length = std::strlen(value);
            if (length > kAuthDataMax) {
                code = CFG_INVALID_LENGTH;
                break;
            }
            // The key is stored as a length byte followed by the bitwise complement of each
            // character. For example, "ab" becomes {2, 0x9E, 0x9D, 0, ...}.
            uint8_t data[kAuthDataMax + 1] = {};
            data[0] = static_cast<uint8_t>(length);
            // The loop stops at the first character outside 31..127, and then nothing is stored.
            for (size_t i = 0; i < length && code == CFG_SUCCESS; ++i) {
                const uint8_t c = static_cast<uint8_t>(value[i]);
                if (c < 31 || c > 127)
                    code = CFG_INVALID_VALUE;
                data[i + 1] = static_cast<uint8_t>(~c);
            }
            if (code != CFG_SUCCESS)
                break;
            uint32_t size = sizeof data;
            code = TabSetParam(kTable, id, kFieldAuthData, data, &size);
            break;
        }
        // The address, DEP-RES and CTRL-RES handlers print their own errors, and continue skips
        // the shared report below.
        case 11:
        case 13:
        case 15:
        case 17: {
            const CliResult r = SetVrrpAddress(id, row->paramId, value);
            if (r != 0)
                return r;
            continue;
        }
        case kFieldDepRes: {
            const CliResult r = SetVrrpDependencyRes(id, kFieldDepRes, value);
            if (r != 0)
                return r;
            continue;
        }
        case kFieldCtrlRes: {
            const CliResult r = SetVrrpControlledRes(id, kFieldCtrlRes, value);
            if (r != 0)
                return r;
            continue;
        }
        // This case covers PREEMPT and HIDE1 to HIDE4.
        default: code = CliSetFieldNoYes(kTable, static_cast<uint16_t>(id), row->paramId, value); break;
        }
        // The failure is reported against the quoted text, and any tokens after it are left
        // unread.
        if (code != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(code), quoted);
    }
    return 0;
}

// Prints the conflict banner naming the given id, then finishes the output.
CliResult CCliSession::VrrpReportRouterIdConflict(uint32_t other)
{
    out.AppendText("\r\n\r\nCONFLICTING VALUE, 'IPRES' and 'VRID' VALUES ALREADY SET IN ID:")
        .AppendUInt(other)
        .AppendNewline();
    return FinishOutput(out);
}

CliResult CCliSession::SetVrrpAddress(uint32_t id, uint16_t field, const char* text)
{
    const char* word = Token(cursor);
    uint32_t address = 0;
    if (text[0] == '\0')
        return ReportStoreResult(CFG_INVALID_VALUE, word);
    if (!IsNone(text)) {
        if (!ValParseIPv4(text, &address))
            return ReportStoreResult(CFG_INVALID_VALUE, word);
        if (address == 0)
            return ReportStoreResult(CFG_OUT_OF_RANGE, word);
    }
    uint32_t length = sizeof address;
    const int code = TabSetParam(kTable, id, field, &address, &length);
    if (code == CFG_SUCCESS)
        return 0;
    // Example: if the table writes back 15, then (15 - 11) / 2 + 1 = 3, and the message names
    // IP3:.
    if (code == CFG_CONFLICTING_VALUE) {
        // The table wrote the id of the address field it conflicts with.
        out.AppendText("\r\n\r\nCONFLICTING VALUE, IP ADDRESS ALREADY SET IN 'IP")
            .AppendUInt((address - 11) / 2 + 1)
            .AppendText(":'")
            .AppendNewline();
        return FinishOutput(out);
    }
    return ReportStoreResult(static_cast<uint32_t>(code), word);
}

namespace {

// Splits a comma list into at most kMaxItems items; false for a fifth.
bool SplitItems(const char* text, char (*items)[CLI_TOKEN_SIZE], uint32_t* count) {
    *count = 0;
    // Walks the text comma by comma. An item longer than CLI_TOKEN_SIZE - 1 is cut short, and
    // empty items are kept, so "Ip-1,,Ip-2" gives three items with an empty one in the middle.
    const char* p = text;
    for (;;) {
        const char* comma = std::strchr(p, ',');
        const size_t length = comma ? static_cast<size_t>(comma - p) : std::strlen(p);
        // The check comes before the copy, so four items pass and only reaching a fifth returns
        // false.
        if (*count == kMaxItems)
            return false;
        const size_t n = length < CLI_TOKEN_SIZE - 1 ? length : CLI_TOKEN_SIZE - 1;
        std::memcpy(items[*count], p, n);
        items[*count][n] = '\0';
        ++*count;
        if (!comma)
            return true;
        p = comma + 1;
    }
}

// Prints the router only when it differs from the one being set.
void AppendRouterOf(cTextStream& out, uint32_t router, uint32_t id) {
    if (router != id)
        out.AppendText(" of ID:").AppendUInt(router);
}

}  // namespace

// Parses DEP-RES into up to four resource refs and stores them with one TabSetParam. If any item
// is faulty, every faulty item is reported and nothing is stored; "#" or "NONE" stores the cleared
// set.
CliResult CCliSession::SetVrrpDependencyRes(uint32_t id, uint16_t field, const char* text)
{
    const char* word = Token(cursor);
    cVrrpTrackRefs set;
    IpVrrpClearTrackRefs(set);
    // An empty value or a quoted list name is refused before any splitting.
    if (text[0] == '\0' || ListIsQuotedName(text))
        return ReportStoreResult(CFG_INVALID_VALUE, word);
    if (!IsNone(text)) {
        char items[kMaxItems][CLI_TOKEN_SIZE] = {};
        uint32_t count = 0;
        if (!SplitItems(text, items, &count))
            return ReportStoreResult(CFG_INVALID_VALUE, word);
        int codes[kMaxItems] = {};
        uint32_t routers[kMaxItems] = {};
        bool faulty = false;
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t type = 0;
            int32_t n = 0;
            // Checks run in order and the first failure wins: parse, number 0, type, number range,
            // existence, and then whether IpVrrpFindController finds the resource.
            if (ResParseName(items[i], &type, &n, false) != CFG_SUCCESS)
                codes[i] = CFG_INVALID_VALUE;
            else if (n == 0)
                codes[i] = CFG_INVALID_INDEX;
            else if (type != kIpType)
                codes[i] = CFG_INVALID_RESOURCE_TYPE;
            else if (n < 0 || !ResIsValidNumber(type, static_cast<uint16_t>(n)))
                codes[i] = CFG_INVALID_RESOURCE_INDEX;
            else if (!ResExists(type, static_cast<uint16_t>(n)))
                codes[i] = CFG_RESOURCE_NOT_PRESENT;
            else if (IpVrrpFindController(type, static_cast<uint16_t>(n), kVrrpRouterCount, &routers[i]))
                codes[i] = CFG_CONFLICTING_VALUE;
            else
                set.refs[i] = {type, static_cast<uint16_t>(n)};
            // Every item is checked before anything is reported, so a single message lists all the
            // bad items.
            faulty = faulty || codes[i] != CFG_SUCCESS;
        }
        // The first faulty item picks the banner: CONFLICTING if its code is
        // CFG_CONFLICTING_VALUE, otherwise INVALID.
        if (faulty) {
            bool first = true;
            for (uint32_t i = 0; i < count; ++i) {
                if (codes[i] == CFG_SUCCESS)
                    continue;
                if (first) {
                    out.AppendText("\r\n\r\n")
                        .AppendText(codes[i] == CFG_CONFLICTING_VALUE ? "CONFLICTING" : "INVALID")
                        .AppendText(" VALUE 'DEP-RES:")
                        .AppendText(text)
                        .AppendText("',")
                        .AppendNewline();
                    first = false;
                }
                out.AppendChar('\'').AppendText(items[i]).AppendText("' : ");
                switch (codes[i]) {
                case CFG_INVALID_INDEX: out.AppendText("IDENTIFIER IN THE RANGE [1..999] IS REQUIRED"); break;
                case CFG_CONFLICTING_VALUE:
                    out.AppendText("RESOURCE ALREADY SET IN 'CTRL-RES'");
                    AppendRouterOf(out, routers[i], id);
                    break;
                case CFG_INVALID_RESOURCE_TYPE: out.AppendText("INVALID RESOURCE TYPE"); break;
                case CFG_INVALID_RESOURCE_INDEX: out.AppendText("INVALID RESOURCE IDENTIFIER"); break;
                case CFG_RESOURCE_NOT_PRESENT: out.AppendText("RESOURCE NOT PRESENT"); break;
                default: out.AppendText("INVALID VALUE"); break;
                }
                out.AppendNewline();
            }
            return FinishOutput(out);
        }
    }
    // Reached for "#" or "NONE" (the cleared set) or when every item passed.
    uint32_t length = sizeof set;
    const int code = TabSetParam(kTable, id, field, &set, &length);
    return code == CFG_SUCCESS ? 0 : ReportStoreResult(static_cast<uint32_t>(code), word);
}

// Parses CTRL-RES items, each either a single IP resource or a range written with ':'. Faults in
// any item are all reported through VrrpReportControlFaults and nothing is stored; otherwise the
// whole set is written at once.
CliResult CCliSession::SetVrrpControlledRes(uint32_t id, uint16_t field, const char* text)
{
    const char* word = Token(cursor);
    cVrrpTrackRanges set;
    IpVrrpClearTrackRanges(set);
    if (text[0] == '\0' || ListIsQuotedName(text))
        return ReportStoreResult(CFG_INVALID_VALUE, word);
    if (!IsNone(text)) {
        char items[kMaxItems][CLI_TOKEN_SIZE] = {};
        uint32_t count = 0;
        if (!SplitItems(text, items, &count))
            return ReportStoreResult(CFG_INVALID_VALUE, word);
        // The records are static and persist between calls, so each entry in use is reset at the
        // top of the loop. Only the counts of absent and unsupported are cleared, not the arrays
        // themselves.
        static cCtrlItem faults[kMaxItems];
        bool faulty = false;
        for (uint32_t i = 0; i < count; ++i) {
            cCtrlItem& f = faults[i];
            f.code = CFG_SUCCESS;
            f.absentCount = f.unsupportedCount = 0;
            f.depOverlap = f.ctrlOverlap = false;
            uint16_t type = 0;
            uint16_t first = 0;
            uint16_t last = 0;
            char range[CLI_TOKEN_SIZE];
            // ResCmdParseTypeRange works on a copy, which leaves items[i] intact for the report.
            std::memcpy(range, items[i], sizeof range);
            // An item containing ':' that fails range parsing falls through to the single-name
            // path, which then reports it.
            if (std::strchr(items[i], ':') && ResCmdParseTypeRange(range, true, false, &type, &first, &last)) {
                // Reversed bounds are accepted; for example, Ip-9:3 becomes 3..9.
                if (last < first)
                    std::swap(first, last);
                if (type != kIpType)
                    f.code = CFG_INVALID_RESOURCE_TYPE;
                else if (!ResIsValidNumber(type, first) || !ResIsValidNumber(type, last))
                    f.code = CFG_INVALID_RESOURCE_INDEX;
                else {
                    bool bad = false;
                    // Each number lands in at most one bucket, and the first match wins: absent,
                    // then unsupported subtype, then held in a DEP-RES, then found by
                    // IpVrrpFindController for this id.
                    for (uint32_t n = first; n <= last; ++n) {
                        const uint16_t number = static_cast<uint16_t>(n);
                        uint8_t subtype = 0;
                        uint32_t router = 0;
                        if (!ResExists(type, number)) {
                            f.absent[f.absentCount++] = number;
                            bad = true;
                        } else if (ResGetSubtype(type, number, &subtype) != CFG_SUCCESS ||
                                   !SubtypeControllable(subtype)) {
                            f.unsupported[f.unsupportedCount++] = number;
                            bad = true;
                        } else if (IpVrrpFindDependent(type, number, kVrrpRouterCount, &router)) {
                            if (!f.depOverlap)
                                f.depRouter = router;
                            f.depOverlap = true;
                        } else if (IpVrrpFindController(type, number, id, &router)) {
                            if (!f.ctrlOverlap)
                                f.ctrlRouter = router;
                            f.ctrlOverlap = true;
                        }
                    }
                    // Missing or unsupported numbers (379) take precedence over overlaps (380).
                    // For example, 3..9 with 5 absent and 7 in a DEP-RES gives 379, and the report
                    // lists both.
                    if (bad)
                        f.code = 379;
                    else if (f.depOverlap || f.ctrlOverlap)
                        f.code = 380;
                }
            } else {
                // A single name goes through the same checks as DEP-RES, then the subtype check
                // (378), a DEP-RES hit (381), and a controller hit for this id (382).
                int32_t n = 0;
                if (ResParseName(items[i], &type, &n, false) != CFG_SUCCESS)
                    f.code = CFG_INVALID_VALUE;
                else if (n == 0)
                    f.code = CFG_INVALID_INDEX;
                else if (type != kIpType)
                    f.code = CFG_INVALID_RESOURCE_TYPE;
                else if (n < 0 || !ResIsValidNumber(type, static_cast<uint16_t>(n)))
                    f.code = CFG_INVALID_RESOURCE_INDEX;
                else if (!ResExists(type, static_cast<uint16_t>(n)))
                    f.code = CFG_RESOURCE_NOT_PRESENT;
                else if (ResGetSubtype(type, static_cast<uint16_t>(n), &f.subtype) != CFG_SUCCESS ||
                         !SubtypeControllable(f.subtype))
                    f.code = 378;
                else if (IpVrrpFindDependent(type, static_cast<uint16_t>(n), kVrrpRouterCount, &f.router))
                    f.code = 381;
                else if (IpVrrpFindController(type, static_cast<uint16_t>(n), id, &f.router))
                    f.code = 382;
                // first and last are both n, so a single item is stored as a one-number range.
                first = last = static_cast<uint16_t>(n);
            }
            // Only a passing item fills its slot; a failing one leaves the slot as
            // IpVrrpClearTrackRanges set it.
            if (f.code == CFG_SUCCESS)
                set.ranges[i] = {type, first, last};
            faulty = faulty || f.code != CFG_SUCCESS;
        }
        if (faulty)
            return VrrpReportControlFaults(id, text, items, count, faults);
    }
    uint32_t length = sizeof set;
    // The set reaches TabSetParam as a byte copy. On a conflict, the router printed is taken from
    // data[0] after the call.
    uint8_t data[sizeof set];
    std::memcpy(data, &set, sizeof set);
    const int code = TabSetParam(kTable, id, field, data, &length);
    if (code == CFG_SUCCESS)
        return 0;
    // CFG_CONFLICTING_VALUE is reported as an overlap with DEP-RES, and 380 as an overlap with
    // CTRL-RES.
    if (code == CFG_CONFLICTING_VALUE || code == 380) {
        out.AppendText("\r\n\r\nCONFLICTING VALUE 'CRTL-RES:")
            .AppendText(text)
            .AppendText(code == CFG_CONFLICTING_VALUE ? "', OVERLAP WITH 'DEP-RES'" : "', OVERLAP WITH 'CTRL-RES'");
        AppendRouterOf(out, data[0], id);
        out.AppendNewline();
        return FinishOutput(out);
    }
    return ReportStoreResult(static_cast<uint32_t>(code), word);
}

// faultData is the cCtrlItem array filled by SetVrrpControlledRes. It prints one line per faulty
// item, plus indented lines for the buckets of a range.
CliResult CCliSession::VrrpReportControlFaults(uint32_t id, const char* text, const char (*items)[CLI_TOKEN_SIZE],
                                               uint32_t count, const void* faultData)
{
    const auto* faults = static_cast<const cCtrlItem*>(faultData);
    bool first = true;
    for (uint32_t i = 0; i < count; ++i) {
        const cCtrlItem& f = faults[i];
        if (f.code == CFG_SUCCESS)
            continue;
        if (first) {
            // The first faulty item decides the banner, which is CONFLICTING for codes 380, 381
            // and 382.
            const bool conflict = f.code == 380 || f.code == 381 || f.code == 382;
            out.AppendText("\r\n\r\n")
                .AppendText(conflict ? "CONFLICTING" : "INVALID")
                .AppendText(" VALUE 'CTRL-RES:")
                .AppendText(text)
                .AppendText("',")
                .AppendNewline();
            first = false;
        }
        out.AppendChar('\'').AppendText(items[i]).AppendText("' : ");
        switch (f.code) {
        case CFG_INVALID_INDEX: out.AppendText("IDENTIFIER IN THE RANGE [1..999] IS REQUIRED"); break;
        case CFG_INVALID_RESOURCE_TYPE: out.AppendText("INVALID RESOURCE TYPE"); break;
        case CFG_INVALID_RESOURCE_INDEX: out.AppendText("INVALID RESOURCE IDENTIFIER"); break;
        case CFG_RESOURCE_NOT_PRESENT: out.AppendText("RESOURCE NOT PRESENT"); break;
        case 378:
            out.AppendText("UNSUPPORTED SUBTYPE '").AppendText(ResSubtypeName(kIpType, f.subtype)).AppendChar('\'');
            break;
        case 381:
            out.AppendText("RESOURCE ALREADY SET IN 'DEP-RES'");
            AppendRouterOf(out, f.router, id);
            break;
        case 382:
            out.AppendText("RESOURCE ALREADY SET IN 'CTRL-RES'");
            AppendRouterOf(out, f.router, id);
            break;
        // For either range code, every non-empty bucket is listed.
        case 379:
        case 380:
            if (f.absentCount) {
                out.AppendNewline().AppendText("  RESOURCE NOT PRESENT FOR");
                AppendNames(out, f.absent, f.absentCount);
            }
            if (f.unsupportedCount) {
                out.AppendNewline().AppendText("  UNSUPPORTED SUBTYPE FOR");
                AppendNames(out, f.unsupported, f.unsupportedCount);
            }
            if (f.depOverlap) {
                out.AppendNewline().AppendText("  OVERLAP WITH 'DEP-RES'");
                AppendRouterOf(out, f.depRouter, id);
            }
            if (f.ctrlOverlap) {
                out.AppendNewline().AppendText("  OVERLAP WITH 'CTRL-RES'");
                AppendRouterOf(out, f.ctrlRouter, id);
            }
            break;
        default: out.AppendText("INVALID VALUE"); break;
        }
        out.AppendNewline();
    }
    return FinishOutput(out);
}

// ------------------------------------------------------------------ D VRRP

namespace {

// This is the column layout AppendRouter fills: ID and name, then the scalar line, then one line
// per address, with DEP-RES on the first and CTRL-RES on the second.
void AppendHeader(cTextStream& out) {
    out.AppendText(kRule).AppendNewline();
    out.AppendText("ID: [NAME:]").AppendNewline();
    out.AppendText("    IPRES:  VRID:            PRIO: PREEMPT: ADV:  AUTH:    AUTH-DATA:").AppendNewline();
    out.AppendText("    IP1:              HIDE1: DEP-RES:").AppendNewline();
    out.AppendText("    IP2:              HIDE2: CTRL-RES:").AppendNewline();
    out.AppendText("    IP3:              HIDE3:").AppendNewline();
    out.AppendText("    IP4:              HIDE4:").AppendNewline();
    out.AppendText(kRule).AppendNewline();
}

// Address 0 prints as "#". The tail text follows HIDE, which is how DEP-RES and CTRL-RES share the
// IP1 and IP2 lines.
void AppendAddressLine(cTextStream& out, uint32_t address, uint8_t hide, const char* tail) {
    out.AppendSpaces(4);
    if (address == 0) {
        out.AppendTextWidth("#", -15);
    } else {
        char text[16] = {};
        FmtIPv4Padded(address, text);
        out.AppendTextWidth(text, -15);
    }
    out.AppendSpaces(3).AppendTextWidth(hide ? "YES" : "NO", -7).AppendText(tail).AppendNewline();
}

void AppendRouter(cTextStream& out, uint32_t id, const cVrrpRouter& r) {
    out.AppendUIntWidth(id, 2).AppendSpaces(2);
    // The name field need not be terminated, so strnlen bounds it and the copy has one extra zero
    // byte. An empty name gets no line of its own.
    const size_t nameLength = strnlen(r.name, sizeof r.name);
    if (nameLength) {
        char name[sizeof r.name + 1] = {};
        std::memcpy(name, r.name, nameLength);
        out.AppendText(name).AppendNewline().AppendSpaces(4);
    }
    if (r.ipRes == kNoIpRes) {
        out.AppendTextWidth("#", -8);
    } else {
        out.AppendText("Ip-").AppendUIntWidth(r.ipRes, -5);
    }
    if (r.vrid == 0)
        out.AppendTextWidth("#", -7);
    else
        out.AppendUIntWidth(r.vrid, -7);
    out.AppendSpaces(10)
        .AppendUIntWidth(r.priority, -6)
        .AppendTextWidth(r.preempt ? "YES" : "NO", -9)
        .AppendUIntWidth(r.advInterval, -6)
        .AppendTextWidth(IpVrrpAuthName(r.auth), -9);
    // Any nonzero length byte prints eight asterisks, which hides both the key and its length.
    if (r.authData[0] != 0)
        out.AppendRepeat('*', 8);
    out.AppendNewline();

    cVrrpTrackRefs refs;
    std::memcpy(&refs, r.depRes, sizeof refs);
    cVrrpTrackRanges ranges;
    std::memcpy(&ranges, r.ctrlRes, sizeof ranges);
    const bool line4 = r.ip4 != 0 || r.hide4 != 0;
    const bool line3 = line4 || r.ip3 != 0 || r.hide3 != 0;
    const bool line2 = line3 || r.ip2 != 0 || r.hide2 != 0 || !IpVrrpTrackRangesNone(ranges);
    const bool line1 = line2 || r.ip1 != 0 || r.hide1 != 0 || !IpVrrpTrackRefsNone(refs);
    char text[128] = {};
    if (line1) {
        IpVrrpTrackRefsText(refs, text, sizeof text);
        AppendAddressLine(out, r.ip1, r.hide1, text);
    }
    if (line2) {
        IpVrrpTrackRangesText(ranges, text, sizeof text);
        AppendAddressLine(out, r.ip2, r.hide2, text);
    }
    if (line3)
        AppendAddressLine(out, r.ip3, r.hide3, "");
    if (line4)
        AppendAddressLine(out, r.ip4, r.hide4, "");
    out.AppendText(kRule).AppendNewline();
}

}  // namespace

// Prints the command forms and filters, then the router parameter help through ListParamTable,
// starting at helpIndex.
CliResult CCliSession::HelpShowVrrpRouters(uint32_t helpIndex)
{
    out.AppendText("\r\n\r\nD VRRP                            Display all VRRP Router entries\r\n"
                   "D VRRP filter:val [filter:val]    Display any VRRP Router entries matching the\r\n"
                   "                                  specified filters\r\n\r\n"
                   "Allowed filters:\r\n\r\n");
    for (const CliParamDesc* row = CliVrrpFilterTable; row->keyword; ++row)
        out.AppendTextWidth(row->keyword, -11).AppendText(row->help).AppendNewline();
    out.AppendText("\r\nVRRP Router entry parameters:\r\n\r\n");
    return ListParamTable(CliVrrpRouterParamTable, helpIndex, kHelpListingWidth);
}

// Parses the filters, prints the status line and header, then pages through the rows, one router
// per MoreOutput step in ShowVrrpRoutersNext.
CliResult CCliSession::ShowVrrpRouters(const CliNode*)
{
    if (!TabExists(kTable))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    // Resets the paging state: nothing found yet, the id range is the whole table, and there is no
    // name filter.
    state.found = 0;
    state.first = 0;
    state.last = kVrrpRouterCount - 1;
    state.flag3 = 0;
    std::memset(scratchC, 0, sizeof scratchC);
    // A "?" anywhere among the tokens shows help before any filter is parsed, so bad filters are
    // not reported in that case.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i)
        if (std::strcmp(Token(i), "?") == 0)
            return HelpShowVrrpRouters(i);
    for (; cursor < tokenCount && cursor < CLI_MAX_TOKENS; ++cursor) {
        const char* word = Token(cursor);
        // ID: narrows first and last to one existing row, and a later ID: replaces an earlier one.
        if (CliTokenHasKeyword(word, "ID:")) {
            uint16_t id = 0;
            if (!ValParseU16(word + 3, &id))
                return ReportStoreResult(CFG_INVALID_VALUE, word);
            if (id >= kVrrpRouterCount)
                return ReportStoreResult(CFG_OUT_OF_RANGE, word);
            if (!TabRowExists(kTable, id))
                return ReportMessage(kMsgNotPresent);
            state.first = state.last = id;
        } else if (CliTokenHasKeyword(word, "NAME:")) {
            if (std::strlen(word + 5) > kNameMax)
                return ReportStoreResult(CFG_INVALID_LENGTH, word);
            std::strcpy(scratchC, word + 5);
            state.flag3 = 1;
        } else {
            return ReportMessage(kMsgUnexpected, word);
        }
    }
    CliAppendTableStatusLine(kTable, out, 2);
    AppendHeader(out);
    // The header is printed even when the table is empty.
    if (TabIsEmpty(kTable))
        return FinishCentred(out, "*** NO VRRP ROUTERs DEFINED ***");
    // Paging starts at state.first, and CommitOutput flushes the header before the first step.
    state.index = state.first;
    CommitOutput();
    return MoreOutput(&CCliSession::ShowVrrpRoutersNext);
}

// Each call emits at most one router and then registers itself again through MoreOutput. When
// NumberedRowNext yields no further row, it finishes.
CliResult CCliSession::ShowVrrpRoutersNext(const CliNode*)
{
    out.Clear();
    cVrrpRouter r{};
    for (uint32_t id = 0; NumberedRowNext(kTable, kVrrpRouterCount, &r, sizeof r, &id);) {
        char name[sizeof r.name + 1] = {};
        // The name is compared as a terminated copy, case-insensitively, against the filter.
        std::memcpy(name, r.name, strnlen(r.name, sizeof r.name));
        if (state.flag3 && !TxtEqualNoCase(name, scratchC))
            continue;
        AppendRouter(out, id, r);
        ++state.found;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowVrrpRoutersNext);
    }
    // Only the name filter gets the no-match notice, because an ID: filter was already checked to
    // exist.
    if (state.found == 0 && state.flag3)
        return FinishCentred(out, "*** NO VRRP ROUTERs MATCHING FILTER(s) ***");
    return FinishOutput(out);
}
