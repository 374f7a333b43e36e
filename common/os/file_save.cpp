#include "common/os/file_save.h"

#include "common/os/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;
constexpr size_t kUniqueLength = 6;
constexpr size_t kMarkerLength = sizeof kFileTempMarker - 1;
static_assert(sizeof kFileKeptMarker == sizeof kFileTempMarker && sizeof kFileOldMarker == sizeof kFileTempMarker);
// The longest name of a folder, and the part of a file's name that its
// temporary file's name keeps.
constexpr size_t kNameMax = NAME_MAX;
constexpr size_t kBaseKept = kNameMax - kMarkerLength - kUniqueLength;
constexpr size_t kCopyPiece = 65536;

int LastError() { return errno ? errno : EIO; }

void CloseFd(int* fd)
{
    if (*fd >= 0)
        ::close(*fd);
    *fd = -1;
}

void CloseAll(cFileSave* save)
{
    CloseFd(&save->tempFd);
    CloseFd(&save->targetFd);
    save->targetWritable = false;
    save->targetReadable = false;
}

// Folder (with its '/', empty for the current one) and last name of a path.
void SplitLast(const std::string& path, std::string* dir, std::string* base)
{
    const size_t slash = path.rfind('/');
    *dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    *base = slash == std::string::npos ? path : path.substr(slash + 1);
}

// The owner, group and mode of the file replaced, or those of a new file.
void TakeOwnerAndMode(int fd, bool there, const struct stat& st)
{
    mode_t mode;
    if (there) {
        // Where the owner may not be given, the group alone may be.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
        }
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
}

int WriteWhole(int fd, const char* data, size_t count, off_t at)
{
    while (count != 0) {
        const ssize_t done = ::pwrite(fd, data, count, at);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return done < 0 ? LastError() : ENOSPC;
        data += done;
        count -= static_cast<size_t>(done);
        at += done;
    }
    return 0;
}

// A name beside the file for one of the save's own files: the file's name
// cut to fit, the marker and mkstemp's six characters. 0 or ENAMETOOLONG.
int NameBeside(const char* target, const char* marker, char* out, size_t size)
{
    std::string dir, base;
    SplitLast(target, &dir, &base);
    const std::string name = dir + base.substr(0, kBaseKept) + marker + "XXXXXX";
    if (name.size() >= size)
        return ENAMETOOLONG;
    std::memcpy(out, name.c_str(), name.size() + 1);
    return 0;
}

// The same for a file of the save's folder: that of its temporary file.
int NameOfSave(const cFileSave& save, const char* marker, char* out, size_t size)
{
    std::string dir, base, unused;
    SplitLast(save.temp, &dir, &unused);
    SplitLast(save.target, &unused, &base);
    return NameBeside((dir + base).c_str(), marker, out, size);
}

// The host's folder of temporary files.
std::string HostTempFolder()
{
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

// Copies count bytes from one file to another at the same offsets, through
// pread and the given writer. 0 or the host's error. The piece is the
// program's own: a copy into the file in place, or the old content put back,
// never waits on memory that cannot be had.
template <typename Write>
int CopyBytes(int from, off_t count, Write write)
{
    static char piece[kCopyPiece];
    off_t at = 0;
    while (at < count) {
        const size_t want = static_cast<size_t>(std::min<off_t>(count - at, static_cast<off_t>(sizeof piece)));
        const ssize_t got = ::pread(from, piece, want, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? LastError() : EIO;
        if (const int error = write(piece, static_cast<size_t>(got), at))
            return error;
        at += got;
    }
    return 0;
}

// Copies the old content of the file into a new file beside it and syncs
// it; save->old names it. 0 or the host's error; on failure no copy is left.
int CopyOldContent(int file, off_t length, cFileSave* save, int* copy)
{
    *copy = -1;
    if (const int error = NameOfSave(*save, kFileOldMarker, save->old, sizeof save->old))
        return error;
    int fd = -1;
    if (const int error = FileMakeUnique(save->old, &fd, &save->oldId)) {
        save->old[0] = '\0';
        return error;
    }
    int error = CopyBytes(file, length, [fd](const char* data, size_t count, off_t) {
        while (count != 0) {
            const ssize_t done = ::write(fd, data, count);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
                return done < 0 ? LastError() : ENOSPC;
            data += done;
            count -= static_cast<size_t>(done);
        }
        return 0;
    });
    if (error == 0 && ::fsync(fd) != 0)
        error = LastError();
    if (error != 0) {
        ::close(fd);
        FileDeleteOwn(save->old, save->oldId);
        save->old[0] = '\0';
        return error;
    }
    *copy = fd;
    return 0;
}

// Writes the old content back from its copy, at its length. 0 or the
// host's error.
int PutBackOldContent(int file, int copy, off_t length)
{
    int error = copy < 0 ? 0 : CopyBytes(copy, length, [file](const char* data, size_t count, off_t at) {
        return WriteWhole(file, data, count, at);
    });
    if (error == 0 && ::ftruncate(file, length) != 0)
        error = LastError();
    if (error == 0 && ::fsync(file) != 0)
        error = LastError();
    return error;
}

// The file held at the save's descriptor, opened anew with the flags. At
// the save's beginning by its name, kept when that is the file held (no
// /proc needed); otherwise through the descriptor, whatever its name leads
// to now. The descriptor or -1 with errno.
int Reopen(const cFileSave& save, int flags, bool byName)
{
    if (byName) {
        // Never waits on a pipe that took the name meanwhile.
        const int fd = ::open(save.target, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat named, held;
        if (fd >= 0 && ::fstat(fd, &named) == 0 && ::fstat(save.targetFd, &held) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return fd;
        // The file refuses that access, whichever way it is opened.
        if (fd < 0 && errno == EACCES)
            return -1;
        if (fd >= 0)
            ::close(fd);
    }
    return ::open(cFileHeldName(save.targetFd).text, flags | O_CLOEXEC | O_NOCTTY);
}

// Opens the file in place for writing (and reading, where the user may):
// the file opened when the save began. 0 or the host's error.
int OpenForWriting(cFileSave* save, bool begin)
{
    if (save->targetWritable)
        return 0;
    if (save->targetFd < 0)
        return ENOENT;
    bool readable = true;
    int fd = Reopen(*save, O_RDWR, begin);
    if (fd < 0 && errno == EACCES) {
        readable = false;
        fd = Reopen(*save, O_WRONLY, begin);
    }
    if (fd < 0)
        return LastError();
    ::close(save->targetFd);
    save->targetFd = fd;
    save->targetWritable = true;
    save->targetReadable = readable;
    return 0;
}

// Copies the complete temporary file into the target in place, both through
// their descriptors. Room for the new content is reserved and the old
// content copied beside the file before the file changes; *began tells
// whether it may have changed. When the copy then fails, the old content is
// written back, and its copy is removed unless that failed too: then
// save->old names it.
int CopyInto(cFileSave* save, bool* began)
{
    *began = false;
    struct stat st;
    if (::fstat(save->tempFd, &st) != 0)
        return LastError();
    if (const int error = OpenForWriting(save, false))
        return error;
    // A file the user may write but not read is written without a copy of
    // its old content, which this save cannot read.
    const bool readable = save->targetReadable;
    const int out = save->targetFd;
    struct stat was;
    if (::fstat(out, &was) != 0)
        return LastError();
    int error = 0;
    // Room for the whole content first, where the file system can tell: a
    // full disk then fails before a byte of the old content is lost.
    if (st.st_size > 0 && ::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        error = errno;
    int old = -1;
    if (error == 0 && readable && was.st_size > 0)
        error = CopyOldContent(out, was.st_size, save, &old);
    if (error == 0) {
        *began = true;
        error = CopyBytes(save->tempFd, st.st_size, [out](const char* data, size_t count, off_t at) {
            return WriteWhole(out, data, count, at);
        });
        if (error == 0 && ::ftruncate(out, st.st_size) != 0)
            error = LastError();
        if (error == 0 && ::fsync(out) != 0)
            error = LastError();
        const bool putBack = error != 0 && (readable || was.st_size == 0) &&
                             PutBackOldContent(out, old, was.st_size) == 0;
        if (old >= 0)
            ::close(old);
        // The copy of the old content goes once the file holds the new
        // content whole, or the old content again. A copy whose name another
        // file took is not named as holding it.
        if (save->old[0] != '\0' && (error == 0 || putBack || !FileHasId(save->old, save->oldId))) {
            FileDeleteOwn(save->old, save->oldId);
            save->old[0] = '\0';
        }
    }
    save->targetFd = -1;
    save->targetWritable = false;
    if (::close(out) != 0 && error == 0)
        error = LastError();
    return error;
}

// True while the save's temporary file still has the identity it was made
// with: only then is it the save's own.
bool OwnTemp(const cFileSave& save)
{
    return save.temp[0] != '\0' && FileHasId(save.temp, save.tempId);
}

// Removes the save's own temporary file; a file that took its name is left.
void RemoveOwnTemp(cFileSave* save)
{
    if (save->temp[0] != '\0')
        FileDeleteOwn(save->temp, save->tempId);
    save->temp[0] = '\0';
}

// A temporary file whose copy failed gets a name with the kept marker, so
// that its name tells what it holds: a new name given to the file open at
// its descriptor (never an existing name), the old one removed while it is
// still the file. Without the new name it keeps the old one, while that is
// still the file.
void KeepTemp(cFileSave* save)
{
    // Kept on purpose: the fatal path leaves it too.
    save->tempGuard.Forget();
    char kept[sizeof save->temp];
    const size_t length = std::strlen(save->temp);
    std::memcpy(kept, save->temp, length + 1);
    std::memcpy(kept + length - kUniqueLength - kMarkerLength, kFileKeptMarker, kMarkerLength);
    const cFileHeldName file(save->tempFd);
    if (save->tempFd >= 0 && ::linkat(AT_FDCWD, file.text, AT_FDCWD, kept, AT_SYMLINK_FOLLOW) == 0) {
        FileDeleteOwn(save->temp, save->tempId);
        std::memcpy(save->temp, kept, length + 1);
    } else if (!OwnTemp(*save)) {
        save->temp[0] = '\0';
    }
    // The names that the failure gives are durable too (the copy of the old
    // content lies in the same folder).
    const char* named = save->temp[0] != '\0' ? save->temp : save->old;
    if (*named != '\0')
        FileSyncFolderOf(named, save->tempFd);
}

// A file that no save can change: marked immutable or append-only.
bool Unchangeable(int fd)
{
    struct statx sx;
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &sx) != 0)
        return false;
    const uint64_t flags = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (sx.stx_attributes_mask & sx.stx_attributes & flags) != 0;
}

// Opens the file the name led to, once, without following a link: a link
// that took the name since its links were followed is ELOOP. No file there
// is no error (the save makes it). 0 with *st, or the host's error.
int OpenTarget(cFileSave* save, struct stat* st)
{
    const int fd = ::open(save->target, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? 0 : LastError();
    if (::fstat(fd, st) != 0) {
        const int error = LastError();
        ::close(fd);
        return error;
    }
    if (S_ISLNK(st->st_mode)) {
        ::close(fd);
        return ELOOP;
    }
    save->targetFd = fd;
    save->targetThere = true;
    // A regular file is held open for reading where the user may read it,
    // so that it is read through its descriptor without /proc.
    if (S_ISREG(st->st_mode)) {
        const int readable = Reopen(*save, O_RDONLY, true);
        if (readable >= 0) {
            ::close(fd);
            save->targetFd = readable;
        }
    }
    return 0;
}

// Exchanges the names of the temporary file and the file it replaces.
bool Exchange(const cFileSave& save)
{
    return ::renameat2(AT_FDCWD, save.temp, AT_FDCWD, save.target, RENAME_EXCHANGE) == 0;
}

// Gives the temporary file the file's name, and makes that durable (the
// folder synced) before the save counts as done. A file that was there is
// exchanged with the temporary file rather than replaced, and removed only
// once the folder is synced: where the sync fails, the names are exchanged
// back and the file stays as it was. A file system that exchanges no names
// has the file replaced. 0 or the host's error.
int RenameIntoPlace(cFileSave* save)
{
    cFileId oldId;
    bool exchanged = false;
    // Where the exchange cannot be made, or took another file than the one
    // held (a folder or file put there meanwhile), the rename answers.
    if (save->targetThere && FileIdOfOpen(save->targetFd, &oldId) && Exchange(*save))
        exchanged = FileHasId(save->temp, oldId) || !Exchange(*save);
    if (!exchanged) {
        // A file that came under the name of one that was not there when the
        // save began is another program's: it is not replaced (EEXIST). File
        // systems that cannot tell rename as before.
        int moved = -1;
        if (!save->targetThere)
            moved = ::renameat2(AT_FDCWD, save->temp, AT_FDCWD, save->target, RENAME_NOREPLACE);
        if (moved != 0 && (save->targetThere || errno == EINVAL))
            moved = ::rename(save->temp, save->target);
        if (moved != 0) {
            const int error = LastError();
            RemoveOwnTemp(save);
            return error;
        }
    }
    // What took the name must be the file made; another file that took the
    // temporary name meanwhile gets its name back.
    int error = 0;
    if (!FileHasId(save->target, save->tempId)) {
        error = FileMadeNameError(save->target);
        if (exchanged && FileHasId(save->temp, oldId) && Exchange(*save))
            RemoveOwnTemp(save);
        save->temp[0] = '\0';
        return error;
    }
    error = FileSyncFolderOf(save->target, save->tempFd);
    if (error == 0) {
        // The file replaced, now under the temporary name.
        if (exchanged)
            FileDeleteOwn(save->temp, oldId);
        save->temp[0] = '\0';
        return 0;
    }
    // Not durable: the file as it was, where it can be had again. Where the
    // names cannot be exchanged back, the old content is named as kept.
    if (exchanged && FileHasId(save->temp, oldId) && Exchange(*save)) {
        RemoveOwnTemp(save);
    } else if (exchanged && FileHasId(save->temp, oldId)) {
        std::memcpy(save->old, save->temp, sizeof save->old);
        save->oldId = oldId;
    } else if (!save->targetThere) {
        FileDeleteOwn(save->target, save->tempId);
    }
    save->temp[0] = '\0';
    return error;
}

}  // namespace

int FileFollowLinks(const char* path, char* out, size_t size)
{
    if (!path || !*path || !out || size == 0)
        return ENOENT;
    std::string p = path;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return LastError();
            break;
        }
        if (!S_ISLNK(st.st_mode))
            break;
        if (links == kMaxLinks)
            return ELOOP;
        char text[PATH_MAX];
        const ssize_t n = ::readlink(p.c_str(), text, sizeof text);
        if (n < 0)
            return LastError();
        if (static_cast<size_t>(n) >= sizeof text)
            return ENAMETOOLONG;
        const std::string named(text, static_cast<size_t>(n));
        if (named.empty())
            return ENOENT;
        std::string dir, base;
        SplitLast(p, &dir, &base);
        p = named[0] == '/' ? named : dir + named;
    }
    if (p.size() >= size)
        return ENAMETOOLONG;
    std::memcpy(out, p.c_str(), p.size() + 1);
    return 0;
}

cFileSave::~cFileSave() { CloseAll(this); }

int FileSaveBegin(const char* path, cFileSave* save, bool anyFolder)
{
    CloseAll(save);
    save->target[0] = save->temp[0] = save->old[0] = '\0';
    save->targetThere = save->inPlace = false;
    save->tempId = save->oldId = cFileId{};
    int error = FileFollowLinks(path, save->target, sizeof save->target);
    if (error != 0)
        return error;
    std::string dir, base;
    SplitLast(save->target, &dir, &base);
    if (base.empty())
        return EISDIR;
    // A file's own name too long for its folder is the system's refusal,
    // not one of the temporary file's.
    if (base.size() > kNameMax)
        return ENAMETOOLONG;
    char name[PATH_MAX];
    if ((error = NameBeside(save->target, kFileTempMarker, name, sizeof name)) != 0)
        return error;
    struct stat st = {};
    if ((error = OpenTarget(save, &st)) != 0)
        return error;
    if (save->targetThere && S_ISDIR(st.st_mode))
        error = EISDIR;
    else if (save->targetThere && Unchangeable(save->targetFd))
        error = EPERM;
    if (error != 0) {
        CloseAll(save);
        return error;
    }
    std::memcpy(save->temp, name, sizeof name);
    int fd = -1;
    save->tempGuard.Guard(save->temp, &save->tempId);
    error = FileMakeUnique(save->temp, &fd, &save->tempId);
    // A file whose folder takes no new file is written in place, from a
    // temporary file in the host's folder of temporary files.
    bool elsewhere = false;
    if (error == EACCES && anyFolder && save->targetThere && S_ISREG(st.st_mode) &&
        NameBeside((HostTempFolder() + "/" + base).c_str(), kFileTempMarker, save->temp, sizeof save->temp) == 0) {
        elsewhere = true;
        error = FileMakeUnique(save->temp, &fd, &save->tempId);
    }
    if (error != 0) {
        // Nothing was made: no name to remove.
        save->temp[0] = '\0';
        CloseAll(save);
        return error;
    }
    save->tempFd = fd;
    // One elsewhere stays the user's own, readable by no one else.
    if (!elsewhere)
        TakeOwnerAndMode(fd, save->targetThere, st);
    if (save->targetThere && S_ISREG(st.st_mode)) {
        // The system may refuse the owner or the group (an ordinary user
        // gives a file away to no one): the file is then written in place.
        struct stat made;
        save->inPlace = elsewhere || st.st_nlink > 1 || ::fstat(fd, &made) != 0 || made.st_uid != st.st_uid ||
                        made.st_gid != st.st_gid;
        error = save->inPlace ? OpenForWriting(save, true) : 0;
    }
    if (error != 0) {
        RemoveOwnTemp(save);
        CloseAll(save);
    }
    return error;
}

int FileSaveOpenTemp(const cFileSave& save, cFile* file)
{
    if (save.tempFd < 0 || !file)
        return EBADF;
    const int fd = ::fcntl(save.tempFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return LastError();
    const int error = file->Attach(fd);
    if (error != 0)
        ::close(fd);
    return error;
}

int FileSaveFinish(cFileSave* save)
{
    if (save->temp[0] == '\0') {
        CloseAll(save);
        return ENOENT;
    }
    // A temporary file replaced by another file is neither put in place nor
    // removed.
    if (!OwnTemp(*save)) {
        const int error = FileMadeNameError(save->temp);
        save->temp[0] = '\0';
        CloseAll(save);
        return error;
    }
    struct stat st;
    const bool several =
        save->targetFd >= 0 && ::fstat(save->targetFd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
    if (!several && !save->inPlace) {
        const int error = RenameIntoPlace(save);
        CloseAll(save);
        return error;
    }
    bool began = false;
    const int error = CopyInto(save, &began);
    if (error == 0 || !began)
        RemoveOwnTemp(save);
    else
        KeepTemp(save);
    CloseAll(save);
    return error;
}

void FileSaveAbandon(cFileSave* save)
{
    RemoveOwnTemp(save);
    CloseAll(save);
}

bool FileSaveIsTemp(const cFileSave& save, const char* path)
{
    struct stat st;
    return save.temp[0] != '\0' && save.tempId.known && path && ::stat(path, &st) == 0 &&
           static_cast<uint64_t>(st.st_dev) == save.tempId.device &&
           static_cast<uint64_t>(st.st_ino) == save.tempId.inode;
}

int FileMadeNameError(const char* path)
{
    struct stat st;
    if (!path || ::lstat(path, &st) != 0)
        return !path || errno == ENOENT ? ENOENT : LastError();
    return S_ISLNK(st.st_mode) ? ELOOP : EEXIST;
}
