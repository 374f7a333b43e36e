// Readers of the appliance's system, debug and exceptions logs: creation at
// start-up and closing of a handle that a display command holds open.
#pragma once

#include <cstdint>

#include "diag/dbg_log.h"

// Each creates its reader once: 0, or 1 when the reader exists already.
int LogSysInit();
int LogXcpInit();
// Close the file handle held by a display command through the reader: 2 when
// the reader does not exist, otherwise the reader's result. The debug log's
// LogDbgInit and LogDbgClose are declared with its reader.
int LogSysClose(int32_t handle);
int LogXcpClose(int32_t handle);
