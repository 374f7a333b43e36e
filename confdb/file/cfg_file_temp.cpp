// The temporary files that saves build beside their target. Their names mark
// them as ours: the target's name, ".zvktmp." and the six characters that
// mkstemp chooses. A save that is killed leaves one behind; the program
// removes those of its configuration file when it starts.
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/text/text_stream.h"
#include "confdb/file/cfg_file.h"
#include "confdb/file/cfg_file_internal.h"

namespace {

constexpr size_t kUniqueLength = 6;

bool IsUniqueChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name of a temporary file of the target: its name, the marker and six
// characters of mkstemp's set.
bool IsTempOf(const char* entry, const std::string& base) {
    const size_t marker = sizeof kCfgTempMarker - 1;
    const size_t length = strnlen(entry, NAME_MAX + 1);
    if (length != base.size() + marker + kUniqueLength) return false;
    if (std::memcmp(entry, base.data(), base.size()) != 0) return false;
    if (std::memcmp(entry + base.size(), kCfgTempMarker, marker) != 0) return false;
    for (size_t i = base.size() + marker; i < length; ++i)
        if (!IsUniqueChar(entry[i])) return false;
    return true;
}

}  // namespace

bool CfgFileMakeTempBeside(const char* target, char* name, size_t size) {
    if (!target || !*target || !name || size == 0) {
        CfgFileSetErrno(ENOENT);
        return false;
    }
    cTextStream text;
    text.Bind(name, static_cast<uint32_t>(size)).AppendText(target).AppendText(kCfgTempMarker).AppendText("XXXXXX");
    if (text.IsOverflowed() || text.GetLength() >= size) {
        name[0] = '\0';
        CfgFileSetErrno(ENAMETOOLONG);
        return false;
    }
    text.Finish();
    const int fd = ::mkstemp(name);
    if (fd < 0) {
        CfgFileSetErrno(errno);
        name[0] = '\0';
        return false;
    }
    // The new file takes the permissions of the one it replaces, or those of
    // a newly created file, so that it can be renamed over the target.
    struct stat st;
    mode_t mode;
    if (::stat(target, &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    return true;
}

uint32_t CfgFileRemoveStaleTemps(const char* target) {
    if (!target || !*target) return 0;
    const std::string path = target;
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return 0;
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return 0;
    uint32_t removed = 0;
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTempOf(entry->d_name, base)) continue;
        const std::string name = dir + "/" + entry->d_name;
        // Only plain files of this user: never a link, a folder or another's file.
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
        if (::unlink(name.c_str()) == 0) ++removed;
    }
    ::closedir(folder);
    return removed;
}
