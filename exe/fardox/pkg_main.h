// Entry of the package maker: command line, checks and the action drivers.
#pragma once

#include <cstdint>
#include <string>

#include "exe/fardox/pkg_list.h"

enum class PkgAction : uint8_t { None, Create, List, Extract };

// Run settings, process-wide for one run.
struct cPkgSettings {
    PkgAction action = PkgAction::None;
    char listFile[kPkgNameMax + 1] = {};
    char pkgFile[kPkgNameMax + 1] = {};
    char extractDir[kPkgNameMax + 1] = {};
    bool replacePkg = false;    // -y with create
    bool overwriteAll = false;  // -y with extract, or the answer All
    bool extractDirMade = false;  // the extraction directory was made by this run
};

cPkgSettings& PkgSettings();

// Runs the program; returns the exit code.
int32_t PkgMain(int argc, const char* const* argv);

int32_t PkgParseCreateOpts(int argc, const char* const* argv);
int32_t PkgParseListOpts(int argc, const char* const* argv);
int32_t PkgParseExtractOpts(int argc, const char* const* argv);

int32_t PkgCreate();
int32_t PkgList();
int32_t PkgExtract();
