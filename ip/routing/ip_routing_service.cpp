// Stand-in of the IP routing services: no access-list code yet. The IP
// routing subsystem replaces it.
#include "ip/routing/ip_routing_service.h"

#include "confdb/tab_manager.h"

namespace {

constexpr uint32_t kIpBanTable = 4179;

}  // namespace

void IpAclResetTableCache() {}
void IpAclRecomputeFlags(uint32_t) {}

// Without the ban defaults of the IP code, the row keeps its class defaults.
void IpBanInitRowForType(uint32_t row, uint16_t resourceType) {
    if (TabResetRow(kIpBanTable, row) != 0) return;
    uint8_t used = 1;
    uint32_t length = sizeof used;
    TabSetParam(kIpBanTable, row, 1, &used, &length);
    length = sizeof resourceType;
    TabSetParam(kIpBanTable, row, 2, &resourceType, &length);
}


namespace {

constexpr uint32_t kIpPortTable = 4109;
constexpr uint32_t kLastIpRow = 999;
constexpr uint16_t kColumnUsed = 1;
constexpr uint16_t kColumnLowerKind = 5;

int CheckRow(uint32_t row) {
    if (!TabExists(kIpPortTable)) return CFG_TABLE_NOT_PRESENT;
    if (row < 1 || row > kLastIpRow) return CFG_INVALID_INDEX;
    return CFG_SUCCESS;
}

int SetUsed(uint32_t row, uint8_t used) {
    uint32_t length = sizeof used;
    return TabSetParam(kIpPortTable, row, kColumnUsed, &used, &length);
}

}  // namespace

int IpPortCreateRow(uint32_t row) {
    int result = CheckRow(row);
    if (result == CFG_SUCCESS) result = TabResetRow(kIpPortTable, row);
    return result == CFG_SUCCESS ? SetUsed(row, 1) : result;
}

int IpPortClearState(uint32_t row) {
    const int result = CheckRow(row);
    return result == CFG_SUCCESS ? SetUsed(row, 0) : result;
}

uint8_t IpPortLowerKind(uint32_t row) {
    uint8_t kind = 0;
    uint32_t length = sizeof kind;
    return TabGetParam(kIpPortTable, row, kColumnLowerKind, &kind, &length) == CFG_SUCCESS ? kind : 0;
}

uint8_t IpLowerKindOfSubtype(uint32_t subtype) {
    switch (subtype) {
    case 3: return 3;
    case 4: case 8: case 9: return 4;
    case 10: return 5;
    case 11: return 6;
    case 12: return 7;
    case 13: return 8;
    default: return 0;
    }
}

const char* IpInterfaceClassText(uint32_t subtype) {
    switch (subtype) {
    case 3: case 12: return "LAN";
    case 4: case 10: return "WAN";
    case 8: case 9: case 13: return "VPN";
    default: return "";
    }
}

bool IpPortRowModified(uint32_t row) { return TabIsRowModified(kIpPortTable, row); }

bool IpPortRowUsesList(uint32_t row, uint32_t listId) {
    CTabConfBlock* table = TabGet(kIpPortTable);
    return table && table->RowUsesList(row, listId);
}

bool Mipt2UsesList(CConfBlock*, uint32_t, uint32_t) { return false; }
