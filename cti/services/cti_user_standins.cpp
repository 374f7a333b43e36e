// Stand-ins of what the telephony services keep of user accounts: nothing
// kept, call logging on. Each is weak; the telephony
// services' own definitions replace them.
#include "cti/services/cti_service.h"

#define STANDIN [[gnu::weak]]

STANDIN void CtiIaxDeleteUser(const char*) {}
STANDIN void CtiSipDeleteUser(const char*) {}
STANDIN void CtiVrForgetUser(const char*) {}
