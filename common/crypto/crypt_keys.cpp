/*
 * Hands out the fixed key material from the settings header: the built-in key block, the default
 * crypt key, its description and the filler text. The static_asserts tie the settings arrays to
 * the sizes declared in cipher.h, so a mismatch fails the build.
 */
#include "common/crypto/cipher.h"
#include "common/settings.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kDefaultKeyDesc[] = "Default_encryption/decryption_key";
static_assert(sizeof kDefaultKeyDesc == 34);
static_assert(sizeof kSettingsInternalKeyBlock == kInternalKeyBlockSize);
static_assert(sizeof kSettingsDefaultCryptKey == kDefaultCryptKeySize);
static_assert(sizeof kSettingsCryptFillerText == kCryptFillerTextSize + 1);

// Copies minimum bytes but reports copied in *size. The two differ only for the description, whose
// terminator is copied but not counted: 34 bytes are copied and 33 are reported.
int CopyOut(void* buffer, uint32_t* size, const void* data, uint32_t minimum, uint32_t copied)
{
    if (buffer == nullptr || size == nullptr)
        return 2;
    if (*size < minimum)
        return 1;
    std::memcpy(buffer, data, minimum);
    *size = copied;
    return 0;
}

} // namespace

int CipherLoadInternalKey(uint8_t* buffer, uint32_t count)
{
    if (buffer == nullptr)
        return 0;
    // The 47-byte block repeats from its start. For a count of 100, the loop copies 47, then 47,
    // then 6 bytes.
    for (uint32_t pos = 0; pos < count;) {
        const uint32_t n = std::min(count - pos, kInternalKeyBlockSize);
        std::memcpy(buffer + pos, kSettingsInternalKeyBlock, n);
        pos += n;
    }
    return 1;
}

void CipherInternalKeyBlob(const uint8_t** data, uint32_t* length)
{
    if (data != nullptr)
        *data = kSettingsInternalKeyBlock;
    if (length != nullptr)
        *length = kInternalKeyBlockSize;
}

int CryptGetDefaultKey(uint8_t* buffer, uint32_t* size)
{
    return CopyOut(buffer, size, kSettingsDefaultCryptKey, kDefaultCryptKeySize,
                   kDefaultCryptKeySize);
}

int CryptGetDefaultKeyDesc(char* buffer, uint32_t* size)
{
    return CopyOut(buffer, size, kDefaultKeyDesc, sizeof kDefaultKeyDesc,
                   sizeof kDefaultKeyDesc - 1);
}

int CryptGetFillerText(char* buffer, uint32_t* size)
{
    return CopyOut(buffer, size, kSettingsCryptFillerText, kCryptFillerTextSize,
                   kCryptFillerTextSize);
}

const char* CryptFillerText()
{
    return kSettingsCryptFillerText;
}
