// Decoding of the byte sequences a terminal sends for its keys into the key
// codes of the console.
#pragma once

#include <cstdint>

// Bytes of the terminal, one at a time.
class cKeyByteSource {
public:
    virtual ~cKeyByteSource() = default;
    // The next byte; when wait is false and none follows within a short time,
    // -1 (the end of a sequence).
    virtual int NextByte(bool wait) = 0;
    // Gives the byte back: the next NextByte returns it.
    virtual void Unread(int byte) = 0;
};

// Reads one key; 0 when the bytes read make no key the console reports (a
// function key without ALT, an unknown sequence), so the caller reads again.
int32_t KeyDecode(cKeyByteSource& source);
