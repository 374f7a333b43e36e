// Last-calling-service groups: creation and deletion of a group (table 4164)
// and the members that name it: CTI ports, clusters and the users' IAX and
// SIP fields.
#include <cstddef>
#include <cstring>

#include "confdb/store.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/rows_users.h"
#include "cti/ports/cti_port_service.h"
#include "cti/services/cti_service.h"
#include "users/user_service.h"

namespace {

// Table numbers of the CTI ports, CTI clusters and users whose rows can name a group, and the
// field in each that holds it. The row ranges scanned are port rows 0 to 599 when unlinking, port
// numbers 1 to 600 when listing, and cluster rows 1 to 1000.
constexpr uint32_t kCtiPortTable = 4152;
constexpr uint32_t kCtiClusTable = 4146;
constexpr uint32_t kUserTable = 4104;
constexpr uint16_t kPortLcsGroup = 97;
constexpr uint16_t kClusLcsGroup = 10;
constexpr uint16_t kUserIaxLcsGroup = 118;
constexpr uint16_t kUserSipLcsGroup = 119;
constexpr uint32_t kCtiPorts = 600;
constexpr uint32_t kClusters = 1000;

// Valid group ids run from 1 to kCtiLcsGroupMax. Unlinking writes 0 into a member field, so 0
// never names a group and is rejected here.
bool IsGroup(uint32_t id) { return id >= 1 && id <= kCtiLcsGroupMax; }

// Field 1 of the group row is a one-byte used flag: create writes 1 and delete writes 0.
CfgError SetUsed(uint32_t id, uint8_t used) {
    uint32_t length = 1;
    return TabSetParam(kCtiTabLcsGroups, id, 1, &used, &length);
}

// The group field of a row: 0 and the value, else the store's code.
CfgError ReadGroup(uint32_t table, uint32_t row, uint16_t paramId, uint16_t* group) {
    *group = 0;
    uint32_t length = sizeof *group;
    return TabGetParam(table, row, paramId, group, &length);
}

// Clears a field that holds the group through the table's own set.
CfgError Unlink(uint32_t table, uint32_t first, uint32_t last, uint16_t paramId, uint32_t id) {
    // The range is inclusive and absent rows are skipped. The first store error ends the scan, so
    // rows before it stay cleared while later rows still name the group.
    for (uint32_t row = first; row <= last; ++row) {
        if (!TabRowExists(table, row)) continue;
        uint16_t group = 0;
        if (const CfgError r = ReadGroup(table, row, paramId, &group); r != CFG_SUCCESS) return r;
        if (group != id) continue;
        uint16_t none = 0;
        uint32_t length = sizeof none;
        if (const CfgError r = TabSetParam(table, row, paramId, &none, &length); r != CFG_SUCCESS) return r;
    }
    return CFG_SUCCESS;
}

// The checks shared by the member lists: 10, 12, 14; the count is cleared.
CfgError StartList(uint32_t id, uint16_t* members, uint32_t* count, uint32_t capacity) {
    if (!TabExists(kCtiTabLcsGroups)) return CFG_TABLE_NOT_PRESENT;
    if (!IsGroup(id)) return CFG_INVALID_INDEX;
    // The caller passes the array size in *count, and it must cover every entry the list can fill,
    // e.g. 600 for ports. Because of this, the port and cluster scans write without a bound check
    // of their own.
    if (!members || !count || *count < capacity) return CFG_INVALID_VALUE;
    *count = 0;
    return CFG_SUCCESS;
}

CfgError ListUsers(uint32_t id, uint16_t paramId, uint16_t* members, uint32_t* count) {
    const uint16_t maxId = UserMaxId();
    if (const CfgError r = StartList(id, members, count, maxId); r != CFG_SUCCESS) return r;
    const uint32_t capacity = maxId;
    // Users without a row are skipped. The count bound stops at UserMaxId entries, which StartList
    // already required the array to hold.
    for (uint32_t user = UserFirstId(); user <= maxId && *count < capacity; ++user) {
        uint32_t row = 0;
        if (UserRowOfUserId(static_cast<uint16_t>(user), &row) != 0) continue;
        uint16_t group = 0;
        if (const CfgError r = ReadGroup(kUserTable, row, paramId, &group); r != CFG_SUCCESS) return r;
        if (group == id) members[(*count)++] = static_cast<uint16_t>(user);
    }
    return CFG_SUCCESS;
}

}  // namespace

CfgError CtiLcsgCreate(uint32_t id) {
    if (!TabExists(kCtiTabLcsGroups)) return CFG_TABLE_NOT_PRESENT;
    if (!IsGroup(id)) return CFG_INVALID_INDEX;
    // The row is reset before the flag is set, so a re-created group starts from default fields
    // while still ending with used = 1.
    if (const CfgError r = TabResetRow(kCtiTabLcsGroups, id); r != CFG_SUCCESS) return r;
    return SetUsed(id, 1);
}

CfgError CtiLcsgDelete(uint32_t id) {
    if (!TabExists(kCtiTabLcsGroups)) return CFG_TABLE_NOT_PRESENT;
    if (!IsGroup(id)) return CFG_INVALID_INDEX;
    // Members are cleared first. If that fails, the group keeps its used flag and the error is
    // returned.
    if (const CfgError r = CtiLcsgUnlinkAll(id); r != CFG_SUCCESS) return r;
    return SetUsed(id, 0);
}

CfgError CtiLcsgUnlinkAll(uint32_t id) {
    // Unlike create and delete, this does not check that the group table is present. CfgYield runs
    // between phases, and each phase is a full scan.
    if (!IsGroup(id)) return CFG_INVALID_INDEX;
    if (const CfgError r = Unlink(kCtiPortTable, 0, kCtiPorts - 1, kPortLcsGroup, id); r != CFG_SUCCESS) return r;
    CfgYield();
    if (const CfgError r = Unlink(kCtiClusTable, 1, kClusters, kClusLcsGroup, id); r != CFG_SUCCESS) return r;
    CfgYield();
    // User rows are edited in place rather than through TabSetParam, and only when the record size
    // matches cUserRecord. Otherwise users keep their group and the result is still success.
    if (CTabConfBlock* users = TabGet(kUserTable); users && users->GetRecordSize() == sizeof(cUserRecord)) {
        bool changed = false;
        const uint32_t rows = TabRowCount(kUserTable);
        // Covers rows 0 to the row count inclusive, capped by the block's capacity. Each row's IAX
        // and SIP fields are read and written with memcpy at their record offsets.
        for (uint32_t row = 0; row <= rows && row < users->GetCapacity(); ++row) {
            uint8_t* user = users->GetRow(row);
            if (!user || !TabRowExists(kUserTable, row)) continue;
            for (size_t offset : {offsetof(cUserRecord, iaxLcsGroup), offsetof(cUserRecord, sipLcsGroup)}) {
                uint16_t group = 0;
                std::memcpy(&group, user + offset, sizeof group);
                if (group != id) continue;
                group = 0;
                std::memcpy(user + offset, &group, sizeof group);
                changed = true;
            }
        }
        // A single change notification is sent after all rows, and none when no field named the
        // group.
        if (changed) users->OnTableChanged();
    }
    CfgYield();
    return CFG_SUCCESS;
}

CfgError CtiLcsgListPorts(uint32_t id, uint16_t* members, uint32_t* count) {
    if (const CfgError r = StartList(id, members, count, kCtiPorts); r != CFG_SUCCESS) return r;
    // Loops over port numbers, not rows: CtiPortFind gives the row, and members receive the port
    // number.
    for (uint16_t port = 1; port <= kCtiPorts; ++port) {
        uint32_t row = 0;
        if (!CtiPortFind(port, &row)) continue;
        uint16_t group = 0;
        if (const CfgError r = ReadGroup(kCtiPortTable, row, kPortLcsGroup, &group); r != CFG_SUCCESS) return r;
        if (group == id) members[(*count)++] = port;
    }
    return CFG_SUCCESS;
}

CfgError CtiLcsgListClusters(uint32_t id, uint16_t* members, uint32_t* count) {
    // Requires room for 1001 entries, though at most 1000 clusters are written, each numbered as
    // its row.
    if (const CfgError r = StartList(id, members, count, kClusters + 1); r != CFG_SUCCESS) return r;
    for (uint16_t cluster = 1; cluster <= kClusters; ++cluster) {
        if (!TabRowExists(kCtiClusTable, cluster)) continue;
        uint16_t group = 0;
        if (const CfgError r = ReadGroup(kCtiClusTable, cluster, kClusLcsGroup, &group); r != CFG_SUCCESS) return r;
        if (group == id) members[(*count)++] = cluster;
    }
    return CFG_SUCCESS;
}

CfgError CtiLcsgListIaxUsers(uint32_t id, uint16_t* members, uint32_t* count) {
    return ListUsers(id, kUserIaxLcsGroup, members, count);
}

CfgError CtiLcsgListSipUsers(uint32_t id, uint16_t* members, uint32_t* count) {
    return ListUsers(id, kUserSipLcsGroup, members, count);
}
