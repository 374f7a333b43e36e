/*
 * Path-level helpers for the host file calls: existence, case-blind lookup, identity by device and
 * inode, deletion, folder sync, renames, and a copy that keeps the source's modification time. The
 * identity helpers read stat, lstat or fstat, and FileDeleteOwn compares them so a name is removed
 * only while it still leads to the file that was made. FileCopyKeepTimes reads the source through
 * cFileEx and opens the target through FileOpenChosen. It hands the target's descriptor to a
 * cFile, and on failure DropTarget closes it and deletes it only when this copy created it.
 * Results are errno values, with EIO standing in when errno is 0.
 */
#include "common/os/file.h"

#include "common/os/file_chosen.h"

#include "common/text/text_utils.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kAccessRefused = EACCES;  // 13
constexpr int kBadArgument = EINVAL;    // 22
constexpr int kSideArgument = 0;
constexpr int kSideSource = 1;
constexpr int kSideTarget = 2;

// A failing call that left errno at 0 still gives a nonzero error, so a failure is never read as
// success.
int LastError() { return errno ? errno : EIO; }

// The mode becomes exactly owner read and write; any other permission bits are cleared, not kept.
int MakeWritable(const char* path) { return ::chmod(path, S_IRUSR | S_IWUSR) == 0 ? 0 : LastError(); }

// Closes a target that could not be completed, and deletes it when the
// copy made it (while its name still leads to it).
int DropTarget(cFile& target, cChosenFile& chosen, int error)
{
    // The error passed in stays the result; whatever Close returns is not reported.
    if (target.IsOpen())
        target.Close();
    // Does nothing for a target that existed before, so that file stays, already emptied when
    // SetLength(0) ran.
    chosen.DeleteMade();
    return error;
}

// The folder of a path resolved (links, "." and "..") and its last name;
// false when the folder cannot be resolved or the name is empty.
bool ResolveFolder(const char* path, std::string* resolved)
{
    // Example: "a/b/c.txt" gives folder "a/b/" and name "c.txt"; "c.txt" gives an empty folder,
    // resolved as "."; "a/" has an empty name and fails.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    if (name[0] == '\0')
        return false;
    std::string dir(path, static_cast<size_t>(name - path));
    // realpath with a null buffer allocates the result, which is freed once copied.
    char* real = ::realpath(dir.empty() ? "." : dir.c_str(), nullptr);
    if (!real)
        return false;
    *resolved = real;
    std::free(real);
    *resolved += '/';
    *resolved += name;
    return true;
}

}  // namespace

bool FileIsSame(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    struct stat sa, sb;
    const bool aThere = ::stat(a, &sa) == 0;
    const bool bThere = ::stat(b, &sb) == 0;
    // When only one exists they are never the same; when both exist, only device and inode decide.
    if (aThere || bThere)
        return aThere && bThere && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Neither exists: resolved folder plus last name are compared, the name as spelled, so "A" and
    // "a" differ.
    std::string ra, rb;
    return ResolveFolder(a, &ra) && ResolveFolder(b, &rb) && ra == rb;
}

bool FileIsDevice(const char* path)
{
    struct stat st;
    return path && ::stat(path, &st) == 0 &&
           (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool FileExists(const char* path, int* error)
{
    // access follows links, so a link leading nowhere counts as missing; a null path gives EINVAL.
    int rc = !path ? kBadArgument : ::access(path, F_OK) == 0 ? 0 : LastError();
    if (rc && error)
        *error = rc;
    return rc == 0;
}

int FileFindNoCase(char* path, uint32_t pathSize, char* matches, uint32_t matchesSize)
{
    if (matches && matchesSize > 0)
        matches[0] = '\0';
    if (!path || pathSize == 0 || path[0] == '\0')
        return kFileNotFound;
    // With no terminator within pathSize, the text is taken as not found rather than read past the
    // buffer.
    const size_t pathLength = strnlen(path, pathSize);
    if (pathLength == pathSize)
        return kFileNotFound;
    // The folder is scanned only when the exact spelling is missing.
    if (::access(path, F_OK) == 0)
        return kFileFoundAsSpelled;
    const char* slash = std::strrchr(path, '/');
    // The folder keeps its trailing slash, so the rebuilt path is simply folder plus match.
    const std::string dir(path, slash ? static_cast<size_t>(slash - path + 1) : 0);
    const char* name = slash ? slash + 1 : path;
    if (name[0] == '\0')
        return kFileNotFound;
    DIR* folder = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!folder)
        return kFileNotFound;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(folder)) {
        if (TxtEqualNoCase(entry->d_name, name))
            found.emplace_back(entry->d_name);
    }
    ::closedir(folder);
    // Sorting gives the list of ambiguous names a fixed order, e.g. 'DATA.txt', 'data.txt'.
    std::sort(found.begin(), found.end());
    if (found.size() > 1) {
        std::string list;
        for (const std::string& f : found)
            list += (list.empty() ? "'" : ", '") + f + "'";
        if (matches && matchesSize > 0) {
            // Cut to fit with its terminator: matchesSize 10 keeps the first 9 characters.
            const size_t n = std::min(list.size(), static_cast<size_t>(matchesSize - 1));
            std::memcpy(matches, list.data(), n);
            matches[n] = '\0';
        }
        return kFileNameAmbiguous;
    }
    // The rebuilt path plus terminator must fit: folder "a/" (2) and match "FILE.TXT" (8) need 11
    // bytes, so pathSize 10 gives not found.
    if (found.empty() || dir.size() + found[0].size() >= pathSize)
        return kFileNotFound;
    const std::string whole = dir + found[0];
    std::memcpy(path, whole.c_str(), whole.size() + 1);
    return kFileFoundOtherCase;
}

int FileDelete(const char* path)
{
    if (!path)
        return kBadArgument;
    if (::unlink(path) == 0)
        return 0;
    int rc = LastError();
    // Only EACCES leads to the chmod retry; ENOENT and every other error return as they are.
    if (rc != kAccessRefused)
        return rc;
    if (int chmodRc = MakeWritable(path))
        return chmodRc;
    // When this second unlink fails, the file keeps the mode MakeWritable gave it.
    return ::unlink(path) == 0 ? 0 : LastError();
}

int FileRemoveName(const char* path)
{
    if (!path)
        return kBadArgument;
    return ::unlink(path) == 0 ? 0 : LastError();
}

bool FileGetId(const char* path, cFileId* id)
{
    struct stat st;
    // lstat: a symbolic link yields its own identity, never its target's.
    if (!path || !id || ::lstat(path, &st) != 0)
        return false;
    *id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true};
    return true;
}

bool FileHasId(const char* path, const cFileId& id)
{
    cFileId now;
    return id.known && FileGetId(path, &now) && now.device == id.device && now.inode == id.inode;
}

bool FileIdOfOpen(int fd, cFileId* id)
{
    struct stat st;
    if (fd < 0 || !id || ::fstat(fd, &st) != 0)
        return false;
    *id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true};
    return true;
}

int FileMakeUnique(char* templ, int* fd, cFileId* id)
{
    if (!templ || !fd)
        return kBadArgument;
    *fd = ::mkostemp(templ, O_CLOEXEC | O_NOFOLLOW);
    if (*fd < 0)
        return LastError();
    cFileId made;
    if (!FileIdOfOpen(*fd, &made)) {
        // Without its identity the file is never removed; fstat of a
        // descriptor just made does not fail in practice.
        const int error = LastError();
        ::close(*fd);
        *fd = -1;
        return error;
    }
    if (id)
        *id = made;
    return 0;
}

int FileDeleteOwn(const char* path, const cFileId& id)
{
    cFileId now;
    if (!path)
        return kBadArgument;
    // Read first so that a missing name returns lstat's errno instead of ESTALE; FileHasId also
    // gives ESTALE for an identity that is not known.
    if (!FileGetId(path, &now))
        return LastError();
    if (!FileHasId(path, id))
        return ESTALE;
    return ::unlink(path) == 0 ? 0 : LastError();
}

int FileSyncFolder(int dirFd, int fileFd)
{
    int error = 0;
    // Opening "." below dirFd gives a readable descriptor even when dirFd was opened O_PATH, which
    // fsync cannot use.
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        if (::fsync(fd) != 0)
            error = LastError();
        ::close(fd);
    } else if (errno == EACCES && fileFd >= 0) {
        if (::syncfs(fileFd) != 0)
            error = LastError();
    } else {
        error = LastError();
    }
    // EINVAL from either step counts as a file system that cannot sync folders and is taken as
    // success.
    return error == EINVAL ? 0 : error;
}

int FileSyncFolderOf(const char* path, int fileFd)
{
    if (!path || !*path)
        return EINVAL;
    const char* slash = std::strrchr(path, '/');
    if (!slash)
        return FileSyncFolder(AT_FDCWD, fileFd);
    // The folder's name without memory of the heap: the sync comes between
    // the renames of a save, where the fatal path must not come.
    char folder[PATH_MAX];
    // Example: "/x" gives folder "/" (length 1); "a/b" gives "a".
    const size_t length = slash == path ? 1 : static_cast<size_t>(slash - path);
    if (length >= sizeof folder)
        return ENAMETOOLONG;
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    const int dir = ::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return LastError();
    const int error = FileSyncFolder(dir, fileFd);
    ::close(dir);
    return error;
}

int FileRename(const char* oldPath, const char* newPath)
{
    if (!oldPath || !newPath)
        return kBadArgument;
    // std::rename replaces a file already at newPath.
    return std::rename(oldPath, newPath) == 0 ? 0 : LastError();
}

int FileRenameNoReplace(const char* oldPath, const char* newPath)
{
    if (!oldPath || !newPath)
        return kBadArgument;
    if (::renameat2(AT_FDCWD, oldPath, AT_FDCWD, newPath, RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS are taken as no support for RENAME_NOREPLACE; link then refuses an existing
    // newPath with EEXIST, keeping the rule.
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
    // A file system without the flag: a second name, then the old one goes.
    if (::link(oldPath, newPath) != 0)
        return LastError();
    // When this unlink fails, the file is left under both names.
    return ::unlink(oldPath) == 0 ? 0 : LastError();
}

int FileChangeDir(const char* path)
{
    if (!path)
        return 0;
    return ::chdir(path) == 0 ? 0 : LastError();
}

int FileCopyKeepTimes(const char* source, const char* target, void* work, uint32_t workSize, int* side)
{
    int ignored;
    // When side is null, where refers to a local, so every step below can set it without checking.
    int& where = side ? *side : ignored;
    where = kSideArgument;
    if (!source || !target || !work || workSize == 0)
        return kBadArgument;

    where = kSideSource;
    cFileEx src;
    src.Open(source, kFileReadOnly);
    if (src.GetLastError())
        return src.GetLastError();
    // Read before anything is written; the target gets these times only after its last write,
    // which would change them.
    cDateTime times{};
    src.GetDate(&times.year, &times.month, &times.day);
    if (src.GetLastError())
        return src.GetLastError();
    src.GetTime(&times.hour, &times.minute, &times.second);
    if (src.GetLastError())
        return src.GetLastError();
    int64_t length = src.GetLength();
    if (length < 0)
        return LastError();

    // The target's last name is never a link another user planted, and an
    // existing target is emptied only once it is open.
    where = kSideTarget;
    cChosenFile chosen;
    if (int error = FileOpenChosen(AT_FDCWD, target, kChosenCreate | kChosenMakeWritable, &chosen))
        return error;
    cFile dst;
    // After Release, chosen still knows the folder and name, so DropTarget can remove a target it
    // made.
    dst.Attach(chosen.Release());
    // A file just made is already empty; only an existing target is truncated.
    if (int error = chosen.Made() ? 0 : dst.SetLength(0))
        return DropTarget(dst, chosen, error);

    // A short read or write without an error number is still a failure: a
    // read that ends early, or a disk that is full.
    auto failure = [](int error, int shortCount) { return error ? error : shortCount; };
    // Pieces stay below 2^31 so cFileEx::Read's int32_t count holds them; workSize 65536 and
    // length 100000 copy 65536 then 34464.
    const uint32_t maxPiece = workSize < 0x40000000u ? workSize : 0x40000000u;
    for (int64_t left = length; left > 0;) {
        uint32_t piece = left < maxPiece ? static_cast<uint32_t>(left) : maxPiece;
        // A short read, e.g. a source that shrank meanwhile, fails with EIO when no error was
        // kept.
        if (src.Read(work, piece) != static_cast<int32_t>(piece)) {
            where = kSideSource;
            return DropTarget(dst, chosen, failure(src.GetLastError(), EIO));
        }
        uint32_t done = 0;
        const int error = dst.Write(work, piece, &done);
        if (error != 0 || done != piece) {
            where = kSideTarget;
            return DropTarget(dst, chosen, failure(error, ENOSPC));
        }
        left -= piece;
    }

    // A failed close of the source still fails the copy, reported on the source side.
    src.Close();
    if (src.GetLastError()) {
        where = kSideSource;
        return DropTarget(dst, chosen, src.GetLastError());
    }
    int error = dst.SetTime(times);
    const int closed = dst.Close();
    // A close error is reported only when SetTime succeeded, so the earlier failure wins.
    if (error == 0)
        error = closed;
    if (error != 0)
        return DropTarget(dst, chosen, error);
    return 0;
}
