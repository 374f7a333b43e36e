// Row helpers of the compact sorted tables of OSPF and RIP (areas, ranges,
// hosts, neighbours, virtual links, external route filters): typed access to
// a row, the row defaults hook, the search of the rows in use and the
// removal of a row found by its key.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"
#include "confdb/ports/port_block.h"
#include "confdb/tables/tab_conf_class.h"
#include "ip/routing/ospf_areas.h"

// The row at a position as its record; null for a table of another record size.
template <typename Row>
Row* OspfRowAt(CTabConfClass& table, uint32_t position) {
    if (table.GetRecordSize() != sizeof(Row)) return nullptr;
    return reinterpret_cast<Row*>(table.GetRow(position));
}

// The bytes of a row as its record (the key orders compare them).
template <typename Row>
const Row& OspfRowOf(const uint8_t* bytes) {
    return *reinterpret_cast<const Row*>(bytes);
}

// The number a check is given.
inline uint32_t OspfValueOf(const void* data, const uint32_t* length) {
    return CConfPortBlock::ValueOf(data, *length);
}

// The row defaults hook of a record whose Clear gives its defaults.
template <typename Row, void (*Clear)(Row&)>
CfgError OspfRowDefaults(CTabConfClass& table, uint32_t row) {
    Row* r = OspfRowAt<Row>(table, row);
    if (!r) return CFG_INVALID_INDEX;
    Clear(*r);
    return CFG_SUCCESS;
}

// The first row in use for which match(row) holds: 0 with its position (when
// asked for), else absent; an empty table gives 20 unless emptyIsAbsent.
template <typename Row, typename Match>
CfgError OspfFindRow(CTabConfClass& table, Match match, uint32_t* position, CfgError absent,
                     bool emptyIsAbsent = false) {
    const uint32_t n = OspfKeptCount(table);
    if (n == 0 && !emptyIsAbsent) return CFG_TABLE_EMPTY;
    for (uint32_t p = 0; p < n; ++p) {
        const Row* r = OspfRowAt<Row>(table, p);
        if (r && match(*r)) {
            if (position) *position = p;
            return CFG_SUCCESS;
        }
    }
    return absent;
}

// Removes the row that find(table, &position) gives, through remove: the
// absent code without the table, find's code when it finds none.
template <typename Find>
CfgError OspfDeleteFound(uint32_t tableId, CfgError absent, Find find,
                         CfgError (*remove)(CTabConfClass&, uint32_t) = OspfSortedRemoveAt) {
    CTabConfClass* table = OspfTable(tableId);
    if (!table) return absent;
    uint32_t position = 0;
    const CfgError found = find(*table, &position);
    return found == CFG_SUCCESS ? remove(*table, position) : found;
}
