// The names of the coded settings of the Eth, EthUsb and Dsl port blocks, and
// the text conversions of those blocks' parameters by id.
#pragma once

#include <cstdint>

#include "common/text/keyword_table.h"

inline constexpr cCodeTableRow kEthModes[] = {{0, "AUTO", "AUTO"}, {1, "10TP", "10TP"}, {2, "100TX", "100TX"},
                                              {3, "1000", "1000"}};
inline constexpr cCodeTableRow kDuplexes[] = {{0, "HALF", "HALF"}, {1, "FULL", "FULL"}};
inline constexpr cCodeTableRow kDslModes[] = {{1, "ADSL", "ADSL"}, {2, "VDSL", "VDSL"}};
inline constexpr cCodeTableRow kDslTransfers[] = {{1, "ATM", "ATM"}, {2, "PTM", "PTM"}};
inline constexpr cCodeTableRow kModulations[] = {{0, "AUTO", "AUTO"}, {1, "ANSI", "ANSI"},
                                                 {2, "G.dmt.A", "G.dmt.A"}, {3, "G.lite", "G.lite"}};

// The field image of a parameter from its text: the names above (any case),
// NO/YES, the log mask text, MAC-ADDR as FACTORY or six hexadecimal pairs,
// the annex list, else a decimal number of the field's width. 13 for an id
// without a text form (Eth and EthUsb: 7 and outside 5..25; Dsl: outside
// 5..21), 14 for a null text or a text that does not convert, 17 for a null
// field or length, 16 when the length given is below the field's; on success
// the length becomes the field's.
int EthParamFromText(uint16_t id, const char* text, void* field, uint32_t* length);
int EthUsbParamFromText(uint16_t id, const char* text, void* field, uint32_t* length);
int DslParamFromText(uint16_t id, const char* text, void* field, uint32_t* length);
