/*
 * Builds the text forms of formatting.h on cTextStream. Small helpers write two-digit fields and
 * pick separators; the Txt functions append dates, times, offsets, addresses and padded or grouped
 * texts to a caller's stream. Most Fmt functions bind a stream to the caller's buffer, append
 * through the same Txt functions and call Finish. FmtGroupedUInt and FmtGroupedInt instead fill
 * the buffer by hand, from the right.
 */
#include "common/text/formatting.h"

#include "common/os/util.h"
#include "common/text/validators.h"

#include <cstring>

namespace {

// Every two-digit field of dates, times, offsets and prefix lengths goes through here, so 7 is
// written "07".
void Two(cTextStream& ts, uint32_t v) { ts.AppendUIntFormat(v, 2, 2); }

const char* OrBlank(const char* separator) { return separator ? separator : " "; }

char GroupSeparator(int dot) { return dot ? '.' : ','; }

// Decimal digits of v: 0 counts as one digit, 1000 as four.
uint32_t DigitCount(uint32_t v)
{
    uint32_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

}  // namespace

void TxtAppendDate(cTextStream& ts, uint32_t day, uint32_t month, uint32_t year)
{
    Two(ts, day);
    ts.AppendChar('/');
    Two(ts, month);
    ts.AppendChar('/').AppendUIntFormat(year, 4, 4);
}

void TxtAppendTime(cTextStream& ts, uint32_t hour, uint32_t minute, uint32_t second)
{
    Two(ts, hour);
    ts.AppendChar(':');
    Two(ts, minute);
    ts.AppendChar(':');
    Two(ts, second);
}

void TxtAppendDateTime(cTextStream& ts, uint32_t day, uint32_t month, uint32_t year, const char* separator,
                       uint32_t hour, uint32_t minute, uint32_t second)
{
    TxtAppendDate(ts, day, month, year);
    ts.AppendText(OrBlank(separator));
    TxtAppendTime(ts, hour, minute, second);
}

void TxtAppendDateTimeRec(cTextStream& ts, const cDateTime* dt, const char* separator)
{
    if (dt)
        TxtAppendDateTime(ts, dt->day, dt->month, dt->year, separator, dt->hour, dt->minute, dt->second);
}

void TxtAppendIsoDate(cTextStream& ts, uint32_t year, uint32_t month, uint32_t day)
{
    ts.AppendUIntFormat(year, 4, 4).AppendChar('-');
    Two(ts, month);
    ts.AppendChar('-');
    Two(ts, day);
}

void TxtAppendIsoTime(cTextStream& ts, uint32_t hour, uint32_t minute, uint32_t second)
{
    TxtAppendTime(ts, hour, minute, second);
}

void TxtAppendIsoDateTime(cTextStream& ts, uint32_t year, uint32_t month, uint32_t day, const char* separator,
                          uint32_t hour, uint32_t minute, uint32_t second)
{
    TxtAppendIsoDate(ts, year, month, day);
    ts.AppendText(OrBlank(separator));
    TxtAppendIsoTime(ts, hour, minute, second);
}

void TxtAppendIsoDateTimeRec(cTextStream& ts, const cDateTime* dt, const char* separator)
{
    if (dt)
        TxtAppendIsoDateTime(ts, dt->year, dt->month, dt->day, separator, dt->hour, dt->minute, dt->second);
}

void TxtAppendIsoDateTimeTz(cTextStream& ts, const cDateTime* dt, const uint8_t* offset)
{
    if (!dt || !offset)
        return;
    // Two blanks between date and time here, where a null separator would give one.
    TxtAppendIsoDateTime(ts, dt->year, dt->month, dt->day, "  ", dt->hour, dt->minute, dt->second);
    ts.AppendChar(' ');
    TxtAppendTzOffset(ts, offset);
}

void TxtAppendUtcOffset(cTextStream& ts, int32_t seconds)
{
    // Only zero gives 'Z'; any other value keeps its sign even under a minute, so -30 gives
    // "-00:00".
    if (seconds == 0) {
        ts.AppendChar('Z');
        return;
    }
    uint32_t magnitude = TxtAbs(seconds);
    ts.AppendChar(seconds > 0 ? '+' : '-');
    Two(ts, magnitude / 3600);
    ts.AppendChar(':');
    // Hours are not reduced modulo 24: 19800 seconds gives "+05:30".
    Two(ts, magnitude / 60 % 60);
}

void TxtAppendTzOffset(cTextStream& ts, const uint8_t* offset)
{
    if (!offset)
        return;
    // Any sign byte other than 255 writes '+'.
    ts.AppendChar(offset[0] == 255 ? '-' : '+');
    Two(ts, offset[1]);
    ts.AppendChar(':');
    Two(ts, offset[2]);
}

void TxtAppendUtcTzOffset(cTextStream& ts, const uint8_t* offset)
{
    ts.AppendText("UTC");
    TxtAppendTzOffset(ts, offset);
}

void TxtAppendIPv4(cTextStream& ts, uint32_t addr, int pad)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        uint32_t part = addr >> shift & 0xFFu;
        if (pad)
            ts.AppendUIntFormat(part, 3, 3);
        else
            ts.AppendUInt(part);
        if (shift)
            ts.AppendChar('.');
    }
}

void TxtAppendIPv4Bytes(cTextStream& ts, const uint8_t* bytes, int pad)
{
    // The four bytes are packed first byte highest, so bytes in network order give the same text
    // TxtAppendIPv4 gives for the host value.
    if (bytes)
        TxtAppendIPv4(ts, uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3],
                      pad);
}

void TxtAppendIPv4Pair(cTextStream& ts, uint32_t first, uint32_t second, int pad)
{
    TxtAppendIPv4(ts, first, pad);
    ts.AppendChar(':');
    TxtAppendIPv4(ts, second, pad);
}

void TxtAppendIPv4Prefix(cTextStream& ts, uint32_t addr, uint32_t mask)
{
    TxtAppendIPv4(ts, addr, 1);
    ts.AppendChar('/');
    // The result of ValMaskPrefixLen goes in a two-digit field.
    Two(ts, ValMaskPrefixLen(mask));
}

void TxtAppendIPv6(cTextStream& ts, const uint8_t* bytes)
{
    if (!bytes)
        return;
    for (int i = 0; i < 16; i += 2) {
        if (i)
            ts.AppendChar(':');
        // Each byte pair is one 16-bit group in hex, without zero-run compression, so all eight
        // groups appear.
        ts.AppendHex(uint32_t{bytes[i]} << 8 | bytes[i + 1]);
    }
}

void TxtAppendMac(cTextStream& ts, const uint8_t* bytes, int32_t width)
{
    if (!bytes)
        return;
    constexpr int32_t kMacLength = 17;
    // 17 is six two-digit groups and five dashes: width 20 puts three blanks before, -20 three
    // after, and any width from -17 to 17 adds none.
    if (width > kMacLength)
        ts.AppendSpaces(static_cast<uint32_t>(width - kMacLength));
    for (int i = 0; i < 6; ++i) {
        if (i)
            ts.AppendChar('-');
        ts.AppendHexFormat(bytes[i], 2, 2);
    }
    if (width < -kMacLength)
        ts.AppendSpaces(static_cast<uint32_t>(-(width + kMacLength)));
}

void TxtAppendHexPair(cTextStream& ts, uint8_t first, uint8_t second)
{
    ts.AppendHexFormat(first, 2, 2).AppendChar(',').AppendHexFormat(second, 2, 2);
}

void TxtAppendMaskChars(cTextStream& ts, int show, uint32_t count)
{
    ts.AppendRepeat(show ? '*' : ' ', count);
}

void TxtAppendCentered(cTextStream& ts, const char* text, uint32_t width, char fill)
{
    if (!text)
        return;
    // A text longer than width is cut to width; the odd fill goes right, so "ab" in width 5 gets
    // one fill before and two after.
    uint32_t c = UtilMinUnsigned(static_cast<uint32_t>(std::strlen(text)), width);
    uint32_t left = (width - c) / 2;
    ts.AppendRepeat(fill, left).AppendBytes(text, c).AppendRepeat(fill, width - c - left);
}

void TxtAppendRuledTitle(cTextStream& ts, const char* text, char fill, uint32_t lead, uint32_t total)
{
    if (!text)
        return;
    uint32_t length = static_cast<uint32_t>(std::strlen(text));
    // length counts the lead, its blank and the text, and room leaves one place for the closing
    // blank: "Ab" with lead 3 and total 12 gives length 6, room 11, so three fills, " Ab ", then
    // five fills, 12 characters.
    if (lead > 0)
        length += lead + 1;
    uint32_t room = total > 0 ? total - 1 : 0;
    if (length > room)
        length = room;
    ts.AppendRepeat(fill, lead).AppendChar(' ').AppendText(text).AppendChar(' ').AppendRepeat(fill, room - length);
}

void TxtAppendGroupedUInt64(cTextStream& ts, uint64_t value, int dot)
{
    char digits[21];  // 20 digits of the largest value
    cTextStream work;
    // The work stream yields the decimal digits and their count; 21 bytes hold the 20 digits of
    // the largest 64-bit value and one more.
    work.Bind(digits, sizeof digits).AppendUInt64(value);
    uint32_t n = work.GetLength();
    // r is the size of the first group, and a separator goes before each index at that phase:
    // 1234567 (n 7, r 1) gives "1,234,567", 123456 (r 0) gives "123,456".
    uint32_t r = n % 3;
    for (uint32_t i = 0; i < n; ++i) {
        if (i > 0 && i % 3 == r)
            ts.AppendChar(GroupSeparator(dot));
        ts.AppendChar(digits[i]);
    }
}

void TxtAppendCounted(cTextStream& ts, const uint8_t* counted)
{
    // A zero length byte writes nothing; otherwise exactly counted[0] bytes, at most 255, are
    // taken after it.
    if (counted && counted[0])
        ts.AppendBytes(counted + 1, counted[0]);
}

char* FmtIPv4(uint32_t addr, char* buffer, uint32_t size, int pad)
{
    if (!buffer)
        return buffer;
    cTextStream ts;
    ts.Bind(buffer, size);
    TxtAppendIPv4(ts, addr, pad);
    ts.Finish();
    return buffer;
}

uint32_t FmtIPv4Padded(uint32_t addr, char* buffer)
{
    if (!buffer)
        return 0;
    cTextStream ts;
    // The padded form is always 15 characters, so the size is fixed at 16 and the buffer must hold
    // that much.
    ts.Bind(buffer, 16);
    TxtAppendIPv4(ts, addr, 1);
    ts.Finish();
    return ts.GetLength();
}

char* FmtMac(const uint8_t* bytes, char* buffer, uint32_t size)
{
    // 18 bytes are 17 characters and a NUL; a smaller buffer, or null bytes, comes back untouched.
    if (!buffer || !bytes || size < 18)
        return buffer;
    cTextStream ts;
    ts.Bind(buffer, size);
    TxtAppendMac(ts, bytes, 0);
    ts.Finish();
    return buffer;
}

bool FmtGroupedUInt(uint32_t value, char* buffer, int32_t size, int dot)
{
    if (!buffer)
        return false;
    uint32_t n = DigitCount(value);
    // One separator per full group of three, less one when the leftmost group is full too: n 7
    // gives 9 characters, n 6 gives 7.
    uint32_t grouped = n + n / 3 - (n % 3 == 0 ? 1 : 0);
    if (size < 0 || static_cast<uint32_t>(size) < grouped + 1)
        return false;
    // Zeroing the whole buffer first puts the NUL after the grouped text in place.
    std::memset(buffer, 0, static_cast<uint32_t>(size));
    uint32_t pos = grouped;
    // Digits go right to left from index grouped, a separator before every third digit written,
    // and the last digit lands at index 0.
    for (uint32_t written = 0; written < n; ++written) {
        if (written > 0 && written % 3 == 0)
            buffer[--pos] = GroupSeparator(dot);
        buffer[--pos] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return true;
}

bool FmtGroupedInt(int32_t value, char* buffer, int32_t size, int dot)
{
    if (value >= 0)
        return FmtGroupedUInt(static_cast<uint32_t>(value), buffer, size, dot);
    // The magnitude is written first, then shifted right by one with its NUL and '-' put in front,
    // which needs length + 2 bytes; where that does not fit, false is returned with the unsigned
    // text left in the buffer.
    if (!FmtGroupedUInt(TxtAbs(value), buffer, size, dot))
        return false;
    size_t length = std::strlen(buffer);
    if (static_cast<size_t>(size) < length + 2)
        return false;
    std::memmove(buffer + 1, buffer, length + 1);
    buffer[0] = '-';
    return true;
}

char* FmtSizeText(int32_t mode, uint32_t kib, char* buffer, uint32_t size)
{
    if (!buffer || size == 0)
        return buffer;
    cTextStream ts;
    ts.Bind(buffer, size);
    // Bytes are counted in 64 bits since kib * 1024 can pass 32 bits; otherwise 1024 KiB stays
    // "1024 KiB" while 1025 KiB gives "1 MiB", the MiB figure rounded down.
    if (mode < 0)
        ts.AppendUInt64(uint64_t{kib} * 1024).AppendText(" bytes");
    else if (kib > 1024)
        ts.AppendUInt(kib / 1024).AppendText(" MiB");
    else
        ts.AppendUInt(kib).AppendText(" KiB");
    ts.Finish();
    return buffer;
}
