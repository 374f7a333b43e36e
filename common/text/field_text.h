// Fixed text fields of records and table rows. A field read from a file need
// not hold its NUL: its text ends at the first NUL or at the field's end, and
// is only ever read through these bounded forms.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

// The text of a fixed field.
inline std::string_view FieldText(const char* field, size_t size)
{
    return field ? std::string_view(field, strnlen(field, size)) : std::string_view();
}

template <size_t N>
std::string_view FieldText(const char (&field)[N])
{
    return FieldText(field, N);
}

// Copies a field's text into a buffer as a terminated text, cut at
// size - 1 characters; returns the buffer.
template <size_t N>
char* FieldCopy(char* out, size_t size, const char (&field)[N])
{
    if (!out || size == 0)
        return out;
    const std::string_view text = FieldText(field);
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return out;
}
