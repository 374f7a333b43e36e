// Fixed-point decimal values of the analog scales and the records of the
// digital and analog input/output lines.
#pragma once

#include <cstddef>
#include <cstdint>

// A value in thousandths, -9999.000 to 9999.000, or one of the markers.
class cDecimalValue {
public:
    // Both markers lie far beyond the ±kMax range of real values, so a stored number can never be
    // taken for one of them.
    static constexpr int32_t kInvalid = 0x70000000;
    static constexpr int32_t kNotAvailable = 0x60000000;
    // The largest magnitude in thousandths: 9999000 reads as 9999.000.
    static constexpr int32_t kMax = 9999000;

    cDecimalValue() = default;
    // Takes the value already scaled, so 12.5 is passed as 12500.
    explicit cDecimalValue(int32_t thousandths) : m_value(thousandths) {}

    bool Parse(const char* text, uint32_t length);
    int32_t ParseText(const char* text);
    bool IsValid() const;
    bool IsValidNonNegative() const;
    bool IsValidLowLimit() const;
    bool IsValidHighLimit() const;
    int Compare(const cDecimalValue& other) const;
    int32_t Get() const { return m_value; }

private:
    // A default-built value is 0.000, which is a real value and not a marker.
    int32_t m_value = 0;
};

#pragma pack(push, 1)

// With one-byte packing the fields follow with no padding, and the size and offset checks below
// pin the stored layout.
struct cIoDigitalInLine {
    uint8_t flag;
    char descr[61];
    uint8_t reserved[4];
};
// 1 flag byte, 61 description bytes and 4 reserved bytes make 66.
static_assert(sizeof(cIoDigitalInLine) == 66);

struct cIoDigitalOutLine {
    uint8_t flag;
    char descr[61];
    uint8_t mode;
    // Sits at offset 63, unaligned, because of the one-byte packing.
    uint32_t pulseTime;
    uint16_t pulseGap;
    uint8_t start;
    uint8_t dft;
    uint8_t reserved[4];
};
// 1 + 61 + 1 + 4 + 2 + 1 + 1 + 4 = 75.
static_assert(sizeof(cIoDigitalOutLine) == 75);

struct cIoAnalogInLine {
    uint8_t flag;
    char descr[61];
    char unit[9];
    // The analog limits are stored as 7-byte text fields rather than as numbers.
    char min[7];
    char max[7];
    char almLo[7];
    char almHi[7];
    char hyst[7];
    char upd[7];
    uint16_t poll;
    uint8_t reserved[16];
};
// 62 bytes of flag and description, 9 of unit, six 7-byte texts (42), 2 of poll and 16 reserved
// give 131.
static_assert(sizeof(cIoAnalogInLine) == 131);

struct cIoAnalogOutLine {
    uint8_t flag;
    char descr[61];
    char unit[9];
    char min[7];
    char max[7];
    char cutLo[7];
    char cutHi[7];
    char almLo[7];
    char almHi[7];
    char hyst[7];
    char upd[7];
    uint16_t poll;
    uint8_t start;
    char dft[7];
    uint8_t reserved[16];
};
// Same head as the input record, with two cut texts, start and a 7-byte default text added: 62 + 9
// + 8 × 7 + 2 + 1 + 7 + 16 = 153.
static_assert(sizeof(cIoAnalogOutLine) == 153);

#pragma pack(pop)

// These offsets are checked outside the packed region too, so reordering or resizing any earlier
// field fails to compile.
static_assert(offsetof(cIoDigitalOutLine, pulseTime) == 63);
static_assert(offsetof(cIoDigitalOutLine, pulseGap) == 67);
static_assert(offsetof(cIoDigitalOutLine, dft) == 70);
static_assert(offsetof(cIoAnalogInLine, unit) == 62);
static_assert(offsetof(cIoAnalogInLine, upd) == 106);
static_assert(offsetof(cIoAnalogInLine, poll) == 113);
static_assert(offsetof(cIoAnalogOutLine, cutLo) == 85);
static_assert(offsetof(cIoAnalogOutLine, upd) == 120);
static_assert(offsetof(cIoAnalogOutLine, poll) == 127);
static_assert(offsetof(cIoAnalogOutLine, start) == 129);
static_assert(offsetof(cIoAnalogOutLine, dft) == 130);

void ValInitIoLineRecord(cIoDigitalInLine* line, bool clearDescr);
void ValInitDigitalOutputLine(cIoDigitalOutLine* line, bool clearDescr);
void ValInitAnalogInputLine(cIoAnalogInLine* line, bool clearDescr);
void ValInitAnalogOutputLine(cIoAnalogOutLine* line, bool clearDescr);
bool ValIsDefaultDigitalInputLine(const cIoDigitalInLine& line);
bool ValIsDefaultDigitalOutputLine(const cIoDigitalOutLine& line);
bool ValIsDefaultAnalogInputLine(const cIoAnalogInLine& line);
bool ValIsDefaultAnalogOutputLine(const cIoAnalogOutLine& line);

// Checks one parameter value before it is set; the length counts the NUL of
// a text value.
int ValCheckDigitalInputParam(const cIoDigitalInLine* line, uint16_t id, uint8_t* value, uint32_t* length);
int ValCheckDigitalOutputParam(const cIoDigitalOutLine* line, uint16_t id, uint8_t* value, uint32_t* length);
int ValCheckAnalogInputParam(const cIoAnalogInLine* line, uint16_t id, uint8_t* value, uint32_t* length);
int ValCheckAnalogOutputParam(const cIoAnalogOutLine* line, uint16_t id, uint8_t* value, uint32_t* length);

// START of the outputs {0 "LAST", 1 "DFT"} and DFT of the digital output
// {0 "OFF", 1 "ON"}.
int KwParseStartValue(const char* text, uint8_t* code);
const char* KwStartValueName(uint8_t code);
int KwParseOnOff(const char* text, uint8_t* code);
const char* KwOnOffName(uint8_t code);
