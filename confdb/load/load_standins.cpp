// Weak stand-ins of the services declared in load_services.h; the owners'
// definitions take their place as soon as they are linked.
#include "confdb/load/load_services.h"

#define LOAD_STANDIN [[gnu::weak]]

LOAD_STANDIN uint8_t MaxChannels(uint8_t, uint8_t, uint8_t) { return 0; }
