// The CTI port table (4152): row defaults, the value check of every field,
// adding, finding and deleting ports, the references a deleted port leaves
// elsewhere, the corrections of loaded rows and the purge of orphan ports.
#include "cti/ports/cti_port_table.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/values/number_patterns.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_cti.h"
#include "confdb/tables/tab_conf_class.h"
#include "cti/ports/cti_port_keywords.h"
#include "cti/ports/cti_port_neighbours.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/hw_service.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

// These offsets pin the record's layout, because rows are read by casting the table's raw bytes
// and loaded rows are copied in byte for byte; moving or resizing a field ahead of them stops the
// build instead of shifting every later field.
static_assert(offsetof(cCtiPortRecord, mode) == 82);
static_assert(offsetof(cCtiPortRecord, channels) == 114);
static_assert(offsetof(cCtiPortRecord, clipLevel) == 322);
static_assert(offsetof(cCtiPortRecord, addrbookNum) == 444);
static_assert(offsetof(cCtiPortRecord, cdo) == 483);

// The switch in ValidateParam uses these ids. kRangeRules is searched first, so an id that is in
// both, such as kParamNumber (2) and kParamNetSel (100), is checked by its rule and never reaches
// the switch.
enum CtiPortParam : uint16_t {
    kParamUsed = 1,
    kParamNumber = 2,
    kParamCardType = 3,
    kParamDescr = 6,
    kParamLog = 10,
    kParamMode = 11,
    kParamSide = 12,
    kParamLine = 13,
    kParamSignalling = 14,
    kParamType = 16,
    kParamNum = 17,
    kParamChannels = 19,
    kParamQtei = 27,
    kParamCt = 52,
    kParamCountry = 60,
    kParamClipRule = 71,
    kParamPin = 85,
    kParamPin2 = 86,
    kParamPdnApn = 90,
    kParamDevice = 91,
    kParamLcsGroup = 97,
    kParamNetSel = 100,
    kParamNet = 101,
    kParamAddrbookNum = 102,
    kParamHoldEnableList = 103,
    kParamDialInList = 104,
    kParamIpPermit = 106,
    kParamCdo = 109,
};

constexpr uint8_t kSideTe = 1, kSideNt = 2;
constexpr uint8_t kLinePp = 1, kLineMp = 2;
constexpr uint8_t kTeiStandard = 1;
// Under standard TEI management, a multipoint line must hold exactly this QTEI and a
// point-to-point line must hold 0 (see CheckQtei).
constexpr uint8_t kQteiAuto = 255;
constexpr uint8_t kTypeUser = 1, kTypeNetPublic = 4;
constexpr uint8_t kDeviceHeadset = 1, kDeviceHotelPhone = 3;
constexpr uint8_t kLogDs = 3;  // D and S
constexpr uint8_t kRingCito1 = 6;
constexpr uint8_t kSsPickupGroups = 1;
constexpr uint8_t kFramingCrc4 = 4;
constexpr uint8_t kBchansAllBid = 1;
// -128 is also the "SYS" value of the gain parsers in the keywords header. CtiPortNormaliseRecord
// turns a loaded clip level of 0 into it.
constexpr int16_t kClipLevelSys = -128;
// LCS groups 1..32 are rows of table 4164, and CheckLcsGroup tests only that the row exists.
constexpr uint32_t kMaxLcsGroup = 32;
constexpr uint32_t kLcsGroupTable = 4164;
constexpr size_t kDescrMax = 70;
constexpr size_t kNetMax = 16;
constexpr size_t kPdnApnMax = 63;
// A PIN is either empty or 4..8 decimal digits.
constexpr size_t kPinMin = 4, kPinMax = 8;

// ---- Reading a value ----

// The unsigned value of the first bytes of the data (up to 4).
uint32_t Unsigned(const void* data, uint32_t length) {
    // The value starts at zero, so bytes that are not copied stay zero. At most four bytes are
    // copied, so a longer field is read by its first four bytes, and a length of 0 gives 0.
    uint32_t value = 0;
    std::memcpy(&value, data, std::min<uint32_t>(length, sizeof value));
    return value;
}

// A field as it would be stored: the caller's bytes over the stored ones,
// with a terminator past the field so that texts stay bounded.
template <typename T>
struct cImage {
    T value;
    char end = 0;

    cImage(const T& stored, const void* data, uint32_t length) {
        std::memcpy(&value, &stored, sizeof value);
        std::memcpy(&value, data, std::min<size_t>(length, sizeof value));
    }
};

// Space (32) counts as printable here; control bytes and bytes from 127 up do not.
bool Printable(char c) { return c >= 32 && c <= 126; }

// A text of the data: too long gives tooLong, a character outside 32..126
// (33..126 when graphic) gives 14.
CfgError CheckText(const void* data, uint32_t length, size_t maximum, CfgError tooLong) {
    const char* text = static_cast<const char*>(data);
    // strnlen is bounded by the caller's length, so data that has no terminator within that length
    // is measured as all of it.
    const size_t n = strnlen(text, length);
    // The length test comes before the character test. With a maximum of 70, a DESCR of 71
    // characters gives kCtiDescrTooLong even if it also holds a bad character.
    if (n > maximum) return tooLong;
    for (size_t i = 0; i < n; ++i)
        if (!Printable(text[i])) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// ---- Plain range tests ----

enum class Width : uint8_t { Unsigned, Signed8, Signed16 };

// A value passes when it lies in lo..hi or equals one of the extra values.
struct cRangeRule {
    uint16_t id;
    // The error returned when the value matches neither the range nor an extra; the rules use 14
    // or 15.
    CfgError fail;
    Width width;
    // lo and hi are inclusive bounds in the value as the width reads it.
    int32_t lo;
    int32_t hi;
    std::initializer_list<int32_t> extra;
};

// No value can be at least 1 and at most 0, so only the extras pass. For example, rule 20 accepts
// exactly 1 and 4, and rule 107 accepts exactly 0, 8000 and 64000.
constexpr int32_t kNone = 1, kEmpty = 0;  // lo kNone, hi kEmpty: no range

// There is one rule per parameter id; RangeRuleOf returns the first match, so a second rule for
// the same id would never be used. Extras of 255 and 0xFFFF equal the values that the header's
// byte and word "SYS" parsers give.
const cRangeRule kRangeRules[] = {
    {2, 14, Width::Unsigned, 0, 600, {}},
    {4, 14, Width::Unsigned, 0, 255, {}},
    {5, 14, Width::Unsigned, 0, 255, {}},
    {7, 14, Width::Unsigned, 0, 1, {}},
    {8, 14, Width::Unsigned, 0, 1, {}},
    {9, 14, Width::Unsigned, 1, 2, {}},
    {15, 14, Width::Unsigned, 1, 2, {}},
    {18, 14, Width::Unsigned, 1, 2, {}},
    {20, 14, Width::Unsigned, kNone, kEmpty, {1, 4}},
    {21, 14, Width::Unsigned, 1, 2, {}},
    {22, 15, Width::Unsigned, 64, 2100, {}},
    {23, 15, Width::Unsigned, 1, 50, {}},
    {24, 15, Width::Unsigned, 1, 50, {}},
    {26, 15, Width::Unsigned, 0, 1, {}},
    {28, 15, Width::Unsigned, 1, 7, {}},
    {29, 15, Width::Unsigned, 1, 10, {}},
    {30, 14, Width::Unsigned, 2, 2, {}},
    {31, 15, Width::Unsigned, 1, 60, {}},
    {32, 15, Width::Unsigned, 1, 30, {}},
    {33, 14, Width::Unsigned, 260, 260, {}},
    {34, 15, Width::Unsigned, 1, 30, {}},
    {35, 15, Width::Unsigned, 1, 255, {}},
    {36, 15, Width::Unsigned, 60, 180, {}},
    {37, 15, Width::Unsigned, 1, 120, {}},
    {38, 15, Width::Unsigned, 1, 60, {}},
    {39, 15, Width::Unsigned, 15, 120, {}},
    {40, 15, Width::Unsigned, 1, 60, {}},
    {41, 15, Width::Unsigned, 1, 60, {}},
    {42, 15, Width::Unsigned, 15, 120, {}},
    {43, 15, Width::Unsigned, 1, 60, {}},
    {44, 15, Width::Unsigned, 10, 120, {}},
    {45, 15, Width::Unsigned, 1, 15, {}},
    {46, 14, Width::Unsigned, 0, 2, {}},
    {47, 14, Width::Unsigned, 0, 20, {}},
    {49, 14, Width::Unsigned, 0, 1, {}},
    {50, 14, Width::Unsigned, 20, 1000, {}},
    {51, 14, Width::Unsigned, 20, 1000, {}},
    {53, 14, Width::Unsigned, 0, 2, {}},
    {54, 14, Width::Unsigned, 0, 1, {}},
    {55, 14, Width::Unsigned, 0, 1, {255}},
    {56, 14, Width::Unsigned, 0, 2, {255}},
    {57, 15, Width::Unsigned, 0, 63, {255}},
    {58, 15, Width::Unsigned, 50, 1000, {0xFFFF}},
    {59, 15, Width::Unsigned, 50, 1000, {0xFFFF}},
    {61, 14, Width::Unsigned, 0, 1, {255}},
    {62, 15, Width::Signed8, -12, 12, {-128, -127}},
    {63, 15, Width::Signed8, -12, 12, {-128, -127}},
    {64, 14, Width::Unsigned, 0, 1, {255}},
    {65, 15, Width::Unsigned, kNone, kEmpty, {0, 255}},
    {66, 15, Width::Unsigned, 0, 5, {255}},
    {67, 14, Width::Unsigned, 0, 1, {255}},
    {68, 14, Width::Unsigned, 0, 15, {255}},
    {69, 14, Width::Unsigned, 50, 500, {0xFFFF}},
    {70, 15, Width::Unsigned, 0, 1, {255}},
    {72, 14, Width::Unsigned, 0, 3, {}},
    {73, 15, Width::Unsigned, 0, 1, {}},
    {74, 15, Width::Unsigned, 0, 1, {}},
    {75, 15, Width::Unsigned, 0, 2, {}},
    {76, 15, Width::Unsigned, 0, 1, {6, 7, 8}},
    {77, 15, Width::Unsigned, 0, 1, {}},
    {78, 14, Width::Unsigned, 0, 1, {}},
    {79, 14, Width::Unsigned, 0, 1, {}},
    {80, 15, Width::Unsigned, 0, 2, {}},
    {81, 15, Width::Signed8, -128, 32, {}},
    {82, 15, Width::Signed8, -128, 32, {}},
    {83, 15, Width::Signed8, -128, 32, {}},
    {84, 15, Width::Signed8, -128, 32, {}},
    {87, 15, Width::Unsigned, 0, 1, {}},
    {88, 15, Width::Unsigned, 0, 1, {}},
    {89, 15, Width::Unsigned, 0, 3, {}},
    {92, 15, Width::Signed16, 1, 3200, {-128}},
    {93, 15, Width::Unsigned, 0, 2, {}},
    {94, 14, Width::Unsigned, 0, 1, {255}},
    {95, 14, Width::Unsigned, 0, 15, {255}},
    {96, 14, Width::Unsigned, 50, 500, {0xFFFF}},
    {98, 14, Width::Unsigned, 0, 1, {255}},
    {100, 14, Width::Unsigned, 0, 1, {4}},
    {105, 14, Width::Unsigned, 0, 4, {}},
    {107, 15, Width::Unsigned, kNone, kEmpty, {0, 8000, 64000}},
    {108, 14, Width::Unsigned, 0, 2, {}},
    {110, 15, Width::Unsigned, 10, 3600, {}},
    {111, 15, Width::Unsigned, 0, 1, {255}},
    {112, 15, Width::Unsigned, 0, 1, {}},
};

// This is a linear scan. A null result sends the id to the switch in ValidateParam.
const cRangeRule* RangeRuleOf(uint16_t id) {
    for (const cRangeRule& rule : kRangeRules)
        if (rule.id == id) return &rule;
    return nullptr;
}

CfgError CheckRange(const cRangeRule& rule, const void* data, uint32_t length) {
    const uint32_t raw = Unsigned(data, length);
    int32_t value = 0;
    switch (rule.width) {
    // A raw value above 0x7FFFFFFF becomes -1. This fails every unsigned rule, because none has a
    // negative lo or a negative extra.
    case Width::Unsigned: value = raw > 0x7FFFFFFF ? -1 : static_cast<int32_t>(raw); break;
    // Only the low byte is read. For example, 0x80 gives -128, which passes rule 62 as an extra,
    // and 0xF4 gives -12, which lies inside -12..12.
    case Width::Signed8: value = static_cast<int8_t>(raw & 0xFF); break;
    // Only the low 16 bits are read, so 0xFF80 gives -128, which is the extra of rule 92.
    case Width::Signed16: value = static_cast<int16_t>(raw & 0xFFFF); break;
    }
    if (value >= rule.lo && value <= rule.hi) return CFG_SUCCESS;
    for (int32_t extra : rule.extra)
        if (value == extra) return CFG_SUCCESS;
    return rule.fail;
}

// ---- The port's kind ----

bool IsPotsKind(const cCtiPortRecord& port) { return port.mode == kCtiModePots || port.mode == kCtiModeVpots; }

// Only the value 1 marks a row as used; any other byte counts as free.
bool IsUsed(const cCtiPortRecord& port) { return port.used == 1; }

// Channels of a mode, and its signalling channel (0 none).
uint32_t ChannelCount(uint8_t mode) {
    // BRI has 2 channels, and mode 2 and T1 have 24. Every other mode, POTS and CELL included,
    // gets 31 channels here.
    if (mode == kCtiModeBri) return 2;
    if (mode == 2 || mode == kCtiModeT1) return 24;
    return 31;
}

// Only E1-ISDN (channel 16) and T1 (channel 24) have a signalling channel.
uint32_t SignallingChannel(uint8_t mode) {
    if (mode == kCtiModeE1Isdn) return 16;
    if (mode == kCtiModeT1) return 24;
    return 0;
}

// This clears only a signalling use; in, out and both-ways uses stay as they were.
void FreeIfSig(uint8_t& channel) {
    if (channel == kCtiChSig) channel = kCtiChFree;
}

// The channel array that a new mode takes.
void AdjustChannels(cCtiPortRecord& port, uint8_t mode) {
    // Channel 0 is never touched. Channels 1..count keep their uses, and every channel above count
    // is freed. For example, BRI frees channels 3 and up.
    for (uint32_t ch = ChannelCount(mode) + 1; ch < sizeof port.channels; ++ch) port.channels[ch] = kCtiChFree;
    // The new mode's signalling channel is set and the other mode's one is freed. After a mode
    // change, the array then meets the rule in CheckChannels that signalling sits only on the
    // mode's own channel.
    if (mode == kCtiModeE1Isdn) {
        port.channels[16] = kCtiChSig;
        FreeIfSig(port.channels[24]);
    } else if (mode == kCtiModeT1) {
        port.channels[24] = kCtiChSig;
        FreeIfSig(port.channels[16]);
    } else {
        FreeIfSig(port.channels[16]);
        FreeIfSig(port.channels[24]);
    }
}

// ---- The checks of single fields ----

CfgError CheckChannels(const cCtiPortRecord& port, const void* data, uint32_t length) {
    // The check uses the array as it would be stored, so a partial write is judged together with
    // the stored tail.
    const cImage<decltype(port.channels)> image(port.channels, data, length);
    const uint8_t* ch = image.value;
    const uint8_t mode = port.mode;
    const uint32_t sigChannel = SignallingChannel(mode);
    // Index 0 is skipped. A signalling use anywhere other than the mode's channel is out of range;
    // for example, T1 with channel 16 set to 8 gives CFG_OUT_OF_RANGE.
    for (uint32_t n = 1; n < sizeof port.channels; ++n) {
        if (!CtiIsValidChannelUse(ch[n])) return CFG_INVALID_VALUE;
        if (ch[n] == kCtiChSig && (sigChannel == 0 || n != sigChannel)) return CFG_OUT_OF_RANGE;
    }
    // Channels beyond the mode's count must be free, so a 24-channel T1 port refuses any use on
    // channel 25 or higher.
    for (uint32_t n = ChannelCount(mode) + 1; n < sizeof port.channels; ++n)
        if (ch[n] != kCtiChFree) return CFG_CONFLICTING_VALUE;
    // E1-ISDN must signal on channel 16 and not on 24; T1 must signal on 24 and not on 16.
    if (mode == kCtiModeE1Isdn && (ch[16] != kCtiChSig || ch[24] == kCtiChSig)) return CFG_CONFLICTING_VALUE;
    if (mode == kCtiModeT1 && (ch[24] != kCtiChSig || ch[16] == kCtiChSig)) return CFG_CONFLICTING_VALUE;
    return CFG_SUCCESS;
}

// The length NUM-LENGTH sets; 20 when it cannot be read.
uint32_t NumLength() {
    // When the switch-wide settings cannot be read, 20 is used, which is also the largest length
    // the NUM checks allow.
    uint8_t length = 0;
    return CtiSysGetNumLength(&length) == CFG_SUCCESS ? length : 20;
}

}  // namespace

CfgError CtiPortCheckNumText(const cCtiPortRecord& port, const cPartyNumberFull& num) {
    if (!KwIsValidTon(num.ton) || !KwIsValidNpi(num.npi) || !KwIsValidPresentation(num.presentation) ||
        !KwIsValidScreening(num.screening))
        return CFG_INVALID_VALUE;
    // A missing presentation code is accepted only together with the any screening code.
    if (num.presentation == kNumCodeMissing && num.screening != kNumCodeAny) return CFG_INVALID_VALUE;
    const size_t length = strnlen(num.digits, sizeof num.digits);
    // The buffer is one byte longer than the field, so digits that fill the whole field still end
    // before the text functions read them.
    char digits[sizeof num.digits + 1] = {};
    std::memcpy(digits, num.digits, length);
    // A port that is neither POTS nor VPOTS needs 1..20 characters that match the wildcard pattern
    // with both flags false; it is not compared with NUM-LENGTH.
    if (!IsPotsKind(port)) {
        if (length == 0 || length > 20) return CFG_INVALID_LENGTH;
        return ValIsNumberWildcard(digits, false, false) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    if (length == 0) return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(digits, "#")) return CFG_SUCCESS;
    // For POTS kinds the pattern is checked before the length. Too many characters that also break
    // the pattern give CFG_INVALID_VALUE, not CFG_INVALID_LENGTH.
    if (!ValIsNumberWildcard(digits, true, false)) return CFG_INVALID_VALUE;
    if (length > 20) return CFG_INVALID_LENGTH;
    // The length must equal NUM-LENGTH exactly. For example, with NUM-LENGTH 3, "12" and "1234"
    // both give kCtiNumLengthConflict, while "#" passes earlier without any length test.
    return length == NumLength() ? CFG_SUCCESS : kCtiNumLengthConflict;
}

namespace {

bool IsHashDigits(const cPartyNumberFull& num) {
    char digits[sizeof num.digits + 1] = {};
    std::memcpy(digits, num.digits, strnlen(num.digits, sizeof num.digits));
    return TxtEqualNoCase(digits, "#");
}

// The other rows are scanned only for a POTS or VPOTS number that passed the text check and is not
// "#". Only used, active POTS or VPOTS rows are compared.
CfgError CheckNum(CTabConfBlock& table, uint32_t row, const cCtiPortRecord& port, void* data, uint32_t length) {
    const cImage<cPartyNumberFull> image(port.num, data, length);
    const CfgError r = CtiPortCheckNumText(port, image.value);
    if (r != CFG_SUCCESS || !IsPotsKind(port) || IsHashDigits(image.value)) return r;
    for (uint32_t other = 0; other < kCtiPortRows; ++other) {
        if (other == row) continue;
        const cCtiPortRecord* p = CtiPortUsedRecord(table, other);
        if (!p || p->act != 1 || !IsPotsKind(*p)) continue;
        cPartyNumberFull held;
        std::memcpy(&held, &p->num, sizeof held);
        if (held.Compare(image.value, false) != 0) continue;
        const uint16_t holder = p->ctip;
        // The caller's data is overwritten with the first holder's port number, bounded by the
        // caller's length. CtiPortCheckNumConflict relies on this to report the holder next to
        // CFG_CONFLICTING_VALUE.
        std::memcpy(data, &holder, std::min<uint32_t>(length, sizeof holder));
        return CFG_CONFLICTING_VALUE;
    }
    return CFG_SUCCESS;
}

CfgError CheckCdo(const cCtiPortRecord& port, const void* data, uint32_t length) {
    const cImage<cPartyNumber> image(port.cdo, data, length);
    const cPartyNumber& cdo = image.value;
    const size_t n = strnlen(cdo.digits, sizeof cdo.digits);
    // "#" with the any code for both TON and NPI is accepted before the code checks, which could
    // refuse those codes.
    if (cdo.ton == kNumCodeAny && cdo.npi == kNumCodeAny && n == 1 && cdo.digits[0] == '#') return CFG_SUCCESS;
    // Otherwise the codes must be valid and the digits must be non-empty, must end inside the
    // field and must be 0..9 only.
    if (!KwIsValidTon(cdo.ton) || !KwIsValidNpi(cdo.npi) || n == 0 || n == sizeof cdo.digits)
        return CFG_INVALID_VALUE;
    for (size_t i = 0; i < n; ++i)
        if (cdo.digits[i] < '0' || cdo.digits[i] > '9') return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckPin(const void* data, uint32_t length) {
    const char* pin = static_cast<const char*>(data);
    const size_t n = strnlen(pin, length);
    // An empty PIN passes. "123" gives CFG_INVALID_LENGTH, and "12a4" gives CFG_INVALID_VALUE.
    if (n != 0 && (n < kPinMin || n > kPinMax)) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (pin[i] < '0' || pin[i] > '9') return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The none and any references name no list, so they take and release no count.
bool IsCountedList(uint8_t list) { return list != kListRefNone && list != kListRefAny; }

// A new list reference: an existing list of a number item type, counted.
CfgError TakeList(uint8_t list) {
    uint8_t itemType = 0;
    // An error from this lookup, such as a list that does not exist, is returned as it is, before
    // the item type is tested.
    const int r = ListGetItemType(list, &itemType);
    if (r != CFG_SUCCESS) return r;
    switch (itemType) {
    case kListItemIN:
    case kListItemINN:
    case kListItemINR:
    case kListItemRU:
    case kListItemMR:
        break;
    default:
        return CFG_INVALID_LIST_TYPE;
    }
    return ListAddRef(list);
}

CfgError SetListRef(CTabConfBlock& table, uint32_t row, uint16_t id, uint8_t& field, uint8_t list) {
    // Writing the value already held changes no counts.
    if (list == field) return CFG_SUCCESS;
    // The new list is taken before the old one is released, so a refused list leaves both the
    // field and the old count unchanged.
    if (IsCountedList(list)) {
        const CfgError r = TakeList(list);
        if (r != CFG_SUCCESS) return r;
    }
    if (IsCountedList(field)) ListRelease(field);
    // The field is written here directly and the change is reported for this parameter id.
    field = list;
    table.OnParamChanged(row, id);
    return CFG_SUCCESS;
}

CfgError CheckIpPermit(const cCtiPortRecord& port, const void* data, uint32_t length) {
    const cImage<cIpAddrSel> image(port.ipPermit, data, length);
    const cIpAddrSel& sel = image.value;
    // An unchanged selection passes without validation and without touching any count.
    if (std::memcmp(&sel, &port.ipPermit, sizeof sel) == 0) return CFG_SUCCESS;
    CfgError r = sel.Validate();
    if (r != CFG_SUCCESS) return r;
    const bool newList = sel.kind == cIpAddrSel::kList;
    // The new list is counted before the old one is released. If the release fails, the new count
    // is taken back below, so the counts stay as they were. The field itself is not written here.
    if (newList && (r = ListAddRef(sel.list)) != CFG_SUCCESS) return r;
    if (port.ipPermit.kind == cIpAddrSel::kList && (r = ListRelease(port.ipPermit.list)) != CFG_SUCCESS) {
        // The value is refused: the new list keeps its count.
        if (newList) ListRelease(sel.list);
        return r;
    }
    return CFG_SUCCESS;
}

CfgError CheckLcsGroup(const cCtiPortRecord& port, const void* data, uint32_t length) {
    // At most the field's size is read, so bytes beyond the stored width do not count.
    const uint32_t group = Unsigned(data, std::min<uint32_t>(length, sizeof port.lcsGroup));
    // An unchanged group or 0 passes without looking in table 4164.
    if (group == port.lcsGroup || group == 0) return CFG_SUCCESS;
    if (group > kMaxLcsGroup) return CFG_OUT_OF_RANGE;
    return TabRowExists(kLcsGroupTable, group) ? CFG_SUCCESS : kCtiRecordMissing;
}

// Lines of the primary rate ports that allow point-to-point only.
bool OnlyPointToPoint(const cCtiPortRecord& port) {
    // On these lines multipoint is refused: every position of a QPRI card, positions up to 4 of a
    // PB44 card and positions up to 2 of a PB22 card.
    return port.cardType == kHwTypeQpri || (port.cardType == kHwTypePb44 && port.position <= 4) ||
           (port.cardType == kHwTypePb22 && port.position <= 2);
}

CfgError CheckQtei(const cCtiPortRecord& port, uint32_t value) {
    // Under standard TEI management only one QTEI passes: 255 on a multipoint line and 0
    // otherwise. Anything else gives kCtiTeiConflict. Otherwise 0..63 or 255 pass.
    if (port.tei == kTeiStandard) {
        const uint32_t only = port.line == kLineMp ? kQteiAuto : 0;
        return value == only ? CFG_SUCCESS : kCtiTeiConflict;
    }
    return value <= 63 || value == kQteiAuto ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

CfgError CheckCardType(uint32_t type) {
    // Card type 0 passes. Any other type must carry CTI ports and have a first CTI port that is
    // not 0.
    if (type == 0) return CFG_SUCCESS;
    if (!HwTypeHasCtiPorts(type)) return CFG_INVALID_VALUE;
    return HwTypeFirstCtiPort(type) != 0 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// The value check of a field, with the changes some fields make in the row.
CfgError ValidateParam(CTabConfClass& table, uint32_t row, uint16_t id, void* data, uint32_t* length) {
    // Null means the row is out of range or the table's record size differs from cCtiPortRecord.
    cCtiPortRecord* record = CtiPortRecordOf(table, row);
    if (!record) return CFG_INVALID_INDEX;
    cCtiPortRecord& port = *record;
    const uint32_t len = *length;
    if (const cRangeRule* rule = RangeRuleOf(id)) {
        const CfgError r = CheckRange(*rule, data, len);
        // For NET-SEL, a valid 0 also clears the stored NET text in the row.
        if (r != CFG_SUCCESS || id != kParamNetSel) return r;
        if (Unsigned(data, len) == 0) std::memset(port.net, 0, sizeof port.net);
        return CFG_SUCCESS;
    }
    const uint32_t value = Unsigned(data, len);
    switch (id) {
    case kParamUsed:
        if (value > 1) return CFG_INVALID_VALUE;
        // Writing 0 to a used row deletes the port there and then, releasing its lists and
        // clearing its number in the other tables. Writing 1 to a free row changes nothing here.
        if (value == 0 && IsUsed(port)) {
            const CfgError r = CtiPortTableDelete(table, row);
            if (r != CFG_SUCCESS) return r;
            table.OnTableChanged();
        }
        return CFG_SUCCESS;
    case kParamCardType:
        return CheckCardType(value);
    case kParamDescr:
        return CheckText(data, len, kDescrMax, kCtiDescrTooLong);
    case kParamLog:
        // LOG takes 0..31 or 128..159, that is, the low five bits with or without bit 7.
        return value <= 31 || (value >= 128 && value <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamMode: {
        if (value == kCtiModeNone || !CtiIsValidPortMode(value)) return CFG_INVALID_VALUE;
        const CfgError r = CtiCheckModeForDevice(port, value);
        // The channels are adjusted only when the card allows the mode and the mode changes.
        if (r == CFG_SUCCESS && value != port.mode) AdjustChannels(port, static_cast<uint8_t>(value));
        return r;
    }
    case kParamSide:
        if (!CtiIsValidSide(value)) return CFG_INVALID_VALUE;
        // On a BRI port, changing the side sets hold to 1 for NT and to 0 for TE; other modes keep
        // hold.
        if (port.mode == kCtiModeBri && value != port.side) port.hold = value == kSideNt ? 1 : 0;
        return CFG_SUCCESS;
    case kParamLine:
        if (!CtiIsValidLine(value)) return CFG_INVALID_VALUE;
        // A multipoint or other non point-to-point line is refused only on the lines
        // OnlyPointToPoint names.
        return value != kLinePp && OnlyPointToPoint(port) ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case kParamSignalling:
        if (!CtiIsValidSignalling(value)) return CFG_INVALID_VALUE;
        return CtiCheckSignallingForDevice(port, value);
    case kParamType:
        // Only TYPE 1, 3 and 4 exist. POTS and VPOTS ports take only user, and CELL takes user or
        // public network.
        if (value != kTypeUser && value != 3 && value != kTypeNetPublic) return CFG_INVALID_VALUE;
        if (IsPotsKind(port) && value != kTypeUser) return CFG_OUT_OF_RANGE;
        if (port.mode == kCtiModeCell && value != kTypeUser && value != kTypeNetPublic) return CFG_OUT_OF_RANGE;
        return CFG_SUCCESS;
    case kParamNum:
        return CheckNum(table, row, port, data, len);
    case kParamChannels:
        return CheckChannels(port, data, len);
    case kParamQtei:
        return CheckQtei(port, value);
    case kParamCt:
        // CT takes 0..3, and POTS and VPOTS ports take only 0 or 1.
        if (value > 3) return CFG_INVALID_VALUE;
        return IsPotsKind(port) && value > 1 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case kParamCountry: {
        // At most the field's bytes are copied into a zeroed buffer one byte longer, so
        // CtiCheckCountry always sees an ended text.
        char text[sizeof port.country + 1] = {};
        std::memcpy(text, data, std::min<size_t>(len, sizeof port.country));
        return CtiCheckCountry(text);
    }
    case kParamClipRule:
        // CLIP-RULE is not a parameter of POTS, VPOTS or CELL ports (CFG_INVALID_PARAM_ID); other
        // modes take 0 or 1.
        if (IsPotsKind(port) || port.mode == kCtiModeCell) return CFG_INVALID_PARAM_ID;
        return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case kParamPin:
    case kParamPin2:
        return CheckPin(data, len);
    case kParamPdnApn:
        return CheckText(data, len, kPdnApnMax, CFG_INVALID_LENGTH);
    case kParamDevice:
        if (value > kDeviceHotelPhone) return CFG_INVALID_VALUE;
        if (port.cardType == kHwTypeVpots && value != kDeviceHeadset) return CFG_OUT_OF_RANGE;
        // Moving into or out of hotel phone writes the device here and marks the row changed.
        // Moving in clears the hotel alarm setting, and moving out puts the CDO back with
        // InitHash.
        if (value != port.device && (value == kDeviceHotelPhone || port.device == kDeviceHotelPhone)) {
            const bool intoHotel = value == kDeviceHotelPhone;
            port.device = static_cast<uint8_t>(value);
            table.OnRowChanged(row);
            if (intoHotel)
                port.hotelAlarmSet = 0;
            else
                port.cdo.InitHash();
        }
        return CFG_SUCCESS;
    case kParamLcsGroup:
        return CheckLcsGroup(port, data, len);
    case kParamNet:
        return CheckText(data, len, kNetMax, CFG_INVALID_LENGTH);
    case kParamAddrbookNum: {
        const cImage<cPartyNumber> image(port.addrbookNum, data, len);
        // An unchanged address book number passes without UserCheckNumberText.
        if (std::memcmp(&image.value, &port.addrbookNum, sizeof image.value) == 0) return CFG_SUCCESS;
        return UserCheckNumberText(&image.value);
    }
    case kParamHoldEnableList:
        return SetListRef(table, row, id, port.holdEnableList, static_cast<uint8_t>(value));
    case kParamDialInList:
        return SetListRef(table, row, id, port.dialInList, static_cast<uint8_t>(value));
    case kParamIpPermit:
        return CheckIpPermit(port, data, len);
    case kParamCdo:
        return CheckCdo(port, data, len);
    default:
        // Any id that has no range rule and no case above passes unchecked.
        return CFG_SUCCESS;  // reserved fields
    }
}

// ---- Rows ----

CfgError SetRowDefaults(CTabConfClass& table, uint32_t row) {
    cCtiPortRecord* port = CtiPortRecordOf(table, row);
    if (!port) return CFG_INVALID_INDEX;
    CtiPortDefaultRecord(*port);
    return CFG_SUCCESS;
}

// These are the three references that hold list counts; the none and any codes and a non-list IP
// selection hold none.
void ReleaseLists(const cCtiPortRecord& port) {
    if (IsCountedList(port.holdEnableList)) ListRelease(port.holdEnableList);
    if (IsCountedList(port.dialInList)) ListRelease(port.dialInList);
    if (port.ipPermit.kind == cIpAddrSel::kList) ListRelease(port.ipPermit.list);
}

CfgError DeleteRow(CTabConfClass& table, uint32_t row) {
    cCtiPortRecord* port = CtiPortRecordOf(table, row);
    if (!port) return CFG_INVALID_INDEX;
    // The lists are released before the record is defaulted, because defaulting first would lose
    // the list ids and leave their counts taken.
    ReleaseLists(*port);
    CtiPortDefaultRecord(*port);
    return CFG_SUCCESS;
}

CfgError DeleteAllRows(CTabConfClass& table) {
    for (uint32_t row = 0; row < kCtiPortRows; ++row) {
        // Each row goes through the table's DeleteRow, so the row hook releases that row's lists.
        // The first error stops the loop and leaves the later rows as they were.
        const CfgError r = table.DeleteRow(row);
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

bool RowUsesList(CTabConfClass& table, uint32_t row, uint32_t listId) {
    const cCtiPortRecord* port = CtiPortUsedRecord(table, row);
    // Free rows and list 0 never count as using a list.
    if (!port || listId == 0) return false;
    return port->holdEnableList == listId || port->dialInList == listId ||
           (port->ipPermit.kind == cIpAddrSel::kList && port->ipPermit.list == listId);
}

void NormaliseRows(CTabConfBlock& table, uint32_t first, uint32_t count) {
    // The loop stops at the table's last row whatever count the caller gives.
    for (uint32_t row = first; row < first + count && row < kCtiPortRows; ++row)
        if (cCtiPortRecord* port = CtiPortRecordOf(table, row)) CtiPortNormaliseRecord(*port);
}

CfgError LoadRows(CTabConfClass& table, uint32_t* position, uint32_t recordSize, const uint8_t* data,
                  uint32_t* length) {
    // The start row is read before the base load, which takes the position by pointer.
    const uint32_t first = position ? *position : 0;
    const CfgError r = table.CTabConfBlock::LoadRows(position, recordSize, data, length);
    // A record size of 0 skips the normalising, which would otherwise divide by zero.
    if (r == CFG_SUCCESS && recordSize != 0) NormaliseRows(table, first, *length / recordSize);
    return r;
}

CfgError LoadAllRows(CTabConfClass& table, uint32_t recordSize, const uint8_t* data, uint32_t length) {
    const CfgError r = table.CTabConfBlock::LoadAllRows(recordSize, data, length);
    // Rows are normalised from row 0 for as many records as the data holds.
    if (r == CFG_SUCCESS) NormaliseRows(table, 0, length / recordSize);
    return r;
}

// Hooks left unset in this aggregate stay null.
constexpr CTabClassHooks kCtiPortHooks = [] {
    CTabClassHooks hooks{};
    hooks.validateParam = ValidateParam;
    hooks.setRowDefaults = SetRowDefaults;
    hooks.deleteRow = DeleteRow;
    hooks.deleteAllRows = DeleteAllRows;
    hooks.rowUsesList = RowUsesList;
    hooks.loadRows = LoadRows;
    hooks.loadAllRows = LoadAllRows;
    return hooks;
}();

// ---- What a deleted port leaves elsewhere ----

constexpr uint16_t kX25PortType = 177;
constexpr uint16_t kX25CtiPortParam = 28;
constexpr uint16_t kPortSlots = 2000;
constexpr uint32_t kClockTable = 4142;
constexpr uint32_t kFirstClockRow = 1, kLastClockRow = 50;
constexpr uint32_t kGroupTable = 4148;
constexpr uint32_t kLastGroup = 32;
constexpr uint16_t kFirstMemberParam = 6, kLastMemberParam = 69;
constexpr uint32_t kMemberSize = 137;
constexpr uint32_t kRoutingTable = 4149;
constexpr uint32_t kLastRule = 255;
constexpr uint16_t kRuleTargetParams[] = {5, 11};
constexpr uint8_t kTargetPort = 2;

// A route target {kind; u16 value} naming the port: it becomes no port.
bool ClearPortTarget(uint8_t* target, uint16_t number) {
    // The 16-bit value is read with memcpy, so the target needs no alignment.
    uint16_t value = 0;
    std::memcpy(&value, target + 1, sizeof value);
    if (target[0] != kTargetPort || value != number) return false;
    // Only the value bytes are zeroed; the kind byte stays kTargetPort, now naming port 0.
    target[1] = target[2] = 0;
    return true;
}

void ClearU16Param(CfgError (*get)(uint32_t, uint32_t, uint16_t, void*, uint32_t*),
                   CfgError (*set)(uint32_t, uint32_t, uint16_t, void*, uint32_t*), uint32_t owner, uint32_t row,
                   uint16_t id, uint16_t number) {
    uint16_t value = 0;
    uint32_t length = sizeof value;
    // The field is written only when it holds this port's number. The result of the write is not
    // checked.
    if (get(owner, row, id, &value, &length) != CFG_SUCCESS || value != number) return;
    value = 0;
    length = sizeof value;
    set(owner, row, id, &value, &length);
}

void ClearTableTargets(uint32_t tableId, uint32_t lastRow, uint16_t id, uint32_t size, uint16_t number) {
    // The buffer holds kMemberSize bytes, so size must not exceed 137.
    uint8_t buffer[kMemberSize] = {};
    // Rows run from 0 to lastRow, but never beyond the table's capacity.
    for (uint32_t row = 0; row <= lastRow && row < TabCapacity(tableId); ++row) {
        uint32_t length = size;
        // Reads that fail or return fewer than 3 bytes are skipped. A match is written back with
        // the length read.
        if (TabGetParam(tableId, row, id, buffer, &length) != CFG_SUCCESS || length < 3) continue;
        if (ClearPortTarget(buffer, number)) TabSetParam(tableId, row, id, buffer, &length);
    }
}

void ReleasePortReferences(uint16_t number) {
    // Cleared references hold 0, so number 0 has nothing to clear.
    if (number == 0) return;
    // Every port slot is scanned, and only X25 ports have their CTI port field cleared.
    for (uint16_t index = 0; index < kPortSlots; ++index) {
        if (PortGetType(index) != kX25PortType) continue;
        uint16_t value = 0;
        uint32_t length = sizeof value;
        if (PortGetParam(index, kX25CtiPortParam, &value, &length) != CFG_SUCCESS || value != number) continue;
        value = 0;
        length = sizeof value;
        PortSetParam(index, kX25CtiPortParam, &value, &length);
    }
    // Each table is visited only when it exists: clock rows 1..50, group member fields 6..69 in
    // rows 0..32, and rule targets 5 and 11 in rows 0..255.
    if (TabExists(kClockTable))
        for (uint32_t row = kFirstClockRow; row <= kLastClockRow; ++row)
            ClearU16Param(TabGetParam, TabSetParam, kClockTable, row, 1, number);
    if (TabExists(kGroupTable))
        for (uint16_t id = kFirstMemberParam; id <= kLastMemberParam; ++id)
            ClearTableTargets(kGroupTable, kLastGroup, id, kMemberSize, number);
    if (TabExists(kRoutingTable))
        for (uint16_t id : kRuleTargetParams) ClearTableTargets(kRoutingTable, kLastRule, id, 3, number);
}

// A used row that the purge frees.
bool IsOrphan(const cCtiPortRecord& port) {
    // A port is an orphan when its number lies outside 1..kCtiMaxPort, its card type carries no
    // CTI ports, its card number is 0 or its card cannot be found.
    return port.ctip == 0 || port.ctip > kCtiMaxPort || !HwTypeHasCtiPorts(port.cardType) ||
           port.cardNumber == 0 || !HwFind(port.cardType, port.cardNumber, nullptr);
}

}  // namespace

// ---- Records ----

void CtiPortDefaultRecord(cCtiPortRecord& port) {
    // The record is value-initialised first, so every field not named below starts at zero. used
    // is not set here.
    port = cCtiPortRecord{};
    // A port is active when created.
    port.act = 1;
    port.opstate = 2;
    port.side = kSideTe;
    port.line = kLinePp;
    port.signalling = kCtiSigDss1;
    port.bchans = kBchansAllBid;
    port.type = kTypeUser;
    port.num.InitStar();
    port.tei = kTeiStandard;
    port.framing = kFramingCrc4;
    port.bus = 1;
    port.value22 = 264;
    port.value23 = 14;
    port.value24 = 1;
    port.q931 = 1;
    port.qk = 1;
    port.qt200 = 1;
    port.qt202 = 2;
    port.qt203 = 10;
    port.qn200 = 3;
    port.qn201 = 260;
    port.qn202 = 3;
    port.tdisc = 90;
    port.qt301 = 180;
    port.qt302 = 15;
    port.qt303 = 4;
    port.qt304 = 30;
    port.qt305 = 30;
    port.qt308 = 4;
    port.qt310 = 30;
    port.qt313 = 6;
    port.qt316 = 15;
    port.dialt = 5;
    port.scrst = 1;
    port.ictT1 = 500;
    port.ictT2 = 500;
    port.sensing = port.clip = port.debounce = 255;
    port.minFlash = port.maxFlash = 0xFFFF;
    // Only the three letters are copied; the rest of the field keeps its zero bytes.
    std::memcpy(port.country, "SYS", 3);
    port.abf = 255;
    // -128 is the "SYS" value of the gain adjustments, as in the gain fields below.
    port.inGainAdj = port.outGainAdj = -128;
    port.hpf = port.clipStd = port.clipTas = port.at = port.atCode = 255;
    port.atDuration = 0xFFFF;
    port.bc = 255;
    port.l12Act = 1;
    port.ssPickup = kSsPickupGroups;
    port.ring = kRingCito1;
    port.ssPresCg = port.ssCfDnd = port.ssVm = 1;
    port.codecGainIn = port.codecGainOut = port.gainOut = port.gainIn = -128;
    port.clipLevel = kClipLevelSys;
    port.dt = port.dtCode = 255;
    port.dtDuration = 0xFFFF;
    port.outdialTone = 255;
    port.addrbookNum.InitAny();
    port.ipPermit.InitSys();
    port.cdo.InitHash();
    port.acDly = 60;
    port.npooCt = 255;
}

void CtiPortNormaliseRecord(cCtiPortRecord& port) {
    if (!CtiIsValidSignalling(port.signalling)) {
        // Signalling 6 also resets B-channel use to all both-ways and frees every channel before
        // DSS1 takes its place.
        if (port.signalling == 6) {
            port.bchans = kBchansAllBid;
            std::memset(port.channels, kCtiChFree, sizeof port.channels);
        }
        port.signalling = kCtiSigDss1;
    }
    // Modes 1 and 5 become E1-ISDN before the channel steps below, so such rows also get their
    // signalling channel on 16.
    if (port.mode == 1 || port.mode == 5) port.mode = kCtiModeE1Isdn;
    if (!CtiIsValidFraming(port.framing)) port.framing = kFramingCrc4;
    for (uint8_t& ch : port.channels)
        if (ch >= 4 && ch <= 7) ch = kCtiChFree;
    if (port.ssPickup > 2) port.ssPickup = kSsPickupGroups;
    // A VPOTS card forces VPOTS mode and signalling whatever the row held.
    if (port.cardType == kHwTypeVpots) {
        port.signalling = kCtiSigVpots;
        port.mode = kCtiModeVpots;
    }
    if (port.mode == kCtiModeBri)
        for (uint32_t ch = 3; ch < sizeof port.channels; ++ch) port.channels[ch] = kCtiChFree;
    if (port.mode == kCtiModeE1Isdn) {
        port.channels[16] = kCtiChSig;
        FreeIfSig(port.channels[24]);
    }
    if (port.clipLevel == 0) port.clipLevel = kClipLevelSys;
    if (!CtiIsValidRing(port.ring)) port.ring = kRingCito1;
    // The reserved areas are zeroed on every load, so no loaded bytes stay in them.
    std::memset(port.reserved25, 0, sizeof port.reserved25);
    std::memset(port.reserved48, 0, sizeof port.reserved48);
    std::memset(port.reserved99, 0, sizeof port.reserved99);
    std::memset(port.reserved113, 0, sizeof port.reserved113);
}

CTabConfBlock* CtiPortTableGet() {
    CTabConfBlock* table = TabGet(kCtiPortTable);
    // A table whose record size differs is treated as absent, so no caller ever casts rows of
    // another layout.
    return table && table->GetRecordSize() == sizeof(cCtiPortRecord) ? table : nullptr;
}

cCtiPortRecord* CtiPortRecordOf(CTabConfBlock& table, uint32_t row) {
    // This also tests the record size, because a table reached by a reference may not be the one
    // CtiPortTableGet checked.
    if (row >= kCtiPortRows || table.GetRecordSize() != sizeof(cCtiPortRecord)) return nullptr;
    return reinterpret_cast<cCtiPortRecord*>(table.GetRow(row));
}

cCtiPortRecord* CtiPortUsedRecord(CTabConfBlock& table, uint32_t row) {
    cCtiPortRecord* port = CtiPortRecordOf(table, row);
    return port && IsUsed(*port) ? port : nullptr;
}

// ---- Own operations ----

CfgError CtiPortTableAdd(CTabConfBlock& table, uint16_t number, uint16_t cardType, uint8_t cardNumber,
                         uint8_t position, uint8_t mode, uint32_t* row) {
    // Only the number's range is checked; a number another row already holds is accepted, and
    // CtiPortTableFind then returns the lower row.
    if (number == 0 || number > kCtiMaxPort) return CFG_INVALID_VALUE;
    uint32_t free = 0;
    cCtiPortRecord* port = nullptr;
    for (; free < kCtiPortRows; ++free) {
        port = CtiPortRecordOf(table, free);
        // When the loop breaks, port points at the first free row; rows with no record are
        // skipped.
        if (port && !IsUsed(*port)) break;
    }
    if (free == kCtiPortRows) return CFG_TABLE_FULL;
    // The table's SetRowDefaults runs the row hook, so the row starts from CtiPortDefaultRecord
    // before the fields below are set.
    const CfgError r = table.SetRowDefaults(free);
    if (r != CFG_SUCCESS) return r;
    port->used = 1;
    port->ctip = number;
    port->cardType = cardType;
    port->cardNumber = cardNumber;
    port->position = position;
    port->mode = mode;
    switch (mode) {
    case kCtiModeE1Isdn:
        // An E1-ISDN port signals on channel 16, as a mode change to E1-ISDN
        // and the load of a row set it: a new port that lacked it would take
        // it only when its file is loaded again, and a load followed by a
        // save would not write the bytes it read.
        port->channels[16] = kCtiChSig;
        break;
    case kCtiModeBri:
        // BRI and CELL ports start logging D and S.
        port->log = kLogDs;
        break;
    case kCtiModePots:
        port->signalling = kCtiSigPots;
        break;
    case kCtiModeCell:
        port->signalling = kCtiSigCell;
        port->type = kTypeNetPublic;
        port->log = kLogDs;
        break;
    case kCtiModeVpots:
        port->signalling = kCtiSigVpots;
        break;
    default:
        break;
    }
    table.OnTableChanged();
    // row may be null when the caller does not need the row.
    if (row) *row = free;
    return CFG_SUCCESS;
}

CfgError CtiPortTableDelete(CTabConfBlock& table, uint32_t row) {
    // The range test comes first so that a bad row gives CFG_INVALID_INDEX rather than
    // kCtiPortMissing.
    if (row >= kCtiPortRows) return CFG_INVALID_INDEX;
    cCtiPortRecord* port = CtiPortUsedRecord(table, row);
    if (!port) return kCtiPortMissing;
    // References elsewhere are cleared while the row still holds its number; the DeleteRow hook
    // defaults the record afterwards and would lose it.
    ReleasePortReferences(port->ctip);
    const CfgError r = table.DeleteRow(row);
    if (r != CFG_SUCCESS) return r;
    // used is set to 0 after the hook, so the row is free even if defaulting left it otherwise.
    port->used = 0;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

int CtiPortTableFind(CTabConfBlock& table, uint16_t number, uint32_t* row) {
    // Number 0 is never found, since it is the value of cleared references.
    if (number == 0) return 0;
    for (uint32_t r = 0; r < kCtiPortRows; ++r) {
        const cCtiPortRecord* port = CtiPortUsedRecord(table, r);
        if (!port || port->ctip != number) continue;
        if (row) *row = r;
        return 1;
    }
    return 0;
}

CfgError CtiPortTablePurgeOrphans(CTabConfBlock& table, uint32_t* flag) {
    for (uint32_t row = 0; row < kCtiPortRows; ++row) {
        cCtiPortRecord* port = CtiPortUsedRecord(table, row);
        if (!port || !IsOrphan(*port)) continue;
        // The preference row with the same index is deleted first. The results of this call and of
        // the defaulting are not checked.
        CtipPrefDelete(row);
        table.SetRowDefaults(row);
        // The flag is only ever set to 1 here, so the caller must set it to 0 beforehand to tell
        // whether a row was freed.
        if (flag) *flag = 1;
    }
    return CFG_SUCCESS;
}

int CtiPortTableCheckDevices(CTabConfBlock& table) {
    for (uint32_t row = 0; row < kCtiPortRows; ++row) {
        const cCtiPortRecord* port = CtiPortUsedRecord(table, row);
        // The first orphan gives 0; used rows alone are tested.
        if (port && IsOrphan(*port)) return 0;
    }
    return 1;
}

// This must run before the table is built, so that the table picks up the hooks.
void CtiPortRegisterTableHooks() { TabRegisterClassHooks(kCtiPortTable, &kCtiPortHooks); }
