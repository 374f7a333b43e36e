// The Smtp port block: its defaults and value checks, and the keyword tables
// of the mail service.
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "services/common/port_checks.h"
#include "services/mail/smtp_tables.h"

namespace {

// Record type passed to SrvClearRecord in SmtpInitRecord and to SrvCheckPortHead for the head
// parameters.
constexpr uint16_t kSmtpType = 655;
// Inclusive bounds of parameters 45 and 46; the lower bound is also the default of both.
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
// Parameter 25 accepts this all-ones value in place of its 100..250000 range.
constexpr uint32_t kNoMax = 0xFFFFFFFF;
// All-ones source address that CheckSourceAddr accepts beside 0 and unicast addresses; it is also
// the default of parameter 37.
constexpr uint32_t kOutIp = 0xFFFFFFFF;
// The working directory is copied into a buffer of kWdirMax + 2 zeroed bytes, so up to 129 bytes
// fit and a NUL still follows them; a path one character too long reaches ValCheckDirPathNotRoot
// intact.
constexpr size_t kWdirMax = 128;
// Upper limit on the printable length of parameter 43 and on the first byte of parameter 44.
constexpr size_t kUserMax = 60;
constexpr char kDefaultWdir[] = "C:\\APP\\MAIL\\";
constexpr char kDefaultHeloHost[] = "noname";
// The longest valid SMS-PERMIT text: "RELAY,IP,SENDER".
constexpr size_t kSmsPermitMax = 15;

// Item types of the lists a source list may name: IP, IR, RU, MR; the
// sender list: TXT, RU, MR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};
// Source lists allow four item types and sender lists three; std::size passes each count to
// SrvChangeListRef.
constexpr uint8_t kSenderListTypes[] = {20, 1, 2};

// Codes 0..2 here, 0..3 in the relay table and 0..2 in the server table match the bounds in the
// *IsValid functions below.
constexpr cCodeTableRow kSecurityRows[] = {
    {0, "NONE", "NONE"},
    {1, "STARTTLS", "STARTTLS"},
    {2, "TLS", "TLS"},
};
constexpr cCodeTableRow kRelayAuthRows[] = {
    {0, "DISABLED", "DISABLED"},
    {1, "LOGIN", "LOGIN"},
    {2, "DIGEST", "DIGEST"},
    {3, "ANY", "ANY"},
};
constexpr cCodeTableRow kServerAuthRows[] = {
    {0, "NO", "NO"},
    {1, "LOGIN", "LOGIN"},
    {2, "DIGEST", "DIGEST"},
};
// Items are bit flags: NONE is 0, and RELAY, IP and SENDER are 1, 2 and 4, so SmtpParseSmsPermit
// can OR them into one set.
constexpr cCodeTableRow kSmsPermitItems[] = {
    {0, nullptr, "NONE"},
    {1, nullptr, "RELAY"},
    {2, nullptr, "IP"},
    {4, nullptr, "SENDER"},
};
// Indexed by the flag set: 5 is RELAY (1) plus SENDER (4), giving "RELAY,SENDER"; the eight
// entries cover 0..7, the same range SmtpSmsPermitIsValid accepts.
constexpr const char* kSmsPermitNames[] = {
    "NONE", "RELAY", "IP", "RELAY,IP", "SENDER", "RELAY,SENDER", "IP,SENDER", "RELAY,IP,SENDER",
};

// Both bounds are inclusive: InRange(30, 30, 65535) succeeds and InRange(29, 30, 65535) does not.
CfgError InRange(uint32_t value, uint32_t low, uint32_t high) {
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}

// A null output pointer and an unknown name both yield CFG_INVALID_VALUE.
int ParseRow(const char* text, uint8_t* value, const cCodeTableRow* rows, uint32_t count) {
    if (!value || !TxtCodeFromName(text, value, rows, count)) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The text of a field: up to its first NUL, at most the field's size.
size_t FieldLength(const void* data, uint32_t length) {
    // strnlen stops at the field size, so a field that fills its whole buffer without a NUL is
    // never read past its end.
    return strnlen(static_cast<const char*>(data), length);
}

// Letters, digits, '-' and '.'.
bool IsHostNameText(const void* data, uint32_t length) {
    const char* text = static_cast<const char*>(data);
    const size_t n = FieldLength(data, length);
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    }
    return true;
}

// With lowerCase set, the caller's buffer is rewritten in place through const_cast, so it must be
// writable; with it clear, the text only has to pass the character check.
CfgError CheckHostName(const void* data, uint32_t length, bool lowerCase) {
    if (!IsHostNameText(data, length)) return CFG_INVALID_VALUE;
    if (lowerCase) {
        // The stored domain is always lower case: the check lowers the value it passes on.
        char* text = static_cast<char*>(const_cast<void*>(data));
        const size_t n = FieldLength(data, length);
        for (size_t i = 0; i < n; ++i)
            if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
    }
    return CFG_SUCCESS;
}

// Length is checked before content, so an overlong text reports CFG_INVALID_LENGTH even when it
// also has a bad character; blanks (32) are refused.
CfgError CheckPrintable(const void* data, uint32_t length, size_t maxLength) {
    const uint8_t* text = static_cast<const uint8_t*>(data);
    const size_t n = FieldLength(data, length);
    if (n > maxLength) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (text[i] < 33 || text[i] > 126) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

CfgError CheckSourceAddr(uint32_t value) {
    return value == 0 || value == kOutIp || ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
}

// The rule of a parameter, without the list references and the session
// counts, which need the stored record.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    // A single numeric view of the data serves the range cases; the text and structure cases read
    // data directly.
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    // Either an existing port slot or the kPortNone marker.
    case 4: return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 15:
    // Boolean parameters: only 0 and 1 pass.
    case 33: return value > 1 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 8:
    case 18:
    case 38: return InRange(value, 1, 65535);
    case 12: return InRange(value, 1, 255);
    case 13: return InRange(value, 30, 65535);
    case 16:
    case 32: return CheckHostName(data, length, true);
    case 17: {
        char text[kWdirMax + 2] = {};
        std::memcpy(text, data, length < kWdirMax + 1 ? length : kWdirMax + 1);
        return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
    }
    case 19: {
        // Two 32-bit words, address then mask, so fewer than 8 bytes cannot hold both.
        if (length < 8) return CFG_INVALID_LENGTH;
        uint32_t net[2] = {};
        std::memcpy(net, data, sizeof net);
        return static_cast<CfgError>(SmtpCheckRelayNet(net[0], net[1]));
    }
    case 21: return InRange(value, 300, 1048576);
    case 22: return InRange(value, 60, 65535);
    case 23: return InRange(value, 1, 100);
    case 24: return InRange(value, 100, 65535);
    case 25: return value == kNoMax ? CFG_SUCCESS : InRange(value, 100, 250000);
    case 26: return InRange(value, 10, 1000);
    case 28: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 30: {
        cIpQos qos{};
        // A short field leaves the rest of the zero-initialised qos structure at zero before
        // validation.
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 31: return CheckHostName(data, length, false);
    case 34: return SmtpSmsPermitIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 37: return CheckSourceAddr(value);
    case 40: return SmtpSecurityIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 41: return SmtpRelayAuthIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 42: return SmtpServerAuthIsValid(value) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 43: return CheckPrintable(data, length, kUserMax);
    // Only the first byte is compared, with the same 60 limit as the user name.
    case 44: return static_cast<const uint8_t*>(data)[0] > kUserMax ? CFG_INVALID_LENGTH : CFG_SUCCESS;
    case 45:
    case 46: return InRange(value, kWindowMin, kWindowMax);
    // Ids up to 6 go to the shared port-head check; any other id not listed here is accepted
    // unchecked.
    default: return id <= 6 ? SrvCheckPortHead(id, value, kSmtpType, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

}  // namespace

// A null record is ignored. SrvClearRecord runs before the defaults are set; the defaults p9 = 10
// and p10 + p11 = 4 satisfy the rule ValidateParam enforces, that p10 + p11 must not exceed p9.
void SmtpInitRecord(CPortRecordSMTP* record) {
    if (!record) return;
    SrvClearRecord(record, kSmtpType);
    record->p7 = 1;
    record->p8 = 25;
    record->p9 = 10;
    record->p10 = 2;
    record->p11 = 2;
    record->p12 = 10;
    record->p13 = 120;
    record->p14 = 2;
    std::memcpy(record->p17, kDefaultWdir, sizeof kDefaultWdir - 1);
    record->p18 = 100;
    SmtpRelayNetSetNone(record->p19);
    record->p21 = 432000;
    record->p22 = 300;
    record->p23 = 50;
    record->p24 = 65535;
    record->p25 = 5000;
    record->p26 = 1000;
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&record->p30, &qos, sizeof qos);
    std::memcpy(record->p31, kDefaultHeloHost, sizeof kDefaultHeloHost - 1);
    record->p34 = 1;
    record->p37 = kOutIp;
    record->p38 = 25;
    record->p45 = kWindowMin;
    record->p46 = kWindowMin;
}

// Only instance 0 exists; any other index is refused without touching the record.
CfgError CConfBlockSMTP::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    SmtpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

// Cross-field rules read the stored record. If p10 = p11 = 2, setting p9 to 3 conflicts (3 < 4)
// and 4 passes; with p9 = 10 and p11 = 2, setting p10 to 9 conflicts (11 > 10) and 8 passes.
CfgError CConfBlockSMTP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const CPortRecordSMTP& rec = Rec0();
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 9:
        if (value < 1 || value > 255) return CFG_OUT_OF_RANGE;
        return value < static_cast<uint32_t>(rec.p10) + rec.p11 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    case 10:
    case 11: {
        if (value > 255) return CFG_OUT_OF_RANGE;
        const uint32_t other = paramId == 10 ? rec.p11 : rec.p10;
        return value + other > rec.p9 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
    }
    case 20:
        // List references go through SrvChangeListRef with the current reference, the new value
        // and the allowed item types; parameter 36 alone uses the sender types.
        return SrvChangeListRef(rec.p20, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 29:
        return SrvChangeListRef(rec.p29, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 35:
        return SrvChangeListRef(rec.p35, value, true, kSourceListTypes, std::size(kSourceListTypes));
    case 36:
        return SrvChangeListRef(rec.p36, value, true, kSenderListTypes, std::size(kSenderListTypes));
    default:
        // Rules that need no stored values are shared with CheckValue.
        return CheckValue(paramId, data, *length);
    }
}

bool SmtpSecurityIsValid(uint32_t value) { return value <= 2; }
bool SmtpRelayAuthIsValid(uint32_t value) { return value <= 3; }
bool SmtpServerAuthIsValid(uint32_t value) { return value <= 2; }
bool SmtpSmsPermitIsValid(uint32_t value) { return value <= 7; }

int SmtpParseSecurity(const char* text, uint8_t* value) {
    return ParseRow(text, value, kSecurityRows, std::size(kSecurityRows));
}
int SmtpParseRelayAuth(const char* text, uint8_t* value) {
    return ParseRow(text, value, kRelayAuthRows, std::size(kRelayAuthRows));
}
int SmtpParseServerAuth(const char* text, uint8_t* value) {
    return ParseRow(text, value, kServerAuthRows, std::size(kServerAuthRows));
}
const char* SmtpSecurityName(uint32_t code) {
    return TxtCodeDescription(static_cast<int32_t>(code), kSecurityRows, std::size(kSecurityRows));
}
const char* SmtpRelayAuthName(uint32_t code) {
    return TxtCodeDescription(static_cast<int32_t>(code), kRelayAuthRows, std::size(kRelayAuthRows));
}
const char* SmtpServerAuthName(uint32_t code) {
    return TxtCodeDescription(static_cast<int32_t>(code), kServerAuthRows, std::size(kServerAuthRows));
}

int SmtpParseSmsPermitItem(const char* text, uint8_t* value) {
    return ParseRow(text, value, kSmsPermitItems, std::size(kSmsPermitItems));
}

// Items are split at each comma and their flags ORed together: "RELAY,SENDER" gives 1 | 4 = 5, and
// a repeated item such as "IP,IP" gives 2. Any item that fails to parse refuses the whole text,
// and *value is written only on success.
int SmtpParseSmsPermit(const char* text, uint8_t* value) {
    if (!text || !value) return CFG_INVALID_VALUE;
    // A text longer than the longest valid set is refused before it is copied.
    const size_t n = strnlen(text, kSmsPermitMax + 1);
    if (n == 0 || n > kSmsPermitMax) return CFG_INVALID_VALUE;
    // The buffer is zeroed and one byte longer than the limit, so the copied text always ends in a
    // NUL that strchr can rely on.
    char work[kSmsPermitMax + 1] = {};
    std::memcpy(work, text, n);
    uint8_t set = 0;
    char* item = work;
    for (;;) {
        char* comma = std::strchr(item, ',');
        if (comma) *comma = '\0';
        uint8_t flag = 0;
        if (SmtpParseSmsPermitItem(item, &flag) != CFG_SUCCESS) return CFG_INVALID_VALUE;
        set = static_cast<uint8_t>(set | flag);
        if (!comma) break;
        item = comma + 1;
    }
    *value = set;
    return CFG_SUCCESS;
}

const char* SmtpSmsPermitName(uint32_t value) {
    // Values outside 0..7 give "Unknown" instead of indexing past the table.
    return value < std::size(kSmsPermitNames) ? kSmsPermitNames[value] : "Unknown";
}

// The "no relay net" marker is 8 bytes of 0xFF, meaning address and mask are both all-ones, which
// SmtpCheckRelayNet accepts as its first case.
void SmtpRelayNetSetNone(uint8_t* value) {
    if (value) std::memset(value, 0xFF, 8);
}

// A null pointer is reported as not the marker.
bool SmtpRelayNetIsNone(const uint8_t* value) {
    if (!value) return false;
    for (int i = 0; i < 8; ++i)
        if (value[i] != 0xFF) return false;
    return true;
}

int SmtpCheckRelayNet(uint32_t address, uint32_t mask) {
    if (address == 0xFFFFFFFF && mask == 0xFFFFFFFF) return CFG_SUCCESS;
    if (address == 0) return mask == 0 ? CFG_SUCCESS : CFG_CONFLICTING_VALUE;
    if (!ValIsUnicastIPv4(address) || !ValIsNetmask(mask)) return CFG_INVALID_VALUE;
    if (!ValIsContiguousMask(mask)) return CFG_OUT_OF_RANGE;
    return (address & ~mask) != 0 ? CFG_CONFLICTING_VALUE : CFG_SUCCESS;
}
