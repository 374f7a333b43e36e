// Debug log records as text: the fixed-width row head (date, time, resource,
// session, call identifier, event name) and the free-form details of the
// event, written through bounded text streams.
#pragma once

#include <cstdint>

#include "diag/dbg_log.h"

class cTextStream;

// Head and details of a record into the caller's buffers; the lengths are the
// capacities on entry and the text lengths on return. 24 when a buffer is
// missing, the text capacity is 49 or less or the details capacity 3 or less.
int LogEvtFormatRecord(const cDbgLogRecord* record, char* text, uint32_t* textLength, char* details,
                       uint32_t* detailsLength, bool explain, bool extended);
// The row head (50 characters when no field overflows); returns its length.
uint32_t LogEvtFormatHead(const cDbgLogRecord* record, char* buffer, uint32_t capacity);
// The details of the event data; returns their length.
uint32_t LogEvtFormatDetails(const cDbgLogRecord* record, const uint8_t* data, uint32_t length, char* buffer,
                             uint32_t capacity, bool explain, bool extended);
// "Diag" for every code with bit 0x0100, the row's name, else "Unknown".
const char* LogEvtName(uint32_t code);
// Appends a text from the log: blank, TAB, double quote and backslash as
// their escapes, 33..126 as they are, any other byte as \x and two hex digits.
void LogEscapeAppend(cTextStream& stream, const char* text);

// Element-coded events (CTIR and Q931, SIP, MLM and PPP, SMS): each writes the
// details of one event's data.
struct cEvtFlags {
    uint16_t event;
    uint16_t resType;
    bool explain;
    bool extended;
};
void LogEvtFormatCtir(const uint8_t* data, uint32_t length, cTextStream& stream, const cEvtFlags& flags);
void LogEvtFormatSip(const uint8_t* data, uint32_t length, cTextStream& stream, const cEvtFlags& flags);
void LogEvtFormatMlmPpp(const uint8_t* data, uint32_t length, cTextStream& stream, const cEvtFlags& flags);
void LogEvtFormatSms(const uint8_t* data, uint32_t length, cTextStream& stream, const cEvtFlags& flags);

// Elements {u8 tag; u8 length; value}; tag 4 has a two-byte big-endian length.
// 0 and the offset of the first element with the tag, or 24.
int LogElemFind(uint8_t tag, const uint8_t* data, uint32_t length, uint32_t* offset);
// Copies up to *count occurrences (1 without count) of the tag's value into
// consecutive areas of size / count bytes, by the tag's value kind; a text
// value takes up to the area size and a NUL after it, so a text area holds
// one byte more. 0 when at least one occurrence was copied (and for empty
// data), 24 when none or when an area is below the tag's minimum.
int LogElemGet(uint8_t tag, void* area, uint32_t size, const uint8_t* data, uint32_t length, uint32_t* count);
