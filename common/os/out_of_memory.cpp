/*
 * Sends allocations that fail to the fatal path, reserving its memory first.
 */
#include "common/os/out_of_memory.h"

#include "common/os/fatal_error.h"

void OsHandleOutOfMemory()
{
    OsReserveFatalMemory();
    std::set_new_handler(OsOutOfMemory);
}

void OsOutOfMemory() { OsFatalError(kOsFatalNoMemory, 0); }
