// Start-up of config: console, store, files, the configuration file (with
// the path prompt, creation of a new file and conversion of an older
// release), the login object and the session; exit messages and cleanup.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/cp_login.h"
#include "cli/session.h"
#include "common/os/fatal_error.h"
#include "common/os/file.h"
#include "common/os/file_chosen.h"
#include "common/os/folder_lock.h"
#include "common/os/made_file_guard.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "confdb/console_services.h"
#include "confdb/file/cfg_file.h"
#include "confdb/load/cfg_file_ops.h"
#include "confdb/load/cfg_load.h"
#include "confdb/resources/resource_list.h"
#include "confdb/store.h"
#include "confdb/store_containers.h"
#include "convert/conversion.h"
#include "convert/validator.h"
#include "diag/log_readers.h"
#include "exe/config/command_loop.h"
#include "exe/config/con_front.h"
#include "exe/config/con_history.h"
#include "exe/config/con_state.h"
#include "exe/config/console_window.h"
#include "exe/config/line_editor.h"
#include "exe/config/login_dialogue.h"
#include "exe/config/register_subsystems.h"

namespace {

constexpr uint32_t kHistoryEntries = 20;
constexpr uint32_t kHistoryEntrySize = 522;
constexpr uint32_t kTargetMajor = 8;
constexpr uint32_t kTargetMinor = 11;
constexpr int kLoadOlderRelease = 398;
constexpr int kFileOtherVersion = 19;
constexpr int kNoConversion = 15;
constexpr int kConvOpenTarget = 4;
constexpr int kConvWriteTarget = 7;
constexpr int kRuntimeAccessRefused = 13;
constexpr uint32_t kSessionKind = 0;
constexpr uint32_t kVersionTextSize = 11;
constexpr uint32_t kAnswerTries = 3;

enum : int {
    kExitNone = 0,
    kExitNoCp = 1,
    kExitOutputFile = 2,
    kExitInputMissing = 3,
    kExitLoad = 4,
    kExitPermissionDenied = 5,
    kExitInvalidPassword = 6,
    kExitCreate = 7,
    kExitInvalidPath = 8,
    kExitPathNotFound = 9,
    kExitInputOpen = 10,
    kExitDeletePreserved = 11,
    kExitRenameOriginal = 12,
    kExitRenameConverted = 13,
    kExitConversion = 15,
    kExitAmbiguousName = 16,
};

// Names whose configuration file name is written in upper case.
constexpr const char* kUpperCaseNames[] = {"DAVODIR", "PROVISIO", "FACTORY"};

// Path prompt kinds.
enum : int { kPromptInvalidPath = 0, kPromptPathNotFound = 1, kPromptFileNotFound = 2 };

// Texts built in ConIoBuffer and shown on the console and in the output file.
class cShow {
public:
    cShow() { m_s.Bind(ConIoBuffer, kConIoBufferSize); }
    cTextStream& operator()() { return m_s; }
    void Show()
    {
        m_s.Finish();
        ConShowText(ConIoBuffer, static_cast<uint32_t>(strnlen(ConIoBuffer, kConIoBufferSize)));
        m_s.Clear();
        ConIoBuffer[0] = '\0';
    }

private:
    cTextStream m_s;
};

void Copy(char* out, const char* text) { ConCopyText(out, kConNameSize, text); }

// Directory part (with its '/'), base name and extension (with its '.') of
// a host path.
struct cPathParts {
    char dir[kConNameSize];
    char base[kConNameSize];
    char ext[kConNameSize];
};

void SplitPath(const char* path, cPathParts* parts)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    size_t dirLength = static_cast<size_t>(name - path);
    std::memcpy(parts->dir, path, dirLength);
    parts->dir[dirLength] = '\0';
    const char* dot = std::strrchr(name, '.');
    size_t baseLength = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    std::memcpy(parts->base, name, baseLength);
    parts->base[baseLength] = '\0';
    Copy(parts->ext, dot ? dot : "");
}

// Builds a name from its parts; a name that does not fit stays empty.
void BuildName(char* out, uint32_t size, const char* dir, const char* base, const char* suffix, const char* ext)
{
    cTextStream s;
    s.Bind(out, size);
    s.AppendText(dir).AppendText(base).AppendText(suffix).AppendText(ext);
    s.Finish();
    if (s.IsOverflowed())
        out[0] = '\0';
}

void UpperInPlace(char* text)
{
    for (; *text; ++text)
        *text = TxtToUpper(*text);
}

void DeriveFileNames()
{
    cPathParts parts;
    SplitPath(ConCfgFileName, &parts);
    for (const char* name : kUpperCaseNames) {
        if (TxtEqualNoCase(parts.base, name)) {
            // Only the file name: the directories of the host keep their case.
            UpperInPlace(parts.base);
            UpperInPlace(parts.ext);
            BuildName(ConCfgFileName, sizeof(ConCfgFileName), parts.dir, parts.base, "", parts.ext);
            break;
        }
    }
    BuildName(ConBackupFileName, sizeof(ConBackupFileName), parts.dir, parts.base, "", ".BCK");
    BuildName(ConProvisioFileName, sizeof(ConProvisioFileName), parts.dir, "PROVISIO", "", ".CFG");
    BuildName(ConFactoryFileName, sizeof(ConFactoryFileName), parts.dir, "FACTORY", "", ".CFG");
    char suffix[32];
    cTextStream s;
    s.Bind(suffix, sizeof(suffix));
    s.AppendChar('_').AppendUInt(kTargetMajor).AppendChar('-').AppendUInt(kTargetMinor);
    s.Finish();
    BuildName(ConConvertedFileName, sizeof(ConConvertedFileName), parts.dir, parts.base, suffix, ".NEW");
}

bool FileThere(const char* path) { return path[0] != '\0' && FileExists(path, nullptr); }

// The files found for a fixed name that matches more than one.
char g_nameMatches[2 * kConNameSize];

// The appliance's own configuration names are found without regard to case
// when not found as spelled, in the current folder; -1 goes on.
int FindFixedName()
{
    if (ConIsFixedName(ConCfgFileName) &&
        FileFindNoCase(ConCfgFileName, kConNameSize, g_nameMatches, sizeof(g_nameMatches)) == kFileNameAmbiguous)
        return kExitAmbiguousName;
    return -1;
}

// A host directory: not empty, fewer than 260 characters with its final '/',
// no two '/' in a row, no wildcards, every part made of file-name characters.
bool IsHostDirPath(const char* path)
{
    size_t n = strnlen(path, kConNameSize);
    if (n == 0 || n >= kConPathMax || path[n - 1] != '/')
        return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (c == '/') {
            if (i > 0 && path[i - 1] == '/')
                return false;
            continue;
        }
        if (c < 0x20 || c == 0x7F || std::strchr("\"*:<>?\\|", c))
            return false;
    }
    return true;
}

// A directory as typed, without its quotes and with its final '/', into out
// (kConNameSize bytes); false when it is no valid directory path.
bool NormaliseDirText(const char* dir, char* out)
{
    if (dir[0] == '\0')
        return false;
    char text[kConNameSize + 1];
    TxtStripQuotes(dir, text, sizeof(text));
    size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] != '/') {
        if (n + 1 > kConPathMax)
            return false;
        text[n++] = '/';
        text[n] = '\0';
    }
    if (!IsHostDirPath(text))
        return false;
    Copy(out, text);
    return true;
}

bool NormaliseDir() { return NormaliseDirText(ConCfgDir, ConCfgDir); }

bool IsAnswer(const char* line, const char* answer) { return TxtEqualNoCase(line, answer); }

// Reads one answer line; false for Esc.
bool ReadAnswer()
{
    uint32_t length = 0;
    return ConReadLine(&length) == 0;
}

int RunQuietValidation()
{
    int result;
    uint32_t step = 0;
    do {
        result = ChkValidateStep(nullptr, nullptr, step++, true);
    } while (result == 1);
    return result;
}

int CreateNewConfiguration()
{
    cShow show;
    show().AppendText("\r\nCreating new '").AppendText(ConCfgFileName).AppendText("'...\r\n");
    show.Show();
    if (CfgSetFactoryDefaults() != 0)
        return kExitCreate;
    if (RunQuietValidation() == 2)
        return kExitCreate;
    if (CfgSave(ConCfgFileName, 0, 1) != 0)
        return kExitCreate;
    CfgTerm();
    CfgInit();
    return -1;
}

int PathPrompt(int kind)
{
    ConClearBeforeBanner = true;
    for (;;) {
        cShow show;
        if (kind == kPromptInvalidPath)
            show().AppendText("\r\nCONFIG ERROR: Invalid path '").AppendText(ConCfgDir).AppendText("'.\r\n");
        else if (kind == kPromptPathNotFound)
            show().AppendText("\r\nCONFIG ERROR: Path '").AppendText(ConCfgDir).AppendText("' not found.\r\n");
        else
            show().AppendText("\r\nCONFIG ERROR: File '").AppendText(ConCfgFileName).AppendText("' not found.\r\n");
        if (kind == kPromptFileNotFound) {
            show.Show();
            show().AppendText("\r\nCreate new '").AppendText(ConCfgFileName).AppendText("' (N/Y)? ");
            show.Show();
            if (ReadAnswer() && IsAnswer(ConIoBuffer, "y")) {
                if (CreateNewConfiguration() != -1) {
                    ConExit(kExitCreate, 0);
                    std::exit(kExitCreate);
                }
                return -1;
            }
            show().AppendText("\r\n");
        }
        show().AppendText("\r\nEnter '").AppendText(ConCfgFileName).AppendText("' directory path (press Esc to exit):");
        show.Show();
        uint32_t length = 0;
        if (ConReadLine(&length) != 0)
            return 0;
        if (length == 0)
            continue;
        if (length > kConPathMax) {
            kind = kPromptInvalidPath;
            ConIoBuffer[kConPathMax] = '\0';
            Copy(ConCfgDir, ConIoBuffer);
            continue;
        }
        Copy(ConCfgDir, ConIoBuffer);
        if (!NormaliseDir())
            kind = kPromptInvalidPath;
        else if (FileChangeDir(ConCfgDir) != 0)
            kind = kPromptPathNotFound;
        else if (FindFixedName() != -1)
            return kExitAmbiguousName;
        else if (!FileThere(ConCfgFileName))
            kind = kPromptFileNotFound;
        else
            return -1;
    }
}

// A file of the configuration's folder that the options name, seen from the
// start folder: in the -p folder. False when the -p folder is invalid (the
// path prompt asks later) or the name does not fit.
template <size_t N>
bool FileOfOptions(const char* name, char (&path)[N])
{
    char dir[kConNameSize] = "";
    path[0] = '\0';
    if (ConOptions.pathGiven && !NormaliseDirText(ConCfgDir, dir))
        return false;
    BuildName(path, N, name[0] == '/' ? "" : dir, name, "", "");
    return path[0] != '\0';
}

// The configuration file that the options name, seen from the start folder,
// found without regard to case as the start-up finds it. Empty, and not found,
// when the -p folder is invalid or the name does not fit.
int ConfigFileOfOptions(char (&path)[kConNameSize])
{
    if (!FileOfOptions(ConCfgFileName, path))
        return kFileNotFound;
    if (!ConIsFixedName(path))
        return kFileFoundAsSpelled;
    return FileFindNoCase(path, kConNameSize, nullptr, 0);
}

// The configuration file that -cu empties must not be the command file.
bool NewConfigIsInput()
{
    char config[kConNameSize];
    ConfigFileOfOptions(config);
    return ConOptions.createNew && ConInputFile.HasPath() && FileIsSame(config, ConInputFile.GetPath());
}

// The output file against a name: once it is open, the file opened (its
// name may have been swapped after the checks), else its name.
bool OutputIs(const char* name)
{
    if (ConOutputFile.IsOpen())
        return FileIsOpenFile(ConOutputFile.Descriptor(), name);
    return FileIsSame(ConOutputFile.GetPath(), name);
}

// The output file is emptied once the configuration file is settled: it
// must not be the command file, the configuration file to be loaded nor its
// backup, under any name. Checked by name before the open and on the file
// opened after it.
bool OutputIsInputOrConfig()
{
    const char* output = ConOutputFile.GetPath();
    if (ConOutputFile.IsOpen() ? FileIsOpenDevice(ConOutputFile.Descriptor()) : FileIsDevice(output))
        return false;
    if (ConInputFile.HasPath() && OutputIs(ConInputFile.GetPath()))
        return true;
    char config[kConNameSize];
    const int found = ConfigFileOfOptions(config);
    if (OutputIs(config))
        return true;
    char backup[kConNameSize + kConDerivedNameSize];
    if (FileOfOptions(ConBackupFileName, backup) && OutputIs(backup))
        return true;
    if ((found != kFileNotFound && found != kFileNameAmbiguous) || !ConIsFixedName(config))
        return false;
    // No file, or several, bear the name in other cases: an output file of
    // that name in that folder is one of them, or would be found as the
    // configuration once created.
    if (ConOutputFile.IsOpen())
        return FileIsOpenFileNoCase(ConOutputFile.Descriptor(), config);
    return ConNamesInOtherCase(output, config);
}

// The path prompt may settle on the output file. outputHere gets the output
// path as seen from the current folder, which the prompt may have changed.
bool OutputIsSettledConfig(char* outputHere, uint32_t size)
{
    const char* output = ConOutputFile.GetPath();
    return ConPathFromStart(output, outputHere, size) && FileIsOpenFile(ConOutputFile.Descriptor(), ConCfgFileName);
}

int SettleDirectoryAndFile()
{
    bool create = ConOptions.createIfMissing || ConOptions.createNew;
    if (ConOptions.pathGiven) {
        if (!NormaliseDir())
            return create ? kExitInvalidPath : PathPrompt(kPromptInvalidPath);
        if (FileChangeDir(ConCfgDir) != 0)
            return create ? kExitPathNotFound : PathPrompt(kPromptPathNotFound);
    } else {
        Copy(ConCfgDir, ConStartDir);
    }
    if (FindFixedName() != -1)
        return kExitAmbiguousName;
    if (ConOptions.createIfMissing) {
        if (FileThere(ConCfgFileName))
            return -1;
        ConClearBeforeBanner = true;
        return CreateNewConfiguration();
    }
    if (ConOptions.createNew) {
        // The existing file is not deleted: the new configuration's save
        // replaces it whole, and a failed one leaves it as it was. A name
        // that is a symbolic link is renewed itself, never the file it
        // leads to.
        struct stat st;
        if (::lstat(ConCfgFileName, &st) == 0 && S_ISLNK(st.st_mode))
            FileDelete(ConCfgFileName);
        ConClearBeforeBanner = true;
        return CreateNewConfiguration();
    }
    return FileThere(ConCfgFileName) ? -1 : PathPrompt(kPromptFileNotFound);
}

// Asks a question up to three times; true for "y". With retryText, answers
// other than "y" and "n" repeat the question with that text.
bool AskYesNo(const char* question, const char* retryText)
{
    const char* text = question;
    for (uint32_t i = 0; i < kAnswerTries; ++i) {
        cShow show;
        show().AppendText(text);
        show.Show();
        if (!ReadAnswer())
            continue;
        if (IsAnswer(ConIoBuffer, "y"))
            return true;
        if (IsAnswer(ConIoBuffer, "n"))
            return false;
        if (retryText)
            text = retryText;
    }
    return false;
}

// Saves the store into the converted file through the descriptor it was made
// with: the bytes a save writes, judged as a save judges its new file. 0 or
// a file engine code.
int SaveConverted(cFile& converted)
{
    uint8_t* image = nullptr;
    uint32_t size = 0;
    int result = CfgSaveToMemory(&image, &size, kCfgStateSaved);
    if (result != CFGFILE_SUCCESS)
        return result;
    bool written = converted.SetLength(0) == 0 && converted.Seek(0) == 0;
    for (uint32_t at = 0; written && at < size;) {
        uint32_t done = 0;
        written = converted.Write(image + at, size - at, &done) == 0 && done != 0;
        at += done;
    }
    delete[] image;
    if (!written || converted.Commit() != 0)
        return CFGFILE_WRITE;
    result = CfgJudgeOpenFile(converted.Descriptor());
    if (result == CFGFILE_SUCCESS)
        CfgClearModified();
    return result;
}

// Validates the converted configuration and saves it to the converted file.
bool ValidateAndSaveConverted(cFile& converted)
{
    int result = RunQuietValidation();
    if (result != 0) {
        cShow show;
        show().AppendText("\r\nConfiguration validation failure.\r\n\r\n");
        show.Show();
        uint32_t step = 0;
        do {
            uint32_t length = kConIoBufferSize;
            ConIoBuffer[0] = '\0';
            result = ChkValidateStep(ConIoBuffer, &length, step++, false);
            if (length > 0 && length < kConIoBufferSize)
                ConShowText(ConIoBuffer, length);
        } while (result == 1);
        if (result != 0 && result != 2) {
            cShow error;
            error().AppendText("\r\nUNEXPECTED VALIDATION ERROR: ").AppendText(ChkMsgText(result)).AppendText("\r\n");
            error.Show();
        }
        if (result != 0)
            return false;
    }
    if (!CfgIsModified())
        return true;
    cShow show;
    show().AppendText("\r\nValidation successfully completed.\r\n");
    show.Show();
    int saved = SaveConverted(converted);
    if (saved != 0) {
        show().AppendText("\r\nUNEXPECTED SAVE ERROR: ").AppendText(CfgFileErrorText(saved)).AppendText("\r\n");
        show.Show();
        return false;
    }
    show().AppendText("\r\nConfiguration successfully saved.\r\n");
    show.Show();
    return true;
}

// A failed conversion: the converter's error and its text.
void ShowConversionError(cConvHolder** holder, int result, const char* version)
{
    char text[256] = {};
    ConvErrorText(holder, result, text, sizeof(text), version);
    text[sizeof(text) - 1] = '\0';
    cShow show;
    show().AppendText("\r\n[Error: ").AppendHexFormat(static_cast<uint32_t>(result), 2, 2);
    show().AppendText("] - ").AppendText(text).AppendText("\r\n\r\nConversion unsuccessful.");
    show.Show();
}

// Waits for the folder of the configuration file; a close event that
// arrives meanwhile ends the program as it would at a prompt.
bool TakeConversionLock(cFolderLock* lock)
{
    int taken = 0;
    while ((taken = lock->Take(ConCfgFileName)) == EINTR)
        ConPollCloseEvent();
    return taken == 0;
}

int Convert()
{
    if (ConClearBeforeBanner) {
        ConClearScreen();
        ConClearBeforeBanner = false;
    }
    cConvHolder* holder = nullptr;
    ConvCreate(&holder);
    uint32_t step = 0;
    char version[kVersionTextSize] = {};
    int checked = ConvCheckSource(&holder, ConCfgFileName, &step, version, sizeof(version));
    version[kVersionTextSize - 1] = '\0';
    cShow show;
    if (checked == kNoConversion) {
        show().AppendText("\r\nCONFIG ERROR: File '").AppendText(ConCfgFileName).AppendText("' is of v.").AppendText(version);
        show().AppendText(" and must be converted to v.").AppendUInt(kTargetMajor).AppendChar('.').AppendUInt(kTargetMinor);
        show().AppendText(".\r\n\r\nConversion for files prior then v.7.9 is not available in Config.exe.\r\n\r\n");
        show().AppendText("For files of version prior then v.7.9 you must use the converters\r\n");
        show().AppendText("CONV78.EXE and CONV79.EXE distributed with the releases up to 8.8.x.\r\n");
        show.Show();
        ConvDestroy(&holder);
        return ConExit(kExitConversion, 0);
    }
    if (checked != 0) {
        ConvDestroy(&holder);
        return ConExit(kExitConversion, 0);
    }

    cPathParts parts;
    SplitPath(ConCfgFileName, &parts);
    char dashed[kVersionTextSize];
    ConCopyText(dashed, sizeof(dashed), version);
    for (char* p = dashed; *p; ++p)
        if (*p == '.')
            *p = '-';
    char suffix[kVersionTextSize + 1] = "_";
    ConCopyText(suffix + 1, sizeof(suffix) - 1, dashed);
    BuildName(ConPreservedFileName, sizeof(ConPreservedFileName), parts.dir, parts.base, suffix, parts.ext);

    show().AppendText("\r\nFile '").AppendText(ConCfgFileName).AppendText("' is of v.").AppendText(version);
    show().AppendText(" and must be converted to v.").AppendUInt(kTargetMajor).AppendChar('.').AppendUInt(kTargetMinor);
    show().AppendText(".\r\nThe original '").AppendText(ConCfgFileName).AppendText("' will be preserved as '");
    show().AppendText(ConPreservedFileName).AppendText("'.");
    show.Show();

    // The old copy is deleted and the converted file made in place of what
    // bears their names: never the command file nor the output file.
    const unsigned console = kConHeldInput | kConHeldOutput;
    if (ConIsHeldFile(ConPreservedFileName, console)) {
        ConvDestroy(&holder);
        return ConExit(kExitDeletePreserved, 0);
    }
    if (ConIsHeldFile(ConConvertedFileName, console)) {
        ShowConversionError(&holder, kConvOpenTarget, version);
        ConvDestroy(&holder);
        return ConExit(kExitConversion, 0);
    }

    bool fromFile = ConInputFile.IsOpen();
    if (!fromFile && !AskYesNo("\r\nProceed with conversion (N/Y)? ", nullptr)) {
        ConvDestroy(&holder);
        return ConExit(kExitNone, 0);
    }
    // A name that leads nowhere (a link) is present too: it is removed as a
    // name, never followed.
    cFileId preserved;
    if (ConPreservedFileName[0] != '\0' && FileGetId(ConPreservedFileName, &preserved)) {
        if (!fromFile) {
            char question[kConNameSize + 80];
            cTextStream q;
            q.Bind(question, sizeof(question));
            q.AppendText("\r\n\r\nFile '").AppendText(ConPreservedFileName).AppendText("' is already present, overwrite it (N/Y)? ");
            q.Finish();
            if (!AskYesNo(question, "\r\nOverwrite (N/Y)? ")) {
                ConvDestroy(&holder);
                return ConExit(kExitNone, 0);
            }
        }
        if (FileRemoveName(ConPreservedFileName) != 0) {
            ConvDestroy(&holder);
            return ConExit(kExitDeletePreserved, 0);
        }
        if (fromFile) {
            show().AppendText("\r\n\r\nAlready present file '").AppendText(ConPreservedFileName).AppendText("' deleted.");
            show.Show();
        }
    }

    show().AppendText("\r\n\r\nConverting file '").AppendText(ConCfgFileName).AppendText("' from v.").AppendText(version);
    show().AppendText(" to v.").AppendUInt(kTargetMajor).AppendChar('.').AppendUInt(kTargetMinor).AppendText("...\r\n");
    show.Show();
    // The converted file's name is the conversion's own: whatever bears it
    // (the leftover of an interrupted start) is removed first, a failure
    // ignored; a symbolic link goes, never the file it names. The file is
    // then made here, never taken over nor through a link, and everything
    // after goes through the descriptor made: the conversion writes it, the
    // load and the save read and write it. Its name serves only to delete
    // it after a failure or to rename it into place, each while the name
    // still leads to the file made.
    FileRemoveName(ConConvertedFileName);
    cFile converted;
    cFileId convertedId;
    // Until it is the configuration, the fatal path removes it, as a failure
    // of the conversion does.
    cMadeFileGuard convertedGuard;
    convertedGuard.Guard(ConConvertedFileName, &convertedId);
    if (converted.Open(ConConvertedFileName, kFileCreateNew) != 0 || converted.Identify(&convertedId) != 0) {
        ShowConversionError(&holder, kConvOpenTarget, version);
        ConvDestroy(&holder);
        return ConExit(kExitConversion, 0);
    }
    std::memset(ConIoBuffer, 0, kConIoBufferSize);
    bool aborted = false;
    int result = ConvRun(&holder, ConCfgFileName, converted, step, &aborted, ConIoBuffer, kConIoBufferSize);
    ConIoBuffer[kConIoBufferSize - 1] = '\0';
    ConShowText(ConIoBuffer);
    // A name that no longer leads to the file made is the target that could
    // not be made: the name is left as it is and the original stays. The
    // converted data are on the disk before any name changes.
    if (result == 0 && !FileHasId(ConConvertedFileName, convertedId))
        result = kConvOpenTarget;
    if (result == 0 && converted.Commit() != 0)
        result = kConvWriteTarget;
    if (result != 0) {
        FileDeleteOwn(ConConvertedFileName, convertedId);
        if (aborted) {
            show().AppendText("\r\nConversion aborted.");
            show.Show();
        } else {
            ShowConversionError(&holder, result, version);
        }
        ConvDestroy(&holder);
        return ConExit(kExitConversion, 0);
    }
    ConvDestroy(&holder);
    show().AppendText("\r\nConversion successfully completed.\r\n");
    show.Show();
    // Renames replace nothing: a file that took either name meanwhile stays.
    if (FileRenameNoReplace(ConCfgFileName, ConPreservedFileName) != 0)
        return ConExit(kExitRenameOriginal, 0);
    // The load reads the file made, whatever its name leads to now.
    ConLastLoadResult = CfgLoad(cFileHeldName(converted.Descriptor()).text);
    if (ConLastLoadResult != 0)
        return ConExit(kExitLoad, 0);
    if (ValidateAndSaveConverted(converted)) {
        // Renamed only while the name leads to the file made, and kept as the
        // configuration only when the rename put that file in place.
        if (!FileHasId(ConConvertedFileName, convertedId) ||
            FileRenameNoReplace(ConConvertedFileName, ConCfgFileName) != 0 ||
            !FileHasId(ConCfgFileName, convertedId))
            return ConExit(kExitRenameConverted, 0);
        convertedGuard.Forget();
        // Both renames are durable before the session starts. Where they
        // cannot be made so, the converted file goes back to its own name.
        if (FileSyncFolderOf(ConCfgFileName, converted.Descriptor()) != 0) {
            if (FileHasId(ConCfgFileName, convertedId))
                FileRenameNoReplace(ConCfgFileName, ConConvertedFileName);
            return ConExit(kExitRenameConverted, 0);
        }
        return -1;
    }
    FileDeleteOwn(ConConvertedFileName, convertedId);
    // The converted configuration stays in memory as changed, so that the
    // exit offers to save it.
    CfgMarkAllModified();
    show().AppendText("\r\nWARNING: Converted configuration must be fixed and saved.\r\n");
    show.Show();
    return -1;
}

void AppendExitMessage(cTextStream& s, int code, int detail)
{
    switch (code) {
    case kExitNoCp:
        s.AppendText("\r\nCONFIG ERROR: CP port not configured.");
        break;
    case kExitOutputFile:
        s.AppendText("\r\nCONFIG ERROR: Impossible to create output file '").AppendText(ConOutputFile.GetPath()).AppendText("'.");
        break;
    case kExitInputMissing:
        s.AppendText("\r\nCONFIG ERROR: Input file '").AppendText(ConInputFile.GetPath()).AppendText("' not found.");
        break;
    case kExitLoad: {
        s.AppendText("\r\nCONFIG ERROR: File '").AppendText(ConCfgFileName).AppendText("' loading error.");
        int error = CfgGetLastFileErrno();
        if (error != 0) {
            s.AppendText("\r\n       [").AppendInt(error).AppendText("] - ").AppendText(FileErrnoText(error)).AppendText(" -");
        } else if (CfgGetLastFileError() == kFileOtherVersion) {
            s.AppendText("\r\n       ").AppendText(CfgFileErrorText(kFileOtherVersion));
        } else {
            s.AppendText("\r\n       ").AppendText(CfgErrorText(ConLastLoadResult));
            if (ConLastLoadResult == 2 || ConLastLoadResult == 3) {
                uint32_t block = static_cast<uint16_t>(CfgGetMissingBlock());
                s.AppendText("\r\n       Block: ").AppendHexFormat(block, 4, 4).AppendText(" - ").AppendText(CfgGetBlockName(block));
            }
        }
        break;
    }
    case kExitPermissionDenied:
        s.AppendText("\r\n\r\nPERMISSION DENIED\r\n");
        break;
    case kExitInvalidPassword:
        s.AppendText("\r\n\r\nINVALID PASSWORD\r\n");
        break;
    case kExitCreate:
        s.AppendText("\r\nCONFIG ERROR: File '").AppendText(ConCfgFileName).AppendText("' creation error.");
        break;
    case kExitInvalidPath:
        s.AppendText("\r\nCONFIG ERROR: Invalid path '").AppendText(ConCfgDir).AppendText("'.\r\n");
        break;
    case kExitPathNotFound:
        s.AppendText("\r\nCONFIG ERROR: Path '").AppendText(ConCfgDir).AppendText("' not found.\r\n");
        break;
    case kExitInputOpen:
        s.AppendText("\r\nCONFIG ERROR: Cannot open input file '").AppendText(ConInputFile.GetPath()).AppendText("'");
        if (detail == kRuntimeAccessRefused)
            s.AppendText(" because it is already in use");
        s.AppendText(".");
        break;
    case kExitDeletePreserved:
        s.AppendText("\r\nCONFIG ERROR: Failed to delete '").AppendText(ConPreservedFileName).AppendText("'.\r\n");
        break;
    case kExitRenameOriginal:
        s.AppendText("\r\nCONFIG ERROR: Failed to rename '").AppendText(ConCfgFileName).AppendText("' to '");
        s.AppendText(ConPreservedFileName).AppendText("'.\r\n");
        break;
    case kExitRenameConverted:
        s.AppendText("\r\nCONFIG ERROR: Failed to rename '").AppendText(ConConvertedFileName).AppendText("' to '");
        s.AppendText(ConCfgFileName).AppendText("'.\r\n");
        break;
    case kExitAmbiguousName:
        s.AppendText("\r\nCONFIG ERROR: More than one file is named '").AppendText(ConCfgFileName);
        s.AppendText("' without regard to case: ").AppendText(g_nameMatches).AppendText(".\r\n");
        break;
    default:
        break;
    }
}

void ShowBanner()
{
    if (ConClearBeforeBanner)
        ConClearScreen();
    char banner[256];
    uint32_t length = ConBuildBanner(banner, sizeof(banner));
    ConShowText(banner, length);
}

}  // namespace

bool ConIsFixedName(const char* path)
{
    cPathParts parts;
    SplitPath(path, &parts);
    for (const char* name : kUpperCaseNames) {
        if (TxtEqualNoCase(parts.base, name))
            return true;
    }
    return false;
}

bool ConNamesInOtherCase(const char* path, const char* file)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    cPathParts parts;
    SplitPath(file, &parts);
    char candidate[kConNameSize];
    BuildName(candidate, sizeof(candidate), parts.dir, name, "", "");
    return candidate[0] != '\0' && TxtEqualNoCase(name, file + std::strlen(parts.dir)) && FileIsSame(path, candidate);
}

bool ConPathFromStart(const char* path, char* out, uint32_t size)
{
    cTextStream s;
    s.Bind(out, size);
    if (path[0] != '/' && ConStartDir[0] != '\0')
        s.AppendText(ConStartDir).AppendChar('/');
    s.AppendText(path);
    s.Finish();
    return !s.IsOverflowed();
}

void ConShowText(const char* text, uint32_t length)
{
    if (!text || length == 0)
        return;
    // The file first: it holds whatever the screen shows.
    ConOutputFile.Write(text, length);
    ConWriteBytes(text, length);
}

void ConShowText(const char* text)
{
    if (text)
        ConShowText(text, static_cast<uint32_t>(std::strlen(text)));
}

int ConMain(int argc, char** argv)
{
    // The fatal line reaches the output file as every text shown does.
    OsSetFatalEcho([](const char* line, uint32_t length) { ConOutputFile.WriteLast(line, length); });
    RegisterSubsystems();
    if (ConParseOptions(argc, argv) != -1)
        return 0;
    if (ConStartup() != -1)
        return 0;
    return ConCommandLoop();
}

int ConStartup()
{
    ConCpLogin = nullptr;
    ConSession = nullptr;
    ConLoginFailures = 0;
    ConLoginState = kLoginStateNone;
    ConLoggedIn = 0;

    ConIoBuffer = new char[kConIoBufferSize]();
    ConLineHistory = new ConHistory(kHistoryEntries, kHistoryEntrySize);

    ConConsoleSetup();
    ConSetInsertMode(true);

    if (!::getcwd(ConStartDir, sizeof(ConStartDir)))
        ConStartDir[0] = '\0';
    FileChangeDir(ConStartDir);

    LogSysInit();
    LogDbgInit();
    LogXcpInit();
    CfgInit();

    // The file names first: the output file is checked against them before
    // it is opened.
    if (!ConOptions.cfgFileGiven)
        Copy(ConCfgFileName, "DAVODIR.CFG");
    DeriveFileNames();

    // The configuration, the command file and the output file are three
    // files: nothing is opened when two of them are one.
    if (NewConfigIsInput())
        return ConExit(kExitCreate, 0);
    if (ConOutputFile.HasPath()) {
        if (OutputIsInputOrConfig() || !ConOutputFile.Open())
            return ConExit(kExitOutputFile, 0);
        // A file that was there may have been swapped in after the checks
        // of the name: the file opened is checked too, before anything is
        // written to it. A file this open made is none of them.
        if (!ConOutputFile.WasCreated() && OutputIsInputOrConfig()) {
            ConOutputFile.Abandon();
            return ConExit(kExitOutputFile, 0);
        }
        cTextStream s;
        s.Bind(ConIoBuffer, kConIoBufferSize);
        s.AppendText("Going to save output results to '").AppendText(ConOutputFile.GetPath()).AppendText("'...\r\n");
        ConWriteText(s.Finish());
        ConClearBeforeBanner = true;
        // From here every text is written to the file as it is shown; one
        // that holds a configuration is kept unwritten until the
        // configuration file is settled, as the path prompt may settle on it.
        if (!ConOutputFile.HeldConfiguration())
            ConOutputFile.Settle();
    }
    if (ConInputFile.HasPath()) {
        if (!FileThere(ConInputFile.GetPath()))
            return ConExit(kExitInputMissing, 0);
        if (!ConInputFile.Open())
            return ConExit(kExitInputOpen, ConInputFile.GetLastError());
        cShow show;
        show().AppendText("Going to input commands from '").AppendText(ConInputFile.GetPath()).AppendText("'...\r\n");
        show.Show();
        ConClearBeforeBanner = true;
    }

    int settled = SettleDirectoryAndFile();
    if (settled != -1)
        return ConExit(settled, 0);
    if (ConOutputFile.IsOpen()) {
        char output[2 * kConNameSize];
        if (OutputIsSettledConfig(output, sizeof(output))) {
            ConOutputFile.Abandon();
            // Only the file that opening the output made is deleted.
            if (ConOutputFile.WasCreated())
                FileDeleteOwn(output, ConOutputFile.CreatedId());
            return ConExit(kExitOutputFile, 0);
        }
        ConOutputFile.Settle();
    }

    ConLastLoadResult = CfgLoad(ConCfgFileName);
    // Conversions in one folder run one at a time, from the load that finds
    // the older release to the session: another start may hold the folder
    // and convert, rename or replace the file meanwhile, so the file is
    // loaded again once the folder is this start's own. Where the folder
    // takes no lock, the conversion goes on without it.
    cFolderLock conversion;
    if (ConLastLoadResult == kLoadOlderRelease && TakeConversionLock(&conversion))
        ConLastLoadResult = CfgLoad(ConCfgFileName);
    if (ConLastLoadResult == kLoadOlderRelease) {
        int converted = Convert();
        if (converted != -1)
            return converted;
    } else if (ConLastLoadResult != 0) {
        return ConExit(kExitLoad, 0);
    }
    conversion.Release();

    uint16_t cpPort = 0;
    if (!CfgControlPort(&cpPort))
        return ConExit(kExitNoCp, 0);

    ConLoginFailures = 0;
    ConLoginState = kLoginStateStart;
    ConCpLogin = new CCpLogin(cpPort);
    ConSession = new CCliSession(kSessionKind, ConCpLogin);
    ConSession->Reset();

    ShowBanner();
    ConStarted = true;
    return -1;
}

int ConExit(int code, int detail)
{
    if (code == -1)
        return -1;
    char fallback[512];
    char* buffer = ConIoBuffer ? ConIoBuffer : fallback;
    uint32_t capacity = ConIoBuffer ? kConIoBufferSize : sizeof(fallback);
    cTextStream s;
    s.Bind(buffer, capacity);
    AppendExitMessage(s, code, detail);
    s.AppendText("\r\n\r\nProgram exits.\r\n");
    s.Finish();
    ConShowText(buffer, static_cast<uint32_t>(strnlen(buffer, capacity)));
    ConOutputFile.Settle();
    timespec pause{0, 5 * 1000 * 1000};
    ::nanosleep(&pause, nullptr);
    ConCleanup();
    if (code == 0)
        ConClearScreen();
    return code;
}

void ConCleanup()
{
    if (!ConStarted)
        return;
    ConOutputFile.Close();
    ConInputFile.Close();
    delete ConSession;
    ConSession = nullptr;
    delete ConCpLogin;
    ConCpLogin = nullptr;
    delete ConLineHistory;
    ConLineHistory = nullptr;
    delete[] ConIoBuffer;
    ConIoBuffer = nullptr;
    CfgTerm();
    ConConsoleRestore();
    FileChangeDir(ConStartDir);
    ConStarted = false;
}

bool ConReloadLogin() { return ConCpLogin ? ConCpLogin->Refresh() : false; }

bool ConCloseHandler(uint32_t event)
{
    if (event == kConCloseEvent)
        ConCleanup();
    return false;
}
