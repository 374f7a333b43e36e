// The system services as the store sees them.
#pragma once

#include "confdb/subsystems/store_hook.h"

struct CStoreServices {
    cStoreHook<void()> SrvScriptRefresh{};
    cStoreHook<int()> OpcOnHttpRightsChanged{};
    cStoreHook<bool(const char*)> RadiusIsValidSecretText{};
};

const CStoreServices& StoreServices();
