// The IPsec resource IpSec-1: its port block (142), the value checks of its
// parameters, and its S P and D P handlers.
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/resource_params.h"
#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "ip/services/ip_service.h"
#include "ip/services/ipsec/ipsec_tables.h"

namespace {

// The DESCR row is addressed by the resource type, while every other row of the parameter table is
// addressed by the port type 142.
constexpr uint16_t kIpsecResourceType = 653;
constexpr uint16_t kIpsecPortType = 142;
// Each of the two lines written by ShowIpSecParams starts after this many spaces.
constexpr uint32_t kIndent = 7;

// Each id n from 7 to 16 names the port record field pn, and LOG (6) names head.logMask, as
// ShowIpSecParams reads them. Id 14 has neither a setter nor a table row, so only IpsecRecordInit
// and IpsecCheckParam touch it.
enum : uint16_t {
    kParamLog = 6,
    kParamAct = 7,
    kParamMode = 8,
    kParamMxps = 9,
    kParamInChk = 10,
    kParamTtl = 11,
    kParamEcn = 12,
    kParamDf = 13,
    kParamUnnamed = 14,
    kParamMssClamp = 15,
    kParamMssValue = 16,
};

// Each parser turns a keyword into its byte code through the matching IPsec code table.
int ParseMode(const char* text, uint8_t* value) { return IpsecCodeFromText(kIpsecModeTable, text, value); }
int ParseEcn(const char* text, uint8_t* value) { return IpsecCodeFromText(kIpsecEcnTable, text, value); }
int ParseDf(const char* text, uint8_t* value) { return IpsecCodeFromText(kIpsecDfTable, text, value); }

// "COPY" stores 0; otherwise 1..255 in one to three digits.
int ParseTtl(const char* text, uint8_t* value) {
    // "COPY" is matched without regard to case. For example, "copy" stores 0, "64" stores 64, "0"
    // is CFG_OUT_OF_RANGE and "1000" is CFG_INVALID_VALUE by its length.
    if (TxtEqualNoCase(text, "COPY")) {
        *value = 0;
        return CFG_SUCCESS;
    }
    const size_t n = std::strlen(text);
    if (n == 0 || n > 3 || !ValParseU8(text, value)) return CFG_INVALID_VALUE;
    return *value == 0 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// Each setter parses the text with its parser and stores the resulting byte as parameter id of the
// port.
int SetMode(uint16_t port, uint16_t id, const char* text) { return CliSetResParamByteParser(port, id, text, ParseMode); }
int SetTtl(uint16_t port, uint16_t id, const char* text) { return CliSetResParamByteParser(port, id, text, ParseTtl); }
int SetEcn(uint16_t port, uint16_t id, const char* text) { return CliSetResParamByteParser(port, id, text, ParseEcn); }
int SetDf(uint16_t port, uint16_t id, const char* text) { return CliSetResParamByteParser(port, id, text, ParseDf); }

using K = CliResSetKind;

// The generic row loop applies these setters. Id 14 is absent, so a command cannot change it.
constexpr CliResParamSetter kIpsecSetters[] = {
    {kParamLog, K::Log},
    {kParamAct, K::NoYes},
    {kParamMode, K::Custom, 0, 0, 0, SetMode},
    {kParamMxps, K::U16},
    {kParamInChk, K::NoYes},
    {kParamTtl, K::Custom, 0, 0, 0, SetTtl},
    {kParamEcn, K::Custom, 0, 0, 0, SetEcn},
    {kParamDf, K::Custom, 0, 0, 0, SetDf},
    {kParamMssClamp, K::NoYes},
    {kParamMssValue, K::U16},
};

// Both bounds are inclusive.
bool InRange(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high; }

}  // namespace

// The keyword, help text, type and parameter id of each settable or shown parameter. The all-null
// row ends the table.
constexpr CliParamDesc CliIpSecParamTable[] = {
    {"DESCR:", kResDescrHelp, kIpsecResourceType, 6, 0},
    {"LOG:", kResLogHelp, kIpsecPortType, kParamLog, 0},
    {"ACT:", "Operation activation [NO, YES]", kIpsecPortType, kParamAct, 0},
    {"mode:", "Mode [MANUAL, IKE]", kIpsecPortType, kParamMode, 0},
    {"mxps:", "Maximum length of IP datagram that can be processed [2048..4096]", kIpsecPortType, kParamMxps, 0},
    {"IN-CHK:", "Inbound policy check flag [NO, YES]", kIpsecPortType, kParamInChk, 0},
    {"TTL:", "IP Time-To-Live option [COPY, 1..255]", kIpsecPortType, kParamTtl, 0},
    {"ECN:", "ECN consideration mode [ALLOWED, FORBIDDEN, NOCARE]", kIpsecPortType, kParamEcn, 0},
    {"DF:", "DF (Don't Fragment) bit manipulation mode [CLEAR, SET, COPY]", kIpsecPortType, kParamDf, 0},
    {"TCP-MSS-CLAMP:", "Activate/deactivate the TCP MSS clamping procedure [NO, YES]", kIpsecPortType,
     kParamMssClamp, 0},
    {"TCP-MSS-VALUE:", "TCP MSS clamping value [496..1334 bytes]", kIpsecPortType, kParamMssValue, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// The memset clears the whole record, so portIndex is saved first and put back afterwards; every
// other field gets its default below. TTL 0 is shown as COPY, and TCP-MSS-VALUE starts at 1334,
// the top of its range.
void IpsecRecordInit(CPortRecordIPSEC& record) {
    const uint16_t index = record.head.portIndex;
    std::memset(&record, 0, sizeof record);
    record.head.portIndex = index;
    record.head.resType = 512;
    record.head.resNumber = 0;
    record.head.lowerPort = kPortNone;
    record.head.active = 1;
    record.head.logMask = 3;
    record.p7 = 1;
    record.p8 = 1;
    record.p9 = 2048;
    record.p10 = 1;
    record.p11 = 0;
    record.p12 = 2;
    record.p13 = 0;
    record.p14 = 50;
    record.p15 = 1;
    record.p16 = 1334;
}

// The value is read as one integer whatever its length. Ids 1, 4 and 5 are header fields: the port
// index must be below the slot count, and the lower port must be kPortNone. Range faults return
// CFG_OUT_OF_RANGE, and unknown codes return CFG_INVALID_VALUE. For example, mxps 4097 is out of
// range. Ids not listed here pass.
int IpsecCheckParam(uint32_t, uint16_t id, const void* data, uint32_t length) {
    if (!data) return CFG_INVALID_POINTER;
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 1: return v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return v == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case kParamAct:
    case kParamInChk:
    case kParamMssClamp: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamLog: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMode: return IpsecCodeInRange(kIpsecModeTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMxps: return InRange(v, 2048, 4096) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamTtl: return v <= 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamEcn: return IpsecCodeInRange(kIpsecEcnTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamDf: return IpsecCodeInRange(kIpsecDfTable, v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamUnnamed: return v <= 250 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case kParamMssValue: return InRange(v, 496, 1334) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

// The block has only instance 0.
CfgError CConfBlockIPSEC::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    IpsecRecordInit(Rec0());
    return CFG_SUCCESS;
}

// A null length is rejected here before it is read. A null data pointer is caught inside
// IpsecCheckParam.
CfgError CConfBlockIPSEC::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    if (!length) return CFG_INVALID_POINTER;
    return static_cast<CfgError>(IpsecCheckParam(instance, paramId, data, *length));
}

int CCliSession::SetIpSecParams(uint32_t type, uint32_t number) {
    return SetResParamsByRows(type, number, CliIpSecParamTable, kIpsecSetters, std::size(kIpsecSetters));
}

// Type and number must fit 16 bits before they are narrowed for the lookup. If the port or its
// record is missing, nothing is written.
bool CCliSession::ShowIpSecParams(uint32_t, uint8_t, uint32_t type, uint32_t number) {
    uint16_t port = kPortNone;
    CPortRecordIPSEC r{};
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), &port) != CFG_SUCCESS ||
        PortGetRecord(port, &r, sizeof r) != CFG_SUCCESS)
        return false;
    char log[32] = {};
    KwLogMaskText(r.head.logMask, log);
    out.AppendSpaces(kIndent);
    // Each value is padded to a fixed width so the keywords line up from one line to the next.
    out.AppendText("LOG:").AppendTextWidth(log, -11);
    out.AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -7);
    out.AppendText("mode:").AppendTextWidth(IpsecCodeText(kIpsecModeTable, r.p8), -8);
    out.AppendText("mxps:").AppendUIntWidth(r.p9, -7);
    out.AppendText("IN-CHK:").AppendTextWidth(KwNoYesName(r.p10), -5);
    out.AppendText("TTL:");
    // The shown value mirrors ParseTtl, where a stored 0 means COPY.
    if (r.p11 == 0)
        out.AppendTextWidth("COPY", -5);
    else
        out.AppendUIntWidth(r.p11, -5);
    out.AppendNewline().AppendSpaces(kIndent);
    out.AppendText("ECN:").AppendTextWidth(IpsecCodeText(kIpsecEcnTable, r.p12), -11);
    out.AppendText("DF:").AppendTextWidth(IpsecCodeText(kIpsecDfTable, r.p13), -8);
    out.AppendText("TCP-MSS-CLAMP:").AppendTextWidth(KwNoYesName(r.p15), -11);
    // The clamping value is shown only while clamping is on (p15 is 1).
    if (r.p15 == 1) out.AppendText("TCP-MSS-VALUE:").AppendUInt(r.p16);
    out.AppendNewline();
    return false;
}
