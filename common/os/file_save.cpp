#include "common/os/file_save.h"

#include "common/os/file.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40;
constexpr size_t kUniqueLength = 6;
constexpr size_t kMarkerLength = sizeof kFileTempMarker - 1;
static_assert(sizeof kFileKeptMarker == sizeof kFileTempMarker);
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

// Copies the complete file into the target in place. *began tells whether
// the target may have been touched.
int CopyInto(const char* from, const char* to, bool* began)
{
    *began = false;
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return LastError();
    struct stat st;
    if (::fstat(in, &st) != 0) {
        const int error = LastError();
        ::close(in);
        return error;
    }
    const int out = ::open(to, O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        const int error = LastError();
        ::close(in);
        return error;
    }
    int error = 0;
    // Room for the whole content first, where the file system can tell: a
    // full disk then fails before a byte of the old content is lost.
    if (st.st_size > 0 && ::fallocate(out, FALLOC_FL_KEEP_SIZE, 0, st.st_size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        error = errno;
    if (error == 0) {
        *began = true;
        std::string piece(kCopyPiece, '\0');
        off_t at = 0;
        while (error == 0 && at < st.st_size) {
            const ssize_t got = ::pread(in, piece.data(), piece.size(), at);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                error = got < 0 ? LastError() : EIO;
                break;
            }
            error = WriteWhole(out, piece.data(), static_cast<size_t>(got), at);
            at += got;
        }
        if (error == 0 && ::ftruncate(out, st.st_size) != 0)
            error = LastError();
        if (error == 0 && ::fsync(out) != 0)
            error = LastError();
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

int FileSaveBegin(const char* path, cFileSave* save)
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
    const std::string name = dir + base.substr(0, kBaseKept) + kFileTempMarker + "XXXXXX";
    if (name.size() >= sizeof save->temp)
        return ENAMETOOLONG;
    struct stat st;
    save->targetThere = ::stat(save->target, &st) == 0;
    if (save->targetThere && S_ISDIR(st.st_mode))
        return EISDIR;
    if (save->targetThere && Unchangeable(save->target))
        return EPERM;
    std::memcpy(save->temp, name.c_str(), name.size() + 1);
    const int fd = ::mkstemp(save->temp);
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
    TakeOwnerAndMode(fd, save->targetThere, st);
    if (save->targetThere && S_ISREG(st.st_mode)) {
        // The system may refuse the owner or the group (an ordinary user
        // gives a file away to no one): the file is then written in place.
        save->inPlace = st.st_nlink > 1 || ::fstat(fd, &made) != 0 || made.st_uid != st.st_uid ||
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
    const int error = CopyInto(save->temp, save->target, &began);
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
