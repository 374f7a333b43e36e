// Stand-ins for the services of DISA, LDAP and the user accounts that the switch-wide settings use, until their owners
// land. Weak, so the owners' definitions take their place.
#include <cstdio>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/party_number.h"
#include "cti/ports/cti_port_service.h"
#include "cti/sys/cti_sys_service.h"

#define STANDIN [[gnu::weak]]

namespace {
constexpr int kNotFound = 10;
}

STANDIN int CtiDisaGetServiceId(const char*, uint32_t*) { return kNotFound; }
STANDIN int CtiDisaGetUserId(const char*, uint32_t*) { return kNotFound; }
STANDIN int SrvLdapCheckDn(const char*) { return CFG_SUCCESS; }
STANDIN bool SrvLdapAccountExists(const char*) { return false; }

STANDIN int UserMailBodyParse(const char* text, uint32_t* code) {
    if (!text || !code) return CFG_INVALID_POINTER;
    if (TxtEqualNoCase(text, "STD") || TxtEqualNoCase(text, "STANDARD")) *code = 0;
    else if (TxtEqualNoCase(text, "SMS") || TxtEqualNoCase(text, "SMS-LIKE")) *code = 1;
    else if (TxtEqualNoCase(text, "SYS")) *code = 255;
    else return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}
STANDIN const char* UserMailBodyName(uint32_t code) {
    return code == 0 ? "STANDARD" : code == 1 ? "SMS-LIKE" : code == 255 ? "SYS" : "UNKNOWN";
}
