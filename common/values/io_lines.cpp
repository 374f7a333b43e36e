/*
 * Validates, initialises and recognises the default state of digital and analog I/O line records.
 * cDecimalValue turns short decimal text into a signed integer in thousandths; analog records keep
 * their settings as text and are compared by that value. Each Check function maps a 1-based
 * parameter id to a rule in a per-kind table, then RunCheck tests the new value on its own and,
 * for MIN, MAX, limits and output, against fields already stored in the same record. The Init
 * functions write default texts, and the IsDefault functions compare them by value. Keyword
 * functions map START and ON/OFF names to codes.
 */
#include "common/values/io_lines.h"

#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"

namespace {


// Longest text Parse accepts, so "9999.5" passes but "9999.999" (8 characters) is rejected.
constexpr uint32_t kDecimalMaxText = 6;
// 9998.000 expressed in thousandths; low and high limits must lie within ±kLimit unless they equal
// the matching end of ±kMax exactly.
constexpr int32_t kLimit = 9998000;
// Default poll value; kPoll accepts 1 to 3000.
constexpr uint16_t kDefaultPoll = 10;
constexpr uint16_t kMaxPoll = 3000;

constexpr const char* kDefaultUnit = "%";
constexpr const char* kDefaultMin = "0.0";
constexpr const char* kDefaultMax = "100.0";
constexpr const char* kDefaultLowLimit = "-9999";
constexpr const char* kDefaultHighLimit = "9999";
constexpr const char* kDefaultHyst = "5.0";
constexpr const char* kDefaultUpd = "1.0";
constexpr const char* kDefaultOutput = "0.0";

constexpr cCodeTableRow kStartRows[] = {{0, "LAST", "LAST"}, {1, "DFT", "DFT"}};
constexpr cCodeTableRow kOnOffRows[] = {{0, "OFF", "OFF"}, {1, "ON", "ON"}};

// Zeroes the whole field and copies at most N-1 characters, so the field always ends in NUL and
// longer text is cut off.
template <size_t N>
void SetText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::memcpy(field, text, strnlen(text, N - 1));
}

// Value of a stored decimal text field (invalid when not terminated inside).
template <size_t N>
cDecimalValue Stored(const char (&field)[N]) {
    // An unterminated field measures as N characters, and Parse then rejects it if N exceeds 6.
    cDecimalValue v;
    v.Parse(field, static_cast<uint32_t>(strnlen(field, N)));
    return v;
}

// The stored field equals the default text in value ("0" equals "0.0").
template <size_t N>
bool EqualsValue(const char (&field)[N], const char* text) {
    // Compares by parsed value, so a stored "0" equals the default "0.0".
    cDecimalValue d;
    d.ParseText(text);
    return Stored(field).Compare(d) == 0;
}

// A decimal text that the decimal value accepts.
bool ReadDecimal(const char* text, cDecimalValue& v) {
    // The text must pass ValIsDecimalText before Parse runs on its full strlen length.
    return ValIsDecimalText(text) && v.Parse(text, static_cast<uint32_t>(std::strlen(text)));
}

// Reads min(length, size) bytes little-endian, so a 1-byte value {5} read with size 2 gives 5. A
// length of 0 gives 0, which fails the kNonZero and kPoll checks.
uint32_t ReadUnsigned(const uint8_t* value, uint32_t length, uint32_t size) {
    uint32_t v = 0;
    uint32_t n = length < size ? length : size;
    for (uint32_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(value[i]) << (8 * i);
    return v;
}

// The kinds of check of one line parameter.
enum class Check {
    kNone,
    kByteBool,       // at most 1
    kNonZero32,      // u32, not 0
    kNonZero16,      // u16, not 0
    kDescr,          // characters 32..126
    kUnit,           // characters 32..255
    kMin,            // decimal below the stored MAX
    kMax,            // decimal above the stored MIN
    kLowLimit,       // decimal valid low limit below its stored high limit
    kHighLimit,      // decimal valid high limit above its stored low limit
    kNonNegative,    // decimal, 0..9999
    kPoll,           // u16 1..3000
    kOutputValue,    // decimal within the stored MIN..MAX
};

struct ParamRule {
    Check check;
    // Result code returned when the value is valid on its own but clashes with the stored field;
    // kOutputValue returns conflict + 1 when the value is above MAX.
    int conflict;        // code for a conflict with the other stored field
    uint32_t otherField; // offset of the stored field compared with
};

struct LineView {
    // Stored record, with offsets of its MIN and MAX texts; the digital views use 0, and their
    // rules never read these offsets.
    const uint8_t* base;
    uint32_t minOffset;
    uint32_t maxOffset;
};

// Text checks need the value NUL terminated, which RunCheck does in place.
bool IsTextCheck(Check c) {
    return c != Check::kNone && c != Check::kByteBool && c != Check::kNonZero32 && c != Check::kNonZero16 &&
           c != Check::kPoll;
}

cDecimalValue StoredAt(const uint8_t* base, uint32_t offset) {
    const char* field = reinterpret_cast<const char*>(base + offset);
    cDecimalValue v;
    // Reads at most 7 bytes, and Parse rejects anything longer than 6, so a stored text with no
    // NUL in reach is invalid.
    v.Parse(field, static_cast<uint32_t>(strnlen(field, 7)));
    return v;
}

// For text checks, the last byte of the caller's buffer is overwritten with NUL, so *length must
// count the terminator. For example, "12.5" is passed with length 5; length 4 would cut it to
// "12.".
int RunCheck(const LineView& line, const ParamRule& rule, uint8_t* value, uint32_t* length) {
    if (value == nullptr || length == nullptr) return kBadPointer;
    if (IsTextCheck(rule.check)) {
        // a text value counts its NUL: an empty length has no byte to end
        if (*length == 0) return kBadLength;
        value[*length - 1] = 0;
    }
    const char* text = reinterpret_cast<const char*>(value);
    cDecimalValue v;
    switch (rule.check) {
    case Check::kNone: return kOk;
    case Check::kByteBool: return ReadUnsigned(value, *length, 1) <= 1 ? kOk : kOutOfRange;
    case Check::kNonZero32: return ReadUnsigned(value, *length, 4) != 0 ? kOk : kOutOfRange;
    case Check::kNonZero16: return ReadUnsigned(value, *length, 2) != 0 ? kOk : kOutOfRange;
    case Check::kPoll: {
        uint32_t poll = ReadUnsigned(value, *length, 2);
        // For example, bytes {0x2C, 0x01} read as 300 and pass; 0 and 3001 are out of range.
        return (poll >= 1 && poll <= kMaxPoll) ? kOk : kOutOfRange;
    }
    case Check::kDescr: return ValIsPrintableText(text) ? kOk : kOutOfRange;
    case Check::kUnit: return ValIsPrintable8Text(text) ? kOk : kOutOfRange;
    case Check::kNonNegative: return (ReadDecimal(text, v) && v.IsValidNonNegative()) ? kOk : kOutOfRange;
    // The new MIN must be strictly below the stored MAX. With MAX "100.0" (100000), a MIN of "100"
    // is equal and returns the conflict code, 359 for an analog input.
    case Check::kMin:
        if (!ReadDecimal(text, v)) return kOutOfRange;
        return v.Compare(StoredAt(line.base, line.maxOffset)) < 0 ? kOk : rule.conflict;
    case Check::kMax:
        if (!ReadDecimal(text, v)) return kOutOfRange;
        return v.Compare(StoredAt(line.base, line.minOffset)) > 0 ? kOk : rule.conflict;
    case Check::kLowLimit:
        // The value must first pass the limit range check, then lie strictly below the stored high
        // limit at otherField.
        if (!ReadDecimal(text, v) || !v.IsValidLowLimit()) return kOutOfRange;
        return v.Compare(StoredAt(line.base, rule.otherField)) < 0 ? kOk : rule.conflict;
    case Check::kHighLimit:
        if (!ReadDecimal(text, v) || !v.IsValidHighLimit()) return kOutOfRange;
        return v.Compare(StoredAt(line.base, rule.otherField)) > 0 ? kOk : rule.conflict;
    // Bounds are inclusive: a value equal to MIN or to MAX passes.
    case Check::kOutputValue:
        if (!ReadDecimal(text, v)) return kOutOfRange;
        if (v.Compare(StoredAt(line.base, line.minOffset)) < 0) return rule.conflict;
        if (v.Compare(StoredAt(line.base, line.maxOffset)) > 0) return rule.conflict + 1;
        return kOk;
    }
    return kOk;
}

template <size_t N>
int CheckParam(const LineView& line, const ParamRule (&rules)[N], uint16_t id, uint8_t* value, uint32_t* length) {
    if (value == nullptr || length == nullptr) return kBadPointer;
    // Ids are 1-based indexes into the table, and ids outside 1..N are accepted without any check.
    // For example, analog input id 4 runs kMin.
    if (id < 1 || id > N) return kOk;
    return RunCheck(line, rules[id - 1], value, length);
}

// Entry order in each table is the parameter id order.
constexpr ParamRule kDigitalInRules[] = {
    {Check::kByteBool, 0, 0},
    {Check::kDescr, 0, 0},
};

constexpr ParamRule kDigitalOutRules[] = {
    {Check::kByteBool, 0, 0},  {Check::kDescr, 0, 0},    {Check::kByteBool, 0, 0}, {Check::kNonZero32, 0, 0},
    {Check::kNonZero16, 0, 0}, {Check::kByteBool, 0, 0}, {Check::kByteBool, 0, 0},
};

// The low alarm (id 6) is compared with the stored almHi, and the high alarm (id 7) with almLo.
constexpr ParamRule kAnalogInRules[] = {
    {Check::kByteBool, 0, 0},
    {Check::kDescr, 0, 0},
    {Check::kUnit, 0, 0},
    {Check::kMin, 359, 0},
    {Check::kMax, 360, 0},
    {Check::kLowLimit, 361, offsetof(cIoAnalogInLine, almHi)},
    {Check::kHighLimit, 362, offsetof(cIoAnalogInLine, almLo)},
    {Check::kNonNegative, 0, 0},
    {Check::kNonNegative, 0, 0},
    {Check::kPoll, 0, 0},
};

// Ids 6 and 7 are the cut limits, ids 8 and 9 the alarm limits, and id 14 is the output value
// checked against MIN..MAX, returning 369 or 370.
constexpr ParamRule kAnalogOutRules[] = {
    {Check::kByteBool, 0, 0},
    {Check::kDescr, 0, 0},
    {Check::kUnit, 0, 0},
    {Check::kMin, 363, 0},
    {Check::kMax, 364, 0},
    {Check::kLowLimit, 367, offsetof(cIoAnalogOutLine, cutHi)},
    {Check::kHighLimit, 368, offsetof(cIoAnalogOutLine, cutLo)},
    {Check::kLowLimit, 365, offsetof(cIoAnalogOutLine, almHi)},
    {Check::kHighLimit, 366, offsetof(cIoAnalogOutLine, almLo)},
    {Check::kNonNegative, 0, 0},
    {Check::kNonNegative, 0, 0},
    {Check::kPoll, 0, 0},
    {Check::kByteBool, 0, 0},
    {Check::kOutputValue, 369, 0},
};

}  // namespace

// ---- cDecimalValue ----

bool cDecimalValue::Parse(const char* text, uint32_t length) {
    // The value is marked invalid first, so every rejected text leaves it invalid. The length must
    // match the first NUL in the copy, so an embedded NUL is rejected.
    m_value = kInvalid;
    if (text == nullptr || length == 0 || length > kDecimalMaxText) return false;
    char copy[kDecimalMaxText + 1] = {};
    std::memcpy(copy, text, length);
    if (strnlen(copy, sizeof copy) != length) return false;
    // "N/A" matches in any letter case.
    if (TxtCompareNoCase(copy, "N/A") == 0) {
        m_value = kNotAvailable;
        return true;
    }
    if (!ValIsDecimalText(copy)) return false;
    int32_t sign = 1;
    uint32_t i = 0;
    if (copy[0] == '-' || copy[0] == '+') {
        sign = copy[0] == '-' ? -1 : 1;
        i = 1;
    }
    // Allows at most 4 integer digits and 3 fraction digits, giving a value in thousandths. For
    // example, "-12.5" gives sign -1, integer 12 and fraction 5 * 100 = 500, so m_value = -12500;
    // "12345" fails on its fifth digit.
    int32_t integer = 0;
    uint32_t digits = 0;
    for (; i < length && copy[i] != '.'; ++i) {
        if (!ValIsDigit(copy[i]) || ++digits > 4) return false;
        integer = integer * 10 + (copy[i] - '0');
    }
    int32_t fraction = 0;
    if (i < length) {
        static constexpr int32_t kWeights[] = {100, 10, 1};
        uint32_t k = 0;
        for (++i; i < length; ++i, ++k) {
            if (!ValIsDigit(copy[i]) || k >= 3) return false;
            fraction += (copy[i] - '0') * kWeights[k];
        }
    }
    m_value = sign * (integer * 1000 + fraction);
    // The result must still lie within ±kMax.
    return IsValid();
}

int32_t cDecimalValue::ParseText(const char* text) {
    // The length is measured up to 7 characters, so a longer text is rejected and a null gives
    // length 0; on failure the invalid marker is returned.
    Parse(text, text != nullptr ? static_cast<uint32_t>(strnlen(text, kDecimalMaxText + 1)) : 0);
    return m_value;
}

bool cDecimalValue::IsValid() const { return (m_value >= -kMax && m_value <= kMax) || m_value == kNotAvailable; }

bool cDecimalValue::IsValidNonNegative() const { return m_value >= 0 && m_value <= kMax; }

// Low limits lie within ±kLimit or equal exactly -kMax; high limits lie within ±kLimit or equal
// exactly kMax.
bool cDecimalValue::IsValidLowLimit() const { return (m_value >= -kLimit && m_value <= kLimit) || m_value == -kMax; }

bool cDecimalValue::IsValidHighLimit() const { return (m_value >= -kLimit && m_value <= kLimit) || m_value == kMax; }

// Compares the raw integers, so the N/A and invalid markers order as whatever numbers they hold.
int cDecimalValue::Compare(const cDecimalValue& other) const {
    if (m_value < other.m_value) return -1;
    return m_value > other.m_value ? 1 : 0;
}

// ---- line records ----

void ValInitIoLineRecord(cIoDigitalInLine* line, bool clearDescr) {
    if (line == nullptr) return;
    // The description is cleared only when clearDescr is set, so a reset can keep it.
    line->flag = 1;
    if (clearDescr) std::memset(line->descr, 0, sizeof line->descr);
    std::memset(line->reserved, 0, sizeof line->reserved);
}

void ValInitDigitalOutputLine(cIoDigitalOutLine* line, bool clearDescr) {
    if (line == nullptr) return;
    line->flag = 1;
    if (clearDescr) std::memset(line->descr, 0, sizeof line->descr);
    line->mode = 0;
    // The pulse times and flag are not checked by ValIsDefaultDigitalOutputLine, which looks only
    // at descr, mode, start and dft.
    line->pulseTime = 1000;
    line->pulseGap = 250;
    line->start = 0;
    line->dft = 0;
    std::memset(line->reserved, 0, sizeof line->reserved);
}

void ValInitAnalogInputLine(cIoAnalogInLine* line, bool clearDescr) {
    if (line == nullptr) return;
    line->flag = 1;
    if (clearDescr) std::memset(line->descr, 0, sizeof line->descr);
    // Each decimal default is written as text, and the IsDefault functions later compare these
    // texts by value.
    SetText(line->unit, kDefaultUnit);
    SetText(line->min, kDefaultMin);
    SetText(line->max, kDefaultMax);
    SetText(line->almLo, kDefaultLowLimit);
    SetText(line->almHi, kDefaultHighLimit);
    SetText(line->hyst, kDefaultHyst);
    SetText(line->upd, kDefaultUpd);
    line->poll = kDefaultPoll;
    std::memset(line->reserved, 0, sizeof line->reserved);
}

void ValInitAnalogOutputLine(cIoAnalogOutLine* line, bool clearDescr) {
    if (line == nullptr) return;
    line->flag = 1;
    if (clearDescr) std::memset(line->descr, 0, sizeof line->descr);
    SetText(line->unit, kDefaultUnit);
    SetText(line->min, kDefaultMin);
    SetText(line->max, kDefaultMax);
    SetText(line->cutLo, kDefaultLowLimit);
    SetText(line->cutHi, kDefaultHighLimit);
    SetText(line->almLo, kDefaultLowLimit);
    SetText(line->almHi, kDefaultHighLimit);
    SetText(line->hyst, kDefaultHyst);
    SetText(line->upd, kDefaultUpd);
    line->poll = kDefaultPoll;
    line->start = 0;
    SetText(line->dft, kDefaultOutput);
    std::memset(line->reserved, 0, sizeof line->reserved);
}

// Only the description decides this; the flag is ignored.
bool ValIsDefaultDigitalInputLine(const cIoDigitalInLine& line) { return line.descr[0] == 0; }

bool ValIsDefaultDigitalOutputLine(const cIoDigitalOutLine& line) {
    return line.descr[0] == 0 && line.mode == 0 && line.start == 0 && line.dft == 0;
}

namespace {

template <class Line>
bool AnalogCommonIsDefault(const Line& line) {
    // The unit is copied into an array one byte longer so it is terminated even when the stored
    // unit fills its field. It is compared ignoring case, and the decimals are compared by value.
    char unit[sizeof line.unit + 1] = {};
    std::memcpy(unit, line.unit, sizeof line.unit);
    return line.descr[0] == 0 && TxtCompareNoCase(unit, kDefaultUnit) == 0 && EqualsValue(line.min, kDefaultMin) &&
           EqualsValue(line.max, kDefaultMax) && EqualsValue(line.almLo, kDefaultLowLimit) &&
           EqualsValue(line.almHi, kDefaultHighLimit) && EqualsValue(line.hyst, kDefaultHyst) &&
           EqualsValue(line.upd, kDefaultUpd) && line.poll == kDefaultPoll;
}

}  // namespace

bool ValIsDefaultAnalogInputLine(const cIoAnalogInLine& line) { return AnalogCommonIsDefault(line); }

bool ValIsDefaultAnalogOutputLine(const cIoAnalogOutLine& line) {
    // Adds the output-only fields on top of the common analog checks.
    return AnalogCommonIsDefault(line) && EqualsValue(line.cutLo, kDefaultLowLimit) &&
           EqualsValue(line.cutHi, kDefaultHighLimit) && EqualsValue(line.dft, kDefaultOutput) && line.start == 0;
}

int ValCheckDigitalInputParam(const cIoDigitalInLine* line, uint16_t id, uint8_t* value, uint32_t* length) {
    // A null record returns kBadPointer before the value is looked at.
    if (line == nullptr) return kBadPointer;
    const LineView view{reinterpret_cast<const uint8_t*>(line), 0, 0};
    return CheckParam(view, kDigitalInRules, id, value, length);
}

int ValCheckDigitalOutputParam(const cIoDigitalOutLine* line, uint16_t id, uint8_t* value, uint32_t* length) {
    if (line == nullptr) return kBadPointer;
    const LineView view{reinterpret_cast<const uint8_t*>(line), 0, 0};
    return CheckParam(view, kDigitalOutRules, id, value, length);
}

int ValCheckAnalogInputParam(const cIoAnalogInLine* line, uint16_t id, uint8_t* value, uint32_t* length) {
    if (line == nullptr) return kBadPointer;
    // Passes the MIN and MAX offsets so the kMin, kMax and kOutputValue rules can read the stored
    // texts.
    const LineView view{reinterpret_cast<const uint8_t*>(line), offsetof(cIoAnalogInLine, min),
                        offsetof(cIoAnalogInLine, max)};
    return CheckParam(view, kAnalogInRules, id, value, length);
}

int ValCheckAnalogOutputParam(const cIoAnalogOutLine* line, uint16_t id, uint8_t* value, uint32_t* length) {
    if (line == nullptr) return kBadPointer;
    const LineView view{reinterpret_cast<const uint8_t*>(line), offsetof(cIoAnalogOutLine, min),
                        offsetof(cIoAnalogOutLine, max)};
    return CheckParam(view, kAnalogOutRules, id, value, length);
}

// ---- START and DFT keywords ----

int KwParseStartValue(const char* text, uint8_t* code) {
    // LAST is code 0 and DFT is code 1; an unknown name returns kBadValue.
    return TxtCodeFromName(text, code, kStartRows, static_cast<uint32_t>(std::size(kStartRows))) ? kOk : kBadValue;
}

const char* KwStartValueName(uint8_t code) {
    return TxtCodeShortName(code, kStartRows, static_cast<uint32_t>(std::size(kStartRows)));
}

int KwParseOnOff(const char* text, uint8_t* code) {
    // OFF is code 0 and ON is code 1; an unknown name returns kBadValue.
    return TxtCodeFromName(text, code, kOnOffRows, static_cast<uint32_t>(std::size(kOnOffRows))) ? kOk : kBadValue;
}

const char* KwOnOffName(uint8_t code) {
    return TxtCodeShortName(code, kOnOffRows, static_cast<uint32_t>(std::size(kOnOffRows)));
}
