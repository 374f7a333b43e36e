// Fields and checks of the line records held in the remote device rows.
#include "hardware/io/io_line_rows.h"

#include <cstring>
#include <iterator>

#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/io_lines.h"
#include "confdb/ports/port_record_head.h"
#include "hardware/io/io_service.h"

namespace {

// Each table lists the fields of one line group, with kinds numbered from 1 without gaps: 2 for
// digital-in, 7 for digital-out, 10 for analog-in and 14 for analog-out. Find matches the kind
// against an entry's id, and the record functions then use that entry's offset and length.
constexpr CConfParamDesc kDigitalInKinds[] = {
    CONF_PARAM(1, cIoDigitalInLine, flag, ""),
    CONF_PARAM(2, cIoDigitalInLine, descr, ""),
};
constexpr CConfParamDesc kDigitalOutKinds[] = {
    CONF_PARAM(1, cIoDigitalOutLine, flag, ""),      CONF_PARAM(2, cIoDigitalOutLine, descr, ""),
    CONF_PARAM(3, cIoDigitalOutLine, mode, ""),      CONF_PARAM(4, cIoDigitalOutLine, pulseTime, ""),
    CONF_PARAM(5, cIoDigitalOutLine, pulseGap, ""),  CONF_PARAM(6, cIoDigitalOutLine, start, ""),
    CONF_PARAM(7, cIoDigitalOutLine, dft, ""),
};
constexpr CConfParamDesc kAnalogInKinds[] = {
    CONF_PARAM(1, cIoAnalogInLine, flag, ""),  CONF_PARAM(2, cIoAnalogInLine, descr, ""),
    CONF_PARAM(3, cIoAnalogInLine, unit, ""),  CONF_PARAM(4, cIoAnalogInLine, min, ""),
    CONF_PARAM(5, cIoAnalogInLine, max, ""),   CONF_PARAM(6, cIoAnalogInLine, almLo, ""),
    CONF_PARAM(7, cIoAnalogInLine, almHi, ""), CONF_PARAM(8, cIoAnalogInLine, hyst, ""),
    CONF_PARAM(9, cIoAnalogInLine, upd, ""),   CONF_PARAM(10, cIoAnalogInLine, poll, ""),
};
constexpr CConfParamDesc kAnalogOutKinds[] = {
    CONF_PARAM(1, cIoAnalogOutLine, flag, ""),   CONF_PARAM(2, cIoAnalogOutLine, descr, ""),
    CONF_PARAM(3, cIoAnalogOutLine, unit, ""),   CONF_PARAM(4, cIoAnalogOutLine, min, ""),
    CONF_PARAM(5, cIoAnalogOutLine, max, ""),    CONF_PARAM(6, cIoAnalogOutLine, cutLo, ""),
    CONF_PARAM(7, cIoAnalogOutLine, cutHi, ""),  CONF_PARAM(8, cIoAnalogOutLine, almLo, ""),
    CONF_PARAM(9, cIoAnalogOutLine, almHi, ""),  CONF_PARAM(10, cIoAnalogOutLine, hyst, ""),
    CONF_PARAM(11, cIoAnalogOutLine, upd, ""),   CONF_PARAM(12, cIoAnalogOutLine, poll, ""),
    CONF_PARAM(13, cIoAnalogOutLine, start, ""), CONF_PARAM(14, cIoAnalogOutLine, dft, ""),
};

// Linear search of a fixed table; a kind of 0, or one past the last id, gives null.
template <size_t N>
const CConfParamDesc* Find(const CConfParamDesc (&table)[N], uint16_t kind)
{
    for (const CConfParamDesc& d : table)
        if (d.id == kind)
            return &d;
    return nullptr;
}

}  // namespace

// The table is picked by group code and then searched; an unknown group and an unlisted kind both
// give null, which the record functions below turn into CFG_INVALID_PARAM_ID.
const CConfParamDesc* IoLineKindField(uint32_t group, uint16_t kind)
{
    switch (group) {
    case kIoGroupDigitalIn: return Find(kDigitalInKinds, kind);
    case kIoGroupDigitalOut: return Find(kDigitalOutKinds, kind);
    case kIoGroupAnalogIn: return Find(kAnalogInKinds, kind);
    case kIoGroupAnalogOut: return Find(kAnalogOutKinds, kind);
    default: return nullptr;
    }
}

uint32_t IoLineRecordSize(uint32_t group)
{
    switch (group) {
    case kIoGroupDigitalIn: return sizeof(cIoDigitalInLine);
    case kIoGroupDigitalOut: return sizeof(cIoDigitalOutLine);
    case kIoGroupAnalogIn: return sizeof(cIoAnalogInLine);
    case kIoGroupAnalogOut: return sizeof(cIoAnalogOutLine);
    default: return 0;
    }
}

CfgError IoLineRecordGet(uint32_t group, const uint8_t* record, uint16_t kind, void* buffer, uint32_t* length)
{
    if (!record || !buffer || !length)
        return CFG_INVALID_POINTER;
    const CConfParamDesc* field = IoLineKindField(group, kind);
    if (!field)
        return CFG_INVALID_PARAM_ID;
    // The field length is reported back before the size test, so a caller whose buffer is too
    // small learns the size it needs: a buffer of 4 for an 8-byte field returns CFG_INVALID_LENGTH
    // with *length set to 8, and nothing is copied.
    const uint32_t given = *length;
    *length = field->length;
    if (given < field->length)
        return CFG_INVALID_LENGTH;
    std::memcpy(buffer, record + field->offset, field->length);
    return CFG_SUCCESS;
}

CfgError IoLineRecordCheck(uint32_t group, const uint8_t* record, uint16_t kind, const void* data,
                           uint32_t* length, uint8_t* value)
{
    if (!record || !data || !length || !value)
        return CFG_INVALID_POINTER;
    const CConfParamDesc* field = IoLineKindField(group, kind);
    if (!field)
        return CFG_INVALID_PARAM_ID;
    // A value longer than its field is refused with the field length reported back; a shorter one
    // is allowed and padded below.
    if (*length > field->length) {
        *length = field->length;
        return CFG_INVALID_LENGTH;
    }
    // Clearing the whole field first zero-fills what a short value leaves: 2 bytes given for a
    // 4-byte field become those 2 bytes followed by two zeros.
    std::memset(value, 0, field->length);
    std::memcpy(value, data, *length);
    int r = CFG_SUCCESS;
    // The group's check gets the record as it stands and the padded value; the default branch is
    // reached only for the analog-out group, since an unknown group has already returned at the
    // field lookup.
    switch (group) {
    case kIoGroupDigitalIn:
        r = ValCheckDigitalInputParam(reinterpret_cast<const cIoDigitalInLine*>(record), kind, value, length);
        break;
    case kIoGroupDigitalOut:
        r = ValCheckDigitalOutputParam(reinterpret_cast<const cIoDigitalOutLine*>(record), kind, value, length);
        break;
    case kIoGroupAnalogIn:
        r = ValCheckAnalogInputParam(reinterpret_cast<const cIoAnalogInLine*>(record), kind, value, length);
        break;
    default:
        r = ValCheckAnalogOutputParam(reinterpret_cast<const cIoAnalogOutLine*>(record), kind, value, length);
        break;
    }
    return static_cast<CfgError>(r);
}

CfgError IoLineRecordPut(uint32_t group, uint8_t* record, uint16_t kind, const void* data, uint32_t* length,
                         bool* changed)
{
    *changed = false;
    // Scratch copy of the checked value, sized by the analog-out record and asserted to be at
    // least as large as the other three, so any field of any group fits; the record is not touched
    // until the check passes.
    uint8_t checked[sizeof(cIoAnalogOutLine)] = {};
    static_assert(sizeof checked >= sizeof(cIoDigitalInLine) && sizeof checked >= sizeof(cIoDigitalOutLine) &&
                  sizeof checked >= sizeof(cIoAnalogInLine));
    const CfgError r = IoLineRecordCheck(group, record, kind, data, length, checked);
    if (r != CFG_SUCCESS)
        return r;
    // The lookup cannot give null here, because the check above has already found this field.
    uint8_t* target = record + IoLineKindField(group, kind)->offset;
    // Only the first *length bytes, as left by the check, are compared and copied; when they
    // already match, the record is not written and changed stays false.
    if (std::memcmp(target, checked, *length) == 0)
        return CFG_SUCCESS;
    std::memcpy(target, checked, *length);
    *changed = true;
    return CFG_SUCCESS;
}

// Bytes {0x34, 0x12} with length 2 give 0x1234; a length of 0 gives 0, as does a value longer than
// 4 bytes.
uint32_t IoCheckNumber(const void* data, uint32_t length)
{
    if (!data || length > 4)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(data);
    uint32_t value = 0;
    for (uint32_t i = 0; i < length; ++i)
        value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return value;
}

CfgError IoCheckText(const void* data, uint32_t length, uint32_t max, CfgError badChar)
{
    const char* text = static_cast<const char*>(data);
    // strnlen stops at the first NUL or at length, so data without a terminator is read only up to
    // length; an empty text passes both tests below.
    const size_t n = strnlen(text, length);
    if (n > max)
        return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        // Only bytes from space (32) to tilde (126) are allowed; a control byte or any byte above
        // 126 returns the caller's code.
        if (c < 32 || c > 126)
            return badChar;
    }
    return CFG_SUCCESS;
}

namespace {

constexpr uint32_t kMaxIpNumber = 999;
constexpr uint32_t kDescrMax = 79;

// An address equal to the stored one, or 0, passes without further test; otherwise a mask must be
// contiguous, and an address or gateway must be a unicast IPv4 address.
CfgError AddressCheck(uint32_t value, uint32_t stored, bool mask)
{
    if (value == stored || value == 0)
        return CFG_SUCCESS;
    const bool valid = mask ? ValIsContiguousMask(value) : ValIsUnicastIPv4(value);
    return valid ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

}  // namespace

CfgError IoDeviceHeadCheck(uint16_t paramId, const void* data, uint32_t length, const cIoDeviceAddresses& stored,
                           bool* found)
{
    *found = true;
    const uint32_t value = IoCheckNumber(data, length);
    switch (paramId) {
    // The IP resource must be kPortNone or 1 to 999; 0 and 1000 are out of range.
    case 3: return value == kPortNone || (value >= 1 && value <= kMaxIpNumber) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return AddressCheck(value, stored.address, false);
    case 5: return AddressCheck(value, stored.mask, true);
    case 6: return AddressCheck(value, stored.gateway, false);
    case 7: return KwIsValidLogMask(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8: return IoCheckText(data, length, kDescrMax, CFG_INVALID_VALUE);
    // Other ids are not head fields: found is cleared so the caller runs its own check, and the
    // success returned here says nothing about the value.
    default: *found = false; return CFG_SUCCESS;
    }
}
