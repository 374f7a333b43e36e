// List-name lookup that the field values call for quoted list references;
// the named lists (lists/list_names.cpp) define it.
#pragma once

#include <cstdint>

class cTextStream;

// Buffer size that holds every text ListFormatName writes.
inline constexpr uint32_t kListNameTextSize = 19;

bool ListIsQuotedName(const char* text);
int ListIdFromQuotedName(const char* text, uint8_t* listId);
uint32_t ListFormatName(uint32_t listId, char* buffer, bool quoted);
int ListAppendName(uint32_t listId, cTextStream& out);
int ListGetItemType(uint32_t listId, uint8_t* itemType);
