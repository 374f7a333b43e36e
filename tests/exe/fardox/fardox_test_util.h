// Scratch directory and small file helpers of the package maker's tests.
#pragma once

#include <cstdint>
#include <string>

// A fresh temporary directory, made the current one for the test's life.
class cScratchDir {
public:
    cScratchDir();
    ~cScratchDir();
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_oldCwd;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool PathExists(const std::string& path);
// Sets a file's modification time (seconds since 1970).
void SetFileTime(const std::string& path, int64_t secs);
