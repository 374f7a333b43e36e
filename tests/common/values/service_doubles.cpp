/*
 * Test doubles for the value services: plain functions read and record the state in one shared
 * ServiceDoubles, are gathered into a CValueServices table, and are registered while the program
 * loads. Tests set fields through Services() to shape the answers (router present, read failures,
 * table bytes, CTI ports) and read the lastSet fields to see what a set call stored. ResetServices
 * restores the defaults and the registration. Names of protocols, ports, ICMP types and resource
 * types come from small case-insensitive tables, and each function accepts or rejects the numbers
 * outside them.
 */
#include "service_doubles.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "common/values/value_services.h"
#include "confdb/resources/resource_types.h"
#include "list_doubles.h"
#include "lists/list_names.h"

namespace {

// The single state every double reads or writes; ResetServices replaces it whole.
ServiceDoubles g_services;

// Accepts 1 to maxDigits decimal digits with no sign or spaces. With at most five digits the value
// stays below 100000, so callers check the real limit afterwards. *value is written only on
// success.
bool ReadNumber(const char* text, uint32_t maxDigits, uint32_t* value) {
    size_t n = std::strlen(text);
    if (n == 0 || n > maxDigits) return false;
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    *value = v;
    return true;
}

// A numeric code and its name; lookups run in both directions and return the first match.
struct Named {
    uint32_t value;
    const char* name;
};
constexpr Named kProtocols[] = {{1, "ICMP"}, {6, "TCP"}, {17, "UDP"}};
constexpr Named kPorts[] = {{21, "FTP"}, {80, "HTTP"}};
constexpr Named kIcmpTypes[] = {{0, "ECHO-REPLY"}, {3, "UNREACH"}, {8, "ECHO"}};
constexpr Named kResTypes[] = {{516, "Eth"}, {721, "Ip"}, {545, "Cp"}};

// strcasecmp makes name lookup case-insensitive, so "tcp" finds 6.
template <size_t N>
const Named* ByName(const Named (&table)[N], const char* text) {
    for (const Named& n : table)
        if (strcasecmp(n.name, text) == 0) return &n;
    return nullptr;
}

template <size_t N>
const Named* ByValue(const Named (&table)[N], uint32_t value) {
    for (const Named& n : table)
        if (n.value == value) return &n;
    return nullptr;
}

// Tries names first, then up to five digits limited to 65535: "HTTP" gives 80, and "65536" fails.
bool ParsePort(const char* text, uint16_t* port) {
    if (const Named* n = ByName(kPorts, text)) {
        *port = static_cast<uint16_t>(n->value);
        return true;
    }
    uint32_t v = 0;
    if (!ReadNumber(text, 5, &v) || v > 65535) return false;
    *port = static_cast<uint16_t>(v);
    return true;
}

// Every type accepts the numbers 1 to 999.
bool ResIsValidNumber(uint16_t /*type*/, uint16_t number) { return number >= 1 && number <= 999; }

// Reads NAME or NAME-NUMBER, splitting at the first '-'. The name must be 1 to 15 characters so
// the zeroed 16-byte buffer stays terminated; an unknown name gives 14. A number that is not 1 to
// 5 digits, or that exceeds 65535, gives 14, and 0 or a value above 999 gives 15. Without a
// number, type 545 gets 1 and the others 0: "Eth-12" gives 516 and 12, and "cp" gives 545 and 1.
// starAllowed is ignored, and the outputs are written only on success.
int ResParseName(const char* text, uint16_t* type, int32_t* number, bool /*starAllowed*/) {
    char name[16] = {};
    const char* dash = std::strchr(text, '-');
    size_t n = dash != nullptr ? static_cast<size_t>(dash - text) : std::strlen(text);
    if (n == 0 || n >= sizeof name) return 14;
    std::memcpy(name, text, n);
    const Named* t = ByName(kResTypes, name);
    if (t == nullptr) return 14;
    uint32_t v = 0;
    if (dash != nullptr) {
        if (!ReadNumber(dash + 1, 5, &v) || v > 65535) return 14;
        if (v == 0 || v > 999) return 15;
    } else if (t->value == 545) {
        v = 1;
    }
    *type = static_cast<uint16_t>(t->value);
    *number = static_cast<int32_t>(v);
    return 0;
}

// Only type 180 is found, and only while routerPresent is set; the index is then 3 and the count
// 1.
int PortFindByType(uint16_t type, uint16_t* index) {
    if (type != 180 || !g_services.routerPresent) return 0;
    if (index != nullptr) *index = 3;
    return 1;
}

// Parameter 22 copies the four bytes of routerId in host order, or fails with 13 when routerReadOk
// is clear. Parameter 6 copies the one-byte portLogMask when portReadOk is set. Anything else
// gives 8 and leaves buffer and length alone.
int PortGetParam(uint16_t /*index*/, uint16_t paramId, void* buffer, uint32_t* length) {
    if (paramId == 22) {
        if (!g_services.routerReadOk) return 13;
        std::memcpy(buffer, &g_services.routerId, 4);
        *length = 4;
        return 0;
    }
    if (paramId == 6 && g_services.portReadOk) {
        std::memcpy(buffer, &g_services.portLogMask, 1);
        *length = 1;
        return 0;
    }
    return 8;
}

// Records the call for the test to inspect and returns setResult, so a test can make a set fail.
// *length is read, not changed, and the row is 0 for a port.
int PortSetParam(uint16_t index, uint16_t paramId, const void* data, uint32_t* length) {
    g_services.lastSetId = index;
    g_services.lastSetRow = 0;
    g_services.lastSetParam = paramId;
    const auto* bytes = static_cast<const uint8_t*>(data);
    g_services.lastSetData.assign(bytes, bytes + *length);
    return g_services.setResult;
}

// Shares PortSetParam's recording, then overwrites the id with the full 32-bit value, since
// PortSetParam received it cut to 16 bits, and stores the row.
int TabSetParam(uint32_t id, uint32_t row, uint16_t paramId, void* data, uint32_t* length) {
    int rc = PortSetParam(static_cast<uint16_t>(id), paramId, data, length);
    g_services.lastSetId = id;
    g_services.lastSetRow = row;
    return rc;
}

// Returns the first rowBytes entry that matches table, row and field, as a single byte, or 12 when
// none does.
int TabGetParam(uint32_t id, uint32_t row, uint16_t paramId, void* buffer, uint32_t* length) {
    for (const ServiceDoubles::RowByte& r : g_services.rowBytes) {
        if (r.table == id && r.row == row && r.field == paramId) {
            *static_cast<uint8_t*>(buffer) = r.value;
            *length = 1;
            return 0;
        }
    }
    return 12;
}

// A row exists once any of its fields has a byte in rowBytes.
bool TabRowExists(uint32_t id, uint32_t row) {
    for (const ServiceDoubles::RowByte& r : g_services.rowBytes)
        if (r.table == id && r.row == row) return true;
    return false;
}

// Port 0 never matches, even if a row lists it; *row is written only on a match.
int CtiPortFind(uint16_t ctiPort, uint32_t* row) {
    for (const ServiceDoubles::CtiPort& p : g_services.ctiPorts) {
        if (ctiPort != 0 && p.number == ctiPort) {
            if (row != nullptr) *row = p.row;
            return 1;
        }
    }
    return 0;
}

uint32_t IpPortFirstAddress() { return g_services.firstIpAddress; }

bool IpIsIcmpType(uint32_t type) { return ByValue(kIcmpTypes, type) != nullptr; }

// Known types print as name and number, so 8 gives "ECHO(8)"; other types print as the bare
// number. The return is snprintf's length, which exceeds capacity minus one when the text was cut.
uint32_t IpFormatIcmpType(uint8_t type, char* buffer, uint32_t capacity) {
    if (buffer == nullptr || capacity == 0) return 0;
    const Named* n = ByValue(kIcmpTypes, type);
    int len = n != nullptr ? std::snprintf(buffer, capacity, "%s(%u)", n->name, type)
                           : std::snprintf(buffer, capacity, "%u", type);
    return static_cast<uint32_t>(len);
}

// Null gives 14 and empty gives 15. Otherwise the text is a name, or up to three digits that must
// also be in the table, so "3" gives 3 and "4" gives 15.
int IpParseIcmpType(const char* text, uint8_t* type) {
    if (text == nullptr) return 14;
    if (text[0] == 0) return 15;
    if (const Named* n = ByName(kIcmpTypes, text)) {
        *type = static_cast<uint8_t>(n->value);
        return 0;
    }
    uint32_t v = 0;
    if (!ReadNumber(text, 3, &v) || !IpIsIcmpType(v)) return 15;
    *type = static_cast<uint8_t>(v);
    return 0;
}

// Empty text, or text of 31 or more characters, gives 14, and a name gives its number. Otherwise
// up to five digits are read: "300" passes the read, then fails with 15 for exceeding 255.
int IpParseProtocol(const char* text, uint16_t* number) {
    if (text == nullptr || text[0] == 0 || std::strlen(text) >= 31) return 14;
    if (const Named* n = ByName(kProtocols, text)) {
        *number = static_cast<uint16_t>(n->value);
        return 0;
    }
    uint32_t v = 0;
    if (!ReadNumber(text, 5, &v)) return 14;
    if (v > 255) return 15;
    *number = static_cast<uint16_t>(v);
    return 0;
}

// Writes the name of a known protocol, else the decimal number, and returns the length written.
uint32_t IpProtocolName(uint16_t number, char* buffer) {
    const Named* n = ByValue(kProtocols, number);
    return static_cast<uint32_t>(n != nullptr ? std::sprintf(buffer, "%s", n->name) : std::sprintf(buffer, "%u", number));
}

// The limit of 60 characters keeps the part before ':' within the zeroed 64-byte buffer. One port
// sets both ends, and each end goes through ParsePort, so names and numbers mix: "FTP:80" gives 21
// to 80. A high end below the low one gives 14.
int IpParseServicePortRange(const char* text, uint16_t* low, uint16_t* high) {
    if (text == nullptr || text[0] == 0 || std::strlen(text) >= 61) return 14;
    char first[64] = {};
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) {
        if (!ParsePort(text, low)) return 14;
        *high = *low;
        return 0;
    }
    std::memcpy(first, text, static_cast<size_t>(colon - text));
    if (!ParsePort(first, low) || !ParsePort(colon + 1, high) || *high < *low) return 14;
    return 0;
}

// A single named port prints as name and number, "HTTP(80)", and an unnamed one as the number. A
// range prints both numbers, "21:80", without names.
uint32_t IpFormatServicePortRange(uint16_t low, uint16_t high, char* buffer) {
    if (buffer == nullptr) return 0;
    if (low == high) {
        const Named* n = ByValue(kPorts, low);
        return static_cast<uint32_t>(n != nullptr ? std::sprintf(buffer, "%s(%d)", n->name, low)
                                                  : std::sprintf(buffer, "%d", low));
    }
    return static_cast<uint32_t>(std::sprintf(buffer, "%u:%u", low, high));
}

// Accepts up to 20 characters of digits, with '*' allowed only as the last one: "12*" passes,
// "1*2" fails, and the empty text passes.
bool UserIsValidNumberDigits(const char* text) {
    if (text == nullptr) return false;
    size_t n = std::strlen(text);
    if (n >= 21) return false;
    for (size_t i = 0; i < n; ++i) {
        bool lastStar = i + 1 == n && text[i] == '*';
        if (!lastStar && (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

// The doubles, with the real resource type names and shape check of quoted
// list names.
const CValueServices kDoubles = {
    .PortGetParam = PortGetParam,
    .PortSetParam = PortSetParam,
    .PortFindByType = PortFindByType,
    .TabGetParam = TabGetParam,
    .TabSetParam = TabSetParam,
    .TabRowExists = TabRowExists,
    .ResIsValidNumber = ResIsValidNumber,
    .ResParseName = ResParseName,
    .ResTypeName = ResTypeName,
    .IpPortFirstAddress = IpPortFirstAddress,
    .IpIsIcmpType = IpIsIcmpType,
    .IpFormatIcmpType = IpFormatIcmpType,
    .IpParseIcmpType = IpParseIcmpType,
    .IpParseProtocol = IpParseProtocol,
    .IpProtocolName = IpProtocolName,
    .IpParseServicePortRange = IpParseServicePortRange,
    .IpFormatServicePortRange = IpFormatServicePortRange,
    .CtiPortFind = CtiPortFind,
    .UserIsValidNumberDigits = UserIsValidNumberDigits,
    .ListIsQuotedName = ListIsQuotedName,
    .ListIdFromQuotedName = ListDoubleIdFromQuotedName,
    .ListFormatName = ListDoubleFormatName,
    .ListAppendName = ListDoubleAppendName,
    .ListGetItemType = ListDoubleGetItemType,
};

// In place before the first test; the values keep no state of their own.
[[maybe_unused]] const bool kRegistered = (ValueRegisterServices(kDoubles), true);

}  // namespace

// Gives tests the shared state to set before calling a value and to read afterwards.
ServiceDoubles& Services() { return g_services; }
// Starts a test from the default state and registers kDoubles again, in case a test registered
// other services.
void ResetServices() {
    g_services = ServiceDoubles{};
    ValueRegisterServices(kDoubles);
}
