// Stand-ins of the rights-by-user tables: a store without such rows. Each is
// weak; the network services' own definitions replace them.
#include "services/srv_service.h"

#define STANDIN [[gnu::weak]]

STANDIN void LdapRightsCopyUser(const char*, const char*) {}
STANDIN void LdapRightsDeleteUser(const char*) {}
