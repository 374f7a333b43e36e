// Hardware device blocks: records, value checks, defaults and presets of the
// 28 device kinds.
#include "hardware/devices/hw_blocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "cti/ports/cti_port_service.h"
#include "hardware/devices/hw_kinds.h"
#include "hardware/hw_service.h"

namespace {

// Upper bound for the first-port rules built by First: a kind's first CTI port must be 0 or fall
// between that kind's lower bound and this value.
constexpr uint32_t kLastCtiPort = 600;
// LowerPort checks accept values below this bound, plus kHwLowerPortNone.
constexpr uint32_t kPortSlots = 2000;
// Params 1, 2 and 4 are named because code below treats them specially: the number is skipped by
// SetDefaults, a change to active triggers ActiveSideEffects, and the bus default comes from
// HwTypeBus.
constexpr uint16_t kParamNumber = 1;
constexpr uint16_t kParamActive = 2;
constexpr uint16_t kParamBus = 4;

using C = HwCheck;

// Rules for the four head params that every kind shares; RuleOf looks here before the kind's own
// table, so ids 1 to 4 always resolve to these. The running flag (param 3) is limited to 0 or 1
// and fails with CFG_OUT_OF_RANGE rather than CFG_INVALID_VALUE.
constexpr HwParamRule kHeadRules[] = {
    {kParamNumber, C::Range, CFG_INVALID_VALUE, 0, 255, 0},
    {kParamActive, C::Range, CFG_INVALID_VALUE, 0, 1, 1},
    {3, C::Range, CFG_OUT_OF_RANGE, 0, 1, 0},
    {kParamBus, C::Range, CFG_INVALID_VALUE, 0, 3, 0},  // the default is the kind's bus
};

// Rule builders fill {id, check, error code, lo, hi, default}; ValidateParam reads lo and hi only
// for the checks that use them, so Any, LowerPort, UsbPortId and ClockPorts leave them 0.
constexpr HwParamRule Slot(uint16_t id) { return {id, C::Range, CFG_OUT_OF_RANGE, 0, 0xFFFF, kHwSlotIdNone}; }
constexpr HwParamRule Lower(uint16_t id) { return {id, C::LowerPort, CFG_OUT_OF_RANGE, 0, 0, kHwLowerPortNone}; }
constexpr HwParamRule Usb(uint16_t id) { return {id, C::UsbPortId, CFG_INVALID_VALUE, 0, 0, kHwUsbPortNone}; }
constexpr HwParamRule Option(uint16_t id, uint32_t dflt = 0) { return {id, C::Range, CFG_INVALID_VALUE, 0, 1, dflt}; }
// Any accepts every value and returns no error code, so these builders only supply a default for
// SetDefaults.
constexpr HwParamRule Dsp(uint16_t id) { return {id, C::Any, 0, 0, 0, 0xFFFF}; }
constexpr HwParamRule Any(uint16_t id, uint32_t dflt) { return {id, C::Any, 0, 0, 0, dflt}; }
// ZeroOrRange accepts 0 or lo..kLastCtiPort. For example First(6, 31) accepts 0 and 31..600 but
// rejects 1..30 with the given code.
constexpr HwParamRule First(uint16_t id, uint32_t lo, uint8_t code = CFG_INVALID_VALUE) {
    return {id, C::ZeroOrRange, code, lo, kLastCtiPort, 0};
}
// Exact compares against lo only; lo and hi both get n, so Count(7, 4) accepts just 4 and rejects
// anything else with CFG_OUT_OF_RANGE.
constexpr HwParamRule Count(uint16_t id, uint32_t n) { return {id, C::Exact, CFG_OUT_OF_RANGE, n, n, 0}; }
constexpr HwParamRule AtMost(uint16_t id, uint32_t n) { return {id, C::Range, CFG_OUT_OF_RANGE, 0, n, 0}; }
constexpr HwParamRule Number(uint16_t id) { return {id, C::Range, CFG_INVALID_VALUE, 0, 255, 0}; }
// Accepts 1, 2 or 3 and defaults to 2.
constexpr HwParamRule ClockMode(uint16_t id) { return {id, C::Range, CFG_INVALID_VALUE, 1, 3, 2}; }
// No bounds here: ValidateParam passes ClockPorts params to CheckClockPorts, which checks each
// entry against the stored port run.
constexpr HwParamRule ClockPorts(uint16_t id) { return {id, C::ClockPorts, 0, 0, 0, 0}; }

// Expands to the descriptors of params 1 to 4, which every descriptor table below starts with, so
// head ids line up with kHeadRules for all kinds.
#define HW_HEAD(R)                                                                                        \
    CONF_PARAM(1, R, head.number, ""), CONF_PARAM(2, R, head.active, ""), CONF_PARAM(3, R, head.running, ""), \
        CONF_PARAM(4, R, head.bus, "")

// ---- Descriptor tables ----

constexpr CConfParamDesc kUsbParams[] = {
    HW_HEAD(CHwRecordUsb), CONF_PARAM(5, CHwRecordUsb, lowerPort, ""), CONF_PARAM(6, CHwRecordUsb, usbPortId, "")};
constexpr CConfParamDesc kUsbLongParams[] = {
    HW_HEAD(CHwRecordUsbLong), CONF_PARAM(5, CHwRecordUsbLong, lowerPort, ""),
    CONF_PARAM(6, CHwRecordUsbLong, usbPortId, ""), CONF_PARAM(7, CHwRecordUsbLong, spare, "")};
constexpr CConfParamDesc kEthParams[] = {
    HW_HEAD(CHwRecordEth), CONF_PARAM(5, CHwRecordEth, lowerPort, ""), CONF_PARAM(6, CHwRecordEth, slotId, "")};
constexpr CConfParamDesc kAsyParams[] = {
    HW_HEAD(CHwRecordAsy), CONF_PARAM(5, CHwRecordAsy, address, ""), CONF_PARAM(6, CHwRecordAsy, irq, ""),
    CONF_PARAM(7, CHwRecordAsy, serialPort, ""), CONF_PARAM(8, CHwRecordAsy, lowerPort, "")};
constexpr CConfParamDesc kCtihaParams[] = {
    HW_HEAD(CHwRecordCtiha), CONF_PARAM(5, CHwRecordCtiha, slotId, ""), CONF_PARAM(6, CHwRecordCtiha, option, ""),
    CONF_PARAM(7, CHwRecordCtiha, dspMask, "")};

// Variable template: one table shape serves each record type that has these field names,
// instantiated below for QPRI, BRI2, BRI4 and BRI8.
template <typename R>
constexpr CConfParamDesc kIsdnParams[] = {
    HW_HEAD(R), CONF_PARAM(5, R, slotId, ""), CONF_PARAM(6, R, firstCtiPort, ""),
    CONF_PARAM(7, R, ctiPortCount, ""), CONF_PARAM(8, R, option, ""), CONF_PARAM(9, R, clockMode, ""),
    CONF_PARAM(10, R, clockPorts, ""), CONF_PARAM(11, R, dspMask, "")};

constexpr CConfParamDesc kSingleRunParams[] = {
    HW_HEAD(CHwRecordSingleRun), CONF_PARAM(5, CHwRecordSingleRun, slotId, ""),
    CONF_PARAM(6, CHwRecordSingleRun, firstCtiPort, ""), CONF_PARAM(7, CHwRecordSingleRun, ctiPortCount, ""),
    CONF_PARAM(8, CHwRecordSingleRun, option, "")};

// Shared two-run layout, with first port and count for run A and run B, instantiated for PB44,
// PB22 and BSE.
template <typename R>
constexpr CConfParamDesc kTwoRunParams[] = {
    HW_HEAD(R), CONF_PARAM(5, R, slotId, ""), CONF_PARAM(6, R, firstCtiPortA, ""),
    CONF_PARAM(7, R, ctiPortCountA, ""), CONF_PARAM(8, R, firstCtiPortB, ""), CONF_PARAM(9, R, ctiPortCountB, ""),
    CONF_PARAM(10, R, option, ""), CONF_PARAM(11, R, clockMode, ""), CONF_PARAM(12, R, clockPorts, ""),
    CONF_PARAM(13, R, dspMask, "")};

constexpr CConfParamDesc kPotsHubParams[] = {
    HW_HEAD(CHwRecordPotsHub), CONF_PARAM(5, CHwRecordPotsHub, slotId, ""),
    CONF_PARAM(6, CHwRecordPotsHub, option, ""), CONF_PARAM(7, CHwRecordPotsHub, box1, ""),
    CONF_PARAM(8, CHwRecordPotsHub, box2, ""), CONF_PARAM(9, CHwRecordPotsHub, box3, ""),
    CONF_PARAM(10, CHwRecordPotsHub, box4, "")};
constexpr CConfParamDesc kPotsBoxParams[] = {
    HW_HEAD(CHwRecordPotsBox), CONF_PARAM(5, CHwRecordPotsBox, firstCtiPort, ""),
    CONF_PARAM(6, CHwRecordPotsBox, ctiPortCount, "")};
constexpr CConfParamDesc kCellParams[] = {HW_HEAD(CHwRecordCell), CONF_PARAM(5, CHwRecordCell, usbPortId, "")};
constexpr CConfParamDesc kCellPairParams[] = {
    HW_HEAD(CHwRecordCellPair), CONF_PARAM(5, CHwRecordCellPair, usbPortId, ""),
    CONF_PARAM(6, CHwRecordCellPair, firstCell, ""), CONF_PARAM(7, CHwRecordCellPair, secondCell, "")};
constexpr CConfParamDesc kCellBoxParams[] = {
    HW_HEAD(CHwRecordCellBox), CONF_PARAM(5, CHwRecordCellBox, firstCell, ""),
    CONF_PARAM(6, CHwRecordCellBox, secondCell, ""), CONF_PARAM(7, CHwRecordCellBox, codec, ""),
    CONF_PARAM(8, CHwRecordCellBox, control, ""), CONF_PARAM(9, CHwRecordCellBox, cell32, ""),
    CONF_PARAM(10, CHwRecordCellBox, firstCtiPort, ""), CONF_PARAM(11, CHwRecordCellBox, ctiPortCount, "")};
constexpr CConfParamDesc kCellKeyParams[] = {
    HW_HEAD(CHwRecordCellKey), CONF_PARAM(5, CHwRecordCellKey, cell32, ""),
    CONF_PARAM(6, CHwRecordCellKey, firstCtiPort, ""), CONF_PARAM(7, CHwRecordCellKey, ctiPortCount, ""),
    CONF_PARAM(8, CHwRecordCellKey, usbPortId, "")};

// ---- Value rules of parameters 5 on ----

constexpr HwParamRule kAsyRules[] = {
    {5, C::EitherOf, CFG_OUT_OF_RANGE, 0x2F8, 0x3F8, 0x3F8},
    {6, C::EitherOf, CFG_INVALID_VALUE, 3, 4, 4},
    {7, C::Range, CFG_OUT_OF_RANGE, 1, 34, 1},
    Lower(8),
};
constexpr HwParamRule kUsbRules[] = {Lower(5), Usb(6)};
// Same fields as kUsbRules, but the port path must stay kHwUsbPortNone; because the check is not
// UsbPortId, ActiveSideEffects never clears it.
constexpr HwParamRule kBlUsbRules[] = {Lower(5), {6, C::UsbNone, CFG_OUT_OF_RANGE, 0, 0, kHwUsbPortNone}};
constexpr HwParamRule kUsbLongRules[] = {Lower(5), Usb(6), Any(7, 0)};
constexpr HwParamRule kEthRules[] = {Lower(5), Slot(6)};
constexpr HwParamRule kCtihaRules[] = {Slot(5), Option(6), Dsp(7)};

// QPRI accepts a first port from 1, while the BRI tables below need 0 or 31 and up; all four fix
// the port count exactly.
constexpr HwParamRule kQpriRules[] = {Slot(5),      First(6, 1),   Count(7, 4),   Option(8),
                                      ClockMode(9), ClockPorts(10), Dsp(11)};
constexpr HwParamRule kBri4Rules[] = {Slot(5),      First(6, 31),  Count(7, 4),   Option(8),
                                      ClockMode(9), ClockPorts(10), Dsp(11)};
constexpr HwParamRule kBri8Rules[] = {Slot(5),      First(6, 31),  Count(7, 8),   Option(8),
                                      ClockMode(9), ClockPorts(10), Dsp(11)};
constexpr HwParamRule kBri2Rules[] = {Slot(5),      First(6, 31),  Count(7, 2),   Option(8),
                                      ClockMode(9), ClockPorts(10), Dsp(11)};

// Shared by the PCI POTS and VPOTS kinds.
constexpr HwParamRule kPotsRules[] = {Slot(5), First(6, 101), Count(7, 16), Option(8)};
constexpr HwParamRule kCell32Rules[] = {Slot(5), First(6, 501), Count(7, 32), Option(8)};

constexpr HwParamRule kPb44Rules[] = {Slot(5),   First(6, 1), Count(7, 4), First(8, 31), Count(9, 4),
                                      Option(10), Any(11, 2),  Any(12, 0),  Dsp(13)};
constexpr HwParamRule kPb22Rules[] = {Slot(5),   First(6, 1), Count(7, 2), First(8, 31), Count(9, 2),
                                      Option(10), Any(11, 2),  Any(12, 0),  Dsp(13)};
// BSE is the only kind that uses AtMost for its counts, allowing 0..8 ports in run A and 0..40 in
// run B.
constexpr HwParamRule kBseRules[] = {Slot(5),    First(6, 31),  AtMost(7, 8),   First(8, 101), AtMost(9, 40),
                                     Option(10), ClockMode(11), ClockPorts(12), Dsp(13)};

// The hub option defaults to 1, not 0, and the four box numbers each take 0..255.
constexpr HwParamRule kPotsHubRules[] = {Slot(5), Option(6, 1), Number(7), Number(8), Number(9), Number(10)};
// Overrides the first-port error code with CFG_OUT_OF_RANGE and needs exactly 32 ports.
constexpr HwParamRule kPotsBoxRules[] = {First(5, 101, CFG_OUT_OF_RANGE), Count(6, 32)};
constexpr HwParamRule kCellRules[] = {Usb(5)};
constexpr HwParamRule kCellPairRules[] = {Usb(5), Number(6), Number(7)};
constexpr HwParamRule kCellBoxRules[] = {Number(5), Number(6), Number(7),     Number(8),
                                         Number(9), First(10, 501), Count(11, 2)};
constexpr HwParamRule kCellKeyRules[] = {Number(5), First(6, 501), Count(7, 1), Usb(8)};

// ---- Presets by device number ----

constexpr HwPresetRow kQpriPreset[] = {{6, 4, -3}, {7, 0, 4}};
// Each preset row is {param id, multiplier, addend}, and ApplyPreset writes multiplier * number +
// addend. Count rows use multiplier 0 so the count stays constant. Here BRI2 device 1 gets first
// port 31 (2*1+29), which matches First(6, 31), and device 2 gets 33.
constexpr HwPresetRow kBri2Preset[] = {{6, 2, 29}, {7, 0, 2}};
constexpr HwPresetRow kBri4Preset[] = {{6, 4, 27}, {7, 0, 4}};
constexpr HwPresetRow kBri8Preset[] = {{6, 8, 23}, {7, 0, 8}};
constexpr HwPresetRow kPotsPreset[] = {{6, 16, 85}, {7, 0, 16}};
constexpr HwPresetRow kCell32Preset[] = {{6, 32, 469}, {7, 0, 32}};
// Run A is 4n-3 and run B is 4n+27, so device 1 gets ports 1 and 31, matching the lower bounds in
// kPb44Rules.
constexpr HwPresetRow kPb44Preset[] = {{6, 4, -3}, {7, 0, 4}, {8, 4, 27}, {9, 0, 4}};
constexpr HwPresetRow kPb22Preset[] = {{6, 2, -1}, {7, 0, 2}, {8, 2, 29}, {9, 0, 2}};
// Device 1 gets run A at 31 (8+23) with 8 ports and run B at 101 (40+61) with 40 ports.
constexpr HwPresetRow kBsePreset[] = {{6, 8, 23}, {7, 0, 8}, {8, 40, 61}, {9, 0, 40}};
// Pair n takes cells 2n-1 and 2n; for example pair 3 gets cells 5 and 6.
constexpr HwPresetRow kCellPairPreset[] = {{6, 2, -1}, {7, 2, 0}};
// Box n gets cells 2n-1 and 2n, codec and control number n, cell32 set to 1, and first port
// 2n+499, so box 1 starts at 501 with 2 ports.
constexpr HwPresetRow kCellBoxPreset[] = {{5, 2, -1}, {6, 2, 0},   {7, 1, 0}, {8, 1, 0},
                                          {9, 0, 1},  {10, 2, 499}, {11, 0, 2}};
// Key n gets first port n+500, so key 1 starts at 501, the lowest value kCellKeyRules allows.
constexpr HwPresetRow kCellKeyPreset[] = {{5, 0, 1}, {7, 0, 1}, {6, 1, 500}, {8, 0, -1}};
// Hub n names boxes 4n-3 through 4n; hub 2 gets boxes 5, 6, 7 and 8.
constexpr HwPresetRow kPotsHubPreset[] = {{7, 4, -3}, {8, 4, -2}, {9, 4, -1}, {10, 4, 0}};
// Box 1 starts at port 101 (32+69) with 32 ports.
constexpr HwPresetRow kPotsBoxPreset[] = {{5, 32, 69}, {6, 0, 32}};

// The ASY presets: address, interrupt and serial port of ASY-1 and ASY-2.
struct AsyPreset {
    // Written to param 5, which kAsyRules limits to 0x2F8 or 0x3F8.
    uint16_t address;
    uint8_t irq;
    uint8_t serialPort;
};
// Indexed by device number minus 1 in ApplyPreset. The first row equals the defaults in kAsyRules,
// so a fresh ASY block already holds preset 1.
constexpr AsyPreset kAsyPresets[] = {{0x3F8, 4, 1}, {0x2F8, 3, 2}};

// The counts come from std::size of the same arrays, so a table and its count cannot disagree.
#define HW_KIND(type, params, rules, presets) \
    HwKindSpec { type, params, std::size(params), rules, std::size(rules), presets, std::size(presets) }
#define HW_KIND_NO_PRESET(type, params, rules) \
    HwKindSpec { type, params, std::size(params), rules, std::size(rules), nullptr, 0 }

// ASY has no row-based presets; ApplyPreset handles it through kAsyPresets instead.
constexpr HwKindSpec kAsyKind = HW_KIND_NO_PRESET(kHwTypeAsy, kAsyParams, kAsyRules);
constexpr HwKindSpec kDslUsbKind = HW_KIND_NO_PRESET(kHwTypeDslUsb, kUsbParams, kUsbRules);
constexpr HwKindSpec kEthKind = HW_KIND_NO_PRESET(kHwTypeEth, kEthParams, kEthRules);
constexpr HwKindSpec kCtihaKind = HW_KIND_NO_PRESET(kHwTypeCtiha, kCtihaParams, kCtihaRules);
constexpr HwKindSpec kQpriKind = HW_KIND(kHwTypeQpri, kIsdnParams<CHwRecordQpri>, kQpriRules, kQpriPreset);
constexpr HwKindSpec kBri4Kind = HW_KIND(kHwTypeBri4, kIsdnParams<CHwRecordBri4>, kBri4Rules, kBri4Preset);
constexpr HwKindSpec kBri8Kind = HW_KIND(kHwTypeBri8, kIsdnParams<CHwRecordBri8>, kBri8Rules, kBri8Preset);
constexpr HwKindSpec kPotsKind = HW_KIND(kHwTypePots, kSingleRunParams, kPotsRules, kPotsPreset);
constexpr HwKindSpec kPb44Kind = HW_KIND(kHwTypePb44, kTwoRunParams<CHwRecordPb44>, kPb44Rules, kPb44Preset);
constexpr HwKindSpec kCell32Kind = HW_KIND(kHwTypeCell32, kSingleRunParams, kCell32Rules, kCell32Preset);
constexpr HwKindSpec kCellKind = HW_KIND_NO_PRESET(kHwTypeCell, kCellParams, kCellRules);
constexpr HwKindSpec kCodecKind = HW_KIND(kHwTypeCodec, kCellPairParams, kCellPairRules, kCellPairPreset);
constexpr HwKindSpec kControlKind = HW_KIND(kHwTypeControl, kCellPairParams, kCellPairRules, kCellPairPreset);
constexpr HwKindSpec kCellBoxKind = HW_KIND(kHwTypeCellBox, kCellBoxParams, kCellBoxRules, kCellBoxPreset);
// RJS, GPS, GPIO and DSL-USB share the same descriptor and rule tables and differ only in type.
constexpr HwKindSpec kRjsKind = HW_KIND_NO_PRESET(kHwTypeRjs, kUsbParams, kUsbRules);
constexpr HwKindSpec kGpsKind = HW_KIND_NO_PRESET(kHwTypeGps, kUsbParams, kUsbRules);
constexpr HwKindSpec kGpioKind = HW_KIND_NO_PRESET(kHwTypeGpio, kUsbParams, kUsbRules);
// Shares the USB descriptors but uses kBlUsbRules, so the port path cannot be set.
constexpr HwKindSpec kBlUsbKind = HW_KIND_NO_PRESET(kHwTypeBlUsb, kUsbParams, kBlUsbRules);
constexpr HwKindSpec kCellKeyKind = HW_KIND(kHwTypeCellKey, kCellKeyParams, kCellKeyRules, kCellKeyPreset);
constexpr HwKindSpec kPotsHubKind = HW_KIND(kHwTypePotsHub, kPotsHubParams, kPotsHubRules, kPotsHubPreset);
constexpr HwKindSpec kPotsBoxKind = HW_KIND(kHwTypePotsBox, kPotsBoxParams, kPotsBoxRules, kPotsBoxPreset);
// VPOTS reuses the PCI POTS descriptors, rules and presets.
constexpr HwKindSpec kVpotsKind = HW_KIND(kHwTypeVpots, kSingleRunParams, kPotsRules, kPotsPreset);
constexpr HwKindSpec kEthUsbKind = HW_KIND_NO_PRESET(kHwTypeEthUsb, kUsbLongParams, kUsbLongRules);
constexpr HwKindSpec kPb22Kind = HW_KIND(kHwTypePb22, kTwoRunParams<CHwRecordPb22>, kPb22Rules, kPb22Preset);
constexpr HwKindSpec kBri2Kind = HW_KIND(kHwTypeBri2, kIsdnParams<CHwRecordBri2>, kBri2Rules, kBri2Preset);
constexpr HwKindSpec kBseKind = HW_KIND(kHwTypeBse, kTwoRunParams<CHwRecordBse>, kBseRules, kBsePreset);
constexpr HwKindSpec kUpsKind = HW_KIND_NO_PRESET(kHwTypeUps, kUsbLongParams, kUsbLongRules);
constexpr HwKindSpec kAsyncUKind = HW_KIND_NO_PRESET(kHwTypeAsyncU, kUsbLongParams, kUsbLongRules);

// Reads up to four bytes into the low-addressed bytes of a zeroed uint32_t in host byte order; a
// length over four yields 0, and so does a length of 0.
uint32_t ValueOf(const void* data, uint32_t length) {
    uint32_t value = 0;
    if (length <= sizeof value) std::memcpy(&value, data, length);
    return value;
}

// A port path: parts packed from the top nibble, 0xF after the last part,
// and at most seven parts.
bool IsWellFormedPortPath(uint32_t value) {
    // Once a 0xF nibble is seen, every lower nibble must also be 0xF. For example 0x12FFFFFF
    // passes with two parts, while 0x1F2FFFFF fails at the nibble 2.
    bool ended = false;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const bool empty = ((value >> shift) & 0xF) == 0xF;
        if (ended && !empty) return false;
        ended = ended || empty;
    }
    // The lowest nibble must be 0xF, so a path of eight parts such as 0x12345678 is rejected; this
    // caps paths at seven parts.
    return (value & 0xF) == 0xF;
}

}  // namespace

// m_kind is set in the initializer list, so it is in place when SetAllDefaults runs in the body;
// the base class receives m_record as the storage for a single record.
CConfBlockHw::CConfBlockHw(const HwKindSpec& kind)
    : CConfBlock(kind.type, kind.params, kind.paramCount, m_record, 1), m_kind(kind) {
    SetAllDefaults();
}

// Returns nullptr for ids with no rule; ValidateParam then accepts any value, and SetDefaults
// writes 0 for them.
const HwParamRule* CConfBlockHw::RuleOf(uint16_t paramId) const {
    for (const HwParamRule& rule : kHeadRules)
        if (rule.id == paramId) return &rule;
    for (uint32_t i = 0; i < m_kind.ruleCount; ++i)
        if (m_kind.rules[i].id == paramId) return &m_kind.rules[i];
    return nullptr;
}

// Returns 0 for an unknown id or a field wider than four bytes, so callers cannot tell those cases
// from a stored 0.
uint32_t CConfBlockHw::FieldValue(uint16_t paramId) const {
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc || desc->length > sizeof(uint32_t)) return 0;
    uint32_t value = 0;
    std::memcpy(&value, m_record + desc->offset, desc->length);
    return value;
}

// Unknown ids are ignored without error.
void CConfBlockHw::SetField(uint16_t paramId, uint32_t value) {
    const CConfParamDesc* desc = FindParam(paramId);
    if (!desc) return;
    uint8_t* field = m_record + desc->offset;
    // The whole field is cleared first, so a field wider than four bytes keeps the value in its
    // first bytes and zeros after them; a narrower field keeps only the low bytes, in host byte
    // order.
    std::memset(field, 0, desc->length);
    std::memcpy(field, &value, std::min<uint32_t>(desc->length, sizeof value));
}

// Only instance 0 exists; any other instance returns CFG_INVALID_INDEX.
CfgError CConfBlockHw::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    for (uint32_t i = 0; i < m_kind.paramCount; ++i) {
        const uint16_t id = m_kind.params[i].id;
        // The device number is not reset, so defaults never overwrite it.
        if (id == kParamNumber) continue;
        const HwParamRule* rule = RuleOf(id);
        // The bus comes from the kind's type rather than from kHeadRules, whose default for it is
        // 0.
        SetField(id, id == kParamBus ? HwTypeBus(m_kind.type) : rule ? rule->dflt : 0);
    }
    return CFG_SUCCESS;
}

// Only instance 0 is accepted. Unlike the ASY path, the table path does not range-check number.
CfgError CConfBlockHw::ApplyPreset(uint32_t instance, uint32_t number) {
    if (instance != 0) return CFG_INVALID_INDEX;
    if (m_kind.type == kHwTypeAsy) {
        // Only ASY-1 and ASY-2 exist; number 0 or 3 returns CFG_INVALID_HW_INDEX.
        if (number < 1 || number > std::size(kAsyPresets)) return CFG_INVALID_HW_INDEX;
        const AsyPreset& preset = kAsyPresets[number - 1];
        SetField(5, preset.address);
        SetField(6, preset.irq);
        SetField(7, preset.serialPort);
        MarkModified();
        return CFG_SUCCESS;
    }
    // Kinds without a preset table have presetCount 0, so the call succeeds without changing any
    // field.
    for (uint32_t i = 0; i < m_kind.presetCount; ++i) {
        const HwPresetRow& row = m_kind.presets[i];
        // The product is formed in 64 bits before it is cast down, so a negative addend such as -3
        // with number 1 gives 1 rather than wrapping partway through.
        SetField(row.id, static_cast<uint32_t>(int64_t{row.mul} * number + row.add));
    }
    return CFG_SUCCESS;
}

// Returns the error for a port path written to the given param.
CfgError CConfBlockHw::CheckUsbPortId(uint16_t paramId, uint32_t value) const {
    // Keeping the stored value or clearing it skips both the shape check and the lookup.
    if (value == FieldValue(paramId) || value == kHwUsbPortNone) return CFG_SUCCESS;
    if (!IsWellFormedPortPath(value)) return CFG_INVALID_VALUE;
    // Any other device of the same type found on this path makes the value a conflict.
    return HwFindUsbByPortId(m_kind.type, value, nullptr) ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
}

// Each clock source entry must be a CTI port able to give the clock, within
// the card's first run.
CfgError CConfBlockHw::CheckClockPorts(const void* data, uint32_t length, uint32_t fieldLength) const {
    // Reads the first port and count already stored in the record, from the params
    // HwFirstCtiPortParam and HwCtiPortCountParam name for this type, not values pending in the
    // same update.
    const uint32_t first = FieldValue(HwFirstCtiPortParam(m_kind.type));
    const uint32_t count = FieldValue(HwCtiPortCountParam(m_kind.type));
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Only whole 16-bit entries that fit in both the data and the field are checked; a trailing
    // odd byte is ignored.
    const uint32_t entries = std::min(length, fieldLength) / sizeof(uint16_t);
    for (uint32_t i = 0; i < entries; ++i) {
        uint16_t port = 0;
        std::memcpy(&port, bytes + i * sizeof port, sizeof port);
        // Zero entries are empty slots and are skipped, so an all-zero list is always accepted.
        if (port == 0) continue;
        // A nonzero entry while the run has no ports is a conflict, whatever the port.
        if (count == 0) return CFG_CONFLICTING_VALUE;
        const CfgError r = CtiPortCheckClockSource(port);
        if (r != CFG_SUCCESS) return r;
        // The range check applies only when a first port is set. With first 31 and count 4, ports
        // 31 to 34 pass and 35 returns CFG_OUT_OF_RANGE.
        if (first != 0 && (port < first || port > first + count - 1)) return CFG_OUT_OF_RANGE;
    }
    return CFG_SUCCESS;
}

// A deactivated card gives up its PCI slot; an activated USB device gives up
// a port path that an active device of its kind holds.
void CConfBlockHw::ActiveSideEffects(uint32_t value) {
    // Runs from ValidateParam before the new active value is stored, so FieldValue(kParamActive)
    // still reads the old state.
    const uint16_t slotParam = HwPciSlotIdParam(m_kind.type);
    if (value == 0 && slotParam != 0) SetField(slotParam, kHwSlotIdNone);
    const uint16_t usbParam = HwUsbPortIdParam(m_kind.type);
    const HwParamRule* usbRule = usbParam ? RuleOf(usbParam) : nullptr;
    // Clears the path only on a change from inactive to active, only for kinds whose path rule is
    // UsbPortId, and only when the lookup finds the stored path held by a device of this type.
    if (value == 1 && usbRule && usbRule->check == HwCheck::UsbPortId && FieldValue(kParamActive) == 0 &&
        HwFindUsbByPortId(m_kind.type, FieldValue(usbParam), nullptr))
        SetField(usbParam, kHwUsbPortNone);
}

// The instance argument is ignored. Every value goes through ValueOf, so fields wider than four
// bytes are checked as 0, except by ClockPorts, which reads the raw data.
CfgError CConfBlockHw::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const HwParamRule* rule = RuleOf(paramId);
    // Params without a rule, for example param 5 for a kind whose rule table is empty, are
    // accepted unchanged.
    if (!rule) return CFG_SUCCESS;
    const uint32_t value = ValueOf(data, *length);
    bool ok = true;
    switch (rule->check) {
    case HwCheck::Any: break;
    case HwCheck::Range: ok = value >= rule->lo && value <= rule->hi; break;
    case HwCheck::ZeroOrRange: ok = value == 0 || (value >= rule->lo && value <= rule->hi); break;
    case HwCheck::Exact: ok = value == rule->lo; break;
    case HwCheck::EitherOf: ok = value == rule->lo || value == rule->hi; break;
    case HwCheck::LowerPort: ok = value < kPortSlots || value == kHwLowerPortNone; break;
    case HwCheck::UsbNone: ok = value == kHwUsbPortNone; break;
    // These two cases return their own result directly, bypassing rule->code and the active side
    // effects.
    case HwCheck::UsbPortId: return CheckUsbPortId(paramId, value);
    case HwCheck::ClockPorts: return CheckClockPorts(data, *length, FindParam(paramId)->length);
    }
    // A failed check returns the rule's own code, so the same kind of failure can report
    // CFG_INVALID_VALUE or CFG_OUT_OF_RANGE depending on the param.
    if (!ok) return rule->code;
    // Side effects run only after the active value has passed its 0..1 range check.
    if (paramId == kParamActive) ActiveSideEffects(value);
    return CFG_SUCCESS;
}

// Each block class's default constructor binds it to its kind spec; the class holds no other
// state.
#define HW_BLOCK_CTOR(Name, kind) \
    Name::Name() : CConfBlockHw(kind) {}
HW_BLOCK_CTOR(CConfBlockASY, kAsyKind)
HW_BLOCK_CTOR(CConfBlockDSLUSBH, kDslUsbKind)
HW_BLOCK_CTOR(CConfBlockETHH, kEthKind)
HW_BLOCK_CTOR(CConfBlockCTIHA, kCtihaKind)
HW_BLOCK_CTOR(CConfBlockQPRI, kQpriKind)
HW_BLOCK_CTOR(CConfBlockBRI4, kBri4Kind)
HW_BLOCK_CTOR(CConfBlockBRI8, kBri8Kind)
HW_BLOCK_CTOR(CConfBlockPCIPOTS, kPotsKind)
HW_BLOCK_CTOR(CConfBlockPB44, kPb44Kind)
HW_BLOCK_CTOR(CConfBlockCTICELL32, kCell32Kind)
HW_BLOCK_CTOR(CConfBlockCELLH, kCellKind)
HW_BLOCK_CTOR(CConfBlockCODECH, kCodecKind)
HW_BLOCK_CTOR(CConfBlockCONTROLH, kControlKind)
HW_BLOCK_CTOR(CConfBlockCELLBOXH, kCellBoxKind)
HW_BLOCK_CTOR(CConfBlockRJSH, kRjsKind)
HW_BLOCK_CTOR(CConfBlockGPSH, kGpsKind)
HW_BLOCK_CTOR(CConfBlockGPIOH, kGpioKind)
HW_BLOCK_CTOR(CConfBlockBLUSBH, kBlUsbKind)
HW_BLOCK_CTOR(CConfBlockCELLKEYH, kCellKeyKind)
HW_BLOCK_CTOR(CConfBlockPOTSHUB, kPotsHubKind)
HW_BLOCK_CTOR(CConfBlockPOTSBOX, kPotsBoxKind)
HW_BLOCK_CTOR(CConfBlockVPOTS, kVpotsKind)
HW_BLOCK_CTOR(CConfBlockETHUSBH, kEthUsbKind)
HW_BLOCK_CTOR(CConfBlockPB22, kPb22Kind)
HW_BLOCK_CTOR(CConfBlockBRI2, kBri2Kind)
HW_BLOCK_CTOR(CConfBlockBSE, kBseKind)
HW_BLOCK_CTOR(CConfBlockUPSH, kUpsKind)
HW_BLOCK_CTOR(CConfBlockASYNCUH, kAsyncUKind)
#undef HW_BLOCK_CTOR

namespace {

// Separate instantiations give the factory table plain function pointers.
template <typename Block>
CConfBlockHw* Make() {
    return new Block();
}

struct BlockFactoryRow {
    uint32_t type;
    CConfBlockHw* (*make)();
};

// Maps each hardware type to the constructor of its block class; HwNewBlock returns the first row
// that matches.
constexpr BlockFactoryRow kBlockFactory[] = {
    {kHwTypeAsy, Make<CConfBlockASY>},         {kHwTypeDslUsb, Make<CConfBlockDSLUSBH>},
    {kHwTypeEth, Make<CConfBlockETHH>},        {kHwTypeCtiha, Make<CConfBlockCTIHA>},
    {kHwTypeQpri, Make<CConfBlockQPRI>},       {kHwTypeBri4, Make<CConfBlockBRI4>},
    {kHwTypeBri8, Make<CConfBlockBRI8>},       {kHwTypePots, Make<CConfBlockPCIPOTS>},
    {kHwTypePb44, Make<CConfBlockPB44>},       {kHwTypeCell32, Make<CConfBlockCTICELL32>},
    {kHwTypeCell, Make<CConfBlockCELLH>},      {kHwTypeCodec, Make<CConfBlockCODECH>},
    {kHwTypeControl, Make<CConfBlockCONTROLH>}, {kHwTypeCellBox, Make<CConfBlockCELLBOXH>},
    {kHwTypeRjs, Make<CConfBlockRJSH>},        {kHwTypeGps, Make<CConfBlockGPSH>},
    {kHwTypeGpio, Make<CConfBlockGPIOH>},      {kHwTypeBlUsb, Make<CConfBlockBLUSBH>},
    {kHwTypeCellKey, Make<CConfBlockCELLKEYH>}, {kHwTypePotsHub, Make<CConfBlockPOTSHUB>},
    {kHwTypePotsBox, Make<CConfBlockPOTSBOX>}, {kHwTypeVpots, Make<CConfBlockVPOTS>},
    {kHwTypeEthUsb, Make<CConfBlockETHUSBH>},  {kHwTypePb22, Make<CConfBlockPB22>},
    {kHwTypeBri2, Make<CConfBlockBRI2>},       {kHwTypeBse, Make<CConfBlockBSE>},
    {kHwTypeUps, Make<CConfBlockUPSH>},        {kHwTypeAsyncU, Make<CConfBlockASYNCUH>},
};

}  // namespace

// Linear search over the table; an unknown type returns nullptr. The caller owns the block
// allocated with new.
CConfBlockHw* HwNewBlock(uint32_t type) {
    for (const BlockFactoryRow& row : kBlockFactory)
        if (row.type == type) return row.make();
    return nullptr;
}
