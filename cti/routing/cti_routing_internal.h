// Pieces shared by the routing and group files.
#pragma once

#include <cstring>

#include "common/text/text_utils.h"

// Registration of the routing and group table hooks, one per table.
void CtiRoutingRegisterHooks();
void CtiGroupRegisterHooks();

// The value after a keyword that begins the token, case ignored; null when
// the token does not begin with it.
inline const char* CtiTokenValue(const char* token, const char* keyword) {
    const size_t n = std::strlen(keyword);
    for (size_t i = 0; i < n; ++i)
        if (token[i] == '\0' || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + n;
}
