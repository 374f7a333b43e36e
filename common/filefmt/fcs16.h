// FCS-16 of PPP (x^16 + x^12 + x^5 + 1, reflected), the check sequence of
// every file format of the system.
//
// Trailing FCS of a record: seal with Init, AddBytes over all but the last two
// bytes and store Final little-endian there; check with Init, AddBytes over
// the whole record and IsGood.
#pragma once

#include <cstdint>

inline constexpr uint16_t kFcs16Start = 0xFFFF;
inline constexpr uint16_t kFcs16GoodResidue = 0xF0B8;

// One table step: (fcs >> 8) ^ table[(fcs ^ byte) & 0xFF].
uint16_t CrcFcs16Step(uint16_t fcs, uint8_t byte);

class cFcs16 {
public:
    cFcs16() = default;

    void Init() { m_fcs = kFcs16Start; }
    uint16_t AddByte(uint8_t byte);
    uint16_t AddBytes(const void* data, uint32_t length);
    // Ones' complement of the running value: what is stored.
    uint16_t Final() const { return static_cast<uint16_t>(~m_fcs); }
    bool IsGood() const { return m_fcs == kFcs16GoodResidue; }
    uint16_t Get() const { return m_fcs; }

private:
    uint16_t m_fcs = kFcs16Start;
};

// Final FCS over one data area.
uint16_t Fcs16Of(const void* data, uint32_t length);
// Stores the trailing FCS of an n-byte record over its bytes 0..n-3 into
// n-2..n-1 (little-endian); returns the stored value. n must be at least 2.
uint16_t Fcs16SealRecord(void* record, uint32_t n);
// Residue test over all n bytes of a record that ends in its FCS.
bool Fcs16IsRecordGood(const void* record, uint32_t n);
