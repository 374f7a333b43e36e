#include "common/os/file_chosen.h"

#include "common/text/text_utils.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kBadArgument = EINVAL;
// Links followed for one name at most, as the kernel counts them.
constexpr int kMaxLinks = 40;
constexpr int kOpenFlags = O_RDWR | O_CLOEXEC | O_NOCTTY;
// Without waiting on a pipe's writer; cleared once the file is known regular.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

int LastError() { return errno ? errno : EIO; }

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A descriptor of the folder that stays valid whatever the caller does with
// its own (the current folder pinned).
int OwnFolder(int dirFd)
{
    return dirFd == AT_FDCWD ? ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC) : ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
}

// Opens one folder below dir without following a link; made when missing
// with make. The descriptor or -1 with errno.
int OpenFolderStep(int dir, const char* name, bool make, unsigned mode)
{
    for (int tries = 0; tries < 2; ++tries) {
        const int fd = ::openat(dir, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == ENOTDIR) {
            // O_PATH with O_NOFOLLOW takes a link as no folder: tell which.
            struct stat st;
            if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                errno = ELOOP;
            return -1;
        }
        if (errno != ENOENT || !make)
            return -1;
        if (::mkdirat(dir, name, mode) != 0 && errno != EEXIST)
            return -1;
    }
    return -1;
}

// The folders of a path (every name of it), each opened in turn.
int WalkFolders(int dirFd, const std::string& path, bool make, unsigned mode, int* folderFd)
{
    int dir = !path.empty() && path[0] == '/' ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : OwnFolder(dirFd);
    if (dir < 0)
        return LastError();
    for (size_t from = 0; from < path.size();) {
        size_t end = path.find('/', from);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(from, end - from);
        from = end + 1;
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            // Never climbs out of the folders chosen.
            CloseFd(dir);
            return kBadArgument;
        }
        const int next = OpenFolderStep(dir, name.c_str(), make, mode);
        const int error = next < 0 ? LastError() : 0;
        CloseFd(dir);
        if (next < 0)
            return error;
        dir = next;
    }
    *folderFd = dir;
    return 0;
}

// The folder part of a path followed as the kernel does (the user's).
int FollowFolder(int dirFd, const std::string& folder, int* folderFd)
{
    const int fd = folder.empty() ? OwnFolder(dirFd)
                                  : ::openat(dirFd, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return LastError();
    *folderFd = fd;
    return 0;
}

void SplitLast(const std::string& path, std::string* folder, std::string* name)
{
    const size_t slash = path.rfind('/');
    *folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// An existing file that refuses writing: read and write for its owner,
// through a descriptor of the very file (never a link), then opened.
int OpenMadeWritable(int dir, const char* name)
{
    const int pathFd = ::openat(dir, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (pathFd < 0)
        return -1;
    struct stat st;
    const cFileHeldName self(pathFd);
    int fd = -1;
    if (::fstat(pathFd, &st) == 0 && S_ISREG(st.st_mode) && ::chmod(self.text, S_IRUSR | S_IWUSR) == 0)
        fd = ::open(self.text, kOpenFlags);
    else
        errno = EACCES;
    const int error = errno;
    ::close(pathFd);
    errno = error;
    return fd;
}

// The last name in its folder: made, opened, or a link of the running user
// followed. Owns *dir (replaced when a link leads elsewhere).
int OpenLast(int* dir, std::string name, unsigned how, int* fd, bool* made)
{
    const int flags = (how & kChosenReadOnly) ? kReadFlags : kOpenFlags;
    for (int links = 0;;) {
        if (name.empty())
            return EISDIR;
        if (how & kChosenCreate) {
            *fd = ::openat(*dir, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
            if (*fd >= 0) {
                *made = true;
                return 0;
            }
            if (errno != EEXIST)
                return LastError();
        }
        *fd = ::openat(*dir, name.c_str(), flags | O_NOFOLLOW);
        if (*fd >= 0)
            return 0;
        int error = LastError();
        if (error == EACCES && (how & kChosenMakeWritable)) {
            *fd = OpenMadeWritable(*dir, name.c_str());
            return *fd >= 0 ? 0 : LastError();
        }
        // Gone between the two opens: made anew.
        if (error == ENOENT && (how & kChosenCreate) && ++links <= kMaxLinks)
            continue;
        if (error != ELOOP)
            return error;
        // A symbolic link: the link itself is looked at, then what it says
        // is followed, so that a link swapped in meanwhile is never taken.
        const int link = ::openat(*dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (link < 0)
            return LastError();
        struct stat st;
        char text[PATH_MAX];
        ssize_t length = -1;
        error = 0;
        if (::fstat(link, &st) != 0) {
            error = LastError();
        } else if (!S_ISLNK(st.st_mode)) {
            // No longer a link: opened again.
        } else if (st.st_uid != ::geteuid() || ++links > kMaxLinks) {
            error = ELOOP;
        } else if ((length = ::readlinkat(link, "", text, sizeof text)) < 0) {
            error = LastError();
        } else if (length == static_cast<ssize_t>(sizeof text) || length == 0) {
            error = ENAMETOOLONG;
        }
        ::close(link);
        if (error != 0)
            return error;
        if (length < 0) {
            if (++links > kMaxLinks)
                return ELOOP;
            continue;
        }
        std::string folder;
        SplitLast(std::string(text, static_cast<size_t>(length)), &folder, &name);
        int next = -1;
        if (int e = FollowFolder(*dir, folder, &next))
            return e;
        CloseFd(*dir);
        *dir = next;
    }
}

}  // namespace

cChosenFile::~cChosenFile() { Close(); }

int cChosenFile::Release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void cChosenFile::Close()
{
    CloseFd(m_fd);
    CloseFd(m_folder);
}

int cChosenFile::SyncFolder(int fileFd) const
{
    return m_folder < 0 ? EBADF : FileSyncFolder(m_folder, fileFd >= 0 ? fileFd : m_fd);
}

bool cChosenFile::DeleteMade() { return m_made && DeleteOpened(); }

bool cChosenFile::DeleteOpened()
{
    if (m_folder < 0 || !m_id.known)
        return false;
    struct stat st;
    if (::fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        static_cast<uint64_t>(st.st_dev) != m_id.device || static_cast<uint64_t>(st.st_ino) != m_id.inode)
        return false;
    return ::unlinkat(m_folder, m_name.c_str(), 0) == 0;
}

int FileOpenChosen(int dirFd, const char* path, unsigned how, cChosenFile* file)
{
    if (!path || !file || path[0] == '\0' || file->IsOpen() ||
        ((how & kChosenReadOnly) && (how & (kChosenCreate | kChosenMakeWritable))))
        return kBadArgument;
    file->Close();
    file->m_made = false;
    file->m_id = {};
    std::string folder, name;
    SplitLast(path, &folder, &name);
    int dir = -1;
    const int walked = (how & kChosenOwnFolders) ? WalkFolders(dirFd, folder, (how & kChosenMakeFolders) != 0, 0777, &dir)
                                                 : FollowFolder(dirFd, folder, &dir);
    if (walked != 0)
        return walked;
    int fd = -1;
    bool made = false;
    int error = OpenLast(&dir, name, how, &fd, &made);
    if (error == 0 && (how & kChosenReadOnly))
        error = FileKeepRegular(fd);
    return file->Take(dir, name, fd, made, error);
}

int FileOpenChosenFolder(int dirFd, const char* path, bool make, unsigned mode, int* folderFd)
{
    if (!path || !folderFd)
        return kBadArgument;
    return WalkFolders(dirFd, path, make, mode, folderFd);
}

int FileOpenNamed(const char* path, cChosenFile* file)
{
    if (!path || !file || path[0] == '\0' || file->IsOpen())
        return kBadArgument;
    file->Close();
    file->m_made = false;
    file->m_id = {};
    std::string folder, name;
    SplitLast(path, &folder, &name);
    int dir = -1;
    if (int error = FollowFolder(AT_FDCWD, folder, &dir))
        return error;
    int fd = ::openat(dir, name.c_str(), kOpenFlags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    bool made = fd >= 0;
    // An existing name, a link followed; a link that leads to no file makes
    // it, as the kernel does.
    if (!made && errno == EEXIST)
        fd = ::openat(dir, name.c_str(), kOpenFlags);
    if (!made && fd < 0 && errno == ENOENT)
        fd = ::openat(dir, name.c_str(), kOpenFlags | O_CREAT, 0666);
    return file->Take(dir, name, fd, made, fd < 0 ? LastError() : 0);
}

int cChosenFile::Take(int dir, const std::string& name, int fd, bool made, int error)
{
    cFileId id;
    if (error == 0 && !FileIdOfOpen(fd, &id))
        error = LastError();
    if (error != 0) {
        if (fd >= 0) {
            if (made)
                ::unlinkat(dir, name.c_str(), 0);
            ::close(fd);
        }
        CloseFd(dir);
        return error;
    }
    m_fd = fd;
    m_folder = dir;
    m_name = name;
    m_made = made;
    m_id = id;
    return 0;
}

bool FileIsOpenFile(int fd, const char* path)
{
    struct stat open, named;
    return fd >= 0 && path && path[0] != '\0' && ::fstat(fd, &open) == 0 && ::stat(path, &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool FileIsOpenFileNoCase(int fd, const char* file)
{
    struct stat open;
    if (fd < 0 || !file || file[0] == '\0' || ::fstat(fd, &open) != 0)
        return false;
    std::string folder, name;
    SplitLast(file, &folder, &name);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st;
        if (TxtEqualNoCase(entry->d_name, name.c_str()) && ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 &&
            st.st_dev == open.st_dev && st.st_ino == open.st_ino) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool FileIsOpenDevice(int fd)
{
    struct stat st;
    return fd >= 0 && ::fstat(fd, &st) == 0 &&
           (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}
