// The IP name services that the field values and the named lists call:
// protocols, ICMP types and service-port ranges read and written by name or
// by number. Kept apart from the other name lookups so that a test of the
// field values may supply its own.
#include <cstring>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "ip/routing/ip_names.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Result 14 is a bad text, as ip_names.h lists; a range text such as "first:last" may have at most
// 60 characters.
constexpr int kBadText = 14;
constexpr uint32_t kMaxRangeText = 60;

// Closes the stream and returns the length of what ended up in buffer, measured with strlen rather
// than taken from the stream.
uint32_t Written(cTextStream& out, const char* buffer) {
    out.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}

// "keyword(number)" for a row, else the number.
uint32_t FormatNamed(const cKeywordRow* row, uint32_t number, char* buffer, uint32_t size) {
    // A null buffer or a zero size writes nothing and returns 0.
    if (!buffer || size == 0) return 0;
    cTextStream out;
    out.Bind(buffer, size);
    if (row)
        out.AppendText(row->shortKeyword).AppendChar('(').AppendUInt(number).AppendChar(')');
    else
        out.AppendUInt(number);
    return Written(out, buffer);
}

}  // namespace

// ---- Protocols ----

int IpParseProtocol(const char* text, uint16_t* number) {
    // IpParseProtocolNumber accepts at most 255, so narrowing to 16 bits loses nothing; number is
    // written only on success and only when not null.
    uint32_t value = 0;
    const int r = IpParseProtocolNumber(text, &value);
    if (r == 0 && number) *number = static_cast<uint16_t>(value);
    return r;
}

// Writes the short keyword alone, without the "(number)" that IpFormatProtocol adds, or the bare
// number for an unknown protocol; buffer must hold kIpNameTextSize bytes.
uint32_t IpProtocolName(uint16_t number, char* buffer) {
    if (!buffer) return 0;
    cTextStream out;
    out.Bind(buffer, kIpNameTextSize);
    if (const cKeywordRow* row = IpProtocolRow(number))
        out.AppendText(row->shortKeyword);
    else
        out.AppendUInt(number);
    return Written(out, buffer);
}

uint32_t IpFormatProtocol(uint16_t number, char* buffer, uint32_t size) {
    return FormatNamed(IpProtocolRow(number), number, buffer, size);
}

// ---- ICMP types ----

bool IpIsIcmpType(uint32_t type) { return IpIcmpTypeRow(type) != nullptr; }

uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity) {
    return FormatNamed(IpIcmpTypeRow(type), type, buffer, capacity);
}

int IpParseIcmpType(const char* text, uint8_t* type) {
    // Null text is a bad text, but an empty text is out of range.
    if (!text) return kBadText;
    if (text[0] == 0) return kOutOfRange;
    uint32_t value = 0;
    if (const cKeywordRow* row = IpIcmpTypeByName(text)) {
        value = static_cast<uint32_t>(row->key);
    } else if (!IpReadDecimal(text, strnlen(text, 4), 3, &value) || !IpIsIcmpType(value)) {
        return kOutOfRange;
    }
    if (type) *type = static_cast<uint8_t>(value);
    return 0;
}

// ---- Service-port ranges ----

int IpParseServicePortRange(const char* text, uint16_t* first, uint16_t* last) {
    if (!text) return kBadText;
    const size_t length = strnlen(text, kMaxRangeText + 1);
    if (length == 0 || length > kMaxRangeText) return kBadText;
    uint16_t low = 0;
    uint16_t high = 0;
    // A single port, by name, number or name(number), is a range of one. Otherwise the text must
    // split at its first ':' into two ports with high >= low, e.g. "20:80" gives 20..80 while
    // "80:20" is refused.
    if (IpParseServicePort(text, &low) == 0) {
        high = low;
    } else {
        const char* colon = std::strchr(text, ':');
        if (!colon) return kBadText;
        // The head is at most 59 characters, since the whole text is at most 60, so it fits with
        // its zero.
        char head[kMaxRangeText + 1] = {};
        std::memcpy(head, text, static_cast<size_t>(colon - text));
        if (IpParseServicePort(head, &low) != 0 || IpParseServicePort(colon + 1, &high) != 0 || high < low)
            return kBadText;
    }
    if (first) *first = low;
    if (last) *last = high;
    return 0;
}

uint32_t IpFormatServicePortRange(uint16_t first, uint16_t last, char* buffer) {
    if (!buffer) return 0;
    // Equal ends print as one port, with its name when known; otherwise the two bare numbers are
    // written, e.g. "1024:2047".
    if (first == last) return IpFormatServicePort(first, buffer);
    cTextStream out;
    out.Bind(buffer, kIpNameTextSize);
    out.AppendUInt(first).AppendChar(':').AppendUInt(last);
    return Written(out, buffer);
}
