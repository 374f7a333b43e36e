// Saving a file whole. The new content is written to a temporary file beside
// the file that the name given leads to, and put in that file's place only
// once it is complete: a failure before then leaves the file as it was.
//
// The name given is followed through its symbolic links: the file a link
// names is the one saved, and the link stays. A file with other names (hard
// links) keeps its identity: the complete content is copied into it, so that
// every name sees it. The temporary file takes the file's owner, group and
// mode where the system allows.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

// Marker in the names of the temporary files: the file's name (cut so that
// the whole fits the longest name of a folder), the marker and six
// characters of mkstemp's set.
inline constexpr char kFileTempMarker[] = ".zvktmp.";
// The same for a temporary file kept because copying it into a file with
// several names failed: it holds the new content, and start-up leaves it.
inline constexpr char kFileKeptMarker[] = ".zvknew.";

// A save in progress.
struct cFileSave {
    char target[PATH_MAX] = {};  // the file the name leads to
    char temp[PATH_MAX] = {};    // the temporary file; empty when none
    bool targetThere = false;    // the file existed when the save began
};

// The file a path leads to, its symbolic links followed (a relative link
// from the link's folder; at most 40). The last one need not exist. 0 or
// the host's error (ELOOP, ENAMETOOLONG ...).
int FileFollowLinks(const char* path, char* out, size_t size);
// Follows the links of the name and makes the empty temporary file beside
// the file it leads to. 0 or the host's error; on failure no file is made.
int FileSaveBegin(const char* path, cFileSave* save);
// Puts the complete temporary file in the file's place: renamed over it when
// it has one name, copied into it when it has several. 0 or the host's
// error. On failure the temporary file is removed, except after a copy that
// had begun: then it is kept (renamed with the kept marker where that can
// be done) and save->temp names it.
int FileSaveFinish(cFileSave* save);
// Removes the temporary file of a save that is given up.
void FileSaveAbandon(cFileSave* save);
// True when the path is the temporary file of the save.
bool FileSaveIsTemp(const cFileSave& save, const char* path);
// Removes the temporary files that interrupted saves of the file the path
// leads to left in its folder (plain files of this user, named as above);
// the number removed.
uint32_t FileRemoveStaleTemps(const char* path);
// True when a folder entry is the name of a temporary file of the base name.
bool FileIsTempOf(const char* entry, const char* base);
