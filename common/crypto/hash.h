// Hash classes: MD5 and SHA-256 behind one interface (Init, Update, Final,
// CopyFrom). A new message needs Init again after Final.
#pragma once

#include <cstdint>

class cHash_Base {
public:
    explicit cHash_Base(int digestSize) : m_digestSize(digestSize) {}
    virtual ~cHash_Base();
    virtual void Init() = 0;
    virtual void Update(const void* data, uint32_t count) = 0;
    // Writes GetDigestSize() bytes.
    virtual void Final(uint8_t* digest) = 0;
    // Copies the whole state of another object of the same class; an object
    // of another class is ignored.
    virtual void CopyFrom(const cHash_Base& other) = 0;

    int GetDigestSize() const { return m_digestSize; }

private:
    int m_digestSize;
};

class cHash_MD5 : public cHash_Base {
public:
    static constexpr int kDigestSize = 16;

    cHash_MD5();
    ~cHash_MD5() override;
    void Init() override;
    void Update(const void* data, uint32_t count) override;
    // Clears the state after writing the digest.
    void Final(uint8_t* digest) override;
    void CopyFrom(const cHash_Base& other) override;

private:
    void Transform(const uint8_t* block);

    uint32_t m_state[4] = {};
    uint32_t m_bits[2] = {}; // low, high
    uint8_t m_buffer[64] = {};
};

class cHash_SHA2_256 : public cHash_Base {
public:
    static constexpr int kDigestSize = 32;

    cHash_SHA2_256();
    ~cHash_SHA2_256() override;
    void Init() override;
    void Update(const void* data, uint32_t count) override;
    // Leaves the state as it is after writing the digest.
    void Final(uint8_t* digest) override;
    void CopyFrom(const cHash_Base& other) override;

private:
    void Transform(const uint8_t* block);

    uint8_t m_buffer[64] = {};
    uint32_t m_bufferLen = 0;
    uint32_t m_bits[2] = {}; // low, high
    uint32_t m_state[8] = {};
    uint32_t m_schedule[64] = {};
};
