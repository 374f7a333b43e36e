// Files written under names the program chooses (a log it re-creates, an
// extracted file, the window settings) and under names the user gives.
//
// A folder that another user may write can hold, under a name the program
// chooses, a symbolic link that user planted or swapped in. Such a name is
// opened relative to a descriptor of its folder, never through a link that
// the running user does not own (the rule the kernel applies in sticky
// folders); a new file is made with O_EXCL and O_NOFOLLOW, and an existing
// one is only opened: the caller empties it (ftruncate) once it has checked
// what it opened. Results are the host's error numbers; a refused link is
// ELOOP (40).
#pragma once

#include "common/os/file.h"

#include <string>

// How FileOpenChosen opens.
enum : unsigned {
    // A missing file is made (never through a link).
    kChosenCreate = 1,
    // The folders of the path are the program's own choice: each is opened
    // in turn without following a link. Otherwise the folder part is the
    // user's and is followed as the kernel does.
    kChosenOwnFolders = 2,
    // With kChosenOwnFolders: missing folders are made (mode 0777, less the
    // umask).
    kChosenMakeFolders = 4,
    // An existing file that refuses writing (13) is given read and write for
    // its owner first, then opened.
    kChosenMakeWritable = 8,
    // Opened for reading only, never made: only a regular file is taken
    // (a pipe or a device is ENXIO, a folder EISDIR), without waiting on a
    // pipe's writer.
    kChosenReadOnly = 16,
};

// A file opened for reading and writing, with where it lies.
class cChosenFile {
public:
    cChosenFile() = default;
    ~cChosenFile();
    cChosenFile(const cChosenFile&) = delete;
    cChosenFile& operator=(const cChosenFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Descriptor() const { return m_fd; }
    // Gives the descriptor away (to a cFile); the object keeps where the
    // file lies, for DeleteMade and DeleteOpened.
    int Release();
    // This open made the file (false: it took the file that was there).
    bool Made() const { return m_made; }
    const cFileId& Id() const { return m_id; }
    // Closes the descriptor (when still held) and the folder.
    void Close();
    // Makes the file's name durable: syncs the folder where it lies (the
    // file open at fileFd serves where the folder cannot be read; see
    // FileSyncFolder). 0 or the host's error.
    int SyncFolder(int fileFd = -1) const;
    // Removes the file this open made, while its name in its folder still
    // leads to it; a file that was there, or a name that leads elsewhere
    // now, is left. True when removed.
    bool DeleteMade();
    // Removes the file this open made or took, while its name in its folder
    // still leads to it (a copy into it failed); a name that leads elsewhere
    // now is left. True when removed.
    bool DeleteOpened();

private:
    friend int FileOpenChosen(int dirFd, const char* path, unsigned how, cChosenFile* file);
    friend int FileOpenNamed(const char* path, cChosenFile* file);
    // Holds the file just opened in folder dir (error 0), or closes both,
    // removing the name when the open made it: the error.
    int Take(int dir, const std::string& name, int fd, bool made, int error);

    int m_fd = -1;
    int m_folder = -1;  // where the file lies (a link followed to its target)
    std::string m_name;  // its name in that folder
    bool m_made = false;
    cFileId m_id;
};

// Opens the file at path below the folder dirFd (AT_FDCWD: the current
// folder) for reading and writing (for reading with kChosenReadOnly): the
// last name first without following a link; a link is followed only when
// the running user owns it, else ELOOP (a link to a link counts each one,
// 40 at most). Nothing is truncated.
// 0 with the file open, or the host's error with nothing open; a refusal
// makes no file and writes none.
int FileOpenChosen(int dirFd, const char* path, unsigned how, cChosenFile* file);

// Walks the folders of path below dirFd (every name of it a folder), each
// opened without following a link, made when missing with make (in the mode
// given, less the umask). 0 with *folderFd (O_PATH, closed on exec; the
// caller closes it), or the host's error: ELOOP for a link, ENOTDIR for a
// name that is no folder.
int FileOpenChosenFolder(int dirFd, const char* path, bool make, unsigned mode, int* folderFd);

// Opens a file the user named, for reading and writing: a new file is made
// without following a link (O_EXCL, O_NOFOLLOW), an existing name may be a
// link, which is followed as the kernel does (as the user decided). Opened
// once: the caller checks what it opened (FileIsOpenFile) before emptying
// it through the descriptor. 0 or the host's error.
int FileOpenNamed(const char* path, cChosenFile* file);

// True when the name (links followed) leads to the open file.
bool FileIsOpenFile(int fd, const char* path);
// True when a name in the folder of file, equal to its last name without
// regard to case (ASCII), leads to the open file.
bool FileIsOpenFileNoCase(int fd, const char* file);
// True when the open file is a device, a pipe or a socket.
bool FileIsOpenDevice(int fd);
