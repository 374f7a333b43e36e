// Parsers of the list and range forms of a resource argument.
#include "cmd/system/resource_args.h"

#include <cstring>

#include "common/text/validators.h"
#include "confdb/cfg_error.h"
#include "confdb/resources/resource_types.h"

namespace {

// Returned in place of a store code when the same-type test fails, so a mixed list can be told
// apart from a malformed element.
constexpr int kDifferentTypes = 18;

bool IsListChar(unsigned char c) { return ValIsAlnum(c) || c == '-' || c == ','; }

}  // namespace

bool DevIsResListSyntax(const char* text)
{
    if (!text || text[0] == '\0')
        return false;
    const size_t length = std::strlen(text);
    // Testing only the two ends refuses a leading or trailing dash or comma; a doubled comma
    // inside, as in "A,,B", passes here and is refused later as an empty element.
    if (!ValIsAlnum(static_cast<unsigned char>(text[0])) ||
        !ValIsAlnum(static_cast<unsigned char>(text[length - 1])))
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (!IsListChar(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// Each comma is overwritten with a terminator while its element is parsed and written back before
// the result is checked, so every return leaves the caller's text as it was.
int ResCmdParseResList(char* text, bool sameType, uint16_t* commonType)
{
    if (!DevIsResListSyntax(text))
        return CFG_INVALID_VALUE;
    uint16_t first = kResNone;
    char* element = text;
    for (;;) {
        char* comma = std::strchr(element, ',');
        if (comma)
            *comma = '\0';
        uint16_t type = kResNone;
        int32_t number = 0;
        int r = element[0] == '\0' ? CFG_INVALID_VALUE : ResParseName(element, &type, &number, false);
        // A number of 0 or below is refused before the cast, so a negative value never reaches
        // ResIsValidNumber as a large uint16_t.
        if (r == CFG_SUCCESS && (number <= 0 || !ResIsValidNumber(type, static_cast<uint16_t>(number))))
            r = CFG_INVALID_VALUE;
        if (r == CFG_SUCCESS && sameType) {
            // kResNone marks that no element has been accepted yet; the first accepted element
            // fixes the type the later ones must match.
            if (first == kResNone)
                first = type;
            else if (type != first)
                r = kDifferentTypes;
        }
        if (comma)
            *comma = ',';
        if (r != CFG_SUCCESS)
            return r;
        if (!comma)
            break;
        element = comma + 1;
    }
    // commonType is written only on success and only when it is not null.
    if (sameType && commonType)
        *commonType = first;
    return CFG_SUCCESS;
}

bool DevIsResourceList(char* text) { return ResCmdParseResList(text, false, nullptr) == CFG_SUCCESS; }

bool ResCmdParseTypeRange(char* text, bool keepColon, bool check, uint16_t* type, uint16_t* first,
                          uint16_t* last)
{
    if (!text || !std::strchr(text, '-'))
        return false;
    char* colon = std::strchr(text, ':');
    // Five digits at most keeps the sum from overflowing: the largest, 99999, fits in uint32_t and
    // is refused by the UINT16_MAX test below.
    if (!colon || !ValIsDigits(colon + 1) || std::strlen(colon + 1) > 5)
        return false;
    *colon = '\0';
    uint16_t t = kResNone;
    int32_t n = 0;
    if (ResParseName(text, &t, &n, false) != CFG_SUCCESS || n <= 0 || ResIsSingleInstanceType(t))
        return false;
    uint32_t m = 0;
    for (const char* p = colon + 1; *p; ++p)
        m = m * 10 + static_cast<uint32_t>(*p - '0');
    // The colon goes back before the later tests, so with keepColon the text is whole again even
    // when the last number or the check fails.
    if (keepColon)
        *colon = ':';
    if (m > UINT16_MAX)
        return false;
    // With check, equal numbers fail too: first 5 and last 5 is refused because 5 <= 5; without
    // check a reversed range is returned as is.
    if (check && (!ResIsValidNumber(t, static_cast<uint16_t>(n)) || !ResIsValidNumber(t, static_cast<uint16_t>(m)) ||
                  m <= static_cast<uint32_t>(n)))
        return false;
    if (type)
        *type = t;
    if (first)
        *first = static_cast<uint16_t>(n);
    if (last)
        *last = static_cast<uint16_t>(m);
    return true;
}
