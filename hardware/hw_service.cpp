// The I/O-line and device table services of the hardware subsystem.
#include "hardware/hw_service.h"

#include <cstring>

#include "confdb/conf_block.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

namespace {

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

CfgError RioAddRow(uint32_t row) { return SetRowUsed(kRioTable, row, true); }
CfgError RioDeleteRow(uint32_t row) { return SetRowUsed(kRioTable, row, false); }
CfgError RvsAddRow(uint32_t row) { return SetRowUsed(kRvsTable, row, true); }
CfgError RvsDeleteRow(uint32_t row) { return SetRowUsed(kRvsTable, row, false); }
