// The port block of the video surveillance service (Vs, block 222): its
// defaults and value checks, the camera "SYS" values it holds and the
// camera names of the camera commands.
#include <algorithm>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_list.h"
#include "hardware/hw_service.h"
#include "hardware/io/io_port_head.h"
#include "hardware/net/port_checks.h"

namespace {

// Resource type of the Vs port, used for the port head checks, the record init and the SYS reads.
constexpr uint16_t kVsType = 744;
constexpr uint8_t kVsDefaultLog = 3;
// Default for the params 8, 9 and 10 counts.
constexpr uint8_t kDefaultMaxCount = 4;
// Longest directory path. DirCheck copies one byte more than this.
constexpr uint32_t kDirMax = 128;
constexpr char kVsWdir[] = "C:\\APP\\VS\\";
constexpr uint32_t kTcpWindowDefault = 65535;
constexpr uint32_t kTcpWindowMin = 16384;
constexpr uint32_t kTcpWindowMax = 2048000;
constexpr uint32_t kStorageMinGiB = 8;
constexpr uint32_t kStorageMaxGiB = 4000;
constexpr uint32_t kMaxDays = 365;
constexpr uint32_t kMaxSeconds = 3600;
// Tells the caller that the storage size was stored in units whose GiB value differs from the
// input; vs_params reads the stored value back to report it.
constexpr CfgError kStorageRounded = static_cast<CfgError>(376);
constexpr CfgError kDriveOutOfRange = static_cast<CfgError>(377);
constexpr uint16_t kParamStorage = 14;
// The seven SYS params 14 through 20 are read in id order by VsGetSysValues.
constexpr uint16_t kFirstSysParam = 14;
constexpr size_t kCameraNameMax = 10;

// The path of a directory parameter, bounded by its field.
CfgError DirCheck(const void* data, uint32_t length, bool emptyAllowed)
{
    // The buffer has two spare bytes, so it stays zero-terminated even when kDirMax + 1 bytes are
    // copied; a path one character over the limit still reaches the check in full.
    char text[kDirMax + 2] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, kDirMax + 1));
    if (emptyAllowed && text[0] == '\0')
        return CFG_SUCCESS;
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kDirMax));
}

// The storage directory may not lie on the system drives C, D and Z.
CfgError StorageDirCheck(const void* data, uint32_t length)
{
    const CfgError r = DirCheck(data, length, true);
    // An empty path is accepted by DirCheck, and the drive test is skipped.
    if (r != CFG_SUCCESS || length == 0)
        return r;
    // The drive is the path's first character, so "d:\rec\" gives 'D' and kDriveOutOfRange.
    const char drive = TxtToUpper(static_cast<const char*>(data)[0]);
    return drive == 'C' || drive == 'D' || drive == 'Z' ? kDriveOutOfRange : CFG_SUCCESS;
}

}  // namespace

CfgError VsCheckParam(CPortRecordVS& record, uint16_t paramId, const void* data, uint32_t length,
                      bool* storageChanged)
{
    const uint32_t value = CConfPortBlock::ValueOf(data, length);
    switch (paramId) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6: return IoCheckPortHead(paramId, value, kVsType, true, CFG_OUT_OF_RANGE);
    // Either kPortNone, or a slot from 1 up to kPortSlotCount minus one.
    case 4: return value == kPortNone || (value >= 1 && value < kPortSlotCount) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 7: return value > 1 ? CFG_OUT_OF_RANGE : CFG_SUCCESS;
    case 8: return HwCheckRange(value, 1, 16);
    case 9: return HwCheckRange(value, 0, 80);
    case 10: return HwCheckRange(value, 1, 80);
    case 11: {
        cIpQos qos{};
        std::memcpy(&qos, data, std::min<uint32_t>(length, sizeof qos));
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case 12: return DirCheck(data, length, false);
    case 13: return StorageDirCheck(data, length);
    // Out-of-range sizes are refused before any write. In range, the record and the caller's data
    // both take the units, and a size whose units convert back to another GiB value returns
    // kStorageRounded after being stored.
    case kParamStorage: {
        if (value < kStorageMinGiB || value > kStorageMaxGiB)
            return CFG_OUT_OF_RANGE;
        // The record keeps whole units: the check stores them itself.
        const uint16_t units = VsStorageUnits(value);
        if (record.p14 != units) {
            record.p14 = units;
            if (storageChanged)
                *storageChanged = true;
        }
        // The caller's value becomes the units too, for the store's write.
        if (length >= sizeof units)
            std::memcpy(const_cast<void*>(data), &units, sizeof units);
        return VsStorageGiB(units) != value ? kStorageRounded : CFG_SUCCESS;
    }
    // Accepts NOMAX or 0 to 365 days.
    case 15: return value == kVsNoMax || value <= kMaxDays ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 16: return HwCheckRange(value, 1, kMaxSeconds);
    case 17:
    case 18:
    case 19: return HwCheckRange(value, 10, kMaxSeconds);
    case 20: return HwCheckRange(value, 0, kMaxSeconds);
    case 22:
    case 23: return HwCheckRange(value, kTcpWindowMin, kTcpWindowMax);
    default: return CFG_SUCCESS;
    }
}

CfgError CConfBlockVS::SetDefaults(uint32_t instance)
{
    // Only instance 0 exists.
    if (instance != 0)
        return CFG_INVALID_INDEX;
    CPortRecordVS& r = Rec0();
    HwInitResRecord(r, kVsType, kVsDefaultLog);
    r.p7 = 1;
    r.p8 = kDefaultMaxCount;
    r.p9 = kDefaultMaxCount;
    r.p10 = kDefaultMaxCount;
    cIpQos qos{};
    qos.SetDefault();
    std::memcpy(&r.p11, &qos, sizeof qos);
    std::memcpy(r.p12, kVsWdir, sizeof kVsWdir);
    // The SYS values p14 to p20 start from the built-in set that VsGetSysValues returns in the
    // same order.
    r.p14 = kVsSysBuiltIn.storage;
    r.p15 = kVsSysBuiltIn.recMaxAge;
    r.p16 = kVsSysBuiltIn.idleRecInterval;
    r.p17 = kVsSysBuiltIn.liveRecDuration;
    r.p18 = kVsSysBuiltIn.minAlarmDuration;
    r.p19 = kVsSysBuiltIn.maxAlarmDuration;
    r.p20 = kVsSysBuiltIn.alarmHoldoff;
    r.p22 = kTcpWindowDefault;
    r.p23 = kTcpWindowDefault;
    return CFG_SUCCESS;
}

CfgError CConfBlockVS::ValidateParam(uint32_t instance, uint16_t paramId, const void* data, uint32_t* length)
{
    if (instance != 0)
        return CFG_INVALID_INDEX;
    bool changed = false;
    // A storage change is reported even when the result is kStorageRounded, since the check has
    // already written the record.
    const CfgError r = VsCheckParam(Rec0(), paramId, data, *length, &changed);
    if (changed)
        OnParamChanged(kParamStorage);
    return r;
}

CfgError VsGetSysValues(cVsSysValues* values)
{
    if (!values)
        return CFG_INVALID_POINTER;
    // The field order must follow param ids 14 to 20: storage, max age, idle interval, live
    // duration, min and max alarm duration, holdoff. It matches the p14 to p20 order in
    // SetDefaults.
    uint16_t* fields[] = {&values->storage,          &values->recMaxAge,        &values->idleRecInterval,
                          &values->liveRecDuration,  &values->minAlarmDuration, &values->maxAlarmDuration,
                          &values->alarmHoldoff};
    uint16_t paramId = kFirstSysParam;
    for (uint16_t* field : fields) {
        uint16_t value = 0;
        uint32_t length = sizeof value;
        // Reads from Vs number 1. The first failure returns, leaving earlier fields already
        // filled.
        const int r = ResGetPortParam(kVsType, 1, paramId++, &value, &length);
        if (r != CFG_SUCCESS)
            return static_cast<CfgError>(r);
        *field = value;
    }
    return CFG_SUCCESS;
}

// Matches "cam" in any case, an optional '-', then a digit, and takes only that first digit.
// "CAM-3" gives 3, "cam12" gives 1, and "cam" alone fails. Names of 10 or more characters are
// refused.
bool VsParseCameraName(const char* text, uint32_t* number)
{
    if (!text || !number)
        return false;
    const size_t length = strnlen(text, kCameraNameMax);
    if (length == 0 || length >= kCameraNameMax)
        return false;
    char lower[kCameraNameMax] = {};
    for (size_t i = 0; i < length; ++i)
        lower[i] = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (std::strncmp(lower, "cam", 3) != 0)
        return false;
    const char* digit = lower + 3;
    if (*digit == '-')
        ++digit;
    if (*digit < '0' || *digit > '9')
        return false;
    *number = static_cast<uint32_t>(*digit - '0');
    return true;
}
