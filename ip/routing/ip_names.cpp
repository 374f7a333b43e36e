// Names of the IP protocols, ICMP message types and TCP/UDP service ports:
// lookups in the constant tables and the service-port codec.
#include <cstring>
#include <iterator>

#include "common/result_codes.h"
#include "common/text/keyword_table.h"
#include "common/text/text_stream.h"
#include "ip/routing/ip_name_tables.h"
#include "ip/routing/ip_names.h"
#include "ip/routing/ip_routing_service.h"

namespace {

// Shared rules: 14 is a bad text, and names are accepted up to 30 characters.
constexpr int kBadText = 14;
constexpr uint32_t kMaxNameText = 30;
constexpr const char kUnknown[] = "Unknown";

// Count takes a table's row count from its array type, so adding rows needs no separate constant.
template <size_t N>
constexpr uint32_t Count(const cKeywordRow (&)[N]) { return static_cast<uint32_t>(N); }

// Copies text with its zero and returns its length without the zero; buffer must have room for
// both.
uint32_t CopyName(const char* text, char* buffer) {
    const size_t n = std::strlen(text);
    std::memcpy(buffer, text, n + 1);
    return static_cast<uint32_t>(n);
}

}  // namespace

// Accepts only 1 to maxDigits decimal digits, with no sign or spaces, and writes value only on
// success; with the callers' limits of 3 or 5 digits, the result stays below 100000.
bool IpReadDecimal(const char* text, size_t length, uint32_t maxDigits, uint32_t* value) {
    if (length == 0 || length > maxDigits) return false;
    uint32_t n = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    *value = n;
    return true;
}

// Tries, in order, a name of the rows, a plain decimal up to maxValue, then name(number). A number
// above maxValue gives kOutOfRange and every other failure kBadText; value is written only on
// success.
int IpParseNamedNumber(const char* text, const cKeywordRow* rows, uint32_t count, uint32_t maxDigits,
                       uint32_t maxValue, uint32_t* value) {
    if (!text) return kBadText;
    const size_t length = strnlen(text, kMaxNameText + 1);
    if (length == 0 || length > kMaxNameText) return kBadText;
    if (const cKeywordRow* row = KwRowByName(text, rows, count)) {
        *value = static_cast<uint32_t>(row->key);
        return 0;
    }
    uint32_t n = 0;
    // With maxValue 255, "256" is out of range, while "25x" falls through to the name(number) form
    // and fails as a bad text.
    if (IpReadDecimal(text, length, maxDigits, &n)) {
        if (n > maxValue) return kOutOfRange;
        *value = n;
        return 0;
    }
    // name(number): the number must be the name's own.
    const char* open = std::strchr(text, '(');
    // The name before '(' is shorter than the 30-character text, so it fits in name. The digits
    // run from after '(' to before the final ')', so "x()" has no digits and fails.
    if (!open || text[length - 1] != ')') return kBadText;
    char name[kMaxNameText + 1] = {};
    std::memcpy(name, text, static_cast<size_t>(open - text));
    const cKeywordRow* row = KwRowByName(name, rows, count);
    const char* digits = open + 1;
    // The number must be the named row's own key, so a name paired with another number is refused.
    if (!row || !IpReadDecimal(digits, static_cast<size_t>(text + length - 1 - digits), maxDigits, &n) ||
        n != static_cast<uint32_t>(row->key))
        return kBadText;
    *value = n;
    return 0;
}

const cKeywordRow* IpProtocolRow(uint32_t number) {
    // The row lookups take a signed key, so the number is cast.
    return KwRowByKey(static_cast<int32_t>(number), kIpProtocolRows, Count(kIpProtocolRows));
}

const cKeywordRow* IpIcmpTypeRow(uint32_t type) {
    return KwRowByKey(static_cast<int32_t>(type), kIpIcmpTypeRows, Count(kIpIcmpTypeRows));
}

int IpParseProtocolNumber(const char* text, uint32_t* number) {
    return IpParseNamedNumber(text, kIpProtocolRows, Count(kIpProtocolRows), 5, 255, number);
}

const cKeywordRow* IpIcmpTypeByName(const char* text) {
    return KwRowByName(text, kIpIcmpTypeRows, Count(kIpIcmpTypeRows));
}

// ---- Protocols ----

bool IpIsProtocolNumber(uint32_t number) { return number <= 255; }

// Writes the long keyword, or "Unknown" for a protocol with no row, and returns its length.
uint32_t IpProtocolDescription(uint16_t number, char* buffer) {
    if (!buffer) return 0;
    const cKeywordRow* row = IpProtocolRow(number);
    return CopyName(row ? row->longKeyword : kUnknown, buffer);
}

// Only protocol numbers 6 and 17 report ports.
bool IpProtocolHasPorts(uint32_t number) { return number == 6 || number == 17; }

// ---- ICMP types ----

const char* IpIcmpTypeName(uint32_t type) {
    const cKeywordRow* row = IpIcmpTypeRow(type);
    return row ? row->shortKeyword : kUnknown;
}

const char* IpIcmpTypeDescription(uint32_t type) {
    const cKeywordRow* row = IpIcmpTypeRow(type);
    return row ? row->longKeyword : kUnknown;
}

// ---- Service ports ----

bool IpIsServicePort(uint32_t port) {
    return KwRowByKey(static_cast<int32_t>(port), kIpServicePortRows, Count(kIpServicePortRows)) != nullptr;
}

const char* IpServicePortName(uint32_t port) {
    const cKeywordRow* row = KwRowByKey(static_cast<int32_t>(port), kIpServicePortRows, Count(kIpServicePortRows));
    return row ? row->shortKeyword : kUnknown;
}

// A port with a row is written as name(port), any other as the number. The return is the stream's
// whole length, not just what this call appended.
uint32_t IpAppendServicePort(uint16_t port, cTextStream& stream) {
    if (IpIsServicePort(port))
        stream.AppendText(IpServicePortName(port)).AppendChar('(').AppendUInt(port).AppendChar(')');
    else
        stream.AppendUInt(port);
    return stream.GetLength();
}

uint32_t IpFormatServicePort(uint16_t port, char* buffer) {
    if (!buffer) return 0;
    cTextStream out;
    out.Bind(buffer, kIpNameTextSize);
    IpAppendServicePort(port, out);
    out.Finish();
    return static_cast<uint32_t>(std::strlen(buffer));
}

// Five digits up to 0xFFFF are allowed: "65535" parses, "70000" is out of range, and "123456" is
// too long for a number, so it is tried as name(number) and fails as a bad text.
int IpParseServicePort(const char* text, uint16_t* port) {
    uint32_t value = 0;
    const int r = IpParseNamedNumber(text, kIpServicePortRows, Count(kIpServicePortRows), 5, 0xFFFF, &value);
    if (r == 0 && port) *port = static_cast<uint16_t>(value);
    return r;
}
