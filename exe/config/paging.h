// Paged printing with its "more" prompt, and the switch between paged and
// non-paged output.
#pragma once

#include <cstdint>

void ConPrintPaged(const char* text, uint32_t length);
// 0 for SPACE, page height - 1 for RETURN, -1 for Q.
int ConAskMore();
bool ConSetPagingMode(int mode);
int ConGetPagingMode();
void ConUpdatePageMetrics();
int ConGetPageHeight();
int ConGetMaxColumn();
// Non-paged output, as the console set-up starts it.
void ConInitPaging();

// Line counter and break flag of the printing of one command.
void ConSetLineCounter(int count);
bool ConIsBreakSet();
void ConClearBreak();

// True when the line editor must end the line at once as an empty line.
bool ConKeyAltF8();
bool ConKeyAltF9();
