// Stand-ins for the services of LDAP and the user accounts that the switch-wide settings use, until their owners
// land. Weak, so the owners' definitions take their place.
#include <cstdio>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "cti/ports/cti_port_service.h"
#include "cti/sys/cti_sys_service.h"

#define STANDIN [[gnu::weak]]

STANDIN int SrvLdapCheckDn(const char*) { return CFG_SUCCESS; }
STANDIN bool SrvLdapAccountExists(const char*) { return false; }
