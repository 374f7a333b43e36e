// Decoding of the byte sequences a terminal sends for its keys into the key
// codes of the console.
#pragma once

#include <cstdint>

// Bytes of the terminal, one at a time.
class cKeyByteSource {
public:
    virtual ~cKeyByteSource() = default;
    // The next byte: the last one given back first, otherwise a new one;
    // when wait is false and none follows within the wait for the rest of a
    // sequence, -1 (the end of a sequence).
    int NextByte(bool wait);
    // Gives a byte back: the bytes given back come again, the last first.
    void Unread(int byte);

protected:
    // A new byte of the terminal, as NextByte gives it.
    virtual int ReadByte(bool wait) = 0;

private:
    // A cut UTF-8 character gives back at most three bytes: two after its
    // lead and the byte that cut it.
    static constexpr int kMaxUnread = 4;
    int m_unread[kMaxUnread] = {};
    int m_unreadCount = 0;
};

// Reads one key; 0 when the bytes read make no key the console reports (a
// function key without ALT, an unknown sequence, a character with no one-byte
// code), so the caller reads again.
int32_t KeyDecode(cKeyByteSource& source);
