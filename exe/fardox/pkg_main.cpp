#include "exe/fardox/pkg_main.h"

#include "common/os/fatal_error.h"
#include "common/os/file.h"
#include "common/os/made_file_guard.h"
#include "common/os/out_of_memory.h"
#include "exe/fardox/pkg_codes.h"
#include "exe/fardox/pkg_console.h"
#include "exe/fardox/pkg_dir.h"
#include "exe/fardox/pkg_reader.h"
#include "exe/fardox/pkg_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char kProgramVersion[] = "V8.11.13";
constexpr const char kRightsNotice[] = "(c) Morvek";
constexpr const char kDefaultListFile[] = "FARDOX.XML";
constexpr const char kDefaultPkgFile[] = "ZVK.PKG";

// The options an action accepts.
enum : uint8_t { kOptC = 1, kOptP = 2, kOptD = 4 };

void CopyName(char* dst, const char* src)
{
    size_t n = strnlen(src, kPkgNameMax);
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

bool IsOption(const char* arg, char letter)
{
    return arg[0] == '-' && (arg[1] == letter || arg[1] == letter - 'a' + 'A');
}

// Walks the arguments after the action once; 0 or 1.
int32_t ParseOpts(int argc, const char* const* argv, uint8_t allowed, bool& yes)
{
    cPkgSettings& s = PkgSettings();
    struct NameOpt {
        uint8_t bit;
        char letter;
        char* target;
    };
    const NameOpt names[] = {
        {kOptC, 'c', s.listFile},
        {kOptP, 'p', s.pkgFile},
        {kOptD, 'd', s.extractDir},
    };
    uint8_t given = 0;
    // An option given without its value, just before this argument.
    const char* bare = nullptr;
    for (int i = 2; i < argc; ++i) {
        const char* arg = argv[i];
        const char* before = bare;
        bare = nullptr;
        if (PkgEqualNoCase(arg, "-y")) {
            yes = true;
            continue;
        }
        const NameOpt* opt = nullptr;
        for (const NameOpt& n : names) {
            if ((allowed & n.bit) && IsOption(arg, n.letter))
                opt = &n;
        }
        if (!opt && before) {
            // "-p ZVK.PKG": the value was given as a word of its own.
            std::string joined = std::string(before) + arg;
            PkgSay(PkgMsg::ValueApart, before, joined.c_str());
            return 1;
        }
        if (!opt) {
            PkgSay(PkgMsg::Unexpected, arg);
            return 1;
        }
        if (arg[2] == '\0')
            bare = arg;
        if (given & opt->bit) {
            PkgSay(PkgMsg::AlreadySpecified, arg);
            return 1;
        }
        given |= opt->bit;
        CopyName(opt->target, arg + 2);
    }
    return 0;
}

// A default name of the package maker's own (the list and the package) not
// found as spelled is looked for without regard to case in its folder; false
// when more than one file matches.
bool FindFixedName(char* name, const char* fixed)
{
    const char* slash = std::strrchr(name, '/');
    if (!PkgEqualNoCase(slash ? slash + 1 : name, fixed))
        return true;
    char matches[2 * (kPkgNameMax + 1)];
    if (FileFindNoCase(name, kPkgNameMax + 1, matches, sizeof(matches)) != kFileNameAmbiguous)
        return true;
    PkgSay(PkgMsg::AmbiguousName, name, matches);
    return false;
}

bool FindFixedNames(uint8_t used)
{
    cPkgSettings& s = PkgSettings();
    return (!(used & kOptC) || FindFixedName(s.listFile, kDefaultListFile)) &&
           (!(used & kOptP) || FindFixedName(s.pkgFile, kDefaultPkgFile));
}

// The replace question of the create action; true for yes.
bool PkgAskReplace(const char* pkgFile)
{
    PkgSay(PkgMsg::AskReplace, pkgFile);
    char answer[96];
    PkgReadAnswer(answer, sizeof(answer));
    if (PkgAnswerIs(answer, "Y", "YES"))
        return true;
    PkgSay(PkgMsg::ProgramExit);
    return false;
}

// The part of a create that runs: the heading its failure is reported under
// (none outside a create).
bool g_creating = false;
PkgMsg g_failureHeading = PkgMsg::CfgError;

// A create whose memory runs out fails as an aborted creation, reported once
// under the heading of its part, the package it was making removed first (a
// package replaced stays as it was). Elsewhere the fatal path's own line.
void CreateOutOfMemory(uint32_t code)
{
    if (!g_creating || code != kOsFatalNoMemory)
        return;
    OsRemoveGuardedFiles();
    PkgSay(g_failureHeading);
    PkgSayError(kPkgAborted);
    std::fflush(nullptr);
    std::exit(1);
}

void SetDefaults()
{
    cPkgSettings& s = PkgSettings();
    s = cPkgSettings();
    CopyName(s.listFile, kDefaultListFile);
    CopyName(s.pkgFile, kDefaultPkgFile);
    std::string cwd;
    if (PkgCurrentDir(cwd) && cwd.size() <= kPkgNameMax)
        CopyName(s.extractDir, cwd.c_str());
    else
        CopyName(s.extractDir, ".");
}

} // namespace

cPkgSettings& PkgSettings()
{
    static cPkgSettings settings;
    return settings;
}

int32_t PkgParseCreateOpts(int argc, const char* const* argv)
{
    cPkgSettings& s = PkgSettings();
    if (ParseOpts(argc, argv, kOptC | kOptP, s.replacePkg) != 0 || !FindFixedNames(kOptC | kOptP))
        return 1;
    if (!FileExists(s.listFile, nullptr)) {
        PkgSay(PkgMsg::CfgMissing, s.listFile);
        return 1;
    }
    if (PkgEqualNoCase(s.pkgFile, s.listFile) || FileIsSame(s.pkgFile, s.listFile)) {
        PkgSay(PkgMsg::BadPkgName, s.pkgFile);
        return 1;
    }
    if (FileExists(s.pkgFile, nullptr) && !s.replacePkg && !PkgAskReplace(s.pkgFile))
        return 1;
    return 0;
}

int32_t PkgParseListOpts(int argc, const char* const* argv)
{
    cPkgSettings& s = PkgSettings();
    bool yes = false;  // accepted, no effect
    if (ParseOpts(argc, argv, kOptP, yes) != 0 || !FindFixedNames(kOptP))
        return 1;
    if (!FileExists(s.pkgFile, nullptr)) {
        PkgSay(PkgMsg::PkgMissing, s.pkgFile);
        return 1;
    }
    return 0;
}

int32_t PkgParseExtractOpts(int argc, const char* const* argv)
{
    cPkgSettings& s = PkgSettings();
    if (ParseOpts(argc, argv, kOptP | kOptD, s.overwriteAll) != 0 || !FindFixedNames(kOptP))
        return 1;
    if (!FileExists(s.pkgFile, nullptr)) {
        PkgSay(PkgMsg::PkgMissing, s.pkgFile);
        return 1;
    }
    if (!FileExists(s.extractDir, nullptr)) {
        if (!PkgMakeDir(s.extractDir)) {
            PkgSay(PkgMsg::OutDirMissing, s.extractDir);
            return 1;
        }
        s.extractDirMade = true;
    }
    return 0;
}

int32_t PkgCreate()
{
    const cPkgSettings& s = PkgSettings();
    PkgSay(PkgMsg::LoadingCfg, s.listFile);
    g_creating = true;
    g_failureHeading = PkgMsg::CfgError;
    int32_t rc = PkgReadList(s.listFile);
    g_creating = false;
    if (rc != kPkgOk) {
        PkgSay(PkgMsg::CfgError);
        PkgSayError(rc);
        return 1;
    }
    PkgSay(PkgMsg::CfgLoaded);
    PkgSay(PkgMsg::Creating, s.pkgFile);
    cPkgKept kept;
    g_creating = true;
    g_failureHeading = PkgMsg::CreateError;
    rc = PkgWrite(s.pkgFile, &kept);
    g_creating = false;
    if (rc != kPkgOk) {
        PkgSay(PkgMsg::CreateError);
        PkgSayError(rc);
        // A package written into the old one in place that failed part-way
        // names where the new package is, and the old one where it could
        // not be put back.
        if (!kept.fresh.empty())
            PkgSay(PkgMsg::KeptNew, kept.fresh.c_str());
        if (!kept.old.empty())
            PkgSay(PkgMsg::KeptOld, kept.old.c_str());
        return 1;
    }
    PkgSay(PkgMsg::Created);
    return 0;
}

int32_t PkgList()
{
    const cPkgSettings& s = PkgSettings();
    PkgSay(PkgMsg::LoadingPkgList, s.pkgFile);
    cPkgInfo info;
    std::vector<cPkgListRow> rows;
    int32_t rc = PkgReadCheck(s.pkgFile, info, rows);
    if (rc != kPkgListOk) {
        PkgSay(PkgMsg::ReadError);
        PkgSayError(rc);
        return 1;
    }
    PkgListHeading(info, rows);
    PkgSay(PkgMsg::Loaded);
    return 0;
}

int32_t PkgExtract()
{
    const cPkgSettings& s = PkgSettings();
    PkgSay(PkgMsg::LoadingPkg, s.pkgFile);
    int32_t rc = PkgExtractAll(s.pkgFile, s.extractDir);
    if (rc == kPkgQuit)
        return 0;
    if (rc != kPkgExtractOk) {
        PkgSay(PkgMsg::ExtractError);
        PkgSayError(rc);
        return 1;
    }
    PkgSay(PkgMsg::Extracted);
    return 0;
}

int32_t PkgMain(int argc, const char* const* argv)
{
    OsSetFatalExit(CreateOutOfMemory);
    SetDefaults();
    PkgSay(PkgMsg::Banner, kProgramVersion, kRightsNotice);
    for (int i = argc - 1; i >= 1; --i) {
        if (std::strcmp(argv[i], "?") == 0 || std::strcmp(argv[i], "-?") == 0) {
            PkgSay(PkgMsg::Usage);
            return 0;
        }
    }
    if (argc < 2) {
        PkgSay(PkgMsg::Usage);
        return 0;
    }
    struct ActionRow {
        const char* text;
        PkgAction action;
        int32_t (*parse)(int, const char* const*);
        int32_t (*run)();
    };
    static constexpr ActionRow kActions[] = {
        {"-A", PkgAction::Create, PkgParseCreateOpts, PkgCreate},
        {"-L", PkgAction::List, PkgParseListOpts, PkgList},
        {"-X", PkgAction::Extract, PkgParseExtractOpts, PkgExtract},
    };
    for (const ActionRow& row : kActions) {
        if (!PkgEqualNoCase(argv[1], row.text))
            continue;
        PkgSettings().action = row.action;
        if (row.parse(argc, argv) != 0)
            return 1;
        return row.run();
    }
    PkgSay(PkgMsg::InvalidAction, argv[1]);
    return 0;
}
