// Files over the host's low-level file calls.
//
// Results are the host's error numbers (0 = success); FileErrnoText gives a
// fixed text for each. Paths are host paths with '/'.
#pragma once

#include "common/os/calendar.h"

#include <cstdint>

// Open modes.
enum : int32_t {
    kFileReadWrite = 0,        // an existing file
    kFileReadWriteCreate = 1,  // created when missing
    kFileCreateTruncate = 2,   // created when missing, truncated to 0
    kFileReadOnly = 3,
    // Read-only, a regular file only: a pipe, device or socket is refused
    // with 6 (ENXIO) without waiting for a writer, a directory with 21.
    kFileReadRegular = 4,
    // Created here, never an existing file nor through a symbolic link
    // (read and write).
    kFileCreateNew = 5,
};

// What tells one file from another: its device and inode.
struct cFileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool known = false;
};

// The name of a file the program holds open at a descriptor,
// "/proc/self/fd/N": for the functions that take a name, it leads to that
// very file whatever the file's own names lead to now. cFile::Open takes
// such a name itself, without /proc (see there); any other open of it goes
// through the host's /proc.
struct cFileHeldName {
    explicit cFileHeldName(int fd);
    char text[32];
};

class cFile {
public:
    cFile() = default;
    ~cFile();
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    // 22 for a null path or an object that is already open. A held name
    // (cFileHeldName) of a regular file, opened to read (kFileReadOnly,
    // kFileReadRegular) or to read and write (kFileReadWrite) within what its
    // descriptor allows, is taken as a copy of that descriptor that keeps a
    // position of its own, from the file's start: the same file, never looked
    // up by a name, and the position of the descriptor held is not moved.
    int Open(const char* path, int32_t mode, int32_t unused = 0);
    int Close();  // 9 when not open
    int Read(void* buffer, uint32_t count, uint32_t* done);
    // Writes the whole buffer; a write cut short is continued, and a failure
    // gives the error of the write that failed (EFBIG past the file size
    // limit, ENOSPC, EPIPE ...).
    int Write(const void* buffer, uint32_t count, uint32_t* done);
    int Seek(int64_t offset);  // 22 for a negative offset or one beyond 31 bits
    int Tell(int64_t* offset);
    int GetLength(int64_t* length);
    int SetLength(int64_t length);
    int Commit();  // flushes the file to the disk
    // Modification time as local date and time; the millisecond is untouched.
    int GetTime(cDateTime* dt);
    int SetTime(const cDateTime& dt);
    // The identity of the open file.
    int Identify(cFileId* id);
    // The host descriptor; -1 when not open.
    int Descriptor() const { return m_handle; }
    // Takes over an open descriptor, which Close then closes; 22 for a bad
    // descriptor or an object that is already open.
    int Attach(int fd);

private:
    int32_t m_handle = -1;
    // The position of a held name's copy (read and written at it); -1: the
    // descriptor's own.
    int64_t m_at = -1;
};

// The same operations keeping the last error in the object.
class cFileEx {
public:
    cFileEx() = default;
    ~cFileEx();
    cFileEx(const cFileEx&) = delete;
    cFileEx& operator=(const cFileEx&) = delete;

    bool IsOpen() const { return m_handle >= 0; }
    int GetLastError() const { return m_lastError; }
    void Open(const char* path, int32_t mode);
    cFileEx& OpenEx(const char* path, int32_t mode);
    void Close();
    int32_t Read(void* buffer, uint32_t count);         // bytes read, -1 on failure
    int32_t Write(const void* buffer, uint32_t count);  // as cFile::Write: bytes written, -1 on failure
    int64_t Seek(int64_t offset);                       // the new offset or the error number
    int SetLength(int64_t length);
    int Commit();
    int64_t Tell();       // -1 on failure; the last error is kept
    int64_t GetLength();  // -1 on failure; the last error is kept
    // Local modification date and time; zeros and the error on failure.
    void GetDate(uint32_t* year, uint32_t* month, uint32_t* day);
    void GetTime(uint32_t* hour, uint32_t* minute, uint32_t* second);
    // Replace the date or the time of the modification time, and set both
    // access and modification time to the result.
    void SetDate(uint32_t year, uint32_t month, uint32_t day);
    void SetTime(uint32_t hour, uint32_t minute, uint32_t second);
    // The identity of the open file; false when it cannot be read.
    bool Identify(cFileId* id);

private:
    int Store(int error) { return m_lastError = error; }

    int32_t m_handle = -1;
    int m_lastError = 0;
};

// True when the path exists; otherwise the error number goes to *error.
bool FileExists(const char* path, int* error);
// A fixed file name not found as spelled is looked for once in its folder
// without regard to case (ASCII).
enum : int {
    kFileFoundAsSpelled = 0,
    kFileFoundOtherCase = 1,  // *path now names the one match
    kFileNotFound = 2,
    kFileNameAmbiguous = 3,  // *matches lists the names found, quoted
};
// path holds pathSize bytes; a match that does not fit counts as not found.
int FileFindNoCase(char* path, uint32_t pathSize, char* matches, uint32_t matchesSize);
// True when two host paths name one file: the same device and inode when
// both exist; when neither exists, the same name in the same resolved folder.
bool FileIsSame(const char* a, const char* b);
// True when the path names a device, a pipe or a socket: opening it
// empties nothing.
bool FileIsDevice(const char* path);
// Deletes a file, making a read-only one writable first.
int FileDelete(const char* path);
// Removes the name itself: a symbolic link goes, never the file it names,
// and no mode is changed. 0 or the host's error (EISDIR for a folder).
int FileRemoveName(const char* path);
// The identity of the name itself (a link is not followed); false when the
// name leads to nothing.
bool FileGetId(const char* path, cFileId* id);
// True while the name (not followed) leads to the file of that identity.
bool FileHasId(const char* path, const cFileId& id);
// The identity of an open descriptor; false when it cannot be read.
bool FileIdOfOpen(int fd, cFileId* id);
// A descriptor opened for reading without waiting (O_NONBLOCK), kept only
// when it is a regular file, which then reads with waiting as usual: 0, or
// EISDIR for a folder, ENXIO for anything else (a pipe, a device). The
// descriptor is left open either way.
int FileKeepRegular(int fd);
// Makes a new file of a unique name from the template, whose last six
// characters are XXXXXX and are replaced: made once, never an existing file
// nor through a link (O_EXCL, O_NOFOLLOW), open for reading and writing,
// closed on exec. 0 with *fd and its identity, or the host's error (nothing
// is made then).
int FileMakeUnique(char* templ, int* fd, cFileId* id);
// Deletes the name only while it is the file of that identity, one that the
// program made itself: 0, ESTALE when the name now leads to another file or
// the identity is not known, or the host's error.
int FileDeleteOwn(const char* path, const cFileId& id);
// Makes the names of a folder durable once a file was made, renamed or
// linked there: the folder at dirFd (AT_FDCWD: the current one; a descriptor
// opened O_PATH will do) is opened for reading and synced. Where the folder
// cannot be read, a file of it open at fileFd (never O_PATH) has its whole
// file system synced instead. A file system that cannot sync a folder at all
// (EINVAL) is no error. 0 or the host's error.
int FileSyncFolder(int dirFd, int fileFd = -1);
// The same for the folder that holds the path's last name.
int FileSyncFolderOf(const char* path, int fileFd = -1);
int FileRename(const char* oldPath, const char* newPath);
// The same, but a file of the new name is never replaced (EEXIST).
int FileRenameNoReplace(const char* oldPath, const char* newPath);
int FileChangeDir(const char* path);  // 0 and nothing done for a null path
// Fixed text of an error number; unknown numbers give the text of 14.
const char* FileErrnoText(int error);
// Copies a file through the work buffer and gives the copy the source's
// modification date and time. *side tells which file failed: 1 the source,
// 2 the target, 0 a bad argument. The target's last name is never followed
// through a link the running user does not own (40); an existing target is
// emptied once open. A target that the failed copy created is deleted; one
// that was there is left.
int FileCopyKeepTimes(const char* source, const char* target, void* work, uint32_t workSize, int* side);
