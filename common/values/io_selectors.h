// Selectors of alarm rules, alert entries and video-camera alarms: one
// input or output line of an I/O resource, and a reference to a resource,
// a type, a named list or a telephony port.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct cIoLineSel {
    enum : uint8_t { kNone = 0, kDigital = 1, kAnalog = 2 };
    enum : uint8_t { kNoDirection = 0, kInput = 1, kOutput = 2 };
    static constexpr uint8_t kAnyLine = 255;
    static constexpr uint8_t kDigitalLines = 64;
    static constexpr uint8_t kAnalogLines = 16;

    uint8_t kind;
    uint8_t direction;
    uint8_t line;
    uint8_t reserved;

    bool ClearTrue();
    bool SetDigitalIn(uint8_t n) { return SetLine(kDigital, kInput, n); }
    bool SetDigitalOut(uint8_t n) { return SetLine(kDigital, kOutput, n); }
    bool SetAnalogIn(uint8_t n) { return SetLine(kAnalog, kInput, n); }
    bool SetAnalogOut(uint8_t n) { return SetLine(kAnalog, kOutput, n); }
    bool IsNone() const { return kind == 0 && direction == 0 && line == 0; }
    bool IsDigitalIn() const { return kind == kDigital && direction == kInput; }
    bool IsDigitalOut() const { return kind == kDigital && direction == kOutput; }
    bool IsAnalogIn() const { return kind == kAnalog && direction == kInput; }
    bool IsAnalogOut() const { return kind == kAnalog && direction == kOutput; }
    bool IsValidKind() const { return kind <= kAnalog; }
    bool IsValidDirection() const;
    bool IsValidLine(bool anyAllowed) const;
    // "#", "NONE", or D-IN, D-OUT, A-IN, A-OUT with an optional '-' and a
    // line number or '*'; 0, 14 or 15.
    static int Parse(const char* text, cIoLineSel* sel);
    static char* Format(const cIoLineSel& sel, char* buffer, uint32_t capacity);

private:
    bool SetLine(uint8_t k, uint8_t d, uint8_t n);
};
static_assert(sizeof(cIoLineSel) == 4);

// Kept trivial so that the rows holding it stay plain bytes: Clear gives
// the none value.
struct cResPortRef {
    static constexpr uint16_t kCtiSysType = 612;
    static constexpr uint16_t kEvery = 0xFFFF;
    static constexpr uint16_t kMaxCtiPort = 600;
    // Parse result asking the caller to report a missing resource number;
    // the reference then holds the bare type with number 0.
    static constexpr int kNeedsNumber = -1;

    uint16_t type;
    uint16_t number;
    uint8_t list;
    uint16_t port;

    void Clear() { Set(512, 0, 0, 0); }
    void SetAny() { Set(512, kEvery, 0, 0); }
    void SetList(uint8_t id) { Set(512, 0, id, 0); }
    void SetResource(uint16_t t, uint16_t n) { Set(t, n, 0, 0); }
    void SetCtiPort(uint16_t p) { Set(kCtiSysType, 1, 0, p); }
    void SetAnyCtiPort() { Set(kCtiSysType, 1, 0, kEvery); }
    bool IsNone() const { return type == 512 && number == 0 && list == 0 && port == 0; }
    bool IsAny() const { return type == 512 && number == kEvery && list == 0 && port == 0; }
    bool IsList() const { return list != 0 && type == 512 && number == 0 && port == 0; }
    bool IsCtiPort() const { return list == 0 && type == kCtiSysType && number == 1 && port != 0; }
    bool IsAnyCtiPort() const { return IsCtiPort() && port == kEvery; }
    bool IsTypeAny() const { return list == 0 && type != 512 && number == kEvery && port == 0; }
    bool IsResource(uint16_t t, uint16_t n) const { return type == t && number == n; }
    static int Parse(const char* text, cResPortRef* ref);
    static char* Format(const cResPortRef& ref, char* buffer, uint32_t capacity);

private:
    void Set(uint16_t t, uint16_t n, uint8_t l, uint16_t p)
    {
        type = t;
        number = n;
        list = l;
        port = p;
    }
};
static_assert(sizeof(cResPortRef) == 7);

#pragma pack(pop)

static_assert(offsetof(cResPortRef, list) == 4 && offsetof(cResPortRef, port) == 5);
