// Defaults and value checks of the serial, USB device, GPS and
// general-purpose port blocks: Async, AsyncU, Rjs, Ups, Blusb, Gps, GpLink
// and GpProt.
#include <algorithm>
#include <cstring>

#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "hardware/net/port_checks.h"

namespace {

constexpr uint16_t kAsyncType = 514;
constexpr uint16_t kBlusbType = 515;
constexpr uint16_t kRjsType = 521;
constexpr uint16_t kGpsType = 523;
constexpr uint16_t kAsyncUType = 526;
constexpr uint16_t kGpProtType = 585;
constexpr uint16_t kUpsType = 745;
constexpr uint8_t kDefaultLog = 3;

// The longest line description the Rjs block accepts, in bytes before the terminator.
constexpr uint32_t kRjsDescrMax = 70;
constexpr CfgError kCfgBadDescrLength = 28;
constexpr uint32_t kGpsWdirMax = 128;
// The default GPS working directory. sizeof includes the terminator, so the copy into p15 writes
// the terminator too.
constexpr char kGpsWdir[] = "C:\\APP\\GPS\\";
constexpr uint32_t kUpsPhaseMax = 300000;

// Accepts only 0 or 1.
CfgError NoYes(uint32_t value) { return value > 1 ? CFG_INVALID_VALUE : CFG_SUCCESS; }

}  // namespace

// ---- Async and AsyncU ----

CfgError CConfBlockASYNC::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    // Async, AsyncU and Blusb have no settings past the shared head.
    HwInitResRecord(Rec0(), kAsyncType, kDefaultLog);
    return CFG_SUCCESS;
}

CfgError CConfBlockASYNC::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    return HwCheckResPortHead(paramId, ValueOf(data, *length), kAsyncType);
}

CfgError CConfBlockASYNCU::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    HwInitResRecord(Rec0(), kAsyncUType, kDefaultLog);
    return CFG_SUCCESS;
}

CfgError CConfBlockASYNCU::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    return HwCheckResPortHead(paramId, ValueOf(data, *length), kAsyncUType);
}

// ---- Blusb ----

CfgError CConfBlockBLUSB::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    HwInitResRecord(Rec0(), kBlusbType, kDefaultLog);
    return CFG_SUCCESS;
}

CfgError CConfBlockBLUSB::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    return HwCheckResPortHead(paramId, ValueOf(data, *length), kBlusbType);
}

// ---- Rjs ----

CfgError CConfBlockRJS::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordRJS& r = Rec0();
    HwInitResRecord(r, kRjsType, kDefaultLog);
    r.p7 = 1;
    r.p8 = 120;
    r.p9 = 1;
    return CFG_SUCCESS;
}

CfgError CConfBlockRJS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    // Ids 18 to 25 are text, so they are checked before the numeric switch, and the number read
    // above is not used for them.
    if (paramId >= 18 && paramId <= 25) {
        // A line description: up to its terminator within the field.
        const auto* text = static_cast<const uint8_t*>(data);
        // The text ends at the first zero byte or at the given length, whichever comes first.
        const size_t n = strnlen(static_cast<const char*>(data), *length);
        if (n > kRjsDescrMax)
            return kCfgBadDescrLength;
        for (size_t i = 0; i < n; ++i)
            if (text[i] < 32 || text[i] > 126)
                return CFG_INVALID_VALUE;
        return CFG_SUCCESS;
    }
    switch (paramId) {
    case 7:
    case 9: return NoYes(value);
    case 8: return HwCheckRange(value, 10, 600);
    default:
        // Ids 10 to 17 each take a value from 0 to 2.
        if (paramId >= 10 && paramId <= 17)
            return value > 2 ? CFG_INVALID_VALUE : CFG_SUCCESS;
        return HwCheckResPortHead(paramId, value, kRjsType);
    }
}

// ---- Ups ----

CfgError CConfBlockUPS::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordUPS& r = Rec0();
    HwInitResRecord(r, kUpsType, kDefaultLog);
    r.p7 = 1000;
    r.p8 = 500;
    r.p9 = 1;
    r.p10 = 1;
    r.p12 = 1000;
    r.p13 = 1000;
    r.p14 = 1000;
    r.p15 = 57000;
    return CFG_SUCCESS;
}

CfgError CConfBlockUPS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return HwCheckRange(value, 0, 60000);
    case 8: return HwCheckRange(value, 0, 500);
    case 9: return NoYes(value);
    case 10: return HwCheckRange(value, 0, 255);
    case 11: return value > 3 ? CFG_INVALID_VALUE : CFG_SUCCESS;
    // Id 20 is accepted without a check.
    case 20: return CFG_SUCCESS;
    default:
        // Ids 12 to 19 share one range, 0 to 300000.
        if (paramId >= 12 && paramId <= 19)
            return HwCheckRange(value, 0, kUpsPhaseMax);
        return HwCheckResPortHead(paramId, value, kUpsType);
    }
}

// ---- Gps ----

CfgError CConfBlockGPS::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordGPS& r = Rec0();
    HwInitResRecord(r, kGpsType, kDefaultLog);
    r.p7 = 1;
    // Parameters p8 to p13 all default to 2.
    r.p8 = r.p9 = r.p10 = r.p11 = r.p12 = r.p13 = 2;
    r.p14 = 1;
    std::memcpy(r.p15, kGpsWdir, sizeof kGpsWdir);
    r.p16 = 10;
    return CFG_SUCCESS;
}

CfgError CConfBlockGPS::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7:
    case 14: return NoYes(value);
    case 8:
    case 13: return HwCheckRange(value, 1, 255);
    case 9:
    case 10:
    case 11:
    case 12:
    case 16: return HwCheckRange(value, 0, 255);
    case 15: {
        // The buffer is zeroed and two bytes larger than the maximum.
        char text[kGpsWdirMax + 2] = {};
        // At most 129 bytes are copied, so the text always ends in a zero byte before
        // ValCheckDirPathNotRoot reads it.
        std::memcpy(text, data, std::min<uint32_t>(*length, kGpsWdirMax + 1));
        return ValCheckDirPathNotRoot(text, kGpsWdirMax);
    }
    // Id 17 is accepted without a check.
    case 17: return CFG_SUCCESS;
    default: return HwCheckResPortHead(paramId, value, kGpsType);
    }
}

// ---- GpLink and GpProt ----

namespace {

// Parameters 1 to 6 of the general-purpose layers: the own port index
// 1..1999 (these blocks never sit at index 0); any type and number; the lower
// port 1..1999 or none; active and the log mask 0 or 1.
CfgError CheckGpHead(uint16_t paramId, uint32_t value)
{
    switch (paramId) {
    // Index 0 is refused here, unlike the EthMod own-index check, which allows it.
    case 1: return value >= 1 && value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return value == kPortNone || (value >= 1 && value < kPortSlotCount) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 6: return NoYes(value);
    // Type, number and any id above 6 are accepted here.
    default: return CFG_SUCCESS;
    }
}

}  // namespace

CfgError CConfBlockGPLINK::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    // GpLink's head gets type code 512 and log value 0, not its own type and log 3.
    HwInitResRecord(Rec0(), 512, 0);
    return CFG_SUCCESS;
}

CfgError CConfBlockGPLINK::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    // Ids 19 and 20 are text checked by GpCheckText. Every other id goes through the
    // general-purpose head check, which accepts ids above 6.
    if (paramId == 19 || paramId == 20)
        return GpCheckText(data, *length);
    return CheckGpHead(paramId, ValueOf(data, *length));
}

CfgError CConfBlockGPPROT::SetDefaults(uint32_t instance)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordGPPROT& r = Rec0();
    HwInitResRecord(r, kGpProtType, 0);
    r.p22 = 1;
    r.ps = 128;
    return CFG_SUCCESS;
}

CfgError CConfBlockGPPROT::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length)
{
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 7: return NoYes(value);
    case 20:
    case 21: return GpCheckText(data, *length);
    // The value must fit in 16 bits and also pass ValIsPow2Size.
    case 24: return value > 0xFFFF || !ValIsPow2Size(static_cast<uint16_t>(value)) ? CFG_INVALID_VALUE : CFG_SUCCESS;
    // GpProt ids with no case of their own fall back to the general-purpose head rules.
    default: return CheckGpHead(paramId, value);
    }
}
