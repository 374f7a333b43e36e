// Stand-ins for the services of the coder sets, the output macros, DISA, LDAP
// and the user accounts that the switch-wide settings use, until their owners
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

STANDIN int CtiOutMacroResolveLists(const char* text, char* out, uint32_t size) {
    if (!text || !out || size == 0) return CFG_INVALID_POINTER;
    std::snprintf(out, size, "%s", text);
    return CFG_SUCCESS;
}
STANDIN int CtiOutMacroAddRefs(const char*) { return CFG_SUCCESS; }
STANDIN int CtiOutMacroReleaseRefs(const char*) { return CFG_SUCCESS; }

STANDIN char* CtiFormatCoderList(const uint8_t* coderSet, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    buffer[0] = 0;
    size_t used = 0;
    for (uint32_t i = 1; i < 12 && coderSet; ++i) {
        if (coderSet[i] == 0) continue;
        const int n = std::snprintf(buffer + used, size - used, "%s%s", used ? "," : "", CtiCoderName(coderSet[i]));
        if (n < 0 || used + static_cast<size_t>(n) >= size) break;
        used += static_cast<size_t>(n);
    }
    return buffer;
}

STANDIN char* CtiFormatNumber(const void* number, char* buffer, uint32_t size) {
    if (!number || !buffer || size == 0) return buffer;
    return static_cast<const cPartyNumber*>(number)->FormatBounded(buffer, size);
}

STANDIN char* CtiFormatLcst(uint16_t value, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return buffer;
    if (value == 0xFFFF)
        std::snprintf(buffer, size, "NONE");
    else if (value == 0xFFFE)
        std::snprintf(buffer, size, "CB");
    else
        std::snprintf(buffer, size, "%u", value);
    return buffer;
}

STANDIN int CtiCoderSetParse(const char*, uint8_t*) { return CFG_INVALID_VALUE; }
STANDIN int CtiDisaGetServiceId(const char*, uint32_t*) { return kNotFound; }
STANDIN int CtiDisaGetUserId(const char*, uint32_t*) { return kNotFound; }
STANDIN int SrvLdapCheckDn(const char*) { return CFG_SUCCESS; }
STANDIN bool SrvLdapAccountExists(const char*) { return false; }
