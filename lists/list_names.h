// Name services of the named lists: quoted list references in texts, list
// names by id and item types. The field values reach the ones they need
// through the record of common/values/value_services.h.
#pragma once

#include <cstdint>

#include "common/values/list_name_lookup.h"

class cTextStream;

bool ListIsQuotedName(const char* text);
int ListIdFromQuotedName(const char* text, uint8_t* listId);
// At most kListNameTextSize bytes with the terminator.
uint32_t ListFormatName(uint32_t listId, char* buffer, bool quoted);
int ListAppendName(uint32_t listId, cTextStream& out);
int ListGetItemType(uint32_t listId, uint8_t* itemType);
bool ListIsQuotedIdentifier(const char* text, uint32_t length);
int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed);
// A list reference of a setting: "#" or NONE 0, "*" or ANY 255, else the name
// (or id) of a list of at most 16 characters; 14 for an empty or longer text.
int ListRefFromText(const char* text, uint8_t* listId);
