// IP routing and the IP services as the store sees them: the IP port rows of
// the resources, the filter tables' caches and the factory defaults.
#pragma once

#include <cstdint>

#include "confdb/subsystems/store_hook.h"

class CConfBlock;

struct CStoreIpRouting {
    cStoreHook<int(uint32_t)> IpPortCreate{};
    cStoreHook<int(uint32_t)> IpPortClearState{};
    cStoreHook<bool(uint32_t)> IpPortIsModified{};
    cStoreHook<uint8_t(uint32_t)> IpPortLowerKind{};
    cStoreHook<bool(uint32_t, uint32_t)> IpPortUsesList{};
    cStoreHook<const char*(uint32_t)> IpSubtypeClass{};
    cStoreHook<uint8_t(uint32_t)> IpSubtypeInterfaceType{};
    cStoreHook<bool(CConfBlock*, uint32_t, uint32_t)> Mipt2UsesList{};
    cStoreHook<void(uint32_t, uint16_t)> IpBanInitRowForType{};
    cStoreHook<void(uint32_t)> IpAclComputeAnyFlags{};
    cStoreHook<void()> IpAclResetTableCache{};
};

struct CStoreIpServices {
    cStoreHook<int()> DhcpSetDefaultRows{};
};

const CStoreIpRouting& StoreIpRouting();
const CStoreIpServices& StoreIpServices();
