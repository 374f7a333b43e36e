/*
 * Lists directories with each entry marked as a directory or a link, matches names against
 * wildcard patterns, and handles host paths and directory creation through POSIX calls. PkgListDir
 * joins the directory and entry names by plain concatenation, so the directory is given with its
 * trailing '/' or empty, as PkgSplitHost returns it. Links are checked with lstat and then
 * followed to decide whether they lead to a directory.
 */
#include "exe/fardox/pkg_dir.h"

#include "common/os/out_of_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Backtracks to the last '*' only: on a mismatch the star is retried one name character further.
// For "data.TXT" against "*.t?t", the star first takes nothing, fails at 'd', and grows until
// ".TXT" lines up.
bool MatchWild(const char* n, const char* p)
{
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p && (*p == '?' || LowerAscii(*p) == LowerAscii(*n))) {
            ++n;
            ++p;
        } else if (star) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left over when the name ends match nothing.
    while (*p == '*')
        ++p;
    return *p == '\0';
}

} // namespace

bool PkgListDir(const std::string& dir, std::vector<cPkgDirItem>& items)
{
    items.clear();
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    // A search that cannot have its memory did not find the folder empty.
    if (!d && errno == ENOMEM)
        OsOutOfMemory();
    if (!d)
        return false;
    while (const dirent* e = readdir(d)) {
        cPkgDirItem item;
        item.name = e->d_name;
        std::string full = dir + item.name;
        struct stat st;
        // A link's own type comes from lstat; whether it counts as a directory comes from its
        // target, and a broken link is neither.
        if (lstat(full.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            item.isLink = true;
            if (stat(full.c_str(), &st) != 0)
                st.st_mode = 0;
        }
        item.isDir = S_ISDIR(st.st_mode);
        items.push_back(std::move(item));
    }
    closedir(d);
    // std::string orders by byte, so upper case sorts before lower case: "B" comes before "a".
    std::sort(items.begin(), items.end(),
              [](const cPkgDirItem& a, const cPkgDirItem& b) { return a.name < b.name; });
    return true;
}

bool PkgMatchName(const char* name, const char* pattern)
{
    if (MatchWild(name, pattern))
        return true;
    size_t len = std::strlen(pattern);
    // A name without a dot, such as "README", fails "*.*", which needs a dot, and is tried again
    // against "*".
    if (len >= 2 && pattern[len - 2] == '.' && pattern[len - 1] == '*' && !std::strchr(name, '.')) {
        std::string head(pattern, len - 2);
        return MatchWild(name, head.c_str());
    }
    return false;
}

std::string PkgHostPath(const char* text)
{
    std::string path(text);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void PkgSplitHost(const std::string& path, std::string& dir, std::string& file)
{
    // "a/b/c.txt" gives "a/b/" and "c.txt"; a path without '/' gives an empty directory part.
    size_t cut = path.rfind('/');
    cut = (cut == std::string::npos) ? 0 : cut + 1;
    dir.assign(path, 0, cut);
    file.assign(path, cut, std::string::npos);
}

PkgPathKind PkgPathKindOf(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return PkgPathKind::Missing;
    if (S_ISLNK(st.st_mode))
        return PkgPathKind::Link;
    return S_ISDIR(st.st_mode) ? PkgPathKind::Dir : PkgPathKind::Other;
}

bool PkgMakeDir(const std::string& path)
{
    if (mkdir(path.c_str(), 0777) == 0)
        return true;
    // An existing path counts only when lstat finds a real directory; a file, or a link to a
    // directory, fails.
    return errno == EEXIST && PkgPathKindOf(path) == PkgPathKind::Dir;
}

bool PkgCurrentDir(std::string& dir)
{
    // getcwd fails for a longer current directory, which gives false.
    char buf[kPkgHostPathMax + 1];
    if (!getcwd(buf, sizeof(buf)))
        return false;
    dir = buf;
    return true;
}
