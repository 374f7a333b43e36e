// The users as the store sees them: the fix-ups after a load, the control
// port's login users, the group members and the table capacities.
#pragma once

#include <cstdint>

#include "confdb/subsystems/store_hook.h"

struct CStoreUsers {
    cStoreHook<int(const char*, uint32_t*)> UserAdd{};
    cStoreHook<int(uint32_t)> UserNormaliseRow{};
    cStoreHook<int(const char*)> UserDelete{};
    cStoreHook<bool(const char*, uint32_t*)> UserFindByName{};
    cStoreHook<int(const char*)> UserDisableByName{};
    cStoreHook<int(const char*)> UserEnableByName{};
    cStoreHook<int(const char*)> UserPrefClearPasswordByName{};
    cStoreHook<int(uint16_t, uint32_t*)> UserCountGroupMembers{};
    cStoreHook<int(uint16_t, uint16_t*, uint32_t*)> UserListGroupMembers{};
    cStoreHook<int(uint16_t)> UserDropGroupRef{};
    cStoreHook<uint32_t()> UserFirstRowIndex{};
    cStoreHook<void(uint32_t)> UserStampById{};
    cStoreHook<int()> UserPrefSync{};
    cStoreHook<int()> UserFixRowsAfterLoad{};
    cStoreHook<int()> UserFixCallPrefsAfterLoad{};
    cStoreHook<uint32_t()> UserTableCapacity{};
    cStoreHook<uint32_t()> UserPrefTableCapacity{};
};

const CStoreUsers& StoreUsers();
