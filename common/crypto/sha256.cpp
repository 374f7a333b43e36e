/*
 * Computes SHA-256 step by step. Init sets the start state. Update collects input in a 64-byte
 * buffer and runs Transform on each full block. Final pads the input, appends the bit length and
 * writes the 32-byte digest big-endian. m_bits holds the bit count as two 32-bit words, low word
 * first. Final leaves the object spent, so Init must run again before new data is hashed; the
 * constructor runs it once.
 */
#include "common/crypto/hash.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint32_t kSha256Rounds[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr uint32_t kSha256Start[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

} // namespace

cHash_SHA2_256::cHash_SHA2_256() : cHash_Base(kDigestSize)
{
    Init();
}

cHash_SHA2_256::~cHash_SHA2_256() = default;

void cHash_SHA2_256::Init()
{
    std::memcpy(m_state, kSha256Start, sizeof m_state);
    m_bits[0] = m_bits[1] = 0;
    m_bufferLen = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void cHash_SHA2_256::Transform(const uint8_t* block)
{
    // m_schedule is scratch space for one block; nothing in it is needed between calls.
    uint32_t* w = m_schedule;
    // Message words are read big-endian, as SHA-256 requires.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 |
               uint32_t(block[4 * i + 2]) << 8 | uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    uint32_t e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const uint32_t ch = (e & f) ^ (~e & g);
        const uint32_t t1 = h + s1 + ch + kSha256Rounds[i] + w[i];
        const uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = s0 + maj;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    m_state[5] += f;
    m_state[6] += g;
    m_state[7] += h;
}

void cHash_SHA2_256::Update(const void* data, uint32_t count)
{
    const auto* p = static_cast<const uint8_t*>(data);
    // A null pointer is ignored whatever count is, and the state stays as it was.
    if (p == nullptr)
        return;
    while (count > 0) {
        // Takes only as many bytes as still fit in the block buffer. With 60 bytes buffered and 10
        // given, 4 go in now and a block is transformed. The other 6 then start the next block.
        const uint32_t n = (64 - m_bufferLen < count) ? 64 - m_bufferLen : count;
        std::memcpy(m_buffer + m_bufferLen, p, n);
        m_bufferLen += n;
        p += n;
        count -= n;
        const uint32_t addBits = n << 3;
        m_bits[0] += addBits;
        // When the low word wraps, the carry goes into the high word, so the count runs to 64
        // bits.
        if (m_bits[0] < addBits)
            ++m_bits[1];
        if (m_bufferLen == 64) {
            Transform(m_buffer);
            m_bufferLen = 0;
        }
    }
}

void cHash_SHA2_256::Final(uint8_t* digest)
{
    uint8_t length[8];
    // The length is captured before padding, because the Update calls below also add to m_bits.
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<uint8_t>(m_bits[1] >> (24 - 8 * i));
        length[4 + i] = static_cast<uint8_t>(m_bits[0] >> (24 - 8 * i));
    }
    // Padding brings the buffered bytes to 56 mod 64, so the 8 length bytes end a block. With 10
    // bytes buffered, 46 are added. With 60 buffered, 60 are added: 120 bytes, which close two
    // blocks.
    const uint32_t padLen = (m_bufferLen < 56) ? 56 - m_bufferLen : 120 - m_bufferLen;
    // One 0x80 byte and then zeros. padLen is at most 64, so the table always covers it.
    static constexpr uint8_t kPadding[64] = {0x80};
    Update(kPadding, padLen);
    Update(length, 8);
    // With a null digest the hash is still finished, but nothing is written.
    if (digest != nullptr) {
        for (int i = 0; i < 32; ++i)
            digest[i] = static_cast<uint8_t>(m_state[i / 4] >> (24 - 8 * (i % 4)));
    }
}

void cHash_SHA2_256::CopyFrom(const cHash_Base& other)
{
    const auto* o = dynamic_cast<const cHash_SHA2_256*>(&other);
    // Another hash type, or copying from itself, is ignored and leaves this state unchanged.
    if (o == nullptr || o == this)
        return;
    std::memcpy(m_buffer, o->m_buffer, sizeof m_buffer);
    m_bufferLen = o->m_bufferLen;
    std::memcpy(m_bits, o->m_bits, sizeof m_bits);
    std::memcpy(m_state, o->m_state, sizeof m_state);
    std::memcpy(m_schedule, o->m_schedule, sizeof m_schedule);
}
