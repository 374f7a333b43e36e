/*
 * Implements character classes, whole-text checks, parsers of numbers, hex, IPv4 and MAC
 * addresses, mail-address checks and an in-place quoted-printable decoder. Small helpers in the
 * anonymous namespace do the walking and digit arithmetic (AllChars, AllBytes, ReadDigits, ReadU8,
 * ReadDecimal, HexValue), and the public functions compose them and each other: ValParseIPv4N
 * splits at dots and hands each part to ReadU8, ValParseIPv4Prefix reuses ValParseIPv4N,
 * ValParseU8 and ValPrefixLenToMask, and ValCountMailAddresses checks each list item with
 * ValIsMailAddress. No state is shared; every function works only on its arguments and caller
 * buffers.
 */
#include "common/text/validators.h"

#include <cstring>

namespace {

// Bytes of a text go to a class as signed characters, so bytes of 128 and
// above are negative and fail every class that ends at 126.
int AsSigned(char c) { return static_cast<signed char>(c); }
// Keeps bytes 128..255 positive, so the 8-bit classes and the quoted-printable decoder can see
// them as 128..255 instead of negative values.
int AsUnsigned(char c) { return static_cast<unsigned char>(c); }

// A null text gives false, an empty text gives true because the loop never runs, and the walk
// stops at the first character the predicate rejects.
template <typename Pred>
bool AllChars(const char* text, Pred pred)
{
    if (!text)
        return false;
    for (; *text; ++text)
        if (!pred(*text))
            return false;
    return true;
}

// Walks exactly count bytes, NULs included, so an embedded NUL fails the graphic and printable
// classes; count 0 gives true for a non-null pointer.
template <typename Pred>
bool AllBytes(const void* p, uint32_t count, Pred pred)
{
    if (!p)
        return false;
    const char* s = static_cast<const char*>(p);
    for (uint32_t i = 0; i < count; ++i)
        if (!pred(AsSigned(s[i])))
            return false;
    return true;
}

// Callers must check ValIsHexChar first: anything that is not a digit or 'a'..'f' is taken as if
// it were 'A'..'F'. Both 'c' and 'C' give 12.
uint32_t HexValue(int c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<uint32_t>(c - 'a' + 10);
    return static_cast<uint32_t>(c - 'A' + 10);
}

// Reads 1..maxDigits decimal digits of text[0..len) into value.
bool ReadDigits(const char* text, uint32_t len, uint32_t maxDigits, uint32_t& value)
{
    // Capping the length before reading keeps v far from overflow (at most 5 digits are asked
    // for). Leading zeros are kept: "007" gives 7.
    if (len == 0 || len > maxDigits)
        return false;
    uint32_t v = 0;
    for (uint32_t i = 0; i < len; ++i) {
        if (!ValIsDigit(AsSigned(text[i])))
            return false;
        v = v * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    value = v;
    return true;
}

// Three digits are allowed, then the range is checked: "255" passes, "256" reads as 256 and fails,
// "0255" fails on length.
bool ReadU8(const char* text, uint32_t len, uint8_t& out)
{
    uint32_t v;
    if (!ReadDigits(text, len, 3, v) || v > 255)
        return false;
    out = static_cast<uint8_t>(v);
    return true;
}

// Reads digits, one '.' and one sign character anywhere; false on any other.
bool ReadDecimal(const char* text, double& value, uint32_t& fraction)
{
    // A sign may sit anywhere, not only first: "12-3" gives -123. Digits build one mantissa in a
    // double, so long runs lose precision instead of overflowing. An empty text, or one holding
    // only "." or a sign, returns true with value 0.
    double mantissa = 0;
    bool dot = false;
    bool sign = false;
    bool negative = false;
    fraction = 0;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == '.') {
            if (dot)
                return false;
            dot = true;
        } else if (c == '+' || c == '-') {
            if (sign)
                return false;
            sign = true;
            negative = c == '-';
        } else if (ValIsDigit(AsSigned(c))) {
            mantissa = mantissa * 10 + (c - '0');
            if (dot)
                ++fraction;
        } else {
            return false;
        }
    }
    // The scale has one factor of ten per digit after the dot: "1.25" gives mantissa 125, fraction
    // 2, scale 100, value 1.25.
    double scale = 1;
    for (uint32_t i = 0; i < fraction; ++i)
        scale *= 10;
    value = mantissa / scale;
    if (negative)
        value = -value;
    return true;
}

// Longest accepted mail address; the item buffer in ValCountMailAddresses has this many bytes, and
// a length check keeps item plus NUL within it.
constexpr uint32_t kMailAddressMax = 128;

}  // namespace

bool ValIsDigit(int c) { return c >= '0' && c <= '9'; }
bool ValIsHexChar(int c) { return ValIsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool ValIsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ValIsAlnum(int c) { return ValIsDigit(c) || ValIsLetter(c); }
bool ValIsLowerAlnum(int c) { return ValIsDigit(c) || (c >= 'a' && c <= 'z'); }
bool ValIsGraphic(int c) { return c >= 33 && c <= 126; }
bool ValIsPrintable(int c) { return c >= 32 && c <= 126; }
// The 8-bit classes only see 128..255 when the byte reaches them unsigned, as through AsUnsigned;
// through AsSigned those bytes are negative and fail.
bool ValIsGraphic8(int c) { return c >= 33 && c <= 255; }
bool ValIsPrintable8(int c) { return c >= 32 && c <= 255; }
bool ValIsNameChar(int c) { return ValIsAlnum(c) || c == '_' || c == '-'; }
bool ValIsWordChar(int c) { return ValIsAlnum(c) || c == '_'; }

// The extra *text test makes an empty text fail here, unlike the other whole-text checks built on
// AllChars.
bool ValIsDigits(const char* text)
{
    return text && *text && AllChars(text, [](char c) { return ValIsDigit(AsSigned(c)); });
}

bool ValIsDigitsChecked(const char* text) { return ValIsDigits(text); }

bool ValIsHexText(const char* text)
{
    return AllChars(text, [](char c) { return ValIsHexChar(AsSigned(c)); });
}

bool ValIsAlnumText(const char* text)
{
    return AllChars(text, [](char c) { return ValIsAlnum(AsSigned(c)); });
}

bool ValIsGraphicText(const char* text)
{
    return AllChars(text, [](char c) { return ValIsGraphic(AsSigned(c)); });
}

bool ValIsPrintableText(const char* text)
{
    return AllChars(text, [](char c) { return ValIsPrintable(AsSigned(c)); });
}

bool ValIsPrintable8Text(const char* text)
{
    return AllChars(text, [](char c) { return ValIsPrintable8(AsUnsigned(c)); });
}

bool ValIsGraphicString(const char* text)
{
    // Goes through the counted byte check over strlen bytes, so the result matches
    // ValIsGraphicText for the same text.
    return text && ValIsGraphicBytes(text, static_cast<uint32_t>(std::strlen(text)));
}

bool ValIsPrintableString(const char* text)
{
    return text && ValIsPrintableBytes(text, static_cast<uint32_t>(std::strlen(text)));
}

bool ValIsGraphicBytes(const void* p, uint32_t count) { return AllBytes(p, count, ValIsGraphic); }
bool ValIsPrintableBytes(const void* p, uint32_t count) { return AllBytes(p, count, ValIsPrintable); }

// The first byte is the length (0..255) and the checked bytes follow it: counted[1] up to
// counted[counted[0]].
bool ValIsGraphicCounted(const uint8_t* counted)
{
    return counted && ValIsGraphicBytes(counted + 1, counted[0]);
}

// Letters, digits, '-' and '.' in any order and number; label structure is not checked, and an
// empty text passes.
bool ValIsHostName(const char* text)
{
    return AllChars(text, [](char c) { return ValIsAlnum(AsSigned(c)) || c == '-' || c == '.'; });
}

// Everything before the first '@' must be graphic, and may be empty. With no '@' any graphic text
// passes; with one, the rest must be a non-empty host name, so "a@b@c" fails because "b@c" holds
// an '@'.
bool ValIsMailLikeText(const char* text)
{
    if (!text)
        return false;
    const char* p = text;
    for (; *p && *p != '@'; ++p)
        if (!ValIsGraphic(AsSigned(*p)))
            return false;
    if (*p != '@')
        return true;
    return p[1] != '\0' && ValIsHostName(p + 1);
}

bool ValIsDnText(const char* text)
{
    // The c test matters because strchr with '\0' would match the terminator of the set string and
    // count as found.
    return AllChars(text, [](char c) { return ValIsAlnum(AsSigned(c)) || (c && std::strchr(" +,-./:=@", c)); });
}

bool ValIsIdentifier(const char* text)
{
    // Only the first character is barred from being a digit; '-' or '_' may lead, and an empty
    // text passes because '\0' is not a digit.
    return text && !ValIsDigit(AsSigned(*text)) && AllChars(text, [](char c) { return ValIsNameChar(AsSigned(c)); });
}

bool ValIsTokenText(const char* text)
{
    return AllChars(text, [](char c) { return ValIsGraphic(AsSigned(c)) && c != '#' && c != '?'; });
}

bool ValIsDecimalText(const char* text)
{
    if (!text || !*text)
        return false;
    // A leading sign is allowed but not alone: "+" fails, "+5" and "-12.5" pass.
    bool signed0 = text[0] == '+' || text[0] == '-';
    if (signed0 && text[1] == '\0')
        return false;
    bool dot = false;
    for (uint32_t i = 0; text[i]; ++i) {
        char c = text[i];
        if (c == '+' || c == '-') {
            if (i != 0)
                return false;
        } else if (c == '.') {
            // The dot may not lead or directly follow the sign ("-.5" and ".5" fail), but it may
            // end the text: "1." passes.
            if (dot || i == 0 || (i == 1 && signed0))
                return false;
            dot = true;
        } else if (!ValIsDigit(AsSigned(c))) {
            return false;
        }
    }
    return true;
}

// Exactly "#" passes whatever count is; otherwise the first count characters must be digits and
// anything after them is not looked at, so "12ab" passes with count 2.
bool ValIsDigitsOrHashN(const char* text, uint8_t count)
{
    if (!text)
        return false;
    if (text[0] == '#' && text[1] == '\0')
        return true;
    if (count == 0)
        return false;
    // A NUL before count characters is not a digit and ends the walk.
    for (uint32_t i = 0; i < count; ++i)
        if (!ValIsDigit(AsSigned(text[i])))
            return false;
    return true;
}

// A text of exactly "#" passes after its first character is checked; otherwise '#', '?' and '*'
// anywhere within count fail, as does a NUL met before count characters.
bool ValIsGraphicNoWildN(const char* text, uint8_t count)
{
    if (!text || count == 0)
        return false;
    bool wholeHash = text[0] == '#' && text[1] == '\0';
    for (uint32_t i = 0; i < count; ++i) {
        char c = text[i];
        if (!ValIsGraphic(AsSigned(c)) || c == '?' || c == '*')
            return false;
        if (c == '#' && !wholeHash)
            return false;
        if (wholeHash)
            break;
    }
    return true;
}

// The field must have at least 21 bytes. Byte 20 is set to NUL first, so the text is cut to 20
// characters even when the check then fails; on success the rest up to byte 20 is zeroed: a
// 5-character text clears bytes 5..20.
bool ValNormDigits20(char* field)
{
    if (!field)
        return false;
    field[20] = '\0';
    if (!ValIsDigits(field))
        return false;
    size_t len = std::strlen(field);
    std::memset(field + len, 0, 21 - len);
    return true;
}

bool ValNormToken20(char* field)
{
    if (!field)
        return false;
    // Same cut and zero fill as ValNormDigits20, but the check is ValIsTokenText (an empty field
    // passes) and a..z are then raised to A..Z.
    field[20] = '\0';
    if (!ValIsTokenText(field))
        return false;
    size_t len = std::strlen(field);
    std::memset(field + len, 0, 21 - len);
    for (size_t i = 0; i < len; ++i)
        if (field[i] >= 'a' && field[i] <= 'z')
            field[i] = static_cast<char>(field[i] - 'a' + 'A');
    return true;
}

bool ValParseU8(const char* text, uint8_t* out)
{
    if (!text || !out)
        return false;
    *out = 0;
    // Scanning at most 4 characters is enough to tell a 4-character or longer text, which ReadU8
    // rejects; *out is zeroed first and ReadU8 writes only on success, so a failure leaves 0.
    return ReadU8(text, static_cast<uint32_t>(strnlen(text, 4)), *out);
}

bool ValParseU16(const char* text, uint16_t* out)
{
    uint32_t v;
    // Up to 5 digits then a range check, so "65535" passes and "65536" fails; on failure *out is
    // not written.
    if (!text || !out || !ReadDigits(text, static_cast<uint32_t>(strnlen(text, 6)), 5, v) || v > 65535)
        return false;
    *out = static_cast<uint16_t>(v);
    return true;
}

bool ValParseU32(const char* text, uint32_t* out)
{
    if (!text || !out)
        return false;
    // Ten digits at most; summing in 64 bits cannot overflow, and values above 4294967295 are
    // clamped: "9999999999" gives 0xFFFFFFFF and true.
    uint32_t len = static_cast<uint32_t>(strnlen(text, 11));
    if (len == 0 || len > 10 || !ValIsDigits(text))
        return false;
    uint64_t v = 0;
    for (uint32_t i = 0; i < len; ++i)
        v = v * 10 + static_cast<uint64_t>(text[i] - '0');
    *out = v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
    return true;
}

bool ValParseS8(const char* text, int8_t* out)
{
    if (!text || !out || !*text)
        return false;
    bool negative = false;
    int32_t v = 0;
    for (uint32_t i = 0; text[i]; ++i) {
        char c = text[i];
        if (i == 0 && (c == '+' || c == '-')) {
            negative = c == '-';
        } else if (ValIsDigit(AsSigned(c))) {
            v = v * 10 + (c - '0');
            // Stopping above 128 ends long digit runs early while still letting "-128" through;
            // "128" is rejected by the range check after the sign is applied.
            if (v > 128)
                return false;
        } else {
            return false;
        }
    }
    if (negative)
        v = -v;
    if (v < -128 || v > 127)
        return false;
    // Rejects a zero written with a sign such as "-0" or "+0"; "0" and "00" pass because they
    // start with '0'.
    if (v == 0 && text[1] != '\0' && text[0] != '0')
        return false;
    *out = static_cast<int8_t>(v);
    return true;
}

bool ValParseDouble(const char* text, double* out)
{
    double v;
    uint32_t fraction;
    // Same grammar as ReadDecimal; the count of fraction digits is dropped.
    if (!text || !out || !ReadDecimal(text, v, fraction))
        return false;
    *out = v;
    return true;
}

double ValParseDecimalValue(const char* text, uint32_t* fractionDigits)
{
    double v;
    uint32_t fraction;
    // A bad text returns 0 and leaves *fractionDigits untouched, so the caller cannot tell it from
    // "0" by the value alone.
    if (!text || !ReadDecimal(text, v, fraction))
        return 0;
    if (fractionDigits)
        *fractionDigits = fraction;
    return v;
}

// An empty text passes ValIsHexText and yields 0. Digits beyond eight push the high ones out of
// the unsigned sum ("123456789" gives 0x23456789), and values above 0x7FFFFFFF come out negative
// after the cast.
bool ValParseHex(const char* text, int32_t* out)
{
    if (!text || !out || !ValIsHexText(text))
        return false;
    uint32_t v = 0;
    for (; *text; ++text)
        v = v * 16 + HexValue(*text);
    *out = static_cast<int32_t>(v);
    return true;
}

bool ValParseHex32(const char* text, int32_t* out) { return ValParseHex(text, out); }

// Exactly count characters are read, a NUL among them fails the hex test, and count 0 gives 0 and
// true.
bool ValParseHexN(const char* text, uint32_t count, int32_t* out)
{
    if (!text || !out || count > 8)
        return false;
    uint32_t v = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!ValIsHexChar(AsSigned(text[i])))
            return false;
        v = v * 16 + HexValue(text[i]);
    }
    *out = static_cast<int32_t>(v);
    return true;
}

bool ValParseHexByte(const char* text, uint8_t* out)
{
    int32_t v;
    // Any length of hex text is accepted and only the low 8 bits are kept: "1FF" gives 0xFF.
    if (!out || !ValParseHex(text, &v))
        return false;
    *out = static_cast<uint8_t>(v);
    return true;
}

bool ValParseHexWord(const char* text, uint16_t* out)
{
    int32_t v;
    if (!out || !ValParseHex(text, &v))
        return false;
    *out = static_cast<uint16_t>(v);
    return true;
}

uint32_t ValHexToBytes(const char* text, uint8_t* out, uint32_t size)
{
    if (!text || !out)
        return 0;
    size_t len = std::strlen(text);
    // The whole text must be even-length hex before anything is written; output then stops at size
    // bytes, dropping the rest without error. "0A1b" gives {0x0A, 0x1B} and returns 2.
    if (len % 2 != 0 || !ValIsHexText(text))
        return 0;
    uint32_t n = 0;
    for (size_t i = 0; i < len && n < size; i += 2)
        out[n++] = static_cast<uint8_t>(HexValue(text[i]) << 4 | HexValue(text[i + 1]));
    return n;
}

int ValHexToBytesN(const char* text, uint32_t length, uint8_t* out, uint32_t* size)
{
    // Room and length are checked before any digit, and every digit before any write, so a failure
    // leaves out and *size as they were.
    if (!text || !out || !size || length % 2 != 0 || *size < length / 2)
        return 1;
    for (uint32_t i = 0; i < length; ++i)
        if (!ValIsHexChar(AsSigned(text[i])))
            return 2;
    for (uint32_t i = 0; i < length; i += 2)
        out[i / 2] = static_cast<uint8_t>(HexValue(text[i]) << 4 | HexValue(text[i + 1]));
    *size = length / 2;
    return 0;
}

bool ValParseIPv4N(const char* text, uint32_t length, uint32_t* out)
{
    if (!text || !out)
        return false;
    *out = 0;
    if (length < 7 || length > 15)
        return false;
    uint32_t value = 0;
    uint32_t parts = 0;
    uint32_t start = 0;
    // Running to i == length treats the end of text as a final dot, so the last part is read by
    // the same code as the others.
    for (uint32_t i = 0; i <= length; ++i) {
        if (i < length && text[i] != '.')
            continue;
        uint8_t part;
        if (parts == 4 || !ReadU8(text + start, i - start, part))
            return false;
        value = value << 8 | part;
        ++parts;
        start = i + 1;
    }
    if (parts != 4)
        return false;
    *out = value;
    return true;
}

bool ValParseIPv4(const char* text, uint32_t* out)
{
    // Scanning at most 16 characters lets a longer text show up as 16, which ValParseIPv4N
    // rejects.
    return text && ValParseIPv4N(text, static_cast<uint32_t>(strnlen(text, 16)), out);
}

bool ValParseIPv4Opt(const char* text, uint32_t* out) { return ValParseIPv4(text, out); }

int ValParseIPv4Prefix(const char* text, uint32_t* addr, uint32_t* mask)
{
    if (!text || !addr || !mask)
        return 0;
    *addr = 0;
    *mask = 0;
    size_t len = strnlen(text, 128);
    if (len > 127)
        return 0;
    const char* slash = static_cast<const char*>(std::memchr(text, '/', len));
    uint32_t a;
    if (!ValParseIPv4N(text, static_cast<uint32_t>(slash ? slash - text : len), &a))
        return 0;
    if (!slash) {
        *addr = a;
        return 1;
    }
    uint8_t n;
    if (!ValParseU8(slash + 1, &n) || n > 32)
        return 0;
    *addr = a;
    *mask = ValPrefixLenToMask(n);
    return 2;
}

bool ValIsUnicastIPv4(uint32_t addr)
{
    if (addr == 0 || addr == 0x7F000001u)
        return true;
    uint32_t top = addr >> 24;
    return top != 0 && top != 127 && top < 224;
}

bool ValIsUnicastIPv4Strict(uint32_t addr)
{
    return addr != 0x7F000001u && ValIsUnicastIPv4(addr);
}

bool ValIsContiguousMask(uint32_t mask)
{
    // Inverted, a contiguous mask is a run of low one bits.
    uint32_t inv = ~mask;
    // For 0xFFFFFF00 inv is 0xFF, inv + 1 is 0x100 and the AND is 0; for 0xFF00FF00 the AND is
    // 0x00FF0000, so it fails. Mask 0 passes because inv + 1 wraps to 0.
    return (inv & (inv + 1)) == 0;
}

bool ValIsNetmask(uint32_t mask)
{
    // Apart from 0, at least eight leading one bits are needed: 0xFF000000 passes, 0xFE000000
    // fails.
    return mask == 0 || (ValIsContiguousMask(mask) && ValMaskPrefixLen(mask) >= 8);
}

uint8_t ValMaskPrefixLen(uint32_t mask)
{
    uint8_t n = 0;
    // Counts only the leading run of ones, so a broken mask such as 0xFF00FF00 gives 8.
    for (uint32_t bit = 0x80000000u; bit && (mask & bit); bit >>= 1)
        ++n;
    return n;
}

uint32_t ValPrefixLenToMask(uint8_t n)
{
    if (n == 0)
        return 0;
    // Shifting a 32-bit value by 32 is undefined, so 32 and above are answered here. n = 24 gives
    // ~0xFF, that is 0xFFFFFF00.
    if (n >= 32)
        return 0xFFFFFFFFu;
    return ~(0xFFFFFFFFu >> n);
}

bool ValParseMac(const char* text, uint8_t* out, uint32_t count)
{
    if (!text || !out || count != 6)
        return false;
    // The output is cleared before any check, so every failure leaves six zero bytes.
    std::memset(out, 0, 6);
    size_t len = strnlen(text, 18);
    // The text must start and end with a hex digit, so no empty group can lead or trail.
    if (len < 1 || len > 17 || !ValIsHexChar(AsSigned(text[0])) || !ValIsHexChar(AsSigned(text[len - 1])))
        return false;
    for (size_t i = 0; i < len; ++i)
        if (!ValIsHexChar(AsSigned(text[i])) && text[i] != '-' && text[i] != ':')
            return false;
    uint32_t groups = 0;
    size_t i = 0;
    while (i < len) {
        // A run of separators of either kind counts as one, so "1::2" splits like "1:2". A group
        // may be any length up to 17 and is cut to its low 8 bits by ValParseHexByte:
        // "1:2:3:4:5:6" gives 01 through 06.
        while (i < len && !ValIsHexChar(AsSigned(text[i])))
            ++i;
        size_t start = i;
        while (i < len && ValIsHexChar(AsSigned(text[i])))
            ++i;
        // Checked before the write so a seventh group cannot go past out[5].
        if (groups == 6)
            return false;
        char group[18];
        std::memcpy(group, text + start, i - start);
        group[i - start] = '\0';
        if (!ValParseHexByte(group, &out[groups]))
            return false;
        ++groups;
    }
    return groups == 6;
}

bool ValDecodeDlci(const uint8_t* bytes, uint32_t count, uint32_t* out)
{
    if (!bytes || !out)
        return false;
    uint32_t end = 0;
    // The field ends at the first byte with bit 0 set; end is its index and must be 1..3 and
    // inside count, which also makes bytes[1] readable.
    while (end < count && end < 4 && !(bytes[end] & 1))
        ++end;
    if (end == 0 || end >= count || end >= 4)
        return false;
    uint32_t b0 = bytes[0] >> 2;
    uint32_t b1 = bytes[1] >> 4;
    // Two bytes give 6 + 4 bits, three give 6 + 4 + 6, four give 6 + 4 + 7 + 6. For {0x18, 0x41}:
    // end is 1, b0 = 6, b1 = 4, result 6 << 4 | 4 = 100.
    switch (end) {
    case 1:
        *out = b0 << 4 | b1;
        break;
    case 2:
        *out = b0 << 10 | b1 << 6 | bytes[2] >> 2;
        break;
    default:
        *out = b0 << 17 | b1 << 13 | static_cast<uint32_t>(bytes[2] >> 1) << 6 | bytes[3] >> 2;
        break;
    }
    return true;
}

bool ValIsPow2Size(uint16_t value)
{
    // Powers of two from 16 to 2048: 16, 32, 64, 128, 256, 512, 1024, 2048.
    return value >= 16 && value <= 2048 && (value & (value - 1)) == 0;
}

bool ValIsMailAddress(const char* text)
{
    if (!text)
        return false;
    // At most 128 characters, none of ',', ';' or ':', and exactly one '@' that is neither first
    // nor last; no other character is checked.
    size_t len = strnlen(text, kMailAddressMax + 1);
    if (len > kMailAddressMax || std::strpbrk(text, ",;:"))
        return false;
    const char* at = std::strchr(text, '@');
    return at && at != text && at[1] != '\0' && !std::strchr(at + 1, '@');
}

// Items are split at ',' or ';' and leading blanks and tabs are skipped. An item "Name <a@b>" is
// checked on the text between '<' and '>'; otherwise it is cut at its first blank. Any bad item
// makes the whole count 0: "Ann <a@b>, c@d" gives 2, while "a@b," gives 0 because its empty last
// item fails.
uint32_t ValCountMailAddresses(const char* text)
{
    if (!text)
        return 0;
    uint32_t count = 0;
    const char* p = text;
    for (;;) {
        while (*p == ' ' || *p == '\t')
            ++p;
        size_t len = std::strcspn(p, ",;");
        // Rejecting 128 and more keeps item[len] inside the 128-byte buffer.
        if (len >= kMailAddressMax)
            return 0;
        char item[kMailAddressMax];
        std::memcpy(item, p, len);
        item[len] = '\0';
        const char* address = item;
        if (char* open = std::strchr(item, '<')) {
            char* close = std::strchr(open + 1, '>');
            if (!close)
                return 0;
            *close = '\0';
            address = open + 1;
            if (std::strchr(address, ' '))
                return 0;
        } else if (char* blank = std::strchr(item, ' ')) {
            *blank = '\0';
        }
        if (!ValIsMailAddress(address))
            return 0;
        ++count;
        p += len;
        if (*p == '\0')
            return count;
        ++p;
    }
}

bool ValDecodeQuotedPrintable(char* buffer, uint32_t* length)
{
    if (!buffer || !length)
        return false;
    uint32_t len = *length;
    const uint32_t original = len;
    // Reads the current len, so after a shrink it looks at the bytes moved into place.
    auto isCrLf = [&](uint32_t at) { return at + 1 < len && buffer[at] == '\r' && buffer[at + 1] == '\n'; };
    for (uint32_t i = 0; i < len; ++i) {
        int c = AsUnsigned(buffer[i]);
        // Line breaks are kept as they are; a blank or tab directly before CR LF makes the whole
        // decode fail.
        if (c == '\r' || c == '\n')
            continue;
        if (c == ' ' || c == '\t') {
            if (isCrLf(i + 1))
                return false;
            continue;
        }
        if (c != '=') {
            if (c >= 33 && c <= 126)
                continue;
            return false;
        }
        // An '=' before CR LF is a soft break: all three bytes are removed.
        if (isCrLf(i + 1)) {
            std::memmove(buffer + i, buffer + i + 3, len - i - 3);
            len -= 3;
            // Steps back so the byte just moved into position i is examined after the loop's ++i;
            // at i = 0 the unsigned wrap comes back to 0.
            --i;
            continue;
        }
        // The decoded byte replaces the '=' and the loop moves past it, so a decoded '=' is never
        // read again as an escape: "A=3D" with length 4 becomes "A=" with length 2.
        if (i + 2 < len && ValIsHexChar(AsSigned(buffer[i + 1])) && ValIsHexChar(AsSigned(buffer[i + 2]))) {
            buffer[i] = static_cast<char>(HexValue(buffer[i + 1]) << 4 | HexValue(buffer[i + 2]));
            std::memmove(buffer + i + 1, buffer + i + 3, len - i - 3);
            len -= 2;
            continue;
        }
        return false;
    }
    // The terminating NUL goes only where the text shrank: the caller's data
    // ends at the original length.
    if (len < original)
        buffer[len] = '\0';
    *length = len;
    return true;
}
