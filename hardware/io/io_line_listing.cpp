// The listing of I/O lines: the headers of the four groups and one line of
// each, as the Gpio, MfIo, Rio and Rvs displays show them.
#include <cstring>

#include "common/text/keyword_sets.h"
#include "common/text/text_stream.h"
#include "hardware/hw_service.h"

namespace {

// With the 7-wide line number after this indent, the "| " of each row lands at column 14.
// kSettingsIndent restarts a settings row at that column, and the headers put their '+' there.
constexpr uint32_t kIndent = 7;
constexpr uint32_t kSettingsIndent = 14;

constexpr char kDigitalInTitle[] = "-------+-------------------- Digital Input lines -----------------------";
constexpr char kDigitalOutTitle[] = "-------+-------------------- Digital Output lines ----------------------";
constexpr char kAnalogInTitle[] = "-------+-------------------- Analog Input lines ------------------------";
constexpr char kAnalogOutTitle[] = "-------+-------------------- Analog Output lines -----------------------";
constexpr char kRule[] = "-------+----------------------------------------------------------------";
constexpr char kDigitalInExtended[] = "D-IN:  | DESCR:";
constexpr char kDigitalInColumns[] = "D-IN:  | [DESCR:]";
constexpr char kDigitalOutColumns[] = "D-OUT: | [DESCR:]";
constexpr char kPulseColumns[] = "       | MODE:    PULSE-T:    PULSE-GAP:";
constexpr char kPulseStartColumns[] = "       | MODE:    PULSE-T:    PULSE-GAP:    START: DFT:";
constexpr char kAnalogInColumns[] = "A-IN:  | [DESCR:]";
constexpr char kAnalogOutColumns[] = "A-OUT: | [DESCR:]";
constexpr char kAnalogColumns[] = "       | UNIT:    MIN:    MAX:    ALM-LO: ALM-HI: HYST:   UPD:    POLL:";
constexpr char kAnalogOutLimits[] = "       |          CUT-LO: CUT-HI: START:  DFT:";

// The two titles checked here and the rule are 72 characters each plus the terminator.
static_assert(sizeof kDigitalInTitle == 73 && sizeof kAnalogOutTitle == 73 && sizeof kRule == 73);

// Threshold values treated as disabled; AnalogText prints "-" when a field parses to exactly one
// of these.
constexpr int32_t kDisabledLow = -9999000;
constexpr int32_t kDisabledHigh = 9999000;

void HeaderLine(cTextStream& s, const char* text) { s.AppendSpaces(kIndent).AppendText(text).AppendNewline(); }

// A text field of a line, ended inside its field.
template <size_t N>
struct FieldText {
    // One char longer than the field and zero-filled, so the text is ended even when the field
    // uses all N characters with no terminator.
    char text[N + 1] = {};
    explicit FieldText(const char (&field)[N]) { std::memcpy(text, field, strnlen(field, N)); }
};

// The first row of a line: the number and the description; true when a
// description was written.
template <class Rec>
bool LineStart(uint32_t line, const Rec& record, cTextStream& s)
{
    const FieldText descr(record.descr);
    s.AppendSpaces(kIndent).AppendUIntWidth(line, -7).AppendText("| ").AppendText(descr.text);
    // Returns true only when the description's first character is nonzero; the row is left open so
    // settings can follow.
    return descr.text[0] != '\0';
}

// Settings follow the description on a row of their own.
void SettingsStart(cTextStream& s, bool descrWritten)
{
    // With a description, the settings start a new row at kSettingsIndent; without one, they
    // follow the "| " on the first row.
    if (descrWritten)
        s.AppendNewline().AppendSpaces(kSettingsIndent).AppendText("| ");
}

// An analog text, or "-" for the disabled value of a threshold.
template <size_t N>
void AnalogText(cTextStream& s, const char (&field)[N], int32_t disabled)
{
    const FieldText value(field);
    cDecimalValue v;
    v.ParseText(value.text);
    // A disabled value of 0 turns the check off; min, max, hyst and upd pass 0, so their text
    // always prints.
    s.AppendTextWidth(disabled != 0 && v.Get() == disabled ? "-" : value.text, -8);
}

template <class Rec>
void AnalogColumns(cTextStream& s, const Rec& r)
{
    const FieldText unit(r.unit);
    // The widths match the header: 9 columns for UNIT, then 8 for each value column.
    s.AppendTextWidth(unit.text, -9);
    AnalogText(s, r.min, 0);
    AnalogText(s, r.max, 0);
    AnalogText(s, r.almLo, kDisabledLow);
    AnalogText(s, r.almHi, kDisabledHigh);
    AnalogText(s, r.hyst, 0);
    AnalogText(s, r.upd, 0);
    // poll is held in tenths, so 125 prints as "12.5".
    s.AppendUInt(r.poll / 10u).AppendChar('.').AppendUInt(r.poll % 10u);
}

// Whether the settings of a line are at default, its description aside.
template <class Rec>
bool SettingsAtDefault(const Rec& record, bool (*isDefault)(const Rec&))
{
    // The record is copied so that clearing the description leaves the caller's record unchanged;
    // a line that differs from default only by its description then shows no settings.
    Rec copy = record;
    std::memset(copy.descr, 0, sizeof copy.descr);
    return isDefault(copy);
}

}  // namespace

void IoShowDigitalInHeader(cTextStream& stream, bool extended)
{
    HeaderLine(stream, kDigitalInTitle);
    HeaderLine(stream, extended ? kDigitalInExtended : kDigitalInColumns);
    HeaderLine(stream, kRule);
}

void IoShowDigitalOutHeader(cTextStream& stream, bool withoutStartDft)
{
    HeaderLine(stream, kDigitalOutTitle);
    HeaderLine(stream, kDigitalOutColumns);
    // withoutStartDft drops the START and DFT columns from the heading, matching
    // IoShowDigitalOutLine.
    HeaderLine(stream, withoutStartDft ? kPulseColumns : kPulseStartColumns);
    HeaderLine(stream, kRule);
}

void IoShowAnalogInHeader(cTextStream& stream)
{
    HeaderLine(stream, kAnalogInTitle);
    HeaderLine(stream, kAnalogInColumns);
    HeaderLine(stream, kAnalogColumns);
    HeaderLine(stream, kRule);
}

void IoShowAnalogOutHeader(cTextStream& stream)
{
    HeaderLine(stream, kAnalogOutTitle);
    HeaderLine(stream, kAnalogOutColumns);
    HeaderLine(stream, kAnalogColumns);
    HeaderLine(stream, kAnalogOutLimits);
    HeaderLine(stream, kRule);
}

bool IoShowDigitalInLine(uint32_t line, const cIoDigitalInLine& record, cTextStream& stream, bool extended)
{
    // Each Show*Line returns false and writes nothing when not extended and the whole record is at
    // default; extended lists every line.
    if (!extended && ValIsDefaultDigitalInputLine(record))
        return false;
    // A digital input line shows only its number and description.
    LineStart(line, record, stream);
    stream.AppendNewline();
    return true;
}

bool IoShowDigitalOutLine(uint32_t line, const cIoDigitalOutLine& record, cTextStream& stream, bool extended,
                          bool withoutStartDft)
{
    if (!extended && ValIsDefaultDigitalOutputLine(record))
        return false;
    const bool descr = LineStart(line, record, stream);
    // Settings appear when extended, or when anything other than the description differs from
    // default.
    if (extended || !SettingsAtDefault(record, ValIsDefaultDigitalOutputLine)) {
        SettingsStart(stream, descr);
        stream.AppendTextWidth(KwValuePulseName(record.mode), -9);
        // Pulse time and gap are shown only in mode 1. Otherwise 26 spaces, the 12 + 14 of those
        // columns, keep START under its heading. The spaces are skipped when no START follows.
        if (record.mode == 1)
            stream.AppendUIntWidth(record.pulseTime, -12).AppendUIntWidth(record.pulseGap, -14);
        else if (!withoutStartDft)
            stream.AppendSpaces(26);
        if (!withoutStartDft)
            stream.AppendTextWidth(KwStartValueName(record.start), -7).AppendText(KwOnOffName(record.dft));
    }
    stream.AppendNewline();
    return true;
}

bool IoShowAnalogInLine(uint32_t line, const cIoAnalogInLine& record, cTextStream& stream, bool extended)
{
    if (!extended && ValIsDefaultAnalogInputLine(record))
        return false;
    const bool descr = LineStart(line, record, stream);
    if (extended || !SettingsAtDefault(record, ValIsDefaultAnalogInputLine)) {
        SettingsStart(stream, descr);
        AnalogColumns(stream, record);
    }
    stream.AppendNewline();
    return true;
}

bool IoShowAnalogOutLine(uint32_t line, const cIoAnalogOutLine& record, cTextStream& stream, bool extended)
{
    if (!extended && ValIsDefaultAnalogOutputLine(record))
        return false;
    const bool descr = LineStart(line, record, stream);
    if (extended || !SettingsAtDefault(record, ValIsDefaultAnalogOutputLine)) {
        SettingsStart(stream, descr);
        AnalogColumns(stream, record);
        // This second row holds CUT-LO, CUT-HI, START and DFT; its 14 spaces, '|' and 10 spaces
        // line up with the kAnalogOutLimits heading.
        stream.AppendNewline().AppendSpaces(kSettingsIndent).AppendText("|          ");
        AnalogText(stream, record.cutLo, kDisabledLow);
        AnalogText(stream, record.cutHi, kDisabledHigh);
        stream.AppendTextWidth(KwStartValueName(record.start), -8);
        // dft is a text field here, unlike the on/off value of a digital output line.
        const FieldText dft(record.dft);
        stream.AppendTextWidth(dft.text, -8);
    }
    stream.AppendNewline();
    return true;
}
