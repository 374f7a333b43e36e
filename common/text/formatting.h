// Text forms of dates, times, offsets, addresses, grouped numbers and sizes.
//
// Txt functions append to a stream and share its cutting rules: a number with
// more digits than its field keeps its leading digits. Fmt functions write a
// terminated text into a caller's buffer and never past its size.
#pragma once

#include "common/os/calendar.h"
#include "common/text/text_stream.h"

#include <cstdint>

// DD/MM/YYYY, HH:MM:SS; a null separator is one blank.
void TxtAppendDate(cTextStream& ts, uint32_t day, uint32_t month, uint32_t year);
void TxtAppendTime(cTextStream& ts, uint32_t hour, uint32_t minute, uint32_t second);
void TxtAppendDateTime(cTextStream& ts, uint32_t day, uint32_t month, uint32_t year, const char* separator,
                       uint32_t hour, uint32_t minute, uint32_t second);
void TxtAppendDateTimeRec(cTextStream& ts, const cDateTime* dt, const char* separator);

// YYYY-MM-DD, HH:MM:SS.
void TxtAppendIsoDate(cTextStream& ts, uint32_t year, uint32_t month, uint32_t day);
void TxtAppendIsoTime(cTextStream& ts, uint32_t hour, uint32_t minute, uint32_t second);
void TxtAppendIsoDateTime(cTextStream& ts, uint32_t year, uint32_t month, uint32_t day, const char* separator,
                          uint32_t hour, uint32_t minute, uint32_t second);
void TxtAppendIsoDateTimeRec(cTextStream& ts, const cDateTime* dt, const char* separator);
// "YYYY-MM-DD  HH:MM:SS +HH:MM"; offset is the record {sign; hours; minutes}.
void TxtAppendIsoDateTimeTz(cTextStream& ts, const cDateTime* dt, const uint8_t* offset);

// "Z" for 0, else +HH:MM or -HH:MM; seconds are dropped.
void TxtAppendUtcOffset(cTextStream& ts, int32_t seconds);
// Offset record {sign (255 west, written '-'); hours; minutes}: +01:00.
void TxtAppendTzOffset(cTextStream& ts, const uint8_t* offset);
void TxtAppendUtcTzOffset(cTextStream& ts, const uint8_t* offset);  // UTC+01:00

// Host-order address, first byte most significant; pad writes 3 digits a byte.
void TxtAppendIPv4(cTextStream& ts, uint32_t addr, int pad);
void TxtAppendIPv4Bytes(cTextStream& ts, const uint8_t* bytes, int pad);  // network order
void TxtAppendIPv4Pair(cTextStream& ts, uint32_t first, uint32_t second, int pad);
void TxtAppendIPv4Prefix(cTextStream& ts, uint32_t addr, uint32_t mask);  // 010.000.000.000/08
void TxtAppendIPv6(cTextStream& ts, const uint8_t* bytes);               // FE80:0:0:0:0:0:0:1
// 00-1A-2B-3C-4D-5E; a width beyond 17 either way pads before (>0) or after (<0).
void TxtAppendMac(cTextStream& ts, const uint8_t* bytes, int32_t width);
void TxtAppendHexPair(cTextStream& ts, uint8_t first, uint8_t second);  // 0A,FF
void TxtAppendMaskChars(cTextStream& ts, int show, uint32_t count);    // '*' or blanks
void TxtAppendCentered(cTextStream& ts, const char* text, uint32_t width, char fill);
void TxtAppendRuledTitle(cTextStream& ts, const char* text, char fill, uint32_t lead, uint32_t total);
// Groups of three digits from the right, '.' between when dot is set, else ','.
void TxtAppendGroupedUInt64(cTextStream& ts, uint64_t value, int dot);
void TxtAppendCounted(cTextStream& ts, const uint8_t* counted);  // length byte, then bytes

char* FmtIPv4(uint32_t addr, char* buffer, uint32_t size, int pad);
// Always 15 characters and a NUL: the buffer must hold 16 bytes.
uint32_t FmtIPv4Padded(uint32_t addr, char* buffer);
// Needs 18 bytes; writes nothing into a smaller buffer.
char* FmtMac(const uint8_t* bytes, char* buffer, uint32_t size);
// False, and the buffer unchanged, when the grouped text and its NUL do not fit.
bool FmtGroupedUInt(uint32_t value, char* buffer, int32_t size, int dot);
bool FmtGroupedInt(int32_t value, char* buffer, int32_t size, int dot);
// mode < 0: bytes; otherwise MiB above 1024 KiB, else KiB.
char* FmtSizeText(int32_t mode, uint32_t kib, char* buffer, uint32_t size);
