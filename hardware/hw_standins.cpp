// Stand-ins of adding and deleting whole devices and of the device lookups
// of the displays. They are weak, so the real definitions take their place
// once linked.
#include "confdb/store_containers.h"
#include "hardware/hw_service.h"

namespace {

// The device kinds the factory configuration adds, with the resource each
// brings. The stand-in keeps no device block: it adds the resource only.
struct DeviceResource {
    uint32_t type;
    uint16_t resourceType;
};
constexpr DeviceResource kDeviceResources[] = {{kHwTypeAsy, 514}, {kHwTypeEth, 516}, {kHwTypeUps, 745}};
constexpr uint32_t kMaxResourceNumber = 999;

}  // namespace

[[gnu::weak]] CfgError HwAddDevice(uint32_t type, uint32_t number, int) {
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    for (const DeviceResource& kind : kDeviceResources) {
        if (kind.type != type) continue;
        if (number == 0 || number > kMaxResourceNumber) return CFG_INVALID_HW_INDEX;
        const uint16_t n = static_cast<uint16_t>(number);
        if (ResExists(kind.resourceType, n)) return kHwDeviceExists;
        return ResAdd(kind.resourceType, n, 0);
    }
    return CFG_INVALID_HW_TYPE;
}

[[gnu::weak]] CfgError HwDeleteDevice(uint32_t type, uint32_t, bool, bool) {
    if (!HwContainerExists()) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    return CFG_INVALID_HW_INDEX;
}

[[gnu::weak]] bool HwTypeHasActive(uint32_t) { return false; }
