// Packed record of two decimal digit strings, a counted byte field and a
// trailing byte field, as call details are kept in event records:
//   [0]      count1 | count2 << 4
//   [1..]    the digits of both numbers, two a byte, high nibble first
//   [next]   count N of the counted field, then its N bytes
//   [rest]   the trailing field (0..16 bytes)
#pragma once

#include <cstdint>

inline constexpr uint32_t kBcdMaxDigits = 15;
inline constexpr uint32_t kBcdMaxCounted = 15;
inline constexpr uint32_t kBcdMaxTrailer = 16;
inline constexpr uint32_t kBcdMaxRecord = 48;

// Packs into out, whose room is *length (48 bytes hold any record); writes the
// record length back. Returns 1, or 0 when refused (nothing is written when a
// part is too long or the room is too small).
int BcdPackNumbers(const char* first, uint32_t count1, const char* second, uint32_t count2,
                   const uint8_t* counted, uint32_t countedLen, const uint8_t* trailer,
                   uint32_t trailerLen, uint8_t* out, uint32_t* length);

// Unpacks the requested outputs (a null buffer skips one). Each size is the
// buffer's room on entry (at least 15, 16 for the trailer) and the length
// produced on return. With allFlag set, a record without numbers or counted
// bytes whose trailer is unset gives an empty trailer. Returns 1 or 0; a
// record shorter than its counts declare is refused.
int BcdUnpackNumbers(const uint8_t* record, uint32_t length, char* first, uint32_t* firstSize,
                     char* second, uint32_t* secondSize, uint8_t* counted, uint32_t* countedSize,
                     uint8_t* trailer, uint32_t* trailerSize, bool allFlag);

int BcdUnpackFirst(const uint8_t* record, uint32_t length, char* out, uint32_t* size);
int BcdUnpackSecond(const uint8_t* record, uint32_t length, char* out, uint32_t* size);
int BcdUnpackCounted(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t* size);
int BcdUnpackTrailer(const uint8_t* record, uint32_t length, uint8_t* out, uint32_t* size);

// True when at least 4 bytes are given and the first four are 0xFF.
bool BcdIsUnset(const uint8_t* bytes, uint32_t length);
