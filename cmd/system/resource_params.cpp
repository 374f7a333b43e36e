// Resource parameters: the description that every resource type offers.
#include <cstring>

#include "cli/session.h"
#include "common/text/text_utils.h"
#include "confdb/resources/resource_list.h"

namespace {
constexpr size_t kDescriptionMax = 80;
}  // namespace

CfgError CCliSession::SetResourceDescription(uint32_t type, uint32_t number, const char* text)
{
    std::memset(scratchB, 0, sizeof scratchB);
    if (!text)
        return CFG_INVALID_POINTER;
    TxtUnquote(text, scratchB, sizeof scratchB);
    const size_t length = strnlen(scratchB, sizeof scratchB);
    if (length > kDescriptionMax)
        return CFG_INVALID_LENGTH;
    // Types and numbers are 16-bit in the store; a wider value names nothing.
    if (type > UINT16_MAX)
        return CFG_INVALID_RESOURCE_TYPE;
    if (number > UINT16_MAX)
        return CFG_INVALID_RESOURCE_INDEX;
    return ResSetDescription(static_cast<uint16_t>(type), static_cast<uint16_t>(number), scratchB,
                             static_cast<uint32_t>(length));
}
