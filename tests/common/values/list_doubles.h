// Doubles of the list names for the field value tests that stand in for the
// store: a registry of list names and item types by id.
#pragma once

#include <cstdint>

// Empties the registry; without the table every lookup answers 10.
void ListDoubleReset(bool tablePresent);
void ListDoubleDefine(uint8_t listId, const char* name, uint8_t itemType);
