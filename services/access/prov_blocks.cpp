// The ProvC and ProvS port blocks: their defaults and value checks.
#include <cstring>
#include <iterator>

#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "services/access/access_common.h"
#include "services/common/port_checks.h"

namespace {

// Port type codes passed to SetHeadDefaults and SrvCheckPortHead for the two blocks.
constexpr uint16_t kProvCType = 752;
constexpr uint16_t kProvSType = 753;
// All-ones value accepted for ProvC parameter 7 besides a unicast address. It is also that
// parameter's default.
constexpr uint32_t kOutIp = 0xFFFFFFFF;
constexpr uint32_t kPathMax = 128;
constexpr uint8_t kDefaultLog = 3;
constexpr char kDefaultPath[] = "/sys/provisioning/";
constexpr char kDefaultWdir[] = "C:\\APP\\PROVISIONING\\";


// A server path: its last byte forced to zero, empty admitted, else a URL
// path of at most 128 characters.
CfgError CheckServerPath(const void* data, uint32_t length) {
    // An empty field passes before field[length - 1] is touched, which would underflow for a
    // length of 0.
    if (length == 0) return CFG_SUCCESS;
    char* field = static_cast<char*>(const_cast<void*>(data));
    // Zeroing the last byte bounds strnlen to the field.
    field[length - 1] = '\0';
    const size_t n = strnlen(field, length);
    if (n > kPathMax) return CFG_INVALID_LENGTH;
    // An empty path passes without the URL path check.
    if (n == 0) return CFG_SUCCESS;
    return static_cast<CfgError>(ValCheckUrlPath(field, kPathMax));
}

// A server: an unchanged value passes; a host name is stored in lower case.
CfgError CheckServer(const uint8_t (&stored)[70], const void* data, uint32_t length) {
    // Only a full 70-byte value equal to the stored field skips the host check.
    if (length == sizeof stored && std::memcmp(stored, data, length) == 0) return CFG_SUCCESS;
    const CfgError r = SrvCheckHostOrAddr(data, length, false);
    // Lowering happens in place in the caller's data, and only after the check succeeds.
    if (r == CFG_SUCCESS) SrvLowerHostName(const_cast<void*>(data), length);
    return r;
}

// Writes a zero-initialized cHostOrAddr marked as the host-name kind into the field: a name kind
// with no name yet.
void SetHostKind(uint8_t (&field)[70]) {
    cHostOrAddr host{};
    host.SetNameKind();
    std::memcpy(field, &host, sizeof host);
}

// No terminator is copied. SetDefaults relies on its preceding memset for the zeros after the
// text.
void SetText(uint8_t* field, const char* text, size_t length) { std::memcpy(field, text, length); }

}  // namespace

// Only instance 0 exists; any other instance is CFG_INVALID_INDEX.
CfgError CConfBlockPROVCLI::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    CPortRecordPROVCLI& r = Rec0();
    // The port index belongs to the port container and stays.
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    SetHeadDefaults(r.head, kProvCType);
    // Set after SetHeadDefaults so it replaces whatever log mask that gives.
    r.head.logMask = kDefaultLog;
    r.p7 = kOutIp;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&r.p8, &qos, sizeof qos);
    r.p9 = 600;
    r.p10 = 60;
    r.p11 = 60;
    // ValidateParam refuses every change to parameter 12, so this default is the value it keeps.
    r.p12 = 1;
    // Each server: a host name, none yet, and the default path.
    SetHostKind(r.p13);
    SetHostKind(r.p16);
    SetHostKind(r.p19);
    SetText(r.p14, kDefaultPath, sizeof kDefaultPath - 1);
    SetText(r.p17, kDefaultPath, sizeof kDefaultPath - 1);
    SetText(r.p20, kDefaultPath, sizeof kDefaultPath - 1);
    return CFG_SUCCESS;
}

CfgError CConfBlockPROVCLI::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const CPortRecordPROVCLI& r = Rec0();
    // Read once from data. Only the numeric cases use it; the text cases look at data and length
    // directly.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Accepts kPortNone or a slot below kPortSlotCount.
    case 4: return value == kPortNone || value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 7: return value == kOutIp || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 8: return AccessCheckQos(data, *length);
    case 9:
    case 10:
    case 11: return AccessInRange(value, 1, 3600);
    case 12: return CFG_READ_ONLY;
    // Each server is compared with its own stored field, so resending the same server passes.
    case 13: return CheckServer(r.p13, data, *length);
    case 16: return CheckServer(r.p16, data, *length);
    case 19: return CheckServer(r.p19, data, *length);
    case 14:
    case 17:
    case 20: return CheckServerPath(data, *length);
    default:
        // Ids up to 6 go to the shared header check. Higher ids not listed pass unchecked.
        return paramId <= 6 ? SrvCheckPortHead(paramId, value, kProvCType, SrvLowerPort::IndexOrNone)
                            : CFG_SUCCESS;
    }
}

CfgError CConfBlockPROVSRV::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    CPortRecordPROVSRV& r = Rec0();
    const uint16_t index = r.head.portIndex;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.head.portIndex = index;
    SetHeadDefaults(r.head, kProvSType);
    r.head.logMask = kDefaultLog;
    r.p7 = 1;
    SetText(r.p8, kDefaultWdir, sizeof kDefaultWdir - 1);
    // 1440 is also the top of the 1..1440 range that parameter 12 is checked against.
    r.p12 = 1440;
    return CFG_SUCCESS;
}

CfgError CConfBlockPROVSRV::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Unlike ProvC, only kPortNone is accepted here.
    case 4: return value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 7:
    // Parameters 7 and 11 take only 0 or 1.
    case 11: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 8: return AccessCheckDir(data, *length);
    case 9: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 10:
        // Compares the stored list reference p10 with the new one, limited to the list types in
        // kAccessSourceListTypes.
        return SrvChangeListRef(Rec0().p10, value, false, kAccessSourceListTypes, std::size(kAccessSourceListTypes));
    case 12: return AccessInRange(value, 1, 1440);
    default:
        return paramId <= 6 ? SrvCheckPortHead(paramId, value, kProvSType, SrvLowerPort::IndexOrNone)
                            : CFG_SUCCESS;
    }
}
