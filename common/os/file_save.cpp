#include "common/os/file_save.h"

#include "common/os/file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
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

bool IsUniqueChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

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

// A temporary file whose copy failed is renamed with the kept marker, so
// that start-up does not take it for a leftover; it keeps its name when
// that cannot be done.
void KeepTemp(cFileSave* save)
{
    std::string kept = save->temp;
    const size_t at = kept.size() - kUniqueLength - kMarkerLength;
    kept.replace(at, kMarkerLength, kFileKeptMarker);
    if (kept.size() < sizeof save->temp && ::link(save->temp, kept.c_str()) == 0) {
        ::unlink(save->temp);
        std::memcpy(save->temp, kept.c_str(), kept.size() + 1);
    }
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
    save->temp[0] = '\0';
    save->targetThere = false;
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
    std::memcpy(save->temp, name.c_str(), name.size() + 1);
    const int fd = ::mkstemp(save->temp);
    if (fd < 0) {
        error = LastError();
        save->temp[0] = '\0';
        return error;
    }
    struct stat st;
    save->targetThere = ::stat(save->target, &st) == 0;
    TakeOwnerAndMode(fd, save->targetThere, st);
    ::close(fd);
    return 0;
}

int FileSaveFinish(cFileSave* save)
{
    if (save->temp[0] == '\0')
        return ENOENT;
    struct stat st;
    const bool several = ::lstat(save->target, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
    if (!several) {
        const int error = ::rename(save->temp, save->target) == 0 ? 0 : LastError();
        if (error != 0)
            ::unlink(save->temp);
        save->temp[0] = '\0';
        return error;
    }
    bool began = false;
    const int error = CopyInto(save->temp, save->target, &began);
    if (error == 0 || !began) {
        ::unlink(save->temp);
        save->temp[0] = '\0';
        return error;
    }
    KeepTemp(save);
    return error;
}

void FileSaveAbandon(cFileSave* save)
{
    if (save->temp[0] != '\0')
        ::unlink(save->temp);
    save->temp[0] = '\0';
}

bool FileSaveIsTemp(const cFileSave& save, const char* path)
{
    return save.temp[0] != '\0' && path && FileIsSame(path, save.temp);
}

bool FileIsTempOf(const char* entry, const char* base)
{
    if (!entry || !base)
        return false;
    const size_t kept = std::min(strnlen(base, kNameMax + 1), kBaseKept);
    const size_t length = strnlen(entry, kNameMax + 1);
    if (kept == 0 || length != kept + kMarkerLength + kUniqueLength)
        return false;
    if (std::memcmp(entry, base, kept) != 0 || std::memcmp(entry + kept, kFileTempMarker, kMarkerLength) != 0)
        return false;
    for (size_t i = kept + kMarkerLength; i < length; ++i)
        if (!IsUniqueChar(entry[i]))
            return false;
    return true;
}

uint32_t FileRemoveStaleTemps(const char* path)
{
    char target[PATH_MAX];
    if (FileFollowLinks(path, target, sizeof target) != 0)
        return 0;
    std::string dir, base;
    SplitLast(target, &dir, &base);
    if (base.empty())
        return 0;
    DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!folder)
        return 0;
    // Temporary files take the owner of the file they replace.
    struct stat file;
    const uid_t owner = ::stat(target, &file) == 0 ? file.st_uid : ::getuid();
    uint32_t removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!FileIsTempOf(entry->d_name, base.c_str()))
            continue;
        const std::string name = dir + entry->d_name;
        // Only plain files of this user or of the file's owner: never a
        // link, a folder or someone else's file.
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_uid != ::getuid() && st.st_uid != owner))
            continue;
        if (::unlink(name.c_str()) == 0)
            ++removed;
    }
    ::closedir(folder);
    return removed;
}
