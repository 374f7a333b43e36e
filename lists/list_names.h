// Name services of the named lists: quoted list references in texts, list
// names by id and item types. The field values of the support library reach
// the lists through these.
#pragma once

#include <cstdint>

class cTextStream;

// Buffer size that holds every text ListFormatName writes.
inline constexpr uint32_t kListNameTextSize = 19;

bool ListIsQuotedName(const char* text);
int ListIdFromQuotedName(const char* text, uint8_t* listId);
uint32_t ListFormatName(uint32_t listId, char* buffer, bool quoted);
int ListAppendName(uint32_t listId, cTextStream& out);
bool ListIsQuotedIdentifier(const char* text, uint32_t length);
int ListIdByName(const char* name, uint8_t* listId, int digitsAllowed);
int ListGetItemType(uint32_t listId, uint8_t* itemType);
