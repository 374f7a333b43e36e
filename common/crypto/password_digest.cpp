/*
 * Stores and checks passwords in cPasswordDigest in one of three forms, chosen by kind. The
 * SHA-256 form hashes the text after filler text pads it to kPwdMaxText bytes; the MD5 form hashes
 * the upper-cased text; the complement form keeps each byte inverted. SetFromText produces the
 * SHA-256 form or takes a 64-digit hex digest as one, and SetComplemented produces the complement
 * form. Check compares a candidate using the form recorded in kind, and the complement helpers at
 * the end do the byte work.
 */
#include "common/crypto/password_digest.h"

#include "common/crypto/cipher.h"
#include "common/crypto/hash.h"
#include "common/text/text_stream.h"
#include "common/text/validators.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kExportDigits = 64;
constexpr int kCodeInvalid = 14;
constexpr int kCodeRange = 15;
constexpr int kCodeLength = 16;

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The text (upper-cased on request) followed by filler up to 32 bytes.
void BuildPadded(const char* text, uint32_t n, bool upperCase, uint8_t out[kPwdMaxText])
{
    const char* filler = CryptFillerText();
    for (uint32_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(upperCase ? AsciiUpper(text[i]) : text[i]);
    std::memcpy(out + n, filler, kPwdMaxText - n);
}

void PaddedDigest(const char* text, uint32_t n, bool upperCase, uint8_t digest[32])
{
    uint8_t padded[kPwdMaxText];
    BuildPadded(text, n, upperCase, padded);
    cHash_SHA2_256 sha;
    sha.Update(padded, kPwdMaxText);
    sha.Final(digest);
}

} // namespace

void cPasswordDigest::Init()
{
    kind = kPwdKindSha256;
    length = 0;
    std::memset(value, 0, sizeof value);
}

void cPasswordDigest::Clear()
{
    kind = kPwdKindComplement;
    length = 0;
    std::memset(value, 0, sizeof value);
}

int cPasswordDigest::Validate() const
{
    // Kinds are accepted up to kPwdKindComplement, and a stored length may not exceed kPwdMaxText.
    if (kind > kPwdKindComplement)
        return kCodeRange;
    if (length > kPwdMaxText)
        return kCodeLength;
    return 0;
}

int cPasswordDigest::SetFromText(const char* text, bool upperCase)
{
    if (text == nullptr)
        return kCodeInvalid;
    // The limit of 65 lets the code find an exactly 64-character text, or a longer one, without
    // scanning further.
    const uint32_t n = static_cast<uint32_t>(strnlen(text, kExportDigits + 1));
    // A 64-character text is read as a hex SHA-256 digest, as FormatForExport writes it, and is
    // never hashed as a password.
    if (n == kExportDigits) {
        uint8_t bytes[32];
        uint32_t size = sizeof bytes;
        if (ValHexToBytesN(text, n, bytes, &size) != 0 || size != sizeof bytes)
            return kCodeInvalid;
        kind = kPwdKindSha256;
        length = sizeof bytes;
        std::memcpy(value, bytes, sizeof bytes);
        return 0;
    }
    if (n > kPwdMaxText)
        return kCodeLength;
    // Empty text resets the digest to the empty SHA-256 kind with length 0.
    if (n == 0) {
        Init();
        return 0;
    }
    if (!ValIsGraphicBytes(text, n))
        return kCodeInvalid;
    uint8_t digest[32];
    PaddedDigest(text, n, upperCase, digest);
    kind = kPwdKindSha256;
    length = sizeof digest;
    std::memcpy(value, digest, sizeof digest);
    return 0;
}

int cPasswordDigest::SetComplemented(const char* text)
{
    if (text == nullptr)
        return kCodeInvalid;
    const uint32_t n = static_cast<uint32_t>(strnlen(text, kPwdMaxText + 1));
    if (n > kPwdMaxText)
        return kCodeLength;
    if (n != 0 && !ValIsGraphicBytes(text, n))
        return kCodeInvalid;
    // Clear zeroes value, so the bytes past n stay zero; Check depends on this when it compares
    // all kPwdMaxText bytes.
    Clear();
    uint32_t size = n;
    ValComplementCopy(text, n, value, &size);
    length = static_cast<uint8_t>(n);
    return 0;
}

bool cPasswordDigest::Check(const char* text, bool upperCase) const
{
    if (text == nullptr)
        return false;
    const uint32_t n = static_cast<uint32_t>(strnlen(text, kPwdMaxText + 1));
    if (n == 0)
        return IsEmpty();

    // The MD5 form hashes the upper-cased text with no filler, whatever upperCase says, and only
    // texts of at most 16 characters can match it.
    if (kind == kPwdKindMd5 && length == 16 && n <= 16) {
        char upper[16];
        for (uint32_t i = 0; i < n; ++i)
            upper[i] = AsciiUpper(text[i]);
        uint8_t digest[16];
        cHash_MD5 md5;
        md5.Update(upper, n);
        md5.Final(digest);
        return std::memcmp(digest, value, 16) == 0;
    }
    if (kind == kPwdKindComplement && length <= kPwdMaxText && n <= kPwdMaxText) {
        uint8_t complemented[kPwdMaxText] = {};
        uint32_t size = n;
        ValComplementCopy(text, n, complemented, &size);
        // Both buffers are zero past n, so comparing all kPwdMaxText bytes together with the
        // length check rejects a prefix of the stored text.
        return length == n && std::memcmp(complemented, value, kPwdMaxText) == 0;
    }
    if (kind == kPwdKindSha256 && length == 32 && n <= kPwdMaxText) {
        uint8_t digest[32];
        PaddedDigest(text, n, upperCase, digest);
        return std::memcmp(digest, value, 32) == 0;
    }
    return false;
}

char* cPasswordDigest::FormatMasked(char* buffer, uint32_t size, uint32_t count) const
{
    if (buffer == nullptr || size == 0)
        return buffer;
    cTextStream ts;
    ts.Bind(buffer, size);
    // An empty digest prints nothing. Otherwise count stars are written, capped at size-1 to leave
    // room for the terminator.
    if (!IsEmpty())
        ts.AppendRepeat('*', std::min(count, size - 1));
    ts.Finish();
    return buffer;
}

char* cPasswordDigest::FormatForExport(char* buffer, uint32_t size, bool mask,
                                       uint32_t count) const
{
    // Only SHA-256 digests are exported as hex digits; a masked request or any other kind gets
    // stars instead.
    if (mask || kind != kPwdKindSha256)
        return FormatMasked(buffer, size, count);
    if (buffer == nullptr || size == 0)
        return buffer;
    static constexpr char kDigits[] = "0123456789abcdef";
    cTextStream ts;
    ts.Bind(buffer, size);
    if (!IsEmpty()) {
        for (uint8_t b : value)
            ts.AppendChar(kDigits[b >> 4]).AppendChar(kDigits[b & 0x0F]);
    }
    ts.Finish();
    return buffer;
}

uint8_t ValComplementByte(uint8_t byte)
{
    return static_cast<uint8_t>(~byte);
}

void ValComplementInPlace(void* buffer, uint32_t count)
{
    auto* p = static_cast<uint8_t*>(buffer);
    if (p == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
        p[i] = ValComplementByte(p[i]);
}

uint32_t ValComplementCopy(const void* in, uint32_t length, void* out, uint32_t* size)
{
    const auto* src = static_cast<const uint8_t*>(in);
    auto* dst = static_cast<uint8_t*>(out);
    if (src == nullptr || dst == nullptr || size == nullptr)
        return 0;
    // At most the room given is complemented, and *size is set to the number of bytes written.
    const uint32_t n = std::min(*size, length);
    for (uint32_t i = 0; i < n; ++i)
        dst[i] = ValComplementByte(src[i]);
    *size = n;
    return n;
}

// Behaves exactly like ValComplementCopy.
uint32_t IkeComplementCopy(const void* in, uint32_t length, void* out, uint32_t* size)
{
    return ValComplementCopy(in, length, out, size);
}
