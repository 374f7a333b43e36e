// Work state of the step from 8.6 to 8.7, shared by its two files: the
// step with the DHCP LAN rebuild and the list table, and the other
// record and table converters.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/conv_framework.h"
#include "convert/conv_list_table.h"

namespace conv87 {

inline constexpr uint32_t kIpResources = 251;

struct Work {
    uint8_t ipSubtypes[kIpResources] = {};
    ConvListTable lists;
    uint8_t dhcp[165] = {};
    bool dhcpFound = false;
    uint32_t usedLans = 0;
    bool listRewrite = false;
    std::vector<uint8_t> lansScan, lans, users, ipports, rio, rvs, vrrp, ospf, npv, nat, sroutes, distances, routes,
        iplb, flows, acl, ike, profiles;
};

Work& Current();

int ConvertGeneral(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpPorts(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertIpLb(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertUsers(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertMipt2(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertCtiSip(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertRouter(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertPoeac(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertNpv(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertTrfa(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);
int ConvertVs(cCfgConverter&, ConvOutput&, uint16_t, uint32_t, const uint8_t*, uint32_t);

}  // namespace conv87
