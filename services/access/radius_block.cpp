// The Radius port block: its defaults and value checks, and the character
// check of the shared secrets.
#include <cstring>

#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "services/access/access_common.h"
#include "services/common/port_checks.h"
#include "services/srv_service.h"

namespace {

constexpr uint16_t kRadiusType = 657;
// Default port of both servers. Along with kLegacyServerPort, it is one of only two ports that
// ValidateParam accepts.
constexpr uint16_t kDefaultServerPort = 1812;
constexpr uint16_t kLegacyServerPort = 1645;
constexpr uint32_t kOutIp = 0xFFFFFFFF;
constexpr size_t kNasIdMax = 64;
constexpr uint32_t kSecretMax = 128;


// 0 or a unicast address.
CfgError Unicast(uint32_t value) { return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE; }

// The NAS identifier: at most 64 characters, each 32..126.
CfgError CheckNasId(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    // strnlen stays within the given length even when the field has no terminator.
    const size_t n = strnlen(text, length);
    // 64 characters pass and 65 are CFG_INVALID_LENGTH.
    if (n > kNasIdMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (!ValIsPrintable(static_cast<uint8_t>(text[i]))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

}  // namespace

// A null text is invalid, and an empty text is valid. Each byte must lie in 0x1F..0x7F inclusive,
// the range the secret help texts give. A tab, 0x09, fails.
bool RadiusIsValidSecretText(const char* text) {
    if (text == nullptr) return false;
    for (const char* p = text; *p != '\0'; ++p)
        if (static_cast<uint8_t>(*p) < 0x1F || static_cast<uint8_t>(*p) > 0x7F) return false;
    return true;
}

// Only instance 0 exists. The whole record is zeroed except the port index, then the listed fields
// get their defaults.
CfgError CConfBlockRADIUS::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    CPortRecordRADIUS& r = Rec0();
    // The port index belongs to the port container and stays.
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    SetHeadDefaults(r.head, kRadiusType);
    r.p7 = 1;
    r.p8 = 1024;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&r.p9, &qos, sizeof qos);
    r.p10 = 10;
    r.p11 = 3;
    r.p17 = kDefaultServerPort;
    r.p20 = kDefaultServerPort;
    return CFG_SUCCESS;
}

CfgError CConfBlockRADIUS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 8: return AccessInRange(value, 512, 4096);
    case 9: return AccessCheckQos(data, *length);
    case 10: return AccessInRange(value, 1, 30);
    case 11: return AccessInRange(value, 1, 15);
    case 12:
    case 16:
    case 19: return Unicast(value);
    case 13: return CheckNasId(data, *length);
    // Parameter 14 also accepts the all-ones value besides 0 or a unicast address.
    case 14: return value == kOutIp ? CFG_SUCCESS : Unicast(value);
    case 17:
    // Any port other than 1645 or 1812 is CFG_OUT_OF_RANGE.
    case 20: return value == kLegacyServerPort || value == kDefaultServerPort ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 18:
    case 21:
        // {length; complemented text}: the length byte is in clear.
        return *length > 0 && *static_cast<const uint8_t*>(data) > kSecretMax ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    default:
        return paramId <= 6 ? SrvCheckPortHead(paramId, value, kRadiusType, SrvLowerPort::IndexOrNone)
                            : CFG_SUCCESS;
    }
}
