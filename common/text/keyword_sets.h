// Keyword sets of the support library: validity test, parser and name of
// each enumerated setting. Parsers return 0 with the value stored, or 14 when
// the text matches no row.
#pragma once

#include "common/text/keyword_table.h"

#include <cstdint>
#include <iterator>

// Weekday bits of the weekday masks, 1 Monday to 64 Sunday.
inline constexpr cCodeTableRow kKwWeekdayRows[] = {
    {1, "MO", nullptr}, {2, "TU", nullptr}, {4, "WE", nullptr},  {8, "TH", nullptr},
    {16, "FR", nullptr}, {32, "SA", nullptr}, {64, "SU", nullptr},
};
// Taken with std::size, so the count follows the array when rows change.
inline constexpr uint32_t kKwWeekdayRowCount = static_cast<uint32_t>(std::size(kKwWeekdayRows));

// Log level bits.
inline constexpr cCodeTableRow kKwLogLevelRows[] = {{1, "E", "ERR"}, {2, "I", "INFO"}, {4, "D", "DBG"}};
// A row matches by its letter or its name, so "D" and "DBG" both give 4.
inline constexpr uint32_t kKwLogLevelRowCount = static_cast<uint32_t>(std::size(kKwLogLevelRows));

// The keyword-table parsers from here through Zone, plus KwParseYesNo, store the full 32-bit key.
// The code-table parsers and KwParseNoYes store a byte.
bool KwIsValidDteDce(uint32_t value);
int KwParseDteDce(const char* text, int32_t* value);
const char* KwDteDceName(int32_t value);

bool KwIsValidBsvcPvc(uint32_t value);
int KwParseBsvcPvc(const char* text, int32_t* value);
const char* KwBsvcPvcName(int32_t value);

bool KwIsValidDcdMode(uint32_t value);
int KwParseDcdMode(const char* text, int32_t* value);
const char* KwDcdModeName(int32_t value);

// The short name is "LIN", "INC" or "US" and the long name "Linear", "Incremental" or
// "Unattended-Sites". Values outside the table give "Unk" and "Unknown".
bool KwIsValidLinIncUs(uint32_t value);
int KwParseLinIncUs(const char* text, int32_t* value);
const char* KwLinIncUsShortName(int32_t value);
const char* KwLinIncUsLongName(int32_t value);

bool KwIsValidZone(uint32_t value);
int KwParseZone(const char* text, int32_t* value);
const char* KwZoneName(int32_t value);

int KwParseNoYes(const char* text, uint8_t* value);
const char* KwNoYesName(int32_t value);

bool KwIsValidNoYesSys(uint32_t value);
// Accepts "SYS" as 255 on top of the NO/YES keywords, and fails on null or empty text.
int KwParseNoYesSys(const char* text, uint8_t* value);
const char* KwNoYesSysName(int32_t value);

bool KwIsValidYesNo(uint32_t value);
int KwParseYesNo(const char* text, int32_t* value);
const char* KwYesNoName(int32_t value);

bool KwIsValidRouteOrigin(uint32_t value);
int KwParseRouteOrigin(const char* text, uint8_t* value);
const char* KwRouteOriginName(int32_t value);

bool KwIsValidRrWq(uint32_t value);
int KwParseRrWq(const char* text, uint8_t* value);
const char* KwRrWqName(int32_t value);

bool KwIsValidNoYesSysAlt(uint32_t value);  // 0, 1, 255
bool KwIsValidBoolAlt(uint32_t value);      // 0, 1
int KwParseDisableEnableSys(const char* text, uint8_t* value);
const char* KwDisableEnableSysName(int32_t value);
// Inline aliases that forward unchanged to the functions without the W suffix.
inline int KwParseDisableEnableSysW(const char* text, uint8_t* value) { return KwParseDisableEnableSys(text, value); }
inline const char* KwDisableEnableSysNameW(int32_t value) { return KwDisableEnableSysName(value); }

bool KwIsValid0To5(uint32_t value);
int KwParseCompression(const char* text, uint8_t* value);
const char* KwCompressionName(int32_t value);

bool KwIsValidBool2(uint32_t value);
int KwParseValuePulse(const char* text, uint8_t* value);
const char* KwValuePulseName(int32_t value);

bool KwIsValidDownUp(uint32_t value);
int KwParseDownUp(const char* text, uint8_t* value);
const char* KwDownUpName(int32_t value);

bool KwIsValidPriority(uint32_t value);
int KwParsePriority(const char* text, uint8_t* value);
const char* KwPriorityName(int32_t value);

// Parses a single day name to its bit from kKwWeekdayRows.
int KwParseWeekday(const char* text, uint8_t* value);
const char* KwWeekdayName(int32_t value);

bool KwIsValidBoolB(uint32_t value);
