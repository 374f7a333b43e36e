/*
 * Implements the bounded text builder, where every append funnels into PutChar, PutBytes or
 * PutPrintableBytes, which clip at the capacity and set the overflow flag. Numbers are first
 * rendered right to left into a scratch area: 33 bytes inside the object for 32-bit values, or a
 * stack array for 64-bit ones. The rendered digits then go through the padding step as ordinary
 * text. Radix, width and minimum digit count are stored members set by each formatting call, and
 * text appends also overwrite the width, so each public append sets what it needs before writing.
 */
#include "common/text/text_stream.h"

#include <cstring>

namespace {
const char kEmptyText[] = "";
}

void TxtPushChar(char* area, int32_t& pos, char c)
{
    if (pos > 0)
        area[--pos] = c;
}

// Digits 10 to 15 map to 'A' to 'F', so hex output is upper case.
char TxtDigitChar(uint32_t digit)
{
    return digit < 10 ? static_cast<char>('0' + digit) : static_cast<char>('A' + digit - 10);
}

uint32_t TxtAbs(int32_t v)
{
    // Negating in unsigned arithmetic keeps the most negative value in range: -2147483648 gives
    // 2147483648.
    return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
}

uint64_t TxtAbs64(int64_t v)
{
    return v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

cTextStream& cTextStream::Bind(char* buffer, uint32_t capacity)
{
    m_buffer = buffer;
    // A null buffer forces capacity 0, so every later write is dropped and recorded as overflow.
    m_capacity = buffer ? capacity : 0;
    m_length = 0;
    m_overflow = 0;
    return *this;
}

char* cTextStream::Finish()
{
    // Without a buffer, returns a shared empty literal and writes nothing.
    if (!m_buffer || m_capacity == 0)
        return const_cast<char*>(kEmptyText);
    if (m_length < m_capacity) {
        m_buffer[m_length] = '\0';
    } else {
        m_buffer[m_capacity - 1] = '\0';
        m_overflow = 1;
    }
    return m_buffer;
}

void cTextStream::PutChar(char c)
{
    if (m_length < m_capacity)
        m_buffer[m_length++] = c;
    else
        m_overflow = 1;
}

void cTextStream::PutBytes(const char* p, uint32_t n)
{
    // m_length never exceeds m_capacity, so room cannot wrap below zero.
    uint32_t room = m_capacity - m_length;
    if (n > room) {
        n = room;
        m_overflow = 1;
    }
    if (n) {
        std::memmove(m_buffer + m_length, p, n);  // p may lie in the buffer itself
        m_length += n;
    }
}

void cTextStream::PutPrintableBytes(const char* p, uint32_t n)
{
    uint32_t room = m_capacity - m_length;
    if (n > room) {
        n = room;
        m_overflow = 1;
    }
    for (uint32_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        // Bytes outside 33 to 126, including space, are written as '.'.
        m_buffer[m_length++] = (c >= 33 && c <= 126) ? static_cast<char>(c) : '.';
    }
}

void cTextStream::PutPaddedWith(const char* text, bool printable)
{
    uint32_t len = static_cast<uint32_t>(std::strlen(text));
    // A positive width right-aligns and a negative one left-aligns: "42" with width 5 gives "
    // 42" and with -5 gives "42   ". A text longer than the width is cut to it, so width 1 gives
    // "4".
    uint32_t w = TxtAbs(m_width);
    auto put = [&](uint32_t n) { printable ? PutPrintableBytes(text, n) : PutBytes(text, n); };
    if (w == 0) {
        put(len);
    } else if (w < len) {
        put(w);
    } else if (m_width > 0) {
        AppendRepeat(' ', w - len);
        put(len);
    } else {
        put(len);
        AppendRepeat(' ', w - len);
    }
}

void cTextStream::PutPadded(const char* text) { PutPaddedWith(text, false); }
void cTextStream::PutPaddedPrintable(const char* text) { PutPaddedWith(text, true); }

void cTextStream::ResetScratch()
{
    // Puts the terminating NUL in the last scratch byte. Digits are then pushed in front of it,
    // and m_scratchPos marks where the text starts.
    m_scratchPos = sizeof(m_scratch);
    PushScratch('\0');
}

void cTextStream::PushScratch(char c) { TxtPushChar(m_scratch, m_scratchPos, c); }

void cTextStream::FormatUnsigned(uint32_t v)
{
    ResetScratch();
    uint32_t radix = static_cast<uint32_t>(m_radix);
    // Digits beyond the scratch are dropped anyway; bound the loop by its size.
    int32_t n = m_minDigits < 33 ? m_minDigits : 33;
    for (; v != 0 || n > 0; --n) {
        PushScratch(TxtDigitChar(v % radix));
        v /= radix;
    }
}

void cTextStream::FormatSigned(int32_t v)
{
    // The sign is pushed after the digits, in front of any leading zeros, so -7 with minDigits 3
    // gives "-007".
    FormatUnsigned(TxtAbs(v));
    if (v < 0)
        PushScratch('-');
}

int32_t cTextStream::FormatUnsigned64(uint64_t v, char* area, int32_t size)
{
    int32_t pos = size;
    TxtPushChar(area, pos, '\0');
    uint64_t radix = static_cast<uint64_t>(m_radix);
    // Digits beyond the area are dropped anyway; bound the loop by its size.
    int32_t n = m_minDigits < size ? m_minDigits : size;
    for (; v != 0 || n > 0; --n) {
        TxtPushChar(area, pos, TxtDigitChar(static_cast<uint32_t>(v % radix)));
        v /= radix;
    }
    return pos;
}

int32_t cTextStream::FormatSigned64(int64_t v, char* area, int32_t size)
{
    int32_t pos = FormatUnsigned64(TxtAbs64(v), area, size);
    if (v < 0)
        TxtPushChar(area, pos, '-');
    return pos;
}

void cTextStream::PutSignedPadded(int32_t v)
{
    FormatSigned(v);
    PutPadded(m_scratch + m_scratchPos);
}

void cTextStream::PutUnsignedPadded(uint32_t v)
{
    FormatUnsigned(v);
    PutPadded(m_scratch + m_scratchPos);
}

void cTextStream::PutSigned64Padded(int64_t v)
{
    // 22 bytes leave room for the 19 digits of any 64-bit signed value, a sign and the NUL.
    char area[22];
    PutPadded(area + FormatSigned64(v, area, sizeof(area)));
}

void cTextStream::PutUnsigned64Padded(uint64_t v)
{
    // 21 bytes hold the 20 decimal digits of the largest 64-bit value plus the NUL.
    char area[21];
    PutPadded(area + FormatUnsigned64(v, area, sizeof(area)));
}

void cTextStream::PutHex64Padded(uint64_t v)
{
    // 17 bytes hold 16 hex digits plus the NUL.
    char area[17];
    PutPadded(area + FormatUnsigned64(v, area, sizeof(area)));
}

cTextStream& cTextStream::AppendChar(char c)
{
    PutChar(c);
    return *this;
}

cTextStream& cTextStream::AppendBytes(const void* p, uint32_t count)
{
    PutBytes(static_cast<const char*>(p), count);
    return *this;
}

cTextStream& cTextStream::AppendRepeat(char c, uint32_t count)
{
    // Past the capacity every further byte is dropped; stop early.
    for (uint32_t i = 0; i < count; ++i) {
        // Checked before PutChar, so a large count stops at the first dropped byte instead of
        // looping through them all.
        if (m_length >= m_capacity) {
            m_overflow = 1;
            break;
        }
        PutChar(c);
    }
    return *this;
}

cTextStream& cTextStream::AppendTextWidth(const char* text, int32_t width)
{
    m_width = width;
    PutPadded(text);
    return *this;
}

cTextStream& cTextStream::AppendPrintableWidth(const char* text, int32_t width)
{
    m_width = width;
    PutPaddedPrintable(text);
    return *this;
}

void cTextStream::SetNumberFormat(int32_t radix, int32_t width, int32_t minDigits)
{
    m_radix = radix;
    m_width = width;
    m_minDigits = minDigits;
}

cTextStream& cTextStream::AppendIntFormat(int32_t v, int32_t width, int32_t minDigits)
{
    // Radix and width stay set on the object after the call.
    SetNumberFormat(10, width, minDigits);
    PutSignedPadded(v);
    return *this;
}

cTextStream& cTextStream::AppendUIntFormat(uint32_t v, int32_t width, int32_t minDigits)
{
    SetNumberFormat(10, width, minDigits);
    PutUnsignedPadded(v);
    return *this;
}

cTextStream& cTextStream::AppendHexFormat(uint32_t v, int32_t width, int32_t minDigits)
{
    SetNumberFormat(16, width, minDigits);
    PutUnsignedPadded(v);
    return *this;
}

cTextStream& cTextStream::AppendInt64Format(int64_t v, int32_t width, int32_t minDigits)
{
    SetNumberFormat(10, width, minDigits);
    PutSigned64Padded(v);
    return *this;
}

cTextStream& cTextStream::AppendUInt64Format(uint64_t v, int32_t width, int32_t minDigits)
{
    SetNumberFormat(10, width, minDigits);
    PutUnsigned64Padded(v);
    return *this;
}

cTextStream& cTextStream::AppendHex64Format(uint64_t v, int32_t width, int32_t minDigits)
{
    SetNumberFormat(16, width, minDigits);
    PutHex64Padded(v);
    return *this;
}
