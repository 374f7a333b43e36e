// Stand-ins of the value names of the link-layer port until the hardware
// resources land.
#include "hardware/hw_service.h"

namespace {

const char* NameOf(uint32_t value, const char* const* names, uint32_t count, const char* other)
{
    return value < count ? names[value] : other;
}

}  // namespace

[[gnu::weak]] const char* MlmMpxModeName(uint32_t value)
{
    static constexpr const char* kNames[] = {"NO", "YES", "EXT"};
    return NameOf(value, kNames, 3, "Unk");
}

[[gnu::weak]] const char* MlmCallTypeName(uint32_t value)
{
    static constexpr const char* kNames[] = {"NO", "DATA", "VOICE", "ALL"};
    return NameOf(value, kNames, 4, "Unknown");
}

[[gnu::weak]] const char* MlmAutoconnectModeName(uint32_t value)
{
    static constexpr const char* kNames[] = {"DOD", "NAILED-UP"};
    return NameOf(value, kNames, 2, "Unk");
}
