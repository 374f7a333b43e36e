// The Http port block: its defaults and value checks, and the HTTP access
// lookup over the rights tables.
#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "common/values/ip_values.h"
#include "confdb/ports/port_classes.h"
#include "services/common/port_checks.h"
#include "services/files/vpath_tables.h"
#include "services/srv_service.h"

namespace {

constexpr uint16_t kHttpType = 647;
constexpr uint32_t kWindowMin = 16384;
constexpr uint32_t kWindowMax = 2048000;
constexpr uint32_t kTextMax = 128;
constexpr char kDefaultWdir[] = "C:\\APP\\HTTP\\";

// Item types of the source lists (IP, IR, RU, MR) and of the CORS list
// (TXT, RU, MR).
constexpr uint8_t kSourceListTypes[] = {8, 9, 1, 2};
constexpr uint8_t kCorsListTypes[] = {20, 1, 2};

CfgError InRange(uint32_t value, uint32_t low, uint32_t high) {
    return value < low || value > high ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
}
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

// A text field read up to its NUL, bounded by the field.
void FieldText(const void* data, uint32_t length, char (&text)[kTextMax + 2]) {
    std::memset(text, 0, sizeof text);
    std::memcpy(text, data, length < kTextMax + 1 ? length : kTextMax + 1);
}

// START-PAGE: empty or a URL file path.
CfgError CheckPage(const void* data, uint32_t length) {
    char text[kTextMax + 2];
    FieldText(data, length, text);
    return ValCheckUrlFile(text, kTextMax);
}

bool HasPrefixNoCase(const char* text, const char* prefix) {
    for (; *prefix; ++text, ++prefix)
        if (*text == '\0' || TxtToUpper(*text) != TxtToUpper(*prefix)) return false;
    return true;
}

// SYS-CSS: empty, or an optional "http:/" or "https:/" and a URL file path
// that fit together in 128 characters.
CfgError CheckCss(const void* data, uint32_t length) {
    char text[kTextMax + 2];
    FieldText(data, length, text);
    const size_t n = std::strlen(text);
    if (n == 0) return CFG_SUCCESS;
    if (n > kTextMax) return CFG_INVALID_LENGTH;
    size_t skip = 0;
    if (HasPrefixNoCase(text, "http:/"))
        skip = 6;
    else if (HasPrefixNoCase(text, "https:/"))
        skip = 7;
    if (skip > 0 && text[skip] == '\0') return CFG_INVALID_VALUE;
    return ValCheckUrlFile(text + skip, static_cast<uint32_t>(kTextMax - skip));
}

CfgError CheckGatewayUrl(const void* data, uint32_t length) {
    char text[kTextMax + 2];
    FieldText(data, length, text);
    const size_t n = std::strlen(text);
    if (n > kTextMax) return CFG_INVALID_LENGTH;
    for (size_t i = 0; i < n; ++i)
        if (static_cast<uint8_t>(text[i]) < 32) return CFG_INVALID_VALUE;
    return CFG_SUCCESS;
}

// The value rule of a parameter, without side effects.
CfgError CheckValue(uint16_t id, const void* data, uint32_t length) {
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (id) {
    case 7:
    case 19: return NoYes(value);
    case 8: return InRange(value, 5, 65535);
    case 9: {
        char text[kTextMax + 2];
        FieldText(data, length, text);
        return ValCheckDirPathNotRoot(text, kTextMax);
    }
    case 10: return CheckPage(data, length);
    case 11: return CheckCss(data, length);
    case 12: return InRange(value, 0, 255);
    case 13:
    case 14: return InRange(value, kWindowMin, kWindowMax);
    case 15: return InRange(value, 0, 2);
    case 16:
    case 20: return InRange(value, 1, 65535);
    case 17:
    case 22: return ValIsUnicastIPv4(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 18:
    case 23: return SrvCheckListRef(value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 21: return value <= 255 || value == 65535 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 24: {
        cIpQos qos{};
        std::memcpy(&qos, data, length < sizeof qos ? length : sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 25: return SrvCheckListRef(value, true, kCorsListTypes, std::size(kCorsListTypes));
    case 26: return CheckGatewayUrl(data, length);
    case 27: return SrvCheckHostOrAddr(data, length, false);
    case 28: return SrvCheckHostOrAddr(data, length, true);
    default: return id <= 6 ? SrvCheckPortHead(id, value, kHttpType, SrvLowerPort::IndexOrNone) : CFG_SUCCESS;
    }
}

}  // namespace

void HttpInitRecord(CPortRecordHTTP* record) {
    if (!record) return;
    const uint16_t index = record->head.portIndex;
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    record->head.portIndex = index;
    record->head.resType = kHttpType;
    record->head.lowerPort = kPortNone;
    record->head.active = 1;
    record->p7 = 1;
    record->p8 = 1440;
    std::memcpy(record->p9, kDefaultWdir, sizeof kDefaultWdir - 1);
    record->p12 = 30;
    record->p13 = kWindowMin;
    record->p14 = kWindowMin;
    record->p15 = 1;
    record->p16 = 80;
    record->p20 = 443;
    cIpQos qos{};
    qos.SetPrecTos(0, 0);
    std::memcpy(&record->p24, &qos, sizeof qos);
    cHostOrAddr host{};
    host.SetNameKind();
    std::memcpy(record->p27, &host, sizeof host);
    host.SetAuto();
    std::memcpy(record->p28, &host, sizeof host);
}

CfgError CConfBlockHTTP::SetDefaults(uint32_t instance) {
    if (instance != 0) return CFG_INVALID_INDEX;
    HttpInitRecord(&Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockHTTP::CheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    if (!data || !length) return CFG_INVALID_POINTER;
    const uint16_t width = ParamLength(paramId);
    if (width == 0) return CFG_INVALID_PARAM_ID;
    if (*length > width) return CFG_INVALID_LENGTH;
    return CheckValue(paramId, data, *length);
}

CfgError CConfBlockHTTP::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    const CPortRecordHTTP& rec = Rec0();
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 18: return SrvChangeListRef(rec.p18, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 23: return SrvChangeListRef(rec.p23, value, false, kSourceListTypes, std::size(kSourceListTypes));
    case 25: return SrvChangeListRef(rec.p25, value, true, kCorsListTypes, std::size(kCorsListTypes));
    case 27:
    case 28: {
        const uint8_t* stored = paramId == 27 ? rec.p27 : rec.p28;
        if (*length == sizeof(cHostOrAddr) && std::memcmp(stored, data, *length) == 0) return CFG_SUCCESS;
        if (const CfgError e = CheckValue(paramId, data, *length)) return e;
        // The caller's buffer is its own copy of the value to store.
        SrvLowerHostName(const_cast<void*>(data), *length);
        return CFG_SUCCESS;
    }
    default: return CheckValue(paramId, data, *length);
    }
}

int HttpCheckAccess(const char* path, const char* user, uint32_t prot, uint16_t* rights, uint32_t* row) {
    return vpath::CheckAccess(kHttpPathTable, kHttpRightsTable, path, user, prot, rights, row);
}
