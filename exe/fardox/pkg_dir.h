// Host side of the package maker: directory search with wildcard names,
// host paths and directory creation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cPkgDirItem {
    std::string name;
    bool isDir = false;   // a directory, or a link to one
    bool isLink = false;  // a symbolic link
};

// Longest host path the search builds; deeper branches are not walked.
inline constexpr uint32_t kPkgHostPathMax = 4095;

// Lists a directory ("" is the current one), "." and ".." included, sorted by
// name so that packages are built in a stable order. False when the
// directory cannot be listed.
bool PkgListDir(const std::string& dir, std::vector<cPkgDirItem>& items);

// Wildcard match without regard to case: "*" any run, "?" any character; a
// pattern ending in ".*" also matches a name without a dot ("*.*" is all).
bool PkgMatchName(const char* name, const char* pattern);

// A host path from a list or command line: '\' separates directories too.
std::string PkgHostPath(const char* text);
// Splits a host path after its last '/': the directory part keeps it.
void PkgSplitHost(const std::string& path, std::string& dir, std::string& file);

enum class PkgPathKind : uint8_t { Missing, Dir, Link, Other };
// What a path is, without following a final symbolic link.
PkgPathKind PkgPathKindOf(const std::string& path);
// Creates one directory level; true when it exists afterwards.
bool PkgMakeDir(const std::string& path);

// The current directory; false when it cannot be had.
bool PkgCurrentDir(std::string& dir);
