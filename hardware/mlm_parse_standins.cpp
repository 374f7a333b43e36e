// Stand-ins of the value parsers of the link-layer port until the hardware
// resources land.
#include <iterator>

#include "common/text/text_utils.h"
#include "confdb/cfg_error.h"
#include "hardware/hw_service.h"

namespace {

// Matches the text against each name in order, with no regard to case, and stores the matching
// name's index as the value; for example "yes" against {"NO", "YES", "EXT"} stores 1.
int ParseName(const char* text, uint8_t* value, const char* const* names, uint8_t count)
{
    // The loop runs only while text and value are both non-null, so a null argument skips the
    // search.
    for (uint8_t i = 0; text && value && i < count; ++i) {
        if (TxtEqualNoCase(text, names[i])) {
            *value = i;
            return CFG_SUCCESS;
        }
    }
    // A null argument, or a text that matches no name, gives this result and leaves *value
    // unchanged.
    return CFG_INVALID_VALUE;
}

}  // namespace

[[gnu::weak]] int MlmParseMpxMode(const char* text, uint8_t* value)
{
    static constexpr const char* kNames[] = {"NO", "YES", "EXT"};
    return ParseName(text, value, kNames, std::size(kNames));
}

[[gnu::weak]] int MlmParseCryptMode(const char* text, uint8_t* value)
{
    static constexpr const char* kNames[] = {"NO", "DATA", "VOICE", "ALL"};
    return ParseName(text, value, kNames, std::size(kNames));
}

[[gnu::weak]] int MlmParseAutoconnectMode(const char* text, uint8_t* value)
{
    static constexpr const char* kNames[] = {"DOD", "NAILED-UP"};
    return ParseName(text, value, kNames, std::size(kNames));
}
