// Named-list services used by the configuration store and the field values.
//
// List ids are 1..250; 0 means no list. Results are store result codes.
#pragma once

#include <cstdint>

// List blocks of the configuration file (data after the 4-byte record head).
int ListLoadBlock(const uint8_t* data, uint32_t length, uint32_t ordinal);
int ListReloadBlock(const uint8_t* data, uint32_t length, uint32_t ordinal);
uint32_t ListEntrySize(uint32_t listId, bool withItems);
uint32_t ListItemStoredSize(const uint8_t* itemRow, uint8_t itemType);

// Fields of a row of the list table.
bool ListIsVirtual(const uint8_t* listRow);
uint32_t ListFirstItemOf(const uint8_t* listRow);
uint32_t ListItemCountOf(const uint8_t* listRow);

// Reference counting of the holders of a list reference.
int ListAddRef(uint32_t listId);
int ListRelease(uint32_t listId);

uint32_t ListItemMaxRows();

// Lists the system builds and keeps.
int ListBuildPrivateNetworks();
void ListRefreshClusterNumbers();
int ListBuildClusterNumbers();
int ListBuildIaxNumbers();
int ListBuildSipNumbers();
int ListDropClusterNumbers();
int ListDropIaxNumbers();
int ListDropSipNumbers();
int ListOnCtiSysRemoved();
int ListGetPrivateNetworksId(uint8_t* listId);
void ListEnsureVoNetNumbers();
void ListEnsureVoUserNumbers();

// Telephone number prefixes.
void NumPrefixInit();
void NumPrefixReload();

// Items.
bool ListMatchResource(uint32_t listId, uint16_t resourceType, uint16_t resourceNumber);
int ListDeleteItemText(uint32_t listId, const char* itemText);
