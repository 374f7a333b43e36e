/*
 * Makes a fresh temporary directory under /tmp the current one for a test's life, then goes back
 * to the previous directory and deletes the whole tree. Small path helpers write, read, probe and
 * time-stamp files, and none of them reports failure.
 */
#include "fardox_test_util.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {
int RemoveOne(const char* path, const struct stat*, int, struct FTW*)
{
    return std::remove(path);
}
} // namespace

cScratchDir::cScratchDir()
{
    char cwd[4096];
    if (getcwd(cwd, sizeof(cwd)))
        m_oldCwd = cwd;
    char tmpl[] = "/tmp/fardox_test_XXXXXX";
    if (mkdtemp(tmpl))
        m_path = tmpl;
    // If mkdtemp failed, m_path is empty and chdir fails, so the test aborts instead of running in
    // an unknown directory.
    if (chdir(m_path.c_str()) != 0)
        std::abort();
}

cScratchDir::~cScratchDir()
{
    if (!m_oldCwd.empty() && chdir(m_oldCwd.c_str()) != 0)
        std::abort();
    // FTW_DEPTH visits each directory's contents first, so std::remove finds it empty; FTW_PHYS
    // removes links themselves instead of following them.
    nftw(m_path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

void SetFileTime(const std::string& path, int64_t secs)
{
    struct utimbuf t;
    t.actime = static_cast<time_t>(secs);
    t.modtime = static_cast<time_t>(secs);
    utime(path.c_str(), &t);
}
