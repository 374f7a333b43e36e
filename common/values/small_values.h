// Small shared field values: resource references and ranges, split
// identification numbers, sub-addresses, list-replaceable bytes, mail
// address fields and hardware-address entries.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr uint16_t kResTypeNone = 512;

#pragma pack(push, 1)

struct cResourceRef {
    static constexpr uint16_t kAllNumbers = 0xFFFF;

    uint16_t type;
    uint16_t number;

    void Clear() { type = kResTypeNone; number = 0; }
    void InitAll() { type = kResTypeNone; number = kAllNumbers; }
    void Set(uint16_t t, uint16_t n) { type = t; number = n; }
    bool IsNone() const { return type == kResTypeNone && number == 0; }
    bool IsAll() const { return type == kResTypeNone && number == kAllNumbers; }
    bool Is(uint16_t t, uint16_t n) const { return type == t && number == n; }
};
static_assert(sizeof(cResourceRef) == 4);

struct cResourceRange {
    uint16_t type;
    uint16_t first;
    uint16_t last;

    void Clear() { type = kResTypeNone; first = 0; last = 0; }
    bool IsNone() const { return type == kResTypeNone && first == 0 && last == 0; }
    bool IsRange() const { return type != kResTypeNone && first != last; }
    bool Contains(uint16_t t, uint16_t n) const { return type == t && first <= n && n <= last; }
};
static_assert(sizeof(cResourceRange) == 6);

// Identification number of up to ten digits: the digits before the last
// five, and the last five.
struct cSplitNumber {
    uint16_t high;
    uint16_t low;

    void Clear() { high = 0; low = 0; }
    bool IsEmpty() const { return high == 0 && low == 0; }
    int Set(uint16_t h, uint16_t l);
    int Validate() const;
    char* Format(char* buffer, uint32_t capacity, bool padHigh) const;
    int Parse(const char* text);
    int Compare(const cSplitNumber& other) const;
};
static_assert(sizeof(cSplitNumber) == 4);

// Sub-address text in upper case; "#" none, "*" any.
struct cSubAddress {
    char text[21];

    void Clear();
    bool IsEmpty() const { return text[0] == 0; }
    void InitHash();
    void InitStar();
    bool IsHash() const;
    bool IsStar() const;
    void CopyTo(char* buffer) const;
    int Compare(const cSubAddress& other) const;
};
static_assert(sizeof(cSubAddress) == 21);

struct cSubAddrOrList {
    cSubAddress sub;
    uint8_t list;

    void Clear();
    void SetList(uint8_t listId);
    bool IsList() const { return list != 0; }
    void InitHash();
    void InitStar();
    bool IsHash() const;
    bool IsStar() const;
    int ParseText(const char* text);
    int Parse(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
    int Validate() const;
    int ValidateStrict() const;
};
static_assert(sizeof(cSubAddrOrList) == 22);

// A one-byte value that a named list may replace.
struct cByteRef {
    uint8_t list;
    uint8_t value;

    void Clear() { list = 0; value = 0; }
    void Set(uint8_t listId, uint8_t v) { list = listId; value = v; }
    void InitValue(uint8_t v) { list = 0; value = v; }
    bool IsSet() const { return list != 0; }
    bool IsKind(uint8_t listId) const { return list == listId; }
};
static_assert(sizeof(cByteRef) == 2);

struct cMailAddrSel {
    enum : uint8_t { kAuto = 0, kList = 1, kOther = 2, kSys = 255 };

    uint8_t mode;
    char text[129];

    void Clear();
    void SetSystem();
    void SetText(const char* addresses);
    bool IsModeValid() const;
    bool IsTextConsistent() const;
    bool IsSystem() const { return mode == kSys; }
};
static_assert(sizeof(cMailAddrSel) == 130);

struct cHwAddrEntry {
    uint8_t mac[6];
    uint16_t port;
    uint32_t value1;
    uint32_t value2;
    uint32_t value3;
    uint8_t value4;
    uint8_t hasBlock;
    uint8_t block[80];

    void Clear();
    bool IsEmpty() const;
    void Set(const uint8_t* hwAddr, uint16_t portIndex, uint32_t v1, uint32_t v2, uint32_t v3,
             uint8_t v4, const uint8_t* blockData);
};
static_assert(sizeof(cHwAddrEntry) == 102);

#pragma pack(pop)

static_assert(offsetof(cSubAddrOrList, list) == 21);
static_assert(offsetof(cHwAddrEntry, value2) == 12);
static_assert(offsetof(cHwAddrEntry, hasBlock) == 21);
static_assert(offsetof(cHwAddrEntry, block) == 22);

// Tests on the first bytes that several record types share.
bool RecFirstByteIsZero(const void* record);
bool RecFirstByteIsOne(const void* record);
// Sets a 3-byte {kind; u16 value} record to kind 2 with the value.
void RecSetKind2Word(void* record, uint16_t value);
// Zeroes a 50-byte entry of the IP load-balancing table.
void ValClearIpLbEntry(void* entry);
