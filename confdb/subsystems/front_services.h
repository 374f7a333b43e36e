// What the store needs of the front end: console output, the configuration
// path in use and the login object.
#pragma once

#include "confdb/subsystems/store_hook.h"

struct CStoreFront {
    // Writes a NUL-terminated text to the console screen.
    cStoreHook<void(const char*)> ConWriteText{};
    // The path of the configuration file in use.
    cStoreHook<const char*()> ConConfigPath{};
    // Makes the login object read the login mode and passwords again.
    cStoreHook<bool()> ConReloadLogin{};
};

const CStoreFront& StoreFront();
