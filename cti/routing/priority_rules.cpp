// Row operations of the priority-ordered rule tables.
#include "cti/routing/priority_rules.h"

#include <algorithm>

#include "confdb/tables/tab_conf_class.h"

namespace {

// The first byte of each row marks it used; any other value counts as unused.
constexpr uint8_t kUsed = 1;

// Rows at or beyond the table's capacity give null and are counted as unused.
uint8_t* UsedByte(CTabConfClass& table, uint32_t row) { return row < table.GetCapacity() ? table.GetRow(row) : nullptr; }

}  // namespace

uint32_t CtiPriorityUsedCount(CTabConfClass& table, uint32_t rows) {
    uint32_t count = 0;
    for (uint32_t row = 0; row < rows; ++row)
        if (const uint8_t* used = UsedByte(table, row); used && *used == kUsed) ++count;
    return count;
}

CfgError CtiPriorityInsert(CTabConfClass& table, uint32_t rows, uint32_t priority) {
    if (priority >= rows) return CFG_INVALID_INDEX;
    const uint32_t used = CtiPriorityUsedCount(table, rows);
    if (used >= rows) return CFG_TABLE_FULL;
    // A priority past the used rules becomes the first free row: with 4 of 10 rows used, priority
    // 8 becomes 4. That free row's pointer is moved to the priority before it gets its defaults
    // and is marked used.
    priority = std::min(priority, used);
    table.MoveRowPointer(used, priority);
    table.SetRowDefaults(priority);
    if (uint8_t* u = UsedByte(table, priority)) *u = kUsed;
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError CtiPriorityDelete(CTabConfClass& table, uint32_t rows, uint32_t priority) {
    const uint32_t used = CtiPriorityUsedCount(table, rows);
    if (priority >= rows || used == 0 || priority >= used) return CFG_INVALID_INDEX;
    table.DeleteRow(priority);
    if (uint8_t* u = UsedByte(table, priority)) *u = 0;
    // The emptied row goes to the last position so the used rules stay packed at the front.
    table.MoveRowPointer(priority, rows - 1);
    table.OnTableChanged();
    return CFG_SUCCESS;
}

CfgError CtiPriorityMove(CTabConfClass& table, uint32_t rows, uint32_t from, uint32_t to) {
    const uint32_t used = CtiPriorityUsedCount(table, rows);
    if (from >= rows || to >= rows || from >= used) return CFG_INVALID_INDEX;
    // With 5 rules used, a target of 9 becomes 4; a move onto the same position returns without
    // the change notification.
    to = std::min(to, used - 1);
    if (from == to) return CFG_SUCCESS;
    table.MoveRowPointer(from, to);
    table.OnTableChanged();
    return CFG_SUCCESS;
}
