// The Rio and Rvs device table services of the hardware subsystem.
#include "hardware/hw_service.h"

#include <cstring>

#include "confdb/conf_block.h"
#include "confdb/ports/port_block.h"
#include "confdb/ports/port_container.h"
#include "confdb/store_containers.h"
#include "confdb/tab_manager.h"

namespace {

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

}  // namespace

CfgError RioAddRow(uint32_t row) { return SetRowUsed(kRioTable, row, true); }
CfgError RioDeleteRow(uint32_t row) { return SetRowUsed(kRioTable, row, false); }
CfgError RvsAddRow(uint32_t row) { return SetRowUsed(kRvsTable, row, true); }
CfgError RvsDeleteRow(uint32_t row) { return SetRowUsed(kRvsTable, row, false); }
