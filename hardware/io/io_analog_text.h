// The steps that set an analog value of a line from its text, shared by the
// line setters of the session and the Gpio commands.
#pragma once

#include <cstdint>
#include <cstring>

#include "confdb/cfg_error.h"

// The role of an analog kind: a low or high threshold, or any other value.
enum class IoThreshold : uint8_t { None, Low, High };

// The member of a pair that a conflict code names as the stored partner.
enum class IoAnalogField : uint8_t { None, Min, Max, AlmLo, AlmHi, CutLo, CutHi };
IoAnalogField IoConflictPartner(CfgError code);

// Width of an analog text field with its NUL.
inline constexpr uint32_t kIoAnalogWidth = 7;

// An empty text or "-" disables a threshold (-9999 low, 9999 high; 15 for
// another kind); the disabled values typed as such are refused (15); a text
// longer than 6 characters gives 16. The 7-byte text goes to set(value,
// length); on a pair conflict the partner's stored text is read with
// get(field, buffer, length) into partner (8 bytes at least), which is
// otherwise left empty.
template <class Set, class Get>
CfgError IoSetAnalogText(const char* text, IoThreshold role, Set set, Get get, char* partner)
{
    if (!text)
        return CFG_INVALID_VALUE;
    partner[0] = '\0';
    char value[kIoAnalogWidth] = {};
    if (text[0] == '\0' || std::strcmp(text, "-") == 0) {
        if (role == IoThreshold::None)
            return CFG_OUT_OF_RANGE;
        std::memcpy(value, role == IoThreshold::Low ? "-9999" : "9999", role == IoThreshold::Low ? 5 : 4);
    } else {
        const size_t length = strnlen(text, kIoAnalogWidth);
        if (length >= kIoAnalogWidth)
            return CFG_INVALID_LENGTH;
        if ((role == IoThreshold::Low && std::strcmp(text, "-9999") == 0) ||
            (role == IoThreshold::High && (std::strcmp(text, "9999") == 0 || std::strcmp(text, "+9999") == 0)))
            return CFG_OUT_OF_RANGE;
        std::memcpy(value, text, length);
    }
    const CfgError r = set(value, kIoAnalogWidth);
    const IoAnalogField field = IoConflictPartner(r);
    if (field != IoAnalogField::None) {
        char stored[kIoAnalogWidth] = {};
        uint32_t length = kIoAnalogWidth;
        if (get(field, stored, &length) == CFG_SUCCESS) {
            std::memcpy(partner, stored, kIoAnalogWidth);
            partner[kIoAnalogWidth] = '\0';
        }
    }
    return r;
}
