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

// Bytes after a UTF-8 lead byte; 0 for a byte that cannot begin a sequence.
int FollowOf(int lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return 0;
}

// Whether b can stand at this place after the lead: the shortest form only,
// no surrogate, nothing past U+10FFFF.
bool Continues(int lead, int index, int b)
{
    int low = 0x80, high = 0xBF;
    if (index == 0) {
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
        else if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    return b >= low && b <= high;
}

// A byte of 0x80..0xFF. A UTF-8 sequence gives its character when that is
// one of 0x80..0xFF, nothing otherwise (no one-byte code). A byte that cannot
// begin a sequence is the character of its code; so is the lead of a
// sequence cut short (by a byte that cannot go on with it, or by the end of
// the wait), whose bytes after the lead are read again.
int32_t DecodeHighByte(cKeyByteSource& source, int lead)
{
    const int follow = FollowOf(lead);
    if (follow == 0)
        return lead;
    int read[3] = {};
    int32_t code = lead & (0x3F >> follow);
    for (int i = 0; i < follow; ++i) {
        const int b = source.NextByte(false);
        if (b < 0 || !Continues(lead, i, b)) {
            if (b >= 0)
                source.Unread(b);
            for (int j = i - 1; j >= 0; --j)
                source.Unread(read[j]);
            return lead;
        }
        read[i] = b;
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

int cKeyByteSource::NextByte(bool wait)
{
    if (m_unreadCount > 0)
        return m_unread[--m_unreadCount];
    return ReadByte(wait);
}

void cKeyByteSource::Unread(int byte)
{
    if (m_unreadCount < kMaxUnread)
        m_unread[m_unreadCount++] = byte;
}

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
        return DecodeHighByte(source, b);
    return b;
}
