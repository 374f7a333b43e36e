// S P and D P of the router's own resources: Iprtr, IpoE and IpConf.
#include <cstring>

#include "cli/param_setters.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cli/resource_params.h"
#include "common/result_codes.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "ip/routing/ip_port_rows.h"
#include "ip/routing/ip_routing_service.h"

namespace {

constexpr uint16_t kIprtrType = 641;
constexpr uint16_t kIpoeType = 707;
constexpr uint16_t kIpConfType = 751;
constexpr uint16_t kDslType = 518;
constexpr uint16_t kIprtrBlock = 180;
constexpr uint16_t kIpoeBlock = 232;
constexpr uint16_t kIpConfBlock = 234;
constexpr uint16_t kDescrId = 6;
constexpr CfgError kNatConflict = 182;
constexpr uint32_t kIndent = 7;

enum : uint16_t {
    kIprtrPs = 8,
    kIprtrRouterId = 22,
    kIprtrNat = 23,
};

enum : uint16_t {
    kIpoeLower = 4,
    kIpoeLog = 6,
    kIpoeMaxVlans = 7,
    kIpoeEnc = 8,
    kIpoeVpi = 9,
    kIpoeVci = 10,
    kIpoeQos = 11,
    kIpoeMacSet = 12,
    kIpoeMac = 13,
    kIpoeIpRxBuf = 14,
    kIpoeArpRxBuf = 15,
};

constexpr char kLowresHelp[] = "Lower resource [NONE, Dsl-XXX]";

// Matches case-insensitively when the token begins with the keyword. For example, "nat:inside"
// matches "NAT:", while "NA" fails at its terminator. Each keyword ends in a colon, so
// "COSDFT:LOW" does not match the earlier "COS:" even though the table is searched first-match.
bool StartsWithKeyword(const char* token, const char* keyword) {
    for (; *keyword != '\0'; ++token, ++keyword)
        if (*token == '\0' || TxtToUpper(*token) != TxtToUpper(*keyword))
            return false;
    return true;
}

void AppendRule(cTextStream& out, const char* title) {
    out.AppendSpaces(kIndent).AppendText(title).AppendNewline();
}

const char* NoYes(uint32_t v) { return v ? "YES" : "NO"; }

// Writes 0 as "*" and 0xFFFFFFFF as "#", the same marks ACLBYPASS accepts in its help text. Any
// other address is printed dotted.
void AppendAddressOrMark(cTextStream& out, uint32_t address, int32_t width) {
    char text[16] = {};
    if (address == 0)
        std::strcpy(text, "*");
    else if (address == 0xFFFFFFFF)
        std::strcpy(text, "#");
    else
        FmtIPv4Padded(address, text);
    out.AppendTextWidth(text, width);
}

void AppendAddress(cTextStream& out, uint32_t address, int32_t width) {
    char text[16] = {};
    FmtIPv4Padded(address, text);
    out.AppendTextWidth(text, width);
}

// The port is set to kPortNone first, so a caller that ignores the result still sees that value on
// failure. Values above 16 bits are rejected before narrowing, so number 70000 cannot wrap to
// 4464.
bool PortOf(uint32_t type, uint32_t number, uint16_t* port) {
    *port = kPortNone;
    if (type > UINT16_MAX || number > UINT16_MAX)
        return false;
    return ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) == CFG_SUCCESS;
}

}  // namespace

// Each row gives the keyword, its help text, its owner (the resource type for DESCR, the parameter
// block otherwise), the parameter id and 0. The null keyword row ends the search in
// IpSetResParamTokens. Help lines continue after "\r\n" with eleven spaces.
constexpr CliParamDesc CliIprtrParamTable[] = {
    {"DESCR:", kResDescrHelp, kIprtrType, kDescrId, 0},
    {"R-ID:", "Router-id (IP address) [AUTO, 1-126.x.x.x, 128-223.x.x.x]", kIprtrBlock, 22, 0},
    {"NAT:",
     "NAT usage [NO, INSIDE, OUTSIDE, VPN, DMZ]\r\n"
     "           <Only for R-ID: not equal to AUTO>",
     kIprtrBlock, 23, 0},
    {"MAXROUTE:", "Maximum number of routings in the routing table [100..10000]", kIprtrBlock, 10, 0},
    {"DFTTTL:", "Default TTL value when transport layer doesn't provide one [1..255]", kIprtrBlock, 14, 0},
    {"PS:", "Packet size [16..2048 bytes]", kIprtrBlock, 8, 0},
    {"DEF-LOCAL-AD:",
     "Default administrative distance for local-connected routes\r\n"
     "           [0..255]",
     kIprtrBlock, 26, 0},
    {"DEF-STATIC-AD:", "Default administrative distance for static routes [0..255]", kIprtrBlock, 27, 0},
    {"DEF-OSPF-AD:", "  Default administrative distance for OSPF routes [0..255]", kIprtrBlock, 28, 0},
    {"DEF-RIP-AD:", "   Default administrative distance for RIP routes [0..255]", kIprtrBlock, 29, 0},
    {"ACL:", "Access list activation mode [NO, YES]", kIprtrBlock, 15, 0},
    {"ACLBYPASS:",
     "Source/destination IP address that bypasses the Access list\r\n"
     "           [*, #, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     kIprtrBlock, 16, 0},
    {"COS:", "Enable/Disable class-of-service management [DISABLED, ENABLED]", kIprtrBlock, 17, 0},
    {"COSDFT:", "Class-of-service Default value [HIGH, NORMAL, LOW]", kIprtrBlock, 18, 0},
    {"COSBALANCE:", "Class-of-service balancing activation [NO, YES]", kIprtrBlock, 19, 0},
    {"NORMRATE:", "NORMAL vs. HIGH class-of-service balancing percentage [0..100]", kIprtrBlock, 20, 0},
    {"LOWRATE:", "LOW vs. NORMAL class-of-service balancing percentage [0..100]", kIprtrBlock, 21, 0},
    {"PPP-DNS-PRI:",
     "Primary DNS provided by local PPPs to remote PPPs [0.0.0.0,\r\n"
     "           1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     kIprtrBlock, 24, 0},
    {"PPP-DNS-SEC:",
     "Secondary DNS provided by local PPPs to remote PPPs [0.0.0.0,\r\n"
     "           1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     kIprtrBlock, 25, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The kCliParamSeparator row is only a heading: the matcher skips it, so it can never be set.
constexpr CliParamDesc CliIpoeParamTable[] = {
    {"DESCR:", kResDescrHelp, kIpoeType, kDescrId, 0},
    {"LOG:", kResLogHelp, kIpoeBlock, kIpoeLog, 0},
    {"LOWRES:", kLowresHelp, kIpoeBlock, kIpoeLower, 0},
    {"max-vlans:", "Maximum number of VLANs [0..999]", kIpoeBlock, kIpoeMaxVlans, 0},
    {"ip-rxbuf:", "Number of receive buffers for IP [1..255]", kIpoeBlock, kIpoeIpRxBuf, 0},
    {"arp-rxbuf:", "Number of receive buffers for ARP [1..255]", kIpoeBlock, kIpoeArpRxBuf, 0},
    {"MAC-ADDR:",
     "MAC address [AUTO, XX-XX-XX-XX-XX-XX]\r\n"
     "           Broadcast and multicast addresses are not allowed.",
     kIpoeBlock, kIpoeMac, 0},
    {kCliParamSeparator, "ATM --------------------------------------------------------------------", 0, 0, 0},
    {"VPI:", "ATM/ADSL Virtual Path Identifier [0..255]", kIpoeBlock, kIpoeVpi, 0},
    {"VCI:", "ATM/ADSL Virtual Channel Identifier [0..65535]", kIpoeBlock, kIpoeVci, 0},
    {"QOS:", "ATM/ADSL Quality Of Service [LOW, NORMAL, HIGH]", kIpoeBlock, kIpoeQos, 0},
    {"ENC:", "Encapsulation [RFC1483-VCMUX, RFC1483-LLCMUX]", kIpoeBlock, kIpoeEnc, 0},
    {nullptr, nullptr, 0, 0, 0},
};

constexpr CliParamDesc CliIpConfParamTable[] = {
    {"DESCR:", kResDescrHelp, kIpConfType, kDescrId, 0},
    {"LOG:", kResLogHelp, kIpConfBlock, 6, 0},
    {"udp-locport:", "Local UDP port [1..65535]", kIpConfBlock, 7, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Applies each remaining token in turn and returns 0 when all of them succeed. It stops at the
// first failure and returns 1, and that failure is already reported. The failure to resolve the
// port is ignored here, so handlers receive kPortNone in that case.
int CCliSession::IpSetResParamTokens(uint32_t type, uint32_t number, const CliParamDesc* table, IpParamSetter setter)
{
    uint16_t port = kPortNone;
    PortOf(type, number, &port);
    // The index is passed by address to the handlers, which lets a handler move it past the tokens
    // it uses.
    for (uint32_t i = cursor; i < tokenCount && i < CLI_MAX_TOKENS; ++i) {
        const char* token = Token(i);
        // strnlen caps the copy at one byte below scratchA's size, so a longer token is cut but
        // always terminated.
        const size_t length = strnlen(token, sizeof scratchA - 1);
        std::memcpy(scratchA, token, length);
        scratchA[length] = '\0';
        const CliParamDesc* row = table;
        for (; row->keyword; ++row)
            if (!CliIsParamSeparator(*row) && StartsWithKeyword(scratchA, row->keyword))
                break;
        // A token that matches no keyword keeps CFG_INVALID_PARAM_ID and is reported together with
        // its text.
        int r = CFG_INVALID_PARAM_ID;
        if (row->keyword) {
            // DESCR goes to SetDescrParam only when the row's owner is the resource type itself.
            // Every other row goes to the table's setter.
            if (row->owner == type && row->paramId == kDescrId)
                r = SetDescrParam(type, number, &i);
            else
                r = (this->*setter)(type, number, port, *row, scratchA + std::strlen(row->keyword), &i);
        }
        // kIpParamReported means the handler has already printed its own message, so
        // ReportResResult is skipped to avoid a second report.
        if (r == kIpParamReported)
            return 1;
        if (r != CFG_SUCCESS) {
            ReportResResult(static_cast<uint32_t>(r), port, scratchA);
            return 1;
        }
    }
    return 0;
}

// ------------------------------------------------------------------ Iprtr

int CCliSession::IprtrSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                               uint32_t*)
{
    // The router id is set through IpRouterIdSet and not through the port record.
    if (row.paramId == kIprtrRouterId)
        return IpRouterIdSet(value, nullptr);
    if (row.paramId == kIprtrNat) {
        CPortRecordIPRTR record{};
        // NAT is refused while the stored router id is 0, which matches the help text "<Only for
        // R-ID: not equal to AUTO>". If the record cannot be read, this check is skipped and
        // record stays zeroed.
        if (PortGetRecord(port, &record, sizeof record) == CFG_SUCCESS && record.routerId == 0)
            return CFG_INVALID_PARAM_ID;
        int32_t zone = 0;
        const int parsed = KwParseZone(value, &zone);
        if (parsed != CFG_SUCCESS)
            return parsed;
        // The parsed zone is stored as a single byte.
        uint8_t stored = static_cast<uint8_t>(zone);
        uint32_t length = sizeof stored;
        const CfgError r = PortSetParam(port, kIprtrNat, &stored, &length);
        // Every result other than kNatConflict, success included, goes straight back to the
        // caller.
        if (r != kNatConflict)
            return r;
        uint8_t otherZone = 0;
        uint32_t row = 0;
        // On a conflict, the IP port holding the router id gives the other zone and its row. If no
        // such port is found, the plain conflict code is returned for the generic report.
        if (!IpPortFindByAddress(record.routerId, &otherZone, &row))
            return r;
        const cIpPortRecord* ip = IpPortRow(row);
        // For a virtual interface, the message names its pIp and adds a line naming the row that
        // refers to it.
        const bool isVirtual = ip && ip->ifType == kIfVirtual;
        out.AppendText("\r\n\r\nCONFLICTING VALUE. '")
            .AppendText(scratchA)
            .AppendText("' CONFLICTS WITH 'NAT:")
            .AppendText(KwZoneName(otherZone))
            .AppendText("' OF RES:IP-")
            .AppendUInt(isVirtual ? ip->pIp : row)
            .AppendNewline();
        if (isVirtual)
            out.AppendText("REFERENCED BY VIRTUAL RES:IP-").AppendUInt(row).AppendNewline();
        FinishOutput(out);
        return kIpParamReported;
    }
    // Every other Iprtr parameter is parsed into a 512-byte buffer, with length passed in and out.
    // It is stored only after the parse succeeds.
    uint8_t buffer[512] = {};
    uint32_t length = sizeof buffer;
    int r = IprtrParseParam(row.paramId, value, buffer, &length);
    if (r == CFG_SUCCESS)
        r = PortSetParam(port, row.paramId, buffer, &length);
    return r;
}

int CCliSession::SetIprtrParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliIprtrParamTable, &CCliSession::IprtrSetToken);
}

bool CCliSession::ShowIprtrParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIPRTR r{};
    // Prints nothing and returns false when the port cannot be resolved or its record cannot be
    // read.
    if (!PortOf(type, number, &port) || PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    // Indexed by cosDft. A value of 4 or more is printed as an empty field instead of reading past
    // the array.
    static constexpr const char* kCosDft[] = {"DFT", "HIGH", "NORMAL", "LOW"};
    char id[48] = {};
    IpRouterIdText(id, sizeof id);

    AppendRule(out, "- General --------------------------------------------------------------");
    out.AppendSpaces(kIndent).AppendText("R-ID:").AppendTextWidth(id, -25);
    // NAT is shown only while a router id is set, the same rule IprtrSetToken enforces.
    if (r.routerId != 0)
        out.AppendText("NAT:").AppendTextWidth(KwZoneName(r.nat), -7);
    out.AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("maxroute:").AppendUIntWidth(r.maxroute, -10)
        .AppendText("DFTTTL:").AppendUIntWidth(r.dfttl, -13)
        .AppendText("ps:").AppendUIntWidth(r.ps, -11)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("DEF-LOCAL-AD:").AppendUIntWidth(r.defLocalAd, -6)
        .AppendText("DEF-STATIC-AD:").AppendUIntWidth(r.defStaticAd, -6)
        .AppendText("DEF-OSPF-AD:").AppendUIntWidth(r.defOspfAd, -6)
        .AppendText("DEF-RIP-AD:").AppendUInt(r.defRipAd)
        .AppendNewline();
    AppendRule(out, "- IP Access List -------------------------------------------------------");
    out.AppendSpaces(kIndent).AppendText("ACL:").AppendTextWidth(NoYes(r.acl), -19).AppendText("ACLBYPASS:");
    AppendAddressOrMark(out, r.aclBypass, -15);
    out.AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("COS:").AppendTextWidth(r.cos ? "ENABLED" : "DISABLED", -19)
        .AppendText("COSDFT:").AppendTextWidth(r.cosDft < 4 ? kCosDft[r.cosDft] : "", -11)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("COSBALANCE:").AppendTextWidth(NoYes(r.cosBalance), -12)
        .AppendText("NORMRATE:").AppendUIntWidth(r.normRate, -14)
        .AppendText("LOWRATE:").AppendUIntWidth(r.lowRate, -5)
        .AppendNewline();
    AppendRule(out, "- Ppp-Dns --------------------------------------------------------------");
    out.AppendSpaces(kIndent).AppendText("PPP-DNS-PRI:");
    AppendAddress(out, r.pppDnsPri, -17);
    out.AppendText("PPP-DNS-SEC:");
    AppendAddress(out, r.pppDnsSec, -15);
    out.AppendNewline();
    // Returns false even after printing, whereas ShowIpoeParams returns a result that depends on
    // its lower port.
    return false;
}

// ------------------------------------------------------------------- IpoE

int CCliSession::IpoeSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                              uint32_t*)
{
    // Dispatches on the parameter id. max-vlans and VCI are stored as 16-bit values; VPI and both
    // receive-buffer counts as 8-bit values.
    switch (row.paramId) {
    case kIpoeLower: return CliSetResParamDslRef(port, kIpoeLower, value);
    case kIpoeLog: return CliSetResParamLog(port, kIpoeLog, value);
    case kIpoeMaxVlans:
    case kIpoeVci: return CliSetResParamU16(port, row.paramId, value);
    case kIpoeVpi:
    case kIpoeIpRxBuf:
    case kIpoeArpRxBuf: return CliSetResParamU8(port, row.paramId, value);
    case kIpoeEnc: return CliSetResParamByteParser(port, kIpoeEnc, value, IpoeParseEncap);
    case kIpoeQos: return CliSetResParamByteParser(port, kIpoeQos, value, KwParsePriority);
    // "AUTO", in any case, writes only flag 0 to kIpoeMacSet. A parsed address is written to
    // kIpoeMac first, so flag 1 is never set when that write fails.
    case kIpoeMac: {
        uint8_t flag = 0;
        uint32_t length = sizeof flag;
        if (!TxtEqualNoCase(value, "AUTO")) {
            uint8_t mac[6] = {};
            if (!ValParseMac(value, mac, sizeof mac))
                return CFG_INVALID_VALUE;
            uint32_t macLength = sizeof mac;
            const CfgError r = PortSetParam(port, kIpoeMac, mac, &macLength);
            if (r != CFG_SUCCESS)
                return r;
            flag = 1;
        }
        return PortSetParam(port, kIpoeMacSet, &flag, &length);
    }
    // Ids without a case here are accepted without being stored.
    default: return CFG_SUCCESS;
    }
}

int CCliSession::SetIpoeParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliIpoeParamTable, &CCliSession::IpoeSetToken);
}

bool CCliSession::ShowIpoeParams(uint32_t step, uint8_t lowerLayers, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIPOE r{};
    if (!PortOf(type, number, &port) || PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    // With a nonzero step, this prints the header of the lower resource. If that resource is DSL,
    // it hands over to the DSL row's display function with step 0; any other lower type shows only
    // the header.
    if (step != 0) {
        uint16_t lowerType = 0;
        uint16_t lowerNumber = 0;
        if (PortGetResource(r.head.lowerPort, &lowerType, &lowerNumber) != CFG_SUCCESS)
            return false;
        ResCmdShowResourceHeader(lowerType, lowerNumber);
        if (lowerType != kDslType)
            return false;
        const CliResTypeRow* dsl = CliResTypeFindRow(kDslType);
        return dsl && dsl->display ? (this->*dsl->display)(0, lowerLayers, lowerType, lowerNumber) : false;
    }
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    // Shows "NONE" when no lower port is set or its resource cannot be found.
    char lower[kResNameSize] = "NONE";
    uint16_t lowerType = 0;
    uint16_t lowerNumber = 0;
    if (r.head.lowerPort != kPortNone && PortGetResource(r.head.lowerPort, &lowerType, &lowerNumber) == CFG_SUCCESS)
        ResNameToBuffer(lowerType, lowerNumber, lower, sizeof lower);
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(mask, -11)
        .AppendText("LOWRES:").AppendTextWidth(lower, -12)
        .AppendText("max-vlans:").AppendUInt(r.p7)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("ip-rxbuf:").AppendUIntWidth(r.p14, -6)
        .AppendText("arp-rxbuf:").AppendUIntWidth(r.p15, -9)
        .AppendText("MAC-ADDR:");
    // A p12 of 1 marks an explicit address, matching the flag the setter writes. It is printed as
    // dash-separated hex pairs; for example, bytes 0x00 and 0x1A give "00-1A".
    if (r.p12 == 1) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        for (uint32_t i = 0; i < sizeof r.p13; ++i) {
            if (i)
                out.AppendChar('-');
            out.AppendChar(kDigits[r.p13[i] >> 4]).AppendChar(kDigits[r.p13[i] & 0x0F]);
        }
    } else {
        out.AppendText("AUTO");
    }
    out.AppendNewline();
    AppendRule(out, "- ATM ------------------------------------------------------------------");
    out.AppendSpaces(kIndent)
        .AppendText("VPI:").AppendUIntWidth(r.p9, -11)
        .AppendText("VCI:").AppendUIntWidth(r.p10, -15)
        .AppendText("QOS:").AppendTextWidth(KwPriorityName(r.p11), -11)
        .AppendText("ENC:").AppendText(IpoeEncapName(r.p8))
        .AppendNewline();
    AppendRule(out, "- PTM ------------------------------------------------------------------");
    AppendRule(out, "- no parameters required for PTM mode ----------------------------------");
    // True only when a lower port is set, lowerLayers is nonzero and that port is active.
    return r.head.lowerPort != kPortNone && lowerLayers != 0 && PortIsActive(r.head.lowerPort);
}

// ----------------------------------------------------------------- IpConf

int CCliSession::IpConfSetToken(uint32_t, uint32_t, uint16_t port, const CliParamDesc& row, const char* value,
                                uint32_t*)
{
    if (row.paramId == 6)
        return CliSetResParamLog(port, 6, value);
    if (row.paramId == 7)
        return CliSetResParamU16(port, 7, value) == CFG_SUCCESS ? CFG_SUCCESS : kReadOnly;
    return CFG_SUCCESS;
}

int CCliSession::SetIpConfParams(uint32_t type, uint32_t number)
{
    return IpSetResParamTokens(type, number, CliIpConfParamTable, &CCliSession::IpConfSetToken);
}

bool CCliSession::ShowIpConfParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordIPCONF r{};
    if (!PortOf(type, number, &port) || PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char mask[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, mask);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(mask, -18).AppendText("udp-locport:").AppendUInt(r.p7)
        .AppendNewline();
    return false;
}

int CCliSession::IpSetResParamQos(uint16_t port, uint16_t paramId, const char* value)
{
    cIpQos qos;
    // Parsing starts from default QoS values, and the record is stored only when ValParseQos
    // succeeds.
    qos.SetDefault();
    const int r = ValParseQos(value, &qos);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof qos;
    return PortSetParam(port, paramId, &qos, &length);
}
