// Work state of the step from 8.8 to 8.9, shared by its three files: the
// step itself, its table converters and its user table converters.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/conv_framework.h"

namespace conv89 {

// Exact data length of the SIP block: the pre-scan rejects any other, and WriteHeldSip writes this
// many bytes.
inline constexpr uint32_t kSipSize = 425;
// Ip numbers at or above this are never marked removed, and IsRemovedIp reports them as kept.
inline constexpr uint32_t kRemovedIpLimit = 1000;
inline constexpr uint32_t kMaxSipPorts = 1001;

// Filled by the pre-scan, then read by the converters of all three files while the step runs.
struct Work {
    // Held copies of the SIP block and the CtiSip resource, with flags telling whether the source
    // had them.
    uint8_t sip[kSipSize] = {};
    bool sipPresent = false;
    uint8_t ctiSip[87] = {};
    bool ctiSipPresent = false;
    // Added to the SSL session count; 0 leaves that count unchanged.
    uint16_t sslFtpClients = 0;
    // Starts at 0xFFFE and keeps it when the source has no record to replace it.
    uint16_t routerPort = 0xFFFE;
    uint16_t udpPort = 0xFFFE;
    // Extra TCP sessions counted by the pre-scan and added by ConvertTcp, which refuses a total
    // above 1024.
    uint16_t extraTcp = 0;
    // Indexed by Ip number and set for each X25BSVC resource below the limit.
    bool removedIp[kRemovedIpLimit] = {};
    uint16_t superId = 0;
    std::vector<uint16_t> sipPorts;
    // Work tables of the table converters, by table.
    std::vector<uint8_t> x25svc, ipports, iplb, sroutes, routes, distances, acl, nat, ospf, vrrp, npv, lcs, psk,
        sipNumbers, users, prefs;
};

// The work state while the step runs.
Work& Current();

// A number outside removedIp counts as not removed.
inline bool IsRemovedIp(uint16_t number) { return number < kRemovedIpLimit && Current().removedIp[number]; }

int ConvertX25Svc(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpPorts(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpLb(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertSourceRoutes(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertRoutes(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertDistances(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertAcl(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertNatAlias(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertOspfNeighbours(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertVrrp(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertNpvLinks(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertLcsGroups(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIkePsk(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertSipNumbers(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertUsers(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertUserPrefs(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);

}  // namespace conv89
