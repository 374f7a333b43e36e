// The VRRP router table (4114): its row sets of tracked Ip resources and
// what the commands need of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/values/small_values.h"
#include "confdb/tables/rows_ip.h"

struct CliParamDesc;

inline constexpr uint32_t kVrrpRouterTable = 4114;
inline constexpr uint32_t kVrrpRouterCount = 64;

#pragma pack(push, 1)
// DEP-RES: four references and a list; type 512 number 0 is empty.
struct cVrrpTrackRefs {
    cResourceRef refs[4];
    uint8_t list;
};
// CTRL-RES: four ranges and a list; type 512 numbers 0 and 0 is empty.
struct cVrrpTrackRanges {
    cResourceRange ranges[4];
    uint8_t list;
};
#pragma pack(pop)
static_assert(sizeof(cVrrpTrackRefs) == sizeof(cVrrpRouter::depRes));
static_assert(sizeof(cVrrpTrackRanges) == sizeof(cVrrpRouter::ctrlRes));
static_assert(offsetof(cVrrpRouter, depRes) == 71);
static_assert(offsetof(cVrrpRouter, ctrlRes) == 88);

void IpVrrpClearTrackRefs(cVrrpTrackRefs& set);
void IpVrrpClearTrackRanges(cVrrpTrackRanges& set);
bool IpVrrpRefEmpty(const cResourceRef& ref);
bool IpVrrpRangeEmpty(const cResourceRange& range);
bool IpVrrpTrackRefsNone(const cVrrpTrackRefs& set);
bool IpVrrpTrackRangesNone(const cVrrpTrackRanges& set);
bool IpVrrpTrackRefsHas(const cVrrpTrackRefs& set, uint16_t type, uint16_t number);
bool IpVrrpTrackRangesHas(const cVrrpTrackRanges& set, uint16_t type, uint16_t number);
bool IpVrrpRangeOverlaps(const cResourceRange& a, const cResourceRange& b);
bool IpVrrpTrackRangesOverlap(const cVrrpTrackRanges& a, const cVrrpTrackRanges& b);
bool IpVrrpTrackRefsHasList(const cVrrpTrackRefs& set);
bool IpVrrpTrackRangesHasList(const cVrrpTrackRanges& set);
// Text forms: "#" for an empty set, the list's name, or the references or
// ranges joined by ','. Nothing is written for a null buffer or size 0.
void IpVrrpTrackRefsText(const cVrrpTrackRefs& set, char* buffer, uint32_t size);
void IpVrrpTrackRangesText(const cVrrpTrackRanges& set, char* buffer, uint32_t size);

// Row defaults of a router.
void IpVrrpClearRouter(cVrrpRouter& row);

// Searches of the used routers in ID order; skip is an ID left out (64 or
// more for none). False without the table.
bool IpVrrpFindDependent(uint16_t type, uint16_t number, uint32_t skip, uint32_t* id);
bool IpVrrpFindController(uint16_t type, uint16_t number, uint32_t skip, uint32_t* id);
// The router whose CTRL-RES range holds the resource.
bool IpVrrpFindRangeController(uint16_t type, uint16_t number, uint32_t* routerId);
// 12 for an ID not below 64; 18 when another used router has the same IPRES
// and VRID (both set), its ID into other; else 0.
int IpVrrpCheckRouterIdUnique(uint32_t id, uint32_t* other);

// Authentication: 0 NO, 1 PASSWORD, 2 AH.
bool IpVrrpAuthIsValid(uint32_t code);
int IpVrrpAuthParse(const char* text, uint8_t* code);
const char* IpVrrpAuthName(uint8_t code);
bool IpVrrpStateIsValid(uint32_t code);

// Registers the table's hooks.
void IpVrrpRegisterTableHooks();

// The parameter rows of A and S VRRP.
extern const CliParamDesc CliVrrpRouterParamTable[];
