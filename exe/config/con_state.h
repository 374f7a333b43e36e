// Process-wide state of the console front end: the text buffer, the file
// names, the option flags, the console files and the objects that start-up
// creates. One instance of each; nothing else in the program owns them.
#pragma once

#include <cstdint>
#include <cstring>

#include "exe/config/console_files.h"

class CCliSession;
class CCpLogin;
class ConHistory;

inline constexpr uint32_t kConIoBufferSize = 5120;
inline constexpr uint32_t kConNameSize = kConPathMax + 1;
// Names derived from the configuration file's name (its backup, the
// conversion's files, the fixed names of its folder) may be longer than
// the name given: the system, not the buffer, decides whether they can be.
inline constexpr uint32_t kConDerivedNameSize = kConNameSize + 16;

// The one text buffer: every line read, every text shown, the session's output.
extern char* ConIoBuffer;

extern char ConCfgFileName[kConNameSize];
extern char ConCfgDir[kConNameSize];
extern char ConStartDir[kConNameSize];
extern char ConBackupFileName[kConDerivedNameSize];
extern char ConProvisioFileName[kConDerivedNameSize];
extern char ConFactoryFileName[kConDerivedNameSize];
extern char ConConvertedFileName[kConDerivedNameSize];
extern char ConPreservedFileName[kConDerivedNameSize];

struct cConOptions {
    bool cfgFileGiven;     // -c
    bool pathGiven;        // -p
    bool createIfMissing;  // -cc
    bool createNew;        // -cu
    bool consoleSettings;  // cleared by -dcs
};
extern cConOptions ConOptions;

extern cConfigInput ConInputFile;
extern cConfigOutput ConOutputFile;
extern cConfigSettings ConSettingsFile;

extern ConHistory* ConLineHistory;
extern CCpLogin* ConCpLogin;
extern CCliSession* ConSession;

// Set when start-up has completed; the cleanup runs only while it is set.
extern bool ConStarted;
// Set when start-up has shown texts; the banner clears the screen first.
extern bool ConClearBeforeBanner;
extern int32_t ConLastLoadResult;

// Copies at most outSize - 1 characters of text, terminated.
inline void ConCopyText(char* out, size_t outSize, const char* text)
{
    if (!out || outSize == 0)
        return;
    size_t n = text ? strnlen(text, outSize - 1) : 0;
    if (n > 0)
        std::memcpy(out, text, n);
    out[n] = '\0';
}
