// Secret fields of ports and tables: password digests and counted,
// byte-complemented texts.
#include "confdb/ports/port_secrets.h"

#include <cstring>

#include "common/crypto/password_digest.h"
#include "common/text/validators.h"
#include "confdb/ports/port_container.h"
#include "confdb/tab_manager.h"
#include "confdb/subsystems/srv_services.h"

namespace {

// These match the port type table's rows 197 Radius and 209 DDns.
constexpr uint16_t kTypeRadius = 197;
constexpr uint16_t kTypeDDns = 209;
// A stored secret is counted by one byte and never longer than this.
constexpr uint32_t kSecretMax = 127;

// Which characters a secret of this field may hold.
enum class SecretChars { Graphic, Printable, Radius };

// Only three pairs differ: Radius parameters 18 and 21, and DDns parameter 16. Every other pair,
// such as type 197 with parameter 20, uses the graphic rule.
SecretChars CharsOf(uint16_t portType, uint16_t paramId) {
    if (portType == kTypeRadius && (paramId == 18 || paramId == 21))
        return SecretChars::Radius;
    if (portType == kTypeDDns && paramId == 16)
        return SecretChars::Printable;
    return SecretChars::Graphic;
}

// The value {length; complemented text; zero fill} of fieldSize + 1 bytes.
CfgError BuildSecret(const char* text, uint32_t fieldSize, SecretChars chars, uint8_t* value, uint32_t* length) {
    if (text == nullptr)
        return CFG_INVALID_VALUE;
    // strnlen stops at 128, so an overlong text is never scanned to its end. A 200-character text
    // gives n = 128, which exceeds kSecretMax and returns CFG_INVALID_LENGTH.
    const uint32_t n = static_cast<uint32_t>(strnlen(text, kSecretMax + 1));
    if (n > fieldSize || n > kSecretMax)
        return CFG_INVALID_LENGTH;
    // An empty text skips the character check and is stored as length 0 with an all-zero field.
    if (n > 0) {
        bool ok = false;
        switch (chars) {
        case SecretChars::Radius: ok = StoreServices().RadiusIsValidSecretText(text); break;
        case SecretChars::Printable: ok = ValIsPrintableBytes(text, n); break;
        case SecretChars::Graphic: ok = ValIsGraphicBytes(text, n); break;
        }
        if (!ok)
            return CFG_INVALID_VALUE;
    }
    // value must hold fieldSize + 1 bytes; both callers pass a buffer of kSecretFieldMax + 1 = 256
    // after checking fieldSize ≤ 255. The zero fill leaves every byte after the text at 0.
    std::memset(value, 0, fieldSize + 1);
    value[0] = static_cast<uint8_t>(n);
    uint32_t size = n;
    // size goes in as n; what the copy writes back is not used.
    ValComplementCopy(text, n, value + 1, &size);
    *length = fieldSize + 1;
    return CFG_SUCCESS;
}

}  // namespace

CfgError PortSetPasswordDigest(uint16_t index, uint16_t paramId, const char* text) {
    if (text == nullptr)
        return CFG_INVALID_VALUE;
    cPasswordDigest digest;
    digest.Init();
    // Any nonzero result of the digest is returned as the store result.
    const int r = digest.SetFromText(text, true);
    if (r != 0)
        return r;
    uint32_t length = sizeof digest;
    return PortSetParam(index, paramId, &digest, &length);
}

CfgError PortSetSecretText(uint16_t index, uint16_t paramId, uint32_t fieldSize, const char* text) {
    // Checked before the buffer is used: a fieldSize of 255 needs all 256 bytes of value.
    if (fieldSize > kSecretFieldMax)
        return CFG_INVALID_LENGTH;
    uint8_t value[kSecretFieldMax + 1];
    uint32_t length = 0;
    // For an absent port, PortGetType gives 0, so CharsOf picks the graphic rule and PortSetParam
    // reports the absence.
    const CfgError r = BuildSecret(text, fieldSize, CharsOf(PortGetType(index), paramId), value, &length);
    if (r != CFG_SUCCESS)
        return r;
    return PortSetParam(index, paramId, value, &length);
}

CfgError TabSetSecretText(uint16_t tableId, uint32_t row, uint16_t paramId, uint32_t fieldSize, const char* text) {
    // The table is checked first, so an absent table reports 10 even when fieldSize is too large.
    CTabConfBlock* table = TabGet(tableId);
    if (table == nullptr)
        return CFG_TABLE_NOT_PRESENT;
    if (fieldSize > kSecretFieldMax)
        return CFG_INVALID_LENGTH;
    uint8_t value[kSecretFieldMax + 1];
    uint32_t length = 0;
    const CfgError r = BuildSecret(text, fieldSize, SecretChars::Graphic, value, &length);
    if (r != CFG_SUCCESS)
        return r;
    return table->SetParam(row, paramId, value, &length);
}
