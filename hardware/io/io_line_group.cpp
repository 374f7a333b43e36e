// The line-group interface: one kind of one line of a Gpio, MfIo, Rio or
// Rvs resource, read or written by resource type and number; and the POLL
// text of the analog lines.
#include <cstring>

#include "confdb/resources/resource_list.h"
#include "confdb/resources/resource_types.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_analog_text.h"

namespace {

// Values of the type argument that select the Gpio and MfIo tables in FindBlockGroup; any other
// type there is rejected.
constexpr uint16_t kGpioType = 524;
constexpr uint16_t kMfIoType = 741;

using LineGetter = CfgError (*)(uint16_t port, uint32_t line, uint16_t param, void* buffer, uint32_t* length);
using LineSetter = CfgError (*)(uint16_t port, uint32_t line, uint16_t param, const void* value, uint32_t* length,
                                bool markModified);

// The block parameter of each kind of a group (index kind - 1); 0 where the
// block does not hold the kind.
struct BlockGroup {
    // Indexed by kind - 1; entries not listed in an initializer are zero, so a kind past the last
    // listed one reads as 0.
    uint16_t params[14];
    LineGetter get;
    LineSetter set;
};

// Rows are indexed by group - kIoGroupDigitalIn, so their order must follow the group constants:
// digital in, digital out, analog in, analog out. For example, kind 2 in the digital-out row gives
// param 5.
constexpr BlockGroup kGpioGroups[] = {
    {{0, 4}, GpioGetDigitalInParam, GpioSetDigitalInParam},
    {{0, 5, 18, 19, 20, 29, 30}, GpioGetDigitalOutParam, GpioSetDigitalOutParam},
    {{0, 6, 21, 22, 23, 24, 25, 26, 27, 28}, GpioGetAnalogInParam, GpioSetAnalogInParam},
    {{0, 7}, GpioGetAnalogOutParam, GpioSetAnalogOutParam},
};
// MfIo has rows only for the two digital groups; an analog group gives index 2 or 3, which fails
// the index < 2 test.
constexpr BlockGroup kMfIoGroups[] = {
    {{0, 4}, MfIoGetDigitalInParam, MfIoSetDigitalInParam},
    {{0, 5, 10, 11, 12, 13, 14}, MfIoGetDigitalOutParam, MfIoSetDigitalOutParam},
};

// The block group of a Gpio or MfIo resource, with the port and the block
// parameter of the kind; null with the code when there is none.
const BlockGroup* FindBlockGroup(uint32_t group, uint32_t type, uint32_t number, uint16_t kind, uint16_t* port,
                                 uint16_t* param, CfgError* code)
{
    const BlockGroup* g = nullptr;
    // This is unsigned subtraction, so a group below kIoGroupDigitalIn wraps to a large index and
    // fails both range tests.
    const uint32_t index = group - kIoGroupDigitalIn;
    if (type == kGpioType && index < 4)
        g = &kGpioGroups[index];
    else if (type == kMfIoType && index < 2)
        g = &kMfIoGroups[index];
    // A number above UINT16_MAX cannot be narrowed for ResGetPortIndex, so it is reported as an
    // invalid resource type, the same as an unknown type or group.
    if (!g || number > UINT16_MAX) {
        *code = CFG_INVALID_RESOURCE_TYPE;
        return nullptr;
    }
    const int r = ResGetPortIndex(static_cast<uint16_t>(type), static_cast<uint16_t>(number), port);
    // A nonzero status from the port lookup is returned unchanged as the CfgError.
    if (r != CFG_SUCCESS) {
        *code = static_cast<CfgError>(r);
        return nullptr;
    }
    *param = kind >= 1 && kind <= 14 ? g->params[kind - 1] : 0;
    return g;
}

bool IsDigital(uint32_t group) { return group == kIoGroupDigitalIn || group == kIoGroupDigitalOut; }

}  // namespace

CfgError ResGetLineParam(uint32_t group, uint32_t type, uint32_t number, uint32_t line, uint16_t kind,
                         void* buffer, uint32_t* length)
{
    // The group is checked before any dispatch, so the Rio and Rvs calls also see only groups in
    // this range.
    if (group < kIoGroupDigitalIn || group > kIoGroupAnalogOut)
        return CFG_INVALID_PARAM_ID;
    // Rio and Rvs get the number and line minus one. The Gpio and MfIo block getters get the line
    // as given, and the number only selects the port.
    if (type == kResRio)
        return RioGetLineParam(group, number - 1, line - 1, kind, buffer, length);
    // Rvs is reached only for the digital groups; an analog group is refused as an invalid
    // resource type.
    if (type == kResRvs)
        return IsDigital(group) ? RvsGetLineParam(group, number - 1, line - 1, kind, buffer, length)
                                : CFG_INVALID_RESOURCE_TYPE;
    uint16_t port = 0;
    uint16_t param = 0;
    CfgError code = CFG_SUCCESS;
    const BlockGroup* g = FindBlockGroup(group, type, number, kind, &port, &param, &code);
    // On failure FindBlockGroup has already set code, so code is returned without touching buffer
    // or length.
    return g ? g->get(port, line, param, buffer, length) : code;
}

// Dispatch works as in ResGetLineParam, and markModified is passed through to each setter.
CfgError ResSetLineParam(uint32_t group, uint32_t type, uint32_t number, uint32_t line, uint16_t kind,
                         const void* value, uint32_t* length, bool markModified)
{
    if (group < kIoGroupDigitalIn || group > kIoGroupAnalogOut)
        return CFG_INVALID_PARAM_ID;
    if (type == kResRio)
        return RioSetLineParam(group, number - 1, line - 1, kind, value, length, markModified);
    if (type == kResRvs)
        return IsDigital(group) ? RvsSetLineParam(group, number - 1, line - 1, kind, value, length, markModified)
                                : CFG_INVALID_RESOURCE_TYPE;
    uint16_t port = 0;
    uint16_t param = 0;
    CfgError code = CFG_SUCCESS;
    const BlockGroup* g = FindBlockGroup(group, type, number, kind, &port, &param, &code);
    return g ? g->set(port, line, param, value, length, markModified) : code;
}

// Each of these eight wrappers fixes the group and forwards to ResGetLineParam or ResSetLineParam.
CfgError ResGetDigitalInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                              uint32_t* length)
{
    return ResGetLineParam(kIoGroupDigitalIn, type, number, line, kind, buffer, length);
}
CfgError ResSetDigitalInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                              uint32_t* length, bool markModified)
{
    return ResSetLineParam(kIoGroupDigitalIn, type, number, line, kind, value, length, markModified);
}
CfgError ResGetDigitalOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                               uint32_t* length)
{
    return ResGetLineParam(kIoGroupDigitalOut, type, number, line, kind, buffer, length);
}
CfgError ResSetDigitalOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                               uint32_t* length, bool markModified)
{
    return ResSetLineParam(kIoGroupDigitalOut, type, number, line, kind, value, length, markModified);
}
CfgError ResGetAnalogInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                             uint32_t* length)
{
    return ResGetLineParam(kIoGroupAnalogIn, type, number, line, kind, buffer, length);
}
CfgError ResSetAnalogInParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                             uint32_t* length, bool markModified)
{
    return ResSetLineParam(kIoGroupAnalogIn, type, number, line, kind, value, length, markModified);
}
CfgError ResGetAnalogOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, void* buffer,
                              uint32_t* length)
{
    return ResGetLineParam(kIoGroupAnalogOut, type, number, line, kind, buffer, length);
}
CfgError ResSetAnalogOutParam(uint32_t type, uint32_t number, uint32_t line, uint16_t kind, const void* value,
                              uint32_t* length, bool markModified)
{
    return ResSetLineParam(kIoGroupAnalogOut, type, number, line, kind, value, length, markModified);
}

CfgError IoParsePollText(const char* text, uint16_t* value)
{
    if (!text || !value)
        return CFG_INVALID_VALUE;
    // Reading at most 6 characters lets a text longer than 5 be rejected without scanning the rest
    // of it.
    const size_t length = strnlen(text, 6);
    if (length < 1 || length > 5)
        return CFG_INVALID_LENGTH;
    const char* point = nullptr;
    // Only digits and at most one '.' are accepted; a sign or a space gives CFG_INVALID_VALUE.
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '.') {
            if (point)
                return CFG_INVALID_VALUE;
            point = text + i;
        } else if (text[i] < '0' || text[i] > '9') {
            return CFG_INVALID_VALUE;
        }
    }
    // The point must have exactly one digit after it: "12.5" passes, while "1." and "1.25" give
    // CFG_OUT_OF_RANGE.
    if (point && point != text + length - 2)
        return CFG_OUT_OF_RANGE;
    // For example, "12.5" gives seconds 12 and tenths 5, and is stored as 125.
    uint32_t seconds = 0;
    // Whole seconds come from the digits before the point, or from all digits when there is no
    // point; at most 5 digits fit easily in a uint32_t.
    for (const char* c = text; c < (point ? point : text + length); ++c)
        seconds = seconds * 10 + static_cast<uint32_t>(*c - '0');
    // The limit applies only to whole seconds, so "300.9" passes and stores 3009.
    if (seconds > 300)
        return CFG_OUT_OF_RANGE;
    // Without seconds before the '.' the text reads as 0, which no line takes.
    const uint32_t tenths = point && point != text ? static_cast<uint32_t>(point[1] - '0') : 0;
    *value = static_cast<uint16_t>(seconds * 10 + tenths);
    return CFG_SUCCESS;
}

CfgError GpioSetPollText(uint16_t port, uint32_t line, const char* text)
{
    uint16_t poll = 0;
    // A parse error returns before any write. Otherwise the value goes to analog-in parameter 28
    // as two bytes, with the modified mark set.
    const CfgError r = IoParsePollText(text, &poll);
    if (r != CFG_SUCCESS)
        return r;
    uint32_t length = sizeof poll;
    return GpioSetAnalogInParam(port, line, 28, &poll, &length, true);
}

IoAnalogField IoConflictPartner(CfgError code)
{
    // Maps each listed error code to the analog field it names as the conflicting partner; any
    // other code gives None.
    switch (code) {
    case 339:
    case 359:
    case 363:
    case 370: return IoAnalogField::Max;
    case 340:
    case 360:
    case 364:
    case 369: return IoAnalogField::Min;
    case 341:
    case 361:
    case 365: return IoAnalogField::AlmHi;
    case 342:
    case 362:
    case 366: return IoAnalogField::AlmLo;
    case 367: return IoAnalogField::CutHi;
    case 368: return IoAnalogField::CutLo;
    default: return IoAnalogField::None;
    }
}

CfgError GpioSetAnalogValue(uint16_t port, uint32_t line, uint16_t param, const char* text, char* partner)
{
    if (!partner)
        return CFG_INVALID_POINTER;
    // partner is cleared before the param check, so the early returns leave it as an empty string.
    partner[0] = '\0';
    // Only params 22 to 27 are set here. Params 24 and 25 get the Low and High threshold roles,
    // and the rest get None.
    if (param < 22 || param > 27)
        return CFG_INVALID_PARAM_ID;
    const IoThreshold role = param == 24 ? IoThreshold::Low : param == 25 ? IoThreshold::High : IoThreshold::None;
    // Each write passes its width as the length and sets the modified mark.
    auto set = [&](const char* value, uint32_t width) {
        uint32_t length = width;
        return GpioSetAnalogInParam(port, line, param, value, &length, true);
    };
    auto get = [&](IoAnalogField field, char* buffer, uint32_t* length) {
        // Indexed by the field's underlying value: values 1 to 4 read params 22 to 25, while 0, 5
        // and 6 have no param and give CFG_INVALID_PARAM_ID. The field value must stay below 7.
        static constexpr uint16_t kParams[] = {0, 22, 23, 24, 25, 0, 0};
        const uint16_t id = kParams[static_cast<uint8_t>(field)];
        return id ? GpioGetAnalogInParam(port, line, id, buffer, length) : CFG_INVALID_PARAM_ID;
    };
    return IoSetAnalogText(text, role, set, get, partner);
}
