// A, C, D and S on OSPF AREA:, HOST:, RANGE:, NEIGH:, VL REM-RID: and
// EXTERNAL:, and on RIP EXTERNAL:. One skeleton serves the seven tables; a
// row per family gives its keys, table, messages, help codes and listing.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/help_catalogue.h"
#include "cli/help_owners.h"
#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_ip.h"
#include "ip/routing/ospf_areas.h"
#include "ip/routing/ospf_links.h"
#include "ip/routing/ospf_settings.h"
#include "ip/routing/rip_settings.h"

// Area parameter rows, each {keyword, help text, table, field, 0}. OspfSetParams matches a token
// against the keyword and stores into the fourth value as the field. Field 3 goes through
// OspfAuthTypeParse, field 4 is a NO/YES flag and field 5 is a 16-bit number.
constexpr CliParamDesc CliOspfAreaParamTable[] = {
    {"AUTTYPE:", "Type of authentication [NO, SIMPLE, CRYPTO]", 4124, 3, 0},
    {"STUB:", "External routing capability flag [NO, YES]", 4124, 4, 0},
    {"DEFCOST:", "Stub default cost [1..65535]", 4124, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Host parameters. AREA: (field 2) is refused in A because the area is already taken there as a
// key, but S stores it as an IPv4 value. COST: (field 3) is a 16-bit number.
constexpr CliParamDesc CliOspfHostParamTable[] = {
    {"AREA:", "Area ID [0.0.0.0 - 255.255.255.255]", 4127, 2, 0},
    {"COST:", "Cost of a route to the host [1..65535]", 4127, 3, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Port blocks passed to PortTypePresent: the OSPF families use the first and the RIP external
// family the second. When the block is absent, the command reports the service as not present.
constexpr uint16_t kOspfBlock = 167;
constexpr uint16_t kRipBlock = 154;
// Table numbers of the seven families. Each kFamilies row names one, and OspfSetParams and
// OspfAppendRow switch on them to pick field setters and row layouts.
constexpr uint16_t kRipTable = 4123;
constexpr uint16_t kAreaTable = 4124;
constexpr uint16_t kRangeTable = 4125;
constexpr uint16_t kNeighbourTable = 4126;
constexpr uint16_t kHostTable = 4127;
constexpr uint16_t kExternalTable = 4128;
constexpr uint16_t kLinkTable = 4129;
// Stored in a neighbour's IP: field for NONE. D OSPF NEIGH IP:NONE compares rows against the same
// value.
constexpr uint16_t kNoIpRes = 0xFFFE;

// Message codes for ReportMessage: a wrong keyword (or, except in A and C of RIP externals, an
// empty key value), a value that does not parse, an extra token, a missing key, and an IP:
// resource above 999.
constexpr CliMessageCode kMsgBadParameter = 38;
constexpr CliMessageCode kMsgBadValue = 40;
constexpr CliMessageCode kMsgUnexpected = 74;
constexpr CliMessageCode kMsgKeyExpected = 77;
constexpr CliMessageCode kMsgInvalidValue = 103;

}  // namespace

// Range parameters: only ADV:, field 3, stored as a NO/YES flag.
extern const CliParamDesc CliOspfRangeParamTable[] = {
    {"ADV:", "Advertise flag [NO, YES]", kRangeTable, 3, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Neighbour parameters. IP: (field 1) takes NONE or a 16-bit number, PRIO: (field 3) is one byte,
// and POLL: and COST: (fields 4 and 5) are 16-bit numbers.
extern const CliParamDesc CliOspfNeighParamTable[] = {
    {"IP:", "IP resource [1..999, NONE]", kNeighbourTable, 1, 0},
    {"PRIO:", "Neighbor's priority [0..255]", kNeighbourTable, 3, 0},
    {"POLL:", "Neighbor's poll interval [1..65534 sec.]", kNeighbourTable, 4, 0},
    {"COST:", "Cost to the neighbor [0..65535]", kNeighbourTable, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Virtual link parameters, listed in help order rather than field order. PWD: (7) and MD5KEY: (8)
// are stored as counted texts of at most 8 and 16 characters, KEYID: (9) is one byte, and the
// intervals (3 to 6) are 16-bit numbers.
extern const CliParamDesc CliOspfVlParamTable[] = {
    {"HELLO:", "Hello interval [1..120 sec.]", kLinkTable, 3, 0},
    {"RXMT:", "Retransmission interval [1..150 sec.]", kLinkTable, 4, 0},
    {"TRDEL:", "Transmit delay interval [1..30 sec.]", kLinkTable, 5, 0},
    {"DEAD:", "Dead interval [1..1200 sec.]", kLinkTable, 6, 0},
    {"PWD:", "Authentication password. From 0 up to 8 ASCII characters.\r\n"
             "           Spaces are not allowed.", kLinkTable, 7, 0},
    {"KEYID:", "Key ID [0..255]", kLinkTable, 9, 0},
    {"MD5KEY:", "MD5 secret key. From 0 up to 16 ASCII characters.\r\n"
                "           Spaces are not allowed.", kLinkTable, 8, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// OSPF external parameters. ACTION: (field 3) is accepted only in S, since A takes it as a key.
// METRIC: (field 5) goes through OspfParseMetric into 16 bits, and TYPE: (field 6) is one byte.
constexpr CliParamDesc kExternalParams[] = {
    {"ACTION:", "Accept/Ignore flag [IGNORE, ACCEPT]", kExternalTable, 3, 0},
    {"METRIC:", "Metric used for redistribute this route [*, 1..65535]", kExternalTable, 5, 0},
    {"TYPE:", "Type of external route [1, 2]", kExternalTable, 6, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The commands of a family, in the order of their help codes.
enum OspfVerb : uint8_t { kVerbAdd, kVerbClear, kVerbShow, kVerbShowAll, kVerbSet };

}  // namespace

// RIP external parameters. ACTION: (field 3) is handled as for OSPF, and any other matched
// keyword, here METRIC: (field 5), goes through RipParseMetric into one byte.
constexpr CliParamDesc kRipExternalParams[] = {
    {"ACTION:", "Accept/Ignore flag [IGNORE, ACCEPT]", kRipTable, 3, 0},
    {"METRIC:", "Metric used for redistribute this route [*, 1..16]", kRipTable, 5, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The keys of a row as parsed from the command.
struct CCliSession::OspfKeys {
    // The first key: an area, host, neighbour or network address, or the remote router id of a
    // virtual link.
    uint32_t address;
    // Set only for families with a prefix key, from the /len part of the first key.
    uint32_t mask;
    // Value of an AREA: second key; stays zero when the family or verb takes none.
    uint32_t area;
    // Protocol code from PROT:, parsed by the RIP parser for the RIP table and by the OSPF parser
    // otherwise.
    uint8_t prot;
    // Action code from ACTION:, parsed only in A of the two external families.
    uint8_t action;
};

using OspfKeys = CCliSession::OspfKeys;

// One OSPF table command family.
struct CCliSession::OspfFamily {
    uint16_t block;           // the port block that makes the service present
    // Configuration table of the family; its row count, capacity and records drive every verb.
    uint16_t table;
    const char* key;          // the first key keyword
    bool prefixKey;           // address/len instead of an address
    const char* second;       // AREA: or PROT:, null without
    bool secondInAddOnly;     // only A takes the second key
    bool actionKey;           // A takes ACTION: as third key
    bool emptyKeyBadValue;    // an empty key value in A and C is a bad value
    // Message given when A finds the table at capacity.
    CliMessageCode full;
    // Message given when C or S finds the table without rows; D shows an empty listing instead.
    CliMessageCode empty;
    uint32_t help[5];         // A, C, D one, D all, S
    // Parameter rows that OspfSetParams matches the par:val tokens against, ended by a null
    // keyword.
    const CliParamDesc* params;
    // Length of each dash line, and the width the empty line is centred in.
    uint32_t width;
    const char* heading;
    const char* heading2;     // a second heading line, null without
    // Set only for ranges, whose rows open each area group with their own dash line.
    bool noLineBelowHeading;
    // Centred line shown when the table has no rows, or when a filtered neighbour listing matches
    // none.
    const char* emptyLine;
    // Store calls through the wrappers below; each wrapper picks the key fields its table uses.
    CfgError (*add)(const OspfKeys& k, uint32_t* position);
    CfgError (*find)(const OspfKeys& k, uint32_t* position);
    CfgError (*remove)(const OspfKeys& k);
};

namespace {

using Family = CCliSession::OspfFamily;

// Areas are added, found and deleted by address alone.
CfgError AreaAdd(const OspfKeys& k, uint32_t* p) { return OspfAreaAdd(k.address, p); }
CfgError AreaFind(const OspfKeys& k, uint32_t* p) { return OspfAreaFind(k.address, p); }
CfgError AreaDelete(const OspfKeys& k) { return OspfAreaDelete(k.address); }
// A host is added with its area but found and deleted by address alone, which is why the host
// family takes AREA: only in A.
CfgError HostAdd(const OspfKeys& k, uint32_t* p) { return OspfHostAdd(k.address, k.area, p); }
CfgError HostFind(const OspfKeys& k, uint32_t* p) { return OspfHostFind(k.address, p); }
CfgError HostDelete(const OspfKeys& k) { return OspfHostDelete(k.address); }
// Ranges use prefix, mask and area for every verb, so every range command carries AREA:.
CfgError RangeAdd(const OspfKeys& k, uint32_t* p) { return OspfRangeAdd(k.address, k.mask, k.area, p); }
CfgError RangeFind(const OspfKeys& k, uint32_t* p) { return OspfRangeFind(k.address, k.mask, k.area, p); }
CfgError RangeDelete(const OspfKeys& k) { return OspfRangeDelete(k.address, k.mask, k.area); }
// Neighbours use only the address.
CfgError NeighbourAdd(const OspfKeys& k, uint32_t* p) { return OspfNeighbourAdd(k.address, p); }
CfgError NeighbourFind(const OspfKeys& k, uint32_t* p) { return OspfNeighbourFind(k.address, p); }
CfgError NeighbourDelete(const OspfKeys& k) { return OspfNeighbourDelete(k.address); }
// For a virtual link the address field holds the remote router id, and the area is the transit
// area.
CfgError LinkAdd(const OspfKeys& k, uint32_t* p) { return OspfVirtualLinkAdd(k.address, k.area, p); }
CfgError LinkFind(const OspfKeys& k, uint32_t* p) { return OspfVirtualLinkFind(k.address, k.area, p); }
CfgError LinkDelete(const OspfKeys& k) { return OspfVirtualLinkDelete(k.address, k.area); }
// OSPF external filters are keyed by prefix and protocol; the action is passed only on add.
CfgError ExternalAdd(const OspfKeys& k, uint32_t* p) {
    return OspfExternalAdd(k.address, k.mask, k.prot, k.action, p);
}
CfgError ExternalFind(const OspfKeys& k, uint32_t* p) { return OspfExternalFind(k.address, k.mask, k.prot, p); }
CfgError ExternalDelete(const OspfKeys& k) { return OspfExternalDelete(k.address, k.mask, k.prot); }
// RIP external filters follow the same keys, through the RIP store calls.
CfgError RipAdd(const OspfKeys& k, uint32_t* p) { return RipExternalAdd(k.address, k.mask, k.prot, k.action, p); }
CfgError RipFind(const OspfKeys& k, uint32_t* p) { return RipExternalFind(k.address, k.mask, k.prot, p); }
CfgError RipDelete(const OspfKeys& k) { return RipExternalDelete(k.address, k.mask, k.prot); }

// Positions in kFamilies. The handlers index with these, and ShowOspfRowsNext finds its family
// again through the stored index, so both orders must stay the same.
enum FamilyIndex : uint32_t { kArea, kHost, kRange, kNeighbour, kLink, kExternal, kRip };

// One row per family, in FamilyIndex order. Fields follow the struct: block, table, key, prefix
// flag, second key, second key in A only, ACTION: key, empty key as bad value, full and empty
// messages, help codes, parameters, width, headings, line flag, empty line and store calls. Only
// the RIP row sets the empty key flag, only ranges set the line flag, and only links have a second
// heading.
const Family kFamilies[] = {
    {kOspfBlock, kAreaTable, "AREA:", false, nullptr, false, false, false, 333, 334, {138, 139, 140, 141, 142},
     CliOspfAreaParamTable, 56, "AREA:               AUTTYPE:   STUB:    DEFCOST:", nullptr, false,
     "*** NO OSPF AREAs DEFINED ***", AreaAdd, AreaFind, AreaDelete},
    {kOspfBlock, kHostTable, "HOST:", false, "AREA:", true, false, false, 338, 339, {143, 144, 145, 146, 147},
     CliOspfHostParamTable, 39, "HOST:            AREA:            COST:", nullptr, false,
     "*** NO OSPF HOSTs DEFINED ***", HostAdd, HostFind, HostDelete},
    {kOspfBlock, kRangeTable, "RANGE:", true, "AREA:", false, false, false, 346, 347, {153, 154, 155, 156, 157}, CliOspfRangeParamTable, 57,
     "AREA:               RANGE:                ADV:", nullptr, true, "*** NO OSPF RANGEs DEFINED ***", RangeAdd,
     RangeFind, RangeDelete},
    {kOspfBlock, kNeighbourTable, "NEIGH:", false, nullptr, false, false, false, 342, 343, {148, 149, 150, 151, 152},
     CliOspfNeighParamTable, 64, "NEIGH:           IP:    PRIO:   POLL:    COST:", nullptr, false,
     "*** NO OSPF NEIGHBOURs DEFINED ***", NeighbourAdd, NeighbourFind, NeighbourDelete},
    {kOspfBlock, kLinkTable, "REM-RID:", false, "AREA:", false, false, false, 350, 351, {158, 159, 160, 161, 162}, CliOspfVlParamTable, 79,
     "REM-RID:         AREA:           HELLO: RXMT: TRDEL: DEAD:  PWD:         KEYID:",
     "                                                            MD5KEY:", false,
     "*** NO OSPF VIRTUAL LINKs DEFINED ***", LinkAdd, LinkFind, LinkDelete},
    {kOspfBlock, kExternalTable, "EXTERNAL:", true, "PROT:", false, true, false, 355, 356, {163, 164, 165, 166, 167},
     kExternalParams, 53, "EXTERNAL:            PROT:   ACTION:   METRIC:  TYPE:", nullptr, false,
     "*** NO OSPF EXTERNAL ROUTEs DEFINED ***", ExternalAdd, ExternalFind, ExternalDelete},
    {kRipBlock, kRipTable, "EXTERNAL:", true, "PROT:", false, true, true, 359, 360, {168, 169, 170, 171, 172},
     kRipExternalParams, 46, "EXTERNAL:            PROT:   ACTION:   METRIC:", nullptr, false,
     "*** NO RIP EXTERNAL ROUTEs DEFINED ***", RipAdd, RipFind, RipDelete},
};

// Turns an index kept in session state back into a family. An index past the array falls back to
// the area row instead of reading beyond kFamilies.
const Family& FamilyOf(uint32_t index) { return kFamilies[index < std::size(kFamilies) ? index : 0]; }

// Position by pointer difference. It is meaningful only for references into kFamilies, which is
// what OspfShowAll's callers pass.
uint32_t IndexOf(const Family& f) { return static_cast<uint32_t>(&f - kFamilies); }

// Formats the address into a 16-byte buffer, then appends it at the given column width.
void AppendPadded(cTextStream& out, uint32_t address, int width) {
    char text[16] = {};
    FmtIPv4Padded(address, text);
    out.AppendTextWidth(text, width);
}

// Any nonzero flag shows as YES.
const char* NoYes(uint8_t v) { return v ? "YES" : "NO"; }

// A counted text {length; characters} as a C string.
void CountedText(const uint8_t* counted, uint32_t max, char* out) {
    // The length byte is capped at max, so out needs max+1 bytes. For example, counted[0]=12 with
    // max 8 copies 8 characters and ends the text at out[8].
    const uint32_t n = counted[0] < max ? counted[0] : max;
    std::memcpy(out, counted + 1, n);
    out[n] = '\0';
}

// The message of an empty key value.
CliMessageCode OspfEmptyKeyMessage(const CCliSession::OspfFamily& f, uint32_t verb) {
    // Only a family with emptyKeyBadValue gives the bad value message, and only in A and C. D, S
    // and every other family report a bad parameter.
    return f.emptyKeyBadValue && (verb == kVerbAdd || verb == kVerbClear) ? kMsgBadValue : kMsgBadParameter;
}

// The value after a "?" test: true when the argument at the index is "?".
bool IsQuestion(const char* word) { return std::strcmp(word, "?") == 0; }

}  // namespace

// ---------------------------------------------------------------- parsing

CliResult CCliSession::OspfHelpOr(const OspfFamily& f, uint32_t verb, CliMessageCode code, const char* argument)
{
    // Tests the token at the cursor, not the argument. When the caller stays on the offending
    // token, a "?" there gives help. When the caller has already moved past it, the next token is
    // tested, so "S OSPF AREA: ?" shows help instead of the empty key message.
    if (cursor < tokenCount && IsQuestion(Token(cursor)))
        return ShowHelp(f.help[verb], cursor);
    return ReportMessage(code, argument);
}

// A key argument other than the first at the cursor: present, of its keyword
// and not empty. The cursor moves past it; its value is given back.
CliResult CCliSession::OspfTakeKey(const OspfFamily& f, uint32_t verb, const char* keyword, const char** value,
                                   uint32_t* index)
{
    // With all tokens used up, the missing key is named by its keyword.
    if (cursor >= tokenCount)
        return ReportMessage(kMsgKeyExpected, keyword);
    const char* word = Token(cursor);
    // A different keyword in the key's place is a bad parameter, or help when that token is "?";
    // the cursor stays on it.
    if (!CliTokenHasKeyword(word, keyword))
        return OspfHelpOr(f, verb, kMsgBadParameter, word);
    *index = cursor++;
    *value = word + std::strlen(keyword);
    // The cursor is already past the key, so a following "?" still gives help here.
    if ((*value)[0] == '\0')
        return OspfHelpOr(f, verb, OspfEmptyKeyMessage(f, verb), word);
    return 0;
}

// Steps common to every command of a family: the keys, the service, the
// parsed values (into the keys given back). state.work10 holds the index of
// the first key argument.
CliResult CCliSession::OspfParseKeys(const OspfFamily& f, uint32_t verb, OspfKeys* keys)
{
    // Steps back one token because the key argument is taken as the token just before the cursor
    // on entry. This is why ShowOspfVirtualLinks advances past REM-RID: before calling through.
    if (cursor > 0)
        --cursor;
    const uint32_t keyIndex = cursor;
    // Kept so A, C, D and S can quote the key token in store messages after the cursor has moved
    // on.
    state.work10 = keyIndex;
    const char* keyWord = Token(keyIndex);
    const char* keyValue = keyWord + std::strlen(f.key);
    ++cursor;
    if (keyValue[0] == '\0')
        return OspfHelpOr(f, verb, OspfEmptyKeyMessage(f, verb), keyWord);
    // The empty first value is reported before the service check, and the service check comes
    // before any other key is read.
    if (!PortTypePresent(f.block) || !TabExists(f.table))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    const char* secondValue = nullptr;
    uint32_t secondIndex = 0;
    const char* actionValue = nullptr;
    uint32_t actionIndex = 0;
    // Hosts take AREA: only in A; ranges and links take AREA: in every verb; the external families
    // take PROT: in every verb.
    if (f.second && (!f.secondInAddOnly || verb == kVerbAdd)) {
        const CliResult r = OspfTakeKey(f, verb, f.second, &secondValue, &secondIndex);
        if (r != 0)
            return r;
    }
    // ACTION: must follow the second key, and is read only in A of the external families.
    if (f.actionKey && verb == kVerbAdd) {
        const CliResult r = OspfTakeKey(f, verb, "ACTION:", &actionValue, &actionIndex);
        if (r != 0)
            return r;
    }
    *keys = OspfKeys{};
    // Values are parsed only after every key token has been taken, so a missing or misplaced key
    // is reported before a first value that does not parse.
    if (f.prefixKey) {
        // Any result other than 2 from the prefix parser counts as a bad value.
        if (ValParseIPv4Prefix(keyValue, &keys->address, &keys->mask) != 2)
            return ReportMessage(kMsgBadValue, keyWord);
    } else if (!ValParseIPv4(keyValue, &keys->address)) {
        return ReportMessage(kMsgBadValue, keyWord);
    }
    // A second key named PROT: is a protocol; any other second key is an area address.
    if (secondValue && f.second && std::strcmp(f.second, "PROT:") == 0) {
        const int r = f.table == kRipTable ? RipExternalProtParse(secondValue, &keys->prot)
                                           : OspfExternalProtParse(secondValue, &keys->prot);
        // Protocol parser failures go through ReportStoreResult with the PROT: token, while
        // address failures give kMsgBadValue.
        if (r != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(r), Token(secondIndex));
    } else if (secondValue && !ValParseIPv4(secondValue, &keys->area)) {
        return ReportMessage(kMsgBadValue, Token(secondIndex));
    }
    // Non-null only in A of the external families.
    if (actionValue) {
        const int r = f.table == kRipTable ? RipExternalActionParse(actionValue, &keys->action)
                                           : OspfExternalActionParse(actionValue, &keys->action);
        if (r != CFG_SUCCESS)
            return ReportStoreResult(static_cast<uint32_t>(r), Token(actionIndex));
    }
    return 0;
}

// ---------------------------------------------------------------- A, C, S

CliResult CCliSession::OspfAdd(const OspfFamily& f)
{
    OspfKeys keys{};
    CliResult r = OspfParseKeys(f, kVerbAdd, &keys);
    if (r != 0)
        return r;
    // The key token, quoted by any store message below.
    const char* keyWord = Token(state.work10);
    // Capacity is checked before "?" is looked for, so on a full table a help request gets the
    // full message.
    if (TabRowCount(f.table) >= TabCapacity(f.table))
        return ReportMessage(f.full);
    uint32_t helpAt = 0;
    // A help token found by HasHelpToken shows the A help at its position, before anything is
    // stored.
    if (HasHelpToken(&helpAt))
        return ShowHelp(f.help[kVerbAdd], helpAt);
    uint8_t modified = 0;
    uint8_t refreshed = 0;
    // The modified flags are saved before the add, so a refused parameter can undo both the row
    // and the flags.
    TabSaveModified(f.table, &modified, &refreshed);
    uint32_t position = 0;
    // The add gives back the row position that OspfSetParams then stores into.
    const CfgError added = f.add(keys, &position);
    if (added != CFG_SUCCESS)
        return ReportStoreResult(added, keyWord);
    // Parameters are optional in A; without them the command ends after the add.
    if (cursor < tokenCount) {
        r = OspfSetParams(f, position, true);
        // A refused parameter removes the row again and restores the saved flags, so A adds a
        // fully set row or nothing. A failing remove writes its own message, but the parameter's
        // result is what is returned.
        if (r != 0) {
            const CfgError removed = f.remove(keys);
            if (removed != CFG_SUCCESS)
                ReportStoreResult(removed, keyWord);
            TabRestoreModified(f.table, modified, refreshed);
            return r;
        }
    }
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::OspfClear(const OspfFamily& f)
{
    OspfKeys keys{};
    const CliResult r = OspfParseKeys(f, kVerbClear, &keys);
    if (r != 0)
        return r;
    const char* keyWord = Token(state.work10);
    // C on an empty table gives the family's empty message before looking at extra tokens.
    if (TabRowCount(f.table) == 0)
        return ReportMessage(f.empty);
    // C takes nothing after the keys: "?" gives help, and any other token is unexpected.
    if (cursor < tokenCount)
        return OspfHelpOr(f, kVerbClear, kMsgUnexpected, Token(cursor));
    // An absent key comes back as a store error and is reported with the key token.
    const CfgError removed = f.remove(keys);
    if (removed != CFG_SUCCESS)
        return ReportStoreResult(removed, keyWord);
    return ReportMessage(CLI_MSG_COMMAND_EXECUTED);
}

CliResult CCliSession::OspfSet(const OspfFamily& f)
{
    OspfKeys keys{};
    CliResult r = OspfParseKeys(f, kVerbSet, &keys);
    if (r != 0)
        return r;
    const char* keyWord = Token(state.work10);
    // S on an empty table gives the empty message before checking for parameters.
    if (TabRowCount(f.table) == 0)
        return ReportMessage(f.empty);
    // S needs at least one par:val after the keys.
    if (cursor >= tokenCount)
        return ReportMessage(CLI_MSG_PARAMETER_EXPECTED);
    uint32_t helpAt = 0;
    if (HasHelpToken(&helpAt))
        return ShowHelp(f.help[kVerbSet], helpAt);
    uint32_t position = 0;
    // The row is located first; its position is where the values go.
    const CfgError found = f.find(keys, &position);
    if (found != CFG_SUCCESS)
        return ReportStoreResult(found, keyWord);
    // Values are stored without undo, so those before a refused one stay stored.
    r = OspfSetParams(f, position, false);
    return r == 0 ? ReportMessage(CLI_MSG_COMMAND_EXECUTED) : r;
}

// The "par:val" arguments from the cursor on, stored one by one into a row;
// 0 when all were stored, else the result of the message written.
CliResult CCliSession::OspfSetParams(const OspfFamily& f, uint32_t position, bool adding)
{
    const uint16_t table = f.table;
    // The position is narrowed to 16 bits for the field setters.
    const uint16_t row = static_cast<uint16_t>(position);
    // Walks every token from the cursor on, capped at CLI_MAX_TOKENS.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* word = Token(i);
        std::snprintf(scratchA, sizeof scratchA, "%s", word);
        const CliParamDesc* match = nullptr;
        // The first parameter row whose keyword starts the token wins; a token matching none ends
        // the call with an unknown parameter message.
        for (const CliParamDesc* p = f.params; p->keyword; ++p)
            if (CliTokenHasKeyword(word, p->keyword)) {
                match = p;
                break;
            }
        if (!match)
            return ReportMessage(CLI_MSG_UNKNOWN_PARAMETER, word);
        const char* value = word + std::strlen(match->keyword);
        // The row's paramId is the table field, and the setter below is chosen by that number.
        const uint16_t field = match->paramId;
        CfgError code = CFG_SUCCESS;
        switch (table) {
        case kAreaTable:
            if (field == 3)
                code = static_cast<CfgError>(CliSetFieldByteByParser(table, row, field, value, OspfAuthTypeParse));
            else if (field == 4)
                code = CliSetFieldNoYes(table, row, field, value);
            else
                code = CliSetFieldU16(table, row, field, value);
            break;
        case kHostTable:
            // In A the host's area was taken as a key, so AREA: is refused here.
            if (field == 2)
                code = adding ? CFG_INVALID_PARAM_ID : CliSetFieldIpv4(table, row, field, value, nullptr);
            else
                code = CliSetFieldU16(table, row, field, value);
            break;
        case kRangeTable:
            code = CliSetFieldNoYes(table, row, field, value);
            break;
        case kNeighbourTable:
            if (field == 1) {
                uint16_t ip = kNoIpRes;
                // "NONE" in any letter case keeps kNoIpRes; any other text must parse as a 16-bit
                // number, stored with its two-byte length.
                if (!TxtEqualNoCase(value, "NONE") && !ValParseU16(value, &ip)) {
                    code = CFG_INVALID_VALUE;
                } else {
                    uint32_t length = sizeof ip;
                    code = TabSetParam(table, row, field, &ip, &length);
                }
            } else if (field == 3) {
                code = CliSetFieldU8(table, row, field, value);
            } else {
                code = CliSetFieldU16(table, row, field, value);
            }
            break;
        case kLinkTable:
            if (field == 7 || field == 8) {
                // PWD: allows 8 characters and MD5KEY: 16; the length checked is that of the text
                // after TxtUnquote.
                const uint32_t max = field == 7 ? 8 : 16;
                uint8_t counted[17] = {};
                char text[CLI_TOKEN_SIZE] = {};
                TxtUnquote(value, text, sizeof text);
                const size_t n = std::strlen(text);
                if (n > max) {
                    code = CFG_INVALID_LENGTH;
                } else {
                    // Stored as a length byte followed by the characters. For example, PWD:abc
                    // stores {3,'a','b','c'} zero-padded to 9 bytes; MD5KEY: always writes 17.
                    counted[0] = static_cast<uint8_t>(n);
                    std::memcpy(counted + 1, text, n);
                    uint32_t length = max + 1;
                    code = TabSetParam(table, row, field, counted, &length);
                }
            } else if (field == 9) {
                code = CliSetFieldU8(table, row, field, value);
            } else {
                code = CliSetFieldU16(table, row, field, value);
            }
            break;
        case kExternalTable:
            if (field == 3) {
                // In A the action was already taken as a key, so ACTION: is refused there.
                code = adding ? CFG_INVALID_PARAM_ID
                              : static_cast<CfgError>(
                                    CliSetFieldByteByParser(table, row, field, value, OspfExternalActionParse));
            } else if (field == 5) {
                uint16_t metric = 0;
                // The metric is parsed into 16 bits first and stored only when the parser
                // succeeds.
                code = OspfParseMetric(value, &metric);
                if (code == CFG_SUCCESS) {
                    uint32_t length = sizeof metric;
                    code = TabSetParam(table, row, field, &metric, &length);
                }
            } else {
                code = CliSetFieldU8(table, row, field, value);
            }
            break;
        case kRipTable:
            if (field == 3) {
                code = adding ? CFG_INVALID_PARAM_ID
                              : static_cast<CfgError>(
                                    CliSetFieldByteByParser(table, row, field, value, RipExternalActionParse));
            } else {
                // Any RIP field other than ACTION: is treated as the metric and stored as one
                // byte.
                uint8_t metric = 0;
                code = RipParseMetric(value, &metric);
                if (code == CFG_SUCCESS) {
                    uint32_t length = sizeof metric;
                    code = TabSetParam(table, row, field, &metric, &length);
                }
            }
            break;
        default:
            // Every one of the seven family tables has its own case above.
            code = CFG_INVALID_PARAM_ID;
            break;
        }
        // The first refused value ends the call; OspfAdd then removes the row, while OspfSet keeps
        // what was stored.
        if (code != CFG_SUCCESS) {
            // A refused secret is quoted by its keyword only.
            const bool secret = table == kLinkTable && (field == 7 || field == 8);
            return ReportStoreResult(code, secret ? match->keyword : word);
        }
    }
    return 0;
}

// ---------------------------------------------------------------- D

void CCliSession::OspfAppendHeading(const OspfFamily& f)
{
    // Dash line, heading, optional second heading, then a dash line unless the family opens its
    // rows with their own lines.
    out.AppendRepeat('-', f.width).AppendNewline();
    out.AppendText(f.heading).AppendNewline();
    if (f.heading2)
        out.AppendText(f.heading2).AppendNewline();
    if (!f.noLineBelowHeading)
        out.AppendRepeat('-', f.width).AppendNewline();
}

// The empty listing: the family's line centred in its width.
CliResult CCliSession::OspfFinishEmpty(const OspfFamily& f)
{
    // Virtual links hand their empty line to FinishCentred.
    if (f.table == kLinkTable)
        return FinishCentred(out, f.emptyLine);
    // Ranges have no line under the heading, so one is added here before the empty line.
    if (f.noLineBelowHeading)
        out.AppendRepeat('-', f.width).AppendNewline();
    TxtAppendCentered(out, f.emptyLine, f.width, ' ');
    out.AppendNewline();
    return FinishOutput(out);
}

// One row of a listing; a range starts a group when its area differs from
// the previous row's (state.flag2 and state.work14).
void CCliSession::OspfAppendRow(const OspfFamily& f, const uint8_t* bytes)
{
    // Buffer for the metric text of the external rows.
    char text[24] = {};
    switch (f.table) {
    case kAreaTable: {
        cOspfArea a{};
        // The record is copied into its typed struct instead of being read in place from the byte
        // buffer; the same pattern is used in each case below.
        std::memcpy(&a, bytes, sizeof a);
        AppendPadded(out, a.areaId, -20);
        out.AppendTextWidth(OspfAuthTypeName(a.authType), -11)
            .AppendTextWidth(NoYes(a.stub), -9)
            .AppendUIntWidth(a.defaultCost, 8)
            .AppendNewline();
        break;
    }
    case kHostTable: {
        cOspfHost h{};
        std::memcpy(&h, bytes, sizeof h);
        AppendPadded(out, h.address, -17);
        AppendPadded(out, h.areaId, -17);
        out.AppendUIntWidth(h.cost, 5).AppendNewline();
        break;
    }
    case kRangeTable: {
        cOspfRange r{};
        std::memcpy(&r, bytes, sizeof r);
        if (!state.flag2 || state.work14 != r.areaId) {
            out.AppendRepeat('-', f.width).AppendNewline();
            AppendPadded(out, r.areaId, -20);
        } else {
            out.AppendSpaces(20);
        }
        // Remembered so the next row, in this call or the next paged call, can tell whether it
        // continues the group.
        state.flag2 = 1;
        state.work14 = r.areaId;
        TxtAppendIPv4Prefix(out, r.network.address, r.network.mask);
        out.AppendSpaces(4).AppendTextWidth(NoYes(r.advertise), -3).AppendNewline();
        break;
    }
    case kNeighbourTable: {
        cOspfNeighbour n{};
        std::memcpy(&n, bytes, sizeof n);
        AppendPadded(out, n.address, -17);
        // kNoIpRes is shown as NONE in the same 4-character column as the number.
        if (n.ipRes == kNoIpRes)
            out.AppendTextWidth("NONE", 4);
        else
            out.AppendUIntWidth(n.ipRes, 4);
        out.AppendSpaces(3).AppendUIntWidth(n.priority, 5);
        out.AppendSpaces(3).AppendUIntWidth(n.pollInterval, 5);
        out.AppendSpaces(4).AppendUIntWidth(n.cost, 5).AppendNewline();
        break;
    }
    case kLinkTable: {
        cOspfVirtualLink l{};
        std::memcpy(&l, bytes, sizeof l);
        // The first line's columns add up to 60 (17+16+7+6+7+7), the column where the second line
        // places the MD5 key.
        AppendPadded(out, l.remoteRouterId, -17);
        AppendPadded(out, l.areaId, -16);
        out.AppendUIntWidth(l.helloInterval, 6).AppendSpaces(1);
        out.AppendUIntWidth(l.retransmitInterval, 5).AppendSpaces(1);
        out.AppendUIntWidth(l.transmitDelay, 6).AppendSpaces(1);
        out.AppendUIntWidth(l.deadInterval, 5).AppendSpaces(2);
        char shown[40] = {};
        char secret[40] = {};
        cTextStream s;
        // The password's counted text is capped at 8 characters and the key's at 16. The
        // AppendSecret flag is true when the stored length byte is nonzero.
        CountedText(l.password, 8, shown);
        s.Bind(secret, sizeof secret);
        AppendSecret(s, shown, l.password[0] != 0, 8, " ");
        s.Finish();
        // KEYID: ends the first line; the MD5 key takes a second line of its own.
        out.AppendTextWidth(secret, -13).AppendUIntWidth(l.keyId, 6).AppendNewline();
        CountedText(l.md5Key, 16, shown);
        s.Bind(secret, sizeof secret);
        AppendSecret(s, shown, l.md5Key[0] != 0, 16, " ");
        s.Finish();
        out.AppendSpaces(60).AppendTextWidth(secret, -16).AppendNewline();
        break;
    }
    case kExternalTable: {
        cOspfExternalRoute e{};
        std::memcpy(&e, bytes, sizeof e);
        cIpAddrMask net{};
        // The record keeps the network as bytes, copied out into an address and a mask.
        std::memcpy(&net, e.network, sizeof net);
        TxtAppendIPv4Prefix(out, net.address, net.mask);
        out.AppendSpaces(3)
            .AppendTextWidth(OspfExternalProtName(e.protocol), -8)
            .AppendTextWidth(OspfExternalActionName(e.action), -10)
            .AppendTextWidth(OspfMetricText(e.metric, text), 7)
            .AppendSpaces(2)
            .AppendUIntWidth(e.type, 5)
            .AppendNewline();
        break;
    }
    case kRipTable: {
        cRipExternalRoute e{};
        std::memcpy(&e, bytes, sizeof e);
        cIpAddrMask net{};
        std::memcpy(&net, e.network, sizeof net);
        TxtAppendIPv4Prefix(out, net.address, net.mask);
        out.AppendSpaces(3)
            .AppendTextWidth(RipExternalProtName(e.protocol), -8)
            .AppendTextWidth(RipExternalActionName(e.action), -10)
            .AppendTextWidth(RipMetricText(e.metric, text), 7)
            .AppendNewline();
        break;
    }
    default:
        break;
    }
}

CliResult CCliSession::OspfShowOne(const OspfFamily& f)
{
    OspfKeys keys{};
    const CliResult r = OspfParseKeys(f, kVerbShow, &keys);
    if (r != 0)
        return r;
    const char* keyWord = Token(state.work10);
    // D on an empty table shows the heading and the empty listing, not the empty message that C
    // and S give.
    if (TabRowCount(f.table) == 0) {
        out.Clear();
        CliAppendTableStatusLine(f.table, out, 2);
        OspfAppendHeading(f);
        return OspfFinishEmpty(f);
    }
    // Extra tokens are checked only once the table has rows.
    if (cursor < tokenCount)
        return OspfHelpOr(f, kVerbShow, kMsgUnexpected, Token(cursor));
    uint32_t position = 0;
    // The found position is read into a 64-byte buffer using the table's record size.
    CfgError code = f.find(keys, &position);
    uint8_t row[64] = {};
    if (code == CFG_SUCCESS)
        code = TabGetRecord(f.table, position, row, TabRecordSize(f.table));
    if (code != CFG_SUCCESS)
        return ReportStoreResult(code, keyWord);
    out.Clear();
    CliAppendTableStatusLine(f.table, out, 2);
    OspfAppendHeading(f);
    // Cleared so that a single range row opens its group with a dash line and its area.
    state.flag2 = 0;
    OspfAppendRow(f, row);
    out.AppendRepeat('-', f.width).AppendNewline();
    return FinishOutput(out);
}

// D without key: the heading, then one row per round.
CliResult CCliSession::OspfShowAll(const OspfFamily& f, bool filtered)
{
    // Filtered calls come from ShowOspfNeighbours, which has already checked the remaining tokens.
    if (!filtered && cursor < tokenCount)
        return OspfHelpOr(f, kVerbShowAll, kMsgUnexpected, Token(cursor));
    if (!PortTypePresent(f.block))
        return ReportMessage(CLI_MSG_SERVICE_NOT_PRESENT);
    out.Clear();
    CliAppendTableStatusLine(f.table, out, 2);
    OspfAppendHeading(f);
    if (TabRowCount(f.table) == 0)
        return OspfFinishEmpty(f);
    // Holds what the paged continuation needs: the family index, the next and last positions, the
    // range group flag and the count of rows shown.
    state.work11 = static_cast<uint16_t>(IndexOf(f));
    state.index = 0;
    state.last = TabCapacity(f.table) - 1;
    state.flag2 = 0;
    state.work8 = 0;
    // The heading is sent before the first row is looked for.
    CommitOutput();
    return MoreOutput(&CCliSession::ShowOspfRowsNext);
}

CliResult CCliSession::ShowOspfRowsNext(const CliNode*)
{
    const Family& f = FamilyOf(state.work11);
    out.Clear();
    // Scans positions up to capacity-1, skipping free positions and records that cannot be read.
    for (; state.index <= state.last; ++state.index) {
        uint8_t row[64] = {};
        if (!TabRowExists(f.table, state.index) ||
            TabGetRecord(f.table, state.index, row, TabRecordSize(f.table)) != CFG_SUCCESS)
            continue;
        // With the neighbour filter set, rows whose IP: value differs from state.work7 are
        // skipped.
        if (f.table == kNeighbourTable && state.work9 != 0) {
            cOspfNeighbour n{};
            std::memcpy(&n, row, sizeof n);
            if (n.ipRes != state.work7)
                continue;
        }
        // One row per call: the index moves past the row, the row is sent, and the same method is
        // scheduled again.
        OspfAppendRow(f, row);
        ++state.work8;
        ++state.index;
        CommitOutput();
        return MoreOutput(&CCliSession::ShowOspfRowsNext);
    }
    // A filtered neighbour listing with no match ends with the empty line and no closing dash
    // line.
    if (f.table == kNeighbourTable && state.work9 != 0 && state.work8 == 0) {
        TxtAppendCentered(out, f.emptyLine, f.width, ' ');
        out.AppendNewline();
        return FinishOutput(out);
    }
    // With no rows left, the listing closes with a dash line.
    out.AppendRepeat('-', f.width).AppendNewline();
    return FinishOutput(out);
}

// ---------------------------------------------------------------- handlers

CliResult CCliSession::AddOspfArea(const CliNode*) { return OspfAdd(kFamilies[kArea]); }
CliResult CCliSession::ClearOspfArea(const CliNode*) { return OspfClear(kFamilies[kArea]); }
CliResult CCliSession::ShowOspfArea(const CliNode*) { return OspfShowOne(kFamilies[kArea]); }
// Clears the neighbour filter flag; ShowOspfRowsNext reads it only for the neighbour table.
CliResult CCliSession::ShowOspfAreas(const CliNode*) { state.work9 = 0; return OspfShowAll(kFamilies[kArea], false); }
CliResult CCliSession::SetOspfArea(const CliNode*) { return OspfSet(kFamilies[kArea]); }
CliResult CCliSession::AddOspfHost(const CliNode*) { return OspfAdd(kFamilies[kHost]); }
CliResult CCliSession::ClearOspfHost(const CliNode*) { return OspfClear(kFamilies[kHost]); }
CliResult CCliSession::ShowOspfHost(const CliNode*) { return OspfShowOne(kFamilies[kHost]); }
CliResult CCliSession::ShowOspfHosts(const CliNode*) { state.work9 = 0; return OspfShowAll(kFamilies[kHost], false); }
CliResult CCliSession::SetOspfHost(const CliNode*) { return OspfSet(kFamilies[kHost]); }
CliResult CCliSession::AddOspfRange(const CliNode*) { return OspfAdd(kFamilies[kRange]); }
CliResult CCliSession::ClearOspfRange(const CliNode*) { return OspfClear(kFamilies[kRange]); }
CliResult CCliSession::ShowOspfRange(const CliNode*) { return OspfShowOne(kFamilies[kRange]); }
CliResult CCliSession::ShowOspfRanges(const CliNode*) { state.work9 = 0; return OspfShowAll(kFamilies[kRange], false); }
CliResult CCliSession::SetOspfRange(const CliNode*) { return OspfSet(kFamilies[kRange]); }
// Neighbours have no D-all handler here; ShowOspfNeighbours below serves it.
CliResult CCliSession::AddOspfNeighbour(const CliNode*) { return OspfAdd(kFamilies[kNeighbour]); }
CliResult CCliSession::ClearOspfNeighbour(const CliNode*) { return OspfClear(kFamilies[kNeighbour]); }
CliResult CCliSession::ShowOspfNeighbour(const CliNode*) { return OspfShowOne(kFamilies[kNeighbour]); }
CliResult CCliSession::SetOspfNeighbour(const CliNode*) { return OspfSet(kFamilies[kNeighbour]); }
CliResult CCliSession::AddOspfVirtualLink(const CliNode*) { return OspfAdd(kFamilies[kLink]); }
CliResult CCliSession::ClearOspfVirtualLink(const CliNode*) { return OspfClear(kFamilies[kLink]); }
CliResult CCliSession::ShowOspfVirtualLink(const CliNode*) { return OspfShowOne(kFamilies[kLink]); }
CliResult CCliSession::SetOspfVirtualLink(const CliNode*) { return OspfSet(kFamilies[kLink]); }
CliResult CCliSession::AddOspfExternal(const CliNode*) { return OspfAdd(kFamilies[kExternal]); }
CliResult CCliSession::ClearOspfExternal(const CliNode*) { return OspfClear(kFamilies[kExternal]); }
CliResult CCliSession::ShowOspfExternal(const CliNode*) { return OspfShowOne(kFamilies[kExternal]); }
CliResult CCliSession::ShowOspfExternals(const CliNode*)
{
    state.work9 = 0;
    return OspfShowAll(kFamilies[kExternal], false);
}
CliResult CCliSession::SetOspfExternal(const CliNode*) { return OspfSet(kFamilies[kExternal]); }

// RIP external commands go through the same skeleton, using the RIP family row.
CliResult CCliSession::AddRipExternal(const CliNode*) { return OspfAdd(kFamilies[kRip]); }
CliResult CCliSession::ClearRipExternal(const CliNode*) { return OspfClear(kFamilies[kRip]); }
CliResult CCliSession::ShowRipExternal(const CliNode*) { return OspfShowOne(kFamilies[kRip]); }
CliResult CCliSession::ShowRipExternals(const CliNode*)
{
    state.work9 = 0;
    return OspfShowAll(kFamilies[kRip], false);
}
CliResult CCliSession::SetRipExternal(const CliNode*) { return OspfSet(kFamilies[kRip]); }

// D OSPF VL: all links, or one with REM-RID: and AREA:.
CliResult CCliSession::ShowOspfVirtualLinks(const CliNode* table)
{
    const Family& f = kFamilies[kLink];
    // Cleared so a listing started here never applies a neighbour filter.
    state.work9 = 0;
    if (cursor < tokenCount) {
        const char* word = Token(cursor);
        // A "?" right after D OSPF VL gives the D-all help.
        if (IsQuestion(word))
            return ShowHelp(f.help[kVerbShowAll], cursor);
        if (!CliTokenHasKeyword(word, "REM-RID:"))
            return ReportMessage(kMsgUnexpected, word);
        // Moves past REM-RID: because OspfParseKeys steps back one token to take it as the key;
        // AREA: then comes from the next token.
        ++cursor;
        return ShowOspfVirtualLink(table);
    }
    return OspfShowAll(f, false);
}

// D OSPF NEIGH [IP:n|NONE|A]: state.work9 set when filtered, state.work7 the
// Ip resource number shown (0xFFFE for none).
CliResult CCliSession::ShowOspfNeighbours(const CliNode*)
{
    const Family& f = kFamilies[kNeighbour];
    state.work9 = 0;
    if (cursor < tokenCount) {
        const char* word = Token(cursor);
        if (IsQuestion(word))
            return ShowHelp(f.help[kVerbShowAll], cursor);
        if (!CliTokenHasKeyword(word, "IP:"))
            return ReportMessage(kMsgUnexpected, word);
        // Skips the three characters of "IP:".
        const char* value = word + 3;
        ++cursor;
        if (value[0] == '\0')
            return OspfHelpOr(f, kVerbShowAll, kMsgBadParameter, word);
        uint16_t ip = 0;
        // A number is tried first, so "IP:NONE" reaches the NONE case. For example, IP:12 lists
        // only rows whose IP: is 12, and IP:1000 gives kMsgInvalidValue.
        if (ValParseU16(value, &ip)) {
            if (ip > 999)
                return ReportMessage(kMsgInvalidValue, word);
            state.work9 = 1;
            state.work7 = ip;
        } else if (TxtEqualNoCase(value, "NONE")) {
            state.work9 = 1;
            state.work7 = kNoIpRes;
        } else if (!TxtEqualNoCase(value, "A")) {
            return ReportMessage(kMsgBadValue, word);
        }
        if (cursor < tokenCount)
            return OspfHelpOr(f, kVerbShowAll, kMsgUnexpected, Token(cursor));
    }
    // true skips OspfShowAll's own extra token check, since the tokens have already been checked
    // above.
    return OspfShowAll(f, true);
}

// ---------------------------------------------------------------- help

namespace {

using Op = CliHelpOp;

// First lines of the D OSPF RANGE: help; the range parameter rows are listed after them.
constexpr CliHelpElement kRangeShowLines[] = {
    {.op = Op::Line, .text = "D OSPF RANGE:x.x.x.x/yy AREA:val                    Display an OSPF range"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "RANGE:", .text2 = "Range IP address and mask in Slash Notation", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "[1-126.x.x.x, 128-223.x.x.x]/[0..32]"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "AREA:", .text2 = "Area ID [0.0.0.0 - 255.255.255.255]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF range ", .text2 = "parameters:"},
    {.op = Op::End},
};

constexpr CliHelpElement kRangeSetLines[] = {
    {.op = Op::Line, .text = "S OSPF RANGE:x.x.x.x/yy AREA:val par:val [par:val]  Set OSPF range's parameters"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "RANGE:", .text2 = "Range IP address and mask in Slash Notation", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "[1-126.x.x.x, 128-223.x.x.x]/[0..32]"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "AREA:", .text2 = "Area ID [0.0.0.0 - 255.255.255.255]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF range ", .text2 = "parameters:"},
    {.op = Op::End},
};

// Key lines shared by the A, D and S help of virtual links, appended after each verb's own first
// lines.
constexpr CliHelpElement kLinkKeyLines[] = {
    {.op = Op::Param, .width = 11, .text = "REM-RID:", .text2 = "Remote Router Id [1-126.x.x.x, 127.0.0.1, 128-223.x.x.x] <Mandatory>"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "AREA:", .text2 = "Area ID [0.0.0.0 - 255.255.255.255]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF virtual link ", .text2 = "parameters:"},
    {.op = Op::End},
};

constexpr CliHelpElement kLinkAddFirst[] = {
    {.op = Op::Line, .text = "A OSPF VL REM-RID:val AREA:val [par:val]     Add an OSPF virtual link"},
    {.op = Op::Empty},
    {.op = Op::End},
};

// The summary value 160 equals the D-one help code in the virtual link family row.
constexpr CliHelpElement kLinkShowFirst[] = {
    {.op = Op::Summary, .value = 160},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kLinkSetFirst[] = {
    {.op = Op::Line, .text = "S OSPF VL REM-RID:val AREA:val"},
    {.op = Op::Line, .text = "          par:val [par:val]           Set OSPF virtual link's parameter(s)"},
    {.op = Op::End},
};

// Help lines of A OSPF EXTERNAL:; the key and parameter rows come from CliOspfExternalAddRows.
constexpr CliHelpElement kOspfExternalAddLines[] = {
    {.op = Op::Columns, .width = 52, .text = "A OSPF EXTERNAL:x.x.x.x/yy PROT:val", .text2 = "Add an OSPF external route"},
    {.op = Op::Line, .text = "       ACTION:val [METRIC:val] [TYPE:val]"},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kOspfExternalClearLines[] = {
    {.op = Op::Columns, .width = 50, .text = "C OSPF EXTERNAL:x.x.x.x/yy PROT:val", .text2 = "Clear an OSPF external route"},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kOspfExternalShowLines[] = {
    {.op = Op::Columns, .width = 48, .text = "D OSPF EXTERNAL:x.x.x.x/yy PROT:val", .text2 = "Display an OSPF external route"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "EXTERNAL:", .text2 = "External route IP address and mask in Slash Notation", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "[0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "PROT:", .text2 = "Routing protocol [ANY, LOCAL, STATIC, RIP]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF external route ", .text2 = "parameters:"},
    {.op = Op::End},
};

// Help lines of D OSPF EXTERNAL without a key; it lists the same rows as D with a key.
constexpr CliHelpElement kOspfExternalShowAllLines[] = {
    {.op = Op::Columns, .width = 35, .text = "D OSPF EXTERNAL", .text2 = "Display all configured OSPF external routes"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF external route ", .text2 = "parameters:"},
    {.op = Op::End},
};

constexpr CliHelpElement kOspfExternalSetLines[] = {
    {.op = Op::Columns, .width = 55, .text = "S OSPF EXTERNAL:x.x.x.x/yy PROT:val par:val [par:val]", .text2 = "Set OSPF external route"},
    {.op = Op::Indented, .width = 55, .text = "parameters"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "EXTERNAL:", .text2 = "External route IP address and mask in Slash Notation", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "[0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "PROT:", .text2 = "Routing protocol [ANY, LOCAL, STATIC, RIP]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "OSPF external route ", .text2 = "parameters:"},
    {.op = Op::End},
};

// Help lines of A RIP EXTERNAL:; the rows come from CliRipExternalAddRows.
constexpr CliHelpElement kRipExternalAddLines[] = {
    {.op = Op::Columns, .width = 54, .text = "A RIP EXTERNAL:x.x.x.x/yy PROT:val", .text2 = "Add a RIP external route"},
    {.op = Op::Columns, .width = 54, .text = "      ACTION:val [METRIC:val]", .text2 = ""},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kRipExternalClearLines[] = {
    {.op = Op::Columns, .width = 52, .text = "C RIP EXTERNAL:x.x.x.x/yy PROT:val", .text2 = "Clear a RIP external route"},
    {.op = Op::Empty},
    {.op = Op::End},
};

constexpr CliHelpElement kRipExternalShowLines[] = {
    {.op = Op::Columns, .width = 50, .text = "D RIP EXTERNAL:x.x.x.x/yy PROT:val", .text2 = "Display a RIP external route"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "EXTERNAL:", .text2 = "External route IP address and mask in Slash Notation", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "[0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "PROT:", .text2 = "Routing protocol [ANY, LOCAL, STATIC, OSPF]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "RIP external route ", .text2 = "parameters:"},
    {.op = Op::End},
};

constexpr CliHelpElement kRipExternalShowAllLines[] = {
    {.op = Op::Columns, .width = 36, .text = "D RIP EXTERNAL", .text2 = "Display all configured RIP external routes"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "RIP external route ", .text2 = "parameters:"},
    {.op = Op::End},
};

constexpr CliHelpElement kRipExternalSetLines[] = {
    {.op = Op::Columns, .width = 56, .text = "S RIP EXTERNAL:x.x.x.x/yy PROT:val par:val [par:val]", .text2 = "Set RIP external route"},
    {.op = Op::Indented, .width = 56, .text = "parameters"},
    {.op = Op::Empty},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "EXTERNAL:", .text2 = "External route IP address and mask in Slash Notation", .text3 = "<Mandatory>"},
    {.op = Op::Indented, .width = 11, .text = "[0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]"},
    {.op = Op::Param, .width = 11, .width2 = 56, .text = "PROT:", .text2 = "Routing protocol [ANY, LOCAL, STATIC, OSPF]", .text3 = "<Mandatory>"},
    {.op = Op::Empty},
    {.op = Op::Heading, .text = "RIP external route ", .text2 = "parameters:"},
    {.op = Op::End},
};

}  // namespace

// Help rows for A OSPF EXTERNAL: with the keys included. Table and field are zero because these
// rows are only listed, never matched by OspfSetParams.
constexpr CliParamDesc CliOspfExternalAddRows[] = {
    {"EXTERNAL:", "External route IP address and mask in Slash Notation    <Mandatory>\r\n"
        "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 0, 0, 0},
    {"PROT:", "Routing protocol [ANY, LOCAL, STATIC, RIP]              <Mandatory>", 0, 0, 0},
    {"ACTION:", "Accept/Ignore flag [IGNORE, ACCEPT]                     <Mandatory>", 0, 0, 0},
    {"METRIC:", "Metric used for redistribute this route [*, 1..65535]   <Optional>", 0, 0, 0},
    {"TYPE:", "Type of external route [1, 2]                           <Optional>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Help rows for C: only the two keys, since C takes nothing else.
constexpr CliParamDesc kOspfExternalClearRows[] = {
    {"EXTERNAL:", "External route IP address and mask in Slash Notation    <Mandatory>\r\n"
        "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 0, 0, 0},
    {"PROT:", "Routing protocol [ANY, LOCAL, STATIC, RIP]              <Mandatory>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Shared by the D-one, D-all and S help of OSPF externals.
constexpr CliParamDesc kOspfExternalShowRows[] = {
    {"EXTERNAL:", "External network IP address and mask in Slash Notation", 0, 0, 0},
    {"PROT:", "Routing protocol [ANY, LOCAL, STATIC, RIP]", 0, 0, 0},
    {"ACTION:", "Accept/Ignore flag [IGNORE, ACCEPT]", 0, 0, 0},
    {"METRIC:", "Metric used for redistribute this route [*, 1..65535]", 0, 0, 0},
    {"TYPE:", "Type of external route [1, 2]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// Help rows for A RIP EXTERNAL:, keys included, with the RIP protocol and metric ranges.
constexpr CliParamDesc CliRipExternalAddRows[] = {
    {"EXTERNAL:", "External route IP address and mask in Slash Notation    <Mandatory>\r\n"
        "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 0, 0, 0},
    {"PROT:", "Routing protocol [ANY, LOCAL, STATIC, OSPF]             <Mandatory>", 0, 0, 0},
    {"ACTION:", "Accept/Ignore flag [IGNORE, ACCEPT]                     <Mandatory>", 0, 0, 0},
    {"METRIC:", "Metric used for redistribute this route [*, 1..16]      <Optional>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Help rows for C RIP EXTERNAL:: the two keys only.
constexpr CliParamDesc kRipExternalClearRows[] = {
    {"EXTERNAL:", "External route IP address and mask in Slash Notation    <Mandatory>\r\n"
        "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 0, 0, 0},
    {"PROT:", "Routing protocol [ANY, LOCAL, STATIC, OSPF]             <Mandatory>", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Shared by the D-one, D-all and S help of RIP externals.
constexpr CliParamDesc kRipExternalShowRows[] = {
    {"EXTERNAL:", "External network IP address and mask in Slash Notation\r\n"
        "           [0.0.0.0, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]/[0..32]", 0, 0, 0},
    {"PROT:", "Routing protocol [ANY, LOCAL, STATIC, OSPF]", 0, 0, 0},
    {"ACTION:", "Accept/Ignore flag [IGNORE, ACCEPT]", 0, 0, 0},
    {"METRIC:", "Metric used for redistribute this route [*, 1..16]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

}  // namespace

// The fixed lines of a help text, then the paged list of its rows.
CliResult CCliSession::OspfRipHelp(const CliHelpElement* first, const CliHelpElement* lines,
                                   const CliParamDesc* rows, uint32_t helpIndex)
{
    // The verb's own first lines come first; shared lines follow only when given.
    AppendHelpLines(first);
    if (lines)
        AppendHelpLines(lines);
    // The fixed lines are sent before the row listing starts, which may continue over several
    // rounds.
    CommitOutput();
    return ListParamTable(rows, helpIndex, 10);
}

CliResult CCliSession::HelpShowOspfRange(uint32_t helpIndex)
{
    // Range help lists the range parameter rows after the key lines.
    return OspfRipHelp(kRangeShowLines, nullptr, CliOspfRangeParamTable, helpIndex);
}
CliResult CCliSession::HelpSetOspfRange(uint32_t helpIndex)
{
    return OspfRipHelp(kRangeSetLines, nullptr, CliOspfRangeParamTable, helpIndex);
}
CliResult CCliSession::HelpAddOspfVirtualLink(uint32_t helpIndex)
{
    // The three virtual link help texts differ only in their first lines and share the key lines
    // and parameter rows.
    return OspfRipHelp(kLinkAddFirst, kLinkKeyLines, CliOspfVlParamTable, helpIndex);
}
CliResult CCliSession::HelpShowOspfVirtualLink(uint32_t helpIndex)
{
    return OspfRipHelp(kLinkShowFirst, kLinkKeyLines, CliOspfVlParamTable, helpIndex);
}
CliResult CCliSession::HelpSetOspfVirtualLink(uint32_t helpIndex)
{
    return OspfRipHelp(kLinkSetFirst, kLinkKeyLines, CliOspfVlParamTable, helpIndex);
}
CliResult CCliSession::HelpAddOspfExternal(uint32_t helpIndex)
{
    // External help texts use their own row tables, which include the keys, instead of the
    // family's parameter rows.
    return OspfRipHelp(kOspfExternalAddLines, nullptr, CliOspfExternalAddRows, helpIndex);
}
CliResult CCliSession::HelpClearOspfExternal(uint32_t helpIndex)
{
    return OspfRipHelp(kOspfExternalClearLines, nullptr, kOspfExternalClearRows, helpIndex);
}
CliResult CCliSession::HelpShowOspfExternal(uint32_t helpIndex)
{
    return OspfRipHelp(kOspfExternalShowLines, nullptr, kOspfExternalShowRows, helpIndex);
}
CliResult CCliSession::HelpShowOspfExternals(uint32_t helpIndex)
{
    return OspfRipHelp(kOspfExternalShowAllLines, nullptr, kOspfExternalShowRows, helpIndex);
}
CliResult CCliSession::HelpSetOspfExternal(uint32_t helpIndex)
{
    // S lists the same rows as D, ACTION: included.
    return OspfRipHelp(kOspfExternalSetLines, nullptr, kOspfExternalShowRows, helpIndex);
}
CliResult CCliSession::HelpAddRipExternal(uint32_t helpIndex)
{
    return OspfRipHelp(kRipExternalAddLines, nullptr, CliRipExternalAddRows, helpIndex);
}
CliResult CCliSession::HelpClearRipExternal(uint32_t helpIndex)
{
    return OspfRipHelp(kRipExternalClearLines, nullptr, kRipExternalClearRows, helpIndex);
}
CliResult CCliSession::HelpShowRipExternal(uint32_t helpIndex)
{
    return OspfRipHelp(kRipExternalShowLines, nullptr, kRipExternalShowRows, helpIndex);
}
CliResult CCliSession::HelpShowRipExternals(uint32_t helpIndex)
{
    return OspfRipHelp(kRipExternalShowAllLines, nullptr, kRipExternalShowRows, helpIndex);
}
CliResult CCliSession::HelpSetRipExternal(uint32_t helpIndex)
{
    // RIP S help uses the D rows as well.
    return OspfRipHelp(kRipExternalSetLines, nullptr, kRipExternalShowRows, helpIndex);
}
