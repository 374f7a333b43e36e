#include "common/os/process_start.h"

#include "common/os/out_of_memory.h"

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The lowest free number is the one just found closed: the open takes it.
void HoldStandardDescriptor(int fd)
{
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
        return;
    // Without the null device, a descriptor that reads and writes nothing
    // still keeps the number.
    if (::open("/dev/null", O_RDWR) < 0)
        ::open("/", O_PATH | O_DIRECTORY);
}

}  // namespace

void OsStartProcess()
{
    // localtime_r and mktime do not read the zone again while TZ stays as
    // it is; tzset reads it now.
    ::tzset();
    for (int fd = 0; fd <= 2; ++fd)
        HoldStandardDescriptor(fd);
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
    const mode_t mask = ::umask(0);
    ::umask(mask & (S_IRWXG | S_IRWXO));
    OsHandleOutOfMemory();
}
