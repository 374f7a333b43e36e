// The IKE resource Ike-1: its port block (143), the value checks of its
// parameters, and its S P and D P handlers.
#include <cstring>
#include <iterator>

#include "cli/param_printers.h"
#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "ip/services/ike/ike_tables.h"
#include "ip/services/ip_service.h"

namespace {

// Resource type of Ike-1: IkeRecordInit stores it in the record head, IkeCheckParam accepts it or
// 512 for parameter 2, and the DESCR row addresses this type rather than the port type.
constexpr uint16_t kIkeResourceType = 654;
// Port type named by every parameter row except DESCR, so S and D reach the port block rather than
// the resource.
constexpr uint16_t kIkePortType = 143;
// Each line printed by ShowIkeParams starts with this many spaces.
constexpr uint32_t kIndent = 7;
// Longest WDIR or ASN1-DN-SYS text; buffers of kTextMax + 2 bytes leave room for a copy of 129
// bytes plus a zero.
constexpr uint32_t kTextMax = 128;
// Copied into p11 with sizeof, so its terminating zero is copied too.
constexpr char kDefaultWdir[] = "C:\\APP\\IKE\\";

// Parameter ids of the port block; ids 1 to 5 are head fields checked by number in IkeCheckParam,
// and each record field pN holds the parameter with id N, as IkeRecordInit and ShowIkeParams use
// them.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamMxps = 8,
    kParamNrty = 9,
    kParamTb = 10,
    kParamWdir = 11,
    kParamNatt = 12,
    kParamNattNIke = 13,
    kParamNattPf = 14,
    kParamNattKa = 15,
    kParamDnSys = 16,
    kParamTos = 17,
    kParamModeCfgDns = 18,
    kParamMaxHosts = 19,
    kParamUdpPort = 20,
    kParamUdpPortFloat = 21,
};

// Both bounds are inclusive: InRange(30, 5, 30) is true.
bool InRange(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high; }

// The buffer is zeroed before the copy and at most 129 bytes are copied, so byte 129 always stays
// zero. With length 200, 129 bytes are copied and the text still ends in a zero.
void CopyText(const void* data, uint32_t length, char (&text)[kTextMax + 2]) {
    std::memset(text, 0, sizeof text);
    std::memcpy(text, data, length < kTextMax + 1 ? length : kTextMax + 1);
}

// Turns a NATT keyword into its byte code through kIkeNattTable; its signature fits
// CliSetResParamByteParser.
int ParseNatt(const char* text, uint8_t* value) { return IpsecCodeFromText(kIkeNattTable, text, value); }
// Custom setter named by the NATT row of kIkeSetters.
int SetNatt(uint16_t port, uint16_t id, const char* text) { return CliSetResParamByteParser(port, id, text, ParseNatt); }

// A dotted address, or "SYS" for 0.
int SetModeCfgDns(uint16_t port, uint16_t id, const char* text) {
    // addr starts at 0, so "SYS" stores 0, which IkeCheckParam accepts and ShowIkeParams prints as
    // '#'. Text that is neither SYS nor a dotted address stores nothing.
    uint32_t addr = 0;
    if (!TxtEqualNoCase(text, "SYS") && !ValParseIPv4(text, &addr)) return CFG_INVALID_VALUE;
    // PortSetParam takes the length by pointer, so it needs a variable of its own.
    uint32_t size = sizeof addr;
    return PortSetParam(port, id, &addr, &size);
}

using K = CliResSetKind;

// Setter kind for each parameter id, used by SetResParamsByRows. The two UDP ports are marked
// read-only, the two texts are bounded by kTextMax, and MODE-CFG-DNS carries
// kCliResSetStoreReport.
constexpr CliResParamSetter kIkeSetters[] = {
    {kParamLog, K::Log},
    {kParamAct, K::NoYes},
    {kParamMxps, K::U16},
    {kParamMaxHosts, K::U8},
    {kParamUdpPort, K::ReadOnly},
    {kParamUdpPortFloat, K::ReadOnly},
    {kParamTos, K::Qos},
    {kParamNrty, K::U8},
    {kParamTb, K::U8},
    {kParamNatt, K::Custom, 0, 0, 0, SetNatt},
    {kParamNattNIke, K::NoYes},
    {kParamNattPf, K::NoYes},
    {kParamNattKa, K::U8},
    {kParamModeCfgDns, K::Custom, 0, kCliResSetStoreReport, 0, SetModeCfgDns},
    {kParamWdir, K::Text, kTextMax},
    {kParamDnSys, K::Text, kTextMax},
};

}  // namespace

// Keyword rows for S and D: keyword, help text, the type whose parameter is addressed, and the
// parameter id. The null row ends the list.
constexpr CliParamDesc CliIkeParamTable[] = {
    {"DESCR:", kResDescrHelp, kIkeResourceType, 6, 0},
    {"LOG:", kResLogHelp, kIkePortType, kParamLog, 0},
    {"ACT:", "Operation activation [NO, YES]", kIkePortType, kParamAct, 0},
    {"mxps:", "Maximum length of UDP datagram that can be processed [2048..4096]", kIkePortType, kParamMxps, 0},
    {"max-hosts:", "Maximum number of simultaneous hosts [1..255].", kIkePortType, kParamMaxHosts, 0},
    {"udp-locport:", "Main local UDP port [500]                              <Read Only>", kIkePortType,
     kParamUdpPort, 0},
    {"udp-locport-float:", "Floating local UDP port used by NAT-T [4500]     <Read Only>", kIkePortType,
     kParamUdpPortFloat, 0},
    {"TOS:", kResTosHelp, kIkePortType, kParamTos, 0},
    {"NRTY:", "Maximum number of packet retransmissions [1..5]", kIkePortType, kParamNrty, 0},
    {"TB:", "Retransmission delay [5..30 sec.]", kIkePortType, kParamTb, 0},
    {"NATT:", "NAT traversal activation [NO, YES, AUTO]", kIkePortType, kParamNatt, 0},
    {"NATT-N-IKE:", "NAT traversal NON-IKE marker activation [NO, YES]", kIkePortType, kParamNattNIke, 0},
    {"NATT-PF:", "NAT traversal NAT traversal port floating activation [NO, YES]", kIkePortType, kParamNattPf, 0},
    {"NATT-KA:", "NAT traversal keep-alive timer [10..240 sec.]", kIkePortType, kParamNattKa, 0},
    {"MODE-CFG-DNS:",
     "IP address of DNS server for the MODE-CFG mode [#, 1-126.x.x.x,\r\n           127.0.0.1, 128-223.x.x.x]",
     kIkePortType, kParamModeCfgDns, 0},
    {"WDIR:",
     "Working directory.\r\n"
     "           Full path with drive letter ['C'..'Z'] terminated by '\\'.\r\n"
     "           Max 128 characters. Spaces require double quotes (E.g. \"C:\\My dir\\\").",
     kIkePortType, kParamWdir, 0},
    {"ASN1-DN-SYS:",
     "Specifies system Distinguished Name.\r\n"
     "           ASN1-DN allowed characters range is ['0'..'9', 'A'..'Z', 'a'..'z',\r\n"
     "           '/', '=', ' ', '+', '-', '.', ',', ':', '@'].\r\n"
     "           Max 128 characters. Spaces require double quotes (E.g. \"My.Sys Dn\").",
     kIkePortType, kParamDnSys, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The record is zeroed first, so p16 (ASN1-DN-SYS) stays empty and p18 (MODE-CFG-DNS) stays 0.
// Each default set below lies in the range IkeCheckParam accepts: mxps 2048, NRTY 3, TB 10,
// NATT-KA 20, max-hosts 16, UDP ports 500 and 4500.
void IkeRecordInit(CPortRecordIKE& record) {
    std::memset(&record, 0, sizeof record);
    record.head.resType = kIkeResourceType;
    record.head.lowerPort = kPortNone;
    record.head.active = 1;
    record.head.logMask = 3;
    record.p7 = 1;
    record.p8 = 2048;
    record.p9 = 3;
    record.p10 = 10;
    std::memcpy(record.p11, kDefaultWdir, sizeof kDefaultWdir);
    record.p12 = 2;
    record.p13 = 1;
    record.p14 = 1;
    record.p15 = 20;
    // The QoS default is built in a cIpQos and copied bytewise into p17; ShowIkeParams copies it
    // back the same way.
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&record.p17, &qos, sizeof qos);
    record.p19 = 16;
    record.p20 = 500;
    record.p21 = 4500;
}

// Numeric ids are judged on the value CConfPortBlock::ValueOf reads from data and length, while
// the text and QoS ids read the raw bytes. The instance is ignored, null data is refused before
// anything else, and an id with no case passes.
int IkeCheckParam(uint32_t, uint16_t id, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    // Parameter 1 is a slot index below kPortSlotCount.
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Parameter 2 must be a known resource type and also 512 or the IKE type.
    case 2: return ResIsValidType(v) && (v == 512 || v == kIkeResourceType) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v <= 999 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Parameter 4 is kPortNone or a slot from 1 up, so slot 0 is refused.
    case 4: return v == kPortNone || InRange(v, 1, kPortSlotCount - 1) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Parameter 5 and the three yes/no flags take only 0 or 1.
    case 5:
    case kParamAct:
    case kParamNattNIke:
    case kParamNattPf: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamLog: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMxps: return InRange(v, 2048, 4096) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamNrty: return InRange(v, 1, 5) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamTb: return InRange(v, 5, 30) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // data need not end in a zero, so it is copied into a terminated buffer first; the path
    // check's own code is returned unchanged.
    case kParamWdir: {
        char text[kTextMax + 2];
        CopyText(data, length, text);
        return ValCheckDirPathNotRoot(text, kTextMax);
    }
    case kParamNatt: return IpsecCodeInRange(kIkeNattTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamNattKa: return InRange(v, 10, 240) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamDnSys: {
        char text[kTextMax + 2];
        CopyText(data, length, text);
        return ValIsDnText(text) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kParamTos: {
        cIpQos qos{};
        // At most sizeof qos bytes are copied; shorter data leaves the rest of qos zero.
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    // 0 is the value SetModeCfgDns stores for "SYS".
    case kParamModeCfgDns: return v == 0 || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMaxHosts: return InRange(v, 1, 255) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // The UDP ports have a single valid value each; any value other than 500 or 4500 is out of
    // range.
    case kParamUdpPort: return v == 500 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamUdpPortFloat: return v == 4500 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

// Only instance 0 exists; any other instance gets CFG_INVALID_INDEX.
CfgError CConfBlockIKE::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    IkeRecordInit(Rec0());
    return CFG_SUCCESS;
}

// A null length pointer is refused. Otherwise the length it points to goes to IkeCheckParam, whose
// int code is cast to CfgError.
CfgError CConfBlockIKE::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    if (!length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(IkeCheckParam(instance, paramId, data, *length));
}

// Driven by tables: each keyword row of CliIkeParamTable is set with the kind kIkeSetters gives
// its id.
int CCliSession::SetIkeParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliIkeParamTable, kIkeSetters, std::size(kIkeSetters));
}

// type and number must fit 16 bits to find the port; any lookup or read failure returns before
// output. The record is then printed as fixed-width columns, and the normal end also returns
// false.
bool CCliSession::ShowIkeParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordIKE r{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    // Wrapping buffer for CliWrapText: 2 * 128 + 64 = 320 bytes.
    char text[kTextMax + 2] = {};
    char lines[2 * kTextMax + 64] = {};
    KwLogMaskText(r.head.logMask, text);
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(text, -13);
    out.AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -12);
    out.AppendText("mxps:").AppendUIntWidth(r.p8, -8);
    out.AppendText("max-hosts:").AppendUInt(r.p19).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("udp-locport:").AppendUIntWidth(r.p20, -5);
    out.AppendText("udp-locport-float:").AppendUInt(r.p21).AppendNewline();
    cIpQos qos{};
    std::memcpy(&qos, &r.p17, sizeof qos);
    FmtQos(&qos, text);
    out.AppendSpaces(kIndent).AppendText("TOS:").AppendTextWidth(text, -13);
    out.AppendText("NRTY:").AppendUIntWidth(r.p9, -11);
    out.AppendText("TB:").AppendUIntWidth(r.p10, -5).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("NATT:").AppendTextWidth(IpsecCodeText(kIkeNattTable, r.p12), -12);
    out.AppendText("NATT-N-IKE:").AppendTextWidth(KwNoYesName(r.p13), -5);
    out.AppendText("NATT-PF:").AppendTextWidth(KwNoYesName(r.p14), -5);
    out.AppendText("NATT-KA:").AppendUInt(r.p15).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("MODE-CFG-DNS:");
    // 0 (SYS) is shown as '#', the form the help text lists for this parameter.
    if (r.p18 == 0)
        out.AppendChar('#');
    else
        TxtAppendIPv4(out, r.p18, 1);
    out.AppendNewline();
    std::memset(text, 0, sizeof text);
    // strnlen stops at 128, so a field without a terminator still copies at most 128 bytes, and
    // the zeroed byte after it ends the text.
    std::memcpy(text, r.p11, strnlen(reinterpret_cast<const char*>(r.p11), kTextMax));
    // 12 is kIndent (7) plus the 5 characters of "WDIR:", the column where the value starts; 19
    // for ASN1-DN-SYS is 7 plus 12 in the same way.
    out.AppendSpaces(kIndent).AppendText("WDIR:").AppendText(CliWrapText(text, 12, lines, sizeof lines));
    out.AppendNewline();
    // Cleared again so a shorter DN is not followed by leftovers of the WDIR text.
    std::memset(text, 0, sizeof text);
    std::memcpy(text, r.p16, strnlen(reinterpret_cast<const char*>(r.p16), kTextMax));
    out.AppendSpaces(kIndent).AppendText("ASN1-DN-SYS:").AppendText(CliWrapText(text, 19, lines, sizeof lines));
    out.AppendNewline();
    return false;
}
