// The parameter commands of the ProvC and ProvS resources: their rows,
// setters and displays.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_container.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_service.h"
#include "services/access/access_common.h"
#include "services/srv_params.h"

// Rows in display order. Each server's PATH id (14, 17, 20) sits before its PORT id (15, 18, 21)
// in numbering but after it in the table. The all-null row ends the table.
constexpr CliParamDesc CliProvCParamTable[] = {
    {"DESCR:", kResDescrHelp, 752, 6, 0},
    {"LOG:", kResLogHelp, 236, 6, 0},
    {"SRCADD:", "Source IP address for outgoing connections\r\n           [R-ID, OUT-IP, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 236, 7, 0},
    {"TOS:", kResTosHelp, 236, 8, 0},
    {"PROT:", "Select the transport type [SSL]                           <ReadOnly>", 236, 12, 0},
    {"PROC-RTY-DELAY:", "Delay between subsequent procedure reties [1..3600 sec].\r\n           NOTE: There is no limit to retry attempts.", 236, 9, 0},
    {"CONN-RTY-DELAY:", "Delay between subsequent reconnections [1..3600 sec].\r\n           NOTE: There is no limit to reconnection attempts.", 236, 10, 0},
    {"RESP-WAIT-TIME:", "Minimal delay between submission of a request and its completion\r\n           [1..3600 sec]", 236, 11, 0},
    {"SERVER1:", "1st provisioning server IP address [1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] or FQDN name of max 64 characters in the range\r\n           ['0'..'9', 'a'..'z', '-', '.' ]. FQDN name is forced to lower case.", 236, 13, 0},
    {"PORT1:", "Port to be used for 1st provisioning server [AUTO, 1..65535]", 236, 15, 0},
    {"PATH1:", "Virtual path for 1st provisioning server\r\n           Max 128 chars. Spaces require double quotes (E.g. \"/sys/My path/\")", 236, 14, 0},
    {"SERVER2:", "2nd provisioning server IP address [1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] or FQDN name of max 64 characters in the range\r\n           ['0'..'9', 'a'..'z', '-', '.' ]. FQDN name is forced to lower case.", 236, 16, 0},
    {"PORT2:", "Port to be used for 2nd provisioning server [AUTO, 1..65535]", 236, 18, 0},
    {"PATH2:", "Virtual path for 2nd provisioning server\r\n           Max 128 chars. Spaces require double quotes (E.g. \"/sys/My path/\")", 236, 17, 0},
    {"SERVER3:", "3rd provisioning server IP address [1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x] or FQDN name of max 64 characters in the range\r\n           ['0'..'9', 'a'..'z', '-', '.' ]. FQDN name is forced to lower case.", 236, 19, 0},
    {"PORT3:", "Port to be used for 3rd provisioning server [AUTO, 1..65535]", 236, 21, 0},
    {"PATH3:", "Virtual path for 3rd provisioning server\r\n           Max 128 chars. Spaces require double quotes (E.g. \"/sys/My path/\")", 236, 20, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// ProvS rows. The all-null row ends the table.
constexpr CliParamDesc CliProvSParamTable[] = {
    {"DESCR:", kResDescrHelp, 753, 6, 0},
    {"LOG:", kResLogHelp, 237, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 237, 7, 0},
    {"WDIR:", "Working directory where the provisioning files are saved.\r\n           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n           Max 128 chars. Spaces require double quotes (E.g. \"C:\\My dir\\\").", 237, 8, 0},
    {"IPSRC:", "Incoming requests: accepted source IP address\r\n           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]", 237, 9, 0},
    {"IPSRCLIST:", "Incoming requests: list of further accepted source IP addresses\r\n           [#, IP/IR/RU/MR listname]", 237, 10, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Value stored for SSL; PLAIN stores 0. ShowProvCParams prints PLAIN for any value other than this
// one.
constexpr uint8_t kProtSsl = 1;
constexpr size_t kHostNameMax = 64;
constexpr uint32_t kIndent = 7;
// Continuation indent for a wrapped path: 7 + 6 characters of "PATH1:" = 13.
constexpr uint32_t kPathIndent = 13;
// 7 + 5 characters of "WDIR:" = 12.
constexpr uint32_t kWdirIndent = 12;

// SRCADD: is parsed and stored by the router-id address helper.
int SetSource(uint16_t port, uint16_t id, const char* value) { return IpSetRouterIdAddr(port, id, value, false); }

// PROT: only PLAIN or SSL parse; the block refuses every value.
int SetProt(uint16_t port, uint16_t id, const char* value) {
    // PLAIN leaves prot at 0, and SSL sets kProtSsl. Any other word is refused here as
    // CFG_OUT_OF_RANGE without reaching the block.
    uint8_t prot = 0;
    if (TxtEqualNoCase(value, "SSL"))
        prot = kProtSsl;
    else if (!TxtEqualNoCase(value, "PLAIN"))
        return CFG_OUT_OF_RANGE;
    uint32_t length = sizeof prot;
    return PortSetParam(port, id, &prot, &length);
}

// A server: a dotted address, else a host name of at most 64 characters
// (empty for none).
int SetServer(uint16_t port, uint16_t id, const char* value) {
    cHostOrAddr host{};
    uint32_t address = 0;
    // Dotted-address parsing is tried first, so text that parses as an address is never stored as
    // a name.
    if (ValParseIPv4(value, &address)) {
        host.SetAddress(address);
    } else {
        // A name of 64 characters passes and 65 fails. An empty text is stored as an empty name.
        if (std::strlen(value) > kHostNameMax) return CFG_INVALID_LENGTH;
        host.SetName(value);
    }
    // The whole cHostOrAddr is stored. The block's CheckServer compares it with the stored 70-byte
    // field.
    uint32_t length = sizeof host;
    return PortSetParam(port, id, &host, &length);
}

// A server port: "AUTO" (0) or 1..65535.
int SetServerPort(uint16_t port, uint16_t id, const char* value) {
    uint16_t number = 0;
    if (!TxtEqualNoCase(value, "AUTO")) {
        if (!ValParseU16(value, &number)) return CFG_INVALID_VALUE;
        // "0" parses but is refused, so a stored 0 can only come from AUTO.
        if (number == 0) return CFG_OUT_OF_RANGE;
    }
    uint32_t length = sizeof number;
    return PortSetParam(port, id, &number, &length);
}

// Setters in the table's display order. Each path is text limited to 128 characters.
constexpr CliResParamSetter kProvCSetters[] = {
    {6, K::Log},
    {7, K::Custom, 0, 0, 0, SetSource},
    {8, K::Qos},
    {12, K::Custom, 0, 0, 0, SetProt},
    {9, K::U16},
    {10, K::U16},
    {11, K::U16},
    {13, K::Custom, 0, 0, 0, SetServer},
    {15, K::Custom, 0, 0, 0, SetServerPort},
    {14, K::Text, 128},
    {16, K::Custom, 0, 0, 0, SetServer},
    {18, K::Custom, 0, 0, 0, SetServerPort},
    {17, K::Text, 128},
    {19, K::Custom, 0, 0, 0, SetServer},
    {21, K::Custom, 0, 0, 0, SetServerPort},
    {20, K::Text, 128},
};

constexpr CliResParamSetter kProvSSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::Text, 128},
    {9, K::Ipv4Any},
    {10, K::ListRef},
};

struct ServerKeywords {
    const char* server;
    const char* port;
    const char* path;
};
// Indexed in step with the servers array in ShowProvCParams, so both must list the servers in the
// same order.
constexpr ServerKeywords kServerKeywords[] = {
    {"SERVER1:", "PORT1:", "PATH1:"},
    {"SERVER2:", "PORT2:", "PATH2:"},
    {"SERVER3:", "PORT3:", "PATH3:"},
};

}  // namespace

// ProvC needs no special token, so the shared loop parses the whole command.
int CCliSession::SetProvCParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliProvCParamTable, kProvCSetters, std::size(kProvCSetters));
}

int CCliSession::SetProvSParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliProvSParamTable, kProvSSetters, std::size(kProvSSetters));
}

// Reads the ProvC record and appends two general lines, then three lines for each of the three
// servers. Both the failed read and the full display return false.
bool CCliSession::ShowProvCParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordPROVCLI rec{};
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec))
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    char source[32] = {};
    IpFormatRouterIdAddr(rec.p7, source, sizeof source, false);
    char qosText[8] = {};
    // Also decides the port shown for AUTO further down.
    const bool ssl = rec.p12 == kProtSsl;
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -12)
        .AppendText("SRCADD:").AppendTextWidth(source, -28)
        .AppendText("TOS:").AppendTextWidth(AccessQosText(&rec.p8, qosText), -9)
        .AppendText("PROT:").AppendText(ssl ? "SSL" : "PLAIN")
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("PROC-RTY-DELAY:").AppendUIntWidth(rec.p9, -11)
        .AppendText("CONN-RTY-DELAY:").AppendUIntWidth(rec.p10, -10)
        .AppendText("RESP-WAIT-TIME:").AppendUInt(rec.p11)
        .AppendNewline();

    // References to the record's fields let one loop handle all three server, port and path
    // triples. A reference to an array binds only to an array of exactly 70 or 129 bytes, so these
    // extents must match the record.
    const struct {
        const uint8_t (&server)[70];
        uint16_t port;
        const uint8_t (&path)[129];
    } servers[] = {{rec.p13, rec.p15, rec.p14}, {rec.p16, rec.p18, rec.p17}, {rec.p19, rec.p21, rec.p20}};
    for (size_t i = 0; i < std::size(servers); ++i) {
        const ServerKeywords& keys = kServerKeywords[i];
        cHostOrAddr host{};
        // The stored bytes are copied into a local cHostOrAddr so that its kind can be read.
        std::memcpy(&host, servers[i].server, sizeof host);
        out.AppendSpaces(kIndent).AppendText(keys.server);
        if (host.kind == cHostOrAddr::kHostName) {
            // One byte longer than the name and zero-filled, so a name filling its whole field is
            // still terminated.
            char name[sizeof host.name + 1] = {};
            std::memcpy(name, host.name, strnlen(host.name, sizeof host.name));
            out.AppendText(name);
        } else {
            char address[16] = {};
            // A kind that is neither a name nor an address prints as address 0.
            FmtIPv4Padded(host.kind == cHostOrAddr::kAddress ? host.address : 0, address);
            out.AppendText(address);
        }
        out.AppendNewline();
        out.AppendSpaces(kIndent).AppendText(keys.port);
        // A stored 0 means AUTO. It shows with its implied port: AUTO(443) under SSL, AUTO(80)
        // otherwise.
        if (servers[i].port != 0)
            out.AppendUInt(servers[i].port);
        else
            out.AppendText("AUTO(").AppendUInt(ssl ? 443 : 80).AppendText(")");
        out.AppendNewline();
        char path[130];
        AccessFieldText(servers[i].path, sizeof servers[i].path, path);
        out.AppendSpaces(kIndent).AppendText(keys.path);
        out.AppendText(CliWrapText(path, kPathIndent, scratchB, sizeof scratchB)).AppendNewline();
    }
    return false;
}

// Reads the ProvS record and appends its log, activation, working directory and source lines. It
// returns false in every case.
bool CCliSession::ShowProvSParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordPROVSRV rec{};
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec))
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -21)
        .AppendText("ACT:").AppendText(KwNoYesName(rec.p7))
        .AppendNewline();
    char wdir[sizeof rec.p8 + 1];
    AccessFieldText(rec.p8, sizeof rec.p8, wdir);
    out.AppendSpaces(kIndent).AppendText("WDIR:");
    out.AppendText(CliWrapText(wdir, kWdirIndent, scratchB, sizeof scratchB)).AppendNewline();

    char address[16] = "*";
    // An address of 0 shows as "*".
    if (rec.p9 != 0) FmtIPv4Padded(rec.p9, address);
    char list[32] = {};
    // A failed list lookup leaves IPSRCLIST: empty.
    if (ListGetResParamRef(port, 10, true, list, sizeof list) != CFG_SUCCESS) list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -19)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    return false;
}
