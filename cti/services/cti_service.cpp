// Stand-in of the telephony services: the answers of a store without their
// tables. The telephony services subsystem replaces it.
#include "cti/services/cti_service.h"

#include <cstring>

#include "common/crypto/cipher.h"

namespace {

// PIN field of a DISA user row: plain text in memory, length byte and
// enciphered text in the file.
constexpr uint32_t kPinField = 22;
constexpr uint32_t kPinFieldSize = 18;
constexpr uint32_t kPinTextMax = 16;

}  // namespace

bool CtiVrRowRefersToCluster(uint32_t, uint32_t) { return false; }
bool NpvLinkRowRefersToCluster(uint32_t, uint32_t) { return false; }
uint32_t CtiSipMaxRows() { return 0; }
CfgError CtiCfCheckOwner(uint8_t, uint32_t) { return CFG_OUT_OF_RANGE; }

CfgError CtiDisaUserEncodeRow(const uint8_t* row, uint8_t* stored, uint32_t recordSize) {
    if (!row || !stored) return CFG_INVALID_POINTER;
    if (recordSize != kCtiDisaUserRowSize) return CFG_INVALID_LENGTH;
    const char* pin = reinterpret_cast<const char*>(row + kPinField);
    const uint32_t pinLength = static_cast<uint32_t>(strnlen(pin, kPinTextMax));
    std::memcpy(stored, row, recordSize);
    std::memset(stored + kPinField, 0, kPinFieldSize);
    if (pinLength == 0) return CFG_SUCCESS;
    uint32_t size = kPinFieldSize - 1;
    cCipher_Internal cipher;
    if (cipher.EncryptPadded(row + kPinField, pinLength, stored + kPinField + 1, &size))
        stored[kPinField] = static_cast<uint8_t>(size);
    return CFG_SUCCESS;
}
void CtiDisaPurgeSubServices() {}
void CtiVoRebuildNumberLists() {}
void CtiSipAssignLocPorts() {}

CfgError CtiLinkDeactivate(uint32_t) { return CFG_TABLE_NOT_PRESENT; }

CfgError DisaCheckNumberText(const char* text) {
    constexpr size_t kMaxDigits = 20;
    if (!text) return CFG_INVALID_POINTER;
    const size_t length = strnlen(text, kMaxDigits + 1);
    if (length == 0 || length > kMaxDigits) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < length; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        const bool trailingStar = text[i] == '*' && i > 0 && i + 1 == length;
        if (!digit && !trailingStar) return CFG_INVALID_VALUE;
    }
    return CFG_SUCCESS;
}
