// Small packed values of configuration records shared by the alarm, alert,
// traffic-analyzer, DHCP and other tables and by the conversion steps, with
// their text forms. Parsers return 0 or the store's codes (14 bad value,
// 15 out of range, 16 too long, or the list lookup's code).
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// An optional time of day; any non-zero set byte counts as set.
struct cTimeOfDayOpt {
    uint8_t set;
    uint8_t hour;
    uint8_t minute;

    void Clear() { set = 0; hour = 0; minute = 0; }
    bool IsSet() const { return set != 0; }
    // Sets hour and minute when they form a time of day; false leaves the record.
    bool Set(uint32_t h, uint32_t m) {
        if (h > 23 || m > 59) return false;
        set = 1; hour = static_cast<uint8_t>(h); minute = static_cast<uint8_t>(m);
        return true;
    }
    // "HH:MM" of one or two digits each; "#" or "NONE" clears.
    int Parse(const char* text);
    // "%2u:%2u", or "NONE" when not set.
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cTimeOfDayOpt) == 3);

// An IPv4 address or a named list.
struct cFlagAddr5 {
    uint8_t list;
    uint32_t address;

    void Clear() { list = 0; address = 0; }
    // A dotted address, "#" for empty, any other text of 1 to 16
    // characters the name of a named list.
    int Parse(const char* text);
    // The padded address, the list name, or "#".
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cFlagAddr5) == 5);

// Traffic-analyzer address filter of an IP port.
struct cTrfaAddrFilter {
    enum : uint8_t { kAny = 0, kLocalNet = 1, kRange = 2, kList = 3 };

    uint8_t kind;
    uint32_t first;
    uint32_t last;
    uint8_t list;

    void InitDefault();
    int Parse(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cTrfaAddrFilter) == 10);

// Two port numbers; second 0 means any second port.
struct cPortPair {
    uint16_t first;
    uint16_t second;

    void Clear() { first = 0; second = 0; }
    // "P1,P2" or "P1,*"; both ports non-zero.
    int Parse(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cPortPair) == 4);

// A selector: kind 0 with 0 none, with 0xFFFF any, else that number; kind 1
// a group.
struct cSel3Kind {
    enum : uint8_t { kNumber = 0, kGroup = 1 };
    static constexpr uint16_t kAnyValue = 0xFFFF;

    uint8_t kind;
    uint16_t value;

    void Clear() { kind = kNumber; value = 0; }
    bool IsNone() const { return kind == kNumber && value == 0; }
    bool IsAny() const { return kind == kNumber && value == kAnyValue; }
    int Parse(const char* text);
    char* Format(char* buffer, uint32_t capacity) const;
};
static_assert(sizeof(cSel3Kind) == 3);

// A name of up to 16 characters or the holder's default ("DFT" in alert
// entries, "SYS" in alarm rules); all zero is none.
struct cDftName16 {
    static constexpr uint32_t kMaxText = 16;

    uint8_t isDefault;
    char text[kMaxText + 1];

    void Clear();
    void SetDefault();
    bool IsDefault() const { return isDefault == 1; }
    int Parse(const char* text, const char* defaultKeyword);
    // The keyword for the default, the text, or "NONE".
    char* Format(char* buffer, uint32_t capacity, const char* defaultKeyword) const;
};
static_assert(sizeof(cDftName16) == 18);

// The IKE peer selector head: kind 0 an address, 1 any, 2 a named list.
struct cIkePeerHead {
    uint8_t kind;
    uint32_t address;
    uint8_t list;

    // The clear of cHostOrAddr on the same six bytes.
    void Clear() { kind = 0; address = 0; list = 0; }
};
static_assert(sizeof(cIkePeerHead) == 6);

#pragma pack(pop)

static_assert(offsetof(cTrfaAddrFilter, last) == 5 && offsetof(cTrfaAddrFilter, list) == 9);
static_assert(offsetof(cDftName16, text) == 1 && offsetof(cFlagAddr5, address) == 1);
