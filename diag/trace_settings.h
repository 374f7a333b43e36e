// Tracer settings of the general system block and the port lists shared by
// TRACE PARAM SET and TRACE DISPLAY.
#pragma once

#include <cstdint>

struct CliParamDesc;

inline constexpr uint32_t kTrcMaxPorts = 50;
inline constexpr uint16_t kTrcFreePort = 0xFFFE;
inline constexpr uint16_t kTrcAllPorts = 0xFFFD;

// Working copy of the tracer parameters.
struct cTrcSettings {
    uint16_t ports[kTrcMaxPorts];
    uint32_t unused;
    uint32_t bufferSize;  // bytes
    uint16_t lsn;
    uint16_t dataSize;
    uint8_t type;
    uint8_t commandType;
    uint8_t autoSave;
    uint8_t bootActivation;

    void Preset();
    void Load();
};

// Decimal text of 1..maxDigits digits that fits 32 bits; hexadecimal of 1..8
// digits with an optional "0x". The value is written only on success.
bool TrcParseDigits(const char* text, uint32_t maxDigits, uint32_t* value);
bool TrcParseHex(const char* text, uint32_t* value);
// Number of entries that are not free among the 50.
uint32_t TrcCountPorts(const uint16_t* list);
// Removes repeated entries; the first occurrence stays, the tail is freed.
void TrcRemoveDuplicatePorts(uint16_t* list);

// The parameter rows of TRACE PARAM SET.
extern const CliParamDesc CliTrcParamSetTable[];
