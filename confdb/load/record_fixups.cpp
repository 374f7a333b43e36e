// Load-time corrections of block records and table rows: run-time fields
// cleared, values outside the current ranges replaced, fields that older
// releases left empty given their present defaults, obsolete encodings
// rewritten. Nothing here marks a block modified.
#include "confdb/load/record_fixups.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/text/text_utils.h"
#include "common/values/ip_values.h"
#include "common/values/party_number.h"
#include "confdb/conf_block.h"
#include "confdb/load/load_services.h"
#include "confdb/tab_conf_block.h"
#include "confdb/tab_manager.h"
#include "confdb/tables/cti_link_tables.h"
#include "confdb/subsystems/ip_services.h"
#include "confdb/subsystems/list_services.h"

namespace {

// These are upper bounds for 1-, 2- and 4-byte fields in Outside rows, so only the lower bound
// matters.
constexpr uint32_t kU8 = 0xFF;
constexpr uint32_t kU16 = 0xFFFF;
constexpr uint32_t kU32 = 0xFFFFFFFF;

using Op = FieldFixOp;

// The macros fill cFieldFix in declaration order. lo and hi are zero where the operation ignores
// them; Equals uses only lo.
#define FIX_ZERO(block, param, offset, width) {block, param, offset, width, Op::Zero, 0, 0, 0}
#define FIX_SET(block, param, offset, width, value) {block, param, offset, width, Op::Set, 0, 0, value}
#define FIX_OUTSIDE(block, param, offset, width, lo, hi, value) {block, param, offset, width, Op::Outside, lo, hi, value}
// Outside with the range 1..max replaces only 0. FIX_IF_ZERO(165, 11, 143, 1, kU8, 1) turns a 0
// byte into 1 and keeps 1 to 255.
#define FIX_IF_ZERO(block, param, offset, width, max, value) FIX_OUTSIDE(block, param, offset, width, 1, max, value)

// Plain corrections of single-record blocks, by block id.
constexpr cFieldFix kRecordFixes[] = {
    FIX_SET(140, 7, 10, 1, 0),
    FIX_ZERO(140, 26, 37, 12),
    FIX_OUTSIDE(146, 45, 388, 1, 0, 1, 0),
    FIX_SET(146, 44, 387, 1, 0),
    FIX_ZERO(146, 46, 389, 20),
    FIX_ZERO(146, 62, 499, 8),
    FIX_SET(147, 11, 20, 1, 0),
    FIX_ZERO(147, 30, 306, 4),
    FIX_ZERO(148, 13, 20, 16),
    FIX_ZERO(148, 15, 37, 2),
    FIX_ZERO(148, 32, 231, 8),
    FIX_ZERO(148, 42, 256, 12),
    FIX_ZERO(152, 10, 15, 10),
    FIX_OUTSIDE(153, 7, 10, 2, 3000, kU16, 3000),
    FIX_OUTSIDE(153, 8, 12, 1, 20, kU8, 20),
    FIX_OUTSIDE(165, 8, 11, 2, 0, 8000, 8000),
    FIX_IF_ZERO(165, 11, 143, 1, kU8, 1),
    FIX_IF_ZERO(165, 36, 559, 1, kU8, 1),
    FIX_ZERO(169, 20, 57, 12),
    FIX_SET(174, 244, 1068, 1, 0),
    FIX_IF_ZERO(174, 252, 1261, 2, kU16, 6),
    FIX_SET(174, 21, 37, 2, 2100),
    FIX_SET(174, 22, 39, 1, 3),
    FIX_SET(174, 23, 40, 1, 2),
    FIX_SET(174, 24, 41, 2, 2100),
    FIX_SET(174, 25, 43, 1, 14),
    FIX_SET(174, 26, 44, 1, 1),
    FIX_SET(174, 27, 45, 2, 264),
    FIX_SET(174, 28, 47, 1, 3),
    FIX_SET(174, 29, 48, 1, 1),
    FIX_SET(174, 30, 49, 2, 264),
    FIX_SET(174, 31, 51, 1, 3),
    FIX_SET(174, 32, 52, 1, 3),
    FIX_IF_ZERO(174, 224, 810, 1, kU8, 1),
    FIX_OUTSIDE(174, 195, 761, 1, 0, 2, 0),
    FIX_ZERO(174, 255, 1287, 3),
    FIX_ZERO(174, 257, 1291, 68),
    FIX_OUTSIDE(180, 15, 28, 1, 0, 0, 1),
    FIX_ZERO(180, 9, 13, 8),
    FIX_ZERO(180, 33, 60, 30),
    {182, 11, 17, 1, Op::Equals, 4, 0, 1},
    FIX_IF_ZERO(199, 73, 404, 2, kU16, 15),
    FIX_IF_ZERO(199, 75, 407, 1, kU8, 2),
    FIX_OUTSIDE(199, 55, 220, 2, 2972, kU16, 2972),
    FIX_SET(199, 8, 11, 2, 0),
    FIX_SET(199, 10, 15, 2, 0),
    FIX_SET(199, 15, 25, 2, 0),
    FIX_ZERO(199, 78, 410, 15),
    FIX_OUTSIDE(205, 12, 146, 1, 0, 1, 0),
    FIX_OUTSIDE(205, 13, 147, 4, 10000, 1000000, 50000),
    FIX_OUTSIDE(215, 18, 277, 2, 100, kU16, 15000),
    FIX_IF_ZERO(217, 34, 318, 4, kU32, 16384),
    FIX_IF_ZERO(217, 35, 322, 4, kU32, 16384),
    FIX_ZERO(217, 21, 290, 4),
    FIX_ZERO(217, 33, 316, 2),
    FIX_ZERO(217, 36, 326, 2),
    FIX_SET(224, 7, 10, 1, 0),
    FIX_ZERO(224, 26, 37, 12),
    FIX_OUTSIDE(225, 31, 57, 2, 10, 100, 100),
    FIX_ZERO(226, 11, 16, 24),
    FIX_IF_ZERO(227, 25, 106, 1, kU8, 1),
    FIX_ZERO(227, 48, 401, 48),
    FIX_SET(229, 7, 10, 2, 1000),
    FIX_IF_ZERO(232, 14, 24, 1, kU8, 25),
    FIX_IF_ZERO(232, 15, 25, 1, kU8, 5),
    FIX_ZERO(239, 10, 14, 20),
};

// Plain corrections of table rows, by table id.
constexpr cFieldFix kRowFixes[] = {
    FIX_SET(4114, 5, 37, 1, 0),
    FIX_ZERO(4179, 7, 9, 64),
    FIX_OUTSIDE(4180, 21, 30, 2, 10, 100, 100),
    FIX_ZERO(4180, 24, 46, 12),
    FIX_ZERO(4180, 52, 442, 13),
    FIX_ZERO(4186, 14, 1278, 6),
};

#undef FIX_ZERO
#undef FIX_SET
#undef FIX_OUTSIDE
#undef FIX_IF_ZERO

// ---- Field access, bounded by the record size ----

bool Fits(uint32_t size, uint32_t offset, uint32_t width) { return offset <= size && width <= size - offset; }

// Reads width bytes as an unsigned little-endian value, low byte first, so bytes 0xB8,0x0B give
// 3000. A width above 4 would shift bytes out, so rows keep to 1, 2 or 4.
uint32_t Get(const uint8_t* record, uint32_t offset, uint32_t width) {
    uint32_t value = 0;
    for (uint32_t i = width; i > 0; --i) value = (value << 8) | record[offset + i - 1];
    return value;
}

// Writes the low width bytes of value and drops the higher bits, so 0x1234 at width 1 stores 0x34.
void Put(uint8_t* record, uint32_t offset, uint32_t width, uint32_t value) {
    for (uint32_t i = 0; i < width; ++i) record[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Copies a whole object in host byte order through memcpy, so any offset works. Callers must check
// the bounds with Fits first.
template <typename T>
T Read(const uint8_t* record, uint32_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

template <typename T>
void Write(uint8_t* record, uint32_t offset, const T& value) {
    std::memcpy(record + offset, &value, sizeof value);
}

// Every row whose id matches is applied in table order, so a later row for the same field sees the
// earlier row's result.
void ApplyFieldFixes(const cFieldFix* fixes, size_t count, uint32_t id, uint8_t* record, uint32_t size) {
    for (size_t i = 0; i < count; ++i) {
        const cFieldFix& fix = fixes[i];
        // Fields that lie past the end of a shorter record are skipped. Fits checks offset first
        // and then compares width with size minus offset, so the sum cannot wrap.
        if (fix.blockId != id || !Fits(size, fix.offset, fix.width)) continue;
        // Zero clears any width without reading the value.
        if (fix.op == Op::Zero) {
            std::memset(record + fix.offset, 0, fix.width);
            continue;
        }
        const uint32_t value = Get(record, fix.offset, fix.width);
        // With Outside, FIX_OUTSIDE(153, 7, 10, 2, 3000, kU16, 3000) turns a stored 2500 into
        // 3000. With Equals, the row for block 182 turns a 4 at offset 17 into 1 and leaves other
        // values alone.
        const bool replace = fix.op == Op::Set || (fix.op == Op::Outside && (value < fix.lo || value > fix.hi)) ||
                             (fix.op == Op::Equals && value == fix.lo);
        if (replace) Put(record, fix.offset, fix.width, fix.value);
    }
}

// ---- Corrections of single-record blocks that depend on other fields ----

void FixGeneral(uint8_t* r, uint32_t size) {
    // The guard checks the furthest byte read, 1089; the four-byte field at 342 lies below it.
    constexpr uint32_t kMaxUsers = 877, kMaxSipNumbers = 1089, kListItems = 342;
    if (!Fits(size, kMaxSipNumbers, 1)) return;
    uint8_t& users = r[kMaxUsers];
    uint8_t& sip = r[kMaxSipNumbers];
    // An out-of-range user count resets both counts, so 0 users becomes 1 user with 3 SIP numbers.
    if (users < 1 || users > 10) {
        users = 1;
        sip = static_cast<uint8_t>(users + 2);
    }
    // The SIP count must be 3 to 30 and not below the user count, so 5 users with 4 SIP numbers
    // becomes 7.
    if (sip < 3 || sip > 30 || sip < users) sip = static_cast<uint8_t>(users + 2);
    // The list item count is raised, never lowered, to 1000 per SIP number plus 1000; 7 SIP
    // numbers give 8000.
    const uint32_t least = sip * 1000u + 1000u;
    if (Read<uint32_t>(r, kListItems) < least) Write(r, kListItems, least);
}

void FixPpp(uint8_t* r, uint32_t size) {
    constexpr uint32_t kMru = 10, kOwnerNumber = 4;
    constexpr uint32_t kIpPortTable = 4109;
    constexpr uint16_t kIpPortMru = 59;
    if (!Fits(size, kMru, 2)) return;
    uint16_t mru = 0;
    uint32_t length = sizeof mru;
    // The MRU is copied from the IP port table row named by the two-byte number at offset 4, and
    // only when the lookup returns 0. Otherwise the stored MRU stays.
    if (TabGetParam(kIpPortTable, Read<uint16_t>(r, kOwnerNumber), kIpPortMru, &mru, &length) == 0)
        Write(r, kMru, mru);
}

// The switch-wide settings: the spare fields and the fixed values of the
// record are set again, zero values that mean "unset" get their defaults.
void FixCtiSys(uint8_t* r, uint32_t size) {
    constexpr uint32_t kP244 = 1068, kLcsCbTout = 1261, kRewrite = 1263, kSwacNlpMode = 810,
                       kMohSource = 761, kP255 = 1287, kP257 = 1291;
    // One bound check on the furthest field, 1291 plus 68 bytes, covers every other offset used
    // here.
    if (!Fits(size, kP257, 68)) return;
    r[kP244] = 0;
    if (Read<uint16_t>(r, kLcsCbTout) == 0) Write<uint16_t>(r, kLcsCbTout, 6);
    // A rewrite number with zero type, zero plan and no first digit is initialized with InitHash.
    cPartyNumber number = Read<cPartyNumber>(r, kRewrite);
    if (number.ton == 0 && number.npi == 0 && number.digits[0] == 0) {
        number.InitHash();
        Write(r, kRewrite, number);
    }
    // These fixed values overwrite whatever was stored, on every load.
    Write<uint16_t>(r, 37, 2100);
    r[39] = 3;
    r[40] = 2;
    Write<uint16_t>(r, 41, 2100);
    r[43] = 14;
    r[44] = 1;
    Write<uint16_t>(r, 45, 264);
    r[47] = 3;
    r[48] = 1;
    Write<uint16_t>(r, 49, 264);
    r[51] = 3;
    r[52] = 3;
    // A zero at kSwacNlpMode is treated as unset and becomes 1; a kMohSource above 2 becomes 0.
    if (r[kSwacNlpMode] == 0) r[kSwacNlpMode] = 1;
    if (r[kMohSource] > 2) r[kMohSource] = 0;
    std::memset(r + kP255, 0, 3);
    std::memset(r + kP257, 0, 68);
}

void FixCtiSip(uint8_t* r, uint32_t size) {
    constexpr uint32_t kP69 = 397, kP70 = 398, kP13 = 21, kP14 = 23;
    if (!Fits(size, kP70, 2)) return;
    // Both fields at zero mean unset, and they become 1 and 200.
    if (r[kP69] == 0 && Read<uint16_t>(r, kP70) == 0) {
        r[kP69] = 1;
        Write<uint16_t>(r, kP70, 200);
    }
    // P13 is always derived from P14 as twice P14 plus 50, truncated to 16 bits, so 100 gives 250.
    Write(r, kP13, static_cast<uint16_t>(Read<uint16_t>(r, kP14) * 2 + 50));
}

void FixVs(uint8_t* r, uint32_t size) {
    constexpr uint32_t kP21 = 288, kP21Size = 367, kNumber = 549;
    // The check covers the cleared range 288 to 655, which includes the number at 549.
    if (!Fits(size, kP21, kP21Size)) return;
    const cNumberOrList number = Read<cNumberOrList>(r, kNumber);
    const uint8_t list = number.IsList() ? number.list : 0;
    // The list that the number refers to is released before the memset erases the reference to it.
    if (list != 0) StoreLists().ListRelease(list);
    std::memset(r + kP21, 0, kP21Size);
}

void FixCtiMix(uint8_t* r, uint32_t size) {
    constexpr uint32_t kNumber = 348;
    if (!Fits(size, kNumber, sizeof(cNumberOrList))) return;
    cNumberOrList number = Read<cNumberOrList>(r, kNumber);
    // Only a wholly empty entry, with no number and no list, is initialized.
    if (number.number.ton == 0 && number.number.npi == 0 && number.number.digits[0] == 0 && number.list == 0) {
        number.InitHash();
        Write(r, kNumber, number);
    }
}

void FixLua(uint8_t* r, uint32_t size) {
    constexpr uint32_t kP8 = 12, kP9 = 13;
    if (!Fits(size, kP9, 2)) return;
    // P8 is capped at 10. A zero P8 with a zero P9 becomes 1 and 60, while a zero P8 with a
    // nonzero P9 stays as it is.
    if (r[kP8] > 10) {
        r[kP8] = 10;
    } else if (r[kP8] == 0 && Read<uint16_t>(r, kP9) == 0) {
        r[kP8] = 1;
        Write<uint16_t>(r, kP9, 60);
    }
}

void FixCtiVo(uint8_t* r, uint32_t size) {
    constexpr uint32_t kP39 = 153, kP40 = 154, kP45 = 374;
    if (!Fits(size, kP45, sizeof(cPartyNumber))) return;
    // A zero P40 sets P39 to 3 and P40 to 200. P45 is overwritten with an InitAny number on every
    // load.
    if (Read<uint16_t>(r, kP40) == 0) {
        r[kP39] = 3;
        Write<uint16_t>(r, kP40, 200);
    }
    cPartyNumber number{};
    number.InitAny();
    Write(r, kP45, number);
}

void FixTunnel(uint8_t* r, uint32_t size) {
    constexpr uint32_t kLinks = 144, kLinkSize = 113, kLinkCount = 6;
    constexpr uint32_t kP23 = 33, kP27 = 72, kP30 = 77;
    constexpr uint32_t kP34 = 142, kInUse = 143, kP16 = 20;
    constexpr uint32_t kLinkEndpoint = 7, kLinkCleared = 91, kLinkClearedSize = 10;
    // Six link entries of 113 bytes start at 144. The check covers all of them, and the single
    // fields used lie below 144.
    if (!Fits(size, kLinks, kLinkSize * kLinkCount)) return;
    // A P23 above 1 clears P23, P27 and P30 together.
    if (r[kP23] > 1) r[kP23] = r[kP27] = r[kP30] = 0;
    // With P23 at 1, each link's outgoing IP endpoint is reset with InitAny and the ten bytes at
    // offset 91 within the link are cleared.
    if (r[kP23] == 1) {
        for (uint32_t k = 0; k < kLinkCount; ++k) {
            uint8_t* link = r + kLinks + kLinkSize * k;
            cIpEndpoint endpoint = Read<cIpEndpoint>(link, kLinkEndpoint);
            if (endpoint.kind == cIpEndpoint::kOutIp) {
                endpoint.InitAny();
                Write(link, kLinkEndpoint, endpoint);
            }
            std::memset(link + kLinkCleared, 0, kLinkClearedSize);
        }
    }
    // P34 must be 1 to 3, otherwise it becomes 3; the in-use check below may set it again.
    if (r[kP34] < 1 || r[kP34] > 3) r[kP34] = 3;
    // With more than one link in use, the first byte of each used link decides P34. All zero gives
    // 1; all equal and nonzero sets those bytes to 65 and P34 to 2; mixed gives 3. For example,
    // in-use 3 with bytes 7,7,7 becomes 65,65,65 with P34 at 2.
    if (r[kInUse] > 1) {
        // Only the six entries there are can be examined.
        const uint32_t used = std::min<uint32_t>(r[kInUse], kLinkCount);
        bool allZero = true, allEqual = true;
        const uint8_t first = r[kLinks];
        for (uint32_t k = 0; k < used; ++k) {
            const uint8_t b = r[kLinks + kLinkSize * k];
            allZero = allZero && b == 0;
            allEqual = allEqual && b == first;
        }
        if (allZero) {
            r[kP34] = 1;
        } else if (allEqual) {
            for (uint32_t k = 0; k < used; ++k) r[kLinks + kLinkSize * k] = 65;
            r[kP34] = 2;
        } else {
            r[kP34] = 3;
        }
    }
    // A P16 outside 10 to 100 becomes 100.
    const uint16_t p16 = Read<uint16_t>(r, kP16);
    if (p16 < 10 || p16 > 100) Write<uint16_t>(r, kP16, 100);
}

// Every hook whose block id matches runs, and all hooks run before the plain rows.
struct RecordHook {
    uint32_t blockId;
    void (*fix)(uint8_t* record, uint32_t size);
};
constexpr RecordHook kRecordHooks[] = {
    {1, FixGeneral},  {146, FixPpp}, {174, FixCtiSys}, {199, FixCtiSip}, {222, FixVs},
    {223, FixCtiMix}, {226, FixLua}, {227, FixCtiVo},  {235, FixTunnel},
};

// ---- Corrections of table rows that depend on other fields ----

void FixVrrp(uint32_t, uint8_t* r, uint32_t size) {
    // The track field is 25 bytes. Only its first 17 bytes are compared with the old empty form,
    // and all 25 are rewritten.
    constexpr uint32_t kTrack = 88, kTrackSize = 25;
    // Four resource references of type 512 and number 0, then a zero flag.
    constexpr uint8_t kEmptyRefs[] = {0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0};
    // Four resource ranges of type 512 with first and last 0, then a zero flag.
    constexpr uint8_t kEmptyRanges[kTrackSize] = {0, 2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0,
                                                  2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
    if (!Fits(size, kTrack, kTrackSize)) return;
    if (std::memcmp(r + kTrack, kEmptyRefs, sizeof kEmptyRefs) == 0)
        std::memcpy(r + kTrack, kEmptyRanges, sizeof kEmptyRanges);
}

void FixDhcpProfile(uint32_t row, uint8_t* r, uint32_t size) {
    constexpr uint32_t kName = 1;
    constexpr char kDefaultName[] = "Default_profile";
    constexpr uint32_t kNameLength = sizeof kDefaultName - 1;
    // Only row 0 with an empty length-prefixed name is given a name. The 15 characters follow the
    // length byte and fill offsets 2 to 16.
    if (row != 0 || !Fits(size, kName, 1 + kNameLength) || r[kName] != 0) return;
    r[kName] = kNameLength;
    std::memcpy(r + kName + 1, kDefaultName, kNameLength);
}

void FixDsp(uint32_t, uint8_t* r, uint32_t size) {
    constexpr uint32_t kHdlc = 41, kG729 = 42, kTail = 43, kChannels = 44;
    // The channel count is recomputed from the bytes at 41, 42 and 43 on every load, replacing the
    // stored count.
    if (!Fits(size, kChannels, 1)) return;
    r[kChannels] = MaxChannels(r[kHdlc], r[kG729], r[kTail]);
}

void FixLcsGroup(uint32_t, uint8_t* r, uint32_t size) {
    constexpr uint32_t kNumbers[] = {118, 141, 164};
    constexpr uint32_t kDigits = 2, kDigitsSize = 21;
    // Three number fields, at 118, 141 and 164, each hold 21 digit bytes at offset 2. A field past
    // the record end is skipped on its own.
    for (uint32_t offset : kNumbers) {
        if (!Fits(size, offset + kDigits, kDigitsSize)) continue;
        char* digits = reinterpret_cast<char*>(r + offset + kDigits);
        // The copy has one extra zero byte, so the search sees a terminated string even when all
        // 21 bytes are used.
        char old[kDigitsSize + 1] = {};
        std::memcpy(old, digits, kDigitsSize);
        if (!TxtFindNoCase(old, "CALLING")) continue;
        // Fields without CALLING, in any case, are left unchanged. A match is replaced by CGO in
        // the cleared field, capped at 21 bytes.
        std::memset(digits, 0, kDigitsSize);
        TxtReplaceNoCase(old, "CALLING", "CGO", digits, kDigitsSize);
    }
}

void FixIpBan(uint32_t row, uint8_t* r, uint32_t size) {
    constexpr uint32_t kType = 1, kPath = 73, kPathSize = 65, kP9 = 138, kP9Size = 129;
    constexpr uint16_t kNoType = 512;
    struct ServiceRow {
        uint32_t row;
        uint16_t resourceType;
    };
    constexpr ServiceRow kServiceRows[] = {{8, 652}, {9, 624}};
    constexpr char kDefaultPath[] = "C:\\APP\\IPBAN\\";
    // Every field used ends by 138 plus 129 bytes, so one check covers them all.
    if (!Fits(size, kP9, kP9Size)) return;
    // Rows 8 and 9 still at type 512 are initialized for resource types 652 and 624 respectively.
    for (const ServiceRow& service : kServiceRows)
        if (row == service.row && Read<uint16_t>(r, kType) == kNoType)
            StoreIpRouting().IpBanInitRowForType(row, service.resourceType);
    // Row 0 with an empty path gets the default path, copied together with its terminator.
    if (row == 0 && r[kPath] == 0) std::memcpy(r + kPath, kDefaultPath, std::min<size_t>(sizeof kDefaultPath, kPathSize));
    char p9[kP9Size + 1] = {};
    std::memcpy(p9, r + kP9, kP9Size);
    // A P9 equal to "#" in any case is cleared. The copy is one byte longer than the field, which
    // keeps the comparison terminated.
    if (TxtEqualNoCase(p9, "#")) std::memset(r + kP9, 0, kP9Size);
}

void FixRvs(uint32_t, uint8_t* r, uint32_t size) {
    constexpr uint32_t kEntries = 666, kEntrySize = 122, kEntryCount = 5;
    constexpr uint32_t kWords = 80, kWordCount = 4, kWord90 = 90;
    // Five entries of 122 bytes start at 666.
    if (!Fits(size, kEntries, kEntrySize * kEntryCount)) return;
    for (uint32_t k = 0; k < kEntryCount; ++k) {
        uint8_t* entry = r + kEntries + kEntrySize * k;
        // A zero first word marks the four words at 80 as unset, and all four become 0xFFFF. A
        // zero word at 90 becomes 30.
        if (Read<uint16_t>(entry, kWords) == 0)
            for (uint32_t i = 0; i < kWordCount; ++i) Write<uint16_t>(entry, kWords + 2 * i, 0xFFFF);
        if (Read<uint16_t>(entry, kWord90) == 0) Write<uint16_t>(entry, kWord90, 30);
    }
}

// Row hooks also receive the row number, which only some of them use.
struct RowHook {
    uint32_t tableId;
    void (*fix)(uint32_t row, uint8_t* record, uint32_t size);
};
constexpr RowHook kRowHooks[] = {
    {4114, FixVrrp}, {4130, FixDhcpProfile}, {4143, FixDsp}, {4164, FixLcsGroup}, {4179, FixIpBan}, {4186, FixRvs},
};

}  // namespace

// The count pointer may be null. The returned array is the same one the load applies.
const cFieldFix* CfgRecordFieldFixes(size_t* count) {
    if (count) *count = std::size(kRecordFixes);
    return kRecordFixes;
}

const cFieldFix* CfgRowFieldFixes(size_t* count) {
    if (count) *count = std::size(kRowFixes);
    return kRowFixes;
}

void CConfBlock::FixRecordAfterLoad(uint8_t* record) {
    // A null record is ignored. Hooks run first, so the plain rows act on the values the hooks
    // leave; block 174 gets both.
    if (!record) return;
    const uint32_t size = GetRecordSize();
    for (const RecordHook& hook : kRecordHooks)
        if (hook.blockId == GetBlockId()) hook.fix(record, size);
    ApplyFieldFixes(kRecordFixes, std::size(kRecordFixes), GetBlockId(), record, size);
}

void CTabConfBlock::FixRowAfterLoad(uint32_t row, uint8_t* record) {
    // The order is the same as for blocks, and only the hooks receive the row number.
    if (!record) return;
    const uint32_t size = GetRecordSize();
    for (const RowHook& hook : kRowHooks)
        if (hook.tableId == GetBlockId()) hook.fix(row, record, size);
    ApplyFieldFixes(kRowFixes, std::size(kRowFixes), GetBlockId(), record, size);
}
