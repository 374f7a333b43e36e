// Character classes, text checks and parsers of numbers, addresses and bytes.
//
// Pure functions over NUL-terminated texts or counted byte runs. A null
// pointer argument gives false (or 0) and writes nothing.
#pragma once

#include <cstdint>

// Character classes; the value is tested as given, so a byte of 128 and above
// passed as a signed char fails every class that ends at 126.
bool ValIsDigit(int c);
bool ValIsHexChar(int c);
bool ValIsLetter(int c);
bool ValIsAlnum(int c);
bool ValIsLowerAlnum(int c);
bool ValIsGraphic(int c);     // 33..126
bool ValIsPrintable(int c);   // 32..126
bool ValIsGraphic8(int c);    // 33..255
bool ValIsPrintable8(int c);  // 32..255
bool ValIsNameChar(int c);    // letter, digit, '_', '-'
bool ValIsWordChar(int c);    // letter, digit, '_'

// Whole-text checks; an empty text passes unless noted.
bool ValIsDigits(const char* text);         // not empty, all digits
bool ValIsDigitsChecked(const char* text);  // the same
bool ValIsHexText(const char* text);
bool ValIsAlnumText(const char* text);
bool ValIsGraphicText(const char* text);
bool ValIsPrintableText(const char* text);
bool ValIsPrintable8Text(const char* text);
bool ValIsGraphicString(const char* text);
bool ValIsPrintableString(const char* text);
bool ValIsGraphicBytes(const void* p, uint32_t count);
bool ValIsPrintableBytes(const void* p, uint32_t count);
bool ValIsGraphicCounted(const uint8_t* counted);  // length byte, then bytes
bool ValIsHostName(const char* text);
bool ValIsMailLikeText(const char* text);
bool ValIsDnText(const char* text);
bool ValIsIdentifier(const char* text);
bool ValIsTokenText(const char* text);
bool ValIsDecimalText(const char* text);
bool ValIsDigitsOrHashN(const char* text, uint8_t count);
bool ValIsGraphicNoWildN(const char* text, uint8_t count);
inline bool ValIsDigitsOrHashW(const char* text, uint8_t count) { return ValIsDigitsOrHashN(text, count); }
inline bool ValIsGraphicNoWildW(const char* text, uint8_t count) { return ValIsGraphicNoWildN(text, count); }

// Normalisers of a 21-byte field (20 characters and a NUL), changed in place.
bool ValNormDigits20(char* field);
bool ValNormToken20(char* field);

// Number texts.
bool ValParseU8(const char* text, uint8_t* out);
bool ValParseU16(const char* text, uint16_t* out);
bool ValParseU32(const char* text, uint32_t* out);
bool ValParseS8(const char* text, int8_t* out);
bool ValParseDouble(const char* text, double* out);
// Returns the value (0 for a bad text) and the number of fraction digits.
double ValParseDecimalValue(const char* text, uint32_t* fractionDigits);

// Hexadecimal texts, letters of either case.
bool ValParseHex(const char* text, int32_t* out);
bool ValParseHex32(const char* text, int32_t* out);
bool ValParseHexN(const char* text, uint32_t count, int32_t* out);
bool ValParseHexByte(const char* text, uint8_t* out);
bool ValParseHexWord(const char* text, uint16_t* out);
// Returns the number of bytes written; 0 for an odd length or a bad digit.
uint32_t ValHexToBytes(const char* text, uint8_t* out, uint32_t size);
// 0 and *size set to the byte count; 1 odd length or no room; 2 bad digit.
int ValHexToBytesN(const char* text, uint32_t length, uint8_t* out, uint32_t* size);

// Addresses; IPv4 values are in host order, first part most significant.
bool ValParseIPv4(const char* text, uint32_t* out);
bool ValParseIPv4Opt(const char* text, uint32_t* out);
bool ValParseIPv4N(const char* text, uint32_t length, uint32_t* out);
// 2 with a "/n" prefix, 1 without, 0 on failure.
int ValParseIPv4Prefix(const char* text, uint32_t* addr, uint32_t* mask);
bool ValIsUnicastIPv4(uint32_t addr);
bool ValIsUnicastIPv4Strict(uint32_t addr);
bool ValIsContiguousMask(uint32_t mask);
bool ValIsNetmask(uint32_t mask);
uint8_t ValMaskPrefixLen(uint32_t mask);
uint32_t ValPrefixLenToMask(uint8_t n);
bool ValParseMac(const char* text, uint8_t* out, uint32_t count);
bool ValDecodeDlci(const uint8_t* bytes, uint32_t count, uint32_t* out);
bool ValIsPow2Size(uint16_t value);

// Mail addresses and encodings.
bool ValIsMailAddress(const char* text);
uint32_t ValCountMailAddresses(const char* text);
bool ValDecodeQuotedPrintable(char* buffer, uint32_t* length);
