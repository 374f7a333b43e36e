// Hardware device services used by the configuration store.
//
// Device blocks are configuration blocks with block ids 6..54 (the device
// type), held in a container of 256 slots.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CConfBlock;

constexpr uint32_t kHwSlotCount = 256;

bool HwContainerCreate();
void HwContainerDestroy();
bool HwIsTypeInRange(uint32_t id);
bool HwIsKnownType(uint32_t id);
const char* HwTypeName(uint32_t type);
bool HwSlotUsed(uint32_t slot);
// The device block of a slot; null when the slot is empty.
CConfBlock* HwGetBlock(uint32_t slot);
// The slot of a device; the slot out may be null.
bool HwFind(uint32_t type, uint32_t number, uint32_t* slot);
// Device type and number of a slot; 0 for an empty slot.
uint32_t HwGetType(uint32_t slot);
uint32_t HwGetNumber(uint32_t slot);
CfgError HwAddDevice(uint32_t type, uint32_t number, int ctiPortCount);
CfgError HwDeleteDevice(uint32_t type, uint32_t number, bool deleteResources, bool deletePorts);
CfgError HwGetDeviceParam(uint32_t type, uint32_t number, uint16_t paramId, void* buffer, uint32_t* length);
CfgError HwSetDeviceParam(uint32_t type, uint32_t number, uint16_t paramId, const void* data, uint32_t* length);

// Creates a device block from its file image (the device number is the
// image's first byte) and loads the image.
CfgError HwLoadBlock(uint32_t type, const uint8_t* image, uint32_t length);
// Reloads the image of a present device in place, else HwLoadBlock.
CfgError HwReloadBlock(uint32_t type, const uint8_t* image, uint32_t length);

// I/O-line blocks of the configuration file (block ids 8193 and 8194).
constexpr uint32_t kGpioIoLineRecordSize = 2934;
constexpr uint32_t kMfIoIoLineRecordSize = 860;
// The I/O-line record of an instance of a Gpio or MfIo port block; null for
// an instance beyond the block's count.
uint8_t* GpioGetIoLineRecord(CConfBlock* block, uint32_t instance);
uint8_t* MfIoGetIoLineRecord(CConfBlock* block, uint32_t instance);
CfgError GpioLoadIoLineBlock(const uint8_t* data, uint32_t length);
CfgError MfIoLoadIoLineBlock(const uint8_t* data, uint32_t length);

// The device in a slot: 53 when the slot is empty.
CfgError HwGetTypeAndNumber(uint32_t slot, uint32_t* type, uint32_t* number);

// Rows 0..15 of the RIO (4185) and RVS (4186) tables: 10 without the table,
// 12 for a bad row, 60 when adding a row in use, 59 when deleting a free one.
CfgError RioAddRow(uint32_t row);
CfgError RioDeleteRow(uint32_t row);
CfgError RvsAddRow(uint32_t row);
CfgError RvsDeleteRow(uint32_t row);

// The modem list of the EthMod port (at most 16 entries of Eth and EthUsb
// resources). Field 1 of an entry is its {u16 type; u16 number}, field 2 its
// one-byte flag.
CfgError EthModAddModem(uint16_t type, uint16_t number);
CfgError EthModRemoveModem(uint16_t type, uint16_t number);
CfgError EthModRebuild(uint16_t port);
bool EthModHasModem(uint16_t port, uint16_t type, uint16_t number);
CfgError EthModRemoveModemAt(uint16_t port, uint16_t type, uint16_t number);
CfgError EthModGetModemField(uint16_t port, uint32_t entry, uint16_t fieldId, void* buffer, uint32_t* length);

// Whether the device block of a slot exists and has unsaved changes.
bool HwIsModified(uint32_t slot);

// Value names of the link-layer (Mlm) port: MPX mode 0 NO, 1 YES, 2 EXT
// ("Unk" otherwise); call type 0 NO, 1 DATA, 2 VOICE, 3 ALL ("Unknown"
// otherwise); auto-connect 0 DOD, 1 NAILED-UP ("Unk" otherwise).
const char* MlmMpxModeName(uint32_t value);
const char* MlmCallTypeName(uint32_t value);
const char* MlmAutoconnectModeName(uint32_t value);
