// Device kinds and their lookups: constant data and pure functions.
#include "hardware/devices/hw_kinds.h"

#include <iterator>

#include "common/text/keyword_table.h"
#include "common/text/text_utils.h"

namespace {

// The type range 6..54 is wider than the set of listed kinds. A type inside it with no row in
// kDevKinds, such as 9, still passes HwIsTypeInRange, and HwMaxNumber then gives it
// kMaxDeviceNumber.
constexpr uint32_t kFirstHwType = 6;
constexpr uint32_t kLastHwType = 54;
constexpr uint32_t kMaxDeviceNumber = 255;

// Each row holds the type, the bus key (1 ISA, 2 PCI, 3 USB), the short name, the description and
// the highest device number. Lookups scan linearly and stop at the first match, so each type and
// each name must appear once.
constexpr cDevKindRow kDevKinds[] = {
    {8, 1, "ASY", "Asynchronous serial port.", 255},
    {10, 3, "DSLUSB", "DSL modem with USB interface.", 255},
    {12, 2, "ETH", "Ethernet 10/100/1000 Mbit/sec.", 255},
    {13, 2, "CTIHA", "Card for HDLC controllers and DSPs. No PRI, no BRI.", 1},
    {14, 2, "QPRI", "4 E1 Primary Rate (PRI).", 7},
    {15, 2, "BRI4", "4 Basic Rate (BRI).", 17},
    {16, 2, "BRI8", "8 Basic Rate (BRI).", 8},
    {18, 2, "POTS", "Up to 16 POTS interfaces for analog telephones.", 25},
    {21, 2, "PB44", "4 PRI and 4 BRI.", 7},
    {22, 2, "CELL32", "Fake device for 32 CELL devices (GSM, UMTS, LTE).", 1},
    {23, 3, "CELL", "UMTS or GSM device.", 32},
    {24, 3, "CODEC", "Audio codec for every 2 UMTS or GSM devices.", 16},
    {25, 3, "CONTROL", "Device that controls and supervises the CELLBOX components.", 16},
    {26, 3, "CELLBOX", "Container device for 2 CELL, 1 CODEC, 1 CONTROL.", 16},
    {27, 3, "RJS", "RJ45 Switchboard USB device.", 255},
    {29, 3, "GPS", "GPS USB device.", 255},
    {30, 3, "GPIO", "General purpose input/output USB device.", 255},
    {32, 3, "BLUSB", "USB Boot Loader device.", 1},
    {38, 3, "CELLKEY", "GSM/UMTS/LTE standalone device.", 32},
    {40, 2, "POTSHUB", "4 ELTI for up to 4 POTSBOX (total up to 128 POTS).", 3},
    {41, 2, "POTSBOX", "Up to 32 POTS via 1 ELTI.", 12},
    {43, 2, "VPOTS", "Up to 16 PCPHONE clients.", 25},
    {45, 3, "ETHUSB", "USB Ethernet.", 255},
    {47, 2, "PB22", "2 PRI and 2 BRI.", 12},
    {48, 2, "BRI2", "2 Basic Rate Interfaces (BRI).", 34},
    {51, 2, "BSE", "8 BRI and up to 40 POTS (on board and/or ELTI).", 1},
    {52, 3, "UPS", "Uninterruptable Power Supply device.", 1},
    {53, 3, "ASYNCU", "Asynchronous serial USB device.", 255},
};

// Keys 1..3 match kHwBusIsa..kHwBusUsb. All three bus functions pass this table and its size to
// the keyword helpers.
constexpr cKeywordRow kBusRows[] = {
    {1, nullptr, "ISA", "ISA card"},
    {2, nullptr, "PCI", "PCI card"},
    {3, nullptr, "USB", "USB device"},
};

// Each row holds the type, the first and last CTI position, and a DSP flag. CTIHA and POTSHUB have
// rows with the range 0..0. HwTypeHasCtiPorts is therefore true for them, and position 0 counts as
// in range.
constexpr cCtiPortRangeRow kCtiPortRanges[] = {
    {kHwTypeBri2, 1, 2, 1},  {kHwTypeBri4, 1, 4, 1},    {kHwTypeBri8, 1, 8, 1},    {kHwTypeBse, 1, 48, 1},   {kHwTypeQpri, 1, 4, 1},
    {kHwTypePb22, 1, 4, 1},  {kHwTypePb44, 1, 8, 1},    {kHwTypePots, 1, 16, 0},   {kHwTypePotsBox, 1, 32, 0},
    {kHwTypeVpots, 1, 16, 0}, {kHwTypeCell32, 1, 32, 0}, {kHwTypeCtiha, 0, 0, 1},  {kHwTypePotsHub, 0, 0, 0},
};

constexpr uint32_t kNotH100Cards[] = {kHwTypeBri4, kHwTypeBri8, kHwTypeBri2, kHwTypeBse};

// Where each kind keeps its settings; 0 for none.
struct KindParams {
    // Every field except clockPorts is a parameter id, and 0 means the kind lacks that setting.
    uint32_t type;
    uint16_t firstCtiPort;
    uint16_t ctiPortCount;
    uint16_t clockMode;
    uint16_t portClock;
    // This is a count, not an id. It equals the length of the clockPorts array in the kind's
    // record, for example 8 for BRI8 and 2 for BRI2.
    uint8_t clockPorts;
    uint16_t dspMask;
    uint16_t option;
    uint16_t slotId;
    uint16_t usbPortId;
    uint16_t isaAddress;
    uint16_t isaIrq;
    uint16_t lowerPort;
};

// Rows are found by a linear scan on type. A type with no row yields 0 from every accessor below.
constexpr KindParams kKindParams[] = {
    // type       first count clk prio n  dsp opt slot usb addr irq lower
    {kHwTypeAsy,      0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 8},
    {kHwTypeDslUsb,   0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeRjs,      0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeGps,      0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeGpio,     0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeBlUsb,    0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeEthUsb,   0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeUps,      0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeAsyncU,   0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeEth,      0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 5},
    {kHwTypeCtiha,    0, 0, 0, 0, 0, 7, 6, 5, 0, 0, 0, 0},
    {kHwTypeQpri,     6, 7, 9, 10, 4, 11, 8, 5, 0, 0, 0, 0},
    {kHwTypeBri4,     6, 7, 9, 10, 4, 11, 8, 5, 0, 0, 0, 0},
    {kHwTypeBri8,     6, 7, 9, 10, 8, 11, 8, 5, 0, 0, 0, 0},
    {kHwTypeBri2,     6, 7, 9, 10, 2, 11, 8, 5, 0, 0, 0, 0},
    {kHwTypePb44,     6, 7, 11, 12, 8, 13, 10, 5, 0, 0, 0, 0},
    {kHwTypePb22,     6, 7, 11, 12, 4, 13, 10, 5, 0, 0, 0, 0},
    {kHwTypeBse,      6, 7, 11, 12, 8, 13, 10, 5, 0, 0, 0, 0},
    {kHwTypePots,     6, 7, 0, 0, 0, 0, 8, 5, 0, 0, 0, 0},
    {kHwTypeVpots,    6, 7, 0, 0, 0, 0, 8, 5, 0, 0, 0, 0},
    {kHwTypeCell32,   6, 7, 0, 0, 0, 0, 8, 5, 0, 0, 0, 0},
    {kHwTypePotsHub,  0, 0, 0, 0, 0, 0, 6, 5, 0, 0, 0, 0},
    {kHwTypePotsBox,  5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {kHwTypeCellKey,  6, 7, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0},
    {kHwTypeCellBox,  10, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {kHwTypeCell,     0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
    {kHwTypeCodec,    0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
    {kHwTypeControl,  0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
};

// Returns a pointer into the static table, or null when no row has the type.
const KindParams* ParamsOf(uint32_t type) {
    for (const KindParams& row : kKindParams)
        if (row.type == type) return &row;
    return nullptr;
}

// Reads one field through a member pointer, so each public accessor is a single line. For example,
// ParamOf(kHwTypePb44, &KindParams::clockMode) returns 11, and an unlisted type returns Field{0}.
template <typename Field>
Field ParamOf(uint32_t type, Field KindParams::*field) {
    const KindParams* row = ParamsOf(type);
    return row ? row->*field : Field{0};
}

// The row's type is an int, so it is cast to compare with the unsigned argument.
const cCtiPortRangeRow* CtiRangeOf(uint32_t type) {
    for (const cCtiPortRangeRow& row : kCtiPortRanges)
        if (static_cast<uint32_t>(row.type) == type) return &row;
    return nullptr;
}

}  // namespace

// Both bounds are inclusive.
bool HwIsTypeInRange(uint32_t type) { return type >= kFirstHwType && type <= kLastHwType; }

// A type is known only when kDevKinds has a row for it. Being inside the 6..54 range is not
// enough.
bool HwIsKnownType(uint32_t type) { return HwKindRow(type) != nullptr; }

const cDevKindRow* HwKindRow(uint32_t type) {
    for (const cDevKindRow& row : kDevKinds)
        if (static_cast<uint32_t>(row.type) == type) return &row;
    return nullptr;
}

// The count out may be null. The returned array is static and holds the count's number of rows.
const cDevKindRow* HwKindRows(uint32_t* count) {
    if (count) *count = static_cast<uint32_t>(std::size(kDevKinds));
    return kDevKinds;
}

// For an unknown type this returns a static literal rather than null, so callers can print the
// result directly.
const char* HwTypeName(uint32_t type) {
    const cDevKindRow* row = HwKindRow(type);
    return row ? row->name : "Unk";
}

const char* HwTypeDescription(uint32_t type) {
    const cDevKindRow* row = HwKindRow(type);
    return row ? row->description : "Unknown";
}

// Returns 0 for null text or no match, and no kind uses type 0. The comparison ignores case, so
// "eth" gives 12.
uint32_t HwTypeByName(const char* text) {
    if (!text) return 0;
    for (const cDevKindRow& row : kDevKinds)
        if (TxtEqualNoCase(text, row.name)) return static_cast<uint32_t>(row.type);
    return 0;
}

// An unknown type gets bus 0, so HwTypeIsIsa, HwTypeIsPci and HwTypeIsUsb are all false for it.
uint32_t HwTypeBus(uint32_t type) {
    const cDevKindRow* row = HwKindRow(type);
    return row ? static_cast<uint32_t>(row->bus) : 0;
}

bool HwTypeIsIsa(uint32_t type) { return HwTypeBus(type) == kHwBusIsa; }
bool HwTypeIsPci(uint32_t type) { return HwTypeBus(type) == kHwBusPci; }
bool HwTypeIsUsb(uint32_t type) { return HwTypeBus(type) == kHwBusUsb; }

// Accepts 0..3, which includes the 0 that HwTypeBus returns for an unknown type.
bool HwIsValidBus(uint32_t value) { return value <= kHwBusUsb; }

// On a nonzero result from KwParse, that code is returned unchanged and key is left untouched. Key
// is written only on success.
CfgError HwBusByName(const char* text, uint32_t* key) {
    int32_t found = 0;
    const int r = KwParse(text, &found, kBusRows, static_cast<uint32_t>(std::size(kBusRows)));
    if (r != 0) return r;
    if (key) *key = static_cast<uint32_t>(found);
    return CFG_SUCCESS;
}

const char* HwBusShortName(uint32_t key) {
    return KwShortName(static_cast<int32_t>(key), kBusRows, static_cast<uint32_t>(std::size(kBusRows)));
}

const char* HwBusLongName(uint32_t key) {
    return KwLongName(static_cast<int32_t>(key), kBusRows, static_cast<uint32_t>(std::size(kBusRows)));
}

// The range check comes first. Type 60 gives 0, unlisted type 9 gives 255, and QPRI (14) gives 7
// from its row.
uint32_t HwMaxNumber(uint32_t type) {
    if (!HwIsTypeInRange(type)) return 0;
    const cDevKindRow* row = HwKindRow(type);
    return row ? static_cast<uint32_t>(row->maxNumber) : kMaxDeviceNumber;
}

// The maximum is written even when the number fails. For a type outside 6..54 the maximum is 0, so
// only number 0 passes.
bool HwNumberInRange(uint32_t type, uint32_t number, uint32_t* maximum) {
    const uint32_t max = HwMaxNumber(type);
    if (maximum) *maximum = max;
    return number <= max;
}

// A linear membership test over four kinds: BRI4, BRI8, BRI2 and BSE.
bool HwIsNotH100Card(uint32_t type) {
    for (uint32_t card : kNotH100Cards)
        if (card == type) return true;
    return false;
}

// The count out may be null, as in HwKindRows.
const cCtiPortRangeRow* HwCtiPortRangeRows(uint32_t* count) {
    if (count) *count = static_cast<uint32_t>(std::size(kCtiPortRanges));
    return kCtiPortRanges;
}

bool HwTypeHasCtiPorts(uint32_t type) { return CtiRangeOf(type) != nullptr; }

// Returns 0 both for a kind without a range row and for the 0..0 rows, so the result alone cannot
// tell the two apart.
uint32_t HwTypeFirstCtiPort(uint32_t type) {
    const cCtiPortRangeRow* row = CtiRangeOf(type);
    return row ? static_cast<uint32_t>(row->firstPosition) : 0;
}

// Both ends are inclusive. For BSE, positions 1..48 pass, while 0 and 49 fail.
bool HwIsCtiPositionInRange(uint32_t type, uint32_t position) {
    const cCtiPortRangeRow* row = CtiRangeOf(type);
    return row && position >= static_cast<uint32_t>(row->firstPosition) &&
           position <= static_cast<uint32_t>(row->lastPosition);
}

// True for the ISDN and PRI kinds and for CTIHA, the rows whose DSP flag is 1.
bool HwTypeHasDsps(uint32_t type) {
    const cCtiPortRangeRow* row = CtiRangeOf(type);
    return row && row->dsp == 1;
}

// Each accessor returns the parameter id from kKindParams, or 0 for a type without a row.
uint16_t HwFirstCtiPortParam(uint32_t type) { return ParamOf(type, &KindParams::firstCtiPort); }
uint16_t HwCtiPortCountParam(uint32_t type) { return ParamOf(type, &KindParams::ctiPortCount); }
uint16_t HwCardClockModeParam(uint32_t type) { return ParamOf(type, &KindParams::clockMode); }
uint16_t HwCardPortClockParam(uint32_t type) { return ParamOf(type, &KindParams::portClock); }
// The uint8_t count is widened to uint32_t.
uint32_t HwCardClockPortCount(uint32_t type) { return ParamOf(type, &KindParams::clockPorts); }
uint16_t HwCardDspMaskParam(uint32_t type) { return ParamOf(type, &KindParams::dspMask); }
uint16_t HwCardOptionParam(uint32_t type) { return ParamOf(type, &KindParams::option); }
uint16_t HwPciSlotIdParam(uint32_t type) { return ParamOf(type, &KindParams::slotId); }
uint16_t HwUsbPortIdParam(uint32_t type) { return ParamOf(type, &KindParams::usbPortId); }
uint16_t HwIsaAddressParam(uint32_t type) { return ParamOf(type, &KindParams::isaAddress); }
uint16_t HwIsaIrqParam(uint32_t type) { return ParamOf(type, &KindParams::isaIrq); }
uint16_t HwLowerPortParam(uint32_t type) { return ParamOf(type, &KindParams::lowerPort); }
