// The voice-recording rules (table 4162) and the value codecs of the
// recording application: the rule operations by priority and the small
// value sets that the rules and the recording block share.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

inline constexpr uint32_t kCtiVrTable = 4162;
inline constexpr uint32_t kCtiVrRows = 64;
// Port type of the recording application block (CtiVr).
inline constexpr uint16_t kCtiVrPortType = 215;

// Rules by priority: 12 for a priority of 64 or more (and, for delete and
// move, one that holds no rule), 19 for a full table, 10 without the table.
// A priority beyond the used rules of an insert becomes the first free one.
CfgError CtiVrInsertRule(uint32_t priority);
CfgError CtiVrDeleteRule(uint32_t priority);
CfgError CtiVrMoveRule(uint32_t from, uint32_t to);

// A change of a one-byte reference to an IN2T list that chooses the voice
// mail recipients, from stored to value (0 none; 255 SYS when sysAllowed):
// an id above 250 gives 15, a list of another item type 23; the new list is
// counted before the old one is released, and when the old one cannot be
// released the new reference is given back and that error returned.
CfgError CtiVrChangeMailList(uint8_t stored, uint8_t value, bool sysAllowed);

// Recording mode: STEREO 0, MONO 1, SYS 255.
bool CtiIsValidRecMode(uint32_t value);
int CtiParseRecMode(const char* text, uint8_t* code);
const char* CtiRecModeName(uint32_t code);  // "NA" for a code without name
// When a recording drops the call: NONE 0, NOCHAN 1, ERRORS 2, both 3.
bool CtiIsValidDropOn(uint32_t value);
int CtiParseDropOn(const char* text, uint8_t* code);
const char* CtiDropOnName(uint32_t code);
// A message or file name of at most 20 file-name characters: 14 for a null
// text or another character, 16 above 20 characters; an empty text that is
// not allowed gives 15 (CtiIsValidDigits20) or 16 (CtiIsValidFileName20).
int CtiIsValidDigits20(const char* text, bool emptyAllowed);
int CtiIsValidFileName20(const char* text, bool emptyAllowed);
