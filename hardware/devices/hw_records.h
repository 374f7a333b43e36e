// Record layouts of the hardware device blocks. Each record is stored whole
// in the configuration file after its {length, type} head: every offset is
// file format.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Parameters 1..4 of every device record.
struct cHwRecordHead {
    uint8_t number;
    uint8_t active;
    uint8_t running;  // kept as loaded; a running device is not deleted
    uint8_t bus;
};

// USB device with one lower resource: DSLUSB, RJS, GPS, GPIO, BLUSB.
struct CHwRecordUsb {
    cHwRecordHead head;
    uint16_t lowerPort;
    uint32_t usbPortId;
};

// The long form: ETHUSB, UPS, ASYNCU.
struct CHwRecordUsbLong {
    cHwRecordHead head;
    uint16_t lowerPort;
    uint32_t usbPortId;
    uint32_t spare;
};

struct CHwRecordEth {
    cHwRecordHead head;
    uint16_t lowerPort;
    uint16_t slotId;
};

struct CHwRecordAsy {
    cHwRecordHead head;
    uint16_t address;
    uint8_t irq;
    uint8_t serialPort;
    uint16_t lowerPort;
};

struct CHwRecordCtiha {
    cHwRecordHead head;
    uint16_t slotId;
    uint8_t option;
    uint16_t dspMask;
};

// ISDN cards: N ISDN ports, as many clock source entries.
template <size_t N>
struct CHwRecordIsdn {
    cHwRecordHead head;
    uint16_t slotId;
    uint16_t firstCtiPort;
    uint8_t ctiPortCount;
    uint8_t option;
    uint8_t clockMode;
    uint16_t clockPorts[N];
    uint16_t dspMask;
};
using CHwRecordQpri = CHwRecordIsdn<4>;
using CHwRecordBri4 = CHwRecordIsdn<4>;
using CHwRecordBri8 = CHwRecordIsdn<8>;
using CHwRecordBri2 = CHwRecordIsdn<2>;

// POTS, VPOTS, CELL32.
struct CHwRecordSingleRun {
    cHwRecordHead head;
    uint16_t slotId;
    uint16_t firstCtiPort;
    uint8_t ctiPortCount;
    uint8_t option;
};

// PB44, PB22, BSE: two runs of CTI ports, M clock source entries.
template <size_t M>
struct CHwRecordTwoRun {
    cHwRecordHead head;
    uint16_t slotId;
    uint16_t firstCtiPortA;
    uint8_t ctiPortCountA;
    uint16_t firstCtiPortB;
    uint8_t ctiPortCountB;
    uint8_t option;
    uint8_t clockMode;
    uint16_t clockPorts[M];
    uint16_t dspMask;
};
using CHwRecordPb44 = CHwRecordTwoRun<8>;
using CHwRecordPb22 = CHwRecordTwoRun<4>;
using CHwRecordBse = CHwRecordTwoRun<8>;

struct CHwRecordPotsHub {
    cHwRecordHead head;
    uint16_t slotId;
    uint8_t option;
    uint8_t box1;
    uint8_t box2;
    uint8_t box3;
    uint8_t box4;
};

struct CHwRecordPotsBox {
    cHwRecordHead head;
    uint16_t firstCtiPort;
    uint8_t ctiPortCount;
};

struct CHwRecordCell {
    cHwRecordHead head;
    uint32_t usbPortId;
};

// CODEC and CONTROL: the two CELLs served.
struct CHwRecordCellPair {
    cHwRecordHead head;
    uint32_t usbPortId;
    uint8_t firstCell;
    uint8_t secondCell;
};

struct CHwRecordCellBox {
    cHwRecordHead head;
    uint8_t firstCell;
    uint8_t secondCell;
    uint8_t codec;
    uint8_t control;
    uint8_t cell32;
    uint16_t firstCtiPort;
    uint8_t ctiPortCount;
};

struct CHwRecordCellKey {
    cHwRecordHead head;
    uint8_t cell32;
    uint16_t firstCtiPort;
    uint8_t ctiPortCount;
    uint32_t usbPortId;
};

#pragma pack(pop)

static_assert(sizeof(cHwRecordHead) == 4);
static_assert(sizeof(CHwRecordUsb) == 10);
static_assert(sizeof(CHwRecordUsbLong) == 14);
static_assert(sizeof(CHwRecordEth) == 8);
static_assert(sizeof(CHwRecordAsy) == 10);
static_assert(sizeof(CHwRecordCtiha) == 9);
static_assert(sizeof(CHwRecordQpri) == 21);
static_assert(sizeof(CHwRecordBri8) == 29);
static_assert(sizeof(CHwRecordBri2) == 17);
static_assert(offsetof(CHwRecordQpri, clockPorts) == 11);
static_assert(sizeof(CHwRecordSingleRun) == 10);
static_assert(sizeof(CHwRecordPb44) == 32);
static_assert(sizeof(CHwRecordPb22) == 24);
static_assert(offsetof(CHwRecordPb44, clockPorts) == 14);
static_assert(sizeof(CHwRecordPotsHub) == 11);
static_assert(sizeof(CHwRecordPotsBox) == 7);
static_assert(sizeof(CHwRecordCell) == 8);
static_assert(sizeof(CHwRecordCellPair) == 10);
static_assert(sizeof(CHwRecordCellBox) == 12);
static_assert(offsetof(CHwRecordCellBox, firstCtiPort) == 9);
static_assert(sizeof(CHwRecordCellKey) == 12);
static_assert(offsetof(CHwRecordCellKey, usbPortId) == 8);

// The largest record of any kind.
constexpr uint32_t kHwMaxRecordSize = 32;

// A port id with no part: "NONE".
constexpr uint32_t kHwUsbPortNone = 0xFFFFFFFF;
// A PCI slot id not assigned: "NONE".
constexpr uint16_t kHwSlotIdNone = 0xFFFF;
// A lower resource port index that names no port.
constexpr uint16_t kHwLowerPortNone = 0xFFFE;
