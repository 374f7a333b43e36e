// Defaults and value checks of the Ssl and X509 port blocks, the TLS
// version names and the key passwords.
#include "services/tls/tls_blocks.h"

#include <algorithm>
#include <cstring>

#include "cli/param_printers.h"
#include "common/crypto/password_digest.h"
#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/value_keywords.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "services/common/port_checks.h"

namespace {

// Type codes written into the record heads and checked by SrvCheckPortHead; 14 is the X509
// key-password id, the only one X509GetKeyPasswordText accepts.
constexpr uint16_t kSslType = 736;
constexpr uint16_t kX509Type = 738;
constexpr uint16_t kX509KeyPassword = 14;

constexpr uint32_t kPathMax = 128;
constexpr uint32_t kKeyPasswordMin = 4;
constexpr uint32_t kKeyPasswordMax = 64;
// One length byte followed by up to 64 password bytes.
constexpr uint32_t kKeyPasswordField = kKeyPasswordMax + 1;
// With its NUL this takes 5 bytes, the smallest output GetKeyPasswordText accepts; "DFT" fits in
// the same space.
constexpr char kMaskedKey[] = "****";
constexpr char kDefaultKey[] = "DFT";

constexpr char kSslWdir[] = "C:\\APP\\SSL\\";
constexpr char kX509PathCa[] = "C:\\APP\\X509\\CA\\";
constexpr char kX509PathPeer[] = "C:\\APP\\X509\\PEER\\";
constexpr char kX509PathLocal[] = "C:\\APP\\X509\\LOCAL\\";

struct TlsVersionsName {
    uint8_t value;
    const char* name;
};
// SslTlsVersionsAreValid accepts exactly the values listed here, 1 to 6 and 255.
constexpr TlsVersionsName kTlsVersionNames[] = {
    {1, "1.0"}, {2, "1.1"}, {3, "1.0,1.1"}, {4, "1.2"}, {5, "1.0,1.2"}, {6, "1.1,1.2"}, {255, "ALL"},
};

// Both bounds are inclusive: InRange(600, 10, 600) succeeds and InRange(601, 10, 600) is out of
// range.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high)
{
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// The literal is copied without its NUL, so the terminator must come from the field already being
// zero. The static_assert refuses at compile time a literal longer than the field.
template <size_t N, size_t M>
void SetPath(uint8_t (&field)[N], const char (&path)[M])
{
    static_assert(M <= N);
    std::memcpy(field, path, M - 1);
}

// A directory field read up to its NUL.
CfgError CheckPath(const void* data, uint32_t length, bool rootAllowed)
{
    // At most 129 bytes are copied into this 130-byte buffer, so the text always ends in NUL. A
    // 129-character path still reaches the validator, which judges it against the 128 limit.
    char text[kPathMax + 2] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, kPathMax + 1));
    return static_cast<CfgError>(rootAllowed ? ValCheckDirPath(text, kPathMax, true)
                                             : ValCheckDirPathNotRoot(text, kPathMax));
}

CfgError CheckKeyPassword(const void* data, uint32_t length)
{
    const uint8_t n = length > 0 ? *static_cast<const uint8_t*>(data) : 0;
    // Length 0 is the empty password. Otherwise the length must be 4..64 and smaller than the
    // input size, so the bytes it claims can follow it. A 65-byte field claiming 64 passes; a
    // 10-byte input claiming 20 fails.
    return n == 0 || (n >= kKeyPasswordMin && n <= kKeyPasswordMax && n < length) ? CFG_SUCCESS
                                                                                     : CFG_INVALID_LENGTH;
}

CfgError SetKeyPassword(uint16_t port, uint16_t paramId, const char* text, uint32_t length)
{
    if (!text)
        return CFG_INVALID_VALUE;
    uint8_t field[kKeyPasswordField] = {};
    // Counting stops at 65, so a 70-character text counts as 65 and is refused below as too long.
    const size_t n = strnlen(text, std::min<uint32_t>(length, kKeyPasswordMax + 1));
    // "DFT" in any case leaves the field all zero, which is the empty password that
    // GetKeyPasswordText reports as "DFT".
    if (!TxtEqualNoCase(text, kDefaultKey)) {
        if (n < kKeyPasswordMin || n > kKeyPasswordMax)
            return CFG_INVALID_LENGTH;
        for (size_t i = 0; i < n; ++i) {
            const auto c = static_cast<uint8_t>(text[i]);
            if (c < 32 || c > 126)
                return CFG_INVALID_VALUE;
        }
        // The length goes in byte 0 and the copied bytes in the 64 bytes after it.
        field[0] = static_cast<uint8_t>(n);
        uint32_t size = kKeyPasswordMax;
        IkeComplementCopy(text, static_cast<uint32_t>(n), field + 1, &size);
    }
    uint32_t size = sizeof field;
    const CfgError r = PortSetParam(port, paramId, field, &size);
    // The local copy is wiped whatever PortSetParam returned.
    std::memset(field, 0, sizeof field);
    return r;
}

CfgError GetKeyPasswordText(uint16_t port, uint16_t paramId, char* out, uint32_t size)
{
    if (!out)
        return CFG_INVALID_POINTER;
    if (size < sizeof kMaskedKey)
        return CFG_INVALID_LENGTH;
    uint8_t field[kKeyPasswordField] = {};
    uint32_t length = sizeof field;
    const CfgError r = PortGetParam(port, paramId, field, &length);
    if (r != CFG_SUCCESS)
        return r;
    // Only the length byte decides the answer, so the stored password bytes never reach the
    // output.
    std::strcpy(out, field[0] != 0 ? kMaskedKey : kDefaultKey);
    std::memset(field, 0, sizeof field);
    return CFG_SUCCESS;
}

}  // namespace

void SslInitRecord(CPortRecordSSL* record)
{
    if (!record)
        return;
    // The p15 path relies on this clear for its terminator.
    SrvClearRecord(record, kSslType);
    record->p7 = 1;
    record->p8 = 4;
    record->p9 = 20;
    record->p10 = 300;
    record->p13 = kTlsAllVersions;
    record->p14 = kTlsAllVersions;
    SetPath(record->p15, kSslWdir);
}

bool SslTlsVersionsAreValid(uint32_t value) { return (value >= 1 && value <= 6) || value == 255; }

const char* SslTlsVersionsName(uint32_t value)
{
    for (const TlsVersionsName& row : kTlsVersionNames) {
        if (row.value == value)
            return row.name;
    }
    return "Unknown";
}

CfgError SslSetKeyPassword(uint16_t port, uint16_t paramId, const char* text, uint32_t length)
{
    return SetKeyPassword(port, paramId, text, length);
}

CfgError X509SetKeyPassword(uint16_t port, uint16_t paramId, const char* text, uint32_t length)
{
    return SetKeyPassword(port, paramId, text, length);
}

CfgError SslGetKeyPasswordText(uint16_t port, uint16_t paramId, char* out, uint32_t size)
{
    return GetKeyPasswordText(port, paramId, out, size);
}

CfgError X509GetKeyPasswordText(uint16_t port, uint16_t paramId, char* out, uint32_t size)
{
    if (paramId != kX509KeyPassword)
        return CFG_INVALID_PARAM_ID;
    return GetKeyPasswordText(port, paramId, out, size);
}

char* SslFormatCertPath(const char* path, uint32_t indent, char* out, uint32_t size)
{
    return CliWrapTextOrSys(path, indent, out, size);
}

// ---- Ssl ----

CfgError CConfBlockSSL::SetDefaults(uint32_t instance)
{
    // Each block holds one record, instance 0.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    SslInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockSSL::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // The path and password cases ignore this integer and check the raw bytes instead.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 4: return value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 7: return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 8: return InRange(value, 0, 255);
    case 9: return InRange(value, 10, 600);
    case 10: return InRange(value, 60, 7200);
    case 11: return CheckKeyPassword(data, *length);
    // CERT-PATH may name a root directory, but the working directory in 15 may not.
    case 12: return CheckPath(data, *length, true);
    case 13:
    case 14: return SslTlsVersionsAreValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 15: return CheckPath(data, *length, false);
    case 16: return CFG_SUCCESS;
    // The remaining ids, the head among them, are checked against the SSL type, and the lower port
    // may only be none.
    default: return SrvCheckPortHead(paramId, value, kSslType, SrvLowerPort::NoneOnly);
    }
}

// ---- X509 ----

CfgError CConfBlockX509::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    // The order matches the SSL defaults: clear first, then the numbers, then the paths, whose
    // terminators come from the clear.
    CPortRecordX509& record = Rec0();
    SrvClearRecord(&record, kX509Type);
    record.p7 = 1;
    record.p8 = 16;
    record.p9 = 16;
    record.p10 = 16;
    SetPath(record.p11, kX509PathCa);
    SetPath(record.p12, kX509PathPeer);
    SetPath(record.p13, kX509PathLocal);
    return CFG_SUCCESS;
}

CfgError CConfBlockX509::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    // Unlike SSL, the X509 lower port may name any port slot as well as none.
    case 4: return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7: return value > 1 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 8:
    case 9:
    // The three certificate limits share 16..255, and each defaults to its lower bound.
    case 10: return InRange(value, 16, 255);
    case 11:
    case 12:
    case 13: return CheckPath(data, *length, true);
    case 14: return CheckKeyPassword(data, *length);
    default: return SrvCheckPortHead(paramId, value, kX509Type, SrvLowerPort::IndexOrNone);
    }
}
