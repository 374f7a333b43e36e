// Stand-in of the IP name services that the field values call: no protocol,
// service-port or ICMP name table yet, so numbers are read and written as
// numbers. Kept apart from the other IP routing services so that a test may
// supply its own. The IP routing subsystem replaces it.
#include <cstring>

#include "common/text/text_stream.h"
#include "common/values/value_services.h"

namespace {

constexpr size_t kMaxProtocolText = 31;
constexpr size_t kMaxRangeText = 61;
constexpr size_t kTextRoom = 16;

// A decimal number of one to five digits.
bool ReadNumber(const char* text, size_t length, uint32_t* value) {
    if (length == 0 || length > 5) return false;
    uint32_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    *value = n;
    return true;
}

bool ReadPort(const char* text, size_t length, uint16_t* port) {
    uint32_t n = 0;
    if (!ReadNumber(text, length, &n) || n > 0xFFFF) return false;
    *port = static_cast<uint16_t>(n);
    return true;
}

uint32_t WriteText(char* buffer, uint32_t capacity, uint32_t low, uint32_t high, bool range) {
    if (!buffer || capacity == 0) return 0;
    cTextStream out;
    out.Bind(buffer, capacity);
    out.AppendUInt(low);
    if (range) out.AppendChar(':').AppendUInt(high);
    out.Finish();
    return static_cast<uint32_t>(strlen(buffer));
}

}  // namespace

bool IpIsIcmpType(uint32_t) { return false; }

uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity) {
    return WriteText(buffer, capacity, type, 0, false);
}

int IpParseIcmpType(const char* text, uint8_t*) {
    return text ? 15 : 14;  // no ICMP type is known
}

int IpParseProtocol(const char* text, uint16_t* number) {
    if (!text) return 14;
    const size_t length = strlen(text);
    if (length == 0 || length >= kMaxProtocolText) return 14;
    uint32_t n = 0;
    if (!ReadNumber(text, length, &n)) return 14;
    if (n > 255) return 15;
    if (number) *number = static_cast<uint16_t>(n);
    return 0;
}

uint32_t IpFormatProtocol(uint16_t number, char* buffer) { return WriteText(buffer, kTextRoom, number, 0, false); }

int IpParsePortRange(const char* text, uint16_t* low, uint16_t* high) {
    if (!text) return 14;
    const size_t length = strlen(text);
    if (length == 0 || length >= kMaxRangeText) return 14;
    uint16_t first = 0;
    uint16_t last = 0;
    const char* colon = strchr(text, ':');
    if (!colon) {
        if (!ReadPort(text, length, &first)) return 14;
        last = first;
    } else if (!ReadPort(text, static_cast<size_t>(colon - text), &first) ||
               !ReadPort(colon + 1, strlen(colon + 1), &last) || last < first) {
        return 14;
    }
    if (low) *low = first;
    if (high) *high = last;
    return 0;
}

uint32_t IpFormatPortRange(uint16_t low, uint16_t high, char* buffer) {
    return WriteText(buffer, 2 * kTextRoom, low, high, low != high);
}
