// Doubles of the list names for the field value tests that stand in for the
// store: a registry of list names and item types by id.
#pragma once

#include <cstdint>

class cTextStream;

// Empties the registry; without the table every lookup answers 10.
void ListDoubleReset(bool tablePresent);
void ListDoubleDefine(uint8_t listId, const char* name, uint8_t itemType);

// The list services of the values as the registry answers them.
int ListDoubleIdFromQuotedName(const char* text, uint8_t* listId);
int ListDoubleGetItemType(uint32_t listId, uint8_t* itemType);
int ListDoubleAppendName(uint32_t listId, cTextStream& out);
uint32_t ListDoubleFormatName(uint32_t listId, char* buffer, bool quoted);
