// The control port block: defaults, value check, login modes, the default
// X.29 messages and the mail-safe system name.
#include "confdb/ports/control_port.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/crypto/password_digest.h"
#include "common/text/keyword_table.h"
#include "confdb/ports/port_classes.h"
#include "confdb/ports/port_container.h"
#include "confdb/subsystems/user_services.h"

namespace {

// These are the port types whose service password (parameter 11 of their own block) is emptied
// when the login mode crosses between legacy and any other mode.
constexpr uint16_t kSshPortType = 190;
constexpr uint16_t kTelnetPortType = 185;
constexpr uint16_t kServicePasswordParam = 11;
constexpr uint16_t kNoResourceType = 512;
constexpr uint16_t kFirstResourceType = 513;
constexpr uint16_t kLastResourceType = 753;
// kPromptMax is the character count of parameter 8. With its length byte in front, the prompt
// field takes 17 bytes.
constexpr uint32_t kPromptMax = 16;
// kX29Max bounds the length byte of parameters 11 and 12. Together with that byte, a message needs
// at most 65 bytes, which is the size of each X.29 field.
constexpr uint32_t kX29Max = 64;
constexpr const char* kSuperUser = "super";

constexpr char kDefaultPrompt[] = "MORVEK_ZVK:";
constexpr uint16_t kDefaultPacketSize = 512;
constexpr uint16_t kDefaultSessions = 7;

// X.29 "set" messages: the message code, then pairs of X.3 parameter and value.
constexpr uint8_t kX29Command[] = {2, 1, 1, 2, 1, 3, 2, 4, 0, 6, 5, 12, 1, 13, 0,
                                   14, 0, 15, 1, 16, 8, 17, 24, 18, 18, 19, 2};
constexpr uint8_t kX29Transparent[] = {2, 1, 0, 2, 0, 3, 0, 4, 2, 5, 0, 6, 0, 7, 0, 8,
                                       0, 9, 0, 10, 0, 12, 0, 13, 0, 14, 0, 15, 0, 21, 0};
// Written with their length bytes, the two default messages take 28 and 32 bytes, so both fit in
// the 65-byte fields.
static_assert(sizeof kX29Command == 27 && sizeof kX29Transparent == 31);

// Parameter 9 accepts only these eight sizes, and the default packet size of 512 is among them.
constexpr uint16_t kPacketSizes[] = {16, 32, 64, 128, 256, 512, 1024, 2048};

// Each row holds a login code followed by two strings. For code 3 those strings list the same two
// modes in opposite order.
constexpr cCodeTableRow kLoginModes[] = {
    {kCpLoginLegacy, "LEGACY", "LEGACY"},
    {kCpLoginUsers, "USERS", "USERS"},
    {kCpLoginRadius, "RADIUS", "RADIUS"},
    {kCpLoginUsersRadius, "USERS,RADIUS", "RADIUS,USERS"},
};

// Characters of a prompt that a mail address cannot carry as they are.
constexpr char kMailUnsafe[] = " \"(),:;<>@[\\]";

// The length byte is taken from N, the array's own size, so it cannot disagree with the table. The
// field must therefore hold N + 1 bytes.
template <size_t N>
void WriteMessage(uint8_t* field, const uint8_t (&message)[N]) {
    field[0] = static_cast<uint8_t>(N);
    std::memcpy(field + 1, message, N);
}

// This is true only when the length byte and every message byte both match. A field that holds the
// right bytes under a different length byte fails.
template <size_t N>
bool HoldsMessage(const uint8_t* field, const uint8_t (&message)[N]) {
    return field[0] == N && std::memcmp(field + 1, message, N) == 0;
}

// The digest is value-initialised and then Init is called on it. The result serves as the empty
// password written into every password field in this file.
cPasswordDigest EmptyDigest() {
    cPasswordDigest digest{};
    digest.Init();
    return digest;
}

// Clears the service password of the first port of a type through the
// port's own SetParam.
void ClearServicePassword(uint16_t portType) {
    // If no port of the type exists, the function returns without changing anything.
    uint16_t index = kPortNone;
    if (!PortFindByType(portType, &index)) return;
    cPasswordDigest digest = EmptyDigest();
    uint32_t length = sizeof digest;
    PortSetParam(index, kServicePasswordParam, &digest, &length);
}

// Accepts printable ASCII without the space, i.e. 33 ('!') through 126 ('~').
bool IsPromptChar(uint8_t c) { return c >= 33 && c <= 126; }

// These map case for ASCII only and ignore the C locale. Any byte outside the letter range comes
// back unchanged.
uint8_t AsciiUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// ---- Class operations ----

CfgError CConfBlockCP::SetDefaults(uint32_t instance) {
    // A failing ResetRecord, such as one for a bad instance, returns its error before any field
    // below is written.
    const CfgError r = ResetRecord(instance, kCpResourceType);
    if (r != CFG_SUCCESS) return r;
    CPortRecordCP& rec = Rec0();
    // The prompt is stored as a length byte (the string size minus its NUL, 11 here) followed by
    // the characters, with no terminator.
    rec.prompt[0] = static_cast<uint8_t>(sizeof kDefaultPrompt - 1);
    std::memcpy(rec.prompt + 1, kDefaultPrompt, sizeof kDefaultPrompt - 1);
    rec.packetSize = kDefaultPacketSize;
    rec.sessions = kDefaultSessions;
    WriteMessage(rec.x29Command, kX29Command);
    WriteMessage(rec.x29Transparent, kX29Transparent);
    rec.loginMode = kCpLoginLegacy;
    const cPasswordDigest empty = EmptyDigest();
    // All three level passwords start out as the empty digest.
    for (uint8_t* field : {rec.pwdUser, rec.pwdAdmin, rec.pwdSuper}) std::memcpy(field, &empty, sizeof empty);
    return CFG_SUCCESS;
}

CfgError CConfBlockCP::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Cases that check a number read value. Cases 8, 11, 12 and 14 to 16 read the raw bytes
    // instead.
    const uint32_t value = ValueOf(data, *length);
    CPortRecordCP& rec = Rec0();
    switch (paramId) {
    case 1:
        return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2:
        // For example, 600 is in range but is neither 512 nor kCpResourceType (545), so it gives
        // CFG_INVALID_VALUE.
        if (value != kNoResourceType && (value < kFirstResourceType || value > kLastResourceType))
            return CFG_OUT_OF_RANGE;
        return value == kNoResourceType || value == kCpResourceType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3:
        return value >= 1000 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4:
        return value != kPortNone ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 5:
    case 7:
        return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 6:
        return CheckLogMask(paramId, data, *length);
    case 8: {
        // An empty prompt is accepted without any character checks.
        if (*length == 0) return CFG_SUCCESS;
        const uint32_t count = bytes[0];
        // The length byte may not claim more characters than the data carries.
        if (count > kPromptMax || count > *length - 1) return CFG_INVALID_LENGTH;
        uint8_t upper[sizeof rec.prompt];
        // The whole data is copied, length byte included, so only characters 1..count are
        // upper-cased and any bytes after them are kept.
        std::memcpy(upper, bytes, *length);
        // For example, "ab c" with count 4 fails at the space with CFG_INVALID_VALUE, while "ab"
        // becomes "AB".
        for (uint32_t i = 1; i <= count; ++i) {
            if (!IsPromptChar(upper[i])) return CFG_INVALID_VALUE;
            upper[i] = AsciiUpper(upper[i]);
        }
        // Data that is already upper case is accepted as it stands, and *length is left unchanged.
        if (std::memcmp(upper, bytes, *length) == 0) return CFG_SUCCESS;
        // The caller's data is read-only: the upper-cased copy is stored here,
        // through the same SetParam, and the caller's bytes are not copied
        // (the length comes back 0).
        uint32_t upperLength = *length;
        const CfgError stored = SetParam(instance, paramId, upper, &upperLength);
        if (stored != CFG_SUCCESS) return stored;
        *length = 0;
        return CFG_SUCCESS;
    }
    case 9:
        return std::find(std::begin(kPacketSizes), std::end(kPacketSizes), value) == std::end(kPacketSizes)
                   ? CFG_INVALID_VALUE
                   : CFG_SUCCESS;
    case 10:
        // Sessions may range from 4 to 32 inclusive, and the default of 7 passes.
        return value < 4 || value > 32 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    case 11:
    case 12:
        // Only the length byte is checked here, against 64. Empty data passes, and the message
        // bytes themselves are never inspected.
        return *length >= 1 && bytes[0] > kX29Max ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    case 13: {
        // Codes above 3 are out of range. The new mode is written into the record inside
        // validation itself, so everything below acts on the new value.
        if (value > kCpLoginUsersRadius) return CFG_OUT_OF_RANGE;
        const uint8_t old = rec.loginMode;
        // Selecting the current mode again changes nothing and sends no notification.
        if (value == old) return CFG_SUCCESS;
        rec.loginMode = static_cast<uint8_t>(value);
        OnParamChanged(paramId);
        // The side effects run only when the mode crosses the legacy line. For example, USERS to
        // RADIUS (1 to 2) returns here, while LEGACY to USERS (0 to 1) goes on.
        if ((old == kCpLoginLegacy) == (value == kCpLoginLegacy)) return CFG_SUCCESS;
        const cPasswordDigest empty = EmptyDigest();
        // All three level passwords are emptied.
        for (uint8_t* field : {rec.pwdUser, rec.pwdAdmin, rec.pwdSuper}) std::memcpy(field, &empty, sizeof empty);
        // The super user is enabled for a non-legacy mode and disabled for legacy, but only when
        // clearing its password returns 0.
        if (StoreUsers().UserPrefClearPasswordByName(kSuperUser) == 0) {
            if (value != kCpLoginLegacy)
                StoreUsers().UserEnableByName(kSuperUser);
            else
                StoreUsers().UserDisableByName(kSuperUser);
        }
        // The first port of each of the two service types also loses its service password.
        ClearServicePassword(kSshPortType);
        ClearServicePassword(kTelnetPortType);
        return CFG_SUCCESS;
    }
    case 14:
    case 15:
    case 16: {
        cPasswordDigest digest{};
        // At most one digest's size is copied, and shorter data leaves the remaining bytes zero.
        std::memcpy(&digest, bytes, std::min<uint32_t>(*length, sizeof digest));
        const int valid = digest.Validate();
        // A nonzero result from Validate is returned as the error code itself.
        if (valid != 0) return valid;
        // A non-empty password is refused while the mode is anything but legacy, whereas an empty
        // digest is accepted in every mode.
        return !digest.IsEmpty() && rec.loginMode != kCpLoginLegacy ? CFG_INVALID_PARAM_ID : CFG_SUCCESS;
    }
    default:
        // Ids with no case of their own, 17 included, pass without checks.
        return CFG_SUCCESS;
    }
}

// ---- X.29 messages ----

bool PortCpIsX29ADefault(const CPortRecordCP* record) {
    return record && HoldsMessage(record->x29Command, kX29Command);
}

bool PortCpIsX29BDefault(const CPortRecordCP* record) {
    return record && HoldsMessage(record->x29Transparent, kX29Transparent);
}

bool PortCpSetX29ADefault(uint8_t* field) {
    if (!field) return false;
    WriteMessage(field, kX29Command);
    return true;
}

bool PortCpSetX29BDefault(uint8_t* field) {
    if (!field) return false;
    WriteMessage(field, kX29Transparent);
    return true;
}

// ---- Login modes ----

bool PortCpLoginModeIsValid(uint32_t value) { return value <= kCpLoginUsersRadius; }

int PortCpLoginModeParse(const char* text, uint8_t* code) {
    return TxtCodeFromName(text, code, kLoginModes, std::size(kLoginModes)) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

const char* PortCpLoginModeName(uint32_t code) {
    // Codes above 3 never reach the table lookup.
    if (!PortCpLoginModeIsValid(code)) return "UNKNOWN";
    return TxtCodeDescription(static_cast<int32_t>(code), kLoginModes, std::size(kLoginModes));
}

// ---- Mail-safe system name ----

int PortGetMailSafeSystemName(char* buffer, uint32_t size) {
    // The smallest size accepted is 18, although 16 characters plus the NUL need only 17.
    if (!buffer || size <= kPromptMax + 1) return CFG_INVALID_POINTER;
    uint16_t index = kPortNone;
    if (!PortFindByType(kCpPortType, &index)) return CFG_RESOURCE_NOT_PRESENT;
    // The copy is zeroed and sized like parameter 8's field, with the length byte first.
    uint8_t prompt[kPromptMax + 1] = {};
    uint32_t length = sizeof prompt;
    const int r = PortGetParam(index, 8, prompt, &length);
    if (r != CFG_SUCCESS) return r;
    // Capping the length byte at 16 keeps the loop inside both the copy and the buffer.
    const uint32_t count = std::min<uint32_t>(prompt[0], kPromptMax);
    // An empty prompt still ends the text, so that the buffer never holds
    // an unterminated one.
    for (uint32_t i = 0; i < count; ++i) {
        const char c = static_cast<char>(prompt[i + 1]);
        // strchr also matches the terminating NUL, so the c != '\0' test keeps a NUL from turning
        // into '_'. Unsafe characters become '_' and letters are lowered, so "AB:C" becomes
        // "ab_c".
        buffer[i] = std::strchr(kMailUnsafe, c) && c != '\0' ? '_' : AsciiLower(c);
    }
    buffer[count] = '\0';
    return CFG_SUCCESS;
}
