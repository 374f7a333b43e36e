#include "common/os/folder_lock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

cFolderLock::~cFolderLock() { Release(); }

int cFolderLock::Take(const char* path)
{
    if (m_held)
        return 0;
    if (!path || !*path)
        return EINVAL;
    if (m_fd < 0) {
        const char* slash = std::strrchr(path, '/');
        const std::string folder =
            slash ? std::string(path, slash == path ? 1 : static_cast<size_t>(slash - path)) : std::string(".");
        // Reading is what a lock of a folder needs. Closed on exec, so that
        // no program started later holds the lock on.
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return errno ? errno : EIO;
    }
    if (::flock(m_fd, LOCK_EX) == 0) {
        m_held = true;
        return 0;
    }
    const int error = errno ? errno : EIO;
    if (error != EINTR)
        Release();
    return error;
}

void cFolderLock::Release()
{
    if (m_fd < 0)
        return;
    // Let go before the close, so that the lock ends at one known call.
    if (m_held)
        ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_held = false;
}
