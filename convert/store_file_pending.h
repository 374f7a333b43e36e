// The store's top-level file operations that the commands call; declared
// here until the store's own header holds them.
#pragma once

#include <cstdint>

#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_load.h"

int CfgSave(const char* path, uint32_t kind, bool clearModified);
int CfgSaveBackup(const char* current, const char* backup, int* detail);
int CfgSaveBigTables();
