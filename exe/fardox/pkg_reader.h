// Package reader of the list and extract actions: checks the whole package,
// then lists its blocks or writes them back to disk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class cFile;
struct cPkgFileHeader;
struct cPkgBlockHeader;

struct cPkgInfo {
    char version[261] = {};
    uint32_t fileLength = 0;
    uint32_t dataLength = 0;
};

struct cPkgListRow {
    char name[261] = {};
    uint32_t type = 0;
    uint32_t dataLength = 0;
    char dateTime[261] = {};
};

enum class PkgAnswer : uint8_t { No, Yes, Quit };

// Opens, checks and walks a package: 15 or a list code.
int32_t PkgReadCheck(const char* pkgFile, cPkgInfo& info, std::vector<cPkgListRow>& rows);
// Header and data part checks, the package at its start: 15 or 17..21.
int32_t PkgCheckHeader(cFile& file, int64_t size, cPkgFileHeader& header);
// One block's checks, the package at the block's start; remaining is what
// is left of the data part: 15 or 17, 19, 22, 23. Leaves the package at the
// block's data.
int32_t PkgCheckBlock(cFile& file, cPkgBlockHeader& block, uint32_t remaining);
void PkgVersionText(const cPkgFileHeader& header, cPkgInfo& info);
void PkgListRow(const cPkgBlockHeader& block, std::vector<cPkgListRow>& rows);
// Prints the listing and releases the rows.
void PkgListHeading(const cPkgInfo& info, std::vector<cPkgListRow>& rows);

// Extracts every block: 24, a code, or the internal Quit result.
int32_t PkgExtractAll(const char* pkgFile, const char* extractDir);
// Target of a type 5 or 7 block; false when it cannot be made.
bool PkgTargetDirByType(const char* blockName, const std::string& dir, std::string& target);
// Target of a type 6 block; false when it cannot be made.
bool PkgTargetPath(const char* blockName, const std::string& dir, std::string& target);
// Target of a block of any other type; false when it cannot be made.
bool PkgTargetPlain(const char* blockName, const std::string& dir, std::string& target);
// Copies the block's data (the package at it) into the open target and
// closes the target: 24, 26 or 32.
int32_t PkgCopyBlockData(cFile& file, cFile& out, const cPkgBlockHeader& block);
PkgAnswer PkgAskOverwrite(const std::string& target);
