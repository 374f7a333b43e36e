// The port blocks of the I/O unit (Io) and the I/O hub (IoHub): defaults and
// value checks, and the words of the I/O log size.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "hardware/io/io_service.h"
#include "hardware/net/port_checks.h"

namespace {

constexpr uint16_t kIoType = 747;
constexpr uint16_t kIoHubType = 552;
constexpr uint8_t kIoDefaultLog = 3;
constexpr uint32_t kWdirMax = 128;
// Default working directory, copied with its terminating NUL into p11 of both blocks by
// SetDefaults.
constexpr char kIoWdir[] = "C:\\APP\\IO\\";
constexpr uint8_t kDefaultMaxRio = 4;
constexpr uint32_t kTcpWindowMin = 16384;
constexpr uint32_t kTcpWindowMax = 2048000;
constexpr uint32_t kMaxNumber = 999;

struct IoLogSize {
    const char* keyword;
    uint32_t value;
    const char* text;
};
// Each entry pairs the keyword that KwParseIoLogSize accepts with the stored value and the text
// that KwIoLogSizeText shows; IsIoLogSize accepts only these five values.
constexpr IoLogSize kIoLogSizes[] = {
    {"TINY", 10000, "TINY (~10,000)"},
    {"SMALL", 50000, "SMALL (~50,000)"},
    {"MEDIUM", 200000, "MEDIUM (~200,000)"},
    {"LARGE", 500000, "LARGE (~500,000)"},
    {"HUGE", 1000000, "HUGE (~1,000,000)"},
};

CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

CfgError LogMask(uint32_t value) { return KwIsValidLogMask(value) ? CFG_SUCCESS : CFG_INVALID_VALUE; }

CfgError WorkDir(const void* data, uint32_t length)
{
    // Zeroed buffer two bytes longer than the limit; at most 129 bytes are copied, so the text
    // stays NUL-terminated and a longer value reaches the check one character over the 128 limit,
    // e.g. 200 bytes given arrive as 129 characters.
    char text[kWdirMax + 2] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, kWdirMax + 1));
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
}

bool IsIoLogSize(uint32_t value)
{
    return std::any_of(std::begin(kIoLogSizes), std::end(kIoLogSizes),
                       [value](const IoLogSize& s) { return s.value == value; });
}

}  // namespace

int KwParseIoLogSize(const char* text, uint32_t* value)
{
    // A null or empty text gives CFG_INVALID_VALUE, and a text matching no keyword gives
    // CFG_OUT_OF_RANGE; matching ignores case, so "large" gives 500000.
    if (!text || !value || text[0] == '\0')
        return CFG_INVALID_VALUE;
    for (const IoLogSize& s : kIoLogSizes) {
        if (TxtEqualNoCase(text, s.keyword)) {
            *value = s.value;
            return CFG_SUCCESS;
        }
    }
    return CFG_OUT_OF_RANGE;
}

const char* KwIoLogSizeText(uint32_t value, char* buffer, uint32_t size)
{
    // Without a usable buffer an empty literal is returned instead of the buffer; snprintf cuts a
    // longer text to size - 1 characters and terminates it.
    if (!buffer || size == 0)
        return "";
    for (const IoLogSize& s : kIoLogSizes) {
        if (s.value == value) {
            std::snprintf(buffer, size, "%s", s.text);
            return buffer;
        }
    }
    // An unlisted value is shown by its number, e.g. 123 as "Unknown (~123)".
    std::snprintf(buffer, size, "Unknown (~%u)", static_cast<unsigned>(value));
    return buffer;
}

// The instance is not used; SetDefaults accepts only instance 0. Ids 9 and 11 read the raw data
// rather than the decoded value.
CfgError IoCheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t length)
{
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (paramId) {
    case 1: return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2: return value == 512 || value == kIoType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value > kMaxNumber ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    // Unlike the hub check, a lower port of 0 is refused here: only kPortNone or 1 up to
    // kPortSlotCount - 1 pass.
    case 4: return value == kPortNone || (value >= 1 && value < kPortSlotCount) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7: return NoYes(value);
    case 6: return LogMask(value);
    case 9: {
        // The QoS value is copied into a zeroed struct, never more than its size, so a short value
        // leaves the remaining bytes zero for the check.
        cIpQos qos{};
        std::memcpy(&qos, data, std::min<uint32_t>(length, sizeof qos));
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 10: return HwCheckRange(value, 1, 16);
    case 11: return WorkDir(data, length);
    case 12:
    case 13: return HwCheckRange(value, kTcpWindowMin, kTcpWindowMax);
    default: return CFG_SUCCESS;
    }
}

CfgError IoHubCheckParam(uint32_t, uint16_t paramId, const void* data, uint32_t length)
{
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (paramId) {
    case 1: return value >= kPortSlotCount ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 2:
        if (!ResIsValidType(value))
            return CFG_OUT_OF_RANGE;
        return value == 512 || value == kIoHubType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value > kMaxNumber ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 4: return value == kPortNone || value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 12: return NoYes(value);
    case 6: return LogMask(value);
    case 8: return HwCheckRange(value, 1, 50);
    case 9: return HwCheckRange(value, 30, 90);
    case 10: return HwCheckRange(value, 10, 1000);
    case 11: return WorkDir(data, length);
    // Only the five listed log sizes pass, e.g. 50000 but not 60000.
    case 13: return IsIoLogSize(value) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;
    }
}

CfgError CConfBlockIO::SetDefaults(uint32_t instance)
{
    // Only instance 0 exists; the record is first initialised by HwInitResRecord with the block's
    // type and default log value, then the block's own fields are filled in.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordIO& r = Rec0();
    HwInitResRecord(r, kIoType, kIoDefaultLog);
    r.p7 = 1;
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&r.p9, &qos, sizeof qos);
    r.p10 = kDefaultMaxRio;
    std::memcpy(r.p11, kIoWdir, sizeof kIoWdir);
    // Both TCP window fields start at the 16384 minimum that IoCheckParam accepts.
    r.p12 = kTcpWindowMin;
    r.p13 = kTcpWindowMin;
    return CFG_SUCCESS;
}

CfgError CConfBlockIO::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    // The length is passed on by value, so the check never changes the caller's length.
    return IoCheckParam(instance, paramId, data, *length);
}

CfgError CConfBlockIOHUB::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordIOHUB& r = Rec0();
    HwInitResRecord(r, kIoHubType, 0);
    r.p7 = 1;
    // These defaults fall inside the ranges IoHubCheckParam tests: 10 in 1..50, 60 in 30..90 and
    // 50 in 10..1000, and 50000 is the SMALL log size.
    r.p8 = 10;
    r.p9 = 60;
    r.p10 = 50;
    std::memcpy(r.p11, kIoWdir, sizeof kIoWdir);
    r.p13 = 50000;
    return CFG_SUCCESS;
}

CfgError CConfBlockIOHUB::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    return IoHubCheckParam(instance, paramId, data, *length);
}
