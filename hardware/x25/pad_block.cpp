// The PAD port block: defaults, the value checks with the X.3 rules, the
// packet-size and speed coupling, and the vocabularies of the line values.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "hardware/x25/pad.h"
#include "hardware/x25/x25.h"

namespace {

// Checks and fills the PAD port record, and turns its line-value codes into keywords and back.
// ValidateParam hands each value to PadCheckParam, which passes record fields 10..31 to
// PadCheckX3Param as X.3 parameters 1..22 and tests the other fields itself. A new packet size or
// speed is also written into a coupled field of the record, and the block is then marked modified.
// SetDefaults resets the record as kPadType and fills in the line, X.3 and prompt defaults. Each
// keyword table's codes equal the rows' positions, so one table serves both parsing and naming.
constexpr uint16_t kPadType = 580;
// These are the capacities of the counted fields: 15 forward characters, a 64-byte X.29 packet and
// a 16-character prompt. CheckCounted tests the length byte against them.
constexpr uint8_t kForwardCharsMax = 15;
constexpr uint8_t kX29Max = 64;
constexpr uint8_t kPromptMax = 16;
// SetDefaults stores this as a counted field, without its terminator.
constexpr char kDefaultPrompt[] = "ZVK/???:";

// Speed codes; 0..18 are the binary speed codes of X.3.
constexpr cKeywordRow kSpeedRows[] = {
    {0, nullptr, "110", "110"},         {1, nullptr, "134", "134"},         {2, nullptr, "300", "300"},
    {3, nullptr, "1200", "1200"},       {4, nullptr, "600", "600"},         {5, nullptr, "75", "75"},
    {6, nullptr, "150", "150"},         {7, nullptr, "1800", "1800"},       {8, nullptr, "200", "200"},
    {9, nullptr, "100", "100"},         {10, nullptr, "50", "50"},          {11, nullptr, "75/1200", "75/1200"},
    {12, nullptr, "2400", "2400"},      {13, nullptr, "4800", "4800"},      {14, nullptr, "9600", "9600"},
    {15, nullptr, "19200", "19200"},    {16, nullptr, "48000", "48000"},    {17, nullptr, "56000", "56000"},
    {18, nullptr, "64000", "64000"},    {19, nullptr, "7200", "7200"},      {20, nullptr, "14400", "14400"},
    {21, nullptr, "28800", "28800"},    {22, nullptr, "33400", "33400"},    {23, nullptr, "38400", "38400"},
    {24, nullptr, "57600", "57600"},    {25, nullptr, "115200", "115200"},
};
constexpr cKeywordRow kParityRows[] = {
    {0, nullptr, "NONE", "NONE"}, {1, nullptr, "EVEN", "EVEN"}, {2, nullptr, "ODD", "ODD"},
    {3, nullptr, "MARK", "MARK"}, {4, nullptr, "SPACE", "SPACE"},
};
constexpr cKeywordRow kFlowRows[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "RTS", "RTS"}, {2, nullptr, "CTS", "CTS"}, {3, nullptr, "BOTH", "BOTH"},
};
constexpr cKeywordRow kConnectRows[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "YES", "YES"}, {2, nullptr, "MODEM", "MODEM"}, {3, nullptr, "DOD", "DOD"},
};
constexpr cKeywordRow kVcTypeRows[] = {{0, nullptr, "BSVC", "BSVC"}, {1, nullptr, "PVC", "PVC"}};
constexpr cKeywordRow kAutoConnectRows[] = {
    {0, nullptr, "NO", "NO"}, {1, nullptr, "DCD", "DCD"}, {2, nullptr, "DATA", "DATA"},
};

// A null text or value, or no matching row, gives CFG_INVALID_VALUE and leaves *value untouched.
int Parse(const char* text, uint8_t* value, const cKeywordRow* rows, uint32_t count)
{
    int32_t key = 0;
    if (!text || !value || KwParse(text, &key, rows, count) != CFG_SUCCESS)
        return CFG_INVALID_VALUE;
    *value = static_cast<uint8_t>(key);
    return CFG_SUCCESS;
}

const char* Name(uint32_t value, const cKeywordRow* rows, uint32_t count)
{
    // The codes run 0..count-1, so value < count is exactly the set of codes in the table. Any
    // other value gives "Unknown".
    return value < count ? KwLongName(static_cast<int32_t>(value), rows, count) : "Unknown";
}

CfgError ZeroOrOne(uint32_t value) { return value <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE; }

CfgError Below(uint32_t value, uint32_t bound) { return value < bound ? CFG_SUCCESS : CFG_OUT_OF_RANGE; }

// A counted field: its length byte against the field's capacity (16), and
// for the prompt each character within 33..126 (14).
CfgError CheckCounted(const void* data, uint32_t length, uint8_t capacity, bool printable)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // An empty field passes. Otherwise byte 0 is the count of the bytes that follow.
    if (length == 0)
        return CFG_SUCCESS;
    if (bytes[0] > capacity)
        return CFG_INVALID_LENGTH;
    if (!printable)
        return CFG_SUCCESS;
    // Only bytes that are both counted and actually supplied are scanned, so a count larger than
    // length reads no further than the data. Example: a prompt with count 3 and the bytes "AB "
    // fails on the space (32).
    for (uint32_t i = 1; i <= bytes[0] && i < length; ++i)
        if (bytes[i] < 33 || bytes[i] > 126)
            return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The check before a store, against the record. A new packet size lowers a
// greater forward size, a new speed is also X.3 parameter 11, in the record
// at once.
CfgError PadCheckParam(CPortRecordPAD& r, uint16_t paramId, const void* data, uint32_t length, bool* changed)
{
    // ValueOf reads the whole given length. The counted fields 54, 56 and 57 ignore v and use the
    // raw bytes.
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    // Record fields 10..31 are X.3 parameters 1..22. For example, field 20 is X.3 parameter 11.
    if (paramId >= 10 && paramId <= 31)
        return PadCheckX3Param(paramId - 9u, v);
    switch (paramId) {
    case 1: return Below(v, kPortSlotCount);
    case 2:
        if (!ResIsValidType(v))
            return CFG_OUT_OF_RANGE;
        // After the general type check, only the generic type 512 or kPadType may be stored.
        return v == 512 || v == kPadType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return Below(v, 1000);
    case 4: return v == kPortNone || v < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 8:
    case 32:
    case 45:
    case 47:
    case 52:
    case 55: return ZeroOrOne(v);
    case 6: return KwIsValidLogMask(v) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 9:
        if (!X25IsPacketSize(v))
            return CFG_INVALID_VALUE;
        // This keeps the forward size p53 no greater than the packet size. With p53 at 128, a
        // packet size of 64 also sets p53 to 64.
        if (r.p53 > v) {
            r.p53 = static_cast<uint16_t>(v);
            *changed = true;
        }
        return CFG_SUCCESS;
    case 33:
        if (!PadIsSpeed(v))
            return CFG_OUT_OF_RANGE;
        // The speed is copied into p20, which is X.3 parameter 11, so the two fields agree after
        // this path.
        if (r.p20 != v) {
            r.p20 = static_cast<uint8_t>(v);
            *changed = true;
        }
        return CFG_SUCCESS;
    case 34: return v >= 5 && v <= 8 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 35: return PadIsParity(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 36: return v == 1 || v == 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 37: return PadIsFlow(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 40:
    case 41: return Below(v, 3);
    case 46: return Below(v, 3);
    case 48: return v >= 6 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // This uses the packet size already in the record, so a larger forward size needs the larger
    // packet size stored first.
    case 53: return v >= 1 && v <= r.p9 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 54: return CheckCounted(data, length, kForwardCharsMax, false);
    case 56: return CheckCounted(data, length, kX29Max, false);
    // Only the prompt's characters are tested for printability. The other counted fields hold raw
    // bytes.
    case 57: return CheckCounted(data, length, kPromptMax, true);
    default: return CFG_SUCCESS;
    }
}

}  // namespace

bool PadIsParity(uint32_t value) { return value <= 4; }
bool PadIsFlow(uint32_t value) { return value <= 3; }
bool PadIsSpeed(uint32_t value) { return value <= 25; }
bool PadIsConnect(uint32_t value) { return value <= 3; }

int PadParseSpeed(const char* text, uint8_t* value) { return Parse(text, value, kSpeedRows, std::size(kSpeedRows)); }
const char* PadSpeedName(uint32_t value) { return Name(value, kSpeedRows, std::size(kSpeedRows)); }
int PadParseParity(const char* text, uint8_t* value) { return Parse(text, value, kParityRows, std::size(kParityRows)); }
const char* PadParityName(uint32_t value) { return Name(value, kParityRows, std::size(kParityRows)); }
int PadParseFlow(const char* text, uint8_t* value) { return Parse(text, value, kFlowRows, std::size(kFlowRows)); }
const char* PadFlowName(uint32_t value) { return Name(value, kFlowRows, std::size(kFlowRows)); }
int PadParseConnect(const char* text, uint8_t* value)
{
    return Parse(text, value, kConnectRows, std::size(kConnectRows));
}
const char* PadConnectName(uint32_t value) { return Name(value, kConnectRows, std::size(kConnectRows)); }
int PadParseVcType(const char* text, uint8_t* value) { return Parse(text, value, kVcTypeRows, std::size(kVcTypeRows)); }
const char* PadVcTypeName(uint32_t value) { return Name(value, kVcTypeRows, std::size(kVcTypeRows)); }
int PadParseAutoConnect(const char* text, uint8_t* value)
{
    return Parse(text, value, kAutoConnectRows, std::size(kAutoConnectRows));
}
const char* PadAutoConnectName(uint32_t value) { return Name(value, kAutoConnectRows, std::size(kAutoConnectRows)); }

CfgError PadCheckX3Param(uint32_t parameter, uint32_t v)
{
    switch (parameter) {
    case 1: return v <= 1 || (v >= 32 && v <= 126) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 2:
    case 8:
    case 12:
    case 15: return ZeroOrOne(v);
    case 5: return Below(v, 3);
    case 6: return v <= 1 || v == 4 || v == 5 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 7: return Below(v, 32);
    case 11: return PadIsSpeed(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 13: return Below(v, 8);
    case 16:
    case 17:
    case 18: return Below(v, 128);
    case 19: return v <= 2 || v == 8 || (v >= 32 && v <= 126) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 21: return v <= 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // These X.3 parameters accept any value here.
    case 3: case 4: case 9: case 10: case 14: case 20: case 22: return CFG_SUCCESS;
    // Every number 1..22 has a case above, so only numbers outside that range reach here.
    default: return CFG_INVALID_PARAM_ID;
    }
}

CfgError CConfBlockPAD::SetDefaults(uint32_t instance)
{
    // Any error from ResetRecord is returned before a field is written.
    const CfgError e = ResetRecord(instance, kPadType);
    if (e != CFG_SUCCESS)
        return e;
    CPortRecordPAD& r = Rec0();
    r.head.logMask = 3;
    // A packet size of 128 equals the p53 default below, so p53 <= p9 holds from the start.
    r.p9 = 128;
    // X.3 parameters 1..22.
    constexpr uint8_t kX3Defaults[22] = {1, 1, 2, 0, 1, 5, 0, 0, 0, 0, 14, 1, 4, 0, 1, 8, 24, 2, 2, 0, 0, 0};
    // The 22 X.3 defaults are copied as one block starting at p10, which needs the X.3 fields to
    // be 22 consecutive bytes in order. Entry 10 (parameter 11) is 14, the same speed code as p33,
    // which kSpeedRows names "9600".
    std::memcpy(reinterpret_cast<uint8_t*>(&r) + offsetof(CPortRecordPAD, p10), kX3Defaults, sizeof kX3Defaults);
    r.p32 = 1;
    r.p33 = 14;
    r.p34 = 8;
    r.p36 = 1;
    r.p38 = 500;
    r.p39 = 500;
    r.p41 = 1;
    r.p44 = 100;
    r.p47 = 1;
    r.p48 = 6;
    r.p52 = 1;
    r.p53 = 128;
    // The prompt is a counted field: byte 0 holds the string's length without its terminator, and
    // the characters follow it.
    r.p57[0] = sizeof kDefaultPrompt - 1;
    std::memcpy(r.p57 + 1, kDefaultPrompt, sizeof kDefaultPrompt - 1);
    return CFG_SUCCESS;
}

CfgError CConfBlockPAD::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    bool changed = false;
    // PadCheckParam may write p53 or p20 during the check, and changed then marks the block
    // modified.
    const CfgError e = PadCheckParam(Rec0(), paramId, data, *length, &changed);
    if (changed)
        MarkModified();
    return e;
}
