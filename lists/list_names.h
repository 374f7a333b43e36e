// Name services of the named lists: quoted list references in texts, list
// names by id and item types.
#pragma once

#include <cstdint>

#include "common/values/list_name_lookup.h"

bool ListIsQuotedIdentifier(const char* text, uint32_t length);
int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed);

// Stand-in registry of list names and item types, used until the list
// tables exist: Reset empties it (and says whether the list table is
// present), Define fills one slot.
void ListStandInReset(bool tablePresent);
void ListStandInDefine(uint8_t listId, const char* name, uint8_t itemType);
