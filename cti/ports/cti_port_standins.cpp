// Stand-in of the CTI port lookup until the CTI port table lands: no port is
// found.
#include "common/values/value_services.h"

[[gnu::weak]] int CtiPortFind(uint16_t, uint32_t*) { return 0; }
