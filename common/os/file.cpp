/*
 * Wraps POSIX descriptors in two file classes that share the anonymous helpers for opening,
 * closing, seeking, truncating, syncing and handling local modification times. cFile returns each
 * error code, while cFileEx keeps it through Store and returns counts or offsets. cFile can also
 * open a name built by cFileHeldName, which duplicates a descriptor the process already holds. Its
 * m_at then keeps a private position, and reads and writes go through pread or pwrite, because a
 * duplicated descriptor shares its file offset with the original. With m_at at -1, the
 * descriptor's own position is used.
 */
#include "common/os/file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files of any size and times up to the formats' own limits, on 32-bit
// targets too (the build asks for large files and 64-bit time everywhere).
static_assert(sizeof(off_t) == 8, "off_t must be 64 bits wide");
static_assert(sizeof(time_t) == 8, "time_t must be 64 bits wide");

// Checks that a descriptor opened with O_NONBLOCK is a regular file, then clears O_NONBLOCK
// through F_SETFL, which leaves the access mode alone, so later reads block as usual. A directory
// gives EISDIR. Anything else gives ENXIO, including a failed fstat, since st stays zeroed then.
int FileKeepRegular(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) != 0)
        return S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    return 0;
}

namespace {

constexpr int kBadHandle = EBADF;     // 9
constexpr int kBadArgument = EINVAL;  // 22
// Seeks and lengths are limited to 0..0x7FFFFFFF even though off_t is 64 bits wide.
constexpr int64_t kMaxOffset = 0x7FFFFFFF;

// The error of the call that just failed; never 0.
int LastError() { return errno ? errno : EIO; }

// Any mode not listed opens for reading and writing without creating the file.
int OpenFlags(int32_t mode)
{
    switch (mode) {
    case kFileReadWrite:
        return O_RDWR;
    case kFileReadWriteCreate:
        return O_RDWR | O_CREAT;
    case kFileCreateTruncate:
        return O_RDWR | O_CREAT | O_TRUNC;
    case kFileReadOnly:
        return O_RDONLY;
    case kFileReadRegular:
        return O_RDONLY | O_NONBLOCK;
    case kFileCreateNew:
        // Made here: never an existing file, never through a link.
        return O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW;
    default:
        return O_RDWR;
    }
}

int OpenHandle(const char* path, int32_t mode, int32_t& handle)
{
    if (!path)
        return kBadArgument;
    // A new file gets mode 0666 less the umask, and O_CLOEXEC keeps the descriptor out of programs
    // the process executes.
    int fd = ::open(path, OpenFlags(mode) | O_CLOEXEC, 0666);
    if (fd < 0)
        return LastError();
    // kFileReadRegular opens with O_NONBLOCK so that opening a FIFO does not wait; the descriptor
    // is then closed again unless it is a regular file.
    if (mode == kFileReadRegular) {
        if (const int error = FileKeepRegular(fd)) {
            ::close(fd);
            return error;
        }
    }
    handle = fd;
    return 0;
}

constexpr char kHeldPrefix[] = "/proc/self/fd/";

// The descriptor a held name stands for, when this open can take it as it
// is: a regular file whose descriptor reads (and writes, for a mode that
// writes). -1 otherwise: the name is then opened as any other.
int HeldDescriptor(const char* path, int32_t mode)
{
    if (!path || std::strncmp(path, kHeldPrefix, sizeof kHeldPrefix - 1) != 0)
        return -1;
    if (mode != kFileReadOnly && mode != kFileReadRegular && mode != kFileReadWrite)
        return -1;
    const char* digits = path + sizeof kHeldPrefix - 1;
    long fd = 0;
    for (const char* c = digits; *c; ++c) {
        // The bound is tested before the multiply: fd at most (INT_MAX - 9) / 10 keeps fd * 10 + 9
        // within int. For example, "/proc/self/fd/12" reads 1 and then 12.
        if (*c < '0' || *c > '9' || fd > (INT_MAX - 9) / 10)
            return -1;
        fd = fd * 10 + (*c - '0');
    }
    // An empty number and leading zeros such as "07" are refused, while a lone "0" is accepted.
    if (*digits == '\0' || (digits[0] == '0' && digits[1] != '\0'))
        return -1;
    const int flags = ::fcntl(static_cast<int>(fd), F_GETFL);
    // An O_PATH descriptor cannot read, so the name then goes through an ordinary open.
    if (flags < 0 || (flags & O_PATH) != 0)
        return -1;
    const int access = flags & O_ACCMODE;
    // Write-only access never qualifies. kFileReadWrite also needs O_RDWR, while the two read
    // modes accept read-only or read-write.
    if (access == O_WRONLY || (mode == kFileReadWrite && access != O_RDWR))
        return -1;
    struct stat st;
    if (::fstat(static_cast<int>(fd), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int>(fd);
}

int CloseHandle(int32_t& handle)
{
    // The handle is dropped even when close reports an error, and that error is still returned.
    int rc = ::close(handle) == 0 ? 0 : LastError();
    handle = -1;
    return rc;
}

bool IsValidOffset(int64_t offset) { return offset >= 0 && offset <= kMaxOffset; }

int SeekHandle(int32_t handle, int64_t offset)
{
    if (!IsValidOffset(offset))
        return kBadArgument;
    return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET) < 0 ? LastError() : 0;
}

int TruncateHandle(int32_t handle, int64_t length)
{
    if (!IsValidOffset(length))
        return kBadArgument;
    return ::ftruncate(handle, static_cast<off_t>(length)) == 0 ? 0 : LastError();
}

int SyncHandle(int32_t handle) { return ::fsync(handle) == 0 ? 0 : LastError(); }

// Reads at the descriptor's position, or at *at (moved on) when it is not
// negative.
ssize_t ReadHandle(int32_t handle, void* buffer, uint32_t count, int64_t* at = nullptr)
{
    ssize_t n;
    do {
        // EINTR restarts the call. *at moves only by the bytes actually read, so a 0 at end of
        // file leaves it in place.
        n = at && *at >= 0 ? ::pread(handle, buffer, count, static_cast<off_t>(*at)) : ::read(handle, buffer, count);
    } while (n < 0 && errno == EINTR);
    if (n > 0 && at && *at >= 0)
        *at += n;
    return n;
}

// The whole buffer: a write cut short (a full disk, the file size limit) is
// continued, so that a failure gives the error of the write that failed.
// Writes at the descriptor's position, or at *at (moved on) when it is not
// negative.
ssize_t WriteHandle(int32_t handle, const void* buffer, uint32_t count, int64_t* at = nullptr)
{
    const auto* bytes = static_cast<const char*>(buffer);
    uint32_t written = 0;
    while (written < count) {
        const ssize_t n = at && *at >= 0
                              ? ::pwrite(handle, bytes + written, count - written, static_cast<off_t>(*at))
                              : ::write(handle, bytes + written, count - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return n;
        // A write of 0 bytes ends the loop, and the partial count is returned as a success.
        if (n == 0)
            break;
        written += static_cast<uint32_t>(n);
        if (at && *at >= 0)
            *at += n;
    }
    return static_cast<ssize_t>(written);
}

// Modification time of an open file in local broken-down time.
int ModifiedLocal(int32_t handle, std::tm& local)
{
    struct stat st;
    if (::fstat(handle, &st) != 0)
        return LastError();
    if (!localtime_r(&st.st_mtime, &local))
        return LastError();
    return 0;
}

// Sets access and modification time to a local broken-down time.
int SetAccessAndModified(int32_t handle, std::tm local)
{
    // Setting tm_isdst to -1 lets mktime decide whether daylight saving applies at that local
    // time.
    local.tm_isdst = -1;
    // errno is cleared because -1 is also a valid result, one second before the epoch; only -1
    // with errno set counts as a failure.
    errno = 0;
    std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        return LastError();
    struct timespec times[2] = {{t, 0}, {t, 0}};
    return ::futimens(handle, times) == 0 ? 0 : LastError();
}

}  // namespace

cFile::~cFile()
{
    if (IsOpen())
        CloseHandle(m_handle);
}

cFileHeldName::cFileHeldName(int fd) { std::snprintf(text, sizeof text, "%s%d", kHeldPrefix, fd); }

int cFile::Open(const char* path, int32_t mode, int32_t)
{
    if (IsOpen())
        return kBadArgument;
    // A private position left from an earlier held open must not carry over to a descriptor opened
    // normally.
    m_at = -1;
    if (const int held = HeldDescriptor(path, mode); held >= 0) {
        // The held descriptor is duplicated, not taken, so closing this cFile leaves the owner's
        // descriptor open.
        const int fd = ::fcntl(held, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            return LastError();
        m_handle = fd;
        // Starts at offset 0, whatever position the original descriptor has.
        m_at = 0;
        return 0;
    }
    return OpenHandle(path, mode, m_handle);
}

int cFile::Close()
{
    m_at = -1;
    return IsOpen() ? CloseHandle(m_handle) : kBadHandle;
}

int cFile::Read(void* buffer, uint32_t count, uint32_t* done)
{
    if (done)
        *done = 0;
    ssize_t n = ReadHandle(m_handle, buffer, count, &m_at);
    if (n < 0)
        return LastError();
    if (done)
        *done = static_cast<uint32_t>(n);
    return 0;
}

int cFile::Write(const void* buffer, uint32_t count, uint32_t* done)
{
    if (done)
        *done = 0;
    ssize_t n = WriteHandle(m_handle, buffer, count, &m_at);
    if (n < 0)
        return LastError();
    if (done)
        *done = static_cast<uint32_t>(n);
    return 0;
}

int cFile::Seek(int64_t offset)
{
    // With no private position, lseek does the work. Otherwise only m_at moves, after the same
    // open and range checks.
    if (m_at < 0)
        return SeekHandle(m_handle, offset);
    if (!IsOpen())
        return kBadHandle;
    if (!IsValidOffset(offset))
        return kBadArgument;
    m_at = offset;
    return 0;
}

int cFile::Tell(int64_t* offset)
{
    if (!offset)
        return kBadArgument;
    if (m_at >= 0) {
        *offset = m_at;
        return 0;
    }
    off_t pos = ::lseek(m_handle, 0, SEEK_CUR);
    if (pos < 0)
        return LastError();
    *offset = pos;
    return 0;
}

int cFile::GetLength(int64_t* length)
{
    if (!length)
        return kBadArgument;
    struct stat st;
    if (::fstat(m_handle, &st) != 0)
        return LastError();
    *length = st.st_size;
    return 0;
}

int cFile::SetLength(int64_t length) { return TruncateHandle(m_handle, length); }

int cFile::Commit() { return SyncHandle(m_handle); }

namespace {

int IdentifyHandle(int32_t handle, cFileId* id)
{
    struct stat st {};
    if (!id)
        return kBadArgument;
    if (::fstat(handle, &st) != 0)
        return LastError();
    *id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true};
    return 0;
}

}  // namespace

int cFile::Identify(cFileId* id) { return IdentifyHandle(m_handle, id); }

// From here on this cFile owns fd and its destructor closes it. m_at at -1 means reads and writes
// use and move the descriptor's own offset.
int cFile::Attach(int fd)
{
    if (fd < 0 || IsOpen())
        return kBadArgument;
    m_handle = fd;
    m_at = -1;
    return 0;
}

// Fills the date and time fields from the local modification time and leaves millisecond as it
// was.
int cFile::GetTime(cDateTime* dt)
{
    if (!dt)
        return kBadArgument;
    std::tm local{};
    if (int rc = ModifiedLocal(m_handle, local))
        return rc;
    dt->second = static_cast<uint32_t>(local.tm_sec);
    dt->minute = static_cast<uint32_t>(local.tm_min);
    dt->hour = static_cast<uint32_t>(local.tm_hour);
    dt->day = static_cast<uint32_t>(local.tm_mday);
    dt->month = static_cast<uint32_t>(local.tm_mon + 1);
    dt->year = static_cast<uint32_t>(local.tm_year + 1900);
    return 0;
}

// millisecond is ignored, and mktime normalizes out-of-range fields, so second 60 rolls into the
// next minute.
int cFile::SetTime(const cDateTime& dt)
{
    std::tm local{};
    local.tm_sec = static_cast<int>(dt.second);
    local.tm_min = static_cast<int>(dt.minute);
    local.tm_hour = static_cast<int>(dt.hour);
    local.tm_mday = static_cast<int>(dt.day);
    local.tm_mon = static_cast<int>(dt.month) - 1;
    local.tm_year = static_cast<int>(dt.year) - 1900;
    return SetAccessAndModified(m_handle, local);
}

cFileEx::~cFileEx()
{
    if (IsOpen())
        CloseHandle(m_handle);
}

// Opening twice stores EINVAL and keeps the first descriptor. Held names are not recognized here,
// so they open as ordinary paths.
void cFileEx::Open(const char* path, int32_t mode)
{
    Store(IsOpen() ? kBadArgument : OpenHandle(path, mode, m_handle));
}

cFileEx& cFileEx::OpenEx(const char* path, int32_t mode)
{
    Open(path, mode);
    return *this;
}

void cFileEx::Close()
{
    if (IsOpen())
        Store(CloseHandle(m_handle));
}

int32_t cFileEx::Read(void* buffer, uint32_t count)
{
    ssize_t n = ReadHandle(m_handle, buffer, count);
    Store(n < 0 ? LastError() : 0);
    return static_cast<int32_t>(n);
}

int32_t cFileEx::Write(const void* buffer, uint32_t count)
{
    ssize_t n = WriteHandle(m_handle, buffer, count);
    Store(n < 0 ? LastError() : 0);
    return static_cast<int32_t>(n);
}

// Returns the requested offset on success, or the stored error code itself on failure.
int64_t cFileEx::Seek(int64_t offset)
{
    if (Store(SeekHandle(m_handle, offset)))
        return m_lastError;
    return offset;
}

int cFileEx::SetLength(int64_t length) { return Store(TruncateHandle(m_handle, length)); }

int cFileEx::Commit() { return Store(SyncHandle(m_handle)); }

// Tell and GetLength leave the stored error untouched and give -1 on failure.
int64_t cFileEx::Tell() { return ::lseek(m_handle, 0, SEEK_CUR); }

int64_t cFileEx::GetLength()
{
    struct stat st;
    return ::fstat(m_handle, &st) == 0 ? st.st_size : -1;
}

// A closed file stores EBADF, and every requested field is 0 after any failure.
void cFileEx::GetDate(uint32_t* year, uint32_t* month, uint32_t* day)
{
    std::tm local{};
    int rc = IsOpen() ? ModifiedLocal(m_handle, local) : kBadHandle;
    Store(rc);
    if (year)
        *year = rc ? 0 : static_cast<uint32_t>(local.tm_year + 1900);
    if (month)
        *month = rc ? 0 : static_cast<uint32_t>(local.tm_mon + 1);
    if (day)
        *day = rc ? 0 : static_cast<uint32_t>(local.tm_mday);
}

bool cFileEx::Identify(cFileId* id) { return Store(IdentifyHandle(m_handle, id)) == 0; }

void cFileEx::GetTime(uint32_t* hour, uint32_t* minute, uint32_t* second)
{
    std::tm local{};
    int rc = IsOpen() ? ModifiedLocal(m_handle, local) : kBadHandle;
    Store(rc);
    if (hour)
        *hour = rc ? 0 : static_cast<uint32_t>(local.tm_hour);
    if (minute)
        *minute = rc ? 0 : static_cast<uint32_t>(local.tm_min);
    if (second)
        *second = rc ? 0 : static_cast<uint32_t>(local.tm_sec);
}

// Reads the current modification time first so its time of day survives. mktime then normalizes
// the new date, so day 31 of month 4 becomes day 1 of month 5.
void cFileEx::SetDate(uint32_t year, uint32_t month, uint32_t day)
{
    std::tm local{};
    if (Store(ModifiedLocal(m_handle, local)))
        return;
    local.tm_year = static_cast<int>(year) - 1900;
    local.tm_mon = static_cast<int>(month) - 1;
    local.tm_mday = static_cast<int>(day);
    Store(SetAccessAndModified(m_handle, local));
}

// Mirrors SetDate for the time of day: the date part of the current modification time is kept.
void cFileEx::SetTime(uint32_t hour, uint32_t minute, uint32_t second)
{
    std::tm local{};
    if (Store(ModifiedLocal(m_handle, local)))
        return;
    local.tm_hour = static_cast<int>(hour);
    local.tm_min = static_cast<int>(minute);
    local.tm_sec = static_cast<int>(second);
    Store(SetAccessAndModified(m_handle, local));
}
