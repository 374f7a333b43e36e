// The DISA port block (type 196): the switch-wide DISA settings of the
// single resource CtiDisa-1.
#include <algorithm>
#include <cstring>

#include "common/values/field_codecs.h"
#include "confdb/ports/port_classes.h"
#include "confdb/resources/resource_types.h"

namespace {

constexpr uint16_t kDisaResType = 617;
// Type accepted for parameter 2 besides kDisaResType.
constexpr uint16_t kNoResource = 512;
constexpr uint32_t kWdirMax = 128;
constexpr uint8_t kNetPrivate = 3;
// Value allowed for parameter 19 besides 0 and 1, and its default.
constexpr uint8_t kSys = 255;

using Record = CConfBlockCTIDISA::Record;

// Accepts 0 and 1. Other values get the caller's code, so 18 reports out of range where 5, 7, 14
// and 15 report an invalid value.
CfgError Flag(uint32_t value, CfgError code) { return value <= 1 ? CFG_SUCCESS : code; }

// A two-character field compared with its allowed values.
CfgError TwoChars(const void* data, uint32_t length, const char* first, const char* second) {
    // At most 3 bytes go into a zeroed 4-byte buffer. The text stays terminated, and a third
    // character makes both comparisons fail.
    char text[4] = {};
    std::memcpy(text, data, std::min<uint32_t>(length, 3));
    const bool ok = std::strcmp(text, first) == 0 || (second && std::strcmp(text, second) == 0);
    return ok ? CFG_SUCCESS : CFG_INVALID_VALUE;
}

CfgError WorkDir(const void* data, uint32_t length) {
    char text[kWdirMax + 2] = {};
    // Copying one byte past kWdirMax lets an over-long path reach the checker whole, not cut down
    // to a valid one; the spare byte keeps it terminated.
    std::memcpy(text, data, std::min<uint32_t>(length, kWdirMax + 1));
    return static_cast<CfgError>(ValCheckDirPathNotRoot(text, kWdirMax));
}

}  // namespace

CfgError CConfBlockCTIDISA::SetDefaults(uint32_t instance) {
    // The record is reset first. On failure that error is returned unchanged and no default is
    // set.
    const CfgError r = ResetRecord(instance, kDisaResType);
    if (r != CFG_SUCCESS) return r;
    Record& rec = Rec0();
    rec.p7 = 1;                                      // ACT
    rec.p8 = 10;                                     // sessions
    std::memcpy(rec.p9, "C:\\APP\\DISA\\", 12);      // WDIR
    std::memcpy(rec.p10, "**", 2);                   // CALL-ABORT
    std::memcpy(rec.p11, "**", 2);                   // CALL-REPEAT
    rec.p12 = '*';                                   // PIN-START
    rec.p13 = '#';                                   // PIN-END
    rec.p14 = 1;                                     // RESTRICTED-CALLING
    rec.p17 = kNetPrivate;                           // CTIP-TYPE
    rec.p18 = 1;                                     // BUSY-NOCHAN
    rec.p19 = kSys;                                  // NPOO-CT
    return CFG_SUCCESS;
}

CfgError CConfBlockCTIDISA::ValidateParam(uint32_t, uint16_t paramId, const void* data, uint32_t* length) {
    // Read for every id, even for the text fields that ignore it.
    const uint32_t value = ValueOf(data, *length);
    switch (paramId) {
    case 1: return value < kPortSlotCount ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 2:
        if (!ResIsValidType(value)) return CFG_OUT_OF_RANGE;
        // The value must first be a valid resource type, else out of range, and then be the DISA
        // type or kNoResource, else invalid.
        return value == kDisaResType || value == kNoResource ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 3: return value < 1000 ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    // A slot index or kPortNone.
    case 4: return value < kPortSlotCount || value == kPortNone ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 5:
    case 7:
    case 14:
    case 15: return Flag(value, CFG_INVALID_VALUE);
    case 8: return value <= 127 ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 9: return WorkDir(data, *length);
    // CALL-ABORT may be "**" or "##"; CALL-REPEAT only "**".
    case 10: return TwoChars(data, *length, "**", "##");
    case 11: return TwoChars(data, *length, "**", nullptr);
    case 12: return value == '*' ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 13: return value == '#' ? CFG_SUCCESS : CFG_INVALID_VALUE;
    case 17: return value == kNetPrivate ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    case 18: return Flag(value, CFG_OUT_OF_RANGE);
    case 19: return value <= 1 || value == kSys ? CFG_SUCCESS : CFG_OUT_OF_RANGE;
    default: return CFG_SUCCESS;  // log mask (checked by the port frame), 16, 20
    }
}
