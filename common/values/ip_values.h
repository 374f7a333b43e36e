// IP address field values: local endpoints, source addresses, address
// selectors, remote hosts and servers.
#pragma once

#include <cstddef>
#include <cstdint>

// Resource number field value meaning "none given".
inline constexpr uint16_t kIpResNone = 0xFFFE;

#pragma pack(push, 1)

// A network: an address and its mask, both in host order.
struct cIpAddrMask {
    uint32_t address;
    uint32_t mask;
};
static_assert(sizeof(cIpAddrMask) == 8);

// A local address of the system.
struct cIpEndpoint {
    enum : uint8_t { kIpRes = 0, kAddress = 1, kRouterId = 2, kOutIp = 3, kAny = 4, kSys = 255 };

    uint8_t kind;
    uint16_t ipRes;
    uint32_t address;

    void Clear();
    void InitKind(uint8_t k);
    int SetIpResource(uint16_t number);
    int SetAddress(uint32_t addr);
    void InitRouterId() { InitKind(kRouterId); }
    void InitOutIp() { InitKind(kOutIp); }
    void InitAny() { InitKind(kAny); }
    void InitSys() { InitKind(kSys); }
    bool IsIpResource() const { return kind == kIpRes; }
    bool IsAddress() const { return kind == kAddress; }
    bool IsRouterId() const { return kind == kRouterId; }
    bool IsOutIp() const { return kind == kOutIp; }
    bool IsAny() const { return kind == kAny; }
    bool IsSys() const { return kind == kSys; }
    int Validate() const;
    int ValidateFor(uint8_t flag) const;
    int ValidateAllowAny(uint8_t flag) const;
    char* Format(char* buffer, uint32_t capacity, bool showRouterAddress) const;
    int Parse(const char* text);
};
static_assert(sizeof(cIpEndpoint) == 7);

// Source address of outgoing traffic: an address (0.0.0.0 the router id,
// 255.255.255.255 the output address), an Ip resource or the system default.
struct cSrcAddrSel {
    enum : uint8_t { kAddress = 0, kIpPort = 1, kSys = 255 };

    uint8_t kind;
    uint32_t address;
    uint16_t ipRes;

    void SetAddress(uint32_t addr);
    void SetIpResource(uint16_t number);
    void InitRouterId();
    void InitOutIp();
    void InitSys();
    bool IsAddress() const { return kind == kAddress; }
    bool IsIpPort() const { return kind == kIpPort; }
    bool IsSys() const { return kind == kSys; }
    bool IsRouterId() const { return kind == kAddress && address == 0; }
    bool IsOutIp() const { return kind == kAddress && address == 0xFFFFFFFFu; }
};
static_assert(sizeof(cSrcAddrSel) == 7);

// Writes the text of a source address; the buffer holds 23 bytes.
int FmtSrcAddrSel(cSrcAddrSel sel, char* buffer, uint32_t capacity);
int ValParseSrcAddrSel(const char* text, cSrcAddrSel* sel);

// An address or an Ip resource; kind 0 with address 0 is unset.
struct cAddrOrIpPort {
    enum : uint8_t { kAddress = 0, kIpPort = 1 };

    uint8_t kind;
    uint32_t address;
    uint16_t ipRes;

    void Clear();
    void SetIpPort(uint16_t number);
    bool IsUnset() const { return kind == kAddress && address == 0; }
    char* Format(char* buffer, uint32_t capacity, bool allowHash) const;
    int Parse(const char* text, bool allowHash);
};
static_assert(sizeof(cAddrOrIpPort) == 7);

// A network given by address and mask, or by an Ip resource whose own
// network is meant.
struct cIpSubnetOrPort {
    enum : uint8_t { kAddress = 0, kIpPort = 1 };

    uint8_t kind;
    uint32_t address;
    uint32_t mask;
    uint16_t ipRes;

    void Clear();
    void SetIpPort(uint16_t number);
    bool IsIpPort() const { return kind == kIpPort; }
};
static_assert(sizeof(cIpSubnetOrPort) == 11);

// "Ip-" in any case and a decimal 0..65535: true with the number.
bool ValParseIpResName(const char* text, uint16_t* number);

// An address pool: all zero none, the auto flag alone the pool that follows
// from the network, else the range first..last.
struct cDhcpPool {
    uint8_t autoFlag;
    uint32_t first;
    uint32_t last;

    void SetRange(uint32_t from, uint32_t to);
    void SetAuto();
    bool IsAuto() const { return autoFlag == 1; }
    bool IsEmpty() const { return autoFlag == 0 && first == 0 && last == 0; }
    // 323 when both pools are AUTO, else 0.
    int BothAuto(const cDhcpPool& other) const;
};
static_assert(sizeof(cDhcpPool) == 9);

// An address match value: a range of addresses or a named list.
struct cIpRangeOrList {
    uint8_t list;
    uint32_t first;
    uint32_t last;

    void InitAll();
    void Clear();
    void SetList(uint8_t listId);
    void SetSingle(uint32_t addr);
    void SetRange(uint32_t from, uint32_t to);
    bool IsAny() const;
    bool IsList() const { return list != 0; }
    // "*" or "ANY", a quoted list name, one address or two joined by ':'
    // (neither 0.0.0.0, the last not below the first).
    int Parse(const char* text);
    // The quoted list name, "*", or the padded address or pair.
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cIpRangeOrList) == 9);

// A range or list with a mask: all zero is none ("#"), mask 0xFFFFFFFF the
// range, list or any ("*") itself, another mask the subnet of first.
struct cIpShAddr {
    static constexpr uint32_t kMaskAll = 0xFFFFFFFFu;

    cIpRangeOrList range;
    uint32_t mask;

    void Clear() {
        range.Clear();
        mask = 0;
    }
    void SetNone() { Clear(); }
    void SetAny() {
        range.Clear();
        mask = kMaskAll;
    }
    void SetSubnet(uint32_t addr, uint32_t netmask) {
        range.Clear();
        range.first = range.last = addr;
        mask = netmask;
    }
    bool IsNone() const { return range.IsAny() && mask == 0; }
    bool IsAny() const { return range.IsAny() && mask == kMaskAll; }
    bool IsSubnet() const { return range.list == 0 && mask != kMaskAll && !IsNone(); }
};
static_assert(sizeof(cIpShAddr) == 13);

// An address selector with explicit kinds.
struct cIpAddrSel {
    enum : uint8_t { kAny = 0, kNone = 1, kList = 2, kRange = 3, kSys = 255 };

    uint8_t kind;
    uint8_t list;
    uint32_t first;
    uint32_t last;

    void Clear();
    void InitKind(uint8_t k);
    void InitAny() { InitKind(kAny); }
    void InitNone() { InitKind(kNone); }
    void InitSys() { InitKind(kSys); }
    int SetList(uint8_t listId);
    int SetSingle(uint32_t addr);
    int SetRange(uint32_t from, uint32_t to);
    bool IsSingle() const { return kind == kRange && first == last; }
    bool IsRange() const { return kind == kRange && first != last; }
    int Validate() const;
    char* Format(char* buffer, uint32_t capacity) const;
    int Parse(const char* text);
};
static_assert(sizeof(cIpAddrSel) == 10);

// A remote host: any, none, a named list, an address or a host name.
struct cHostSel {
    enum : uint8_t { kAny = 0, kNone = 1, kList = 2, kAddress = 3, kHostName = 4 };

    uint8_t kind;
    uint8_t list;
    uint32_t address;
    char name[65];

    void Clear();
    void InitKind(uint8_t k);
    void InitAny() { InitKind(kAny); }
    void InitNone() { InitKind(kNone); }
    int SetList(uint8_t listId);
    int SetAddress(uint32_t addr);
    int SetHostName(const char* text);
    bool IsAny() const { return kind == kAny; }
    bool IsNone() const { return kind == kNone; }
    bool IsAddress() const { return kind == kAddress; }
    bool IsHostName() const { return kind == kHostName; }
    bool IsList() const { return kind == kList && list >= 1 && list <= 254; }
    bool IsAllOnes() const { return kind == kAddress && address == 0xFFFFFFFFu; }
    uint8_t GetList() const { return IsList() ? list : 0; }
    uint32_t GetAddress() const { return IsAddress() ? address : 0; }
    const char* GetHostName() const { return IsHostName() ? name : nullptr; }
    int Validate() const;
    int ValidateFor(uint8_t flag) const;
    char* Format(char* buffer, uint32_t capacity) const;
    int Parse(const char* text);
};
static_assert(sizeof(cHostSel) == 71);

// A server given by address or host name; kind 0 is automatic.
struct cHostOrAddr {
    enum : uint8_t { kAuto = 0, kAddress = 1, kHostName = 2 };

    uint8_t kind;
    uint32_t address;
    char name[65];

    void ClearAll();
    void Clear();
    void ResetName();
    void SetAddress(uint32_t addr);
    void SetName(const char* text);
    uint32_t GetIPv4() const { return kind == kAddress ? address : 0; }
    int Parse(const char* text);
    int ParseUrlHost(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cHostOrAddr) == 70);

#pragma pack(pop)

static_assert(offsetof(cIpEndpoint, address) == 3);
static_assert(offsetof(cSrcAddrSel, ipRes) == 5);
static_assert(offsetof(cIpRangeOrList, last) == 5);
static_assert(offsetof(cIpAddrSel, last) == 6);
static_assert(offsetof(cHostSel, name) == 6);
static_assert(offsetof(cHostOrAddr, name) == 5);
