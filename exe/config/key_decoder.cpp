#include "exe/config/key_decoder.h"

#include "exe/config/key_codes.h"

namespace {

constexpr int kEsc = 0x1B;
constexpr int kDel = 0x7F;
constexpr int kMaxSequence = 16;

// A key of an escape sequence: its final byte (and number for '~').
struct cKeySequenceRow {
    char final;
    int number;       // parameter of a '~' sequence, 0 otherwise
    int32_t key;
    bool needsAlt;    // reported only while ALT is held
};

constexpr cKeySequenceRow kKeySequences[] = {
    {'A', 0, kKeyUp, false},     {'B', 0, kKeyDown, false},   {'C', 0, kKeyRight, false},
    {'D', 0, kKeyLeft, false},   {'H', 0, kKeyHome, false},   {'F', 0, kKeyEnd, false},
    {'S', 0, kKeyAltF4, true},   {'~', 1, kKeyHome, false},   {'~', 7, kKeyHome, false},
    {'~', 2, kKeyInsert, false}, {'~', 3, kKeyDelete, false}, {'~', 4, kKeyEnd, false},
    {'~', 8, kKeyEnd, false},    {'~', 14, kKeyAltF4, true},  {'~', 19, kKeyAltF8, true},
    {'~', 20, kKeyAltF9, true},  {'~', 21, kKeyAltF10, true},
};

int32_t KeyOfSequence(char final, int number, bool alt)
{
    if (final != '~')
        number = 0;
    for (const cKeySequenceRow& row : kKeySequences) {
        if (row.final == final && row.number == number)
            return row.needsAlt && !alt ? 0 : row.key;
    }
    return 0;
}

// Control sequence after ESC '[': parameters, then a final byte. The second
// parameter is the modifier: 1 + (1 shift, 2 alt, 4 control).
int32_t DecodeCsi(cKeyByteSource& source, bool alt)
{
    int params[2] = {0, 0};
    int count = 0;
    for (int i = 0; i < kMaxSequence; ++i) {
        int b = source.NextByte(false);
        if (b < 0)
            return 0;
        if (b >= '0' && b <= '9') {
            if (count < 2 && params[count] < 1000)
                params[count] = params[count] * 10 + (b - '0');
        } else if (b == ';') {
            ++count;
        } else if (b >= 0x20 && b <= 0x3F) {
            // other parameter and intermediate bytes
        } else if (b >= 0x40 && b <= 0x7E) {
            if (params[1] > 1 && ((params[1] - 1) & 2) != 0)
                alt = true;
            return KeyOfSequence(static_cast<char>(b), params[0], alt);
        } else {
            return 0;
        }
    }
    return 0;
}

// The character of a UTF-8 sequence when it is one of 0x80..0xFF.
int32_t DecodeUtf8(cKeyByteSource& source, int lead)
{
    int follow = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (follow == 0)
        return 0;
    int32_t code = lead & (0x3F >> follow);
    for (int i = 0; i < follow; ++i) {
        int b = source.NextByte(false);
        if (b < 0 || (b & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (b & 0x3F);
    }
    return code >= 0x80 && code <= 0xFF ? code : 0;
}

int32_t DecodeAfterEsc(cKeyByteSource& source, bool alt)
{
    int b = source.NextByte(false);
    if (b < 0)
        return alt ? 0 : kKeyEsc;
    if (b == '[')
        return DecodeCsi(source, alt);
    if (b == 'O') {
        int f = source.NextByte(false);
        return f < 0 ? 0 : KeyOfSequence(static_cast<char>(f), 0, alt);
    }
    if (b == kEsc && !alt)
        return DecodeAfterEsc(source, true);
    // ALT with a character key gives the character.
    if (b >= 0x20 && b < kDel)
        return b;
    // Esc typed before another key.
    source.Unread(b);
    return alt ? 0 : kKeyEsc;
}

}  // namespace

int32_t KeyDecode(cKeyByteSource& source)
{
    int b = source.NextByte(true);
    if (b < 0)
        return 0;
    if (b == kEsc)
        return DecodeAfterEsc(source, false);
    if (b == kDel)
        return kKeyBackspace;
    if (b >= 0x80)
        return DecodeUtf8(source, b);
    return b;
}
