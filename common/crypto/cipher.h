// Block ciphers: mode logic over two pure block operations, the RC6-32/20
// block cipher, and the RC6 cipher under the built-in key that enciphers
// stored keys and PINs. Every operation answers true or false.
#pragma once

#include <cstdint>

class cCipher_Base {
public:
    static constexpr uint32_t kMaxBlockSize = 16;

    cCipher_Base(int minKeyBytes, int blockSize);

    // One block; in and out may be the same.
    virtual void DecryptBlock(const uint8_t* in, uint8_t* out) const = 0;
    virtual void EncryptBlock(const uint8_t* in, uint8_t* out) const = 0;
    virtual ~cCipher_Base();
    virtual int GetMinKeyBytes() const { return m_minKeyBytes; }
    virtual int GetBlockSize() const { return m_blockSize; }
    virtual bool IsKeyed() const { return m_keyed != 0; }
    virtual void SetKeyBits(int bits) { m_keyBits = bits; }
    virtual int GetKeyBits() const { return m_keyBits; }
    virtual bool QueryFlag() const { return false; }
    // The third argument is not read by any cipher.
    virtual bool SetKey(const uint8_t* key, uint32_t length, int32_t reserved = 0) = 0;
    // Chaining block of CBC and CTR: the bytes given, then zeros.
    virtual bool SetIv(const uint8_t* bytes, uint32_t count);
    virtual bool GetIv(uint8_t* buffer, uint32_t* size) const;
    // A last partial block is completed with zeros; *size is the room on entry
    // and the bytes written on return.
    virtual bool EncryptEcb(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size);
    // Whole blocks only; out holds length bytes.
    virtual bool DecryptEcb(const uint8_t* in, uint32_t length, uint8_t* out);
    virtual bool EncryptCbc(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size);
    virtual bool DecryptCbc(const uint8_t* in, uint32_t length, uint8_t* out);
    // Counter mode over any length; the chaining block counts big-endian.
    virtual bool CryptCtr(const uint8_t* in, uint32_t length, uint8_t* out);
    virtual bool DecryptCtr(const uint8_t* in, uint32_t length, uint8_t* out);
    // Data that is not a whole number of blocks is padded to whole blocks, the
    // last byte holding the pad count; whole blocks get one more marker byte
    // that is not written (16 bytes store as 17, 24 as 32).
    virtual bool EncryptPadded(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size);
    virtual bool DecryptPadded(const uint8_t* in, uint32_t length, uint8_t* out, uint32_t* size);

protected:
    void SetKeyed() { m_keyed = 1; }

private:
    uint32_t BlockBytes() const { return static_cast<uint32_t>(m_blockSize); }
    void IncrementChain();

    int m_minKeyBytes;
    int m_blockSize;
    uint8_t m_keyed = 0;
    int m_keyBits = 128;
    uint8_t m_chain[kMaxBlockSize] = {};
};

// RC6-32/20: 16-byte blocks, keys of 16, 24 or 32 bytes.
class cCipher_Rc6 : public cCipher_Base {
public:
    static constexpr int kRounds = 20;
    static constexpr int kRoundKeys = 2 * kRounds + 4;

    cCipher_Rc6();
    ~cCipher_Rc6() override;

    void DecryptBlock(const uint8_t* in, uint8_t* out) const override;
    void EncryptBlock(const uint8_t* in, uint8_t* out) const override;
    // A key under 16 bytes is completed with zeros; 16..23 bytes use the first
    // 16, 24..31 the first 24, 32 and more the first 32.
    bool SetKey(const uint8_t* key, uint32_t length, int32_t reserved = 0) override;

private:
    uint32_t m_roundKeys[kRoundKeys] = {};
};

// RC6 under the built-in key; refuses any other key.
class cCipher_Internal : public cCipher_Rc6 {
public:
    cCipher_Internal();
    ~cCipher_Internal() override;

    bool SetKey(const uint8_t* key, uint32_t length, int32_t reserved = 0) override;
};

inline constexpr uint32_t kInternalKeyBlockSize = 47;
inline constexpr uint32_t kDefaultCryptKeySize = 33;
inline constexpr uint32_t kCryptFillerTextSize = 48;

// Fills count bytes from the built-in key block, in pieces of at most 47
// bytes each taken from the start of the block. Returns 1 (0 for no buffer).
int CipherLoadInternalKey(uint8_t* buffer, uint32_t count);
void CipherInternalKeyBlob(const uint8_t** data, uint32_t* length);

// Copy functions: *size is the room on entry and the length copied on return;
// 0 success, 1 room too small, 2 no buffer.
int CryptGetDefaultKey(uint8_t* buffer, uint32_t* size);
// The description with its terminator (room 34, length 33).
int CryptGetDefaultKeyDesc(char* buffer, uint32_t* size);
// The 48 filler characters without terminator.
int CryptGetFillerText(char* buffer, uint32_t* size);
// The filler text itself (48 characters, NUL-terminated).
const char* CryptFillerText();
