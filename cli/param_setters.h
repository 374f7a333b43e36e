// Setters that turn the value of a "par:val" argument into a stored
// parameter of a port block. Each returns the store's result code: 0 when the
// value was stored, 14 for a value of the wrong form, 16 for a text that is
// too long, or the code the store gave.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// A parser of a one-byte value: 0 with the value, else its result code.
using CliByteParser = int (*)(const char* text, uint8_t* value);

// 1 to 5 digits, 0..65535, stored as a u16.
CfgError CliSetResParamU16(uint16_t port, uint16_t paramId, const char* text);
// Any text of at most maxLength (300 at most) characters, stored as a length
// byte and the text filled with zeros to maxLength.
CfgError CliSetResParamString(uint16_t port, uint16_t paramId, const char* text, uint32_t maxLength);
// A log mask text applied to the current mask of parameter 6, which is the
// log mask of every port whatever paramId says.
CfgError CliSetResParamLog(uint16_t port, uint16_t paramId, const char* text);
// What the parser accepts, stored as one byte.
CfgError CliSetResParamByteParser(uint16_t port, uint16_t paramId, const char* text, CliByteParser parser);
