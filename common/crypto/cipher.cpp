/*
 * Mode logic shared by the block ciphers: each mode walks the input one block at a time and calls
 * the derived class's EncryptBlock or DecryptBlock. m_chain carries the CBC chaining value or the
 * CTR counter from one call to the next. A cipher must be keyed before any mode runs. SetIv sets
 * the chain, and later CBC and CTR calls continue from where the previous call left it. The
 * encrypting modes take the output room in *size and return the number of bytes written there.
 */
#include "common/crypto/cipher.h"

#include <algorithm>
#include <cstring>

// The block size is clamped to 1..kMaxBlockSize so the fixed 16-byte buffers below always hold one
// block; a requested 32 becomes 16.
cCipher_Base::cCipher_Base(int minKeyBytes, int blockSize)
    : m_minKeyBytes(minKeyBytes),
      m_blockSize(std::clamp(blockSize, 1, static_cast<int>(kMaxBlockSize)))
{
}

cCipher_Base::~cCipher_Base() = default;

// A short IV is completed with zeros: 8 bytes on a 16-byte block leave bytes 8..15 zero. A count
// above the block size is refused.
bool cCipher_Base::SetIv(const uint8_t* bytes, uint32_t count)
{
    if (bytes == nullptr || count > BlockBytes())
        return false;
    std::memset(m_chain, 0, sizeof m_chain);
    std::memcpy(m_chain, bytes, count);
    return true;
}

// The caller must have room for a whole block; on success *size becomes the block size.
bool cCipher_Base::GetIv(uint8_t* buffer, uint32_t* size) const
{
    if (buffer == nullptr || size == nullptr || *size < BlockBytes())
        return false;
    std::memcpy(buffer, m_chain, BlockBytes());
    *size = BlockBytes();
    return true;
}

bool cCipher_Base::EncryptEcb(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size)
{
    if (in == nullptr || out == nullptr || size == nullptr || !IsKeyed())
        return false;
    const uint32_t b = BlockBytes();
    uint32_t written = 0;
    for (uint32_t pos = 0; pos < length; pos += b) {
        // The room is checked before each block; when it runs out, *size reports the blocks
        // already written and the output is partial.
        if (*size - written < b) {
            *size = written;
            return false;
        }
        // The block is zero-initialised so a short last block is padded with zeros: 20 bytes on
        // 16-byte blocks give 32 bytes of output.
        uint8_t block[kMaxBlockSize] = {};
        std::memcpy(block, in + pos, std::min(b, length - pos));
        EncryptBlock(block, out + written);
        written += b;
    }
    *size = written;
    return true;
}

bool cCipher_Base::DecryptEcb(const uint8_t* in, uint32_t length, uint8_t* out)
{
    if (in == nullptr || out == nullptr || !IsKeyed() || length % BlockBytes() != 0)
        return false;
    for (uint32_t pos = 0; pos < length; pos += BlockBytes())
        DecryptBlock(in + pos, out + pos);
    return true;
}

bool cCipher_Base::EncryptCbc(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size)
{
    if (in == nullptr || out == nullptr || size == nullptr || !IsKeyed())
        return false;
    const uint32_t b = BlockBytes();
    uint32_t written = 0;
    for (uint32_t pos = 0; pos < length; pos += b) {
        if (*size - written < b) {
            *size = written;
            return false;
        }
        uint8_t block[kMaxBlockSize] = {};
        std::memcpy(block, in + pos, std::min(b, length - pos));
        // Plaintext is XORed with the previous ciphertext (the IV for the first block); the new
        // ciphertext then becomes the chain.
        for (uint32_t i = 0; i < b; ++i)
            block[i] ^= m_chain[i];
        EncryptBlock(block, out + written);
        std::memcpy(m_chain, out + written, b);
        written += b;
    }
    *size = written;
    return true;
}

bool cCipher_Base::DecryptCbc(const uint8_t* in, uint32_t length, uint8_t* out)
{
    if (in == nullptr || out == nullptr || !IsKeyed() || length % BlockBytes() != 0)
        return false;
    const uint32_t b = BlockBytes();
    for (uint32_t pos = 0; pos < length; pos += b) {
        // The ciphertext is saved before decrypting so it can become the next chain value even
        // when in and out are the same buffer.
        uint8_t kept[kMaxBlockSize];
        std::memcpy(kept, in + pos, b);
        DecryptBlock(kept, out + pos);
        for (uint32_t i = 0; i < b; ++i)
            out[pos + i] ^= m_chain[i];
        std::memcpy(m_chain, kept, b);
    }
    return true;
}

void cCipher_Base::IncrementChain()
{
    // Big-endian increment: the last byte goes up first, and the carry moves left while a byte
    // wraps to 0. All 0xFF bytes wrap to all zeros.
    for (uint32_t i = BlockBytes(); i-- > 0;) {
        if (++m_chain[i] != 0)
            break;
    }
}

bool cCipher_Base::CryptCtr(const uint8_t* in, uint32_t length, uint8_t* out)
{
    if (in == nullptr || out == nullptr || !IsKeyed())
        return false;
    const uint32_t b = BlockBytes();
    for (uint32_t pos = 0; pos < length; pos += b) {
        uint8_t stream[kMaxBlockSize];
        // The keystream is the encrypted counter. On a short last block only n bytes are used, but
        // the counter still advances, so the next call starts on a fresh counter value.
        EncryptBlock(m_chain, stream);
        const uint32_t n = std::min(b, length - pos);
        for (uint32_t i = 0; i < n; ++i)
            out[pos + i] = static_cast<uint8_t>(in[pos + i] ^ stream[i]);
        IncrementChain();
    }
    return true;
}

bool cCipher_Base::DecryptCtr(const uint8_t* in, uint32_t length, uint8_t* out)
{
    return CryptCtr(in, length, out);
}

bool cCipher_Base::EncryptPadded(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size)
{
    if (!IsKeyed() || in == nullptr || out == nullptr || size == nullptr || length == 0)
        return false;
    const uint32_t b = BlockBytes();
    // Worked example with b 16: a length of 20 gives 2 blocks, padded 32, pad 12 and stored 32. A
    // length of 16 gives pad 0 and stored 17, counting the marker byte.
    const uint32_t blocks = (length + b - 1) / b;
    const uint32_t padded = blocks * b;
    const uint32_t pad = padded - length;
    const uint32_t stored = (pad > 0) ? padded : padded + 1;
    if (*size < stored)
        return false;

    const uint32_t lastPos = padded - b;
    for (uint32_t pos = 0; pos < lastPos; pos += b)
        EncryptBlock(in + pos, out + pos);
    uint8_t last[kMaxBlockSize] = {};
    // Only the b-pad data bytes are copied; the rest of the block stays zero, and the last byte
    // holds the pad count. With pad 12, bytes 0..3 are data, 4..14 are zero and byte 15 is 12.
    std::memcpy(last, in + lastPos, b - pad);
    if (pad > 0)
        last[b - 1] = static_cast<uint8_t>(pad);
    EncryptBlock(last, out + lastPos);
    *size = stored;
    return true;
}

bool cCipher_Base::DecryptPadded(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size)
{
    if (!IsKeyed() || in == nullptr || out == nullptr || size == nullptr || length == 0)
        return false;
    const uint32_t b = BlockBytes();
    // A length one past whole blocks marks data without padding. For 17 bytes on a 16-byte block,
    // whole is 16 and pad stays 0.
    const bool marker = length > b && length % b == 1;
    if (!marker && length % b != 0)
        return false;
    const uint32_t whole = marker ? length - 1 : length;
    const uint32_t lastPos = whole - b;

    uint8_t last[kMaxBlockSize];
    DecryptBlock(in + lastPos, last);
    uint32_t pad = 0;
    if (!marker) {
        // Without the marker, the last byte must be a pad count from 1 to b-1; any other value is
        // refused.
        pad = last[b - 1];
        if (pad < 1 || pad > b - 1)
            return false;
    }
    const uint32_t result = whole - pad;
    if (*size < result)
        return false;
    for (uint32_t pos = 0; pos < lastPos; pos += b)
        DecryptBlock(in + pos, out + pos);
    std::memcpy(out + lastPos, last, b - pad);
    *size = result;
    return true;
}
