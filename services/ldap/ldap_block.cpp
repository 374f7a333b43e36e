// The Ldap port block: its defaults and value checks, and the syntax check
// of distinguished names.
#include <cstring>
#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "services/common/port_checks.h"
#include "services/ldap/ldap_tables.h"
#include "services/srv_service.h"

namespace {

// Resource type stamped into the record head and passed to SrvCheckPortHead for ids 1..6.
constexpr uint16_t kLdapType = 665;
// Range of ids 31, 32, 34 and 35; the defaults use the minimum.
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
// Limit on the root DN (id 19) and on the directory path (id 20), in characters.
constexpr size_t kRootMax = 128;
constexpr char kDefaultWdir[] = "C:\\APP\\LDAP\\";

// Item types of the lists a source list may name: IP, IR, RU, MR.
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};

constexpr cCodeTableRow kDnFirstAttrs[] = {
    {0, "cn", "cn"},
    {1, "uid", "uid"},
};

CfgError InRange(uint32_t value, uint32_t low, uint32_t high) {
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}
CfgError NoYes(uint32_t value, CfgError refusal = CFG_INVALID_VALUE) { return value > 1 ? refusal : CFG_SUCCESS; }

// The value rule of a parameter, without side effects.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 7: return InRange(value, 2048, 4096);
    case 8: {
        cIpQos qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 9:
    case 27:
    case 30: return InRange(value, 30, 3600);
    case 10:
    case 22: return NoYes(value);
    case 11:
    case 23: return InRange(value, 1, 255);
    // Id 12 accepts only 389.
    case 12: return value == 389 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 13: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 14: return SrvCheckListRef(value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 17: return InRange(value, 100, 10000);
    case 18: return InRange(value, 0, 1);
    case 19: {
        char text[kRootMax + 1] = {};
        // At most 128 bytes go into a zeroed 129-byte buffer, so the text is terminated even when
        // the data has no NUL.
        std::memcpy(text, data, length < kRootMax ? length : kRootMax);
        return static_cast<CfgError>(LdapCheckRootDn(text));
    }
    case 20: {
        // Up to 129 bytes are copied, one past the limit. A 129-character path therefore reaches
        // ValCheckDirPathNotRoot and is refused there, not silently cut.
        char text[kRootMax + 2] = {};
        std::memcpy(text, data, length < kRootMax + 1 ? length : kRootMax + 1);
        return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kRootMax));
    }
    case 24: return InRange(value, 0, 32);
    case 28: return InRange(value, 1, 3600);
    case 29: return NoYes(value, CFG_OUT_OF_RANGE);
    case 31:
    case 32:
    case 34:
    case 35: return InRange(value, kWindowMin, kWindowMax);
    // Ids 1..6 are the common port head. Any id not listed, such as 15 or 21, passes unchecked.
    default: return id <= 6 ? SrvCheckPortHead(id, value, kLdapType, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

}  // namespace

void LdapInitRecord(CPortRecordLDAP* record) {
    if (!record) return;
    // The port index belongs to the port container and stays.
    const uint16_t index = record->head.portIndex;
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->head.portIndex = index;
    record->head.resType = kLdapType;
    record->head.lowerPort = kPortNone;
    record->head.active = 1;
    record->p7 = 2048;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&record->p8, &qos, sizeof qos);
    record->p9 = 60;
    record->p11 = 10;
    record->p12 = 389;
    record->p17 = 1000;
    // Both texts are copied without their NUL; the zeroed record supplies it.
    std::memcpy(record->p19, kLdapDefaultBaseDn, std::strlen(kLdapDefaultBaseDn));
    std::memcpy(record->p20, kDefaultWdir, sizeof kDefaultWdir - 1);
    record->p23 = 5;
    record->p24 = 10;
    record->p27 = 60;
    record->p28 = 60;
    record->p29 = 1;
    record->p30 = 60;
    record->p31 = kWindowMin;
    record->p32 = kWindowMin;
    record->p34 = kWindowMin;
    record->p35 = kWindowMin;
}

CfgError CConfBlockLDAP::SetDefaults(uint32_t instance) {
    // The block has a single record, so any other instance is refused.
    if (instance != 0) return CFG_INVALID_INDEX;
    LdapInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockLDAP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    switch (paramId) {
    case 14:
        // Id 14 goes through SrvChangeListRef with the current value of p14 instead of the plain
        // check used by CheckValue.
        return SrvChangeListRef(Rec0().p14, ValueOf(data, *length), false, kSourceListTypes,
                                std::size(kSourceListTypes));
    case 19:
        // The root is a text of at most 128 characters: its last byte is the NUL.
        if (*length >= sizeof Rec0().p19) static_cast<char*>(const_cast<void*>(data))[kRootMax] = '\0';
        return CheckValue(paramId, data, *length);
    default:
        return CheckValue(paramId, data, *length);
    }
}

// A DN here is one or more attr=value parts joined by commas. attr is one or more ASCII letters.
// value is non-empty, may contain '=', and has no leading or trailing space. For example,
// "cn=a,dc=b" gives count 2; "cn= a", "=a" and "cn=a," fail. count is set only on success.
bool SrvLdapCheckDn(const char* text, uint32_t* count) {
    if (count) *count = 0;
    if (!text) return false;
    bool inValue = false;
    uint32_t components = 0;
    uint32_t partLength = 0;
    char last = '\0';
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (!inValue) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                ++partLength;
                continue;
            }
            if (c != '=' || partLength == 0) return false;
            inValue = true;
            partLength = 0;
            last = '\0';
            continue;
        }
        // A space as the first value character is refused.
        if (c == ' ' && partLength == 0) return false;
        if (c == ',') {
            if (partLength == 0 || last == ' ') return false;
            ++components;
            inValue = false;
            partLength = 0;
            continue;
        }
        ++partLength;
        last = c;
    }
    // Text ending in a name with no '=' or an empty value fails here, as does an empty text.
    if (!inValue || partLength == 0 || last == ' ') return false;
    if (count) *count = components + 1;
    return true;
}

// A root DN is 1..128 printable characters, none of " # + ; < > \, and exactly two components. For
// example, "dc=example,dc=com" passes, while "dc=com" gives CFG_INVALID_VALUE.
int LdapCheckRootDn(const char* text) {
    if (!text) return CFG_INVALID_VALUE;
    const size_t n = strnlen(text, kRootMax + 1);
    if (n == 0 || n > kRootMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (!ValIsPrintable(static_cast<uint8_t>(c)) || std::strchr("\"#+;<>\\", c)) return CFG_OUT_OF_RANGE;
    }
    uint32_t components = 0;
    return SrvLdapCheckDn(text, &components) && components == 2 ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

int LdapParseDnFirstAttr(const char* text, uint8_t* value) {
    // A null output pointer and an unknown name both give CFG_INVALID_VALUE.
    if (!value || !TxtCodeFromName(text, value, kDnFirstAttrs, std::size(kDnFirstAttrs))) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

const char* LdapDnFirstAttrName(uint32_t code) {
    return TxtCodeShortName(static_cast<int32_t>(code), kDnFirstAttrs, std::size(kDnFirstAttrs));
}
