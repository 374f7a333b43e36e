// Stand-ins of the backup copy and the quick save until the store builds
// them: weak, so the store's own definitions take their place once linked.
// They answer as a file engine that cannot open the file.
#include "convert/store_file_pending.h"

#define STANDIN [[gnu::weak]]

namespace {
constexpr int kCannotOpen = 1;
}  // namespace

STANDIN int CfgSaveBackup(const char*, const char*, int* detail)
{
    if (detail)
        *detail = 1;
    return kCannotOpen;
}

STANDIN int CfgSaveBigTables() { return kCannotOpen; }
