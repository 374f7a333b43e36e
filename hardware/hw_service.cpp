// Stand-in of the hardware device services: a container that knows no device
// kind yet. The hardware subsystem replaces it.
#include "hardware/hw_service.h"

#include <cstring>

#include "confdb/conf_block.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

namespace {

bool g_hwContainer = false;

constexpr uint32_t kGpioRecordSize = kGpioIoLineRecordSize;
constexpr uint32_t kMfIoRecordSize = kMfIoIoLineRecordSize;
constexpr uint32_t kGpioPortType = 138;
constexpr uint32_t kMfIoPortType = 219;

constexpr uint32_t kRioTable = 4185;
constexpr uint32_t kRvsTable = 4186;
constexpr uint32_t kTableKeptRows = 16;
constexpr CfgError kRecordMissing = 59;
constexpr CfgError kRecordExists = 60;

// Marks a row of a device table in use or free through its column 1.
CfgError SetRowUsed(uint32_t table, uint32_t row, bool used) {
    if (!TabExists(table)) return CFG_TABLE_NOT_PRESENT;
    if (row >= kTableKeptRows) return CFG_INVALID_INDEX;
    if (TabRowExists(table, row) == used) return used ? kRecordExists : kRecordMissing;
    uint8_t value = used ? 1 : 0;
    uint32_t length = sizeof value;
    return TabSetParam(table, row, 1, &value, &length);
}

CfgError LoadIoLineBlock(const uint8_t* data, uint32_t length, uint32_t recordSize, uint32_t portType) {
    if (!data) return CFG_INVALID_POINTER;
    if (length != recordSize) return CFG_INVALID_LENGTH;
    uint16_t index;
    std::memcpy(&index, data, sizeof index);
    CConfPortBlock* port = PortGetPortBlock(index);
    if (!port) return CFG_INVALID_PORT;
    if (port->GetBlockId() != portType) return CFG_INVALID_PORT_TYPE;
    uint8_t* record = port->IoLineRecord(0);
    if (!record) return CFG_INVALID_INDEX;
    std::memcpy(record, data, recordSize);
    return CFG_SUCCESS;
}

// The I/O-line record a Gpio or MfIo port keeps after its record.
uint8_t* IoLineRecordOf(CConfBlock* block, uint32_t instance, uint32_t portType) {
    if (!block || block->GetBlockId() != portType) return nullptr;
    return static_cast<CConfPortBlock*>(block)->IoLineRecord(instance);
}

}  // namespace

bool HwContainerCreate() {
    if (g_hwContainer) return false;
    g_hwContainer = true;
    return true;
}

void HwContainerDestroy() { g_hwContainer = false; }

bool HwIsTypeInRange(uint32_t id) { return id >= 6 && id <= 54; }
bool HwIsKnownType(uint32_t) { return false; }
const char* HwTypeName(uint32_t) { return "Unk"; }
bool HwSlotUsed(uint32_t) { return false; }
CConfBlock* HwGetBlock(uint32_t) { return nullptr; }
bool HwFind(uint32_t, uint32_t, uint32_t*) { return false; }

uint32_t HwGetType(uint32_t slot) {
    const CConfBlock* block = HwGetBlock(slot);
    return block ? block->GetBlockId() : 0;
}

// The device number is the first byte of the device record.
uint32_t HwGetNumber(uint32_t slot) {
    const CConfBlock* block = HwGetBlock(slot);
    return block && block->GetImageSize() > 0 ? block->GetData()[0] : 0;
}

// The device kinds the factory configuration adds, with the resource each
// brings. The stand-in keeps no device block: it adds the resource only.
struct DeviceResource {
    uint32_t type;
    uint16_t resourceType;
};
constexpr DeviceResource kDeviceResources[] = {{8, 514}, {12, 516}, {52, 745}};
constexpr CfgError kDevicePresent = 56;

CfgError HwAddDevice(uint32_t type, uint32_t number, int) {
    if (!g_hwContainer) return CFG_NOT_INITIALIZED;
    for (const DeviceResource& kind : kDeviceResources) {
        if (kind.type != type) continue;
        if (number == 0 || number > 999) return CFG_INVALID_HW_INDEX;
        const uint16_t n = static_cast<uint16_t>(number);
        if (ResExists(kind.resourceType, n)) return kDevicePresent;
        return ResAdd(kind.resourceType, n, 0);
    }
    return CFG_INVALID_HW_TYPE;
}

CfgError HwDeleteDevice(uint32_t type, uint32_t, bool, bool) {
    if (!g_hwContainer) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    return CFG_INVALID_HW_INDEX;
}

CfgError HwGetDeviceParam(uint32_t, uint32_t, uint16_t, void*, uint32_t*) { return CFG_INVALID_HW_INDEX; }
CfgError HwSetDeviceParam(uint32_t, uint32_t, uint16_t, const void*, uint32_t*) { return CFG_INVALID_HW_INDEX; }

CfgError HwLoadBlock(uint32_t, const uint8_t*, uint32_t) {
    if (!g_hwContainer) return CFG_NOT_INITIALIZED;
    return CFG_INVALID_HW_TYPE;  // no device kind is known yet
}

CfgError HwReloadBlock(uint32_t type, const uint8_t* image, uint32_t length) {
    if (!g_hwContainer) return CFG_NOT_INITIALIZED;
    if (!HwIsTypeInRange(type)) return CFG_INVALID_HW_TYPE;
    uint32_t slot = 0;
    if (image && length != 0 && HwFind(type, image[0], &slot)) return HwGetBlock(slot)->ReloadImage(image, length);
    return HwLoadBlock(type, image, length);
}

uint8_t* GpioGetIoLineRecord(CConfBlock* block, uint32_t instance) {
    return IoLineRecordOf(block, instance, kGpioPortType);
}

uint8_t* MfIoGetIoLineRecord(CConfBlock* block, uint32_t instance) {
    return IoLineRecordOf(block, instance, kMfIoPortType);
}

CfgError GpioLoadIoLineBlock(const uint8_t* data, uint32_t length) {
    return LoadIoLineBlock(data, length, kGpioRecordSize, kGpioPortType);
}

CfgError MfIoLoadIoLineBlock(const uint8_t* data, uint32_t length) {
    return LoadIoLineBlock(data, length, kMfIoRecordSize, kMfIoPortType);
}

CfgError HwGetTypeAndNumber(uint32_t, uint32_t*, uint32_t*) { return CFG_INVALID_HW_INDEX; }

CfgError RioAddRow(uint32_t row) { return SetRowUsed(kRioTable, row, true); }
CfgError RioDeleteRow(uint32_t row) { return SetRowUsed(kRioTable, row, false); }
CfgError RvsAddRow(uint32_t row) { return SetRowUsed(kRvsTable, row, true); }
CfgError RvsDeleteRow(uint32_t row) { return SetRowUsed(kRvsTable, row, false); }

// No modem list is kept yet.
CfgError EthModAddModem(uint16_t, uint16_t) { return CFG_SUCCESS; }
CfgError EthModRemoveModem(uint16_t, uint16_t) { return CFG_SUCCESS; }
CfgError EthModRebuild(uint16_t port) { return PortExists(port) ? CFG_SUCCESS : CFG_INVALID_PORT; }
bool EthModHasModem(uint16_t, uint16_t, uint16_t) { return false; }
CfgError EthModRemoveModemAt(uint16_t, uint16_t, uint16_t) { return CFG_SUCCESS; }
CfgError EthModGetModemField(uint16_t port, uint32_t, uint16_t, void*, uint32_t*) {
    return PortExists(port) ? CFG_INVALID_INDEX : CFG_INVALID_PORT;
}

bool HwIsModified(uint32_t slot)
{
    const CConfBlock* block = HwGetBlock(slot);
    return block && block->IsModified();
}
