// Reading of every line of the program: from the command file when one is
// given, otherwise with the line editor on the console.
#pragma once

#include <cstdint>

inline constexpr uint32_t kConLineMax = 521;
inline constexpr uint32_t kConFileLineMax = 5119;

// 0 when a line is ready in ConIoBuffer (length set, text terminated); 1 when
// Esc was pressed at a start-up question. The end of the command file ends
// the program.
int ConReadLine(uint32_t* length);
void ConSetInsertMode(bool on);
bool ConGetInsertMode();

// Copy of a line for the output file: the values of secret parameters
// ("PWD:value" and the like) become stars. Returns the length of the copy
// (the same as the line's).
uint32_t ConMaskSecrets(const char* line, uint32_t length, char* out);
