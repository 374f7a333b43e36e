// Stand-in of the system and exceptions log readers: each reader is only a
// flag until their displays are built; closing a handle closes the host file.
// The debug log reader is in dbg_log_reader.cpp.
#include "diag/log_readers.h"

#include <unistd.h>

namespace {

struct cLogReaderFlag {
    bool created = false;
};

cLogReaderFlag g_sysLog;
cLogReaderFlag g_xcpLog;

int CreateReader(cLogReaderFlag& reader)
{
    if (reader.created)
        return 1;
    reader.created = true;
    return 0;
}

int CloseThrough(const cLogReaderFlag& reader, int32_t handle)
{
    if (!reader.created)
        return 2;
    if (handle < 0)
        return 0;
    return ::close(handle) == 0 ? 0 : 1;
}

}  // namespace

int LogSysInit() { return CreateReader(g_sysLog); }
int LogXcpInit() { return CreateReader(g_xcpLog); }

int LogSysClose(int32_t handle) { return CloseThrough(g_sysLog, handle); }
int LogXcpClose(int32_t handle) { return CloseThrough(g_xcpLog, handle); }
