// X.25 over TCP (Xtp-n): its port block with defaults and checks, and its
// S P and D P.
#include <cstring>
#include <iterator>

#include "cli/param_desc.h"
#include "cli/param_printers.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "hardware/hw_params.h"
#include "hardware/net/port_checks.h"
#include "hardware/x25/x25.h"
#include "ip/routing/ip_routing_service.h"
#include "lists/list_service.h"
#include "services/common/port_checks.h"

namespace {

constexpr uint16_t kXtpType = 581;
constexpr uint16_t kXtpPort = 187;
// Fixed TCP port. SetDefaults puts it in fields 8 and 9, ValidateParam accepts no other value
// there, and the setters mark both read-only.
constexpr uint16_t kXotPort = 2050;
// Bounds of the receive and send windows, fields 18 and 19; SetDefaults uses the minimum.
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
constexpr uint32_t kIndent = 7;
// List item types accepted for IPSRCLIST, passed to SrvChangeListRef.
constexpr uint8_t kSourceListTypes[] = {kListItemIP, kListItemIR, kListItemRU, kListItemMR};

// SRCADD: R-ID, OUT-IP or an address; an empty text is a bad value.
int SetSourceAddress(uint16_t port, uint16_t paramId, const char* text)
{
    return text[0] == '\0' ? CFG_INVALID_VALUE : IpSetRouterIdAddr(port, paramId, text, false);
}

using K = CliResSetKind;
// Set kind per field id of the XTP port. Field 16 is the only Custom row and goes through
// SetSourceAddress.
constexpr CliResParamSetter kXtpSetters[] = {
    {6, K::Log},         {7, K::NoYes},       {12, K::U8},      {8, K::ReadOnly},
    {9, K::ReadOnly},    {10, K::U16NoneZero}, {14, K::Ipv4Any}, {15, K::ListRef},
    {16, K::Custom, 0, 0, 0, SetSourceAddress},  {17, K::Qos},     {18, K::U32},
    {19, K::U32},
};

}  // namespace

// The separator row prints the TCP layer heading among the keywords; the null row ends the table.
constexpr CliParamDesc CliXtpParamTable[] = {
    {"DESCR:", kResDescrHelp, kXtpType, 0, 0},
    {"LOG:", kResLogHelp, kXtpPort, 6, 0},
    {"MCAU:", "Force cause 0x00 in clear packets [NO, YES]", kXtpPort, 7, 0},
    {"bsvc:", "Number of available sessions [0..255]", kXtpPort, 12, 0},
    {kCliParamSeparator, "TCP layer ----------------------------------------------------------", 0, 0, 0},
    {"tcp-locport:", "Local TCP port for incoming connections [2050]         <Read Only>", kXtpPort, 8, 0},
    {"tcp-remport:", "Remote TCP port used in outgoing connections [2050]    <Read Only>", kXtpPort, 9, 0},
    {"tcp-rwin:", "TCP receive window size [16384..2048000]", kXtpPort, 18, 0},
    {"tcp-swin:", "TCP send window size [16384..2048000]", kXtpPort, 19, 0},
    {"TOS:", kResTosHelp, kXtpPort, 17, 0},
    {"KEEPALIVE:", "KeepAlive activation flag [NO, 15..65535 sec.]", kXtpPort, 10, 0},
    {"SRCADD:",
     "Source IP address for outgoing connections\r\n"
     "           [R-ID, OUT-IP, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     kXtpPort, 16, 0},
    {"IPSRC:",
     "Incoming requests: accepted source IP address\r\n"
     "           [*, 1-126.x.x.x, 127.0.0.1, 128-223.x.x.x]",
     kXtpPort, 14, 0},
    {"IPSRCLIST:",
     "Incoming requests: list of further accepted source IP addresses\r\n"
     "           [#, IP/IR/RU/MR listname]",
     kXtpPort, 15, 0},
    {nullptr, nullptr, 0, 0, 0},
};

CfgError CConfBlockXTP::SetDefaults(uint32_t instance)
{
    const CfgError e = ResetRecord(instance, kXtpType);
    if (e != CFG_SUCCESS)
        return e;
    CPortRecordXTP& r = Rec0();
    // Defaults lie inside the checks below: 2050 for both TCP ports, keepalive 30 within
    // 15..65535, packet size 128, and both windows at 16384.
    r.p8 = kXotPort;
    r.p9 = kXotPort;
    r.p10 = 30;
    r.p11 = 128;
    r.p12 = 10;
    r.p13 = 1;
    cIpQos qos{};
    qos.SetDefault();
    // The default QoS is copied bytewise into field 17, using the size of that field.
    std::memcpy(&r.p17, &qos, sizeof r.p17);
    r.p18 = kWindowMin;
    r.p19 = kWindowMin;
    return CFG_SUCCESS;
}

CfgError CConfBlockXTP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t v = ValueOf(data, *length);
    switch (paramId) {
    case 7:
    // Fields 7 and 13 are flags: only 0 or 1.
    case 13: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8:
    case 9: return v == kXotPort ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Keepalive 0 means off, shown as NO. Any other value must be 15 to 65535, so 14 fails and 15
    // passes.
    case 10: return v == 0 || (v >= 15 && v <= UINT16_MAX) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 11: return X25IsPacketSize(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 14: return ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // The stored list id goes in with the new value, and the result of SrvChangeListRef is
    // returned as it stands.
    case 15: return SrvChangeListRef(Rec0().p15, v, false, kSourceListTypes, std::size(kSourceListTypes));
    case 16: return v == 0xFFFFFFFFu || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 17: {
        cIpQos qos{};
        // At most the size of cIpQos is copied; a shorter value leaves the rest of qos zero.
        std::memcpy(&qos, data, *length < sizeof qos ? *length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 18:
    case 19: return HwCheckRange(v, kWindowMin, kWindowMax);
    // Other ids are checked by SrvCheckPortHead against the XTP type, with a lower port that may
    // be an index or none.
    default: return SrvCheckPortHead(paramId, v, kXtpType, SrvLowerPort::IndexOrNone);
    }
}

int CCliSession::SetXtpParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliXtpParamTable, kXtpSetters, std::size(kXtpSetters));
}

bool CCliSession::ShowXtpParams(uint32_t, uint8_t, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordXTP r{};
    // A failed read of the record prints nothing and returns false.
    if (!HwReadResRecord(type, number, &port, &r))
        return false;
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    // Output: LOG, MCAU and bsvc on one line, then the TCP ruler, then local port, receive window
    // and TOS, then remote port, send window and KEEPALIVE, then SRCADD, then IPSRC and IPSRCLIST.
    out.AppendSpaces(kIndent)
        .AppendText("LOG:").AppendTextWidth(log, -19)
        .AppendText("MCAU:").AppendTextWidth(KwNoYesName(r.p7), -18)
        .AppendText("bsvc:").AppendUIntWidth(r.p12, -7)
        .AppendNewline();
    CliAppendSectionRuler(out, "TCP layer");

    cIpQos qos{};
    std::memcpy(&qos, &r.p17, sizeof qos);
    char qosText[8] = {};
    FmtQos(&qos, qosText);
    out.AppendSpaces(kIndent)
        .AppendText("tcp-locport:").AppendUIntWidth(r.p8, -11)
        .AppendText("tcp-rwin:").AppendUIntWidth(r.p18, -14)
        .AppendText("TOS:").AppendText(qosText)
        .AppendNewline();
    out.AppendSpaces(kIndent)
        .AppendText("tcp-remport:").AppendUIntWidth(r.p9, -11)
        .AppendText("tcp-swin:").AppendUIntWidth(r.p19, -14)
        .AppendText("KEEPALIVE:");
    if (r.p10 == 0)
        out.AppendText("NO");
    else
        out.AppendUInt(r.p10);
    out.AppendNewline();

    char source[32] = {};
    // SRCADD is formatted from field 16; a failure leaves the column blank.
    if (IpGetFormatRouterIdAddr(port, 16, source, sizeof source, false) != CFG_SUCCESS)
        source[0] = '\0';
    out.AppendSpaces(kIndent).AppendText("SRCADD:").AppendTextWidth(source, -28).AppendNewline();

    // IPSRC prints * when field 14 is 0, the same symbol the help text offers.
    char address[16] = "*";
    if (r.p14 != 0)
        FmtIPv4Padded(r.p14, address);
    char list[32] = {};
    if (ListGetResParamRef(port, 15, false, list, sizeof list) != CFG_SUCCESS)
        list[0] = '\0';
    out.AppendSpaces(kIndent)
        .AppendText("IPSRC:").AppendTextWidth(address, -17)
        .AppendText("IPSRCLIST:").AppendText(list)
        .AppendNewline();
    // Returns false in every case, success included.
    return false;
}
