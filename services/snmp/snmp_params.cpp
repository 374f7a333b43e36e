// The parameter commands of the Snmp and Sntp resources: their rows,
// setters and displays.
#include <array>
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"
#include "services/common/port_checks.h"
#include "services/snmp/snmp_blocks.h"
#include "services/srv_params.h"

// Rows of the Snmp resource in display and help order. The third field is the owner and the fourth
// the parameter id; SetSnmpParams hands the table as it stands to SetResParamsByRows, which pairs
// each id with its entry in kSnmpSetters. The DESCR row is owned by 546, while every other row is
// owned by block 155. The null row ends the table.
constexpr CliParamDesc CliSnmpParamTable[] = {
    {"DESCR:", kResDescrHelp, 546, 6, 0},
    {"LOG:", kResLogHelp, 155, 6, 0},
    {"ACT:", "Agent activation [NO, YES]", 155, 7, 0},
    {"udp-locport:", "SNMP local UDP port for incoming requests [161]        <Read Only>", 155, 8, 0},
    {"COMMUNITY:", "SNMP Community name.\r\n           Max 32 ASCII characters. Space not allowed.", 155, 10, 0},
    {"IPSRC:", "Incoming requests: accepted source IP address\r\n           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 155, 14, 0},
    {"IPSRCLIST:", "Incoming requests: list of further accepted source IP addresses\r\n           [#, IP/IR/RU/MR listname]", 155, 15, 0},
    {"TRAP:", "Enable SNMP traps generation [NO, YES]", 155, 11, 0},
    {"AUTHTRAP:", "Enable SNMP authentication-failure traps generation [NO, YES]", 155, 12, 0},
    {"TRAPREP:", "Traps repetition period [NO, 1..255 min.]", 155, 17, 0},
    {"TRAPDEST:", "Traps destination IP address: specific IP or IP/IR list name\r\n           [#, ListName, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 155, 13, 0},
    {"TRAPSRC:", "Source IP address for traps [R-ID, OUT-IP, 1-126.x.x.x,\r\n           127.0.0.1, 128-223.x.x.x]", 155, 18, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The Sntp rows carry neither owner nor parameter id: the set handler knows
// them by their position.
constexpr CliParamDesc CliSntpParamTable[] = {
    {"DESCR:", kResDescrHelp, 0, 0, 0},
    {"LOG:", kResLogHelp, 0, 0, 0},
    {kCliParamSeparator, "Client -------------------------------------------------------------", 157, 0, 0},
    {"CLI-ACT:", "Client activation [NO, YES]", 0, 0, 0},
    {"udp-remport:", "Remote UDP port for the client [123]                   <Read Only>", 0, 0, 0},
    {"HOST-1:", "1st SNTP host IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 0, 0, 0},
    {"HOST-2:", "2nd SNTP host IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 0, 0, 0},
    {"HOST-3:", "3rd SNTP host IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 0, 0, 0},
    {"HOST-4:", "4th SNTP host IP address [#, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 0, 0, 0},
    {"SRCADD:", "Source IP address for client requests [R-ID, OUT-IP,\r\n           1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 0, 0, 0},
    {"POLLP:", "Client synchronisation polling period [1..65535 min.]", 0, 0, 0},
    {"NRTY:", "Client synchronisation retries number [0..255]", 0, 0, 0},
    {"TBW:", "Client time to wait before retry [1..65535 sec.]", 0, 0, 0},
    {"TBD:", "Client retry delay [1..65535 sec.]", 0, 0, 0},
    {kCliParamSeparator, "Server -------------------------------------------------------------", 157, 0, 0},
    {"SRV-ACT:", "Server activation [NO, YES]", 0, 0, 0},
    {"udp-locport:", "Local UDP port for the server [1..65535]", 0, 0, 0},
    {"IPSRC:", "Incoming requests: accepted source IP address\r\n           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 0, 0, 0},
    {"IPSRCLIST:", "Incoming requests: list of further accepted source IP addresses\r\n           [#, IP/IR/RU/MR listname]", 0, 0, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Owner of every Sntp row but DESCR once MakeSntpSetRows has filled them in; the separator rows
// already carry it.
constexpr uint16_t kSntpBlock = 157;
// Owner that MakeSntpSetRows gives the DESCR row, the only row at position 0.
constexpr uint16_t kSntpType = 547;
// Matches the 32-character limit in the COMMUNITY help text; SetCommunity's field is one byte
// longer.
constexpr size_t kCommunityMax = 32;
constexpr size_t kListNameMax = 16;
// The list item types SrvCheckListRef accepts for a trap destination list; the TRAPDEST help names
// IP and IR lists.
constexpr uint8_t kTrapListTypes[] = {8, 9};
// TRAPDEST is one row but two stored parameters: the address under the row's own id 13 and the
// list under 16, which has no row of its own.
constexpr uint16_t kTrapAddress = 13;
constexpr uint16_t kTrapList = 16;

int SetCommunity(uint16_t port, uint16_t id, const char* value) {
    // strnlen is bounded at kCommunityMax + 1, so an unterminated or very long text is read no
    // further than one byte past the limit. Example: a 40-character name gives n = 33 and is
    // refused; "public" gives n = 6.
    const size_t n = strnlen(value, kCommunityMax + 1);
    if (n > kCommunityMax) return CFG_INVALID_LENGTH;
    // The zeroed field of 33 bytes is written in full. "public" is stored as 6 characters followed
    // by 27 zero bytes, so the text is always terminated. An empty name is accepted and stores all
    // zeros.
    char field[kCommunityMax + 1] = {};
    std::memcpy(field, value, n);
    uint32_t length = sizeof field;
    return PortSetParam(port, id, field, &length);
}

// "#" or an address stores the address and no list; a list name stores the
// list, which clears the address. The list is looked up and checked before
// anything is stored, so that a refused list keeps the trap destination.
int SetTrapDest(uint16_t port, uint16_t, const char* value) {
    // The id argument is ignored because the value decides which of the two parameters (13 or 16)
    // is written. "#" stores address 0, the same as no address.
    uint32_t address = 0;
    if (std::strcmp(value, "#") == 0 || ValParseIPv4(value, &address)) {
        uint32_t length = sizeof address;
        int r = PortSetParam(port, kTrapAddress, &address, &length);
        // If the address store fails, the list store is skipped and the stored list is left as it
        // was.
        if (r != CFG_SUCCESS) return r;
        uint8_t none = 0;
        length = sizeof none;
        return PortSetParam(port, kTrapList, &none, &length);
    }
    const size_t n = strnlen(value, kListNameMax + 1);
    // An empty text fails ValParseIPv4 and arrives here, where it is refused as a length error. So
    // is a name over 16 characters.
    if (n == 0 || n > kListNameMax) return CFG_INVALID_LENGTH;
    uint8_t list = 0;
    // The name is turned into a list id and then checked against the accepted item types. Either
    // failure returns before PortSetParam runs.
    int r = ListIdByName(value, &list, 0);
    if (r != CFG_SUCCESS) return r;
    r = SrvCheckListRef(list, false, kTrapListTypes, std::size(kTrapListTypes));
    if (r != CFG_SUCCESS) return r;
    uint32_t length = sizeof list;
    return PortSetParam(port, kTrapList, &list, &length);
}

// "NO" for 0, else 1..255 minutes.
int SetTrapRep(uint16_t port, uint16_t id, const char* value) {
    uint8_t minutes = 0;
    // "NO" matches without regard to case and stores 0.
    if (!TxtEqualNoCase(value, "NO")) {
        if (!ValParseU8(value, &minutes)) return CFG_INVALID_VALUE;
        // "0" parses but is refused, so 0 can only be stored through "NO". Example: "15" stores
        // 15; text that ValParseU8 does not take gives CFG_INVALID_VALUE.
        if (minutes == 0) return CFG_OUT_OF_RANGE;
    }
    uint32_t length = sizeof minutes;
    return PortSetParam(port, id, &minutes, &length);
}

// Shared by the Snmp TRAPSRC row and the Sntp SRCADD row, both parameter 18. IpSetRouterIdAddr
// parses R-ID, OUT-IP or an address.
int SetSrcAddr(uint16_t port, uint16_t id, const char* value) { return IpSetRouterIdAddr(port, id, value, false); }

// Maps each parameter id of CliSnmpParamTable to its kind of handling. COMMUNITY is custom and
// carries kCliResSetSecret. udp-locport (8) can only be shown, not set. The three trap ids use
// this file's setters.
constexpr CliResParamSetter kSnmpSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {11, K::NoYes},
    {12, K::NoYes},
    {8, K::ReadOnly},
    {10, K::Custom, 0, kCliResSetSecret, 0, SetCommunity},
    {14, K::Ipv4Any},
    {15, K::ListRef},
    {13, K::Custom, 0, 0, 0, SetTrapDest},
    {17, K::Custom, 0, 0, 0, SetTrapRep},
    {18, K::Custom, 0, 0, 0, SetSrcAddr},
};

// The Sntp rows by position: the parameter each one sets (the remote port
// row has none of its own and answers read only).
constexpr uint16_t kSntpRemotePortRow = 0xFF00;
// Parallel to CliSntpParamTable entry by entry: DESCR, LOG, separator, CLI-ACT 12, udp-remport,
// HOST-1..4 13/20/21/22, SRCADD 18, POLLP..TBD 14..17, separator, SRV-ACT 8, udp-locport 7, IPSRC
// 10, IPSRCLIST 11. A row added to the table needs its id inserted here at the same position.
constexpr uint16_t kSntpRowIds[] = {0, 6, 0, 12, kSntpRemotePortRow, 13, 20, 21, 22, 18,
                                    14, 15, 16, 17, 0, 8, 7, 10, 11};
// 19 rows; the table's null terminator sits at this index.
constexpr size_t kSntpRows = std::size(kSntpRowIds);

// The Sntp rows as the set loop reads them: each with the owner and the
// parameter id of its position.
constexpr std::array<CliParamDesc, kSntpRows + 1> MakeSntpSetRows() {
    // Built at compile time. Each of the 19 rows is copied, and the DESCR row gets owner 547 while
    // every other row gets 157. Example: position 5 (HOST-1) becomes owner 157, id 13.
    std::array<CliParamDesc, kSntpRows + 1> rows{};
    for (size_t i = 0; i < kSntpRows; ++i) {
        rows[i] = CliSntpParamTable[i];
        rows[i].owner = i == 0 ? kSntpType : kSntpBlock;
        rows[i].paramId = kSntpRowIds[i];
    }
    // The terminator is copied last so that the set loop still finds a null keyword at the end.
    rows[kSntpRows] = CliSntpParamTable[kSntpRows];
    return rows;
}
constexpr auto kSntpSetRows = MakeSntpSetRows();
// Fails to build unless the table has exactly kSntpRows rows before its terminator. A table with
// an extra row puts a keyword at this index; a shorter table makes the constexpr read of
// CliSntpParamTable[kSntpRows] out of bounds.
static_assert(kSntpSetRows[kSntpRows].keyword == nullptr, "one position for every Sntp row");

// Adapts SntpSetHostParam to the setter signature. The four HOST rows share it, and each passes
// its own id.
int SetHost(uint16_t port, uint16_t id, const char* value) { return SntpSetHostParam(port, id, value); }

// Keyed by the ids that MakeSntpSetRows gave the rows. The separator and DESCR rows (id 0) have no
// entry here.
constexpr CliResParamSetter kSntpSetters[] = {
    {6, K::Log},
    {12, K::NoYes},
    {kSntpRemotePortRow, K::ReadOnly},
    {13, K::Custom, 0, 0, 0, SetHost},
    {20, K::Custom, 0, 0, 0, SetHost},
    {21, K::Custom, 0, 0, 0, SetHost},
    {22, K::Custom, 0, 0, 0, SetHost},
    {18, K::Custom, 0, 0, 0, SetSrcAddr},
    {14, K::U16},
    {15, K::U8},
    {16, K::U16},
    {17, K::U16},
    {8, K::NoYes},
    {7, K::U16},
    {10, K::Ipv4Any},
    {11, K::ListRef},
};

// Every display line opens with these seven spaces.
constexpr uint32_t kIndent = 7;

// An address with three digits a byte, or the mark given for 0.
const char* AddressText(uint32_t address, const char* zeroMark, char (&buffer)[16]) {
    if (address == 0) return zeroMark;
    FmtIPv4Padded(address, buffer);
    return buffer;
}

}  // namespace

int SntpSetHostParam(uint16_t port, uint16_t paramId, const char* text) {
    uint32_t address = 0;
    // A null text is refused before strcmp runs. "#" stores address 0.
    if (!text || (std::strcmp(text, "#") != 0 && !ValParseIPv4(text, &address))) return CFG_INVALID_VALUE;
    uint32_t length = sizeof address;
    return PortSetParam(port, paramId, &address, &length);
}

int CCliSession::SetSnmpParams(uint32_t type, uint32_t number)
{
    // The Snmp rows already carry owner and id, so the static table is used without any setup.
    return SetResParamsByRows(type, number, CliSnmpParamTable, kSnmpSetters, std::size(kSnmpSetters));
}

bool CCliSession::ShowSnmpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordSNMP rec{};
    // A record that cannot be read ends the display with no output.
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec)) return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -10)
        .AppendText("ACT:").AppendText(KwNoYesName(rec.p7))
        .AppendNewline();
    CliAppendSectionRuler(out, "Agent");
    out.AppendSpaces(kIndent).AppendText("udp-locport:").AppendUIntWidth(rec.p8, -7).AppendNewline();
    // One byte longer than the stored field, so a community that fills the field without a
    // terminator still ends in a zero byte.
    char community[sizeof rec.p10 + 1] = {};
    std::memcpy(community, rec.p10, strnlen(reinterpret_cast<const char*>(rec.p10), sizeof rec.p10));
    out.AppendSpaces(kIndent).AppendText("COMMUNITY:");
    // The flag passed tells AppendSecret whether any community is set: an all-zero field gives
    // false.
    AppendSecret(out, community, community[0] != '\0', 8, "");
    out.AppendNewline();
    char address[16] = {};
    char list[32] = {};
    // IPSRCLIST is parameter 15; a failed lookup shows an empty name.
    if (ListGetResParamRef(port, 15, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(AddressText(rec.p14, "*", address), -25)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    CliAppendSectionRuler(out, "Traps");
    out.AppendSpaces(kIndent)
        .AppendText("TRAP:").AppendTextWidth(KwNoYesName(rec.p11), -9)
        .AppendText("AUTHTRAP:").AppendTextWidth(KwNoYesName(rec.p12), -8)
        .AppendText("TRAPREP:");
    // TRAPREP 0 is shown as "NO", the text SetTrapRep takes for it.
    if (rec.p17 == 0)
        out.AppendText("NO");
    else
        out.AppendUInt(rec.p17);
    out.AppendNewline();
    // The trap list (16) is looked up only when no trap address is stored. The list buffer still
    // holds the IPSRCLIST name from above, which was already output, so it can be reused here.
    // When both are unset, what shows is whatever ListGetResParamRef writes for that case, or
    // empty text if it fails.
    if (rec.p13 == 0 && ListGetResParamRef(port, kTrapList, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    char source[32] = {};
    IpGetFormatRouterIdAddr(port, 18, source, sizeof source, false);
    // A nonzero address always takes precedence over the list, so the "#" mark passed to
    // AddressText is never reached on this line.
    out.AppendSpaces(kIndent)
        .AppendText("TRAPDEST:").AppendTextWidth(rec.p13 != 0 ? AddressText(rec.p13, "#", address) : list, -22)
        .AppendText("TRAPSRC:").AppendText(source)
        .AppendNewline();
    return false;
}

int CCliSession::SetSntpParams(uint32_t type, uint32_t number)
{
    // The Sntp rows are passed with the owners and ids from MakeSntpSetRows, not the bare table
    // whose rows carry none.
    return SetResParamsByRows(type, number, kSntpSetRows.data(), kSntpSetters, std::size(kSntpSetters));
}

bool CCliSession::ShowSntpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordSNTP rec{};
    // As in the Snmp display, a record that cannot be read gives no output.
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec)) return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendText(log).AppendNewline();
    CliAppendSectionRuler(out, "Client");
    // The client's remote port is not stored: always 123.
    out.AppendSpaces(kIndent)
        .AppendText("CLI-ACT:").AppendTextWidth(KwNoYesName(rec.p12), -23)
        .AppendText("udp-remport:123")
        .AppendNewline();
    // Two buffers because each line shows two addresses whose texts must both live until the chain
    // has appended them. They are reused for HOST-3/4 after the first line has been written.
    char a[16] = {};
    char b[16] = {};
    out.AppendSpaces(kIndent)
        .AppendText("HOST-1:").AppendTextWidth(AddressText(rec.p13, "#", a), -24)
        .AppendText("HOST-2:").AppendTextWidth(AddressText(rec.p20, "#", b), -24)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("HOST-3:").AppendTextWidth(AddressText(rec.p21, "#", a), -24)
        .AppendText("HOST-4:").AppendText(AddressText(rec.p22, "#", b))
        .AppendNewline();
    char source[32] = {};
    IpGetFormatRouterIdAddr(port, 18, source, sizeof source, false);
    out.AppendSpaces(kIndent).AppendText("SRCADD:").AppendText(source).AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("POLLP:").AppendUIntWidth(rec.p14, -10)
        .AppendText("NRTY:").AppendUIntWidth(rec.p15, -10)
        .AppendText("TBW:").AppendUIntWidth(rec.p16, -10)
        .AppendText("TBD:").AppendUIntWidth(rec.p17, -10)
        .AppendNewline();
    CliAppendSectionRuler(out, "Server");
    // SRV-ACT is parameter 8 and the server port 7, matching kSntpSetters.
    out.AppendSpaces(kIndent)
        .AppendText("SRV-ACT:").AppendTextWidth(KwNoYesName(rec.p8), -23)
        .AppendText("udp-locport:").AppendUInt(rec.p7)
        .AppendNewline();
    char list[32] = {};
    // The server's accepted source list is parameter 11; a failed lookup shows an empty name.
    if (ListGetResParamRef(port, 11, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(AddressText(rec.p10, "*", a), -25)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    return false;
}
