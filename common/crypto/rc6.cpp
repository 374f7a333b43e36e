/*
 * Implements the RC6 block cipher on 16-byte blocks, and a variant fixed to a key that it loads
 * when constructed. SetKey expands a key into m_roundKeys. EncryptBlock and DecryptBlock only read
 * those round keys, so a key must be set before either is called. Words are read and written
 * little-endian whatever the host byte order is.
 */
#include "common/crypto/cipher.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kRc6P32 = 0xB7E15163;
constexpr uint32_t kRc6Q32 = 0x9E3779B9;

uint32_t Rotl(uint32_t v, uint32_t n)
{
    // Only the low five bits of n count, so rotation amounts taken from data, such as a + b, stay
    // in 0..31.
    return std::rotl(v, static_cast<int>(n & 31));
}

uint32_t Rotr(uint32_t v, uint32_t n)
{
    return std::rotr(v, static_cast<int>(n & 31));
}

uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreLe32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

} // namespace

cCipher_Rc6::cCipher_Rc6() : cCipher_Base(16, 16) {}

cCipher_Rc6::~cCipher_Rc6() = default;

bool cCipher_Rc6::SetKey(const uint8_t* key, uint32_t length, int32_t)
{
    if (key == nullptr)
        return false;
    uint8_t buffer[32] = {};
    // Keys shorter than 16 bytes are zero-padded. A 20-byte key gives used 16, so its last 4 bytes
    // are ignored. The third argument is never read.
    std::memcpy(buffer, key, std::min<uint32_t>(length, 32));
    uint32_t used = 16;
    if (length >= 32)
        used = 32;
    else if (length >= 24)
        used = 24;

    uint32_t words[8];
    const uint32_t c = used / 4;
    for (uint32_t i = 0; i < c; ++i)
        words[i] = LoadLe32(buffer + 4 * i);

    m_roundKeys[0] = kRc6P32;
    for (int i = 1; i < kRoundKeys; ++i)
        m_roundKeys[i] = m_roundKeys[i - 1] + kRc6Q32;
    uint32_t a = 0, b = 0;
    uint32_t i = 0, j = 0;
    // Three passes over whichever is longer, the c key words or the round keys; i cycles through
    // the round keys and j through the key words.
    const uint32_t steps = 3 * std::max<uint32_t>(c, kRoundKeys);
    for (uint32_t s = 0; s < steps; ++s) {
        a = m_roundKeys[i] = Rotl(m_roundKeys[i] + a + b, 3);
        b = words[j] = Rotl(words[j] + a + b, a + b);
        i = (i + 1) % kRoundKeys;
        j = (j + 1) % c;
    }
    SetKeyed();
    return true;
}

void cCipher_Rc6::EncryptBlock(const uint8_t* in, uint8_t* out) const
{
    const uint32_t* s = m_roundKeys;
    uint32_t a = LoadLe32(in), b = LoadLe32(in + 4), c = LoadLe32(in + 8), d = LoadLe32(in + 12);
    b += s[0];
    d += s[1];
    // Indexing up to s[2 * kRounds + 3] needs m_roundKeys to hold at least 2 * kRounds + 4 words.
    for (int r = 1; r <= kRounds; ++r) {
        const uint32_t t = Rotl(b * (2 * b + 1), 5);
        const uint32_t u = Rotl(d * (2 * d + 1), 5);
        a = Rotl(a ^ t, u) + s[2 * r];
        c = Rotl(c ^ u, t) + s[2 * r + 1];
        const uint32_t first = a;
        a = b;
        b = c;
        c = d;
        d = first;
    }
    a += s[2 * kRounds + 2];
    c += s[2 * kRounds + 3];
    StoreLe32(out, a);
    StoreLe32(out + 4, b);
    StoreLe32(out + 8, c);
    StoreLe32(out + 12, d);
}

void cCipher_Rc6::DecryptBlock(const uint8_t* in, uint8_t* out) const
{
    const uint32_t* s = m_roundKeys;
    uint32_t a = LoadLe32(in), b = LoadLe32(in + 4), c = LoadLe32(in + 8), d = LoadLe32(in + 12);
    c -= s[2 * kRounds + 3];
    a -= s[2 * kRounds + 2];
    // A round leaves b and d unchanged. Once the registers are rotated back, t and u come out
    // exactly as in encryption, and the add and rotate are undone in reverse order.
    for (int r = kRounds; r >= 1; --r) {
        const uint32_t last = d;
        d = c;
        c = b;
        b = a;
        a = last;
        const uint32_t u = Rotl(d * (2 * d + 1), 5);
        const uint32_t t = Rotl(b * (2 * b + 1), 5);
        c = Rotr(c - s[2 * r + 1], t) ^ u;
        a = Rotr(a - s[2 * r], u) ^ t;
    }
    d -= s[1];
    b -= s[0];
    StoreLe32(out, a);
    StoreLe32(out + 4, b);
    StoreLe32(out + 8, c);
    StoreLe32(out + 12, d);
}

cCipher_Internal::cCipher_Internal()
{
    uint8_t key[32];
    CipherLoadInternalKey(key, sizeof key);
    // The qualified call bypasses this class's own SetKey, which refuses every key. The local copy
    // is zeroed once it has been expanded.
    cCipher_Rc6::SetKey(key, sizeof key);
    std::memset(key, 0, sizeof key);
}

cCipher_Internal::~cCipher_Internal() = default;

// Always fails, so the key loaded by the constructor cannot be replaced.
bool cCipher_Internal::SetKey(const uint8_t*, uint32_t, int32_t)
{
    return false;
}
