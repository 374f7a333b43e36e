// What the Pop3, ProvC, ProvS and Radius blocks and displays share.
#include "services/access/access_common.h"

#include <cstring>

#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"

namespace {

constexpr uint32_t kDirMax = 128;

}  // namespace

CfgError AccessInRange(uint32_t value, uint32_t low, uint32_t high) {
    // Both bounds are inclusive.
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

CfgError AccessCheckQos(const void* data, uint32_t length) {
    cIpQos qos{};
    // At most sizeof qos bytes are taken; a shorter input leaves the rest zero.
    std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
    return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError AccessCheckDir(const void* data, uint32_t length) {
    char text[kDirMax + 2] = {};
    // Up to 129 bytes are copied into a zeroed 130-byte buffer. The text is therefore always
    // terminated, and a path one character over 128 still reaches the check.
    std::memcpy(text, data, length < kDirMax + 1 ? length : kDirMax + 1);
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kDirMax));
}

const char* AccessFieldText(const uint8_t* field, size_t size, char* buffer) {
    // buffer needs size + 1 bytes; the field itself need not be terminated.
    const size_t n = strnlen(reinterpret_cast<const char*>(field), size);
    std::memcpy(buffer, field, n);
    buffer[n] = '\0';
    return buffer;
}

const char* AccessQosText(const void* field, char* buffer) {
    cIpQos qos{};
    // Reads exactly sizeof qos bytes, so field must hold a whole marking.
    std::memcpy(&qos, field, sizeof qos);
    FmtQos(&qos, buffer);
    return buffer;
}
