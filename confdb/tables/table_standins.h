// Class hooks of the tables whose subsystems are not built yet (lists, users,
// IP ports and filters, telephony): the row defaults and built-in
// rows and the load-time order of the sorted tables. A domain's own hooks
// take their place when registered.
#pragma once

#include <cstdint>

struct CTabClassHooks;

// The stand-in hooks of a table id; none for a table without them.
const CTabClassHooks* TabStandInHooks(uint32_t tableId);
