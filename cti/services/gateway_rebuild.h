// The rebuild of the gateway number tables from the users; the store's port
// factory calls them through the telephony services' record when it makes
// the CtiIax or CtiSip port.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Telephony services: rebuild the IAX (4158) and SIP (4159) translation rows
// from the user table; 10 without the user table.
CfgError CtiIaxRebuildFromUsers();
CfgError CtiSipRebuildFromUsers();
