// The PPPoE access concentrator (PoeAc) and client (PoeCli) resources: port
// block defaults and checks, parameter rows, set and display handlers.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

#include "cli/param_setters.h"
#include "cli/res_param_loop.h"
#include "cli/session.h"
#include "cli/tree/res_type_table.h"
#include "cli/resource_params.h"
#include "common/text/formatting.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "services/common/port_checks.h"
#include "services/ppp/ppp_shared.h"
#include "services/srv_params.h"

using namespace ppp;

// Describes the CLI parameters of the PPPoE access concentrator (PoeAc) and client (PoeCli)
// resources, and the default values, validation, set and display code behind them. Each help row's
// fourth field is the parameter id that the setter tables below use. SetPoeAcParams and
// SetPoeCliParams pass a help table and a setter table to SetResParamsByRows, and the block
// classes' ValidateParam/CheckParam judge every stored value. The stored lower port decides which
// setters apply and what the Show handlers print. The stored VLAN id decides whether priority
// parameters are accepted or shown.
constexpr CliParamDesc CliPoeAcParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     705, 6, 0},
    {"LOG:",
     kResLogHelp,
     169, 6, 0},
    {"ACT:",
     "Operation activation [NO, YES]",
     169, 7, 0},
    {"ETHRES:",
     "Lower Ethernet resource [NONE, Eth-XXX, EthUsb-XXX, VEth]",
     169, 4, 0},
    {"max-ipres:",
     "Maximum number of concurrent ipres sessions [0..999]",
     169, 10, 0},
    {"ipres-rxbuf:",
     "Number of receive buffers for each ipres session [1..255]",
     169, 11, 0},
    {"ACNAME:",
     "Access Concentrator. Max 32 ASCII chars. Space not allowed.",
     169, 9, 0},
    {"EMPTY-EQ-ANY:",
     "Select whether the EMPTY service specified in PADI and PADR has\r\n"
     "           to be considered a univocal service (more secure) or ANY service\r\n"
     "           [NO, YES]",
     169, 13, 0},
    {"ALL-SERVICES-OFFER:",
     "Select whether PADO will contain only the requested service\r\n"
     "           (more secure) or the list of all other available services too (less\r\n"
     "           secure) [NO, YES]",
     169, 12, 0},
    {"ETH-JUMBO-FRAMES:",
     "Enable/disable ethernet jumbo frames (payload >1500 bytes)\r\n"
     "           [NO, YES]",
     169, 8, 0},
    {kCliParamSeparator,
     "VLAN ---------------------------------------------------------------",
     169, 0, 0},
    {"VLAN-ID:",
     "VLAN Identifier [0, 1..4094, UNTAG]     <Only for ETHRES:Eth/EthUsb>",
     169, 14, 0},
    {"PRIO-PPPOED:",
     "VLAN priority for PPPOED [0..7]         <Only for VLAN-ID:<>UNTAG>",
     169, 15, 0},
    {"PRIO-LCP-IPCP:",
     "VLAN priority for LCP and IPCP [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     169, 16, 0},
    {"PRIO-IP-LOW:",
     "VLAN priority for LOW IPCOS [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     169, 17, 0},
    {"PRIO-IP-NORMAL:",
     "VLAN priority for NORMAL IPCOS [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     169, 18, 0},
    {"PRIO-IP-HIGH:",
     "VLAN priority for HIGH IPCOS [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     169, 19, 0},
    {nullptr, nullptr, 0, 0, 0},
};

// Client rows: LOWRES (id 4) may name a Dsl resource as well as Ethernet ones. Separator rows
// carry id 0, and the all-null row ends the table.
constexpr CliParamDesc CliPoeCliParamTable[] = {
    {"DESCR:",
     kResDescrHelp,
     706, 6, 0},
    {"LOG:",
     kResLogHelp,
     168, 6, 0},
    {"LOWRES:",
     "Lower resource [NONE, Eth-XXX, EthUsb-XXX, VEth, Dsl-XXX]",
     168, 4, 0},
    {"MAX-SES:",
     "Maximum number of sessions [1..32]",
     168, 7, 0},
    {"ABORT:",
     "Abort [NEVER, ALL-FAIL, FIRST-FAIL]",
     168, 12, 0},
    {"INIT-TOUT:",
     "Init time-out [1..10 sec.]",
     168, 8, 0},
    {"INIT-RTY:",
     "Init retries [0..65534, NOMAX]",
     168, 10, 0},
    {"SREQ-TOUT:",
     "Request time-out [1..300 sec.]",
     168, 9, 0},
    {"SREQ-RTY:",
     "Request retries [1..10]",
     168, 11, 0},
    {"MAC-ADDR:",
     "MAC address [AUTO, XX-XX-XX-XX-XX-XX]\r\n"
     "           Broadcast and multicast addresses are not allowed.\r\n"
     "                                                          <Only for LOWRES:Dsl>",
     168, 18, 0},
    {"ETH-JUMBO-FRAMES:",
     "Enable/disable ethernet jumbo frames (payload >1500 bytes)\r\n"
     "           [NO, YES]                               <Only for LOWRES:Eth/EthUsb>",
     168, 24, 0},
    {kCliParamSeparator,
     "VLAN ---------------------------------------------------------------",
     168, 0, 0},
    {"VLAN-ID:",
     "VLAN Identifier [0, 1..4094, UNTAG]\r\n"
     "                                               <Only for LOWRES:Eth/EthUsb/Dsl>",
     168, 21, 0},
    {"PRIO-PPPOED:",
     "VLAN priority for PPPOED [0..7]         <Only for VLAN-ID:<>UNTAG>",
     168, 22, 0},
    {"PRIO-LCP-IPCP:",
     "VLAN priority for LCP and IPCP [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     168, 23, 0},
    {"PRIO-IP-LOW:",
     "VLAN priority for LOW IPCOS [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     168, 25, 0},
    {"PRIO-IP-NORMAL:",
     "VLAN priority for NORMAL IPCOS [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     168, 26, 0},
    {"PRIO-IP-HIGH:",
     "VLAN priority for HIGH IPCOS [0..7]\r\n"
     "                                                     <Only for VLAN-ID:<>UNTAG>",
     168, 27, 0},
    {kCliParamSeparator,
     "ATM ----------------------------------------------------------------",
     168, 0, 0},
    {"VPI:",
     "ATM/ADSL Virtual Path Identifier [0..255]\r\n"
     "                                                          <Only for LOWRES:Dsl>",
     168, 15, 0},
    {"VCI:",
     "ATM/ADSL Virtual Channel Identifier [0..65535]\r\n"
     "                                                          <Only for LOWRES:Dsl>",
     168, 16, 0},
    {"QOS:",
     "ATM/ADSL Quality Of Service [LOW, NORMAL, HIGH]\r\n"
     "                                                          <Only for LOWRES:Dsl>",
     168, 20, 0},
    {"ENC:",
     "Encapsulation [RFC1483-VCMUX, RFC1483-LLCMUX]\r\n"
     "                                                          <Only for LOWRES:Dsl>",
     168, 19, 0},
    {nullptr, nullptr, 0, 0, 0},
};

namespace {

// Stored VLAN value for UNTAG. It is also the top of the VLAN-ID check range, so a numeric 4095 is
// accepted and behaves the same as UNTAG.
constexpr uint16_t kUntag = 4095;
// Limits ACNAME in three places: the setter's maximum length, the length-byte check in CheckPoeAc,
// and the display buffer, which is one byte larger for the terminator.
constexpr uint32_t kAcNameMax = 32;
// Value of client param 17 that makes param 18's stored address the one in use; 0 is shown and set
// as AUTO.
constexpr uint8_t kMacFixed = 1;

// The lower resources whose display follows on the later pages.
constexpr uint16_t kAcLowerKinds[] = {kResEth, kResEthUsb, kResVEthType};
// The client list adds Dsl because SetCliLower can store a Dsl reference as the lower resource.
constexpr uint16_t kCliLowerKinds[] = {kResEth, kResEthUsb, kResDslType, kResVEthType};

// Keys 0..2 match the 0..2 range in the client check for param 12; the client default of 2
// displays as FIRST-FAIL.
constexpr cKeywordRow kAbortRows[] = {
    {0, "NEVER", "NEVER", "NEVER"}, {1, "ALL-FAIL", "ALL-FAIL", "ALL-FAIL"}, {2, "FIRST-FAIL", "FIRST-FAIL", "FIRST-FAIL"}};
// Keys start at 1 and match the 1..2 check on param 19; the default of 2 displays as
// RFC1483-LLCMUX.
constexpr cKeywordRow kEncRows[] = {{1, "VCMUX", "VCMUX", "RFC1483-VCMUX"}, {2, "LLCMUX", "LLCMUX", "RFC1483-LLCMUX"}};

// Inclusive bounds: with low 1 and high 255, the value 255 passes and 0 returns code.
CfgError Range(uint32_t value, uint32_t low, uint32_t high, CfgError code)
{
    return value < low || value > high ? code : CFG_SUCCESS;
}

// A VLAN priority: 13 while the VLAN is untagged, else 0..7.
CfgError Priority(uint32_t value, uint16_t vlan)
{
    // An untagged VLAN rejects every priority write with a param-id error rather than a range
    // error, so priorities can only be set once a VLAN id is stored.
    if (vlan == kUntag)
        return CFG_INVALID_PARAM_ID;
    return Range(value, 0, 7, CFG_OUT_OF_RANGE);
}

// Reads param 4 (the lower port) of the given port and returns that port's block type. Returns 0
// when the read fails or no lower port is set, and 0 matches none of the block constants tested by
// the predicates below.
uint16_t LowerBlock(uint16_t port)
{
    uint16_t lower = kPortNone;
    uint32_t length = sizeof lower;
    if (PortGetParam(port, 4, &lower, &length) != CFG_SUCCESS || lower == kPortNone)
        return 0;
    return PortGetType(lower);
}

// OverEth, OverDsl and OverEthOrDsl are the applicability predicates in the setter tables; they
// look at the lower port as it is stored when the setter runs.
bool OverEth(uint16_t port)
{
    const uint16_t block = LowerBlock(port);
    return block == kBlockEth || block == kBlockEthUsb;
}
bool OverDsl(uint16_t port) { return LowerBlock(port) == kBlockDsl; }
bool OverEthOrDsl(uint16_t port) { return OverEth(port) || OverDsl(port); }

// "UNTAG" in any letter case is stored as a 2-byte 4095; any other text goes through the generic
// 16-bit parser.
int SetVlan(uint16_t port, uint16_t paramId, const char* text)
{
    if (TxtEqualNoCase(text, "UNTAG"))
        return SetValue(port, paramId, kUntag, 2);
    return CliSetResParamU16(port, paramId, text);
}

int SetAcName(uint16_t port, uint16_t paramId, const char* text)
{
    return CliSetResParamString(port, paramId, text, kAcNameMax);
}

// Tries the text as an Ethernet reference first. Only a CFG_INVALID_RESOURCE_TYPE result falls
// back to a Dsl reference; any other Ethernet error is returned unchanged.
int SetCliLower(uint16_t port, uint16_t paramId, const char* text)
{
    const int r = CliSetResParamEthRef(port, paramId, text);
    return r == CFG_INVALID_RESOURCE_TYPE ? CliSetResParamDslRef(port, paramId, text) : r;
}

// The matching client check for param 10 accepts kNoMax or 1..65534, so 0 is refused.
int SetNoMax(uint16_t port, uint16_t paramId, const char* text)
{
    return CliSetResParamU16NoMax(port, paramId, text);
}

// Any KwParse failure is reported as CFG_INVALID_VALUE, and the key is stored as one byte.
int SetAbort(uint16_t port, uint16_t paramId, const char* text)
{
    int32_t key = 0;
    if (KwParse(text, &key, kAbortRows, std::size(kAbortRows)) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    return SetValue(port, paramId, static_cast<uint32_t>(key), 1);
}

int SetEnc(uint16_t port, uint16_t paramId, const char* text)
{
    int32_t key = 0;
    if (KwParse(text, &key, kEncRows, std::size(kEncRows)) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    return SetValue(port, paramId, static_cast<uint32_t>(key), 1);
}

// Used for QOS (param 20), whose check allows 0..2.
int SetPriorityName(uint16_t port, uint16_t paramId, const char* text)
{
    uint8_t value = 0;
    if (KwParsePriority(text, &value) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    return SetValue(port, paramId, value, 1);
}

// "AUTO" keeps the stored address and clears the mode; an address is stored
// and then the mode set.
int SetMac(uint16_t port, uint16_t paramId, const char* text)
{
    if (TxtEqualNoCase(text, "AUTO"))
        return SetValue(port, 17, 0, 1);
    uint8_t mac[6] = {};
    if (!ValParseMac(text, mac, sizeof mac))
        return CFG_INVALID_VALUE;
    uint32_t length = sizeof mac;
    const int r = PortSetParam(port, paramId, mac, &length);
    return r != CFG_SUCCESS ? r : SetValue(port, 17, kMacFixed, 1);
}

using K = CliResSetKind;

// AC setter rows by param id. The VLAN id and the five priorities (14..19) apply only when the
// lower block is Eth or EthUsb, matching the display.
constexpr CliResParamSetter kPoeAcSetters[] = {
    {4, K::Custom, 0, 0, 0, CliSetResParamEthRef},
    {6, K::Log},
    {7, K::NoYes},
    {8, K::NoYes},
    {9, K::Custom, 0, kCliResSetLengthStoreReport, 0, SetAcName},
    {10, K::U16},
    {11, K::U8},
    {12, K::NoYes},
    {13, K::NoYes},
    {14, K::Custom, 0, 0, 0, SetVlan, OverEth},
    {15, K::U8, 0, 0, 0, nullptr, OverEth},
    {16, K::U8, 0, 0, 0, nullptr, OverEth},
    {17, K::U8, 0, 0, 0, nullptr, OverEth},
    {18, K::U8, 0, 0, 0, nullptr, OverEth},
    {19, K::U8, 0, 0, 0, nullptr, OverEth},
};

// Client setter rows. The ATM fields and MAC apply only over Dsl, VLAN and priorities over Eth or
// Dsl, and jumbo frames only over Eth. Params 13, 14 and 17 have no row, and 17 changes only
// through SetMac.
constexpr CliResParamSetter kPoeCliSetters[] = {
    {4, K::Custom, 0, 0, 0, SetCliLower},
    {6, K::Log},
    {7, K::U8},
    {8, K::U16},
    {9, K::U16},
    {10, K::Custom, 0, 0, 0, SetNoMax},
    {11, K::U16},
    {12, K::Custom, 0, 0, 0, SetAbort},
    {15, K::U8, 0, 0, 0, nullptr, OverDsl},
    {16, K::U16, 0, 0, 0, nullptr, OverDsl},
    {18, K::Custom, 0, 0, 0, SetMac, OverDsl},
    {19, K::Custom, 0, 0, 0, SetEnc, OverDsl},
    {20, K::Custom, 0, 0, 0, SetPriorityName, OverDsl},
    {21, K::Custom, 0, 0, 0, SetVlan, OverEthOrDsl},
    {22, K::U8, 0, 0, 0, nullptr, OverEthOrDsl},
    {23, K::U8, 0, 0, 0, nullptr, OverEthOrDsl},
    {24, K::NoYes, 0, 0, 0, nullptr, OverEth},
    {25, K::U8, 0, 0, 0, nullptr, OverEthOrDsl},
    {26, K::U8, 0, 0, 0, nullptr, OverEthOrDsl},
    {27, K::U8, 0, 0, 0, nullptr, OverEthOrDsl},
};

// Checks one AC parameter value. Ids 1..6 are header fields handled by the shared slot and
// port-head checks; the rest use the ranges shown in the help table.
CfgError CheckPoeAc(const CPortRecordPOEAC& r, uint16_t id, const void* data, uint32_t length)
{
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 1: return Range(v, 0, kPortSlotCount - 1, CFG_OUT_OF_RANGE);
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: return SrvCheckPortHead(id, v, kResPoeAcType, SrvLowerPort::IndexOrNone);
    case 7: case 8: case 12: case 13: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 9: {
        // ACNAME is a counted string: byte 0 holds the length and the characters follow. Empty
        // data is accepted.
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        if (length == 0)
            return CFG_SUCCESS;
        // The length byte must fit both the 32-character limit and the data given. For example, 5
        // bytes of data allow at most 4 characters, so a length byte of 5 is rejected.
        if (bytes[0] > kAcNameMax || bytes[0] >= length)
            return CFG_INVALID_LENGTH;
        return ValIsGraphicBytes(bytes + 1, bytes[0]) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 10: return Range(v, 0, 999, CFG_OUT_OF_RANGE);
    case 11: return Range(v, 1, 255, CFG_OUT_OF_RANGE);
    case 14: return Range(v, 0, kUntag, CFG_OUT_OF_RANGE);
    // Priorities are judged against the VLAN id already stored in the record, not one being
    // written alongside. The VLAN id must therefore be stored first.
    case 15: case 16: case 17: case 18: case 19: return Priority(v, r.p14);
    default: return CFG_SUCCESS;
    }
}

}  // namespace

// ---- Blocks ----

CfgError CConfBlockPOEAC::SetDefaults(uint32_t instance)
{
    // A ResetRecord failure is returned before any field is touched. Fields not set here keep
    // whatever ResetRecord left.
    const CfgError r = ResetRecord(instance, kResPoeAcType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordPOEAC& rec = Rec0();
    // Defaults: ACT YES, max-ipres 2, ipres-rxbuf 2, VLAN untagged, and the LOW and HIGH
    // priorities 1 and 5.
    rec.head.logMask = 3;
    rec.p7 = 1;
    rec.p10 = 2;
    rec.p11 = 2;
    rec.p14 = kUntag;
    rec.p17 = 1;
    rec.p19 = 5;
    return CFG_SUCCESS;
}

// Unlike CheckParam, this skips the instance and null-pointer checks and goes straight to
// CheckPoeAc.
CfgError CConfBlockPOEAC::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    return CheckPoeAc(Rec0(), paramId, data, *length);
}

// Only instance 0 exists; data and length are required before the shared check runs.
CfgError CConfBlockPOEAC::CheckParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    if (!data || !length)
        return CFG_INVALID_POINTER;
    return CheckPoeAc(Rec0(), paramId, data, *length);
}

CfgError CConfBlockPOECLI::SetDefaults(uint32_t instance)
{
    const CfgError r = ResetRecord(instance, 512);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordPOECLI& rec = Rec0();
    // Defaults traced against the checks: max-ses 2, init-tout 1, sreq-tout 20, init-rty 4,
    // sreq-rty 4, abort 2 (FIRST-FAIL), param 14 1414 (inside 496..1452), VPI 8, VCI 35, ENC 2,
    // QOS 1, VLAN untagged, priorities LOW 1 and HIGH 5.
    rec.p7 = 2;
    rec.p8 = 1;
    rec.p9 = 20;
    rec.p10 = 4;
    rec.p11 = 4;
    rec.p12 = 2;
    rec.p14 = 1414;
    rec.p15 = 8;
    rec.p16 = 35;
    rec.p19 = 2;
    rec.p20 = 1;
    rec.p21 = kUntag;
    rec.p25 = 1;
    rec.p27 = 5;
    return CFG_SUCCESS;
}

CfgError CConfBlockPOECLI::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // The instance is ignored and Rec0 is used; v is the value decoded from data for the numeric
    // cases.
    const uint32_t v = ValueOf(data, *length);
    switch (paramId) {
    case 1: return Range(v, 0, kPortSlotCount - 1, CFG_OUT_OF_RANGE);
    case 2: return SrvCheckPortHead(paramId, v, kResPoeCliType, SrvLowerPort::IndexOrNone);
    case 3: return CFG_SUCCESS;
    case 4: case 5: case 6: return SrvCheckPortHead(paramId, v, kResPoeCliType, SrvLowerPort::IndexOrNone);
    case 7: return Range(v, 1, 32, CFG_OUT_OF_RANGE);
    case 8: return Range(v, 1, 10, CFG_INVALID_VALUE);
    case 9: return Range(v, 1, 300, CFG_INVALID_VALUE);
    // Either the NOMAX marker or 1..65534; for example, 65535 passes only if it equals kNoMax.
    case 10: return v == kNoMax || (v >= 1 && v <= 65534) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 11: return Range(v, 1, 10, CFG_INVALID_VALUE);
    case 12: return Range(v, 0, 2, CFG_INVALID_VALUE);
    case 13: case 24: return Range(v, 0, 1, CFG_INVALID_VALUE);
    case 14: return Range(v, 496, 1452, CFG_OUT_OF_RANGE);
    case 17: return Range(v, 0, 1, CFG_OUT_OF_RANGE);
    // The MAC needs exactly 6 bytes. A first byte with its low (group) bit set, which covers
    // broadcast and multicast, gets a distinct error code.
    case 18:
        if (*length != 6)
            return CFG_INVALID_VALUE;
        return (*static_cast<const uint8_t*>(data) & 1) != 0 ? static_cast<CfgError>(318) : CFG_SUCCESS;
    case 19: return Range(v, 1, 2, CFG_OUT_OF_RANGE);
    case 20: return Range(v, 0, 2, CFG_INVALID_VALUE);
    case 21: return Range(v, 0, kUntag, CFG_OUT_OF_RANGE);
    // As on the AC side, priorities depend on the stored VLAN id in p21; p24 is jumbo frames, so
    // it sits between them in the id list.
    case 22: case 23: case 25: case 26: case 27: return Priority(v, Rec0().p21);
    default: return CFG_SUCCESS;
    }
}

// ---- Handlers ----

namespace {

// Type and number are range-checked before narrowing, so 65536 is refused instead of wrapping to 0
// and naming another resource.
template <class Rec>
bool ReadRecord(uint32_t type, uint32_t number, uint16_t* port, Rec* record)
{
    if (type > UINT16_MAX || number > UINT16_MAX ||
        ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port) != CFG_SUCCESS)
        return false;
    return PortGetRecord(*port, record, sizeof *record) == CFG_SUCCESS;
}

// Untagged prints only UNTAG and returns, so no priorities appear. Otherwise widths[0] pads the
// VLAN id and widths[1..3] pad PPPOED, LOW and NORMAL; LCP-IPCP and HIGH end their lines unpadded.
// The prio order is PPPOED, LCP-IPCP, LOW, NORMAL, HIGH.
void AppendVlan(cTextStream& s, uint16_t vlan, const uint8_t prio[5], const int32_t widths[4])
{
    AppendHeading(s, "VLAN");
    s.AppendSpaces(kIndent).AppendText("VLAN-ID:");
    if (vlan == kUntag) {
        s.AppendTextWidth("UNTAG", widths[0]).AppendNewline();
        return;
    }
    s.AppendUIntWidth(vlan, widths[0]);
    s.AppendText("PRIO-PPPOED:").AppendUIntWidth(prio[0], widths[1]);
    s.AppendText("PRIO-LCP-IPCP:").AppendUInt(prio[1]).AppendNewline();
    s.AppendSpaces(kIndent).AppendText("PRIO-IP-LOW:").AppendUIntWidth(prio[2], widths[2]);
    s.AppendText("PRIO-IP-NORMAL:").AppendUIntWidth(prio[3], widths[3]);
    s.AppendText("PRIO-IP-HIGH:").AppendUInt(prio[4]).AppendNewline();
}

// The lower resource's header and display at the later pages.
bool ShowLower(CCliSession& session, uint16_t lower, uint32_t page, uint8_t extended, std::span<const uint16_t> kinds)
{
    // Returns false when there is no lower port, its resource can't be read, its type isn't in
    // kinds, or its type row has no display.
    uint16_t type = 0;
    uint16_t number = 0;
    if (lower == kPortNone || PortGetResource(lower, &type, &number) != CFG_SUCCESS)
        return false;
    // The header is printed on the first lower page even for types that are then refused.
    if (page == 1)
        session.ResCmdShowResourceHeader(type, number);
    // Only these lower resources show their own display: another one, named by
    // a stored port, could lead back to this display.
    if (std::find(kinds.begin(), kinds.end(), type) == kinds.end())
        return false;
    const CliResTypeRow* row = CliResTypeFindRow(type);
    // Passes page - 1, so this display's page 1 is the lower display's page 0, and the lower
    // display's result is returned as-is.
    return row && row->display ? (session.*row->display)(page - 1, extended, type, number) : false;
}

// Copies a length-prefixed field into buffer as a C string, clamping the length to size - 1. With
// size 33 and a length byte of 40, 32 characters are copied; buffer must hold size bytes.
const char* CountedText(const uint8_t* field, uint32_t size, char* buffer)
{
    const uint32_t length = field[0] < size ? field[0] : size - 1;
    std::memcpy(buffer, field + 1, length);
    buffer[length] = '\0';
    return buffer;
}

}  // namespace

// The help table and the setter rows share param ids; SetResParamsByRows pairs them.
int CCliSession::SetPoeAcParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliPoeAcParamTable, kPoeAcSetters, std::size(kPoeAcSetters));
}

int CCliSession::SetPoeCliParams(uint32_t type, uint32_t number)
{
    return SetResParamsByRows(type, number, CliPoeCliParamTable, kPoeCliSetters, std::size(kPoeCliSetters));
}

// Page 0 prints the AC's own fields, and higher pages go to ShowLower. A failed record read
// returns false.
bool CCliSession::ShowPoeAcParams(uint32_t page, uint8_t extended, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordPOEAC r{};
    if (!ReadRecord(type, number, &port, &r))
        return false;
    const uint16_t lower = r.head.lowerPort;
    if (page > 0)
        return ShowLower(*this, lower, page, extended, kAcLowerKinds);
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    char name[kResNameSize] = {};
    char text[kAcNameMax + 1] = {};
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, -15);
    out.AppendText("ACT:").AppendTextWidth(KwNoYesName(r.p7), -19);
    out.AppendText("max-ipres:").AppendUIntWidth(r.p10, -5);
    out.AppendText("ipres-rxbuf:").AppendUIntWidth(r.p11, -3).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("ETHRES:").AppendTextWidth(PortNameText(lower, name, sizeof name), -35);
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("ACNAME:").AppendTextWidth(CountedText(r.p9, sizeof r.p9, text), -35);
    out.AppendNewline();
    out.AppendSpaces(kIndent).AppendText("EMPTY-EQ-ANY:").AppendTextWidth(KwNoYesName(r.p13), -6);
    out.AppendText("ALL-SERVICES-OFFER:").AppendTextWidth(KwNoYesName(r.p12), -5).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("ETH-JUMBO-FRAMES:").AppendText(KwNoYesName(r.p8)).AppendNewline();
    // The VLAN section appears only over Eth or EthUsb, the same blocks for which its setters
    // apply.
    const uint16_t block = lower == kPortNone ? 0 : PortGetType(lower);
    if (block == kBlockEth || block == kBlockEthUsb) {
        const uint8_t prio[5] = {r.p15, r.p16, r.p17, r.p18, r.p19};
        constexpr int32_t kWidths[4] = {-11, -11, -7, -8};
        AppendVlan(out, r.p14, prio, kWidths);
    }
    // True only when an extended display was asked for and a lower port is set.
    return extended != 0 && lower != kPortNone;
}

// Same paging as the AC display, but the result also requires the lower port to be active.
bool CCliSession::ShowPoeCliParams(uint32_t page, uint8_t extended, uint32_t type, uint32_t number)
{
    uint16_t port = kPortNone;
    CPortRecordPOECLI r{};
    if (!ReadRecord(type, number, &port, &r))
        return false;
    const uint16_t lower = r.head.lowerPort;
    if (page > 0)
        return ShowLower(*this, lower, page, extended, kCliLowerKinds);
    char log[kLogMaskTextSize] = {};
    KwLogMaskText(r.head.logMask, log);
    char name[kResNameSize] = {};
    char a[24] = {};
    out.AppendSpaces(kIndent).AppendText("LOG:").AppendTextWidth(log, -11);
    out.AppendText("LOWRES:").AppendTextWidth(PortNameText(lower, name, sizeof name), -12);
    out.AppendText("max-ses:").AppendUIntWidth(r.p7, -7);
    out.AppendText("ABORT:").AppendText(KwLongName(r.p12, kAbortRows, std::size(kAbortRows))).AppendNewline();
    out.AppendSpaces(kIndent).AppendText("INIT-TOUT:").AppendUIntWidth(r.p8, -5);
    out.AppendText("INIT-RTY:").AppendTextWidth(NoMaxText(r.p10, a), -10);
    out.AppendText("SREQ-TOUT:").AppendUIntWidth(r.p9, -5);
    out.AppendText("SREQ-RTY:").AppendUInt(r.p11).AppendNewline();

    // Priority order for AppendVlan; p24 is jumbo frames and is skipped.
    const uint8_t prio[5] = {r.p22, r.p23, r.p25, r.p26, r.p27};
    constexpr int32_t kWidths[4] = {-9, -8, -5, -5};
    const uint16_t block = lower == kPortNone ? 0 : PortGetType(lower);
    // Over Dsl this shows MAC, VLAN, the ATM fields and a PTM note; over Eth or EthUsb it shows
    // jumbo frames and VLAN; any other lower block shows nothing more.
    if (block == kBlockDsl) {
        out.AppendSpaces(kIndent).AppendText("MAC-ADDR:");
        // Buffer a is reused here after its INIT-RTY text has already been appended. Six bytes
        // become 17 characters, two hex digits each joined by five dashes, which fits in 24.
        if (r.p17 == kMacFixed) {
            cTextStream mac;
            mac.Bind(a, sizeof a);
            for (uint32_t i = 0; i < sizeof r.p18; ++i) {
                if (i > 0)
                    mac.AppendChar('-');
                mac.AppendHexFormat(r.p18[i], 0, 2);
            }
            mac.Finish();
            out.AppendText(a);
        } else {
            out.AppendText("AUTO");
        }
        out.AppendNewline();
        AppendVlan(out, r.p21, prio, kWidths);
        AppendHeading(out, "ATM");
        out.AppendSpaces(kIndent).AppendText("VPI:").AppendUIntWidth(r.p15, -11);
        out.AppendText("VCI:").AppendUIntWidth(r.p16, -15);
        out.AppendText("QOS:").AppendTextWidth(KwPriorityName(r.p20), -11);
        out.AppendText("ENC:").AppendText(KwLongName(r.p19, kEncRows, std::size(kEncRows))).AppendNewline();
        AppendHeading(out, "PTM");
        AppendHeading(out, "no parameters required for PTM mode");
    } else if (block == kBlockEth || block == kBlockEthUsb) {
        out.AppendSpaces(kIndent).AppendText("ETH-JUMBO-FRAMES:").AppendText(KwNoYesName(r.p24)).AppendNewline();
        AppendVlan(out, r.p21, prio, kWidths);
    }
    return extended != 0 && lower != kPortNone && PortIsActive(lower);
}
