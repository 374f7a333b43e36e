// Helpers that the PPP, PPPoE, tunnel and Pv modules share: value texts,
// headings and the stored forms of numbers and sub-addresses.
#pragma once

#include <cstdint>

#include "confdb/ports/port_record_head.h"

class cTextStream;

namespace ppp {

inline constexpr uint16_t kNoMax = 0xFFFF;
inline constexpr uint32_t kIndent = 7;

// Block codes of the lower ports.
inline constexpr uint16_t kBlockDsl = 134;
inline constexpr uint16_t kBlockEth = 140;
inline constexpr uint16_t kBlockEthUsb = 224;
inline constexpr uint16_t kBlockCtiSlink = 150;
inline constexpr uint16_t kBlockPoeCli = 168;
inline constexpr uint16_t kBlockPoeAc = 169;

// Resource types the store does not name.
inline constexpr uint16_t kResDslType = 518;
inline constexpr uint16_t kResVEthType = 723;
inline constexpr uint16_t kResPoeAcType = 705;
inline constexpr uint16_t kResPoeCliType = 706;

// "NOMAX" for 0xFFFF, else the number; the buffer holds 8 characters.
const char* NoMaxText(uint16_t value, char* buffer);
// 7 blanks, "- ", the title, a blank and dashes to 72 characters, a line end.
void AppendHeading(cTextStream& s, const char* title);
// "NONE" or the name of the resource that owns the port.
const char* PortNameText(uint16_t port, char* buffer, uint32_t size);
// The resource type of the resource that owns the port; 0 when none.
uint16_t PortResourceType(uint16_t port);

// "NOMAX" (0xFFFF) or decimal 0..65534; 65535 typed as a number 15, other
// text 14.
int ParseU16NoMax(const char* text, uint16_t* value);
// "NO" (0) or decimal 1..65535; 0 typed as a number 15, other text 14.
int ParseU16NoZero(const char* text, uint16_t* value);

// Party numbers and sub-addresses from their command text, stored through
// PortSetParam: the input forms take "*" for no digits, the output forms "#".
int StoreNumberFull(uint16_t port, uint16_t paramId, const char* text, char noDigits);
int StoreNumber(uint16_t port, uint16_t paramId, const char* text, char noDigits);
int StoreSubaddress(uint16_t port, uint16_t paramId, const char* text, char noDigits);
// The number's text, or its codes and the mark when it has no digits.
const char* NumberFullText(const uint8_t* field, char* buffer, char mark);
const char* NumberText(const uint8_t* field, char* buffer, char mark);
// A text field, or the mark when it is empty.
const char* FieldText(const uint8_t* field, uint32_t size, char* buffer, const char* mark);

// A store of a value of 1, 2 or 4 bytes through PortSetParam.
int SetValue(uint16_t port, uint16_t paramId, uint32_t value, uint32_t width);

}  // namespace ppp
