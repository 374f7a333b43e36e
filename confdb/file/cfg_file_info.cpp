// What the directory listing shows of a configuration file: its version,
// time, length and state, read from its header without loading it.
#include <cerrno>

#include "common/os/file.h"
#include "confdb/file/cfg_file_internal.h"

namespace {

// Reads exactly count bytes: 0, or the host error number (EIO for a short read).
int ReadAll(cFile& file, void* buffer, uint32_t count)
{
    // Read may return fewer bytes than asked, so the loop repeats; a read of zero bytes without an
    // error ends it with EIO instead of spinning.
    uint8_t* at = static_cast<uint8_t*>(buffer);
    while (count != 0) {
        uint32_t done = 0;
        const int error = file.Read(at, count, &done);
        if (error != 0)
            return error;
        if (done == 0)
            return EIO;
        at += done;
        count -= done;
    }
    return 0;
}

// The outputs are filled as far as the checks get: length is set before any header check, and
// version and state are set even when the header proves invalid.
CfgFileError ReadInfo(cFile& file, uint32_t* major, uint32_t* minor, cDateTime* time, uint64_t* length,
                      uint8_t* state)
{
    int64_t fileLength = 0;
    int error = file.GetTime(time);
    if (error == 0)
        error = file.GetLength(&fileLength);
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_READ;
    }
    *length = static_cast<uint64_t>(fileLength);
    // A file shorter than the header counts here as a bad structure, not a bad length.
    if (fileLength < int64_t(kCfgHeaderSize))
        return CFGFILE_BAD_STRUCTURE;
    cCfgFileHeaderEx header;
    header.Init();
    header.Clear();
    error = ReadAll(file, header.Bytes(), kCfgHeaderSize);
    if (error != 0) {
        CfgFileSetErrno(error);
        return CFGFILE_READ;
    }
    HdrParseVersion(header.Bytes(), major, minor);
    *state = header.GetState();
    if (!header.IsValid())
        return CFGFILE_BAD_STRUCTURE;
    // The length recorded in the header must equal the file's actual size.
    if (int64_t(header.GetFileLength()) != fileLength)
        return CFGFILE_BAD_LENGTH;
    return CFGFILE_SUCCESS;
}

}  // namespace

CfgFileError CfgFileReadInfo(const char* path, uint32_t* major, uint32_t* minor, cDateTime* time,
                             uint64_t* length, uint8_t* state)
{
    // Any null output fails here, before the lock is taken and before anything is written.
    if (!major || !minor || !time || !length || !state)
        return CFGFILE_BAD_BUFFER;
    *major = 0;
    *minor = 0;
    time->Clear();
    *length = 0;
    *state = 0;
    CfgFileError r = CfgFileLock();
    if (r != CFGFILE_SUCCESS)
        return r;
    CfgFileClearErrno();
    cFile file;
    // A null path is treated as ENOENT, so the result is CFGFILE_OPEN.
    const int error = path ? file.Open(path, kFileReadRegular) : ENOENT;
    if (error != 0) {
        CfgFileSetErrno(error);
        CfgFileUnlock();
        return CFGFILE_OPEN;
    }
    r = ReadInfo(file, major, minor, time, length, state);
    // The file is always closed, but a close error replaces only a success, so an earlier read
    // failure stays the result.
    const int closeError = file.Close();
    if (r == CFGFILE_SUCCESS && closeError != 0) {
        CfgFileSetErrno(closeError);
        r = CFGFILE_CLOSE;
    }
    CfgFileUnlock();
    return r;
}
