// The accounting port block (189): defaults and set-time checks, the list of
// accepted collectors and the working directories, and the code tables of
// FILTER and CR.
#include <cstring>

#include "common/text/keyword_table.h"
#include "common/text/validators.h"
#include "common/values/field_codecs.h"
#include "common/values/ip_selectors.h"
#include "confdb/ports/port_classes.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/port_value_rules.h"
#include "lists/list_names.h"
#include "lists/list_service.h"

namespace {

constexpr uint16_t kAcntResourceType = 548;
// Errors for a working directory: a refused drive letter, and a path that is only the drive's
// root.
constexpr CfgError kDriveOutOfRange = 377;
constexpr CfgError kRootDirectory = 399;
// Longest accepted working-directory text, in characters.
constexpr uint32_t kDirMax = 128;
constexpr uint8_t kListNone = 0;
// List value meaning any list; 0 means none, and neither holds a list reference.
constexpr uint8_t kListAny = 255;

enum : uint16_t {
    kParamTos = 10,
    kParamIpSrc = 12,
    kParamCr = 14,
    kParamCrKey = 15,
    kParamSrcList = 16,
    kParamWdir1 = 27,
    kParamWdir2 = 28,
};

constexpr cCodeTableRow kFilterRows[] = {{0, "A", "ALL"}, {1, "C", "CONNECTED"}, {2, "F", "FAILED"}};
constexpr cCodeTableRow kCrRows[] = {{0, "A", "AUTO"}, {1, "Y", "YES"}};

// Rows of field id, low, high and the error returned when out of range. IpCheckRange reads them
// for ids the switch doesn't handle; CR is 0..1 and CRKEY 0..63.
constexpr cIpValueRange kRanges[] = {
    {1, 0, 1999, CFG_OUT_OF_RANGE},          {3, 0, 999, CFG_OUT_OF_RANGE},    {5, 0, 1, CFG_OUT_OF_RANGE},
    {7, 0, 1, CFG_OUT_OF_RANGE},             {8, 1, 65535, CFG_OUT_OF_RANGE},  {9, 2, 128, CFG_INVALID_VALUE},
    {11, 0, 2, CFG_INVALID_VALUE},           {kParamCr, 0, 1, CFG_INVALID_VALUE},
    {kParamCrKey, 0, 63, CFG_INVALID_VALUE}, {19, 5, 60, CFG_OUT_OF_RANGE},    {20, 5, 60, CFG_OUT_OF_RANGE},
    {21, 5, 60, CFG_OUT_OF_RANGE},           {22, 90, 240, CFG_OUT_OF_RANGE},  {23, 0, 1, CFG_OUT_OF_RANGE},
    {24, 1, 365, CFG_OUT_OF_RANGE},          {25, 1, 100, CFG_OUT_OF_RANGE},   {26, 1, 60, CFG_OUT_OF_RANGE},
    {29, 16384, 2048000, CFG_OUT_OF_RANGE},  {30, 16384, 2048000, CFG_OUT_OF_RANGE},
};

// Lower-case letters are folded first, so c, d and z are refused like C, D and Z.
bool IsDriveLetterRefused(char c) {
    const char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return u == 'C' || u == 'D' || u == 'Z';
}

// A working directory: empty, or a full path on a drive E..Y that is not the
// drive's root. The text is checked as it stands, never opened.
CfgError CheckDirectory(const void* data, uint32_t length) {
    // Two spare bytes keep the zero-filled buffer terminated after a copy of up to kDirMax
    // characters.
    char text[kDirMax + 2] = {};
    const auto* bytes = static_cast<const char*>(data);
    // The length is capped at the given size, so an unterminated value is not read past its end.
    const size_t n = strnlen(bytes, length);
    if (n == 0)
        return CFG_SUCCESS;
    if (n > kDirMax)
        return CFG_INVALID_LENGTH;
    std::memcpy(text, bytes, n);
    // A non-zero result of the path check is returned as it stands, before the drive and root
    // tests.
    const int r = ValCheckDirPathNotRoot(text, kDirMax);
    if (r != 0)
        return r;
    if (IsDriveLetterRefused(text[0]))
        return kDriveOutOfRange;
    if (std::strcmp(text + 2, "\\") == 0)
        return kRootDirectory;
    return CFG_SUCCESS;
}

bool IsAddressList(uint8_t itemType) { return itemType == 1 || itemType == 2 || itemType == 8 || itemType == 9; }

}  // namespace

int AcntFilterParse(const char* text, uint8_t* code) {
    if (!text || !code)
        return CFG_INVALID_POINTER;
    // Three is the row count of kFilterRows; a null text or code gives CFG_INVALID_POINTER.
    return TxtCodeFromName(text, code, kFilterRows, 3) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
const char* AcntFilterName(uint8_t code) { return TxtCodeDescription(code, kFilterRows, 3); }
// Codes 0..2 match the three FILTER rows, as codes 0..1 below match the two CR rows.
bool AcntFilterIsValid(uint32_t code) { return code <= 2; }

int AcntCrParse(const char* text, uint8_t* code) {
    if (!text || !code)
        return CFG_INVALID_POINTER;
    return TxtCodeFromName(text, code, kCrRows, 2) ? CFG_SUCCESS : CFG_INVALID_VALUE;
}
const char* AcntCrName(uint8_t code) { return TxtCodeDescription(code, kCrRows, 2); }
bool AcntCrIsValid(uint32_t code) { return code <= 1; }

CfgError CConfBlockACNT::SetDefaults(uint32_t instance) {
    const CfgError r = ResetRecord(instance, kAcntResourceType);
    if (r != CFG_SUCCESS)
        return r;
    CPortRecordACNT& rec = Rec0();
    rec.head.logMask = 3;
    rec.p7 = 1;
    rec.p8 = 2060;
    rec.p9 = 3;
    cIpQos qos;
    qos.SetDefault();
    std::memcpy(&rec.p10, &qos, sizeof qos);
    // Defaults sit inside kRanges: 3 for field 9 in 2..128, 120 for field 22 in 90..240, and both
    // windows at their minimum 16384.
    rec.p13 = 2060;
    // The source list starts as any, which holds no list reference.
    rec.p16 = kListAny;
    rec.p19 = 10;
    rec.p20 = 30;
    rec.p21 = 60;
    rec.p22 = 120;
    rec.p24 = 7;
    rec.p25 = 5;
    rec.p26 = 15;
    rec.p29 = 16384;
    rec.p30 = 16384;
    return CFG_SUCCESS;
}

CfgError CConfBlockACNT::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    CPortRecordACNT& rec = Rec0();
    switch (paramId) {
    case 2: return IpCheckOwnerType(ValueOf(data, *length), kAcntResourceType);
    case 4: {
        const uint32_t v = ValueOf(data, *length);
        return v == kPortNone || v < 2000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kParamTos: {
        if (*length != sizeof(cIpQos))
            return CFG_INVALID_VALUE;
        cIpQos qos;
        std::memcpy(&qos, data, sizeof qos);
        return ValQosIsValid(qos) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    }
    case kParamIpSrc: {
        const uint32_t v = ValueOf(data, *length);
        return v == 0 || ValIsUnicastIPv4(v) ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    }
    case kParamSrcList: {
        // Only the first byte of the value is read. Ids above 250 other than 255 are out of range.
        const uint8_t value = static_cast<const uint8_t*>(data)[0];
        if (value > 250 && value != kListAny)
            return CFG_OUT_OF_RANGE;
        const uint8_t old = rec.p16;
        // An unchanged value returns at once, so references are never counted twice.
        if (value == old)
            return CFG_SUCCESS;
        // The new list must exist and be of an address type, and it gets its reference before the
        // old one is dropped: changing 3 to 5 adds a reference to 5, then releases 3.
        if (value != kListNone && value != kListAny) {
            uint8_t itemType = 0;
            const int found = ListGetItemType(value, &itemType);
            if (found != 0)
                return found;
            if (!IsAddressList(itemType))
                return CFG_INVALID_LIST_TYPE;
            const int added = ListAddRef(value);
            if (added != 0)
                return added;
        }
        if (old != kListNone && old != kListAny) {
            const int released = ListRelease(old);
            if (released != 0) {
                // The new reference goes back: the stored value stays the old one.
                if (value != kListNone && value != kListAny)
                    ListRelease(value);
                return released;
            }
        }
        return CFG_SUCCESS;
    }
    case kParamWdir1:
    case kParamWdir2: return CheckDirectory(data, *length);
    default: break;
    }
    const uint32_t value = ValueOf(data, *length);
    bool found = false;
    const CfgError r = IpCheckRange(kRanges, paramId, value, &found);
    // CR and CRKEY are copied into their shadow fields.
    uint8_t* copy = paramId == kParamCr ? &rec.p17 : paramId == kParamCrKey ? &rec.p18 : nullptr;
    // The shadow copy and MarkModified happen only when the range check passed and the value
    // differs from the stored one.
    if (r == CFG_SUCCESS && copy && *copy != value) {
        *copy = static_cast<uint8_t>(value);
        MarkModified();
    }
    return r;
}
