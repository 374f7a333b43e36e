// The console: set-up and restore of the terminal, key input, character and
// text output, cursor position and shape, clear screen and the close event.
//
// Keys are read in raw mode from a terminal (escape sequences decoded into
// the key codes of key_codes.h) or as plain bytes from anything else. Output
// to a terminal keeps a cursor position of its own and wraps at the last
// column at once; output to anything else gets no escape sequences.
#pragma once

#include <cstdint>

void ConConsoleSetup();
void ConConsoleRestore();
// Default window of 90 x 50; false when console settings are disabled.
bool ConResetWindow(bool clearScreen);
void ConClearScreen();
void ConCursorInsert();
void ConCursorOverwrite();
int32_t ConReadKey();
// The character, or -1 when it could not be written.
int ConWriteChar(int c);
void ConWriteText(const char* text);
void ConWriteBytes(const char* text, uint32_t length);
void ConBeep();
void ConSetCursor(int column, int row);
int ConCursorColumn();
int ConCursorRow();

// Width and height of the screen (the terminal's size, 90 x 50 elsewhere).
int ConScreenColumns();
int ConScreenRows();

// Close-event handler: called with event 2 when the console is closed
// (hang-up, termination, end of the keyboard input); the process ends after
// it returns.
inline constexpr uint32_t kConCloseEvent = 2;
using ConCtrlHandler = bool (*)(uint32_t event);
void ConSetCtrlHandler(ConCtrlHandler handler, bool add);
// Runs the close path when an event has arrived; returns otherwise.
void ConPollCloseEvent();

// Uses the given descriptors as keyboard and screen (standard input and
// output by default); a terminal keyboard is switched to raw input.
void ConTerminalAttach(int inFd, int outFd);
// Gives the keyboard its modes back.
void ConTerminalDetach();
