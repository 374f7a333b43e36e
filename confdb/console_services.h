// Console services the configuration store calls; the front end defines them.
#pragma once

// Writes a NUL-terminated text to the console screen (not to the output file).
void ConWriteText(const char* text);
// The path of the configuration file in use, and the names derived from it:
// its backup, the provisioning file and the factory file.
const char* ConConfigPath();
const char* ConBackupPath();
const char* ConProvisioPath();
const char* ConFactoryPath();
// The files the session holds, for ConIsHeldFile.
enum : unsigned {
    kConHeldConfig = 1,  // the configuration file
    kConHeldBackup = 2,  // its backup
    kConHeldInput = 4,   // the command file (-i)
    kConHeldOutput = 8,  // the output file (-o)
    kConHeldAll = 15,
};
// True when a path names, by any name, one of the held files that the mask
// selects: the same file (links, dots), or the configuration file's own name
// in other case where it is looked up without regard to case. Devices and
// pipes never count: writing them empties nothing.
bool ConIsHeldFile(const char* path, unsigned which);
// The same for a file already open (by the descriptor's device and inode, so
// that a name swapped after the open cannot hide it): true when it is one of
// the held files, or the configuration file's name in other case beside it.
bool ConIsHeldOpenFile(int fd, unsigned which);
// Makes the login object read the login mode and the access-level passwords
// from the control port again; false when there is no login object.
bool ConReloadLogin();
