// Bus addresses of the devices: ISA address and interrupt, PCI slot id and
// USB port path, whatever parameter ids the kind keeps them under.
#include <cstring>
#include <iterator>

#include "common/values/field_codecs.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

// Parameter 4 holds the bus as one byte. HwGetBus returns 0 when that read fails, including for an
// empty slot.
constexpr uint16_t kParamBus = 4;
// The box's path text is cut to 20 characters, so the text, the two-character member suffix and a
// terminator all fit in the 24-byte buffer below.
constexpr uint32_t kMaxPortPathText = 20;

// A device of the slot on the bus, and the kind's parameter of the setting.
CfgError ParamOnBus(uint32_t slot, uint32_t bus, uint16_t (*paramOf)(uint32_t), uint16_t* paramId) {
    // An empty slot reads as bus 0 here, so both a wrong bus and an empty slot give
    // CFG_INVALID_HW_TYPE. A kind whose mapping returns parameter 0 has no such setting and gets
    // CFG_INVALID_PARAM_ID.
    if (HwGetBus(slot) != bus || !HwSlotUsed(slot)) return CFG_INVALID_HW_TYPE;
    *paramId = paramOf(HwGetType(slot));
    return *paramId == 0 ? CFG_INVALID_PARAM_ID : CFG_SUCCESS;
}

// The caller's type fixes the width of the read, for example two bytes for the ISA address and one
// for the IRQ. The null check comes after the slot checks, so a bad slot is reported before a null
// pointer.
template <typename T>
CfgError GetOnBus(uint32_t slot, uint32_t bus, uint16_t (*paramOf)(uint32_t), T* value) {
    uint16_t paramId = 0;
    const CfgError r = ParamOnBus(slot, bus, paramOf, &paramId);
    if (r != CFG_SUCCESS) return r;
    if (!value) return CFG_INVALID_POINTER;
    uint32_t length = sizeof(T);
    return HwGetParam(slot, paramId, value, &length);
}

// HwSetParam gets the address of the caller's value because it may write into it. For the USB port
// path it stores the holder's slot there on a conflict.
template <typename T>
CfgError SetOnBus(uint32_t slot, uint32_t bus, uint16_t (*paramOf)(uint32_t), T* value) {
    uint16_t paramId = 0;
    const CfgError r = ParamOnBus(slot, bus, paramOf, &paramId);
    if (r != CFG_SUCCESS) return r;
    uint32_t length = sizeof(T);
    return HwSetParam(slot, paramId, value, &length);
}

// The type is written for any used slot, even one on another bus, so a false result can still
// report the kind. An empty slot leaves it untouched.
bool IsOnBus(uint32_t slot, uint32_t bus, uint32_t* type) {
    if (!HwSlotUsed(slot)) return false;
    if (type) *type = HwGetType(slot);
    return HwGetBus(slot) == bus;
}

// The CELLBOX parameters naming its members, the members' kinds and the
// part their paths add to the box's.
struct BoxMember {
    uint16_t paramId;
    uint32_t type;
    const char* suffix;
};
// Parameters 5 to 8 of a box hold its members' device numbers. Each member's path is the box's
// text with the suffix appended, so box text "3.1" gives "3.1.2" for the codec.
constexpr BoxMember kBoxMembers[] = {
    {5, kHwTypeCell, ".0"}, {6, kHwTypeCell, ".1"}, {7, kHwTypeCodec, ".2"}, {8, kHwTypeControl, ".3"}};

}  // namespace

uint32_t HwGetBus(uint32_t slot) {
    uint8_t bus = 0;
    uint32_t length = sizeof bus;
    return HwGetParam(slot, kParamBus, &bus, &length) == CFG_SUCCESS ? bus : 0;
}

bool HwIsIsaDevice(uint32_t slot, uint32_t* type) { return IsOnBus(slot, kHwBusIsa, type); }
bool HwIsPciDevice(uint32_t slot, uint32_t* type) { return IsOnBus(slot, kHwBusPci, type); }
bool HwIsUsbDevice(uint32_t slot, uint32_t* type) { return IsOnBus(slot, kHwBusUsb, type); }

CfgError HwGetIsaAddress(uint32_t slot, uint16_t* value) { return GetOnBus(slot, kHwBusIsa, HwIsaAddressParam, value); }
CfgError HwSetIsaAddress(uint32_t slot, uint16_t value) { return SetOnBus(slot, kHwBusIsa, HwIsaAddressParam, &value); }
CfgError HwGetIsaIrq(uint32_t slot, uint8_t* value) { return GetOnBus(slot, kHwBusIsa, HwIsaIrqParam, value); }
CfgError HwSetIsaIrq(uint32_t slot, uint8_t value) { return SetOnBus(slot, kHwBusIsa, HwIsaIrqParam, &value); }
CfgError HwGetPciSlotId(uint32_t slot, uint16_t* value) { return GetOnBus(slot, kHwBusPci, HwPciSlotIdParam, value); }
CfgError HwSetPciSlotId(uint32_t slot, uint16_t value) { return SetOnBus(slot, kHwBusPci, HwPciSlotIdParam, &value); }
CfgError HwGetUsbPortId(uint32_t slot, uint32_t* value) { return GetOnBus(slot, kHwBusUsb, HwUsbPortIdParam, value); }

CfgError HwSetUsbPortId(uint32_t slot, uint32_t value, uint32_t* holder) {
    const CfgError r = SetOnBus(slot, kHwBusUsb, HwUsbPortIdParam, &value);
    if (r == CFG_CONFLICTING_VALUE && holder) *holder = value;  // the holder's slot came back in the value
    return r;
}

CfgError HwSetCellBoxUsbPortId(uint32_t boxSlot, const char* text, uint32_t* holder) {
    uint32_t boxValue = 0;
    // The box's text is parsed before anything changes, so bad text fails with the parser's own
    // result and leaves every member as it was.
    const int parsed = FmtParseNibbleVersion(text, &boxValue);
    if (parsed != 0) return parsed;
    if (HwGetType(boxSlot) != kHwTypeCellBox) return CFG_INVALID_HW_TYPE;
    for (const BoxMember& member : kBoxMembers) {
        uint8_t number = 0;
        uint32_t length = sizeof number;
        // A member whose number cannot be read, or whose device is missing or inactive, is skipped
        // rather than failing the whole call.
        if (HwGetParam(boxSlot, member.paramId, &number, &length) != CFG_SUCCESS) continue;
        uint32_t slot = 0;
        if (!HwFind(member.type, number, &slot) || !HwIsActive(slot)) continue;
        uint32_t value = kHwUsbPortNone;
        // A box set to none passes none to every member without building a path.
        if (boxValue != kHwUsbPortNone) {
            // The buffer is zero-filled, and at most 20 + 2 bytes are copied into it, so the
            // joined text stays terminated.
            char extended[kMaxPortPathText + 4] = {};
            const size_t textLength = strnlen(text, kMaxPortPathText);
            std::memcpy(extended, text, textLength);
            std::memcpy(extended + textLength, member.suffix, 2);
            if (FmtParseNibbleVersion(extended, &value) != 0) return CFG_INVALID_VALUE;
        }
        const CfgError r = HwSetUsbPortId(slot, value, holder);
        // The loop stops at the first refused member. Members set before it keep their new paths.
        if (r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

bool HwFindUsbByPortId(uint32_t type, uint32_t value, uint32_t* slot) {
    // None never matches, so any number of devices may hold none at once.
    if (value == kHwUsbPortNone) return false;
    const uint16_t paramId = HwUsbPortIdParam(type);
    if (paramId == 0) return false;
    // Only active devices of the type that sit on USB are compared. The first match in slot order
    // wins.
    for (uint32_t i = 0; i < kHwSlotCount; ++i) {
        if (HwGetType(i) != type || !HwIsActive(i) || HwGetBus(i) != kHwBusUsb) continue;
        uint32_t held = 0;
        uint32_t length = sizeof held;
        if (HwGetParam(i, paramId, &held, &length) == CFG_SUCCESS && held == value) {
            if (slot) *slot = i;
            return true;
        }
    }
    return false;
}
