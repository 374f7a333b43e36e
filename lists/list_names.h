// Name services of the named lists: quoted list references in texts, list
// names by id and item types. The field values reach the ones they need
// through common/values/list_name_lookup.h.
#pragma once

#include <cstdint>

#include "common/values/list_name_lookup.h"

bool ListIsQuotedIdentifier(const char* text, uint32_t length);
int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed);
// A list reference of a setting: "#" or NONE 0, "*" or ANY 255, else the name
// (or id) of a list of at most 16 characters; 14 for an empty or longer text.
int ListRefFromText(const char* text, uint8_t* listId);
