// Hardware devices in the store: slots, the factory, presets, value checks,
// names, bus addresses and the modified state.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "confdb/conf_block.h"
#include "confdb/store.h"
#include "hardware/devices/hw_records.h"
#include "hardware/hw_service.h"

namespace {

using Bytes = std::vector<uint8_t>;

class HwDevices : public ::testing::Test {
protected:
    void SetUp() override {
        // CfgTerm runs before CfgInit so that a store left over from an earlier test, or from a
        // teardown that did not run, cannot carry slots into this test.
        CfgTerm();
        ASSERT_EQ(CfgInit(), CFG_SUCCESS);
    }
    void TearDown() override { CfgTerm(); }

    // Add returns the slot the new device took. If creation fails, the EXPECT records the failure
    // and 0 is returned, a slot number HwDeleteSlot rejects as an invalid index.
    static uint32_t Add(uint32_t type, uint32_t number) {
        uint32_t slot = 0;
        EXPECT_EQ(HwCreateDevice(type, number, &slot), CFG_SUCCESS) << type << "-" << number;
        return slot;
    }
    // The value is zeroed and length starts at four bytes, so bytes the call does not write stay
    // zero. That is what lets 1- and 2-byte parameters be compared as plain numbers.
    static uint32_t Get(uint32_t slot, uint16_t id) {
        uint32_t value = 0;
        uint32_t length = sizeof value;
        EXPECT_EQ(HwGetParam(slot, id, &value, &length), CFG_SUCCESS);
        return value;
    }
    // The width becomes the length the store sees, so a case decides how many bytes of value are
    // offered. HwSetParam takes length through a pointer, so a local copy is passed.
    static CfgError Set(uint32_t slot, uint16_t id, uint32_t value, uint32_t width) {
        uint32_t length = width;
        return HwSetParam(slot, id, &value, &length);
    }
    // The buffer is sized from the block's own record size and filled with the device's raw
    // record. Tests compare two copies to prove a refused write changed nothing.
    static Bytes RecordOf(uint32_t slot) {
        Bytes out(HwGetBlock(slot)->GetRecordSize());
        EXPECT_EQ(HwGetRecord(slot, out.data(), static_cast<uint32_t>(out.size())), CFG_SUCCESS);
        return out;
    }
};

TEST_F(HwDevices, SlotsAreTakenLowestFirstAndFreedByDeletion) {
    // Slots are handed out lowest free first. After slot 1 is deleted, the next device takes slot
    // 1 again even though it is of another type.
    EXPECT_EQ(Add(kHwTypeEth, 1), 1u);
    EXPECT_EQ(Add(kHwTypeEth, 2), 2u);
    EXPECT_EQ(HwDeleteSlot(1), CFG_SUCCESS);
    EXPECT_EQ(Add(kHwTypeGps, 1), 1u);
    // Slots 0 and 256 lie outside the table and give one code. Slot 3 is in range but empty and
    // gives a different one.
    EXPECT_EQ(HwDeleteSlot(0), CFG_INVALID_HW_INDEX);
    EXPECT_EQ(HwDeleteSlot(256), CFG_INVALID_HW_INDEX);
    EXPECT_EQ(HwDeleteSlot(3), kHwDeviceMissing);
    uint32_t slot = 0;
    // The null output pointer is reported as an invalid index, not as a type error.
    EXPECT_EQ(HwCreateBlock(kHwTypeEth, nullptr), CFG_INVALID_INDEX);
    // Type 7 is in range but has no kind, and 55 is out of range. While there is room, both are
    // refused as an invalid type.
    EXPECT_EQ(HwCreateBlock(7, &slot), CFG_INVALID_HW_TYPE);
    EXPECT_EQ(HwCreateBlock(55, &slot), CFG_INVALID_HW_TYPE);
    // Before the loop, slot 1 holds Gps-1 and slot 2 holds Eth-2. Adding numbers 3..255 gives 253
    // more, so Eth has 1 + 253 = 254 devices and all 255 slots are used.
    for (uint32_t n = 3; n <= 255; ++n) Add(kHwTypeEth, n);
    EXPECT_EQ(HwCountType(kHwTypeEth), 254u);
    // With the table full, type 7 now gets kHwTableFull, so fullness is checked before the kind.
    // Type 55 still gets the type error, so the range check comes first.
    EXPECT_EQ(HwCreateBlock(kHwTypeEth, &slot), kHwTableFull);
    EXPECT_EQ(HwCreateBlock(7, &slot), kHwTableFull);
    EXPECT_EQ(HwCreateBlock(55, &slot), CFG_INVALID_HW_TYPE);
    // Eth-1 was deleted, so number 1 is the lowest free Eth number even though the table has no
    // free slot.
    EXPECT_TRUE(HwFirstFreeNumber(kHwTypeEth, &slot));
    EXPECT_EQ(slot, 1u);
    // After CfgTerm, creating and deleting both report not initialized, and no slot reads as used.
    CfgTerm();
    EXPECT_EQ(HwCreateBlock(kHwTypeEth, &slot), CFG_NOT_INITIALIZED);
    EXPECT_EQ(HwDeleteSlot(1), CFG_NOT_INITIALIZED);
    EXPECT_FALSE(HwSlotUsed(1));
}

// A device type and number, with the parameter ids and values that a freshly created device of
// that number must already hold.
struct PresetCase {
    uint32_t type;
    uint32_t number;
    std::vector<std::pair<uint16_t, uint32_t>> values;
};

// Values are read through Get, so 1- and 2-byte parameters appear zero-extended. Asy-1 and Asy-2
// show that the same type gets different presets by number.
const PresetCase kPresets[] = {
    {kHwTypeQpri, 2, {{2, 1}, {3, 0}, {4, 2}, {5, 0xFFFF}, {6, 5}, {7, 4}, {9, 2}, {11, 0xFFFF}}},
    {kHwTypeBri8, 2, {{6, 39}, {7, 8}}},
    {kHwTypeBse, 1, {{6, 31}, {7, 8}, {8, 101}, {9, 40}, {11, 2}, {13, 0xFFFF}}},
    {kHwTypePb22, 3, {{6, 5}, {7, 2}, {8, 35}, {9, 2}}},
    {kHwTypeVpots, 2, {{6, 117}, {7, 16}}},
    {kHwTypeCell32, 1, {{6, 501}, {7, 32}}},
    {kHwTypeCellBox, 3, {{4, 3}, {5, 5}, {6, 6}, {7, 3}, {8, 3}, {9, 1}, {10, 505}, {11, 2}}},
    {kHwTypeCellKey, 7, {{5, 1}, {6, 507}, {7, 1}, {8, kHwUsbPortNone}}},
    {kHwTypeCodec, 2, {{5, kHwUsbPortNone}, {6, 3}, {7, 4}}},
    {kHwTypePotsHub, 2, {{6, 1}, {7, 5}, {8, 6}, {9, 7}, {10, 8}}},
    {kHwTypePotsBox, 1, {{5, 101}, {6, 32}}},
    {kHwTypeAsy, 1, {{4, 1}, {5, 0x3F8}, {6, 4}, {7, 1}, {8, 0xFFFE}}},
    {kHwTypeAsy, 2, {{5, 0x2F8}, {6, 3}, {7, 2}}},
    {kHwTypeUps, 1, {{4, 3}, {5, 0xFFFE}, {6, kHwUsbPortNone}, {7, 0}}},
};

TEST_F(HwDevices, NewDevicesHoldDefaultsAndThePresetOfTheirNumber) {
    for (const PresetCase& c : kPresets) {
        SCOPED_TRACE(std::string(HwTypeName(c.type)) + "-" + std::to_string(c.number));
        const uint32_t slot = Add(c.type, c.number);
        EXPECT_EQ(HwGetNumber(slot), c.number);
        for (const auto& [id, value] : c.values) EXPECT_EQ(Get(slot, id), value) << "parameter " << id;
        // Each device is deleted so the next case again starts from an empty table.
        EXPECT_EQ(HwDeleteSlot(slot), CFG_SUCCESS);
    }
    // A null slot pointer is accepted by HwCreateDevice elsewhere, so this refusal comes from the
    // number 3. The failed create leaves no Asy device behind.
    EXPECT_EQ(HwCreateDevice(kHwTypeAsy, 3, nullptr), CFG_INVALID_HW_INDEX);
    EXPECT_FALSE(HwTypePresent(kHwTypeAsy));
}

// A single write of value, width bytes wide, to parameter id of a new device number 1. The
// expected code is 0 for success.
struct RuleCase {
    uint32_t type;
    uint16_t id;
    uint32_t width;
    uint32_t value;
    CfgError expected;
};

// Codes are written as raw numbers and compared with the returned CfgError. Neighbouring pairs pin
// the edges of ranges, such as Bri4 parameter 6 at 30 and 31, Eth parameter 5 at 1999 and 2000,
// and Cell32 parameter 6 at 500 against its preset 501.
const RuleCase kRules[] = {
    {kHwTypeQpri, 9, 1, 0, 14},      {kHwTypeQpri, 9, 1, 4, 14},       {kHwTypeQpri, 9, 1, 3, 0},
    {kHwTypeQpri, 7, 1, 3, 15},      {kHwTypeQpri, 6, 2, 0, 0},        {kHwTypeQpri, 6, 2, 601, 14},
    {kHwTypeBri4, 6, 2, 30, 14},     {kHwTypeBri4, 6, 2, 31, 0},       {kHwTypeQpri, 8, 1, 2, 14},
    {kHwTypePb44, 11, 1, 0, 0},      {kHwTypePb22, 11, 1, 9, 0},       {kHwTypePb44, 7, 1, 3, 15},
    {kHwTypeBse, 7, 1, 6, 0},        {kHwTypeBse, 7, 1, 9, 15},        {kHwTypeBse, 9, 1, 24, 0},
    {kHwTypeBse, 9, 1, 41, 15},      {kHwTypeBse, 8, 2, 100, 14},      {kHwTypeBse, 11, 1, 0, 14},
    {kHwTypePotsBox, 5, 2, 100, 15}, {kHwTypePotsBox, 5, 2, 101, 0},   {kHwTypePotsBox, 5, 2, 0, 0},
    {kHwTypePots, 7, 1, 15, 15},     {kHwTypeCell32, 6, 2, 500, 14},   {kHwTypeCellBox, 11, 1, 1, 15},
    {kHwTypeCellBox, 10, 2, 500, 14}, {kHwTypeCellBox, 10, 2, 0, 0},   {kHwTypeCellKey, 7, 1, 2, 15},
    {kHwTypeEth, 5, 2, 1999, 0},     {kHwTypeEth, 5, 2, 2000, 15},     {kHwTypeEth, 5, 2, 0xFFFD, 15},
    {kHwTypeAsy, 8, 2, 0xFFFE, 0},   {kHwTypeAsy, 5, 2, 0x300, 15},    {kHwTypeAsy, 6, 1, 5, 14},
    {kHwTypeAsy, 7, 1, 35, 15},      {kHwTypeBlUsb, 6, 4, 0x12FFFFFF, 15}, {kHwTypeBlUsb, 6, 4, kHwUsbPortNone, 0},
    {kHwTypeCell, 5, 4, 0x1F2FFFFF, 14}, {kHwTypeCell, 5, 4, 0x12345678, 14}, {kHwTypeCell, 5, 4, 0x1234567F, 0},
    {kHwTypePotsHub, 6, 1, 2, 14},   {kHwTypeCtiha, 6, 1, 2, 14},      {kHwTypeCtiha, 7, 2, 0x1234, 0},
    {kHwTypeGps, 2, 1, 2, 14},       {kHwTypeGps, 3, 1, 2, 15},        {kHwTypeGps, 4, 1, 4, 14},
    {kHwTypeGps, 4, 1, 0, 0},        {kHwTypeGps, 9, 1, 0, 13},        {kHwTypeGps, 5, 4, 1, 16},
};

TEST_F(HwDevices, ParameterWritesFollowTheKindsRules) {
    for (const RuleCase& c : kRules) {
        SCOPED_TRACE(std::string(HwTypeName(c.type)) + " parameter " + std::to_string(c.id) + " value " +
                     std::to_string(c.value));
        const uint32_t slot = Add(c.type, 1);
        const Bytes before = RecordOf(slot);
        EXPECT_EQ(Set(slot, c.id, c.value, c.width), c.expected);
        // On success the value must read back exactly. On any failure the whole record must be
        // byte-identical, so the check runs before anything is stored.
        if (c.expected == 0) {
            EXPECT_EQ(Get(slot, c.id), c.value);
        } else {
            EXPECT_EQ(RecordOf(slot), before);
        }
        // Each case frees its slot, so every case gets a fresh device with its defaults.
        HwDeleteSlot(slot);
    }
}

TEST_F(HwDevices, ClockSourcesNeedACardWithPorts) {
    const uint32_t slot = Add(kHwTypeQpri, 1);
    uint16_t entries[4] = {0, 0, 0, 0};
    uint32_t length = sizeof entries;
    // Parameter 10 takes four 16-bit entries at once, and all zeros is accepted.
    EXPECT_EQ(HwSetParam(slot, 10, entries, &length), CFG_SUCCESS);
    entries[1] = 3;  // the CTI port table decides
    EXPECT_EQ(HwSetParam(slot, 10, entries, &length), CFG_TABLE_NOT_PRESENT);
    // With parameter 7 set to 4, the record image below is taken from a state the checked setter
    // accepted.
    EXPECT_EQ(Set(slot, 7, 4, 1), CFG_SUCCESS);
    Bytes record = RecordOf(slot);
    record[8] = 0;  // a record loaded with no ports
    // SetRecord replaces the raw record in one call instead of going through HwSetParam's
    // per-parameter checks.
    ASSERT_EQ(HwGetBlock(slot)->SetRecord(0, record.data(), static_cast<uint32_t>(record.size())), CFG_SUCCESS);
    EXPECT_EQ(HwSetParam(slot, 10, entries, &length), CFG_CONFLICTING_VALUE);
    // The buffer is prefilled with 9s so the read proves every entry was written. Entry 1 still
    // being 0 shows the refused write stored nothing.
    uint16_t stored[4] = {9, 9, 9, 9};
    EXPECT_EQ(HwGetParam(slot, 10, stored, &length), CFG_SUCCESS);
    EXPECT_EQ(stored[1], 0);
}

TEST_F(HwDevices, ActiveByteSideEffects) {
    const uint32_t qpri = Add(kHwTypeQpri, 1);
    // Parameter 5 is set away from 0xFFFF, the value Qpri-2's preset holds. Clearing parameter 2
    // then resets it to 0xFFFF.
    ASSERT_EQ(Set(qpri, 5, 7, 2), CFG_SUCCESS);
    EXPECT_EQ(Set(qpri, 2, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(Get(qpri, 5), 0xFFFFu);

    const uint32_t first = Add(kHwTypeEthUsb, 1);
    const uint32_t second = Add(kHwTypeEthUsb, 2);
    // Second is made inactive first, so both EthUsb devices can be given the same port path
    // without a conflict.
    ASSERT_EQ(Set(second, 2, 0, 1), CFG_SUCCESS);
    ASSERT_EQ(HwSetUsbPortId(second, 0x12FFFFFF, nullptr), CFG_SUCCESS);
    ASSERT_EQ(HwSetUsbPortId(first, 0x12FFFFFF, nullptr), CFG_SUCCESS);
    // Reactivating second succeeds, but because active first already holds the path, second's port
    // parameter is cleared to none. First keeps its value.
    EXPECT_EQ(Set(second, 2, 1, 1), CFG_SUCCESS);
    EXPECT_EQ(Get(second, 2), 1u);
    EXPECT_EQ(Get(second, 6), kHwUsbPortNone);
    EXPECT_EQ(Get(first, 6), 0x12FFFFFFu);
}

TEST_F(HwDevices, ActiveUsbDevicesOfOneKindNeverShareAPortPath) {
    const uint32_t cell1 = Add(kHwTypeCell, 1);
    const uint32_t cell2 = Add(kHwTypeCell, 2);
    const uint32_t codec = Add(kHwTypeCodec, 1);
    ASSERT_EQ(HwSetUsbPortId(cell1, 0x12FFFFFF, nullptr), CFG_SUCCESS);
    uint32_t holder = 0;
    // When the path is taken, the slot holding it is returned through the optional pointer.
    EXPECT_EQ(HwSetUsbPortId(cell2, 0x12FFFFFF, &holder), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(holder, cell1);
    uint32_t value = 0x12FFFFFF;
    uint32_t length = sizeof value;
    // The by-type-and-number setter reports the holder's slot by overwriting the value buffer it
    // was given.
    EXPECT_EQ(HwSetParamByTypeNumber(kHwTypeCell, 2, 5, &value, &length), CFG_CONFLICTING_VALUE);
    EXPECT_EQ(value, cell1);
    EXPECT_EQ(Get(cell2, 5), kHwUsbPortNone);
    // Codec is another kind, so it may share the path that Cell-1 holds.
    EXPECT_EQ(HwSetUsbPortId(codec, 0x12FFFFFF, nullptr), CFG_SUCCESS);
    EXPECT_EQ(HwSetUsbPortId(cell2, kHwUsbPortNone, nullptr), CFG_SUCCESS);
    EXPECT_EQ(HwSetUsbPortId(cell2, 0x13FFFFFF, nullptr), CFG_SUCCESS);
    EXPECT_EQ(HwSetUsbPortId(cell1, 0x12FFFFFF, nullptr), CFG_SUCCESS);  // its own value
    ASSERT_EQ(Set(cell1, 2, 0, 1), CFG_SUCCESS);
    // The conflict check only counts active holders, so Cell-2 may now take the path of inactive
    // Cell-1.
    EXPECT_EQ(HwSetUsbPortId(cell2, 0x12FFFFFF, nullptr), CFG_SUCCESS);  // the holder is inactive
    EXPECT_TRUE(HwFindUsbByPortId(kHwTypeCodec, 0x12FFFFFF, &holder));
    EXPECT_EQ(holder, codec);
    // A null holder pointer is accepted.
    EXPECT_FALSE(HwFindUsbByPortId(kHwTypeCell, kHwUsbPortNone, nullptr));
}

TEST_F(HwDevices, BusAccessorsAnswerOnlyForTheirBus) {
    const uint32_t asy = Add(kHwTypeAsy, 2);
    const uint32_t qpri = Add(kHwTypeQpri, 1);
    const uint32_t gps = Add(kHwTypeGps, 1);
    const uint32_t box = Add(kHwTypeCellBox, 1);
    uint16_t u16 = 0;
    uint8_t u8 = 0;
    uint32_t u32 = 0;
    // Each accessor refuses a device on another bus with the invalid-type code.
    EXPECT_EQ(HwGetPciSlotId(asy, &u16), CFG_INVALID_HW_TYPE);
    EXPECT_EQ(HwGetUsbPortId(qpri, &u32), CFG_INVALID_HW_TYPE);
    EXPECT_EQ(HwGetIsaAddress(gps, &u16), CFG_INVALID_HW_TYPE);
    // CellBox is a USB kind but has no USB port parameter (its map entry is 0), so the code is
    // invalid parameter id.
    EXPECT_EQ(HwGetUsbPortId(box, &u32), CFG_INVALID_PARAM_ID);
    // 0x2F8 and 3 are the Asy-2 preset values for parameters 5 and 6.
    EXPECT_EQ(HwGetIsaAddress(asy, &u16), CFG_SUCCESS);
    EXPECT_EQ(u16, 0x2F8);
    EXPECT_EQ(HwGetIsaIrq(asy, &u8), CFG_SUCCESS);
    EXPECT_EQ(u8, 3);
    EXPECT_EQ(HwSetIsaAddress(asy, 0x3F8), CFG_SUCCESS);
    EXPECT_EQ(HwSetIsaIrq(asy, 7), CFG_INVALID_VALUE);
    EXPECT_EQ(HwSetPciSlotId(qpri, 12), CFG_SUCCESS);
    EXPECT_EQ(HwGetPciSlotId(qpri, &u16), CFG_SUCCESS);
    EXPECT_EQ(u16, 12);
    // 3 is the bus key HwBusByName returns for "usb device".
    EXPECT_EQ(HwGetBus(gps), 3u);
    uint32_t type = 0;
    EXPECT_TRUE(HwIsPciDevice(qpri, &type));
    EXPECT_EQ(type, kHwTypeQpri);
    // The type is filled in even when the answer is false.
    EXPECT_FALSE(HwIsUsbDevice(asy, &type));
    EXPECT_EQ(type, kHwTypeAsy);
    // Slot 200 is unused, and a null type pointer is accepted.
    EXPECT_FALSE(HwIsIsaDevice(200, nullptr));
}

TEST_F(HwDevices, CellBoxGivesItsActiveMembersItsPathExtended) {
    const uint32_t box = Add(kHwTypeCellBox, 1);
    const uint32_t members[] = {Add(kHwTypeCell, 1), Add(kHwTypeCell, 2), Add(kHwTypeCodec, 1),
                                Add(kHwTypeControl, 1)};
    // The codec is made inactive so the box skips it.
    ASSERT_EQ(Set(members[2], 2, 0, 1), CFG_SUCCESS);
    EXPECT_EQ(HwSetCellBoxUsbPortId(box, "4", nullptr), CFG_SUCCESS);
    EXPECT_EQ(Get(members[0], 5), 0x40FFFFFFu);
    EXPECT_EQ(Get(members[1], 5), 0x41FFFFFFu);
    EXPECT_EQ(Get(members[2], 5), kHwUsbPortNone);  // inactive
    EXPECT_EQ(Get(members[3], 5), 0x43FFFFFFu);
    // A path part that is not a number is refused. Seven parts are refused too, because the
    // member's extension would push the path to eight.
    EXPECT_EQ(HwSetCellBoxUsbPortId(box, "4.x", nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(HwSetCellBoxUsbPortId(box, "1.2.3.4.5.6.7", nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(Get(members[0], 5), 0x40FFFFFFu);  // eight parts refused
    EXPECT_EQ(HwSetCellBoxUsbPortId(box, "1.2.3.4.5.6.7.8", nullptr), CFG_INVALID_VALUE);
    EXPECT_EQ(Get(members[0], 5), 0x40FFFFFFu);  // never the box's own value
    // "none" clears the members' paths.
    EXPECT_EQ(HwSetCellBoxUsbPortId(box, "none", nullptr), CFG_SUCCESS);
    EXPECT_EQ(Get(members[1], 5), kHwUsbPortNone);
    // A Cell slot is not a box, so it is refused by type.
    EXPECT_EQ(HwSetCellBoxUsbPortId(members[0], "4", nullptr), CFG_INVALID_HW_TYPE);
}

struct ParseCase {
    const char* text;
    bool allowMissing;
    CfgError expected;
    uint32_t type;
    uint32_t number;
};

// "bse" and "CTIHA" parse to number 1 without a number even when allowMissing is false, while BRI4
// and CELL then fail. With allowMissing, a missing number gives 0. Numbers take at most three
// digits (007 passes, 0007 fails) within 1..255. The empty string and a 21-character string both
// give code 16.
const ParseCase kParseCases[] = {
    {"QPRI-3", false, 0, 14, 3},     {"bse", false, 0, 51, 1},         {"CTIHA", false, 0, 13, 1},
    {"BRI4", false, 53, 0, 0},       {"BRI4", true, 0, 15, 0},         {"BRI4-", true, 0, 15, 0},
    {"CELL", false, 53, 0, 0},       {"CELL-0", false, 53, 0, 0},      {"CELL-256", false, 53, 0, 0},
    {"CELL-007", false, 0, 23, 7},   {"CELL-0007", false, 53, 0, 0},   {"CELL-1x", false, 53, 0, 0},
    {"CELL-99", false, 0, 23, 99},   {"FOO-1", false, 54, 0, 0},       {"", false, 16, 0, 0},
    {"ABCDEFGHIJKLMNOPQRSTU", false, 16, 0, 0},
};

TEST_F(HwDevices, NamesParseFormatAndFind) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.text);
        uint32_t type = 0, number = 0;
        EXPECT_EQ(HwParseName(c.text, &type, &number, c.allowMissing), c.expected);
        // On failure, the outputs are not checked.
        if (c.expected != 0) continue;
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(number, c.number);
    }
    EXPECT_EQ(HwParseName(nullptr, nullptr, nullptr, false), CFG_INVALID_POINTER);
    char name[16];
    // The buffer is returned. Unknown type 9 formats as "Unk", and a 4-byte buffer cuts the name
    // to three characters plus the terminator.
    EXPECT_STREQ(HwFormatName(15, 2, name, sizeof name), "BRI4-2");
    EXPECT_STREQ(HwFormatName(9, 1, name, sizeof name), "Unk-1");
    EXPECT_STREQ(HwFormatName(15, 2, name, 4), "BRI");

    const uint32_t eth = Add(kHwTypeEth, 1);
    uint32_t slot = 0;
    // A name without a number matches only while exactly one Eth exists. With two, the lookup is
    // refused as ambiguous.
    EXPECT_EQ(HwFindByName("eth", &slot), CFG_SUCCESS);
    EXPECT_EQ(slot, eth);
    Add(kHwTypeEth, 2);
    EXPECT_EQ(HwFindByName("eth", &slot), CFG_INVALID_HW_INDEX);
    EXPECT_EQ(HwFindByName("Eth-1", &slot), CFG_SUCCESS);
    EXPECT_EQ(slot, eth);
    EXPECT_EQ(HwFindSlot(kHwTypeEth, 0x102, &slot), CFG_SUCCESS);
    EXPECT_EQ(HwFindSlot(kHwTypeEth, 3, &slot), CFG_INVALID_HW_INDEX);
    EXPECT_FALSE(HwExists(7, 1, nullptr));
    uint32_t free = 0;
    // Eth-1 and Eth-2 exist, so the lowest free Eth number is 3.
    EXPECT_TRUE(HwFirstFreeNumber(kHwTypeEth, &free));
    EXPECT_EQ(free, 3u);
}

TEST_F(HwDevices, CtiPortTexts) {
    struct Case {
        uint32_t type, number;
        const char* text;
    };
    const Case cases[] = {{kHwTypeQpri, 1, "1,2,3,4"}, {kHwTypePots, 1, "101..116"},
                          {kHwTypeBse, 1, "31..38,101..140"}, {kHwTypeBri2, 1, "31,32"},
                          {kHwTypeCtiha, 1, ""}};
    char text[40];
    for (const Case& c : cases) {
        const uint32_t slot = Add(c.type, c.number);
        // The return is the text's length. Ranges are written "a..b" and separate groups are
        // joined by commas. CTIHA gives an empty text and 0.
        EXPECT_EQ(HwFormatCtiPorts(slot, c.type, text, sizeof text), std::strlen(c.text));
        EXPECT_STREQ(text, c.text);
    }
    const uint32_t pots = Add(kHwTypePots, 2);
    Bytes record = RecordOf(pots);
    record[6] = 0x53;  // first port 595, as a file may hold it
    record[7] = 0x02;
    ASSERT_EQ(HwGetBlock(pots)->SetRecord(0, record.data(), static_cast<uint32_t>(record.size())), CFG_SUCCESS);
    HwFormatCtiPorts(pots, kHwTypePots, text, sizeof text);
    EXPECT_STREQ(text, "595..600");
    // A type that does not match the slot's own type yields 0.
    EXPECT_EQ(HwFormatCtiPorts(pots, kHwTypeQpri, text, sizeof text), 0u);
    uint8_t count = 0;
    EXPECT_EQ(HwGetCtiPortCount(Add(kHwTypePb44, 1), &count), CFG_SUCCESS);
    EXPECT_EQ(count, 8);
}

TEST_F(HwDevices, RunningByteDoesNotModifyButDeletionDoes) {
    const uint32_t slot = Add(kHwTypeQpri, 2);
    EXPECT_TRUE(CfgIsModified());
    CfgClearModified();
    EXPECT_FALSE(CfgIsModified());
    // Writing parameter 3 changes the value but leaves the store unmodified.
    EXPECT_EQ(Set(slot, 3, 1, 1), CFG_SUCCESS);
    EXPECT_EQ(Get(slot, 3), 1u);
    EXPECT_FALSE(CfgIsModified());
    // Parameter 6 does mark the device modified.
    EXPECT_EQ(Set(slot, 6, 9, 2), CFG_SUCCESS);
    EXPECT_TRUE(HwIsModified(slot));
    CfgClearModified();
    // Deleting a device marks the store modified even though no parameter changed.
    ASSERT_EQ(HwDeleteSlot(slot), CFG_SUCCESS);
    EXPECT_TRUE(CfgIsModified());
    CfgClearModified();
    EXPECT_FALSE(CfgIsModified());
}

}  // namespace
