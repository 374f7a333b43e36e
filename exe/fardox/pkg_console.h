// Console of the package maker: fixed message texts, the error line and the
// answers to its questions.
#pragma once

#include <cstdint>
#include <cstdio>

class cTextStream;

enum class PkgMsg : uint8_t {
    Banner,
    Usage,
    InvalidAction,
    AlreadySpecified,
    Unexpected,
    CfgMissing,
    BadPkgName,
    AskReplace,
    ProgramExit,
    PkgMissing,
    OutDirMissing,
    LoadingCfg,
    CfgError,
    CfgLoaded,
    Creating,
    Created,
    CreateError,
    LoadingPkgList,
    Loaded,
    ReadError,
    LoadingPkg,
    Extracted,
    ExtractError,
    NoSubdirs,
    NoFilesForEntry,
    FileNotFoundPattern,
    AddingFile,
    SourceNotFound,
    NameTooLong,
    FileAdded,
    ExtractingFile,
    FileSkipped,
    NotOverwritten,
    FileExtracted,
    AskOverwrite,
    ValueApart,
    AmbiguousName,
    KeptNew,
    KeptOld,
    Count,
};

// Where the program writes and reads; standard output and input by default.
void PkgSetConsole(FILE* out, FILE* in);

// Prints a message; each "%s" of its text takes the next argument in turn.
void PkgSay(PkgMsg msg, const char* arg1 = nullptr, const char* arg2 = nullptr);
// Prints " [%04X] - <text>.\r\n" for a result code.
void PkgSayError(int32_t code);
// Prints text already built.
void PkgPrint(const char* text, uint32_t length);

// Appends a text left-aligned in width columns; a longer text is kept whole.
void PkgAppendLeft(cTextStream& ts, const char* text, uint32_t width);

// Reads one answer line; its first 80 characters are kept, the rest of the
// line is dropped. End of input gives an empty answer.
void PkgReadAnswer(char* answer, uint32_t size);
// True when the answer equals one of the two words, without regard to case.
bool PkgAnswerIs(const char* answer, const char* letter, const char* word);

// ASCII comparisons without regard to case.
bool PkgEqualNoCase(const char* a, const char* b);
bool PkgStartsNoCase(const char* text, uint32_t length, const char* word);
