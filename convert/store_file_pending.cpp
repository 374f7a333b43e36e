// Stand-ins of the store's top-level file operations until they are built:
// weak, so the store's own definitions take their place once linked.
#include "convert/store_file_pending.h"

#define STANDIN [[gnu::weak]]

STANDIN int CfgSave(const char*, uint32_t, bool) { return 1; }
STANDIN int CfgSaveBackup(const char*, const char*, int* detail)
{
    if (detail)
        *detail = 1;
    return 1;
}
STANDIN int CfgSaveBigTables() { return 1; }
