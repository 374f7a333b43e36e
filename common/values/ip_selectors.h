// IP protocol, TCP/UDP port, ICMP type, receiving interface and QoS marking
// selectors of the router's rules.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct cIpProtocolSel {
    enum : uint16_t { kList = 256, kAny = 257, kTcpUdp = 258 };

    uint8_t list;
    uint16_t code;

    void InitListZero();
    void InitAny();
    void SetList(uint8_t listId);
    static int Parse(const char* text, cIpProtocolSel* sel);
    static char* Format(const cIpProtocolSel& sel, char* buffer, uint32_t capacity);
};
static_assert(sizeof(cIpProtocolSel) == 3);

// A named list or a range of ports; 0..65535 is any port.
struct cPortRange {
    uint8_t list;
    uint16_t low;
    uint16_t high;

    void InitAll();
    void SetList(uint8_t listId);
    static int Parse(const char* text, cPortRange* range);
    static char* Format(const cPortRange& range, char* buffer, uint32_t capacity);
};
static_assert(sizeof(cPortRange) == 5);

struct cIcmpTypeSel {
    enum : uint8_t { kAny = 0, kNone = 1, kList = 2, kType = 4 };

    uint8_t kind;
    uint8_t list;
    uint8_t type;

    void Clear();
    void InitKind(uint8_t k);
    void InitAny() { InitKind(kAny); }
    void InitNone() { InitKind(kNone); }
    int SetList(uint8_t listId);
    int SetType(uint8_t icmpType);
    bool IsList() const { return kind == kList && list >= 1 && list <= 254; }
    int Validate() const;
    char* Format(char* buffer, uint32_t capacity) const;
    int Parse(const char* text);
};
static_assert(sizeof(cIcmpTypeSel) == 3);

// The interface a packet arrives on.
struct cIpIfSel {
    enum : uint8_t { kAny = 0, kInternal = 1, kList = 2, kIpPort = 3 };
    static constexpr uint16_t kInternalNumber = 0xFFFC;

    uint8_t kind;
    uint8_t list;
    uint16_t number;

    void Clear();
    void InitKind(uint8_t k);
    void InitAny() { InitKind(kAny); }
    void InitInternal();
    int SetList(uint8_t listId);
    int SetIpPort(uint16_t ipRes);
    int Validate() const;
    char* Format(char* buffer, uint32_t capacity) const;
    int Parse(const char* text);
};
static_assert(sizeof(cIpIfSel) == 4);

// IP QoS marking laid out like the type-of-service byte. Kind 255 (SYS)
// defers to the holder's owner; it is neither valid nor formatted.
struct cIpQos {
    enum : uint8_t { kPrecTos = 1, kDscp = 2, kSys = 255 };

    uint8_t kind;
    uint8_t value;

    void SetDefault();
    void SetPrecTos(uint8_t precedence, uint8_t tos);
    void SetDscp(uint8_t dscp);
    void InitSys() {
        kind = kSys;
        value = 0;
    }
    void SetKindSys() { kind = kSys; }
    bool IsPrecTos() const { return kind == kPrecTos; }
    bool IsDscp() const { return kind == kDscp; }
    uint8_t Precedence() const { return value >> 5; }
    uint8_t Tos() const { return value & 0x1E; }
    uint8_t DscpBit(uint8_t n) const { return (value >> (n + 2)) & 1; }
};
static_assert(sizeof(cIpQos) == 2);

// A marking, or a flag asking for the octet to be copied from the carried
// packet; with the flag set the marking holds the default.
struct cIpQosOrCopy {
    cIpQos qos;
    uint8_t copy;

    void SetCopy() {
        qos.SetDefault();
        copy = 1;
    }
    void SetValueKind() {
        qos.SetDefault();
        copy = 0;
    }
    void SetPrecTos(uint8_t precedence, uint8_t tos) {
        copy = 0;
        qos.SetPrecTos(precedence, tos);
    }
    bool IsCopy() const { return copy == 1; }
};
static_assert(sizeof(cIpQosOrCopy) == 3);

bool ValQosIsValid(const cIpQos& qos);
// A set copy flag is valid whatever the marking holds.
bool ValQosIsValid(const cIpQosOrCopy& qos);
int ValParseQos(const char* text, cIpQos* qos);
// Writes the marking; the buffer holds 7 bytes.
int FmtQos(const cIpQos* qos, char* buffer);

#pragma pack(pop)

static_assert(offsetof(cPortRange, high) == 3);
static_assert(offsetof(cIpIfSel, number) == 2);
