// The hardware device checks, the last phase of a validation: physical
// ports, interrupt lines, I/O address sets, USB port identifiers, CTI port
// ranges and the clock sources of the cards that keep them per card.
#include <cstring>
#include <initializer_list>

#include "common/values/field_codecs.h"
#include "confdb/store.h"
#include "convert/validation_checks.h"
#include "convert/validation_phases.h"
#include "cti/ports/cti_port_service.h"
#include "hardware/hw_service.h"

namespace {

using namespace chk;

// Device parameter ids.
constexpr uint16_t kAsyPo = 8, kAsyIrq = 6, kAsyBase = 5, kUsbPo = 5;
// kMaxCtiList caps every CTI port list at 60 entries.
constexpr uint32_t kMaxCtiList = 60;
constexpr uint32_t kCtiPortTable = 4152;
constexpr uint8_t kModeBri = 8;
// The two clock modes that CheckCardClock acts on; any other mode only gets the duplicate test.
constexpr uint32_t kClkAnyTe = 2, kClkList = 3;

// Accepts only values 1 to 4 bytes long. An empty or wider value fails, so callers report a read
// error instead of using a partial number.
bool HwRead(uint32_t slot, uint16_t id, uint32_t* value)
{
    uint8_t bytes[64] = {};
    uint32_t length = sizeof(bytes);
    if (HwGetParam(slot, id, bytes, &length) != CFG_SUCCESS || length == 0 || length > 4)
        return false;
    uint32_t v = 0;
    std::memcpy(&v, bytes, length);
    *value = length == 1 ? (v & 0xFF) : length == 2 ? (v & 0xFFFF) : v;
    return true;
}

// True when type is one of the listed values.
bool Is(uint32_t type, std::initializer_list<uint32_t> types)
{
    for (uint32_t t : types)
        if (t == type)
            return true;
    return false;
}

// The CTI port numbers of a device; false with the name of the parameter
// that could not be read.
bool CtiList(uint32_t slot, uint16_t* ports, uint32_t* n, const char** failed)
{
    struct Run {
        uint16_t first;
        uint16_t count;
        const char* firstName;
        const char* countName;
    };
    // Three card types keep two runs of CTI ports, under parameters 6/7 and 8/9. Every other type
    // keeps one run, under the parameters its type names.
    const uint32_t type = HwGetType(slot);
    Run runs[2] = {};
    uint32_t runCount = 1;
    switch (type) {
    case kHwTypePb44:
        runs[0] = {6, 7, "PB44_PRI_FIRSTCTIPORT", "PB44_PRI_CTIPORTNUMB"};
        runs[1] = {8, 9, "PB44_BRI_FIRSTCTIPORT", "PB44_BRI_CTIPORTNUMB"};
        runCount = 2;
        break;
    case kHwTypePb22:
        runs[0] = {6, 7, "PB22_PRI_FIRSTCTIPORT", "PB22_PRI_CTIPORTNUMB"};
        runs[1] = {8, 9, "PB22_BRI_FIRSTCTIPORT", "PB22_BRI_CTIPORTNUMB"};
        runCount = 2;
        break;
    case kHwTypeBse:
        runs[0] = {6, 7, "BSE_BRI_FIRSTCTIPORT", "BSE_BRI_CTIPORTNUMB"};
        runs[1] = {8, 9, "BSE_POTS_FIRSTCTIPORT", "BSE_POTS_CTIPORTNUMB"};
        runCount = 2;
        break;
    default:
        runs[0] = {HwFirstCtiPortParam(type), HwCtiPortCountParam(type), "FIRSTCTIPORT", "CTIPORTNUMB"};
        break;
    }
    *n = 0;
    for (uint32_t r = 0; r < runCount; ++r) {
        uint32_t first = 0;
        uint32_t number = 0;
        if (!HwRead(slot, runs[r].first, &first)) {
            *failed = runs[r].firstName;
            return false;
        }
        if (!HwRead(slot, runs[r].count, &number)) {
            *failed = runs[r].countName;
            return false;
        }
        for (uint32_t i = 0; i < number && *n < kMaxCtiList; ++i)
            ports[(*n)++] = static_cast<uint16_t>(first + i);
    }
    return true;
}

bool HasCtiList(uint32_t type)
{
    // Types with CTI ports, except two types whose ports are not compared as ranges.
    return HwTypeHasCtiPorts(type) && type != kHwTypeCtiha && type != kHwTypePotsHub;
}

uint32_t CheckPhysicalPort(uint32_t slot, char* buffer, uint32_t* count)
{
    uint16_t po = 0;
    uint32_t n = 1;
    if (HwGetPhysicalPort(slot, &po, &n) != CFG_SUCCESS) {
        ChkDevError(slot, buffer, count, 0, "PORTLIST");
        return 1;
    }
    // A type without a physical port passes with nothing to compare.
    if (n == 0)
        return 0;
    for (uint32_t other = 0; other < kHwSlotCount; ++other) {
        // The other-device cursor follows this scan, and ChkPhaseDevices resets it to 0 after each
        // device. A failed read on another device stops the check with 1.
        ChkGetValidator().cursors[CHK_CUR_OTHER_DEVICE] = other;
        if (other == slot || !HwIsActive(other))
            continue;
        uint16_t theirs = 0;
        uint32_t m = 1;
        if (HwGetPhysicalPort(other, &theirs, &m) != CFG_SUCCESS) {
            ChkDevError(other, buffer, count, 0, "PORTLIST");
            return 1;
        }
        // Two devices that both have a physical port with the same value give error 4. The error
        // is appended from each side, because every device is scanned in turn.
        if (m == 1 && theirs == po)
            ChkDevError(slot, buffer, count, 4, HwTypeName(HwGetType(other)), HwGetNumber(other), po);
    }
    return 0;
}

uint32_t CheckAsy(uint32_t slot, char* buffer, uint32_t* count)
{
    uint32_t irq = 0;
    uint32_t base = 0;
    uint32_t po = 0;
    if (!HwRead(slot, kAsyIrq, &irq))
        return ChkDevError(slot, buffer, count, 0, "IRQ"), 1;
    if (!HwRead(slot, kAsyBase, &base))
        return ChkDevError(slot, buffer, count, 0, "BASE"), 1;
    if (!HwRead(slot, kAsyPo, &po))
        return ChkDevError(slot, buffer, count, 0, "PORTLIST"), 1;
    // The async card is compared against every other active ISA device for its IRQ, base and
    // physical port.
    for (uint32_t other = 0; other < kHwSlotCount; ++other) {
        ChkGetValidator().cursors[CHK_CUR_OTHER_DEVICE] = other;
        if (other == slot || !HwIsActive(other) || !HwIsIsaDevice(other, nullptr))
            continue;
        const bool asy = HwGetType(other) == kHwTypeAsy;
        uint32_t theirIrq = 0;
        uint32_t theirBase = 0;
        uint32_t theirPo = 0;
        if (!asy || !HwRead(other, kAsyIrq, &theirIrq))
            return ChkDevError(other, buffer, count, 0, "IRQ"), 1;
        if (!HwRead(other, kAsyBase, &theirBase))
            return ChkDevError(other, buffer, count, 0, "BASE"), 1;
        if (!HwRead(other, kAsyPo, &theirPo))
            return ChkDevError(other, buffer, count, 0, "PORTLIST"), 1;
        const char* name = HwTypeName(HwGetType(other));
        const uint32_t number = HwGetNumber(other);
        if (theirIrq == irq)
            ChkDevError(slot, buffer, count, 5, name, number, irq);
        // Two bases less than 8 apart count as overlapping, giving error 6. For example, 0x3F8 and
        // 0x3FC overlap, while 0x3F8 and 0x400 do not.
        if (base <= theirBase + 7 && theirBase <= base + 7)
            ChkDevError(slot, buffer, count, 6, name, number);
        if (theirPo == po)
            ChkDevError(slot, buffer, count, 4, name, number, po);
    }
    return 0;
}

uint32_t CheckUsbPortId(uint32_t slot, char* buffer, uint32_t* count)
{
    uint32_t id = 0;
    if (HwGetUsbPortId(slot, &id) != CFG_SUCCESS) {
        ChkDevError(slot, buffer, count, 0, "USBPORTID");
        return 1;
    }
    // An id with every bit set skips the comparison.
    if (id == 0xFFFFFFFF)
        return 0;
    const uint32_t type = HwGetType(slot);
    // Only active USB devices of the same type are compared. One whose id cannot be read is passed
    // over without a message.
    for (uint32_t other = 0; other < kHwSlotCount; ++other) {
        ChkGetValidator().cursors[CHK_CUR_OTHER_DEVICE] = other;
        uint32_t theirs = 0;
        if (other == slot || !HwIsActive(other) || HwGetType(other) != type || !HwIsUsbDevice(other, nullptr) ||
            HwGetUsbPortId(other, &theirs) != CFG_SUCCESS || theirs != id)
            continue;
        char text[32] = {};
        uint32_t length = sizeof(text);
        // The id is formatted by FmtNibbleVersion for the message.
        FmtNibbleVersion(id, text, &length);
        ChkDevError(slot, buffer, count, 7, text, HwTypeName(type), HwGetNumber(other));
    }
    return 0;
}

uint32_t CheckCtiRanges(uint32_t slot, char* buffer, uint32_t* count)
{
    uint16_t mine[kMaxCtiList] = {};
    uint32_t n = 0;
    const char* failed = "";
    if (!CtiList(slot, mine, &n, &failed)) {
        ChkDevError(slot, buffer, count, 0, failed);
        return 1;
    }
    // Each other active device with a CTI list is compared. An unreadable list is reported on that
    // device and skipped, instead of stopping the check.
    for (uint32_t other = 0; other < kHwSlotCount; ++other) {
        ChkGetValidator().cursors[CHK_CUR_OTHER_DEVICE] = other;
        if (other == slot || !HwIsActive(other) || !HasCtiList(HwGetType(other)))
            continue;
        uint16_t theirs[kMaxCtiList] = {};
        uint32_t m = 0;
        if (!CtiList(other, theirs, &m, &failed)) {
            ChkDevError(other, buffer, count, 0, failed);
            continue;
        }
        // Entries of 0 are never compared. Each of this card's ports is reported at most once per
        // other device, because the search breaks at the first match.
        for (uint32_t i = 0; i < n; ++i) {
            if (mine[i] == 0)
                continue;
            for (uint32_t j = 0; j < m; ++j) {
                if (theirs[j] == mine[i]) {
                    ChkDevError(slot, buffer, count, 3, HwTypeName(HwGetType(other)), HwGetNumber(other), mine[i]);
                    break;
                }
            }
        }
    }
    return 0;
}

// The clock list of a card: n u16 values.
bool ReadClockList(uint32_t slot, uint16_t id, uint16_t* list)
{
    // Reads up to 16 values but copies only the first 10, so list must hold at least 10 entries.
    uint16_t values[16] = {};
    uint32_t length = sizeof(values);
    if (HwGetParam(slot, id, values, &length) != CFG_SUCCESS)
        return false;
    std::memcpy(list, values, 10 * sizeof(uint16_t));
    return true;
}

bool WriteClockList(uint32_t slot, uint16_t id, const uint16_t* list)
{
    // Reads the stored value first so that the entries past the tenth, and the length, are written
    // back unchanged. Only the first 10 entries are replaced.
    uint16_t values[16] = {};
    uint32_t length = sizeof(values);
    if (HwGetParam(slot, id, values, &length) != CFG_SUCCESS)
        return false;
    std::memcpy(values, list, 10 * sizeof(uint16_t));
    return HwSetParam(slot, id, values, &length) == CFG_SUCCESS;
}

bool IsTeBriPort(uint16_t number)
{
    uint32_t row = 0;
    // Port 0 is never a TE BRI port. The row must be found with a result of 1, and fields 11 and
    // 12 of that row must be BRI mode and 1.
    if (number == 0 || CtiPortFindActive(number, &row) != 1)
        return false;
    uint32_t mode = 0;
    uint32_t te = 0;
    return TabRead(kCtiPortTable, row, 11, &mode) && mode == kModeBri && TabRead(kCtiPortTable, row, 12, &te) &&
           te == 1;
}

uint32_t CheckCardClock(uint32_t slot, char* buffer, uint32_t* count)
{
    // Clock lists are only checked when a CtiSys port exists. All warnings here are appended on
    // that port and name the card.
    const uint16_t sys = FirstOfType(kCtiSys);
    if (sys == kChkNone)
        return 0;
    const uint32_t type = HwGetType(slot);
    const uint16_t modeId = HwCardClockModeParam(type);
    const uint16_t listId = HwCardPortClockParam(type);
    // The number of clock entries: 4 for Bri4, 2 for Bri2, and 8 for the other cards that reach
    // here.
    const uint32_t n = type == kHwTypeBri4 ? 4 : type == kHwTypeBri2 ? 2 : 8;
    const char* name = HwTypeName(type);
    const uint32_t number = HwGetNumber(slot);
    uint32_t mode = 0;
    uint16_t list[10] = {};
    if (!HwRead(slot, modeId, &mode))
        return ChkDevError(slot, buffer, count, 0, "CLK"), 1;
    if (!ReadClockList(slot, listId, list))
        return ChkDevError(slot, buffer, count, 0, "CLKSRCLIST"), 1;
    // In the any-TE mode, the list is rebuilt from the card's first n CTI ports that are TE BRI
    // ports, packed to the front with zeros after. For example, ports 11 to 14 with 12 and 14 TE
    // give {12,14,0,0}. The list is written, with warning 13, only when it differs.
    if (mode == kClkAnyTe) {
        uint16_t ports[kMaxCtiList] = {};
        uint32_t portCount = 0;
        const char* failed = "";
        uint16_t fresh[10] = {};
        if (CtiList(slot, ports, &portCount, &failed)) {
            uint32_t k = 0;
            for (uint32_t i = 0; i < n && i < portCount; ++i)
                if (IsTeBriPort(ports[i]))
                    fresh[k++] = ports[i];
        }
        if (std::memcmp(fresh, list, n * sizeof(uint16_t)) != 0) {
            std::memcpy(list, fresh, n * sizeof(uint16_t));
            if (!WriteClockList(slot, listId, list))
                return ChkDevError(slot, buffer, count, 1, "CLKSRCLIST"), 1;
            ChkResWarning(sys, buffer, count, 13, name, number);
        }
    } else if (mode == kClkList) {
        bool changed = false;
        for (uint32_t i = 0; i < n; ++i) {
            if (list[i] == 0 || CtiPortIsClockSource(list[i]))
                continue;
            ChkResWarning(sys, buffer, count, 14, name, number, i + 1, list[i]);
            list[i] = 0;
            changed = true;
        }
        if (changed && !WriteClockList(slot, listId, list))
            return ChkDevError(slot, buffer, count, 1, "CLKSRCLIST"), 1;
    }
    // The list is read again so the duplicate test sees whatever the steps above stored.
    if (!ReadClockList(slot, listId, list))
        return ChkDevError(slot, buffer, count, 0, "CLKSRCLIST"), 1;
    bool changed = false;
    // A later copy of a non-zero entry is cleared with warning 15. For example, {5,7,5,0} becomes
    // {5,7,0,0}, with position 3 reported.
    for (uint32_t i = 0; i < n; ++i) {
        for (uint32_t j = i + 1; j < n && list[i] != 0; ++j) {
            if (list[j] != list[i])
                continue;
            ChkResWarning(sys, buffer, count, 15, name, number, j + 1, list[j]);
            list[j] = 0;
            changed = true;
        }
    }
    if (changed && !WriteClockList(slot, listId, list))
        return ChkDevError(slot, buffer, count, 1, "CLKSRCLIST"), 1;
    return 0;
}

uint32_t CheckDevice(uint32_t slot, char* buffer, uint32_t* count)
{
    const uint32_t type = HwGetType(slot);
    if (type == kHwTypeAsy)
        return CheckAsy(slot, buffer, count);
    // On these types, the USB port id is only checked when the physical port check returns 0. That
    // check returns 0 even after appending conflicts.
    if (Is(type, {kHwTypeDslUsb, kHwTypeCell, kHwTypeCodec, kHwTypeControl, kHwTypeRjs, kHwTypeGps, kHwTypeGpio,
                  kHwTypeCellKey, kHwTypeEthUsb, kHwTypeUps, kHwTypeAsyncU})) {
        if (CheckPhysicalPort(slot, buffer, count) != 0)
            return 1;
        return CheckUsbPortId(slot, buffer, count);
    }
    if (type == kHwTypeEth)
        return CheckPhysicalPort(slot, buffer, count);
    // For CTI cards, the clock lists of the BRI-type cards are only checked after their port
    // ranges could be read.
    if (Is(type, {kHwTypeQpri, kHwTypeBri4, kHwTypeBri8, kHwTypePots, kHwTypePb44, kHwTypeCell32, kHwTypePotsBox,
                  kHwTypeVpots, kHwTypePb22, kHwTypeBri2, kHwTypeBse})) {
        if (CheckCtiRanges(slot, buffer, count) != 0)
            return 1;
        if (Is(type, {kHwTypeBri4, kHwTypeBri8, kHwTypeBri2, kHwTypeBse}))
            return CheckCardClock(slot, buffer, count);
    }
    return 0;
}

}  // namespace

int HwGetPhysicalPort(uint32_t slot, uint16_t* buffer, uint32_t* count)
{
    uint32_t type = 0;
    const CfgError got = HwGetTypeChecked(slot, &type);
    if (got != CFG_SUCCESS)
        return got;
    uint16_t id = 0;
    // Async cards use their own PO parameter, and the listed types use the USB one. Every other
    // type reports count 0.
    if (type == kHwTypeAsy)
        id = kAsyPo;
    else if (Is(type, {kHwTypeDslUsb, kHwTypeEth, kHwTypeRjs, kHwTypeGps, kHwTypeGpio, kHwTypeBlUsb,
                       kHwTypeEthUsb, kHwTypeUps, kHwTypeAsyncU}))
        id = kUsbPo;
    if (id == 0) {
        *count = 0;
        return CFG_SUCCESS;
    }
    uint16_t value = 0;
    uint32_t length = sizeof(value);
    const CfgError read = HwGetParam(slot, id, &value, &length);
    if (read != CFG_SUCCESS)
        return read;
    *buffer = value;
    *count = 1;
    return CFG_SUCCESS;
}

// Resumable: the device cursor lives in the validator, so each call continues where the last one
// stopped.
uint32_t ChkPhaseDevices(char* buffer, uint32_t* count)
{
    cCfgValidator& v = ChkGetValidator();
    for (; v.cursors[CHK_CUR_DEVICE] < kHwSlotCount;) {
        const uint32_t slot = v.cursors[CHK_CUR_DEVICE];
        const uint32_t before = *count;
        uint32_t r = 0;
        if (HwIsActive(slot))
            r = CheckDevice(slot, buffer, count);
        // The cursor moves past the device before the result is tested. A call that returns 1 for
        // a failure or any message therefore resumes at the next device. CfgYield runs between
        // devices.
        v.cursors[CHK_CUR_OTHER_DEVICE] = 0;
        CfgYield();
        ++v.cursors[CHK_CUR_DEVICE];
        if (r != 0 || Grew(count, before))
            return 1;
    }
    return 0;
}
