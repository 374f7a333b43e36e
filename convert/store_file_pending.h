// The store's file operations that the commands call and that the store does
// not hold yet; declared here until the store's own header holds them.
#pragma once

#include <cstdint>

int CfgSave(const char* path, uint32_t saveKind, uint32_t clearMarks);
int CfgSaveBackup(const char* current, const char* backup, int* detail);
int CfgSaveBigTables();
