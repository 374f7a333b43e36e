// Stand-ins of the resource-name services of the resource list, which is not
// built yet: no text names a resource, and every number 1..999 is valid.
// Remove this file when the resource list defines them.
#include "common/values/value_services.h"

int ResParseName(const char*, uint16_t*, int32_t*, bool)
{
    return 14;
}

bool ResIsValidNumber(uint16_t, uint16_t number)
{
    return number >= 1 && number <= 999;
}
