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
// pread and the given writer. 0 or the host's error.
template <typename Write>
int CopyBytes(int from, off_t count, Write write)
{
    std::string piece(kCopyPiece, '\0');
    off_t at = 0;
    while (at < count) {
        const size_t want = static_cast<size_t>(std::min<off_t>(count - at, static_cast<off_t>(piece.size())));
        const ssize_t got = ::pread(from, piece.data(), want, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? LastError() : EIO;
        if (const int error = write(piece.data(), static_cast<size_t>(got), at))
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
    const int fd = ::mkstemp(save->old);
    struct stat made;
    if (fd < 0 || ::fstat(fd, &made) != 0) {
        const int error = LastError();
        if (fd >= 0)
            ::close(fd);
        save->old[0] = '\0';
        return error;
    }
    save->oldId = {static_cast<uint64_t>(made.st_dev), static_cast<uint64_t>(made.st_ino), true};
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

// Copies the complete temporary file into the target in place. Room for the
// new content is reserved and the old content copied beside the file before
// the file changes; *began tells whether it may have changed. When the copy
// then fails, the old content is written back, and its copy is removed
// unless that failed too: then save->old names it.
int CopyInto(cFileSave* save, bool* began)
{
    *began = false;
    const int in = ::open(save->temp, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return LastError();
    struct stat st;
    if (::fstat(in, &st) != 0) {
        const int error = LastError();
        ::close(in);
        return error;
    }
    // A file the user may write but not read is written without a copy of
    // its old content, which this save cannot read.
    bool readable = true;
    int out = ::open(save->target, O_RDWR | O_CLOEXEC);
    if (out < 0 && errno == EACCES) {
        readable = false;
        out = ::open(save->target, O_WRONLY | O_CLOEXEC);
    }
    struct stat was;
    if (out < 0 || ::fstat(out, &was) != 0) {
        const int error = LastError();
        if (out >= 0)
            ::close(out);
        ::close(in);
        return error;
    }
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
        error = CopyBytes(in, st.st_size, [out](const char* data, size_t count, off_t at) {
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
        // content whole, or the old content again.
        if (save->old[0] != '\0' && (error == 0 || putBack)) {
            FileDeleteOwn(save->old, save->oldId);
            save->old[0] = '\0';
        }
    }
    if (::close(out) != 0 && error == 0)
        error = LastError();
    ::close(in);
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

// A temporary file whose copy failed is renamed with the kept marker, so
// that its name tells what it holds; it keeps its name when that cannot be
// done.
void KeepTemp(cFileSave* save)
{
    std::string kept = save->temp;
    const size_t at = kept.size() - kUniqueLength - kMarkerLength;
    kept.replace(at, kMarkerLength, kFileKeptMarker);
    if (kept.size() < sizeof save->temp && OwnTemp(*save) && ::link(save->temp, kept.c_str()) == 0) {
        ::unlink(save->temp);
        std::memcpy(save->temp, kept.c_str(), kept.size() + 1);
    }
}

// A file that no save can change: marked immutable or append-only.
bool Unchangeable(const char* path)
{
    struct statx sx;
    if (::statx(AT_FDCWD, path, 0, STATX_BASIC_STATS, &sx) != 0)
        return false;
    const uint64_t flags = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
    return (sx.stx_attributes_mask & sx.stx_attributes & flags) != 0;
}

// Whether the file may be written in place: opened for writing, nothing
// changed.
int CanWriteInPlace(const char* path)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return LastError();
    ::close(fd);
    return 0;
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

int FileSaveBegin(const char* path, cFileSave* save, bool anyFolder)
{
    *save = cFileSave{};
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
    struct stat st;
    save->targetThere = ::stat(save->target, &st) == 0;
    if (save->targetThere && S_ISDIR(st.st_mode))
        return EISDIR;
    if (save->targetThere && Unchangeable(save->target))
        return EPERM;
    std::memcpy(save->temp, name, sizeof name);
    int fd = ::mkstemp(save->temp);
    // A file whose folder takes no new file is written in place, from a
    // temporary file in the host's folder of temporary files.
    bool elsewhere = false;
    if (fd < 0 && errno == EACCES && anyFolder && save->targetThere && S_ISREG(st.st_mode) &&
        NameBeside((HostTempFolder() + "/" + base).c_str(), kFileTempMarker, save->temp, sizeof save->temp) == 0) {
        elsewhere = true;
        fd = ::mkstemp(save->temp);
    }
    struct stat made;
    if (fd < 0 || ::fstat(fd, &made) != 0) {
        // Without its identity a file is never removed.
        error = LastError();
        if (fd >= 0)
            ::close(fd);
        save->temp[0] = '\0';
        return error;
    }
    save->tempId = {static_cast<uint64_t>(made.st_dev), static_cast<uint64_t>(made.st_ino), true};
    // One elsewhere stays the user's own, readable by no one else.
    if (!elsewhere)
        TakeOwnerAndMode(fd, save->targetThere, st);
    if (save->targetThere && S_ISREG(st.st_mode)) {
        // The system may refuse the owner or the group (an ordinary user
        // gives a file away to no one): the file is then written in place.
        save->inPlace = elsewhere || st.st_nlink > 1 || ::fstat(fd, &made) != 0 || made.st_uid != st.st_uid ||
                        made.st_gid != st.st_gid;
        error = save->inPlace ? CanWriteInPlace(save->target) : 0;
    }
    ::close(fd);
    if (error != 0)
        RemoveOwnTemp(save);
    return error;
}

int FileSaveFinish(cFileSave* save)
{
    if (save->temp[0] == '\0')
        return ENOENT;
    // A temporary file replaced by another file is neither put in place nor
    // removed.
    if (!OwnTemp(*save)) {
        save->temp[0] = '\0';
        return ESTALE;
    }
    struct stat st;
    const bool several = ::lstat(save->target, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
    if (!several && !save->inPlace) {
        const int error = ::rename(save->temp, save->target) == 0 ? 0 : LastError();
        if (error != 0)
            RemoveOwnTemp(save);
        save->temp[0] = '\0';
        return error;
    }
    bool began = false;
    const int error = CopyInto(save, &began);
    if (error == 0 || !began) {
        RemoveOwnTemp(save);
        return error;
    }
    KeepTemp(save);
    return error;
}

void FileSaveAbandon(cFileSave* save) { RemoveOwnTemp(save); }

bool FileSaveIsTemp(const cFileSave& save, const char* path)
{
    return save.temp[0] != '\0' && path && FileIsSame(path, save.temp);
}
