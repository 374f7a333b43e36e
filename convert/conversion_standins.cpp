// Stand-ins of the conversion: no file of an older release can be converted
// yet. Each is weak; the conversion's own definitions replace them.
#include "convert/conversion.h"

#define STANDIN [[gnu::weak]]

namespace {
constexpr int kNoConversion = 15;
}  // namespace

STANDIN int ConvCreate(cConvHolder** holder)
{
    if (holder)
        *holder = nullptr;
    return 0;
}
STANDIN int ConvCheckSource(cConvHolder**, const char*, uint32_t* step, char* version, uint32_t versionSize)
{
    if (step)
        *step = 0;
    if (version && versionSize > 0)
        version[0] = '\0';
    return kNoConversion;
}
STANDIN int ConvRun(cConvHolder**, const char*, const char*, uint32_t, bool* aborted, char* messages, uint32_t size)
{
    if (aborted)
        *aborted = false;
    if (messages && size > 0)
        messages[0] = '\0';
    return kNoConversion;
}
STANDIN void ConvErrorText(cConvHolder**, int, char* text, uint32_t size, const char*)
{
    if (text && size > 0)
        text[0] = '\0';
}
STANDIN void ConvDestroy(cConvHolder** holder)
{
    if (holder)
        *holder = nullptr;
}
