// The traffic analyzer's port block (165): its defaults and value checks.
#include <cstddef>
#include <cstring>

#include "common/text/text_utils.h"
#include "common/values/field_codecs.h"
#include "common/values/party_number.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"
#include "diag/trfa_service.h"
#include "lists/list_service.h"

namespace {

// Ten repeated sets, each a numbers field and a name field, kSetStride bytes apart from one set to
// the next.
constexpr uint32_t kSets = 10;
constexpr uint32_t kSetStride = 41;
// Name field size: up to 16 characters plus a terminator.
constexpr uint32_t kSetNameSize = 17;
constexpr uint32_t kDirMax = 128;
// Parameter ids 13 to 32 cover the ten sets as pairs: even offsets from 13 are numbers fields and
// odd offsets are names.
constexpr uint16_t kFirstSet = 13, kLastSetName = 32;

// The sets follow one another in the record: reached from the record's own
// bytes, not by walking past the end of the first set's fields.
uint8_t* SetField(CPortRecordTRFA& rec, uint32_t set) {
    return reinterpret_cast<uint8_t*>(&rec) + offsetof(CPortRecordTRFA, p13) + set * kSetStride;
}
char* SetName(CPortRecordTRFA& rec, uint32_t set) {
    return reinterpret_cast<char*>(&rec) + offsetof(CPortRecordTRFA, p14) + set * kSetStride;
}

CfgError CheckNumbersSet(const uint8_t* stored, const void* data, uint32_t length) {
    // Bytes identical to the stored field need no check and no list bookkeeping.
    if (length < sizeof(cNumberOrList)) return CFG_INVALID_LENGTH;
    if (std::memcmp(stored, data, sizeof(cNumberOrList)) == 0) return CFG_SUCCESS;
    cNumberOrList now{}, before{};
    std::memcpy(&now, data, sizeof now);
    std::memcpy(&before, stored, sizeof before);
    if (const int r = now.Validate(); r != 0) return static_cast<CfgError>(r);
    // Only a field that is a list holds a list reference; a plain number counts as list 0, meaning
    // none.
    const uint8_t newList = now.IsList() ? now.list : 0;
    const uint8_t oldList = before.IsList() ? before.list : 0;
    if (newList == oldList) return CFG_SUCCESS;
    // The new list is referenced before the old one is released. If the release fails, the new
    // reference is dropped again so neither count changes.
    if (newList != 0) {
        if (const int r = ListAddRef(newList); r != 0) return static_cast<CfgError>(r);
    }
    if (oldList != 0) {
        if (const int r = ListRelease(oldList); r != 0) {
            if (newList != 0) ListRelease(newList);
            return static_cast<CfgError>(r);
        }
    }
    return CFG_SUCCESS;
}

CfgError CheckSetName(CPortRecordTRFA& rec, uint32_t set, const void* data, uint32_t length) {
    // Zero-filled so the copied name is always terminated.
    char name[kSetNameSize] = {};
    const size_t n = strnlen(static_cast<const char*>(data), length);
    if (n >= kSetNameSize) return CFG_INVALID_LENGTH;
    std::memcpy(name, data, n);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Only characters from '!' to '~' are allowed; spaces and control characters are rejected.
        if (c < 33 || c > 126) return CFG_OUT_OF_RANGE;
    }
    // An empty name clears the set and never clashes; set + 1 is the 1-based number that
    // TrfaResNameClash skips.
    if (n != 0 && TrfaResNameClash(rec, name, set + 1) != 0) return CFG_CONFLICTING_VALUE;
    return CFG_SUCCESS;
}

}  // namespace

uint32_t TrfaResNameClash(CPortRecordTRFA& rec, const char* name, uint32_t setNumber) {
    // Returns the 1-based number of another set holding the same name in any case, or 0. Example:
    // if set 3 is named "Abc", checking "ABC" for set 1 returns 3.
    if (!name || *name == '\0') return 0;
    for (uint32_t k = 0; k < kSets; ++k) {
        if (k + 1 == setNumber) continue;
        char other[kSetNameSize] = {};
        // The copy is bounded at 16 characters, so a stored name without a terminator still
        // compares as a string.
        std::memcpy(other, SetName(rec, k), strnlen(SetName(rec, k), kSetNameSize - 1));
        if (TxtEqualNoCase(other, name)) return k + 1;
    }
    return 0;
}

int TrfaResCheckParam(CPortRecordTRFA& rec, uint16_t paramId, const void* data, uint32_t length) {
    const uint32_t v = CConfPortBlock::ValueOf(data, length);
    if (paramId >= kFirstSet && paramId <= kLastSetName) {
        // Example: id 16 is offset 3, so set 1 (the second set), and odd, so its name is checked.
        const uint32_t set = (paramId - kFirstSet) / 2;
        if ((paramId - kFirstSet) % 2 == 0) return CheckNumbersSet(SetField(rec, set), data, length);
        return CheckSetName(rec, set, data, length);
    }
    switch (paramId) {
    case 1: return v < 2000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(v)) return CFG_OUT_OF_RANGE;
        return v == 512 || v == kTrfaResType ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return v < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 4: return v == kPortNone ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 5:
    case 7:
    case 33:
    case 34:
    case 35:
    // These ids accept only 0 or 1.
    case 37: return v <= 1 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    // Two accepted ranges: 0 to 31 and 128 to 159.
    case 6: return v <= 31 || (v >= 128 && v <= 159) ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 8: return v >= 2 && v <= 8000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 9: {
        // The spare bytes keep a path of up to kDirMax characters terminated.
        char dir[kDirMax + 2] = {};
        const size_t n = strnlen(static_cast<const char*>(data), length);
        if (n > kDirMax) return CFG_INVALID_LENGTH;
        std::memcpy(dir, data, n);
        return ValCheckDirPathNotRoot(dir, kDirMax);
    }
    case 10: return v >= 1 && v <= 20 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 11:
    case 36: return (v >= 1 && v <= 10) || v == 255 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 12: return v >= 1 && v <= 50 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // Ids with no rule here are accepted as given.
    default: return CFG_SUCCESS;
    }
}

void TrfaResDefaults(CPortRecordTRFA& rec) {
    rec.head.active = 1;
    rec.head.logMask = 0;
    rec.p7 = 1;
    rec.p8 = 1000;
    std::memset(rec.p9, 0, sizeof rec.p9);
    // Zeroed first because only the 12 path characters are copied, without a terminator.
    std::memcpy(rec.p9, "C:\\APP\\TRFA\\", 12);
    rec.p10 = 10;
    rec.p11 = 1;
    rec.p12 = 20;
    for (uint32_t k = 0; k < kSets; ++k) {
        cNumberOrList set{};
        // Each set's numbers field starts as a zeroed value passed through InitHash, and its name
        // is zeroed.
        set.InitHash();
        std::memcpy(SetField(rec, k), &set, sizeof set);
        std::memset(SetName(rec, k), 0, kSetNameSize);
    }
    rec.p33 = 1;
    rec.p34 = 1;
    rec.p35 = 0;
    rec.p36 = 1;
    rec.p37 = 0;
    std::memset(rec.p38, 0, sizeof rec.p38);
}

CfgError CConfBlockTRFA::SetDefaults(uint32_t instance) {
    // The record is reset first; if that fails, no defaults are written.
    const CfgError r = ResetRecord(instance, kTrfaResType);
    if (r != CFG_SUCCESS) return r;
    TrfaResDefaults(Rec0());
    return CFG_SUCCESS;
}

CfgError CConfBlockTRFA::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // The instance is ignored; checks always run against Rec0(), with the length passed by value.
    return static_cast<CfgError>(TrfaResCheckParam(Rec0(), paramId, data, *length));
}
