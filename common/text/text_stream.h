// Bounded text builder over a caller's buffer.
//
// Never writes past the capacity given at binding; whatever does not fit is
// dropped and the sticky overflow flag records the loss. Every append returns
// the stream so that calls chain.
#pragma once

#include <cstdint>

class cTextStream {
public:
    cTextStream() = default;

    cTextStream& Bind(char* buffer, uint32_t capacity);
    void Attach(char* buffer, uint32_t capacity) { Bind(buffer, capacity); }
    void Clear() { m_length = 0; m_overflow = 0; }
    uint32_t GetLength() const { return m_length; }
    uint8_t IsOverflowed() const { return m_overflow; }
    // Terminates the text with a NUL (cutting the last byte when full).
    char* Finish();

    cTextStream& AppendChar(char c);
    cTextStream& AppendBytes(const void* p, uint32_t count);
    cTextStream& AppendRepeat(char c, uint32_t count);
    cTextStream& AppendSpaces(uint32_t count) { return AppendRepeat(' ', count); }
    cTextStream& AppendNewline() { return AppendBytes("\r\n", 2); }
    cTextStream& AppendText(const char* text) { return AppendTextWidth(text, 0); }
    cTextStream& AppendTextWidth(const char* text, int32_t width);
    cTextStream& AppendPrintable(const char* text) { return AppendPrintableWidth(text, 0); }
    cTextStream& AppendPrintableWidth(const char* text, int32_t width);

    cTextStream& AppendInt(int32_t v) { return AppendIntFormat(v, 0, 1); }
    cTextStream& AppendIntWidth(int32_t v, int32_t width) { return AppendIntFormat(v, width, 1); }
    cTextStream& AppendIntFormat(int32_t v, int32_t width, int32_t minDigits);
    cTextStream& AppendUInt(uint32_t v) { return AppendUIntFormat(v, 0, 1); }
    cTextStream& AppendUIntWidth(uint32_t v, int32_t width) { return AppendUIntFormat(v, width, 1); }
    cTextStream& AppendUIntFormat(uint32_t v, int32_t width, int32_t minDigits);
    cTextStream& AppendHex(uint32_t v) { return AppendHexFormat(v, 0, 1); }
    cTextStream& AppendHexWidth(uint32_t v, int32_t width) { return AppendHexFormat(v, width, 1); }
    cTextStream& AppendHexFormat(uint32_t v, int32_t width, int32_t minDigits);

    cTextStream& AppendInt64(int64_t v) { return AppendInt64Format(v, 0, 1); }
    cTextStream& AppendInt64Width(int64_t v, int32_t width) { return AppendInt64Format(v, width, 1); }
    cTextStream& AppendInt64Format(int64_t v, int32_t width, int32_t minDigits);
    cTextStream& AppendUInt64(uint64_t v) { return AppendUInt64Format(v, 0, 1); }
    cTextStream& AppendUInt64Width(uint64_t v, int32_t width) { return AppendUInt64Format(v, width, 1); }
    cTextStream& AppendUInt64Format(uint64_t v, int32_t width, int32_t minDigits);
    cTextStream& AppendHex64(uint64_t v) { return AppendHex64Format(v, 0, 1); }
    cTextStream& AppendHex64Width(uint64_t v, int32_t width) { return AppendHex64Format(v, width, 1); }
    cTextStream& AppendHex64Format(uint64_t v, int32_t width, int32_t minDigits);

private:
    void PutChar(char c);
    void PutBytes(const char* p, uint32_t n);
    void PutPrintableBytes(const char* p, uint32_t n);
    void PutPadded(const char* text);
    void PutPaddedPrintable(const char* text);
    void PutSignedPadded(int32_t v);
    void PutUnsignedPadded(uint32_t v);
    void PutSigned64Padded(int64_t v);
    void PutUnsigned64Padded(uint64_t v);
    void ResetScratch();
    void PushScratch(char c);
    void FormatSigned(int32_t v);
    void FormatUnsigned(uint32_t v);
    // 64-bit numbers are rendered into a work area of the caller; returns the
    // index of the first character of the text.
    int32_t FormatSigned64(int64_t v, char* area, int32_t size);
    int32_t FormatUnsigned64(uint64_t v, char* area, int32_t size);
    void PutHex64Padded(uint64_t v);
    void SetNumberFormat(int32_t radix, int32_t width, int32_t minDigits);
    void PutPaddedWith(const char* text, bool printable);

    char* m_buffer = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
    uint8_t m_overflow = 0;
    int32_t m_width = 0;
    int32_t m_minDigits = 1;
    int32_t m_radix = 10;
    int32_t m_scratchPos = 0;
    char m_scratch[33] = {};
};

// Stores c in front of the text of area while pos is above 0.
void TxtPushChar(char* area, int32_t& pos, char c);
char TxtDigitChar(uint32_t digit);
uint32_t TxtAbs(int32_t v);
uint64_t TxtAbs64(int64_t v);
