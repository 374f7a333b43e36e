// The hardware devices as the store sees them: the container of the device
// blocks (block ids 6..54), their file records and the device rows the
// resources keep.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/subsystems/store_hook.h"

class CConfBlock;

inline constexpr uint32_t kStoreHwSlotCount = 256;

struct CStoreHardware {
    cStoreHook<bool()> HwContainerCreate{};
    cStoreHook<void()> HwContainerDestroy{};
    // Drops the container without freeing it (a copy of the process that
    // leaves the memory it inherited as it is).
    cStoreHook<void()> HwContainerForget{};
    cStoreHook<bool()> HwIsAnyModified{};
    cStoreHook<void()> HwClearChangedMark{};
    cStoreHook<bool(uint32_t)> HwIsTypeInRange{};
    cStoreHook<bool(uint32_t)> HwIsKnownType{};
    cStoreHook<const char*(uint32_t)> HwTypeName{};
    cStoreHook<bool(uint32_t)> HwSlotUsed{};
    cStoreHook<CConfBlock*(uint32_t)> HwGetBlock{};
    cStoreHook<bool(uint32_t, uint32_t, uint32_t*)> HwFind{};
    cStoreHook<CfgError(uint32_t, uint32_t*, uint32_t*)> HwGetTypeAndNumber{};
    cStoreHook<CfgError(uint32_t, uint32_t, int)> HwAddDevice{};
    cStoreHook<CfgError(uint32_t, uint32_t, bool, bool)> HwDeleteDevice{};
    cStoreHook<CfgError()> HwDeleteAllCtiDevices{};
    cStoreHook<CfgError(uint32_t, uint32_t, uint16_t, void*, uint32_t*)> HwGetParamByTypeNumber{};
    cStoreHook<CfgError(uint32_t, uint32_t, uint16_t, void*, uint32_t*)> HwSetParamByTypeNumber{};
    cStoreHook<CfgError(uint32_t, const uint8_t*, uint32_t)> HwLoadRecord{};
    cStoreHook<CfgError(uint32_t, const uint8_t*, uint32_t)> HwReloadRecord{};
    cStoreHook<CfgError(const uint8_t*, uint32_t)> GpioLoadLineInfo{};
    cStoreHook<CfgError(const uint8_t*, uint32_t)> MfIoLoadLineInfo{};
    cStoreHook<CfgError(uint16_t, uint16_t)> EthModAddModem{};
    cStoreHook<CfgError(uint16_t, uint32_t, uint16_t, void*, uint32_t*)> EthModGetModemField{};
    cStoreHook<bool(uint16_t, uint16_t, uint16_t)> EthModHasModem{};
    cStoreHook<CfgError(uint16_t)> EthModRebuild{};
    cStoreHook<CfgError(uint16_t, uint16_t)> EthModRemoveModem{};
    cStoreHook<CfgError(uint16_t, uint16_t, uint16_t)> EthModRemoveModemAt{};
    cStoreHook<CfgError(uint32_t)> RioCreateRow{};
    cStoreHook<CfgError(uint32_t)> RioDeleteRow{};
    cStoreHook<CfgError(uint32_t)> RvsCreateRow{};
    cStoreHook<CfgError(uint32_t)> RvsDeleteRow{};
};

const CStoreHardware& StoreHardware();
