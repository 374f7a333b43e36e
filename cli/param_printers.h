// Printer rows of resource parameters, the "Not Saved" status lines and the
// fixed-width wrap of long texts.
#pragma once

#include <cstdint>

#include "common/text/text_stream.h"

// Turns a parameter's value into its text, written into the buffer given.
using CliParamFormatter = const char* (*)(uint32_t value, char* buffer, uint32_t size);

// One row of a resource parameter display. A row with parameter id 0 and
// size 0 is a label only. A positive width right-aligns, a negative one
// left-aligns, 0 is none.
#pragma pack(push, 1)
struct CliParamDisplayRow {
    uint16_t paramId;
    uint32_t size;  // 1, 2 or 4 bytes
    const char* label;
    int32_t width;
    CliParamFormatter formatter;  // null: the unsigned number
    uint8_t lineBreak;            // nonzero: "\r\n" after the row
};
#pragma pack(pop)
static_assert(sizeof(CliParamDisplayRow) == 2 + 4 + sizeof(const char*) + 4 + sizeof(CliParamFormatter) + 1);

// "- Not Saved (SAVE CONF) ---...\r\n" when the object has unsaved changes;
// each returns true when it wrote the line. The table and device lines write
// their line breaks before them in any case.
bool CliAppendTableStatusLine(uint16_t table, cTextStream& stream, uint8_t breaks);
bool CliAppendResStatusLine(uint32_t type, uint32_t number, uint32_t width, cTextStream& stream);
bool CliAppendDeviceStatusLine(uint32_t device, cTextStream& stream, uint8_t breaks);
bool CliAppendCtiPortStatusLine(uint32_t ctiPort, cTextStream& stream);

// The text cut every 79 - indent characters, each further line indented;
// the buffer becomes empty when it is too small, and stays unchanged for a
// null text or buffer, a size of 0 or an indent of 79 or more.
char* CliWrapText(const char* text, uint32_t indent, char* buffer, uint32_t size);
// "SYS" for an empty text (the buffer must hold 4 bytes), else CliWrapText.
char* CliWrapTextOrSys(const char* text, uint32_t indent, char* buffer, uint32_t size);

// The ruler that opens a section of a resource display: 7 blanks, then 72
// characters of the lead ("- ", or "-- "), the title, a blank and dashes,
// and the line end.
void CliAppendSectionRuler(cTextStream& stream, const char* title, const char* lead = "- ");
