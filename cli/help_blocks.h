// Blocks of help lines that several help texts share. Each appends fixed
// lines to a stream; none commits the output or returns a result.
#pragma once

#include <cstdint>

#include "common/text/text_stream.h"

// The CONF SAVE and SAVE CONF lines of one kind (17 to 20); another kind
// appends nothing.
void CliHelpAppendConfSave(uint32_t kind, cTextStream& stream);
void CliHelpAppendLogStartFilters(cTextStream& stream, bool leadingBreak);
void CliHelpAppendLogTextFilter(cTextStream& stream, bool leadingBreak);
void CliHelpAppendCtipDisplay(cTextStream& stream, bool withOptions);
void CliHelpAppendCtipNumbersOption(cTextStream& stream);
void CliHelpAppendCtipeDisplay(cTextStream& stream, bool withOptions);
void CliHelpAppendPeCtipDisplay(cTextStream& stream, bool withOptions);
void CliHelpAppendCtipSet(cTextStream& stream);
// The resource forms of D P, S P[E] and D PE; type 0 when the command named
// none.
void CliHelpAppendResDisplay(cTextStream& stream, uint32_t resourceType);
void CliHelpAppendResSet(cTextStream& stream, uint32_t resourceType);
void CliHelpAppendResDisplayExt(cTextStream& stream, uint32_t resourceType);
void CliHelpAppendNpvlDisplay(cTextStream& stream);
void CliHelpAppendNpvlDisplayExt(cTextStream& stream);
void CliHelpAppendNpvlSet(cTextStream& stream);
// The whole help of D LDD (code 30) or D LDDE (code 31); another code writes
// no syntax line.
void CliHelpAppendDebugLogDisk(cTextStream& stream, uint32_t code);
void CliHelpAppendNoWrapOption(cTextStream& stream, bool withHeading, bool leadingBreak);
void CliHelpAppendResFilter(cTextStream& stream);
void CliHelpAppendSesFilter(cTextStream& stream);
void CliHelpAppendIdFilter(cTextStream& stream);
void CliHelpAppendAddressFilters(cTextStream& stream);
void CliHelpAppendCallDirection(cTextStream& stream);
void CliHelpAppendEventFilter(cTextStream& stream);
void CliHelpAppendCtipValues(cTextStream& stream);
// The lines on user-name patterns under a "USER:val" argument, indented by
// the given number of blanks.
void CliHelpAppendUserPatterns(cTextStream& stream, uint32_t indent);
