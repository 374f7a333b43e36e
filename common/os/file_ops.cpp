#include "common/os/file.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kAccessRefused = EACCES;  // 13
constexpr int kBadArgument = EINVAL;    // 22
constexpr int kSideArgument = 0;
constexpr int kSideSource = 1;
constexpr int kSideTarget = 2;

int LastError() { return errno ? errno : EIO; }

int MakeWritable(const char* path) { return ::chmod(path, S_IRUSR | S_IWUSR) == 0 ? 0 : LastError(); }

// Closes and deletes a target that could not be completed.
int DropTarget(cFileEx& target, const char* path, int error)
{
    target.Close();
    FileDelete(path);
    return error;
}

}  // namespace

bool FileExists(const char* path, int* error)
{
    int rc = !path ? kBadArgument : ::access(path, F_OK) == 0 ? 0 : LastError();
    if (rc && error)
        *error = rc;
    return rc == 0;
}

int FileDelete(const char* path)
{
    if (!path)
        return kBadArgument;
    if (::unlink(path) == 0)
        return 0;
    int rc = LastError();
    if (rc != kAccessRefused)
        return rc;
    if (int chmodRc = MakeWritable(path))
        return chmodRc;
    return ::unlink(path) == 0 ? 0 : LastError();
}

int FileRename(const char* oldPath, const char* newPath)
{
    if (!oldPath || !newPath)
        return kBadArgument;
    return std::rename(oldPath, newPath) == 0 ? 0 : LastError();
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
    int& where = side ? *side : ignored;
    where = kSideArgument;
    if (!source || !target || !work || workSize == 0)
        return kBadArgument;

    where = kSideSource;
    cFileEx src;
    src.Open(source, kFileReadOnly);
    if (src.GetLastError())
        return src.GetLastError();
    uint32_t year, month, day, hour, minute, second;
    src.GetDate(&year, &month, &day);
    if (src.GetLastError())
        return src.GetLastError();
    src.GetTime(&hour, &minute, &second);
    if (src.GetLastError())
        return src.GetLastError();
    int64_t length = src.GetLength();
    if (length < 0)
        return LastError();

    where = kSideTarget;
    cFileEx dst;
    dst.Open(target, kFileCreateTruncate);
    if (dst.GetLastError() == kAccessRefused && MakeWritable(target) == 0)
        dst.Open(target, kFileCreateTruncate);
    if (dst.GetLastError())
        return dst.GetLastError();

    // A short read or write without an error number is still a failure.
    auto failure = [](int error) { return error ? error : EIO; };
    const uint32_t maxPiece = workSize < 0x40000000u ? workSize : 0x40000000u;
    for (int64_t left = length; left > 0;) {
        uint32_t piece = left < maxPiece ? static_cast<uint32_t>(left) : maxPiece;
        if (src.Read(work, piece) != static_cast<int32_t>(piece)) {
            where = kSideSource;
            return DropTarget(dst, target, failure(src.GetLastError()));
        }
        if (dst.Write(work, piece) != static_cast<int32_t>(piece)) {
            where = kSideTarget;
            return DropTarget(dst, target, failure(dst.GetLastError()));
        }
        left -= piece;
    }

    src.Close();
    if (src.GetLastError()) {
        where = kSideSource;
        return DropTarget(dst, target, src.GetLastError());
    }
    dst.SetDate(year, month, day);
    if (!dst.GetLastError())
        dst.SetTime(hour, minute, second);
    if (!dst.GetLastError())
        dst.Close();
    if (dst.GetLastError())
        return DropTarget(dst, target, dst.GetLastError());
    return 0;
}
