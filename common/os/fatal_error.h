// The single way out after a condition the program cannot continue from.
#pragma once

#include <cstdint>

// Removes the files the run made and still guards (made_file_guard.h),
// writes the error line of the code to the standard output and ends the
// program with exit code 0.
[[noreturn]] void OsFatalError(uint32_t code, uint32_t detail);
// Replaces that line and exit with a function of the code, called first (a
// child process that must write nothing ends with a status of its own); one
// that returns leaves them as they are. Null restores them.
using OsFatalExitFn = void (*)(uint32_t code);
void OsSetFatalExit(OsFatalExitFn fn);
// Also gives the error line to a function, before the standard output has
// it (the front end's copy of the screen); null for none. The function must
// not allocate.
using OsFatalEchoFn = void (*)(const char* line, uint32_t length);
void OsSetFatalEcho(OsFatalEchoFn fn);
// Reserves memory that the fatal path gives back before it runs, so that
// what it still does (the output's buffers, the exit's handlers) finds some.
void OsReserveFatalMemory();

// Names a configuration block id in the messages of the missing and invalid
// block codes. The support library does not know the store, so the store
// installs its lookup when it starts; until then every block is "UNKNOWN".
using OsBlockNameFn = const char* (*)(uint32_t blockId);
void OsSetBlockNameSource(OsBlockNameFn fn);
