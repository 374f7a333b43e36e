// Work state of the step from 8.7 to 8.8, shared by its two files: the
// step with its removals and the converters of the blocks that stay.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/conv_framework.h"
#include "convert/conv_list_table.h"

namespace conv88 {

// Upper bound on the port and Ip numbers the work arrays track: IsRemovedPort and IsRemovedIp
// report any number at or above it as not removed.
inline constexpr uint32_t kPorts = 2000;

// One slot per port number in Work::ports. IsRemovedPort looks only at blockId, so a nonzero
// blockId is what marks the port as removed.
struct PortEntry {
    uint16_t blockId;
    uint16_t type;
    uint16_t number;
};

// Type, number, subtype and port of one resource, kept in Work::removed.
struct RemovedResource {
    uint16_t type;
    uint16_t number;
    uint8_t subtype;
    uint16_t port;
};

// State of one run of the step, reached through Current(). The record converters read ports,
// removedIp, ipSubtypes, routerPort, sysMailBody, privateListId, privateIndex and lists. They
// write released and the refs of one list entry.
struct Work {
    ConvListTable lists;
    std::vector<RemovedResource> removed;
    PortEntry ports[kPorts] = {};  // after the pre-scan: only the removed ports
    uint8_t ipSubtypes[kPorts] = {};
    bool removedIp[kPorts] = {};
    // Counters indexed by a byte value. ConvertLinePort adds one for each nonzero byte at offset
    // 80 or 89 of a dropped block-159 record.
    uint16_t released[256] = {};
    // ConvertX25Pvc sets PVC port fields equal to this value to none.
    uint16_t routerPort = 0xFFFE;
    // ConvertBanSettings turns a ban mail body equal to this value into 255.
    uint8_t sysMailBody = 0;
    uint8_t privateListId = 0;
    // -1 means no entry; otherwise an index into lists.entries, whose refs grows by one when the
    // ban table takes the private list.
    int privateIndex = -1;
    uint8_t ethMod[296] = {};
    bool hasEthMod = false;
    // Working buffers, one per table, handed to ConvPatchTable or ConvRebuildTable by the
    // converter of that table.
    std::vector<uint8_t> users, ipports, ctiports, links, x25svc, x25pvc, iplb, sroutes, routes, distances, acl,
        nat, ospf, vrrp, ipban;
};

// The only way the converters and helpers reach the shared work state.
Work& Current();

inline bool IsRemovedPort(uint16_t port) { return port < kPorts && Current().ports[port].blockId != 0; }
inline bool IsRemovedIp(uint16_t number) { return number < kPorts && Current().removedIp[number]; }

// All converters share the signature of the CONVERTER macro: converter, output, block id, record
// length, data and data length.
int ConvertLinePort(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertRouter(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertCtiSip(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertNat(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertCtiVo(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertCtiPorts(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertCtiLinks(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertX25Svc(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertX25Pvc(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpPorts(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpLb(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertSourceRoutes(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertRoutes(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertDistances(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertAcl(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertNatAlias(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertOspfNeighbours(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertUsers(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertVrrp(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpBan(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);

}  // namespace conv88
