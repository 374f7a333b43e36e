// The named lists as the store sees them: references to lists, the list
// block of the file, the system lists rebuilt after a load and the number
// prefixes.
#pragma once

#include <cstdint>

#include "confdb/subsystems/store_hook.h"

struct CStoreLists {
    cStoreHook<int(uint32_t)> ListAddRef{};
    cStoreHook<int(uint32_t)> ListRelease{};
    cStoreHook<int(uint32_t, uint8_t*)> ListGetItemType{};
    cStoreHook<int(const char*, uint8_t*, int)> ListIdByName{};
    cStoreHook<bool(const char*, uint32_t)> ListIsQuotedIdentifier{};
    cStoreHook<int(const uint8_t*, uint32_t, uint32_t)> ListBlockLoad{};
    cStoreHook<int(const uint8_t*, uint32_t, uint32_t)> ListBlockReload{};
    // Checks a list block by the loader's rules without storing anything.
    cStoreHook<int(const uint8_t*, uint32_t, uint16_t*)> ListBlockCheck{};
    // Save: the list rows and the stored size of an item row of a type.
    cStoreHook<uint32_t(const uint8_t*)> ListFirstItemOf{};
    cStoreHook<uint32_t(const uint8_t*)> ListItemCountOf{};
    cStoreHook<bool(const uint8_t*)> ListIsVirtual{};
    cStoreHook<uint32_t(const uint8_t*, uint32_t)> ListItemStoredSize{};
    cStoreHook<uint32_t()> ListItemMaxRows{};
    cStoreHook<int(uint32_t, const char*)> ListItemDelete{};
    cStoreHook<bool(uint32_t, uint16_t, uint16_t)> ListMatchResource{};
    cStoreHook<int(uint8_t*)> ListGetPrivateNetworksId{};
    cStoreHook<int()> ListBuildPrivateNetworks{};
    cStoreHook<int()> ListRefreshClusterNumbers{};
    cStoreHook<int()> ListBuildClusterNumbers{};
    cStoreHook<int()> ListDropClusterNumbers{};
    cStoreHook<int()> ListBuildIaxNumbers{};
    cStoreHook<int()> ListDropIaxNumbers{};
    cStoreHook<int()> ListBuildSipNumbers{};
    cStoreHook<int()> ListDropSipNumbers{};
    cStoreHook<int()> NumPrefixInit{};
    cStoreHook<int()> NumPrefixReload{};
};

const CStoreLists& StoreLists();
