// The parameter commands of the Radius resource: its rows, setters and
// display.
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
#include "confdb/ports/port_container.h"
#include "confdb/ports/port_secrets.h"
#include "confdb/ports/srv_port_records.h"
#include "confdb/resources/resource_list.h"
#include "ip/routing/ip_routing_service.h"
#include "services/access/access_common.h"
#include "services/srv_params.h"

// Rows in display order, which differs from id order: SRCADD: (14) comes before TOUT: (11) and
// RTY: (10). The all-null row ends the table.
constexpr CliParamDesc CliRadiusParamTable[] = {
    {"DESCR:", kResDescrHelp, 657, 6, 0},
    {"LOG:", kResLogHelp, 197, 6, 0},
    {"ACT:", "Operation activation [NO, YES]", 197, 7, 0},
    {"mxps:", "Maximum allowed packet length [512..4096]", 197, 8, 0},
    {"TOS:", kResTosHelp, 197, 9, 0},
    {"SRCADD:", "Local IP address of RADIUS client [R-ID, OUT-IP, 1-126.x.x.x,\r\n           127.0.0.1, 128-223.x.x.x]", 197, 14, 0},
    {"TOUT:", "Time that RADIUS client waits for RADIUS server responses [1..15\r\n           sec]", 197, 11, 0},
    {"RTY:", "Number of attempts to perform RADIUS request [1..30]", 197, 10, 0},
    {"NAS-IP:", "IP address to be put into NAS-IP-Address [R-ID, 1-126.x.x.x,\r\n           127.0.0.1, 128-223.x.x.x]", 197, 12, 0},
    {"NAS-ID:", "NAS Identifier. Max 64 ASCII characters.\r\n           Spaces require double quotes  (E.g. \"my nas identifier\").", 197, 13, 0},
    {"PRI-IP:", "Primary RADIUS server IP address [#, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x]", 197, 16, 0},
    {"PRI-PORT:", "UDP port of primary RADIUS server [1645, 1812]", 197, 17, 0},
    {"PRI-SECRET:", "Primary RADIUS server preshared secret.\r\n           Max 128 characters in the range [0x1F..0x7F].", 197, 18, 0},
    {"SEC-IP:", "Secondary RADIUS server IP address [#, 1-126.x.x.x, 127.0.0.1,\r\n           128-223.x.x.x]", 197, 19, 0},
    {"SEC-PORT:", "UDP port of secondary RADIUS server [1645, 1812]", 197, 20, 0},
    {"SEC-SECRET:", "Secondary RADIUS server preshared secret. \r\n           Max 128 characters in the range [0x1F..0x7F].", 197, 21, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

using K = CliResSetKind;

// Field size handed to PortSetSecretText for both secrets.
constexpr uint32_t kSecretField = 128;
constexpr uint32_t kIndent = 7;

// NAS-IP and SRCADD: "R-ID", "OUT-IP" or an address.
int SetRouterIdAddr(uint16_t port, uint16_t id, const char* value) {
    // Serves both NAS-IP: (12) and SRCADD: (14).
    return IpSetRouterIdAddr(port, id, value, false);
}

// A server address: "#" (none) or an address.
int SetServerAddr(uint16_t port, uint16_t id, const char* value) {
    uint32_t address = 0;
    // Only the exact text "#" leaves the address at 0. AppendServer prints 0 back as "#".
    if (std::strcmp(value, "#") != 0 && !ValParseIPv4(value, &address)) return CFG_INVALID_VALUE;
    uint32_t length = sizeof address;
    return PortSetParam(port, id, &address, &length);
}

int SetSecret(uint16_t port, uint16_t id, const char* value) {
    // The secret text goes to PortSetSecretText with the port, id and field size.
    return PortSetSecretText(port, id, kSecretField, value);
}

// Setters in the table's display order. The two secret rows carry kCliResSetSecret in their fourth
// field. Ports are plain 16-bit values, and the block limits them to 1645 or 1812.
constexpr CliResParamSetter kRadiusSetters[] = {
    {6, K::Log},
    {7, K::NoYes},
    {8, K::U16},
    {9, K::Qos},
    {14, K::Custom, 0, 0, 0, SetRouterIdAddr},
    {11, K::U8},
    {10, K::U8},
    {12, K::Custom, 0, 0, 0, SetRouterIdAddr},
    {13, K::Text, 64},
    {16, K::Custom, 0, 0, 0, SetServerAddr},
    {17, K::U16},
    {18, K::Custom, 0, kCliResSetSecret, 0, SetSecret},
    {19, K::Custom, 0, 0, 0, SetServerAddr},
    {20, K::U16},
    {21, K::Custom, 0, kCliResSetSecret, 0, SetSecret},
};

struct ServerKeywords {
    const char* ip;
    const char* port;
    const char* secret;
};
constexpr ServerKeywords kPrimary{"PRI-IP:", "PRI-PORT:", "PRI-SECRET:"};
constexpr ServerKeywords kSecondary{"SEC-IP:", "SEC-PORT:", "SEC-SECRET:"};

// One server line: the address ("#" none), the port and, when a secret is
// stored, its mask.
void AppendServer(cTextStream& out, const ServerKeywords& keys, uint32_t address, uint16_t port,
                  const uint8_t* secret) {
    // An address of 0 shows as "#", matching what SetServerAddr accepts for none.
    char ip[16] = "#";
    if (address != 0) FmtIPv4Padded(address, ip);
    out.AppendSpaces(kIndent)
        .AppendText(keys.ip).AppendTextWidth(ip, -18)
        .AppendText(keys.port).AppendUIntWidth(port, -8)
        .AppendText(keys.secret);
    // Only the first byte is tested. When it is nonzero, a fixed eight-star mask is shown, so
    // neither the secret nor its length appears.
    if (secret[0] != 0) out.AppendText("********");
    out.AppendNewline();
}

}  // namespace

// Radius needs no special token, so the shared loop parses the whole command.
int CCliSession::SetRadiusParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliRadiusParamTable, kRadiusSetters, std::size(kRadiusSetters));
}

// Reads the Radius record and appends the general lines, then a "Servers" ruler and one line per
// server. It returns false in every case.
bool CCliSession::ShowRadiusParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordRADIUS rec{};
    if (!CliReadResRecord(type, number, &port, &rec, sizeof rec))
        return false;

    char log[kLogMaskTextSize] = {};
    KwLogMaskText(rec.head.logMask, log);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -11)
        .AppendText("ACT:").AppendTextWidth(KwNoYesName(rec.p7), -31)
        .AppendText("mxps:").AppendUIntWidth(rec.p8, -16)
        .AppendNewline();

    char qosText[8] = {};
    char source[32] = {};
    // SRCADD: and NAS-IP: are formatted by the same router-id helper that SetRouterIdAddr parses
    // with.
    IpFormatRouterIdAddr(rec.p14, source, sizeof source, false);
    out.AppendSpaces(kIndent)
        .AppendText("TOS:").AppendTextWidth(AccessQosText(&rec.p9, qosText), -11)
        .AppendText("SRCADD:").AppendTextWidth(source, -28)
        .AppendText("TOUT:").AppendUIntWidth(rec.p11, -6)
        .AppendText("RTY:").AppendUInt(rec.p10)
        .AppendNewline();

    char nasIp[32] = {};
    IpFormatRouterIdAddr(rec.p12, nasIp, sizeof nasIp, false);
    out.AppendSpaces(kIndent).AppendText("NAS-IP:").AppendText(nasIp).AppendNewline();
    char nasId[sizeof rec.p13 + 1];
    // AccessFieldText's result is appended directly, with nasId as its terminated copy of the
    // field.
    out.AppendSpaces(kIndent).AppendText("NAS-ID:").AppendText(AccessFieldText(rec.p13, sizeof rec.p13, nasId));
    out.AppendNewline();

    CliAppendSectionRuler(out, "Servers");
    // Primary comes before secondary, each with its own address, port and secret fields.
    AppendServer(out, kPrimary, rec.p16, rec.p17, rec.p18);
    AppendServer(out, kSecondary, rec.p19, rec.p20, rec.p21);
    return false;
}
