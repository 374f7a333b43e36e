// One changer of a folder's names at a time, among the programs that agree
// to it: an exclusive lock (flock) on the folder that holds a path's last
// name. The system drops the lock when its holder ends, however it ends, so
// a lock never outlives the process that took it.
#pragma once

class cFolderLock {
public:
    cFolderLock() = default;
    ~cFolderLock();
    cFolderLock(const cFolderLock&) = delete;
    cFolderLock& operator=(const cFolderLock&) = delete;

    // Waits for the lock of the folder that holds the path's last name.
    // 0 once held; EINTR when a signal broke the wait (the call may be made
    // again); the host's error otherwise (a folder that cannot be read, a
    // file system without locks), with nothing held.
    int Take(const char* path);
    // Lets the lock go; nothing when none is held.
    void Release();
    bool IsHeld() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};
