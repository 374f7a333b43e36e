// D I and D VER: the version banner, and what the files of the appliance in
// the configuration directory hold.
#pragma once

#include <cstdint>

#include "common/os/calendar.h"

class cTextStream;

// What a reader found of one file.
struct cSysFileInfo {
    uint8_t hasVersion;
    uint32_t major;
    uint32_t minor;
    uint8_t parts;  // 2: major.minor shown; 1: the major number only
    cDateTime time;
    uint64_t length;
    char note[50];

    void Clear();
};

// The banner: the product, the editor's version and the notice, centred.
cTextStream& SysCmdAppendVersionBanner(cTextStream& stream, char* scratch, uint32_t size);

// File readers: 0, the host error number, or 11 for a file whose header is
// not valid. Every one opens the file read-only.
inline constexpr int kSysInfoBadFormat = 11;
int SysInfoReadPlain(const char* path, int kind, cSysFileInfo* info);
int SysInfoReadVersionMarker(const char* path, int kind, cSysFileInfo* info);
int SysInfoReadCommonHeader(const char* path, int kind, cSysFileInfo* info);
int SysInfoReadSysLog(const char* path, int kind, cSysFileInfo* info);
int SysInfoReadDbgLog(const char* path, int kind, cSysFileInfo* info);
// The configuration file's own information: the store's result code, the
// host error number into *fileError.
int SysInfoReadConfigFile(const char* path, cSysFileInfo* info, int* fileError);

// State of the search for the version marker of the boot image.
struct cVersionMarkerScan {
    int lastFileError;
    uint8_t block[4096];
    char version[26];
    uint32_t versionLength;
    char marker[25];
    uint32_t position;
    uint8_t state;  // 0 matching, 1 reading the version, 2 matching the tail

    void Reset();
};

// Finds "BMBMBMBM__" version "__BMBMBMBM" NUL in the file; true with the
// numbers and the count of parts found.
bool SysInfoScanVersionMarker(cVersionMarkerScan* scan, const char* path, int* major, int* minor,
                              uint8_t* parts, int* fileError);

// The files D I lists.
struct cSysInfoFileRow {
    uint32_t kind;
    const char* name;
    int (*reader)(const char* path, int kind, cSysFileInfo* info);
};
inline constexpr uint32_t kSysInfoFileCount = 35;
extern const cSysInfoFileRow SysInfoFiles[kSysInfoFileCount];
