// The tunnel port (Mipt2, port type 235) of an Ip resource: its six path
// records, their descriptor rows and the codes of the block's values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/values/ip_values.h"
#include "confdb/param_desc.h"
#include "confdb/tables/rows_ip_ports.h"

// The tunnel is identified by this port type, and each block holds this many path records; the
// last static_assert below ties the count to a 678-byte path area.
inline constexpr uint16_t kMipt2PortType = 235;
inline constexpr uint32_t kMipt2PathCount = 6;

// Parameters of the tunnel block.
enum : uint16_t {
    // Parameter ids of the tunnel block, dispatched by Mipt2SetParamText; the ids skip 11, 13 and
    // 33.
    kMipt2Tout = 8,
    kMipt2Try = 9,
    kMipt2DlyUp = 10,
    kMipt2DlyTout = 12,
    kMipt2ThrDn = 14,
    kMipt2Burst = 15,
    kMipt2BurstDly = 16,
    kMipt2FragSize = 17,
    kMipt2CTos = 18,
    kMipt2DTos = 19,
    kMipt2CIpCos = 20,
    kMipt2DIpCos = 21,
    kMipt2RsBuf = 22,
    kMipt2Role = 23,
    kMipt2LocKey = 24,
    kMipt2RemKey = 25,
    kMipt2RemId = 26,
    kMipt2Cr = 27,
    kMipt2LocPort = 28,
    kMipt2RemPort = 29,
    kMipt2Comp = 30,
    kMipt2Reorder = 31,
    kMipt2Location = 32,
    kMipt2PathsMode = 34,
    kMipt2NumPaths = 35,
    kMipt2Paths = 36,
};

// Fields of a path record.
enum : uint16_t {
    // Field ids within one path record, in the same order as the members of cMipt2Path and the
    // rows of kMipt2PathParams.
    kPathMp = 1,
    kPathOutsp = 2,
    kPathOut = 3,
    kPathLocIp = 4,
    kPathRemIp = 5,
    kPathGw = 6,
    kPathSplOvh = 7,
    kPathDep = 8,
    kPathReserved = 9,
};

// Role codes, equal to the codes of kRoleRows in the parameter texts; several settings are
// accepted for one role only.
inline constexpr uint8_t kMipt2Client = 0;
inline constexpr uint8_t kMipt2Server = 1;
// Paths-mode codes, equal to the codes of kPathsModeRows (B, R, M).
inline constexpr uint8_t kPathsBalance = 1;
inline constexpr uint8_t kPathsRedundant = 2;
inline constexpr uint8_t kPathsMixed = 3;
// Stored in a path's out field when OUT is AUTO; while it is there, SetPathGateway refuses a
// gateway for that path.
inline constexpr uint16_t kPathOutAuto = 0xFFFF;
// OUTSP value written for the word NOMAX; a typed number equal to it is refused.
inline constexpr uint32_t kPathNoMax = 0xFFFFFFFF;
inline constexpr uint32_t kPathGwDhcp = 0xFFFFFFFD;
// Longest DEP text; dep[10] holds these 9 characters plus a terminating zero.
inline constexpr uint32_t kPathDepMax = 9;

#pragma pack(push, 1)
// Packed to byte alignment so members sit at the asserted offsets: mp (1) + outsp (4) + out (2)
// puts locIp at 7, and remIp at 14 leaves 7 bytes for locIp.
struct cMipt2Path {
    uint8_t mp;  // bundle letter 'A'..'F', 0 for none
    uint32_t outsp;
    uint16_t out;
    cIpEndpoint locIp;
    cHostSel remIp;
    uint32_t gw;
    cSplOverhead splOvh;
    char dep[10];
    uint8_t reserved[12];
};
#pragma pack(pop)
// Six records of 113 bytes give the 678 bytes checked last; a change of any member's size breaks
// these asserts at compile time.
static_assert(sizeof(cMipt2Path) == 113);
static_assert(offsetof(cMipt2Path, remIp) == 14);
static_assert(offsetof(cMipt2Path, dep) == 91);
static_assert(sizeof(cMipt2Path) * kMipt2PathCount == 678);

// Descriptor rows map each field id to its member and keyword; the reserved field has an empty
// keyword.
inline constexpr CConfParamDesc kMipt2PathParams[] = {
    CONF_PARAM(kPathMp, cMipt2Path, mp, "MP"),
    CONF_PARAM(kPathOutsp, cMipt2Path, outsp, "OUTSP"),
    CONF_PARAM(kPathOut, cMipt2Path, out, "OUT"),
    CONF_PARAM(kPathLocIp, cMipt2Path, locIp, "LOCIP"),
    CONF_PARAM(kPathRemIp, cMipt2Path, remIp, "REMIP"),
    CONF_PARAM(kPathGw, cMipt2Path, gw, "GW"),
    CONF_PARAM(kPathSplOvh, cMipt2Path, splOvh, "SPL-OVH"),
    CONF_PARAM(kPathDep, cMipt2Path, dep, "DEP"),
    CONF_PARAM(kPathReserved, cMipt2Path, reserved, ""),
};
