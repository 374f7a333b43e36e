// The CTI port runs of the telephony devices and their text form.
#include <algorithm>
#include <cstring>

#include "common/text/text_stream.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

// CTI ports are numbered 1 to 600. Runs are clipped to that band when written.
constexpr uint32_t kLastCtiPort = 600;
constexpr uint32_t kListedPorts = 4;  // a longer run is written first..last
// Two-run kinds keep their second run's first port and count in parameters 8 and 9.
constexpr uint16_t kParamFirstB = 8;
constexpr uint16_t kParamCountB = 9;

bool IsTwoRunKind(uint32_t type) { return type == kHwTypePb44 || type == kHwTypePb22 || type == kHwTypeBse; }

// A value of the given width is read into a zeroed word. Parameter 0 or a failed read gives 0,
// which AppendRun treats as no run.
uint32_t ReadParam(uint32_t slot, uint16_t paramId, uint32_t width) {
    uint32_t value = 0;
    uint32_t length = width;
    return paramId != 0 && HwGetParam(slot, paramId, &value, &length) == CFG_SUCCESS ? value : 0;
}

// One run, its numbers bounded to the CTI ports 1..600.
void AppendRun(cTextStream& out, uint32_t first, uint32_t count) {
    // A first port of 0 or past 600, or a count of 0, writes nothing.
    if (first == 0 || first > kLastCtiPort || count == 0) return;
    // Example: a first port of 598 with count 5 is clipped to a last port of 600.
    const uint32_t last = std::min(first + count - 1, kLastCtiPort);
    // A comma separates this run from text already written, such as a first run.
    if (out.GetLength() != 0) out.AppendChar(',');
    // Example: first 10 with count 6 is written "10..15", while count 3 gives "10,11,12".
    if (last - first + 1 > kListedPorts) {
        out.AppendUInt(first).AppendText("..").AppendUInt(last);
        return;
    }
    for (uint32_t port = first; port <= last; ++port) {
        if (port != first) out.AppendChar(',');
        out.AppendUInt(port);
    }
}

}  // namespace

CfgError HwGetFirstCtiPort(uint32_t slot, uint16_t* first) {
    if (!first) return CFG_INVALID_POINTER;
    if (!HwSlotUsed(slot)) return CFG_INVALID_HW_INDEX;
    const uint16_t paramId = HwFirstCtiPortParam(HwGetType(slot));
    if (paramId == 0) return CFG_INVALID_HW_TYPE;
    uint32_t length = sizeof *first;
    return HwGetParam(slot, paramId, first, &length);
}

CfgError HwGetCtiPortCount(uint32_t slot, uint8_t* count) {
    if (!count) return CFG_INVALID_POINTER;
    if (!HwSlotUsed(slot)) return CFG_INVALID_HW_INDEX;
    const uint32_t type = HwGetType(slot);
    // This kind always reports zero ports.
    if (type == kHwTypeCtiha) {
        *count = 0;
        return CFG_SUCCESS;
    }
    if (IsTwoRunKind(type)) {
        // Both runs are added and capped at 255, so counts of 200 and 100 report 255.
        const uint32_t sum = ReadParam(slot, HwCtiPortCountParam(type), 1) + ReadParam(slot, kParamCountB, 1);
        *count = static_cast<uint8_t>(std::min<uint32_t>(sum, 0xFF));
        return CFG_SUCCESS;
    }
    uint32_t length = sizeof *count;
    return HwGetParam(slot, HwCtiPortCountParam(type), count, &length);
}

// The two runs of a two-run card are written one after the other: they lie
// in different bands of the CTI ports.
uint32_t HwFormatCtiPorts(uint32_t slot, uint32_t type, char* buffer, uint32_t size) {
    if (!buffer || size == 0) return 0;
    // The buffer is emptied first, so every early return leaves an empty string.
    buffer[0] = 0;
    if (!HwSlotUsed(slot) || HwGetType(slot) != type) return 0;
    cTextStream out;
    out.Bind(buffer, size);
    const uint16_t firstParam = HwFirstCtiPortParam(type);
    const uint16_t countParam = HwCtiPortCountParam(type);
    AppendRun(out, ReadParam(slot, firstParam, 2), ReadParam(slot, countParam, 1));
    if (IsTwoRunKind(type)) AppendRun(out, ReadParam(slot, kParamFirstB, 2), ReadParam(slot, kParamCountB, 1));
    // The result is the written length, measured no further than the buffer's size.
    return static_cast<uint32_t>(strnlen(out.Finish(), size));
}
