// The tunnel parameters of an Ip resource of subtype MIPT2 as texts: the
// settings of the tunnel block and the fields of its paths, with the numbered
// path keywords ("OUT2:").
#include <cstdio>
#include <cstring>
#include <iterator>

#include "cli/param_setters.h"
#include "common/text/keyword_sets.h"
#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "common/values/ip_selectors.h"
#include "common/values/small_values.h"
#include "confdb/resources/resource_types.h"
#include "confdb/store_containers.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/routing/ip_tunnel.h"

namespace {

// Only resources of this type are accepted as a path's OUT.
constexpr uint16_t kIpResourceType = 721;
// A key holds up to 16 characters and is stored in a 17-byte zero-filled field; a location holds
// up to 32 in 33 bytes.
constexpr uint32_t kKeyMax = 16;
constexpr uint32_t kLocationMax = 32;

// Rows give code, short name and long name; TxtCodeFromName turns a text into the code, and
// TxtCodeDescription turns the code back for Mipt2RoleName and Mipt2PathsModeName.
constexpr cCodeTableRow kRoleRows[] = {{0, "CLIENT", "CLIENT"}, {1, "SERVER", "SERVER"}};
constexpr cCodeTableRow kPathsModeRows[] = {{1, "B", "BALANCE"}, {2, "R", "REDUNDANT"}, {3, "M", "MIXED"}};

// The numbered path keywords, in the order they are tried.
struct cPathKeyword {
    const char* prefix;
    uint16_t id;
};
// Each prefix must be followed by one digit and a colon, so OUT does not take "OUTSP2:": there the
// character after OUT is 'S', and the loop moves on to the next prefix.
constexpr cPathKeyword kPathKeywords[] = {
    {"MP", kPathMp},     {"OUTSP", kPathOutsp}, {"OUT", kPathOut},         {"GW", kPathGw},
    {"LOCIP", kPathLocIp}, {"REMIP", kPathRemIp}, {"SPL-OVH", kPathSplOvh}, {"DEP", kPathDep},
};

// PortSetParam takes the length by pointer, so the width is copied into a local first.
int Set(uint16_t port, uint16_t paramId, const void* value, uint32_t width) {
    uint32_t length = width;
    return PortSetParam(port, paramId, value, &length);
}

int SetByte(uint16_t port, uint16_t paramId, uint8_t value) { return Set(port, paramId, &value, 1); }

// The role starts as client, and the read's result code is not checked, so client is returned
// unless the read writes the byte.
uint8_t ReadRole(uint16_t port) {
    uint8_t role = kMipt2Client;
    uint32_t length = sizeof role;
    PortGetParam(port, kMipt2Role, &role, &length);
    return role;
}

// strnlen is bounded at 17, so a key of 17 or more characters is refused without scanning the
// rest; a shorter one, e.g. "abc", is written as 3 characters followed by 14 zero bytes.
int SetKey(uint16_t port, uint16_t paramId, const char* text) {
    const size_t length = strnlen(text, kKeyMax + 1);
    if (length > kKeyMax) return CFG_INVALID_LENGTH;
    char field[kKeyMax + 1] = {};
    std::memcpy(field, text, length);
    return Set(port, paramId, field, sizeof field);
}

// One pair of surrounding quotes is stripped: "\"ab\"" (4 characters) becomes "ab" (2). The bound
// of 35 lets a quoted 32-character text (34) be measured whole, while any longer text still comes
// out above 32 and is refused.
int SetLocation(uint16_t port, const char* text) {
    char field[kLocationMax + 1] = {};
    size_t length = strnlen(text, kLocationMax + 3);
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"') {
        ++text;
        length -= 2;
    }
    if (length > kLocationMax) return CFG_INVALID_LENGTH;
    std::memcpy(field, text, length);
    return Set(port, kMipt2Location, field, sizeof field);
}

// A port number 1..65535; 0 and numbers beyond are out of range.
int ParsePort(const char* text, uint16_t* port, int badText) {
    // The caller picks the code for text that is not a number: the local port gives
    // CFG_INVALID_VALUE, the remote port CFG_OUT_OF_RANGE.
    uint32_t value = 0;
    if (!ValParseU32(text, &value)) return badText;
    if (value == 0 || value > 0xFFFF) return CFG_OUT_OF_RANGE;
    *port = static_cast<uint16_t>(value);
    return CFG_SUCCESS;
}

// AUTO is stored as port 0 and is allowed only for a client; for a server it is out of range.
int SetLocalPort(uint16_t port, const char* text) {
    uint16_t value = 0;
    if (TxtEqualNoCase(text, "AUTO")) {
        if (ReadRole(port) != kMipt2Client) return CFG_OUT_OF_RANGE;
    } else if (const int r = ParsePort(text, &value, CFG_INVALID_VALUE); r != CFG_SUCCESS) {
        return r;
    }
    return Set(port, kMipt2LocPort, &value, sizeof value);
}

// A remote port exists only for a client; "#" clears it to 0, and any other text must be a port
// 1..65535.
int SetRemotePort(uint16_t port, const char* text) {
    if (ReadRole(port) != kMipt2Client) return CFG_INVALID_PARAM_ID;
    uint16_t value = 0;
    if (std::strcmp(text, "#") != 0) {
        const int r = ParsePort(text, &value, CFG_OUT_OF_RANGE);
        if (r != CFG_SUCCESS) return r;
    }
    return Set(port, kMipt2RemPort, &value, sizeof value);
}

// NO stores 0 and AUTO stores 0xFFFF; a number is stored as given, so typing 65535 stores the same
// value as AUTO.
int SetReorder(uint16_t port, const char* text) {
    uint16_t value = 0;
    if (TxtEqualNoCase(text, "NO"))
        value = 0;
    else if (TxtEqualNoCase(text, "AUTO"))
        value = 0xFFFF;
    else if (!ValParseU16(text, &value))
        return CFG_OUT_OF_RANGE;
    return Set(port, kMipt2Reorder, &value, sizeof value);
}

int SetControlTos(uint16_t port, const char* text) {
    cIpQos qos{};
    const int r = ValParseQos(text, &qos);
    return r != CFG_SUCCESS ? r : Set(port, kMipt2CTos, &qos, sizeof qos);
}

// COPY sets the copy kind and leaves the QoS value zero; other text sets the value kind and must
// parse as a QoS.
int SetDataTos(uint16_t port, const char* text) {
    cIpQosOrCopy qos{};
    if (TxtEqualNoCase(text, "COPY")) {
        qos.SetCopy();
    } else {
        qos.SetValueKind();
        const int r = ValParseQos(text, &qos.qos);
        if (r != CFG_SUCCESS) return r;
    }
    return Set(port, kMipt2DTos, &qos, sizeof qos);
}

// Text that names no row gives CFG_INVALID_VALUE; a known name writes its one-byte code.
int SetByCodes(uint16_t port, uint16_t paramId, const char* text, const cCodeTableRow* rows, uint32_t count) {
    uint8_t value = 0;
    return TxtCodeFromName(text, &value, rows, count) ? SetByte(port, paramId, value) : CFG_INVALID_VALUE;
}

int SetPathValue(uint16_t port, uint32_t path, uint16_t id, const void* value, uint32_t width) {
    uint32_t length = width;
    return IpTunnelSetPathParam(port, path, id, value, &length);
}

// AUTO stores kPathOutAuto; any other text must name an existing resource of the Ip type with a
// number 1..65535, and that number is stored, e.g. the name of Ip resource 3 stores 3.
int SetPathOut(uint16_t port, uint32_t path, const char* text) {
    uint16_t value = kPathOutAuto;
    if (!TxtEqualNoCase(text, "AUTO")) {
        uint16_t type = 0;
        int32_t number = 0;
        const int r = ResParseName(text, &type, &number, false);
        if (r != CFG_SUCCESS) return r;
        if (type != kIpResourceType || number <= 0 || number > 0xFFFF ||
            !ResIsValidNumber(type, static_cast<uint16_t>(number)))
            return CFG_OUT_OF_RANGE;
        value = static_cast<uint16_t>(number);
    }
    return SetPathValue(port, path, kPathOut, &value, sizeof value);
}

// The path's OUT is read first: a failed read passes its code through, and with OUT set to AUTO
// the gateway is refused as CFG_INVALID_PARAM_ID. "#" clears the gateway to 0, DHCP stores
// kPathGwDhcp, and anything else must be an IPv4 address.
int SetPathGateway(uint16_t port, uint32_t path, const char* text) {
    uint16_t out = kPathOutAuto;
    uint32_t length = sizeof out;
    const int read = IpTunnelGetPathParam(port, path, kPathOut, &out, &length);
    if (read != CFG_SUCCESS) return read;
    if (out == kPathOutAuto) return CFG_INVALID_PARAM_ID;
    uint32_t value = 0;
    if (std::strcmp(text, "#") == 0)
        value = 0;
    else if (TxtEqualNoCase(text, "DHCP"))
        value = kPathGwDhcp;
    else if (!ValParseIPv4(text, &value))
        return CFG_INVALID_VALUE;
    return SetPathValue(port, path, kPathGw, &value, sizeof value);
}

}  // namespace

// Splits a numbered path keyword: "OUT2:" gives path 2, id kPathOut and length 5 (three letters,
// digit, colon). Any of the out pointers may be null; digits 0..9 are all accepted, with no check
// against kMipt2PathCount here.
bool Mipt2ParsePathKeyword(const char* token, uint32_t* path, uint16_t* id, uint32_t* length) {
    if (!token) return false;
    for (const cPathKeyword& k : kPathKeywords) {
        const size_t n = std::strlen(k.prefix);
        if (std::strncmp(token, k.prefix, n) != 0) continue;
        const char digit = token[n];
        if (digit < '0' || digit > '9' || token[n + 1] != ':') continue;
        if (path) *path = static_cast<uint32_t>(digit - '0');
        if (id) *id = k.id;
        if (length) *length = static_cast<uint32_t>(n + 2);
        return true;
    }
    return false;
}

// The role code's description from kRoleRows.
const char* Mipt2RoleName(uint8_t role) {
    return TxtCodeDescription(role, kRoleRows, static_cast<uint32_t>(std::size(kRoleRows)));
}

const char* Mipt2PathsModeName(uint8_t mode) {
    return TxtCodeDescription(mode, kPathsModeRows, static_cast<uint32_t>(std::size(kPathsModeRows)));
}

// Routes a text setting to its parser by parameter id; ids not listed give CFG_INVALID_PARAM_ID.
// Settings restricted to one role read the stored role first, so the role must be set before them.
int Mipt2SetParamText(uint16_t port, uint16_t paramId, const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    switch (paramId) {
    case kMipt2Tout:
    case kMipt2BurstDly:
    case kMipt2FragSize:
    case kMipt2RsBuf: return CliSetResParamU16(port, paramId, text);
    case kMipt2Try:
    case kMipt2DlyUp:
    case kMipt2DlyTout:
    case kMipt2ThrDn:
    case kMipt2Burst:
    case kMipt2NumPaths: return CliSetResParamU8(port, paramId, text);
    case kMipt2CTos: return SetControlTos(port, text);
    case kMipt2DTos: return SetDataTos(port, text);
    case kMipt2CIpCos:
    // COPY is accepted only for the data COS and is stored as 255; the control COS accepts only
    // what IpCosParse reads.
    case kMipt2DIpCos: {
        uint8_t value = 0;
        if (paramId == kMipt2DIpCos && TxtEqualNoCase(text, "COPY"))
            value = 255;
        else if (IpCosParse(text, &value) != CFG_SUCCESS)
            return CFG_INVALID_VALUE;
        return SetByte(port, paramId, value);
    }
    case kMipt2Role: return SetByCodes(port, paramId, text, kRoleRows, static_cast<uint32_t>(std::size(kRoleRows)));
    case kMipt2Comp: {
        // Compression, like CR below, is refused for any role but server.
        if (ReadRole(port) != kMipt2Server) return CFG_INVALID_PARAM_ID;
        uint8_t value = 0;
        return KwParseCompression(text, &value) != CFG_SUCCESS ? CFG_INVALID_VALUE : SetByte(port, paramId, value);
    }
    case kMipt2PathsMode:
        return SetByCodes(port, paramId, text, kPathsModeRows, static_cast<uint32_t>(std::size(kPathsModeRows)));
    case kMipt2LocKey:
    case kMipt2RemKey: return SetKey(port, paramId, text);
    // The remote id is stored in its parsed cSplitNumber form; a parse error code is returned as
    // it is.
    case kMipt2RemId: {
        cSplitNumber value{};
        const int r = value.Parse(text);
        return r != CFG_SUCCESS ? r : Set(port, paramId, &value, sizeof value);
    }
    case kMipt2Cr: {
        if (ReadRole(port) != kMipt2Server) return CFG_INVALID_PARAM_ID;
        uint8_t value = 0;
        return KwParseNoYes(text, &value) != CFG_SUCCESS ? CFG_INVALID_VALUE : SetByte(port, paramId, value);
    }
    case kMipt2LocPort: return SetLocalPort(port, text);
    case kMipt2RemPort: return SetRemotePort(port, text);
    case kMipt2Reorder: return SetReorder(port, text);
    case kMipt2Location: return SetLocation(port, text);
    default: return CFG_INVALID_PARAM_ID;
    }
}

int Mipt2SetPathParamText(uint16_t port, uint32_t path, uint16_t id, const char* text) {
    if (!text) return CFG_INVALID_POINTER;
    switch (id) {
    // At most one character is accepted and is passed through TxtToUpper, so "a" stores 'A'; empty
    // text stores the terminator, 0, which the field treats as no bundle.
    case kPathMp: {
        const size_t length = strnlen(text, 2);
        if (length > 1) return CFG_OUT_OF_RANGE;
        const uint8_t letter = static_cast<uint8_t>(TxtToUpper(text[0]));
        return SetPathValue(port, path, id, &letter, sizeof letter);
    }
    case kPathOutsp: {
        // Only the word NOMAX lifts the limit; ValParseU32 saturates numbers too large for 32
        // bits, so they equal the NOMAX code and are refused with it.
        uint32_t value = kPathNoMax;
        // Only the word NOMAX lifts the limit: a number too large for 32 bits
        // (which the parse saturates) or equal to the NOMAX code is refused.
        if (!TxtEqualNoCase(text, "NOMAX") && (!ValParseU32(text, &value) || value == kPathNoMax))
            return CFG_OUT_OF_RANGE;
        return SetPathValue(port, path, id, &value, sizeof value);
    }
    case kPathOut: return SetPathOut(port, path, text);
    // The endpoint is checked against the stored role before it is written, as is the remote host
    // below.
    case kPathLocIp: {
        cIpEndpoint value{};
        int r = value.Parse(text);
        if (r == CFG_SUCCESS) r = value.ValidateFor(ReadRole(port));
        return r != CFG_SUCCESS ? r : SetPathValue(port, path, id, &value, sizeof value);
    }
    case kPathRemIp: {
        cHostSel value{};
        int r = value.Parse(text);
        if (r == CFG_SUCCESS) r = value.ValidateFor(ReadRole(port));
        return r != CFG_SUCCESS ? r : SetPathValue(port, path, id, &value, sizeof value);
    }
    case kPathGw: return SetPathGateway(port, path, text);
    case kPathSplOvh: {
        cSplOverhead value{};
        const int r = IpParseSplOverhead(text, &value);
        return r != CFG_SUCCESS ? r : SetPathValue(port, path, id, &value, sizeof value);
    }
    // DEP is refused for a server; "#" writes ten zero bytes, and other text of up to 9 characters
    // is written padded with zeros.
    case kPathDep: {
        if (ReadRole(port) != kMipt2Client) return CFG_INVALID_PARAM_ID;
        const size_t length = strnlen(text, kPathDepMax + 1);
        if (length > kPathDepMax) return CFG_INVALID_LENGTH;
        char field[kPathDepMax + 1] = {};
        if (std::strcmp(text, "#") != 0) std::memcpy(field, text, length);
        return SetPathValue(port, path, id, field, sizeof field);
    }
    default: return CFG_INVALID_PARAM_ID;
    }
}
