// Parsing and formatting helpers that handlers of several subsystems share.
#pragma once

#include <cstdint>

#include "cli/tree/res_type_table.h"

class cTextStream;
struct CliParamDesc;

struct CliTimeOfDay {
    uint32_t second;
    uint32_t minute;
    uint32_t hour;
};

struct CliDate {
    uint32_t day;
    uint32_t month;
    uint32_t year;
};

// Most values a number list holds.
inline constexpr uint32_t CLI_MAX_LIST_VALUES = 301;

// Comma list of decimal (or hexadecimal) numbers, without empty items.
bool CliIsNumberList(const char* text, bool decimal);

// Name of the resource that owns a port: "NONE" (-2), "*" (-3), "Unknown" or
// the resource name. The buffer holds kResNameSize bytes.
char* CliFormatResourceRef(int16_t port, char* buffer);

// The text centred in 79 columns and a line end; terminates the stream's text
// and returns its length.
uint32_t CliAppendCentredText(const char* text, cTextStream& stream);
// "Parameter:" and "| Value:" header over a column of the width, with its rule.
uint32_t CliAppendParamValueHeader(cTextStream& stream, uint32_t width);

// "h", "h:m" or "h:m:s".
bool CliParseTime(const char* text, CliTimeOfDay* out);
// "d/m/y" (two-digit years: 80..99 in 1900, the rest in 2000) or "d/m" in the
// current year; a date past the seconds count of the system (after
// 7 February 2116) is refused as one that does not exist.
bool CliParseDate(const char* text, CliDate* out);
// A time argument of a log listing: at most 8 digits and ':' read as "h",
// "h:m" or "h:m:s" in range; each output is optional.
bool CliIsTimeText(const char* text, uint32_t* hour, uint32_t* minute, uint32_t* second);
// A date argument of a log listing: at most 10 digits and '/' read as "d/m"
// or "d/m/y"; the ranges are checked when the date is taken (CliParseDate).
bool CliIsDateText(const char* text);

// Row lookups in a subtype table; the first row with the code wins, none
// for a null table.
const CliSubtypeRow* CliSubtypeFindRow(uint8_t code, const CliSubtypeRow* rows, uint32_t count);
const CliParamDesc* CliSubtypeParamTable(uint8_t code, const CliSubtypeRow* rows, uint32_t count);
CliSubtypeDisplayHandler CliSubtypeDisplayMethod(uint8_t code, const CliSubtypeRow* rows, uint32_t count);
CliSubtypeSetHandler CliSubtypeSetMethod(uint8_t code, const CliSubtypeRow* rows, uint32_t count);

uint32_t CliRoundSignificant(uint32_t value, uint32_t digits);
// The value in millions with three decimals ("1.234"), or "0" (zero set).
char* CliFormatMillions(uint32_t value, char* buffer, uint32_t size, bool* zero);
