// Reading a resource name and checking a resource number. Kept apart from the
// rest of the type services: the field values link against these two alone.
#include <cstring>

#include "common/text/validators.h"
#include "confdb/cfg_error.h"
#include "confdb/resources/resource_types.h"

namespace {

// Longest text before the dash that can be a type name.
constexpr size_t kTypePartMax = 10;

// A decimal number of 1 to 5 digits that fits 16 bits.
bool ReadNumber(const char* text, uint32_t* value)
{
    // The five-digit limit keeps n at most 99999, so the 32-bit sum cannot overflow before the
    // 16-bit check below; for example, 70000 is read and then refused.
    size_t length = strlen(text);
    if (length == 0 || length > 5)
        return false;
    uint32_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        if (!ValIsDigit(static_cast<unsigned char>(text[i])))
            return false;
        n = n * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    if (n > 0xFFFF)
        return false;
    *value = n;
    return true;
}

}  // namespace

bool ResIsValidNumber(uint16_t type, uint16_t number)
{
    return number >= 1 && number <= ResMaxNumber(type);
}

// Every character is checked first: it must be a letter or digit, there may be at most one dash,
// and a star is allowed only as the last character and only when starAllowed.
int ResParseName(const char* text, uint16_t* type, int32_t* number, bool starAllowed)
{
    if (!text)
        return CFG_INVALID_VALUE;
    size_t length = strlen(text);
    const char* dash = nullptr;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '-') {
            if (dash)
                return CFG_INVALID_VALUE;
            dash = text + i;
        } else if (c == '*') {
            if (!starAllowed || i + 1 != length)
                return CFG_INVALID_VALUE;
        } else if (!ValIsAlnum(c)) {
            return CFG_INVALID_VALUE;
        }
    }

    // Text that is a whole type name needs no number: a single-instance type reports 1 and any
    // other type reports 0.
    uint16_t whole = ResTypeByName(text);
    if (whole != kResNone) {
        if (type)
            *type = whole;
        if (number)
            *number = ResIsSingleInstanceType(whole) ? 1 : 0;
        return CFG_SUCCESS;
    }

    // Otherwise a dash must split a non-empty type part of at most ten characters from a non-empty
    // number part.
    if (!dash || dash == text || dash[1] == 0)
        return CFG_INVALID_VALUE;
    size_t typeLength = static_cast<size_t>(dash - text);
    if (typeLength > kTypePartMax)
        return CFG_INVALID_VALUE;
    char typePart[kTypePartMax + 1];
    memcpy(typePart, text, typeLength);
    typePart[typeLength] = 0;
    uint16_t found = ResTypeByName(typePart);
    if (found == kResNone)
        return CFG_INVALID_VALUE;

    int32_t value = 0;
    uint32_t read = 0;
    if (ReadNumber(dash + 1, &read)) {
        // A well-formed number outside 1..kResMaxNumber is out of range rather than invalid, so a
        // number part of 0 gives CFG_OUT_OF_RANGE, while a number part of * with starAllowed
        // reports -1.
        if (read == 0 || read > kResMaxNumber)
            return CFG_OUT_OF_RANGE;
        value = static_cast<int32_t>(read);
    } else if (starAllowed && strcmp(dash + 1, "*") == 0) {
        value = -1;
    } else {
        return CFG_INVALID_VALUE;
    }
    // Each output may be null, and it is written only on success.
    if (type)
        *type = found;
    if (number)
        *number = value;
    return CFG_SUCCESS;
}
