// Device kinds: the kind table, buses, CTI port positions and the parameter
// id maps.
#include <gtest/gtest.h>

#include <cstring>

#include "hardware/devices/hw_kinds.h"

namespace {

// The table has 28 rows with types in strictly rising order, from 8 up to 53.
TEST(HwKinds, TableHoldsTheTwentyEightKindsInOrder) {
    uint32_t count = 0;
    const cDevKindRow* rows = HwKindRows(&count);
    ASSERT_EQ(count, 28u);
    EXPECT_EQ(rows[0].type, 8);
    EXPECT_STREQ(rows[0].description, "Asynchronous serial port.");
    EXPECT_EQ(rows[27].type, 53);
    EXPECT_STREQ(rows[27].name, "ASYNCU");
    EXPECT_STREQ(HwTypeDescription(13), "Card for HDLC controllers and DSPs. No PRI, no BRI.");
    EXPECT_STREQ(HwTypeDescription(40), "4 ELTI for up to 4 POTSBOX (total up to 128 POTS).");
    for (uint32_t i = 1; i < count; ++i) EXPECT_LT(rows[i - 1].type, rows[i].type);
}

TEST(HwKinds, LookupsOfKnownAndUnknownTypes) {
    // Type 9 has no kind and falls back to "Unk" and "Unknown".
    EXPECT_STREQ(HwTypeName(9), "Unk");
    EXPECT_STREQ(HwTypeDescription(9), "Unknown");
    EXPECT_EQ(HwTypeByName("bri4"), 15u);
    // Name lookup needs the whole name, so "BRI" gives 0.
    EXPECT_EQ(HwTypeByName("BRI"), 0u);
    EXPECT_TRUE(HwIsTypeInRange(7));
    EXPECT_FALSE(HwIsKnownType(7));
    EXPECT_FALSE(HwIsTypeInRange(55));
    // An in-range type with no kind still reports 255 as its maximum number, and an out-of-range
    // type reports 0.
    EXPECT_EQ(HwMaxNumber(7), 255u);
    EXPECT_EQ(HwMaxNumber(55), 0u);
    EXPECT_EQ(HwMaxNumber(kHwTypePotsHub), 3u);
    EXPECT_EQ(HwMaxNumber(kHwTypeBri2), 34u);
    uint32_t max = 0;
    // When the number is too large, the kind's maximum is returned through the pointer.
    EXPECT_FALSE(HwNumberInRange(kHwTypeCell, 33, &max));
    EXPECT_EQ(max, 32u);
    EXPECT_TRUE(HwTypeIsIsa(kHwTypeAsy));
    EXPECT_TRUE(HwTypeIsPci(kHwTypePotsBox));
    EXPECT_TRUE(HwTypeIsUsb(kHwTypeCellBox));
    EXPECT_FALSE(HwTypeIsUsb(9));
    EXPECT_TRUE(HwIsNotH100Card(kHwTypeBse));
    EXPECT_FALSE(HwIsNotH100Card(kHwTypeQpri));
}

TEST(HwKinds, BusKeywords) {
    // Only bus keys up to 3 are valid. Key 0 and key 4 fall back to "Unk" and "Unknown".
    EXPECT_TRUE(HwIsValidBus(3));
    EXPECT_FALSE(HwIsValidBus(4));
    uint32_t key = 0;
    EXPECT_EQ(HwBusByName("usb device", &key), CFG_SUCCESS);
    EXPECT_EQ(key, 3u);
    EXPECT_EQ(HwBusByName("pci", &key), CFG_SUCCESS);
    EXPECT_EQ(key, 2u);
    // An unknown bus name returns code 14.
    EXPECT_EQ(HwBusByName("SCSI", &key), 14);
    EXPECT_STREQ(HwBusShortName(1), "ISA");
    EXPECT_STREQ(HwBusLongName(2), "PCI card");
    EXPECT_STREQ(HwBusShortName(0), "Unk");
    EXPECT_STREQ(HwBusLongName(4), "Unknown");
}

TEST(HwKinds, CtiPortPositionsAndDsps) {
    uint32_t count = 0;
    HwCtiPortRangeRows(&count);
    EXPECT_EQ(count, 13u);
    EXPECT_TRUE(HwTypeHasCtiPorts(kHwTypeCtiha));
    // CTIHA's first CTI port is 0, while Qpri's is 1.
    EXPECT_EQ(HwTypeFirstCtiPort(kHwTypeCtiha), 0u);
    EXPECT_EQ(HwTypeFirstCtiPort(kHwTypeQpri), 1u);
    EXPECT_FALSE(HwTypeHasCtiPorts(kHwTypeCellBox));
    // BSE positions go up to 48. PotsHub accepts position 0.
    EXPECT_TRUE(HwIsCtiPositionInRange(kHwTypeBse, 48));
    EXPECT_FALSE(HwIsCtiPositionInRange(kHwTypeBse, 49));
    EXPECT_TRUE(HwIsCtiPositionInRange(kHwTypePotsHub, 0));
    EXPECT_TRUE(HwTypeHasDsps(kHwTypePb22));
    EXPECT_FALSE(HwTypeHasDsps(kHwTypePots));
}

// One row per kind giving the parameter id for each role, with 0 meaning the kind has none.
// clockPorts is a count, not an id.
struct ParamMapCase {
    uint32_t type;
    uint16_t first, count, clock, portClock;
    uint32_t clockPorts;
    uint16_t dsp, option, slot, usb, addr, irq, lower;
};

// These ids agree with other tests: Asy 5 and 6 are the ISA address and IRQ read by the bus
// accessors, and CellBox has no USB id. Type 9 is all zero.
const ParamMapCase kParamMaps[] = {
    {kHwTypeAsy, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 6, 8},
    {kHwTypeUps, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 5},
    {kHwTypeEth, 0, 0, 0, 0, 0, 0, 0, 6, 0, 0, 0, 5},
    {kHwTypeCtiha, 0, 0, 0, 0, 0, 7, 6, 5, 0, 0, 0, 0},
    {kHwTypeBri2, 6, 7, 9, 10, 2, 11, 8, 5, 0, 0, 0, 0},
    {kHwTypePb22, 6, 7, 11, 12, 4, 13, 10, 5, 0, 0, 0, 0},
    {kHwTypeBse, 6, 7, 11, 12, 8, 13, 10, 5, 0, 0, 0, 0},
    {kHwTypeCell32, 6, 7, 0, 0, 0, 0, 8, 5, 0, 0, 0, 0},
    {kHwTypePotsHub, 0, 0, 0, 0, 0, 0, 6, 5, 0, 0, 0, 0},
    {kHwTypePotsBox, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {kHwTypeCellKey, 6, 7, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0},
    {kHwTypeCellBox, 10, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {kHwTypeControl, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0},
    {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

TEST(HwKinds, ParameterIdMaps) {
    for (const ParamMapCase& c : kParamMaps) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(HwFirstCtiPortParam(c.type), c.first);
        EXPECT_EQ(HwCtiPortCountParam(c.type), c.count);
        EXPECT_EQ(HwCardClockModeParam(c.type), c.clock);
        EXPECT_EQ(HwCardPortClockParam(c.type), c.portClock);
        EXPECT_EQ(HwCardClockPortCount(c.type), c.clockPorts);
        EXPECT_EQ(HwCardDspMaskParam(c.type), c.dsp);
        EXPECT_EQ(HwCardOptionParam(c.type), c.option);
        EXPECT_EQ(HwPciSlotIdParam(c.type), c.slot);
        EXPECT_EQ(HwUsbPortIdParam(c.type), c.usb);
        EXPECT_EQ(HwIsaAddressParam(c.type), c.addr);
        EXPECT_EQ(HwIsaIrqParam(c.type), c.irq);
        EXPECT_EQ(HwLowerPortParam(c.type), c.lower);
    }
}

}  // namespace
