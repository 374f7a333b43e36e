// The static route tables (source routings 4107, static routes 4108) and the
// administrative distance table 4110, whose rows in use are kept sorted and
// counted and are added and removed only through its own operations.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

class CTabConfClass;

// Registers the hooks of the three tables; run before any of them is built.
void TabRegisterRouteTableHooks();

// Route origins of the administrative distance table.
inline constexpr uint8_t kRouteOriginLocal = 1;
inline constexpr uint8_t kRouteOriginStatic = 2;
inline constexpr uint8_t kRouteOriginOspf = 3;
inline constexpr uint8_t kRouteOriginRip = 4;

// Ip resource numbers of an administrative distance row besides 1..999:
// none, and any ("*", the value of every row that is not STATIC).
inline constexpr uint16_t kIpRtrAdIpNone = 0xFFFE;
inline constexpr uint16_t kIpRtrAdIpAny = 0xFFFD;

#pragma pack(push, 1)
// The state the IP routing code keeps and restores around its own work.
struct cIpRtrAdState {
    uint8_t modified;
    uint8_t valid;  // always 1 when read
    uint8_t runtime[16];
    uint8_t compiled[28];
    uint32_t stamp;
};
#pragma pack(pop)
static_assert(sizeof(cIpRtrAdState) == 50);

// Operations of the administrative distance table; table is a 4110 table.
// Adds a row in its sorted place; *position (when given) gets the place.
CfgError TabIpRtrAdAdd(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t origin, uint8_t distance,
                       uint16_t ipRes, uint32_t* position);
// The first row in use that holds all five values: 0, 20 for an empty
// table, 102 when none does.
CfgError TabIpRtrAdFind(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t origin, uint8_t distance,
                        uint16_t ipRes, uint32_t* position);
// Removes the row in use at a position; the rows after it move down.
CfgError TabIpRtrAdDeleteAt(CTabConfClass& table, uint32_t position);
CfgError TabIpRtrAdDeleteMatching(CTabConfClass& table, uint32_t address, uint32_t mask, uint8_t origin,
                                  uint8_t distance, uint16_t ipRes);
CfgError TabIpRtrAdDeleteAll(CTabConfClass& table);
// Whether a row in use other than skip has the same network and origin and
// may not stand beside the values given.
bool TabIpRtrAdHasConflict(CTabConfClass& table, uint32_t skip, uint32_t address, uint32_t mask, uint8_t origin,
                           uint8_t distance, uint16_t ipRes);
CfgError TabIpRtrAdGetState(CTabConfClass& table, cIpRtrAdState& out);
// Takes back the modified flag, the runtime and compiled states and the
// class stamp; the rows and their count stay as they are.
CfgError TabIpRtrAdSetState(CTabConfClass& table, const cIpRtrAdState& in);
