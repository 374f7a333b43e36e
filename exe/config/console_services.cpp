#include "confdb/console_services.h"

#include "common/os/file.h"
#include "common/os/file_chosen.h"
#include "convert/save_commands.h"
#include "exe/config/con_front.h"
#include "exe/config/con_state.h"

const char* ConConfigPath() { return ConCfgFileName; }
const char* ConBackupPath() { return ConBackupFileName; }
const char* ConProvisioPath() { return ConProvisioFileName; }
const char* ConFactoryPath() { return ConFactoryFileName; }

namespace {

// The command or output file, named as seen from the start folder.
bool IsConsoleFile(const char* path, const cConfigInputOutput& file)
{
    char here[2 * kConNameSize];
    return file.HasPath() && file.GetPath()[0] != '\0' && ConPathFromStart(file.GetPath(), here, sizeof(here)) &&
           FileIsSame(path, here);
}

bool IsNamedFile(const char* path, const char* file) { return file[0] != '\0' && FileIsSame(path, file); }

// The command or output file against an open file: by its own descriptor
// while it is open, else by its name.
bool IsOpenConsoleFile(int fd, const cConfigInputOutput& file)
{
    cFileId held, open;
    if (file.Identify(&held))
        return FileIdOfOpen(fd, &open) && held.device == open.device && held.inode == open.inode;
    char here[2 * kConNameSize];
    return file.HasPath() && file.GetPath()[0] != '\0' && ConPathFromStart(file.GetPath(), here, sizeof(here)) &&
           FileIsOpenFile(fd, here);
}

// Whether one of the files the session holds (those of which) is the file
// tested: same(name) for a file by name, sameNoCase(name) for the
// configuration in other case, console(file) for the command and output files.
template <typename Same, typename SameNoCase, typename Console>
bool Holds(unsigned which, Same same, SameNoCase sameNoCase, Console console)
{
    if (which & kConHeldConfig) {
        if (same(ConCfgFileName))
            return true;
        // The configuration is found without regard to case: a file of its
        // name in other case beside it would be found in its place.
        if (ConCfgFileName[0] != '\0' && ConIsFixedName(ConCfgFileName) && sameNoCase(ConCfgFileName))
            return true;
    }
    if ((which & kConHeldBackup) && same(ConBackupFileName))
        return true;
    if ((which & kConHeldInput) && console(ConInputFile))
        return true;
    return (which & kConHeldOutput) && console(ConOutputFile);
}

}  // namespace

bool ConIsHeldFile(const char* path, unsigned which)
{
    if (!path || path[0] == '\0' || FileIsDevice(path))
        return false;
    return Holds(
        which, [path](const char* name) { return IsNamedFile(path, name); },
        [path](const char* name) { return ConNamesInOtherCase(path, name); },
        [path](const cConfigInputOutput& file) { return IsConsoleFile(path, file); });
}

bool ConIsHeldOpenFile(int fd, unsigned which)
{
    if (fd < 0 || FileIsOpenDevice(fd))
        return false;
    return Holds(
        which, [fd](const char* name) { return FileIsOpenFile(fd, name); },
        [fd](const char* name) { return FileIsOpenFileNoCase(fd, name); },
        [fd](const cConfigInputOutput& file) { return IsOpenConsoleFile(fd, file); });
}
