// Secret fields of ports and tables.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Largest field of a secret text: the text itself is at most 127 bytes, the
// field may be wider.
inline constexpr uint32_t kSecretFieldMax = 255;

// Stores the kind-1 digest of the upper-cased text as the 34-byte parameter;
// 14 for a null text, the digest's own error otherwise.
CfgError PortSetPasswordDigest(uint16_t index, uint16_t paramId, const char* text);
// Store a secret text as {u8 length; the bytes complemented; zero fill} in a
// field of fieldSize + 1 bytes: 16 when the text is longer than fieldSize or
// than 127 characters, 14 for a character the field does not take (33..126
// in general; the Radius secrets 31..127, the DDns password 32..126), 14 for
// a null text; else the result of the set-parameter operation.
CfgError PortSetSecretText(uint16_t index, uint16_t paramId, uint32_t fieldSize, const char* text);
// The same for a table field (always 33..126); 10 when the table is absent.
CfgError TabSetSecretText(uint16_t tableId, uint32_t row, uint16_t paramId, uint32_t fieldSize, const char* text);
