// Fields and checks of the line records held in the remote device rows.
#include "hardware/io/io_line_rows.h"

#include <cstring>
#include <iterator>

#include "common/values/io_lines.h"
#include "hardware/io/io_service.h"

namespace {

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

template <size_t N>
const CConfParamDesc* Find(const CConfParamDesc (&table)[N], uint16_t kind)
{
    for (const CConfParamDesc& d : table)
        if (d.id == kind)
            return &d;
    return nullptr;
}

}  // namespace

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
    if (*length > field->length) {
        *length = field->length;
        return CFG_INVALID_LENGTH;
    }
    std::memset(value, 0, field->length);
    std::memcpy(value, data, *length);
    int r = CFG_SUCCESS;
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
