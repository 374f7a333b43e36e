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
STANDIN int CfgLoadChecked(const char*) { return 1; }
STANDIN const char* CfgFileErrorText(int code)
{
    return code == 1 ? "File not found or error opening configuration file." : "Unknown error code.";
}
STANDIN int CfgGetLastFileErrno() { return 0; }
