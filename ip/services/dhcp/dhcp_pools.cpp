// DHCP networks and address pools, the sub-net modes, the rows of a new
// configuration and the registration of the DHCP table hooks.
#include <cstring>

#include "common/text/formatting.h"
#include "common/text/text_stream.h"
#include "common/text/text_utils.h"
#include "common/text/validators.h"
#include "confdb/tab_manager.h"
#include "ip/routing/ip_routing_service.h"
#include "ip/services/dhcp/dhcp_tables.h"
#include "ip/services/ip_service.h"

namespace {

// Converts DHCP address pools and LAN networks between text and their stored forms, and derives
// the AUTO pool range from a network's address and mask. A LAN network is either an address with
// mask or an IP port number, resolved to an address through the routing service.
// DhcpSetDefaultRows builds a first profile and a first LAN bound to IP port 1, and
// DhcpRegisterTableHooks installs the hooks of the profile, LAN and host tables.
constexpr uint16_t kMaxIpRes = 999;
// Long enough for two 15-character dotted addresses joined by a colon.
constexpr uint32_t kPoolTextMax = 31;
constexpr uint32_t kAddrTextMax = 15;
// The index into this array is the stored mode value, so SERVER is 0 and RELAY is 1.
constexpr const char* kModeNames[] = {"SERVER", "RELAY"};

bool IsUnicastNonZero(uint32_t a) { return a != 0 && ValIsUnicastIPv4(a); }

// A dotted address of 1 to 15 characters that is unicast and not 0.
bool ParsePoolAddress(const char* text, size_t length, uint32_t* address) {
    if (length == 0 || length > kAddrTextMax) return false;
    // Copies into a zero-filled buffer because text may be the slice before a colon with no
    // terminator of its own.
    char part[kAddrTextMax + 1] = {};
    std::memcpy(part, text, length);
    return ValParseIPv4(part, address) && IsUnicastNonZero(*address);
}

int SetColumn(uint32_t table, uint32_t row, uint16_t id, const void* value, uint32_t length) {
    // Pads the value into a zeroed, writable buffer so TabSetParam gets full-width input; length
    // must not exceed 64.
    uint8_t buffer[64] = {};
    std::memcpy(buffer, value, length);
    return TabSetParam(table, row, id, buffer, &length);
}

}  // namespace

void DhcpPoolAutoRange(uint32_t address, uint32_t mask, uint32_t* first, uint32_t* last) {
    const uint32_t network = address & mask;
    const uint64_t size = static_cast<uint32_t>(0u - mask);
    *first = network + static_cast<uint32_t>(size * 100 / 256);
    *last = network + static_cast<uint32_t>(size * 200 / 256);
}

void DhcpPoolFormat(const cDhcpPool& pool, cTextStream& out, uint32_t address, uint32_t mask, bool available) {
    if (pool.IsAuto()) {
        out.AppendText("AUTO");
        // Without a usable network the AUTO range cannot be computed, so only the marker is shown.
        if (!available) {
            out.AppendText(" (Not Available)");
            return;
        }
        uint32_t first = 0, last = 0;
        DhcpPoolAutoRange(address, mask, &first, &last);
        out.AppendText(" (");
        TxtAppendIPv4(out, first, 1);
        if (last != first) {
            out.AppendChar(':');
            TxtAppendIPv4(out, last, 1);
        }
        out.AppendChar(')');
        return;
    }
    // An empty pool prints as "#", the same text DhcpPoolParse turns back into a zeroed pool.
    if (pool.IsEmpty()) {
        out.AppendChar('#');
        return;
    }
    TxtAppendIPv4(out, pool.first, 1);
    if (pool.last != pool.first) {
        out.AppendChar(':');
        TxtAppendIPv4(out, pool.last, 1);
    }
}

int DhcpPoolParse(const char* text, cDhcpPool* pool) {
    if (!text || !pool || text[0] == '\0') return CFG_INVALID_VALUE;
    if (TxtEqualNoCase(text, "AUTO")) {
        pool->SetAuto();
        return CFG_SUCCESS;
    }
    if (std::strcmp(text, "#") == 0) {
        std::memset(pool, 0, sizeof *pool);
        return CFG_SUCCESS;
    }
    uint32_t first = 0, last = 0;
    const size_t length = strnlen(text, kPoolTextMax + 1);
    if (length > kPoolTextMax) return CFG_INVALID_VALUE;
    const char* colon = static_cast<const char*>(std::memchr(text, ':', length));
    if (!colon) {
        if (!ParsePoolAddress(text, length, &first)) return CFG_INVALID_VALUE;
        pool->SetRange(first, first);
        return CFG_SUCCESS;
    }
    const size_t head = static_cast<size_t>(colon - text);
    if (!ParsePoolAddress(text, head, &first) || !ParsePoolAddress(colon + 1, length - head - 1, &last))
        return CFG_INVALID_VALUE;
    pool->SetRange(first, last);
    return CFG_SUCCESS;
}

bool DhcpLanNetIsValid(const cIpSubnetOrPort& net) {
    if (net.kind == cIpSubnetOrPort::kIpPort) return net.ipRes >= 1 && net.ipRes <= kMaxIpRes;
    if (net.kind != cIpSubnetOrPort::kAddress) return false;
    return IsUnicastNonZero(net.address) && ValIsNetmask(net.mask) && ValIsContiguousMask(net.mask) &&
           (net.address & net.mask) == net.address;
}

bool DhcpLanSameNetwork(const cIpSubnetOrPort& a, const cIpSubnetOrPort& b) {
    // A port only matches a port with the same number; a port never matches an address.
    if (a.kind == cIpSubnetOrPort::kIpPort || b.kind == cIpSubnetOrPort::kIpPort)
        return a.kind == b.kind && a.ipRes == b.ipRes;
    if (a.kind != cIpSubnetOrPort::kAddress || b.kind != cIpSubnetOrPort::kAddress) return false;
    // Each side is masked by its own mask before the networks are compared.
    return a.address != 0 && b.address != 0 && (a.address & a.mask) == (b.address & b.mask);
}

bool DhcpLanNetwork(const cIpSubnetOrPort& net, uint32_t* address, uint32_t* mask) {
    // Any non-port kind is returned as stored; only a port is resolved through the routing
    // service.
    if (net.kind != cIpSubnetOrPort::kIpPort) {
        *address = net.address;
        *mask = net.mask;
        return true;
    }
    return IpPortGetNetwork(net.ipRes, address, mask);
}

// Case-insensitive; mode is left unchanged when nothing matches.
int DhcpModeParse(const char* text, uint8_t* mode) {
    for (uint8_t m = 0; m < std::size(kModeNames); ++m) {
        if (TxtEqualNoCase(text, kModeNames[m])) {
            *mode = m;
            return CFG_SUCCESS;
        }
    }
    return CFG_INVALID_VALUE;
}

const char* DhcpModeName(uint32_t mode) { return mode < std::size(kModeNames) ? kModeNames[mode] : "Unk"; }

// Creates profile 1 with its name and gateway, DNS and NTP all pointing at IP port 1, then LAN 1
// on IP port 1 with an AUTO first pool and profile 1. The first error stops the sequence and is
// returned.
int DhcpSetDefaultRows() {
    constexpr uint32_t kRow = 1;
    constexpr uint16_t kIpPort = 1;
    int r = DhcpProfAdd(kRow);
    uint8_t name[sizeof cDhcpProfile::name] = {};
    if (r == CFG_SUCCESS) r = DhcpPutCounted("Profile_for_Ip-1", name, sizeof name);
    if (r == CFG_SUCCESS) r = SetColumn(kDhcpProfTable, kRow, kDhcpProfName, name, sizeof name);
    cAddrOrIpPort server{};
    server.SetIpPort(kIpPort);
    for (uint16_t column : {kDhcpProfGw1, kDhcpProfDns1, kDhcpProfNtp})
        if (r == CFG_SUCCESS) r = SetColumn(kDhcpProfTable, kRow, column, &server, sizeof server);
    if (r != CFG_SUCCESS) return r;

    if ((r = DhcpLanAdd(kRow)) != CFG_SUCCESS) return r;
    if ((r = DhcpPutCounted("Lan_for_Ip-1", name, sizeof name)) != CFG_SUCCESS) return r;
    if ((r = SetColumn(kDhcpLanTable, kRow, kDhcpLanName, name, sizeof name)) != CFG_SUCCESS) return r;
    cIpSubnetOrPort net{};
    net.SetIpPort(kIpPort);
    if ((r = SetColumn(kDhcpLanTable, kRow, kDhcpLanNet, &net, sizeof net)) != CFG_SUCCESS) return r;
    cDhcpPool pool{};
    pool.SetAuto();
    if ((r = SetColumn(kDhcpLanTable, kRow, kDhcpLanPool1, &pool, sizeof pool)) != CFG_SUCCESS) return r;
    // Links LAN row 1 to the profile row created above.
    const uint8_t profile = 1;
    return SetColumn(kDhcpLanTable, kRow, kDhcpLanProf, &profile, sizeof profile);
}

void DhcpRegisterTableHooks() {
    DhcpProfRegisterHooks();
    DhcpLanRegisterHooks();
    DhcpHostRegisterHooks();
}
