// Services of other subsystems that the port factory calls. Each is defined
// by the subsystem that owns it; until then a weak stand-in answers.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Hardware: deletes every device that carries telephone ports, with its
// resources; 1 without a hardware container, else 0.
int HwDeleteCtiDevices();
// Telephony services: rebuild the IAX (4158) and SIP (4159) translation rows
// from the user table; 10 without the user table.
CfgError CtiIaxRebuildFromUsers();
CfgError CtiSipRebuildFromUsers();
