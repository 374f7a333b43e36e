// Plain-ASCII comparisons of the session, without regard to case.
#pragma once

#include <cstddef>

inline char CliUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// True when the first n characters of a and b agree (both may end earlier,
// together).
inline bool CliEqualNoCaseN(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (CliUpper(a[i]) != CliUpper(b[i]))
            return false;
        if (a[i] == '\0')
            return true;
    }
    return true;
}

inline bool CliEqualNoCase(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        if (CliUpper(*a) != CliUpper(*b))
            return false;
        if (*a == '\0')
            return true;
    }
}
