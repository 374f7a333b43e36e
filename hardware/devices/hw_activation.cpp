// The active byte of a device and the cascades that carry it over to the
// device's lower resource, CTI ports and family.
#include <array>
#include <utility>

#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store_containers.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

// Parameter 2 of a device record holds the active byte, read and written one byte wide: 1 means
// active and 0 means inactive.
constexpr uint16_t kParamActive = 2;
// A hub lists its boxes in parameters 7 to 10, one byte each, so entry j lives at 7 + j for j from
// 0 to 3.
constexpr uint16_t kParamHubFirstEntry = 7;
constexpr uint32_t kHubEntries = 4;
// Resource type and number of a port block.
constexpr uint16_t kPortParamResType = 2;
constexpr uint16_t kPortParamResNumber = 3;

using Member = std::pair<uint32_t, uint32_t>;

// Cell box n groups cells 2n-1 and 2n, codec n and control n; box 3, for example, yields cells 5
// and 6, codec 3 and control 3.
std::array<Member, 4> CellBoxMembers(uint32_t box) {
    return {{{kHwTypeCell, 2 * box - 1}, {kHwTypeCell, 2 * box}, {kHwTypeCodec, box}, {kHwTypeControl, box}}};
}

bool IsCellMember(uint32_t type) { return type == kHwTypeCell || type == kHwTypeCodec || type == kHwTypeControl; }

// Cells pair up into boxes: cell 5 gives (5+1)/2 = 3 and cell 6 gives 7/2 = 3. Codec and control
// numbers already equal their box number.
uint32_t CellBoxOf(uint32_t type, uint32_t number) { return type == kHwTypeCell ? (number + 1) / 2 : number; }

// Devices of these types pass their active state straight to the CTI ports registered under their
// type and number. Pots boxes and hubs are absent and handled in the switch of HwActivateSlot and
// HwDeactivateSlot.
bool IsCtiKind(uint32_t type) {
    switch (type) {
    case kHwTypeCtiha:
    case kHwTypeQpri:
    case kHwTypeBri4:
    case kHwTypeBri8:
    case kHwTypePots:
    case kHwTypePb44:
    case kHwTypeCell32:
    case kHwTypeVpots:
    case kHwTypePb22:
    case kHwTypeBri2:
    case kHwTypeBse: return true;
    default: return false;
    }
}

// 1 active, 0 inactive, -1 neither (absent, unreadable or another value).
int ActiveState(uint32_t slot) {
    if (!HwSlotUsed(slot)) return -1;
    uint8_t value = 0;
    uint32_t length = 1;
    if (HwGetParam(slot, kParamActive, &value, &length) != CFG_SUCCESS) return -1;
    return value == 1 ? 1 : value == 0 ? 0 : -1;
}

// Number 0 is never looked up and gives -1. This is how an empty hub entry, stored as 0, is
// skipped by the hub loops.
int ActiveStateOf(uint32_t type, uint32_t number) {
    uint32_t slot = 0;
    return number != 0 && HwFind(type, number, &slot) ? ActiveState(slot) : -1;
}

// Touches only the active byte. The type is range-checked before the lookup so the two failures
// report different errors.
CfgError WriteActive(uint32_t type, uint32_t number, uint8_t value) {
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    uint32_t slot = 0;
    if (!HwFind(type, number, &slot)) return CFG_INVALID_HW_INDEX;
    uint32_t length = 1;
    return HwSetParam(slot, kParamActive, &value, &length);
}

// Does nothing and succeeds when the device has no lower resource, the stored port is
// kHwLowerPortNone or the port is gone. Otherwise the port's resource type and number (port
// parameters 2 and 3) name the resource to switch; the result of ResActivate and ResDeactivate is
// not checked.
CfgError LowerResourceState(uint32_t slot, bool active) {
    uint16_t ports[1];
    uint32_t count = 1;
    if (HwGetLowerResources(slot, ports, &count) != CFG_SUCCESS || count == 0) return CFG_SUCCESS;
    if (ports[0] == kHwLowerPortNone || !PortExists(ports[0])) return CFG_SUCCESS;
    uint16_t type = 0, number = 0;
    uint32_t length = sizeof type;
    int r = PortGetParam(ports[0], kPortParamResType, &type, &length);
    length = sizeof number;
    if (r == CFG_SUCCESS) r = PortGetParam(ports[0], kPortParamResNumber, &number, &length);
    if (r != CFG_SUCCESS) return static_cast<CfgError>(r);
    if (active)
        ResActivate(type, number);
    else
        ResDeactivate(type, number);
    return CFG_SUCCESS;
}

// A failed read leaves value 0 and clears *readable, so callers must test readable, not the
// returned box number.
uint32_t HubEntry(uint32_t hubSlot, uint32_t j, bool* readable) {
    uint8_t value = 0;
    uint32_t length = 1;
    *readable = HwGetParam(hubSlot, static_cast<uint16_t>(kParamHubFirstEntry + j), &value, &length) == CFG_SUCCESS;
    return value;
}

}  // namespace

// Writes only the device's own active byte. HwActivate and HwActivateSlot write the same byte and
// then carry the change on to related resources, ports or family members.
CfgError HwSetActive(uint32_t type, uint32_t number) { return WriteActive(type, number, 1); }

// Writes only the device's own inactive byte, with no cascade, as HwSetActive does for the active
// byte.
CfgError HwSetInactive(uint32_t type, uint32_t number) { return WriteActive(type, number, 0); }

// The device's own byte is written first and any failure stops there. Exactly one cascade follows,
// picked in order: lower resource, CTI-kind ports, the cell box of a cell member, then the switch
// for box, key, hub and pots box.
CfgError HwActivateSlot(uint32_t slot) {
    uint32_t type = 0, number = 0;
    if (HwGetTypeAndNumber(slot, &type, &number) != CFG_SUCCESS) return CFG_INVALID_HW_INDEX;
    CfgError r = HwSetActive(type, number);
    if (r != CFG_SUCCESS) return r;
    // A type with a lower port parameter and no CTI ports takes this path only, even if a later
    // branch would also match it.
    if (HwLowerPortParam(type) != 0 && !HwTypeHasCtiPorts(type)) return LowerResourceState(slot, true);
    if (IsCtiKind(type)) return CtiPortActivateByDevice(type, number);
    if (IsCellMember(type)) {
        const uint32_t box = CellBoxOf(type, number);
        // A cell member brings its box up only when the box exists and is not already active. Cell
        // 6, for example, checks box 3.
        if (HwFind(kHwTypeCellBox, box, nullptr) && ActiveStateOf(kHwTypeCellBox, box) != 1)
            return HwSetActive(kHwTypeCellBox, box);
        return CFG_SUCCESS;
    }
    switch (type) {
    case kHwTypeCellBox:
        // Each existing member not yet active gets only its byte through HwSetActive, so this
        // never loops back into the box's own cascade. The result of HwActivateCtiRange is
        // ignored.
        for (const auto& [t, n] : CellBoxMembers(number)) {
            if (!HwFind(t, n, nullptr) || ActiveStateOf(t, n) == 1) continue;
            r = HwSetActive(t, n);
            if (r != CFG_SUCCESS) return r;
        }
        HwActivateCtiRange(slot);
        return CFG_SUCCESS;
    case kHwTypeCellKey: HwActivateCtiRange(slot); return CFG_SUCCESS;
    case kHwTypePotsHub:
        // Only boxes whose state is exactly 0 are brought up, with their byte and then their CTI
        // ports. An unreadable entry, an entry of 0 or an already active box is skipped.
        for (uint32_t j = 0; j < kHubEntries; ++j) {
            bool readable = false;
            const uint32_t box = HubEntry(slot, j, &readable);
            if (!readable || ActiveStateOf(kHwTypePotsBox, box) != 0) continue;
            r = HwSetActive(kHwTypePotsBox, box);
            if (r == CFG_SUCCESS) r = CtiPortActivateByDevice(kHwTypePotsBox, box);
            if (r != CFG_SUCCESS) return r;
        }
        return CFG_SUCCESS;
    case kHwTypePotsBox: {
        r = CtiPortActivateByDevice(kHwTypePotsBox, number);
        // Four boxes share a hub: boxes 5 to 8 all give (n+3)/4 = 2.
        const uint32_t hub = (number + 3) / 4;
        // The hub is written only when its state is exactly 0, and only after the box's ports
        // succeeded.
        if (r == CFG_SUCCESS && ActiveStateOf(kHwTypePotsHub, hub) == 0) r = HwSetActive(kHwTypePotsHub, hub);
        return r;
    }
    default: return CFG_SUCCESS;
    }
}

CfgError HwDeactivateSlot(uint32_t slot) {
    uint32_t type = 0, number = 0;
    if (HwGetTypeAndNumber(slot, &type, &number) != CFG_SUCCESS) return CFG_INVALID_HW_INDEX;
    CfgError r = HwSetInactive(type, number);
    if (r != CFG_SUCCESS) return r;
    if (HwLowerPortParam(type) != 0 && !HwTypeHasCtiPorts(type)) return LowerResourceState(slot, false);
    if (IsCtiKind(type)) return CtiPortDeactivateByDevice(type, number);
    if (IsCellMember(type)) {
        const uint32_t box = CellBoxOf(type, number);
        // The box goes down only when it is active and no other member is active. A missing member
        // reads 0 from HwIsActiveByTypeNumber and does not hold the box up.
        if (ActiveStateOf(kHwTypeCellBox, box) != 1) return CFG_SUCCESS;
        for (const auto& [t, n] : CellBoxMembers(box))
            if ((t != type || n != number) && HwIsActiveByTypeNumber(t, n)) return CFG_SUCCESS;
        return HwSetInactive(kHwTypeCellBox, box);
    }
    switch (type) {
    case kHwTypeCellBox:
        for (const auto& [t, n] : CellBoxMembers(number)) {
            // Only members whose state is exactly 1 are written.
            if (ActiveStateOf(t, n) != 1) continue;
            r = HwSetInactive(t, n);
            if (r != CFG_SUCCESS) return r;
        }
        HwDeactivateCtiRange(slot);
        return CFG_SUCCESS;
    case kHwTypeCellKey: HwDeactivateCtiRange(slot); return CFG_SUCCESS;
    case kHwTypePotsHub:
        for (uint32_t j = 0; j < kHubEntries; ++j) {
            bool readable = false;
            const uint32_t box = HubEntry(slot, j, &readable);
            if (!readable || ActiveStateOf(kHwTypePotsBox, box) != 1) continue;
            r = HwSetInactive(kHwTypePotsBox, box);
            if (r == CFG_SUCCESS) r = CtiPortDeactivateByDevice(kHwTypePotsBox, box);
            if (r != CFG_SUCCESS) return r;
        }
        return CFG_SUCCESS;
    case kHwTypePotsBox: {
        // Ports go first; a failure leaves the hub untouched.
        r = CtiPortDeactivateByDevice(kHwTypePotsBox, number);
        if (r != CFG_SUCCESS) return r;
        const uint32_t hub = (number + 3) / 4;
        uint32_t hubSlot = 0;
        // The hub goes down only if it is active and no other readable entry names an active box;
        // entries of 0 read -1 and do not count.
        if (!HwFind(kHwTypePotsHub, hub, &hubSlot) || ActiveState(hubSlot) != 1) return CFG_SUCCESS;
        for (uint32_t j = 0; j < kHubEntries; ++j) {
            bool readable = false;
            const uint32_t box = HubEntry(hubSlot, j, &readable);
            if (readable && box != number && ActiveStateOf(kHwTypePotsBox, box) == 1) return CFG_SUCCESS;
        }
        return HwSetInactive(kHwTypePotsHub, hub);
    }
    default: return CFG_SUCCESS;
    }
}

CfgError HwActivate(uint32_t type, uint32_t number) {
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    uint32_t slot = 0;
    return HwFind(type, number, &slot) ? HwActivateSlot(slot) : CFG_INVALID_HW_INDEX;
}

CfgError HwDeactivate(uint32_t type, uint32_t number) {
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    uint32_t slot = 0;
    return HwFind(type, number, &slot) ? HwDeactivateSlot(slot) : CFG_INVALID_HW_INDEX;
}

// An unused or unreadable slot is neither inactive nor active here.
bool HwIsInactive(uint32_t slot) { return ActiveState(slot) == 0; }

bool HwIsActiveOfType(uint32_t slot, uint32_t type) { return HwIsActive(slot) && HwGetType(slot) == type; }

// Scans every slot and stops at the first active device of the type.
bool HwTypeHasActive(uint32_t type) {
    for (uint32_t slot = 0; slot < kHwSlotCount; ++slot)
        if (HwIsActiveOfType(slot, type)) return true;
    return false;
}

// A missing device reports 0. A type out of range reports 1.
int HwIsActiveByTypeNumber(uint32_t type, uint32_t number) {
    if (!HwIsTypeInRange(type)) return 1;
    uint32_t slot = 0;
    if (!HwFind(type, number, &slot)) return 0;
    return HwIsActive(slot) ? 1 : 0;
}

namespace {

// Gives -1 for slots that are not cell members, so both box predicates below come out false for
// them.
int CellBoxStateForSlot(uint32_t slot) {
    const uint32_t type = HwGetType(slot);
    if (!IsCellMember(type)) return -1;
    return ActiveStateOf(kHwTypeCellBox, CellBoxOf(type, HwGetNumber(slot)));
}

// Box 7 maps to hub (7+3)/4 = 2. Slots of any other type give -1.
int PotsHubStateForSlot(uint32_t slot) {
    if (HwGetType(slot) != kHwTypePotsBox) return -1;
    return ActiveStateOf(kHwTypePotsHub, (HwGetNumber(slot) + 3) / 4);
}

}  // namespace

// When the box or hub state is -1, both the active and the inactive predicate are false.
bool HwIsCellBoxActiveForSlot(uint32_t slot) { return CellBoxStateForSlot(slot) == 1; }
bool HwIsCellBoxInactiveForSlot(uint32_t slot) { return CellBoxStateForSlot(slot) == 0; }
bool HwIsPotsHubActiveForSlot(uint32_t slot) { return PotsHubStateForSlot(slot) == 1; }
bool HwIsPotsHubInactiveForSlot(uint32_t slot) { return PotsHubStateForSlot(slot) == 0; }
