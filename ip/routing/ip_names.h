// What the two files of the IP name tables share: the parsers of a name or a
// number and the row lookups. Results are the store's codes (14 a bad text,
// 15 a number out of range); nothing is written on failure.
#pragma once

#include <cstddef>
#include <cstdint>

struct cKeywordRow;

// Room for any name text with its number: "secure-vmtp(82)", "ike4500(4500)".
inline constexpr uint32_t kIpNameTextSize = 48;

// A decimal number of 1..maxDigits digits.
bool IpReadDecimal(const char* text, size_t length, uint32_t maxDigits, uint32_t* value);
// A name of the rows (any case), a decimal number up to maxValue (15 above),
// or name(number) with the name's own number; at most 30 characters.
int IpParseNamedNumber(const char* text, const cKeywordRow* rows, uint32_t count, uint32_t maxDigits,
                       uint32_t maxValue, uint32_t* value);
int IpParseProtocolNumber(const char* text, uint32_t* number);
const cKeywordRow* IpProtocolRow(uint32_t number);
const cKeywordRow* IpIcmpTypeRow(uint32_t type);
const cKeywordRow* IpIcmpTypeByName(const char* text);
