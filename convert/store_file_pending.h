// The store's top-level file operations that the commands call; declared
// here until the store's own header holds them.
#pragma once

#include <cstdint>

int CfgSave(const char* path, uint32_t kind, bool clearModified);
int CfgSaveBackup(const char* current, const char* backup, int* detail);
int CfgSaveBigTables();
int CfgLoadChecked(const char* path);
const char* CfgFileErrorText(int code);
int CfgGetLastFileErrno();
