// Saving a file whole. The new content is written to a temporary file beside
// the file that the name given leads to, and put in that file's place only
// once it is complete: a failure before then leaves the file as it was.
//
// The name given is followed through its symbolic links: the file a link
// names is the one saved, and the link stays. The temporary file takes the
// file's owner, group and mode. Where it cannot take the owner and the
// group, or the file has other names (hard links), the file keeps its
// identity: the complete content is copied into it, so that it keeps who
// owns it and every name sees it.
//
// A copy into the file keeps the old content until the new one is complete:
// room for the new content is reserved, and the old content copied beside
// the file, before the file changes; a copy that fails part-way puts the
// old content back and keeps the new content in a file of its own.
//
// Only the save's own files are ever removed, known by the device and inode
// they had when they were made; a file of their name patterns that the save
// did not make (a leftover of an interrupted save) is left as it is.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>

#include "common/os/file.h"
#include "common/os/made_file_guard.h"

// Marker in the names of the temporary files: the file's name (cut so that
// the whole fits the longest name of a folder), the marker and six
// characters of mkstemp's set.
inline constexpr char kFileTempMarker[] = ".zvktmp.";
// The same for a temporary file kept because copying it into the file
// failed: it holds the new content.
inline constexpr char kFileKeptMarker[] = ".zvknew.";
// The same for the copy of the old content made before a copy into the
// file; it is kept only when the old content could not be put back.
inline constexpr char kFileOldMarker[] = ".zvkold.";

// A save in progress. The temporary file is made once and every step after
// goes through its descriptor: owner, group and mode, writes, syncs, the
// copy into the file. Its name is used again only to put it in place or
// remove it, and only while it still leads to the file made.
struct cFileSave {
    cFileSave() = default;
    ~cFileSave();  // closes the descriptors still open; no file is removed
    cFileSave(const cFileSave&) = delete;
    cFileSave& operator=(const cFileSave&) = delete;

    char target[PATH_MAX] = {};  // the file the name leads to
    char temp[PATH_MAX] = {};    // the temporary file; empty when none
    bool targetThere = false;    // the file existed when the save began
    // The new content is copied into the file: the temporary file could not
    // take its owner and group, or the file has other names.
    bool inPlace = false;
    cFileId tempId;  // the identity of the temporary file made
    // The copy of the old content kept after a copy into the file failed
    // and the old content could not be put back; empty otherwise.
    char old[PATH_MAX] = {};
    cFileId oldId;
    // The temporary file, open for reading and writing; -1 when none.
    int tempFd = -1;
    // The file that the name led to when the save began, opened once: for
    // its identity, owner, group and mode, open for reading when it is a
    // regular file the user may read, and open for writing once it is to be
    // written in place; -1 when it did not exist.
    int targetFd = -1;
    bool targetWritable = false;  // targetFd is open for writing
    bool targetReadable = false;  // ... and for reading
    // The temporary file, removed by the fatal path while the save is its
    // own (temp names it); a kept one is no longer guarded.
    cMadeFileGuard tempGuard;
};

// The file a path leads to, its symbolic links followed (a relative link
// from the link's folder; at most 40). The last one need not exist. 0 or
// the host's error (ELOOP, ENAMETOOLONG ...).
int FileFollowLinks(const char* path, char* out, size_t size);
// Follows the links of the name, opens the file it leads to once, and makes
// the empty temporary file beside it (never an existing file nor through a
// link). 0 or the host's error; on failure no file is made.
// A file that cannot be replaced is refused first: a folder (EISDIR), a
// file marked immutable or append-only (EPERM), and one that will be
// written in place without write access (EACCES). With anyFolder, an
// existing file whose folder takes no new file is written in place from a
// temporary file in the host's folder of temporary files (TMPDIR, else
// /tmp), where the copy of its old content and a kept file go too.
int FileSaveBegin(const char* path, cFileSave* save, bool anyFolder = false);
// A cFile over the temporary file (its own descriptor, sharing the file's
// offset): how the content is written. 0 or the host's error.
int FileSaveOpenTemp(const cFileSave& save, cFile* file);
// Puts the complete temporary file in the file's place: renamed over it when
// it has one name and the temporary file took its owner and group, copied
// into it otherwise (from the temporary file's descriptor, into the file
// opened when the save began). 0 or the host's error. On failure the
// temporary file is removed, except after a copy that had begun: then it is
// kept (linked under the kept marker where that can be done) and save->temp
// names it, the old content is put back, and where that fails too
// save->old names the copy that holds it.
//
// A rename is done only once the folder that holds the name is synced: the
// file replaced is exchanged with the temporary file and removed after the
// sync; a sync that fails exchanges them back (a new file is removed), so
// that a failure leaves the file as it was.
//
// A temporary file whose name no longer leads to the file made (another
// user renamed something over it) is neither put in place nor removed: the
// file stays as it was, and the answer is ELOOP when a symbolic link took
// the name, EEXIST when another file did, ENOENT when nothing did.
int FileSaveFinish(cFileSave* save);
// Removes the temporary file of a save that is given up.
void FileSaveAbandon(cFileSave* save);
// True when the path leads to the temporary file of the save.
bool FileSaveIsTemp(const cFileSave& save, const char* path);
// Why a name made by the program no longer leads to the file made: ELOOP
// for a symbolic link, EEXIST for another file, ENOENT for nothing; errors
// whose texts the message table holds.
int FileMadeNameError(const char* path);
