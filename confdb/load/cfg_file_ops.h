// Top-level operations on configuration files: saves, the backup copy, the
// quick save of the big tables, the memory image, the checked reload and the
// file information. Results are file engine codes.
#pragma once

#include <cstdint>

// Scans a file for its mandatory blocks and only then replaces the store with
// its contents.
int CfgReloadChecked(const char* path);
