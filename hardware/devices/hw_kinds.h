// Device kinds: the constant vocabulary of the hardware devices (types,
// names, buses, device number limits, CTI port positions, DSPs) and the
// parameter ids under which each kind keeps its settings.
#pragma once

#include <cstdint>

#include "confdb/cfg_error.h"

// Device types (block ids of the hardware blocks).
enum HwDeviceType : uint32_t {
    kHwTypeAsy = 8,
    kHwTypeDslUsb = 10,
    kHwTypeEth = 12,
    kHwTypeCtiha = 13,
    kHwTypeQpri = 14,
    kHwTypeBri4 = 15,
    kHwTypeBri8 = 16,
    kHwTypePots = 18,
    kHwTypePb44 = 21,
    kHwTypeCell32 = 22,
    kHwTypeCell = 23,
    kHwTypeCodec = 24,
    kHwTypeControl = 25,
    kHwTypeCellBox = 26,
    kHwTypeRjs = 27,
    kHwTypeGps = 29,
    kHwTypeGpio = 30,
    kHwTypeBlUsb = 32,
    kHwTypeCellKey = 38,
    kHwTypePotsHub = 40,
    kHwTypePotsBox = 41,
    kHwTypeVpots = 43,
    kHwTypeEthUsb = 45,
    kHwTypePb22 = 47,
    kHwTypeBri2 = 48,
    kHwTypeBse = 51,
    kHwTypeUps = 52,
    kHwTypeAsyncU = 53,
};

// Bus keys of the record's bus byte.
constexpr uint32_t kHwBusIsa = 1;
constexpr uint32_t kHwBusPci = 2;
constexpr uint32_t kHwBusUsb = 3;

// Hardware store codes.
constexpr CfgError kHwTableFull = 55;
constexpr CfgError kHwDeviceExists = 56;
constexpr CfgError kHwDeviceMissing = 58;

struct cDevKindRow {
    int type;
    int bus;
    const char* name;
    const char* description;
    int maxNumber;
};

struct cCtiPortRangeRow {
    int type;
    int firstPosition;
    int lastPosition;
    uint8_t dsp;
};

bool HwIsTypeInRange(uint32_t type);
bool HwIsKnownType(uint32_t type);
const cDevKindRow* HwKindRow(uint32_t type);
const cDevKindRow* HwKindRows(uint32_t* count);
const char* HwTypeName(uint32_t type);         // "Unk" for an unknown type
const char* HwTypeDescription(uint32_t type);  // "Unknown" for an unknown type
uint32_t HwTypeByName(const char* text);       // 0 when no kind has the name
bool HwTypeIsIsa(uint32_t type);
bool HwTypeIsPci(uint32_t type);
bool HwTypeIsUsb(uint32_t type);
uint32_t HwTypeBus(uint32_t type);  // 0 for an unknown type

bool HwIsValidBus(uint32_t value);
CfgError HwBusByName(const char* text, uint32_t* key);
const char* HwBusShortName(uint32_t key);
const char* HwBusLongName(uint32_t key);

uint32_t HwMaxNumber(uint32_t type);
bool HwNumberInRange(uint32_t type, uint32_t number, uint32_t* maximum);
bool HwIsNotH100Card(uint32_t type);

const cCtiPortRangeRow* HwCtiPortRangeRows(uint32_t* count);
bool HwTypeHasCtiPorts(uint32_t type);
uint32_t HwTypeFirstCtiPort(uint32_t type);
bool HwIsCtiPositionInRange(uint32_t type, uint32_t position);
bool HwTypeHasDsps(uint32_t type);

// Parameter ids of the kinds' settings; 0 for a kind without the setting.
uint16_t HwFirstCtiPortParam(uint32_t type);
uint16_t HwCtiPortCountParam(uint32_t type);
uint16_t HwCardClockModeParam(uint32_t type);
uint16_t HwCardPortClockParam(uint32_t type);
uint32_t HwCardClockPortCount(uint32_t type);
uint16_t HwCardDspMaskParam(uint32_t type);
uint16_t HwCardOptionParam(uint32_t type);
uint16_t HwPciSlotIdParam(uint32_t type);
uint16_t HwUsbPortIdParam(uint32_t type);
uint16_t HwIsaAddressParam(uint32_t type);
uint16_t HwIsaIrqParam(uint32_t type);
uint16_t HwLowerPortParam(uint32_t type);
