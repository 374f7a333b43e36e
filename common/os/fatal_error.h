// The single way out after a condition the program cannot continue from.
#pragma once

#include <cstdint>

// Writes the error line of the code to the standard output and ends the
// program with exit code 0.
[[noreturn]] void OsFatalError(uint32_t code, uint32_t detail);
// Replaces that line and exit with a function of the code (a child process
// that must write nothing ends with a status of its own); null restores it.
using OsFatalExitFn = void (*)(uint32_t code);
void OsSetFatalExit(OsFatalExitFn fn);

// Names a configuration block id in the messages of the missing and invalid
// block codes. The support library does not know the store, so the store
// installs its lookup when it starts; until then every block is "UNKNOWN".
using OsBlockNameFn = const char* (*)(uint32_t blockId);
void OsSetBlockNameSource(OsBlockNameFn fn);
