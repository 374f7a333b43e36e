// Crypto keys (table 4102): keys 1..63 that services name by their index,
// row 0 the built-in default key. A key is padded and enciphered with the
// internal cipher before it is stored; its clear text is never kept.
//
// Every function that works on the table answers 10 when it is absent.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

inline constexpr uint32_t kTabCryptKeys = 4102;
inline constexpr uint32_t kCryptKeyRows = 64;
// Room of a key text with its terminator, and of an enciphered key.
inline constexpr uint32_t kCryptKeyTextSize = 33;
inline constexpr uint32_t kCryptKeyMinLength = 8;
inline constexpr uint32_t kCryptKeyMaxLength = 32;
// Room of a description with its terminator.
inline constexpr uint32_t kCryptKeyDescSize = 65;
inline constexpr uint32_t kCryptKeyDescMaxLength = 64;

// Parameters of a row.
enum : uint16_t {
    kCryptKeyParamUsed = 1,
    kCryptKeyParamValue = 2,
    kCryptKeyParamLength = 3,
    kCryptKeyParamDesc = 4,
};

// Registers the class hooks of the table; called before any table is built.
void TabRegisterCryptKeyHooks();

// 17 without text; 16 for a length outside 8..32; 43 for a character
// outside 33..126; else 0.
CfgError KeyCheckValue(const char* text);
// 17 without text; 16 above 64 characters; 29 for a character outside
// 32..126; else 0 (the empty text too).
CfgError KeyCheckDesc(const char* text);
// Pads a key text of *length characters, held in a buffer of 33 bytes, with
// the filler material and rounds *length up to 16, 24 or 32; 16 above 32.
CfgError KeyPad(uint8_t* text, uint32_t* length);

// Adds key row 1..63 with its value and description (none when null).
CfgError KeyAdd(uint32_t row, const char* value, const char* description);
CfgError KeySetParam(uint32_t row, uint16_t paramId, void* data, uint32_t* length);
CfgError KeyGetParam(uint32_t row, uint16_t paramId, void* buffer, uint32_t* length);
// Frees key row 1..63; 20 when only the built-in key is left.
CfgError KeyDelete(uint32_t row);
// Copies a used row over row 1..63.
CfgError KeyCopy(uint32_t from, uint32_t to);
// The 100-byte row image of a used row, row 0 included.
CfgError KeyGetEntry(uint32_t row, uint8_t* buffer);
// The deciphered padded key of a used row into a buffer of 33 bytes; 44 when
// it cannot be deciphered.
CfgError KeyGetClearValue(uint32_t row, uint8_t* buffer, uint32_t* length);

// Uses of a key: 0 NONE, 1 ENCRYPT, 2 DECRYPT.
bool KeyIsValidUse(uint32_t value);
// The use of a keyword, without regard to case; 255 when unknown.
uint8_t KeyUseByName(const char* text);
// The keyword of a use; "Unknown" when unknown.
const char* KeyUseName(uint32_t use);
