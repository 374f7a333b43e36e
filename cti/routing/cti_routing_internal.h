// Pieces shared by the routing and group files.
#pragma once

#include <cstring>

#include "common/text/text_utils.h"
#include "confdb/cfg_error.h"

// Registration of the routing and group table hooks, one per table.
void CtiRoutingRegisterHooks();
void CtiGroupRegisterHooks();

class CTabConfClass;
// The routing table's starting rows: a rule's defaults, the factory rules of
// a new table, and used rows packed before free ones after a load.
CfgError CtiRoutingSetRowDefaults(CTabConfClass& table, uint32_t row);
void CtiRoutingAddFactoryRules(CTabConfClass& table);
CfgError CtiRoutingPackRows(CTabConfClass& table);

// The value after a keyword that begins the token, case ignored; null when
// the token does not begin with it.
inline const char* CtiTokenValue(const char* token, const char* keyword) {
    const size_t n = std::strlen(keyword);
    for (size_t i = 0; i < n; ++i)
        if (token[i] == '\0' || TxtToUpper(token[i]) != TxtToUpper(keyword[i])) return nullptr;
    return token + n;
}
