// The Gpio and MfIo port blocks: defaults and value checks of their records,
// and the line accessors over the record and the line-description record
// kept beside it.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_port_head.h"

namespace {

// Resource type of the Gpio record. SetDefaults passes it to ResetRecord and ValidateParam passes
// it to IoCheckPortHead; kMfIoType plays the same part for MfIo.
constexpr uint16_t kGpioType = 524;
constexpr uint16_t kMfIoType = 741;
// Bytes of one line description element. The descriptions of a group lie back to back in the
// line-description record, 61 bytes per line.
constexpr uint32_t kDescrWidth = 61;
// Kind that marks a description field. SetField stores such a field whole, without calling the
// kind checks.
constexpr uint16_t kDescrKind = 2;
// Size of the scratch buffers of SetField, ReadGroupLine and CheckLineArray. It must be at least
// the widest field width in the tables, here the 61-byte description.
constexpr uint32_t kMaxFieldWidth = 61;
// The Gpio pair codes lie 20 below those of the line records.
constexpr CfgError kGpioPairShift = 20;
// CheckKind moves a check result in 359..362 down by kGpioPairShift, for the Gpio block only; for
// example 360 becomes 340. Codes outside this range pass unchanged.
constexpr CfgError kFirstPairCode = 359;
constexpr CfgError kLastPairCode = 362;

// One kind of a line: where the block keeps it and where the line record of
// its group holds it.
struct LineField {
    // Kind handed to the value checks of the line record; kDescrKind marks a description.
    uint16_t kind;
    uint16_t param;        // parameter of the block (4..7: a description)
    bool inInfo;           // kept in the line-description record
    uint32_t offset;       // element of line 1
    uint32_t width;        // one element
    uint32_t recordOffset; // in the line record of the group
};

// A group of lines of one block: how many lines it has, numbered from 1, and the fields each line
// has.
struct LineGroup {
    uint32_t lines;
    const LineField* fields;
    uint32_t count;
};

// The lines of a block: a group per group code 9..12, empty when none.
struct LineBlock {
    // Block id that BlockOf and LoadLineInfo require of the port block.
    uint16_t portType;
    bool gpioCodes;  // pair conflicts with the Gpio codes
    // Indexed by group code minus kIoGroupDigitalIn. A group with count 0 is absent, and GroupOf
    // returns null for it.
    LineGroup groups[4];
};

// Offset of the description in the digital input record, shared by the Gpio and MfIo digital input
// tables.
constexpr uint32_t kInRec = offsetof(cIoDigitalInLine, descr);

// Descriptions follow one another in the line-description record. The 16 digital input ones start
// at 6 and end at 6 + 16 * 61 = 982, where the digital output ones begin. Those end at 1958, where
// the analog input ones begin, and those end at 1958 + 8 * 61 = 2446, where the analog output ones
// start.
constexpr LineField kGpioDigitalIn[] = {{kDescrKind, 4, true, 6, kDescrWidth, kInRec}};
constexpr LineField kGpioDigitalOut[] = {
    {kDescrKind, 5, true, 982, kDescrWidth, offsetof(cIoDigitalOutLine, descr)},
    {3, 18, false, offsetof(CPortRecordGPIO, p18), 1, offsetof(cIoDigitalOutLine, mode)},
    {4, 19, false, offsetof(CPortRecordGPIO, p19), 4, offsetof(cIoDigitalOutLine, pulseTime)},
    {5, 20, false, offsetof(CPortRecordGPIO, p20), 2, offsetof(cIoDigitalOutLine, pulseGap)},
    {6, 29, false, offsetof(CPortRecordGPIO, p29), 1, offsetof(cIoDigitalOutLine, start)},
    {7, 30, false, offsetof(CPortRecordGPIO, p30), 1, offsetof(cIoDigitalOutLine, dft)},
};
// Unit is a 9-byte text, the six values from MIN to UPD are 7-byte texts, and POLL is a 2-byte
// number. Each is stored as an array of 8 elements in the Gpio record.
constexpr LineField kGpioAnalogIn[] = {
    {kDescrKind, 6, true, 1958, kDescrWidth, offsetof(cIoAnalogInLine, descr)},
    {3, 21, false, offsetof(CPortRecordGPIO, p21), 9, offsetof(cIoAnalogInLine, unit)},
    {4, 22, false, offsetof(CPortRecordGPIO, p22), 7, offsetof(cIoAnalogInLine, min)},
    {5, 23, false, offsetof(CPortRecordGPIO, p23), 7, offsetof(cIoAnalogInLine, max)},
    {6, 24, false, offsetof(CPortRecordGPIO, p24), 7, offsetof(cIoAnalogInLine, almLo)},
    {7, 25, false, offsetof(CPortRecordGPIO, p25), 7, offsetof(cIoAnalogInLine, almHi)},
    {8, 26, false, offsetof(CPortRecordGPIO, p26), 7, offsetof(cIoAnalogInLine, hyst)},
    {9, 27, false, offsetof(CPortRecordGPIO, p27), 7, offsetof(cIoAnalogInLine, upd)},
    {10, 28, false, offsetof(CPortRecordGPIO, p28), 2, offsetof(cIoAnalogInLine, poll)},
};
constexpr LineField kGpioAnalogOut[] = {{kDescrKind, 7, true, 2446, kDescrWidth, offsetof(cIoAnalogOutLine, descr)}};

// The MfIo descriptions use the same layout with 7 lines, so 6 + 7 * 61 = 433 is where the digital
// output ones begin.
constexpr LineField kMfIoDigitalIn[] = {{kDescrKind, 4, true, 6, kDescrWidth, kInRec}};
constexpr LineField kMfIoDigitalOut[] = {
    {kDescrKind, 5, true, 433, kDescrWidth, offsetof(cIoDigitalOutLine, descr)},
    {3, 10, false, offsetof(CPortRecordMFIO, p10), 1, offsetof(cIoDigitalOutLine, mode)},
    {4, 11, false, offsetof(CPortRecordMFIO, p11), 4, offsetof(cIoDigitalOutLine, pulseTime)},
    {5, 12, false, offsetof(CPortRecordMFIO, p12), 2, offsetof(cIoDigitalOutLine, pulseGap)},
    {6, 13, false, offsetof(CPortRecordMFIO, p13), 1, offsetof(cIoDigitalOutLine, start)},
    {7, 14, false, offsetof(CPortRecordMFIO, p14), 1, offsetof(cIoDigitalOutLine, dft)},
};

// N is taken from the array, so the count always matches the table given.
template <size_t N>
constexpr LineGroup Group(uint32_t lines, const LineField (&fields)[N])
{
    return {lines, fields, static_cast<uint32_t>(N)};
}

// Gpio uses port blocks of id 138 and shifted pair codes, with 16 digital input and output lines
// and 8 analog input and output lines.
constexpr LineBlock kGpioLines{138,
                               true,
                               {Group(16, kGpioDigitalIn), Group(16, kGpioDigitalOut), Group(8, kGpioAnalogIn),
                                Group(8, kGpioAnalogOut)}};
// MfIo uses port blocks of id 219, with 7 digital input and output lines and no analog groups, so
// GroupOf returns null for the analog codes.
constexpr LineBlock kMfIoLines{
    219, false, {Group(7, kMfIoDigitalIn), Group(7, kMfIoDigitalOut), {0, nullptr, 0}, {0, nullptr, 0}}};

// Pins the record offsets that the field tables and CheckLineArray rely on, so a change to the
// record layout stops the build here.
static_assert(offsetof(CPortRecordGPIO, p18) == 29 && offsetof(CPortRecordGPIO, p28) == 549 &&
              offsetof(CPortRecordGPIO, p30) == 581);
static_assert(offsetof(CPortRecordMFIO, p10) == 13 && offsetof(CPortRecordMFIO, p14) == 69);

// Returns null for a code outside DigitalIn..AnalogOut, or for a group the block does not have.
const LineGroup* GroupOf(const LineBlock& b, uint32_t group)
{
    if (group < kIoGroupDigitalIn || group > kIoGroupAnalogOut)
        return nullptr;
    const LineGroup& g = b.groups[group - kIoGroupDigitalIn];
    return g.count ? &g : nullptr;
}

// Linear search of the group's fields. The first field with the parameter wins; the result is null
// when none has it.
const LineField* FieldByParam(const LineGroup& g, uint16_t param)
{
    for (uint32_t i = 0; i < g.count; ++i)
        if (g.fields[i].param == param)
            return &g.fields[i];
    return nullptr;
}

// Returns null both when the port has no block and when its block is of another kind, such as a
// MfIo port index given to a Gpio accessor. Callers turn null into CFG_INVALID_PORT_TYPE.
CConfPortBlock* BlockOf(const LineBlock& b, uint16_t port)
{
    CConfPortBlock* block = PortGetPortBlock(port);
    return block && block->GetBlockId() == b.portType ? block : nullptr;
}

uint8_t* ElementOf(CConfPortBlock* block, const LineField& f, uint32_t line)
{
    uint8_t* base = f.inInfo ? block->IoLineRecord(0) : block->GetData();
    return base ? base + f.offset + (line - 1) * f.width : nullptr;
}

// The stored line of a group, over its defaults.
template <class Rec>
void ReadLine(CConfPortBlock* block, const LineGroup& g, uint32_t line, Rec* record)
{
    // A field whose element is null leaves the value the record already held, so the caller's
    // defaults show through.
    for (uint32_t i = 0; i < g.count; ++i) {
        const uint8_t* element = ElementOf(block, g.fields[i], line);
        if (element)
            std::memcpy(reinterpret_cast<uint8_t*>(record) + g.fields[i].recordOffset, element, g.fields[i].width);
    }
}

// The check of a kind against the stored partners of the line; the value is
// a whole element and its last byte ends a text.
CfgError CheckKind(const LineBlock& b, CConfPortBlock* block, uint32_t group, uint32_t line, uint16_t kind,
                   uint8_t* value, uint32_t width)
{
    // Callers only pass a group that GroupOf found for this block, so the dereference has a group
    // to read.
    const LineGroup& g = *GroupOf(b, group);
    uint32_t length = width;
    int r = 0;
    switch (group) {
    case kIoGroupDigitalOut: {
        // The record starts from the defaults and then takes the stored line. The check therefore
        // compares the new value against the partners as stored, for example a new MIN against the
        // stored MAX.
        cIoDigitalOutLine rec{};
        ValInitDigitalOutputLine(&rec, true);
        ReadLine(block, g, line, &rec);
        r = ValCheckDigitalOutputParam(&rec, kind, value, &length);
        break;
    }
    case kIoGroupAnalogIn: {
        cIoAnalogInLine rec{};
        ValInitAnalogInputLine(&rec, true);
        ReadLine(block, g, line, &rec);
        r = ValCheckAnalogInputParam(&rec, kind, value, &length);
        break;
    }
    // Other groups run no check and give 0.
    default: break;
    }
    // For example, a Gpio check returning 361 is reported as 341, while a MfIo block keeps 361.
    if (b.gpioCodes && r >= kFirstPairCode && r <= kLastPairCode)
        r -= kGpioPairShift;
    return static_cast<CfgError>(r);
}

// Checks run in a fixed order: block kind, group and line range, pointers, parameter, element,
// buffer size. The first one that fails gives the result.
CfgError GetField(const LineBlock& b, uint32_t group, uint16_t port, uint32_t line, uint16_t param, void* buffer,
                  uint32_t* length)
{
    CConfPortBlock* block = BlockOf(b, port);
    if (!block)
        return CFG_INVALID_PORT_TYPE;
    const LineGroup* g = GroupOf(b, group);
    if (!g || line < 1 || line > g->lines)
        return CFG_INVALID_PARAM_ID;
    if (!buffer || !length)
        return CFG_INVALID_POINTER;
    const LineField* f = FieldByParam(*g, param);
    if (!f)
        return CFG_INVALID_PARAM_ID;
    const uint8_t* element = ElementOf(block, *f, line);
    if (!element)
        return CFG_INVALID_INDEX;
    // A too-small buffer gets the needed width back in *length and nothing is copied; for example,
    // a pulse time asked for with *length 2 returns 4.
    if (*length < f->width) {
        *length = f->width;
        return CFG_INVALID_LENGTH;
    }
    std::memcpy(buffer, element, f->width);
    *length = f->width;
    return CFG_SUCCESS;
}

// Runs the same checks as GetField up to the element. A description must then come in whole, while
// any other value may be shorter than its element and is padded with zeros.
CfgError SetField(const LineBlock& b, uint32_t group, uint16_t port, uint32_t line, uint16_t param,
                  const void* value, uint32_t* length, bool mark)
{
    CConfPortBlock* block = BlockOf(b, port);
    if (!block)
        return CFG_INVALID_PORT_TYPE;
    const LineGroup* g = GroupOf(b, group);
    if (!g || line < 1 || line > g->lines)
        return CFG_INVALID_PARAM_ID;
    if (!value || !length)
        return CFG_INVALID_POINTER;
    const LineField* f = FieldByParam(*g, param);
    if (!f)
        return CFG_INVALID_PARAM_ID;
    uint8_t* element = ElementOf(block, *f, line);
    if (!element)
        return CFG_INVALID_INDEX;
    if (f->kind == kDescrKind) {
        // A description is set whole; its text is not checked.
        if (*length != f->width)
            return CFG_INVALID_LENGTH;
        // Writing and marking happen only when the bytes differ, so setting the stored value again
        // leaves the block unmarked.
        if (std::memcmp(element, value, f->width) != 0) {
            std::memcpy(element, value, f->width);
            if (mark)
                block->SetModified();
        }
        return CFG_SUCCESS;
    }
    // A value that is too long gets the element width back in *length.
    if (*length > f->width) {
        *length = f->width;
        return CFG_INVALID_LENGTH;
    }
    // Zeros fill the bytes past *length: "5.0" with length 3 for a 7-byte MIN becomes "5.0"
    // followed by four NULs, which is what the check and the compare see.
    uint8_t padded[kMaxFieldWidth] = {};
    std::memcpy(padded, value, *length);
    // The check runs before the write, so a refused value leaves the stored element as it was.
    const CfgError r = CheckKind(b, block, group, line, f->kind, padded, f->width);
    if (r != CFG_SUCCESS)
        return r;
    if (std::memcmp(element, padded, f->width) != 0) {
        std::memcpy(element, padded, f->width);
        if (mark)
            block->OnParamChanged(param);
    }
    return CFG_SUCCESS;
}

// Each field is read through GetField into a scratch buffer and copied to its record offset; a
// field that fails keeps what the record held. The result is the code of the first field only, the
// description, which also carries port and line errors. With no group nothing is read and
// CFG_SUCCESS is returned.
template <class Rec>
CfgError ReadGroupLine(const LineBlock& b, uint32_t group, uint16_t port, uint32_t line, Rec* record)
{
    if (!record)
        return CFG_INVALID_POINTER;
    const LineGroup* g = GroupOf(b, group);
    CfgError first = CFG_SUCCESS;
    for (uint32_t i = 0; g && i < g->count; ++i) {
        const LineField& f = g->fields[i];
        uint8_t element[kMaxFieldWidth] = {};
        uint32_t length = sizeof element;
        const CfgError r = GetField(b, group, port, line, f.param, element, &length);
        if (r == CFG_SUCCESS)
            std::memcpy(reinterpret_cast<uint8_t*>(record) + f.recordOffset, element, f.width);
        if (i == 0)
            first = r;
    }
    return first;
}

// Replaces the whole line-description record of a port, and the data must be exactly size bytes.
// Its first two bytes, read in host order, name the port, whose block must be of this kind and
// have a line record of this size.
CfgError LoadLineInfo(const LineBlock& b, uint32_t size, const uint8_t* data, uint32_t length)
{
    if (!data)
        return CFG_INVALID_POINTER;
    if (length != size)
        return CFG_INVALID_LENGTH;
    uint16_t index = 0;
    std::memcpy(&index, data, sizeof index);
    CConfPortBlock* port = PortGetPortBlock(index);
    if (!port)
        return CFG_INVALID_PORT;
    if (port->GetBlockId() != b.portType || port->IoLineSize() != size)
        return CFG_INVALID_PORT_TYPE;
    std::memcpy(port->IoLineRecord(0), data, size);
    return CFG_SUCCESS;
}

// ---- Checks of whole array parameters ----

// The record's array parameters of the line groups, checked element by
// element through the check of their kind; texts must end inside their
// element (16), and the texts 21 to 25 are checked only where they change.
CfgError CheckLineArray(const LineBlock& b, CConfPortBlock* block, uint16_t param, const void* data,
                        uint32_t length)
{
    // Only the first group whose table holds the parameter outside the line-description record is
    // checked; parameters that no group holds pass.
    for (uint32_t group = kIoGroupDigitalIn; group <= kIoGroupAnalogOut; ++group) {
        const LineGroup* g = GroupOf(b, group);
        const LineField* f = g ? FieldByParam(*g, param) : nullptr;
        if (!f || f->inInfo)
            continue;
        // Bytes of the whole array, such as 4 * 16 = 64 for the Gpio pulse times or 9 * 8 = 72 for
        // the units, below the 160 bytes of the buffer.
        const uint32_t size = f->width * g->lines;
        uint8_t next[160] = {};
        const uint8_t* stored = block->GetData() + f->offset;
        std::memcpy(next, stored, size);
        std::memcpy(next, data, std::min(length, size));
        // Texts are the analog input kinds 3 to 9. Kinds 3 to 7 (unit, MIN, MAX, ALM-LO, ALM-HI)
        // are checked only on lines that change, while HYST and UPD are checked on every line.
        const bool text = f->kind >= 3 && f->kind <= 9 && group == kIoGroupAnalogIn;
        const bool changedOnly = text && f->kind <= 7;
        for (uint32_t line = 1; line <= g->lines; ++line) {
            uint8_t* element = next + (line - 1) * f->width;
            if (changedOnly && std::memcmp(element, stored + (line - 1) * f->width, f->width) == 0)
                continue;
            // A text must end inside its element.
            if (text && !std::memchr(element, 0, f->width))
                return CFG_INVALID_LENGTH;
            // The check gets its own copy, so the array being built is not touched by it.
            uint8_t copy[kMaxFieldWidth] = {};
            std::memcpy(copy, element, f->width);
            const CfgError r = CheckKind(b, block, group, line, f->kind, copy, f->width);
            if (r != CFG_SUCCESS)
                return r;
        }
        // Returns after the first group that holds the parameter.
        return CFG_SUCCESS;
    }
    return CFG_SUCCESS;
}

// Every element of an array of numbers of type T.
template <class T>
void FillNumbers(uint8_t* field, uint32_t count, T value)
{
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(field + i * sizeof(T), &value, sizeof(T));
}

// Each element is cleared and takes at most width - 1 bytes, so it always ends with a NUL; "100.0"
// in a 7-byte element is 5 characters and 2 NULs.
void FillTexts(uint8_t* field, uint32_t count, uint32_t width, const char* text)
{
    for (uint32_t i = 0; i < count; ++i) {
        std::memset(field + i * width, 0, width);
        std::memcpy(field + i * width, text, std::min<size_t>(std::strlen(text), width - 1));
    }
}

}  // namespace

// ---- Gpio ----

CfgError CConfBlockGPIO::SetDefaults(uint32_t instance)
{
    // A failing reset returns before any default is written.
    const CfgError r = ResetRecord(instance, kGpioType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordGPIO& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    // The defaults fall inside the ranges ValidateParam accepts: 10 for parameter 8 (10..600), 60
    // for 13 and 15 (10..180), 300 for 14 and 16 (10..1000), and 2 for 17 (1..10).
    rec.p8 = 10;
    rec.p13 = 60;
    rec.p14 = 300;
    rec.p15 = 60;
    rec.p16 = 300;
    rec.p17 = 2;
    // Every digital output line gets a pulse time of 1000 and a gap of 250; mode, start and dft
    // keep what ResetRecord left.
    FillNumbers<uint32_t>(rec.p19, 16, 1000);
    FillNumbers<uint16_t>(rec.p20, 16, 250);
    // The analog lines start with unit "%", a range of 0.0 to 100.0, and both alarm thresholds at
    // -9999 and 9999, the texts IoSetAnalogText stores for a disabled threshold.
    FillTexts(rec.p21, 8, 9, "%");
    FillTexts(rec.p22, 8, 7, "0.0");
    FillTexts(rec.p23, 8, 7, "100.0");
    FillTexts(rec.p24, 8, 7, "-9999");
    FillTexts(rec.p25, 8, 7, "9999");
    FillTexts(rec.p26, 8, 7, "5.0");
    FillTexts(rec.p27, 8, 7, "1.0");
    FillNumbers<uint16_t>(rec.p28, 8, 10);
    return CFG_SUCCESS;
}

// *length is read before the switch, so length must not be null. Parameter 7 takes 0 or 1, the
// line arrays 18 to 30 go to CheckLineArray with this block, and everything else goes to
// IoCheckPortHead.
CfgError CConfBlockGPIO::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 8: return value < 10 || value > 600 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 13:
    case 15: return value < 10 || value > 180 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 14:
    case 16: return value < 10 || value > 1000 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 17: return value < 1 || value > 10 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    default:
        if (paramId >= 18 && paramId <= 30)
            return CheckLineArray(kGpioLines, this, paramId, data, *length);
        return IoCheckPortHead(paramId, value, kGpioType, false, CFG_INVALID_VALUE);
    }
}

// Each accessor fixes the block table and the group; port is the port block index and line counts
// from 1.
CfgError GpioGetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length)
{
    return GetField(kGpioLines, kIoGroupDigitalIn, port, line, param, buffer, length);
}
CfgError GpioSetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                               bool markModified)
{
    return SetField(kGpioLines, kIoGroupDigitalIn, port, line, param, value, length, markModified);
}
CfgError GpioGetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length)
{
    return GetField(kGpioLines, kIoGroupDigitalOut, port, line, param, buffer, length);
}
CfgError GpioSetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                                bool markModified)
{
    return SetField(kGpioLines, kIoGroupDigitalOut, port, line, param, value, length, markModified);
}
CfgError GpioGetAnalogInParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length)
{
    return GetField(kGpioLines, kIoGroupAnalogIn, port, line, param, buffer, length);
}
CfgError GpioSetAnalogInParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                              bool markModified)
{
    return SetField(kGpioLines, kIoGroupAnalogIn, port, line, param, value, length, markModified);
}
CfgError GpioGetAnalogOutParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length)
{
    return GetField(kGpioLines, kIoGroupAnalogOut, port, line, param, buffer, length);
}
CfgError GpioSetAnalogOutParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                               bool markModified)
{
    return SetField(kGpioLines, kIoGroupAnalogOut, port, line, param, value, length, markModified);
}

// Loads a whole Gpio line-description record of kGpioLineInfoSize bytes.
CfgError GpioLoadLineInfo(const uint8_t* data, uint32_t length)
{
    return LoadLineInfo(kGpioLines, kGpioLineInfoSize, data, length);
}

// Returns the code of the description read, so a bad port or line shows up here.
CfgError GpioReadDigitalInLine(uint16_t port, uint32_t line, cIoDigitalInLine* record)
{
    return ReadGroupLine(kGpioLines, kIoGroupDigitalIn, port, line, record);
}
// The read result is dropped: the record keeps its defaults wherever reading fails, and
// CFG_SUCCESS comes back.
CfgError GpioReadDigitalOutLine(uint16_t port, uint32_t line, cIoDigitalOutLine* record)
{
    ReadGroupLine(kGpioLines, kIoGroupDigitalOut, port, line, record);
    return CFG_SUCCESS;
}
CfgError GpioReadAnalogInLine(uint16_t port, uint32_t line, cIoAnalogInLine* record)
{
    ReadGroupLine(kGpioLines, kIoGroupAnalogIn, port, line, record);
    return CFG_SUCCESS;
}

// ---- MfIo ----

CfgError CConfBlockMFIO::SetDefaults(uint32_t instance)
{
    // Beyond the head and parameter 7, only the digital output arrays get defaults: the same pulse
    // time 1000 and gap 250 as Gpio, for 7 lines.
    const CfgError r = ResetRecord(instance, kMfIoType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordMFIO& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    FillNumbers<uint32_t>(rec.p11, 7, 1000);
    FillNumbers<uint16_t>(rec.p12, 7, 250);
    return CFG_SUCCESS;
}

// Parameter 7 takes 0 or 1, the line arrays 10 to 14 go to CheckLineArray, and the rest go to
// IoCheckPortHead; *length must not be null.
CfgError CConfBlockMFIO::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    if (paramId == 7)
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    if (paramId >= 10 && paramId <= 14)
        return CheckLineArray(kMfIoLines, this, paramId, data, *length);
    return IoCheckPortHead(paramId, value, kMfIoType, false, CFG_INVALID_VALUE);
}

// Like the Gpio accessors, with 7 lines and the MfIo block table.
CfgError MfIoGetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length)
{
    return GetField(kMfIoLines, kIoGroupDigitalIn, port, line, param, buffer, length);
}
CfgError MfIoSetDigitalInParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                               bool markModified)
{
    return SetField(kMfIoLines, kIoGroupDigitalIn, port, line, param, value, length, markModified);
}
CfgError MfIoGetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length)
{
    return GetField(kMfIoLines, kIoGroupDigitalOut, port, line, param, buffer, length);
}
CfgError MfIoSetDigitalOutParam(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                                bool markModified)
{
    return SetField(kMfIoLines, kIoGroupDigitalOut, port, line, param, value, length, markModified);
}

// Loads a whole MfIo line-description record of kMfIoLineInfoSize bytes.
CfgError MfIoLoadLineInfo(const uint8_t* data, uint32_t length)
{
    return LoadLineInfo(kMfIoLines, kMfIoLineInfoSize, data, length);
}

// Like GpioReadDigitalInLine, this returns the code of the description read.
CfgError MfIoReadDigitalInLine(uint16_t port, uint32_t line, cIoDigitalInLine* record)
{
    return ReadGroupLine(kMfIoLines, kIoGroupDigitalIn, port, line, record);
}
// The read result is dropped, and CFG_SUCCESS is returned with defaults kept wherever reading
// fails.
CfgError MfIoReadDigitalOutLine(uint16_t port, uint32_t line, cIoDigitalOutLine* record)
{
    ReadGroupLine(kMfIoLines, kIoGroupDigitalOut, port, line, record);
    return CFG_SUCCESS;
}
