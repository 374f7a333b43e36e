// Stand-ins of the registration of the users' IAX and SIP numbers: without
// the number tables nothing is registered. Each is weak; the registration
// replaces them.
#include "users/user_service.h"

#define STANDIN [[gnu::weak]]

STANDIN int UserIaxNumberAdd(uint32_t) { return 0; }
STANDIN int UserIaxNumberRemove(uint32_t) { return 0; }
STANDIN int UserSipNumberAdd(uint32_t) { return 0; }
STANDIN int UserSipNumberRemove(uint32_t) { return 0; }
