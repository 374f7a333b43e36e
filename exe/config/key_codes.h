// Key codes of the console: a character code 1..255, or the scan code of a
// key without a character shifted 16 bits to the left.
#pragma once

#include <cstdint>

inline constexpr int32_t kKeyScanShift = 16;
inline constexpr int32_t kKeyAltF4 = 0x3E << kKeyScanShift;
inline constexpr int32_t kKeyAltF8 = 0x42 << kKeyScanShift;
inline constexpr int32_t kKeyAltF9 = 0x43 << kKeyScanShift;
inline constexpr int32_t kKeyAltF10 = 0x44 << kKeyScanShift;
inline constexpr int32_t kKeyHome = 0x47 << kKeyScanShift;
inline constexpr int32_t kKeyUp = 0x48 << kKeyScanShift;
inline constexpr int32_t kKeyLeft = 0x4B << kKeyScanShift;
inline constexpr int32_t kKeyRight = 0x4D << kKeyScanShift;
inline constexpr int32_t kKeyEnd = 0x4F << kKeyScanShift;
inline constexpr int32_t kKeyDown = 0x50 << kKeyScanShift;
inline constexpr int32_t kKeyInsert = 0x52 << kKeyScanShift;
inline constexpr int32_t kKeyDelete = 0x53 << kKeyScanShift;

inline constexpr int32_t kKeyBackspace = 8;
inline constexpr int32_t kKeyTab = 9;
inline constexpr int32_t kKeyLineFeed = 10;
inline constexpr int32_t kKeyEnter = 13;
inline constexpr int32_t kKeyEsc = 27;
