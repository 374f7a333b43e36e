/*
 * MD5 for cHash_MD5, plus the base class destructor. Update gathers input into 64-byte blocks and
 * runs Transform on each full block, keeping the total bit count in two 32-bit words. Final feeds
 * the padding and the length through Update itself, then writes the digest and wipes the state.
 * After Final the object holds zeros, so Init must run before the next message.
 */
#include "common/crypto/hash.h"

#include <bit>
#include <cstring>

namespace {

// Sines table: floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left rotations of each round, four per round.
constexpr int kMd5Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The starting chaining values, which Init copies into m_state.
constexpr uint32_t kMd5Start[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

} // namespace

cHash_Base::~cHash_Base() = default;

cHash_MD5::cHash_MD5() : cHash_Base(kDigestSize)
{
    Init();
}

cHash_MD5::~cHash_MD5() = default;

void cHash_MD5::Init()
{
    std::memcpy(m_state, kMd5Start, sizeof m_state);
    m_bits[0] = m_bits[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void cHash_MD5::Transform(const uint8_t* block)
{
    // Message words are read little-endian: the bytes 01 02 03 04 give 0x04030201.
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 |
               uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        // Each group of 16 steps has its own function and word order. Step 17, for example, is in
        // round 1 and reads word (5*17+1)%16 = 6.
        const int round = i / 16;
        uint32_t f;
        int k;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
            break;
        }
        const uint32_t sum = a + f + kMd5Sines[i] + x[k];
        // Only b gets a new value each step; a, b and c move one place along, and the old d
        // becomes a.
        a = d;
        d = c;
        c = b;
        b = b + std::rotl(sum, kMd5Shifts[round][i % 4]);
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void cHash_MD5::Update(const void* data, uint32_t count)
{
    const auto* p = static_cast<const uint8_t*>(data);
    if (p == nullptr || count == 0)
        return;
    // The bytes already buffered come from the bit count: (bits / 8) mod 64.
    uint32_t used = (m_bits[0] >> 3) & 63;
    const uint32_t addBits = count << 3;
    // A carry goes into the high word when the low word wraps, and count >> 29 adds the top bits
    // lost by shifting count left by 3.
    m_bits[0] += addBits;
    if (m_bits[0] < addBits)
        ++m_bits[1];
    m_bits[1] += count >> 29;

    while (count > 0) {
        const uint32_t n = (64 - used < count) ? 64 - used : count;
        std::memcpy(m_buffer + used, p, n);
        used += n;
        p += n;
        count -= n;
        if (used == 64) {
            Transform(m_buffer);
            used = 0;
        }
    }
}

void cHash_MD5::Final(uint8_t* digest)
{
    // The length is captured before padding because the Update calls below advance m_bits.
    uint8_t length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<uint8_t>(m_bits[0] >> (8 * i));
        length[4 + i] = static_cast<uint8_t>(m_bits[1] >> (8 * i));
    }
    const uint32_t used = (m_bits[0] >> 3) & 63;
    // Padding reaches 56 mod 64 so the 8 length bytes end a block. With 10 bytes used, 46 bytes of
    // padding follow; with 60 used, 60 follow, reaching 120 + 8 = 128.
    const uint32_t padLen = (used < 56) ? 56 - used : 120 - used;
    static constexpr uint8_t kPadding[64] = {0x80};
    Update(kPadding, padLen);
    Update(length, 8);
    if (digest != nullptr) {
        for (int i = 0; i < 16; ++i)
            digest[i] = static_cast<uint8_t>(m_state[i / 4] >> (8 * (i % 4)));
    }
    std::memset(m_state, 0, sizeof m_state);
    m_bits[0] = m_bits[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void cHash_MD5::CopyFrom(const cHash_Base& other)
{
    // dynamic_cast rejects other hash classes, and copying from itself is skipped.
    const auto* o = dynamic_cast<const cHash_MD5*>(&other);
    if (o == nullptr || o == this)
        return;
    std::memcpy(m_state, o->m_state, sizeof m_state);
    std::memcpy(m_bits, o->m_bits, sizeof m_bits);
    std::memcpy(m_buffer, o->m_buffer, sizeof m_buffer);
}
