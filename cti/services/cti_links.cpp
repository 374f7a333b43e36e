// CTI links and groups of links: the operations that create, free and move
// rows of the link table (4150) and the link group table (4151).
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_telephony.h"
#include "cti/services/cti_service.h"

namespace {

// Creates, frees and copies rows of the CTI link table and the link group table through the table
// store. Each operation checks that the table exists, then that the row number is in range, before
// it touches the store. Activating resets the row to its defaults before setting the used flag, so
// a reused row keeps no old values; deactivating only clears the flag. kNoPort is the port value
// of a link without a port.
constexpr uint16_t kNoPort = 0xFFFE;

bool IsLink(uint32_t link) { return link >= 1 && link <= kCtiLinkMax; }
bool IsLinkGroup(uint32_t group) { return group >= 1 && group <= kCtiLinkGroupMax; }

// Parameter 1 is the one-byte used flag of both tables.
CfgError SetUsed(uint32_t table, uint32_t row, uint8_t used) {
    uint32_t length = 1;
    return TabSetParam(table, row, 1, &used, &length);
}

}  // namespace

CfgError CtiLinkActivate(uint32_t link) {
    if (!TabExists(kCtiTabLinks)) return CFG_TABLE_NOT_PRESENT;
    if (!IsLink(link)) return CFG_INVALID_INDEX;
    // A failed reset answers CFG_INVALID_INDEX here, while CtiLinkGroupActivate passes on the
    // store's own code.
    if (TabResetRow(kCtiTabLinks, link) != CFG_SUCCESS) return CFG_INVALID_INDEX;
    return SetUsed(kCtiTabLinks, link, 1);
}

CfgError CtiLinkDeactivate(uint32_t link) {
    if (!TabExists(kCtiTabLinks)) return CFG_TABLE_NOT_PRESENT;
    if (!IsLink(link)) return CFG_INVALID_INDEX;
    return SetUsed(kCtiTabLinks, link, 0);
}

CfgError CtiLinkCopyRow(uint32_t from, uint32_t to) {
    if (!TabExists(kCtiTabLinks)) return CFG_TABLE_NOT_PRESENT;
    if (!IsLink(from) || !IsLink(to)) return CFG_INVALID_INDEX;
    cCtiLink record{};
    // A failed read returns before anything is written to the destination row.
    CfgError r = TabGetRecord(kCtiTabLinks, from, &record, sizeof record);
    if (r != CFG_SUCCESS) return r;
    r = TabSetRecord(kCtiTabLinks, to, &record, sizeof record);
    if (r != CFG_SUCCESS) return r;
    // The cluster reference went with the record: row a is freed without
    // releasing it.
    r = TabResetRow(kCtiTabLinks, from);
    return r;
}

bool CtiLinkIsOverNpv(uint32_t link) {
    if (!TabExists(kCtiTabLinks) || !IsLink(link)) return false;
    cCtiLink record{};
    if (TabGetRecord(kCtiTabLinks, link, &record, sizeof record) != CFG_SUCCESS) return false;
    // Checks kNoPort before PortGetType, so a link without a port never has its port type looked
    // up.
    return record.used == 1 && record.port != kNoPort && PortGetType(record.port) == kCtiNpvPortType;
}

CfgError CtiLinkGroupActivate(uint32_t group) {
    if (!TabExists(kCtiTabLinkGroups)) return CFG_TABLE_NOT_PRESENT;
    if (!IsLinkGroup(group)) return CFG_INVALID_INDEX;
    if (const CfgError r = TabResetRow(kCtiTabLinkGroups, group); r != CFG_SUCCESS) return r;
    return SetUsed(kCtiTabLinkGroups, group, 1);
}

CfgError CtiLinkGroupDeactivate(uint32_t group) {
    if (!TabExists(kCtiTabLinkGroups)) return CFG_TABLE_NOT_PRESENT;
    if (!IsLinkGroup(group)) return CFG_INVALID_INDEX;
    return SetUsed(kCtiTabLinkGroups, group, 0);
}
