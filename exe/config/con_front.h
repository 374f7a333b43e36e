// Program entry, options, start-up and exit of config.
#pragma once

#include <cstdint>

int ConMain(int argc, char** argv);
// -1 to go on; 0 when a usage text or an option error was printed.
int ConParseOptions(int argc, char** argv);
// -1 when the command loop may start; otherwise the exit code of the end.
int ConStartup();
// Shows the exit message of the code and runs the cleanup; returns the code.
// Nothing for code -1.
int ConExit(int code, int detail);
void ConCleanup();
// Writes the banner into out (at least 256 bytes); returns its length.
uint32_t ConBuildBanner(char* out, uint32_t capacity);
// The login object re-reads the control-port parameters after a reload.
bool ConReloadLogin();
// Console-close handler: runs the cleanup for the close event.
bool ConCloseHandler(uint32_t event);

// One of the appliance's own configuration names (DAVODIR, PROVISIO,
// FACTORY), which are looked up without regard to case.
bool ConIsFixedName(const char* path);
// True when the last name of path, put in the folder of file, names file
// without regard to case and is the same entry as path.
bool ConNamesInOtherCase(const char* path, const char* file);
// A path of the command line (-i, -o) as seen from the current folder: the
// start folder in front of a relative one. False when it does not fit.
bool ConPathFromStart(const char* path, char* out, uint32_t size);

// Shows a text: console and output file.
void ConShowText(const char* text, uint32_t length);
void ConShowText(const char* text);
