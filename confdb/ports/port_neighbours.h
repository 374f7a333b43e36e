// Services of other subsystems that the port factory calls, each defined by
// the subsystem that owns it.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Telephony services: rebuild the IAX (4158) and SIP (4159) translation rows
// from the user table; 10 without the user table.
CfgError CtiIaxRebuildFromUsers();
CfgError CtiSipRebuildFromUsers();
