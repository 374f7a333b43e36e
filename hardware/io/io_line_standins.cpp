// Stand-ins of the line accessors of the remote I/O and camera rows, until
// their tables are built: no such table.
#include "hardware/hw_service.h"

[[gnu::weak]] CfgError RioGetLineParam(uint32_t, uint32_t, uint32_t, uint16_t, void*, uint32_t*)
{
    return CFG_TABLE_NOT_PRESENT;
}
[[gnu::weak]] CfgError RioSetLineParam(uint32_t, uint32_t, uint32_t, uint16_t, const void*, uint32_t*, bool)
{
    return CFG_TABLE_NOT_PRESENT;
}
[[gnu::weak]] CfgError RvsGetLineParam(uint32_t, uint32_t, uint32_t, uint16_t, void*, uint32_t*)
{
    return CFG_TABLE_NOT_PRESENT;
}
[[gnu::weak]] CfgError RvsSetLineParam(uint32_t, uint32_t, uint32_t, uint16_t, const void*, uint32_t*, bool)
{
    return CFG_TABLE_NOT_PRESENT;
}
