// Files a run made and removes itself before it ends (a save's temporary
// file, a conversion's step and converted files, a new package). While one is
// guarded, the fatal path removes it before the program ends, as the run's
// own failure would; a guard that goes out of scope forgets it (the file was
// put in place, removed or kept on purpose). Only the file made is removed:
// its name is removed while it still leads to the file of the identity it was
// made with, never a file another program put under it.
#pragma once

#include "common/os/file.h"

class cMadeFileGuard {
public:
    cMadeFileGuard() = default;
    ~cMadeFileGuard() { Forget(); }
    cMadeFileGuard(const cMadeFileGuard&) = delete;
    cMadeFileGuard& operator=(const cMadeFileGuard&) = delete;

    // Guards the file of that name and identity, both kept by the caller and
    // read when the fatal path runs (an empty name then means no file). A
    // guard holds one file: guarding another forgets the first. Where every
    // place of the list is taken, the file is not guarded.
    void Guard(const char* path, const cFileId* id);
    void Forget();

private:
    int m_slot = -1;
};

// The fatal path: removes every file still guarded. Allocates nothing.
void OsRemoveGuardedFiles();
