// Stored form of a password (34 bytes, kept as it is in configuration
// records) and the byte complement of secret text fields.
#pragma once

#include <cstdint>

inline constexpr uint8_t kPwdKindMd5 = 0;        // MD5 of the upper-cased text
inline constexpr uint8_t kPwdKindSha256 = 1;     // SHA-256 of the padded text
inline constexpr uint8_t kPwdKindComplement = 2; // byte-complemented text
inline constexpr uint32_t kPwdMaxText = 32;

#pragma pack(push, 1)
struct cPasswordDigest {
    uint8_t kind;
    uint8_t length; // bytes of value in use; 0 means no password
    uint8_t value[32];

    void Init();  // kind 1, empty
    void Clear(); // kind 2, empty
    bool IsEmpty() const { return length == 0; }
    // 15 for an unknown kind, 16 for a length above 32, else 0.
    int Validate() const;
    // A text of 64 hexadecimal digits is taken as the digest itself; any other
    // text of 1..32 characters 33..126 is padded and hashed. 0, 14 or 16.
    int SetFromText(const char* text, bool upperCase);
    // Stores the complemented text (kind 2). 0, 14 or 16.
    int SetComplemented(const char* text);
    bool Check(const char* text, bool upperCase) const;
    // Stars for a set password (at most count and size - 1), empty otherwise.
    char* FormatMasked(char* buffer, uint32_t size, uint32_t count) const;
    // A kind 1 digest as 64 lower-case hexadecimal digits unless masked;
    // other kinds are masked.
    char* FormatForExport(char* buffer, uint32_t size, bool mask, uint32_t count) const;
};
#pragma pack(pop)
static_assert(sizeof(cPasswordDigest) == 34);

uint8_t ValComplementByte(uint8_t byte);
void ValComplementInPlace(void* buffer, uint32_t count);
// Writes min(*size, length) complemented bytes, sets *size to that count and
// returns it.
uint32_t ValComplementCopy(const void* in, uint32_t length, void* out, uint32_t* size);
uint32_t IkeComplementCopy(const void* in, uint32_t length, void* out, uint32_t* size);
