// Value texts, headings and number stores shared by the PPP family.
#include "services/ppp/ppp_shared.h"

#include <cstring>

#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "confdb/cfg_error.h"
#include "confdb/ports/port_container.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"

namespace ppp {

namespace {

// Total width of a heading line from its "- " to its last dash, with the indent not counted. For
// the title "Link" (length 4), AppendHeading writes "- ", "Link", a blank and 65 dashes: 2 + 4 + 1
// + 65 = 72.
constexpr uint32_t kHeadingWidth = 72;
// Longest sub-address text StoreSubaddress accepts. Its field array is one byte larger, so the
// stored field always ends in a zero byte.
constexpr uint32_t kSubaddressMax = 20;

}  // namespace

// For kNoMax it returns a string literal and leaves buffer untouched, so callers must print the
// returned pointer rather than buffer. Other values are written in decimal into the 8-character
// buffer; 65534, the largest, needs 5 digits.
const char* NoMaxText(uint16_t value, char* buffer)
{
    if (value == kNoMax)
        return "NOMAX";
    cTextStream s;
    s.Bind(buffer, 8);
    s.AppendUInt(value);
    s.Finish();
    return buffer;
}

void AppendHeading(cTextStream& s, const char* title)
{
    const uint32_t length = static_cast<uint32_t>(std::strlen(title));
    s.AppendSpaces(kIndent).AppendText("- ").AppendText(title).AppendChar(' ');
    // The ternary keeps the unsigned subtraction from wrapping. A title of 69 or more characters
    // gets no dashes rather than about four billion.
    s.AppendRepeat('-', kHeadingWidth > length + 3 ? kHeadingWidth - 3 - length : 0).AppendNewline();
}

const char* PortNameText(uint16_t port, char* buffer, uint32_t size)
{
    // Returns "NONE" when there is no port, when the owner lookup fails, or when it yields an
    // empty name. Otherwise it returns buffer.
    if (port == kPortNone || !ResPortOwnerToBuffer(port, buffer, size) || buffer[0] == '\0')
        return "NONE";
    return buffer;
}

uint16_t PortResourceType(uint16_t port)
{
    uint16_t type = 0;
    uint16_t number = 0;
    // The resource number is fetched but discarded. A failed lookup gives 0, the same as
    // kPortNone.
    if (port == kPortNone || PortGetResource(port, &type, &number) != CFG_SUCCESS)
        return 0;
    return type;
}

int ParseU16NoMax(const char* text, uint16_t* value)
{
    // The keyword is matched case-insensitively, so "nomax" and "NoMax" also select 0xFFFF.
    if (TxtEqualNoCase(text, "NOMAX")) {
        *value = kNoMax;
        return CFG_SUCCESS;
    }
    uint32_t number = 0;
    if (!ValParseU32(text, &number))
        return CFG_INVALID_VALUE;
    // 65535 typed as digits is refused, so the stored 0xFFFF can only come from the NOMAX keyword.
    // Larger numbers are refused by the same test.
    if (number >= kNoMax)
        return CFG_OUT_OF_RANGE;
    *value = static_cast<uint16_t>(number);
    return CFG_SUCCESS;
}

int ParseU16NoZero(const char* text, uint16_t* value)
{
    if (TxtEqualNoCase(text, "NO")) {
        *value = 0;
        return CFG_SUCCESS;
    }
    uint32_t number = 0;
    if (!ValParseU32(text, &number))
        return CFG_INVALID_VALUE;
    // 0 is reachable only through the keyword "NO". Typed digits must be 1..65535.
    if (number == 0 || number > UINT16_MAX)
        return CFG_OUT_OF_RANGE;
    *value = static_cast<uint16_t>(number);
    return CFG_SUCCESS;
}

int StoreNumberFull(uint16_t port, uint16_t paramId, const char* text, char noDigits)
{
    // Only '#' selects ValStorePortNumberFull; any other mark, not just '*', takes the star
    // routine. Note that the two routines take their arguments in different orders.
    return noDigits == '#' ? ValStorePortNumberFull(text, port, paramId) : PortSetNumberFullStar(text, port, paramId);
}

int StoreNumber(uint16_t port, uint16_t paramId, const char* text, char noDigits)
{
    return noDigits == '#' ? PortSetNumberHash(text, port, paramId) : PortSetNumberStar(text, port, paramId);
}

int StoreSubaddress(uint16_t port, uint16_t paramId, const char* text, char noDigits)
{
    if (!text)
        return CFG_INVALID_VALUE;
    // The scan is capped at 21 characters, so an over-long text is caught as CFG_INVALID_LENGTH
    // without reading all of it.
    const size_t length = strnlen(text, kSubaddressMax + 1);
    if (length == 0)
        return CFG_OUT_OF_RANGE;
    if (length > kSubaddressMax)
        return CFG_INVALID_LENGTH;
    char field[kSubaddressMax + 1] = {};
    // A text that is just the no-digits mark ("*" or "#") leaves the field all zeros, which clears
    // the sub-address. Any other text is checked character by character and upper-cased, and a
    // non-graphic character rejects the whole text before anything is stored.
    if (!(length == 1 && text[0] == noDigits)) {
        for (size_t i = 0; i < length; ++i) {
            if (!ValIsGraphic(static_cast<unsigned char>(text[i])))
                return CFG_INVALID_VALUE;
            field[i] = TxtToUpper(text[i]);
        }
    }
    // The full 21-byte field, zero padding included, is always passed, whatever the text's length.
    uint32_t size = sizeof field;
    return PortSetParam(port, paramId, field, &size);
}

const char* NumberFullText(const uint8_t* field, char* buffer, char mark)
{
    return PartyNumberFullFieldText(field, buffer, mark);
}

const char* NumberText(const uint8_t* field, char* buffer, char mark)
{
    return PartyNumberFieldText(field, buffer, mark);
}

const char* FieldText(const uint8_t* field, uint32_t size, char* buffer, const char* mark)
{
    // The scan is capped at size, so a field filling its whole width with no terminator is still
    // read safely. buffer must hold size + 1 bytes.
    const size_t length = strnlen(reinterpret_cast<const char*>(field), size);
    if (length == 0)
        return mark;
    std::memcpy(buffer, field, length);
    buffer[length] = '\0';
    return buffer;
}

// The value is copied into a 4-byte array, and the store receives its first width bytes. width is
// expected to be 1, 2 or 4, matching the parameter's stored length.
int SetValue(uint16_t port, uint16_t paramId, uint32_t value, uint32_t width)
{
    uint8_t bytes[4] = {};
    std::memcpy(bytes, &value, sizeof value);
    uint32_t length = width;
    return PortSetParam(port, paramId, bytes, &length);
}

}  // namespace ppp
