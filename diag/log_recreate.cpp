// The re-creation of a log (C L, C LE): the log's name is opened as the
// program's own in a folder others may write, and the file checked before
// anything is emptied.
#include <fcntl.h>

#include "common/os/file.h"
#include "common/os/file_chosen.h"
#include "confdb/console_services.h"
#include "diag/log_readers.h"

int LogOpenToRecreate(const char* name, cLogRecreate* log)
{
    // A log that is a file the session holds is not re-created: the name is
    // looked at first, so that nothing is made for it, and the file opened
    // then, since the name may be swapped in between.
    if (ConIsHeldFile(name, kConHeldAll))
        return kLogHeldFile;
    cChosenFile& chosen = log->where;
    if (int error = FileOpenChosen(AT_FDCWD, name, kChosenCreate, &chosen))
        return error;
    // A file that was there is checked again as opened; a file this open
    // made is none of the held files.
    if (!chosen.Made() && ConIsHeldOpenFile(chosen.Descriptor(), kConHeldAll)) {
        chosen.Close();
        return kLogHeldFile;
    }
    // Devices and pipes have no length to cut.
    log->device = FileIsOpenDevice(chosen.Descriptor());
    log->file.Attach(chosen.Release());
    if (int error = chosen.Made() || log->device ? 0 : log->file.SetLength(0)) {
        log->file.Close();
        return error;
    }
    return 0;
}

int LogSyncRecreated(cLogRecreate* log)
{
    if (const int error = log->device ? 0 : log->file.Commit())
        return error;
    // A name the open made lasts only once its folder is synced.
    return log->where.Made() ? log->where.SyncFolder(log->file.Descriptor()) : 0;
}
