// Name services of the named lists: quoted list references in texts, list
// names by id and item types. The field values reach the ones they need
// through common/values/list_name_lookup.h.
#pragma once

#include <cstdint>

#include "common/values/list_name_lookup.h"

bool ListIsQuotedIdentifier(const char* text, uint32_t length);
int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed);
