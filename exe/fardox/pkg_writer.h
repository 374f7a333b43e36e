// Package file writer of the create action.
//
// Layout: a 74-byte package header, one block per file (a 102-byte block
// header and the file's bytes), zero bytes up to a multiple of 1024.
#pragma once

#include <cstdint>
#include <string>

#include "exe/fardox/pkg_list.h"

class cFile;
struct cPkgFileHeader;

// Version written into the package header; the build text stands in when the
// product text is empty.
inline constexpr const char kPkgProductVersion[] = "8.11.13";
inline constexpr const char kPkgBuildVersion[] = "4715.56";

// Sizes of the package header and of a block header.
inline constexpr uint32_t kPkgHeaderBytes = 74;
inline constexpr uint32_t kPkgBlockBytes = 102;
// Longest block name.
inline constexpr uint32_t kPkgBlockNameMax = 80;

// The files that a package written into the old one in place leaves when
// that fails part-way: the new package whole, and the old one where it
// could not be put back in its file; empty names when none.
struct cPkgKept {
    std::string fresh;
    std::string old;
};

// Writes the whole package from the list of files, consuming the list.
int32_t PkgWrite(const char* pkgFile, cPkgKept* kept = nullptr);

// A source path or pattern in two forms of one length: as the host opens it,
// and as the list writes it ('\' joins its directories), for the messages.
struct cPkgSrcPath {
    std::string host;
    std::string shown;
};

int32_t PkgWriteHeader(cFile& file, cPkgFileHeader& header);
// Reads exactly count bytes (a short read is retried); false at an error or
// the end of the file.
bool PkgReadAll(cFile& file, void* data, uint32_t count);
// Splits "a.b.c", "b.c" or "b" (also with '-'); false for an empty or
// unreadable text.
bool PkgParseVersion(const char* text, uint16_t& first, uint16_t& second, uint16_t& third);
int32_t PkgWriteEntryBlocks(cFile& file, cPkgFileHeader& header);
int32_t PkgAddMatches(const cPkgSrcPath& pattern, const std::string& prefix, cFile& file,
                      uint32_t& dataLength, cPkgListEntry& entry, bool& found);
int32_t PkgWalkSubdirs(const cPkgSrcPath& pattern, const std::string& prefix, cFile& file,
                       uint32_t& dataLength, cPkgListEntry& entry, bool& found);
int32_t PkgAddFile(cFile& file, uint32_t& dataLength, const std::string& prefix, const cPkgSrcPath& source,
                   cPkgListEntry& entry);
// The file name and extension of a host path; returns its length.
uint32_t PkgBlockName(const char* path, char* out, uint32_t capacity);
// The block name of a file of an entry: 0, 2 (path not allowed for the type)
// or 14 (longer than 80 characters). out holds at least 81 bytes.
int32_t PkgMakeBlockName(const cPkgListEntry& entry, const std::string& prefix, const char* fileName, char* out);
// The modification time of an open file in local time; false when unknown.
bool PkgFileDateTime(cFile& file, uint8_t& day, uint8_t& month, uint16_t& year, uint8_t& hour, uint8_t& minute,
                     uint8_t& second);
// The length of an open file; -1 when it cannot be had.
int64_t PkgFileLength(cFile& file);
int32_t PkgPadTo1024(cFile& file, uint32_t count);
