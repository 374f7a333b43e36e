// The Pop3 port block: its defaults and value checks.
#include <cstring>
#include <iterator>

#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "services/access/access_common.h"
#include "services/common/port_checks.h"

namespace {

constexpr uint16_t kPop3Type = 656;
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
constexpr uint32_t kNoMaxLifetime = 0xFFFFFFFF;
constexpr size_t kDomainMax = 64;
constexpr char kDefaultWdir[] = "C:\\APP\\MAIL\\";


// The domain: letters, digits, '-' and '.'; empty admitted.
CfgError CheckDomain(const char* text, uint32_t length) {
    // Text longer than 64 characters, counted up to length or the first zero, fails with
    // CFG_INVALID_LENGTH.
    const size_t n = strnlen(text, length);
    if (n > kDomainMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '.';
        if (!ok) return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}

// The value rule of a parameter, without side effects.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    // value is the parameter read as a number. The text parameters 12 and 13 and the QoS parameter
    // 19 are checked from the raw data instead.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    // Parameter 4 takes kPortNone or a slot below kPortSlotCount.
    case 4: return value == kPortNone || value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7: return AccessInRange(value, 0, 1);
    case 8: return AccessInRange(value, 1, 65535);
    case 9: return AccessInRange(value, 1, 255);
    case 10: return AccessInRange(value, 30, 65535);
    case 12: return CheckDomain(static_cast<const char*>(data), length);
    case 13: return AccessCheckDir(data, length);
    // kNoMaxLifetime is allowed alongside the 86400 to 10368000 range.
    case 14: return value == kNoMaxLifetime ? CFG_SUCCESS : AccessInRange(value, 86400, 10368000);
    case 15: return AccessInRange(value, 0, 2);
    case 17: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 18: return SrvCheckListRef(value, false, kAccessSourceListTypes, std::size(kAccessSourceListTypes));
    case 19: return AccessCheckQos(data, length);
    case 20:
    case 21: return AccessInRange(value, kWindowMin, kWindowMax);
    // Ids up to 6 without a case of their own go to the common port head check; higher ids without
    // a case accept any value.
    default: return id <= 6 ? SrvCheckPortHead(id, value, kPop3Type, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

}  // namespace

CfgError CConfBlockPOP3::SetDefaults(uint32_t instance) {
    // Only instance 0 exists.
    if (instance != 0) return CFG_INVALID_INDEX;
    CPortRecordPOP3& r = Rec0();
    // The port index belongs to the port container and stays.
    const uint16_t index = r.head.portIndex;
    // Clearing the whole record first leaves every parameter not set below at zero, including the
    // bytes after the copied directory path.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    SetHeadDefaults(r.head, kPop3Type);
    r.p7 = 1;
    r.p8 = 110;
    r.p9 = 10;
    r.p10 = 300;
    r.p11 = 2;
    // The path is copied without its terminator; the zeroed record supplies it.
    std::memcpy(r.p13, kDefaultWdir, sizeof kDefaultWdir - 1);
    r.p14 = 2419200;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&r.p19, &qos, sizeof qos);
    r.p20 = kWindowMin;
    r.p21 = kWindowMin;
    return CFG_SUCCESS;
}

// Ids 12 and 18 have side effects. Id 12 lowercases the caller's data in place, and id 18 passes
// both the stored reference and the new one to SrvChangeListRef.
CfgError CConfBlockPOP3::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    switch (paramId) {
    case 12: {
        const CfgError r = CheckValue(paramId, data, *length);
        // The stored domain is in lower case.
        if (r == CFG_SUCCESS) {
            char* text = static_cast<char*>(const_cast<void*>(data));
            for (uint32_t i = 0; i < *length && text[i] != '\0'; ++i)
                if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] + ('a' - 'A'));
        }
        return r;
    }
    case 18:
        return SrvChangeListRef(Rec0().p18, ValueOf(data, *length), false, kAccessSourceListTypes,
                                std::size(kAccessSourceListTypes));
    // Every other id gets only the value check.
    default:
        return CheckValue(paramId, data, *length);
    }
}
