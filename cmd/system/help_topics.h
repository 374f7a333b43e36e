// Line layouts of the HELP listings that wrap long texts.
#pragma once

#include "common/text/text_stream.h"

// A cause description: one of 68 characters or more goes on after its 67th
// on a second line indented by 12; a line end follows.
void HelpAppendCauseText(cTextStream& stream, const char* text);
// A system log event description in pieces of at most 59 characters, cut
// before the last blank of a piece that would end inside a word; further
// pieces start a line of the listing's empty code and severity columns.
void HelpAppendEventText(cTextStream& stream, const char* text);
